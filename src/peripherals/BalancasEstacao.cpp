#include "peripherals/BalancasEstacao.h"

#include "db/Query.h"
#include "host/Guarda.h"
#include "peripherals/PortasPeriferico.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QSerialPort>
#include <QSignalBlocker>
#include <QTcpSocket>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcPerifericos)

namespace perifericos {

namespace {

QString textoComunicacao(const QString &c)
{
    return c.trimmed().toUpper();
}

QString caracterDe(int codigo)
{
    return codigo == 0 ? QString() : QString(QChar(char16_t(codigo & 0xFFFF)));
}

QString enderecoRede(const QString &ip, int porta)
{
    return ip + QLatin1Char(':') + QString::number(porta);
}

QString portaIndisponivel(const QString &endereco)
{
    return QCoreApplication::translate("Perifericos",
                                       "Porta de Comunicação parametrizada %1 não existe ou está indisponível.")
        .arg(QLatin1Char('"') + endereco + QLatin1Char('"'));
}

QString balancaNaoLocalizada()
{
    return QCoreApplication::translate("Perifericos", "Atenção! Balança não localizada! Verifique se a Balança está "
                                                      "ligada e conectada na Estação de Trabalho!!");
}

int inteiro(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? int(std::nearbyint(v.toDouble())) : 0;
}

QString texto(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// The scale list of the workstation and company (qryBalanca). The address of an item is the
// port the configuration opens (the item's, else the workstation's) or IP:port.
const char *const sqlListaBalancas = R"SQL(select /*PRG# 4902*/ pbi.descricao_balanca, pbi.id_balanca,
       pbi.id_parametro_balanca_item, coalesce(pbi.porta, p.porta) as porta, pbi.ip, pbi.ip_porta,
       pbi.comunicacao, pbi.id_parametro_balanca, pbi.padrao, p.codigo_empresa, b.nome_modelo_balanca
  from orvex_pcp.parametro_balanca p
  join orvex_pcp.parametro_balanca_item pbi on pbi.id_parametro_balanca = p.id_parametro_balanca
  left join orvex_pcp.balanca b on b.id_balanca = pbi.id_balanca
 where p.codigo_empresa = :codigo_empresa
   and p.estacao = :nome_estacao
 order by coalesce(pbi.padrao, 1) desc, pbi.id_parametro_balanca_item)SQL";

} // namespace

bool ItemBalanca::serial() const
{
    const QString c = textoComunicacao(comunicacao);
    return c == QLatin1String("S") || c == QLatin1String("SERIAL");
}

bool ItemBalanca::rede() const
{
    const QString c = textoComunicacao(comunicacao);
    return c == QLatin1String("I") || c == QLatin1String("SOCKET");
}

BalancasEstacao::BalancasEstacao(QObject *parent)
    : QObject(parent),
      m_portaLeitor(new QSerialPort(this)),
      m_timer1(IntervaloLampada, false),
      m_religa(IntervaloReconexao, true),
      m_pausa(0, true),
      m_vigia(EsperaQuadroCompleto, true)
{
    m_estado.repinta = [this] { emit pesagemMudou(); };
    // The routine "G" pause is the dispatcher's (fimPausa): the reader itself never waits.
    m_estado.aguarda = [](int) {};

    m_leitorBalanca.enquadrador().defineIncluiDelimitadores(true);
    connect(&m_leitorBalanca, &platform::LeitorPacotes::pacote, this, &BalancasEstacao::pacoteBalanca);
    connect(&m_leitorLeitor, &platform::LeitorPacotes::pacote, this, &BalancasEstacao::pacoteLeitor);
    connect(&m_timer1, &platform::Temporizador::timeout, this, &BalancasEstacao::Timer1Timer);
    connect(&m_religa, &platform::Temporizador::timeout, this, &BalancasEstacao::reconecta);
    connect(&m_pausa, &platform::Temporizador::timeout, this, &BalancasEstacao::fimPausa);
    connect(&m_vigia, &platform::Temporizador::timeout, this, [this] {
        if (m_querConectada && !m_quadroDaBalanca)
            m_busca.inicia(m_cfg, m_cfg.PortaComunicacao);
    });
    connect(&m_busca, &BuscaPortaBalanca::encontrada, this, &BalancasEstacao::portaEncontrada);
    connect(&m_busca, &BuscaPortaBalanca::naoEncontrada, this, &BalancasEstacao::portaNaoEncontrada);
    m_timer1.start();
}

BalancasEstacao::~BalancasEstacao()
{
    fecha();
}

QString BalancasEstacao::avisoSemBalancas()
{
    return tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.");
}

bool BalancasEstacao::abre(int codigoEmpresa, const QString &estacao)
{
    fecha();
    m_empresa = codigoEmpresa;
    m_estacao = estacao;
    carregaLista();
    if (m_itens.isEmpty())
        return false;
    m_escolhido = 0;
    m_cfg = CarregaParametrosPeriferico(m_empresa, m_estacao, m_itens.first().id);
    m_leitorBalanca.defineInicio(caracterDe(m_cfg.CaracterInicio));
    m_leitorBalanca.defineFim(caracterDe(m_cfg.CaracterFim));
    if (terminalSemPortaSerial()) {
        m_estado.parametrizado = false;
        return true;
    }
    AbreLeitorEstacao(true);
    m_estado.parametrizado = true;
    MontaListaBalancas();
    if (m_cfg.TipoRotinaBalanca == QLatin1String("G"))
        ConfiguraObjetoBalanca();
    conecta(true, true);
    return true;
}

bool BalancasEstacao::recarrega(int codigoEmpresa, const QString &estacao)
{
    if (codigoEmpresa == m_empresa && estacao == m_estacao && !m_itens.isEmpty())
        return true;
    return abre(codigoEmpresa, estacao);
}

void BalancasEstacao::fecha()
{
    m_querConectada = false;
    m_busca.cancela();
    m_vigia.stop();
    m_religa.stop();
    m_pausa.stop();
    m_emPausa = false;
    m_fila.clear();
    m_codigos.clear();
    m_leitorBalanca.vincula(nullptr);
    liberaPortas();
    m_leitorLeitor.vincula(nullptr);
    FechaPeriferico(m_portaLeitor);
    m_itens.clear();
    m_escolhido = -1;
    m_empresa = 0;
    m_estacao.clear();
    m_cfg = TParametrizacaoPeriferico();
    m_estado.parametrizado = false;
}

void BalancasEstacao::carregaLista()
{
    m_itens.clear();
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.setSql(QString::fromLatin1(sqlListaBalancas));
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(m_empresa);
    q.paramByName(QStringLiteral("codigo_empresa")).setDataType(db::ParamType::Integer);
    q.paramByName(QStringLiteral("nome_estacao")).setValue(m_estacao);
    q.paramByName(QStringLiteral("nome_estacao")).setDataType(db::ParamType::String);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        ItemBalanca item;
        item.id = q.fieldByName(QStringLiteral("id_parametro_balanca_item"));
        item.idParametroBalanca = q.fieldByName(QStringLiteral("id_parametro_balanca"));
        item.idBalanca = q.fieldByName(QStringLiteral("id_balanca"));
        item.descricao = texto(q.fieldByName(QStringLiteral("descricao_balanca")));
        item.modelo = texto(q.fieldByName(QStringLiteral("nome_modelo_balanca")));
        const QVariant padrao = q.fieldByName(QStringLiteral("padrao"));
        item.padrao = padrao.isNull() ? 1 : inteiro(padrao);
        item.codigoEmpresa = inteiro(q.fieldByName(QStringLiteral("codigo_empresa")));
        item.comunicacao = texto(q.fieldByName(QStringLiteral("comunicacao")));
        // The same texts the configuration gives (port upper case, whole TCP port), so an
        // item and its configuration always name one address.
        if (item.rede())
            item.endereco = enderecoRede(texto(q.fieldByName(QStringLiteral("ip"))),
                                         inteiro(q.fieldByName(QStringLiteral("ip_porta"))));
        else
            item.endereco = NomePortaConfigurada(texto(q.fieldByName(QStringLiteral("porta"))));
        m_itens << item;
    }
}

