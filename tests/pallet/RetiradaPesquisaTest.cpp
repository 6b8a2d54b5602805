#include "db/Database.h"
#include "db/Query.h"
#include "host/Guarda.h"
#include "host/Rotinas.h"
#include "pallet/RetiradaCaixa.h"
#include "pallet/TF_Pallet.h"
#include "pallet/TF_PalletConsulta.h"
#include "pallet/TF_PalletPesquisa.h"
#include "shared_ui/Mensagens.h"
#include "support/BancoTeste.h"
#include "support/ConfiguracaoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace {

// A box label of the demo plant's 20-character layout: product code (5), production date
// (6), box number (9).
QString etiqueta(const QString &produto, int caixa)
{
    return produto + QStringLiteral("250303") + QStringLiteral("%1").arg(caixa, 9, 10, QLatin1Char('0'));
}

// The demo plant as installed: pallet 2 (39 boxes of Contrafilé, incomplete), pallet 3 (42
// boxes of Acém, complete, at "C03 Rua A Nível 1"), pallet 5 (closed, shipped boxes), loose,
// shipped and cancelled boxes. Besides: box 100261 back from shipping on closed pallet 5, and
// a layout of 8 characters whose box number would lie past its end.
class RetiradaPesquisaTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        if (!host)
            return;
        for (const char *c : {
                 "call pkg_orvex.set_empresa(1)",
                 "update orvex_pcp.parametros set mensagem_automatica = 1 where codigo_empresa = 1",
                 "update orvex_pcp.lote_entrada set expedido = 0 where id_lote_entrada = 100261",
                 "insert into orvex_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao) "
                 "values (98, 8, 'Curta')",
                 "insert into orvex_pcp.item_parametro_codigo_barras (id_item_param_codigo_barras, "
                 "id_parametro_codigo_barras, sequencia, coluna_relacionada, posicao, qtd_digitos) "
                 "values (98, 98, 1, 'NUMERO_CAIXA', 5, 9)",
             })
            sql(QString::fromUtf8(c));
        interacao.aoExibirModal = [this](QDialog *d) { return responde(d); };
        host::instalaGanchoExcecao([this](std::exception_ptr e) { erros << host::textoExcecao(e); });
    }
    void TearDown() override
    {
        host::instalaGanchoExcecao({});
        BancoAdotado::TearDown();
    }

    QString sql(const QString &comando) { return teste::sql(host, comando); }

    // Every pallet and box, as text: compared before and after a refusal.
    QString retrato()
    {
        return sql(QStringLiteral(
            "select (select string_agg(p::text, ';' order by p.id_pallet) from orvex_pcp.pallet p) || '|' || "
            "       (select string_agg(l::text, ';' order by l.id_lote_entrada) from orvex_pcp.lote_entrada l)"));
    }
    // Boxes, weight and state of a pallet.
    QString pallet(int id)
    {
        return sql(QStringLiteral("select pkg_pallet.caixas_contadas(id_pallet) || ' ' || trim_scale(peso) || ' ' || "
                                  "situacao from orvex_pcp.pallet where id_pallet = %1").arg(id));
    }
    QString palletDaCaixa(int id)
    {
        return sql(QStringLiteral("select coalesce(id_pallet::text, '') from orvex_pcp.lote_entrada "
                                  "where id_lote_entrada = %1").arg(id));
    }

    // The operator: OK in the message window (recording its text and whether it closes by
    // itself); any other screen goes to `outraTela`.
    int responde(QDialog *d)
    {
        auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d);
        if (!w) {
            if (outraTela)
                return outraTela(d);
            ADD_FAILURE() << "unexpected modal screen " << d->windowTitle().toStdString();
            return QDialog::Rejected;
        }
        QString t = w->Panel1->text().isEmpty() ? w->Label1->text() : w->Panel1->text();
        mensagens << t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        EXPECT_TRUE(w->Label1->text().isEmpty()) << "the large text only";
        EXPECT_TRUE(w->SpeedButton2->isHidden() && w->SpeedButton3->isHidden()) << "OK only";
        EXPECT_TRUE(w->fechamentoAutomaticoArmado()) << "closes by itself with mensagem_automatica";
        w->SpeedButton1->click();
        return w->result();
    }

    static bool visivelNaBarra(QWidget *tela, QToolButton *botao)
    {
        for (QToolBar *barra : tela->findChildren<QToolBar *>())
            for (QAction *a : barra->actions())
                if (barra->widgetForAction(a) == botao)
                    return a->isVisible();
        return false;
    }

    // Reads `codigo` as a keyboard-wedge scanner types it: the characters, then Enter.
    static void le(TF_PalletConsulta &tela, const QString &codigo)
    {
        tela.Edit1->clear();
        teste::digita(tela.Edit1, codigo);
        teste::tecla(tela.Edit1, Qt::Key_Return);
    }

    teste::InteracaoTeste interacao;
    teste::SonsTeste sons;
    teste::ConfiguracaoTeste config;
    QStringList mensagens;
    QStringList erros;
    std::function<int(QDialog *)> outraTela;
};

