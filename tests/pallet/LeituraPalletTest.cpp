/*
 * Tests the pallet reading (LeituraPallet) against a test database seeded with its own products,
 * chambers, orders, pallets and boxes. Each test scans codes through LeCaixa, LePallet or the
 * scanner handler ComDataPacketLeitorPacket, with the reading's actions wired to counters and
 * lists. It then compares the messages the operator saw, the buttons answered, the OK sounds and
 * the rows stored. Every modal window goes through responde, which answers it from the scripted
 * respostas list. retrato() takes a text snapshot before and after a reading, so a refused reading
 * can be shown to have written nothing.
 */
#include "db/Database.h"
#include "pallet/AvisoPallet.h"
#include "codigos/DecodificadorCodigo.h"
#include "pallet/LeituraPallet.h"
#include "shared_ui/Mensagens.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"

#include <QLabel>
#include <QPushButton>

using pallet::LeituraPallet;

namespace {

// Box codes of 12 characters: "00" then the 10-digit box number.
QString numeroCaixa(int id)
{
    // Pads to width 10 in base 10 with zeros, e.g. 7 gives "0000000007".
    return QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0'));
}
QString codigoCaixa(int id)
{
    // Twelve characters in all, matching layout 12 seeded in SetUp, whose only item reads
    // NUMERO_CAIXA from position 3 for 10 digits. For example, 2 gives "000000000002".
    return QStringLiteral("00") + numeroCaixa(id);
}

// What the operator saw: "G" (large text) or "P" (small), "?" for a question, then the text
// with its line breaks as written ("\r").
QString visto(const QString &area, bool pergunta, const QString &texto)
{
    // The message window shows breaks as "\r", so expectations written with "\n" are converted
    // before comparing. For example, visto("P", true, "a\nb") gives "P?|a\rb".
    QString t = texto;
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return area + (pergunta ? QStringLiteral("?") : QString()) + QStringLiteral("|") + t;
}
// Shorthands for the three kinds of window the tests expect: a large notice, a small notice and a
// small question.
QString grande(const QString &t) { return visto(QStringLiteral("G"), false, t); }
QString pequeno(const QString &t) { return visto(QStringLiteral("P"), false, t); }
QString perguntaPequena(const QString &t) { return visto(QStringLiteral("P"), true, t); }

// The fixture shares one database state across all the cases of a test. Only the recorded lists
// and counters are cleared by the tests themselves, so rows added by an earlier case stay for the
// later ones.
class LeituraPalletTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // With no connection from the base setup, nothing is seeded and the tests have no data to
        // read.
        if (!host)
            return;
        // Every seeded row uses company 1, so the session is set to that company before anything
        // is written.
        sql(QStringLiteral("call pkg_orvex.set_empresa(1)"));
        // Own plant rows (ids 70xx/71xx); the demo plant's boxes, pallets and layouts would
        // decide instead.
        sqls(QStringLiteral(R"(
delete from orvex_pcp.lote_entrada;
delete from orvex_pcp.pallet;
delete from orvex_pcp.item_parametro_codigo_barras;
delete from orvex_pcp.parametro_codigo_barras;
delete from orvex_pcp.parametro_numero_etiqueta;
insert into orvex_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao)
    values (12, 12, 'Caixa teste'), (5, 5, 'Curto');
insert into orvex_pcp.item_parametro_codigo_barras
    (id_item_param_codigo_barras, id_parametro_codigo_barras, sequencia, coluna_relacionada, posicao, qtd_digitos)
    values (1201, 12, 1, 'NUMERO_CAIXA', 3, 10), (501, 5, 1, 'NUMERO_CAIXA', 3, 10);
insert into orvex_pcp.parametros (codigo_empresa) values (1) on conflict (codigo_empresa) do nothing;
update orvex_pcp.parametros set mensagem_automatica = 0, utiliza_bloq_destino_pallet_ov = 1 where codigo_empresa = 1;
insert into orvex_pec.destino_abate (id_destino_abate, descricao) values (71, 'Mercado A'), (72, 'Mercado B');
insert into orvex_ven.linha (id_linha, descricao, origem) values (71, 'Linha A', 'A'), (72, 'Linha B', 'B');
insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, quantidade_caixa_pallet, id_linha) values
    (7100, '7100', 'Produto', 40, 71), (7101, '7101', 'Similar', 40, 71), (7102, '7102', 'Outro', 40, 71),
    (7103, '7103', 'Outra linha', 40, 72), (7104, '7104', 'Pallet de 2', 2, 71);
insert into orvex_ven.produto_similar_pallet (sequencial_produto, sequencial_produto_filho) values (7100, 7101);
insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) values
    (7090, 7090, 'Câmara', 1, 1), (7091, 7091, 'Câmara inativa', 1, 0);
