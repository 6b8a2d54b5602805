/*
 * Drives the real stop window through a ControleParada built with fabricaTelaParada(). The test
 * operator's aoExibirModal hook receives the modal dialog, shows it, flushes pending events and
 * runs the test's script against it. It then hands the dialog's result back as the modal's answer.
 * Clicks and keys arrive as synthetic events sent straight to widgets. The flash and the
 * chronometer advance only when a test calls relogioCliente.avanca. Answers to confirmation
 * questions are queued in operador.respostas, and the message texts shown are checked after
 * ativaParadaProducao returns.
 */
#include "ParadaBanco.h"

#include "corrections/TF_ControleParadaProducao.h"
#include "platform/Temporizador.h"
#include "support/InteracaoTeste.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace paradas;
using namespace paradas_teste;

namespace {

class TelaParadaTest : public ParadaBanco {
protected:
    void SetUp() override
    {
        // The base seeding comes first, because the reasons below belong to its first category.
        ParadaBanco::SetUp();
        // Enough reasons in the first category to scroll its list.
        sql(QStringLiteral("insert into orvex_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao)"
                           " select 1100 + n, 1, 'Zona ' || lpad(cast(n as text), 2, '0') from generate_series(1, 15) n"));
        // Every test in this class uses the real window factory.
        controle = std::make_unique<ControleParada>(sessao(), fabricaTelaParada());
        // Counts exit requests rather than ending the process.
        controle->defineEncerramento([this] { ++encerramentos; });
        // Showing the dialog and processing events lets the layouts and scroll ranges settle
        // before the script reads them. A script must close the window itself, or the modal answer
        // is whatever result the dialog holds.
        operador.aoExibirModal = [this](QDialog *d) {
            tela = qobject_cast<TF_ControleParadaProducao *>(d);
            EXPECT_NE(tela, nullptr);
            d->show();
            QApplication::processEvents();
            if (tela && roteiro)
                roteiro();
            return d->result();
        };
    }
    void TearDown() override
    {
        // Destroyed before the base TearDown, while the database it talks to is still set up.
        controle.reset();
        ParadaBanco::TearDown();
    }