QString peso(double v)
{
    return QLocale().toString(v, 'f', 3);
}

TEST_F(RetiradaPesquisaTest, ABoxReadIsShownAndOkTakesItOffItsPallet)
{
    struct Caso {
        QString codigo;
        int caixa;
        int pallet;
        QString produto, situacao, endereco, camara;
        QString antes, depois; // boxes, weight and state of the pallet
    };
    const double pesoAcem = sql(QStringLiteral("select peso from orvex_pcp.lote_entrada where id_lote_entrada = 100201")).toDouble();
    const double pesoContra = sql(QStringLiteral("select peso from orvex_pcp.lote_entrada where id_lote_entrada = 100101")).toDouble();
    const Caso casos[] = {
        {etiqueta(QStringLiteral("10102"), 100101), 100101, 2, QStringLiteral("10102 - Contrafilé Resfriado Cx 25kg"),
         QStringLiteral("INCOMPLETO"), QString(), sql(QStringLiteral("select descricao from orvex_mat.camara where id_camara = 1")),
         pallet(2), {}},
        // A complete pallet that drops below its quantity is incomplete again, as the server decides.
        {etiqueta(QStringLiteral("20101"), 100201), 100201, 3, QStringLiteral("20101 - Acém Congelado Cx 25kg"),
         QStringLiteral("COMPLETO"), QStringLiteral("C03 Rua A Nível 1"),
         sql(QStringLiteral("select descricao from orvex_mat.camara where id_camara = 3")), pallet(3), {}},
    };
    const QString esperado[] = {
        QStringLiteral("38 %1 I").arg(sql(QStringLiteral("select trim_scale(peso - %1) from orvex_pcp.pallet where id_pallet = 2").arg(pesoContra))),
        QStringLiteral("41 %1 I").arg(sql(QStringLiteral("select trim_scale(peso - %1) from orvex_pcp.pallet where id_pallet = 3").arg(pesoAcem))),
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        mensagens.clear();
        sons.tocados.clear();
        TF_PalletConsulta tela(host::Sessao::daTela(), true);
        tela.defineRetirar(true);
        teste::ativa(&tela);
        EXPECT_EQ(QApplication::focusWidget(), tela.Edit1) << "the window takes the keyboard";
        EXPECT_FALSE(tela.SpeedButton4->isEnabled()) << "OK waits for a box";
        le(tela, c.codigo);
        EXPECT_EQ(mensagens, QStringList{});
        EXPECT_EQ(tela.Edit1->text(), QStringLiteral("%1").arg(c.caixa, 9, 10, QLatin1Char('0')));
        EXPECT_EQ(tela.DBTextNumeroCaixa->text(), tela.Edit1->text());
        EXPECT_EQ(tela.DBTextProduto->text(), c.produto);
        EXPECT_EQ(tela.DBTextDataProducao->text(), QStringLiteral("03/03/2025"));
        EXPECT_EQ(tela.DBTextPallet->text(), QString::number(c.pallet));
        EXPECT_EQ(tela.DBTextSituacao->text(), c.situacao);
        EXPECT_EQ(tela.DBTextEndereco->text(), c.endereco);
        EXPECT_EQ(tela.DBTextCamara->text(), c.camara);
        EXPECT_EQ(tela.DBTextTara->text(), peso(0.85));
        EXPECT_EQ(tela.DBTextPesoLiquido->text(), peso(c.caixa == 100201 ? pesoAcem : pesoContra));
        EXPECT_EQ(tela.DBTextPesoBruto->text(), peso((c.caixa == 100201 ? pesoAcem : pesoContra) + 0.85));
        EXPECT_EQ(sons.tocados.size(), 1) << "the OK sound for a box found";
        ASSERT_TRUE(tela.SpeedButton4->isEnabled());
        EXPECT_EQ(pallet(c.pallet), c.antes);

        teste::tecla(tela.Edit1, Qt::Key_F5);
        EXPECT_EQ(mensagens, QStringList{pallet::kCaixaRetirada.texto()});
        EXPECT_EQ(erros, QStringList{});
        EXPECT_FALSE(tela.isVisible()) << "one box per opening";
        EXPECT_EQ(tela.result(), QDialog::Accepted);
        EXPECT_EQ(palletDaCaixa(c.caixa), QString());
        EXPECT_EQ(pallet(c.pallet), esperado[n++]);
    }
}

