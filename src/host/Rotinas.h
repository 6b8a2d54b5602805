#pragma once

#include "host/TextoHex.h"

// Shared database and utility routines. Each runs its own statement on the shared
// connection "Data_Base" (unless it names another) and lets database errors reach its caller
// unless said otherwise.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace db {
class Query;
}

int EmpresaAtual();
QString UsuarioAtual();
// Upper-case company name; "<Todas>" for codes of 0 or less (no query); empty when unknown.
QString NomeEmpresa(double codigoEmpresa);
// The company's logo; a null image when there is none or anything fails.
QImage LogotipoEmpresa();
QDateTime DataHoraServidor();
// One value of `coluna` from `tabela` where `colunaChave` = the key (bound as text).
// Table and columns are checked against the catalogue. A column may be wrapped in upper,
// lower or trim ("upper(ESTACAO)"). `condicaoExtra` is fixed text written in the code: its
// values come as named parameters (":idioma") from `parametros`, never inside the text;
// NVL in it is read as coalesce.
QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &valorChave, const QString &condicaoExtra = {},
                    const QVariantMap &parametros = {});
// A column of the system configuration row; null when there is no row.
QVariant LeConfig(const QString &coluna);
// Next value of a sequence. A missing sequence becomes "Sequence <name> não existe!"; any
// other failure reaches the caller as it is.
double ProximoSequencial(const QString &nomeSequencia);
// The session scratch table's lists, on the connection `conexao` (the screens' by default).
// What these write is kept with the connection and written again on a new session after a
// reconnection, before its first statement.
void LimpaClausulaIn(int chave, const QString &conexao = QStringLiteral("Data_Base"));
void InsereClausulaIn(int chave, const QVariant &valor, const QString &conexao = QStringLiteral("Data_Base"));
// For a list filled by a statement of its own (insert ... select): keeps the rows the key
// holds now, as InsereClausulaIn keeps each of its own.
void GuardaClausulaIn(int chave, const QString &conexao = QStringLiteral("Data_Base"));
double LayoutAtivo(double idLayout);
// The one reading of a layout's ATIVO, for the label worker and the screens alike: 0 or null
// is inactive, any other value active.
bool LayoutEstaAtivo(const QVariant &ativo);
void MarcaUsoLayout(const QString &nomeConexao, double idLayout);
// The host's published parameter lines, consumed once.
QStringList ParametrosSessao();
void SetEmpresa(double codigoEmpresa);

QString NomeEstacao();
QString SubstituiTexto(const QString &texto, const QString &busca, const QString &troca);
void SubstituiNoSQL(db::Query &query, const QString &busca, const QString &troca);
QString AtivaBlocosTexto(QString sql, const QStringList &blocos, bool ativa);
void AtivaBlocosSQL(db::Query &query, const QStringList &blocos, bool ativa);
QString ValorAposIgual(const QString &texto);
