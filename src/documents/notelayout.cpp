/*
 * Builds the promissory note's layout table once. Each field carries the names of its Top and Left
 * keys and the design coordinates used when a key is missing, in the order that loading and saving
 * walk.
 */
#include "documents/notelayout.h"

namespace documents
{

namespace
{

// A field with its own Top key, each key paired with its fallback coordinate.
FieldKeys placed(const char *field, const char *topKey, double top, const char *leftKey, double left)
{
    return {QString::fromUtf8(field),
            PlaceKey{QString::fromUtf8(topKey), top},
            {QString::fromUtf8(leftKey), left}};
}

// A field that sits on the Top of the field before it.
FieldKeys inRow(const char *field, const char *leftKey, double left)
{
    // Having no Top key tells the load to reuse the Top of the entry just before this one.
    return {QString::fromUtf8(field), std::nullopt, {QString::fromUtf8(leftKey), left}};
}

} // namespace

const LayoutTable &noteLayout()
{
    // The table is built on the first call and the same reference is returned afterwards. Twelve
    // entries use placed and three use inRow, which gives the 12 Top and 15 Left keys. Order
    // matters: txtMês and txtAno must follow txtDia (Top 10), and txtCredor2 must follow txtCredor
    // (Top 110), or they would take another field's Top.
    static const LayoutTable table{
        QStringLiteral("Promissoria"),
        QStringLiteral("Modelo"),
        {
            placed("txtDia", "txtDiaT", 10, "lblDiaL", 492),
            inRow("txtMês", "lblMêsL", 554),
            inRow("txtAno", "lblAnoL", 698),
            placed("txtNumero", "txtNumeroT", 38, "txtNumeroL", 218),
            placed("txtValor", "lblValorT", 38, "lblValorL", 546),
            placed("txtAosDias", "txtAosDiasT", 64, "txtAosDiasL", 188),
            placed("txtPagarei", "txtPagareiT", 86, "txtPagareiL", 382),
            placed("txtCredor", "txtCredorT", 110, "txtCredorL", 162),
            inRow("txtCredor2", "txtCredor2L", 546),
            placed("txtExtenso1", "lblExtenso1T", 150, "lblExtenso1L", 240),
            placed("txtExtenso2", "lblExtenso2T", 178, "lblExtenso2L", 154),
            placed("txtCidade", "txtCidadeT", 206, "txtCidadeL", 200),
            placed("txtEmitente", "txtEmitenteT", 230, "txtEmitenteL", 154),
            placed("txtEmitente2", "txtEmitente2T", 254, "txtEmitente2L", 178),
            placed("txtEndereço", "txtEndereçoT", 278, "txtEndereçoL", 154),
        },
        QString(), // no year option
    };
    return table;
}

} // namespace documents
