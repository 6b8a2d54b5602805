/*
 * Shows each error passed to Translate in a frameless modal window. The server's
 * pkg_erro.mensagem_erro turns the technical text into the operator's text in the session
 * language; the exception's own text is kept when the connection is lost or the lookup throws.
 * Errors whose technical text contains CTB_ONLINE first record and list accounting
 * inconsistencies, then clear them, and show the plain error only when either step fails. Before
 * each server call, an aborted transaction the library owns is rolled back. sMensagemTecnica keeps
 * the technical text for the clipboard copy offered by the memo's context menu.
 */
#include "shared_ui/TF_Erro.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/DataModuleLibrary.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "shared_ui/TF_ProcessarContabilizacaoInconsistencia.h"

#include <libpq-fe.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

// The shared instance; it starts null.
TF_Erro *F_Erro = nullptr;

namespace {
const QString kConexao = QStringLiteral("Data_Base");

// A failed statement leaves the session's transaction unusable: nothing more can be asked
// of the server until it is rolled back. Only a transaction the library began is ours to
// roll back; the host's stays for the host.
void desfazTransacaoAbortada()
{
    db::Database *db = db::Database::find(kConexao);
    // A closed or broken session, a session with no failed transaction, and a transaction the
    // library did not begin are all left untouched. Only PQTRANS_INERROR means the server refuses
    // further statements.
    if (db && db->isOpen() && !db->isBroken() && PQtransactionStatus(db->handle()) == PQTRANS_INERROR
        && db->ownsTransaction())
        db->rollback();
}

bool conexaoPerdida(std::exception_ptr erro)
{
    // An exception_ptr can only be inspected by rethrowing it. Only a db::DatabaseError that
    // reports a lost connection gives true; every other exception gives false.
    try {
        std::rethrow_exception(erro);
    } catch (const db::DatabaseError &e) {
        return e.isConnectionLost();
    } catch (...) {
        return false;
    }
}

// 1 Portuguese, 2 Spanish, 3 English: the language the screens speak.
int idiomaSessao()
{
    // The library's language dispatcher wins when the data module exists. Otherwise the
    // connection's LANGUAGE parameter is read: " 2 " trims to 2, while "7", "x" or no connection
    // at all give 1.
    if (DataModule_Library)
        return DataModule_Library->siLangDispatcher_Main.idiomaAtivo();
    db::Database *db = db::Database::find(kConexao);
    bool ok = false;
    const int idioma = db ? db->param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok) : 1;
    return ok && idioma >= 1 && idioma <= 3 ? idioma : 1;
}
} // namespace

// Lays out a critical icon beside a read-only, bold, navy memo, with an OK button that accepts.
// The memo's own context menu carries the copy and close actions.
TF_Erro::TF_Erro(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Mensagem"));
    resize(560, 260);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    auto *icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("Image1"));
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    icone->setAlignment(Qt::AlignTop);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    QFont f = Memo1->font();
    f.setPointSize(12);
    f.setBold(true);
    Memo1->setFont(f);
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Text, QColor(0, 0, 128));
    Memo1->setPalette(pal);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    linha->addWidget(icone);
    linha->addWidget(Memo1, 1);
    layout->addLayout(linha, 1);
    SpeedButton1 = new QPushButton(tr("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);

    CopiarInformacoesTecnicas = new QAction(tr("Copiar informações técnicas"), this);
    CopiarInformacoesTecnicas->setObjectName(QStringLiteral("CopiarInformacoesTecnicas"));
    Fechar = new QAction(tr("Fechar"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    Fechar->setShortcut(Qt::Key_Return);
    connect(CopiarInformacoesTecnicas, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(informacoesTecnicas()); });
    connect(Fechar, &QAction::triggered, this, &QDialog::accept);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        menu.addAction(CopiarInformacoesTecnicas);
        menu.addAction(Fechar);
        menu.exec(Memo1->mapToGlobal(p));
    });
    // The filter below consumes Enter before the memo turns it into a new line.
    Memo1->installEventFilter(this);
}

