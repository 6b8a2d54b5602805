/*
 * Drives the station's login window: it reads the user's label rights, lists the company's
 * production lines those rights allow, picks the default line and its processes, and on
 * confirmation proves the password, reads reversal rights and stores the printer port. abre must
 * run first, because every query after it depends on the rights and the line list it loads.
 * selecionaLinha and selecionaProcesso move the indices into m_linhas and m_processos and emit
 * linhaMudou and processoMudou. contexto hands the caller a copy of the gathered state, with the
 * current line and process filled in.
 */
#include "station/LoginEstacao.h"

#include "db/Campos.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "db/VerificacaoSenha.h"
#include "host/Rotinas.h"
#include "station/PortaEstacao.h"
#include "station/Textos.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLogin, "orvex.estacao.login")

namespace estacao {

namespace {

// Truncates the field's number toward zero, so a value of 1.9 reads as 1 and fails the "== 1"
// tests made on flags.
int inteiro(const db::Query &q, const char *campo)
{
    return int(db::numero(q.fieldByName(QString::fromLatin1(campo))));
}

double numero(const db::Query &q, const char *campo)
{
    return db::numero(q.fieldByName(QString::fromLatin1(campo)));
}

QString texto(const db::Query &q, const char *campo)
{
    return db::texto(q.fieldByName(QString::fromLatin1(campo)));
}

// The conditions of Q_Linha and Q_LinhaPadrao: active lines of the company the user is
// allowed on, of the types the user's rights list (bound as one array, never pasted).
const QStringList &condicoesLinha()
{
    static const QStringList c{
        QStringLiteral("  FROM ORVEX_PCP.LINHA_PRODUCAO L"),
        QStringLiteral("  JOIN ORVEX_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE L.ATIVA = 1"),
        QStringLiteral("   AND ORVEX.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM ORVEX_PCP.USUARIO_LINHA_PRODUCAO U"),
        QStringLiteral("                WHERE U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO"),
        QStringLiteral("                  AND U.USUARIO = UPPER(TRIM(SESSION_USER)))"),
        QStringLiteral("   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND L.TIPO_PROCESSO = ANY (CAST(:TIPOS_PROCESSO AS TEXT[]))"),
        // One order for the list and the default: the default is the first line listed.
        QStringLiteral(" ORDER BY L.DESCRICAO, L.ID_LINHA_PRODUCAO"),
    };
    return c;
}

// Binds the rights as one array literal that the SQL casts to TEXT[]: desossa and tendal give
// "{D,T}". With no rights the literal is "{}", ANY matches no line, and confirma later refuses
// with kUsuarioSemPermissao.
void defineTipos(db::Query &q, const QStringList &tipos)
{
    db::Param &p = q.paramByName(QStringLiteral("TIPOS_PROCESSO"));
    p.setDataType(db::ParamType::String);
    p.setValue(QStringLiteral("{") + tipos.join(QLatin1Char(',')) + QStringLiteral("}"));
}

// Only "A" maps to the automatic text; any other letter, including an empty one, maps to the
// manual text.
QString textoPesagem(const QString &letra)
{
    return letra == QLatin1String("A") ? QCoreApplication::translate("estacao", "Automática")
                                       : QCoreApplication::translate("estacao", "Manual");
}

} // namespace

// Letters are appended in a fixed order (D, M, T, E, I), one for each right that is set; all
// rights false yields an empty list.
QStringList DireitosEtiqueta::tiposProcesso() const
{
    QStringList t;
    if (desossa)
        t << QStringLiteral("D");
    if (miudos)
        t << QStringLiteral("M");
    if (tendal)
        t << QStringLiteral("T");
    if (embutidos)
        t << QStringLiteral("E");
    if (industrializado)
        t << QStringLiteral("I");
    return t;
}

// A session with no station name takes NomeEstacao(), and the context always copies the name that
// results, so the later scale-parameter lookup has a workstation to look for.
LoginEstacao::LoginEstacao(host::Sessao sessao, QObject *parent)
    : QObject(parent)
    , m_sessao(std::move(sessao))
{
    if (m_sessao.estacao.isEmpty())
        m_sessao.estacao = NomeEstacao();
    m_contexto.estacao = m_sessao.estacao;
    m_contexto.empresaSessao = m_sessao.empresa;
}

LoginEstacao::~LoginEstacao() = default;

QStringList LoginEstacao::portasSugeridas()
{
    return {QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("PRN"),  QStringLiteral("LPT1"),
            QStringLiteral("LPT2"),  QStringLiteral("LPT3"),    QStringLiteral("COM1"), QStringLiteral("COM2"),
            QStringLiteral("COM3")};
}

// Returns a pointer into m_linhas, or nullptr while the index is -1 or out of range; the pointer
// is valid only until leLinhas clears the list again.
const LinhaProducao *LoginEstacao::linhaAtual() const
{
    return m_indiceLinha >= 0 && m_indiceLinha < m_linhas.size() ? &m_linhas[m_indiceLinha] : nullptr;
}

const ProcessoLinha *LoginEstacao::processoAtual() const
{
    return m_indiceProcesso >= 0 && m_indiceProcesso < m_processos.size() ? &m_processos[m_indiceProcesso] : nullptr;
}

void LoginEstacao::abre()
{
    // The production location is reset here and is filled only by BuscaLocalProducao.
    m_contexto.idLocalProducao = -1;
    // Rights are read before the lines because leLinhas binds its type filter from them.
    leDireitos();
    leLinhas();
    m_indiceLinha = m_linhas.isEmpty() ? -1 : 0;
    // Processes are set up for index 0 first; a second setup runs only when the default line sits
    // at another index.
    configuraProcessos();
    // The default line: Q_LinhaPadrao keeps Q_Linha's conditions and order, so it is the
    // first line listed (nothing when none is).
    const double padrao = linhaPadrao();
    int indicePadrao = -1;
    // Example: lines ordered by description are id 7 then id 3; linhaPadrao returns 7,
    // indicePadrao becomes 0, equals m_indiceLinha, and configuraProcessos is not repeated. With
    // no lines both indices are -1.
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i].idLinhaProducao == padrao)
            indicePadrao = i;
    }
    if (indicePadrao != m_indiceLinha) {
        m_indiceLinha = indicePadrao;
        configuraProcessos();
    }
    m_contexto.usandoLocalProducao = ProducaoPorLocal();
    m_contexto.vOrigem = linhaAtual() ? linhaAtual()->tipoProcesso : QString();
    // The workstation's printer port, from its scale parameters for the line's company.
    const int empresa = linhaAtual() ? linhaAtual()->codigoEmpresa : m_sessao.empresa;
    m_contexto.parametroPeriferico = perifericos::CarregaParametrosPeriferico(empresa, m_sessao.estacao);
    m_contexto.portaImpressora = m_contexto.parametroPeriferico.portaImpressora1;
    m_contexto.arquivoBalanca = db::texto(LeConfig(QStringLiteral("arquivo_balanca"))).trimmed();
    // A single linhaMudou is emitted, after the whole context is consistent.
    emit linhaMudou();
}