TEST_F(RetiradaPesquisaTest, RefusalsLeaveEveryPalletAndBoxAsTheyWere)
{
    struct Caso {
        QString codigo;
        QString aoLer;        // operator message after reading; empty: none
        QString informacao;   // information dialog
        QString aoConfirmar;  // message after OK
        QString erro;         // the server's refusal
    };
    const Caso casos[] = {
        // Shipped and cancelled boxes are not found.
        {etiqueta(QStringLiteral("10102"), 100341), pallet::kCaixaNaoLocalizada, {}, {}, {}},
        {etiqueta(QStringLiteral("10102"), 100351), pallet::kCaixaNaoLocalizada, {}, {}, {}},
        {QStringLiteral("12345"), {}, pallet::kCodioNaoParametrizado, {}, {}},
        {QStringLiteral("AB123456"), pallet::kCodigoBarraInvalido, {}, {}, {}},
        // A loose box: found, and OK says it is on no pallet.
        {etiqueta(QStringLiteral("10102"), 100001), {}, {}, pallet::kCaixaSemPallet, {}},
        // GS1 codes have no fixed layout: the box number comes from AI 21, a fault is named.
        {QStringLiteral("]C1010789123400002621000100001"), {}, {}, pallet::kCaixaSemPallet, {}},
        {QStringLiteral("]C1010789123400002721000100001"),
         QStringLiteral("Código GS1 inválido: dígito verificador do AI 01 errado (esperado 6)"), {}, {}, {}},
        // A box of a closed pallet: the server refuses.
        {etiqueta(QStringLiteral("20102"), 100261), {}, {}, {},
         QStringLiteral("Pallet 5 encerrado! Não é possível retirar etiquetas.")},
    };
    const QString antes = retrato();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        mensagens.clear();
        erros.clear();
        interacao.mensagens.clear();
        TF_PalletConsulta tela(host::Sessao::daTela(), true);
        tela.defineRetirar(true);
        teste::ativa(&tela);
        le(tela, c.codigo);
        EXPECT_EQ(mensagens, c.aoLer.isEmpty() ? QStringList{} : QStringList{c.aoLer});
        EXPECT_EQ(interacao.textos(), c.informacao.isEmpty() ? QStringList{} : QStringList{c.informacao});
        const bool achou = c.aoConfirmar.size() || c.erro.size();
        EXPECT_EQ(tela.SpeedButton4->isEnabled(), achou);
        EXPECT_TRUE(tela.isVisible()) << "the screen keeps working";
        if (achou) {
            mensagens.clear();
            teste::tecla(tela.Edit1, Qt::Key_F5);
            EXPECT_EQ(mensagens, c.aoConfirmar.isEmpty() ? QStringList{} : QStringList{c.aoConfirmar});
            EXPECT_EQ(erros, c.erro.isEmpty() ? QStringList{} : QStringList{c.erro});
            EXPECT_FALSE(tela.isVisible());
        }
        EXPECT_EQ(retrato(), antes);
    }
}

