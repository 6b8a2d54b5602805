#include "shared_ui/RelatorioTabela.h"

#include "platform/Ambiente.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QTextLayout>

#include <zint.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// Inner spacing of a cell and the gaps between blocks, in report units (0.1 mm).
constexpr qreal kFolgaH = 10;
constexpr qreal kFolgaV = 5;
constexpr qreal kEspaco = 20;
constexpr qreal kTraco = 3;
// The barcode: 0.33 mm modules (narrower only for long data), 10 mm bars; the logo 15 mm high.
constexpr qreal kModulo = 3.3;
constexpr qreal kLarguraMaximaCodigo = 700;
constexpr qreal kAlturaBarras = 100;
constexpr qreal kAlturaLogo = 150;

// Fonts are sized in report units (pixels of the report's coordinate system), so their
// metrics are the same on every device and the layout never depends on the screen.
QFont fonte(qreal pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qRound(pontos * 25.4 / 72.0 * Relatorio::kUnidadesPorMm));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(negrito);
    return f;
}

qreal altura(const QFont &f)
{
    return QFontMetricsF(f).lineSpacing();
}

QString semQuebras(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

QStringList quebraTexto(QString texto, const QFont &f, qreal largura)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList linhas;
    for (const QString &paragrafo : texto.split(QLatin1Char('\n'))) {
        QTextLayout diagrama(paragrafo, f);
        diagrama.setTextOption(opcao);
        diagrama.beginLayout();
        const qsizetype antes = linhas.size();
        for (QTextLine l = diagrama.createLine(); l.isValid(); l = diagrama.createLine()) {
            l.setLineWidth(largura);
            QString linha = paragrafo.mid(l.textStart(), l.textLength());
            while (linha.endsWith(QLatin1Char(' ')))
                linha.chop(1);
            linhas << linha;
        }
        diagrama.endLayout();
        if (linhas.size() == antes)
            linhas << QString();
    }
    return linhas;
}

struct Barras {
    QList<QRectF> barras;
    qreal modulos = 0;
};

// Code 128 with its quiet zones, as rectangles in modules: painted as vectors, so the bars stay
// sharp at any zoom and on any printer.
Barras codigo128(const QString &dados)
{
    Barras b;
    if (dados.isEmpty())
        return b;
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> simbolo(ZBarcode_Create(), ZBarcode_Delete);
    if (!simbolo)
        return b;
    simbolo->symbology = BARCODE_CODE128;
    simbolo->output_options |= BARCODE_QUIET_ZONES;
    simbolo->show_hrt = 0; // the text is ours, in the report's font
    const QByteArray bytes = dados.toLatin1();
    if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()))
            >= ZINT_ERROR
        || ZBarcode_Buffer_Vector(simbolo.get(), 0) >= ZINT_ERROR || !simbolo->vector)
        return b;
    // Every Code 128 symbol has a one-module bar (its start code): the narrowest is the module.
    qreal modulo = std::numeric_limits<qreal>::max();
    qreal topo = std::numeric_limits<qreal>::max();
    qreal base = 0;
    for (const zint_vector_rect *r = simbolo->vector->rectangles; r; r = r->next) {
        modulo = std::min<qreal>(modulo, r->width);
        topo = std::min<qreal>(topo, r->y);
        base = std::max<qreal>(base, r->y + r->height);
    }
    if (base <= topo || modulo <= 0 || modulo == std::numeric_limits<qreal>::max())
        return b;
    for (const zint_vector_rect *r = simbolo->vector->rectangles; r; r = r->next)
        b.barras << QRectF(r->x / modulo, (r->y - topo) / (base - topo), r->width / modulo, r->height / (base - topo));
    b.modulos = simbolo->vector->width / modulo;
    return b;
}

} // namespace

RelatorioTabela::RelatorioTabela()
    : m_rodape(QStringLiteral("Orvex - Sistemas Corporativos - RB"))
    , m_emissao(platform::Relogio::atual().agora())
    , m_fonteTitulo(fonte(14, true))
    , m_fonteCabecalho(fonte(9))
    , m_fonteCorpo(fonte(8))
    , m_fonteRodape(fonte(7))
{
}