void LoginEstacao::leDireitos()
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4901*/ F.IMPRIMIR_ETIQUETA_DESOSSA, F.IMPRIMIR_ETIQUETA_MIUDOS,"),
        QStringLiteral("       F.IMPRIMIR_ETIQUETA_TENDAL, F.IMPRIMIR_ETIQUETA_EMBUTIDOS, F.IMPRIMIR_ETIQ_INDUSTRIALIZADO"),
        QStringLiteral("  FROM ORVEX_RH.FUNCIONARIO F"),
        // The login, as the plant's tables record it (upper case).
        QStringLiteral(" WHERE UPPER(F.USERNAME) = UPPER(SESSION_USER)")});
    q.open();
    DireitosEtiqueta d;
    // When the user has no employee row every right stays false, so tiposProcesso is empty and no
    // line is listed.
    if (!q.isEmpty()) {
        d.desossa = inteiro(q, "IMPRIMIR_ETIQUETA_DESOSSA") == 1;
        d.miudos = inteiro(q, "IMPRIMIR_ETIQUETA_MIUDOS") == 1;
        d.tendal = inteiro(q, "IMPRIMIR_ETIQUETA_TENDAL") == 1;
        d.embutidos = inteiro(q, "IMPRIMIR_ETIQUETA_EMBUTIDOS") == 1;
        d.industrializado = inteiro(q, "IMPRIMIR_ETIQ_INDUSTRIALIZADO") == 1;
    }
    m_contexto.direitos = d;
}

