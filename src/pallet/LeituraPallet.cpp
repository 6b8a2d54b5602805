#include "pallet/LeituraPallet.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Campos.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Guarda.h"
#include "host/Rotinas.h"
#include "codigos/DecodificadorCodigo.h"
#include "platform/Sons.h"
#include "host/Interacao.h"

#include <cmath>

namespace pallet {

namespace {

using db::defineFloat;
using db::numero;
using db::texto;

const QString kTag = QStringLiteral("/*PRG# 6312*/");

// 12 rather than 12.000000 in messages.
QString textoNumero(const QVariant &v)
{
    return QString::number(numero(v), 'f', 0);
}

} // namespace

LeituraPallet::LeituraPallet(host::Sessao sessao, AcoesLeitura acoes, codigos::DecodificadorCodigo *decodificador)
    : m_sessao(std::move(sessao)), m_acoes(std::move(acoes))
{
    const QString conexao = m_sessao.conexao;
    if (!decodificador) {
        m_decodificadorProprio = std::make_unique<codigos::DecodificadorCodigo>(kTag, conexao);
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

    // The walk over the pallet's products lives on the server (kept plans; see
    // pkg_pallet.outra_origem_no_pallet): a row when another origin is there.
    m_validaOrigemLinha = cria("Q_ValidaOrigemLinha", {
        QStringLiteral("select 1 as achou"),
        QStringLiteral(" where pkg_pallet.outra_origem_no_pallet(:id_pallet, :origem)"),
    });

    m_similar = cria("Q_Similar", {
        QStringLiteral("select %1 trim(pai.codigo_produto) as codigo_produto").arg(kTag),
        QStringLiteral("  from orvex_ven.produto_similar_pallet s"),
        QStringLiteral("  join orvex_ven.produto pai on pai.sequencial_produto = s.sequencial_produto"),
        QStringLiteral("  join orvex_ven.produto filho on filho.sequencial_produto = s.sequencial_produto_filho"),
        QStringLiteral(" where trim(filho.codigo_produto) = :codigo_produto"),
    });

    // Counts and the minimum of normal pallets; restante as the list shows it. The boxes that
    // count are the server's one rule (pkg_pallet.caixa_contada), so the full-pallet check
    // agrees with the server's.
    m_buscaPallet = cria("Q_BuscaPallet", {
        QStringLiteral("select %1 p.id_pallet,").arg(kTag),
        QStringLiteral("       case when p.tipo = 'N' then c.contadas else 0 end as quantidade_caixas,"),
        QStringLiteral("       case when p.tipo = 'N' then coalesce(pr.quantidade_caixa_pallet, 0) else 0 end as quantidade_minima,"),
        QStringLiteral("       p.sequencial_produto, trim(pr.codigo_produto) as codigo_produto, p.codigo_cliente,"),
        QStringLiteral("       p.id_ordem_venda, p.situacao, p.id_camara, p.tipo as tipo_pallet, p.id_destino_abate,"),
        QStringLiteral("       case when p.codigo_cliente is null"),
        QStringLiteral("            then coalesce(pr.quantidade_caixa_pallet, 0)"),
        QStringLiteral("                 - c.contadas"),
        QStringLiteral("            else 0 end as restante"),
        QStringLiteral("  from orvex_pcp.pallet p"),
        QStringLiteral("  cross join lateral (select count(*) as contadas from orvex_pcp.lote_entrada t"),
        QStringLiteral("                       where t.id_pallet = p.id_pallet"),
        QStringLiteral("                         and pkg_pallet.caixa_contada(t.expedido, t.cancelado,"),
        QStringLiteral("                                                      t.id_item_pedido_lote)) c"),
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

    m_confereCaixa = cria("Q_ConfereCaixa", {
        QStringLiteral("select %1 id_pallet from orvex_pcp.lote_entrada where id_lote_entrada = :id_lote_entrada").arg(kTag),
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
        defineFloat(q, QStringLiteral("codigo_empresa"), double(m_sessao.empresa));
        q.open();
        Parametros p;
        p.mensagemAutomatica = numero(q.fieldByName(QStringLiteral("mensagem_automatica"))) == 1;
        p.bloqueiaDestino = numero(q.fieldByName(QStringLiteral("utiliza_bloq_destino_pallet_ov"))) == 1;
        q.close();
        m_parametros = p;
    }
    return *m_parametros;
}

int LeituraPallet::mensagem(const QString &textoMensagem, Texto area, TipoMensagem tipo)
{
    if (m_acoes.mensagem)
        return m_acoes.mensagem(textoMensagem, area, tipo);
    return mensagemOperador(textoMensagem, area, tipo);
}

int mensagemOperador(const QString &texto, Texto, TipoMensagem tipo)
{
    const bool pergunta = tipo == TipoMensagem::Pergunta;
    return host::Interacao::atual().mensagem(pergunta ? host::Icone::Pergunta : host::Icone::Aviso, QString(),
                                             texto, pergunta ? host::Botoes::SimNao : host::Botoes::Ok);
}

void LeituraPallet::somOk()
{
    if (m_acoes.somOk)
        m_acoes.somOk();
    else
        platform::Sons::atual().toca(platform::kSomOk);
}

void LeituraPallet::defineSessao(const host::Sessao &sessao)
{
    if (sessao.conexao.compare(m_sessao.conexao, Qt::CaseInsensitive) != 0)
        throw std::logic_error("LeituraPallet: the connection of a reading cannot change");
    if (sessao.empresa != m_sessao.empresa)
        m_parametros.reset();
    m_sessao = sessao;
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

// Nested scopes (the screen's around the reading's) pause and resume once, at the outermost.
LeituraPallet::PausaLeitor::PausaLeitor(LeituraPallet &leitura) : m_leitura(leitura)
{
    if (m_leitura.m_pausas++ == 0)
        m_leitura.pausa();
}

LeituraPallet::PausaLeitor::~PausaLeitor()
{
    if (--m_leitura.m_pausas > 0)
        return;
    // Also when the reading failed: a scanner left paused drops every later code.
    try {
        m_leitura.reinicia();
    } catch (...) {
    }
}



// ---- reading ----

void LeituraPallet::ComDataPacketLeitorPacket(const QString &codigo)
{
    m_loteEntrada->close();
    DadosEntrada = codigos::Apara(codigo);
    // Whatever happens, the next code starts clean.
    struct Limpa {
        QString &dados;
        ~Limpa() { dados.clear(); }
    } limpa{DadosEntrada};

    if (DadosEntrada.isEmpty())
        return; // a bare terminator or blanks: nothing was read

    const codigos::Leitura lido = m_decodificador->interpreta(DadosEntrada);
    if (lido.tipo == codigos::TipoCodigo::Gs1Invalido) {
        mensagem(lido.erro, Texto::Grande);
        return;
    }
    if (lido.tipo != codigos::TipoCodigo::Pallet && lido.tipo != codigos::TipoCodigo::PalletSscc) {
        if (lido.tipo != codigos::TipoCodigo::Caixa) {
            mensagem(codigos::kCodigoNaoParametrizado, Texto::Grande);
            return;
        }
        {
            const PausaLeitor pausado(*this);
            LeCaixa();
        }
        if (m_acoes.habilitaEncerrar)
            m_acoes.habilitaEncerrar(linhaAtual.situacao != QLatin1String("COMPLETO"));
    } else {
        const PausaLeitor pausado(*this);
        LePallet();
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

bool LeituraPallet::palletCheio(const db::Query &q)
{
    // A normal pallet that already holds exactly its minimum.
    const double minima = numero(q.fieldByName(QStringLiteral("quantidade_minima")));
    const double caixas = numero(q.fieldByName(QStringLiteral("quantidade_caixas")));
    const double restante = numero(q.fieldByName(QStringLiteral("restante")));
    return !q.isEmpty() && minima == caixas && caixas > 0 && restante == 0;
}

bool LeituraPallet::destinoAbateRecusado(const QVariant &destinoPallet, const QVariant &destinoCaixa)
{
    const double pallet = numero(destinoPallet);
    return pallet != numero(destinoCaixa) && pallet != 0 && bloqueiaDestinoAbate();
}

bool LeituraPallet::produtoAceito(const db::Query &busca, const QString &codigoCaixa)
{
    const QString produtoPallet = texto(busca.fieldByName(QStringLiteral("codigo_produto"))).trimmed();
    const QString produtoCaixa = codigoCaixa.trimmed();
    if (texto(busca.fieldByName(QStringLiteral("tipo_pallet"))) != QLatin1String("N") || produtoPallet.isEmpty()
        || produtoPallet == produtoCaixa)
        return true;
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
    return similar;
}

void LeituraPallet::fecharPallet(double idPallet)
{
    // Our own unit of work (a savepoint inside the host's transaction, never its commit).
    db::Transaction transacao(m_sessao.banco());
    db::Query &q = *m_fechar;
    defineFloat(q, QStringLiteral("id_pallet"), idPallet);
    q.execSql();
    transacao.commit();
}

void LeituraPallet::LePallet()
{
    numero_pallet.clear();
    double idPallet = 0;
    if (codigos::EhPallet(DadosEntrada)) {
        numero_pallet = codigos::NumeroPalletTexto(DadosEntrada);
        // Not a number: a clear error, nothing read or written.
        idPallet = codigos::ConverteNumero(numero_pallet, QStringLiteral("pallet"));
    } else {
        // An SSCC names the pallet through its serial reference; one of another company's
        // prefix names none of ours.
        const std::optional<double> n = m_decodificador->numeroPallet(DadosEntrada);
        if (!n) {
            mensagem(kPalletInvalido, Texto::Grande);
            return;
        }
        idPallet = *n;
        numero_pallet = textoNumero(QVariant(idPallet));
    }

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

    InsereClausulaIn(0, idPallet, m_sessao.conexao);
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

    // Steps 3, 4 and 7 concern the pallet the box goes to (`numero_pallet`), also when the
    // operator has moved the list to another pallet; with no current pallet, the list's row.
    const bool semPallet = numero_pallet.trimmed().isEmpty();
    const QVariant palletVerificado =
        semPallet ? linhaAtual.id_pallet : QVariant(codigos::ConverteNumero(numero_pallet, QStringLiteral("pallet")));
    const QString numeroPalletTexto = palletVerificado.isNull() ? QString() : textoNumero(palletVerificado);
    // The current pallet, read once for the checks below (step 8 with no current pallet).
    db::Query *busca = semPallet ? nullptr : &abreBuscaPallet(numero(palletVerificado));

    // 3. Line origin.
    {
        db::Query &q = *m_validaOrigemLinha;
        q.close();
        defineFloat(q, QStringLiteral("id_pallet"), palletVerificado);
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
        if (!palletVerificado.isNull() && numero(palletCaixa) == numero(palletVerificado)) {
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
    const QVariant destinoPallet = busca ? busca->fieldByName(QStringLiteral("id_destino_abate"))
                                         : linhaAtual.id_destino_abate;
    if (destinoAbateRecusado(destinoPallet, caixa.fieldByName(QStringLiteral("id_destino_abate")))) {
        mensagem(kDestinoAbateDiferente, Texto::Pequeno);
        return;
    }

    // 8. The current pallet; with none, the empty number fails here and nothing is written.
    const double idPallet = codigos::ConverteNumero(numero_pallet, QStringLiteral("pallet"));
    if (!busca)
        busca = &abreBuscaPallet(idPallet);

    // 9. Product or a similar one.
    if (!produtoAceito(*busca, texto(caixa.fieldByName(QStringLiteral("cod_produto"))))) {
        mensagem(kProdutoInvalido, Texto::Pequeno);
        return;
    }

    // 10. Sales order.
    const QVariant ordemPallet = busca->fieldByName(QStringLiteral("id_ordem_venda"));
    if (!ordemPallet.isNull() && numero(caixa.fieldByName(QStringLiteral("id_ordem_venda"))) != numero(ordemPallet)) {
        mensagem(kContratoDiferente + textoNumero(ordemPallet), Texto::Grande);
        return;
    }

    // 11. Full pallet: closing it instead.
    if (palletCheio(*busca)) {
        if (m_acoes.encerrar)
            m_acoes.encerrar(QString::number(idPallet, 'f', 0));
        return;
    }

    // 12. On the pallet.
    adicionaCaixa(idPallet, busca->fieldByName(QStringLiteral("id_camara")),
                  caixa.fieldByName(QStringLiteral("id_lote_entrada")), *numeroCaixa);
}

void LeituraPallet::adicionaCaixa(double idPallet, const QVariant &idCamara, const QVariant &idLoteEntrada,
                                  const QString &numeroCaixa)
{
    std::exception_ptr falha;
    bool conexaoPerdida = false;
    try {
        db::Transaction transacao(m_sessao.banco());
        db::Query &q = *m_adiciona;
        defineFloat(q, QStringLiteral("id_pallet"), idPallet);
        defineFloat(q, QStringLiteral("id_camara"), idCamara);
        defineFloat(q, QStringLiteral("id_lote_entrada"), idLoteEntrada);
        q.execSql();
        transacao.commit();
    } catch (const db::DatabaseError &e) {
        falha = std::current_exception();
        conexaoPerdida = e.isConnectionLost();
    } catch (...) {
        falha = std::current_exception();
    }
    if (falha) {
        const QString causa = host::textoExcecao(falha);
        // A connection lost during the call or its commit leaves the result unknown: the
        // commit may have reached the server. Ask it again rather than call again.
        const std::optional<bool> registrada =
            conexaoPerdida ? caixaNoPallet(idPallet, idLoteEntrada) : std::optional<bool>(false);
        if (!registrada.value_or(false)) {
            // The list still shows what the server holds; a failure there must not hide this one.
            try {
                if (m_acoes.atualizaLista)
                    m_acoes.atualizaLista(numero_pallet);
            } catch (...) {
            }
            if (!registrada)
                throw ErroLeitura(causa + QStringLiteral("\r") + kLeituraNaoConfirmada);
            throw ErroLeitura(causa + QStringLiteral("\r") + kProblemasInsercao + QStringLiteral("\r")
                              + kProcessoCancelado);
        }
    }
    // What follows reports a box that is on the pallet for good.
    somOk();
    if (m_acoes.atualizaLista)
        m_acoes.atualizaLista(numero_pallet);
    if (m_acoes.imprimeEtiquetaCaixa)
        m_acoes.imprimeEtiquetaCaixa(numeroCaixa);
}

std::optional<bool> LeituraPallet::caixaNoPallet(double idPallet, const QVariant &idLoteEntrada)
{
    try {
        db::Query &q = *m_confereCaixa;
        q.close();
        defineFloat(q, QStringLiteral("id_lote_entrada"), idLoteEntrada);
        q.open();
        const QVariant palletCaixa = q.isEmpty() ? QVariant() : q.fieldByName(QStringLiteral("id_pallet"));
        q.close();
        return !palletCaixa.isNull() && numero(palletCaixa) == idPallet;
    } catch (...) {
        m_confereCaixa->close();
        return std::nullopt;
    }
}

} // namespace pallet
