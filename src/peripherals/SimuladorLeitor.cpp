#include "peripherals/SimuladorLeitor.h"

#include <QCoreApplication>

#include <cctype>

namespace perifericos {

QList<QByteArray> SimuladorLeitor::digita(const QByteArray &dados)
{
    QList<QByteArray> pacotes;
    for (const char c : dados) {
        const bool depoisDeCr = m_depoisDeCr;
        m_depoisDeCr = c == '\r';
        if (c == '\n' && depoisDeCr)
            continue;
        if (c != '\r' && c != '\n') {
            m_linha += c;
            continue;
        }
        const QByteArray codigo = m_linha.trimmed();
        m_linha.clear();
        if (!codigo.isEmpty())
            pacotes << m_inicio + codigo + m_fim;
    }
    return pacotes;
}

std::optional<QByteArray> SimuladorLeitor::textoComEscapes(const QString &texto)
{
    const QByteArray origem = texto.toLocal8Bit();
    QByteArray r;
    for (qsizetype i = 0; i < origem.size(); ++i) {
        const char c = origem.at(i);
        if (c != '\\') {
            r += c;
            continue;
        }
        if (++i >= origem.size())
            return std::nullopt;
        switch (origem.at(i)) {
        case 'r': r += '\r'; break;
        case 'n': r += '\n'; break;
        case 't': r += '\t'; break;
        case '\\': r += '\\'; break;
        case 'x': {
            const QByteArray digitos = origem.mid(i + 1, 2);
            if (digitos.size() != 2 || !std::isxdigit(uchar(digitos[0])) || !std::isxdigit(uchar(digitos[1])))
                return std::nullopt;
            const int valor = digitos.toInt(nullptr, 16);
            r += char(valor);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return r;
}

QString TextosSimuladorLeitor::opcaoLeitor()
{
    return QCoreApplication::translate("SimuladorLeitor", "Leitor de código de barras serial em vez de balança: cada linha digitada é um código lido.");
}

QString TextosSimuladorLeitor::opcaoInicio()
{
    return QCoreApplication::translate("SimuladorLeitor", "Com --leitor: texto antes de cada código (\\r, \\n, \\t, \\xHH).");
}

QString TextosSimuladorLeitor::opcaoFim()
{
    return QCoreApplication::translate("SimuladorLeitor", "Com --leitor: texto depois de cada código (\\r\\n).");
}

QString TextosSimuladorLeitor::escapeInvalido(const QString &texto)
{
    return QCoreApplication::translate("SimuladorLeitor", "Texto inválido: %1").arg(texto);
}

QString TextosSimuladorLeitor::emPseudoTerminal(const QString &caminho)
{
    return QCoreApplication::translate("SimuladorLeitor", "Leitor simulado em %1").arg(caminho);
}

QString TextosSimuladorLeitor::emPortaTcp(quint16 porta)
{
    return QCoreApplication::translate("SimuladorLeitor", "Leitor simulado na porta TCP %1").arg(porta);
}

QString TextosSimuladorLeitor::ajuda()
{
    return QCoreApplication::translate("SimuladorLeitor", "Digite um código e Enter para lê-lo.");
}

QString TextosSimuladorLeitor::lido(const QString &codigo)
{
    return QCoreApplication::translate("SimuladorLeitor", "Lido: %1").arg(codigo);
}

} // namespace perifericos
