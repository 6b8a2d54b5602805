#include "storage/TF_EnderecamentoCaixaTransferencia.h"

#include "storage/ApoioTelas.h"

#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "shared_ui/TNumEdit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_EnderecamentoCaixaTransferencia::TF_EnderecamentoCaixaTransferencia(QWidget *parent, host::Sessao sessao)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_EnderecamentoCaixaTransferencia"));
    setWindowTitle(tr("Transferir de Câmara"));
    resize(900, 600);

    storage::AcoesTransferencia acoes;
    acoes.informacao = [](const QString &t) {
        host::Interacao::atual().mensagem(host::Icone::Informacao, QString(), t, host::Botoes::Ok);
    };
    acoes.advertencia = [](const QString &t) {
        host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), t, host::Botoes::Ok);
    };
    acoes.mensagem = [this](const QString &t) { mensagemJanela(t); };
    acoes.pergunta = [](const QString &t) {
        return host::Interacao::atual().mensagem(host::Icone::Pergunta, QString(), t, host::Botoes::SimNao)
               == host::mrSim;
    };
    acoes.progresso = [this](int posicao, int total) {
        if (total == 0) {
            pgrTranferencia->reset();
            lblCamara->clear();
            return;
        }
        pgrTranferencia->setMaximum(total);
        pgrTranferencia->setValue(posicao);
        lblCamara->setText(storage::kTransferindo + QString::number(posicao) + storage::kDe + QString::number(total));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_controle = std::make_unique<storage::TransferenciaCaixa>(std::move(sessao), std::move(acoes));

    btnLocalizar = adicionaBotao(QStringLiteral("btnLocalizar"), tr("&Localizar"));
    SpeedButton1 = adicionaBotao(QStringLiteral("SpeedButton1"), tr("&Transferir"));

    auto *raiz = new QVBoxLayout(corpo());
    auto grupo = [&](const QString &titulo, TNumEdit *&camara, const QString &nomeCamara, QToolButton *&bCamara,
                     const QString &nomeBCamara, QLabel *&dCamara, const QString &nomeDCamara, TNumEdit *&endereco,
                     const QString &nomeEndereco, QToolButton *&bEndereco, const QString &nomeBEndereco,
                     QLabel *&dEndereco, const QString &nomeDEndereco) {
        auto *g = new QGroupBox(titulo, corpo());
        auto *l = new QGridLayout(g);
        auto fila = [&](int r, const QString &rotulo, TNumEdit *&e, const QString &ne, QToolButton *&b,
                        const QString &nb, QLabel *&d, const QString &nd) {
            l->addWidget(new QLabel(rotulo, g), r, 0);
            e = storage::novoEditCodigo(g, ne, this);
            l->addWidget(e, r, 1);
            b = storage::novoBotaoPesquisa(g, nb);
            l->addWidget(b, r, 2);
            d = new QLabel(g);
            d->setObjectName(nd);
            l->addWidget(d, r, 3);
        };
        fila(0, tr("Câmara"), camara, nomeCamara, bCamara, nomeBCamara, dCamara, nomeDCamara);
        fila(1, tr("Endereço"), endereco, nomeEndereco, bEndereco, nomeBEndereco, dEndereco, nomeDEndereco);
        l->setColumnStretch(3, 1);
        raiz->addWidget(g);
    };
    grupo(tr("Origem"), EditOrigem, QStringLiteral("EditOrigem"), b_camara, QStringLiteral("b_camara"), Label3,
          QStringLiteral("Label3"), edtEnderecoOrigem, QStringLiteral("edtEnderecoOrigem"), btnEnderecoOrigem,
          QStringLiteral("btnEnderecoOrigem"), lblEnderecoOrigem, QStringLiteral("lblEnderecoOrigem"));
    grupo(tr("Destino"), EditDestino, QStringLiteral("EditDestino"), btnCamaraDestino,
          QStringLiteral("btnCamaraDestino"), Label4, QStringLiteral("Label4"), edtEnderecoDestino,
          QStringLiteral("edtEnderecoDestino"), btnEnderecoDestino, QStringLiteral("btnEnderecoDestino"),
          lblEnderecoDestino, QStringLiteral("lblEnderecoDestino"));

    auto *caixas = new QGroupBox(tr("Caixas"), corpo());
    auto *lc = new QVBoxLayout(caixas);
    grdCaixas = new QTableView(caixas);
    grdCaixas->setObjectName(QStringLiteral("grdCaixas"));
    grdCaixas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCaixas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCaixas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdCaixas->verticalHeader()->hide();
    DS_Caixas = new db::QueryModel(&m_controle->caixas(), this);
    DS_Caixas->setColumns({
        {QStringLiteral("codigo_produto"), tr("Código")},
        {QStringLiteral("descricao"), tr("Produto")},
        {QStringLiteral("numero_caixa"), tr("Número Caixa")},
        {QStringLiteral("data_producao"), tr("Data Produção")},
        {QStringLiteral("data_validade"), tr("Data Vencimento")},
        {QStringLiteral("descricao_endereco"), tr("Endereço")},
    });
    grdCaixas->setModel(DS_Caixas);
    grdCaixas->horizontalHeader()->setStretchLastSection(true);
    lc->addWidget(grdCaixas, 1);
    lblCamara = new QLabel(caixas);
    lblCamara->setObjectName(QStringLiteral("lblCamara"));
    lc->addWidget(lblCamara);
    pgrTranferencia = new QProgressBar(caixas);
    pgrTranferencia->setObjectName(QStringLiteral("pgrTranferencia"));
    lc->addWidget(pgrTranferencia);
    raiz->addWidget(caixas, 1);

    auto liga = [this](QAbstractButton *b, void (TF_EnderecamentoCaixaTransferencia::*metodo)()) {
        connect(b, &QAbstractButton::clicked, this, [this, metodo] { host::protegido([&] { (this->*metodo)(); }); });
    };
    liga(btnLocalizar, &TF_EnderecamentoCaixaTransferencia::btnLocalizarClick);
    liga(SpeedButton1, &TF_EnderecamentoCaixaTransferencia::SpeedButton1Click);
    liga(b_camara, &TF_EnderecamentoCaixaTransferencia::b_camaraClick);
    liga(btnCamaraDestino, &TF_EnderecamentoCaixaTransferencia::btnCamaraDestinoClick);
    liga(btnEnderecoOrigem, &TF_EnderecamentoCaixaTransferencia::btnEnderecoOrigemClick);
    liga(btnEnderecoDestino, &TF_EnderecamentoCaixaTransferencia::btnEnderecoDestinoClick);
    mostra();
    EditOrigem->setFocus();
}

