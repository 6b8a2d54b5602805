// Closing a pallet and its labels on the real screen, offscreen, on the demo plant: the
// closing, the print question, the label checks, the labels reaching a file port through the
// label worker, the record of every pallet label, "Carregar GRF", and two stations at once.
#include "db/Database.h"
#include "host/Rotinas.h"
#include "labels/PacotesGRF.h"
#include "labels/PortaImpressora.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels_ui/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels_ui/TF_PortaImpressao.h"
#include "pallet/AlocacaoManual.h"
#include "pallet/ControlePallet.h"
#include "pallet/EtiquetasPallet.h"
#include "pallet/LayoutsMontagem.h"
#include "pallet/TF_Pallet.h"
#include "pallet/TF_PalletMontar.h"
#include "peripherals/PortasPeriferico.h"
#include "platform/PortaSerial.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/TNumEdit.h"
#include "support/BancoTeste.h"
#include "support/Espera.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <libpq-fe.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace {

using Modo = pallet::ControlePallet::Modo;

const QString kConcluido = QStringLiteral("Pallet já concluído! ");
const QString kPergunta = QStringLiteral("Pallet Encerrado! Deseja Imprimir a Etiqueta?");
const QString kSemHomogeneo = QStringLiteral("Atenção! Layout de Pallet Homogêneo não informado nos Parâmetros de Produção na "
                                             "aba \"Etiqueta\". Por favor, verifique!");
QString inativo(const QString &id)
{
    return QStringLiteral("O Layout (") + id + QStringLiteral(") encontra-se inativo! Por favor, verifique! ");
}

class EncerramentoPalletTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        if (!host)
            return;
        sql(QStringLiteral("call pkg_orvex.set_empresa(1)"));
        sql(QStringLiteral("update orvex_pcp.parametros set mensagem_automatica = 0 where codigo_empresa = 1"));
        anterior = qgetenv("ORVEX_CONFIG");
        const QString ini = dir.filePath(QStringLiteral("orvex.ini"));
        QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("perifericos/pasta_portas"), dir.path());
        qputenv("ORVEX_CONFIG", ini.toLocal8Bit());
        pallet::LayoutsMontagem::atual() = {};
        interacao.aoExibirModal = [this](QDialog *d) { return responde(d); };
    }
    void TearDown() override
    {
        pallet::LayoutsMontagem::atual() = {};
        qputenv("ORVEX_CONFIG", anterior);
        BancoAdotado::TearDown();
    }

    QString sql(const QString &comando, const QStringList &params = {}) { return teste::sql(host, comando, params); }

    // The operator: reads the message window, answers questions from `respostas` ("&Não"
    // when they run out), and leaves any other screen through `outraTela`.
    int responde(QDialog *d)
    {
        auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d);
        if (!w)
            return outraTela ? outraTela(d) : int(QDialog::Rejected);
        QString t = w->Panel1->text().isEmpty() ? w->Label1->text() : w->Panel1->text();
        mensagens << t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        if (w->SpeedButton1->isHidden())
            (!respostas.isEmpty() && respostas.takeFirst() ? w->SpeedButton2 : w->SpeedButton3)->click();
        else
            w->SpeedButton1->click();
        return w->result();
    }

    // Every label handed over has ended (the worker's connection goes before the database).
    static void aguardaImpressao(TF_Pallet &tela)
    {
        for (const auto &t : tela.etiquetas().trabalhos())
            ASSERT_TRUE(t->aguardaFim(60000)) << "a label run did not end";
    }

    // The pallet label records as "pallet:layout:via", in order.
    QString registros()
    {
        return sql(QStringLiteral("select coalesce(string_agg(trim_scale(id_pallet) || ':' || trim_scale(id_layout_exp) "
                                  "|| ':' || via, ' ' order by id_pallet_etiqueta_impressao), '') "
                                  "from orvex_pcp.pallet_etiqueta_impressao"));
    }

    static QByteArray conteudo(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The screen shown with `pallets` in the working list and `atual` as the current pallet.
    void prepara(TF_Pallet &tela, const QList<double> &pallets, const QString &atual)
    {
        tela.show();
        for (double p : pallets)
            InsereClausulaIn(0, p);
        tela.leitura().numero_pallet = atual;
        tela.AtualizaLista();
    }

    static void vaiParaLinha(TF_Pallet &tela, const QString &idPallet)
    {
        QAbstractItemModel *m = tela.DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == idPallet)
                tela.DBGrid1->selectRow(r);
    }

    QTemporaryDir dir;
    QByteArray anterior;
    teste::InteracaoTeste interacao;
    teste::SonsTeste sons;
    QStringList mensagens;
    QList<bool> respostas; // true: "&Sim"
    std::function<int(QDialog *)> outraTela;
};

