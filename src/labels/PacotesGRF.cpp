/*
 * Lets the operator pick GRF packages and send their stored files to a printer port, recording
 * each send. PacotesGRF lists all packages, pre-ticks those linked to the layouts in use and
 * exposes both lists as table models. preparaArquivos writes the ticked package ids to a
 * CLAUSULA_IN list and builds an ArquivosGRF, which loads their files and sends the ticked ones
 * one by one. The station hooks fill the layouts-in-use list from a production order's items, and
 * abre reads that list; each list is keyed by a kChave constant and emptied through limpaChave.
 */
#include "labels/PacotesGRF.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "labels/PortaImpressora.h"
#include "labels/SaidaImpressora.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

#include <stdexcept>

namespace etiquetas {

namespace {

// A modal message from the current interaction, with no title and an Ok button.
void avisa(host::Icone icone, const QString &texto)
{
    host::Interacao::atual().mensagem(icone, QString(), texto, host::Botoes::Ok);
}

// Through the routine, so the rows it kept for a reconnection go with the list.
void limpaChave(const host::Sessao &sessao, int chave)
{
    LimpaClausulaIn(chave, sessao.conexao);
}

// Numeric columns are read as double; a null value becomes 0.
double numero(const db::Query &q, const char *campo)
{
    return q.fieldByName(QString::fromLatin1(campo)).toDouble();
}

// A failure of one file whose text is the whole memo line after "FALHA: ".
class FalhaEnvio : public std::runtime_error {
public:
    // what() holds the same text as std::string, so generic std::exception handlers still see it.
    explicit FalhaEnvio(const QString &texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

} // namespace

// ---- preselection ----

void PreselecionaPacotes(QVector<PacoteGRF> &pacotes, const QVector<double> &idsVinculados)
{
    // A set makes each package lookup cheap. Ticks are only added here, never removed.
    const QSet<double> vinculados(idsVinculados.cbegin(), idsVinculados.cend());
    for (PacoteGRF &p : pacotes) {
        if (vinculados.contains(p.id))
            p.selecionado = true;
    }
}

// ---- layouts in use ----

void LayoutsUtilizadosGRF::defineLayouts(QVector<Layout> layouts)
{
    // A model reset rather than row signals, because the whole list is replaced.
    beginResetModel();
    m_layouts = std::move(layouts);
    endResetModel();
}

int LayoutsUtilizadosGRF::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_layouts.size());
}

int LayoutsUtilizadosGRF::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant LayoutsUtilizadosGRF::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const Layout &l = m_layouts.at(index.row());
    // Column 0 shows the id; any other column shows the description.
    return index.column() == 0 ? QVariant(l.id) : QVariant(l.descricao);
}

QVariant LayoutsUtilizadosGRF::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QCoreApplication::translate("labels", "Código") : QCoreApplication::translate("labels", "Descrição");
}

// ---- packages ----

PacotesGRF::PacotesGRF(host::Sessao sessao, QObject *parent)
    : QAbstractTableModel(parent), m_sessao(std::move(sessao))
{
}

PacotesGRF::~PacotesGRF() = default;

