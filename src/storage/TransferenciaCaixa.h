#pragma once

// Moving every stock box of one chamber (or of one address in it) to another chamber and,
// optionally, an address there. Each box is committed as it is moved: a box refused or failed
// ends the transfer and the boxes moved before it stay moved.

#include "host/Sessao.h"
#include "host/TextoFonte.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace db {
class Query;
}

namespace storage {

inline constexpr host::TextoFonte kCamaraOrigemInexistente{"storage", QT_TRANSLATE_NOOP("storage", "Câmara de Origem Inexistente! ")};
inline constexpr host::TextoFonte kInformeCamaraOrigem{"storage", QT_TRANSLATE_NOOP("storage", "É Necessário Informar a Câmara de Origem!")};
inline constexpr host::TextoFonte kInformeCamaraDestino{"storage", QT_TRANSLATE_NOOP("storage", "É Necessário Informar a Câmara de Destino!")};
inline constexpr host::TextoFonte kEnderecoNaoLocalizadoCamara{"storage", QT_TRANSLATE_NOOP("storage", "Endereço não localizado para a Câmara Informada!")};
inline constexpr host::TextoFonte kBloqueadoVerifique{"storage", QT_TRANSLATE_NOOP("storage", "\" ! Por favor, verifique!")};
inline constexpr host::TextoFonte kAtualizeCaixas{"storage", QT_TRANSLATE_NOOP("storage", "Atenção Atualize as caixas, clicando em Localizar!")};
inline constexpr host::TextoFonte kSemCaixas{"storage", QT_TRANSLATE_NOOP("storage", "Não possui Caixas nesta Câmara para ser Transferida!")};
inline constexpr host::TextoFonte kTodasAsCaixas{"storage", QT_TRANSLATE_NOOP("storage", "Todas as caixas da Câmara ")};
inline constexpr host::TextoFonte kSeraoTransferidas{"storage", QT_TRANSLATE_NOOP("storage", " serão transferidas para a Câmara ")};
inline constexpr host::TextoFonte kDesejaContinuar{"storage", QT_TRANSLATE_NOOP("storage", "! Deseja continuar?")};
inline constexpr host::TextoFonte kInformeCamaras{"storage", QT_TRANSLATE_NOOP("storage", "É necessário informar as Câmaras de Origem e de Destino! ")};
inline constexpr host::TextoFonte kCamarasIguais{"storage", QT_TRANSLATE_NOOP("storage", "A Câmara de Origem não pode ser igual a de Destino! ")};
inline constexpr host::TextoFonte kTransferindo{"storage", QT_TRANSLATE_NOOP("storage", "Transferindo ")};
inline constexpr host::TextoFonte kDe{"storage", QT_TRANSLATE_NOOP("storage", " de ")};
inline constexpr host::TextoFonte kCaixasDoProduto{"storage", QT_TRANSLATE_NOOP("storage", " Caixas/Peças do Produto ")};
inline constexpr host::TextoFonte kCaixasPuladas{"storage", QT_TRANSLATE_NOOP("storage", "Caixas não transferidas porque não estão mais onde a lista mostrava (outra estação as moveu, expediu ou cancelou):\r")};
inline constexpr host::TextoFonte kErroNaCaixa{"storage", QT_TRANSLATE_NOOP("storage", "Erro ao transferir a caixa ")};
inline constexpr host::TextoFonte kAnterioresTransferidas{"storage", QT_TRANSLATE_NOOP("storage", ". As caixas anteriores foram transferidas.\r")};

// How the transfer screen talks to the operator. Empty members go to the operator prompts
// (questions are then answered "&Sim").
struct AcoesTransferencia {
    std::function<void(const QString &texto)> informacao; // information box
    std::function<void(const QString &texto)> advertencia; // warning box
    std::function<void(const QString &texto)> mensagem;    // operator message window, OK only
    std::function<bool(const QString &texto)> pergunta;    // Yes/No
    // Before each box (1-based position, total) and once more after the last one.
    std::function<void(int posicao, int total)> progresso;
};

class TransferenciaCaixa {
public:
    struct Lado {
        double codigoCamara = 0;
        double idCamara = 0;
        QString descricaoCamara;
        double codigoEndereco = 0;
        double idEndereco = 0;
        QString descricaoEndereco = QStringLiteral("-");
    };

    TransferenciaCaixa(host::Sessao sessao, AcoesTransferencia acoes = {});
    ~TransferenciaCaixa();

    const Lado &origem() const { return m_origem; }
    const Lado &destino() const { return m_destino; }

    // Leaving the chamber edits (0 clears). False when the chamber was not found (the code
    // is then 0).
    bool informaCamaraOrigem(double codigo);
    bool informaCamaraDestino(double codigo);
    // Leaving the address edits; the destination also refuses a blocked address.
    bool informaEnderecoOrigem(double codigo);
    bool informaEnderecoDestino(double codigo);
    // A chamber or address search needs its chamber first (the warning otherwise).
    bool podePesquisarEndereco(bool destino);

    // "Localizar": the boxes of the origin as it stands now.
    void localiza();
    db::Query &caixas() { return *m_caixas; }
    // "Transferir": every listed box, each committed as it goes; a box no longer where the
    // list showed it is skipped (one warning names them). False when refused or given up. A
    // database error ends the transfer at its box and is thrown naming the box; the boxes
    // before it stay moved.
    bool transfere();
    // The number of boxes moved (committed) by the last transfer.
    int transferidas() const { return m_transferidas; }

    QString sqlPesquisaCamara(bool destino) const;
    QString sqlPesquisaEndereco(bool destino);

private:
    bool informaCamara(Lado &lado, double codigo, bool somenteAtiva);
    bool informaEndereco(Lado &lado, double codigo, bool verificaBloqueio);
    QString recusaMistura(const QString &idLoteEntrada);
    void travaDestinoECaixas(const QStringList &ids);
    std::unique_ptr<db::Query> cria(const QStringList &sql);

    host::Sessao m_sessao;
    AcoesTransferencia m_acoes;
    Lado m_origem;
    Lado m_destino;
    std::unique_ptr<db::Query> m_caixas;
    double m_listadaCamara = -1;   // the origin the open list was made for
    double m_listadoEndereco = -1;
    int m_transferidas = 0;
};

} // namespace storage