// ---- Encerrar, the question and the labels ----

struct CasoEncerrar {
    const char *nome;
    int imprimeAoEncerrar;     // imp_etiqueta_montagem_pallet
    bool sim;                  // the answer to the print question
    bool montando;             // operacao "M"
    bool semHomogeneo;         // layout_pallet_homogeneo unset
    double layoutMontagem;     // pallet layout chosen at assembly (0: none)
    double desativa;           // a layout deactivated after the assembly (0: none)
    QStringList mensagensEsperadas;
    QStringList erros;         // error dialogs
    QString impressos;         // pallet label records, "pallet:layout:via"
    bool reiniciaMontagem;
};

TEST_F(EncerramentoPalletTest, EncerrarAsksAndPrintsAsTheCompanySays)
{
    const CasoEncerrar casos[] = {
        {"company prints nothing at closing", 0, true, false, false, 0, 0, {kConcluido}, {}, {}, false},
        {"Não", 1, false, true, false, 0, 0, {kConcluido, kPergunta}, {}, {}, false},
        {"Sim: the company's label", 1, true, false, false, 0, 0, {kConcluido, kPergunta}, {}, QStringLiteral("1:1:1"), false},
        {"Sim while assembling: both labels, next pallet", 1, true, true, false, 2, 0, {kConcluido, kPergunta}, {},
         QStringLiteral("1:2:1 1:1:1"), true},
        {"no company layout, even with the assembly's printed", 1, true, true, true, 2, 0, {kConcluido, kPergunta},
         {kSemHomogeneo}, QStringLiteral("1:2:1"), false},
        {"assembly layout deactivated since", 1, true, true, false, 2, 2, {kConcluido, kPergunta}, {inativo(QStringLiteral("2"))},
         {}, false},
        {"company layout deactivated", 1, true, false, false, 0, 1, {kConcluido, kPergunta}, {inativo(QStringLiteral("1"))}, {},
         false},
    };
    int n = 0;
    for (const CasoEncerrar &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("update orvex_pcp.pallet set situacao = 'I', data_conclusao = null, usuario_conclusao = null "
                           "where id_pallet = 1"));
        sql(QStringLiteral("delete from orvex_pcp.pallet_etiqueta_impressao"));
        sql(QStringLiteral("update orvex_ven.layout_exp set ativo = 1 where id_layout_exp in (1, 2)"));
        sql(QStringLiteral("update orvex_pcp.parametros set imp_etiqueta_montagem_pallet = $1::numeric, "
                           "layout_pallet_homogeneo = nullif($2, '')::numeric "
                           "where codigo_empresa = 1"),
            {QString::number(c.imprimeAoEncerrar), c.semHomogeneo ? QString() : QStringLiteral("1")});
        pallet::LayoutsMontagem::atual() = {};
        pallet::LayoutsMontagem::atual().palletEscolhido = c.layoutMontagem != 0;
        pallet::LayoutsMontagem::atual().layoutPallet = c.layoutMontagem;
        mensagens.clear();
        interacao.mensagens.clear();
        respostas = {c.sim};

        const QString porta = dir.filePath(QStringLiteral("etiqueta%1.zpl").arg(++n));
        TF_Pallet tela;
        prepara(tela, {1}, QStringLiteral("1"));
        tela.ComboBox1->setCurrentText(porta);
        if (c.montando) {
            ASSERT_TRUE(tela.controle().alternaMontagem());
        }
        if (c.desativa != 0)
            sql(QStringLiteral("update orvex_ven.layout_exp set ativo = 0 where id_layout_exp = $1"),
                {QString::number(c.desativa)});
        QList<Modo> modos;
        QObject::connect(&tela.controle(), &pallet::ControlePallet::modoMudou, &tela,
                         [&] { modos << tela.controle().modo(); });

        ASSERT_TRUE(tela.B_Encerrar->isEnabled());
        teste::tecla(&tela, Qt::Key_F3);
        aguardaImpressao(tela);

        EXPECT_EQ(sql(QStringLiteral("select situacao from orvex_pcp.pallet where id_pallet = 1")), QStringLiteral("C"));
        EXPECT_EQ(mensagens, c.mensagensEsperadas);
        EXPECT_EQ(interacao.textos(), c.erros);
        EXPECT_EQ(registros(), c.impressos);
        EXPECT_FALSE(tela.B_Encerrar->isEnabled()) << "the list shows the pallet complete";
        // "Montar" off and on again: the scanner restarts and the assembly dialog runs.
        const bool reiniciou = modos.size() >= 2 && modos.at(0) == Modo::Ocioso && modos.at(1) == Modo::Montando;
        EXPECT_EQ(reiniciou, c.reiniciaMontagem);
        if (c.montando && !c.reiniciaMontagem) {
            EXPECT_EQ(tela.modo(), Modo::Montando) << "assembly stays on with the closed pallet";
        }
        if (c.impressos.isEmpty()) {
            EXPECT_TRUE(tela.etiquetas().trabalhos().isEmpty()) << "nothing was handed to the worker";
            EXPECT_FALSE(QFile::exists(porta));
        }
        if (c.impressos == QLatin1String("1:1:1")) {
            // The demo's company label of pallet 1 (12 boxes of Contrafilé).
            const QString etiqueta = QString::fromUtf8(conteudo(porta));
            EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FDPALLET 1^FS"))) << etiqueta.toStdString();
            EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FD10102 Contrafilé Resfriado Cx 25kg^FS"))) << etiqueta.toStdString();
            EXPECT_EQ(etiquetas::LePortaImpressora(), porta);
        }
    }
}

