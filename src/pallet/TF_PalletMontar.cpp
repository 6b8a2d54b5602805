#include "pallet/TF_PalletMontar.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "shared_ui/TF_VerificaSenha.h"
#include "shared_ui/TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

QString textoDe(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The code as typed; empty when the field holds nothing.
QString codigoDe(const TNumEdit *e)
{
    return e->text().trimmed();
}

} // namespace

TF_PalletMontar::TF_PalletMontar(const host::Sessao &sessao, QWidget *parent)
    : TFilter5(parent)
    , m_montagem(sessao)
{
    setObjectName(QStringLiteral("F_PalletMontar"));
    setWindowTitle(tr("Montar Pallet"));
    montaTela();
}

TF_PalletMontar::~TF_PalletMontar() = default;

void TF_PalletMontar::montaTela()
{
    auto *grade = new QGridLayout(corpo());
    grade->setContentsMargins(10, 10, 10, 10);
    int linha = 0;

    auto numero = [this](const char *nome, int decimais = 0) {
        auto *e = new TNumEdit(corpo());
        e->setObjectName(QString::fromLatin1(nome));
        e->setDecimals(decimais);
        e->setShowSeparator(false);
        e->setMaximumWidth(120);
        // Its exit and F3 come through this form's application filter (TFilter5).
        return e;
    };
    auto botao = [this](const char *nome) {
        auto *b = new QToolButton(corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        b->setToolTip(tr("Pesquisar (F3)"));
        // Enter walks the fields; F3 or a click opens the search.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto descricao = [this](const char *nome) {
        auto *l = new QLabel(corpo());
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(300);
        return l;
    };
    auto rotulo = [this](const QString &t) { return new QLabel(t, corpo()); };

    // Type.
    auto *tipo = new QGroupBox(tr("Tipo"), corpo());
    auto *linhaTipo = new QHBoxLayout(tipo);
    rbProduto = new QRadioButton(tr("Produto"), tipo);
    rbProduto->setObjectName(QStringLiteral("rbProduto"));
    rbMisto = new QRadioButton(tr("Misto"), tipo);
    rbMisto->setObjectName(QStringLiteral("rbMisto"));
    linhaTipo->addWidget(rbProduto);
    linhaTipo->addWidget(rbMisto);
    linhaTipo->addStretch(1);
    rbProduto->setChecked(true);
    grade->addWidget(tipo, linha++, 0, 1, 4);

    grade->addWidget(rotulo(tr("Produto")), linha, 0);
    nedtProduto = numero("nedtProduto");
    b_produto = botao("b_produto");
    lblProduto = descricao("lblProduto");
    grade->addWidget(nedtProduto, linha, 1);
    grade->addWidget(b_produto, linha, 2);
    grade->addWidget(lblProduto, linha++, 3);

    cbCliente = new QCheckBox(tr("Cliente"), corpo());
    cbCliente->setObjectName(QStringLiteral("cbCliente"));
    nedtCliente = numero("nedtCliente");
    b_cliente = botao("b_cliente");
    lblCliente = descricao("lblCliente");
    grade->addWidget(cbCliente, linha, 0);
    grade->addWidget(nedtCliente, linha, 1);
    grade->addWidget(b_cliente, linha, 2);
    grade->addWidget(lblCliente, linha++, 3);

    cbContratoOV = new QCheckBox(tr("O.V."), corpo());
    cbContratoOV->setObjectName(QStringLiteral("cbContratoOV"));
    nedContratoOV = numero("nedContratoOV");
    b_contratoOV = botao("b_contratoOV");
    lblContratoOV = descricao("lblContratoOV");
    grade->addWidget(cbContratoOV, linha, 0);
    grade->addWidget(nedContratoOV, linha, 1);
    grade->addWidget(b_contratoOV, linha, 2);
    grade->addWidget(lblContratoOV, linha++, 3);

    grade->addWidget(rotulo(tr("Câmara")), linha, 0);
    nedtCamara = numero("nedtCamara");
    b_Camara = botao("b_Camara");
    lblCamara = descricao("lblCamara");
    grade->addWidget(nedtCamara, linha, 1);
    grade->addWidget(b_Camara, linha, 2);
    grade->addWidget(lblCamara, linha++, 3);

    grade->addWidget(rotulo(tr("Pallet")), linha, 0);
    nedtIdPallet = numero("nedtIdPallet");
    nedtIdPallet->setReadOnly(true);
    nedtIdPallet->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(nedtIdPallet, linha++, 1);

    chkDestino = new QCheckBox(tr("Destino Abate"), corpo());
    chkDestino->setObjectName(QStringLiteral("chkDestino"));
    edtDestino = numero("edtDestino");
    btnDestinoAbate = botao("btnDestinoAbate");
    lblDestinoAbate = descricao("lblDestinoAbate");
    grade->addWidget(chkDestino, linha, 0);
    grade->addWidget(edtDestino, linha, 1);
    grade->addWidget(btnDestinoAbate, linha, 2);
    grade->addWidget(lblDestinoAbate, linha++, 3);

    cb_Layout_Pallet = new QCheckBox(tr("Layout Etiqueta Pallet"), corpo());
    cb_Layout_Pallet->setObjectName(QStringLiteral("cb_Layout_Pallet"));
    Edit_LayOut_Pallet = numero("Edit_LayOut_Pallet");
    b_layout_Pallet = botao("b_layout_Pallet");
    Label5 = descricao("Label5");
    grade->addWidget(cb_Layout_Pallet, linha, 0);
    grade->addWidget(Edit_LayOut_Pallet, linha, 1);
    grade->addWidget(b_layout_Pallet, linha, 2);
    grade->addWidget(Label5, linha++, 3);
    auto *notaPallet = rotulo(tr("(quando o layout for diferente do padrão)"));
    notaPallet->setObjectName(QStringLiteral("lblNotaLayoutPallet"));
    grade->addWidget(notaPallet, linha++, 1, 1, 3);

    cb_Layout_Caixa = new QCheckBox(tr("Layout Etiqueta Caixa"), corpo());
    cb_Layout_Caixa->setObjectName(QStringLiteral("cb_Layout_Caixa"));
    Edit_LayOut_Caixa = numero("Edit_LayOut_Caixa");
    b_layout_Caixa = botao("b_layout_Caixa");
    Label1 = descricao("Label1");
    grade->addWidget(cb_Layout_Caixa, linha, 0);
    grade->addWidget(Edit_LayOut_Caixa, linha, 1);
    grade->addWidget(b_layout_Caixa, linha, 2);
    grade->addWidget(Label1, linha++, 3);
    auto *notaCaixa = rotulo(tr("(informar caso deseje que seja impressa uma etiqueta a cada leitura)"));
    notaCaixa->setObjectName(QStringLiteral("lblNotaLayoutCaixa"));
    grade->addWidget(notaCaixa, linha++, 1, 1, 3);

    auto *taras = new QGroupBox(tr("Taras"), corpo());
    taras->setObjectName(QStringLiteral("gbTaras"));
    auto *linhaTaras = new QGridLayout(taras);
    auto tara = [&](TNumEdit *&edit, const char *nome, const QString &titulo, int coluna) {
        edit = numero(nome, 3);
        edit->setParent(taras);
        linhaTaras->addWidget(new QLabel(titulo, taras), 0, coluna);
        linhaTaras->addWidget(edit, 1, coluna);
    };
    tara(nedtTaraPallet, "nedtTaraPallet", tr("Pallet"), 0);
    tara(nedtTaraRack, "nedtTaraRack", tr("Rack"), 1);
    tara(nedtTaraStrech, "nedtTaraStrech", tr("Strech"), 2);
    tara(nedtTaraCantoneira, "nedtTaraCantoneira", tr("Cantoneira"), 3);
    grade->addWidget(taras, linha++, 0, 1, 4);

    cbDesmontaAut = new QCheckBox(tr("Desmontar Automaticamente ao ler Caixa na Expedição"), corpo());
    cbDesmontaAut->setObjectName(QStringLiteral("cbDesmontaAut"));
    grade->addWidget(cbDesmontaAut, linha++, 0, 1, 4);
    grade->setColumnStretch(3, 1);

    auto liga = [this](QAbstractButton *b, auto acao) {
        connect(b, &QAbstractButton::clicked, this, [this, acao] { host::protegido([&] { acao(); }); });
    };
    liga(rbProduto, [this] { rbTipoClick(); });
    liga(rbMisto, [this] { rbTipoClick(); });
    liga(cbCliente, [this] { habilitaClienteContrato(); });
    liga(cbContratoOV, [this] { habilitaClienteContrato(); });
    liga(chkDestino, [this] { habilitaDestino(); });
    liga(cb_Layout_Pallet, [this] { habilitaLayouts(); });
    liga(cb_Layout_Caixa, [this] { habilitaLayouts(); });
    liga(cbDesmontaAut, [this] { cbDesmontaAutClick(); });

    liga(b_produto, [this] {
        pesquisa(nedtProduto, QStringLiteral("SELECT /*PRG# 7637*/ CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" "
                                             "FROM ORVEX_VEN.PRODUTO ORDER BY DESCRICAO"));
    });
    liga(b_cliente, [this] {
        pesquisa(nedtCliente, QStringLiteral("SELECT /*PRG# 7637*/ CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Descrição\" "
                                             "FROM ORVEX_FIN.CLIENTE  ORDER BY RAZAO_SOCIAL "));
    });
    liga(b_contratoOV, [this] {
        pesquisa(nedContratoOV,
                 QStringLiteral("SELECT /*PRG #8045*/ id_ordem_venda \"Código\", Numero_Referencia_Cliente \"N° Ref Cliente.\", "
                                "descricao \"Descrição\", numero_referencia_frigorifico \"N° Ref Frigorífico\", "
                                "shipping_marks \"Shipping Marks\" FROM Orvex_Ven.Ordem_Venda ORDER BY descricao"));
    });
    liga(b_Camara, [this] {
        pesquisa(nedtCamara, QStringLiteral("SELECT /*PRG# 7637*/ C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\" "
                                            ",c.numero_camara \"Número Câmara\"   FROM ORVEX_MAT.CAMARA C ORDER BY C.DESCRICAO"));
    });
    liga(btnDestinoAbate, [this] {
        pesquisa(edtDestino, QStringLiteral("SELECT /*PRG# 7637*/ id_destino_abate \"Código\", descricao \"Descrição\" "
                                            "FROM orvex_pec.destino_abate WHERE tipo_destino = 'D' AND coalesce(ativo, 1) = 1 "
                                            "ORDER BY id_destino_abate"));
    });
    const QString layouts = QStringLiteral("Select /*PRG #1626*/ ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" "
                                           "From Orvex_Ven.LAYOUT_EXP where ativo = 1 and destino = 'ET' ");
    liga(b_layout_Pallet, [this, layouts] { pesquisa(Edit_LayOut_Pallet, layouts); });
    liga(b_layout_Caixa, [this, layouts] { pesquisa(Edit_LayOut_Caixa, layouts); });

    habilitaLayouts();
    resize(680, 560);
}

// ---- showing ----

void TF_PalletMontar::showEvent(QShowEvent *evento)
{
    TFilter5::showEvent(evento);
    if (evento->spontaneous())
        return;
    // The dialog takes the keyboard from the screen that opened it.
    raise();
    activateWindow();
    if (!m_mostrada) {
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
}

void TF_PalletMontar::FormShow()
{
    nomeTerminal = NomeEstacao();
    v_IdCamara = QVariant();
    m_montagem.inicia(nomeTerminal);
    const pallet::MontagemPallet::Parametros &p = m_montagem.parametros();

    cbDesmontaAut->setChecked(p.desmontarLerEtqExp);
    setouDesmontarAutomaticoDefault = true;

    nedtIdPallet->setValue(m_montagem.numeroPallet());

    cbCliente->setChecked(false);
    cbContratoOV->setChecked(false);
    rbProduto->setChecked(true);
    validouPalletMisto = false;
    utilizaPermissaoMisto = p.utilizaPermissaoMisto;
    aplicaTipo();
}

// ---- type rules ----

void TF_PalletMontar::rbTipoClick()
{
    aplicaTipo();
}

void TF_PalletMontar::aplicaTipo()
{
    const bool produto = rbProduto->isChecked();
    nedtProduto->clear();
    lblProduto->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{nedtProduto, b_produto, lblProduto})
        w->setEnabled(produto);
    habilitaClienteContrato();
    habilitaDestino();

    if (produto) {
        nedtProduto->setFocus();
        return;
    }
    if (!utilizaPermissaoMisto || validouPalletMisto) {
        cbCliente->setFocus();
        return;
    }
    // A supervisor authorises mixed pallets, once per dialog.
    bool permitido = false;
    {
        TF_VerificaSenha login(this);
        if (const QScreen *tela = QGuiApplication::primaryScreen())
            login.move(tela->availableGeometry().center() - login.rect().center());
        host::Interacao::atual().executaModal(&login);
        if (login.Conectou) {
            permitido = m_montagem.permiteMisto(login.Usuario->text());
            if (!permitido)
                informa(host::Icone::Informacao, pallet::kSemPermissaoMisto);
        }
    }
    if (permitido) {
        validouPalletMisto = true;
        cbCliente->setFocus();
        return;
    }
    rbProduto->setChecked(true);
    aplicaTipo();
}

void TF_PalletMontar::habilitaClienteContrato()
{
    const bool cliente = cbCliente->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{nedtCliente, b_cliente, lblCliente})
        w->setEnabled(cliente);
    if (!cliente) {
        nedtCliente->clear();
        lblCliente->clear();
    }
    const bool contrato = cbContratoOV->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{nedContratoOV, b_contratoOV, lblContratoOV})
        w->setEnabled(contrato);
    if (!contrato) {
        nedContratoOV->clear();
        lblContratoOV->clear();
    }
}

