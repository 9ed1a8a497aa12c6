#pragma once
#include <QStringView>

// Text comparison as the journal has always done it: letter case is ignored
// for every alphabet.
int JetCompareText(QStringView a, QStringView b);

// Jet's LIKE (the rules: JetPattern); a pattern matched against many texts is
// better read once as a JetPattern.
bool JetLike(QStringView text, QStringView pattern);
