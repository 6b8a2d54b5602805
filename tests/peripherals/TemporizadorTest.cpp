/*
 * Checks Temporizador under TemporizadorManual, whose time moves only when avanca is called. Due
 * timers fire in time order and single-shot ones stop after firing. setEnabled on a running timer
 * keeps its count, while start restarts it. A timer deleted by another timer's handler, or a
 * single shot whose context is gone, does not fire.
 */
#include "platform/Temporizador.h"

#include <gtest/gtest.h>

#include <QStringList>

using platform::Temporizador;
using platform::TemporizadorManual;

TEST(Temporizador, TheManualClockFiresDueTimersInOrderAndOnlyWhenAdvanced)
{
    TemporizadorManual relogio;
    QStringList disparos;
    // A true second argument makes the timer single-shot: leitor fires once at 200 and goes
    // inactive, while lampada repeats every 500.
    Temporizador lampada(500, false), leitor(200, true);
    QObject::connect(&lampada, &Temporizador::timeout, [&] { disparos << QStringLiteral("lampada@%1").arg(relogio.agora()); });
    QObject::connect(&leitor, &Temporizador::timeout, [&] { disparos << QStringLiteral("leitor@%1").arg(relogio.agora()); });
    lampada.start();
    leitor.start();
    relogio.avanca(199);
    EXPECT_TRUE(disparos.isEmpty());
    // 199 + 1101 = 1300, which covers leitor at 200 and lampada at 500 and 1000; lampada's next
    // time, 1500, is not reached.
    relogio.avanca(1101);
    EXPECT_EQ(disparos, (QStringList{"leitor@200", "lampada@500", "lampada@1000"}));
    EXPECT_FALSE(leitor.isActive());
    EXPECT_TRUE(lampada.isActive());
    EXPECT_EQ(relogio.agora(), 1300);
}

TEST(Temporizador, EnablingARunningTimerKeepsItsCountAndStartRestartsIt)
{
    TemporizadorManual relogio;
    int disparos = 0;
    Temporizador ocioso(1000, false);
    QObject::connect(&ocioso, &Temporizador::timeout, [&] { ++disparos; });
    ocioso.setEnabled(true);
    relogio.avanca(600);
    ocioso.setEnabled(true); // the idle loop switches it on again and again
    relogio.avanca(400);
    EXPECT_EQ(disparos, 1);
    ocioso.start();
    // start at 1000 restarts the count, so it has not fired again by 1999.
    relogio.avanca(999);
    EXPECT_EQ(disparos, 1);
    ocioso.setEnabled(false);
    relogio.avanca(5000);
    EXPECT_EQ(disparos, 1);
}

TEST(Temporizador, ATimerStoppedOrDeletedByAnotherTimersHandlerDoesNotFire)
{
    TemporizadorManual relogio;
    auto *segundo = new Temporizador(100, true);
    Temporizador primeiro(100, true);
    int disparosSegundo = 0;
    QObject::connect(segundo, &Temporizador::timeout, [&] { ++disparosSegundo; });
    // Both timers are due at 100; primeiro fires first and deletes segundo, which then must not
    // fire.
    QObject::connect(&primeiro, &Temporizador::timeout, [&] { delete segundo; });
    primeiro.start();
    segundo->start();
    relogio.avanca(100);
    EXPECT_EQ(disparosSegundo, 0);

    bool chamado = false;
    {
        QObject contexto;
        Temporizador::singleShot(50, &contexto, [&] { chamado = true; });
    }
    relogio.avanca(100);
    EXPECT_FALSE(chamado);
    QObject contexto;
    Temporizador::singleShot(50, &contexto, [&] { chamado = true; });
    relogio.avanca(49);
    EXPECT_FALSE(chamado);
    relogio.avanca(1);
    EXPECT_TRUE(chamado);
}