void BalancasEstacao::MontaListaBalancas()
{
    if (m_listaMontada)
        return;
    m_listaMontada = true;
    // One port object per distinct address, of the kind of the first item there; every
    // item finds it by its own address.
    QMap<QString, QObject *> usadas;
    for (const ItemBalanca &item : std::as_const(m_itens)) {
        if (usadas.contains(item.endereco))
            continue;
        QObject *porta = m_portas.take(item.endereco);
        if (!porta) {
            if (item.serial()) {
                auto *s = new QSerialPort(this);
                connect(s, &QSerialPort::errorOccurred, this,
                        [this, s](QSerialPort::SerialPortError e) { serialErro(s, int(e)); });
                porta = s;
            } else if (item.rede()) {
                auto *t = new QTcpSocket(this);
                connect(t, &QTcpSocket::readyRead, this, [this, t] { socketLeu(t); });
                connect(t, &QTcpSocket::stateChanged, this, [this, t] { socketEstado(t); });
                // ssClientBalancaError: silent; the state change retries.
                connect(t, &QTcpSocket::errorOccurred, this, [t](QAbstractSocket::SocketError) {
                    qCDebug(lcPerifericos).noquote() << t->peerName() << t->errorString();
                });
                porta = t;
            } else {
                continue;
            }
        }
        usadas.insert(item.endereco, porta);
    }
    liberaPortas();
    m_portas = usadas;
    m_listaMontada = true;
}

