#include "storage/TF_ConsultaEtiqueta.h"

#include "host/Guarda.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "codigos/DecodificadorCodigo.h"
#include "peripherals/PortasPeriferico.h"
#include "platform/LeitorPacotes.h"
#include "platform/Sons.h"
#include "shared_ui/Mensagens.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QSerialPort>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString dataTexto(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dataHoraTexto(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString corCss(storage::Cor cor)
{
    switch (cor) {
    case storage::Cor::Verde: return QStringLiteral("#2e7d32");
    case storage::Cor::Vermelho: return QStringLiteral("#c62828");
    case storage::Cor::Cinza: break;
    }
    return QStringLiteral("#757575");
}

} // namespace

// ---- drill-down table ----

TF_ConsultaEtiquetaTabela::TF_ConsultaEtiquetaTabela(const QString &titulo, const QStringList &colunas,
                                                     QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    grade = new QTableWidget(0, int(colunas.size()), this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setHorizontalHeaderLabels(colunas);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->verticalHeader()->hide();
    layout->addWidget(grade);
    resize(760, 360);
    setFocusProxy(grade);
}

void TF_ConsultaEtiquetaTabela::adiciona(const QStringList &valores)
{
    const int linha = grade->rowCount();
    grade->insertRow(linha);
    for (int c = 0; c < valores.size(); ++c)
        grade->setItem(linha, c, new QTableWidgetItem(valores.at(c)));
}

// ---- screen ----

TF_ConsultaEtiqueta::TF_ConsultaEtiqueta(QWidget *parent)
    : TF_Single_Form5(parent),
      m_consulta(std::make_unique<storage::ConsultaEtiqueta>())
{
    setObjectName(QStringLiteral("F_ConsultaEtiqueta"));
    setWindowTitle(tr("Consulta Etiqueta"));
    // The pallet screen's message window when it is open, else one of this screen's own.
    m_mensagem = std::make_unique<UsoMensagem>();
    ComPortLeitor = new QSerialPort(this);
    ComDataPacketLeitor = new platform::LeitorPacotes(this);
    connect(ComDataPacketLeitor, &platform::LeitorPacotes::pacote, this,
            [this](const QString &p) { host::protegido([&] { ComDataPacketLeitorPacket(p); }); });
    montaTela();
}

TF_ConsultaEtiqueta::~TF_ConsultaEtiqueta()
{
    fechaPorta();
}

void TF_ConsultaEtiqueta::montaTela()
{
    B_Sair->setText(tr("<F10> &Sair"));
    btnLocalizar = adicionaBotao(QStringLiteral("btnLocalizar"), tr("<F9> &Localizar"), tr("Localiza Etiqueta"));
    B_DetalhesEtiqueta = adicionaBotao(QStringLiteral("B_DetalhesEtiqueta"), tr("Detalhes"), tr("Detalhes Etiqueta"));
    connect(btnLocalizar, &QToolButton::clicked, this, [this] { host::protegido([&] { btnLocalizarClick(); }); });
    connect(B_DetalhesEtiqueta, &QToolButton::clicked, this,
            [this] { host::protegido([&] { B_DetalhesEtiquetaClick(); }); });

    auto *layout = new QVBoxLayout(corpo());

    auto *leitura = new QGroupBox(tr("Leitura"), corpo());
    auto *ll = new QHBoxLayout(leitura);
    cbCodBarManual = new QCheckBox(tr("Informar Manualmente"), leitura);
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    edtCodBar = new QLineEdit(leitura);
    edtCodBar->setObjectName(QStringLiteral("edtCodBar"));
    edtCodBar->installEventFilter(this);
    ll->addWidget(cbCodBarManual);
    ll->addWidget(edtCodBar, 1);
    connect(cbCodBarManual, &QCheckBox::clicked, this, [this] { host::protegido([&] { cbCodBarManualClick(); }); });
    layout->addWidget(leitura);

    auto *detalhes = new QGroupBox(tr("Detalhes Etiqueta"), corpo());
    auto *grade = new QGridLayout(detalhes);
    int n = 0;
    auto campo = [&](const QString &rotulo, const char *nome) {
        auto *e = new QLineEdit(detalhes);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        grade->addWidget(new QLabel(rotulo, detalhes), n / 3, (n % 3) * 2);
        grade->addWidget(e, n / 3, (n % 3) * 2 + 1);
        ++n;
        return e;
    };
    edtProduto = campo(tr("Produto"), "edtProduto");
    edtLote = campo(tr("Lote"), "edtLote");
    edtQuantidade = campo(tr("Quantidade"), "edtQuantidade");
    edtPesoBruto = campo(tr("Peso Bruto"), "edtPesoBruto");
    edtTara = campo(tr("Tara"), "edtTara");
    edtPesoLiquido = campo(tr("Peso Líquido"), "edtPesoLiquido");
    edtCamara = campo(tr("Câmara"), "edtCamara");
    grade->addWidget(new QLabel(tr("Endereço"), detalhes), n / 3, (n % 3) * 2);
    lblEndereco = new QLabel(detalhes);
    lblEndereco->setObjectName(QStringLiteral("lblEndereco"));
    lblEndereco->installEventFilter(this);
    grade->addWidget(lblEndereco, n / 3, (n % 3) * 2 + 1);
    ++n;
    edtDataProducao = campo(tr("Data Produção"), "edtDataProducao");
    edtDataValidade = campo(tr("Data Validade"), "edtDataValidade");
    edtPallet = campo(tr("Pallet"), "edtPallet");
    edtSituacaoPallet = campo(tr("Situação Pallet"), "edtSituacaoPallet");
    edtOrdemProducao = campo(tr("Ordem Produção"), "edtOrdemProducao");
    edtSif = campo(tr("SIF"), "edtSif");
    edtAlmoxarifado = campo(tr("Almoxarifado"), "edtAlmoxarifado");
    edtEmissao = campo(tr("Emissão"), "edtEmissao");
    edtHabilitacao = campo(tr("Habilitação"), "edtHabilitacao");
    pnlStatus = new QLabel(detalhes);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setAlignment(Qt::AlignCenter);
    pnlStatus->setMinimumHeight(36);
    grade->addWidget(pnlStatus, n / 3 + 1, 0, 1, 6);
    layout->addWidget(detalhes);

    auto *historico = new QGroupBox(tr("Histórico"), corpo());
    auto *hl = new QVBoxLayout(historico);
    auto *rolagem = new QScrollArea(historico);
    rolagem->setWidgetResizable(true);
    rolagem->setFocusPolicy(Qt::NoFocus);
    pnlHistorico = new QWidget(rolagem);
    pnlHistorico->setObjectName(QStringLiteral("pnlHistorico"));
    m_linhasHistorico = new QVBoxLayout(pnlHistorico);
    m_linhasHistorico->addStretch();
    rolagem->setWidget(pnlHistorico);
    hl->addWidget(rolagem);
    layout->addWidget(historico, 1);

    resize(1000, 720);
    setFocusProxy(edtCodBar);
}

QString TF_ConsultaEtiqueta::formataPeso(double peso)
{
    // "##,###,##0.000" with the plant's separators (thousands ",", decimals ".").
    QLocale l(QLocale::English);
    return l.toString(peso, 'f', 3);
}

void TF_ConsultaEtiqueta::AbrirFormModoConsulta(const QString &numeroEtiqueta, QWidget *parent)
{
    if (numeroEtiqueta.trimmed().isEmpty())
        return;
    TF_ConsultaEtiqueta tela(parent);
    tela.modoConsulta = true;
    tela.edtCodBar->setText(numeroEtiqueta.trimmed());
    host::Interacao::atual().executaModal(&tela);
}

void TF_ConsultaEtiqueta::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    if (m_mostrado)
        return;
    m_mostrado = true;
    host::protegido([&] { FormShow(); });
}