TF_EnderecamentoCaixaTransferencia::~TF_EnderecamentoCaixaTransferencia() = default;

void TF_EnderecamentoCaixaTransferencia::mostra()
{
    const auto &o = m_controle->origem();
    const auto &d = m_controle->destino();
    EditOrigem->setValue(o.codigoCamara);
    Label3->setText(o.descricaoCamara);
    edtEnderecoOrigem->setValue(o.codigoEndereco);
    lblEnderecoOrigem->setText(o.descricaoEndereco);
    EditDestino->setValue(d.codigoCamara);
    Label4->setText(d.descricaoCamara);
    edtEnderecoDestino->setValue(d.codigoEndereco);
    lblEnderecoDestino->setText(d.descricaoEndereco);
}

void TF_EnderecamentoCaixaTransferencia::mensagemJanela(const QString &t)
{
    storage::avisoJanela(t, false);
}

void TF_EnderecamentoCaixaTransferencia::EditOrigemExit()
{
    if (!m_controle->informaCamaraOrigem(EditOrigem->Value()))
        EditOrigem->setFocus();
    mostra();
}

void TF_EnderecamentoCaixaTransferencia::EditDestinoExit()
{
    if (!m_controle->informaCamaraDestino(EditDestino->Value()))
        EditDestino->setFocus();
    mostra();
}

