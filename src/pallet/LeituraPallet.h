#pragma once

// Reading pallet and box labels onto pallets: the code handler of the pallet screen, the
// pallet label (`LePallet`) and the box label (`LeCaixa`) with every check in its order.
// No widgets of its own: the screen hands in its actions (messages, sounds, scanner, list).

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace db {
class Query;
}

namespace pallet {

class DecodificadorCodigo;

// Operator texts, exactly as the plant knows them ("\r" is a line break).
inline const QString kPalletInvalido = QStringLiteral("Pallet inválido !");
inline const QString kPalletEncerrado = QStringLiteral("Pallet encerrado! ");
inline const QString kPalletConcluido = QStringLiteral("Pallet concluido! ");
inline const QString kEtiquetaNaoLocalizada = QStringLiteral("Etiqueta não localizada!");
inline const QString kOrigemLinhaDiferente =
    QStringLiteral("Atenção! Tipo de Linha do Produto,  diferente das Outras Etiquetas deste Pallet.");
inline const QString kJaPertenceAoPallet = QStringLiteral("Esta Etiqueta já pertence ao Pallet ");
inline const QString kPertenceAoPallet = QStringLiteral("Esta Etiqueta pertence ao Pallet ");
inline const QString kNaoEstaEmMontagem = QStringLiteral(" que não está em montagem neste momento.");
inline const QString kDesejaAbrirPallet = QStringLiteral("\rDeseja abrir o pallet para montagem?");
inline const QString kEtiquetaExpedida = QStringLiteral("Esta etiqueta está expedida no sistema !");
inline const QString kEtiquetaCancelada = QStringLiteral("Esta etiqueta está cancelada no sistema !");
inline const QString kDestinoAbateDiferente =
    QStringLiteral("Esta etiqueta pertence a uma Ordem Venda com o Destino Abate Diferente do Pallet!");
inline const QString kProdutoInvalido =
    QStringLiteral("Não é possível inserir este produto neste pallet!\rProduto inválido!");
inline const QString kContratoDiferente =
    QStringLiteral("Esta caixa não pertence ao contrato (Ordem Venda) nº ");
inline const QString kProblemasInsercao = QStringLiteral("Problemas na inserção da Etiqueta.");
inline const QString kProcessoCancelado = QStringLiteral("Processo Cancelado!");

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

// What the screen does for the reading. Every member may be left empty: messages and the OK
// sound then use the shared message window and the platform sound, the rest does nothing.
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
    // Presses "Encerrar" (does nothing when it is disabled).
    std::function<void()> encerrar;
    // Reopens the totals for the list's current row.
    std::function<void()> atualizaTotais;
    // Prints the box label of `numeroCaixa` when a box layout was chosen at assembly.
    std::function<void(const QString &numeroCaixa)> imprimeEtiquetaCaixa;
};

class LeituraPallet {
public:
    // `decodificador` may be the screen's (shared with its other readers); one of our own
    // is made when none is given.
    explicit LeituraPallet(AcoesLeitura acoes = {}, DecodificadorCodigo *decodificador = nullptr,
                           const QString &conexao = QStringLiteral("Data_Base"));
    ~LeituraPallet();
    LeituraPallet(const LeituraPallet &) = delete;
    LeituraPallet &operator=(const LeituraPallet &) = delete;

    AcoesLeitura &acoes() { return m_acoes; }
    DecodificadorCodigo &decodificador() { return *m_decodificador; }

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

    // The operator message of the pallet screen: the shared message window, scanner paused,
    // notices closing by themselves when `mensagem_automatica` = 1.
    int AvisoPallet(const QString &texto, Texto area, TipoMensagem tipo);

    // Company parameters, read on first use.
    bool mensagemAutomatica();
    bool bloqueiaDestinoAbate();
    void recarregaParametros() { m_parametros.reset(); }

    // The queries, for the screen and the tests.
    db::Query &Q_LoteEntrada() { return *m_loteEntrada; }
    db::Query &Q_BuscaPallet() { return *m_buscaPallet; }
    // Opens Q_BuscaPallet for `idPallet`.
    db::Query &abreBuscaPallet(double idPallet);

private:
    struct Parametros {
        bool mensagemAutomatica = false;
        bool bloqueiaDestino = false;
    };
    const Parametros &parametros();

    int mensagem(const QString &texto, Texto area, TipoMensagem tipo = TipoMensagem::Aviso);
    void somOk();
    void pausa();
    void reinicia();
    bool palletCheio(const db::Query &buscaPallet) const;
    void fecharPallet(double idPallet);
    void adicionaCaixa(double idPallet, const QVariant &idCamara, const QVariant &idLoteEntrada,
                       const QString &numeroCaixa);

    AcoesLeitura m_acoes;
    QString m_conexao;
    std::unique_ptr<DecodificadorCodigo> m_decodificadorProprio;
    DecodificadorCodigo *m_decodificador;
    std::unique_ptr<db::Query> m_loteEntrada;        // Q_LoteEntrada
    std::unique_ptr<db::Query> m_validaOrigemLinha;  // Q_ValidaOrigemLinha
    std::unique_ptr<db::Query> m_similar;            // Q_Similar
    std::unique_ptr<db::Query> m_buscaPallet;        // Q_BuscaPallet
    std::unique_ptr<db::Query> m_pallet;             // the pallet read of LePallet
    std::unique_ptr<db::Query> m_adiciona;           // adiciona_caixa_pallet
    std::unique_ptr<db::Query> m_fechar;             // fechar_pallet
    std::unique_ptr<db::Query> m_qParametros;        // Q_Parametros
    std::optional<Parametros> m_parametros;
};

} // namespace pallet
