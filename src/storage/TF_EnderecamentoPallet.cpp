#include "storage/TF_EnderecamentoPallet.h"

#include "storage/ApoioTelas.h"
#include "storage/TF_ConsultaPallet.h"

#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "peripherals/PortasPeriferico.h"
#include "platform/LeitorPacotes.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/TNumEdit.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSerialPort>
#include <QTableView>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TF_EnderecamentoPallet::TF_EnderecamentoPallet(QWidget *parent, host::Sessao sessao)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_EnderecamentoPallet"));
    setWindowTitle(tr("Endereçamento Pallets"));
    resize(900, 600);

    // The message window is shared: made here only when nobody else made it.
    if (!F_ImpressaoEtiquetasMensagem) {
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem();
        m_criouMensagem = true;
    }

    storage::AcoesEnderecamento acoes;
    acoes.aviso = [this](const QString &t) { aviso(t); };
    acoes.erro = [](const QString &t) {
        host::Interacao::atual().mensagem(host::Icone::Erro, QString(), t, host::Botoes::Ok);
    };
    m_controle = std::make_unique<storage::EnderecamentoPallet>(std::move(sessao), std::move(acoes));

    ComPortLeitor = new QSerialPort(this);
    ComDataPacketLeitor = new platform::LeitorPacotes(this);
    connect(ComDataPacketLeitor, &platform::LeitorPacotes::pacote, this,
            [this](const QString &p) { host::protegido([&] { ComDataPacketLeitorPacket(p); }); });
    m_qParametroLeitor = std::make_unique<db::Query>(nullptr, m_controle->sessao().conexao);
    m_qParametroLeitor->setSql(QStringList{
        QStringLiteral("SELECT /*PRG #7842*/ * FROM orvex_pcp.parametro_balanca"),
        QStringLiteral(" WHERE estacao = :estacao AND codigo_empresa = :codigo_empresa"),
    });

    montaTela();
}

TF_EnderecamentoPallet::~TF_EnderecamentoPallet()
{
    fechaPorta();
    if (m_criouMensagem)
        delete F_ImpressaoEtiquetasMensagem;
}

