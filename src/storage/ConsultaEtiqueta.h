#pragma once

#include "host/Sessao.h"
#include "host/TextoFonte.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace codigos {
class DecodificadorCodigo;
}

namespace storage {

inline constexpr host::TextoFonte kCodigoInvalido{
    "storage", QT_TRANSLATE_NOOP("storage", "Código de barra inválido !")};
inline constexpr host::TextoFonte kCaixaNaoLocalizada{
    "storage", QT_TRANSLATE_NOOP("storage", "Caixa não localizada !")};
inline constexpr host::TextoFonte kSemHistoricoEnderecamento{
    "storage", QT_TRANSLATE_NOOP("storage", "Etiqueta sem Histórico de Endereçamento!")};
inline constexpr host::TextoFonte kSemDetalhes{
    "storage", QT_TRANSLATE_NOOP("storage", "Etiqueta informada não possui detalhes!")};
// The inquiry's own spelling of the unparameterized barcode refusal.
inline constexpr host::TextoFonte kCodigoNaoParametrizado{
    "storage", QT_TRANSLATE_NOOP("storage", "Códio de Barras não parametrizado!")};

// The box shown by the inquiry: the live box or, once reversed, its reversed copy.
struct DadosCaixa {
    double idLoteEntrada = 0;
    QString numeroCaixa;
    bool estornada = false;
    QString produto;          // code - description
    QString lote;             // number - description
    double quantidade = 0;
    double pesoBruto = 0;
    double tara = 0;
    double pesoLiquido = 0;
    QString camara;
    QString endereco;
    QDate dataProducao;       // slaughter date when known, else production date
    QDate dataValidade;
    QString idPallet;
    QString situacaoPallet;   // INCOMPLETO, ENCERRADO, COMPLETO
    QString ordemProducao;
    QString sif;
    QString almoxarifado;     // code - name
    QString emissao;          // label time, dd/MM/yyyy HH:mm:ss
    QString habilitacao;      // the market's short name
    QString segundaVia;       // "2ª VIA" when reprinted
    QString usuarioCancelamento;
    QDateTime dataCancelamento;
    QDate dataEstorno;
    QString usuarioEstorno;
    QString motivoEstorno;    // id - description
};

// Kinds of history rows; each has its text, status, colour and line captions.
enum class TipoOperacao {
    EstornoProducao,
    ExcluidaDevolucao,
    ExcluidaRecepcao,
    Bloqueio,
    Desbloqueio,
    Recepcao,
    RecepcaoNfeCancelada,
    Expedicao,
    Faturamento,
    Devolucao,
    Requisicao,
    CanceladaInventario,
    Consumo,
    DesclassificacaoQuartos,
    Producao,
    Reclassificacao,
};

enum class Cor { Verde = 0, Vermelho = 1, Cinza = 2 };

struct Operacao {
    TipoOperacao tipo{};
    QString operacao;
    QString status;
    Cor cor = Cor::Cinza;
    QDateTime data;
    QStringList linhas; // always six
    QString peso;       // "25.00 Kg"
    int sequencia = 0;  // 1 = oldest
};

// A record of where the box was stored.
struct Movimentacao {
    QDateTime entrada;
    QDateTime saida;
    QString camara;
    QString endereco;
    QString usuario;
};

// One source of the meat in the box.
struct Rastreio {
    QDate data;
    QString lote;
    QString origem;
    double peso = 0;
};

// The outcome of decoding a typed or scanned box code.
struct Decodificacao {
    QString numeroCaixa; // empty when refused
    QString recusa;      // the message when refused
};

// The label inquiry: decodes the code, reads the box, its history and the two drill-downs.
// Only reads.
class ConsultaEtiqueta {
public:
    explicit ConsultaEtiqueta(host::Sessao sessao = host::Sessao::daTela());
    ~ConsultaEtiqueta();

    // The box number of a box code, by the code's barcode layout (and the factory code when
    // the company prints it); refused when the layout's field does not lie inside the code.
    Decodificacao decodifica(const QString &codigo);
    // Whether the code's length has a barcode layout.
    bool layoutConhecido(const QString &codigo);

    // The box by its number, the newest label first when a reversed copy shares it.
    std::optional<DadosCaixa> caixa(const QString &numeroCaixa);
    // Every operation of the box, newest first.
    QVector<Operacao> historico(const QString &numeroCaixa);
    // The badge: the colour of the newest operation; grey without any.
    static Cor corStatus(const QVector<Operacao> &historico);

    QVector<Movimentacao> enderecamento(double idLoteEntrada);
    QVector<Rastreio> rastreabilidade(double idLoteEntrada, const QDate &dataAbate);

    // Text, status, colour and captions of a kind.
    static Operacao modelo(TipoOperacao tipo);

    // The statements, for the plans the benchmark prints.
    static QString sqlCaixa();
    static QString sqlHistorico();

private:
    host::Sessao m_sessao;
    std::unique_ptr<codigos::DecodificadorCodigo> m_decodificador;
};

} // namespace storage
