#pragma once

// Closing a pallet and its labels, without a widget: "Encerrar" (the server's fechar_pallet,
// then the messages and the print question), "Etiqueta" (the assembly's pallet label, then the
// company's), the box label of the assembly, and the layouts "Carregar GRF" offers. Each
// label goes to the label worker and the call returns at once; the handles are kept so the
// screen (and a test) can tell later how the printing went.

#include "host/Sessao.h"
#include "host/TextoFonte.h"

#include <QList>
#include <QString>

#include <memory>

namespace etiquetas {
class TGeraEtiquetaTesteira;
}

namespace pallet {

class ControlePallet;

inline constexpr host::TextoFonte kPalletJaConcluido{"pallet", QT_TRANSLATE_NOOP("pallet", "Pallet já concluído! ")};
inline constexpr host::TextoFonte kDesejaImprimirEtiqueta{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Pallet Encerrado! Deseja Imprimir a Etiqueta?")};
inline constexpr host::TextoFonte kLayoutHomogeneoNaoInformado{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Atenção! Layout de Pallet Homogêneo não informado nos Parâmetros de Produção "
                                          "na aba \"Etiqueta\". Por favor, verifique!")};
inline constexpr host::TextoFonte kLayoutInativoInicio{"pallet", QT_TRANSLATE_NOOP("pallet", "O Layout (")};
inline constexpr host::TextoFonte kLayoutInativoFim{
    "pallet", QT_TRANSLATE_NOOP("pallet", ") encontra-se inativo! Por favor, verifique! ")};
// %1 the pallet, %2 the copy number (2 and up).
inline constexpr host::TextoFonte kViaEtiquetaPallet{"pallet", QT_TRANSLATE_NOOP("pallet", "Etiqueta do pallet %1: %2ª via.")};

class EtiquetasPallet {
public:
    // Messages, parameters and the session are the controller's.
    explicit EtiquetasPallet(ControlePallet &controle);
    ~EtiquetasPallet();
    EtiquetasPallet(const EtiquetasPallet &) = delete;
    EtiquetasPallet &operator=(const EtiquetasPallet &) = delete;

    // "Encerrar": fechar_pallet in a unit of work of ours (committed before anything is
    // said), "Pallet já concluído! ", and, when the company prints at closing, the question.
    // True when the operator wants the label. A refusal of the server is thrown.
    bool encerra(double idPallet);

    // "Etiqueta" for the pallet: the pallet layout chosen at assembly (when one was), then
    // the company's. False when a layout check stopped it (its dialog was shown). A reprint
    // is told with its copy number.
    bool imprimeEtiquetas(double idPallet, const QString &porta);

    // The three print requests. False when the layout check stopped them.
    bool EmiteEtiquetaPallet(double idPallet, const QString &porta);
    bool EmiteEtiquetaPalletMontagem(double idPallet, const QString &porta);
    bool EmiteEtiquetaCaixa(const QString &numeroCaixa, const QString &porta);

    // "Carregar GRF": scratch key 99 := the company's three pallet layouts and the layouts of
    // the production order items of every box on the pallets of the working list (key 0).
    void preencheLayoutsEmUso();

    // The requests handed over and not yet seen ended (ended ones go at the next request).
    QList<std::shared_ptr<etiquetas::TGeraEtiquetaTesteira>> trabalhos() const { return m_trabalhos; }
    // Copy number of the last pallet label recorded (0 before any).
    int ultimaVia() const { return m_ultimaVia; }

private:
    enum class Tipo { Pallet, PalletMontagem, Caixa };
    bool layoutUtilizavel(double idLayout);
    bool emite(Tipo tipo, double idLayout, double idPallet, const QString &numeroCaixa, const QString &porta);
    int registra(double idPallet, double idLayout, const QString &porta);

    ControlePallet &m_controle;
    QList<std::shared_ptr<etiquetas::TGeraEtiquetaTesteira>> m_trabalhos;
    int m_ultimaVia = 0;
};

} // namespace pallet
