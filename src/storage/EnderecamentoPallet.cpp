/*
 * Drives the storing and removal of pallets on warehouse addresses: operation 'E' allocates the
 * read pallets to an address, and 'S' releases them. processaCodigo sends each read code to
 * informaCamara, informaEndereco or lePallet. An accepted pallet joins m_pallets, and lePallet
 * immediately calls confirma, which runs the server procedures for every collected pallet inside
 * one transaction. The grid query m_lista binds m_pallets as one array, so changing the operation
 * or the address empties the list. Parameters are read once and cached, and warnings raised during
 * the transaction are queued in m_avisosAdiados and shown only after it ends.
 */
#include "storage/EnderecamentoPallet.h"

#include "db/DatabaseError.h"
#include "db/Campos.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "codigos/DecodificadorCodigo.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace storage {

namespace {

using db::defineFloat;
using db::inteiro;
using db::numero;
using db::texto;

// Both markers are spliced into statements as SQL comments, so they reach the server without
// changing what the statements select.
const QString kTag6304 = QStringLiteral("/*PRG# 6304*/");
const QString kTag6886 = QStringLiteral("/*PRG# 6886*/");

// The session scratch key that hands the typed chamber to the address search.
constexpr int kChaveCamaraPesquisa = 61;

// The occupancy of an address, always counted live.
const QString kOcupacao = QStringLiteral(
    "(SELECT COUNT(*) FROM ORVEX_PCP.PALLET PO WHERE PO.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO)");

// An address that can take one more pallet. A single address counts as taken by its flag
// or by a pallet on it, and a blocked one is never proposed.
QString disponivel()
{
    // The text starts with AND, so it can only be appended after a WHERE clause that aliases the
    // address table as E. 'L' addresses are always offered. For a collective address with
    // NUMERO_POSICOES 4, three pallets still qualify, but four do not.
    return QStringLiteral("   AND E.SITUACAO <> 'B'"
                          "   AND ((E.TIPO_ENDERECO = 'U' AND E.ALOCADO = 0 AND %1 = 0)"
                          "        OR E.TIPO_ENDERECO = 'L'"
                          "        OR (E.TIPO_ENDERECO = 'C' AND %1 < E.NUMERO_POSICOES))")
        .arg(kOcupacao);
}

} // namespace

// The decoder is built from the member m_sessao rather than the moved-from parameter, so it relies
// on m_sessao being initialised first.
EnderecamentoPallet::EnderecamentoPallet(host::Sessao sessao, AcoesEnderecamento acoes)
    : m_sessao(std::move(sessao)), m_acoes(std::move(acoes)),
      m_decodificador(std::make_unique<codigos::DecodificadorCodigo>(kTag6304, m_sessao.conexao))
{
    // Returns one row per handled pallet, with its live box count. COUNT(1) OVER () repeats the
    // total row count on every row. The LEFT JOINs keep a pallet that has no product, client,
    // address or contract.
    m_lista = cria({
        QStringLiteral("SELECT %1 PA.ID_PALLET, PA.TIPO,").arg(kTag6304),
        QStringLiteral("       CASE PA.TIPO WHEN 'M' THEN 'MISTO' WHEN 'N' THEN 'NORMAL' END TIPO_DESCRICAO,"),
        QStringLiteral("       PA.ID_CAMARA, PA.ID_CONTRATO, PA.SITUACAO,"),
        QStringLiteral("       CASE PA.SITUACAO WHEN 'C' THEN 'COMPLETO' WHEN 'I' THEN 'INCOMPLETO' WHEN 'A' THEN 'ABERTO' END SITUACAO_DESCRICAO,"),
        QStringLiteral("       CASE WHEN PA.TIPO = 'M' THEN 'MISTO'"),
        QStringLiteral("            ELSE SUBSTR(LPAD(TRIM(PR.CODIGO_PRODUTO), 8, '0') || ' - ' || PR.DESCRICAO, 1, 100) END PRODUTO,"),
        QStringLiteral("       SUBSTR(CL.CODIGO_CLIENTE || ' - ' || CL.RAZAO_SOCIAL, 1, 100) CLIENTE,"),
        QStringLiteral("       (SELECT COUNT(*) FROM ORVEX_PCP.LOTE_ENTRADA LE WHERE LE.ID_PALLET = PA.ID_PALLET) QUANTIDADE_CAIXA,"),
        QStringLiteral("       PA.ID_ENDERECO_ALMOXARIFADO,"),
        QStringLiteral("       E.BUSCA || ' - ' || E.DESCRICAO ENDERECO,"),
        QStringLiteral("       C.CODIGO_CAMARA, C.CODIGO_CAMARA || ' - ' || C.DESCRICAO CAMARA,"),
        QStringLiteral("       CT.ID_CONTRATO || ' - ' || CT.DESCRICAO CONTRATO,"),
        QStringLiteral("       COUNT(1) OVER () QTDE_PALLET, PA.ID_DESTINO_ABATE,"),
        QStringLiteral("       CASE PA.ORIGEM WHEN 'E' THEN 'Estocagem' WHEN 'R' THEN 'Recepção' WHEN 'P' THEN 'Producao' END ORIGEM"),
        QStringLiteral("  FROM ORVEX_PCP.PALLET PA"),
        QStringLiteral("  LEFT JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PA.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN ORVEX_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = PA.CODIGO_CLIENTE"),
        QStringLiteral("  LEFT JOIN ORVEX_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = PA.ID_ENDERECO_ALMOXARIFADO"),
        QStringLiteral("  LEFT JOIN ORVEX_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"),
        QStringLiteral("  LEFT JOIN ORVEX_PCP.CONTRATO CT ON CT.ID_CONTRATO = PA.ID_CONTRATO"),
        // the handled pallets, bound as one array
        QStringLiteral(" WHERE PA.ID_PALLET = ANY (CAST(:pallets AS NUMERIC[]))"),
        QStringLiteral(" ORDER BY PA.ID_PALLET"),
    });
    // Opens the list at once with an empty array, so the grid starts active and holds no rows.
    reiniciaLista();
}

