#pragma once

// What the station calls in other parts. The scales and the stop control are built in folders
// the station does not link: it declares the calls it makes, and the library plugs the real
// ones in (src/library). The features of the next issues are hooks that do nothing until
// their issue fills them.

#include "peripherals/ParametrizacaoPeriferico.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace estacao {

// A frame the scale's readers handled: what they show, the net weight they would record, and
// whether a weight may be confirmed (BitBtn3 and LedConfirma).
struct LeituraBalanca {
    QString pesoBruto;  // lblPesoBruto; empty: unchanged
    QString pesoLiquido; // lblPesoLiq; empty: unchanged
    double pesoGravar = 0; // Peso_Gravar, the readers' number
    bool confirmaHabilitado = false;
};

// What the readers need of the station to judge a frame (the product, its limits, the tare, the
// automatic confirmation).
struct SituacaoLeitura {
    bool pesagemAtiva = false;
    bool detalhesProdutoAberto = false;
    double limite_peso = 0;
    bool validaPesoMinimoMaximo = false;
    double tara = 0;
    bool pesagemAutomatica = false; // CheckBox2
    bool pesoPadrao = false;        // CheckBox5: frames ignored
    QString descricaoProduto;       // Label5
    QString codigoProduto;          // Edit2
};

// The station's scales and its serial barcode reader, as the station drives them: at its show
// (the list for the line's company), at F1, at a line of another company, for the lamp, and
// when it closes.
class BalancasDaEstacao {
public:
    virtual ~BalancasDaEstacao() = default;
    // Loads the workstation's scale list for the company (the default scale chosen); returns
    // how many scales it has.
    virtual int carregaLista(int codigoEmpresa, const QString &nomeEstacao) = 0;
    // The company of the loaded list; 0 before any.
    virtual int empresaLista() const = 0;
    // Connects the chosen scale (when it is not) and opens the serial barcode reader.
    virtual void conecta() = 0;
    // F1: the chosen scale and the reader connected when they are not, and the scale's
    // readers armed for a new weighing.
    virtual void iniciaProducao() { conecta(); }
    // The lamp: the chosen scale's port or socket is connected.
    virtual bool lampada() const = 0;
    // A line of another company: closes every port and the reader, and loads that company's
    // list; returns how many scales it has.
    virtual int recarregaEmpresa(int codigoEmpresa, const QString &nomeEstacao) = 0;
    // The station closes: the barcode reader's port is closed.
    virtual void fechaLeitor() = 0;
    // The station goes: every port closed and freed, the list too.
    virtual void fechaTodas() = 0;
    // cmbBalanca: the list's descriptions, and another scale chosen.
    virtual QStringList descricoes() const = 0;
    virtual void escolhe(int indice) = 0;

    // The weighing. b_Liga: the readers start a new reading (and the weight file is deleted),
    // and reading off.
    virtual void liga() {}
    virtual void desliga() {}
    // The weight request of a scale that answers on request; true when it was written.
    virtual bool enviaPedidoPrix() { return false; }
    // The scale port's input cleared, with the frames not yet handled.
    virtual void limpaEntrada() {}
    // The chosen scale's configuration, when the scales hold one of their own.
    virtual std::optional<perifericos::TParametrizacaoPeriferico> parametroEscolhido() const { return std::nullopt; }
    // What the readers judge frames by.
    virtual void defineSituacao(const SituacaoLeitura &) {}
    // Nova_Pesagem of the readers: true, a new weighing is armed (F1, a request sent); false,
    // the weighing made its box and the readings are used.
    virtual void defineNovaPesagem(bool) {}

    // Set by the station: a frame was handled; the readers found a stable weight and the
    // automatic confirmation is on; a scale that answers on request sent a frame.
    std::function<void(const LeituraBalanca &)> aoLer;
    std::function<void()> aoEstabilizar;
    std::function<void()> aoResponderPrix;
};

// Who calls the stop control: the station is the production exit.
enum class TPrograma { EntradaProducao = 0, SaidaProducao = 1 };

