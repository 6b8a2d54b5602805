/*
 * Checks TF_PesquisaGlobal5, the search dialog, against a real six-row pesquisa_item table. Open
 * wraps the caller's statement between fixed WHERE and ORDER BY markers and shows the dialog as a
 * modal. abre plays the operator inside that modal through a hook. filtra sets the column,
 * operator, case choice and text, then clicks B_Localiza. codigos reads the resulting codes. The
 * cases cover filters by type and locale, keyboard and mouse ways to end, the hidden rowid column,
 * header ordering, quotes in the search text, the pgSingle style and registration as a global
 * object.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Captions as callers write them: quoted, with accents and mixed case; ctid stands in for
// the ROWID column some statements carry.
const QString kSql = QStringLiteral(
    "select ctid as rowid, id as \"Código\", descricao as \"Descrição\", peso as \"Peso Líquido\", "
    "validade as \"Validade\" from pesquisa_item");

void envia(QWidget *alvo, int tecla, const QString &texto = {})
{
    // sendEvent delivers both events synchronously to alvo, so the key takes effect before the
    // call returns.
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &solta);
}

// selectAll makes the first typed character replace whatever the field held.
void digita(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->selectAll();
    for (const QChar c : texto)
        envia(campo, c.isLetter() ? c.toUpper().unicode() : c.unicode(), QString(c));
}
using teste::ativa;

class PesquisaGlobalTest : public teste::BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        // The database is named "Data_Base" and adopts the fixture's host connection, so it sees
        // the table created below.
        banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        banco->adopt(host);
        teste::sql(host, QStringLiteral(
            "create table pesquisa_item (id integer primary key, descricao text, peso numeric(9,2), validade date)"));
        // Row 4 uses a doubled quote to store an apostrophe. Row 5 has a null validade, so date
        // filters must skip it.
        teste::sql(host, QStringLiteral(
            "insert into pesquisa_item values"
            " (1, 'FRANGO INTEIRO', 10.5, '2024-01-10'),"
            " (2, 'Coxa de Frango', 9, '2024-01-20'),"
            " (3, 'frango a passarinho', 25, '2024-02-05'),"
            " (4, 'ÁGUA D''ÁGUA', 1, '2024-03-01'),"
            " (5, 'BOVINO PICANHA', 100, null),"
            " (6, 'Bovino Acém', 2.5, '2023-12-31')"));
        dlg = std::make_unique<TF_PesquisaGlobal5>();
    }
    void TearDown() override
    {
        // The objects are torn down in reverse order of creation.
        dlg.reset();
        banco.reset();
        BancoTeste::TearDown();
    }

    // Opens the dialog; `passos` plays the operator while it is shown.
    QVariant abre(const std::function<void(TF_PesquisaGlobal5 &)> &passos, int resultField = 2, int defaultField = 3,
                  int defaultOperator = 3, pgStyle estilo = pgWordSearch, const QString &ordem = QStringLiteral("Código"))
    {
        // The hook checks that the modal is this fixture's dialog and activates it before the
        // steps run. It returns the dialog's result after hiding it.
        operador.aoExibirModal = [&](QDialog *d) {
            EXPECT_EQ(d, dlg.get());
            ativa(d);
            passos(*dlg);
            const int r = d->result();
            d->hide();
            return r;
        };
        // Fields count from 1 and include rowid. With kSql, resultField 2 returns "Código" and 3
        // returns "Descrição".
        return dlg->Open(kSql, resultField, defaultField, defaultOperator, estilo, ordem);
    }

    // The codes of the rows the grid holds, in grid order.
    static QList<int> codigos(TF_PesquisaGlobal5 &d)
    {
        QList<int> r;
        // The field is looked up by caption, so the rowid column ahead of it does not matter.
        const int c = d.Query->fieldIndex(QStringLiteral("Código"));
        for (int i = 0; i < d.Query->recordCount(); ++i)
            r << d.Query->value(i, c).toInt();
        return r;
    }

    static void filtra(TF_PesquisaGlobal5 &d, const QString &coluna, const QString &operador, const QString &texto,
                       QRadioButton *caixa = nullptr)
    {
        d.ComboBox1->setCurrentText(coluna);
        // setCurrentText on a combo that is not editable ignores text with no matching item. The
        // ASSERT stops the test when a caption or operator is not offered.
        ASSERT_EQ(d.ComboBox1->currentText(), coluna);
        d.ComboBox2->setCurrentText(operador);
        ASSERT_EQ(d.ComboBox2->currentText(), operador);
        (caixa ? caixa : d.RadioMaiuscula)->setChecked(true);
        d.Word_Search->setText(texto);
        d.B_Localiza->click();
    }

    static int linhasIniciadas(TF_PesquisaGlobal5 &d, const QString &inicio)
    {
        int n = 0;
        // Counting lines that start with a prefix shows that a second filter or ordering replaced
        // the first clause instead of adding one.
        for (const QString &l : std::as_const(*d.Query).sql())
            n += l.startsWith(inicio) ? 1 : 0;
        return n;
    }

    static int colunaDaGrade(TF_PesquisaGlobal5 &d, const QString &campo)
    {
        for (int c = 0; c < d.DS_Query->columnCount(); ++c) {
            // Grid columns are mapped to query fields through fieldOf. The function returns -1
            // when no grid column shows the field.
            if (d.Query->fieldName(d.DS_Query->fieldOf(c)) == campo)
                return c;
        }
        return -1;
    }

    std::unique_ptr<db::Database> banco;
    std::unique_ptr<TF_PesquisaGlobal5> dlg;
    teste::InteracaoTeste operador;
};

TEST_F(PesquisaGlobalTest, StatementIsWrappedBetweenTheMarkers)
{
    abre([](TF_PesquisaGlobal5 &d) {
        // The caller's statement becomes a subquery named PESQUISA. The two comment markers sit
        // where filtering and ordering are placed, and the given order follows.
        EXPECT_EQ(std::as_const(*d.Query).sql(),
                  (QStringList{QStringLiteral("SELECT * FROM ("), kSql, QStringLiteral(") PESQUISA"),
                               QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                               QStringLiteral("ORDER BY \"Código\"")}));
        EXPECT_EQ(codigos(d), (QList<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(d.DBGrid1->currentIndex().row(), 0);
    });
    // The modal's title ends with a space.
    EXPECT_EQ(operador.modais, QStringList{QStringLiteral("Pesquisa ")});
    EXPECT_FALSE(dlg->Query->isActive()) << "closed after every Open";
}

TEST_F(PesquisaGlobalTest, FilterByColumnOperatorAndCase)
{
    struct Caso {
        QString coluna, operador, texto;
        QRadioButton *TF_PesquisaGlobal5::*caixa;
        QList<int> esperado;
    };
    const auto M = &TF_PesquisaGlobal5::RadioMaiuscula;
    const auto N = &TF_PesquisaGlobal5::RadioMinuscula;
    const auto I = &TF_PesquisaGlobal5::RadioIdentico;
    const Caso casos[] = {
        {QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("frango"), M, {1, 2, 3}},
        {QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("FRANGO"), N, {1, 2, 3}},
        {QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("Frango"), I, {2}},
        {QStringLiteral("Descrição"), QStringLiteral("Iniciado"), QStringLiteral("  bovino "), M, {5, 6}},
        {QStringLiteral("Descrição"), QStringLiteral("Finalizado"), QStringLiteral("ém"), M, {6}},
        {QStringLiteral("Descrição"), QStringLiteral("="), QStringLiteral("coxa de frango"), M, {2}},
        {QStringLiteral("Descrição"), QStringLiteral("<>"), QStringLiteral("coxa de frango"), N, {1, 3, 4, 5, 6}},
        {QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("d'água"), M, {4}},
        // Numbers compare as numbers (as text "9" > "25" would hold), and LIKE works on them.
        {QStringLiteral("Peso Líquido"), QStringLiteral(">"), QStringLiteral("9"), M, {1, 3, 5}},
        {QStringLiteral("Peso Líquido"), QStringLiteral("="), QStringLiteral("10,5"), M, {1}},
        {QStringLiteral("Peso Líquido"), QStringLiteral("<="), QStringLiteral("2.5"), M, {4, 6}},
        {QStringLiteral("Peso Líquido"), QStringLiteral("Iniciado"), QStringLiteral("2"), M, {3, 6}},
        {QStringLiteral("Código"), QStringLiteral(">="), QStringLiteral("5"), M, {5, 6}},
        // Dates as typed at the workstation.
        {QStringLiteral("Validade"), QStringLiteral("<"), QStringLiteral("20/01/2024"), M, {1, 6}},
        // Text that is no number still filters (and matches nothing) instead of failing.
        {QStringLiteral("Peso Líquido"), QStringLiteral("="), QStringLiteral("abc"), M, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.coluna + QLatin1Char(' ') + c.operador + QLatin1Char(' ') + c.texto).toStdString());
        QList<int> achados;
        // Each case opens a new dialog, so every filter starts from the unfiltered statement.
        abre([&](TF_PesquisaGlobal5 &d) {
            filtra(d, c.coluna, c.operador, c.texto, d.*c.caixa);
            achados = codigos(d);
        });
        EXPECT_EQ(achados, c.esperado);
    }
    EXPECT_TRUE(operador.mensagens.isEmpty());
}

// The operator types what the grid shows: "dd/mm/yyyy" dates and the locale's decimal comma.
TEST_F(PesquisaGlobalTest, FilterComparesWhatTheGridShows)
{
    struct Localidade {
        QLocale anterior;
        // The pt-BR locale lasts only for this test and is restored on destruction.
        Localidade() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
        ~Localidade() { QLocale::setDefault(anterior); }
    } brasil;
    teste::sql(host, QStringLiteral("alter table pesquisa_item add column registro timestamp"));
    // Rows 4 to 6 keep a null registro.
    teste::sql(host, QStringLiteral("update pesquisa_item set registro = case id"
                                    " when 1 then timestamp '2024-01-10 08:30:00'"
                                    " when 2 then timestamp '2024-01-20 10:01:00'"
                                    " when 3 then timestamp '2024-02-05 23:59:59.75' end"));
    const QString sql = QStringLiteral("select id as \"Código\", peso as \"Peso\", validade as \"Validade\", "
                                       "registro as \"Registro\" from pesquisa_item");
    struct Caso {
        QString coluna, operador, texto;
        QList<int> esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("Validade"), QStringLiteral("Contendo"), QStringLiteral("10/01"), {1}},
        {QStringLiteral("Validade"), QStringLiteral("Iniciado"), QStringLiteral("31/12"), {6}},
        {QStringLiteral("Validade"), QStringLiteral("Finalizado"), QStringLiteral("/01/2024"), {1, 2}},
        {QStringLiteral("Validade"), QStringLiteral("="), QStringLiteral("10/01/2024"), {1}},
        {QStringLiteral("Registro"), QStringLiteral("Contendo"), QStringLiteral("10/01/2024 08:30"), {1}},
        {QStringLiteral("Registro"), QStringLiteral("Contendo"), QStringLiteral("10:01"), {2}},
        {QStringLiteral("Registro"), QStringLiteral("Finalizado"), QStringLiteral("23:59:59"), {3}},
        {QStringLiteral("Peso"), QStringLiteral("Contendo"), QStringLiteral("10,5"), {1}},
        {QStringLiteral("Peso"), QStringLiteral("Finalizado"), QStringLiteral(",5"), {1, 6}},
        {QStringLiteral("Peso"), QStringLiteral("Iniciado"), QStringLiteral("10"), {1, 5}},
        {QStringLiteral("Peso"), QStringLiteral("="), QStringLiteral("10,5"), {1}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.coluna + QLatin1Char(' ') + c.operador + QLatin1Char(' ') + c.texto).toStdString());
        QList<int> achados;
        QStringList vistos;
        operador.aoExibirModal = [&](QDialog *) {
            filtra(*dlg, c.coluna, c.operador, c.texto);
            achados = codigos(*dlg);
            const int coluna = colunaDaGrade(*dlg, c.coluna);
            for (int r = 0; r < dlg->DS_Query->rowCount(); ++r)
                vistos << dlg->DS_Query->index(r, coluna).data().toString();
            return dlg->result();
        };
        dlg->Open(sql, 1, 1, 1, pgWordSearch, QStringLiteral("Código"));
        EXPECT_EQ(achados, c.esperado);
        // For the pattern operators, every value the grid shows must contain the typed text.
        if (c.operador != QLatin1String("=")) {
            for (const QString &v : std::as_const(vistos))
                EXPECT_TRUE(v.contains(c.texto)) << "the grid shows " << v.toStdString();
        }
    }
}

TEST_F(PesquisaGlobalTest, SingleRowIsAcceptedAtOnceFromTheKeyboard)
{
    bool visivelDepois = true;
    const QVariant r = abre(
        [&](TF_PesquisaGlobal5 &d) {
            // The search text has focus at open. B_Localiza stays disabled until the field holds
            // text.
            EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
            EXPECT_FALSE(d.B_Localiza->isEnabled()) << "nothing to look for yet";
            digita(d.Word_Search, QStringLiteral("passarinho"));
            EXPECT_TRUE(d.B_Localiza->isEnabled());
            // With a single match, Return accepts the row and closes the dialog at once.
            envia(d.Word_Search, Qt::Key_Return, QStringLiteral("\r"));
            visivelDepois = d.isVisible();
        },
        /*resultField*/ 3);
    EXPECT_FALSE(visivelDepois);
    EXPECT_EQ(r, QVariant(QStringLiteral("frango a passarinho")));
}

