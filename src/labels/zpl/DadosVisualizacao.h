#pragma once

// What the label preview reads from the database: the graphics packages' files and the
// layouts' templates.

#include "host/Sessao.h"

#include <QByteArray>

#include <optional>

namespace etiquetas::zpl {

class RenderizadorZPL;

// The stored-graphic programs (~DG) of every package, or of one, in package and file order.
QByteArray ArquivosGraficos(const host::Sessao &sessao, std::optional<double> idPacote = std::nullopt);

struct ModeloParaVisualizar {
    QByteArray zpl; // empty: the layout has no template
    int dpi = 203;
};
// A template-style layout's text as stored, placeholders unfilled: the 203 dpi one, else the
// 300, else the 600 dpi one.
ModeloParaVisualizar ModeloDoLayout(const host::Sessao &sessao, double idLayout);

// A label that shows every graphic the renderer keeps, each under its name.
QByteArray MostruarioGraficos(const RenderizadorZPL &renderizador);

} // namespace etiquetas::zpl
