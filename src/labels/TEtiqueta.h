#pragma once

// A label request: what a screen asks the label worker to produce. Copied by value into
// the worker; the caller's copy never changes. A screen that has no use for a field leaves
// it zero, empty or null.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace etiquetas {

// The pieces of one box that come from one slaughter lot.
struct TLoteAbate {
    QVariant idLoteAbate;
    QVariant quantidadePeca;
};

// What the worker does to the calling screen. Each step runs on the main thread while the
// worker waits; an empty function means the screen has no such element. The screen keeps
// whatever it captures alive for as long as the worker runs (or captures QPointers).
struct TelaEtiqueta {
    // Status bar: clear its panels and switch to one text (first call), then set the text.
    std::function<void(const QString &texto)> BarraStatus;
    // Progress bar: maximum and position.
    std::function<void(int maximo, int posicao)> BarraProgressao;
    // Screen views reopened after each label. A throw from Q_BuscaPallet is reported to the
    // operator; from the others it is ignored.
    std::function<void()> Q_Rastreabilidade;
    std::function<void()> Q_Resumo;
    std::function<void()> Q_BuscaPallet;
    std::function<void()> Q_SaldoProducao; // keeps its current product itself
    // Shown for 800 ms after each printed box.
    std::function<void(bool visivel)> pnlConfirmaPesagem;
    // The operator message window (text, font size, error sound), modal, only "OK". Empty:
    // the library's prompt seam (host::Interacao) shows it.
    std::function<void(const QString &texto, int tamanhoFonte, bool somErro)> mensagem;
};

struct TEtiqueta {
    std::shared_ptr<TelaEtiqueta> tela; // none: no screen steps but messages through host::Interacao

    qint32 iteracaoEtiquetas = 0;
    bool geraLoteEntrada = false;
    bool geraProducaoAutomatica = false;
    bool validaTesteira = false;
    bool seta2ViaImpressa = false;
    QVariant idMotivoSegundaVia;
    bool validaPcPrdRastreabilidade = false;
    bool atualizaPrateleira = false;
    bool usaSpoolImpressora = false;
    bool imprimeTesteira = false;
    bool utilizaRendimento = false;
    bool OrdemProducaoGenerica = false;
    bool retornoValidacaoTesteira = false;
    qint32 qtdEtiquetas = 0;
    bool validaQtdMinima = false;
    qint32 qtdPcMinima = 0;
    bool validaQtdMaxima = false;
    qint32 qtdPcMaxima = 0;
    bool validaPesoMinimoMaximo = false;
    double pesoMinimo = 0;
    double pesoMaximo = 0;
    bool ImprimePallet = false;
    double PreEtiquetaID = 0;
    double PreEtiquetaQtdePecas = 0;
    QString PreEtiquetasLeitura;
    QVariant idLoteEntradaGerado;
    QString origemProcessoLinha;
    QString operacaoProcessoTela;
    double sequencialProduto = 0;
    QString codigoProduto;
    QString unidadeMedidaProduto;
    QString tipoPrateleira;
    QString portaImpressora;
    qint32 qtdPC = 0;
    bool validaTara = false;
    double tara = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    bool validaPeso = false;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    QDateTime dataProducao;
    QDateTime dataImpressa;
    bool validarDataValidade = false;
    QDateTime dataValidade;
    QVariant dataAbate;
    QVariant dataCongelamento;
    QVariant sexo;
    qint32 producao = 0;
    qint32 reimpressao = 0;
    qint32 reprocessamento = 0;
    qint32 reclassificacao = 0;
    double tipoMovimento = 0;
    QString especieMovimento;
    QString numeroCaixa; // empty: draw one; "ISENTO" (any case): never draw
    QString codigoSif;
    double numeroLote = 0;
    double idParametroLote = 0;
    QVariant idLocalProducao;
    QVariant tipoEmbalagem;
    QVariant idOrdemVenda;
    QVariant sequencialPedido;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QVariant idLoteAnteriorRep;
    QString cracha;
    QVariant idCarcacaPesagem;
    QVariant idLoteEntrada;
    qint32 banda = 0;
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    bool validaIdiomaProduto = false;
    QVariant idIdioma;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0;
    bool imprimeCodigoFabricaCodBar = false;
    QString codigoFabricaCodBar;
    QString sqlFixaImpressao;
    QVariant codigoCliente;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idPallet;
    QVariant idGancheira;
    qint16 atualizaLoteAbate = 0;
    QString nomeTerminal;
    // Owned by the request copy in the worker; emptied once credited.
    std::shared_ptr<QList<TLoteAbate>> listaLoteAbate;
    double pesoPadraoReal = 0;
    bool utilizaProcessoProducao = false;
    double idProcesso = 0;
    QString agruparProcesso;
    double qtdeVara = 0;
    double idRecipienteIndustrial = 0;
    double taraTotalVara = 0;
    double pesoRecipiente = 0;
    // Internal labels to link to the new box (their ids).
    QList<QVariant> Q_EtiquetaInterna;
    QString rastreabilidade;
    // Extra label parameters: name and value, both text.
    QList<QPair<QString, QString>> Q_ParametrosAdicionais;
    bool etiquetaInterna = false;
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
    QString dataBaseName; // blank: the screen's connection, "data_base"
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;
    QString codigoBarrasEtiquetaInterna;
    QVariant idRecepcaoOrigem;
    QVariant idRastreioOrigem;
    bool etiquetaRetornoMateriaPrima = false;
    double pesoRetornoMateriaPrima = 0;
    double qtdeEtiquetaRetorno = 0;
};

} // namespace etiquetas
