#pragma once

// The stop window: full screen and modal, it holds the workstation until a category and a
// reason are given. A view of paradas::ControleParada.

#include "corrections/ControleParada.h"

#include <QDialog>
#include <QHash>

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace paradas {

// The factory the station hands to ControleParada.
FabricaJanelaParada fabricaTelaParada();

class TF_ControleParadaProducao : public QDialog, public JanelaParada {
    Q_OBJECT
public:
    // How long a clicked entry shows the flash colour before it turns yellow.
    static constexpr int kPiscaMs = 150;

    explicit TF_ControleParadaProducao(ControleParada &controle);
    ~TF_ControleParadaProducao() override;

    void exibe() override;

    // Every close request goes through the controller (the reason is mandatory).
    void reject() override;

    QPushButton *b_voltar;
    QPushButton *b_logoff;
    QLabel *lblTitulo;
    QLabel *lblParadoDesde;
    QLabel *lblCronometro;
    QLabel *lblLinhaProducao;
    QLabel *lblEstacaoTrabalho;
    QLabel *lblOperador;
    QScrollArea *grdCategorias;
    QScrollArea *grdMotivos;

    static QColor corNormal();      // light red
    static QColor corSelecionada(); // yellow
    QColor corPiscando() const;     // the flash

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void b_voltarClick();
    void b_logoffClick();
    void atualizaDados();
    void montaCategorias();
    void montaMotivos();
    void pinta();
    void entradaClicada(ListaParada lista, double id);
    void listaRolada(ListaParada lista, QScrollArea *area);

    ControleParada &m_controle;
    QWidget *m_conteudoCategorias = nullptr;
    QWidget *m_conteudoMotivos = nullptr;
    QHash<double, QLabel *> m_entradasCategorias;
    QHash<double, QLabel *> m_entradasMotivos;
    double m_piscandoCategoria = 0;
    double m_piscandoMotivo = 0;
};

} // namespace paradas
