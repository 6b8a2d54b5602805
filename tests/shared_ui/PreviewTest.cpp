#include "shared_ui/RelatorioTabela.h"
#include "shared_ui/RelatorioVisualizador.h"
#include "shared_ui/TF_Preview.h"
#include "shared_ui/TNumEdit.h"
#include "support/InteracaoTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Zoom = RelatorioVisualizador::Zoom;

// Pages of a PDF: its page objects ("/Type /Page", never "/Type /Pages").
int paginasDoPdf(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString conteudo = QString::fromLatin1(f.readAll());
    return int(conteudo.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        relatorio.defineTitulo(QStringLiteral("Relação de Pallets"));
        relatorio.adicionaColuna({QStringLiteral("Pallet"), 1, Qt::AlignRight});
        relatorio.adicionaColuna({QStringLiteral("Produto"), 4});
        // Exactly three pages: records until the third page starts.
        for (int i = 1; relatorio.paginas() < 3; ++i)
            relatorio.adicionaLinha({i, QStringLiteral("Costela bovina congelada")});
        ASSERT_EQ(relatorio.paginas(), 3);
    }

    // Opens the preview the way a screen does and runs `passos` while it is on screen.
    void abre(const std::function<void()> &passos, const std::function<int(QDialog *)> &outroModal = {})
    {
        operador.aoExibirModal = [&](QDialog *d) {
            if (d != &tela)
                return outroModal ? outroModal(d) : int(QDialog::Rejected);
            tela.show();
            QApplication::processEvents();
            passos();
            tela.close();
            return tela.result();
        };
        tela.Execute(relatorio);
        EXPECT_EQ(operador.modais.value(0), QStringLiteral("Visualização"));
    }

    void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &texto = {})
    {
        QKeyEvent e(QEvent::KeyPress, k, m, texto);
        QApplication::sendEvent(tela.NumEdit1, &e);
    }

    void digitaPagina(const QString &numero)
    {
        tela.NumEdit1->setFocus();
        tela.NumEdit1->selectAll();
        for (const QChar c : numero)
            tecla(Qt::Key_0 + c.digitValue(), Qt::NoModifier, c);
        tecla(Qt::Key_Return);
    }

    QScrollBar *vertical() const { return tela.ppViewer1->verticalScrollBar(); }

    void esperaPagina(int pagina, const char *onde)
    {
        EXPECT_EQ(tela.ppViewer1->paginaAtual(), pagina) << onde;
        EXPECT_EQ(tela.NumEdit1->Value(), pagina) << onde;
        EXPECT_EQ(tela.L_Status->text(), QStringLiteral("Página %1 de 3").arg(pagina)) << onde;
    }

    RelatorioTabela relatorio;
    teste::InteracaoTeste operador;
    TF_Preview tela;
    QTemporaryDir pasta;
};

