#pragma once

#include "peripherals/BuscaPortaBalanca.h"
#include "peripherals/LeiturasBalanca.h"
#include "peripherals/ParametrizacaoPeriferico.h"
#include "peripherals/RotinaBalanca.h"
#include "platform/LeitorPacotes.h"
#include "platform/Temporizador.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QVariant>

class QSerialPort;
class QTcpSocket;

namespace perifericos {

// One scale of the workstation, as the station's combo lists it.
struct ItemBalanca {
    QVariant id;                 // id_parametro_balanca_item
    QVariant idParametroBalanca;
    QVariant idBalanca;
    QString descricao;           // descricao_balanca: the combo's text
    QString modelo;              // nome_modelo_balanca
    int padrao = 1;              // null counts as default
    int codigoEmpresa = 0;
    QString comunicacao;         // as stored: "S"/"SERIAL" or "I"/"SOCKET"
    QString endereco;            // the port ("COM3"), or IP:port for a network scale

    bool serial() const;
    bool rede() const;
};

// The scales of the production station: the list of the workstation and company, the chosen
// scale's connection and reconnection, the lamp, reading on and off, every frame handed in
// arrival order to the routine of the configuration, and the serial barcode reader. No
// widget: the station's screen shows what the signals say and calls the methods its controls
// stand for.
//
// Nothing here waits in an event loop of its own or shows a prompt: a socket connects by its
// signals, a scale that drops is retried every IntervaloReconexao ms without a word, the port
// search runs on the event loop, and what the operator should be told comes out of `aviso`.
class BalancasEstacao : public QObject {
    Q_OBJECT
public:
    explicit BalancasEstacao(QObject *parent = nullptr);
    ~BalancasEstacao() override;

    static constexpr int IntervaloLampada = 500;    // Timer1
    static constexpr int IntervaloReconexao = 2000; // quiet retries of a scale not connected

    // Station shown: the list of the workstation for the company (a production line's
    // company), the default item chosen and configured, the barcode reader opened, the scale
    // connected. False when the list is empty: the screen warns with avisoSemBalancas() and
    // disables B_Producao.
    bool abre(int codigoEmpresa, const QString &estacao);
    // Line changed on the station: another company closes and frees every port and opens the
    // list of that company (as abre); the same company keeps the connections. True when the
    // list has scales.
    bool recarrega(int codigoEmpresa, const QString &estacao);
    // Station closed: every port closed and freed, the reader closed, nothing retried.
    void fecha();

    int empresaDaLista() const { return m_empresa; }
    QString estacaoDaLista() const { return m_estacao; }
    static QString avisoSemBalancas();

    // The combo: items ordered by PADRAO, highest first.
    const QList<ItemBalanca> &itens() const { return m_itens; }
    int indiceEscolhido() const { return m_escolhido; }
    bool comboVisivel() const { return !terminalSemPortaSerial(); }
    bool comboHabilitado() const { return m_itens.size() > 1; }
    bool bLigaVisivel() const { return !terminalSemPortaSerial() && !m_arquivoBalanca.isEmpty(); }
    bool terminalSemPortaSerial() const { return m_cfg.TerminalSemPortaSerial != 0; }

    // FListaDeBalanca: one port object (QSerialPort or QTcpSocket) per distinct address.
    void MontaListaBalancas();
    QObject *portaDoItem(int indice) const;
    int quantidadePortas() const { return int(m_portas.size()); }

    // Another scale chosen in the combo.
    void cmbBalancaClick(int indice);
    // F1: the list, the chosen item's configuration, the scale and the reader connected when
    // they are not; then Nova_Pesagem and pesagemAtiva.
    void iniciaProducao();
    void ConfiguraObjetoBalanca();
    // Connects the chosen scale (its first failure told once); closes every other port.
    void ConectaBalanca();
    // Opens the barcode reader when TipoLeitor = "S"; a failure is told when `avisar`.
    bool AbreLeitorEstacao(bool avisar = true);

    // The lamp (StatusBalanca): the chosen scale's serial port open with its packet reader,
    // or its socket connected. Refreshed by Timer1.
    bool balancaConectada() const;
    bool lampada() const { return m_lampada; }

    // b_Liga. The weight-file timer (Timer2) follows leituraLigadaMudou.
    void Liga();
    void Desliga();
    bool ligada() const { return m_ligada; }

    // What the station's controls say; frames are ignored under either of the first two.
    void setPesoPadrao(bool marcado) { m_pesoPadrao = marcado; } // CheckBox5 "Peso Padrão"
    void setArquivoBalanca(const QString &arquivo) { m_arquivoBalanca = arquivo.trimmed(); }
    void setCodigoProduto(const QString &codigo) { m_codigoProduto = codigo; } // Edit2
    bool quadrosIgnorados() const { return m_pesoPadrao || !m_arquivoBalanca.isEmpty(); }

