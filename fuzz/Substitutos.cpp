// What the readers reach outside the parsing code, reduced to nothing for the fuzzers.
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "platform/PortaSerial.h"

#include <QByteArray>

namespace host {
namespace {
class Calada final : public Interacao {
public:
    int mensagem(Icone, const QString &, const QString &, Botoes) override { return mrOk; }
    int executaModal(QDialog *) override { return 0; }
} calada;
} // namespace
Interacao &Interacao::atual() { return calada; }
QString textoExcecao(std::exception_ptr) { return QStringLiteral("erro"); }
} // namespace host

namespace platform {
void esperaProcessandoEventos(int) {}
} // namespace platform