TEST_F(EncerramentoPalletTest, EncerrarClosesTheCurrentPalletElseTheListsRow)
{
    sql(QStringLiteral("update orvex_pcp.parametros set imp_etiqueta_montagem_pallet = 0 where codigo_empresa = 1"));
    const struct {
        QString atual;
        QString fechado;
    } casos[] = {{QStringLiteral("1"), QStringLiteral("1")}, {QString(), QStringLiteral("2")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.atual.toStdString());
        sql(QStringLiteral("update orvex_pcp.pallet set situacao = 'I' where id_pallet in (1, 2)"));
        TF_Pallet tela;
        prepara(tela, {1, 2}, c.atual);
        vaiParaLinha(tela, QStringLiteral("2"));
        teste::tecla(&tela, Qt::Key_F3);
        EXPECT_EQ(sql(QStringLiteral("select string_agg(id_pallet || situacao, ' ' order by id_pallet) "
                                     "from orvex_pcp.pallet where id_pallet in (1, 2)")),
                  c.fechado == QLatin1String("1") ? QStringLiteral("1C 2I") : QStringLiteral("1I 2C"));
    }
}

TEST_F(EncerramentoPalletTest, ARefusedClosingSaysNothingElseAndTheScreenGoesOn)
{
    sql(QStringLiteral("update orvex_pcp.parametros set imp_etiqueta_montagem_pallet = 1 where codigo_empresa = 1"));
    sql(QStringLiteral("update orvex_pcp.lote_entrada set id_pallet = null where id_pallet = 1"));
    TF_Pallet tela;
    prepara(tela, {1}, QStringLiteral("1"));
    teste::tecla(&tela, Qt::Key_F3);
    EXPECT_EQ(mensagens, QStringList{}) << "no closing message before the server agreed";
    ASSERT_EQ(interacao.textos().size(), 1);
    EXPECT_TRUE(interacao.textos().at(0).contains(QStringLiteral("Pallet 1 não possui etiquetas!")))
        << interacao.textos().at(0).toStdString();
    EXPECT_EQ(sql(QStringLiteral("select situacao from orvex_pcp.pallet where id_pallet = 1")), QStringLiteral("I"));
    EXPECT_TRUE(tela.B_Encerrar->isEnabled());
}

