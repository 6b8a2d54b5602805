#pragma once

#include "host/Biblioteca.h"
#include "shared_ui/BaseForms.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

namespace db {
class Query;
class QueryModel;
}

// Whether the filter panel is offered.
enum pgStyle { pgSingle, pgWordSearch };

// The shared search dialog: lists the rows of a caller's SELECT, filters by one column and
// orders by a clicked title without ever editing the caller's statement, and returns one
// column of the chosen row. One instance serves every screen.
class TF_PesquisaGlobal5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Positions are 1-based. Returns the ResultField value of the chosen row, or a null
    // QVariant when cancelled. Database errors reach the caller.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

    // The two lines that delimit what the dialog adds to the statement.
    static const QString kMarcaWhere;
    static const QString kMarcaOrderBy;

    db::Query *Query;
    db::QueryModel *DS_Query;
    QFrame *Panel_Filtro;
    QLineEdit *Word_Search;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QTableView *DBGrid1;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Localiza;

    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void DBGrid1TitleClick(int coluna);

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    enum class Tipo { Texto, Numero, Data, DataHora };

    void QueryAfterOpen();
    void reabre(const QStringList &linhas);
    void atualizaLocaliza();
    QString condicao(const QString &coluna, Tipo tipo, const QString &texto, QVariant &valor) const;

    pgStyle m_style = pgWordSearch;
    QStringList m_campos;        // the result's own field names, as the server wrote them
    QList<Tipo> m_tipos;         // what each field holds, seen in the unfiltered rows
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;

// Open on the library's shared dialog, or on one of the caller's own while the library has none.
QVariant AbrePesquisaGlobal(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                            const QString &OrderField = QString());

// Adds the creation of F_PesquisaGlobal5 to the library's global objects.
void registraPesquisaGlobal(QList<host::ObjetoGlobal> &lista);
