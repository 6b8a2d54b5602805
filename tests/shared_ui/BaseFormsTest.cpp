/*
 * Exercises the form widgets with simulated keys and focus changes. It covers TNumEdit's key
 * filtering, parsing, display and range check under the Brazilian Portuguese locale, and
 * TLabel3D's style settings. It also covers Enter navigation and the close, accept and cancel
 * actions of TF_Single_Form5 and TFilter5. The fixture sets the default locale and restores the
 * previous one afterwards, so the change does not leak into other tests. Windows are shown through
 * teste::ativa before keys are sent.
 */
#include "shared_ui/BaseForms.h"
#include "shared_ui/TLabel3D.h"
#include "shared_ui/TNumEdit.h"
#include "support/Teclas.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Numbers as a Brazilian plant writes them: comma decimals, dot thousands.
class TNumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the change so TearDown can put it back.
        antes = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override { QLocale::setDefault(antes); }
    QLocale antes;
};

struct CasoTecla {
    const char *texto;
    int decimais;
    int cursor; // -1: whole text selected
    const char *teclas;
    const char *esperado;
};

// Parameterised on the locale fixture, so every key case also runs with comma decimals.
class TNumEditTeclas : public TNumEditTest, public ::testing::WithParamInterface<CasoTecla> {};

TEST_P(TNumEditTeclas, FiltersKeysAsTheOperatorTypes)
{
    const CasoTecla &c = GetParam();
    TNumEdit e;
    e.setDecimals(c.decimais);
    e.setText(QString::fromUtf8(c.texto));
    // A negative cursor selects everything, so the typed keys replace the text.
    if (c.cursor < 0)
        e.selectAll();
    else
        e.setCursorPosition(c.cursor);
    teste::digita(&e, QString::fromUtf8(c.teclas));
    EXPECT_EQ(e.text().toStdString(), c.esperado) << c.texto << " + " << c.teclas;
}

// Each row gives the starting text, the decimals allowed, the caret position, the keys typed and
// the text expected; \b is Backspace.
INSTANTIATE_TEST_SUITE_P(
    Casos, TNumEditTeclas,
    ::testing::Values(
        CasoTecla{"12", 2, 2, "-", "-12"},             // minus toggles the sign...
        CasoTecla{"12", 2, 2, "--", "12"},             // ...and back
        CasoTecla{"0", 2, 1, "-", "0"},                // zero has no sign
        CasoTecla{"-12", 2, 0, "5", "-12"},            // nothing before the minus sign
        CasoTecla{"-12", 2, 0, "\b", "-12"},
        CasoTecla{"5", 0, 1, ",", "5"},                // no separator without decimals
        CasoTecla{"5", 0, 1, ".", "5"},
        CasoTecla{"3,45", 2, 4, "6", "3,45"},          // decimals full, caret at the end
        CasoTecla{"3,45", 2, 3, "9", "3,49"},          // overtyping the last decimal
        CasoTecla{"3,45", 2, 4, "\b", "3,4"},          // Backspace always works
        CasoTecla{"1,5", 2, 0, ".", "1,5"},            // a second separator only moves the caret
        CasoTecla{"1,5", 2, 0, ".7", "1,75"},
        CasoTecla{"12345", 2, 2, ",", "12,34"},        // separator inside keeps the allowed decimals
        CasoTecla{"12", 2, 2, ".5", "12,5"},           // "." becomes the locale's separator
        CasoTecla{"12", 2, 2, "a", "12"},              // letters refused
        CasoTecla{"12", 2, -1, "-", "-"},              // whole text selected: typed normally
        CasoTecla{"12", 2, -1, "7", "7"},
        CasoTecla{"12", 2, -1, ",", ","}));

TEST_F(TNumEditTest, ReadsDigitsAndShowsSeparatorsWhenNotFocused)
{
    TNumEdit e;
    e.setObjectName(QStringLiteral("nEdtPeso"));
    e.setText(QStringLiteral("1.234,5"));
    // Dots are read as thousands separators and the comma as the decimal point, giving 1234.5.
    EXPECT_DOUBLE_EQ(e.Value(), 1234.5);
    EXPECT_EQ(e.textoExibido(), QStringLiteral("1.234,50"));
    e.setShowSeparator(false);
    EXPECT_EQ(e.textoExibido(), QStringLiteral("1234,50"));
    // The currency sign, spaces and unit are skipped; the minus sign is kept.
    e.setText(QStringLiteral("-R$ 7,25 kg"));
    EXPECT_DOUBLE_EQ(e.Value(), -7.25);
    e.setText(QStringLiteral("nEdtPeso")); // the design-time placeholder
    EXPECT_EQ(e.Value(), 0.0);
    // The text written by setValue has no thousands separator, only the display does.
    e.setValue(1234.5);
    EXPECT_EQ(e.text(), QStringLiteral("1234,50"));
    e.setDecimals(0);
    // Going to zero decimals rounds 1234.5 up to 1235.
    EXPECT_EQ(e.text(), QStringLiteral("1235"));
}

