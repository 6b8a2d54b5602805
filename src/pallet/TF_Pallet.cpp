#include "pallet/TF_Pallet.h"

QPointer<TF_Pallet> F_Pallet;

TF_Pallet::TF_Pallet(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Pallet"));
    setWindowTitle(tr("Manutenção Pallet"));
    resize(1024, 700);
}

TF_Pallet *criaTelaPallet()
{
    F_Pallet = new TF_Pallet();
    return F_Pallet.data();
}