void TF_PalletMontar::habilitaDestino()
{
    const bool destino = chkDestino->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{edtDestino, btnDestinoAbate, lblDestinoAbate})
        w->setEnabled(destino);
    if (!destino) {
        edtDestino->setValue(0);
        lblDestinoAbate->clear();
    }
}

void TF_PalletMontar::habilitaLayouts()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Edit_LayOut_Pallet, b_layout_Pallet, Label5})
        w->setEnabled(cb_Layout_Pallet->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{Edit_LayOut_Caixa, b_layout_Caixa, Label1})
        w->setEnabled(cb_Layout_Caixa->isChecked());
}

void TF_PalletMontar::cbDesmontaAutClick()
{
    if (setouDesmontarAutomaticoDefault) {
        const QString recusa = m_montagem.recusaAlteracaoDesmontar();
        if (!recusa.isEmpty()) {
            cbDesmontaAut->setChecked(!cbDesmontaAut->isChecked());
            informa(host::Icone::Aviso, recusa);
        }
    }
    habilitaClienteContrato();
}

// ---- field exits ----

void TF_PalletMontar::informa(host::Icone icone, const QString &texto)
{
    host::Interacao::atual().mensagem(icone, windowTitle(), texto, host::Botoes::Ok);
}

void TF_PalletMontar::focaDepois(QWidget *campo)
{
    // The exit runs while the focus is moving on; the field takes it back afterwards.
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
}

