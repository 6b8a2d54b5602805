#include "db/Database.h"
#include "pallet/AlocacaoManual.h"
#include "pallet/AvisoPallet.h"
#include "pallet/ControlePallet.h"
#include "pallet/EtiquetasPallet.h"
#include "pallet/TF_Pallet.h"
#include "pallet/TF_PalletManual.h"
#include "pallet/TF_PalletManualDetalhe.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/RelatorioTabela.h"
#include "shared_ui/TNumEdit.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/PaginaPintada.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using pallet::AlocacaoManual;
namespace manual = pallet::manual;

namespace {

QString numeroCaixa(int id)
{
    return QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0'));
}
// Box codes of 12 characters: "00" then the 10-digit box number.
QString codigoCaixa(int id)
{
    return QStringLiteral("00") + numeroCaixa(id);
}

// What the operator saw: "G" (large text) or "P" (small), "?" for a question, "@" and the
// font size when the message sets its own, "~" when it closes by itself, then the text.
struct Visto {
    QString area;
    bool pergunta = false;
    int fonte = 0;
    bool automatica = true;
    QString texto;
    QString str() const
    {
        QString t = texto;
        t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        return area + (pergunta ? QStringLiteral("?") : QString())
            + (fonte ? QStringLiteral("@%1").arg(fonte) : QString()) + (automatica ? QStringLiteral("~") : QString())
            + QStringLiteral("|") + t;
    }
};
QString grande(const QString &t) { return Visto{QStringLiteral("G"), false, 0, true, t}.str(); }
QString pequeno(const QString &t) { return Visto{QStringLiteral("P"), false, 0, true, t}.str(); }

// Pallets 7010 (product 7100, 40 a pallet, box 1), 7011 (box 4), 7012 (sales order 7077),
// 7013 (product 7104, 2 a pallet, full with boxes 14 and 15), 7017 (destination 71),
// 7019 ended, 7020 stored; free boxes 2, 5 (shipped), 6 (cancelled), 7 (other product),
// 9 (destination 72), 12, 16 (product 7104), 41 (not released).
class AlocacaoManualTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        if (!host)
            return;
        sql(QStringLiteral("call pkg_orvex.set_empresa(1)"));
        sqls(QStringLiteral(R"(
delete from orvex_pcp.lote_entrada;
delete from orvex_pcp.pallet;
delete from orvex_pcp.parametro_balanca;
delete from orvex_pcp.item_parametro_codigo_barras;
delete from orvex_pcp.parametro_codigo_barras;
delete from orvex_pcp.parametro_numero_etiqueta;
insert into orvex_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao)
    values (12, 12, 'Caixa teste');
insert into orvex_pcp.item_parametro_codigo_barras
    (id_item_param_codigo_barras, id_parametro_codigo_barras, sequencia, coluna_relacionada, posicao, qtd_digitos)
    values (1201, 12, 1, 'NUMERO_CAIXA', 3, 10);
insert into orvex_pcp.parametros (codigo_empresa) values (1) on conflict (codigo_empresa) do nothing;
update orvex_pcp.parametros set mensagem_automatica = 1, utiliza_bloq_destino_pallet_ov = 1, imp_etiqueta_montagem_pallet = 0 where codigo_empresa = 1;
insert into orvex_pec.destino_abate (id_destino_abate, descricao) values (71, 'Mercado A'), (72, 'Mercado B');
insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, quantidade_caixa_pallet) values
    (7100, '7100', 'Produto', 40), (7102, '7102', 'Outro', 40), (7104, '7104', 'Pallet de 2', 2);
insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) values
    (7090, 7095, 'Câmara Um', 1, 1);
insert into orvex_fin.cliente (codigo_cliente, razao_social) values (71, 'CLIENTE');
insert into orvex_ven.ordem_venda (id_ordem_venda, descricao, codigo_cliente, id_destino_abate) values
    (7077, 'Sem destino', 71, null), (7078, 'Mercado B', 71, 72);
