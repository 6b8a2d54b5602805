/*
 * Reads and writes a workstation's production stops through the connection of the session given at
 * construction. Each method builds its own query on that connection, and every write runs inside a
 * db::Transaction that is committed before the method returns. retomaParada hands the open stop
 * over to the session user and reads it back. abreParada inserts a stop dated back by recuoMs;
 * when the insert fails with the one SQL state it handles, it takes over the workstation's
 * existing open stop instead. The idle interval and the on/off switch come from the company's
 * PARAMETROS row, and encerraParada closes a stop only while it is still open.
 */
#include "corrections/RegistroParada.h"

#include "db/Campos.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QLoggingCategory>

#include <climits>
#include <cmath>
#include <mutex>

Q_LOGGING_CATEGORY(lcRegistroParada, "orvex.paradas")

namespace paradas {

namespace {

// Used when the parameter is missing, null, not a number, zero, negative or NaN: 30 seconds.
constexpr int kIntervaloPadraoMs = 30000;

// The open stop of a workstation with its descriptions; the display name is the highest
// alias of the workstation's peripheral rows of the line's company.
const QStringList kSqlParadaAberta{
    QStringLiteral("SELECT C.ID_CONTROLE_PARADA_PRODUCAO, C.ID_LINHA_PRODUCAO, C.ID_TABELA_PCP, C.ESTACAO_TRABALHO,"),
    QStringLiteral("       C.DATA_HORA_INICIO, C.OPERADOR, C.ORIGEM_PARADA, L.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO,"),
    QStringLiteral("       (SELECT MAX(B.NOME_ALIAS) FROM ORVEX_PCP.PARAMETRO_BALANCA B"),
    QStringLiteral("         WHERE B.ESTACAO = C.ESTACAO_TRABALHO AND B.CODIGO_EMPRESA = L.CODIGO_EMPRESA) AS DESCRICAO_ESTACAO_TRABALHO"),
    QStringLiteral("  FROM ORVEX_PCP.CONTROLE_PARADA_PRODUCAO C"),
    QStringLiteral("  LEFT JOIN ORVEX_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = C.ID_LINHA_PRODUCAO"),
    QStringLiteral(" WHERE C.ESTACAO_TRABALHO = :estacao AND C.DATA_HORA_FINAL IS NULL"),
};

// Reads the query's current row into a Parada. Numbers go through db::numero and text through
// db::texto, and origem_parada is truncated to int. Column names are looked up in lower case.
Parada leParada(const db::Query &q)
{
    Parada p;
    p.id = db::numero(q.fieldByName(QStringLiteral("id_controle_parada_producao")));
    p.idLinhaProducao = db::numero(q.fieldByName(QStringLiteral("id_linha_producao")));
    p.idTabelaPcp = db::numero(q.fieldByName(QStringLiteral("id_tabela_pcp")));
    p.estacaoTrabalho = db::texto(q.fieldByName(QStringLiteral("estacao_trabalho")));
    p.dataHoraInicio = q.fieldByName(QStringLiteral("data_hora_inicio")).toDateTime();
    p.operador = db::texto(q.fieldByName(QStringLiteral("operador")));
    p.origemParada = int(db::numero(q.fieldByName(QStringLiteral("origem_parada"))));
    p.descricaoLinhaProducao = db::texto(q.fieldByName(QStringLiteral("descricao_linha_producao")));
    p.descricaoEstacaoTrabalho = db::texto(q.fieldByName(QStringLiteral("descricao_estacao_trabalho")));
    return p;
}

} // namespace

RegistroParada::RegistroParada(host::Sessao sessao) : m_sessao(std::move(sessao)) {}

// Turns a number of minutes into milliseconds, rounded. For example, 0.5 gives 30000 and 1.5 gives
// 90000. A tiny positive value such as 0.000001 rounds to 0 and is raised to 1, and 40000 minutes
// (2.4e9 ms) is capped at INT_MAX.
int RegistroParada::intervaloOciosoMs(const QVariant &minutos)
{
    if (!minutos.isValid() || minutos.isNull())
        return kIntervaloPadraoMs;
    bool ok = false;
    const double m = minutos.toDouble(&ok);
    // Written as !(m > 0) so that NaN, which fails every comparison, also falls back to the
    // default.
    if (!ok || !(m > 0))
        return kIntervaloPadraoMs;
    const double ms = std::round(m * 60000.0);
    return ms >= double(INT_MAX) ? INT_MAX : qMax(1, int(ms));
}

// An absent row for the company yields the default; database errors reach the caller.
int RegistroParada::intervaloOciosoMs() const
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringLiteral("SELECT TEMPO_OCIOSO_CTRL_PARADAS FROM ORVEX_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
    db::defineFloat(q, QStringLiteral("empresa"), m_sessao.empresa);
    q.open();
    return intervaloOciosoMs(q.isEmpty() ? QVariant() : q.fieldByName(QStringLiteral("tempo_ocioso_ctrl_paradas")));
}

// True only when the row exists and the flag equals 1; a missing row or any other value means off.
bool RegistroParada::utilizaControleParadas() const
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringLiteral("SELECT UTILIZA_CONTROLE_PARADAS FROM ORVEX_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
    db::defineFloat(q, QStringLiteral("empresa"), m_sessao.empresa);
    q.open();
    return !q.isEmpty() && db::numero(q.fieldByName(QStringLiteral("utiliza_controle_paradas"))) == 1;
}

// Binds the workstation name as given and reads only the first row returned; no row means the
// workstation has no open stop.
std::optional<Parada> RegistroParada::paradaAberta(const QString &estacao) const
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(kSqlParadaAberta);
    q.paramByName(QStringLiteral("estacao")).setValue(estacao);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return leParada(q);
}

