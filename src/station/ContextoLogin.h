#pragma once

// What the station login decided, as plain values: the login screen's fields, the current
// line and process rows. Later code (the label worker, the pallet screen's second copy, the
// correction dialogs) receives a copy of this, never a window.

#include "peripherals/ParametrizacaoPeriferico.h"

#include <QList>
#include <QString>

namespace estacao {

// One row of Q_Linha (orvex_pcp.linha_producao), the columns the station reads.
struct LinhaProducao {
    double idLinhaProducao = 0;
    int codigoEmpresa = 0;
    QString descricao;
    QString tipoProcesso; // "D", "E", "M", "I" or "T"
    double codigoAlmoxarifadoProducao = 0;
    QString codigoFabrica;
    int desativarControlePcProduz = 0;
    int permiteSelecionarOp = 0;
    int loteAbateEtiquetaOpDestino = 0;
    int informarQtdePecas = 0;
    int possuiEtapasProducao = 0;
    int localizaOpSaidProdCodbarra = 0;
    QString identificaProdutoProduzir;
    int permiteAltDtImpresSdPrd = 0;
    double idLayoutEtqEntradaDesossa = 0;
    int utilizaEsteiraAutomatizada = 0;
    int obrigaOrdemRecebimentoOp = 0;
    int utilizaPreEtqQuantidade = 0;
    int preEtiquetaSaidaProducao = 0;
    QString fornecedorEsteiraAutomat;
    int preEtiquetaIdAlfanumerico = 0;
};

// One row of Q_Processo: a process of the line weighed by hand at the exit.
struct ProcessoLinha {
    double idLinhaProducaoProcesso = 0;
    double idLinhaProducao = 0;
    double idProcesso = 0;
    QString descricaoProcesso;
    double sequencia = 0;
    QString pesagemEntrada; // "Automática" / "Manual"
    QString pesagemSaida;
    int agrupar = 0;
    int imprimirEtiqueta = 0;
    double codigoAlmoxarifado = 0;
};

// The five label rights of orvex_rh.funcionario.
struct DireitosEtiqueta {
    bool desossa = false;
    bool miudos = false;
    bool tendal = false;
    bool embutidos = false;
    bool industrializado = false;
    // The line types these rights list, in the order the plant checks them: D, M, T, E, I.
    QStringList tiposProcesso() const;
};

// Reversal rights of the user for the line's company (Q_DireitosUsuarioEstorno).
struct DireitosEstorno {
    QString tipoPermissaoEstorno; // "T" any label, "U" the last label only, empty: none
    QString formaLeitura;
    // F11, any label.
    bool estornaQualquer() const { return tipoPermissaoEstorno == QLatin1String("T"); }
    // Alt+F11, the last label.
    bool estornaUltima() const
    {
        return tipoPermissaoEstorno == QLatin1String("T") || tipoPermissaoEstorno == QLatin1String("U");
    }
};

// Which process controls the station shows (ConfiguraProcessos), read by both screens.
struct ConfiguracaoProcessos {
    bool modoProcesso = false;      // POSSUI_ETAPAS_PRODUCAO = 1: process choice and panels shown
    double idProcesso = 0;          // the line's first process, 0 without processes
    bool etiquetaOpVisivel = false; // pnlEtiqueta: LOCALIZA_OP_SAID_PROD_CODBARRA = 1
};

struct ContextoLogin {
    QString operador;    // current_user: the user who proved the password
    double codigoUser = 0; // user_id of orvex.all_users
    QString estacao;     // the workstation (NomeEstacao)
    int empresaSessao = 0;
    bool conectou = false;
    LinhaProducao linha;
    bool temProcesso = false;
    ProcessoLinha processo;
    QString portaImpressora;
    DireitosEstorno estorno;
    DireitosEtiqueta direitos;
    QString arquivoBalanca;
    bool usandoLocalProducao = false;
    double idLocalProducao = -1;
    QString vOrigem;
    perifericos::TParametrizacaoPeriferico parametroPeriferico;
};

} // namespace estacao