TEST_F(PreviewTest, OpensOnTheFirstPageAtPageWidth)
{
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_EQ(tela.L_Status->text(), QStringLiteral("..."));
    bool aberta = false;
    abre([&] {
        aberta = true;
        esperaPagina(1, "opening");
        EXPECT_TRUE(tela.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(tela.AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(tela.ppViewer1->modoZoom(), Zoom::LarguraPagina);
        const QRect pagina = tela.ppViewer1->retanguloPagina();
        EXPECT_EQ(pagina.left(), RelatorioVisualizador::kEspacoMorto);
        EXPECT_EQ(pagina.width(), tela.ppViewer1->viewport()->width() - 2 * RelatorioVisualizador::kEspacoMorto);
        EXPECT_EQ(pagina.top(), RelatorioVisualizador::kEspacoMorto);
        EXPECT_EQ(tela.focusWidget(), tela.NumEdit1);
        // The page itself is on screen in the page colour.
        const QImage imagem = tela.ppViewer1->viewport()->grab().toImage();
        EXPECT_EQ(imagem.pixel(pagina.left() + 5, pagina.top() + 5), tela.palette().color(QPalette::Base).rgb());
        EXPECT_EQ(imagem.pixel(5, 5), tela.palette().color(QPalette::Dark).rgb());

        tela.B_Sair->click();
        EXPECT_FALSE(tela.isVisible());
    });
    EXPECT_TRUE(aberta);
}

TEST_F(PreviewTest, ToolbarAndPopupCarryTheirNamesTextsAndShortcuts)
{
    struct Botao {
        const char *nome;
        QString texto, dica;
    };
    const Botao botoes[] = {
        {"B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela")},
        {"B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório")},
        {"B_Pdf", QStringLiteral("&PDF"), QStringLiteral("Gravar o relatório em PDF")},
        {"SpeedButton3", QString(), QStringLiteral("Primeira página")},
        {"SpeedButton4", QString(), QStringLiteral("Página anterior")},
        {"SpeedButton5", QString(), QStringLiteral("Próxima página")},
        {"SpeedButton6", QString(), QStringLiteral("Última página")},
    };
    for (const Botao &b : botoes) {
        auto *botao = tela.findChild<QToolButton *>(QString::fromLatin1(b.nome));
        ASSERT_NE(botao, nullptr) << b.nome;
        EXPECT_EQ(botao->text(), b.texto) << b.nome;
        EXPECT_EQ(botao->toolTip(), b.dica) << b.nome;
    }
    auto *campo = tela.findChild<TNumEdit *>(QStringLiteral("NumEdit1"));
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->toolTip(), QStringLiteral("Ir para a página ..."));
    EXPECT_EQ(campo->Decimals(), 0);
    EXPECT_EQ(campo->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_NE(tela.findChild<QComboBox *>(QStringLiteral("AdrockComboBox1")), nullptr);

    QStringList menu;
    for (QAction *a : tela.PopupMenu1->actions())
        menu << a->text() + QLatin1Char('=') + a->shortcut().toString();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Imprime=Ctrl+P"), QStringLiteral("Ir para página ...=Ctrl+G"),
                                 QStringLiteral("Zoom=Ctrl+Z"), QStringLiteral("Sair=Esc")}));
    abre([&] {
        tela.Zoom1->trigger();
        EXPECT_EQ(tela.focusWidget(), tela.AdrockComboBox1);
        tela.IrPagina1->trigger();
        EXPECT_EQ(tela.focusWidget(), tela.NumEdit1);
        // Ctrl+Z typed in the page field is the zoom list, not the edit's undo.
        tecla(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(tela.focusWidget(), tela.AdrockComboBox1);
        tela.Sair1->trigger();
        EXPECT_FALSE(tela.isVisible());
    });
}

TEST_F(PreviewTest, ButtonsAndThePageFieldMoveBetweenPages)
{
    struct Passo {
        const char *nome;
        std::function<void()> acao;
        int pagina;
    };
    const Passo passos[] = {
        {"next", [&] { tela.SpeedButton5->click(); }, 2},
        {"last", [&] { tela.SpeedButton6->click(); }, 3},
        {"next on the last", [&] { tela.SpeedButton5->click(); }, 3},
        {"previous", [&] { tela.SpeedButton4->click(); }, 2},
        {"first", [&] { tela.SpeedButton3->click(); }, 1},
        {"previous on the first", [&] { tela.SpeedButton4->click(); }, 1},
        {"typed 3", [&] { digitaPagina(QStringLiteral("3")); }, 3},
        {"typed 2", [&] { digitaPagina(QStringLiteral("2")); }, 2},
        {"typed beyond the end", [&] { digitaPagina(QStringLiteral("9")); }, 3},
        {"typed 0", [&] { digitaPagina(QStringLiteral("0")); }, 1},
        {"Ctrl+End", [&] { tecla(Qt::Key_End, Qt::ControlModifier); }, 3},
        {"Ctrl+Home", [&] { tecla(Qt::Key_Home, Qt::ControlModifier); }, 1},
        {"typed, then leaving the field", [&] {
             tela.NumEdit1->setFocus();
             tela.NumEdit1->setValue(2);
             tela.AdrockComboBox1->setFocus();
         }, 2},
    };
    abre([&] {
        for (const Passo &p : passos) {
            p.acao();
            esperaPagina(p.pagina, p.nome);
        }
    });
}

