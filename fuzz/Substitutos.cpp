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

// The shared decoder lives with the database routines, which the fuzzers do not link; the
// template filling needs only its decoding, the same as there.
QString HexParaTexto(const QString &hex)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const int b = hex.mid(i, 2).toInt(&ok, 16);
        bytes.append(char(ok ? b : 0));
    }
    QString texto;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        texto.append(QChar(char16_t(uchar(bytes.at(i)) | (uchar(bytes.at(i + 1)) << 8))));
    return texto;
}
