#pragma once

// The station's working state, grouped as the plant's fields are. The weighing, issuing,
// lot, tare, multiple-label, pre-label and pallet code fill the groups they own; this issue
// sets what the login, the show and the line and process changes set.

#include "station/DetalheProduto.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace estacao {

struct TEtiquetaPorcionado {
    int codigoProduto = 0;
    double pesoBruto = 0;
    double pesoLiquido = 0;
    int quantidadePeca = 0;
    QDateTime dataProducao;
};

struct TEtiquetaInterna {
    double ID = 0;
    double CODIGO_PRODUTO = 0;
    QString CODIGO_BARRA;
};

// What the next issue is.
struct FlagsOperacao {
    QString Operacao = QStringLiteral("PR");
    bool producao = false;
    bool reclassifica = false;
    bool segunda_via = false;
    bool ultima_etiqueta = false;
    bool Estorno = false;
    bool reimpressao = false;
    bool reprocessa = false;
    bool layout_padrao = true;
    double layout_impressao = 0;
};

struct OrigemEstacao {
    QString Origem;
    double tipo_movimento = 0;
    QString tipoMovimentoTexto; // PRODUCAO as the parameters hold it
    QString v_especieMovimento;
    QString v_especieReprocessamento;
    QString v_especieReclassificacao;
};

struct OrdemEstacao {
    double vIdTabelaPcP = -1;
    double generica = 1;
    bool data_etiqueta_informada_op = false;
};

struct CodigosProduto {
    QString codigo_produto_new;
    QString codigo_produto_old;
    QString codigo_produto_new_pecas;
    QString codigo_produto_old_pecas;
    QString id_item_tabela_pcp_new;
    QString id_item_tabela_pcp_old;
    QString id_tabela_pcp_new;
    QString id_tabela_pcp_old;
};

struct PesagemEstacao {
    bool pesagemAtiva = false;
    bool Nova_Pesagem = false;
    bool ler_peso = false;
    bool parametrizado = false;
    bool verifica_tara = false;
    bool validou = false;
    bool vContinuar = false;
    bool AbortaProcesso = false;
    double ligou = 0;
    double nPeso = 0;
    double nPeso1 = 0;
    double nPeso2 = 0;
    double nPeso3 = 0;
    double npeso4 = 0;
    double Peso_Gravar = 0;
    double peso_minimo = 0;
    double peso_maximo = 0;
    double vPesoPadraoReal = 0;
    int contador = 0;
    int contador_botao = 0;
    int habilita_botao = 0;
    // The weights as numbers, never read back from the labels: the last gross reading and the
    // tare (none when it could not be read). Peso_Gravar is the net.
    double pesoBruto = 0;
    std::optional<double> tara = 0.0;
    // A weight request went to a scale that answers on request and no answer came yet.
    bool pedidoPrixPendente = false;
};

struct DadosEmissao {
    double p_quantidade = 0;
    double p_tara = 0;
    double p_pesoCarretilha = 0;
    double p_pesoGancheira = 0;
    QDate p_data;
    QVariant data_producao;
    QString numero_caixa;
    double idioma = 0;
    double idioma_padrao = 0;
};

struct LoteEstacao {
    double parametro_lote = 0;
    double valida_qtde_peca = 0;
    double loteSobra = 0;
    QString operacao_lote;
    bool validaPesoMinimoMaximo = false;
    bool gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    int qtdePecaLoteOld = 0;
};

struct TaraEstacao {
    double peso_embalagem_externa = 0;
    double tara_embalagem = 0;
    double peso_embalagem_agregado = 0;
    double taraAgregada = 0;
    double vUtilizaEmbalagemPlastica = 0;
    double vtaraVara = 0;
    double vTaraTotalRecipiente = 0;
    double vTaraTotalVara = 0;
};

struct MultiplasEtiquetas {
    int replicar = 0;
    bool multiplas_etiquetas = false;
    double peso_bruto_repl = 0;
    double peso_liq_repl = 0;
    double tara_repl = 0;
};

struct RecursosProduto {
    bool leituraEtiquetaPorcionado = false;
    TEtiquetaPorcionado etiquetaPorcionado;
    bool vUtilizaPrePesagem = false;
    bool vProdutoExigeLeituraEtiqueta = false;
    bool utilizaControlePC = false;
    bool DataProducaoDataAbate = false;
    bool permite_alterar_data_impressa = false;
    bool controla_prateleira = false;
    QString tipo_prateleira;
};

struct CodigosLidos {
    QString codigoEAN13Lido;
    QString codigoEAN13LidoOld;
    QString codigoProtudoEtiquetaInterna;
    QString codigoProtudoEtiquetaInternaOLD;
    bool v_lerQRCODE = false;
    bool v_utilizaQRCODE = false;
    QList<TEtiquetaInterna> etiquetasInternasLidas;
};

struct PreEtiqueta {
    double vPreEtiquetasID = 0;
    double vPreEtiquetasQtdePecas = 0;
    QString vPreEtiquetasEtiqueta;
    bool vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
};

struct ConfiguracaoEstacao {
    QVariant utiliza_rendimento;
    QString vEmpresaEtiqueta; // the line's factory code
    QString nomeTerminal;
    bool vHabilitado_UE = false;
};

struct PalletEstacao {
    double nId_Pallet = 0;
    double nId_PalletAnterior = 0;
};

struct EstadoEstacao {
    FlagsOperacao operacao;
    OrigemEstacao origem;
    OrdemEstacao ordem;
    CodigosProduto produto;
    PesagemEstacao pesagem;
    DadosEmissao emissao;
    LoteEstacao lote;
    TaraEstacao tara;
    MultiplasEtiquetas multiplas;
    RecursosProduto recursos;
    CodigosLidos lidos;
    PreEtiqueta preEtiqueta;
    ConfiguracaoEstacao configuracao;
    PalletEstacao pallet;
    ProdutoEmProducao detalhesProduto; // Q_DetalhesProduto
    int teclaPressionada = 0;
};

} // namespace estacao