EnderecamentoPallet::~EnderecamentoPallet() = default;

// Each query has no Qt parent and uses the session connection, so the returned unique_ptr is its
// only owner.
std::unique_ptr<db::Query> EnderecamentoPallet::cria(const QStringList &sql)
{
    auto q = std::make_unique<db::Query>(nullptr, m_sessao.conexao);
    q->setSql(sql);
    return q;
}

// Loaded on the first call only. When the company has no row, the default-built Parametros is
// cached, so the query is not repeated.
const EnderecamentoPallet::Parametros &EnderecamentoPallet::parametros()
{
    if (!m_parametros) {
        auto q = cria({
            QStringLiteral("select /*PRG# 6312*/ p.mensagem_automatica, p.imp_etiqueta_montagem_pallet,"),
            QStringLiteral("       p.informa_camara_enderecamento"),
            QStringLiteral("  from orvex_pcp.parametros p where p.codigo_empresa = :codigo_empresa"),
        });
        defineFloat(*q, QStringLiteral("codigo_empresa"), m_sessao.empresa);
        q->open();
        Parametros p;
        if (!q->isEmpty()) {
            // mensagemAutomatica holds only for exactly 1, while informaCamara holds for any
            // non-zero value.
            p.mensagemAutomatica = numero(q->fieldByName(QStringLiteral("mensagem_automatica"))) == 1;
            p.informaCamara = numero(q->fieldByName(QStringLiteral("informa_camara_enderecamento"))) != 0;
        }
        m_parametros = std::make_unique<Parametros>(p);
    }
    return *m_parametros;
}

// Queued while confirma runs its transaction. Otherwise it goes to the caller's callback, or to a
// modal host message when none was given.
void EnderecamentoPallet::aviso(const QString &t)
{
    if (m_avisosAdiados) {
        *m_avisosAdiados << t;
        return;
    }
    if (m_acoes.aviso)
        m_acoes.aviso(t);
    else
        host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), t, host::Botoes::Ok);
}

// Errors are never queued and are shown at once, even during confirma.
void EnderecamentoPallet::erro(const QString &t)
{
    if (m_acoes.erro)
        m_acoes.erro(t);
    else
        host::Interacao::atual().mensagem(host::Icone::Erro, QString(), t, host::Botoes::Ok);
}

void EnderecamentoPallet::defineOperacao(QChar operacao)
{
    m_operacao = operacao;
    // Pallets gathered under one operation must not be confirmed under another, so the list
    // restarts empty.
    reiniciaLista();
}

// ---- destination ----

