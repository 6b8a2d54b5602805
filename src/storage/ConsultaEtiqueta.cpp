/*
 * Answers the label inquiry for one box by reading the database. A typed or scanned code is turned
 * into a box number. The box number fetches the box's header and its history. Two drill-downs,
 * storage moves and meat sources, are keyed by the id_lote_entrada that caixa returns in
 * DadosCaixa rather than by box number. Each query method builds its own db::Query on the
 * session's connection, binds named parameters, opens it and maps the rows into plain structs,
 * turning nullable columns into text or dates through two local helpers. History rows take their
 * wording from a static table indexed by TipoOperacao, so the kind numbers in the history
 * statement, the enum order and the table order must stay in step.
 */
#include "storage/ConsultaEtiqueta.h"

#include "db/Query.h"
#include "codigos/DecodificadorCodigo.h"

#include <QCoreApplication>

namespace storage {

namespace {

// Looks texts up in the "storage" context, the same context that QT_TRANSLATE_NOOP marks in the
// caption table and in the header's TextoFonte constants. This lets one catalogue serve both the
// strings marked at compile time and the strings translated here.
QString tr(const char *texto)
{
    return QCoreApplication::translate("storage", texto);
}

// Turns a column into display text. Null or invalid values give an empty string, which callers use
// as the "nothing to show" signal.
QString texto(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    // Numeric columns often arrive as doubles. A whole value loses its fraction and any other
    // value keeps three decimals, so 1234.0 gives "1234" and 12.5 gives "12.500". Ids and box
    // numbers therefore never show a trailing ".0".
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        return d == qint64(d) ? QString::number(qint64(d)) : QString::number(d, 'f', 3);
    }
    return v.toString();
}

// Reads a column as a calendar date. A timestamp is cut to its date part, and anything else goes
// through QVariant::toDate, which yields an invalid QDate for a null column.
QDate data(const QVariant &v)
{
    // Timestamp columns such as coalesce(l.data_abate, l.data_producao) would otherwise need their
    // own conversion, so the date part is taken here.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

// The live box and its reversed copy share the columns the screen shows. The market is the
// box's own, else the highest one of its quarters that were not reversed.
const char *const kSqlCaixa = R"(select /*PRG# 6312*/ c.*, d.sigla
  from (select l.id_lote_entrada, l.numero_caixa, 0 as estornada,
               coalesce(l.data_abate, l.data_producao) as data_producao,
               to_char(coalesce(l.data_etiqueta, ipl.data_expedicao), 'DD/MM/YYYY HH24:MI:SS') as data_etiqueta,
               coalesce(l.data_etiqueta, ipl.data_expedicao, l.data_producao) as ordem,
               l.numero_lote || ' - ' || l.descricao_lote as numero_lote,
               l.data_validade, l.quantidade, l.tara_total,
               substr(p.codigo_produto || ' - ' || p.descricao, 1, 200) as descricao,
               l.peso + l.tara_total as peso_bruto, l.peso as peso_liquido,
               case when l.segunda_via = 1 then '2ª VIA' end as segunda_via,
               l.id_pallet, e.descricao as endereco, cm.descricao as camara,
               l.usuario_cancelamento, l.data_cancelamento,
               cast(null as date) as data_estorno, cast(null as varchar) as usuario_estorno,
               cast(null as varchar) as motivo_estorno,
               case pa.situacao when 'I' then 'INCOMPLETO' when 'E' then 'ENCERRADO'
                                when 'C' then 'COMPLETO' end as situacao_pallet,
               l.id_tabela_pcp, em.sif as codigo_sif,
               a.codigo_almoxarifado || ' - ' || a.descricao as almoxarifado,
               coalesce(l.procedencia,
                        (select max(case when q.faixa = 1 then coalesce(r.procedencia_final, la.id_destino_abate)
                                         else coalesce(r.procedencia_final_b, r.procedencia_final,
                                                       la.id_destino_abate) end)
                           from orvex_pcp.quarteio q
                           join orvex_pec.registro_abate r on r.id_registro_abate = q.id_registro_abate
                           left join orvex_pec.lote_abate la on la.id_lote_abate = r.id_lote_abate
                          where q.id_lote_entrada = l.id_lote_entrada and q.estornado = 0)) as id_destino_abate
          from orvex_pcp.lote_entrada l
          join orvex_ven.produto p on p.sequencial_produto = l.sequencial_produto
          left join orvex_ven.item_pedido_lote ipl on ipl.id_item_pedido_lote = l.id_item_pedido_lote
          left join orvex_mat.endereco_almoxarifado e on e.id_endereco_almoxarifado = l.id_endereco_almoxarifado
          left join orvex_mat.camara cm on cm.id_camara = l.id_camara
          left join orvex_pcp.pallet pa on pa.id_pallet = l.id_pallet
          left join orvex_fis.empresa em on em.codigo_empresa = l.codigo_empresa
          left join orvex_mat.almoxarifado a on a.codigo_almoxarifado = l.codigo_almoxarifado
         where l.numero_caixa = :numero_caixa
        union all
        select l.id_lote_entrada, l.numero_caixa, 1,
               l.data_producao,
               to_char(l.data_etiqueta, 'DD/MM/YYYY HH24:MI:SS'),
               coalesce(l.data_etiqueta, l.data_producao),
               l.numero_lote || ' - ' || l.descricao_lote,
               l.data_validade, l.quantidade, l.tara_total,
               substr(p.codigo_produto || ' - ' || p.descricao, 1, 200),
               l.peso + l.tara_total, l.peso,
               null, null, null, null, null, null,
               cast(l.data_estorno as date), l.usuario_estorno,
               m.id_motivo_estorno_producao || ' - ' || m.descricao,
               null, l.id_tabela_pcp, em.sif,
               a.codigo_almoxarifado || ' - ' || a.descricao,
               null
          from orvex_pcp.lote_entrada_estorno l
          join orvex_ven.produto p on p.sequencial_produto = l.sequencial_produto
          left join orvex_pcp.motivo_estorno_producao m
                 on m.id_motivo_estorno_producao = l.id_motivo_estorno_producao
          left join orvex_fis.empresa em on em.codigo_empresa = l.codigo_empresa
          left join orvex_mat.almoxarifado a on a.codigo_almoxarifado = l.codigo_almoxarifado
         where l.numero_caixa = :numero_caixa) c
  left join orvex_pec.destino_abate d on d.id_destino_abate = c.id_destino_abate
 order by c.ordem desc, c.id_lote_entrada desc)";

// One branch per kind of operation (the kind numbers follow TipoOperacao); the core turns
// v1..v6 into captioned lines. Every branch starts from the box number, so each reaches its
// table through the index on id_lote_entrada.
const char *const kSqlHistorico = R"(with viva as (
    select * from orvex_pcp.lote_entrada where numero_caixa = :numero_caixa),
