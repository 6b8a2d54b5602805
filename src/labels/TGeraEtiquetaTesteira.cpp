#include "labels/TGeraEtiquetaTesteira.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "host/Interacao.h"
#include "labels/PreenchimentoZPL.h"
#include "labels/SaidaImpressora.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

Q_LOGGING_CATEGORY(lcTrabalho, "orvex.etiquetas.trabalho")

namespace etiquetas {

namespace {

// Runs through ports are serialised for their whole run: two jobs interleaved on one
// printer would mix their labels. Spooler runs queue their jobs and skip it.
std::mutex &travaImpressao()
{
    static std::mutex trava;
    return trava;
}

std::mutex &configuracaoMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<EtapasCaixa> &etapasInstaladas()
{
    static std::shared_ptr<EtapasCaixa> etapas;
    return etapas;
}

TGeraEtiquetaTesteira::ImpressaoLabel &impressaoDefinida()
{
    static TGeraEtiquetaTesteira::ImpressaoLabel impressao;
    return impressao;
}

QString textoErro(const std::exception &e)
{
    if (const auto *banco = dynamic_cast<const db::DatabaseError *>(&e))
        return banco->message();
    if (const auto *etiqueta = dynamic_cast<const ErroEtiqueta *>(&e))
        return etiqueta->mensagem();
    return QString::fromLocal8Bit(e.what());
}

bool isento(const QString &numeroCaixa)
{
    return numeroCaixa.toUpper() == QLatin1String("ISENTO");
}

// The request draws box numbers: none given, or more than one box with a given number.
bool precisaNumeroCaixa(const TEtiqueta &e)
{
    if (isento(e.numeroCaixa))
        return false;
    return e.numeroCaixa.trimmed().isEmpty() || e.qtdEtiquetas > 1;
}

} // namespace

struct FimExecucao {
    std::mutex mutex;
    std::condition_variable cv;
    bool fim = false;
};

namespace {

// Every run's thread, until it is joined: a thread still running library code when the host
// unloads the library would run code that is gone.
struct Execucao {
    std::weak_ptr<TGeraEtiquetaTesteira> trabalho;
    std::shared_ptr<FimExecucao> fim;
    std::thread thread;
    QString porta;
};

struct Execucoes {
    std::mutex mutex;
    std::list<Execucao> lista;
    std::atomic<bool> encerrando{false};
};

// Never destroyed: a thread left running at the process's end must not meet its destructor.
Execucoes &execucoes()
{
    static auto *e = new Execucoes;
    return *e;
}

bool terminou(FimExecucao &f)
{
    std::lock_guard lock(f.mutex);
    return f.fim;
}

// Joins the threads whose runs have ended (they only have their last instructions left).
void recolheTerminadas()
{
    std::list<Execucao> prontas;
    {
        Execucoes &e = execucoes();
        std::lock_guard lock(e.mutex);
        for (auto it = e.lista.begin(); it != e.lista.end();) {
            auto atual = it++;
            if (terminou(*atual->fim))
                prontas.splice(prontas.end(), e.lista, atual);
        }
    }
    for (Execucao &x : prontas)
        x.thread.join();
}

// Wakes a main thread sleeping in the event loop for a run's end. A plain event of Qt's own:
// a call of ours left queued would run after the library is gone.
void acordaPrincipal()
{
    static const int tipo = QEvent::registerEventType();
    if (QCoreApplication *app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new QEvent(QEvent::Type(tipo)));
}

// Waits for the run's end until the deadline. On the main thread it sleeps in the event loop,
// which wakes for the run's screen steps, its end and the deadline, never polling.
bool esperaFim(FimExecucao &f, QDeadlineTimer prazo, QEventLoop::ProcessEventsFlags eventos)
{
    QCoreApplication *app = QCoreApplication::instance();
    const bool principal = app && QThread::currentThread() == app->thread();
    std::unique_lock lock(f.mutex);
    auto acabou = [&f] { return f.fim; };
    while (!f.fim) {
        if (prazo.hasExpired())
            return false;
        if (principal) {
            lock.unlock();
            QTimer limite;
            if (!prazo.isForever()) {
                limite.setSingleShot(true);
                limite.start(std::max<qint64>(0, prazo.remainingTime()));
            }
            QCoreApplication::processEvents(eventos | QEventLoop::WaitForMoreEvents);
            lock.lock();
        } else if (prazo.isForever()) {
            f.cv.wait(lock, acabou);
        } else {
            f.cv.wait_for(lock, std::chrono::milliseconds(prazo.remainingTime()), acabou);
        }
    }
    return true;
}

} // namespace

void EtapasCaixa::instala(std::shared_ptr<EtapasCaixa> etapas)
{
    std::lock_guard lock(configuracaoMutex());
    etapasInstaladas() = std::move(etapas);
}

std::shared_ptr<EtapasCaixa> EtapasCaixa::instaladas()
{
    std::lock_guard lock(configuracaoMutex());
    return etapasInstaladas();
}

void TGeraEtiquetaTesteira::defineImpressao(ImpressaoLabel impressao)
{
    std::lock_guard lock(configuracaoMutex());
    impressaoDefinida() = std::move(impressao);
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira() = default;

std::shared_ptr<TGeraEtiquetaTesteira> TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta &etq, bool etqInterna,
                                                                        const host::Sessao &sessao)
{
    std::shared_ptr<TGeraEtiquetaTesteira> w(new TGeraEtiquetaTesteira());
    TEtiqueta &e = w->m_etiqueta;
    e = etq;
    // The worker frees its list as it credits it; the caller keeps its own.
    if (etq.listaLoteAbate)
        e.listaLoteAbate = std::make_shared<QList<TLoteAbate>>(*etq.listaLoteAbate);
    if (etqInterna) {
        // One label whose SQL uses the count prints all internal labels.
        e.etiquetaInterna = true;
        w->m_quantidadeEtiquetasInternas = e.qtdEtiquetas;
        e.qtdEtiquetas = 1;
    } else {
        e.Q_ParametrosAdicionais.clear();
        e.atualizarQuantidadeEtiquetasInternasImpressas = false;
        e.etiquetaInterna = false;
    }
    w->m_sessao = sessao;
    {
        std::lock_guard lock(configuracaoMutex());
        w->m_etapas = etapasInstaladas();
        w->m_imprime = impressaoDefinida();
    }
    if (!w->m_imprime)
        w->m_imprime = [](ContextoImpressao &ctx, bool secundaria) { return ImprimeEtiquetaLayout(ctx, secundaria); };

    const bool precisaEtapas = e.validaTesteira || e.geraLoteEntrada || e.geraProducaoAutomatica
                               || e.atualizaPrateleira || precisaNumeroCaixa(e);
    if (precisaEtapas && !w->m_etapas) {
        // Printing a box that was never numbered, checked or recorded would look like a
        // produced box; refuse the whole request instead.
        w->m_recusa = QCoreApplication::translate(
            "labels",
            "Pedido de etiqueta recusado: a numeração, a validação e o registro de caixas não estão disponíveis nesta estação.");
    } else {
        // Our own connection, so the screen and the worker never share a transaction. Only
        // its parameters are read from the caller's connection, here on the caller's thread;
        // connecting is the worker's, so a box read never waits for a server handshake.
        static std::atomic<int> contador{0};
        const QString base = e.dataBaseName.trimmed().isEmpty() ? sessao.conexao : e.dataBaseName.trimmed();
        const QString nome = QStringLiteral("etiqueta_trabalho_%1").arg(++contador);
        try {
            w->m_banco = db::Database::byName(base).preparaIrma(nome);
            w->m_sessao.conexao = nome;
        } catch (const db::DatabaseError &erro) {
            w->m_recusa = erro.message();
        }
    }

    recolheTerminadas();
    w->m_fim = std::make_shared<FimExecucao>();
    std::thread thread([self = w]() mutable {
        const std::shared_ptr<FimExecucao> fim = self->m_fim;
        self->executa();
        self.reset();
        {
            std::lock_guard lock(fim->mutex);
            fim->fim = true;
        }
        fim->cv.notify_all();
        acordaPrincipal();
    });
    Execucoes &ex = execucoes();
    std::lock_guard lock(ex.mutex);
    ex.lista.push_back(Execucao{w, w->m_fim, std::move(thread), e.portaImpressora});
    return w;
}

bool TGeraEtiquetaTesteira::encerrando()
{
    return execucoes().encerrando.load();
}

void TGeraEtiquetaTesteira::permiteExecucoes()
{
    execucoes().encerrando.store(false);
    saida::interrompeEnvios(false);
}

bool TGeraEtiquetaTesteira::encerraTodos(int limiteMs)
{
    Execucoes &ex = execucoes();
    ex.encerrando.store(true);
    // Asked to stop before their sendings are cut short, so none goes on to its next box.
    {
        std::lock_guard lock(ex.mutex);
        for (Execucao &x : ex.lista) {
            if (const std::shared_ptr<TGeraEtiquetaTesteira> t = x.trabalho.lock())
                t->Terminate();
        }
    }
    saida::interrompeEnvios(true);
    // Screen steps already queued run (and are skipped) while we wait; the operator's input
    // waits for the unload. A run asked for meanwhile (a scanner's packet) never begins, but
    // its thread is waited for too.
    const QDeadlineTimer prazo(limiteMs);
    std::list<Execucao> bloqueadas;
    for (;;) {
        std::list<Execucao> lista;
        {
            std::lock_guard lock(ex.mutex);
            lista.swap(ex.lista);
        }
        if (lista.empty())
            break;
        for (Execucao &x : lista) {
            if (const std::shared_ptr<TGeraEtiquetaTesteira> t = x.trabalho.lock())
                t->Terminate();
        }
        for (auto it = lista.begin(); it != lista.end();) {
            auto atual = it++;
            if (esperaFim(*atual->fim, prazo, QEventLoop::ExcludeUserInputEvents)) {
                atual->thread.join();
                continue;
            }
            qCCritical(lcTrabalho).noquote()
                << QStringLiteral("LibExit: o trabalho de etiqueta da porta \"%1\" não terminou em %2 ms: o "
                                  "dispositivo não responde. A biblioteca fica carregada enquanto ele roda.")
                       .arg(atual->porta)
                       .arg(limiteMs);
            bloqueadas.splice(bloqueadas.end(), lista, atual);
        }
    }
    if (bloqueadas.empty())
        return true;
    std::lock_guard lock(ex.mutex);
    ex.lista.splice(ex.lista.end(), bloqueadas);
    return false;
}

void TGeraEtiquetaTesteira::executa()
{
    std::unique_lock<std::mutex> trava(travaImpressao(), std::defer_lock);
    auto avisa = [this](const QString &texto) {
        try {
            mensagem(texto, 12, true);
        } catch (...) {
        }
    };
    try {
        // The printing lock comes first: a run waiting for its turn holds no server connection.
        if (m_recusa.isEmpty() && !m_etiqueta.usaSpoolImpressora)
            trava.lock();
        // The library is being unloaded: a run that had not begun never begins.
        const bool desiste = encerrando();
        if (m_recusa.isEmpty() && m_banco && !desiste) {
            try {
                m_banco->open();
            } catch (const db::DatabaseError &erro) {
                m_recusa = erro.message();
            }
        }
        if (!m_recusa.isEmpty()) {
            // The operator reads it while the other runs print.
            if (trava.owns_lock())
                trava.unlock();
            avisa(m_recusa);
        } else if (!desiste) {
            processa();
        }
    } catch (const AbortaExecucao &) {
        // A silent stop: whoever asked for it has told the operator.
    } catch (const std::exception &erro) {
        avisa(textoErro(erro));
    } catch (...) {
    }
    // The connection is closed before the run reports its end, so a caller that saw the end
    // finds nothing of the worker left on the server.
    liberaRecursos();
    m_processoTerminado.store(true);
    if (trava.owns_lock())
        trava.unlock();
}

void TGeraEtiquetaTesteira::processa()
{
    TEtiqueta &e = m_etiqueta;
    m_processoTerminado.store(false);
    e.iteracaoEtiquetas = 0;

    if (m_sessao.empresa > 0) {
        // Layout queries written for the screen's connection may read the session's company.
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringLiteral("CALL pkg_orvex.set_empresa(:empresa)"));
        q.paramByName(QStringLiteral("empresa")).setValue(m_sessao.empresa);
        q.execSql();
    }