bool EnderecamentoPallet::informaCamara(double codigo)
{
    // Zero clears the chamber code and description and always succeeds. m_idCamara keeps its
    // value, and lePallet drops it when the code is zero.
    if (codigo == 0) {
        m_codigoCamara = 0;
        m_descricaoCamara.clear();
        return true;
    }
    // The chamber must be active and own at least one address in a warehouse of the session's
    // company. DISTINCT folds the one row per address into a single row.
    auto q = cria({
        QStringLiteral("SELECT %1 DISTINCT C.ID_CAMARA, C.DESCRICAO").arg(kTag6886),
        QStringLiteral("  FROM ORVEX_MAT.CAMARA C, ORVEX_MAT.ENDERECO_ALMOXARIFADO EA, ORVEX_MAT.V_ALMOXARIFADO A"),
        QStringLiteral(" WHERE C.ID_CAMARA = EA.ID_CAMARA AND EA.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"),
        QStringLiteral("   AND A.CODIGO_EMPRESA = :codigo_empresa AND C.ATIVO = 1 AND C.CODIGO_CAMARA = :codigo_camara"),
    });
    defineFloat(*q, QStringLiteral("codigo_empresa"), m_sessao.empresa);
    defineFloat(*q, QStringLiteral("codigo_camara"), codigo);
    q->open();
    // On a miss, only the description is cleared. The previous code and id stay set.
    if (q->isEmpty()) {
        m_descricaoCamara.clear();
        erro(kCamaraNaoEncontrada);
        return false;
    }
    // Re-entering the same chamber keeps the collected pallets.
    if (codigo != m_codigoCamara)
        m_pallets.clear(); // a new chamber starts a new list (the grid follows on the next refresh)
    m_codigoCamara = codigo;
    m_idCamara = q->fieldByName(QStringLiteral("id_camara"));
    m_descricaoCamara = texto(q->fieldByName(QStringLiteral("descricao")));

    // Proposes the first available address of the chamber, ordered by description. Blocked
    // addresses are already excluded by disponivel.
    auto livre = cria({
        QStringLiteral("SELECT %1 E.ID_ENDERECO_ALMOXARIFADO, E.BUSCA CODIGO_ENDERECO, E.DESCRICAO, E.ID_DESTINO_ABATE").arg(kTag6886),
        QStringLiteral("  FROM ORVEX_MAT.ALMOXARIFADO A, ORVEX_MAT.CAMARA C, ORVEX_MAT.ENDERECO_ALMOXARIFADO E"),
        QStringLiteral(" WHERE A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO AND C.ID_CAMARA = E.ID_CAMARA"),
        QStringLiteral("   AND E.ATIVO = 1 AND C.CODIGO_CAMARA = :codigo_camara AND A.CODIGO_EMPRESA = :codigo_empresa"),
        disponivel(),
        QStringLiteral(" ORDER BY E.DESCRICAO LIMIT 1"),
    });
    defineFloat(*livre, QStringLiteral("codigo_empresa"), m_sessao.empresa);
    defineFloat(*livre, QStringLiteral("codigo_camara"), codigo);
    livre->open();
    // When the chamber has no free address, the previously chosen address stays current.
    if (!livre->isEmpty()) {
        m_codigoEndereco = numero(livre->fieldByName(QStringLiteral("codigo_endereco")));
        m_descricaoEndereco = texto(livre->fieldByName(QStringLiteral("descricao")));
        m_idEndereco = livre->fieldByName(QStringLiteral("id_endereco_almoxarifado"));
        m_mercadoEndereco = livre->fieldByName(QStringLiteral("id_destino_abate"));
    }
    return true;
}

bool EnderecamentoPallet::informaEndereco(double codigo)
{
    const double anterior = m_codigoEndereco;
    // The list restarts whenever the address code ends up different from before, whether the new
    // address was accepted or refused. Example: with address 12 and two pallets read, typing a
    // refused 15 sets the code to 0, which differs from 12, so both pallets leave the list.
    auto fim = [&](bool ok) {
        if (m_codigoEndereco != anterior)
            reiniciaLista();
        return ok;
    };
    // Only the code and description are cleared. Because the code is 0, processaCodigo then
    // refuses pallet reads in entry mode.
    if (codigo == 0) {
        m_codigoEndereco = 0;
        m_descricaoEndereco.clear();
        return fim(true);
    }
    // Without the chamber parameter, binding 0 makes ':codigo_camara = 0' true, so the address is
    // searched across every chamber of the company.
    if (!parametros().informaCamara)
        m_codigoCamara = 0;
    auto q = cria({
        QStringLiteral("SELECT %1 E.ID_ENDERECO_ALMOXARIFADO, E.BUSCA CODIGO_ENDERECO, E.DESCRICAO,").arg(kTag6304),
        QStringLiteral("       C.CODIGO_CAMARA, C.ID_CAMARA, C.DESCRICAO DESCRICAO_CAMARA, E.TIPO_ENDERECO, E.ALOCADO,"),
        QStringLiteral("       %1 NUMERO_PALLET_ENDERECADOS, E.NUMERO_POSICOES, E.ID_DESTINO_ABATE").arg(kOcupacao),
        QStringLiteral("  FROM ORVEX_MAT.ALMOXARIFADO A, ORVEX_MAT.CAMARA C, ORVEX_MAT.ENDERECO_ALMOXARIFADO E"),
        QStringLiteral(" WHERE A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO AND C.ID_CAMARA = E.ID_CAMARA"),
        QStringLiteral("   AND E.ATIVO = 1 AND E.TIPO_ENDERECO IN ('U', 'L', 'C')"),
        QStringLiteral("   AND A.CODIGO_EMPRESA = :codigo_empresa"),
        QStringLiteral("   AND (:codigo_camara = 0 OR C.CODIGO_CAMARA = :codigo_camara)"),
        QStringLiteral("   AND E.BUSCA = :codigo_endereco"),
    });
    defineFloat(*q, QStringLiteral("codigo_empresa"), m_sessao.empresa);
    defineFloat(*q, QStringLiteral("codigo_camara"), m_codigoCamara);
    defineFloat(*q, QStringLiteral("codigo_endereco"), codigo);
    q->open();
    if (q->isEmpty()) {
        aviso(kEnderecoNaoEncontrado);
        // cleared like every other refusal, so no pallet is read onto an unknown address
        m_idEndereco = 0.0;
        m_descricaoEndereco.clear();
        m_codigoEndereco = 0;
        return fim(false);
    }
    // Refusals are tested in order: a single address with any pallet, then a single address
    // flagged as allocated, then a full collective address. 'L' addresses are never refused here.
    // Example: a 'C' address with 6 positions and 6 pallets produces a message quoting 6 and 6.
    const QString tipo = texto(q->fieldByName(QStringLiteral("tipo_endereco")));
    const double ocupacao = numero(q->fieldByName(QStringLiteral("numero_pallet_enderecados")));
    const double posicoes = numero(q->fieldByName(QStringLiteral("numero_posicoes")));
    const double idEndereco = numero(q->fieldByName(QStringLiteral("id_endereco_almoxarifado")));
    QString recusa;
    if (tipo == QLatin1String("U") && ocupacao > 0)
        recusa = kEnderecoUnicoOcupado;
    else if (tipo == QLatin1String("U") && numero(q->fieldByName(QStringLiteral("alocado"))) == 1)
        recusa = kEnderecoJaAlocado;
    else if (tipo == QLatin1String("C") && ocupacao >= posicoes)
        recusa = kColetivoCapacidade + inteiro(posicoes) + kColetivoPallets + QStringLiteral("\r") + kColetivoJaExistem
                 + inteiro(ocupacao) + kColetivoEnderecados;
    if (!recusa.isEmpty()) {
        aviso(recusa);
        m_codigoEndereco = 0;
        return fim(false);
    }
    // The block check runs last and shows its own error through erro.
    if (!verificaBloqueio(idEndereco)) {
        m_codigoEndereco = 0;
        return fim(false);
    }
    // Only an accepted address replaces the stored id and market.
    m_codigoEndereco = codigo;
    m_idEndereco = idEndereco;
    m_descricaoEndereco = texto(q->fieldByName(QStringLiteral("descricao")));
    m_mercadoEndereco = q->fieldByName(QStringLiteral("id_destino_abate"));
    if (!parametros().informaCamara) {
        // the chamber always follows the address
        m_codigoCamara = numero(q->fieldByName(QStringLiteral("codigo_camara")));
        m_idCamara = q->fieldByName(QStringLiteral("id_camara"));
        m_descricaoCamara = texto(q->fieldByName(QStringLiteral("descricao_camara")));
    }
    return fim(true);
}