insert into orvex_fin.cliente (codigo_cliente, razao_social) values (71, 'CLIENTE');
insert into orvex_ven.ordem_venda (id_ordem_venda, descricao, codigo_cliente, id_destino_abate) values
    (7077, 'Sem destino', 71, null), (7078, 'Mercado B', 71, 72), (7079, 'Mercado A', 71, 71);
insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_ordem_venda, id_camara, id_destino_abate) values
    (7010, 'N', 'I', 7100, null, 7090, null),
    (7011, 'N', 'I', 7100, null, 7090, null),
    (7012, 'N', 'I', 7100, 7077, 7090, null),
    (7013, 'N', 'I', 7104, null, 7090, null),
    (7014, 'N', 'E', 7100, null, 7090, null),
    (7015, 'N', 'I', 7100, null, 7091, null),
    (7016, 'N', 'I', 7104, null, 7090, null),
    (7017, 'N', 'I', 7100, null, 7090, 71),
    (7018, 'M', 'I', null, null, 7090, null);
)"));
        // The third argument is a SET list applied after the insert. Box 5 is shipped, 6
        // cancelled, 9 and 13 belong to order 7078 (destination 72) and 10 to order 7079
        // (destination 71). Boxes 14 and 15 fill pallet 7013, whose product 7104 holds only 2
        // boxes per pallet.
        caixa(1, 7100, QStringLiteral("id_pallet = 7010"));
        caixa(2, 7100);
        caixa(3, 7103);
        caixa(4, 7100, QStringLiteral("id_pallet = 7011"));
        caixa(5, 7100, QStringLiteral("expedido = 1"));
        caixa(6, 7100, QStringLiteral("cancelado = 1"));
        caixa(7, 7102);
        caixa(8, 7101);
        caixa(9, 7100, QStringLiteral("id_ordem_venda = 7078"));
        caixa(10, 7100, QStringLiteral("id_ordem_venda = 7079"));
        caixa(11, 7100);
        caixa(12, 7100);
        caixa(13, 7100, QStringLiteral("id_ordem_venda = 7078"));
        caixa(14, 7104, QStringLiteral("id_pallet = 7013"));
        caixa(15, 7104, QStringLiteral("id_pallet = 7013"));
        caixa(16, 7104);
        // Two boxes numbered 20: the one picked for an order sits on pallet 7011.
        caixa(20, 7100, QStringLiteral("id_pallet = 7011, id_item_pedido_lote = 5"));
        // Row 21 is stored with box number 20, so code 20 matches two rows. The unpicked row 21 is
        // the one expected to land on the pallet.
        caixa(21, 7100, {}, 20);
        caixa(30, 7104, QStringLiteral("id_pallet = 7016"));
        caixa(31, 7104, QStringLiteral("id_pallet = 7016"));
        caixa(40, 7100);

        // Every modal window is answered by responde instead of waiting for an operator, so a test
        // never blocks.
        interacao.aoExibirModal = [this](QDialog *d) { return responde(d); };
    }

    QString sql(const QString &comando) { return teste::sql(host, comando); }
    // Several statements, one per line ending in ";".
    void sqls(const QString &comandos)
    {
        // Statements must not contain ";\n" themselves. The chunk after the last ";\n" is empty
        // and dropped, and chunks holding only blanks are skipped.
        for (const QString &c : comandos.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!c.trimmed().isEmpty())
                sql(c);
    }

    // numero overrides the box number so two rows can share one. ajuste is spliced into the UPDATE
    // as raw SQL and must be a valid SET list.
    void caixa(int id, int produto, const QString &ajuste = {}, int numero = 0)
    {
        sql(QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                           "codigo_empresa, peso, data_producao) values (%1, '%2', %3, 1, 20, date '2025-03-03')")
                .arg(id)
                .arg(numeroCaixa(numero ? numero : id))
                .arg(produto));
        if (!ajuste.isEmpty())
            sql(QStringLiteral("update orvex_pcp.lote_entrada set %1 where id_lote_entrada = %2").arg(ajuste).arg(id));
    }

    QString palletDaCaixa(int id)
    {
        // A box on no pallet reads as an empty string, which is what the cases give as
        // palletDepois for a refusal.
        return sql(QStringLiteral("select coalesce(id_pallet::text, '') from orvex_pcp.lote_entrada "
                                  "where id_lote_entrada = %1").arg(id));
    }

    // Pallets, boxes and the working list as text: compared before and after a refusal.
    QString retrato()
    {
        // The three parts are joined by '#' and each is ordered by id, so equal states give equal
        // text. coalesce keeps an empty table from turning the whole concatenation into NULL.
        return sql(QStringLiteral(
            "select coalesce((select string_agg(concat_ws('|', id_pallet, situacao, peso, id_camara), ';' order by id_pallet)"
            " from orvex_pcp.pallet), '') || '#' ||"
            " coalesce((select string_agg(concat_ws('|', id_lote_entrada, id_pallet, id_camara), ';' order by id_lote_entrada)"
            " from orvex_pcp.lote_entrada), '') || '#' ||"
            " coalesce((select string_agg(coalesce(numero::text, caracter), ';' order by numero) from orvex.clausula_in"
            " where chave = 0), '')"));
    }

    QStringList listaDeTrabalho()
    {
        // Rows of orvex.clausula_in with chave = 0 are what the tests treat as the working list.
        const QString t = sql(QStringLiteral("select coalesce(string_agg(numero::text, ';' order by numero), '') "
                                             "from orvex.clausula_in where chave = 0"));
        // Splitting an empty string would give one empty element, so "no rows" is mapped to an
        // empty list.
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char(';'));
    }

    void parametroDestino(int valor)
    {
        // With 1 the destination of a box's sales order is checked against the pallet's. With 0
        // that check is skipped ("destination differs, parameter off" is accepted).
        sql(QStringLiteral("update orvex_pcp.parametros set utiliza_bloq_destino_pallet_ov = %1 where codigo_empresa = 1")
                .arg(valor));
    }

    // The operator: records each message and presses the scripted button (OK for notices,
    // "&Não" for questions when the script runs out).
    int responde(QDialog *d)
    {
        // Any other dialog fails the test and is rejected, so an unexpected window cannot hang the
        // run.
        auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d);
        if (!w) {
            ADD_FAILURE() << "unexpected modal screen " << d->windowTitle().toStdString();
            return QDialog::Rejected;
        }
        // A question shows SpeedButton2 and SpeedButton3 and hides SpeedButton1, and a notice is
        // the reverse; the two EXPECTs check that both buttons agree.
        const bool pergunta = !w->SpeedButton2->isHidden();
        EXPECT_EQ(pergunta, !w->SpeedButton3->isHidden());
        EXPECT_EQ(pergunta, w->SpeedButton1->isHidden());
        EXPECT_TRUE(w->montagem_pallet);
        const bool grandeTexto = !w->Panel1->text().isEmpty();
        // Comparing the two booleans with EXPECT_NE requires exactly one of Panel1 (large text) or
        // Label1 (small text) to carry the text.
        EXPECT_NE(grandeTexto, !w->Label1->text().isEmpty()) << "one text area only";
        mensagens << visto(grandeTexto ? QStringLiteral("G") : QStringLiteral("P"), pergunta,
                           grandeTexto ? w->Panel1->text() : w->Label1->text());
        // Kept in step with mensagens, so entry i of both describes the same window;
        // NoticesCloseByThemselvesOnlyWithTheParameter reads it.
        automaticas << w->fechamentoAutomaticoArmado();
        // Code 6 presses SpeedButton2 (Yes), 7 presses SpeedButton3 (No) and any other value
        // presses SpeedButton1 (OK). When the script is empty, a question gets 7 and a notice gets
        // 1, so respostas = {6} answers only the first question with Yes.
        const int resposta = respostas.isEmpty() ? (pergunta ? 7 : 1) : respostas.takeFirst();
        if (resposta == 6)
            w->SpeedButton2->click();
        else if (resposta == 7)
            w->SpeedButton3->click();
        else
            w->SpeedButton1->click();
        // The click has already closed the dialog, and its result is passed back as the modal's
        // return value.
        return w->result();
    }

    // The reading as the screen wires it, with its actions recorded.
    std::unique_ptr<LeituraPallet> leitura(const QString &palletAtual)
    {
        // Each action only counts or records, so the tests can check how often the reading paused,
        // refreshed or asked to close.
        pallet::AcoesLeitura a;
        a.pausaLeitor = [this] { ++pausas; };
        a.reiniciaLeitor = [this] { ++reinicios; };
        a.atualizaLista = [this](const QString &n) { listas << n; };
        a.encerrar = [this](const QString &n) {
            ++encerrados;
            encerrarPedidos << n;
        };
        a.habilitaEncerrar = [this](bool h) { encerrarHabilitado << h; };
        a.atualizaTotais = [this] { ++totais; };
        a.imprimeEtiquetaCaixa = [this](const QString &n) { etiquetas << n; };
        auto l = std::make_unique<LeituraPallet>(host::Sessao{}, std::move(a));
        // As the screen shows its messages: the scanner paused, the shared message window.
        LeituraPallet *bruto = l.get();
        // Installed after construction because it reads mensagemAutomatica() from the reading
        // itself each time a message is shown. It also counts a pause, as the screen pauses the
        // scanner while a message is open.
        l->acoes().mensagem = [this, bruto](const QString &t, pallet::Texto area, pallet::TipoMensagem tipo) {
            ++pausas;
            return pallet::AvisoPallet(t, area, tipo, bruto->mensagemAutomatica());
        };
        // The current pallet is set directly; an empty string means no pallet has been read yet.
        l->numero_pallet = palletAtual;
        return l;
    }

    // Only OK sounds are counted; the tests clear sons.tocados wherever a count per case is
    // needed.
    int oks() const { return int(sons.tocados.count(platform::kSomOk)); }

    teste::InteracaoTeste interacao;
    teste::SonsTeste sons;
    QStringList mensagens;
    QList<bool> automaticas;
    QList<int> respostas;
    QStringList listas;
    QStringList etiquetas;
    QList<bool> encerrarHabilitado;
    QStringList encerrarPedidos;
    int pausas = 0, reinicios = 0, encerrados = 0, totais = 0;
};

