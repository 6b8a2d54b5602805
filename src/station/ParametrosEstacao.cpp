/*
 * Reads the station's settings from the database over the session's connection: the company's
 * production parameters, its box-number parameters and the connected user's rights. Each reader
 * opens one query on sessao.conexao and copies the row into a plain struct, leaving the struct's
 * defaults in place when no row comes back. leParametros also refuses an empty production movement
 * type with RecusaEstacao, then runs one more small query per movement type to find its species.
 * pesagemAutomatica later maps a line origin letter to one of the three automatic-print flags read
 * from that row.
 */
#include "station/ParametrosEstacao.h"

#include "db/Campos.h"
#include "db/Query.h"
#include "station/Recusa.h"
#include "station/Textos.h"

namespace estacao {

namespace {

// Reads a column by name through db::numero and truncates it toward zero with int(), so 1.0 gives
// 1 and 0.9 gives 0; the column name is converted from Latin-1.
int inteiro(const db::Query &q, const char *campo)
{
    return int(db::numero(q.fieldByName(QString::fromLatin1(campo))));
}

// Column text through db::texto, with the same Latin-1 name conversion as inteiro.
QString texto(const db::Query &q, const char *campo)
{
    return db::texto(q.fieldByName(QString::fromLatin1(campo)));
}

// The species of a movement type; empty for an empty type or an unknown one.
QString especie(const host::Sessao &sessao, const QString &tipoMovimento)
{
    // A blank or whitespace-only type returns empty without touching the database.
    if (tipoMovimento.trimmed().isEmpty())
        return {};
    db::Query q(nullptr, sessao.conexao);
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ CODIGO_ESPECIE FROM ORVEX_MAT.TIPO_MOVIMENTACAO "
                            "WHERE CODIGO_TIPO_MOVIMENTACAO = :CODIGO"));
    db::defineFloat(q, QStringLiteral("CODIGO"), tipoMovimento.toDouble());
    q.open();
    // Only the first column of the first row is used; no row gives an empty species.
    return q.isEmpty() ? QString() : db::texto(q.field(0));
}

} // namespace

// Letters compare case-sensitively, and each flag counts only when it is exactly 1, so 2 or -1
// reads as off; any other letter, empty included, gives false.
bool ParametrosEstacao::pesagemAutomatica(const QString &tipoProcesso) const
{
    if (tipoProcesso == QLatin1String("D") || tipoProcesso == QLatin1String("E"))
        return impressaoAutomaticaProducao == 1;
    if (tipoProcesso == QLatin1String("M") || tipoProcesso == QLatin1String("I"))
        return impressaoAutomaticaMiudos == 1;
    if (tipoProcesso == QLatin1String("T"))
        return impressaoAutomaticaTendal == 1;
    return false;
}