est as (
    select * from orvex_pcp.lote_entrada_estorno where numero_caixa = :numero_caixa),
op as (
    select 0 as tipo, e.data_estorno as data, e.id_lote_entrada as id,
           e.usuario_estorno as v1, m.id_motivo_estorno_producao || ' - ' || m.descricao as v2,
           a.codigo_almoxarifado || ' - ' || a.descricao as v3, t.id_tabela_pcp || ' - ' || t.descricao as v4,
           cast(null as text) as v5, cast(null as text) as v6, e.peso
      from est e
      left join orvex_pcp.motivo_estorno_producao m on m.id_motivo_estorno_producao = e.id_motivo_estorno_producao
      left join orvex_mat.almoxarifado a on a.codigo_almoxarifado = e.codigo_almoxarifado
      left join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = e.id_tabela_pcp
     where e.id_recepcao_produto is null and e.id_ocorrencia_devolucao is null
    union all
    select 1, e.data_estorno, e.id_lote_entrada, e.usuario_estorno,
           a.codigo_almoxarifado || ' - ' || a.descricao, cast(e.id_ocorrencia_devolucao as text),
           c.codigo_cliente || ' - ' || c.razao_social, null, null, e.peso
      from est e
      left join orvex_mat.almoxarifado a on a.codigo_almoxarifado = e.codigo_almoxarifado
      left join orvex_ven.ocorrencia_devolucao o on o.id_ocorrencia_devolucao = e.id_ocorrencia_devolucao
      left join orvex_fin.cliente c on c.codigo_cliente = o.codigo_cliente
     where e.id_ocorrencia_devolucao is not null
    union all
    select 2, e.data_estorno, e.id_lote_entrada, e.usuario_estorno,
           a.codigo_almoxarifado || ' - ' || a.descricao, cast(e.id_recepcao_produto as text),
           f.codigo_fornecedor || ' - ' || f.razao_social, null, null, e.peso
      from est e
      left join orvex_mat.almoxarifado a on a.codigo_almoxarifado = e.codigo_almoxarifado
      left join orvex_pcp.recepcao_produto r on r.id_recepcao_produto = e.id_recepcao_produto
      left join orvex_fin.fornecedor f on f.codigo_fornecedor = r.codigo_fornecedor
     where e.id_recepcao_produto is not null and e.id_ocorrencia_devolucao is null
    union all
    select case h.tipo when 'B' then 3 else 4 end, h.data, l.id_lote_entrada,
           h.usuario, h.setor_responsavel, h.motivo, null, null, null, l.peso
      from viva l
      join orvex_pcp.hist_bloqueio_lote_entrada h on h.id_lote_entrada = l.id_lote_entrada
    union all
    select case when r.id_nota_fiscal_cancelada is null then 5 else 6 end, r.data_recepcao, l.id_lote_entrada,
           case when r.id_nota_fiscal_cancelada is null then nfe.numero || ' / ' || nfe.serie
                else nfc.numero || ' / ' || nfc.serie end,
           coalesce(nfc.categoria, nfe.categoria),
           case when r.id_nota_fiscal_cancelada is null then f.codigo_fornecedor || ' - ' || f.razao_social
                else c.codigo_cliente || ' - ' || c.razao_social end,
           cast(r.id_recepcao_produto as text),
           to_char(nfc.data_cancelamento, 'DD/MM/YYYY HH24:MI:SS'), null, l.peso
      from viva l
      join orvex_pcp.recepcao_produto r on r.id_recepcao_produto = l.id_recepcao_produto
      left join orvex_fis.nota_fiscal nfe on nfe.id_nota_fiscal = r.id_nota_fiscal_entrada
      left join orvex_fis.nota_fiscal nfc on nfc.id_nota_fiscal = r.id_nota_fiscal_cancelada
      left join orvex_fin.fornecedor f on f.codigo_fornecedor = r.codigo_fornecedor
      left join orvex_fin.cliente c on c.codigo_cliente = nfc.codigo_cliente
    union all
    select 7, ipl.data_expedicao, l.id_lote_entrada, cast(pe.id_pedido as text), pe.categoria,
           c.codigo_cliente || ' - ' || c.razao_social, ipl.usuario, null, null, ipl.peso
      from viva l
      join orvex_ven.item_pedido_lote ipl on ipl.id_item_pedido_lote = l.id_item_pedido_lote
      join orvex_ven.pedido pe on pe.id_pedido = ipl.id_pedido
      left join orvex_fin.cliente c on c.codigo_cliente = pe.codigo_cliente
    union all
    select 8, coalesce(nf.data_emissao_nfe, pe.data_faturamento), l.id_lote_entrada,
           nf.numero || ' / ' || nf.serie, nf.categoria, c.codigo_cliente || ' - ' || c.razao_social,
           cast(pe.id_pedido as text), null, null, l.peso
      from viva l
      join orvex_ven.item_pedido_lote ipl on ipl.id_item_pedido_lote = l.id_item_pedido_lote
      join orvex_ven.pedido pe on pe.id_pedido = ipl.id_pedido
      join orvex_fis.nota_fiscal nf on nf.id_pedido = pe.id_pedido and nf.tipo = 'S' and nf.cancelada = 0
      left join orvex_fin.cliente c on c.codigo_cliente = nf.codigo_cliente
    union all
    select 9, o.data_devolucao, l.id_lote_entrada, nf.numero || ' / ' || nf.serie, nf.categoria,
           c.codigo_cliente || ' - ' || c.razao_social, cast(o.id_ocorrencia_devolucao as text), null, null, l.peso
      from viva l
      join orvex_ven.ocorrencia_devolucao o on o.id_ocorrencia_devolucao = l.id_ocorrencia_devolucao
      left join orvex_fis.nota_fiscal nf on nf.id_nota_fiscal = o.id_nota_fiscal_entrada
      left join orvex_fin.cliente c on c.codigo_cliente = o.codigo_cliente
    union all
    select 10, rq.data, l.id_lote_entrada, cast(rq.numero as text), rq.usuario, null, null, null, null, l.peso
      from viva l
      join orvex_mat.requisicao_produto_item ri on ri.id_requisicao_produto_item = l.id_requisicao_produto_item
      join orvex_mat.requisicao_produto rq on rq.id_requisicao_produto = ri.id_requisicao_produto
    union all
    select 11, ic.data, l.id_lote_entrada, cast(ic.numero_inventario as text),
           a.codigo_almoxarifado || ' - ' || a.descricao, null, null, null, null, l.peso
      from viva l
      join orvex_mat.inventario_caixa_cancelada ic on ic.id_lote_entrada = l.id_lote_entrada
      left join orvex_mat.almoxarifado a on a.codigo_almoxarifado = ic.codigo_almoxarifado
    union all
    select 12, pd.data_movimentacao, l.id_lote_entrada, cast(t.id_tabela_pcp as text), lp.descricao, t.descricao,
           li.descricao, pd.usuario, to_char(pd.data_movimentacao, 'DD/MM/YYYY HH24:MI:SS'), pd.peso
      from viva l
      join orvex_pcp.pesagem_desossa pd on pd.id_lote_entrada = l.id_lote_entrada and pd.tipo = 'C'
      join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = pd.id_tabela_pcp
      left join orvex_pcp.linha_producao lp on lp.id_linha_producao = pd.id_linha_producao
      left join orvex_ven.produto p on p.sequencial_produto = l.sequencial_produto
      left join orvex_ven.linha li on li.id_linha = p.id_linha
    union all
    select 13, max(d.data), l.id_lote_entrada,
           (array_agg(d.motivo order by d.data, d.id_hist_desclassificacao_quarto))[1],
           (array_agg(d.motivo order by d.data, d.id_hist_desclassificacao_quarto))[2],
           (array_agg(d.motivo order by d.data, d.id_hist_desclassificacao_quarto))[3],
           (array_agg(d.motivo order by d.data, d.id_hist_desclassificacao_quarto))[4],
           (array_agg(d.motivo order by d.data, d.id_hist_desclassificacao_quarto))[5],
           (array_agg(d.motivo order by d.data, d.id_hist_desclassificacao_quarto))[6], l.peso
      from viva l
      join orvex_pcp.hist_desclassificacao_quarto d on d.id_lote_entrada = l.id_lote_entrada
     group by l.id_lote_entrada, l.peso
    union all
    select 14, coalesce(b.data_etiqueta, b.data_producao), b.id_lote_entrada, cast(t.id_tabela_pcp as text),
           lp.descricao, t.descricao, li.descricao, null, null, b.peso
      from (select id_lote_entrada, data_etiqueta, data_producao, id_tabela_pcp, id_linha_producao,
                   sequencial_produto, peso, id_recepcao_produto, id_ocorrencia_devolucao from viva
            union all
            select id_lote_entrada, data_etiqueta, data_producao, id_tabela_pcp, id_linha_producao,
                   sequencial_produto, peso, id_recepcao_produto, id_ocorrencia_devolucao from est) b
      join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = b.id_tabela_pcp
      left join orvex_pcp.linha_producao lp on lp.id_linha_producao = b.id_linha_producao
      left join orvex_ven.produto p on p.sequencial_produto = b.sequencial_produto
      left join orvex_ven.linha li on li.id_linha = p.id_linha
     where b.id_recepcao_produto is null and b.id_ocorrencia_devolucao is null
    union all
    select 15, tl.data, l.id_lote_entrada, cast(tl.id_transformacao_loja as text),
           a.codigo_almoxarifado || ' - ' || a.descricao,
           substr(p.codigo_produto || ' - ' || p.descricao, 1, 60), cast(tl.quantidade_pecas as text),
           null, null, l.peso
      from viva l
      join orvex_mat.transformacao_loja tl on tl.id_lote_entrada = l.id_lote_entrada
      left join orvex_mat.almoxarifado a on a.codigo_almoxarifado = tl.codigo_almoxarifado_destino
      left join orvex_ven.produto p on p.sequencial_produto = tl.sequencial_produto_destino)
