/*
 * Checks the pkg_pallet procedures against a live database seeded by PalletBanco, calling them
 * through executa so parameters arrive as untyped text. RecusaTest gives each refusal case a fresh
 * fixture and runs its preparo SQL, then takes a retrato snapshot and makes the call. It then
 * expects SQLSTATE P0001 with the exact message and an unchanged snapshot. AceiteTest makes
 * accepted additions onto a pallet with one place left and checks where the box ended up. The
 * other tests follow whole scenarios, reading weights, states, chambers, addresses and audit
 * columns with sql after each call, and also check the box-counting rule, its query plan and the
 * table constraints.
 */
#include "PalletBanco.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"

#include <libpq-fe.h>

#include <memory>

namespace pallet_teste {
namespace {

// Parameters in the order the tests pass them: pallet, chamber (null keeps the current chambers),
// box.
const QString ADICIONA = QStringLiteral("CALL pkg_pallet.adiciona_caixa_pallet($1, $2, $3)");
// with the transfer flag of the allocation screen
const QString TRANSFERE = QStringLiteral("CALL pkg_pallet.adiciona_caixa_pallet($1, $2, $3, $4)");
// Takes the pallet id.
const QString FECHA = QStringLiteral("CALL pkg_pallet.fechar_pallet($1)");
// Pallet and option: the tests show that 0 deletes the dismantled pallet and 1 keeps it empty with
// situacao 'I' and weight 0.000.
const QString DESMONTA = QStringLiteral("CALL pkg_pallet.desmontar_pallet($1, $2)");
// with the operator's "Sim" to removing the address
const QString DESMONTA_ENDERECADO = QStringLiteral("CALL pkg_pallet.desmontar_pallet($1, $2, $3)");
// Box and chamber; the box leaves its pallet, and a null chamber leaves the box's chamber as it
// was.
const QString RETIRA = QStringLiteral("CALL pkg_pallet.retira_caixa_pallet($1, $2)");
// Pallet, address and chamber; a null chamber takes the address's chamber.
const QString ALOCA = QStringLiteral("CALL pkg_pallet.alocar_pallet($1, $2, $3)");
const QString DESALOCA = QStringLiteral("CALL pkg_pallet.desalocar_pallet($1)");

// One refusal case. preparo runs before the snapshot, so its own changes belong to the "before"
// state. mensagem must match the server's text exactly, \r included.
struct Recusa {
    const char *caso;
    const char *preparo; // extra SQL after the common rows
    QString comando;
    QVariantList params;
    const char *mensagem;
};

// gtest uses this overload to print a parameter, so failures and listings show the case name
// rather than a byte dump of the struct.
void PrintTo(const Recusa &r, std::ostream *os) { *os << r.caso; }

class RecusaTest : public PalletBanco, public ::testing::WithParamInterface<Recusa> {
protected:
    void SetUp() override
    {
        PalletBanco::SetUp();
        // Pallet 1: 3 boxes of product 900. Pallet 2: empty. Loose boxes 100..109.
        pallet(1);
        pallet(2);
        caixas(10, 12, 1);
        caixas(100, 109);
    }
};

// Every refusal carries its message and leaves pallets, boxes and addresses as they were.
TEST_P(RecusaTest, RefusesWithMessageAndChangesNothing)
{
    const Recusa &r = GetParam();
    // An empty preparo ("") is skipped. Several statements separated by ';' are allowed, since sql
    // splits them.
    if (*r.preparo)
        sql(QString::fromUtf8(r.preparo));
    // The snapshot is taken after preparo, so only changes made by the refused call would show up.
    const QString antes = retrato();
    const Chamada c = executa(host, r.comando, r.params);
    EXPECT_FALSE(c.ok);
    // P0001 is what a PL/pgSQL RAISE EXCEPTION gives without an explicit code. It separates the
    // procedure's own refusals from constraint errors such as 23514.
    EXPECT_EQ(c.estado, QStringLiteral("P0001"));
    EXPECT_EQ(c.mensagem, QString::fromUtf8(r.mensagem));
    EXPECT_EQ(retrato(), antes);
}

// A default QVariant is null, which executa sends as SQL NULL. Here it stands for no chamber or no
// box.
const QVariant nulo;

// For "full pallet", preparo adds boxes 13..19 to the 10..12 of pallet 1. That makes 10 counted
// boxes, product 900's quantity, so box 100 is refused. "transfer to a full pallet" fills pallet 2
// with 100..109 the same way. Chamber 91 is reported by its code 9091. Similarity runs only from
// 900 to its child 901, so a box of 900 is refused on a pallet of 901. "cancelled" passes chamber
// 92 to show the refusal does not depend on it.
INSTANTIATE_TEST_SUITE_P(
    Adiciona, RecusaTest,
    ::testing::Values(
        Recusa{"unknown pallet", "", ADICIONA, {77, nulo, 100}, "Pallet 77 não encontrado!"},
        Recusa{"no pallet", "", ADICIONA, {nulo, nulo, 100}, "Pallet não informado!"},
        Recusa{"closed pallet", "update orvex_pcp.pallet set situacao = 'E' where id_pallet = 2", ADICIONA,
               {2, nulo, 100}, "Pallet 2 encerrado! Não é possível incluir etiquetas."},
        Recusa{"unknown box", "", ADICIONA, {2, nulo, 999}, "Etiqueta (registro 999) não localizada!"},
        Recusa{"inactive chamber", "", ADICIONA, {2, 91, 100}, "Câmara 9091 não cadastrada ou inativa!"},
        Recusa{"already on this pallet", "", ADICIONA, {1, nulo, 10}, "A etiqueta 10 já pertence ao pallet 1!"},
        Recusa{"on another pallet", "", ADICIONA, {2, nulo, 10},
               "A etiqueta 10 pertence ao pallet 1. Retire-a daquele pallet antes de incluí-la em outro."},
        Recusa{"shipped", "update orvex_pcp.lote_entrada set expedido = 1 where id_lote_entrada = 100", ADICIONA,
               {2, nulo, 100}, "A etiqueta 100 está expedida no sistema! Não é possível incluí-la no pallet."},
        Recusa{"cancelled", "update orvex_pcp.lote_entrada set cancelado = 1 where id_lote_entrada = 100", ADICIONA,
               {2, 92, 100}, "A etiqueta 100 está cancelada no sistema! Não é possível incluí-la no pallet."},
        Recusa{"other product", "update orvex_pcp.lote_entrada set sequencial_produto = 902 where id_lote_entrada = 100",
               ADICIONA, {2, nulo, 100},
               "Não é possível inserir este produto neste pallet! A etiqueta 100 não é do produto do pallet 2 nem de um "
               "produto similar."},
        Recusa{"parent product on a pallet of the similar child",
               "update orvex_pcp.pallet set sequencial_produto = 901 where id_pallet = 2", ADICIONA, {2, nulo, 100},
               "Não é possível inserir este produto neste pallet! A etiqueta 100 não é do produto do pallet 2 nem de um "
               "produto similar."},
        Recusa{"box without the pallet's sales order", "update orvex_pcp.pallet set id_ordem_venda = 90 where id_pallet = 2",
               ADICIONA, {2, nulo, 100}, "A etiqueta 100 não pertence ao contrato (Ordem Venda) nº 90 do pallet 2."},
        Recusa{"box of another sales order",
               "update orvex_pcp.pallet set id_ordem_venda = 90 where id_pallet = 2;"
               "update orvex_pcp.lote_entrada set id_ordem_venda = 91 where id_lote_entrada = 100",
               ADICIONA, {2, nulo, 100}, "A etiqueta 100 não pertence ao contrato (Ordem Venda) nº 90 do pallet 2."},
        Recusa{"full pallet", "insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto,"
                              " codigo_empresa, id_pallet, data_producao)"
                              " select n, n::text, 900, 90, 1, current_date from generate_series(13, 19) n",
               ADICIONA, {1, 90, 100}, "Pallet 1 completo! Já possui 10 caixas, a quantidade mínima do produto."},
        Recusa{"on another pallet, transfer not asked", "", TRANSFERE, {2, nulo, 10, 0},
               "A etiqueta 10 pertence ao pallet 1. Retire-a daquele pallet antes de incluí-la em outro."},
        Recusa{"transfer with an unknown option", "", TRANSFERE, {2, nulo, 10, 7}, "Opção de transferência inválida: 7."},
        Recusa{"transfer to the box's own pallet", "", TRANSFERE, {1, nulo, 10, 1}, "A etiqueta 10 já pertence ao pallet 1!"},
        Recusa{"transfer from a closed pallet", "update orvex_pcp.pallet set situacao = 'E' where id_pallet = 1",
               TRANSFERE, {2, nulo, 10, 1}, "Pallet 1 encerrado! Não é possível retirar etiquetas."},
        Recusa{"transfer to a closed pallet", "update orvex_pcp.pallet set situacao = 'E' where id_pallet = 2",
               TRANSFERE, {2, nulo, 10, 1}, "Pallet 2 encerrado! Não é possível incluir etiquetas."},
        Recusa{"transfer to an unknown pallet", "", TRANSFERE, {77, nulo, 10, 1}, "Pallet 77 não encontrado!"},
        Recusa{"transfer of an unknown box", "", TRANSFERE, {2, nulo, 999, 1}, "Etiqueta (registro 999) não localizada!"},
        Recusa{"transfer of a cancelled box", "update orvex_pcp.lote_entrada set cancelado = 1 where id_lote_entrada = 10",
               TRANSFERE, {2, nulo, 10, 1}, "A etiqueta 10 está cancelada no sistema! Não é possível incluí-la no pallet."},
        Recusa{"transfer to a full pallet",
               "update orvex_pcp.lote_entrada set id_pallet = 2 where id_lote_entrada between 100 and 109",
               TRANSFERE, {2, nulo, 10, 1}, "Pallet 2 completo! Já possui 10 caixas, a quantidade mínima do produto."}));

// Addresses are reported by their busca code (9090, 9091), except an unknown one, which echoes the
// id given (77). "close with only shipped boxes" counts as empty because shipped boxes are not
// counted. In "full collective address" pallets 3 and 4 take both places of address 92. A closed
// pallet has situacao 'E' here; the 'C' state is accepted by FECHA again, as
// ClosingCompletesOnceAndAgainIsHarmless shows.
INSTANTIATE_TEST_SUITE_P(
    Outros, RecusaTest,
    ::testing::Values(
        Recusa{"close a closed pallet", "update orvex_pcp.pallet set situacao = 'E' where id_pallet = 1", FECHA, {1},
               "Pallet 1 já está encerrado!"},
        Recusa{"close an empty pallet", "", FECHA, {2}, "Pallet 2 não possui etiquetas! Não é possível concluí-lo."},
        Recusa{"close with only shipped boxes", "update orvex_pcp.lote_entrada set expedido = 1 where id_pallet = 1",
               FECHA, {1}, "Pallet 1 não possui etiquetas! Não é possível concluí-lo."},
        Recusa{"close an unknown pallet", "", FECHA, {77}, "Pallet 77 não encontrado!"},
        Recusa{"dismantle an addressed pallet", "update orvex_pcp.pallet set id_endereco_almoxarifado = 93 where id_pallet = 1",
               DESMONTA, {1, 0}, "Pallet 1 está endereçado! Retire-o do endereço antes de desmontá-lo."},
        Recusa{"dismantle an addressed pallet, removal not confirmed",
               "update orvex_pcp.pallet set id_endereco_almoxarifado = 93 where id_pallet = 1", DESMONTA_ENDERECADO,
               {1, 0, 0}, "Pallet 1 está endereçado! Retire-o do endereço antes de desmontá-lo."},
        Recusa{"dismantle with an unknown address option", "", DESMONTA_ENDERECADO, {1, 0, 7},
               "Opção de remoção do endereço inválida: 7."},
        Recusa{"dismantle a closed addressed pallet after confirmation",
               "update orvex_pcp.pallet set situacao = 'E', id_endereco_almoxarifado = 93 where id_pallet = 1",
               DESMONTA_ENDERECADO, {1, 0, 1}, "Pallet 1 encerrado! Não é possível desmontá-lo."},
        Recusa{"dismantle a closed pallet", "update orvex_pcp.pallet set situacao = 'E' where id_pallet = 1", DESMONTA,
               {1, 0}, "Pallet 1 encerrado! Não é possível desmontá-lo."},
        Recusa{"dismantle with an unknown option", "", DESMONTA, {1, 7}, "Opção de desmontagem inválida: 7."},
        Recusa{"remove a loose box", "", RETIRA, {100, nulo}, "A etiqueta 100 não pertence a nenhum pallet!"},
        Recusa{"remove from a closed pallet", "update orvex_pcp.pallet set situacao = 'E' where id_pallet = 1", RETIRA,
               {10, nulo}, "Pallet 1 encerrado! Não é possível retirar etiquetas."},
        Recusa{"remove an unknown box", "", RETIRA, {999, nulo}, "Etiqueta (registro 999) não localizada!"},
        Recusa{"store a closed pallet", "update orvex_pcp.pallet set situacao = 'E' where id_pallet = 1", ALOCA,
               {1, 90, 90}, "Operação não permitida! O Pallet 1 está encerrado!"},
        Recusa{"store at an unknown address", "", ALOCA, {1, 77, nulo}, "Endereço 77 não encontrado ou inativo!"},
        Recusa{"store at an inactive address", "update orvex_mat.endereco_almoxarifado set ativo = 0 where id_endereco_almoxarifado = 90",
               ALOCA, {1, 90, nulo}, "Endereço 90 não encontrado ou inativo!"},
        Recusa{"store at a blocked address", "", ALOCA, {1, 91, nulo}, "Endereço 9091 bloqueado! Não é possível endereçar pallets."},
        Recusa{"store in another chamber", "", ALOCA, {1, 90, 92}, "O endereço 9090 não pertence à câmara informada (9092)!"},
        Recusa{"store at a taken single address", "update orvex_pcp.pallet set id_endereco_almoxarifado = 90 where id_pallet = 2",
               ALOCA, {1, 90, 90},
               "OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Único e já existe um pallet endereçado."},
        Recusa{"store at a reserved single address", "update orvex_mat.endereco_almoxarifado set alocado = 1 where id_endereco_almoxarifado = 90",
               ALOCA, {1, 90, 90}, "OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado já alocado."},
        Recusa{"store at a full collective address",
               "insert into orvex_pcp.pallet (id_pallet, tipo, sequencial_produto, id_endereco_almoxarifado) values"
               " (3, 'N', 900, 92), (4, 'N', 900, 92)",
               ALOCA, {1, 92, nulo},
               "OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Coletivo com Capacidade para 2 Pallets\r"
               "e já existe(m) 2 Pallets endereçados."},
        Recusa{"store another product where mixing is not allowed",
               "update orvex_pcp.pallet set sequencial_produto = 902, id_endereco_almoxarifado = 93 where id_pallet = 2",
               ALOCA, {1, 93, nulo},
               "Já existem 1 Pallets do Produto 90902 - Outro produto endereçadas neste endereço, e não é permitido "
               "misturar Produtos! Por favor, verifique!"},
        Recusa{"store a mixed pallet where mixing is not allowed",
               "update orvex_pcp.pallet set tipo = 'M', sequencial_produto = null where id_pallet = 1",
               ALOCA, {1, 93, nulo},
               "Em endereços que não permitem misturar produtos, não é permitido endereçar pallets mistos! Por favor, verifique"},
        Recusa{"take out an unknown pallet", "", DESALOCA, {77}, "Pallet 77 não encontrado!"}));

using PkgPalletTest = PalletBanco;

// One accepted addition: optional preparo SQL, then box caixa is added to pallet with no chamber.
struct Aceite {
    const char *caso;
    const char *preparo;
    int pallet;
    int caixa;
};

void PrintTo(const Aceite &a, std::ostream *os) { *os << a.caso; }

class AceiteTest : public PalletBanco, public ::testing::WithParamInterface<Aceite> {
protected:
    void SetUp() override
    {
        PalletBanco::SetUp();
        pallet(1);
        // Boxes 10..18 are 9 boxes against product 900's quantity of 10, so exactly one more fits
        // and any wrongly counted row would fill the pallet.
        caixas(10, 18, 1); // one place left
        caixas(100, 109);
    }
};

TEST_P(AceiteTest, BoxGoesOnThePallet)
{
    const Aceite &a = GetParam();
    if (*a.preparo)
        sql(QString::fromUtf8(a.preparo));
    // The chamber is passed as null, so the box's and the pallet's chambers do not change.
    const Chamada c = executa(host, ADICIONA, {a.pallet, QVariant(), a.caixa});
    // ASSERT stops the case on refusal and prints the server's message.
    ASSERT_TRUE(c.ok) << c.mensagem.toStdString();
    EXPECT_EQ(sql(QStringLiteral("select id_pallet from orvex_pcp.lote_entrada where id_lote_entrada = %1").arg(a.caixa)),
              QString::number(a.pallet));
}

// "shipped, cancelled and picked" puts boxes 20..22 on pallet 1, 12 rows in all, but only 9 are
// counted, so box 100 still fits. In "no limit" pallet 2 of product 903 already holds boxes
// 101..109, and 903 has no pallet quantity. Pallet 2 of the mixed and client cases has no product,
// so any product is accepted.
INSTANTIATE_TEST_SUITE_P(
    Adiciona, AceiteTest,
    ::testing::Values(
        Aceite{"last place of a normal pallet", "", 1, 100},
        Aceite{"box of a similar product", "update orvex_pcp.lote_entrada set sequencial_produto = 901 where id_lote_entrada = 100",
               1, 100},
        Aceite{"box of a sales order on a pallet without one",
               "update orvex_pcp.lote_entrada set id_ordem_venda = 90 where id_lote_entrada = 100", 1, 100},
        Aceite{"box of the pallet's sales order",
               "update orvex_pcp.pallet set id_ordem_venda = 90 where id_pallet = 1;"
               "update orvex_pcp.lote_entrada set id_ordem_venda = 90 where id_lote_entrada = 100", 1, 100},
        Aceite{"shipped, cancelled and picked boxes do not fill a pallet",
               "insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa,"
               " id_pallet, data_producao, expedido, cancelado, id_item_pedido_lote) values"
               " (20, '20', 900, 90, 1, current_date, 1, 0, null), (21, '21', 900, 90, 1, current_date, 0, 1, null),"
               " (22, '22', 900, 90, 1, current_date, 0, 0, 5001)",
               1, 100},
        Aceite{"a complete pallet below its quantity", "update orvex_pcp.pallet set situacao = 'C' where id_pallet = 1", 1, 100},
        Aceite{"any product on a mixed pallet",
               "insert into orvex_pcp.pallet (id_pallet, tipo) values (2, 'M');"
               "update orvex_pcp.lote_entrada set sequencial_produto = 902 where id_lote_entrada = 100", 2, 100},
        Aceite{"no limit for a product without a pallet quantity",
               "insert into orvex_pcp.pallet (id_pallet, tipo, sequencial_produto) values (2, 'N', 903);"
               "update orvex_pcp.lote_entrada set sequencial_produto = 903, id_pallet = 2 where id_lote_entrada between 101 and 109;"
               "update orvex_pcp.lote_entrada set sequencial_produto = 903 where id_lote_entrada = 100", 2, 100},
        Aceite{"a client pallet without product",
               "insert into orvex_pcp.pallet (id_pallet, tipo, codigo_cliente) values (2, 'N', 90)", 2, 100}));

TEST_F(PkgPalletTest, AddingMovesBoxAndPalletIntoTheChamberAndWeighsThePallet)
{
    pallet(1);
    caixas(10, 11, 1);
    caixas(100, 100);
    sql(QStringLiteral("update orvex_pcp.lote_entrada set peso = 12.345 where id_lote_entrada = 100"));
    // Chamber 92 is given, so both the box and its pallet move there. The pallet weighs 10 and 11
    // at 20.5 each plus 12.345 = 53.345.
    ASSERT_TRUE(executa(host, ADICIONA, {1, 92, 100}).ok);
    EXPECT_EQ(sql(QStringLiteral("select id_camara from orvex_pcp.lote_entrada where id_lote_entrada = 100")), QStringLiteral("92"));
    EXPECT_EQ(sql(QStringLiteral("select id_camara || ' ' || peso from orvex_pcp.pallet where id_pallet = 1")),
              QStringLiteral("92 53.345"));
    // without a chamber both stay where they are
    caixas(101, 101);
    // With a null chamber, box 101 keeps the 90 that caixas gave it, and the pallet stays in 92.
    ASSERT_TRUE(executa(host, ADICIONA, {1, QVariant(), 101}).ok);
    EXPECT_EQ(sql(QStringLiteral("select id_camara from orvex_pcp.lote_entrada where id_lote_entrada = 101")), QStringLiteral("90"));
    EXPECT_EQ(sql(QStringLiteral("select id_camara from orvex_pcp.pallet where id_pallet = 1")), QStringLiteral("92"));
}

// The client binds identifiers as numbers (ParamType::Float), the chamber as null.
TEST_F(PkgPalletTest, ClientCallWithNumericParameters)
{
    pallet(1);
    caixas(100, 100);
    db::Database banco(QStringLiteral("Data_Base"));
    // The db::Query below runs on the fixture's connection through banco.
    banco.adopt(host);
    {
        db::Query q;
        q.setSql(QStringList{QStringLiteral("CALL pkg_pallet.adiciona_caixa_pallet(:id_pallet, :id_camara, :id_lote_entrada)")});
        // Declaring all three parameters Float makes the values reach the procedure as numbers
        // like 1.0 rather than integers, and the call still has to succeed.
        for (const char *nome : {"id_pallet", "id_camara", "id_lote_entrada"})
            q.paramByName(QString::fromLatin1(nome)).setDataType(db::ParamType::Float);
        q.paramByName(QStringLiteral("id_pallet")).setValue(1.0);
        // A cleared parameter is sent as null, so no chamber is given.
        q.paramByName(QStringLiteral("id_camara")).clear();
        q.paramByName(QStringLiteral("id_lote_entrada")).setValue(100.0);
        q.execSql();
        EXPECT_EQ(caixasNoPallet(1), 1);
        // the same call again is refused with the server's text
        try {
            // The identical second call finds box 100 already on pallet 1 and must raise; reaching
            // the next line means it did not.
            q.execSql();
            ADD_FAILURE() << "second call succeeded";
        } catch (const db::DatabaseError &e) {
            // The client error must carry the SQLSTATE and the server's primary message unchanged.
            EXPECT_EQ(e.sqlState(), QStringLiteral("P0001"));
            EXPECT_EQ(e.message(), QStringLiteral("A etiqueta 100 já pertence ao pallet 1!"));
        }
    }
}

TEST_F(PkgPalletTest, ClosingCompletesOnceAndAgainIsHarmless)
{
    pallet(1);
    caixas(10, 12, 1);
    ASSERT_TRUE(executa(host, FECHA, {1}).ok);
    // Three boxes at 20.5 give 61.500. Closing sets situacao 'C' and a conclusion date.
    EXPECT_EQ(sql(QStringLiteral("select situacao || ' ' || (data_conclusao is not null) || ' ' || peso "
                                 "from orvex_pcp.pallet where id_pallet = 1")),
              QStringLiteral("C true 61.500"));
    // The conclusion date is set to a fixed value, so a second close that stamped it again would
    // change the snapshot.
    sql(QStringLiteral("update orvex_pcp.pallet set data_conclusao = timestamp '2025-01-02 03:04:05' where id_pallet = 1"));
    const QString antes = retrato();
    // Closing a 'C' pallet again succeeds and changes nothing; only an 'E' pallet is refused.
    const Chamada c = executa(host, FECHA, {1});
    EXPECT_TRUE(c.ok) << c.mensagem.toStdString();
    EXPECT_EQ(retrato(), antes);
}

TEST_F(PkgPalletTest, DismantlingFreesEveryBox)
{
    // Option 0 deletes the dismantled pallet and option 1 keeps it; each pass starts from empty
    // tables.
    for (const int opcao : {0, 1}) {
        SCOPED_TRACE(opcao);
        sql(QStringLiteral("delete from orvex_pcp.lote_entrada; delete from orvex_pcp.pallet"));
        pallet(1, QStringLiteral("situacao"), QStringLiteral("'C'"));
        caixas(10, 14, 1);
        // Box 14 is shipped, but caixasNoPallet counts every row, so 0 afterwards means the
        // shipped box was detached too.
        sql(QStringLiteral("update orvex_pcp.lote_entrada set expedido = 1 where id_lote_entrada = 14"));
        pallet(2);
        caixas(20, 20, 2);
        ASSERT_TRUE(executa(host, DESMONTA, {1, opcao}).ok);
        EXPECT_EQ(caixasNoPallet(1), 0);
        EXPECT_EQ(caixasNoPallet(2), 1) << "other pallets keep their boxes";
        // The left join from dual always yields one row, so a deleted pallet reads as 'deleted'
        // instead of no row.
        EXPECT_EQ(sql(QStringLiteral("select coalesce(situacao || ' ' || peso, 'deleted') from dual "
                                     "left join orvex_pcp.pallet on id_pallet = 1")),
                  opcao == 0 ? QStringLiteral("deleted") : QStringLiteral("I 0.000"));
    }
}

// After the operator's "Sim" the address is given up first: the pallet no longer takes a
// place there, whether it is deleted (0) or kept empty (1).
TEST_F(PkgPalletTest, DismantlingAnAddressedPalletAfterConfirmationFreesItsPlace)
{
    for (const int opcao : {0, 1}) {
        SCOPED_TRACE(opcao);
        sql(QStringLiteral("delete from orvex_pcp.lote_entrada; delete from orvex_pcp.pallet"));
        // collective address 92 has two places, both taken
        pallet(1, QStringLiteral("situacao, id_endereco_almoxarifado"), QStringLiteral("'C', 92"));
        caixas(10, 12, 1);
        pallet(3, QStringLiteral("id_endereco_almoxarifado"), QStringLiteral("92"));
        // Pallet 4 has no address and is stored into the freed place below.
        pallet(4);
        const Chamada c = executa(host, DESMONTA_ENDERECADO, {1, opcao, 1});
        ASSERT_TRUE(c.ok) << c.mensagem.toStdString();
        EXPECT_EQ(caixasNoPallet(1), 0);
        EXPECT_EQ(sql(QStringLiteral("select coalesce(situacao || ' ' || peso || ' ' || coalesce(id_endereco_almoxarifado::text, '-'),"
                                     " 'deleted') from dual left join orvex_pcp.pallet on id_pallet = 1")),
                  opcao == 0 ? QStringLiteral("deleted") : QStringLiteral("I 0.000 -"));
        // Only pallet 3 is still at address 92.
        EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_endereco_almoxarifado = 92")),
                  QStringLiteral("1"));
        // Address 92 has two places, so this succeeds only if dismantling pallet 1 gave up its
        // place.
        const Chamada aloca = executa(host, ALOCA, {4, 92, QVariant()});
        EXPECT_TRUE(aloca.ok) << "the freed place takes another pallet: " << aloca.mensagem.toStdString();
    }
    // confirmed for a pallet without address: dismantled as usual
    caixas(20, 21, 4);
    // Pallet 4 was stored at 92 in the last pass; clearing the address leaves the confirmation
    // with nothing to remove.
    sql(QStringLiteral("update orvex_pcp.pallet set id_endereco_almoxarifado = null where id_pallet = 4"));
    ASSERT_TRUE(executa(host, DESMONTA_ENDERECADO, {4, 0, 1}).ok);
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_pallet = 4")), QStringLiteral("0"));
}

// The allocation screen moves a box from the pallet it is on: both pallets are weighed
// again, and a complete source pallet below its quantity is incomplete again.
TEST_F(PkgPalletTest, TransferMovesTheBoxAndUpdatesBothPallets)
{
    pallet(1, QStringLiteral("situacao, data_conclusao, usuario_conclusao"),
           QStringLiteral("'C', localtimestamp, 'fulano'"));
    caixas(10, 19, 1); // complete: 10 of 10
    pallet(2);
    caixas(20, 21, 2);
    // Pallet 2, chamber 92, box 19, transfer flag 1: the box leaves complete pallet 1 for pallet
    // 2.
    const Chamada c = executa(host, TRANSFERE, {2, 92, 19, 1});
    ASSERT_TRUE(c.ok) << c.mensagem.toStdString();
    EXPECT_EQ(sql(QStringLiteral("select id_pallet || ' ' || id_camara from orvex_pcp.lote_entrada where id_lote_entrada = 19")),
              QStringLiteral("2 92"));
    // Pallet 1 keeps 9 boxes, 9 × 20.5 = 184.500. It is incomplete again and its conclusion date
    // and user are cleared.
    EXPECT_EQ(sql(QStringLiteral("select situacao || ' ' || peso || ' ' || (data_conclusao is null) || ' ' ||"
                                 " coalesce(usuario_conclusao, '-') from orvex_pcp.pallet where id_pallet = 1")),
              QStringLiteral("I 184.500 true -"));
    // Pallet 2 now holds 20, 21 and 19, 3 × 20.5 = 61.500, and takes chamber 92 from the call.
    EXPECT_EQ(sql(QStringLiteral("select situacao || ' ' || peso || ' ' || id_camara from orvex_pcp.pallet where id_pallet = 2")),
              QStringLiteral("I 61.500 92"));
    // and back, to the lower id: the source is now the higher one
    ASSERT_TRUE(executa(host, TRANSFERE, {1, QVariant(), 19, 1}).ok);
    // Box 19 returns: pallet 1 has 10 boxes, 205.000, and pallet 2 has 2, 41.000.
    EXPECT_EQ(sql(QStringLiteral("select string_agg(id_pallet || ':' || peso, ' ' order by id_pallet) from orvex_pcp.pallet")),
              QStringLiteral("1:205.000 2:41.000"));
    // a loose box with the flag is simply added
    caixas(100, 100);
    // Box 100 is on no pallet, so the flag changes nothing. Pallet 2 then holds 20, 21 and 100.
    ASSERT_TRUE(executa(host, TRANSFERE, {2, QVariant(), 100, 1}).ok);
    EXPECT_EQ(caixasNoPallet(2), 3);
}

// One rule for which boxes count on a pallet (capacity, weight, closing): not shipped, not
// cancelled, not picked for an order. Written so that the planner inlines it and a count
// over a pallet keeps the pallet index.
TEST_F(PkgPalletTest, CountedBoxesHaveOneDefinition)
{
    struct Caso {
        const char *caso;
        int expedido;
        int cancelado;
        QVariant item;
        const char *conta;
    };
    // Each case is checked twice: as a direct call of caixa_contada and as a box on pallet 1 with
    // the same flags.
    const Caso casos[] = {
        {"on the pallet", 0, 0, QVariant(), "t"},
        {"shipped", 1, 0, QVariant(), "f"},
        {"cancelled", 0, 1, QVariant(), "f"},
        {"picked for an order", 0, 0, 5001, "f"},
    };
    pallet(1);
    int id = 10;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        // The flags are written as literals; a null item becomes the literal null.
        EXPECT_EQ(sql(QStringLiteral("select pkg_pallet.caixa_contada(%1, %2, %3)")
                          .arg(c.expedido)
                          .arg(c.cancelado)
                          .arg(c.item.isNull() ? QStringLiteral("null") : c.item.toString())),
                  QString::fromLatin1(c.conta));
        // Boxes get ids 10, 11, 12, 13 in case order, so only box 10 is counted.
        caixas(id, id, 1);
        sql(QStringLiteral("update orvex_pcp.lote_entrada set expedido = %1, cancelado = %2, id_item_pedido_lote = %3"
                           " where id_lote_entrada = %4")
                .arg(c.expedido)
                .arg(c.cancelado)
                .arg(c.item.isNull() ? QStringLiteral("null") : c.item.toString())
                .arg(id));
        ++id;
    }
    // Four rows are on pallet 1, but only box 10 counts.
    EXPECT_EQ(sql(QStringLiteral("select pkg_pallet.caixas_contadas(1)")), QStringLiteral("1"));
    // the weight the procedures keep is that of the counted boxes
    caixas(100, 100);
    ASSERT_TRUE(executa(host, ADICIONA, {1, QVariant(), 100}).ok);
    // After box 100 is added, the stored weight is the 2 counted boxes, 2 × 20.5 = 41.000, though
    // 5 rows are on the pallet.
    EXPECT_EQ(sql(QStringLiteral("select peso from orvex_pcp.pallet where id_pallet = 1")), QStringLiteral("41.000"));
    EXPECT_EQ(sql(QStringLiteral("select pkg_pallet.caixas_contadas(1)")), QStringLiteral("2"));

