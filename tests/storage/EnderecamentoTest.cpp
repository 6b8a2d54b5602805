/*
 * Tests pallet addressing and box transfer between chambers, from the screens
 * TF_EnderecamentoPallet and TF_EnderecamentoCaixaTransferencia through their core classes
 * EnderecamentoPallet and TransferenciaCaixa down to the procedures of pkg_pallet and
 * pkg_enderecamento_caixa. Operator messages are caught two ways: message window texts go into
 * janela through the modal hook set in SetUp, and message boxes or core callbacks are recorded by
 * InteracaoTeste or by the test's own AcoesEnderecamento and AcoesTransferencia. Other stations
 * are raw libpq connections from conecta(), driven through executa, sometimes from threads or from
 * the Database::aoExecutar hook between the core's statements. TransferenciaTest adds six boxes,
 * and every test reads the outcome back through SQL.
 */
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Query.h"
#include "shared_ui/Mensagens.h"
#include "storage/EnderecamentoPallet.h"
#include "storage/TF_EnderecamentoCaixaTransferencia.h"
#include "storage/TF_EnderecamentoPallet.h"
#include "storage/TransferenciaCaixa.h"
#include "shared_ui/TNumEdit.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <libpq-fe.h>

#include <functional>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Outcome of one statement on a raw connection.
struct Chamada {
    // True when the statement returned a command or a tuple result; mensagem is filled only when
    // it is false.
    bool ok = false;
    QString mensagem;
};

// Runs one statement with positional parameters ($1, $2, ...) on the given connection and turns
// the result into a Chamada, freeing the libpq result before returning.
Chamada executa(PGconn *c, const QString &comando, const QStringList &params = {})
{
    // valores owns the UTF-8 bytes the pointer array points into, and it lives until PQexecParams
    // has returned.
    std::vector<QByteArray> valores;
    std::vector<const char *> ponteiros;
    for (const QString &p : params)
        valores.push_back(p.toUtf8());
    for (const QByteArray &v : valores)
        ponteiros.push_back(v.isNull() ? nullptr : v.constData());
    // No parameter types are given, so the server infers them; parameters and result both use text
    // format.
    PGresult *r = PQexecParams(c, comando.toUtf8().constData(), int(ponteiros.size()), nullptr, ponteiros.data(),
                               nullptr, nullptr, 0);
    Chamada saida;
    const auto estado = PQresultStatus(r);
    saida.ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
    if (!saida.ok)
        saida.mensagem = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    PQclear(r);
    return saida;
}

// Own storage rows (ids 8xx): chamber 81 with addresses of every kind, chamber 82 as a
// transfer destination, products 8001 and 8002, pallets 82xx.
class EnderecamentoTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // With no connection from the base fixture the seeding and the modal hook are skipped.
        if (!host)
            return;
        // Each address's busca is what the operator types: id 813 is read as 8103. 'U' and 'C' are
        // the types the messages call Único and Coletivo, the latter sized by numero_posicoes; 815
        // is 'B' with a history naming its motive. Pallet 8202 sits at single 812, 8203 of product
        // 8002 at 816 where mixing is off, 8204 to 8207 fill the four places of 818, 8208 is type
        // 'M' with no product, 8209 has situacao 'E', and 8210 and 8211 carry markets 2 and 1.
        for (const char *c : {
                 "call pkg_orvex.set_empresa(1)",
                 "update orvex_pcp.parametros set mensagem_automatica = 0, informa_camara_enderecamento = 0 "
                 "where codigo_empresa = 1",
                 "insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, tipo_leitor) "
                 "values (8101, 'ESTACAO-TESTE', 1, 'T')",
                 "insert into orvex_ven.produto (sequencial_produto, codigo_produto, descricao, quantidade_caixa_pallet) "
                 "values (8001, '8001', 'Produto A', 40), (8002, '8002', 'Produto B', 40)",
                 "insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) "
                 "values (81, 81, 'Câmara 81', 1, 1), (82, 82, 'Câmara 82', 1, 1)",
                 "insert into orvex_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) values (81, 'Frio', 1)",
                 "insert into orvex_mat.endereco_almoxarifado (id_endereco_almoxarifado, busca, descricao, id_camara, "
                 "codigo_almoxarifado, tipo_endereco, numero_posicoes, permite_misturar_produtos, situacao, id_destino_abate) values "
                 "(811, 8101, 'Único livre', 81, 81, 'U', null, 1, 'L', null),"
                 "(812, 8102, 'Único ocupado', 81, 81, 'U', null, 1, 'L', null),"
                 "(813, 8103, 'Coletivo 3', 81, 81, 'C', 3, 1, 'L', null),"
                 "(814, 8104, 'Piso', 81, 81, 'L', null, 1, 'L', null),"
                 "(815, 8105, 'Bloqueado', 81, 81, 'U', null, 1, 'B', null),"
                 "(816, 8106, 'Sem mistura', 81, 81, 'L', null, 0, 'L', null),"
                 "(817, 8107, 'Mercado UE', 81, 81, 'L', null, 1, 'L', 1),"
                 "(818, 8108, 'Coletivo 4 cheio', 81, 81, 'C', 4, 1, 'L', null),"
                 "(819, 8109, 'Sem mistura vazio', 81, 81, 'L', null, 0, 'L', null),"
                 "(821, 8201, 'Destino sem mistura', 82, 81, 'L', null, 0, 'L', null)",
                 "insert into orvex_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) values (81, 'Manutenção')",
                 "insert into orvex_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, id_motivo_bloqueio_endereco, tipo, data) "
                 "values (815, 81, 'B', timestamp '2025-03-01 08:00')",
                 "insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara, "
                 "id_endereco_almoxarifado, id_destino_abate) values "
                 "(8201, 'N', 'I', 8001, 81, null, null), (8202, 'N', 'C', 8001, 81, 812, null),"
                 "(8203, 'N', 'I', 8002, 81, 816, null), (8204, 'N', 'I', 8001, 81, 818, null),"
                 "(8205, 'N', 'I', 8001, 81, 818, null), (8206, 'N', 'I', 8001, 81, 818, null),"
                 "(8207, 'N', 'I', 8001, 81, 818, null), (8208, 'M', 'I', null, 81, null, null),"
                 "(8209, 'N', 'E', 8001, 81, null, null), (8210, 'N', 'I', 8001, 81, null, 2),"
                 "(8211, 'N', 'I', 8001, 81, null, 1), (8212, 'N', 'I', 8001, 81, null, null),"
                 "(8213, 'N', 'I', 8001, 81, null, null), (8214, 'N', 'I', 8001, 81, null, null)",
             })
            sql(QString::fromUtf8(c));
        // Every modal in these tests must be the message window. Its text is kept with '\n' turned
        // into '\r', which is why the expected texts use '\r'; clicking SpeedButton1 closes it and
        // its result goes back as exec's would.
        interacao.aoExibirModal = [this](QDialog *d) {
            auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d);
            if (!w) {
                ADD_FAILURE() << "unexpected modal screen " << d->windowTitle().toStdString();
                return int(QDialog::Rejected);
            }
            QString t = w->Panel1->text();
            janela << t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
            w->SpeedButton1->click();
            return w->result();
        };
    }

    QString sql(const QString &comando) { return teste::sql(host, comando); }
    // Returns the pallet's address id as text, or an empty string when it has none, so "no
    // address" compares equal to QString().
    QString enderecoDe(int pallet)
    {
        return sql(QStringLiteral("select coalesce(id_endereco_almoxarifado::text, '') from orvex_pcp.pallet "
                                  "where id_pallet = %1").arg(pallet));
    }
    // The station is the one SetUp gave a scale parameter row, on the "Data_Base" connection.
    static host::Sessao sessao() { return host::Sessao{QStringLiteral("Data_Base"), 1, QStringLiteral("ESTACAO-TESTE"), 1}; }

    // Sets the value and calls the exit handler directly, as the focus leaving the field would.
    void informaEndereco(TF_EnderecamentoPallet &tela, double codigo)
    {
        tela.nEdtEndereco->setValue(codigo);
        tela.nEdtEnderecoExit();
    }

    teste::InteracaoTeste interacao;
    QStringList janela; // texts of the operator message window, in order
};

