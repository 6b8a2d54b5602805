/*
 * The pallet maintenance screen. It shows a grid of pallets from Q_Pallet, the totals of the
 * selected pallet from Q_Totais, and a row of F1–F10 action buttons, and it reads codes from
 * either a serial scanner or a keyboard-wedge line edit. Serial codes arrive as packets from
 * ComDataPacketLeitor, typed ones through EdtCodBar, and both go through ComDataPacketLeitorPacket
 * into pallet::ControlePallet. The controller keeps the reading state and calls back through the
 * AcoesLeitura and Scanner hooks set in the constructor to pause or resume the reader, refresh the
 * list and totals, and reapply the mode. aplicaModo sets every button's caption and enabled state
 * from the controller's mode. Screens that read the scanner themselves get the port through
 * comLeitorCedido, which closes it first and reopens it afterwards.
 */
#include "pallet/TF_Pallet.h"
#include "storage/TF_ConsultaEtiqueta.h"

#include "db/Campos.h"
#include "db/Query.h"
#include "db/QueryModel.h"
#include "host/Guarda.h"
#include "host/Interacao.h"
#include "host/Rotinas.h"
#include "labels/PortaImpressora.h"
#include "pallet/AvisoPallet.h"
#include "codigos/DecodificadorCodigo.h"
#include "pallet/DialogoPortaSerial.h"
#include "pallet/EtiquetasPallet.h"
#include "pallet/LayoutsMontagem.h"
#include "pallet/LeituraPallet.h"
#include "pallet/MontagemPallet.h"
#include "pallet/TF_PalletMontar.h"
#include "pallet/TF_PalletConsulta.h"
#include "pallet/TF_PalletDesmontar.h"
#include "pallet/TF_PalletManual.h"
#include "pallet/TF_PalletPesquisa.h"
#include "pallet/TF_PalletDetalhe.h"
#include "pallet/TF_PalletItem.h"
#include "peripherals/PortasPeriferico.h"
#include "platform/LeitorPacotes.h"
#include "platform/PortaSerial.h"
#include "platform/Sons.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "labels_ui/TF_ImpressaoEtiquetaInternaGRF.h"
#include "storage/TF_EnderecamentoCaixaTransferencia.h"
#include "storage/TF_EnderecamentoPallet.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSerialPort>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Set by criaTelaPallet. As a QPointer it becomes null once the screen is destroyed, so the
// message window's restart hook below then does nothing.
QPointer<TF_Pallet> F_Pallet;

namespace {

using db::defineFloat;
using db::numero;
using db::texto;

// Embedded as an SQL comment right after "select" in Q_Pallet's text.
const QString kTag = QStringLiteral("/*PRG# 6312*/");

// A field of the current row; null when the dataset has no rows.
QVariant campo(const db::Query &q, const QString &nome)
{
    // A closed dataset and an empty one both give a null QVariant. Callers such as atualizaTotais,
    // palletDaLinha and B_CaixasClick therefore test isNull instead of checking the dataset's
    // state first.
    if (!q.isActive() || q.isEmpty())
        return {};
    return q.fieldByName(nome);
}

// The grid model: the colours of the rows follow the current pallet.
class ModeloPallet : public db::QueryModel {
public:
    // m_tela is not owned. The model is parented to the same screen, so the pointer lives as long
    // as the model.
    ModeloPallet(db::Query *q, TF_Pallet *tela) : db::QueryModel(q, tela), m_tela(tela) {}

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the text colour is computed here. Display text and every other role come unchanged
        // from the base model.
        if (role != Qt::ForegroundRole)
            return db::QueryModel::data(index, role);
        const QString atual = m_tela->numeroPallet();
        db::Query *q = query();
        // With no current pallet (an empty number or "0"), every row gets the view's default
        // colour.
        if (atual.isEmpty() || atual == QLatin1String("0") || !q || !q->isActive())
            return {};
        // The columns are looked up by name on each call. If either one is missing from the
        // dataset, the default colour is used.
        const int colRestante = q->fieldIndex(QStringLiteral("restante"));
        const int colId = q->fieldIndex(QStringLiteral("id_pallet"));
        if (colRestante < 0 || colId < 0)
            return {};
        const double restante = numero(q->value(index.row(), colRestante));
        // A negative remainder is checked before the current-pallet test, so it wins. For example,
        // a minimum of 40 with 42 counted boxes gives restante -2, and the row is dark green even
        // when it is the pallet being read. Q_Pallet sets restante to 0 for pallets with a client,
        // so only pallets without one can turn green.
        if (restante < 0)
            return QColor(Qt::darkGreen);
        // The match is numeric. The current number "1234" becomes 1234.0 and equals an id_pallet
        // of 1234, so that row is painted red.
        if (numero(q->value(index.row(), colId)) == atual.toDouble())
            return QColor(Qt::red);
        return QColor(Qt::black);
    }

private:
    TF_Pallet *m_tela;
};

// A null value stays empty instead of showing "0". Other values are rounded to no decimals with
// the locale's digit grouping, e.g. 1234 becomes "1,234" in an English locale.
QString formataInteiro(const QVariant &v)
{
    return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'f', 0);
}

// Weights use three decimals: 12.5 is shown as "12.500", and null is shown as empty.
QString formataPeso(const QVariant &v)
{
    return v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'f', 3);
}

} // namespace

