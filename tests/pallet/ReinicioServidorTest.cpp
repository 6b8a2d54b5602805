// The pallet screens while the database server restarts under them: a cluster of this test's
// own (the demo plant as its template), stopped and started again as an administrator would,
// so the shared test cluster and the tests running beside this one are not disturbed.

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "host/DataModuleLibrary.h"
#include "host/Rotinas.h"
#include "pallet/EtiquetasPallet.h"
#include "pallet/RetiradaCaixa.h"
#include "pallet/TF_Pallet.h"
#include "pallet/TF_PalletConsulta.h"
#include "pallet/TF_PalletMontar.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/TNumEdit.h"
#include "storage/TF_EnderecamentoPallet.h"
#include "support/BancoTeste.h"
#include "support/ConfiguracaoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <libpq-fe.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <functional>

namespace {

constexpr int kPorta = 54421; // only names the socket inside the private folder

QString pastaCluster()
{
    return QStringLiteral("/tmp/orvex-rein-%1").arg(QCoreApplication::applicationPid());
}

bool roda(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVEX_PG_FAST"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(programa, args);
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The demo plant's internal box label: product 10102 (Contrafilé), date, box number.
QString etiqueta(int caixa)
{
    return QStringLiteral("10102250303") + QStringLiteral("%1").arg(caixa, 9, 10, QLatin1Char('0'));
}

class ReinicioServidorTest : public teste::BancoTeste {
protected:
    static void SetUpTestSuite()
    {
        s_anterior = qgetenv("ORVEX_TEST_PG");
        roda(QStringLiteral(ORVEX_PG_TEST_ENV), {QStringLiteral("cleanup"), pastaCluster()});
        QDir(pastaCluster()).removeRecursively();
        s_pronto = roda(QStringLiteral(ORVEX_PG_TEST_ENV), {QStringLiteral("setup"), pastaCluster(), QString::number(kPorta)});
        qputenv("ORVEX_TEST_PG", QStringLiteral("host=%1/sock port=%2 user=orvex").arg(pastaCluster()).arg(kPorta).toUtf8());
    }
    static void TearDownTestSuite()
    {
        roda(QStringLiteral(ORVEX_PG_TEST_ENV), {QStringLiteral("cleanup"), pastaCluster()});
        QDir(pastaCluster()).removeRecursively();
        qputenv("ORVEX_TEST_PG", s_anterior);
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_pronto) << "the private cluster did not start";
        BancoTeste::SetUp();
        if (!host)
            return;
        olhar = conecta();
        // The addressing screen takes the chamber from the address read, and needs the
        // workstation's row (a keyboard-wedge scanner, as the demo workstation's).
        sql(QStringLiteral("update orvex_pcp.parametros set informa_camara_enderecamento = 0 where codigo_empresa = 1"));
        teste::sql(olhar,
                   QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, "
                                  "tipo_leitor) values (7401, upper($1), 1, 'T')"),
                   {NomeEstacao()});
        // As DBSync leaves it: the host's session (its company) adopted with the host's
        // published parameters, and the data module's connect steps for a new session.
        teste::sql(host, QStringLiteral("call pkg_orvex.set_empresa(1)"));
        modulo = std::make_unique<TDataModule_Library>();
        modulo->Database1.setParams({QStringLiteral("LANGUAGE=1"), QStringLiteral("DEFAULT COMPANY=1")});
        modulo->Database1.adopt(host);
        interacao.aoExibirModal = [this](QDialog *d) { return responde(d); };
    }
    void TearDown() override
    {
        modulo.reset();
        BancoTeste::TearDown();
    }

    // An administrator's restart: every session ends, the server comes back.
    void reiniciaServidor()
    {
        ASSERT_TRUE(roda(QStringLiteral(ORVEX_PG_CLUSTER), {QStringLiteral("stop"), pastaCluster()}));
        ASSERT_TRUE(roda(QStringLiteral(ORVEX_PG_CLUSTER), {QStringLiteral("start"), pastaCluster(), QString::number(kPorta)}));
        olhar = conecta();
    }

    // Looked at from a connection of the test's own.
    QString sql(const QString &comando) { return teste::sql(olhar, comando); }
    QString palletDaCaixa(int caixa)
    {
        return sql(QStringLiteral("select coalesce(id_pallet::text, '') from orvex_pcp.lote_entrada where id_lote_entrada = %1")
                       .arg(caixa));
    }

