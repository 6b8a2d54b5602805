#include "db/Database.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "pallet/DetalhePallet.h"
#include "pallet/ItensPallet.h"
#include "pallet/TF_Pallet.h"
#include "pallet/TF_PalletDetalhe.h"
#include "pallet/TF_PalletItem.h"
#include "shared_ui/RelatorioTabela.h"
#include "shared_ui/TF_Preview.h"
#include "shared_ui/TNumEdit.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/LeituraCodigos.h"
#include "support/Teclas.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLocale>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Pallet 7710: product pallet of 7701 for client 7790, with three boxes of 7701 and two of
// 7702; pallet 7720: mixed, one box of 7701 and two of 7703; pallet 7730 is empty.
class DetalhePalletTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        if (!host)
            return;
        for (const char *c : {
                 "call pkg_orvex.set_empresa(1)",
                 "delete from orvex_pcp.lote_entrada",
                 "delete from orvex_pcp.pallet",
                 "insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, quantidade_caixa_pallet) "
                 "values (7701, '7701', 'Picanha Teste', 40), (7702, '7702', 'Alcatra Teste', 40), "
                 "(7703, '7703', 'Costela Teste', 40)",
                 "insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) "
                 "values (7790, 7795, 'Câmara', 1, 1)",
                 "insert into orvex_fin.cliente (codigo_cliente, razao_social) values (7790, 'Cliente Det')",
                 "insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, codigo_cliente, id_camara) "
                 "values (7710, 'N', 'I', 7701, 7790, 7790), (7720, 'M', 'I', null, 7790, 7790), "
                 "(7730, 'N', 'I', 7702, null, 7790)",
                 // box, product, pallet, weight, quantity, packaging tare, box tare, lot
                 "insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, "
                 "id_pallet, peso, quantidade, tara_embalagem, tara_caixa, tara_total, numero_lote, codigo_almoxarifado, "
                 "data_producao, id_camara) "
                 "select b, 'S' || b, p, 1, pl, w, q, te, tc, te + tc, l, 3, date '2025-03-03', 7790 from (values "
                 "(1, 7701, 7710, 20.50, 1, 0.30, 0.55, 'L1'), (2, 7702, 7710, 18.00, 2, 0.20, 0.50, 'L2'), "
                 "(3, 7701, 7710, 21.25, 2, 0.30, 0.55, 'L1'), (4, 7701, 7710, 19.75, 1, 0.30, 0.55, 'L1'), "
                 "(5, 7702, 7710, 17.00, 3, 0.20, 0.50, 'L2'), "
                 "(6, 7703, 7720, 30.00, 1, 0.40, 0.60, 'L3'), (7, 7701, 7720, 20.00, 1, 0.30, 0.55, 'L1'), "
                 "(8, 7703, 7720, 31.00, 4, 0.40, 0.60, 'L3')) "
                 "as v (b, p, pl, w, q, te, tc, l)",
             })
            teste::sql(host, QString::fromUtf8(c));
    }

    static QStringList linha(QAbstractItemModel *m, int r)
    {
        QStringList t;
        for (int c = 0; c < m->columnCount(); ++c)
            t << m->index(r, c).data().toString();
        return t;
    }
    static QStringList titulos(QAbstractItemModel *m)
    {
        QStringList t;
        for (int c = 0; c < m->columnCount(); ++c)
            t << m->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    static QString n(double v, int decimais) { return QLocale().toString(v, 'f', decimais); }

    // The report of the details screen written to a PDF, as the preview exports it.
    QString pdfDoRelatorio(TF_PalletDetalhe &tela)
    {
        const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
        interacao.aoExibirModal = [&](QDialog *d) {
            auto *preview = qobject_cast<TF_Preview *>(d);
            EXPECT_NE(preview, nullptr) << d->windowTitle().toStdString();
            if (preview)
                preview->gravaPdf(arquivo);
            return int(QDialog::Accepted);
        };
        tela.b_Imprimir->click();
        interacao.aoExibirModal = nullptr;
        return arquivo;
    }

    teste::InteracaoTeste interacao;
    QTemporaryDir pasta;
};

QString textoPdf(const QString &arquivo, int *paginas = nullptr)
{
    QPdfDocument documento;
    EXPECT_EQ(documento.load(arquivo), QPdfDocument::Error::None);
    if (paginas)
        *paginas = documento.pageCount();
    QStringList t;
    for (int p = 0; p < documento.pageCount(); ++p)
        t << documento.getAllText(p).text();
    return t.join(QLatin1Char('\n'));
}

