/*
 * Picks the lot a weighed box belongs to, works out the box's tare, and sets up standard-weight
 * mode, where a typed or computed weight takes the place of the scale reading. LoteTara reads and
 * writes the shared state and screen values of its ControleEstacao, and reads the current line and
 * session through the station login. After each change it emits telaMudou so the screens repaint.
 * Dialogs go through a replaceable DialogosLote, whose default versions only show messages and
 * decline everything else. Paths that open a dialog switch weighing off and restore it even when
 * an exception passes through. The container and standard-weight paths all end in Atualiza_Tara,
 * which throws RecusaEstacao when the tare comes out negative.
 */
#include "station/LoteTara.h"

#include "db/Campos.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "db/VerificacaoSenha.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "station/ControleEstacao.h"
#include "station/LoginEstacao.h"
#include "station/Recusa.h"
#include "station/Textos.h"

#include <QLocale>

#include <cmath>

namespace estacao {

namespace {

// "###0.000" and "0.000": "." as decimal separator whatever the process's locale is.
QString peso(double valor)
{
    // Fixed notation with three decimals, so 1.5 becomes "1.500" and 0 becomes "0.000".
    return QLocale::c().toString(valor, 'f', 3);
}

// Weights are kept in grams: sums of packaging weights never leave a trace below a gram that
// would make a zero tare negative.
double gramas(double valor)
{
    // Rounds to thousandths. For example, 1.2 - 1.2000000001 gives -1e-10, which rounds to -0.0;
    // that is not below zero, so Atualiza_Tara does not refuse it.
    return std::round(valor * 1000.0) / 1000.0;
}

// Looks up a field by its Latin-1 name and converts it with the db helper; texto below does the
// same for text.
double numero(const db::Query &q, const char *campo)
{
    return db::numero(q.fieldByName(QString::fromLatin1(campo)));
}

QString texto(const db::Query &q, const char *campo)
{
    return db::texto(q.fieldByName(QString::fromLatin1(campo)));
}

// A lot number as the label shows it: 101, not 101.000.
QString numeroLote(const QVariant &v)
{
    // A null number gives empty text, so the label shows nothing rather than "0".
    if (v.isNull())
        return QString();
    bool ok = false;
    const double n = v.toDouble(&ok);
    // Anything that converts to a number goes through db::inteiro; anything else is kept as its
    // trimmed text.
    return ok ? db::inteiro(n) : v.toString().trimmed();
}

// The lots of a company allowed to a user: the login compared exactly, in capitals as logins
// are kept, never as a pattern (a "_" in a login would match other users). Lots by number.
const QString kLotesDoUsuario = QStringLiteral(
    "   AND EXISTS (SELECT 1 FROM ORVEX_PCP.PARAMETRO_LOTE_USUARIO U"
    "                WHERE U.ID_PARAMETRO_LOTE = T.ID_PARAMETRO_LOTE"
    "                  AND UPPER(U.USUARIO) = UPPER(CAST(:USERNAME AS TEXT)))");

} // namespace

// ---- Views without a screen --------------------------------------------------------------------

void DialogosLote::mensagem(const QString &texto, EstiloMensagemLote)
{
    // The default view shows every lot message as a warning with an OK button only, whatever style
    // was asked for.
    host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), texto, host::Botoes::Ok);
}

bool DialogosLote::alteraLote(AlteracaoLote &)
{
    // Without a screen the change dialog is never confirmed, so B_LoteClick changes nothing.
    return false;
}

std::optional<Liberacao> DialogosLote::loginLiberacao(const host::Sessao &, const QString &)
{
    // No release login is ever given, which B_LoteClick treats as cancelled and returns without a
    // message.
    return std::nullopt;
}

void DialogosLote::tara(LoteTara &) {}

// ---- Release login ----------------------------------------------------------------------------

Liberacao confirmaLiberacao(const host::Sessao &sessao, const QString &usuario, const QString &senha)
{
    // Every refusal below returns r unchanged; Conected is set only after the password has
    // connected.
    Liberacao r;
    // An empty login or password is refused before any query runs.
    if (usuario.trimmed().isEmpty() || senha.isEmpty())
        return r;
    // Role names are case-sensitive on the server, logins are typed in any case: the role
    // spelled that way regardless of case, the small-letter one first.
    QString papel = usuario.trimmed().toLower();
    {
        db::Query q(nullptr, sessao.conexao);
        // Only roles that can log in qualify. Typing "Joao" when both "joao" and "JOAO" exist
        // picks "joao": the lower-case match sorts first under DESC, and ties go to the name.
        q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ rolname FROM pg_roles WHERE rolcanlogin "
                                "AND upper(rolname) = upper(CAST(:usuario AS text)) "
                                "ORDER BY rolname = lower(CAST(:usuario AS text)) DESC, rolname LIMIT 1"));
        q.paramByName(QStringLiteral("usuario")).setValue(usuario.trimmed());
        q.open();
        // With no matching role the password is never tried.
        if (q.isEmpty())
            return r;
        // From here on the server's spelling of the role is used, not the typed one.
        papel = q.field(0).toString();
    }
    // A connection of its own, gone with this call: the shared one is never touched.
    auto prova = std::make_unique<db::Database>(QStringLiteral("Database_Liberacao"));
    bool conectou = false;
    try {
        // The password is proved by opening the separate Database as that role; a DatabaseError
        // counts as a refusal.
        conectou = db::conectaComSenha(sessao.banco(), *prova, papel, senha);
    } catch (const db::DatabaseError &) {
        conectou = false; // a refused password is no error of the station
    }
    // The proving connection is closed before the user id is read; that read runs on the session's
    // connection.
    prova.reset();
    if (!conectou)
        return r;
    r.Conected = true;
    r.Username = papel;
    db::Query q(nullptr, sessao.conexao);
    // The id is looked up by the role's exact spelling. With no row, UserCode is 0 but the release
    // still counts as connected.
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ USER_ID FROM ORVEX.ALL_USERS WHERE USERNAME = :USUARIO"));
    q.paramByName(QStringLiteral("USUARIO")).setValue(papel);
    q.open();
    r.UserCode = q.isEmpty() ? 0 : db::numero(q.field(0));
    return r;
}

// ---- Lot change dialog ----------------------------------------------------------------------