select /*PRG# 6312*/ o.*,
       row_number() over (order by o.data, o.id, case o.tipo when 14 then -1 else o.tipo end) as sequencia
  from (select distinct * from op) o
 order by sequencia desc)";

// Returns the box's storage moves, oldest first, with id_enderecamento_caixa breaking ties on the
// same entry time. The chamber is the move's own, else the chamber of the move's address. The
// address is the move's own, else the address the box holds now, so a move recorded without an
// address shows the current one.
const char *const kSqlEnderecamento = R"(select /*PRG# 6312*/ ec.data_entrada, ec.data_saida,
       coalesce(c.descricao, ce.descricao) as camara, coalesce(e.descricao, el.descricao) as endereco, ec.usuario
  from orvex_pcp.enderecamento_caixa ec
  left join orvex_mat.camara c on c.id_camara = ec.id_camara
  left join orvex_mat.endereco_almoxarifado e on e.id_endereco_almoxarifado = ec.id_endereco_almoxarifado
  left join orvex_mat.camara ce on ce.id_camara = e.id_camara
  left join orvex_pcp.lote_entrada l on l.id_lote_entrada = ec.id_lote_entrada
  left join orvex_mat.endereco_almoxarifado el on el.id_endereco_almoxarifado = l.id_endereco_almoxarifado
 where ec.id_lote_entrada = :id_lote_entrada
 order by ec.data_entrada, ec.id_enderecamento_caixa)";