// The date the label shows: the printed date, the order item's label date, or none when the
// item does not print it.
TEST_F(RetiradaPesquisaTest, TheBoxShowsTheDateItsLabelCarries)
{
    struct Caso {
        const char *preparo; // on box 100101 (product 2, production order 1), one after the other
        QString data;
    };
    const Caso casos[] = {
        {"update orvex_pcp.lote_entrada set id_tabela_pcp = null, data_impressa = date '2025-03-05' "
         "where id_lote_entrada = 100101", QStringLiteral("05/03/2025")},
        {"update orvex_pcp.lote_entrada set data_impressa = null where id_lote_entrada = 100101",
         QStringLiteral("03/03/2025")},
        {"update orvex_pcp.lote_entrada set id_tabela_pcp = 1 where id_lote_entrada = 100101",
         QStringLiteral("03/03/2025")},
        {"update orvex_pcp.item_tabela_pcp set data_etiqueta = timestamp '2025-03-04 10:00' "
         "where id_tabela_pcp = 1 and sequencial_produto = 2", QStringLiteral("04/03/2025")},
        {"update orvex_pcp.lote_entrada set data_impressa = date '2025-03-06' where id_lote_entrada = 100101",
         QStringLiteral("06/03/2025")},
        {"update orvex_pcp.item_tabela_pcp set imprime_data_producao = 0 "
         "where id_tabela_pcp = 1 and sequencial_produto = 2", QString()},
    };
    pallet::RetiradaCaixa r(host::Sessao::daTela());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.preparo);
        sql(QString::fromUtf8(c.preparo));
        ASSERT_TRUE(r.localiza(QStringLiteral("000100101")));
        EXPECT_EQ(r.campo(QStringLiteral("data_producao")).toString(), c.data);
    }
}

// "Retirar" (F10) of the maintenance screen: the removal screen without "Sair"; afterwards
// the list shows the pallet one box lighter.
TEST_F(RetiradaPesquisaTest, RetirarFromTheMaintenanceScreen)
{
    TF_Pallet tela;
    tela.show();
    teste::tecla(&tela, Qt::Key_F1);
    tela.ComDataPacketLeitorPacket(QStringLiteral("P2"));
    teste::tecla(&tela, Qt::Key_F1);
    ASSERT_TRUE(tela.B_Retirar->isEnabled());
    bool aberta = false;
    outraTela = [&](QDialog *d) {
        auto *consulta = qobject_cast<TF_PalletConsulta *>(d);
        EXPECT_NE(consulta, nullptr) << d->windowTitle().toStdString();
        if (!consulta)
            return int(QDialog::Rejected);
        aberta = true;
        EXPECT_EQ(consulta->windowTitle(), QStringLiteral("Consulta Caixa"));
        EXPECT_TRUE(consulta->retirar());
        teste::ativa(consulta);
        EXPECT_FALSE(visivelNaBarra(consulta, consulta->B_Sair));
        EXPECT_TRUE(visivelNaBarra(consulta, consulta->SpeedButton4));
        EXPECT_TRUE(visivelNaBarra(consulta, consulta->SpeedButton2));
        EXPECT_FALSE(visivelNaBarra(consulta, consulta->SpeedButton3)) << "keyboard-wedge scanner";
        teste::tecla(consulta->Edit1, Qt::Key_F10);
        EXPECT_TRUE(consulta->isVisible()) << "F10 that opened it does not close it";
        le(*consulta, etiqueta(QStringLiteral("10102"), 100139));
        teste::tecla(consulta->Edit1, Qt::Key_F5);
        return consulta->result();
    };
    teste::tecla(&tela, Qt::Key_F10);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(mensagens, QStringList{pallet::kCaixaRetirada.texto()});
    EXPECT_EQ(palletDaCaixa(100139), QString());
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid1->model()->index(0, 5).data().toString(), QStringLiteral("38")) << "the list was refreshed";
}

