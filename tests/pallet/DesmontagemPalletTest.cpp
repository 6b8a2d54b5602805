/*
 * Drives the pallet dismantling screen against a seeded database and checks both what the operator
 * sees and what the tables hold afterwards. SetUp rewrites pallets, boxes, addresses and
 * parameters to one fixed layout, and every modal window is sent to responde, which plays the
 * operator: it records each message text and whether it would close by itself, answers questions
 * with `resposta`, and passes any other dialog to `outraTela`. Refusals are checked by comparing
 * retrato snapshots taken before and after. Concurrency cases use extra libpq connections and
 * watch pg_stat_activity to see when one session waits on another's lock. The serial scanner case
 * feeds labels through a pseudo-terminal.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "labels/PortaImpressora.h"
#include "pallet/DesmontagemPallet.h"
#include "pallet/TF_Pallet.h"
#include "pallet/TF_PalletDesmontar.h"
#include "host/Rotinas.h"
#include "platform/PortaSerial.h"
#include "shared_ui/Mensagens.h"
#include "support/BancoTeste.h"
#include "support/ConfiguracaoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"
#include "support/Pty.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using teste::ConfiguracaoTeste;
using teste::processa;

// Pallets 7310 (boxes 1-3, client and contract), 7311 (box 5), 7312 (addressed), 7313
// (closed); box 4 on no pallet; addresses 7391 (holds 7312) and 7392 (free).
class DesmontagemPalletTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // With no database connection there is nothing to seed, so setup stops after the base
        // class.
        if (!host)
            return;
        // The parametros row is inserted only if missing, so the following update always finds it;
        // automatic message closing starts off, and the tests that check it switch it on.
        for (const char *c : {
                 "call pkg_orvex.set_empresa(1)",
                 "delete from orvex_pcp.lote_entrada",
                 "delete from orvex_pcp.pallet",
                 "delete from orvex_pcp.parametro_balanca",
                 "insert into orvex_pcp.parametros (codigo_empresa) values (1) on conflict (codigo_empresa) do nothing",
                 "update orvex_pcp.parametros set mensagem_automatica = 0 where codigo_empresa = 1",
                 "insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, quantidade_caixa_pallet) "
                 "values (7300, '7300', 'Produto', 40)",
                 "insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) "
                 "values (7390, 7395, 'Câmara', 1, 1)",
                 "insert into orvex_fin.cliente (codigo_cliente, razao_social) values (7390, 'Cliente')",
                 "insert into orvex_pcp.contrato (id_contrato, descricao) values (7390, 'Contrato')",
                 "insert into orvex_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) "
                 "values (7390, 'Almox', 1)",
                 "insert into orvex_mat.endereco_almoxarifado (id_endereco_almoxarifado, busca, descricao, id_camara, "
                 "codigo_almoxarifado, tipo_endereco) values (7391, 7391, 'A', 7390, 7390, 'U'), "
                 "(7392, 7392, 'B', 7390, 7390, 'U')",
                 "insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara, codigo_cliente, "
                 "id_contrato, usuario_abertura, data_abertura) "
                 "values (7310, 'N', 'I', 7300, 7390, 7390, 7390, 'OPERADOR', timestamp '2025-03-03 08:15:00')",
                 "insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara) values "
                 "(7311, 'N', 'I', 7300, 7390)",
                 "insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara, "
                 "id_endereco_almoxarifado) values (7312, 'N', 'C', 7300, 7390, 7391)",
                 "insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara, "
                 "data_encerramento) values (7313, 'N', 'E', 7300, 7390, localtimestamp)",
             })
            sql(QString::fromUtf8(c));
        // Boxes 1-5 get ten-digit zero-padded numbers, for example id 3 gives '0000000003'; boxes
        // 1-3 go on 7310, box 5 on 7311, and box 4 stays on no pallet.
        for (int id = 1; id <= 5; ++id)
            sql(QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                               "codigo_empresa, peso, data_producao, id_camara, id_pallet) "
                               "values (%1, '%2', 7300, 1, 20.5, date '2025-03-03', 7390, %3)")
                    .arg(id)
                    .arg(QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0')))
                    .arg(id <= 3 ? QStringLiteral("7310") : id == 5 ? QStringLiteral("7311") : QStringLiteral("null")));
        interacao.aoExibirModal = [this](QDialog *d) { return responde(d); };
    }

    QString sql(const QString &comando, const QStringList &params = {}) { return teste::sql(host, comando, params); }

    QString palletDaCaixa(int id)
    {
        // An empty string means the box is on no pallet, so callers test "free" with isEmpty().
        return sql(QStringLiteral("select coalesce(id_pallet::text, '') from orvex_pcp.lote_entrada "
                                  "where id_lote_entrada = %1").arg(id));
    }
    // Every pallet and box, as text: compared before and after a refusal.
    QString retrato()
    {
        // Each pallet and box row is rendered whole and in id order, so any changed column in
        // either table makes two snapshots differ.
        return sql(QStringLiteral(
            "select (select string_agg(p::text, ';' order by p.id_pallet) from orvex_pcp.pallet p) || '|' || "
            "       (select string_agg(l::text, ';' order by l.id_lote_entrada) from orvex_pcp.lote_entrada l)"));
    }

    // The workstation reads with a serial scanner.
    void leitorSerial()
    {
        // The station name is registered as given and also in upper case when that differs, with
        // ids 7301 and up and reader type 'S'.
        QStringList estacoes{NomeEstacao()};
        if (NomeEstacao().toUpper() != NomeEstacao())
            estacoes << NomeEstacao().toUpper();
        int id = 7301;
        for (const QString &e : estacoes)
            sql(QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, "
                               "tipo_leitor) values ($1, $2, 1, 'S')"),
                {QString::number(id++), e});
    }

    // The operator: answers the message window (OK, or `resposta` to a question) and hands
    // any other screen to `outraTela`.
    int responde(QDialog *d)
    {
        auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d);
        if (!w) {
            // Non-message dialogs go to the test's own handler when one is set, and otherwise fail
            // and are rejected.
            if (outraTela)
                return outraTela(d);
            ADD_FAILURE() << "unexpected modal screen " << d->windowTitle().toStdString();
            return QDialog::Rejected;
        }
        QString t = w->Panel1->text().isEmpty() ? w->Label1->text() : w->Panel1->text();
        mensagens << t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        // One flag is recorded per message, in the same order as `mensagens`.
        automaticas << w->fechamentoAutomaticoArmado();
        if (duranteMensagem) {
            // The action is moved out and cleared before it runs, so it fires for one message
            // only, even if it causes another message to open.
            auto acao = std::move(duranteMensagem);
            duranteMensagem = nullptr;
            acao();
        }
        // A notice hides SpeedButton3 and takes SpeedButton1; for a question, a `resposta` of 6
        // clicks SpeedButton2 and any other value clicks SpeedButton3.
        if (w->SpeedButton3->isHidden())
            w->SpeedButton1->click();
        else if (resposta == 6)
            w->SpeedButton2->click();
        else
            w->SpeedButton3->click();
        return w->result();
    }

    teste::InteracaoTeste interacao;
    teste::SonsTeste sons;
    ConfiguracaoTeste config;
    QStringList mensagens;
    QList<bool> automaticas;
    // The default answer, 7, takes SpeedButton3.
    int resposta = 7;
    std::function<void()> duranteMensagem;
    std::function<int(QDialog *)> outraTela;
};

TEST_F(DesmontagemPalletTest, RefusedLabelsLeaveTheScreenOpenAndNothingChanged)
{
    // Automatic closing is on, so each refusal notice should report itself as armed to close.
    sql(QStringLiteral("update orvex_pcp.parametros set mensagem_automatica = 1 where codigo_empresa = 1"));
    struct Caso {
        QString codigo;
        QString mensagem; // empty: none
        bool confirma;    // "Confirma" offered afterwards
    };
    const Caso casos[] = {
        {QStringLiteral("X7310"), pallet::kFormatoPalletInvalido, false},
        {QStringLiteral("p7310"), pallet::kFormatoPalletInvalido, false},
        {QStringLiteral("P7399"), pallet::kPalletNaoCadastrado, false},
        // Not a number: a refusal in the message window, not a database error.
        {QStringLiteral("P73A1"), QStringLiteral("Número de pallet inválido: \"73A1\"."), false},
        {QStringLiteral("P"), QStringLiteral("Número de pallet não informado."), false},
        {QStringLiteral("P7312"), pallet::kDesfazerEnderecamento, false},
        // Closed: read, but the header stays empty and "Confirma" refuses.
        {QStringLiteral("P7313"), QString(), true},
    };
    // One snapshot serves every case, because each refusal must leave the tables exactly as they
    // were.
    const QString antes = retrato();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        mensagens.clear();
        automaticas.clear();
        // A new screen for each case, so no state carries over from the previous reading.
        TF_PalletDesmontar tela;
        tela.show();
        tela.ComDataPacketLeitorPacket(c.codigo);
        EXPECT_EQ(mensagens, c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        // Compared as std::vector: QList's == hands memcmp a null pointer for two empty lists.
        EXPECT_EQ(std::vector<bool>(automaticas.begin(), automaticas.end()),
                  c.mensagem.isEmpty() ? std::vector<bool>{} : std::vector<bool>{true})
            << "notices close by themselves";
        EXPECT_EQ(tela.SpeedButton2->isEnabled(), c.confirma);
        EXPECT_TRUE(tela.DBTextPallet->text().isEmpty());
        EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
        // Only the closed pallet enables Confirma; pressing F5 then refuses it with a message
        // instead of dismantling.
        if (c.confirma) {
            mensagens.clear();
            teste::tecla(tela.DBGrid1, Qt::Key_F5);
            EXPECT_EQ(mensagens, QStringList{pallet::kPalletInvalidoDesmontar});
        }
        EXPECT_TRUE(tela.isVisible());
        EXPECT_EQ(retrato(), antes);
    }
    EXPECT_TRUE(interacao.mensagens.isEmpty()) << "nothing reached the error window";
}

TEST_F(DesmontagemPalletTest, OpensFromThePalletScreenShowsThePalletAndF4ClosesWithoutDismantling)
{
    TF_Pallet principal;
    principal.show();
    const QString antes = retrato();
    int aberturas = 0;
    // F4 on the pallet screen opens the dismantling screen modally, so all of its checks run
    // inside this handler while that modal is open.
    outraTela = [&](QDialog *d) {
        ++aberturas;
        auto *tela = qobject_cast<TF_PalletDesmontar *>(d);
        EXPECT_NE(tela, nullptr) << d->windowTitle().toStdString();
        if (!tela)
            return int(QDialog::Rejected);
        teste::ativa(tela);
        EXPECT_EQ(tela->windowTitle(), QStringLiteral("Desmontar Pallet"));
        EXPECT_EQ(tela->SpeedButton2->text(), QStringLiteral("<F5> &Confirma"));
        EXPECT_EQ(tela->SpeedButton1->text(), QStringLiteral("<F4> &Cancela"));
        EXPECT_FALSE(tela->SpeedButton2->isEnabled()) << "no pallet yet";
        EXPECT_FALSE(tela->B_CodBarManual->isVisible()) << "keyboard wedge";
        EXPECT_TRUE(tela->pnlCodBar->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), tela->EdtCodBar) << "the screen takes the keyboard";

        // An empty line keeps the focus; a typed label (in capitals) shows the pallet.
        teste::tecla(tela->EdtCodBar, Qt::Key_Return);
        processa();
        EXPECT_EQ(QApplication::focusWidget(), tela->EdtCodBar);
        teste::digita(tela->EdtCodBar, QStringLiteral("p7310"));
        teste::tecla(tela->EdtCodBar, Qt::Key_Return);
        processa();
        EXPECT_TRUE(tela->EdtCodBar->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), tela->EdtCodBar) << "ready for the next label";

        // The header shows codes zero-padded to eight digits and the opening time as dd/MM/yyyy
        // hh:mm:ss.
        const std::pair<QLabel *, QString> cabecalho[] = {
            {tela->DBTextPallet, QStringLiteral("7310")},
            {tela->DBTextDataAbertura, QStringLiteral("03/03/2025 08:15:00")},
            {tela->DBTextUsuarioAbertura, QStringLiteral("OPERADOR")},
            {tela->DBTextSituacao, QStringLiteral("IMCOMPLETO")},
            {tela->DBTextProduto, QStringLiteral("00007300 - Produto")},
            {tela->DBTextTotalCaixas, QStringLiteral("3")},
            {tela->DBTextContrato, QStringLiteral("00007390 - Contrato")},
            {tela->DBTextCliente, QStringLiteral("00007390 - Cliente")},
        };
        for (const auto &[rotulo, esperado] : cabecalho)
            EXPECT_EQ(rotulo->text(), esperado) << rotulo->objectName().toStdString();
        QAbstractItemModel *m = tela->DBGrid1->model();
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Produto"),
                                        QStringLiteral("Número de Série"), QStringLiteral("Peso"),
                                        QStringLiteral("Quantidade"), QStringLiteral("Almoxarifado"),
                                        QStringLiteral("Data Produção")}));
        EXPECT_EQ(m->rowCount(), 3);
        QStringList linha;
        for (int c = 0; c < m->columnCount(); ++c)
            linha << m->index(0, c).data().toString();
        EXPECT_EQ(linha, (QStringList{QStringLiteral("7300"), QStringLiteral("Produto"), QStringLiteral("0000000001"),
                                      QLocale().toString(20.5, 'f', 3), QStringLiteral("1"), QStringLiteral("7395"),
                                      QStringLiteral("03/03/2025")}));
        db::Query &itens = tela->desmontagem().Q_Pallet_Item();
        // Boxes 1-3 weigh 20.5 each: total 3 × 20.5 = 61.5, average 61.5 / 3 = 20.5.
        EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("peso_total")).toDouble(), 61.5);
        EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("peso_medio")).toDouble(), 20.5);
        EXPECT_TRUE(tela->SpeedButton2->isEnabled());

        // F4 closes the screen without confirming, so the snapshot taken before opening must still
        // match.
        teste::tecla(tela->DBGrid1, Qt::Key_F4);
        EXPECT_FALSE(tela->isVisible());
        return tela->result();
    };
    teste::tecla(&principal, Qt::Key_F4);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(retrato(), antes);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(DesmontagemPalletTest, ConfirmaDismantlesAndThePalletScreenRefreshesItsList)
{
    TF_Pallet principal;
    principal.show();
    // The pallet screen lists pallet 7310 before dismantling, so the refresh afterwards is visible
    // as the row disappearing.
    teste::tecla(&principal, Qt::Key_F1);
    principal.ComDataPacketLeitorPacket(QStringLiteral("P7310"));
    teste::tecla(&principal, Qt::Key_F1);
    ASSERT_EQ(principal.DBGrid1->model()->rowCount(), 1);

    outraTela = [&](QDialog *d) {
        auto *tela = qobject_cast<TF_PalletDesmontar *>(d);
        if (!tela)
            return int(QDialog::Rejected);
        tela->show();
        tela->ComDataPacketLeitorPacket(QStringLiteral("P7310"));
        teste::tecla(tela, Qt::Key_F5);
        EXPECT_FALSE(tela->isVisible());
        return tela->result();
    };
    // The button opens the dismantling screen modally, and `outraTela` reads the pallet and
    // confirms it with F5.
    principal.B_Desmontar->click();
    EXPECT_EQ(interacao.modais.size(), 1);
    for (int caixa : {1, 2, 3})
        EXPECT_TRUE(palletDaCaixa(caixa).isEmpty()) << caixa;
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_pallet = 7310")), QStringLiteral("0"))
        << "option 0: the pallet goes away";
    // Box 5 belongs to pallet 7311 and must stay there.
    EXPECT_EQ(palletDaCaixa(5), QStringLiteral("7311"));
    EXPECT_EQ(principal.DBGrid1->model()->rowCount(), 0) << "the list was refreshed";
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

// Another workstation addresses the pallet between the reading and "Confirma".
TEST_F(DesmontagemPalletTest, APalletAddressedAfterItWasReadIsDismantledOnlyWhenTheOperatorAgrees)
{
    struct Caso {
        int resposta;
        bool desmontado;
    };
    // Two passes: answer 7 refuses and leaves everything as it was; answer 6 dismantles.
    for (const Caso c : {Caso{7, false}, Caso{6, true}}) {
        SCOPED_TRACE(c.resposta);
        mensagens.clear();
        automaticas.clear();
        resposta = c.resposta;
        sql(QStringLiteral("update orvex_pcp.parametros set mensagem_automatica = 1 where codigo_empresa = 1"));
        // The pallet is un-addressed first because the refusing pass leaves it addressed.
        sql(QStringLiteral("call pkg_pallet.desalocar_pallet(7310)"));
        // A separate connection plays the other workstation, so its addressing commits
        // independently of the screen.
        PGconn *outra = conecta();
        TF_PalletDesmontar tela;
        tela.show();
        tela.ComDataPacketLeitorPacket(QStringLiteral("P7310"));
        ASSERT_EQ(tela.DBTextPallet->text(), QStringLiteral("7310"));
        // The addressing happens after the header was read, so the screen can only notice it at
        // Confirma.
        teste::sql(outra, QStringLiteral("call pkg_pallet.alocar_pallet(7310, 7392, 7390)"));
        const QString antes = retrato();

        tela.SpeedButton2->click();
        EXPECT_EQ(mensagens, QStringList{pallet::kPerguntaEnderecado});
        // Even with automatic closing on, a question is not armed to close by itself.
        EXPECT_EQ(automaticas, QList<bool>{false}) << "a question waits for its answer";
        EXPECT_EQ(tela.isVisible(), !c.desmontado);
        if (!c.desmontado) {
            EXPECT_EQ(retrato(), antes);
            continue;
        }
        EXPECT_EQ(tela.result(), int(QDialog::Accepted));
        for (int caixa : {1, 2, 3})
            EXPECT_TRUE(palletDaCaixa(caixa).isEmpty()) << caixa;
        EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_endereco_almoxarifado = 7392")),
                  QStringLiteral("0"))
            << "the address is free again";
    }
    EXPECT_TRUE(interacao.mensagens.isEmpty());
}

// Runs `comando` on `conn` from another thread; the outcome is read after join().
struct Chamada {
    std::thread fio;
    bool ok = false;
    QString mensagem;
    void inicia(PGconn *conn, const char *comando)
    {
        fio = std::thread([this, conn, comando] {
            PGresult *r = PQexec(conn, comando);
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            if (!ok)
                mensagem = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
            PQclear(r);
        });
    }
};

// Polls until the given backend is waiting on a lock, with 20000 as esperaAte's limit; returns
// false if the wait never shows.
bool esperaBloqueio(PGconn *monitor, int pid)
{
    return teste::esperaAte(
        [&] {
            return teste::sql(monitor,
                              QStringLiteral("select count(*) from pg_stat_activity where pid = $1 "
                                             "and wait_event_type = 'Lock'"),
                              {QString::number(pid)})
                == QLatin1String("1");
        },
        20000);
}

TEST_F(DesmontagemPalletTest, ABoxReadOntoThePalletMeanwhileEndsFreeEitherWay)
{
    PGconn *leitura = conecta(); // the other workstation reading box 4 onto the pallet
    PGconn *monitor = conecta();
    const QString naoEncontrado = QStringLiteral("Pallet 7310 não encontrado!");

    // 1. The box is read first and its transaction is still open: "Confirma" waits for it
    //    and then frees every box, the new one included.
    {
        // Box 4 is placed on 7310 inside a transaction that stays open, so its lock is still held
        // when Confirma runs.
        teste::sql(leitura, QStringLiteral("begin"));
        teste::sql(leitura, QStringLiteral("call pkg_pallet.adiciona_caixa_pallet(7310, 7390, 4)"));
        TF_PalletDesmontar tela;
        tela.show();
        tela.ComDataPacketLeitorPacket(QStringLiteral("P7310"));
        // The commit comes from another thread once the screen waits for the pallet's lock.
        std::atomic<bool> esperou{false};
        // A watcher thread with its own connection sees when the screen's backend on `host` starts
        // waiting for a lock, then commits the open reading.
        std::thread fio([&] {
            PGconn *m = PQconnectdb(conninfo().toUtf8().constData());
            QDeadlineTimer prazo(20000);
            const QByteArray pid = QByteArray::number(PQbackendPID(host));
            const char *valores[] = {pid.constData()};
            // The loop ends on the first lock wait it sees or after 20 s.
            while (!prazo.hasExpired() && !esperou) {
                PGresult *r = PQexecParams(m, "select 1 from pg_stat_activity where pid = $1 and wait_event_type = 'Lock'",
                                           1, nullptr, valores, nullptr, nullptr, 0);
                esperou = PQntuples(r) == 1;
                PQclear(r);
                if (!esperou)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // The commit also runs on timeout, so the blocked click below can return; `leitura` is
            // not used elsewhere meanwhile.
            PQclear(PQexec(leitura, "commit"));
            PQfinish(m);
        });
        // The click blocks until the watcher's commit releases the box's lock.
        tela.SpeedButton2->click();
        fio.join();
        EXPECT_TRUE(esperou) << "the dismantling did not wait for the box's transaction";
        EXPECT_EQ(tela.result(), int(QDialog::Accepted));
        // Box 4, committed only after Confirma started waiting, is freed as well.
        for (int caixa : {1, 2, 3, 4})
            EXPECT_TRUE(palletDaCaixa(caixa).isEmpty()) << caixa;
        EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_pallet = 7310")), QStringLiteral("0"));
    }

    // 2. The dismantling runs inside the host's open transaction: the library leaves the
    //    commit to the host, and a box read meanwhile waits, then finds no pallet.
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara) "
                       "values (7310, 'N', 'I', 7300, 7390)"));
    sql(QStringLiteral("update orvex_pcp.lote_entrada set id_pallet = 7310 where id_lote_entrada in (1, 2)"));
    {
        TF_PalletDesmontar tela;
        tela.show();
        tela.ComDataPacketLeitorPacket(QStringLiteral("P7310"));
        // Opening a transaction on `host` puts the screen's dismantling inside it.
        sql(QStringLiteral("begin"));
        tela.SpeedButton2->click();
        EXPECT_EQ(tela.result(), int(QDialog::Accepted));
        // The monitor connection still sees both boxes, so nothing was committed yet; the failure
        // text names the wrong outcome.
        EXPECT_EQ(teste::sql(monitor, QStringLiteral("select count(*) from orvex_pcp.lote_entrada where id_pallet = 7310")),
                  QStringLiteral("2"))
            << "the host's transaction was committed by the library";
        Chamada caixa;
        // The other workstation's reading blocks on the uncommitted dismantling until `host`
        // commits, then fails because the pallet is gone.
        caixa.inicia(leitura, "call pkg_pallet.adiciona_caixa_pallet(7310, 7390, 4)");
        EXPECT_TRUE(esperaBloqueio(monitor, PQbackendPID(leitura)));
        sql(QStringLiteral("commit"));
        caixa.fio.join();
        EXPECT_FALSE(caixa.ok);
        EXPECT_EQ(caixa.mensagem, naoEncontrado);
        // Box 4 never joins a pallet, and boxes 1 and 2 stay free.
        for (int c : {1, 2, 4})
            EXPECT_TRUE(palletDaCaixa(c).isEmpty()) << c;
        EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_pallet = 7310")), QStringLiteral("0"));
    }
    EXPECT_TRUE(interacao.mensagens.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

TEST_F(DesmontagemPalletTest, SerialScannerReadsWithTheSettingsOfThePortFile)
{
    leitorSerial();
    // A pseudo-terminal stands in for the scanner's serial device.
    teste::Pty pty;
    {
        // The printer port, kept meanwhile in the ports folder, leaves this file alone.
        QSerialPort modelo;
        // The reader's port file is saved at 9600 baud; writing the printer port to LPT1
        // afterwards must not overwrite it.
        platform::definePorta(modelo, pty.caminho);
        modelo.setBaudRate(9600);
        ASSERT_TRUE(platform::salvaPortaIni(modelo, TF_PalletDesmontar::arquivoPortaLeitor()));
        ASSERT_TRUE(etiquetas::GravaPortaImpressora(QStringLiteral("LPT1")));
    }
    {
        TF_PalletDesmontar tela;
        tela.show();
        processa();
        ASSERT_TRUE(tela.leitorSerial());
        ASSERT_TRUE(tela.ComPortLeitor->isOpen()) << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(tela.pnlCodBar->isVisible());
        EXPECT_TRUE(tela.B_CodBarManual->isVisible());

        // Each label ends with "\r\n", as the scanner sends it.
        pty.escreve("P7310\r\n");
        ASSERT_TRUE(teste::esperaAte([&] { return tela.DBTextPallet->text() == QLatin1String("7310"); }));
        pty.escreve("X1\r\n");
        ASSERT_TRUE(teste::esperaAte([&] { return !mensagens.isEmpty(); }));
        EXPECT_EQ(mensagens, QStringList{pallet::kFormatoPalletInvalido});

        // A label scanned while the message is open is thrown away.
        mensagens.clear();
        // `entregas` counts readyRead signals; the action waits until P7311 has arrived and the
        // buffer has been emptied while the message is open, so a kept label would show up as
        // pallet 7311.
        int entregas = 0;
        QObject::connect(tela.ComPortLeitor, &QSerialPort::readyRead, [&] { ++entregas; });
        duranteMensagem = [&] {
            const int antes = entregas;
            pty.escreve("P7311\r\n");
            EXPECT_TRUE(teste::esperaAte(
                [&] { return entregas > antes && tela.ComPortLeitor->bytesAvailable() == 0; }));
        };
        tela.ComDataPacketLeitorPacket(QStringLiteral("P7399"));
        EXPECT_EQ(mensagens, QStringList{pallet::kPalletNaoCadastrado});
        processa();
        EXPECT_EQ(tela.DBTextPallet->text(), QStringLiteral("7310"));

        // "CodBar Manual" takes a typed label as if scanned.
        outraTela = [](QDialog *d) {
            auto *caixa = qobject_cast<QInputDialog *>(d);
            EXPECT_NE(caixa, nullptr);
            if (!caixa)
                return int(QDialog::Rejected);
            EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Código de Barras - Manual"));
            EXPECT_EQ(caixa->labelText(), QStringLiteral("Código de Barras"));
            caixa->setTextValue(QStringLiteral(" P7311 "));
            return int(QDialog::Accepted);
        };
        tela.B_CodBarManual->click();
        EXPECT_EQ(tela.DBTextPallet->text(), QStringLiteral("7311"));

        // Closing with F4 must release the serial port.
        teste::tecla(&tela, Qt::Key_F4);
        EXPECT_FALSE(tela.ComPortLeitor->isOpen()) << "closing frees the port";
    }

    // A port that does not open is told, and typing the label stays possible.
    mensagens.clear();
    {
        QSerialPort modelo;
        // A port path with no device behind it, inside the test configuration folder, so opening
        // it fails.
        platform::definePorta(modelo, config.dir.filePath(QStringLiteral("nenhum")));
        ASSERT_TRUE(platform::salvaPortaIni(modelo, TF_PalletDesmontar::arquivoPortaLeitor()));
    }
    TF_PalletDesmontar tela;
    tela.show();
    processa();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foi possível iniciar o leitor na porta: ")
                                     + config.dir.filePath(QStringLiteral("nenhum"))});
    EXPECT_TRUE(tela.B_CodBarManual->isVisible());
}

} // namespace
