#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace perifericos {

// A serial barcode scanner without hardware: each line typed (or written to a pipe) is one
// code read, sent as the start string, the code and the stop string (CR LF, as most
// scanners end a packet). It knows nothing of ports: the program writes what it gives.
class SimuladorLeitor {
public:
    explicit SimuladorLeitor(QByteArray inicio = {}, QByteArray fim = QByteArrayLiteral("\r\n"))
        : m_inicio(std::move(inicio)), m_fim(std::move(fim)) {}

    // Typed bytes; one packet for each line they end (an empty line is no code). A line
    // ended by CR LF or CR alone is one line.
    QList<QByteArray> digita(const QByteArray &dados);

    // A start or stop string as given on a command line: \r, \n, \t, \\ and \xHH stand for
    // their characters. Nothing for a broken escape.
    static std::optional<QByteArray> textoComEscapes(const QString &texto);

private:
    QByteArray m_inicio;
    QByteArray m_fim;
    QByteArray m_linha;
    bool m_depoisDeCr = false;
};

// What the scanner mode of the simulator program tells its user, kept here so the
// translations find it.
struct TextosSimuladorLeitor {
    static QString opcaoLeitor();
    static QString opcaoInicio();
    static QString opcaoFim();
    static QString escapeInvalido(const QString &texto);
    static QString emPseudoTerminal(const QString &caminho);
    static QString emPortaTcp(quint16 porta);
    static QString ajuda();
    static QString lido(const QString &codigo);
};

} // namespace perifericos