// The order below matters. The controller must exist before criaConsultas, which borrows its
// Q_Parametros. The queries must exist before montaTela builds the grid model over Q_Pallet. The
// widgets must exist before aplicaModo.
TF_Pallet::TF_Pallet(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Pallet"));
    setWindowTitle(tr("Manutenção Pallet"));
    resize(1024, 700);

    // The screen that creates the operator message window owns it.
    if (!F_ImpressaoEtiquetasMensagem) {
        F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem();
        // Records ownership, so the destructor deletes the message window only when this screen
        // created it.
        m_criouMensagem = true;
    }
    // A static hook, replaced by each new screen. It goes through F_Pallet, so it reaches the
    // screen criaTelaPallet registered, and nothing once that screen is gone.
    TF_ImpressaoEtiquetasMensagem::ReiniciaLeituraPorta = [] {
        if (F_Pallet)
            F_Pallet->ReiniciaLeituraPorta();
    };

    ComPortLeitor = new QSerialPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    // Set once here. The rest of the line settings are applied from Q_ParametroLeitor each time
    // AbrePortaLeitor opens the port.
    ComPortLeitor->setFlowControl(QSerialPort::HardwareControl);
    ComDataPacketLeitor = new platform::LeitorPacotes(this);
    ComDataPacketLeitor->setObjectName(QStringLiteral("ComDataPacketLeitor"));
    // Each framed packet is one code and goes through the same entry point as typed codes. It runs
    // inside host::protegido, like every other slot on this screen.
    connect(ComDataPacketLeitor, &platform::LeitorPacotes::pacote, this,
            [this](const QString &p) { host::protegido([&] { ComDataPacketLeitorPacket(p); }); });

    pallet::AcoesLeitura acoes;
    // The reader is paused before the message is shown, so codes scanned while it is up are
    // dropped. Reading resumes only through ReiniciaLeituraPorta, which is the Scanner's retoma
    // hook.
    acoes.mensagem = [this](const QString &t, pallet::Texto area, pallet::TipoMensagem tipo) {
        PausaLeitor();
        return pallet::AvisoPallet(t, area, tipo, m_controle->parametros().mensagemAutomatica);
    };
    acoes.somOk = [this] { SomOk(); };
    // The pallet number passed by the controller is ignored. The whole list is reopened and the
    // current pallet is located again.
    acoes.atualizaLista = [this](const QString &) { AtualizaLista(); };
    acoes.habilitaEncerrar = [this](bool) { aplicaModo(); };
    // The list refresh of a read already brought the totals up to date.
    acoes.atualizaTotais = [this] {
        // m_totaisNestaLeitura is cleared at the start of each code and set by atualizaTotais. If
        // the list refresh of this code already reopened Q_Totais through aoMoverLista, the second
        // query is skipped.
        if (!m_totaisNestaLeitura)
            atualizaTotais();
    };
    // The box just read gets the label of the layout chosen at assembly.
    acoes.imprimeEtiquetaCaixa = [this](const QString &numeroCaixa) {
        // The label goes to the printer port typed or chosen in ComboBox1.
        if (pallet::LayoutsMontagem::atual().caixaEscolhido)
            m_etiquetas->EmiteEtiquetaCaixa(numeroCaixa, ComboBox1->currentText());
    };
    pallet::Scanner scanner;
    // A false result means the operator chose not to go on without the scanner port.
    scanner.abre = [this] { return iniciaLeitor(); };
    // Closing also clears the wedge line, so a half-typed code is not read in the next mode.
    scanner.fecha = [this] {
        FechaPortaLeitor();
        EdtCodBar->clear();
    };
    scanner.pausa = [this] { PausaLeitor(); };
    scanner.retoma = [this] { ReiniciaLeituraPorta(); };
    // Built with an empty session; FormShow gives it the real one through reinicia. As a child of
    // the screen, it is deleted by the QObject base.
    m_controle = new pallet::ControlePallet(host::Sessao{}, std::move(acoes), std::move(scanner), this);
    connect(m_controle, &pallet::ControlePallet::modoMudou, this, [this] { aplicaModo(); });
    // EtiquetasPallet keeps a reference to the controller. This unique_ptr member is destroyed
    // before the QObject base deletes its children, so the reference never outlives the
    // controller.
    m_etiquetas = std::make_unique<pallet::EtiquetasPallet>(*m_controle);
    // A full pallet reached by reading: "Encerrar" for the pallet the box was read for.
    connect(m_controle, &pallet::ControlePallet::encerramentoPedido, this, [this](const QString &numero) {
        // The pallet is closed only when encerrarPermitido holds for the list's row. Otherwise the
        // operator gets a large notice with the pallet number.
        host::protegido([&] {
            if (B_Encerrar->isEnabled())
                encerraPallet(numero);
            else
                aviso(pallet::kPalletCompleto + numero + QStringLiteral("."), false, false);
        });
    });

    // Both steps must come after the controller exists: criaConsultas borrows its Q_Parametros,
    // and the grid model needs Q_Pallet.
    criaConsultas();
    montaTela();

    // A closed modeless screen stops reading, frees its port and goes away; a modal one is
    // freed by whoever ran it.
    connect(this, &QDialog::finished, this, [this] { aoFechar(); });

    // Sets the idle captions and states before the first show. FormShow applies them again once
    // the parameters are loaded.
    aplicaModo();
}

TF_Pallet::~TF_Pallet()
{
    // The port is released before the window goes. The message window is deleted only when this
    // screen created it.
    FechaPortaLeitor();
    if (m_criouMensagem)
        delete F_ImpressaoEtiquetasMensagem; // clears the reference
}

void TF_Pallet::criaConsultas()
{
    // Each query is parented to the screen, so it is freed with the screen.
    auto cria = [this](const char *nome, const QStringList &sql) {
        auto *q = new db::Query(this);
        q->setObjectName(QString::fromLatin1(nome));
        q->setSql(sql);
        return q;
    };
    // Product codes shorter than 8 characters are left-padded with zeros ("123" becomes
    // "00000123"). Longer ones are only trimmed.
    const QString codigoProduto = QStringLiteral(
        "case when length(trim(pr.codigo_produto)) >= 8 then trim(pr.codigo_produto) "
        "else lpad(trim(pr.codigo_produto), 8, '0') end");
    // Which boxes count on a pallet is the server's one rule (pkg_pallet.caixa_contada);
    // counted once per pallet (the lateral join below), not once per column that shows it.
    const QString contados = QStringLiteral("cc.contados");
    // Lists only the pallets whose ids are in orvex.clausula_in under key 0, which FormShow clears
    // first. Closed pallets ('E') are left out, and so are incomplete pallets from origin P or R.
    // The pallet bound as :id_pallet_montando sorts first, then the rest by descending id.
    Q_Pallet = cria("Q_Pallet", {
        QStringLiteral("select %1 p.id_pallet,").arg(kTag),
        QStringLiteral("       case when p.tipo = 'M' then 'Misto' when pr.sequencial_produto is null then null"),
        QStringLiteral("            else substr(%1 || ' - ' || pr.descricao, 1, 100) end as produto,").arg(codigoProduto),
        QStringLiteral("       case when p.codigo_cliente is null then null"),
        QStringLiteral("            else substr(to_char(p.codigo_cliente, 'FM00000000') || ' - ' || coalesce(cl.razao_social, ''), 1, 100) end as cliente,"),
        QStringLiteral("       %1 as quantidade_caixas,").arg(contados),
        QStringLiteral("       coalesce(pr.quantidade_caixa_pallet, 0) as quantidade_minima,"),
        QStringLiteral("       p.sequencial_produto, trim(pr.codigo_produto) as codigo_produto, p.codigo_cliente,"),
        QStringLiteral("       p.id_ordem_venda, p.data_abertura, p.usuario_abertura,"),
        QStringLiteral("       case p.situacao when 'I' then 'IMCOMPLETO' when 'E' then 'ENCERRADO'"),
        QStringLiteral("                       when 'C' then 'COMPLETO' end as situacao,"),
        QStringLiteral("       case when ov.id_ordem_venda is null then null"),
        QStringLiteral("            else to_char(ov.id_ordem_venda, 'FM00000000') || ' - ' || ov.descricao end as contratoov,"),
        QStringLiteral("       p.peso, p.id_camara, cm.descricao as camara, p.tipo as tipo_pallet, p.id_destino_abate,"),
        QStringLiteral("       case when p.id_pallet = :id_pallet_montando then 1 else 0 end as id_pallet_montando,"),
        QStringLiteral("       case when p.codigo_cliente is null"),
        QStringLiteral("            then coalesce(pr.quantidade_caixa_pallet, 0) - %1 else 0 end as restante").arg(contados),
        QStringLiteral("  from orvex_pcp.pallet p"),
        QStringLiteral("  left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto"),
        QStringLiteral("  left join orvex_fin.cliente cl on cl.codigo_cliente = p.codigo_cliente"),
        QStringLiteral("  left join orvex_ven.ordem_venda ov on ov.id_ordem_venda = p.id_ordem_venda"),
        QStringLiteral("  left join orvex_mat.camara cm on cm.id_camara = p.id_camara"),
        QStringLiteral("  cross join lateral (select count(*) as contados from orvex_pcp.lote_entrada c"),
        QStringLiteral("                       where c.id_pallet = p.id_pallet"),
        QStringLiteral("                         and pkg_pallet.caixa_contada(c.expedido, c.cancelado, c.id_item_pedido_lote)) cc"),
        QStringLiteral(" where p.id_pallet in (select ci.numero from orvex.clausula_in ci where ci.chave = 0)"),
        QStringLiteral("   and (p.origem = 'E' or (p.origem in ('P', 'R') and p.situacao <> 'I'))"),
        QStringLiteral("   and p.situacao <> 'E'"),
        QStringLiteral(" order by id_pallet_montando desc, p.id_pallet desc"),
    });
    // While AtualizaLista opens and locates, the scrolls are ignored. It calls aoMoverLista once
    // itself when done, so the totals are not reloaded once per intermediate row.
    Q_Pallet->afterScroll = [this](db::Query &) {
        if (!m_listaAbrindo)
            aoMoverLista();
    };

    // The boxes that count on the pallet, as the server counts and weighs them. Aggregated
    // before the product is joined: joined first, the planner (one pallet, a few boxes
    // expected) matched the product once per box and sorted the boxes to group them.
    Q_Totais = cria("Q_Totais", {
        QStringLiteral("select lpad(CAST(c.qtde AS text), 4, '0') as qtde_caixas,"),
        QStringLiteral("       c.peso,"),
        QStringLiteral("       coalesce(pr.quantidade_caixa_pallet, p.quantidade_minima, 0) as quantidade_minima,"),
        QStringLiteral("       coalesce(pr.quantidade_caixa_pallet, p.quantidade_minima, 0) - c.qtde as restante"),
        QStringLiteral("  from orvex_pcp.pallet p"),
        QStringLiteral("  left join orvex_ven.produto pr on pr.sequencial_produto = p.sequencial_produto"),
        QStringLiteral("  cross join lateral (select count(l.id_lote_entrada) as qtde, coalesce(sum(l.peso), 0) as peso"),
        QStringLiteral("                        from orvex_pcp.lote_entrada l"),
        QStringLiteral("                       where l.id_pallet = p.id_pallet"),
        QStringLiteral("                         and pkg_pallet.caixa_contada(l.expedido, l.cancelado, l.id_item_pedido_lote)) c"),
        QStringLiteral(" where p.id_pallet = :id_pallet"),
    });

    // Borrowed from the controller, not owned here.
    Q_Parametros = &m_controle->Q_Parametros();

    // The scanner settings of this workstation and company. An empty result makes
    // LeitorParametrizado false in FormShow, and its porta_leitor field decides whether
    // AbrePortaLeitor can open a port.
    Q_ParametroLeitor = cria("Q_ParametroLeitor", {
        QStringLiteral("SELECT /*PRG #7842*/ *"),
        QStringLiteral("  FROM orvex_pcp.parametro_balanca"),
        QStringLiteral(" WHERE estacao = :estacao"),
        QStringLiteral("   AND codigo_empresa = :codigo_empresa"),
    });
}