void TF_ConsultaEtiqueta::FormShow()
{
    if (modoConsulta) {
        edtCodBar->setReadOnly(true);
        edtCodBar->setEnabled(false);
        cbCodBarManual->setEnabled(false);
        btnLocalizar->hide();
        edtCodBarExit();
    } else {
        parametroPeriferico = perifericos::CarregaParametrosPeriferico(EmpresaAtual(), NomeEstacao());
        if (parametroPeriferico.TipoLeitor != QLatin1String("S")) {
            // Keyboard-wedge reader: the edit takes the codes.
            cbCodBarManual->setChecked(true);
            cbCodBarManual->setEnabled(false);
            cbCodBarManualClick();
        } else {
            cbCodBarManual->setChecked(false);
            cbCodBarManualClick();
            fechaPorta();
            perifericos::CapturaAvisos avisos;
            const bool aberta = perifericos::AbreLeitor(ComPortLeitor, *ComDataPacketLeitor, parametroPeriferico);
            ComDataPacketLeitor->defineFim(QStringLiteral("\r\n"));
            if (!aberta)
                aviso(tr("Não foi possível iniciar o leitor na porta: ") + parametroPeriferico.PortaComunicacaoLeitor);
        }
        pnlStatus->hide();
        B_DetalhesEtiqueta->setEnabled(false);
    }
    if (!m_caixa)
        lblEndereco->clear();
}

