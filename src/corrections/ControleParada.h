#pragma once

// Production stop control of a workstation: F12 or a stretch without activity opens a stop
// against the station's active production order, and a window holds the whole screen until
// the operator gives a category and a reason. A stop left open comes back at the next start.
// The station drives it through gerenciarParada, setIdTabelaPCP, atualizaLinhaProducao,
// ativaParadaProducao and registraImpressaoConfirmada; the window is made by a factory, so
// this class knows no widget.

#include "corrections/RegistroParada.h"
#include "host/TextoFonte.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform {
class Temporizador;
}

namespace paradas {

inline constexpr host::TextoFonte kSemOrdemAtiva{"paradas", QT_TRANSLATE_NOOP("paradas", "ATENÇÃO! Não existe Ordem de Produção Ativa.")};
inline constexpr host::TextoFonte kMotivoObrigatorio{"paradas", QT_TRANSLATE_NOOP("paradas", "ATENÇÃO! É obrigatório informar o motivo da parada!")};
inline constexpr host::TextoFonte kErroInsercaoParada{"paradas", QT_TRANSLATE_NOOP("paradas", "Erro na inserção da Parada!")};
inline constexpr host::TextoFonte kErroGravarMotivo{"paradas", QT_TRANSLATE_NOOP("paradas", "Erro ao gravar o motivo da parada!")};
inline constexpr host::TextoFonte kConfirmaLogoff{"paradas", QT_TRANSLATE_NOOP("paradas", "Confirma o Logoff da Aplicação?")};

class ControleParada;

// The stop window as the controller sees it.
class JanelaParada {
public:
    virtual ~JanelaParada() = default;
    // Shows the stop modally; returns once the controller let it close (or after Logoff).
    virtual void exibe() = 0;
};

// Makes the window once, when the first stop is shown. The window refers to the controller
// and is owned by it; it must have no parent that could delete it first.
using FabricaJanelaParada = std::function<std::unique_ptr<JanelaParada>(ControleParada &)>;

enum class ListaParada { Categorias, Motivos };

class ControleParada : public QObject {
    Q_OBJECT
public:
    // `sessao.estacao` is the workstation name (NomeEstacao); it is trimmed here.
    ControleParada(host::Sessao sessao, FabricaJanelaParada fabrica, QObject *parent = nullptr);
    // Removes its own activity filter from the application, and only that one.
    ~ControleParada() override;

    // ---- Called by the station -------------------------------------------------------------
    // At the station's start (stop control on): reads the idle interval, installs the
    // activity filter, starts the idle count and shows the workstation's open stop, if any,
    // with the current user as its operator. Database errors reach the caller.
    void gerenciarParada(TPrograma programa, double linhaProducaoDefault);
    // The station's current production order (0 when none).
    void setIdTabelaPCP(double idTabelaPCP);
    // Another line on the station: the idle count starts again.
    void atualizaLinhaProducao(double novaLinha);
    // F12: a stop from now, with the warning when there is no active order. A database error
    // of the order search reaches the caller; write errors are shown here.
    void ativaParadaProducao();
    // A label print was confirmed: activity, as a key press. Any thread may call it.
    void registraImpressaoConfirmada();

    // How Logoff ends the program: by default QCoreApplication::exit(0), the host's own way
    // out (its loops end, LibExit runs). Never another process.
    void defineEncerramento(std::function<void()> encerramento);
    static void encerramentoPadrao();

    // ---- State ---------------------------------------------------------------------------
    const QString &nomeTerminal() const { return m_nomeTerminal; }
    TPrograma programaAtivo() const { return m_programa; }
    double idLinhaProducaoAtiva() const { return m_idLinha; }
    double idTabelaPCP() const { return m_idTabelaPcp; }
    int intervaloOciosoMs() const;
    bool exibindo() const { return m_exibindo; }
    const Parada &parada() const { return m_parada; }

    // ---- The window's side -----------------------------------------------------------------
    const QList<ItemParada> &categorias() const { return m_categorias; }
    const QList<ItemParada> &motivos() const { return m_motivos; }
    double categoriaAtual() const { return m_categoriaAtual; } // whose reasons are listed
    double categoriaSelecionada() const { return m_categoriaSelecionada; }
    double motivoSelecionado() const { return m_motivoSelecionado; }
    QString textoCronometro() const { return m_textoCronometro; }

    // A click on a category: its reasons are listed and the reason choice is dropped.
    void selecionaCategoria(double idCategoria);
    void selecionaMotivo(double idMotivo);
    // A list was scrolled: its choice is dropped.
    void listaRolada(ListaParada lista);
    // "&Voltar", Esc or any close request: true when the window may close.
    bool solicitaFechamento();
    // "&Logoff": true when the operator confirmed (the window closes, then the program ends).
    bool solicitaLogoff();

    // Elapsed time as total hours, minutes and seconds ("27:03:09").
    static QString formataCronometro(qint64 segundos);

signals:
    void paradaAlterada();
    void categoriasRecarregadas();
    void motivosRecarregados();
    void selecaoAlterada();
    void cronometroAlterado(const QString &texto);

private:
    friend class FiltroAtividade;
    void atividade();
    void ociosoDisparou();
    void abreParada(bool avisar, qint64 recuoMs);
    void mostraJanela();
    void carregaCategorias();
    void carregaMotivos(double idCategoria);
    void atualizaCronometro();
    void defineCronometro(const QString &texto);

    RegistroParada m_registro;
    FabricaJanelaParada m_fabrica;
    std::unique_ptr<JanelaParada> m_janela;
    std::function<void()> m_encerramento;
    platform::Temporizador *m_ocioso;
    platform::Temporizador *m_cronometro;
    QObject *m_filtro = nullptr; // ours, on the application

    QString m_nomeTerminal;
    TPrograma m_programa = TPrograma::EntradaProducao;
    double m_idLinha = 0;
    double m_idTabelaPcp = 0;
    bool m_vigiando = false;   // gerenciarParada ran: activity counts
    bool m_exibindo = false;
    bool m_logoff = false;
    bool m_encerrado = false;  // Logoff confirmed: nothing more is opened
    bool m_erroCronometroRegistrado = false;

    Parada m_parada;
    QList<ItemParada> m_categorias;
    QList<ItemParada> m_motivos;
    double m_categoriaAtual = 0;
    double m_categoriaSelecionada = 0;
    double m_motivoSelecionado = 0;
    QString m_textoCronometro = QStringLiteral("00:00:00");
};

} // namespace paradas
