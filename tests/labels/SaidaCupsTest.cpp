// Printing through the private CUPS scheduler the test run starts (tests/support/cups-test-env):
// fila1 is the default queue, Etiquetas-Generic is found by the word "GENERIC", fila-parada
// accepts no jobs. Each job lands as a file in $ORVEX_TEST_CUPS/saida/<queue>/.
#include "labels/SaidaImpressora.h"
#include "support/Espera.h"
#include "support/QtPrint.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include "AvisoTeste.h"

#include <gtest/gtest.h>

#include <thread>

using namespace etiquetas;

namespace {

class SaidaCupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        raiz = qEnvironmentVariable("ORVEX_TEST_CUPS");
        if (raiz.isEmpty())
            GTEST_SKIP() << "ORVEX_TEST_CUPS is not set: the private scheduler runs under ctest";
        // Before any call of libcups on this thread: the private scheduler, and its default
        // queue rather than one picked by the environment or the user's lpoptions.
        qputenv("CUPS_SERVER", (raiz + QStringLiteral("/cups.sock")).toLocal8Bit());
        qputenv("HOME", (raiz + QStringLiteral("/home")).toLocal8Bit());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
        ASSERT_TRUE(dir.isValid());
        // Each test prints its own text, so jobs of tests run side by side never mix.
        marca = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Waits (bounded) for a job of exactly these bytes on the queue.
    ::testing::AssertionResult chegou(const QString &fila, const QByteArray &esperado)
    {
        const QDir pasta(raiz + QStringLiteral("/saida/") + fila);
        QList<QByteArray> vistos;
        const bool ok = teste::esperaAte(
            [&] {
                vistos.clear();
                for (const QString &nome : pasta.entryList({QStringLiteral("job-*")}, QDir::Files)) {
                    QFile f(pasta.filePath(nome));
                    if (f.open(QIODevice::ReadOnly))
                        vistos.append(f.readAll());
                }
                return vistos.contains(esperado);
            },
            15000);
        if (ok)
            return ::testing::AssertionSuccess();
        auto falha = ::testing::AssertionFailure() << "no job of " << esperado.toStdString() << " on " << fila.toStdString()
                                                   << "; jobs there:";
        for (const QByteArray &v : vistos)
            falha << "\n  " << v.toStdString();
        return falha;
    }

    QString arquivoEtiqueta(const QByteArray &bytes)
    {
        const QString nome = dir.filePath(QStringLiteral("etiqueta_000123"));
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return nome;
    }
    AvisoImpressao coletor()
    {
        return [this](const QString &texto, int fonte, bool somErro) { avisos.append({texto, fonte, somErro}); };
    }

    QString raiz;
    QString marca;
    QTemporaryDir dir;
    QList<Aviso> avisos;
};

TEST_F(SaidaCupsTest, GenericaEDispositivoDeTextoPorTexto)
{
    const QString zpl = QStringLiteral("^XA^FD%1 Ação^FS^XZ").arg(marca);
    // Raw job in UTF-8, without a line end, on the queue whose name has the word.
    EXPECT_TRUE(EnviaSpoolerGenerica(QStringLiteral("Generic"), zpl + QStringLiteral(" 1")));
    EXPECT_TRUE(chegou(QStringLiteral("Etiquetas-Generic"), (zpl + QStringLiteral(" 1")).toUtf8()));
    // No queue with the word: the default queue.
    EXPECT_TRUE(EnviaSpoolerGenerica(QStringLiteral("NENHUMA"), zpl + QStringLiteral(" 2")));
    EXPECT_TRUE(chegou(QStringLiteral("fila1"), (zpl + QStringLiteral(" 2")).toUtf8()));

    // Text sending: "generic" in any case is the raw job; TSPRN the default queue as plain
    // text, with the line end.
    EnviaTextoPorta(zpl + QStringLiteral(" 3"), QStringLiteral("generic"));
    EXPECT_TRUE(chegou(QStringLiteral("Etiquetas-Generic"), (zpl + QStringLiteral(" 3")).toUtf8()));
    EnviaTextoPorta(zpl + QStringLiteral(" 4"), QStringLiteral("TSPRN"));
    EXPECT_TRUE(chegou(QStringLiteral("fila1"), (zpl + QStringLiteral(" 4\r\n")).toUtf8()));
}

TEST_F(SaidaCupsTest, APortNamedAsAQueueSendsARawJobThereNeverAFile)
{
    // The station accepts a print queue as its port: the label must reach that queue, not a
    // file of the queue's name in the working folder.
    const QDir antes = QDir::current();
    QDir::setCurrent(dir.path());
    // This run's own text: jobs of earlier runs stay in the queues' folders.
    const QString unico = marca + QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString zpl = QStringLiteral("^XA^FD%1^FS^XZ").arg(unico);
    EnviaTextoPorta(zpl, QStringLiteral("Etiquetas-Generic"));
    EXPECT_TRUE(chegou(QStringLiteral("Etiquetas-Generic"), (zpl + QStringLiteral("\r\n")).toUtf8()));
    EXPECT_FALSE(EnviaArquivoPorta(arquivoEtiqueta(("^XA\r\n^FD" + unico + " 2^FS\r\n^XZ\r\n").toLatin1()),
                                   QStringLiteral("fila1"), coletor()));
    EXPECT_TRUE(chegou(QStringLiteral("fila1"), ("^XA^FD" + unico + " 2^FS^XZ\r\n").toLatin1()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Etiquetas-Generic"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fila1"))));
    EXPECT_EQ(avisos, QList<Aviso>{});
    // A name that is no queue is still a file (as before).
    EnviaTextoPorta(zpl, QStringLiteral("sem-fila-etiqueta.txt"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("sem-fila-etiqueta.txt"))));
    QDir::setCurrent(antes.path());
}