void RelatorioTabela::defineTitulo(const QString &titulo)
{
    m_titulo = titulo;
    m_diagramado = false;
}

void RelatorioTabela::adicionaCabecalho(const QString &rotulo, const QString &valor)
{
    m_cabecalho.append({rotulo, valor});
    m_diagramado = false;
}

void RelatorioTabela::adicionaColuna(const Coluna &coluna)
{
    m_colunas.append(coluna);
    m_diagramado = false;
}

void RelatorioTabela::adicionaLinha(const QVariantList &valores)
{
    m_valores.append(valores);
    m_tipos.append(TipoLinha::Registro);
    m_grupoDaLinha.append(m_grupoAberto);
    m_diagramado = false;
}

void RelatorioTabela::adicionaGrupo(const QString &titulo)
{
    m_grupoAberto = int(m_valores.size());
    m_valores.append(QVariantList{titulo});
    m_tipos.append(TipoLinha::Grupo);
    m_grupoDaLinha.append(m_grupoAberto);
    m_diagramado = false;
}

void RelatorioTabela::adicionaSoma(const QVariantList &valores)
{
    m_valores.append(valores);
    m_tipos.append(TipoLinha::Soma);
    m_grupoDaLinha.append(m_grupoAberto);
    m_grupoAberto = -1;
    m_diagramado = false;
}

void RelatorioTabela::defineLogotipo(const QImage &logo)
{
    m_logo = logo;
    m_diagramado = false;
}

void RelatorioTabela::defineCodigoBarras(const QString &dados)
{
    m_codigoBarras = dados;
    const Barras b = codigo128(dados);
    m_barras = b.barras;
    m_modulos = b.modulos;
    m_diagramado = false;
}

void RelatorioTabela::defineRodape(const QString &texto)
{
    m_rodape = texto;
}

void RelatorioTabela::defineEmissao(const QDateTime &quando)
{
    m_emissao = quando;
}

QString RelatorioTabela::textoDoValor(const QVariant &valor, int decimais)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double v = valor.toDouble();
        if (decimais >= 0)
            return QLocale().toString(v, 'f', decimais);
        // Identifiers arrive as doubles too: a whole number is written as one.
        QLocale semMilhar;
        semMilhar.setNumberOptions(QLocale::OmitGroupSeparator);
        return semMilhar.toString(v, 'g', 15);
    }
    default:
        return valor.toString();
    }
}

QList<QRectF> RelatorioTabela::colunas() const
{
    const QRectF area = areaUtil();
    qreal soma = 0;
    for (const Coluna &c : m_colunas)
        soma += qMax<qreal>(0, c.largura);
    QList<QRectF> rets;
    qreal x = area.left();
    for (const Coluna &c : m_colunas) {
        const qreal w = soma > 0 ? area.width() * qMax<qreal>(0, c.largura) / soma : 0;
        rets << QRectF(x, 0, w, 0);
        x += w;
    }
    return rets;
}

QRectF RelatorioTabela::retanguloCodigo() const
{
    if (m_codigoBarras.isEmpty())
        return {};
    const QRectF area = areaUtil();
    const qreal modulo = m_modulos > 0 ? std::min(kModulo, kLarguraMaximaCodigo / m_modulos) : kModulo;
    const qreal largura = std::max(m_modulos * modulo, QFontMetricsF(m_fonteCabecalho).horizontalAdvance(m_codigoBarras));
    const qreal alturaTotal = (m_barras.isEmpty() ? 0 : kAlturaBarras + kFolgaV) + altura(m_fonteCabecalho);
    return QRectF(area.right() - largura, area.top(), largura, alturaTotal);
}

QRectF RelatorioTabela::retanguloLogo() const
{
    if (m_logo.isNull() || m_logo.height() <= 0)
        return {};
    const QRectF area = areaUtil();
    const qreal largura = std::min<qreal>(kAlturaLogo * m_logo.width() / m_logo.height(), area.width() / 4);
    const qreal alturaLogo = largura * m_logo.height() / m_logo.width();
    return QRectF(area.left(), area.top(), largura, alturaLogo);
}

