// The station as the entry point builds it: the library's real scales and stop control
// plugged into the station's calls (src/library/AdaptadoresEstacao), on the demo workstation
// whose serial scale is a pseudo-terminal here.
#include "AdaptadoresEstacao.h"
#include "db/Database.h"
#include "corrections/ControleParada.h"
#include "peripherals/BalancasEstacao.h"
#include "platform/Temporizador.h"
#include "station/ControleEstacao.h"
#include "station/EstacaoTeste.h"
#include "station/LoginEstacao.h"
#include "station/TF_ImpressaoEtiquetas.h"
#include "station/TLampada.h"
#include "support/Espera.h"
#include "support/Pty.h"

#include <QCheckBox>

namespace {

class EstacaoComBibliotecaTest : public teste::EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        direitos(true, true, true, true, true);
        criaLinha({9001, QStringLiteral("Desossa Teste"), QStringLiteral("D")});
    }
};

TEST_F(EstacaoComBibliotecaTest, TheRealScaleLightsTheLampTheCheckBoxesReachItAndTheStopControlFollowsTheLine)
{
    platform::TemporizadorManual relogio;
    auto balanca = std::make_unique<teste::Pty>();
    sql(QStringLiteral("update orvex_pcp.parametro_balanca_item set porta = $1, comunicacao = 'S' "
                       "where id_parametro_balanca_item = 1"),
        {balanca->caminho});

    estacao::LoginEstacao login(sessao());
    login.abre();
    ASSERT_TRUE(login.selecionaLinhaPorId(9001));
    const auto recusa = login.confirma(kSenha, QStringLiteral("COM2"));
    ASSERT_FALSE(recusa.has_value()) << recusa->mensagem().toStdString();

    TF_ImpressaoEtiquetas tela(login, fabricasEstacaoCompletas());
    tela.preparaExibicao();
    auto *balancas = tela.findChild<perifericos::BalancasEstacao *>();
    ASSERT_NE(balancas, nullptr);
    EXPECT_EQ(balancas->itens().size(), 2) << "the demo workstation's serial and network scales";
    relogio.avanca(500);
    EXPECT_TRUE(tela.StatusBalanca->acesa()) << "the serial scale on its pseudo-terminal";

    // "Peso Padrão" reaches the scales: their frames are ignored while it is ticked.
    tela.CheckBox5->setChecked(true);
    EXPECT_TRUE(balancas->quadrosIgnorados());
    tela.CheckBox5->setChecked(false);
    EXPECT_FALSE(balancas->quadrosIgnorados());

    // The stop control is the real one, set up for the login's line.
    auto *paradas = tela.findChild<paradas::ControleParada *>();
    ASSERT_NE(paradas, nullptr);
    EXPECT_EQ(paradas->idLinhaProducaoAtiva(), 9001);

    // The scale goes: the lamp goes off at the next lamp refresh, and the station goes on.
    balanca.reset();
    EXPECT_TRUE(teste::esperaAte([&] { return !balancas->balancaConectada(); }));
    relogio.avanca(500);
    EXPECT_FALSE(tela.StatusBalanca->acesa());
}

} // namespace