void TF_EnderecamentoPallet::montaTela()
{
    B_Sair->setText(tr("<F1> &Sair"));
    b_consulta = adicionaBotao(QStringLiteral("b_consulta"), tr("<F2> &Consulta"));
    SpeedButton3 = adicionaBotao(QStringLiteral("SpeedButton3"), tr("<F8> Configurar"));
    B_CodBarManual = adicionaBotao(QStringLiteral("B_CodBarManual"), tr("CodBar &Manual"));
    for (QAction *a : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(a) == b_consulta)
            a->setVisible(false);
    }

    auto *raiz = new QVBoxLayout(corpo());
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);

    rgOperacao = new QGroupBox(tr("Operação - F7"), corpo());
    rgOperacao->setObjectName(QStringLiteral("rgOperacao"));
    auto *op = new QVBoxLayout(rgOperacao);
    rbEntrada = new QRadioButton(tr("Entrada"), rgOperacao);
    rbSaida = new QRadioButton(tr("Saída"), rgOperacao);
    rbEntrada->setChecked(true);
    op->addWidget(rbEntrada);
    op->addWidget(rbSaida);
    topo->addWidget(rgOperacao);

    auto *destino = new QGroupBox(tr("Destino"), corpo());
    auto *grade = new QVBoxLayout(destino);
    auto linha = [&](QWidget *&painel, const QString &nomePainel, const QString &tecla, const QString &titulo,
                     TNumEdit *&edit, const QString &nomeEdit, QToolButton *&botao, const QString &nomeBotao,
                     QLabel *&descricao, const QString &nomeDescricao) {
        painel = new QWidget(destino);
        painel->setObjectName(nomePainel);
        auto *h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(tecla, painel));
        h->addWidget(new QLabel(titulo, painel));
        edit = storage::novoEditCodigo(painel, nomeEdit, this);
        h->addWidget(edit);
        botao = storage::novoBotaoPesquisa(painel, nomeBotao);
        h->addWidget(botao);
        descricao = new QLabel(painel);
        descricao->setObjectName(nomeDescricao);
        h->addWidget(descricao, 1);
        grade->addWidget(painel);
    };
    linha(pnlCamara, QStringLiteral("pnlCamara"), tr("F4"), tr("Câmara"), nEdtCamara, QStringLiteral("nEdtCamara"),
          b_Camara, QStringLiteral("b_Camara"), lblCamara, QStringLiteral("lblCamara"));
    linha(pnlEndereco, QStringLiteral("pnlEndereco"), tr("F6"), tr("Endereço"), nEdtEndereco,
          QStringLiteral("nEdtEndereco"), b_endereco, QStringLiteral("b_endereco"), lblEndereco,
          QStringLiteral("lblEndereco"));
    topo->addWidget(destino, 1);

    pnlCodBar = new QWidget(corpo());
    pnlCodBar->setObjectName(QStringLiteral("pnlCodBar"));
    auto *cb = new QHBoxLayout(pnlCodBar);
    cb->addWidget(new QLabel(tr("Código de Barras"), pnlCodBar));
    EdtCodBar = new QLineEdit(pnlCodBar);
    EdtCodBar->setObjectName(QStringLiteral("EdtCodBar"));
    EdtCodBar->installEventFilter(this);
    connect(EdtCodBar, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = EdtCodBar->cursorPosition();
        EdtCodBar->setText(t.toUpper());
        EdtCodBar->setCursorPosition(pos);
    });
    cb->addWidget(EdtCodBar, 1);
    raiz->addWidget(pnlCodBar);

    grdEndPallet = new QTableView(corpo());
    grdEndPallet->setObjectName(QStringLiteral("grdEndPallet"));
    grdEndPallet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEndPallet->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEndPallet->setFocusPolicy(Qt::NoFocus);
    grdEndPallet->verticalHeader()->hide();
    DS_EndPallet = new db::QueryModel(&m_controle->lista(), this);
    DS_EndPallet->setColumns({
        {QStringLiteral("id_pallet"), tr("Pallet")},
        {QStringLiteral("tipo_descricao"), tr("Tipo")},
        {QStringLiteral("produto"), tr("Produto")},
        {QStringLiteral("cliente"), tr("Cliente")},
        {QStringLiteral("contrato"), tr("Contrato")},
        {QStringLiteral("endereco"), tr("Endereço Almoxarifado")},
        {QStringLiteral("camara"), tr("Câmara")},
        {QStringLiteral("quantidade_caixa"), tr("Qtde Etiquetas")},
        {QStringLiteral("situacao_descricao"), tr("Situação")},
        {QStringLiteral("origem"), tr("Origem")},
    });
    grdEndPallet->setModel(DS_EndPallet);
    grdEndPallet->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(grdEndPallet, 1);

    auto liga = [this](QAbstractButton *b, void (TF_EnderecamentoPallet::*metodo)()) {
        connect(b, &QAbstractButton::clicked, this, [this, metodo] { host::protegido([&] { (this->*metodo)(); }); });
    };
    liga(b_Camara, &TF_EnderecamentoPallet::b_CamaraClick);
    liga(b_endereco, &TF_EnderecamentoPallet::b_enderecoClick);
    liga(B_CodBarManual, &TF_EnderecamentoPallet::B_CodBarManualClick);
    liga(b_consulta, &TF_EnderecamentoPallet::b_consultaClick);
    liga(SpeedButton3, &TF_EnderecamentoPallet::abrePorta);
    connect(rbEntrada, &QRadioButton::toggled, this, [this](bool marcado) {
        if (m_mostrada)
            host::protegido([&] {
                Q_UNUSED(marcado);
                if (rbEntrada->isChecked() == (m_controle->operacao() == QLatin1Char('E')))
                    return;
                rgOperacaoClick();
            });
    });
}

bool TF_EnderecamentoPallet::leitorSerial() const
{
    return parametroPeriferico.TipoLeitor == QLatin1String("S");
}

void TF_EnderecamentoPallet::aviso(const QString &t)
{
    ComDataPacketLeitor->pausa();
    storage::avisoJanela(t, m_controle->parametros().mensagemAutomatica, montando_pallet);
    ComDataPacketLeitor->retoma();
}

void TF_EnderecamentoPallet::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    if (!m_mostrada) {
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
}