bool EnderecamentoPallet::escolheEndereco(double codigo)
{
    // Looks the code up without filtering by type, activity or company. The search statement from
    // sqlPesquisaEndereco has already applied disponivel.
    auto q = cria({
        QStringLiteral("SELECT E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO, E.ID_DESTINO_ABATE,"),
        QStringLiteral("       C.CODIGO_CAMARA, C.ID_CAMARA, C.DESCRICAO DESCRICAO_CAMARA"),
        QStringLiteral("  FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO E"),
        QStringLiteral("  LEFT JOIN ORVEX_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"),
        QStringLiteral(" WHERE E.BUSCA = :busca LIMIT 1"),
    });
    defineFloat(*q, QStringLiteral("busca"), codigo);
    q->open();
    // An unknown code leaves every field unchanged.
    if (q->isEmpty())
        return false;
    const double id = numero(q->fieldByName(QStringLiteral("id_endereco_almoxarifado")));
    const double anterior = m_codigoEndereco;
    m_codigoEndereco = codigo;
    m_idEndereco = id;
    m_mercadoEndereco = q->fieldByName(QStringLiteral("id_destino_abate"));
    if (!parametros().informaCamara) {
        // the chamber follows the chosen address as it follows a typed one
        m_codigoCamara = numero(q->fieldByName(QStringLiteral("codigo_camara")));
        m_idCamara = q->fieldByName(QStringLiteral("id_camara"));
        m_descricaoCamara = texto(q->fieldByName(QStringLiteral("descricao_camara")));
    }
    // The address is stored before the block check. A blocked pick therefore still becomes current
    // while false is returned.
    const bool livre = verificaBloqueio(id);
    m_descricaoEndereco = texto(q->fieldByName(QStringLiteral("descricao")));
    if (anterior != codigo)
        reiniciaLista();
    return livre;
}

bool EnderecamentoPallet::verificaBloqueio(double idEndereco)
{
    // An address counts as blocked only when its SITUACAO is 'B' and a 'B' history row exists. The
    // newest row supplies the reason's description. An address marked 'B' that has no history row
    // passes.
    auto q = cria({
        QStringLiteral("SELECT MB.DESCRICAO, H.OBSERVACAO MOTIVO_BLOQUEIO, H.DATA, H.TIPO"),
        QStringLiteral("  FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO E"),
        QStringLiteral("  JOIN ORVEX_MAT.HISTORICO_BLOQUEIO_ENDERECO H ON H.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO"),
        QStringLiteral("  JOIN ORVEX_MAT.MOTIVO_BLOQUEIO_ENDERECO MB ON MB.ID_MOTIVO_BLOQUEIO_ENDERECO = H.ID_MOTIVO_BLOQUEIO_ENDERECO"),
        QStringLiteral(" WHERE H.TIPO = 'B' AND E.SITUACAO = 'B' AND E.ID_ENDERECO_ALMOXARIFADO = :id_endereco_almoxarifado"),
        QStringLiteral(" ORDER BY H.DATA DESC LIMIT 1"),
    });
    defineFloat(*q, QStringLiteral("id_endereco_almoxarifado"), idEndereco);
    q->open();
    if (q->isEmpty())
        return true;
    erro(kEnderecoBloqueado + texto(q->fieldByName(QStringLiteral("descricao"))) + QStringLiteral("\" !"));
    return false;
}

// ---- codes ----

