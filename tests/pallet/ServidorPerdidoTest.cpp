// The pallet reading when the database server goes away: a session cut around the commit of
// a box, and a primary that dies while its streaming standby is promoted.

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "host/Guarda.h"
#include "pallet/LeituraPallet.h"
#include "support/BancoTeste.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using pallet::LeituraPallet;

namespace {

QString numeroCaixa(int id)
{
    return QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0'));
}
QString codigoCaixa(int id)
{
    return QStringLiteral("00") + numeroCaixa(id);
}

// One product, one chamber, pallet 7010 (40 boxes) and free boxes 1 to 6, in place of the
// demo plant's pallets and boxes.
void plantaMinima(PGconn *c)
{
    const QStringList comandos{
        QStringLiteral("call pkg_orvex.set_empresa(1)"),
        QStringLiteral("delete from orvex_pcp.lote_entrada"),
        QStringLiteral("delete from orvex_pcp.pallet"),
        QStringLiteral("delete from orvex_pcp.item_parametro_codigo_barras"),
        QStringLiteral("delete from orvex_pcp.parametro_codigo_barras"),
        QStringLiteral("delete from orvex_pcp.parametro_numero_etiqueta"),
        QStringLiteral("insert into orvex_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao) "
                       "values (12, 12, 'Caixa teste')"),
        QStringLiteral("insert into orvex_pcp.item_parametro_codigo_barras (id_item_param_codigo_barras, "
                       "id_parametro_codigo_barras, sequencia, coluna_relacionada, posicao, qtd_digitos) "
                       "values (1201, 12, 1, 'NUMERO_CAIXA', 3, 10)"),
        QStringLiteral("insert into orvex_pcp.parametros (codigo_empresa) values (1) on conflict (codigo_empresa) do nothing"),
        QStringLiteral("update orvex_pcp.parametros set mensagem_automatica = 0, utiliza_bloq_destino_pallet_ov = 0 "
                       "where codigo_empresa = 1"),
        QStringLiteral("insert into orvex_ven.linha (id_linha, descricao, origem) values (71, 'Linha A', 'A')"),
        QStringLiteral("insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, "
                       "quantidade_caixa_pallet, id_linha) values (7100, '7100', 'Produto', 40, 71)"),
        QStringLiteral("insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) "
                       "values (7090, 7090, 'Câmara', 1, 1)"),
        QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara) "
                       "values (7010, 'N', 'I', 7100, 7090)"),
        QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                       "codigo_empresa, peso, data_producao) select g, lpad(g::text, 10, '0'), 7100, 1, 20 + g, "
                       "date '2025-03-03' from generate_series(1, 6) g"),
    };
    for (const QString &c0 : comandos)
        teste::sql(c, c0);
}

// Where box `id` is: "7010" or "" (on no pallet), and on how many pallets rows of its number sit.
QString palletDaCaixa(PGconn *c, int id)
{
    return teste::sql(c, QStringLiteral("select coalesce(id_pallet::text, '') || '/' || "
                                        "(select count(*) from orvex_pcp.lote_entrada o where o.numero_caixa = l.numero_caixa "
                                        "and o.id_pallet is not null) from orvex_pcp.lote_entrada l where id_lote_entrada = $1"),
                      {QString::number(id)});
}

// The pallet procedures' invariants: each pallet weighs what its counted boxes weigh, holds
// no more than its product allows, and no box number is on two pallets. Empty when they hold.
QString invariantes(PGconn *c)
{
    return teste::sql(c, QStringLiteral(
        "select concat_ws(';', "
        " (select string_agg('peso ' || p.id_pallet, ',') from orvex_pcp.pallet p"
        "   where p.peso <> coalesce((select sum(l.peso) from orvex_pcp.lote_entrada l where l.id_pallet = p.id_pallet"
        "     and pkg_pallet.caixa_contada(l.expedido, l.cancelado, l.id_item_pedido_lote)), 0)),"
        " (select string_agg('cheio ' || p.id_pallet, ',') from orvex_pcp.pallet p"
        "   join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto"
        "   where p.tipo = 'N' and pr.quantidade_caixa_pallet > 0"
        "     and pkg_pallet.caixas_contadas(p.id_pallet) > pr.quantidade_caixa_pallet),"
        " (select string_agg('duas vezes ' || numero_caixa, ',') from (select numero_caixa from orvex_pcp.lote_entrada"
        "   where id_pallet is not null and id_item_pedido_lote is null group by numero_caixa having count(*) > 1) d))"));
}

