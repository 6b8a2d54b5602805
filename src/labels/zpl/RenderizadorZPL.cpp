#include "labels/zpl/RenderizadorZPL.h"

#include "labels/zpl/ParserZPL.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace etiquetas::zpl {

namespace {

// Everything after the n-th comma: the data of ~DG and ^GF carry commas of their own.
QByteArray restoApos(const QByteArray &parametros, int virgulas)
{
    qsizetype p = 0;
    for (int n = 0; n < virgulas; ++n) {
        p = parametros.indexOf(',', p);
        if (p < 0)
            return {};
        ++p;
    }
    return parametros.mid(p);
}

char letra(const QByteArray &parametros, int indice, char padrao)
{
    const QByteArray p = parametro(parametros, indice);
    return p.isEmpty() ? padrao : char(std::toupper(static_cast<unsigned char>(p.at(0))));
}

double angulo(char orientacao)
{
    switch (orientacao) {
    case 'R':
        return 90;
    case 'I':
        return 180;
    case 'B':
        return 270;
    default:
        return 0;
    }
}

// Places a w x h box drawn from its own (0,0): with ^FO its rotated box's top-left corner at
// the origin; with ^FT the local `ancora` at the origin.
QTransform posiciona(QPointF origem, double w, double h, char orientacao, std::optional<QPointF> ancora)
{
    QPointF a;
    if (ancora) {
        a = *ancora;
    } else {
        switch (orientacao) {
        case 'R':
            a = {0, h};
            break;
        case 'I':
            a = {w, h};
            break;
        case 'B':
            a = {w, 0};
            break;
        default:
            break;
        }
    }
    QTransform t;
    t.translate(origem.x(), origem.y());
    t.rotate(angulo(orientacao));
    t.translate(-a.x(), -a.y());
    return t;
}

QImage imagemDeBits(const QByteArray &bytes, int bytesPorLinha)
{
    const int linhas = int(bytes.size() / bytesPorLinha);
    QImage img(bytesPorLinha * 8, linhas, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < linhas; ++y) {
        auto *linha = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < bytesPorLinha * 8; ++x) {
            const auto b = static_cast<unsigned char>(bytes.at(y * bytesPorLinha + x / 8));
            if (b & (0x80 >> (x % 8)))
                linha[x] = qRgb(0, 0, 0);
        }
    }
    return img;
}

// One symbol from the encoder, in printer dots, drawn from (0,0).
struct Simbolo {
    QList<QRectF> barras;
    struct Texto {
        QPointF posicao; // baseline; x by alinhamento
        double tamanho = 0;
        int alinhamento = 0; // 0 centre, 1 left, 2 right
        QString texto;
    };
    QList<Texto> textos;
    QSizeF tamanho;
    double alturaBarras = 0;
    QString erro;
};

Simbolo codificaZint(int simbologia, const QByteArray &dados, int modoEntrada, double modulo, double altura, bool legenda,
                     int opcao1 = -1, int opcao2 = 0)
{
    Simbolo s;
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> z(ZBarcode_Create(), &ZBarcode_Delete);
    if (!z) {
        s.erro = QCoreApplication::translate("zpl", "sem memória");
        return s;
    }
    z->symbology = simbologia;
    z->input_mode = modoEntrada;
    z->scale = 0.5f; // one vector unit per module
    z->height = float(std::max(1.0, altura / modulo));
    z->show_hrt = legenda ? 1 : 0;
    z->output_options = BARCODE_NO_QUIET_ZONES;
    z->option_1 = opcao1;
    z->option_2 = opcao2;
    const int r = ZBarcode_Encode_and_Buffer_Vector(z.get(), reinterpret_cast<const unsigned char *>(dados.constData()),
                                                    int(dados.size()), 0);
    if (r >= ZINT_ERROR || !z->vector) {
        s.erro = QString::fromLatin1(z->errtxt);
        return s;
    }
    for (const zint_vector_rect *q = z->vector->rectangles; q; q = q->next)
        if (q->colour == -1 || q->colour == 7)
            s.barras.append(QRectF(q->x * modulo, q->y * modulo, q->width * modulo, q->height * modulo));
    for (const zint_vector_string *t = z->vector->strings; t; t = t->next)
        s.textos.append({QPointF(t->x * modulo, t->y * modulo), t->fsize * modulo, t->halign,
                         QString::fromUtf8(reinterpret_cast<const char *>(t->text), t->length)});
    s.tamanho = QSizeF(z->vector->width * modulo, z->vector->height * modulo);
    s.alturaBarras = 0;
    for (const QRectF &b : std::as_const(s.barras))
        s.alturaBarras = std::max(s.alturaBarras, b.bottom());
    return s;
}

