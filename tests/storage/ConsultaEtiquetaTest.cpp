/*
 * These tests drive the box inquiry screen against the demo database. Codes are typed and
 * confirmed with Enter as a scanner would, and the checks cover the status badge, box fields,
 * operation history, refused codes and the two table windows the screen opens. One fixture hook
 * answers every modal: message windows are recorded and closed with their button, table windows
 * are copied row by row into tabelas and accepted, and any other dialog goes to the test's
 * aoAbrirTela or is rejected. Sounds land in sons and host messages in interacao. Two tests reach
 * the screen through the read-only inquiry entry and through the pallet screen's F7.
 */
#include "db/Database.h"
#include "host/Interacao.h"
#include "pallet/TF_Pallet.h"
#include "platform/Sons.h"
#include "shared_ui/Mensagens.h"
#include "storage/ConsultaEtiqueta.h"
#include "storage/TF_ConsultaEtiqueta.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/SonsTeste.h"
#include "support/Teclas.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <climits>

// The demo plant's boxes carry every kind of history (database/demo/install.sql); the
// internal code is product (5) + date (6) + box number (9).
namespace {

using storage::Cor;
using storage::TipoOperacao;

QString codigo(int caixa)
{
    // An 11-character fixed prefix followed by the box number zero-padded to 9 digits:
    // codigo(100425) is the prefix plus "000100425", 20 characters.
    return QStringLiteral("10102250303") + QStringLiteral("%1").arg(caixa, 9, 10, QLatin1Char('0'));
}

class ConsultaEtiquetaTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        // When the base setup found no database host, neither the company nor the hook is set up.
        if (!host)
            return;
        // Company 1 is set for the session before any query reads the demo data.
        sql(QStringLiteral("call pkg_orvex.set_empresa(1)"));
        interacao.aoExibirModal = [this](QDialog *d) { return responde(d); };
    }

    QString sql(const QString &comando) { return teste::sql(host, comando); }

    int responde(QDialog *d)
    {
        // Message windows are answered by clicking their SpeedButton1, so they close with the
        // result their own button sets.
        if (auto *w = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(d)) {
            mensagens << w->Panel1->text();
            w->SpeedButton1->click();
            return w->result();
        }
        // Table windows are flattened to one string per row, cells joined by "|", in the order the
        // grid shows them.
        if (auto *t = qobject_cast<TF_ConsultaEtiquetaTabela *>(d)) {
            QStringList linhas;
            for (int r = 0; r < t->grade->rowCount(); ++r) {
                QStringList cel;
                for (int c = 0; c < t->grade->columnCount(); ++c)
                    cel << t->grade->item(r, c)->text();
                linhas << cel.join(QLatin1Char('|'));
            }
            tabelas << linhas;
            return QDialog::Accepted;
        }
        // Other dialogs go to the test's own handler when it set one, or else are rejected
        // unshown.
        if (aoAbrirTela)
            return aoAbrirTela(d);
        return QDialog::Rejected;
    }

    // Types a code into the edit and presses Enter, as a keyboard-wedge scanner does.
    void le(TF_ConsultaEtiqueta &tela, const QString &c)
    {
        // The field is cleared first, so the new code is not appended to the previous box number
        // left in it.
        tela.edtCodBar->clear();
        teste::digita(tela.edtCodBar, c);
        teste::tecla(tela.edtCodBar, Qt::Key_Return);
    }

    teste::InteracaoTeste interacao;
    teste::SonsTeste sons;
    QStringList mensagens;
    QList<QStringList> tabelas;
    std::function<int(QDialog *)> aoAbrirTela;
};