void BalancasEstacao::liberaPortas()
{
    for (QObject *p : std::as_const(m_portas)) {
        if (m_leitorBalanca.porta() == p)
            m_leitorBalanca.vincula(nullptr);
        {
            const QSignalBlocker bloqueio(p);
            FechaPeriferico(p);
        }
        p->disconnect(this);
        // Later: a port may be in the middle of its own signal.
        p->deleteLater();
    }
    m_portas.clear();
    m_listaMontada = false;
}

QObject *BalancasEstacao::portaDoItem(int indice) const
{
    if (indice < 0 || indice >= m_itens.size())
        return nullptr;
    return m_portas.value(m_itens.at(indice).endereco);
}

QObject *BalancasEstacao::portaEscolhida() const
{
    return portaDoItem(m_escolhido);
}

void BalancasEstacao::cmbBalancaClick(int indice)
{
    if (indice < 0 || indice >= m_itens.size())
        return;
    escolhe(indice, true);
    if (terminalSemPortaSerial())
        return;
    if (!aplicaEsperaPrix()) {
        m_estado.lblPesoBruto = QStringLiteral("0.00");
        m_estado.confirmaHabilitado = false;
        emit pesagemMudou();
    }
}

void BalancasEstacao::escolhe(int indice, bool avisar)
{
    // Nothing of the previous scale is read any more, not even what it already sent.
    m_busca.cancela();
    m_vigia.stop();
    m_religa.stop();
    m_pausa.stop();
    m_emPausa = false;
    m_fila.clear();
    m_leitorBalanca.vincula(nullptr);
    m_escolhido = indice;
    m_cfg = CarregaParametrosPeriferico(m_empresa, m_estacao, m_itens.at(indice).id);
    m_leitorBalanca.defineInicio(caracterDe(m_cfg.CaracterInicio));
    m_leitorBalanca.defineFim(caracterDe(m_cfg.CaracterFim));
    if (terminalSemPortaSerial()) {
        m_querConectada = false;
        fechaOutras(nullptr);
        return;
    }
    if (m_cfg.TipoRotinaBalanca == QLatin1String("G"))
        ConfiguraObjetoBalanca();
    conecta(avisar, true);
}

void BalancasEstacao::ConfiguraObjetoBalanca()
{
    ConfiguraBalanca(m_objBalanca, m_cfg);
}

void BalancasEstacao::ConectaBalanca()
{
    if (m_escolhido >= 0 && !terminalSemPortaSerial())
        conecta(true, true);
}

void BalancasEstacao::iniciaProducao()
{
    if (m_escolhido >= 0) {
        MontaListaBalancas();
        m_cfg = CarregaParametrosPeriferico(m_empresa, m_estacao, m_itens.at(m_escolhido).id);
        if (!terminalSemPortaSerial()) {
            if (m_cfg.TipoRotinaBalanca == QLatin1String("G"))
                ConfiguraObjetoBalanca();
            if (!balancaConectada() && !m_busca.ativa())
                conecta(false, true);
            if (!m_portaLeitor->isOpen())
                AbreLeitorEstacao(false);
        }
    }
    m_estado.Nova_Pesagem = true;
    m_estado.pesagemAtiva = true;
}

