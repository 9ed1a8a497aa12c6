// The Lookup tab: the search and its kinds, the selector, and moving through
// the found entries from the Journal tab.
#include "controls/beep.h"
#include "controls/data_control_bar.h"
#include "controls/dbcombo.h"
#include "controls/dbgrid.h"
#include "controls/help.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "formats/stored_text.h"
#include "journal/frm_journal.h"
#include "lookup/lookup_tab.h"
#include "platform/characters.h"
#include "platform/colours.h"
#include "printing/print_desk.h"
#include "support/fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The chosen option's red, in the shade readable on the default background.
// Red as readable on the shade its frame paints behind the option.
qint64 Red(QWidget* option) { return ReadableOn(0x0000FF, PaintedBehind(option)); }
// In the packing used here red is the low byte, so this is a red of 0x12 with no green or blue.
// Options that are not chosen must have exactly this value; unlike the red, it is compared without
// any adjustment to the background.
constexpr qint64 kAlmostBlack = 0x000012;

// Ann's entries, oldest first, and another user's that no search of hers finds.
struct Lookup {
    // Holds the user and the ids of the person Mum and the category Work, which tests use to build
    // further entries or to delete those rows.
    EntryDesk desk;
    // The same pointer as desk.w, kept here to shorten the tests.
    frmJournal* w = nullptr;
    // Ids of the four entries, dated March 1 to March 4, 2002 in this order. A list sorted newest
    // first therefore runs quiet, sale, band, lunch.
    qint64 lunch = 0, band = 0, sale = 0, quiet = 0;
};

// Fills the database before the Lookup tab is shown and runs no search, so each test starts its
// own. The four entries cover every pairing of person and category: lunch has both, band only the
// person, sale only the category, quiet neither. Changing one of them shifts the expected titles
// and counts of many tests below.
Lookup OpenLookup(Fixture& f)
{
    Lookup l;
    l.desk = OpenDesk(f);
    l.w = l.desk.w;
    const qint64 ann = l.desk.user;
    // The last two arguments are the person and the category; 0 stands for none, as the next three
    // entries show.
    l.lunch = f.AddEntry(ann, QDate(2002, 3, 1), QStringLiteral("0900"),
                         QStringLiteral("Lunch with Andrew"), l.desk.mum, l.desk.work);
    l.band = f.AddEntry(ann, QDate(2002, 3, 2), QStringLiteral("1000"),
                        QStringLiteral("Band practice"), l.desk.mum, 0);
    l.sale = f.AddEntry(ann, QDate(2002, 3, 3), QStringLiteral("1100"),
                        QStringLiteral("O'Brien's 50% sale"), 0, l.desk.work);
    l.quiet = f.AddEntry(ann, QDate(2002, 3, 4), QStringLiteral("1200"),
                         QStringLiteral("Quiet day"), 0, 0);
    // Bob's title contains "and" and shares its date and time with lunch, so a search that forgot
    // to limit itself to the user would list it and break the expected titles.
    const qint64 bob = f.AddUser(QStringLiteral("Bob"), QStringLiteral("pw"));
    f.AddEntry(bob, QDate(2002, 3, 1), QStringLiteral("0900"), QStringLiteral("Andrew's own"));
    l.w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
    l.w->activateWindow();
    // QVERIFY leaves its function with a plain return, which a function returning Lookup cannot
    // contain, so it sits in a lambda. A failure is recorded, but the set-up still goes on to
    // return. The window must be active for the focus checks in later tests to mean anything.
    [&] { QVERIFY(QTest::qWaitForWindowActive(l.w)); }();
    return l;
}

// Reads the titles from the shared recordset, not from the grid, in the recordset's own order.
// Column 3 is the title, the same number the grid uses for it. A search must have set gLookupRS
// before this is called.
QStringList Listed()
{
    QStringList titles;
    for (int row = 0; row < gLookupRS->RecordCount(); ++row)
        titles << gLookupRS->Value(row, 3).toString();
    return titles;
}

// Runs one search as a user would. It sets no person, category or date, so kinds that need those
// are driven step by step in their own tests.
void SearchFor(frmJournal* w, QRadioButton* kind, const QString& text = {})
{
    // The kind has to be chosen first, because that choice decides whether the text box is
    // enabled.
    kind->click();
    // With the default argument this empties the box, so text left from an earlier search does not
    // narrow the new one. A box the kind has disabled is left alone.
    if (w->lookupTab->txtLookFor->isEnabled())
        w->lookupTab->txtLookFor->setText(text);
    w->lookupTab->cmdFilter->click();
}