// Every barcode found on the PDF's first page, rendered at about 200 dpi.
QStringList codigosNaPagina(const QString &arquivo)
{
    QPdfDocument documento;
    EXPECT_EQ(documento.load(arquivo), QPdfDocument::Error::None);
    const QSizeF pontos = documento.pagePointSize(0);
    // The page is rendered on transparency: put it on white paper first.
    const QImage pagina = documento.render(0, (pontos * 200 / 72).toSize());
    QImage imagem(pagina.size(), QImage::Format_Grayscale8);
    imagem.fill(Qt::white);
    {
        QPainter p(&imagem);
        p.drawImage(0, 0, pagina);
    }
    return teste::leCodigos(imagem);
}

TEST_F(DetalhePalletTest, ItemsListOneProductWhileTheTotalQuantityCountsEveryBox)
{
    TF_PalletItem tela(host::Sessao{}, 7710.0);
    teste::ativa(&tela);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Pallet - Etiquetas Alocadas"));
    EXPECT_TRUE(interacao.mensagens.isEmpty()) << interacao.textos().join(QLatin1Char('|')).toStdString();
    QAbstractItemModel *m = tela.DBGrid1->model();
    EXPECT_EQ(titulos(m), (QStringList{QStringLiteral("Código Produto"), QStringLiteral("Número de Série"),
                                       QStringLiteral("Peso"), QStringLiteral("Quantidade"),
                                       QStringLiteral("Almoxarifado"), QStringLiteral("Data Produção")}));
    EXPECT_EQ(linha(m, 0), (QStringList{QStringLiteral("7701"), QStringLiteral("S1"), n(20.5, 3), QStringLiteral("1"),
                                        QStringLiteral("3"), QStringLiteral("03/03/2025")}));

    struct Caso {
        QString filtro;
        QString descricao;
        QStringList caixas;
        QString pesoTotal, pesoMedio; // empty when nothing is listed
    };
    const Caso casos[] = {
        {QString(), QStringLiteral("<Todos>"),
         {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"), QStringLiteral("S5")},
         n(96.5, 3), n(96.5 / 5, 3)},
        {QStringLiteral("7702"), QStringLiteral("Alcatra Teste"), {QStringLiteral("S2"), QStringLiteral("S5")},
         n(35.0, 3), n(35.0 / 5, 3)},
        {QStringLiteral("7701"), QStringLiteral("Picanha Teste"),
         {QStringLiteral("S1"), QStringLiteral("S3"), QStringLiteral("S4")}, n(61.5, 3), n(61.5 / 5, 3)},
        {QStringLiteral("0"), QStringLiteral("<Todos>"),
         {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4"), QStringLiteral("S5")},
         n(96.5, 3), n(96.5 / 5, 3)},
        {QStringLiteral("7703"), QStringLiteral("Costela Teste"), {}, QString(), QString()}, // not on this pallet
        {QStringLiteral("99999"), QString(), {}, QString(), QString()},                      // no such product
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.filtro.toStdString());
        tela.NumEdit1->setFocus();
        tela.NumEdit1->selectAll();
        teste::digita(tela.NumEdit1, c.filtro.isEmpty() ? QStringLiteral("\b") : c.filtro);
        teste::tecla(tela.NumEdit1, Qt::Key_Return); // leaves the field
        EXPECT_NE(QApplication::focusWidget(), tela.NumEdit1);
        EXPECT_EQ(tela.Label2->text(), c.descricao);
        QStringList caixas;
        for (int r = 0; r < m->rowCount(); ++r)
            caixas << m->index(r, 1).data().toString();
        EXPECT_EQ(caixas, c.caixas);
        EXPECT_EQ(tela.DBTextQuantidadeTotal->text(), c.caixas.isEmpty() ? QString() : QStringLiteral("5"));
        EXPECT_EQ(tela.DBTextPesoTotal->text(), c.pesoTotal);
        EXPECT_EQ(tela.DBTextPesoMedio->text(), c.pesoMedio);
    }
}

TEST_F(DetalhePalletTest, TheButtonsOfThePalletScreenOpenItemsAndDetailsOfTheRowsPallet)
{
    TF_Pallet principal;
    principal.show();
    InsereClausulaIn(0, 7720.0);
    principal.AtualizaLista();
    QStringList abertas;
    interacao.aoExibirModal = [&](QDialog *d) {
        abertas << d->windowTitle();
        if (auto *item = qobject_cast<TF_PalletItem *>(d)) {
            teste::ativa(item);
            EXPECT_EQ(item->itens().idPallet().toDouble(), 7720.0);
            EXPECT_EQ(item->DBGrid1->model()->rowCount(), 3);
        } else if (auto *detalhe = qobject_cast<TF_PalletDetalhe *>(d)) {
            teste::ativa(detalhe);
            EXPECT_EQ(detalhe->DBTextPallet->text(), QStringLiteral("7720"));
            EXPECT_EQ(detalhe->DBTextProduto->text(), QStringLiteral("Misto"));
            EXPECT_EQ(detalhe->DBTextCliente->text(), QStringLiteral("00007790 - Cliente Det"));
            EXPECT_EQ(detalhe->DBTextQuantidade->text(), QStringLiteral("3"));
            EXPECT_EQ(detalhe->DBGrid1->model()->rowCount(), 3);
        } else {
            ADD_FAILURE() << "unexpected screen " << d->windowTitle().toStdString();
        }
        d->close();
        return int(QDialog::Rejected);
    };
    principal.B_Caixas->click();
    teste::tecla(&principal, Qt::Key_F11);
    principal.DBGrid1->doubleClicked(principal.DBGrid1->model()->index(0, 0));
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("Pallet - Etiquetas Alocadas"), QStringLiteral("Detalhes do Pallet"),
                                    QStringLiteral("Detalhes do Pallet")}));
    EXPECT_TRUE(interacao.mensagens.isEmpty());
}