void TF_EnderecamentoPallet::FormShow()
{
    const host::Sessao &s = m_controle->sessao();
    parametroPeriferico = perifericos::CarregaParametrosPeriferico(s.empresa, s.estacao);
    m_controle->recarregaParametros();
    const bool informaCamara = m_controle->parametros().informaCamara;
    if (!leitorSerial()) {
        if (parametroPeriferico.TipoLeitor.isEmpty())
            aviso(storage::kEstacaoNaoConfigurada + s.estacao + storage::kNaoConfiguradaParametros);
        pnlCodBar->setEnabled(true);
        for (QAction *a : ToolBar1->actions()) {
            QWidget *w = ToolBar1->widgetForAction(a);
            if (w == B_CodBarManual || w == SpeedButton3)
                a->setVisible(false);
        }
        EdtCodBar->clear();
    } else {
        pnlCodBar->setEnabled(false);
        abrePorta();
    }
    pnlCamara->setVisible(informaCamara);
    rbEntrada->setChecked(true);
    if (pnlCodBar->isEnabled())
        EdtCodBar->setFocus();
    else if (informaCamara)
        nEdtCamara->setFocus();
    else
        nEdtEndereco->setFocus();
}

void TF_EnderecamentoPallet::abrePorta()
{
    if (!leitorSerial())
        return;
    fechaPorta();
    const host::Sessao &s = m_controle->sessao();
    db::Query &q = *m_qParametroLeitor;
    q.close();
    q.paramByName(QStringLiteral("estacao")).setValue(s.estacao);
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(s.empresa);
    q.open();
    const perifericos::ConfiguracaoPortaLeitor cfg = perifericos::ConfiguracaoPortaLeitor::daConsulta(q);
    cfg.aplica(*ComPortLeitor);
    ComDataPacketLeitor->defineInicio(QString());
    ComDataPacketLeitor->defineFim(QStringLiteral("\r\n"));
    ComDataPacketLeitor->vincula(ComPortLeitor);
    ComDataPacketLeitor->retoma();
    if (!ComPortLeitor->open(QIODevice::ReadWrite))
        aviso(tr("Não foi possível iniciar o leitor na porta: ") + cfg.porta);
}

void TF_EnderecamentoPallet::fechaPorta()
{
    if (ComPortLeitor && ComPortLeitor->isOpen()) {
        ComPortLeitor->clear(QSerialPort::AllDirections);
        ComPortLeitor->close();
    }
}

void TF_EnderecamentoPallet::mostraDestino()
{
    nEdtCamara->setValue(m_controle->codigoCamara());
    lblCamara->setText(m_controle->descricaoCamara());
    nEdtEndereco->setValue(m_controle->codigoEndereco());
    lblEndereco->setText(m_controle->descricaoEndereco());
}

void TF_EnderecamentoPallet::focaLeitura()
{
    if (pnlCodBar->isEnabled())
        EdtCodBar->setFocus();
}

// ---- destination ----

void TF_EnderecamentoPallet::nEdtCamaraExit()
{
    const double valor = nEdtCamara->Value();
    if (!m_controle->informaCamara(valor)) {
        lblCamara->clear();
        nEdtCamara->setFocus();
        return;
    }
    mostraDestino();
}

void TF_EnderecamentoPallet::nEdtEnderecoExit()
{
    m_controle->informaEndereco(nEdtEndereco->Value());
    mostraDestino();
}

void TF_EnderecamentoPallet::b_CamaraClick()
{
    nEdtCamara->setFocus();
    const QVariant v = storage::pesquisaGlobal(m_controle->sqlPesquisaCamara(), 1, 1);
    if (v.isNull())
        return;
    nEdtCamara->setValue(v.toDouble());
    nEdtCamaraExit();
}

void TF_EnderecamentoPallet::b_enderecoClick()
{
    nEdtEndereco->setFocus();
    const QVariant v = storage::pesquisaGlobal(m_controle->sqlPesquisaEndereco(), 2, 1);
    if (v.isNull())
        return;
    m_controle->escolheEndereco(v.toDouble());
    mostraDestino();
}

void TF_EnderecamentoPallet::rgOperacaoClick()
{
    const bool entrada = rbEntrada->isChecked();
    m_controle->defineOperacao(entrada ? QLatin1Char('E') : QLatin1Char('S'));
    const bool informaCamara = m_controle->parametros().informaCamara;
    pnlEndereco->setVisible(entrada);
    pnlCamara->setVisible(entrada && informaCamara);
    if (!entrada)
        focaLeitura();
    else if (informaCamara)
        nEdtCamara->setFocus();
    else
        nEdtEndereco->setFocus();
}

// ---- codes ----

