#pragma once
#include <QDate>
#include <QString>

// The journal's fixed statements by number, in Jet text. Where a statement
// ends in a number (a PrivacyID or an EntryID) it is given as value; the
// number always comes from the database or the shared variables, never from
// typed text.
QString FixedStatement(int number, qint64 value = 0);

// Statement 16: the user's last entry dated up to today.
QString LastEntryStatement(qint64 privacyId, const QDate& today);
