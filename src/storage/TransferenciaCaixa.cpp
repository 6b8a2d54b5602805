#include "storage/TransferenciaCaixa.h"

#include "db/Campos.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Interacao.h"

#include <QCoreApplication>

namespace storage {

namespace {

using db::defineFloat;
using db::inteiro;
using db::numero;
using db::texto;

const QString kTag = QStringLiteral("/*PRG# 7633*/");

// Session scratch keys that hand the typed chambers to the address searches.
constexpr int kChaveOrigem = 62;
constexpr int kChaveDestino = 63;

// The stock boxes of a chamber: those that carry the chamber themselves and those without one
// whose address lies in it. A box's warehouse is its own or its address's.
QStringList sqlCaixas()
{
    QStringList sql;
    for (int parte = 0; parte < 2; ++parte) {
        if (parte == 1)
            sql << QStringLiteral("UNION ALL");
        sql << QStringLiteral("SELECT %1 0 SELECIONADO, LE.NUMERO_CAIXA, PR.CODIGO_PRODUTO, PR.DESCRICAO,").arg(kTag)
            << QStringLiteral("       LE.DATA_PRODUCAO, LE.DATA_VALIDADE, E.DESCRICAO DESCRICAO_ENDERECO, LE.ID_LOTE_ENTRADA")
            << QStringLiteral("  FROM ORVEX_PCP.LOTE_ENTRADA LE")
            << QStringLiteral("  LEFT JOIN ORVEX_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = LE.ID_ENDERECO_ALMOXARIFADO")
            << QStringLiteral("  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO")
            << (parte == 0 ? QStringLiteral("  JOIN ORVEX_MAT.CAMARA C ON C.ID_CAMARA = LE.ID_CAMARA")
                           : QStringLiteral("  JOIN ORVEX_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"))
            << QStringLiteral("  LEFT JOIN ORVEX_MAT.ALMOXARIFADO A")
            << QStringLiteral("         ON A.CODIGO_ALMOXARIFADO = COALESCE(LE.CODIGO_ALMOXARIFADO, E.CODIGO_ALMOXARIFADO)")
            << QStringLiteral(" WHERE C.CODIGO_CAMARA = :codigo_camara")
            << (parte == 0 ? QStringLiteral("   AND LE.ID_CAMARA IS NOT NULL") : QStringLiteral("   AND LE.ID_CAMARA IS NULL"))
            << QStringLiteral("   AND COALESCE(A.CODIGO_EMPRESA, LE.CODIGO_EMPRESA) = :codigo_empresa")
            << QStringLiteral("   AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0")
            << QStringLiteral("   AND (:id_endereco_almoxarifado = 0 OR E.ID_ENDERECO_ALMOXARIFADO = :id_endereco_almoxarifado)");
    }
    sql << QStringLiteral(" ORDER BY 3, 5, 2");
    return sql;
}

} // namespace

TransferenciaCaixa::TransferenciaCaixa(host::Sessao sessao, AcoesTransferencia acoes)
    : m_sessao(std::move(sessao)), m_acoes(std::move(acoes))
{
    m_caixas = cria(sqlCaixas());
}

TransferenciaCaixa::~TransferenciaCaixa() = default;

std::unique_ptr<db::Query> TransferenciaCaixa::cria(const QStringList &sql)
{
    auto q = std::make_unique<db::Query>(nullptr, m_sessao.conexao);
    q->setSql(sql);
    return q;
}

bool TransferenciaCaixa::informaCamara(Lado &lado, double codigo, bool somenteAtiva)
{
    if (codigo == 0) {
        lado.codigoCamara = 0;
        lado.idCamara = 0;
        lado.descricaoCamara.clear();
        return true;
    }
    auto q = cria({QStringLiteral("SELECT %1 ID_CAMARA, DESCRICAO FROM ORVEX_MAT.CAMARA").arg(kTag),
                   QStringLiteral(" WHERE CODIGO_CAMARA = :codigo_camara"),
                   somenteAtiva ? QStringLiteral("   AND ATIVO = 1") : QString()});
    defineFloat(*q, QStringLiteral("codigo_camara"), codigo);
    q->open();
    if (q->isEmpty()) {
        lado.codigoCamara = 0;
        lado.idCamara = 0;
        lado.descricaoCamara.clear();
        if (m_acoes.informacao)
            m_acoes.informacao(kCamaraOrigemInexistente);
        else
            host::Interacao::atual().mensagem(host::Icone::Informacao, QString(), kCamaraOrigemInexistente, host::Botoes::Ok);
        return false;
    }
    lado.codigoCamara = codigo;
    lado.idCamara = numero(q->fieldByName(QStringLiteral("id_camara")));
    lado.descricaoCamara = texto(q->fieldByName(QStringLiteral("descricao")));
    return true;
}

bool TransferenciaCaixa::informaCamaraOrigem(double codigo)
{
    return informaCamara(m_origem, codigo, false);
}

bool TransferenciaCaixa::informaCamaraDestino(double codigo)
{
    return informaCamara(m_destino, codigo, true);
}

bool TransferenciaCaixa::informaEndereco(Lado &lado, double codigo, bool verificaBloqueio)
{
    auto limpa = [&lado] {
        lado.codigoEndereco = 0;
        lado.idEndereco = 0;
        lado.descricaoEndereco = QStringLiteral("-");
    };
    if (codigo == 0) {
        limpa();
        return true;
    }
    auto q = cria({
        QStringLiteral("SELECT %1 E.DESCRICAO, E.ID_ENDERECO_ALMOXARIFADO").arg(kTag),
        QStringLiteral("  FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO E, ORVEX_MAT.CAMARA C"),
        QStringLiteral(" WHERE E.ID_CAMARA = C.ID_CAMARA AND C.CODIGO_CAMARA = :codigo_camara"),
        QStringLiteral("   AND E.BUSCA = :id_endereco_almoxarifado"),
    });
    defineFloat(*q, QStringLiteral("codigo_camara"), lado.codigoCamara);
    defineFloat(*q, QStringLiteral("id_endereco_almoxarifado"), codigo);
    q->open();
    if (q->isEmpty()) {
        limpa();
        if (m_acoes.advertencia)
            m_acoes.advertencia(kEnderecoNaoLocalizadoCamara);
        else
            host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), kEnderecoNaoLocalizadoCamara, host::Botoes::Ok);
        return false;
    }
    const double id = numero(q->fieldByName(QStringLiteral("id_endereco_almoxarifado")));
    if (verificaBloqueio) {
        auto b = cria({
            QStringLiteral("SELECT MB.DESCRICAO FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO E"),
            QStringLiteral("  JOIN ORVEX_MAT.HISTORICO_BLOQUEIO_ENDERECO H ON H.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO"),
            QStringLiteral("  JOIN ORVEX_MAT.MOTIVO_BLOQUEIO_ENDERECO MB ON MB.ID_MOTIVO_BLOQUEIO_ENDERECO = H.ID_MOTIVO_BLOQUEIO_ENDERECO"),
            QStringLiteral(" WHERE H.TIPO = 'B' AND E.SITUACAO = 'B' AND E.ID_ENDERECO_ALMOXARIFADO = :id"),
            QStringLiteral(" ORDER BY H.DATA DESC LIMIT 1"),
        });
        defineFloat(*b, QStringLiteral("id"), id);
        b->open();
        if (!b->isEmpty()) {
            limpa();
            const QString t = QCoreApplication::translate("storage", "Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"")
                              + texto(b->fieldByName(QStringLiteral("descricao"))) + kBloqueadoVerifique;
            if (m_acoes.mensagem)
                m_acoes.mensagem(t);
            else
                host::Interacao::atual().mensagem(host::Icone::Erro, QString(), t, host::Botoes::Ok);
            return false;
        }
    }
    lado.codigoEndereco = codigo;
    lado.idEndereco = id;
    lado.descricaoEndereco = texto(q->fieldByName(QStringLiteral("descricao")));
    return true;
}

