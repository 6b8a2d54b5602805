#pragma once

// The lot, the tare and the standard weight of the station's boxes, without a widget: the lot
// of the product and operation (BuscaLote, CarregaLote), the operator's own choice of lot
// (Alt+F9) under the release of a user who may change lots, the tare of the product with its
// packaging, trolley, hook and industrial recipient (Atualiza_Tara, Alt+F6), and the
// standard-weight modes (ConfiguraPesoPadrao, AtualizaPesoPadrao). ControleEstacao owns one and
// fills its hooks with it; the dialogs are views given through DialogosLote.

#include "host/Sessao.h"
#include "host/TextoFonte.h"
#include "station/EstadoTela.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace estacao {

class ControleEstacao;
class LoteTara;

inline constexpr host::TextoFonte kLoteNaoCadastrado{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Lote não cadastrado nos lotes de produção para este tipo de operação ou "
                                            "usuário sem permissão para o mesmo!")};
inline constexpr host::TextoFonte kLoteInvalido{"estacao", QT_TRANSLATE_NOOP("estacao", "Lote inválido!")};
// "O usuário " + "\"" + user + "\"" + kSemPermissaoAlterarLoteFim
inline constexpr host::TextoFonte kSemPermissaoAlterarLoteInicio{"estacao", QT_TRANSLATE_NOOP("estacao", "O usuário ")};
inline constexpr host::TextoFonte kSemPermissaoAlterarLoteFim{
    "estacao", QT_TRANSLATE_NOOP("estacao", " não possui permissão para alterar o lote!")};
inline constexpr host::TextoFonte kLoteDefinitivoSemOrdem{
    "estacao", QT_TRANSLATE_NOOP("estacao", "O Lote não pode ser definitivo porque ainda não foi localizada a Ordem de "
                                            "Produção!")};
inline constexpr host::TextoFonte kLoteNaoPermitido{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Lote inexistente ou não permitido para o usuário! Verifique se está "
                                            "cadastrado nos lotes de produção ou se o usuário possui permissão para o "
                                            "mesmo!")};
