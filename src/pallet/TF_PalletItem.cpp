#include "pallet/TF_PalletItem.h"

#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "shared_ui/TNumEdit.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString formata(const QVariant &v, int decimais)
{
    return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'f', decimais);
}

} // namespace

TF_PalletItem::TF_PalletItem(const host::Sessao &sessao, const QVariant &idPallet, QWidget *parent)
    : TF_Single_Form5(parent), m_itens(std::make_unique<pallet::ItensPallet>(sessao, idPallet))
{
    setObjectName(QStringLiteral("F_PalletItem"));
    setWindowTitle(tr("Pallet - Etiquetas Alocadas"));
    resize(820, 560);

    auto *layout = new QVBoxLayout(corpo());
    auto *filtro = new QHBoxLayout;
    auto *rotulo = new QLabel(tr("Produto"), corpo());
    NumEdit1 = new TNumEdit(corpo());
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->setMaximumWidth(140);
    NumEdit1->installEventFilter(this);
    rotulo->setBuddy(NumEdit1);
    SpeedButton1 = new QToolButton(corpo());
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(tr("Pesquisar produto (F3)"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { host::protegido([this] { SpeedButton1Click(); }); });
    Label2 = new QLabel(corpo());
    Label2->setObjectName(QStringLiteral("Label2"));
    filtro->addWidget(rotulo);
    filtro->addWidget(NumEdit1);
    filtro->addWidget(SpeedButton1);
    filtro->addWidget(Label2, 1);
    layout->addLayout(filtro);

    DBGrid1 = new QTableView(corpo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DS_Pallet_Item = new db::QueryModel(&m_itens->Q_Pallet_Item(), this);
    DS_Pallet_Item->setColumns({
        {QStringLiteral("codigo_produto"), tr("Código Produto")},
        {QStringLiteral("numero_caixa"), tr("Número de Série")},
        {QStringLiteral("peso"), tr("Peso"), [](const QVariant &v) { return formata(v, 3); }},
        {QStringLiteral("quantidade"), tr("Quantidade"), [](const QVariant &v) { return formata(v, 0); }},
        {QStringLiteral("codigo_almoxarifado"), tr("Almoxarifado")},
        {QStringLiteral("data_producao"), tr("Data Produção")},
    });
    DBGrid1->setModel(DS_Pallet_Item);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);

    auto *totais = new QGridLayout;
    auto total = [&](QLabel *&valor, const char *nome, const QString &texto, int coluna) {
        auto *r = new QLabel(texto, corpo());
        valor = new QLabel(corpo());
        valor->setObjectName(QString::fromLatin1(nome));
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setFrameShape(QFrame::StyledPanel);
        valor->setMinimumWidth(110);
        totais->addWidget(r, 0, coluna * 2, Qt::AlignRight);
        totais->addWidget(valor, 0, coluna * 2 + 1);
    };
    total(DBTextQuantidadeTotal, "DBTextQuantidadeTotal", tr("Quantidade Total :"), 0);
    total(DBTextPesoTotal, "DBTextPesoTotal", tr("Peso Total :"), 1);
    total(DBTextPesoMedio, "DBTextPesoMedio", tr("Peso Médio :"), 2);
    layout->addLayout(totais);

    connect(&m_itens->Q_Pallet_Item(), &db::Query::opened, this, [this] { mostraTotais(); });
    connect(&m_itens->Q_Pallet_Item(), &db::Query::closed, this, [this] { mostraTotais(); });
}

TF_PalletItem::~TF_PalletItem() = default;

void TF_PalletItem::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
}

void TF_PalletItem::FormShow()
{
    Label2->setText(m_itens->descricaoProduto(QString()));
    m_itens->abre(NumEdit1->text());
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_PalletItem::NumEdit1Exit()
{
    Label2->setText(m_itens->descricaoProduto(NumEdit1->text()));
    m_itens->abre(NumEdit1->text());
}

void TF_PalletItem::SpeedButton1Click()
{
    const QVariant escolhido = AbrePesquisaGlobal(pallet::ItensPallet::sqlPesquisaProduto(), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    NumEdit1->setText(escolhido.toString().trimmed());
    NumEdit1Exit();
}

void TF_PalletItem::mostraTotais()
{
    const bool comLinhas = m_itens->Q_Pallet_Item().isActive() && !m_itens->Q_Pallet_Item().isEmpty();
    DBTextQuantidadeTotal->setText(comLinhas ? formata(m_itens->quantidadeTotal(), 0) : QString());
    DBTextPesoTotal->setText(comLinhas ? formata(m_itens->pesoTotal(), 3) : QString());
    DBTextPesoMedio->setText(comLinhas ? formata(m_itens->pesoMedio(), 3) : QString());
}

void TF_PalletItem::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        evento->accept();
        host::protegido([this] { SpeedButton1Click(); });
        return;
    }
    TF_Single_Form5::keyPressEvent(evento);
}

bool TF_PalletItem::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == NumEdit1 && evento->type() == QEvent::FocusOut) {
        // Leaving for another window (the search) is not leaving the field.
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            host::protegido([this] { NumEdit1Exit(); });
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}