// Reads the packages, the layouts in use and the packages linked to those layouts, each query in
// its own scope. The last two depend on the list under kChaveLayoutsEmUso, which
// PreencheLayoutsEmUso fills beforehand. Both models are reset only after all reads succeed.
void PacotesGRF::abre()
{
    QVector<PacoteGRF> pacotes;
    {
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringLiteral("SELECT ID_PACOTE_GRF, DESCRICAO FROM ORVEX_PCP.PACOTE_GRF ORDER BY ID_PACOTE_GRF"));
        q.open();
        for (; !q.eof(); q.next())
            pacotes.append({numero(q, "ID_PACOTE_GRF"), q.fieldByName(QStringLiteral("DESCRICAO")).toString(), false});
    }
    QVector<LayoutsUtilizadosGRF::Layout> layouts;
    {
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringList{
            QStringLiteral("SELECT ID_LAYOUT_EXP, DESCRICAO FROM ORVEX_VEN.LAYOUT_EXP"),
            QStringLiteral(" WHERE ID_LAYOUT_EXP IN (SELECT NUMERO FROM ORVEX.CLAUSULA_IN WHERE CHAVE = :Chave)"),
            QStringLiteral(" ORDER BY ID_LAYOUT_EXP")});
        q.paramByName(QStringLiteral("Chave")).setValue(kChaveLayoutsEmUso);
        q.open();
        for (; !q.eof(); q.next())
            layouts.append({numero(q, "ID_LAYOUT_EXP"), q.fieldByName(QStringLiteral("DESCRICAO")).toString()});
    }
    QVector<double> vinculados;
    {
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringList{
            QStringLiteral("SELECT DISTINCT ID_PACOTE_GRF FROM ORVEX_VEN.LAYOUT_EXP_GRF"),
            QStringLiteral(" WHERE ID_LAYOUT_EXP IN (SELECT NUMERO FROM ORVEX.CLAUSULA_IN WHERE CHAVE = :Chave)"),
            QStringLiteral(" ORDER BY ID_PACOTE_GRF")});
        q.paramByName(QStringLiteral("Chave")).setValue(kChaveLayoutsEmUso);
        q.open();
        for (; !q.eof(); q.next())
            vinculados.append(numero(q, "ID_PACOTE_GRF"));
    }
    // Preselection is applied before the reset, so views show the ticks at once.
    PreselecionaPacotes(pacotes, vinculados);
    beginResetModel();
    m_pacotes = std::move(pacotes);
    endResetModel();
    m_layouts.defineLayouts(std::move(layouts));
}

void PacotesGRF::marca(int linha, bool selecionado)
{
    // Out-of-range rows and unchanged states are ignored, so no dataChanged is emitted for them.
    if (linha < 0 || linha >= m_pacotes.size() || m_pacotes[linha].selecionado == selecionado)
        return;
    m_pacotes[linha].selecionado = selecionado;
    emit dataChanged(index(linha, ColSelecionado), index(linha, ColSelecionado), {Qt::CheckStateRole});
}

void PacotesGRF::selecionaTodos()
{
    for (int i = 0; i < m_pacotes.size(); ++i)
        marca(i, true);
}

void PacotesGRF::desmarcaTodos()
{
    for (int i = 0; i < m_pacotes.size(); ++i)
        marca(i, false);
}

void PacotesGRF::inverteSelecao()
{
    // Each row flips on its own: ticked rows become unticked and unticked rows become ticked.
    for (int i = 0; i < m_pacotes.size(); ++i)
        marca(i, !m_pacotes[i].selecionado);
}

// Empties the chosen-packages list first, then returns nullptr with a message when no port is
// chosen or when no chosen package has a file. In the second case the ids written here stay in the
// list.
std::unique_ptr<ArquivosGRF> PacotesGRF::preparaArquivos()
{
    limpaChave(m_sessao, kChavePacotesEscolhidos);
    const std::optional<QString> porta = LePortaImpressora();
    if (!porta) {
        avisa(host::Icone::Erro, QCoreApplication::translate("labels", "A porta de impressão não foi selecionada!"));
        return nullptr;
    }
    for (const PacoteGRF &p : std::as_const(m_pacotes)) {
        if (p.selecionado)
            InsereClausulaIn(kChavePacotesEscolhidos, p.id, m_sessao.conexao);
    }
    // carrega reads the files of the packages just written to the list, so it must run after the
    // inserts above.
    auto arquivos = std::make_unique<ArquivosGRF>(m_sessao, *porta);
    arquivos->carrega();
    if (arquivos->arquivos().isEmpty()) {
        avisa(host::Icone::Aviso, QCoreApplication::translate("labels", "É Necessário selecionar ao menos um pacote com arquivo!"));
        return nullptr;
    }
    return arquivos;
}

// Empties only the layouts-in-use list; the chosen-packages list is left as it is.
void PacotesGRF::encerra()
{
    limpaChave(m_sessao, kChaveLayoutsEmUso);
}

int PacotesGRF::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_pacotes.size());
}

int PacotesGRF::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QVariant PacotesGRF::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const PacoteGRF &p = m_pacotes.at(index.row());
    if (index.column() == ColSelecionado)
        return role == Qt::CheckStateRole ? QVariant(p.selecionado ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    return index.column() == ColCodigo ? QVariant(p.id) : QVariant(p.descricao);
}