TEST_F(ConsultaEtiquetaTest, EachStatusGivesItsBadgeAndItsHistoryNewestFirst)
{
    TF_ConsultaEtiqueta tela;
    tela.show();
    // The manual-code box starts checked because no serial reader is open.
    ASSERT_TRUE(tela.cbCodBarManual->isChecked()) << "no serial reader: typing only";
    EXPECT_FALSE(tela.pnlStatus->isVisible());
    EXPECT_FALSE(tela.B_DetalhesEtiqueta->isEnabled());

    using T = TipoOperacao;
    struct Caso {
        int caixa;
        Cor cor;
        QString status;
        QVector<TipoOperacao> tipos; // newest first
    };
    const Caso casos[] = {
        {100425, Cor::Verde, QStringLiteral("Desbloqueada"),
         {T::Desbloqueio, T::DesclassificacaoQuartos, T::Bloqueio, T::Producao}},
        {100352, Cor::Vermelho, QStringLiteral("Bloqueada"), {T::Bloqueio, T::Producao}},
        {100342, Cor::Cinza, QStringLiteral("Vendida"), {T::Faturamento, T::Expedicao, T::Producao}},
        // a returned box was not produced here as far as its history goes
        {100343, Cor::Verde, QStringLiteral("Devolvida"), {T::Devolucao, T::Faturamento, T::Expedicao}},
        {100322, Cor::Cinza, QStringLiteral("Requisitada"), {T::Requisicao, T::Producao}},
        {100323, Cor::Vermelho, QStringLiteral("Cancelada"), {T::CanceladaInventario, T::Producao}},
        {100324, Cor::Cinza, QStringLiteral("Consumida Produção"), {T::Consumo, T::Producao}},
        {100325, Cor::Verde, QStringLiteral("Reclassificado"), {T::Reclassificacao, T::Producao}},
        {100326, Cor::Verde, QStringLiteral("Recepcionada"), {T::Recepcao}},
        {100327, Cor::Verde, QStringLiteral("Recepcionada"), {T::RecepcaoNfeCancelada}},
        {100500, Cor::Vermelho, QStringLiteral("Estornada"), {T::EstornoProducao, T::Producao}},
        {100501, Cor::Vermelho, QStringLiteral("Excluída"), {T::ExcluidaDevolucao}},
        {100502, Cor::Vermelho, QStringLiteral("Excluída"), {T::ExcluidaRecepcao}},
        {100003, Cor::Verde, QStringLiteral("Produzida"), {T::Producao}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caixa);
        le(tela, codigo(c.caixa));
        ASSERT_TRUE(tela.caixa().has_value());
        // After a successful read, the field keeps only the last 9 characters, the box number.
        EXPECT_EQ(tela.edtCodBar->text(), codigo(c.caixa).right(9));
        QVector<TipoOperacao> tipos;
        // Starting at INT_MAX lets the first sequence pass. Each later one must be smaller, and
        // the last must be 1, so sequences count up from the oldest while the list runs newest
        // first.
        int anterior = INT_MAX;
        for (const storage::Operacao &o : tela.historico()) {
            tipos << o.tipo;
            EXPECT_LT(o.sequencia, anterior) << "newest first, numbered from the oldest";
            anterior = o.sequencia;
        }
        EXPECT_EQ(tipos, c.tipos);
        EXPECT_EQ(tela.historico().last().sequencia, 1);
        EXPECT_EQ(tela.corStatus(), c.cor);
        EXPECT_TRUE(tela.pnlStatus->isVisible());
        EXPECT_EQ(tela.pnlStatus->text(), c.status);
        EXPECT_TRUE(tela.B_DetalhesEtiqueta->isEnabled());
        // One direct child QFrame in pnlHistorico per history entry.
        EXPECT_EQ(tela.pnlHistorico->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly).size(),
                  c.tipos.size());
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    // Each successful read plays the OK sound once, so the count equals the number of rows.
    EXPECT_EQ(sons.tocados.count(platform::kSomOk), int(std::size(casos)));
}