bool TransferenciaCaixa::informaEnderecoOrigem(double codigo)
{
    return informaEndereco(m_origem, codigo, false);
}

bool TransferenciaCaixa::informaEnderecoDestino(double codigo)
{
    return informaEndereco(m_destino, codigo, true);
}

bool TransferenciaCaixa::podePesquisarEndereco(bool destino)
{
    if ((destino ? m_destino : m_origem).codigoCamara != 0)
        return true;
    const QString t = destino ? kInformeCamaraDestino.texto() : kInformeCamaraOrigem.texto();
    if (m_acoes.advertencia)
        m_acoes.advertencia(t);
    else
        host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), t, host::Botoes::Ok);
    return false;
}

void TransferenciaCaixa::localiza()
{
    db::Query &q = *m_caixas;
    q.close();
    defineFloat(q, QStringLiteral("codigo_camara"), m_origem.codigoCamara);
    defineFloat(q, QStringLiteral("id_endereco_almoxarifado"), m_origem.idEndereco);
    defineFloat(q, QStringLiteral("codigo_empresa"), m_sessao.empresa);
    q.open();
    m_listadaCamara = m_origem.codigoCamara;
    m_listadoEndereco = m_origem.idEndereco;
}

// The mixing refusal for a box, empty when it may go; shown by the caller once the box's
// transaction has ended, so no lock waits for the operator.
QString TransferenciaCaixa::recusaMistura(const QString &idLoteEntrada)
{
    auto q = cria({
        QStringLiteral("SELECT %1 P.CODIGO_PRODUTO, P.DESCRICAO,").arg(kTag),
        QStringLiteral("       (SELECT COUNT(*) FROM ORVEX_PCP.ENDERECAMENTO_CAIXA X"),
        QStringLiteral("          JOIN ORVEX_PCP.LOTE_ENTRADA LX ON LX.ID_LOTE_ENTRADA = X.ID_LOTE_ENTRADA"),
        QStringLiteral("         WHERE X.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO AND X.DATA_SAIDA IS NULL"),
        QStringLiteral("           AND LX.CANCELADO = 0 AND LX.ID_REQUISICAO_PRODUTO_ITEM IS NULL) CAIXAS_ENDERECADAS"),
        QStringLiteral("  FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO E"),
        QStringLiteral("  JOIN ORVEX_PCP.ENDERECAMENTO_CAIXA EC ON EC.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO"),
        QStringLiteral("       AND EC.ID_CAMARA = E.ID_CAMARA AND EC.DATA_SAIDA IS NULL"),
        QStringLiteral("  JOIN ORVEX_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = EC.ID_LOTE_ENTRADA"),
        QStringLiteral("       AND L.CANCELADO = 0 AND L.ID_REQUISICAO_PRODUTO_ITEM IS NULL"),
        QStringLiteral("  JOIN ORVEX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE E.ID_CAMARA = :id_camara AND COALESCE(E.PERMITE_MISTURAR_PRODUTOS, 1) = 0"),
        QStringLiteral("   AND (:id_endereco_almoxarifado = 0 OR E.ID_ENDERECO_ALMOXARIFADO = :id_endereco_almoxarifado)"),
        QStringLiteral("   AND P.SEQUENCIAL_PRODUTO <> (SELECT B.SEQUENCIAL_PRODUTO FROM ORVEX_PCP.LOTE_ENTRADA B"),
        QStringLiteral("                                 WHERE B.ID_LOTE_ENTRADA = :id_lote_entrada)"),
        QStringLiteral(" GROUP BY E.ID_ENDERECO_ALMOXARIFADO, P.CODIGO_PRODUTO, P.DESCRICAO"),
        QStringLiteral(" ORDER BY E.ID_ENDERECO_ALMOXARIFADO, P.CODIGO_PRODUTO LIMIT 1"),
    });
    defineFloat(*q, QStringLiteral("id_camara"), m_destino.idCamara);
    defineFloat(*q, QStringLiteral("id_endereco_almoxarifado"), m_destino.idEndereco);
    defineFloat(*q, QStringLiteral("id_lote_entrada"), idLoteEntrada.toDouble());
    q->open();
    if (q->isEmpty())
        return QString();
    return QCoreApplication::translate("storage", "Já existem ")
           + inteiro(numero(q->fieldByName(QStringLiteral("caixas_enderecadas")))) + kCaixasDoProduto
           + texto(q->fieldByName(QStringLiteral("codigo_produto"))).trimmed() + QStringLiteral(" - ")
           + texto(q->fieldByName(QStringLiteral("descricao")))
           + QCoreApplication::translate("storage", " endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!");
}