QFont fonteBase(double pixels)
{
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    return f;
}

// The scalable font whose cell (ascent and descent) is `altura` dots.
QFont fonteDaAltura(double altura)
{
    const QFont tentativa = fonteBase(altura);
    const QFontMetricsF fm(tentativa);
    const double celula = fm.ascent() + fm.descent();
    return celula > 0 ? fonteBase(altura * altura / celula) : tentativa;
}

} // namespace

QString nomeGraficoNormalizado(const QByteArray &nome)
{
    QString n = QString::fromLatin1(nome.trimmed()).toUpper();
    if (!n.contains(QLatin1Char(':')))
        n.prepend(QStringLiteral("R:"));
    if (!n.section(QLatin1Char(':'), 1).contains(QLatin1Char('.')))
        n += QStringLiteral(".GRF");
    return n;
}

struct RenderizadorZPL::Execucao {
    struct Desenho {
        QRectF limites;
        bool reverso = false;
        std::function<void(QPainter &, const QColor &)> pinta;
    };

    RenderizadorZPL &r;
    ResultadoZPL *resultado;

    // Label and printer state.
    bool dentro = false;
    int ci = 0;
    QPoint home;
    int larguraEtiqueta = 0;
    int comprimentoEtiqueta = 0;
    int copias = 1;
    char fontePadrao = 'A';
    int alturaPadrao = 9;
    int larguraPadrao = 5;
    int moduloBarras = 2;
    int alturaBarras = 10;
    QList<Desenho> desenhos;

    // The field being built (up to ^FS).
    struct Campo {
        QPointF origem;
        bool ft = false;
        std::optional<char> fonte;
        char orientacao = 'N';
        int altura = 0;
        int largura = 0;
        bool bloco = false;
        int blocoLargura = 0;
        int blocoLinhas = 1;
        int blocoEspaco = 0;
        char blocoAlinhamento = 'L';
        std::optional<char> hex;
        bool reverso = false;
        QByteArray codigo;
        QByteArray codigoParametros;
        std::optional<QByteArray> dados;
    } campo;

    Execucao(RenderizadorZPL &renderizador, ResultadoZPL *res) : r(renderizador), resultado(res) {}

    void nota(const QString &texto)
    {
        if (resultado && !resultado->naoSuportados.contains(texto))
            resultado->naoSuportados.append(texto);
    }

    void acrescenta(const QTransform &t, QSizeF tamanho, std::function<void(QPainter &, const QColor &)> pinta)
    {
        Desenho d;
        d.limites = t.mapRect(QRectF(QPointF(0, 0), tamanho));
        d.reverso = campo.reverso;
        d.pinta = [t, pinta = std::move(pinta)](QPainter &p, const QColor &tinta) {
            p.save();
            p.setTransform(t, true);
            pinta(p, tinta);
            p.restore();
        };
        desenhos.append(std::move(d));
    }

    QByteArray bytesDoCampo() const
    {
        const QByteArray dados = campo.dados.value_or(QByteArray());
        return campo.hex ? aplicaHex(dados, *campo.hex) : dados;
    }

