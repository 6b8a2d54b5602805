#pragma once

#include "pallet/ControlePallet.h"
#include "peripherals/ParametrizacaoPeriferico.h"
#include "shared_ui/BaseForms.h"

#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSerialPort;
class QTableView;
class QToolButton;

namespace db {
class Query;
class QueryModel;
}
namespace platform {
class LeitorPacotes;
}
namespace pallet {
class EtiquetasPallet;
}

// The pallet maintenance screen: the working list of pallets, the totals of the current one,
// the scanner (serial port or keyboard wedge) and the buttons that open every pallet screen.
// What it decides lives in its controller (pallet::ControlePallet); the screen shows it.
class TF_Pallet : public TF_Single_Form5 {
    Q_OBJECT
public:
    // The screen's mode; captions and enabled buttons follow from it (aplicaModo).
    using Modo = pallet::ControlePallet::Modo;

    explicit TF_Pallet(QWidget *parent = nullptr);
    ~TF_Pallet() override;

    pallet::ControlePallet &controle() { return *m_controle; }
    Modo modo() const { return m_controle->modo(); }
    pallet::LeituraPallet &leitura() { return m_controle->leitura(); }
    codigos::DecodificadorCodigo &decodificador() { return m_controle->decodificador(); }
    // Closing and labels ("Encerrar", "Etiqueta", the box label, "Carregar GRF").
    pallet::EtiquetasPallet &etiquetas() { return *m_etiquetas; }
    // The current pallet ("numero_pallet"); empty when none.
    QString numeroPallet() const;
    bool leitorSerial() const;

    // Toolbar.
    QToolButton *B_Detalhes;
    QToolButton *B_Transferir;
    QToolButton *B_Caixas;
    QToolButton *B_PesquisaPallet;
    QToolButton *B_CodBarManual;
    QToolButton *SpeedButton2; // Configurar
    QToolButton *B_CarregarGRF;

    QTableView *DBGrid1;
    QFrame *Panel1;
    QComboBox *ComboBox1;
    QFrame *pnlCodBar;
    QLineEdit *EdtCodBar;
    QLineEdit *DBEditQuantidadeMinima;
    QLineEdit *DBEditQtdeCaixas;
    QLineEdit *DBEditPeso;
    QLineEdit *DBEditRestante;

    QPushButton *B_Ler;
    QPushButton *B_Montar;
    QPushButton *B_Encerrar;
    QPushButton *B_Desmontar;
    QPushButton *B_Etiqueta;
    QPushButton *B_Enderecar;
    QPushButton *B_Consultar;
    QPushButton *B_SegundaVia;
    QPushButton *B_Alocar;
    QPushButton *B_Retirar;

    db::Query *Q_Pallet;
    db::Query *Q_Totais;
    db::Query *Q_Parametros;
    db::Query *Q_ParametroLeitor;
    db::QueryModel *DS_Pallet;

    QSerialPort *ComPortLeitor;
    platform::LeitorPacotes *ComDataPacketLeitor;
    perifericos::TParametrizacaoPeriferico parametroPeriferico;
    bool LeitorParametrizado = false;
    QString operacao() const { return m_controle->operacao(); }

    // Handlers (each runs inside the guard when reached from a widget).
    void FormShow();
    void B_LerClick();
    void B_MontarClick();
    // The assembly dialog and what follows it; the screen is assembling.
    void abreMontagem();
    void B_EncerrarClick();
    void B_EtiquetaClick();
    void B_CarregarGRFClick();
    void B_DesmontarClick();
    void B_DetalhesClick();
    void B_CaixasClick();
    void B_TransferirClick();
    void B_ConsultarClick();
    void B_EnderecarClick();
    void B_AlocarClick();
    void B_PesquisaPalletClick();
    void B_CodBarManualClick();
    void SpeedButton2Click();
    // One scanned or typed code: dropped unless reading or assembling, and while an operator
    // message is open.
    void ComDataPacketLeitorPacket(const QString &codigo);
    void EdtCodBarExit();

    // Refreshes the list and moves to the current pallet's row.
    void AtualizaLista();
    // False when the serial port could not be opened.
    bool AbrePortaLeitor();
    void FechaPortaLeitor();
    void PausaLeitor();
    void ReiniciaLeituraPorta();
    void SomOk();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    bool enterPertenceAoControle(QWidget *controle) const override;

private:
    void montaTela();
    void criaConsultas();
    // Runs a screen that reads the scanner itself: ours is closed meanwhile, then opened again
    // and the list refreshed, also when that screen failed.
    void comLeitorCedido(const std::function<void()> &tela);
    // The one place where the mode becomes captions, colours, visibility and enabled buttons.
    void aplicaModo();
    bool iniciaLeitor(); // false when the operator chose not to go on
    void aoFechar();     // the screen was closed: stop reading, free the port
    void atualizaTotais();
    void aoMoverLista();
    void linhaDaGrade(int linha);
    bool encerrarPermitido() const;
    int aviso(const QString &texto, bool pequeno, bool pergunta);
    // Closing: the pallet given, then the label and the next assembly on "Sim".
    void encerraPallet(const QString &numero);
    // "Etiqueta" for `numero` (else the current pallet, else the list's row); false when a
    // layout check stopped it.
    bool imprimeEtiqueta(QString numero);
    // The next pallet after a closing while assembling.
    void reiniciaMontagem();
    QString palletDaLinha() const;

    bool m_imprimeEtiqueta = false; // imp_etiqueta_montagem_pallet
    bool m_criouMensagem = false;
    bool m_mostrada = false;
    bool m_listaAbrindo = false;    // the list reopens: one totals refresh at the end
    QString m_palletDaLista;        // the current pallet the list was last painted for
    bool m_totaisNestaLeitura = false; // totals already refreshed for the code being handled
    pallet::ControlePallet *m_controle = nullptr;
    std::unique_ptr<pallet::EtiquetasPallet> m_etiquetas;
};

// Creates a pallet screen and makes it the current one.
TF_Pallet *criaTelaPallet();

// The most recently created pallet screen; other screens reach it through here.
extern QPointer<TF_Pallet> F_Pallet;
