#pragma once

#include "shared_ui/BaseForms.h"

#include <memory>

class QPlainTextEdit;
class QTableView;

namespace etiquetas {
class ArquivosGRF;
}

// "Selecionar Arquivos": the chosen packages' files, sent to the port with a log of each.
class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetaInternaGRF_Enviar(std::unique_ptr<etiquetas::ArquivosGRF> arquivos, QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetaInternaGRF_Enviar() override;

    etiquetas::ArquivosGRF *arquivos() const { return m_arquivos.get(); }
    const QString &sPorta() const;

    QToolButton *btnConfirmar;
    QTableView *grdGRFItem;
    QPlainTextEdit *Memo1;

private:
    void btnConfirmarClick();

    std::unique_ptr<etiquetas::ArquivosGRF> m_arquivos;
};
