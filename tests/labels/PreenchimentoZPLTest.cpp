// Template-style layouts: which placeholders a row fills, the text of the values, the choice
// of the template and the parameters a layout's SQL may use.
#include "host/TextoHex.h"
#include "labels/MensagensLayout.h"
#include "labels/PreenchimentoZPL.h"
#include "labels/TParametrosEtiquetaList.h"

#include <QDateTime>
#include <QLocale>

#include <functional>
#include <random>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

// Runs f and returns the message of the ErroEtiqueta it throws. Any other exception passes through
// to the test. If nothing is thrown, it returns the "<no error>" sentinel, so each check compares
// against a single string.
QString erroDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErroEtiqueta &e) {
        return e.mensagem();
    }
    return QStringLiteral("<no error>");
}

// "Oç" as the layouts store it: hexadecimal UTF-16, low byte first.
const QString kHexOc = QStringLiteral("4F00E700");

// Each case follows the reference fill in preencheComoARegra. For the self-overlapping name
// "a>><<a", the mark "<<a>><<a>>" matches the first ten characters of "<<a>><<a>><<a>>", which
// leaves "X<<a>>". In "<<<X>><B>>", removing "<<X>>" at index 1 leaves "<<B>>", which column B
// then fills with "7".
TEST(PreenchimentoZPL, Marcadores)
{
    const LinhaEtiqueta pesoLote{{QStringLiteral("PESO"), 12.5}, {QStringLiteral("LOTE"), QStringLiteral("L7")}};
    const struct {
        const char *nome;
        QString modelo;
        LinhaEtiqueta linha;
        QString esperado;
    } casos[] = {
        {"exact case fills every occurrence", QStringLiteral("^FD<<PESO>>^FS^FD<<PESO>>^FS"), pesoLote,
         QStringLiteral("^FD12.5^FS^FD12.5^FS")},
        {"lower case alone is not seen", QStringLiteral("^FD<<peso>>^FS<<LOTE>>"), pesoLote,
         QStringLiteral("^FD<<peso>>^FSL7")},
        {"both cases: both filled", QStringLiteral("<<peso>>|<<PESO>>|<<Peso>>"), pesoLote,
         QStringLiteral("12.5|12.5|12.5")},
        {"a value brings in a later column's placeholder",
         QStringLiteral("<<A>>"), LinhaEtiqueta{{QStringLiteral("A"), QStringLiteral("x<<B>>")}, {QStringLiteral("B"), 7.0}},
         QStringLiteral("x7")},
        {"an earlier column's placeholder brought in stays",
         QStringLiteral("<<B>>"), LinhaEtiqueta{{QStringLiteral("A"), 1.0}, {QStringLiteral("B"), QStringLiteral("<<A>>")}},
         QStringLiteral("<<A>>")},
        {"unicode placeholder decodes the hexadecimal text",
         QStringLiteral("^FD<<UNICODE NOME>>^FS <<NOME>>"), LinhaEtiqueta{{QStringLiteral("NOME"), kHexOc}},
         QStringLiteral("^FDOç^FS ") + kHexOc},
        {"unicode placeholder only in another case is not seen",
         QStringLiteral("<<unicode NOME>>"), LinhaEtiqueta{{QStringLiteral("NOME"), kHexOc}},
         QStringLiteral("<<unicode NOME>>")},
        {"unicode placeholder in both cases: both filled",
         QStringLiteral("<<UNICODE NOME>>/<<Unicode Nome>>"), LinhaEtiqueta{{QStringLiteral("NOME"), kHexOc}},
         QStringLiteral("Oç/Oç")},
        {"null is empty", QStringLiteral("[<<LOTE>>]"), LinhaEtiqueta{{QStringLiteral("LOTE"), QVariant()}},
         QStringLiteral("[]")},
        {"no columns", QStringLiteral("^XA<<PESO>>^XZ"), LinhaEtiqueta{}, QStringLiteral("^XA<<PESO>>^XZ")},
        {"a placeholder that overlaps itself is taken left to right",
         QStringLiteral("<<a>><<a>><<a>>"), LinhaEtiqueta{{QStringLiteral("a>><<a"), QStringLiteral("X")}},
         QStringLiteral("X<<a>>")},
        {"an emptied placeholder joins its neighbours into a later one",
         QStringLiteral("<<<X>><B>>"), LinhaEtiqueta{{QStringLiteral("X"), QString()}, {QStringLiteral("B"), 7.0}},
         QStringLiteral("7")},
    };
    // Comparing as std::string makes gtest print both texts when a case fails, and the case name
    // says which rule broke.
    for (const auto &c : casos)
        EXPECT_EQ(PreencheModeloZPL(c.modelo, c.linha).toStdString(), c.esperado.toStdString()) << c.nome;
}