TEST_F(PesquisaGlobalTest, EmptyResultKeepsTheDialogOpen)
{
    const QVariant r = abre([&](TF_PesquisaGlobal5 &d) {
        digita(d.Word_Search, QStringLiteral("suino"));
        // F3 searches. With zero rows the dialog stays open and its result stays Rejected.
        envia(d.Word_Search, Qt::Key_F3);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.DS_Query->rowCount(), 0);
        // Enter in the search text looks again, then the focus goes to the grid.
        d.Word_Search->setFocus();
        envia(d.Word_Search, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        d.B_OK->click();
    });
    // OK with no current row returns a null QVariant.
    EXPECT_TRUE(r.isNull()) << "OK on an empty grid has no row to return";
}

TEST_F(PesquisaGlobalTest, RowidIsHiddenAndNotOffered)
{
    // DefaultField counts the columns with ROWID, which goes from the list afterwards.
    abre(
        [](TF_PesquisaGlobal5 &d) {
            QStringList itens;
            for (int i = 0; i < d.ComboBox1->count(); ++i)
                itens << d.ComboBox1->itemText(i);
            EXPECT_EQ(itens, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"),
                                          QStringLiteral("Peso Líquido"), QStringLiteral("Validade")}));
            EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Peso Líquido"));
            EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("="));
            const int rowid = colunaDaGrade(d, QStringLiteral("rowid"));
            ASSERT_GE(rowid, 0);
            EXPECT_TRUE(d.DBGrid1->isColumnHidden(rowid));
            EXPECT_FALSE(d.DBGrid1->isColumnHidden(colunaDaGrade(d, QStringLiteral("Código"))));
            // Still hidden after a filter and an ordering open the statement again.
            filtra(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("bovino"));
            EXPECT_TRUE(d.DBGrid1->isColumnHidden(rowid));
            // The header click reopens the statement. The rowid column must stay hidden
            // afterwards.
            emit d.DBGrid1->horizontalHeader()->sectionClicked(colunaDaGrade(d, QStringLiteral("Descrição")));
            EXPECT_TRUE(d.DBGrid1->isColumnHidden(rowid));
        },
        2, /*defaultField*/ 4, /*defaultOperator*/ 4);
}