TEST_F(PreviewTest, ZoomChoicesSetTheViewerAndReturnToThePageField)
{
    struct Caso {
        QString item;
        Zoom modo;
        qreal percentual; // 0: depends on the window
    };
    const Caso casos[] = {
        {QStringLiteral("Tamanho Normal"), Zoom::Percentual, 100},
        {QStringLiteral("10%"), Zoom::Percentual, 10},
        {QStringLiteral("25%"), Zoom::Percentual, 25},
        {QStringLiteral("50%"), Zoom::Percentual, 50},
        {QStringLiteral("75%"), Zoom::Percentual, 75},
        {QStringLiteral("100%"), Zoom::Percentual, 100},
        {QStringLiteral("150%"), Zoom::Percentual, 150},
        {QStringLiteral("Página Inteira"), Zoom::PaginaInteira, 0},
        {QStringLiteral("Largura da Página"), Zoom::LarguraPagina, 0},
    };
    abre([&] {
        ASSERT_EQ(tela.AdrockComboBox1->count(), 9);
        QStringList itens;
        for (int i = 0; i < tela.AdrockComboBox1->count(); ++i)
            itens << tela.AdrockComboBox1->itemText(i);
        EXPECT_EQ(itens, (QStringList{QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                                      QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                                      QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                                      QStringLiteral("150%")}));
        QMap<QString, QRect> paginas;
        for (const Caso &c : casos) {
            tela.AdrockComboBox1->setFocus();
            tela.AdrockComboBox1->setCurrentText(c.item);
            EXPECT_EQ(tela.ppViewer1->modoZoom(), c.modo) << c.item.toStdString();
            if (c.percentual > 0) {
                EXPECT_NEAR(tela.ppViewer1->percentual(), c.percentual, 0.01) << c.item.toStdString();
            }
            EXPECT_EQ(tela.focusWidget(), tela.NumEdit1) << c.item.toStdString();
            paginas[c.item] = tela.ppViewer1->retanguloPagina();
        }
        EXPECT_EQ(paginas[QStringLiteral("Tamanho Normal")], paginas[QStringLiteral("100%")]);
        EXPECT_LT(paginas[QStringLiteral("100%")].width(), paginas[QStringLiteral("150%")].width());
        // The whole page fits inside the dead space.
        const QRect inteira = paginas[QStringLiteral("Página Inteira")];
        const QSize vista = tela.ppViewer1->viewport()->size();
        EXPECT_GE(inteira.top(), RelatorioVisualizador::kEspacoMorto);
        EXPECT_LE(inteira.bottom(), vista.height() - RelatorioVisualizador::kEspacoMorto);
        EXPECT_LE(inteira.right(), vista.width() - RelatorioVisualizador::kEspacoMorto);
    });
}

