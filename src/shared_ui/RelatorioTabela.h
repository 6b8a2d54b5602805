#pragma once

#include "shared_ui/Relatorio.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariant>

// A listing: title, header lines ("Empresa:" ...), column titles, one line per record and a
// footer with the emission time and "Pag.:". Pages break between records; a record taller
// than a page is the only one cut. The title, header and column titles repeat on every page.
// Records may be grouped: a group title line, its records and a sums line; a group title
// never ends a page, a sums line never starts one alone, and a group that goes on to the
// next page has its title repeated there.
//
//     RelatorioTabela r;
//     r.defineTitulo(tr("Relação de Pallets"));
//     r.adicionaCabecalho(tr("Empresa:"), empresa);
//     r.adicionaColuna({tr("Pallet"), 1, Qt::AlignRight});
//     r.adicionaColuna({tr("Descrição"), 4, Qt::AlignLeft, true});
//     r.adicionaLinha({id, descricao});
//     TF_Preview(this).Execute(r);
class RelatorioTabela : public Relatorio {
public:
    struct Coluna {
        QString titulo;
        qreal largura = 1; // share of the width, relative to the other columns
        Qt::Alignment alinhamento = Qt::AlignLeft;
        bool quebraLinhas = false; // long texts wrap; otherwise they are cut with "…"
        int decimais = -1;         // numbers with these decimals and thousands separators
    };
    enum class TipoLinha { Registro, Grupo, Soma };
    // Text lines [primeira, ultima) of record `linha` (0-based) printed on a page.
    struct Trecho {
        int linha;
        int primeira;
        int ultima;
        bool operator==(const Trecho &) const = default;
    };

    RelatorioTabela();

    void defineTitulo(const QString &titulo);
    void adicionaCabecalho(const QString &rotulo, const QString &valor);
    void adicionaColuna(const Coluna &coluna);
    void adicionaLinha(const QVariantList &valores);
    // Starts a group: a bold title line across the page; the records after it belong to it
    // until the next sums line.
    void adicionaGrupo(const QString &titulo);
    // A bold sums line under a rule, one value per column (a label is a text value); it
    // closes the open group.
    void adicionaSoma(const QVariantList &valores);
    // At the header's left; none when null.
    void defineLogotipo(const QImage &logo);
    // Left of the footer; "Orvex - Sistemas Corporativos - RB" unless changed.
    void defineRodape(const QString &texto);
    // The workstation clock when the report was made, unless changed.
    void defineEmissao(const QDateTime &quando);
    // A Code 128 barcode of `dados` in the header (a pallet's "P" + number, so a printed list
    // can be scanned at the dock); none when empty.
    void defineCodigoBarras(const QString &dados);
    QString codigoBarras() const { return m_codigoBarras; }
    // The barcode's bars (x and width in modules, y and height as shares of the bar height)
    // and its width in modules with the quiet zones; empty when none or not encodable.
    const QList<QRectF> &barras() const { return m_barras; }
    qreal modulos() const { return m_modulos; }

    QString titulo() const override { return m_titulo; }
    int paginas() override;
    void pintaPagina(QPainter &pintor, int pagina) override;

    int quantidadeLinhas() const { return int(m_valores.size()); }
    TipoLinha tipoDaLinha(int linha) const { return m_tipos.value(linha); }
    QList<Trecho> trechosDaPagina(int pagina);
    // How a value is written in a cell: dates "dd/MM/yyyy", whole numbers without decimals.
    static QString textoDoValor(const QVariant &valor, int decimais = -1);

protected:
    void formatoMudou() override { m_diagramado = false; }

private:
    struct Celulas {
        QList<QStringList> linhasDeTexto; // per column
        int altura = 1;                   // text lines of the tallest cell
    };
    void diagrama();
    QList<QRectF> colunas() const;
    qreal alturaCabecalho() const;
    QRectF retanguloCodigo() const; // the barcode with its text, at the header's right
    QRectF retanguloLogo() const;
    qreal topoDoCorpo() const;
    qreal baseDoCorpo() const;
    Celulas quebra(const QVariantList &valores) const;

    QString m_titulo;
    QList<std::pair<QString, QString>> m_cabecalho;
    QList<Coluna> m_colunas;
    QList<QVariantList> m_valores;
    QList<TipoLinha> m_tipos;
    QList<int> m_grupoDaLinha; // the group title line each line belongs to; -1 none
    int m_grupoAberto = -1;
    QImage m_logo;
    QList<QRectF> m_barras;
    qreal m_modulos = 0;
    QString m_rodape;
    QString m_codigoBarras;
    QDateTime m_emissao;
    QFont m_fonteTitulo, m_fonteCabecalho, m_fonteCorpo, m_fonteRodape;

    bool m_diagramado = false;
    QList<Celulas> m_celulas;
    QList<QList<Trecho>> m_paginas;
};