ResultadoCodigo EnderecamentoPallet::processaCodigo(const QString &codigo)
{
    const QString dados = codigo.trimmed();
    if (dados.isEmpty())
        return ResultadoCodigo::Ignorado;
    // The first letter picks the code kind: 'C' is a chamber id, 'E' is an address id, and
    // anything else is read as a pallet.
    const QChar primeiro = dados.at(0).toUpper();
    const bool entrada = m_operacao == QLatin1Char('E');
    if (primeiro == QLatin1Char('C') || primeiro == QLatin1Char('E')) {
        // In removal mode, chamber and address codes are ignored.
        if (!entrada)
            return ResultadoCodigo::Ignorado;
        QString resto = dados.toUpper();
        // Every occurrence of the letter is blanked, not just the first. "c 17" becomes " 17" and
        // reads as 17, while "E1E2" becomes " 1 2", fails to convert and is refused.
        resto.replace(primeiro, QLatin1Char(' '));
        bool ok = false;
        const double id = resto.trimmed().toDouble(&ok);
        if (!ok)
            return ResultadoCodigo::Recusado;
        if (primeiro == QLatin1Char('C')) {
            // Chamber codes are ignored unless the operator is allowed to choose a chamber.
            if (!parametros().informaCamara)
                return ResultadoCodigo::Ignorado;
            auto q = cria({QStringLiteral("SELECT CODIGO_CAMARA FROM ORVEX_MAT.CAMARA WHERE ID_CAMARA = :id")});
            defineFloat(*q, QStringLiteral("id"), id);
            q->open();
            // An unknown id becomes -1. Because -1 is non-zero, it goes through informaCamara's
            // lookup and error instead of the clearing branch that 0 would take.
            return informaCamara(q->isEmpty() ? -1 : numero(q->fieldByName(QStringLiteral("codigo_camara"))))
                       ? ResultadoCodigo::Camara
                       : ResultadoCodigo::Recusado;
        }
        auto q = cria({QStringLiteral("SELECT BUSCA FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO WHERE ID_ENDERECO_ALMOXARIFADO = :id")});
        defineFloat(*q, QStringLiteral("id"), id);
        q->open();
        return informaEndereco(q->isEmpty() ? -1 : numero(q->fieldByName(QStringLiteral("busca"))))
                   ? ResultadoCodigo::Endereco
                   : ResultadoCodigo::Recusado;
    }
    // Pallets can always be read in removal mode. In entry mode they need a chosen address first.
    if (!entrada || m_codigoEndereco != 0)
        return lePallet(dados) ? ResultadoCodigo::Pallet : ResultadoCodigo::Recusado;
    aviso(kInformeEndereco);
    return ResultadoCodigo::Recusado;
}

// A pallet market of 0 or null counts as no market. Example: pallet market 3 on address market 5
// differs, while any pallet on an address whose market is null does not.
bool EnderecamentoPallet::mercadoDifere(const QVariant &mercadoPallet) const
{
    // An address without a market of its own takes pallets of every market.
    return numero(mercadoPallet) > 0 && !m_mercadoEndereco.isNull()
           && numero(mercadoPallet) != numero(m_mercadoEndereco);
}

bool EnderecamentoPallet::lePallet(const QString &codigo)
{
    const QString dados = codigo.trimmed();
    QString resto;
    double id = 0;
    // A code not starting with 'P' is tried as an SSCC. Anything else must be 'P' followed by a
    // number.
    if (!dados.isEmpty() && dados.at(0).toUpper() != QLatin1Char('P')
        && m_decodificador->interpreta(dados).tipo == codigos::TipoCodigo::PalletSscc) {
        // The pallet's SSCC; one of another company's prefix is a pallet we do not have.
        const std::optional<double> n = m_decodificador->numeroPallet(dados);
        // resto is only the text quoted in messages. When the decoder gives no number, id -1 makes
        // the lookup below fail with the not-found warning.
        resto = n ? QString::number(*n, 'f', 0) : codigos::Apara(dados);
        id = n.value_or(-1);
    } else {
        if (dados.isEmpty() || dados.at(0).toUpper() != QLatin1Char('P')) {
            aviso(kForaPadraoPrimeira + dados.left(1) + QStringLiteral("\""));
            return false;
        }
        resto = dados.mid(1).trimmed();
        bool ok = false;
        id = resto.toDouble(&ok);
        if (!ok) {
            aviso(kForaPadraoNumerico + resto + kDeveSerNumerico);
            return false;
        }
    }
    auto q = cria({
        QStringLiteral("SELECT %1 P.*, CASE P.SITUACAO WHEN 'C' THEN 'COMPLETO' WHEN 'I' THEN 'INCOMPLETO'").arg(kTag6304),
        QStringLiteral("       WHEN 'A' THEN 'ABERTO' WHEN 'E' THEN 'ENCERRADO' END SITUACAO_DESCRICAO"),
        QStringLiteral("  FROM ORVEX_PCP.PALLET P WHERE P.ID_PALLET = :id_pallet"),
    });
    defineFloat(*q, QStringLiteral("id_pallet"), id);
    q->open();
    if (q->isEmpty()) {
        aviso(QCoreApplication::translate("storage", "Pallet \"") + resto + kPalletNaoEncontrado);
        return false;
    }
    const QString situacao = texto(q->fieldByName(QStringLiteral("situacao")));
    // Both operations accept only complete ('C') or incomplete ('I') pallets.
    if (situacao != QLatin1String("C") && situacao != QLatin1String("I")) {
        aviso(kOperacaoNaoPermitidaPallet + resto + kEsta + texto(q->fieldByName(QStringLiteral("situacao_descricao")))
              + QStringLiteral("\" !"));
        return false;
    }
    const QVariant mercado = q->fieldByName(QStringLiteral("id_destino_abate"));
    // Mixing and market checks apply only to entry. Removal accepts any pallet that passed the
    // status check.
    if (m_operacao == QLatin1Char('E')) {
        // The chamber id was read with the chamber (or the address); no chamber typed, none
        // sent, and the server takes the address's.
        if (m_codigoCamara == 0)
            m_idCamara = QVariant();
        if (!verificaMistura(id, m_idEndereco, m_idCamara))
            return false;
        if (mercadoDifere(mercado)) {
            aviso(kMercadoDifere);
            return false;
        }
    }
    // A pallet read twice is kept once, but the second read still triggers a new confirmation.
    if (!m_pallets.contains(id))
        m_pallets << id;
    // The read pallet's market travels with it, so confirma can skip reloading the list.
    const PalletLido lido{id, mercado};
    return confirma(&lido);
}

