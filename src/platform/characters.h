#pragma once
#include <QString>

// Text counted as a person counts its characters: by code point, so a
// character of two UTF-16 units (an emoji, a rare CJK character) is one.
qsizetype CharacterCount(const QString& text);
// The first count characters of text, never half of one.
QString FirstCharacters(const QString& text, qsizetype count);
