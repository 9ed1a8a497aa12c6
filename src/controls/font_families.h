#pragma once
#include <QStringList>

// The font names the font lists offer, sorted: each installed family once,
// under its plain name (Qt's "Family [Foundry]" told apart by foundry would
// be stored in an entry's text as a name no other program finds), without
// fontconfig's generic names, and with Arial, Courier New and Times New
// Roman wherever the system renders them through a metric twin.
QStringList FontFamilies();
