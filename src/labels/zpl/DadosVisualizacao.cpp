#include "labels/zpl/DadosVisualizacao.h"

#include "db/Query.h"
#include "labels/zpl/RenderizadorZPL.h"

namespace etiquetas::zpl {

QByteArray ArquivosGraficos(const host::Sessao &sessao, std::optional<double> idPacote)
{
    db::Query q(nullptr, sessao.conexao);
    if (idPacote) {
        q.setSql(QStringLiteral("SELECT ARQUIVO FROM ORVEX_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = :ID_PACOTE_GRF"
                                " ORDER BY ID_ARQUIVOS_GRF"));
        q.paramByName(QStringLiteral("ID_PACOTE_GRF")).setValue(*idPacote);
    } else {
        q.setSql(QStringLiteral("SELECT ARQUIVO FROM ORVEX_PCP.ARQUIVOS_GRF ORDER BY ID_PACOTE_GRF, ID_ARQUIVOS_GRF"));
    }
    q.open();
    QByteArray todos;
    for (q.first(); !q.eof(); q.next())
        todos += q.field(0).toString().toUtf8() + '\n';
    return todos;
}

ModeloParaVisualizar ModeloDoLayout(const host::Sessao &sessao, double idLayout)
{
    db::Query q(nullptr, sessao.conexao);
    q.setSql(QStringLiteral("SELECT LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI"
                            "  FROM ORVEX_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP"));
    q.paramByName(QStringLiteral("ID_LAYOUT_EXP")).setValue(idLayout);
    q.open();
    if (q.isEmpty())
        return {};
    const int dpis[] = {203, 300, 600};
    for (int i = 0; i < 3; ++i) {
        const QString texto = q.field(i).toString();
        if (!texto.trimmed().isEmpty())
            return {texto.toUtf8(), dpis[i]};
    }
    return {};
}

QByteArray MostruarioGraficos(const RenderizadorZPL &renderizador)
{
    QByteArray zpl = "^XA^CI28";
    int y = 20;
    for (const QString &nome : renderizador.nomesGraficos()) {
        const QByteArray n = nome.toUtf8();
        zpl += "^FO20," + QByteArray::number(y) + "^A0N,24,24^FH^FD";
        // The name goes as hexadecimal: a caret in it would end the field.
        for (const char c : n)
            zpl += '_' + QByteArray(1, c).toHex().toUpper();
        zpl += "^FS";
        y += 32;
        zpl += "^FO20," + QByteArray::number(y) + "^XG" + n + ",1,1^FS";
        y += renderizador.grafico(nome).height() + 24;
    }
    return zpl + "^XZ";
}

} // namespace etiquetas::zpl