    // Finds an entry by its object name. For a prefix of "motivo" and an id of 1101.0, arg prints
    // "motivo_1101". It returns null when no such entry exists, which shows that a list was
    // rebuilt.
    QLabel *entrada(const char *prefixo, double id) const
    {
        return tela->findChild<QLabel *>(QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(id));
    }
    // Entry colours live in the Window role of the palette.
    static QColor fundo(QWidget *w) { return w->palette().color(QPalette::Window); }
    // Press and release go straight to the widget at its centre, without the event loop, so no
    // queued event can run between or after them.
    static void clica(QWidget *w)
    {
        const QPointF p(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent solta(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &solta);
    }
    // Only a press is sent; no release.
    static void tecla(QWidget *w, int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Holds the queued answers to confirmations, and records the modals and message texts shown.
    teste::InteracaoTeste operador;
    // The flash and chronometer timers of the window move only through avanca.
    platform::TemporizadorManual relogioCliente;
    std::unique_ptr<ControleParada> controle;
    // Set by the modal hook and read after the modal returns.
    TF_ControleParadaProducao *tela = nullptr;
    std::function<void()> roteiro;
    int encerramentos = 0;
};

TEST_F(TelaParadaTest, FullScreenModalWindowWithTheStopAndItsLists)
{
    roteiro = [this] {
        EXPECT_EQ(tela->windowTitle(), QStringLiteral("Controle Parada Produção"));
        EXPECT_TRUE(tela->isModal());
        EXPECT_TRUE(tela->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(tela->windowState().testFlag(Qt::WindowFullScreen));
        EXPECT_EQ(QApplication::focusWidget(), tela->b_voltar);
        EXPECT_EQ(tela->b_voltar->text(), QStringLiteral("&Voltar"));
        EXPECT_EQ(tela->b_logoff->text(), QStringLiteral("&Logoff"));
        EXPECT_EQ(tela->lblTitulo->text(), QStringLiteral("Estação de Trabalho Parada"));
        // The stop starts at the session clock pinned by the fixture.
        EXPECT_EQ(tela->lblParadoDesde->text(), QStringLiteral("18/12/2026 05:30:00"));
        EXPECT_EQ(tela->lblCronometro->text(), QStringLiteral("00:00:00"));
        EXPECT_EQ(tela->lblLinhaProducao->text(), QStringLiteral("Linha de Cortes 1"));
        EXPECT_EQ(tela->lblEstacaoTrabalho->text(), QStringLiteral("Saída 1"));
        EXPECT_EQ(tela->lblOperador->text(), QStringLiteral("orvex"));

        // categories in one column, the first one's reasons in three
        QStringList categorias;
        for (const ItemParada &c : controle->categorias())
            categorias << entrada("categoria", c.id)->text();
        EXPECT_EQ(categorias.first(), QStringLiteral("Equipamento"));
        EXPECT_EQ(categorias.size(), 6);
        // 15 reasons inserted in SetUp plus 5 already in the first category of the demo data.
        EXPECT_EQ(controle->motivos().size(), 20);
        auto *grade = qobject_cast<QGridLayout *>(tela->grdMotivos->widget()->layout());
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->columnCount(), 3);
        QLabel *primeiro = entrada("motivo", controle->motivos().first().id);
        EXPECT_EQ(fundo(primeiro), TF_ControleParadaProducao::corNormal());
        // Dark red text on the normal background.
        EXPECT_EQ(primeiro->palette().color(QPalette::WindowText), QColor(140, 0, 0));
        EXPECT_TRUE(primeiro->wordWrap());
        EXPECT_EQ(primeiro->font().pixelSize(), 24);
        EXPECT_TRUE(primeiro->font().bold());
        // five rows show; the rest scrolls
        EXPECT_GT(tela->grdCategorias->verticalScrollBar()->maximum(), 0);
        EXPECT_GT(tela->grdMotivos->verticalScrollBar()->maximum(), 0);

        // Both choices are set on the controller directly, so &Voltar closes at once.
        controle->selecionaCategoria(controle->categorias().first().id);
        controle->selecionaMotivo(controle->motivos().first().id);
        clica(tela->b_voltar);
    };
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao();
    // One modal and no message box, because both choices were made before closing.
    EXPECT_EQ(operador.modais, QStringList{QStringLiteral("Controle Parada Produção")});
    EXPECT_TRUE(operador.mensagens.isEmpty());
    EXPECT_FALSE(tela->isVisible());
    // Closing with both choices ends the stop.
    EXPECT_EQ(paradasAbertas(), 0);
}

// A click stores the choice at once and flashes the entry; a single-shot timer turns it
// yellow. The click handler never runs the event loop.
TEST_F(TelaParadaTest, AClickFlashesTheEntryAndStoresTheChoiceAtOnce)
{
    // Compared after the run with the reason stored in the stop row.
    double escolhido = -1;
    roteiro = [&] {
        const double cat1 = controle->categorias().at(0).id, cat2 = controle->categorias().at(1).id;
        bool pendenteExecutado = false;
        // A queued call that is still pending later proves that no click handler ran the event
        // loop. It runs only at the explicit processEvents near the end.
        QMetaObject::invokeMethod(tela, [&] { pendenteExecutado = true; }, Qt::QueuedConnection);

        QLabel *categoria = entrada("categoria", cat2);
        clica(categoria);
        EXPECT_FALSE(pendenteExecutado) << "the click ran pending events";
        EXPECT_EQ(controle->categoriaSelecionada(), cat2);
        EXPECT_EQ(fundo(categoria), tela->corPiscando());
        // The flash lasts exactly kPiscaMs: at kPiscaMs - 1 it is still on, and one more
        // millisecond ends it.
        relogioCliente.avanca(TF_ControleParadaProducao::kPiscaMs - 1);
        EXPECT_EQ(fundo(categoria), tela->corPiscando());
        relogioCliente.avanca(1);
        EXPECT_EQ(fundo(categoria), TF_ControleParadaProducao::corSelecionada());

        const double motivo = controle->motivos().first().id;
        QLabel *m = entrada("motivo", motivo);
        clica(m);
        EXPECT_EQ(controle->motivoSelecionado(), motivo);
        EXPECT_EQ(fundo(m), tela->corPiscando());
        relogioCliente.avanca(TF_ControleParadaProducao::kPiscaMs);
        EXPECT_EQ(fundo(m), TF_ControleParadaProducao::corSelecionada());

        // a warning over the lists keeps both choices
        tela->b_logoff->click(); // answered No
        // The logoff question, answered No, must not clear either choice.
        EXPECT_EQ(controle->categoriaSelecionada(), cat2);
        EXPECT_EQ(controle->motivoSelecionado(), motivo);
        EXPECT_EQ(fundo(entrada("motivo", motivo)), TF_ControleParadaProducao::corSelecionada());

        // another category: its reasons, no reason chosen, the old category back to light red
        clica(entrada("categoria", cat1));
        relogioCliente.avanca(TF_ControleParadaProducao::kPiscaMs);
        EXPECT_EQ(controle->categoriaSelecionada(), cat1);
        EXPECT_EQ(controle->motivoSelecionado(), 0);
        EXPECT_EQ(fundo(categoria), TF_ControleParadaProducao::corNormal());
        EXPECT_EQ(fundo(entrada("categoria", cat1)), TF_ControleParadaProducao::corSelecionada());
        // The reason list was rebuilt for the new category, so the old entry no longer exists.
        EXPECT_EQ(entrada("motivo", motivo), nullptr);

        // scrolling a list drops that list's choice only
        const double motivo1 = controle->motivos().first().id;
        clica(entrada("motivo", motivo1));
        // A single step moves the reason list, which counts as a scroll.
        tela->grdMotivos->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(controle->motivoSelecionado(), 0);
        EXPECT_EQ(controle->categoriaSelecionada(), cat1);
        EXPECT_EQ(fundo(entrada("motivo", motivo1)), TF_ControleParadaProducao::corNormal());
        relogioCliente.avanca(TF_ControleParadaProducao::kPiscaMs); // the flash ends on a dropped choice
        EXPECT_EQ(fundo(entrada("motivo", motivo1)), TF_ControleParadaProducao::corNormal());
        clica(entrada("motivo", motivo1));
        // Scrolling the categories drops the category but keeps the reason.
        tela->grdCategorias->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(controle->categoriaSelecionada(), 0);
        EXPECT_EQ(controle->motivoSelecionado(), motivo1);
        EXPECT_EQ(fundo(entrada("categoria", cat1)), TF_ControleParadaProducao::corNormal());
        // a list that cannot move further is not scrolled
        tela->grdMotivos->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        tela->grdMotivos->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(controle->motivoSelecionado(), 0);

        // Both choices again, so &Voltar can end the stop on motivo1.
        clica(entrada("categoria", cat1));
        clica(entrada("motivo", motivo1));
        escolhido = motivo1;
        // The call queued at the start runs only here.
        QApplication::processEvents();
        EXPECT_TRUE(pendenteExecutado);
        clica(tela->b_voltar);
    };
    // One answer, for the single logoff confirmation asked inside the script.
    operador.respostas = {host::mrNao};
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao();
    // The clicks and scrolls raised no warning; only the logoff question was shown.
    EXPECT_EQ(operador.textos(), QStringList{kConfirmaLogoff.texto()});
    // One stop row, holding the last reason clicked.
    EXPECT_EQ(sql(QStringLiteral("select id_categoria_parada_motivo from orvex_pcp.controle_parada_producao")),
              QString::number(escolhido));
}

TEST_F(TelaParadaTest, TheChronometerShowsTotalHours)
{
    roteiro = [this] {
        EXPECT_EQ(tela->lblCronometro->text(), QStringLiteral("00:00:00"));
        // The server clock gives the elapsed time, and the client tick of 1000 ms refreshes the
        // label.
        relogio(QStringLiteral("2026-12-18 05:30:59"));
        relogioCliente.avanca(1000);
        EXPECT_EQ(tela->lblCronometro->text(), QStringLiteral("00:00:59"));
        relogio(QStringLiteral("2026-12-19 08:33:09"));
        relogioCliente.avanca(1000);
        // From 05:30:00 to 08:33:09 on the next day is 24 h plus 3 h 3 min 9 s. That shows as
        // 27:03:09, so hours do not wrap at 24.
        EXPECT_EQ(tela->lblCronometro->text(), QStringLiteral("27:03:09"));
        controle->selecionaCategoria(controle->categorias().first().id);
        controle->selecionaMotivo(controle->motivos().first().id);
        // Esc with both choices made closes the window and ends the stop.
        tecla(tela, Qt::Key_Escape);
    };
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao();
    // The end time is the session clock at closing.
    EXPECT_EQ(sql(QStringLiteral("select to_char(data_hora_final, 'DD HH24:MI:SS') from orvex_pcp.controle_parada_producao")),
              QStringLiteral("19 08:33:09"));
    relogioCliente.avanca(5000); // stopped with the window
    EXPECT_EQ(tela->lblCronometro->text(), QStringLiteral("27:03:09"));
}

// "&Voltar", Esc and a close request all need both choices; the window stays until then.
TEST_F(TelaParadaTest, EveryCloseRequestNeedsTheReason)
{
    roteiro = [this] {
        // Three close attempts with nothing chosen each warn and leave the window open.
        clica(tela->b_voltar);
        tecla(tela, Qt::Key_Escape);
        tela->close();
        EXPECT_TRUE(tela->isVisible());
        EXPECT_EQ(paradasAbertas(), 1);
        clica(entrada("categoria", controle->categorias().first().id));
        // A category alone is still not enough; this is the fourth warning.
        tecla(tela, Qt::Key_Escape);
        EXPECT_TRUE(tela->isVisible());
        clica(entrada("motivo", controle->motivos().first().id));
        // A close request, once both choices are made, ends the stop.
        tela->close();
        EXPECT_FALSE(tela->isVisible());
    };
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao();
    // Four warnings: three with no choice, one with only a category.
    EXPECT_EQ(operador.textos(), QStringList(4, kMotivoObrigatorio.texto()));
    EXPECT_EQ(paradasAbertas(), 0);
    // Even a plain close request accepts the dialog once both choices are made.
    EXPECT_EQ(tela->result(), QDialog::Accepted);
}

TEST_F(TelaParadaTest, LogoffClosesTheWindowAndThenAsksForTheExit)
{
    roteiro = [this] {
        // Answered No: the window stays.
        clica(tela->b_logoff);
        EXPECT_TRUE(tela->isVisible());
        // Answered Yes: the window closes, but the exit request waits until the modal returns.
        clica(tela->b_logoff);
        EXPECT_FALSE(tela->isVisible());
        EXPECT_EQ(encerramentos, 0);
    };
    operador.respostas = {host::mrNao, host::mrSim};
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    controle->ativaParadaProducao();
    // Exactly one exit request, made after the modal returned.
    EXPECT_EQ(encerramentos, 1);
    EXPECT_EQ(operador.textos(), QStringList(2, kConfirmaLogoff.texto()));
    // Logoff leaves the stop open.
    EXPECT_EQ(paradasAbertas(), 1);
}

} // namespace
