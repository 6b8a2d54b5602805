/*
 * Tests the GRF package screen: preselecting packages tied to in-use layouts, storing the printer
 * port in PORT.INI beside the serial settings, and, against a test database, opening the package
 * list, preparing the file list, sending files to file, device and network ports, and logging each
 * send. PastaPortas points the configuration at a temporary folder and makes that folder current,
 * so port files and relative port names land there. The PacotesGRFBanco fixture seeds layouts,
 * packages, links and files. Its helpers set the port, mark packages, prepare ArquivosGRF and
 * collect the send lines and statuses that the tests compare.
 */
#include "labels/PacotesGRF.h"
#include "labels/PortaImpressora.h"

#include "db/Database.h"
#include "host/Rotinas.h"
#include "platform/PortaSerial.h"
#include "support/BancoTeste.h"
#include "support/Espera.h"
#include "support/ImpressoraRede.h"
#include "support/InteracaoTeste.h"

#include <libpq-fe.h>

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

// Collects the ids of the checked packages in the vector's own order, so a test checks both which
// packages were marked and that their order was kept.
QVector<double> marcados(const QVector<PacoteGRF> &pacotes)
{
    QVector<double> ids;
    for (const PacoteGRF &p : pacotes) {
        if (p.selecionado)
            ids << p.id;
    }
    return ids;
}

// Every case starts with all packages unchecked. The expected ids follow the packages' order, not
// the tied list: {4, 3, 1} tied to {1, 3} gives {3, 1}. A repeated tied id, or one with no
// package, adds nothing.
TEST(PreselecaoPacotesGRF, MarcaTodoPacoteVinculadoEmQualquerOrdem)
{
    struct Caso {
        const char *nome;
        QVector<double> pacotes;
        QVector<double> vinculados;
        QVector<double> esperados;
    };
    const Caso casos[] = {
        {"both ascending", {1, 2, 3, 4}, {2, 4}, {2, 4}},
        // The merge walk stalls on 2 and never reaches 4.
        {"tied id without a package", {1, 3, 4}, {2, 4}, {4}},
        {"tied ids unordered", {1, 2, 3, 4}, {4, 1}, {1, 4}},
        {"packages unordered", {4, 3, 1}, {1, 3}, {3, 1}},
        {"tied twice", {1, 2}, {2, 2}, {2}},
        {"nothing tied", {1, 2}, {}, {}},
    };
    for (const Caso &c : casos) {
        QVector<PacoteGRF> pacotes;
        for (double id : c.pacotes)
            pacotes.append({id, QStringLiteral("P%1").arg(id), false});
        PreselecionaPacotes(pacotes, c.vinculados);
        EXPECT_EQ(marcados(pacotes), c.esperados) << c.nome;
    }
}

