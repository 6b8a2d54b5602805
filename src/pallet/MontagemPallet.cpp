#include "pallet/MontagemPallet.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Rotinas.h"
#include "pallet/LayoutsMontagem.h"

namespace pallet {

namespace {

const QString kTag = QStringLiteral("/*PRG# 7637*/");

QString numeroTexto(double v)
{
    return QString::number(v, 'g', 15);
}

bool vazioOuZero(const QString &codigo)
{
    const QString t = codigo.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

void defineFloat(db::Query &q, const QString &nome, const QVariant &valor)
{
    db::Param &p = q.paramByName(nome);
    p.setDataType(db::ParamType::Float);
    p.setValue(valor);
}

void defineTexto(db::Query &q, const QString &nome, const QVariant &valor)
{
    db::Param &p = q.paramByName(nome);
    p.setDataType(db::ParamType::String);
    p.setValue(valor);
}

// 0 is "none" in the dialog's numeric fields.
QVariant nuloSeZero(double v)
{
    return v == 0 ? QVariant() : QVariant(v);
}

} // namespace

QString textoLayoutInativo(double layout)
{
    return kLayout + numeroTexto(layout) + kLayoutInativo;
}

QString textoClienteContrato(const QVariant &clienteDaOrdem, double clienteDigitado)
{
    const QString daOrdem = clienteDaOrdem.isNull() ? QString() : numeroTexto(clienteDaOrdem.toDouble());
    return kClienteContrato + daOrdem + kClienteContratoTela + numeroTexto(clienteDigitado) + QStringLiteral(").\r")
           + kInformeUmCliente;
}

MontagemPallet::MontagemPallet(host::Sessao sessao)
    : m_sessao(std::move(sessao))
{
}

QVariant MontagemPallet::valor(const QString &sql, const QString &parametro, const QVariant &chave)
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(sql);
    if (chave.typeId() == QMetaType::Double)
        defineFloat(q, parametro, chave);
    else
        defineTexto(q, parametro, chave);
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0);
}

void MontagemPallet::inicia(const QString &nomeTerminal)
{
    m_nomeTerminal = nomeTerminal;
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql({
        QStringLiteral("select /*PRG# 6312*/ p.mensagem_automatica, p.imp_etiqueta_montagem_pallet,"),
        QStringLiteral("       p.utiliza_bloq_destino_pallet_ov, p.desmontar_pallet_comp_padrao,"),
        QStringLiteral("       p.desmontar_pallet_ler_etq_exp, p.utiliza_permissao_pallet_misto"),
        QStringLiteral("  from orvex_pcp.parametros p"),
        QStringLiteral(" where p.codigo_empresa = :codigo_empresa"),
    });
    defineFloat(q, QStringLiteral("codigo_empresa"), double(m_sessao.empresa));
    q.open();
    m_parametros = Parametros{};
    if (!q.isEmpty()) {
        auto um = [&q](const char *campo) {
            const QVariant v = q.fieldByName(QLatin1String(campo));
            return !v.isNull() && v.toDouble() == 1;
        };
        m_parametros.mensagemAutomatica = um("mensagem_automatica");
        m_parametros.impEtiquetaMontagem = um("imp_etiqueta_montagem_pallet");
        m_parametros.bloqueiaDestino = um("utiliza_bloq_destino_pallet_ov");
        const QVariant padrao = q.fieldByName(QStringLiteral("desmontar_pallet_comp_padrao"));
        m_parametros.desmontarCompPadrao = padrao.isNull() ? QStringLiteral("S") : padrao.toString().trimmed().toUpper();
        m_parametros.desmontarLerEtqExp = um("desmontar_pallet_ler_etq_exp");
        m_parametros.utilizaPermissaoMisto = um("utiliza_permissao_pallet_misto");
    }

    // Drawn on the session's connection; never given back.
    db::Query seq(nullptr, m_sessao.conexao);
    seq.setSql(QStringLiteral("SELECT %1 nextval(CAST(:sequencia AS regclass)) as SEQUENCIAL FROM DUAL").arg(kTag));
    defineTexto(seq, QStringLiteral("sequencia"), QStringLiteral("ORVEX_PCP.SQ_PALLET"));
    seq.open();
    m_numero = seq.fieldByName(QStringLiteral("SEQUENCIAL")).toDouble();
}

QVariant MontagemPallet::descricaoProduto(const QString &codigo)
{
    return valor(QStringLiteral("SELECT %1 DESCRICAO FROM ORVEX_VEN.PRODUTO WHERE CODIGO_PRODUTO = :codigo").arg(kTag),
                 QStringLiteral("codigo"), codigo.trimmed());
}

