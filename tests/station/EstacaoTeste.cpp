/*
 * Test fixture for station login tests against PostgreSQL. SetUp creates a fresh login role for
 * the operator, registers it as an employee of company 1 with production lots, opens a libpq
 * connection as that role and hands it to a db::Database named "Data_Base". TearDown undoes these
 * steps in reverse order. The helper methods seed lines, orders, products, label rights and
 * reversal rights through the host connection, so they need SetUp to have set papel first.
 * LogCapturado installs a Qt message handler that copies every message into a mutex-guarded shared
 * list and still passes each message on to the previous handler.
 */
#include "station/EstacaoTeste.h"

#include "db/Database.h"
#include "station/LoginEstacao.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QMutex>

#include <atomic>

namespace teste {

const QString EstacaoTeste::kSenha = QStringLiteral("Segredo.Misto9");

void EstacaoTeste::SetUp()
{
    BancoTeste::SetUp();
    // The static counter is shared by every fixture instance in the process, and the process id is
    // added to it; for example, pid 4321 in the third test gives est_4321_3.
    static std::atomic<int> contador{0};
    // Roles are of the whole cluster: one name per test run and test.
    papel = QStringLiteral("est_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
    // The role name and password are spliced into the SQL text rather than bound, because role DDL
    // takes no bind parameters.
    sql(QStringLiteral("create role %1 login password '%2' in role orvex_senha, orvex_user").arg(papel, kSenha));
    // The id is max plus one, or 1 on an empty table through coalesce; the username is stored
    // uppercased to match the upper($1) lookups in the later helpers.
    sql(QStringLiteral("insert into orvex_rh.funcionario (id_funcionario, nome, username) "
                       "select coalesce(max(id_funcionario), 0) + 1, 'Operador de teste', upper($1) from orvex_rh.funcionario"),
        {papel});
    sql(QStringLiteral("insert into orvex.usuario_empresa (usuario, codigo_empresa) values (upper($1), 1)"), {papel});
    // A production lot of each origin for the operator, so production finds its lot.
    sql(QStringLiteral("insert into orvex_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao) "
                       "select n, 1, n, 'Lote de teste ' || o, o, 'PR' "
                       "from unnest(array[99001, 99002, 99003, 99004, 99005], array['P', 'E', 'M', 'I', 'T']) as l(n, o)"));
    // Each of the five lots 99001 to 99005 created above is linked to the operator.
    sql(QStringLiteral("insert into orvex_pcp.parametro_lote_usuario (id_parametro_lote, usuario) "
                       "select n, upper($1) from generate_series(99001, 99005) n"),
        {papel});
    operador = PQconnectdb(QStringLiteral("%1 user=%2 password=%3 application_name=orvex-test")
                               .arg(conninfo(), papel, kSenha)
                               .toUtf8()
                               .constData());
    // If this fails, SetUp returns here, and TearDown still finishes the connection object, since
    // PQconnectdb returns one even when connecting fails.
    ASSERT_EQ(PQstatus(operador), CONNECTION_OK) << PQerrorMessage(operador);
    // These session settings run on the operator's own connection before the Database adopts it.
    teste::sql(operador, QStringLiteral("call orvex.set_nls_parameters()"));
    teste::sql(operador, QStringLiteral("call pkg_orvex.set_empresa(1)"));
    banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    banco->adopt(operador);
    // The previous ClientName is kept so TearDown can put it back after the test has run with
    // kEstacao.
    m_clientName = qgetenv("ClientName");
    qputenv("ClientName", kEstacao.toUtf8());
}

void EstacaoTeste::TearDown()
{
    qputenv("ClientName", m_clientName);
    // The Database is destroyed before the connection it adopted is finished.
    banco.reset();
    if (operador)
        PQfinish(operador);
    operador = nullptr;
    // This is skipped when there is no host connection or no role was named; any sessions of the
    // role are ended before the role is dropped.
    if (host && !papel.isEmpty()) {
        teste::sql(host, QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where usename = $1"),
                   {papel});
        teste::sql(host, QStringLiteral("drop role if exists %1").arg(papel));
    }
    BancoTeste::TearDown();
}

// The connection name and company must match the ones SetUp gives the Database and the operator's
// session.
host::Sessao EstacaoTeste::sessao() const
{
    host::Sessao s;
    s.conexao = QStringLiteral("Data_Base");
    s.empresa = 1;
    s.estacao = kEstacao;
    return s;
}

QString EstacaoTeste::sql(const QString &comando, const QStringList &params)
{
    return teste::sql(host, comando, params);
}

void EstacaoTeste::criaLinha(const LinhaTeste &l)
{
    sql(QStringLiteral("insert into orvex_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, codigo_fabrica, "
                       "ativa, tipo_processo, possui_etapas_producao) values ($1, $2, $3, nullif($4, ''), $5, $6, $7)"),
        {QString::number(l.id), l.descricao, QString::number(l.empresa), l.fabrica, QString::number(l.ativa), l.tipo,
         QString::number(l.etapas)});
    if (l.permitida) {
        sql(QStringLiteral("insert into orvex_pcp.usuario_linha_producao (id_linha_producao, usuario) values ($1, upper($2))"),
            {QString::number(l.id), papel});
    }
    if (l.ordemAtiva) {
        const QString ordem = QString::number(50000 + l.id);
        sql(QStringLiteral("insert into orvex_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, data_producao, descricao, "
                           "id_linha_producao) values ($1, $2, cast(orvex.agora() as date), 'Ordem de teste', $3)"),
            {ordem, QString::number(l.empresa), QString::number(l.id)});
        sql(QStringLiteral("insert into orvex_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio) "
                           "values ($1, 'A', orvex.agora() - interval '1 hour')"),
            {ordem});
    }
}

void EstacaoTeste::criaProduto(int linha, double limitePeso)
{
    sql(QStringLiteral("insert into orvex_ven.linha (id_linha, descricao, origem) values (901, 'Cortes teste', 'P')"));
    sql(QStringLiteral("insert into orvex_mat.material (codigo_material, descricao) values (901, 'Cortes')"));
    sql(QStringLiteral("insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, id_linha, codigo_material, "
                       "id_embalagem, peso_bruto, peso_liquido, quantidade_embalagem, permite_peso_padrao, dias_validade) "
                       "values (9101, '91001', 'Picanha Teste', 901, 901, 1, 20.850, 20.000, 2, 1, 60)"));
    sql(QStringLiteral("insert into orvex_ven.produto_ean (sequencial_produto, codigo_empresa, padrao, codigo_ean) "
                       "values (9101, 1, '13', '7890000910012')"));
    sql(QStringLiteral("insert into orvex_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, situacao, "
                       "prioridade_producao, limite_minimo_peso) values ($1, $2, 9101, 'A', 1, $3)"),
        {QString::number(500000 + linha * 10 + 1), QString::number(50000 + linha), QString::number(limitePeso)});
}

void EstacaoTeste::direitos(bool d, bool m, bool t, bool e, bool i)
{
    // Each flag is stored as "1" or "0", in the order desossa, miudos, tendal, embutidos,
    // industrializado.
    auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    sql(QStringLiteral("update orvex_rh.funcionario set imprimir_etiqueta_desossa = $2, imprimir_etiqueta_miudos = $3, "
                       "imprimir_etiqueta_tendal = $4, imprimir_etiqueta_embutidos = $5, imprimir_etiq_industrializado = $6 "
                       "where username = upper($1)"),
        {papel, b(d), b(m), b(t), b(e), b(i)});
}

void EstacaoTeste::direitoEstorno(const QString &tipo, int empresa)
{
    // The row is deleted before it is inserted, so repeated calls replace the right; an empty tipo
    // leaves the operator with no reversal right in that company.
    sql(QStringLiteral("delete from orvex_pcp.parametro_usuario_estorno where usuario = upper($1) and codigo_empresa = $2"),
        {papel, QString::number(empresa)});
    if (!tipo.isEmpty()) {
        sql(QStringLiteral("insert into orvex_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, "
                           "forma_leitura) values ($2, upper($1), $3, 'A')"),
            {papel, QString::number(empresa), tipo});
    }
}

void EstacaoTeste::criaEmpresa2()
{
    sql(QStringLiteral("insert into orvex_fis.empresa (codigo_empresa, razao_social) values (2, 'FRIGORÍFICO DOIS LTDA')"));
    sql(QStringLiteral("insert into orvex_pcp.parametros (codigo_empresa, producao) values (2, 1)"));
    // This also gives the operator access to the second company.
    sql(QStringLiteral("insert into orvex.usuario_empresa (usuario, codigo_empresa) values (upper($1), 2)"), {papel});
}

QString EstacaoTeste::portaGravada()
{
    // Reads port 1 recorded for this station in company 1, as the string teste::sql returns.
    return sql(QStringLiteral("select porta_impressora_1 from orvex_pcp.parametro_balanca "
                              "where estacao = $1 and codigo_empresa = 1"),
               {kEstacao});
}

namespace {
// These globals are shared by the handler and every LogCapturado; linhasLog is read and written
// only under mutexLog.
QMutex mutexLog;
QStringList linhasLog;
QtMessageHandler anterior = nullptr;

void capturaLog(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensagem)
{
    {
        const QMutexLocker trava(&mutexLog);
        // A message with no category gets an empty prefix before ": ".
        linhasLog << QString::fromLatin1(contexto.category ? contexto.category : "") + QStringLiteral(": ") + mensagem;
    }
    // The previous handler is called outside the lock, so messages still reach the normal output.
    if (anterior)
        anterior(tipo, contexto, mensagem);
}
} // namespace

LogCapturado::LogCapturado()
{
    const QMutexLocker trava(&mutexLog);
    // The list is cleared before the handler is installed, so linhas holds only messages from this
    // capture's lifetime.
    linhasLog.clear();
    anterior = qInstallMessageHandler(capturaLog);
}

LogCapturado::~LogCapturado()
{
    // Restores the handler that was active when the capture was constructed.
    qInstallMessageHandler(anterior);
    anterior = nullptr;
}

QStringList LogCapturado::linhas() const
{
    // Returns a copy taken under the lock, so the caller can read it while messages keep arriving.
    const QMutexLocker trava(&mutexLog);
    return linhasLog;
}

// The EXPECT checks let the test go on and still return the login, printing the refusal message if
// confirma returns one.
std::unique_ptr<estacao::LoginEstacao> EstacaoTeste::entra(double linha)
{
    auto login = std::make_unique<estacao::LoginEstacao>(sessao());
    login->abre();
    EXPECT_TRUE(login->selecionaLinhaPorId(linha));
    const auto recusa = login->confirma(kSenha, QStringLiteral("COM2"));
    EXPECT_FALSE(recusa.has_value()) << (recusa ? recusa->mensagem().toStdString() : std::string());
    return login;
}

} // namespace teste
