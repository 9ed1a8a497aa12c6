#pragma once
#include <QStringView>

// Text comparison as the journal has always done it: letter case is ignored
// for every alphabet.
int JetCompareText(QStringView a, QStringView b);

// Jet's LIKE: * any run, ? one character, # one digit, [abc] / [a-z] one of,
// [!abc] none of; letter case ignored. A malformed bracket matches nothing.
bool JetLike(QStringView text, QStringView pattern);
