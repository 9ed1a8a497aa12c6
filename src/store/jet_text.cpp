/*
 * Orders and matches text without regard to letter case. JetLike walks text and pattern side by
 * side, leaves bracket classes to MatchClass and plain letters to SameLetter, and goes back to the
 * last star when a character does not fit. It steps by UTF-16 unit, so a character outside the
 * basic plane counts as two for '?'.
 */
#include "store/jet_text.h"

#include <QCollator>
#include <QString>

int JetCompareText(QStringView a, QStringView b)
{
    // Alphabetical order as a person reads it (accented letters beside their
    // base letter); equal only when equal but for letter case.
    static const QCollator collator = [] {
        // A fixed locale keeps the order the same whatever language the computer is set to.
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(a, b);
    // The collator can call two strings equal that differ in something it ignores; the plain
    // comparison then decides. "Anna" and "ANNA" give 0 in both.
    return order != 0 ? order : a.compare(b, Qt::CaseInsensitive);
}

namespace {

bool SameLetter(QChar a, QChar b)
{
    return a == b || QString(a).toCaseFolded() == QString(b).toCaseFolded();
}

// Matches text[ti] against the bracket class starting at pattern[pi] ('[').
// Returns the index after ']' or -1 when the class is not closed.
qsizetype MatchClass(QStringView pattern, qsizetype pi, QChar c, bool* matched)
{
    qsizetype i = pi + 1;
    bool negate = false;
    // For "[!abc]" and 'd', hit stays false and negate is true; they differ, so the class matches.
    if (i < pattern.size() && pattern[i] == u'!') {
        negate = true;
        ++i;
    }
    bool hit = false;
    bool first = true;
    // A ']' straight after the opening is a member, not the end: "[]a]" matches ']' or 'a'.
    while (i < pattern.size() && (pattern[i] != u']' || first)) {
        first = false;
        const QChar lo = pattern[i];
        // A '-' makes a range only with a letter after it; in "[a-]" it stands for itself.
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            const QChar hi = pattern[i + 2];
            const QString folded = QString(c).toCaseFolded();
            const QString flo = QString(lo).toCaseFolded();
            const QString fhi = QString(hi).toCaseFolded();
            if (folded >= flo && folded <= fhi)
                hit = true;
            i += 3;
        } else {
            if (SameLetter(lo, c))
                hit = true;
            ++i;
        }
    }
    if (i >= pattern.size())
        return -1;
    *matched = hit != negate;
    return i + 1;
}

} // namespace

bool JetLike(QStringView text, QStringView pattern)
{
    // Iterative matcher with one back-tracking point for the last '*'.
    qsizetype ti = 0, pi = 0;
    // starP is the place of the last '*' and starT the text position its remainder was last tried
    // from. Earlier stars need no memory: letting them take more could not help where the last one
    // fails.
    qsizetype starP = -1, starT = 0;
    while (ti < text.size()) {
        if (pi < pattern.size()) {
            const QChar p = pattern[pi];
            if (p == u'*') {
                starP = pi++;
                starT = ti;
                continue;
            }
            bool ok = false;
            qsizetype next = pi + 1;
            if (p == u'?')
                ok = true;
            else if (p == u'#')
                ok = text[ti].isDigit();
            else if (p == u'[') {
                next = MatchClass(pattern, pi, text[ti], &ok);
                if (next < 0)
                    return false;
            } else
                ok = SameLetter(p, text[ti]);
            if (ok) {
                pi = next;
                ++ti;
                continue;
            }
        }
        // Also reached when the pattern is used up before the text. The star swallows one more
        // character and the rest is tried again: with "*ab" on "aab", 'b' fails at index 1, so
        // matching restarts there and succeeds.
        if (starP < 0)
            return false;
        pi = starP + 1;
        ti = ++starT;
    }
    // Stars left over match the empty rest, so "a*" matches "a".
    while (pi < pattern.size() && pattern[pi] == u'*')
        ++pi;
    return pi == pattern.size();
}