    const std::shared_ptr<TelaEtiqueta> tela = e.tela;
    if (tela && tela->BarraStatus) {
        const QString texto = QCoreApplication::translate("labels", "Etiquetas : 1 de %1").arg(e.qtdEtiquetas);
        naThreadPrincipal([&] { tela->BarraStatus(texto); });
    }
    if (e.qtdEtiquetas <= 0)
        e.qtdEtiquetas = 1;
    if (tela && tela->BarraProgressao) {
        const int maximo = e.qtdEtiquetas;
        naThreadPrincipal([&] { tela->BarraProgressao(maximo, 0); });
    }
    for (int caixa = 1; caixa <= e.qtdEtiquetas && !m_terminar.load(); ++caixa)
        processaCaixa();
}

void TGeraEtiquetaTesteira::processaCaixa()
{
    TEtiqueta &e = m_etiqueta;
    ++e.iteracaoEtiquetas;

    if (!isento(e.numeroCaixa) && (e.numeroCaixa.trimmed().isEmpty() || e.iteracaoEtiquetas > 1)) {
        if (!m_etapas)
            throw std::logic_error("box numbering is not installed");
        e.numeroCaixa = m_etapas->GeraNumeroCaixa(*this);
    }

    validouEtq = true;
    e.retornoValidacaoTesteira = true;

    if (e.validaTesteira) {
        m_etapas->ValidaCaixa(*this);
        if (e.etiquetaRetornoMateriaPrima) {
            e.pesoRetornoMateriaPrima -= e.pesoLiquido;
            e.qtdeEtiquetaRetorno -= 1;
            if (!validouEtq)
                throw AbortaExecucao{};
        }
    }
    if (validouEtq && e.geraLoteEntrada) {
        e.producao = 1;
        m_etapas->GravaLoteEntrada(*this);
    }
    if (e.atualizaLoteAbate == 1 && validouEtq)
        creditaLotesAbate();
    if (validouEtq && e.atualizaPrateleira)
        m_etapas->AlocaPrateleira(*this); // a failure cancels the box inside the step

    if (validouEtq && e.imprimeTesteira)
        imprimeCaixa();

    e.retornoValidacaoTesteira = validouEtq;
    telaAposCaixa();

    if (validouEtq) {
        if (etiquetaImpressa || !e.imprimeTesteira)
            painelConfirmacao();
        else
            e.retornoValidacaoTesteira = false;
    } else {
        e.retornoValidacaoTesteira = etiquetaImpressa;
    }
}