insert into orvex_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) values (7090, 'Almox', 1);
insert into orvex_mat.endereco_almoxarifado (id_endereco_almoxarifado, busca, descricao, id_camara,
    codigo_almoxarifado, tipo_endereco) values (7091, 7091, 'A', 7090, 7090, 'U');
insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_ordem_venda, id_camara, id_destino_abate, codigo_cliente) values
    (7010, 'N', 'I', 7100, null, 7090, null, 71),
    (7011, 'N', 'I', 7100, null, 7090, null, null),
    (7012, 'N', 'I', 7100, 7077, 7090, null, null),
    (7013, 'N', 'I', 7104, null, 7090, null, null),
    (7017, 'N', 'I', 7100, null, 7090, 71, null);
insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara, data_encerramento) values
    (7019, 'N', 'E', 7100, 7090, localtimestamp);
insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara, id_endereco_almoxarifado) values
    (7020, 'N', 'C', 7100, 7090, 7091);
)"));
        caixa(1, 7100, QStringLiteral("id_pallet = 7010"));
        caixa(2, 7100);
        caixa(4, 7100, QStringLiteral("id_pallet = 7011"));
        caixa(5, 7100, QStringLiteral("expedido = 1"));
        caixa(6, 7100, QStringLiteral("cancelado = 1"));
        caixa(7, 7102);
        caixa(9, 7100, QStringLiteral("id_ordem_venda = 7078"));
        caixa(12, 7100);
        caixa(14, 7104, QStringLiteral("id_pallet = 7013"));
        caixa(15, 7104, QStringLiteral("id_pallet = 7013"));
        caixa(16, 7104);
        caixa(41, 7100, QStringLiteral("liberado = 0"));
        sql(QStringLiteral("call pkg_pallet.atualiza_peso(7010)"));
        sql(QStringLiteral("call pkg_pallet.atualiza_peso(7011)"));
        sql(QStringLiteral("call pkg_pallet.atualiza_peso(7013)"));
        interacao.aoExibirModal = [this](QDialog *d) { return responde(d); };
        TF_ImpressaoEtiquetasMensagem modelo;
        fonteNormal = modelo.Panel1->font().pointSize();
    }

    QString sql(const QString &comando) { return teste::sql(host, comando); }
    void sqls(const QString &comandos)
    {
        for (const QString &c : comandos.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!c.trimmed().isEmpty())
                sql(c);
    }
    void caixa(int id, int produto, const QString &ajuste = {})
    {
        sql(QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                           "codigo_empresa, peso, tara_total, data_producao, id_camara, numero_lote, descricao_lote) "
                           "values (%1, '%2', %3, 1, 20.5, 1.25, date '2025-03-03', 7090, 'L1', 'Lote um')")
                .arg(id)
                .arg(numeroCaixa(id))
                .arg(produto));
        if (!ajuste.isEmpty())
            sql(QStringLiteral("update orvex_pcp.lote_entrada set %1 where id_lote_entrada = %2").arg(ajuste).arg(id));
    }
    QString palletDaCaixa(int id)
    {
        return sql(QStringLiteral("select coalesce(id_pallet::text, '') from orvex_pcp.lote_entrada "
                                  "where id_lote_entrada = %1").arg(id));
    }
    // Every pallet and box, as text: compared before and after a refusal.
    QString retrato()
    {
        return sql(QStringLiteral(
            "select (select string_agg(concat_ws('|', id_pallet, situacao, peso, id_camara), ';' order by id_pallet) "
            "from orvex_pcp.pallet) || '#' || (select string_agg(concat_ws('|', id_lote_entrada, id_pallet, id_camara), "
            "';' order by id_lote_entrada) from orvex_pcp.lote_entrada)"));
    }

    // The operator at the message window: records it and presses the scripted button (OK
    // for notices, "&Não" for questions when the script runs out); other screens go to
    // `outraTela`.
    int responde(QDialog *d)
    {
        auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d);
        if (!w) {
            if (outraTela)
                return outraTela(d);
            ADD_FAILURE() << "unexpected modal screen " << d->windowTitle().toStdString();
            return QDialog::Rejected;
        }
        const bool pergunta = !w->SpeedButton2->isHidden();
        const bool grandeTexto = !w->Panel1->text().isEmpty();
        QLabel *rotulo = grandeTexto ? w->Panel1 : w->Label1;
        const int fonte = rotulo->font().pointSize();
        mensagens << Visto{grandeTexto ? QStringLiteral("G") : QStringLiteral("P"), pergunta,
                           fonte == fonteNormal ? 0 : fonte, w->fechamentoAutomaticoArmado(),
                           rotulo->text()}
                         .str();
        const int resposta = respostas.isEmpty() ? (pergunta ? 7 : 1) : respostas.takeFirst();
        if (resposta == 6)
            w->SpeedButton2->click();
        else if (resposta == 7)
            w->SpeedButton3->click();
        else
            w->SpeedButton1->click();
        return w->result();
    }

    teste::InteracaoTeste interacao;
    teste::SonsTeste sons;
    QStringList mensagens;
    QList<int> respostas;
    int fonteNormal = 0;
    std::function<int(QDialog *)> outraTela;
};

