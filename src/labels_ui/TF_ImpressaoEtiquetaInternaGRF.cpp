#include "labels_ui/TF_ImpressaoEtiquetaInternaGRF.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "labels/PacotesGRF.h"
#include "labels_ui/TF_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels_ui/TF_PortaImpressao.h"
#include "labels_ui/TF_VisualizarEtiqueta.h"
#include "labels/zpl/DadosVisualizacao.h"
#include "labels/zpl/RenderizadorZPL.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QTableView *grade(QWidget *pai, const char *nome, QAbstractItemModel *modelo)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(const host::Sessao &sessao, QWidget *parent)
    : TF_Single_Form5(parent), m_sessao(sessao), m_pacotes(std::make_unique<etiquetas::PacotesGRF>(sessao))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    btnConfirmar = adicionaBotao(QStringLiteral("btnConfirmar"), tr("&Arquivos"), tr("Envia .GRF para a Impressora"));
    btnPorta = adicionaBotao(QStringLiteral("btnPorta"), tr("&Porta"), tr("Porta Impressora"));
    btnVisualizar = adicionaBotao(QStringLiteral("btnVisualizar"), tr("&Visualizar"),
                                  tr("Visualizar os gráficos do pacote ou o layout escolhido"));
    botoesAntesDeSair(ToolBar1, B_Sair, {btnConfirmar, btnPorta, btnVisualizar});
    connect(btnConfirmar, &QToolButton::clicked, this, [this] { host::protegido([this] { btnConfirmarClick(); }); });
    connect(btnPorta, &QToolButton::clicked, this, [this] { host::protegido([this] { btnPortaClick(); }); });
    connect(btnVisualizar, &QToolButton::clicked, this, [this] { host::protegido([this] { btnVisualizarClick(); }); });

    m_pacotes->abre();

    auto *layout = new QVBoxLayout(corpo());
    PageControl1 = new QTabWidget(corpo());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsPacotes = new QWidget(PageControl1);
    tsPacotes->setObjectName(QStringLiteral("tsPacotes"));
    auto *paginaPacotes = new QVBoxLayout(tsPacotes);
    grdGRF = grade(tsPacotes, "grdGRF", m_pacotes.get());
    paginaPacotes->addWidget(grdGRF);
    auto *botoes = new QHBoxLayout;
    b_SelecionarTodos = new QPushButton(tr("Selecionar Todos"), tsPacotes);
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    b_DesmarcarTodos = new QPushButton(tr("Desmarcar Todos"), tsPacotes);
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_InverterSelecao = new QPushButton(tr("Inverter Seleção"), tsPacotes);
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    for (QPushButton *b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    paginaPacotes->addLayout(botoes);
    connect(b_SelecionarTodos, &QPushButton::clicked, this, [this] { m_pacotes->selecionaTodos(); });
    connect(b_DesmarcarTodos, &QPushButton::clicked, this, [this] { m_pacotes->desmarcaTodos(); });
    connect(b_InverterSelecao, &QPushButton::clicked, this, [this] { m_pacotes->inverteSelecao(); });

    tsLayouts = new QWidget(PageControl1);
    tsLayouts->setObjectName(QStringLiteral("tsLayouts"));
    auto *paginaLayouts = new QVBoxLayout(tsLayouts);
    grdLayout = grade(tsLayouts, "grdLayout", m_pacotes->layouts());
    paginaLayouts->addWidget(grdLayout);

    PageControl1->addTab(tsPacotes, tr("Pacotes"));
    PageControl1->addTab(tsLayouts, tr("Layouts Utilizados"));
    PageControl1->setCurrentWidget(tsPacotes);
    layout->addWidget(PageControl1);

    btnConfirmar->setEnabled(m_pacotes->rowCount() > 0);
    // On the first row's check: Space toggles it.
    if (m_pacotes->rowCount() > 0)
        grdGRF->setCurrentIndex(m_pacotes->index(0, etiquetas::PacotesGRF::ColSelecionado));
    setFocusProxy(grdGRF);
    grdGRF->setFocus();
    resize(560, 420);
}

TF_ImpressaoEtiquetaInternaGRF::~TF_ImpressaoEtiquetaInternaGRF() = default;

// The package's graphics on the packages page; the layout's template, placeholders unfilled,
// on the layouts page.
void TF_ImpressaoEtiquetaInternaGRF::btnVisualizarClick()
{
    const host::Sessao &sessao = m_sessao;
    std::unique_ptr<TF_VisualizarEtiqueta> janela;
    if (PageControl1->currentWidget() == tsLayouts) {
        const int linha = grdLayout->currentIndex().row();
        const auto &layouts = m_pacotes->layouts()->layouts();
        if (linha < 0 || linha >= layouts.size())
            return;
        const etiquetas::zpl::ModeloParaVisualizar modelo = etiquetas::zpl::ModeloDoLayout(sessao, layouts.at(linha).id);
        if (modelo.zpl.isEmpty()) {
            host::Interacao::atual().mensagem(host::Icone::Aviso, QString(),
                                              tr("O layout escolhido não tem etiqueta ZPL para visualizar."), host::Botoes::Ok);
            return;
        }
        janela = CriaVisualizacao(modelo.zpl, modelo.dpi, sessao, this);
    } else {
        const int linha = grdGRF->currentIndex().row();
        if (linha < 0 || linha >= m_pacotes->pacotes().size())
            return;
        etiquetas::zpl::RenderizadorZPL renderizador;
        renderizador.carregaGraficos(etiquetas::zpl::ArquivosGraficos(sessao, m_pacotes->pacotes().at(linha).id));
        janela = std::make_unique<TF_VisualizarEtiqueta>(
            renderizador.desenha(etiquetas::zpl::MostruarioGraficos(renderizador)), renderizador.dpi(), this);
    }
    host::Interacao::atual().executaModal(janela.get());
}

void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    m_pacotes->encerra();
    TF_Single_Form5::B_SairClick();
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    if (!btnConfirmar->isEnabled())
        return;
    std::unique_ptr<etiquetas::ArquivosGRF> arquivos = m_pacotes->preparaArquivos();
    if (!arquivos)
        return;
    TF_ImpressaoEtiquetaInternaGRF_Enviar enviar(std::move(arquivos), this);
    host::Interacao::atual().executaModal(&enviar);
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick()
{
    TF_PortaImpressao porta(this);
    host::Interacao::atual().executaModal(&porta);
}