void BalancasEstacao::conecta(bool avisar, bool buscar)
{
    if (m_escolhido < 0)
        return;
    m_querConectada = true;
    m_avisar = avisar;
    m_religa.stop();
    QObject *porta = portaEscolhida();
    fechaOutras(porta);
    if (auto *s = qobject_cast<QSerialPort *>(porta)) {
        const bool procura = buscar && m_cfg.detectar_porta_serial == 1;
        m_leitorBalanca.vincula(nullptr);
        // With the search on, a port that does not open is no news yet: the search tells.
        const bool aberta = abreSerial(s, !procura);
        if (procura) {
            m_quadroDaBalanca = false;
            if (aberta)
                m_vigia.start(EsperaQuadroCompleto);
            else
                m_busca.inicia(m_cfg, m_cfg.PortaComunicacao);
        }
        if (!aberta && !m_busca.ativa())
            agendaReconexao();
    } else if (auto *t = qobject_cast<QTcpSocket *>(porta)) {
        m_leitorBalanca.vincula(nullptr);
        if (t->state() == QAbstractSocket::UnconnectedState)
            conectaSocket(t);
    }
}

bool BalancasEstacao::abreSerial(QSerialPort *porta, bool contar)
{
    CapturaAvisos avisos;
    if (!AbreBalanca(porta, m_cfg)) {
        if (contar && !avisos.textos.isEmpty())
            conta(avisos.textos.join(QLatin1Char('\n')));
        return false;
    }
    m_leitorBalanca.vincula(porta);
    return true;
}

void BalancasEstacao::conectaSocket(QTcpSocket *socket)
{
    m_objBalanca.setStringSerial(QString());
    {
        const QSignalBlocker bloqueio(socket);
        socket->abort();
    }
    socket->connectToHost(m_cfg.balancaIP, quint16(m_cfg.balancaIpPorta));
    // Refused on the spot (no address at all): no state change will come to retry it.
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        conta(portaIndisponivel(enderecoRede(m_cfg.balancaIP, m_cfg.balancaIpPorta)));
        agendaReconexao();
    }
}

void BalancasEstacao::fechaOutras(QObject *manter)
{
    if (m_leitorBalanca.porta() && m_leitorBalanca.porta() != manter)
        m_leitorBalanca.vincula(nullptr);
    for (QObject *p : std::as_const(m_portas))
        if (p != manter) {
            const QSignalBlocker bloqueio(p);
            FechaPeriferico(p);
        }
}

void BalancasEstacao::conta(const QString &texto)
{
    qCWarning(lcPerifericos).noquote() << texto;
    if (!m_avisar)
        return;
    m_avisar = false;
    emit aviso(texto);
}

void BalancasEstacao::agendaReconexao()
{
    if (m_querConectada && !m_religa.isActive())
        m_religa.start();
}

void BalancasEstacao::reconecta()
{
    if (!m_querConectada || m_busca.ativa())
        return;
    QObject *porta = portaEscolhida();
    if (auto *s = qobject_cast<QSerialPort *>(porta)) {
        if (s->isOpen() && m_leitorBalanca.porta() == s)
            return;
        // An absent port costs nothing to ask and writes nothing to the log every 2 s.
        if (!PortaExiste(m_cfg.PortaComunicacao) || !abreSerial(s, false))
            agendaReconexao();
    } else if (auto *t = qobject_cast<QTcpSocket *>(porta)) {
        if (t->state() == QAbstractSocket::UnconnectedState)
            conectaSocket(t);
    }
}

bool BalancasEstacao::balancaConectada() const
{
    QObject *porta = portaEscolhida();
    if (auto *s = qobject_cast<QSerialPort *>(porta))
        return s->isOpen() && m_leitorBalanca.porta() == s;
    if (auto *t = qobject_cast<QTcpSocket *>(porta))
        return t->state() == QAbstractSocket::ConnectedState;
    return false;
}

void BalancasEstacao::Timer1Timer()
{
    const bool acesa = balancaConectada();
    if (acesa == m_lampada)
        return;
    m_lampada = acesa;
    emit lampadaMudou(acesa);
}

void BalancasEstacao::serialErro(QSerialPort *porta, int erro)
{
    if (porta != portaEscolhida() || !porta->isOpen())
        return;
    if (erro != QSerialPort::ResourceError && erro != QSerialPort::ReadError)
        return;
    // The device went away (cable, adapter, simulator): closed now, opened again quietly.
    qCWarning(lcPerifericos).noquote() << QStringLiteral("balança em %1: %2").arg(m_cfg.PortaComunicacao,
                                                                                 porta->errorString());
    m_leitorBalanca.vincula(nullptr);
    porta->close();
    porta->clearError();
    agendaReconexao();
}

