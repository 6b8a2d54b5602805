#pragma once

// Reading pallet and box labels onto pallets: the code handler of the pallet screen, the
// pallet label (`LePallet`) and the box label (`LeCaixa`) with every check in its order.
// No widgets of its own: the screen hands in its actions (messages, sounds, scanner, list).

#include "host/Sessao.h"
#include "host/TextoFonte.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace db {
class Query;
}

namespace codigos {
class DecodificadorCodigo;
}

namespace pallet {

// Operator texts, exactly as the plant knows them ("\r" is a line break).
inline constexpr host::TextoFonte kPalletInvalido{"pallet", QT_TRANSLATE_NOOP("pallet", "Pallet inválido !")};
inline constexpr host::TextoFonte kPalletEncerrado{"pallet", QT_TRANSLATE_NOOP("pallet", "Pallet encerrado! ")};
inline constexpr host::TextoFonte kPalletConcluido{"pallet", QT_TRANSLATE_NOOP("pallet", "Pallet concluido! ")};
inline constexpr host::TextoFonte kEtiquetaNaoLocalizada{"pallet", QT_TRANSLATE_NOOP("pallet", "Etiqueta não localizada!")};
inline constexpr host::TextoFonte kOrigemLinhaDiferente{"pallet", QT_TRANSLATE_NOOP("pallet", "Atenção! Tipo de Linha do Produto,  diferente das Outras Etiquetas deste Pallet.")};
inline constexpr host::TextoFonte kJaPertenceAoPallet{"pallet", QT_TRANSLATE_NOOP("pallet", "Esta Etiqueta já pertence ao Pallet ")};
inline constexpr host::TextoFonte kPertenceAoPallet{"pallet", QT_TRANSLATE_NOOP("pallet", "Esta Etiqueta pertence ao Pallet ")};
inline constexpr host::TextoFonte kNaoEstaEmMontagem{"pallet", QT_TRANSLATE_NOOP("pallet", " que não está em montagem neste momento.")};
inline constexpr host::TextoFonte kDesejaAbrirPallet{"pallet", QT_TRANSLATE_NOOP("pallet", "\rDeseja abrir o pallet para montagem?")};
inline constexpr host::TextoFonte kEtiquetaExpedida{"pallet", QT_TRANSLATE_NOOP("pallet", "Esta etiqueta está expedida no sistema !")};
inline constexpr host::TextoFonte kEtiquetaCancelada{"pallet", QT_TRANSLATE_NOOP("pallet", "Esta etiqueta está cancelada no sistema !")};
inline constexpr host::TextoFonte kDestinoAbateDiferente{"pallet", QT_TRANSLATE_NOOP("pallet", "Esta etiqueta pertence a uma Ordem Venda com o Destino Abate Diferente do Pallet!")};
inline constexpr host::TextoFonte kProdutoInvalido{"pallet", QT_TRANSLATE_NOOP("pallet", "Não é possível inserir este produto neste pallet!\rProduto inválido!")};
inline constexpr host::TextoFonte kContratoDiferente{"pallet", QT_TRANSLATE_NOOP("pallet", "Esta caixa não pertence ao contrato (Ordem Venda) nº ")};
inline constexpr host::TextoFonte kProblemasInsercao{"pallet", QT_TRANSLATE_NOOP("pallet", "Problemas na inserção da Etiqueta.")};
inline constexpr host::TextoFonte kProcessoCancelado{"pallet", QT_TRANSLATE_NOOP("pallet", "Processo Cancelado!")};
// The connection went while the box was being put on the pallet and the server could not be
// asked afterwards whether it got there.
inline constexpr host::TextoFonte kLeituraNaoConfirmada{"pallet", QT_TRANSLATE_NOOP("pallet", "Não foi possível confirmar se a caixa entrou no pallet. Leia a caixa novamente.")};

// An error of the reading that reaches the error window through the guard (what() is UTF-8).
class ErroLeitura : public std::runtime_error {
public:
    explicit ErroLeitura(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Which text area of the operator message window holds the text.
enum class Texto { Grande, Pequeno }; // Panel1, Label1
enum class TipoMensagem { Aviso, Pergunta };

// What the screen does for the reading. Every member may be left empty: messages then go to the
// operator prompts (host::Interacao), the OK sound to the platform sound, the rest does nothing.
struct AcoesLeitura {
    // Shows an operator message; returns 1 (OK), 6 ("&Sim") or 7 ("&Não").
    std::function<int(const QString &texto, Texto, TipoMensagem)> mensagem;
    std::function<void()> somOk;
    std::function<void()> pausaLeitor;
    std::function<void()> reiniciaLeitor; // ReiniciaLeituraPorta
    // Refreshes the list and moves it to the pallet `numeroPallet` (when not empty).
    std::function<void(const QString &numeroPallet)> atualizaLista;
    // Enables or disables "Encerrar" (by the list's current row).
    std::function<void(bool habilitado)> habilitaEncerrar;
    // A full pallet refused the box: the pallet `numeroPallet` is to be closed instead.
    std::function<void(const QString &numeroPallet)> encerrar;
    // Reopens the totals for the list's current row.
    std::function<void()> atualizaTotais;
    // Prints the box label of `numeroCaixa` when a box layout was chosen at assembly; called
    // only for a box really added and committed.
    std::function<void(const QString &numeroCaixa)> imprimeEtiquetaCaixa;
};

// An operator message through the prompt seam, for a reading without a screen of its own.
int mensagemOperador(const QString &texto, Texto area, TipoMensagem tipo);

class LeituraPallet {
public:
    // `decodificador` may be the screen's (shared with its other readers); one of our own
    // is made when none is given.
    explicit LeituraPallet(host::Sessao sessao, AcoesLeitura acoes = {},
                           codigos::DecodificadorCodigo *decodificador = nullptr);
    ~LeituraPallet();
    LeituraPallet(const LeituraPallet &) = delete;
    LeituraPallet &operator=(const LeituraPallet &) = delete;

    AcoesLeitura &acoes() { return m_acoes; }
    codigos::DecodificadorCodigo &decodificador() { return *m_decodificador; }

    // The pallet boxes go to; empty when none.
    QString numero_pallet;
    // The code being processed (trimmed); cleared after each code.
    QString DadosEntrada;

    // The list's current row, kept by the screen as its grid moves. The checks never use it:
    // they concern `numero_pallet`, the pallet the box goes to, even when the operator has
    // moved the grid to another pallet.
    struct LinhaLista {
        QVariant id_pallet;
        QVariant id_destino_abate;
        QString situacao; // as the list shows it ("COMPLETO" ...)
    } linhaAtual;

    // One scanned or typed code (pallet or box label).
    void ComDataPacketLeitorPacket(const QString &codigo);
    // The pallet label in `DadosEntrada`.
    void LePallet();
    // The box label in `DadosEntrada`.
    void LeCaixa();

    const host::Sessao &sessao() const { return m_sessao; }
    // Company, workstation and language as the screen found them when shown. The connection
    // stays the one the queries were made for.
    void defineSessao(const host::Sessao &sessao);

    // Company parameters, read on first use (the screen's controller hands in the ones it read).
    struct Parametros {
        bool mensagemAutomatica = false;
        bool bloqueiaDestino = false;
    };
    const Parametros &parametros();
    void defineParametros(const Parametros &p) { m_parametros = p; }
    bool mensagemAutomatica() { return parametros().mensagemAutomatica; }
    bool bloqueiaDestinoAbate() { return parametros().bloqueiaDestino; }
    void recarregaParametros() { m_parametros.reset(); }

    // Pauses the scanner now and resumes it (dropping what arrived meanwhile) when the scope
    // ends, on every path.
    class PausaLeitor {
    public:
        explicit PausaLeitor(LeituraPallet &leitura);
        ~PausaLeitor();
        PausaLeitor(const PausaLeitor &) = delete;
        PausaLeitor &operator=(const PausaLeitor &) = delete;

    private:
        LeituraPallet &m_leitura;
    };

    // The queries, for the screen and the tests.
    db::Query &Q_LoteEntrada() { return *m_loteEntrada; }
    db::Query &Q_BuscaPallet() { return *m_buscaPallet; }
    // Opens Q_BuscaPallet for `idPallet`.
    db::Query &abreBuscaPallet(double idPallet);

    // The checks the allocation by hand repeats, as reading makes them.
    // A normal pallet (Q_BuscaPallet) that already holds exactly its minimum.
    static bool palletCheio(const db::Query &buscaPallet);
    // A box of another slaughter destination than the pallet's (null counts as 0), when
    // the company blocks that.
    bool destinoAbateRecusado(const QVariant &destinoPallet, const QVariant &destinoCaixa);
    // The pallet (Q_BuscaPallet) takes the product `produtoCaixa`: its own, a similar child
    // of it, or any product when it is not a product pallet.
    bool produtoAceito(const db::Query &buscaPallet, const QString &produtoCaixa);

private:

    int mensagem(const QString &texto, Texto area, TipoMensagem tipo = TipoMensagem::Aviso);
    void somOk();
    void pausa();
    void reinicia();
    void fecharPallet(double idPallet);
    void adicionaCaixa(double idPallet, const QVariant &idCamara, const QVariant &idLoteEntrada,
                       const QString &numeroCaixa);
    // Whether the box is on the pallet now, asked again after a lost connection (which this
    // reconnects); empty when the server cannot be asked.
    std::optional<bool> caixaNoPallet(double idPallet, const QVariant &idLoteEntrada);

    host::Sessao m_sessao;
    AcoesLeitura m_acoes;
    std::unique_ptr<codigos::DecodificadorCodigo> m_decodificadorProprio;
    codigos::DecodificadorCodigo *m_decodificador;
    std::unique_ptr<db::Query> m_loteEntrada;        // Q_LoteEntrada
    std::unique_ptr<db::Query> m_validaOrigemLinha;  // Q_ValidaOrigemLinha
    std::unique_ptr<db::Query> m_similar;            // Q_Similar
    std::unique_ptr<db::Query> m_buscaPallet;        // Q_BuscaPallet
    std::unique_ptr<db::Query> m_pallet;             // the pallet read of LePallet
    std::unique_ptr<db::Query> m_adiciona;           // adiciona_caixa_pallet
    std::unique_ptr<db::Query> m_confereCaixa;       // the box's pallet after a lost connection
    std::unique_ptr<db::Query> m_fechar;             // fechar_pallet
    std::unique_ptr<db::Query> m_qParametros;        // Q_Parametros
    std::optional<Parametros> m_parametros;
    int m_pausas = 0; // depth of PausaLeitor scopes
};

} // namespace pallet
