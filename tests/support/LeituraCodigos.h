#pragma once

// Reading the barcodes of a drawn label back, as a scanner would, with an independent decoder.

#include <QImage>
#include <QList>
#include <QStringList>

// Texts as UTF-8 strings.
#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8 1
#endif
#include <ZXing/ReadBarcode.h>

namespace teste {

// One symbol as the decoder gives it.
struct SimboloLido {
    ZXing::BarcodeFormat formato = ZXing::BarcodeFormat::None;
    QString texto;      // the data, inner GS1 separators as GS (0x1D)
    QString simbologia; // symbology identifier: "]C1" for GS1-128, "]C0" for plain Code 128
};

inline QList<SimboloLido> leSimbolos(const QImage &imagem)
{
    const QImage cinza = imagem.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView vista(cinza.constBits(), cinza.width(), cinza.height(), ZXing::ImageFormat::Lum,
                                 int(cinza.bytesPerLine()));
    ZXing::DecodeHints dicas;
    dicas.setTryHarder(true);
    dicas.setTryRotate(true);
    // Debian's 1.4 asserts when it merges a linear symbol found again on a downscaled copy.
    dicas.setTryDownscale(false);
    QList<SimboloLido> simbolos;
    for (const ZXing::Result &r : ZXing::ReadBarcodes(vista, dicas)) {
        if (r.isValid())
            simbolos.append({r.format(), QString::fromStdString(r.text()),
                             QString::fromStdString(r.symbologyIdentifier())});
    }
    return simbolos;
}

// Every symbol found, its text with the GS1 separators and symbology prefix taken out.
inline QStringList leCodigos(const QImage &imagem)
{
    QStringList textos;
    for (const SimboloLido &s : leSimbolos(imagem)) {
        QString t = s.texto;
        t.remove(QChar(0x1D));
        if (t.startsWith(QStringLiteral("]C1")))
            t.remove(0, 3);
        textos << t;
    }
    textos.sort();
    return textos;
}

} // namespace teste