bool PacotesGRF::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != ColSelecionado || role != Qt::CheckStateRole)
        return false;
    // Any value other than Qt::Checked unticks the row, Qt::PartiallyChecked included.
    marca(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags PacotesGRF::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == ColSelecionado)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant PacotesGRF::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColCodigo:
        return QCoreApplication::translate("labels", "Código Pacote");
    case ColDescricao:
        return QCoreApplication::translate("labels", "Descrição Pacote");
    default:
        return QString();
    }
}

// ---- files and their sending ----

ArquivosGRF::ArquivosGRF(host::Sessao sessao, QString porta, QObject *parent)
    : QAbstractTableModel(parent), m_sessao(std::move(sessao)), m_porta(std::move(porta))
{
}

// Loads the files of the chosen packages, ordered by package id and then by file id. Each status
// starts as a blank string of fixed width.
void ArquivosGRF::carrega()
{
    QVector<ArquivoGRF> arquivos;
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringList{
        QStringLiteral("SELECT A.ID_ARQUIVOS_GRF, A.NOME_ARQUIVO, P.DESCRICAO AS DESCRICAO_PACOTE"),
        QStringLiteral("  FROM ORVEX_PCP.ARQUIVOS_GRF A JOIN ORVEX_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = A.ID_PACOTE_GRF"),
        QStringLiteral(" WHERE A.ID_PACOTE_GRF IN (SELECT NUMERO FROM ORVEX.CLAUSULA_IN WHERE CHAVE = :Chave)"),
        QStringLiteral(" ORDER BY A.ID_PACOTE_GRF, A.ID_ARQUIVOS_GRF")});
    q.paramByName(QStringLiteral("Chave")).setValue(kChavePacotesEscolhidos);
    q.open();
    for (; !q.eof(); q.next()) {
        ArquivoGRF a;
        a.id = numero(q, "ID_ARQUIVOS_GRF");
        a.nomeArquivo = q.fieldByName(QStringLiteral("NOME_ARQUIVO")).toString();
        a.descricaoPacote = q.fieldByName(QStringLiteral("DESCRICAO_PACOTE")).toString();
        a.status = QString(254, QLatin1Char(' '));
        arquivos.append(a);
    }
    beginResetModel();
    m_arquivos = std::move(arquivos);
    endResetModel();
}

void ArquivosGRF::marca(int linha, bool selecionado)
{
    if (linha < 0 || linha >= m_arquivos.size() || m_arquivos[linha].selecionado == selecionado)
        return;
    m_arquivos[linha].selecionado = selecionado;
    emit dataChanged(index(linha, ColSelecionado), index(linha, ColSelecionado), {Qt::CheckStateRole});
}

void ArquivosGRF::defineStatus(int linha, const QString &status)
{
    // There is no range check here, so linha must be a valid row. Only the status cell is
    // refreshed.
    m_arquivos[linha].status = status;
    emit dataChanged(index(linha, ColStatus), index(linha, ColStatus), {Qt::DisplayRole});
}

