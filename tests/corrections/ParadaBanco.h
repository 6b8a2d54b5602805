/*
 * Fixture shared by the stop-control tests, built on the adopted test database. SetUp seeds two
 * production lines, an open and a closed order, one workstation alias and a box of the
 * workstation. It also turns stop control on and pins the session clock. Tests build a
 * ControleParada from sessao() and drive it either through JanelaTeste or through the real window.
 * They check the outcome with paradasAbertas() and paradas().
 */
#pragma once

#include "corrections/ControleParada.h"
#include "db/Database.h"
#include "host/Sessao.h"
#include "support/BancoTeste.h"

#include <libpq-fe.h>

#include <QStringList>

#include <functional>

namespace paradas_teste {

// Stored on the box and on the scale parameter row; sessao() pads it with spaces.
inline const QString kEstacao = QStringLiteral("ESTACAO-PARADA");
// Must match the line ids inserted in SetUp.
inline constexpr double kLinha = 9001;
inline constexpr double kOutraLinha = 9002;
inline constexpr double kOrdem = 9001;          // open
inline constexpr double kOrdemEncerrada = 9002; // closed
// The production date of the open order, and the default date of a box.
inline const QString kHoje = QStringLiteral("2026-12-18");

// The demo database with a workstation that has made today's boxes on an open order of its
// line, the server clock at 2026-12-18 05:30 and 5 idle minutes.
class ParadaBanco : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // An ASSERT failure in the base SetUp skips all seeding.
        if (HasFatalFailure())
            return;
        sql(QStringLiteral("insert into orvex_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa)"
                           " values (9001, 'Linha de Cortes 1', 1), (9002, 'Linha de Miúdos', 1)"));
        sql(QStringLiteral("insert into orvex_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, data_producao, data_encerramento)"
                           " values (9001, 1, date '2026-12-18', null), (9002, 1, date '2026-12-17', timestamp '2026-12-17 18:00')"));
        sql(QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, nome_alias)"
                           " values (9001, 'ESTACAO-PARADA', 1, 'Saída 1')"));
        // Company 1 is also the company of sessao().
        sql(QStringLiteral("update orvex_pcp.parametros set utiliza_controle_paradas = 1, tempo_ocioso_ctrl_paradas = 5"
                           " where codigo_empresa = 1"));
        caixa(990001, kOrdem, kLinha, kHoje);
        relogio(QStringLiteral("2026-12-18 05:30:00"));
    }

    // Runs a statement with positional $n parameters on the host handle and returns the result as
    // text, so counts come back as strings to convert.
    QString sql(const QString &comando, const QStringList &params = {}) { return teste::sql(host, comando, params); }

    // The server clock of the library's session.
    void relogio(const QString &instante)
    {
        // With false as the third argument, set_config keeps the value for the whole session, not
        // just the current transaction, so a test can move the clock mid-run.
        sql(QStringLiteral("select set_config('orvex.agora', $1, false)"), {instante});
    }

    // A box of the workstation.
    void caixa(int id, double ordem, double linha, const QString &data, const QString &estacao = kEstacao)
    {
        // The id serves as both the row id and the box number. QString::number turns a double of
        // 9001.0 into "9001" for the casts in the SQL.
        sql(QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto,"
                           " codigo_empresa, id_tabela_pcp, id_linha_producao, data_producao, nome_terminal)"
                           " values ($1, $2, 1, 1, $3, $4, cast($5 as date), $6)"),
            {QString::number(id), QString::number(id), QString::number(ordem), QString::number(linha), data, estacao});
    }

    host::Sessao sessao(const QString &conexao = QStringLiteral("Data_Base")) const
    {
        host::Sessao s;
        s.conexao = conexao;
        s.empresa = 1;
        s.estacao = QStringLiteral("  ") + kEstacao + QStringLiteral(" "); // trimmed by the controller
        return s;
    }

    // A stop is open until its data_hora_final is set.
    int paradasAbertas() { return sql(QStringLiteral("select count(*) from orvex_pcp.controle_parada_producao"
                                                     " where estacao_trabalho = $1 and data_hora_final is null"), {kEstacao}).toInt(); }
    // Counts every stop row, whatever its workstation or state.
    int paradas() { return sql(QStringLiteral("select count(*) from orvex_pcp.controle_parada_producao")).toInt(); }
};

// The window as the controller sees it, driven by a script of the test.
class JanelaTeste : public paradas::JanelaParada {
public:
    // Keeps pointers rather than copies, so a test can set the script after the window exists;
    // both must outlive the window.
    explicit JanelaTeste(paradas::ControleParada &c, std::function<void(paradas::ControleParada &)> *roteiro, int *exibicoes)
        : m_controle(c), m_roteiro(roteiro), m_exibicoes(exibicoes) {}
    void exibe() override
    {
        // Counted before the script runs, so a script that ends the stop is still counted.
        ++*m_exibicoes;
        if (*m_roteiro)
            (*m_roteiro)(m_controle);
    }

private:
    paradas::ControleParada &m_controle;
    std::function<void(paradas::ControleParada &)> *m_roteiro;
    int *m_exibicoes;
};

// The script that answers every stop at once: first category, its first reason, close.
inline void respondeParada(paradas::ControleParada &c)
{
    // Needs at least one category, and at least one reason in it; first() on an empty list is
    // undefined.
    c.selecionaCategoria(c.categorias().first().id);
    c.selecionaMotivo(c.motivos().first().id);
    EXPECT_TRUE(c.solicitaFechamento());
}

} // namespace paradas_teste
