#include "pallet/LeituraPallet.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/Guarda.h"
#include "host/Rotinas.h"
#include "pallet/DecodificadorCodigo.h"
#include "platform/Sons.h"
#include "shared_ui/Mensagens.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace pallet {

namespace {

const QString kTag = QStringLiteral("/*PRG# 6312*/");

// Numbers are read as doubles; nulls count as 0 wherever the checks compare them.
double numero(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// 12 rather than 12.000000 in messages.
QString textoNumero(const QVariant &v)
{
    return QString::number(numero(v), 'f', 0);
}

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

void defineFloat(db::Query &q, const QString &nome, const QVariant &valor)
{
    db::Param &p = q.paramByName(nome);
    p.setDataType(db::ParamType::Float);
    if (valor.isNull())
        p.clear();
    else
        p.setValue(valor.toDouble());
}

} // namespace

LeituraPallet::LeituraPallet(AcoesLeitura acoes, DecodificadorCodigo *decodificador, const QString &conexao)
    : m_acoes(std::move(acoes)), m_conexao(conexao)
{
    if (!decodificador) {
        m_decodificadorProprio = std::make_unique<DecodificadorCodigo>(kTag, conexao);
        decodificador = m_decodificadorProprio.get();
    }
    m_decodificador = decodificador;

    auto cria = [&](const char *nome, const QStringList &sql) {
        auto q = std::make_unique<db::Query>(nullptr, conexao);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };

    // Boxes not yet picked for an order (null sorts first when descending) come first.
    m_loteEntrada = cria("Q_LoteEntrada", {
        QStringLiteral("select %1 l.numero_caixa, l.data_producao, l.id_lote_entrada, l.id_pallet,").arg(kTag),
        QStringLiteral("       l.id_ordem_venda, l.liberado, l.id_item_pedido_lote, l.expedido,"),
        QStringLiteral("       coalesce(l.cancelado, 0) as cancelado,"),
        QStringLiteral("       case when length(trim(p.codigo_produto)) >= 8 then trim(p.codigo_produto)"),
        QStringLiteral("            else lpad(trim(p.codigo_produto), 8, '0') end as codigo_produto,"),
        QStringLiteral("       trim(p.codigo_produto) as cod_produto, p.descricao, p.sequencial_produto,"),
        QStringLiteral("       ov.id_destino_abate, li.origem"),
        QStringLiteral("  from orvex_pcp.lote_entrada l"),
        QStringLiteral("  join orvex_ven.produto p on p.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  left join orvex_ven.ordem_venda ov on ov.id_ordem_venda = l.id_ordem_venda"),
        QStringLiteral("  left join orvex_ven.linha li on li.id_linha = p.id_linha"),
        QStringLiteral(" where l.numero_caixa = :numero_caixa"),
        QStringLiteral(" order by l.id_item_pedido_lote desc"),
    });

    m_validaOrigemLinha = cria("Q_ValidaOrigemLinha", {
        QStringLiteral("select 1 as achou"),
        QStringLiteral("  from orvex_pcp.lote_entrada l"),
        QStringLiteral("  join orvex_ven.produto p on p.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  join orvex_ven.linha li on li.id_linha = p.id_linha"),
        QStringLiteral(" where l.id_pallet = :id_pallet"),
        QStringLiteral("   and l.expedido = 0"),
        QStringLiteral("   and l.cancelado = 0"),
        QStringLiteral("   and li.origem <> :origem"),
        QStringLiteral(" limit 1"),
    });

    m_similar = cria("Q_Similar", {
        QStringLiteral("select %1 trim(pai.codigo_produto) as codigo_produto").arg(kTag),
        QStringLiteral("  from orvex_ven.produto_similar_pallet s"),
        QStringLiteral("  join orvex_ven.produto pai on pai.sequencial_produto = s.sequencial_produto"),
        QStringLiteral("  join orvex_ven.produto filho on filho.sequencial_produto = s.sequencial_produto_filho"),
        QStringLiteral(" where trim(filho.codigo_produto) = :codigo_produto"),
    });

    // Counts and the minimum of normal pallets; restante as the list shows it (boxes that
    // count on the pallet, as the server counts them).
    m_buscaPallet = cria("Q_BuscaPallet", {
        QStringLiteral("select %1 p.id_pallet,").arg(kTag),
        QStringLiteral("       case when p.tipo = 'N' then (select count(*) from orvex_pcp.lote_entrada t"),
        QStringLiteral("                                     where t.id_pallet = p.id_pallet) else 0 end as quantidade_caixas,"),
        QStringLiteral("       case when p.tipo = 'N' then coalesce(pr.quantidade_caixa_pallet, 0) else 0 end as quantidade_minima,"),
        QStringLiteral("       p.sequencial_produto, trim(pr.codigo_produto) as codigo_produto, p.codigo_cliente,"),
        QStringLiteral("       p.id_ordem_venda, p.situacao, p.id_camara, p.tipo as tipo_pallet, p.id_destino_abate,"),
        QStringLiteral("       case when p.codigo_cliente is null"),
        QStringLiteral("            then coalesce(pr.quantidade_caixa_pallet, 0)"),
        QStringLiteral("                 - (select count(*) from orvex_pcp.lote_entrada c"),
        QStringLiteral("                     where c.id_pallet = p.id_pallet and c.expedido = 0 and c.cancelado = 0"),
        QStringLiteral("                       and c.id_item_pedido_lote is null)"),
        QStringLiteral("            else 0 end as restante"),
        QStringLiteral("  from orvex_pcp.pallet p"),
        QStringLiteral("  left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto"),
        QStringLiteral(" where p.id_pallet = :id_pallet"),
    });

    m_pallet = cria("Q_LePallet", {
        QStringLiteral(" select %1 * from orvex_pcp.pallet ").arg(kTag),
        QStringLiteral("  where id_pallet = :id_pallet "),
    });

    m_adiciona = cria("Q_AdicionaCaixa", {
        QStringLiteral("CALL pkg_pallet.adiciona_caixa_pallet(:id_pallet, :id_camara, :id_lote_entrada)"),
    });

    m_fechar = cria("Q_FecharPallet", {
        QStringLiteral("call %1 pkg_pallet.fechar_pallet(:id_pallet)").arg(kTag),
    });

    m_qParametros = cria("Q_Parametros", {
        QStringLiteral("select %1 p.mensagem_automatica, p.utiliza_bloq_destino_pallet_ov").arg(kTag),
        QStringLiteral("  from orvex_pcp.parametros p"),
        QStringLiteral(" where p.codigo_empresa = :codigo_empresa"),
    });
}

LeituraPallet::~LeituraPallet() = default;

// ---- the screen's actions ----

const LeituraPallet::Parametros &LeituraPallet::parametros()
{
    if (!m_parametros) {
        db::Query &q = *m_qParametros;
        q.close();
        defineFloat(q, QStringLiteral("codigo_empresa"), double(EmpresaAtual()));
        q.open();
        Parametros p;
        p.mensagemAutomatica = numero(q.fieldByName(QStringLiteral("mensagem_automatica"))) == 1;
        p.bloqueiaDestino = numero(q.fieldByName(QStringLiteral("utiliza_bloq_destino_pallet_ov"))) == 1;
        q.close();
        m_parametros = p;
    }
    return *m_parametros;
}

bool LeituraPallet::mensagemAutomatica()
{
    return parametros().mensagemAutomatica;
}

bool LeituraPallet::bloqueiaDestinoAbate()
{
    return parametros().bloqueiaDestino;
}

int LeituraPallet::AvisoPallet(const QString &textoMensagem, Texto area, TipoMensagem tipo)
{
    const bool automatica = tipo == TipoMensagem::Aviso && mensagemAutomatica();
    pausa();
    UsoMensagem janela;
    TF_ImpressaoEtiquetasMensagem *w = F_ImpressaoEtiquetasMensagem;
    w->montagem_pallet = true; // its buttons resume the scanner
    // Qt labels break lines on "\n".
    QString visto = textoMensagem;
    visto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QLabel *usado = area == Texto::Grande ? w->Panel1 : w->Label1;
    QLabel *outro = area == Texto::Grande ? w->Label1 : w->Panel1;
    outro->clear();
    usado->setText(visto);
    const bool pergunta = tipo == TipoMensagem::Pergunta;
    w->SpeedButton2->setVisible(pergunta);
    w->SpeedButton3->setVisible(pergunta);
    w->SpeedButton1->setVisible(!pergunta);
    const int modal = w->exibe(automatica);
    if (w->resultado != 0)
        return w->resultado;
    if (pergunta)
        return modal == QDialog::Accepted ? 6 : 7;
    return 1;
}

int LeituraPallet::mensagem(const QString &textoMensagem, Texto area, TipoMensagem tipo)
{
    if (m_acoes.mensagem)
        return m_acoes.mensagem(textoMensagem, area, tipo);
    return AvisoPallet(textoMensagem, area, tipo);
}

void LeituraPallet::somOk()
{
    if (m_acoes.somOk)
        m_acoes.somOk();
    else
        platform::Sons::atual().toca(platform::kSomOk);
}

void LeituraPallet::pausa()
{
    if (m_acoes.pausaLeitor)
        m_acoes.pausaLeitor();
}

void LeituraPallet::reinicia()
{
    if (m_acoes.reiniciaLeitor)
        m_acoes.reiniciaLeitor();
}

// ---- reading ----

void LeituraPallet::ComDataPacketLeitorPacket(const QString &codigo)
{
    m_loteEntrada->close();
    DadosEntrada = codigo::Apara(codigo);
    // Whatever happens, the next code starts clean.
    struct Limpa {
        QString &dados;
        ~Limpa() { dados.clear(); }
    } limpa{DadosEntrada};

    if (DadosEntrada.isEmpty())
        return; // a bare terminator or blanks: nothing was read

    if (!codigo::EhPallet(DadosEntrada)) {
        if (!m_decodificador->layout(DadosEntrada.size()).conhecido()) {
            mensagem(kCodigoNaoParametrizado, Texto::Grande);
            return;
        }
        pausa();
        LeCaixa();
        reinicia();
        if (m_acoes.habilitaEncerrar)
            m_acoes.habilitaEncerrar(linhaAtual.situacao != QLatin1String("COMPLETO"));
    } else {
        pausa();
        LePallet();
        reinicia();
    }
    DadosEntrada.clear();
    if (m_acoes.atualizaTotais)
        m_acoes.atualizaTotais();
}

db::Query &LeituraPallet::abreBuscaPallet(double idPallet)
{
    db::Query &q = *m_buscaPallet;
    q.close();
    defineFloat(q, QStringLiteral("id_pallet"), idPallet);
    q.open();
    return q;
}

bool LeituraPallet::palletCheio(const db::Query &q) const
{
    // A normal pallet that already holds exactly its minimum.
    const double minima = numero(q.fieldByName(QStringLiteral("quantidade_minima")));
    const double caixas = numero(q.fieldByName(QStringLiteral("quantidade_caixas")));
    const double restante = numero(q.fieldByName(QStringLiteral("restante")));
    return !q.isEmpty() && minima == caixas && caixas > 0 && restante == 0;
}

void LeituraPallet::fecharPallet(double idPallet)
{
    db::Query &q = *m_fechar;
    defineFloat(q, QStringLiteral("id_pallet"), idPallet);
    q.execSql();
    db::Database &banco = db::Database::byName(m_conexao);
    if (banco.inTransaction())
        banco.commit();
}

void LeituraPallet::LePallet()
{
    numero_pallet.clear();
    numero_pallet = codigo::NumeroPalletTexto(DadosEntrada);
    // Not a number: a clear error, nothing read or written.
    const double idPallet = codigo::ConverteNumero(numero_pallet, QStringLiteral("pallet"));

    db::Query &pallet = *m_pallet;
    pallet.close();
    defineFloat(pallet, QStringLiteral("id_pallet"), idPallet);
    pallet.open();
    if (pallet.isEmpty()) {
        pallet.close();
        mensagem(kPalletInvalido, Texto::Grande);
        return; // the number stays current
    }
    const QString situacao = texto(pallet.fieldByName(QStringLiteral("situacao")));
    pallet.close();

    InsereClausulaIn(0, idPallet);
    if (m_acoes.atualizaLista)
        m_acoes.atualizaLista(numero_pallet);
    db::Query &busca = abreBuscaPallet(idPallet);

    if (situacao == QLatin1String("E")) {
        mensagem(kPalletEncerrado, Texto::Grande);
        return;
    }
    if (palletCheio(busca)) {
        fecharPallet(idPallet);
        // The list shows the pallet complete and "Encerrar" follows its row.
        if (m_acoes.atualizaLista)
            m_acoes.atualizaLista(numero_pallet);
        mensagem(kPalletConcluido, Texto::Grande);
        return;
    }
    somOk();
}

void LeituraPallet::LeCaixa()
{
    // 1. The box number; a code too short for its layout is ignored.
    const std::optional<QString> numeroCaixa = m_decodificador->ExtraiNumeroCaixa(DadosEntrada);
    if (!numeroCaixa)
        return;

    // 2. The box.
    db::Query &caixa = *m_loteEntrada;
    caixa.close();
    {
        db::Param &p = caixa.paramByName(QStringLiteral("numero_caixa"));
        p.setDataType(db::ParamType::String);
        p.setValue(*numeroCaixa);
    }
    caixa.open();
    if (caixa.isEmpty()) {
        mensagem(kEtiquetaNaoLocalizada, Texto::Grande);
        return;
    }
    caixa.first();

    // Every check below concerns the pallet the box goes to (`numero_pallet`), also when the
    // operator has moved the list to another pallet. No current pallet is an error.
    const double idPallet = codigo::ConverteNumero(numero_pallet, QStringLiteral("pallet"));
    const QString numeroPalletTexto = QString::number(idPallet, 'f', 0);
    db::Query &busca = abreBuscaPallet(idPallet);

    // 3. Line origin.
    {
        db::Query &q = *m_validaOrigemLinha;
        q.close();
        defineFloat(q, QStringLiteral("id_pallet"), idPallet);
        db::Param &origem = q.paramByName(QStringLiteral("origem"));
        origem.setDataType(db::ParamType::String);
        const QVariant o = caixa.fieldByName(QStringLiteral("origem"));
        if (o.isNull())
            origem.clear();
        else
            origem.setValue(o.toString());
        q.open();
        const bool diferente = !q.isEmpty();
        q.close();
        if (diferente) {
            mensagem(kOrigemLinhaDiferente, Texto::Grande);
            return;
        }
    }

    // 4. Already on a pallet.
    const QVariant palletCaixa = caixa.fieldByName(QStringLiteral("id_pallet"));
    if (!palletCaixa.isNull() && !texto(palletCaixa).isEmpty()) {
        const QString numeroOutro = textoNumero(palletCaixa);
        if (numero(palletCaixa) == idPallet) {
            mensagem(kJaPertenceAoPallet + numeroPalletTexto + QStringLiteral("!"), Texto::Grande);
            return;
        }
        const QString pergunta = kPertenceAoPallet + QLatin1Char('"') + numeroOutro + QLatin1Char('"')
            + kNaoEstaEmMontagem + kDesejaAbrirPallet;
        if (mensagem(pergunta, Texto::Pequeno, TipoMensagem::Pergunta) == 6) {
            DadosEntrada = QStringLiteral("P") + numeroOutro;
            LePallet();
        }
        return;
    }

    // 5, 6. Shipped, cancelled.
    if (numero(caixa.fieldByName(QStringLiteral("expedido"))) == 1) {
        mensagem(kEtiquetaExpedida, Texto::Grande);
        return;
    }
    if (numero(caixa.fieldByName(QStringLiteral("cancelado"))) == 1) {
        mensagem(kEtiquetaCancelada, Texto::Grande);
        return;
    }

    // 7. Slaughter destination of the pallet.
    const double destinoPallet = numero(busca.fieldByName(QStringLiteral("id_destino_abate")));
    const double destinoCaixa = numero(caixa.fieldByName(QStringLiteral("id_destino_abate")));
    if (destinoPallet != destinoCaixa && destinoPallet != 0 && bloqueiaDestinoAbate()) {
        mensagem(kDestinoAbateDiferente, Texto::Pequeno);
        return;
    }

    // 8 (opened above). 9. Product or a similar one.
    const QString produtoPallet = texto(busca.fieldByName(QStringLiteral("codigo_produto"))).trimmed();
    const QString produtoCaixa = texto(caixa.fieldByName(QStringLiteral("cod_produto"))).trimmed();
    if (texto(busca.fieldByName(QStringLiteral("tipo_pallet"))) == QLatin1String("N") && !produtoPallet.isEmpty()
        && produtoPallet != produtoCaixa) {
        db::Query &q = *m_similar;
        q.close();
        db::Param &p = q.paramByName(QStringLiteral("codigo_produto"));
        p.setDataType(db::ParamType::String);
        p.setValue(produtoCaixa);
        q.open();
        // Any registered parent will do, as the server accepts any: the order of the rows
        // is not fixed.
        bool similar = false;
        for (int i = 0; i < q.recordCount() && !similar; ++i)
            similar = texto(q.value(i, 0)).trimmed() == produtoPallet;
        q.close();
        if (!similar) {
            mensagem(kProdutoInvalido, Texto::Pequeno);
            return;
        }
    }

    // 10. Sales order.
    const QVariant ordemPallet = busca.fieldByName(QStringLiteral("id_ordem_venda"));
    if (!ordemPallet.isNull() && numero(caixa.fieldByName(QStringLiteral("id_ordem_venda"))) != numero(ordemPallet)) {
        mensagem(kContratoDiferente + textoNumero(ordemPallet), Texto::Grande);
        return;
    }

    // 11. Full pallet: closing it instead.
    if (palletCheio(busca)) {
        if (m_acoes.encerrar)
            m_acoes.encerrar();
        return;
    }

    // 12. On the pallet.
    adicionaCaixa(idPallet, busca.fieldByName(QStringLiteral("id_camara")),
                  caixa.fieldByName(QStringLiteral("id_lote_entrada")), *numeroCaixa);
}

void LeituraPallet::adicionaCaixa(double idPallet, const QVariant &idCamara, const QVariant &idLoteEntrada,
                                  const QString &numeroCaixa)
{
    db::Database &banco = db::Database::byName(m_conexao);
    std::exception_ptr falha;
    try {
        if (!banco.inTransaction())
            banco.startTransaction();
        db::Query &q = *m_adiciona;
        defineFloat(q, QStringLiteral("id_pallet"), idPallet);
        defineFloat(q, QStringLiteral("id_camara"), idCamara);
        defineFloat(q, QStringLiteral("id_lote_entrada"), idLoteEntrada);
        q.execSql();
        somOk();
    } catch (...) {
        try {
            if (banco.inTransaction())
                banco.rollback();
        } catch (...) {
        }
        pausa();
        const QString causa = host::textoExcecao(std::current_exception());
        falha = std::make_exception_ptr(ErroLeitura(causa + QStringLiteral("\r") + kProblemasInsercao
                                                    + QStringLiteral("\r") + kProcessoCancelado));
    }

    // In every case: the transaction ended, the list refreshed, the label printed.
    auto depois = [&] {
        if (banco.inTransaction())
            banco.commit();
        if (m_acoes.atualizaLista)
            m_acoes.atualizaLista(numero_pallet);
        if (m_acoes.imprimeEtiquetaCaixa)
            m_acoes.imprimeEtiquetaCaixa(numeroCaixa);
    };
    try {
        depois();
    } catch (...) {
        try {
            if (banco.inTransaction())
                banco.rollback();
        } catch (...) {
        }
        // After a failed insertion, that failure is the one the operator must read.
        if (!falha)
            throw;
    }
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace pallet
