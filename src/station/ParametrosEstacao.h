#pragma once

// The settings that switch the station's features, read when it is shown and again when the
// line changes: the company's production parameters (Q_Parametros and its after-open checks),
// the box-number parameters (Q_ParametroNumeroEtiqueta), the user's standard-weight and
// print-date rights, and the system configuration.

#include "host/Sessao.h"

#include <QString>
#include <QVariant>

namespace estacao {

// One row of Q_Parametros (orvex_pcp.parametros of the line's company).
struct ParametrosEstacao {
    bool temLinha = false; // the company has a parameter row
    QString producao;      // movement type of production
    QString reprocessamento;
    QString reclassificacao;
    QVariant miudos;
    QVariant desossa;
    QString horaInicioDia; // "HH24:MI"
    QString horaTransacao; // the server clock's "HH24:MI" when read
    int atualizaTaraEmbalagem = 0;
    int informarLayoutReprocesso = 0;
    int impressaoAutomaticaProducao = 0;
    int impressaoAutomaticaMiudos = 0;
    int impressaoAutomaticaTendal = 0;
    // sql_carne_com_osso is read only to say, once, that it is not used: a statement from a
    // parameter table is never run on the shared connection.
    bool temSqlCarneComOsso = false;
    int utilizaEstocagemProducao = 0;
    int utilizaEstocagemMiudos = 0;
    QVariant tipoMovIndustrializado;
    double taraCarretilha = 0;
    double taraGancheira = 0;
    int desmontarPalletLerEtqExp = 0;
    int habilitadoUe = 0;
    int imprimeLoteAbateTestEira = 0;
    int utilizaControleParadas = 0;
    double idMotivoEstorno = 0;
    double limiteTempoEstornoEtiqueta = 5;
    int utilizaColetaAmostraLote = 0;
    int quantidadeSegundaVia = 0;
    int confirmarProdutoSaidaProd = 0;

    // Species of the movement types (ORVEX_MAT.TIPO_MOVIMENTACAO), empty when the type is.
    QString especieMovimento;
    QString especieReprocessamento;
    QString especieReclassificacao;

    // The automatic-weighing setting of a line origin ("D"/"E" production, "M"/"I" offal,
    // "T" carcass).
    bool pesagemAutomatica(const QString &tipoProcesso) const;
};

// orvex_pcp.parametro_numero_etiqueta of the company.
struct ParametroNumeroEtiqueta {
    bool temLinha = false;
    int imprimeEmpresa = 0;
    QString formatoNumeroCaixa;
};

// Reopens Q_Parametros for the company and runs its after-open checks: an empty movement type
// of production is refused (kSemEspecieMovimento, thrown as RecusaEstacao); the species are
// read. Logs once per process that sql_carne_com_osso is ignored when a company sets it.
ParametrosEstacao leParametros(const host::Sessao &sessao, int codigoEmpresa);
ParametroNumeroEtiqueta leParametroNumeroEtiqueta(const host::Sessao &sessao, int codigoEmpresa);
// orvex_rh.funcionario of the connected user: UTILIZA_PESO_PADRAO and
// PERMITE_ALTERAR_DATA_IMPRESSA are 1.
struct DireitosFuncionario {
    bool utilizaPesoPadrao = false;
    bool permiteAlterarDataImpressa = false;
};
DireitosFuncionario leDireitosFuncionario(const host::Sessao &sessao);

} // namespace estacao