TEST_F(PesquisaGlobalTest, FilteringTwiceReplacesTheFirstFilter)
{
    abre([](TF_PesquisaGlobal5 &d) {
        filtra(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("frango"));
        EXPECT_EQ(codigos(d), (QList<int>{1, 2, 3}));
        filtra(d, QStringLiteral("Descrição"), QStringLiteral("Iniciado"), QStringLiteral("bovino"));
        EXPECT_EQ(codigos(d), (QList<int>{5, 6}));
        // The second filter replaces the first WHERE rather than combining with it.
        EXPECT_EQ(linhasIniciadas(d, QStringLiteral("WHERE ")), 1);
    });
}

TEST_F(PesquisaGlobalTest, TitleClickOrdersAscendingAndKeepsTheFilter)
{
    abre([](TF_PesquisaGlobal5 &d) {
        filtra(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("a"));
        // Every description contains an "a" when case is ignored, so all six rows remain.
        EXPECT_EQ(codigos(d), (QList<int>{1, 2, 3, 4, 5, 6}));
        filtra(d, QStringLiteral("Peso Líquido"), QStringLiteral(">"), QStringLiteral("2"));
        QHeaderView *titulos = d.DBGrid1->horizontalHeader();
        emit titulos->sectionClicked(colunaDaGrade(d, QStringLiteral("Peso Líquido")));
        // Weight > 2 drops row 4. The header click then sorts by weight: 2.5, 9, 10.5, 25, 100.
        EXPECT_EQ(codigos(d), (QList<int>{6, 2, 1, 3, 5}));
        emit titulos->sectionClicked(colunaDaGrade(d, QStringLiteral("Descrição")));
        // Byte order of the cluster's C collation: capitals first.
        EXPECT_EQ(codigos(d), (QList<int>{5, 6, 2, 1, 3})) << "ascending again, same rows";
        EXPECT_EQ(linhasIniciadas(d, QStringLiteral("ORDER BY ")), 1);
        EXPECT_EQ(d.DBGrid1->currentIndex().row(), 0);
    });
}

