#pragma once

// Putting pallets away at chamber addresses (Entrada) and taking them out (Saída): every
// check the addressing screen makes, its list of handled pallets and the commits. No widgets:
// the screen hands in how messages are shown and reads the state back after each step.

#include "host/Sessao.h"
#include "host/TextoFonte.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

namespace codigos {
class DecodificadorCodigo;
}

namespace db {
class Query;
}

namespace storage {

inline constexpr host::TextoFonte kCamaraNaoEncontrada{"storage", QT_TRANSLATE_NOOP("storage", "Atenção! Câmara não encontrada ou não pertence a Empresa conectada. Por favor, verifique!")};
inline constexpr host::TextoFonte kEnderecoNaoEncontrado{"storage", QT_TRANSLATE_NOOP("storage", "Endereço não encontrado ou não disponível!")};
inline constexpr host::TextoFonte kEnderecoUnicoOcupado{"storage", QT_TRANSLATE_NOOP("storage", "OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Único e já existe um pallet endereçado.")};
inline constexpr host::TextoFonte kEnderecoJaAlocado{"storage", QT_TRANSLATE_NOOP("storage", "OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado já alocado.")};
inline constexpr host::TextoFonte kColetivoCapacidade{"storage", QT_TRANSLATE_NOOP("storage", "OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Coletivo com Capacidade para ")};
inline constexpr host::TextoFonte kColetivoPallets{"storage", QT_TRANSLATE_NOOP("storage", " Pallets")};
inline constexpr host::TextoFonte kColetivoJaExistem{"storage", QT_TRANSLATE_NOOP("storage", "e já existe(m) ")};
inline constexpr host::TextoFonte kColetivoEnderecados{"storage", QT_TRANSLATE_NOOP("storage", " Pallets endereçados.")};
inline constexpr host::TextoFonte kEnderecoBloqueado{"storage", QT_TRANSLATE_NOOP("storage", "Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"")};
inline constexpr host::TextoFonte kInformeEndereco{"storage", QT_TRANSLATE_NOOP("storage", "Atenção!\rÉ necessário informar o Endereço antes de realizar a leitura do Pallet.")};
inline constexpr host::TextoFonte kForaPadraoPrimeira{"storage", QT_TRANSLATE_NOOP("storage", "Etiqueta fora do Padrão de Pallet!\rA 1° posição deve ser \"P\" e foi lido \"")};
inline constexpr host::TextoFonte kForaPadraoNumerico{"storage", QT_TRANSLATE_NOOP("storage", "Etiqueta fora do Padrão de Pallet!\rO N° do Pallet lido \"")};
inline constexpr host::TextoFonte kDeveSerNumerico{"storage", QT_TRANSLATE_NOOP("storage", "\" deve ser numérico!")};
inline constexpr host::TextoFonte kPalletNaoEncontrado{"storage", QT_TRANSLATE_NOOP("storage", "\" não encontrado!")};
inline constexpr host::TextoFonte kOperacaoNaoPermitidaPallet{"storage", QT_TRANSLATE_NOOP("storage", "Operação não permitida! O Pallet \"")};
inline constexpr host::TextoFonte kEsta{"storage", QT_TRANSLATE_NOOP("storage", "\" está \"")};
inline constexpr host::TextoFonte kMercadoDifere{"storage", QT_TRANSLATE_NOOP("storage", "Mercado de Destino do Pallet difere do Mercado de Destino do Endereço.")};
inline constexpr host::TextoFonte kMercadoDoPallet{"storage", QT_TRANSLATE_NOOP("storage", "Mercado de Destino do Pallet: ")};
inline constexpr host::TextoFonte kMercadoDifereEndereco{"storage", QT_TRANSLATE_NOOP("storage", " difere do Mercado de Destino do Endereço.")};
inline constexpr host::TextoFonte kJaExistem{"storage", QT_TRANSLATE_NOOP("storage", "Já existem ")};
inline constexpr host::TextoFonte kPalletsDoProduto{"storage", QT_TRANSLATE_NOOP("storage", " Pallets do Produto ")};
inline constexpr host::TextoFonte kNaoMisturar{"storage", QT_TRANSLATE_NOOP("storage", " endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!")};
inline constexpr host::TextoFonte kMistoNaoPermitido{"storage", QT_TRANSLATE_NOOP("storage", "Em endereços que não permitem misturar produtos, não é permitido endereçar pallets mistos! Por favor, verifique")};
inline constexpr host::TextoFonte kPalletNaoInformado{"storage", QT_TRANSLATE_NOOP("storage", "Pallet não informado!")};
inline constexpr host::TextoFonte kInformeOperacao{"storage", QT_TRANSLATE_NOOP("storage", "Necessário informar a Operação!")};
inline constexpr host::TextoFonte kOperacaoCancelada{"storage", QT_TRANSLATE_NOOP("storage", "Operação cancelada!")};
inline constexpr host::TextoFonte kEstacaoNaoConfigurada{"storage", QT_TRANSLATE_NOOP("storage", "Atenção!\rEstação de trabalho ")};
inline constexpr host::TextoFonte kNaoConfiguradaParametros{"storage", QT_TRANSLATE_NOOP("storage", " não configurada nos Parâmetros de Produção!")};

// A failed commit: the server's message, two line breaks and "Operação cancelada!". The
// guard shows it in the error window.
class ErroEnderecamento : public std::runtime_error {
public:
    explicit ErroEnderecamento(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// How the screen shows the operator's refusals. Left empty, both go to the operator prompts.
struct AcoesEnderecamento {
    std::function<void(const QString &texto)> aviso; // operator message window, OK only
    std::function<void(const QString &texto)> erro;  // standard error box
};

// What the last code did, so the screen knows where the focus goes.
enum class ResultadoCodigo { Ignorado, Camara, Endereco, Pallet, Recusado };

class EnderecamentoPallet {
public:
    struct Parametros {
        bool mensagemAutomatica = false;
        bool informaCamara = false;
    };

    EnderecamentoPallet(host::Sessao sessao, AcoesEnderecamento acoes = {});
    ~EnderecamentoPallet();

    const host::Sessao &sessao() const { return m_sessao; }
    const Parametros &parametros();
    void recarregaParametros() { m_parametros.reset(); }

    // 'E' (Entrada) or 'S' (Saída). Changing it empties the list.
    QChar operacao() const { return m_operacao; }
    void defineOperacao(QChar operacao);

    // The chamber code typed (0 none). Unknown: the error box, false. Known: its description,
    // and the first available address of it is proposed.
    bool informaCamara(double codigo);
    // The address code typed (0 none), with every availability check; a refusal clears it.
    bool informaEndereco(double codigo);
    // An address chosen in the search: no capacity checks, only the block.
    bool escolheEndereco(double codigo);

    double codigoCamara() const { return m_codigoCamara; }
    QString descricaoCamara() const { return m_descricaoCamara; }
    double codigoEndereco() const { return m_codigoEndereco; }
    QString descricaoEndereco() const { return m_descricaoEndereco; }
    QVariant idCamara() const { return m_idCamara; }
    QVariant idEndereco() const { return m_idEndereco; }

    // One scanned or typed code (dispatch by its first character).
    ResultadoCodigo processaCodigo(const QString &codigo);
    // A pallet label; accepted pallets join the list and the whole list is committed again.
    bool lePallet(const QString &codigo);
    // Runs the operation over every listed pallet in one transaction. False on a refusal
    // (everything rolled back); a database error throws ErroEnderecamento.
    bool confirma();

    // The pallets handled since the last reset, and the query the grid shows.
    const QList<double> &pallets() const { return m_pallets; }
    db::Query &lista() { return *m_lista; }
    void reiniciaLista();
    void atualizaLista();

    // The searches' statements (the company and the chamber come from the session).
    QString sqlPesquisaCamara() const;
    QString sqlPesquisaEndereco();

private:
    // The pallet lePallet has just read and checked: the confirmation neither checks it again
    // nor reloads the list to find its market.
    struct PalletLido {
        double id;
        QVariant mercado;
    };
    struct Linha {
        double id;
        QVariant mercado;
        bool verificado; // checked in this same read
    };
    bool confirma(const PalletLido *lido);
    bool linhasSemReler(const PalletLido &lido, QList<Linha> &linhas) const;
    bool verificaBloqueio(double idEndereco);
    bool verificaMistura(double idPallet, const QVariant &idEndereco, const QVariant &idCamara);
    bool mercadoDifere(const QVariant &mercadoPallet) const;
    void aviso(const QString &texto);
    void erro(const QString &texto);
    std::unique_ptr<db::Query> cria(const QStringList &sql);

    host::Sessao m_sessao;
    AcoesEnderecamento m_acoes;
    std::unique_ptr<Parametros> m_parametros;
    QChar m_operacao = QLatin1Char('E');
    double m_codigoCamara = 0;
    QString m_descricaoCamara;
    double m_codigoEndereco = 0;
    QString m_descricaoEndereco;
    QVariant m_idCamara;
    QVariant m_idEndereco;
    QVariant m_mercadoEndereco; // null: any market
    QStringList *m_avisosAdiados = nullptr; // set while a confirmation's transaction is open
    QList<double> m_pallets;
    std::unique_ptr<db::Query> m_lista;
    std::unique_ptr<codigos::DecodificadorCodigo> m_decodificador; // pallet SSCCs
};

} // namespace storage