// What the reading showed and did, as the pallet screen wires it.
struct Operador {
    QStringList mensagens; // notices of the reading and errors that reached the screen's guard
    int oks = 0;
    QStringList listas;
    QStringList etiquetas;

    std::unique_ptr<LeituraPallet> leitura(const QString &palletAtual)
    {
        pallet::AcoesLeitura a;
        a.mensagem = [this](const QString &t, pallet::Texto, pallet::TipoMensagem) {
            mensagens << t;
            return 1;
        };
        a.somOk = [this] { ++oks; };
        a.atualizaLista = [this](const QString &n) { listas << n; };
        a.imprimeEtiquetaCaixa = [this](const QString &n) { etiquetas << n; };
        auto l = std::make_unique<LeituraPallet>(host::Sessao{}, std::move(a));
        l->numero_pallet = palletAtual;
        return l;
    }

    // A scanned code as the screen's handler runs it: what escapes goes to the guard.
    void le(LeituraPallet &l, const QString &codigo)
    {
        host::protegido([&] { l.ComDataPacketLeitorPacket(codigo); });
    }

    void limpa()
    {
        mensagens.clear();
        oks = 0;
        listas.clear();
        etiquetas.clear();
    }
};

// The guard shows errors in a message box; here they join the operator's notices.
class GanchoMensagens {
public:
    explicit GanchoMensagens(QStringList &destino)
    {
        host::instalaGanchoExcecao([&destino](std::exception_ptr e) { destino << host::textoExcecao(e); });
    }
    ~GanchoMensagens() { host::instalaGanchoExcecao({}); }
};

// The host's own session steps, run again when the library resets its handle.
void passosDoHost(db::Database &banco)
{
    banco.afterConnect = [](db::Database &d) { d.execDirect(QStringLiteral("call pkg_orvex.set_empresa(1)")); };
}

// A relay on a Unix socket in front of the test cluster's socket. Armed, it cuts the next
// session that commits, just before or just after the COMMIT reaches the server; it can also
// turn new sessions away, as a server that is not back yet.
class Retransmissor {
public:
    enum class Corte { Nenhum, AntesDoCommit, DepoisDoCommit };

    Retransmissor(const QString &socketServidor, const QString &porta)
        : m_destino(socketServidor.toUtf8())
    {
        m_socket = (m_pasta.path() + QStringLiteral("/.s.PGSQL.") + porta).toUtf8();
        m_escuta = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a = endereco(m_socket);
        if (::bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_escuta, 8) != 0)
            ADD_FAILURE() << "relay cannot listen on " << m_socket.constData();
        if (::pipe2(m_parar, O_CLOEXEC) != 0)
            ADD_FAILURE() << "pipe";
        m_laco = std::thread([this] { laco(); });
    }
    ~Retransmissor()
    {
        const char x = 0;
        if (::write(m_parar[1], &x, 1) != 1)
            std::perror("relay");
        m_laco.join();
        for (Par &p : m_pares)
            fecha(p);
        ::close(m_escuta);
        ::close(m_parar[0]);
        ::close(m_parar[1]);
    }

    QString pasta() const { return m_pasta.path(); }
    void arma(Corte c) { m_corte = c; }
    void recusaNovas(bool r) { m_recusa = r; }
    int cortes() const { return m_cortes; }