// The storage lock order (docs/architecture.md): the destination address, then the boxes in
// id order. Taken at once for a transaction that holds several boxes until its end.
void TransferenciaCaixa::travaDestinoECaixas(const QStringList &ids)
{
    if (m_destino.codigoEndereco != 0) {
        auto endereco = cria({QStringLiteral("SELECT ID_ENDERECO_ALMOXARIFADO FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO"),
                              QStringLiteral(" WHERE ID_ENDERECO_ALMOXARIFADO = :id FOR UPDATE")});
        defineFloat(*endereco, QStringLiteral("id"), m_destino.idEndereco);
        endereco->open();
    }
    auto caixas = cria({QStringLiteral("SELECT ID_LOTE_ENTRADA FROM ORVEX_PCP.LOTE_ENTRADA"),
                        QStringLiteral(" WHERE ID_LOTE_ENTRADA = ANY (CAST(:ids AS NUMERIC[]))"),
                        QStringLiteral(" ORDER BY ID_LOTE_ENTRADA FOR UPDATE")});
    db::Param &p = caixas->paramByName(QStringLiteral("ids"));
    p.setDataType(db::ParamType::String);
    p.setValue(QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}"));
    caixas->open();
}

bool TransferenciaCaixa::transfere()
{
    m_transferidas = 0;
    auto adverte = [this](const QString &t) {
        if (m_acoes.advertencia)
            m_acoes.advertencia(t);
        else
            host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), t, host::Botoes::Ok);
    };
    db::Query &lista = *m_caixas;
    if (!lista.isActive() || m_listadaCamara != m_origem.codigoCamara || m_listadoEndereco != m_origem.idEndereco) {
        adverte(kAtualizeCaixas);
        return false;
    }
    if (lista.isEmpty()) {
        adverte(kSemCaixas);
        return false;
    }
    const QString pergunta = kTodasAsCaixas + inteiro(m_origem.codigoCamara) + QStringLiteral(" - ")
                             + m_origem.descricaoCamara + kSeraoTransferidas + inteiro(m_destino.codigoCamara)
                             + QStringLiteral(" - ") + m_destino.descricaoCamara + kDesejaContinuar;
    const bool sim = m_acoes.pergunta ? m_acoes.pergunta(pergunta)
                                      : host::Interacao::atual().mensagem(host::Icone::Pergunta, QString(), pergunta,
                                                                          host::Botoes::SimNao)
                                            == host::mrSim;
    if (!sim)
        return false;
    if (m_origem.codigoCamara == 0 || m_destino.codigoCamara == 0) {
        adverte(kInformeCamaras);
        return false;
    }
    if (m_origem.codigoCamara == m_destino.codigoCamara) {
        adverte(kCamarasIguais);
        return false;
    }

    QStringList ids;
    QStringList numeros;
    const int colunaId = lista.fieldIndex(QStringLiteral("id_lote_entrada"));
    const int colunaNumero = lista.fieldIndex(QStringLiteral("numero_caixa"));
    for (int r = 0; r < lista.recordCount(); ++r) {
        ids << inteiro(numero(lista.value(r, colunaId)));
        numeros << texto(lista.value(r, colunaNumero));
    }
    const int total = int(ids.size());

    db::Database &banco = m_sessao.banco();
    if (banco.inTransaction()) {
        // Inside the host's transaction every box keeps its locks until the host ends it:
        // take them all now, in the storage order, so no box is locked after the address.
        db::Transaction trava(banco);
        travaDestinoECaixas(ids);
        trava.commit(); // the savepoint goes, its locks stay with the host's transaction
    }
    auto confere = cria({
        // Still where the list showed it, under its lock: another station may have moved,
        // shipped or cancelled it since "Localizar".
        QStringLiteral("SELECT LE.ID_LOTE_ENTRADA FROM ORVEX_PCP.LOTE_ENTRADA LE"),
        QStringLiteral("  LEFT JOIN ORVEX_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = LE.ID_ENDERECO_ALMOXARIFADO"),
        QStringLiteral(" WHERE LE.ID_LOTE_ENTRADA = :id_lote_entrada AND LE.CANCELADO = 0 AND LE.EXPEDIDO = 0"),
        QStringLiteral("   AND COALESCE(LE.ID_CAMARA, E.ID_CAMARA) = :id_camara"),
        QStringLiteral("   AND (:id_endereco_almoxarifado = 0 OR LE.ID_ENDERECO_ALMOXARIFADO = :id_endereco_almoxarifado)"),
        QStringLiteral("   FOR UPDATE OF LE"),
    });
    auto endereco = cria({QStringLiteral("SELECT ID_ENDERECO_ALMOXARIFADO FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO"),
                          QStringLiteral(" WHERE ID_ENDERECO_ALMOXARIFADO = :id FOR UPDATE")});
    auto chamada = cria({QStringLiteral("CALL pkg_enderecamento_caixa.transferir_caixa_camara_end("
                                        ":p_id_camara_destino, :id_lote_entrada, :id_endereco)")});
    QStringList puladas;
    auto avisaPuladas = [&] {
        if (!puladas.isEmpty())
            adverte(kCaixasPuladas + puladas.join(QStringLiteral(", ")));
    };
    QString recusa;
    for (int i = 0; i < total; ++i) {
        if (m_acoes.progresso)
            m_acoes.progresso(i + 1, total);
        const double id = ids.at(i).toDouble();
        // Each box is committed on its own (a savepoint inside a host's transaction): a box
        // that fails leaves the boxes moved before it where they went.
        db::Transaction transacao(banco);
        try {
            if (m_destino.codigoEndereco != 0) {
                // the storage lock order: the address before the box
                defineFloat(*endereco, QStringLiteral("id"), m_destino.idEndereco);
                endereco->open();
                endereco->close();
            }
            defineFloat(*confere, QStringLiteral("id_lote_entrada"), id);
            defineFloat(*confere, QStringLiteral("id_camara"), m_origem.idCamara);
            defineFloat(*confere, QStringLiteral("id_endereco_almoxarifado"), m_origem.idEndereco);
            confere->open();
            const bool presente = !confere->isEmpty();
            confere->close();
            if (!presente) {
                transacao.rollback();
                puladas << numeros.at(i);
                continue;
            }
            recusa = recusaMistura(ids.at(i));
            if (!recusa.isEmpty()) {
                transacao.rollback();
                break;
            }
            defineFloat(*chamada, QStringLiteral("p_id_camara_destino"), m_destino.idCamara);
            defineFloat(*chamada, QStringLiteral("id_lote_entrada"), id);
            defineFloat(*chamada, QStringLiteral("id_endereco"),
                        m_destino.codigoEndereco != 0 ? QVariant(m_destino.idEndereco) : QVariant());
            chamada->execSql();
            transacao.commit();
        } catch (const db::DatabaseError &e) {
            try {
                transacao.rollback(); // before any message: no lock waits for the operator
            } catch (...) {
            }
            avisaPuladas();
            if (m_acoes.progresso)
                m_acoes.progresso(0, 0);
            if (e.isConnectionLost())
                throw;
            // The operator learns which box failed; the boxes before it stay moved.
            throw db::DatabaseError(kErroNaCaixa + numeros.at(i) + kAnterioresTransferidas + e.message(), e.sqlState(),
                                    e.detail(), e.hint(), e.context());
        }
        ++m_transferidas;
    }
    if (!recusa.isEmpty()) {
        if (m_acoes.mensagem)
            m_acoes.mensagem(recusa);
        else
            host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), recusa, host::Botoes::Ok);
    }
    avisaPuladas();
    if (m_acoes.progresso)
        m_acoes.progresso(0, 0);
    localiza();
    return recusa.isEmpty();
}