// Four sources of the meat: received quarters consumed by the box's order; bone-in meat from
// its quarters; boneless meat of the same order and printed date when it has no quarters;
// offal from the slaughter lots of the order's programming day.
const char *const kSqlRastreabilidade = R"(select /*PRG# 6312*/ data, lote, origem, sum(peso) as peso
  from (select r.data_abate as data, cast(r.id_recepcao_produto as text) as lote,
               f.codigo_fornecedor || ' - ' || f.razao_social || coalesce(' - SIF: ' || f.numero_sif, '') as origem,
               r.peso
          from orvex_pcp.lote_entrada l
          join orvex_pcp.recepcao_produto r on r.id_tabela_pcp_consumo = l.id_tabela_pcp
          left join orvex_fin.fornecedor f on f.codigo_fornecedor = r.codigo_fornecedor
         where l.id_lote_entrada = :id_lote_entrada
        union all
        select la.data_abate, to_char(la.data_abate, 'DD/MM/YYYY') || ' - ' || la.sequencia,
               pkg_lote_abate.propriedade_rural_lote_cidade(la.id_lote_abate), q.peso
          from orvex_pcp.lote_entrada l
          join orvex_ven.produto p on p.sequencial_produto = l.sequencial_produto and p.classificacao = 'CCO'
          join orvex_pcp.quarteio q on q.id_lote_entrada = l.id_lote_entrada and q.estornado = 0
          join orvex_pec.registro_abate ra on ra.id_registro_abate = q.id_registro_abate
          join orvex_pec.lote_abate la on la.id_lote_abate = ra.id_lote_abate
         where l.id_lote_entrada = :id_lote_entrada
        union all
        select pd.data_impressa, t.id_tabela_pcp || ' - ' || t.descricao,
               p.codigo_produto || ' - ' || p.descricao, pd.peso
          from orvex_pcp.lote_entrada l
          join orvex_pcp.pesagem_desossa pd on pd.id_tabela_pcp = l.id_tabela_pcp and pd.tipo = 'P'
                                           and pd.data_impressa = :data_abate
          join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = pd.id_tabela_pcp
          join orvex_ven.produto p on p.sequencial_produto = pd.sequencial_produto
         where l.id_lote_entrada = :id_lote_entrada
           and not exists (select 1 from orvex_pcp.quarteio q where q.id_lote_entrada = l.id_lote_entrada)
        union all
        select la.data_abate, to_char(la.data_abate, 'DD/MM/YYYY') || ' - ' || la.sequencia,
               pkg_lote_abate.propriedade_rural_lote_cidade(la.id_lote_abate), la.peso
          from orvex_pcp.lote_entrada l
          join orvex_ven.produto p on p.sequencial_produto = l.sequencial_produto and p.classificacao = 'MIU'
          join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = l.id_tabela_pcp
          join orvex_pec.lote_abate la on la.data_abate = t.data_programacao
                                      and la.codigo_empresa = t.codigo_empresa
         where l.id_lote_entrada = :id_lote_entrada) s
 group by data, lote, origem
 order by data, lote, origem)";

} // namespace