void LoginEstacao::leLinhas()
{
    db::Query q(nullptr, m_sessao.conexao);
    QStringList sql{
        QStringLiteral("SELECT /*PRG# 4901*/ L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.TIPO_PROCESSO,"),
        QStringLiteral("       L.CODIGO_ALMOXARIFADO_PRODUCAO, L.CODIGO_FABRICA, L.DESATIVAR_CONTROLE_PC_PRODUZ,"),
        QStringLiteral("       L.PERMITE_SELECIONAR_OP, L.LOTE_ABATE_ETIQUETA_OP_DESTINO, L.INFORMAR_QTDE_PECAS,"),
        QStringLiteral("       L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA, L.IDENTIFICA_PRODUTO_PRODUZIR,"),
        QStringLiteral("       L.PERMITE_ALT_DT_IMPRES_SD_PRD, L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, L.UTILIZA_ESTEIRA_AUTOMATIZADA,"),
        QStringLiteral("       L.OBRIGA_ORDEM_RECEBIMENTO_OP, L.UTILIZA_PRE_ETQ_QUANTIDADE,"),
        QStringLiteral("       COALESCE(L.PRE_ETIQUETA_SAIDA_PRODUCAO, 0) AS PRE_ETIQUETA_SAIDA_PRODUCAO,"),
        QStringLiteral("       L.FORNECEDOR_ESTEIRA_AUTOMAT,"),
        QStringLiteral("       COALESCE(L.PRE_ETIQUETA_IDALFANUMERICO, 0) AS PRE_ETIQUETA_IDALFANUMERICO")};
    // The shared conditions supply FROM, WHERE and ORDER BY, so the columns above must come from L
    // or E.
    sql << condicoesLinha();
    q.setSql(sql);
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(m_sessao.empresa));
    defineTipos(q, m_contexto.direitos.tiposProcesso());
    q.open();
    // The list is rebuilt from scratch, which also invalidates any pointer taken from linhaAtual
    // before the call.
    m_linhas.clear();
    for (q.first(); !q.eof(); q.next()) {
        LinhaProducao l;
        l.idLinhaProducao = numero(q, "ID_LINHA_PRODUCAO");
        l.codigoEmpresa = inteiro(q, "CODIGO_EMPRESA");
        l.descricao = texto(q, "DESCRICAO");
        l.tipoProcesso = texto(q, "TIPO_PROCESSO").trimmed();
        l.codigoAlmoxarifadoProducao = numero(q, "CODIGO_ALMOXARIFADO_PRODUCAO");
        l.codigoFabrica = texto(q, "CODIGO_FABRICA").trimmed();
        l.desativarControlePcProduz = inteiro(q, "DESATIVAR_CONTROLE_PC_PRODUZ");
        l.permiteSelecionarOp = inteiro(q, "PERMITE_SELECIONAR_OP");
        l.loteAbateEtiquetaOpDestino = inteiro(q, "LOTE_ABATE_ETIQUETA_OP_DESTINO");
        l.informarQtdePecas = inteiro(q, "INFORMAR_QTDE_PECAS");
        l.possuiEtapasProducao = inteiro(q, "POSSUI_ETAPAS_PRODUCAO");
        l.localizaOpSaidProdCodbarra = inteiro(q, "LOCALIZA_OP_SAID_PROD_CODBARRA");
        l.identificaProdutoProduzir = texto(q, "IDENTIFICA_PRODUTO_PRODUZIR").trimmed();
        l.permiteAltDtImpresSdPrd = inteiro(q, "PERMITE_ALT_DT_IMPRES_SD_PRD");
        l.idLayoutEtqEntradaDesossa = numero(q, "ID_LAYOUT_ETQ_ENTRADA_DESOSSA");
        l.utilizaEsteiraAutomatizada = inteiro(q, "UTILIZA_ESTEIRA_AUTOMATIZADA");
        l.obrigaOrdemRecebimentoOp = inteiro(q, "OBRIGA_ORDEM_RECEBIMENTO_OP");
        l.utilizaPreEtqQuantidade = inteiro(q, "UTILIZA_PRE_ETQ_QUANTIDADE");
        // The COALESCE in the SELECT means a null in these two columns reads as 0.
        l.preEtiquetaSaidaProducao = inteiro(q, "PRE_ETIQUETA_SAIDA_PRODUCAO");
        l.fornecedorEsteiraAutomat = texto(q, "FORNECEDOR_ESTEIRA_AUTOMAT");
        l.preEtiquetaIdAlfanumerico = inteiro(q, "PRE_ETIQUETA_IDALFANUMERICO");
        m_linhas << l;
    }
}

