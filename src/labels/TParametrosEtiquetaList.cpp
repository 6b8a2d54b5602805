#include "labels/TParametrosEtiquetaList.h"

namespace etiquetas {

int TParametrosEtiquetaList::Add(const TParametrosEtiqueta &valor)
{
    m_itens.append(valor);
    return int(m_itens.size() - 1);
}

const TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    const QString procurado = nome.toUpper();
    for (const auto &p : m_itens) {
        if (p.nome.toUpper() == procurado)
            return &p;
    }
    return nullptr;
}

} // namespace etiquetas