QVariant MontagemPallet::descricaoCliente(double codigo)
{
    return valor(QStringLiteral("SELECT %1 RAZAO_SOCIAL FROM ORVEX_FIN.CLIENTE WHERE CODIGO_CLIENTE = :codigo").arg(kTag),
                 QStringLiteral("codigo"), codigo);
}

QVariant MontagemPallet::descricaoOrdemVenda(double id)
{
    return valor(QStringLiteral("SELECT %1 DESCRICAO FROM ORVEX_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :id").arg(kTag),
                 QStringLiteral("id"), id);
}

QVariant MontagemPallet::clienteDaOrdem(double id)
{
    return valor(
        QStringLiteral("SELECT %1 CODIGO_CLIENTE FROM ORVEX_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :id").arg(kTag),
        QStringLiteral("id"), id);
}

std::optional<MontagemPallet::Camara> MontagemPallet::camara(double codigo)
{
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringLiteral("SELECT %1 id_camara, descricao FROM orvex_mat.camara WHERE codigo_camara = :codigo_camara ")
                 .arg(kTag));
    defineFloat(q, QStringLiteral("codigo_camara"), codigo);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return Camara{q.fieldByName(QStringLiteral("id_camara")), q.fieldByName(QStringLiteral("descricao")).toString()};
}

QVariant MontagemPallet::descricaoDestino(double id)
{
    return valor(QStringLiteral("SELECT %1 DESCRICAO FROM ORVEX_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = :id "
                                "AND TIPO_DESTINO = 'D' AND coalesce(ATIVO, 1) = 1")
                     .arg(kTag),
                 QStringLiteral("id"), id);
}

QVariant MontagemPallet::descricaoLayout(double id)
{
    return valor(QStringLiteral("SELECT /*PRG #1626*/ DESCRICAO FROM ORVEX_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :id"),
                 QStringLiteral("id"), id);
}

bool MontagemPallet::layoutAtivo(double id)
{
    const QVariant ativo = valor(
        QStringLiteral("SELECT /*PRG #1626*/ ATIVO FROM ORVEX_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :id"),
        QStringLiteral("id"), id);
    return LayoutEstaAtivo(ativo);
}

bool MontagemPallet::permiteMisto(const QString &usuario)
{
    const QVariant v = valor(QStringList{QStringLiteral("SELECT /*PRG #7637*/ PERMITE_MONTAR_PALLET_MISTO"),
                                         QStringLiteral("  FROM ORVEX_RH.FUNCIONARIO"),
                                         QStringLiteral(" WHERE USERNAME = :USUARIO")}
                                 .join(QLatin1Char('\n')),
                             QStringLiteral("USUARIO"), usuario);
    return !v.isNull() && v.toDouble() == 1;
}

