#include "pallet/TF_PalletManual.h"

#include "db/Campos.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "pallet/AvisoPallet.h"
#include "pallet/ControlePallet.h"
#include "pallet/LeitorTela.h"
#include "pallet/TF_PalletManualDetalhe.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/RelatorioTabela.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "shared_ui/TF_Preview.h"
#include "shared_ui/TNumEdit.h"

#include <QAction>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using db::texto;

QString formataPeso(const QVariant &v)
{
    return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'f', 3);
}

// The shared message window with the detail's own font size for the one message that
// asks for it.
int mensagemManual(const QString &t, const pallet::EstiloMensagem &estilo, bool automatica)
{
    UsoMensagem janela;
    QLabel *rotulo = estilo.area == pallet::Texto::Grande ? janela->Panel1 : janela->Label1;
    const QFont original = rotulo->font();
    struct Restaura {
        QLabel *r;
        QFont f;
        ~Restaura() { r->setFont(f); }
    } restaura{rotulo, original};
    if (estilo.tamanhoFonte > 0) {
        QFont f = original;
        f.setPointSize(estilo.tamanhoFonte);
        rotulo->setFont(f);
    }
    return pallet::AvisoPallet(t, estilo.area, estilo.tipo, automatica && estilo.fechaSozinha);
}

} // namespace

TF_PalletManual::TF_PalletManual(pallet::ControlePallet &controle, std::function<void(double)> encerrar,
                                 QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PalletManual"));
    setWindowTitle(tr("Alocar Pallet Manualmente"));
    resize(900, 600);

    pallet::AcoesAlocacao acoes;
    acoes.mensagem = [&controle](const QString &t, const pallet::EstiloMensagem &estilo) {
        return mensagemManual(t, estilo, controle.parametros().mensagemAutomatica);
    };
    acoes.encerrar = std::move(encerrar);
    m_alocacao = std::make_unique<pallet::AlocacaoManual>(controle, std::move(acoes));
    montaTela();
}

TF_PalletManual::~TF_PalletManual() = default;

