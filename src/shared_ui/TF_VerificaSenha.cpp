/*
 * Checks a typed database user and password by opening a second connection, Database_Login (owned,
 * named "Database_Senha"), through db::conectaComSenha beside the library connection "Data_Base".
 * Each showing resets Conectou, fills the user field with the current user in capitals and focuses
 * the password. Confirming (the button, Esc, or Enter in the password) closes any earlier login
 * connection, resolves the server role for the typed name and connects. Conectou then mirrors
 * whether that connection is open. m_verificandoSenha tells a failure of the library connection
 * apart from a failure of the pair, so the operator gets the right message.
 */
#include "shared_ui/TF_VerificaSenha.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/VerificacaoSenha.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QValidator>

namespace {

// The default failure text, translated where it is used.
const char *const kNaoCombinam = QT_TRANSLATE_NOOP("TF_VerificaSenha", "Senha e usuário não combinam !");

// Typed and pasted letters of the user name become capitals. The password keeps its case:
// the server compares it exactly.
class MaiusculasValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Capitals are written back into the text, and every input is Acceptable, so nothing typed is
    // refused.
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// Paints a 56×56 padlock on a transparent pixmap: the shackle is a half arc (angles are in
// sixteenths of a degree, 0 to 180×16), under it a rounded body with a keyhole.
QPixmap cadeado()
{
    QPixmap p(56, 56);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 90), 6, Qt::SolidLine, Qt::RoundCap));
    g.drawArc(QRectF(16, 6, 24, 28), 0, 180 * 16);
    g.drawLine(QPointF(16, 20), QPointF(16, 26));
    g.drawLine(QPointF(40, 20), QPointF(40, 26));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(214, 160, 40));
    g.drawRoundedRect(QRectF(8, 24, 40, 28), 5, 5);
    g.setBrush(QColor(70, 50, 10));
    g.drawEllipse(QPointF(28, 35), 4, 4);
    g.drawRect(QRectF(26.5, 36, 3, 9));
    return p;
}

} // namespace

TF_VerificaSenha::TF_VerificaSenha(QWidget *parent)
    : TFilter5(parent)
    , Database_Login(std::make_unique<db::Database>(QStringLiteral("Database_Senha")))
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(tr("Login"));

    Query1 = new db::Query(this, QStringLiteral("Data_Base"));
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->setSql(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));

    auto *grade = new QGridLayout(corpo());
    grade->setContentsMargins(14, 12, 14, 14);
    grade->setHorizontalSpacing(10);
    Image1 = new QLabel(corpo());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(cadeado());
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Label1 = new QLabel(tr("Digite o nome do usuário e a senha"), corpo());
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label2 = new QLabel(tr("Usuário"), corpo());
    Label2->setObjectName(QStringLiteral("Label2"));
    Usuario = new QLineEdit(corpo());
    Usuario->setObjectName(QStringLiteral("Usuario"));
    // The validator is parented to the field, which owns it.
    Usuario->setValidator(new MaiusculasValidator(Usuario));
    Label2->setBuddy(Usuario);
    Label3 = new QLabel(tr("Senha"), corpo());
    Label3->setObjectName(QStringLiteral("Label3"));
    Senha = new QLineEdit(corpo());
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    Label3->setBuddy(Senha);
    // The padlock spans the three rows of column 0, and column 2 takes the extra width.
    grade->addWidget(Image1, 0, 0, 3, 1);
    grade->addWidget(Label1, 0, 1, 1, 2);
    grade->addWidget(Label2, 1, 1);
    grade->addWidget(Usuario, 1, 2);
    grade->addWidget(Label3, 2, 1);
    grade->addWidget(Senha, 2, 2);
    grade->setColumnStretch(2, 1);
    setTabOrder(Usuario, Senha);
    resize(380, 170);
}

TF_VerificaSenha::~TF_VerificaSenha()
{
    // The verifying connection lives exactly as long as the prompt.
    Database_Login.reset();
}

bool TF_VerificaSenha::conexaoVerificadaAberta() const
{
    return Database_Login && Database_Login->isOpen();
}

// Only non-spontaneous shows, those asked for by the application, reset the prompt. Window-system
// re-shows such as restoring a minimized window keep what was typed.
void TF_VerificaSenha::showEvent(QShowEvent *evento)
{
    TFilter5::showEvent(evento);
    if (!evento->spontaneous())
        host::protegido([this] { FormShow(); });
}

