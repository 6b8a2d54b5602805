#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace host {

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

// Answers as the operator gives them (the values the screens compare with).
enum Resposta { mrNenhuma = 0, mrOk = 1, mrCancel = 2, mrSim = 6, mrNao = 7 };
enum class Botoes { Ok, OkCancel, SimNao };

// Everything that waits for the operator goes through here, so tests can answer in place
// of a person and read what would have been shown.
class Interacao {
public:
    virtual ~Interacao() = default;
    virtual int mensagem(Icone icone, const QString &titulo, const QString &texto, Botoes botoes) = 0;
    virtual int executaModal(QDialog *dialogo) = 0;

    static Interacao &atual();
    static void define(Interacao *interacao); // nullptr restores the default one
    // The default: the screens layer installs the real prompts (InteracaoReal); without it,
    // prompts are logged and answered with mrNenhuma.
    static void definePadrao(Interacao *interacao);
};

} // namespace host
