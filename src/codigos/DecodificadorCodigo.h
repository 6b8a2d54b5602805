#pragma once

#include "host/TextoFonte.h"
#include "codigos/Gs1.h"

// Decoding of scanned or typed codes, shared by every screen that reads labels: trimming,
// classification (pallet, box, chamber, address) and cutting the box number out of a box
// barcode whose layout the plant keeps in the database per code length.
//
// The pure part (free functions) is inline so the fuzzer builds it without the
// database layer.

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>
#include <stdexcept>

namespace db {
class Query;
}

namespace codigos {

// Refusal of a box code whose length has no layout.
inline constexpr host::TextoFonte kCodigoNaoParametrizado{
    "codigos", QT_TRANSLATE_NOOP("codigos", "Código de Barras não parametrizado!")};

// Field kinds of a layout that the screens use.
inline const QString kNumeroCaixa = QStringLiteral("NUMERO_CAIXA");
inline const QString kCodigoFabrica = QStringLiteral("CODIGO_FABRICA");

// A pallet, chamber or address number that is not a number. Reaches the error window through
// the guard (what() is UTF-8).
class ErroNumeroCodigo : public std::runtime_error {
public:
    explicit ErroNumeroCodigo(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// One field of a barcode layout (a row of orvex_pcp.item_parametro_codigo_barras).
struct ItemLayout {
    QString colunaRelacionada;
    int sequencia = 0;
    int posicao = 0;    // 1-based
    int qtdDigitos = 0;
};

// The fields of the layout of one code length; empty when the length has no layout.
struct LayoutCodigo {
    QVector<ItemLayout> itens;

    bool conhecido() const { return !itens.isEmpty(); }
    const ItemLayout *item(const QString &coluna) const
    {
        for (const ItemLayout &i : itens)
            if (i.colunaRelacionada == coluna)
                return &i;
        return nullptr;
    }
};

enum class TipoCodigo {
    Vazio,            // nothing left after trimming
    Pallet,           // "P"/"p" + pallet number
    Caixa,            // a box label whose length has a layout
    NaoParametrizado, // a box label whose length has no layout: refused
    PalletSscc,       // a pallet label carrying the pallet's SSCC (AI 00)
    Gs1Invalido,      // a GS1 code that breaks a rule: refused with the reason
};

// What a company declares about GS1 codes: whether its box codes are GS1-128 element strings
// and which AI carries the box number, and the extension digit followed by the company prefix
// of its SSCCs (empty when it issues none).
struct ConfiguracaoGs1 {
    bool caixaGs1 = false;
    QString aiNumeroCaixa = QStringLiteral("21");
    QString extensaoPrefixo;
};

// A classified code: for GS1 box codes the box number read from its AI, for SSCC pallet codes
// the 18 digits, for refusals the message.
struct Leitura {
    TipoCodigo tipo = TipoCodigo::Vazio;
    bool gs1 = false;
    QString numeroCaixa;
    QString sscc;
    QString erro;
};


// Blanks and control characters: a scanner's prefix (STX, AIM identifiers sent as controls)
// and suffix (CR LF, ETX, Tab) around the code.
inline bool ehBrancoOuControle(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// Removes blanks and control characters at both ends; inner ones stay, they are part of
// what the label says.
inline QString Apara(const QString &codigo)
{
    qsizetype ini = 0;
    qsizetype fim = codigo.size();
    while (ini < fim && ehBrancoOuControle(codigo.at(ini)))
        ++ini;
    while (fim > ini && ehBrancoOuControle(codigo.at(fim - 1)))
        --fim;
    return codigo.mid(ini, fim - ini);
}

// Pallet labels start with "P", in either case (trimmed code).
inline bool EhPallet(const QString &aparado)
{
    return !aparado.isEmpty() && aparado.at(0).toUpper() == QLatin1Char('P');
}

// Chamber and address labels come through an upper-case edit or the scanner: exact "C"/"E".
inline bool EhCamara(const QString &aparado)
{
    return aparado.startsWith(QLatin1Char('C'));
}
inline bool EhEndereco(const QString &aparado)
{
    return aparado.startsWith(QLatin1Char('E'));
}

// Characters 2 to 15 of a pallet label: at most 14.
inline QString NumeroPalletTexto(const QString &aparado)
{
    return aparado.mid(1, 14);
}

// The code with every `letra` replaced by a blank, then trimmed.
inline QString NumeroSemLetra(const QString &aparado, QChar letra)
{
    QString s = aparado;
    s.replace(letra, QLatin1Char(' '));
    return Apara(s);
}
inline QString NumeroCamaraTexto(const QString &aparado) { return NumeroSemLetra(aparado, QLatin1Char('C')); }
inline QString NumeroEnderecoTexto(const QString &aparado) { return NumeroSemLetra(aparado, QLatin1Char('E')); }

// A record number written on a label: blanks around it are tolerated, anything but ASCII
// digits is an error. At most 15 digits, so the value is exact as a double.
inline double ConverteNumero(const QString &texto, const QString &oque)
{
    const QString t = Apara(texto);
    if (t.isEmpty())
        throw ErroNumeroCodigo(QCoreApplication::translate("codigos", "Número de %1 não informado.").arg(oque));
    bool soDigitos = t.size() <= 15;
    for (QChar c : t)
        soDigitos = soDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!soDigitos)
        throw ErroNumeroCodigo(QCoreApplication::translate("codigos", "Número de %1 inválido: \"%2\".").arg(oque, t));
    return t.toDouble();
}

inline double NumeroPallet(const QString &aparado)
{
    return ConverteNumero(NumeroPalletTexto(aparado), QStringLiteral("pallet"));
}
inline double NumeroCamara(const QString &aparado)
{
    return ConverteNumero(NumeroCamaraTexto(aparado), QStringLiteral("câmara"));
}
inline double NumeroEndereco(const QString &aparado)
{
    return ConverteNumero(NumeroEnderecoTexto(aparado), QStringLiteral("endereço"));
}

// How a trimmed code is taken, given the layout of its length.
inline TipoCodigo Classifica(const QString &aparado, const LayoutCodigo &layout)
{
    if (aparado.isEmpty())
        return TipoCodigo::Vazio;
    if (EhPallet(aparado))
        return TipoCodigo::Pallet;
    return layout.conhecido() ? TipoCodigo::Caixa : TipoCodigo::NaoParametrizado;
}

// How a trimmed code is taken when the company may use GS1 codes. A code marked as GS1 (a
// symbology identifier or a separator inside) is GS1 or refused. An unmarked one is a pallet
// when it is one of our SSCCs; a GS1 box code at a GS1 plant when it parses with a GTIN and
// the box-number AI (a fixed layout's digits could pass for a short GS1 string, never for
// both); otherwise the fixed layout of its length decides, as before.
// (Unmarked codes start with the AI: a symbology identifier makes them marked.)
inline Leitura Interpreta(const QString &aparado, const LayoutCodigo &layout, const ConfiguracaoGs1 &cfg)
{
    Leitura l;
    if (aparado.isEmpty() || EhPallet(aparado)) {
        l.tipo = Classifica(aparado, layout);
        return l;
    }
    const bool marcado = gs1::Marcado(aparado);
    gs1::Analise a;
    if (marcado || cfg.caixaGs1 || !cfg.extensaoPrefixo.isEmpty())
        a = gs1::Analisa(aparado);
    const gs1::Elemento *sscc = a.ok() ? a.busca(u"00") : nullptr;
    const gs1::Elemento *numero = a.ok() ? a.busca(cfg.aiNumeroCaixa) : nullptr;
    const bool gtin = a.ok() && (a.busca(u"01") || a.busca(u"02"));
    auto recusa = [&l](const QString &erro) {
        l.tipo = TipoCodigo::Gs1Invalido;
        l.gs1 = true;
        l.erro = erro;
        return l;
    };
    auto caixa = [&l, numero] {
        l.tipo = TipoCodigo::Caixa;
        l.gs1 = true;
        l.numeroCaixa = numero->valor;
        return l;
    };
    const QString semNumero = gs1::Recusa(
        QCoreApplication::translate("codigos", "falta o AI %1 (número da caixa)").arg(cfg.aiNumeroCaixa));

    if (sscc && (marcado || (!cfg.extensaoPrefixo.isEmpty() && sscc->valor.startsWith(cfg.extensaoPrefixo)))) {
        l.tipo = TipoCodigo::PalletSscc;
        l.gs1 = true;
        l.sscc = sscc->valor;
        return l;
    }
    if (marcado) {
        if (!a.ok())
            return recusa(a.erro);
        return numero ? caixa() : recusa(semNumero);
    }
    if (cfg.caixaGs1 && numero && gtin)
        return caixa();
    if (layout.conhecido()) {
        l.tipo = TipoCodigo::Caixa;
        return l;
    }
    // At a GS1 plant a code led by a GTIN is a GS1 box label gone wrong; anything else (a
    // bare box number typed, which often starts with "00") is a length nobody described.
    if (cfg.caixaGs1 && aparado.size() >= 16 && (aparado.startsWith(u"01") || aparado.startsWith(u"02")))
        return recusa(a.ok() ? semNumero : a.erro);
    l.tipo = TipoCodigo::NaoParametrizado;
    return l;
}

// The box number of a trimmed box code: the NUMERO_CAIXA field, lengthened by the
// CODIGO_FABRICA field's digits when the company prints its factory code after the box
// number. Empty without a NUMERO_CAIXA field (no box has an empty number); nothing when the
// field does not lie inside the code.
inline std::optional<QString> CortaNumeroCaixa(const QString &aparado, const LayoutCodigo &layout,
                                               bool imprimeEmpresa)
{
    const ItemLayout *numero = layout.item(kNumeroCaixa);
    if (!numero)
        return QString();
    qint64 n = numero->qtdDigitos;
    if (imprimeEmpresa)
        if (const ItemLayout *fabrica = layout.item(kCodigoFabrica))
            n += fabrica->qtdDigitos;
    const qint64 p = numero->posicao;
    if (p < 1 || n < 0 || p - 1 + n > aparado.size())
        return std::nullopt;
    return aparado.mid(p - 1, n);
}


// The decoder a reading screen keeps for its life.
//
// Layouts are maintained by another module of the ERP, rarely and never during a shift, so
// the layout of each code length and the company's `imprime_empresa` are read once and kept:
// after the first code of a length a scan costs no statement here. `recarrega()` forgets
// them (after the company changes, or when the plant asks for a new layout at once).
class DecodificadorCodigo {
public:
    // `tag` marks the statements for the DBA ("/*PRG# 4903*/" at the station label detail).
    explicit DecodificadorCodigo(const QString &tag = QStringLiteral("/*PRG# 6312*/"),
                                 const QString &conexao = QStringLiteral("Data_Base"));
    ~DecodificadorCodigo();
    DecodificadorCodigo(const DecodificadorCodigo &) = delete;
    DecodificadorCodigo &operator=(const DecodificadorCodigo &) = delete;

    // Opens the layout query for the items of the layout of length `campo_chave` with the
    // field kind `coluna_relacionada` (any kind when empty) and returns it, ordered by
    // `sequencia`. Always reads the database; with an empty kind it also renews the kept
    // layout of that length.
    db::Query &LocalizaParametros(double campo_chave, const QString &coluna_relacionada);

    // The kept layout for a code length, read on first use.
    LayoutCodigo layout(qsizetype comprimento);

    // Trims and classifies a code, GS1 codes included.
    Leitura interpreta(const QString &codigo);
    TipoCodigo classifica(const QString &codigo);
    // A fixed layout for the code's length, or a GS1 code (valid or not).
    bool ehLayoutConhecido(const QString &codigo);

    // The box number cut out of a box code (trimmed here as well); empty when the layout has
    // no NUMERO_CAIXA field; nothing when the layout points past the end of the code.
    std::optional<QString> ExtraiNumeroCaixa(const QString &codigo);

    // The pallet number of a pallet code: "P" + number (a number that is not one is an
    // ErroNumeroCodigo) or our SSCC; nothing for an SSCC that is not one of ours.
    std::optional<double> numeroPallet(const QString &codigo);

    // The company's GS1 settings, read once.
    const ConfiguracaoGs1 &configuracaoGs1();

    void recarrega();

private:
    bool imprimeEmpresa();

    QString m_tag;
    QString m_conexao;
    std::unique_ptr<db::Query> m_parametros; // Q_ParametoCodigoBarras
    QHash<qsizetype, LayoutCodigo> m_layouts;
    std::optional<bool> m_imprimeEmpresa;
    std::optional<ConfiguracaoGs1> m_gs1;
};

} // namespace codigos
