// A pallet label from printing to reading: the demo pallet label printed by the label worker to
// a file port, drawn as the printer would, its SSCC barcode read back by an independent decoder
// and typed, as a scanner sends it, into the pallet screen, which must make that pallet current.
#include "db/Database.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/zpl/DadosVisualizacao.h"
#include "labels/zpl/RenderizadorZPL.h"
#include "pallet/TF_Pallet.h"
#include "shared_ui/Mensagens.h"
#include "support/BancoTeste.h"
#include "support/ConfiguracaoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/LeituraCodigos.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace etiquetas;

class EtiquetaSsccPontaAPontaTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        if (host)
            teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
        operador.aoExibirModal = [this](QDialog *d) {
            if (auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d))
                mensagens << (w->Panel1->text().isEmpty() ? w->Label1->text() : w->Panel1->text());
            return QDialog::Rejected;
        };
    }

    static host::Sessao sessao()
    {
        host::Sessao s;
        s.empresa = 1;
        s.estacao = QStringLiteral("ESTACAO-TESTE");
        return s;
    }

    // The demo pallet label (layout 1) of `idPallet`, as the pallet screen asks the worker for
    // it, printed to the file `porta`; the bytes the port got.
    QByteArray imprimeEtiquetaPallet(double idPallet, const QString &porta)
    {
        TEtiqueta e;
        e.imprimeTesteira = true;
        e.qtdEtiquetas = 1;
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.idLayoutImpressao = 1;
        e.idPallet = idPallet;
        e.codigoEmpresa = 1;
        e.portaImpressora = porta;
        const auto w = TGeraEtiquetaTesteira::CriarEtq(e, false, sessao());
        EXPECT_TRUE(w->aguardaFim(60000)) << "the run did not end";
        EXPECT_TRUE(w->etiquetaImpressa);
        QFile f(porta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "nothing reached the port";
        return f.readAll();
    }

    // The GS1-128 symbols with AI 00 the decoder finds on the label drawn from `zpl`.
    static QList<teste::SimboloLido> ssccsDaEtiqueta(const QByteArray &zpl, int dpi)
    {
        zpl::RenderizadorZPL r(dpi);
        r.carregaGraficos(zpl::ArquivosGraficos(sessao()));
        const zpl::ResultadoZPL desenho = r.desenha(zpl);
        EXPECT_EQ(desenho.naoSuportados, QStringList{});
        EXPECT_EQ(desenho.etiquetas.size(), 1);
        QList<teste::SimboloLido> ssccs;
        if (desenho.etiquetas.isEmpty())
            return ssccs;
        for (const teste::SimboloLido &s : teste::leSimbolos(desenho.etiquetas.first().imagem)) {
            if (s.formato == ZXing::BarcodeFormat::Code128 && s.simbologia == QLatin1String("]C1")
                && s.texto.startsWith(QLatin1String("00")))
                ssccs << s;
        }
        return ssccs;
    }

    // The scanner at the screen's code edit: the code and Enter, as a keyboard wedge types them.
    static void digitaCodigo(TF_Pallet &tela, const QString &codigo)
    {
        teste::digita(tela.EdtCodBar, codigo);
        teste::tecla(tela.EdtCodBar, Qt::Key_Return);
        teste::processa();
    }

    static QString primeiraLinha(TF_Pallet &tela)
    {
        const QAbstractItemModel *m = tela.DBGrid1->model();
        return m->rowCount() ? m->index(0, 0).data().toString() : QString();
    }

    teste::InteracaoTeste operador;
    teste::SonsTeste sons;
    teste::ConfiguracaoTeste config;
    QStringList mensagens; // what the screen's message window showed
};

// GS1 mod-10: weights 3 and 1 from the rightmost digit of the data.
int digitoVerificador(const QString &digitos)
{
    int soma = 0;
    int peso = 3;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = 4 - peso;
    }
    return (10 - soma % 10) % 10;
}

TEST_F(EtiquetaSsccPontaAPontaTest, ThePrintedSsccReadAtTheScreenMakesItsPalletCurrent)
{
    // An open demo pallet (a complete one would also tell the operator so), another current.
    // Pallet 1's check digit also tells a weighting started at the wrong end (0, not 8).
    const QString pallet = QStringLiteral("1");
    const QString outro = QStringLiteral("2");

    // The screen reading, another pallet current.
    TF_Pallet tela;
    teste::ativa(&tela);
    teste::tecla(&tela, Qt::Key_F1);
    teste::processa();
    ASSERT_EQ(QApplication::focusWidget(), tela.EdtCodBar);
    digitaCodigo(tela, QStringLiteral("P") + outro);
    ASSERT_EQ(tela.numeroPallet(), outro);

    // Printed through the worker, on its own thread and connection, to a file port.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray zpl = imprimeEtiquetaPallet(pallet.toDouble(), dir.filePath(QStringLiteral("etiqueta.zpl")));
    ASSERT_FALSE(zpl.isEmpty());

    // Drawn at the layout's resolution, read back.
    const QList<teste::SimboloLido> ssccs = ssccsDaEtiqueta(zpl, zpl::ModeloDoLayout(sessao(), 1).dpi);
    ASSERT_EQ(ssccs.size(), 1) << "one SSCC barcode on the label:\n" << zpl.toStdString();
    const QString lido = ssccs.first().texto;
    ASSERT_EQ(lido.size(), 20) << lido.toStdString();
    const QString sscc = lido.mid(2);

    // The digits the database gives the pallet, its check digit a true GS1 one.
    const QString doBanco = teste::sql(host, QStringLiteral("select orvex_pcp.sscc_pallet($1, 1)"), {pallet});
    EXPECT_EQ(sscc, doBanco);
    EXPECT_EQ(sscc.right(1), doBanco.right(1)) << "check digit";
    EXPECT_EQ(sscc.right(1).toInt(), digitoVerificador(sscc.left(17))) << sscc.toStdString();

    // What a scanner sends for it: with the symbology identifier, or the bare element string.
    const QString codigos[] = {ssccs.first().simbologia + lido, lido};
    for (const QString &codigo : codigos) {
        SCOPED_TRACE(codigo.toStdString());
        digitaCodigo(tela, QStringLiteral("P") + outro);
        ASSERT_EQ(tela.numeroPallet(), outro);
        ASSERT_EQ(QApplication::focusWidget(), tela.EdtCodBar);
        digitaCodigo(tela, codigo);
        EXPECT_TRUE(tela.EdtCodBar->text().isEmpty());
        EXPECT_EQ(tela.numeroPallet(), pallet);
        EXPECT_EQ(primeiraLinha(tela), pallet) << "the current pallet heads the list";
    }
    EXPECT_EQ(operador.textos(), QStringList{});
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(operador.modais, QStringList{});
}

} // namespace
