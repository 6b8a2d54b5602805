#pragma once

// The operator texts of the order selection, exactly as the plant knows them.

#include "host/TextoFonte.h"

namespace estacao {

// %1: the order combo's text. The blank at the end is the plant's.
inline constexpr host::TextoFonte kOrdemPadraoInativa{
    "estacao", QT_TRANSLATE_NOOP("estacao", "A Ordem de Produção escolhida como padrão (%1) está Inativa! ")};
// %1: the product code.
inline constexpr host::TextoFonte kSemOrdemAtivaProduto{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Não existe Ordem de Produção ativa para o Produto %1!")};
inline constexpr host::TextoFonte kProdutoEncerrado{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Produto encerrado e não existente em outra Ordem de Produção!")};
inline constexpr host::TextoFonte kOrdemNaoLocalizadaEtiqueta{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Ordem de Produção não Localizada para a Etiqueta Lida!")};
// An order label whose order part is not a number; %1 is that part.
inline constexpr host::TextoFonte kEtiquetaOrdemInvalida{
    "estacao", QT_TRANSLATE_NOOP("estacao", "\"%1\" não é um número de Ordem de Produção válido.")};

} // namespace estacao