void TF_ConsultaEtiqueta::aviso(const QString &texto)
{
    TF_ImpressaoEtiquetasMensagem *w = F_ImpressaoEtiquetasMensagem;
    w->montagem_pallet = false;
    w->aviso(texto);
}

void TF_ConsultaEtiqueta::ComDataPacketLeitorPacket(const QString &pacote)
{
    DadosEntrada = codigos::Apara(pacote);
    if (DadosEntrada.isEmpty())
        return;
    if (!m_consulta->layoutConhecido(DadosEntrada)) {
        host::Interacao::atual().mensagem(host::Icone::Informacao, windowTitle(), storage::kCodigoNaoParametrizado,
                                          host::Botoes::Ok);
        DadosEntrada.clear();
        return;
    }
    ComDataPacketLeitor->pausa();
    decodificaEAbre(DadosEntrada);
    // Codes read meanwhile are dropped.
    if (ComPortLeitor->isOpen())
        ComPortLeitor->clear(QSerialPort::AllDirections);
    ComDataPacketLeitor->retoma();
    DadosEntrada.clear();
}

void TF_ConsultaEtiqueta::edtCodBarExit()
{
    const QString t = edtCodBar->text().trimmed();
    if (t.isEmpty())
        return;
    DadosEntrada = t;
    decodificaEAbre(DadosEntrada);
    edtCodBar->selectAll();
}

void TF_ConsultaEtiqueta::decodificaEAbre(const QString &codigo)
{
    storage::Decodificacao d = m_consulta->decodifica(codigo);
    // The inquiry mode is opened with a label number as the other screens know it: the box
    // number itself, which no barcode layout describes.
    if (modoConsulta && !d.recusa.isEmpty() && !m_consulta->layoutConhecido(codigo))
        d = {codigos::Apara(codigo), QString()};
    if (!d.recusa.isEmpty()) {
        aviso(d.recusa);
        return;
    }
    numero_caixa = d.numeroCaixa;
    edtCodBar->setText(numero_caixa);
    if (!abreCaixa(numero_caixa)) {
        edtCodBar->clear();
        if (!F_ImpressaoEtiquetasMensagem->isVisible())
            aviso(storage::kCaixaNaoLocalizada);
        return;
    }
    platform::Sons::atual().toca(platform::kSomOk);
}

void TF_ConsultaEtiqueta::btnLocalizarClick()
{
    // The text is taken as a box number as it stands: a full barcode finds nothing.
    numero_caixa = edtCodBar->text().trimmed();
    abreCaixa(numero_caixa);
}

