#pragma once

// The boxes of one pallet for "Detalhes" (ordered by product) and the pallet report built
// from them: the product report or, for a pallet without product, the mixed one; one group
// per product with its sums and the "Total Geral". No widgets: TF_PalletDetalhe shows and
// prints it.

#include "host/Sessao.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>

namespace db {
class Query;
}

namespace pallet {

// The current pallet as the maintenance screen's list shows it.
struct CabecalhoPallet {
    QVariant id_pallet;
    QString tipo;                // "N" or "M"
    QVariant quantidade_caixas;  // "Qtde Etiquetas"
    QString produto;             // "00010101 - Picanha ..." or "Misto"
    QString cliente;
};

// A report as plain data: the screens lay it out with the report toolkit.
struct DadosRelatorioPallet {
    struct Coluna {
        QString titulo;
        qreal largura = 1;
        bool direita = false;
        int decimais = -1;
    };
    struct Grupo {
        QString titulo;
        QList<QVariantList> linhas;
        QVariantList somas;
    };
    bool misto = false;
    QString titulo;
    QList<std::pair<QString, QString>> cabecalho;
    QList<Coluna> colunas;
    QList<Grupo> grupos;
    QVariantList totalGeral;
    QString codigoBarras;
};

class DetalhePallet {
public:
    DetalhePallet(host::Sessao sessao, CabecalhoPallet cabecalho);
    ~DetalhePallet();
    DetalhePallet(const DetalhePallet &) = delete;
    DetalhePallet &operator=(const DetalhePallet &) = delete;

    const CabecalhoPallet &cabecalho() const { return m_cabecalho; }
    // The grid shows the product of each box only for a mixed pallet (type "M").
    bool mostraProduto() const { return m_cabecalho.tipo == QLatin1String("M"); }

    void abre();
    // "Misto" when the pallet has no product, else "Produto"; for an empty list, read from
    // the header.
    QString tipoPallet() const;
    DadosRelatorioPallet relatorio() const;

    db::Query &Q_LoteEntrada() { return *m_qLoteEntrada; }

private:
    host::Sessao m_sessao;
    CabecalhoPallet m_cabecalho;
    std::unique_ptr<db::Query> m_qLoteEntrada;
};

} // namespace pallet
