#include "db/Query.h"
#include "host/Interacao.h"
#include "pallet/TF_Pallet.h"
#include "platform/Sons.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QStringList>

namespace {

// Nobody sits at the screen: messages are answered at once and nothing is heard.
class SemOperador : public host::Interacao {
public:
    int mensagem(host::Icone, const QString &, const QString &, host::Botoes) override { return host::mrOk; }
    int executaModal(QDialog *) override { return QDialog::Rejected; }
};
class Silencio : public platform::Sons {
public:
    void toca(const QString &) override {}
};

} // namespace

// The pallet screen in reading mode with a pallet current, over the demo plant.
void salvaTelaPallet(const QString &pasta)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    SemOperador operador;
    Silencio silencio;
    host::Interacao::define(&operador);
    platform::Sons::define(&silencio);
    {
        // A few open pallets in the list; the fullest one read last becomes current.
        db::Query q;
        q.setSql(QStringList{
            QStringLiteral("select p.id_pallet from orvex_pcp.pallet p"),
            QStringLiteral(" where p.situacao = 'I' and p.origem = 'E'"),
            QStringLiteral(" order by (select count(*) from orvex_pcp.lote_entrada l where l.id_pallet = p.id_pallet),"),
            QStringLiteral("          p.id_pallet limit 5"),
        });
        q.open();
        QStringList pallets;
        for (q.first(); !q.eof(); q.next())
            pallets << QString::number(q.fieldByName(QStringLiteral("id_pallet")).toDouble(), 'f', 0);
        q.close();

        TF_Pallet tela;
        tela.resize(1100, 640);
        tela.show();
        QApplication::processEvents();
        tela.B_LerClick();
        for (const QString &p : pallets)
            tela.ComDataPacketLeitorPacket(QStringLiteral("P") + p);
        QApplication::processEvents();
        tela.grab().save(pasta + QStringLiteral("/pallet.png"));
    }
    platform::Sons::define(nullptr);
    host::Interacao::define(nullptr);
    QLocale::setDefault(antes);
}
