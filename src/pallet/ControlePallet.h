#pragma once

// What the pallet maintenance screen decides, without a widget: the mode machine, the pallet
// that "Encerrar" closes, the scanner's pause and resume around every code, and the company
// parameters, read once. TF_Pallet shows it; the closing, assembly, disassembly and
// addressing screens plug in here.

#include "host/Sessao.h"
#include "host/TextoFonte.h"
#include "pallet/LeituraPallet.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace db {
class Query;
}

namespace codigos {
class DecodificadorCodigo;
}

namespace pallet {

inline constexpr host::TextoFonte kPalletCompleto{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Pallet completo! A caixa não foi incluída.\rEncerre o pallet ")};

// The scanner as the controller drives it. Every member may be left empty (a keyboard-wedge
// scanner has no port to open).
struct Scanner {
    std::function<bool()> abre;   // false: the operator chose not to go on without it
    std::function<void()> fecha;
    std::function<void()> pausa;  // codes arriving from now on are dropped
    std::function<void()> retoma; // drops what arrived while paused, then reads again
};

class ControlePallet : public QObject {
    Q_OBJECT
public:
    enum class Modo { Ocioso, Lendo, Montando };

    // Company parameters of the pallet screens (orvex_pcp.parametros), read once.
    struct Parametros {
        bool mensagemAutomatica = false;
        bool impEtiquetaMontagem = false;
        bool bloqueiaDestino = false;
        bool desmontarCompletoPadrao = false;
        bool desmontarLerExpedida = false;
        int quantidadeSegundaVia = 0;
    };

    // `acoes` are the screen's; the controller puts its own scanner pause and resume and its
    // closing request in place of theirs.
    ControlePallet(host::Sessao sessao, AcoesLeitura acoes, Scanner scanner, QObject *parent = nullptr);
    ~ControlePallet() override;

    const host::Sessao &sessao() const { return m_sessao; }
    LeituraPallet &leitura() { return *m_leitura; }
    codigos::DecodificadorCodigo &decodificador() { return *m_decodificador; }
    db::Query &Q_Parametros() { return *m_qParametros; }

    Modo modo() const { return m_modo; }
    bool ativo() const { return m_modo != Modo::Ocioso; }
    // "L" after reading was switched on or the screen opened, "M" after assembly.
    const QString &operacao() const { return m_operacao; }
    // "Retirar" and "Etiqueta" are offered once a mode was left.
    bool saiuDeModo() const { return m_saiuDeModo; }
    // The screen was shown: idle, nothing left yet, and the session as it is now (company,
    // workstation, language) on the same connection.
    void reinicia(const host::Sessao &sessao);

    const Parametros &parametros();

    // "Ler" and "Montar": switch the mode on (opening the scanner) or off (closing it).
    // False when switching on was given up.
    bool alternaLeitura();
    bool alternaMontagem();
    // Back to idle from any mode, closing the scanner.
    void paraOcioso();

    // A scanned or typed code. Dropped while idle and while another code or a message is
    // being handled. The scanner is paused for the whole handling, error window included, and
    // resumed on every path; a failure goes to the error window.
    void processaCodigo(const QString &codigo);
    bool aceitaCodigo() const;
    bool ocupado() const { return m_processando > 0 || m_mensagensAbertas > 0; }

    // The pallet "Encerrar" closes: the pallet boxes were read for; empty when none is, and
    // only then does the screen take the list's row.
    QString palletParaEncerrar() const { return m_leitura->numero_pallet; }
    // Asks to close `numeroPallet` (a full pallet refused a box, or "Encerrar").
    void encerrar(const QString &numeroPallet);

    // After the assembly dialog. Cancelled: assembly off, no current pallet (its number is
    // lost). Confirmed: the new pallet is the current one and joins the working list.
    void montagemCancelada();
    void montagemConfirmada(double idPallet);

    // Operator messages of the screen go through here, so codes wait while one is open.
    int mensagem(const QString &texto, Texto area, TipoMensagem tipo);

signals:
    void modoMudou();
    // Closing a pallet was asked for; the closing screen answers it.
    void encerramentoPedido(const QString &numeroPallet);

private:
    bool entra(Modo modo);
    void sai();

    host::Sessao m_sessao;
    AcoesLeitura m_acoesTela;
    Scanner m_scanner;
    std::unique_ptr<codigos::DecodificadorCodigo> m_decodificador;
    std::unique_ptr<LeituraPallet> m_leitura;
    std::unique_ptr<db::Query> m_qParametros;
    std::unique_ptr<Parametros> m_parametros;
    Modo m_modo = Modo::Ocioso;
    QString m_operacao = QStringLiteral("L");
    bool m_saiuDeModo = false;
    int m_processando = 0;
    int m_mensagensAbertas = 0;
};

} // namespace pallet