QString TransferenciaCaixa::sqlPesquisaCamara(bool destino) const
{
    return QStringLiteral("SELECT %1 DISTINCT C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\", "
                          "C.NUMERO_CAMARA \"Número Câmara\"\n"
                          "  FROM ORVEX_MAT.CAMARA C, ORVEX_MAT.ENDERECO_ALMOXARIFADO EA, %2 A\n"
                          " WHERE C.ID_CAMARA = EA.ID_CAMARA AND EA.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
                          "   AND A.CODIGO_EMPRESA = PKG_ORVEX.GET_EMPRESA() AND C.ATIVO = 1\n"
                          " ORDER BY C.DESCRICAO")
        .arg(kTag, destino ? QStringLiteral("ORVEX_MAT.V_ALMOXARIFADO") : QStringLiteral("ORVEX_MAT.ALMOXARIFADO"));
}

QString TransferenciaCaixa::sqlPesquisaEndereco(bool destino)
{
    // The typed chamber reaches the statement through the session's scratch table.
    const int chave = destino ? kChaveDestino : kChaveOrigem;
    auto limpa = cria({QStringLiteral("DELETE FROM ORVEX.CLAUSULA_IN WHERE CHAVE = :chave")});
    limpa->paramByName(QStringLiteral("chave")).setValue(chave);
    limpa->execSql();
    auto insere = cria({QStringLiteral("INSERT INTO ORVEX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:chave, :numero)")});
    insere->paramByName(QStringLiteral("chave")).setValue(chave);
    defineFloat(*insere, QStringLiteral("numero"), (destino ? m_destino : m_origem).codigoCamara);
    insere->execSql();
    return QStringLiteral("SELECT %1 E.BUSCA \"Código\", E.DESCRICAO \"Descrição\"\n"
                          "  FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO E, ORVEX_MAT.CAMARA C\n"
                          " WHERE E.ID_CAMARA = C.ID_CAMARA AND COALESCE(E.ATIVO, 0) = 1\n"
                          "   AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM ORVEX.CLAUSULA_IN WHERE CHAVE = %2)\n"
                          " ORDER BY E.DESCRICAO")
        .arg(kTag)
        .arg(chave);
}

} // namespace storage
