#include "labels_ui/TF_PortaImpressao.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "labels/PortaImpressora.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

void botoesAntesDeSair(QToolBar *barra, QToolButton *sair, const QList<QToolButton *> &botoes)
{
    QAction *acaoSair = nullptr;
    for (QAction *a : barra->actions()) {
        if (barra->widgetForAction(a) == sair)
            acaoSair = a;
    }
    for (QToolButton *b : botoes) {
        for (QAction *a : barra->actions()) {
            if (barra->widgetForAction(a) == b) {
                barra->removeAction(a);
                barra->insertAction(acaoSair, a);
                b->show();
                break;
            }
        }
    }
}

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    setWindowTitle(tr("Porta Impressão"));
    b_OK = adicionaBotao(QStringLiteral("b_OK"), tr("&OK"), tr("Confirma a Porta de Impressão"));
    botoesAntesDeSair(ToolBar1, B_Sair, {b_OK});
    connect(b_OK, &QToolButton::clicked, this, [this] { host::protegido([this] { b_OKClick(); }); });

    auto *layout = new QVBoxLayout(corpo());
    GroupBox1 = new QGroupBox(tr("Porta"), corpo());
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *grupo = new QVBoxLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true); // a path or a network printer may be typed
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"),
                         QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                         QStringLiteral("LPT4"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                         QStringLiteral("COM3"), QStringLiteral("COM4")});
    ComboBox1->setCurrentIndex(-1);
    grupo->addWidget(ComboBox1);
    layout->addWidget(GroupBox1);
    layout->addStretch();
    setFocusProxy(ComboBox1);
    ComboBox1->setFocus();
}

void TF_PortaImpressao::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    if (const auto porta = etiquetas::LePortaImpressora())
        ComboBox1->setCurrentText(*porta);
    ComboBox1->setFocus();
}

void TF_PortaImpressao::b_OKClick()
{
    const QString porta = ComboBox1->currentText();
    if (porta.isEmpty()) {
        host::Interacao::atual().mensagem(host::Icone::Erro, windowTitle(),
                                          tr("A porta de impressão não foi selecionada!"), host::Botoes::Ok);
        return;
    }
    if (!etiquetas::GravaPortaImpressora(porta))
        throw std::runtime_error(tr("Não foi possível gravar o arquivo %1.").arg(etiquetas::ArquivoPortaImpressora()).toStdString());
    accept();
}