// Sets OPERADOR to the session user on every open stop of the workstation, then reads the stop
// back inside the same transaction. When nothing is open, no row changes and nullopt is returned.
std::optional<Parada> RegistroParada::retomaParada(const QString &estacao) const
{
    db::Transaction transacao(m_sessao.banco());
    db::Query atualiza(nullptr, m_sessao.conexao);
    atualiza.setSql(QStringList{
        QStringLiteral("UPDATE ORVEX_PCP.CONTROLE_PARADA_PRODUCAO SET OPERADOR = SESSION_USER"),
        QStringLiteral(" WHERE ESTACAO_TRABALHO = :estacao AND DATA_HORA_FINAL IS NULL"),
    });
    atualiza.paramByName(QStringLiteral("estacao")).setValue(estacao);
    atualiza.execSql();
    std::optional<Parada> parada = paradaAberta(estacao);
    transacao.commit();
    return parada;
}

std::optional<OrdemAtiva> RegistroParada::ordemAtiva(TPrograma programa, const QString &estacao,
                                                     double idLinhaProducao, double idTabelaPcp) const
{
    // Only SaidaProducao looks up an order; the warning is logged once per process through
    // std::call_once.
    if (programa != TPrograma::SaidaProducao) {
        // The deboning weighings of the production-entry program are not part of this
        // library: no order is found there, so no stop is recorded.
        static std::once_flag avisado;
        std::call_once(avisado, [] { qCWarning(lcRegistroParada) << "production-entry context: no active order is looked up"; });
        return std::nullopt;
    }
    db::Query q(nullptr, m_sessao.conexao);
    // Two statements rather than one with an OR, so each uses its own index.
    QStringList sql{
        QStringLiteral("SELECT LI.CODIGO_EMPRESA, L.ID_LINHA_PRODUCAO, L.ID_TABELA_PCP, LI.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO"),
        QStringLiteral("  FROM ORVEX_PCP.LOTE_ENTRADA L"),
        QStringLiteral("  JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = L.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ORVEX_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO"),
        QStringLiteral(" WHERE L.NOME_TERMINAL = :nome_terminal AND L.ID_LINHA_PRODUCAO = :id_linha_producao"),
        QStringLiteral("   AND T.DATA_ENCERRAMENTO IS NULL"),
    };
    // With a known production order the lot must belong to it; otherwise only lots with today's
    // production date, by ORVEX.AGORA(), count.
    if (idTabelaPcp > 0)
        sql << QStringLiteral("   AND L.ID_TABELA_PCP = :id_tabela_pcp");
    else
        sql << QStringLiteral("   AND L.DATA_PRODUCAO = CAST(ORVEX.AGORA() AS DATE)");
    // With several matching lots, the newest production date wins, then the highest lot id.
    sql << QStringLiteral(" ORDER BY L.DATA_PRODUCAO DESC, L.ID_LOTE_ENTRADA DESC")
        << QStringLiteral(" LIMIT 1");
    q.setSql(sql);
    q.paramByName(QStringLiteral("nome_terminal")).setValue(estacao);
    db::defineFloat(q, QStringLiteral("id_linha_producao"), idLinhaProducao);
    // Bound only when its clause was added above, so that every parameter set also appears in the
    // SQL.
    if (idTabelaPcp > 0)
        db::defineFloat(q, QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    OrdemAtiva o;
    o.codigoEmpresa = db::numero(q.fieldByName(QStringLiteral("codigo_empresa")));
    o.idLinhaProducao = db::numero(q.fieldByName(QStringLiteral("id_linha_producao")));
    o.idTabelaPcp = db::numero(q.fieldByName(QStringLiteral("id_tabela_pcp")));
    o.descricaoLinhaProducao = db::texto(q.fieldByName(QStringLiteral("descricao_linha_producao")));
    return o;
}

// Inserts a stop whose start is the database's now minus recuoMs, with the session user as
// operator and origem 1 for SaidaProducao, 0 otherwise. For example, recuoMs 30000 starts it 30
// seconds ago. retomada is cleared first and set to true only when an existing stop was taken
// instead.
Parada RegistroParada::abreParada(const OrdemAtiva &ordem, const QString &estacao, TPrograma programa,
                                  qint64 recuoMs, bool *retomada) const
{
    if (retomada)
        *retomada = false;
    db::Database &banco = m_sessao.banco();
    {
        db::Transaction transacao(banco);
        try {
            db::Query insere(nullptr, m_sessao.conexao);
            insere.setSql(QStringList{
                QStringLiteral("INSERT INTO ORVEX_PCP.CONTROLE_PARADA_PRODUCAO"),
                QStringLiteral("  (ID_CONTROLE_PARADA_PRODUCAO, ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO,"),
                QStringLiteral("   DATA_HORA_INICIO, OPERADOR, ORIGEM_PARADA)"),
                QStringLiteral("VALUES (NEXTVAL('orvex_pcp.sq_controle_parada_producao'), :id_linha_producao, :id_tabela_pcp,"),
                QStringLiteral("   :estacao, ORVEX.AGORA() - CAST(:recuo_ms AS double precision) * INTERVAL '1 millisecond',"),
                QStringLiteral("   SESSION_USER, :origem)"),
            });
            db::defineFloat(insere, QStringLiteral("id_linha_producao"), ordem.idLinhaProducao);
            db::defineFloat(insere, QStringLiteral("id_tabela_pcp"), ordem.idTabelaPcp);
            insere.paramByName(QStringLiteral("estacao")).setValue(estacao);
            // A negative recuo is clamped to 0, so the start is never later than the database's
            // now.
            db::defineFloat(insere, QStringLiteral("recuo_ms"), double(qMax<qint64>(0, recuoMs)));
            db::defineFloat(insere, QStringLiteral("origem"), programa == TPrograma::SaidaProducao ? 1 : 0);
            insere.execSql();
            // Read back before the commit, so the row found is the one this transaction inserted.
            std::optional<Parada> nova = paradaAberta(estacao);
            transacao.commit();
            if (nova)
                return *nova;
        } catch (const db::DatabaseError &e) {
            // Only this SQL state is handled; every other database error leaves unchanged.
            if (e.sqlState() != QLatin1String("23505"))
                throw;
            // Rolled back before retomaParada, which opens its own transaction on the same
            // database.
            transacao.rollback();
            // The workstation's one open stop is someone else's: take that one.
            std::optional<Parada> aberta = retomaParada(estacao);
            // If no open stop is found after the conflict, the original error is rethrown.
            if (!aberta)
                throw;
            if (retomada)
                *retomada = true;
            return *aberta;
        }
    }
    // Reached only when the insert committed but the read-back found no open stop.
    throw db::DatabaseError(QStringLiteral("A parada inserida não foi encontrada."));
}

// Sets the end time and the reason only while the stop is still open. It returns true when exactly
// one row changed, and false when the stop was already closed elsewhere or the id does not exist.
bool RegistroParada::encerraParada(double idParada, double idMotivo) const
{
    db::Transaction transacao(m_sessao.banco());
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringList{
        QStringLiteral("UPDATE ORVEX_PCP.CONTROLE_PARADA_PRODUCAO"),
        QStringLiteral("   SET DATA_HORA_FINAL = ORVEX.AGORA(), ID_CATEGORIA_PARADA_MOTIVO = :id_motivo"),
        QStringLiteral(" WHERE ID_CONTROLE_PARADA_PRODUCAO = :id AND DATA_HORA_FINAL IS NULL"),
    });
    db::defineFloat(q, QStringLiteral("id_motivo"), idMotivo);
    db::defineFloat(q, QStringLiteral("id"), idParada);
    q.execSql();
    const bool encerrou = q.rowsAffected() == 1;
    transacao.commit();
    return encerrou;
}