qreal RelatorioTabela::alturaCabecalho() const
{
    const qreal textos = altura(m_fonteTitulo) + kEspaco + m_cabecalho.size() * altura(m_fonteCabecalho);
    return std::max({textos, retanguloCodigo().height(), retanguloLogo().height()});
}

qreal RelatorioTabela::topoDoCorpo() const
{
    const qreal y = areaUtil().top() + alturaCabecalho() + kEspaco;
    return y + altura(m_fonteCorpo) + 2 * kFolgaV + kTraco;
}

qreal RelatorioTabela::baseDoCorpo() const
{
    return areaUtil().bottom() - altura(m_fonteRodape) - kEspaco;
}

RelatorioTabela::Celulas RelatorioTabela::quebra(const QVariantList &valores) const
{
    const QList<QRectF> rets = colunas();
    const QFontMetricsF fm(m_fonteCorpo);
    Celulas c;
    for (int i = 0; i < m_colunas.size(); ++i) {
        const QString texto = textoDoValor(valores.value(i), m_colunas[i].decimais);
        const qreal largura = qMax<qreal>(1, rets[i].width() - 2 * kFolgaH);
        QStringList linhas = m_colunas[i].quebraLinhas
                                 ? quebraTexto(texto, m_fonteCorpo, largura)
                                 : QStringList{fm.elidedText(semQuebras(texto), Qt::ElideRight, largura)};
        c.altura = qMax(c.altura, int(linhas.size()));
        c.linhasDeTexto << linhas;
    }
    return c;
}

void RelatorioTabela::diagrama()
{
    if (m_diagramado)
        return;
    m_celulas.clear();
    QFont negrito = m_fonteCorpo;
    negrito.setBold(true);
    const QFontMetricsF fmNegrito(negrito);
    for (int i = 0; i < m_valores.size(); ++i) {
        if (m_tipos[i] == TipoLinha::Grupo) {
            // One line across the page.
            Celulas c;
            c.linhasDeTexto << QStringList{fmNegrito.elidedText(semQuebras(m_valores[i].value(0).toString()),
                                                                Qt::ElideRight, areaUtil().width() - 2 * kFolgaH)};
            m_celulas << c;
        } else if (m_tipos[i] == TipoLinha::Soma) {
            // Whole texts: a label runs on over the empty cells after it when painted.
            Celulas c;
            for (int k = 0; k < m_colunas.size(); ++k)
                c.linhasDeTexto << QStringList{semQuebras(textoDoValor(m_valores[i].value(k), m_colunas[k].decimais))};
            m_celulas << c;
        } else {
            m_celulas << quebra(m_valores[i]);
        }
    }

    const qreal linha = altura(m_fonteCorpo);
    const qreal corpo = baseDoCorpo() - topoDoCorpo();
    const int cabeEmUma = qMax(1, int((corpo - 2 * kFolgaV) / linha));
    auto alturaDe = [&](int i) { return m_celulas[i].altura * linha + 2 * kFolgaV; };
    m_paginas = QList<QList<Trecho>>(1);
    qreal y = 0;
    // A new page; a group that goes on has its title repeated at the top.
    auto novaPagina = [&](int grupo) {
        m_paginas.append(QList<Trecho>());
        y = 0;
        if (grupo >= 0) {
            m_paginas.last().append({grupo, 0, 1});
            y += alturaDe(grupo);
        }
    };
    for (int i = 0; i < m_celulas.size(); ++i) {
        const int n = m_celulas[i].altura;
        const qreal h = alturaDe(i);
        const TipoLinha tipo = m_tipos[i];
        const int grupo = tipo == TipoLinha::Grupo ? -1 : m_grupoDaLinha[i];
        if (tipo == TipoLinha::Grupo) {
            // Never the last line of a page: it goes with the first line after it.
            const qreal seguinte = i + 1 < m_celulas.size() ? std::min<qreal>(alturaDe(i + 1), corpo - h) : 0;
            if (y > 0 && y + h + seguinte > corpo)
                novaPagina(-1);
        } else if (tipo == TipoLinha::Soma) {
            // Never alone at the top of a page: the line above comes with it.
            if (y > 0 && y + h > corpo) {
                QList<Trecho> &atual = m_paginas.last();
                auto tipoEm = [&](qsizetype k) { return m_tipos[atual[k].linha]; };
                qsizetype corte = atual.size();
                const Trecho &ultimo = atual.last();
                if (tipoEm(corte - 1) == TipoLinha::Registro && ultimo.primeira == 0
                    && ultimo.ultima == m_celulas[ultimo.linha].altura) {
                    --corte;
                    if (corte > 0 && tipoEm(corte - 1) == TipoLinha::Grupo)
                        --corte;
                }
                // What stays must be more than a group title.
                if (corte == 0 || (corte == 1 && tipoEm(0) == TipoLinha::Grupo))
                    corte = atual.size();
                const QList<Trecho> levados = atual.mid(corte);
                atual.resize(corte);
                const bool tituloLevado = !levados.isEmpty() && m_tipos[levados.first().linha] == TipoLinha::Grupo;
                novaPagina(tituloLevado ? -1 : grupo);
                for (const Trecho &t : levados) {
                    m_paginas.last().append(t);
                    y += alturaDe(t.linha);
                }
            }
            m_paginas.last().append({i, 0, 1});
            y += h;
            continue;
        } else if (y > 0 && y + h > corpo && n <= cabeEmUma) {
            novaPagina(grupo);
        }
        if (n <= cabeEmUma) {
            m_paginas.last().append({i, 0, n});
            y += h;
            continue;
        }
        // Taller than a page: the only record that is cut, filling each page in turn.
        for (int k = 0; k < n;) {
            int livres = int((corpo - y - 2 * kFolgaV) / linha);
            if (livres <= 0 && y > 0) {
                novaPagina(-1);
                continue;
            }
            const int ate = qMin(n, k + qMax(1, livres));
            m_paginas.last().append({i, k, ate});
            y += (ate - k) * linha + 2 * kFolgaV;
            k = ate;
            if (k < n)
                novaPagina(-1);
        }
    }
    m_diagramado = true;
}

