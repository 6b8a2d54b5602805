#pragma once

#include "shared_ui/BaseForms.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace db {
class Database;
class Query;
}

// Proves a database user and password by opening a second connection with them to the
// server and database of the library's connection. The caller shows it modally, reads
// Conectou and, when true, Usuario, and then releases it (which closes that connection).
class TF_VerificaSenha : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget *parent = nullptr);
    ~TF_VerificaSenha() override;

    bool Conectou = false;
    bool encerra_item = false; // for callers; the prompt never reads it

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Usuario;
    QLineEdit *Senha;
    db::Query *Query1;

    // Whether the verifying connection is open (it stays open until the prompt goes).
    bool conexaoVerificadaAberta() const;

protected:
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void FormShow();
    void conectaVerificacao();

    std::unique_ptr<db::Database> Database_Login;
    bool m_verificandoSenha = false; // past the library's connection, proving the pair
};