// ---- LeCaixa: every check in its order ----

TEST_F(LeituraPalletTest, BoxChecksInOrder)
{
    struct Caso {
        const char *nome;
        QString pallet;        // numero_pallet
        int destino;           // UTILIZA_BLOQ_DESTINO_PALLET_OV
        int caixaLida;         // box number read
        QList<int> respostas;  // buttons pressed
        QStringList esperado;  // messages, in order
        int conferida;         // box whose pallet is checked afterwards (0: none added)
        QString palletDepois;  // its pallet afterwards
        bool encerrar = false;
    };
    // Box 4 sits on pallet 7011, so this is the question expected when it is read for another
    // pallet.
    const QString perguntaOutro = pallet::kPertenceAoPallet + QStringLiteral("\"7011\"") + pallet::kNaoEstaEmMontagem
        + pallet::kDesejaAbrirPallet;
    // Each case sets things up so only the named check decides. For example, pallet 7017 has
    // destination 71 while box 9's order 7078 has 72. Pallet 7013 already holds its 2 boxes of
    // product 7104, so box 16 asks to close it, with no message and without the box being added.
    const Caso casos[] = {
        {"not found", "7010", 1, 99, {}, {grande(pallet::kEtiquetaNaoLocalizada)}, 0, {}},
        {"line origin differs", "7010", 1, 3, {}, {grande(pallet::kOrigemLinhaDiferente)}, 3, ""},
        {"already on this pallet", "7010", 1, 1, {}, {grande(QStringLiteral("Esta Etiqueta já pertence ao Pallet 7010!"))}, 1, "7010"},
        {"on another pallet, answer No", "7010", 1, 4, {7}, {perguntaPequena(perguntaOutro)}, 4, "7011"},
        {"shipped", "7010", 1, 5, {}, {grande(pallet::kEtiquetaExpedida)}, 5, ""},
        {"cancelled", "7010", 1, 6, {}, {grande(pallet::kEtiquetaCancelada)}, 6, ""},
        {"destination differs, parameter on", "7017", 1, 9, {}, {pequeno(pallet::kDestinoAbateDiferente)}, 9, ""},
        {"box without destination, parameter on", "7017", 1, 11, {}, {pequeno(pallet::kDestinoAbateDiferente)}, 11, ""},
        {"same destination", "7017", 1, 10, {}, {}, 10, "7017"},
        {"destination differs, parameter off", "7017", 0, 9, {}, {}, 9, "7017"},
        {"other product", "7010", 1, 7, {}, {pequeno(pallet::kProdutoInvalido)}, 7, ""},
        {"similar product", "7010", 1, 8, {}, {}, 8, "7010"},
        {"mixed pallet takes any product", "7018", 1, 7, {}, {}, 7, "7018"},
        {"box without order on a pallet of order 7077", "7012", 1, 12,
         {}, {grande(QStringLiteral("Esta caixa não pertence ao contrato (Ordem Venda) nº 7077"))}, 12, ""},
        {"box of an order on a pallet without order", "7010", 0, 13, {}, {}, 13, "7010"},
        {"full pallet: Encerrar instead", "7013", 1, 16, {}, {}, 16, "", true},
        {"picked copy of the number is passed over", "7010", 1, 20, {}, {}, 21, "7010"},
        {"added", "7010", 1, 2, {}, {}, 2, "7010"},
    };
    // Database rows are not reset between cases: boxes added by earlier cases (e.g. 8 and 13 on
    // 7010) stay on their pallets.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        parametroDestino(c.destino);
        mensagens.clear();
        listas.clear();
        encerrados = 0;
        sons.tocados.clear();
        respostas = c.respostas;
        const QString antes = retrato();

        auto l = leitura(c.pallet);
        l->DadosEntrada = codigoCaixa(c.caixaLida);
        l->LeCaixa();

        EXPECT_EQ(mensagens, c.esperado);
        EXPECT_EQ(encerrados, c.encerrar ? 1 : 0);
        if (c.encerrar) {
            EXPECT_EQ(encerrarPedidos.last(), c.pallet) << "the pallet the box was read for";
        }
        // Every path, refusal or not, must end any transaction it opened.
        EXPECT_FALSE(banco->inTransaction());
        // No message and no request to close means the box was added, as in the "added" case with
        // box 2.
        const bool adicionada = c.esperado.isEmpty() && !c.encerrar;
        // A conferida of 0 skips the pallet check; "not found" reads 99, which has no row.
        if (c.conferida) {
            EXPECT_EQ(palletDaCaixa(c.conferida), c.palletDepois);
        }
        if (adicionada) {
            EXPECT_EQ(oks(), 1);
            EXPECT_EQ(listas, QStringList{c.pallet}) << "list refreshed after adding";
        } else {
            EXPECT_EQ(oks(), 0);
            // A refused box leaves pallets, boxes and the working list exactly as they were.
            EXPECT_EQ(retrato(), antes) << "a refusal writes nothing";
        }
    }
    // The picked copy of number 20 stayed where it was.
    EXPECT_EQ(palletDaCaixa(20), QStringLiteral("7011"));
}