TEST_F(PreviewTest, PageKeysScrollFirstAndTurnThePageAtTheEdge)
{
    abre([&] {
        ASSERT_GT(vertical()->maximum(), 0) << "the page must be taller than the window";
        // Page Down scrolls through page 1, then turns to the top of page 2.
        int toques = 0;
        while (tela.ppViewer1->paginaAtual() == 1 && toques < 100) {
            const bool noFim = tela.ppViewer1->noFim();
            tecla(Qt::Key_PageDown);
            ++toques;
            if (!noFim) {
                EXPECT_EQ(tela.ppViewer1->paginaAtual(), 1) << "turned before reaching the bottom";
            }
        }
        EXPECT_GT(toques, 1);
        esperaPagina(2, "after scrolling through page 1");
        EXPECT_EQ(vertical()->value(), 0);

        // Page Up at the top goes back to the bottom of page 1.
        tecla(Qt::Key_PageUp);
        esperaPagina(1, "Page Up at the top of page 2");
        EXPECT_EQ(vertical()->value(), vertical()->maximum());
        tecla(Qt::Key_PageUp);
        EXPECT_EQ(vertical()->value(), vertical()->maximum() - 10 * vertical()->singleStep());

        // Home/End and the arrows scroll inside the page.
        tecla(Qt::Key_Home);
        EXPECT_EQ(vertical()->value(), 0);
        tecla(Qt::Key_Down);
        EXPECT_EQ(vertical()->value(), vertical()->singleStep());
        tecla(Qt::Key_Up);
        EXPECT_EQ(vertical()->value(), 0);
        tecla(Qt::Key_PageUp);
        esperaPagina(1, "Page Up at the top of the first page");

        // Page Down at the bottom of the last page stays there.
        tecla(Qt::Key_End, Qt::ControlModifier);
        tecla(Qt::Key_End);
        EXPECT_TRUE(tela.ppViewer1->noFim());
        tecla(Qt::Key_PageDown);
        esperaPagina(3, "Page Down at the bottom of the last page");
        EXPECT_TRUE(tela.ppViewer1->noFim());

        // At 150% the page is wider than the window: Left/Right scroll sideways.
        tela.AdrockComboBox1->setCurrentText(QStringLiteral("150%"));
        QScrollBar *h = tela.ppViewer1->horizontalScrollBar();
        ASSERT_GT(h->maximum(), 0);
        tecla(Qt::Key_Right);
        EXPECT_EQ(h->value(), h->singleStep());
        tecla(Qt::Key_Left);
        EXPECT_EQ(h->value(), 0);
    });
}

TEST_F(PreviewTest, PdfButtonWritesEveryPageToTheChosenFile)
{
    const QString arquivo = pasta.filePath(QStringLiteral("pallets.pdf"));
    abre(
        [&] {
            tela.SpeedButton6->click();
            tela.B_Pdf->click();
        },
        [&](QDialog *d) {
            auto *arquivos = qobject_cast<QFileDialog *>(d);
            EXPECT_NE(arquivos, nullptr);
            if (!arquivos)
                return int(QDialog::Rejected);
            arquivos->selectFile(arquivo);
            return int(QDialog::Accepted);
        });
    EXPECT_EQ(paginasDoPdf(arquivo), 3);
    EXPECT_TRUE(tela.L_Status->text().contains(QStringLiteral("pallets.pdf")));
}

TEST_F(PreviewTest, CancellingThePdfFileChoiceWritesNothing)
{
    abre([&] { tela.B_Pdf->click(); }, [](QDialog *) { return int(QDialog::Rejected); });
    EXPECT_EQ(operador.modais.size(), 2);
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

TEST_F(PreviewTest, PrintingGoesThroughThePrintDialogAndPrintsTheChosenPages)
{
    struct Caso {
        QPrinter::PrintRange faixa;
        int de, ate;
        int paginas;
    };
    const Caso casos[] = {
        {QPrinter::AllPages, 0, 0, 3},
        {QPrinter::PageRange, 2, 3, 2},
        {QPrinter::CurrentPage, 0, 0, 1},
    };
    int n = 0;
    for (const Caso &c : casos) {
        const QString arquivo = pasta.filePath(QStringLiteral("impressao%1.pdf").arg(++n));
        abre(
            [&] {
                tela.SpeedButton5->click();
                tela.B_Imprime->click();
            },
            [&](QDialog *d) {
                auto *impressao = qobject_cast<QPrintDialog *>(d);
                EXPECT_NE(impressao, nullptr);
                if (!impressao)
                    return int(QDialog::Rejected);
                QPrinter *impressora = impressao->printer();
                impressora->setOutputFormat(QPrinter::PdfFormat);
                impressora->setOutputFileName(arquivo);
                impressora->setPrintRange(c.faixa);
                impressora->setFromTo(c.de, c.ate);
                return int(QDialog::Accepted);
            });
        EXPECT_EQ(paginasDoPdf(arquivo), c.paginas) << n;
    }
}

} // namespace
