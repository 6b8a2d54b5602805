#pragma once

#include "shared_ui/BaseForms.h"
#include "station/AberturaEstacao.h"
#include "station/TeclasEstacao.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TLampada;
class TNumEdit;

namespace estacao {
class ControleEstacao;
class LoginEstacao;
} // namespace estacao

// "Saída da Produção": the production label station. A view of estacao::ControleEstacao: it
// applies the controller's EstadoTela, forwards keys through the key table and clicks to the
// controller, and decides nothing itself. Created by its login, which it reads through the
// controller while it lives.
class TF_ImpressaoEtiquetas : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetas(estacao::LoginEstacao &login, const estacao::FabricasEstacao &fabricas,
                          QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetas() override;

    estacao::ControleEstacao &controle() const { return *m_controle; }

    // FormShow of the controller, then the state applied; called before the window opens.
    // A refusal (RecusaEstacao) or an error passes to the caller, which frees the station.
    void preparaExibicao();

    // Controls, named as the plant's screen names them.
    QLabel *Label15; // origin
    QLabel *Label14; // user
    QComboBox *DBLookupComboBox2; // "Linha"
    QFrame *pnlProcesso;
    QComboBox *cmbProcessoDetalhe; // "Processo"
    QProgressBar *pbPercentual;
    QComboBox *cmbPrioridadeOP;
    QFrame *pnlProdutosProcessos;
    QComboBox *cmbItens;       // "Itens a Produzir"
    QComboBox *cmbClassificar; // "Classificar por"
    QTableView *gridProdutosProcessos;
    QPushButton *B_SaldoProducao;
    QGroupBox *pnlEtiqueta; // "Etiqueta O.P(F7)"
    QLineEdit *edtEtiqueta;
    QPushButton *btnProduto;
    QLineEdit *Edit2; // product code
    QToolButton *SpeedButton1; // product search
    QLabel *Label5; // product description
    QSpinBox *AdrockSpinEdit1; // pieces
    QCheckBox *Checkbox_Data;
    QDateEdit *AdrockDateTimeEdit1; // print date
    QCheckBox *cbDataFixa;
    QLabel *Label22; // lot
    QLabel *Label16; // lot description
    QGroupBox *gbRastreabilidadePc; // "Rastreabilidade Peças"
    QLabel *lblProduzidas;
    QLabel *lblProduzidasGrupo;
    QLabel *lblPecasTotais;
    QLabel *lblRestante;
    QFrame *PnlPesos;
    QLabel *lblPesoBruto;
    QLabel *lblTara;
    QLabel *lblPesoLiq;
    QFrame *pnlEtiquetaExpedida;
    QLabel *lblConfirmaPesagem;
    QPushButton *BitBtn3; // confirm
    TLampada *LedConfirma;
    QComboBox *cmbBalanca;
    TLampada *StatusBalanca;
    QPushButton *b_Liga;
    QCheckBox *CheckBox2; // automatic weighing
    QCheckBox *CheckBox5; // standard weight
    TNumEdit *ndtPesoPadrao;
    QCheckBox *CheckBox1; // multiple labels
    QCheckBox *cbPesoPadraoVariavel;
    QPushButton *B_Producao;
    QPushButton *B_Lote;
    QPushButton *B_Tara;
    QPushButton *B_UltimaEtiqueta;
    QPushButton *B_SegundaVia;
    QPushButton *B_Estorno;
    QPushButton *b_EstornaUltimaEtiqueta;
    QPushButton *btnLerPreEtiqueta;
    QPushButton *btnCarregarGRF;
    QFrame *pnlParar;
    QPushButton *b_parar;
    QFrame *PnlPallet;
    QPushButton *b_pallet;
    QPushButton *b_reabrirpallet;
    QFrame *pnlLoteAbate;
    QPushButton *b_confirmaLote;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void montaTela();
    void aplicaEstado();
    void preencheLinhas();
    void preencheProcessos();
    void aplicaOrdens();
    void focaControle(const QString &nome);
    // SpeedButton1: the product search.
    void SpeedButton1Click();
    // The product, pieces and date fields: enter, exit and keys to product entry; true when
    // the event is consumed.
    bool eventoDeCampo(QObject *alvo, QEvent *evento);
    // A handler of the screen: a refusal of the core is shown, anything else goes to the guard.
    void executa(const std::function<void()> &acao);

    estacao::LoginEstacao &m_login;
    estacao::ControleEstacao *m_controle;
    QStandardItemModel *m_produtosProcesso; // the process product grid's rows
};