bool TF_ConsultaEtiqueta::abreCaixa(const QString &numero)
{
    limpaCaixa();
    m_caixa = m_consulta->caixa(numero);
    if (!m_caixa)
        return false;
    m_historico = m_consulta->historico(numero);
    m_cor = storage::ConsultaEtiqueta::corStatus(m_historico);
    mostraCaixa();
    return true;
}

void TF_ConsultaEtiqueta::limpaCaixa()
{
    m_caixa.reset();
    m_historico.clear();
    m_cor = storage::Cor::Cinza;
    B_DetalhesEtiqueta->setEnabled(false);
    for (QLineEdit *e : {edtProduto, edtLote, edtQuantidade, edtPesoBruto, edtTara, edtPesoLiquido, edtCamara,
                         edtDataProducao, edtDataValidade, edtPallet, edtSituacaoPallet, edtOrdemProducao, edtSif,
                         edtAlmoxarifado, edtEmissao, edtHabilitacao})
        e->clear();
    lblEndereco->clear();
    lblEndereco->setCursor(Qt::ArrowCursor);
    pnlStatus->hide();
    while (m_linhasHistorico->count() > 1) {
        QLayoutItem *item = m_linhasHistorico->takeAt(0);
        delete item->widget();
        delete item;
    }
}

void TF_ConsultaEtiqueta::mostraCaixa()
{
    const storage::DadosCaixa &c = *m_caixa;
    B_DetalhesEtiqueta->setEnabled(true);
    edtProduto->setText(c.produto);
    edtLote->setText(c.lote);
    edtQuantidade->setText(QString::number(c.quantidade));
    edtPesoBruto->setText(formataPeso(c.pesoBruto));
    edtTara->setText(formataPeso(c.tara));
    edtPesoLiquido->setText(formataPeso(c.pesoLiquido));
    edtCamara->setText(c.camara);
    edtDataProducao->setText(dataTexto(c.dataProducao));
    edtDataValidade->setText(dataTexto(c.dataValidade));
    edtPallet->setText(c.idPallet);
    edtSituacaoPallet->setText(c.situacaoPallet);
    edtOrdemProducao->setText(c.ordemProducao);
    edtSif->setText(c.sif);
    edtAlmoxarifado->setText(c.almoxarifado);
    edtEmissao->setText(c.emissao);
    edtHabilitacao->setText(c.habilitacao);

    const QString status = m_historico.isEmpty() ? QString() : m_historico.first().status;
    pnlStatus->setText(status);
    pnlStatus->setStyleSheet(QStringLiteral("background:%1; color:white; font-weight:bold; font-size:16pt;")
                                 .arg(corCss(m_cor)));
    pnlStatus->show();

    lblEndereco->setText(c.endereco);
    QFont f = lblEndereco->font();
    f.setUnderline(!c.endereco.isEmpty());
    f.setBold(false);
    lblEndereco->setFont(f);

    int i = 0;
    for (const storage::Operacao &o : m_historico) {
        auto *painel = new QFrame(pnlHistorico);
        painel->setObjectName(QStringLiteral("operacao%1").arg(o.sequencia));
        painel->setFrameShape(QFrame::StyledPanel);
        painel->setStyleSheet(QStringLiteral("QFrame#%1 { border-left: 6px solid %2; }")
                                  .arg(painel->objectName(), corCss(o.cor)));
        auto *g = new QGridLayout(painel);
        g->addWidget(new QLabel(dataHoraTexto(o.data), painel), 0, 0);
        auto *titulo = new QLabel(QStringLiteral("<b>%1</b>").arg(o.operacao.toHtmlEscaped()), painel);
        g->addWidget(titulo, 0, 1);
        g->addWidget(new QLabel(o.peso, painel), 0, 2);
        g->addWidget(new QLabel(QString::number(o.sequencia), painel), 0, 3, Qt::AlignRight);
        for (int l = 0; l < o.linhas.size(); ++l)
            if (!o.linhas.at(l).isEmpty())
                g->addWidget(new QLabel(o.linhas.at(l), painel), 1 + l / 2, l % 2 * 2, 1, 2);
        m_linhasHistorico->insertWidget(i++, painel);
    }
}

