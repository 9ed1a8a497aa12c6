#pragma once
#include <QStringDecoder>

// Windows code pages as RTF names them (\ansicpgN, \fcharsetN).

// The code page of a font's \fcharset; `fallback` for the "default" charset
// and for charsets that name no code page.
int CodePageForCharset(int charset, int fallback);

// A decoder for a code page, or for 1252 when the system has no table for it.
// Stateless: each run of bytes is decoded on its own.
QStringDecoder DecoderForCodePage(int codePage);

// The byte code page 1252 holds `c` at, or -1 when it has no such character.
int Cp1252Byte(char16_t c);
