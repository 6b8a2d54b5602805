#pragma once

// Product entry's operator texts, exactly as the plant knows them ("\r" is a line break), and
// the portioned barcode's field refusals of our own.

#include "host/TextoFonte.h"

namespace estacao {

inline constexpr host::TextoFonte kGtinNaoLocalizado{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Produto não localizado. Verifique o código GTIN-13 informado.")};
inline constexpr host::TextoFonte kPreEtiquetaInformouProduto{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Produto informado pelo processo de Pré-Etiqueta")};
// + product + kEtiquetaDeOutroProduto2
inline constexpr host::TextoFonte kEtiquetaDeOutroProduto1{"estacao", QT_TRANSLATE_NOOP("estacao", "Etiqueta pertence ao produto (")};
inline constexpr host::TextoFonte kEtiquetaDeOutroProduto2{
    "estacao", QT_TRANSLATE_NOOP("estacao", "), diferente do produto da produção!")};
inline constexpr host::TextoFonte kCancelaEtiquetasLidas{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Essa operação cancela todas as etiqueta lidas, deseja continuar?")};
inline constexpr host::TextoFonte kSemOpAtivaTurno{
    "estacao",
    QT_TRANSLATE_NOOP("estacao", "Não existe OP ativa ou usuário não tem permissão no turno da linha de produção ! Por Favor verifique!")};
inline constexpr host::TextoFonte kPorcionadoInvalido{"estacao", QT_TRANSLATE_NOOP("estacao", "Código de Barras de Porcionados inválido!")};
inline constexpr host::TextoFonte kSemCodigoEan{
    "estacao", QT_TRANSLATE_NOOP("estacao", "É necessário configurar o código EAN no Cadastro de Produto!")};
inline constexpr host::TextoFonte kProdutoBloqueado{"estacao", QT_TRANSLATE_NOOP("estacao", "O Produto informado está bloqueado. Verifique!")};
inline constexpr host::TextoFonte kTerminalSemPortaSerial{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Este terminal está configurado para não usar porta serial. É necessário informar um "
                                            "produto que permita peso padrão!!!")};
inline constexpr host::TextoFonte kProdutoSemEmbalagem{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Este produto não possui embalagem! Favor rever o cadastro!")};
// + lot number
inline constexpr host::TextoFonte kParametroLoteInvalido{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Parametro Lote Inválido!\rVerifique se a Descrição esta informada no Lote: ")};
inline constexpr host::TextoFonte kNaoPertenceCarneComOsso{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Este Produto não pertence à Linha de Produto Carne com Osso!")};
inline constexpr host::TextoFonte kProdutoInexistenteNaOrdem{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?")};
inline constexpr host::TextoFonte kInformeProduto{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Operação não permitida!\rInforme o produto que será produzido.")};
// + minimum + " a " + maximum + ") !"
inline constexpr host::TextoFonte kPecasForaDoIntervalo{
    "estacao", QT_TRANSLATE_NOOP("estacao", "A quantidade de peças informada está fora do intervalo configurado em Programação de "
                                            "Produção - Detalhes Programação de Produção - Aba - Produtos a Produzir (")};
inline constexpr host::TextoFonte kDataMaiorQueAtual{"estacao", QT_TRANSLATE_NOOP("estacao", " Data Não Pode Ser Maior Que A Atual !")};

// What is wrong in a portioned barcode (after kPorcionadoInvalido and a line break).
inline constexpr host::TextoFonte kPorcionadoProduto{
    "estacao", QT_TRANSLATE_NOOP("estacao", "O código do produto (posições 2 a 9) deve ter só dígitos e não pode ser zero.")};
inline constexpr host::TextoFonte kPorcionadoPesoBruto{
    "estacao", QT_TRANSLATE_NOOP("estacao", "O peso bruto (posições 10 a 15) deve ter só dígitos e ser maior que zero.")};
inline constexpr host::TextoFonte kPorcionadoPesoLiquido{
    "estacao", QT_TRANSLATE_NOOP("estacao", "O peso líquido (posições 16 a 21) deve ter só dígitos e ser maior que zero.")};
inline constexpr host::TextoFonte kPorcionadoLiquidoMaiorQueBruto{
    "estacao", QT_TRANSLATE_NOOP("estacao", "O peso líquido não pode ser maior que o peso bruto.")};
inline constexpr host::TextoFonte kPorcionadoPecas{
    "estacao", QT_TRANSLATE_NOOP("estacao", "A quantidade de peças (posições 22 a 24) deve ter só dígitos.")};
inline constexpr host::TextoFonte kPorcionadoData{
    "estacao", QT_TRANSLATE_NOOP("estacao", "A data de produção (posições 25 a 32) não é uma data válida (ddmmaaaa).")};
inline constexpr host::TextoFonte kPorcionadoDataFutura{
    "estacao", QT_TRANSLATE_NOOP("estacao", "A data de produção não pode ser posterior à data atual.")};

} // namespace estacao