inline constexpr host::TextoFonte kLoteInvalidoOuNaoPermitido{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Lote inválido ou não permitido para o usuário!")};
inline constexpr host::TextoFonte kTaraNegativa{
    "estacao", QT_TRANSLATE_NOOP("estacao", "O valor da tara não pode ser menor que zero! Verifique no cadastro do "
                                            "produto os pesos das embalagens e taras cadastradas!")};
inline constexpr host::TextoFonte kBLote{"estacao", QT_TRANSLATE_NOOP("estacao", "<F9>&Lote")};
inline constexpr host::TextoFonte kBVoltarLote{"estacao", QT_TRANSLATE_NOOP("estacao", "<F9>&Voltar Lote")};
inline constexpr host::TextoFonte kBLoteInicial{"estacao", QT_TRANSLATE_NOOP("estacao", "<Alt+F9>&Lote")};

// How an operator message of this part looks in the shared message window (OK only).
enum class EstiloMensagemLote {
    Rotulo,         // the text in the window's label
    PainelVermelho, // in the panel, red
    Painel13,       // in the panel, font size 13
    Painel15,       // in the panel, font size 15
};

// One row of Q_RecipienteIndustrial.
struct RecipienteIndustrial {
    double id = 0;
    QString codigo;
    QString descricao;
    double peso = 0;
};

// One lot of the lot change dialog's search.
struct LoteListado {
    QString numero;
    QString descricao;
};

// What this part shows beside EstadoTela (where the lot's number and description are): the
// lot's colour, B_Lote's caption, the "Taras" group and the standard-weight controls the
// station had not shown yet.
struct TelaLote {
    bool loteDoOperador = false;    // Label22, Label16 and B_Lote red; else blue (B_Lote navy)
    QString B_Lote = kBLoteInicial; // caption
    // "Taras" (Alt+F6).
    QString lblEmbalagem = QStringLiteral("0.000");
    QString lblEmbalagemPlastica = QStringLiteral("0.000");
    QString lblEmbalagemIndividual = QStringLiteral("0.000");
    QString lblEmbalagemColetiva = QStringLiteral("0.000");
    QString lblCarretilha = QStringLiteral("0.000");
    QString lblGancheira = QStringLiteral("0.000");
    bool pnlTaraRecipienteIndustrial = false;
    int alturaTaras = 144;
    QList<RecipienteIndustrial> recipientes; // cmbRecipienteIndustrial, by code
    int indiceRecipiente = -1;
    int edtVaras = 0;
    QString lblTaraRecipiente = QStringLiteral("0.000");
    QString lblTaraVara = QStringLiteral("0.000");
    // Standard weight.
    double ndtPesoPadrao = 0;
};

// The lot change dialog ("Informe o Lote") as the core keeps it: the lot typed, validated when
// the edit is left, and "Alterar Definitivo". Nothing reaches the station before OK.
class AlteracaoLote {
public:
    explicit AlteracaoLote(LoteTara &lote) : m_lote(lote) {}

    // Leaving the edit: an empty edit becomes "0"; the lot of the line's company with the
    // station's origin and operation allowed to the user. Refused: the message shown, false
    // (the dialog focuses the edit).
    bool Edit1Exit(const QString &texto);
    // The search (F3): the company's lots of the origin and operation allowed to the user.
    QList<LoteListado> pesquisa() const;
    // "&OK" closes only with a valid lot.
    bool podeConfirmar() const { return valido; }

    QString Edit1;
    QString Label16 = QStringLiteral("-");
    bool CheckBox1 = false; // "Alterar Definitivo"
    bool valido = false;
    double parametro_lote = 0;
    double valida_qtde_peca = 0;
    bool validaPesoMinimoMaximo = false;
    QString numero_lote;

private:
    LoteTara &m_lote;
};

// The user proved by the release login ("Login para Liberação").
struct Liberacao {
    bool Conected = false;
    QString Username;
    double UserCode = 0;
};

// The release login's check: the typed user and password proved by the server with a
// connection of its own (the shared one is not touched; the password keeps its case and is
// never logged). The role is taken by its name regardless of case, as the authorization
// prompt takes it.
Liberacao confirmaLiberacao(const host::Sessao &sessao, const QString &usuario, const QString &senha);

// The views of this part. Without any, messages go to the operator prompts and the dialogs
// answer Cancel.
class DialogosLote {
public:
    virtual ~DialogosLote() = default;
    virtual void mensagem(const QString &texto, EstiloMensagemLote estilo);
    // "Informe o Lote", modal; true when closed with OK (a valid lot).
    virtual bool alteraLote(AlteracaoLote &alteracao);
    // "Login para Liberação", modal, the user field filled with `usuario`; nullopt when cancelled.
    virtual std::optional<Liberacao> loginLiberacao(const host::Sessao &sessao, const QString &usuario);
    // The tares with the industrial recipient (Alt+F6), modal, the recipient combo focused.
    virtual void tara(LoteTara &lote);
};

class LoteTara {
public:
    explicit LoteTara(ControleEstacao &controle);
    ~LoteTara();

    void defineDialogos(std::unique_ptr<DialogosLote> dialogos);
    const TelaLote &tela() const { return m_tela; }
    const host::Sessao &sessao() const;

    // ---- Lot ------------------------------------------------------------------------------
    // The lot of the product and operation; with the operator's own lot only its colour.
    void BuscaLote();
    // The lot whose number is in Label22 into the lot fields (nothing for "" and "0").
    void CarregaLote();
    // Alt+F9: choose a lot, or back to the automatic lot.
    void B_LoteClick();

    // ---- Tare -----------------------------------------------------------------------------
    // The tare of the product; a negative tare is refused (RecusaEstacao, the action stops).
    void Atualiza_Tara();
    // Product entry: the recipient panel for the product.
    void ConfiguraRecipiente(const QString &codigoProduto);
    void SugereRecipiente();
    void AtualizaTaraRecipiente();
    // The panel for the product in the product field, its last recipient, the recipient tare.
    void preparaRecipiente();
    // Alt+F6 (only while B_Tara is enabled).
    void B_TaraClick();
    // The dialog's recipient and rods.
    void cmbRecipienteIndustrialChange(int indice);
    void edtVarasChange(int varas);

    // ---- Standard weight -------------------------------------------------------------------
    // `doProduto`: 1 from the product entry, 0 after a lot was loaded.
    void ConfiguraPesoPadrao(int doProduto);
    bool PesoPadraoAutomaticoSobra() const;
    void AtualizaPesoPadrao();
    // CheckBox5 (and cbPesoPadraoVariavel, which shares its handler) clicked or set.
    void CheckBox5Click(bool marcado);
    void ndtPesoPadraoEnter();
    void ndtPesoPadraoExit(double valor);

private:
    friend class AlteracaoLote;
    void mensagem(const QString &texto, EstiloMensagemLote estilo);
    struct LoteEncontrado {
        QString numero;
        QString descricao;
        QString operacao;
    };
    std::optional<LoteEncontrado> leLote(bool daOrdem);
    bool pesagemAutomaticaDaOrigem() const;
    void pesoPadraoLigado();
    void pesoPadraoDesligado();
    void limpaBuffer();
    void gravaLoteDefinitivo();
    int empresaLinha() const;
    bool temArquivoBalanca() const;
    bool prix() const;

    ControleEstacao &m_controle;
    std::unique_ptr<DialogosLote> m_dialogos;
    TelaLote m_tela;
};

} // namespace estacao