// A settings file of the test's own: the port file lives in its folder, and so does the
// current folder (plain port names).
class PastaPortas {
public:
    // Saves the current ORVEX_CONFIG value and folder before changing them, so the destructor can
    // put both back.
    PastaPortas()
    {
        m_configAnterior = qgetenv("ORVEX_CONFIG");
        m_pastaAnterior = QDir::currentPath();
        const QString config = dir.filePath(QStringLiteral("orvex.ini"));
        {
            // The QSettings object sits in its own scope so the key is written to the file before
            // the environment points at it.
            QSettings s(config, QSettings::IniFormat);
            s.setValue(QStringLiteral("perifericos/pasta_portas"), dir.path());
        }
        qputenv("ORVEX_CONFIG", config.toLocal8Bit());
        // Making the temporary folder current lets a relative port name such as "generic" be
        // created inside it.
        QDir::setCurrent(dir.path());
    }
    // The folder is restored in the body, which runs before the member QTemporaryDir is destroyed
    // and removes its contents.
    ~PastaPortas()
    {
        QDir::setCurrent(m_pastaAnterior);
        qputenv("ORVEX_CONFIG", m_configAnterior);
    }
    QByteArray conteudo(const QString &caminho) const
    {
        QFile f(QDir(dir.path()).filePath(caminho));
        // A file that cannot be opened yields the marker "<ausente>", so missing output fails the
        // comparison instead of matching an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

    // Public so that tests can build paths inside the temporary folder.
    QTemporaryDir dir;

private:
    QByteArray m_configAnterior;
    QString m_pastaAnterior;
};

// The one printer port shares PORT.INI with the serial settings: each writer keeps what the
// other wrote, whichever writes last.
TEST(ArquivoPortaGRF, GravaELeAPortaSemPerderOsAjustesSeriais)
{
    PastaPortas pasta;
    // The port file's path comes from the configured folder, so it must be PORT.INI inside the
    // temporary dir.
    const QString arquivo = ArquivoPortaImpressora();
    EXPECT_EQ(arquivo, pasta.dir.filePath(QStringLiteral("PORT.INI")));
    // A fresh folder has no PORT.INI, so no port is read.
    EXPECT_EQ(LePortaImpressora(), std::nullopt);

    QSerialPort serial;
    platform::definePorta(serial, QStringLiteral("COM2"));
    serial.setBaudRate(9600);
    ASSERT_TRUE(platform::salvaPortaIni(serial, arquivo));
    {
        QSettings ini(arquivo, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Outra/Chave"), QStringLiteral("mantida"));
    }
    EXPECT_EQ(LePortaImpressora(), std::nullopt) << "serial settings are no port";
    // A UNC path with backslashes, an accented letter and a comma must come back unchanged.
    ASSERT_TRUE(GravaPortaImpressora(QStringLiteral("\\\\servidor\\Câmara, 2")));
    EXPECT_EQ(LePortaImpressora(), QStringLiteral("\\\\servidor\\Câmara, 2"));
    ASSERT_TRUE(GravaPortaImpressora(QStringLiteral("LPT2")));
    // Saving the serial settings after the printer port checks the other direction: the serial
    // writer must keep LPT2.
    serial.setBaudRate(19200);
    ASSERT_TRUE(platform::salvaPortaIni(serial, arquivo));

    EXPECT_EQ(LePortaImpressora(), QStringLiteral("LPT2"));
    QSerialPort lida;
    // The serial port read back keeps the name from the first save and the rate from the second.
    ASSERT_TRUE(platform::carregaPortaIni(lida, arquivo));
    EXPECT_EQ(platform::nomePorta(lida), QStringLiteral("COM2"));
    EXPECT_EQ(lida.baudRate(), 19200);
    EXPECT_EQ(QSettings(arquivo, QSettings::IniFormat).value(QStringLiteral("Outra/Chave")).toString(),
              QStringLiteral("mantida"));

    // A file written by hand: the port trimmed.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Serial settings sit under [ComPort] and the printer port under [F_Pallet]. The ComPort value
    // COM1 must not be taken as the printer port.
    f.write("[ComPort]\r\nPort=COM1\r\n[F_Pallet]\r\nPort=\"  COM3  \"\r\n");
    f.close();
    EXPECT_EQ(LePortaImpressora(), QStringLiteral("COM3"));
}

using teste::ImpressoraRede;

// Adds four layouts and four packages to the adopted database, linked 9001 to 801, 9003 to 803 and
// 9004 to 802. Layout 9002 and package 804 have no link. Package 801 has two files, one with a
// null body; 802 and 803 have one file each; 804 has none.
class PacotesGRFBanco : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        exec("delete from orvex_pcp.pacote_grf"); // the demo plant's packages
        exec("insert into orvex_ven.layout_exp (id_layout_exp, descricao) values"
             " (9001, 'Caixa'), (9002, 'Caixa secundária'), (9003, 'Pallet'), (9004, 'Sem uso')");
        exec("insert into orvex_pcp.pacote_grf (id_pacote_grf, descricao) values"
             " (801, 'Logotipo'), (802, 'Carimbo SIF'), (803, 'Selo pallet'), (804, 'Vazio')");
        exec("insert into orvex_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) values"
             " (9001, 801), (9003, 803), (9004, 802)");
        exec("insert into orvex_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) values"
             " (11, 801, 'logo.grf', '~DGLOGO,4,1,FF00\r\n'), (12, 801, 'vazio.grf', null),"
             " (21, 802, 'sif.grf', '~DGSIF,2,1,0F'), (31, 803, 'selo.grf', '~DGSELO,1,1,AA')");
        // The station name is checked later in the print log.
        sessao.estacao = QStringLiteral("ESTACAO-GRF");
    }