// m_sessao is declared before m_decodificador in the class, so it is already moved-in when the
// decoder is built from m_sessao.conexao. Swapping those two declarations would hand the decoder a
// moved-from session's connection.
ConsultaEtiqueta::ConsultaEtiqueta(host::Sessao sessao)
    : m_sessao(std::move(sessao)),
      m_decodificador(std::make_unique<codigos::DecodificadorCodigo>(QStringLiteral("/*PRG# 6626*/"), m_sessao.conexao))
{
}

// Defined here, where codigos::DecodificadorCodigo is a complete type, because the header only
// forward-declares it and std::unique_ptr must see the full type to delete it.
ConsultaEtiqueta::~ConsultaEtiqueta() = default;

// Returns the exact text that caixa runs. fromUtf8 is needed because the statement holds the
// non-ASCII literal '2ª VIA'.
QString ConsultaEtiqueta::sqlCaixa()
{
    return QString::fromUtf8(kSqlCaixa);
}

// Returns the exact text that historico runs, decoded from UTF-8 like the other statements.
QString ConsultaEtiqueta::sqlHistorico()
{
    return QString::fromUtf8(kSqlHistorico);
}

// Passes the code to the decoder exactly as given. Unlike decodifica, the code does not go through
// codigos::Apara first, so surrounding characters count toward the length that is checked.
bool ConsultaEtiqueta::layoutConhecido(const QString &codigo)
{
    return m_decodificador->ehLayoutConhecido(codigo);
}

// Either numeroCaixa or recusa is filled, never both. GS1 codes are settled by the decoder's
// reading alone. Other codes go through the layout that matches their length.
Decodificacao ConsultaEtiqueta::decodifica(const QString &codigo)
{
    // Every later step, the reading, the layout lookup by length and the field extraction, works
    // on this processed copy rather than on the raw input.
    const QString aparado = codigos::Apara(codigo);
    const codigos::Leitura lido = m_decodificador->interpreta(aparado);
    // For an invalid GS1 code, the decoder's own error message becomes the refusal instead of the
    // generic invalid-code text.
    if (lido.tipo == codigos::TipoCodigo::Gs1Invalido)
        return {QString(), lido.erro};
    // A readable GS1 code yields a box number only when the decoder classes it as a box. Any other
    // GS1 kind is refused with kCodigoInvalido and never falls through to the layout path.
    if (lido.gs1)
        return lido.tipo == codigos::TipoCodigo::Caixa ? Decodificacao{lido.numeroCaixa, QString()}
                                                     : Decodificacao{QString(), kCodigoInvalido.texto()};
    // The layout is chosen by the processed code's length alone. Two codes of equal length always
    // share one layout.
    const codigos::LayoutCodigo layout = m_decodificador->layout(aparado.size());
    const std::optional<QString> numero = m_decodificador->ExtraiNumeroCaixa(aparado);
    // No layout for the length, no box number field, or a field past the code's end: no box
    // number can be read from this code.
    if (!layout.conhecido() || !numero || numero->isEmpty())
        return {QString(), kCodigoInvalido.texto()};
    return {*numero, QString()};
}