// Sends each ticked file in row order and carries on after failures. A success logs a SUCCESS
// line, unticks the row and marks it sent. A failure logs a FALHA line, marks the row failed and
// is counted. With nothing ticked it warns and returns with enviou left false.
ArquivosGRF::Resultado ArquivosGRF::envia(const std::function<void(const QString &)> &registra)
{
    Resultado r;
    const bool algum = std::any_of(m_arquivos.cbegin(), m_arquivos.cend(), [](const ArquivoGRF &a) { return a.selecionado; });
    if (!algum) {
        avisa(host::Icone::Aviso, QCoreApplication::translate("labels", "É Necessário selecionar ao menos um arquivo!"));
        return r;
    }
    r.enviou = true;
    for (int i = 0; i < m_arquivos.size(); ++i) {
        if (!m_arquivos[i].selecionado)
            continue;
        const QString nome = m_arquivos[i].nomeArquivo;
        try {
            enviaArquivo(i);
            registra(QCoreApplication::translate("labels", "SUCESSO: Arquivo %1 OK!").arg(nome));
            marca(i, false);
            defineStatus(i, QCoreApplication::translate("labels", "Enviado com sucesso!"));
            // continue skips the failure bookkeeping that follows the catch blocks.
            continue;
        } catch (const FalhaEnvio &e) {
            // FalhaEnvio already carries the whole log line, so it is logged as it is. It is
            // caught before std::exception because it derives from it.
            registra(e.texto());
        } catch (const db::DatabaseError &e) {
            registra(QCoreApplication::translate("labels", "FALHA: %1. Arquivo %2").arg(e.message(), nome));
        } catch (const std::exception &e) {
            registra(QCoreApplication::translate("labels", "FALHA: %1. Arquivo %2").arg(QString::fromUtf8(e.what()), nome));
        }
        defineStatus(i, QCoreApplication::translate("labels", "Falhou"));
        ++r.falhas;
    }
    // A single summary message follows the whole run.
    if (r.falhas > 0)
        avisa(host::Icone::Aviso, QCoreApplication::translate("labels", "Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        avisa(host::Icone::Informacao, QCoreApplication::translate("labels", "Procedimento de Envio concluído!"));
    return r;
}

// Opens the port, reads the file's content, writes it and closes the port, then records the send.
// Any step's failure throws, so envia counts the failure and no record is written.
void ArquivosGRF::enviaArquivo(int linha)
{
    const ArquivoGRF &arquivo = m_arquivos.at(linha);
    // Exactly: "generic" in lower case is a file of that name. The preview shows labels, not
    // a printer's memory: graphics sent there would land in a file named after it.
    if (m_porta == QLatin1String("GENERIC") || EhPortaVisualizar(m_porta)) {
        // The invalid port is shown at once and also logged through FalhaEnvio.
        const QString invalida = QCoreApplication::translate("labels", "Porta inválida! (%1)").arg(m_porta);
        avisa(host::Icone::Erro, invalida);
        throw FalhaEnvio(QCoreApplication::translate("labels", "FALHA: %1. Arquivo %2").arg(invalida, arquivo.nomeArquivo));
    }
    // TSPRN and PRN are opened as a text device; any other name is opened as a plain one.
    const bool dispositivoTexto = m_porta == QLatin1String("TSPRN") || m_porta == QLatin1String("PRN");
    saida::PortaBruta porta(m_porta, dispositivoTexto);
    // A failed open is logged as access denied.
    if (!porta.abre())
        throw FalhaEnvio(QCoreApplication::translate("labels", "FALHA: Acesso Negado. Arquivo %1").arg(arquivo.nomeArquivo));

    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringLiteral("SELECT ARQUIVO FROM ORVEX_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"));
    q.paramByName(QStringLiteral("ID_ARQUIVOS_GRF")).setValue(arquivo.id);
    q.open();
    // When the row is missing, the content sent is empty. Otherwise the stored text is sent
    // encoded as UTF-8.
    const QByteArray conteudo = q.isEmpty() ? QByteArray() : q.fieldByName(QStringLiteral("ARQUIVO")).toString().toUtf8();
    // The printer program goes as stored: no line end of ours.
    if (!porta.escreve(conteudo))
        throw std::runtime_error(QCoreApplication::translate("labels", "Problemas ao enviar dados para a impressora !").toStdString());
    // The close is checked too: a failed close counts as a failed send, so no record is written.
    if (!porta.fecha())
        throw std::runtime_error(QCoreApplication::translate("labels", "Problemas ao fechar a conexão com a impressora !").toStdString());
    registraEnvio(arquivo);
}

// Inserts one history row per sent file in its own transaction. The id comes from the sequence,
// and the time and user come from the server, with the session's station and the chosen port.
void ArquivosGRF::registraEnvio(const ArquivoGRF &arquivo)
{
    db::Transaction transacao(db::Database::byName(m_sessao.conexao));
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringList{
        QStringLiteral("INSERT INTO ORVEX_PCP.ARQUIVOS_GRF_IMPRESSAO (ID_ARQUIVOS_GRF_IMPRESSAO, ID_ARQUIVOS_GRF,"),
        QStringLiteral("  DESCRICAO_PACOTE, NOME_ARQUIVO, DATA_IMPRESSAO, USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO)"),
        QStringLiteral("VALUES (NEXTVAL('ORVEX_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO'), :ID_ARQUIVOS_GRF, :DESCRICAO_PACOTE,"),
        QStringLiteral("  :NOME_ARQUIVO, LOCALTIMESTAMP(0), TRIM(SESSION_USER), :ESTACAO, :PORTA)")});
    q.paramByName(QStringLiteral("ID_ARQUIVOS_GRF")).setValue(arquivo.id);
    q.paramByName(QStringLiteral("DESCRICAO_PACOTE")).setValue(arquivo.descricaoPacote);
    q.paramByName(QStringLiteral("NOME_ARQUIVO")).setValue(arquivo.nomeArquivo);
    q.paramByName(QStringLiteral("ESTACAO")).setValue(m_sessao.estacao);
    q.paramByName(QStringLiteral("PORTA")).setValue(m_porta);
    q.execSql();
    transacao.commit();
}

