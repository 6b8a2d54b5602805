#pragma once

#include "host/Sessao.h"
#include "labels/zpl/RenderizadorZPL.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;

// "Visualizar Etiqueta": the labels of a printer program as the printer would draw them, with
// a zoom and the list of what the drawing left out.
class TF_VisualizarEtiqueta : public QDialog {
    Q_OBJECT
public:
    TF_VisualizarEtiqueta(etiquetas::zpl::ResultadoZPL resultado, int dpi, QWidget *parent = nullptr);

    const etiquetas::zpl::ResultadoZPL &resultado() const { return m_resultado; }
    // The zoom in percent (100: one screen pixel per printer dot).
    void defineZoom(int percentual);

    QComboBox *cbEtiqueta;
    QComboBox *cbZoom;
    QScrollArea *areaImagem;
    QLabel *lblImagem;
    QLabel *lblInfo;
    QListWidget *lstNaoSuportados;

private:
    void mostra();

    etiquetas::zpl::ResultadoZPL m_resultado;
    int m_dpi;
};

// The program drawn with the graphics the packages keep (read on `sessao`), in a window. The
// caller shows it.
std::unique_ptr<TF_VisualizarEtiqueta> CriaVisualizacao(const QByteArray &zpl, int dpi, const host::Sessao &sessao,
                                                        QWidget *parent = nullptr);

// The preview port: a label sent to "VISUALIZAR" from any thread opens its window on the main
// thread, without holding the sender.
void InstalaVisualizadorEtiquetas();
