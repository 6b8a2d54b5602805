#pragma once

#include "shared_ui/BaseForms.h"

class QLabel;
class QPrinter;
class QTableView;
class QToolButton;
namespace db {
class Query;
class QueryModel;
}

// Lists the inconsistencies of a failed online accounting run, with a printed report.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    db::Query *Q_Inconsistencia;
    QTableView *DBGrid1;
    QLabel *lblTotal;
    QToolButton *B_Imprime;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // The report, straight to a printer (no preview).
    void imprime(QPrinter &impressora);

private:
    void B_ImprimeClick();
    void atualizaTotal();

    db::QueryModel *m_modelo;
};
