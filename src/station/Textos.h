#pragma once

// The station's operator texts, exactly as the plant knows them ("\r" is a line break).

#include "host/TextoFonte.h"

namespace estacao {

inline constexpr host::TextoFonte kSenhaNaoCombinam{"estacao", QT_TRANSLATE_NOOP("estacao", "Senha e usuário não combinam !")};
inline constexpr host::TextoFonte kSenhaNaoVerificada{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Falha na conexão com o banco de dados. A senha não pôde ser verificada.")};
inline constexpr host::TextoFonte kUsuarioSemPermissao{"estacao", QT_TRANSLATE_NOOP("estacao", "O Usuário sem permissão para esta operação ! ")};
// + line id + " - " + line description + " !"; two blanks before "para", as the plants read it.
inline constexpr host::TextoFonte kSemOrdemAtiva{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Não é possível iniciar a pesagem! \rNão existe Ordem de Produção ativa  para a linha ")};
// + user + "." + "\r" + kInformeLocalProducao
inline constexpr host::TextoFonte kNenhumLocalProducao{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Nenhhum \"Local de Produção\" cadastrado para o usuário ")};
inline constexpr host::TextoFonte kInformeLocalProducao{
    "estacao", QT_TRANSLATE_NOOP("estacao", " Informe o Local de Produção nos Parâmetros para continuar !")};
inline constexpr host::TextoFonte kSemEspecieMovimento{
    "estacao", QT_TRANSLATE_NOOP("estacao", "É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!")};
inline constexpr host::TextoFonte kSemCodigoFabrica{
    "estacao", QT_TRANSLATE_NOOP("estacao", "É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!")};
inline constexpr host::TextoFonte kSemBalancas{
    "estacao", QT_TRANSLATE_NOOP("estacao", "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.")};
// A typed printer port that is neither a port name, a print queue, a network printer nor a
// file the workstation's settings list. %1 is the port.
inline constexpr host::TextoFonte kPortaNaoPermitida{
    "estacao",
    QT_TRANSLATE_NOOP("estacao", "Porta de impressora não permitida: \"%1\".\rInforme uma porta (TSPRN, GENERIC, PRN, "
                                 "LPT1 a LPT4, COM1 a COM20), uma fila de impressão, uma impressora de rede "
                                 "(endereço:porta) ou um arquivo listado na configuração da estação.")};

inline constexpr host::TextoFonte kProducao{"estacao", QT_TRANSLATE_NOOP("estacao", "<F1> Pr&odução")};
inline constexpr host::TextoFonte kF1Embutidos{"estacao", QT_TRANSLATE_NOOP("estacao", "F1-Embutidos")};
inline constexpr host::TextoFonte kPesagemRealizada{"estacao", QT_TRANSLATE_NOOP("estacao", "Pesagem\r\nRealizada")};

// Label15 by the line's origin.
inline constexpr host::TextoFonte kDesossa{"estacao", QT_TRANSLATE_NOOP("estacao", "Desossa")};
inline constexpr host::TextoFonte kEmbutidos{"estacao", QT_TRANSLATE_NOOP("estacao", "Embutidos")};
inline constexpr host::TextoFonte kMiudos{"estacao", QT_TRANSLATE_NOOP("estacao", "Miúdos")};
inline constexpr host::TextoFonte kIndustrializados{"estacao", QT_TRANSLATE_NOOP("estacao", "Industrializados")};
inline constexpr host::TextoFonte kTendal{"estacao", QT_TRANSLATE_NOOP("estacao", "Tendal")};

// The weighing cycle and its confirm step (BitBtn3, F5).
inline constexpr host::TextoFonte kAguardandoPesagem{"estacao", QT_TRANSLATE_NOOP("estacao", "Aguardando pesagem...")};
inline constexpr host::TextoFonte kEtiquetasInternas{"estacao", QT_TRANSLATE_NOOP("estacao", "É necessário informar as etiquetas Internas <F3> ")};
inline constexpr host::TextoFonte kConfirmarLotes{"estacao", QT_TRANSLATE_NOOP("estacao", "É necessário confirmar os Lotes <F3> ")};
inline constexpr host::TextoFonte kItemConcluido{"estacao", QT_TRANSLATE_NOOP("estacao", "Item já concluído!")};
inline constexpr host::TextoFonte kOrdemInvalida{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Ordem de Produção inválida!\rVerifique se a OP existe e foi iniciada pelo controle de Produção")};
inline constexpr host::TextoFonte kDiasLimiteProducao{
    "estacao", QT_TRANSLATE_NOOP("estacao", "É necessário parametrizar \"Dias Limite de Produção\" no cadastro de parâmetro de produção, aba Pesagem Desossa")};
// %1 and %2 the first and last date allowed, %3 the days.
inline constexpr host::TextoFonte kDataImpressaoNaoPermitida{
    "estacao", QT_TRANSLATE_NOOP("estacao", "Data de Impressão não permitida! \r\nSão válidas apenas datas entre %1 e %2 conforme limite de %3 dias configurado nos parametros de produção, aba Pesagem Desossa!")};
inline constexpr host::TextoFonte kPesoNegativo{"estacao", QT_TRANSLATE_NOOP("estacao", "Peso Líquido inválido!\rVerifique o peso para não ser negativo")};
inline constexpr host::TextoFonte kPesoZero{"estacao", QT_TRANSLATE_NOOP("estacao", "Peso Líquido inválido!\rO peso líquido deve ser maior que zero")};
inline constexpr host::TextoFonte kTaraInvalida{"estacao", QT_TRANSLATE_NOOP("estacao", "Tara inválida!\rNão foi possível ler a tara do produto")};
inline constexpr host::TextoFonte kPreEtiqueta{"estacao", QT_TRANSLATE_NOOP("estacao", "É Necessário ler a Pré-Etiqueta!")};
// %1 and %2 the lower and upper limits.
inline constexpr host::TextoFonte kPesoPadraoForaDaFaixa{"estacao", QT_TRANSLATE_NOOP("estacao", "Peso Líquido Inválido\rDeve estar entre %1 Kg e %2 Kg !")};

// What the confirm step cannot check or do yet: it refuses, and nothing is issued.
inline constexpr host::TextoFonte kEmissaoIndisponivel{
    "estacao", QT_TRANSLATE_NOOP("estacao", "A emissão de caixas ainda não está disponível nesta estação.\rNenhuma caixa foi emitida.")};
inline constexpr host::TextoFonte kQuantidadeIndisponivel{
    "estacao", QT_TRANSLATE_NOOP("estacao", "A verificação da quantidade produzida da ordem ainda não está disponível nesta estação.\rNenhuma caixa foi emitida.")};
inline constexpr host::TextoFonte kPrateleiraIndisponivel{
    "estacao", QT_TRANSLATE_NOOP("estacao", "O controle de prateleira ainda não está disponível nesta estação.\rNenhuma caixa foi emitida.")};
inline constexpr host::TextoFonte kLotesAbateIndisponivel{
    "estacao", QT_TRANSLATE_NOOP("estacao", "A confirmação dos lotes de abate ainda não está disponível nesta estação.\rNenhuma caixa foi emitida.")};
inline constexpr host::TextoFonte kMultiplasIndisponivel{
    "estacao", QT_TRANSLATE_NOOP("estacao", "As múltiplas etiquetas ainda não estão disponíveis nesta estação.\rNenhuma caixa foi emitida.")};
inline constexpr host::TextoFonte kPecasIndisponivel{
    "estacao", QT_TRANSLATE_NOOP("estacao", "A conferência das peças ainda não está disponível nesta estação.\rNenhuma caixa foi emitida.")};

} // namespace estacao