// Returns std::nullopt when neither a live box nor a reversed copy has this number, a case the
// caller can report with kCaixaNaoLocalizada. Fields are read from the row the query stands on
// right after open, with no explicit step. When a live row and reversed rows share the number, the
// row shown therefore rests on the statement's order by ordem desc, id_lote_entrada desc.
std::optional<DadosCaixa> ConsultaEtiqueta::caixa(const QString &numeroCaixa)
{
    // Each call builds its own query and never keeps it in a member, so the methods carry no state
    // between calls apart from the session and the decoder.
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QString::fromUtf8(kSqlCaixa));
    q.paramByName(QStringLiteral("numero_caixa")).setValue(numeroCaixa);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // A short lambda for fieldByName. Column names must match the statement's aliases, such as
    // descricao for the product and sigla for the market's short name.
    auto f = [&q](const char *nome) { return q.fieldByName(QString::fromLatin1(nome)); };
    DadosCaixa c;
    // The id stays a double, the form in which enderecamento and rastreabilidade take it back.
    c.idLoteEntrada = f("id_lote_entrada").toDouble();
    c.numeroCaixa = texto(f("numero_caixa"));
    // The statement sets estornada to 0 in the live branch and 1 in the reversed branch. The flag
    // is true only for a row of lote_entrada_estorno.
    c.estornada = f("estornada").toDouble() == 1;
    c.produto = texto(f("descricao"));
    c.lote = texto(f("numero_lote"));
    c.quantidade = f("quantidade").toDouble();
    c.pesoBruto = f("peso_bruto").toDouble();
    c.tara = f("tara_total").toDouble();
    c.pesoLiquido = f("peso_liquido").toDouble();
    c.camara = texto(f("camara"));
    c.endereco = texto(f("endereco"));
    // The statement's data_producao already prefers the slaughter date in the live branch. The
    // reversed branch has only the production date, so a reversed copy shows that date.
    c.dataProducao = data(f("data_producao"));
    c.dataValidade = data(f("data_validade"));
    c.idPallet = texto(f("id_pallet"));
    c.situacaoPallet = texto(f("situacao_pallet"));
    c.ordemProducao = texto(f("id_tabela_pcp"));
    c.sif = texto(f("codigo_sif"));
    c.almoxarifado = texto(f("almoxarifado"));
    // data_etiqueta is formatted by the database as DD/MM/YYYY HH24:MI:SS, so it is kept as text
    // rather than parsed.
    c.emissao = texto(f("data_etiqueta"));
    c.habilitacao = texto(f("sigla"));
    c.segundaVia = texto(f("segunda_via"));
    c.usuarioCancelamento = texto(f("usuario_cancelamento"));
    // Read as a full timestamp, not cut to a date through data(). The reversed branch returns null
    // here, giving an invalid QDateTime.
    c.dataCancelamento = f("data_cancelamento").toDateTime();
    c.dataEstorno = data(f("data_estorno"));
    c.usuarioEstorno = texto(f("usuario_estorno"));
    c.motivoEstorno = texto(f("motivo_estorno"));
    return c;
}