// Both queries look only at addresses of the chamber that forbid mixing products. An address id of
// 0 widens the check to every such address in the chamber. The first query refuses a pallet whose
// product differs from one already stored there. A read pallet with no product, or one not found,
// compares against 0, so every stored product counts. The second query refuses a pallet with no
// product at all.
bool EnderecamentoPallet::verificaMistura(double idPallet, const QVariant &idEndereco, const QVariant &idCamara)
{
    // No chamber given: the address's own, where the server will store the pallet.
    const QString camara = QStringLiteral(
        "COALESCE(:id_camara, (SELECT X.ID_CAMARA FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO X"
        " WHERE X.ID_ENDERECO_ALMOXARIFADO = :id_endereco_almoxarifado))");
    auto produtos = cria({
        QStringLiteral("SELECT P.CODIGO_PRODUTO, P.DESCRICAO, %1 QTDE_PALLETS").arg(kOcupacao),
        QStringLiteral("  FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO E"),
        QStringLiteral("  JOIN ORVEX_PCP.PALLET PA ON PA.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO AND PA.ID_CAMARA = E.ID_CAMARA"),
        QStringLiteral("  JOIN ORVEX_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PA.SEQUENCIAL_PRODUTO"),
        QStringLiteral(" WHERE E.ID_CAMARA = %1 AND E.PERMITE_MISTURAR_PRODUTOS = 0").arg(camara),
        QStringLiteral("   AND (:id_endereco_almoxarifado = 0 OR E.ID_ENDERECO_ALMOXARIFADO = :id_endereco_almoxarifado)"),
        QStringLiteral("   AND P.SEQUENCIAL_PRODUTO <> COALESCE((SELECT T.SEQUENCIAL_PRODUTO FROM ORVEX_PCP.PALLET T"),
        QStringLiteral("                                          WHERE T.ID_PALLET = :id_pallet_leitura), 0)"),
        QStringLiteral(" GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO, E.ID_ENDERECO_ALMOXARIFADO"),
        QStringLiteral(" ORDER BY E.ID_ENDERECO_ALMOXARIFADO, P.CODIGO_PRODUTO"),
    });
    // A null chamber binds NULL, so the COALESCE in the statement falls back to the address's
    // chamber.
    defineFloat(*produtos, QStringLiteral("id_camara"), idCamara);
    defineFloat(*produtos, QStringLiteral("id_endereco_almoxarifado"), numero(idEndereco));
    defineFloat(*produtos, QStringLiteral("id_pallet_leitura"), idPallet);
    produtos->open();
    if (!produtos->isEmpty()) {
        // Only the first row, ordered by address and product, is reported. Its count is every
        // pallet on that address, not only pallets of that product.
        aviso(kJaExistem + inteiro(numero(produtos->fieldByName(QStringLiteral("qtde_pallets")))) + kPalletsDoProduto
              + texto(produtos->fieldByName(QStringLiteral("codigo_produto"))).trimmed() + QStringLiteral(" - ")
              + texto(produtos->fieldByName(QStringLiteral("descricao"))) + kNaoMisturar);
        return false;
    }
    auto misto = cria({
        QStringLiteral("SELECT 1 FROM ORVEX_MAT.ENDERECO_ALMOXARIFADO E"),
        QStringLiteral(" WHERE E.ID_CAMARA = %1 AND E.PERMITE_MISTURAR_PRODUTOS = 0").arg(camara),
        QStringLiteral("   AND (:id_endereco_almoxarifado = 0 OR E.ID_ENDERECO_ALMOXARIFADO = :id_endereco_almoxarifado)"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM ORVEX_PCP.PALLET T"),
        QStringLiteral("                WHERE T.SEQUENCIAL_PRODUTO IS NULL AND T.ID_PALLET = :id_pallet_leitura)"),
        QStringLiteral(" LIMIT 1"),
    });
    defineFloat(*misto, QStringLiteral("id_camara"), idCamara);
    defineFloat(*misto, QStringLiteral("id_endereco_almoxarifado"), numero(idEndereco));
    defineFloat(*misto, QStringLiteral("id_pallet_leitura"), idPallet);
    misto->open();
    if (!misto->isEmpty()) {
        aviso(kMistoNaoPermitido);
        return false;
    }
    return true;
}

// ---- commit ----

bool EnderecamentoPallet::confirma()
{
    return confirma(nullptr);
}

// The pallets to confirm after a read without reloading the list: the others as the list
// last showed them, the one just read as it was read. False when the list does not hold
// every other pallet (a reload failed, or one was deleted meanwhile): the caller reloads it.
bool EnderecamentoPallet::linhasSemReler(const PalletLido &lido, QList<Linha> &linhas) const
{
    // If the list is inactive, the map stays empty, so any other collected pallet makes this
    // return false.
    const db::Query &l = *m_lista;
    QHash<double, QVariant> mercados;
    if (l.isActive()) {
        const int colId = l.fieldIndex(QStringLiteral("id_pallet"));
        const int colMercado = l.fieldIndex(QStringLiteral("id_destino_abate"));
        for (int r = 0; r < l.recordCount(); ++r)
            mercados.insert(numero(l.value(r, colId)), l.value(r, colMercado));
    }
    linhas.clear();
    for (double id : m_pallets) {
        // The pallet just read is marked as verified, because lePallet has already run
        // verificaMistura for it.
        if (id == lido.id) {
            linhas << Linha{id, lido.mercado, true};
            continue;
        }
        const auto it = mercados.constFind(id);
        if (it == mercados.cend())
            return false;
        linhas << Linha{id, it.value(), false};
    }
    // the server locks the pallets one call at a time: always in id order, like the list
    std::sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.id < b.id; });
    return true;
}