// The fill as the rule reads, one column at a time over the whole text: what the engine's
// faster fill must give on any template and row.
QString preencheComoARegra(const QString &modelo, const LinhaEtiqueta &linha)
{
    // Columns are applied in row order to one evolving text. That is why a value's placeholder is
    // filled only by a column that comes later.
    QString texto = modelo;
    for (const auto &coluna : linha) {
        const QString marca = QStringLiteral("<<") + coluna.nome + QStringLiteral(">>");
        // The presence check is case-sensitive, but the replacement is not. So "<<peso>>" is
        // filled only when "<<PESO>>" also appears with the column's exact case.
        if (texto.contains(marca, Qt::CaseSensitive))
            texto.replace(marca, TextoValorColuna(coluna.valor), Qt::CaseInsensitive);
        // The unicode form sends the value's text through Latin-1 and then decodes it as
        // hexadecimal UTF-16, low byte first. For example, "4F00E700" becomes "Oç".
        const QString marcaUnicode = QStringLiteral("<<UNICODE ") + coluna.nome + QStringLiteral(">>");
        if (texto.contains(marcaUnicode, Qt::CaseSensitive))
            texto.replace(marcaUnicode, HexParaTexto(QString::fromLatin1(TextoValorColuna(coluna.valor).toLatin1())),
                          Qt::CaseInsensitive);
    }
    return texto;
}

// Placeholders next to and inside each other, values that bring in or complete placeholders,
// names in several cases: random templates and rows from pieces that make such shapes likely.
TEST(PreenchimentoZPL, MarcadoresEmQualquerForma)
{
    // The pieces include bare brackets, both cases of the unicode prefix and whole placeholders.
    // Concatenating them often builds placeholders that are split, nested or adjacent.
    const QStringList pedacos{QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral("<"), QStringLiteral(">"),
                              QStringLiteral("<<UNICODE "), QStringLiteral("<<unicode "), QStringLiteral("a"),
                              QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("^FD"),
                              QStringLiteral("4F00"), QStringLiteral("<<a>>"), QStringLiteral("<<B>>")};
    // The empty name gives the mark "<<>>". "a>><<a" gives a mark that overlaps itself.
    const QStringList nomes{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B"),
                            QStringLiteral("ab"), QStringLiteral("a>"), QStringLiteral("<a"), QStringLiteral(""),
                            QStringLiteral("a>><<a")}; // "<<a>><<a>>" overlaps itself
    // A fixed seed makes any failing template and row reproducible from run to run.
    std::mt19937 sorteio(20240521);
    const auto texto = [&](int maximo) {
        QString t;
        // Draws 0 to maximo pieces. With maximo 14, a template has between 0 and 14 pieces.
        for (int n = int(sorteio() % unsigned(maximo + 1)); n > 0; --n)
            t += pedacos.at(int(sorteio() % unsigned(pedacos.size())));
        return t;
    };
    // Each case compares the engine against the reference fill on a new random template and row.
    for (int caso = 0; caso < 20000; ++caso) {
        const QString modelo = texto(14);
        LinhaEtiqueta linha;
        // Each row has 0 to 4 columns. Names are drawn with replacement, so a row can repeat a
        // name or hold the same name in two cases.
        for (int n = int(sorteio() % 5u); n > 0; --n) {
            const QString nome = nomes.at(int(sorteio() % unsigned(nomes.size())));
            // Type 0 gives null, type 1 a whole number from 0 to 99 as a double, and types 2 and 3
            // a short random text. Text values can themselves carry placeholder pieces.
            const unsigned tipo = sorteio() % 4u;
            linha.append({nome, tipo == 0 ? QVariant() : tipo == 1 ? QVariant(double(sorteio() % 100u)) : QVariant(texto(4))});
        }
        const QString esperado = preencheComoARegra(modelo, linha);
        const QString obtido = PreencheModeloZPL(modelo, linha);
        // Only the first mismatch is reported, together with its template and row. The return ends
        // the test so one fault does not flood the output.
        if (obtido != esperado) {
            QStringList colunas;
            for (const auto &c : linha)
                colunas << c.nome + QLatin1Char('=') + c.valor.toString();
            ADD_FAILURE() << "template " << modelo.toStdString() << " row " << colunas.join(QLatin1String(" | ")).toStdString()
                          << "\n  expected " << esperado.toStdString() << "\n  got      " << obtido.toStdString();
            return;
        }
    }
}

