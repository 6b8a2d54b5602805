#include "ParadaBanco.h"

#include "corrections/ControleParada.h"
#include "support/InteracaoTeste.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

// Alone in its program: QCoreApplication::exit ends the loops of the whole process.

using namespace paradas;
using namespace paradas_teste;

namespace {

class SaidaParadaTest : public ParadaBanco {
protected:
    teste::InteracaoTeste operador;
    std::function<void(ControleParada &)> roteiro;
    int exibicoes = 0;
};

// The real way out: the running event loops end with code 0, and another program with the
// same file name as this one keeps running.
TEST_F(SaidaParadaTest, LogoffEndsThisProgramsLoopAndNoOtherProcess)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString mesmoNome = pasta.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    ASSERT_TRUE(QFile::copy(sleep, mesmoNome));
    QProcess outro;
    outro.start(mesmoNome, {QStringLiteral("60")});
    ASSERT_TRUE(outro.waitForStarted());

    operador.respostas = {host::mrSim};
    roteiro = [](ControleParada &c) { EXPECT_TRUE(c.solicitaLogoff()); };
    auto controle = std::make_unique<ControleParada>(sessao(), [this](ControleParada &ctl) {
        return std::make_unique<JanelaTeste>(ctl, &roteiro, &exibicoes);
    });
    controle->gerenciarParada(TPrograma::SaidaProducao, kLinha);
    QEventLoop laco;
    QTimer::singleShot(0, &laco, [&] { controle->ativaParadaProducao(); });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &laco, [&] { laco.exit(99); });
    limite.start(30000);
    EXPECT_EQ(laco.exec(), 0);
    EXPECT_EQ(exibicoes, 1);
    EXPECT_EQ(outro.state(), QProcess::Running);
    EXPECT_EQ(paradasAbertas(), 1);
    outro.kill();
    outro.waitForFinished();
}

} // namespace