    // inlined into the caller's query: the plan shows the columns, not a function call
    std::unique_ptr<PGresult, void (*)(PGresult *)> r(
        PQexec(host, "set enable_seqscan = off;"
                     "explain (verbose, costs off) select count(*) from orvex_pcp.lote_entrada l"
                     " where l.id_pallet = 1 and pkg_pallet.caixa_contada(l.expedido, l.cancelado, l.id_item_pedido_lote)"),
        PQclear);
    ASSERT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
    QString plano;
    // Each plan line arrives as one row of the single text column.
    for (int i = 0; i < PQntuples(r.get()); ++i)
        plano += QString::fromUtf8(PQgetvalue(r.get(), i, 0)) + QLatin1Char('\n');
    // If the function were not inlined, its name would appear in the plan.
    EXPECT_FALSE(plano.contains(QLatin1String("caixa_contada"))) << plano.toStdString();
    EXPECT_TRUE(plano.contains(QLatin1String("Index Cond: (l.id_pallet"))) << plano.toStdString();
    // the columns appear as a filter, or as the predicate of the partial index written for
    // exactly this rule (an index-only scan then needs no filter)
    EXPECT_TRUE(plano.contains(QLatin1String("l.expedido"))
                || plano.contains(QLatin1String("lote_entrada_pallet_contada_ix")))
        << plano.toStdString();
}

