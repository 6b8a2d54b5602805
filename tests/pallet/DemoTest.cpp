// The codes of docs/demo.md, typed into the real screen on the demo plant as an operator
// would, behave as that page says.
#include "db/Database.h"
#include "pallet/TF_Pallet.h"
#include "shared_ui/Mensagens.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {

struct Linha {
    QStringList codigos;   // read in order
    QStringList mensagens; // every text shown, in order
    QString caixa;         // a box number that must end on `pallet`
    QString pallet;
};

class DemoTest : public teste::BancoAdotado, public ::testing::WithParamInterface<Linha> {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
        // A fresh temporary folder per test holds the configuration, and it is removed when the
        // fixture is destroyed.
        config.setAutoRemove(true);
        // Keeps the caller's ORVEX_CONFIG so TearDown can restore it; otherwise later tests would
        // point at this test's deleted ini file.
        anterior = qgetenv("ORVEX_CONFIG");
        const QString ini = config.filePath(QStringLiteral("orvex.ini"));
        // The temporary QSettings writes the key when it is destroyed, so the ports folder already
        // points at the temporary folder before ORVEX_CONFIG is set and any screen reads it.
        QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("perifericos/pasta_portas"), config.path());
        qputenv("ORVEX_CONFIG", ini.toLocal8Bit());
        // Only the operator message window is expected here; any other dialog is a failure and is
        // rejected, so the screen continues as if cancelled.
        interacao.aoExibirModal = [this](QDialog *d) {
            auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d);
            if (!w) {
                ADD_FAILURE() << "unexpected dialog: " << d->windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            // Panel1 is preferred and Label1 is the fallback; newlines become '\r' so expected
            // texts such as kPergunta are written with '\r'.
            QString t = w->Panel1->text().isEmpty() ? w->Label1->text() : w->Panel1->text();
            vistas << t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
            (w->SpeedButton3->isHidden() ? w->SpeedButton1 : w->SpeedButton3)->click();
            // Returns the dialog's own result, so the screen sees exactly what the click produced.
            return w->result();
        };
    }
    void TearDown() override
    {
        qputenv("ORVEX_CONFIG", anterior);
        BancoAdotado::TearDown();
    }
    QTemporaryDir config;
    QByteArray anterior;
    teste::InteracaoTeste interacao;
    teste::SonsTeste sons;
    QStringList vistas;
};

TEST_P(DemoTest, CodeBehavesAsDocumented)
{
    const Linha &l = GetParam();
    TF_Pallet tela;
    teste::ativa(&tela);
    teste::tecla(&tela, Qt::Key_F1);
    for (const QString &codigo : l.codigos) {
        // Focus goes back to the code field before each code, because a message window shown for
        // the previous code may have taken it.
        tela.EdtCodBar->setFocus();
        teste::digita(tela.EdtCodBar, codigo);
        teste::tecla(tela.EdtCodBar, Qt::Key_Return);
        // Up to five short event passes of 10 ms each let the work queued by Return finish before
        // the next code is typed.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The codes are streamed with each failure so the failing table row can be told apart.
    EXPECT_EQ(vistas, l.mensagens) << l.codigos.join(QLatin1Char(' ')).toStdString();
    // Errors and prompts outside the message window are never part of the demo.
    EXPECT_EQ(interacao.textos(), QStringList{}) << l.codigos.join(QLatin1Char(' ')).toStdString();
    // Equal counts mean every modal shown was a message window that the handler recorded.
    EXPECT_EQ(interacao.modais.size(), vistas.size()) << "only the operator message window was shown";
    if (!l.caixa.isEmpty()) {
        // Every box row with this number and no id_item_pedido_lote is joined, with '-' for no
        // pallet; two such rows on pallet 1 would give "1,1" and fail the single-value
        // expectations.
        EXPECT_EQ(teste::sql(host, QStringLiteral("select coalesce(string_agg(coalesce(id_pallet::text, '-'), ','), '') "
                                                  "from orvex_pcp.lote_entrada where numero_caixa = $1 "
                                                  "and id_item_pedido_lote is null"),
                             {l.caixa}),
                  l.pallet);
    }
}

const QString kPergunta = QStringLiteral("Esta Etiqueta pertence ao Pallet \"2\" que não está em montagem neste momento."
                                         "\rDeseja abrir o pallet para montagem?");

// Each row restarts the screen from F1; a row with an empty box number checks only the messages,
// and "-" expects the box to remain on no pallet.
INSTANTIATE_TEST_SUITE_P(
    Demo, DemoTest,
    ::testing::Values(
        Linha{{"P1"}, {}, {}, {}},
        Linha{{"P5"}, {"Pallet encerrado! "}, {}, {}},
        Linha{{"P3"}, {"Pallet concluido! "}, {}, {}},
        Linha{{"P99"}, {"Pallet inválido !"}, {}, {}},
        Linha{{"P1", "10102250303000100001"}, {}, "000100001", "1"},
        Linha{{"P1", "011789123400002131020025001125030321000100002"}, {}, "000100002", "1"},
        Linha{{"P1", "10105250303000100401"}, {}, "000100401", "1"},
        Linha{{"P1", "10102250303000100061"}, {"Esta Etiqueta já pertence ao Pallet 1!"}, "000100061", "1"},
        Linha{{"P1", "10102250303000100101"}, {kPergunta}, "000100101", "2"},
        Linha{{"P1", "10102250303000100341"}, {"Esta etiqueta está expedida no sistema !"}, {}, {}},
        Linha{{"P1", "10102250303000100351"}, {"Esta etiqueta está cancelada no sistema !"}, {}, {}},
        Linha{{"P1", "10101250303000100391"}, {"Não é possível inserir este produto neste pallet!\rProduto inválido!"}, "000100391", "-"},
        Linha{{"P1", "30101250303000100371"},
              {"Atenção! Tipo de Linha do Produto,  diferente das Outras Etiquetas deste Pallet."}, "000100371", "-"},
        Linha{{"P1", "10102250303000199999"}, {"Etiqueta não localizada!"}, {}, {}},
        Linha{{"P2", "10102250303000100003"}, {}, "000100003", "2"},
        // The pallet the box was read for is full: it is closed, the box stays out.
        Linha{{"P2", "10102250303000100003", "10102250303000100004"},
              {"Pallet já concluído! ", "Pallet Encerrado! Deseja Imprimir a Etiqueta?"}, "000100004", "-"},
        Linha{{"P6", "10103250303000100304"}, {}, "000100304", "6"},
        // No order means no destination, and the pallet's destination is checked first.
        Linha{{"P6", "10103250303000100321"},
              {"Esta etiqueta pertence a uma Ordem Venda com o Destino Abate Diferente do Pallet!"}, "000100321", "-"},
        Linha{{"P6", "10103250303000100451"},
              {"Esta etiqueta pertence a uma Ordem Venda com o Destino Abate Diferente do Pallet!"}, "000100451", "-"},
        Linha{{"123456789012345"}, {"Código de Barras não parametrizado!"}, {}, {}}));

} // namespace
