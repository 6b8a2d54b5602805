// The preview window: reached from the VISUALIZAR port on another thread, and from the
// graphics package pick list for a package's graphics and for a layout in use.
#include "labels/PacotesGRF.h"
#include "labels/SaidaImpressora.h"
#include "labels_ui/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels_ui/TF_VisualizarEtiqueta.h"

#include "db/Database.h"
#include "host/Rotinas.h"
#include "support/BancoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(VisualizarEtiqueta, WindowShowsLabelsZoomAndLeftOutCommands)
{
    etiquetas::zpl::RenderizadorZPL r;
    TF_VisualizarEtiqueta janela(r.desenha("^XA^PW100^LL50^FO0,0^GB10,10,10^FS^MMT^XZ^XA^PW200^LL80^XZ"), 203);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Visualizar Etiqueta"));
    EXPECT_EQ(janela.cbEtiqueta->count(), 2);
    EXPECT_EQ(janela.lblImagem->pixmap().size(), QSize(100, 50));
    janela.defineZoom(200);
    EXPECT_EQ(janela.lblImagem->pixmap().size(), QSize(200, 100));
    janela.cbEtiqueta->setCurrentIndex(1);
    EXPECT_EQ(janela.lblImagem->pixmap().size(), QSize(400, 160));
    ASSERT_EQ(janela.lstNaoSuportados->count(), 1);
    EXPECT_EQ(janela.lstNaoSuportados->item(0)->text(), QStringLiteral("^MM"));

    // A text without any label still opens, and says so.
    TF_VisualizarEtiqueta vazia(r.desenha("~DGR:A.GRF,1,1,FF"), 203);
    EXPECT_FALSE(vazia.cbEtiqueta->isEnabled());
    EXPECT_TRUE(vazia.lblImagem->pixmap().isNull());
    EXPECT_FALSE(vazia.lblImagem->text().isEmpty());
}

class VisualizarEtiquetaBanco : public teste::BancoAdotado {
protected:
    void TearDown() override
    {
        etiquetas::DefineVisualizador({});
        BancoAdotado::TearDown();
    }
    host::Sessao sessao;
    teste::InteracaoTeste operador;
};

QList<TF_VisualizarEtiqueta *> janelasAbertas()
{
    QList<TF_VisualizarEtiqueta *> janelas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *j = qobject_cast<TF_VisualizarEtiqueta *>(w); j && j->isVisible())
            janelas << j;
    return janelas;
}

// A label sent from another thread opens its window on the main one, with the packages' logo.
TEST_F(VisualizarEtiquetaBanco, PortOpensTheWindowFromAnotherThread)
{
    InstalaVisualizadorEtiquetas();
    std::thread envio([] {
        const etiquetas::saida::ResolucaoVisualizacao dpi(QStringLiteral("2"));
        etiquetas::EnviaTextoPorta(QStringLiteral("^XA^FO10,10^XGR:LOGO.GRF,1,1^FS^XZ"), QStringLiteral("VISUALIZAR"));
    });
    envio.join();
    ASSERT_TRUE(teste::esperaAte([] { return janelasAbertas().size() == 1; }));
    QPointer<TF_VisualizarEtiqueta> janela = janelasAbertas().first();
    EXPECT_EQ(janela->resultado().naoSuportados, QStringList{}) << "the logo comes from the packages";
    ASSERT_EQ(janela->resultado().etiquetas.size(), 1);
    EXPECT_EQ(janela->resultado().etiquetas.first().imagem.width(), 1200) << "four inches at 300 dpi";
    janela->close();
    EXPECT_TRUE(teste::esperaAte([&janela] { return janela.isNull(); })) << "closing frees it";
}

TEST_F(VisualizarEtiquetaBanco, PickListPreviewsPackagesAndLayouts)
{
    LimpaClausulaIn(etiquetas::kChaveLayoutsEmUso);
    InsereClausulaIn(etiquetas::kChaveLayoutsEmUso, 4.0);
    InsereClausulaIn(etiquetas::kChaveLayoutsEmUso, 5.0);
    TF_ImpressaoEtiquetaInternaGRF t(sessao);
    teste::ativa(&t);
    EXPECT_LT(t.btnPorta->x(), t.btnVisualizar->x());
    EXPECT_LT(t.btnVisualizar->x(), t.B_Sair->x());

    QList<etiquetas::zpl::ResultadoZPL> vistos;
    operador.aoExibirModal = [&vistos](QDialog *d) {
        auto *v = qobject_cast<TF_VisualizarEtiqueta *>(d);
        EXPECT_NE(v, nullptr);
        if (v)
            vistos << v->resultado();
        return 0;
    };
    // The first package: the demo logo, drawn under its name.
    t.btnVisualizar->click();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos.first().naoSuportados, QStringList{});
    ASSERT_EQ(vistos.first().etiquetas.size(), 1);

    // A layout in use: its template with the placeholders as they are; the barcode's
    // placeholder is no Code 128 data, and the list says so.
    t.PageControl1->setCurrentWidget(t.tsLayouts);
    const int linha4 = t.pacotes()->layouts()->layouts().first().id == 4 ? 0 : 1;
    t.grdLayout->setCurrentIndex(t.pacotes()->layouts()->index(linha4, 0));
    t.btnVisualizar->click();
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos.last().naoSuportados, QStringList{QStringLiteral("^BC: código de invocação >>")});
    EXPECT_EQ(vistos.last().etiquetas.size(), 1);
    EXPECT_EQ(operador.modais, (QStringList{QStringLiteral("Visualizar Etiqueta"), QStringLiteral("Visualizar Etiqueta")}));

    // A field-table layout has nothing to draw: the operator is told, no window.
    t.grdLayout->setCurrentIndex(t.pacotes()->layouts()->index(1 - linha4, 0));
    t.btnVisualizar->click();
    EXPECT_EQ(vistos.size(), 2);
    EXPECT_EQ(operador.textos(), QStringList{QStringLiteral("O layout escolhido não tem etiqueta ZPL para visualizar.")});
}

} // namespace