TEST_F(DetalhePalletTest, DetailsOfAProductPalletHideTheProductAndPrintTheProductReport)
{
    TF_PalletDetalhe tela(host::Sessao{}, {7710.0, QStringLiteral("N"), 5.0, QStringLiteral("00007701 - Picanha Teste"),
                                            QStringLiteral("00007790 - Cliente Det")});
    teste::ativa(&tela);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Detalhes do Pallet"));
    QAbstractItemModel *m = tela.DBGrid1->model();
    EXPECT_EQ(titulos(m), (QStringList{QStringLiteral("Data de Produção"), QStringLiteral("Número de Série"),
                                       QStringLiteral("Produto"), QStringLiteral("Quantidade"), QStringLiteral("Lote"),
                                       QStringLiteral("Tara Emb."), QStringLiteral("Tara Caixa"),
                                       QStringLiteral("Tara Total"), QStringLiteral("Peso Bruto"),
                                       QStringLiteral("Peso Líquido")}));
    EXPECT_TRUE(tela.DBGrid1->isColumnHidden(2));
    // Ordered by product, then box.
    QStringList caixas;
    for (int r = 0; r < m->rowCount(); ++r)
        caixas << m->index(r, 1).data().toString();
    EXPECT_EQ(caixas, (QStringList{QStringLiteral("S1"), QStringLiteral("S3"), QStringLiteral("S4"), QStringLiteral("S2"),
                                   QStringLiteral("S5")}));
    EXPECT_EQ(linha(m, 0), (QStringList{QStringLiteral("03/03/2025"), QStringLiteral("S1"),
                                        QStringLiteral("00007701 - Picanha Teste"), QStringLiteral("1"),
                                        QStringLiteral("L1"), n(0.3, 2), n(0.55, 2), n(0.85, 2), n(21.35, 2),
                                        n(20.5, 2)}));
    EXPECT_EQ(tela.detalhe().tipoPallet(), QStringLiteral("Produto"));

    const QString pdf = pdfDoRelatorio(tela);
    const QString texto = textoPdf(pdf);
    for (const QString &esperado : {
             QStringLiteral("Detalhes do Pallet"), QStringLiteral("Pallet: 7710"),
             QStringLiteral("Produto: 00007701 - Picanha Teste"), QStringLiteral("Quantidade Caixas: 5"),
             QStringLiteral("Cliente: 00007790 - Cliente Det"), QStringLiteral("Produção"),
             QStringLiteral("Número Série"), QStringLiteral("Tara Embalagem"), QStringLiteral("Peso Líquido"),
             QStringLiteral("Total Geral"), QStringLiteral("00007702 - Alcatra Teste"),
             QStringLiteral("Orvex - Sistemas Corporativos - RB"), QStringLiteral("Emissão:"), QStringLiteral("Pag.: 1"),
             QStringLiteral("P7710")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Misto")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Quantidade Emb")));
    EXPECT_EQ(codigosNaPagina(pdf), QStringList{QStringLiteral("P7710")});
}

