/*
 * Simulates a scale's output without hardware. A static table maps each protocol to its lower-case
 * name, and parametrizacao gives the station settings that read it. quadro builds one frame from
 * the set weight and state: it formats the weight through campo and advances a sequence number,
 * which both the swing and monta's cut point use. monta adds the noise and the split; envio serves
 * timed sending and recebe serves on-request sending. TecladoSimulador turns typed characters into
 * weight and state changes, and TextosSimulador holds the program's translatable messages.
 */
#include "peripherals/SimuladorBalanca.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace perifericos {

namespace {

// Frame delimiters: the start-of-text and end-of-text control bytes. Toledo replaces the end byte
// with a carriage return.
constexpr char STX = 2;
constexpr char ETX = 3;

// Bytes a long cable picks up between frames; none of them starts or ends a frame.
const QByteArray Ruido("\x00\xff\x7f#~\x11", 6);

// How far the weight swings while the scale is unstable, frame after frame (kg).
constexpr std::array<double, 6> Desvios{0.37, -0.24, 0.15, -0.09, 0.05, -0.03};

// Holds the lower-case name of each protocol; the table's order is the order in which nomes lists
// them.
struct Modelo {
    ProtocoloSimulado protocolo;
    const char *nome;
};
constexpr std::array<Modelo, 6> Modelos{{
    {ProtocoloSimulado::Lider, "lider"},
    {ProtocoloSimulado::Toledo, "toledo"},
    {ProtocoloSimulado::LibraTek, "libratek"},
    {ProtocoloSimulado::Digitron, "digitron"},
    {ProtocoloSimulado::Generica, "generica"},
    {ProtocoloSimulado::Prix, "prix"},
}};

} // namespace

SimuladorBalanca::SimuladorBalanca(ProtocoloSimulado protocolo)
    : m_protocolo(protocolo)
{
}

std::optional<ProtocoloSimulado> SimuladorBalanca::protocoloDoNome(const QString &nome)
{
    // The name is trimmed and lower-cased first, so " Toledo " finds Toledo; an unknown name gives
    // nullopt.
    const QString n = nome.trimmed().toLower();
    for (const Modelo &m : Modelos)
        if (n == QLatin1String(m.nome))
            return m.protocolo;
    return std::nullopt;
}

QString SimuladorBalanca::nome(ProtocoloSimulado protocolo)
{
    // Every enumerator has an entry in the table, so a valid value never gets the empty result.
    for (const Modelo &m : Modelos)
        if (m.protocolo == protocolo)
            return QString::fromLatin1(m.nome);
    return {};
}

QStringList SimuladorBalanca::nomes()
{
    QStringList r;
    for (const Modelo &m : Modelos)
        r << QString::fromLatin1(m.nome);
    return r;
}

double SimuladorBalanca::capacidade() const
{
    // Fixed value: campo and quadro treat anything above 600 kg as out of range.
    return 600.0;
}

TParametrizacaoPeriferico SimuladorBalanca::parametrizacao(ProtocoloSimulado protocolo, bool socket)
{
    // Each kind starts from routine "F" at 9600 baud, 8 data bits, 1 stop bit and STX/ETX, and its
    // case changes only what its frame differs in. The communication is "I" when socket is set and
    // "S" otherwise.
    TParametrizacaoPeriferico c;
    c.Parametrizado = true;
    c.TipoRotinaBalanca = QStringLiteral("F");
    c.BitsSegundos = 9600;
    c.BitsDados = 8;
    c.BitsParada = 1;
    c.balancaComunicacao = socket ? QStringLiteral("I") : QStringLiteral("S");
    c.CaracterInicio = STX;
    c.CaracterFim = ETX;
    switch (protocolo) {
    case ProtocoloSimulado::Lider:
        c.Balanca = QStringLiteral("LIDER");
        c.CaracterOsc = QStringLiteral("I");
        break;
    case ProtocoloSimulado::Toledo:
        c.Balanca = QStringLiteral("TOLEDO");
        c.CaracterFim = '\r';
        c.CaracterEstab = QStringLiteral("E");
        c.CaracterOsc = QStringLiteral("O");
        c.NumeroDecimais = 3;
        break;
    case ProtocoloSimulado::LibraTek:
        c.Balanca = QStringLiteral("LIBRATEK");
        c.CaracterEstab = QStringLiteral("S");
        break;
    case ProtocoloSimulado::Digitron:
        c.Balanca = QStringLiteral("DIGITRON");
        c.CaracterEstab = QStringLiteral("E");
        // Serial positions count the kept STX: the 'E' or 'M' status is at 2 and the six weight
        // digits start at 3.
        c.PosicoesInicioEstab = 2;
        c.PosicoesInicioPeso = 3;
        c.TamanhoString = 6;
        c.NumeroDecimais = 3;
        break;
    case ProtocoloSimulado::Generica:
    case ProtocoloSimulado::Prix:
        c.Balanca = QStringLiteral("GENERICA");
        c.TipoRotinaBalanca = QStringLiteral("G");
        c.CaracterEstab = QStringLiteral("S");
        c.UtilizaEstabilizacaoBalanca = 1;
        c.TamanhoString = 6;
        c.NumeroDecimais = 3;
        // The serial packet keeps its start character; a socket frame starts after it and
        // is the 13 characters "ST,GS001234kg" (the demo's network scale item reads it so).
        c.PosicoesInicioEstab = socket ? 1 : 2;
        c.PosicoesInicioPeso = socket ? 6 : 7;
        c.TamanhoBuffer = socket ? 13 : 0;
        if (protocolo == ProtocoloSimulado::Prix) {
            // Prix answers only to CaracterPedido, so that byte is set as the station's reading
            // command.
            c.protocoloBalancaPrix = 1;
            c.protocoloCapturaPeso = 1;
            c.ComandoLeituraPrix = CaracterPedido;
        }
        break;
    }
    return c;
}

