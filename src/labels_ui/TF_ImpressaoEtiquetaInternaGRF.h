#pragma once

#include "host/Sessao.h"
#include "shared_ui/BaseForms.h"

#include <memory>

class QPushButton;
class QTabWidget;
class QTableView;

namespace etiquetas {
class PacotesGRF;
}

// "Selecionar Pacotes GRF": the packages with their checks, preselected from the layouts the
// caller put in use (key 99), and the way to the files.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(const host::Sessao &sessao, QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetaInternaGRF() override;

    etiquetas::PacotesGRF *pacotes() const { return m_pacotes.get(); }

    QToolButton *btnConfirmar;
    QToolButton *btnPorta;
    QToolButton *btnVisualizar;
    QTabWidget *PageControl1;
    QWidget *tsPacotes;
    QWidget *tsLayouts;
    QTableView *grdGRF;
    QTableView *grdLayout;
    QPushButton *b_SelecionarTodos;
    QPushButton *b_DesmarcarTodos;
    QPushButton *b_InverterSelecao;

protected:
    void B_SairClick() override;

private:
    void btnConfirmarClick();
    void btnPortaClick();
    void btnVisualizarClick();

    host::Sessao m_sessao;
    std::unique_ptr<etiquetas::PacotesGRF> m_pacotes;
};