bool AlteracaoLote::Edit1Exit(const QString &textoDigitado)
{
    // Empty input is treated as lot "0". valido is cleared first so that an earlier valid entry
    // does not outlive a failed one.
    Edit1 = textoDigitado.trimmed().isEmpty() ? QStringLiteral("0") : textoDigitado.trimmed();
    valido = false;
    const EstadoEstacao &e = m_lote.m_controle.estado();
    db::Query q(nullptr, m_lote.sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ T.ID_PARAMETRO_LOTE, T.DESCRICAO, T.VALIDA_QTDE_PECA, T.NUMERO_LOTE, T.VALIDA_PESO"),
        QStringLiteral("  FROM ORVEX_PCP.PARAMETRO_LOTE T"),
        QStringLiteral(" WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND T.NUMERO_LOTE = :NUMERO_LOTE"),
        QStringLiteral("   AND T.ORIGEM = :ORIGEM"),
        QStringLiteral("   AND T.OPERACAO = :OPERACAO"),
        kLotesDoUsuario});
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), m_lote.empresaLinha());
    bool ehNumero = false;
    const double n = Edit1.toDouble(&ehNumero);
    // Text that is not a number binds NULL. "= NULL" never matches, so input such as "abc" ends in
    // the invalid-lot message.
    db::defineFloat(q, QStringLiteral("NUMERO_LOTE"), ehNumero ? QVariant(n) : QVariant());
    q.paramByName(QStringLiteral("ORIGEM")).setValue(e.origem.Origem);
    q.paramByName(QStringLiteral("OPERACAO")).setValue(e.operacao.Operacao);
    q.paramByName(QStringLiteral("USERNAME")).setValue(UsuarioAtual());
    q.open();
    // "-" marks that no description was found.
    if (q.isEmpty()) {
        Label16 = QStringLiteral("-");
        m_lote.mensagem(kLoteInvalidoOuNaoPermitido, EstiloMensagemLote::PainelVermelho);
        return false;
    }
    valido = true;
    // The lot's id and flags are kept for B_LoteClick, which checks the user again before loading
    // the lot.
    parametro_lote = numero(q, "ID_PARAMETRO_LOTE");
    valida_qtde_peca = numero(q, "VALIDA_QTDE_PECA");
    validaPesoMinimoMaximo = numero(q, "VALIDA_PESO") == 1;
    numero_lote = numeroLote(q.fieldByName(QStringLiteral("NUMERO_LOTE")));
    Label16 = texto(q, "DESCRICAO");
    return true;
}

// Lists the same company, origin, operation and user filter as Edit1Exit, ordered by lot number,
// for the dialog's search list.
QList<LoteListado> AlteracaoLote::pesquisa() const
{
    const EstadoEstacao &e = m_lote.m_controle.estado();
    db::Query q(nullptr, m_lote.sessao().conexao);
    q.setSql(QStringList{QStringLiteral("SELECT /*PRG# 4902*/ T.NUMERO_LOTE, T.DESCRICAO"),
                         QStringLiteral("  FROM ORVEX_PCP.PARAMETRO_LOTE T"),
                         QStringLiteral(" WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                         QStringLiteral("   AND T.ORIGEM = :ORIGEM"),
                         QStringLiteral("   AND T.OPERACAO = :OPERACAO"),
                         kLotesDoUsuario,
                         QStringLiteral(" ORDER BY T.NUMERO_LOTE")});
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), m_lote.empresaLinha());
    q.paramByName(QStringLiteral("ORIGEM")).setValue(e.origem.Origem);
    q.paramByName(QStringLiteral("OPERACAO")).setValue(e.operacao.Operacao);
    q.paramByName(QStringLiteral("USERNAME")).setValue(UsuarioAtual());
    q.open();
    QList<LoteListado> r;
    for (q.first(); !q.eof(); q.next())
        r << LoteListado{numeroLote(q.fieldByName(QStringLiteral("NUMERO_LOTE"))), texto(q, "DESCRICAO")};
    return r;
}

// ---- LoteTara ---------------------------------------------------------------------------------

LoteTara::LoteTara(ControleEstacao &controle)
    : m_controle(controle)
    , m_dialogos(std::make_unique<DialogosLote>())
{
}

// The constructor installs a default DialogosLote, so m_dialogos is never null.
LoteTara::~LoteTara() = default;

void LoteTara::defineDialogos(std::unique_ptr<DialogosLote> dialogos)
{
    // Passing null puts the default dialogs back rather than leaving no dialogs.
    m_dialogos = dialogos ? std::move(dialogos) : std::make_unique<DialogosLote>();
}

const host::Sessao &LoteTara::sessao() const
{
    return m_controle.login().sessao();
}

void LoteTara::mensagem(const QString &texto, EstiloMensagemLote estilo)
{
    emit m_controle.telaMudou();
    m_dialogos->mensagem(texto, estilo);
}

int LoteTara::empresaLinha() const
{
    const LinhaProducao *l = m_controle.login().linhaAtual();
    // Without a chosen line, the session's company is used.
    return l ? l->codigoEmpresa : sessao().empresa;
}

bool LoteTara::temArquivoBalanca() const
{
    return !m_controle.login().contexto().arquivoBalanca.isEmpty();
}

bool LoteTara::prix() const
{
    return m_controle.m_parametroPeriferico.protocoloBalancaPrix == 1;
}

void LoteTara::limpaBuffer()
{
    // The hook is optional; without it the scale buffer is left as it is.
    if (m_controle.ganchos.limpaBufferBalanca)
        m_controle.ganchos.limpaBufferBalanca();
}