    void comando(const Comando &c)
    {
        const QByteArray &n = c.nome;
        const QByteArray &p = c.parametros;
        if (c.prefixo == '~') {
            if (n == "DG")
                guardaGrafico(p);
            else
                nota(c.texto());
            return;
        }
        if (n == "XA") {
            inicia();
            return;
        }
        if (!dentro) {
            nota(c.texto());
            return;
        }
        if (n == "XZ") {
            fechaCampo();
            conclui();
        } else if (n == "FX") {
            // a comment
        } else if (n == "LH") {
            home = QPoint(parametroInt(p, 0, home.x()), parametroInt(p, 1, home.y()));
        } else if (n == "LL") {
            comprimentoEtiqueta = std::clamp(parametroInt(p, 0, 0), 0, 32000);
        } else if (n == "PW") {
            larguraEtiqueta = std::clamp(parametroInt(p, 0, 0), 0, 32000);
        } else if (n == "PQ") {
            copias = std::max(1, parametroInt(p, 0, 1));
        } else if (n == "CI") {
            ci = parametroInt(p, 0, 0);
            if (!codigoCaracteresConhecido(ci))
                nota(QStringLiteral("^CI%1").arg(ci));
            if (!parametro(p, 1).isEmpty())
                nota(QCoreApplication::translate("zpl", "^CI com troca de caracteres (ignorada)"));
        } else if (n == "CF") {
            const QByteArray f = parametro(p, 0);
            if (!f.isEmpty())
                fontePadrao = char(std::toupper(static_cast<unsigned char>(f.at(0))));
            alturaPadrao = std::clamp(parametroInt(p, 1, alturaPadrao), 1, 32000);
            larguraPadrao = std::clamp(parametroInt(p, 2, larguraPadrao), 1, 32000);
        } else if (n == "BY") {
            moduloBarras = std::clamp(parametroInt(p, 0, moduloBarras), 1, 10);
            alturaBarras = std::clamp(parametroInt(p, 2, alturaBarras), 1, 32000);
        } else if (n == "FO" || n == "FT") {
            campo.origem = QPointF(home.x() + std::clamp(parametroInt(p, 0, 0), 0, 32000),
                                   home.y() + std::clamp(parametroInt(p, 1, 0), 0, 32000));
            campo.ft = n == "FT";
        } else if (n.startsWith('A') && n.size() == 2) {
            campo.fonte = n.at(1);
            campo.orientacao = letra(p, 0, 'N');
            campo.altura = std::clamp(parametroInt(p, 1, 0), 0, 32000);
            campo.largura = std::clamp(parametroInt(p, 2, 0), 0, 32000);
        } else if (n == "FB") {
            campo.bloco = true;
            campo.blocoLargura = std::clamp(parametroInt(p, 0, 0), 0, 32000);
            campo.blocoLinhas = std::clamp(parametroInt(p, 1, 1), 1, 9999);
            campo.blocoEspaco = std::clamp(parametroInt(p, 2, 0), -9999, 9999);
            campo.blocoAlinhamento = letra(p, 3, 'L');
            if (campo.blocoAlinhamento == 'J')
                nota(QCoreApplication::translate("zpl", "^FB justificado (desenhado à esquerda)"));
            if (parametroInt(p, 4, 0) != 0)
                nota(QCoreApplication::translate("zpl", "^FB com recuo (ignorado)"));
        } else if (n == "FH") {
            campo.hex = p.isEmpty() ? '_' : p.at(0);
        } else if (n == "FR") {
            campo.reverso = true;
        } else if (n == "FD") {
            campo.dados = p;
        } else if (n == "FS") {
            fechaCampo();
        } else if (n == "BC" || n == "BE" || n == "B2" || n == "BQ" || n == "BX") {
            campo.codigo = n;
            campo.codigoParametros = p;
        } else if (n == "GB") {
            caixa(p);
        } else if (n == "GC") {
            circulo(p);
        } else if (n == "GF") {
            graficoDeCampo(p);
        } else if (n == "XG") {
            chamaGrafico(p);
        } else {
            nota(c.texto());
        }
    }

    void inicia()
    {
        dentro = true;
        home = {};
        larguraEtiqueta = 0;
        comprimentoEtiqueta = 0;
        copias = 1;
        desenhos.clear();
        campo = {};
    }

