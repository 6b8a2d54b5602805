// The search dialog and the login prompt, filled as an operator would see them. The search
// dialog reads the demo plant through the already adopted "Data_Base" connection.
#include "host/Interacao.h"
#include "shared_ui/TF_PesquisaGlobal5.h"
#include "shared_ui/TF_VerificaSenha.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <functional>

namespace {

// Stands in for the operator while the dialog is up: takes the picture and leaves.
class Fotografo : public host::Interacao {
public:
    explicit Fotografo(std::function<void(QDialog *)> foto)
        : m_anterior(&host::Interacao::atual())
        , m_foto(std::move(foto))
    {
        host::Interacao::define(this);
    }
    ~Fotografo() override { host::Interacao::define(m_anterior); }
    int mensagem(host::Icone, const QString &, const QString &, host::Botoes) override { return host::mrOk; }
    int executaModal(QDialog *dialogo) override
    {
        dialogo->show();
        QCoreApplication::processEvents();
        m_foto(dialogo);
        dialogo->hide();
        return QDialog::Rejected;
    }

private:
    host::Interacao *m_anterior;
    std::function<void(QDialog *)> m_foto;
};

} // namespace

void salvaTelasPesquisaLogin(const QString &pasta)
{
    {
        TF_PesquisaGlobal5 pesquisa;
        pesquisa.resize(760, 420);
        Fotografo fotografo([&](QDialog *d) {
            pesquisa.Word_Search->setText(QStringLiteral("resfriad"));
            pesquisa.B_LocalizaClick();
            d->grab().save(pasta + QStringLiteral("/pesquisa.png"));
        });
        pesquisa.Open(QStringLiteral("select codigo_produto as \"Código\", descricao as \"Descrição\", "
                                     "peso_padrao as \"Peso Padrão\", quantidade_caixa_pallet as \"Caixas/Pallet\" "
                                     "from orvex_ven.produto where ativo = 1"),
                      1, 2, 3, pgWordSearch, QStringLiteral("Descrição"));
    }
    {
        TF_VerificaSenha login;
        login.show();
        QCoreApplication::processEvents();
        login.Usuario->setText(QStringLiteral("SUPERVISOR"));
        login.Senha->setText(QStringLiteral("********"));
        login.grab().save(pasta + QStringLiteral("/login.png"));
        login.hide();
    }
}