TEST_F(DetalhePalletTest, DetailsOfAMixedPalletShowTheProductAndPrintTheMixedReport)
{
    TF_PalletDetalhe tela(host::Sessao{}, {7720.0, QStringLiteral("M"), 3.0, QStringLiteral("Misto"),
                                            QStringLiteral("00007790 - Cliente Det")});
    teste::ativa(&tela);
    EXPECT_FALSE(tela.DBGrid1->isColumnHidden(2));
    EXPECT_EQ(tela.detalhe().tipoPallet(), QStringLiteral("Misto"));

    const QString pdf = pdfDoRelatorio(tela);
    const QString texto = textoPdf(pdf);
    for (const QString &esperado :
         {QStringLiteral("Produto: Misto"), QStringLiteral("Quantidade Emb"), QStringLiteral("Pallet: 7720"),
          QStringLiteral("Quantidade Caixas: 3"), QStringLiteral("00007701 - Picanha Teste"),
          QStringLiteral("00007703 - Costela Teste"), QStringLiteral("Total Geral")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(codigosNaPagina(pdf), QStringList{QStringLiteral("P7720")});
}

// The sums of each product and of the pallet, as the report carries them.
TEST_F(DetalhePalletTest, ReportGroupsEachProductWithItsSumsAndTheGrandTotal)
{
    struct Caso {
        pallet::CabecalhoPallet cabecalho;
        bool misto;
        QStringList grupos;
        QList<QList<double>> somas; // quantity, packaging, box, total tare, gross, net; per group then the total
    };
    const Caso casos[] = {
        {{7710.0, QStringLiteral("N"), 5.0, QStringLiteral("00007701 - Picanha Teste"), {}},
         false,
         {QStringLiteral("00007701 - Picanha Teste"), QStringLiteral("00007702 - Alcatra Teste")},
         {{4, 0.9, 1.65, 2.55, 64.05, 61.5}, {5, 0.4, 1.0, 1.4, 36.4, 35.0}, {9, 1.3, 2.65, 3.95, 100.45, 96.5}}},
        {{7720.0, QStringLiteral("M"), 3.0, QStringLiteral("Misto"), {}},
         true,
         {QStringLiteral("00007701 - Picanha Teste"), QStringLiteral("00007703 - Costela Teste")},
         {{1, 0.3, 0.55, 0.85, 20.85, 20.0}, {5, 0.8, 1.2, 2.0, 63.0, 61.0}, {6, 1.1, 1.75, 2.85, 83.85, 81.0}}},
        {{7730.0, QStringLiteral("N"), 0.0, QStringLiteral("00007702 - Alcatra Teste"), {}},
         false,
         {},
         {{0, 0, 0, 0, 0, 0}}},
    };
    const int colunas[] = {2, 4, 5, 6, 7, 8};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cabecalho.id_pallet.toString().toStdString());
        pallet::DetalhePallet detalhe(host::Sessao{}, c.cabecalho);
        detalhe.abre();
        const pallet::DadosRelatorioPallet r = detalhe.relatorio();
        EXPECT_EQ(r.misto, c.misto);
        EXPECT_EQ(r.codigoBarras, QStringLiteral("P") + c.cabecalho.id_pallet.toString());
        QStringList grupos;
        for (const auto &g : r.grupos)
            grupos << g.titulo;
        ASSERT_EQ(grupos, c.grupos);
        for (int g = 0; g <= r.grupos.size(); ++g) {
            const QVariantList &somas = g < r.grupos.size() ? r.grupos[g].somas : r.totalGeral;
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(somas.value(colunas[k]).toDouble(), c.somas[g][k], 1e-9) << "group " << g << " sum " << k;
        }
        EXPECT_EQ(r.totalGeral.value(0).toString(), QStringLiteral("Total Geral"));
    }
}

TEST_F(DetalhePalletTest, AFailingLogoLookupPrintsWithoutLogo)
{
    // A logo that is no image reads as none; the report still prints.
    teste::sql(host, QStringLiteral("update orvex_fis.empresa set logotipo = '\\x00010203'::bytea where codigo_empresa = 1"));
    TF_PalletDetalhe tela(host::Sessao{}, {7710.0, QStringLiteral("N"), 5.0, QStringLiteral("x"), {}});
    teste::ativa(&tela);
    const QString pdf = pdfDoRelatorio(tela);
    EXPECT_TRUE(textoPdf(pdf).contains(QStringLiteral("Total Geral")));
    EXPECT_TRUE(interacao.mensagens.isEmpty());
}

} // namespace
