#include "AdaptadoresEstacao.h"

#include "corrections/ControleParada.h"
#include "corrections/TF_ControleParadaProducao.h"
#include "host/Interacao.h"
#include "peripherals/BalancasEstacao.h"
#include "peripherals/PortasPeriferico.h"
#include "station/ControleEstacao.h"
#include "station/TF_ImpressaoEtiquetas.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

namespace {

class BalancasAdaptadas : public estacao::BalancasDaEstacao {
public:
    explicit BalancasAdaptadas(QWidget *tela) : m_balancas(new perifericos::BalancasEstacao(tela))
    {
        auto *estacaoTela = qobject_cast<TF_ImpressaoEtiquetas *>(tela);
        QPointer<TF_ImpressaoEtiquetas> alvo(estacaoTela);
        QObject::connect(m_balancas, &perifericos::BalancasEstacao::aviso, m_balancas, [](const QString &texto) {
            host::Interacao::atual().mensagem(host::Icone::Aviso, perifericos::TituloAdvertencia, texto,
                                              host::Botoes::Ok);
        });
        if (!estacaoTela)
            return;
        QObject::connect(m_balancas, &perifericos::BalancasEstacao::codigoLido, estacaoTela,
                         [alvo](const QString &codigo) {
                             if (alvo)
                                 alvo->controle().DataPacketLeitorPacket(codigo);
                         });
        // Frames are ignored under "Peso Padrão".
        QObject::connect(estacaoTela->CheckBox5, &QCheckBox::toggled, m_balancas,
                         [b = m_balancas](bool marcado) { b->setPesoPadrao(marcado); });
        m_tela = estacaoTela;
        QObject::connect(m_balancas, &perifericos::BalancasEstacao::limpaProduto, estacaoTela, [alvo] {
            if (alvo)
                alvo->controle().limpaProduto();
        });
        // The readers' weights go to the station's weighing cycle, which shows them.
        m_conexoes << QObject::connect(m_balancas, &perifericos::BalancasEstacao::pesagemMudou, m_balancas,
                                       [this] { entregaLeitura(); });
        m_conexoes << QObject::connect(m_balancas, &perifericos::BalancasEstacao::confirmacaoPrix, m_balancas, [this] {
            if (aoResponderPrix)
                aoResponderPrix();
        });
        // A stable weight with the automatic confirmation: the station first gets the weight
        // the reader just decided on (some readers repaint only after this call).
        m_balancas->estado().confirmaPesoEstavel = [this] {
            entregaLeitura();
            if (aoEstabilizar)
                aoEstabilizar();
        };
    }

    // The station's window owns the object and deletes it after this adapter (its child):
    // nothing of it calls this adapter any more.
    ~BalancasAdaptadas() override
    {
        for (const QMetaObject::Connection &c : std::as_const(m_conexoes))
            QObject::disconnect(c);
        if (m_balancas)
            m_balancas->estado().confirmaPesoEstavel = nullptr;
    }

    int carregaLista(int codigoEmpresa, const QString &nomeEstacao) override
    {
        // With a weight file the scale is read from it, and frames are ignored.
        if (m_tela)
            m_balancas->setArquivoBalanca(m_tela->controle().contexto().login.arquivoBalanca);
        m_balancas->abre(codigoEmpresa, nomeEstacao);
        return int(m_balancas->itens().size());
    }
    int empresaLista() const override { return m_balancas->empresaDaLista(); }
    void conecta() override
    {
        if (!m_balancas->balancaConectada())
            m_balancas->ConectaBalanca();
        m_balancas->AbreLeitorEstacao(false);
    }
    void iniciaProducao() override { m_balancas->iniciaProducao(); }
    bool lampada() const override { return m_balancas->balancaConectada(); }
    int recarregaEmpresa(int codigoEmpresa, const QString &nomeEstacao) override
    {
        m_balancas->recarrega(codigoEmpresa, nomeEstacao);
        return int(m_balancas->itens().size());
    }
    void fechaLeitor() override {}
    void fechaTodas() override { m_balancas->fecha(); }
    QStringList descricoes() const override
    {
        QStringList r;
        for (const perifericos::ItemBalanca &i : m_balancas->itens())
            r << i.descricao;
        return r;
    }
    void escolhe(int indice) override { m_balancas->cmbBalancaClick(indice); }

