/*
 * Walks UTF-16 text one code point at a time; counting and cutting share the same step, so they
 * agree on where a character ends.
 */
#include "platform/characters.h"

namespace {

// The UTF-16 units of the character that starts at unit.
qsizetype UnitsAt(const QString& text, qsizetype unit)
{
    // The size check guards the look at the next unit. A surrogate without its partner counts as
    // one character.
    return text[unit].isHighSurrogate() && unit + 1 < text.size() && text[unit + 1].isLowSurrogate()
               ? 2
               : 1;
}

} // namespace

qsizetype CharacterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype unit = 0; unit < text.size(); unit += UnitsAt(text, unit))
        ++count;
    return count;
}

QString FirstCharacters(const QString& text, qsizetype count)
{
    qsizetype unit = 0;
    // Zero or less takes nothing; a count beyond the end takes the whole text.
    for (qsizetype taken = 0; taken < count && unit < text.size(); ++taken)
        unit += UnitsAt(text, unit);
    return text.left(unit);
}
