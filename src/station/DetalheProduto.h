#pragma once

// The product being produced at the station (Q_DetalhesProduto): the product with its line,
// material and layout, and the order item when there is one. Product entry fills it; the
// weighing cycle, the lot, tare and standard weight, the box issue and the multiple labels
// read it. One object per station, in the core; screens show copies of its values.

#include <QDate>
#include <QString>
#include <QVariant>

namespace estacao {

struct DetalheProduto {
    // Product.
    double sequencial_produto = 0;
    QString codigo_produto;
    QString descricao;
    QString codigo_barra;
    double id_embalagem = 0;
    double permite_peso_padrao = 0;
    QString tipo_peso_padrao;
    QString especie_volume;
    QString tipo_classificacao;
    double utiliza_gancheira = 0;
    double tara_gancheira = 0;
    double tara_carretilha = 0;
    double valida_producao_peso_padrao = 0;
    double variacao_peso_padrao_minimo = 0;
    double variacao_peso_padrao_maximo = 0;
    double quantidade_embalagem = 0; // 0 when Null, as the next four
    double embalagem_individual = 0;
    double embalagem_coletiva = 0;
    double peso_liquido = 0;
    double peso_bruto = 0;
    QVariant id_layout_exp;          // the material's label layout (Null: none)
    QVariant ativo;                  // of that layout
    QString origem;                  // the product line's origin

    // Order item (Null/0 without one).
    QVariant id_tabela_pcp;
    QVariant id_item_tabela_pcp;
    QVariant id_ordem_venda;
    QVariant sequencial_pedido;
    QVariant data_producao;
    QString operacao;                // the order's
    double quantidade_produzir = 0;  // planned plus the item's tolerance percent
    double qtd_minima_pecas = 0;
    double qtd_maxima_pecas = 0;
    double limite_minimo_peso = 0;
    double limite_maximo_peso = 0;
    double tara_ordem_producao = 0;
    double dias_validade = 0;        // the item's, else the product's
    QString tipo_unidade_medida = QStringLiteral("U");
    QString numero_lote;
    QString operacao_lote;
    QVariant id_parametro_lote;
    QVariant id_idioma;              // the item's, else the layout's
    QVariant data_validade;
    QVariant data_etiqueta;
    double imprime_validade = 1;
    double tara_embalagem_Ordem = 0;
    QVariant data_abate;
    QVariant dias_congelamento;
    QString sexo;
    double limite_peso = 0;          // below it the scale counts as empty
    double LOTE_ABATE_ETIQUETA = 0;
    double EXIGE_ETIQUETA_INTERNA = 0;
    double retorno_mp_etiqueta_por_peca = 0;
};

// Q_DetalhesProduto as the station holds it: closed, or open on one row.
struct ProdutoEmProducao {
    bool aberto = false;
    DetalheProduto detalhe;
};

} // namespace estacao
