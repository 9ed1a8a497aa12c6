/*
 * Seeds a fixture's journal with a user and her lists, then writes entries through the signed-in
 * window's own controls and reads stored columns back. OpenDesk comes first, since the typing
 * helpers act on its window.
 */
#include "entry_desk.h"

#include "controls/richtextbox.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "privacy/sealed_columns.h"
#include "support/fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

EntryDesk OpenDesk(Fixture& f)
{
    EntryDesk d;
    d.user = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
    // Placeholders bind values only, so the table name is spliced in: "Person" gives INSERT INTO
    // Person(PersonName, ...).
    const auto add = [&](const char* table, const char* name, bool inactive) {
        return f.Exec(QStringLiteral("INSERT INTO %1(%1Name, PrivacyID, Inactive) VALUES (?, ?, ?)")
                          .arg(QString::fromLatin1(table)),
                      {QString::fromLatin1(name), d.user, inactive});
    };
    d.mum = add("Person", "Mum", false);
    d.oldPal = add("Person", "Old pal", true);
    d.work = add("Category", "Work", false);
    d.school = add("Category", "School", true);
    d.w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
    return d;
}

void StartEntry(frmJournal* w, const QString& title, const QString& text)
{
    w->journalTab->cmdAdd->click();
    w->journalTab->txtEntryTitle->setText(title);
    w->journalTab->rtfbDescription->setFocus();
    // Line breaks go in as carriage returns, the Return key's character: "a\nb" is typed a,
    // Return, b.
    QTest::keyClicks(w->journalTab->rtfbDescription, QString(text).replace(u'\n', u'\r'));
}

qint64 AddTypedEntry(frmJournal* w, const QString& title, const QString& text)
{
    StartEntry(w, title, text);
    // The button that began the entry now saves it, so gCurrentEntryID is read after this click.
    w->journalTab->cmdAdd->click();
    return gCurrentEntryID;
}

QVariant EntryColumn(const Fixture& f, qint64 entry, const QString& column)
{
    if (!IsSealedColumn(u"Entry", column))
        return f.Scalar(QStringLiteral("SELECT %1 FROM Entry WHERE EntryID=?").arg(column),
                        {entry});
    // EntryID is selected beside the sealed column for Opened; value(0) picks the column.
    return f
        .Opened(QStringLiteral("SELECT %1, EntryID FROM Entry WHERE EntryID=?").arg(column),
                {entry})
        .value(0);
}
