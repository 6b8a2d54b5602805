#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace perifericos {

// Reads a number the way the station does: "." is the decimal separator whatever the
// locale, no thousands separators, blanks around it allowed. False when it is not one.
bool ConverteReal(QStringView texto, double &valor);
// True when the text converts to a number.
bool TestaReal(const QString &Linha);
// The text of the last complete frame of sS between the characters cIni and cFim.
QString RetornaValor(QChar cIni, QChar cFim, const QString &sS);

// Delphi-style text helpers the frame rules are written in: 1-based positions, Copy that
// tolerates any index and count, Pos that returns 0 when absent.
QString Copia(const QString &s, qsizetype indice, qsizetype quantidade);
qsizetype Posicao(const QString &procura, const QString &s);

// The configurable scale routine ("G"): turns one frame into a weight and a stability
// verdict, and cuts socket text into frames.
class TBalanca {
public:
    TBalanca() = default;

    void processarString(const QVariant &stringBalanca);
    void processarString(const QString &stringBalanca);
    QString geraStringLeitura(const QString &str);

    // Whether the frame's weight field is a valid number, without touching any state.
    bool campoPesoValido(const QString &quadro) const;

    int PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(int v) { FPosicaoCaracterEstabilizacao = v; }
    QString CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString &v) { FCaracterPesoEstavel = v; }
    int PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void setPosicaoInicioPeso(int v) { FPosicaoInicioPeso = v; }
    int TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(int v) { FTamanhoPeso = v; }
    int CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void setCasasDecimaisPeso(int v) { FCasasDecimaisPeso = v; }
    int UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(int v) { FUtilizaEstabilizacaoBalanca = v; }
    int QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(int v) { FQuantidadeVerificacoesPeso = v; }
    double PesoAnterior() const { return FPesoAnterior; }
    void setPesoAnterior(double v) { FPesoAnterior = v; }
    double PesoAnteriorChecagem() const { return FPesoAnteriorChecagem; }
    void setPesoAnteriorChecagem(double v) { FPesoAnteriorChecagem = v; }
    double Peso() const { return FPeso; }
    void setPeso(double v) { FPeso = v; }
    bool PesoEstavel() const { return FPesoEstavel; }
    void setPesoEstavel(bool v) { FPesoEstavel = v; }
    bool StringProcessada() const { return FStringProcessada; }
    void setStringProcessada(bool v) { FStringProcessada = v; }
    bool PesoEstavelAnterior() const { return FPesoEstavelAnterior; }
    void setPesoEstavelAnterior(bool v) { FPesoEstavelAnterior = v; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }
    int ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void setProtocoloCapturaPeso(int v) { FProtocoloCapturaPeso = v; }
    QString StringSerial() const { return FStringSerial; }
    void setStringSerial(const QString &v) { FStringSerial = v; }
    int CaracterInicioString() const { return FCaracterInicioString; }
    void setCaracterInicioString(int v) { FCaracterInicioString = v; }
    QDateTime UltimaLeituraBalanca() const { return FUltimaLeituraBalanca; }
    void setUltimaLeituraBalanca(const QDateTime &v) { FUltimaLeituraBalanca = v; }
    int TamanhoBuffer() const { return FTamanhoBuffer; }
    void setTamanhoBuffer(int v) { FTamanhoBuffer = v; }
    int FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void setFormaEnvioPeso(int v) { FFormaEnvioPeso = v; }
    int PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(int v) { FPosicaoInicioIndicadorPesagem = v; }
    int TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(int v) { FTamanhoIndicadorPesagem = v; }

    int QuantidadeVezesPesoVerificado = 0;
    int QuantidadeChecagemPeso = 0;
    double vSeqPesagemAnterior = 0;

    // Socket text kept waiting for the rest of a frame never exceeds this.
    static constexpr int MaximoStringSerial = 200;

private:
    bool lePeso(const QString &semQuebras, double &peso) const;

    int FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    int FPosicaoInicioPeso = 0;
    int FTamanhoPeso = 0;
    int FCasasDecimaisPeso = 0;
    int FUtilizaEstabilizacaoBalanca = 0;
    int FQuantidadeVerificacoesPeso = 0;
    double FPesoAnterior = 0;
    double FPesoAnteriorChecagem = 0;
    double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    bool FUtilizaProtocoloPrt1 = false;
    int FProtocoloCapturaPeso = 0;
    QString FStringSerial;
    int FCaracterInicioString = 0;
    QDateTime FUltimaLeituraBalanca;
    int FTamanhoBuffer = 0;
    int FFormaEnvioPeso = 0;
    int FPosicaoInicioIndicadorPesagem = 0;
    int FTamanhoIndicadorPesagem = 0;
};

} // namespace perifericos
