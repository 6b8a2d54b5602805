#pragma once

#include "peripherals/ParametrizacaoPeriferico.h"
#include "platform/Temporizador.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

namespace perifericos {

// The search for a scale that is not on its configured port, for the station: COM1 to COM20
// are listened to one after the other on the caller's event loop (no loop of its own, no
// message), each as long as DetectaPortaBalanca listens. Only a frame of the configured
// scale counts.
class BuscaPortaBalanca : public QObject {
    Q_OBJECT
public:
    explicit BuscaPortaBalanca(QObject *parent = nullptr);
    ~BuscaPortaBalanca() override;

    // `exceto`: a port already listened to, skipped.
    void inicia(const TParametrizacaoPeriferico &cfg, const QString &exceto);
    void cancela();
    bool ativa() const { return m_ativa; }
    // The port being listened to (empty between ports) and what it sent so far.
    QString portaSondada() const;
    qsizetype recebidos() const { return m_recebido.size(); }

signals:
    void encontrada(const QString &porta); // the probe port is closed again
    void naoEncontrada();

private:
    void proxima();
    void le();
    void prazoEsgotado();
    void fechaSonda();

    TParametrizacaoPeriferico m_cfg;
    QString m_exceto;
    QString m_nome;
    int m_n = 0;
    bool m_ativa = false;
    bool m_esperaQuadro = false; // first bytes came: waiting for the rest of a frame
    QSerialPort *m_sonda;
    platform::Temporizador m_prazo;
    QByteArray m_recebido;
};

} // namespace perifericos
