#include "labels/SaidaImpressora.h"
#include "support/Espera.h"
#include "support/ImpressoraMuda.h"
#include "support/ImpressoraRede.h"
#include "support/Pty.h"
#include "support/QtPrint.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "AvisoTeste.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace etiquetas;

namespace {

// A settings file of its own mapping every logical port to a file in the test's folder.
class SaidaPortaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        m_configAnterior = qgetenv("ORVEX_CONFIG");
        m_pastaAnterior = QDir::currentPath();
        const QString config = dir.filePath(QStringLiteral("orvex.ini"));
        {
            QSettings s(config, QSettings::IniFormat);
            for (int n = 1; n <= 4; ++n) {
                s.setValue(QStringLiteral("devices/LPT%1").arg(n), caminho(QStringLiteral("lp%1").arg(n - 1)));
                s.setValue(QStringLiteral("devices/COM%1").arg(n), caminho(QStringLiteral("ttyS%1").arg(n - 1)));
            }
            s.setValue(QStringLiteral("devices/PRN"), caminho(QStringLiteral("usb-lp0")));
            s.setValue(QStringLiteral("devices/TSPRN"), caminho(QStringLiteral("usb-lp0")));
        }
        qputenv("ORVEX_CONFIG", config.toLocal8Bit());
        // "tsprn" and other plain names land in the current folder.
        QDir::setCurrent(dir.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_pastaAnterior);
        qputenv("ORVEX_CONFIG", m_configAnterior);
    }

    QString caminho(const QString &nome) const { return dir.filePath(nome); }
    QByteArray conteudo(const QString &nome) const
    {
        QFile f(caminho(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    QString arquivoEtiqueta(const QByteArray &bytes)
    {
        const QString nome = caminho(QStringLiteral("etiqueta_000123"));
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return nome;
    }
    AvisoImpressao coletor()
    {
        return [this](const QString &texto, int fonte, bool somErro) { avisos.append({texto, fonte, somErro}); };
    }

    QTemporaryDir dir;
    QList<Aviso> avisos;

private:
    QByteArray m_configAnterior;
    QString m_pastaAnterior;
};

TEST_F(SaidaPortaTest, TextoChegaEmUtf8ComCrLfNoDispositivoDaPorta)
{
    const QString zpl = QStringLiteral("^XA^FDCarne bovina – Ação 1,5 kg^FS^XZ");
    const QByteArray esperado = zpl.toUtf8() + "\r\n";
    struct Caso {
        const char *porta;
        const char *arquivo;
    };
    // Logical names without case go through the device map; "tsprn" in lower case is no
    // device at all but a file of that name; anything else is a path.
    const Caso casos[] = {
        {"LPT1", "lp0"}, {"lpt2", "lp1"}, {"COM4", "ttyS3"}, {"PRN", "usb-lp0"}, {"tsprn", "tsprn"},
        {"saida.zpl", "saida.zpl"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta);
        QFile::remove(caminho(QString::fromLatin1(c.arquivo)));
        EXPECT_NO_THROW(EnviaTextoPorta(zpl, QString::fromLatin1(c.porta)));
        EXPECT_EQ(conteudo(QString::fromLatin1(c.arquivo)), esperado);
    }
}

TEST_F(SaidaPortaTest, TextoSobrescreveArquivoEIgnoraTextoEmBranco)
{
    const QString alvo = caminho(QStringLiteral("etiqueta.txt"));
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("um texto antigo bem mais longo que a etiqueta");
    f.close();
    EnviaTextoPorta(QStringLiteral("^XA^XZ"), alvo);
    EXPECT_EQ(conteudo(QStringLiteral("etiqueta.txt")), QByteArray("^XA^XZ\r\n"));

    EXPECT_NO_THROW(EnviaTextoPorta(QStringLiteral(" \r\n\t "), QStringLiteral("LPT3")));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("lp2"))));
}

TEST_F(SaidaPortaTest, TextoQueNaoAbreALevantaUmaSoMensagem)
{
    const QString porta = caminho(QStringLiteral("nao/existe/lp"));
    try {
        EnviaTextoPorta(QStringLiteral("^XA^XZ"), porta);
        FAIL() << "no error";
    } catch (const ErroPortaImpressora &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta));
    }
}

TEST_F(SaidaPortaTest, ArquivoDeTresLinhasChegaNumaLinhaSoEmAnsi)
{
    // "Ação €" in Windows-1252, three lines as the layout engine writes them.
    const QByteArray linhas = QByteArray("^XA\r\n^FDA\xE7\xE3o \x80^FS\r\n^XZ\r\n");
    const QString arquivo = arquivoEtiqueta(linhas);
    struct Caso {
        const char *porta;
        const char *destino;
    };
    const Caso casos[] = {{"LPT1", "lp0"}, {"com2", "ttyS1"}, {"tsprn", "tsprn"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta);
        EXPECT_FALSE(EnviaArquivoPorta(arquivo, QString::fromLatin1(c.porta), coletor()));
        EXPECT_EQ(conteudo(QString::fromLatin1(c.destino)), QByteArray("^XA^FDA\xE7\xE3o \x80^FS^XZ\r\n"));
    }
    EXPECT_EQ(avisos, QList<Aviso>{});
}