// Audit columns name the person who logged in, also after the library switched to the
// application role.
TEST_F(PkgPalletTest, AuditColumnsRecordTheLoginUser)
{
    // session_user stays the login name after the role switch below.
    const QString login = sql(QStringLiteral("select session_user"));
    sql(QStringLiteral("insert into orvex_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao)"
                       " values (90, 'Motivo teste')"));
    // With false the setting lasts for the session, like SET ROLE: current_user becomes orvex_user
    // and session_user keeps the login.
    sql(QStringLiteral("select set_config('role', 'orvex_user', false)"));
    ASSERT_EQ(sql(QStringLiteral("select current_user")), QStringLiteral("orvex_user"));
    // If the login were already orvex_user, the test could not tell the two names apart.
    ASSERT_NE(login, QStringLiteral("orvex_user"));
    pallet(1);
    caixas(10, 11, 1);
    ASSERT_TRUE(executa(host, FECHA, {1}).ok);
    // This row is written while orvex_user is the current role.
    sql(QStringLiteral("insert into orvex_mat.historico_bloqueio_endereco (id_endereco_almoxarifado,"
                       " id_motivo_bloqueio_endereco, tipo) values (90, 90, 'B')"));
    // usuario_abertura comes from the insert in pallet() and usuario_conclusao from FECHA, both
    // after the role switch.
    EXPECT_EQ(sql(QStringLiteral("select usuario_abertura || ' ' || usuario_conclusao from orvex_pcp.pallet where id_pallet = 1")),
              login + QLatin1Char(' ') + login);
    EXPECT_EQ(sql(QStringLiteral("select usuario from orvex_mat.historico_bloqueio_endereco where id_endereco_almoxarifado = 90")),
              login);
}

