#include "storage/ApoioTelas.h"

#include "shared_ui/Mensagens.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "shared_ui/TNumEdit.h"

#include <QToolButton>

namespace storage {

QVariant pesquisaGlobal(const QString &sql, int colunaPadrao, int operador, bool unica)
{
    return AbrePesquisaGlobal(sql, 1, colunaPadrao, operador, unica ? pgSingle : pgWordSearch);
}

TNumEdit *novoEditCodigo(QWidget *pai, const QString &nome, QObject *filtro)
{
    auto *e = new TNumEdit(pai);
    e->setObjectName(nome);
    e->setDecimals(0);
    e->setShowSeparator(false);
    e->installEventFilter(filtro);
    return e;
}

QToolButton *novoBotaoPesquisa(QWidget *pai, const QString &nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void avisoJanela(const QString &texto, bool automatica, std::optional<bool> montagemPallet)
{
    UsoMensagem janela;
    if (montagemPallet)
        janela->montagem_pallet = *montagemPallet;
    // Qt labels break lines on "\n".
    QString visto = texto;
    visto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    janela->aviso(visto, automatica);
}

} // namespace storage