TEST_F(SaidaPortaTest, ArquivoAusenteVazioOuIlegivel)
{
    // Missing: the error flag without a word to the operator.
    EXPECT_TRUE(EnviaArquivoPorta(caminho(QStringLiteral("nenhum")), QStringLiteral("LPT1"), coletor()));
    EXPECT_EQ(avisos, QList<Aviso>{});

    // Only line ends: nothing to send, and not an error.
    EXPECT_FALSE(EnviaArquivoPorta(arquivoEtiqueta("\r\n\r\n"), QStringLiteral("LPT1"), coletor()));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("lp0"))));
    EXPECT_EQ(avisos, QList<Aviso>{});

    // A folder where the file should be cannot be opened for reading.
    const QString pasta = caminho(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    EXPECT_TRUE(EnviaArquivoPorta(pasta, QStringLiteral("LPT1"), coletor()));
    const QList<Aviso> esperados = {
        {QStringLiteral("Problemas ao acessar o arquivo de impressão \"%1\"!").arg(pasta), 20, true}};
    EXPECT_EQ(avisos, esperados);
}

TEST_F(SaidaPortaTest, PortaQueNaoAbreMostraCadaEtapa)
{
    const QString arquivo = arquivoEtiqueta("^XA^XZ\r\n");
    const QString porta = caminho(QStringLiteral("nao/existe/lp"));
    EXPECT_TRUE(EnviaArquivoPorta(arquivo, porta, coletor()));
    // The stages after a failed opening fail as well, each with its own message.
    const QList<Aviso> esperados = {
        {QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(porta), 20, true},
        {QStringLiteral("Problemas ao enviar dados para a impressora !"), 20, true},
        {QStringLiteral("Problemas ao fechar a conexão com a impressora !"), 20, true},
    };
    EXPECT_EQ(avisos, esperados);
}

// The master side of a pseudo-terminal, read with a bounded wait until `n` bytes came.
QByteArray leMestre(const teste::Pty &pty, qsizetype n)
{
    QByteArray lido;
    while (lido.size() < n) {
        pollfd p{pty.mestre, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            break;
        char buf[512];
        const ssize_t r = ::read(pty.mestre, buf, sizeof buf);
        if (r <= 0)
            break;
        lido.append(buf, r);
    }
    return lido;
}

TEST_F(SaidaPortaTest, PortaSerialRecebeOsBytesDaEtiqueta)
{
    teste::Pty pty;
    QSettings(qEnvironmentVariable("ORVEX_CONFIG"), QSettings::IniFormat)
        .setValue(QStringLiteral("devices/COM3"), pty.caminho);

    const QString zpl = QStringLiteral("^XA^FDLote nº 7^FS^XZ");
    EnviaTextoPorta(zpl, QStringLiteral("COM3"));
    const QByteArray esperadoTexto = zpl.toUtf8() + "\r\n";
    EXPECT_EQ(leMestre(pty, esperadoTexto.size()), esperadoTexto);

    EXPECT_FALSE(EnviaArquivoPorta(arquivoEtiqueta("^XA\r\n^FDn\xBA 7^FS\r\n^XZ\r\n"), QStringLiteral("COM3"), coletor()));
    const QByteArray esperadoArquivo("^XA^FDn\xBA 7^FS^XZ\r\n");
    EXPECT_EQ(leMestre(pty, esperadoArquivo.size()), esperadoArquivo);
    EXPECT_EQ(avisos, QList<Aviso>{});
}

using teste::ImpressoraRede;

TEST_F(SaidaPortaTest, ImpressoraDeRedeRecebeOsBytesCrusPorTcp)
{
    ImpressoraRede impressora;
    const QString porta = QString::number(impressora.servidor.serverPort());
    const QString zpl = QStringLiteral("^XA^FDCâmara 2^FS^XZ");

    EnviaTextoPorta(zpl, QStringLiteral("socket://127.0.0.1:") + porta);
    EnviaTextoPorta(zpl, QStringLiteral("localhost:") + porta);
    EXPECT_FALSE(EnviaArquivoPorta(arquivoEtiqueta("^XA\r\n^FDC\xE2mara 2^FS\r\n^XZ\r\n"),
                                   QStringLiteral("SOCKET://127.0.0.1:") + porta + QLatin1Char('/'), coletor()));
    ASSERT_TRUE(impressora.esperaConexoes(3));
    const QByteArray utf8 = zpl.toUtf8() + "\r\n";
    EXPECT_EQ(impressora.recebido, (QList<QByteArray>{utf8, utf8, QByteArray("^XA^FDC\xE2mara 2^FS^XZ\r\n")}));
    EXPECT_EQ(avisos, QList<Aviso>{});
}

TEST_F(SaidaPortaTest, ImpressoraDeRedeForaDoAr)
{
    quint16 livre = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
        livre = s.serverPort();
    }
    const QString porta = QStringLiteral("127.0.0.1:%1").arg(livre);
    try {
        EnviaTextoPorta(QStringLiteral("^XA^XZ"), porta);
        ADD_FAILURE() << "no error";
    } catch (const ErroPortaImpressora &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta));
    }
    EXPECT_TRUE(EnviaArquivoPorta(arquivoEtiqueta("^XA^XZ"), porta, coletor()));
    ASSERT_EQ(avisos.size(), 3);
    EXPECT_EQ(avisos.first().texto, QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(porta));
}

