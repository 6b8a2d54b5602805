/*
 * Tests for the pallet screen TF_Pallet, run against a database seeded by the fixture: product
 * 7300, chamber 7390, pallets 7310 and 7311, and boxes 1 to 3 on no pallet. The tests drive the
 * screen in three ways: keys (F1 toggles reading, F2 toggles assembling), direct calls to
 * ComDataPacketLeitorPacket, and writes to a pseudo-terminal that stands in for the serial
 * scanner. Every modal the screen opens goes through interacao.aoExibirModal to responde, which
 * records the message-window texts in mensagens and clicks through. The tests then check modes,
 * captions, enabled buttons, sounds, messages and which pallet each box row ends up on. Serial
 * tests insert the scanner row with leitorSerial before they build the screen.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "host/Idiomas.h"
#include "host/Rotinas.h"
#include "labels/PortaImpressora.h"
#include "pallet/LeituraPallet.h"
#include "pallet/TF_Pallet.h"
#include "pallet/TF_PalletMontar.h"
#include "pallet/TF_PalletPesquisa.h"
#include "shared_ui/TNumEdit.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "support/Espera.h"
#include "support/Pty.h"
#include "support/BancoTeste.h"
#include "support/ConfiguracaoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QSerialPort>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <libpq-fe.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <functional>

namespace {

using teste::ConfiguracaoTeste;
using teste::esperaAte;
using teste::processa;
using teste::Pty;

// Builds the box code as "00" followed by the box number padded to 10 digits. For example, 2 gives
// "000000000002". This matches the parameter row seeded in SetUp, which reads NUMERO_CAIXA as 10
// digits at position 3.
QString codigoCaixa(int numero)
{
    return QStringLiteral("00") + QStringLiteral("%1").arg(numero, 10, 10, QLatin1Char('0'));
}

// Each test starts with its own rows in the tables that decide how a code is read. It also starts
// with no parametro_balanca row, so the screen uses the keyboard wedge unless a test calls
// leitorSerial.
class TelaPalletTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // Without a host connection nothing can be seeded, so setup ends here.
        if (!host)
            return;
        // Company 1 is set on the session first, since every parameter row below is keyed by
        // codigo_empresa 1.
        sql(QStringLiteral("call pkg_orvex.set_empresa(1)"));
        // Own rows (ids 73xx): the demo plant's would decide instead.
        for (const char *c : {
                 "delete from orvex_pcp.lote_entrada",
                 "delete from orvex_pcp.pallet",
                 "delete from orvex_pcp.item_parametro_codigo_barras",
                 "delete from orvex_pcp.parametro_codigo_barras",
                 "delete from orvex_pcp.parametro_numero_etiqueta",
                 "delete from orvex_pcp.parametro_balanca",
                 "insert into orvex_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao) "
                 "values (12, 12, 'Caixa teste')",
                 "insert into orvex_pcp.item_parametro_codigo_barras (id_item_param_codigo_barras, "
                 "id_parametro_codigo_barras, sequencia, coluna_relacionada, posicao, qtd_digitos) "
                 "values (1201, 12, 1, 'NUMERO_CAIXA', 3, 10)",
                 "insert into orvex_pcp.parametros (codigo_empresa) values (1) on conflict (codigo_empresa) do nothing",
                 "update orvex_pcp.parametros set mensagem_automatica = 0, imp_etiqueta_montagem_pallet = 0, "
                 "utiliza_bloq_destino_pallet_ov = 0 where codigo_empresa = 1",
                 "insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, quantidade_caixa_pallet) "
                 "values (7300, '7300', 'Produto', 40)",
                 "insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) "
                 "values (7390, 7390, 'Câmara', 1, 1)",
                 "insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara) values "
                 "(7310, 'N', 'I', 7300, 7390), (7311, 'N', 'I', 7300, 7390)",
             })
            sql(QString::fromUtf8(c));
        // Boxes 1 to 3 hold only the 10-digit number in numero_caixa (codigoCaixa(id) minus its
        // "00"). Each weighs 20 and sits on no pallet, so every test can put them on 7310 or 7311.
        for (int id : {1, 2, 3})
            sql(QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                               "codigo_empresa, peso, data_producao) values (%1, '%2', 7300, 1, 20, date '2025-03-03')")
                    .arg(id)
                    .arg(codigoCaixa(id).mid(2)));
        // Tests that swap this hook for their own restore it when they need responde again.
        interacao.aoExibirModal = [this](QDialog *d) { return responde(d); };
    }

    // Runs on the fixture's own connection host, the same session the screen works on (see the
    // lost-connection test).
    QString sql(const QString &comando) { return teste::sql(host, comando); }

    // Returns the pallet id as text, or an empty string while the box is on no pallet.
    QString palletDaCaixa(int id)
    {
        return sql(QStringLiteral("select coalesce(id_pallet::text, '') from orvex_pcp.lote_entrada "
                                  "where id_lote_entrada = %1").arg(id));
    }

    // The workstation's scanner: serial on `porta`.
    void leitorSerial(const QString &porta)
    {
        // One row is written for the station name and, if it differs, one for its uppercase form.
        // A lookup by either spelling then finds a row.
        QStringList estacoes{NomeEstacao()};
        if (NomeEstacao().toUpper() != NomeEstacao())
            estacoes << NomeEstacao().toUpper();
        // The ids run from 7301 upward, so at most 7301 and 7302 are used. The port may be an
        // empty string: tests that want no port set it to null afterwards.
        int id = 7301;
        for (const QString &e : estacoes)
            teste::sql(host,
                       QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, "
                                      "codigo_empresa, tipo_leitor, porta_leitor, bits_segundos_leitor, "
                                      "bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor) "
                                      "values ($1, $2, 1, 'S', $3, 9600, 8, 1, 'Nenhum', 'Hardware')"),
                       {QString::number(id++), e, porta});
    }

    // The operator at the message window: records the text, presses OK (or "&Não"), and
    // runs what the test wants to happen while the window is open.
    int responde(QDialog *d)
    {
        // "Montar" asks for the new pallet: one of product 7300.
        if (auto *montar = qobject_cast<TF_PalletMontar *>(d)) {
            // The Montar dialog is answered by entering product 7300 and clicking SpeedButton2.
            // The dialog's result after that click is returned to the screen, which then starts
            // assembling a new pallet.
            montar->show();
            montar->nedtProduto->setText(QStringLiteral("7300"));
            montar->SpeedButton2->click();
            return montar->result();
        }
        auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d);
        // Any other modal fails the test and is rejected, so an unexpected window cannot hang the
        // screen waiting for input.
        if (!w) {
            ADD_FAILURE() << "unexpected modal screen " << d->windowTitle().toStdString();
            return QDialog::Rejected;
        }
        // Every message window these tests reach must come from pallet assembly.
        EXPECT_TRUE(w->montagem_pallet);
        // The text is taken from Panel1, or from Label1 when Panel1 is empty. Newlines become "\r"
        // so the recorded text compares equal to the "\r"-joined expectations.
        QString t = w->Panel1->text().isEmpty() ? w->Label1->text() : w->Panel1->text();
        mensagens << t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        // The action is moved out and cleared before it runs, so it fires once. If the action
        // opens another message window, that window finds no action to run again.
        if (duranteMensagem) {
            auto acao = std::move(duranteMensagem);
            duranteMensagem = nullptr;
            acao();
        }
        // SpeedButton3 is clicked when it is visible, otherwise SpeedButton1. The window's result
        // after the click goes back to the screen.
        if (!w->SpeedButton3->isHidden())
            w->SpeedButton3->click();
        else
            w->SpeedButton1->click();
        return w->result();
    }

    QString primeiraLinha(TF_Pallet &tela)
    {
        QAbstractItemModel *m = tela.DBGrid1->model();
        // Gives column 0 of the grid's first row, or an empty string when the grid has no rows.
        return m->rowCount() ? m->index(0, 0).data().toString() : QString();
    }

    // interacao records modals and messages that reach it, each message with its texto. Only
    // message windows answered by responde go into mensagens.
    teste::InteracaoTeste interacao;
    // Collects the sounds the screen played, in order, so a test can see whether a code was
    // accepted.
    teste::SonsTeste sons;
    ConfiguracaoTeste config;
    QStringList mensagens;
    // Set by a test to run while the next message window is open. responde runs it once and clears
    // it.
    std::function<void()> duranteMensagem;
};

// Which buttons are enabled, in a fixed order, as one text.
QString habilitados(TF_Pallet &t)
{
    // The names go in the table's order, each followed by a space, and the last space is trimmed.
    // For example, only B_Ler and B_Montar enabled gives "Ler Montar". B_Sair is not listed.
    QString s;
    const std::pair<const char *, QAbstractButton *> botoes[] = {
        {"Ler", t.B_Ler},           {"Montar", t.B_Montar},       {"Encerrar", t.B_Encerrar},
        {"Desmontar", t.B_Desmontar}, {"Etiqueta", t.B_Etiqueta},   {"Enderecar", t.B_Enderecar},
        {"Consultar", t.B_Consultar}, {"2Via", t.B_SegundaVia},     {"Alocar", t.B_Alocar},
        {"Retirar", t.B_Retirar},   {"Transferir", t.B_Transferir},
    };
    for (const auto &[nome, b] : botoes) {
        if (b->isEnabled())
            s += QString::fromLatin1(nome) + QLatin1Char(' ');
        }
    return s.trimmed();
}

// One screen is walked through a key sequence, each step checked against its row. F2 while reading
// stays in Lendo. Leaving reading enables Etiqueta and Retirar, which were off at first. F2 from
// idle assembles a new pallet through responde. F1 while assembling stays in Montando. Leaving
// assembly enables Encerrar as well.
TEST_F(TelaPalletTest, ModesCaptionsAndEnabledButtons)
{
    TF_Pallet tela;
    tela.show();
    processa();
    ASSERT_TRUE(interacao.mensagens.isEmpty());
    // SetUp deleted every parametro_balanca row, so the screen has no serial scanner.
    EXPECT_FALSE(tela.leitorSerial()) << "no configuration row: keyboard wedge";

    struct Passo {
        int tecla; // 0: the screen as shown
        TF_Pallet::Modo modo;
        QString ler, montar, sair;
        bool painel;
        QString botoes;
    };
    const QString todos = QStringLiteral("Ler Montar Desmontar Etiqueta Enderecar Consultar 2Via Alocar Retirar Transferir");
    const Passo passos[] = {
        {0, TF_Pallet::Modo::Ocioso, QStringLiteral("&Ler"), QStringLiteral("&Montar"), QStringLiteral("&Sair"), false,
         QStringLiteral("Ler Montar Desmontar Enderecar Consultar 2Via Alocar Transferir")},
        {Qt::Key_F1, TF_Pallet::Modo::Lendo, QStringLiteral("&Suspender"), QStringLiteral("&Montar"), QStringLiteral("Sair"),
         true, QStringLiteral("Ler")},
        {Qt::Key_F2, TF_Pallet::Modo::Lendo, QStringLiteral("&Suspender"), QStringLiteral("&Montar"), QStringLiteral("Sair"),
         true, QStringLiteral("Ler")},
        {Qt::Key_F1, TF_Pallet::Modo::Ocioso, QStringLiteral("&Ler"), QStringLiteral("&Montar"), QStringLiteral("&Sair"),
         false, todos},
        // "Montar" makes a new pallet (the dialog is answered by responde): "Encerrar" follows it.
        {Qt::Key_F2, TF_Pallet::Modo::Montando, QStringLiteral("&Ler"), QStringLiteral("&Suspender"),
         QStringLiteral("&Sair"), true, QStringLiteral("Montar Encerrar")},
        {Qt::Key_F1, TF_Pallet::Modo::Montando, QStringLiteral("&Ler"), QStringLiteral("&Suspender"),
         QStringLiteral("&Sair"), true, QStringLiteral("Montar Encerrar")},
        {Qt::Key_F2, TF_Pallet::Modo::Ocioso, QStringLiteral("&Ler"), QStringLiteral("&Montar"), QStringLiteral("&Sair"),
         false, QStringLiteral("Ler Montar Encerrar Desmontar Etiqueta Enderecar Consultar 2Via Alocar Retirar Transferir")},
    };
    int n = 0;
    for (const Passo &p : passos) {
        // The step's key is sent before the trace, so a failure reports the step it belongs to,
        // counting from 0.
        if (p.tecla)
            teste::tecla(&tela, p.tecla);
        SCOPED_TRACE(n++);
        EXPECT_EQ(tela.modo(), p.modo);
        EXPECT_EQ(tela.B_Ler->text(), p.ler);
        EXPECT_EQ(tela.B_Montar->text(), p.montar);
        EXPECT_EQ(tela.B_Sair->text(), p.sair);
        EXPECT_EQ(tela.pnlCodBar->isVisible(), p.painel);
        EXPECT_EQ(habilitados(tela), p.botoes);
    }
    // Under the keyboard wedge the manual-entry button stays hidden.
    EXPECT_FALSE(tela.B_CodBarManual->isVisible()) << "keyboard wedge: the edit takes the codes";
    EXPECT_TRUE(interacao.mensagens.isEmpty());
}

TEST_F(TelaPalletTest, EncerrarFollowsTheCurrentRowAndTheGridShowsTheCurrentPalletFirst)
{
    // Pallet 7311 is complete, so reading it must leave Encerrar disabled.
    sql(QStringLiteral("update orvex_pcp.pallet set situacao = 'C' where id_pallet = 7311"));
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    struct Caso {
        QString codigo, primeira;
        bool encerrar;
    };
    const Caso casos[] = {
        {QStringLiteral("P7310"), QStringLiteral("7310"), true},
        {QStringLiteral("P7311"), QStringLiteral("7311"), false}, // complete
        {QStringLiteral("P7310"), QStringLiteral("7310"), true},  // current first, not the newest
    };
    // Each pallet code makes its pallet current and puts it in the grid's first row. Encerrar
    // follows that pallet's state. In the third case 7310 comes first again, although 7311 was
    // read after it.
    for (const Caso &c : casos) {
        tela.ComDataPacketLeitorPacket(c.codigo);
        EXPECT_EQ(tela.numeroPallet(), c.primeira) << c.codigo.toStdString();
        EXPECT_EQ(primeiraLinha(tela), c.primeira) << c.codigo.toStdString();
        EXPECT_EQ(tela.B_Encerrar->isEnabled(), c.encerrar) << c.codigo.toStdString();
    }
    // The grid holds each pallet read once, so two rows remain after three reads.
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(tela.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pallet"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(TelaPalletTest, CodesAreProcessedOnlyWhileReadingOrAssembling)
{
    struct Caso {
        int teclas; // F1 reads, F2 assembles
        bool processado;
    };
    const Caso casos[] = {{0, false}, {Qt::Key_F1, true}, {Qt::Key_F2, true}};
    // A new screen for each case keeps one case's mode from carrying into the next. Sounds are
    // cleared after the key, so only the scan's own sound counts.
    for (const Caso &c : casos) {
        TF_Pallet tela;
        tela.show();
        if (c.teclas)
            teste::tecla(&tela, c.teclas);
        sons.tocados.clear();
        tela.ComDataPacketLeitorPacket(QStringLiteral("P7310"));
        // Idle, the code is ignored: no current pallet and no sound. Reading or assembling, P7310
        // becomes current with one OK sound.
        EXPECT_EQ(tela.numeroPallet(), c.processado ? QStringLiteral("7310") : QString()) << c.teclas;
        EXPECT_EQ(sons.tocados, c.processado ? QStringList{platform::kSomOk} : QStringList{}) << c.teclas;
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(TelaPalletTest, WedgeCodeAndEnterReachTheHandlerAndAnEmptyLineKeepsTheFocus)
{
    TF_Pallet tela;
    // The screen is activated so focus can land on EdtCodBar when reading starts.
    teste::ativa(&tela);
    teste::tecla(&tela, Qt::Key_F1);
    processa();
    ASSERT_EQ(QApplication::focusWidget(), tela.EdtCodBar);

    // An empty line: nothing happens, the edit keeps the focus.
    teste::tecla(tela.EdtCodBar, Qt::Key_Return);
    processa();
    // Return on an empty line plays nothing and leaves the focus in the edit.
    EXPECT_EQ(QApplication::focusWidget(), tela.EdtCodBar);
    EXPECT_TRUE(sons.tocados.isEmpty());

    // Enter reads the code in place: the focus never passes through the list (each pass
    // repainted the whole list).
    struct ContaFoco : QObject {
        // Counts each FocusIn the grid receives. The count must stay at 0 while codes are entered.
        int entradas = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            entradas += e->type() == QEvent::FocusIn;
            return false;
        }
    } focoNaGrade;
    tela.DBGrid1->installEventFilter(&focoNaGrade);
    for (const QString &codigo : {QStringLiteral("P7310"), codigoCaixa(2)}) {
        ASSERT_EQ(QApplication::focusWidget(), tela.EdtCodBar) << codigo.toStdString();
        teste::digita(tela.EdtCodBar, codigo);
        teste::tecla(tela.EdtCodBar, Qt::Key_Return);
        processa();
        // The edit is cleared after each code, ready for the next one.
        EXPECT_TRUE(tela.EdtCodBar->text().isEmpty());
    }
    EXPECT_EQ(focoNaGrade.entradas, 0);
    // Leaving the line by Tab still reads it.
    teste::digita(tela.EdtCodBar, codigoCaixa(3));
    // Tab leaves the edit with box 3's code still in it, and that code is read too.
    teste::tecla(tela.EdtCodBar, Qt::Key_Tab);
    processa();
    EXPECT_EQ(tela.numeroPallet(), QStringLiteral("7310"));
    EXPECT_EQ(palletDaCaixa(2), QStringLiteral("7310"));
    EXPECT_EQ(palletDaCaixa(3), QStringLiteral("7310"));
    // Three OK sounds: one for pallet 7310, one for box 2 and one for box 3.
    EXPECT_EQ(sons.tocados, (QStringList{platform::kSomOk, platform::kSomOk, platform::kSomOk}));
    // Two boxes are on 7310, shown zero-padded to four digits.
    EXPECT_EQ(tela.DBEditQtdeCaixas->text(), QStringLiteral("0002"));
    EXPECT_EQ(QApplication::focusWidget(), tela.EdtCodBar) << "ready for the next box";
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(TelaPalletTest, SerialPacketsReachTheHandlerAndCodesWhileAMessageIsOpenAreDropped)
{
    // Pty gives a pseudo-terminal whose path is stored as the scanner port, so writes to it reach
    // the screen's QSerialPort.
    Pty pty;
    leitorSerial(pty.caminho);
    TF_Pallet tela;
    tela.show();
    ASSERT_TRUE(tela.leitorSerial());
    teste::tecla(&tela, Qt::Key_F1);
    ASSERT_EQ(tela.modo(), TF_Pallet::Modo::Lendo);
    ASSERT_TRUE(tela.ComPortLeitor->isOpen()) << mensagens.join(QLatin1Char('|')).toStdString();
    // With a serial scanner, the code panel is hidden and manual entry is offered instead.
    EXPECT_FALSE(tela.pnlCodBar->isVisible());
    EXPECT_TRUE(tela.B_CodBarManual->isVisible());

    // One write, then a code split over several writes.
    pty.escreve("P7310\r\n");
    ASSERT_TRUE(esperaAte([&] { return tela.numeroPallet() == QLatin1String("7310"); }));
    const QByteArray caixa = codigoCaixa(1).toLatin1();
    // The box code arrives in pieces: 5 bytes, then the rest with "\r", then "\n" alone. The
    // screen has to join the reads into one code.
    pty.escreve(caixa.left(5));
    processa();
    pty.escreve(caixa.mid(5) + "\r");
    pty.escreve("\n");
    ASSERT_TRUE(esperaAte([&] { return palletDaCaixa(1) == QLatin1String("7310"); }));

    // A refused box opens a message; a pallet code scanned meanwhile (serial or typed) is lost.
    int entregas = 0;
    // Counts the port's readyRead signals, so the action below can wait until the pallet code was
    // delivered.
    QObject::connect(tela.ComPortLeitor, &QSerialPort::readyRead, [&] { ++entregas; });
    duranteMensagem = [&] {
        const int antes = entregas;
        pty.escreve("P7311\r\n");
        // The code reached the port while the message is open.
        esperaAte([&] { return entregas > antes && tela.ComPortLeitor->bytesAvailable() == 0; });
        tela.ComDataPacketLeitorPacket(QStringLiteral("P7311"));
    };
    // Box 1 is on 7310 already, so reading it again opens the refusal window that runs
    // duranteMensagem.
    pty.escreve(codigoCaixa(1).toLatin1() + "\r\n");
    ASSERT_TRUE(esperaAte([&] { return !mensagens.isEmpty(); }));
    EXPECT_EQ(mensagens, QStringList{pallet::kJaPertenceAoPallet + QStringLiteral("7310!")});
    // Packets are handled in order: had the pallet code survived, this box would go to 7311.
    pty.escreve(codigoCaixa(2).toLatin1() + "\r\n");
    ASSERT_TRUE(esperaAte([&] { return !palletDaCaixa(2).isEmpty(); }));
    // Box 2 lands on 7310, so both copies of P7311 were dropped.
    EXPECT_EQ(palletDaCaixa(2), QStringLiteral("7310"));
    EXPECT_EQ(tela.numeroPallet(), QStringLiteral("7310"));

    // Reading off closes the port: codes no longer arrive.
    teste::tecla(&tela, Qt::Key_F1);
    EXPECT_FALSE(tela.ComPortLeitor->isOpen());
    // Only the refusal of box 1 was shown.
    EXPECT_EQ(mensagens.size(), 1);
}

TEST_F(TelaPalletTest, SerialScannerKeepsReadingAfterTheServerRefusesABox)
{
    Pty pty;
    leitorSerial(pty.caminho);
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    ASSERT_TRUE(tela.ComPortLeitor->isOpen());
    pty.escreve("P7310\r\n");
    ASSERT_TRUE(esperaAte([&] { return tela.numeroPallet() == QLatin1String("7310"); }));

    // The server refuses the box (its chamber went inactive): the error reaches the operator.
    sql(QStringLiteral("update orvex_mat.camara set ativo = 0 where id_camara = 7390"));
    pty.escreve(codigoCaixa(1).toLatin1() + "\r\n");
    ASSERT_TRUE(esperaAte([&] { return !interacao.mensagens.isEmpty(); }));
    EXPECT_TRUE(interacao.mensagens.first().texto.contains(pallet::kProblemasInsercao))
        << interacao.mensagens.first().texto.toStdString();
    EXPECT_TRUE(palletDaCaixa(1).isEmpty());

    // The next box is read and lands.
    sql(QStringLiteral("update orvex_mat.camara set ativo = 1 where id_camara = 7390"));
    pty.escreve(codigoCaixa(2).toLatin1() + "\r\n");
    // With the chamber active again, box 2 must land on 7310. The scanner kept reading after the
    // error, which still stands as the only message.
    EXPECT_TRUE(esperaAte([&] { return palletDaCaixa(2) == QLatin1String("7310"); }))
        << "the scanner went deaf after the refusal";
    EXPECT_EQ(interacao.mensagens.size(), 1);
}

TEST_F(TelaPalletTest, FullPalletThatRefusesABoxSaysSo)
{
    // The product now holds one box per pallet, and box 1 fills 7310, which is marked complete.
    sql(QStringLiteral("update orvex_ven.produto set quantidade_caixa_pallet = 1 where sequencial_produto = 7300"));
    sql(QStringLiteral("update orvex_pcp.lote_entrada set id_pallet = 7310 where id_lote_entrada = 1"));
    sql(QStringLiteral("update orvex_pcp.pallet set situacao = 'C' where id_pallet = 7310"));
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    // The pallet was complete already and reopened by hand: reading its label keeps it.
    sql(QStringLiteral("update orvex_pcp.pallet set situacao = 'I' where id_pallet = 7310"));
    tela.leitura().numero_pallet = QStringLiteral("7310");
    tela.ComDataPacketLeitorPacket(codigoCaixa(2));
    // Box 2 is refused because the pallet is full, and the text names the pallet. The box stays on
    // no pallet.
    EXPECT_EQ(mensagens, QStringList{pallet::kPalletCompleto + QStringLiteral("7310.")});
    EXPECT_TRUE(palletDaCaixa(2).isEmpty());
}

TEST_F(TelaPalletTest, ToolbarKeysWorkWhileTheirButtonIsDisabledAndSearchKeepsAssembly)
{
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    tela.ComDataPacketLeitorPacket(QStringLiteral("P7310"));
    ASSERT_FALSE(tela.B_Transferir->isEnabled());
    // F11 refreshes the list although its button is disabled: a pallet added by another
    // workstation to the working list shows up; then the details open.
    tela.B_Detalhes->setEnabled(false);
    InsereClausulaIn(0, 7311.0);
    QStringList abertas;
    // Records each modal's title and rejects it. Only the details window may open.
    interacao.aoExibirModal = [&](QDialog *d) {
        abertas << d->windowTitle();
        return int(QDialog::Rejected);
    };
    teste::tecla(&tela, Qt::Key_F11);
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(abertas, QStringList{QStringLiteral("Detalhes do Pallet")});
    interacao.aoExibirModal = [this](QDialog *d) { return responde(d); };

    // "Pesquisar Pallet" while assembling reads the chosen pallet and stays in assembly.
    teste::tecla(&tela, Qt::Key_F1);
    teste::tecla(&tela, Qt::Key_F2);
    ASSERT_EQ(tela.modo(), TF_Pallet::Modo::Montando);
    interacao.aoExibirModal = [](QDialog *d) {
        auto *pesquisa = qobject_cast<TF_PalletPesquisa *>(d);
        EXPECT_NE(pesquisa, nullptr) << d->windowTitle().toStdString();
        if (!pesquisa)
            return int(QDialog::Rejected);
        teste::ativa(pesquisa);
        // Pallet 7311 in the day's rows.
        const QModelIndex dia = pesquisa->Modelo->index(0, 0);
        for (int r = 0; r < pesquisa->Modelo->rowCount(dia); ++r)
            if (pesquisa->Modelo->index(r, 0, dia).data().toString() == QLatin1String("7311"))
                pesquisa->cxGrid1->setCurrentIndex(pesquisa->Modelo->index(r, 0, dia));
        pesquisa->B_Confirma->click();
        return pesquisa->result();
    };
    tela.B_PesquisaPallet->click();
    // No message reached interacao, and the chosen pallet became current without leaving assembly.
    EXPECT_EQ(interacao.textos(), QStringList{});
    EXPECT_EQ(tela.numeroPallet(), QStringLiteral("7311"));
    EXPECT_EQ(tela.modo(), TF_Pallet::Modo::Montando);
}

TEST_F(TelaPalletTest, ManualEntryIsOfferedOnlyWhileReading)
{
    leitorSerial(QString());
    // A serial scanner is configured with no port.
    sql(QStringLiteral("update orvex_pcp.parametro_balanca set porta_leitor = null"));
    TF_Pallet tela;
    tela.show();
    // While idle, a typed code would be dropped, so manual entry is off. Reading turns it on.
    EXPECT_FALSE(tela.B_CodBarManual->isEnabled()) << "idle: a typed code would be dropped";
    teste::tecla(&tela, Qt::Key_F1);
    EXPECT_TRUE(tela.B_CodBarManual->isEnabled());
}

TEST_F(TelaPalletTest, ConfigurarSavesAndAppliesTheScannerLine)
{
    Pty pty;
    leitorSerial(pty.caminho);
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    ASSERT_TRUE(tela.ComPortLeitor->isOpen());
    // Answers F_ConfiguraPorta by choosing values in its combos by object name. If a text is not
    // in a combo, findText gives -1 and the checks below catch it.
    interacao.aoExibirModal = [](QDialog *d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("F_ConfiguraPorta"));
        auto escolhe = [d](const char *nome, const QString &texto) {
            auto *c = d->findChild<QComboBox *>(QString::fromLatin1(nome));
            EXPECT_NE(c, nullptr) << nome;
            if (c)
                c->setCurrentIndex(c->findText(texto));
        };
        escolhe("cbVelocidade", QStringLiteral("19200"));
        escolhe("cbBitsDados", QStringLiteral("7"));
        escolhe("cbParidade", QStringLiteral("Par"));
        escolhe("cbFluxo", QStringLiteral("Nenhum"));
        return int(QDialog::Accepted);
    };
    tela.SpeedButton2->click();
    EXPECT_EQ(interacao.modais.size(), 1);
    EXPECT_TRUE(tela.ComPortLeitor->isOpen());
    // The new line settings reach the open port: "Par" selects even parity.
    EXPECT_EQ(tela.ComPortLeitor->baudRate(), 19200);
    EXPECT_EQ(tela.ComPortLeitor->dataBits(), QSerialPort::Data7);
    EXPECT_EQ(tela.ComPortLeitor->parity(), QSerialPort::EvenParity);
    EXPECT_EQ(tela.ComPortLeitor->flowControl(), QSerialPort::NoFlowControl);
    // The settings are saved to the lowest-id row, 7301, the one for the station name as given.
    EXPECT_EQ(sql(QStringLiteral("select bits_segundos_leitor || '/' || paridade_leitor || '/' || controle_fluxo_leitor "
                                 "from orvex_pcp.parametro_balanca order by id_parametro_balanca limit 1")),
              QStringLiteral("19200/Par/Nenhum"));
    // Still reading from the port.
    pty.escreve("P7310\r\n");
    EXPECT_TRUE(esperaAte([&] { return tela.numeroPallet() == QLatin1String("7310"); }));
}

TEST_F(TelaPalletTest, AClosedModelessScreenStopsReadingAndGoesAway)
{
    Pty pty;
    leitorSerial(pty.caminho);
    // A modeless screen deletes itself when closed, and QPointer turns null once it has.
    QPointer<TF_Pallet> tela = new TF_Pallet();
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->show();
    teste::tecla(tela, Qt::Key_F1);
    ASSERT_TRUE(tela->ComPortLeitor->isOpen());
    tela->close();
    ASSERT_TRUE(esperaAte([&] { return tela.isNull(); })) << "the closed screen was not freed";
    // The port is free again: another screen can take it.
    TF_Pallet outra;
    outra.show();
    teste::tecla(&outra, Qt::Key_F1);
    EXPECT_TRUE(outra.ComPortLeitor->isOpen());
    pty.escreve("P7310\r\n");
    EXPECT_TRUE(esperaAte([&] { return outra.numeroPallet() == QLatin1String("7310"); }));
}

TEST_F(TelaPalletTest, EnglishCaptionsAndRefusals)
{
    host::DespachanteIdiomas idiomas;
    // The language set here must give the English captions and refusal checked below.
    idiomas.setIdiomaAtivo(3);
    TF_Pallet tela;
    tela.show();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Pallet Maintenance"));
    EXPECT_EQ(tela.B_Ler->text(), QStringLiteral("&Read"));
    teste::tecla(&tela, Qt::Key_F1);
    EXPECT_EQ(tela.B_Ler->text(), QStringLiteral("&Suspend"));
    // Pallet 7399 was never seeded, so the code is refused with the English text.
    tela.ComDataPacketLeitorPacket(QStringLiteral("P7399"));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Invalid pallet!")});
}

TEST_F(TelaPalletTest, LostConnectionIsToldInPortugueseAndTheNextScanReconnects)
{
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    tela.ComDataPacketLeitorPacket(QStringLiteral("P7310"));
    ASSERT_EQ(tela.numeroPallet(), QStringLiteral("7310"));

    // The server ends the screen's session (a restart does the same to every session).
    PGconn *outra = conecta();
    // The server ends the session behind host, and with it the screen's own connection. The wait
    // is up to 5000 ms.
    teste::sql(outra, QStringLiteral("select pg_terminate_backend($1, 5000)"), {QString::number(PQbackendPID(host))});
    tela.ComDataPacketLeitorPacket(codigoCaixa(1));
    // The lost connection is told once, in Portuguese, and the screen stays in reading mode.
    ASSERT_EQ(interacao.mensagens.size(), 1);
    EXPECT_EQ(interacao.mensagens.first().texto,
              QStringLiteral("A conexão com o banco de dados foi perdida. A próxima ação tentará reconectar."));
    EXPECT_EQ(tela.modo(), TF_Pallet::Modo::Lendo);

    // The next scan works on a new session; the one that failed was not applied.
    EXPECT_TRUE(teste::sql(outra, QStringLiteral("select coalesce(id_pallet::text, '') from orvex_pcp.lote_entrada "
                                                 "where id_lote_entrada = 1")).isEmpty());
    tela.ComDataPacketLeitorPacket(codigoCaixa(2));
    // The next scan opens a new session, and box 2 lands with no further message.
    EXPECT_EQ(palletDaCaixa(2), QStringLiteral("7310"));
    EXPECT_EQ(interacao.mensagens.size(), 1);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(TelaPalletTest, SerialScannerWithoutPortAsksNothingAndStillReads)
{
    leitorSerial(QString());
    sql(QStringLiteral("update orvex_pcp.parametro_balanca set porta_leitor = null"));
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    // Reading starts without a port and tells the operator once. The text shows "\r" where the
    // window had a newline.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("É necessário configurar a porta do Leitor\rnos \"Parâmetros de Produção\"!")});
    EXPECT_EQ(tela.B_Ler->text(), QStringLiteral("&Suspender"));

    // "CodBar Manual" remains.
    interacao.aoExibirModal = [](QDialog *d) {
        auto *caixa = qobject_cast<QInputDialog *>(d);
        EXPECT_NE(caixa, nullptr);
        if (!caixa)
            return int(QDialog::Rejected);
        EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Código de Barras - Manual"));
        EXPECT_EQ(caixa->labelText(), QStringLiteral("Código de Barras"));
        // The spaces around the typed code are dropped, so " P7311 " makes 7311 current.
        caixa->setTextValue(QStringLiteral(" P7311 "));
        return int(QDialog::Accepted);
    };
    tela.B_CodBarManual->click();
    EXPECT_EQ(tela.numeroPallet(), QStringLiteral("7311"));
}

TEST_F(TelaPalletTest, PrinterPortIsRememberedInPortIni)
{
    // Label printing on assembly enables B_Etiqueta and the printer combo.
    sql(QStringLiteral("update orvex_pcp.parametros set imp_etiqueta_montagem_pallet = 1 where codigo_empresa = 1"));
    {
        TF_Pallet tela;
        tela.show();
        // With no saved port the combo shows "PRN".
        EXPECT_EQ(tela.ComboBox1->currentText(), QStringLiteral("PRN"));
        ASSERT_TRUE(tela.B_Etiqueta->isEnabled());
        tela.ComboBox1->setCurrentText(QStringLiteral("//servidor/etiquetas"));
        // The inner scope destroys the screen after F5, before the saved port is read back.
        teste::tecla(&tela, Qt::Key_F5);
    }
    EXPECT_EQ(etiquetas::LePortaImpressora(), QStringLiteral("//servidor/etiquetas"));
    TF_Pallet outra;
    outra.show();
    // A new screen starts from the port saved by the previous one.
    EXPECT_EQ(outra.ComboBox1->currentText(), QStringLiteral("//servidor/etiquetas"));
}

TEST_F(TelaPalletTest, TheScreenOwnsTheMessageWindowItCreated)
{
    // No screen exists yet, so the shared message window does not exist either.
    ASSERT_EQ(F_ImpressaoEtiquetasMensagem, nullptr);
    {
        TF_Pallet tela;
        EXPECT_NE(F_ImpressaoEtiquetasMensagem, nullptr);
        // The second screen uses the window the first one created, and does not make its own.
        TF_Pallet outra; // finds it and only uses it
    }
    // Once both screens are gone, the pointer is null again: the window went away with the screen
    // that created it.
    EXPECT_EQ(F_ImpressaoEtiquetasMensagem, nullptr);
}

} // namespace

// The pallet's SSCC, however the scanner sends it, makes that pallet current; a GS1 box code
// goes onto it by its AI; wrong ones are refused with their reason and the screen reads on.
TEST_F(TelaPalletTest, SsccMakesThePalletCurrentAndGs1BoxesGoOntoIt)
{
    // SSCCs here use extension digit 3 and company prefix 7891234. GS1 box codes carry the box
    // number in AI 21.
    sql(QStringLiteral("update orvex_pcp.parametros set gs1_digito_extensao = 3, gs1_prefixo_empresa = '7891234' "
                       "where codigo_empresa = 1"));
    sql(QStringLiteral("insert into orvex_pcp.parametro_codigo_gs1 (codigo_empresa, caixa_gs1, ai_numero_caixa) "
                       "values (1, 1, '21') on conflict (codigo_empresa) do update set caixa_gs1 = 1, ai_numero_caixa = '21'"));
    const QString sscc7310 = sql(QStringLiteral("select orvex_pcp.sscc_pallet(7310)"));
    const QString sscc7311 = sql(QStringLiteral("select orvex_pcp.sscc_pallet(7311)"));
    // Worked example of the SSCC: 3, then 7891234, then 7310 padded to 0000073 10, then check
    // digit 6. Weighting the 17 digits 3,1,3,… from the left sums to 84, and 10 − 4 = 6.
    ASSERT_EQ(sscc7310, QStringLiteral("378912340000073106"));
    // Group separator (0x1D) that ends a variable-length GS1 field.
    const QString gs = QString(QChar(0x1D));
    // Box 2 as a GS1-128 code: AI 01 with a 14-digit item number, AI 10 with batch "L1" closed by
    // the separator, then AI 21 with the box's 10-digit number.
    const QString caixa2 = QStringLiteral("]C10107891234000026") + QStringLiteral("10L1") + gs + QStringLiteral("21")
                           + codigoCaixa(2).mid(2);
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    // Each case gives the pallet current afterwards and the one message expected, if any. The SSCC
    // is accepted with the "]C1" prefix, with a leading separator and trailing line end, or bare.
    // A refused code leaves 7310 current.
    const struct {
        QString codigo, pallet, mensagem;
    } casos[] = {
        {QStringLiteral("]C100") + sscc7311, QStringLiteral("7311"), QString()},
        {gs + QStringLiteral("00") + sscc7310 + QStringLiteral("\r\n"), QStringLiteral("7310"), QString()},
        {QStringLiteral("00") + sscc7311, QStringLiteral("7311"), QString()},
        {QStringLiteral("]C100") + sscc7310, QStringLiteral("7310"), QString()},
        {caixa2, QStringLiteral("7310"), QString()},
        {QStringLiteral("]C100378912340000073105"), QStringLiteral("7310"),
         QStringLiteral("Código GS1 inválido: dígito verificador do AI 00 errado (esperado 6)")},
        {QStringLiteral("]C10107891234000026") + QStringLiteral("10LOTE4221000000000003"), QStringLiteral("7310"),
         QStringLiteral("Código GS1 inválido: falta o AI 21 (número da caixa)")},
        // another company's SSCC names none of our pallets
        {QStringLiteral("]C100106141411234567897"), QString(), pallet::kPalletInvalido.texto()},
    };
    for (const auto &c : casos) {
        mensagens.clear();
        // The messages are cleared for each case, so each expectation sees only its own code's
        // refusal.
        tela.ComDataPacketLeitorPacket(c.codigo);
        // The last case leaves no pallet current.
        EXPECT_EQ(tela.numeroPallet(), c.pallet) << c.codigo.toStdString();
        EXPECT_EQ(mensagens, c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem}) << c.codigo.toStdString();
    }
    // The GS1 code put box 2 on the pallet current when it was read.
    EXPECT_EQ(palletDaCaixa(2), QStringLiteral("7310"));
}