TEST_F(EncerramentoPalletTest, EveryPalletLabelIsRecordedAndAReprintSaysItsCopy)
{
    sql(QStringLiteral("update orvex_pcp.parametros set imp_etiqueta_montagem_pallet = 1 where codigo_empresa = 1"));
    const QString porta = dir.filePath(QStringLiteral("pallet.zpl"));
    TF_Pallet tela;
    prepara(tela, {1}, QStringLiteral("1"));
    tela.ComboBox1->setCurrentText(porta);
    respostas = {true};
    teste::tecla(&tela, Qt::Key_F3);
    ASSERT_TRUE(tela.B_Etiqueta->isEnabled());
    teste::tecla(&tela, Qt::Key_F5);
    teste::tecla(&tela, Qt::Key_F5);
    aguardaImpressao(tela);

    EXPECT_EQ(mensagens, (QStringList{kConcluido, kPergunta, QStringLiteral("Etiqueta do pallet 1: 2ª via."),
                                      QStringLiteral("Etiqueta do pallet 1: 3ª via.")}));
    EXPECT_EQ(interacao.textos(), QStringList{});
    EXPECT_EQ(registros(), QStringLiteral("1:1:1 1:1:2 1:1:3"));
    EXPECT_EQ(sql(QStringLiteral("select string_agg(reimpressao::text, ' ' order by via) from orvex_pcp.pallet_etiqueta_impressao")),
              QStringLiteral("0 1 1"));
    // Port, workstation and the login, as the inquiry screens will show them.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet_etiqueta_impressao "
                                 "where porta = $1 and estacao = $2 and usuario = session_user "
                                 "and data_impressao <= localtimestamp + interval '1 second'"),
                  {porta, NomeEstacao()}),
              QStringLiteral("3"))
        << sql(QStringLiteral("select string_agg(porta || '|' || coalesce(estacao, '-') || '|' || usuario, ' ') "
                              "from orvex_pcp.pallet_etiqueta_impressao"))
               .toStdString();
}