void TF_EnderecamentoCaixaTransferencia::edtEnderecoOrigemExit()
{
    m_controle->informaEnderecoOrigem(edtEnderecoOrigem->Value());
    mostra();
}

void TF_EnderecamentoCaixaTransferencia::edtEnderecoDestinoExit()
{
    m_controle->informaEnderecoDestino(edtEnderecoDestino->Value());
    mostra();
}

void TF_EnderecamentoCaixaTransferencia::b_camaraClick()
{
    const QVariant v = storage::pesquisaGlobal(m_controle->sqlPesquisaCamara(false), 2, 3);
    if (v.isNull())
        return;
    EditOrigem->setValue(v.toDouble());
    EditOrigemExit();
}

void TF_EnderecamentoCaixaTransferencia::btnCamaraDestinoClick()
{
    const QVariant v = storage::pesquisaGlobal(m_controle->sqlPesquisaCamara(true), 2, 3);
    if (v.isNull())
        return;
    EditDestino->setValue(v.toDouble());
    EditDestinoExit();
}

void TF_EnderecamentoCaixaTransferencia::btnEnderecoOrigemClick()
{
    if (!m_controle->podePesquisarEndereco(false))
        return;
    const QVariant v = storage::pesquisaGlobal(m_controle->sqlPesquisaEndereco(false), 2, 3);
    if (v.isNull())
        return;
    edtEnderecoOrigem->setValue(v.toDouble());
    edtEnderecoOrigemExit();
}

void TF_EnderecamentoCaixaTransferencia::btnEnderecoDestinoClick()
{
    if (!m_controle->podePesquisarEndereco(true))
        return;
    const QVariant v = storage::pesquisaGlobal(m_controle->sqlPesquisaEndereco(true), 2, 3);
    if (v.isNull())
        return;
    edtEnderecoDestino->setValue(v.toDouble());
    edtEnderecoDestinoExit();
}

void TF_EnderecamentoCaixaTransferencia::btnLocalizarClick()
{
    EditOrigemExit();
    edtEnderecoOrigemExit();
    m_controle->localiza();
}

void TF_EnderecamentoCaixaTransferencia::SpeedButton1Click()
{
    grdCaixas->setUpdatesEnabled(false);
    struct Fim {
        TF_EnderecamentoCaixaTransferencia *t;
        ~Fim()
        {
            t->grdCaixas->setUpdatesEnabled(true);
            t->pgrTranferencia->reset();
            t->lblCamara->clear();
        }
    } fim{this};
    try {
        m_controle->transfere();
    } catch (...) {
        // the boxes before the failed one stay moved: the list shows where every box is now
        host::protegido([this] { m_controle->localiza(); });
        throw;
    }
}

bool TF_EnderecamentoCaixaTransferencia::eventFilter(QObject *alvo, QEvent *evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::FocusOut && isVisible()) {
        host::protegido([&] {
            if (alvo == EditOrigem)
                EditOrigemExit();
            else if (alvo == EditDestino)
                EditDestinoExit();
            else if (alvo == edtEnderecoOrigem)
                edtEnderecoOrigemExit();
            else if (alvo == edtEnderecoDestino)
                edtEnderecoDestinoExit();
        });
    } else if (tipo == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
        QAbstractButton *b = alvo == EditOrigem           ? b_camara
                             : alvo == EditDestino        ? btnCamaraDestino
                             : alvo == edtEnderecoOrigem  ? btnEnderecoOrigem
                             : alvo == edtEnderecoDestino ? btnEnderecoDestino
                                                          : nullptr;
        if (b) {
            b->click();
            return true;
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}