TEST(PreenchimentoZPL, TextoDosValores)
{
    // A default-constructed QLocale holds the current default. It is restored at the end so later
    // tests keep their locale.
    const QLocale anterior;
    const struct {
        QVariant valor;
        QString ponto;   // with the C locale
        QString virgula; // with the plant's locale
    } casos[] = {
        {12.5, QStringLiteral("12.5"), QStringLiteral("12,5")},
        {12.0, QStringLiteral("12"), QStringLiteral("12")},
        {1e6, QStringLiteral("1000000"), QStringLiteral("1000000")}, // no exponent, no grouping
        {-0.0, QStringLiteral("0"), QStringLiteral("0")},
        {0.1 + 0.2, QStringLiteral("0.30000000000000004"), QStringLiteral("0,30000000000000004")},
        {qlonglong(42), QStringLiteral("42"), QStringLiteral("42")},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QStringLiteral("05/03/2024"), QStringLiteral("05/03/2024")},
        {QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), QStringLiteral("05/03/2024 07:08:09"),
         QStringLiteral("05/03/2024 07:08:09")},
        {QDate(2024, 12, 31), QStringLiteral("31/12/2024"), QStringLiteral("31/12/2024")},
        {QStringLiteral(" texto "), QStringLiteral(" texto "), QStringLiteral(" texto ")},
        {QVariant(), QString(), QString()},
    };
    // With the C locale, numbers use a point. Whole doubles lose their decimals, and 1e6 prints
    // with neither exponent nor grouping.
    QLocale::setDefault(QLocale::c());
    for (const auto &c : casos)
        EXPECT_EQ(TextoValorColuna(c.valor).toStdString(), c.ponto.toStdString()) << c.valor.typeName();
    // Under the Brazilian locale, only the decimal separator changes. Dates stay dd/MM/yyyy, and
    // the time is left off at midnight.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const auto &c : casos)
        EXPECT_EQ(TextoValorColuna(c.valor).toStdString(), c.virgula.toStdString()) << c.valor.typeName();
    // The default is restored whatever the expectations above found, since EXPECT_EQ does not end
    // the test.
    QLocale::setDefault(anterior);
}

// Resolution codes "1", "2" and "3" select the 203, 300 and 600 dpi templates.
TEST(PreenchimentoZPL, ModeloDaResolucao)
{
    const LayoutZPL completo{12, QStringLiteral("select 1 from dual"), QStringLiteral("^XA203^XZ"),
                             QStringLiteral("^XA300^XZ"), QStringLiteral("^XA600^XZ")};
    EXPECT_EQ(ModeloDaResolucao(completo, QStringLiteral("1")), QStringLiteral("^XA203^XZ"));
    EXPECT_EQ(ModeloDaResolucao(completo, QStringLiteral("2")), QStringLiteral("^XA300^XZ"));
    EXPECT_EQ(ModeloDaResolucao(completo, QStringLiteral("3")), QStringLiteral("^XA600^XZ"));
    // An unknown code prints nothing and refuses nothing.
    EXPECT_EQ(ModeloDaResolucao(completo, QStringLiteral("4")), QString());

    LayoutZPL sem300 = completo;
    // A template of only blanks and line breaks counts as empty for its own resolution.
    sem300.zpl300 = QStringLiteral(" \n ");
    // The other resolutions of the same layout are still served.
    EXPECT_EQ(ModeloDaResolucao(sem300, QStringLiteral("1")), QStringLiteral("^XA203^XZ"));
    EXPECT_EQ(erroDe([&] { ModeloDaResolucao(sem300, QStringLiteral("2")); }),
              QStringLiteral("O campo Código ZPL 300 dpi do Layout Etiqueta (12) está vazio. Por favor verifique."));

    // The SQL check comes before the resolution lookup. Even code "4", which would otherwise give
    // an empty template, raises the SQL error. The message carries the layout's id, here 7.
    LayoutZPL semSql = completo;
    semSql.id = 7;
    semSql.sql = QStringLiteral("  ");
    for (const char *resolucao : {"1", "4"})
        EXPECT_EQ(erroDe([&] { ModeloDaResolucao(semSql, QString::fromUtf8(resolucao)); }),
                  QStringLiteral("O campo Comando SQL do Layout Etiqueta (7) está vazio. Por favor verifique."))
            << resolucao;
}