double LoginEstacao::linhaPadrao()
{
    db::Query q(nullptr, m_sessao.conexao);
    QStringList sql{QStringLiteral("SELECT /*PRG# 4901*/ L.ID_LINHA_PRODUCAO, L.TIPO_PROCESSO")};
    sql << condicoesLinha() << QStringLiteral(" LIMIT 1");
    q.setSql(sql);
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(m_sessao.empresa));
    defineTipos(q, m_contexto.direitos.tiposProcesso());
    q.open();
    // Returns -1 when no line passes the filter; since no listed line has id -1, abre then finds
    // no index and the selection becomes -1.
    return q.isEmpty() ? -1 : db::numero(q.field(0));
}

void LoginEstacao::selecionaLinha(int indice)
{
    // An index outside the list is ignored: the selection stays as it was and no signal is
    // emitted.
    if (indice < 0 || indice >= m_linhas.size())
        return;
    m_indiceLinha = indice;
    // Origin and the location flag follow the new line before configuraProcessos, whose
    // processoMudou comes ahead of linhaMudou.
    m_contexto.vOrigem = m_linhas[indice].tipoProcesso;
    m_contexto.usandoLocalProducao = ProducaoPorLocal();
    configuraProcessos();
    emit linhaMudou();
}

bool LoginEstacao::selecionaLinhaPorId(double idLinhaProducao)
{
    // The first line with an equal id is selected; false leaves the current selection untouched.
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i].idLinhaProducao == idLinhaProducao) {
            selecionaLinha(i);
            return true;
        }
    }
    return false;
}

void LoginEstacao::selecionaProcesso(int indice)
{
    if (indice < 0 || indice >= m_processos.size())
        return;
    m_indiceProcesso = indice;
    // Only the id is copied into the configuration; the full row is read through processoAtual.
    m_configuracao.idProcesso = m_processos[indice].idProcesso;
    emit processoMudou();
}

void LoginEstacao::configuraProcessos()
{
    const LinhaProducao *l = linhaAtual();
    // Both flags are false without a line, and the process list is cleared in every case, so a
    // line without stages never keeps the previous line's processes.
    m_configuracao.modoProcesso = l && l->possuiEtapasProducao == 1;
    m_configuracao.etiquetaOpVisivel = l && l->localizaOpSaidProdCodbarra == 1;
    m_processos.clear();
    m_indiceProcesso = -1;
    m_configuracao.idProcesso = 0;
    // Only lines with POSSUI_ETAPAS_PRODUCAO = 1 load processes; the first in sequence order is
    // selected, and idProcesso stays 0 when the line has none.
    if (m_configuracao.modoProcesso) {
        leProcessos(l->idLinhaProducao);
        if (!m_processos.isEmpty()) {
            m_indiceProcesso = 0;
            m_configuracao.idProcesso = m_processos.first().idProcesso;
        }
    }
    // Emitted even when nothing changed, so the screen always redraws the process panel after a
    // line change.
    emit processoMudou();
}

