/*
 * Exercises the pallet inquiry against a prepared test database: the TF_ConsultaPallet screen
 * driven through its two numeric edits, the EnderecosPallet query it reads from, and the inquiry
 * opened as a modal from the addressing screen. SetUp changes the shared data first, and every
 * test reads the first column of the resulting grid or query, so the expected address lists depend
 * on those rows. The modal test depends on InteracaoTeste catching the dialog and answering it in
 * the test's place.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "shared_ui/Mensagens.h"
#include "shared_ui/TNumEdit.h"
#include "storage/EnderecosPallet.h"
#include "storage/TF_ConsultaPallet.h"
#include "storage/TF_EnderecamentoPallet.h"
#include "support/BancoTeste.h"
#include "support/ConfiguracaoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {

// The demo plant: pallet 3 (Acém, complete) at "C03 Rua A Nível 1", pallets 901 and 902
// (Acém) in the collective "C03 Corredor C (3 posições)". Besides: closed pallet 5 at "C01
// Piso", and "C03 Rua A Nível 2" marked taken with no pallet.
class ConsultaPalletTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // With no connection from the base fixture there is nothing to prepare, so the data
        // changes are skipped.
        if (!host)
            return;
        // These rows give the negative cases: the grid lists addresses by their open pallets, so
        // neither the closed pallet's address nor an allocated but empty address may appear.
        for (const char *c : {
                 "call pkg_orvex.set_empresa(1)",
                 "update orvex_pcp.pallet set id_endereco_almoxarifado = 4 where id_pallet = 5",
                 "update orvex_mat.endereco_almoxarifado set alocado = 1 where id_endereco_almoxarifado = 2",
             })
            teste::sql(host, QString::fromUtf8(c));
    }

    // Collects column 0 of every row in model order; a model with no rows gives an empty list,
    // which is what the cases with no matching address expect.
    static QStringList lista(QAbstractItemModel *m)
    {
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 0).data().toString();
        return l;
    }

    // Records the titles of the modal dialogs shown (modais) and lets a test answer them through
    // aoExibirModal.
    teste::InteracaoTeste interacao;
    teste::SonsTeste sons;
    teste::ConfiguracaoTeste config;
};

// Expected texts of the grid's first column; unfiltered, the grid lists the collective before Rua
// A, and the comparisons below depend on that order.
const QString kRuaA1 = QStringLiteral("C03 Rua A Nível 1");
const QString kCorredorC = QStringLiteral("C03 Corredor C (3 posições)");

TEST_F(ConsultaPalletTest, AddressesHoldingOpenPalletsByPalletAndProduct)
{
    TF_ConsultaPallet tela(host::Sessao::daTela());
    teste::ativa(&tela);
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Consulta Pallet"));
    EXPECT_EQ(tela.B_Sair->text(), QStringLiteral("F2-&Sair"));
    EXPECT_EQ(tela.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ENDEREÇO"));
    EXPECT_EQ(tela.Label3->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(QApplication::focusWidget(), tela.NumEdit1) << "the window takes the keyboard";
    // Unfiltered, only the two addresses holding open pallets appear.
    EXPECT_EQ(lista(tela.DBGrid1->model()), (QStringList{kCorredorC, kRuaA1}));

    struct Caso {
        QString pallet, produto;
        QString descricao;
        QStringList enderecos;
    };
    const Caso casos[] = {
        {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("<Todos>"), {kRuaA1}},
        {QStringLiteral("902"), QStringLiteral("0"), QStringLiteral("<Todos>"), {kCorredorC}},
        {QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("<Todos>"), {}}, // closed
        {QStringLiteral("0"), QStringLiteral("20101"), QStringLiteral("Acém Congelado Cx 25kg"), {kCorredorC, kRuaA1}},
        {QStringLiteral("0"), QStringLiteral("10102"), QStringLiteral("Contrafilé Resfriado Cx 25kg"), {}},
        {QStringLiteral("3"), QStringLiteral("20101"), QStringLiteral("Acém Congelado Cx 25kg"), {kRuaA1}},
        {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("<Todos>"), {kCorredorC, kRuaA1}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.pallet + QLatin1Char('/') + c.produto).toStdString());
        // Typed as the operator types: each edit's exit runs when the focus leaves it.
        tela.NumEdit1->setFocus();
        // Selecting first makes the typed digits replace the previous case's number, so typing
        // "902" after "3" leaves 902 and not 3902.
        tela.NumEdit1->selectAll();
        teste::digita(tela.NumEdit1, c.pallet);
        tela.NumEdit2->setFocus();
        tela.NumEdit2->selectAll();
        teste::digita(tela.NumEdit2, c.produto);
        // Moving the focus away from NumEdit2 is what applies the product filter before the label
        // and grid are read.
        tela.NumEdit1->setFocus();
        EXPECT_EQ(tela.Label3->text(), c.descricao);
        EXPECT_EQ(lista(tela.DBGrid1->model()), c.enderecos);
    }
    // F2 is the Sair shortcut shown on B_Sair, so it closes the screen.
    teste::tecla(tela.NumEdit1, Qt::Key_F2);
    EXPECT_FALSE(tela.isVisible());
}

// Product codes are text; the operator types a number. A code stored with leading zeros is
// the same product, one with other characters is not that number.
TEST_F(ConsultaPalletTest, ProductFilterComparesAllDigitCodesAsNumbers)
{
    struct Caso {
        const char *guardado;
        QString descricao;
        QStringList enderecos;
    };
    // The cases run in order and each renames the code left by the one before; the letter case
    // comes last, so no later case needs the product to be found.
    const Caso casos[] = {
        {"20101", QStringLiteral("Acém Congelado Cx 25kg"), {kCorredorC, kRuaA1}},
        {"020101", QStringLiteral("Acém Congelado Cx 25kg"), {kCorredorC, kRuaA1}},
        {"0020101", QStringLiteral("Acém Congelado Cx 25kg"), {kCorredorC, kRuaA1}},
        {"A20101", QString(), {}},
    };
    storage::EnderecosPallet enderecos(host::Sessao::daTela());
    // Tracks the stored code so each update finds the row: 20101 becomes 020101, then 0020101,
    // then A20101.
    QString atual = QStringLiteral("20101");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.guardado);
        teste::sql(host, QStringLiteral("update orvex_ven.produto set codigo_produto = $1 where codigo_produto = $2"),
                   {QString::fromUtf8(c.guardado), atual});
        atual = QString::fromUtf8(c.guardado);
        // The description is looked up by the number 20101; an empty QString means no product
        // matched.
        EXPECT_EQ(enderecos.descricaoProduto(20101), c.descricao);
        // Pallet 0 leaves the pallet unfiltered, so only the product filter decides the rows.
        enderecos.abre(0, 20101);
        QStringList lidos;
        // Reads the query rows directly, column 0 holding the address description.
        for (int r = 0; r < enderecos.Q_Pallet().recordCount(); ++r)
            lidos << enderecos.Q_Pallet().value(r, 0).toString();
        EXPECT_EQ(lidos, c.enderecos);
    }
}

TEST_F(ConsultaPalletTest, F2OfTheAddressingScreenOpensIt)
{
    // The addressing screen is built for station ESTACAO-TESTE, so a scale parameter row for that
    // station is added first.
    teste::sql(host, QStringLiteral("insert into orvex_pcp.parametro_balanca (id_parametro_balanca, estacao, "
                                    "codigo_empresa, tipo_leitor) values (8101, 'ESTACAO-TESTE', 1, 'T')"));
    TF_EnderecamentoPallet tela(nullptr, host::Sessao{QStringLiteral("Data_Base"), 1, QStringLiteral("ESTACAO-TESTE"), 1});
    teste::ativa(&tela);
    QStringList vistos;
    // Runs in place of the modal loop and must return the dialog's result code, as exec would.
    interacao.aoExibirModal = [&](QDialog *d) {
        auto *consulta = qobject_cast<TF_ConsultaPallet *>(d);
        EXPECT_NE(consulta, nullptr) << d->windowTitle().toStdString();
        // Any other dialog is reported above and answered as rejected so the test can go on.
        if (!consulta)
            return int(QDialog::Rejected);
        teste::ativa(consulta);
        vistos = lista(consulta->DBGrid1->model());
        // F2 closes the inquiry, and its own result is handed back to the addressing screen.
        teste::tecla(consulta->NumEdit1, Qt::Key_F2);
        return consulta->result();
    };
    // F2 in the scan field of the addressing screen opens the inquiry.
    teste::tecla(tela.EdtCodBar, Qt::Key_F2);
    EXPECT_EQ(interacao.modais, QStringList{QStringLiteral("Consulta Pallet")});
    EXPECT_EQ(vistos, (QStringList{kCorredorC, kRuaA1}));
    EXPECT_TRUE(tela.isVisible()) << "F2 of the inquiry closes only the inquiry";
}

} // namespace
