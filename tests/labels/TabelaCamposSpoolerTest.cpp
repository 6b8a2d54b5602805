// A field-table label through the label worker and the print spooler: the private CUPS
// scheduler of the test run (tests/support/cups-test-env), whose default queue fila1 keeps
// each job as a file and whose fila-parada accepts none.
#include "db/Database.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "support/BancoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace etiquetas;

namespace {

// Records the boxes the worker cancels; the request needs no other box step.
struct Cancelamentos : EtapasCaixa {
    std::mutex m;
    QStringList motivos;
    QString GeraNumeroCaixa(TGeraEtiquetaTesteira &) override { return {}; }
    void ValidaCaixa(TGeraEtiquetaTesteira &) override {}
    void GravaLoteEntrada(TGeraEtiquetaTesteira &) override {}
    bool AlocaPrateleira(TGeraEtiquetaTesteira &) override { return true; }
    void CancelaCaixa(TGeraEtiquetaTesteira &, const QString &motivo) override
    {
        std::lock_guard l(m);
        motivos << motivo;
    }
};

class TabelaCamposSpoolerTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        raiz = QStringLiteral(ORVEX_TEST_CUPS_DIR);
        if (!QFile::exists(raiz + QStringLiteral("/cups.sock")))
            GTEST_SKIP() << "the private print scheduler is not running (run under ctest)";
        BancoAdotado::SetUp();
        qputenv("CUPS_SERVER", (raiz + QStringLiteral("/cups.sock")).toLocal8Bit());
        qputenv("HOME", (raiz + QStringLiteral("/home")).toLocal8Bit());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        // The label file goes to a private folder of the test.
        ASSERT_TRUE(cache.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        etapas = std::make_shared<Cancelamentos>();
        EtapasCaixa::instala(etapas);
        // Two lines of fields over the layout's SQL.
        teste::sql(host, QStringLiteral("insert into orvex_ven.layout_exp (id_layout_exp, descricao, sql, novo_layout) "
                                        "values (9701, 'Caixa spooler', 'select cast(:NUMERO_CAIXA as text) as caixa, "
                                        "cast(''Picanha'' as text) as nome', 0)"));
        teste::sql(host, QStringLiteral("insert into orvex_ven.layout_exp_registro values (97011, 9701, 1, 0), "
                                        "(97012, 9701, 2, 0)"));
        teste::sql(host, QStringLiteral("insert into orvex_ven.layout_exp_campo (id_layout_exp_campo, "
                                        "id_layout_exp_registro, ordem, tipo, conteudo, elimina_espaco_vazio) values "
                                        "(1, 97011, 1, 'C', '^XA^FD', 0), (2, 97011, 2, 'V', 'CAIXA', 0), "
                                        "(3, 97011, 3, 'C', '^FS', 0), (4, 97012, 1, 'V', 'NOME', 0), "
                                        "(5, 97012, 2, 'C', '^XZ', 0)"));
    }
    void TearDown() override
    {
        EtapasCaixa::instala(nullptr);
        qunsetenv("LPDEST");
        if (!raiz.isEmpty() && QFile::exists(raiz + QStringLiteral("/cups.sock")))
            BancoAdotado::TearDown();
    }

    // Prints one box label through the spooler and waits for the run's end.
    std::shared_ptr<TGeraEtiquetaTesteira> imprime(const QString &numeroCaixa)
    {
        TEtiqueta e;
        e.imprimeTesteira = true;
        e.usaSpoolImpressora = true;
        e.qtdEtiquetas = 1;
        e.numeroCaixa = numeroCaixa;
        e.idLayoutImpressao = 9701;
        e.portaImpressora = QStringLiteral("LPT1"); // not used: the spooler takes the label
        host::Sessao s;
        s.empresa = 1;
        s.estacao = QStringLiteral("ESTACAO-TESTE");
        auto w = TGeraEtiquetaTesteira::CriarEtq(e, false, s);
        EXPECT_TRUE(w->aguardaFim(60000)) << "the run did not end";
        return w;
    }
    // The jobs of the queue that carry the text.
    QList<QByteArray> jobsCom(const QString &fila, const QByteArray &trecho) const
    {
        const QDir pasta(raiz + QStringLiteral("/saida/") + fila);
        QList<QByteArray> achados;
        for (const QString &nome : pasta.entryList({QStringLiteral("job-*")}, QDir::Files)) {
            QFile f(pasta.filePath(nome));
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray b = f.readAll();
                if (b.contains(trecho))
                    achados << b;
            }
        }
        return achados;
    }

    QString raiz;
    QTemporaryDir cache;
    std::shared_ptr<Cancelamentos> etapas;
    teste::InteracaoTeste operador;
};

TEST_F(TabelaCamposSpoolerTest, TheLabelFileReachesTheDefaultQueueAsItIs)
{
    const auto w = imprime(QStringLiteral("SPOOL-OK-1"));
    EXPECT_TRUE(w->etiquetaImpressa);
    EXPECT_EQ(operador.textos(), QStringList{});
    EXPECT_EQ(etapas->motivos, QStringList{});
    QList<QByteArray> jobs;
    ASSERT_TRUE(teste::esperaAte([&] {
        jobs = jobsCom(QStringLiteral("fila1"), "SPOOL-OK-1");
        return !jobs.isEmpty();
    }, 15000)) << "no job of the label on the default queue";
    // The file's lines with their line ends, unchanged by the spooler.
    EXPECT_EQ(jobs.first(), QByteArray("^XA^FDSPOOL-OK-1^FS\r\nPicanha^XZ\r\n"));
}

TEST_F(TabelaCamposSpoolerTest, ASpoolerThatRefusesTheJobCancelsTheBox)
{
    // The default queue of this session accepts no jobs.
    qputenv("LPDEST", "fila-parada");
    const auto w = imprime(QStringLiteral("SPOOL-RECUSA-1"));
    EXPECT_FALSE(w->etiquetaImpressa);
    EXPECT_EQ(operador.textos(),
              QStringList{QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!\n\n"
                                         "Código Técnico do Erro => 1286")});
    EXPECT_EQ(etapas->motivos, QStringList{QStringLiteral("04-Falha na impressão")});
    EXPECT_TRUE(jobsCom(QStringLiteral("fila-parada"), "SPOOL-RECUSA-1").isEmpty());
}

} // namespace