// Appends to m_processos without clearing it, so configuraProcessos clears first. Only processes
// whose exit weighing is 'M' are read, which makes pesagemSaida always the manual text.
void LoginEstacao::leProcessos(double idLinha)
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4901*/ LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, P.ID_PROCESSO,"),
        QStringLiteral("       P.DESCRICAO AS DESCRICAO_PROCESSO, LP.SEQUENCIA, LP.PESAGEM_ENTRADA, LP.PESAGEM_SAIDA,"),
        QStringLiteral("       LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA, LP.CODIGO_ALMOXARIFADO"),
        QStringLiteral("  FROM ORVEX_PCP.PROCESSO P"),
        QStringLiteral("  JOIN ORVEX_PCP.LINHA_PRODUCAO_PROCESSO LP ON LP.ID_PROCESSO = P.ID_PROCESSO"),
        QStringLiteral(" WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral("   AND LP.PESAGEM_SAIDA = 'M'"),
        QStringLiteral(" ORDER BY LP.SEQUENCIA, LP.ID_LINHA_PRODUCAO_PROCESSO")});
    db::defineFloat(q, QStringLiteral("ID_LINHA_PRODUCAO"), idLinha);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        ProcessoLinha p;
        p.idLinhaProducaoProcesso = numero(q, "ID_LINHA_PRODUCAO_PROCESSO");
        p.idLinhaProducao = numero(q, "ID_LINHA_PRODUCAO");
        p.idProcesso = numero(q, "ID_PROCESSO");
        p.descricaoProcesso = texto(q, "DESCRICAO_PROCESSO");
        p.sequencia = numero(q, "SEQUENCIA");
        p.pesagemEntrada = textoPesagem(texto(q, "PESAGEM_ENTRADA"));
        p.pesagemSaida = textoPesagem(texto(q, "PESAGEM_SAIDA"));
        p.agrupar = inteiro(q, "AGRUPAR");
        p.imprimirEtiqueta = inteiro(q, "IMPRIMIR_ETIQUETA");
        p.codigoAlmoxarifado = numero(q, "CODIGO_ALMOXARIFADO");
        m_processos << p;
    }
}

// True only when the line's company has a parameters row whose PRODUCAO_POR_LOCAL is 1; no line,
// no row, or a null all give false.
bool LoginEstacao::ProducaoPorLocal()
{
    const LinhaProducao *l = linhaAtual();
    if (!l)
        return false;
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringLiteral("SELECT /*PRG# 4901*/ COALESCE(P.PRODUCAO_POR_LOCAL, 0) FROM ORVEX_PCP.PARAMETROS P "
                            "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(l->codigoEmpresa));
    q.open();
    return !q.isEmpty() && db::numero(q.field(0)) == 1;
}

bool LoginEstacao::BuscaLocalProducao()
{
    // Reset before any check, so a failed search always leaves -1.
    m_contexto.idLocalProducao = -1;
    const LinhaProducao *l = linhaAtual();
    if (!l)
        return false;
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4901*/ L.ID_LOCAL_PRODUCAO, L.ID_LOCAL_PRODUCAO || ' - ' || L.DESCRICAO AS DESCRICAO"),
        QStringLiteral("  FROM ORVEX_PCP.PARAMETROS P"),
        QStringLiteral("  JOIN ORVEX_PCP.LOCAL_PRODUCAO_USUARIO LU ON LU.ID_PARAMETROS = P.ID_PARAMETROS"),
        QStringLiteral("  JOIN ORVEX_PCP.LOCAL_PRODUCAO L ON L.ID_LOCAL_PRODUCAO = LU.ID_LOCAL_PRODUCAO"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND LU.USUARIO = UPPER(SESSION_USER)"),
        QStringLiteral(" ORDER BY L.ID_LOCAL_PRODUCAO")});
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(l->codigoEmpresa));
    q.open();
    // With several locations for the user, the lowest id is taken because of the ORDER BY.
    if (q.isEmpty())
        return false;
    m_contexto.idLocalProducao = db::numero(q.field(0));
    return true;
}

