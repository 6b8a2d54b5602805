// Spanish and English: every text of the .ts files is translated, the translation keeps what
// the screen depends on (placeholders, line breaks, accelerators, surrounding blanks), and the
// compiled translators built into the library serve it.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

struct Mensagem {
    QString contexto;
    QString origem;
    QString comentario;
    QStringList traducoes; // one form, or the plural forms
    QString tipo;          // "" finished, "unfinished", "vanished", "obsolete"
};

QString chave(const Mensagem &m)
{
    return m.contexto + QChar(0) + m.origem + QChar(0) + m.comentario;
}

// Text up to the end of the current element; lupdate writes control characters such as "\r"
// as <byte value="xd"/>. Plural forms come back one per <numerusform>.
QString leTexto(QXmlStreamReader &xml, QStringList *formas = nullptr)
{
    const QString elemento = xml.name().toString();
    QString texto;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            texto += xml.text();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
            const QString v = xml.attributes().value(QLatin1String("value")).toString();
            bool ok = false;
            const uint codigo = v.startsWith(QLatin1Char('x')) ? v.mid(1).toUInt(&ok, 16) : v.toUInt(&ok);
            EXPECT_TRUE(ok) << "byte value " << v.toStdString();
            texto += QChar(char16_t(codigo));
        } else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform") && formas) {
            *formas << leTexto(xml);
        } else if (xml.isEndElement() && xml.name() == elemento) {
            break;
        }
    }
    return texto;
}

QList<Mensagem> leTs(const QString &caminho)
{
    QList<Mensagem> lista;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << caminho.toStdString();
        return lista;
    }
    QXmlStreamReader xml(&arquivo);
    QString contexto;
    Mensagem m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto nome = xml.name();
        if (nome == QLatin1String("name")) {
            contexto = xml.readElementText();
        } else if (nome == QLatin1String("message")) {
            m = Mensagem{contexto, {}, {}, {}, {}};
        } else if (nome == QLatin1String("source")) {
            m.origem = leTexto(xml);
        } else if (nome == QLatin1String("comment")) {
            m.comentario = leTexto(xml);
        } else if (nome == QLatin1String("translation")) {
            m.tipo = xml.attributes().value(QLatin1String("type")).toString();
            const QString texto = leTexto(xml, &m.traducoes);
            if (m.traducoes.isEmpty())
                m.traducoes << texto;
            lista << m;
        }
    }
    if (xml.hasError())
        ADD_FAILURE() << caminho.toStdString() << ":" << xml.lineNumber() << ": " << xml.errorString().toStdString();
    return lista;
}

bool emUso(const Mensagem &m)
{
    return m.tipo != QLatin1String("vanished") && m.tipo != QLatin1String("obsolete");
}

QStringList marcadores(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("%(L?[0-9]{1,2}|n)"));
    QStringList r;
    for (auto it = re.globalMatch(texto); it.hasNext();)
        r << it.next().captured();
    r.sort();
    return r;
}

int aceleradores(QString texto)
{
    texto.remove(QLatin1String("&&"));
    return int(texto.count(QLatin1Char('&')));
}

QString brancosIniciais(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t.at(i).isSpace())
        ++i;
    return t.left(i);
}

QString brancosFinais(const QString &t)
{
    qsizetype i = t.size();
    while (i > 0 && t.at(i - 1).isSpace())
        --i;
    return t.mid(i);
}

std::string mostra(const QString &t)
{
    QString s = t;
    s.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s.toStdString();
}

const char *const kIdiomas[] = {"es", "en"};

QString arquivoTs(const char *idioma)
{
    return QDir(QStringLiteral(ORVEX_TS_DIR)).filePath(QStringLiteral("orvexpallet_%1.ts").arg(QLatin1String(idioma)));
}

TEST(Traducoes, EveryMessageTranslatedAndServedByTheCompiledTranslator)
{
    for (const char *idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        const QList<Mensagem> mensagens = leTs(arquivoTs(idioma));
        ASSERT_FALSE(mensagens.isEmpty());
        QTranslator tradutor;
        ASSERT_TRUE(tradutor.load(QStringLiteral(":/i18n/orvexpallet_%1.qm").arg(QLatin1String(idioma))));

        for (const Mensagem &m : mensagens) {
            if (!emUso(m))
                continue;
            SCOPED_TRACE(m.contexto.toStdString() + " / \"" + mostra(m.origem) + "\"");
            EXPECT_TRUE(m.tipo.isEmpty()) << "translation marked " << m.tipo.toStdString();
            for (const QString &t : m.traducoes) {
                EXPECT_FALSE(t.trimmed().isEmpty()) << "empty translation";
                EXPECT_EQ(marcadores(t), marcadores(m.origem)) << "\"" << mostra(t) << "\"";
                EXPECT_EQ(t.count(QLatin1Char('\n')), m.origem.count(QLatin1Char('\n'))) << "\"" << mostra(t) << "\"";
                EXPECT_EQ(t.count(QLatin1Char('\r')), m.origem.count(QLatin1Char('\r'))) << "\"" << mostra(t) << "\"";
                EXPECT_EQ(aceleradores(t), aceleradores(m.origem)) << "\"" << mostra(t) << "\"";
                EXPECT_EQ(brancosIniciais(t), brancosIniciais(m.origem)) << "\"" << mostra(t) << "\"";
                EXPECT_EQ(brancosFinais(t), brancosFinais(m.origem)) << "\"" << mostra(t) << "\"";
            }
            const QByteArray contexto = m.contexto.toUtf8();
            const QByteArray origem = m.origem.toUtf8();
            const QByteArray comentario = m.comentario.toUtf8();
            EXPECT_EQ(tradutor.translate(contexto.constData(), origem.constData(),
                                         m.comentario.isEmpty() ? nullptr : comentario.constData()),
                      m.traducoes.value(0))
                << "the compiled translator differs from the .ts";
        }
    }
}

// A text wrapped in the code but never extracted would stay Portuguese in every language.
TEST(Traducoes, EveryTextOfTheSourcesIsInBothTsFiles)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString extraido = pasta.filePath(QStringLiteral("extraido.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(ORVEX_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-recursive"), QStringLiteral(ORVEX_SRC_DIR), QStringLiteral("-ts"), extraido});
    ASSERT_TRUE(lupdate.waitForFinished(60000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
    const QList<Mensagem> doCodigo = leTs(extraido);
    ASSERT_FALSE(doCodigo.isEmpty());

    for (const char *idioma : kIdiomas) {
        SCOPED_TRACE(idioma);
        QHash<QString, Mensagem> ts;
        for (const Mensagem &m : leTs(arquivoTs(idioma)))
            ts.insert(chave(m), m);
        for (const Mensagem &m : doCodigo) {
            const auto it = ts.constFind(chave(m));
            EXPECT_TRUE(it != ts.constEnd() && emUso(*it))
                << m.contexto.toStdString() << " / \"" << mostra(m.origem) << "\" is missing: run update_translations";
        }
    }
}

} // namespace