QString MontagemPallet::recusaAlteracaoDesmontar()
{
    const QString &padrao = m_parametros.desmontarCompPadrao;
    if (padrao == QLatin1String("N"))
        return kDesmontarNaoPermitido;
    if (padrao == QLatin1String("P")) {
        // The login, as UsuarioAtual reads it, on this session's connection.
        db::Query usuario(nullptr, m_sessao.conexao);
        usuario.setSql(QStringLiteral("select session_user as \"USER\" from dual"));
        usuario.open();
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringLiteral("SELECT 1 FROM ORVEX_PCP.PARAMETROS_USUARIO_PALLET WHERE USUARIO = :USUARIO AND "
                                "CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        defineTexto(q, QStringLiteral("USUARIO"), usuario.field(0).toString());
        defineFloat(q, QStringLiteral("CODIGO_EMPRESA"), double(m_sessao.empresa));
        q.open();
        if (q.isEmpty())
            return kDesmontarSemPermissao;
    }
    return {};
}

QString MontagemPallet::verificaClienteContrato(const Dados &d)
{
    if (!d.usaContrato || !d.usaCliente)
        return {};
    QVariant daOrdem;
    try {
        daOrdem = clienteDaOrdem(d.contrato);
    } catch (const db::DatabaseError &e) {
        // A lost connection is not a different client.
        if (e.isConnectionLost())
            throw;
    }
    if (!daOrdem.isNull() && daOrdem.toDouble() == d.cliente)
        return {};
    return textoClienteContrato(daOrdem, d.cliente);
}

std::optional<MontagemPallet::Recusa> MontagemPallet::verifica(const Dados &d)
{
    auto recusa = [](Campo campo, const QString &texto) {
        return Recusa{campo, texto, host::Icone::Informacao, false};
    };
    if (d.usaLayoutPallet && d.layoutPallet < 1)
        return recusa(Campo::LayoutPallet, kInformeLayoutPallet);
    if (d.usaLayoutCaixa && d.layoutCaixa < 1)
        return recusa(Campo::LayoutCaixa, kInformeLayoutCaixa);
    if (!d.misto && vazioOuZero(d.produto))
        return recusa(Campo::Produto, kInformeProduto);
    if (d.usaCliente && d.cliente == 0)
        return recusa(Campo::Cliente, kInformeCliente);
    if (d.usaContrato && d.contrato == 0)
        return recusa(Campo::Contrato, kInformeContrato);
    if (d.usaContrato) {
        const QString texto = verificaClienteContrato(d);
        if (!texto.isEmpty())
            return Recusa{Campo::Contrato, texto, host::Icone::Aviso, true};
    }
    return std::nullopt;
}

double MontagemPallet::insere(const Dados &d)
{
    QVariant idCamara;
    if (d.camara != 0) {
        if (const auto c = camara(d.camara))
            idCamara = c->id;
    }
    db::Database &banco = m_sessao.banco();
    db::Transaction transacao(banco);
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql({
        QStringLiteral("select %1 pkg_pallet.montar_pallet(").arg(kTag),
        QStringLiteral("    CAST(:id_pallet AS numeric), CAST(:tipo AS text), CAST(:codigo_produto AS text),"),
        QStringLiteral("    CAST(:codigo_cliente AS numeric), CAST(:id_ordem_venda AS numeric),"),
        QStringLiteral("    CAST(:id_camara AS numeric), CAST(:id_destino_abate AS numeric),"),
        QStringLiteral("    CAST(:desmontar_automatico AS numeric),"),
        QStringLiteral("    CAST(:tara_pallet AS numeric), CAST(:tara_rack AS numeric),"),
        QStringLiteral("    CAST(:tara_strech AS numeric), CAST(:tara_cantoneira AS numeric),"),
        QStringLiteral("    CAST(:nome_terminal AS text)) as id_pallet"),
    });
    defineFloat(q, QStringLiteral("id_pallet"), m_numero);
    defineTexto(q, QStringLiteral("tipo"), d.misto ? QStringLiteral("M") : QStringLiteral("N"));
    defineTexto(q, QStringLiteral("codigo_produto"), d.misto ? QVariant() : QVariant(d.produto.trimmed()));
    defineFloat(q, QStringLiteral("codigo_cliente"), d.usaCliente ? nuloSeZero(d.cliente) : QVariant());
    defineFloat(q, QStringLiteral("id_ordem_venda"), d.usaContrato ? nuloSeZero(d.contrato) : QVariant());
    defineFloat(q, QStringLiteral("id_camara"), idCamara);
    defineFloat(q, QStringLiteral("id_destino_abate"), nuloSeZero(d.destino));
    defineFloat(q, QStringLiteral("desmontar_automatico"), d.desmontarAutomatico ? 1.0 : 0.0);
    defineFloat(q, QStringLiteral("tara_pallet"), d.taraPallet);
    defineFloat(q, QStringLiteral("tara_rack"), d.taraRack);
    defineFloat(q, QStringLiteral("tara_strech"), d.taraStrech);
    defineFloat(q, QStringLiteral("tara_cantoneira"), d.taraCantoneira);
    defineTexto(q, QStringLiteral("nome_terminal"), m_nomeTerminal);
    q.open();
    const double id = q.fieldByName(QStringLiteral("id_pallet")).toDouble();
    q.close();
    transacao.commit();
    m_numero = id;
    return id;
}

QList<double> MontagemPallet::escolheLayouts(const Dados &d)
{
    QList<double> inativos;
    LayoutsMontagem escolha;
    if (d.usaLayoutCaixa) {
        if (layoutAtivo(d.layoutCaixa)) {
            escolha.caixaEscolhido = true;
            escolha.layoutCaixa = d.layoutCaixa;
        } else {
            inativos << d.layoutCaixa;
        }
    }
    if (d.usaLayoutPallet) {
        if (layoutAtivo(d.layoutPallet)) {
            escolha.palletEscolhido = true;
            escolha.layoutPallet = d.layoutPallet;
        } else {
            inativos << d.layoutPallet;
        }
    }
    LayoutsMontagem::atual() = escolha;
    return inativos;
}

} // namespace pallet
