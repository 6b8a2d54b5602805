#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace host {

// Silent stop: a refusal already shown to the operator ends the action quietly.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Abort"; }
};

[[noreturn]] inline void abort_silencioso()
{
    throw Abort();
}

// Where unhandled errors of screens go. Until one is installed, the default presentation
// (a plain error box) applies.
using GanchoExcecao = std::function<void(std::exception_ptr)>;
void instalaGanchoExcecao(GanchoExcecao gancho);
bool ganchoInstalado();
void apresentaExcecao(std::exception_ptr erro) noexcept;

// The text an operator reads for an error: the server's message for database errors,
// what() for the rest.
QString textoExcecao(std::exception_ptr erro);
// The full technical text: the message, then "DETALHE: ", "DICA: " and "SQLSTATE: " lines
// for database errors.
QString textoTecnico(std::exception_ptr erro);

// Every event handler runs inside this: nothing may cross the Qt event loop.
template <class F>
void protegido(F &&acao) noexcept
{
    try {
        std::forward<F>(acao)();
    } catch (const Abort &) {
    } catch (...) {
        apresentaExcecao(std::current_exception());
    }
}

} // namespace host
