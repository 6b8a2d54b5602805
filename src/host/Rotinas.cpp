#include "host/Rotinas.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Values.h"
#include "platform/Ambiente.h"

#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

const QString kConexao = QStringLiteral("Data_Base");

// A name the catalogue can answer for: schema.table or table, plain identifiers only.
bool identificadorSimples(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    return re.match(nome).hasMatch();
}

QString aspas(const QString &identificador)
{
    return QLatin1Char('"') + identificador + QLatin1Char('"');
}

// Quoted "schema"."table" for a table name written the way the code writes it (upper or
// lower case, as the server folds unquoted names), after checking it and its columns
// exist. Checked names are remembered for the life of the process.
QString tabelaVerificada(const QString &tabela, const QStringList &colunas)
{
    const QStringList partes = tabela.trimmed().toLower().split(QLatin1Char('.'));
    bool valido = partes.size() <= 2;
    for (const QString &p : partes)
        valido = valido && identificadorSimples(p);
    QStringList cols;
    for (const QString &c : colunas) {
        cols << c.trimmed().toLower();
        valido = valido && identificadorSimples(cols.last());
    }
    if (!valido)
        throw db::DatabaseError(QCoreApplication::translate("Rotinas", "Nome inválido: %1 (%2).").arg(tabela, colunas.join(QStringLiteral(", "))),
                                QStringLiteral("42602"));
    QStringList quoted;
    for (const QString &p : partes)
        quoted << aspas(p);
    const QString nomeTabela = quoted.join(QLatin1Char('.'));

    static QMutex mutex;
    static QSet<QString> conhecidos;
    const QString chave = nomeTabela + QLatin1Char('|') + cols.join(QLatin1Char(','));
    {
        QMutexLocker lock(&mutex);
        if (conhecidos.contains(chave))
            return nomeTabela;
    }
    db::Query q(nullptr, kConexao);
    q.setSql(QStringLiteral(
        "select count(distinct a.attname) as n from pg_catalog.pg_attribute a "
        "where a.attrelid = to_regclass(:tabela) and a.attnum > 0 and not a.attisdropped "
        "and a.attname = any(string_to_array(:colunas, ','))"));
    q.paramByName(QStringLiteral("tabela")).setValue(nomeTabela);
    q.paramByName(QStringLiteral("colunas")).setValue(cols.join(QLatin1Char(',')));
    q.open();
    const QSet<QString> distintas(cols.begin(), cols.end());
    if (q.fieldByName(QStringLiteral("n")).toInt() != distintas.size())
        throw db::DatabaseError(QCoreApplication::translate("Rotinas", "Tabela ou coluna não existe: %1 (%2).")
                                    .arg(tabela, colunas.join(QStringLiteral(", "))),
                                QStringLiteral("42703"));
    QMutexLocker lock(&mutex);
    conhecidos.insert(chave);
    return nomeTabela;
}

// A column as the code writes it: a plain name, or one wrapped in a few harmless functions
// ("upper(ESTACAO)"). Returns the SQL with the name quoted, and the bare name for the
// catalogue check.
struct ColunaExpressao {
    QString sql;
    QString nome;
};

ColunaExpressao colunaExpressao(const QString &texto)
{
    static const QRegularExpression funcao(QStringLiteral("^\\s*(upper|lower|trim)\\s*\\((.*)\\)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = funcao.match(texto);
    if (m.hasMatch()) {
        ColunaExpressao dentro = colunaExpressao(m.captured(2));
        dentro.sql = m.captured(1).toLower() + QLatin1Char('(') + dentro.sql + QLatin1Char(')');
        return dentro;
    }
    const QString nome = texto.trimmed().toLower();
    return {aspas(nome), nome};
}

// The extra condition of BuscaValor: code text, so it only has to be kept from carrying
// values of its own or a second statement.
QString condicaoSegura(const QString &condicao)
{
    static const QRegularExpression proibido(QStringLiteral("[;'\"$]|--|/\\*"));
    if (proibido.match(condicao).hasMatch())
        throw db::DatabaseError(QStringLiteral("Condição inválida: %1").arg(condicao), QStringLiteral("42601"));
    static const QRegularExpression nvl(QStringLiteral("\\bnvl\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    QString c = condicao;
    c.replace(nvl, QStringLiteral("coalesce("));
    return c;
}

QString textoDoValor(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return db::shortestNumber(d);
    }
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        return v.toString();
    }
}

} // namespace

int EmpresaAtual()
{
    db::Query q(nullptr, kConexao);
    q.setSql(QStringLiteral("select pkg_orvex.get_empresa() as empresa from dual"));
    q.open();
    return int(std::lround(q.fieldByName(QStringLiteral("EMPRESA")).toDouble()));
}

QString UsuarioAtual()
{
    db::Query q(nullptr, kConexao);
    // The login user, as the plant's tables record it, also after the role is set.
    q.setSql(QStringLiteral("select session_user as \"USER\" from dual"));
    q.open();
    return q.fieldByName(QStringLiteral("USER")).toString();
}

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query q(nullptr, kConexao);
    q.setSql(QStringLiteral("select RAZAO_SOCIAL as NOME from ORVEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.paramByName(QStringLiteral("empresa")).setValue(codigoEmpresa);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NOME")).toString().toUpper();
}

