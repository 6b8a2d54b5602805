#pragma once

#include "peripherals/ParametrizacaoPeriferico.h"
#include "shared_ui/BaseForms.h"
#include "storage/EnderecamentoPallet.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSerialPort;
class QTableView;
class QToolButton;
class TNumEdit;

namespace db {
class Query;
class QueryModel;
}
namespace platform {
class LeitorPacotes;
}

// "Endereçamento Pallets": the operation, the destination and the scanner; what it decides
// lives in storage::EnderecamentoPallet.
class TF_EnderecamentoPallet : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_EnderecamentoPallet(QWidget *parent = nullptr, host::Sessao sessao = host::Sessao::daTela());
    ~TF_EnderecamentoPallet() override;

    storage::EnderecamentoPallet &controle() { return *m_controle; }
    bool montando_pallet = false;
    perifericos::TParametrizacaoPeriferico parametroPeriferico;

    QToolButton *b_consulta;
    QToolButton *SpeedButton3; // <F8> Configurar
    QToolButton *B_CodBarManual;
    QGroupBox *rgOperacao;
    QRadioButton *rbEntrada;
    QRadioButton *rbSaida;
    QWidget *pnlCamara;
    TNumEdit *nEdtCamara;
    QToolButton *b_Camara;
    QLabel *lblCamara;
    QWidget *pnlEndereco;
    TNumEdit *nEdtEndereco;
    QToolButton *b_endereco;
    QLabel *lblEndereco;
    QWidget *pnlCodBar;
    QLineEdit *EdtCodBar;
    QTableView *grdEndPallet;
    db::QueryModel *DS_EndPallet;
    QSerialPort *ComPortLeitor;
    platform::LeitorPacotes *ComDataPacketLeitor;

    void FormShow();
    void nEdtCamaraExit();
    void nEdtEnderecoExit();
    void b_CamaraClick();
    void b_enderecoClick();
    void B_CodBarManualClick();
    // "<F2> &Consulta": where the pallets stand.
    void b_consultaClick();
    void rgOperacaoClick();
    // One scanner packet, a typed code or the manual code.
    void ComDataPacketLeitorPacket(const QString &codigo);
    void EdtCodBarExit();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    bool enterPertenceAoControle(QWidget *controle) const override;

private:
    void montaTela();
    void mostraDestino();
    void focaLeitura();
    bool leitorSerial() const;
    void abrePorta();
    void fechaPorta();
    void aviso(const QString &texto);

    std::unique_ptr<storage::EnderecamentoPallet> m_controle;
    std::unique_ptr<db::Query> m_qParametroLeitor;
    double m_oldCamara = 0;
    double m_oldEndereco = 0;
    bool m_criouMensagem = false;
    bool m_mostrada = false;
    bool m_processando = false;
};
