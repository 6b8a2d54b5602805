/*
 * Tells whether received text holds a readable scale frame, and turns each frame into weights on
 * the station's EstadoPesagem. EscolheRotina picks the routine from the configuration.
 * QuadroBalancaValido tests a buffer with that routine's framing for the port search, and
 * LeiturasBalanca::Leitura passes each frame to the matching reader. Readers show the gross and
 * net texts and count equal successive stable readings in the contador and nPeso fields of the
 * state. They enable confirmation only when the weight repeats and Nova_Pesagem says the scale was
 * emptied since the last confirmation. The repinta, confirmaPesoEstavel and aguarda callbacks are
 * called only when set.
 */
#include "peripherals/LeiturasBalanca.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "platform/PortaSerial.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace perifericos {

namespace {

QChar caracter(int codigo)
{
    // Keeps the low 16 bits of the configured code as one UTF-16 unit, so code 2 becomes U+0002.
    return QChar(char16_t(codigo & 0xFFFF));
}

// Text between the start and end characters as each fixed routine cuts it (1-based, like
// the frames are documented); null when the end does not come after the start.
QString linhaToledo(const TParametrizacaoPeriferico &cfg, const QString &s)
{
    const qsizetype a = Posicao(caracter(cfg.CaracterInicio), s);
    const qsizetype b = Posicao(caracter(cfg.CaracterFim), s);
    // Starts two past the start character and stops before the end: with start at 1 and end at 10
    // it takes 7 characters from position 3.
    return a < b ? Copia(s, a + 2, b - a - 2) : QString();
}

QString linhaLibraTek(const TParametrizacaoPeriferico &cfg, const QString &s)
{
    const qsizetype a = Posicao(caracter(cfg.CaracterInicio), s);
    const qsizetype b = Posicao(caracter(cfg.CaracterFim), s);
    // With start at 1 and end at 27 this takes 25 characters from position 2, which is the length
    // the LibraTek checks require.
    return a < b ? Copia(s, a + 1, b - 2) : QString();
}

bool linhaDigitron(const TParametrizacaoPeriferico &cfg, const QString &s, QString &linha)
{
    const qsizetype a = Posicao(caracter(cfg.CaracterInicio), s);
    const qsizetype b = Posicao(caracter(cfg.CaracterFim), s);
    if (a < b) {
        // Keeps the start character: with start at 1 and end at 12 it takes 11 characters from
        // position 1.
        linha = Copia(s, a, b - 1);
        return true;
    }
    return false;
}

bool ehProduto(const QString &descricao)
{
    const QString d = descricao.trimmed();
    // An empty or "-" description means no product; the Toledo, LibraTek and Digitron readers then
    // clear nPeso1 to nPeso3 and read nothing.
    return !d.isEmpty() && d != QLatin1String("-");
}

} // namespace

void ConfiguraBalanca(TBalanca &balanca, const TParametrizacaoPeriferico &cfg)
{
    balanca.setPosicaoCaracterEstabilizacao(cfg.PosicoesInicioEstab);
    balanca.setCaracterPesoEstavel(cfg.CaracterEstab);
    balanca.setPosicaoInicioPeso(cfg.PosicoesInicioPeso);
    balanca.setTamanhoPeso(cfg.TamanhoString);
    balanca.setCasasDecimaisPeso(cfg.NumeroDecimais);
    balanca.setUtilizaEstabilizacaoBalanca(cfg.UtilizaEstabilizacaoBalanca);
    balanca.setQuantidadeVerificacoesPeso(cfg.QuantidadeVerificacaoPeso);
    balanca.setUtilizaProtocoloPrt1(cfg.protocoloBalancaPrix == 1);
    balanca.setTamanhoBuffer(cfg.TamanhoBuffer);
    balanca.setCaracterInicioString(cfg.CaracterInicio);
}

RotinaLeitura EscolheRotina(const TParametrizacaoPeriferico &cfg)
{
    // Routine "G" wins over the model. Otherwise the trimmed, upper-cased model name picks a fixed
    // routine, and an unknown name gives Nenhuma, for which nothing is read or accepted.
    if (cfg.TipoRotinaBalanca == QLatin1String("G"))
        return RotinaLeitura::Generica;
    const QString modelo = cfg.Balanca.trimmed().toUpper();
    if (modelo == QLatin1String("LIDER"))
        return RotinaLeitura::Lider;
    if (modelo == QLatin1String("TOLEDO"))
        return RotinaLeitura::Toledo;
    if (modelo == QLatin1String("LIBRATEK"))
        return RotinaLeitura::LibraTek;
    if (modelo == QLatin1String("DIGITRON"))
        return RotinaLeitura::Digitron;
    return RotinaLeitura::Nenhuma;
}