// Every check of the address field and of a pallet read, with the exact text the operator sees.
TEST_F(EnderecamentoTest, AddressAndPalletChecksShowTheirMessages)
{
    // Shown whenever a pallet is read with no address in place, also after an address was refused,
    // which is why refused addresses list it second.
    const QString informe = QStringLiteral("Atenção!\rÉ necessário informar o Endereço antes de realizar a leitura do Pallet.");
    // janela holds the message window texts, caixa the message box texts; an empty depois means
    // the pallet ends with no address.
    struct Caso {
        const char *nome;
        double endereco;
        QString codigo;
        QStringList janela, caixa;
        int pallet;
        QString depois; // the pallet's address afterwards
    };
    // Worked numbers: "collective full" uses 818, whose four places hold 8204 to 8207; "other
    // product, no mixing" reads 8201 of product 8001 at 816, which holds 8203 of product 8002;
    // "other market" brings market 2 to the market 1 address. Only the last three cases store the
    // pallet, and only the blocked motive goes to a message box.
    const Caso casos[] = {
        {"no address", 0, QStringLiteral("P8201"), {informe}, {}, 8201, QString()},
        {"not numeric", 8104, QStringLiteral("P12A"),
         {QStringLiteral("Etiqueta fora do Padrão de Pallet!\rO N° do Pallet lido \"12A\" deve ser numérico!")}, {}, 8201, QString()},
        {"first character", 8104, QStringLiteral("X8201"),
         {QStringLiteral("Etiqueta fora do Padrão de Pallet!\rA 1° posição deve ser \"P\" e foi lido \"X\"")}, {}, 8201, QString()},
        {"unknown pallet", 8104, QStringLiteral("P8299"), {QStringLiteral("Pallet \"8299\" não encontrado!")}, {}, 8201, QString()},
        {"closed pallet", 8104, QStringLiteral("P8209"),
         {QStringLiteral("Operação não permitida! O Pallet \"8209\" está \"ENCERRADO\" !")}, {}, 8209, QString()},
        {"single taken", 8102, QStringLiteral("P8201"),
         {QStringLiteral("OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Único e já existe um pallet endereçado."), informe},
         {}, 8201, QString()},
        {"collective full", 8108, QStringLiteral("P8201"),
         {QStringLiteral("OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Coletivo com Capacidade para 4 Pallets\r"
                         "e já existe(m) 4 Pallets endereçados."),
          informe},
         {}, 8201, QString()},
        {"blocked", 8105, QStringLiteral("P8201"), {informe},
         {QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"Manutenção\" !")}, 8201, QString()},
        {"unknown address", 9999, QStringLiteral("P8201"), {QStringLiteral("Endereço não encontrado ou não disponível!"), informe},
         {}, 8201, QString()},
        {"other product, no mixing", 8106, QStringLiteral("P8201"),
         {QStringLiteral("Já existem 1 Pallets do Produto 8002 - Produto B endereçadas neste endereço, e não é permitido "
                         "misturar Produtos! Por favor, verifique!")},
         {}, 8201, QString()},
        {"mixed pallet, no mixing", 8109, QStringLiteral("P8208"),
         {QStringLiteral("Em endereços que não permitem misturar produtos, não é permitido endereçar pallets mistos! Por favor, verifique")},
         {}, 8208, QString()},
        {"other market", 8107, QStringLiteral("P8210"),
         {QStringLiteral("Mercado de Destino do Pallet difere do Mercado de Destino do Endereço.")}, {}, 8210, QString()},
        // the mend: an address with a market takes its own market, one without takes every market
        {"same market", 8107, QStringLiteral("P8211"), {}, {}, 8211, QStringLiteral("817")},
        {"address without market", 8104, QStringLiteral("P8210"), {}, {}, 8210, QStringLiteral("814")},
        {"single free", 8101, QStringLiteral("P8201"), {}, {}, 8201, QStringLiteral("811")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        janela.clear();
        interacao.mensagens.clear();
        // A new screen per case, so no address or list carries over from the case before.
        TF_EnderecamentoPallet tela(nullptr, sessao());
        tela.show();
        // Lets the shown screen handle its pending events, so anything it shows at start is
        // already in janela.
        QCoreApplication::processEvents();
        ASSERT_TRUE(janela.isEmpty()) << janela.join(QLatin1Char('|')).toStdString();
        // An address of 0 skips the address step, for the "no address" case.
        if (c.endereco)
            informaEndereco(tela, c.endereco);
        // Feeds the read as the scanner would; its first character decides the kind of label.
        tela.ComDataPacketLeitorPacket(c.codigo);
        EXPECT_EQ(janela, c.janela);
        EXPECT_EQ(interacao.textos(), c.caixa);
        EXPECT_EQ(enderecoDe(c.pallet), c.depois);
        // a refused read leaves the grid as it was; an accepted one shows the pallet
        EXPECT_EQ(tela.grdEndPallet->model()->rowCount(), c.depois.isEmpty() ? 0 : 1);
    }
}