TEST_F(EncerramentoPalletTest, AFullPalletReachedByReadingIsClosedAndEveryBoxGetsTheAssemblyLabel)
{
    // Demo pallet 2 holds 39 of its 40 boxes; box labels with layout 4, chosen at assembly.
    sql(QStringLiteral("update orvex_pcp.parametros set imp_etiqueta_montagem_pallet = 1 where codigo_empresa = 1"));
    pallet::LayoutsMontagem::atual().caixaEscolhido = true;
    pallet::LayoutsMontagem::atual().layoutCaixa = 4;
    const QString portaCaixa = dir.filePath(QStringLiteral("caixa.zpl"));
    const QString portaPallet = dir.filePath(QStringLiteral("pallet.zpl"));
    TF_Pallet tela;
    tela.show();
    tela.ComboBox1->setCurrentText(portaCaixa);
    teste::tecla(&tela, Qt::Key_F1);
    tela.ComDataPacketLeitorPacket(QStringLiteral("P2"));
    tela.ComDataPacketLeitorPacket(QStringLiteral("10102250303000100001"));
    aguardaImpressao(tela);
    const QString caixa = QString::fromUtf8(conteudo(portaCaixa));
    EXPECT_TRUE(caixa.contains(QStringLiteral("^FD10102250303000100001^FS"))) << caixa.toStdString();

    tela.ComboBox1->setCurrentText(portaPallet);
    respostas = {true};
    tela.ComDataPacketLeitorPacket(QStringLiteral("10102250303000100002"));
    aguardaImpressao(tela);
    EXPECT_EQ(mensagens, (QStringList{kConcluido, kPergunta}));
    EXPECT_EQ(interacao.textos(), QStringList{});
    EXPECT_EQ(sql(QStringLiteral("select situacao || pkg_pallet.caixas_contadas(id_pallet) from orvex_pcp.pallet "
                                 "where id_pallet = 2")),
              QStringLiteral("C40"));
    EXPECT_EQ(sql(QStringLiteral("select coalesce(id_pallet::text, '-') from orvex_pcp.lote_entrada "
                                 "where id_lote_entrada = 100002")),
              QStringLiteral("-"))
        << "the box that found the pallet full stays out";
    EXPECT_EQ(registros(), QStringLiteral("2:1:1"));
    EXPECT_TRUE(QString::fromUtf8(conteudo(portaPallet)).contains(QStringLiteral("^FDPALLET 2^FS")));
}

// ---- The whole path: assemble, read to full, close, label, next pallet ----

TEST_F(EncerramentoPalletTest, AssembleReadToFullCloseAndPrintThenTheNextAssemblyOpens)
{
    // Three boxes make a Contrafilé pallet here, so the path stays short.
    sql(QStringLiteral("update orvex_pcp.parametros set imp_etiqueta_montagem_pallet = 1 where codigo_empresa = 1"));
    sql(QStringLiteral("update orvex_ven.produto set quantidade_caixa_pallet = 3 where codigo_produto = '10102'"));
    const QString porta = dir.filePath(QStringLiteral("etiqueta.zpl"));

    // The operator fills the assembly dialog with the product and confirms; the second time
    // it opens (after the label) it is only looked at and cancelled.
    int dialogos = 0;
    QString numeroNoDialogo;
    outraTela = [&](QDialog *d) {
        auto *m = qobject_cast<TF_PalletMontar *>(d);
        if (!m)
            return int(QDialog::Rejected);
        ++dialogos;
        teste::ativa(m);
        EXPECT_TRUE(teste::esperaAte([&] { return m->nedtIdPallet->Value() > 0; }));
        EXPECT_EQ(QApplication::activeWindow(), m) << "the assembly dialog takes the keyboard";
        if (dialogos == 1) {
            numeroNoDialogo = QString::number(m->nedtIdPallet->Value());
            m->nedtProduto->setText(QStringLiteral("10102"));
            m->nedtProdutoExit();
            m->SpeedButton2->click();
        } else {
            m->reject();
        }
        return m->result();
    };

    TF_Pallet tela;
    tela.show();
    tela.ComboBox1->setCurrentText(porta);
    teste::tecla(&tela, Qt::Key_F2);
    ASSERT_EQ(dialogos, 1);
    ASSERT_EQ(tela.modo(), Modo::Montando);
    const QString novo = tela.leitura().numero_pallet;
    ASSERT_FALSE(novo.isEmpty());
    EXPECT_EQ(QString::number(novo.toDouble()), numeroNoDialogo) << "the number shown is the pallet's";
    EXPECT_EQ(sql(QStringLiteral("select tipo || situacao || sequencial_produto from orvex_pcp.pallet where id_pallet = $1::numeric"),
                  {novo}),
              QStringLiteral("NI2"));

    // Three loose boxes fill it; the fourth finds it full: closed, asked, printed.
    respostas = {true};
    for (const char *caixa : {"10102250303000100011", "10102250303000100012", "10102250303000100013",
                              "10102250303000100014"})
        tela.ComDataPacketLeitorPacket(QString::fromLatin1(caixa));
    aguardaImpressao(tela);

    EXPECT_EQ(mensagens, (QStringList{kConcluido, kPergunta}));
    EXPECT_EQ(interacao.textos(), QStringList{});
    EXPECT_EQ(sql(QStringLiteral("select situacao || pkg_pallet.caixas_contadas(id_pallet) from orvex_pcp.pallet "
                                 "where id_pallet = $1::numeric"),
                  {novo}),
              QStringLiteral("C3"));
    const QString etiqueta = QString::fromUtf8(conteudo(porta));
    EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FDPALLET %1^FS").arg(novo))) << etiqueta.toStdString();
    EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FD10102 Contrafilé Resfriado Cx 25kg^FS"))) << etiqueta.toStdString();
    EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FDP%1^FS").arg(novo))) << "the pallet's barcode";
    EXPECT_EQ(registros(), QStringLiteral("%1:1:1").arg(novo));
    EXPECT_EQ(dialogos, 2) << "the next assembly dialog opened after the label";
}

