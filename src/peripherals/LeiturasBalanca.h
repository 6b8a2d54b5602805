#pragma once

#include "peripherals/ParametrizacaoPeriferico.h"
#include "peripherals/RotinaBalanca.h"

#include <QString>

#include <functional>

namespace perifericos {

// The weighing state of the production station, named as the station names it. The
// readers below change it; the station shows it (gross and net texts, the confirm button
// and its lamp) and supplies the actions a reader may trigger.
struct EstadoPesagem {
    bool pesagemAtiva = false;      // reading is switched on for the current product
    bool parametrizado = false;     // the station has a configuration row
    QString Linha;                  // current frame text
    double p_tara = 0;
    double taraAgregada = 0;
    int vUtilizaEmbalagemPlastica = 0;
    double Peso_Gravar = 0;         // the net weight a confirmation records
    bool Nova_Pesagem = false;      // the scale was emptied since the last confirmation
    int ligou = 0;                  // reading was just switched on
    int contador1 = 0;
    int contador2 = 0;
    double nPeso1 = 0, nPeso2 = 0, nPeso3 = 0, npeso4 = 0;
    bool validaPesoMinimoMaximo = false;
    bool detalhesProdutoAberto = false; // Q_DetalhesProduto is open
    double limite_peso = 0;
    QString descricaoProduto;       // Label5: empty or "-" = no product

    QString lblPesoBruto;
    QString lblPesoLiq;
    bool confirmaHabilitado = false; // BitBtn3 enabled and LedConfirma on
    bool pesagemAutomatica = false;  // CheckBox2 "&Pesagem Automática"

    std::function<void()> repinta;             // let the screen repaint
    std::function<void()> confirmaPesoEstavel; // the station's step after a stable weight
    std::function<void(int)> aguarda;          // the routine "G" pause; default: no freeze
};

// Copies the station's configuration into the configurable routine.
void ConfiguraBalanca(TBalanca &balanca, const TParametrizacaoPeriferico &cfg);

enum class RotinaLeitura { Nenhuma, Generica, Lider, Toledo, LibraTek, Digitron };
RotinaLeitura EscolheRotina(const TParametrizacaoPeriferico &cfg);

// Whether received bytes hold at least one complete frame of the configured routine with
// a readable weight. The port search uses it to tell a scale from another device.
bool QuadroBalancaValido(const TParametrizacaoPeriferico &cfg, const QString &dados);

// The five readers of the station. Each takes one received frame.
class LeiturasBalanca {
public:
    LeiturasBalanca(const TParametrizacaoPeriferico &cfg, TBalanca &balanca, EstadoPesagem &estado)
        : m_cfg(cfg), m_balanca(balanca), m_estado(estado) {}

    void Leitura(const QString &vString); // the routine of the configuration
    void LeituraGenerica(const QString &vString);
    void LeituraLider(const QString &vString);
    void LeituraToledo(const QString &vString);
    void LeituraLibraTek(const QString &vString);
    void LeituraDigitron(const QString &vString);

    static QString FormataPeso(double peso, int digitosInteiros = 1);

private:
    double bruto(double w) const;
    void mostra(double w, int digitosInteiros = 1);
    void desabilita();
    void habilita();
    void reinicia(int &contador);
    void arma(double w);
    void repinta();
    void decideDuasLeituras(double w);
    double escala(double valor) const;

    const TParametrizacaoPeriferico &m_cfg;
    TBalanca &m_balanca;
    EstadoPesagem &m_estado;
    bool m_aguardando = false;
};

} // namespace perifericos