TEST_F(ConsultaEtiquetaTest, BoxDataAndTheLinesOfItsOperations)
{
    TF_ConsultaEtiqueta tela;
    tela.show();
    le(tela, codigo(100425));
    EXPECT_EQ(tela.edtProduto->text(), QStringLiteral("20101 - Acém Congelado Cx 25kg"));
    EXPECT_EQ(tela.edtLote->text(), QStringLiteral("0303A - Desossa turno A"));
    EXPECT_EQ(tela.edtPesoBruto->text(), QStringLiteral("25.850"));
    EXPECT_EQ(tela.edtTara->text(), QStringLiteral("0.850"));
    EXPECT_EQ(tela.edtPesoLiquido->text(), QStringLiteral("25.000"));
    EXPECT_EQ(tela.edtCamara->text(), QStringLiteral("Câmara 03 - Congelados"));
    EXPECT_EQ(tela.lblEndereco->text(), QStringLiteral("C03 Corredor B (4 posições)"));
    EXPECT_EQ(tela.edtDataProducao->text(), QStringLiteral("03/03/2025"));
    EXPECT_EQ(tela.edtAlmoxarifado->text(), QStringLiteral("1 - Câmaras frias"));
    EXPECT_EQ(tela.edtSif->text(), QStringLiteral("4267"));
    EXPECT_EQ(tela.edtEmissao->text(), QStringLiteral("03/03/2025 07:10:50"));
    // no market of its own: the highest of its quarters' (band 2 takes the B market)
    EXPECT_EQ(tela.edtHabilitacao->text(), QStringLiteral("MI"));

    // at(1) is the second newest entry; for box 100425 that is the quarters reclassification. Its
    // lines are padded with empty strings to six.
    const storage::Operacao &desclass = tela.historico().at(1);
    EXPECT_EQ(desclass.linhas, (QStringList{QStringLiteral("Motivo - Hematoma"), QStringLiteral("Motivo - Contusão no coxão"),
                                            {}, {}, {}, {}}));
    // The oldest entry, at the end of the list, is the production that created the box.
    const storage::Operacao &producao = tela.historico().last();
    EXPECT_EQ(producao.operacao, QStringLiteral("Produção"));
    EXPECT_EQ(producao.linhas.mid(0, 4),
              (QStringList{QStringLiteral("O.P.: 1"), QStringLiteral("Linha de Produção: Desossa Linha 1"),
                           QStringLiteral("Descrição: Desossa turno A 03/03/2025"),
                           QStringLiteral("Família: Desossa - Cortes")}));
    EXPECT_EQ(producao.peso, QStringLiteral("25.00 Kg"));

    // The shipment row weighs the order lot, not the box.
    le(tela, codigo(100342));
    // For box 100342, at(1) is the shipment, whose weight is the order lot's 25.11 rather than the
    // box's 25.00.
    EXPECT_EQ(tela.historico().at(1).peso, QStringLiteral("25.11 Kg"));
    EXPECT_EQ(tela.historico().at(1).linhas.at(3), QStringLiteral("Usuário: expedicao"));

    // A reversed box is found through its reversed copy.
    le(tela, codigo(100500));
    ASSERT_TRUE(tela.caixa());
    EXPECT_TRUE(tela.caixa()->estornada);
    EXPECT_EQ(tela.caixa()->usuarioEstorno, QStringLiteral("supervisor"));
    EXPECT_EQ(tela.caixa()->motivoEstorno, QStringLiteral("1 - Peso incorreto"));
    EXPECT_EQ(tela.caixa()->dataEstorno, QDate(2025, 3, 3));
    EXPECT_EQ(tela.historico().first().linhas.at(1), QStringLiteral("Motivo: 1 - Peso incorreto"));
    // A box without an address shows an empty address label, which then opens nothing when
    // clicked.
    EXPECT_TRUE(tela.lblEndereco->text().isEmpty()) << "no address, no link";
}

