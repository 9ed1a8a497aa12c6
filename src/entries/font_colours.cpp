/*
 * Looks a colour name up in a fixed table, with exact case; an unlisted name gives no value, so
 * callers must test the result. Red sits in the low byte, hence 0x0000FF.
 */
#include "entries/font_colours.h"

std::optional<qint64> FontColourValue(const QString& name)
{
    static const struct {
        const char* name;
        qint64 packed;
    } kColours[] = {{"Black", 0x000000},
                    {"Blue", 0xFF0000},
                    {"Red", 0x0000FF},
                    {"Green", 0x00FF00},
                    {"Yellow", 0x00FFFF}};
    for (const auto& c : kColours)
        if (name == QLatin1String(c.name))
            return c.packed;
    return std::nullopt;
}
