// A journal whose words were sealed before values were compressed opens,
// shows and searches every entry as it stands; what is saved is written
// compressed; and the file gives its freed pages back.
#include "controls/dbgrid.h"
#include "controls/msgbox.h"
#include "controls/richtextbox.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "journal_file/deletion.h"
#include "lookup/lookup_tab.h"
#include "privacy/account_keys.h"
#include "privacy/row_seals.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"
#include "support/own_connection.h"
#include "support/search_listing.h"
#include "support/sqlite3_tool.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The made-up journal's one user (daybrook-generate --entries 8 --seed 3,
// from before compression).
const QString kUser = QStringLiteral("Noah Turner");
const QString kPassword = QStringLiteral("password");

struct Stored {
    qint64 id;
    const char16_t* title;
    const char16_t* titleWords; // found in this entry only
    const char16_t* textWords;
};
const Stored kEntries[] = {
    {1, u"Quiet Wednesday evening", u"Wednesday", u"too hot for everyon"},
    {2, u"A good day", u"good day", u"the tests came back clear ✓"},
    {3, u"Thoughts on Gratitude", u"Gratitude", u"all I ask"},
    {4, u"Weekend at Montréal", u"Weekend", u"€1.89 a litre"},
    {5, u"Call from Volunteers", u"Volunteers", u"after Saturday's run"},
    {6, u"Garden notes", u"Garden notes", u"The soufflé collapsed"},
    {7, u"Dinner at São Paulo", u"Paulo", u"{groceries, tickets, gift}"},
    {8, u"First snow", u"snow", u"a naïve idea about starting a café"},
};

// The first byte of each entry's sealed column: the form it was written in
// ("--" where none is stored).
QString Forms(const QString& journal, const QString& column)
{
    return Sqlite3(journal, QStringLiteral("SELECT group_concat(CASE WHEN %1 IS NULL THEN '--' "
                                           "ELSE hex(substr(%1, 1, 1)) END, ' ') FROM (SELECT %1 "
                                           "FROM Entry ORDER BY EntryID);")
                                .arg(column))
        .out.trimmed();
}

QString Pragma(const QString& journal, const char* name)
{
    return Sqlite3(journal, QStringLiteral("PRAGMA %1;").arg(QLatin1String(name))).out.trimmed();
}

// The journal a script of the stock tool's makes; the tool's complaint if any.
QString Made(const QString& journal, const char* scriptPath)
{
    OwnConnection made(journal, OwnConnection::StockOnly);
    QFile script(QString::fromUtf8(scriptPath));
    if (!script.open(QIODevice::ReadOnly))
        return script.errorString();
    return made.Exec(QString::fromUtf8(script.readAll()));
}

void Search(frmJournal* w, const QString& words)
{
    w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
    w->lookupTab->optTitleDescr->click();
    w->lookupTab->txtLookFor->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), words);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

