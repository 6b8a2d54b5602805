#pragma once

// What the station screen shows, as the core decides it: each control's visibility, whether it
// is enabled and grey, the texts the core writes and the values it sets. The screen applies
// this after every step and keeps no decision of its own.

#include <QDate>
#include <QString>

namespace estacao {

struct EstadoControle {
    bool visivel = true;
    bool habilitado = true;
    bool cinza = false; // a field shown grey (disabled look) instead of white
};

inline EstadoControle oculto()
{
    return {false, true, false};
}
inline EstadoControle desabilitado()
{
    return {true, false, false};
}

struct EstadoTela {
    struct Controles {
        EstadoControle Edit2 = {true, false, true};
        EstadoControle SpeedButton1 = desabilitado();
        EstadoControle btnProduto;
        EstadoControle AdrockSpinEdit1 = {true, false, true};
        EstadoControle AdrockDateTimeEdit1 = desabilitado();
        EstadoControle Checkbox_Data = desabilitado();
        EstadoControle cbDataFixa = desabilitado();
        EstadoControle BitBtn3 = desabilitado();
        EstadoControle B_Lote = desabilitado();
        EstadoControle B_Tara = desabilitado();
        EstadoControle B_Estorno = desabilitado();
        EstadoControle b_EstornaUltimaEtiqueta = desabilitado();
        EstadoControle B_UltimaEtiqueta = desabilitado();
        EstadoControle B_SegundaVia = desabilitado();
        EstadoControle B_Producao;
        EstadoControle B_SaldoProducao;
        EstadoControle edtEtiqueta = {true, false, true};
        EstadoControle pnlEtiqueta = oculto();
        EstadoControle pnlProcesso = oculto();
        EstadoControle pnlProdutosProcessos = oculto();
        EstadoControle cmbPrioridadeOP = desabilitado();
        EstadoControle pnlParar = oculto();
        EstadoControle b_parar;
        EstadoControle PnlPallet = oculto();
        EstadoControle b_pallet;
        EstadoControle b_reabrirpallet;
        EstadoControle btnLerPreEtiqueta = oculto();
        EstadoControle b_Liga = oculto();
        EstadoControle cmbBalanca;
        EstadoControle CheckBox2;
        EstadoControle CheckBox5 = {false, false, false};
        EstadoControle ndtPesoPadrao = oculto();
        EstadoControle cbPesoPadraoVariavel = oculto(); // set by the standard-weight modes
        EstadoControle CheckBox1;
        EstadoControle pnlEtiquetaExpedida = oculto();
        EstadoControle gbRastreabilidadePc = oculto();
        EstadoControle pnlLoteAbate = oculto();
        EstadoControle b_confirmaLote = oculto();
        EstadoControle btnCarregarGRF = oculto();
    } controles;

    struct Textos {
        QString Label14; // the connected user
        QString Label15; // the origin
        QString Label5;  // product description
        QString Label22; // lot
        QString Label16; // lot description
        QString Label17;
        QString B_Producao;
        QString lblConfirmaPesagem;
        QString lblPesoBruto;
        QString lblTara;
        QString lblPesoLiq;
        // The piece-traceability panel's values, as shown (empty when they could not be read).
        QString lblProduzidas;
        QString lblProduzidasGrupo;
        QString lblPecasTotais;
        QString lblRestante;
    } textos;

    struct Valores {
        QString Edit2; // product code
        bool Edit2SomenteLeitura = false; // filled by a serial scanner or a pre-weighing
        int AdrockSpinEdit1 = 0; // pieces
        QDate AdrockDateTimeEdit1; // print date
        bool Checkbox_Data = false;
        bool cbDataFixa = false; // the print date kept across products
        int fonteLabel5 = 24;    // the description's font size, by its length
        QString edtEtiqueta;
        bool CheckBox2 = false; // automatic weighing
        bool CheckBox5 = false; // standard weight
        bool LedConfirma = false;
        bool StatusBalanca = false;
        bool b_Liga = false;
        bool cbPesoPadraoVariavel = false; // "&Peso Padrão Variável"
        bool CheckBox1 = false;            // "&Múltiplas Etiquetas"
        double ndtPesoPadrao = 0;
        bool pecasSomenteLeitura = false; // pre-weighing: the pieces come from the pre-label
        // ConfiguraProcessos: process panels shown (width 1023) or not (1035 less the grid).
        bool modoProcesso = false;
    } valores;
};

// What Habilita_Desabilita_Botoes looks at besides the screen.
struct CondicoesBotoes {
    bool identificaPorCodigoBarras = false; // IDENTIFICA_PRODUTO_PRODUZIR "B" without the order label
    bool informarQtdePecas = false;         // the line's INFORMAR_QTDE_PECAS = 1
    bool produtoExigeLeituraEtiqueta = false;
    bool replicar = false;
    bool origemDesossaOuEmbutidos = false; // the line's origin is "D" or "E"
    bool estornaQualquer = false;          // reversal right "T"
    bool estornaUltima = false;            // "T" or "U"
};

// The station's two button states: working (`situacao` true, a product can be weighed) and
// waiting. Returns AbortaProcesso.
bool Habilita_Desabilita_Botoes(EstadoTela &tela, bool situacao, const CondicoesBotoes &c);

} // namespace estacao