    // The operator at the message window: records the text, answers "&Não" to a question
    // and OK to a notice; the other screens go to `outraTela`.
    int responde(QDialog *d)
    {
        auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d);
        if (!w) {
            if (outraTela)
                return outraTela(d);
            ADD_FAILURE() << "unexpected modal screen " << d->windowTitle().toStdString();
            return QDialog::Rejected;
        }
        QString t = w->Panel1->text().isEmpty() ? w->Label1->text() : w->Panel1->text();
        mensagens << t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        if (!w->SpeedButton3->isHidden())
            w->SpeedButton3->click();
        else
            w->SpeedButton1->click();
        return w->result();
    }

    // The list as the operator reads it: "pallet|boxes|remaining" per row.
    static QStringList lista(TF_Pallet &tela)
    {
        QStringList linhas;
        QAbstractItemModel *m = tela.DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            linhas << QStringList{m->index(r, 0).data().toString(), m->index(r, 5).data().toString(),
                                  m->index(r, 6).data().toString()}
                          .join(QLatin1Char('|'));
        return linhas;
    }
    // The totals panel: boxes, then remaining.
    static QString totais(TF_Pallet &tela)
    {
        return tela.DBEditQtdeCaixas->text() + QLatin1Char('|') + tela.DBEditRestante->text();
    }

    static inline QByteArray s_anterior;
    static inline bool s_pronto = false;
    PGconn *olhar = nullptr;
    std::unique_ptr<TDataModule_Library> modulo;
    teste::InteracaoTeste interacao;
    teste::SonsTeste sons;
    teste::ConfiguracaoTeste config;
    QStringList mensagens;
    std::function<int(QDialog *)> outraTela;
    const QString perdida = db::DatabaseError::mensagemConexaoPerdida();
};

// Pallet 2 of the demo plant holds 39 of its 40 boxes. The server restarts; the first scan
// is told the connection was lost and changes nothing; the next one puts the 40th box on
// and the list and the totals show it; the box after it finds the pallet full and closes it.
TEST_F(ReinicioServidorTest, PalletScreenAfterARestartShowsTheListAndClosesTheFullPallet)
{
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    tela.ComDataPacketLeitorPacket(QStringLiteral("P2"));
    ASSERT_EQ(lista(tela), QStringList{QStringLiteral("2|39|1")});
    ASSERT_EQ(totais(tela), QStringLiteral("0039|1"));

    reiniciaServidor();

    tela.ComDataPacketLeitorPacket(etiqueta(100003));
    EXPECT_EQ(interacao.textos(), QStringList{perdida});
    EXPECT_EQ(palletDaCaixa(100003), QString()) << "nothing applied";
    EXPECT_EQ(tela.modo(), TF_Pallet::Modo::Lendo);

    tela.ComDataPacketLeitorPacket(etiqueta(100003));
    EXPECT_EQ(palletDaCaixa(100003), QStringLiteral("2"));
    EXPECT_EQ(lista(tela), QStringList{QStringLiteral("2|40|0")}) << "the working list came back with the session";
    EXPECT_EQ(totais(tela), QStringLiteral("0040|0"));
    EXPECT_TRUE(tela.B_Encerrar->isEnabled());
    EXPECT_EQ(mensagens, QStringList{});

    // Full: the next box is not added and the pallet is closed.
    tela.ComDataPacketLeitorPacket(etiqueta(100004));
    EXPECT_EQ(mensagens, (QStringList{pallet::kPalletJaConcluido.texto(), pallet::kDesejaImprimirEtiqueta.texto()}));
    EXPECT_EQ(palletDaCaixa(100004), QString());
    EXPECT_EQ(sql(QStringLiteral("select situacao from orvex_pcp.pallet where id_pallet = 2")), QStringLiteral("C"));
    EXPECT_EQ(lista(tela), QStringList{QStringLiteral("2|40|0")});
    EXPECT_FALSE(tela.B_Encerrar->isEnabled()) << "the list shows it complete";
    EXPECT_EQ(interacao.textos(), QStringList{perdida}) << "told once";
}

