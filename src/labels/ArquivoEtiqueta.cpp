/*
 * Creates the private label folder and each label's temporary file with POSIX calls, so ownership
 * and permissions are checked on the real file system object. PastaEtiquetas builds the cache
 * path, creates each level with mode 0700 and verifies the last one with VerificaPastaPrivada.
 * ArquivoEtiqueta then opens a fresh file there exclusively and writes CR LF lines through its
 * descriptor; its destructor closes and unlinks that file. Failures are reported as ErroEtiqueta.
 */
#include "labels/ArquivoEtiqueta.h"

#include "labels/MensagensLayout.h"
#include "labels/PreenchimentoZPL.h"
#include "labels/SaidaImpressora.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace etiquetas {

namespace {

[[noreturn]] void recusaPasta(const QString &caminho)
{
    throw ErroEtiqueta(QCoreApplication::translate("labels",
                                                   "A pasta de impressão \"%1\" não é privada deste usuário. "
                                                   "Por favor verifique.")
                           .arg(QDir::toNativeSeparators(caminho)));
}

void criaPrivada(const QString &caminho)
{
    // The 0700 mode applies only to a folder made now; an existing folder (EEXIST) passes here
    // unchanged, with whatever mode it already has.
    if (::mkdir(QFile::encodeName(caminho).constData(), 0700) != 0 && errno != EEXIST)
        recusaPasta(caminho);
}

} // namespace

QString VerificaPastaPrivada(const QString &caminho)
{
    const QString pasta = QDir::cleanPath(caminho);
    const QFileInfo info(pasta);
    // Parents are created with default permissions; only the final folder is required to be
    // private.
    QDir().mkpath(info.path());
    criaPrivada(pasta);
    // lstat: a symlink planted in place of the folder is refused, not followed.
    struct stat st {};
    // Refused when it is not a directory, is owned by another effective user, or has any group or
    // other bit: 0750 masks to 050 and is refused, 0700 masks to 0.
    if (::lstat(QFile::encodeName(pasta).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || (st.st_mode & 077) != 0)
        recusaPasta(pasta);
    return pasta;
}

QString PastaEtiquetas()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // With no cache location at all there is no folder to check, so the relative name only serves
    // the message.
    if (base.isEmpty())
        recusaPasta(QStringLiteral("orvex/etiquetas"));
    QDir().mkpath(base);
    criaPrivada(base + QStringLiteral("/orvex"));
    return VerificaPastaPrivada(base + QStringLiteral("/orvex/etiquetas"));
}

QString nomeArquivoSeguro(const QString &numeroCaixa)
{
    QString nome = numeroCaixa;
    // ".." is replaced first, so "a/../b" becomes "a/_/b" and then "a___b".
    nome.replace(QStringLiteral(".."), QStringLiteral("_"));
    nome.replace(QLatin1Char('/'), QLatin1Char('_'));
    nome.replace(QLatin1Char('\\'), QLatin1Char('_'));
    nome.replace(QChar(0), QLatin1Char('_'));
    return nome;
}

ArquivoEtiqueta::ArquivoEtiqueta(const QString &pasta, const QString &numeroCaixa)
{
    const QString base = pasta + QStringLiteral("/etiqueta_") + nomeArquivoSeguro(numeroCaixa);
    QString nome = base;
    // Attempt 0 tries the plain name and attempts 1 to 10 timestamped names; a taken name at
    // attempt 10 aborts, which makes 11 opens at most.
    for (int tentativa = 0;; ++tentativa) {
        // O_EXCL: a name someone else holds is never opened, so never sent nor deleted.
        m_fd = ::open(QFile::encodeName(nome).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600);
        if (m_fd >= 0)
            break;
        if (errno != EEXIST)
            throw ErroEtiqueta(QCoreApplication::translate("labels", "Problemas ao criar o arquivo de impressão \"%1\"!")
                                   .arg(QDir::toNativeSeparators(nome)));
        if (tentativa == 10)
            throw ErroEtiqueta(mensagens::operacaoAbortada());
        // The stamp has one-second resolution, so retries within the same second try the same name
        // again.
        nome = base + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
    }
    // The path is stored only once this object has created the file, and it is the only path the
    // destructor unlinks.
    m_caminho = nome;
}

ArquivoEtiqueta::~ArquivoEtiqueta()
{
    fecha();
    if (!m_caminho.isEmpty())
        ::unlink(QFile::encodeName(m_caminho).constData());
}

void ArquivoEtiqueta::escreveLinha(const QString &linha)
{
    const QByteArray bytes = saida::codificaAnsi(linha) + "\r\n";
    qsizetype feito = 0;
    // write may store fewer bytes than asked, so the loop resumes at the offset reached; EINTR
    // retries, while 0 or any other error stops. After fecha the descriptor is -1, so a later line
    // writes nothing and throws.
    while (m_fd >= 0 && feito < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        feito += n;
    }
    if (feito != bytes.size())
        throw ErroEtiqueta(QCoreApplication::translate("labels", "Problemas ao gravar o arquivo de impressão \"%1\"!")
                               .arg(QDir::toNativeSeparators(m_caminho)));
}

void ArquivoEtiqueta::fecha()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Reset to -1 so a second call, such as the destructor's after an explicit fecha, never closes
    // the descriptor twice.
    m_fd = -1;
}

} // namespace etiquetas