private:
    struct Par {
        int cliente = -1;
        int servidor = -1;
        bool inicio = true;     // the startup packet has no type byte
        QByteArray pendente;    // client bytes of a message not yet complete
    };

    static sockaddr_un endereco(const QByteArray &caminho)
    {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", caminho.constData());
        return a;
    }

    static bool envia(int fd, const char *dados, qsizetype n)
    {
        while (n > 0) {
            const ssize_t k = ::send(fd, dados, size_t(n), MSG_NOSIGNAL);
            if (k <= 0)
                return false;
            dados += k;
            n -= k;
        }
        return true;
    }

    static void fecha(Par &p)
    {
        if (p.cliente >= 0)
            ::close(p.cliente);
        if (p.servidor >= 0)
            ::close(p.servidor);
        p.cliente = p.servidor = -1;
    }

    void aceita()
    {
        const int c = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0)
            return;
        if (m_recusa) {
            ::close(c);
            return;
        }
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a = endereco(m_destino);
        if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(s);
            ::close(c);
            return;
        }
        Par par;
        par.cliente = c;
        par.servidor = s;
        m_pares.push_back(par);
    }

    // Client bytes go on whole messages at a time, so a COMMIT can be told apart.
    bool doCliente(Par &p)
    {
        char buf[8192];
        const ssize_t k = ::recv(p.cliente, buf, sizeof buf, 0);
        if (k <= 0)
            return false;
        p.pendente.append(buf, k);
        for (;;) {
            const int cabeca = p.inicio ? 4 : 5;
            if (p.pendente.size() < cabeca)
                return true;
            const auto *b = reinterpret_cast<const unsigned char *>(p.pendente.constData() + cabeca - 4);
            const qsizetype tamanho = (qsizetype(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]) + cabeca - 4;
            if (p.pendente.size() < tamanho)
                return true;
            const QByteArray msg = p.pendente.left(tamanho);
            p.pendente.remove(0, tamanho);
            if (p.inicio) {
                p.inicio = tamanho == 8; // an encryption request comes before the real startup
            } else if (msg.at(0) == 'Q' && msg.mid(5) == QByteArray("COMMIT", 7) && m_corte != Corte::Nenhum) {
                const Corte c = m_corte.exchange(Corte::Nenhum);
                if (c == Corte::DepoisDoCommit) {
                    envia(p.servidor, msg.constData(), msg.size());
                    // The server answers once the commit is done; the answer never arrives.
                    pollfd r{p.servidor, POLLIN, 0};
                    ::poll(&r, 1, 30000);
                }
                ++m_cortes;
                return false;
            }
            if (!envia(p.servidor, msg.constData(), msg.size()))
                return false;
        }
    }

    void laco()
    {
        for (;;) {
            std::vector<pollfd> fds{{m_parar[0], POLLIN, 0}, {m_escuta, POLLIN, 0}};
            for (const Par &p : m_pares) {
                fds.push_back({p.cliente, POLLIN, 0});
                fds.push_back({p.servidor, POLLIN, 0});
            }
            if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0)
                continue;
            if (fds[0].revents)
                return;
            for (size_t i = 0; i < m_pares.size(); ++i) {
                Par &p = m_pares[i];
                bool vivo = true;
                if (fds[2 + 2 * i].revents)
                    vivo = doCliente(p);
                if (vivo && fds[3 + 2 * i].revents) {
                    char buf[8192];
                    const ssize_t k = ::recv(p.servidor, buf, sizeof buf, 0);
                    vivo = k > 0 && envia(p.cliente, buf, k);
                }
                if (!vivo)
                    fecha(p);
            }
            std::erase_if(m_pares, [](const Par &p) { return p.cliente < 0; });
            if (fds[1].revents)
                aceita();
        }
    }

    QTemporaryDir m_pasta{QStringLiteral("/tmp/orvex-rel-XXXXXX")};
    QByteArray m_destino;
    QByteArray m_socket;
    int m_escuta = -1;
    int m_parar[2] = {-1, -1};
    std::vector<Par> m_pares;
    std::atomic<Corte> m_corte{Corte::Nenhum};
    std::atomic<bool> m_recusa{false};
    std::atomic<int> m_cortes{0};
    std::thread m_laco;
};

class CommitPerdidoTest : public teste::BancoTeste {
protected:
    void SetUp() override
    {
        BancoTeste::SetUp();
        if (!host)
            return;
        plantaMinima(host);
        const QString base = teste::conninfoBase();
        const QString porta = teste::valorConninfo(base, "port");
        rele = std::make_unique<Retransmissor>(teste::valorConninfo(base, "host") + QStringLiteral("/.s.PGSQL.") + porta, porta);
        // The host's connection goes through the relay; ours (host) goes straight.
        const QString viaRele = conninfo() + QStringLiteral(" host=") + rele->pasta();
        hostRele = PQconnectdb(viaRele.toUtf8().constData());
        ASSERT_EQ(PQstatus(hostRele), CONNECTION_OK) << PQerrorMessage(hostRele);
        banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        passosDoHost(*banco);
        banco->adopt(hostRele);
    }
    void TearDown() override
    {
        banco.reset();
        if (hostRele)
            PQfinish(hostRele);
        rele.reset();
        BancoTeste::TearDown();
    }

    std::unique_ptr<Retransmissor> rele;
    PGconn *hostRele = nullptr;
    std::unique_ptr<db::Database> banco;
};

