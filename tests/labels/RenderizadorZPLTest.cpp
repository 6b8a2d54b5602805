// The preview's drawing: what each command puts on the image, what is left out and named, and
// every barcode read back by an independent decoder.
#include "labels/zpl/RenderizadorZPL.h"

#include "support/LeituraCodigos.h"

#include <gtest/gtest.h>

using namespace etiquetas::zpl;

namespace {

QImage desenhaUma(const QByteArray &zpl, int dpi = 203, QStringList *naoSuportados = nullptr)
{
    RenderizadorZPL r(dpi);
    const ResultadoZPL res = r.desenha(zpl);
    if (naoSuportados)
        *naoSuportados = res.naoSuportados;
    return res.etiquetas.isEmpty() ? QImage() : res.etiquetas.first().imagem;
}

bool preto(const QImage &img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}

// The box around every dark pixel.
QRect tinta(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (preto(img, x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(RenderizadorZPL, BarcodesReadBack)
{
    const struct {
        const char *zpl;
        const char *lido;
    } casos[] = {
        {"^XA^FO50,50^BY3^BCN,120,Y,N,N^FDP3^FS^XZ", "P3"},
        {"^XA^FO50,50^BY2^BCN,100,Y,N,N^FD>:000100001^FS^XZ", "000100001"},
        {"^XA^FO50,50^BY2^BCN,100,Y,N,N^FD>;>8010789123456789510LOTE7^FS^XZ", "010789123456789510LOTE7"},
        {"^XA^FO50,50^BY2^BCN,100,Y,N,N,D^FD(00)078912340000000017^FS^XZ", "00078912340000000017"},
        {"^XA^FO50,50^BY3^BCR,120,Y,N,N^FDP42^FS^XZ", "P42"},
        {"^XA^FO50,50^BY3^BCN,100,N^FH^FDA_42C^FS^XZ", "ABC"},
        {"^XA^FO80,50^BY3^BEN,100,Y,N^FD789123456789^FS^XZ", "7891234567895"},
        {"^XA^FO50,50^BY3^B2N,100,Y,N,N^FD1234567890^FS^XZ", "1234567890"},
        {"^XA^FO50,50^BQN,2,6^FDQA,Orvex 123^FS^XZ", "Orvex 123"},
        {"^XA^FO50,50^BQN,2,6^FDHM,N0123456789^FS^XZ", "0123456789"},
        {"^XA^FO50,50^BXN,8,200^FDCAIXA 000100001^FS^XZ", "CAIXA 000100001"},
        {"^XA^FO50,50^BXN,8,200,,,,_^FD_10107891234567895^FS^XZ", "0107891234567895"},
    };
    for (const auto &c : casos) {
        QStringList nao;
        const QImage img = desenhaUma(c.zpl, 203, &nao);
        ASSERT_FALSE(img.isNull()) << c.zpl;
        EXPECT_EQ(teste::leCodigos(img), QStringList{QString::fromUtf8(c.lido)}) << c.zpl;
        EXPECT_EQ(nao, QStringList{}) << c.zpl;
    }
}

TEST(RenderizadorZPL, BarcodePlacement)
{
    // ^FT puts the bars' bottom on the origin; ^FO their top.
    const QImage ft = desenhaUma("^XA^LL400^FT50,300^BY3^BCN,120,N,N,N^FDFT1^FS^XZ");
    EXPECT_EQ(tinta(ft), QRect(50, 180, tinta(ft).width(), 120));
    const QImage fo = desenhaUma("^XA^LL400^FO50,30^BY3^BCN,120,N,N,N^FDFT1^FS^XZ");
    EXPECT_EQ(tinta(fo), QRect(50, 30, tinta(ft).width(), 120));
    // The interpretation line goes below the bars.
    const QImage legenda = desenhaUma("^XA^LL400^FO50,30^BY3^BCN,120,Y,N,N^FDFT1^FS^XZ");
    EXPECT_GT(tinta(legenda).bottom(), 30 + 120 + 5);
    // ^BY's module width scales the symbol.
    const QImage largo = desenhaUma("^XA^LL400^FO50,30^BY6^BCN,120,N,N,N^FDFT1^FS^XZ");
    EXPECT_EQ(tinta(largo).width(), 2 * tinta(fo).width());
}

TEST(RenderizadorZPL, BoxesCirclesAndReverse)
{
    const struct {
        const char *zpl;
        QList<QPoint> pretos;
        QList<QPoint> brancos;
    } casos[] = {
        // A 100 x 50 frame of 5 dots: border black, inside and outside white.
        {"^XA^PW200^LL200^FO10,10^GB100,50,5^FS^XZ", {{10, 10}, {12, 35}, {109, 59}}, {{60, 35}, {110, 35}, {60, 60}}},
        // Thickness of half the height or more fills it.
        {"^XA^PW200^LL200^FO10,10^GB100,50,30^FS^XZ", {{60, 35}}, {}},
        // A white box over a black one.
        {"^XA^PW200^LL200^FO0,0^GB100,100,100^FS^FO20,20^GB10,10,10,W^FS^XZ", {{5, 5}}, {{25, 25}}},
        // ^FR inverts what is under the field.
        {"^XA^PW200^LL200^FO0,0^GB100,100,100^FS^FO50,0^FR^GB100,100,100^FS^XZ", {{25, 50}, {125, 50}}, {{75, 50}}},
        // ^FR stays with its field only.
        {"^XA^PW200^LL200^FO0,0^FR^GB50,50,50^FS^FO0,0^GB100,100,100^FS^XZ", {{25, 25}, {75, 75}}, {}},
        // A ring of 5 dots, 100 across.
        {"^XA^PW200^LL200^FO10,10^GC100,5^FS^XZ", {{12, 60}, {60, 12}}, {{60, 60}, {12, 12}}},
        // The label home moves every origin.
        {"^XA^PW200^LL200^LH30,40^FO10,10^GB20,20,20^FS^XZ", {{45, 55}}, {{15, 15}}},
        // ^GF hexadecimal: one row of 8 black dots above one white.
        {"^XA^PW200^LL200^FO10,10^GFA,2,2,1,FF00^FS^XZ", {{10, 10}, {17, 10}}, {{10, 11}, {18, 10}}},
    };
    for (const auto &c : casos) {
        const QImage img = desenhaUma(c.zpl);
        ASSERT_EQ(img.size(), QSize(200, 200)) << c.zpl;
        for (const QPoint &p : c.pretos)
            EXPECT_TRUE(preto(img, p.x(), p.y())) << c.zpl << " at " << p.x() << "," << p.y();
        for (const QPoint &p : c.brancos)
            EXPECT_FALSE(preto(img, p.x(), p.y())) << c.zpl << " at " << p.x() << "," << p.y();
    }
}

TEST(RenderizadorZPL, StoredGraphics)
{
    RenderizadorZPL r;
    r.carregaGraficos("~DGR:QUAD.GRF,2,1,FF00\n~DGMARCA,2,1,0F0F\n");
    EXPECT_EQ(r.nomesGraficos(), (QStringList{QStringLiteral("R:MARCA.GRF"), QStringLiteral("R:QUAD.GRF")}));
    // Magnified twice; the name without device or extension finds it too.
    const ResultadoZPL res =
        r.desenha("^XA^PW100^LL100^FO10,10^XGR:QUAD.GRF,2,2^FS^FO50,50^XGquad^FS^FO0,90^XGR:NADA.GRF,1,1^FS^XZ");
    ASSERT_EQ(res.etiquetas.size(), 1);
    const QImage &img = res.etiquetas.first().imagem;
    EXPECT_TRUE(preto(img, 10, 10));
    EXPECT_TRUE(preto(img, 25, 11));
    EXPECT_FALSE(preto(img, 26, 11));
    EXPECT_FALSE(preto(img, 10, 12));
    EXPECT_TRUE(preto(img, 57, 50));
    EXPECT_FALSE(preto(img, 58, 50));
    EXPECT_EQ(res.naoSuportados, QStringList{QStringLiteral("^XG R:NADA.GRF: gráfico não carregado")});
    // A stored graphic stays for the next jobs, as in the printer.
    EXPECT_TRUE(preto(r.desenha("^XA^PW20^LL20^FO0,0^XGQUAD.GRF^FS^XZ").etiquetas.first().imagem, 0, 0));
    // Malformed data are named, not drawn.
    RenderizadorZPL outro;
    EXPECT_EQ(outro.desenha("~DGR:X.GRF,2,1,ZZ").naoSuportados, QStringList{QStringLiteral("~DG R:X.GRF com dados inválidos")});
    EXPECT_TRUE(outro.nomesGraficos().isEmpty());
}

TEST(RenderizadorZPL, LabelSizeCopiesAndLabels)
{
    const struct {
        const char *zpl;
        int dpi;
        QSize tamanho;
    } casos[] = {
        {"^XA^PW400^LL300^FO10,10^GB10,10,10^FS^XZ", 203, {400, 300}},
        // Without ^PW four inches; without ^LL down to the lowest drawing, plus an eighth inch.
        {"^XA^FO10,10^GB10,90,10^FS^XZ", 203, {812, 100 + 25}},
        {"^XA^FO10,10^GB10,90,10^FS^XZ", 300, {1200, 100 + 37}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(desenhaUma(c.zpl, c.dpi).size(), c.tamanho) << c.zpl << " " << c.dpi;

    RenderizadorZPL r;
    const ResultadoZPL res = r.desenha("^XA^PQ3^FO0,0^GB5,5,5^FS^XZ\r\n^XA^FO0,0^GB5,5,5^FS^XZ");
    ASSERT_EQ(res.etiquetas.size(), 2);
    EXPECT_EQ(res.etiquetas.at(0).copias, 3);
    EXPECT_EQ(res.etiquetas.at(1).copias, 1);
    EXPECT_TRUE(r.desenha("~DGR:A.GRF,1,1,FF").etiquetas.isEmpty()) << "a graphics download is no label";
}

TEST(RenderizadorZPL, UnsupportedCommandsAreNamedOnce)
{
    QStringList nao;
    desenhaUma("^XA^MMT^FO1,1^GB5,5,5^FS^MMT^LRY~JA^FWR^XZ^MNY", 203, &nao);
    EXPECT_EQ(nao, (QStringList{QStringLiteral("^MM"), QStringLiteral("^LR"), QStringLiteral("~JA"), QStringLiteral("^FW"),
                                QStringLiteral("^MN")}));

    const struct {
        const char *zpl;
        QStringList esperado;
    } detalhes[] = {
        {"^XA^FO10,10^BCN,100,Y,N,N,U^FD123^FS^XZ", {QStringLiteral("^BC com dígito UCC ou modo U (não desenhado)")}},
        {"^XA^FO10,10^BCN,100^FDA>8B^FS^XZ", {QStringLiteral("^BC: FNC1 no meio dos dados")}},
        {"^XA^FO10,10^GFB,2,2,1,xx^FS^XZ", {QStringLiteral("^GF binário (tipo B)")}},
        {"^XA^CI29^XZ", {QStringLiteral("^CI29")}},
        {"^XA^FO10,10^ADN,36,20^FDx^FS^XZ", {QStringLiteral("fonte D (desenhada com a fonte escalável)")}},
        {"^XA^FO10,10^A0N,30,30^FB300,2,0,J^FDx^FS^XZ", {QStringLiteral("^FB justificado (desenhado à esquerda)")}},
        {"^XA^FO10,10^A0N,30,30^FD\xE9^FS^XZ", {QStringLiteral("^CI0 com caracteres acima de 127 (lidos como Latin-1)")}},
        {"^XA^FO10,10^BXN,5,140^FDx^FS^XZ", {QStringLiteral("^BX sem ECC 200 (não desenhado)")}},
        {"^XA^FO10,10^A0N,30,30^FDx^FS", {QStringLiteral("^XZ ausente")}},
        {"^FO10,10^XA^XZ", {QStringLiteral("^FO")}},
    };
    for (const auto &d : detalhes) {
        desenhaUma(d.zpl, 203, &nao);
        EXPECT_EQ(nao, d.esperado) << d.zpl;
    }
}

TEST(RenderizadorZPL, Text)
{
    // The cell height and width set by ^A0; ^FO is the cell's top, ^FT the baseline.
    const QRect h40 = tinta(desenhaUma("^XA^LL200^FO10,10^A0N,40,40^FDHHH^FS^XZ"));
    EXPECT_GE(h40.top(), 10);
    EXPECT_GE(h40.left(), 10);
    EXPECT_LE(h40.bottom(), 50);
    EXPECT_GE(h40.height(), 20);
    const QRect ft = tinta(desenhaUma("^XA^LL200^FT10,100^A0N,40,40^FDHHH^FS^XZ"));
    EXPECT_NEAR(ft.bottom(), 99, 2);
    EXPECT_EQ(ft.height(), h40.height());
    const QRect largo = tinta(desenhaUma("^XA^LL200^FO10,10^A0N,40,80^FDHHH^FS^XZ"));
    EXPECT_NEAR(double(largo.width()) / h40.width(), 2.0, 0.2);
    EXPECT_EQ(largo.height(), h40.height());
    // ^CF sets the font of fields without ^A.
    const QRect cf = tinta(desenhaUma("^XA^LL200^CF0,80^FO10,10^FDHHH^FS^XZ"));
    EXPECT_NEAR(double(cf.height()) / h40.height(), 2.0, 0.2);
    // A bitmap font given its height alone is still drawn (and named as approximated).
    EXPECT_GT(tinta(desenhaUma("^XA^LL200^FO10,10^ADN,36^FDHHH^FS^XZ")).width(), 30);
    // Rotated 90 degrees: a tall field whose top-left is still the origin.
    const QRect r = tinta(desenhaUma("^XA^LL400^FO10,10^A0R,40,40^FDHHHHHH^FS^XZ"));
    EXPECT_GT(r.height(), 2 * r.width());
    EXPECT_GE(r.left(), 10);
    EXPECT_NEAR(r.top(), 10, 6);
    const QRect inv = tinta(desenhaUma("^XA^LL400^FO10,10^A0I,40,40^FDHHHHHH^FS^XZ"));
    EXPECT_GT(inv.width(), 2 * inv.height());

    // Field data bytes: the same word through ^FH escapes, UTF-8 (^CI28) and Windows-1252 (^CI27).
    const QImage utf8 = desenhaUma("^XA^LL100^CI28^FO10,10^A0N,40,40^FDAc\xC3\xA9m^FS^XZ");
    EXPECT_EQ(desenhaUma("^XA^LL100^CI28^FO10,10^A0N,40,40^FH^FDAc_C3_A9m^FS^XZ"), utf8);
    EXPECT_EQ(desenhaUma("^XA^LL100^CI27^FO10,10^A0N,40,40^FDAc\xE9m^FS^XZ"), utf8);
    EXPECT_NE(desenhaUma("^XA^LL100^CI28^FO10,10^A0N,40,40^FDAcem^FS^XZ"), utf8);
}

TEST(RenderizadorZPL, TextBlocks)
{
    const QByteArray texto = "uma linha longa de texto que quebra";
    const QRect semBloco = tinta(desenhaUma("^XA^LL300^FO10,10^A0N,30,30^FD" + texto + "^FS^XZ"));
    const QRect bloco = tinta(desenhaUma("^XA^LL300^FO10,10^FB200,4,0,L^A0N,30,30^FD" + texto + "^FS^XZ"));
    EXPECT_LE(bloco.right(), 10 + 200);
    EXPECT_GT(bloco.height(), 2 * semBloco.height()) << "wrapped onto several lines";
    EXPECT_LE(bloco.bottom(), 10 + 4 * 30);
    // Lines past the maximum print over the last one.
    const QRect umaLinha = tinta(desenhaUma("^XA^LL300^FO10,10^FB200,1,0,L^A0N,30,30^FD" + texto + "^FS^XZ"));
    EXPECT_LE(umaLinha.bottom(), 10 + 30);
    // Extra spacing between lines: the three lines get two gaps.
    const QRect espacado = tinta(desenhaUma("^XA^LL400^FO10,10^FB200,4,20,L^A0N,30,30^FD" + texto + "^FS^XZ"));
    EXPECT_EQ(espacado.height() - bloco.height(), 2 * 20);
    // "\&" breaks a line.
    const QRect quebra = tinta(desenhaUma("^XA^LL300^FO10,10^FB600,3,0,L^A0N,30,30^FDA\\&B^FS^XZ"));
    EXPECT_GT(quebra.height(), 40);
    // Centred and right-justified in the block.
    const QRect centro = tinta(desenhaUma("^XA^LL300^FO10,10^FB600,1,0,C^A0N,30,30^FDHH^FS^XZ"));
    EXPECT_NEAR(centro.center().x(), 10 + 300, 4);
    const QRect direita = tinta(desenhaUma("^XA^LL300^FO10,10^FB600,1,0,R^A0N,30,30^FDHH^FS^XZ"));
    EXPECT_NEAR(direita.right(), 10 + 600, 4);
}

} // namespace