bool TF_Erro::eventFilter(QObject *alvo, QEvent *evento)
{
    // Enter in the memo closes the window (the memo would take it as a new line).
    if (alvo == Memo1 && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

QString TF_Erro::informacoesTecnicas() const
{
    const QString crlf = QStringLiteral("\r\n");
    // Header, memo text, blank line, second header, technical text, each ended with CRLF.
    return QStringLiteral("****** Mensagem Exibida ******") + crlf + Memo1->toPlainText() + crlf + crlf
           + QStringLiteral("****** Mensagem Técnica ******") + crlf + sMensagemTecnica + crlf;
}

void TF_Erro::Translate(std::exception_ptr erro)
{
    // The choice rests only on the technical text containing CTB_ONLINE; every other error goes
    // straight to translation.
    if (host::textoTecnico(erro).contains(QLatin1String("CTB_ONLINE")))
        contabilizacao(erro);
    else
        traduzEExibe(erro);
}

void TF_Erro::traduzEExibe(std::exception_ptr erro)
{
    // Stored first, so the clipboard text matches this error even when the translation fails.
    sMensagemTecnica = host::textoTecnico(erro);
    // A lost connection already carries our own translated text; asking the server would
    // be the next action, which belongs to the operator.
    QString mensagem = host::textoExcecao(erro);
    if (!conexaoPerdida(erro)) {
        try {
            desfazTransacaoAbortada();
            // A parentless query on the shared connection, destroyed at the end of the try block.
            db::Query q(nullptr, kConexao);
            q.setSql(QStringLiteral("select pkg_erro.mensagem_erro(:1, :idioma) as mensagem from dual"));
            // The technical text is bound as parameter 1 and the language from idiomaSessao as
            // idioma; the answer is read by its alias.
            q.paramByName(QStringLiteral("1")).setValue(sMensagemTecnica);
            q.paramByName(QStringLiteral("idioma")).setValue(idiomaSessao());
            q.open();
            mensagem = q.fieldByName(QStringLiteral("mensagem")).toString();
        } catch (...) {
            // The translation itself failed: the operator still reads the error.
        }
    }
    Memo1->setPlainText(mensagem);
    // Centres the dialog on the primary screen's available area; with no screen it stays where it
    // is.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    host::Interacao::atual().executaModal(this);
}

void TF_Erro::contabilizacao(std::exception_ptr erro)
{
    // Recording or listing may fail (the host's transaction aborted, the server gone):
    // then the operator reads the original error instead of nothing.
    bool falhou = false;
    try {
        desfazTransacaoAbortada();
        db::Database &db = db::Database::byName(kConexao);
        db.execDirect(QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> janela(new TF_ProcessarContabilizacaoInconsistencia());
        // Closed and then opened, so the listing is read afresh after the recording above.
        janela->Q_Inconsistencia->close();
        janela->Q_Inconsistencia->open();
        // The listing window appears only when at least one inconsistency was recorded.
        if (!janela->Q_Inconsistencia->isEmpty())
            host::Interacao::atual().executaModal(janela.get());
    } catch (...) {
        falhou = true;
    }
    // The clean-up runs in its own try even after the first block failed, so the recorded rows are
    // cleared whenever the session still works. A broken connection skips it.
    try {
        desfazTransacaoAbortada();
        db::Database &db = db::Database::byName(kConexao);
        if (!db.isBroken())
            db.execDirect(QStringLiteral("DO $$BEGIN CALL pkg_inconsistencia_contabil.zera_inconsistencia(); "
                                         "DELETE FROM orvex_fis.inconsistencia_contabilizacao; END$$"));
    } catch (...) {
        falhou = true;
    }
    // Either failure sends the original error through the normal translation path.
    if (falhou)
        traduzEExibe(erro);
}
