// The preview port and the demo plant's labels drawn through it: the bytes the engine sends to
// "VISUALIZAR" reach the installed preview instead of a printer; drawn, they match the golden
// images and every barcode on them reads back to the data that was sent.
#include "db/Database.h"
#include "labels/ImpressaoEtiqueta.h"
#include "labels/SaidaImpressora.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "labels/zpl/DadosVisualizacao.h"
#include "labels/zpl/ParserZPL.h"
#include "labels/zpl/RenderizadorZPL.h"
#include "support/BancoTeste.h"
#include "support/InteracaoTeste.h"

#include "AvisoTeste.h"
#include "support/LeituraCodigos.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace etiquetas;

namespace {

// Installs a preview that keeps what it is handed; the previous one comes back at the end.
class Captura {
public:
    Captura()
    {
        m_anterior = DefineVisualizador([this](const EtiquetaParaVisualizar &e) {
            const QMutexLocker trava(&m_mutex);
            m_etiquetas.append(e);
        });
    }
    ~Captura() { DefineVisualizador(m_anterior); }
    QList<EtiquetaParaVisualizar> etiquetas()
    {
        const QMutexLocker trava(&m_mutex);
        return m_etiquetas;
    }

private:
    QMutex m_mutex;
    QList<EtiquetaParaVisualizar> m_etiquetas;
    VisualizadorEtiquetas m_anterior;
};

// Without any preview installed for the test's own sake.
class SemVisualizador {
public:
    SemVisualizador() : m_anterior(DefineVisualizador({})) {}
    ~SemVisualizador() { DefineVisualizador(m_anterior); }

private:
    VisualizadorEtiquetas m_anterior;
};

TEST(PortaVisualizar, HandsTheLabelToThePreview)
{
    const char *nomes[] = {"VISUALIZAR", "visualizar", " Visualizar "};
    for (const char *porta : nomes) {
        Captura captura;
        EnviaTextoPorta(QStringLiteral("^XA^FDAcém^FS^XZ"), QString::fromLatin1(porta));
        const auto e = captura.etiquetas();
        ASSERT_EQ(e.size(), 1) << porta;
        EXPECT_EQ(e.first().dados, QByteArray("^XA^FDAc\xC3\xA9m^FS^XZ\r\n")) << "UTF-8 as text sending writes it";
        EXPECT_EQ(e.first().dpi, 203);
    }
    // The resolution of the layout being printed goes with it, for that thread's sending only.
    {
        Captura captura;
        {
            const saida::ResolucaoVisualizacao trezentos(QStringLiteral("2"));
            EnviaTextoPorta(QStringLiteral("^XA^XZ"), QStringLiteral("VISUALIZAR"));
        }
        EnviaTextoPorta(QStringLiteral("^XA^XZ"), QStringLiteral("VISUALIZAR"));
        const auto e = captura.etiquetas();
        ASSERT_EQ(e.size(), 2);
        EXPECT_EQ(e.at(0).dpi, 300);
        EXPECT_EQ(e.at(1).dpi, 203);
    }
    // File sending: the lines joined, in the ANSI code page, as the port would get them.
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("etiqueta"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("^XA\r\n^FDAc\xE9m^FS\r\n^XZ\r\n");
        f.close();
        Captura captura;
        QList<Aviso> avisos;
        EXPECT_FALSE(EnviaArquivoPorta(arquivo, QStringLiteral("VISUALIZAR"),
                                       [&](const QString &t, int fonte, bool som) { avisos.append({t, fonte, som}); }));
        EXPECT_EQ(avisos, QList<Aviso>{});
        const auto e = captura.etiquetas();
        ASSERT_EQ(e.size(), 1);
        EXPECT_EQ(e.first().dados, QByteArray("^XA^FDAc\xE9m^FS^XZ\r\n"));
    }
}

TEST(PortaVisualizar, WithoutAPreviewItFailsLikeAPort)
{
    const SemVisualizador sem;
    try {
        EnviaTextoPorta(QStringLiteral("^XA^XZ"), QStringLiteral("VISUALIZAR"));
        ADD_FAILURE() << "no error";
    } catch (const ErroPortaImpressora &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Problemas ao abrir conexão com a porta VISUALIZAR da impressora !"));
    }
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("etiqueta"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("^XA^XZ");
    f.close();
    QList<Aviso> avisos;
    EXPECT_TRUE(EnviaArquivoPorta(arquivo, QStringLiteral("VISUALIZAR"),
                                  [&](const QString &t, int fonte, bool som) { avisos.append({t, fonte, som}); }));
    EXPECT_EQ(avisos, (QList<Aviso>{{QStringLiteral("Problemas ao abrir a porta VISUALIZAR da impressora !"), 20, true}}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("VISUALIZAR"))) << "no file of that name either";
}

// The barcode data a program sends, as a scanner reads them back (GS1 without brackets).
QStringList codigosEnviados(const QByteArray &zpl)
{
    QStringList dados;
    static const QRegularExpression campo(QStringLiteral(R"(\^B([CEQX2])([^\^]*)(?:\^F[HR][^\^]*)*\^FD([^\^]*)\^FS)"));
    for (auto it = campo.globalMatch(QString::fromUtf8(zpl)); it.hasNext();) {
        const auto m = it.next();
        const QByteArray fd = m.captured(3).toUtf8();
        if (m.captured(1) == QLatin1String("C")) {
            const char modo = zpl::parametro(m.captured(2).toLatin1(), 5).isEmpty()
                                  ? 'N'
                                  : zpl::parametro(m.captured(2).toLatin1(), 5).at(0);
            QString d = QString::fromUtf8(zpl::interpretaCode128(fd, modo).dados);
            d.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            dados << d;
        } else {
            dados << QString::fromUtf8(fd);
        }
    }
    dados.sort();
    return dados;
}

// Within a small share of differing dots: fonts render a little differently between machines.
// ORVEX_GOLDEN_UPDATE=1 writes the images instead.
void confereDourada(const QImage &imagem, const QString &nome)
{
    const QString caminho = QStringLiteral(ORVEX_GOLDEN_DIR "/") + nome;
    if (qEnvironmentVariable("ORVEX_GOLDEN_UPDATE") == QLatin1String("1")) {
        QDir().mkpath(QStringLiteral(ORVEX_GOLDEN_DIR));
        ASSERT_TRUE(imagem.convertToFormat(QImage::Format_Grayscale8).save(caminho)) << caminho.toStdString();
        return;
    }
    const QImage dourada(caminho);
    ASSERT_FALSE(dourada.isNull()) << "no golden image " << caminho.toStdString()
                                   << " (ORVEX_GOLDEN_UPDATE=1 writes it)";
    ASSERT_EQ(imagem.size(), dourada.size()) << nome.toStdString();
    const QImage a = imagem.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = dourada.convertToFormat(QImage::Format_Grayscale8);
    qint64 diferentes = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *la = a.constScanLine(y);
        const uchar *lb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            diferentes += std::abs(int(la[x]) - int(lb[x])) > 96 ? 1 : 0;
    }
    const double parte = double(diferentes) / (double(a.width()) * a.height());
    EXPECT_LT(parte, 0.01) << nome.toStdString() << ": " << diferentes << " dots differ";
}

class VisualizacaoDemoTest : public teste::BancoAdotado {
protected:
    host::Sessao sessao()
    {
        host::Sessao s;
        s.empresa = 1;
        s.estacao = QStringLiteral("ESTACAO-TESTE");
        return s;
    }
    // Drawn with the graphics the packages keep, as the preview window draws it.
    zpl::ResultadoZPL desenha(const EtiquetaParaVisualizar &e)
    {
        zpl::RenderizadorZPL r(e.dpi);
        r.carregaGraficos(zpl::ArquivosGraficos(sessao()));
        return r.desenha(e.dados);
    }