// The production stop control, as the station drives it when `utiliza_controle_paradas` = 1.
class ParadasDaEstacao {
public:
    virtual ~ParadasDaEstacao() = default;
    // Once at the show: sets the window up for the line, starts the idle detection, and shows a
    // stop left open on this workstation.
    virtual void gerenciarParada(TPrograma programa, double linhaProducao) = 0;
    // The operator chose another line on the station.
    virtual void atualizaLinhaProducao(double novaLinha) = 0;
    // The station's current production order (0 when none).
    virtual void setIdTabelaPCP(double idTabelaPcp) = 0;
    // "<F12> Parar": a stop now.
    virtual void ativaParadaProducao() = 0;
    // A confirmation at the station: activity for the idle detection.
    virtual void registraImpressaoConfirmada() {}
};

// The box the confirm step asks for (ImprimeEtiqueta): how many labels, no box number for a
// new box, and the numbers the weighing kept.
struct PedidoEtiqueta {
    int quantidade = 1;
    QString numeroCaixa;
    bool reimpressao = false;
    double pesoBruto = 0;
    double pesoLiquido = 0; // Peso_Gravar
    double tara = 0;        // p_tara
    double pesoPadraoReal = 0;
    double pecas = 0;       // p_quantidade
    QDate data;             // p_data
};

// The features of the next issues. An empty hook does nothing (and answers its default).
struct GanchosEstacao {
    // Order selection: Q_OrdemProducao opened at the show.
    std::function<void()> abreOrdemProducao;
    // Q_OrdemProducao reopened for the product (after a line or process change, and in the
    // weighing's confirm step for codigo_produto_new); answers the order item's id of its
    // current row (id_item_tabela_pcp_new): the first row, or the order the operator chose
    // while the list still holds it; empty without rows.
    std::function<QString(const QString &codigoProduto)> reabreOrdemProducao;
    std::function<void(const QString &codigoProduto)> LocalizaOrdemProducao;
    // The next order that still produces the product of the product field.
    std::function<void()> LocalizaProximaOrdem;
    // The current order of the order list (Q_OrdemProducao); empty: vIdTabelaPcP.
    std::function<double()> idOrdemAtual;
    // The process product grid (order, process, only this workstation's products, workstation).
    std::function<void(double idTabelaPcp, double idProcesso, bool filtraMinhaEstacao, const QString &nomeTerminal)>
        atualizarGridProdutosProcessos;
    // Whether this workstation has terminal products of type "S" ("Minha Estação").
    std::function<bool()> minhaEstacaoTemProdutos;
    // What the order selection calls in product entry: the product of a GTIN-13 read (empty:
    // none); the product field's enter, and its exit with the product the field holds; the
    // product detail reopened for an order (0: none), item, product and origin (true when it
    // has a row); the dates recomputed for the chosen order.
    std::function<QString(const QString &codigoBarra)> produtoDoCodigoBarras;
    std::function<void()> Edit2Enter;
    std::function<void()> Edit2Exit;
    std::function<bool(double idTabelaPcp, const QString &idItemTabelaPcp, const QString &codigoProduto,
                       const QString &origem)>
        reabreDetalhesProduto;
    std::function<void()> recalculaDatas;
    // Multiple labels: the label quantity window stopped (its cancel, then its close).
    std::function<void()> paraQuantidadeEtiquetas;
    // Pallets at the station: the order list opened or another order chosen; whether its
    // current item builds pallets, with the item's own pallet label layout (Null: none). A
    // missing homogeneous layout is refused there (RecusaEstacao).
    std::function<void(bool imprimeEtiquetaPallet, const QVariant &idLayoutEtiquetaPallet)> palletDaOrdem;

