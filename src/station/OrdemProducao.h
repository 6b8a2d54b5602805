#pragma once

// The station's production order selection, without a widget: the default order of the
// production day and the order by priority (LocalizaOrdemProducao), the next order
// (LocalizaProximaOrdem), the order combo's list (Q_OrdemProducao over the session's own rows
// of orvex.clausula_in key 9), the order label read by scanner or typed (F7), and the process
// product grid with its progress (atualizarGridProdutosProcessos). The station's controller
// owns it and plugs it into its order hooks; the screen shows copies of its lists.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace estacao {

class ControleEstacao;
struct GanchosEstacao;

// How the process product grid is ordered (cmbClassificar).
enum class TOrdemProdutosProcesso { DESCRICAO, CODIGO_PRODUTO, MAIS_PRODUZIDO };

// One row of Q_OrdemProducao: an order with one of its items of the product.
struct ItemOrdemProducao {
    double id_tabela_pcp = 0;
    QString descricao; // id - description, as the combo shows it
    QString operacao;
    double id_item_tabela_pcp = 0;
    QString situacao;
    QString codigo_produto;
    double prioridade_producao = 0;
    double imprime_etiqueta_pallet = 0;
    QVariant id_layout_etiqueta_pallet;
    QVariant quantidade_produzida_pallet;
    QString unidade_produzida_pallet; // "Cx" or "Kg"
    double enderecar_automaticamente = 0;
    QVariant id_endereco_almoxarifado;
    double pallet_distinto = 0;
    // The warehouse of the product's material (null: none), where the item's pallets go.
    QVariant codigo_almoxarifado;
    // The item's sales order's destination asks for internal labels (0 without a destination).
    double exige_etiqueta_interna = 0;
};

// One row of the search (Q_OrdemProducaoDefault or Q_Prioridade_OP).
struct OrdemEncontrada {
    double id_tabela_pcp = 0;
    double id_item_tabela_pcp = 0;
    double generica = 1;
    QVariant data_etiqueta;
};

// One product of the process grid (Q_SaldoProducao).
struct ProdutoProcesso {
    QString codigo_produto;
    QString descricao;
    double caixas = 0;
    double peso_produzido = 0;
    double peso_produzir = 0;
    double pecas_produzir = 0;
    double percentual_produzido = 0;
    QString descricao_percentual;
};

class OrdemProducao {
public:
    explicit OrdemProducao(ControleEstacao &controle);

    // Fills the station's order hooks with this object's calls.
    void instala(GanchosEstacao &ganchos);

    // The production day: the server's date, the day before while the server's time is
    // before the company's hora_inicio_dia.
    QDate diaProducao() const;

    // Q_OrdemProducao reopened for a product from key 9, kept on the current order while it is
    // listed (else on the first row); answers that row's item id as text (empty without rows).
    // The weighing's confirm step uses it for codigo_produto_new.
    QString reabreOrdemProducao(const QString &codigoProduto);
    void LocalizaOrdemProducao(const QString &codigoProduto);
    void LocalizaProximaOrdem();

    // The combo: its rows, the current one (-1: none) and its order id (0: none).
    const QList<ItemOrdemProducao> &ordens() const { return m_ordens; }
    int indiceOrdem() const { return m_indice; }
    double idTabelaPcpAtual() const;
    const ItemOrdemProducao *ordemAtual() const;
    // Moves the list to the order; false (and the list unmoved) when it is not listed.
    bool localizaOrdem(double idTabelaPcp);
    // The rows of the last search statements (Q_OrdemProducaoDefault, Q_Prioridade_OP).
    const QList<OrdemEncontrada> &ordensPadrao() const { return m_padrao; }
    const QList<OrdemEncontrada> &ordensPrioridade() const { return m_prioridade; }

    // cmbPrioridadeOP's handlers.
    void cmbPrioridadeOPEnter();
    void cmbPrioridadeOPClick(int indice);
    void cmbPrioridadeOPCloseUp();

    // The order label (edtEtiqueta): typed text kept, and the exit with it. A refusal is
    // thrown as RecusaEstacao after the station went to its waiting state.
    void edtEtiquetaChange(const QString &texto);
    void edtEtiquetaExit();

    // The process product grid.
    void atualizarGridProdutosProcessos(double idTabelaPcp, double idProcesso, bool filtraMinhaEstacao,
                                        const QString &nomeTerminal);
    bool minhaEstacaoTemProdutos() const;
    TOrdemProdutosProcesso ordenacao = TOrdemProdutosProcesso::DESCRICAO;
    // cmbItens (0 "Todos", 1 "Minha Estação"; -1 until the first refresh sets the
    // workstation's default) and cmbClassificar: a choice refreshes the grid for the list's
    // current order and the login's process.
    int itensAProduzir() const { return m_itens; }
    void cmbItensCloseUp(int indice);
    void cmbClassificarCloseUp(int indice);
    const QList<ProdutoProcesso> &produtosProcesso() const { return m_produtos; }
    int indiceProduto() const { return m_indiceProduto; }
    // A product of the grid clicked: into the product field, whose exit runs.
    void ctrlProdutosClick(int indice);

private:
    QList<OrdemEncontrada> abrePadrao(const QString &codigoProduto) const;
    QList<OrdemEncontrada> abrePrioridade(const QString &codigoProduto) const;
    void toma(const OrdemEncontrada &o);
    void refazLista(const QList<OrdemEncontrada> &ordens, double lembrada);
    void verificaInativa();
    double processo() const;
    void saidaProduto(const QString &codigoProduto);
    void palletDaOrdem();
    void atualizaGrade();

    ControleEstacao &m_controle;
    QList<ItemOrdemProducao> m_ordens;
    int m_indice = -1;
    QList<OrdemEncontrada> m_padrao;
    QList<OrdemEncontrada> m_prioridade;
    QList<ProdutoProcesso> m_produtos;
    int m_indiceProduto = -1;
    int m_itens = -1;
    int m_profundidade = 0; // LocalizaProximaOrdem within the product exit it runs
};

} // namespace estacao