// The box's CALL ran and the session was cut around its COMMIT: the reading asks the server
// again instead of calling again, and tells the operator what it found.
TEST_F(CommitPerdidoTest, BoxCutAroundItsCommitIsOnThePalletOnceOrReportedNotRecorded)
{
    const QString perdida = db::DatabaseError::mensagemConexaoPerdida();
    struct Caso {
        const char *nome;
        Retransmissor::Corte corte;
        bool servidorVolta;     // the reconnection right after the cut works
        QString palletDepois;   // where the box is afterwards: "7010/1" or "/0"
        QStringList mensagens;  // what the operator read
        int oks;
        QStringList etiquetas;
    };
    const Caso casos[] = {
        {"commit landed, server back", Retransmissor::Corte::DepoisDoCommit, true, QStringLiteral("7010/1"), {}, 1,
         {numeroCaixa(1)}},
        {"commit never sent, server back", Retransmissor::Corte::AntesDoCommit, true, QStringLiteral("/0"),
         {perdida + QStringLiteral("\r") + pallet::kProblemasInsercao + QStringLiteral("\r") + pallet::kProcessoCancelado},
         0, {}},
        {"commit landed, server not back", Retransmissor::Corte::DepoisDoCommit, false, QStringLiteral("7010/1"),
         {perdida + QStringLiteral("\r") + pallet::kLeituraNaoConfirmada}, 0, {}},
        {"commit never sent, server not back", Retransmissor::Corte::AntesDoCommit, false, QStringLiteral("/0"),
         {perdida + QStringLiteral("\r") + pallet::kLeituraNaoConfirmada}, 0, {}},
    };
    int caixa = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++caixa;
        Operador op;
        GanchoMensagens gancho(op.mensagens);
        auto l = op.leitura(QStringLiteral("7010"));
        rele->arma(c.corte);
        rele->recusaNovas(!c.servidorVolta);
        const int cortes = rele->cortes();
        op.le(*l, codigoCaixa(caixa));
        EXPECT_EQ(rele->cortes(), cortes + 1) << "the session was not cut at its commit";
        EXPECT_EQ(palletDaCaixa(host, caixa), c.palletDepois);
        EXPECT_EQ(op.mensagens, c.mensagens);
        EXPECT_EQ(op.oks, c.oks);
        EXPECT_EQ(op.etiquetas, c.etiquetas) << "a label only for a box known to be on the pallet";
        EXPECT_FALSE(op.listas.isEmpty()) << "the list shows what the server holds";

        // Reading the box again is safe in every case: it goes on, or is already there.
        rele->recusaNovas(false);
        op.limpa();
        op.le(*l, codigoCaixa(caixa));
        EXPECT_EQ(palletDaCaixa(host, caixa), QStringLiteral("7010/1"));
        if (c.palletDepois.startsWith(QStringLiteral("7010")))
            EXPECT_EQ(op.mensagens, QStringList{pallet::kJaPertenceAoPallet + QStringLiteral("7010!")});
        else
            EXPECT_EQ(op.mensagens, QStringList{}) << "the second reading puts the box on";
    }
    EXPECT_EQ(invariantes(host), QString());
}

// ---- a primary and its promoted standby ----

class ParServidoresTest : public ::testing::Test {
protected:
    static QString script() { return QStringLiteral(ORVEX_PG_PAR); }