// The scanner path through the keyboard: the address label, then pallets; the list grows and
// each read stores every listed pallet again; Saída ignores address labels and takes pallets out.
TEST_F(EnderecamentoTest, ReadingLabelsStoresTheListAndSaidaTakesOut)
{
    TF_EnderecamentoPallet tela(nullptr, sessao());
    teste::ativa(&tela);
    ASSERT_EQ(QApplication::focusWidget(), tela.EdtCodBar);
    // E814 names address id 814, so the field shows its busca 8104 and the label "Piso"; each P
    // label then stores that pallet there.
    for (const QString &codigo : {QStringLiteral("E814"), QStringLiteral("P8212"), QStringLiteral("P8213")}) {
        teste::digita(tela.EdtCodBar, codigo);
        // Return ends each read typed into the scan field.
        teste::tecla(tela.EdtCodBar, Qt::Key_Return);
    }
    EXPECT_TRUE(janela.isEmpty()) << janela.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tela.nEdtEndereco->Value(), 8104);
    EXPECT_EQ(tela.lblEndereco->text(), QStringLiteral("Piso"));
    EXPECT_EQ(enderecoDe(8212), QStringLiteral("814"));
    EXPECT_EQ(enderecoDe(8213), QStringLiteral("814"));
    EXPECT_EQ(tela.grdEndPallet->model()->rowCount(), 2);
    // The core keeps the pallet numbers in read order.
    EXPECT_EQ(tela.controle().pallets(), (QList<double>{8212, 8213}));
    EXPECT_EQ(QApplication::focusWidget(), tela.EdtCodBar);

    // F7 switches the screen to Saída, which also hides the address panel.
    teste::tecla(&tela, Qt::Key_F7);
    ASSERT_TRUE(tela.rbSaida->isChecked());
    EXPECT_FALSE(tela.pnlEndereco->isVisible());
    EXPECT_EQ(tela.grdEndPallet->model()->rowCount(), 0) << "changing the operation empties the list";
    // In Saída only the P label acts, taking 8212 out; 8213 left the list when the operation
    // changed, so it stays at 814.
    for (const QString &codigo : {QStringLiteral("E811"), QStringLiteral("C81"), QStringLiteral("P8212")})
        tela.ComDataPacketLeitorPacket(codigo);
    EXPECT_TRUE(janela.isEmpty()) << "address and chamber labels are ignored in Saída";
    EXPECT_EQ(enderecoDe(8212), QString());
    EXPECT_EQ(enderecoDe(8213), QStringLiteral("814"));
}

// Station A stored 8212 and 8213 at the collective address of three places; station B took
// them out and stored 8201 there. A's next read stores the whole list again: 8212, 8213, then
// 8214 does not fit. The confirmation is one transaction: none of the three stays stored.
TEST_F(EnderecamentoTest, EntradaFailingOnTheThirdPalletLeavesNoneStored)
{
    TF_EnderecamentoPallet tela(nullptr, sessao());
    tela.show();
    // 8103 is collective address 813, with three places.
    informaEndereco(tela, 8103);
    tela.ComDataPacketLeitorPacket(QStringLiteral("P8212"));
    tela.ComDataPacketLeitorPacket(QStringLiteral("P8213"));
    ASSERT_EQ(enderecoDe(8213), QStringLiteral("813"));

    // A second connection plays station B; its calls commit at once, outside the screen's session.
    PGconn *b = conecta();
    for (const QString &c : {QStringLiteral("CALL pkg_pallet.desalocar_pallet(8212)"),
                             QStringLiteral("CALL pkg_pallet.desalocar_pallet(8213)"),
                             QStringLiteral("CALL pkg_pallet.alocar_pallet(8201, 813, 81)")})
        ASSERT_TRUE(executa(b, c).ok) << c.toStdString();

    // The refusal is thrown out of the read instead of being shown, carrying the server's words
    // plus the cancellation line.
    try {
        tela.ComDataPacketLeitorPacket(QStringLiteral("P8214"));
        ADD_FAILURE() << "the third pallet fits nowhere: the confirmation must fail";
    } catch (const storage::ErroEnderecamento &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Coletivo com Capacidade "
                                               "para 3 Pallets\re já existe(m) 3 Pallets endereçados.\r\rOperação cancelada!"));
    }
    // 8212 and 8213 end with no address: B had taken them out, and the failed confirmation undid
    // their storing again along with 8214's.
    for (int p : {8212, 8213, 8214})
        EXPECT_EQ(enderecoDe(p), QString()) << p;
    // Only B's pallet stays at 813.
    EXPECT_EQ(sql(QStringLiteral("select string_agg(id_pallet::text, ',') from orvex_pcp.pallet where id_endereco_almoxarifado = 813")),
              QStringLiteral("8201"));
    EXPECT_EQ(tela.grdEndPallet->model()->rowCount(), 0) << "a failed Entrada resets the list";
    // The failed confirmation must leave no transaction open on the screen's connection.
    EXPECT_FALSE(db::Database::byName(QStringLiteral("Data_Base")).inTransaction());
}

// With the chamber typed: a new chamber starts a new list even while the grid still shows
// the old one, so the next read confirms only the new pallet; and with the chamber cleared
// the pallet goes to the chamber of the address, not to the chamber typed before.
TEST_F(EnderecamentoTest, ChamberChangesStartANewListAndAClearedChamberFollowsTheAddress)
{
    // Turns the chamber step on, so C labels are taken as chambers.
    sql(QStringLiteral("update orvex_pcp.parametros set informa_camara_enderecamento = 1 where codigo_empresa = 1"));
    QStringList avisos;
    // Every warning and error is recorded; the test expects none.
    storage::AcoesEnderecamento acoes;
    acoes.aviso = [&](const QString &t) { avisos << t; };
    acoes.erro = [&](const QString &t) { avisos << t; };
    storage::EnderecamentoPallet e(sessao(), acoes);

    ASSERT_EQ(e.processaCodigo(QStringLiteral("C81")), storage::ResultadoCodigo::Camara);
    // 8103 is address 813 of chamber 81.
    ASSERT_TRUE(e.informaEndereco(8103));
    ASSERT_EQ(e.processaCodigo(QStringLiteral("P8212")), storage::ResultadoCodigo::Pallet);
    ASSERT_EQ(enderecoDe(8212), QStringLiteral("813"));
    // Another connection takes 8212 out, so storing the old list again would put it back; the
    // checks below prove the new list left it out.
    ASSERT_TRUE(executa(conecta(), QStringLiteral("CALL pkg_pallet.desalocar_pallet(8212)")).ok);
    // back to 81 through 82: the first free address of 81 is proposed again (8103)
    ASSERT_EQ(e.processaCodigo(QStringLiteral("C82")), storage::ResultadoCodigo::Camara);
    ASSERT_EQ(e.processaCodigo(QStringLiteral("C81")), storage::ResultadoCodigo::Camara);
    ASSERT_EQ(e.codigoEndereco(), 8103);
    EXPECT_EQ(e.processaCodigo(QStringLiteral("P8213")), storage::ResultadoCodigo::Pallet);
    EXPECT_EQ(enderecoDe(8213), QStringLiteral("813"));
    EXPECT_EQ(enderecoDe(8212), QString()) << "a pallet of the previous list is not stored again";
    EXPECT_EQ(e.pallets(), QList<double>{8213});
    // The list model shows one row, in step with pallets().
    EXPECT_EQ(e.lista().recordCount(), 1);

    ASSERT_EQ(e.processaCodigo(QStringLiteral("C82")), storage::ResultadoCodigo::Camara);
    // Chamber 0 clears the chamber.
    ASSERT_TRUE(e.informaCamara(0));
    ASSERT_TRUE(e.informaEndereco(8104));
    // 8104 is address 814 of chamber 81, so 8201 must land there with chamber 81, not with 82
    // typed before.
    EXPECT_EQ(e.processaCodigo(QStringLiteral("P8201")), storage::ResultadoCodigo::Pallet);
    EXPECT_EQ(sql(QStringLiteral("select id_endereco_almoxarifado || ' ' || id_camara from orvex_pcp.pallet where id_pallet = 8201")),
              QStringLiteral("814 81"));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
}