bool TGeraEtiquetaTesteira::imprimeCaixa()
{
    const bool segundaVia = m_etiqueta.seta2ViaImpressa;
    if (segundaVia)
        registraSegundaVia();

    auto desfaz = [&] {
        if (!segundaVia)
            return;
        try {
            marcaSegundaVia(0);
        } catch (...) {
            // The error that stopped the label is the one the operator sees.
        }
    };
    bool impressa = false;
    try {
        impressa = m_imprime(*this, false);
        etiquetaImpressa = impressa;
        if (impressa) {
            impressa = m_imprime(*this, true);
            etiquetaImpressa = impressa;
        }
    } catch (...) {
        // Whatever stopped the label, the box has none: never keep it marked as printed.
        etiquetaImpressa = false;
        desfaz();
        throw;
    }
    if (!impressa && segundaVia)
        marcaSegundaVia(0);
    return impressa;
}

void TGeraEtiquetaTesteira::registraSegundaVia()
{
    const TEtiqueta &e = m_etiqueta;
    db::Transaction t(*m_banco);
    {
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringLiteral("UPDATE /*PRG #8214*/ orvex_pcp.lote_entrada SET segunda_via = 1 "
                                "WHERE numero_caixa = CAST(:numero_caixa AS varchar)"));
        q.paramByName(QStringLiteral("numero_caixa")).setValue(e.numeroCaixa);
        q.execSql();
    }
    {
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(QStringLiteral("INSERT INTO /*PRG #8214*/ orvex_pcp.segunda_via "
                                "(id_lote_entrada, id_motivo_segunda_via, estacao) "
                                "VALUES (CAST(:id_lote_entrada AS numeric), CAST(:id_motivo AS numeric), "
                                "CAST(:estacao AS varchar))"));
        q.paramByName(QStringLiteral("id_lote_entrada")).setValue(e.idLoteEntrada);
        q.paramByName(QStringLiteral("id_motivo")).setValue(e.idMotivoSegundaVia);
        q.paramByName(QStringLiteral("estacao")).setValue(e.nomeTerminal);
        q.execSql();
    }
    t.commit();
}

