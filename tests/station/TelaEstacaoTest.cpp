// The login and the station as the operator meets them, on Qt offscreen: captions, controls,
// keys, focus, the refusals' windows, the station opened and closed by its login, and the
// host's number format untouched by all of it.
#include "db/Database.h"
#include "shared_ui/Mensagens.h"
#include "station/ControleEstacao.h"
#include "station/EstacaoTeste.h"
#include "station/LoginEstacao.h"
#include "station/TF_ImpressaoEtiquetas.h"
#include "station/TF_ImpressaoEtiquetasLogin.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <clocale>
#include <functional>

namespace {

class TelaEstacaoTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        direitos(true, true, true, true, true);
        // With right "U", LoginOpensTheStationAndClosesWithIt expects B_Estorno (F11) disabled and
        // b_EstornaUltimaEtiqueta (Alt+F11) enabled.
        direitoEstorno(QStringLiteral("U"));
        criaLinha({9001, QStringLiteral("Desossa Teste"), QStringLiteral("D")});
        // A second line gives the login combo two entries and lets the station switch lines.
        criaLinha({9003, QStringLiteral("Miúdos Teste"), QStringLiteral("M")});
    }

    // The library's parts the station does not link: recording scales, and a hook for the
    // last-label reversal.
    estacao::FabricasEstacao fabricas()
    {
        estacao::FabricasEstacao f;
        // The raw pointer is kept before the unique_ptr is handed over, so tests can read the
        // calls. It is valid only while the returned object lives.
        f.balancas = [this](QWidget *, const host::Sessao &) {
            auto b = std::make_unique<teste::BalancasFalsas>();
            balancas = b.get();
            return b;
        };
        // Both reversal hooks only record their name, so the key tests can tell which of F11 and
        // Alt+F11 ran.
        f.ganchos = [this](estacao::ControleEstacao &c) {
            c.ganchos.estornaUltimaEtiqueta = [this] { ganchos << QStringLiteral("estornaUltimaEtiqueta"); };
            c.ganchos.estorno = [this] { ganchos << QStringLiteral("estorno"); };
        };
        return f;
    }

    // Shows the login modally as the entry point does; `login` plays the operator there and
    // `estacao` on the station it opens.
    int mostra(TF_ImpressaoEtiquetasLogin &janela, const std::function<void(TF_ImpressaoEtiquetasLogin &)> &login,
               const std::function<void(TF_ImpressaoEtiquetas &)> &estacao = {})
    {
        // Every modal goes through this hook. Standard message windows are recorded and accepted
        // at once. The login and the station are activated and driven by the callbacks, and the
        // station is closed afterwards so control returns to the login.
        operadorTela.aoExibirModal = [&](QDialog *d) {
            if (auto *m = qobject_cast<TF_MensagemPadrao *>(d)) {
                mensagensPadrao << m->lblMsg->text();
                return int(QDialog::Accepted);
            }
            // Activation gives the dialog the keyboard, which the tecla helper needs to find a
            // target.
            teste::ativa(d);
            if (auto *l = qobject_cast<TF_ImpressaoEtiquetasLogin *>(d))
                login(*l);
            else if (auto *e = qobject_cast<TF_ImpressaoEtiquetas *>(d)) {
                if (estacao)
                    estacao(*e);
                // Closing the station ends its modal run. The LoginOpensTheStationAndClosesWithIt
                // test then expects the login to finish Accepted and free the station.
                e->close();
            }
            // The result is read before hide, taking whatever the callback's Return, Esc or click
            // set.
            const int r = d->result();
            d->hide();
            return r;
        };
        // The login is run as a modal through the host interaction, so the hook above drives it
        // and its dialog result is returned.
        return host::Interacao::atual().executaModal(&janela);
    }

    static void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // A key goes to the focused widget, or to the active window when nothing has focus, as a
        // real keyboard would.
        QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        teste::tecla(alvo, k, m);
    }

    teste::InteracaoTeste operadorTela;
    teste::BalancasFalsas *balancas = nullptr;
    QStringList ganchos;
    QStringList mensagensPadrao; // texts of the standard message windows shown
};