// An address chosen in the search brings its chamber: the chamber of an address typed before
// would make the server refuse every read. And with no chamber at all the client's mixing
// check still runs against the address's chamber, so the operator reads its message.
TEST_F(EnderecamentoTest, ChosenAddressSetsItsChamberAndAClearedChamberStillChecksMixing)
{
    QStringList avisos;
    storage::AcoesEnderecamento acoes;
    acoes.aviso = [&](const QString &t) { avisos << t; };
    acoes.erro = [&](const QString &t) { avisos << t; };
    {
        SCOPED_TRACE("chamber follows the chosen address");
        storage::EnderecamentoPallet e(sessao(), acoes);
        // 8104 belongs to chamber 81, which the core takes as its chamber.
        ASSERT_TRUE(e.informaEndereco(8104));
        ASSERT_EQ(e.codigoCamara(), 81);
        ASSERT_TRUE(e.escolheEndereco(8201)); // an address of chamber 82
        // Choosing 8201, address 821, switches the chamber's code, description and id to those of
        // 82.
        EXPECT_EQ(e.codigoCamara(), 82);
        EXPECT_EQ(e.descricaoCamara(), QStringLiteral("Câmara 82"));
        EXPECT_EQ(e.idCamara().toDouble(), 82);
        storage::ResultadoCodigo r = storage::ResultadoCodigo::Recusado;
        // The read must neither throw nor be refused: 8212 ends at 821 in chamber 82.
        EXPECT_NO_THROW(r = e.processaCodigo(QStringLiteral("P8212")));
        EXPECT_EQ(r, storage::ResultadoCodigo::Pallet);
        EXPECT_EQ(sql(QStringLiteral("select id_endereco_almoxarifado || ' ' || id_camara from orvex_pcp.pallet "
                                     "where id_pallet = 8212")),
                  QStringLiteral("821 82"));
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
    }
    {
        SCOPED_TRACE("no chamber given");
        sql(QStringLiteral("update orvex_pcp.parametros set informa_camara_enderecamento = 1 where codigo_empresa = 1"));
        storage::EnderecamentoPallet e(sessao(), acoes);
        // The chamber is cleared before the address, so the only chamber known is the address's
        // own.
        ASSERT_TRUE(e.informaCamara(0));
        ASSERT_TRUE(e.informaEndereco(8106)); // holds a pallet of product 8002, mixing not allowed
        storage::ResultadoCodigo r = storage::ResultadoCodigo::Pallet;
        // A refusal here comes back as Recusado with its message sent to aviso, not as an
        // exception.
        EXPECT_NO_THROW(r = e.processaCodigo(QStringLiteral("P8201")));
        EXPECT_EQ(r, storage::ResultadoCodigo::Recusado);
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Já existem 1 Pallets do Produto 8002 - Produto B endereçadas neste "
                                                     "endereço, e não é permitido misturar Produtos! Por favor, verifique!")});
        EXPECT_EQ(enderecoDe(8201), QString());
    }
}

// The screen's checks pass, and before its call another station fills the address or stores
// another product there: the server refuses under its lock, and the operator reads the same
// words the screen shows for that condition (here when the next read meets it), followed by
// "Operação cancelada!".
TEST_F(EnderecamentoTest, ServerRefusalsUnderTheLockSpeakTheScreensWords)
{
    // 8220 carries product 8002 and no address; it puts another product at 819 (busca 8109), where
    // mixing is off.
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara) "
                       "values (8220, 'N', 'I', 8002, 81)"));
    struct Caso {
        const char *nome;
        double endereco;
        QStringList outraEstacao; // run once the screen's mixing check has passed
        QString mensagem;
    };
    // 8103 is filled by three pallets, 8101 by one, and 8109 gets 8220; in each case the screen's
    // own checks have passed before the other station acts.
    const Caso casos[] = {
        {"collective filled", 8103,
         {QStringLiteral("CALL pkg_pallet.alocar_pallet(8212, 813, 81)"), QStringLiteral("CALL pkg_pallet.alocar_pallet(8213, 813, 81)"),
          QStringLiteral("CALL pkg_pallet.alocar_pallet(8214, 813, 81)")},
         QStringLiteral("OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Coletivo com Capacidade para 3 Pallets\r"
                        "e já existe(m) 3 Pallets endereçados.")},
        {"single taken", 8101, {QStringLiteral("CALL pkg_pallet.alocar_pallet(8212, 811, 81)")},
         QStringLiteral("OPERAÇÃO NÃO PERMITIDA!\rEndereço Almoxarifado é do tipo Único e já existe um pallet endereçado.")},
        {"another product where mixing is not allowed", 8109, {QStringLiteral("CALL pkg_pallet.alocar_pallet(8220, 819, 81)")},
         QStringLiteral("Já existem 1 Pallets do Produto 8002 - Produto B endereçadas neste endereço, e não é permitido "
                        "misturar Produtos! Por favor, verifique!")},
    };
    // The other station's connection, shared by every case.
    PGconn *outra = conecta();
    db::Database &banco = db::Database::byName(QStringLiteral("Data_Base"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every pallet the cases use is taken out first, so each case starts from empty addresses;
        // this also succeeds for pallets with no address.
        for (int p : {8212, 8213, 8214, 8220, 8201})
            ASSERT_TRUE(executa(outra, QStringLiteral("CALL pkg_pallet.desalocar_pallet(%1)").arg(p)).ok);
        QStringList avisos;
        storage::AcoesEnderecamento acoes;
        acoes.aviso = [&](const QString &t) { avisos << t; };
        acoes.erro = [&](const QString &t) { avisos << t; };
        // A fresh core per case, so nothing of the previous case's list remains.
        storage::EnderecamentoPallet e(sessao(), acoes);
        ASSERT_TRUE(e.informaEndereco(c.endereco));
        bool feito = false;
        // Sees each statement the core sends; at the first whose text has QTDE_PALLETS the other
        // station runs and commits its commands, and feito keeps that to once.
        banco.aoExecutar = [&](const QByteArray &sql, const QVector<Oid> &, const db::Database::Values *, qint64) {
            if (feito || !sql.contains("QTDE_PALLETS"))
                return;
            feito = true;
            for (const QString &comando : c.outraEstacao)
                EXPECT_TRUE(executa(outra, comando).ok) << comando.toStdString();
        };
        QString erro;
        try {
            // The server refuses under its lock and the refusal is thrown with the screen's
            // wording.
            e.processaCodigo(QStringLiteral("P8201"));
        } catch (const storage::ErroEnderecamento &x) {
            erro = x.mensagem();
        }
        // The hook captures the case's locals by reference, so it is removed before they go out of
        // scope.
        banco.aoExecutar = nullptr;
        EXPECT_TRUE(feito);
        EXPECT_EQ(erro, c.mensagem + QStringLiteral("\r\rOperação cancelada!"));
        EXPECT_EQ(enderecoDe(8201), QString());
        // the same condition met by the screen itself
        e.informaEndereco(c.endereco);
        // For the full single and collective addresses the message already comes from
        // informaEndereco; the mixing case needs a read to reach it.
        if (avisos.isEmpty())
            e.processaCodigo(QStringLiteral("P8201"));
        // value(0) gives an empty string when nothing was reported, so a missing message fails
        // here.
        EXPECT_EQ(avisos.value(0), c.mensagem);
    }
}