void TF_Pallet::montaTela()
{
    // The toolbar buttons come from the base form's adicionaBotao. Only the bottom action row is
    // built below.
    B_Detalhes = adicionaBotao(QStringLiteral("B_Detalhes"), tr("<&F11> Detalhes"), tr("Detalhes do pallet"));
    B_Transferir = adicionaBotao(QStringLiteral("B_Transferir"), tr("<F12> Transfer&ir Câmara"),
                                 tr("Transferir caixas de câmara"));
    B_Caixas = adicionaBotao(QStringLiteral("B_Caixas"), tr("Etiq&uetas"), tr("Etiquetas alocadas no pallet"));
    B_PesquisaPallet = adicionaBotao(QStringLiteral("B_PesquisaPallet"), tr("&Pesquisar Pallet"), tr("Pesquisar pallets"));
    B_CodBarManual = adicionaBotao(QStringLiteral("B_CodBarManual"), tr("CodBar Ma&nual"),
                                   tr("Digitar um código de barras"));
    SpeedButton2 = adicionaBotao(QStringLiteral("SpeedButton2"), tr("C&onfigurar"), tr("Configurar a porta do leitor"));
    B_CarregarGRF = adicionaBotao(QStringLiteral("B_CarregarGRF"), tr("Carregar GRF"), tr("Carregar pacotes gráficos"));
    // Reachable by F12 only.
    for (QAction *a : ToolBar1->actions()) {
        // Only the toolbar action is hidden. keyPressEvent still runs B_TransferirClick on F12.
        if (ToolBar1->widgetForAction(a) == B_Transferir)
            a->setVisible(false);
    }

    auto *layout = new QVBoxLayout(corpo());
    layout->setContentsMargins(4, 4, 4, 4);

    DBGrid1 = new QTableView(corpo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    // The grid shows the columns listed below. ModeloPallet adds the row colours from the current
    // pallet.
    DS_Pallet = new ModeloPallet(Q_Pallet, this);
    DS_Pallet->setColumns({
        {QStringLiteral("ID_PALLET"), tr("Pallet")},
        {QStringLiteral("PRODUTO"), tr("Produto")},
        {QStringLiteral("CONTRATOOV"), tr("Contrato")},
        {QStringLiteral("CAMARA"), tr("Câmara")},
        {QStringLiteral("QUANTIDADE_MINIMA"), tr("Qtde Mínima")},
        {QStringLiteral("QUANTIDADE_CAIXAS"), tr("Qtde Caixa")},
        {QStringLiteral("RESTANTE"), tr("Restante")},
        {QStringLiteral("CLIENTE"), tr("Cliente")},
    });
    // Refreshed after every scan: only the changed rows are repainted.
    DS_Pallet->setRefreshInPlace(true);
    DBGrid1->setModel(DS_Pallet);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    // Selecting a row moves the dataset to it. linhaDaGrade ignores the row the dataset is already
    // on, so this does not loop with the selection made after an open.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) { host::protegido([&] { linhaDaGrade(atual.row()); }); });
    connect(Q_Pallet, &db::Query::opened, this, [this] {
        // The model resets when the dataset opens; the grid follows the dataset's row.
        if (Q_Pallet->row() >= 0)
            DBGrid1->selectRow(Q_Pallet->row());
    });
    // Double-click = "Detalhes" (its screen arrives later).
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { host::protegido([this] { B_DetalhesClick(); }); });

    // The printer port panel stays hidden until FormShow shows it.
    Panel1 = new QFrame(corpo());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *linhaPorta = new QHBoxLayout(Panel1);
    auto *rotuloPorta = new QLabel(tr("Porta Impressora"), Panel1);
    rotuloPorta->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true); // a network share or a path may be typed
    // The defaults offered. FormShow then selects the first one or the port stored earlier, and
    // imprimeEtiqueta saves whatever text is there when printing.
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                         QStringLiteral("LPT3"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    ComboBox1->setMinimumWidth(200);
    linhaPorta->addWidget(rotuloPorta);
    linhaPorta->addWidget(ComboBox1);
    linhaPorta->addStretch(1);
    Panel1->hide();
    layout->addWidget(Panel1);

    // The wedge line and the four totals. aplicaModo shows it only while reading or assembling
    // without a serial scanner.
    pnlCodBar = new QFrame(corpo());
    pnlCodBar->setObjectName(QStringLiteral("pnlCodBar"));
    auto *grade = new QGridLayout(pnlCodBar);
    auto *rotuloCodigo = new QLabel(tr("Código de Barras"), pnlCodBar);
    EdtCodBar = new QLineEdit(pnlCodBar);
    EdtCodBar->setObjectName(QStringLiteral("EdtCodBar"));
    QFont grande = EdtCodBar->font();
    grande.setPointSize(grande.pointSize() + 6);
    EdtCodBar->setFont(grande);
    // The filter catches focus loss and Enter on the line (see eventFilter).
    EdtCodBar->installEventFilter(this);
    grade->addWidget(rotuloCodigo, 0, 0);
    grade->addWidget(EdtCodBar, 1, 0);
    // Each total is a label in row 0 and a read-only edit in row 1, in columns 1 to 4. Column 0
    // holds the barcode line, which takes the stretch.
    auto total = [&](QLineEdit *&edit, const char *nome, const QString &rotulo, int coluna) {
        edit = new QLineEdit(pnlCodBar);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus); // Enter from the barcode never lands here
        edit->setAlignment(Qt::AlignRight);
        edit->setFont(grande);
        edit->setMaximumWidth(160);
        grade->addWidget(new QLabel(rotulo, pnlCodBar), 0, coluna);
        grade->addWidget(edit, 1, coluna);
    };
    total(DBEditQuantidadeMinima, "DBEditQuantidadeMinima", tr("Qtde Mínima"), 1);
    total(DBEditQtdeCaixas, "DBEditQtdeCaixas", tr("Qtde Caixa"), 2);
    total(DBEditPeso, "DBEditPeso", tr("Peso Total"), 3);
    total(DBEditRestante, "DBEditRestante", tr("Restante"), 4);
    grade->setColumnStretch(0, 1);
    pnlCodBar->hide();
    layout->addWidget(pnlCodBar);

    auto *acoes = new QWidget(corpo());
    acoes->setObjectName(QStringLiteral("PanelBotoes"));
    auto *gradeAcoes = new QGridLayout(acoes);
    gradeAcoes->setContentsMargins(0, 0, 0, 0);
    struct Acao {
        // A reference to the member pointer, so assigning a.botao in the loop fills B_Ler,
        // B_Montar and the rest.
        QPushButton *&botao;
        const char *nome;
        QString texto;
        QString dica;
    };
    Acao lista[] = {
        {B_Ler, "B_Ler", tr("&Ler"), tr("Ler etiquetas de caixas e pallets")},
        {B_Montar, "B_Montar", tr("&Montar"), tr("Montar um pallet")},
        {B_Encerrar, "B_Encerrar", tr("En&cerrar"), tr("Encerrar o pallet")},
        {B_Desmontar, "B_Desmontar", tr("&Desmontar"), tr("Desmontar um pallet")},
        {B_Etiqueta, "B_Etiqueta", tr("E&tiqueta"), tr("Imprimir a etiqueta do pallet")},
        {B_Enderecar, "B_Enderecar", tr("&Endereçar"), tr("Endereçar pallets")},
        {B_Consultar, "B_Consultar", tr("Cons&ultar"), tr("Consultar etiqueta")},
        {B_SegundaVia, "B_SegundaVia", tr("2ª &Via"), tr("Segunda via de etiquetas")},
        {B_Alocar, "B_Alocar", tr("&Alocar"), tr("Alocar pallet manualmente")},
        {B_Retirar, "B_Retirar", tr("&Retirar"), tr("Retirar caixas do pallet")},
    };
    // The key label follows the column: F1 over B_Ler through F10 over B_Retirar. This is the same
    // mapping keyPressEvent uses.
    int coluna = 0;
    for (Acao &a : lista) {
        auto *tecla = new QLabel(QStringLiteral("F%1").arg(coluna + 1), acoes);
        tecla->setAlignment(Qt::AlignCenter);
        a.botao = new QPushButton(a.texto, acoes);
        a.botao->setObjectName(QString::fromLatin1(a.nome));
        a.botao->setToolTip(a.dica);
        // The action buttons never take focus. The barcode line keeps it while reading, and Enter
        // never presses a button.
        a.botao->setFocusPolicy(Qt::NoFocus);
        a.botao->setAutoDefault(false);
        a.botao->setMinimumHeight(40);
        gradeAcoes->addWidget(tecla, 0, coluna);
        gradeAcoes->addWidget(a.botao, 1, coluna);
        ++coluna;
    }
    layout->addWidget(acoes);

    // Wires a button to its handler inside host::protegido. Each handler rechecks its own button's
    // state when needed.
    auto liga = [this](auto *botao, void (TF_Pallet::*metodo)()) {
        connect(botao, &QAbstractButton::clicked, this, [this, metodo] { host::protegido([&] { (this->*metodo)(); }); });
    };
    liga(B_Ler, &TF_Pallet::B_LerClick);
    liga(B_Montar, &TF_Pallet::B_MontarClick);
    liga(B_Encerrar, &TF_Pallet::B_EncerrarClick);
    liga(B_Etiqueta, &TF_Pallet::B_EtiquetaClick);
    liga(B_PesquisaPallet, &TF_Pallet::B_PesquisaPalletClick);
    liga(B_CodBarManual, &TF_Pallet::B_CodBarManualClick);
    liga(SpeedButton2, &TF_Pallet::SpeedButton2Click);
    liga(B_Detalhes, &TF_Pallet::B_DetalhesClick);
    liga(B_Caixas, &TF_Pallet::B_CaixasClick);
    liga(B_Transferir, &TF_Pallet::B_TransferirClick);
    liga(B_CarregarGRF, &TF_Pallet::B_CarregarGRFClick);
    liga(B_Desmontar, &TF_Pallet::B_DesmontarClick);
    liga(B_Consultar, &TF_Pallet::B_ConsultarClick);
    liga(B_Enderecar, &TF_Pallet::B_EnderecarClick);
    liga(B_Alocar, &TF_Pallet::B_AlocarClick);
    // "Retirar" (F10): one box off its pallet; the removal screen reads the scanner itself.
    connect(B_Retirar, &QAbstractButton::clicked, this, [this] {
        host::protegido([this] {
            // The same check as the other handlers, kept because the F10 path and the click path
            // both end here.
            if (!B_Retirar->isEnabled())
                return;
            comLeitorCedido([this] {
                // Built with the controller's session and automatic-message setting, and switched
                // to removal mode before it runs. The port is reopened by comLeitorCedido when it
                // closes.
                TF_PalletConsulta tela(m_controle->sessao(), m_controle->parametros().mensagemAutomatica, this);
                tela.defineRetirar(true);
                host::Interacao::atual().executaModal(&tela);
            });
        });
    });
    // The screens of these buttons arrive with later work: present, ruled by the mode, silent.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             B_SegundaVia})
        connect(b, &QAbstractButton::clicked, this, [] {});
}

