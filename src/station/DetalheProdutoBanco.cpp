/*
 * Runs one parameterised query that joins a product to its line, its material's label layout and,
 * when one matches, an order item with its order, lot parameter, sales order and slaughter
 * destination. It then copies the single row into a ProdutoEmProducao. Several values are computed
 * in SQL rather than in C++, so every caller gets the same numbers: the quantity with tolerance,
 * the validity date, the empty-scale weight limit and the internal-label flag. Callers only hold
 * the result; nothing here keeps state between calls beyond the statement text.
 */
#include "station/DetalheProdutoBanco.h"

#include "db/Campos.h"
#include "db/Query.h"

namespace estacao {

namespace {

// The statement is built once, on first use, and shared by every call. :ORIGEM appears twice, in
// LIMITE_PESO and in the WHERE clause, and both uses take the one bound value.
const QStringList &sqlDetalhe()
{
    static const QStringList sql{
        QStringLiteral("SELECT /*PRG# 4902*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_BARRA, P.ID_EMBALAGEM,"),
        QStringLiteral("       P.PERMITE_PESO_PADRAO, P.TIPO_PESO_PADRAO, P.ESPECIE_VOLUME, P.TIPO_CLASSIFICACAO, P.UTILIZA_GANCHEIRA,"),
        QStringLiteral("       P.TARA_GANCHEIRA, P.TARA_CARRETILHA, P.VALIDA_PRODUCAO_PESO_PADRAO,"),
        QStringLiteral("       P.VARIACAO_PESO_PADRAO_MINIMO, P.VARIACAO_PESO_PADRAO_MAXIMO,"),
        QStringLiteral("       COALESCE(P.QUANTIDADE_EMBALAGEM, 0) AS QUANTIDADE_EMBALAGEM,"),
        QStringLiteral("       COALESCE(P.EMBALAGEM_INDIVIDUAL, 0) AS EMBALAGEM_INDIVIDUAL,"),
        QStringLiteral("       COALESCE(P.EMBALAGEM_COLETIVA, 0) AS EMBALAGEM_COLETIVA,"),
        QStringLiteral("       COALESCE(P.PESO_LIQUIDO, 0) AS PESO_LIQUIDO, COALESCE(P.PESO_BRUTO, 0) AS PESO_BRUTO,"),
        // The material's layout; a product of a material without one keeps its own.
        QStringLiteral("       LE.ID_LAYOUT_EXP, LE.ATIVO, L.ORIGEM,"),
        QStringLiteral("       T.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP, COALESCE(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA) AS ID_ORDEM_VENDA,"),
        QStringLiteral("       I.SEQUENCIAL_PEDIDO, I.DATA_PRODUCAO, T.OPERACAO,"),
        QStringLiteral("       I.QUANTIDADE_PRODUZIR * (1 + COALESCE(I.TOLERANCIA, 0) / 100) AS QUANTIDADE_PRODUZIR,"),
        QStringLiteral("       COALESCE(I.QTD_MINIMA_PECAS, 0) AS QTD_MINIMA_PECAS, COALESCE(I.QTD_MAXIMA_PECAS, 0) AS QTD_MAXIMA_PECAS,"),
        QStringLiteral("       COALESCE(I.LIMITE_MINIMO_PESO, 0) AS LIMITE_MINIMO_PESO,"),
        QStringLiteral("       COALESCE(I.LIMITE_MAXIMO_PESO, 0) AS LIMITE_MAXIMO_PESO,"),
        QStringLiteral("       COALESCE(I.TARA_ORDEM_PRODUCAO, 0) AS TARA_ORDEM_PRODUCAO,"),
        QStringLiteral("       COALESCE(I.DIAS_VALIDADE, P.DIAS_VALIDADE) AS DIAS_VALIDADE,"),
        QStringLiteral("       COALESCE(I.TIPO_UNIDADE_MEDIDA, 'U') AS TIPO_UNIDADE_MEDIDA,"),
        QStringLiteral("       PL.NUMERO_LOTE, PL.OPERACAO AS OPERACAO_LOTE, I.ID_PARAMETRO_LOTE,"),
        QStringLiteral("       COALESCE(I.ID_IDIOMA, LE.ID_IDIOMA) AS ID_IDIOMA,"),
        QStringLiteral("       CASE WHEN COALESCE(P.CALCULA_VALIDADE_SOBRE, 'E') = 'E'"),
        QStringLiteral("            THEN CAST(COALESCE(I.DATA_ETIQUETA, I.DATA_PRODUCAO, ORVEX.AGORA()) AS DATE)"),
        QStringLiteral("                 + CAST(COALESCE(I.DIAS_VALIDADE, P.DIAS_VALIDADE) AS INTEGER)"),
        QStringLiteral("            ELSE I.DATA_ABATE + CAST(COALESCE(I.DIAS_VALIDADE, P.DIAS_VALIDADE) AS INTEGER) END AS DATA_VALIDADE,"),
        QStringLiteral("       I.DATA_ETIQUETA, COALESCE(I.IMPRIME_VALIDADE, 1) AS IMPRIME_VALIDADE,"),
        QStringLiteral("       COALESCE(I.TARA_EMBALAGEM, 0) AS TARA_EMBALAGEM_ORDEM, I.DATA_ABATE, I.DIAS_CONGELAMENTO, I.SEXO,"),
        // Below this weight the scale counts as empty.
        QStringLiteral("       CASE WHEN COALESCE(P.PESO_BRUTO, 0) = 0 THEN 0"),
        QStringLiteral("            WHEN CAST(:ORIGEM AS VARCHAR) = 'T' THEN P.PESO_BRUTO * 0.1"),
        QStringLiteral("            WHEN I.ID_ITEM_TABELA_PCP IS NOT NULL THEN COALESCE(NULLIF(I.LIMITE_MINIMO_PESO, 0),"),
        QStringLiteral("                 P.PESO_BRUTO * (1 - COALESCE(I.PERCENTUAL_VARIACAO_EMBALAGEM, 0) / 100))"),
        QStringLiteral("            ELSE P.PESO_BRUTO * 0.3 END AS LIMITE_PESO,"),
        QStringLiteral("       COALESCE(T.LOTE_ABATE_ETIQUETA, 0) AS LOTE_ABATE_ETIQUETA,"),
        QStringLiteral("       CASE WHEN T.OPERACAO = 'P' AND (P.EXIGE_ETIQUETA_INTERNA = 1 OR DA.EXIGE_ETIQUETA_INTERNA = 1)"),
        QStringLiteral("            THEN 1 ELSE 0 END AS EXIGE_ETIQUETA_INTERNA,"),
        QStringLiteral("       COALESCE((SELECT MAX(R.RETORNO_MP_ETIQUETA_POR_PECA) FROM ORVEX_PCP.PARAMETROS_PRODUTO_RETORNO R"),
        QStringLiteral("                  WHERE R.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND R.CODIGO_EMPRESA = T.CODIGO_EMPRESA), 0)"),
        QStringLiteral("         AS RETORNO_MP_ETIQUETA_POR_PECA"),
        QStringLiteral("  FROM ORVEX_VEN.PRODUTO P"),
        QStringLiteral("  LEFT JOIN ORVEX_VEN.LINHA L ON L.ID_LINHA = P.ID_LINHA"),
        QStringLiteral("  LEFT JOIN ORVEX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        QStringLiteral("  LEFT JOIN ORVEX_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = COALESCE(M.ID_LAYOUT_EXP, P.ID_LAYOUT_EXP)"),
        QStringLiteral("  LEFT JOIN (ORVEX_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("             JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP)"),
        QStringLiteral("         ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"),
        QStringLiteral("        AND T.ID_TABELA_PCP = :ORDEM_PRODUCAO"),
        QStringLiteral("  LEFT JOIN ORVEX_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE"),
        QStringLiteral("  LEFT JOIN ORVEX_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = COALESCE(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA)"),
        QStringLiteral("  LEFT JOIN ORVEX_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"),
        QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        QStringLiteral("   AND COALESCE(T.ORIGEM, L.ORIGEM) = CAST(:ORIGEM AS VARCHAR)")};
    return sql;
}

} // namespace

QVariant idItemComoValor(const QString &idItemTabelaPcp)
{
    bool ok = false;
    const double id = idItemTabelaPcp.trimmed().toDouble(&ok);
    return ok ? QVariant(id) : QVariant();
}

// The item joins only when its product, its id and its order all match the bound values. If the id
// binds as Null, the SQL equality is never true, so the row carries no item. The row itself is
// then kept only if the order's origin, or the line's origin when there is no order, equals
// `origem`. A product with neither origin yields no row.
ProdutoEmProducao abreDetalheProduto(const host::Sessao &sessao, double ordemProducao, const QVariant &idItemTabelaPcp,
                                     const QString &codigoProduto, const QString &origem)
{
    // The query has no parent and lives only for this call, on the session's own connection.
    db::Query q(nullptr, sessao.conexao);
    q.setSql(sqlDetalhe());
    db::defineFloat(q, QStringLiteral("ORDEM_PRODUCAO"), ordemProducao);
    db::defineFloat(q, QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp);
    q.paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(codigoProduto.trimmed());
    q.paramByName(QStringLiteral("ORIGEM")).setValue(origem);
    q.open();
    ProdutoEmProducao r;
    // No qualifying product leaves `aberto` false and a default detail, where the unit is "U" and
    // the validity flag is 1.
    if (q.isEmpty())
        return r;
    r.aberto = true;
    DetalheProduto &d = r.detalhe;
    // `v` keeps the raw value, so Null stays visible to readers of the QVariant fields. `n` and
    // `t` pass the value through the db helpers to get a number or a text. Fields are read once,
    // from the query's current row only.
    auto v = [&q](const char *campo) { return q.fieldByName(QString::fromLatin1(campo)); };
    auto n = [&v](const char *campo) { return db::numero(v(campo)); };
    auto t = [&v](const char *campo) { return db::texto(v(campo)); };
    d.sequencial_produto = n("SEQUENCIAL_PRODUTO");
    d.codigo_produto = t("CODIGO_PRODUTO");
    d.descricao = t("DESCRICAO");
    d.codigo_barra = t("CODIGO_BARRA");
    d.id_embalagem = n("ID_EMBALAGEM");
    d.permite_peso_padrao = n("PERMITE_PESO_PADRAO");
    d.tipo_peso_padrao = t("TIPO_PESO_PADRAO");
    d.especie_volume = t("ESPECIE_VOLUME");
    d.tipo_classificacao = t("TIPO_CLASSIFICACAO");
    d.utiliza_gancheira = n("UTILIZA_GANCHEIRA");
    d.tara_gancheira = n("TARA_GANCHEIRA");
    d.tara_carretilha = n("TARA_CARRETILHA");
    d.valida_producao_peso_padrao = n("VALIDA_PRODUCAO_PESO_PADRAO");
    d.variacao_peso_padrao_minimo = n("VARIACAO_PESO_PADRAO_MINIMO");
    d.variacao_peso_padrao_maximo = n("VARIACAO_PESO_PADRAO_MAXIMO");
    d.quantidade_embalagem = n("QUANTIDADE_EMBALAGEM");
    d.embalagem_individual = n("EMBALAGEM_INDIVIDUAL");
    d.embalagem_coletiva = n("EMBALAGEM_COLETIVA");
    d.peso_liquido = n("PESO_LIQUIDO");
    d.peso_bruto = n("PESO_BRUTO");
    d.id_layout_exp = v("ID_LAYOUT_EXP");
    d.ativo = v("ATIVO");
    d.origem = t("ORIGEM");
    d.id_tabela_pcp = v("ID_TABELA_PCP");
    d.id_item_tabela_pcp = v("ID_ITEM_TABELA_PCP");
    d.id_ordem_venda = v("ID_ORDEM_VENDA");
    d.sequencial_pedido = v("SEQUENCIAL_PEDIDO");
    d.data_producao = v("DATA_PRODUCAO");
    d.operacao = t("OPERACAO");
    // In SQL this is the planned quantity times one plus the item's tolerance percent; a missing
    // tolerance counts as 0.
    d.quantidade_produzir = n("QUANTIDADE_PRODUZIR");
    d.qtd_minima_pecas = n("QTD_MINIMA_PECAS");
    d.qtd_maxima_pecas = n("QTD_MAXIMA_PECAS");
    d.limite_minimo_peso = n("LIMITE_MINIMO_PESO");
    d.limite_maximo_peso = n("LIMITE_MAXIMO_PESO");
    d.tara_ordem_producao = n("TARA_ORDEM_PRODUCAO");
    d.dias_validade = n("DIAS_VALIDADE");
    d.tipo_unidade_medida = t("TIPO_UNIDADE_MEDIDA");
    d.numero_lote = t("NUMERO_LOTE");
    d.operacao_lote = t("OPERACAO_LOTE");
    d.id_parametro_lote = v("ID_PARAMETRO_LOTE");
    d.id_idioma = v("ID_IDIOMA");
    // When CALCULA_VALIDADE_SOBRE is absent or 'E', the base date is the label date, else the
    // production date, else the server's current time, and the validity days are added to it.
    // Otherwise the slaughter date plus those days is used, which is Null when there is no
    // slaughter date.
    d.data_validade = v("DATA_VALIDADE");
    d.data_etiqueta = v("DATA_ETIQUETA");
    d.imprime_validade = n("IMPRIME_VALIDADE");
    d.tara_embalagem_Ordem = n("TARA_EMBALAGEM_ORDEM");
    d.data_abate = v("DATA_ABATE");
    d.dias_congelamento = v("DIAS_CONGELAMENTO");
    d.sexo = t("SEXO");
    // Example with a gross weight of 20. Origin 'T' gives 2. With an item whose minimum weight
    // limit is 17, the result is 17. With no item, it is 6. A gross weight of 0 or Null always
    // gives 0.
    d.limite_peso = n("LIMITE_PESO");
    d.LOTE_ABATE_ETIQUETA = n("LOTE_ABATE_ETIQUETA");
    // This is 1 only for an order with operation 'P' where the product or the sales order's
    // slaughter destination requires the label. Everything else, including a product with no
    // order, gives 0.
    d.EXIGE_ETIQUETA_INTERNA = n("EXIGE_ETIQUETA_INTERNA");
    // The subquery takes the highest flag among the product's return parameters for the order's
    // company. With no order, T.CODIGO_EMPRESA is Null, nothing matches, and the value is 0.
    d.retorno_mp_etiqueta_por_peca = n("RETORNO_MP_ETIQUETA_POR_PECA");
    return r;
}

} // namespace estacao
