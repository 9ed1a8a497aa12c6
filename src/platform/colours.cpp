/*
 * Converts packed colours to QColor and back, and shifts a text colour until it can be read on its
 * background. ReadableOn tests each shade with ContrastRatio, which unpacks both colours and
 * compares their luminance.
 */
#include "platform/colours.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kReadableContrast = 4.5;
constexpr qint64 kBlack = 0x000000;
constexpr qint64 kWhite = 0xFFFFFF;

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(qint64 packed)
{
    const QColor c = ColorFromPacked(packed);
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

} // namespace

QColor ColorFromPacked(qint64 packed)
{
    // Bits above the lowest 24 are ignored. 0xC0E0FF gives red 255, green 224, blue 192.
    return QColor(int(packed & 0xFF), int((packed >> 8) & 0xFF), int((packed >> 16) & 0xFF));
}

qint64 PackedFromColor(const QColor& colour)
{
    return qint64(colour.red()) | (qint64(colour.green()) << 8) | (qint64(colour.blue()) << 16);
}

double ContrastRatio(qint64 a, qint64 b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

qint64 ReadableOn(qint64 colour, qint64 background)
{
    if (ContrastRatio(colour, background) >= kReadableContrast)
        return colour;
    // Black or white always reaches 4.5:1 (a mid grey still allows about
    // 4.58:1), so the walk ends at the latest there.
    const bool darker = ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background);
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    ColorFromPacked(colour).getHslF(&hue, &saturation, &lightness);
    hue = std::max(hue, 0.0f); // grey has no hue
    // Small enough to move a channel by about one of its 255 levels at most.
    constexpr float step = 1.0f / 512;
    for (;;) {
        lightness = darker ? std::max(0.0f, lightness - step) : std::min(1.0f, lightness + step);
        // Packed before it is measured, so the rounded shade that passes is exactly the one
        // returned.
        const qint64 shade = PackedFromColor(QColor::fromHslF(hue, saturation, lightness));
        if (ContrastRatio(shade, background) >= kReadableContrast || lightness <= 0.0f ||
            lightness >= 1.0f)
            return shade;
    }
}