void TF_ConsultaEtiqueta::lblEnderecoClick()
{
    if (!m_caixa || lblEndereco->text().isEmpty())
        return;
    const QVector<storage::Movimentacao> movs = m_consulta->enderecamento(m_caixa->idLoteEntrada);
    if (movs.isEmpty()) {
        aviso(storage::kSemHistoricoEnderecamento);
        return;
    }
    TF_ConsultaEtiquetaTabela tela(tr("Movimentação de Endereçamento"),
                                   {tr("Data Entrada"), tr("Data Saída"), tr("Câmara"), tr("Endereço"), tr("Usuário")},
                                   this);
    for (const storage::Movimentacao &m : movs)
        tela.adiciona({dataHoraTexto(m.entrada), dataHoraTexto(m.saida), m.camara, m.endereco, m.usuario});
    host::Interacao::atual().executaModal(&tela);
}

void TF_ConsultaEtiqueta::B_DetalhesEtiquetaClick()
{
    if (!m_caixa)
        return;
    const QVector<storage::Rastreio> rs = m_consulta->rastreabilidade(m_caixa->idLoteEntrada, m_caixa->dataProducao);
    if (rs.isEmpty()) {
        host::Interacao::atual().mensagem(host::Icone::Aviso, windowTitle(), storage::kSemDetalhes, host::Botoes::Ok);
        return;
    }
    TF_ConsultaEtiquetaTabela tela(tr("Detalhes Rastreabilidade"),
                                   {tr("Data"), tr("Lote / Recepção"), tr("Origem"), tr("Peso")}, this);
    for (const storage::Rastreio &r : rs)
        tela.adiciona({dataTexto(r.data), r.lote, r.origem, formataPeso(r.peso)});
    host::Interacao::atual().executaModal(&tela);
}

void TF_ConsultaEtiqueta::cbCodBarManualClick()
{
    const bool manual = cbCodBarManual->isChecked();
    edtCodBar->setEnabled(manual);
    edtCodBar->setBackgroundRole(manual ? QPalette::Base : QPalette::Button);
    if (manual)
        edtCodBar->setFocus();
}

void TF_ConsultaEtiqueta::fechaPorta()
{
    if (ComPortLeitor->isOpen()) {
        ComPortLeitor->clear(QSerialPort::AllDirections);
        ComPortLeitor->close();
    }
}

void TF_ConsultaEtiqueta::B_SairClick()
{
    fechaPorta();
    TF_Single_Form5::B_SairClick();
}

void TF_ConsultaEtiqueta::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F10) {
        B_Sair->click();
        return;
    }
    if (evento->key() == Qt::Key_F9) {
        if (btnLocalizar->isVisible())
            btnLocalizar->click();
        return;
    }
    TF_Single_Form5::keyPressEvent(evento);
}

bool TF_ConsultaEtiqueta::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == edtCodBar && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            host::protegido([&] { edtCodBarExit(); });
            return true;
        }
    }
    if (alvo == lblEndereco) {
        QFont f = lblEndereco->font();
        switch (evento->type()) {
        case QEvent::Enter:
            if (!lblEndereco->text().isEmpty()) {
                lblEndereco->setCursor(Qt::PointingHandCursor);
                f.setBold(true);
                f.setUnderline(true);
                lblEndereco->setFont(f);
            }
            break;
        case QEvent::Leave:
            f.setBold(false);
            lblEndereco->setFont(f);
            break;
        case QEvent::MouseButtonRelease:
            host::protegido([&] { lblEnderecoClick(); });
            return true;
        default:
            break;
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}
