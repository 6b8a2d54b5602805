#pragma once

#include "peripherals/PortasPeriferico.h"

#include <QDialog>

class QComboBox;

// "Configurar": the scanner's serial line (port, speed, data bits, parity, stop bits, flow
// control). The caller saves and applies what was confirmed.
class TF_DialogoPortaSerial : public QDialog {
    Q_OBJECT
public:
    explicit TF_DialogoPortaSerial(const perifericos::ConfiguracaoPortaLeitor &atual, QWidget *parent = nullptr);

    perifericos::ConfiguracaoPortaLeitor configuracao() const;

    QComboBox *cbPorta;
    QComboBox *cbVelocidade;
    QComboBox *cbBitsDados;
    QComboBox *cbParidade;
    QComboBox *cbBitsParada;
    QComboBox *cbFluxo;
};