    void exec(const char *comando) { teste::sql(host, QString::fromUtf8(comando)); }
    // Lists the numbers stored under key k in ascending order, separated by commas. Null numbers
    // appear as "null", and a key holding nothing gives an empty string.
    QString chave(int k)
    {
        return teste::sql(host, QStringLiteral("select coalesce(string_agg(coalesce(numero::text, 'null'), ',' order by numero), '')"
                                               " from orvex.clausula_in where chave = %1").arg(k));
    }
    // Replaces the contents of the key of layouts in use with the given ids.
    void layoutsEmUso(const QVariantList &ids)
    {
        LimpaClausulaIn(kChaveLayoutsEmUso);
        for (const QVariant &id : ids)
            InsereClausulaIn(kChaveLayoutsEmUso, id);
    }
    // The files of the given packages, as "&Arquivos" leaves them.
    std::unique_ptr<ArquivosGRF> arquivos(const QString &porta, const QVector<double> &pacotes)
    {
        EXPECT_TRUE(GravaPortaImpressora(porta));
        PacotesGRF p(sessao);
        p.abre();
        // Every row is set explicitly, so packages that abre preselected are unchecked unless they
        // are listed.
        for (int i = 0; i < p.pacotes().size(); ++i)
            p.marca(i, pacotes.contains(p.pacotes().at(i).id));
        return p.preparaArquivos();
    }
    QStringList enviaTudo(ArquivosGRF &a)
    {
        QStringList memo;
        // Keeps each line the send reports, in order.
        a.envia([&memo](const QString &linha) { memo << linha; });
        return memo;
    }
    QStringList status(const ArquivosGRF &a)
    {
        QStringList s;
        for (const ArquivoGRF &f : a.arquivos())
            s << (f.selecionado ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + f.status;
        return s;
    }

    host::Sessao sessao;
    // Built in the fixture's constructor, before SetUp, so the port folder is already in place
    // when the data is seeded and the tests run.
    PastaPortas pasta;
    teste::InteracaoTeste operador;
};

TEST_F(PacotesGRFBanco, AbreComOsPacotesDosLayoutsEmUsoEInverte)
{
    // Layout 0 matches no layout, and 9002 exists but has no package, so only 9001's package 801
    // should come preselected.
    layoutsEmUso({9001.0, 9002.0, 0.0});
    PacotesGRF p(sessao);
    p.abre();
    ASSERT_EQ(p.rowCount(), 4);
    EXPECT_EQ(marcados(p.pacotes()), QVector<double>{801}) << "803 and 802 are tied to layouts not in use";
    // The layout list holds only ids that exist, so 0 is left out.
    ASSERT_EQ(p.layouts()->layouts().size(), 2);
    EXPECT_EQ(p.layouts()->layouts().at(0).descricao, QStringLiteral("Caixa"));
    EXPECT_EQ(p.layouts()->layouts().at(1).id, 9002);

    // Rows follow package id order. Checking row 2 adds 803, so inverting {801, 803} gives {802,
    // 804}.
    p.marca(2, true);
    p.inverteSelecao();
    EXPECT_EQ(marcados(p.pacotes()), (QVector<double>{802, 804}));
    p.selecionaTodos();
    EXPECT_EQ(marcados(p.pacotes()).size(), 4);
    p.desmarcaTodos();
    EXPECT_EQ(marcados(p.pacotes()), QVector<double>{});
    // Checking a row through the model's check-state role reaches the same selection as marca.
    EXPECT_TRUE(p.setData(p.index(3, PacotesGRF::ColSelecionado), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(marcados(p.pacotes()), QVector<double>{804});

    // Closing the screen clears the key of layouts in use.
    p.encerra();
    EXPECT_EQ(chave(kChaveLayoutsEmUso), QString());
}

TEST_F(PacotesGRFBanco, ArquivosPedemPortaEUmPacoteComArquivo)
{
    // A stale id under the chosen-packages key shows that the key is emptied even when the call is
    // refused.
    InsereClausulaIn(kChavePacotesEscolhidos, 999.0);
    layoutsEmUso({9001.0});
    PacotesGRF p(sessao);
    p.abre();
    // No port has been written in this folder yet, so preparation stops with an error.
    EXPECT_EQ(p.preparaArquivos(), nullptr);
    EXPECT_EQ(operador.textos(), QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});
    EXPECT_EQ(operador.mensagens.first().icone, host::Icone::Erro);
    EXPECT_EQ(chave(kChavePacotesEscolhidos), QString()) << "key 1 is cleared first";

    ASSERT_TRUE(GravaPortaImpressora(QStringLiteral("LPT1")));
    operador.mensagens.clear();
    p.desmarcaTodos();
    p.marca(3, true); // a package with no file
    // Package 804 has no file, so the selection counts as empty and only a warning is shown.
    EXPECT_EQ(p.preparaArquivos(), nullptr);
    EXPECT_EQ(operador.textos(), QStringList{QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!")});
    EXPECT_EQ(operador.mensagens.first().icone, host::Icone::Aviso);

    operador.mensagens.clear();
    p.marca(2, true);
    p.marca(0, true);
    // With 801, 803 and 804 checked, the key keeps all three chosen ids, including fileless 804.
    // The file list holds only the three files that exist, and vazio.grf is listed even though its
    // body is null.
    const auto a = p.preparaArquivos();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(operador.textos(), QStringList{});
    EXPECT_EQ(a->porta(), QStringLiteral("LPT1"));
    EXPECT_EQ(chave(kChavePacotesEscolhidos), QStringLiteral("801,803,804"));
    ASSERT_EQ(a->arquivos().size(), 3);
    QStringList nomes;
    for (const ArquivoGRF &f : a->arquivos()) {
        nomes << f.nomeArquivo + QLatin1Char('/') + f.descricaoPacote;
        EXPECT_TRUE(f.selecionado);
        // Each file starts checked, with a status of 254 spaces.
        EXPECT_EQ(f.status, QString(254, QLatin1Char(' ')));
    }
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("logo.grf/Logotipo"), QStringLiteral("vazio.grf/Logotipo"),
                                  QStringLiteral("selo.grf/Selo pallet")}));
}

TEST_F(PacotesGRFBanco, EnviaOsArquivosComoEstaoERegistraCadaEnvio)
{
    // A local network printer for the socket case to connect to; the test later reads what it
    // received.
    ImpressoraRede rede;
    struct Caso {
        QString porta;
        QString arquivo; // where a file port lands; empty for the network printer
    };
    const Caso casos[] = {
        {pasta.dir.filePath(QStringLiteral("zebra.prn")), pasta.dir.filePath(QStringLiteral("zebra.prn"))},
        // Only "GENERIC" exactly is refused: in lower case it is a file of that name.
        {QStringLiteral("generic"), pasta.dir.filePath(QStringLiteral("generic"))},
        {QStringLiteral("socket://127.0.0.1:%1").arg(rede.servidor.serverPort()), QString()},
    };
    // Each case rewrites the port and prepares package 802's single file, sif.grf.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        operador.mensagens.clear();
        const auto a = arquivos(c.porta, {802});
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(enviaTudo(*a), QStringList{QStringLiteral("SUCESSO: Arquivo sif.grf OK!")});
        // A file sent successfully is unchecked, so it is not sent again.
        EXPECT_EQ(status(*a), QStringList{QStringLiteral("[ ] Enviado com sucesso!")});
        ASSERT_EQ(operador.mensagens.size(), 1);
        EXPECT_EQ(operador.mensagens.first().texto, QStringLiteral("Procedimento de Envio concluído!"));
        EXPECT_EQ(operador.mensagens.first().icone, host::Icone::Informacao);
        if (!c.arquivo.isEmpty()) {
            EXPECT_EQ(pasta.conteudo(c.arquivo), QByteArray("~DGSIF,2,1,0F")) << "no line end added";
        }
    }
    // The network printer receives its bytes asynchronously, so the test waits until one
    // connection has closed before reading them.
    ASSERT_TRUE(teste::esperaAte([&] { return rede.encerradas == 1; }));
    EXPECT_EQ(rede.recebido, QList<QByteArray>{QByteArray("~DGSIF,2,1,0F")});