void TF_EnderecamentoPallet::ComDataPacketLeitorPacket(const QString &codigo)
{
    if (m_processando)
        return;
    const QString dados = codigo.trimmed();
    if (dados.isEmpty())
        return;
    m_processando = true;
    struct Fim {
        TF_EnderecamentoPallet *t;
        ~Fim()
        {
            t->m_processando = false;
            // Also after an error: the next scan must not land behind this code.
            t->EdtCodBar->clear();
            if (t->ComPortLeitor->isOpen()) {
                // what arrived while the code was handled is dropped
                t->ComPortLeitor->readAll();
                t->ComPortLeitor->clear(QSerialPort::AllDirections);
            }
            t->mostraDestino();
        }
    } fim{this};
    EdtCodBar->setText(dados);
    const storage::ResultadoCodigo r = m_controle->processaCodigo(dados);
    if (r == storage::ResultadoCodigo::Camara || r == storage::ResultadoCodigo::Endereco)
        focaLeitura();
}

void TF_EnderecamentoPallet::EdtCodBarExit()
{
    const QString t = EdtCodBar->text().trimmed();
    if (t.isEmpty())
        return;
    ComDataPacketLeitorPacket(t);
    EdtCodBar->clear();
    EdtCodBar->setFocus();
}

void TF_EnderecamentoPallet::B_CodBarManualClick()
{
    QInputDialog caixa(this);
    caixa.setWindowTitle(tr("Código de Barras - Manual"));
    caixa.setLabelText(tr("Código de Barras"));
    caixa.setInputMode(QInputDialog::TextInput);
    if (host::Interacao::atual().executaModal(&caixa) != QDialog::Accepted)
        return;
    ComDataPacketLeitorPacket(caixa.textValue());
}

// ---- keys ----

bool TF_EnderecamentoPallet::enterPertenceAoControle(QWidget *controle) const
{
    // Enter in the barcode line reads the code and keeps the focus there.
    return controle == EdtCodBar || TF_Single_Form5::enterPertenceAoControle(controle);
}

bool TF_EnderecamentoPallet::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == nEdtCamara || alvo == nEdtEndereco) {
        if (evento->type() == QEvent::FocusIn) {
            (alvo == nEdtCamara ? m_oldCamara : m_oldEndereco) = static_cast<TNumEdit *>(alvo)->Value();
        } else if (evento->type() == QEvent::FocusOut && isVisible()) {
            host::protegido([&] {
                if (alvo == nEdtCamara)
                    nEdtCamaraExit();
                else
                    nEdtEnderecoExit();
            });
        } else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
            host::protegido([&] {
                if (alvo == nEdtCamara && b_Camara->isEnabled())
                    b_CamaraClick();
                else if (alvo == nEdtEndereco && b_endereco->isEnabled() && pnlEndereco->isVisible())
                    b_enderecoClick();
            });
            return true;
        }
    } else if (alvo == EdtCodBar && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            host::protegido([&] { EdtCodBarExit(); });
            return true;
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}

void TF_EnderecamentoPallet::keyPressEvent(QKeyEvent *evento)
{
    const int k = evento->key();
    if (k == Qt::Key_E && evento->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
        host::protegido([&] {
            QInputDialog caixa(this);
            caixa.setWindowTitle(tr("CodBar Manual - Código de Barras"));
            caixa.setLabelText(tr("Código de Barras:"));
            if (host::Interacao::atual().executaModal(&caixa) == QDialog::Accepted
                && !caixa.textValue().trimmed().isEmpty())
                ComDataPacketLeitorPacket(caixa.textValue());
        });
        return;
    }
    switch (k) {
    case Qt::Key_F1: B_Sair->click(); return;
    case Qt::Key_F2: b_consultaClick(); return; // its button is hidden
    case Qt::Key_F4:
        if (pnlCamara->isVisible() && nEdtCamara->isEnabled())
            nEdtCamara->setFocus();
        return;
    case Qt::Key_F6:
        if (pnlEndereco->isVisible() && nEdtEndereco->isEnabled())
            nEdtEndereco->setFocus();
        return;
    case Qt::Key_F7:
        (rbEntrada->isChecked() ? rbSaida : rbEntrada)->setChecked(true);
        return;
    case Qt::Key_F8: SpeedButton3->click(); return;
    default: break;
    }
    TF_Single_Form5::keyPressEvent(evento);
}

void TF_EnderecamentoPallet::b_consultaClick()
{
    // Pallets scanned while the inquiry is open are not addressed behind it.
    ComDataPacketLeitor->pausa();
    host::protegido([this] {
        TF_ConsultaPallet tela(m_controle->sessao(), this);
        host::Interacao::atual().executaModal(&tela);
    });
    ComDataPacketLeitor->retoma();
}
