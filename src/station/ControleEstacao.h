#pragma once

// What the production label station ("Saída da Produção") decides, without a widget: its
// show, its line and process changes, its closing, its two button states, its keys, and the
// lamp. TF_ImpressaoEtiquetas applies EstadoTela and forwards keys and clicks here.
// Nothing reaches the station through a window: later code takes contexto(), a copy.

#include "host/Sessao.h"
#include "peripherals/ParametrizacaoPeriferico.h"
#include "station/ContextoLogin.h"
#include "station/EstadoEstacao.h"
#include "station/EstadoTela.h"
#include "station/Ganchos.h"
#include "station/ParametrosEstacao.h"
#include "station/TeclasEstacao.h"

#include <QObject>

#include <memory>

namespace platform {
class Temporizador;
}

namespace estacao {

class EntradaProduto;
class CicloPesagem;
class LoginEstacao;
class OrdemProducao;
class LoteTara;

// A copy of everything the station's later parts need: the label worker's request, the
// pallet screen's second copy and the correction dialogs take this, never the screen.
struct ContextoEstacao {
    host::Sessao sessao;
    ContextoLogin login;
    EstadoEstacao estado;
    ParametrosEstacao parametros;
    ParametroNumeroEtiqueta numeroEtiqueta;
    perifericos::TParametrizacaoPeriferico parametroPeriferico;
};

class ControleEstacao : public QObject {
    Q_OBJECT
public:
    // The login lives as long as the station and is its context.
    explicit ControleEstacao(LoginEstacao &login, QObject *parent = nullptr);
    ~ControleEstacao() override;

    // The scales and the stop control, plugged in by the library; either may stay absent (no
    // scale: the warning of an empty list; no stop control: F12 does nothing).
    void defineBalancas(std::unique_ptr<BalancasDaEstacao> balancas);
    void defineParadas(std::unique_ptr<ParadasDaEstacao> paradas);
    BalancasDaEstacao *balancas() const { return m_balancas.get(); }
    // The weighing cycle: reading, the weight file, the confirm step.
    CicloPesagem &ciclo() const { return *m_ciclo; }
    ParadasDaEstacao *paradas() const { return m_paradas.get(); }
    GanchosEstacao ganchos;
    // Lot, tare and standard weight; its hooks above are filled by the station itself.
    LoteTara &loteTara() const { return *m_loteTara; }

    // The order selection, installed in the order hooks by the constructor.
    OrdemProducao &ordemProducao() const { return *m_ordem; }
    LoginEstacao &login() const { return m_login; }
    // Product entry: the product field, pieces, dates.
    EntradaProduto &entrada() const { return *m_entrada; }
    const EstadoEstacao &estado() const { return m_estado; }
    EstadoEstacao &estado() { return m_estado; }
    const EstadoTela &tela() const { return m_tela; }
    const ParametrosEstacao &parametros() const { return m_parametros; }
    const perifericos::TParametrizacaoPeriferico &parametroPeriferico() const { return m_parametroPeriferico; }
    ContextoEstacao contexto() const;

    // FormShow, in the plant's order. A refusal (no movement type, no factory code) is thrown
    // as RecusaEstacao: the station goes and the login closes. Database errors pass.
    void FormShow();
    // A line chosen in the station's combo (DBLookupComboBox2CloseUp). A refusal of the new
    // company's parameters or factory code stops the change where it happened and is thrown.
    void DBLookupComboBox2CloseUp(int indiceLinha);
    // A process chosen in cmbProcessoDetalhe.
    void cmbProcessoDetalheCloseUp(int indiceProcesso);
    // Entering either combo empties the product field.
    void entraNoCombo();
    // FormClose and FormDestroy.
    void FormClose();
    void FormDestroy();

    void Habilita_Desabilita_Botoes(bool situacao);

