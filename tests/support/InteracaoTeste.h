#pragma once

#include "support/QtPrint.h"

#include "host/Interacao.h"
#include "platform/Ambiente.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

namespace teste {

// Stands in for the operator while alive: records every message text, answers from a
// script (OK when the script runs out), and hands modal screens to the test.
class InteracaoTeste : public host::Interacao {
public:
    InteracaoTeste()
        : m_anterior(&host::Interacao::atual())
    {
        host::Interacao::define(this);
    }
    ~InteracaoTeste() override { host::Interacao::define(m_anterior); }

    struct Mensagem {
        host::Icone icone;
        QString titulo;
        QString texto;
    };
    QList<Mensagem> mensagens;
    QList<int> respostas;
    QStringList modais; // window titles of the modal screens shown
    std::function<int(QDialog *)> aoExibirModal;

    QStringList textos() const
    {
        QStringList t;
        for (const Mensagem &m : mensagens)
            t << m.texto;
        return t;
    }

    int mensagem(host::Icone icone, const QString &titulo, const QString &texto, host::Botoes) override
    {
        mensagens << Mensagem{icone, titulo, texto};
        return respostas.isEmpty() ? host::mrOk : respostas.takeFirst();
    }

    int executaModal(QDialog *dialogo) override
    {
        modais << dialogo->windowTitle();
        return aoExibirModal ? aoExibirModal(dialogo) : QDialog::Rejected;
    }

private:
    host::Interacao *m_anterior;
};

// A workstation clock fixed by the test.
class RelogioTeste : public platform::Relogio {
public:
    explicit RelogioTeste(const QDateTime &agora) : m_agora(agora) { platform::Relogio::define(this); }
    ~RelogioTeste() override { platform::Relogio::define(nullptr); }
    QDateTime agora() const override { return m_agora; }

private:
    QDateTime m_agora;
};

} // namespace teste