void TF_PalletManual::montaTela()
{
    B_Sair->setText(tr("<F10> &Sair"));
    SpeedButton2 = adicionaBotao(QStringLiteral("SpeedButton2"), tr("&Imprimir"));
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { host::protegido([this] { SpeedButton2Click(); }); });

    auto *layout = new QVBoxLayout(corpo());
    auto *cabecalho = new QFrame(corpo());
    cabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    auto *grade = new QGridLayout(cabecalho);

    auto *rotuloPallet = new QLabel(tr("Pallet"), cabecalho);
    NumEdit1 = new TNumEdit(cabecalho);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    rotuloPallet->setBuddy(NumEdit1);
    B_PesquisaPallet = new QToolButton(cabecalho);
    B_PesquisaPallet->setObjectName(QStringLiteral("B_PesquisaPallet"));
    B_PesquisaPallet->setText(QStringLiteral("..."));
    B_PesquisaPallet->setToolTip(tr("Pesquisar Pallet"));
    B_PesquisaPallet->setFocusPolicy(Qt::NoFocus);
    connect(B_PesquisaPallet, &QToolButton::clicked, this, [this] { host::protegido([this] { B_PesquisaPalletClick(); }); });
    auto *linhaPallet = new QHBoxLayout;
    linhaPallet->addWidget(NumEdit1);
    linhaPallet->addWidget(B_PesquisaPallet);
    grade->addWidget(rotuloPallet, 0, 0);
    grade->addLayout(linhaPallet, 1, 0);

    QFont negrito = font();
    negrito.setBold(true);
    auto campo = [&](QLabel *&valor, const char *nome, const QString &rotulo, int linha, int coluna, int largura = 1) {
        valor = pallet::campoDetalhe(*grade, cabecalho, nome, rotulo, linha, coluna, largura, negrito, 24);
    };
    campo(DBTextProduto, "DBTextProduto", tr("Produto"), 0, 1, 3);
    campo(DBTextContrato, "DBTextContrato", tr("Contrato"), 1, 0);
    campo(DBTextQtdeMinima, "DBTextQtdeMinima", tr("Qtde Mínima"), 1, 1);
    campo(DBTextQtdeEtiquetas, "DBTextQtdeEtiquetas", tr("Qtde Etiquetas"), 1, 2);
    campo(DBTextRestante, "DBTextRestante", tr("Restante"), 1, 3);
    campo(DBTextCliente, "DBTextCliente", tr("Cliente"), 2, 0, 4);
    for (int c = 0; c < 4; ++c)
        grade->setColumnStretch(c, 1);
    layout->addWidget(cabecalho);

    auto *meio = new QHBoxLayout;
    auto *lateral = new QVBoxLayout;
    auto botaoLateral = [&](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QToolButton(corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        b->setMinimumSize(56, 40);
        b->setFocusPolicy(Qt::NoFocus);
        lateral->addWidget(b);
        return b;
    };
    SpeedButton10 = botaoLateral("SpeedButton10", tr("<F1>"), tr("Inclui Item"));
    SpeedButton12 = botaoLateral("SpeedButton12", tr("<F2>"), tr("Exclui Item"));
    lateral->addStretch(1);
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { host::protegido([this] { SpeedButton10Click(); }); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { host::protegido([this] { SpeedButton12Click(); }); });
    meio->addLayout(lateral);

    DBGrid1 = new QTableView(corpo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DS_LoteEntrada = new db::QueryModel(&m_alocacao->Q_LoteEntrada(), this);
    DS_LoteEntrada->setColumns({
        {QStringLiteral("codigo_produto"), tr("Código")},
        {QStringLiteral("descricao_produto"), tr("Produto")},
        {QStringLiteral("numero_caixa"), tr("Número de Série")},
        {QStringLiteral("peso"), tr("Peso"), formataPeso},
        {QStringLiteral("quantidade"), tr("Quantidade")},
        {QStringLiteral("codigo_almoxarifado"), tr("Almoxarifado")},
        {QStringLiteral("data_producao"), tr("Data Produção")},
        {QStringLiteral("descricao_camara"), tr("Câmara")},
    });
    DBGrid1->setModel(DS_LoteEntrada);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    meio->addWidget(DBGrid1, 1);
    layout->addLayout(meio, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Adiciona1 = PopupMenu1->addAction(tr("&Adiciona"));
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcut(Qt::Key_Insert);
    Exclui1 = PopupMenu1->addAction(tr("&Exclui"));
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Modifica1 = PopupMenu1->addAction(tr("&Modifica"));
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setEnabled(false);
    for (QAction *a : {Adiciona1, Exclui1, Modifica1})
        a->setShortcutContext(Qt::WindowShortcut);
    addAction(Adiciona1);
    addAction(Exclui1);
    connect(Adiciona1, &QAction::triggered, this, [this] { SpeedButton10->click(); });
    connect(Exclui1, &QAction::triggered, this, [this] { host::protegido([this] { SpeedButton12Click(); }); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    mostraPallet();
}

bool TF_PalletManual::enterPertenceAoControle(QWidget *) const
{
    // Enter does not move between fields here; the pallet number handles its own.
    return true;
}

void TF_PalletManual::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    SpeedButton12->setEnabled(m_alocacao->temCaixas());
}

void TF_PalletManual::mostraPallet()
{
    const db::Query &q = m_alocacao->Q_Pallet();
    auto campo = [&q](const char *nome) -> QVariant {
        if (!q.isActive() || q.isEmpty())
            return {};
        return q.fieldByName(QString::fromLatin1(nome));
    };
    DBTextProduto->setText(texto(campo("produto")));
    DBTextContrato->setText(texto(campo("contratoov")));
    DBTextQtdeMinima->setText(db::QueryModel::defaultText(campo("quantidade_minima")));
    DBTextQtdeEtiquetas->setText(db::QueryModel::defaultText(campo("quantidade_caixas")));
    DBTextRestante->setText(db::QueryModel::defaultText(campo("restante")));
    DBTextCliente->setText(texto(campo("cliente")));
    SpeedButton12->setEnabled(m_alocacao->temCaixas());
    DBGrid1->resizeColumnsToContents();
}

// ---- pallet number ----

void TF_PalletManual::NumEdit1Exit()
{
    const double numero = NumEdit1->text().trimmed().isEmpty() ? 0 : NumEdit1->Value();
    m_numeroLido = numero;
    if (numero == 0)
        return;
    if (!m_alocacao->abrePallet(numero)) {
        mostraPallet();
        host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), pallet::manual::kPalletNaoLocalizado,
                                          host::Botoes::Ok);
        NumEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    mostraPallet();
}

void TF_PalletManual::B_PesquisaPalletClick()
{
    NumEdit1->setFocus(Qt::OtherFocusReason);
    const QVariant escolhido = AbrePesquisaGlobal(pallet::AlocacaoManual::sqlPesquisa(), 1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    NumEdit1->setValue(escolhido.toDouble());
    NumEdit1Exit();
}

bool TF_PalletManual::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == NumEdit1) {
        if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent *>(evento)->reason();
            // A message box or a popup taking the focus is not leaving the field.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                host::protegido([this] { NumEdit1Exit(); });
            return false;
        }
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k == Qt::Key_F3) {
                host::protegido([this] { B_PesquisaPalletClick(); });
                return true;
            }
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Enter leaves the number.
                DBGrid1->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}