// ---- state ----

QString TF_Pallet::numeroPallet() const
{
    // The pallet of the current reading, as text; empty when there is none. ModeloPallet,
    // AtualizaLista and imprimeEtiqueta all key on it.
    return m_controle->leitura().numero_pallet;
}

bool TF_Pallet::leitorSerial() const
{
    // Only "S" counts as a serial scanner. Any other value is treated as a keyboard wedge that
    // types into EdtCodBar.
    return parametroPeriferico.TipoLeitor == QLatin1String("S");
}

bool TF_Pallet::encerrarPermitido() const
{
    // Needs a current row whose situation is not "COMPLETO". This state is also recomputed by
    // aoMoverLista on every row change.
    return Q_Pallet->isActive() && !Q_Pallet->isEmpty()
           && texto(Q_Pallet->fieldByName(QStringLiteral("situacao"))) != QLatin1String("COMPLETO");
}

void TF_Pallet::aplicaModo()
{
    // Every control state below is derived from the controller's mode and a few flags, so it is
    // safe to call again after any change.
    const bool lendo = modo() == Modo::Lendo;
    const bool montando = modo() == Modo::Montando;
    const bool ativo = lendo || montando;
    auto legenda = [](QPushButton *b, const QString &t, bool vermelho) {
        b->setText(t);
        QPalette p = b->palette();
        // Colour only when enabled: a disabled button keeps its greyed look.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            p.setColor(g, QPalette::ButtonText, vermelho ? Qt::red : Qt::blue);
        b->setPalette(p);
    };
    legenda(B_Ler, lendo ? tr("&Suspender") : tr("&Ler"), lendo);
    legenda(B_Montar, montando ? tr("&Suspender") : tr("&Montar"), montando);
    // "&Suspender" takes the S accelerator while reading.
    B_Sair->setText(lendo ? tr("Sair") : tr("&Sair"));

    // Reading and assembling exclude each other: while one runs, the other's button is disabled,
    // and its own button reads "Suspender".
    B_Ler->setEnabled(!montando);
    B_Montar->setEnabled(!lendo);
    for (QWidget *b : std::initializer_list<QWidget *>{B_Desmontar, B_Enderecar, B_Consultar, B_SegundaVia, B_Alocar,
                                                        B_Transferir})
        b->setEnabled(!ativo);
    // Retirar needs an idle screen that has already been through a mode (saiuDeModo). This is why
    // FormShow leaves it disabled.
    B_Retirar->setEnabled(!ativo && m_controle->saiuDeModo());
    // Etiqueta is also offered when idle if the parameters print at assembly, even before any mode
    // has run.
    B_Etiqueta->setEnabled(!ativo && (m_imprimeEtiqueta || m_controle->saiuDeModo()));
    B_Encerrar->setEnabled(encerrarPermitido());

    // The wedge line is shown only while active, and never with a serial scanner, which delivers
    // codes through the port instead.
    pnlCodBar->setVisible(ativo && !leitorSerial());
    B_CodBarManual->setVisible(leitorSerial());
    // Only a serial scanner has a line to set up.
    SpeedButton2->setEnabled(leitorSerial());
    // Typed codes are read only while reading or assembling: not offered while idle.
    B_CodBarManual->setEnabled(ativo);
    // The toolbar action is hidden along with its button, so a wedge setup shows no manual entry
    // at all.
    for (QAction *a : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(a) == B_CodBarManual)
            a->setVisible(leitorSerial());
    }
}