TEST_F(SaidaCupsTest, ArquivoPelaFilaJuntaAsLinhas)
{
    const QByteArray m = marca.toLatin1();
    // PRN and TSPRN are the text device for file sending: the default queue, ANSI.
    for (const char *porta : {"PRN", "TSPRN"}) {
        SCOPED_TRACE(porta);
        EXPECT_FALSE(EnviaArquivoPorta(arquivoEtiqueta("^XA\r\n^FD" + m + " " + porta + " \xE7^FS\r\n^XZ\r\n"),
                                       QString::fromLatin1(porta), coletor()));
        EXPECT_TRUE(chegou(QStringLiteral("fila1"), "^XA^FD" + m + " " + porta + " \xE7^FS^XZ\r\n"));
    }
    // GENERIC: the joined text goes to the raw job, which sends it as UTF-8.
    const QString arquivo = arquivoEtiqueta("^XA\r\n^FD" + m + " A\xE7\xE3o^FS\r\n^XZ\r\n");
    EXPECT_FALSE(EnviaArquivoPorta(arquivo, QStringLiteral("Generic"), coletor()));
    EXPECT_TRUE(chegou(QStringLiteral("Etiquetas-Generic"), ("^XA^FD" + marca + QStringLiteral(" Ação^FS^XZ")).toUtf8()));
    EXPECT_EQ(avisos, QList<Aviso>{});
}

TEST_F(SaidaCupsTest, ArquivoNaFilaChegaByteAByteComAsQuebras)
{
    const QByteArray linhas = "^XA\r\n^FD" + marca.toLatin1() + " \xE7\x80^FS\r\n^XZ\r\n";
    const QString arquivo = arquivoEtiqueta(linhas);
    EXPECT_EQ(EnviaArquivoSpooler(arquivo, QString(), coletor()), 0);
    EXPECT_TRUE(chegou(QStringLiteral("fila1"), linhas));
    EXPECT_EQ(EnviaArquivoSpooler(arquivo, QStringLiteral("Etiquetas-Generic"), coletor()), 0);
    EXPECT_TRUE(chegou(QStringLiteral("Etiquetas-Generic"), linhas));
    EXPECT_EQ(avisos, QList<Aviso>{});
}

TEST_F(SaidaCupsTest, FalhasDaFilaMostramOCodigo)
{
    const QString arquivo = arquivoEtiqueta("^XA^XZ\r\n");
    struct Caso {
        const char *fila;
        const char *arquivo;
        int codigo;
        QString mensagem;
    };
    const QString ausente = dir.filePath(QStringLiteral("nenhum"));
    const Caso casos[] = {
        {"fila-parada", nullptr, 0x0506, // IPP: not accepting jobs
         QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!\n\nCódigo Técnico do Erro => 1286")},
        {"", "nenhum", 2,
         QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!\n\nCódigo Técnico do Erro => 2")},
        {"nao-existe", nullptr, -1,
         QStringLiteral("Impressora Padrão não localizada !\nCaso não exista impressora Padrão Instale uma ou use "
                        "impressão diretamente para porta da Impressora selecionando por exemplo a porta \"LPT1\"!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fila);
        avisos.clear();
        const int codigo = EnviaArquivoSpooler(c.arquivo ? ausente : arquivo, QString::fromLatin1(c.fila), coletor());
        if (c.codigo >= 0)
            EXPECT_EQ(codigo, c.codigo);
        else
            EXPECT_NE(codigo, 0);
        EXPECT_EQ(avisos, (QList<Aviso>{{c.mensagem, 9, true}}));
    }
}

TEST_F(SaidaCupsTest, GenericaQueFalhaNaoContaComoImpressa)
{
    // A queue that accepts no jobs.
    EXPECT_FALSE(EnviaSpoolerGenerica(QStringLiteral("parada"), QStringLiteral("^XA^XZ")));

    // No scheduler at all, from a thread of its own as a label worker would send.
    const QByteArray servidor = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("sem-cupsd.sock")).toLocal8Bit());
    QString erroTexto;
    bool erroArquivo = false;
    const QString arquivo = arquivoEtiqueta("^XA^XZ\r\n");
    std::thread worker([&] {
        try {
            EnviaTextoPorta(QStringLiteral("^XA^XZ"), QStringLiteral("GENERIC"));
        } catch (const ErroPortaImpressora &e) {
            erroTexto = e.mensagem();
        }
        erroArquivo = EnviaArquivoPorta(arquivo, QStringLiteral("generic"), coletor());
    });
    worker.join();
    qputenv("CUPS_SERVER", servidor);

    EXPECT_EQ(erroTexto, QStringLiteral("Problemas ao abrir conexão com a porta GENERIC da impressora !"));
    EXPECT_TRUE(erroArquivo);
    EXPECT_EQ(avisos,
              (QList<Aviso>{{QStringLiteral("Problemas ao abrir conexão com a porta generic da impressora !"), 20, true}}));
}

} // namespace
