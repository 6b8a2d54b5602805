/*
 * Runs the shared search dialog. Open wraps the caller's SELECT as a named subquery followed by
 * two marker lines, opens it, and keeps each field's name and a type guessed from its first
 * non-null value. It then shows the grid modally. Localizar replaces what lies between the WHERE
 * marker and the ORDER BY marker with one bound condition. A title click replaces everything from
 * the ORDER BY marker on, so either edit can follow the other and the caller's text stays as
 * given. On OK the chosen column of the current row is returned.
 */
#include "shared_ui/TF_PesquisaGlobal5.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Interacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

// Uses the shared instance when one exists. Otherwise a temporary dialog lives only for this call
// and is destroyed on return or when Open throws.
QVariant AbrePesquisaGlobal(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                            const QString &OrderField)
{
    std::unique_ptr<TF_PesquisaGlobal5> local;
    TF_PesquisaGlobal5 *dialogo = F_PesquisaGlobal5;
    if (!dialogo) {
        local = std::make_unique<TF_PesquisaGlobal5>();
        dialogo = local.get();
    }
    return dialogo->Open(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

const QString TF_PesquisaGlobal5::kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString TF_PesquisaGlobal5::kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

namespace {

// The search text is always this parameter; an unusual name keeps clear of the caller's.
const QString kParametro = QStringLiteral("valor_pesquisa");
// The decimal separator the grid shows, bound like the text.
const QString kSeparador = QStringLiteral("separador_pesquisa");

// PostgreSQL 15 wants a name for a subquery in FROM.
const QString kFechaSubconsulta = QStringLiteral(") PESQUISA");

// Indices of ComboBox2's items, in the same order. The first three use LIKE with wildcards; the
// rest are plain comparisons.
enum Operador { Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual, Maior, MaiorIgual, Diferente };

// Quotes a name as an SQL identifier and doubles inner quotes, so a"b becomes "a""b".
QString identificador(const QString &nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// A field of the result by the name a caller wrote: exactly, else the one field that
// differs only in case (the server folds unquoted aliases to lower case).
QString campoDoResultado(const QStringList &campos, const QString &nome)
{
    if (campos.contains(nome))
        return nome;
    QString achado;
    for (const QString &c : campos) {
        if (c.compare(nome, Qt::CaseInsensitive) == 0) {
            // A second case-insensitive match makes the name ambiguous and gives an empty result,
            // as no match does. For example, with fields id and ID, the name Id finds nothing.
            if (!achado.isEmpty())
                return {};
            achado = c;
        }
    }
    return achado;
}

bool ehRowid(const QString &campo)
{
    // Matches ROWID in any case. Such columns are hidden in the grid and removed from the filter's
    // field list.
    return campo.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

// "1.234,5", "1234.5" and "12" as typed at a Brazilian workstation.
bool leNumero(QString t, double &valor)
{
    // A comma marks the decimal separator, so dots are dropped as thousands separators: "1.234,5"
    // becomes 1234.5. Without a comma the text is read as is, so "1234.5" stays 1234.5.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

bool leData(const QString &t, QDate &data)
{
    // Formats are tried in order and the first valid one wins.
    for (const char *f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        data = QDate::fromString(t, QLatin1String(f));
        if (data.isValid())
            return true;
    }
    return false;
}

bool leDataHora(const QString &t, QDateTime &dataHora)
{
    for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                          "yyyy-MM-dd HH:mm"}) {
        dataHora = QDateTime::fromString(t, QLatin1String(f));
        if (dataHora.isValid())
            return true;
    }
    return false;
}

// What the grid shows for a value: the model's text, numbers with the locale's decimal
// separator. The filter compares the typed text with this same text, built in SQL.
QString textoDaGrade(const QVariant &v)
{
    QString t = db::QueryModel::defaultText(v);
    // Only doubles change: 2.5 shows as 2,5 where the locale's decimal point is a comma.
    if (v.typeId() == QMetaType::Double)
        t.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return t;
}

class ModeloPesquisa final : public db::QueryModel {
public:
    using db::QueryModel::QueryModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The display text is rebuilt from the edit value, so the grid and the SQL filter agree on
        // how numbers look. Other roles pass through.
        if (role == Qt::DisplayRole)
            return textoDaGrade(db::QueryModel::data(index, Qt::EditRole));
        return db::QueryModel::data(index, role);
    }
};

// Shows the wait cursor while the object lives and restores it even when the search throws.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds the buttons (Localizar starts disabled), the query and its model, the filter panel and a
// read-only single-row grid. Each user action is wired through host::protegido.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    setWindowTitle(tr("Pesquisa "));
    resize(720, 480);

    B_OK = adicionaBotao(QStringLiteral("B_OK"), tr("&OK"));
    B_Cancela = adicionaBotao(QStringLiteral("B_Cancela"), tr("&Cancela"));
    B_Localiza = adicionaBotao(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"));
    B_Localiza->setEnabled(false);

    // The grid's query on the Data_Base connection, owned by the dialog.
    Query = new db::Query(this, QStringLiteral("Data_Base"));
    Query->setObjectName(QStringLiteral("Query"));
    DS_Query = new ModeloPesquisa(Query, this);
    DS_Query->setObjectName(QStringLiteral("DS_Query"));

    auto *layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(6, 6, 6, 6);

    Panel_Filtro = new QFrame(corpo());
    Panel_Filtro->setObjectName(QStringLiteral("Panel_Filtro"));
    auto *filtro = new QHBoxLayout(Panel_Filtro);
    filtro->setContentsMargins(0, 0, 0, 0);
    Word_Search = new QLineEdit(Panel_Filtro);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(180);
    ComboBox1 = new QComboBox(Panel_Filtro);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(140);
    ComboBox2 = new QComboBox(Panel_Filtro);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Item order matches the Operador enum, which condicao depends on.
    ComboBox2->addItems({tr("Iniciado"), tr("Finalizado"), tr("Contendo"), QStringLiteral("="), QStringLiteral("<"),
                         QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")});
    RadioMaiuscula = new QRadioButton(tr("&Maiúsculas"), Panel_Filtro);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // Upper-case comparison is the default.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(tr("Mi&núsculas"), Panel_Filtro);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(tr("&Idêntico"), Panel_Filtro);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    filtro->addWidget(Word_Search, 1);
    filtro->addWidget(ComboBox1);
    filtro->addWidget(ComboBox2);
    filtro->addWidget(RadioMaiuscula);
    filtro->addWidget(RadioMinuscula);
    filtro->addWidget(RadioIdentico);
    layout->addWidget(Panel_Filtro);

    DBGrid1 = new QTableView(corpo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DS_Query);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSortingEnabled(false);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->verticalHeader()->hide();
    layout->addWidget(DBGrid1, 1);

    setTabOrder(Word_Search, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, DBGrid1);

    // The model resets before this runs, so the hidden columns survive every opening.
    connect(Query, &db::Query::opened, this, [this] { QueryAfterOpen(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // Moving the grid's current row moves the query's cursor, so OK returns the row
                // the operator sees. The row check skips a move to where the cursor already is.
                if (atual.isValid() && Query->isActive() && atual.row() != Query->row())
                    Query->moveTo(atual.row());
            });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { host::protegido([&] { DBGrid1TitleClick(coluna); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            host::protegido([this] { B_OKClick(); });
    });
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { atualizaLocaliza(); });
    connect(B_OK, &QToolButton::clicked, this, [this] { host::protegido([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { host::protegido([this] { B_CancelaClick(); }); });
    connect(B_Localiza, &QToolButton::clicked, this, [this] { host::protegido([this] { B_LocalizaClick(); }); });
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    Query->close();
    // A trailing semicolon would end the statement inside the subquery, so it is removed.
    QString comando = SQL.trimmed();
    if (comando.endsWith(QLatin1Char(';')))
        comando.chop(1);
    // The opening, the caller's statement and the closing alias, then the two markers that later
    // edits look for.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), comando, kFechaSubconsulta, kMarcaWhere, kMarcaOrderBy};

    QString ordem = OrderField.trimmed();
    // A quoted OrderField is unquoted: "Data" becomes Data and "a""b" becomes a"b.
    if (ordem.size() >= 2 && ordem.startsWith(QLatin1Char('"')) && ordem.endsWith(QLatin1Char('"')))
        ordem = ordem.mid(1, ordem.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (!ordem.isEmpty()) {
        // The server's spelling of the name decides; the statement's columns are read
        // without running it.
        db::Query descricao(nullptr, Query->databaseName());
        descricao.setReusePrepared(false);
        descricao.setSql(QStringList{linhas.mid(0, 3)} << QStringLiteral("WHERE false"));
        descricao.open();
        QStringList campos;
        for (int i = 0; i < descricao.fieldCount(); ++i)
            campos << descricao.fieldName(i);
        // A name that is not found, or is found twice by case, throws before the dialog shows.
        const QString campo = campoDoResultado(campos, ordem);
        if (campo.isEmpty())
            throw db::DatabaseError(QStringLiteral("Campo \"%1\" não encontrado.").arg(ordem));
        linhas << QStringLiteral("ORDER BY ") + identificador(campo);
    }

    // Closes the query on every exit from here on. The value returned below is read before this
    // destructor runs.
    struct Fecha {
        db::Query *q;
        ~Fecha() { q->close(); }
    } fecha{Query};

    reabre(linhas);
    m_campos.clear();
    m_tipos.clear();
    for (int i = 0; i < Query->fieldCount(); ++i) {
        m_campos << Query->fieldName(i);
        Tipo tipo = Tipo::Texto;
        // The first non-null value among at most 200 rows decides the type. Any other type, or a
        // column holding only nulls, stays Texto.
        for (int r = 0; r < Query->recordCount() && r < 200; ++r) {
            const QVariant v = Query->value(r, i);
            if (!v.isValid() || v.isNull())
                continue;
            if (v.typeId() == QMetaType::Double)
                tipo = Tipo::Numero;
            else if (v.typeId() == QMetaType::QDate)
                tipo = Tipo::Data;
            else if (v.typeId() == QMetaType::QDateTime)
                tipo = Tipo::DataHora;
            break;
        }
        m_tipos << tipo;
    }

    m_style = Style;
    // pgSingle hides the filter and leaves the combos untouched.
    Panel_Filtro->setVisible(Style == pgWordSearch);
    if (Style == pgWordSearch) {
        ComboBox1->clear();
        ComboBox1->addItems(m_campos);
        // DefaultField is 1-based and clamped to the list, and it counts every field, ROWID
        // included, since those items are removed only afterwards.
        ComboBox1->setCurrentIndex(qBound(0, DefaultField - 1, ComboBox1->count() - 1));
        for (int i = ComboBox1->count() - 1; i >= 0; --i) {
            if (ehRowid(ComboBox1->itemText(i)))
                ComboBox1->removeItem(i);
        }
        // DefaultOperator is 1-based too: 1 is Iniciado and 4 is =.
        ComboBox2->setCurrentIndex(qBound(0, DefaultOperator - 1, ComboBox2->count() - 1));
    }
    atualizaLocaliza();

    // Each showing starts as rejected.
    setResult(QDialog::Rejected);
    const int resposta = host::Interacao::atual().executaModal(this);
    // Null unless OK was chosen on a current row and ResultField names an existing column. For
    // example, ResultField 2 reads field index 1.
    if (resposta != QDialog::Accepted || !Query->isActive() || Query->row() < 0 || ResultField < 1
        || ResultField > Query->fieldCount())
        return {};
    return Query->field(ResultField - 1);
}

void TF_PesquisaGlobal5::reabre(const QStringList &linhas)
{
    Query->close();
    Query->setSql(linhas);
    Query->open();
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    for (int c = 0; c < DS_Query->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, ehRowid(Query->fieldName(DS_Query->fieldOf(c))));
    DBGrid1->resizeColumnsToContents();
    if (Query->recordCount() > 0) {
        // The current cell goes to the first visible column of the first row. When every earlier
        // column is hidden, the last column is used.
        int primeira = 0;
        while (primeira < DS_Query->columnCount() - 1 && DBGrid1->isColumnHidden(primeira))
            ++primeira;
        DBGrid1->setCurrentIndex(DS_Query->index(0, primeira));
    }
}

void TF_PesquisaGlobal5::atualizaLocaliza()
{
    B_Localiza->setEnabled(m_style == pgWordSearch && !Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *evento)
{
    TF_Global_Form5::showEvent(evento);
    if (m_style == pgWordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

bool TF_PesquisaGlobal5::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(alvo);
        // Only key presses for the focused widget inside this dialog are handled here.
        if (w && w->window() == this && w == QApplication::focusWidget()) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            const bool modificada = tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            switch (tecla->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter with Ctrl or Alt is left to the default handling.
                if (modificada)
                    break;
                if (w == Word_Search) {
                    host::protegido([this] { B_LocalizaClick(); });
                    // Localizar may already have accepted the dialog on a single match, so focus
                    // moves to the grid only while it is still shown.
                    if (isVisible())
                        DBGrid1->setFocus();
                } else {
                    host::protegido([this] { B_OKClick(); });
                }
                return true;
            case Qt::Key_Escape:
                host::protegido([this] { B_CancelaClick(); });
                return true;
            case Qt::Key_F3:
                host::protegido([this] { B_LocalizaClick(); });
                return true;
            default:
                break;
            }
        }
    }
    // Enter has its own meaning here: skip the base form's move to the next field.
    return QDialog::eventFilter(alvo, evento);
}

void TF_PesquisaGlobal5::B_OKClick()
{
    accept();
}

void TF_PesquisaGlobal5::B_CancelaClick()
{
    reject();
}

QString TF_PesquisaGlobal5::condicao(const QString &coluna, Tipo tipo, const QString &texto, QVariant &valor) const
{
    static const char *const comparacoes[] = {"LIKE", "LIKE", "LIKE", "=", "<", "<=", ">", ">=", "<>"};
    // The operator index is clamped to the nine comparisons above, which follow Operador's order.
    const int op = qBound(0, ComboBox2->currentIndex(), 8);
    const QString param = QLatin1Char(':') + kParametro;
    const QString sinal = QLatin1String(comparacoes[op]);
    auto caixa = [this](const QString &expressao) {
        if (RadioMaiuscula->isChecked())
            return QStringLiteral("upper(%1)").arg(expressao);
        if (RadioMinuscula->isChecked())
            return QStringLiteral("lower(%1)").arg(expressao);
        return expressao;
    };

    // Only =, <, <=, >, >= and <> try a typed comparison; the LIKE operators always compare text.
    if (op >= Igual) {
        // Numbers and dates compare as numbers and dates when the text reads as one.
        double numero = 0;
        QDate data;
        QDateTime dataHora;
        // A number column with "1.234,5" binds 1234.5 and compares as numeric. Text that does not
        // read as a number falls through to the text comparison.
        if (tipo == Tipo::Numero && leNumero(texto, numero)) {
            valor = numero;
            return QStringLiteral("%1 %2 CAST(%3 AS numeric)").arg(coluna, sinal, param);
        }
        if ((tipo == Tipo::Data || tipo == Tipo::DataHora) && leData(texto, data)) {
            valor = data;
            return QStringLiteral("CAST(%1 AS date) %2 CAST(%3 AS date)").arg(coluna, sinal, param);
        }
        // Tried only when no plain date matched, so text that includes a time compares as a
        // timestamp.
        if ((tipo == Tipo::Data || tipo == Tipo::DataHora) && leDataHora(texto, dataHora)) {
            valor = dataHora;
            return QStringLiteral("CAST(%1 AS timestamp) %2 CAST(%3 AS timestamp)").arg(coluna, sinal, param);
        }
    }
    switch (op) {
    // With "ab", Iniciado binds ab% and Contendo binds %ab%. The wildcards go into the bound
    // value, not the statement.
    case Iniciado: valor = texto + QLatin1Char('%'); break;
    case Finalizado: valor = QLatin1Char('%') + texto; break;
    case Contendo: valor = QLatin1Char('%') + texto + QLatin1Char('%'); break;
    default: valor = texto; break;
    }
    // Everything else compares with the text the grid shows: "dd/mm/yyyy" dates, numbers
    // as the grid writes them (shortest form of the double, the locale's separator).
    QString mostrado;
    switch (tipo) {
    case Tipo::Numero:
        mostrado = QStringLiteral("replace(CAST(CAST(%1 AS double precision) AS text), '.', :%2)").arg(coluna, kSeparador);
        break;
    case Tipo::Data:
        mostrado = QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(coluna);
        break;
    case Tipo::DataHora:
        mostrado = QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(coluna);
        break;
    case Tipo::Texto:
        mostrado = QStringLiteral("CAST(%1 AS text)").arg(coluna);
        break;
    }
    // When a case mode is chosen, it folds both sides. Idêntico compares them as they stand.
    return QStringLiteral("%1 %2 %3").arg(caixa(mostrado), sinal, caixa(QStringLiteral("CAST(%1 AS text)").arg(param)));
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    // Needs the word-search style, some typed text and a known field list.
    if (!B_Localiza->isEnabled() || m_campos.isEmpty())
        return;
    CursorEspera espera;
    // Only a name the result itself has becomes statement text.
    const int campo = m_campos.indexOf(ComboBox1->currentText());
    if (campo < 0)
        return;

    // The current statement, including any earlier filter and ordering.
    QStringList linhas = std::as_const(*Query).sql();
    const int where = linhas.indexOf(kMarcaWhere);
    const int order = linhas.indexOf(kMarcaOrderBy);
    // Both markers must be present with ORDER BY after WHERE; otherwise the search throws.
    if (where < 0 || order < where)
        throw db::DatabaseError(tr("Marcadores da pesquisa ausentes."));
    // Removes only the previous WHERE line and keeps any ORDER BY that OrderField or a title click
    // added.
    linhas.erase(linhas.begin() + where + 1, linhas.begin() + order);

    QVariant valor;
    const QString expressao = condicao(identificador(m_campos.at(campo)), m_tipos.value(campo, Tipo::Texto),
                                       Word_Search->text().trimmed(), valor);
    linhas.insert(where + 1, QStringLiteral("WHERE ") + expressao);

    Query->close();
    Query->setSql(linhas);
    // The search value is always bound; the separator is bound only when the numeric text form
    // uses it.
    Query->paramByName(kParametro).setValue(valor);
    if (expressao.contains(QLatin1Char(':') + kSeparador))
        Query->paramByName(kSeparador).setValue(QLocale().decimalPoint());
    Query->open();
    // A single match is taken at once, as if OK were pressed.
    if (Query->recordCount() == 1)
        B_OKClick();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int coluna)
{
    const int campo = DS_Query->fieldOf(coluna);
    // A grid column without a query field, or a closed query, is ignored.
    if (!Query->isActive() || campo < 0)
        return;
    CursorEspera espera;
    QStringList linhas = std::as_const(*Query).sql();
    const int order = linhas.indexOf(kMarcaOrderBy);
    if (order < 0)
        throw db::DatabaseError(tr("Marcadores da pesquisa ausentes."));
    // Drops the marker and any ORDER BY after it while keeping the current filter. A fresh marker
    // and the clicked field's quoted name are then appended.
    linhas.erase(linhas.begin() + order, linhas.end());
    linhas << kMarcaOrderBy << QStringLiteral("ORDER BY ") + identificador(Query->fieldName(campo));
    reabre(linhas);
}

void registraPesquisaGlobal(QList<host::ObjetoGlobal> &lista)
{
    // The first function creates the shared dialog and publishes it in F_PesquisaGlobal5; the
    // second only sets that pointer back to null.
    lista << host::ObjetoGlobal{QStringLiteral("F_PesquisaGlobal5"),
                                [] {
                                    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
                                    return static_cast<QObject *>(F_PesquisaGlobal5);
                                },
                                [] { F_PesquisaGlobal5 = nullptr; }};
}
