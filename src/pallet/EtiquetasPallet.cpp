#include "pallet/EtiquetasPallet.h"

#include "db/Campos.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "labels/PacotesGRF.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "pallet/ControlePallet.h"
#include "pallet/LayoutsMontagem.h"

#include <algorithm>

namespace pallet {

namespace {

using db::defineFloat;

const QString kTag = QStringLiteral("/*PRG# 6312*/");
const QString kIsento = QStringLiteral("ISENTO");

void defineTexto(db::Query &q, const QString &nome, const QString &valor)
{
    db::Param &p = q.paramByName(nome);
    p.setDataType(db::ParamType::String);
    p.setValue(valor);
}

QString numeroTexto(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0);
}

void erro(const QString &texto)
{
    host::Interacao::atual().mensagem(host::Icone::Erro, QString(), texto, host::Botoes::Ok);
}

// The company's pallet label layouts (Q_Layout); an absent row reads as three nulls.
struct LayoutsEmpresa {
    QVariant misto, homogeneo, peso;
};

LayoutsEmpresa layoutsEmpresa(const host::Sessao &sessao)
{
    db::Query q(nullptr, sessao.conexao);
    q.setObjectName(QStringLiteral("Q_Layout"));
    q.setSql({
        QStringLiteral("select %1 p.layout_pallet_ean as layout_pallet_misto, lm.ativo as ativo_misto,").arg(kTag),
        QStringLiteral("       p.layout_pallet_homogeneo, lh.ativo as ativo_homogeneo,"),
        QStringLiteral("       p.layout_pallet_peso, lp.ativo as ativo_peso"),
        QStringLiteral("  from orvex_pcp.parametros p"),
        QStringLiteral("  left join orvex_ven.layout_exp lm on lm.id_layout_exp = p.layout_pallet_ean"),
        QStringLiteral("  left join orvex_ven.layout_exp lh on lh.id_layout_exp = p.layout_pallet_homogeneo"),
        QStringLiteral("  left join orvex_ven.layout_exp lp on lp.id_layout_exp = p.layout_pallet_peso"),
        QStringLiteral(" where p.codigo_empresa = :codigo_empresa"),
    });
    defineFloat(q, QStringLiteral("codigo_empresa"), sessao.empresa);
    q.open();
    if (q.isEmpty())
        return {};
    return {q.fieldByName(QStringLiteral("layout_pallet_misto")), q.fieldByName(QStringLiteral("layout_pallet_homogeneo")),
            q.fieldByName(QStringLiteral("layout_pallet_peso"))};
}

} // namespace

EtiquetasPallet::EtiquetasPallet(ControlePallet &controle)
    : m_controle(controle)
{
}

EtiquetasPallet::~EtiquetasPallet() = default;

bool EtiquetasPallet::encerra(double idPallet)
{
    const host::Sessao &sessao = m_controle.sessao();
    {
        // Ours alone: a savepoint inside the host's transaction, never its commit.
        db::Transaction transacao(sessao.banco());
        db::Query q(nullptr, sessao.conexao);
        q.setObjectName(QStringLiteral("Q_FecharPallet"));
        q.setSql(QStringLiteral("call %1 pkg_pallet.fechar_pallet(:id_pallet)").arg(kTag));
        defineFloat(q, QStringLiteral("id_pallet"), idPallet);
        q.execSql();
        transacao.commit();
    }
    m_controle.mensagem(kPalletJaConcluido, Texto::Grande, TipoMensagem::Aviso);
    if (!m_controle.parametros().impEtiquetaMontagem)
        return false;
    return m_controle.mensagem(kDesejaImprimirEtiqueta, Texto::Grande, TipoMensagem::Pergunta) == host::mrSim;
}

bool EtiquetasPallet::imprimeEtiquetas(double idPallet, const QString &porta)
{
    int maiorVia = 0;
    if (LayoutsMontagem::atual().palletEscolhido) {
        if (!EmiteEtiquetaPalletMontagem(idPallet, porta))
            return false;
        maiorVia = m_ultimaVia;
    }
    if (!EmiteEtiquetaPallet(idPallet, porta))
        return false;
    maiorVia = std::max(maiorVia, m_ultimaVia);
    // Printing is under way; the operator learns this one is not the first.
    if (maiorVia > 1)
        m_controle.mensagem(kViaEtiquetaPallet.texto().arg(numeroTexto(idPallet)).arg(maiorVia), Texto::Grande,
                            TipoMensagem::Aviso);
    return true;
}

bool EtiquetasPallet::EmiteEtiquetaPallet(double idPallet, const QString &porta)
{
    const QVariant homogeneo = layoutsEmpresa(m_controle.sessao()).homogeneo;
    if (homogeneo.isNull()) {
        erro(kLayoutHomogeneoNaoInformado);
        return false;
    }
    if (!layoutUtilizavel(homogeneo.toDouble()))
        return false;
    return emite(Tipo::Pallet, homogeneo.toDouble(), idPallet, kIsento, porta);
}

bool EtiquetasPallet::EmiteEtiquetaPalletMontagem(double idPallet, const QString &porta)
{
    const double layout = LayoutsMontagem::atual().layoutPallet;
    if (!layoutUtilizavel(layout))
        return false;
    return emite(Tipo::PalletMontagem, layout, idPallet, kIsento, porta);
}

bool EtiquetasPallet::EmiteEtiquetaCaixa(const QString &numeroCaixa, const QString &porta)
{
    const double layout = LayoutsMontagem::atual().layoutCaixa;
    if (!layoutUtilizavel(layout))
        return false;
    return emite(Tipo::Caixa, layout, 0, numeroCaixa, porta);
}