    // A key, as the screen got it: stored, then looked up in the key table with what the
    // screen shows now. The screen runs executa() with the answer.
    ResultadoTecla FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores, FocoTeclas foco);
    void executa(AcaoTecla acao);

    // Buttons.
    void B_ProducaoClick();
    // Each checks the user's reversal right again (read anew) and only then calls its hook.
    bool B_EstornoClick();
    bool b_EstornaUltimaEtiquetaClick();
    void b_pararClick();
    void CheckBox5Click(bool marcado);
    void CheckBox2Click(bool marcado);
    void CheckBox1Click(bool marcado);
    // b_Liga: reading on and off.
    void b_LigaClick(bool ligado);
    void cbPesoPadraoVariavelClick(bool marcado);
    void ndtPesoPadraoChange(double peso);
    // The product field left: the stop control gets the station's order.
    void Edit2Exit();
    void Checkbox_DataClick(bool marcado);
    // What the operator typed or chose, kept where the core reads it.
    void Edit2Change(const QString &texto);
    void AdrockSpinEdit1Change(int pecas);
    void AdrockDateTimeEdit1Change(const QDate &data);
    // cmbBalanca: the scales of the list and another one chosen.
    QStringList descricoesBalancas() const;
    void cmbBalancaClick(int indice);

    // A code from the serial barcode reader (DataPacketLeitorPacket): reading off, the product
    // fields emptied, and a code that is not blank to product entry.
    void DataPacketLeitorPacket(const QString &pacote);
    // TimerLeitorUSB: a half-typed product code cleared.
    void limpaProduto();

    // Timer1 (500 ms): the scale lamp.
    void Timer1Timer();

    // Whether this station shows sql_carne_com_osso's notice; for the log, once per station.
    bool avisouSqlCarneComOsso() const { return m_avisouSqlCarneComOsso; }

signals:
    // EstadoTela changed: the screen applies it.
    void telaMudou();
    // The screen moves the focus to the named control.
    void focoPedido(const QString &nomeControle);
    // A refusal for the standard message window (font size, error sound); "\r" is a line break.
    void mensagemPadrao(const QString &texto, int tamanhoFonte, bool somErro);

private:
    friend class OrdemProducao;
    friend class EntradaProduto;
    // The lot and tare code reads and sets the station's fields and screen state as its own.
    friend class LoteTara;
    friend class CicloPesagem;
    void leParametrosDaLinha(int codigoEmpresa);
    void configuraBalancas(int codigoEmpresa, bool recarregar);
    void confirmacaoPorOrigem();
    void aplicaOrigem(bool aposTrocaDeLinha);
    void aplicaBotoesEstorno();
    void aplicaPesoPadrao();
    void validaCodigoFabrica(const LinhaProducao &linha);
    void aplicaConfiguracaoProcessos();
    void reiniciaOrdem();
    void reiniciaCampos();
    void atualizaGradeProcessos();
    void configuraPreEtiqueta();
    CondicoesBotoes condicoesBotoes() const;
    SituacaoTeclas situacaoTeclas(FocoTeclas foco) const;
    const LinhaProducao &linha() const;

    LoginEstacao &m_login;
    std::unique_ptr<BalancasDaEstacao> m_balancas;
    std::unique_ptr<ParadasDaEstacao> m_paradas;
    EstadoEstacao m_estado;
    EstadoTela m_tela;
    ParametrosEstacao m_parametros;
    ParametroNumeroEtiqueta m_numeroEtiqueta;
    DireitosFuncionario m_direitosFuncionario;
    perifericos::TParametrizacaoPeriferico m_parametroPeriferico;
    QString m_ultimaLinhaTexto; // the line text of the last order reset
    bool m_avisouSqlCarneComOsso = false;
    platform::Temporizador *m_timer1;
    std::unique_ptr<OrdemProducao> m_ordem;
    EntradaProduto *m_entrada;
    std::unique_ptr<LoteTara> m_loteTara;
    CicloPesagem *m_ciclo;
};

} // namespace estacao
