#include "pallet/DesmontagemPallet.h"

#include "db/Database.h"
#include "db/Campos.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "codigos/DecodificadorCodigo.h"

namespace pallet {

namespace {

using db::defineFloat;

const QString kTag = QStringLiteral("/*PRG# 6312*/");

} // namespace

DesmontagemPallet::DesmontagemPallet(host::Sessao sessao, AcoesDesmontagem acoes)
    : m_sessao(std::move(sessao)), m_acoes(std::move(acoes)),
      m_decodificador(std::make_unique<codigos::DecodificadorCodigo>(kTag, m_sessao.conexao))
{
    auto cria = [this](const char *nome, const QStringList &sql) {
        auto q = std::make_unique<db::Query>(nullptr, m_sessao.conexao);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };

    m_qLePallet = cria("Q_LePallet", {
        QStringLiteral(" select %1 * from orvex_pcp.pallet ").arg(kTag),
        QStringLiteral("  where id_pallet = :id_pallet "),
    });

    const QString codigoProduto = QStringLiteral(
        "case when length(trim(pr.codigo_produto)) >= 8 then trim(pr.codigo_produto) "
        "else lpad(trim(pr.codigo_produto), 8, '0') end");
    // Neither an addressed nor a closed pallet is shown, so "Confirma" refuses them.
    m_qPallet = cria("Q_Pallet", {
        QStringLiteral("select %1 p.id_pallet,").arg(kTag),
        QStringLiteral("       case when p.tipo = 'M' then 'Misto' when pr.sequencial_produto is null then null"),
        QStringLiteral("            else substr(%1 || ' - ' || pr.descricao, 1, 100) end as produto,").arg(codigoProduto),
        QStringLiteral("       case when p.codigo_cliente is null then null"),
        QStringLiteral("            else substr(to_char(p.codigo_cliente, 'FM00000000') || ' - ' || coalesce(cl.razao_social, ''), 1, 100) end as cliente,"),
        QStringLiteral("       (select count(*) from orvex_pcp.lote_entrada t where t.id_pallet = p.id_pallet) as quantidade_caixas,"),
        QStringLiteral("       coalesce(pr.quantidade_caixa_pallet, 0) as quantidade_minima,"),
        QStringLiteral("       p.sequencial_produto, trim(pr.codigo_produto) as codigo_produto, p.codigo_cliente,"),
        QStringLiteral("       p.id_contrato, p.data_abertura, p.usuario_abertura,"),
        QStringLiteral("       case p.situacao when 'I' then 'IMCOMPLETO' when 'E' then 'ENCERRADO'"),
        QStringLiteral("                       when 'C' then 'COMPLETO' end as situacao,"),
        QStringLiteral("       case when ct.id_contrato is null then null"),
        QStringLiteral("            else to_char(ct.id_contrato, 'FM00000000') || ' - ' || ct.descricao end as contrato,"),
        QStringLiteral("       case when p.codigo_cliente is null"),
        QStringLiteral("            then coalesce(pr.quantidade_caixa_pallet, 0)"),
        QStringLiteral("                 - (select count(*) from orvex_pcp.lote_entrada c where c.id_pallet = p.id_pallet"),
        QStringLiteral("                       and pkg_pallet.caixa_contada(c.expedido, c.cancelado, c.id_item_pedido_lote))"),
        QStringLiteral("            else 0 end as restante"),
        QStringLiteral("  from orvex_pcp.pallet p"),
        QStringLiteral("  left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto"),
        QStringLiteral("  left join orvex_fin.cliente cl on cl.codigo_cliente = p.codigo_cliente"),
        QStringLiteral("  left join orvex_pcp.contrato ct on ct.id_contrato = p.id_contrato"),
        QStringLiteral(" where p.id_pallet = :id_pallet"),
        QStringLiteral("   and p.id_endereco_almoxarifado is null"),
        QStringLiteral("   and p.data_encerramento is null"),
    });

    // Every box on the pallet: all of them leave it. A box's client is its sales order's,
    // else the pallet's; its place is its chamber (boxes carry no warehouse of their own).
    m_qItens = cria("Q_Pallet_Item", {
        QStringLiteral("select %1 l.id_pallet, coalesce(ov.codigo_cliente, p.codigo_cliente) as codigo_cliente,").arg(kTag),
        QStringLiteral("       cl.razao_social as cliente, l.id_lote_entrada, l.numero_caixa, l.peso, l.quantidade,"),
        QStringLiteral("       l.data_producao, cm.codigo_camara as codigo_almoxarifado,"),
        QStringLiteral("       trim(pr.codigo_produto) as codigo_produto, pr.descricao as descricao_produto,"),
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

    m_qEndereco = cria("Q_Endereco", {
        QStringLiteral(" select %1 id_endereco_almoxarifado  ").arg(kTag),
        QStringLiteral("   from orvex_pcp.pallet "),
        QStringLiteral("  where id_pallet = :id_pallet "),
    });

    m_qDesmontar = cria("Q_Desmontar", {
        QStringLiteral("call %1 pkg_pallet.desmontar_pallet(:id_pallet, 0, :remove_endereco)").arg(kTag),
    });

    m_qParametros = cria("Q_Parametros", {
        QStringLiteral("select %1 p.mensagem_automatica").arg(kTag),
        QStringLiteral("  from orvex_pcp.parametros p"),
        QStringLiteral(" where p.codigo_empresa = :codigo_empresa"),
    });
}

DesmontagemPallet::~DesmontagemPallet() = default;

int DesmontagemPallet::mensagem(const QString &texto, Texto area, TipoMensagem tipo)
{
    if (m_acoes.mensagem)
        return m_acoes.mensagem(texto, area, tipo);
    return mensagemOperador(texto, area, tipo);
}

void DesmontagemPallet::purga()
{
    if (m_acoes.purgaLeitor)
        m_acoes.purgaLeitor();
}

bool DesmontagemPallet::mensagemAutomatica()
{
    if (!m_mensagemAutomatica) {
        db::Query &q = *m_qParametros;
        q.close();
        defineFloat(q, QStringLiteral("codigo_empresa"), double(m_sessao.empresa));
        q.open();
        m_mensagemAutomatica = !q.isEmpty() && q.fieldByName(QStringLiteral("mensagem_automatica")).toDouble() == 1;
        q.close();
    }
    return *m_mensagemAutomatica;
}

QVariant DesmontagemPallet::palletMostrado() const
{
    const db::Query &q = *m_qPallet;
    if (!q.isActive() || q.isEmpty())
        return {};
    return q.fieldByName(QStringLiteral("id_pallet"));
}

// ---- reading ----

void DesmontagemPallet::ComDataPacketLeitorPacket(const QString &codigo)
{
    DadosEntrada = codigos::Apara(codigo);
    struct Limpa {
        QString &dados;
        ~Limpa() { dados.clear(); }
    } limpa{DadosEntrada};

    if (DadosEntrada.isEmpty())
        return; // a bare terminator: nothing was read

    // Only pallet labels, and only as printed: an upper-case "P", or the pallet's SSCC.
    if (!DadosEntrada.startsWith(QLatin1Char('P'))
        && m_decodificador->interpreta(DadosEntrada).tipo != codigos::TipoCodigo::PalletSscc) {
        mensagem(kFormatoPalletInvalido, Texto::Grande);
        return;
    }
    // Codes read meanwhile are thrown away on every path.
    purga();
    struct Purga {
        DesmontagemPallet &d;
        ~Purga()
        {
            try {
                d.purga();
            } catch (...) {
            }
        }
    } purgaDepois{*this};
    LePallet();
}

void DesmontagemPallet::LePallet()
{
    numero_pallet = codigos::NumeroPalletTexto(DadosEntrada);
    double idPallet = 0;
    try {
        const std::optional<double> n = m_decodificador->numeroPallet(DadosEntrada);
        if (!n) { // an SSCC of another company
            mensagem(kPalletNaoCadastrado, Texto::Grande);
            return;
        }
        idPallet = *n;
    } catch (const codigos::ErroNumeroCodigo &e) {
        // A label that is no pallet number is a refusal, not a database error.
        mensagem(e.mensagem(), Texto::Grande);
        return;
    }
    if (!codigos::EhPallet(DadosEntrada))
        numero_pallet = QString::number(idPallet, 'f', 0);

    db::Query &pallet = *m_qLePallet;
    pallet.close();
    defineFloat(pallet, QStringLiteral("id_pallet"), idPallet);
    pallet.open();
    const bool achou = !pallet.isEmpty();
    const bool enderecado = achou && !pallet.fieldByName(QStringLiteral("id_endereco_almoxarifado")).isNull();
    pallet.close();
    if (!achou) {
        mensagem(kPalletNaoCadastrado, Texto::Grande);
        return;
    }
    if (enderecado) {
        mensagem(kDesfazerEnderecamento, Texto::Grande);
        return;
    }
    abreCabecalho(idPallet);
    m_confirma = true;
    if (m_acoes.palletMudou)
        m_acoes.palletMudou();
}

void DesmontagemPallet::abreCabecalho(double idPallet)
{
    db::Query &cabecalho = *m_qPallet;
    cabecalho.close();
    m_qItens->close();
    defineFloat(cabecalho, QStringLiteral("id_pallet"), idPallet);
    cabecalho.open();
    // The boxes of the header's pallet: none when the header stays empty.
    const QVariant id = palletMostrado();
    defineFloat(*m_qItens, QStringLiteral("id_pallet"), id.isNull() ? 0.0 : id.toDouble());
    m_qItens->open();
}

// ---- "Confirma" ----

DesmontagemPallet::Resultado DesmontagemPallet::Confirma()
{
    const QVariant id = palletMostrado();
    if (id.isNull()) {
        mensagem(kPalletInvalidoDesmontar, Texto::Grande);
        return Resultado::Recusado;
    }
    const double idPallet = id.toDouble();

    // Another workstation may have addressed the pallet since it was read.
    db::Query &endereco = *m_qEndereco;
    endereco.close();
    defineFloat(endereco, QStringLiteral("id_pallet"), idPallet);
    endereco.open();
    const bool enderecado = !endereco.isEmpty()
        && !endereco.fieldByName(QStringLiteral("id_endereco_almoxarifado")).isNull();
    endereco.close();
    double removeEndereco = 0;
    if (enderecado) {
        if (mensagem(kPerguntaEnderecado, Texto::Pequeno, TipoMensagem::Pergunta) != 6)
            return Resultado::Desistiu;
        removeEndereco = 1;
    }

    // One call, one unit of work; inside the host's transaction only a savepoint of ours.
    db::Transaction transacao(m_sessao.banco());
    db::Query &q = *m_qDesmontar;
    defineFloat(q, QStringLiteral("id_pallet"), idPallet);
    defineFloat(q, QStringLiteral("remove_endereco"), removeEndereco);
    q.execSql();
    transacao.commit();
    return Resultado::Desmontado;
}

} // namespace pallet