// The line-origin check walks the products on the pallet one by one: a product of another
// origin counts wherever it sorts among them, and only through boxes not shipped nor cancelled.
TEST_F(LeituraPalletTest, LineOriginSeesEveryProductOnAMixedPallet)
{
    struct Caso {
        const char *nome;
        QString ajusteOutraOrigem; // the box of line B (product 7103) on the mixed pallet
        QStringList esperado;
        QString palletDepois;
    };
    const Caso casos[] = {
        {"a product of line B after two of line A", {}, {grande(pallet::kOrigemLinhaDiferente)}, ""},
        {"the line B box shipped", QStringLiteral("expedido = 1"), {}, "7019"},
        {"the line B box cancelled", QStringLiteral("cancelado = 1"), {}, "7019"},
    };
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo, situacao, id_camara) values (7019, 'M', 'I', 7090)"));
    caixa(50, 7100, QStringLiteral("id_pallet = 7019"));
    caixa(51, 7100, QStringLiteral("id_pallet = 7019"));
    caixa(52, 7101, QStringLiteral("id_pallet = 7019"));
    caixa(53, 7103, QStringLiteral("id_pallet = 7019"));
    // A fresh box per case (60, 61, 62) keeps an earlier acceptance from turning a later read into
    // "already on this pallet".
    int lida = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Box 53's flags are reset first, because the previous case may have shipped or cancelled
        // it.
        sql(QStringLiteral("update orvex_pcp.lote_entrada set expedido = 0, cancelado = 0 where id_lote_entrada = 53"));
        if (!c.ajusteOutraOrigem.isEmpty())
            sql(QStringLiteral("update orvex_pcp.lote_entrada set %1 where id_lote_entrada = 53").arg(c.ajusteOutraOrigem));
        caixa(lida, 7102); // line A
        mensagens.clear();
        auto l = leitura(QStringLiteral("7019"));
        l->DadosEntrada = codigoCaixa(lida);
        l->LeCaixa();
        EXPECT_EQ(mensagens, c.esperado);
        EXPECT_EQ(palletDaCaixa(lida), c.palletDepois);
        ++lida;
    }
}

