#pragma once

#include "shared_ui/BaseForms.h"

#include <QPointer>

// The pallet maintenance screen.
class TF_Pallet : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Pallet(QWidget *parent = nullptr);
};

// Creates a pallet screen and makes it the current one.
TF_Pallet *criaTelaPallet();

// The most recently created pallet screen; other screens reach it through here.
extern QPointer<TF_Pallet> F_Pallet;