// The rows of the search, as "pallet|type|...".
QStringList linhasDoDia(TF_PalletPesquisa &p, int dia)
{
    QStringList linhas;
    const QModelIndex grupo = p.Modelo->index(dia, 0);
    for (int r = 0; r < p.Modelo->rowCount(grupo); ++r) {
        QStringList celulas;
        for (int c = 0; c < p.Modelo->columnCount(grupo); ++c)
            celulas << p.Modelo->index(r, c, grupo).data().toString();
        linhas << celulas.join(QLatin1Char('|'));
    }
    return linhas;
}

TEST_F(RetiradaPesquisaTest, SearchListsEveryListablePalletByDayNewestFirst)
{
    TF_PalletPesquisa p(host::Sessao::daTela());
    teste::ativa(&p);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisa de Pallets"));
    EXPECT_EQ(p.B_Confirma->text(), QStringLiteral("&Confirmar"));
    EXPECT_EQ(p.B_Confirma->toolTip(), QStringLiteral("Fechar a tela"));
    QStringList titulos;
    for (int c = 0; c < p.Modelo->columnCount(); ++c)
        titulos << p.Modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Pallet", "Tipo", "Cód. Produto", "Descrição Produto", "Cód. Cliente",
                                    "Razão Social Cliente", "Peso", "Situação", "Qtd. Mínima", "Qtd. Etiquetas",
                                    "Qtd. Restante", "Contrato", "Câmara", "Usuário Abertura", "Data/Hora Abertura"}));
    // Closed pallet 5 is not listed; production pallet 7 is (complete).
    ASSERT_EQ(p.Modelo->rowCount(), 2);
    EXPECT_EQ(p.Modelo->index(0, 0).data().toString(), QStringLiteral("Data Abertura: 03/03/2025"));
    EXPECT_EQ(p.Modelo->index(1, 0).data().toString(), QStringLiteral("Data Abertura: 02/03/2025"));
    EXPECT_TRUE(p.cxGrid1->isExpanded(p.Modelo->index(0, 0)));
    EXPECT_FALSE(p.cxGrid1->isExpanded(p.Modelo->index(1, 0)));
    QStringList pallets;
    for (const QString &l : linhasDoDia(p, 0))
        pallets << l.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(pallets, (QStringList{"903", "6", "4", "3", "2", "1", "7"}));
    const QString camara1 = sql(QStringLiteral("select descricao from orvex_mat.camara where id_camara = 1"));
    const QString peso6 = peso(sql(QStringLiteral("select peso from orvex_pcp.pallet where id_pallet = 6")).toDouble());
    const QString peso2 = peso(sql(QStringLiteral("select peso from orvex_pcp.pallet where id_pallet = 2")).toDouble());
    const QString peso4 = peso(sql(QStringLiteral("select peso from orvex_pcp.pallet where id_pallet = 4")).toDouble());
    const QStringList dia = linhasDoDia(p, 0);
    EXPECT_EQ(dia.at(1), QStringLiteral("6|Normal|10103|Alcatra Completa Resfriada Cx 25kg|2|EUROMEAT TRADING B.V.|%1|"
                                        "IMCOMPLETO|40|3|0|00000077 - Alcatra Resfriada - Contrato UE 2025/017|%2|"
                                        "expedicao|03/03/2025 09:00:00").arg(peso6, camara1));
    EXPECT_EQ(dia.at(2), QStringLiteral("4|Misto|||1|DISTRIBUIDORA ATLÂNTICO DE CARNES LTDA|%1|IMCOMPLETO|0|5|0||%2|"
                                        "expedicao|03/03/2025 08:20:00").arg(peso4, camara1));
    EXPECT_EQ(dia.at(4), QStringLiteral("2|Normal|10102|Contrafilé Resfriado Cx 25kg|||%1|IMCOMPLETO|40|39|1||%2|"
                                        "expedicao|03/03/2025 07:40:00").arg(peso2, camara1));
    EXPECT_EQ(p.palletAtual(), 903) << "the first pallet of the newest day is current";

    // "&Confirmar" on pallet 2.
    p.cxGrid1->setCurrentIndex(p.Modelo->index(4, 3, p.Modelo->index(0, 0)));
    p.B_Confirma->click();
    EXPECT_TRUE(p.Pesquisou);
    EXPECT_EQ(p.id_pallet, 2);
    EXPECT_FALSE(p.isVisible());
}