// Q_BuscaLote (by operation) or Q_BuscaLoteOP (the order item's lot): the first lot by
// number, so the same lot is found every time.
std::optional<LoteTara::LoteEncontrado> LoteTara::leLote(bool daOrdem)
{
    // The query is built in parts: either the lot joined from the order item, or the lots of the
    // operation, then the shared company, origin and user filter.
    const EstadoEstacao &e = m_controle.estado();
    db::Query q(nullptr, sessao().conexao);
    QStringList sql{QStringLiteral("SELECT /*PRG# 4902*/ T.NUMERO_LOTE AS \"Número do Lote\", T.DESCRICAO AS \"Descrição\","),
                    QStringLiteral("       T.OPERACAO AS \"Operação\", T.ID_PARAMETRO_LOTE"),
                    QStringLiteral("  FROM ORVEX_PCP.PARAMETRO_LOTE T")};
    if (daOrdem) {
        sql << QStringLiteral("  JOIN ORVEX_PCP.ITEM_TABELA_PCP I ON I.ID_PARAMETRO_LOTE = T.ID_PARAMETRO_LOTE")
            << QStringLiteral(" WHERE I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP")
            << QStringLiteral("   AND I.ID_TABELA_PCP = :ID_TABELA_PCP");
    } else {
        sql << QStringLiteral(" WHERE T.OPERACAO = :OPERACAO");
    }
    sql << QStringLiteral("   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") << QStringLiteral("   AND T.ORIGEM = :ORIGEM")
        << kLotesDoUsuario << QStringLiteral(" ORDER BY T.NUMERO_LOTE, T.ID_PARAMETRO_LOTE LIMIT 1");
    q.setSql(sql);
    if (daOrdem) {
        db::defineFloat(q, QStringLiteral("ID_ITEM_TABELA_PCP"), e.detalhesProduto.detalhe.id_item_tabela_pcp);
        db::defineFloat(q, QStringLiteral("ID_TABELA_PCP"), e.detalhesProduto.detalhe.id_tabela_pcp);
    } else {
        q.paramByName(QStringLiteral("OPERACAO")).setValue(e.operacao.Operacao);
    }
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), empresaLinha());
    q.paramByName(QStringLiteral("ORIGEM")).setValue(e.origem.Origem);
    q.paramByName(QStringLiteral("USERNAME")).setValue(UsuarioAtual());
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // Fields are read by position: number, description, and the operation trimmed and in capitals
    // so it compares with "RC" in CarregaLote.
    return LoteEncontrado{numeroLote(q.field(0)), db::texto(q.field(1)), db::texto(q.field(2)).trimmed().toUpper()};
}

void LoteTara::BuscaLote()
{
    EstadoEstacao &e = m_controle.estado();
    // 1. The operator's lot stays; only its colour says so.
    m_tela.loteDoOperador = e.lote.gerandoCaixaEmLoteEspecificadoPeloUsuario;
    if (m_tela.loteDoOperador) {
        emit m_controle.telaMudou();
        return;
    }
    // 2. The order item's lot once the order is programmed and a product is being produced.
    bool programada = false;
    // An order counts as programmed only if its id is positive and its DATA_PROGRAMACAO is not
    // null.
    if (e.ordem.vIdTabelaPcP > 0) {
        db::Query q(nullptr, sessao().conexao);
        q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ T.DATA_PROGRAMACAO FROM ORVEX_PCP.TABELA_PCP T "
                                "WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP"));
        db::defineFloat(q, QStringLiteral("ID_TABELA_PCP"), e.ordem.vIdTabelaPcP);
        q.open();
        programada = !q.isEmpty() && !q.field(0).isNull();
    }
    // The order item's lot is used only if the product is open and a product code has been typed
    // in Edit2; otherwise the operation's lot is used.
    const bool daOrdem = programada && e.detalhesProduto.aberto
                         && !m_controle.m_tela.valores.Edit2.trimmed().isEmpty();
    const std::optional<LoteEncontrado> lote = leLote(daOrdem);
    // 3.
    auto &t = m_controle.m_tela.textos;
    if (!lote) {
        // No lot: the box goes with lot 0, so nothing of the previous lot may go with it.
        e.lote.operacao_lote.clear();
        // Every lot field is cleared here, so checks from the previous lot, such as piece count,
        // weight limits or leftover, do not carry over.
        e.lote.parametro_lote = 0;
        e.lote.valida_qtde_peca = 0;
        e.lote.validaPesoMinimoMaximo = false;
        e.lote.loteSobra = 0;
        t.Label22.clear();
        t.Label16.clear();
        mensagem(kLoteNaoCadastrado, EstiloMensagemLote::Rotulo);
        return;
    }
    // Label22 must be set before CarregaLote, which reads the lot number from it.
    e.lote.operacao_lote = lote->operacao;
    t.Label22 = lote->numero;
    t.Label16 = lote->descricao;
    CarregaLote();
    emit m_controle.telaMudou();
}

void LoteTara::CarregaLote()
{
    EstadoEstacao &e = m_controle.estado();
    // An empty label or lot "0" loads nothing, and the lot state stays as it was.
    const QString numeroTexto = m_controle.m_tela.textos.Label22.trimmed();
    if (numeroTexto.isEmpty() || numeroTexto == QLatin1String("0"))
        return;
    db::Query q(nullptr, sessao().conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ T.ID_PARAMETRO_LOTE, T.DESCRICAO, T.VALIDA_PESO, T.OPERACAO AS OPERACAO_LOTE,"),
        QStringLiteral("       T.AMOSTRA, T.VALIDA_QTDE_PECA, T.SOBRA_PRODUCAO, T.RETORNO_MATERIA_PRIMA"),
        QStringLiteral("  FROM ORVEX_PCP.PARAMETRO_LOTE T"),
        QStringLiteral(" WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND T.NUMERO_LOTE = :NUMERO_LOTE")});
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), empresaLinha());
    bool ehNumero = false;
    const double n = numeroTexto.toDouble(&ehNumero);
    // As in Edit1Exit, a number that is not numeric binds NULL and ends in kLoteInvalido.
    db::defineFloat(q, QStringLiteral("NUMERO_LOTE"), ehNumero ? QVariant(n) : QVariant());
    q.open();
    // On an invalid lot only the message is given; the fields from the earlier lot are kept.
    if (q.isEmpty()) {
        mensagem(kLoteInvalido, EstiloMensagemLote::PainelVermelho);
        return;
    }
    e.lote.parametro_lote = numero(q, "ID_PARAMETRO_LOTE");
    e.lote.valida_qtde_peca = numero(q, "VALIDA_QTDE_PECA");
    e.lote.validaPesoMinimoMaximo = numero(q, "VALIDA_PESO") == 1;
    e.lote.operacao_lote = texto(q, "OPERACAO_LOTE").trimmed().toUpper();
    m_controle.m_tela.textos.Label16 = texto(q, "DESCRICAO");
    e.lote.loteSobra = numero(q, "SOBRA_PRODUCAO");
    // A lot whose operation is "RC" turns reclassifica on. Nothing in this method turns it off
    // again.
    if (e.lote.operacao_lote == QLatin1String("RC"))
        e.operacao.reclassifica = true;
    // Standard weight is set up again because loteSobra has just changed, and
    // PesoPadraoAutomaticoSobra depends on it.
    ConfiguraPesoPadrao(0);
    emit m_controle.telaMudou();
}

