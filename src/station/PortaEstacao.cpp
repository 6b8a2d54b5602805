#include "station/PortaEstacao.h"

#include "labels/SaidaImpressora.h"
#include "platform/Configuracao.h"

#include <cups/cups.h>

#include <QDir>
#include <QRegularExpression>

namespace estacao {

namespace {

// The names the label output maps to devices, the text device, the spooler and the preview.
// Lower-case "tsprn" would be a file of that name there: names are stored in capitals.
bool ehNomeLogico(const QString &maiusculo)
{
    static const QRegularExpression nomes(
        QStringLiteral("^(TSPRN|GENERIC|PRN|VISUALIZAR|LPT[1-4]|COM([1-9]|1[0-9]|20))$"));
    return nomes.match(maiusculo).hasMatch();
}

QString caminhoLimpo(const QString &caminho)
{
    return QDir::cleanPath(caminho.trimmed());
}

} // namespace

PortaClassificada classificaPorta(const QString &texto, const QStringList &filas, const QStringList &arquivos)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return {};
    if (ehNomeLogico(limpo.toUpper()))
        return {TipoPorta::Logica, limpo.toUpper()};
    if (etiquetas::saida::enderecoRede(limpo))
        return {TipoPorta::Rede, limpo};
    // Only absolute paths are listed; a relative one would depend on the process's folder.
    if (QDir::isAbsolutePath(limpo)) {
        const QString caminho = caminhoLimpo(limpo);
        for (const QString &a : arquivos) {
            if (QDir::isAbsolutePath(a.trimmed()) && caminhoLimpo(a) == caminho)
                return {TipoPorta::ArquivoListado, caminho};
        }
        return {};
    }
    for (const QString &f : filas) {
        if (f.compare(limpo, Qt::CaseInsensitive) == 0)
            return {TipoPorta::FilaImpressao, f};
    }
    return {};
}

PortaClassificada classificaPorta(const QString &texto)
{
    const QString limpo = texto.trimmed();
    // The print server is asked only for a name that is nothing else.
    PortaClassificada sem = classificaPorta(limpo, {}, arquivosPortaPermitidos());
    if (sem.aceita() || limpo.isEmpty() || QDir::isAbsolutePath(limpo))
        return sem;
    return classificaPorta(limpo, filasImpressao(), {});
}

QStringList arquivosPortaPermitidos()
{
    // One path, a quoted value with paths separated by ";" (unquoted, ";" starts a comment
    // in the INI file), or an unquoted list separated by commas.
    const QVariant valor = platform::Configuracao::valor(QStringLiteral("Estacao/portas_arquivo"));
    QStringList itens;
    if (valor.typeId() == QMetaType::QStringList) {
        itens = valor.toStringList();
    } else {
        itens = valor.toString().split(QLatin1Char(';'));
    }
    QStringList caminhos;
    for (const QString &i : std::as_const(itens)) {
        if (!i.trimmed().isEmpty())
            caminhos << i.trimmed();
    }
    return caminhos;
}

QStringList filasImpressao()
{
    cups_dest_t *destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QStringList filas;
    for (int i = 0; i < n; ++i)
        filas << QString::fromUtf8(destinos[i].name);
    cupsFreeDests(n, destinos);
    return filas;
}

} // namespace estacao