// One statement returns every column of the company's row. Casts and COALESCE in SQL turn producao
// into text, '' when null, and default the estorno time limit to 5.
ParametrosEstacao leParametros(const host::Sessao &sessao, int codigoEmpresa)
{
    db::Query q(nullptr, sessao.conexao);
    // HABILITADO_UE comes from a correlated subquery on another schema and is 0 when the company
    // has no row there; HORA_TRANSACAO is the server's clock, read in the same statement.
    q.setSql(QStringList{
        QStringLiteral("SELECT /*PRG# 4902*/ COALESCE(CAST(T.PRODUCAO AS VARCHAR), '') AS PRODUCAO,"),
        QStringLiteral("       CAST(T.REPROCESSAMENTO AS VARCHAR) AS REPROCESSAMENTO,"),
        QStringLiteral("       CAST(T.RECLASSIFICACAO AS VARCHAR) AS RECLASSIFICACAO,"),
        QStringLiteral("       T.MIUDOS, T.DESOSSA, TO_CHAR(T.HORA_INICIO_DIA, 'HH24:MI') AS HORA_INICIO_DIA,"),
        QStringLiteral("       TO_CHAR(ORVEX.AGORA(), 'HH24:MI') AS HORA_TRANSACAO,"),
        QStringLiteral("       T.ATUALIZA_TARA_EMBALAGEM, T.INFORMAR_LAYOUT_REPROCESSO, T.IMPRESSAO_AUTOMATICA_PRODUCAO,"),
        QStringLiteral("       T.IMPRESSAO_AUTOMATICA_MIUDOS, T.IMPRESSAO_AUTOMATICA_TENDAL,"),
        // The statement itself is never read: it would be run on the shared connection.
        QStringLiteral("       CASE WHEN TRIM(T.SQL_CARNE_COM_OSSO) <> '' THEN 1 ELSE 0 END AS TEM_SQL_CARNE_COM_OSSO,"),
        QStringLiteral("       T.UTILIZA_ESTOCAGEM_PRODUCAO, T.UTILIZA_ESTOCAGEM_MIUDOS, T.TIPO_MOV_INDUSTRIALIZADO,"),
        QStringLiteral("       T.TARA_CARRETILHA, T.TARA_GANCHEIRA, T.DESMONTAR_PALLET_LER_ETQ_EXP,"),
        QStringLiteral("       COALESCE((SELECT PE.HABILITADO_UE FROM ORVEX_PEC.PARAMETROS PE"),
        QStringLiteral("                  WHERE PE.CODIGO_EMPRESA = T.CODIGO_EMPRESA), 0) AS HABILITADO_UE,"),
        QStringLiteral("       T.IMPRIME_LOTE_ABATE_TESTEIRA, T.UTILIZA_CONTROLE_PARADAS, T.ID_MOTIVO_ESTORNO,"),
        QStringLiteral("       COALESCE(T.LIMITE_TEMPO_ESTORNO_ETIQUETA, 5) AS LIMITE_TEMPO_ESTORNO_ETIQUETA,"),
        QStringLiteral("       T.UTILIZA_COLETA_AMOSTRA_LOTE, T.QUANTIDADE_SEGUNDA_VIA, T.CONFIRMAR_PRODUTO_SAIDA_PROD"),
        QStringLiteral("  FROM ORVEX_PCP.PARAMETROS T"),
        QStringLiteral(" WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    // The company code is bound as a floating-point parameter.
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(codigoEmpresa));
    q.open();
    ParametrosEstacao p;
    // Without a row every field keeps the default from the struct, and producao stays empty.
    p.temLinha = !q.isEmpty();
    if (p.temLinha) {
        p.producao = texto(q, "PRODUCAO").trimmed();
        p.reprocessamento = texto(q, "REPROCESSAMENTO").trimmed();
        p.reclassificacao = texto(q, "RECLASSIFICACAO").trimmed();
        // miudos, desossa and tipoMovIndustrializado are kept as the QVariant that fieldByName
        // gives, without conversion.
        p.miudos = q.fieldByName(QStringLiteral("MIUDOS"));
        p.desossa = q.fieldByName(QStringLiteral("DESOSSA"));
        p.horaInicioDia = texto(q, "HORA_INICIO_DIA");
        p.horaTransacao = texto(q, "HORA_TRANSACAO");
        p.atualizaTaraEmbalagem = inteiro(q, "ATUALIZA_TARA_EMBALAGEM");
        p.informarLayoutReprocesso = inteiro(q, "INFORMAR_LAYOUT_REPROCESSO");
        p.impressaoAutomaticaProducao = inteiro(q, "IMPRESSAO_AUTOMATICA_PRODUCAO");
        p.impressaoAutomaticaMiudos = inteiro(q, "IMPRESSAO_AUTOMATICA_MIUDOS");
        p.impressaoAutomaticaTendal = inteiro(q, "IMPRESSAO_AUTOMATICA_TENDAL");
        // Only the 0/1 flag computed in SQL is kept; the statement text never reaches the struct.
        p.temSqlCarneComOsso = inteiro(q, "TEM_SQL_CARNE_COM_OSSO") == 1;
        p.utilizaEstocagemProducao = inteiro(q, "UTILIZA_ESTOCAGEM_PRODUCAO");
        p.utilizaEstocagemMiudos = inteiro(q, "UTILIZA_ESTOCAGEM_MIUDOS");
        p.tipoMovIndustrializado = q.fieldByName(QStringLiteral("TIPO_MOV_INDUSTRIALIZADO"));
        p.taraCarretilha = db::numero(q.fieldByName(QStringLiteral("TARA_CARRETILHA")));
        p.taraGancheira = db::numero(q.fieldByName(QStringLiteral("TARA_GANCHEIRA")));
        p.desmontarPalletLerEtqExp = inteiro(q, "DESMONTAR_PALLET_LER_ETQ_EXP");
        p.habilitadoUe = inteiro(q, "HABILITADO_UE");
        p.imprimeLoteAbateTestEira = inteiro(q, "IMPRIME_LOTE_ABATE_TESTEIRA");
        p.utilizaControleParadas = inteiro(q, "UTILIZA_CONTROLE_PARADAS");
        p.idMotivoEstorno = db::numero(q.fieldByName(QStringLiteral("ID_MOTIVO_ESTORNO")));
        p.limiteTempoEstornoEtiqueta = db::numero(q.fieldByName(QStringLiteral("LIMITE_TEMPO_ESTORNO_ETIQUETA")));
        p.utilizaColetaAmostraLote = inteiro(q, "UTILIZA_COLETA_AMOSTRA_LOTE");
        p.quantidadeSegundaVia = inteiro(q, "QUANTIDADE_SEGUNDA_VIA");
        p.confirmarProdutoSaidaProd = inteiro(q, "CONFIRMAR_PRODUTO_SAIDA_PROD");
    }
    // After open: without a row the checks below still run on its empty columns.
    if (p.producao.isEmpty())
        throw RecusaEstacao(kSemEspecieMovimento, FormaRecusa::Erro);
    // Runs only after the refusal check, so producao is non-empty here. Reprocessamento and
    // reclassificacao may still be blank and then give an empty species without a query.
    p.especieMovimento = especie(sessao, p.producao);
    p.especieReprocessamento = especie(sessao, p.reprocessamento);
    p.especieReclassificacao = especie(sessao, p.reclassificacao);
    return p;
}

// Same pattern for the box-number parameters: with no row for the company, temLinha stays false
// and the defaults stay.
ParametroNumeroEtiqueta leParametroNumeroEtiqueta(const host::Sessao &sessao, int codigoEmpresa)
{
    db::Query q(nullptr, sessao.conexao);
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ IMPRIME_EMPRESA, FORMATO_NUMERO_CAIXA "
                            "FROM ORVEX_PCP.PARAMETRO_NUMERO_ETIQUETA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    db::defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(codigoEmpresa));
    q.open();
    ParametroNumeroEtiqueta p;
    p.temLinha = !q.isEmpty();
    if (p.temLinha) {
        p.imprimeEmpresa = inteiro(q, "IMPRIME_EMPRESA");
        p.formatoNumeroCaixa = texto(q, "FORMATO_NUMERO_CAIXA");
    }
    return p;
}

// No parameter is bound; the row is matched to the session user in SQL, both sides upper-cased.
// With no row, or any value other than 1, both rights stay false.
DireitosFuncionario leDireitosFuncionario(const host::Sessao &sessao)
{
    db::Query q(nullptr, sessao.conexao);
    // The login, as the plant's tables record it (upper case), also after a role is set.
    q.setSql(QStringLiteral("SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO, PERMITE_ALTERAR_DATA_IMPRESSA "
                            "FROM ORVEX_RH.FUNCIONARIO WHERE UPPER(USERNAME) = UPPER(SESSION_USER)"));
    q.open();
    DireitosFuncionario d;
    if (!q.isEmpty()) {
        d.utilizaPesoPadrao = inteiro(q, "UTILIZA_PESO_PADRAO") == 1;
        d.permiteAlterarDataImpressa = inteiro(q, "PERMITE_ALTERAR_DATA_IMPRESSA") == 1;
    }
    return d;
}

} // namespace estacao
