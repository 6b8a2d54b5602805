#pragma once

// Taking one box off its pallet ("Retirar"): the box read by its label or typed number, what
// the screen shows of it, and the removal through pkg_pallet.retira_caixa_pallet. No widgets:
// TF_PalletConsulta shows it.

#include "host/Sessao.h"
#include "host/TextoFonte.h"
#include "pallet/LeituraPallet.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace db {
class Query;
}

namespace codigos {
class DecodificadorCodigo;
}

namespace pallet {

// The removal screen's own spelling of the unparameterized barcode refusal.
inline constexpr host::TextoFonte kCodioNaoParametrizado{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Códio de Barras não parametrizado!")};
inline constexpr host::TextoFonte kCodigoBarraInvalido{"pallet", QT_TRANSLATE_NOOP("pallet", "Código de barra inválido !")};
inline constexpr host::TextoFonte kCaixaNaoLocalizada{"pallet", QT_TRANSLATE_NOOP("pallet", "Caixa não localizada !")};
inline constexpr host::TextoFonte kCaixaSemPallet{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Esta caixa não pertence a nenhum pallet !")};
inline constexpr host::TextoFonte kCaixaRetirada{"pallet", QT_TRANSLATE_NOOP("pallet", "Caixa retirada do Pallet !")};

// What the screen does for the removal. Members may be left empty: messages then go to the
// operator prompts (host::Interacao), the rest does nothing.
struct AcoesRetirada {
    // An operator notice in the message window (large text, OK only).
    std::function<void(const QString &texto)> mensagem;
    // The information dialog of a code whose length has no layout.
    std::function<void(const QString &texto)> informacao;
    std::function<void()> somOk;
    // Around a scanned code: codes arriving meanwhile are dropped.
    std::function<void()> pausaLeitor;
    std::function<void()> retomaLeitor;
    // The box number cut out of a scanned code goes into the label edit.
    std::function<void(const QString &numeroCaixa)> mostraNumero;
    // The box shown changed (found, or none).
    std::function<void()> caixaMudou;
};

class RetiradaCaixa {
public:
    explicit RetiradaCaixa(host::Sessao sessao, AcoesRetirada acoes = {});
    ~RetiradaCaixa();
    RetiradaCaixa(const RetiradaCaixa &) = delete;
    RetiradaCaixa &operator=(const RetiradaCaixa &) = delete;

    AcoesRetirada &acoes() { return m_acoes; }
    const host::Sessao &sessao() const { return m_sessao; }

    // Set by the maintenance screen's "Retirar": OK takes the box off its pallet.
    bool retirar = false;
    // The code being processed (trimmed); cleared after each code.
    QString DadosEntrada;

    // A scanned code (or a typed one with a keyboard-wedge scanner): layout, box number, box.
    void ComDataPacketLeitorPacket(const QString &codigo);
    // A typed box number (serial scanner). True when the box was found.
    bool localizaDigitado(const QString &numeroCaixa);
    // Opens the box by its number; true when found. Only boxes neither cancelled nor shipped.
    bool localiza(const QString &numeroCaixa);

    // OK is offered while a box is shown.
    bool caixaMostrada() const;

    enum class Resultado { Nada, SemPallet, Retirada };
    // "<F5> &OK". With `retirar`: refuses a box on no pallet; otherwise one call in one unit
    // of work (committed only when it is ours). A server refusal reaches the caller with
    // nothing changed.
    Resultado Confirma();

    // Q_LoteEntrada: the box shown, for the screen and the tests.
    db::Query &Q_LoteEntrada() { return *m_qCaixa; }
    // A field of the box shown; null when none.
    QVariant campo(const QString &nome) const;

    // The SQL of the box, for the plans and the tests.
    static QStringList sqlCaixa();

private:
    void mensagem(const QString &texto);
    void mudou();

    host::Sessao m_sessao;
    AcoesRetirada m_acoes;
    std::unique_ptr<codigos::DecodificadorCodigo> m_decodificador;
    std::unique_ptr<db::Query> m_qCaixa;
    std::unique_ptr<db::Query> m_qRetira;
};

} // namespace pallet
