/*
 * Switches the station screen between its working and waiting button states by writing control
 * states and values into EstadoTela for the screen to apply; CondicoesBotoes supplies the line,
 * product and reversal rights that decide which controls open.
 */
#include "station/EstadoTela.h"

namespace estacao {

bool Habilita_Desabilita_Botoes(EstadoTela &tela, bool situacao, const CondicoesBotoes &c)
{
    auto &k = tela.controles;
    auto &v = tela.valores;
    if (situacao) {
        k.Edit2.habilitado = true;
        k.Edit2.cinza = c.identificaPorCodigoBarras;
        k.SpeedButton1.habilitado = true;
        // The pieces field opens only when the line asks for pieces and the product does not
        // demand a label read: with informarQtdePecas true and produtoExigeLeituraEtiqueta true it
        // stays disabled and grey.
        const bool pecas = c.informarQtdePecas && !c.produtoExigeLeituraEtiqueta;
        k.AdrockSpinEdit1.habilitado = pecas;
        k.AdrockSpinEdit1.cinza = !pecas;
        k.AdrockDateTimeEdit1.habilitado = v.Checkbox_Data;
        k.BitBtn3.habilitado = true;
        k.B_Lote.habilitado = true;
        k.B_Estorno.habilitado = c.estornaQualquer;
        k.b_EstornaUltimaEtiqueta.habilitado = c.estornaUltima;
        k.B_UltimaEtiqueta.habilitado = true;
        return false;
    }
    v.Edit2.clear();
    k.Edit2.habilitado = false;
    k.Edit2.cinza = true;
    k.SpeedButton1.habilitado = false;
    v.AdrockSpinEdit1 = 0;
    k.AdrockSpinEdit1.habilitado = false;
    k.AdrockSpinEdit1.cinza = true;
    k.AdrockDateTimeEdit1.habilitado = v.Checkbox_Data;
    tela.textos.Label5.clear();
    // Replicating labels, or a line whose origin is D or E, keeps the confirm button and its lamp
    // as they were.
    if (!c.replicar && !c.origemDesossaOuEmbutidos) {
        k.BitBtn3.habilitado = false;
        v.LedConfirma = false;
    }
    k.B_Lote.habilitado = false;
    k.B_Estorno.habilitado = false;
    k.b_EstornaUltimaEtiqueta.habilitado = false;
    k.B_UltimaEtiqueta.habilitado = false;
    k.B_Producao.habilitado = true;
    k.edtEtiqueta.habilitado = true;
    k.edtEtiqueta.cinza = false;
    return true;
}

} // namespace estacao