// ---- showing ----

void TF_Pallet::showEvent(QShowEvent *evento)
{
    TF_Single_Form5::showEvent(evento);
    // A modeless screen hidden and shown again keeps its list.
    if (!m_mostrada) {
        // The first show loads everything. Later shows of a hidden modeless screen skip FormShow.
        m_mostrada = true;
        host::protegido([this] { FormShow(); });
    }
}

void TF_Pallet::FormShow()
{
    // The session comes from the screen, not from the controller, which still holds the empty
    // session given in the constructor.
    const host::Sessao sessao = host::Sessao::daTela();
    parametroPeriferico = perifericos::CarregaParametrosPeriferico(sessao.empresa, sessao.estacao);
    // Clears the key-0 rows that Q_Pallet filters on before the first list is opened.
    LimpaClausulaIn(0, sessao.conexao);
    AtualizaLista();
    // Called after the list is opened. It resets the controller to idle with the new session and
    // reloads its parameters, which are read just below.
    m_controle->reinicia(sessao); // idle, "L", parameters read again below

    const pallet::ControlePallet::Parametros &parametros = m_controle->parametros();

    Panel1->show();
    // Feeds aplicaModo's rule for Etiqueta while idle.
    m_imprimeEtiqueta = parametros.impEtiquetaMontagem;

    // PRN is selected first, then replaced by the stored port if one was saved.
    ComboBox1->setCurrentIndex(0);
    if (const auto porta = etiquetas::LePortaImpressora())
        ComboBox1->setCurrentText(*porta);

    Q_ParametroLeitor->close();
    {
        // The station is bound as an uppercase string, the same form SpeedButton2Click uses when
        // saving the settings.
        db::Param &e = Q_ParametroLeitor->paramByName(QStringLiteral("estacao"));
        e.setDataType(db::ParamType::String);
        e.setValue(sessao.estacao.toUpper());
    }
    defineFloat(*Q_ParametroLeitor, QStringLiteral("codigo_empresa"), sessao.empresa);
    Q_ParametroLeitor->open();
    LeitorParametrizado = !Q_ParametroLeitor->isEmpty();

    aplicaModo(); // "Retirar" starts disabled
}

// ---- list and totals ----

void TF_Pallet::AtualizaLista()
{
    // Reopens the list around the current pallet. For example, current "57" binds
    // id_pallet_montando = 57.0, so pallet 57 sorts first and is located; with no current pallet,
    // 0 is bound and nothing is located.
    const QString atual = numeroPallet();
    Q_Pallet->close();
    defineFloat(*Q_Pallet, QStringLiteral("id_pallet_montando"), atual.isEmpty() ? 0.0 : atual.toDouble());
    m_listaAbrindo = true;
    // The flag that mutes afterScroll must be cleared even when open or locate throws. Otherwise
    // later scrolls would never update the totals.
    try {
        Q_Pallet->open();
        if (!atual.isEmpty())
            Q_Pallet->locate(QStringLiteral("id_pallet"), atual.toDouble());
    } catch (...) {
        m_listaAbrindo = false;
        throw;
    }
    m_listaAbrindo = false;
    // The rows' colours follow the current pallet, not only their values.
    if (atual != m_palletDaLista) {
        m_palletDaLista = atual;
        DBGrid1->viewport()->update();
    }
    if (Q_Pallet->row() >= 0)
        DBGrid1->selectRow(Q_Pallet->row());
    // Needed because afterScroll was muted during the open: this is the one totals update for the
    // new position.
    aoMoverLista();
    aplicaModo();
}

void TF_Pallet::linhaDaGrade(int linha)
{
    // Ignores invalid rows, a closed dataset and the row already current, so selecting
    // programmatically after an open does not move the dataset again.
    if (linha >= 0 && Q_Pallet->isActive() && linha != Q_Pallet->row() && linha < Q_Pallet->recordCount())
        Q_Pallet->moveTo(linha);
}

void TF_Pallet::aoMoverLista()
{
    // Returns early when there is no controller yet.
    if (!m_controle)
        return;
    // Copies the row's id, slaughter destination and situation into the controller's reading
    // state, so the controller sees the row the operator selected.
    pallet::LeituraPallet::LinhaLista &l = m_controle->leitura().linhaAtual;
    l.id_pallet = campo(*Q_Pallet, QStringLiteral("id_pallet"));
    l.id_destino_abate = campo(*Q_Pallet, QStringLiteral("id_destino_abate"));
    l.situacao = texto(campo(*Q_Pallet, QStringLiteral("situacao")));
    atualizaTotais();
    B_Encerrar->setEnabled(encerrarPermitido());
}

