#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QObject;
class QToolButton;
class QWidget;
class TNumEdit;

// Pieces the storage screens build the same way.
namespace storage {

// The shared search dialog, or one of our own when the library has none; null when the
// operator gave up. `unica`: a plain choice, without the word filter.
QVariant pesquisaGlobal(const QString &sql, int colunaPadrao, int operador, bool unica = false);

// A whole-number code field (chamber, address) whose focus and keys `filtro` watches.
TNumEdit *novoEditCodigo(QWidget *pai, const QString &nome, QObject *filtro);

// The "..." button beside a code field; F3 reaches it, the mouse never takes the focus.
QToolButton *novoBotaoPesquisa(QWidget *pai, const QString &nome);

// A notice in the shared message window, only "&OK"; "\r" breaks the line. `montagemPallet`,
// when given, tells the window whether its buttons resume the pallet scanner.
void avisoJanela(const QString &texto, bool automatica, std::optional<bool> montagemPallet = std::nullopt);

} // namespace storage
