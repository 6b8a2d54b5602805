#include "shared_ui/RelatorioTabela.h"
#include "support/InteracaoTeste.h"
#include "support/PaginaPintada.h"

#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using teste::TextoPintado;

QList<TextoPintado> pinta(Relatorio &r, int pagina)
{
    return teste::pintadosDaPagina(r, pagina);
}

QStringList textos(const QList<TextoPintado> &pintados)
{
    QStringList t;
    for (const TextoPintado &p : pintados)
        t << p.texto;
    return t;
}

qreal alturaDe(const QList<TextoPintado> &pintados, const QString &texto)
{
    for (const TextoPintado &p : pintados) {
        if (p.texto == texto)
            return p.onde.y();
    }
    ADD_FAILURE() << "not painted: " << texto.toStdString();
    return 0;
}

const QDateTime kEmissao(QDate(2024, 5, 20), QTime(14, 30, 5));

// The accounting inconsistency listing, as its window builds it.
void montaInconsistencias(RelatorioTabela &r)
{
    r.defineTitulo(QStringLiteral("Relação Inconsistências Contabilização"));
    r.adicionaCabecalho(QStringLiteral("Empresa:"), QStringLiteral("Frigorífico Modelo"));
    r.adicionaCabecalho(QStringLiteral("Período:"), QStringLiteral("20/05/2024 a 20/05/2024"));
    r.adicionaColuna({QStringLiteral("Empresa"), 1, Qt::AlignRight});
    r.adicionaColuna({QStringLiteral("Espécie"), 1});
    r.adicionaColuna({QStringLiteral("Documento"), 1.5});
    r.adicionaColuna({QStringLiteral("Descrição"), 5, Qt::AlignLeft, true});
    r.adicionaColuna({QStringLiteral("Data"), 1.3});
    r.adicionaColuna({QStringLiteral("Chave"), 1.2});
    r.defineEmissao(kEmissao);
}

QString documento(int i)
{
    return QStringLiteral("NF-%1").arg(i, 5, 10, QLatin1Char('0'));
}

// The record each row lines up under: where its document was painted.
struct Distribuicao {
    QList<int> paginaDoRegistro; // per record, the page its first line is on
    QList<QStringList> porPagina;
};

Distribuicao distribui(RelatorioTabela &r, int registros)
{
    Distribuicao d;
    d.paginaDoRegistro.fill(0, registros);
    for (int p = 1; p <= r.paginas(); ++p) {
        const QStringList t = textos(pinta(r, p));
        d.porPagina << t;
        for (int i = 0; i < registros; ++i) {
            if (t.contains(documento(i)) && d.paginaDoRegistro[i] == 0)
                d.paginaDoRegistro[i] = p;
        }
    }
    return d;
}

TEST(RelatorioTabelaTest, EveryPageRepeatsTheHeadingsAndNumbersItself)
{
    RelatorioTabela r;
    montaInconsistencias(r);
    const int registros = 150;
    for (int i = 0; i < registros; ++i)
        r.adicionaLinha({1, QStringLiteral("NFE"), documento(i), QStringLiteral("Conta sem centro de custo."),
                         QDate(2024, 5, 20), 1000 + i});
    const int paginas = r.paginas();
    ASSERT_GE(paginas, 3);

    const Distribuicao d = distribui(r, registros);
    const QStringList fixos = {QStringLiteral("Relação Inconsistências Contabilização"),
                               QStringLiteral("Empresa: Frigorífico Modelo"),
                               QStringLiteral("Período: 20/05/2024 a 20/05/2024"),
                               QStringLiteral("Empresa"), QStringLiteral("Espécie"), QStringLiteral("Documento"),
                               QStringLiteral("Descrição"), QStringLiteral("Data"), QStringLiteral("Chave"),
                               QStringLiteral("Orvex - Sistemas Corporativos - RB"),
                               QStringLiteral("Emissão: 20/05/2024 14:30:05")};
    for (int p = 1; p <= paginas; ++p) {
        for (const QString &f : fixos)
            EXPECT_TRUE(d.porPagina[p - 1].contains(f)) << f.toStdString() << " missing on page " << p;
        EXPECT_TRUE(d.porPagina[p - 1].contains(QStringLiteral("Pag.: %1").arg(p))) << p;
        EXPECT_EQ(d.porPagina[p - 1].filter(QStringLiteral("Pag.:")).size(), 1) << p;
    }

    // Records in order, none lost, none twice; full pages hold the same number of equal records.
    int anterior = 1;
    for (int i = 0; i < registros; ++i) {
        ASSERT_GE(d.paginaDoRegistro[i], anterior) << "record " << i;
        anterior = d.paginaDoRegistro[i];
        int vezes = 0;
        for (const QStringList &t : d.porPagina)
            vezes += int(t.count(documento(i)));
        EXPECT_EQ(vezes, 1) << "record " << i;
    }
    const int porPagina = int(d.paginaDoRegistro.count(1));
    for (int p = 1; p < paginas; ++p)
        EXPECT_EQ(d.paginaDoRegistro.count(p), porPagina) << "page " << p;
    EXPECT_EQ(paginas, (registros + porPagina - 1) / porPagina);
}