    // The Prix waiting rule: applied (and true) when the scale answers on request, the
    // standard weight is off and a product is entered.
    bool aplicaEsperaPrix();
    // Writes the weight request (ComandoLeituraPrix) to the scale's serial port; false when
    // the port is not open (nothing was asked).
    bool enviaPedidoPrix();
    // Clears the scale port's input, with the frames not yet handled.
    void limpaEntradaBalanca();

    const TParametrizacaoPeriferico &parametroPeriferico() const { return m_cfg; }
    TBalanca &objBalanca() { return m_objBalanca; }
    // The station's weighing state. `repinta` emits pesagemMudou and `aguarda` does nothing
    // (the routine "G" pause is a timer here); the station sets `confirmaPesoEstavel`.
    EstadoPesagem &estado() { return m_estado; }
    // Frames received and not yet handed to the routine.
    int quadrosPendentes() const { return int(m_fila.size()); }
    // The search for a scale that is not on its port (detectar_porta_serial = 1).
    const BuscaPortaBalanca &busca() const { return m_busca; }

signals:
    void lampadaMudou(bool acesa);
    // The weighing state changed (gross and net texts, confirm button): the routines'
    // repaint, and after every frame.
    void pesagemMudou();
    void leituraLigadaMudou(bool ligada);
    // A barcode packet: clear Edit2, Label5 and the pieces (0); then the trimmed code.
    void limpaProduto();
    void codigoLido(const QString &codigo);
    // Something the operator should be told (a warning box titled ".:: Advertência ::.").
    void aviso(const QString &texto);
    // A serial frame of a scale that answers on request: the confirm step with the packet
    // reader as sender.
    void confirmacaoPrix();
    // A frame after its routine returned (in arrival order).
    void quadroLido(const QString &quadro);

private:
    struct Quadro {
        QString texto;
        bool serial = false;
    };

    void carregaLista();
    void liberaPortas();
    void escolhe(int indice, bool avisar);
    void conecta(bool avisar, bool buscar);
    bool abreSerial(QSerialPort *porta, bool contar);
    void conectaSocket(QTcpSocket *socket);
    void fechaOutras(QObject *manter);
    QObject *portaEscolhida() const;
    void agendaReconexao();
    void reconecta();
    void conta(const QString &texto);

    void pacoteBalanca(const QString &pacote);
    void socketLeu(QTcpSocket *socket);
    void socketEstado(QTcpSocket *socket);
    void serialErro(QSerialPort *porta, int erro);
    void enfileira(const QString &texto, bool serial);
    void despacha();
    void leQuadro(const Quadro &q);
    void fimPausa();

    void portaEncontrada(const QString &porta);
    void portaNaoEncontrada();

    void pacoteLeitor(const QString &pacote);
    void leCodigos();
    void Timer1Timer();

    int m_empresa = 0;
    QString m_estacao;
    QList<ItemBalanca> m_itens;
    int m_escolhido = -1;
    bool m_listaMontada = false;
    QMap<QString, QObject *> m_portas; // by address

    TParametrizacaoPeriferico m_cfg;
    TBalanca m_objBalanca;
    EstadoPesagem m_estado;
    LeiturasBalanca m_leituras{m_cfg, m_objBalanca, m_estado};

    platform::LeitorPacotes m_leitorBalanca; // ComDataPacketBalanca
    QSerialPort *m_portaLeitor;              // ComPortLeitor
    platform::LeitorPacotes m_leitorLeitor;  // DataPacketLeitor

    platform::Temporizador m_timer1;
    platform::Temporizador m_religa;
    platform::Temporizador m_pausa;     // the routine "G" pause before a frame
    platform::Temporizador m_vigia;     // a frame from the configured port, or the search
    BuscaPortaBalanca m_busca;

    bool m_querConectada = false; // the chosen scale should be connected
    bool m_avisar = false;        // the next connection failure may be told (once)
    bool m_lampada = false;
    bool m_ligada = false;
    bool m_pesoPadrao = false;
    QString m_arquivoBalanca;
    QString m_codigoProduto;
    bool m_descartaNulos = false;
    bool m_quadroDaBalanca = false; // the configured port sent a frame of the scale

    QQueue<Quadro> m_fila;
    bool m_despachando = false;
    bool m_emPausa = false;
    Quadro m_quadroEmPausa;

    QQueue<QString> m_codigos;
    bool m_lendoCodigo = false;
};

} // namespace perifericos
