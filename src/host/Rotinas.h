#pragma once

// Shared database and utility routines. Each runs its own statement on the shared
// connection "Data_Base" (unless it names another) and lets database errors reach its caller
// unless said otherwise.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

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
// Table and columns are checked against the catalogue; `condicaoExtra` must be fixed text
// written in the code, never input.
QVariant BuscaValor(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &valorChave, const QString &condicaoExtra = {});
// A column of the system configuration row; null when there is no row.
QVariant LeConfig(const QString &coluna);
// Next value of a sequence; every failure becomes "Sequence <name> não existe!".
double ProximoSequencial(const QString &nomeSequencia);
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant &valor);
double LayoutAtivo(double idLayout);
void MarcaUsoLayout(const QString &nomeConexao, double idLayout);
// The host's published parameter lines, consumed once.
QStringList ParametrosSessao();
void SetEmpresa(double codigoEmpresa);

QString NomeEstacao();
QString SubstituiTexto(const QString &texto, const QString &busca, const QString &troca);
void SubstituiNoSQL(db::Query &query, const QString &busca, const QString &troca);
QString AtivaBlocosTexto(QString sql, const QStringList &blocos, bool ativa);
void AtivaBlocosSQL(db::Query &query, const QStringList &blocos, bool ativa);
QString HexParaTexto(const QString &hex);
QString ValorAposIgual(const QString &texto);