TEST_F(ConsultaEtiquetaTest, RefusedCodesAndUnknownBoxesLeaveTheScreenWorking)
{
    TF_ConsultaEtiqueta tela;
    tela.show();
    struct Caso {
        QString codigo;
        QString mensagem;
    };
    const Caso casos[] = {
        {codigo(999999), QStringLiteral("Caixa não localizada !")},
        // no layout for 9 characters: the box number alone is not a barcode
        {QStringLiteral("000100425"), QStringLiteral("Código de barra inválido !")},
    };
    // Each refused code must leave no box loaded, the details button disabled and the badge
    // hidden, so the screen is ready for the next read.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        mensagens.clear();
        le(tela, c.codigo);
        EXPECT_EQ(mensagens, QStringList{c.mensagem});
        EXPECT_FALSE(tela.caixa());
        EXPECT_FALSE(tela.B_DetalhesEtiqueta->isEnabled());
        EXPECT_FALSE(tela.pnlStatus->isVisible());
    }

    // F9 searches the text as a box number: a full barcode finds nothing, the number does.
    mensagens.clear();
    // With F9 the text is searched as a box number: the full 20-character code finds nothing,
    // while "000100425" finds the box, and neither shows a message.
    tela.edtCodBar->setText(codigo(100425));
    teste::tecla(&tela, Qt::Key_F9);
    EXPECT_FALSE(tela.caixa());
    tela.edtCodBar->setText(QStringLiteral("000100425"));
    teste::tecla(&tela, Qt::Key_F9);
    EXPECT_TRUE(tela.caixa());
    EXPECT_TRUE(mensagens.isEmpty());

    // A scanned code whose length has no layout is refused in a standard box.
    tela.ComDataPacketLeitorPacket(QStringLiteral("12345\r\n"));
    // "12345" came through the serial-reader path; with no layout for 5 characters, it is refused
    // through a host information message rather than a message window.
    ASSERT_EQ(interacao.mensagens.size(), 1);
    EXPECT_EQ(interacao.mensagens.first().icone, host::Icone::Informacao);
    EXPECT_EQ(interacao.mensagens.first().texto, QStringLiteral("Códio de Barras não parametrizado!"));
    // and a scanned box code reads like a typed one
    tela.ComDataPacketLeitorPacket(codigo(100352) + QStringLiteral("\r\n"));
    // A scanned box code followed by CR LF loads box 100352 as a typed one would, and DadosEntrada
    // is left empty.
    ASSERT_TRUE(tela.caixa());
    EXPECT_EQ(tela.caixa()->idLoteEntrada, 100352);
    EXPECT_TRUE(tela.DadosEntrada.isEmpty());
}

TEST_F(ConsultaEtiquetaTest, AddressingHistoryAndTraceability)
{
    // 100002 has an address but no addressing record; 100323 no production order to trace.
    sql(QStringLiteral("update orvex_pcp.lote_entrada set id_endereco_almoxarifado = 4 where id_lote_entrada = 100002"));
    // Box 100323 loses its production order, so its details must find nothing to trace.
    sql(QStringLiteral("update orvex_pcp.lote_entrada set id_tabela_pcp = null where id_lote_entrada = 100323"));
    TF_ConsultaEtiqueta tela;
    tela.show();
    // Only a release event is sent, at (2,2) inside the widget, and the address label acts on it.
    auto clica = [](QWidget *w) {
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &solta);
    };

    le(tela, codigo(100425));
    clica(tela.lblEndereco);
    // Clicking the address of box 100425 opens one table, titled as the next check expects.
    ASSERT_EQ(tabelas.size(), 1);
    EXPECT_EQ(interacao.modais.last(), QStringLiteral("Movimentação de Endereçamento"));
    EXPECT_EQ(tabelas.last(),
              (QStringList{QStringLiteral("03/03/2025 08:30:00|04/03/2025 10:00:00|Câmara 01 - Resfriados|"
                                          "C03 Corredor B (4 posições)|camara"),
                           QStringLiteral("04/03/2025 10:00:00||Câmara 03 - Congelados|C03 Corredor B (4 posições)|"
                                          "camara")}));
    // The details button opens the traceability table, one row per origin.
    tela.B_DetalhesEtiqueta->click();
    ASSERT_EQ(tabelas.size(), 2);
    EXPECT_EQ(interacao.modais.last(), QStringLiteral("Detalhes Rastreabilidade"));
    EXPECT_EQ(tabelas.last(),
              (QStringList{QStringLiteral("01/03/2025|31|1 - FRIGORÍFICO VALE VERDE S.A. - SIF: 3110|1,250.000"),
                           QStringLiteral("02/03/2025|02/03/2025 - 1|Fazenda Boa Vista - Barra do Garças/MT|12.500"),
                           QStringLiteral("02/03/2025|02/03/2025 - 2|Fazenda Santa Rita - Aragarças/GO|12.500")}));

    le(tela, codigo(100002));
    clica(tela.lblEndereco);
    // Box 100002 has an address but no addressing record, so the click shows a message window and
    // opens no table.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Etiqueta sem Histórico de Endereçamento!")});
    tela.B_DetalhesEtiqueta->click();
    // Its details still open a third table, from meat of the same order and printed date.
    EXPECT_EQ(tabelas.size(), 3) << "boneless meat of the same order and printed date";

    mensagens.clear();
    le(tela, codigo(100323));
    clica(tela.lblEndereco); // no address: not a link
    // With no address the label is not a link, and details without a production order give a host
    // warning instead of a table, so tabelas stays at 3.
    tela.B_DetalhesEtiqueta->click();
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(tabelas.size(), 3);
    ASSERT_FALSE(interacao.mensagens.isEmpty());
    EXPECT_EQ(interacao.mensagens.last().icone, host::Icone::Aviso);
    EXPECT_EQ(interacao.mensagens.last().texto, QStringLiteral("Etiqueta informada não possui detalhes!"));
}