// Stations on their own connections store pallets at one address at the same moment: a single
// address ends with one pallet, a collective one of three places with three.
TEST_F(EnderecamentoTest, RacingStationsNeverOverfillAnAddress)
{
    // Twelve free pallets, 8230 to 8241, six for each case.
    sql(QStringLiteral("insert into orvex_pcp.pallet (id_pallet, tipo, situacao, sequencial_produto, id_camara) "
                       "select g, 'N', 'I', 8001, 81 from generate_series(8230, 8241) g"));
    struct Caso {
        int endereco, limite;
    };
    int primeiro = 8230;
    // 811 is a single address, 813 a collective one of three places.
    for (const Caso &c : {Caso{811, 1}, Caso{813, 3}}) {
        SCOPED_TRACE(c.endereco);
        const int estacoes = 6;
        std::vector<PGconn *> conexoes;
        for (int i = 0; i < estacoes; ++i)
            conexoes.push_back(conecta());
        // Each thread waits until all six have arrived, so the six calls start together.
        std::latch largada(estacoes);
        std::vector<Chamada> resultados(estacoes);
        std::vector<std::thread> threads;
        for (int i = 0; i < estacoes; ++i)
            threads.emplace_back([&, i] {
                largada.arrive_and_wait();
                // Case 811 stores 8230 to 8235, case 813 stores 8236 to 8241.
                resultados[i] = executa(conexoes[i], QStringLiteral("CALL pkg_pallet.alocar_pallet($1, $2, 81)"),
                                        {QString::number(primeiro + i), QString::number(c.endereco)});
            });
        for (std::thread &t : threads)
            t.join();
        int aceitos = 0;
        for (const Chamada &r : resultados)
            aceitos += r.ok ? 1 : 0;
        // Exactly limite calls succeed and exactly limite pallets end at the address; the other
        // calls are refused.
        EXPECT_EQ(aceitos, c.limite);
        EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet where id_endereco_almoxarifado = %1").arg(c.endereco)),
                  QString::number(c.limite));
        // Moves on to pallets no earlier case has used.
        primeiro += estacoes;
    }
}

// The market rule held by the server for any caller: an address without a market takes every
// pallet; one with a market takes pallets of that market or of none.
TEST_F(EnderecamentoTest, ServerComparesThePalletMarketWithTheAddressMarket)
{
    struct Caso {
        const char *mercadoEndereco;
        const char *mercadoPallet;
        bool aceito;
    };
    // Pairs of address market and pallet market, "null" meaning none: only market 1 against market
    // 2 is refused.
    const Caso casos[] = {
        {"null", "null", true}, {"null", "2", true}, {"1", "null", true}, {"1", "1", true}, {"1", "2", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.mercadoEndereco) + "/" + c.mercadoPallet);
        // The text is placed into the SQL, so "null" becomes SQL NULL.
        sql(QStringLiteral("update orvex_mat.endereco_almoxarifado set id_destino_abate = %1 where id_endereco_almoxarifado = 814")
                .arg(QLatin1String(c.mercadoEndereco)));
        // The pallet is taken off its address by hand each time, so every call is a fresh store.
        sql(QStringLiteral("update orvex_pcp.pallet set id_endereco_almoxarifado = null, id_destino_abate = %1 where id_pallet = 8212")
                .arg(QLatin1String(c.mercadoPallet)));
        // Called on the fixture connection directly, with no client check before it.
        const Chamada r = executa(host, QStringLiteral("CALL pkg_pallet.alocar_pallet(8212, 814, 81)"));
        EXPECT_EQ(r.ok, c.aceito) << r.mensagem.toStdString();
        if (!c.aceito) {
            EXPECT_EQ(r.mensagem, QStringLiteral("Mercado de Destino do Pallet: 8212 difere do Mercado de Destino do Endereço."));
        }
    }
}

// ---- box transfer ----

class TransferenciaTest : public EnderecamentoTest {
protected:
    void SetUp() override
    {
        EnderecamentoTest::SetUp();
        // With no connection from the base fixture the boxes are not inserted.
        if (!host)
            return;
        // five boxes in chamber 81: four of product 8001, the last of 8002; one already shipped
        sql(QStringLiteral("insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                           "codigo_empresa, id_camara, peso, data_producao, expedido) "
                           "select g, 'T' || g, case when g = 880005 then 8002 else 8001 end, 1, 81, 10, "
                           "date '2025-03-03', case when g = 880006 then 1 else 0 end "
                           "from generate_series(880001, 880006) g"));
    }

    // One entry per box, "id:chamber:address" with '-' for no address, in id order, so a whole
    // layout compares as one string.
    QString ondeEstao()
    {
        return sql(QStringLiteral("select string_agg(id_lote_entrada || ':' || id_camara || ':' || "
                                  "coalesce(id_endereco_almoxarifado::text, '-'), ',' order by id_lote_entrada) "
                                  "from orvex_pcp.lote_entrada where id_lote_entrada between 880001 and 880006"));
    }

    // The origin is always chamber 81. The exit handlers run in the order of the operator's
    // fields; an address of 0 leaves the destination without an address, shown as "-".
    void destino(TF_EnderecamentoCaixaTransferencia &tela, double camara, double endereco)
    {
        tela.EditOrigem->setValue(81);
        tela.EditOrigemExit();
        tela.EditDestino->setValue(camara);
        tela.EditDestinoExit();
        tela.edtEnderecoDestino->setValue(endereco);
        tela.edtEnderecoDestinoExit();
    }
};

TEST_F(TransferenciaTest, ListsStockBoxesAndMovesThemAllToTheDestination)
{
    const QString antes = ondeEstao();
    TF_EnderecamentoCaixaTransferencia tela(nullptr, sessao());
    tela.show();
    destino(tela, 82, 0);
    EXPECT_EQ(tela.Label4->text(), QStringLiteral("Câmara 82"));
    EXPECT_EQ(tela.lblEnderecoDestino->text(), QStringLiteral("-"));
    // Transferring before any search only asks the operator to refresh the boxes.
    tela.SpeedButton1Click();
    EXPECT_EQ(interacao.textos(), QStringList{QStringLiteral("Atenção Atualize as caixas, clicando em Localizar!")});

    tela.btnLocalizarClick();
    EXPECT_EQ(tela.grdCaixas->model()->rowCount(), 5) << "the shipped box is not listed";
    interacao.mensagens.clear();
    // The confirmation question is answered Sim.
    interacao.respostas = {host::mrSim};
    tela.SpeedButton1Click();
    EXPECT_EQ(interacao.textos(), QStringList{QStringLiteral("Todas as caixas da Câmara 81 - Câmara 81 serão transferidas para "
                                                             "a Câmara 82 - Câmara 82! Deseja continuar?")});
    EXPECT_NE(ondeEstao(), antes);
    // The five stock boxes go to chamber 82 with no address; shipped 880006 stays in 81.
    EXPECT_EQ(ondeEstao(), QStringLiteral("880001:82:-,880002:82:-,880003:82:-,880004:82:-,880005:82:-,880006:81:-"));
    // One open addressing record per moved box.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.enderecamento_caixa where data_saida is null and id_camara = 82")),
              QStringLiteral("5"));
    EXPECT_EQ(tela.grdCaixas->model()->rowCount(), 0) << "listed again: the origin is empty";
    EXPECT_TRUE(tela.lblCamara->text().isEmpty());
}

