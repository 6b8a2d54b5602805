/*
 * Sends a Relatorio to printers and PDF files and maps its tenth-of-millimetre units onto any
 * device. pintaPaginaEm is the one route to pintaPagina: it scales the report's full page into a
 * destination rectangle and clips to the paper. Printer and PDF output both use a zero-margin copy
 * of the report's layout, so device point (0,0) is the paper's corner, and they paint one device
 * page per report page.
 */
#include "shared_ui/Relatorio.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <stdexcept>

namespace {

// Devices paint from the paper's corner: the report draws its own margins.
QPageLayout semMargens(const QPageLayout &formato)
{
    return QPageLayout(formato.pageSize(), formato.orientation(), QMarginsF(0, 0, 0, 0));
}

[[noreturn]] void falha(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

// Paints pages de..ate, one device page each, scaled to the device's paper.
template <class Dispositivo>
void pintaPaginas(QPainter &pintor, Dispositivo &dispositivo, Relatorio &relatorio, int de, int ate)
{
    const QRectF papel(0, 0, dispositivo.width(), dispositivo.height());
    for (int p = de; p <= ate; ++p) {
        if (p > de)
            dispositivo.newPage();
        pintaPaginaEm(pintor, relatorio, p, papel);
    }
}

} // namespace

Relatorio::Relatorio()
    : m_formato(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                QPageLayout::Millimeter)
{
}

Relatorio::~Relatorio() = default;

void Relatorio::defineFormato(const QPageLayout &formato)
{
    m_formato = formato;
    // Kept in millimetres; formatoMudou then lets a subclass lay out again.
    m_formato.setUnits(QPageLayout::Millimeter);
    formatoMudou();
}

QSizeF Relatorio::tamanhoPagina() const
{
    // An A4 sheet of 210 × 297 mm gives 2100 × 2970 units.
    return m_formato.fullRect(QPageLayout::Millimeter).size() * kUnidadesPorMm;
}

QRectF Relatorio::areaUtil() const
{
    const QRectF mm = m_formato.paintRect(QPageLayout::Millimeter);
    return QRectF(mm.topLeft() * kUnidadesPorMm, mm.size() * kUnidadesPorMm);
}

void pintaPaginaEm(QPainter &pintor, Relatorio &relatorio, int pagina, const QRectF &destino)
{
    const QSizeF tamanho = relatorio.tamanhoPagina();
    pintor.save();
    pintor.translate(destino.topLeft());
    // Maps units onto the destination. An A4 page into a 2480-pixel-wide destination gives 2480 /
    // 2100 ≈ 1.18 device pixels per unit.
    pintor.scale(destino.width() / tamanho.width(), destino.height() / tamanho.height());
    // Intersecting with any clip already set keeps the page from drawing outside its own paper or
    // the caller's area.
    pintor.setClipRect(QRectF(QPointF(0, 0), tamanho), Qt::IntersectClip);
    relatorio.pintaPagina(pintor, pagina);
    pintor.restore();
}

void imprimeRelatorio(Relatorio &relatorio, QPrinter &impressora, int de, int ate)
{
    const int total = relatorio.paginas();
    // de is clamped to 1..total, and ate of 0 or less means the last page. With 5 pages, de 0 and
    // ate 9 print pages 1 to 5.
    de = qBound(1, de, total);
    ate = (ate <= 0) ? total : qBound(de, ate, total);
    impressora.setFullPage(true);
    impressora.setPageLayout(semMargens(relatorio.formato()));
    if (impressora.docName().isEmpty())
        impressora.setDocName(relatorio.titulo());
    QPainter pintor;
    if (!pintor.begin(&impressora))
        falha(QCoreApplication::translate("Relatorio", "Não foi possível iniciar a impressão do relatório."));
    pintaPaginas(pintor, impressora, relatorio, de, ate);
    pintor.end();
}

void exportaPdf(Relatorio &relatorio, const QString &arquivo)
{
    const int total = relatorio.paginas();
    QPdfWriter pdf(arquivo);
    // 300 dpi sets the device size in pixels that pintaPaginas scales each page into.
    pdf.setResolution(300);
    pdf.setPageLayout(semMargens(relatorio.formato()));
    pdf.setTitle(relatorio.titulo());
    pdf.setCreator(QStringLiteral("Orvex"));
    QPainter pintor;
    if (!pintor.begin(&pdf))
        falha(QCoreApplication::translate("Relatorio", "Não foi possível gravar o arquivo %1.").arg(arquivo));
    pintaPaginas(pintor, pdf, relatorio, 1, total);
    pintor.end();
}