bool EnderecamentoPallet::confirma(const PalletLido *lido)
{
    // Two ways to build the lines. The fast path uses the read pallet plus the list as last shown.
    // Otherwise, after a read, the list is reloaded and the lines come from its rows. confirma()
    // with no read pallet uses the list as it stands, without reloading, and every line is
    // unverified.
    const bool operacaoValida = m_operacao == QLatin1Char('E') || m_operacao == QLatin1Char('S');
    QList<Linha> linhas;
    if (!lido || !operacaoValida || !linhasSemReler(*lido, linhas)) {
        if (lido)
            atualizaLista();
        db::Query &l = *m_lista;
        if (!l.isActive() || l.isEmpty()) {
            aviso(kPalletNaoInformado);
            return false;
        }
        if (!operacaoValida) {
            aviso(kInformeOperacao);
            return false;
        }
        linhas.clear();
        for (int r = 0; r < l.recordCount(); ++r) {
            const double id = numero(l.value(r, l.fieldIndex(QStringLiteral("id_pallet"))));
            // Only the row of the pallet just read counts as verified. Every other row is checked
            // for mixing again inside the transaction.
            linhas << Linha{id, l.value(r, l.fieldIndex(QStringLiteral("id_destino_abate"))), lido && lido->id == id};
        }
    }
    const bool entrada = m_operacao == QLatin1Char('E');

    bool falhou = false;
    // The refusals met inside the transaction are shown once it has ended: a window waiting
    // for the operator must not hold the pallets' locks.
    QStringList adiados;
    // The pointer refers to this local list. Every exit path resets it, through mostraAdiados or
    // the catch-all, before the list goes out of scope.
    m_avisosAdiados = &adiados;
    auto mostraAdiados = [&] {
        m_avisosAdiados = nullptr;
        for (const QString &t : std::as_const(adiados))
            aviso(t);
    };
    try {
        db::Transaction transacao(m_sessao.banco());
        // A single pallet needs no separate locking step.
        if (linhas.size() > 1) {
            // Every pallet before the first call: the calls lock an address and boxes, and a
            // pallet taken after them could close a cycle with another station.
            auto trava = cria({QStringLiteral("SELECT ID_PALLET FROM ORVEX_PCP.PALLET"),
                               QStringLiteral(" WHERE ID_PALLET = ANY (CAST(:pallets AS NUMERIC[]))"),
                               QStringLiteral(" ORDER BY ID_PALLET FOR UPDATE")});
            QStringList ids;
            for (const Linha &linha : linhas)
                ids << inteiro(linha.id);
            db::Param &p = trava->paramByName(QStringLiteral("pallets"));
            p.setDataType(db::ParamType::String);
            // The ids travel as one array literal in text, such as "{4,9}", which the statement
            // casts to NUMERIC[].
            p.setValue(QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}"));
            trava->open();
            // Only the row locks matter. The rows are discarded, and the locks are held until the
            // transaction ends.
            trava->close();
        }
        // One statement is prepared and rebound for each line.
        auto chamada = cria({entrada ? QStringLiteral("CALL pkg_pallet.alocar_pallet(:p_id_pallet, "
                                                      ":p_id_endereco_almoxarifado, :p_id_camara)")
                                     : QStringLiteral("CALL pkg_pallet.desalocar_pallet(:p_id_pallet)")});
        for (const Linha &linha : linhas) {
            if (entrada) {
                // The first refused line stops the loop. The rollback then undoes the allocations
                // already made for earlier lines. Example: with three lines where the second
                // breaks the mixing rule, the first pallet's allocation is undone too.
                if (mercadoDifere(linha.mercado)) {
                    aviso(kMercadoDoPallet + inteiro(linha.id) + kMercadoDifereEndereco);
                    falhou = true;
                }
                if (!falhou && !linha.verificado && !verificaMistura(linha.id, m_idEndereco, m_idCamara))
                    falhou = true;
                if (falhou)
                    break;
                defineFloat(*chamada, QStringLiteral("p_id_endereco_almoxarifado"), m_idEndereco);
                defineFloat(*chamada, QStringLiteral("p_id_camara"), m_idCamara);
            }
            // The removal call takes only the pallet id.
            defineFloat(*chamada, QStringLiteral("p_id_pallet"), linha.id);
            chamada->execSql();
        }
        if (falhou)
            transacao.rollback();
        else
            transacao.commit();
    } catch (const db::DatabaseError &e) {
        // Queued refusals are shown before the error is rethrown. After a failure, entry empties
        // the list, while removal reloads it.
        mostraAdiados();
        if (entrada)
            reiniciaLista();
        else
            atualizaLista();
        throw ErroEnderecamento(e.message() + QStringLiteral("\r\r") + kOperacaoCancelada);
    } catch (...) {
        // Any other exception drops the queued messages and only detaches the queue.
        m_avisosAdiados = nullptr;
        throw;
    }
    mostraAdiados();
    // falhou can only be set in entry mode, so a failed entry empties the list. Success reloads
    // the list, so the grid shows the pallets' new addresses.
    if (falhou)
        reiniciaLista();
    else
        atualizaLista();
    return !falhou;
}

