#include "pallet/DetalhePallet.h"

#include "db/Campos.h"
#include "db/Query.h"

#include <QCoreApplication>

namespace pallet {

namespace {

const QString kTag = QStringLiteral("/*PRG# 6312*/");

} // namespace

DetalhePallet::DetalhePallet(host::Sessao sessao, CabecalhoPallet cabecalho)
    : m_sessao(std::move(sessao)), m_cabecalho(std::move(cabecalho))
{
    const QString codigoProduto = QStringLiteral(
        "case when length(trim(pr.codigo_produto)) >= 8 then trim(pr.codigo_produto) "
        "else lpad(trim(pr.codigo_produto), 8, '0') end");
    m_qLoteEntrada = std::make_unique<db::Query>(nullptr, m_sessao.conexao);
    m_qLoteEntrada->setObjectName(QStringLiteral("Q_LoteEntrada"));
    m_qLoteEntrada->setSql(QStringList{
        QStringLiteral("select %1 l.id_pallet, l.data_producao,").arg(kTag),
        QStringLiteral("       substr(%1 || ' - ' || pr.descricao, 1, 100) as produto,").arg(codigoProduto),
        QStringLiteral("       case when p.codigo_cliente is null then null"),
        QStringLiteral("            else substr(to_char(p.codigo_cliente, 'FM00000000') || ' - ' || coalesce(cl.razao_social, ''), 1, 100) end as cliente,"),
        QStringLiteral("       l.peso, l.numero_lote, l.data_validade, l.quantidade, l.tara_total,"),
        QStringLiteral("       l.tara_embalagem as peso_embalagem, l.tara_caixa,"),
        QStringLiteral("       l.peso + l.tara_total as peso_bruto, l.peso as peso_liquido, l.numero_caixa,"),
        QStringLiteral("       (select count(*) from orvex_pcp.lote_entrada t where t.id_pallet = p.id_pallet) as quantidade_caixas,"),
        QStringLiteral("       case when p.sequencial_produto is null then 'Misto' else 'Produto' end as tipo_pallet"),
        QStringLiteral("  from orvex_pcp.lote_entrada l"),
        QStringLiteral("  join orvex_pcp.pallet p on p.id_pallet = l.id_pallet"),
        QStringLiteral("  join orvex_ven.produto pr on pr.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  left join orvex_fin.cliente cl on cl.codigo_cliente = p.codigo_cliente"),
        QStringLiteral(" where l.id_pallet = :id_pallet"),
        QStringLiteral(" order by produto, l.id_lote_entrada"),
    });
}

DetalhePallet::~DetalhePallet() = default;

void DetalhePallet::abre()
{
    db::Query &q = *m_qLoteEntrada;
    q.close();
    db::defineFloat(q, QStringLiteral("id_pallet"), m_cabecalho.id_pallet);
    q.open();
}

QString DetalhePallet::tipoPallet() const
{
    const db::Query &q = *m_qLoteEntrada;
    if (q.isActive() && !q.isEmpty())
        return db::texto(q.value(0, q.fieldIndex(QStringLiteral("tipo_pallet"))));
    const bool semProduto = m_cabecalho.tipo == QLatin1String("M") || m_cabecalho.produto.isEmpty();
    return semProduto ? QStringLiteral("Misto") : QStringLiteral("Produto");
}

DadosRelatorioPallet DetalhePallet::relatorio() const
{
    DadosRelatorioPallet r;
    r.misto = tipoPallet() != QLatin1String("Produto");
    r.titulo = QCoreApplication::translate("pallet", "Detalhes do Pallet");
    const QString numero = m_cabecalho.id_pallet.isNull() ? QString() : db::inteiro(db::numero(m_cabecalho.id_pallet));
    r.codigoBarras = QStringLiteral("P") + numero;
    r.cabecalho << std::pair{QCoreApplication::translate("pallet", "Pallet:"), numero};
    if (r.misto)
        r.cabecalho << std::pair{QCoreApplication::translate("pallet", "Produto: Misto"), QString()};
    else
        r.cabecalho << std::pair{QCoreApplication::translate("pallet", "Produto:"), m_cabecalho.produto};
    // Every box on the pallet, as the list below shows them; the header's count for an empty one.
    const db::Query &lista = *m_qLoteEntrada;
    const QVariant caixas = lista.isActive() && !lista.isEmpty()
                                ? lista.value(0, lista.fieldIndex(QStringLiteral("quantidade_caixas")))
                                : m_cabecalho.quantidade_caixas;
    r.cabecalho << std::pair{QCoreApplication::translate("pallet", "Quantidade Caixas:"),
                             caixas.isNull() ? QString() : db::inteiro(db::numero(caixas))};
    r.cabecalho << std::pair{QCoreApplication::translate("pallet", "Cliente:"), m_cabecalho.cliente};

    r.colunas = {
        {QCoreApplication::translate("pallet", "Produção"), 1.1, false, -1},
        {QCoreApplication::translate("pallet", "Número Série"), 1.4, false, -1},
        {r.misto ? QCoreApplication::translate("pallet", "Quantidade Emb") : QCoreApplication::translate("pallet", "Quantidade"), 1, true, 0},
        {QCoreApplication::translate("pallet", "Lote"), 1.2, false, -1},
        {QCoreApplication::translate("pallet", "Tara Embalagem"), 1.1, true, 2},
        {QCoreApplication::translate("pallet", "Tara Caixa"), 1, true, 2},
        {QCoreApplication::translate("pallet", "Tara Total"), 1, true, 2},
        {QCoreApplication::translate("pallet", "Peso Bruto"), 1.1, true, 2},
        {QCoreApplication::translate("pallet", "Peso Líquido"), 1.1, true, 2},
    };

    // Columns summed, in the report's column order.
    static const char *const somados[] = {"quantidade", "peso_embalagem", "tara_caixa", "tara_total", "peso_bruto", "peso_liquido"};
    static const int colunaDaSoma[] = {2, 4, 5, 6, 7, 8};
    auto vazia = [] {
        QVariantList v;
        for (int i = 0; i < 9; ++i)
            v << QVariant();
        for (int c : colunaDaSoma)
            v[c] = 0.0;
        return v;
    };
    r.totalGeral = vazia();
    r.totalGeral[0] = QCoreApplication::translate("pallet", "Total Geral");

    const db::Query &q = *m_qLoteEntrada;
    if (!q.isActive())
        return r;
    auto campo = [&q](int linha, const char *nome) { return q.value(linha, q.fieldIndex(QString::fromLatin1(nome))); };
    for (int i = 0; i < q.recordCount(); ++i) {
        const QString produto = db::texto(campo(i, "produto"));
        if (r.grupos.isEmpty() || r.grupos.last().titulo != produto)
            r.grupos.append({produto, {}, vazia()});
        DadosRelatorioPallet::Grupo &g = r.grupos.last();
        g.linhas << QVariantList{campo(i, "data_producao"), campo(i, "numero_caixa"), campo(i, "quantidade"),
                                 campo(i, "numero_lote"), campo(i, "peso_embalagem"), campo(i, "tara_caixa"),
                                 campo(i, "tara_total"), campo(i, "peso_bruto"), campo(i, "peso_liquido")};
        for (int k = 0; k < 6; ++k) {
            const double v = db::numero(campo(i, somados[k]));
            g.somas[colunaDaSoma[k]] = g.somas[colunaDaSoma[k]].toDouble() + v;
            r.totalGeral[colunaDaSoma[k]] = r.totalGeral[colunaDaSoma[k]].toDouble() + v;
        }
    }
    return r;
}

} // namespace pallet
