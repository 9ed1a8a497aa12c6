#pragma once
#include <QByteArrayView>
#include <QStringView>

// Text comparison as the journal has always done it: letter case is ignored
// for every alphabet.
int JetCompareText(QStringView a, QStringView b);
// The same over UTF-8, as the database hands text to its collation.
int JetCompareUtf8(QByteArrayView a, QByteArrayView b);