bool TF_PalletMontar::nedtProdutoExit()
{
    lblProduto->setText(textoDe(m_montagem.descricaoProduto(codigoDe(nedtProduto))));
    return true;
}

bool TF_PalletMontar::verificaClienteContrato()
{
    const QString recusa = m_montagem.verificaClienteContrato(dados());
    if (recusa.isEmpty())
        return true;
    host::Interacao::atual().mensagem(host::Icone::Aviso, QString(), recusa, host::Botoes::Ok);
    return false;
}

bool TF_PalletMontar::nedtClienteExit()
{
    lblCliente->setText(textoDe(m_montagem.descricaoCliente(nedtCliente->Value())));
    if (cbContratoOV->isChecked() && nedContratoOV->Value() != 0)
        return verificaClienteContrato();
    return true;
}

bool TF_PalletMontar::nedContratoOVExit()
{
    const QVariant descricao = m_montagem.descricaoOrdemVenda(nedContratoOV->Value());
    lblContratoOV->setText(textoDe(descricao));
    if (!descricao.isNull())
        return verificaClienteContrato();
    return true;
}

bool TF_PalletMontar::nedtCamaraExit()
{
    const double codigo = nedtCamara->Value();
    v_IdCamara = QVariant();
    if (codigo == 0) {
        lblCamara->clear();
        return true;
    }
    if (const auto camara = m_montagem.camara(codigo)) {
        lblCamara->setText(camara->descricao);
        v_IdCamara = camara->id;
        return true;
    }
    informa(host::Icone::Informacao, pallet::kCamaraInexistente);
    nedtCamara->setValue(0);
    lblCamara->clear();
    focaDepois(nedtCamara);
    return false;
}