    static bool roda(const QStringList &args, int limiteMs = 90000)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(script(), args);
        if (!p.waitForFinished(limiteMs)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    void SetUp() override
    {
        pasta = QStringLiteral("/tmp/orvex-par-%1").arg(QCoreApplication::applicationPid());
        roda({QStringLiteral("cleanup"), pasta});
        ASSERT_TRUE(roda({QStringLiteral("setup"), pasta, QString::number(kPorta)})) << "the server pair did not start";
    }
    void TearDown() override { roda({QStringLiteral("cleanup"), pasta}); }

    QString socket(const char *cluster) const { return pasta + QLatin1Char('/') + QLatin1String(cluster) + QStringLiteral("/sock"); }
    QString direto(const char *cluster, int porta) const
    {
        return QStringLiteral("host=%1 port=%2 user=orvex dbname=orvex").arg(socket(cluster)).arg(porta);
    }

    // The standby is listed first: only target_session_attrs takes the client to the primary.
    QString multiHost() const
    {
        return QStringLiteral("host=%1,%2 port=%3,%4 user=orvex dbname=orvex target_session_attrs=read-write connect_timeout=5")
            .arg(socket("reserva"), socket("primario"))
            .arg(kPorta + 1)
            .arg(kPorta);
    }

    static constexpr int kPorta = 54401;
    QString pasta;
};

TEST_F(ParServidoresTest, PalletScreenCarriesOnAfterTheStandbyIsPromoted)
{
    PGconn *primario = PQconnectdb(direto("primario", kPorta).toUtf8().constData());
    ASSERT_EQ(PQstatus(primario), CONNECTION_OK) << PQerrorMessage(primario);
    plantaMinima(primario);
    PQfinish(primario);

    // The host connects on the pair and hands its handle over, as the stand-in host does.
    PGconn *hostPar = PQconnectdb(multiHost().toUtf8().constData());
    ASSERT_EQ(PQstatus(hostPar), CONNECTION_OK) << PQerrorMessage(hostPar);
    EXPECT_EQ(QString::fromUtf8(PQport(hostPar)), QString::number(kPorta)) << "a read-write session is on the primary";
    auto banco = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    passosDoHost(*banco);
    banco->adopt(hostPar);

    Operador op;
    GanchoMensagens gancho(op.mensagens);
    auto l = op.leitura(QStringLiteral("7010"));
    op.le(*l, codigoCaixa(1));
    ASSERT_EQ(op.mensagens, QStringList{});
    ASSERT_EQ(op.oks, 1);

    // A worker's connection made before the failover and opened after it.
    std::unique_ptr<db::Database> irma = banco->preparaIrma(QStringLiteral("Data_Base_Irma"));

    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(roda({QStringLiteral("stop-primary"), pasta}));
    const qint64 parado = relogio.elapsed();
    ASSERT_TRUE(roda({QStringLiteral("promote"), pasta}));
    const qint64 promovido = relogio.elapsed();

    // The next action shows the lost connection, once; the box is not on the pallet.
    op.limpa();
    op.le(*l, codigoCaixa(2));
    EXPECT_EQ(op.mensagens, QStringList{db::DatabaseError::mensagemConexaoPerdida()});
    EXPECT_EQ(op.oks, 0);
    const qint64 falhou = relogio.elapsed();

    // The action after it works on the promoted server.
    op.limpa();
    op.le(*l, codigoCaixa(2));
    EXPECT_EQ(op.mensagens, QStringList{});
    EXPECT_EQ(op.oks, 1);
    EXPECT_EQ(op.etiquetas, QStringList{numeroCaixa(2)});
    const qint64 funcionou = relogio.elapsed();
    EXPECT_EQ(QString::fromUtf8(PQport(banco->handle())), QString::number(kPorta + 1));
    op.limpa();
    op.le(*l, codigoCaixa(3));
    EXPECT_EQ(op.mensagens, QStringList{});
    EXPECT_EQ(op.oks, 1);

    ASSERT_NO_THROW(irma->open());
    EXPECT_EQ(QString::fromUtf8(PQport(irma->handle())), QString::number(kPorta + 1))
        << "the worker's connection found the new primary";
    irma.reset();

    std::printf("[ failover ] primary stopped in %lld ms, standby promoted at %lld ms; first action after it failed at "
                "%lld ms with \"%s\"; first box on the pallet at %lld ms after the stop\n",
                static_cast<long long>(parado), static_cast<long long>(promovido), static_cast<long long>(falhou),
                qUtf8Printable(db::DatabaseError::mensagemConexaoPerdida()), static_cast<long long>(funcionou));

    banco.reset();
    PQfinish(hostPar);

    PGconn *novo = PQconnectdb(direto("reserva", kPorta + 1).toUtf8().constData());
    ASSERT_EQ(PQstatus(novo), CONNECTION_OK);
    EXPECT_EQ(teste::sql(novo, QStringLiteral("select pg_is_in_recovery()::text")), QStringLiteral("false"));
    for (int caixa : {1, 2, 3})
        EXPECT_EQ(palletDaCaixa(novo, caixa), QStringLiteral("7010/1")) << caixa;
    EXPECT_EQ(palletDaCaixa(novo, 4), QStringLiteral("/0"));
    EXPECT_EQ(teste::sql(novo, QStringLiteral("select peso::text from orvex_pcp.pallet where id_pallet = 7010")),
              QStringLiteral("66.000"));
    EXPECT_EQ(invariantes(novo), QString());
    PQfinish(novo);
}

} // namespace
