#pragma once

#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPainter;
class QPrinter;

// A report paints whole pages with QPainter. The screen, the printer and PDF all go through
// pintaPagina, so the operator sees exactly what is printed. Coordinates are tenths of a
// millimetre from the paper's top-left corner on every device, so the layout (and with it the
// page breaks) never depends on where the report is shown.
class Relatorio {
public:
    static constexpr qreal kUnidadesPorMm = 10.0;

    Relatorio();
    virtual ~Relatorio();
    Relatorio(const Relatorio &) = delete;
    Relatorio &operator=(const Relatorio &) = delete;

    // Paper and margins: A4 portrait with 10 mm margins unless changed.
    QPageLayout formato() const { return m_formato; }
    void defineFormato(const QPageLayout &formato);
    QSizeF tamanhoPagina() const; // the whole paper, in units
    QRectF areaUtil() const;      // inside the margins, in units

    // Names the document (PDF title, print job).
    virtual QString titulo() const { return {}; }
    // Number of pages; lays the report out when needed. Never less than 1.
    virtual int paginas() = 0;
    // Paints page `pagina` (1-based) with the painter already in report units.
    virtual void pintaPagina(QPainter &pintor, int pagina) = 0;

protected:
    // Whatever depends on the paper must be laid out again.
    virtual void formatoMudou() {}

private:
    QPageLayout m_formato;
};

// Paints one page scaled into `destino` (device coordinates of the painter).
void pintaPaginaEm(QPainter &pintor, Relatorio &relatorio, int pagina, const QRectF &destino);

// Prints pages `de`..`ate` (0: to the last) on a printer already chosen, without any dialog.
// Throws std::runtime_error when the printer cannot start.
void imprimeRelatorio(Relatorio &relatorio, QPrinter &impressora, int de = 1, int ate = 0);

// Writes every page to a PDF file. Throws std::runtime_error when the file cannot be written.
void exportaPdf(Relatorio &relatorio, const QString &arquivo);
