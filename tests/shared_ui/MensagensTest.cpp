/*
 * Checks the shared label-printing message window F_ImpressaoEtiquetasMensagem and the standard
 * message box. The shared window exists while a UsoMensagem is alive. The fixture answers modals
 * through operador and records played sounds in sons. The tests cover four things: the result code
 * of each answer, the pallet scanner resume callback, the auto-close timer that only plain notices
 * arm, and a fixed width that grows in height to fit the text. The file also checks which
 * UsoMensagem owns the window and how bare sound names resolve.
 */
#include "shared_ui/Mensagens.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class MensagensTest : public ::testing::Test {
protected:
    // ReiniciaLeituraPorta is static, and tests set it to lambdas that capture locals. Clearing it
    // keeps a dangling lambda from being called after the test.
    void TearDown() override { TF_ImpressaoEtiquetasMensagem::ReiniciaLeituraPorta = nullptr; }
    teste::InteracaoTeste operador;
    teste::SonsTeste sons;
};

// Runs the dialog's own event loop until it closes (or a bound passes), as a person waits.
int esperaFechar(QDialog *d, int limiteMs)
{
    // The loop quits on whichever comes first, the dialog's finished signal or the timer. With
    // limiteMs 300 and nobody answering, the function returns -1 after about 300 ms.
    QEventLoop laco;
    QObject::connect(d, &QDialog::finished, &laco, &QEventLoop::quit);
    QTimer::singleShot(limiteMs, &laco, &QEventLoop::quit);
    d->show();
    laco.exec();
    const bool fechou = !d->isVisible();
    // The window is hidden even when it timed out, so the caller's next step starts with it
    // closed.
    d->hide();
    return fechou ? d->result() : -1;
}

TEST_F(MensagensTest, EveryAnswerResumesThePalletScannerAndGivesItsValue)
{
    UsoMensagem uso;
    // The pointer stays valid only while uso is alive.
    auto *janela = F_ImpressaoEtiquetasMensagem;
    int retomadas = 0;
    TF_ImpressaoEtiquetasMensagem::ReiniciaLeituraPorta = [&] { ++retomadas; };
    struct Caso {
        std::function<void()> responde;
        int resultado;
        int modal;
    };
    // Each answer has its own codes. SpeedButton2 gives 6 and Accepted. SpeedButton3 and Esc give
    // 7 and Rejected. SpeedButton1 gives 1 and Accepted.
    const Caso casos[] = {
        {[&] { janela->SpeedButton2->click(); }, 6, QDialog::Accepted},
        {[&] { janela->SpeedButton3->click(); }, 7, QDialog::Rejected},
        {[&] { janela->reject(); }, 7, QDialog::Rejected}, // Esc
        {[&] { janela->SpeedButton1->click(); }, 1, QDialog::Accepted},
    };
    for (const bool pallet : {true, false}) {
        for (const Caso &c : casos) {
            retomadas = 0;
            janela->montagem_pallet = pallet;
            // The hook answers inside the modal call and returns the dialog's own result, so
            // pergunta sees the code a real click would leave.
            operador.aoExibirModal = [&](QDialog *d) {
                c.responde();
                return d->result();
            };
            janela->pergunta(QStringLiteral("Confirma?"));
            EXPECT_EQ(janela->resultado, c.resultado);
            EXPECT_EQ(janela->result(), c.modal);
            // The resume callback runs exactly once per answer when montagem_pallet is set, and
            // never otherwise.
            EXPECT_EQ(retomadas, pallet ? 1 : 0);
        }
    }
    // Two pallet settings times four answers give 8 questions, each playing one sound.
    EXPECT_EQ(sons.tocados.size(), 8);
    EXPECT_EQ(sons.tocados.value(0), QStringLiteral("Erro.wav"));
}

TEST_F(MensagensTest, NoticeAndQuestionShowTheirButtonsAndText)
{
    UsoMensagem uso;
    auto *janela = F_ImpressaoEtiquetasMensagem;
    operador.aoExibirModal = [&](QDialog *) {
        // A notice puts its text in Panel1 and leaves Label1 empty. Only the OK button is shown.
        EXPECT_EQ(janela->Panel1->text(), QStringLiteral("Caixa já está no pallet"));
        EXPECT_TRUE(janela->Label1->text().isEmpty());
        EXPECT_TRUE(janela->SpeedButton1->isVisibleTo(janela));
        EXPECT_FALSE(janela->SpeedButton2->isVisibleTo(janela));
        janela->SpeedButton1->click();
        return 1;
    };
    EXPECT_EQ(janela->aviso(QStringLiteral("Caixa já está no pallet")), 1);
    EXPECT_EQ(janela->size(), QSize(896, 130));
    EXPECT_TRUE(janela->windowFlags() & Qt::FramelessWindowHint);
}

