#include "corrections/ControleParada.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "platform/Temporizador.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QThread>

Q_LOGGING_CATEGORY(lcParada, "orvex.paradas")

namespace paradas {

// Activity seen on its way to any object of the application: key presses, left and right
// button presses, and moving over an open menu (how a menu entry is selected). It only looks;
// every event goes on to its receiver and to the other filters.
class FiltroAtividade : public QObject {
public:
    explicit FiltroAtividade(ControleParada &controle) : m_controle(controle) {}

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress:
            m_controle.atividade();
            break;
        case QEvent::MouseButtonPress: {
            const auto botao = static_cast<QMouseEvent *>(evento)->button();
            if (botao == Qt::LeftButton || botao == Qt::RightButton)
                m_controle.atividade();
            break;
        }
        case QEvent::MouseMove:
            if (alvo && alvo->inherits("QMenu"))
                m_controle.atividade();
            break;
        default:
            break;
        }
        return false;
    }

private:
    ControleParada &m_controle;
};

namespace {

void avisa(host::Icone icone, const QString &texto)
{
    host::Interacao::atual().mensagem(icone, QString(), texto, host::Botoes::Ok);
}

// The message of a failed write: the system's text, and under it what went wrong (a lost
// connection says so in Portuguese).
QString comDetalhe(const QString &texto, std::exception_ptr erro)
{
    const QString detalhe = host::textoExcecao(erro).trimmed();
    return detalhe.isEmpty() ? texto : texto + QLatin1Char('\n') + detalhe;
}

} // namespace

ControleParada::ControleParada(host::Sessao sessao, FabricaJanelaParada fabrica, QObject *parent)
    : QObject(parent)
    , m_registro(std::move(sessao))
    , m_fabrica(std::move(fabrica))
    , m_encerramento(&ControleParada::encerramentoPadrao)
    , m_ocioso(new platform::Temporizador(this))
    , m_cronometro(new platform::Temporizador(1000, false, this))
    , m_nomeTerminal(m_registro.sessao().estacao.trimmed())
{
    m_ocioso->setInterval(RegistroParada::intervaloOciosoMs(QVariant()));
    connect(m_ocioso, &platform::Temporizador::timeout, this, &ControleParada::ociosoDisparou);
    connect(m_cronometro, &platform::Temporizador::timeout, this, &ControleParada::atualizaCronometro);
}

ControleParada::~ControleParada()
{
    if (m_filtro) {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(m_filtro);
        delete m_filtro;
    }
    // The window refers to us: it goes first.
    m_janela.reset();
}

void ControleParada::defineEncerramento(std::function<void()> encerramento)
{
    m_encerramento = encerramento ? std::move(encerramento) : std::function<void()>(&ControleParada::encerramentoPadrao);
}

void ControleParada::encerramentoPadrao()
{
    QCoreApplication::exit(0);
}

int ControleParada::intervaloOciosoMs() const
{
    return m_ocioso->interval();
}

void ControleParada::gerenciarParada(TPrograma programa, double linhaProducaoDefault)
{
    m_nomeTerminal = m_registro.sessao().estacao.trimmed();
    m_programa = programa;
    m_idLinha = linhaProducaoDefault;
    m_ocioso->setInterval(m_registro.intervaloOciosoMs());
    m_ocioso->stop();
    if (!m_filtro && QCoreApplication::instance()) {
        m_filtro = new FiltroAtividade(*this);
        QCoreApplication::instance()->installEventFilter(m_filtro);
    }
    m_vigiando = true;
    // Qt has no "the queue is empty" moment: the application counts as idle again right
    // after each counted event, so the count always runs from the last activity.
    m_ocioso->start();

    if (std::optional<Parada> aberta = m_registro.retomaParada(m_nomeTerminal)) {
        m_parada = *aberta;
        mostraJanela();
    }
}

void ControleParada::setIdTabelaPCP(double idTabelaPCP)
{
    m_idTabelaPcp = idTabelaPCP;
}

void ControleParada::atualizaLinhaProducao(double novaLinha)
{
    m_idLinha = novaLinha;
    atividade();
}

void ControleParada::ativaParadaProducao()
{
    if (m_exibindo || m_encerrado)
        return;
    abreParada(true, 0);
}

void ControleParada::registraImpressaoConfirmada()
{
    // The label worker may confirm from its own thread: the timers live on ours.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { atividade(); }, Qt::QueuedConnection);
        return;
    }
    atividade();
}

void ControleParada::atividade()
{
    if (!m_vigiando || m_encerrado)
        return;
    m_ocioso->start(); // restarts the count
}

void ControleParada::ociosoDisparou()
{
    m_ocioso->stop();
    if (!m_exibindo && !m_encerrado) {
        // Dated from the last activity, a full interval ago.
        const qint64 recuo = m_ocioso->interval();
        host::protegido([&] { abreParada(false, recuo); });
    }
    // Idle again: with no active order the next interval tries again.
    if (m_vigiando && !m_encerrado && !m_ocioso->isActive())
        m_ocioso->start();
}