// Builds the fixed part of an operation: its title, status word, colour and six line captions,
// translated now. Precondition: tipo is one of the sixteen enum values, because it indexes the
// table directly.
Operacao ConsultaEtiqueta::modelo(TipoOperacao tipo)
{
    // A caption entry of nullptr marks a line the kind does not use. historico appends no value to
    // such a line, so it stays empty.
    struct Modelo {
        const char *operacao;
        const char *status;
        Cor cor;
        const char *linhas[6];
    };
    // In the order of TipoOperacao.
    static const Modelo modelos[] = {
        {QT_TRANSLATE_NOOP("storage", "Estorno Produção"), QT_TRANSLATE_NOOP("storage", "Estornada"), Cor::Vermelho,
         {QT_TRANSLATE_NOOP("storage", "Usuário: "), QT_TRANSLATE_NOOP("storage", "Motivo: "),
          QT_TRANSLATE_NOOP("storage", "Almoxarifado: "), QT_TRANSLATE_NOOP("storage", "OP: "), nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Excluída - Devolução Física"), QT_TRANSLATE_NOOP("storage", "Excluída"),
         Cor::Vermelho,
         {QT_TRANSLATE_NOOP("storage", "Usuário: "), QT_TRANSLATE_NOOP("storage", "Almoxarifado: "),
          QT_TRANSLATE_NOOP("storage", "B.O.: "), QT_TRANSLATE_NOOP("storage", "Cliente: "), nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Excluída - Recepção de Produtos"), QT_TRANSLATE_NOOP("storage", "Excluída"),
         Cor::Vermelho,
         {QT_TRANSLATE_NOOP("storage", "Usuário: "), QT_TRANSLATE_NOOP("storage", "Almoxarifado: "),
          QT_TRANSLATE_NOOP("storage", "Recepção Nro.: "), QT_TRANSLATE_NOOP("storage", "Fornecedor: "), nullptr,
          nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Produção Bloqueada"), QT_TRANSLATE_NOOP("storage", "Bloqueada"), Cor::Vermelho,
         {QT_TRANSLATE_NOOP("storage", "Usuário: "), QT_TRANSLATE_NOOP("storage", "Setor Responsável: "),
          QT_TRANSLATE_NOOP("storage", "Motivo Bloqueio: "), nullptr, nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Produção Desbloqueada"), QT_TRANSLATE_NOOP("storage", "Desbloqueada"),
         Cor::Verde,
         {QT_TRANSLATE_NOOP("storage", "Usuário: "), QT_TRANSLATE_NOOP("storage", "Setor Responsável: "),
          QT_TRANSLATE_NOOP("storage", "Motivo Desbloqueio: "), nullptr, nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Recepção"), QT_TRANSLATE_NOOP("storage", "Recepcionada"), Cor::Verde,
         {QT_TRANSLATE_NOOP("storage", "Nota Fiscal: "), QT_TRANSLATE_NOOP("storage", "Categoria: "),
          QT_TRANSLATE_NOOP("storage", "Fornecedor: "), QT_TRANSLATE_NOOP("storage", "Recepção Nro: "), nullptr,
          nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Recepção - NFe Cancelada"), QT_TRANSLATE_NOOP("storage", "Recepcionada"),
         Cor::Verde,
         {QT_TRANSLATE_NOOP("storage", "Nota Fiscal: "), QT_TRANSLATE_NOOP("storage", "Categoria: "),
          QT_TRANSLATE_NOOP("storage", "Cliente: "), QT_TRANSLATE_NOOP("storage", "Recepção Nro: "),
          QT_TRANSLATE_NOOP("storage", "Data Cancelamento: "), nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Expedição"), QT_TRANSLATE_NOOP("storage", "Expedida"), Cor::Verde,
         {QT_TRANSLATE_NOOP("storage", "Pedido Nro: "), QT_TRANSLATE_NOOP("storage", "Categoria: "),
          QT_TRANSLATE_NOOP("storage", "Cliente: "), QT_TRANSLATE_NOOP("storage", "Usuário: "), nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Faturamento"), QT_TRANSLATE_NOOP("storage", "Vendida"), Cor::Cinza,
         {QT_TRANSLATE_NOOP("storage", "Nota Fiscal: "), QT_TRANSLATE_NOOP("storage", "Categoria: "),
          QT_TRANSLATE_NOOP("storage", "Cliente: "), QT_TRANSLATE_NOOP("storage", "Pedido Nro: "), nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Devolução"), QT_TRANSLATE_NOOP("storage", "Devolvida"), Cor::Verde,
         {QT_TRANSLATE_NOOP("storage", "Nota Fiscal: "), QT_TRANSLATE_NOOP("storage", "Categoria: "),
          QT_TRANSLATE_NOOP("storage", "Cliente: "), QT_TRANSLATE_NOOP("storage", "B.O.: "), nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Requisição"), QT_TRANSLATE_NOOP("storage", "Requisitada"), Cor::Cinza,
         {QT_TRANSLATE_NOOP("storage", "Nro Requisição: "), QT_TRANSLATE_NOOP("storage", "Usuário: "), nullptr,
          nullptr, nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Cancelada em Inventário"), QT_TRANSLATE_NOOP("storage", "Cancelada"),
         Cor::Vermelho,
         {QT_TRANSLATE_NOOP("storage", "Nro Inventário: "), QT_TRANSLATE_NOOP("storage", "Almoxarifado: "), nullptr,
          nullptr, nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Consumo em O.P."), QT_TRANSLATE_NOOP("storage", "Consumida Produção"),
         Cor::Cinza,
         {QT_TRANSLATE_NOOP("storage", "O.P.: "), QT_TRANSLATE_NOOP("storage", "Linha de Produção: "),
          QT_TRANSLATE_NOOP("storage", "Descrição: "), QT_TRANSLATE_NOOP("storage", "Família: "),
          QT_TRANSLATE_NOOP("storage", "Usuário: "), QT_TRANSLATE_NOOP("storage", "Data Movimentação: ")}},
        {QT_TRANSLATE_NOOP("storage", "Desclassificação Quartos"), QT_TRANSLATE_NOOP("storage", "Quarto Desclassificado"),
         Cor::Cinza,
         {QT_TRANSLATE_NOOP("storage", "Motivo - "), QT_TRANSLATE_NOOP("storage", "Motivo - "),
          QT_TRANSLATE_NOOP("storage", "Motivo - "), QT_TRANSLATE_NOOP("storage", "Motivo - "),
          QT_TRANSLATE_NOOP("storage", "Motivo - "), QT_TRANSLATE_NOOP("storage", "Motivo - ")}},
        {QT_TRANSLATE_NOOP("storage", "Produção"), QT_TRANSLATE_NOOP("storage", "Produzida"), Cor::Verde,
         {QT_TRANSLATE_NOOP("storage", "O.P.: "), QT_TRANSLATE_NOOP("storage", "Linha de Produção: "),
          QT_TRANSLATE_NOOP("storage", "Descrição: "), QT_TRANSLATE_NOOP("storage", "Família: "), nullptr, nullptr}},
        {QT_TRANSLATE_NOOP("storage", "Reclassificação"), QT_TRANSLATE_NOOP("storage", "Reclassificado"), Cor::Verde,
         {QT_TRANSLATE_NOOP("storage", "Transformação Loja: "), QT_TRANSLATE_NOOP("storage", "Almoxarifado Destino: "),
          QT_TRANSLATE_NOOP("storage", "Produto Destino: "), QT_TRANSLATE_NOOP("storage", "Quantidade de Peças: "),
          nullptr, nullptr}},
    };
    // int(tipo) is the array index: Producao is 14, so it takes the fifteenth entry, "Produção" in
    // green.
    const Modelo &m = modelos[int(tipo)];
    Operacao o;
    o.tipo = tipo;
    o.operacao = tr(m.operacao);
    o.status = tr(m.status);
    o.cor = m.cor;
    // Exactly six entries are appended, one empty string per nullptr. historico therefore can
    // index linhas[0] to linhas[5] for any kind.
    for (const char *l : m.linhas)
        o.linhas << (l ? tr(l) : QString());
    return o;
}

// Returns the rows in the statement's order, sequencia descending, so index 0 is the newest
// operation and the last entry has sequencia 1. corStatus relies on this order. The statement
// drops exact duplicate rows with select distinct before numbering them. Within the same date and
// id, production (kind 14) sorts as -1, so it is numbered before any other operation at that
// moment.
QVector<Operacao> ConsultaEtiqueta::historico(const QString &numeroCaixa)
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QString::fromUtf8(kSqlHistorico));
    q.paramByName(QStringLiteral("numero_caixa")).setValue(numeroCaixa);
    q.open();
    QVector<Operacao> ops;
    // Steps explicitly from the first row to eof. An empty result gives an empty vector, which
    // corStatus turns into grey.
    for (q.first(); !q.eof(); q.next()) {
        // The integer comes straight from the statement's tipo column, whose branches emit 0 to 15
        // only, in step with the enum.
        const auto tipo = TipoOperacao(q.fieldByName(QStringLiteral("tipo")).toInt());
        Operacao o = modelo(tipo);
        o.data = q.fieldByName(QStringLiteral("data")).toDateTime();
        // Columns v1 to v6 are matched by position with the six captions. For an almoxarifado
        // value "3 - CENTRAL" under the caption "Almoxarifado: ", the line becomes "Almoxarifado:
        // 3 - CENTRAL". Lines without a caption drop their value. Captioned lines of other kinds
        // still show a bare caption when the value is empty.
        for (int i = 0; i < 6; ++i) {
            const QString valor = texto(q.fieldByName(QStringLiteral("v%1").arg(i + 1)));
            // Reasons of a disqualification take a line each only when there is one.
            if (tipo == TipoOperacao::DesclassificacaoQuartos && valor.isEmpty())
                o.linhas[i].clear();
            else if (!o.linhas[i].isEmpty())
                o.linhas[i] += valor;
        }
        // The weight is always written with two decimals and a dot separator, whatever the locale:
        // 25 becomes "25.00 Kg" and a null weight becomes "0.00 Kg".
        o.peso = QString::number(q.fieldByName(QStringLiteral("peso")).toDouble(), 'f', 2) + QStringLiteral(" Kg");
        // Taken from row_number over date, id and adjusted kind, so the numbering counts from the
        // oldest operation even though the rows arrive newest first.
        o.sequencia = q.fieldByName(QStringLiteral("sequencia")).toInt();
        ops << o;
    }
    return ops;
}

// Uses the first element because historico returns newest first. Passing a list in any other order
// would colour the badge by the wrong operation.
Cor ConsultaEtiqueta::corStatus(const QVector<Operacao> &historico)
{
    return historico.isEmpty() ? Cor::Cinza : historico.first().cor;
}

// Returns an empty vector when the box has no move, a case the caller can report with
// kSemHistoricoEnderecamento. A null data_saida gives an invalid QDateTime, which marks a move
// that has not ended.
QVector<Movimentacao> ConsultaEtiqueta::enderecamento(double idLoteEntrada)
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QString::fromUtf8(kSqlEnderecamento));
    q.paramByName(QStringLiteral("id_lote_entrada")).setValue(idLoteEntrada);
    q.open();
    QVector<Movimentacao> r;
    // Each row maps by position into Movimentacao's fields: entry, exit, chamber, address, user.
    for (q.first(); !q.eof(); q.next())
        r << Movimentacao{q.fieldByName(QStringLiteral("data_entrada")).toDateTime(),
                          q.fieldByName(QStringLiteral("data_saida")).toDateTime(),
                          texto(q.fieldByName(QStringLiteral("camara"))),
                          texto(q.fieldByName(QStringLiteral("endereco"))),
                          texto(q.fieldByName(QStringLiteral("usuario")))};
    return r;
}

// Returns the box's meat sources, summed by date, lot and origin, so several quarters from one
// slaughter lot give a single line whose weight is their total. dataAbate matters only in the
// boneless branch, where it must equal the weighings' printed date. The branches are chosen in the
// statement by product classification and by whether the box has quarters.
QVector<Rastreio> ConsultaEtiqueta::rastreabilidade(double idLoteEntrada, const QDate &dataAbate)
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QString::fromUtf8(kSqlRastreabilidade));
    q.paramByName(QStringLiteral("id_lote_entrada")).setValue(idLoteEntrada);
    // The parameter is fetched once and typed before its value is set. The statement compares it
    // with pd.data_impressa, which then receives a date rather than whatever type the QDate would
    // otherwise bind as.
    db::Param &d = q.paramByName(QStringLiteral("data_abate"));
    d.setDataType(db::ParamType::Date);
    d.setValue(dataAbate);
    q.open();
    QVector<Rastreio> r;
    // The date goes through data(), so a timestamp column such as r.data_abate is cut to its day.
    // Lot and origin become text through texto.
    for (q.first(); !q.eof(); q.next())
        r << Rastreio{data(q.fieldByName(QStringLiteral("data"))), texto(q.fieldByName(QStringLiteral("lote"))),
                      texto(q.fieldByName(QStringLiteral("origem"))), q.fieldByName(QStringLiteral("peso")).toDouble()};
    return r;
}

} // namespace storage
