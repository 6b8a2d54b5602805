#include "pallet/TF_PalletPesquisa.h"

#include "db/Campos.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using db::texto;

// The columns shown, in order, with the format of each.
enum class Formato { Texto, Inteiro, Peso, DataHora };
struct Coluna {
    const char *campo;
    const char *titulo;
    Formato formato;
};
const Coluna kColunas[] = {
    {"id_pallet", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Pallet"), Formato::Inteiro},
    {"descricao_tipo_pallet", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Tipo"), Formato::Texto},
    {"codigo_produto", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Cód. Produto"), Formato::Texto},
    {"descricao_produto", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Descrição Produto"), Formato::Texto},
    {"codigo_cliente", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Cód. Cliente"), Formato::Inteiro},
    {"razao_social_cliente", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Razão Social Cliente"), Formato::Texto},
    {"peso", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Peso"), Formato::Peso},
    {"situacao", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Situação"), Formato::Texto},
    {"quantidade_minima", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Qtd. Mínima"), Formato::Inteiro},
    {"quantidade_caixas", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Qtd. Etiquetas"), Formato::Inteiro},
    {"restante", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Qtd. Restante"), Formato::Inteiro},
    {"contratoov", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Contrato"), Formato::Texto},
    {"camara", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Câmara"), Formato::Texto},
    {"usuario_abertura", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Usuário Abertura"), Formato::Texto},
    {"data_abertura_hora", QT_TRANSLATE_NOOP("TF_PalletPesquisa", "Data/Hora Abertura"), Formato::DataHora},
};

QString formata(const QVariant &v, Formato f)
{
    if (v.isNull())
        return {};
    switch (f) {
    case Formato::Inteiro: return QString::number(v.toDouble(), 'f', 0);
    case Formato::Peso: return QLocale().toString(v.toDouble(), 'f', 3);
    case Formato::DataHora: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case Formato::Texto: break;
    }
    return texto(v);
}

constexpr int kPapelPallet = Qt::UserRole + 1;

} // namespace

TF_PalletPesquisa::TF_PalletPesquisa(host::Sessao sessao, QWidget *parent)
    : TF_Single_Form5(parent), m_pesquisa(std::make_unique<pallet::PesquisaPallet>(std::move(sessao)))
{
    setObjectName(QStringLiteral("F_PalletPesquisa"));
    setWindowTitle(tr("Pesquisa de Pallets"));
    resize(1100, 600);
    montaTela();
}

TF_PalletPesquisa::~TF_PalletPesquisa() = default;

void TF_PalletPesquisa::montaTela()
{
    B_Confirma = adicionaBotao(QStringLiteral("B_Confirma"), tr("&Confirmar"), tr("Fechar a tela"));
    connect(B_Confirma, &QToolButton::clicked, this, [this] { host::protegido([this] { B_ConfirmaClick(); }); });

    auto *raiz = new QVBoxLayout(corpo());
    raiz->setContentsMargins(4, 4, 4, 4);
    Modelo = new QStandardItemModel(this);
    QStringList titulos;
    for (const Coluna &c : kColunas)
        titulos << tr(c.titulo);
    Modelo->setHorizontalHeaderLabels(titulos);
    cxGrid1 = new QTreeView(corpo());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(Modelo);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setUniformRowHeights(true);
    cxGrid1->setAllColumnsShowFocus(true);
    cxGrid1->setExpandsOnDoubleClick(true);
    raiz->addWidget(cxGrid1, 1);
    // A double-click on a pallet is "&Confirmar"; on a day it opens or closes the day.
    connect(cxGrid1, &QTreeView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.parent().isValid())
            host::protegido([this] { B_ConfirmaClick(); });
    });
}

void TF_PalletPesquisa::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    activateWindow();
    raise();
    if (!m_mostrada) {
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
}

void TF_PalletPesquisa::FormShow()
{
    Pesquisou = false;
    id_pallet = 0;
    m_pesquisa->abre();
    preencheLista();
    cxGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PalletPesquisa::preencheLista()
{
    Modelo->removeRows(0, Modelo->rowCount());
    db::Query &q = m_pesquisa->Q_Pallet();
    QStandardItem *grupo = nullptr;
    QDate diaGrupo;
    for (q.first(); !q.eof(); q.next()) {
        const QDate dia = q.fieldByName(QStringLiteral("data_abertura")).toDate();
        if (!grupo || dia != diaGrupo) {
            diaGrupo = dia;
            grupo = new QStandardItem(tr("Data Abertura: %1").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))));
            grupo->setData(QVariant(), kPapelPallet);
            Modelo->appendRow(grupo);
        }
        QList<QStandardItem *> linha;
        const double pallet = q.fieldByName(QStringLiteral("id_pallet")).toDouble();
        for (const Coluna &c : kColunas) {
            auto *item = new QStandardItem(formata(q.fieldByName(QString::fromLatin1(c.campo)), c.formato));
            item->setData(pallet, kPapelPallet);
            if (c.formato == Formato::Inteiro || c.formato == Formato::Peso)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha << item;
        }
        grupo->appendRow(linha);
    }
    for (int r = 0; r < Modelo->rowCount(); ++r)
        cxGrid1->setFirstColumnSpanned(r, QModelIndex(), true);
    if (Modelo->rowCount() > 0) {
        const QModelIndex primeiro = Modelo->index(0, 0);
        cxGrid1->expand(primeiro);
        cxGrid1->setCurrentIndex(Modelo->index(0, 0, primeiro));
    }
    for (int c = 0; c < Modelo->columnCount(); ++c)
        cxGrid1->resizeColumnToContents(c);
}

double TF_PalletPesquisa::palletAtual() const
{
    QModelIndex i = cxGrid1->currentIndex();
    if (i.isValid() && !i.parent().isValid())
        i = Modelo->index(0, 0, i.sibling(i.row(), 0)); // a day: its first pallet
    if (!i.isValid() && Modelo->rowCount() > 0)
        i = Modelo->index(0, 0, Modelo->index(0, 0));
    const QVariant v = i.isValid() ? i.data(kPapelPallet) : QVariant();
    return v.isValid() ? v.toDouble() : 0;
}

void TF_PalletPesquisa::B_ConfirmaClick()
{
    Pesquisou = true;
    accept();
}

void TF_PalletPesquisa::done(int resultado)
{
    // Whatever closes the window, the caller finds the current row's pallet.
    id_pallet = palletAtual();
    TF_Single_Form5::done(resultado);
}