void TGeraEtiquetaTesteira::marcaSegundaVia(int valor)
{
    db::Transaction t(*m_banco);
    db::Query q(nullptr, m_sessao.conexao);
    q.setSql(QStringLiteral("UPDATE /*PRG #8214*/ orvex_pcp.lote_entrada SET segunda_via = CAST(:valor AS numeric) "
                            "WHERE numero_caixa = CAST(:numero_caixa AS varchar)"));
    q.paramByName(QStringLiteral("valor")).setValue(valor);
    q.paramByName(QStringLiteral("numero_caixa")).setValue(m_etiqueta.numeroCaixa);
    q.execSql();
    t.commit();
}

void TGeraEtiquetaTesteira::creditaLotesAbate()
{
    // Taken out of the request: later boxes of the run credit nothing.
    const std::shared_ptr<QList<TLoteAbate>> lista = std::move(m_etiqueta.listaLoteAbate);
    m_etiqueta.listaLoteAbate.reset();
    if (!lista)
        return;
    try {
        for (const TLoteAbate &lote : std::as_const(*lista)) {
            db::Transaction t(*m_banco);
            db::Query q(nullptr, m_sessao.conexao);
            q.setSql(QStringLiteral(
                "WITH atualizado AS ("
                " UPDATE orvex_pcp.lote_entrada_lote_abate"
                " SET quantidade_peca = quantidade_peca + CAST(:quantidade AS numeric)"
                " WHERE id_lote_entrada = CAST(:id_lote_entrada AS numeric)"
                " AND id_lote_abate = CAST(:id_lote_abate AS numeric)"
                " RETURNING 1) "
                "INSERT INTO orvex_pcp.lote_entrada_lote_abate"
                " (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca) "
                "SELECT nextval('orvex_pcp.sq_lote_entrada_lote_abate'), CAST(:id_lote_entrada AS numeric),"
                " CAST(:id_lote_abate AS numeric), CAST(:quantidade AS numeric) "
                "WHERE NOT EXISTS (SELECT 1 FROM atualizado)"));
            q.paramByName(QStringLiteral("quantidade")).setValue(lote.quantidadePeca);
            q.paramByName(QStringLiteral("id_lote_entrada")).setValue(m_etiqueta.idLoteEntradaGerado);
            q.paramByName(QStringLiteral("id_lote_abate")).setValue(lote.idLoteAbate);
            q.execSql();
            t.commit();
        }
    } catch (const std::exception &erro) {
        const char *const fonte = QT_TRANSLATE_NOOP("labels", "Problemas ao gerar Etiqueta Testeira! \n");
        mensagem(QCoreApplication::translate("labels", fonte) + textoErro(erro), 12, true);
        // The reason stored is the system's own text, whatever the operator reads.
        CancelaCaixa(QStringLiteral("06-") + QString::fromUtf8(fonte) + textoErro(erro));
        throw AbortaExecucao{};
    }
}