void BalancasEstacao::socketEstado(QTcpSocket *socket)
{
    if (socket != portaEscolhida() || !m_querConectada)
        return;
    switch (socket->state()) {
    case QAbstractSocket::ConnectedState:
        // Connected once: a later drop is retried without a word.
        m_avisar = false;
        m_objBalanca.setStringSerial(QString());
        break;
    case QAbstractSocket::UnconnectedState:
        // Half a frame of the lost connection never joins the next one's text.
        m_objBalanca.setStringSerial(QString());
        conta(portaIndisponivel(enderecoRede(m_cfg.balancaIP, m_cfg.balancaIpPorta)));
        agendaReconexao();
        break;
    default:
        break;
    }
}

void BalancasEstacao::socketLeu(QTcpSocket *socket)
{
    const QByteArray dados = socket->readAll();
    if (socket != portaEscolhida() || quadrosIgnorados())
        return;
    m_objBalanca.setUltimaLeituraBalanca(QDateTime::currentDateTime());
    for (QString q = m_objBalanca.geraStringLeitura(QString::fromLatin1(dados)); !q.isEmpty();
         q = m_objBalanca.geraStringLeitura(QString()))
        if (!q.trimmed().isEmpty())
            enfileira(q, false);
}

void BalancasEstacao::pacoteBalanca(const QString &pacote)
{
    QString quadro = pacote;
    if (m_descartaNulos)
        quadro.remove(QChar(0));
    if (m_vigia.isActive() && QuadroBalancaValido(m_cfg, quadro)) {
        m_quadroDaBalanca = true;
        m_vigia.stop();
    }
    if (!quadro.isEmpty())
        enfileira(quadro, true);
}

void BalancasEstacao::enfileira(const QString &texto, bool serial)
{
    if (quadrosIgnorados())
        return;
    // Frames reaching routine "G" during its pause are dropped: the scale sends the next.
    if (m_emPausa)
        return;
    m_fila.enqueue({texto, serial});
    // Handled from the event loop, never from inside the reader that cut the frame: a
    // routine that lets events run would otherwise see a later frame before an earlier
    // one of the same read.
    if (!m_despachando)
        QMetaObject::invokeMethod(this, &BalancasEstacao::despacha, Qt::QueuedConnection);
}

void BalancasEstacao::despacha()
{
    if (m_despachando || m_emPausa)
        return;
    m_despachando = true;
    const QPointer<BalancasEstacao> vivo(this);
    while (!m_emPausa && !m_fila.isEmpty()) {
        const Quadro q = m_fila.dequeue();
        if (quadrosIgnorados())
            continue;
        if (EscolheRotina(m_cfg) == RotinaLeitura::Generica && m_cfg.TempoEspera > 0 && m_estado.pesagemAtiva) {
            m_emPausa = true;
            m_quadroEmPausa = q;
            m_fila.clear();
            m_pausa.start(m_cfg.TempoEspera);
            break;
        }
        leQuadro(q);
        if (!vivo)
            return;
    }
    m_despachando = false;
}

void BalancasEstacao::fimPausa()
{
    if (!m_emPausa)
        return;
    m_emPausa = false;
    m_fila.prepend(m_quadroEmPausa);
    if (m_despachando)
        return;
    // The frame that waited goes first, without another pause.
    m_despachando = true;
    const QPointer<BalancasEstacao> vivo(this);
    leQuadro(m_fila.dequeue());
    if (!vivo)
        return;
    m_despachando = false;
    despacha();
}

void BalancasEstacao::leQuadro(const Quadro &q)
{
    const QPointer<BalancasEstacao> vivo(this);
    host::protegido([&] { m_leituras.Leitura(q.texto); });
    if (!vivo)
        return;
    emit quadroLido(q.texto);
    if (!vivo)
        return;
    emit pesagemMudou();
    if (vivo && q.serial && m_cfg.protocoloBalancaPrix == 1)
        host::protegido([&] { emit confirmacaoPrix(); });
}

