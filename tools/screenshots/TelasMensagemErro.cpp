#include "shared_ui/Mensagens.h"
#include "shared_ui/TF_Erro.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

void salvaTelasMensagemErro(const QString &pasta)
{
    TF_ImpressaoEtiquetasMensagem mensagem;
    mensagem.Label1->clear();
    mensagem.Panel1->setText(QStringLiteral("Caixa 000123456 já está no pallet 1042!"));
    mensagem.SpeedButton2->hide();
    mensagem.SpeedButton3->hide();
    mensagem.show();
    mensagem.grab().save(pasta + QStringLiteral("/mensagem.png"));

    TF_ImpressaoEtiquetasMensagem pergunta;
    pergunta.Label1->setText(QStringLiteral("Pallet 1042 completo"));
    pergunta.Panel1->setText(QStringLiteral("Deseja fechar o pallet e imprimir a etiqueta?"));
    pergunta.SpeedButton1->hide();
    pergunta.show();
    pergunta.grab().save(pasta + QStringLiteral("/pergunta.png"));

    TF_Erro erro;
    erro.Memo1->setPlainText(QStringLiteral("Registro em uso por outra estação. Aguarde alguns instantes e tente novamente."));
    erro.show();
    erro.grab().save(pasta + QStringLiteral("/erro.png"));
}