QImage LogotipoEmpresa()
{
    try {
        db::Query q(nullptr, kConexao);
        q.setSql(QStringList{QStringLiteral("SELECT LOGOTIPO FROM ORVEX_FIS.EMPRESA"),
                             QStringLiteral(" WHERE CODIGO_EMPRESA = PKG_ORVEX.GET_EMPRESA()")});
        q.open();
        if (q.isEmpty())
            return {};
        const QVariant v = q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (v.isNull())
            return {};
        return QImage::fromData(v.toByteArray());
    } catch (...) {
        return {};
    }
}

QDateTime DataHoraServidor()
{
    db::Query q(nullptr, kConexao);
    q.setSql(QStringLiteral("SELECT orvex.agora() as \"Data\" FROM DUAL"));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).toDateTime();
}

QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &valorChave, const QString &condicaoExtra, const QVariantMap &parametros)
{
    const ColunaExpressao valor = colunaExpressao(coluna);
    const ColunaExpressao chave = colunaExpressao(colunaChave);
    const QString t = tabelaVerificada(tabela, {valor.nome, chave.nome});
    db::Query q(nullptr, kConexao);
    // The key goes as text; the server reads it as the key expression's own type.
    QStringList sql{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :busca_valor_chave").arg(valor.sql, t, chave.sql)};
    if (!condicaoExtra.trimmed().isEmpty())
        sql << QStringLiteral("AND (") + condicaoSegura(condicaoExtra) + QStringLiteral(")");
    q.setSql(sql);
    q.paramByName(QStringLiteral("busca_valor_chave")).setValue(textoDoValor(valorChave));
    for (const QString &nome : q.paramNames()) {
        if (nome.compare(QLatin1String("busca_valor_chave"), Qt::CaseInsensitive) == 0)
            continue;
        bool achou = false;
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) {
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0) {
                q.paramByName(nome).setValue(it.value());
                achou = true;
                break;
            }
        }
        if (!achou)
            throw db::DatabaseError(QStringLiteral("Parâmetro \"%1\" sem valor.").arg(nome), QStringLiteral("42P02"));
    }
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0);
}

QVariant LeConfig(const QString &coluna)
{
    const QString t = tabelaVerificada(QStringLiteral("orvex.config_orvex"), {coluna});
    db::Query q(nullptr, kConexao);
    q.setSql(QStringLiteral("SELECT %1 FROM %2").arg(aspas(coluna.trimmed().toLower()), t));
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0);
}

double ProximoSequencial(const QString &nomeSequencia)
{
    const QString nome = nomeSequencia.trimmed();
    try {
        // The name is bound and read by the server as a sequence name: it cannot change the
        // statement.
        db::Query q(nullptr, kConexao);
        q.setSql(QStringLiteral("SELECT nextval(CAST(:sequencia AS regclass)) as SEQUENCIAL FROM DUAL"));
        q.paramByName(QStringLiteral("sequencia")).setValue(nome);
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).toDouble();
    } catch (const db::DatabaseError &e) {
        // Only "there is no such sequence" gets the old message; the rest (a lost
        // connection, a refused right, an exhausted sequence) says what happened.
        static const QStringList ausente{QStringLiteral("42P01"), QStringLiteral("42704"), QStringLiteral("3F000"),
                                         QStringLiteral("42602"), QStringLiteral("42809")};
        if (!ausente.contains(e.sqlState()))
            throw;
        throw db::DatabaseError(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"), e.sqlState());
    }
}