int RelatorioTabela::paginas()
{
    diagrama();
    return int(m_paginas.size());
}

QList<RelatorioTabela::Trecho> RelatorioTabela::trechosDaPagina(int pagina)
{
    diagrama();
    return m_paginas.value(pagina - 1);
}

void RelatorioTabela::pintaPagina(QPainter &p, int pagina)
{
    diagrama();
    if (pagina < 1 || pagina > m_paginas.size())
        return;
    const QRectF area = areaUtil();
    const QList<QRectF> rets = colunas();
    const QPen traco(Qt::black, kTraco);
    const int texto = Qt::AlignVCenter | Qt::TextSingleLine;
    auto celula = [&](const QRectF &col, qreal y, qreal h) {
        return QRectF(col.left() + kFolgaH, y, col.width() - 2 * kFolgaH, h);
    };
    p.setPen(Qt::black);

    // Title and header lines, the logo at the left, the barcode at the right.
    qreal y = area.top();
    p.setFont(m_fonteTitulo);
    p.drawText(QRectF(area.left(), y, area.width(), altura(m_fonteTitulo)), Qt::AlignHCenter | texto, m_titulo);
    y += altura(m_fonteTitulo) + kEspaco;
    const QRectF logo = retanguloLogo();
    if (!logo.isEmpty())
        p.drawImage(logo, m_logo);
    const QRectF codigo = retanguloCodigo();
    const qreal esquerda = logo.isEmpty() ? area.left() : logo.right() + kEspaco;
    const qreal direita = codigo.isEmpty() ? area.right() : codigo.left() - kEspaco;
    for (const auto &[rotulo, valor] : std::as_const(m_cabecalho)) {
        p.setFont(m_fonteCabecalho);
        const QString linhaCabecalho = QFontMetricsF(m_fonteCabecalho)
                                           .elidedText(valor.isEmpty() ? rotulo : rotulo + QLatin1Char(' ') + valor, Qt::ElideRight,
                                                        direita - esquerda);
        p.drawText(QRectF(esquerda, y, direita - esquerda, altura(m_fonteCabecalho)), Qt::AlignLeft | texto, linhaCabecalho);
        y += altura(m_fonteCabecalho);
    }
    if (!codigo.isEmpty()) {
        const qreal modulo = m_modulos > 0 ? std::min(kModulo, kLarguraMaximaCodigo / m_modulos) : kModulo;
        const qreal x0 = codigo.right() - m_modulos * modulo; // bars flush right, quiet zone inside
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (const QRectF &b : std::as_const(m_barras))
            p.drawRect(QRectF(x0 + b.x() * modulo, codigo.top() + b.y() * kAlturaBarras, b.width() * modulo,
                              b.height() * kAlturaBarras));
        p.restore();
        p.setFont(m_fonteCabecalho);
        const qreal yTexto = codigo.top() + (m_barras.isEmpty() ? 0 : kAlturaBarras + kFolgaV);
        p.drawText(QRectF(codigo.left(), yTexto, codigo.width(), altura(m_fonteCabecalho)), Qt::AlignHCenter | texto,
                   m_codigoBarras);
    }
    y = area.top() + alturaCabecalho() + kEspaco;

    // Column titles between two rules.
    p.setPen(traco);
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    QFont negrito = m_fonteCorpo;
    negrito.setBold(true);
    p.setFont(negrito);
    const qreal linha = altura(m_fonteCorpo);
    for (int i = 0; i < m_colunas.size(); ++i) {
        p.drawText(celula(rets[i], y + kFolgaV, linha), int(m_colunas[i].alinhamento & Qt::AlignHorizontal_Mask) | texto,
                   m_colunas[i].titulo);
    }
    y = topoDoCorpo();
    p.drawLine(QPointF(area.left(), y - kTraco / 2), QPointF(area.right(), y - kTraco / 2));

    // Records, group titles and sums.
    const QPen divisao(QColor(190, 190, 190), 1);
    for (const Trecho &t : std::as_const(m_paginas[pagina - 1])) {
        const Celulas &c = m_celulas[t.linha];
        const TipoLinha tipo = m_tipos[t.linha];
        p.setFont(tipo == TipoLinha::Registro ? m_fonteCorpo : negrito);
        p.setPen(Qt::black);
        if (tipo == TipoLinha::Grupo) {
            p.drawText(QRectF(area.left() + kFolgaH, y + kFolgaV, area.width() - 2 * kFolgaH, linha),
                       Qt::AlignLeft | texto, c.linhasDeTexto.value(0).value(0));
        } else {
            if (tipo == TipoLinha::Soma) {
                p.setPen(QPen(Qt::black, 1));
                p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
                p.setPen(Qt::black);
            }
            for (int i = 0; i < m_colunas.size(); ++i) {
                const QStringList &linhas = c.linhasDeTexto[i];
                int alinh = int(m_colunas[i].alinhamento & Qt::AlignHorizontal_Mask) | texto;
                QRectF coluna = rets[i];
                if (tipo == TipoLinha::Soma && !m_valores[t.linha].value(i).isNull()
                    && m_valores[t.linha].value(i).typeId() == QMetaType::QString) {
                    for (int j = i + 1; j < m_colunas.size() && c.linhasDeTexto[j].value(0).isEmpty(); ++j)
                        coluna.setRight(rets[j].right());
                    alinh = Qt::AlignLeft | texto;
                }
                for (int k = t.primeira; k < qMin<int>(t.ultima, linhas.size()); ++k)
                    p.drawText(celula(coluna, y + kFolgaV + (k - t.primeira) * linha, linha), alinh, linhas[k]);
            }
        }
        y += (t.ultima - t.primeira) * linha + 2 * kFolgaV;
        p.setPen(divisao);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }

    // Footer.
    y = baseDoCorpo() + kEspaco / 2;
    p.setPen(traco);
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(Qt::black);
    p.setFont(m_fonteRodape);
    const QRectF rodape(area.left(), y + kEspaco / 2, area.width(), altura(m_fonteRodape));
    p.drawText(rodape, Qt::AlignLeft | texto, m_rodape);
    p.drawText(rodape, Qt::AlignHCenter | texto,
               QCoreApplication::translate("RelatorioTabela", "Emissão:") + QLatin1Char(' ')
                   + m_emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    p.drawText(rodape, Qt::AlignRight | texto,
               QCoreApplication::translate("RelatorioTabela", "Pag.:") + QLatin1Char(' ') + QString::number(pagina));
}
