#include "shared_ui/RelatorioTabela.h"

#include "platform/Ambiente.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QTextLayout>

namespace {

// Inner spacing of a cell and the gaps between blocks, in report units (0.1 mm).
constexpr qreal kFolgaH = 10;
constexpr qreal kFolgaV = 5;
constexpr qreal kEspaco = 20;
constexpr qreal kTraco = 3;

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
    m_diagramado = false;
}

void RelatorioTabela::defineCodigoBarras(const QString &dados)
{
    m_codigoBarras = dados;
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

qreal RelatorioTabela::topoDoCorpo() const
{
    qreal y = areaUtil().top() + altura(m_fonteTitulo) + kEspaco;
    y += m_cabecalho.size() * altura(m_fonteCabecalho) + kEspaco;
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
    for (const QVariantList &valores : std::as_const(m_valores))
        m_celulas << quebra(valores);

    const qreal linha = altura(m_fonteCorpo);
    const qreal corpo = baseDoCorpo() - topoDoCorpo();
    const int cabeEmUma = qMax(1, int((corpo - 2 * kFolgaV) / linha));
    m_paginas = QList<QList<Trecho>>(1);
    qreal y = 0;
    auto novaPagina = [&] {
        m_paginas.append(QList<Trecho>());
        y = 0;
    };
    for (int i = 0; i < m_celulas.size(); ++i) {
        const int n = m_celulas[i].altura;
        const qreal h = n * linha + 2 * kFolgaV;
        if (y > 0 && y + h > corpo && n <= cabeEmUma)
            novaPagina();
        if (n <= cabeEmUma) {
            m_paginas.last().append({i, 0, n});
            y += h;
            continue;
        }
        // Taller than a page: the only record that is cut, filling each page in turn.
        for (int k = 0; k < n;) {
            int livres = int((corpo - y - 2 * kFolgaV) / linha);
            if (livres <= 0 && y > 0) {
                novaPagina();
                continue;
            }
            const int ate = qMin(n, k + qMax(1, livres));
            m_paginas.last().append({i, k, ate});
            y += (ate - k) * linha + 2 * kFolgaV;
            k = ate;
            if (k < n)
                novaPagina();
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

    // Title and header lines.
    qreal y = area.top();
    p.setFont(m_fonteTitulo);
    p.drawText(QRectF(area.left(), y, area.width(), altura(m_fonteTitulo)), Qt::AlignHCenter | texto, m_titulo);
    y += altura(m_fonteTitulo) + kEspaco;
    for (const auto &[rotulo, valor] : std::as_const(m_cabecalho)) {
        p.setFont(m_fonteCabecalho);
        p.drawText(QRectF(area.left(), y, area.width(), altura(m_fonteCabecalho)), Qt::AlignLeft | texto,
                   rotulo + QLatin1Char(' ') + valor);
        y += altura(m_fonteCabecalho);
    }
    y += kEspaco;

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

    // Records.
    p.setFont(m_fonteCorpo);
    const QPen divisao(QColor(190, 190, 190), 1);
    for (const Trecho &t : std::as_const(m_paginas[pagina - 1])) {
        const Celulas &c = m_celulas[t.linha];
        for (int i = 0; i < m_colunas.size(); ++i) {
            const QStringList &linhas = c.linhasDeTexto[i];
            const int alinh = int(m_colunas[i].alinhamento & Qt::AlignHorizontal_Mask) | texto;
            p.setPen(Qt::black);
            for (int k = t.primeira; k < qMin<int>(t.ultima, linhas.size()); ++k)
                p.drawText(celula(rets[i], y + kFolgaV + (k - t.primeira) * linha, linha), alinh, linhas[k]);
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