// The detail's OK for an addition: every check in its order, with its exact message.
TEST_F(AlocacaoManualTest, AddChecksInOrder)
{
    struct Caso {
        const char *nome;
        int pallet;           // the screen's pallet
        int caixa;            // box looked up
        QList<int> respostas; // buttons pressed
        QStringList esperado; // messages after the look-up, in order
        AlocacaoManual::Resultado resultado;
        QString palletDepois; // the box's pallet afterwards
        QString situacaoDepois = QStringLiteral("I"); // the screen's pallet afterwards
    };
    using R = AlocacaoManual::Resultado;
    const QString transferir7011 =
        Visto{QStringLiteral("G"), true, 16, false,
              QStringLiteral("Esta Etiqueta já pertence ao Pallet 7011!    Deseja fazer a transferência?")}
            .str();
    const Caso casos[] = {
        {"not found", 7010, 99, {}, {grande(manual::kCaixaNaoLocalizada), grande(pallet::kEtiquetaNaoLocalizada)},
         R::Recusado, {}},
        {"already on this pallet", 7010, 1, {},
         {Visto{QStringLiteral("G"), false, 20, false, QStringLiteral("Esta Etiqueta já pertence a este Pallet !")}.str()},
         R::Recusado, QStringLiteral("7010")},
        {"on another pallet, No", 7010, 4, {7}, {transferir7011}, R::Recusado, QStringLiteral("7011")},
        {"on another pallet, Yes moves it", 7010, 4, {6}, {transferir7011}, R::Adicionado, QStringLiteral("7010")},
        {"shipped", 7010, 5, {}, {grande(pallet::kEtiquetaExpedida)}, R::Recusado, QString()},
        {"cancelled", 7010, 6, {}, {grande(pallet::kEtiquetaCancelada)}, R::Recusado, QString()},
        {"not released", 7010, 41, {},
         {pequeno(QStringLiteral("Esta etiqueta não está liberada no sistema.\rSerá necessário fazer a liberação antes de expedir!"))},
         R::Recusado, QString()},
        {"other market", 7017, 9, {}, {pequeno(pallet::kDestinoAbateDiferente)}, R::Recusado, QString()},
        {"other product", 7010, 7, {}, {pequeno(pallet::kProdutoInvalido)}, R::Recusado, QString()},
        {"other sales order", 7012, 12, {},
         {grande(QStringLiteral("Esta caixa não pertence ao contrato(Ordem Venda) nº 7077"))}, R::Recusado, QString()},
        {"full pallet is closed, the box stays out", 7013, 16, {}, {grande(pallet::kPalletJaConcluido)}, R::Encerrado,
         QString(), QStringLiteral("C")},
        {"free box goes on", 7010, 2, {}, {}, R::Adicionado, QStringLiteral("7010")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = retrato();
        // The controller's messages (the closing's) in the message window, as the pallet
        // screen shows them.
        pallet::AcoesLeitura acoesTela;
        pallet::ControlePallet *ctl = nullptr;
        acoesTela.mensagem = [&ctl](const QString &t, pallet::Texto area, pallet::TipoMensagem tipo) {
            return pallet::AvisoPallet(t, area, tipo, ctl->parametros().mensagemAutomatica);
        };
        pallet::ControlePallet controle(host::Sessao{}, acoesTela, {});
        ctl = &controle;
        TF_PalletManual tela(controle); // its message window, as the operator sees it
        AlocacaoManual &alocacao = tela.alocacao();
        ASSERT_TRUE(alocacao.abrePallet(c.pallet));
        mensagens.clear();
        respostas = c.respostas;
        const int oksAntes = int(sons.tocados.count(platform::kSomOk));
        alocacao.procuraCaixa(numeroCaixa(c.caixa));
        EXPECT_EQ(alocacao.adiciona(), c.resultado);
        EXPECT_EQ(mensagens, c.esperado);
        EXPECT_EQ(palletDaCaixa(c.caixa), c.palletDepois);
        EXPECT_EQ(sql(QStringLiteral("select situacao from orvex_pcp.pallet where id_pallet = %1").arg(c.pallet)),
                  c.situacaoDepois);
        EXPECT_EQ(int(sons.tocados.count(platform::kSomOk)) - oksAntes,
                  (c.caixa != 99 ? 1 : 0) + (c.resultado == R::Adicionado ? 1 : 0))
            << "the look-up and the addition sound OK";
        if (c.resultado == R::Recusado) {
            EXPECT_EQ(retrato(), antes);
        }
        EXPECT_TRUE(interacao.mensagens.isEmpty()) << interacao.textos().join(QLatin1Char('|')).toStdString();
        interacao.mensagens.clear();
        // Back to the fixture's state for the next case.
        sql(QStringLiteral("update orvex_pcp.lote_entrada set id_pallet = 7011 where id_lote_entrada = 4"));
        sql(QStringLiteral("update orvex_pcp.lote_entrada set id_pallet = null where id_lote_entrada in (2, 16)"));
        sql(QStringLiteral("update orvex_pcp.pallet set situacao = 'I', data_conclusao = null"));
        for (int p : {7010, 7011, 7013})
            sql(QStringLiteral("call pkg_pallet.atualiza_peso(%1)").arg(p));
    }
}

// At a GS1 plant the detail reads a box's GS1 code (no fixed layout has its length) by the
// box-number AI, and names what is wrong with a faulty one.
TEST_F(AlocacaoManualTest, GS1BoxCodesAreReadByTheirAi)
{
    sql(QStringLiteral("delete from orvex_pcp.parametro_codigo_gs1"));
    sql(QStringLiteral("insert into orvex_pcp.parametro_codigo_gs1 (codigo_empresa, caixa_gs1, ai_numero_caixa) "
                       "values (1, 1, '21')"));
    pallet::ControlePallet controle(host::Sessao{}, {}, {});
    TF_PalletManual tela(controle);
    AlocacaoManual &alocacao = tela.alocacao();
    ASSERT_TRUE(alocacao.abrePallet(7010));
    const QString gtin = QStringLiteral("]C10107891234000026");
    mensagens.clear();
    EXPECT_EQ(alocacao.leCodigo(gtin + QStringLiteral("21") + numeroCaixa(2)), numeroCaixa(2));
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(alocacao.adiciona(), AlocacaoManual::Resultado::Adicionado);
    EXPECT_EQ(palletDaCaixa(2), QStringLiteral("7010"));

    EXPECT_EQ(alocacao.leCodigo(QStringLiteral("]C10107891234000027") + QStringLiteral("21") + numeroCaixa(12)),
              std::nullopt);
    EXPECT_EQ(mensagens, QStringList{grande(QStringLiteral(
                             "Código GS1 inválido: dígito verificador do AI 01 errado (esperado 6)"))});
    EXPECT_TRUE(interacao.mensagens.isEmpty()) << interacao.textos().join(QLatin1Char('|')).toStdString();
}

// The move keeps both pallets right: weights follow the boxes, and a complete pallet the
// box left is incomplete again.
TEST_F(AlocacaoManualTest, TransferKeepsBothPalletsRight)
{
    sql(QStringLiteral("update orvex_pcp.pallet set situacao = 'C' where id_pallet = 7013"));
    pallet::ControlePallet controle(host::Sessao{}, {}, {});
    AlocacaoManual alocacao(controle, {});
    alocacao.acoes().mensagem = [](const QString &, const pallet::EstiloMensagem &) { return 6; };
    sql(QStringLiteral("update orvex_ven.produto set quantidade_caixa_pallet = 3 where sequencial_produto = 7104"));
    ASSERT_TRUE(alocacao.abrePallet(7011));
    sql(QStringLiteral("update orvex_pcp.pallet set sequencial_produto = 7104 where id_pallet = 7011"));
    sql(QStringLiteral("update orvex_ven.produto set quantidade_caixa_pallet = 2 where sequencial_produto = 7104"));
    sql(QStringLiteral("update orvex_pcp.lote_entrada set id_pallet = null where id_lote_entrada = 4"));
    ASSERT_TRUE(alocacao.procuraCaixa(numeroCaixa(14)));
    EXPECT_EQ(alocacao.adiciona(), AlocacaoManual::Resultado::Adicionado);
    EXPECT_EQ(palletDaCaixa(14), QStringLiteral("7011"));
    EXPECT_EQ(sql(QStringLiteral("select situacao || ' ' || peso from orvex_pcp.pallet where id_pallet = 7013")),
              QStringLiteral("I 20.500"));
    EXPECT_EQ(sql(QStringLiteral("select peso from orvex_pcp.pallet where id_pallet = 7011")), QStringLiteral("20.500"));
}

// A server refusal after the checks (another station ended the pallet meanwhile) is rolled
// back and told with the composed text; the detail stays open and nothing changed.
TEST_F(AlocacaoManualTest, FailingServerCallLeavesNothingChangedAndTheDetailOpen)
{
    struct Caso {
        const char *nome;
        int tipoProcesso;
        int caixa;
        QString antesDoOk; // what another station does before OK
        QString esperado;
    };
    const Caso casos[] = {
        {"add to a pallet ended meanwhile", 0, 2, QStringLiteral("update orvex_pcp.pallet set situacao = 'E' where id_pallet = 7010"),
         QStringLiteral("Pallet 7010 encerrado! Não é possível incluir etiquetas.\rProblemas na inserção da Etiqueta.\rProcesso Cancelado!")},
        {"remove from a pallet ended meanwhile", 1, 4, QStringLiteral("update orvex_pcp.pallet set situacao = 'E' where id_pallet = 7011"),
         QStringLiteral("Pallet 7011 encerrado! Não é possível retirar etiquetas.\rProblemas na exclusão da Etiqueta.\rProcesso Cancelado!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        pallet::ControlePallet controle(host::Sessao{}, {}, {});
        TF_PalletManual tela(controle);
        ASSERT_TRUE(tela.alocacao().abrePallet(7010));
        TF_PalletManualDetalhe detalhe(tela.alocacao(), c.tipoProcesso, &tela);
        detalhe.show();
        teste::digita(detalhe.Edit1, codigoCaixa(c.caixa));
        teste::tecla(detalhe.Edit1, Qt::Key_Return);
        EXPECT_EQ(detalhe.DBTextNumeroSerie->text(), numeroCaixa(c.caixa));
        sql(c.antesDoOk);
        const QString antes = retrato();
        respostas = {6};
        interacao.mensagens.clear();
        teste::tecla(&detalhe, Qt::Key_F5);
        ASSERT_EQ(interacao.mensagens.size(), 1);
        EXPECT_EQ(interacao.mensagens.first().icone, host::Icone::Erro);
        EXPECT_EQ(interacao.mensagens.first().texto, c.esperado);
        EXPECT_TRUE(detalhe.isVisible());
        EXPECT_EQ(retrato(), antes);
        sql(QStringLiteral("update orvex_pcp.pallet set situacao = 'I' where id_pallet in (7010, 7011)"));
    }
}

// The library never ends a transaction it did not open: inside the host's, the addition
// is only a savepoint and goes away with the host's rollback.
TEST_F(AlocacaoManualTest, AdditionInsideTheHostsTransactionIsTheHostsToCommit)
{
    pallet::ControlePallet controle(host::Sessao{}, {}, {});
    AlocacaoManual alocacao(controle, {});
    ASSERT_TRUE(alocacao.abrePallet(7010));
    ASSERT_TRUE(alocacao.procuraCaixa(numeroCaixa(2)));
    db::Database &banco = controle.sessao().banco();
    banco.startTransaction();
    EXPECT_EQ(alocacao.adiciona(), AlocacaoManual::Resultado::Adicionado);
    EXPECT_TRUE(banco.inTransaction());
    banco.rollback();
    EXPECT_EQ(palletDaCaixa(2), QString());
}

// "<F1>" needs a pallet; a number typed is looked up among the open pallets; the detail
// adds a scanned box and the screen shows it afterwards.
TEST_F(AlocacaoManualTest, ScreenPicksAnOpenPalletAndAddsAScannedBox)
{
    pallet::ControlePallet controle(host::Sessao{}, {}, {});
    TF_PalletManual tela(controle);
    tela.show();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Alocar Pallet Manualmente"));
    EXPECT_FALSE(tela.SpeedButton12->isEnabled()) << "no boxes listed";
    EXPECT_FALSE(tela.Modifica1->isEnabled());

    teste::tecla(&tela, Qt::Key_F1);
    ASSERT_EQ(interacao.mensagens.size(), 1);
    EXPECT_EQ(interacao.mensagens.first().icone, host::Icone::Erro);
    EXPECT_EQ(interacao.mensagens.first().texto, manual::kInformePalletValido.texto());
    EXPECT_TRUE(interacao.modais.isEmpty()) << "nothing opens";

    // Ended, stored and unknown pallets are not open ones.
    for (const QString &n : {QStringLiteral("7019"), QStringLiteral("7020"), QStringLiteral("7099")}) {
        SCOPED_TRACE(n.toStdString());
        interacao.mensagens.clear();
        tela.NumEdit1->setFocus();
        tela.NumEdit1->setText(n);
        tela.NumEdit1Exit();
        ASSERT_EQ(interacao.mensagens.size(), 1);
        EXPECT_EQ(interacao.mensagens.first().texto, manual::kPalletNaoLocalizado.texto());
        EXPECT_TRUE(tela.DBTextProduto->text().isEmpty());
    }
    interacao.mensagens.clear();

    tela.NumEdit1->setText(QStringLiteral("7010"));
    tela.NumEdit1Exit();
    const std::pair<QLabel *, QString> cabecalho[] = {
        {tela.DBTextProduto, QStringLiteral("00007100 - Produto")},
        {tela.DBTextContrato, QString()},
        {tela.DBTextQtdeMinima, QStringLiteral("40")},
        {tela.DBTextQtdeEtiquetas, QStringLiteral("1")},
        {tela.DBTextRestante, QStringLiteral("39")},
        {tela.DBTextCliente, QStringLiteral("00000071 - CLIENTE")},
    };
    for (const auto &[rotulo, esperado] : cabecalho)
        EXPECT_EQ(rotulo->text(), esperado) << rotulo->objectName().toStdString();
    QAbstractItemModel *m = tela.DBGrid1->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Número de Série"),
                                    QStringLiteral("Peso"), QStringLiteral("Quantidade"), QStringLiteral("Almoxarifado"),
                                    QStringLiteral("Data Produção"), QStringLiteral("Câmara")}));
    ASSERT_EQ(m->rowCount(), 1);
    QStringList linha;
    for (int c = 0; c < m->columnCount(); ++c)
        linha << m->index(0, c).data().toString();
    EXPECT_EQ(linha, (QStringList{QStringLiteral("7100"), QStringLiteral("Produto"), numeroCaixa(1),
                                  QLocale().toString(20.5, 'f', 3), QStringLiteral("1"), QStringLiteral("7095"),
                                  QStringLiteral("03/03/2025"), QStringLiteral("Câmara Um")}));
    EXPECT_TRUE(tela.SpeedButton12->isEnabled());

    int detalhes = 0;
    outraTela = [&](QDialog *d) {
        auto *det = qobject_cast<TF_PalletManualDetalhe *>(d);
        EXPECT_NE(det, nullptr) << d->windowTitle().toStdString();
        if (!det)
            return int(QDialog::Rejected);
        ++detalhes;
        det->show();
        EXPECT_EQ(det->windowTitle(), QStringLiteral("Detalhes Pallet Manual"));
        EXPECT_EQ(det->tipoProcesso(), 0);
        EXPECT_FALSE(det->B_Configurar->isVisible()) << "keyboard wedge";
        // An unknown code length, then the box's label.
        teste::digita(det->Edit1, QStringLiteral("123"));
        teste::tecla(det->Edit1, Qt::Key_Return);
        EXPECT_EQ(interacao.textos(), QStringList{manual::kCodigoNaoParametrizado.texto()});
        det->Edit1->clear();
        teste::digita(det->Edit1, codigoCaixa(2));
        teste::tecla(det->Edit1, Qt::Key_F9);
        const std::pair<QLabel *, QString> campos[] = {
            {det->DBTextProduto, QStringLiteral("7100 - Produto")},
            {det->DBTextLote, QStringLiteral("L1 - Lote um")},
            {det->DBTextDataProducao, QStringLiteral("03/03/2025")},
            {det->DBTextQuantidade, QStringLiteral("1")},
            {det->DBTextNumeroSerie, numeroCaixa(2)},
            {det->DBTextPesoBruto, QLocale().toString(21.75, 'f', 3)},
            {det->DBTextTara, QLocale().toString(1.25, 'f', 3)},
            {det->DBTextPesoLiquido, QLocale().toString(20.5, 'f', 3)},
        };
        for (const auto &[rotulo, esperado] : campos)
            EXPECT_EQ(rotulo->text(), esperado) << rotulo->objectName().toStdString();
        EXPECT_EQ(det->Edit1->text(), numeroCaixa(2)) << "the box number cut out of the label";
        teste::tecla(det->Edit1, Qt::Key_F5);
        EXPECT_FALSE(det->isVisible());
        return det->result();
    };
    teste::tecla(&tela, Qt::Key_F1);
    EXPECT_EQ(detalhes, 1);
    EXPECT_EQ(palletDaCaixa(2), QStringLiteral("7010"));
    EXPECT_EQ(tela.DBTextQtdeEtiquetas->text(), QStringLiteral("2")) << "refreshed after OK";
    EXPECT_EQ(tela.DBTextRestante->text(), QStringLiteral("38"));
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
}

