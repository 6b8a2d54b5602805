#pragma once

#include "host/Sessao.h"
#include "pallet/RetiradaCaixa.h"
#include "peripherals/ParametrizacaoPeriferico.h"
#include "shared_ui/BaseForms.h"

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSerialPort;
class QToolButton;

namespace platform {
class LeitorPacotes;
}

// "Consulta Caixa": the operator reads or types a box label, sees the box and, opened by
// "Retirar", takes it off its pallet with "<F5> &OK". What it decides lives in
// pallet::RetiradaCaixa.
class TF_PalletConsulta : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `mensagemAutomatica`: notices close by themselves (the company's parameter).
    explicit TF_PalletConsulta(host::Sessao sessao, bool mensagemAutomatica, QWidget *parent = nullptr);
    ~TF_PalletConsulta() override;

    pallet::RetiradaCaixa &retirada() { return *m_retirada; }
    // As "Retirar" opens it: OK removes the box, "Sair" is hidden.
    void defineRetirar(bool retirar);
    bool retirar() const { return m_retirada->retirar; }
    bool leitorSerial() const;
    static QString arquivoPortaLeitor();

    QToolButton *SpeedButton4; // <F5> &OK
    QToolButton *SpeedButton2; // <F4> &Cancel
    QToolButton *SpeedButton3; // <F8> Configurar
    QLineEdit *Edit1;          // Etiqueta
    QToolButton *SpeedButton1; // <F9>
    QGroupBox *GroupBox1;      // Detalhes
    QLabel *DBTextProduto;
    QLabel *DBTextLote;
    QLabel *DBTextDataProducao;
    QLabel *DBTextQuantidade;
    QLabel *DBTextNumeroCaixa;
    QLabel *DBTextPesoBruto;
    QLabel *DBTextTara;
    QLabel *DBTextPesoLiquido;
    QLabel *DBTextPallet;
    QLabel *DBTextSituacao;
    QLabel *DBTextEndereco;
    QLabel *DBTextCamara;

    QSerialPort *ComPortLeitor;
    platform::LeitorPacotes *ComDataPacketLeitor;
    perifericos::TParametrizacaoPeriferico parametroPeriferico;

    void FormShow();
    void ComDataPacketLeitorPacket(const QString &codigo);
    void SpeedButton1Click(); // <F9>
    void SpeedButton4Click(); // <F5> &OK
    void SpeedButton2Click(); // <F4> &Cancel
    void SpeedButton3Click(); // <F8> Configurar

protected:
    void B_SairClick() override;
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    bool enterPertenceAoControle(QWidget *controle) const override;

private:
    void montaTela();
    void mostraCaixa();
    void mensagem(const QString &texto);
    void somOk();
    void fecha(int resultado);
    void visivel(QToolButton *botao, bool sim);

    std::unique_ptr<pallet::RetiradaCaixa> m_retirada;
    bool m_mensagemAutomatica = false;
    bool m_mostrada = false;
    int m_processando = 0; // a code or a message is being handled: codes arriving now are dropped
};