void LoteTara::gravaLoteDefinitivo()
{
    EstadoEstacao &e = m_controle.estado();
    // With no order the lot cannot be written to the order item, so it is kept at this station
    // only, as if CheckBox1 had not been ticked.
    if (e.ordem.vIdTabelaPcP <= 0) {
        mensagem(kLoteDefinitivoSemOrdem, EstiloMensagemLote::Painel15);
        // The lot holds at this station, as a lot chosen without "Alterar Definitivo".
        e.lote.gerandoCaixaEmLoteEspecificadoPeloUsuario = true;
        return;
    }
    // The update of the order item's lot for this product sequence runs inside a transaction and
    // is committed only if execSql returns.
    db::Transaction t(sessao().banco());
    db::Query q(nullptr, sessao().conexao);
    q.setSql(QStringLiteral("UPDATE /*PRG# 4902*/ ORVEX_PCP.ITEM_TABELA_PCP SET ID_PARAMETRO_LOTE = :ID_PARAMETRO_LOTE "
                            "WHERE ID_TABELA_PCP = :ID_TABELA_PCP AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
    db::defineFloat(q, QStringLiteral("ID_PARAMETRO_LOTE"), e.lote.parametro_lote);
    db::defineFloat(q, QStringLiteral("ID_TABELA_PCP"), e.ordem.vIdTabelaPcP);
    db::defineFloat(q, QStringLiteral("SEQUENCIAL_PRODUTO"), e.detalhesProduto.detalhe.sequencial_produto);
    q.execSql();
    t.commit();
}

void LoteTara::B_LoteClick()
{
    // A click on a disabled button does nothing.
    if (!m_controle.m_tela.controles.B_Lote.habilitado)
        return;
    EstadoEstacao &e = m_controle.estado();
    // 1. Back to the automatic lot.
    if (e.lote.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        // A second click on a held lot releases it. BuscaLote then finds the automatic lot again,
        // because the flag is already cleared.
        m_tela.B_Lote = kBLote;
        e.lote.gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
        BuscaLote();
        emit m_controle.telaMudou();
        return;
    }
    // 2. Who may change the lot.
    auto semPermissao = [this](const QString &usuario) {
        // The refusal message names the user who was refused, in quotes.
        mensagem(kSemPermissaoAlterarLoteInicio + QStringLiteral("\"") + usuario + QStringLiteral("\"")
                     + kSemPermissaoAlterarLoteFim,
                 EstiloMensagemLote::Painel13);
    };
    // Q_Funcionario of a login (upper case, as the employees' logins are kept).
    auto permiteAlterar = [this](const QString &usuario, double &solicitaSenha) -> std::optional<bool> {
        // The login is compared in capitals. Returns nullopt when no employee row exists, and
        // fills solicitaSenha as a side effect.
        db::Query q(nullptr, sessao().conexao);
        q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ F.PERMITE_REIMPRESSAO_ETIQUETAS, F.PERMITE_ALTERAR_LOTE_IMP_EQTA, "
                                "F.SOLICITA_SENHA_ALTERA_LOTE FROM ORVEX_RH.FUNCIONARIO F "
                                "WHERE UPPER(F.USERNAME) = UPPER(CAST(:USUARIO AS TEXT))"));
        q.paramByName(QStringLiteral("USUARIO")).setValue(usuario);
        q.open();
        if (q.isEmpty())
            return std::nullopt;
        solicitaSenha = numero(q, "SOLICITA_SENHA_ALTERA_LOTE");
        return numero(q, "PERMITE_ALTERAR_LOTE_IMP_EQTA") == 1;
    };
    double solicitaSenha = 0;
    const QString usuario = UsuarioAtual();
    const std::optional<bool> permite = permiteAlterar(usuario, solicitaSenha);
    // An unknown employee ends the click with no message.
    if (!permite)
        return;
    if (!*permite) {
        semPermissao(usuario);
        return;
    }
    // When a password is required, a second user must release the change. That user must also
    // exist and be allowed; no row and false both refuse, because the comparison is with
    // optional(true).
    if (solicitaSenha == 1) {
        const std::optional<Liberacao> liberacao = m_dialogos->loginLiberacao(sessao(), usuario);
        if (!liberacao)
            return;
        if (!liberacao->Conected) {
            mensagem(kSenhaNaoCombinam, EstiloMensagemLote::PainelVermelho);
            return;
        }
        // The releasing user's own password flag is read but not used.
        double ignorado = 0;
        if (permiteAlterar(liberacao->Username, ignorado) != std::optional<bool>(true)) {
            semPermissao(liberacao->Username);
            return;
        }
    }
    // 3. The dialog, with weighing off while it is open.
    const bool pesagemAtiva = e.pesagem.pesagemAtiva;
    // Weighing is off while the dialog is open and the scale buffer is emptied. The previous state
    // is restored on both exits.
    e.pesagem.pesagemAtiva = false;
    limpaBuffer();
    AlteracaoLote alteracao(*this);
    try {
        if (m_dialogos->alteraLote(alteracao) && alteracao.valido) {
            db::Query q(nullptr, sessao().conexao);
            // The chosen lot is checked again against the current user's lot rights, not the
            // releasing user's.
            q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ P.ID_PARAMETRO_LOTE FROM ORVEX_PCP.PARAMETRO_LOTE_USUARIO P "
                                    "WHERE P.ID_PARAMETRO_LOTE = :ID_PARAMETRO_LOTE "
                                    "AND UPPER(P.USUARIO) = UPPER(CAST(:USUARIO AS TEXT))"));
            db::defineFloat(q, QStringLiteral("ID_PARAMETRO_LOTE"), alteracao.parametro_lote);
            q.paramByName(QStringLiteral("USUARIO")).setValue(usuario);
            q.open();
            // An empty lot number also counts as not permitted.
            if (!q.isEmpty() && !alteracao.numero_lote.isEmpty()) {
                // Both labels are set before CarregaLote, which reads the number from Label22.
                m_controle.m_tela.textos.Label22 = alteracao.numero_lote;
                m_controle.m_tela.textos.Label16 = alteracao.Label16;
                CarregaLote();
                emit m_controle.focoPedido(QStringLiteral("Edit2"));
                // CheckBox1 writes the lot to the order item. Otherwise the lot is held at this
                // station through the operator flag.
                if (alteracao.CheckBox1)
                    gravaLoteDefinitivo();
                else
                    e.lote.gerandoCaixaEmLoteEspecificadoPeloUsuario = true;
            } else {
                mensagem(kLoteNaoPermitido, EstiloMensagemLote::Rotulo);
            }
        }
    } catch (...) {
        // Weighing comes back as it was, also after an error.
        e.pesagem.pesagemAtiva = pesagemAtiva;
        throw;
    }
    e.pesagem.pesagemAtiva = pesagemAtiva;
    // 4.
    if (e.lote.gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        // With the lot held, the button shows the way back, and BuscaLote only repaints because
        // the flag short-cuts its step 1.
        m_tela.B_Lote = kBVoltarLote;
        BuscaLote();
    }
    emit m_controle.telaMudou();
}