void TGeraEtiquetaTesteira::telaAposCaixa()
{
    const std::shared_ptr<TelaEtiqueta> tela = m_etiqueta.tela;
    if (!tela)
        return;
    const int iteracao = m_etiqueta.iteracaoEtiquetas;
    const int quantidade = m_etiqueta.qtdEtiquetas;
    naThreadPrincipal([&] {
        auto ignora = [](const std::function<void()> &passo) {
            try {
                passo();
            } catch (...) {
            }
        };
        if (tela->BarraProgressao)
            ignora([&] { tela->BarraProgressao(quantidade, iteracao); });
        if (tela->BarraStatus)
            ignora([&] {
                tela->BarraStatus(
                    QCoreApplication::translate("labels", "Etiquetas Impressas: %1 de %2").arg(iteracao).arg(quantidade));
            });
        if (tela->Q_Rastreabilidade)
            ignora(tela->Q_Rastreabilidade);
        if (tela->Q_Resumo)
            ignora(tela->Q_Resumo);
        if (tela->Q_BuscaPallet) {
            try {
                tela->Q_BuscaPallet();
            } catch (...) {
                mensagem(QCoreApplication::translate("labels", "Problemas com a impressão da Etiqueta Pallet!"), 20, true);
            }
        }
        if (tela->Q_SaldoProducao)
            ignora(tela->Q_SaldoProducao);
    });
}

