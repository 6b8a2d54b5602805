#include "pallet/ControlePallet.h"

#include "db/Query.h"
#include "host/Guarda.h"
#include "host/Rotinas.h"
#include "codigos/DecodificadorCodigo.h"

namespace pallet {

namespace {

const QString kTag = QStringLiteral("/*PRG# 6312*/");

bool um(const db::Query &q, const char *campo)
{
    const QVariant v = q.fieldByName(QLatin1String(campo));
    return !v.isNull() && v.toDouble() == 1;
}

// Counts the scope's depth: codes wait while it is above zero.
struct Profundidade {
    explicit Profundidade(int &n) : n(n) { ++n; }
    ~Profundidade() { --n; }
    int &n;
};

} // namespace

ControlePallet::ControlePallet(host::Sessao sessao, AcoesLeitura acoes, Scanner scanner, QObject *parent)
    : QObject(parent), m_sessao(std::move(sessao)), m_acoesTela(std::move(acoes)), m_scanner(std::move(scanner))
{
    m_decodificador = std::make_unique<codigos::DecodificadorCodigo>(kTag, m_sessao.conexao);

    AcoesLeitura acoesLeitura = m_acoesTela;
    acoesLeitura.mensagem = [this](const QString &t, Texto area, TipoMensagem tipo) {
        return mensagem(t, area, tipo);
    };
    acoesLeitura.pausaLeitor = [this] {
        if (m_scanner.pausa)
            m_scanner.pausa();
    };
    acoesLeitura.reiniciaLeitor = [this] {
        if (m_scanner.retoma)
            m_scanner.retoma();
    };
    acoesLeitura.encerrar = [this](const QString &numero) {
        // Until a closing screen answers, the operator is told why the box stayed out.
        if (receivers(SIGNAL(encerramentoPedido(QString))) == 0)
            mensagem(kPalletCompleto + numero + QStringLiteral("."), Texto::Grande, TipoMensagem::Aviso);
        else
            encerrar(numero);
    };
    m_leitura = std::make_unique<LeituraPallet>(m_sessao, std::move(acoesLeitura), m_decodificador.get());

    m_qParametros = std::make_unique<db::Query>(nullptr, m_sessao.conexao);
    m_qParametros->setObjectName(QStringLiteral("Q_Parametros"));
    m_qParametros->setSql({
        QStringLiteral("select %1 p.mensagem_automatica, p.imp_etiqueta_montagem_pallet,").arg(kTag),
        QStringLiteral("       p.utiliza_bloq_destino_pallet_ov, p.desmontar_pallet_comp_padrao,"),
        QStringLiteral("       p.desmontar_pallet_ler_etq_exp, p.quantidade_segunda_via"),
        QStringLiteral("  from orvex_pcp.parametros p"),
        QStringLiteral(" where p.codigo_empresa = :codigo_empresa"),
    });
}

ControlePallet::~ControlePallet() = default;

void ControlePallet::reinicia(const host::Sessao &sessao)
{
    m_leitura->defineSessao(sessao);
    m_sessao = sessao;
    m_modo = Modo::Ocioso;
    m_operacao = QStringLiteral("L");
    m_saiuDeModo = false;
    m_parametros.reset();
    emit modoMudou();
}

const ControlePallet::Parametros &ControlePallet::parametros()
{
    if (!m_parametros) {
        db::Query &q = *m_qParametros;
        q.close();
        db::Param &p = q.paramByName(QStringLiteral("codigo_empresa"));
        p.setDataType(db::ParamType::Float);
        p.setValue(double(m_sessao.empresa));
        q.open();
        auto lidos = std::make_unique<Parametros>();
        if (!q.isEmpty()) {
            lidos->mensagemAutomatica = um(q, "mensagem_automatica");
            lidos->impEtiquetaMontagem = um(q, "imp_etiqueta_montagem_pallet");
            lidos->bloqueiaDestino = um(q, "utiliza_bloq_destino_pallet_ov");
            lidos->desmontarCompletoPadrao = um(q, "desmontar_pallet_comp_padrao");
            lidos->desmontarLerExpedida = um(q, "desmontar_pallet_ler_etq_exp");
            const QVariant segunda = q.fieldByName(QStringLiteral("quantidade_segunda_via"));
            lidos->quantidadeSegundaVia = segunda.isNull() ? 0 : int(segunda.toDouble());
        }
        m_parametros = std::move(lidos);
        LeituraPallet::Parametros daLeitura;
        daLeitura.mensagemAutomatica = m_parametros->mensagemAutomatica;
        daLeitura.bloqueiaDestino = m_parametros->bloqueiaDestino;
        m_leitura->defineParametros(daLeitura);
    }
    return *m_parametros;
}

bool ControlePallet::entra(Modo modo)
{
    m_operacao = modo == Modo::Montando ? QStringLiteral("M") : QStringLiteral("L");
    if (m_scanner.fecha)
        m_scanner.fecha();
    if (m_scanner.abre && !m_scanner.abre())
        return false;
    m_modo = modo;
    emit modoMudou();
    return true;
}

void ControlePallet::sai()
{
    if (m_scanner.fecha)
        m_scanner.fecha();
    m_modo = Modo::Ocioso;
    m_saiuDeModo = true;
    emit modoMudou();
}

bool ControlePallet::alternaLeitura()
{
    if (m_modo == Modo::Montando)
        return false; // "Ler" is disabled while assembling
    m_operacao = QStringLiteral("L");
    if (m_modo == Modo::Lendo) {
        sai();
        return true;
    }
    return entra(Modo::Lendo);
}

bool ControlePallet::alternaMontagem()
{
    if (m_modo == Modo::Lendo)
        return false; // "Montar" is disabled while reading
    m_operacao = QStringLiteral("M");
    if (m_modo == Modo::Montando) {
        sai();
        return true;
    }
    return entra(Modo::Montando);
}

void ControlePallet::paraOcioso()
{
    if (m_modo != Modo::Ocioso)
        sai();
    else if (m_scanner.fecha)
        m_scanner.fecha();
}

bool ControlePallet::aceitaCodigo() const
{
    return m_modo != Modo::Ocioso && !ocupado();
}

void ControlePallet::processaCodigo(const QString &codigo)
{
    if (!aceitaCodigo())
        return;
    const Profundidade processando(m_processando);
    // Paused around the whole handling, error window included; resumed on every path, so a
    // refused or failed code never leaves the scanner deaf.
    const LeituraPallet::PausaLeitor pausado(*m_leitura);
    host::protegido([&] {
        parametros();
        m_leitura->ComDataPacketLeitorPacket(codigo);
    });
}

int ControlePallet::mensagem(const QString &texto, Texto area, TipoMensagem tipo)
{
    const Profundidade aberta(m_mensagensAbertas);
    return m_acoesTela.mensagem ? m_acoesTela.mensagem(texto, area, tipo) : mensagemOperador(texto, area, tipo);
}

void ControlePallet::montagemCancelada()
{
    paraOcioso();
    m_leitura->numero_pallet.clear();
}

void ControlePallet::montagemConfirmada(double idPallet)
{
    m_leitura->numero_pallet = QString::number(idPallet, 'f', 0);
    InsereClausulaIn(0, idPallet, m_sessao.conexao);
}

void ControlePallet::encerrar(const QString &numeroPallet)
{
    if (!numeroPallet.trimmed().isEmpty())
        emit encerramentoPedido(numeroPallet);
}

} // namespace pallet