    // Lot, tare and standard weight: the recipient panel for the product, the last recipient,
    // the recipient tare; the standard weight emptied and applied.
    std::function<void()> preparaRecipiente;
    std::function<void()> AtualizaPesoPadrao;
    // The standard-weight modes of a product just prepared (ConfiguraPesoPadrao(1)).
    std::function<void()> modosPesoPadrao;
    std::function<void()> B_LoteClick;
    std::function<void()> B_TaraClick;
    // The lot of the product and operation (production start, product preparation, after a
    // box); the tare recomputed (a negative tare throws RecusaEstacao: the caller's action
    // stops); product entry: the recipient panel of a product code, the standard-weight modes
    // (1 from the product entry). The station fills these itself (LoteTara).
    std::function<void()> BuscaLote;
    // The tare, or nothing when it cannot be read.
    std::function<std::optional<double>()> Atualiza_Tara;
    std::function<void(const QString &codigoProduto)> ConfiguraRecipiente;
    std::function<void(int doProduto)> ConfiguraPesoPadrao;
    // Weighing: the scale port's input buffer cleared (the lot change and the standard weight
    // ask for it).
    std::function<void()> limpaBufferBalanca;

    // Balance and summaries: the production summary of the user and the order.
    std::function<void(const QString &nomeUser, double idOp)> BuscaResumoProducao;

    // Multiple labels and slaughter lots: whether the slaughter-lot panel shows; the lot list
    // of an order (0: the empty list); F3 with the panel: prefill the list.
    std::function<bool()> ConfiguraLoteAbate;
    std::function<void(double idTabelaPcp)> CarregaLotesAbateOP;
    std::function<void()> preencheListaLotes;
    std::function<void()> b_confirmaLoteClick;

    // Pre-labels: whether the pre-label button shows; F9; F3 without the lot panel.
    std::function<bool()> preEtiquetaVisivel;
    std::function<void()> LerPreEtiqueta;
    std::function<void()> ConfereEtiquetasInternas;

    // Product entry: a code from the serial barcode reader.
    std::function<void(const QString &codigo)> entradaProduto;

    // Weighing: the Prix waiting rule at the show; production started (F1); confirm (F5).
    // The station's weighing cycle fills regraEsperaPrix and BitBtn3Click.
    std::function<void()> regraEsperaPrix;
    std::function<void()> iniciaProducao;
    std::function<void()> BitBtn3Click;

    // What the weighing calls in the product entry and the lot, tare and standard weight
    // (reabreDetalhesProduto and BuscaLote are declared above).
    // The pieces field's exit: false when the pieces are refused (it told the operator).
    std::function<bool()> AdrockSpinEdit1Exit;

    // What decides whether a box may go, from the next issues. Each answers false when it
    // refused (and told the operator). While a hook is empty and its check applies, the
    // confirm step refuses: nothing is issued unchecked.
    std::function<bool()> VerificaQuantidadeProduzida; // the order's planned quantity
    std::function<bool()> VerificaPrateleira;          // the shelf control
    // The slaughter-lot list: rows of 0 pieces removed; false when it is empty (the station
    // then says "É necessário confirmar os Lotes <F3> ").
    std::function<bool()> confirmaLotesAbate;
    // The label quantity window (multiple labels), shown modally; it issues the boxes.
    std::function<void()> TF_QtdeEtiquetas;
    // The station pallet: closed with its label when its balance is out.
    std::function<void()> fechaPalletEstacao;
    // The box issue (label request to the worker). Empty: refused, nothing written. When the
    // box went out, the worker shows "Pesagem Realizada" (CicloPesagem::mostraEtiquetaExpedida).
    std::function<void(const PedidoEtiqueta &pedido)> ImprimeEtiqueta;

    // Corrections: each is called only after the station checked the user's right again.
    std::function<void()> estorno;               // F11, reversal right "T"
    std::function<void()> estornaUltimaEtiqueta; // Alt+F11, "T" or "U"
    std::function<void()> ultimaEtiqueta;        // F8
    std::function<void()> segundaVia;            // F10

    // Pallets at the station.
    std::function<void()> b_palletClick;
    std::function<void()> b_reabrirpalletClick;
};

} // namespace estacao
