/*
 * Prints one label of a request in one of two layout styles read from the layout table. In the
 * template style, stored ZPL is filled with each row of the layout's SQL and sent to a port. In
 * the field-table style, a generated SELECT is built from per-field expressions, and its rows are
 * written to a label file (or collected as decoded text in Unicode mode) and then sent to the port
 * or spooler. ImprimeEtiquetaLayout reads the header, picks the style by novo_layout and stores
 * the outcome in the context. In the field-table style, failures become operator messages and a
 * cancelled box whose reason has a numbered prefix.
 */
#include "labels/ImpressaoEtiqueta.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "host/Rotinas.h"
#include "host/TextoHex.h"
#include "labels/ArquivoEtiqueta.h"
#include "labels/CampoLayout.h"
#include "labels/FormatoOracle.h"
#include "labels/MensagensLayout.h"
#include "labels/ParametrosLayout.h"
#include "labels/PreenchimentoZPL.h"
#include "labels/SaidaImpressora.h"

#include <QCoreApplication>

#include <optional>

// Every statement here runs on the session's connection (the worker's own), also those the
// template style would have sent to the screens' shared connection: one connection per
// thread, so a worker never interleaves with the screen's transaction.

namespace etiquetas {

namespace {

// The text of any failure the engine turns into an operator message.
QString textoErro(const std::exception &e)
{
    // Each known error type carries its own message text. The checks go by dynamic type, in this
    // order, so the first listed type the object derives from supplies the text.
    if (const auto *x = dynamic_cast<const ErroEtiqueta *>(&e))
        return x->mensagem();
    if (const auto *x = dynamic_cast<const db::DatabaseError *>(&e))
        return x->message();
    if (const auto *x = dynamic_cast<const ErroPortaImpressora *>(&e))
        return x->mensagem();
    if (const auto *x = dynamic_cast<const ErroFormatoOracle *>(&e))
        return x->mensagem();
    // Any other std::exception gives its what() bytes, read in the local 8-bit encoding.
    return QString::fromLocal8Bit(e.what());
}

// Names as the layouts write them: the server folds an unquoted alias to lower case, which
// the layouts (written for upper-case names) expect upper case. A name with any upper-case
// letter was quoted and stays as written.
QString nomeColunaLayout(const QString &nome)
{
    // The scan stops either at the first ASCII capital, which keeps the name, or at the first
    // non-ASCII character, which hands the decision to the whole-name test at the end.
    bool ascii = true;
    for (const QChar c : nome) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
        // An ASCII capital met before any non-ASCII character returns the name as written: "Peso"
        // stays "Peso".
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            return nome;
    }
    // Pure ASCII with no capitals is upper-cased: "id_caixa" becomes "ID_CAIXA".
    if (ascii)
        return nome.toUpper();
    // Once a non-ASCII character stopped the scan, the whole name decides. "ação" has no capitals
    // and becomes "AÇÃO", while "açÃo" keeps its case.
    return nome == nome.toLower() ? nome.toUpper() : nome;
}

// Reads the printer resolution set for the session's company and station. The trimmed text feeds
// both ModeloDaResolucao and the preview resolution.
QString resolucaoDaEstacao(const host::Sessao &sessao)
{
    db::Query q(nullptr, sessao.conexao);
    q.setSql(QStringLiteral("SELECT resolucao_impressora_zebra FROM orvex_pcp.parametro_balanca "
                            "WHERE codigo_empresa = :codigo_empresa AND estacao = :estacao"));
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(sessao.empresa);
    q.paramByName(QStringLiteral("estacao")).setValue(sessao.estacao);
    q.open();
    // No row, or a row that never got a value, is a 203 dpi printer.
    const QString r = q.isEmpty() ? QString() : q.field(0).toString().trimmed();
    // The value is trimmed first, so a value of only spaces also falls back to "1".
    return r.isEmpty() ? QStringLiteral("1") : r;
}

// Template style. The header row gives the data SQL and up to three ZPL templates. The one for the
// chosen resolution is filled once per data row and sent to the port.
bool imprimeLayoutZPL(const TParametrosEtiquetaList &parametros, const QString &porta, const QString &sqlFixa,
                      const QString &resolucaoPedida, double idLayout, const host::Sessao &sessao)
{
    // An explicit resolution wins; only an empty one costs a query for the station's setting.
    const QString resolucao = resolucaoPedida.isEmpty() ? resolucaoDaEstacao(sessao) : resolucaoPedida;
    const saida::ResolucaoVisualizacao resolucaoDaVisualizacao(resolucao);

    db::Query cabeca(nullptr, sessao.conexao);
    cabeca.setSql(QStringLiteral("SELECT sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi "
                                 "FROM orvex_ven.layout_exp WHERE id_layout_exp = :id_layout_exp AND novo_layout = 1"));
    cabeca.paramByName(QStringLiteral("id_layout_exp")).setDataType(db::ParamType::Float);
    cabeca.paramByName(QStringLiteral("id_layout_exp")).setValue(idLayout);
    cabeca.open();
    // Only a row with novo_layout = 1 is found here, so a field-table layout with this id is
    // reported as not found.
    if (cabeca.isEmpty())
        throw ErroEtiqueta(mensagens::layoutNaoLocalizado(idLayout));
    LayoutZPL layout;
    layout.id = idLayout;
    layout.sql = cabeca.field(0).toString();
    layout.zpl203 = cabeca.field(1).toString();
    layout.zpl300 = cabeca.field(2).toString();
    layout.zpl600 = cabeca.field(3).toString();
    cabeca.close();

    // Chooses among zpl203, zpl300 and zpl600 by the resolution text.
    const QString modelo = ModeloDaResolucao(layout, resolucao);
    // A non-empty fixed SQL replaces the layout's own. The reuse flag below follows the same
    // choice, so only the layout's text is kept prepared.
    const QString sqlDados = sqlFixa.isEmpty() ? layout.sql : sqlFixa;

    db::Query dados(nullptr, sessao.conexao);
    // The layout's own SQL is the same text label after label: prepared once per connection
    // (and again in a new session after a reconnection), not planned anew for every label.
    dados.setReusePrepared(sqlFixa.isEmpty());
    dados.setSql(sqlDados);
    // The parameters the SQL declares are checked against the supplied list before binding; the
    // layout id goes along for the message.
    VerificaParametrosDeclarados(dados.paramNames(), parametros, idLayout);
    VinculaParametros(dados, parametros, idLayout);
    dados.open();

    // Column names are normalised once, outside the row loop, and paired by position with each
    // row's values.
    QList<QString> nomes;
    for (int c = 0; c < dados.fieldCount(); ++c)
        nomes << nomeColunaLayout(dados.fieldName(c));
    for (dados.first(); !dados.eof(); dados.next()) {
        LinhaEtiqueta linha;
        for (int c = 0; c < nomes.size(); ++c)
            linha.append({nomes.at(c), dados.field(c)});
        // Each row is sent as soon as it is filled, and the layout's use is marked per label. If a
        // send throws, the earlier rows are already printed and marked.
        EnviaTextoPorta(PreencheModeloZPL(modelo, linha), porta);
        MarcaUsoLayout(sessao.conexao, idLayout);
    }
    // True is also returned when the data SQL yields no rows, and then nothing is sent.
    return true;
}

// The header fields the field-table style uses. id and ativo stay as raw values, so
// LayoutEstaAtivo and the messages see them as the database gave them.
struct CabecaLayout {
    QVariant id;
    QString descricao;
    QString sql;
    QVariant ativo;
    // A value of 1 selects the template style in ImprimeEtiquetaLayout. It is read through
    // coalesce, so a null counts as 0.
    int novoLayout = 0;
    // A language set on the layout asks for the session's month and day names in its date
    // models; without it they are the plant's (Portuguese).
    bool nomesDaSessao = false;
};

// Reads the header whatever novo_layout holds. An empty optional means the id is absent;
// ImprimeEtiquetaLayout shows that and turns it into AbortaExecucao.
std::optional<CabecaLayout> leCabeca(const host::Sessao &sessao, double idLayout)
{
    db::Query q(nullptr, sessao.conexao);
    q.setSql(QStringLiteral("/*PRG #8214*/ SELECT id_layout_exp, descricao, prefixo, extensao, tipo, id_idioma, sql, "
                            "ativo, coalesce(novo_layout, 0) AS novo_layout "
                            "FROM orvex_ven.layout_exp WHERE id_layout_exp = :id_layout"));
    q.paramByName(QStringLiteral("id_layout")).setDataType(db::ParamType::Float);
    q.paramByName(QStringLiteral("id_layout")).setValue(idLayout);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    CabecaLayout c;
    c.id = q.fieldByName(QStringLiteral("id_layout_exp"));
    c.descricao = q.fieldByName(QStringLiteral("descricao")).toString();
    c.sql = q.fieldByName(QStringLiteral("sql")).toString();
    c.ativo = q.fieldByName(QStringLiteral("ativo"));
    // Read as double and truncated to int, so 1.0 gives 1.
    c.novoLayout = int(q.fieldByName(QStringLiteral("novo_layout")).toDouble());
    const QVariant idioma = q.fieldByName(QStringLiteral("id_idioma"));
    // A null, missing or zero language id keeps the plant's names; any other number asks for the
    // session's.
    c.nomesDaSessao = idioma.isValid() && !idioma.isNull() && idioma.toDouble() != 0;
    return c;
}

// Returns the layout's fields in print order: by record order, then by field order within the
// record. ordemRegistro stays on each field so the file writer can break lines when it changes.
QList<CampoLayout> leCampos(const host::Sessao &sessao, double idLayout)
{
    db::Query q(nullptr, sessao.conexao);
    q.setSql(QStringLiteral(
        "/*PRG #8214*/ SELECT r.ordem AS ordem_registro, c.id_layout_exp_campo, c.id_layout_exp_registro, c.ordem, "
        "c.tipo, c.formato, c.tamanho, c.conteudo, c.nome, c.elimina_espaco_vazio, r.fixo "
        "FROM orvex_ven.layout_exp_campo c "
        "JOIN orvex_ven.layout_exp_registro r ON r.id_layout_exp_registro = c.id_layout_exp_registro "
        "WHERE r.id_layout_exp = :id_layout_exp ORDER BY r.ordem, c.ordem"));
    q.paramByName(QStringLiteral("id_layout_exp")).setDataType(db::ParamType::Float);
    q.paramByName(QStringLiteral("id_layout_exp")).setValue(idLayout);
    q.open();
    QList<CampoLayout> campos;
    for (q.first(); !q.eof(); q.next()) {
        CampoLayout c;
        c.ordemRegistro = q.fieldByName(QStringLiteral("ordem_registro")).toDouble();
        c.ordem = q.fieldByName(QStringLiteral("ordem")).toDouble();
        c.tipo = q.fieldByName(QStringLiteral("tipo")).toString();
        c.formato = q.fieldByName(QStringLiteral("formato")).toString();
        c.tamanho = q.fieldByName(QStringLiteral("tamanho"));
        c.conteudo = q.fieldByName(QStringLiteral("conteudo")).toString();
        // Both flags count only when the value is exactly 1; a null or any other value gives
        // false.
        c.eliminaEspacoVazio = q.fieldByName(QStringLiteral("elimina_espaco_vazio")).toDouble() == 1;
        c.fixo = q.fieldByName(QStringLiteral("fixo")).toDouble() == 1;
        campos << c;
    }
    return campos;
}

// Unicode mode lasts for one label, whatever way it ends.
struct ModoUnicode {
    ContextoImpressao &ctx;
    // Clearing the flag in the destructor also covers an exception leaving imprimeTabelaCampos, so
    // the next label starts in file mode.
    ~ModoUnicode() { ctx.Impressaodll = false; }
};

// Field-table style. Opens a label file for the box and runs the data SQL once so each field can
// build its column expression. Then it runs a generated SELECT of those expressions over the data
// SQL and turns every row into text. A failure inside the try shows a message and cancels the box
// with prefix 03-, while AbortaExecucao passes through untouched.
bool imprimeTabelaCampos(ContextoImpressao &ctx, const CabecaLayout &cabeca, double idLayout)
{
    const TEtiqueta &etq = ctx.etiqueta();
    const host::Sessao &sessao = ctx.sessao();
    // Lets the file-sending functions below reach the operator through the context.
    const auto aviso = [&ctx](const QString &texto, int fonte, bool som) { ctx.mensagem(texto, fonte, som); };
    ModoUnicode modo{ctx};
    std::optional<ArquivoEtiqueta> arquivo;
    bool impresso = false;
    // impresso means the label reached the printer; completo means the output was fully built. The
    // final file send runs only when completo is true.
    bool completo = false;
    try {
        // The file is named from the labels folder and the box number. It is opened inside the
        // try, so a failure here cancels the box like any other.
        arquivo.emplace(PastaEtiquetas(), etq.numeroCaixa);
        // An inactive layout shows its own message and then throws the abort text, so the catch
        // below also shows the generic error and cancels the box.
        if (!LayoutEstaAtivo(cabeca.ativo)) {
            ctx.mensagem(mensagens::layoutInativo(idLayout), 20, true);
            throw ErroEtiqueta(mensagens::operacaoAbortada());
        }

        // A fixed SQL of only spaces counts as empty. The layout's SQL is then used, and both
        // queries may keep their prepared statements.
        const bool sqlDoLayout = etq.sqlFixaImpressao.trimmed().isEmpty();
        const QString sqlDados = sqlDoLayout ? cabeca.sql : etq.sqlFixaImpressao.trimmed();
        const TParametrosEtiquetaList parametros =
            ParametrosEtiqueta(etq, ctx.quantidadeEtiquetasInternas(), sessao, sqlDados, EstiloLayout::TabelaCampos);
        // Both statements are the same text label after label for one layout: prepared once
        // per connection, as the template style's.
        db::Query dados(nullptr, sessao.conexao);
        dados.setReusePrepared(sqlDoLayout);
        dados.setSql(sqlDados);
        VinculaParametros(dados, parametros, idLayout);
        // This first run only gives MontaExpressaoCampo the data query's columns; the query is
        // closed once the expressions are built.
        dados.open();

        QList<ExpressaoCampo> campos;
        QStringList colunas;
        const QList<CampoLayout> lidos = leCampos(sessao, idLayout);
        for (const CampoLayout &c : lidos) {
            // Each field's number is its 1-based place among the fields kept so far, so skipped
            // fields take no number.
            ExpressaoCampo e = MontaExpressaoCampo(c, dados, int(campos.size()) + 1);
            // Without a layout language the fixed value 1 is used instead of the session's
            // language.
            e.idiomaNomes = cabeca.nomesDaSessao ? sessao.idioma : 1;
            // The flag is set before the incluido check, so a Unicode field that is then skipped
            // still switches the whole label to Unicode mode.
            if (e.unicode)
                ctx.Impressaodll = true;
            if (!e.incluido)
                continue;
            // A field with an empty expression adds no column but keeps its place in campos.
            if (!e.expressao.isEmpty())
                colunas << e.expressao;
            campos << e;
        }
        dados.close();

        // Only the columns go to the server; widths and formats are applied below.
        db::Query gerada(nullptr, sessao.conexao);
        gerada.setReusePrepared(sqlDoLayout);
        // With no columns, a single NULL column keeps the SELECT valid. Otherwise the data SQL is
        // wrapped as a derived table, for example "SELECT a,\nb\n  FROM (\n<sql>\n)
        // dados_etiqueta".
        gerada.setSql((colunas.isEmpty() ? QStringLiteral("SELECT NULL AS linha") : QStringLiteral("SELECT ")
                                                                                   + colunas.join(QStringLiteral(",\n")))
                      + QStringLiteral("\n  FROM (\n") + sqlDados + QStringLiteral("\n) dados_etiqueta"));
        // Bound again because this is a new statement text that takes the same parameters.
        VinculaParametros(gerada, parametros, idLayout);
        gerada.open();

        // When there are no rows, each bound parameter is listed with its value as text. The list
        // is shown translated and stored in the system's words with prefix 02-. completo stays
        // false, so nothing is sent and the result is false.
        if (gerada.isEmpty()) {
            QList<QPair<QString, QString>> lista;
            for (const QString &nome : gerada.paramNames())
                lista.append({nome, TextoValorColuna(gerada.paramByName(nome).value())});
            ctx.mensagem(mensagens::etiquetaNaoImpressa(idLayout, lista), 20, true);
            ctx.CancelaCaixa(QStringLiteral("02-") + mensagens::etiquetaNaoImpressa(idLayout, lista, true));
        } else {
            // The text of each field of the current row, constants included.
            const auto textoCampo = [&gerada](const ExpressaoCampo &campo, int &coluna) {
                if (campo.constante)
                    return campo.texto({});
                return campo.texto(gerada.field(coluna++));
            };
            // In Unicode mode every row of every field is joined into one text and sent straight
            // to the port; the file stays unused.
            if (ctx.Impressaodll) {
                QString texto;
                for (gerada.first(); !gerada.eof(); gerada.next()) {
                    int coluna = 0;
                    for (const ExpressaoCampo &campo : std::as_const(campos)) {
                        const QString t = textoCampo(campo, coluna);
                        // The hexadecimal text is read one byte per character.
                        texto += campo.unicode ? HexParaTexto(QString::fromLatin1(t.toLatin1())) : t;
                    }
                }
                // completo is set before sending, so a failed send still counts as complete. The
                // final file send is skipped anyway, because Impressaodll is still true there.
                completo = true;
                try {
                    EnviaTextoPorta(texto, etq.portaImpressora);
                    impresso = true;
                } catch (const std::exception &) {
                    // A failed send in this mode is silent: no message, box kept.
                }
            } else {
                for (gerada.first(); !gerada.eof(); gerada.next()) {
                    int coluna = 0;
                    QString buffer;
                    std::optional<double> linhaAtual;
                    for (const ExpressaoCampo &campo : std::as_const(campos)) {
                        // A change of ordemRegistro ends a line, and the buffer so far is written
                        // trimmed. Example: fields with record orders 1, 1, 2 write two lines, and
                        // the first joins the two fields of record 1.
                        if (linhaAtual && *linhaAtual != campo.campo.ordemRegistro) {
                            arquivo->escreveLinha(buffer.trimmed());
                            buffer.clear();
                        }
                        linhaAtual = campo.campo.ordemRegistro;
                        buffer += textoCampo(campo, coluna);
                    }
                    // The last record's line is written after the field loop, so each data row
                    // starts its own set of lines.
                    arquivo->escreveLinha(buffer.trimmed());
                }
                // The file is closed before the send below reads it by path.
                arquivo->fecha();
                completo = true;
            }
        }
    } catch (const AbortaExecucao &) {
        // Rethrown untouched, so a silent abort skips the message, the cancellation and every step
        // after the try.
        throw;
    } catch (const std::exception &e) {
        const QString id = TextoValorColuna(cabeca.id);
        const QString erro = textoErro(e);
        ctx.mensagem(mensagens::erroImprimirEtiqueta(id, cabeca.descricao, erro), 9, true);
        // The reason stored keeps the system's own words, the engine's "Operation aborted" too.
        const QString erroGuardado = erro == mensagens::operacaoAbortada() ? mensagens::operacaoAbortada(true) : erro;
        ctx.CancelaCaixa(QStringLiteral("03-")
                         + mensagens::erroImprimirEtiqueta(id, cabeca.descricao, erroGuardado, true));
        // Reset so the final send does not run, even when the failure came after the output was
        // built.
        completo = false;
        impresso = false;
    }

    // Runs after success and after any caught failure, but not after AbortaExecucao, and never for
    // id 0.
    if (idLayout != 0)
        MarcaUsoLayout(sessao.conexao, idLayout);
    // Needs both the request flag and a badge with non-blank text.
    if (etq.setaImpressaoClassificacaoFinalRastreabilidade && !etq.cracha.trimmed().isEmpty())
        ctx.MarcaClassificacaoFinal();
    if (completo && !ctx.Impressaodll && arquivo) {
        // The spooler reports success as 0 and the port function as false, hence the two different
        // tests. A failed send cancels the box with prefix 04-.
        const bool enviado = etq.usaSpoolImpressora ? EnviaArquivoSpooler(arquivo->caminho(), QString(), aviso) == 0
                                                    : !EnviaArquivoPorta(arquivo->caminho(), etq.portaImpressora, aviso);
        impresso = enviado;
        if (!enviado)
            ctx.CancelaCaixa(QStringLiteral("04-") + mensagens::falhaImpressao());
    }
    return impresso;
}

} // namespace

