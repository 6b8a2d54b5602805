#include "shared_ui/RelatorioTabela.h"
#include "shared_ui/TF_Preview.h"

#include <QApplication>
#include <QLocale>

// A pallet listing of a cold store, as the pallet screens print it, in the preview.
void salvaTelaPreview(const QString &pasta)
{
    // Numbers as a Brazilian plant reads them.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    RelatorioTabela relatorio;
    relatorio.defineTitulo(QStringLiteral("Relação de Pallets por Câmara"));
    relatorio.adicionaCabecalho(QStringLiteral("Empresa:"), QStringLiteral("1 - Frigorífico Vale Verde Ltda."));
    relatorio.adicionaCabecalho(QStringLiteral("Período:"), QStringLiteral("20/05/2024 a 20/05/2024"));
    relatorio.adicionaColuna({QStringLiteral("Pallet"), 1, Qt::AlignRight});
    relatorio.adicionaColuna({QStringLiteral("Produto"), 4, Qt::AlignLeft, true});
    relatorio.adicionaColuna({QStringLiteral("Câmara"), 1.6});
    relatorio.adicionaColuna({QStringLiteral("Endereço"), 1.2});
    relatorio.adicionaColuna({QStringLiteral("Caixas"), 0.9, Qt::AlignRight});
    relatorio.adicionaColuna({QStringLiteral("Peso (kg)"), 1.2, Qt::AlignRight, false, 3});
    relatorio.defineEmissao(QDateTime(QDate(2024, 5, 20), QTime(14, 32, 10)));

    const struct {
        const char *produto;
        double pesoCaixa;
    } produtos[] = {
        {"Picanha bovina resfriada a vácuo", 18.42},
        {"Contrafilé bovino congelado", 24.10},
        {"Costela bovina em tiras congelada", 20.35},
        {"Fraldinha bovina resfriada", 15.80},
        {"Miúdos bovinos congelados (fígado, coração e língua) - exportação", 22.00},
        {"Acém bovino em cubos congelado", 19.95},
    };
    const char *camaras[] = {"CÂM. 01 -18°C", "CÂM. 02 -18°C", "CÂM. 03 0°C"};
    for (int i = 0; i < 96; ++i) {
        const auto &p = produtos[i % std::size(produtos)];
        const int caixas = 40 + (i * 7) % 24;
        relatorio.adicionaLinha({104200.0 + i, QString::fromUtf8(p.produto), QString::fromUtf8(camaras[i % 3]),
                                 QStringLiteral("R%1-N%2").arg(1 + i / 12, 2, 10, QLatin1Char('0')).arg(1 + i % 4),
                                 caixas, caixas * p.pesoCaixa});
    }

    TF_Preview preview;
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(1200, 860);
    preview.anexa(relatorio);
    preview.show();
    QApplication::processEvents();
    preview.grab().save(pasta + QStringLiteral("/preview.png"));
    QLocale::setDefault(antes);
}
