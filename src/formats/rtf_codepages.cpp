/*
 * Turns RTF charset numbers into code pages and code pages into Qt decoders, and finds the 1252
 * byte of a character. A charset with no case here takes the caller's fallback, and a page Qt has
 * no decoder for is read as 1252, so neither step reports a failure.
 */
#include "formats/rtf_codepages.h"

#include <array>

int CodePageForCharset(int charset, int fallback)
{
    switch (charset) {
    case 0: // ANSI
    case 2: // symbol fonts: their bytes are shown as Western text
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return fallback;
    }
}

QStringDecoder DecoderForCodePage(int codePage)
{
    constexpr auto kFlags = QStringDecoder::Flag::Stateless;
    // Qt looks converters up by name: 437 becomes IBM437, 1251 becomes windows-1251.
    const auto named = [](int page) -> QByteArray {
        switch (page) {
        case 437:
        case 850:
            return "IBM" + QByteArray::number(page);
        case 10000:
            return "macintosh";
        default:
            return "windows-" + QByteArray::number(page);
        }
    };
    QStringDecoder decoder(named(codePage).constData(), kFlags);
    if (decoder.isValid())
        return decoder;
    return QStringDecoder("windows-1252", kFlags);
}

int Cp1252Byte(char16_t c)
{
    // These characters have the same number as their byte. U+0080 to U+009F do not, and end at -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // Bytes 0x80-0x9F, from the code page's published table; 0 where unused.
    static constexpr std::array<char16_t, 32> kHigh = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < int(kHigh.size()); ++i) {
        // U+2122 is at index 25, so its byte is 0x80 + 25 = 0x99.
        if (kHigh[i] == c && c != 0)
            return 0x80 + i;
    }
    return -1;
}