// ---- Carregar GRF ----

TEST_F(EncerramentoPalletTest, CarregarGrfOffersThePackagesOfTheLayoutsInUse)
{
    // Package 2 goes with layout 4, the box layout of the Contrafilé product.
    sql(QStringLiteral("insert into orvex_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) values (4, 2)"));
    sql(QStringLiteral("update orvex_ven.produto set id_layout_exp = 4 where sequencial_produto = 2"));
    const struct {
        QList<double> lista;
        QString chave99;   // sorted
        QList<double> pacotes;
    } casos[] = {
        // Company: mixed 1, normal 1, weight none.
        {{}, QStringLiteral("0 1 1"), {1}},
        // Pallet 1: 12 boxes of order 1, each with the product's layout 4, the company's 1
        // and three nulls.
        {{1}, QStringLiteral("0 1 1") + QStringLiteral(" 0 0 0").repeated(12) + QStringLiteral(" 1 4").repeated(12), {1, 2}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lista.size());
        LimpaClausulaIn(0);
        TF_Pallet tela;
        prepara(tela, c.lista, QString());
        QStringList titulos;
        QList<double> marcados;
        QString chave99;
        outraTela = [&](QDialog *d) {
            titulos << d->windowTitle();
            if (auto *grf = qobject_cast<TF_ImpressaoEtiquetaInternaGRF *>(d)) {
                for (const etiquetas::PacoteGRF &p : grf->pacotes()->pacotes())
                    if (p.selecionado)
                        marcados << p.id;
                chave99 = sql(QStringLiteral("select string_agg(trim_scale(numero)::text, ' ' order by numero) "
                                             "from orvex.clausula_in where chave = 99"));
            }
            return int(QDialog::Rejected);
        };
        tela.B_CarregarGRF->click();
        EXPECT_EQ(titulos, QStringList{QStringLiteral("Selecionar Pacotes GRF")});
        QStringList esperada = c.chave99.split(QLatin1Char(' '));
        std::sort(esperada.begin(), esperada.end(), [](const QString &a, const QString &b) { return a.toDouble() < b.toDouble(); });
        EXPECT_EQ(chave99, esperada.join(QLatin1Char(' ')));
        EXPECT_EQ(marcados, c.pacotes);
    }
}

// ---- one printer port ----