int ArquivosGRF::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_arquivos.size());
}

int ArquivosGRF::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumColunas;
}

QVariant ArquivosGRF::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const ArquivoGRF &a = m_arquivos.at(index.row());
    if (index.column() == ColSelecionado)
        return role == Qt::CheckStateRole ? QVariant(a.selecionado ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColArquivo:
        return a.nomeArquivo;
    case ColId:
        return a.id;
    case ColPacote:
        return a.descricaoPacote;
    case ColStatus:
        return a.status;
    default:
        return {};
    }
}

bool ArquivosGRF::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != ColSelecionado || role != Qt::CheckStateRole)
        return false;
    marca(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ArquivosGRF::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == ColSelecionado)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ArquivosGRF::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColArquivo:
        return QCoreApplication::translate("labels", "Arquivo GRF");
    case ColId:
        return QCoreApplication::translate("labels", "ID");
    case ColPacote:
        return QCoreApplication::translate("labels", "Pacote");
    case ColStatus:
        return QCoreApplication::translate("labels", "Status");
    default:
        return QString();
    }
}

// ---- the station's hook ----

QVector<ItemOrdemGRF> ItensOrdemGRF(const host::Sessao &sessao, double idTabelaPcp)
{
    // The order id becomes a one-entry list under kChaveOrdemProducao, so the query filters
    // through the same CLAUSULA_IN subquery as the others.
    limpaChave(sessao, kChaveOrdemProducao);
    InsereClausulaIn(kChaveOrdemProducao, idTabelaPcp, sessao.conexao);
    db::Query q(nullptr, sessao.conexao);
    // The item's own layout wins, and the product's fills in when it is null. The parameters join
    // is outer, so a company without parameters yields a null homogeneous-pallet layout.
    q.setSql(QStringList{
        QStringLiteral("/*PRG# 4902*/"),
        QStringLiteral("SELECT I.ID_ITEM_TABELA_PCP, I.ID_TABELA_PCP,"),
        QStringLiteral("       COALESCE(I.ID_LAYOUT_EXP, M.ID_LAYOUT_EXP) AS ID_LAYOUT_EXP,"),
        QStringLiteral("       I.ID_LAYOUT_EXP_SECUNDARIO, I.ID_LAYOUT_EXP_REPROCESSO, I.ID_LAYOUT_ETIQUETA_PALLET,"),
        QStringLiteral("       PR.LAYOUT_PALLET_HOMOGENEO, I.SEQUENCIAL_PRODUTO, T.CODIGO_EMPRESA"),
        QStringLiteral("  FROM ORVEX_PCP.ITEM_TABELA_PCP I"),
        QStringLiteral("  JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP"),
        QStringLiteral("  JOIN ORVEX_VEN.PRODUTO M ON M.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN ORVEX_PCP.PARAMETROS PR ON PR.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE I.ID_TABELA_PCP IN (SELECT NUMERO FROM ORVEX.CLAUSULA_IN WHERE CHAVE = :Chave)"),
        QStringLiteral(" ORDER BY I.ID_ITEM_TABELA_PCP")});
    q.paramByName(QStringLiteral("Chave")).setValue(kChaveOrdemProducao);
    q.open();
    QVector<ItemOrdemGRF> itens;
    for (; !q.eof(); q.next()) {
        ItemOrdemGRF i;
        i.idItemTabelaPcp = numero(q, "ID_ITEM_TABELA_PCP");
        i.idTabelaPcp = numero(q, "ID_TABELA_PCP");
        // Layout ids stay as QVariant, so a null reaches PreencheLayoutsEmUso still as null.
        i.idLayoutExp = q.fieldByName(QStringLiteral("ID_LAYOUT_EXP"));
        i.idLayoutExpSecundario = q.fieldByName(QStringLiteral("ID_LAYOUT_EXP_SECUNDARIO"));
        i.idLayoutExpReprocesso = q.fieldByName(QStringLiteral("ID_LAYOUT_EXP_REPROCESSO"));
        i.idLayoutEtiquetaPallet = q.fieldByName(QStringLiteral("ID_LAYOUT_ETIQUETA_PALLET"));
        i.layoutPalletHomogeneo = q.fieldByName(QStringLiteral("LAYOUT_PALLET_HOMOGENEO"));
        i.sequencialProduto = numero(q, "SEQUENCIAL_PRODUTO");
        i.codigoEmpresa = numero(q, "CODIGO_EMPRESA");
        itens.append(i);
    }
    return itens;
}

