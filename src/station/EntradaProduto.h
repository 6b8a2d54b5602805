#pragma once

// Product entry at the station: the product field (Edit2) typed, scanned, searched or picked
// from the process grid; the identification modes (product code, GTIN-13, portioned barcode,
// internal label); the product's preparation with its checks and messages; the pieces, the
// dates and the piece-traceability panel. It works on the station's state and screen state
// (ControleEstacao), and reopens the one product detail (abreDetalheProduto).

#include "station/EstadoEstacao.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

namespace platform {
class Temporizador;
}

namespace estacao {

class ControleEstacao;

// A portioned-product barcode ("F" and at least 31 more characters), its fields checked.
struct LeituraPorcionado {
    std::optional<TEtiquetaPorcionado> etiqueta; // empty: refused
    QString mensagem;                            // why it was refused
};
// `hoje` is the server's date: a production date after it is refused.
LeituraPorcionado leEtiquetaPorcionado(const QString &codigo, const QDate &hoje);

// The product of a 22-character internal-label code (characters 11 to 18); empty otherwise.
QString produtoEtiquetaInterna(const QString &codigo);

class EntradaProduto : public QObject {
    Q_OBJECT
public:
    explicit EntradaProduto(ControleEstacao &controle);
    ~EntradaProduto() override;

    // The line identifies products by their GTIN-13 read (and not by the order label).
    bool ModoLeituraCodigoBarras() const;

    // The product field.
    void Edit2Enter();
    void Edit2Change(const QString &texto);
    // A typed character: false when it is discarded (barcode mode: anything but a digit).
    bool Edit2KeyPress(QChar tecla);
    // Enter in the field. Throws RecusaEstacao when an internal label is of another product.
    void Edit2KeyDownEnter();
    void Edit2Exit();
    void LocalizaProdutoGTIN(const QString &codigo);
    // The product of a GTIN-13 of the line's company (Q_CodigoBarra); empty when none.
    QString produtoDoGTIN(const QString &codigo) const;

    // A code of the serial barcode reader.
    void codigoDoLeitor(const QString &codigo);
    // The process grid's product.
    void produtoDaGrade(const QString &codigoProduto);

    // SpeedButton1: the search's statement for the current line and process (their ids go to
    // the session's scratch list, never into the text). Throws RecusaEstacao when a pre-label
    // gave the product. The pick goes to produtoEscolhido.
    QString preparaPesquisa();
    void produtoEscolhido(const QString &codigoProduto);

    // Pieces (AdrockSpinEdit1). Enter throws RecusaEstacao with an empty product field.
    void AdrockSpinEdit1Enter();
    void AdrockSpinEdit1Change(int pecas);
    void AdrockSpinEdit1Exit();

    // Dates.
    void AtualizaDatas();
    void ConfiguraDataImpressao();
    void cbDataFixaClick(bool marcado);
    void AdrockDateTimeEdit1Change(const QDate &data);
    // Throws RecusaEstacao for a print date after the server's date (then set to it).
    void AdrockDateTimeEdit1Exit();

    // The piece-traceability panel's numbers for the product and the order item: its pieces
    // produced on the order, those of its group's other products, the heads that entered and
    // what remains of them. Shown on the screen through EstadoTela's texts.
    struct Rastreabilidade {
        double produzidas = 0;
        double produzidasGrupo = 0;
        double pecasTotais = 0;
        double restante = 0;
    };
    const Rastreabilidade &rastreabilidade() const { return m_rastreabilidade; }
    // Throws db::DatabaseError (the values then empty).
    void AbreRastreabilidade(const QString &codigoProduto, const QVariant &idItemTabelaPcp);

    // The production day: the server date, the previous day before the company's
    // hora_inicio_dia.
    QDate diaProducao() const;

    platform::Temporizador &TimerLeitorUSB() const { return *m_timerLeitorUSB; }

private:
    void TimerLeitorUSBTimer();
    void localizaOrdem(const QString &codigoProduto);
    double ordemAtual() const;
    // Steps 7 to 12; false when the product was refused.
    bool prepara(const QString &texto, const std::optional<TEtiquetaPorcionado> &porcionado);
    void preparaComLinha();
    void preparaSemLinha();
    void aplicaPecas();
    void verificaDestino();
    void concluiSaida(const QString &texto);
    void aplicaModoLeitura();
    // A refusal of the product: reading off, the message, the lot labels emptied, the field
    // focused, and the product left unprepared so that the next exit prepares again.
    void recusaProduto(const QString &mensagem);
    void desliga();
    void aviso(const QString &mensagem);
    // A warning that leaves no product prepared: the description, lot and lot texts emptied.
    void avisoSemProduto(const QString &mensagem);
    bool semArquivoPeso() const;
    void mostraRastreabilidade(bool lida);
    // A read error while preparing: the product unprepared, so that the next exit prepares again.
    void desprepara();

    ControleEstacao &m_controle;
    platform::Temporizador *m_timerLeitorUSB;
    Rastreabilidade m_rastreabilidade;
    bool m_saindo = false;
};

} // namespace estacao