// Each box is committed as it is moved. A refusal (the client's mixing check) or a server
// error ends the transfer at that box and the boxes moved before it stay moved; the error
// names the box. A box another station moved, shipped or cancelled after the list was made is
// skipped, and one warning names the skipped boxes.
TEST_F(TransferenciaTest, TransferStopsAtAFailedBoxAndKeepsTheBoxesMovedBeforeIt)
{
    // a server error for one box only, from outside the transfer
    sql(QStringLiteral("create function public.falha_teste() returns trigger language plpgsql as $$ begin "
                       "if new.id_lote_entrada = 880003 and current_setting('teste.falha', true) = '1' then "
                       "raise exception 'Falha de teste na caixa'; end if; return new; end $$"));
    // Fires on each insert into the addressing records; current_setting with true gives NULL when
    // the setting was never made, so only a session that set teste.falha to '1' fails, and only at
    // box 880003.
    sql(QStringLiteral("create trigger falha_teste before insert on orvex_pcp.enderecamento_caixa "
                       "for each row execute function public.falha_teste()"));
    struct Caso {
        const char *nome;
        double endereco; // destination address in chamber 82 (0 none)
        QStringList antesDeTransferir; // by another station, after the list was made
        QString depois;                // where the boxes are afterwards
        QStringList janela, avisos;
        QString erro;
        int transferidas;
    };
    // Worked numbers: with address 821, where mixing is off, boxes 880001 to 880004 of product
    // 8001 move and 880005 of 8002 is refused, so 4. The server error case moves 880001 and 880002
    // and then fails, so 2. In the last case the screen moves only 880001 and 880005, so 2 again,
    // with one warning naming three boxes.
    const Caso casos[] = {
        {"mixing refused at the first box of another product", 8201, {},
         QStringLiteral("880001:82:821,880002:82:821,880003:82:821,880004:82:821,880005:81:-,880006:81:-"),
         {QStringLiteral("Já existem 4 Caixas/Peças do Produto 8001 - Produto A endereçadas neste endereço, e não é "
                         "permitido misturar Produtos! Por favor, verifique!")},
         {}, QString(), 4},
        {"server error at the third box", 0, {QStringLiteral("set teste.falha = '1'")},
         QStringLiteral("880001:82:-,880002:82:-,880003:81:-,880004:81:-,880005:81:-,880006:81:-"), {}, {},
         QStringLiteral("Erro ao transferir a caixa T880003. As caixas anteriores foram transferidas.\rFalha de teste na caixa"),
         2},
        {"moved, shipped and cancelled meanwhile", 0,
         {QStringLiteral("CALL pkg_enderecamento_caixa.transferir_caixa_camara_end(82, 880002, null)"),
          QStringLiteral("update orvex_pcp.lote_entrada set expedido = 1 where id_lote_entrada = 880003"),
          QStringLiteral("update orvex_pcp.lote_entrada set cancelado = 1 where id_lote_entrada = 880004")},
         QStringLiteral("880001:82:-,880002:82:-,880003:81:-,880004:81:-,880005:82:-,880006:81:-"), {},
         {QStringLiteral("Caixas não transferidas porque não estão mais onde a lista mostrava (outra estação as moveu, "
                         "expediu ou cancelou):\rT880002, T880003, T880004")},
         QString(), 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Restores every box and empties the records, so each case starts from the same five
        // listed boxes.
        sql(QStringLiteral("delete from orvex_pcp.enderecamento_caixa"));
        sql(QStringLiteral("update orvex_pcp.lote_entrada set id_camara = 81, id_endereco_almoxarifado = null, "
                           "cancelado = 0, expedido = case when id_lote_entrada = 880006 then 1 else 0 end "
                           "where id_lote_entrada between 880001 and 880006"));
        janela.clear();
        interacao.mensagens.clear();
        interacao.respostas = {host::mrSim};
        TF_EnderecamentoCaixaTransferencia tela(nullptr, sessao());
        tela.show();
        destino(tela, 82, c.endereco);
        tela.btnLocalizarClick();
        ASSERT_EQ(tela.grdCaixas->model()->rowCount(), 5);
        // Each case's other station opens a connection of its own.
        PGconn *outra = conecta();
        for (const QString &comando : c.antesDeTransferir) {
            // the failure is armed on the screen's connection, the other changes made by another station
            if (comando.startsWith(QLatin1String("set ")))
                sql(comando);
            else
                ASSERT_TRUE(executa(outra, comando).ok) << comando.toStdString();
        }
        QString erro;
        try {
            // A server error leaves the transfer as a DatabaseError.
            tela.SpeedButton1Click();
        } catch (const db::DatabaseError &e) {
            erro = e.message();
        }
        // The setting lives in the session, so it is cleared for the next case.
        sql(QStringLiteral("set teste.falha = '0'"));
        EXPECT_EQ(erro, c.erro);
        EXPECT_EQ(janela, c.janela);
        // The first message box text is the confirmation question.
        const QStringList caixas = interacao.textos().mid(1); // after the question
        EXPECT_EQ(caixas, c.avisos);
        EXPECT_EQ(ondeEstao(), c.depois);
        // one open record per box moved, where the box is
        EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.enderecamento_caixa ec "
                                     "join orvex_pcp.lote_entrada l on l.id_lote_entrada = ec.id_lote_entrada "
                                     "where ec.data_saida is null and ec.id_camara = l.id_camara "
                                     "and ec.id_endereco_almoxarifado is not distinct from l.id_endereco_almoxarifado")),
                  sql(QStringLiteral("select count(*) from orvex_pcp.enderecamento_caixa")));
        EXPECT_EQ(tela.controle().transferidas(), c.transferidas);
        EXPECT_FALSE(db::Database::byName(QStringLiteral("Data_Base")).inTransaction());
    }
}

// The transfer procedure's refusals for any caller: the mixing refusal in the transfer
// screen's words, chambers named by their code.
TEST_F(TransferenciaTest, ServerRefusalsOfABoxTransfer)
{
    sql(QStringLiteral("insert into orvex_mat.camara (id_camara, codigo_camara, descricao, codigo_empresa, ativo) "
                       "values (83, 830, 'Câmara 830', 1, 1), (84, 840, 'Câmara 840', 1, 0)"));
    ASSERT_TRUE(executa(host, QStringLiteral("CALL pkg_enderecamento_caixa.transferir_caixa_camara_end(82, 880001, 821)")).ok);
    struct Caso {
        const char *nome;
        QString chamada;
        QString mensagem;
    };
    const Caso casos[] = {
        {"another product where mixing is not allowed",
         QStringLiteral("CALL pkg_enderecamento_caixa.transferir_caixa_camara_end(82, 880005, 821)"),
         QStringLiteral("Já existem 1 Caixas/Peças do Produto 8001 - Produto A endereçadas neste endereço, e não é permitido "
                        "misturar Produtos! Por favor, verifique!")},
        {"address of another chamber", QStringLiteral("CALL pkg_enderecamento_caixa.transferir_caixa_camara_end(83, 880002, 821)"),
         QStringLiteral("O endereço 8201 não pertence à câmara informada (830)!")},
        {"inactive chamber", QStringLiteral("CALL pkg_enderecamento_caixa.transferir_caixa_camara_end(84, 880002, null)"),
         QStringLiteral("Câmara 840 não cadastrada ou inativa!")},
    };
    const QString antes = ondeEstao();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Chamada r = executa(host, c.chamada);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(ondeEstao(), antes);
    }
}

