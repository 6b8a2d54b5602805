#pragma once

// The station's weighing cycle: reading on and off (b_Liga), the weight file read every
// 500 ms, when a weight counts as stable, the arming rule (after a box the scale must fall
// below the product's limite_peso before the next box), the automatic confirmation, the scale
// that answers on request (Prix), and the confirm step (BitBtn3, F5) with its checks, ending in
// the box issue. It works on the station's state (ControleEstacao) and shows through its
// EstadoTela; no widget.
//
// The weights are numbers here: the gross reading, the tare and the net (Peso_Gravar) are
// never read back from the texts on the screen.

#include "station/Ganchos.h"

#include <QObject>
#include <QString>

namespace platform {
class Temporizador;
}

namespace estacao {

class ControleEstacao;

// The first line of the weight file, read by the current scale's model.
struct LeituraArquivo {
    enum class Situacao {
        Peso,        // a weight was read
        OutroModelo, // the model reads no file: the last reading stays
        Ilegivel,    // short, half-written or not a number
    };
    Situacao situacao = Situacao::Ilegivel;
    double peso = 0;
};

class CicloPesagem : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervaloArquivoPeso = 500;  // Timer2
    static constexpr int IntervaloEtiquetaLida = 4000; // TimerEtiquetaLida

    explicit CicloPesagem(ControleEstacao &estacao);
    ~CicloPesagem() override;

    // "TOLEDO": characters 4 to 9, divided by 100 (by 10 for the origin "T"); "LIDER" and
    // "DIGITRON": characters 1 to 8. A field that is not complete or not a number is unreadable:
    // a half-written line never counts as a weight.
    static LeituraArquivo pesoDaLinha(const QString &modelo, const QString &linha, const QString &origem);
    // Three rolling readings are stable when they are all equal: 10, 12, 10 is not.
    static bool leiturasEstaveis(double peso1, double peso2, double peso3);
    // "###0.000".
    static QString formataPeso(double peso);

    // The scales' readers report here (set when the station gets its scales).
    void conectaBalancas();

    // b_Liga.
    void Liga();
    void Desliga();
    bool leituraLigada() const;
    // Timer2.
    void LeituraArquivoPeso();
    // What follows a stable weight.
    void ConfirmaPesoEstavel();
    // The confirm step; `doLeitor` when a scale that answers on request sent the frame.
    void BitBtn31Click(bool doLeitor);
    // The Prix waiting rule.
    void regraEsperaPrix();

    // A frame the scale's readers handled; a frame of a scale that answers on request.
    void leituraBalanca(const LeituraBalanca &leitura);
    void respostaPrix();

    // The weights set by the standard weight (or any other source than a scale): the gross
    // weight and the tare (none: unreadable); the net is the difference. `confirmavel`: the
    // confirm button and its lamp on.
    void definePesos(double pesoBruto, std::optional<double> tara, bool confirmavel = false);
    // pnlEtiquetaExpedida ("Pesagem Realizada") for the interval of TimerEtiquetaLida; the
    // label worker calls it when a box went out.
    void mostraEtiquetaExpedida();

    // The readers told what the station shows now.
    void sincronizaBalancas();

private:
    enum class Fim { Fechamento, SemFechamento };
    Fim confirma(bool &emitiu);
    void rearma(bool aposEmissao);
    void fechamento();
    void multiplasEtiquetas();
    void produtoPorcionadoConcluido();
    bool itemConcluido(const QString &idItem) const;
    void verificaDataImpressao();
    void apagaArquivo(const QString &arquivo) const;
    void atualizaTara();
    void mostraLiquido();
    void confirmaHabilitado(bool habilitado);
    perifericos::TParametrizacaoPeriferico balanca() const;
    bool prix() const;

    ControleEstacao &m_e;
    platform::Temporizador *m_timer2;
    platform::Temporizador *m_esperaEtiqueta;   // the Prix rule after a box
    platform::Temporizador *m_etiquetaExpedida; // pnlEtiquetaExpedida
    platform::Temporizador *m_pesoPadrao;       // the next standard-weight box
    bool m_confirmando = false;
};

} // namespace estacao