bool EtiquetasPallet::layoutUtilizavel(double idLayout)
{
    db::Query q(nullptr, m_controle.sessao().conexao);
    q.setObjectName(QStringLiteral("Q_Arquivos"));
    q.setSql({
        QStringLiteral("SELECT %1 ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, ATIVO").arg(kTag),
        QStringLiteral("  FROM ORVEX_VEN.LAYOUT_EXP"),
        QStringLiteral(" WHERE ID_LAYOUT_EXP = :ID_LAYOUT"),
    });
    defineFloat(q, QStringLiteral("ID_LAYOUT"), idLayout);
    q.open();
    const QVariant ativo = q.isEmpty() ? QVariant() : q.fieldByName(QStringLiteral("ATIVO"));
    if (LayoutEstaAtivo(ativo))
        return true;
    // A missing layout names no id.
    const QString id = q.isEmpty() ? QString() : numeroTexto(q.fieldByName(QStringLiteral("ID_LAYOUT_EXP")));
    erro(kLayoutInativoInicio + id + kLayoutInativoFim);
    return false;
}

int EtiquetasPallet::registra(double idPallet, double idLayout, const QString &porta)
{
    const host::Sessao &sessao = m_controle.sessao();
    db::Transaction transacao(sessao.banco());
    db::Query q(nullptr, sessao.conexao);
    q.setObjectName(QStringLiteral("Q_RegistraEtiqueta"));
    q.setSql(QStringLiteral("select %1 pkg_pallet.registra_etiqueta_pallet(:id_pallet, :id_layout_exp, :porta, :estacao) as via")
                 .arg(kTag));
    defineFloat(q, QStringLiteral("id_pallet"), idPallet);
    defineFloat(q, QStringLiteral("id_layout_exp"), idLayout);
    defineTexto(q, QStringLiteral("porta"), porta);
    defineTexto(q, QStringLiteral("estacao"), sessao.estacao);
    q.open();
    const int via = q.fieldByName(QStringLiteral("via")).toInt();
    q.close();
    transacao.commit();
    return via;
}

bool EtiquetasPallet::emite(Tipo tipo, double idLayout, double idPallet, const QString &numeroCaixa, const QString &porta)
{
    const host::Sessao &sessao = m_controle.sessao();
    etiquetas::TEtiqueta e;
    e.imprimeTesteira = true;
    e.geraLoteEntrada = false;
    e.validaTesteira = false;
    e.qtdEtiquetas = 1;
    e.sqlFixaImpressao.clear();
    e.portaImpressora = porta;
    e.idLayoutImpressao = idLayout;
    e.codigoEmpresa = sessao.empresa;
    e.numeroCaixa = numeroCaixa;
    if (tipo != Tipo::Caixa) {
        e.idPallet = idPallet;
        // The record is committed before the worker gets the request: what is printed is
        // always on record (a print that fails afterwards still counts as a request).
        m_ultimaVia = registra(idPallet, idLayout, porta);
    }
    m_trabalhos.removeIf([](const auto &t) { return !t || t->processoTerminado(); });
    m_trabalhos.append(etiquetas::TGeraEtiquetaTesteira::CriarEtq(e, false, sessao));
    return true;
}

void EtiquetasPallet::preencheLayoutsEmUso()
{
    const host::Sessao &sessao = m_controle.sessao();
    const LayoutsEmpresa empresa = layoutsEmpresa(sessao);
    LimpaClausulaIn(etiquetas::kChaveLayoutsEmUso, sessao.conexao);
    for (const QVariant &layout : {empresa.misto, empresa.homogeneo, empresa.peso})
        InsereClausulaIn(etiquetas::kChaveLayoutsEmUso, layout.isNull() ? 0.0 : layout.toDouble(), sessao.conexao);

    // Per box of the working list's pallets, its production order item's five layouts (the
    // item's main layout, else its product's), nulls as 0 and duplicates kept, in one trip.
    db::Query q(nullptr, sessao.conexao);
    q.setObjectName(QStringLiteral("Q_EtiquetasPallet"));
    q.setSql({
        QStringLiteral("insert into orvex.clausula_in (chave, numero)"),
        QStringLiteral("select %1 :chave, coalesce(v.layout, 0)").arg(kTag),
        QStringLiteral("  from orvex_pcp.lote_entrada l"),
        QStringLiteral("  join orvex_pcp.tabela_pcp t on t.id_tabela_pcp = l.id_tabela_pcp"),
        QStringLiteral("  join orvex_pcp.item_tabela_pcp i on i.id_tabela_pcp = t.id_tabela_pcp"),
        QStringLiteral("                                   and i.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  join orvex_ven.produto m on m.sequencial_produto = i.sequencial_produto"),
        QStringLiteral("  left join orvex_pcp.parametros pr on pr.codigo_empresa = t.codigo_empresa"),
        QStringLiteral("  cross join lateral (values (1, coalesce(i.id_layout_exp, m.id_layout_exp)),"),
        QStringLiteral("                             (2, i.id_layout_exp_secundario), (3, i.id_layout_exp_reprocesso),"),
        QStringLiteral("                             (4, i.id_layout_etiqueta_pallet), (5, pr.layout_pallet_homogeneo))"),
        QStringLiteral("       as v (ordem, layout)"),
        QStringLiteral(" where l.id_pallet in (select ci.numero from orvex.clausula_in ci where ci.chave = 0)"),
        QStringLiteral(" order by l.id_lote_entrada, v.ordem"),
    });
    q.paramByName(QStringLiteral("chave")).setDataType(db::ParamType::Integer);
    q.paramByName(QStringLiteral("chave")).setValue(etiquetas::kChaveLayoutsEmUso);
    q.execSql();
    // Kept with the connection, as the routines keep theirs, for a session made again.
    GuardaClausulaIn(etiquetas::kChaveLayoutsEmUso, sessao.conexao);
}

} // namespace pallet
