#include "host/InteracaoReal.h"

#include "host/Interacao.h"
#include "platform/SonsReais.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace host {

namespace {
class InteracaoReal final : public Interacao {
public:
    int mensagem(Icone icone, const QString &titulo, const QString &texto, Botoes botoes) override
    {
        // Owned by the window the operator is in, so it stays above it: a box of its own could
        // open behind a full-screen window (the stop window) and never be seen.
        QWidget *dono = QApplication::activeModalWidget();
        if (!dono)
            dono = QApplication::activeWindow();
        QMessageBox box(dono);
        box.setWindowTitle(titulo);
        box.setText(texto);
        switch (icone) {
        case Icone::Informacao: box.setIcon(QMessageBox::Information); break;
        case Icone::Aviso: box.setIcon(QMessageBox::Warning); break;
        case Icone::Erro: box.setIcon(QMessageBox::Critical); break;
        case Icone::Pergunta: box.setIcon(QMessageBox::Question); break;
        case Icone::Nenhum: break;
        }
        switch (botoes) {
        case Botoes::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Botoes::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Botoes::SimNao:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Ok: return mrOk;
        case QMessageBox::Cancel: return mrCancel;
        case QMessageBox::Yes: return mrSim;
        case QMessageBox::No: return mrNao;
        default: return mrNenhuma;
        }
    }

    int executaModal(QDialog *dialogo) override { return dialogo->exec(); }
};
} // namespace

void instalaImplementacoesReais()
{
    static InteracaoReal real;
    Interacao::definePadrao(&real);
    platform::instalaSonsReais();
}

} // namespace host
