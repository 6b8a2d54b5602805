#pragma once

// The temporary file of a field-table label. It lives in a folder of the user's own (the
// cache location + "orvex/etiquetas", mode 0700), never in the shared temporary folder where
// anyone could pre-create a predictable name and read or swap the label.

#include <QString>

namespace etiquetas {

// The label folder, created when missing. Throws ErroEtiqueta when the path is not a real
// folder of this user closed to group and others (a symlink, someone else's, mode 0777).
QString PastaEtiquetas();
// The same checks on a given folder (its parents are created when missing).
QString VerificaPastaPrivada(const QString &caminho);

// A box number as a file name: '/', '\' and ".." become '_'.
QString nomeArquivoSeguro(const QString &numeroCaixa);

// A new file "etiqueta_" + box number in the folder; while that name is taken, the name gets
// the time ("DDMMYY_HH_NN_SS"); the 11th taken name gives up with "Operation aborted". Only
// the file created here is ever written, sent or deleted: the destructor deletes it.
class ArquivoEtiqueta {
public:
    ArquivoEtiqueta(const QString &pasta, const QString &numeroCaixa);
    ~ArquivoEtiqueta();
    ArquivoEtiqueta(const ArquivoEtiqueta &) = delete;
    ArquivoEtiqueta &operator=(const ArquivoEtiqueta &) = delete;

    const QString &caminho() const { return m_caminho; }
    // One line in the ANSI code page with CR LF, as the ports and the spooler expect.
    void escreveLinha(const QString &linha);
    void fecha();

private:
    QString m_caminho;
    int m_fd = -1;
};

} // namespace etiquetas