TEST_F(PkgPalletTest, RemovingABoxFreesItAndReopensACompletePallet)
{
    pallet(1, QStringLiteral("situacao"), QStringLiteral("'C'"));
    caixas(10, 19, 1);
    // Box 19 leaves the pallet and moves to chamber 92.
    ASSERT_TRUE(executa(host, RETIRA, {19, 92}).ok);
    EXPECT_EQ(sql(QStringLiteral("select coalesce(id_pallet::text, '-') || ' ' || id_camara from orvex_pcp.lote_entrada "
                                 "where id_lote_entrada = 19")),
              QStringLiteral("- 92"));
    // 9 boxes remain, 9 × 20.5 = 184.500, and a normal pallet under its quantity of 10 reopens as
    // 'I'.
    EXPECT_EQ(sql(QStringLiteral("select situacao || ' ' || peso from orvex_pcp.pallet where id_pallet = 1")),
              QStringLiteral("I 184.500"));
    // a complete mixed pallet stays complete
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo, situacao) values (2, 'M', 'C')"));
    caixas(20, 21, 2);
    // A null chamber leaves box 21 in chamber 90.
    ASSERT_TRUE(executa(host, RETIRA, {21, QVariant()}).ok);
    EXPECT_EQ(sql(QStringLiteral("select situacao from orvex_pcp.pallet where id_pallet = 2")), QStringLiteral("C"));
    EXPECT_EQ(sql(QStringLiteral("select id_camara from orvex_pcp.lote_entrada where id_lote_entrada = 21")), QStringLiteral("90"));
}