// ---- Tare -------------------------------------------------------------------------------------

void LoteTara::Atualiza_Tara()
{
    // The tare is the sum of product packaging, trolley, hook and industrial container. The result
    // goes into p_tara, the weighing's tare and the labels.
    EstadoEstacao &e = m_controle.estado();
    TaraEstacao &t = e.tara;
    const ProdutoEmProducao &produto = e.detalhesProduto;
    const DetalheProduto &d = produto.detalhe;
    // 1.
    double carretilha = 0;
    double gancheira = 0;
    // All parts are reset first. With no open product, the tare is the container's alone.
    t.peso_embalagem_externa = 0;
    t.tara_embalagem = 0;
    t.taraAgregada = 0;
    t.peso_embalagem_agregado = 0;
    e.emissao.p_pesoCarretilha = 0;
    e.emissao.p_pesoGancheira = 0;
    e.emissao.p_tara = 0;
    double tara = 0;
    if (produto.aberto) {
        // 2. Q_Tara: the product with its packaging; the order item's tares from the detail.
        db::Query q(nullptr, sessao().conexao);
        // PESO_EMBALAGEM is the order's tare when that is non-zero, otherwise the packaging's
        // weight. TARA_EMBALAGEM prefers the order's packaging tare; otherwise it is the gross
        // product weight with the order's tare minus PESO_EMBALAGEM. TARA_EMBALAGEM_PRG is the sum
        // of the two order tares.
        q.setSql(QStringList{
            QStringLiteral("SELECT /*PRG# 4902*/ COALESCE(E.UTILIZA_EMBALAGEM_PLASTICA, 0) AS UTILIZA_EMBALAGEM_PLASTICA,"),
            QStringLiteral("       COALESCE(E.PESO_EMBALAGEM_PLASTICA, 0) AS PESO_EMBALAGEM_PLASTICA,"),
            QStringLiteral("       COALESCE(X.PESO_EMBALAGEM, 0) AS PESO_EMBALAGEM,"),
            QStringLiteral("       COALESCE(P.QUANTIDADE_EMBALAGEM, 0) AS QUANTIDADE_EMBALAGEM,"),
            QStringLiteral("       COALESCE(P.EMBALAGEM_INDIVIDUAL, 0) AS EMBALAGEM_INDIVIDUAL,"),
            QStringLiteral("       COALESCE(P.EMBALAGEM_COLETIVA, 0) AS EMBALAGEM_COLETIVA,"),
            QStringLiteral("       COALESCE(CAST(:TARA_EMBALAGEM_ORDEM AS NUMERIC), 0)"),
            QStringLiteral("         + COALESCE(CAST(:TARA_ORDEM_PRODUCAO AS NUMERIC), 0) AS TARA_EMBALAGEM_PRG,"),
            QStringLiteral("       COALESCE(NULLIF(CAST(:TARA_EMBALAGEM_ORDEM AS NUMERIC), 0),"),
            QStringLiteral("                ORVEX_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, :P_QTD_PC, 1, :TARA_ORDEM_PRODUCAO)"),
            QStringLiteral("                  - COALESCE(X.PESO_EMBALAGEM, 0)) AS TARA_EMBALAGEM,"),
            QStringLiteral("       ORVEX_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, :P_QTD_PC, 1, 0) AS TARA_TOTAL"),
            QStringLiteral("  FROM ORVEX_VEN.PRODUTO P"),
            QStringLiteral("  LEFT JOIN ORVEX_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM"),
            QStringLiteral(" CROSS JOIN LATERAL (SELECT CASE WHEN COALESCE(CAST(:TARA_ORDEM_PRODUCAO AS NUMERIC), 0) <> 0"),
            QStringLiteral("                            THEN CAST(:TARA_ORDEM_PRODUCAO AS NUMERIC) ELSE E.PESO END AS PESO_EMBALAGEM) X"),
            QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO")});
        const bool pecasHabilitadas = m_controle.m_tela.controles.AdrockSpinEdit1.habilitado;
        // The piece count is passed only while the pieces spinner is enabled; otherwise it is
        // NULL.
        db::defineFloat(q, QStringLiteral("P_QTD_PC"),
                        pecasHabilitadas ? QVariant(double(m_controle.m_tela.valores.AdrockSpinEdit1)) : QVariant());
        db::defineFloat(q, QStringLiteral("TARA_ORDEM_PRODUCAO"), d.tara_ordem_producao);
        db::defineFloat(q, QStringLiteral("TARA_EMBALAGEM_ORDEM"), d.tara_embalagem_Ordem);
        q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(d.codigo_produto);
        q.open();
        double deducao = 0;
        double taraPrograma = 0;
        double taraTotal = 0;
        if (!q.isEmpty()) {
            t.vUtilizaEmbalagemPlastica = numero(q, "UTILIZA_EMBALAGEM_PLASTICA");
            t.peso_embalagem_externa = numero(q, "PESO_EMBALAGEM");
            t.tara_embalagem = numero(q, "TARA_EMBALAGEM");
            // With plastic packaging, the outer packaging minus the plastic is taken off the tare.
            // For example, 0.300 - 0.020 gives a deduction of 0.280.
            if (t.vUtilizaEmbalagemPlastica == 1) {
                t.peso_embalagem_agregado = numero(q, "PESO_EMBALAGEM_PLASTICA");
                t.taraAgregada = t.peso_embalagem_externa;
                deducao = t.peso_embalagem_externa - t.peso_embalagem_agregado;
            }
            // The order's tares win when they are positive, otherwise the full gross weight is
            // used. For example, 0 and 1.250 with a 0.280 deduction give 0.970.
            taraPrograma = numero(q, "TARA_EMBALAGEM_PRG");
            taraTotal = numero(q, "TARA_TOTAL");
            m_tela.lblEmbalagemPlastica = peso(numero(q, "PESO_EMBALAGEM_PLASTICA"));
            m_tela.lblEmbalagemIndividual = peso(numero(q, "EMBALAGEM_INDIVIDUAL"));
            m_tela.lblEmbalagemColetiva = peso(numero(q, "EMBALAGEM_COLETIVA"));
        }
        // 3.
        tara = (taraPrograma > 0 ? taraPrograma : taraTotal) - deducao;
        // 4. Trolley and hook of hanging products.
        if (d.tipo_classificacao.trimmed() == QLatin1String("CCO")) {
            // Only "CCO" products add a trolley, and a hook only when utiliza_gancheira is 1. The
            // detail's value wins when positive, otherwise the station parameter is used.
            const ParametrosEstacao &p = m_controle.parametros();
            carretilha = d.tara_carretilha > 0 ? d.tara_carretilha : p.taraCarretilha;
            if (d.utiliza_gancheira == 1)
                gancheira = d.tara_gancheira > 0 ? d.tara_gancheira : p.taraGancheira;
        }
    }
    // 5.
    tara = gramas(tara + carretilha + gancheira + t.vTaraTotalRecipiente);
    // The container tare is added and the sum rounded, e.g. 0.970 + 2.450 = 3.420. If it is
    // negative, p_tara stays 0 from the reset and the weighing has no tare until a later call
    // succeeds.
    if (tara < 0) {
        // No tare the weighing could use: a box is refused until one is computed.
        e.pesagem.tara.reset();
        emit m_controle.telaMudou();
        throw RecusaEstacao(kTaraNegativa, FormaRecusa::Aviso);
    }
    e.emissao.p_tara = tara;
    // The tare shown is the weighing's: the scale's readers net with it and the box carries it.
    e.pesagem.tara = tara;
    e.emissao.p_pesoCarretilha = carretilha;
    e.emissao.p_pesoGancheira = gancheira;
    // 6.
    m_tela.lblEmbalagem = peso(t.peso_embalagem_externa);
    m_tela.lblCarretilha = peso(carretilha);
    m_tela.lblGancheira = peso(gancheira);
    m_controle.m_tela.textos.lblTara = peso(tara);
    emit m_controle.telaMudou();
}

void LoteTara::ConfiguraRecipiente(const QString &codigoProduto)
{
    // An empty product code means no container, with rod tare 0.
    bool utiliza = false;
    double taraVara = 0;
    if (!codigoProduto.trimmed().isEmpty()) {
        db::Query q(nullptr, sessao().conexao);
        q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ P.UTILIZA_RECIPIENTE_INDUSTRIAL, P.TARA_VARA FROM ORVEX_VEN.PRODUTO P "
                                "WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(codigoProduto.trimmed());
        q.open();
        if (!q.isEmpty()) {
            utiliza = numero(q, "UTILIZA_RECIPIENTE_INDUSTRIAL") == 1;
            taraVara = numero(q, "TARA_VARA");
        }
    }
    EstadoEstacao &e = m_controle.estado();
    m_tela.pnlTaraRecipienteIndustrial = utiliza;
    m_controle.m_tela.controles.B_Tara.habilitado = utiliza;
    // The list and selection are cleared on every call, before any reload.
    m_tela.recipientes.clear();
    m_tela.indiceRecipiente = -1;
    if (!utiliza) {
        e.tara.vtaraVara = 0;
        // Only the height value differs between the two cases.
        m_tela.alturaTaras = 144;
        emit m_controle.telaMudou();
        return;
    }
    db::Query q(nullptr, sessao().conexao);
    // All containers are listed, without a filter, ordered by code.
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ R.CODIGO, R.DESCRICAO, R.PESO, R.ID_RECIPIENTE_INDUSTRIAL "
                            "FROM ORVEX_PCP.RECIPIENTE_INDUSTRIAL R ORDER BY R.CODIGO"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // Codes are formatted like lot numbers, so a numeric 12.0 shows as an integer.
        m_tela.recipientes << RecipienteIndustrial{numero(q, "ID_RECIPIENTE_INDUSTRIAL"),
                                                   numeroLote(q.fieldByName(QStringLiteral("CODIGO"))),
                                                   texto(q, "DESCRICAO"), numero(q, "PESO")};
    }
    e.tara.vtaraVara = taraVara;
    m_tela.alturaTaras = 174;
    emit m_controle.telaMudou();
}

void LoteTara::SugereRecipiente()
{
    // Nothing is suggested while the container panel is hidden.
    if (!m_tela.pnlTaraRecipienteIndustrial)
        return;
    const LinhaProducao *l = m_controle.login().linhaAtual();
    db::Query q(nullptr, sessao().conexao);
    // Takes the latest entry lot produced today on this line for the typed product, among those
    // that name a container.
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ LE.ID_RECIPIENTE_INDUSTRIAL, LE.QTDE_VARA"),
        QStringLiteral("  FROM ORVEX_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("  JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = LE.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ORVEX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral("   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        QStringLiteral("   AND LE.DATA_PRODUCAO = CAST(ORVEX.AGORA() AS DATE)"),
        QStringLiteral("   AND LE.ID_RECIPIENTE_INDUSTRIAL IS NOT NULL"),
        QStringLiteral(" ORDER BY LE.ID_LOTE_ENTRADA DESC LIMIT 1")});
    // With no line, id 0 is bound.
    db::defineFloat(q, QStringLiteral("ID_LINHA_PRODUCAO"), l ? l->idLinhaProducao : 0.0);
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(m_controle.m_tela.valores.Edit2.trimmed());
    q.open();
    // The first container is the default. An id missing from the list leaves that default, and a
    // later equal id overrides an earlier one.
    m_tela.indiceRecipiente = m_tela.recipientes.isEmpty() ? -1 : 0;
    if (!q.isEmpty()) {
        m_tela.edtVaras = int(numero(q, "QTDE_VARA"));
        const double id = numero(q, "ID_RECIPIENTE_INDUSTRIAL");
        for (int i = 0; i < m_tela.recipientes.size(); ++i) {
            if (m_tela.recipientes[i].id == id)
                m_tela.indiceRecipiente = i;
        }
    }
    emit m_controle.telaMudou();
}

void LoteTara::AtualizaTaraRecipiente()
{
    TaraEstacao &t = m_controle.estado().tara;
    double pesoRecipiente = 0;
    if (!m_tela.recipientes.isEmpty() && m_tela.pnlTaraRecipienteIndustrial) {
        // An index out of range counts as a container weight of 0.
        if (m_tela.indiceRecipiente >= 0 && m_tela.indiceRecipiente < m_tela.recipientes.size())
            pesoRecipiente = m_tela.recipientes[m_tela.indiceRecipiente].peso;
        // For example, 3 rods of 0.150 give 0.450; with a 2.000 container the total is 2.450.
        t.vTaraTotalVara = gramas(m_tela.edtVaras * t.vtaraVara);
        t.vTaraTotalRecipiente = gramas(t.vTaraTotalVara + pesoRecipiente);
    } else {
        // With no container, the rod count is also reset to 0.
        t.vTaraTotalRecipiente = 0;
        t.vTaraTotalVara = 0;
        m_tela.edtVaras = 0;
    }
    m_tela.lblTaraRecipiente = peso(pesoRecipiente);
    m_tela.lblTaraVara = peso(t.vTaraTotalVara);
    // The tare is recomputed, which may throw RecusaEstacao.
    Atualiza_Tara();
}

void LoteTara::preparaRecipiente()
{
    // The order is needed: the list and rod tare are loaded, then the index and rods are
    // suggested, then the tare is computed.
    ConfiguraRecipiente(m_controle.m_tela.valores.Edit2);
    SugereRecipiente();
    AtualizaTaraRecipiente();
}

void LoteTara::cmbRecipienteIndustrialChange(int indice)
{
    // An index out of range becomes -1, which weighs 0.
    m_tela.indiceRecipiente = indice >= 0 && indice < m_tela.recipientes.size() ? indice : -1;
    AtualizaTaraRecipiente();
}

void LoteTara::edtVarasChange(int varas)
{
    // Negative rod counts are clamped to 0.
    m_tela.edtVaras = qMax(0, varas);
    AtualizaTaraRecipiente();
}

void LoteTara::B_TaraClick()
{
    // Works only when the button is enabled and the container panel is shown.
    if (!m_controle.m_tela.controles.B_Tara.habilitado || !m_tela.pnlTaraRecipienteIndustrial)
        return;
    EstadoEstacao &e = m_controle.estado();
    // As in B_LoteClick, weighing is off during the dialog and restored on both exits.
    const bool pesagemAtiva = e.pesagem.pesagemAtiva;
    e.pesagem.pesagemAtiva = false;
    try {
        m_dialogos->tara(*this);
    } catch (...) {
        e.pesagem.pesagemAtiva = pesagemAtiva;
        throw;
    }
    e.pesagem.pesagemAtiva = pesagemAtiva;
    emit m_controle.telaMudou();
}

// ---- Standard weight --------------------------------------------------------------------------

bool LoteTara::PesoPadraoAutomaticoSobra() const
{
    const EstadoEstacao &e = m_controle.estado();
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    // An automatic standard weight on a leftover lot is not offered, so ConfiguraPesoPadrao treats
    // it as having no mode.
    return d.permite_peso_padrao == 1 && d.tipo_peso_padrao.trimmed() == QLatin1String("A") && e.lote.loteSobra == 1;
}

bool LoteTara::pesagemAutomaticaDaOrigem() const
{
    return m_controle.parametros().pesagemAutomatica(m_controle.login().contexto().vOrigem);
}

void LoteTara::ConfiguraPesoPadrao(int doProduto)
{
    const EstadoEstacao &e = m_controle.estado();
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    auto &k = m_controle.m_tela.controles;
    auto &v = m_controle.m_tela.valores;
    const bool direito = m_controle.m_direitosFuncionario.utilizaPesoPadrao;
    // The mode is empty unless the user has the right, the product is open, the lot is not an
    // automatic leftover and the product allows a standard weight. "A" means automatic, "V" means
    // variable, anything else means neither.
    QString modo;
    if (direito && e.detalhesProduto.aberto && !PesoPadraoAutomaticoSobra() && d.permite_peso_padrao == 1)
        modo = d.tipo_peso_padrao.trimmed();
    const bool automatico = modo == QLatin1String("A");
    const bool variavel = modo == QLatin1String("V");
    const bool porcionado = e.recursos.leituraEtiquetaPorcionado;
    // Setting a box runs its click handler (CheckBox5 and cbPesoPadraoVariavel share one,
    // which looks at CheckBox5 only), in the order the boxes are set.
    const bool cb5Antes = v.CheckBox5;
    v.CheckBox5 = automatico;
    if (automatico)
        k.CheckBox5 = {true, !porcionado, false};
    else
        // Shown to the users who have the right (the show hides it from the others).
        k.CheckBox5 = {!variavel && direito, false, false};
    // The handler runs only when the value really changed, just as a click would.
    if (v.CheckBox5 != cb5Antes)
        CheckBox5Click(v.CheckBox5);
    if (automatico) {
        // In automatic mode CheckBox2 can stay enabled only for portioned labels, and otherwise is
        // cleared.
        if (porcionado) {
            k.CheckBox2.habilitado = !prix();
        } else {
            k.CheckBox2.habilitado = false;
            v.CheckBox2 = false;
        }
        k.CheckBox1.habilitado = true;
    } else {
        k.CheckBox2.habilitado = !prix();
        const CodigosProduto &c = e.produto;
        const bool mudou = c.codigo_produto_new != c.codigo_produto_old || c.id_item_tabela_pcp_new != c.id_item_tabela_pcp_old;
        // In variable mode CheckBox2 is taken from the parameter unless the origin is "I" and the
        // call is not for the product (CarregaLote passes 0). In other modes it is taken only when
        // the product or order item changed while Edit2 is enabled.
        const bool defineDoParametro = variavel ? (m_controle.login().contexto().vOrigem != QLatin1String("I") || doProduto == 1)
                                                : (mudou && k.Edit2.habilitado);
        if (prix())
            v.CheckBox2 = false;
        else if (defineDoParametro)
            v.CheckBox2 = pesagemAutomaticaDaOrigem();
        k.CheckBox1.habilitado = false;
        if (!variavel)
            v.CheckBox1 = false;
    }
    const bool variavelAntes = v.cbPesoPadraoVariavel;
    v.cbPesoPadraoVariavel = variavel;
    k.cbPesoPadraoVariavel = variavel ? EstadoControle{true, false, false} : oculto();
    // A change of the variable box also runs the shared handler, with CheckBox5's value.
    if (v.cbPesoPadraoVariavel != variavelAntes)
        CheckBox5Click(v.CheckBox5);
    emit m_controle.telaMudou();
}

void LoteTara::CheckBox5Click(bool marcado)
{
    m_controle.m_tela.valores.CheckBox5 = marcado;
    if (marcado)
        pesoPadraoLigado();
    else
        pesoPadraoDesligado();
    emit m_controle.telaMudou();
}

void LoteTara::pesoPadraoLigado()
{
    auto &k = m_controle.m_tela.controles;
    auto &v = m_controle.m_tela.valores;
    // The tare is recomputed first, because AtualizaPesoPadrao reads p_tara.
    Atualiza_Tara();
    k.ndtPesoPadrao.visivel = true;
    k.BitBtn3.habilitado = false;
    v.b_Liga = false;
    k.b_Liga.habilitado = false;
    v.LedConfirma = false;
    k.CheckBox2.habilitado = false;
    v.CheckBox2 = false;
    AtualizaPesoPadrao();
    // Scale weighing stops only when there is no scale file; with one it is left as it was.
    if (!temArquivoBalanca())
        m_controle.estado().pesagem.pesagemAtiva = false;
    emit m_controle.telaMudou();
    emit m_controle.focoPedido(QStringLiteral("ndtPesoPadrao"));
}

void LoteTara::pesoPadraoDesligado()
{
    auto &k = m_controle.m_tela.controles;
    auto &v = m_controle.m_tela.valores;
    auto &t = m_controle.m_tela.textos;
    k.ndtPesoPadrao.visivel = false;
    m_tela.ndtPesoPadrao = 0;
    t.lblPesoBruto = peso(0);
    t.lblPesoLiq = peso(0);
    v.b_Liga = true;
    k.b_Liga.habilitado = true;
    k.CheckBox2.habilitado = !prix();
    k.BitBtn3.habilitado = false;
    v.LedConfirma = false;
    // Without a scale file, weighing restarts on an emptied buffer.
    if (!temArquivoBalanca()) {
        m_controle.estado().pesagem.pesagemAtiva = true;
        limpaBuffer();
    }
    v.CheckBox2 = prix() ? false : pesagemAutomaticaDaOrigem();
}

void LoteTara::AtualizaPesoPadrao()
{
    EstadoEstacao &e = m_controle.estado();
    // Does nothing unless standard weight is on and a product is open.
    if (!m_controle.m_tela.valores.CheckBox5 || !e.detalhesProduto.aberto)
        return;
    auto &k = m_controle.m_tela.controles;
    auto &t = m_controle.m_tela.textos;
    const double tara = e.emissao.p_tara;
    if (e.recursos.leituraEtiquetaPorcionado) {
        TEtiquetaPorcionado &p = e.recursos.etiquetaPorcionado;
        // With a portioned label, gross is the label's net plus the tare, e.g. 1.000 + 0.050 =
        // 1.050. The field is hidden, because the label decides the weight.
        p.pesoBruto = gramas(p.pesoLiquido + tara);
        m_tela.ndtPesoPadrao = p.pesoBruto;
        k.ndtPesoPadrao.visivel = false;
        t.lblPesoBruto = peso(p.pesoBruto);
        t.lblPesoLiq = peso(p.pesoLiquido);
        // The numbers the confirm step issues, never read back from the labels.
        e.pesagem.pesoBruto = p.pesoBruto;
        e.pesagem.tara = tara;
        e.pesagem.Peso_Gravar = p.pesoLiquido;
    } else {
        const double liquido = e.detalhesProduto.detalhe.peso_liquido;
        k.ndtPesoPadrao.visivel = true;
        // Otherwise gross is the product's net weight plus the tare, shown in the editable field.
        m_tela.ndtPesoPadrao = gramas(liquido + tara);
        t.lblPesoBruto = peso(m_tela.ndtPesoPadrao);
        t.lblPesoLiq = peso(liquido);
        e.pesagem.pesoBruto = m_tela.ndtPesoPadrao;
        e.pesagem.tara = tara;
        e.pesagem.Peso_Gravar = liquido;
    }
    emit m_controle.telaMudou();
}

void LoteTara::ndtPesoPadraoEnter()
{
    // Entering the field takes back any confirmation until the exit checks the value again.
    m_controle.m_tela.controles.BitBtn3.habilitado = false;
    m_controle.m_tela.valores.LedConfirma = false;
    emit m_controle.telaMudou();
}

void LoteTara::ndtPesoPadraoExit(double valor)
{
    EstadoEstacao &e = m_controle.estado();
    auto &k = m_controle.m_tela.controles;
    auto &v = m_controle.m_tela.valores;
    auto &t = m_controle.m_tela.textos;
    m_tela.ndtPesoPadrao = valor;
    // Only a weight confirms: 0 or a negative value keeps the confirm button off.
    const bool confirma = valor > 0;
    k.BitBtn3.habilitado = confirma;
    v.LedConfirma = confirma;
    if (v.CheckBox5 && valor > 0) {
        // Net is the typed weight minus the tare, e.g. 1.200 - 0.150 = 1.050. A value of 0 or less
        // leaves the weighing's numbers untouched.
        e.pesagem.Peso_Gravar = gramas(valor - e.emissao.p_tara);
        const TaraEstacao &tara = e.tara;
        // With plastic packaging, the gross shown swaps the plastic for the outer packaging, e.g.
        // 1.200 - 0.020 + 0.300 = 1.480.
        const double bruto =
            tara.vUtilizaEmbalagemPlastica == 1 ? valor - tara.peso_embalagem_agregado + tara.taraAgregada : valor;
        t.lblPesoBruto = peso(bruto);
        t.lblPesoLiq = peso(e.pesagem.Peso_Gravar);
        e.pesagem.pesoBruto = bruto;
        e.pesagem.tara = e.emissao.p_tara;
    }
    emit m_controle.telaMudou();
}

} // namespace estacao