// ---- list ----

void EnderecamentoPallet::atualizaLista()
{
    db::Query &l = *m_lista;
    // Closed before rebinding. With no collected pallets the array is "{}", which matches no row.
    l.close();
    QStringList ids;
    for (double id : m_pallets)
        ids << inteiro(id);
    db::Param &p = l.paramByName(QStringLiteral("pallets"));
    p.setDataType(db::ParamType::String);
    p.setValue(QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}"));
    l.open();
}

void EnderecamentoPallet::reiniciaLista()
{
    m_pallets.clear();
    atualizaLista();
}

// ---- searches ----

QString EnderecamentoPallet::sqlPesquisaCamara() const
{
    // The statement takes no bound parameters. The company is read on the server by a function
    // call.
    return QStringLiteral("SELECT %1 DISTINCT C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\", "
                          "C.NUMERO_CAMARA \"Número Câmara\"\n"
                          "  FROM ORVEX_MAT.CAMARA C, ORVEX_MAT.ENDERECO_ALMOXARIFADO EA, ORVEX_MAT.V_ALMOXARIFADO A\n"
                          " WHERE C.ID_CAMARA = EA.ID_CAMARA AND EA.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
                          "   AND A.CODIGO_EMPRESA = PKG_ORVEX.GET_EMPRESA() AND C.ATIVO = 1\n"
                          " ORDER BY C.DESCRICAO")
        .arg(kTag6886);
}

QString EnderecamentoPallet::sqlPesquisaEndereco()
{
    // Calling this method also changes the database. It deletes the previous row under key 61 and
    // then inserts the current chamber code. The returned text reads that row, so the statement
    // must run after this call.
    QString camara;
    if (parametros().informaCamara) {
        // The typed chamber reaches the statement through the session's scratch table.
        auto limpa = cria({QStringLiteral("DELETE FROM ORVEX.CLAUSULA_IN WHERE CHAVE = :chave")});
        limpa->paramByName(QStringLiteral("chave")).setValue(kChaveCamaraPesquisa);
        limpa->execSql();
        auto insere = cria({QStringLiteral("INSERT INTO ORVEX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:chave, :numero)")});
        insere->paramByName(QStringLiteral("chave")).setValue(kChaveCamaraPesquisa);
        defineFloat(*insere, QStringLiteral("numero"), m_codigoCamara);
        insere->execSql();
        camara = QStringLiteral("\n   AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM ORVEX.CLAUSULA_IN WHERE CHAVE = %1)")
                     .arg(kChaveCamaraPesquisa);
    }
    // The quoted aliases name the search result columns. disponivel keeps only addresses that can
    // take one more pallet.
    return QStringLiteral("SELECT %1 E.BUSCA \"Código\", E.DESCRICAO \"Descrição\"\n"
                          "  FROM ORVEX_MAT.V_ALMOXARIFADO A, ORVEX_MAT.CAMARA C, ORVEX_MAT.ENDERECO_ALMOXARIFADO E\n"
                          " WHERE A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO AND C.ID_CAMARA = E.ID_CAMARA\n"
                          "   AND E.ATIVO = 1 AND A.CODIGO_EMPRESA = PKG_ORVEX.GET_EMPRESA()\n")
               .arg(kTag6304)
           + disponivel() + camara;
}

} // namespace storage