// Packs the widget's text colour in the form used by Red and kAlmostBlack, so the three can be
// compared as plain numbers.
qint64 ForeColor(QWidget* widget)
{
    return PackedFromColor(widget->palette().color(QPalette::WindowText));
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own Fixture, but the recordset, the current entry,
// the idle ticks and the beep count are reached through globals. That is why beeps are compared
// with a count taken just before the action.
class TestLookup : public QObject {
    Q_OBJECT
private slots:
    // Each row is one search text with the titles it must list out of the four entries; an empty
    // titles column means that nothing is found.
    void titleOrEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titles"); // as listed, newest first, joined by |
        QTest::newRow("empty lists all")
            << ""
            << "Quiet day|O'Brien's 50% sale|Band practice|Lunch with Andrew";
        // The match may start anywhere in a word: "and" is found in "Band" and at the start of
        // "Andrew".
        QTest::newRow("inside words") << "and"
                                      << "Band practice|Lunch with Andrew";
        // Blanks around the text are dropped and case is ignored, so this row lists the same two
        // entries as the one before it.
        QTest::newRow("letter case") << "  AND  "
                                     << "Band practice|Lunch with Andrew";
        // The star spans any run of characters, here from the "L" of "Lunch" to a later "w".
        QTest::newRow("star") << "l*w"
                              << "Lunch with Andrew";
        // The question mark stands for one character, the "a" of "Band".
        QTest::newRow("question mark") << "b?nd"
                                       << "Band practice";
        // The apostrophe must reach the query as part of the text; taken as the end of an SQL
        // string it would break the statement.
        QTest::newRow("apostrophe") << "o'brien"
                                    << "O'Brien's 50% sale";
        QTest::newRow("per cent is plain") << "0%"
                                           << "O'Brien's 50% sale";
        // In an SQL LIKE pattern an underscore matches any one character and would list all four
        // entries. An empty list shows that it is taken literally.
        QTest::newRow("underscore is plain") << "_"
                                             << "";
        // These words are in no title, so a hit proves that the entry's body is searched too.
        QTest::newRow("the stored text as read") << "text of quiet"
                                                 << "Quiet day";
        QTest::newRow("not its RTF codes") << "rtf"
                                           << "";
        // The range runs backwards and so is not a valid pattern. The search still has to finish
        // normally with no matches, since the test expects "Search Complete." for this row as
        // well.
        QTest::newRow("unreadable pattern") << "[z-a]"
                                            << "";
    }
    // Besides the titles, this checks everything a finished search updates: both captions, the
    // description, the status line and the shared recordset.
    void titleOrEntry()
    {
        QFETCH(QString, text);
        QFETCH(QString, titles);
        Fixture f;
        const Lookup l = OpenLookup(f);
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, text);
        QCOMPARE(Listed().join(u'|'), titles);
        // The expected count comes from the separators: "Band practice|Lunch with Andrew" has one
        // bar and gives "2 Matches", a lone title has none and gives "1 Match", and an empty
        // string gives "0 Matches". This works only while no title contains a bar.
        QCOMPARE(
            l.w->lookupTab->datLookup->Caption(),
            titles.count(u'|') == 0 && !titles.isEmpty()
                ? QStringLiteral("1 Match")
                : QStringLiteral("%1 Matches").arg(titles.isEmpty() ? 0 : titles.count(u'|') + 1));
        QCOMPARE(l.w->lookupTab->datLookupBar->Caption(), l.w->lookupTab->datLookup->Caption());
        // The description repeats the text without its outer blanks but in the case it was typed,
        // so "  AND  " becomes "Description/Title of: AND".
        QCOMPARE(l.w->lookupTab->SearchDescStr,
                 QStringLiteral("Description/Title of: ") + text.trimmed());
        QCOMPARE(l.w->lblStatus->text(), QStringLiteral("Search Complete."));
        // The global and the data control must refer to one and the same recordset, because the
        // Journal tab's buttons move through the global while the grid shows the control's.
        QCOMPARE(gLookupRS, l.w->lookupTab->datLookup->Recordset());
        // Column 0 stays in the recordset but is hidden in the grid, so the column numbers of the
        // two agree.
        QCOMPARE(l.w->lookupTab->dbgrdLookup->ColumnVisible(0), false);
        QCOMPARE(l.w->lookupTab->dbgrdLookup->ColumnWidthTwips(3), 3000);
    }

    // What was written is found by what it says, not by its font or codes.
    void savedEntryIsFoundByItsText()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        // The entry is written through the Journal tab rather than with AddEntry, so that its body
        // is stored in the form the program itself saves.
        l.w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        StartEntry(l.w, QStringLiteral("Evening"), QStringLiteral("The bandstand\nwas empty"));
        l.w->journalTab->cmdAdd->click();
        QCOMPARE(l.w->lblStatus->text(), QStringLiteral("New Entry Added to Journal."));
        // The newline comes back as a carriage return and line feed once the stored text is turned
        // into readable text.
        QCOMPARE(
            ReaderText(
                EntryColumn(f, gCurrentEntryID, QStringLiteral("EntryDescription")).toString()),
            QStringLiteral("The bandstand\r\nwas empty"));
        // This makes the loop below meaningful: the font name really is in the stored column, so a
        // search of the raw value would find it.
        QVERIFY(EntryColumn(f, gCurrentEntryID, QStringLiteral("EntryDescription"))
                    .toString()
                    .contains(QStringLiteral("Arial")));
        l.w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
        // Each of these belongs to the formatting and not to the readable words, so the list must
        // come back empty four times.
        for (const char* text : {"Arial", "par", "fonttbl", "\\f0"}) {
            SearchFor(l.w, l.w->lookupTab->optTitleDescr, QString::fromLatin1(text));
            QCOMPARE(Listed(), QStringList());
        }
        // Only "bandstand" in the new body contains this; "Band practice" does not, so exactly one
        // title is listed.
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, QStringLiteral("bandst"));
        QCOMPARE(Listed(), QStringList{QStringLiteral("Evening")});
    }

    // The kind column holds the object name of the radio button, which the test uses to find it.
    // An empty person or category means that the list is left as the chosen kind set it.
    void peopleAndCategories_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<QString>("description");
        QTest::newRow("person") << "optPersonOnly"
                                << "Mum"
                                << ""
                                << ""
                                << "Band practice|Lunch with Andrew"
                                << "Person of: Mum";
        // "None" finds the entries saved with person 0, which are sale and quiet.
        QTest::newRow("no person") << "optPersonOnly"
                                   << "None"
                                   << ""
                                   << ""
                                   << "Quiet day|O'Brien's 50% sale"
                                   << "Person of: None";
        QTest::newRow("no category") << "optCatOnly"
                                     << ""
                                     << "None"
                                     << ""
                                     << "Quiet day|Band practice"
                                     << "Category of: None";
        // Both conditions must hold: Mum is on band and lunch, Work is on lunch and sale, and only
        // lunch is on both.
        QTest::newRow("person and category") << "optPersonCat"
                                             << "Mum"
                                             << "Work"
                                             << ""
                                             << "Lunch with Andrew"
                                             << "Person of: Mum AND a Category of: Work";
        // Combined kinds call the text "Title/Entry of", while the text-only kind calls it
        // "Description/Title of".
        QTest::newRow("person and text") << "optPersonTitle"
                                         << "Mum"
                                         << ""
                                         << "and"
                                         << "Band practice|Lunch with Andrew"
                                         << "Person of: Mum AND Title/Entry of: and";
        // Work alone would list lunch and sale; the text then leaves only sale.
        QTest::newRow("category and text") << "optCatTitle"
                                           << ""
                                           << "Work"
                                           << "sale"
                                           << "O'Brien's 50% sale"
                                           << "Category of: Work AND Title/Entry of: sale";
    }
    // SearchFor cannot be used here, because the lists must be filled after the kind is chosen and
    // before the search is started.
    void peopleAndCategories()
    {
        QFETCH(QString, kind);
        QFETCH(QString, person);
        QFETCH(QString, category);
        QFETCH(QString, text);
        QFETCH(QString, titles);
        QFETCH(QString, description);
        Fixture f;
        const Lookup l = OpenLookup(f);
        // findChild gives null for a name that does not exist, so a new row must spell the
        // button's object name exactly.
        l.w->findChild<QRadioButton*>(kind)->click();
        if (!person.isEmpty())
            l.w->lookupTab->dbcboPerson->setText(person);
        if (!category.isEmpty())
            l.w->lookupTab->dbcboCat->setText(category);
        // Set even where the kind has disabled the box; the rows for those kinds carry an empty
        // text.
        l.w->lookupTab->txtLookFor->setText(text);
        l.w->lookupTab->cmdFilter->click();
        QCOMPARE(Listed().join(u'|'), titles);
        QCOMPARE(l.w->lookupTab->SearchDescStr, description);
    }

    // A person deleted later leaves the entry listed with no name; "None"
    // finds it.
    void deletedPersonShowsNoName()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        // Only the person row is removed directly in the database; the entry is not touched by
        // this statement.
        f.Exec(QStringLiteral("DELETE FROM Person WHERE PersonID = ?"), {l.desk.mum});
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, QStringLiteral("lunch"));
        QCOMPARE(gLookupRS->RecordCount(), 1);
        // The invalid value shows that the name is null, and that an entry without a matching
        // person is still returned rather than dropped from the result.
        QVERIFY(!gLookupRS->Fields(QStringLiteral("PersonName")).Value().isValid());
        // The missing person must not affect the category, which still resolves to its name.
        QCOMPARE(gLookupRS->Fields(QStringLiteral("CategoryName")).Value(),
                 QVariant(QStringLiteral("Work")));
        l.w->lookupTab->optPersonOnly->click();
        l.w->lookupTab->dbcboPerson->setText(QStringLiteral("None"));
        l.w->lookupTab->cmdFilter->click();
        QVERIFY(Listed().contains(QStringLiteral("Lunch with Andrew")));
    }

    // Start and end are given in several spellings, and both days belong to the range.
    void dateRanges_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("titles");
        // Blanks around a date and a month written as a word are both accepted. March 2 to March 3
        // gives band and sale, the entries of the two end days themselves.
        QTest::newRow("range") << " 3/2/02 "
                               << "March 3, 2002"
                               << "O'Brien's 50% sale|Band practice";
        // The entry is timed 1200, so an end date must not stop at midnight at the start of that
        // day.
        QTest::newRow("one day") << "3/4/2002"
                                 << "3/4/2002"
                                 << "Quiet day";
        // Both dates are valid, so this is a completed search with no matches and not a refused
        // one.
        QTest::newRow("start after end") << "3/4/02"
                                         << "3/1/02"
                                         << "";
    }
    void dateRanges()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, titles);
        Fixture f;
        const Lookup l = OpenLookup(f);
        l.w->lookupTab->optDateOnly->click();
        l.w->lookupTab->txtStartDate->setText(start);
        l.w->lookupTab->txtEndDate->setText(end);
        l.w->lookupTab->cmdFilter->click();
        QCOMPARE(Listed().join(u'|'), titles);
        // The description repeats the dates as typed apart from the outer blanks: the first row
        // gives "Date Range of: 3/2/02 TO March 3, 2002".
        QCOMPARE(l.w->lookupTab->SearchDescStr,
                 QStringLiteral("Date Range of: %1 TO %2").arg(start.trimmed(), end.trimmed()));
        if (titles.isEmpty())
            QCOMPARE(l.w->lookupTab->datLookup->Caption(), QStringLiteral("0 Matches"));
    }

    // A date box still showing its placeholder is no date: the list stays.
    void badDateKeepsTheList()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        // Puts a known list of two entries in place, so that the later checks can tell a kept list
        // from a new one.
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, QStringLiteral("and"));
        // Comparing the recordset itself later, and not just its titles, also rules out a second
        // search that happened to find the same entries.
        const auto before = gLookupRS;
        l.w->lookupTab->optDateCat->click();
        QCOMPARE(l.w->lookupTab->txtStartDate->text(), QStringLiteral("Start"));
        // The end date is valid, which leaves the placeholder in the start box as the only reason
        // for the refusal.
        l.w->lookupTab->txtEndDate->setText(QStringLiteral("3/4/02"));
        const int beeps = BeepCount();
        l.w->lookupTab->cmdFilter->click();
        QCOMPARE(l.w->lblStatus->text(), QStringLiteral("Invalid Date Format in box.  MM/DD/YY "));
        QCOMPARE(BeepCount(), beeps + 1);
        QCOMPARE(gLookupRS, before);
        QCOMPARE(l.w->lookupTab->datLookup->Caption(), QStringLiteral("2 Matches"));
        // The description still belongs to the list on show, so it must not change when a search
        // is refused.
        QCOMPARE(l.w->lookupTab->SearchDescStr, QStringLiteral("Description/Title of: and"));
        QVERIFY(l.w->lookupTab->SortStr.contains(QStringLiteral("DESC")));
    }

    // Times are compared as text. By first character "930" comes after "1000", and "1000" after
    // "0900", so the descending order is 930, 1000, 0900; by number it would be 1000, 930, 0900.
    void orderByDateAndTimeText_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("titles");
        QTest::newRow("Descend") << "Descend"
                                 << "at 930|at 1000|at 0900";
        QTest::newRow("Ascend") << "Ascend"
                                << "at 0900|at 1000|at 930";
        // Only the exact word "Descend" sorts newest first; the lower-case spelling falls through
        // to ascending order.
        QTest::newRow("anything else ascends") << "descend"
                                               << "at 0900|at 1000|at 930";
    }
    void orderByDateAndTimeText()
    {
        QFETCH(QString, order);
        QFETCH(QString, titles);
        Fixture f;
        // The desk is opened without the four usual entries, since only the three added here are
        // wanted in the list.
        const EntryDesk d = OpenDesk(f);
        // The date is the same for all three, so only the time decides. They are added in an order
        // that neither expected list has, so unsorted results would fail.
        for (const char* time : {"1000", "930", "0900"})
            f.AddEntry(d.user, QDate(2002, 3, 1), QString::fromLatin1(time),
                       QStringLiteral("at ") + QString::fromLatin1(time));
        // Sets the text of the editable box directly, which allows a word that is not one of its
        // items.
        d.w->lookupTab->cboAscDesc->setEditText(order);
        SearchFor(d.w, d.w->lookupTab->optTitleDescr, QStringLiteral("at "));
        QCOMPARE(Listed().join(u'|'), titles);
    }

    // One hit uses the singular "Match", as the caption has a wording of its own for a count of 1.
    void oneMatch()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, QStringLiteral("quiet"));
        QCOMPARE(l.w->lookupTab->datLookup->Caption(), QStringLiteral("1 Match"));
    }

    // The count follows the list when a save or a deletion reads it again.
    void countFollowsEveryRequery()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        l.w->lookupTab->optDateOnly->click();
        // The range covers all of March 2002, which also takes in the day the fixture treats as
        // today. The entry saved below therefore belongs to the list, and the count goes from 4 to
        // 5.
        l.w->lookupTab->txtStartDate->setText(QStringLiteral("3/1/02"));
        l.w->lookupTab->txtEndDate->setText(QStringLiteral("3/31/02"));
        l.w->lookupTab->cmdFilter->click();
        QCOMPARE(l.w->lookupTab->datLookup->Caption(), QStringLiteral("4 Matches"));
        l.w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        StartEntry(l.w, QStringLiteral("Evening"), QStringLiteral("Calm"));
        l.w->journalTab->cmdAdd->click();
        QCOMPARE(l.w->lblStatus->text(), QStringLiteral("New Entry Added to Journal."));
        // The caption is first checked against the recordset as it now is, then the recordset
        // against the expected number, so a failure tells which of the two is out of step.
        QCOMPARE(l.w->lookupTab->datLookup->Caption(),
                 QStringLiteral("%1 Matches").arg(gLookupRS->RecordCount()));
        QCOMPARE(gLookupRS->RecordCount(), 5);
    }

    // The four buttons walk the list and show each entry; at the ends they
    // say so and keep the shown entry.
    void walkingTheList()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        // Shows band before any search, so that the journal page and the list's first row hold
        // different entries.
        gCurrentEntryID = l.band;
        l.w->journalTab->ShowEntry();
        SearchFor(l.w, l.w->lookupTab->optTitleDescr); // newest first
        QCOMPARE(gCurrentEntryID, l.band);             // a search shows nothing by itself
        const int beeps = BeepCount();
        // The buttons go by the recordset's position and not by the entry shown. The search left
        // the position on row 0, so Up is refused although band, on row 2, is on the page.
        l.w->journalTab->cmdUp->click();
        QCOMPARE(l.w->lblStatus->text(), QStringLiteral("Already at Top."));
        QCOMPARE(BeepCount(), beeps + 1);
        QCOMPARE(l.w->journalTab->txtEntryTitle->text(), QStringLiteral("Band practice"));
        QCOMPARE(gLookupRS->AbsolutePosition(), 0);
        l.w->journalTab->cmdDown->click(); // older
        QCOMPARE(l.w->journalTab->txtEntryTitle->text(), QStringLiteral("O'Brien's 50% sale"));
        // Moving with the Journal tab's buttons also moves the grid's current line to row 1.
        QCOMPARE(l.w->lookupTab->dbgrdLookup->currentIndex().row(), 1);
        l.w->journalTab->cmdBottom->click();
        QCOMPARE(l.w->journalTab->txtEntryTitle->text(), QStringLiteral("Lunch with Andrew"));
        // Clears the "Already at Top." message, so the next check can tell that no new message was
        // written.
        l.w->lblStatus->clear();
        l.w->journalTab->cmdBottom->click(); // again: shown again, no message
        QCOMPARE(l.w->lblStatus->text(), QString());
        l.w->journalTab->cmdDown->click();
        QCOMPARE(l.w->lblStatus->text(), QStringLiteral("Already at Bottom."));
        QCOMPARE(BeepCount(), beeps + 2);
        QCOMPARE(gLookupRS->AbsolutePosition(), 3);
        // From row 3 up to row 2, which is band.
        l.w->journalTab->cmdUp->click();
        QCOMPARE(l.w->journalTab->txtEntryTitle->text(), QStringLiteral("Band practice"));
        l.w->journalTab->cmdTop->click();
        QCOMPARE(l.w->journalTab->txtEntryTitle->text(), QStringLiteral("Quiet day"));
        // Showing an entry also makes it the current one, so the global has to follow the walk.
        QCOMPARE(gCurrentEntryID, l.quiet);
    }

    // In a list of one, row 0 is both ends, so Up and Down are each refused. An empty list has no
    // ends to report, and the buttons stay silent.
    void oneAndNoEntryLists()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, QStringLiteral("sale"));
        l.w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        const int beeps = BeepCount();
        l.w->journalTab->cmdUp->click();
        QCOMPARE(l.w->lblStatus->text(), QStringLiteral("Already at Top."));
        l.w->journalTab->cmdDown->click();
        QCOMPARE(l.w->lblStatus->text(), QStringLiteral("Already at Bottom."));
        QCOMPARE(BeepCount(), beeps + 2);
        // Forgets the current entry, so that the id checked next can only have been set by the
        // Bottom button.
        gCurrentEntryID = 0;
        l.w->journalTab->cmdBottom->click();
        QCOMPARE(gCurrentEntryID, l.sale);

        l.w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, QStringLiteral("nowhere"));
        l.w->sstabMain->setCurrentIndex(frmJournal::TabJournal); // empties the tab
        l.w->lblStatus->clear();
        // None of the four may write a message, beep or fail on an empty recordset; the beep count
        // still holds only the two refusals from the list of one.
        for (QPushButton* button : {l.w->journalTab->cmdTop, l.w->journalTab->cmdUp,
                                    l.w->journalTab->cmdDown, l.w->journalTab->cmdBottom})
            button->click();
        QCOMPARE(l.w->lblStatus->text(), QString());
        QCOMPARE(BeepCount(), beeps + 2);
    }

    // Enter on a line shows that line's entry on the Journal tab.
    void enterInTheGrid()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        SearchFor(l.w, l.w->lookupTab->optTitleDescr);
        // Gives the grid the focus before the line is chosen, as it would have when a person
        // presses Enter there.
        l.w->lookupTab->dbgrdLookup->setFocus();
        // Row 2 is band in the newest-first list. Column 3 is used because column 0 is hidden.
        l.w->lookupTab->dbgrdLookup->setCurrentIndex(
            l.w->lookupTab->dbgrdLookup->model()->index(2, 3));
        // Choosing a line in the grid moves the recordset too, and the Enter key relies on that
        // position to pick the entry.
        QCOMPARE(gLookupRS->AbsolutePosition(), 2);
        QTest::keyClick(l.w->lookupTab->dbgrdLookup, Qt::Key_Return);
        QCOMPARE(l.w->sstabMain->currentIndex(), int(frmJournal::TabJournal));
        QCOMPARE(l.w->journalTab->txtEntryTitle->text(), QStringLiteral("Band practice"));
    }

    void showAllEntries()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        // Starts from another kind with a text filled in, so the reset has something to undo in
        // the option, its colour and the text box.
        l.w->lookupTab->optPersonTitle->click();
        l.w->lookupTab->txtLookFor->setText(QStringLiteral("and"));
        l.w->lookupTab->cmdReset->click();
        QVERIFY(l.w->lookupTab->optTitleDescr->isChecked());
        QCOMPARE(ForeColor(l.w->lookupTab->optTitleDescr), Red(l.w->lookupTab->optTitleDescr));
        QCOMPARE(ForeColor(l.w->lookupTab->optPersonTitle), kAlmostBlack);
        QCOMPARE(l.w->lookupTab->txtLookFor->text(), QString());
        QCOMPARE(gLookupRS->RecordCount(), 4);
        // The list is the same as for an empty title search, but the description differs, so the
        // reset leaves its own wording.
        QCOMPARE(l.w->lookupTab->SearchDescStr, QStringLiteral("Show All Entries"));
        QCOMPARE(l.w->lblStatus->text(), QStringLiteral("Search Complete."));
    }

    // Each states string has three parts split by bars for the person list, the category list and
    // the search text, then the two date boxes split by a slash. "on:Mum|off:|on:kept|off:/off:"
    // means an enabled person list showing Mum, a disabled empty category list, an enabled text
    // box with its text kept, and two disabled empty date boxes.
    void selectorTable_data()
    {
        QTest::addColumn<QString>("kind");
        // person list, category list, search text, date boxes: on/off and
        // text (the search text starts as "kept", the lists as "Mum"/"").
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Title/Entry") << "optTitleDescr"
                                     << "off:|off:|on:kept|off:/off:"
                                     << "txtLookFor";
        QTest::newRow("Person Only") << "optPersonOnly"
                                     << "on:Mum|off:|off:|off:/off:"
                                     << "dbcboPerson";
        QTest::newRow("Person & Title/Entry") << "optPersonTitle"
                                              << "on:Mum|off:|on:kept|off:/off:"
                                              << "dbcboPerson";
        // The category list is empty when the kind is chosen and is set to "None" on being
        // enabled, while the person list keeps its "Mum".
        QTest::newRow("Person & Category") << "optPersonCat"
                                           << "on:Mum|on:None|off:|off:/off:"
                                           << "dbcboPerson";
        QTest::newRow("Category Only") << "optCatOnly"
                                       << "off:|on:None|off:|off:/off:"
                                       << "dbcboCat";
        QTest::newRow("Category & Title/Entry") << "optCatTitle"
                                                << "off:|on:None|on:kept|off:/off:"
                                                << "dbcboCat";
        QTest::newRow("Date Range Only") << "optDateOnly"
                                         << "off:|off:|off:|on:Start/on:End"
                                         << "txtStartDate";
        // Here the search text is disabled but keeps its words, unlike the date-only kind, which
        // empties it.
        QTest::newRow("w/ Category") << "optDateCat"
                                     << "off:|on:None|off:kept|on:Start/on:End"
                                     << "txtStartDate";
    }
    void selectorTable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, states);
        QFETCH(QString, focus);
        Fixture f;
        const Lookup l = OpenLookup(f);
        frmJournal* w = l.w;
        // The order of these steps matters, because choosing a kind empties inputs it does not
        // use. The text is typed only after leaving the person-only kind, which would have cleared
        // it.
        w->lookupTab->optPersonOnly->click();
        w->lookupTab->dbcboPerson->setText(QStringLiteral("Mum"));
        w->lookupTab->optTitleDescr->click();
        w->lookupTab->txtLookFor->setText(QStringLiteral("kept"));
        w->lookupTab->optPersonTitle->click(); // keeps both
        // Set again because the title kind chosen in between emptied the person list.
        w->lookupTab->dbcboPerson->setText(QStringLiteral("Mum"));
        w->lookupTab->dbcboCat->setText(QString());

        QRadioButton* option = w->findChild<QRadioButton*>(kind);
        option->click();
        // Gives one input in the form of the table, for example "on:kept" or "off:".
        const auto state = [](QWidget* input, const QString& text) {
            return (input->isEnabled() ? QStringLiteral("on:") : QStringLiteral("off:")) + text;
        };
        // The five inputs are joined and compared at once, so a failure prints the whole state and
        // not just the first difference.
        QCOMPARE(state(w->lookupTab->dbcboPerson, w->lookupTab->dbcboPerson->Text()) + u'|' +
                     state(w->lookupTab->dbcboCat, w->lookupTab->dbcboCat->Text()) + u'|' +
                     state(w->lookupTab->txtLookFor, w->lookupTab->txtLookFor->text()) + u'|' +
                     state(w->lookupTab->txtStartDate, w->lookupTab->txtStartDate->text()) + u'/' +
                     state(w->lookupTab->txtEndDate, w->lookupTab->txtEndDate->text()),
                 states);
        QCOMPARE(w->focusWidget()->objectName(), focus);
        // Only the frame's direct children are compared. The chosen options of the active and
        // inactive pairs are red as well, and would not fit a rule of one red option.
        for (QRadioButton* o : w->lookupTab->fraSearch->findChildren<QRadioButton*>(
                 QString(), Qt::FindDirectChildrenOnly))
            QCOMPARE(ForeColor(o), o == option ? Red(o) : kAlmostBlack);
        // The placeholder is selected along with the focus, so that typing a date replaces it.
        if (focus == QStringLiteral("txtStartDate"))
            QCOMPARE(w->lookupTab->txtStartDate->selectedText(), QStringLiteral("Start"));
    }

    // Uses the desk as opened, with no kind clicked, because a click would already change the
    // lists and boxes.
    void selectorAtStart()
    {
        Fixture f;
        const EntryDesk d = OpenDesk(f);
        QVERIFY(d.w->lookupTab->optTitleDescr->isChecked());
        QCOMPARE(ForeColor(d.w->lookupTab->optTitleDescr), Red(d.w->lookupTab->optTitleDescr));
        QCOMPARE(ForeColor(d.w->lookupTab->optDateCat), kAlmostBlack);
        // Both pairs start on their active option, each with its own red.
        for (QRadioButton* active :
             {d.w->lookupTab->optLookPersAct, d.w->lookupTab->optLookCatAct}) {
            QVERIFY(active->isChecked());
            QCOMPARE(ForeColor(active), Red(active));
        }
        QCOMPARE(ForeColor(d.w->lookupTab->optLookPersInact), kAlmostBlack);
        // This prompt is only the list's starting text and names no row; searching with it is
        // refused, as nameOfNoRowIsRefused shows.
        QCOMPARE(d.w->lookupTab->dbcboPerson->Text(), QStringLiteral("Select One"));
        QCOMPARE(d.w->lookupTab->dbcboCat->Text(), QStringLiteral("Select One"));
        QCOMPARE(d.w->lookupTab->cboAscDesc->currentText(), QStringLiteral("Descend"));
        QCOMPARE(d.w->lookupTab->txtStartDate->toolTip(),
                 QStringLiteral("Date Format is MM/DD/YY."));
        // The element type is spelled out because the controls are of different classes, from
        // which no common list type could be deduced. All of them must lead to the same help
        // topic.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 d.w->lookupTab->optLookPersInact, d.w->lookupTab->optDateCat,
                 d.w->lookupTab->txtStartDate, d.w->lookupTab->txtEndDate,
                 d.w->lookupTab->txtLookFor, d.w->lookupTab->dbcboPerson, d.w->lookupTab->dbcboCat,
                 d.w->lookupTab->cmdReset, d.w->lookupTab->cboAscDesc, d.w->lookupTab->cmdFilter,
                 d.w->lookupTab->dbgrdLookup})
            QCOMPARE(HelpTopicFor(control), int(kTopicLookupTab));
    }

    // Enter in a date box: today's date where there is none, else the search.
    void enterInTheDateBoxes()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        frmJournal* w = l.w;
        w->lookupTab->optDateOnly->click();
        QCOMPARE(w->lookupTab->txtStartDate->selectedText(), QStringLiteral("Start"));
        // The box still shows its placeholder, so Enter fills in today's date, which is March 15,
        // 2002 under the fixture, and leaves searching for a later key.
        QTest::keyClick(w->lookupTab->txtStartDate, Qt::Key_Return);
        QCOMPARE(w->lookupTab->txtStartDate->text(), QStringLiteral("3/15/02"));
        w->lookupTab->txtEndDate->setFocus();
        QCOMPARE(w->lookupTab->txtEndDate->selectedText(), QStringLiteral("End"));
        // An empty box counts as having no date, just like one that shows its placeholder.
        w->lookupTab->txtEndDate->clear();
        QTest::keyClick(w->lookupTab->txtEndDate, Qt::Key_Return);
        QCOMPARE(w->lookupTab->txtEndDate->text(), QStringLiteral("3/15/02"));
        w->lookupTab->txtStartDate->setText(QStringLiteral("3/1/02"));
        // Any value other than 0 will do; it lets the next check see that a key press in the box
        // resets the idle count.
        gIdleTicks = 5;
        QTest::keyClick(w->lookupTab->txtStartDate, Qt::Key_Space);
        QCOMPARE(gIdleTicks, 0);
        // "Last Entry" is the description from before any search, so neither the two Enter keys
        // above nor the space has started one.
        QCOMPARE(w->lookupTab->SearchDescStr, QStringLiteral("Last Entry")); // no search yet
        // Both boxes now hold dates, so this Enter searches. The blank typed after the start date
        // is trimmed and does not show in the description.
        QTest::keyClick(w->lookupTab->txtStartDate, Qt::Key_Return);
        QCOMPARE(w->lookupTab->SearchDescStr, QStringLiteral("Date Range of: 3/1/02 TO 3/15/02"));
        QCOMPARE(gLookupRS->RecordCount(), 4);

        w->lookupTab->optTitleDescr->click();
        w->lookupTab->txtLookFor->setText(QStringLiteral("quiet"));
        gIdleTicks = 5;
        // The letter resets the idle count and still reaches the box, which is why the description
        // below ends in "quiett".
        QTest::keyClick(w->lookupTab->txtLookFor, Qt::Key_T);
        QCOMPARE(gIdleTicks, 0);
        QTest::keyClick(w->lookupTab->txtLookFor, Qt::Key_Return);
        QCOMPARE(w->lookupTab->SearchDescStr, QStringLiteral("Description/Title of: quiett"));
    }

    // Every way into a date box that shows its placeholder selects it, so
    // what is typed replaces it.
    void placeholderSelectedOnTheWayIn_data()
    {
        // Five ways into two boxes give ten rows, named for example "Tab, txtEndDate".
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("box");
        for (const char* way : {"click", "click again", "double click", "Tab", "focus"})
            for (const char* box : {"txtStartDate", "txtEndDate"})
                QTest::addRow("%s, %s", way, box)
                    << QString::fromLatin1(way) << QString::fromLatin1(box);
    }
    void placeholderSelectedOnTheWayIn()
    {
        QFETCH(QString, way);
        QFETCH(QString, box);
        Fixture f;
        const Lookup l = OpenLookup(f);
        l.w->lookupTab->optDateOnly->click();
        // The box is found by its object name; the other one serves as the place the focus comes
        // from.
        auto* target = l.w->findChild<QLineEdit*>(box);
        auto* other = target == l.w->lookupTab->txtStartDate ? l.w->lookupTab->txtEndDate
                                                             : l.w->lookupTab->txtStartDate;
        const QString placeholder = target->text();
        QCOMPARE(placeholder, box == u"txtStartDate"_s ? u"Start"_s : u"End"_s);
        // Choosing the date kind already put the focus in the start box. Moving it to the other
        // box first makes each way a real arrival.
        other->setFocus();
        // The middle of the centred text, between two of its letters.
        const QPoint inside = target->rect().center();
        // A mouse press normally puts the caret between two letters and drops the selection, so
        // the clicks are where the placeholder is most easily left behind.
        if (way == u"click") {
            QTest::mouseClick(target, Qt::LeftButton, {}, inside);
        } else if (way == u"click again") {
            // The first click brings the focus and the second comes when the box already has it;
            // the placeholder must be selected after both.
            QTest::mouseClick(target, Qt::LeftButton, {}, inside);
            QTest::mouseClick(target, Qt::LeftButton, {}, inside);
        } else if (way == u"double click") {
            QTest::mouseDClick(target, Qt::LeftButton, {}, inside);
        } else if (way == u"Tab") {
            // The key goes to the box the focus is in. Tab leads from the start box to the end
            // box, and Shift+Tab leads back.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            target == l.w->lookupTab->txtStartDate ? Qt::ShiftModifier
                                                                   : Qt::NoModifier);
        } else {
            target->setFocus();
        }
        QCOMPARE(QApplication::focusWidget(), target);
        // If the placeholder were not wholly selected, some of its letters would remain around the
        // typed date.
        QTest::keyClicks(QApplication::focusWidget(), u"1/2/27"_s);
        QCOMPARE(target->text(), u"1/2/27"_s);
    }

    // Enter reaches the list as a person's key does: to the box that has
    // the focus, or to the open list, where it picks first.
    void enterInTheLists_data()
    {
        // Both names match two entries: Mum is on band and lunch, Work is on lunch and sale.
        QTest::addColumn<bool>("person");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("found");
        QTest::newRow("person list") << true << false << "Person of: Mum" << 2;
        QTest::newRow("person list, open") << true << true << "Person of: Mum" << 2;
        QTest::newRow("category list") << false << false << "Category of: Work" << 2;
        QTest::newRow("category list, open") << false << true << "Category of: Work" << 2;
    }
    void enterInTheLists()
    {
        QFETCH(bool, person);
        QFETCH(bool, open);
        QFETCH(QString, description);
        QFETCH(int, found);
        Fixture f;
        const Lookup l = OpenLookup(f);
        DBCombo* list = person ? l.w->lookupTab->dbcboPerson : l.w->lookupTab->dbcboCat;
        (person ? l.w->lookupTab->optPersonOnly : l.w->lookupTab->optCatOnly)->click();
        // The list takes its text after the kind is chosen, since choosing a kind may change what
        // the list shows.
        list->setFocus();
        list->setText(person ? QStringLiteral("Mum") : QStringLiteral("Work"));
        if (open) {
            list->showPopup();
            // A popup may need some turns of the event loop to appear or close, so both checks
            // wait instead of looking once.
            QTRY_VERIFY(list->view()->isVisible());
            // An open list has its own view that receives the keys, so Enter is sent there and not
            // to the box.
            QTest::keyClick(list->view(), Qt::Key_Return);
            QTRY_VERIFY(!list->view()->isVisible());
        } else {
            QCOMPARE(QApplication::focusWidget(), list);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QCOMPARE(l.w->lookupTab->SearchDescStr, description);
        QCOMPARE(Listed().size(), found);
    }

    // A kind that needs a person or category refuses a list text that names
    // no row, as a bad date is refused: the list stays.
    void nameOfNoRowIsRefused_data()
    {
        // The status repeats the refused text in quotes and names the list it belongs to, either
        // Person/Group or Category.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("person");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("status");
        QTest::newRow("person, the list's prompt")
            << "optPersonOnly" << true << "Select One"
            << "Choose a Person/Group from the List: \"Select One\" is not in it.";
        QTest::newRow("person and title, nobody")
            << "optPersonTitle" << true << "Nobody"
            << "Choose a Person/Group from the List: \"Nobody\" is not in it.";
        // An empty text is refused too; an entry without a category is asked for by the word
        // "None".
        QTest::newRow("dates and category, empty")
            << "optDateCat" << false << ""
            << "Choose a Category from the List: \"\" is not in it.";
    }
    void nameOfNoRowIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(bool, person);
        QFETCH(QString, typed);
        QFETCH(QString, status);
        Fixture f;
        const Lookup l = OpenLookup(f);
        // Gives a list of two entries whose recordset, caption and description must all survive
        // the refusal.
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, QStringLiteral("and"));
        const auto before = gLookupRS;
        l.w->findChild<QRadioButton*>(kind)->click();
        // Valid dates keep the dates-and-category row from being refused for a date instead of the
        // category. For the other kinds they play no part.
        l.w->lookupTab->txtStartDate->setText(QStringLiteral("3/1/02"));
        l.w->lookupTab->txtEndDate->setText(QStringLiteral("3/4/02"));
        (person ? l.w->lookupTab->dbcboPerson : l.w->lookupTab->dbcboCat)->setText(typed);
        const int beeps = BeepCount();
        l.w->lookupTab->cmdFilter->click();
        QCOMPARE(l.w->lblStatus->text(), status);
        QCOMPARE(BeepCount(), beeps + 1);
        QCOMPARE(gLookupRS, before);
        QCOMPARE(l.w->lookupTab->datLookup->Caption(), QStringLiteral("2 Matches"));
        QCOMPARE(l.w->lookupTab->SearchDescStr, QStringLiteral("Description/Title of: and"));
    }

    // A name typed with blanks around it is the list's item of that name.
    void listNameTypedWithBlanks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        QTest::newRow("person, blank after") << "optPersonOnly"
                                             << "Mum "
                                             << "Person of: Mum";
        QTest::newRow("category, blanks around") << "optCatOnly"
                                                 << "  Work  "
                                                 << "Category of: Work";
    }
    // The name is typed key by key rather than set, so it passes through the box as a user's
    // typing does.
    void listNameTypedWithBlanks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, description);
        Fixture f;
        const Lookup l = OpenLookup(f);
        l.w->findChild<QRadioButton*>(kind)->click();
        // Choosing the kind moves the focus to the list it needs, so the same line gets the right
        // list for both rows.
        auto* list = qobject_cast<DBCombo*>(QApplication::focusWidget());
        QVERIFY(list);
        // Selects the text already there so that the typed name replaces it.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, typed);
        QTest::keyClick(list, Qt::Key_Return);
        // The description shows the item's own name, without the blanks that were typed.
        QCOMPARE(l.w->lookupTab->SearchDescStr, description);
        QCOMPARE(Listed().size(), 2);
    }

    // A report row counts a character of two UTF-16 units as one, so the
    // person and category after such a title keep their columns.
    void reportColumnsCountCharacters_data()
    {
        QTest::addColumn<QString>("title");
        // The emoji takes two UTF-16 units, so counting units would put the columns after it one
        // place off.
        QTest::newRow("emoji inside the cut") << u"Sun \U0001F600"_s;
        // After 27 letters the emoji is character 28 but units 28 and 29. A cut at 28 units would
        // split the pair, while a cut at 28 characters keeps it whole.
        QTest::newRow("emoji at the cut") << QString(27, u'x') + u"\U0001F600 and more"_s;
        QTest::newRow("plain") << u"Sun"_s;
    }
    void reportColumnsCountCharacters()
    {
        QFETCH(QString, title);
        Fixture f;
        const Lookup l = OpenLookup(f);
        // The entry has both a person and a category, because the test measures where those two
        // columns start.
        f.AddEntry(l.desk.user, QDate(2002, 3, 5), u"1300"_s, title, l.desk.mum, l.desk.work);
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, title);
        QCOMPARE(Listed(), QStringList{title});
        // Must exist before the button is pressed, so that it can collect the job the report
        // sends.
        SeenJobs seen;
        l.w->lookupTab->cmdPrintReport->click();
        QCOMPARE(seen.jobs.size(), 1);
        const QStringList lines = seen.jobs[0].text().split(u'\n');
        // The report writes the date with two-digit month and day, and only the new entry is dated
        // March 5, so this finds its row.
        const auto row = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith(u"03/05/02"_s);
        });
        // Without this check a missing row would lead to reading past the end of the list.
        QVERIFY(row != lines.end());
        QVERIFY(row->contains(FirstCharacters(title, 28)));
        // Counts the characters before the name and not the UTF-16 units. With an emoji in the
        // title the text before "Mum" has 51 units but 50 characters, and the person column must
        // still start after 50.
        QCOMPARE(CharacterCount(row->left(row->indexOf(u"Mum"_s))), 50);
        QCOMPARE(CharacterCount(row->left(row->indexOf(u"Work"_s))), 70);
    }

    // "None" finds the entries saved without one and those whose person or
    // category was deleted since.
    void noneFindsEntriesOfDeletedItems_data()
    {
        QTest::addColumn<bool>("person");
        // Before the deletion "None" found only the last two and the first two.
        QTest::newRow("person Mum deleted") << true;
        // Band and quiet never had a category; lunch and sale join them once Work is gone.
        QTest::newRow("category Work deleted") << false;
    }
    void noneFindsEntriesOfDeletedItems()
    {
        QFETCH(bool, person);
        Fixture f;
        const Lookup l = OpenLookup(f);
        // The row is deleted while the window is open, so the entries still refer to an id that no
        // longer exists when the search runs.
        f.Exec(person ? QStringLiteral("DELETE FROM Person WHERE PersonID=?")
                      : QStringLiteral("DELETE FROM Category WHERE CategoryID=?"),
               {person ? l.desk.mum : l.desk.work});
        (person ? l.w->lookupTab->optPersonOnly : l.w->lookupTab->optCatOnly)->click();
        (person ? l.w->lookupTab->dbcboPerson : l.w->lookupTab->dbcboCat)
            ->setText(QStringLiteral("None"));
        l.w->lookupTab->cmdFilter->click();
        // Whichever item is deleted, all four entries now count as having none: two were saved
        // that way and two lost theirs.
        QCOMPARE(Listed().join(u'|'),
                 QStringLiteral("Quiet day|O'Brien's 50% sale|Band practice|Lunch with Andrew"));
    }

    // Each pair re-fills its own list; the list's text stays.
    void activeAndInactiveItems()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        frmJournal* w = l.w;
        // This kind enables both lists, so a change to one can be checked against the other.
        w->lookupTab->optPersonCat->click();
        w->lookupTab->dbcboPerson->setText(QStringLiteral("Mum"));
        w->lookupTab->optLookPersInact->click();
        QCOMPARE(ForeColor(w->lookupTab->optLookPersInact), Red(w->lookupTab->optLookPersInact));
        QCOMPARE(ForeColor(w->lookupTab->optLookPersAct), kAlmostBlack);
        // Mum is not among the inactive people, yet the text stays, because re-filling the list
        // replaces only its items.
        QCOMPARE(w->lookupTab->dbcboPerson->Text(), QStringLiteral("Mum"));
        QStringList people;
        for (int i = 0; i < w->lookupTab->dbcboPerson->count(); ++i)
            people << w->lookupTab->dbcboPerson->itemText(i);
        QCOMPARE(people, (QStringList{QStringLiteral("None"), QStringLiteral("Old pal")}));
        QCOMPARE(w->lookupTab->dbcboCat->count(), 2); // None and Work: the other list is as it was
        // Switching back brings the active people in again and returns the red to this option.
        w->lookupTab->optLookPersAct->click();
        QCOMPARE(w->lookupTab->dbcboPerson->count(), 2); // Mum and None
        QCOMPARE(ForeColor(w->lookupTab->optLookPersAct), Red(w->lookupTab->optLookPersAct));
    }

    // The grid keeps its designed widths and shows every date whole.
    void datesFitTheirColumn()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        // With two digits each for month, day and year, this is the longest form of a short date.
        f.AddEntry(l.desk.user, QDate(2002, 12, 28), QStringLiteral("2359"),
                   QStringLiteral("Longest date"));
        // This year lies outside the range that two digits can express here, so the date is shown
        // with all four. It is the oldest of the six entries and therefore stands in row 5.
        f.AddEntry(l.desk.user, QDate(1925, 12, 28), QStringLiteral("2359"),
                   QStringLiteral("Before the window"));
        SearchFor(l.w, l.w->lookupTab->optTitleDescr);
        const QAbstractItemModel* model = l.w->lookupTab->dbgrdLookup->model();
        QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("12/28/02"));
        QCOMPARE(model->data(model->index(5, 1)).toString(), QStringLiteral("12/28/1925"));
        QVERIFY(l.w->lookupTab->dbgrdLookup->ColumnFitsText(1)); // the last drawn smaller
        const QFontMetrics metrics(l.w->lookupTab->dbgrdLookup->font());
        // The short form must fit at the grid's normal font size with 6 pixels to spare; only the
        // longer date may be drawn smaller.
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("12/28/02")) + 6 <=
                l.w->lookupTab->dbgrdLookup->columnWidth(1));
        SaveShot(l.w, QStringLiteral("lookup_after_search"));
    }

    // A database fault while searching is told; the list stays as it was.
    void databaseFaultKeepsTheList()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, QStringLiteral("and"));
        const auto before = gLookupRS;
        // With the table gone the next search's statement fails in the database, while the list
        // already read is still on show.
        f.Exec(QStringLiteral("DROP TABLE Category"));
        const int beeps = BeepCount();
        SearchFor(l.w, l.w->lookupTab->optTitleDescr, QStringLiteral("quiet"));
        QVERIFY2(l.w->lblStatus->text().startsWith(
                     QStringLiteral("The Search could not be completed: ")),
                 qPrintable(l.w->lblStatus->text()));
        // The message passes on the database's own text, which names the missing table.
        QVERIFY(l.w->lblStatus->text().contains(QStringLiteral("Category")));
        QCOMPARE(BeepCount(), beeps + 1);
        // The failed search must not have replaced the shared recordset, so the titles, caption
        // and description below still belong to the earlier search.
        QCOMPARE(gLookupRS, before);
        QCOMPARE(Listed(), (QStringList{QStringLiteral("Band practice"),
                                        QStringLiteral("Lunch with Andrew")}));
        QCOMPARE(l.w->lookupTab->datLookup->Caption(), QStringLiteral("2 Matches"));
        QCOMPARE(l.w->lookupTab->SearchDescStr, QStringLiteral("Description/Title of: and"));
        QVERIFY(l.w->isVisible());
        // Saving re-reads the list with the statement it shows.
        QVERIFY(l.w->lookupTab->datLookup->RecordSource.contains(QStringLiteral("EntryWordsLike")));
    }

    // Saves pictures of the tab for a person to look at and compares nothing itself.
    void lookingAtTheTab()
    {
        Fixture f;
        const Lookup l = OpenLookup(f);
        SaveShot(l.w, QStringLiteral("lookup_before_search"));
        l.w->lookupTab->optDateCat->click();
        SaveShot(l.w, QStringLiteral("lookup_dates_and_category"));
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLookup)
#include "test_lookup.moc"