TEST_F(ConsultaEtiquetaTest, InquiryModeShowsTheBoxReadOnly)
{
    struct Visto {
        bool editavel = true, manual = true, localizar = true;
        QString produto, status;
    } visto;
    int aberturas = 0;
    // When the inquiry opens in inquiry mode, the handler shows it and records whether the code
    // field is editable, manual entry enabled and the locate button visible. It also records the
    // loaded product and status.
    aoAbrirTela = [&](QDialog *d) {
        auto *t = qobject_cast<TF_ConsultaEtiqueta *>(d);
        if (!t)
            return int(QDialog::Rejected);
        ++aberturas;
        t->show();
        // show() comes first because isVisible is false for a widget that was never shown.
        visto = {t->edtCodBar->isEnabled() && !t->edtCodBar->isReadOnly(), t->cbCodBarManual->isEnabled(),
                 t->btnLocalizar->isVisible(), t->edtProduto->text(), t->pnlStatus->text()};
        return int(QDialog::Accepted);
    };
    // A number of only spaces is treated as blank and opens no window.
    TF_ConsultaEtiqueta::AbrirFormModoConsulta(QStringLiteral("  "));
    EXPECT_EQ(aberturas, 0) << "a blank number opens nothing";
    // A box number opens the inquiry once, already loaded, with every input locked.
    TF_ConsultaEtiqueta::AbrirFormModoConsulta(QStringLiteral("000100352"));
    ASSERT_EQ(aberturas, 1);
    EXPECT_FALSE(visto.editavel);
    EXPECT_FALSE(visto.manual);
    EXPECT_FALSE(visto.localizar);
    EXPECT_EQ(visto.produto, QStringLiteral("10102 - Contrafilé Resfriado Cx 25kg"));
    EXPECT_EQ(visto.status, QStringLiteral("Bloqueada"));
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(ConsultaEtiquetaTest, PalletScreenOpensTheInquiryWithF7)
{
    TF_Pallet pallet;
    pallet.show();
    int aberturas = 0;
    // The handler counts inquiry openings and rejects them, so only the F7 wiring is tested.
    aoAbrirTela = [&](QDialog *d) {
        if (qobject_cast<TF_ConsultaEtiqueta *>(d))
            ++aberturas;
        return int(QDialog::Rejected);
    };
    teste::tecla(&pallet, Qt::Key_F7);
    EXPECT_EQ(aberturas, 1);
    // interacao.modais records each modal title; F7 opened exactly the inquiry.
    EXPECT_EQ(interacao.modais, QStringList{QStringLiteral("Consulta Etiqueta")});
    // Reading on: the button is disabled and F7 does nothing.
    teste::tecla(&pallet, Qt::Key_F1);
    // F1 started reading first, which disables the inquiry button, so this F7 opens nothing and
    // the count stays 1.
    teste::tecla(&pallet, Qt::Key_F7);
    EXPECT_EQ(aberturas, 1);
}

} // namespace
