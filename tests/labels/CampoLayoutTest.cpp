#include "labels/ArquivoEtiqueta.h"
#include "labels/CampoLayout.h"
#include "labels/PreenchimentoZPL.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace etiquetas;

namespace {

// The text of a field as the generated SELECT gave it: RPAD, TRIM and TO_CHAR per the line's
// kind, applied on the client.
TEST(CampoLayout, FieldTextPerLineKindAndType)
{
    struct Caso {
        const char *nome;
        bool fixo;
        bool elimina;
        bool constante;
        TipoColuna tipo;
        QString formato;
        QVariant tamanho;
        QString conteudo;
        QVariant valor;
        QString esperado;
    };
    const QVariant nulo;
    const QDateTime quando(QDate(2024, 3, 7), QTime(14, 5, 9));
    const Caso casos[] = {
        {"fixed constant padded", true, false, true, TipoColuna::Outro, {}, 6, "AB", nulo, "AB    "},
        {"fixed constant cut", true, false, true, TipoColuna::Outro, {}, 3, "ABCDEF", nulo, "ABC"},
        {"fixed constant trimmed", true, true, true, TipoColuna::Outro, {}, 6, "  AB ", nulo, "AB"},
        {"free constant as is", false, false, true, TipoColuna::Outro, {}, 2, " AB ", nulo, " AB "},
        {"free constant trimmed", false, true, true, TipoColuna::Outro, {}, 2, " AB ", nulo, "AB"},
        {"width null writes nothing", true, false, true, TipoColuna::Outro, {}, nulo, "AB", nulo, ""},
        {"width zero writes nothing", true, false, true, TipoColuna::Outro, {}, 0, "AB", nulo, ""},
        {"fixed number trimmed then padded", true, false, false, TipoColuna::Numero, "999G990D000", 12, "P", 1234.5,
         "1.234,500   "},
        {"fixed number cut to width", true, false, false, TipoColuna::Numero, "FM00000", 3, "P", 42.0, "000"},
        {"free number keeps the sign blank", false, false, false, TipoColuna::Numero, "990D00", 20, "P", 3.14159,
         "   3,14"},
        {"free number trimmed", false, true, false, TipoColuna::Numero, "990D00", 20, "P", -3.14159, "-3,14"},
        {"number without a model is null", true, false, false, TipoColuna::Numero, {}, 5, "P", 7.0, ""},
        {"null number", true, false, false, TipoColuna::Numero, "FM0", 5, "P", nulo, ""},
        {"fixed date padded", true, false, false, TipoColuna::Data, "DD/MM/YY", 10, "D", quando, "07/03/24  "},
        {"free date with time", false, false, false, TipoColuna::Data, "DD/MM/YY HH24:MI", 0, "D", quando,
         "07/03/24 14:05"},
        {"a date column without time", false, false, false, TipoColuna::Data, "DD/MM/YYYY HH24", 0, "D",
         QDate(2024, 12, 31), "31/12/2024 00"},
        {"fixed text padded", true, false, false, TipoColuna::Texto, {}, 8, "T", "Picanha", "Picanha "},
        {"fixed text cut", true, false, false, TipoColuna::Texto, {}, 4, "T", "Picanha", "Pica"},
        {"fixed text trimmed", true, true, false, TipoColuna::Texto, {}, 4, "T", " Picanha  ", "Picanha"},
        {"free text as is", false, false, false, TipoColuna::Texto, "FM0", 2, "T", " Picanha ", " Picanha "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ExpressaoCampo e;
        e.campo.fixo = c.fixo;
        e.campo.eliminaEspacoVazio = c.elimina;
        e.campo.formato = c.formato;
        e.campo.tamanho = c.tamanho;
        e.campo.conteudo = c.conteudo;
        e.constante = c.constante;
        e.tipo = c.tipo;
        e.incluido = true;
        EXPECT_EQ(e.texto(c.valor), c.esperado);
    }
}

TEST(CampoLayout, BoxNumbersAsFileNames)
{
    const std::pair<QString, QString> casos[] = {
        {"000123", "000123"},
        {"../x", "__x"},
        {"a/b\\c", "a_b_c"},
        {"....", "__"},
        {"1.5", "1.5"},
    };
    for (const auto &[numero, nome] : casos)
        EXPECT_EQ(nomeArquivoSeguro(numero), nome) << numero.toStdString();
}

// The label folder must be ours alone: created 0700, a folder others reach or a symlink refused.
TEST(CampoLayout, PrivateFolderChecks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nova = dir.filePath(QStringLiteral("a/b/etiquetas"));
    EXPECT_EQ(VerificaPastaPrivada(nova), nova);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(nova).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const QString aberta = dir.filePath(QStringLiteral("aberta"));
    ASSERT_TRUE(QDir().mkpath(aberta));
    for (const mode_t modo : {0777, 0750, 0701}) {
        ::chmod(QFile::encodeName(aberta).constData(), modo);
        EXPECT_THROW(VerificaPastaPrivada(aberta), ErroEtiqueta) << std::oct << modo;
    }
    const QString ligacao = dir.filePath(QStringLiteral("ligacao"));
    ASSERT_TRUE(QFile::link(nova, ligacao));
    EXPECT_THROW(VerificaPastaPrivada(ligacao), ErroEtiqueta);
    const QString arquivo = dir.filePath(QStringLiteral("arquivo"));
    QFile(arquivo).open(QIODevice::WriteOnly);
    EXPECT_THROW(VerificaPastaPrivada(arquivo), ErroEtiqueta);
}

TEST(CampoLayout, LabelFileLinesAndLifetime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString caminho;
    {
        ArquivoEtiqueta a(dir.path(), QStringLiteral("77"));
        caminho = a.caminho();
        EXPECT_EQ(caminho, dir.filePath(QStringLiteral("etiqueta_77")));
        a.escreveLinha(QStringLiteral("Ação"));
        a.escreveLinha(QString());
        a.fecha();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("A\xe7\xe3o\r\n\r\n")) << "ANSI code page, CR LF";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u);
    }
    EXPECT_FALSE(QFile::exists(caminho)) << "deleted with its label";
}

} // namespace
