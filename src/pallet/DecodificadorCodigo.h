#pragma once

#include "host/TextoFonte.h"

// Decoding of scanned or typed codes, shared by every screen that reads labels: trimming,
// classification (pallet, box, chamber, address) and cutting the box number out of a box
// barcode whose layout the plant keeps in the database per code length.
//
// The pure part (namespace pallet::codigo) is inline so the fuzzer builds it without the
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

namespace pallet {

// Refusal of a box code whose length has no layout.
inline constexpr host::TextoFonte kCodigoNaoParametrizado{
    "pallet", QT_TRANSLATE_NOOP("pallet", "Código de Barras não parametrizado!")};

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
};

namespace codigo {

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
        throw ErroNumeroCodigo(QCoreApplication::translate("pallet", "Número de %1 não informado.").arg(oque));
    bool soDigitos = t.size() <= 15;
    for (QChar c : t)
        soDigitos = soDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!soDigitos)
        throw ErroNumeroCodigo(QCoreApplication::translate("pallet", "Número de %1 inválido: \"%2\".").arg(oque, t));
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

} // namespace codigo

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

    // Trims and classifies a code.
    TipoCodigo classifica(const QString &codigo);
    bool ehLayoutConhecido(const QString &codigo);

    // The box number cut out of a box code (trimmed here as well); empty when the layout has
    // no NUMERO_CAIXA field; nothing when the layout points past the end of the code.
    std::optional<QString> ExtraiNumeroCaixa(const QString &codigo);

    void recarrega();

private:
    bool imprimeEmpresa();

    QString m_tag;
    QString m_conexao;
    std::unique_ptr<db::Query> m_parametros; // Q_ParametoCodigoBarras
    QHash<qsizetype, LayoutCodigo> m_layouts;
    std::optional<bool> m_imprimeEmpresa;
};

} // namespace pallet