void TGeraEtiquetaTesteira::painelConfirmacao()
{
    const std::shared_ptr<TelaEtiqueta> tela = m_etiqueta.tela;
    if (!tela || !tela->pnlConfirmaPesagem || encerrando())
        return;
    naThreadPrincipal([&] { tela->pnlConfirmaPesagem(true); });
    // On this thread: the screen keeps running while the panel shows.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    naThreadPrincipal([&] { tela->pnlConfirmaPesagem(false); });
}

void TGeraEtiquetaTesteira::mensagem(const QString &texto, int tamanhoFonte, bool somErro)
{
    const QString limpo = texto.trimmed();
    if (encerrando()) {
        // Nobody is left to read it: the library is being unloaded.
        qCWarning(lcTrabalho).noquote() << limpo;
        return;
    }
    const std::shared_ptr<TelaEtiqueta> tela = m_etiqueta.tela;
    naThreadPrincipal([&] {
        if (tela && tela->mensagem)
            tela->mensagem(limpo, tamanhoFonte, somErro);
        else
            host::Interacao::atual().mensagem(somErro ? host::Icone::Erro : host::Icone::Informacao, QString(),
                                              limpo, host::Botoes::Ok);
    });
}

void TGeraEtiquetaTesteira::CancelaCaixa(const QString &motivo)
{
    // Without the box steps nothing was written, so there is nothing to undo.
    if (m_etapas)
        m_etapas->CancelaCaixa(*this, motivo);
}

void TGeraEtiquetaTesteira::MarcaClassificacaoFinal()
{
    const TEtiqueta &e = m_etiqueta;
    if (!e.setaImpressaoClassificacaoFinalRastreabilidade || e.cracha.trimmed().isEmpty())
        return;
    const QString chaves = QStringLiteral(" WHERE substr(cracha, 1, 4) = substr(CAST(:cracha AS varchar), 1, 4)"
                                          " AND data_abate = :data_abate AND codigo_empresa = CAST(:empresa AS numeric)");
    auto executa = [&](const QString &sql, const QString &condicao) {
        db::Query q(nullptr, m_sessao.conexao);
        q.setSql(sql + chaves + condicao);
        q.paramByName(QStringLiteral("cracha")).setValue(e.cracha);
        db::Param &data = q.paramByName(QStringLiteral("data_abate"));
        data.setDataType(db::ParamType::Date);
        data.setValue(e.dataAbate.typeId() == QMetaType::QDateTime ? QVariant(e.dataAbate.toDateTime().date())
                                                                     : e.dataAbate);
        q.paramByName(QStringLiteral("empresa")).setValue(e.codigoEmpresa);
        q.execSql();
        return q.rowsAffected();
    };
    try {
        db::Transaction t(*m_banco);
        const QString marcaImpressa = QStringLiteral("UPDATE /*PRG #8214*/ orvex_pec.registro_abate SET imprimiu = 1");
        if (e.seta2ViaImpressa) {
            const int segundas = executa(QStringLiteral("UPDATE /*PRG #8214*/ orvex_pec.registro_abate"
                                                        " SET segunda_via = 1, usuario_segunda_via = TRIM(session_user)"),
                                         QStringLiteral(" AND coalesce(imprimiu, 0) = 1"));
            if (segundas == 0)
                executa(marcaImpressa, QString());
        } else {
            executa(marcaImpressa, QString());
        }
        t.commit();
    } catch (const db::DatabaseError &erro) {
        mensagem(erro.message(), 12, true);
    }
}

bool TGeraEtiquetaTesteira::aguardaFim(int limiteMs)
{
    return esperaFim(*m_fim, limiteMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(limiteMs),
                     QEventLoop::AllEvents);
}

void TGeraEtiquetaTesteira::naThreadPrincipal(const std::function<void()> &passo)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        passo();
        return;
    }
    if (encerrando())
        return;
    std::exception_ptr erro;
    QMetaObject::invokeMethod(
        app,
        [&] {
            // Queued before LibExit began, run while it waits: the screens are going.
            if (encerrando())
                return;
            try {
                passo();
            } catch (...) {
                erro = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (erro)
        std::rethrow_exception(erro);
}

void TGeraEtiquetaTesteira::liberaRecursos()
{
    m_banco.reset();
    m_etiqueta.tela.reset();
    m_etiqueta.listaLoteAbate.reset();
    m_etiqueta.Q_EtiquetaInterna.clear();
    m_etiqueta.Q_ParametrosAdicionais.clear();
    m_etapas.reset();
    m_imprime = nullptr;
}

} // namespace etiquetas
