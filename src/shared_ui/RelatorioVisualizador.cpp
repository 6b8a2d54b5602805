#include "shared_ui/RelatorioVisualizador.h"

#include "shared_ui/Relatorio.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
constexpr qreal kDecimosDeMmPorPolegada = 254.0;
constexpr int kIncremento = 16; // pixels of one scroll increment
}

RelatorioVisualizador::RelatorioVisualizador(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // paintEvent draws the page in the window colour on the button-shadow colour.
    viewport()->setAutoFillBackground(false);
    // Always there, so page-width zoom does not chase its own scroll bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(kIncremento);
    horizontalScrollBar()->setSingleStep(kIncremento);
    mudaStatus(QStringLiteral("..."));
}

void RelatorioVisualizador::defineRelatorio(Relatorio *relatorio)
{
    m_relatorio = relatorio;
    m_pagina = m_total = 0;
    m_imagem = {};
    atualizaBarras();
    viewport()->update();
}

void RelatorioVisualizador::renderiza()
{
    if (!m_relatorio)
        return;
    m_total = m_relatorio->paginas();
    m_pagina = 0;
    m_imagem = {};
    irPara(1);
}

void RelatorioVisualizador::irPara(int pagina)
{
    if (m_total < 1)
        return;
    pagina = qBound(1, pagina, m_total);
    if (pagina == m_pagina)
        return;
    m_pagina = pagina;
    atualizaBarras();
    rolaParaTopo();
    viewport()->update();
    mudaStatus(tr("Página %1 de %2").arg(m_pagina).arg(m_total));
    emit paginaMudou(m_pagina);
}

void RelatorioVisualizador::defineZoom(Zoom modo, int percentual)
{
    m_zoom = modo;
    m_percentual = qBound(1, percentual, 1000);
    atualizaBarras();
    viewport()->update();
}

qreal RelatorioVisualizador::pixelsPorUnidade() const
{
    if (!m_relatorio)
        return 0;
    const QSizeF papel = m_relatorio->tamanhoPagina();
    const qreal largura = qMax(1, viewport()->width() - 2 * kEspacoMorto) / papel.width();
    const qreal altura = qMax(1, viewport()->height() - 2 * kEspacoMorto) / papel.height();
    switch (m_zoom) {
    case Zoom::LarguraPagina: return largura;
    case Zoom::PaginaInteira: return qMin(largura, altura);
    case Zoom::Percentual: break;
    }
    return m_percentual / 100.0 * logicalDpiX() / kDecimosDeMmPorPolegada;
}

qreal RelatorioVisualizador::percentual() const
{
    return pixelsPorUnidade() * kDecimosDeMmPorPolegada / logicalDpiX() * 100.0;
}

QSize RelatorioVisualizador::tamanhoPaginaPx() const
{
    if (!m_relatorio)
        return {};
    return (m_relatorio->tamanhoPagina() * pixelsPorUnidade()).toSize();
}

QRect RelatorioVisualizador::retanguloPagina() const
{
    const QSize pagina = tamanhoPaginaPx();
    const QSize vista = viewport()->size();
    // Centred while it fits, otherwise 30 px from the edge and moved by the scroll bars.
    const int x = pagina.width() + 2 * kEspacoMorto <= vista.width() ? (vista.width() - pagina.width()) / 2
                                                                    : kEspacoMorto - horizontalScrollBar()->value();
    const int y = pagina.height() + 2 * kEspacoMorto <= vista.height() ? (vista.height() - pagina.height()) / 2
                                                                      : kEspacoMorto - verticalScrollBar()->value();
    return QRect(QPoint(x, y), pagina);
}

void RelatorioVisualizador::atualizaBarras()
{
    const QSize pagina = tamanhoPaginaPx();
    const QSize vista = viewport()->size();
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    v->setRange(0, qMax(0, pagina.height() + 2 * kEspacoMorto - vista.height()));
    v->setPageStep(vista.height());
    h->setRange(0, qMax(0, pagina.width() + 2 * kEspacoMorto - vista.width()));
    h->setPageStep(vista.width());
}

bool RelatorioVisualizador::noTopo() const
{
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

bool RelatorioVisualizador::noFim() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

void RelatorioVisualizador::rolaVertical(int passos)
{
    QScrollBar *v = verticalScrollBar();
    v->setValue(v->value() + passos * v->singleStep());
}

void RelatorioVisualizador::rolaHorizontal(int passos)
{
    QScrollBar *h = horizontalScrollBar();
    h->setValue(h->value() + passos * h->singleStep());
}

void RelatorioVisualizador::rolaParaTopo()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void RelatorioVisualizador::rolaParaFim()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void RelatorioVisualizador::paginaAbaixo()
{
    if (!noFim())
        rolaVertical(kPassosPorPagina);
    else if (m_pagina < m_total)
        proxima(); // arrives at the top
}

void RelatorioVisualizador::paginaAcima()
{
    if (!noTopo()) {
        rolaVertical(-kPassosPorPagina);
    } else if (m_pagina > 1) {
        anterior();
        rolaParaFim();
    }
}

void RelatorioVisualizador::mudaStatus(const QString &texto)
{
    if (texto == m_status)
        return;
    m_status = texto;
    emit statusMudou(texto);
}

void RelatorioVisualizador::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    if (!m_relatorio || m_pagina < 1)
        return;
    const QRect pagina = retanguloPagina();
    if (m_imagem.size() != pagina.size() || m_paginaDaImagem != m_pagina) {
        const qreal dpr = devicePixelRatioF();
        m_imagem = QImage(pagina.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        m_imagem.setDevicePixelRatio(dpr);
        m_imagem.fill(palette().color(QPalette::Base));
        QPainter pi(&m_imagem);
        pi.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        pintaPaginaEm(pi, *m_relatorio, m_pagina, QRectF(QPointF(0, 0), QSizeF(pagina.size())));
        m_paginaDaImagem = m_pagina;
    }
    p.fillRect(pagina.translated(3, 3), palette().color(QPalette::Shadow));
    p.drawImage(pagina.topLeft(), m_imagem);
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(pagina.adjusted(0, 0, -1, -1));
}

void RelatorioVisualizador::resizeEvent(QResizeEvent *evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    atualizaBarras();
}

void RelatorioVisualizador::scrollContentsBy(int, int)
{
    viewport()->update();
}