TEST_F(TNumEditTest, LeavingOutOfRangeKeepsTheFocus)
{
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *e = new TNumEdit(&janela);
    auto *outro = new QLineEdit(&janela);
    layout->addWidget(e);
    layout->addWidget(outro);
    e->setMinValue(1);
    e->setMaxValue(10);
    int avisos = 0;
    // Counts the warnings given when the field is left with an out-of-range value.
    e->OnOutOfRange = [&](TNumEdit *) { ++avisos; };
    teste::ativa(&janela);

    // 11 and 0.5 fall outside 1..10 and keep the focus; 10, the maximum, lets it go, so there are
    // two warnings in all.
    for (const auto &[valor, fica] : {std::pair{11.0, true}, std::pair{0.5, true}, std::pair{10.0, false}}) {
        e->setFocus();
        QApplication::processEvents();
        e->setValue(valor);
        outro->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(e->hasFocus(), fica) << valor;
    }
    EXPECT_EQ(avisos, 2);
}

// Enter moves to the next field; from the last it wraps to the first.
TEST(BaseForms, EnterMovesAlongTheTabOrder)
{
    TF_Single_Form5 tela;
    // Fields go into the form's body in order, which sets their tab order.
    auto *layout = new QVBoxLayout(tela.corpo());
    QList<QLineEdit *> campos;
    for (int i = 0; i < 3; ++i) {
        campos << new QLineEdit(tela.corpo());
        layout->addWidget(campos.last());
    }
    teste::ativa(&tela);

    campos[0]->setFocus();
    teste::tecla(campos[0], Qt::Key_Return);
    EXPECT_TRUE(campos[1]->hasFocus());
    // Keypad Enter acts like Return.
    teste::tecla(campos[1], Qt::Key_Enter);
    EXPECT_TRUE(campos[2]->hasFocus());
    teste::tecla(campos[2], Qt::Key_Return);
    EXPECT_TRUE(campos[0]->hasFocus()) << "from the last field back to the first";
}

TEST(BaseForms, EnterInAGridWalksTheColumns)
{
    for (const bool filtro : {false, true}) {
        std::unique_ptr<QDialog> tela;
        QWidget *corpo;
        if (filtro) {
            auto *f = new TFilter5;
            corpo = f->corpo();
            tela.reset(f);
        } else {
            auto *f = new TF_Single_Form5;
            corpo = f->corpo();
            tela.reset(f);
        }
        // The grid sits in the body of either a TFilter5 or a TF_Single_Form5, and both must
        // behave the same.
        auto *grade = new QTableView(corpo);
        QStandardItemModel modelo(2, 3);
        grade->setModel(&modelo);
        (new QVBoxLayout(corpo))->addWidget(grade);
        teste::ativa(tela.get());
        grade->setFocus();
        grade->setCurrentIndex(modelo.index(1, 1));
        // From (1,1) Return goes to (1,2); from the last column it wraps to (1,0) on the same row,
        // and focus stays in the grid.
        teste::tecla(grade, Qt::Key_Return);
        EXPECT_EQ(grade->currentIndex(), modelo.index(1, 2));
        teste::tecla(grade, Qt::Key_Return);
        EXPECT_EQ(grade->currentIndex(), modelo.index(1, 0));
        EXPECT_TRUE(grade->hasFocus());
    }
}

TEST(BaseForms, SairAndEscClose)
{
    TF_Single_Form5 tela;
    teste::ativa(&tela);
    EXPECT_EQ(tela.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(tela.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
    // Sair1 is bound to Escape; triggering it, like clicking B_Sair, hides the form.
    EXPECT_EQ(tela.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    tela.Sair1->trigger();
    EXPECT_FALSE(tela.isVisible());
    // Shown again so the button is tried on a visible form.
    teste::ativa(&tela);
    tela.B_Sair->click();
    EXPECT_FALSE(tela.isVisible());
}

TEST(BaseForms, FilterOkAndCancelEndTheDialog)
{
    for (const bool ok : {true, false}) {
        TFilter5 dialogo;
        auto *campo = new QLineEdit(dialogo.corpo());
        (new QVBoxLayout(dialogo.corpo()))->addWidget(campo);
        teste::ativa(&dialogo);
        campo->setFocus();
        (ok ? dialogo.SpeedButton2 : dialogo.SpeedButton1)->click();
        EXPECT_EQ(dialogo.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(campo->hasFocus()) << "the active control is left first";
    }
}

} // namespace

namespace {

TEST(TLabel3D, StylesSetDepthsAndSwapColours)
{
    // Created with no size given, it takes its size hint.
    TLabel3D rotulo(QStringLiteral("Peso Líquido"));
    EXPECT_EQ(rotulo.size(), rotulo.sizeHint()) << "auto size";
    // Lowered sets the highlight colour to black and the shadow to white.
    rotulo.setStyle(TLabelStyle::lsLowered);
    EXPECT_EQ(rotulo.ColorHigh, QColor(Qt::black));
    EXPECT_EQ(rotulo.ColorShadow, QColor(Qt::white));
    rotulo.setStyle(TLabelStyle::lsFloating);
    EXPECT_EQ(rotulo.DepthHigh(), 0);
    EXPECT_EQ(rotulo.DepthShadow(), 5);
    rotulo.setStyle(TLabelStyle::lsRaised);
    EXPECT_EQ(rotulo.DepthHigh(), 1);
    EXPECT_EQ(rotulo.DepthShadow(), 1);
    // Painting draws the caption three times without touching the size.
    QImage imagem(rotulo.size(), QImage::Format_ARGB32);
    rotulo.render(&imagem);
    EXPECT_EQ(rotulo.size(), rotulo.sizeHint());
}

} // namespace