// The weight field: `largura` characters, `decimais` implied or after a point, zeros on the
// left. What does not fit, or a negative weight where the frame has no sign, is the field
// filled with dashes: the scale's out-of-range display.
QByteArray SimuladorBalanca::campo(double kg, int largura, int decimais, bool ponto, bool sinal) const
{
    // Dashes fill the whole width, so an out-of-range frame keeps its normal length.
    const QByteArray foraDaFaixa(largura, '-');
    if (!std::isfinite(kg) || kg > capacidade() || (kg < 0 && !sinal))
        return foraDaFaixa;
    const double absoluto = std::fabs(kg);
    QByteArray numero;
    if (ponto) {
        numero = QByteArray::number(absoluto, 'f', decimais);
    } else {
        // Without a point the decimals are implied: 1.234 kg with 3 decimals rounds to 1234 and,
        // at width 6, becomes "001234".
        const double inteiro = std::round(absoluto * std::pow(10.0, decimais));
        numero = QByteArray::number(qint64(inteiro));
    }
    // A minus takes one place of the width: -0.5 at width 7 with a point pads "0.500" to "00.500"
    // and sends "-00.500".
    const int espaco = largura - (kg < 0 ? 1 : 0);
    if (numero.size() > espaco)
        return foraDaFaixa;
    numero = QByteArray(espaco - numero.size(), '0') + numero;
    return kg < 0 ? '-' + numero : numero;
}

QByteArray SimuladorBalanca::quadro()
{
    // Post-increment: this frame uses the old number, and m_sequencia is already one further when
    // monta computes its cut.
    const unsigned n = m_sequencia++;
    bool estavel = m_estado == EstadoSimulado::Estavel;
    double kg = m_peso;
    if (!estavel) {
        // The swings repeat every six frames: frame 1 of an unstable 10 kg scale sends 9.76.
        kg += Desvios[n % Desvios.size()];
        // A weight set at zero or above never swings below zero, so an unstable 0.1 kg sends 0 on
        // frame 1 instead of -0.14.
        if (m_peso >= 0 && kg < 0)
            kg = 0;
    }
    // Out of range the scale shows no weight, and no weight is ever stable.
    const bool comSinal = m_protocolo == ProtocoloSimulado::Lider || m_protocolo == ProtocoloSimulado::Toledo
                          || m_protocolo == ProtocoloSimulado::LibraTek;
    // This is the same test campo uses for dashes, so a dashed field is never marked stable.
    if (!std::isfinite(kg) || kg > capacidade() || (kg < 0 && !comSinal))
        estavel = false;

    QByteArray q;
    switch (m_protocolo) {
    case ProtocoloSimulado::Lider:
        q = STX + campo(kg, 7, 3, true, true) + (estavel ? 'E' : 'I') + ETX;
        break;
    case ProtocoloSimulado::Toledo:
        // After the start, an address character the reader skips.
        q = STX + QByteArray("1") + (estavel ? 'E' : 'O') + ' ' + campo(kg, 6, 3, false, true) + '\r';
        break;
    case ProtocoloSimulado::LibraTek:
        // Twenty-five characters: status, gross/unit/tare fields, then the weight at 19.
        q = STX + QByteArray(1, estavel ? 'S' : 'M') + ",PB,kg,T:000.000," + campo(kg, 7, 3, true, true) + ETX;
        break;
    case ProtocoloSimulado::Digitron:
        // Digitron has no sign, so a negative weight sends dashes with 'M'.
        q = STX + QByteArray(1, estavel ? 'E' : 'M') + campo(kg, 6, 3, false, false) + ETX;
        break;
    case ProtocoloSimulado::Generica:
    case ProtocoloSimulado::Prix: {
        const QByteArray c = campo(kg, 6, 3, false, false);
        // Without a sign, campo starts with '-' only when it returned dashes, which this frame
        // reports as "OL". A stable 1.234 kg sends STX "ST,GS001234kg" ETX.
        const QByteArray status = c.startsWith('-') ? "OL" : estavel ? "ST" : "US";
        q = STX + status + ",GS" + c + "kg" + ETX;
        break;
    }
    }
    return q;
}

