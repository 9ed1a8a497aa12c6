#pragma once
#include <QStringView>

// Jet's LIKE (the rules: JetPattern); a pattern matched against many texts is
// better read once as a JetPattern.
bool JetLike(QStringView text, QStringView pattern);
