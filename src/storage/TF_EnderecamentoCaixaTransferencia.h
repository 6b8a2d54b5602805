#pragma once

#include "shared_ui/BaseForms.h"
#include "storage/TransferenciaCaixa.h"

#include <memory>

class QLabel;
class QProgressBar;
class QTableView;
class QToolButton;
class TNumEdit;

namespace db {
class QueryModel;
}

// "Transferir de Câmara": origin, destination and the box list over storage::TransferenciaCaixa.
class TF_EnderecamentoCaixaTransferencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_EnderecamentoCaixaTransferencia(QWidget *parent = nullptr,
                                                host::Sessao sessao = host::Sessao::daTela());
    ~TF_EnderecamentoCaixaTransferencia() override;

    storage::TransferenciaCaixa &controle() { return *m_controle; }

    QToolButton *btnLocalizar;
    QToolButton *SpeedButton1; // &Transferir
    TNumEdit *EditOrigem;
    QToolButton *b_camara;
    QLabel *Label3;
    TNumEdit *edtEnderecoOrigem;
    QToolButton *btnEnderecoOrigem;
    QLabel *lblEnderecoOrigem;
    TNumEdit *EditDestino;
    QToolButton *btnCamaraDestino;
    QLabel *Label4;
    TNumEdit *edtEnderecoDestino;
    QToolButton *btnEnderecoDestino;
    QLabel *lblEnderecoDestino;
    QTableView *grdCaixas;
    db::QueryModel *DS_Caixas;
    QLabel *lblCamara;
    QProgressBar *pgrTranferencia;

    void EditOrigemExit();
    void EditDestinoExit();
    void edtEnderecoOrigemExit();
    void edtEnderecoDestinoExit();
    void b_camaraClick();
    void btnCamaraDestinoClick();
    void btnEnderecoOrigemClick();
    void btnEnderecoDestinoClick();
    void btnLocalizarClick();
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void mostra();
    void mensagemJanela(const QString &texto);
    std::unique_ptr<storage::TransferenciaCaixa> m_controle;
};
