// Test main: Qt offscreen, one application object for the whole run.
#include "host/Interacao.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never the user's own settings file: a developer's device map or database would decide.
    if (qEnvironmentVariableIsEmpty("ORVEX_CONFIG"))
        qputenv("ORVEX_CONFIG", QByteArray(ORVEX_TEST_CONFIG));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Nobody answers a test: anything that would wait for an operator fails it instead.
    struct SemOperador : host::Interacao {
        int mensagem(host::Icone, const QString &, const QString &texto, host::Botoes) override
        {
            ADD_FAILURE() << "unexpected message to the operator: " << texto.toStdString();
            return host::mrOk;
        }
        int executaModal(QDialog *dialogo) override
        {
            ADD_FAILURE() << "unexpected modal screen: " << dialogo->windowTitle().toStdString();
            return QDialog::Rejected;
        }
    } semOperador;
    host::Interacao::define(&semOperador);
    return RUN_ALL_TESTS();
}
