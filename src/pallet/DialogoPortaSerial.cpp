#include "pallet/DialogoPortaSerial.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace {

QComboBox *combo(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Selects the item whose data (or text) matches, without case; otherwise adds it.
void seleciona(QComboBox *c, const QVariant &valor)
{
    for (int i = 0; i < c->count(); ++i) {
        const QVariant d = c->itemData(i);
        if (d.toString().compare(valor.toString(), Qt::CaseInsensitive) == 0) {
            c->setCurrentIndex(i);
            return;
        }
    }
    if (c->isEditable())
        c->setCurrentText(valor.toString());
}

} // namespace

TF_DialogoPortaSerial::TF_DialogoPortaSerial(const perifericos::ConfiguracaoPortaLeitor &atual, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ConfiguraPorta"));
    setWindowTitle(tr("Configuração da Porta do Leitor"));
    auto *form = new QFormLayout(this);

    cbPorta = combo(this, "cbPorta");
    cbPorta->setEditable(true); // a device path may be typed
    for (int n = 1; n <= 20; ++n)
        cbPorta->addItem(QStringLiteral("COM%1").arg(n), QStringLiteral("COM%1").arg(n));
    cbVelocidade = combo(this, "cbVelocidade");
    for (int b : {2400, 4800, 9600, 14400, 19200, 38400})
        cbVelocidade->addItem(QString::number(b), b);
    cbBitsDados = combo(this, "cbBitsDados");
    for (int b : {5, 6, 7, 8})
        cbBitsDados->addItem(QString::number(b), b);
    cbParidade = combo(this, "cbParidade");
    // Stored as the plant's texts; shown in the operator's language.
    cbParidade->addItem(tr("Nenhum"), QStringLiteral("Nenhum"));
    cbParidade->addItem(tr("Par"), QStringLiteral("Par"));
    cbParidade->addItem(tr("Ímpar"), QStringLiteral("Ímpar"));
    cbParidade->addItem(tr("Marca"), QStringLiteral("Marca"));
    cbParidade->addItem(tr("Espaço"), QStringLiteral("Espaço"));
    cbBitsParada = combo(this, "cbBitsParada");
    cbBitsParada->addItem(QStringLiteral("1"), 1.0);
    cbBitsParada->addItem(QStringLiteral("1,5"), 1.5);
    cbBitsParada->addItem(QStringLiteral("2"), 2.0);
    cbFluxo = combo(this, "cbFluxo");
    cbFluxo->addItem(tr("Nenhum"), QStringLiteral("Nenhum"));
    cbFluxo->addItem(tr("Hardware"), QStringLiteral("Hardware"));
    cbFluxo->addItem(tr("Software"), QStringLiteral("Software"));

    form->addRow(tr("Porta"), cbPorta);
    form->addRow(tr("Velocidade"), cbVelocidade);
    form->addRow(tr("Bits de dados"), cbBitsDados);
    form->addRow(tr("Paridade"), cbParidade);
    form->addRow(tr("Bits de parada"), cbBitsParada);
    form->addRow(tr("Controle de fluxo"), cbFluxo);

    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->setObjectName(QStringLiteral("Botoes"));
    botoes->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    botoes->button(QDialogButtonBox::Cancel)->setText(tr("&Cancela"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(botoes);

    if (!atual.porta.isEmpty())
        seleciona(cbPorta, atual.porta);
    seleciona(cbVelocidade, atual.baud > 0 ? atual.baud : 9600);
    seleciona(cbBitsDados, atual.dados >= 5 && atual.dados <= 8 ? atual.dados : 8);
    seleciona(cbParidade, atual.paridade.isEmpty() ? QStringLiteral("Nenhum") : atual.paridade);
    cbBitsParada->setCurrentIndex(atual.parada == 1.5 ? 1 : atual.parada == 2 ? 2 : 0);
    seleciona(cbFluxo, atual.fluxo.isEmpty() ? QStringLiteral("Hardware") : atual.fluxo);
    cbPorta->setFocus();
}

perifericos::ConfiguracaoPortaLeitor TF_DialogoPortaSerial::configuracao() const
{
    perifericos::ConfiguracaoPortaLeitor c;
    c.porta = cbPorta->currentText().trimmed();
    c.baud = cbVelocidade->currentData().toInt();
    c.dados = cbBitsDados->currentData().toInt();
    c.paridade = cbParidade->currentData().toString();
    c.parada = cbBitsParada->currentData().toDouble();
    c.fluxo = cbFluxo->currentData().toString();
    return c;
}
