#include "station/TeclasEstacao.h"

namespace estacao {

namespace {

ResultadoTecla se(bool condicao, AcaoTecla acao)
{
    return condicao ? ResultadoTecla{acao, true} : ResultadoTecla{};
}

bool naLista(FocoTeclas f)
{
    return f == FocoTeclas::ListaPecas || f == FocoTeclas::ListaNumero || f == FocoTeclas::ListaOutro;
}

} // namespace

ResultadoTecla acaoDaTecla(int tecla, Qt::KeyboardModifiers modificadores, const SituacaoTeclas &s)
{
    const bool alt = modificadores.testFlag(Qt::AltModifier);
    // Alt with F6, F9 and F11 has keys of its own and never falls through to the plain key;
    // any other key with Alt acts as the plain key.
    if (alt) {
        switch (tecla) {
        case Qt::Key_F6: return se(s.B_Tara, AcaoTecla::B_Tara);
        case Qt::Key_F9: return se(s.B_Lote, AcaoTecla::B_Lote);
        case Qt::Key_F11: return se(s.b_EstornaUltimaEtiqueta, AcaoTecla::b_EstornaUltimaEtiqueta);
        default: break;
        }
    }
    switch (tecla) {
    case Qt::Key_F1: return se(s.B_Producao, AcaoTecla::B_Producao);
    case Qt::Key_F2: return {s.btnProduto ? AcaoTecla::btnProduto : AcaoTecla::Nenhuma, true};
    case Qt::Key_F3:
        if (s.pnlLoteAbate) {
            // From the pieces to the lot number, from the lot number to the pieces, else the number.
            return {s.foco == FocoTeclas::ListaNumero ? AcaoTecla::LotesFocaPecas : AcaoTecla::LotesFocaNumero, true};
        }
        return {AcaoTecla::ConfereEtiquetasInternas, true};
    case Qt::Key_F4: return se(s.PnlPallet && s.b_pallet, AcaoTecla::b_pallet);
    case Qt::Key_F5:
        if (s.b_confirmaLotePodeFocar)
            return {AcaoTecla::b_confirmaLote, true};
        return se(s.BitBtn3, AcaoTecla::BitBtn3);
    case Qt::Key_F6: return se(s.PnlPallet && s.b_reabrirpallet, AcaoTecla::b_reabrirpallet);
    case Qt::Key_F7: return se(s.pnlEtiqueta, AcaoTecla::edtEtiqueta);
    case Qt::Key_F8: return se(s.B_UltimaEtiqueta, AcaoTecla::UltimaEtiqueta);
    case Qt::Key_F9: return {AcaoTecla::LerPreEtiqueta, true};
    case Qt::Key_F10: return se(s.B_SegundaVia, AcaoTecla::B_SegundaVia);
    case Qt::Key_F11: return se(s.B_Estorno, AcaoTecla::B_Estorno);
    case Qt::Key_F12: return se(s.pnlParar && s.b_parar && !naLista(s.foco), AcaoTecla::b_parar);
    case Qt::Key_Left: return se(s.foco == FocoTeclas::ListaPecas, AcaoTecla::ListaFocaNumero);
    case Qt::Key_Right: return se(s.foco == FocoTeclas::ListaNumero, AcaoTecla::ListaFocaPecas);
    case Qt::Key_Up: return se(naLista(s.foco), AcaoTecla::ListaAcima);
    case Qt::Key_Down: return se(naLista(s.foco), AcaoTecla::ListaAbaixo);
    default: return {};
    }
}

} // namespace estacao