void TF_Pallet::atualizaTotais()
{
    // Marks the totals as fresh for this code, which the controller's atualizaTotais hook checks.
    m_totaisNestaLeitura = true;
    Q_Totais->close();
    const QVariant id = campo(*Q_Pallet, QStringLiteral("id_pallet"));
    // With no row, Q_Totais stays closed and campo gives null, so all four totals are emptied.
    if (!id.isNull()) {
        defineFloat(*Q_Totais, QStringLiteral("id_pallet"), id.toDouble());
        Q_Totais->open();
    }
    DBEditQuantidadeMinima->setText(formataInteiro(campo(*Q_Totais, QStringLiteral("quantidade_minima"))));
    // Shown as the query gives it: the count is zero-padded to four digits in SQL, so 7 boxes show
    // "0007".
    DBEditQtdeCaixas->setText(texto(campo(*Q_Totais, QStringLiteral("qtde_caixas"))));
    DBEditPeso->setText(formataPeso(campo(*Q_Totais, QStringLiteral("peso"))));
    DBEditRestante->setText(formataInteiro(campo(*Q_Totais, QStringLiteral("restante"))));
}

// ---- keys ----

void TF_Pallet::keyPressEvent(QKeyEvent *evento)
{
    QAbstractButton *botao = nullptr;
    switch (evento->key()) {
    case Qt::Key_F1: botao = B_Ler; break;
    case Qt::Key_F2: botao = B_Montar; break;
    case Qt::Key_F3: botao = B_Encerrar; break;
    case Qt::Key_F4: botao = B_Desmontar; break;
    case Qt::Key_F5: botao = B_Etiqueta; break;
    case Qt::Key_F6: botao = B_Enderecar; break;
    case Qt::Key_F7: botao = B_Consultar; break;
    case Qt::Key_F8: botao = B_SegundaVia; break;
    case Qt::Key_F9: botao = B_Alocar; break;
    case Qt::Key_F10: botao = B_Retirar; break;
    case Qt::Key_F11: botao = B_Detalhes; break;
    case Qt::Key_F12: botao = B_Transferir; break;
    default: break;
    }
    if (!botao) {
        TF_Single_Form5::keyPressEvent(evento);
        return;
    }
    // Every mapped F-key is consumed here, whether or not its action runs.
    evento->accept();
    // These four handlers run whatever their button's state (F12 reaches the hidden transfer
    // button); every other handler does nothing while its button is disabled.
    if (botao == B_Detalhes || botao == B_Transferir || botao == B_Caixas) {
        host::protegido([&] {
            if (botao == B_Detalhes)
                B_DetalhesClick();
            else if (botao == B_Transferir)
                B_TransferirClick();
            else
                B_CaixasClick();
        });
        return;
    }
    // The other keys go through click(), which does nothing on a disabled button.
    if (botao->isEnabled())
        botao->click();
}