namespace {

// The value column of a scratch row, by the value's type; empty for a type it cannot hold.
QString colunaClausulaIn(const QVariant &valor)
{
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return QStringLiteral("NUMERO ) ");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("DATA )");
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return QStringLiteral("CARACTER ) ");
    default:
        return {};
    }
}

void insereLinhaClausulaIn(const QString &conexao, int chave, const QVariant &valor, const QString &coluna)
{
    db::Query q(nullptr, conexao);
    q.setSql(QStringList{QStringLiteral("INSERT INTO ORVEX.CLAUSULA_IN ( CHAVE , ") + coluna,
                         QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    q.paramByName(QStringLiteral("CHAVE")).setDataType(db::ParamType::Integer);
    q.paramByName(QStringLiteral("DADOS")).setValue(textoDoValor(valor));
    q.execSql();
}

// The rows this library wrote under one key of the session's scratch table: they go with a
// lost session, and a new one gets them again before its first statement (the pallet
// screen's working list among them).
class LinhasClausulaIn : public db::EstadoSessao {
public:
    explicit LinhasClausulaIn(int chave) : m_chave(chave) {}
    void restaura(db::Database &db) override
    {
        for (const QVariant &v : std::as_const(valores))
            insereLinhaClausulaIn(db.name(), m_chave, v, colunaClausulaIn(v));
    }
    QVariantList valores;

private:
    int m_chave;
};

QString estadoClausulaIn(int chave)
{
    return QStringLiteral("orvex.clausula_in/%1").arg(chave);
}

} // namespace

void LimpaClausulaIn(int chave, const QString &conexao)
{
    db::Query q(nullptr, conexao);
    q.setSql(QStringLiteral("DELETE FROM ORVEX.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.paramByName(QStringLiteral("Chave")).setValue(chave);
    q.execSql();
    db::Database::byName(conexao).esqueceEstado(estadoClausulaIn(chave));
}

void InsereClausulaIn(int chave, const QVariant &valor, const QString &conexao)
{
    const QString coluna = colunaClausulaIn(valor);
    if (coluna.isEmpty())
        throw db::DatabaseError(QCoreApplication::translate("Rotinas", "Tipo de dado inválido!"));
    insereLinhaClausulaIn(conexao, chave, valor, coluna);
    db::Database &db = db::Database::byName(conexao);
    auto linhas = std::dynamic_pointer_cast<LinhasClausulaIn>(db.estado(estadoClausulaIn(chave)));
    if (!linhas) {
        linhas = std::make_shared<LinhasClausulaIn>(chave);
        db.defineEstado(estadoClausulaIn(chave), linhas);
    }
    linhas->valores.append(valor);
}

void GuardaClausulaIn(int chave, const QString &conexao)
{
    db::Query q(nullptr, conexao);
    q.setSql(QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM ORVEX.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.paramByName(QStringLiteral("Chave")).setValue(chave);
    q.paramByName(QStringLiteral("Chave")).setDataType(db::ParamType::Integer);
    q.open();
    auto linhas = std::make_shared<LinhasClausulaIn>(chave);
    for (int i = 0; i < q.recordCount(); ++i) {
        for (int c = 0; c < 3; ++c) {
            if (!q.isNull(i, c)) {
                linhas->valores.append(q.value(i, c));
                break;
            }
        }
    }
    q.close();
    db::Database::byName(conexao).defineEstado(
        estadoClausulaIn(chave), linhas->valores.isEmpty() ? std::shared_ptr<db::EstadoSessao>() : linhas);
}

double LayoutAtivo(double idLayout)
{
    db::Query q(nullptr, kConexao);
    q.setSql(QStringLiteral("SELECT ativo FROM orvex_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"));
    q.paramByName(QStringLiteral("id_layout_exp")).setValue(idLayout);
    q.open();
    return q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("ativo")).toDouble();
}

bool LayoutEstaAtivo(const QVariant &ativo)
{
    return ativo.isValid() && !ativo.isNull() && ativo.toDouble() != 0;
}

void MarcaUsoLayout(const QString &nomeConexao, double idLayout)
{
    db::Query q(nullptr, nomeConexao);
    q.setSql(QStringLiteral("CALL pkg_layout_exp.setar_data_utilizacao(:id_layout_exp)"));
    q.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setValue(idLayout);
    q.execSql();
}

QStringList ParametrosSessao()
{
    QStringList linhas;
    db::Query q(nullptr, kConexao);
    q.setSql(QStringLiteral("select * from orvex.orvex_session where name like '*BDE*%' order by n_value"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        linhas << SubstituiTexto(q.fieldByName(QStringLiteral("name")).toString(), QStringLiteral("*BDE*"), {})
                      + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).toString();
    }
    q.close();
    q.setSql(QStringLiteral("delete from orvex.orvex_session where name like '*BDE*%'"));
    q.execSql();
    return linhas;
}

void SetEmpresa(double codigoEmpresa)
{
    auto define = [codigoEmpresa](const QString &conexao) {
        db::Query q(nullptr, conexao);
        q.setSql(QStringLiteral("CALL pkg_orvex.set_empresa(:empresa)"));
        q.paramByName(QStringLiteral("empresa")).setValue(codigoEmpresa);
        q.execSql();
    };
    define(kConexao);
    // A new session starts with the connection's default company: this one is set again.
    db::Database::byName(kConexao).defineEstado(QStringLiteral("pkg_orvex.empresa"),
                                                [define](db::Database &db) { define(db.name()); });
}

QString NomeEstacao()
{
    const QString cliente = platform::variavelAmbiente(QStringLiteral("ClientName"));
    const QString limpo = cliente.trimmed();
    const bool usaComputador = limpo.isEmpty() || limpo == QLatin1String("Console")
                               || limpo == QLatin1String("MS Sans Serif") || limpo.size() < 4
                               || cliente.contains(QLatin1Char('?')) || cliente.contains(QChar(0x00FF));
    return (usaComputador ? platform::nomeComputador() : cliente).toUpper();
}

QString SubstituiTexto(const QString &texto, const QString &busca, const QString &troca)
{
    if (busca.isEmpty())
        return texto;
    QString resultado;
    qsizetype de = 0;
    for (;;) {
        const qsizetype achou = texto.indexOf(busca, de, Qt::CaseSensitive);
        if (achou < 0)
            break;
        resultado += QStringView(texto).mid(de, achou - de);
        resultado += troca;
        de = achou + busca.size();
    }
    resultado += QStringView(texto).mid(de);
    return resultado;
}

void SubstituiNoSQL(db::Query &query, const QString &busca, const QString &troca)
{
    QStringList &linhas = query.sql();
    for (QString &linha : linhas)
        linha = SubstituiTexto(linha, busca, troca);
}

QString AtivaBlocosTexto(QString sql, const QStringList &blocos, bool ativa)
{
    for (const QString &n : blocos) {
        const QString ligadoIni = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString ligadoFim = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString desligadoIni = QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString desligadoFim = n + QStringLiteral("(R)*/");
        const QString &deIni = ativa ? desligadoIni : ligadoIni;
        const QString &deFim = ativa ? desligadoFim : ligadoFim;
        const QString &paraIni = ativa ? ligadoIni : desligadoIni;
        const QString &paraFim = ativa ? ligadoFim : desligadoFim;
        for (;;) {
            const qsizetype ini = sql.indexOf(deIni);
            if (ini < 0)
                break;
            const qsizetype fim = sql.indexOf(deFim, ini + deIni.size());
            if (fim < 0)
                break;
            QString corpo = sql.mid(ini + deIni.size(), fim - ini - deIni.size());
            corpo = ativa ? SubstituiTexto(corpo, QStringLiteral("::"), QStringLiteral(":"))
                          : SubstituiTexto(corpo, QStringLiteral(":"), QStringLiteral("::"));
            sql = sql.left(ini) + paraIni + corpo + paraFim + sql.mid(fim + deFim.size());
        }
    }
    return sql;
}

void AtivaBlocosSQL(db::Query &query, const QStringList &blocos, bool ativa)
{
    query.setSql(AtivaBlocosTexto(query.sqlText(), blocos, ativa));
}

QString ValorAposIgual(const QString &texto)
{
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    return texto.mid(igual < 0 ? 0 : igual + 1, 22);
}