TEST_F(LeituraPalletTest, AnsweringYesMakesTheOtherPalletCurrentAndClosesItAtItsMinimum)
{
    auto l = leitura(QStringLiteral("7010"));
    respostas = {6};
    // Pallet 7016 is of product 7104 (2 per pallet) and already holds boxes 30 and 31. Once it
    // becomes current it is at its minimum, so it is concluded with situacao C.
    l->DadosEntrada = codigoCaixa(30); // on pallet 7016: 2 boxes of 2
    l->LeCaixa();

    EXPECT_EQ(mensagens, (QStringList{perguntaPequena(pallet::kPertenceAoPallet + QStringLiteral("\"7016\"")
                                                      + pallet::kNaoEstaEmMontagem + pallet::kDesejaAbrirPallet),
                                      grande(pallet::kPalletConcluido)}));
    EXPECT_EQ(l->numero_pallet, QStringLiteral("7016"));
    // The working list is replaced by the pallet answered for, not extended.
    EXPECT_EQ(listaDeTrabalho(), QStringList{QStringLiteral("7016")});
    EXPECT_EQ(sql(QStringLiteral("select situacao from orvex_pcp.pallet where id_pallet = 7016")), QStringLiteral("C"));
    EXPECT_EQ(palletDaCaixa(30), QStringLiteral("7016"));
    EXPECT_FALSE(banco->inTransaction());
}

