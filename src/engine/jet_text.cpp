#include "engine/jet_text.h"

#include <QCollator>
#include <QString>
#include <algorithm>
#include <string_view>

namespace {

// Digits alone (the times of day) sort as their bytes do, in the order the
// comparison below gives them, without its cost.
template <typename Text> bool DigitsOnly(const Text& text)
{
    return std::all_of(text.begin(), text.end(), [](auto c) { return c >= u'0' && c <= u'9'; });
}

int Sign(int order) { return (order > 0) - (order < 0); }

} // namespace

int JetCompareText(QStringView a, QStringView b)
{
    if (DigitsOnly(a) && DigitsOnly(b))
        return Sign(a.compare(b));
    // Alphabetical order as a person reads it (accented letters beside their
    // base letter); equal only when equal but for letter case.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(a, b);
    return order != 0 ? order : a.compare(b, Qt::CaseInsensitive);
}

int JetCompareUtf8(QByteArrayView a, QByteArrayView b)
{
    if (DigitsOnly(a) && DigitsOnly(b))
        return Sign(std::string_view(a.data(), size_t(a.size()))
                        .compare(std::string_view(b.data(), size_t(b.size()))));
    return JetCompareText(QString::fromUtf8(a), QString::fromUtf8(b));
}
