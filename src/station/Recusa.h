#pragma once

#include <QString>

#include <stdexcept>

namespace estacao {

// How a refusal reaches the operator: a message box, or the standard message window (large
// font, error sound).
enum class FormaRecusa { Erro, Aviso, MensagemPadrao };

// Which field the login puts the focus in after the refusal.
enum class FocoRecusa { Nenhum, Senha, Porta };

// A check of the station refused: the operation stops here with this message. The screens
// show it; the core never shows what it throws.
class RecusaEstacao : public std::runtime_error {
public:
    RecusaEstacao(const QString &mensagem, FormaRecusa forma, FocoRecusa foco = FocoRecusa::Nenhum)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_forma(forma), m_foco(foco) {}
    const QString &mensagem() const { return m_mensagem; }
    FormaRecusa forma() const { return m_forma; }
    FocoRecusa foco() const { return m_foco; }

private:
    QString m_mensagem;
    FormaRecusa m_forma;
    FocoRecusa m_foco;
};

} // namespace estacao
