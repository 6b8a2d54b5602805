#pragma once

#include "peripherals/ParametrizacaoPeriferico.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace perifericos {

// The scales the station's readers understand, as a simulated device speaks them.
// Prix is the configurable routine's frame, sent only when the station asks for it.
enum class ProtocoloSimulado { Lider, Toledo, LibraTek, Digitron, Generica, Prix };

enum class EstadoSimulado { Estavel, Instavel };

// A scale without hardware: builds the bytes a scale of the chosen kind sends for the weight
// on it, with the things real ones do to a reader (bytes of line noise between frames, a frame
// arriving in two reads, a scale that answers only on request). It knows nothing of ports: the
// program and the tests write what it gives wherever the station reads.
class SimuladorBalanca {
public:
    explicit SimuladorBalanca(ProtocoloSimulado protocolo);

    static std::optional<ProtocoloSimulado> protocoloDoNome(const QString &nome);
    static QString nome(ProtocoloSimulado protocolo);
    static QStringList nomes();
    // What the workstation's scale item must hold to read this scale: over a serial port (the
    // packet reader keeps the start and stop characters) or a TCP socket (frames cut by start
    // character and length, without it).
    static TParametrizacaoPeriferico parametrizacao(ProtocoloSimulado protocolo, bool socket = false);

    ProtocoloSimulado protocolo() const { return m_protocolo; }
    // Weight in kilograms; above the capacity or below zero where the frame has no sign, the
    // scale sends its out-of-range frame, which no reader takes for a weight.
    void definePeso(double kg) { m_peso = kg; }
    double peso() const { return m_peso; }
    // Unstable: the weight sent swings around the one set, frame by frame.
    void defineEstado(EstadoSimulado estado) { m_estado = estado; }
    EstadoSimulado estado() const { return m_estado; }
    void defineRuido(bool ruido) { m_ruido = ruido; }
    void defineDivide(bool divide) { m_divide = divide; }
    double capacidade() const;

    // Only answers the station's request character.
    bool soSobPedido() const { return m_protocolo == ProtocoloSimulado::Prix; }
    static constexpr char CaracterPedido = 5; // ENQ

    // One frame for the current weight and state (each call is the next swing when unstable).
    QByteArray quadro();
    // What one sending writes, in pieces to be written one after the other: the noise before
    // the frame, then the frame itself, cut in two when splitting is on. Empty for a scale that
    // sends only on request.
    QList<QByteArray> envio();
    // Bytes from the station; one sending for each request character among them.
    QList<QByteArray> recebe(const QByteArray &dados);

private:
    QList<QByteArray> monta();
    QByteArray campo(double kg, int largura, int decimais, bool ponto, bool sinal) const;

    ProtocoloSimulado m_protocolo;
    double m_peso = 0;
    EstadoSimulado m_estado = EstadoSimulado::Estavel;
    bool m_ruido = false;
    bool m_divide = false;
    unsigned m_sequencia = 0;
};

// The simulator's keyboard: what the user types, a key at a time or in lines from a pipe.
// A number followed by Enter sets the weight; c puts a box on, r takes it off, o swings, s
// steadies, q quits. The answer is the line to show the user (empty when there is none).
class TecladoSimulador {
public:
    explicit TecladoSimulador(SimuladorBalanca &balanca, double pesoCaixa = 12.5)
        : m_balanca(balanca), m_pesoCaixa(pesoCaixa) {}

    enum class Acao { Nenhuma, Peso, Caixa, Retira, Oscila, Estabiliza, Sai, Invalido };
    struct Resposta {
        Acao acao = Acao::Nenhuma;
        QString texto;
    };
    // Feeds typed characters; one answer for each thing done.
    QList<Resposta> digita(const QString &texto);

    static QString ajuda();
    QString situacao() const;

private:
    Resposta aplica(QChar tecla);
    Resposta aplicaNumero();

    SimuladorBalanca &m_balanca;
    double m_pesoCaixa;
    QString m_numero;
};

// What the simulator program tells its user, kept here so the translations find it.
struct TextosSimulador {
    static QString emPseudoTerminal(const QString &protocolo, const QString &caminho);
    static QString emPortaTcp(const QString &protocolo, quint16 porta);
    static QString protocoloDesconhecido(const QString &nome);
    static QString escolhaTransporte();
    static QString semPseudoTerminal(const QString &erro);
    static QString semPortaTcp(quint16 porta, const QString &erro);
    static QString pesoInvalido(const QString &texto);
    static QString soSobPedido();
    static QString descricaoPrograma();
    static QString opcaoProtocolo();
    static QString opcaoPty();
    static QString opcaoLink();
    static QString semLink(const QString &caminho);
    static QString opcaoTcp();
    static QString opcaoPeso();
    static QString opcaoCaixa();
    static QString opcaoIntervalo();
    static QString opcaoRuido();
    static QString opcaoDivide();
    static QString opcaoIdioma();
};

} // namespace perifericos