void LoginEstacao::leDireitosEstorno()
{
    // Defaults stand when there is no line or no row for the user and company; the permission
    // letter is trimmed and upper-cased, so " t" becomes "T", while the reading form is kept as
    // stored.
    DireitosEstorno d;
    if (const LinhaProducao *l = linhaAtual()) {
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringList{
            QStringLiteral("SELECT /*PRG# 4901*/ P.CODIGO_EMPRESA, P.TIPO_PERMISSAO_ESTORNO, P.FORMA_LEITURA, P.USUARIO"),
            QStringLiteral("  FROM ORVEX_PCP.PARAMETRO_USUARIO_ESTORNO P"),
            QStringLiteral(" WHERE P.USUARIO = UPPER(SESSION_USER)"),
            QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
        db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(l->codigoEmpresa));
        q.open();
        if (!q.isEmpty()) {
            d.tipoPermissaoEstorno = texto(q, "TIPO_PERMISSAO_ESTORNO").trimmed().toUpper();
            d.formaLeitura = texto(q, "FORMA_LEITURA");
        }
    }
    m_contexto.estorno = d;
}

// Throws a RecusaEstacao when the line has no open order with an open hours record in situation A
// or S. Without a line it queries id 0 and the message shows 0 with an empty description.
void LoginEstacao::ValidaOrdemAtiva()
{
    const LinhaProducao *l = linhaAtual();
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4901*/ DISTINCT H.ID_TABELA_PCP"),
        QStringLiteral("  FROM ORVEX_PCP.HISTORICO_HORAS_TABELA_PCP H"),
        QStringLiteral("  JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP"),
        QStringLiteral(" WHERE H.SITUACAO IN ('A', 'S')"),
        QStringLiteral("   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral("   AND T.DATA_ENCERRAMENTO IS NULL"),
        QStringLiteral("   AND H.DATA_FIM IS NULL")});
    db::defineFloat(q, QStringLiteral("ID_LINHA_PRODUCAO"), l ? l->idLinhaProducao : 0.0);
    q.open();
    if (q.isEmpty()) {
        throw RecusaEstacao(kSemOrdemAtiva + db::inteiro(l ? l->idLinhaProducao : 0.0) + QStringLiteral(" - ")
                                + (l ? l->descricao : QString()) + QStringLiteral(" !"),
                            FormaRecusa::MensagemPadrao);
    }
}

void LoginEstacao::gravaPorta(const QString &porta)
{
    const QVariant id = m_contexto.parametroPeriferico.id_parametro_balanca;
    // The table is written only for a stored parameter row with a positive id, and the commit runs
    // only after the update returns; the context takes the new port in either case.
    if (!id.isNull() && db::numero(id) > 0) {
        db::Database &banco = m_sessao.banco();
        db::Transaction t(banco);
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringLiteral("UPDATE /*PRG# 4901*/ ORVEX_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = :PORTA_IMPRESSORA_1 "
                                "WHERE ID_PARAMETRO_BALANCA = :ID_PARAMETRO_BALANCA"));
        q.paramByName(QStringLiteral("PORTA_IMPRESSORA_1")).setValue(porta);
        db::defineFloat(q, QStringLiteral("ID_PARAMETRO_BALANCA"), id);
        q.execSql();
        t.commit();
    }
    m_contexto.portaImpressora = porta;
    m_contexto.parametroPeriferico.portaImpressora1 = porta;
}