// The automatic close belongs to one notice: never to a question, never after it closed.
TEST_F(MensagensTest, AutomaticCloseNeverOutlivesItsNoticeNorAnswersAQuestion)
{
    UsoMensagem uso;
    auto *janela = F_ImpressaoEtiquetasMensagem;
    // The interval is 50 ms.
    janela->setIntervaloFechamentoAutomatico(50);

    // A notice left alone closes itself with "&OK".
    operador.aoExibirModal = [&](QDialog *d) {
        EXPECT_TRUE(janela->fechamentoAutomaticoArmado());
        // The 5000 ms limit is far above the 50 ms interval. Only a missing auto-close would
        // return -1.
        return esperaFechar(d, 5000);
    };
    EXPECT_EQ(janela->aviso(QStringLiteral("Pallet completo"), true), 1);

    // The operator answers at once; the next window is a question, left alone for a while.
    operador.aoExibirModal = [&](QDialog *) {
        janela->SpeedButton1->click();
        return 1;
    };
    janela->aviso(QStringLiteral("Caixa lida"), true);
    EXPECT_FALSE(janela->fechamentoAutomaticoArmado());
    operador.aoExibirModal = [&](QDialog *d) {
        EXPECT_FALSE(janela->fechamentoAutomaticoArmado());
        // Waiting 300 ms, six intervals, must leave the question open.
        EXPECT_EQ(esperaFechar(d, 300), -1) << "nobody may answer a question but the operator";
        janela->SpeedButton2->click();
        return d->result();
    };
    EXPECT_EQ(janela->pergunta(QStringLiteral("Fechar o pallet?")), 6);
    // A question asked with the automatic flag is not armed either.
    operador.aoExibirModal = [&](QDialog *d) {
        EXPECT_FALSE(janela->fechamentoAutomaticoArmado());
        janela->SpeedButton3->click();
        return d->result();
    };
    // exibe is called directly, so the question's button layout is set up by hand first.
    janela->SpeedButton2->show();
    janela->SpeedButton3->show();
    janela->SpeedButton1->hide();
    janela->exibe(true);
    EXPECT_EQ(janela->resultado, 7);
}

// Operators read these at arm's length: the window keeps its width and grows in height
// until the text fits, whichever label and font the caller uses.
TEST_F(MensagensTest, TwoLinesAtTheLargeFontAreNeverClipped)
{
    UsoMensagem uso;
    auto *janela = F_ImpressaoEtiquetasMensagem;
    struct Caso {
        const char *nome;
        // Member pointers pick the label that receives the text and the one that is cleared, so
        // one loop covers both labels.
        QLabel *TF_ImpressaoEtiquetasMensagem::*usado;
        QLabel *TF_ImpressaoEtiquetasMensagem::*outro;
        int pixels; // 0: the label's own font
        QString texto;
    };
    const QString duasLinhas = QStringLiteral("Caixa 000123456789 já está no pallet 12\nLeia a próxima caixa");
    const QString longa = QStringLiteral("Produto da caixa diferente do produto do pallet, leia uma caixa do mesmo "
                                         "produto ou encerre o pallet antes de continuar a leitura");
    const Caso casos[] = {
        {"top line, two lines", &TF_ImpressaoEtiquetasMensagem::Label1, &TF_ImpressaoEtiquetasMensagem::Panel1, 0,
         duasLinhas},
        {"panel, two lines", &TF_ImpressaoEtiquetasMensagem::Panel1, &TF_ImpressaoEtiquetasMensagem::Label1, 0,
         duasLinhas},
        {"panel, two lines at a larger font", &TF_ImpressaoEtiquetasMensagem::Panel1,
         &TF_ImpressaoEtiquetasMensagem::Label1, 32, duasLinhas},
        {"top line, wrapped", &TF_ImpressaoEtiquetasMensagem::Label1, &TF_ImpressaoEtiquetasMensagem::Panel1, 0,
         longa},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QLabel *usado = janela->*c.usado;
        const QFont original = usado->font();
        if (c.pixels > 0) {
            QFont f = original;
            f.setPixelSize(c.pixels);
            usado->setFont(f);
        }
        (janela->*c.outro)->clear();
        usado->setText(c.texto);
        janela->SpeedButton2->hide();
        janela->SpeedButton3->hide();
        janela->SpeedButton1->show();
        operador.aoExibirModal = [&](QDialog *d) {
            d->show();
            EXPECT_EQ(d->width(), 896);
            EXPECT_GE(d->height(), 130);
            // heightForWidth at the label's current width is the height the wrapped text needs.
            // The label must be at least that tall, or the last line would be cut.
            EXPECT_LE(usado->heightForWidth(usado->width()), usado->height()) << usado->height();
            EXPECT_TRUE(d->rect().contains(usado->geometry()));
            EXPECT_TRUE(d->rect().contains(janela->SpeedButton1->geometry()));
            janela->SpeedButton1->click();
            return d->result();
        };
        EXPECT_EQ(janela->exibe(), QDialog::Accepted);
        // The font is restored so the next case, and the final short notice, start from the
        // label's own font.
        usado->setFont(original);
    }
    // A short notice is the usual 896 x 130 again.
    operador.aoExibirModal = [&](QDialog *d) {
        d->show();
        EXPECT_EQ(d->size(), QSize(896, 130));
        d->hide();
        return 1;
    };
    janela->aviso(QStringLiteral("Caixa lida"));
}