// Returns the layouts of the order's items that are linked to an existing package, each id once,
// in ascending order. Example: an item with primary layout 10 and pallet layout 30, where only 30
// has a package link, yields {30}.
QVector<double> LayoutsComGRF(const host::Sessao &sessao, double idTabelaPcp)
{
    // One union branch per layout column of the item; the packages must exist.
    QStringList sql{QStringLiteral("/*PRG# 4902*/")};
    const QStringList colunas{QStringLiteral("I.ID_LAYOUT_EXP"), QStringLiteral("I.ID_LAYOUT_EXP_SECUNDARIO"),
                              QStringLiteral("I.ID_LAYOUT_EXP_REPROCESSO"), QStringLiteral("I.ID_LAYOUT_ETIQUETA_PALLET")};
    // Four branches joined by UNION, which also removes ids that are repeated across them.
    for (int i = 0; i < colunas.size(); ++i) {
        if (i > 0)
            sql << QStringLiteral("UNION");
        sql << QStringLiteral("SELECT G.ID_LAYOUT_EXP FROM ORVEX_VEN.LAYOUT_EXP_GRF G")
            << QStringLiteral("  JOIN ORVEX_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF")
            << QStringLiteral("  JOIN ORVEX_PCP.ITEM_TABELA_PCP I ON %1 = G.ID_LAYOUT_EXP").arg(colunas.at(i))
            << QStringLiteral(" WHERE I.ID_TABELA_PCP = :ID_TABELA_PCP");
    }
    sql << QStringLiteral("ORDER BY 1");
    db::Query q(nullptr, sessao.conexao);
    q.setSql(sql);
    // A single named parameter serves all four branches.
    q.paramByName(QStringLiteral("ID_TABELA_PCP")).setValue(idTabelaPcp);
    q.open();
    QVector<double> layouts;
    for (; !q.eof(); q.next())
        layouts.append(numero(q, "ID_LAYOUT_EXP"));
    return layouts;
}

// Rebuilds the layouts-in-use list from the items: five values per item, duplicates included,
// which abre then reads.
void PreencheLayoutsEmUso(const host::Sessao &sessao, const QVector<ItemOrdemGRF> &itens)
{
    limpaChave(sessao, kChaveLayoutsEmUso);
    for (const ItemOrdemGRF &i : itens) {
        for (const QVariant &v : {i.idLayoutExp, i.idLayoutExpSecundario, i.idLayoutExpReprocesso,
                                  i.idLayoutEtiquetaPallet, i.layoutPalletHomogeneo}) {
            // A missing layout as 0, never a null key.
            InsereClausulaIn(kChaveLayoutsEmUso, v.isNull() ? 0.0 : v.toDouble(), sessao.conexao);
        }
    }
}

} // namespace etiquetas