// A refusal's message waits for the operator only after the transaction it was met in has
// ended: meanwhile another station can lock the pallets, the address and the boxes.
TEST_F(TransferenciaTest, RefusalsWaitForTheOperatorWithoutHoldingLocks)
{
    PGconn *outra = conecta();
    // Tries to lock each row from another connection without waiting; a row still locked by the
    // core's transaction fails at once, and its description is returned.
    auto livres = [&](const QStringList &linhas) {
        QStringList presos;
        for (const QString &l : linhas)
            if (!executa(outra, QStringLiteral("select 1 from %1 for update nowait").arg(l)).ok)
                presos << l;
        return presos;
    };
    QStringList presos;
    {
        SCOPED_TRACE("transfer refused for mixing");
        storage::AcoesTransferencia acoes;
        acoes.pergunta = [](const QString &) { return true; };
        // Runs while the refusal is shown, the moment the locks must already be released.
        acoes.mensagem = [&](const QString &) {
            presos << livres({QStringLiteral("orvex_mat.endereco_almoxarifado where id_endereco_almoxarifado = 821"),
                              QStringLiteral("orvex_pcp.lote_entrada where id_lote_entrada = 880005")});
        };
        storage::TransferenciaCaixa t(sessao(), acoes);
        // 8201 is address 821 of chamber 82, where mixing is off.
        ASSERT_TRUE(t.informaCamaraOrigem(81) && t.informaCamaraDestino(82) && t.informaEnderecoDestino(8201));
        t.localiza();
        EXPECT_FALSE(t.transfere());
        // Boxes 880001 to 880004 moved before 880005 was refused.
        EXPECT_EQ(t.transferidas(), 4);
    }
    {
        SCOPED_TRACE("confirmation refused for mixing by a listed pallet");
        QStringList avisos;
        storage::AcoesEnderecamento acoes;
        acoes.aviso = [&](const QString &t) {
            avisos << t;
            presos << livres({QStringLiteral("orvex_pcp.pallet where id_pallet in (8212, 8213)")});
        };
        storage::EnderecamentoPallet e(sessao(), acoes);
        // 8109 is empty address 819.
        ASSERT_TRUE(e.informaEndereco(8109)); // no mixing
        ASSERT_EQ(e.processaCodigo(QStringLiteral("P8212")), storage::ResultadoCodigo::Pallet);
        ASSERT_EQ(e.processaCodigo(QStringLiteral("P8213")), storage::ResultadoCodigo::Pallet);
        // another product on one of them, by hand
        sql(QStringLiteral("update orvex_pcp.pallet set sequencial_produto = 8002 where id_pallet = 8213"));
        // Confirming stores the whole list again and meets the mixed products; the warning that
        // makes it return false is where the locks are checked.
        EXPECT_FALSE(e.confirma());
        EXPECT_EQ(avisos, QStringList{QStringLiteral("Já existem 2 Pallets do Produto 8002 - Produto B endereçadas neste "
                                                     "endereço, e não é permitido misturar Produtos! Por favor, verifique!")});
    }
    // Any row that could not be locked while a message waited is listed here.
    EXPECT_TRUE(presos.isEmpty()) << presos.join(QLatin1Char('|')).toStdString();
}

// Inside the host's transaction the transfer works in savepoints: the box that failed is
// undone, the boxes before it are kept, and only the host's commit makes them visible.
TEST_F(TransferenciaTest, InsideTheHostsTransactionBoxesAreSavepointsTheHostCommits)
{
    // Fails every insert for box 880003, with no session setting needed.
    sql(QStringLiteral("create function public.falha_teste() returns trigger language plpgsql as $$ begin "
                       "if new.id_lote_entrada = 880003 then raise exception 'Falha de teste na caixa'; end if; "
                       "return new; end $$"));
    sql(QStringLiteral("create trigger falha_teste before insert on orvex_pcp.enderecamento_caixa "
                       "for each row execute function public.falha_teste()"));
    const QString antes = ondeEstao();
    interacao.respostas = {host::mrSim};
    TF_EnderecamentoCaixaTransferencia tela(nullptr, sessao());
    tela.show();
    destino(tela, 82, 0);
    tela.btnLocalizarClick();
    db::Database &banco = db::Database::byName(QStringLiteral("Data_Base"));
    // Opens a transaction on the fixture connection before the transfer, standing for the host's
    // own.
    sql(QStringLiteral("begin"));
    sql(QStringLiteral("update orvex_pcp.parametros set mensagem_automatica = 0 where codigo_empresa = 1"));
    // The failing box throws after 880001 and 880002 were moved in their own savepoints.
    EXPECT_THROW(tela.SpeedButton1Click(), db::DatabaseError);
    EXPECT_TRUE(banco.inTransaction()) << "the host's transaction is the host's to end";
    // PQTRANS_INTRANS rather than PQTRANS_INERROR shows the failed box was rolled back to its
    // savepoint, so the transaction can still run statements.
    EXPECT_EQ(PQtransactionStatus(host), PQTRANS_INTRANS) << "and it is still usable";
    PGconn *outra = conecta();
    // Another connection must still see all six boxes in chamber 81.
    EXPECT_EQ(teste::sql(outra, QStringLiteral("select string_agg(id_lote_entrada || ':' || id_camara, ',' order by id_lote_entrada) "
                                               "from orvex_pcp.lote_entrada where id_lote_entrada between 880001 and 880006")),
              QStringLiteral("880001:81,880002:81,880003:81,880004:81,880005:81,880006:81"))
        << "nothing is seen before the host commits";
    sql(QStringLiteral("commit"));
    EXPECT_NE(ondeEstao(), antes);
    // After the commit 880001 and 880002 are in 82; the failed 880003 and the later boxes are
    // still in 81.
    EXPECT_EQ(ondeEstao(), QStringLiteral("880001:82:-,880002:82:-,880003:81:-,880004:81:-,880005:81:-,880006:81:-"));
    EXPECT_EQ(tela.controle().transferidas(), 2);
}

// ---- transfers against addressing ----