TEST_F(RetiradaPesquisaTest, DoubleClickChoosesAndTheCloseBoxDoesNot)
{
    {
        TF_PalletPesquisa p(host::Sessao::daTela());
        teste::ativa(&p);
        const QModelIndex segundoDia = p.Modelo->index(1, 0);
        p.cxGrid1->expand(segundoDia);
        // On a day it only opens or closes the day.
        emit p.cxGrid1->doubleClicked(segundoDia);
        EXPECT_FALSE(p.Pesquisou);
        EXPECT_TRUE(p.isVisible());
        const QModelIndex celula = p.Modelo->index(1, 6, segundoDia);
        p.cxGrid1->setCurrentIndex(celula);
        emit p.cxGrid1->doubleClicked(celula);
        EXPECT_TRUE(p.Pesquisou);
        EXPECT_EQ(p.id_pallet, 901);
    }
    {
        TF_PalletPesquisa p(host::Sessao::daTela());
        teste::ativa(&p);
        p.close();
        EXPECT_FALSE(p.Pesquisou);
    }
}

TEST_F(RetiradaPesquisaTest, ChoosingAPalletReadsItAndTheCloseBoxChangesNothing)
{
    TF_Pallet tela;
    tela.show();
    // Closed with the window's close box: nothing happens.
    outraTela = [](QDialog *d) {
        auto *p = qobject_cast<TF_PalletPesquisa *>(d);
        EXPECT_NE(p, nullptr) << d->windowTitle().toStdString();
        if (!p)
            return int(QDialog::Rejected);
        teste::ativa(p);
        p->close();
        return p->result();
    };
    tela.B_PesquisaPallet->click();
    EXPECT_EQ(tela.modo(), TF_Pallet::Modo::Ocioso);
    EXPECT_EQ(tela.numeroPallet(), QString());
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);

    // Pallet 2 chosen: reading, 2 current and listed.
    outraTela = [](QDialog *d) {
        auto *p = qobject_cast<TF_PalletPesquisa *>(d);
        if (!p)
            return int(QDialog::Rejected);
        teste::ativa(p);
        p->cxGrid1->setCurrentIndex(p->Modelo->index(4, 0, p->Modelo->index(0, 0)));
        p->B_Confirma->click();
        return p->result();
    };
    tela.B_PesquisaPallet->click();
    EXPECT_EQ(interacao.textos(), QStringList{});
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(tela.modo(), TF_Pallet::Modo::Lendo);
    EXPECT_EQ(tela.B_Ler->text(), QStringLiteral("&Suspender"));
    EXPECT_EQ(tela.numeroPallet(), QStringLiteral("2"));
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(tela.DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("2"));
}

} // namespace
