#pragma once

// The station login without a widget: the user's label rights and the lines they allow, the
// processes of the chosen line, the printer port, the password proved against the server, the
// reversal rights and the production place. The login screen and the station show it; it is
// the station's context for as long as the station lives.

#include "host/Sessao.h"
#include "station/ContextoLogin.h"
#include "station/Recusa.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
}

namespace estacao {

class LoginEstacao : public QObject {
    Q_OBJECT
public:
    explicit LoginEstacao(host::Sessao sessao, QObject *parent = nullptr);
    ~LoginEstacao() override;

    const host::Sessao &sessao() const { return m_sessao; }

    // FormShow: the rights and the lines they allow (Q_Direitos, Q_Linha), the processes, the
    // default line (a listed one), the workstation's printer port and scale file.
    void abre();

    // The lines the user may log into, ordered by description, and the current one (-1: none).
    const QList<LinhaProducao> &linhas() const { return m_linhas; }
    int indiceLinha() const { return m_indiceLinha; }
    const LinhaProducao *linhaAtual() const;
    // A line chosen in either line combo (login or station); runs ConfiguraProcessos.
    void selecionaLinha(int indice);
    bool selecionaLinhaPorId(double idLinhaProducao);

    // The current line's processes weighed by hand at the exit, by sequence.
    const QList<ProcessoLinha> &processos() const { return m_processos; }
    int indiceProcesso() const { return m_indiceProcesso; }
    const ProcessoLinha *processoAtual() const;
    void selecionaProcesso(int indice);

    // ConfiguraProcessos as the screens read it.
    const ConfiguracaoProcessos &configuracaoProcessos() const { return m_configuracao; }

    // The port shown at the opening: the workstation's porta_impressora_1.
    QString portaInicial() const { return m_contexto.parametroPeriferico.portaImpressora1; }
    // The items of "Porta Impressora".
    static QStringList portasSugeridas();

    // OK, up to the creation of the station, in order: the port typed is checked; the password
    // is proved with a connection of its own (the shared one is not touched); the reversal
    // rights and the user's id are read; the user must have a line; the line must have an
    // active production order. Only then is the port stored for the workstation. A refusal
    // comes back with its message and leaves the login open; nothing is stored.
    std::optional<RecusaEstacao> confirma(const QString &senha, const QString &portaDigitada);

    // Step 9, once the station exists: with production places in use the user must have one.
    // Throws RecusaEstacao.
    void ValidaLocalProducao();

    bool conectou() const { return m_contexto.conectou; }
    // ProducaoPorLocal: the line's company works with production places.
    bool ProducaoPorLocal();
    // Reads the user's first production place into idLocalProducao (-1, false when none).
    bool BuscaLocalProducao();
    // The reversal rights for the current line's company (Q_DireitosUsuarioEstorno).
    void leDireitosEstorno();

    // A copy of what was decided, with the current line and process.
    ContextoLogin contexto() const;

signals:
    // The current line or process changed (either combo); the screens repaint their combos.
    void linhaMudou();
    void processoMudou();

private:
    void leDireitos();
    void leLinhas();
    void configuraProcessos();
    void leProcessos(double idLinha);
    double linhaPadrao();
    void ValidaOrdemAtiva();
    void gravaPorta(const QString &porta);

    host::Sessao m_sessao;
    ContextoLogin m_contexto;
    QList<LinhaProducao> m_linhas;
    int m_indiceLinha = -1;
    QList<ProcessoLinha> m_processos;
    int m_indiceProcesso = -1;
    ConfiguracaoProcessos m_configuracao;
};

} // namespace estacao