// "Porta Impressão", the pallet screen and allocation by hand keep and print to one port,
// kept in the ports folder's PORT.INI beside the serial settings; whichever writes last, the
// other's settings stay.
TEST_F(EncerramentoPalletTest, ThePortDialogThePalletScreenAndAllocationShareOnePort)
{
    // The ports folder apart from the settings file's, as a plant has it.
    QSettings(qEnvironmentVariable("ORVEX_CONFIG"), QSettings::IniFormat)
        .setValue(QStringLiteral("perifericos/pasta_portas"), dir.filePath(QStringLiteral("portas")));
    sql(QStringLiteral("update orvex_pcp.parametros set imp_etiqueta_montagem_pallet = 1, layout_pallet_homogeneo = 1 "
                       "where codigo_empresa = 1"));
    const auto portas = [this] {
        return sql(QStringLiteral("select coalesce(string_agg(via || ':' || porta, ' ' order by via), '') "
                                  "from orvex_pcp.pallet_etiqueta_impressao where id_pallet = 1"));
    };
    // The scanner's line settings, as a station keeps them when it closes the port.
    QSerialPort leitor;
    platform::definePorta(leitor, QStringLiteral("COM2"));
    leitor.setBaudRate(4800);
    perifericos::SalvaConfiguracaoPorta(leitor, QString(), QStringLiteral("PORT.INI"));

    const QString doDialogo = dir.filePath(QStringLiteral("dialogo.zpl"));
    {
        TF_PortaImpressao dialogo;
        dialogo.show();
        dialogo.ComboBox1->setCurrentText(doDialogo);
        dialogo.b_OK->click();
        EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    }
    leitor.setBaudRate(19200);
    perifericos::SalvaConfiguracaoPorta(leitor, QString(), QStringLiteral("PORT.INI"));

    // The pallet screen offers the dialog's port; the one typed there is kept for the others.
    const QString daTela = dir.filePath(QStringLiteral("tela.zpl"));
    {
        TF_Pallet tela;
        prepara(tela, {1}, QStringLiteral("1"));
        EXPECT_EQ(tela.ComboBox1->currentText(), doDialogo);
        tela.ComboBox1->setCurrentText(daTela);
        ASSERT_TRUE(tela.B_Etiqueta->isEnabled());
        teste::tecla(&tela, Qt::Key_F5);
        aguardaImpressao(tela);
    }
    EXPECT_EQ(portas(), QStringLiteral("1:") + daTela);
    {
        TF_PortaImpressao dialogo;
        dialogo.show();
        EXPECT_EQ(dialogo.ComboBox1->currentText(), daTela);
    }

    // Allocation by hand finds pallet 1 full (12 boxes), closes it and prints its label there.
    sql(QStringLiteral("update orvex_ven.produto set quantidade_caixa_pallet = 12 where sequencial_produto = 2"));
    QFile::remove(daTela);
    const auto conexoes = [this] {
        return sql(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database()"));
    };
    const QString antes = conexoes();
    interacao.respostas = {host::mrSim, host::mrSim, host::mrSim};
    {
        pallet::ControlePallet controle(host::Sessao{}, {}, {});
        pallet::AlocacaoManual alocacao(controle, {});
        ASSERT_TRUE(alocacao.abrePallet(1));
        ASSERT_TRUE(alocacao.procuraCaixa(QStringLiteral("000100002")));
        EXPECT_EQ(alocacao.adiciona(), pallet::AlocacaoManual::Resultado::Encerrado);
    }
    EXPECT_EQ(portas(), QStringLiteral("1:") + daTela + QStringLiteral(" 2:") + daTela);
    // The label arrives and its run ends (its connection goes before the database).
    EXPECT_TRUE(teste::esperaAte([&] { return conteudo(daTela).contains("^XZ"); }, 60000));
    EXPECT_TRUE(teste::esperaAte([&] { return conexoes() == antes; }, 60000));

    QSerialPort lido;
    ASSERT_TRUE(platform::carregaPortaIni(lido, perifericos::PastaPortas() + QStringLiteral("PORT.INI")));
    EXPECT_EQ(platform::nomePorta(lido), QStringLiteral("COM2"));
    EXPECT_EQ(lido.baudRate(), 19200);
}

// ---- two stations at once ----

struct Resultado {
    QString estado; // SQLSTATE, empty on success
    QString mensagem;
    QString valor;
};

Resultado executa(PGconn *conn, const QString &comando)
{
    PGresult *r = PQexec(conn, comando.toUtf8().constData());
    Resultado res;
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        res.estado = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        res.mensagem = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    } else if (st == PGRES_TUPLES_OK && PQntuples(r) > 0) {
        res.valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
    }
    PQclear(r);
    return res;
}