    void conclui()
    {
        dentro = false;
        const int largura = larguraEtiqueta > 0 ? larguraEtiqueta : 4 * r.m_dpi;
        int altura = comprimentoEtiqueta;
        if (altura <= 0) {
            double fundo = 0;
            for (const Desenho &d : std::as_const(desenhos))
                fundo = std::max(fundo, d.limites.bottom());
            altura = int(std::ceil(fundo)) + r.m_dpi / 8;
        }
        altura = std::clamp(altura, 1, 32000);
        QImage img(largura, altura, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter pintor(&img);
        for (const Desenho &d : std::as_const(desenhos)) {
            pintor.save();
            if (d.reverso) {
                pintor.setRenderHint(QPainter::Antialiasing, false);
                pintor.setRenderHint(QPainter::TextAntialiasing, false);
                pintor.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                d.pinta(pintor, Qt::white);
            } else {
                pintor.setRenderHint(QPainter::Antialiasing, false);
                pintor.setRenderHint(QPainter::TextAntialiasing, true);
                d.pinta(pintor, Qt::black);
            }
            pintor.restore();
        }
        pintor.end();
        if (resultado)
            resultado->etiquetas.append({img, copias});
        desenhos.clear();
    }

    void fechaCampo()
    {
        if (campo.dados) {
            if (!campo.codigo.isEmpty())
                codigoDeBarras();
            else
                texto();
        }
        campo = {};
    }

    void texto()
    {
        const char fonte = campo.fonte.value_or(fontePadrao);
        int altura = campo.altura;
        int largura = campo.largura;
        if (!campo.fonte) {
            altura = alturaPadrao;
            largura = larguraPadrao;
        }
        if (altura <= 0 && largura <= 0) {
            altura = alturaPadrao;
            largura = larguraPadrao;
        }
        if (altura <= 0)
            altura = largura;
        if (largura <= 0)
            largura = fonte == '0' || fonte == '@' ? altura : std::max(1, int(altura / 1.6));
        if (fonte != '0' && fonte != '@')
            nota(QCoreApplication::translate("zpl", "fonte %1 (desenhada com a fonte escalável)").arg(QLatin1Char(fonte)));

        bool aproximado = false;
        QString texto = decodificaTexto(bytesDoCampo(), ci, &aproximado);
        if (aproximado)
            nota(QCoreApplication::translate("zpl", "^CI%1 com caracteres acima de 127 (lidos como Latin-1)").arg(ci));
        const QFont f = fonteDaAltura(altura);
        const QFontMetricsF fm(f);
        // Font 0 cells are as wide as high at w = h; the width scales the glyphs alone.
        const double escalaX = fonte == '0' || fonte == '@' ? double(largura) / double(altura)
                                                            : double(largura) / double(altura) * 1.6;
        const char orientacao = campo.orientacao;
        const double ascendente = fm.ascent();

        if (!campo.bloco) {
            const double w = fm.horizontalAdvance(texto) * escalaX;
            const QTransform t = posiciona(campo.origem, w, altura, orientacao,
                                           campo.ft ? std::optional<QPointF>(QPointF(0, ascendente)) : std::nullopt);
            acrescenta(t, QSizeF(w, altura), [f, texto, escalaX, ascendente](QPainter &p, const QColor &tinta) {
                p.scale(escalaX, 1);
                p.setFont(f);
                p.setPen(tinta);
                p.drawText(QPointF(0, ascendente), texto);
            });
            return;
        }
        const double larguraBloco = campo.blocoLargura;
        QStringList linhas = quebraLinhas(texto, larguraBloco, [&fm, escalaX](const QString &s) {
            return fm.horizontalAdvance(s) * escalaX;
        });
        const int maximo = campo.blocoLinhas;
        const double passo = altura + campo.blocoEspaco;
        const double alturaBloco = passo * maximo - campo.blocoEspaco;
        const char alinhamento = campo.blocoAlinhamento;
        const QTransform t = posiciona(campo.origem, larguraBloco, alturaBloco, orientacao,
                                       campo.ft ? std::optional<QPointF>(QPointF(0, alturaBloco)) : std::nullopt);
        acrescenta(t, QSizeF(larguraBloco, alturaBloco),
                   [f, linhas, escalaX, ascendente, maximo, passo, larguraBloco, alinhamento](QPainter &p, const QColor &tinta) {
                       p.setFont(f);
                       p.setPen(tinta);
                       const QFontMetricsF medida(f);
                       for (int i = 0; i < linhas.size(); ++i) {
                           // Lines past the block's last print over it, as the printer does.
                           const int linha = std::min(i, maximo - 1);
                           const double w = medida.horizontalAdvance(linhas.at(i)) * escalaX;
                           double x = 0;
                           if (alinhamento == 'C')
                               x = (larguraBloco - w) / 2;
                           else if (alinhamento == 'R')
                               x = larguraBloco - w;
                           p.save();
                           p.translate(x, linha * passo);
                           p.scale(escalaX, 1);
                           p.drawText(QPointF(0, ascendente), linhas.at(i));
                           p.restore();
                       }
                   });
    }

    void codigoDeBarras()
    {
        const QByteArray &n = campo.codigo;
        const QByteArray &p = campo.codigoParametros;
        const QByteArray dados = bytesDoCampo();
        const char orientacao = letra(p, 0, 'N');
        const double modulo = moduloBarras;
        Simbolo s;
        if (n == "BC") {
            const int altura = std::clamp(parametroInt(p, 1, alturaBarras), 1, 32000);
            const bool legenda = letra(p, 2, 'Y') == 'Y';
            if (letra(p, 3, 'N') == 'Y')
                nota(QCoreApplication::translate("zpl", "^BC com legenda acima (desenhada abaixo)"));
            const char modo = letra(p, 5, 'N');
            if (modo == 'U' || (letra(p, 4, 'N') == 'Y' && modo == 'N')) {
                nota(QCoreApplication::translate("zpl", "^BC com dígito UCC ou modo U (não desenhado)"));
                return;
            }
            const DadosCode128 d = interpretaCode128(dados, modo);
            if (!d.erro.isEmpty()) {
                nota(QStringLiteral("^BC: %1").arg(d.erro));
                return;
            }
            s = d.gs1 ? codificaZint(BARCODE_GS1_128, d.dados, GS1_MODE | GS1NOCHECK_MODE, modulo, altura, legenda)
                      : codificaZint(BARCODE_CODE128, d.dados, DATA_MODE, modulo, altura, legenda);
        } else if (n == "BE") {
            const int altura = std::clamp(parametroInt(p, 1, alturaBarras), 1, 32000);
            const bool legenda = letra(p, 2, 'Y') == 'Y';
            QByteArray digitos = dados.left(12);
            for (const char c : digitos)
                if (c < '0' || c > '9') {
                    nota(QCoreApplication::translate("zpl", "^BE com dados não numéricos"));
                    return;
                }
            digitos = QByteArray(12 - digitos.size(), '0') + digitos;
            s = codificaZint(BARCODE_EANX, digitos, DATA_MODE, modulo, altura, legenda);
        } else if (n == "B2") {
            const int altura = std::clamp(parametroInt(p, 1, alturaBarras), 1, 32000);
            const bool legenda = letra(p, 2, 'Y') == 'Y';
            const bool digito = letra(p, 4, 'N') == 'Y';
            s = codificaZint(BARCODE_C25INTER, dados, DATA_MODE, modulo, altura, legenda, -1, digito ? 1 : 0);
        } else if (n == "BQ") {
            if (parametroInt(p, 1, 2) != 2)
                nota(QCoreApplication::translate("zpl", "^BQ modelo 1 (desenhado como modelo 2)"));
            const int padrao = r.m_dpi >= 600 ? 6 : r.m_dpi >= 300 ? 3 : 2;
            const double ampliacao = std::clamp(parametroInt(p, 2, padrao), 1, 100);
            char nivel = letra(p, 3, 'Q');
            QByteArray conteudo = dados;
            if (conteudo.size() >= 3 && conteudo.at(2) == ',') {
                nivel = conteudo.at(0);
                const char entrada = conteudo.at(1);
                conteudo = conteudo.mid(3);
                if (entrada == 'M') {
                    if (conteudo.startsWith('N') || conteudo.startsWith('A')) {
                        conteudo = conteudo.mid(1);
                    } else if (conteudo.startsWith('B') && conteudo.size() >= 5) {
                        conteudo = conteudo.mid(5);
                    } else {
                        nota(QCoreApplication::translate("zpl", "^BQ com entrada manual mista"));
                        return;
                    }
                }
            }
            const int ecc = nivel == 'L' ? 1 : nivel == 'M' ? 2 : nivel == 'H' ? 4 : 3;
            s = codificaZint(BARCODE_QRCODE, conteudo, DATA_MODE, ampliacao, 0, false, ecc);
        } else if (n == "BX") {
            const double tamanho = std::clamp(parametroInt(p, 1, moduloBarras), 1, 100);
            if (parametroInt(p, 2, 200) != 200) {
                nota(QCoreApplication::translate("zpl", "^BX sem ECC 200 (não desenhado)"));
                return;
            }
            const QByteArray escape = parametro(p, 6);
            const char esc = escape.isEmpty() ? '~' : escape.at(0);
            const QByteArray fnc1 = QByteArray(1, esc) + '1';
            if (dados.startsWith(fnc1)) {
                QList<QByteArray> segmentos;
                for (const QByteArray &parte : dados.mid(2).split(esc)) {
                    if (parte.isEmpty())
                        continue;
                    segmentos += parte.startsWith('1') && !segmentos.isEmpty() ? parte.mid(1) : parte;
                }
                QList<QByteArray> limpos;
                for (const QByteArray &sgm : std::as_const(segmentos))
                    limpos += sgm.split('\x1d');
                const auto elementos = elementosGS1(limpos);
                if (!elementos) {
                    nota(QCoreApplication::translate("zpl", "^BX: dados GS1 malformados"));
                    return;
                }
                s = codificaZint(BARCODE_DATAMATRIX, *elementos, GS1_MODE | GS1NOCHECK_MODE, tamanho, 0, false);
            } else {
                if (dados.contains(esc))
                    nota(QCoreApplication::translate("zpl", "^BX com sequências de escape (desenhadas como texto)"));
                s = codificaZint(BARCODE_DATAMATRIX, dados, DATA_MODE, tamanho, 0, false);
            }
        }
        if (!s.erro.isEmpty()) {
            nota(QStringLiteral("^%1: %2").arg(QString::fromLatin1(n), s.erro));
            return;
        }
        const QTransform t = posiciona(campo.origem, s.tamanho.width(), s.tamanho.height(), orientacao,
                                       campo.ft ? std::optional<QPointF>(QPointF(0, s.alturaBarras)) : std::nullopt);
        acrescenta(t, s.tamanho, [s](QPainter &pt, const QColor &tinta) {
            for (const QRectF &b : s.barras)
                pt.fillRect(b, tinta);
            pt.setPen(tinta);
            for (const Simbolo::Texto &texto : s.textos) {
                QFont f = fonteBase(texto.tamanho);
                f.setBold(false);
                f.setFamily(QStringLiteral("DejaVu Sans Mono"));
                pt.setFont(f);
                const double w = QFontMetricsF(f).horizontalAdvance(texto.texto);
                const double x = texto.alinhamento == 1 ? texto.posicao.x()
                                 : texto.alinhamento == 2 ? texto.posicao.x() - w
                                                          : texto.posicao.x() - w / 2;
                pt.drawText(QPointF(x, texto.posicao.y()), texto.texto);
            }
        });
    }

    QColor corDoParametro(const QByteArray &p, int indice) const
    {
        return letra(p, indice, 'B') == 'W' ? QColor(Qt::white) : QColor();
    }

    void caixa(const QByteArray &p)
    {
        const int espessura = std::clamp(parametroInt(p, 2, 1), 1, 32000);
        const int w = std::clamp(std::max(parametroInt(p, 0, espessura), espessura), 1, 32000);
        const int h = std::clamp(std::max(parametroInt(p, 1, espessura), espessura), 1, 32000);
        const QColor cor = corDoParametro(p, 3);
        const double raio = std::clamp(parametroInt(p, 4, 0), 0, 8) * std::min(w, h) / 16.0;
        QPainterPath caminho;
        caminho.setFillRule(Qt::OddEvenFill);
        caminho.addRoundedRect(QRectF(0, 0, w, h), raio, raio);
        if (2 * espessura < std::min(w, h)) {
            const double raioInterno = std::max(0.0, raio - espessura);
            caminho.addRoundedRect(QRectF(espessura, espessura, w - 2 * espessura, h - 2 * espessura), raioInterno,
                                   raioInterno);
        }
        const QTransform t = posiciona(campo.origem, w, h, 'N', campo.ft ? std::optional<QPointF>(QPointF(0, h)) : std::nullopt);
        acrescenta(t, QSizeF(w, h), [caminho, cor](QPainter &pt, const QColor &tinta) {
            pt.fillPath(caminho, cor.isValid() ? cor : tinta);
        });
    }

    void circulo(const QByteArray &p)
    {
        const int d = std::clamp(parametroInt(p, 0, 3), 3, 4095);
        const int espessura = std::clamp(parametroInt(p, 1, 1), 1, 4095);
        const QColor cor = corDoParametro(p, 2);
        QPainterPath caminho;
        caminho.setFillRule(Qt::OddEvenFill);
        caminho.addEllipse(QRectF(0, 0, d, d));
        if (2 * espessura < d)
            caminho.addEllipse(QRectF(espessura, espessura, d - 2 * espessura, d - 2 * espessura));
        const QTransform t = posiciona(campo.origem, d, d, 'N', campo.ft ? std::optional<QPointF>(QPointF(0, d)) : std::nullopt);
        acrescenta(t, QSizeF(d, d), [caminho, cor](QPainter &pt, const QColor &tinta) {
            pt.setRenderHint(QPainter::Antialiasing, false);
            pt.fillPath(caminho, cor.isValid() ? cor : tinta);
        });
    }

    void desenhaImagem(const QImage &img, double mx, double my)
    {
        const QSizeF tamanho(img.width() * mx, img.height() * my);
        const QTransform t = posiciona(campo.origem, tamanho.width(), tamanho.height(), 'N',
                                       campo.ft ? std::optional<QPointF>(QPointF(0, tamanho.height())) : std::nullopt);
        acrescenta(t, tamanho, [img, tamanho](QPainter &pt, const QColor &tinta) {
            QImage tingida = img;
            if (tinta != QColor(Qt::black)) {
                QPainter pinta(&tingida);
                pinta.setCompositionMode(QPainter::CompositionMode_SourceIn);
                pinta.fillRect(tingida.rect(), tinta);
            }
            pt.drawImage(QRectF(QPointF(0, 0), tamanho), tingida);
        });
    }

    void graficoDeCampo(const QByteArray &p)
    {
        const char tipo = letra(p, 0, 'A');
        if (tipo != 'A') {
            nota(QCoreApplication::translate("zpl", "^GF binário (tipo %1)").arg(QLatin1Char(tipo)));
            return;
        }
        const int total = parametroInt(p, 2, parametroInt(p, 1, 0));
        const int porLinha = parametroInt(p, 3, 0);
        const auto bytes = decodificaGrafico(restoApos(p, 4), total, porLinha);
        if (!bytes) {
            nota(QCoreApplication::translate("zpl", "^GF com dados inválidos"));
            return;
        }
        desenhaImagem(imagemDeBits(*bytes, porLinha), 1, 1);
    }

    void chamaGrafico(const QByteArray &p)
    {
        const QString nome = nomeGraficoNormalizado(parametro(p, 0));
        const auto achado = r.m_graficos.constFind(nome);
        if (achado == r.m_graficos.cend()) {
            nota(QCoreApplication::translate("zpl", "^XG %1: gráfico não carregado").arg(nome));
            return;
        }
        desenhaImagem(*achado, std::clamp(parametroInt(p, 1, 1), 1, 10), std::clamp(parametroInt(p, 2, 1), 1, 10));
    }

    void guardaGrafico(const QByteArray &p)
    {
        const QString nome = nomeGraficoNormalizado(parametro(p, 0));
        const int total = parametroInt(p, 1, 0);
        const int porLinha = parametroInt(p, 2, 0);
        const auto bytes = decodificaGrafico(restoApos(p, 3), total, porLinha);
        if (!bytes) {
            nota(QCoreApplication::translate("zpl", "~DG %1 com dados inválidos").arg(nome));
            return;
        }
        r.m_graficos.insert(nome, imagemDeBits(*bytes, porLinha));
    }
};

RenderizadorZPL::RenderizadorZPL(int dpi) : m_dpi(dpi == 300 || dpi == 600 ? dpi : 203) {}

void RenderizadorZPL::executa(const QByteArray &zpl, ResultadoZPL *resultado)
{
    Execucao e(*this, resultado);
    for (const Comando &c : separaComandos(zpl))
        e.comando(c);
    if (e.dentro) {
        // A label without its end still shows what it has.
        e.nota(QCoreApplication::translate("zpl", "^XZ ausente"));
        e.fechaCampo();
        e.conclui();
    }
}

void RenderizadorZPL::carregaGraficos(const QByteArray &zpl)
{
    ResultadoZPL descartado;
    executa(zpl, &descartado);
}

ResultadoZPL RenderizadorZPL::desenha(const QByteArray &zpl)
{
    ResultadoZPL r;
    executa(zpl, &r);
    return r;
}

QStringList RenderizadorZPL::nomesGraficos() const
{
    QStringList nomes = m_graficos.keys();
    nomes.sort();
    return nomes;
}

QImage RenderizadorZPL::grafico(const QString &nome) const
{
    return m_graficos.value(nomeGraficoNormalizado(nome.toLatin1()));
}

} // namespace etiquetas::zpl
