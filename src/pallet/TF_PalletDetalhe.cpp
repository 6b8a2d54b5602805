#include "pallet/TF_PalletDetalhe.h"

#include "db/Campos.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Rotinas.h"
#include "shared_ui/RelatorioTabela.h"
#include "shared_ui/TF_Preview.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString formataPeso(const QVariant &v)
{
    return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'f', 2);
}

// The grid's "Produto" column.
constexpr int kColunaProduto = 2;

} // namespace

TF_PalletDetalhe::TF_PalletDetalhe(const host::Sessao &sessao, const pallet::CabecalhoPallet &cabecalho, QWidget *parent)
    : TF_Single_Form5(parent), m_detalhe(std::make_unique<pallet::DetalhePallet>(sessao, cabecalho))
{
    setObjectName(QStringLiteral("F_PalletDetalhe"));
    setWindowTitle(tr("Detalhes do Pallet"));
    resize(980, 600);

    b_Imprimir = adicionaBotao(QStringLiteral("b_Imprimir"), tr("&Imprimir"), tr("Imprimir os detalhes do pallet"));
    connect(b_Imprimir, &QToolButton::clicked, this, [this] { host::protegido([this] { b_ImprimirClick(); }); });

    auto *layout = new QVBoxLayout(corpo());
    auto *painel = new QFrame(corpo());
    painel->setObjectName(QStringLiteral("PanelPallet"));
    auto *grade = new QGridLayout(painel);
    QFont negrito = font();
    negrito.setBold(true);
    auto campo = [&](QLabel *&valor, const char *nome, const QString &rotulo, const QString &texto, int coluna,
                     int largura) {
        auto *r = new QLabel(rotulo, painel);
        valor = new QLabel(texto, painel);
        valor->setObjectName(QString::fromLatin1(nome));
        valor->setFont(negrito);
        valor->setFrameShape(QFrame::StyledPanel);
        valor->setMinimumHeight(24);
        r->setBuddy(valor);
        grade->addWidget(r, 0, coluna, 1, largura);
        grade->addWidget(valor, 1, coluna, 1, largura);
    };
    const auto numero = [](const QVariant &v) { return v.isNull() ? QString() : db::inteiro(db::numero(v)); };
    campo(DBTextPallet, "DBTextPallet", tr("Pallet"), numero(cabecalho.id_pallet), 0, 1);
    campo(DBTextQuantidade, "DBTextQuantidade", tr("Qtde Etiquetas"), numero(cabecalho.quantidade_caixas), 1, 1);
    campo(DBTextProduto, "DBTextProduto", tr("Produto"), cabecalho.produto, 2, 2);
    campo(DBTextCliente, "DBTextCliente", tr("Cliente"), cabecalho.cliente, 4, 2);
    for (int c = 0; c < 6; ++c)
        grade->setColumnStretch(c, 1);
    layout->addWidget(painel);

    DBGrid1 = new QTableView(corpo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DS_LoteEntrada = new db::QueryModel(&m_detalhe->Q_LoteEntrada(), this);
    DS_LoteEntrada->setColumns({
        {QStringLiteral("data_producao"), tr("Data de Produção")},
        {QStringLiteral("numero_caixa"), tr("Número de Série")},
        {QStringLiteral("produto"), tr("Produto")},
        {QStringLiteral("quantidade"), tr("Quantidade")},
        {QStringLiteral("numero_lote"), tr("Lote")},
        {QStringLiteral("peso_embalagem"), tr("Tara Emb."), formataPeso},
        {QStringLiteral("tara_caixa"), tr("Tara Caixa"), formataPeso},
        {QStringLiteral("tara_total"), tr("Tara Total"), formataPeso},
        {QStringLiteral("peso_bruto"), tr("Peso Bruto"), formataPeso},
        {QStringLiteral("peso_liquido"), tr("Peso Líquido"), formataPeso},
    });
    DBGrid1->setModel(DS_LoteEntrada);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
}

TF_PalletDetalhe::~TF_PalletDetalhe() = default;

void TF_PalletDetalhe::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
}

void TF_PalletDetalhe::FormShow()
{
    DBGrid1->setColumnHidden(kColunaProduto, !m_detalhe->mostraProduto());
    m_detalhe->abre();
}

void TF_PalletDetalhe::b_ImprimirClick()
{
    if (!m_detalhe->Q_LoteEntrada().isActive())
        m_detalhe->abre();
    if (!m_logo)
        m_logo = LogotipoEmpresa();
    RelatorioTabela relatorio;
    montaRelatorio(m_detalhe->relatorio(), relatorio, *m_logo);
    TF_Preview preview(this);
    preview.Execute(relatorio);
}

void TF_PalletDetalhe::montaRelatorio(const pallet::DadosRelatorioPallet &dados, RelatorioTabela &r, const QImage &logo)
{
    // Nine columns of numbers and their titles read best across the page.
    r.defineFormato(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
    r.defineTitulo(dados.titulo);
    r.defineLogotipo(logo);
    r.defineCodigoBarras(dados.codigoBarras);
    for (const auto &[rotulo, valor] : dados.cabecalho)
        r.adicionaCabecalho(rotulo, valor);
    for (const pallet::DadosRelatorioPallet::Coluna &c : dados.colunas)
        r.adicionaColuna({c.titulo, c.largura, c.direita ? Qt::AlignRight : Qt::AlignLeft, false, c.decimais});
    for (const pallet::DadosRelatorioPallet::Grupo &g : dados.grupos) {
        r.adicionaGrupo(g.titulo);
        for (const QVariantList &linha : g.linhas)
            r.adicionaLinha(linha);
        r.adicionaSoma(g.somas);
    }
    r.adicionaSoma(dados.totalGeral);
}