// "<F2>" needs no pallet: the box leaves whatever pallet holds it, after the question.
TEST_F(AlocacaoManualTest, F2WithoutAPalletRemovesTheBoxFromItsPallet)
{
    struct Caso {
        const char *nome;
        int caixa;
        int resposta;
        QStringList esperado;
        QString palletDepois;
        bool fecha;
    };
    const QString pergunta =
        Visto{QStringLiteral("G"), true, 0, false, QStringLiteral("Confirma a retirada da caixa do Pallet 7011 ?")}.str();
    const Caso casos[] = {
        {"on no pallet", 2, 6, {grande(manual::kSemPallet)}, QString(), false},
        {"answered No", 4, 7, {pergunta}, QStringLiteral("7011"), false},
        {"answered Yes", 4, 6, {pergunta}, QString(), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        pallet::ControlePallet controle(host::Sessao{}, {}, {});
        TF_PalletManual tela(controle);
        tela.show();
        mensagens.clear();
        bool aberto = false;
        outraTela = [&](QDialog *d) {
            auto *det = qobject_cast<TF_PalletManualDetalhe *>(d);
            if (!det)
                return int(QDialog::Rejected);
            aberto = true;
            det->show();
            EXPECT_EQ(det->tipoProcesso(), 1);
            teste::digita(det->Edit1, codigoCaixa(c.caixa));
            teste::tecla(det->Edit1, Qt::Key_Return);
            respostas = {c.resposta};
            teste::tecla(det->Edit1, Qt::Key_F5);
            EXPECT_EQ(det->isVisible(), !c.fecha);
            if (det->isVisible())
                teste::tecla(det->Edit1, Qt::Key_F4);
            return det->result();
        };
        teste::tecla(&tela, Qt::Key_F2);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(mensagens, c.esperado);
        EXPECT_EQ(palletDaCaixa(c.caixa), c.palletDepois);
        EXPECT_EQ(sql(QStringLiteral("select peso from orvex_pcp.pallet where id_pallet = 7011")),
                  c.fecha ? QStringLiteral("0.000") : QStringLiteral("20.500"));
        EXPECT_TRUE(interacao.mensagens.isEmpty()) << interacao.textos().join(QLatin1Char('|')).toStdString();
    }
}

// The "Pallet Manual" report as printed: title, header lines, columns and one line a box.
TEST_F(AlocacaoManualTest, ReportShowsThePalletAndItsBoxes)
{
    caixa(3, 7100, QStringLiteral("id_pallet = 7010"));
    sql(QStringLiteral("update orvex_pcp.pallet set id_ordem_venda = 7077 where id_pallet = 7010"));
    pallet::ControlePallet controle(host::Sessao{}, {}, {});
    TF_PalletManual tela(controle);
    ASSERT_TRUE(tela.alocacao().abrePallet(7010));
    std::unique_ptr<RelatorioTabela> r = tela.relatorio();
    EXPECT_EQ(r->titulo(), QStringLiteral("Pallet Manual"));
    EXPECT_EQ(r->codigoBarras(), QStringLiteral("P7010"));
    ASSERT_EQ(r->paginas(), 1);
    r->defineEmissao(QDateTime(QDate(2025, 3, 4), QTime(9, 30, 15)));
    const QString peso = RelatorioTabela::textoDoValor(20.5, 3);
    const QStringList esperado{
        QStringLiteral("Pallet Manual"), QStringLiteral("Pallet: 7010"), QStringLiteral("Produto: 00007100 - Produto"),
        QStringLiteral("Contrato: 00007077 - 7077"), QStringLiteral("Quantidade Mínima: 40"),
        QStringLiteral("Quantidade Caixas: 2"), QStringLiteral("Restante: 38"),
        QStringLiteral("Cliente: 00000071 - CLIENTE"), QStringLiteral("P7010"), QStringLiteral("Código"), QStringLiteral("Produto"),
        QStringLiteral("Número de Série"), QStringLiteral("Peso"), QStringLiteral("Quantidade"),
        QStringLiteral("Almoxarifado"), QStringLiteral("Data Produção"),
        QStringLiteral("7100"), QStringLiteral("Produto"), numeroCaixa(1), peso, QStringLiteral("1"),
        QStringLiteral("7095"), QStringLiteral("03/03/2025"),
        QStringLiteral("7100"), QStringLiteral("Produto"), numeroCaixa(3), peso, QStringLiteral("1"),
        QStringLiteral("7095"), QStringLiteral("03/03/2025"),
        QStringLiteral("Orvex - Sistemas Corporativos - RB"), QStringLiteral("Emissão: 04/03/2025 09:30:15"),
        QStringLiteral("Pag.: 1")};
    EXPECT_EQ(teste::textosDaPagina(*r, 1), esperado);
}

// "Alocar" on the maintenance screen opens the allocation screen over its controller.
TEST_F(AlocacaoManualTest, AlocarOpensTheScreenFromThePalletScreen)
{
    TF_Pallet principal;
    principal.show();
    int aberturas = 0;
    outraTela = [&](QDialog *d) {
        aberturas += qobject_cast<TF_PalletManual *>(d) != nullptr;
        return int(QDialog::Rejected);
    };
    teste::tecla(&principal, Qt::Key_F9);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(interacao.modais, QStringList{QStringLiteral("Alocar Pallet Manualmente")});
}

} // namespace