void TF_Pallet::aoFechar()
{
    // Returns the controller to idle, closes the port and pauses the packet reader, so no code is
    // processed after the screen has closed.
    m_controle->paraOcioso();
    FechaPortaLeitor();
    ComDataPacketLeitor->pausa();
    // A modeless screen is not run by anyone who would free it; it asks for this.
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

void TF_Pallet::B_DetalhesClick()
{
    // The list is refreshed first, so the header values are taken from current data.
    AtualizaLista();
    // The screen gets the row's values: it does not come back to this screen for them.
    pallet::CabecalhoPallet cabecalho;
    cabecalho.id_pallet = campo(*Q_Pallet, QStringLiteral("id_pallet"));
    cabecalho.tipo = texto(campo(*Q_Pallet, QStringLiteral("tipo_pallet")));
    cabecalho.quantidade_caixas = campo(*Q_Pallet, QStringLiteral("quantidade_caixas"));
    cabecalho.produto = texto(campo(*Q_Pallet, QStringLiteral("produto")));
    cabecalho.cliente = texto(campo(*Q_Pallet, QStringLiteral("cliente")));
    TF_PalletDetalhe tela(m_controle->sessao(), cabecalho, this);
    host::Interacao::atual().executaModal(&tela);
}

void TF_Pallet::B_CaixasClick()
{
    AtualizaLista();
    // Passes the current row's id, which is null when the list is empty.
    TF_PalletItem tela(m_controle->sessao(), campo(*Q_Pallet, QStringLiteral("id_pallet")), this);
    host::Interacao::atual().executaModal(&tela);
}

void TF_Pallet::B_TransferirClick()
{
    // Opened with no check of the button's state and without handing over the scanner port.
    TF_EnderecamentoCaixaTransferencia tela(this, m_controle->sessao());
    host::Interacao::atual().executaModal(&tela);
}

void TF_Pallet::B_EnderecarClick()
{
    // Skipped while reading or assembling, when aplicaModo disables the button.
    if (!B_Enderecar->isEnabled())
        return;
    // The addressing screen reads the scanner itself.
    comLeitorCedido([this] {
        TF_EnderecamentoPallet tela(this, m_controle->sessao());
        tela.montando_pallet = true;
        host::Interacao::atual().executaModal(&tela);
    });
}

void TF_Pallet::comLeitorCedido(const std::function<void()> &tela)
{
    // The port is closed before the other screen opens, so that screen can open the same scanner.
    FechaPortaLeitor();
    struct Reabre {
        TF_Pallet *t;
        // Runs on every way out of comLeitorCedido, including when tela() throws. It runs inside
        // host::protegido, reopens the port whatever its earlier state, resumes reading and
        // refreshes the list.
        ~Reabre()
        {
            host::protegido([this] {
                t->AbrePortaLeitor();
                t->ReiniciaLeituraPorta();
                t->AtualizaLista();
            });
        }
    } reabre{this};
    tela();
}

void TF_Pallet::B_ConsultarClick()
{
    if (!B_Consultar->isEnabled())
        return;
    // The inquiry reads the scanner itself; the port is ours again once it closes (reopened
    // only when it was open: an idle screen with no port set would only nag).
    const bool estavaAberta = ComPortLeitor->isOpen();
    FechaPortaLeitor();
    {
        TF_ConsultaEtiqueta tela(this);
        host::Interacao::atual().executaModal(&tela);
    }
    if (estavaAberta)
        AbrePortaLeitor();
}

// ---- modes ----

bool TF_Pallet::iniciaLeitor()
{
    // A wedge needs no port: the line is only cleared so the new mode starts empty.
    if (!leitorSerial()) {
        EdtCodBar->clear();
        return true;
    }
    // Always closes first, so the port is reopened with the current parameters.
    FechaPortaLeitor();
    // AbrePortaLeitor also returns true when no port is configured, after its own warning. The
    // question is asked only when the configured port fails to open, and only "Sim" lets the mode
    // start.
    if (!AbrePortaLeitor()) {
        const QString nome = texto(campo(*Q_ParametroLeitor, QStringLiteral("porta_leitor")));
        if (aviso(tr("Não foi possível iniciar o leitor na porta: ") + nome + QStringLiteral("\r")
                      + tr("Deseja Continuar?"),
                  true, true)
            != host::mrSim)
            return false;
    }
    return true;
}

void TF_Pallet::B_LerClick()
{
    if (!B_Ler->isEnabled())
        return;
    // Toggles reading on or off through the controller. The wedge line gets focus only when
    // reading has just started.
    m_controle->alternaLeitura();
    if (modo() == Modo::Lendo && !leitorSerial())
        EdtCodBar->setFocus();
}

void TF_Pallet::B_MontarClick()
{
    if (!B_Montar->isEnabled())
        return;
    m_controle->alternaMontagem();
    // The dialog runs only when the toggle turned assembling on, not when it suspended it.
    if (modo() == Modo::Montando)
        abreMontagem();
}

void TF_Pallet::abreMontagem()
{
    TF_PalletMontar dialogo(m_controle->sessao(), this);
    // On cancel, the controller is told, and the list is refreshed without the assembly.
    if (host::Interacao::atual().executaModal(&dialogo) != QDialog::Accepted) {
        m_controle->montagemCancelada();
        AtualizaLista();
        return;
    }
    // On confirm, the controller takes the new pallet before the list refresh, so that pallet
    // sorts first and is located. Then the reading opens its pallet search.
    m_controle->montagemConfirmada(dialogo.id_pallet);
    AtualizaLista();
    m_controle->leitura().abreBuscaPallet(dialogo.id_pallet);
    // Gives one notice for each inactive layout the assembly would have used.
    for (double inativo : dialogo.montagem().escolheLayouts(dialogo.dados()))
        aviso(pallet::textoLayoutInativo(inativo), false, false);
    if (!leitorSerial())
        EdtCodBar->setFocus();
}

void TF_Pallet::B_EncerrarClick()
{
    if (!B_Encerrar->isEnabled())
        return;
    // The pallet the boxes were read for; the list's row only when there is none.
    const QString numero = m_controle->palletParaEncerrar();
    // A blank or whitespace-only number from the controller falls back to the list's row.
    encerraPallet(numero.trimmed().isEmpty() ? palletDaLinha() : numero);
}

void TF_Pallet::encerraPallet(const QString &numero)
{
    // A blank number does nothing, which covers an empty list with no current pallet.
    if (numero.trimmed().isEmpty())
        return;
    // Refused by the server: thrown before any message.
    const bool imprimir = m_etiquetas->encerra(numero.toDouble());
    if (!imprimir) {
        // The list shows it complete, with "Encerrar" disabled.
        AtualizaLista();
        return;
    }
    B_Etiqueta->setEnabled(true);
    const bool impressa = imprimeEtiqueta(numero);
    AtualizaLista();
    // A label stopped by its layout keeps the closed pallet current.
    if (impressa && operacao() == QLatin1String("M"))
        reiniciaMontagem();
}

void TF_Pallet::reiniciaMontagem()
{
    // As "Montar" pressed with its caption back at "&Montar": the scanner starts again and
    // the assembly dialog runs for the next pallet, still assembling afterwards.
    m_controle->paraOcioso();
    B_MontarClick();
}

QString TF_Pallet::palletDaLinha() const
{
    const QVariant id = campo(*Q_Pallet, QStringLiteral("id_pallet"));
    // Formats the id with no decimals: 1234.0 becomes "1234". An empty list gives an empty string.
    return id.isNull() ? QString() : QString::number(id.toDouble(), 'f', 0);
}

void TF_Pallet::B_EtiquetaClick()
{
    if (!B_Etiqueta->isEnabled())
        return;
    imprimeEtiqueta(QString());
}

// Picks the pallet in this order: the number given, then the current reading's pallet, then the
// list's row. It returns false when none of them gives one.
bool TF_Pallet::imprimeEtiqueta(QString numero)
{
    // The port typed or chosen is offered again on the next opening, and by "Porta Impressão".
    etiquetas::GravaPortaImpressora(ComboBox1->currentText());
    if (numero.trimmed().isEmpty())
        numero = numeroPallet();
    if (numero.trimmed().isEmpty())
        numero = palletDaLinha();
    if (numero.trimmed().isEmpty())
        return false;
    // Returns the result of EtiquetasPallet::imprimeEtiquetas. encerraPallet restarts assembly
    // only when this is true.
    return m_etiquetas->imprimeEtiquetas(numero.toDouble(), ComboBox1->currentText());
}

void TF_Pallet::B_CarregarGRFClick()
{
    // Fills the layouts in use before the graphics-package screen opens.
    m_etiquetas->preencheLayoutsEmUso();
    TF_ImpressaoEtiquetaInternaGRF pacotes(m_controle->sessao(), this);
    host::Interacao::atual().executaModal(&pacotes);
}

void TF_Pallet::B_DesmontarClick()
{
    if (!B_Desmontar->isEnabled())
        return;
    TF_PalletDesmontar tela(this);
    host::Interacao::atual().executaModal(&tela);
    // Whatever happened there (dismantled, refused by the server, cancelled).
    AtualizaLista();
}

void TF_Pallet::B_AlocarClick()
{
    if (!B_Alocar->isEnabled())
        return;
    // The allocation screen reads its own scanner. A full pallet is closed there as
    // "Encerrar" closes it here.
    comLeitorCedido([this] {
        TF_PalletManual tela(
            *m_controle, [this](double idPallet) { encerraPallet(QString::number(idPallet, 'f', 0)); }, this);
        host::Interacao::atual().executaModal(&tela);
    });
}

void TF_Pallet::SpeedButton2Click()
{
    // Only serial scanners have line settings. With a wedge, the button is disabled and this
    // returns at once.
    if (!leitorSerial())
        return;
    // The port is closed while its settings are edited.
    FechaPortaLeitor();
    perifericos::ConfiguracaoPortaLeitor atual = perifericos::ConfiguracaoPortaLeitor::daConsulta(*Q_ParametroLeitor);
    TF_DialogoPortaSerial dialogo(atual, this);
    if (host::Interacao::atual().executaModal(&dialogo) == QDialog::Accepted) {
        // Kept where the workstation's scanner settings live, then used at once.
        dialogo.configuracao().grava(m_controle->sessao(), m_controle->sessao().estacao.toUpper());
        // Reopened so AbrePortaLeitor reads the saved settings.
        Q_ParametroLeitor->close();
        Q_ParametroLeitor->open();
    }
    // The port reopens only while reading or assembling. Reading is resumed in every case.
    if (m_controle->ativo())
        AbrePortaLeitor();
    ReiniciaLeituraPorta();
}

// ---- scanner ----

bool TF_Pallet::AbrePortaLeitor()
{
    // A wedge, or a port that is already open, needs nothing.
    if (!leitorSerial() || ComPortLeitor->isOpen())
        return true;
    const QVariant porta = campo(*Q_ParametroLeitor, QStringLiteral("porta_leitor"));
    // A missing or blank port gives a warning and returns true, so iniciaLeitor does not ask
    // whether to go on.
    if (porta.isNull() || texto(porta).trimmed().isEmpty()) {
        // The mode still goes on: "CodBar Manual" remains.
        aviso(tr("É necessário configurar a porta do Leitor\rnos \"Parâmetros de Produção\"!"), true, false);
        return true;
    }
    // The line settings are taken from the workstation's parameter row on each open.
    perifericos::ConfiguracaoPortaLeitor::daConsulta(*Q_ParametroLeitor).aplica(*ComPortLeitor);

    // Each packet is one scanned code, delivered without its terminator.
    ComDataPacketLeitor->defineInicio(QString());
    ComDataPacketLeitor->defineFim(QStringLiteral("\r\n"));
    // The reader is bound and resumed before the port opens, so the first bytes are already
    // framed.
    ComDataPacketLeitor->vincula(ComPortLeitor);
    ComDataPacketLeitor->retoma();
    // A configuration problem reported by platform::problemaConfiguracao or a failed open returns
    // false, which iniciaLeitor turns into the "Deseja Continuar?" question.
    if (!platform::problemaConfiguracao(*ComPortLeitor).isEmpty() || !ComPortLeitor->open(QIODevice::ReadWrite))
        return false;
    // Discards whatever was in the buffers when the port opened.
    ComPortLeitor->clear(QSerialPort::AllDirections);
    return true;
}

void TF_Pallet::FechaPortaLeitor()
{
    // Does nothing when the port is closed. It does not pause the packet reader; aoFechar does
    // that separately.
    if (ComPortLeitor->isOpen()) {
        ComPortLeitor->clear(QSerialPort::AllDirections);
        ComPortLeitor->close();
    }
}

void TF_Pallet::PausaLeitor()
{
    // What the scanner sends from now on is dropped until the reading resumes.
    ComDataPacketLeitor->pausa();
}

void TF_Pallet::ReiniciaLeituraPorta()
{
    // Only an open port has buffers to drain.
    if (ComPortLeitor->isOpen()) {
        // Codes that arrived while a message was open are thrown away with the buffers.
        ComDataPacketLeitor->enquadrador().pausa();
        ComPortLeitor->readAll();
        ComPortLeitor->clear(QSerialPort::AllDirections);
    }
    // The packet reader is resumed even with a wedge or a closed port, undoing PausaLeitor in
    // every case.
    ComDataPacketLeitor->retoma();
}

void TF_Pallet::SomOk()
{
    // The OK sound for an accepted read, used by the controller's somOk hook.
    platform::Sons::atual().toca(platform::kSomOk);
}

int TF_Pallet::aviso(const QString &t, bool pequeno, bool pergunta)
{
    // Maps the two flags onto the controller's message. The value returned is compared with
    // host::mrSim by iniciaLeitor when it asks a question.
    return m_controle->mensagem(t, pequeno ? pallet::Texto::Pequeno : pallet::Texto::Grande,
                                pergunta ? pallet::TipoMensagem::Pergunta : pallet::TipoMensagem::Aviso);
}

void TF_Pallet::ComDataPacketLeitorPacket(const QString &codigo)
{
    // The controller decides whether a code is taken now; otherwise the code is dropped.
    if (!m_controle->aceitaCodigo())
        return;
    // Cleared so that this code's totals are recomputed once, either by the list refresh or by the
    // atualizaTotais hook.
    m_totaisNestaLeitura = false;
    m_controle->processaCodigo(codigo);
}

// ---- keyboard wedge ----

bool TF_Pallet::enterPertenceAoControle(QWidget *controle) const
{
    // An empty barcode line keeps its Enter (and the focus); a typed code moves on.
    if (controle == EdtCodBar && EdtCodBar->text().trimmed().isEmpty())
        return true;
    // Any other control is decided by the base form.
    return TF_Single_Form5::enterPertenceAoControle(controle);
}

bool TF_Pallet::eventFilter(QObject *alvo, QEvent *evento)
{
    // Leaving the line reads its code.
    if (alvo == EdtCodBar && evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        // Switching windows or opening a popup does not count as leaving the line.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            host::protegido([this] { EdtCodBarExit(); });
        // Returns false, so the edit still gets its focus-out.
        return false;
    }
    // Enter after a typed code reads it where it is, as leaving the line would, without the
    // focus passing through the list and back: that trip repainted the whole list per box.
    if (alvo == EdtCodBar && evento->type() == QEvent::KeyPress && QApplication::focusWidget() == EdtCodBar) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Enter or Return without Ctrl or Alt, on a line holding text, reads the code.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && !enterPertenceAoControle(EdtCodBar)) {
            host::protegido([this] { EdtCodBarExit(); });
            // The key is consumed, so the base form does not move the focus on.
            return true;
        }
    }
    return TF_Single_Form5::eventFilter(alvo, evento);
}