TEST_F(PkgPalletTest, StoringAndTakingOut)
{
    pallet(1);
    caixas(10, 11, 1);
    // Address 92 is moved into chamber 92, so the pallet's change from 90 shows that the chamber
    // followed the address.
    sql(QStringLiteral("update orvex_mat.endereco_almoxarifado set id_camara = 92 where id_endereco_almoxarifado = 92"));
    // the chamber follows the address when none is given; boxes follow the pallet
    ASSERT_TRUE(executa(host, ALOCA, {1, 92, QVariant()}).ok);
    EXPECT_EQ(sql(QStringLiteral("select id_endereco_almoxarifado || ' ' || id_camara from orvex_pcp.pallet where id_pallet = 1")),
              QStringLiteral("92 92"));
    EXPECT_EQ(sql(QStringLiteral("select string_agg(distinct id_camara::text, ',') from orvex_pcp.lote_entrada where id_pallet = 1")),
              QStringLiteral("92"));
    // the addressing screen repeats the call for pallets already handled
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo, sequencial_produto, id_endereco_almoxarifado) values (2, 'N', 900, 92)"));
    const QString antes = retrato();
    // The call for the pallet already there is accepted although the address is full, and the
    // snapshot shows it changed nothing.
    EXPECT_TRUE(executa(host, ALOCA, {1, 92, 92}).ok) << "a full address still holds the pallet already there";
    EXPECT_EQ(retrato(), antes);
    // moving to another address
    ASSERT_TRUE(executa(host, ALOCA, {1, 90, 90}).ok);
    EXPECT_EQ(sql(QStringLiteral("select id_endereco_almoxarifado || ' ' || id_camara from orvex_pcp.pallet where id_pallet = 1")),
              QStringLiteral("90 90"));
    // the boxes take the new chamber and the new address together
    const QString caixasDoPallet = QStringLiteral(
        "select string_agg(distinct id_camara || ' ' || coalesce(id_endereco_almoxarifado::text, '-'), ',') "
        "from orvex_pcp.lote_entrada where id_pallet = 1");
    EXPECT_EQ(sql(caixasDoPallet), QStringLiteral("90 90"));
    // Taking out clears the pallet's and the boxes' addresses but keeps their chamber.
    ASSERT_TRUE(executa(host, DESALOCA, {1}).ok);
    EXPECT_EQ(sql(QStringLiteral("select coalesce(id_endereco_almoxarifado::text, '-') from orvex_pcp.pallet where id_pallet = 1")),
              QStringLiteral("-"));
    EXPECT_EQ(sql(caixasDoPallet), QStringLiteral("90 -")) << "taken out, the boxes keep their chamber";
    const QString depois = retrato();
    // The second call finds no address and must change nothing.
    EXPECT_TRUE(executa(host, DESALOCA, {1}).ok) << "taking out a pallet without address is harmless";
    EXPECT_EQ(retrato(), depois);
}

