#pragma once

// The stop records of a workstation and the catalogues of stop categories and reasons, read
// and written on one connection. Every time is the server's (orvex.agora()); every write is
// its own unit of work (a savepoint inside a transaction of the host's).

#include "host/Sessao.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace paradas {

// Context of the calling program: production entry (deboning weighings) or production exit
// (the label station's boxes). The values are those stored in origem_parada.
enum class TPrograma { EntradaProducao = 0, SaidaProducao = 1 };

// A stop record with the descriptions the window shows.
struct Parada {
    double id = 0;
    double idLinhaProducao = 0;
    double idTabelaPcp = 0;
    QString estacaoTrabalho;
    QDateTime dataHoraInicio;
    QString operador;
    int origemParada = 1;
    QString descricaoLinhaProducao;
    QString descricaoEstacaoTrabalho;
};

// The production order a stop is recorded against.
struct OrdemAtiva {
    double codigoEmpresa = 0;
    double idLinhaProducao = 0;
    double idTabelaPcp = 0;
    QString descricaoLinhaProducao;
};

// An entry of the category or reason lists.
struct ItemParada {
    double id = 0;
    QString descricao;
};

class RegistroParada {
public:
    explicit RegistroParada(host::Sessao sessao);

    const host::Sessao &sessao() const { return m_sessao; }

    // The idle interval of a value of tempo_ocioso_ctrl_paradas (minutes): × 60,000 ms;
    // 30,000 ms when it is 0, negative, null or absent (an invalid QVariant).
    static int intervaloOciosoMs(const QVariant &minutos);
    // The company's setting, read now.
    int intervaloOciosoMs() const;
    bool utilizaControleParadas() const;

    // The open stop of the workstation, if any.
    std::optional<Parada> paradaAberta(const QString &estacao) const;
    // The open stop of the workstation with the current user as its operator (a stop left
    // open is taken over by whoever starts the station next).
    std::optional<Parada> retomaParada(const QString &estacao) const;

    // The order a stop of this workstation and line is recorded against: with idTabelaPcp 0,
    // the newest of today's boxes (server day) of the workstation and line on an order not
    // closed; otherwise that order, when not closed, with a box of the workstation and line.
    std::optional<OrdemAtiva> ordemAtiva(TPrograma programa, const QString &estacao, double idLinhaProducao,
                                         double idTabelaPcp) const;

    // Opens a stop started `recuoMs` before the server's now. When the workstation already
    // has an open stop (another instance under the same name, or one that got in first), that
    // one is resumed instead: `retomada` tells which happened.
    Parada abreParada(const OrdemAtiva &ordem, const QString &estacao, TPrograma programa, qint64 recuoMs,
                      bool *retomada = nullptr) const;

    // Ends the stop now with its reason. False when it was no longer open (another instance
    // of the workstation answered it first).
    bool encerraParada(double idParada, double idMotivo) const;

    // Whole seconds since the stop began, by the server's clock; nullopt when the stop is gone.
    std::optional<qint64> segundosDecorridos(double idParada) const;

    QList<ItemParada> categorias() const;
    QList<ItemParada> motivos(double idCategoria) const;

private:
    host::Sessao m_sessao;
};

} // namespace paradas
