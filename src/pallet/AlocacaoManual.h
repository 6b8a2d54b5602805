#pragma once

// Allocation of boxes to pallets by hand, without a widget: the open pallet the operator
// picked with its boxes and totals, the search over open pallets, the box the detail
// dialog looked up, and its OK: a box added to the pallet (the reading's checks plus the
// release check, moving it from another pallet when the operator agrees) or a box taken
// off whatever pallet holds it. Checks, parameters and the closing of a full pallet are the
// maintenance screen's controller's, so the screens work without the maintenance window.

#include "host/Sessao.h"
#include "host/TextoFonte.h"
#include "pallet/LeituraPallet.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace db {
class Query;
}

namespace pallet {

class ControlePallet;

namespace manual {

inline constexpr host::TextoFonte kPalletNaoLocalizado{"pallet", QT_TRANSLATE_NOOP("pallet", "Pallet não localizado!")};
inline constexpr host::TextoFonte kInformePalletValido{
    "pallet", QT_TRANSLATE_NOOP("pallet", "É necessário informar um Pallet válido para fazer a inclusão da etiqueta!")};
inline constexpr host::TextoFonte kCodigoNaoParametrizado{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Códio de Barras não parametrizado!")};
inline constexpr host::TextoFonte kCaixaNaoLocalizada{"pallet", QT_TRANSLATE_NOOP("pallet", "Caixa não localizada !")};
inline constexpr host::TextoFonte kSemPallet{"pallet", QT_TRANSLATE_NOOP("pallet", "Esta caixa não pertence a nenhum pallet !")};
// %1 the pallet.
inline constexpr host::TextoFonte kConfirmaRetirada{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Confirma a retirada da caixa do Pallet %1 ?")};
inline constexpr host::TextoFonte kJaPertenceAEste{"pallet", QT_TRANSLATE_NOOP("pallet", "Esta Etiqueta já pertence a este Pallet !")};
// %1 the other pallet.
inline constexpr host::TextoFonte kDesejaTransferir{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Esta Etiqueta já pertence ao Pallet %1!    Deseja fazer a transferência?")};
inline constexpr host::TextoFonte kNaoLiberada{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Esta etiqueta não está liberada no sistema.\rSerá necessário fazer a liberação antes de expedir!")};
// No blank before the parenthesis here, unlike the reading's message.
inline constexpr host::TextoFonte kContratoDiferente{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Esta caixa não pertence ao contrato(Ordem Venda) nº ")};
inline constexpr host::TextoFonte kProblemasExclusao{"pallet", QT_TRANSLATE_NOOP("pallet", "Problemas na exclusão da Etiqueta.")};

} // namespace manual

// How an operator message is shown: the text area, and two messages of the detail that
// use their own font size and never close by themselves.
struct EstiloMensagem {
    Texto area = Texto::Grande;
    TipoMensagem tipo = TipoMensagem::Aviso;
    int tamanhoFonte = 0; // 0: the window's own
    bool fechaSozinha = true; // when the company asks for it (mensagem_automatica)
};

struct AcoesAlocacao {
    // Shows an operator message; returns 1 (OK), 6 ("&Sim") or 7 ("&Não"). Empty: the
    // operator prompts (host::Interacao).
    std::function<int(const QString &texto, const EstiloMensagem &estilo)> mensagem;
    std::function<void()> somOk;
    // Closes the pallet exactly as "Encerrar" does. Empty: the controller's closing
    // (fechar_pallet and its messages; a label asked for goes to the remembered port).
    std::function<void(double idPallet)> encerrar;
};

class AlocacaoManual {
public:
    AlocacaoManual(ControlePallet &controle, AcoesAlocacao acoes = {});
    ~AlocacaoManual();
    AlocacaoManual(const AlocacaoManual &) = delete;
    AlocacaoManual &operator=(const AlocacaoManual &) = delete;

    ControlePallet &controle() { return m_controle; }
    AcoesAlocacao &acoes() { return m_acoes; }

    // ---- the screen's pallet ----

    // Opens the open pallet `idPallet` and its boxes; false (both closed) when there is no
    // such open pallet.
    bool abrePallet(double idPallet);
    // Reopens the pallet and its boxes after a change; the pallet may have been closed.
    void atualiza();
    void fecha();
    // The pallet picked; null when none.
    QVariant idPallet() const { return m_idPallet; }
    bool temCaixas() const;
    // The search over open pallets ("Número", "Descrição", "Data Abertura"); no input in it.
    static QString sqlPesquisa();

    // ---- the detail ----

    // The code just scanned (trimmed into DadosEntrada). Unknown length: the "not
    // parametrised" dialog and nothing. Too short for its layout: nothing. Otherwise the box
    // number cut out of it, already looked up (procuraCaixa).
    std::optional<QString> leCodigo(const QString &codigo);
    // Looks the box up; "Caixa não localizada !" when absent, the OK sound when found.
    bool procuraCaixa(const QString &numeroCaixa);
    void limpaCaixa();

    enum class Resultado { Recusado, Encerrado, Adicionado, Retirado };
    // The detail's OK. A server failure is thrown (rolled back) with the composed text.
    Resultado adiciona();
    Resultado retira();

    QString DadosEntrada;

    // The queries, for the screens, the report and the tests.
    db::Query &Q_Pallet() { return *m_qPallet; }
    db::Query &Q_LoteEntrada() { return *m_qItens; }
    db::Query &Q_Caixa() { return *m_qCaixa; }

private:
    int mensagem(const QString &texto, const EstiloMensagem &estilo);
    void somOk();
    void encerrar(double idPallet);

    ControlePallet &m_controle;
    AcoesAlocacao m_acoes;
    QVariant m_idPallet;
    std::unique_ptr<db::Query> m_qPallet;   // Q_Pallet
    std::unique_ptr<db::Query> m_qItens;    // Q_LoteEntrada, the boxes of the pallet
    std::unique_ptr<db::Query> m_qCaixa;    // Q_LoteEntrada of the detail
    std::unique_ptr<db::Query> m_qAdiciona; // adiciona_caixa_pallet
    std::unique_ptr<db::Query> m_qRetira;   // retira_caixa_pallet
};

} // namespace pallet