TEST_F(MensagensTest, TheCreatorOwnsTheSharedWindow)
{
    // The test requires that no earlier test left the shared window alive.
    EXPECT_EQ(F_ImpressaoEtiquetasMensagem, nullptr);
    {
        UsoMensagem dono;
        EXPECT_TRUE(dono.criou());
        auto *janela = F_ImpressaoEtiquetasMensagem;
        {
            UsoMensagem usuario;
            // A nested UsoMensagem reuses the window. Destroying it leaves the window in place.
            // Only the one that created it resets the global to null.
            EXPECT_FALSE(usuario.criou());
        }
        EXPECT_EQ(F_ImpressaoEtiquetasMensagem, janela) << "a screen that only used it leaves it";
    }
    EXPECT_EQ(F_ImpressaoEtiquetasMensagem, nullptr);
}

TEST_F(MensagensTest, StandardMessageShowsTrimmedTextWithOk)
{
    for (const bool som : {true, false}) {
        sons.tocados.clear();
        operador.aoExibirModal = [&](QDialog *d) {
            auto *m = static_cast<TF_MensagemPadrao *>(d);
            EXPECT_EQ(m->windowTitle(), QStringLiteral("Mensagem"));
            EXPECT_EQ(m->lblMsg->text(), QStringLiteral("Layout inativo"));
            EXPECT_EQ(m->lblMsg->font().pointSize(), 20);
            EXPECT_TRUE(m->btnOk->isVisibleTo(m));
            EXPECT_FALSE(m->btnSim->isVisibleTo(m));
            EXPECT_TRUE(m->windowFlags() & Qt::WindowStaysOnTopHint);
            m->btnOk->click();
            return d->result();
        };
        // The text is trimmed of spaces and the newline before it is shown.
        MostraMensagemPadrao(QStringLiteral("  Layout inativo \n"), 20, som);
        // modais is not cleared between passes. The count reaches 2 on the second pass, and no
        // sound is added when som is false.
        EXPECT_EQ(operador.modais.size(), som ? 1 : 2);
        EXPECT_EQ(sons.tocados, som ? QStringList{QStringLiteral("Erro.wav")} : QStringList{});
    }
}

TEST(Sons, BareNamesResolveInTheSoundFolder)
{
    const QString pasta = platform::Sons::pasta();
    // A bare name is joined to the sound folder with '/'. An absolute path passes through
    // unchanged.
    EXPECT_EQ(platform::Sons::caminho(QStringLiteral("Ok.wav")), pasta + QStringLiteral("/Ok.wav"));
    EXPECT_EQ(platform::Sons::caminho(QStringLiteral("/tmp/x.wav")), QStringLiteral("/tmp/x.wav"));
    // A missing file falls back to the beep and never throws.
    platform::Sons::atual().toca(QStringLiteral("/nao/existe/Erro.wav"));
}

} // namespace