TEST_F(EncerramentoPalletTest, TwoStationsAtOnceEndConsistent)
{
    const struct {
        const char *nome;
        QString primeira;  // runs in an open transaction of station A
        QString segunda;   // station B, waiting for A's lock
        Resultado esperado;
        QString depois;    // a query over the result
        QString esperadoDepois;
    } casos[] = {
        {"closed twice: the second is a no-op", QStringLiteral("call pkg_pallet.fechar_pallet(1)"),
         QStringLiteral("call pkg_pallet.fechar_pallet(1)"), {},
         QStringLiteral("select situacao || ' ' || (xmin::text = $1) || ' ' || (peso = (select sum(l.peso) from "
                        "orvex_pcp.lote_entrada l where l.id_pallet = 1)) from orvex_pcp.pallet where id_pallet = 1"),
         QStringLiteral("C true true")},
        {"labels printed at once: consecutive copies",
         QStringLiteral("select pkg_pallet.registra_etiqueta_pallet(1, 1, 'LPT1', 'ESTACAO-A')"),
         QStringLiteral("select pkg_pallet.registra_etiqueta_pallet(1, 1, 'LPT2', 'ESTACAO-B')"), {{}, {}, QStringLiteral("2")},
         QStringLiteral("select string_agg(via || porta || estacao, ' ' order by via) from orvex_pcp.pallet_etiqueta_impressao "
                        "where id_pallet = 1"),
         QStringLiteral("1LPT1ESTACAO-A 2LPT2ESTACAO-B")},
        {"closed while dismantled: refused", QStringLiteral("call pkg_pallet.desmontar_pallet(1, 0)"),
         QStringLiteral("call pkg_pallet.fechar_pallet(1)"),
         {QStringLiteral("P0001"), QStringLiteral("Pallet 1 não encontrado!"), {}},
         QStringLiteral("select count(*) || ' ' || (select count(*) from orvex_pcp.lote_entrada where id_pallet = 1) "
                        "from orvex_pcp.pallet where id_pallet = 1"),
         QStringLiteral("0 0")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        PGconn *a = conecta();
        PGconn *b = conecta();
        const QString pidB = teste::sql(b, QStringLiteral("select pg_backend_pid()"));
        teste::sql(a, QStringLiteral("begin"));
        const Resultado primeira = executa(a, c.primeira);
        ASSERT_EQ(primeira.estado, QString()) << primeira.mensagem.toStdString();
        const QString xidA = teste::sql(a, QStringLiteral("select pg_current_xact_id()::text"));

        Resultado segunda;
        std::thread estacaoB([&] { segunda = executa(b, c.segunda); });
        const bool esperando = teste::esperaAte([&] {
            return sql(QStringLiteral("select count(*) from pg_stat_activity where pid = $1 and wait_event_type = 'Lock'"),
                       {pidB})
                   == QLatin1String("1");
        });
        teste::sql(a, QStringLiteral("commit"));
        estacaoB.join();
        EXPECT_TRUE(esperando) << "station B never waited for A's lock";
        EXPECT_EQ(segunda.estado, c.esperado.estado) << segunda.mensagem.toStdString();
        EXPECT_EQ(segunda.mensagem, c.esperado.mensagem);
        EXPECT_EQ(segunda.valor, c.esperado.valor);
        EXPECT_EQ(sql(c.depois, c.depois.contains(QLatin1String("$1")) ? QStringList{xidA} : QStringList{}), c.esperadoDepois);
    }
}

} // namespace
