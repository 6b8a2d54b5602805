/*
 * Runs the station's weighing cycle. Weights come from a polled weight file or from the scale
 * readers, and three equal readings in a row make a stable box. A confirm step then checks the
 * product, order, date and weights before a hook prints the label. All state lives in the
 * controller's state and screen models, and each change emits telaMudou, which also pushes the
 * product, tare and modes back to the readers. The m_confirmando flag keeps the confirm step from
 * running again while its prompts are open. Refusals travel as exceptions that BitBtn31Click
 * catches, and it arms the weighing again after each one.
 */
#include "station/CicloPesagem.h"

#include "db/Query.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "platform/Temporizador.h"
#include "station/ControleEstacao.h"
#include "station/LoginEstacao.h"
#include "station/Recusa.h"
#include "station/Textos.h"

#include <QFile>
#include <QLocale>
#include <QLoggingCategory>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcEstacao)

namespace estacao {

namespace {

// A check of the confirm step refused: its message (none when the check told the operator
// itself), and whether the product field takes the focus.
struct RecusaPesagem {
    // An empty text shows no message at all; the check that refused has already told the operator.
    QString texto;
    // False for the weight refusals (negative, zero, pre-label), which leave the focus where it
    // is.
    bool focaProduto = true;
};
// The production-day limit is not set: the step stops, as after a refusal.
struct AbortoPesagem {};

QString naTela(QString texto)
{
    // CRLF pairs are replaced first so each becomes a single line break, then any lone CR; e.g.
    // "a\r\nb\rc" gives "a\nb\nc".
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// "###,###,###,##0.000": "," groups thousands, "." before the decimals.
QString formataMilhar(double valor)
{
    // The C locale omits group separators by default; resetting the options turns them on, so
    // 1234.5 gives "1,234.500" where formataPeso gives "1234.500".
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(valor, 'f', 3);
}

// A number as the weight file writes it: digits, an optional sign and decimal point.
std::optional<double> numero(const QString &campo)
{
    // Padding is dropped, so a fixed-width field such as "  12.5" still parses; empty,
    // non-numeric, infinite or NaN fields give no value.
    const QString t = campo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

template <class F>
void chama(const F &gancho)
{
    // An unset hook is skipped instead of being called.
    if (gancho)
        gancho();
}

} // namespace

CicloPesagem::CicloPesagem(ControleEstacao &estacao)
    : QObject(&estacao)
    , m_e(estacao)
    , m_timer2(new platform::Temporizador(IntervaloArquivoPeso, false, this))
    , m_esperaEtiqueta(new platform::Temporizador(IntervaloEtiquetaLida, true, this))
    , m_etiquetaExpedida(new platform::Temporizador(IntervaloEtiquetaLida, true, this))
    , m_pesoPadrao(new platform::Temporizador(IntervaloEtiquetaLida, true, this))
{
    // The scale readers decide stability and net weight from the station's product, tare and
    // modes: whatever part of the station changed them (product entry, lot and tare, the
    // weighing itself), they hear it with the screen.
    connect(&m_e, &ControleEstacao::telaMudou, this, [this] { sincronizaBalancas(); });
    // Timer events have no caller to hand an error to: the application's guard shows it.
    connect(m_timer2, &platform::Temporizador::timeout, this, [this] { host::protegido([this] { LeituraArquivoPeso(); }); });
    // When the wait after a label ends, the request-answer scale's waiting display comes back.
    connect(m_esperaEtiqueta, &platform::Temporizador::timeout, this, [this] { regraEsperaPrix(); });
    // Hides the dispatched-label panel once the interval started by mostraEtiquetaExpedida runs
    // out.
    connect(m_etiquetaExpedida, &platform::Temporizador::timeout, this, [this] {
        m_e.m_tela.controles.pnlEtiquetaExpedida.visivel = false;
        emit m_e.telaMudou();
    });
    // Confirms only if standard weight is still on when the interval ends.
    connect(m_pesoPadrao, &platform::Temporizador::timeout, this, [this] {
        if (m_e.m_tela.valores.CheckBox5)
            host::protegido([this] { ConfirmaPesoEstavel(); });
    });
    // What the station shows is what the readers judge the next frame by.
    connect(&m_e, &ControleEstacao::telaMudou, this, [this] { sincronizaBalancas(); });
}

CicloPesagem::~CicloPesagem() = default;

LeituraArquivo CicloPesagem::pesoDaLinha(const QString &modelo, const QString &linha, const QString &origem)
{
    // The model is compared trimmed and upper-cased, so " toledo" matches.
    const QString m = modelo.trimmed().toUpper();
    LeituraArquivo r;
    if (m == QLatin1String("TOLEDO")) {
        // Six characters from position 3; e.g. "abc001234" gives "001234" = 1234, read as 12.34,
        // or as 123.4 under origin "T", which divides by 10.
        const QString campo = linha.mid(3, 6);
        const auto v = campo.size() == 6 ? numero(campo) : std::nullopt;
        // A short field or a non-number leaves r as default-constructed, with no weight.
        if (v) {
            r.situacao = LeituraArquivo::Situacao::Peso;
            r.peso = *v / (origem == QLatin1String("T") ? 10.0 : 100.0);
        }
        return r;
    }
    if (m == QLatin1String("LIDER") || m == QLatin1String("DIGITRON")) {
        // The first eight characters are the weight as written, with no scaling.
        const QString campo = linha.left(8);
        const auto v = campo.size() == 8 ? numero(campo) : std::nullopt;
        if (v) {
            r.situacao = LeituraArquivo::Situacao::Peso;
            r.peso = *v;
        }
        return r;
    }
    // Any other model keeps the previous nPeso in LeituraArquivoPeso, although the file is still
    // deleted.
    r.situacao = LeituraArquivo::Situacao::OutroModelo;
    return r;
}

bool CicloPesagem::leiturasEstaveis(double peso1, double peso2, double peso3)
{
    // Exact equality, so readings differing by any amount are not stable; the seeds 1, 2, 3 force
    // three real readings first.
    return peso1 == peso2 && peso2 == peso3;
}

QString CicloPesagem::formataPeso(double peso)
{
    return QLocale::c().toString(peso, 'f', 3);
}

void CicloPesagem::conectaBalancas()
{
    // Without readers from the factories, only the weight file feeds the cycle.
    BalancasDaEstacao *b = m_e.m_balancas.get();
    if (!b)
        return;
    b->aoLer = [this](const LeituraBalanca &l) { leituraBalanca(l); };
    b->aoEstabilizar = [this] { ConfirmaPesoEstavel(); };
    b->aoResponderPrix = [this] { respostaPrix(); };
    sincronizaBalancas();
}

perifericos::TParametrizacaoPeriferico CicloPesagem::balanca() const
{
    // A configuration chosen by the readers wins over the one from login.
    if (m_e.m_balancas)
        if (auto cfg = m_e.m_balancas->parametroEscolhido())
            return *cfg;
    return m_e.m_parametroPeriferico;
}

bool CicloPesagem::prix() const
{
    // A value of 1 marks a scale that sends a weight only when asked.
    return balanca().protocoloBalancaPrix == 1;
}

void CicloPesagem::sincronizaBalancas()
{
    if (!m_e.m_balancas)
        return;
    const auto &e = m_e.m_estado;
    SituacaoLeitura s;
    s.pesagemAtiva = e.pesagem.pesagemAtiva;
    s.detalhesProdutoAberto = e.detalhesProduto.aberto;
    // The limit reaches the readers only while product details are open; otherwise they get 0.
    s.limite_peso = e.detalhesProduto.aberto ? e.detalhesProduto.detalhe.limite_peso : 0;
    s.validaPesoMinimoMaximo = e.lote.validaPesoMinimoMaximo;
    s.tara = e.pesagem.tara.value_or(0);
    s.pesagemAutomatica = m_e.m_tela.valores.CheckBox2;
    s.pesoPadrao = m_e.m_tela.valores.CheckBox5;
    s.descricaoProduto = m_e.m_tela.textos.Label5;
    s.codigoProduto = m_e.m_tela.valores.Edit2;
    m_e.m_balancas->defineSituacao(s);
}

void CicloPesagem::confirmaHabilitado(bool habilitado)
{
    // The button's enabled flag and the confirm LED always move together.
    m_e.m_tela.controles.BitBtn3.habilitado = habilitado;
    m_e.m_tela.valores.LedConfirma = habilitado;
}

void CicloPesagem::Liga()
{
    auto &p = m_e.m_estado.pesagem;
    if (!m_timer2->isActive())
        m_timer2->start();
    // ligou lets the first readings spot a box already on the scale; the zero counter and the
    // distinct seeds make stability need three fresh readings.
    p.ligou = 1;
    p.contador = 0;
    p.nPeso1 = 1;
    p.nPeso2 = 2;
    p.nPeso3 = 3;
    p.habilita_botao = 0;
    confirmaHabilitado(false);
    m_e.m_tela.valores.b_Liga = true;
    // A file left from before switching on is deleted so it is not taken as this weighing's.
    const QString arquivo = m_e.m_login.contexto().arquivoBalanca.trimmed();
    if (!arquivo.isEmpty() && QFile::exists(arquivo))
        QFile::remove(arquivo);
    if (m_e.m_balancas)
        m_e.m_balancas->liga();
    emit m_e.telaMudou();
}

void CicloPesagem::Desliga()
{
    // Only the file polling stops; the label and standard-weight timers keep running.
    m_timer2->stop();
    m_e.m_tela.valores.b_Liga = false;
    if (m_e.m_balancas)
        m_e.m_balancas->desliga();
    emit m_e.telaMudou();
}

bool CicloPesagem::leituraLigada() const
{
    return m_timer2->isActive();
}

void CicloPesagem::apagaArquivo(const QString &arquivo) const
{
    // Up to three attempts; a file already gone counts as done, and a final failure is only
    // logged.
    for (int tentativa = 0; tentativa < 3; ++tentativa)
        if (!QFile::exists(arquivo) || QFile::remove(arquivo))
            return;
    qCWarning(lcEstacao).noquote() << "o arquivo de peso" << arquivo << "não pôde ser apagado";
}

void CicloPesagem::atualizaTara()
{
    auto &p = m_e.m_estado.pesagem;
    // With the hook set, its answer replaces the tare even when empty; without the hook the tare
    // stays.
    if (m_e.ganchos.Atualiza_Tara)
        p.tara = m_e.ganchos.Atualiza_Tara();
    // An empty tare leaves the label showing its previous value.
    if (p.tara)
        m_e.m_tela.textos.lblTara = formataPeso(*p.tara);
}

void CicloPesagem::mostraLiquido()
{
    auto &p = m_e.m_estado.pesagem;
    // A negative gross counts as 0; e.g. gross 12.5 and tare 0.5 give 12.000, and gross -1 with
    // tare 0.5 gives -0.500.
    p.Peso_Gravar = (p.pesoBruto <= 0 ? 0 : p.pesoBruto) - p.tara.value_or(0);
    m_e.m_tela.textos.lblPesoLiq = formataPeso(p.Peso_Gravar);
}

void CicloPesagem::LeituraArquivoPeso()
{
    // A prompt of the confirm step runs its own loop: the ticks meanwhile read nothing, so
    // the weighing being confirmed never confirms again.
    // With a weight file product entry leaves pesagemAtiva off: the file is read while
    // Timer2 runs (b_Liga on), whatever that flag says.
    if (m_confirmando)
        return;
    const QString arquivo = m_e.m_login.contexto().arquivoBalanca.trimmed();
    // With no product code, no configured file or no file yet there is nothing to read this tick,
    // and nothing is deleted.
    if (m_e.m_tela.valores.Edit2.trimmed().isEmpty() || arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    auto &e = m_e.m_estado;
    auto &p = e.pesagem;
    LeituraArquivo leitura;
    {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) {
            // Only the first line counts; trailing CR and LF are stripped before parsing.
            QString linha = QString::fromLatin1(f.readLine());
            while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
                linha.chop(1);
            leitura = pesoDaLinha(balanca().Balanca, linha, e.origem.Origem);
        }
    }
    // Unreadable (short, half-written, not a number): no reading; the file goes and the next
    // tick reads the next one.
    if (leitura.situacao == LeituraArquivo::Situacao::Ilegivel) {
        apagaArquivo(arquivo);
        return;
    }
    if (leitura.situacao == LeituraArquivo::Situacao::Peso)
        p.nPeso = leitura.peso;
    apagaArquivo(arquivo);
    // Without open product details the weight is stored but neither shown nor judged.
    if (!e.detalhesProduto.aberto)
        return;
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    double w = p.nPeso;
    // a. Switched on with a box already on the scale: it is not this weighing's.
    if (p.ligou == 1) {
        // e.g. limit 2 and a reading of 15 just after switching on: w becomes 0 and ligou stays 1
        // until a reading at or below 2 clears it.
        if (d.limite_peso >= w)
            p.ligou = 0;
        else
            w = 0;
        // ConfirmaPesoEstavel clicks in manual mode only when contador_botao is 1, so a reset here
        // stops that.
        p.contador_botao = 0;
    }
    // The arming rule: the scale fell below the product's limit (or is empty), so the next
    // stable weight is a new box.
    if (p.nPeso <= 0 || p.nPeso < d.limite_peso)
        p.Nova_Pesagem = true;
    // b.
    if (d.limite_peso > w && e.lote.validaPesoMinimoMaximo) {
        // Under the limit with min/max validation, the slots go back to the distinct seeds and
        // stability starts over.
        p.habilita_botao = 0;
        confirmaHabilitado(false);
        p.contador = 0;
        p.nPeso1 = 1;
        p.nPeso2 = 2;
        p.nPeso3 = 3;
    } else {
        // Counter 0, 1 and 2 write nPeso1, nPeso2 and nPeso3, then it wraps, so the check always
        // sees the last three readings.
        switch (p.contador) {
        case 0: p.nPeso1 = w; break;
        case 1: p.nPeso2 = w; break;
        default: p.nPeso3 = w; break;
        }
        p.contador = (p.contador + 1) % 3;
    }
    // c-e.
    p.pesoBruto = w;
    m_e.m_tela.textos.lblPesoBruto = formataPeso(w);
    // With verifica_tara set, the tare is kept instead of asking the hook on each tick.
    if (!p.verifica_tara)
        atualizaTara();
    mostraLiquido();
    // f. An empty scale is never a box, and one weighing makes one box.
    if (w > 0 && p.Nova_Pesagem && leiturasEstaveis(p.nPeso1, p.nPeso2, p.nPeso3)) {
        p.habilita_botao = 1;
        confirmaHabilitado(true);
        emit m_e.telaMudou();
        // Confirms from inside the tick; m_confirmando makes later ticks return until this ends.
        ConfirmaPesoEstavel();
        return;
    }
    // Any other reading keeps confirm disabled until three equal ones arrive.
    p.habilita_botao = 0;
    confirmaHabilitado(false);
    emit m_e.telaMudou();
}

void CicloPesagem::leituraBalanca(const LeituraBalanca &l)
{
    // Under the standard weight, or with a weight file, the scale's frames are not the weight.
    if (m_e.m_tela.valores.CheckBox5 || !m_e.m_login.contexto().arquivoBalanca.trimmed().isEmpty())
        return;
    auto &p = m_e.m_estado.pesagem;
    // Empty texts in a frame keep the labels as they were.
    if (!l.pesoBruto.isEmpty())
        m_e.m_tela.textos.lblPesoBruto = l.pesoBruto;
    if (!l.pesoLiquido.isEmpty())
        m_e.m_tela.textos.lblPesoLiq = l.pesoLiquido;
    p.Peso_Gravar = l.pesoGravar;
    // Gross is rebuilt as net plus tare so it stays consistent with the frame's net; e.g. net 12
    // and tare 0.5 give 12.5.
    p.pesoBruto = l.pesoGravar + p.tara.value_or(0);
    confirmaHabilitado(l.confirmaHabilitado);
    emit m_e.telaMudou();
}

void CicloPesagem::respostaPrix()
{
    auto &p = m_e.m_estado.pesagem;
    // One answer per request: a frame nobody asked for (or a second one) is shown, never
    // confirmed.
    if (!p.pedidoPrixPendente) {
        qCInfo(lcEstacao) << "quadro da balança sem pedido de peso: mostrado, não confirmado";
        return;
    }
    // Cleared before confirming, so a second frame for the same request is only shown.
    p.pedidoPrixPendente = false;
    // doLeitor true skips the request branch, so the answer confirms instead of asking again.
    BitBtn31Click(true);
}

void CicloPesagem::definePesos(double pesoBruto, std::optional<double> tara, bool confirmavel)
{
    auto &p = m_e.m_estado.pesagem;
    p.pesoBruto = pesoBruto;
    // The tare is replaced even when empty, and an empty one refuses the confirm step at its tare
    // check.
    p.tara = tara;
    m_e.m_tela.textos.lblPesoBruto = formataPeso(pesoBruto);
    if (tara)
        m_e.m_tela.textos.lblTara = formataPeso(*tara);
    mostraLiquido();
    // A false confirmavel leaves the confirm state as it was instead of disabling it.
    if (confirmavel)
        confirmaHabilitado(true);
    emit m_e.telaMudou();
}

void CicloPesagem::mostraEtiquetaExpedida()
{
    m_e.m_tela.controles.pnlEtiquetaExpedida.visivel = true;
    m_etiquetaExpedida->start();
    emit m_e.telaMudou();
}

void CicloPesagem::regraEsperaPrix()
{
    const auto &v = m_e.m_tela.valores;
    // Applies only to a request-answer scale, outside standard weight, with a product code
    // entered.
    if (!prix() || v.CheckBox5 || v.Edit2.trimmed().isEmpty())
        return;
    confirmaHabilitado(true);
    // Confirm is enabled next to the waiting text, since on this scale the click is what asks for
    // the weight.
    m_e.m_tela.textos.lblPesoBruto = kAguardandoPesagem;
    m_e.m_tela.textos.lblPesoLiq = formataPeso(0);
    emit m_e.telaMudou();
}

void CicloPesagem::ConfirmaPesoEstavel()
{
    // A weight that settles while a prompt of the confirm step is open waits for it.
    if (m_confirmando)
        return;
    auto &e = m_e.m_estado;
    const bool automatica = m_e.m_tela.valores.CheckBox2;
    // 1.
    if (automatica)
        Desliga();
    // 2.
    if (e.origem.Origem != QLatin1String("T") && e.ordem.generica == 0 && m_e.ganchos.VerificaQuantidadeProduzida
        && !m_e.ganchos.VerificaQuantidadeProduzida()) {
        // After a refused quantity, reading restarts only for a parametrised scale in automatic
        // mode.
        if (automatica && e.pesagem.parametrizado)
            Liga();
        return;
    }
    // 3. A scale that answers on request confirms with its answer: clicking here would ask
    // again, and every answer would make another box.
    if (automatica) {
        // A non-Prix scale, or standard weight, confirms at once; a Prix scale waits for its
        // answer.
        if (!prix() || m_e.m_tela.valores.CheckBox5)
            BitBtn31Click(false);
        if (e.pesagem.parametrizado)
            Liga();
    } else if (e.pesagem.contador_botao == 1) {
        // In manual mode only contador_botao 1 confirms.
        BitBtn31Click(false);
    }
}

void CicloPesagem::BitBtn31Click(bool doLeitor)
{
    if (m_confirmando)
        return;
    // Sets the flag on entry and, on every exit including exceptions, clears it and sets
    // vContinuar to true.
    struct Guarda {
        bool &b;
        bool &continuar;
        explicit Guarda(bool &x, bool &c) : b(x), continuar(c) { b = true; }
        ~Guarda()
        {
            b = false;
            continuar = true;
        }
    } guarda(m_confirmando, m_e.m_estado.pesagem.vContinuar);

    auto &e = m_e.m_estado;
    auto &k = m_e.m_tela.controles;
    auto &v = m_e.m_tela.valores;
    // 1. The weight request; the answer comes back as a frame and confirms then. The closing
    // belongs to that confirmation: emptying the product now would refuse the answer.
    if (prix() && !doLeitor && !v.CheckBox5) {
        // Nova_Pesagem stays armed so the answer is accepted as a new box.
        e.pesagem.Nova_Pesagem = true;
        if (m_e.m_balancas) {
            m_e.m_balancas->defineNovaPesagem(true);
            // The request counts as pending only when it was sent, so with no readers or a failed
            // send no answer confirms.
            if (m_e.m_balancas->enviaPedidoPrix())
                e.pesagem.pedidoPrixPendente = true;
        }
        emit m_e.telaMudou();
        return;
    }
    // 2.
    if (k.pnlParar.visivel && m_e.m_paradas)
        m_e.m_paradas->registraImpressaoConfirmada();
    // Cleared so a standard weight from an earlier box never reaches this label.
    e.pesagem.vPesoPadraoReal = 0;
    // While a slaughter lot waits for its own confirmation, disabling BitBtn3 skips the confirm
    // step and goes straight to arming and closing.
    if (k.pnlLoteAbate.visivel && k.b_confirmaLote.visivel && k.b_confirmaLote.habilitado)
        k.BitBtn3.habilitado = false;
    // 3.
    bool emitiu = false;
    // Without the button enabled or a product code, only arming and closing run.
    if (k.BitBtn3.habilitado && !v.Edit2.trimmed().isEmpty()) {
        Fim fim = Fim::Fechamento;
        try {
            fim = confirma(emitiu);
        } catch (const RecusaPesagem &r) {
            e.pesagem.validou = false;
            if (!r.texto.isEmpty())
                emit m_e.mensagemPadrao(r.texto, 18, true);
            if (r.focaProduto && k.Edit2.habilitado)
                emit m_e.focoPedido(QStringLiteral("Edit2"));
            // No box was emitted, so the wait after a label never starts here.
            rearma(false);
            emit m_e.telaMudou();
            return;
        } catch (const AbortoPesagem &) {
            rearma(false);
            emit m_e.telaMudou();
            return;
        } catch (const RecusaEstacao &r) {
            // A hook of another part refused in the station's own way.
            e.pesagem.validou = false;
            emit m_e.mensagemPadrao(r.mensagem(), 18, true);
            rearma(false);
            emit m_e.telaMudou();
            return;
        } catch (...) {
            // An error goes to the caller's guard; the weighing is armed again first.
            e.pesagem.validou = false;
            rearma(false);
            emit m_e.telaMudou();
            throw;
        }
        // Multiple labels end here: closing is skipped, and the wait after a label starts only if
        // a box went out.
        if (fim == Fim::SemFechamento) {
            rearma(emitiu);
            emit m_e.telaMudou();
            return;
        }
    }
    // 4.
    rearma(emitiu);
    // 5.
    fechamento();
    emit m_e.telaMudou();
}

bool CicloPesagem::itemConcluido(const QString &idItem) const
{
    bool ok = false;
    // A non-numeric id counts as not concluded.
    const double id = idItem.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    db::Query q(nullptr, m_e.m_login.sessao().conexao);
    q.setSql(QStringLiteral("select /*PRG# 4902*/ i.situacao, i.quantidade_produzida\n"
                            "  from orvex_pcp.item_tabela_pcp i\n"
                            "  join orvex_ven.produto p on p.sequencial_produto = i.sequencial_produto\n"
                            " where i.id_item_tabela_pcp = :id_item_tabela_pcp"));
    q.paramByName(QStringLiteral("id_item_tabela_pcp")).setValue(id);
    q.paramByName(QStringLiteral("id_item_tabela_pcp")).setDataType(db::ParamType::Float);
    q.open();
    // Concluded only when the item exists and its situation is "C".
    return !q.eof() && q.fieldByName(QStringLiteral("situacao")).toString() == QLatin1String("C");
}

void CicloPesagem::verificaDataImpressao()
{
    auto &e = m_e.m_estado;
    db::Query q(nullptr, m_e.m_login.sessao().conexao);
    q.setSql(QStringLiteral("select /*PRG# 4902*/ coalesce(p.dias_limite_producao, 0) as dias,\n"
                            "       cast(orvex.agora() as date) as hoje\n"
                            "  from orvex_pcp.parametros p\n"
                            " where p.codigo_empresa = :codigo_empresa"));
    const LinhaProducao *l = m_e.m_login.linhaAtual();
    // The current line's company wins over the session's.
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(l ? l->codigoEmpresa : m_e.m_login.sessao().empresa);
    q.paramByName(QStringLiteral("codigo_empresa")).setDataType(db::ParamType::Integer);
    q.open();
    // A missing parameter row gives 0 days, which counts as unset.
    const int dias = q.eof() ? 0 : int(std::nearbyint(q.fieldByName(QStringLiteral("dias")).toDouble()));
    auto focaData = [this] {
        if (m_e.m_tela.controles.AdrockDateTimeEdit1.habilitado)
            emit m_e.focoPedido(QStringLiteral("AdrockDateTimeEdit1"));
    };
    if (dias == 0) {
        host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), naTela(kDiasLimiteProducao),
                                          host::Botoes::OkCancel);
        focaData();
        e.pesagem.validou = false;
        throw AbortoPesagem{};
    }
    const QDate hoje = q.fieldByName(QStringLiteral("hoje")).toDate();
    // e.g. 3 days from the 10th allow the 7th through the 13th; an invalid date is always outside.
    const QDate primeira = hoje.addDays(-dias);
    const QDate ultima = hoje.addDays(dias);
    const QDate data = m_e.m_tela.valores.AdrockDateTimeEdit1;
    if (!data.isValid() || data < primeira || data > ultima) {
        const QString formato = QStringLiteral("dd/MM/yyyy");
        host::Interacao::atual().mensagem(host::Icone::Aviso, QString(),
                                          naTela(kDataImpressaoNaoPermitida.texto().arg(
                                              primeira.toString(formato), ultima.toString(formato),
                                              QString::number(dias))),
                                          host::Botoes::OkCancel);
        focaData();
        e.pesagem.validou = false;
    }
}

CicloPesagem::Fim CicloPesagem::confirma(bool &emitiu)
{
    auto &e = m_e.m_estado;
    auto &g = m_e.ganchos;
    auto &k = m_e.m_tela.controles;
    auto &v = m_e.m_tela.valores;
    auto &p = e.pesagem;
    // 3.1 The order item and the product detail as they are now.
    if (g.reabreOrdemProducao)
        e.produto.id_item_tabela_pcp_new = g.reabreOrdemProducao(e.produto.codigo_produto_new);
    if (g.reabreDetalhesProduto)
        g.reabreDetalhesProduto(qMax(0.0, e.ordem.vIdTabelaPcP), e.produto.id_item_tabela_pcp_new,
                                e.produto.codigo_produto_new, e.origem.Origem);
    const bool aberto = e.detalhesProduto.aberto;
    const DetalheProduto &d = e.detalhesProduto.detalhe;
    // 3.2
    if (aberto && d.EXIGE_ETIQUETA_INTERNA == 1 && e.lidos.etiquetasInternasLidas.isEmpty())
        throw RecusaPesagem{kEtiquetasInternas};
    // 3.3
    if (aberto && d.LOTE_ABATE_ETIQUETA == 1 && k.pnlLoteAbate.visivel) {
        // The piece count is zeroed before the lots hook runs.
        v.AdrockSpinEdit1 = 0;
        if (!g.confirmaLotesAbate)
            throw RecusaPesagem{kLotesAbateIndisponivel};
        if (!g.confirmaLotesAbate())
            throw RecusaPesagem{kConfirmarLotes};
    }
    // 3.4 The item being produced now.
    if (itemConcluido(e.produto.id_item_tabela_pcp_new))
        throw RecusaPesagem{kItemConcluido};
    // 3.5
    if (e.ordem.vIdTabelaPcP <= 0)
        throw RecusaPesagem{kOrdemInvalida};
    // 3.6
    p.validou = true;
    k.BitBtn3.habilitado = false;
    if (g.VerificaPrateleira) {
        if (!g.VerificaPrateleira())
            throw RecusaPesagem{};
    } else if (e.recursos.controla_prateleira) {
        throw RecusaPesagem{kPrateleiraIndisponivel};
    }
    // 3.7 Outside the window the step goes on without a box.
    verificaDataImpressao();
    // 3.8 The net weight is the number the reading left, never the label's text.
    e.emissao.p_data = v.AdrockDateTimeEdit1;
    e.emissao.p_quantidade = v.AdrockSpinEdit1;
    // 3.9 A box weighs something.
    if (p.Peso_Gravar < 0)
        throw RecusaPesagem{kPesoNegativo, false};
    if (!(p.Peso_Gravar > 0))
        throw RecusaPesagem{kPesoZero, false};
    // 3.10
    if (e.recursos.vUtilizaPrePesagem && e.preEtiqueta.vPreEtiquetasID == 0)
        throw RecusaPesagem{kPreEtiqueta, false};
    // 3.11
    if (!p.tara)
        throw RecusaPesagem{kTaraInvalida};
    e.emissao.p_tara = *p.tara;
    // 3.12
    if (v.cbPesoPadraoVariavel) {
        const double minimo = d.peso_liquido - d.variacao_peso_padrao_minimo;
        const double maximo = d.peso_liquido + d.variacao_peso_padrao_maximo;
        if (p.Peso_Gravar < minimo || p.Peso_Gravar > maximo) {
            emit m_e.mensagemPadrao(kPesoPadraoForaDaFaixa.texto().arg(formataMilhar(minimo), formataMilhar(maximo)), 20,
                                    true);
            p.validou = false;
            if (k.CheckBox5.habilitado && k.CheckBox5.visivel && v.CheckBox5)
                emit m_e.focoPedido(QStringLiteral("ndtPesoPadrao"));
        } else {
            p.vPesoPadraoReal = p.Peso_Gravar;
            // Inside the range the label carries the nominal net and vPesoPadraoReal the real one;
            // e.g. nominal 10 with variations 0.2 and 0.3 accepts 9.8 to 10.3, and 10.1 prints as
            // 10.
            p.Peso_Gravar = aberto ? d.peso_liquido : 0;
            if (!(p.Peso_Gravar > 0))
                throw RecusaPesagem{kPesoZero, false};
        }
    }
    // 3.13
    if (p.validou) {
        // What decides whether the box may go and is not there yet refuses before anything
        // of the weighing changes.
        if (e.multiplas.replicar != 1 && !g.ImprimeEtiqueta)
            throw RecusaPesagem{kEmissaoIndisponivel};
        if (e.origem.Origem != QLatin1String("T") && e.ordem.generica == 0 && !g.VerificaQuantidadeProduzida)
            throw RecusaPesagem{kQuantidadeIndisponivel};
        // 1.
        if (g.AdrockSpinEdit1Exit) {
            if (!g.AdrockSpinEdit1Exit())
                throw RecusaPesagem{};
        } else if (m_e.linha().informarQtdePecas == 1) {
            throw RecusaPesagem{kPecasIndisponivel};
        }
        // 2. This weighing is used: the next box needs the scale to empty first.
        if (p.parametrizado) {
            p.nPeso1 = p.nPeso2 = p.nPeso3 = 0;
            p.Nova_Pesagem = false;
            if (m_e.m_balancas)
                m_e.m_balancas->defineNovaPesagem(false);
        }
        // 3.
        if (e.origem.Origem == QLatin1String("T"))
            confirmaHabilitado(true);
        // 4.
        if (e.multiplas.replicar == 1) {
            multiplasEtiquetas();
            // The box counts as emitted only when the hook exists; without it only the message was
            // shown.
            emitiu = bool(g.TF_QtdeEtiquetas);
            return Fim::SemFechamento;
        }
        // 5.
        chama(g.fechaPalletEstacao);
        // 6.
        PedidoEtiqueta pedido;
        const int pecas = v.AdrockSpinEdit1;
        // One label per piece only when the product asks for it and more than one piece was
        // entered; e.g. 4 pieces give 4, while 1 or 0 give 1.
        pedido.quantidade = aberto && d.retorno_mp_etiqueta_por_peca == 1 && pecas > 1 ? pecas : 1;
        pedido.pesoBruto = p.pesoBruto;
        pedido.pesoLiquido = p.Peso_Gravar;
        pedido.tara = e.emissao.p_tara;
        pedido.pesoPadraoReal = p.vPesoPadraoReal;
        pedido.pecas = e.emissao.p_quantidade;
        pedido.data = e.emissao.p_data;
        g.ImprimeEtiqueta(pedido);
        emitiu = true;
        const bool automatica = v.CheckBox2;
        const bool pesoPadrao = v.CheckBox5;
        // 7.
        if (!automatica && !pesoPadrao) {
            Desliga();
            Liga();
        }
        // 8.
        const perifericos::TParametrizacaoPeriferico cfg = balanca();
        // A Lider scale read through the readers, outside standard weight, gets its input cleared
        // and confirm disabled.
        if (cfg.Balanca.trimmed().toUpper() == QLatin1String("LIDER")
            && m_e.m_login.contexto().arquivoBalanca.trimmed().isEmpty() && !pesoPadrao) {
            if (!automatica && m_e.m_balancas)
                m_e.m_balancas->limpaEntrada();
            confirmaHabilitado(false);
        }
        // 9. The next standard-weight box comes after the box's interval, from the event loop,
        // never from inside this one.
        if (pesoPadrao && p.parametrizado) {
            Liga();
            m_pesoPadrao->start();
            confirmaHabilitado(true);
            chama(g.AtualizaPesoPadrao);
        } else if (k.Edit2.habilitado) {
            emit m_e.focoPedido(QStringLiteral("Edit2"));
        }
    }
    // 3.14
    chama(g.BuscaLote);
    if (e.recursos.leituraEtiquetaPorcionado)
        produtoPorcionadoConcluido();
    return Fim::Fechamento;
}

void CicloPesagem::multiplasEtiquetas()
{
    auto &e = m_e.m_estado;
    auto &k = m_e.m_tela.controles;
    auto &v = m_e.m_tela.valores;
    auto &m = e.multiplas;
    // The reading stops and pesagemAtiva goes off while the hook runs, with gross, net and tare
    // copied into the multiple-label fields.
    k.b_Liga.habilitado = false;
    v.LedConfirma = false;
    m_timer2->stop();
    const bool ativa = e.pesagem.pesagemAtiva;
    e.pesagem.pesagemAtiva = false;
    m.peso_bruto_repl = e.pesagem.pesoBruto;
    m.peso_liq_repl = e.pesagem.Peso_Gravar;
    m.tara_repl = e.emissao.p_tara;
    struct Depois {
        CicloPesagem &c;
        bool ativa;
        ~Depois()
        {
            auto &es = c.m_e.m_estado;
            c.confirmaHabilitado(false);
            es.multiplas.replicar = 0;
            es.multiplas.peso_bruto_repl = 0;
            es.multiplas.peso_liq_repl = 0;
            es.multiplas.tara_repl = 0;
            c.m_e.m_tela.valores.CheckBox1 = false;
            es.pesagem.pesagemAtiva = ativa;
        }
    };
    {
        // Depois restores confirm, clears the copies and CheckBox1, and puts pesagemAtiva back,
        // even if the hook throws.
        Depois depois{*this, ativa};
        if (!m_e.ganchos.TF_QtdeEtiquetas) {
            emit m_e.mensagemPadrao(kMultiplasIndisponivel, 18, true);
        } else {
            m_e.ganchos.TF_QtdeEtiquetas();
        }
    }
    const bool parametrizado = e.pesagem.parametrizado;
    // Manual mode with a weight file re-enables Liga and restarts reading.
    if (!v.CheckBox2 && parametrizado && !m_e.m_login.contexto().arquivoBalanca.trimmed().isEmpty()) {
        k.b_Liga.habilitado = true;
        Desliga();
        Liga();
    }
    if (v.CheckBox5 && parametrizado) {
        Liga();
        chama(m_e.ganchos.AtualizaPesoPadrao);
    }
}

void CicloPesagem::produtoPorcionadoConcluido()
{
    auto &e = m_e.m_estado;
    auto &k = m_e.m_tela.controles;
    auto &v = m_e.m_tela.valores;
    // Product codes and pieces are cleared so the next portioned box starts from a new entry.
    v.Edit2.clear();
    emit m_e.focoPedido(QStringLiteral("Edit2"));
    v.AdrockSpinEdit1 = 0;
    k.AdrockSpinEdit1 = {true, true, false};
    e.produto.codigo_produto_old.clear();
    e.produto.codigo_produto_new.clear();
    e.produto.id_item_tabela_pcp_new.clear();
    k.Checkbox_Data.habilitado = true;
    v.Checkbox_Data = false;
    e.pesagem.pesoBruto = 0;
    // Tare becomes 0, not empty.
    e.pesagem.tara = 0.0;
    m_e.m_tela.textos.lblPesoBruto = formataPeso(0);
    m_e.m_tela.textos.lblTara = formataPeso(0);
    if (m_e.ganchos.BuscaResumoProducao)
        m_e.ganchos.BuscaResumoProducao(m_e.m_tela.textos.Label14, e.ordem.vIdTabelaPcP);
    // The portioned label's date was fixed for that box only.
    v.cbDataFixa = false;
}

void CicloPesagem::rearma(bool aposEmissao)
{
    // Pending scale input is dropped after every attempt to confirm.
    if (m_e.m_balancas)
        m_e.m_balancas->limpaEntrada();
    // After a box the request-answer scale waits for the box's interval before it may be asked
    // again; the screen keeps answering meanwhile.
    if (aposEmissao && prix())
        m_esperaEtiqueta->start();
    else
        regraEsperaPrix();
    // Arming always turns pesagemAtiva on, whether the step was refused or not.
    m_e.m_estado.pesagem.pesagemAtiva = true;
}

void CicloPesagem::fechamento()
{
    // The product is cleared only when the parameter asks for it, so the next box needs the
    // product entered again.
    if (m_e.m_parametros.confirmarProdutoSaidaProd == 1)
        m_e.m_tela.valores.Edit2.clear();
    if (m_e.m_estado.preEtiqueta.vAumomatizarLeituraPreEtiquetaSaidaProducao)
        chama(m_e.ganchos.LerPreEtiqueta);
}

} // namespace estacao
