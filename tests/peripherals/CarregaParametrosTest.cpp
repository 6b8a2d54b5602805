/*
 * Tests for CarregaParametrosPeriferico, which builds a TParametrizacaoPeriferico from the
 * station, item and scale-model rows for a company, a station name and an optional item id, and
 * for GravaPortaBalanca, which writes a scale port back to the item row. Each test runs against
 * the seeded test database, where company 1 and station "ESTACAO-DEMO" have items 1 and 2. The
 * fixture wraps the base fixture's connection in a db::Database so the code under test and the raw
 * SQL helper work on the same data.
 */
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "peripherals/ParametrizacaoPeriferico.h"
#include "peripherals/PortasPeriferico.h"
#include "support/BancoTeste.h"

#include <libpq-fe.h>

#include <memory>

using namespace perifericos;

namespace {

class CarregaParametrosTest : public teste::BancoTeste {
protected:
    // The base SetUp runs first because it provides host, which the Database named "Data_Base" is
    // then handed.
    void SetUp() override
    {
        BancoTeste::SetUp();
        banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        banco->adopt(host);
    }
    void TearDown() override
    {
        // The Database is released before the base TearDown so it is gone before the base
        // fixture's own cleanup runs.
        banco.reset();
        BancoTeste::TearDown();
    }
    // Runs SQL on the same connection the code under test uses, so inserted rows are visible to it
    // at once.
    void sql(const QString &comando) { teste::sql(host, comando); }
    std::unique_ptr<db::Database> banco;
};

TEST_F(CarregaParametrosTest, DemoWorkstation)
{
    // With no item id, the station's default item is chosen; item 1 here.
    const TParametrizacaoPeriferico p = CarregaParametrosPeriferico(1, QStringLiteral("ESTACAO-DEMO"));
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.Balanca, QStringLiteral("TOLEDO"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("F"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM3"));
    EXPECT_EQ(p.PortaComunicacaoLeitor, QStringLiteral("COM1"));
    EXPECT_EQ(p.StringFimLeitor, QStringLiteral("\r\n"));
    EXPECT_EQ(p.BitsSegundos, 9600);
    EXPECT_EQ(p.BitsParada, 1.0);
    EXPECT_EQ(p.id_parametro_balanca_item.toDouble(), 1.0);
    EXPECT_EQ(p.id_parametro_balanca.toDouble(), 1.0);

    // The third argument picks item 2, a network scale, instead of the default item.
    const TParametrizacaoPeriferico rede = CarregaParametrosPeriferico(1, QStringLiteral("ESTACAO-DEMO"), 2);
    EXPECT_EQ(rede.Balanca, QStringLiteral("GENÉRICA ST,GS (KG)"));
    EXPECT_EQ(rede.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(rede.balancaComunicacao, QStringLiteral("I"));
    EXPECT_EQ(rede.balancaIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(rede.balancaIpPorta, 54331);
    EXPECT_EQ(rede.CaracterEstab, QStringLiteral("S"));
    EXPECT_EQ(rede.TamanhoBuffer, 13);
    EXPECT_EQ(rede.CaracterInicio, 2);
    EXPECT_EQ(rede.BitsSegundos, 9600) << "item without its own rate takes the station's";
}

TEST_F(CarregaParametrosTest, NoRowGivesTheResetRecord)
{
    // The cases are an unknown station, the right station under another company, and the station
    // name in lower case, which does not match.
    for (const auto &[empresa, estacao] : {std::pair{1, QStringLiteral("OUTRA")}, std::pair{2, QStringLiteral("ESTACAO-DEMO")},
                                            std::pair{1, QStringLiteral("estacao-demo")}}) {
        const TParametrizacaoPeriferico p = CarregaParametrosPeriferico(empresa, estacao);
        EXPECT_FALSE(p.Parametrizado) << estacao.toStdString();
        // The no-row record has both stabilization flags at 1, empty port and routine texts, no
        // parity and zero ids.
        EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
        EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
        EXPECT_EQ(p.PortaComunicacao, QString());
        EXPECT_EQ(p.TipoRotinaBalanca, QString());
        EXPECT_EQ(p.Paridade, ppNenhum);
        EXPECT_EQ(p.id_parametro_balanca_item.toDouble(), 0.0);
        EXPECT_EQ(p.id_parametro_balanca.toDouble(), 0.0);
    }
    // An item id that the station does not have also gives an unconfigured record.
    EXPECT_FALSE(CarregaParametrosPeriferico(1, QStringLiteral("ESTACAO-DEMO"), 99).Parametrizado);
}

TEST_F(CarregaParametrosTest, ItemStationAndModelFallbacks)
{
    // Station row with lower-case and mixed-case texts, a fractional weight variation, a rate of
    // 4000 and null stabilization flags, to exercise how each column is normalised.
    sql(QStringLiteral(
        "insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, balanca, porta,"
        " caracter_estab, bits_parada, paridade, controle_fluxo, variacao_verificacao_peso, bits_segundos,"
        " utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao, paridade_leitor, controle_fluxo_leitor,"
        " equip_clas_bits_parada, porta_leitor)"
        " values (10, 'LINHA2', 1, 'Filizola', 'com4', 'EX', 1.5, 'Ímpar', 'hardware', 2.5, 4000, null, null,"
        " 'marca', 'Software', 1.5, 'com2')"));
    // Two items without PADRAO: both count as default and the first is taken.
    sql(QStringLiteral(
        "insert into orvex_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca,"
        " padrao, porta, paridade, bits_parada, tamanho_buffer, ip_porta)"
        " values (21, 10, null, null, null, null, null, null, 50000),"
        "        (22, 10, 3, null, 'com9', 'xyz', 2, 25, null),"
        "        (23, 10, 2, 0, null, 'Par', 0, null, null)"));
    // No item id is given, so item 21, the first one without PADRAO, is taken.
    const TParametrizacaoPeriferico p = CarregaParametrosPeriferico(1, QStringLiteral("LINHA2"));
    EXPECT_EQ(p.id_parametro_balanca_item.toDouble(), 21.0);
    // Texts are upper-cased: 'com4' becomes "COM4", and 'EX' is cut to its first character, "E".
    EXPECT_EQ(p.Balanca, QStringLiteral("FILIZOLA")) << "no model: the station's scale name";
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM4"));
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("E"));
    EXPECT_EQ(p.BitsParada, 1.5);
    EXPECT_EQ(p.Paridade, ppImpar);
    EXPECT_EQ(p.ControleFluxo, cfHardware);
    EXPECT_EQ(p.VariacaoVerificacaoPeso, 2.0) << "read as a whole number";
    EXPECT_EQ(p.BitsSegundos, 4000);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0) << "a row with nulls is 0, not the no-row default";
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 0);
    EXPECT_EQ(p.ParidadeLeitor, ppMarca);
    EXPECT_EQ(p.ControleFluxoLeitor, cfSoftware);
    EXPECT_EQ(p.EquipClasBitsParada, 2.0);
    EXPECT_EQ(p.PortaComunicacaoLeitor, QStringLiteral("COM2"));
    // Item 21's null buffer size reads as 0, while its own ip_porta of 50000 is used.
    EXPECT_EQ(p.TamanhoBuffer, 0);
    EXPECT_EQ(p.balancaIpPorta, 50000);

    // The id may also be passed as a double; item 22 has a model (id_balanca 3), which supplies
    // the scale name and routine "F", and its own port overrides the station's.
    const TParametrizacaoPeriferico i22 = CarregaParametrosPeriferico(1, QStringLiteral("LINHA2"), 22.0);
    EXPECT_EQ(i22.Balanca, QStringLiteral("LIBRATEK"));
    EXPECT_EQ(i22.TipoRotinaBalanca, QStringLiteral("F"));
    EXPECT_EQ(i22.PortaComunicacao, QStringLiteral("COM9"));
    EXPECT_EQ(i22.Paridade, ppEspaco) << "an unknown parity text is space";
    EXPECT_EQ(i22.BitsParada, 2.0);
    EXPECT_EQ(i22.TamanhoBuffer, 25);

    // Item 23's stop bits of 0 are kept as 0 instead of falling back to the station's 1.5.
    const TParametrizacaoPeriferico i23 = CarregaParametrosPeriferico(1, QStringLiteral("LINHA2"), 23);
    EXPECT_EQ(i23.Paridade, ppPar);
    EXPECT_EQ(i23.BitsParada, 0.0);

    // With every item of the station deleted, the station row alone still loads, and the item id
    // is a null variant instead of the 0 of the no-row case.
    sql(QStringLiteral("delete from orvex_pcp.parametro_balanca_item where id_parametro_balanca = 10"));
    const TParametrizacaoPeriferico semItem = CarregaParametrosPeriferico(1, QStringLiteral("LINHA2"));
    EXPECT_TRUE(semItem.Parametrizado) << "a station without items still has its configuration";
    EXPECT_TRUE(semItem.id_parametro_balanca_item.isNull());
}

TEST_F(CarregaParametrosTest, GravaPortaBalanca)
{
    TParametrizacaoPeriferico p = CarregaParametrosPeriferico(1, QStringLiteral("ESTACAO-DEMO"));
    // The lower-case port is stored upper-cased in item 1's row, and a reload sees it.
    GravaPortaBalanca(p, QStringLiteral("com7"));
    EXPECT_EQ(teste::sql(host, QStringLiteral("select porta from orvex_pcp.parametro_balanca_item where id_parametro_balanca_item = 1")),
              QStringLiteral("COM7"));
    EXPECT_EQ(CarregaParametrosPeriferico(1, QStringLiteral("ESTACAO-DEMO")).PortaComunicacao, QStringLiteral("COM7"));
    // A blank port leaves the stored value unchanged.
    GravaPortaBalanca(p, QStringLiteral("  "));
    EXPECT_EQ(CarregaParametrosPeriferico(1, QStringLiteral("ESTACAO-DEMO")).PortaComunicacao, QStringLiteral("COM7"));
    // An item id with no row makes GravaPortaBalanca throw db::DatabaseError naming that id.
    p.id_parametro_balanca_item = 404.0;
    try {
        GravaPortaBalanca(p, QStringLiteral("COM2"));
        ADD_FAILURE() << "an unknown item must fail";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Item de balança 404 não cadastrado."));
    }
}

} // namespace
