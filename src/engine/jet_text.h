#pragma once
#include <QStringView>

// Text comparison as the journal has always done it: letter case is ignored
// for every alphabet.
int JetCompareText(QStringView a, QStringView b);
