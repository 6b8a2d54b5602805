#include "host/Interacao.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInteracao, "orvex.interacao")

namespace host {

namespace {
// Without screens (a worker, a core test) nobody can answer: the prompt is logged and refused.
class SemOperador final : public Interacao {
public:
    int mensagem(Icone, const QString &titulo, const QString &texto, Botoes) override
    {
        qCWarning(lcInteracao).noquote() << titulo << texto;
        return mrNenhuma;
    }
    int executaModal(QDialog *) override { return 0; }
};

SemOperador semOperador;
Interacao *padrao = &semOperador;
Interacao *corrente = nullptr;
} // namespace

Interacao &Interacao::atual()
{
    return corrente ? *corrente : *padrao;
}

void Interacao::define(Interacao *interacao)
{
    corrente = interacao;
}

void Interacao::definePadrao(Interacao *interacao)
{
    padrao = interacao ? interacao : &semOperador;
}

} // namespace host