void TF_PalletManual::keyPressEvent(QKeyEvent *evento)
{
    // "<F2>" takes a box off whatever pallet holds it: the key works also with no pallet
    // picked, when the button (which follows the list) is disabled.
    if (evento->key() == Qt::Key_F2) {
        evento->accept();
        host::protegido([this] { SpeedButton12Click(); });
        return;
    }
    QToolButton *botao = nullptr;
    switch (evento->key()) {
    case Qt::Key_F1: botao = SpeedButton10; break;
    case Qt::Key_F10: botao = B_Sair; break;
    default: break;
    }
    if (!botao) {
        TF_Single_Form5::keyPressEvent(evento);
        return;
    }
    evento->accept();
    if (botao->isEnabled())
        botao->click();
}

// ---- <F1>, <F2> ----

void TF_PalletManual::SpeedButton10Click()
{
    const double numero = NumEdit1->text().trimmed().isEmpty() ? 0 : NumEdit1->Value();
    if (numero == 0) {
        host::Interacao::atual().mensagem(host::Icone::Erro, QString(), pallet::manual::kInformePalletValido,
                                          host::Botoes::Ok);
        return;
    }
    NumEdit1Exit();
    if (m_alocacao->idPallet().isNull())
        return; // not an open pallet: told by the exit handler
    abreDetalhe(0);
}

void TF_PalletManual::SpeedButton12Click()
{
    abreDetalhe(1);
}

void TF_PalletManual::abreDetalhe(int tipoProcesso)
{
    TF_PalletManualDetalhe detalhe(*m_alocacao, tipoProcesso, this);
    if (host::Interacao::atual().executaModal(&detalhe) != QDialog::Accepted)
        return;
    m_alocacao->atualiza();
    mostraPallet();
}

// ---- report ----

std::unique_ptr<RelatorioTabela> TF_PalletManual::relatorio()
{
    auto r = std::make_unique<RelatorioTabela>();
    r->defineTitulo(tr("Pallet Manual"));
    // A failing logo lookup gives an empty image: the report prints without it.
    r->defineLogotipo(LogotipoEmpresa());
    const db::Query &p = m_alocacao->Q_Pallet();
    auto campo = [&p](const char *nome) -> QVariant {
        if (!p.isActive() || p.isEmpty())
            return {};
        return p.fieldByName(QString::fromLatin1(nome));
    };
    const QString pallet = db::QueryModel::defaultText(campo("id_pallet"));
    r->adicionaCabecalho(tr("Pallet:"), pallet);
    r->adicionaCabecalho(tr("Produto:"), texto(campo("produto")));
    r->adicionaCabecalho(tr("Contrato:"), texto(campo("contratoov")));
    r->adicionaCabecalho(tr("Quantidade Mínima:"), db::QueryModel::defaultText(campo("quantidade_minima")));
    r->adicionaCabecalho(tr("Quantidade Caixas:"), db::QueryModel::defaultText(campo("quantidade_caixas")));
    r->adicionaCabecalho(tr("Restante:"), db::QueryModel::defaultText(campo("restante")));
    r->adicionaCabecalho(tr("Cliente:"), texto(campo("cliente")));
    if (!pallet.isEmpty())
        r->defineCodigoBarras(QStringLiteral("P") + pallet);
    r->adicionaColuna({tr("Código"), 1});
    r->adicionaColuna({tr("Produto"), 4, Qt::AlignLeft, true});
    r->adicionaColuna({tr("Número de Série"), 2});
    r->adicionaColuna({tr("Peso"), 1.2, Qt::AlignRight, false, 3});
    r->adicionaColuna({tr("Quantidade"), 1, Qt::AlignRight});
    r->adicionaColuna({tr("Almoxarifado"), 1.2, Qt::AlignRight});
    r->adicionaColuna({tr("Data Produção"), 1.4, Qt::AlignCenter});
    db::Query &itens = m_alocacao->Q_LoteEntrada();
    if (itens.isActive()) {
        for (int i = 0; i < itens.recordCount(); ++i) {
            itens.moveTo(i);
            auto v = [&itens](const char *nome) { return itens.fieldByName(QString::fromLatin1(nome)); };
            r->adicionaLinha({v("codigo_produto"), v("descricao_produto"), v("numero_caixa"), v("peso"),
                              v("quantidade"), v("codigo_almoxarifado"), v("data_producao")});
        }
        if (itens.recordCount() > 0)
            itens.first();
    }
    return r;
}

void TF_PalletManual::SpeedButton2Click()
{
    std::unique_ptr<RelatorioTabela> r = relatorio();
    TF_Preview preview(this);
    preview.Execute(*r);
}