// Whole seconds from the stop's start to the database's now, floored, so 90.7 seconds gives 90.
// Both ends use the same database clock that dated the start. nullopt means the row is gone.
std::optional<qint64> RegistroParada::segundosDecorridos(double idParada) const
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT CAST(FLOOR(EXTRACT(EPOCH FROM (ORVEX.AGORA() - DATA_HORA_INICIO))) AS bigint) AS SEGUNDOS"),
        QStringLiteral("  FROM ORVEX_PCP.CONTROLE_PARADA_PRODUCAO WHERE ID_CONTROLE_PARADA_PRODUCAO = :id"),
    });
    db::defineFloat(q, QStringLiteral("id"), idParada);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return qint64(db::numero(q.fieldByName(QStringLiteral("segundos"))));
}

// Every category, sorted by description then id. Columns are read by position: 0 is the id, 1 the
// description.
QList<ItemParada> RegistroParada::categorias() const
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringLiteral("SELECT ID_CATEGORIA_PARADA AS ID, DESCRICAO FROM ORVEX_PCP.CATEGORIA_PARADA"
                            " ORDER BY DESCRICAO, ID_CATEGORIA_PARADA"));
    q.open();
    QList<ItemParada> itens;
    for (int r = 0; r < q.recordCount(); ++r)
        itens << ItemParada{db::numero(q.value(r, 0)), db::texto(q.value(r, 1))};
    return itens;
}

// The reasons of one category, in the same order and read by the same column positions as the
// categories.
QList<ItemParada> RegistroParada::motivos(double idCategoria) const
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT ID_CATEGORIA_PARADA_MOTIVO AS ID, DESCRICAO FROM ORVEX_PCP.CATEGORIA_PARADA_MOTIVO"),
        QStringLiteral(" WHERE ID_CATEGORIA_PARADA = :id_categoria ORDER BY DESCRICAO, ID_CATEGORIA_PARADA_MOTIVO"),
    });
    db::defineFloat(q, QStringLiteral("id_categoria"), idCategoria);
    q.open();
    QList<ItemParada> itens;
    for (int r = 0; r < q.recordCount(); ++r)
        itens << ItemParada{db::numero(q.value(r, 0)), db::texto(q.value(r, 1))};
    return itens;
}

} // namespace paradas
