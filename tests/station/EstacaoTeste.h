#pragma once

// The station's tests on the real database: a login role of their own with a password (the
// test cluster makes members of orvex_senha prove it), its shared connection "Data_Base"
// adopted from a connection made as that role, and lines, orders and rights made per test.

#include "host/Sessao.h"
#include "station/Ganchos.h"
#include "support/BancoTeste.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

typedef struct pg_conn PGconn;
namespace db {
class Database;
}
namespace estacao {
class LoginEstacao;
}

namespace teste {

// The workstation of the demo plant: its scale parameters exist for company 1.
inline const QString kEstacao = QStringLiteral("ESTACAO-DEMO");

struct LinhaTeste {
    int id = 0;
    QString descricao;
    QString tipo = QStringLiteral("D");
    int empresa = 1;
    int ativa = 1;
    QString fabrica = QStringLiteral("01");
    int etapas = 0;
    bool permitida = true;  // the operator may work on it
    bool ordemAtiva = true; // an open order with a running time record
};

class EstacaoTeste : public BancoTeste {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The operator's role: lower-case name, password with capitals and a dot.
    QString papel;
    static const QString kSenha;
    // Its connection, adopted as "Data_Base" (the host's handle as the library sees it).
    PGconn *operador = nullptr;
    std::unique_ptr<db::Database> banco;
    host::Sessao sessao() const;

    // SQL as the database owner (fixtures).
    QString sql(const QString &comando, const QStringList &params = {});
    void criaLinha(const LinhaTeste &l);
    // A deboning product ("91001", 20 kg net, 20.85 kg gross) as the active first item of the
    // order of line `linha`; below `limitePeso` kg the scale counts as empty.
    void criaProduto(int linha, double limitePeso = 1);
    // The five label rights (desossa, miudos, tendal, embutidos, industrializado).
    void direitos(bool d, bool m, bool t, bool e, bool i);
    // Reversal right "T", "U" or none for the company.
    void direitoEstorno(const QString &tipo, int empresa = 1);
    // A second company with its parameters, the operator allowed on it.
    void criaEmpresa2();
    QString portaGravada();
    // A login that passed on the line asked for (port "COM2").
    std::unique_ptr<estacao::LoginEstacao> entra(double linha = 9001);

private:
    QByteArray m_clientName;
};

// The scales as the station drives them, answering what the test says and recording calls.
class BalancasFalsas : public estacao::BalancasDaEstacao {
public:
    int quantidade = 1;
    bool acesa = false;
    int empresa = 0;
    QStringList chamadas;
    int carregaLista(int codigoEmpresa, const QString &nomeEstacao) override
    {
        chamadas << QStringLiteral("carregaLista %1 %2").arg(codigoEmpresa).arg(nomeEstacao);
        empresa = codigoEmpresa;
        return quantidade;
    }
    int empresaLista() const override { return empresa; }
    void conecta() override { chamadas << QStringLiteral("conecta"); }
    bool lampada() const override { return acesa; }
    int recarregaEmpresa(int codigoEmpresa, const QString &nomeEstacao) override
    {
        chamadas << QStringLiteral("recarregaEmpresa %1 %2").arg(codigoEmpresa).arg(nomeEstacao);
        empresa = codigoEmpresa;
        return quantidade;
    }
    void fechaLeitor() override { chamadas << QStringLiteral("fechaLeitor"); }
    void fechaTodas() override { chamadas << QStringLiteral("fechaTodas"); }
    QStringList descricoes() const override { return {QStringLiteral("Toledo COM3")}; }
    void escolhe(int indice) override { chamadas << QStringLiteral("escolhe %1").arg(indice); }

    // The weighing's calls, apart from the connection's.
    QStringList pesagem;
    bool portaAberta = true; // a request can be written
    bool novaPesagem = false;
    estacao::SituacaoLeitura situacao;
    std::optional<perifericos::TParametrizacaoPeriferico> configuracao;
    void liga() override { pesagem << QStringLiteral("liga"); }
    void desliga() override { pesagem << QStringLiteral("desliga"); }
    bool enviaPedidoPrix() override
    {
        pesagem << QStringLiteral("pedidoPrix");
        return portaAberta;
    }
    void limpaEntrada() override { pesagem << QStringLiteral("limpaEntrada"); }
    std::optional<perifericos::TParametrizacaoPeriferico> parametroEscolhido() const override { return configuracao; }
    void defineSituacao(const estacao::SituacaoLeitura &s) override { situacao = s; }
    void defineNovaPesagem(bool nova) override { novaPesagem = nova; }
    // A frame as the readers hand it on: the net they read and whether it may be confirmed.
    void quadro(double liquido, bool confirma = true)
    {
        const QString t = QString::number(liquido, 'f', 3);
        if (aoLer)
            aoLer({t, t, liquido, confirma});
    }
    // A frame of a scale that answers on request.
    void respostaPrix(double liquido)
    {
        quadro(liquido);
        if (aoResponderPrix)
            aoResponderPrix();
    }
};

class ParadasFalsas : public estacao::ParadasDaEstacao {
public:
    QStringList chamadas;
    void gerenciarParada(estacao::TPrograma programa, double linha) override
    {
        chamadas << QStringLiteral("gerenciarParada %1 %2").arg(int(programa)).arg(linha);
    }
    void atualizaLinhaProducao(double linha) override { chamadas << QStringLiteral("atualizaLinhaProducao %1").arg(linha); }
    void setIdTabelaPCP(double id) override { chamadas << QStringLiteral("setIdTabelaPCP %1").arg(id); }
    void ativaParadaProducao() override { chamadas << QStringLiteral("ativaParadaProducao"); }
    void registraImpressaoConfirmada() override { chamadas << QStringLiteral("registraImpressaoConfirmada"); }
};

// Qt's log lines while alive.
class LogCapturado {
public:
    LogCapturado();
    ~LogCapturado();
    QStringList linhas() const;
};

} // namespace teste
