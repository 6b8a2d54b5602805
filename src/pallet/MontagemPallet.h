#pragma once

// What the assembly dialog decides, without a widget: the company parameters, the number the
// new pallet gets, the look-ups of each field, the checks of "&OK" in their order and the
// insert. TF_PalletMontar shows it.

#include "host/Interacao.h"
#include "host/Sessao.h"
#include "host/TextoFonte.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace pallet {

inline constexpr host::TextoFonte kInformeLayoutPallet{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "É necessário informar o layout da Etiqueta Pallet corretamente!")};
inline constexpr host::TextoFonte kInformeLayoutCaixa{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "É necessário informar o layout da Etiqueta Caixa corretamente!")};
inline constexpr host::TextoFonte kInformeProduto{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "É necessário informar o Produto!")};
inline constexpr host::TextoFonte kInformeCliente{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "É necessário informar o Cliente!")};
inline constexpr host::TextoFonte kInformeContrato{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "É necessário informar o Contrato!")};
inline constexpr host::TextoFonte kClienteContrato{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "O Cliente do contrato (")};
inline constexpr host::TextoFonte kClienteContratoTela{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", ") é diferente do cliente informado na Tela(")};
inline constexpr host::TextoFonte kInformeUmCliente{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "Informe apenas 1 cliente!")};
inline constexpr host::TextoFonte kCamaraInexistente{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "Câmara de Origem Inexistente! ")};
inline constexpr host::TextoFonte kDestinoInvalido{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "Destino Abate não cadastrado ou inativo!")};
inline constexpr host::TextoFonte kLayout{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "O Layout (")};
inline constexpr host::TextoFonte kLayoutInativo{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", ") encontra-se inativo! Por favor, verifique!")};
inline constexpr host::TextoFonte kSemPermissaoMisto{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "Usuário sem permissão para montar Pallet Misto!")};
inline constexpr host::TextoFonte kDesmontarNaoPermitido{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "Operação não permitida! Nos parâmetros de produção não está permitido alterar o comportamento "
                     "de Desmontagem Automática de Pallet.")};
inline constexpr host::TextoFonte kDesmontarSemPermissao{
    "MontagemPallet", QT_TRANSLATE_NOOP("MontagemPallet", "Operação não permitida! Funcionário sem permissão para alterar o Comportamento de "
                     "Desmontagem automática de Pallet")};

// "O Layout (n) encontra-se inativo! Por favor, verifique!"
QString textoLayoutInativo(double layout);
// The client/contract refusal, naming the order's client and the typed one.
QString textoClienteContrato(const QVariant &clienteDaOrdem, double clienteDigitado);

class MontagemPallet {
public:
    // Company parameters of the dialog (orvex_pcp.parametros).
    struct Parametros {
        bool mensagemAutomatica = false;
        bool impEtiquetaMontagem = false;
        bool bloqueiaDestino = false;
        QString desmontarCompPadrao = QStringLiteral("S"); // S anyone, N nobody, P listed users
        bool desmontarLerEtqExp = false;                  // the option starts checked
        bool utilizaPermissaoMisto = false;               // mixed pallets need an authorised user
    };

    // The fields that a refusal puts the focus on.
    enum class Campo { Nenhum, LayoutPallet, LayoutCaixa, Produto, Cliente, Contrato };

    // What the operator filled in.
    struct Dados {
        bool misto = false;
        QString produto; // code as typed
        bool usaCliente = false;
        double cliente = 0;
        bool usaContrato = false;
        double contrato = 0;
        double camara = 0; // chamber code
        double destino = 0;
        bool desmontarAutomatico = false;
        bool usaLayoutPallet = false;
        double layoutPallet = 0;
        bool usaLayoutCaixa = false;
        double layoutCaixa = 0;
        double taraPallet = 0;
        double taraRack = 0;
        double taraStrech = 0;
        double taraCantoneira = 0;
    };

    struct Recusa {
        Campo campo = Campo::Nenhum;
        QString mensagem;
        host::Icone icone = host::Icone::Informacao;
        bool semTitulo = false; // the client/contract box has an empty title
    };

    explicit MontagemPallet(host::Sessao sessao);

    const host::Sessao &sessao() const { return m_sessao; }

    // The dialog is shown: the workstation's name, the parameters, and the number the pallet
    // will get, drawn now. A cancelled dialog loses that number: sequences are not gapless.
    void inicia(const QString &nomeTerminal);
    const Parametros &parametros() const { return m_parametros; }
    double numeroPallet() const { return m_numero; }
    const QString &nomeTerminal() const { return m_nomeTerminal; }

    // Look-ups of the field exits; a null QVariant when there is none.
    QVariant descricaoProduto(const QString &codigo);
    QVariant descricaoCliente(double codigo);
    QVariant descricaoOrdemVenda(double id);
    QVariant clienteDaOrdem(double id);
    struct Camara {
        QVariant id;
        QString descricao;
    };
    std::optional<Camara> camara(double codigo);
    // Only active destinations of type "D".
    QVariant descricaoDestino(double id);
    QVariant descricaoLayout(double id);
    bool layoutAtivo(double id);

    // The user proved by the login prompt may build mixed pallets.
    bool permiteMisto(const QString &usuario);
    // Empty when the automatic-disassembly option may be changed by the session's user;
    // otherwise the refusal.
    QString recusaAlteracaoDesmontar();
    // Only when both "O.V." and "Cliente" are used: empty when the order belongs to the typed
    // client, else the refusal (also for a missing order).
    QString verificaClienteContrato(const Dados &d);

    // The checks of "&OK" in their order; the first that fails.
    std::optional<Recusa> verifica(const Dados &d);
    // Inserts the pallet in one statement, committed only when it succeeded (a savepoint
    // inside a transaction of the host's). Returns the pallet's number.
    double insere(const Dados &d);
    // After a confirmed dialog the layouts it chose become the workstation's
    // (LayoutsMontagem::atual()); a chosen layout that has become inactive is not chosen and
    // its layout is 0, so no label uses an earlier assembly's. Returns the inactive ones.
    QList<double> escolheLayouts(const Dados &d);

private:
    QVariant valor(const QString &sql, const QString &parametro, const QVariant &chave);

    host::Sessao m_sessao;
    Parametros m_parametros;
    double m_numero = 0;
    QString m_nomeTerminal;
};

} // namespace pallet