// The screens opened from the pallet screen, each open while the server restarts: the
// assembly dialog, addressing and box removal. In each the first action is told the
// connection was lost, the next one works, and the pallet screen behind keeps its list.
TEST_F(ReinicioServidorTest, ScreensOpenDuringARestartCarryOn)
{
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    tela.ComDataPacketLeitorPacket(QStringLiteral("P2"));
    teste::tecla(&tela, Qt::Key_F1);
    ASSERT_EQ(lista(tela), QStringList{QStringLiteral("2|39|1")});

    // Assembly: the dialog drew its number before the restart; "OK" meets the lost session,
    // then inserts the pallet on the new one.
    double novo = 0;
    outraTela = [&](QDialog *d) {
        auto *m = qobject_cast<TF_PalletMontar *>(d);
        EXPECT_NE(m, nullptr) << d->windowTitle().toStdString();
        if (!m)
            return int(QDialog::Rejected);
        teste::ativa(m);
        EXPECT_TRUE(teste::esperaAte([&] { return m->nedtIdPallet->Value() > 0; }));
        novo = m->nedtIdPallet->Value();
        reiniciaServidor();
        m->nedtProduto->setText(QStringLiteral("10102"));
        m->SpeedButton2->click();
        EXPECT_EQ(interacao.textos(), QStringList{perdida});
        EXPECT_TRUE(m->isVisible()) << "the dialog stays for the next try";
        m->SpeedButton2->click();
        return m->result();
    };
    teste::tecla(&tela, Qt::Key_F2);
    ASSERT_GT(novo, 0);
    EXPECT_EQ(sql(QStringLiteral("select situacao || sequencial_produto from orvex_pcp.pallet where id_pallet = %1").arg(novo)),
              QStringLiteral("I2"));
    EXPECT_EQ(lista(tela), (QStringList{QString::number(novo) + QStringLiteral("|0|40"), QStringLiteral("2|39|1")}));
    teste::tecla(&tela, Qt::Key_F2); // assembly off
    ASSERT_EQ(tela.modo(), TF_Pallet::Modo::Ocioso);

    // Addressing: the address label read meets the lost session; read again, then pallet 7 is
    // stored at address 302 (id 2).
    interacao.mensagens.clear();
    bool enderecou = false;
    outraTela = [&](QDialog *d) {
        auto *e = qobject_cast<TF_EnderecamentoPallet *>(d);
        EXPECT_NE(e, nullptr) << d->windowTitle().toStdString();
        if (!e)
            return int(QDialog::Rejected);
        teste::ativa(e);
        reiniciaServidor();
        auto le = [&](const QString &codigo) {
            teste::digita(e->EdtCodBar, codigo);
            teste::tecla(e->EdtCodBar, Qt::Key_Return);
        };
        le(QStringLiteral("E2"));
        EXPECT_EQ(interacao.textos(), QStringList{perdida});
        le(QStringLiteral("E2"));
        le(QStringLiteral("P7"));
        enderecou = sql(QStringLiteral("select id_endereco_almoxarifado from orvex_pcp.pallet where id_pallet = 7"))
                    == QLatin1String("2");
        e->reject();
        return int(QDialog::Rejected);
    };
    teste::tecla(&tela, Qt::Key_F6);
    EXPECT_TRUE(enderecou) << "pallet 7 at address 302";
    EXPECT_EQ(interacao.textos(), QStringList{perdida});
    EXPECT_EQ(lista(tela), (QStringList{QString::number(novo) + QStringLiteral("|0|40"), QStringLiteral("2|39|1")}));

    // Removal: the box read meets the lost session; read again, then OK takes it off pallet 2.
    interacao.mensagens.clear();
    outraTela = [&](QDialog *d) {
        auto *c = qobject_cast<TF_PalletConsulta *>(d);
        EXPECT_NE(c, nullptr) << d->windowTitle().toStdString();
        if (!c)
            return int(QDialog::Rejected);
        teste::ativa(c);
        reiniciaServidor();
        auto le = [&] {
            c->Edit1->clear();
            teste::digita(c->Edit1, etiqueta(100139));
            teste::tecla(c->Edit1, Qt::Key_Return);
        };
        le();
        EXPECT_EQ(interacao.textos(), QStringList{perdida});
        le();
        teste::tecla(c->Edit1, Qt::Key_F5);
        return c->result();
    };
    teste::tecla(&tela, Qt::Key_F10);
    EXPECT_EQ(palletDaCaixa(100139), QString());
    EXPECT_EQ(interacao.textos(), QStringList{perdida});
    EXPECT_EQ(mensagens, QStringList{pallet::kCaixaRetirada.texto()});
    EXPECT_EQ(lista(tela), (QStringList{QString::number(novo) + QStringLiteral("|0|40"), QStringLiteral("2|38|2")}));
}

} // namespace
