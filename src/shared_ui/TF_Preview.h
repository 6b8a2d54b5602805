#pragma once

#include "shared_ui/BaseForms.h"

class QComboBox;
class QLabel;
class QMenu;
class Relatorio;
class RelatorioVisualizador;
class TNumEdit;

// Report preview ("Visualização"): one page at a time with navigation, page field, zoom,
// printing (through a print dialog) and export to PDF.
class TF_Preview : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);

    // Attaches the report (not owned) and shows the window modally.
    int Execute(Relatorio &relatorio);
    // Attaches without showing (screenshots, embedding).
    void anexa(Relatorio &relatorio);

    // Writes the attached report to a PDF file.
    void gravaPdf(const QString &arquivo);

    RelatorioVisualizador *ppViewer1;
    QToolButton *B_Imprime;
    QToolButton *B_Pdf;
    QToolButton *SpeedButton3; // first page
    QToolButton *SpeedButton4; // previous page
    QToolButton *SpeedButton5; // next page
    QToolButton *SpeedButton6; // last page
    TNumEdit *NumEdit1;
    QComboBox *AdrockComboBox1;
    QLabel *L_Status;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *IrPagina1;
    QAction *Zoom1;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void B_ImprimeClick();
    void B_PdfClick();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // Whether the key was one of the page field's own.
    bool NumEdit1KeyDown(int tecla, Qt::KeyboardModifiers modificadores);
    void AdrockComboBox1Change();
    void ppViewer1PageChange(int pagina);
    void renderizaSeNecessario();
    void irParaPaginaDoCampo();

    bool m_renderizado = false; // during the current showing
};
