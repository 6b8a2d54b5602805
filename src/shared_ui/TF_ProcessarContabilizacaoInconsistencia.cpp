/*
 * Lists the rows of the accounting-inconsistency table in a read-only, row-selecting grid and
 * prints them as a table report. A db::Query supplies the rows, a db::QueryModel maps six of its
 * fields to captioned columns, and the total label is refreshed whenever the query opens or
 * closes. The constructor sets the SQL but does not open the query, so the grid and the report
 * show nothing until it is opened. sEmpresaContabil and sPeriodoContabil are public header values,
 * defaulted to the current company and today's server date, and are read when the report is
 * printed.
 */
#include "shared_ui/TF_ProcessarContabilizacaoInconsistencia.h"

#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Rotinas.h"
#include "shared_ui/RelatorioTabela.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    resize(900, 500);
    B_Imprime = adicionaBotao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    connect(B_Imprime, &QToolButton::clicked, this, [this] { host::protegido([this] { B_ImprimeClick(); }); });

    Q_Inconsistencia = new db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // descricao is the first 250 characters for the grid, while the printed report reads the full
    // descricao_erro.
    Q_Inconsistencia->setSql(QStringList{QStringLiteral("select i.*,"),
                                         QStringLiteral("       substr(i.descricao_erro, 1, 250) as descricao"),
                                         QStringLiteral("  from orvex_fis.inconsistencia_contabilizacao i"),
                                         QStringLiteral("order by i.data,"), QStringLiteral("         i.especie")});
    m_modelo = new db::QueryModel(Q_Inconsistencia, this);
    // Grid columns in display order, each a field name with its caption.
    m_modelo->setColumns({{QStringLiteral("CODIGO_EMPRESA"), tr("Empresa")},
                          {QStringLiteral("DATA"), tr("Data")},
                          {QStringLiteral("CHAVE"), tr("Chave")},
                          {QStringLiteral("ESPECIE"), tr("Espécie")},
                          {QStringLiteral("DOCUMENTO"), tr("Documento")},
                          {QStringLiteral("DESCRICAO"), tr("Descrição")}});
    DBGrid1 = new QTableView(corpo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    lblTotal = new QLabel(corpo());
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    auto *layout = new QVBoxLayout(corpo());
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblTotal, 0, Qt::AlignRight);
    // Both signals refresh the total, so the label follows a reopen as well as a close.
    connect(Q_Inconsistencia, &db::Query::opened, this, [this] { atualizaTotal(); });
    connect(Q_Inconsistencia, &db::Query::closed, this, [this] { atualizaTotal(); });

    sEmpresaContabil = NomeEmpresa(EmpresaAtual());
    const QString hoje = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    // Gives the form "dd/MM/yyyy a dd/MM/yyyy" with the same server date on both sides.
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaTotal()
{
    // The count is formatted with the current locale, so large totals get its group separators.
    lblTotal->setText(tr("Total:") + QLocale().toString(Q_Inconsistencia->recordCount()));
}

// Prints to a default high-resolution printer with no dialog.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter impressora(QPrinter::HighResolution);
    imprime(impressora);
}

void TF_ProcessarContabilizacaoInconsistencia::imprime(QPrinter &impressora)
{
    // Column widths are relative weights (1, 1, 1.5, 5, 1.3, 1.5), and the column order differs
    // from the grid's.
    RelatorioTabela r;
    r.defineTitulo(tr("Relação Inconsistências Contabilização"));
    r.adicionaCabecalho(tr("Empresa:"), sEmpresaContabil);
    r.adicionaCabecalho(tr("Período:"), sPeriodoContabil);
    r.adicionaColuna({tr("Empresa"), 1, Qt::AlignRight});
    r.adicionaColuna({tr("Espécie"), 1, Qt::AlignLeft});
    r.adicionaColuna({tr("Documento"), 1.5, Qt::AlignLeft});
    r.adicionaColuna({tr("Descrição"), 5, Qt::AlignLeft, true});
    r.adicionaColuna({tr("Data"), 1.3, Qt::AlignLeft});
    r.adicionaColuna({tr("Chave"), 1.5, Qt::AlignLeft});
    db::Query &q = *Q_Inconsistencia;
    // Reads each row by index, looking each field up by name for every cell.
    for (int i = 0; i < q.recordCount(); ++i) {
        auto v = [&](const char *campo) { return q.value(i, q.fieldIndex(QString::fromLatin1(campo))); };
        // The values must follow the order of the adicionaColuna calls above.
        r.adicionaLinha({v("codigo_empresa"), v("especie"), v("documento"), v("descricao_erro"), v("data"), v("chave")});
    }
    imprimeRelatorio(r, impressora);
}