    // Committed: another session sees the log.
    PGconn *outra = conecta();
    // One row per case, in send order. Each row carries the port as given, the station set in
    // SetUp, the session's user and a print date.
    EXPECT_EQ(teste::sql(outra, QStringLiteral(
                                    "select string_agg(id_arquivos_grf || '|' || descricao_pacote || '|' || nome_arquivo"
                                    " || '|' || estacao_trabalho || '|' || porta_impressao || '|' || (usuario_impressao = session_user)"
                                    " || '|' || (data_impressao is not null), ';' order by id_arquivos_grf_impressao)"
                                    " from orvex_pcp.arquivos_grf_impressao")),
              QStringLiteral("21|Carimbo SIF|sif.grf|ESTACAO-GRF|%1|true|true;"
                             "21|Carimbo SIF|sif.grf|ESTACAO-GRF|generic|true|true;"
                             "21|Carimbo SIF|sif.grf|ESTACAO-GRF|socket://127.0.0.1:%2|true|true")
                  .arg(casos[0].porta)
                  .arg(rede.servidor.serverPort()));
}

TEST_F(PacotesGRFBanco, FalhasContinuamMarcadasParaONovoEnvio)
{
    // /dev/full opens and refuses every byte: the empty file goes, the others fail.
    const auto a = arquivos(QStringLiteral("/dev/full"), {801, 802});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(enviaTudo(*a), (QStringList{
                                 QStringLiteral("FALHA: Problemas ao enviar dados para a impressora !. Arquivo logo.grf"),
                                 QStringLiteral("SUCESSO: Arquivo vazio.grf OK!"),
                                 QStringLiteral("FALHA: Problemas ao enviar dados para a impressora !. Arquivo sif.grf"),
                             }));
    // Failed files stay checked and the successful one is unchecked; the next send uses these
    // marks to choose what to try.
    EXPECT_EQ(status(*a), (QStringList{QStringLiteral("[x] Falhou"), QStringLiteral("[ ] Enviado com sucesso!"),
                                       QStringLiteral("[x] Falhou")}));
    EXPECT_EQ(operador.textos(),
              QStringList{QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!")});
    EXPECT_EQ(operador.mensagens.first().icone, host::Icone::Aviso);

    // Again: only the failed ones are tried.
    QStringList memo = enviaTudo(*a);
    EXPECT_EQ(memo.size(), 2);
    EXPECT_TRUE(memo.first().endsWith(QStringLiteral("Arquivo logo.grf")));
    EXPECT_TRUE(memo.last().endsWith(QStringLiteral("Arquivo sif.grf")));
    // Failed sends are not logged, so only vazio.grf's success has a row.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select string_agg(nome_arquivo, ',') from orvex_pcp.arquivos_grf_impressao")),
              QStringLiteral("vazio.grf"));

    // Nothing checked: refused before anything is tried.
    a->marca(0, false);
    a->marca(2, false);
    operador.mensagens.clear();
    EXPECT_EQ(enviaTudo(*a), QStringList{});
    EXPECT_EQ(operador.textos(), QStringList{QStringLiteral("É Necessário selecionar ao menos um arquivo!")});
}

TEST_F(PacotesGRFBanco, PortaRecusadaOuSemAcesso)
{
    // GENERIC and VISUALIZAR are refused with an error dialog shown before the closing warning. A
    // path in a missing folder fails with "Acesso Negado" and shows no extra dialog.
    const struct {
        QString porta;
        QStringList dialogos;
        QString memo;
    } casos[] = {
        {QStringLiteral("GENERIC"), {QStringLiteral("Porta inválida! (GENERIC)")},
         QStringLiteral("FALHA: Porta inválida! (GENERIC). Arquivo sif.grf")},
        // The preview shows labels; graphics sent there would land in a file of that name.
        {QStringLiteral("VISUALIZAR"), {QStringLiteral("Porta inválida! (VISUALIZAR)")},
         QStringLiteral("FALHA: Porta inválida! (VISUALIZAR). Arquivo sif.grf")},
        {pasta.dir.filePath(QStringLiteral("nao-existe/zebra.prn")), {},
         QStringLiteral("FALHA: Acesso Negado. Arquivo sif.grf")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        operador.mensagens.clear();
        const auto a = arquivos(c.porta, {802});
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(enviaTudo(*a), QStringList{c.memo});
        // In every case the file stays checked for another try.
        EXPECT_EQ(status(*a), QStringList{QStringLiteral("[x] Falhou")});
        EXPECT_EQ(operador.textos(),
                  c.dialogos + QStringList{QStringLiteral("Procedimento de Envio concluído com falhas, verifique e tente novamente!")});
        if (!c.dialogos.isEmpty()) {
            EXPECT_EQ(operador.mensagens.first().icone, host::Icone::Erro);
        }
    }
    // No refused or failed send leaves a log row.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_pcp.arquivos_grf_impressao")), QStringLiteral("0"));
}

TEST_F(PacotesGRFBanco, RegistroDentroDaTransacaoDoHostNaoEComitado)
{
    const auto a = arquivos(pasta.dir.filePath(QStringLiteral("zebra.prn")), {802});
    ASSERT_NE(a, nullptr);
    // The host connection opens its own transaction before the send.
    exec("begin");
    EXPECT_EQ(enviaTudo(*a), QStringList{QStringLiteral("SUCESSO: Arquivo sif.grf OK!")});
    // The send writes its log row inside that transaction and leaves the transaction open instead
    // of committing it.
    EXPECT_EQ(QString::fromLatin1(PQtransactionStatus(host) == PQTRANS_INTRANS ? "open" : "closed"), QStringLiteral("open"));
    PGconn *outra = conecta();
    // A second connection sees no row while the host transaction is open, and after the rollback
    // the host sees none either.
    EXPECT_EQ(teste::sql(outra, QStringLiteral("select count(*) from orvex_pcp.arquivos_grf_impressao")), QStringLiteral("0"));
    exec("rollback");
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex_pcp.arquivos_grf_impressao")), QStringLiteral("0"));
}

TEST_F(PacotesGRFBanco, GanchoDaEstacaoPreencheOsLayoutsDaOrdem)
{
    // Product 1 gets layout 9001, and the company's homogeneous pallet layout is 9004. In order
    // 7001, item 7101 has secondary layout 9002 and pallet layout 9003, and item 7102 has no
    // layouts.
    exec("update orvex_ven.produto set id_layout_exp = 9001 where sequencial_produto = 1");
    exec("update orvex_pcp.parametros set layout_pallet_homogeneo = 9004 where codigo_empresa = 1");
    exec("insert into orvex_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, data_producao) values (7001, 1, current_date)");
    exec("insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto,"
         " id_layout_exp, id_layout_exp_secundario, id_layout_exp_reprocesso, id_layout_etiqueta_pallet) values"
         " (7101, 7001, 1, null, 9002, null, 9003), (7102, 7001, 2, null, null, null, null)");

    // Reading the items also stores the order id under kChaveOrdemProducao.
    const QVector<ItemOrdemGRF> itens = ItensOrdemGRF(sessao, 7001);
    EXPECT_EQ(chave(kChaveOrdemProducao), QStringLiteral("7001"));
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens.at(0).idLayoutExp.toDouble(), 9001) << "the product's layout when the item has none";
    EXPECT_TRUE(itens.at(1).idLayoutExp.isNull());
    EXPECT_EQ(itens.at(0).layoutPalletHomogeneo.toDouble(), 9004);
    EXPECT_EQ(itens.at(1).sequencialProduto, 2);

    // Only the items' own layout columns count here. The product's 9001 and the homogeneous 9004
    // are left out, although both have packages.
    EXPECT_EQ(LayoutsComGRF(sessao, 7001), QVector<double>{9003}) << "9002 has no package";
    exec("update orvex_pcp.item_tabela_pcp set id_layout_exp = 9001 where id_item_tabela_pcp = 7102");
    // Once item 7102 holds 9001 directly, that layout is counted too.
    EXPECT_EQ(LayoutsComGRF(sessao, 7001), (QVector<double>{9001, 9003}));
    // An order with no items gives an empty list.
    EXPECT_EQ(LayoutsComGRF(sessao, 7002), QVector<double>{});

    // Missing layouts go in as 0, never as a null key.
    PreencheLayoutsEmUso(sessao, itens);
    // Each item contributes five values. Item 7101 gives 9001 (from the product), 9002, 9003, 9004
    // and one 0. Item 7102, read before the update, gives 9004 and four 0s.
    EXPECT_EQ(chave(kChaveLayoutsEmUso), QStringLiteral("0,0,0,0,0,9001,9002,9003,9004,9004"));
    PacotesGRF p(sessao);
    p.abre();
    // Opening the screen with those layouts preselects 801 for 9001, 803 for 9003 and 802 for
    // 9004. Package 804 has no layout, so it stays unchecked.
    EXPECT_EQ(marcados(p.pacotes()), (QVector<double>{801, 802, 803}));
}

} // namespace