bool TF_PalletMontar::edtDestinoExit()
{
    const double destino = edtDestino->Value();
    if (destino == 0) {
        lblDestinoAbate->clear();
        return true;
    }
    const QVariant descricao = m_montagem.descricaoDestino(destino);
    if (descricao.isNull()) {
        informa(host::Icone::Aviso, pallet::kDestinoInvalido);
        edtDestino->setValue(0);
        lblDestinoAbate->clear();
        focaDepois(edtDestino);
        return false;
    }
    lblDestinoAbate->setText(textoDe(descricao));
    return true;
}

bool TF_PalletMontar::layoutExit(TNumEdit *edit, QLabel *descricao)
{
    const double layout = edit->Value();
    if (layout == 0)
        return true;
    descricao->setText(textoDe(m_montagem.descricaoLayout(layout)));
    if (!m_montagem.layoutAtivo(layout)) {
        informa(host::Icone::Erro, pallet::textoLayoutInativo(layout) + QStringLiteral(" "));
        focaDepois(edit);
        return false;
    }
    return true;
}

bool TF_PalletMontar::saidaDe(QWidget *campo)
{
    if (campo == nedtProduto)
        return nedtProdutoExit();
    if (campo == nedtCliente)
        return nedtClienteExit();
    if (campo == nedContratoOV)
        return nedContratoOVExit();
    if (campo == nedtCamara)
        return nedtCamaraExit();
    if (campo == edtDestino)
        return edtDestinoExit();
    if (campo == Edit_LayOut_Pallet)
        return layoutExit(Edit_LayOut_Pallet, Label5);
    if (campo == Edit_LayOut_Caixa)
        return layoutExit(Edit_LayOut_Caixa, Label1);
    return true;
}