TEST(RelatorioTabelaTest, RecordsStayAboveTheFooterAndBelowTheColumnTitles)
{
    RelatorioTabela r;
    montaInconsistencias(r);
    for (int i = 0; i < 80; ++i)
        r.adicionaLinha({1, QStringLiteral("NFE"), documento(i), QStringLiteral("Texto"), QDate(2024, 5, 20), i});
    for (int p = 1; p <= r.paginas(); ++p) {
        const QList<TextoPintado> pintados = pinta(r, p);
        const qreal titulos = alturaDe(pintados, QStringLiteral("Documento"));
        const qreal rodape = alturaDe(pintados, QStringLiteral("Pag.: %1").arg(p));
        for (const TextoPintado &t : pintados) {
            if (t.texto.startsWith(QStringLiteral("NF-"))) {
                EXPECT_GT(t.onde.y(), titulos) << p;
                EXPECT_LT(t.onde.y(), rodape - 30) << p; // clear of the footer rule
            }
        }
    }
}

TEST(RelatorioTabelaTest, LongDescriptionsWrapAndMoveWholeToTheNextPage)
{
    RelatorioTabela r;
    montaInconsistencias(r);
    QStringList palavras;
    for (int i = 0; i < 60; ++i)
        palavras << QStringLiteral("lançamento%1").arg(i);
    const QString longa = palavras.join(QLatin1Char(' '));
    const int registros = 60;
    for (int i = 0; i < registros; ++i)
        r.adicionaLinha({1, QStringLiteral("NFE"), documento(i), longa, QDate(2024, 5, 20), i});

    int linhasDoPrimeiro = 0;
    for (int p = 1; p <= r.paginas(); ++p) {
        for (const RelatorioTabela::Trecho &t : r.trechosDaPagina(p)) {
            EXPECT_EQ(t.primeira, 0) << "record " << t.linha << " cut on page " << p;
            if (t.linha == 0)
                linhasDoPrimeiro = t.ultima;
        }
    }
    EXPECT_GT(linhasDoPrimeiro, 2);

    // The wrapped lines give back every word, in order.
    QStringList pintadas;
    for (const TextoPintado &t : pinta(r, 1)) {
        if (t.texto.startsWith(QStringLiteral("lançamento")))
            pintadas << t.texto;
    }
    ASSERT_GE(pintadas.size(), linhasDoPrimeiro);
    EXPECT_EQ(pintadas.mid(0, linhasDoPrimeiro).join(QLatin1Char(' ')), longa);

    // A column that does not wrap cuts the text instead.
    RelatorioTabela curto;
    curto.adicionaColuna({QStringLiteral("Descrição"), 1});
    curto.adicionaColuna({QStringLiteral("Resto"), 9});
    curto.adicionaLinha({longa, QStringLiteral("x")});
    const QStringList t = textos(pinta(curto, 1));
    const auto cortada = std::find_if(t.begin(), t.end(), [](const QString &s) { return s.endsWith(QChar(0x2026)); });
    ASSERT_NE(cortada, t.end());
    EXPECT_TRUE(longa.startsWith(cortada->chopped(1)));
}