// The table constraints hold what the procedures rely on.
TEST_F(PkgPalletTest, TablesRefuseInconsistentRows)
{
    struct Caso {
        const char *comando;
        const char *estado;
    };
    // Expected SQLSTATEs follow PostgreSQL: 23514 is a check violation, 23503 a foreign key and
    // 23505 a unique violation. For example, a mixed pallet may not have a product, and a product
    // may not be similar to itself. A collective address needs its number of places, and box
    // number '100' clashes with box 100.
    const Caso casos[] = {
        {"insert into orvex_pcp.pallet (id_pallet, tipo, sequencial_produto) values (5, 'M', 900)", "23514"},
        {"insert into orvex_pcp.pallet (id_pallet, tipo, situacao) values (5, 'N', 'X')", "23514"},
        {"insert into orvex_pcp.pallet (id_pallet, tipo, origem) values (5, 'N', 'X')", "23514"},
        {"insert into orvex_pcp.pallet (id_pallet, tipo, sequencial_produto) values (5, 'N', 0)", "23503"},
        {"insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa,"
         " data_producao, cancelado) values (5, '5', 900, 90, current_date, 2)", "23514"},
        {"insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa,"
         " data_producao, id_pallet) values (5, '5', 900, 90, current_date, 77)", "23503"},
        {"insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa,"
         " data_producao) values (5, '100', 900, 90, current_date)", "23505"},
        {"insert into orvex_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao)"
         " select 90, campo_chave, 'x' from orvex_pcp.parametro_codigo_barras limit 1", "23505"},
        {"insert into orvex_ven.produto_similar_pallet (sequencial_produto, sequencial_produto_filho) values (900, 900)", "23514"},
        {"insert into orvex_mat.endereco_almoxarifado (id_endereco_almoxarifado, busca, descricao, id_camara,"
         " codigo_almoxarifado, tipo_endereco) values (99, 9099, 'x', 90, 90, 'C')", "23514"},
    };
    // Box 100 has to exist for the duplicate-number case.
    caixas(100, 100);
    for (const Caso &c : casos)
        EXPECT_EQ(teste::sqlState(host, QString::fromUtf8(c.comando)), QString::fromLatin1(c.estado)) << c.comando;
    // a picked copy may share the number of the box
    EXPECT_EQ(teste::sqlState(host, QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa,"
                                                   " sequencial_produto, codigo_empresa, data_producao, id_item_pedido_lote)"
                                                   " values (5, '100', 900, 90, current_date, 5001)")),
              QString());
}

} // namespace
} // namespace pallet_teste