QList<QByteArray> SimuladorBalanca::monta()
{
    const QByteArray q = quadro();
    QList<QByteArray> pedacos;
    // Noise goes before the first piece only, so it arrives between the previous frame and this
    // one.
    QByteArray primeiro = m_ruido ? Ruido : QByteArray();
    if (m_divide && q.size() > 1) {
        // A different cut each time, never at either end.
        const qsizetype corte = 1 + qsizetype((m_sequencia * 7u) % unsigned(q.size() - 1));
        pedacos << primeiro + q.left(corte) << q.mid(corte);
    } else {
        pedacos << primeiro + q;
    }
    return pedacos;
}

QList<QByteArray> SimuladorBalanca::envio()
{
    // A scale that answers only on request sends nothing on the timer.
    if (soSobPedido())
        return {};
    return monta();
}

QList<QByteArray> SimuladorBalanca::recebe(const QByteArray &dados)
{
    QList<QByteArray> r;
    if (!soSobPedido())
        return r;
    // Each request byte gets a whole sending and other bytes are ignored, so two ENQs in one read
    // append the pieces of two frames.
    for (const char c : dados)
        if (c == CaracterPedido)
            r << monta();
    return r;
}

// --- Keyboard ------------------------------------------------------------------------------

QString TecladoSimulador::ajuda()
{
    return QCoreApplication::translate("SimuladorBalanca", "Teclas: peso + Enter define o peso, c coloca uma caixa, r retira, o oscila, s estabiliza, q sai.");
}

QString TecladoSimulador::situacao() const
{
    const QString estado = m_balanca.estado() == EstadoSimulado::Estavel ? QCoreApplication::translate("SimuladorBalanca", "estável") : QCoreApplication::translate("SimuladorBalanca", "oscilando");
    return QCoreApplication::translate("SimuladorBalanca", "Peso: %1 kg, %2").arg(QString::number(m_balanca.peso(), 'f', 3), estado);
}

QList<TecladoSimulador::Resposta> TecladoSimulador::digita(const QString &texto)
{
    QList<Resposta> r;
    for (const QChar c : texto) {
        // Digits, point, comma and minus build the number. A comma is stored as a point, so "12,5"
        // followed by Enter sets 12.5 kg.
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-')) {
            m_numero += c == QLatin1Char(',') ? QLatin1Char('.') : c;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // Enter with nothing typed gives no answer.
            if (!m_numero.isEmpty())
                r << aplicaNumero();
        } else if (c == QChar(0x7f) || c == QChar(0x08)) {
            // DEL and backspace erase the last typed character; on an empty number, chop does
            // nothing.
            m_numero.chop(1);
        } else if (c.isLetter() || c == QLatin1Char('?')) {
            // A key acts at once; a number half typed before it is dropped.
            m_numero.clear();
            r << aplica(c.toLower());
        }
    }
    // Characters that match no branch, such as spaces, are skipped without an answer.
    return r;
}

TecladoSimulador::Resposta TecladoSimulador::aplicaNumero()
{
    const QString texto = m_numero;
    // The typed text is cleared before it is checked, so a bad number must be typed again in full.
    m_numero.clear();
    bool ok = false;
    const double kg = texto.toDouble(&ok); // QString::toDouble is the C locale's
    if (!ok || !std::isfinite(kg))
        return {Acao::Invalido, QCoreApplication::translate("SimuladorBalanca", "Peso inválido: %1").arg(texto)};
    // Only the weight changes: an oscillating scale keeps swinging around the new value.
    m_balanca.definePeso(kg);
    return {Acao::Peso, situacao()};
}

