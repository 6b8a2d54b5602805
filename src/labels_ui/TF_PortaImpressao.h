#pragma once

#include "shared_ui/BaseForms.h"

class QComboBox;
class QGroupBox;

// "Porta Impressão": the printer port kept in the port file.
class TF_PortaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QComboBox *ComboBox1;
    QToolButton *b_OK;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void b_OKClick();
};

// Puts a screen's own toolbar buttons before "&Sair", in the order given.
void botoesAntesDeSair(QToolBar *barra, QToolButton *sair, const QList<QToolButton *> &botoes);
