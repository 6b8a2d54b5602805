#pragma once

#include "peripherals/ParametrizacaoPeriferico.h"
#include "shared_ui/BaseForms.h"
#include "storage/ConsultaEtiqueta.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSerialPort;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class UsoMensagem;

namespace platform {
class LeitorPacotes;
}

// A read-only table of rows, used by both drill-downs.
class TF_ConsultaEtiquetaTabela : public QDialog {
    Q_OBJECT
public:
    TF_ConsultaEtiquetaTabela(const QString &titulo, const QStringList &colunas, QWidget *parent = nullptr);
    QTableWidget *grade;
    void adiciona(const QStringList &valores);
};

// "Consulta Etiqueta": what a box is and what happened to it, from a scanned or typed label.
// Reads only; the decisions live in storage::ConsultaEtiqueta.
class TF_ConsultaEtiqueta : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaEtiqueta(QWidget *parent = nullptr);
    ~TF_ConsultaEtiqueta() override;

    // Opens the screen read-only for a label number (nothing when it is blank).
    static void AbrirFormModoConsulta(const QString &numeroEtiqueta, QWidget *parent = nullptr);

    storage::ConsultaEtiqueta &consulta() { return *m_consulta; }
    const std::optional<storage::DadosCaixa> &caixa() const { return m_caixa; }
    const QVector<storage::Operacao> &historico() const { return m_historico; }
    storage::Cor corStatus() const { return m_cor; }

    QToolButton *btnLocalizar;
    QToolButton *B_DetalhesEtiqueta;
    QCheckBox *cbCodBarManual;
    QLineEdit *edtCodBar;
    QLineEdit *edtProduto, *edtLote, *edtQuantidade, *edtPesoBruto, *edtTara, *edtPesoLiquido, *edtCamara,
        *edtDataProducao, *edtDataValidade, *edtPallet, *edtSituacaoPallet, *edtOrdemProducao, *edtSif,
        *edtAlmoxarifado, *edtEmissao, *edtHabilitacao;
    QLabel *lblEndereco;
    QLabel *pnlStatus;
    QWidget *pnlHistorico;

    QString DadosEntrada;
    QString numero_caixa;
    bool modoConsulta = false;
    perifericos::TParametrizacaoPeriferico parametroPeriferico;
    QSerialPort *ComPortLeitor;
    platform::LeitorPacotes *ComDataPacketLeitor;

    void FormShow();
    void ComDataPacketLeitorPacket(const QString &pacote);
    void edtCodBarExit();
    void btnLocalizarClick();
    void lblEnderecoClick();
    void B_DetalhesEtiquetaClick();
    void cbCodBarManualClick();

    // The weight format of the screen ("##,###,##0.000").
    static QString formataPeso(double peso);

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    void B_SairClick() override;

private:
    void montaTela();
    void decodificaEAbre(const QString &codigo);
    // Opens the box query; false when no box has the number.
    bool abreCaixa(const QString &numero);
    void mostraCaixa();
    void limpaCaixa();
    void aviso(const QString &texto);
    void fechaPorta();

    std::unique_ptr<storage::ConsultaEtiqueta> m_consulta;
    std::unique_ptr<UsoMensagem> m_mensagem;
    std::optional<storage::DadosCaixa> m_caixa;
    QVector<storage::Operacao> m_historico;
    storage::Cor m_cor = storage::Cor::Cinza;
    QVBoxLayout *m_linhasHistorico;
    bool m_mostrado = false;
};