TEST_F(TelaEstacaoTest, LoginAsTheOperatorSeesIt)
{
    TF_ImpressaoEtiquetasLogin janela(fabricas());
    const int r = mostra(janela, [&](TF_ImpressaoEtiquetasLogin &l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Login"));
        EXPECT_EQ(l.Edit1->text(), papel);
        EXPECT_TRUE(l.Edit1->isReadOnly());
        EXPECT_EQ(l.Edit2->echoMode(), QLineEdit::Password);
        EXPECT_EQ(QApplication::focusWidget(), l.Edit2) << "the password takes the keyboard at once";
        EXPECT_TRUE(l.ComboBox1->isEditable());
        QStringList itens;
        for (int i = 0; i < l.ComboBox1->count(); ++i)
            itens << l.ComboBox1->itemText(i);
        EXPECT_EQ(itens, (QStringList{QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("PRN"),
                                      QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                                      QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")}));
        // "GENERIC" is the workstation's stored port. The test expects it unchanged after the
        // cancelled login.
        EXPECT_EQ(l.ComboBox1->currentText(), QStringLiteral("GENERIC")) << "the workstation's port";
        EXPECT_EQ(l.B_Ok->toolTip(), QStringLiteral("Loga o usuário"));
        EXPECT_EQ(l.B_Cancel->toolTip(), QStringLiteral("Fecha a tela"));
        EXPECT_EQ(l.DBLookupComboBox2->currentText(), QStringLiteral("Desossa Teste"));
        EXPECT_EQ(l.DBLookupComboBox2->count(), 2);
        EXPECT_FALSE(l.cmbProcessos->isVisible());
        // A wrong password: the error, the login stays, the password field again.
        teste::digita(l.Edit2, QStringLiteral("errada"));
        tecla(Qt::Key_Return);
        EXPECT_TRUE(l.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), l.Edit2);
        // The wrong-password text comes through operadorTela's message list, not a standard
        // message window.
        EXPECT_EQ(operadorTela.textos(), QStringList{QStringLiteral("Senha e usuário não combinam !")});
        // Esc is Cancel.
        tecla(Qt::Key_Escape);
    });
    // Esc closed the login, so the modal run returns Rejected.
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(portaGravada(), QStringLiteral("GENERIC"));
}

TEST_F(TelaEstacaoTest, LoginOpensTheStationAndClosesWithIt)
{
    TF_ImpressaoEtiquetasLogin janela(fabricas());
    bool viuEstacao = false;
    const int r = mostra(
        janela,
        [&](TF_ImpressaoEtiquetasLogin &l) {
            // A lowercase "com1" is typed; the last check of this test expects it stored as
            // "COM1".
            l.ComboBox1->setEditText(QStringLiteral("com1"));
            l.Edit2->setFocus();
            teste::digita(l.Edit2, kSenha);
            tecla(Qt::Key_Return);
        },
        [&](TF_ImpressaoEtiquetas &e) {
            viuEstacao = true;
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Saída da Produção"));
            EXPECT_EQ(QApplication::activeWindow(), &e) << "the station takes the keyboard";
            for (const char *nome :
                 {"Label15", "Label14", "DBLookupComboBox2", "cmbProcessoDetalhe", "pnlProcesso", "pnlProdutosProcessos",
                  "B_SaldoProducao", "pnlEtiqueta", "edtEtiqueta", "Edit2", "SpeedButton1", "Label5", "AdrockSpinEdit1",
                  "AdrockDateTimeEdit1", "Checkbox_Data", "BitBtn3", "LedConfirma", "B_Lote", "B_Estorno",
                  "b_EstornaUltimaEtiqueta", "B_UltimaEtiqueta", "B_SegundaVia", "B_Producao", "cmbBalanca", "StatusBalanca",
                  "b_Liga", "CheckBox2", "CheckBox5", "ndtPesoPadrao", "pnlParar", "b_parar", "PnlPallet", "b_pallet",
                  "b_reabrirpallet", "btnLerPreEtiqueta", "lblPesoBruto", "lblTara", "lblPesoLiq"})
                EXPECT_NE(e.findChild<QWidget *>(QString::fromLatin1(nome)), nullptr) << nome;
            EXPECT_EQ(e.Label15->text(), QStringLiteral("Desossa"));
            EXPECT_EQ(e.Label14->text(), papel);
            EXPECT_EQ(e.B_Producao->text(), QStringLiteral("<F1> Pr&odução"));
            EXPECT_EQ(e.DBLookupComboBox2->currentText(), QStringLiteral("Desossa Teste"));
            EXPECT_FALSE(e.pnlProcesso->isVisible());
            EXPECT_TRUE(e.B_SaldoProducao->isVisible());
            // The station opens at 1035 minus the products panel's width. The minimum size hint is
            // printed on failure to show how narrow it could go.
            EXPECT_EQ(e.width(), 1035 - e.pnlProdutosProcessos->width()) << "narrowest: " << e.minimumSizeHint().width();
            EXPECT_EQ(e.lblPesoBruto->text(), QStringLiteral("0.000"));
            EXPECT_FALSE(e.Edit2->isEnabled());
            // Right "U": F11 is off, Alt+F11 acts.
            EXPECT_FALSE(e.B_Estorno->isEnabled());
            EXPECT_TRUE(e.b_EstornaUltimaEtiqueta->isEnabled());
            // F11 reaches a disabled B_Estorno and runs no hook. Alt+F11 runs only
            // estornaUltimaEtiqueta, so exactly one name is recorded.
            tecla(Qt::Key_F11);
            tecla(Qt::Key_F11, Qt::AltModifier);
            EXPECT_EQ(ganchos, QStringList{QStringLiteral("estornaUltimaEtiqueta")});
            // F1 starts production: the product field takes the keyboard.
            tecla(Qt::Key_F1);
            EXPECT_TRUE(e.Edit2->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), e.Edit2);
            // Starting production must have made the scales connect.
            EXPECT_TRUE(balancas->chamadas.contains(QStringLiteral("conecta")));
            // Another line from the station's combo: the login's current line too.
            e.DBLookupComboBox2->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt sends only on user choice, so it
            // is emitted by hand as the operator's pick.
            emit e.DBLookupComboBox2->activated(1);
            EXPECT_EQ(e.Label15->text(), QStringLiteral("Miúdos"));
            // The login's current line follows the station's combo to 9003.
            EXPECT_EQ(e.controle().login().linhaAtual()->idLinhaProducao, 9003);
            EXPECT_FALSE(e.Edit2->isEnabled()) << "a line change returns to waiting";
        });
    EXPECT_TRUE(viuEstacao);
    EXPECT_EQ(r, QDialog::Accepted) << "the login closes with the station";
    // After the modal run the login no longer holds a station.
    EXPECT_EQ(janela.estacao(), nullptr) << "the station is freed";
    // The port is stored only after a login that opened the station, and in capitals.
    EXPECT_EQ(portaGravada(), QStringLiteral("COM1"));
}

TEST_F(TelaEstacaoTest, LineWithoutActiveOrderShowsTheStandardMessage)
{
    sql(QStringLiteral("update orvex_pcp.tabela_pcp set data_encerramento = orvex.agora() where id_linha_producao = 9001"));
    TF_ImpressaoEtiquetasLogin janela(fabricas());
    const int r = mostra(janela, [&](TF_ImpressaoEtiquetasLogin &l) {
        teste::digita(l.Edit2, kSenha);
        tecla(Qt::Key_Return);
        EXPECT_TRUE(l.isVisible()) << "the login stays for another line";
        EXPECT_EQ(QApplication::focusWidget(), l.Edit2);
        l.B_Cancel->click();
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(mensagensPadrao, QStringList{QStringLiteral(
                                   "Não é possível iniciar a pesagem! \nNão existe Ordem de Produção ativa  para a linha "
                                   "9001 - Desossa Teste !")});
    // The station never opened, so the stored port stays "GENERIC".
    EXPECT_EQ(portaGravada(), QStringLiteral("GENERIC"));
}

// The station never changes the process's number format: the host's default locale and its
// C library's decimal point are the same while it is open and after it closed.
TEST_F(TelaEstacaoTest, HostNumberFormatUnchanged)
{
    // The default locale is kept so it can be restored at the end for later tests.
    const QLocale anterior;
    // A host whose format is neither the station's "." nor the plant's "," with "." groups.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
    // The C library's numeric locale is set to "C" as a known baseline for its decimal point.
    std::setlocale(LC_NUMERIC, "C");
    const QString numeroAntes = QLocale().toString(1234.5, 'f', 1);
    const QString decimalAntes = QLocale().decimalPoint();
    const QString grupoAntes = QLocale().groupSeparator();
    const QChar decimalC = QLatin1Char(*std::localeconv()->decimal_point);
    // Together, these two checks prove the host format differs from both "1234.5" and "1.234,5";
    // otherwise a station that switched to either would go unnoticed.
    ASSERT_NE(numeroAntes, QStringLiteral("1234.5"));
    ASSERT_NE(numeroAntes, QStringLiteral("1.234,5"));
    QString numeroDurante;
    QString pesoDurante;
    {
        // The window lives in an inner scope, so the login and its station are destroyed before
        // the after-close checks.
        TF_ImpressaoEtiquetasLogin janela(fabricas());
        mostra(
            janela,
            [&](TF_ImpressaoEtiquetasLogin &l) {
                teste::digita(l.Edit2, kSenha);
                tecla(Qt::Key_Return);
            },
            [&](TF_ImpressaoEtiquetas &e) {
                numeroDurante = QLocale().toString(1234.5, 'f', 1);
                pesoDurante = e.lblPesoBruto->text();
            });
    }
    EXPECT_EQ(numeroDurante, numeroAntes) << "while the station is open";
    // Even under the host format, the station shows its weights with "." and three decimals.
    EXPECT_EQ(pesoDurante, QStringLiteral("0.000")) << "the station's weights with its own \".\"";
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), numeroAntes) << "after it closed";
    EXPECT_EQ(QLocale().decimalPoint(), decimalAntes);
    EXPECT_EQ(QLocale().groupSeparator(), grupoAntes);
    EXPECT_EQ(QLatin1Char(*std::localeconv()->decimal_point), decimalC);
    // The default locale is put back so the Swiss format does not reach other tests.
    QLocale::setDefault(anterior);
}

} // namespace