    void liga() override { m_balancas->Liga(); }
    void desliga() override { m_balancas->Desliga(); }
    bool enviaPedidoPrix() override { return m_balancas->enviaPedidoPrix(); }
    void limpaEntrada() override { m_balancas->limpaEntradaBalanca(); }
    std::optional<perifericos::TParametrizacaoPeriferico> parametroEscolhido() const override
    {
        if (m_balancas->indiceEscolhido() < 0)
            return std::nullopt;
        perifericos::TParametrizacaoPeriferico cfg = m_balancas->parametroPeriferico();
        // The model name of the chosen item (NOME_MODELO_BALANCA) names its routine.
        const perifericos::ItemBalanca &item = m_balancas->itens().at(m_balancas->indiceEscolhido());
        if (!item.modelo.isEmpty())
            cfg.Balanca = item.modelo;
        return cfg;
    }
    void defineSituacao(const estacao::SituacaoLeitura &s) override
    {
        perifericos::EstadoPesagem &e = m_balancas->estado();
        e.pesagemAtiva = s.pesagemAtiva;
        e.detalhesProdutoAberto = s.detalhesProdutoAberto;
        e.limite_peso = s.limite_peso;
        e.validaPesoMinimoMaximo = s.validaPesoMinimoMaximo;
        e.p_tara = s.tara;
        e.pesagemAutomatica = s.pesagemAutomatica;
        e.descricaoProduto = s.descricaoProduto;
        m_balancas->setPesoPadrao(s.pesoPadrao);
        m_balancas->setCodigoProduto(s.codigoProduto);
    }
    void defineNovaPesagem(bool nova) override
    {
        perifericos::EstadoPesagem &e = m_balancas->estado();
        e.Nova_Pesagem = nova;
        if (!nova)
            e.nPeso1 = e.nPeso2 = e.nPeso3 = 0;
    }

private:
    void entregaLeitura()
    {
        if (!aoLer)
            return;
        const perifericos::EstadoPesagem &e = m_balancas->estado();
        aoLer({e.lblPesoBruto, e.lblPesoLiq, e.Peso_Gravar, e.confirmaHabilitado});
    }

    QPointer<perifericos::BalancasEstacao> m_balancas;
    QPointer<TF_ImpressaoEtiquetas> m_tela;
    QList<QMetaObject::Connection> m_conexoes;
};

class ParadasAdaptadas : public estacao::ParadasDaEstacao {
public:
    ParadasAdaptadas(QWidget *tela, const host::Sessao &sessao)
        : m_paradas(new paradas::ControleParada(sessao, paradas::fabricaTelaParada(), tela))
    {
    }

    void gerenciarParada(estacao::TPrograma programa, double linhaProducao) override
    {
        m_paradas->gerenciarParada(programa == estacao::TPrograma::EntradaProducao ? paradas::TPrograma::EntradaProducao
                                                                                    : paradas::TPrograma::SaidaProducao,
                                   linhaProducao);
    }
    void atualizaLinhaProducao(double novaLinha) override { m_paradas->atualizaLinhaProducao(novaLinha); }
    void setIdTabelaPCP(double idTabelaPcp) override { m_paradas->setIdTabelaPCP(idTabelaPcp); }
    void ativaParadaProducao() override { m_paradas->ativaParadaProducao(); }
    void registraImpressaoConfirmada() override
    {
        if (m_paradas)
            m_paradas->registraImpressaoConfirmada();
    }

private:
    QPointer<paradas::ControleParada> m_paradas;
};

} // namespace

estacao::FabricasEstacao fabricasEstacaoCompletas()
{
    estacao::FabricasEstacao f;
    f.balancas = [](QWidget *tela, const host::Sessao &) -> std::unique_ptr<estacao::BalancasDaEstacao> {
        return std::make_unique<BalancasAdaptadas>(tela);
    };
    f.paradas = [](QWidget *tela, const host::Sessao &sessao) -> std::unique_ptr<estacao::ParadasDaEstacao> {
        return std::make_unique<ParadasAdaptadas>(tela, sessao);
    };
    return f;
}
