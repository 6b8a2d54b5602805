// The printer port typed at the station login: what is taken and how it is stored.
#include "station/PortaEstacao.h"
#include "support/ConfiguracaoTeste.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

using estacao::TipoPorta;

// Each row passes one typed text to classificaPorta with the two lists below. It checks both the
// kind returned and the text that would be stored; every Recusada row expects an empty stored
// text.
TEST(PortaEstacao, ClassifiesTypedPorts)
{
    // Print queues the station offers. The row "zebra_linha1" matches the first entry despite the
    // letter case, and is stored with this list's spelling, "Zebra_Linha1".
    const QStringList filas{QStringLiteral("Zebra_Linha1"), QStringLiteral("GENERIC_text")};
    // The only files a typed path may name. The row "/srv/etiquetas/../etiquetas/linha2.prn"
    // reaches the second entry and is stored as "/srv/etiquetas/linha2.prn", so the comparison is
    // made on the resolved path.
    const QStringList arquivos{QStringLiteral("/home/op/.local/share/orvex/etiquetas/etiqueta.zpl"),
                               QStringLiteral("/srv/etiquetas/linha2.prn")};
    struct Caso {
        QString digitado;
        TipoPorta tipo;
        QString guardada;
    };
    // The rows pin the numeric bounds: LPT1 to LPT4 and COM1 to COM20 are accepted, while LPT5,
    // COM0 and COM21 are refused. A host:port with port 99999 is refused, unlike 9100.
    const Caso casos[] = {
        {QStringLiteral("TSPRN"), TipoPorta::Logica, QStringLiteral("TSPRN")},
        // In small letters "tsprn" would be a file of that name: the name is stored in capitals.
        {QStringLiteral(" tsprn "), TipoPorta::Logica, QStringLiteral("TSPRN")},
        {QStringLiteral("generic"), TipoPorta::Logica, QStringLiteral("GENERIC")},
        {QStringLiteral("PRN"), TipoPorta::Logica, QStringLiteral("PRN")},
        {QStringLiteral("LPT1"), TipoPorta::Logica, QStringLiteral("LPT1")},
        {QStringLiteral("LPT4"), TipoPorta::Logica, QStringLiteral("LPT4")},
        {QStringLiteral("LPT5"), TipoPorta::Recusada, {}},
        {QStringLiteral("COM1"), TipoPorta::Logica, QStringLiteral("COM1")},
        {QStringLiteral("com20"), TipoPorta::Logica, QStringLiteral("COM20")},
        {QStringLiteral("COM21"), TipoPorta::Recusada, {}},
        {QStringLiteral("COM0"), TipoPorta::Recusada, {}},
        {QStringLiteral("VISUALIZAR"), TipoPorta::Logica, QStringLiteral("VISUALIZAR")},
        {QStringLiteral("192.168.0.50:9100"), TipoPorta::Rede, QStringLiteral("192.168.0.50:9100")},
        {QStringLiteral("socket://zebra-l1:9100"), TipoPorta::Rede, QStringLiteral("socket://zebra-l1:9100")},
        {QStringLiteral("zebra:99999"), TipoPorta::Recusada, {}},
        {QStringLiteral("zebra_linha1"), TipoPorta::FilaImpressao, QStringLiteral("Zebra_Linha1")},
        {QStringLiteral("/home/op/.local/share/orvex/etiquetas/etiqueta.zpl"), TipoPorta::ArquivoListado,
         QStringLiteral("/home/op/.local/share/orvex/etiquetas/etiqueta.zpl")},
        {QStringLiteral("/srv/etiquetas/../etiquetas/linha2.prn"), TipoPorta::ArquivoListado,
         QStringLiteral("/srv/etiquetas/linha2.prn")},
        // Any other path: each label would overwrite it.
        {QStringLiteral("/home/op/.bashrc"), TipoPorta::Recusada, {}},
        {QStringLiteral("/dev/sda"), TipoPorta::Recusada, {}},
        {QStringLiteral("etiqueta.zpl"), TipoPorta::Recusada, {}},
        {QStringLiteral("../.bashrc"), TipoPorta::Recusada, {}},
        {QString(), TipoPorta::Recusada, {}},
    };
    for (const Caso &c : casos) {
        // The typed text is named in any failure, so a failing row can be told apart inside the
        // single loop.
        SCOPED_TRACE(c.digitado.toStdString());
        const estacao::PortaClassificada p = estacao::classificaPorta(c.digitado, filas, arquivos);
        // Both enums are compared as int so gtest prints readable numbers on a mismatch.
        EXPECT_EQ(int(p.tipo), int(c.tipo));
        // A refused port must come back with an empty porta, so nothing can be written to the
        // settings for it.
        EXPECT_EQ(p.porta, c.guardada);
    }
}

// [Estacao] portas_arquivo of the settings file lists the files: one path, a quoted value
// separated by ";" (a comma inside a path survives), or an unquoted list of commas.
TEST(PortaEstacao, ListedFilesComeFromTheSettingsFile)
{
    // linha is a raw settings line appended under a fresh [Estacao] header; caminhos is the list
    // arquivosPortaPermitidos must return for it.
    struct Caso {
        const char *linha;
        QStringList caminhos;
    };
    // The rows cover the three accepted spellings. The second row shows that the quoted form trims
    // spaces around each path, drops the empty item after the last ";" and keeps "b,c.zpl" whole.
    const Caso casos[] = {
        {"portas_arquivo=/srv/etq/a.zpl", {QStringLiteral("/srv/etq/a.zpl")}},
        {"portas_arquivo=\"/srv/etq/a.zpl; /srv/etq/b,c.zpl ;\"",
         {QStringLiteral("/srv/etq/a.zpl"), QStringLiteral("/srv/etq/b,c.zpl")}},
        {"portas_arquivo=/srv/etq/a.zpl, /srv/etq/d.zpl", {QStringLiteral("/srv/etq/a.zpl"), QStringLiteral("/srv/etq/d.zpl")}},
        {"outra=1", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        // A new ConfiguracaoTeste is built for each row, so lines appended for one row are not
        // read by the next.
        teste::ConfiguracaoTeste config;
        {
            QFile f(config.arquivo);
            ASSERT_TRUE(f.open(QIODevice::Append));
            // The leading newline keeps the [Estacao] header on its own line whatever the file
            // already ends with.
            f.write(QByteArray("\n[Estacao]\n") + c.linha + "\n");
        }
        // The row "outra=1" has no portas_arquivo key and must give an empty list.
        EXPECT_EQ(estacao::arquivosPortaPermitidos(), c.caminhos);
        // The one-argument classificaPorta takes the allowed files from the settings file, so each
        // listed path must classify as ArquivoListado.
        for (const QString &caminho : c.caminhos)
            EXPECT_EQ(int(estacao::classificaPorta(caminho).tipo), int(TipoPorta::ArquivoListado));
        // "/srv/etq/c.zpl" is listed by no row. Its refusal in the quoted row shows that the comma
        // inside "/srv/etq/b,c.zpl" was not split into a separate "c.zpl" path.
        EXPECT_EQ(int(estacao::classificaPorta(QStringLiteral("/srv/etq/c.zpl")).tipo), int(TipoPorta::Recusada));
    }
}

} // namespace