// Label workers send from threads of their own: the sending waits there on its own events,
// and a sending that waits on a printer that does not answer can be cut short.
TEST_F(SaidaPortaTest, ImpressoraDeRedeAPartirDeUmaThreadDeTrabalho)
{
    ImpressoraRede impressora;
    const QString porta = QStringLiteral("socket://127.0.0.1:%1").arg(impressora.servidor.serverPort());
    std::atomic<bool> pronto{false};
    QString erro;
    bool erroArquivo = true;
    const QString arquivo = arquivoEtiqueta("^XA\r\n^FDlinha^FS\r\n^XZ\r\n");
    std::thread trabalho([&] {
        try {
            EnviaTextoPorta(QStringLiteral("^XA^FDCâmara 3^FS^XZ"), porta);
        } catch (const ErroPortaImpressora &e) {
            erro = e.mensagem();
        }
        erroArquivo = EnviaArquivoPorta(arquivo, porta, {});
        pronto = true;
    });
    const bool terminou = teste::esperaAte([&] { return pronto.load(); }, 30000);
    trabalho.join();
    ASSERT_TRUE(terminou);
    EXPECT_EQ(erro, QString());
    EXPECT_FALSE(erroArquivo);
    ASSERT_TRUE(impressora.esperaConexoes(2));
    EXPECT_EQ(impressora.recebido,
              (QList<QByteArray>{QStringLiteral("^XA^FDCâmara 3^FS^XZ\r\n").toUtf8(), QByteArray("^XA^FDlinha^FS^XZ\r\n")}));

    // A printer that never answers, its waits long enough that only the interruption ends them.
    teste::ImpressoraMuda muda;
    saida::defineEsperasRede(120000, 120000);
    std::atomic<bool> desistiu{false};
    std::atomic<bool> conectando{false};
    std::thread bloqueado([&] {
        conectando = true;
        try {
            EnviaTextoPorta(QStringLiteral("^XA^XZ"), muda.porta());
        } catch (const ErroPortaImpressora &) {
            desistiu = true;
        }
    });
    ASSERT_TRUE(teste::esperaAte([&] { return conectando.load(); }));
    saida::interrompeEnvios(true);
    bloqueado.join();
    EXPECT_TRUE(desistiu);
    // Until the library is loaded again, no sending starts.
    EXPECT_THROW(EnviaTextoPorta(QStringLiteral("^XA^XZ"), porta), ErroPortaImpressora);
    saida::interrompeEnvios(false);
    saida::defineEsperasRede(5000, 10000);
    EnviaTextoPorta(QStringLiteral("^XA^FDde novo^FS^XZ"), porta);
    ASSERT_TRUE(impressora.esperaConexoes(3));
    EXPECT_EQ(impressora.recebido.value(2), QByteArray("^XA^FDde novo^FS^XZ\r\n"));
}

TEST(EnderecoRede, FormasAceitas)
{
    struct Caso {
        const char *porta;
        const char *host; // nullptr: not a network printer
        int numero;
    };
    const Caso casos[] = {
        {"socket://impressora-expedicao:9100", "impressora-expedicao", 9100},
        {"SOCKET://10.0.0.5:6101/", "10.0.0.5", 6101},
        {"socket://[::1]:9100", "::1", 9100},
        {"zebra01.planta.local:9100", "zebra01.planta.local", 9100},
        {" 192.168.1.20:9100 ", "192.168.1.20", 9100},
        {"zebra:0", nullptr, 0},
        {"zebra:70000", nullptr, 0},
        {"zebra:", nullptr, 0},
        {"LPT1", nullptr, 0},
        {"/dev/usb/lp0", nullptr, 0},
        {"C:\\etiquetas\\saida.txt", nullptr, 0},
        {"//servidor/zebra", nullptr, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta);
        const auto e = saida::enderecoRede(QString::fromLatin1(c.porta));
        ASSERT_EQ(e.has_value(), c.host != nullptr);
        if (e) {
            EXPECT_EQ(e->host, QString::fromLatin1(c.host));
            EXPECT_EQ(e->porta, c.numero);
        }
    }
}

TEST(CodigoAnsi, CadaByteVoltaIgualEOQueNaoCabeViraInterrogacao)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos += char(b);
    EXPECT_EQ(saida::codificaAnsi(saida::decodificaAnsi(todos)), todos);
    EXPECT_EQ(saida::decodificaAnsi("\x80\x93\xE7"), QStringLiteral("€“ç"));
    EXPECT_EQ(saida::codificaAnsi(QStringLiteral("Ação € ž 中")), QByteArray("A\xE7\xE3o \x80 \x9E ?"));
}

} // namespace
