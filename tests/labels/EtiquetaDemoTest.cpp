// The demo plant's pallet label, printed as the pallet screen asks for it: through the label
// worker, the layout engine and a real output, a file port and a queue of the private CUPS
// scheduler of the test run. The bytes that arrive must carry the pallet's data.
#include "db/Database.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "support/BancoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

class EtiquetaDemoTest : public teste::BancoAdotado {
protected:
    // The request of the pallet screen's pallet label (normal pallets' layout, 1 in the demo).
    static TEtiqueta pedidoPallet(double idPallet, const QString &porta)
    {
        TEtiqueta e;
        e.imprimeTesteira = true;
        e.qtdEtiquetas = 1;
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.idLayoutImpressao = 1;
        e.idPallet = idPallet;
        e.codigoEmpresa = 1;
        e.portaImpressora = porta;
        return e;
    }
    // Prints and waits for the end; the worker's own result.
    bool imprime(const TEtiqueta &e)
    {
        host::Sessao s;
        s.empresa = 1;
        s.estacao = QStringLiteral("ESTACAO-TESTE");
        const auto w = TGeraEtiquetaTesteira::CriarEtq(e, false, s);
        EXPECT_TRUE(w->aguardaFim(60000)) << "the run did not end";
        return w->etiquetaImpressa;
    }
    // What the demo pallet 3 (42 boxes of Acém, 1050 kg) must show.
    static void confereEtiquetaPallet3(const QByteArray &bytes)
    {
        const QString texto = QString::fromUtf8(bytes);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("^XA"))) << texto.toStdString();
        for (const char *trecho : {"^FDFRIGORÍFICO SERRA AZUL LTDA^FS", "^FDSIF 4267^FS", "^FD20101 Acém Congelado Cx 25kg^FS",
                                   "Caixas: 42  Peso liq.: 1050,000 kg  Montagem: 03/03/2025", "^FDPALLET 3^FS",
                                   "^BCN,160,Y,N,N^FDP3^FS", "^XGR:LOGO.GRF,1,1^FS",
                                   // the SSCC in GS1-128 (start C, FNC1, AI 00) and in plain text
                                   "^BCN,150,N,N,N^FD>;>800378912340000000034^FS", "^FD(00) 378912340000000034^FS"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\nin:\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("<<"))) << "a placeholder left unfilled:\n" << texto.toStdString();
        EXPECT_TRUE(texto.trimmed().endsWith(QStringLiteral("^XZ"))) << texto.toStdString();
    }

    teste::InteracaoTeste operador;
};

TEST_F(EtiquetaDemoTest, PalletLabelToAFilePort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString porta = dir.filePath(QStringLiteral("etiqueta.zpl"));
    EXPECT_TRUE(imprime(pedidoPallet(3, porta)));
    EXPECT_EQ(operador.textos(), QStringList{});
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "nothing printed";
    confereEtiquetaPallet3(f.readAll());

    // The layout's last use is stamped, on the worker's committed work.
    EXPECT_NE(teste::sql(host, QStringLiteral("select data_utilizacao from orvex_ven.layout_exp where id_layout_exp = 1")),
              QString());
}

TEST_F(EtiquetaDemoTest, PalletLabelToACupsQueue)
{
    const QString raiz = QStringLiteral(ORVEX_TEST_CUPS_DIR);
    if (!QFile::exists(raiz + QStringLiteral("/cups.sock")))
        GTEST_SKIP() << "the private print scheduler is not running (run under ctest)";
    qputenv("CUPS_SERVER", (raiz + QStringLiteral("/cups.sock")).toLocal8Bit());
    qputenv("HOME", (raiz + QStringLiteral("/home")).toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");

    // "GENERIC": a raw job on the queue named for it.
    const QDir fila(raiz + QStringLiteral("/saida/Etiquetas-Generic"));
    const QStringList antes = fila.entryList({QStringLiteral("job-*")}, QDir::Files);
    EXPECT_TRUE(imprime(pedidoPallet(3, QStringLiteral("GENERIC"))));
    EXPECT_EQ(operador.textos(), QStringList{});

    QByteArray job;
    const bool chegou = teste::esperaAte(
        [&] {
            for (const QString &nome : fila.entryList({QStringLiteral("job-*")}, QDir::Files)) {
                if (antes.contains(nome))
                    continue;
                QFile f(fila.filePath(nome));
                if (f.open(QIODevice::ReadOnly) && f.size() > 0 && f.readAll().contains("^FDPALLET 3^FS")) {
                    f.seek(0);
                    job = f.readAll();
                    return true;
                }
            }
            return false;
        },
        15000);
    ASSERT_TRUE(chegou) << "no job of pallet 3 reached the queue";
    confereEtiquetaPallet3(job);
}

} // namespace
