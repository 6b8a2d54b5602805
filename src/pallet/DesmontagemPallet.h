#pragma once

// Taking a pallet apart: the code handler of the disassembly screen (pallet labels only), the
// pallet read with its refusals, the header and box lists shown, and "Confirma", which frees
// the boxes through pkg_pallet.desmontar_pallet. No widgets: TF_PalletDesmontar shows it.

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

inline constexpr host::TextoFonte kFormatoPalletInvalido{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Código de Barras de Pallet Inválido! Formato Aceito P999999!")};
inline constexpr host::TextoFonte kPalletNaoCadastrado{"pallet", QT_TRANSLATE_NOOP("pallet", "Pallet não cadastrado !")};
inline constexpr host::TextoFonte kDesfazerEnderecamento{
    "pallet",
    QT_TRANSLATE_NOOP("pallet", "Operação não permitida! É necessário desfazer o Endereçamento do Pallet!")};
inline constexpr host::TextoFonte kPalletInvalidoDesmontar{"pallet", QT_TRANSLATE_NOOP("pallet", "Pallet Inválido! ")};
inline constexpr host::TextoFonte kPerguntaEnderecado{
    "pallet",
    QT_TRANSLATE_NOOP("pallet", "P A L L E T   E N D E R E Ç A D O!\rDeseja remover o Endereçamento e desmontar?")};

// What the screen does for the disassembly. Members may be left empty: messages then go to
// the operator prompts (host::Interacao).
struct AcoesDesmontagem {
    // Shows an operator message; returns 1 (OK), 6 ("&Sim") or 7 ("&Não").
    std::function<int(const QString &texto, Texto, TipoMensagem)> mensagem;
    // Throws away what the serial scanner holds (codes read while a pallet was being read).
    std::function<void()> purgaLeitor;
    // The header and the box list were opened again.
    std::function<void()> palletMudou;
};

class DesmontagemPallet {
public:
    explicit DesmontagemPallet(host::Sessao sessao, AcoesDesmontagem acoes = {});
    ~DesmontagemPallet();
    DesmontagemPallet(const DesmontagemPallet &) = delete;
    DesmontagemPallet &operator=(const DesmontagemPallet &) = delete;

    AcoesDesmontagem &acoes() { return m_acoes; }
    const host::Sessao &sessao() const { return m_sessao; }

    // The code being processed (trimmed); cleared after each code.
    QString DadosEntrada;
    // The pallet number of the last pallet label read (characters 2 to 15).
    QString numero_pallet;

    // One scanned or typed code: a pallet label ("P" + number) or a refusal.
    void ComDataPacketLeitorPacket(const QString &codigo);
    // The pallet label in `DadosEntrada`.
    void LePallet();

    // "Confirma" is offered once a pallet label was accepted; the header may still be empty
    // (a closed pallet), and "Confirma" then refuses.
    bool confirmaHabilitado() const { return m_confirma; }
    // The pallet the header shows; null when none.
    QVariant palletMostrado() const;

    enum class Resultado { Recusado, Desistiu, Desmontado };
    // Dismantles the header's pallet. A database error reaches the caller; nothing is left
    // half done (one call in one unit of work).
    Resultado Confirma();

    // Notices close by themselves after 3 s when the company asks for it.
    bool mensagemAutomatica();

    // Header (one row or none) and boxes, for the screen and the tests.
    db::Query &Q_Pallet() { return *m_qPallet; }
    db::Query &Q_Pallet_Item() { return *m_qItens; }

private:
    int mensagem(const QString &texto, Texto area, TipoMensagem tipo = TipoMensagem::Aviso);
    void purga();
    void abreCabecalho(double idPallet);

    host::Sessao m_sessao;
    AcoesDesmontagem m_acoes;
    std::unique_ptr<db::Query> m_qLePallet;  // the pallet read
    std::unique_ptr<db::Query> m_qPallet;    // Q_Pallet, the header
    std::unique_ptr<db::Query> m_qItens;     // Q_Pallet_Item, the boxes
    std::unique_ptr<db::Query> m_qEndereco;  // the address, read again at "Confirma"
    std::unique_ptr<db::Query> m_qDesmontar; // desmontar_pallet
    std::unique_ptr<db::Query> m_qParametros;
    std::unique_ptr<codigos::DecodificadorCodigo> m_decodificador; // pallet SSCCs
    std::optional<bool> m_mensagemAutomatica;
    bool m_confirma = false;
};

} // namespace pallet