TEST(PreenchimentoZPL, ParametrosDeclarados)
{
    // The SQL names ID_PALLET twice in different cases, plus LOTE. ":NAO_E_PARAMETRO" sits inside
    // a quoted literal.
    const QString sql = QStringLiteral("select peso from caixa where id_pallet = :ID_PALLET and lote = :LOTE\n"
                                       "  and obs <> ':NAO_E_PARAMETRO' and id_pallet = :id_pallet");
    TParametrosEtiquetaList lista;
    // The list matches the SQL's ":ID_PALLET" only if the lookup ignores case. The error then
    // names the first undeclared parameter, LOTE, as the SQL writes it.
    lista.Add({QStringLiteral("id_pallet"), 10.0, ftFlutuante});
    EXPECT_EQ(erroDe([&] { VerificaParametrosDeclarados(sql, lista, 12); }),
              QStringLiteral("Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (12) não previsto na "
                             "Rotina de Impressão"));
    // The caller's free parameters come as text after the fixed ones.
    lista.Add({QStringLiteral("lote"), QStringLiteral("L7"), ftTexto});
    // Once "lote" is added, nothing is missing. This also shows that the quoted ":NAO_E_PARAMETRO"
    // is not taken for a parameter.
    EXPECT_EQ(erroDe([&] { VerificaParametrosDeclarados(sql, lista, 12); }), QStringLiteral("<no error>"));
}

TEST(PreenchimentoZPL, ListaDeParametrosAchaOPrimeiroSemCaixa)
{
    TParametrosEtiquetaList lista;
    // Add returns the new item's index. Names that differ only in case are both kept, at indexes 0
    // and 1.
    EXPECT_EQ(lista.Add({QStringLiteral("Peso"), 1.0, ftFlutuante}), 0);
    EXPECT_EQ(lista.Add({QStringLiteral("PESO"), 2.0, ftFlutuante}), 1);
    EXPECT_EQ(lista.Add({QStringLiteral("descrição"), QStringLiteral("x"), ftTexto}), 2);
    ASSERT_NE(lista.GetParam(QStringLiteral("peso")), nullptr);
    // A lookup without case gives the first match, "Peso" with 1.0, never the later "PESO".
    EXPECT_EQ(lista.GetParam(QStringLiteral("peso"))->valor.toDouble(), 1.0);
    ASSERT_NE(lista.Params(QStringLiteral("DESCRIÇÃO")), nullptr);
    // Params finds "descrição" from "DESCRIÇÃO", so the case folding covers accented letters. The
    // stored name keeps its original case.
    EXPECT_EQ(lista.Params(QStringLiteral("DESCRIÇÃO"))->nome, QStringLiteral("descrição"));
    EXPECT_EQ(lista.GetParam(QStringLiteral("lote")), nullptr);
    // Items reaches the second same-named entry by index, which a name lookup cannot do.
    EXPECT_EQ(lista.Items(1).valor.toDouble(), 2.0);
}

TEST(PreenchimentoZPL, MensagensCompostas)
{
    // Parameters are listed as "name = value" lines joined by line breaks, followed by their
    // count. The expected text is compared exactly, spacing included.
    EXPECT_EQ(mensagens::etiquetaNaoImpressa(15, {{QStringLiteral("NUMERO_CAIXA"), QStringLiteral("000123")},
                                                  {QStringLiteral("PESO"), QStringLiteral("12,5")}}),
              QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (15) ! Parametros: "
                             "NUMERO_CAIXA = 000123\nPESO = 12,5\nTotal parametros: 2"));
    EXPECT_EQ(mensagens::erroImprimirEtiqueta(QStringLiteral("15"), QStringLiteral("Caixa"),
                                              mensagens::operacaoAbortada()),
              QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\n15 - Caixa!\n\n"
                             "Operation aborted"));
    // A value of "%1" comes out as written, so the value is not expanded a second time.
    EXPECT_EQ(mensagens::problemaParametro(QStringLiteral("PESO"), QStringLiteral("%1"), 6),
              QStringLiteral("Atenção Problemas no parâmetro PESO com valor %1 e tipo de dados 6"));
    EXPECT_EQ(mensagens::layoutInexistente(1234567), QStringLiteral("Verifique a existência do Layout Informado(1234567)!"));
}

} // namespace
