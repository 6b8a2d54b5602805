#include "labels_ui/TF_VisualizarEtiqueta.h"

#include "host/Guarda.h"
#include "labels/SaidaImpressora.h"
#include "labels/zpl/DadosVisualizacao.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcVisualizar, "orvex.etiquetas.visualizar")

TF_VisualizarEtiqueta::TF_VisualizarEtiqueta(etiquetas::zpl::ResultadoZPL resultado, int dpi, QWidget *parent)
    : QDialog(parent), m_resultado(std::move(resultado)), m_dpi(dpi)
{
    setObjectName(QStringLiteral("F_VisualizarEtiqueta"));
    setWindowTitle(tr("Visualizar Etiqueta"));

    auto *topo = new QHBoxLayout;
    cbEtiqueta = new QComboBox(this);
    cbEtiqueta->setObjectName(QStringLiteral("cbEtiqueta"));
    for (int i = 0; i < m_resultado.etiquetas.size(); ++i)
        cbEtiqueta->addItem(tr("Etiqueta %1 de %2").arg(i + 1).arg(m_resultado.etiquetas.size()));
    cbEtiqueta->setEnabled(m_resultado.etiquetas.size() > 1);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    for (const int z : {25, 50, 75, 100, 150, 200, 300, 400})
        cbZoom->addItem(QStringLiteral("%1%").arg(z), z);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    auto *rotuloZoom = new QLabel(tr("&Zoom:"), this);
    rotuloZoom->setBuddy(cbZoom);
    topo->addWidget(cbEtiqueta);
    topo->addWidget(rotuloZoom);
    topo->addWidget(cbZoom);
    topo->addWidget(lblInfo, 1);

    areaImagem = new QScrollArea(this);
    areaImagem->setObjectName(QStringLiteral("areaImagem"));
    areaImagem->setBackgroundRole(QPalette::Dark);
    lblImagem = new QLabel;
    lblImagem->setObjectName(QStringLiteral("lblImagem"));
    areaImagem->setWidget(lblImagem);

    auto *painelLista = new QWidget(this);
    auto *lista = new QVBoxLayout(painelLista);
    lista->setContentsMargins(0, 0, 0, 0);
    lista->addWidget(new QLabel(tr("Comandos não suportados ou aproximados:"), painelLista));
    lstNaoSuportados = new QListWidget(painelLista);
    lstNaoSuportados->setObjectName(QStringLiteral("lstNaoSuportados"));
    lstNaoSuportados->addItems(m_resultado.naoSuportados);
    if (m_resultado.naoSuportados.isEmpty())
        lstNaoSuportados->addItem(tr("Nenhum: a etiqueta foi desenhada por inteiro."));
    lista->addWidget(lstNaoSuportados);

    auto *divisor = new QSplitter(Qt::Vertical, this);
    divisor->addWidget(areaImagem);
    divisor->addWidget(painelLista);
    divisor->setStretchFactor(0, 4);
    divisor->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(divisor);

    connect(cbEtiqueta, &QComboBox::currentIndexChanged, this, [this] { mostra(); });
    connect(cbZoom, &QComboBox::currentIndexChanged, this, [this] { mostra(); });
    defineZoom(100);
    resize(900, 760);
}

void TF_VisualizarEtiqueta::defineZoom(int percentual)
{
    const int i = cbZoom->findData(percentual);
    if (i >= 0 && i != cbZoom->currentIndex())
        cbZoom->setCurrentIndex(i);
    else
        mostra();
}

void TF_VisualizarEtiqueta::mostra()
{
    const int indice = cbEtiqueta->currentIndex();
    if (indice < 0 || indice >= m_resultado.etiquetas.size()) {
        lblImagem->setText(tr("O texto enviado não tem etiqueta (^XA ... ^XZ)."));
        lblImagem->adjustSize();
        lblInfo->clear();
        return;
    }
    const etiquetas::zpl::EtiquetaDesenhada &e = m_resultado.etiquetas.at(indice);
    const int zoom = cbZoom->currentData().toInt();
    const QSize tamanho = e.imagem.size() * zoom / 100;
    lblImagem->setPixmap(QPixmap::fromImage(
        e.imagem.scaled(tamanho, Qt::KeepAspectRatio, zoom < 100 ? Qt::SmoothTransformation : Qt::FastTransformation)));
    lblImagem->adjustSize();
    lblInfo->setText(tr("%1 x %2 mm a %3 dpi, %4 cópia(s)")
                         .arg(e.imagem.width() * 25.4 / m_dpi, 0, 'f', 0)
                         .arg(e.imagem.height() * 25.4 / m_dpi, 0, 'f', 0)
                         .arg(m_dpi)
                         .arg(e.copias));
}

std::unique_ptr<TF_VisualizarEtiqueta> CriaVisualizacao(const QByteArray &zpl, int dpi, const host::Sessao &sessao,
                                                        QWidget *parent)
{
    etiquetas::zpl::RenderizadorZPL renderizador(dpi);
    renderizador.carregaGraficos(etiquetas::zpl::ArquivosGraficos(sessao));
    return std::make_unique<TF_VisualizarEtiqueta>(renderizador.desenha(zpl), renderizador.dpi(), parent);
}

void InstalaVisualizadorEtiquetas()
{
    etiquetas::DefineVisualizador([](const etiquetas::EtiquetaParaVisualizar &etiqueta) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [etiqueta] {
                host::protegido([&etiqueta] {
                    auto janela = CriaVisualizacao(etiqueta.dados, etiqueta.dpi, host::Sessao{});
                    janela->setAttribute(Qt::WA_DeleteOnClose);
                    janela->show();
                    janela.release();
                });
            },
            Qt::QueuedConnection);
    });
}