// Callers catch one type: an ErroEtiqueta passes as it is, and any other std::exception is
// rethrown as ErroEtiqueta carrying textoErro's text.
bool ImprimeLayoutZPL(const TParametrosEtiquetaList &parametros, const QString &porta, const QString &sqlFixa,
                      const QString &resolucao, double idLayout, const host::Sessao &sessao)
{
    try {
        return imprimeLayoutZPL(parametros, porta, sqlFixa, resolucao, idLayout, sessao);
    } catch (const ErroEtiqueta &) {
        throw;
    } catch (const std::exception &e) {
        throw ErroEtiqueta(textoErro(e));
    }
}

bool ImprimeEtiquetaLayout(ContextoImpressao &ctx, bool secundaria)
{
    // Reset first so a stale true from an earlier label never survives an exception.
    ctx.etiquetaImpressa = false;
    const TEtiqueta &etq = ctx.etiqueta();
    // The id is truncated to an integer before the test, so 0.5 also means there is no secondary
    // layout. The label then counts as printed without any query.
    if (secundaria && qint64(etq.idLayoutImpressaoSecundaria) < 1) {
        ctx.etiquetaImpressa = true;
        return true;
    }
    const double idLayout = secundaria ? etq.idLayoutImpressaoSecundaria : etq.idLayoutImpressao;
    const std::optional<CabecaLayout> cabeca = leCabeca(ctx.sessao(), idLayout);
    if (!cabeca) {
        ctx.mensagem(mensagens::layoutInexistente(idLayout), 20, true);
        // The missing layout is already shown, so callers need not report it again.
        throw AbortaExecucao{};
    }

    bool impresso = false;
    // Errors of the template style become a message only: no box cancellation, unlike the
    // field-table style.
    if (cabeca->novoLayout == 1) {
        try {
            TParametrosEtiquetaList parametros = ParametrosEtiqueta(etq, ctx.quantidadeEtiquetasInternas(), ctx.sessao(),
                                                                    cabeca->sql, EstiloLayout::Modelo);
            // The request's extra parameters are appended as text after the standard ones.
            for (const auto &[nome, valor] : etq.Q_ParametrosAdicionais)
                parametros.Add({nome, valor, ftTexto});
            // An empty resolution makes ImprimeLayoutZPL read the station's setting.
            impresso = ImprimeLayoutZPL(parametros, etq.portaImpressora, etq.sqlFixaImpressao, QString(), idLayout,
                                        ctx.sessao());
        } catch (const std::exception &e) {
            // Shown with its own text; the box stays.
            ctx.mensagem(textoErro(e), 20, true);
            impresso = false;
        }
    } else {
        // AbortaExecucao from here propagates without storing a result, so etiquetaImpressa keeps
        // the false set at the start.
        impresso = imprimeTabelaCampos(ctx, *cabeca, idLayout);
    }
    ctx.etiquetaImpressa = impresso;
    return impresso;
}

} // namespace etiquetas