TecladoSimulador::Resposta TecladoSimulador::aplica(QChar tecla)
{
    switch (tecla.unicode()) {
    // The key arrives lower-cased, so 'C' also puts the box on. Box and removal both steady the
    // scale.
    case 'c':
        m_balanca.definePeso(m_pesoCaixa);
        m_balanca.defineEstado(EstadoSimulado::Estavel);
        return {Acao::Caixa, situacao()};
    case 'r':
        m_balanca.definePeso(0);
        m_balanca.defineEstado(EstadoSimulado::Estavel);
        return {Acao::Retira, situacao()};
    case 'o':
        m_balanca.defineEstado(EstadoSimulado::Instavel);
        return {Acao::Oscila, situacao()};
    case 's':
        m_balanca.defineEstado(EstadoSimulado::Estavel);
        return {Acao::Estabiliza, situacao()};
    case 'q':
        return {Acao::Sai, QString()};
    default:
        // Any other letter, and '?', show the help.
        return {Acao::Invalido, ajuda()};
    }
}

// --- Texts of the program -------------------------------------------------------------------

QString TextosSimulador::emPseudoTerminal(const QString &protocolo, const QString &caminho)
{
    return QCoreApplication::translate("SimuladorBalanca", "Balança simulada (%1) em %2").arg(protocolo, caminho);
}

QString TextosSimulador::emPortaTcp(const QString &protocolo, quint16 porta)
{
    // The port number goes through a second arg, since arg(QString, QString) takes only texts.
    return QCoreApplication::translate("SimuladorBalanca", "Balança simulada (%1) na porta TCP %2").arg(protocolo).arg(porta);
}

QString TextosSimulador::protocoloDesconhecido(const QString &nome)
{
    // The list of valid names comes from the table, so it matches what protocoloDoNome accepts.
    return QCoreApplication::translate("SimuladorBalanca", "Protocolo desconhecido: %1. Use um de: %2").arg(nome, SimuladorBalanca::nomes().join(QStringLiteral(", ")));
}

QString TextosSimulador::escolhaTransporte()
{
    return QCoreApplication::translate("SimuladorBalanca", "Escolha --pty ou --tcp PORTA.");
}

QString TextosSimulador::semPseudoTerminal(const QString &erro)
{
    return QCoreApplication::translate("SimuladorBalanca", "Não foi possível abrir um pseudoterminal: %1").arg(erro);
}

QString TextosSimulador::semPortaTcp(quint16 porta, const QString &erro)
{
    return QCoreApplication::translate("SimuladorBalanca", "Não foi possível ouvir na porta TCP %1: %2").arg(porta).arg(erro);
}

QString TextosSimulador::pesoInvalido(const QString &texto)
{
    return QCoreApplication::translate("SimuladorBalanca", "Peso inválido: %1").arg(texto);
}

QString TextosSimulador::soSobPedido()
{
    return QCoreApplication::translate("SimuladorBalanca", "Esta balança só responde quando a estação pede o peso.");
}

QString TextosSimulador::descricaoPrograma()
{
    return QCoreApplication::translate("SimuladorBalanca", "Balança simulada para a estação de produção, sem equipamento.");
}

QString TextosSimulador::opcaoProtocolo()
{
    return QCoreApplication::translate("SimuladorBalanca", "Protocolo da balança: %1.").arg(SimuladorBalanca::nomes().join(QStringLiteral(", ")));
}

QString TextosSimulador::opcaoLink()
{
    return QCoreApplication::translate("SimuladorBalanca", "Com --pty: cria também este link simbólico para o pseudoterminal (removido ao sair).");
}

QString TextosSimulador::semLink(const QString &caminho)
{
    return QCoreApplication::translate("SimuladorBalanca", "Não foi possível criar o link %1.").arg(caminho);
}

QString TextosSimulador::opcaoPty()
{
    return QCoreApplication::translate("SimuladorBalanca", "Fala por um pseudoterminal (mostra o caminho a configurar como porta).");
}

QString TextosSimulador::opcaoTcp()
{
    return QCoreApplication::translate("SimuladorBalanca", "Fala numa porta TCP.");
}

QString TextosSimulador::opcaoPeso()
{
    return QCoreApplication::translate("SimuladorBalanca", "Peso inicial em kg.");
}

QString TextosSimulador::opcaoCaixa()
{
    return QCoreApplication::translate("SimuladorBalanca", "Peso da caixa da tecla c, em kg.");
}

QString TextosSimulador::opcaoIntervalo()
{
    return QCoreApplication::translate("SimuladorBalanca", "Milissegundos entre os quadros.");
}

QString TextosSimulador::opcaoRuido()
{
    return QCoreApplication::translate("SimuladorBalanca", "Manda bytes de ruído entre os quadros.");
}

QString TextosSimulador::opcaoDivide()
{
    return QCoreApplication::translate("SimuladorBalanca", "Manda cada quadro em duas partes.");
}

QString TextosSimulador::opcaoIdioma()
{
    return QCoreApplication::translate("SimuladorBalanca", "Idioma das mensagens: 1 português, 2 espanhol, 3 inglês.");
}

} // namespace perifericos
