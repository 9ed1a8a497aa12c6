#include "controls/font_families.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>

namespace {

// Families with the same widths as the well-known names, which fontconfig
// puts in their place.
struct WellKnown {
    const char* name;
    const char* twins[2];
};
constexpr WellKnown kWellKnown[] = {
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
};

// Qt lists fontconfig's aliases for the default faces as if they were
// families; they stand for a different face on every system.
bool IsGenericName(const QString& family)
{
    for (const char* generic : {"Serif", "Sans Serif", "Monospace"})
        if (family == QLatin1String(generic))
            return true;
    return false;
}

bool RenderedByTwin(const WellKnown& wellKnown)
{
    const QString name = QString::fromLatin1(wellKnown.name);
    const QString rendered = QFontInfo(QFont(name)).family();
    if (rendered == name)
        return true;
    for (const char* twin : wellKnown.twins)
        if (rendered == QLatin1String(twin))
            return true;
    return false;
}

} // namespace

QStringList FontFamilies()
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        family.remove(foundry);
        if (!IsGenericName(family))
            families << family;
    }
    for (const WellKnown& wellKnown : kWellKnown)
        if (RenderedByTwin(wellKnown))
            families << QString::fromLatin1(wellKnown.name);
    families.removeDuplicates();
    families.sort(Qt::CaseInsensitive);
    return families;
}
