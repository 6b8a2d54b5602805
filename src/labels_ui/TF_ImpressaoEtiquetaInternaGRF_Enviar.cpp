#include "labels_ui/TF_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "host/Guarda.h"
#include "labels/PacotesGRF.h"
#include "labels_ui/TF_PortaImpressao.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(
    std::unique_ptr<etiquetas::ArquivosGRF> arquivos, QWidget *parent)
    : TF_Single_Form5(parent), m_arquivos(std::move(arquivos))
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    setWindowTitle(tr("Selecionar Arquivos"));
    btnConfirmar = adicionaBotao(QStringLiteral("btnConfirmar"), tr("&Enviar"), tr("Envia .GRF para a Impressora"));
    botoesAntesDeSair(ToolBar1, B_Sair, {btnConfirmar});
    connect(btnConfirmar, &QToolButton::clicked, this, [this] { host::protegido([this] { btnConfirmarClick(); }); });

    auto *layout = new QVBoxLayout(corpo());
    grdGRFItem = new QTableView(corpo());
    grdGRFItem->setObjectName(QStringLiteral("grdGRFItem"));
    grdGRFItem->setModel(m_arquivos.get());
    grdGRFItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGRFItem->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGRFItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGRFItem->verticalHeader()->hide();
    grdGRFItem->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdGRFItem, 3);
    Memo1 = new QPlainTextEdit(corpo());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(Memo1, 1);

    if (m_arquivos->rowCount() > 0)
        grdGRFItem->setCurrentIndex(m_arquivos->index(0, etiquetas::ArquivosGRF::ColSelecionado));
    setFocusProxy(grdGRFItem);
    grdGRFItem->setFocus();
    resize(640, 440);
}

TF_ImpressaoEtiquetaInternaGRF_Enviar::~TF_ImpressaoEtiquetaInternaGRF_Enviar() = default;

const QString &TF_ImpressaoEtiquetaInternaGRF_Enviar::sPorta() const
{
    return m_arquivos->porta();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick()
{
    Memo1->clear();
    m_arquivos->envia([this](const QString &linha) { Memo1->appendPlainText(linha); });
    if (m_arquivos->rowCount() > 0)
        grdGRFItem->setCurrentIndex(m_arquivos->index(0, etiquetas::ArquivosGRF::ColSelecionado));
}
