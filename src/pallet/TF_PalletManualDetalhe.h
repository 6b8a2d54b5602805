#pragma once

#include "pallet/AlocacaoManual.h"
#include "peripherals/ParametrizacaoPeriferico.h"
#include "shared_ui/BaseForms.h"

class QLabel;
class QLineEdit;
class QSerialPort;
class QToolButton;

namespace platform {
class LeitorPacotes;
}

// "Detalhes Pallet Manual": one box read (scanner or typed) and shown; OK adds it to the
// allocation screen's pallet (tipoProcesso 0) or takes it off its pallet (1).
class TF_PalletManualDetalhe : public TFilter5 {
    Q_OBJECT
public:
    TF_PalletManualDetalhe(pallet::AlocacaoManual &alocacao, int tipoProcesso, QWidget *parent = nullptr);
    ~TF_PalletManualDetalhe() override;

    int tipoProcesso() const { return m_tipoProcesso; }
    bool leitorSerial() const;

    QToolButton *B_Configurar; // <F8> Configurar
    QLineEdit *Edit1;          // Etiqueta
    QToolButton *SpeedButton3; // <F9>
    QLabel *DBTextProduto;
    QLabel *DBTextLote;
    QLabel *DBTextDataProducao;
    QLabel *DBTextQuantidade;
    QLabel *DBTextNumeroSerie;
    QLabel *DBTextPesoBruto;
    QLabel *DBTextTara;
    QLabel *DBTextPesoLiquido;

    QSerialPort *ComPortLeitor;
    platform::LeitorPacotes *ComDataPacketLeitor;
    perifericos::TParametrizacaoPeriferico parametroPeriferico;

    void FormShow();
    // A code from the scanner (or typed, with a keyboard-wedge scanner).
    void ComDataPacketLeitorPacket(const QString &codigo);
    void SpeedButton3Click(); // <F9>
    void B_ConfigurarClick();

protected:
    void SpeedButton2Click() override; // <F5> OK
    void SpeedButton1Click() override; // <F4> Cancel
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    class Leitura {
    public:
        explicit Leitura(TF_PalletManualDetalhe &tela);
        ~Leitura();
        Leitura(const Leitura &) = delete;
        Leitura &operator=(const Leitura &) = delete;

    private:
        TF_PalletManualDetalhe &m_tela;
    };

    void montaTela();
    void mostraCaixa();
    void abrePorta();
    void fechaPorta();

    pallet::AlocacaoManual &m_alocacao;
    std::function<int(const QString &, const pallet::EstiloMensagem &)> m_mensagemAnterior;
    int m_tipoProcesso;
    bool m_mostrada = false;
    int m_processando = 0; // a code or a message is being handled: codes arriving now are dropped
};