// Conectou is cleared on each showing, so a stale success never carries over.
void TF_VerificaSenha::FormShow()
{
    Conectou = false;
    Usuario->setText(UsuarioAtual().toUpper());
    if (Senha->isEnabled())
        Senha->setFocus();
}

// Query1 is opened and closed first so that a lost library connection raises DatabaseError while
// m_verificandoSenha is still false. A null library handle returns quietly, which leaves the login
// connection closed.
void TF_VerificaSenha::conectaVerificacao()
{
    m_verificandoSenha = false;
    Query1->close();
    Query1->open();
    Query1->close();

    db::Database &biblioteca = db::Database::byName(QStringLiteral("Data_Base"));
    {
        // The library's mutex is held only for the handle check.
        std::lock_guard trava(biblioteca.mutex());
        if (!biblioteca.handle())
            return;
    }

    // Role names are case-sensitive on the server while the field holds capitals: take the
    // role spelled that way regardless of case, the small-letter one first.
    db::Query papel(nullptr, QStringLiteral("Data_Base"));
    // Example: for the field "ADMIN" with roles "admin" and "Admin", both match in upper case,
    // "rolname = lower(...)" is true only for "admin", which sorts first, and LIMIT 1 keeps it.
    papel.setSql(QStringLiteral("SELECT /*PRG #4760*/ rolname FROM pg_roles WHERE upper(rolname) = upper(CAST(:usuario AS text)) "
                                "ORDER BY rolname = lower(CAST(:usuario AS text)) DESC, rolname LIMIT 1"));
    papel.paramByName(QStringLiteral("usuario")).setValue(Usuario->text());
    papel.open();
    // With no matching role, the lower-case form of the field is tried.
    const QString usuario = papel.isEmpty() ? Usuario->text().toLower() : papel.field(0).toString();

    // Set just before connecting: from here on, any DatabaseError is a failure of the typed pair.
    m_verificandoSenha = true;
    db::conectaComSenha(biblioteca, *Database_Login, usuario, Senha->text());
}

// Every exception is caught, and the outcome is judged only by whether Database_Login is open. An
// empty password skips the attempt and so always fails with the default message.
void TF_VerificaSenha::SpeedButton2Click()
{
    Conectou = false;
    Usuario->setText(Usuario->text().toUpper());
    // Covers a wrong pair, an empty password and any error other than a lost library connection.
    QString falha = tr(kNaoCombinam);
    try {
        Database_Login->close();
        // An empty password would let libpq look for one in the environment or a file.
        if (!Senha->text().isEmpty())
            conectaVerificacao();
    } catch (const db::DatabaseError &e) {
        // The library's own connection failing says nothing about the pair typed: the
        // supervisor must not be told the password is wrong.
        if (e.isConnectionLost() && !m_verificandoSenha)
            falha = tr("Falha na conexão com o banco de dados. A senha não pôde ser verificada.");
    } catch (...) {
        // Only the state of the connection counts.
    }
    // The password is cleared from the connection object whatever the outcome.
    Database_Login->setPassword(QString());
    Conectou = Database_Login->isOpen();
    if (Conectou) {
        TFilter5::SpeedButton2Click();
        return;
    }
    // On failure the message is shown and the password is selected for retyping.
    host::Interacao::atual().mensagem(host::Icone::Erro, windowTitle(), falha, host::Botoes::Ok);
    Senha->setFocus();
    Senha->selectAll();
}

// Cancelling always leaves Conectou false before the base form handles it.
void TF_VerificaSenha::SpeedButton1Click()
{
    Conectou = false;
    TFilter5::SpeedButton1Click();
}

// Leaving the user field forces capitals. Keys are handled only in the field that has the focus:
// Enter in the user field moves to the password, and Enter in the password or Esc in either field
// confirms. Both are consumed.
bool TF_VerificaSenha::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == Usuario && evento->type() == QEvent::FocusOut && Usuario->text() != Usuario->text().toUpper())
        Usuario->setText(Usuario->text().toUpper());
    if (evento->type() == QEvent::KeyPress && (alvo == Usuario || alvo == Senha)
        && alvo == QApplication::focusWidget()) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (tecla == Qt::Key_Escape || (enter && alvo == Senha)) {
            host::protegido([this] { SpeedButton2Click(); });
            return true;
        }
        if (enter) {
            Senha->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return TFilter5::eventFilter(alvo, evento);
}