bool QuadroBalancaValido(const TParametrizacaoPeriferico &cfg, const QString &dados)
{
    const RotinaLeitura rotina = EscolheRotina(cfg);
    if (rotina == RotinaLeitura::Nenhuma || dados.isEmpty())
        return false;
    if (rotina == RotinaLeitura::Generica) {
        TBalanca b;
        ConfiguraBalanca(b, cfg);
        // Serial frames come by line or between the start and end characters; socket
        // frames by start character and length. Any of them with a readable weight will do.
        for (const QString &linha : dados.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
            if (b.campoPesoValido(linha))
                return true;
        const QChar ini = caracter(cfg.CaracterInicio);
        const QChar fim = caracter(cfg.CaracterFim);
        // Each start is paired with the first end after it; when no end follows one start, none
        // follows a later start either, so the scan stops.
        for (qsizetype i = dados.indexOf(ini); i >= 0; i = dados.indexOf(ini, i + 1)) {
            const qsizetype j = dados.indexOf(fim, i + 1);
            if (j < 0)
                break;
            // Only the text strictly between the two characters is tested.
            if (b.campoPesoValido(dados.mid(i + 1, j - i - 1)))
                return true;
        }
        QString resto = dados;
        // geraStringLeitura gets the whole buffer once and then empty text; each frame it yields
        // is tested until it yields nothing.
        for (QString q = b.geraStringLeitura(resto); ; q = b.geraStringLeitura(QString())) {
            if (q.isEmpty())
                break;
            if (b.campoPesoValido(q))
                return true;
        }
        return false;
    }

    const QChar ini = caracter(cfg.CaracterInicio);
    const QChar fim = caracter(cfg.CaracterFim);
    for (qsizetype i = dados.indexOf(ini); i >= 0; i = dados.indexOf(ini, i + 1)) {
        const qsizetype j = dados.indexOf(fim, i + 1);
        if (j < 0)
            break;
        // Unlike the generic scan, the fixed routines get the frame with both delimiters, because
        // they cut it themselves.
        const QString quadro = dados.mid(i, j - i + 1);
        switch (rotina) {
        case RotinaLeitura::Lider: {
            const QString v = RetornaValor(ini, fim, quadro);
            // The last character of the Lider value is its status and the rest must be a number,
            // so at least two characters are needed.
            if (v.size() >= 2 && TestaReal(v.left(v.size() - 1).trimmed()))
                return true;
            break;
        }
        case RotinaLeitura::Toledo: {
            const QString linha = linhaToledo(cfg, quadro);
            const qsizetype c = Posicao(cfg.CaracterOsc, linha);
            const qsizetype d = Posicao(cfg.CaracterEstab, linha);
            // Positions above zero mean the marker was found. The weight is the 6 characters
            // starting two past it, and a stable weight must fill all 6.
            if ((c > 0 && TestaReal(Copia(linha, c + 2, 6)))
                || (d > 0 && Copia(linha, d + 2, 6).size() == 6 && TestaReal(Copia(linha, d + 2, 6))))
                return true;
            break;
        }
        case RotinaLeitura::LibraTek: {
            const QString linha = linhaLibraTek(cfg, quadro);
            // The weight is the last 7 characters of the 25, positions 19 to 25, and the stable
            // character must appear somewhere in the line.
            if (linha.size() == 25 && Posicao(cfg.CaracterEstab, linha) > 0
                && Copia(linha, 19, 7).size() == 7 && TestaReal(Copia(linha, 19, 7)))
                return true;
            break;
        }
        case RotinaLeitura::Digitron: {
            QString linha;
            if (linhaDigitron(cfg, quadro, linha)) {
                const QString campo = Copia(linha, cfg.PosicoesInicioPeso, cfg.TamanhoString);
                if (campo.size() == cfg.TamanhoString && TestaReal(SomenteDigitos(campo)))
                    return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return false;
}

QString LeiturasBalanca::FormataPeso(double peso, int digitosInteiros)
{
    // Formats with three decimals, pads the integer part with zeros and adds the sign back only if
    // a nonzero digit remains. For example, -2.5 with 3 digits gives "2.500", then "002.500", then
    // "-002.500", while -0.0001 gives "0.000" with no sign.
    QString t = QString::number(std::fabs(peso), 'f', 3);
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    if (ponto >= 0 && ponto < digitosInteiros)
        t.prepend(QString(digitosInteiros - ponto, QLatin1Char('0')));
    if (peso < 0 && t.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        t.prepend(QLatin1Char('-'));
    return t;
}

double LeiturasBalanca::bruto(double w) const
{
    // With plastic packaging (flag 1) the gross text shows the weight less the tare plus the added
    // tare; otherwise it shows the raw weight.
    return m_estado.vUtilizaEmbalagemPlastica == 1 ? w - m_estado.p_tara + m_estado.taraAgregada : w;
}

void LeiturasBalanca::mostra(double w, int digitosInteiros)
{
    m_estado.Peso_Gravar = w - m_estado.p_tara;
    m_estado.lblPesoBruto = FormataPeso(bruto(w), digitosInteiros);
    m_estado.lblPesoLiq = FormataPeso(m_estado.Peso_Gravar, digitosInteiros);
}

void LeiturasBalanca::desabilita()
{
    m_estado.confirmaHabilitado = false;
}

void LeiturasBalanca::habilita()
{
    m_estado.confirmaHabilitado = true;
    if (m_estado.pesagemAutomatica) {
        // Cleared before the callback so that one load confirms once; a new weighing needs the
        // scale emptied, or below the limit, again.
        m_estado.Nova_Pesagem = false;
        if (m_estado.confirmaPesoEstavel)
            m_estado.confirmaPesoEstavel();
    }
}

void LeiturasBalanca::reinicia(int &contador)
{
    m_estado.Nova_Pesagem = true;
    contador = 0;
    // Distinct values, so no two slots compare equal until fresh readings overwrite them.
    m_estado.nPeso1 = 1;
    m_estado.nPeso2 = 2;
    m_estado.nPeso3 = 3;
}

void LeiturasBalanca::arma(double w)
{
    // Only sets Nova_Pesagem, never clears it: at zero, or below limite_peso when min/max
    // validation is on.
    if (!m_estado.Nova_Pesagem)
        m_estado.Nova_Pesagem = w == 0 || (m_estado.limite_peso > w && m_estado.validaPesoMinimoMaximo);
}

void LeiturasBalanca::repinta()
{
    if (m_estado.repinta)
        m_estado.repinta();
}

double LeiturasBalanca::escala(double valor) const
{
    // With a configuration row the raw number is divided by 10 to the configured decimals, so
    // 12345 with 2 gives 123.45; without one it is always divided by 100.
    return m_estado.parametrizado ? valor / std::pow(10.0, m_cfg.NumeroDecimais) : valor / 100.0;
}

void LeiturasBalanca::decideDuasLeituras(double w)
{
    const double liquido = w - m_estado.p_tara;
    // Enables only for a new weighing whose two latest stable readings match and are positive,
    // and, with validation on, whose net weight exceeds 1.
    if (m_estado.Nova_Pesagem && !(liquido <= 1 && m_estado.validaPesoMinimoMaximo) && m_estado.nPeso1 > 0
        && m_estado.nPeso1 == m_estado.nPeso2)
        habilita();
    else
        desabilita();
}

void LeiturasBalanca::Leitura(const QString &vString)
{
    switch (EscolheRotina(m_cfg)) {
    case RotinaLeitura::Generica: LeituraGenerica(vString); break;
    case RotinaLeitura::Lider: LeituraLider(vString); break;
    case RotinaLeitura::Toledo: LeituraToledo(vString); break;
    case RotinaLeitura::LibraTek: LeituraLibraTek(vString); break;
    case RotinaLeitura::Digitron: LeituraDigitron(vString); break;
    case RotinaLeitura::Nenhuma: break;
    }
}

void LeiturasBalanca::LeituraGenerica(const QString &vString)
{
    // m_aguardando is set during the pause below, so frames that arrive through the events it
    // processes return here.
    if (!m_estado.pesagemAtiva || m_aguardando)
        return;
    try {
        if (m_cfg.TempoEspera > 0) {
            // The pause lets the screen live; frames that arrive meanwhile are dropped,
            // the scale sends the next one anyway.
            struct Marca {
                bool &b;
                explicit Marca(bool &x) : b(x) { b = true; }
                ~Marca() { b = false; }
            } marca(m_aguardando);
            if (m_estado.aguarda)
                m_estado.aguarda(m_cfg.TempoEspera);
            else
                platform::esperaProcessandoEventos(m_cfg.TempoEspera);
        }
        // Reading may have been switched off while the pause let events run.
        if (!m_estado.pesagemAtiva)
            return;
        m_balanca.processarString(vString);
        const double w = m_balanca.Peso();
        if (m_balanca.PesoEstavel()) {
            mostra(w);
            // A scale that settles empty was emptied: the next box is a new weighing, also
            // when no moving frame came between.
            if (w <= 0)
                m_estado.Nova_Pesagem = true;
            if (w > 0) {
                repinta();
                // A positive stable weight can be confirmed only for a new weighing, and not when
                // validation is on and the net weight is zero or less.
                if (!m_estado.Nova_Pesagem || (m_estado.Peso_Gravar <= 0 && m_estado.validaPesoMinimoMaximo))
                    desabilita();
                else
                    habilita();
            }
        } else {
            desabilita();
            mostra(w);
            repinta();
            // While the weight is moving, a new weighing starts at zero, with the product details
            // closed, or at or below limite_peso.
            if (!m_estado.Nova_Pesagem)
                m_estado.Nova_Pesagem = w == 0 || !m_estado.detalhesProdutoAberto || m_estado.limite_peso >= w;
        }
    } catch (const host::Abort &) {
    } catch (...) {
        // Any exception other than host::Abort, which ends the reading silently, is reported
        // through host::Interacao with the exception text.
        host::Interacao::atual().mensagem(host::Icone::Erro, QCoreApplication::translate("Perifericos", "Erro"),
                                          QCoreApplication::translate("Perifericos",
                                                                      "Erro na Rotina de Pesagem Genérica. Erro:")
                                              + host::textoExcecao(std::current_exception()),
                                          host::Botoes::Ok);
    }
}

void LeiturasBalanca::LeituraLider(const QString &vString)
{
    if (!m_estado.pesagemAtiva)
        return;
    m_estado.Linha = vString;
    QString quadro;
    QString marcador;
    if (m_estado.parametrizado) {
        quadro = RetornaValor(caracter(m_cfg.CaracterInicio), caracter(m_cfg.CaracterFim), m_estado.Linha);
        marcador = m_cfg.CaracterOsc;
    } else {
        // Without a configuration row the frame is cut between codes 2 and 3, and the marker is
        // "I".
        quadro = RetornaValor(QChar(2), QChar(3), m_estado.Linha);
        marcador = QStringLiteral("I");
    }
    const QString status = quadro.right(1);
    const QString texto = quadro.left(quadro.size() - 1).trimmed();
    double w = 0;
    if (!quadro.left(quadro.size() - 1).isEmpty() && ConverteReal(texto, w)) {
        mostra(w, 3);
        repinta();
        arma(w);
        // A frame whose status equals the marker, or one read with the product details closed,
        // disables confirmation and is not counted.
        if (m_estado.detalhesProdutoAberto && status != marcador) {
            // While ligou is 1, a weight above limite_peso counts as 0 until a weight at or below
            // the limit clears ligou.
            if (m_estado.ligou == 1) {
                if (m_estado.limite_peso >= w)
                    m_estado.ligou = 0;
                else
                    w = 0; // already loaded when reading was switched on: not this box
            }
            // A weight under the limit with validation on resets the four slots to distinct
            // values, so they cannot match.
            if (m_estado.limite_peso > w && m_estado.validaPesoMinimoMaximo) {
                desabilita();
                m_estado.contador1 = 0;
                m_estado.nPeso1 = 1;
                m_estado.nPeso2 = 2;
                m_estado.nPeso3 = 3;
                m_estado.npeso4 = 4;
            } else {
                ++m_estado.contador1;
                // The four slots are filled in turn and the counter wraps after the fourth.
                // Confirmation needs all four equal and positive, for example 12.5 on four frames
                // in a row.
                switch (m_estado.contador1) {
                case 1: m_estado.nPeso1 = w; break;
                case 2: m_estado.nPeso2 = w; break;
                case 3: m_estado.nPeso3 = w; break;
                default: m_estado.npeso4 = w; m_estado.contador1 = 0; break;
                }
                if (m_estado.Nova_Pesagem && m_estado.nPeso1 > 0 && m_estado.nPeso1 == m_estado.nPeso2
                    && m_estado.nPeso2 == m_estado.nPeso3 && m_estado.nPeso3 == m_estado.npeso4)
                    habilita();
                else
                    desabilita();
            }
        } else {
            desabilita();
        }
    }
    m_estado.Linha.clear();
}

void LeiturasBalanca::LeituraToledo(const QString &vString)
{
    if (!m_estado.pesagemAtiva)
        return;
    if (!ehProduto(m_estado.descricaoProduto)) {
        m_estado.nPeso1 = m_estado.nPeso2 = m_estado.nPeso3 = 0;
        return;
    }
    m_estado.Linha = linhaToledo(m_cfg, vString);
    double v = 0;
    const qsizetype c = Posicao(m_cfg.CaracterOsc, m_estado.Linha);
    // An oscillating frame shows and arms the weight but never enables confirmation.
    if (c > 0) {
        desabilita();
        if (ConverteReal(Copia(m_estado.Linha, c + 2, 6), v)) {
            const double w = escala(v);
            mostra(w);
            repinta();
            arma(w);
        }
    }
    const qsizetype d = Posicao(m_cfg.CaracterEstab, m_estado.Linha);
    if (d > 0) {
        const QString estavel = Copia(m_estado.Linha, d + 2, 6);
        if (ConverteReal(estavel, v)) {
            const double w = escala(v);
            // A stable weight that is zero, or below the limit, restarts the pair and sets
            // Nova_Pesagem.
            if (w == 0 || (m_estado.limite_peso > w && m_estado.validaPesoMinimoMaximo))
                reinicia(m_estado.contador2);
            if (estavel.size() == 6) {
                mostra(w);
                if (w > 0) {
                    // Stable frames alternate between nPeso1 and nPeso2, and decideDuasLeituras
                    // compares the two latest.
                    if (++m_estado.contador2 == 1) {
                        m_estado.nPeso1 = w;
                    } else {
                        m_estado.nPeso2 = w;
                        m_estado.contador2 = 0;
                    }
                    decideDuasLeituras(w);
                } else {
                    desabilita();
                }
            }
        }
    }
    m_estado.Linha.clear();
}

void LeiturasBalanca::LeituraLibraTek(const QString &vString)
{
    if (!m_estado.pesagemAtiva)
        return;
    if (!ehProduto(m_estado.descricaoProduto)) {
        m_estado.nPeso1 = m_estado.nPeso2 = m_estado.nPeso3 = 0;
        return;
    }
    m_estado.Linha = linhaLibraTek(m_cfg, vString);
    double v = 0;
    if (m_estado.Linha.size() == 25 && Posicao(m_cfg.CaracterEstab, m_estado.Linha) > 0) {
        const QString texto = Copia(m_estado.Linha, 19, 7);
        if (texto.size() == 7 && ConverteReal(texto, v)) {
            // Without a configuration row the weight is taken as 0, which restarts the count and
            // disables confirmation.
            const double w = m_estado.parametrizado ? v : 0.0;
            if (w == 0 || (w < m_estado.limite_peso && m_estado.validaPesoMinimoMaximo))
                reinicia(m_estado.contador2);
            mostra(w);
            if (w <= 0) {
                desabilita();
            } else {
                if (++m_estado.contador2 == 1) {
                    m_estado.nPeso1 = w;
                } else {
                    m_estado.nPeso2 = w;
                    m_estado.contador2 = 0;
                }
                repinta();
                decideDuasLeituras(w);
            }
        }
    }
    m_estado.Linha.clear();
}

void LeiturasBalanca::LeituraDigitron(const QString &vString)
{
    if (!m_estado.pesagemAtiva)
        return;
    if (!ehProduto(m_estado.descricaoProduto)) {
        m_estado.nPeso1 = m_estado.nPeso2 = m_estado.nPeso3 = 0;
        return;
    }
    // A frame without its start and end is ignored: reading the previous one again
    // would count one weighing twice.
    if (!linhaDigitron(m_cfg, vString, m_estado.Linha))
        return;
    const QString &linha = m_estado.Linha;
    const QString campo = Copia(linha, m_cfg.PosicoesInicioPeso, m_cfg.TamanhoString);
    const QString digitos = SomenteDigitos(campo);
    double v = 0;
    const QString estab = Copia(linha, m_cfg.PosicoesInicioEstab, 1);
    // An empty configured stable character, or a different one at PosicoesInicioEstab, makes the
    // frame a moving one: it is shown and armed but never counted.
    if (m_cfg.CaracterEstab.isEmpty() || estab != m_cfg.CaracterEstab) {
        desabilita();
        if (ConverteReal(digitos, v)) {
            const double w = escala(v);
            mostra(w);
            repinta();
            arma(w);
        }
        return;
    }
    if (!ConverteReal(digitos, v))
        return;
    const double w = escala(v);
    if (w == 0 || (m_estado.limite_peso > w && m_estado.validaPesoMinimoMaximo))
        reinicia(m_estado.contador2);
    // A field shorter than TamanhoString is not counted, although a zero or below-limit value has
    // already restarted the pair.
    if (campo.size() != m_cfg.TamanhoString)
        return;
    mostra(w);
    if (w <= 0) {
        desabilita();
        return;
    }
    if (++m_estado.contador2 == 1) {
        m_estado.nPeso1 = w;
    } else {
        m_estado.nPeso2 = w;
        m_estado.contador2 = 0;
    }
    repinta();
    decideDuasLeituras(w);
}

} // namespace perifericos
