#include "host/ControlesTela.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void HabilitaControles(QWidget *container, bool habilita)
{
    if (!container)
        return;
    const QList<QWidget *> filhos = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : filhos) {
        if (!w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty()
            && !qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractSpinBox *>(w)
            && !qobject_cast<QComboBox *>(w) && !qobject_cast<QAbstractItemView *>(w))
            HabilitaControles(w, habilita);
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setReadOnly(!habilita);
        } else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                   || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)
                   || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            w->setEnabled(habilita);
        }
    }
}
