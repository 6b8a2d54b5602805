#include "pallet/AvisoPallet.h"

#include "shared_ui/Mensagens.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace pallet {

int AvisoPallet(const QString &textoMensagem, Texto area, TipoMensagem tipo, bool automatica)
{
    const bool pergunta = tipo == TipoMensagem::Pergunta;
    UsoMensagem janela;
    TF_ImpressaoEtiquetasMensagem *w = F_ImpressaoEtiquetasMensagem;
    w->montagem_pallet = true; // its buttons resume the scanner
    // Qt labels break lines on "\n".
    QString visto = textoMensagem;
    visto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QLabel *usado = area == Texto::Grande ? w->Panel1 : w->Label1;
    QLabel *outro = area == Texto::Grande ? w->Label1 : w->Panel1;
    outro->clear();
    usado->setText(visto);
    w->SpeedButton2->setVisible(pergunta);
    w->SpeedButton3->setVisible(pergunta);
    w->SpeedButton1->setVisible(!pergunta);
    const int modal = w->exibe(automatica && !pergunta);
    if (w->resultado != 0)
        return w->resultado;
    if (pergunta)
        return modal == QDialog::Accepted ? 6 : 7;
    return 1;
}

} // namespace pallet
