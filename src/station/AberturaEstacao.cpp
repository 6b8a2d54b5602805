/*
 * Builds the station's login window from the factories it is given, and shows a refusal of the
 * core in the form the refusal asks for: an error or warning box with one OK button, or the
 * standard message window.
 */
#include "station/AberturaEstacao.h"

#include "host/Interacao.h"
#include "shared_ui/Mensagens.h"
#include "station/Recusa.h"
#include "station/TF_ImpressaoEtiquetasLogin.h"

namespace estacao {

QDialog *criaLoginEstacao(const FabricasEstacao &fabricas)
{
    return new TF_ImpressaoEtiquetasLogin(fabricas);
}

void apresentaRecusa(const RecusaEstacao &recusa)
{
    switch (recusa.forma()) {
    case FormaRecusa::Erro:
        host::Interacao::atual().mensagem(host::Icone::Erro, QString(), recusa.mensagem(), host::Botoes::Ok);
        break;
    case FormaRecusa::Aviso:
        host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), recusa.mensagem(), host::Botoes::Ok);
        break;
    case FormaRecusa::MensagemPadrao: {
        QString texto = recusa.mensagem();
        // Lone carriage returns become line breaks before the standard window shows the text.
        texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        MostraMensagemPadrao(texto, 27, true);
        break;
    }
    }
}

} // namespace estacao