// Stations on connections of their own: two store pallets 8212 and 8213 at an address of
// chamber 81 or 82 and take them out again, while two move every box of one chamber to the
// other chamber's address and back. The transfers reach the same boxes (those of the pallets)
// and the same addresses. No station ever fails (a lock cycle broken by the server would),
// and afterwards every box's place agrees with its open addressing record.
TEST_F(EnderecamentoTest, TransfersRacingAddressingNeverDeadlockAndLeaveTheTablesConsistent)
{
    // Adds floor address 822 (busca 8202) in chamber 82 and fourteen boxes in chamber 81: five on
    // 8212, five on 8213 and four loose.
    for (const char *c : {
             "insert into orvex_mat.endereco_almoxarifado (id_endereco_almoxarifado, busca, descricao, id_camara, "
             "codigo_almoxarifado, tipo_endereco, numero_posicoes, permite_misturar_produtos, situacao) values "
             "(822, 8202, 'Piso 82', 82, 81, 'L', null, 1, 'L')",
             // five boxes on each pallet, four loose, all in chamber 81
             "insert into orvex_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, "
             "id_camara, id_pallet, peso, data_producao) "
             "select g, 'R' || g, 8001, 1, 81, case when g <= 881005 then 8212 when g <= 881010 then 8213 end, 10, "
             "date '2025-03-03' from generate_series(881001, 881014) g",
         })
        sql(QString::fromUtf8(c));
    // Each box's pallet before the race, compared at the end.
    const QString palletsAntes = sql(QStringLiteral(
        "select string_agg(id_lote_entrada || ':' || coalesce(id_pallet::text, '-'), ',' order by id_lote_entrada) "
        "from orvex_pcp.lote_entrada where id_lote_entrada between 881001 and 881014"));

    const QString base = conninfo();
    // Guards falhas, which four threads append to.
    std::mutex guarda;
    QStringList falhas;
    // One station: its own connection, its own core object, every operator message kept.
    auto estacao = [&](int n, const std::function<void(const host::Sessao &)> &trabalho) {
        const QString nome = QStringLiteral("Estacao%1").arg(n);
        try {
            db::Database banco(nome);
            banco.setConnectionString(base);
            banco.open();
            banco.execDirect(QStringLiteral("SET lock_timeout = '30s'"));
            trabalho(host::Sessao{nome, 1, QStringLiteral("ESTACAO-TESTE"), 1});
        } catch (const db::DatabaseError &e) {
            std::lock_guard trava(guarda);
            falhas << nome + QStringLiteral(" ") + e.sqlState() + QStringLiteral(": ") + e.message();
        } catch (const storage::ErroEnderecamento &e) {
            std::lock_guard trava(guarda);
            falhas << nome + QStringLiteral(": ") + e.mensagem();
        } catch (const std::exception &e) {
            std::lock_guard trava(guarda);
            falhas << nome + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    };
    // Any operator message from a station is recorded as a failure too.
    auto anota = [&](const QString &t) {
        std::lock_guard trava(guarda);
        falhas << t;
    };
    constexpr int rodadas = 20;
    // Twenty rounds of Entrada of both pallets at the address, then Saída of both in reverse
    // order; a refused address ends the station's loop.
    auto enderecamento = [&](double endereco) {
        return [&, endereco](const host::Sessao &sessao) {
            storage::AcoesEnderecamento acoes;
            acoes.aviso = anota;
            acoes.erro = anota;
            storage::EnderecamentoPallet e(sessao, acoes);
            for (int r = 0; r < rodadas; ++r) {
                e.defineOperacao(QLatin1Char('E'));
                if (!e.informaEndereco(endereco))
                    return;
                for (const QString &p : {QStringLiteral("P8212"), QStringLiteral("P8213")})
                    e.processaCodigo(p);
                e.defineOperacao(QLatin1Char('S'));
                for (const QString &p : {QStringLiteral("P8213"), QStringLiteral("P8212")})
                    e.processaCodigo(p);
            }
        };
    };
    // Twenty rounds of searching the origin and transferring every box found to the destination
    // address.
    auto transferencia = [&](double origem, double destino, double endereco) {
        return [&, origem, destino, endereco](const host::Sessao &sessao) {
            storage::AcoesTransferencia acoes;
            acoes.informacao = anota;
            acoes.mensagem = anota;
            acoes.advertencia = [](const QString &) {}; // an origin emptied by the other station
            acoes.pergunta = [](const QString &) { return true; };
            storage::TransferenciaCaixa t(sessao, acoes);
            if (!t.informaCamaraOrigem(origem) || !t.informaCamaraDestino(destino) || !t.informaEnderecoDestino(endereco))
                return;
            for (int r = 0; r < rodadas; ++r) {
                t.localiza();
                t.transfere();
            }
        };
    };
    std::latch largada(4);
    std::vector<std::thread> estacoes;
    // The addresses are 814 (busca 8104, chamber 81) and 822 (busca 8202, chamber 82); each
    // transfer sends boxes to the other addressing station's address, so all four stations reach
    // the same boxes and addresses.
    const std::function<void(const host::Sessao &)> trabalhos[] = {
        enderecamento(8104), enderecamento(8202), transferencia(81, 82, 8202), transferencia(82, 81, 8104)};
    for (int i = 0; i < 4; ++i)
        estacoes.emplace_back([&, i] {
            largada.arrive_and_wait();
            estacao(i + 1, trabalhos[i]);
        });
    for (std::thread &t : estacoes)
        t.join();
    // A deadlock broken by the server or a lock timeout would appear here.
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n")).toStdString();

    // every box's place is its open record's, and a box at an address has one
    EXPECT_EQ(sql(QStringLiteral(
                  "select count(*) from orvex_pcp.lote_entrada l "
                  "left join orvex_pcp.enderecamento_caixa ec on ec.id_lote_entrada = l.id_lote_entrada and ec.data_saida is null "
                  "where l.id_lote_entrada between 881001 and 881014 "
                  "and (l.id_endereco_almoxarifado is not null and ec.id_lote_entrada is null "
                  "  or ec.id_lote_entrada is not null and (ec.id_camara is distinct from l.id_camara "
                  "      or ec.id_endereco_almoxarifado is distinct from l.id_endereco_almoxarifado))")),
              QStringLiteral("0"));
    // a box at an address is in that address's chamber; a stored pallet too
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.lote_entrada l "
                                 "join orvex_mat.endereco_almoxarifado e on e.id_endereco_almoxarifado = l.id_endereco_almoxarifado "
                                 "where l.id_lote_entrada between 881001 and 881014 and l.id_camara <> e.id_camara")),
              QStringLiteral("0"));
    // A stored pallet's chamber must match the chamber of its address.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.pallet p "
                                 "join orvex_mat.endereco_almoxarifado e on e.id_endereco_almoxarifado = p.id_endereco_almoxarifado "
                                 "where p.id_pallet in (8212, 8213) and p.id_camara <> e.id_camara")),
              QStringLiteral("0"));
    // every box stays on its pallet, in one of the two chambers
    EXPECT_EQ(sql(QStringLiteral(
                  "select string_agg(id_lote_entrada || ':' || coalesce(id_pallet::text, '-'), ',' order by id_lote_entrada) "
                  "from orvex_pcp.lote_entrada where id_lote_entrada between 881001 and 881014")),
              palletsAntes);
    // All fourteen boxes end in one of the two chambers.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from orvex_pcp.lote_entrada "
                                 "where id_lote_entrada between 881001 and 881014 and id_camara in (81, 82)")),
              QStringLiteral("14"));
}

} // namespace