TEST_F(LeituraPalletTest, AnsweringYesToAPalletNotFullMakesItCurrentWithTheOkSound)
{
    auto l = leitura(QStringLiteral("7010"));
    respostas = {6};
    // Pallet 7011 holds boxes 4 and 20, well below product 7100's 40, so it only becomes current.
    l->DadosEntrada = codigoCaixa(4); // on pallet 7011
    l->LeCaixa();
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_EQ(l->numero_pallet, QStringLiteral("7011"));
    EXPECT_EQ(listaDeTrabalho(), QStringList{QStringLiteral("7011")});
    EXPECT_EQ(oks(), 1);
    EXPECT_EQ(palletDaCaixa(4), QStringLiteral("7011")) << "the box is not moved";
}

TEST_F(LeituraPalletTest, ChecksConcernTheCurrentPalletWhenTheListWasMovedToAnother)
{
    // The operator moved the grid to 7011 (another destination); boxes still go to 7017.
    sql(QStringLiteral("update orvex_pcp.pallet set id_destino_abate = 72 where id_pallet = 7011"));
    // Box 50 gives the current pallet 7017 a box of its own to be read again.
    caixa(50, 7100, QStringLiteral("id_pallet = 7017"));
    const struct {
        const char *nome;
        int caixaLida;
        QStringList esperado;
        int conferida;
        QString palletDepois;
    } casos[] = {
        // Compared with the grid's row, this box would count as already on "this" pallet.
        {"box on the grid's pallet is on another pallet", 4,
         {perguntaPequena(pallet::kPertenceAoPallet + QStringLiteral("\"7011\"") + pallet::kNaoEstaEmMontagem
                          + pallet::kDesejaAbrirPallet)},
         4, "7011"},
        {"box on the current pallet", 50, {grande(QStringLiteral("Esta Etiqueta já pertence ao Pallet 7017!"))}, 50, "7017"},
        // The grid's destination (72) would accept it; the current pallet's (71) refuses it.
        {"destination of the current pallet", 9, {pequeno(pallet::kDestinoAbateDiferente)}, 9, ""},
        {"same destination as the current pallet", 10, {}, 10, "7017"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        auto l = leitura(QStringLiteral("7017"));
        // The grid row points at 7011 with destination 72. Each case shows the checks using
        // numero_pallet (7017) instead.
        l->linhaAtual.id_pallet = 7011.0;
        l->linhaAtual.id_destino_abate = 72.0;
        l->linhaAtual.situacao = QStringLiteral("IMCOMPLETO");
        l->DadosEntrada = codigoCaixa(c.caixaLida);
        l->LeCaixa();
        EXPECT_EQ(mensagens, c.esperado);
        EXPECT_EQ(palletDaCaixa(c.conferida), c.palletDepois);
    }
}

TEST_F(LeituraPalletTest, FailureOfTheServerIsRolledBackAndReportedComposed)
{
    // Pallet 7015 sits in an inactive chamber: the server refuses what the client accepts.
    auto l = leitura(QStringLiteral("7015"));
    const QString antes = retrato();
    l->DadosEntrada = codigoCaixa(2);
    try {
        l->LeCaixa();
        ADD_FAILURE() << "no error";
    } catch (const pallet::ErroLeitura &e) {
        // The server's text is followed by two fixed lines, joined with "\r" as the message window
        // shows breaks.
        EXPECT_EQ(e.mensagem(), QStringLiteral("Câmara 7091 não cadastrada ou inativa!\rProblemas na inserção da "
                                               "Etiqueta.\rProcesso Cancelado!"));
        // what() carries the same text encoded as UTF-8.
        EXPECT_EQ(QString::fromUtf8(e.what()), e.mensagem());
    }
    EXPECT_FALSE(banco->inTransaction());
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(oks(), 0);
    EXPECT_EQ(listas, QStringList{QStringLiteral("7015")}) << "the list is refreshed in every case";
    EXPECT_TRUE(etiquetas.isEmpty()) << "no label for a box that is not on the pallet";

    // Through the handler the scanner is resumed although the reading failed.
    pausas = reinicios = 0;
    // Through the handler the error still propagates, but the scanner is paused and restarted
    // exactly once.
    EXPECT_THROW(l->ComDataPacketLeitorPacket(codigoCaixa(2)), pallet::ErroLeitura);
    EXPECT_EQ(pausas, 1);
    EXPECT_EQ(reinicios, 1) << "a failed code must not leave the scanner paused";
}

TEST_F(LeituraPalletTest, BoxLabelOnlyAfterTheBoxIsCommittedOnThePallet)
{
    auto l = leitura(QStringLiteral("7010"));
    // A second connection sees only committed rows, so the label callback can tell whether the box
    // was committed before printing.
    PGconn *outra = conecta();
    l->acoes().imprimeEtiquetaCaixa = [this, outra](const QString &n) {
        // The label reports a box that every other workstation already sees on the pallet.
        etiquetas << n + QLatin1Char('@') + teste::sql(outra, QStringLiteral("select id_pallet from orvex_pcp.lote_entrada where numero_caixa = $1 "
                                                          "and id_item_pedido_lote is null"),
                                         {n});
    };
    l->DadosEntrada = codigoCaixa(2);
    l->LeCaixa();
    // "@7010" proves the other session already saw box 2 on the pallet when the label was
    // requested.
    EXPECT_EQ(etiquetas, QStringList{numeroCaixa(2) + QStringLiteral("@7010")});
}

TEST_F(LeituraPalletTest, BoxWithNoCurrentPalletStillOffersToOpenItsPallet)
{
    // Nothing read yet: box 4 sits on pallet 7011, so its pallet is offered before the empty
    // number fails.
    auto l = leitura(QString());
    respostas = {6};
    l->DadosEntrada = codigoCaixa(4);
    l->LeCaixa();
    EXPECT_EQ(mensagens, QStringList{perguntaPequena(pallet::kPertenceAoPallet + QStringLiteral("\"7011\"")
                                                     + pallet::kNaoEstaEmMontagem + pallet::kDesejaAbrirPallet)});
    EXPECT_EQ(l->numero_pallet, QStringLiteral("7011"));
    EXPECT_EQ(listaDeTrabalho(), QStringList{QStringLiteral("7011")});
}

TEST_F(LeituraPalletTest, NoCurrentPalletOrNonNumericPalletCodeIsAClearErrorAndWritesNothing)
{
    const struct {
        const char *nome;
        QString pallet;
        QString codigo;
    } casos[] = {
        {"box with no current pallet", "", codigoCaixa(2)},
        {"box with a non-numeric current pallet", "70A0", codigoCaixa(2)},
        {"pallet code with letters", "7010", "P70A0"},
        {"pallet code with nothing after P", "7010", "P"},
    };
    // In every case the error is thrown before anything is written or shown, and the read code is
    // still cleared.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = retrato();
        auto l = leitura(c.pallet);
        try {
            l->ComDataPacketLeitorPacket(c.codigo);
            ADD_FAILURE() << "no error";
        } catch (const codigos::ErroNumeroCodigo &e) {
            // Only the mention of "pallet" is required, so the wording of each error can differ.
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("pallet"))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(retrato(), antes);
        EXPECT_TRUE(mensagens.isEmpty());
        EXPECT_EQ(oks(), 0);
        EXPECT_TRUE(l->DadosEntrada.isEmpty());
        EXPECT_FALSE(banco->inTransaction());
    }
}