TEST(RelatorioTabelaTest, ARecordTallerThanAPageContinuesOnTheNextOnes)
{
    RelatorioTabela r;
    r.adicionaColuna({QStringLiteral("Nº"), 1});
    r.adicionaColuna({QStringLiteral("Descrição"), 5, Qt::AlignLeft, true});
    QStringList linhas;
    for (int i = 0; i < 250; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    r.adicionaLinha({1, QStringLiteral("antes")});
    r.adicionaLinha({2, linhas.join(QLatin1Char('\n'))});
    r.adicionaLinha({3, QStringLiteral("depois")});

    QList<RelatorioTabela::Trecho> todos;
    for (int p = 1; p <= r.paginas(); ++p)
        todos << r.trechosDaPagina(p);
    ASSERT_GE(r.paginas(), 3);
    ASSERT_GE(todos.size(), 4);
    EXPECT_EQ(todos.first(), (RelatorioTabela::Trecho{0, 0, 1}));
    EXPECT_EQ(todos.last(), (RelatorioTabela::Trecho{2, 0, 1}));
    // The tall record's pieces follow each other without a gap and end at its last line.
    int proxima = 0;
    for (qsizetype i = 1; i + 1 < todos.size(); ++i) {
        EXPECT_EQ(todos[i].linha, 1);
        EXPECT_EQ(todos[i].primeira, proxima);
        proxima = todos[i].ultima;
    }
    EXPECT_EQ(proxima, 250);
    // "\n" and "\r" both break lines.
    RelatorioTabela quebras;
    quebras.adicionaColuna({QStringLiteral("Texto"), 1, Qt::AlignLeft, true});
    quebras.adicionaLinha({QStringLiteral("um\r\ndois\rtrês\nquatro")});
    EXPECT_EQ(quebras.trechosDaPagina(1), (QList<RelatorioTabela::Trecho>{{0, 0, 4}}));
}

TEST(RelatorioTabelaTest, AnEmptyListingIsOnePageWithItsHeadings)
{
    RelatorioTabela r;
    montaInconsistencias(r);
    EXPECT_EQ(r.paginas(), 1);
    const QStringList t = textos(pinta(r, 1));
    EXPECT_TRUE(t.contains(QStringLiteral("Chave")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pag.: 1")));
}

TEST(RelatorioTabelaTest, EmissionTimeComesFromTheWorkstationClock)
{
    teste::RelogioTeste relogio(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    RelatorioTabela r;
    EXPECT_TRUE(textos(pinta(r, 1)).contains(QStringLiteral("Emissão: 31/12/2023 23:59:58")));
}

TEST(RelatorioTabelaTest, ValuesAreWrittenTheWayOperatorsReadThem)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    struct Caso {
        QVariant valor;
        int decimais;
        QString texto;
    };
    const Caso casos[] = {
        {QVariant(), -1, QString()},
        {QVariant(QMetaType(QMetaType::Double)), 2, QString()}, // null
        {QDate(2024, 3, 5), -1, QStringLiteral("05/03/2024")},
        {QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), -1, QStringLiteral("05/03/2024 07:08:09")},
        {12345678.0, -1, QStringLiteral("12345678")}, // identifiers come as doubles
        {2.5, -1, QStringLiteral("2,5")},
        {1234.5, 2, QStringLiteral("1.234,50")},
        {-0.125, 3, QStringLiteral("-0,125")},
        {7, 0, QStringLiteral("7")},
        {QStringLiteral("texto"), 2, QStringLiteral("texto")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RelatorioTabela::textoDoValor(c.valor, c.decimais), c.texto) << c.texto.toStdString();
    QLocale::setDefault(antes);
}

TEST(RelatorioTabelaTest, AnUnwritablePdfIsAnErrorNotASilentLoss)
{
    RelatorioTabela r;
    QTemporaryDir pasta;
    EXPECT_THROW(exportaPdf(r, pasta.filePath(QStringLiteral("nao/existe/relatorio.pdf"))), std::runtime_error);
}

TEST(RelatorioTabelaTest, ChangingThePaperLaysTheReportOutAgain)
{
    RelatorioTabela r;
    montaInconsistencias(r);
    for (int i = 0; i < 100; ++i)
        r.adicionaLinha({1, QStringLiteral("NFE"), documento(i), QStringLiteral("x"), QDate(2024, 5, 20), i});
    const int retrato = r.paginas();
    r.defineFormato(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
    EXPECT_GT(r.paginas(), retrato);
    EXPECT_EQ(r.tamanhoPagina(), QSizeF(2970, 2100));
}

// Products of different sizes, so that every kind of line meets a page break somewhere.
TEST(RelatorioTabelaTest, GroupsKeepTheirTitlesAndSumsWithTheirRecordsAcrossPages)
{
    RelatorioTabela r;
    montaInconsistencias(r);
    const int tamanhos[] = {1, 3, 7, 12, 40, 2, 55, 5, 1, 30, 9, 4, 61, 1, 6};
    int registros = 0;
    QList<int> grupoDoRegistro;
    int g = 0;
    for (int tamanho : tamanhos) {
        r.adicionaGrupo(QStringLiteral("Produto %1").arg(g));
        for (int i = 0; i < tamanho; ++i) {
            r.adicionaLinha({1, QStringLiteral("NFE"), documento(registros++), QStringLiteral("x"), QDate(2024, 5, 20), i});
            grupoDoRegistro << g;
        }
        r.adicionaSoma({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), double(tamanho)});
        ++g;
    }
    r.adicionaSoma({QStringLiteral("Total Geral"), QVariant(), QVariant(), QVariant(), QVariant(), double(registros)});
    ASSERT_GE(r.paginas(), 4);

    using Tipo = RelatorioTabela::TipoLinha;
    QList<int> vistas(r.quantidadeLinhas(), 0);
    for (int p = 1; p <= r.paginas(); ++p) {
        const QList<RelatorioTabela::Trecho> trechos = r.trechosDaPagina(p);
        ASSERT_FALSE(trechos.isEmpty()) << p;
        EXPECT_NE(r.tipoDaLinha(trechos.last().linha), Tipo::Grupo) << "a title ends page " << p;
        int primeira = 0;
        if (r.tipoDaLinha(trechos.first().linha) == Tipo::Grupo)
            primeira = 1;
        ASSERT_LT(primeira, trechos.size()) << p;
        EXPECT_NE(r.tipoDaLinha(trechos[primeira].linha), Tipo::Soma) << "sums alone at the top of page " << p;
        // A page that goes on with a group starts with that group's title.
        const int linha = trechos[primeira].linha;
        if (r.tipoDaLinha(linha) == Tipo::Registro) {
            int titulo = linha;
            while (r.tipoDaLinha(titulo) != Tipo::Grupo)
                --titulo;
            EXPECT_EQ(trechos.first().linha, titulo) << "page " << p;
        }
        for (const RelatorioTabela::Trecho &t : trechos)
            ++vistas[t.linha];
        const QStringList pintados = textos(pinta(r, p));
        EXPECT_TRUE(pintados.contains(QStringLiteral("Pag.: %1").arg(p)));
        if (p == r.paginas()) {
            EXPECT_TRUE(pintados.contains(QStringLiteral("Total Geral")));
        }
    }
    // Records and sums once each, in order; titles once plus once per page they go on to.
    int anterior = -1;
    for (int p = 1; p <= r.paginas(); ++p) {
        for (const RelatorioTabela::Trecho &t : r.trechosDaPagina(p)) {
            if (r.tipoDaLinha(t.linha) != Tipo::Grupo) {
                EXPECT_GT(t.linha, anterior);
                anterior = t.linha;
            }
        }
    }
    for (int i = 0; i < vistas.size(); ++i) {
        if (r.tipoDaLinha(i) == Tipo::Grupo) {
            EXPECT_GE(vistas[i], 1) << i;
        } else {
            EXPECT_EQ(vistas[i], 1) << i;
        }
    }
}

TEST(RelatorioTabelaTest, TheBarcodeIsCode128WithQuietZonesAndItsTextUnderIt)
{
    struct Caso {
        QString dados;
        bool barras;
    };
    const Caso casos[] = {
        {QStringLiteral("P7"), true},
        {QStringLiteral("P1234567890"), true},
        {QString(), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.dados.toStdString());
        RelatorioTabela r;
        montaInconsistencias(r);
        r.defineCodigoBarras(c.dados);
        EXPECT_EQ(!r.barras().isEmpty(), c.barras);
        if (!c.barras)
            continue;
        // Start, data, check and stop symbols of 11 modules (stop 13) and a quiet zone of at
        // least 10 modules on each side.
        qreal esquerda = r.modulos(), direita = 0;
        for (const QRectF &b : r.barras()) {
            esquerda = std::min(esquerda, b.left());
            direita = std::max(direita, b.right());
            EXPECT_GE(b.width(), 1.0 - 1e-6);
            EXPECT_LE(b.width(), 4.0 + 1e-6);
        }
        EXPECT_GE(esquerda, 10.0 - 1e-6);
        EXPECT_LE(direita, r.modulos() - 10.0 + 1e-6);
        EXPECT_EQ(int(std::lround(direita - esquerda) - 13) % 11, 0);
        EXPECT_TRUE(textos(pinta(r, 1)).contains(c.dados));
    }
}

} // namespace
