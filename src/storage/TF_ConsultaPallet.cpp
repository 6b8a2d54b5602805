#include "storage/TF_ConsultaPallet.h"

#include "db/Campos.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "shared_ui/TNumEdit.h"
#include "storage/ApoioTelas.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_ConsultaPallet::TF_ConsultaPallet(host::Sessao sessao, QWidget *parent)
    : TF_Single_Form5(parent), m_enderecos(std::make_unique<storage::EnderecosPallet>(std::move(sessao)))
{
    setObjectName(QStringLiteral("F_ConsultaPallet"));
    setWindowTitle(tr("Consulta Pallet"));
    resize(640, 480);
    montaTela();
}

TF_ConsultaPallet::~TF_ConsultaPallet() = default;

void TF_ConsultaPallet::montaTela()
{
    B_Sair->setText(tr("F2-&Sair"));

    auto *raiz = new QVBoxLayout(corpo());
    auto *grade = new QGridLayout;
    auto linha = [&](int l, const QString &titulo, TNumEdit *&edit, const QString &nomeEdit, QToolButton *&botao,
                     const QString &nomeBotao) {
        auto *r = new QLabel(titulo, corpo());
        edit = storage::novoEditCodigo(corpo(), nomeEdit, this);
        r->setBuddy(edit);
        botao = storage::novoBotaoPesquisa(corpo(), nomeBotao);
        grade->addWidget(r, l, 0);
        grade->addWidget(edit, l, 1);
        grade->addWidget(botao, l, 2);
    };
    linha(0, tr("Pallet"), NumEdit1, QStringLiteral("NumEdit1"), b_Pallet, QStringLiteral("b_Pallet"));
    linha(1, tr("Produto"), NumEdit2, QStringLiteral("NumEdit2"), b_Produto, QStringLiteral("b_Produto"));
    Label3 = new QLabel(corpo());
    Label3->setObjectName(QStringLiteral("Label3"));
    grade->addWidget(Label3, 1, 3);
    grade->setColumnStretch(3, 1);
    raiz->addLayout(grade);

    DBGrid1 = new QTableView(corpo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DS_Pallet = new db::QueryModel(&m_enderecos->Q_Pallet(), this);
    DS_Pallet->setColumns({{QStringLiteral("endereco"), tr("ENDEREÇO")}});
    DBGrid1->setModel(DS_Pallet);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(DBGrid1, 1);

    connect(b_Pallet, &QToolButton::clicked, this, [this] { host::protegido([this] { b_PalletClick(); }); });
    connect(b_Produto, &QToolButton::clicked, this, [this] { host::protegido([this] { b_ProdutoClick(); }); });
}

void TF_ConsultaPallet::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    activateWindow();
    raise();
    if (!m_mostrada) {
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
}

void TF_ConsultaPallet::FormShow()
{
    Label3->setText(tr("<Todos>"));
    reabre();
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_ConsultaPallet::reabre()
{
    m_enderecos->abre(NumEdit1->Value(), NumEdit2->Value());
    DBGrid1->resizeColumnsToContents();
}

void TF_ConsultaPallet::NumEdit1Exit()
{
    reabre();
}

void TF_ConsultaPallet::NumEdit2Exit()
{
    const double produto = NumEdit2->Value();
    Label3->setText(produto <= 0 ? tr("<Todos>") : m_enderecos->descricaoProduto(produto));
    reabre();
}

void TF_ConsultaPallet::b_PalletClick()
{
    // The choice fills the edit; the list follows when the operator leaves it.
    const QVariant v = storage::pesquisaGlobal(storage::EnderecosPallet::sqlPesquisaPallet(), 1, 1, true);
    if (!v.isNull() && !db::texto(v).isEmpty())
        NumEdit1->setValue(v.toDouble());
}

void TF_ConsultaPallet::b_ProdutoClick()
{
    const QVariant v = storage::pesquisaGlobal(storage::EnderecosPallet::sqlPesquisaProduto(), 1, 1, true);
    if (!v.isNull() && !db::texto(v).isEmpty())
        NumEdit2->setValue(v.toDouble());
}

bool TF_ConsultaPallet::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == NumEdit1 || alvo == NumEdit2) {
        if (evento->type() == QEvent::FocusOut && isVisible()) {
            const auto razao = static_cast<QFocusEvent *>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                host::protegido([&] {
                    if (alvo == NumEdit1)
                        NumEdit1Exit();
                    else
                        NumEdit2Exit();
                });
        } else if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
            // The search opens on the key's release, so the key does not reach the search.
            host::protegido([&] {
                if (alvo == NumEdit1)
                    b_PalletClick();
                else
                    b_ProdutoClick();
            });
            return true;
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}

void TF_ConsultaPallet::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F2) {
        evento->accept();
        B_Sair->click();
        return;
    }
    TF_Single_Form5::keyPressEvent(evento);
}
