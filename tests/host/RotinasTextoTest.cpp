#include "host/ControlesTela.h"
#include "host/Rotinas.h"
#include "platform/Ambiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

TEST(NomeEstacao, ClientNameOrComputerName)
{
    const QString computador = platform::nomeComputador().toUpper();
    struct Caso {
        QString cliente;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("expedi01"), QStringLiteral("EXPEDI01")},
        {QStringLiteral("  cam2  "), QStringLiteral("  CAM2  ")}, // trimmed only for the checks
        {QStringLiteral("abc"), computador},
        {QStringLiteral("Console"), computador},
        {QStringLiteral("MS Sans Serif"), computador},
        {QStringLiteral("term?nal"), computador},
        {QStringLiteral("estação") + QChar(0x00FF), computador},
        {QStringLiteral("   "), computador},
        {QString(), computador},
    };
    const QByteArray antes = qgetenv("ClientName");
    for (const Caso &c : casos) {
        if (c.cliente.isNull())
            qunsetenv("ClientName");
        else
            qputenv("ClientName", c.cliente.toUtf8());
        EXPECT_EQ(NomeEstacao(), c.esperado) << c.cliente.toStdString();
    }
    qputenv("ClientName", antes);
    EXPECT_LE(computador.size(), 15);
}

TEST(SubstituiTexto, ScansLeftToRightWithoutRescanning)
{
    struct Caso {
        const char *texto, *busca, *troca, *esperado;
    };
    const Caso casos[] = {
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "x", "abc"},
        {"a.b.c", ".", "..", "a..b..c"},
        {"*BDE*LANGUAGE", "*BDE*", "", "LANGUAGE"},
        {"Abc abc", "abc", "X", "Abc X"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.busca), QString::fromUtf8(c.troca)),
                  QString::fromUtf8(c.esperado))
            << c.texto;
    }
}

TEST(AtivaBlocosSQL, SwitchingOffAndOnGivesBackTheText)
{
    const QString ligado = QStringLiteral("select a from t where 1=1\n"
                                          "/*ORDEM(I)*/ and x = :x and y = to_char(z, 'HH:MI') /*ORDEM(F)*/\n"
                                          "/*OUTRO(I)*/ and w = :w /*OUTRO(F)*/");
    const QString desligado = AtivaBlocosTexto(ligado, {QStringLiteral("ORDEM")}, false);
    EXPECT_EQ(desligado, QStringLiteral("select a from t where 1=1\n"
                                        "/*ORDEM(R) and x = ::x and y = to_char(z, 'HH::MI') ORDEM(R)*/\n"
                                        "/*OUTRO(I)*/ and w = :w /*OUTRO(F)*/"));
    EXPECT_EQ(AtivaBlocosTexto(desligado, {QStringLiteral("ORDEM")}, true), ligado);
    // Every block of the name is switched; switching what is already so changes nothing.
    const QString dois = ligado + QStringLiteral("\n/*ORDEM(I)*/ order by :o /*ORDEM(F)*/");
    const QString doisDesligados = AtivaBlocosTexto(dois, {QStringLiteral("ORDEM")}, false);
    EXPECT_EQ(doisDesligados.count(QStringLiteral("/*ORDEM(R)")), 2);
    EXPECT_EQ(AtivaBlocosTexto(doisDesligados, {QStringLiteral("ORDEM")}, false), doisDesligados);
    EXPECT_EQ(AtivaBlocosTexto(doisDesligados, {QStringLiteral("ORDEM")}, true), dois);
}

TEST(HexParaTexto, DecodesUtf16LittleEndian)
{
    EXPECT_EQ(HexParaTexto(QStringLiteral("41004200")), QStringLiteral("AB"));
    EXPECT_EQ(HexParaTexto(QStringLiteral("e700e3004f00")), QStringLiteral("çãO"));
    EXPECT_EQ(HexParaTexto(QStringLiteral("410042")), QStringLiteral("A")); // odd byte dropped
    EXPECT_EQ(HexParaTexto(QStringLiteral("410042000")), QStringLiteral("AB")); // odd digit ignored
    EXPECT_EQ(HexParaTexto(QString()), QString());
}

TEST(LayoutEstaAtivo, ZeroOrNullInactiveAnyOtherValueActive)
{
    const struct {
        QVariant ativo;
        bool esperado;
    } casos[] = {
        {QVariant(1.0), true}, {QVariant(2.0), true}, {QVariant(-1.0), true}, {QVariant(0.0), false},
        {QVariant(), false},   {QVariant(QMetaType(QMetaType::Double)), false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LayoutEstaAtivo(c.ativo), c.esperado) << c.ativo.toString().toStdString();
}

TEST(ValorAposIgual, AtMost22CharactersAfterTheFirstEquals)
{
    EXPECT_EQ(ValorAposIgual(QStringLiteral("PORTA=COM3")), QStringLiteral("COM3"));
    EXPECT_EQ(ValorAposIgual(QStringLiteral("A=B=C")), QStringLiteral("B=C"));
    EXPECT_EQ(ValorAposIgual(QStringLiteral("SEMIGUAL_0123456789_ABCDEF")), QStringLiteral("SEMIGUAL_0123456789_AB"));
    EXPECT_EQ(ValorAposIgual(QStringLiteral("FIM=")), QString());
    EXPECT_EQ(ValorAposIgual(QStringLiteral("X=") + QString(30, QLatin1Char('9'))), QString(22, QLatin1Char('9')));
}

TEST(HabilitaControles, EditsBecomeReadOnlyOthersDisabled)
{
    QWidget tela;
    auto *edit = new QLineEdit(&tela);
    auto *botao = new QPushButton(&tela);
    auto *grupo = new QGroupBox(&tela);
    auto *marca = new QCheckBox(grupo);
    auto *editGrupo = new QLineEdit(grupo);
    auto *combo = new QComboBox(&tela);
    auto *grade = new QTableView(&tela);
    auto *rotulo = new QLabel(&tela);

    HabilitaControles(&tela, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(editGrupo->isReadOnly());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_FALSE(marca->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(grade->isEnabled());
    EXPECT_TRUE(rotulo->isEnabled());
    EXPECT_TRUE(grupo->isEnabled());

    HabilitaControles(&tela, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_TRUE(grade->isEnabled());
}

} // namespace
