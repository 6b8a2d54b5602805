#pragma once

#include <QAbstractScrollArea>
#include <QImage>

class Relatorio;

// Shows one page of a report at a time, painted through the report's own pintaPagina, with
// dead space around the page, zoom and scroll-then-page movement.
class RelatorioVisualizador : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Zoom { LarguraPagina, PaginaInteira, Percentual };
    static constexpr int kEspacoMorto = 30;  // pixels around the page
    static constexpr int kPassosPorPagina = 10; // scroll increments of Page Up / Page Down

    explicit RelatorioVisualizador(QWidget *parent = nullptr);

    // The report is not owned. Attaching does not lay it out yet; renderiza does.
    void defineRelatorio(Relatorio *relatorio);
    Relatorio *relatorio() const { return m_relatorio; }
    // Lays the report out again and shows its first page.
    void renderiza();

    int paginaAtual() const { return m_pagina; }
    int totalPaginas() const { return m_total; }
    // Out-of-range numbers go to the nearest page.
    void irPara(int pagina);
    void primeira() { irPara(1); }
    void anterior() { irPara(m_pagina - 1); }
    void proxima() { irPara(m_pagina + 1); }
    void ultima() { irPara(m_total); }

    void defineZoom(Zoom modo, int percentual = 100);
    Zoom modoZoom() const { return m_zoom; }
    // The zoom in effect, in percent of the real size (100 = the paper's size on screen).
    qreal percentual() const;

    QString status() const { return m_status; }
    // Where the page is drawn in the viewport.
    QRect retanguloPagina() const;

    bool noTopo() const;
    bool noFim() const;
    void rolaVertical(int passos);
    void rolaHorizontal(int passos);
    void rolaParaTopo();
    void rolaParaFim();
    // At the bottom (top) of the page these turn the page; otherwise they scroll.
    void paginaAbaixo();
    void paginaAcima();

signals:
    void paginaMudou(int pagina);
    void statusMudou(const QString &texto);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    qreal pixelsPorUnidade() const;
    QSize tamanhoPaginaPx() const;
    void atualizaBarras();
    void mudaStatus(const QString &texto);

    Relatorio *m_relatorio = nullptr;
    int m_pagina = 0;
    int m_total = 0;
    Zoom m_zoom = Zoom::LarguraPagina;
    int m_percentual = 100;
    QString m_status;
    QImage m_imagem; // the current page at the current zoom
    int m_paginaDaImagem = 0;
};