class TestValueForms : public QObject {
    Q_OBJECT

private slots:
    void earlierJournalOpensAndSavesTheNewForm()
    {
        QTemporaryDir folder;
        const QString journal = folder.filePath(QStringLiteral("Daybrook.mdb"));
        QCOMPARE(Made(journal, DAYBROOK_UNCOMPRESSED_JOURNAL_SQL), QString());
        const QString earlier = QStringLiteral("01 01 01 01 01 01 01 01");
        QCOMPARE(Forms(journal, QStringLiteral("EntryDescription")), earlier);
        // Each with the reader's text kept beside its text.
        QCOMPARE(Forms(journal, QStringLiteral("EntryText")), earlier);
        QCOMPARE(Pragma(journal, "auto_vacuum"), QStringLiteral("0"));

        Fixture f(folder.path());
        // Its rows carry no row seals yet, as another tool's would not.
        f.boxes.Answer(QStringLiteral("Changed Outside Daybrook"), vbOK);
        frmJournal* w = f.SignIn(kUser, kPassword);
        QVERIFY(w);
        WaitForRowCheck();
        const qint64 owner = SignedInAccount();
        for (const Stored& entry : kEntries) {
            const QString title = QString::fromUtf16(entry.title);
            Search(w, QString::fromUtf16(entry.titleWords));
            QCOMPARE(gLookupRS->RecordCount(), 1);
            w->lookupTab->dbgrdLookup->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(w->sstabMain->currentIndex(), int(frmJournal::TabJournal));
            QCOMPARE(w->journalTab->txtEntryTitle->text(), title);
            const QString textWords = QString::fromUtf16(entry.textWords);
            QVERIFY2(w->journalTab->rtfbDescription->Text().contains(textWords), qPrintable(title));
            QVERIFY2(Ids(SearchListing(f, owner, textWords)).contains(entry.id), qPrintable(title));
        }
        // Opening it changed no value: each is rewritten only when saved.
        QCOMPARE(Forms(journal, QStringLiteral("EntryDescription")), earlier);
        QCOMPARE(Forms(journal, QStringLiteral("EntryText")), earlier);

        // The last entry shown, edited by keys and saved.
        w->journalTab->cmdEdit->click();
        w->journalTab->rtfbDescription->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Snowman built."));
        w->journalTab->cmdEdit->click();
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Changes to Entry Saved to Journal."));
        f.db()->Checkpoint();
        const QString saved = QStringLiteral("01 01 01 01 01 01 01 02");
        QCOMPARE(Forms(journal, QStringLiteral("EntryDescription")), saved);
        // Each row's seal is the hash's first half.
        QCOMPARE(Sqlite3(journal, QStringLiteral("SELECT group_concat(DISTINCT length(RowSeal)) "
                                                 "FROM Entry;"))
                     .out.trimmed(),
                 QStringLiteral("16"));
        // The reader's text is derived from the text now: none is stored.
        QCOMPARE(Forms(journal, QStringLiteral("EntryText")),
                 QStringLiteral("01 01 01 01 01 01 01 --"));
        Search(w, QStringLiteral("Snowman built"));
        QCOMPARE(gLookupRS->RecordCount(), 1);
        QVERIFY(EntryColumn(f, 8, QStringLiteral("EntryDescription"))
                    .toString()
                    .contains(QStringLiteral("Snowman built.")));

        // A new password seals every value anew, in the new form.
        w->sstabMain->setCurrentIndex(frmJournal::TabSettings);
        for (QLineEdit* box : {w->settingsTab->txtOldPassword, w->settingsTab->txtNewPassword,
                               w->settingsTab->txtConfirmPassword}) {
            box->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), box == w->settingsTab->txtOldPassword
                                                              ? kPassword
                                                              : QStringLiteral("fresh"));
        }
        w->settingsTab->cmdPasswordUpdate->click();
        QVERIFY2(w->lblStatus->text().startsWith(QStringLiteral("Password Change Accepted.")),
                 qPrintable(w->lblStatus->text()));
        f.db()->Checkpoint();
        QCOMPARE(Forms(journal, QStringLiteral("EntryText")),
                 QStringLiteral("-- -- -- -- -- -- -- --"));
        for (const Stored& entry : kEntries)
            QVERIFY2(Ids(SearchListing(f, owner, QString::fromUtf16(entry.textWords)))
                         .contains(entry.id),
                     qPrintable(QString::fromUtf16(entry.title)));
    }

    // A journal whose rows were sealed with the whole hash (daybrook-generate
    // --entries 3 --seed 5, from before) opens without telling of changes,
    // and its rows keep their seals until saved.
    void rowsSealedWithTheWholeHashStillHold()
    {
        QTemporaryDir folder;
        const QString journal = folder.filePath(QStringLiteral("Daybrook.mdb"));
        QCOMPARE(Made(journal, DAYBROOK_WHOLE_SEALS_JOURNAL_SQL), QString());
        Fixture f(folder.path());
        QVERIFY(f.SignIn(QStringLiteral("Katie Irving"), kPassword));
        WaitForRowCheck();
        QCOMPARE(f.boxes.Titles(), QStringList());
        for (const qint64 entry : {1, 2, 3})
            QVERIFY(!ChangedOutside(u"Entry", entry));
        QCOMPARE(Sqlite3(journal, QStringLiteral("SELECT group_concat(length(RowSeal), ' ') FROM "
                                                 "Entry;"))
                     .out.trimmed(),
                 QStringLiteral("32 32 32"));
    }

    // A journal from before kept every page it freed; opened once, it gives
    // freed pages back after a deletion.
    void freedPagesAreGivenBack()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        const QString note = QString(20000, u'x');
        for (int entry = 0; entry < 4; ++entry)
            f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, "
                                  "EntryDescription) VALUES (?, '2002-03-01', '0800', 'Day', ?)"),
                   {ann, note});
        Connection::CloseAll();
        QCOMPARE(
            Sqlite3(f.journalPath(), QStringLiteral("PRAGMA auto_vacuum = NONE; VACUUM;")).exitCode,
            0);
        QCOMPARE(Pragma(f.journalPath(), "auto_vacuum"), QStringLiteral("0"));

        const auto db = f.db();
        QCOMPARE(Pragma(f.journalPath(), "auto_vacuum"), QStringLiteral("2"));
        const QString before = Pragma(f.journalPath(), "page_count");
        DeleteEntry(*db, f.Scalar(QStringLiteral("SELECT max(EntryID) FROM Entry")).toLongLong());
        db->Checkpoint();
        QCOMPARE(Pragma(f.journalPath(), "freelist_count"), QStringLiteral("0"));
        QVERIFY(Pragma(f.journalPath(), "page_count").toInt() < before.toInt());
    }
};

QTEST_MAIN(TestValueForms)
#include "test_value_forms.moc"