TEST_F(PesquisaGlobalTest, QuoteInTheSearchTextCannotAlterTheStatement)
{
    // These texts mix quotes, a statement break, a token shaped like a named parameter and a
    // double quote. Each must match nothing and never appear in the SQL text.
    const QString ataques[] = {
        QStringLiteral("' OR '1'='1"),
        QStringLiteral("x'); DROP TABLE pesquisa_item; --"),
        QStringLiteral(":descricao"),
        QStringLiteral("\" OR 1=1 --"),
    };
    for (const QString &ataque : ataques) {
        SCOPED_TRACE(ataque.toStdString());
        abre([&](TF_PesquisaGlobal5 &d) {
            filtra(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), ataque);
            EXPECT_EQ(codigos(d), QList<int>{});
            EXPECT_FALSE(d.Query->sqlText().contains(ataque));
        });
    }
    // The table still holds its six rows, and no message was shown.
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from pesquisa_item")), QStringLiteral("6"));
    EXPECT_TRUE(operador.mensagens.isEmpty());
}

TEST_F(PesquisaGlobalTest, HowTheDialogEnds)
{
    struct Caso {
        const char *nome;
        std::function<void(TF_PesquisaGlobal5 &)> acao;
        QVariant esperado;
    };
    // The helper moves the current grid row before the action. Results count that row from 0, so
    // row 2 returns code 3.
    auto grade = [](TF_PesquisaGlobal5 &d, int linha) {
        d.DBGrid1->setFocus();
        d.DBGrid1->setCurrentIndex(d.DS_Query->index(linha, 2));
    };
    const Caso casos[] = {
        {"Cancela", [](TF_PesquisaGlobal5 &d) { d.B_Cancela->click(); }, {}},
        {"Esc in the search text", [](TF_PesquisaGlobal5 &d) { envia(d.Word_Search, Qt::Key_Escape); }, {}},
        {"Cancela after choosing a row",
         [&](TF_PesquisaGlobal5 &d) {
             grade(d, 3);
             d.B_Cancela->click();
         },
         {}},
        {"OK on the first row", [](TF_PesquisaGlobal5 &d) { d.B_OK->click(); }, QVariant(1.0)},
        {"Enter in the grid",
         [&](TF_PesquisaGlobal5 &d) {
             grade(d, 2);
             envia(d.DBGrid1, Qt::Key_Return, QStringLiteral("\r"));
         },
         QVariant(3.0)},
        {"Enter in the column list",
         [&](TF_PesquisaGlobal5 &d) {
             grade(d, 1);
             d.ComboBox2->setFocus();
             // Return in the operator combo also accepts the current grid row.
             envia(d.ComboBox2, Qt::Key_Return, QStringLiteral("\r"));
         },
         QVariant(2.0)},
        {"double click",
         [&](TF_PesquisaGlobal5 &d) {
             grade(d, 4);
             // The double click is on column 1 while the current index is on column 2, but both
             // are on row 4.
             emit d.DBGrid1->doubleClicked(d.DS_Query->index(4, 1));
         },
         QVariant(5.0)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        bool fechou = false;
        const QVariant r = abre([&](TF_PesquisaGlobal5 &d) {
            c.acao(d);
            fechou = !d.isVisible();
        });
        EXPECT_TRUE(fechou);
        EXPECT_EQ(r, c.esperado);
        // The cancel cases need a null value, not just a value that differs.
        EXPECT_EQ(r.isNull(), !c.esperado.isValid());
    }
}

TEST_F(PesquisaGlobalTest, OrderFieldFollowsTheServerSpelling)
{
    // Lowercasing the descriptions keeps capital letters from deciding the order. Under byte
    // order, "água" sorts last.
    teste::sql(host, QStringLiteral("update pesquisa_item set descricao = lower(descricao)"));
    struct Caso {
        QString sql, ordem;
        int colunaCodigo;
        QList<int> esperado;
    };
    // The order field is matched whether it is padded with spaces, written quoted or given in
    // capitals for a lowercase server alias. colunaCodigo is 1 when rowid precedes the code.
    const Caso casos[] = {
        {kSql, QStringLiteral(" Descrição "), 1, {6, 5, 2, 3, 1, 4}},
        {kSql, QStringLiteral("\"Peso Líquido\""), 1, {4, 6, 2, 1, 3, 5}},
        // Unquoted aliases reach the server in small letters; callers write capitals.
        {QStringLiteral("select id as CODIGO, descricao as DESCRICAO from pesquisa_item"), QStringLiteral("DESCRICAO"),
         0, {6, 5, 2, 3, 1, 4}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ordem.toStdString());
        QList<int> ids;
        operador.aoExibirModal = [&](QDialog *) {
            for (int i = 0; i < dlg->Query->recordCount(); ++i)
                ids << dlg->Query->value(i, c.colunaCodigo).toInt();
            // The hook only reads the rows and cancels.
            return int(QDialog::Rejected);
        };
        dlg->Open(c.sql, 1, 1, 1, pgWordSearch, c.ordem);
        EXPECT_EQ(ids, c.esperado);
    }
}

TEST_F(PesquisaGlobalTest, SingleStyleHasNoFilter)
{
    abre(
        [](TF_PesquisaGlobal5 &d) {
            // pgSingle hides the filter panel and starts focus in the grid. B_Localiza stays
            // disabled even with text, and F3 leaves all six rows.
            EXPECT_FALSE(d.Panel_Filtro->isVisible());
            EXPECT_FALSE(d.B_Localiza->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
            d.Word_Search->setText(QStringLiteral("frango"));
            EXPECT_FALSE(d.B_Localiza->isEnabled());
            envia(d.DBGrid1, Qt::Key_F3);
            EXPECT_EQ(codigos(d).size(), 6);
            d.B_Cancela->click();
        },
        2, 3, 3, pgSingle);
}

TEST_F(PesquisaGlobalTest, RegisteredAsAGlobalObject)
{
    QList<host::ObjetoGlobal> lista;
    registraPesquisaGlobal(lista);
    ASSERT_EQ(lista.size(), 1);
    // cria builds the dialog and sets the global F_PesquisaGlobal5 to it. limpaReferencia only
    // clears the global. The unique_ptr then deletes the object.
    std::unique_ptr<QObject> objeto(lista.first().cria());
    EXPECT_EQ(objeto.get(), F_PesquisaGlobal5);
    EXPECT_EQ(F_PesquisaGlobal5->windowTitle(), QStringLiteral("Pesquisa "));
    lista.first().limpaReferencia();
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
}

} // namespace