void ControleParada::abreParada(bool avisar, qint64 recuoMs)
{
    const std::optional<OrdemAtiva> ordem = m_registro.ordemAtiva(m_programa, m_nomeTerminal, m_idLinha, m_idTabelaPcp);
    if (!ordem) {
        if (avisar)
            avisa(host::Icone::Aviso, kSemOrdemAtiva);
        return;
    }
    try {
        m_parada = m_registro.abreParada(*ordem, m_nomeTerminal, m_programa, recuoMs);
    } catch (...) {
        qCWarning(lcParada).noquote() << "stop not recorded:" << host::textoTecnico(std::current_exception());
        avisa(host::Icone::Aviso, comDetalhe(kErroInsercaoParada, std::current_exception()));
        return;
    }
    mostraJanela();
}

void ControleParada::mostraJanela()
{
    m_categoriaSelecionada = 0;
    m_motivoSelecionado = 0;
    m_logoff = false;
    carregaCategorias();
    defineCronometro(QStringLiteral("00:00:00"));
    emit paradaAlterada();
    if (!m_janela && m_fabrica)
        m_janela = m_fabrica(*this);
    if (!m_janela) {
        qCWarning(lcParada) << "no stop window: the stop stays open";
        return;
    }
    m_exibindo = true;
    m_erroCronometroRegistrado = false;
    m_cronometro->start();
    struct Fim {
        ControleParada *c;
        ~Fim()
        {
            c->m_cronometro->stop();
            c->m_exibindo = false;
        }
    } fim{this};
    m_janela->exibe();
    if (m_logoff) {
        m_encerrado = true;
        m_vigiando = false;
        m_ocioso->stop();
        m_encerramento();
    }
}

void ControleParada::carregaCategorias()
{
    m_categorias = m_registro.categorias();
    m_categoriaSelecionada = 0;
    emit categoriasRecarregadas();
    // The list opens on its first category.
    carregaMotivos(m_categorias.isEmpty() ? 0 : m_categorias.first().id);
    emit selecaoAlterada();
}

void ControleParada::carregaMotivos(double idCategoria)
{
    m_categoriaAtual = idCategoria;
    m_motivos = idCategoria != 0 ? m_registro.motivos(idCategoria) : QList<ItemParada>{};
    m_motivoSelecionado = 0;
    emit motivosRecarregados();
}

void ControleParada::selecionaCategoria(double idCategoria)
{
    // Another category lists its reasons (the reason choice goes with the old list); the
    // same one again leaves the reasons as they are.
    if (idCategoria != m_categoriaAtual)
        carregaMotivos(idCategoria);
    m_categoriaSelecionada = idCategoria;
    emit selecaoAlterada();
}

void ControleParada::selecionaMotivo(double idMotivo)
{
    m_motivoSelecionado = idMotivo;
    emit selecaoAlterada();
}

void ControleParada::listaRolada(ListaParada lista)
{
    double &selecao = lista == ListaParada::Categorias ? m_categoriaSelecionada : m_motivoSelecionado;
    if (selecao == 0)
        return;
    selecao = 0;
    emit selecaoAlterada();
}

bool ControleParada::solicitaFechamento()
{
    if (m_categoriaSelecionada == 0 || m_motivoSelecionado == 0) {
        avisa(host::Icone::Aviso, kMotivoObrigatorio);
        return false;
    }
    try {
        if (!m_registro.encerraParada(m_parada.id, m_motivoSelecionado))
            qCInfo(lcParada) << "stop" << m_parada.id << "was answered by another instance of" << m_nomeTerminal;
    } catch (...) {
        // The window closes anyway; the stop stays open and comes back at the next start.
        qCWarning(lcParada).noquote() << "stop end not recorded:" << host::textoTecnico(std::current_exception());
        avisa(host::Icone::Erro, comDetalhe(kErroGravarMotivo, std::current_exception()));
    }
    m_cronometro->stop();
    return true;
}

bool ControleParada::solicitaLogoff()
{
    // Nothing of the stop is pending: it was written when it opened and stays open.
    if (host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), kConfirmaLogoff, host::Botoes::SimNao)
        != host::mrSim)
        return false;
    m_logoff = true;
    return true;
}

QString ControleParada::formataCronometro(qint64 segundos)
{
    const qint64 s = qMax<qint64>(0, segundos);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void ControleParada::atualizaCronometro()
{
    // After a failure the clock stands still for this stop: a timer must not keep trying to
    // reconnect under the operator; the next action on the stop does.
    if (m_erroCronometroRegistrado)
        return;
    try {
        if (const std::optional<qint64> s = m_registro.segundosDecorridos(m_parada.id))
            defineCronometro(formataCronometro(*s));
    } catch (...) {
        qCWarning(lcParada).noquote() << "chronometer:" << host::textoTecnico(std::current_exception());
        m_erroCronometroRegistrado = true;
    }
}

void ControleParada::defineCronometro(const QString &texto)
{
    m_textoCronometro = texto;
    emit cronometroAlterado(texto);
}

} // namespace paradas