// Returns nullopt on success, otherwise the refusal to show. Checks run in order: port, password,
// line list, active order; the port is written only after every one has passed.
std::optional<RecusaEstacao> LoginEstacao::confirma(const QString &senha, const QString &portaDigitada)
{
    const LinhaProducao *l = linhaAtual();
    // Origin and location flag are recomputed from the current line, since the operator may have
    // switched lines after abre.
    m_contexto.vOrigem = l ? l->tipoProcesso : QString();
    m_contexto.usandoLocalProducao = ProducaoPorLocal();

    // The port is checked here and stored only once the login passed.
    const PortaClassificada porta = classificaPorta(portaDigitada);
    // A rejected port is refused before the password is tried, with focus on the port field.
    if (!porta.aceita()) {
        return RecusaEstacao(kPortaNaoPermitida.texto().arg(portaDigitada.trimmed()), FormaRecusa::Erro,
                             FocoRecusa::Porta);
    }

    // The password, with a connection of its own; the shared one is not touched.
    const QString usuario = UsuarioAtual();
    bool conectou = false;
    // The failure message defaults to the mismatch text; only a DatabaseError whose SQL state is
    // 08003 switches it to kSenhaNaoVerificada.
    QString falha = kSenhaNaoCombinam;
    // Database_Login: lives only while the password is proved.
    auto databaseLogin = std::make_unique<db::Database>(QStringLiteral("Database_Login"));
    try {
        conectou = db::conectaComSenha(m_sessao.banco(), *databaseLogin, usuario, senha);
    } catch (const db::DatabaseError &e) {
        // Only the state of the proving connection counts; a shared connection that has no
        // server says nothing about the password.
        if (e.sqlState() == QLatin1String("08003"))
            falha = kSenhaNaoVerificada;
        conectou = false;
    }
    // Proved: nothing more is asked of it.
    databaseLogin.reset();
    if (!conectou) {
        // A failed login clears the operator and the connected flag so a previous success does not
        // remain in the context.
        m_contexto.conectou = false;
        m_contexto.operador.clear();
        return RecusaEstacao(falha, FormaRecusa::Erro, FocoRecusa::Senha);
    }

    leDireitosEstorno();
    m_contexto.conectou = true;
    m_contexto.operador = usuario;
    {
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringLiteral("SELECT /*PRG# 4901*/ USER_ID FROM ORVEX.ALL_USERS WHERE UPPER(USERNAME) = UPPER(:USUARIO)"));
        q.paramByName(QStringLiteral("USUARIO")).setValue(usuario);
        q.open();
        // Falls back to 0 when no user row matches.
        m_contexto.codigoUser = q.isEmpty() ? 0 : db::numero(q.field(0));
    }

    // ValidaLinhaUsuario
    if (m_linhas.isEmpty())
        return RecusaEstacao(kUsuarioSemPermissao, FormaRecusa::Aviso);
    try {
        ValidaOrdemAtiva();
    } catch (const RecusaEstacao &r) {
        // The thrown refusal is returned as a value, so confirma itself does not throw for a
        // missing order.
        return r;
    }
    gravaPorta(porta.porta);
    qCInfo(lcLogin) << "login na estação" << m_sessao.estacao << "linha" << (l ? l->idLinhaProducao : 0.0) << "porta"
                    << porta.porta;
    return std::nullopt;
}

void LoginEstacao::ValidaLocalProducao()
{
    // Throws only when the company works by location and the user has none; the two message parts
    // are joined with a carriage return.
    if (m_contexto.usandoLocalProducao && !BuscaLocalProducao()) {
        throw RecusaEstacao(kNenhumLocalProducao + UsuarioAtual() + QStringLiteral(".") + QStringLiteral("\r")
                                + kInformeLocalProducao,
                            FormaRecusa::Erro);
    }
}

ContextoLogin LoginEstacao::contexto() const
{
    // A copy of the context; when there is no line, linha keeps m_contexto's own value, and
    // temProcesso tells the caller whether processo holds a real row.
    ContextoLogin c = m_contexto;
    if (const LinhaProducao *l = linhaAtual())
        c.linha = *l;
    c.temProcesso = processoAtual() != nullptr;
    if (const ProcessoLinha *p = processoAtual())
        c.processo = *p;
    return c;
}

} // namespace estacao
