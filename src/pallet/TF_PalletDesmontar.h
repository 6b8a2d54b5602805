#pragma once

#include "pallet/DesmontagemPallet.h"
#include "peripherals/ParametrizacaoPeriferico.h"
#include "shared_ui/BaseForms.h"

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QSerialPort;
class QTableView;
class QToolButton;

namespace db {
class QueryModel;
}
namespace platform {
class LeitorPacotes;
}

// "Desmontar Pallet": the operator reads a pallet label, sees the pallet and its boxes, and
// "Confirma" takes it apart. What it decides lives in pallet::DesmontagemPallet.
class TF_PalletDesmontar : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_PalletDesmontar(QWidget *parent = nullptr);
    ~TF_PalletDesmontar() override;

    pallet::DesmontagemPallet &desmontagem() { return *m_desmontagem; }
    bool leitorSerial() const;
    // The port file of the serial scanner settings.
    static QString arquivoPortaLeitor();

    // Header.
    QLabel *DBTextPallet;
    QLabel *DBTextDataAbertura;
    QLabel *DBTextUsuarioAbertura;
    QLabel *DBTextSituacao;
    QLabel *DBTextProduto;
    QLabel *DBTextTotalCaixas;
    QLabel *DBTextContrato;
    QLabel *DBTextCliente;

    QTableView *DBGrid1; // "Etiquetas"
    db::QueryModel *DS_Pallet_Item;
    QToolButton *B_CodBarManual;
    QFrame *pnlCodBar;
    QLineEdit *EdtCodBar;

    QSerialPort *ComPortLeitor;
    platform::LeitorPacotes *ComDataPacketLeitor;
    perifericos::TParametrizacaoPeriferico parametroPeriferico;

    void FormShow();
    void ComDataPacketLeitorPacket(const QString &codigo);
    void EdtCodBarExit();
    void B_CodBarManualClick();

protected:
    void SpeedButton2Click() override; // <F5> Confirma
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void montaTela();
    void mostraPallet();
    int mensagem(const QString &texto, pallet::Texto area, pallet::TipoMensagem tipo);
    void purgaLeitor();
    void fechaPorta();

    std::unique_ptr<pallet::DesmontagemPallet> m_desmontagem;
    QAction *m_acaoManual = nullptr;
    bool m_mostrada = false;
    int m_processando = 0; // a code or a message is being handled: codes arriving now are dropped
};
