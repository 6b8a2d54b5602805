#pragma once

// Printer graphics (logos, stamps) kept in the database as packages of printer files, loaded
// into a printer before the labels that recall them. The caller puts the layouts in use under
// scratch key 99; the chosen packages go under key 1.

#include "host/Sessao.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace etiquetas {

// Scratch keys of this unit.
inline constexpr int kChaveLayoutsEmUso = 99;
inline constexpr int kChavePacotesEscolhidos = 1;
inline constexpr int kChaveOrdemProducao = 88;

struct PacoteGRF {
    double id = 0;
    QString descricao;
    bool selecionado = false;
};

// Checks every package tied to a layout in use, whatever the order of either list and
// whether or not each tied id has a package.
void PreselecionaPacotes(QVector<PacoteGRF> &pacotes, const QVector<double> &idsVinculados);

class ArquivosGRF;

// The layouts in use (key 99), read only.
class LayoutsUtilizadosGRF : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Layout {
        double id = 0;
        QString descricao;
    };
    explicit LayoutsUtilizadosGRF(QObject *parent = nullptr) : QAbstractTableModel(parent) {}
    void defineLayouts(QVector<Layout> layouts);
    const QVector<Layout> &layouts() const { return m_layouts; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVector<Layout> m_layouts;
};

// Every package with its check (column 0), preselected from the layouts in use.
class PacotesGRF : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColSelecionado, ColCodigo, ColDescricao, NumColunas };

    explicit PacotesGRF(host::Sessao sessao, QObject *parent = nullptr);
    ~PacotesGRF() override;

    // Reads the packages, the layouts of key 99 and the packages tied to them.
    void abre();
    const QVector<PacoteGRF> &pacotes() const { return m_pacotes; }
    LayoutsUtilizadosGRF *layouts() { return &m_layouts; }

    void marca(int linha, bool selecionado);
    void selecionaTodos();
    void desmarcaTodos();
    void inverteSelecao();

    // "&Arquivos": key 1 := the checked packages and their files loaded. Nothing (after
    // telling the operator) without a port file or without any file.
    std::unique_ptr<ArquivosGRF> preparaArquivos();
    // "&Sair": the layouts in use are the caller's no more.
    void encerra();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    host::Sessao m_sessao;
    QVector<PacoteGRF> m_pacotes;
    LayoutsUtilizadosGRF m_layouts;
};

struct ArquivoGRF {
    bool selecionado = true;
    double id = 0;
    QString nomeArquivo;
    QString status;
    QString descricaoPacote;
};

// The files of the chosen packages and their sending to one port.
class ArquivosGRF : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColSelecionado, ColArquivo, ColId, ColPacote, ColStatus, NumColunas };

    // The chosen packages' files (key 1), every one checked, ordered by package.
    ArquivosGRF(host::Sessao sessao, QString porta, QObject *parent = nullptr);
    void carrega();

    const QString &porta() const { return m_porta; }
    const QVector<ArquivoGRF> &arquivos() const { return m_arquivos; }
    void marca(int linha, bool selecionado);

    struct Resultado {
        bool enviou = false; // false: nothing was checked, nothing tried
        int falhas = 0;
    };
    // "&Enviar": each checked file to the port; `registra` gets each log line. A sent file is
    // unchecked and logged; the summary goes to the operator.
    Resultado envia(const std::function<void(const QString &)> &registra);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void enviaArquivo(int linha);
    void registraEnvio(const ArquivoGRF &arquivo);
    void defineStatus(int linha, const QString &status);

    host::Sessao m_sessao;
    QString m_porta;
    QVector<ArquivoGRF> m_arquivos;
};

// The station's hook: the layouts of a production order's items.
struct ItemOrdemGRF {
    double idItemTabelaPcp = 0;
    double idTabelaPcp = 0;
    QVariant idLayoutExp; // the item's, else its product's
    QVariant idLayoutExpSecundario;
    QVariant idLayoutExpReprocesso;
    QVariant idLayoutEtiquetaPallet;
    QVariant layoutPalletHomogeneo;
    double sequencialProduto = 0;
    double codigoEmpresa = 0;
};
// Key 88 := the order; its items with their layouts.
QVector<ItemOrdemGRF> ItensOrdemGRF(const host::Sessao &sessao, double idTabelaPcp);
// The order's layouts (main, secondary, reprocessing, pallet) that have graphics packages.
QVector<double> LayoutsComGRF(const host::Sessao &sessao, double idTabelaPcp);
// "&Carregar GRF": key 99 := every layout of the items, a missing one as 0.
void PreencheLayoutsEmUso(const host::Sessao &sessao, const QVector<ItemOrdemGRF> &itens);

} // namespace etiquetas