void TF_PalletMontar::pesquisa(TNumEdit *campo, const QString &sql)
{
    if (!campo->isEnabled())
        return;
    campo->setFocus();
    const QVariant escolhido = AbrePesquisaGlobal(sql, 1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    campo->setText(escolhido.toString().trimmed());
    saidaDe(campo);
}

bool TF_PalletMontar::eventFilter(QObject *alvo, QEvent *evento)
{
    auto *campo = qobject_cast<TNumEdit *>(alvo);
    if (campo && campo->window() == this) {
        if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent *>(evento)->reason();
            // A message box or a popup taking the focus is not leaving the field.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                host::protegido([&] {
                    // An exit that failed (a lost connection) stops "OK" as a refused one does.
                    const bool recusada = m_saidaRecusada;
                    m_saidaRecusada = true;
                    m_saidaRecusada = !saidaDe(campo) || recusada;
                });
            return false;
        }
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
            QToolButton *botao = nullptr;
            if (campo == nedtProduto)
                botao = b_produto;
            else if (campo == nedtCliente)
                botao = b_cliente;
            else if (campo == nedContratoOV)
                botao = b_contratoOV;
            else if (campo == nedtCamara)
                botao = b_Camara;
            else if (campo == edtDestino)
                botao = btnDestinoAbate;
            else if (campo == Edit_LayOut_Pallet)
                botao = b_layout_Pallet;
            else if (campo == Edit_LayOut_Caixa)
                botao = b_layout_Caixa;
            if (botao && botao->isEnabled())
                botao->click();
            return botao != nullptr;
        }
    }
    return TFilter5::eventFilter(alvo, evento);
}