void BalancasEstacao::portaEncontrada(const QString &porta)
{
    if (m_escolhido < 0 || !m_querConectada)
        return;
    const QString nome = NomePortaConfigurada(porta);
    if (nome.compare(m_cfg.PortaComunicacao, Qt::CaseInsensitive) != 0) {
        try {
            GravaPortaBalanca(m_cfg, nome);
        } catch (...) {
            conta(host::textoExcecao(std::current_exception()));
        }
    }
    // The item now lives at the port found: its address and its port object follow (the
    // objects of addresses still in use are kept, the others freed).
    m_itens[m_escolhido].endereco = nome;
    m_cfg.PortaComunicacao = nome;
    m_leitorBalanca.vincula(nullptr);
    m_listaMontada = false;
    MontaListaBalancas();
    conecta(false, false);
}

void BalancasEstacao::portaNaoEncontrada()
{
    conta(balancaNaoLocalizada());
    agendaReconexao();
}

bool BalancasEstacao::AbreLeitorEstacao(bool avisar)
{
    if (m_cfg.TipoLeitor.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) != 0)
        return false;
    CapturaAvisos avisos;
    const bool aberta = AbreLeitor(m_portaLeitor, m_leitorLeitor, m_cfg);
    if (!aberta && avisar && !avisos.textos.isEmpty())
        emit aviso(avisos.textos.join(QLatin1Char('\n')));
    return aberta;
}

void BalancasEstacao::pacoteLeitor(const QString &pacote)
{
    m_codigos.enqueue(pacote);
    // As the scale's frames: in arrival order, from the event loop.
    if (!m_lendoCodigo)
        QMetaObject::invokeMethod(this, &BalancasEstacao::leCodigos, Qt::QueuedConnection);
}

void BalancasEstacao::leCodigos()
{
    if (m_lendoCodigo)
        return;
    m_lendoCodigo = true;
    const QPointer<BalancasEstacao> vivo(this);
    while (!m_codigos.isEmpty()) {
        const QString texto = m_codigos.dequeue();
        Desliga();
        m_codigoProduto.clear();
        m_estado.descricaoProduto.clear();
        emit limpaProduto();
        if (!vivo)
            return;
        const QString entrada = texto.trimmed();
        if (entrada.isEmpty())
            continue;
        // From now on the scale's null characters are dropped.
        m_descartaNulos = true;
        host::protegido([&] { emit codigoLido(entrada); });
        if (!vivo)
            return;
        if (m_portaLeitor->isOpen())
            m_portaLeitor->clear(QSerialPort::AllDirections);
    }
    m_lendoCodigo = false;
}

void BalancasEstacao::Liga()
{
    m_estado.ligou = 1;
    m_estado.contador1 = 0;
    m_estado.contador2 = 0;
    m_estado.nPeso1 = 1;
    m_estado.nPeso2 = 2;
    m_estado.nPeso3 = 3;
    m_estado.confirmaHabilitado = false;
    if (!m_arquivoBalanca.isEmpty() && QFile::exists(m_arquivoBalanca))
        QFile::remove(m_arquivoBalanca);
    emit pesagemMudou();
    if (!m_ligada) {
        m_ligada = true;
        emit leituraLigadaMudou(true);
    }
}

void BalancasEstacao::Desliga()
{
    if (!m_ligada)
        return;
    m_ligada = false;
    emit leituraLigadaMudou(false);
}

bool BalancasEstacao::aplicaEsperaPrix()
{
    if (m_cfg.protocoloBalancaPrix != 1 || m_pesoPadrao || m_codigoProduto.trimmed().isEmpty())
        return false;
    m_estado.confirmaHabilitado = true;
    m_estado.lblPesoBruto = tr("Aguardando pesagem...");
    m_estado.lblPesoLiq = QStringLiteral("0.000");
    emit pesagemMudou();
    return true;
}

bool BalancasEstacao::enviaPedidoPrix()
{
    auto *s = qobject_cast<QSerialPort *>(portaEscolhida());
    if (!s || !s->isOpen() || m_leitorBalanca.porta() != s)
        return false;
    return s->write(QByteArray(1, char(m_cfg.ComandoLeituraPrix))) == 1;
}

void BalancasEstacao::limpaEntradaBalanca()
{
    QObject *porta = portaEscolhida();
    if (auto *s = qobject_cast<QSerialPort *>(porta); s && s->isOpen())
        s->clear(QSerialPort::Input);
    else if (auto *t = qobject_cast<QTcpSocket *>(porta))
        t->readAll();
    m_leitorBalanca.enquadrador().limpa();
    m_objBalanca.setStringSerial(QString());
    m_fila.clear();
}

} // namespace perifericos