    teste::InteracaoTeste operador;
};

TEST_F(VisualizacaoDemoTest, DemoLabelsMatchTheGoldenImagesAndReadBack)
{
    const struct {
        const char *dourada;
        double layout;
        const char *resolucao;
        int dpi;
        QList<TParametrosEtiqueta> parametros;
        const char *codigo; // a barcode that must be among those read
    } casos[] = {
        {"etiqueta-pallet-203.png", 1, "1", 203,
         {{QStringLiteral("ID_PALLET"), 3.0, ftFlutuante}, {QStringLiteral("EMPRESA_CONECTADA"), 1, ftInteiro}}, "P3"},
        {"etiqueta-pallet-300.png", 1, "2", 300,
         {{QStringLiteral("ID_PALLET"), 3.0, ftFlutuante}, {QStringLiteral("EMPRESA_CONECTADA"), 1, ftInteiro}}, "P3"},
        {"etiqueta-caixa-203.png", 4, "1", 203, {{QStringLiteral("NUMERO_CAIXA"), QStringLiteral("000100001"), ftTexto}},
         "000100001"},
        {"etiqueta-caixa-300.png", 4, "2", 300, {{QStringLiteral("NUMERO_CAIXA"), QStringLiteral("000100001"), ftTexto}},
         "000100001"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dourada);
        TParametrosEtiquetaList parametros;
        for (const TParametrosEtiqueta &p : c.parametros)
            parametros.Add(p);
        Captura captura;
        EXPECT_TRUE(ImprimeLayoutZPL(parametros, QStringLiteral("VISUALIZAR"), {}, QString::fromLatin1(c.resolucao),
                                     c.layout, sessao()));
        const auto enviadas = captura.etiquetas();
        ASSERT_EQ(enviadas.size(), 1);
        EXPECT_EQ(enviadas.first().dpi, c.dpi);

        const zpl::ResultadoZPL r = desenha(enviadas.first());
        EXPECT_EQ(r.naoSuportados, QStringList{}) << "the demo layouts use the drawn commands only";
        ASSERT_EQ(r.etiquetas.size(), 1);
        const QImage &imagem = r.etiquetas.first().imagem;
        confereDourada(imagem, QString::fromLatin1(c.dourada));

        const QStringList lidos = teste::leCodigos(imagem);
        EXPECT_EQ(lidos, codigosEnviados(enviadas.first().dados)) << enviadas.first().dados.toStdString();
        EXPECT_TRUE(std::any_of(lidos.cbegin(), lidos.cend(),
                                [&c](const QString &l) { return l.contains(QString::fromLatin1(c.codigo)); }))
            << lidos.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(operador.textos(), QStringList{});
}

// The pallet screen's request through the label worker, on its own thread and connection.
TEST_F(VisualizacaoDemoTest, WorkerSendsThePalletLabelToThePreview)
{
    Captura captura;
    TEtiqueta e;
    e.imprimeTesteira = true;
    e.qtdEtiquetas = 1;
    e.numeroCaixa = QStringLiteral("ISENTO");
    e.idLayoutImpressao = 1;
    e.idPallet = 3;
    e.codigoEmpresa = 1;
    e.portaImpressora = QStringLiteral("VISUALIZAR");
    const auto w = TGeraEtiquetaTesteira::CriarEtq(e, false, sessao());
    ASSERT_TRUE(w->aguardaFim(60000)) << "the run did not end";
    EXPECT_TRUE(w->etiquetaImpressa);
    EXPECT_EQ(operador.textos(), QStringList{});
    const auto enviadas = captura.etiquetas();
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas.first().dpi, 203);
    const zpl::ResultadoZPL r = desenha(enviadas.first());
    ASSERT_EQ(r.etiquetas.size(), 1);
    confereDourada(r.etiquetas.first().imagem, QStringLiteral("etiqueta-pallet-203.png"));
    EXPECT_TRUE(teste::leCodigos(r.etiquetas.first().imagem).contains(QStringLiteral("P3")));
}

TEST_F(VisualizacaoDemoTest, LayoutTemplatesAndPackageGraphics)
{
    const zpl::ModeloParaVisualizar modelo = zpl::ModeloDoLayout(sessao(), 4);
    EXPECT_EQ(modelo.dpi, 203);
    EXPECT_TRUE(modelo.zpl.contains("^FD<<DESCRICAO>>^FS"));
    EXPECT_TRUE(zpl::ModeloDoLayout(sessao(), 5).zpl.isEmpty()) << "a field-table layout has no template";
    EXPECT_TRUE(zpl::ModeloDoLayout(sessao(), 999).zpl.isEmpty());

    zpl::RenderizadorZPL r;
    r.carregaGraficos(zpl::ArquivosGraficos(sessao(), 2));
    EXPECT_EQ(r.nomesGraficos(), QStringList{QStringLiteral("R:SIF.GRF")}) << "that package's files only";
    const zpl::ResultadoZPL mostruario = r.desenha(zpl::MostruarioGraficos(r));
    EXPECT_EQ(mostruario.naoSuportados, QStringList{});
    ASSERT_EQ(mostruario.etiquetas.size(), 1);
}

} // namespace