// ---- confirming ----

pallet::MontagemPallet::Dados TF_PalletMontar::dados() const
{
    pallet::MontagemPallet::Dados d;
    d.misto = rbMisto->isChecked();
    d.produto = codigoDe(nedtProduto);
    d.usaCliente = cbCliente->isChecked();
    d.cliente = nedtCliente->Value();
    d.usaContrato = cbContratoOV->isChecked();
    d.contrato = nedContratoOV->Value();
    d.camara = nedtCamara->Value();
    d.destino = chkDestino->isChecked() ? edtDestino->Value() : 0;
    d.desmontarAutomatico = cbDesmontaAut->isChecked();
    d.usaLayoutPallet = cb_Layout_Pallet->isChecked();
    d.layoutPallet = Edit_LayOut_Pallet->Value();
    d.usaLayoutCaixa = cb_Layout_Caixa->isChecked();
    d.layoutCaixa = Edit_LayOut_Caixa->Value();
    d.taraPallet = nedtTaraPallet->Value();
    d.taraRack = nedtTaraRack->Value();
    d.taraStrech = nedtTaraStrech->Value();
    d.taraCantoneira = nedtTaraCantoneira->Value();
    return d;
}

void TF_PalletMontar::SpeedButton2Click()
{
    // Leaving the field runs its exit first; a field that refused its value stops here.
    m_saidaRecusada = false;
    if (QWidget *f = focusWidget())
        f->clearFocus();
    if (m_saidaRecusada)
        return;

    const pallet::MontagemPallet::Dados d = dados();
    if (const auto recusa = m_montagem.verifica(d)) {
        if (recusa->semTitulo)
            host::Interacao::atual().mensagem(recusa->icone, QString(), recusa->mensagem, host::Botoes::Ok);
        else
            informa(recusa->icone, recusa->mensagem);
        QWidget *campo = nullptr;
        switch (recusa->campo) {
        case pallet::MontagemPallet::Campo::LayoutPallet: campo = Edit_LayOut_Pallet; break;
        case pallet::MontagemPallet::Campo::LayoutCaixa: campo = Edit_LayOut_Caixa; break;
        case pallet::MontagemPallet::Campo::Produto: campo = nedtProduto; break;
        case pallet::MontagemPallet::Campo::Cliente: campo = nedtCliente; break;
        case pallet::MontagemPallet::Campo::Contrato: campo = nedContratoOV; break;
        case pallet::MontagemPallet::Campo::Nenhum: break;
        }
        if (campo)
            campo->setFocus();
        return;
    }
    v_IdCamara = QVariant();
    if (d.camara != 0) {
        if (const auto camara = m_montagem.camara(d.camara))
            v_IdCamara = camara->id;
    }
    id_pallet = m_montagem.insere(d);
    TFilter5::SpeedButton2Click();
}
