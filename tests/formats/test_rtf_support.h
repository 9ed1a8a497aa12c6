#pragma once
#include <QStringList>

class QTextDocument;

// Documents written as one line per paragraph, for tables of cases:
//   "C«Arial 14 b u #ff0000»Title«Arial 10» rest"
// The first letter is the alignment (L, R, C, J), or "-" alone for an empty
// paragraph; a list item's mark and a blank follow it ("L• ", "L2. ";
// an item after another joins its list); each «...» begins a run: font
// family, size in points, then b, i, u, s (strike-out) and the colour when
// set. Runs of equal formatting are merged.
QStringList Describe(const QTextDocument& document);
void Build(const QStringList& paragraphs, QTextDocument* into);

// The base font the tables' documents use.
void UseTestBaseFont(QTextDocument* document);

// Plain text with paragraphs and line breaks as "\n".
QString PlainLines(const QTextDocument& document);