// ---- LePallet ----

TEST_F(LeituraPalletTest, PalletLabelPaths)
{
    // The number read stays current even when refused; an unknown pallet does not join the working
    // list. Pallet 7014 is closed (situacao E), and 7013 already holds its 2 boxes, so reading it
    // concludes it (C). A lowercase "p" is accepted.
    const struct {
        const char *nome;
        QString codigo;
        QStringList esperado;
        QStringList lista;      // working list afterwards
        QString situacaoDepois; // of the pallet read
        int oks;
    } casos[] = {
        {"unknown pallet", "P7999", {grande(pallet::kPalletInvalido)}, {}, "", 0},
        {"closed pallet", "P7014", {grande(pallet::kPalletEncerrado)}, {"7014"}, "E", 0},
        {"pallet at its minimum", "p7013", {grande(pallet::kPalletConcluido)}, {"7013"}, "C", 0},
        {"pallet with room", "P7010", {}, {"7010"}, "I", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The working list is emptied per case, so each case's list shows only what its own
        // reading added.
        sql(QStringLiteral("delete from orvex.clausula_in where chave = 0"));
        mensagens.clear();
        listas.clear();
        sons.tocados.clear();
        auto l = leitura(QStringLiteral("7017"));
        l->DadosEntrada = c.codigo;
        l->LePallet();
        EXPECT_EQ(mensagens, c.esperado);
        // mid(1) drops the leading letter, e.g. "P7999" gives "7999".
        EXPECT_EQ(l->numero_pallet, c.codigo.mid(1)) << "the number read stays current";
        EXPECT_EQ(listaDeTrabalho(), c.lista);
        if (!c.lista.isEmpty()) {
            EXPECT_EQ(listas.value(0), c.lista.first()) << "the list moves to the pallet read";
        }
        if (!c.situacaoDepois.isEmpty()) {
            EXPECT_EQ(sql(QStringLiteral("select situacao from orvex_pcp.pallet where id_pallet = %1").arg(c.codigo.mid(1))),
                      c.situacaoDepois);
        }
        EXPECT_EQ(oks(), c.oks);
        EXPECT_FALSE(banco->inTransaction());
    }
}

// ---- the code handler ----

TEST_F(LeituraPalletTest, HandlerDispatchesTrimmedCodes)
{
    auto l = leitura(QString());
    // A pallet label with the scanner's suffix, then a box onto it.
    l->ComDataPacketLeitorPacket(QStringLiteral("\x02P7010\r\n"));
    EXPECT_EQ(l->numero_pallet, QStringLiteral("7010"));
    EXPECT_EQ(pausas, 1);
    EXPECT_EQ(reinicios, 1);
    l->ComDataPacketLeitorPacket(QStringLiteral("  ") + codigoCaixa(2) + QStringLiteral("\r\n"));
    EXPECT_EQ(palletDaCaixa(2), QStringLiteral("7010"));
    EXPECT_EQ(pausas, 2);
    EXPECT_EQ(reinicios, 2);
    // One entry only: the pallet read did not call habilitaEncerrar, the box did, with true while
    // the row is not complete.
    EXPECT_EQ(encerrarHabilitado, QList<bool>{true});
    // Totals are refreshed after both readings, and each reading pauses and restarts the scanner
    // once.
    EXPECT_EQ(totais, 2);
    EXPECT_EQ(oks(), 2);
    EXPECT_TRUE(l->DadosEntrada.isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());

    // "Encerrar" follows the list's row.
    l->linhaAtual.situacao = QStringLiteral("COMPLETO");
    l->ComDataPacketLeitorPacket(codigoCaixa(40));
    EXPECT_EQ(encerrarHabilitado.last(), false);
}

TEST_F(LeituraPalletTest, HandlerRefusalsOfTheCode)
{
    const struct {
        const char *nome;
        QString codigo;
        QStringList esperado;
    } casos[] = {
        {"length without layout", "1234567", {grande(codigos::kCodigoNaoParametrizado)}},
        {"code too short for its layout", "00123", {}},
        {"blanks only", " \r\n", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.clear();
        const QString antes = retrato();
        auto l = leitura(QStringLiteral("7010"));
        l->ComDataPacketLeitorPacket(c.codigo);
        EXPECT_EQ(mensagens, c.esperado);
        EXPECT_EQ(retrato(), antes);
        EXPECT_EQ(oks(), 0);
        EXPECT_TRUE(l->DadosEntrada.isEmpty());
    }
}

TEST_F(LeituraPalletTest, NoticesCloseByThemselvesOnlyWithTheParameter)
{
    // With mensagem_automatica = 1 a notice arms its automatic closing and a question does not.
    sql(QStringLiteral("update orvex_pcp.parametros set mensagem_automatica = 1 where codigo_empresa = 1"));
    auto l = leitura(QStringLiteral("7010"));
    l->DadosEntrada = codigoCaixa(99);
    l->LeCaixa(); // a notice
    l->DadosEntrada = codigoCaixa(4);
    l->LeCaixa(); // a question
    EXPECT_EQ(automaticas, (QList<bool>{true, false}));

    sql(QStringLiteral("update orvex_pcp.parametros set mensagem_automatica = 0 where codigo_empresa = 1"));
    // A reading created after the parameter is set back to 0 no longer arms the notice.
    auto semAutomatica = leitura(QStringLiteral("7010"));
    semAutomatica->DadosEntrada = codigoCaixa(99);
    semAutomatica->LeCaixa();
    EXPECT_EQ(automaticas.last(), false);
}

} // namespace
