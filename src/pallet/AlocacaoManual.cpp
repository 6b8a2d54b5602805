#include "pallet/AlocacaoManual.h"

#include "db/Campos.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "labels/PortaImpressora.h"
#include "pallet/ControlePallet.h"
#include "codigos/DecodificadorCodigo.h"
#include "pallet/EtiquetasPallet.h"
#include "platform/Sons.h"

namespace pallet {

namespace {

using db::defineFloat;
using db::numero;
using db::texto;

const QString kTag = QStringLiteral("/*PRG# 6314*/");
const QString kTagDetalhe = QStringLiteral("/*PRG# 6627*/");

// 12 rather than 12.000000 in messages.
QString textoNumero(const QVariant &v)
{
    return QString::number(numero(v), 'f', 0);
}

const QString kCodigoProduto = QStringLiteral(
    "case when length(trim(pr.codigo_produto)) >= 8 then trim(pr.codigo_produto) "
    "else lpad(trim(pr.codigo_produto), 8, '0') end");

} // namespace

AlocacaoManual::AlocacaoManual(ControlePallet &controle, AcoesAlocacao acoes)
    : m_controle(controle), m_acoes(std::move(acoes))
{
    const QString conexao = m_controle.sessao().conexao;
    auto cria = [&](const char *nome, const QStringList &sql) {
        auto q = std::make_unique<db::Query>(nullptr, conexao);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };

    // Open pallets only: not ended, not in a storage address.
    m_qPallet = cria("Q_Pallet", {
        QStringLiteral("select %1 p.id_pallet,").arg(kTag),
        QStringLiteral("       case when p.tipo = 'M' then 'Misto' when pr.sequencial_produto is null then null"),
        QStringLiteral("            else substr(%1 || ' - ' || pr.descricao, 1, 100) end as produto,").arg(kCodigoProduto),
        QStringLiteral("       case when p.codigo_cliente is null then null"),
        QStringLiteral("            else substr(to_char(p.codigo_cliente, 'FM00000000') || ' - ' || coalesce(cl.razao_social, ''), 1, 100) end as cliente,"),
        QStringLiteral("       c.todas as quantidade_caixas,"),
        QStringLiteral("       coalesce(pr.quantidade_caixa_pallet, 0) as quantidade_minima,"),
        QStringLiteral("       p.sequencial_produto, trim(pr.codigo_produto) as codigo_produto, p.codigo_cliente,"),
        QStringLiteral("       p.id_ordem_venda, p.data_abertura, p.usuario_abertura,"),
        QStringLiteral("       case p.situacao when 'I' then 'IMCOMPLETO' when 'E' then 'ENCERRADO'"),
        QStringLiteral("                       when 'C' then 'COMPLETO' end as situacao,"),
        QStringLiteral("       p.tipo as tipo_pallet,"),
        QStringLiteral("       case when p.id_ordem_venda is null then null"),
        QStringLiteral("            else to_char(p.id_ordem_venda, 'FM00000000') || ' - ' || cast(trim_scale(p.id_ordem_venda) as text) end as contratoov,"),
        QStringLiteral("       p.id_destino_abate,"),
        QStringLiteral("       case when p.tipo = 'N' then coalesce(pr.quantidade_caixa_pallet, 0) - c.todas else 0 end as restante"),
        QStringLiteral("  from orvex_pcp.pallet p"),
        QStringLiteral("  cross join lateral (select count(*) as todas from orvex_pcp.lote_entrada t"),
        QStringLiteral("                       where t.id_pallet = p.id_pallet) c"),
        QStringLiteral("  left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto"),
        QStringLiteral("  left join orvex_fin.cliente cl on cl.codigo_cliente = p.codigo_cliente"),
        QStringLiteral(" where p.id_pallet = :id_pallet"),
        QStringLiteral("   and p.situacao <> 'E'"),
        QStringLiteral("   and p.id_endereco_almoxarifado is null"),
        QStringLiteral("   and p.data_encerramento is null"),
    });

    // A box's client is its sales order's, else the pallet's; its place is its chamber
    // (boxes carry no warehouse of their own).
    m_qItens = cria("Q_LoteEntrada", {
        QStringLiteral("select %1 l.id_pallet, coalesce(ov.codigo_cliente, p.codigo_cliente) as codigo_cliente,").arg(kTag),
        QStringLiteral("       cl.razao_social as cliente, l.id_lote_entrada, l.numero_caixa, l.peso, l.quantidade,"),
        QStringLiteral("       l.data_producao, cm.codigo_camara as codigo_almoxarifado,"),
        QStringLiteral("       trim(pr.codigo_produto) as codigo_produto, pr.descricao as descricao_produto,"),
        QStringLiteral("       l.id_camara, cm.descricao as descricao_camara,"),
        QStringLiteral("       sum(l.peso) over () as peso_total, sum(l.quantidade) over () as quantidade_total,"),
        QStringLiteral("       case when sum(l.quantidade) over () = 0 then 0"),
        QStringLiteral("            else sum(l.peso) over () / sum(l.quantidade) over () end as peso_medio"),
        QStringLiteral("  from orvex_pcp.lote_entrada l"),
        QStringLiteral("  join orvex_pcp.pallet p on p.id_pallet = l.id_pallet"),
        QStringLiteral("  join orvex_ven.produto pr on pr.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  left join orvex_ven.ordem_venda ov on ov.id_ordem_venda = l.id_ordem_venda"),
        QStringLiteral("  left join orvex_fin.cliente cl on cl.codigo_cliente = coalesce(ov.codigo_cliente, p.codigo_cliente)"),
        QStringLiteral("  left join orvex_mat.camara cm on cm.id_camara = l.id_camara"),
        QStringLiteral(" where l.id_pallet = :id_pallet"),
        QStringLiteral(" order by l.id_lote_entrada"),
    });

    // As the reading looks boxes up: one not yet picked for an order (null sorts first
    // when descending) before a picked one.
    m_qCaixa = cria("Q_LoteEntrada", {
        QStringLiteral("select %1 case when length(trim(pr.codigo_produto)) >= 4 then trim(pr.codigo_produto)").arg(kTagDetalhe),
        QStringLiteral("            else lpad(trim(pr.codigo_produto), 4, '0') end as codigo_produto,"),
        QStringLiteral("       trim(pr.codigo_produto) as cod_produto,"),
        QStringLiteral("       trim(pr.codigo_produto) || ' - ' || pr.descricao as produto,"),
        QStringLiteral("       case when l.numero_lote is null then null"),
        QStringLiteral("            else l.numero_lote || ' - ' || coalesce(l.descricao_lote, '') end as lote,"),
        QStringLiteral("       l.numero_caixa, l.data_producao, l.data_validade, l.quantidade, l.tara_total, l.peso,"),
        QStringLiteral("       l.peso + l.tara_total as peso_bruto, l.peso as peso_liquido,"),
        QStringLiteral("       case when l.segunda_via = 1 then '2ª VIA' end as segunda_via,"),
        QStringLiteral("       cm.codigo_camara as codigo_almoxarifado, l.id_lote_entrada, l.id_pallet,"),
        QStringLiteral("       case pa.situacao when 'I' then 'IMCOMPLETO' when 'E' then 'ENCERRADO'"),
        QStringLiteral("                        when 'C' then 'COMPLETO' end as situacao,"),
        QStringLiteral("       pa.tipo as tipo_pallet, l.id_ordem_venda, coalesce(l.cancelado, 0) as cancelado,"),
        QStringLiteral("       l.liberado, l.id_item_pedido_lote, l.expedido, ov.id_destino_abate"),
        QStringLiteral("  from orvex_pcp.lote_entrada l"),
        QStringLiteral("  join orvex_ven.produto pr on pr.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  left join orvex_pcp.pallet pa on pa.id_pallet = l.id_pallet"),
        QStringLiteral("  left join orvex_ven.ordem_venda ov on ov.id_ordem_venda = l.id_ordem_venda"),
        QStringLiteral("  left join orvex_mat.camara cm on cm.id_camara = l.id_camara"),
        QStringLiteral(" where l.numero_caixa = :numero_caixa"),
        QStringLiteral(" order by l.id_item_pedido_lote desc"),
    });

    m_qAdiciona = cria("Q_AdicionaCaixa", {
        QStringLiteral("call %1 pkg_pallet.adiciona_caixa_pallet(:id_pallet, :id_camara, :id_lote_entrada, :transferir)")
            .arg(kTagDetalhe),
    });
    m_qRetira = cria("Q_RetiraCaixa", {
        QStringLiteral("call %1 pkg_pallet.retira_caixa_pallet(:id_lote_entrada, :id_camara)").arg(kTagDetalhe),
    });
}

AlocacaoManual::~AlocacaoManual() = default;

QString AlocacaoManual::sqlPesquisa()
{
    return QStringLiteral(
               "select %1 p.id_pallet as \"Número\",\n"
               "       substr(case when p.sequencial_produto is not null\n"
               "                   then %2 || ' - ' || pr.descricao\n"
               "                   else to_char(p.codigo_cliente, 'FM00000000') || ' - ' || cl.razao_social end, 1, 100) as \"Descrição\",\n"
               "       p.data_abertura as \"Data Abertura\"\n"
               "  from orvex_pcp.pallet p\n"
               "  left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto\n"
               "  left join orvex_fin.cliente cl on cl.codigo_cliente = p.codigo_cliente\n"
               " where p.situacao = 'I'")
        .arg(kTag, kCodigoProduto);
}

// ---- actions ----

int AlocacaoManual::mensagem(const QString &t, const EstiloMensagem &estilo)
{
    if (m_acoes.mensagem)
        return m_acoes.mensagem(t, estilo);
    return mensagemOperador(t, estilo.area, estilo.tipo);
}

void AlocacaoManual::somOk()
{
    if (m_acoes.somOk)
        m_acoes.somOk();
    else
        platform::Sons::atual().toca(platform::kSomOk);
}

void AlocacaoManual::encerrar(double idPallet)
{
    if (m_acoes.encerrar) {
        m_acoes.encerrar(idPallet);
        return;
    }
    // Without the pallet screen: its port as it was last kept.
    EtiquetasPallet etiquetas(m_controle);
    if (etiquetas.encerra(idPallet))
        etiquetas.imprimeEtiquetas(idPallet, etiquetas::LePortaImpressora().value_or(QStringLiteral("PRN")));
}

// ---- the pallet ----

bool AlocacaoManual::abrePallet(double idPallet)
{
    fecha();
    db::Query &q = *m_qPallet;
    defineFloat(q, QStringLiteral("id_pallet"), idPallet);
    q.open();
    if (q.isEmpty()) {
        q.close();
        return false;
    }
    m_idPallet = idPallet;
    db::Query &itens = *m_qItens;
    defineFloat(itens, QStringLiteral("id_pallet"), idPallet);
    itens.open();
    return true;
}

void AlocacaoManual::atualiza()
{
    if (m_idPallet.isNull())
        return;
    const double id = m_idPallet.toDouble();
    // A pallet ended or stored meanwhile is no longer open: the screen shows none.
    if (!abrePallet(id))
        fecha();
}

void AlocacaoManual::fecha()
{
    m_qPallet->close();
    m_qItens->close();
    m_idPallet = QVariant();
}

bool AlocacaoManual::temCaixas() const
{
    return m_qItens->isActive() && !m_qItens->isEmpty();
}

// ---- the detail ----

std::optional<QString> AlocacaoManual::leCodigo(const QString &codigoLido)
{
    DadosEntrada = codigos::Apara(codigoLido);
    if (DadosEntrada.isEmpty())
        return std::nullopt;
    codigos::DecodificadorCodigo &decodificador = m_controle.decodificador();
    // A GS1 box code has no fixed layout: the decoder reads it, or says what is wrong with it.
    const codigos::Leitura lido = decodificador.interpreta(DadosEntrada);
    if (lido.tipo == codigos::TipoCodigo::Gs1Invalido) {
        EstiloMensagem estilo;
        mensagem(lido.erro, estilo);
        return std::nullopt;
    }
    if (!decodificador.ehLayoutConhecido(DadosEntrada)) {
        host::Interacao::atual().mensagem(host::Icone::Informacao, QString(), manual::kCodigoNaoParametrizado,
                                          host::Botoes::Ok);
        return std::nullopt;
    }
    const std::optional<QString> numeroCaixa = decodificador.ExtraiNumeroCaixa(DadosEntrada);
    if (!numeroCaixa)
        return std::nullopt;
    procuraCaixa(*numeroCaixa);
    return numeroCaixa;
}

bool AlocacaoManual::procuraCaixa(const QString &numeroCaixa)
{
    db::Query &q = *m_qCaixa;
    q.close();
    db::Param &p = q.paramByName(QStringLiteral("numero_caixa"));
    p.setDataType(db::ParamType::String);
    p.setValue(numeroCaixa.trimmed());
    q.open();
    if (q.isEmpty()) {
        q.close();
        EstiloMensagem estilo;
        mensagem(manual::kCaixaNaoLocalizada, estilo);
        return false;
    }
    q.first();
    somOk();
    return true;
}

void AlocacaoManual::limpaCaixa()
{
    m_qCaixa->close();
}

AlocacaoManual::Resultado AlocacaoManual::retira()
{
    db::Query &caixa = *m_qCaixa;
    const bool achou = caixa.isActive() && !caixa.isEmpty();
    const QVariant palletCaixa = achou ? caixa.fieldByName(QStringLiteral("id_pallet")) : QVariant();
    if (palletCaixa.isNull()) {
        mensagem(manual::kSemPallet, {});
        return Resultado::Recusado;
    }
    EstiloMensagem pergunta;
    pergunta.tipo = TipoMensagem::Pergunta;
    if (mensagem(manual::kConfirmaRetirada.texto().arg(textoNumero(palletCaixa)), pergunta) != host::mrSim)
        return Resultado::Recusado;

    try {
        db::Transaction transacao(m_controle.sessao().banco());
        db::Query &q = *m_qRetira;
        defineFloat(q, QStringLiteral("id_lote_entrada"), caixa.fieldByName(QStringLiteral("id_lote_entrada")));
        defineFloat(q, QStringLiteral("id_camara"), QVariant());
        q.execSql();
        transacao.commit();
    } catch (...) {
        throw ErroLeitura(host::textoExcecao(std::current_exception()) + QStringLiteral("\r")
                          + manual::kProblemasExclusao + QStringLiteral("\r") + kProcessoCancelado);
    }
    somOk();
    return Resultado::Retirado;
}

AlocacaoManual::Resultado AlocacaoManual::adiciona()
{
    db::Query &caixa = *m_qCaixa;
    // 1. A box looked up.
    if (!caixa.isActive() || caixa.isEmpty()) {
        mensagem(kEtiquetaNaoLocalizada, {});
        return Resultado::Recusado;
    }
    if (m_idPallet.isNull()) // the screen asks for a pallet before opening the detail
        throw ErroLeitura(manual::kInformePalletValido);
    const double idPallet = m_idPallet.toDouble();
    LeituraPallet &leitura = m_controle.leitura();

    // 2. Already on a pallet: this one, or another one it may be moved from.
    bool transferir = false;
    const QVariant palletCaixa = caixa.fieldByName(QStringLiteral("id_pallet"));
    if (!palletCaixa.isNull()) {
        EstiloMensagem estilo;
        estilo.fechaSozinha = false;
        if (numero(palletCaixa) == idPallet) {
            estilo.tamanhoFonte = 20;
            mensagem(manual::kJaPertenceAEste, estilo);
            return Resultado::Recusado;
        }
        estilo.tamanhoFonte = 16;
        estilo.tipo = TipoMensagem::Pergunta;
        if (mensagem(manual::kDesejaTransferir.texto().arg(textoNumero(palletCaixa)), estilo) != host::mrSim)
            return Resultado::Recusado;
        transferir = true;
    }

    // 3-5. Shipped, cancelled, not released.
    if (numero(caixa.fieldByName(QStringLiteral("expedido"))) == 1) {
        mensagem(kEtiquetaExpedida, {});
        return Resultado::Recusado;
    }
    if (numero(caixa.fieldByName(QStringLiteral("cancelado"))) == 1) {
        mensagem(kEtiquetaCancelada, {});
        return Resultado::Recusado;
    }
    const QVariant liberado = caixa.fieldByName(QStringLiteral("liberado"));
    if (!liberado.isNull() && numero(liberado) == 0) {
        mensagem(manual::kNaoLiberada, {Texto::Pequeno});
        return Resultado::Recusado;
    }

    // 6. Slaughter destination of the screen's pallet.
    m_controle.parametros(); // the company's, also when the maintenance screen never read a code
    if (leitura.destinoAbateRecusado(m_qPallet->fieldByName(QStringLiteral("id_destino_abate")),
                                     caixa.fieldByName(QStringLiteral("id_destino_abate")))) {
        mensagem(kDestinoAbateDiferente, {Texto::Pequeno});
        return Resultado::Recusado;
    }

    // 7. Product or a similar one, on the pallet as it is now.
    db::Query &busca = leitura.abreBuscaPallet(idPallet);
    if (!leitura.produtoAceito(busca, texto(caixa.fieldByName(QStringLiteral("cod_produto"))))) {
        mensagem(kProdutoInvalido, {Texto::Pequeno});
        return Resultado::Recusado;
    }

    // 8. Sales order.
    const QVariant ordemPallet = busca.fieldByName(QStringLiteral("id_ordem_venda"));
    if (!ordemPallet.isNull() && numero(caixa.fieldByName(QStringLiteral("id_ordem_venda"))) != numero(ordemPallet)) {
        mensagem(manual::kContratoDiferente + textoNumero(ordemPallet), {});
        return Resultado::Recusado;
    }

    // 9. Full: the pallet is closed instead and the box stays outside.
    if (LeituraPallet::palletCheio(busca)) {
        encerrar(idPallet);
        return Resultado::Encerrado;
    }

    // 10. One call: the server moves the box (both pallets locked) or puts it on.
    const QVariant idCamara = busca.fieldByName(QStringLiteral("id_camara"));
    try {
        db::Transaction transacao(m_controle.sessao().banco());
        db::Query &q = *m_qAdiciona;
        defineFloat(q, QStringLiteral("id_pallet"), idPallet);
        defineFloat(q, QStringLiteral("id_camara"), idCamara);
        defineFloat(q, QStringLiteral("id_lote_entrada"), caixa.fieldByName(QStringLiteral("id_lote_entrada")));
        defineFloat(q, QStringLiteral("transferir"), transferir ? 1.0 : 0.0);
        q.execSql();
        transacao.commit();
    } catch (...) {
        throw ErroLeitura(host::textoExcecao(std::current_exception()) + QStringLiteral("\r") + kProblemasInsercao
                          + QStringLiteral("\r") + kProcessoCancelado);
    }
    somOk();
    return Resultado::Adicionado;
}

} // namespace pallet
