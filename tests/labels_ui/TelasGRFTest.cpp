#include "labels/PacotesGRF.h"
#include "labels/PortaImpressora.h"
#include "labels_ui/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels_ui/TF_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels_ui/TF_PortaImpressao.h"

#include "db/Database.h"
#include "host/Rotinas.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"
#include "support/Teclas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A toolbar button as its accelerator reaches it; the accelerator itself is checked apart.
void aciona(QToolButton *botao, const QKeySequence &atalho)
{
    EXPECT_EQ(QKeySequence::mnemonic(botao->text()), atalho) << botao->objectName().toStdString();
    botao->click();
}

bool temFoco(QWidget *controle)
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == controle || controle->isAncestorOf(f));
}

class TelasGRFTest : public teste::BancoAdotado {
protected:
    void SetUp() override
    {
        BancoAdotado::SetUp();
        m_configAnterior = qgetenv("ORVEX_CONFIG");
        const QString config = dir.filePath(QStringLiteral("orvex.ini"));
        QSettings(config, QSettings::IniFormat).setValue(QStringLiteral("perifericos/pasta_portas"), dir.path());
        qputenv("ORVEX_CONFIG", config.toLocal8Bit());
        for (const char *comando :
             {"delete from orvex_pcp.pacote_grf", // the demo plant's packages
              "insert into orvex_ven.layout_exp (id_layout_exp, descricao) values (9001, 'Caixa')",
              "insert into orvex_pcp.pacote_grf (id_pacote_grf, descricao) values (801, 'Logotipo'), (802, 'Carimbo')",
              "insert into orvex_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) values (9001, 801)",
              "insert into orvex_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) values"
              " (11, 801, 'logo.grf', '~DGLOGO'), (21, 802, 'sif.grf', '~DGSIF')"})
            teste::sql(host, QString::fromUtf8(comando));
        sessao.estacao = QStringLiteral("ESTACAO-GRF");
    }
    void TearDown() override
    {
        qputenv("ORVEX_CONFIG", m_configAnterior);
        BancoAdotado::TearDown();
    }

    QTemporaryDir dir;
    host::Sessao sessao;
    teste::InteracaoTeste operador;

private:
    QByteArray m_configAnterior;
};

TEST_F(TelasGRFTest, DialogoDaPortaPeloTeclado)
{
    {
        TF_PortaImpressao d;
        teste::ativa(&d);
        EXPECT_TRUE(temFoco(d.ComboBox1));
        EXPECT_EQ(d.ComboBox1->count(), 11);
        EXPECT_EQ(d.b_OK->toolTip(), QStringLiteral("Confirma a Porta de Impressão"));
        aciona(d.b_OK, QKeySequence(Qt::ALT | Qt::Key_O));
        EXPECT_EQ(operador.textos(), QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});
        EXPECT_TRUE(d.isVisible()) << "a refusal keeps the dialog open";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("lpt3"));
        aciona(d.b_OK, QKeySequence(Qt::ALT | Qt::Key_O));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(etiquetas::LePortaImpressora(), QStringLiteral("lpt3"));
    TF_PortaImpressao outro;
    teste::ativa(&outro);
    EXPECT_EQ(outro.ComboBox1->currentText(), QStringLiteral("lpt3")) << "offered again from the file";
}

TEST_F(TelasGRFTest, PacotesEArquivosPeloTeclado)
{
    LimpaClausulaIn(etiquetas::kChaveLayoutsEmUso);
    InsereClausulaIn(etiquetas::kChaveLayoutsEmUso, 9001.0);
    const QString saida = dir.filePath(QStringLiteral("zebra.prn"));

    TF_ImpressaoEtiquetaInternaGRF t(sessao);
    teste::ativa(&t);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Selecionar Pacotes GRF"));
    EXPECT_TRUE(temFoco(t.grdGRF));
    EXPECT_LT(t.btnConfirmar->x(), t.btnPorta->x());
    EXPECT_LT(t.btnPorta->x(), t.B_Sair->x());
    const auto marcados = [&t] {
        QList<double> ids;
        for (const etiquetas::PacoteGRF &p : t.pacotes()->pacotes())
            if (p.selecionado)
                ids << p.id;
        return ids;
    };
    EXPECT_EQ(marcados(), QList<double>{801});
    // Space toggles the current row's check.
    QTest::keyClick(t.grdGRF, Qt::Key_Space);
    EXPECT_EQ(marcados(), QList<double>{});
    QTest::keyClick(t.grdGRF, Qt::Key_Down);
    QTest::keyClick(t.grdGRF, Qt::Key_Space);
    EXPECT_EQ(marcados(), QList<double>{802});

    // &Porta: the port dialog, answered from the keyboard.
    operador.aoExibirModal = [&](QDialog *d) {
        teste::ativa(d);
        auto *combo = d->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        EXPECT_TRUE(temFoco(combo));
        QTest::keyClicks(combo, saida);
        aciona(d->findChild<QToolButton *>(QStringLiteral("b_OK")), QKeySequence(Qt::ALT | Qt::Key_O));
        return d->result();
    };
    aciona(t.btnPorta, QKeySequence(Qt::ALT | Qt::Key_P));
    EXPECT_EQ(operador.modais, QStringList{QStringLiteral("Porta Impressão")});
    EXPECT_EQ(etiquetas::LePortaImpressora(), saida);

    // &Arquivos, then &Enviar on the files screen.
    QStringList memo;
    operador.aoExibirModal = [&](QDialog *d) {
        auto *enviar = qobject_cast<TF_ImpressaoEtiquetaInternaGRF_Enviar *>(d);
        EXPECT_NE(enviar, nullptr);
        if (!enviar)
            return 0;
        teste::ativa(enviar);
        EXPECT_TRUE(temFoco(enviar->grdGRFItem));
        EXPECT_EQ(enviar->sPorta(), saida);
        aciona(enviar->btnConfirmar, QKeySequence(Qt::ALT | Qt::Key_E));
        memo = enviar->Memo1->toPlainText().split(QLatin1Char('\n'));
        return 0;
    };
    aciona(t.btnConfirmar, QKeySequence(Qt::ALT | Qt::Key_A));
    ASSERT_EQ(operador.modais.size(), 2);
    EXPECT_EQ(operador.modais.last(), QStringLiteral("Selecionar Arquivos"));
    EXPECT_EQ(memo, QStringList{QStringLiteral("SUCESSO: Arquivo sif.grf OK!")});
    EXPECT_EQ(operador.textos(), QStringList{QStringLiteral("Procedimento de Envio concluído!")});
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("~DGSIF"));

    // Leaving gives the layouts in use back.
    aciona(t.B_Sair, QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(teste::sql(host, QStringLiteral("select count(*) from orvex.clausula_in where chave = 99")), QStringLiteral("0"));
}

} // namespace