void TF_Pallet::EdtCodBarExit()
{
    const QString codigo = EdtCodBar->text();
    // An empty line does nothing.
    if (codigo.trimmed().isEmpty())
        return;
    // Cleared before the code is handled, so a focus-out raised while it is processed finds the
    // line empty and returns.
    EdtCodBar->clear();
    // The edit is ready for the next box once the code is handled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Queued, so it runs after the code's messages and refreshes. Focus returns to the
            // line only if a mode is still running and the line is shown.
            if (modo() != Modo::Ocioso && pnlCodBar->isVisible())
                EdtCodBar->setFocus();
        },
        Qt::QueuedConnection);
    ComDataPacketLeitorPacket(codigo);
}

// ---- manual entry and search ----

void TF_Pallet::B_CodBarManualClick()
{
    // A plain text box for serial setups. Cancelling reads nothing; the accepted text goes in as
    // typed.
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("InputBoxCodBar"));
    caixa.setWindowTitle(tr("Código de Barras - Manual"));
    caixa.setLabelText(tr("Código de Barras"));
    caixa.setInputMode(QInputDialog::TextInput);
    if (host::Interacao::atual().executaModal(&caixa) != QDialog::Accepted)
        return;
    ComDataPacketLeitorPacket(caixa.textValue());
}

void TF_Pallet::B_PesquisaPalletClick()
{
    try {
        // Without owner: it lists every pallet, whatever this screen's working list.
        TF_PalletPesquisa pesquisa(m_controle->sessao());
        host::Interacao::atual().executaModal(&pesquisa);
        // Nothing happens unless a pallet was chosen.
        if (!pesquisa.Pesquisou)
            return;
        // The search turns reading on (assembly stays as it is) and reads the pallet's label.
        if (modo() != Modo::Montando) {
            // When not assembling, the controller is made idle so B_LerClick's toggle turns
            // reading on.
            m_controle->paraOcioso();
            B_LerClick();
        }
        // The chosen pallet is read as a pallet label: id 1234 becomes "P1234", processed like a
        // scanned code.
        ComDataPacketLeitorPacket(QStringLiteral("P") + QString::number(pesquisa.id_pallet, 'f', 0));
    } catch (...) {
        // The operator gets the plant's warning; the cause stays in the log for support.
        qWarning().noquote() << "Pesquisar Pallet:" << host::textoTecnico(std::current_exception());
        host::Interacao::atual().mensagem(host::Icone::Aviso, QStringLiteral(".:: Advertência ::."),
                                          tr("Problemas ao pesquisar os pallets."), host::Botoes::Ok);
    }
}

TF_Pallet *criaTelaPallet()
{
    // Creates the screen without a parent and registers it in F_Pallet. Whoever shows it decides
    // its lifetime.
    F_Pallet = new TF_Pallet();
    return F_Pallet.data();
}
