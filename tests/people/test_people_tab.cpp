// The People/Category tab: the two lists of the signed-in user, adding,
// toggling and deleting items, and what the other tabs see of it.
#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/dbgrid.h"
#include "controls/program_end.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "lookup/lookup_tab.h"
#include "people/people_tab.h"
#include "platform/colours.h"
#include "settings/layout_check.h"
#include "support/fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Ann (signed in) keeps Mum and Ann's sister (active), Old pal (inactive),
// Work (active) and School (inactive); Bob keeps Bob's pal and Bob's club.
struct Desk {
    // The ids stay 0 until OpenPeopleTab stores the keys of the rows it inserts.
    qint64 ann = 0, bob = 0;
    qint64 mum = 0, sister = 0, oldPal = 0, work = 0, school = 0;
    // Null when the sign-in fails, so each test that uses a Desk checks it before touching the
    // window.
    frmJournal* w = nullptr;
};

// The table name doubles as the prefix of its name column: arg() replaces both %1 marks, so
// "Person" gives Person(PersonName, ...). The owner goes into PrivacyID, and callers use the
// returned number as the new row's key.
qint64 AddItem(const Fixture& f, const QString& table, qint64 owner, const QString& name,
               bool inactive)
{
    return f.Exec(u"INSERT INTO %1(%1Name, PrivacyID, Inactive) VALUES (?, ?, ?)"_s.arg(table),
                  {name, owner, inactive});
}

// Both users and all their items are stored before Ann signs in, so the window opens on complete
// lists. Bob's items are there to show up in Ann's lists if filtering by owner fails.
Desk OpenPeopleTab(Fixture& f)
{
    Desk d;
    d.ann = f.AddReturningUser(u"Ann"_s, u"pw"_s);
    d.bob = f.AddReturningUser(u"Bob"_s, u"pw"_s);
    d.mum = AddItem(f, u"Person"_s, d.ann, u"Mum"_s, false);
    d.sister = AddItem(f, u"Person"_s, d.ann, u"Ann's sister"_s, false);
    d.oldPal = AddItem(f, u"Person"_s, d.ann, u"Old pal"_s, true);
    d.work = AddItem(f, u"Category"_s, d.ann, u"Work"_s, false);
    d.school = AddItem(f, u"Category"_s, d.ann, u"School"_s, true);
    AddItem(f, u"Person"_s, d.bob, u"Bob's pal"_s, false);
    AddItem(f, u"Category"_s, d.bob, u"Bob's club"_s, true);
    d.w = f.SignIn(u"Ann"_s, u"pw"_s);
    if (d.w) {
        // Typing and leaving a row go by the keyboard focus.
        d.w->activateWindow();
        // QVERIFY returns without a value, which would not compile in a function returning a Desk,
        // hence the void lambda. A failure marks the test as failed but leaves just the lambda;
        // the tab is still switched and the Desk returned.
        [&] { QVERIFY(QTest::qWaitForWindowActive(d.w)); }();
        d.w->sstabMain->setCurrentIndex(frmJournal::TabPeople);
    }
    return d;
}

// Everything that is not Ann's: the shared None rows and Bob's items.
QVariant OthersRows(const Fixture& f, qint64 ann)
{
    // Both tables are folded into one string, people before the bar and categories after it, so a
    // single comparison before and after an action reveals a change to another user's key, name,
    // owner or state. ?1 is bound once and used in both subqueries. Notes are not part of the
    // string.
    return f.Scalar(u"SELECT (SELECT group_concat(PersonID || PersonName || PrivacyID || Inactive) "
                    "FROM Person WHERE PrivacyID<>?1) || '|' || (SELECT group_concat(CategoryID || "
                    "CategoryName || PrivacyID || Inactive) FROM Category WHERE PrivacyID<>?1)"_s,
                    {ann});
}

// Reads the names in the order shown. The row headed "*" is where a new item is typed and holds
// none yet, so it is left out; a list without items therefore gives an empty result although the
// grid still has one row.
QStringList GridNames(DBGrid* grid)
{
    QStringList names;
    const int rows = grid->model()->rowCount();
    for (int row = 0; row < rows; ++row)
        if (grid->model()->headerData(row, Qt::Vertical).toString() != u"*"_s)
            names << grid->model()->index(row, 1).data().toString();
    return names;
}

// Reads the entries the combo box holds, whichever of them is selected.
QStringList PickerNames(const QComboBox* picker)
{
    QStringList names;
    for (int i = 0; i < picker->count(); ++i)
        names << picker->itemText(i);
    return names;
}

// Focus is set first, so keys reach the grid even on the early return. A cell that is already
// current is not clicked again, because a click on the current cell opens its editor, and callers
// expect a closed cell here.
void ClickCell(DBGrid* grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->setFocus();
    if (index == grid->currentIndex())
        return;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Clicks the middle of the row's header section: a section starting at 40 and 20 high is clicked
// at y = 50. The position is relative to the header's viewport, so the click has to be sent there
// and not to the header itself.
void ClickSelector(DBGrid* grid, int row)
{
    QHeaderView* selectors = grid->verticalHeader();
    const int y = selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2;
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {}, QPoint(selectors->width() / 2, y));
}

// Types into the current cell: the first key opens its editor.
void Type(DBGrid* grid, const QString& text)
{
    // The text must not be empty and has to start with a Latin-1 character. For "Mary" the grid
    // gets the M and the editor it opens gets "ary".
    QTest::keyClick(grid, text.at(0).toLatin1());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // A failure here returns from Type alone; the calling test is marked as failed but runs on.
    QVERIFY(editor && grid->isAncestorOf(editor));
    QTest::keyClicks(editor, text.mid(1));
}

// The key goes to whatever has the focus at that moment, which is the cell editor while one is
// open and otherwise the grid or a button. Pending events are then processed, so that work queued
// by the key is done before the caller checks anything.
void Press(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
}

// Leaves the journal window as a person does: Alt+L or Alt+Q (the button
// is pressed and the focus stays in the grid), closing it, or the idle
// timer's last tick.
void LeaveWindow(frmJournal* w, const QString& how)
{
    if (how == u"logoff"_s || how == u"quit"_s) {
        (how == u"quit"_s ? w->cmdQuit : w->cmdLogoff)->click();
    } else if (how == u"close"_s) {
        w->close();
    } else {
        // The counter is put one tick short of the limit and the timer's handler called by hand,
        // so the logoff comes at once instead of after the real waiting time.
        gIdleTicks = gLogOffTicks - 1;
        w->tmrLogOff_Timer();
    }
    QCoreApplication::processEvents();
}

// WindowText is the palette role that the captions of radio buttons are drawn in.
QColor CaptionColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// What a test needs to run the same steps on either list. The pointers are borrowed from the
// journal window and are valid only as long as it lives; table also serves as the prefix of column
// names, as in AddItem.
struct Lists {
    DBGrid* grid;
    QPushButton* toggle;
    DBCombo* entryPicker;
    DataControl* lookupList;
    QString table;
};
// The braces fill Lists by position, so a member added or moved there must be added or moved in
// both branches here.
Lists ListsOf(frmJournal* w, bool people)
{
    if (people)
        return {w->peopleTab->dbgrdPerson, w->peopleTab->cmdPersonActInact,
                w->journalTab->dbcboEntryPerson, w->lookupTab->datPersonLook, u"Person"_s};
    return {w->peopleTab->dbgrdCat, w->peopleTab->cmdCatActInact, w->journalTab->dbcboEntryCat,
            w->lookupTab->datCatLook, u"Category"_s};
}

// Reads the names from the data control's records and not from a combo box, so the result does not
// depend on what a picker displays.
QStringList LookupNames(DataControl* list, const QString& table)
{
    QStringList names;
    const auto rs = list->Recordset();
    for (int row = 0; row < rs->RecordCount(); ++row)
        names << rs->Value(row, rs->FieldIndex(table + u"Name"_s)).toString();
    return names;
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot with the same name. Every test builds
// its own Fixture, so items changed in one run are not carried into the next.
class TestPeopleTab : public QObject {
    Q_OBJECT
private slots:
    // The expected lists are in name order, not in the order of insertion: Mum is inserted before
    // Ann's sister but is listed after her.
    void showsTheUsersItemsOfOneState_data()
    {
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QStringList>("people");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QString>("description");
        QTest::newRow("Active") << false << QStringList{u"Ann's sister"_s, u"Mum"_s}
                                << QStringList{u"Work"_s} << u"To make an Item INACTIVE:"_s;
        QTest::newRow("Inactive") << true << QStringList{u"Old pal"_s} << QStringList{u"School"_s}
                                  << u"To make an Item ACTIVE:"_s;
    }
    void showsTheUsersItemsOfOneState()
    {
        QFETCH(bool, inactive);
        QFETCH(QStringList, people);
        QFETCH(QStringList, categories);
        QFETCH(QString, description);
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        frmJournal* w = d.w;
        // Switching to the tab alone has to put the focus in the people grid; nothing has been
        // clicked yet.
        QCOMPARE(w->focusWidget(), w->peopleTab->dbgrdPerson);
        if (inactive)
            w->peopleTab->optInactive->click();
        else
            w->peopleTab->optActive->click();

        QCOMPARE(GridNames(w->peopleTab->dbgrdPerson), people);
        QCOMPARE(GridNames(w->peopleTab->dbgrdCat), categories);
        QCOMPARE(w->peopleTab->lblToggleDescription->text(), description);
        // Red as readable on the shade its frame paints behind the option
        // (plain red is 3.2:1 on the default background).
        const auto red = [](QWidget* option) {
            // The expected red is computed from the background behind the option, so the check
            // holds for whatever colour the platform's style paints there.
            return ColorFromPacked(ReadableOn(kPackedRed, PaintedBehind(option)));
        };
        // Only the chosen option is red; the other one must be in this colour, which shows that
        // the highlight moves and does not just spread.
        const QColor other = ColorFromPacked(0x000012);
        QCOMPARE(CaptionColour(w->peopleTab->optActive),
                 inactive ? other : red(w->peopleTab->optActive));
        QCOMPARE(CaptionColour(w->peopleTab->optInactive),
                 inactive ? red(w->peopleTab->optInactive) : other);
        for (DBGrid* grid : {w->peopleTab->dbgrdPerson, w->peopleTab->dbgrdCat}) {
            // Of columns 0 to 4 this leaves just the name (1) and the note (2) for the user. The
            // others must be locked as well as hidden, so that neither the mouse nor the keyboard
            // can change them.
            for (int column : {0, 3, 4}) {
                QVERIFY(!grid->ColumnVisible(column));
                QVERIFY(grid->ColumnLocked(column));
            }
            // A twip is 1/1440 inch, so 3000 twips are 200 pixels at 96 dpi.
            QCOMPARE(grid->ColumnWidthTwips(1), 3000);
            QCOMPARE(grid->ColumnWidthTwips(2), 3000);
            QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
            // The "*" row comes last. Other tests depend on this when they take rowCount() - 1 as
            // the row for a new item.
            const int last = grid->model()->rowCount() - 1;
            QCOMPARE(grid->model()->headerData(last, Qt::Vertical).toString(), u"*"_s);
        }
        QCOMPARE(w->peopleTab->dbgrdPerson->model()->headerData(1, Qt::Horizontal).toString(),
                 u"PersonName"_s);
        // QFAIL returns from the test, so the first layout fault found is the one reported.
        for (const QString& fault : LayoutFaults(w->peopleTab->fraPersonCat))
            QFAIL(qPrintable(fault));
        SaveShot(w, inactive ? u"people_tab_inactive"_s : u"people_tab"_s);
    }

    // A new item belongs to the user, is active, and reaches the Journal and
    // Lookup lists when the user leaves the tab.
    void typedItemIsStoredAndOfferedAfterLeaving_data()
    {
        QTest::addColumn<bool>("people");
        QTest::addColumn<Qt::Key>("leaveRow");
        // The two rows leave the new item in opposite directions, up to an existing item or down
        // to the next "*" row, as either move has to store it.
        QTest::newRow("person, up a row") << true << Qt::Key_Up;
        QTest::newRow("category, down to the * row") << false << Qt::Key_Down;
    }
    void typedItemIsStoredAndOfferedAfterLeaving()
    {
        QFETCH(bool, people);
        QFETCH(Qt::Key, leaveRow);
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        const Lists lists = ListsOf(d.w, people);
        const QVariant others = OthersRows(f, d.ann);
        // Taken before typing, while the last row is still the one for new items.
        const int addRow = lists.grid->model()->rowCount() - 1;

        ClickCell(lists.grid, addRow, 1);
        Type(lists.grid, u"Mary"_s);
        Press(leaveRow);

        // Owner and state are joined into one value so that a single comparison covers both: if
        // Ann's id is 7, the stored row must give "7 0", hers and active.
        QCOMPARE(
            f.Find(u"SELECT *, PrivacyID || ' ' || Inactive AS Owner FROM %1"_s.arg(lists.table),
                   u"%1Name = ?"_s.arg(lists.table), u"Mary"_s, u"Owner"_s),
            QVariant(u"%1 0"_s.arg(d.ann)));
        QVERIFY(GridNames(lists.grid).contains(u"Mary"_s));
        // Offered only once the user leaves the tab.
        QVERIFY(!PickerNames(lists.entryPicker).contains(u"Mary"_s));
        // Leaving the tab is what refreshes the lists on the other tabs; until then the picker
        // must not have the name, as checked just above.
        d.w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        QVERIFY(PickerNames(lists.entryPicker).contains(u"Mary"_s));
        QVERIFY(LookupNames(lists.lookupList, lists.table).contains(u"Mary"_s));
        // The refresh must not select the new item: the Lookup tab's picker still reads None.
        QCOMPARE((people ? d.w->lookupTab->dbcboPerson : d.w->lookupTab->dbcboCat)->Text(),
                 u"None"_s);
        QCOMPARE(OthersRows(f, d.ann), others);
    }

    // Leaving the tab while still typing in the * row keeps the new item.
    void leavingTheTabWritesTheRowBeingTyped()
    {
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        const int addRow = d.w->peopleTab->dbgrdPerson->model()->rowCount() - 1;
        ClickCell(d.w->peopleTab->dbgrdPerson, addRow, 1);
        Type(d.w->peopleTab->dbgrdPerson, u"Mary"_s);
        // No key is pressed between typing and the switch, so the cell editor is still open and
        // the tab change itself has to write the row.
        d.w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        QVERIFY(PickerNames(d.w->journalTab->dbcboEntryPerson).contains(u"Mary"_s));
        QVERIFY(f.Opened(u"SELECT PersonName FROM Person WHERE PrivacyID=?"_s, {d.ann})
                    .contains(u"Mary"_s));
    }

    // A row being typed is written before every way of leaving the window.
    void rowBeingTypedIsWrittenOnLeaving_data()
    {
        QTest::addColumn<QString>("how");
        // Only quitting ends the program; the other three ways close the window and leave the
        // program running.
        QTest::addColumn<bool>("ended");
        QTest::newRow("Alt+L") << u"logoff"_s << false;
        QTest::newRow("Alt+Q") << u"quit"_s << true;
        QTest::newRow("closing the window") << u"close"_s << false;
        QTest::newRow("automatic logoff") << u"idle"_s << false;
    }
    void rowBeingTypedIsWrittenOnLeaving()
    {
        QFETCH(QString, how);
        QFETCH(bool, ended);
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        DBGrid* grid = d.w->peopleTab->dbgrdPerson;
        ClickCell(grid, grid->model()->rowCount() - 1, 1);
        Type(grid, u"Mary"_s);
        // The editor is still open with "Mary" in it, so each way out has to finish the edit
        // before it takes the user's session away.
        LeaveWindow(d.w, how);
        QCOMPARE(ProgramEnded(), ended);
        QVERIFY(!d.w->isVisible());
        f.Unlock(d.ann, u"pw"_s); // read as Ann, after her logoff
        QCOMPARE(f.Find(u"SELECT * FROM Person"_s, u"PersonName = ?"_s, u"Mary"_s, u"PrivacyID"_s),
                 QVariant(d.ann));
    }

    // A row without a name is not stored: the status line says why, the
    // grid stays on the row as typed and the window is not left.
    void rowWithoutANameIsKeptBack_data()
    {
        QTest::addColumn<bool>("people");
        QTest::addColumn<QString>("how");
        QTest::newRow("person, Up") << true << u"up"_s;
        QTest::newRow("person, Alt+L") << true << u"logoff"_s;
        QTest::newRow("category, closing") << false << u"close"_s;
        QTest::newRow("category, automatic logoff") << false << u"idle"_s;
        QTest::newRow("person, emptied name, Up") << true << u"rename"_s;
    }
    // Tries to leave a nameless row, by moving off it or by leaving the window, and expects the
    // same refusal in both cases. A new row with just a note and an existing row whose name has
    // been emptied are treated alike.
    void rowWithoutANameIsKeptBack()
    {
        QFETCH(bool, people);
        QFETCH(QString, how);
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        const Lists lists = ListsOf(d.w, people);
        // In SQL, joining NULL to a string gives NULL, and group_concat skips NULLs, so a wrongly
        // stored row without a name would go unnoticed. IFNULL puts "-" in its place: Mum with id
        // 3 and no note reads "3:Mum:-".
        const QVariant before = f.Scalar(
            u"SELECT group_concat(%1ID || ':' || IFNULL(%1Name, '-') || ':' || IFNULL(%1Note, "
            "'-')) FROM %1"_s.arg(lists.table));
        // The count may already be above zero, so the test compares against this starting value.
        const int beeps = BeepCount();
        int row = lists.grid->model()->rowCount() - 1;
        if (how == u"rename"_s) {
            // The rename case edits the first existing item instead of the "*" row.
            row = 0;
            ClickCell(lists.grid, row, 1);
            // F2 opens the editor on the existing name without typing over it; Ctrl+A and
            // Backspace then empty it.
            QTest::keyClick(lists.grid, Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        } else {
            // Column 2 is the note, so the row has content to save but no name.
            ClickCell(lists.grid, row, 2);
            Type(lists.grid, u"only a note"_s);
        }
        // Each key must lead to another row, or no attempt to save is made: Up leaves the last
        // row, while the renamed row is the first and can only be left downwards.
        if (how == u"up"_s || how == u"rename"_s)
            Press(how == u"up"_s ? Qt::Key_Up : Qt::Key_Down);
        else
            LeaveWindow(d.w, how);

        QVERIFY(d.w->isVisible());
        QCOMPARE(d.w->lblStatus->text(), (people ? u"Person/Group"_s : u"Category"_s) +
                                             u" NOT Saved: its Name is Blank."_s);
        QVERIFY(BeepCount() > beeps);
        // The refused row must stay current, so that the user can complete it or let it go.
        QCOMPARE(lists.grid->currentIndex().row(), row);
        QCOMPARE(f.Scalar(u"SELECT group_concat(%1ID || ':' || IFNULL(%1Name, '-') || ':' || "
                          "IFNULL(%1Note, '-')) FROM %1"_s.arg(lists.table)),
                 before);
        // Esc lets it go; then the window can be left.
        Press(Qt::Key_Escape);
        Press(Qt::Key_Escape);
        // This logoff would be refused if the nameless row were still pending, so its success
        // shows that Esc has dropped it.
        LeaveWindow(d.w, u"logoff"_s);
        QVERIFY(!d.w->isVisible());
        QCOMPARE(f.Scalar(u"SELECT group_concat(%1ID || ':' || IFNULL(%1Name, '-') || ':' || "
                          "IFNULL(%1Note, '-')) FROM %1"_s.arg(lists.table)),
                 before);
    }

    // From the last row, Down and Enter start the new row in its name
    // column, so the next name typed is a name, not a note.
    void nextNameGoesIntoTheNewRowsName_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Down") << Qt::Key_Down;
        QTest::newRow("Enter") << Qt::Key_Return;
    }
    void nextNameGoesIntoTheNewRowsName()
    {
        QFETCH(Qt::Key, key);
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        DBGrid* grid = d.w->peopleTab->dbgrdPerson;
        ClickCell(grid, grid->model()->rowCount() - 1, 1);
        Type(grid, u"Mary"_s);
        Press(Qt::Key_Tab);
        // Sent to whatever has the focus after Tab, as the note may already have an open editor
        // there.
        QTest::keyClicks(QApplication::focusWidget(), u"my sister"_s);
        Press(key);
        QCOMPARE(grid->currentIndex().row(), grid->model()->rowCount() - 1);
        // The key was pressed in the note, column 2, yet the new row has to start in column 1. If
        // it kept the column, "Bob" below would be stored as a note without a name.
        QCOMPARE(grid->currentIndex().column(), 1);
        Type(grid, u"Bob"_s);
        Press(key);
        const QString ann = u"SELECT * FROM Person WHERE PrivacyID=%1"_s.arg(d.ann);
        QCOMPARE(f.Find(ann, u"PersonName = ?"_s, u"Mary"_s, u"PersonNote"_s),
                 QVariant(u"my sister"_s));
        QCOMPARE(f.Find(ann, u"PersonName = ?"_s, u"Bob"_s, u"PersonNote"_s), QVariant());
        // Shows that Bob's row exists, so the null above means an empty note and not a missing
        // person.
        QVERIFY(!f.Find(ann, u"PersonName = ?"_s, u"Bob"_s, u"PersonID"_s).isNull());
        for (const QVariant& name : f.Opened(u"SELECT PersonName FROM Person"_s))
            QVERIFY(!name.toString().isEmpty());
    }

    // Keys typed right after the click that opens a cell reach it, also
    // those typed while a double click could still come.
    void keysRightAfterAClickArrive()
    {
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        DBGrid* grid = d.w->peopleTab->dbgrdPerson;
        const int addRow = grid->model()->rowCount() - 1;
        const QPoint cell = grid->visualRect(grid->model()->index(addRow, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        // Waiting longer than the double-click interval makes the next click a second single click
        // on the now current cell, which opens it, and not the second half of a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        // These keys come within the double-click interval of the second click and those below
        // after it. The stored name must be "Bob Pal", so an editor that opened late and lost or
        // replaced the first part would fail the test.
        QTest::keyClicks(QApplication::focusWidget(), u"Bob"_s);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::keyClicks(QApplication::focusWidget(), u" Pal"_s);
        Press(Qt::Key_Up);
        // The three people Ann started with are excluded by key, so the one-element list proves
        // both the full name and that a single row was stored.
        QCOMPARE(f.Opened(u"SELECT PersonName FROM Person WHERE PrivacyID=? AND "
                          "PersonID NOT IN (?, ?, ?)"_s,
                          {d.ann, d.mum, d.sister, d.oldPal}),
                 QVariantList{u"Bob Pal"_s});
    }

    // A new item typed while the inactive ones are shown is stored inactive
    // and stays listed there.
    void newItemTakesTheStateShown()
    {
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        d.w->peopleTab->optInactive->click();
        for (DBGrid* grid : {d.w->peopleTab->dbgrdPerson, d.w->peopleTab->dbgrdCat}) {
            ClickCell(grid, grid->model()->rowCount() - 1, 1);
            Type(grid, u"Dormant"_s);
            // Moving up to an existing item leaves the new row and so stores it.
            Press(Qt::Key_Up);
        }
        for (const QString& table : {u"Person"_s, u"Category"_s})
            QCOMPARE(f.Find(u"SELECT * FROM %1"_s.arg(table), u"%1Name = ?"_s.arg(table),
                            u"Dormant"_s, u"Inactive"_s),
                     QVariant(true));
        // Reloading rebuilds both grids from the stored rows while the inactive view is still
        // chosen, so the names seen next are not just what was left from typing.
        d.w->peopleTab->LoadPeopleCategoryGrids();
        QVERIFY(GridNames(d.w->peopleTab->dbgrdPerson).contains(u"Dormant"_s));
        QVERIFY(GridNames(d.w->peopleTab->dbgrdCat).contains(u"Dormant"_s));
    }

    void escDiscardsTheNewItem()
    {
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        const int addRow = d.w->peopleTab->dbgrdCat->model()->rowCount() - 1;
        ClickCell(d.w->peopleTab->dbgrdCat, addRow, 1);
        Type(d.w->peopleTab->dbgrdCat, u"Dreams"_s);
        Press(Qt::Key_Escape);
        // Leaving the row would store it if anything were still pending, so this move tests that
        // Esc really discarded the name.
        Press(Qt::Key_Up);
        QVERIFY(!f.Opened(u"SELECT CategoryName FROM Category"_s).contains(u"Dreams"_s));
        QCOMPARE(GridNames(d.w->peopleTab->dbgrdCat), QStringList{u"Work"_s});
    }

    // In each case the current row is the "*" row, which stands for no item; in the last it is
    // also the only row.
    void toggleWithoutAnItemDoesNothing_data()
    {
        QTest::addColumn<bool>("people");
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("person * row") << true << false;
        QTest::newRow("category * row") << false << false;
        QTest::newRow("empty person list") << true << true;
    }
    void toggleWithoutAnItemDoesNothing()
    {
        QFETCH(bool, people);
        QFETCH(bool, emptyList);
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        const Lists lists = ListsOf(d.w, people);
        if (emptyList) {
            // The rows are deleted behind the tab's back, so the grids have to be reloaded before
            // they show the empty list.
            f.Exec(u"DELETE FROM %1 WHERE PrivacyID=?"_s.arg(lists.table), {d.ann});
            d.w->peopleTab->LoadPeopleCategoryGrids();
            QCOMPARE(GridNames(lists.grid), QStringList());
        }
        const QStringList shown = GridNames(lists.grid);
        // Each item contributes its name followed by its state, such as Mum0 or Old pal1, so a
        // change to any item of the table shows, not only to the one near the "*" row.
        const QVariant states =
            f.Scalar(u"SELECT group_concat(%1Name || Inactive) FROM %1"_s.arg(lists.table));
        ClickCell(lists.grid, lists.grid->model()->rowCount() - 1, 1);
        QTest::mouseClick(lists.toggle, Qt::LeftButton);

        QCOMPARE(f.Scalar(u"SELECT group_concat(%1Name || Inactive) FROM %1"_s.arg(lists.table)),
                 states);
        QCOMPARE(GridNames(lists.grid), shown);
        // The button does nothing silently: no message box may appear either.
        QCOMPARE(f.boxes.shown.size(), 0);
    }

    // The item changes view, and the Journal tab offers active items only.
    void toggledItemMovesBetweenViewsAndLists_data()
    {
        QTest::addColumn<bool>("people");
        QTest::addColumn<bool>("fromInactive");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("leftInView");
        QTest::newRow("person made inactive")
            << true << false << u"Mum"_s << QStringList{u"Ann's sister"_s};
        QTest::newRow("person made active") << true << true << u"Old pal"_s << QStringList();
        QTest::newRow("category made inactive") << false << false << u"Work"_s << QStringList();
        QTest::newRow("category made active") << false << true << u"School"_s << QStringList();
    }
    void toggledItemMovesBetweenViewsAndLists()
    {
        QFETCH(bool, people);
        QFETCH(bool, fromInactive);
        QFETCH(QString, item);
        QFETCH(QStringList, leftInView);
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        frmJournal* w = d.w;
        const Lists lists = ListsOf(w, people);
        const QVariant others = OthersRows(f, d.ann);
        if (fromInactive)
            w->peopleTab->optInactive->click();
        // Before the toggle the Journal picker must have the item exactly when it is active;
        // without this the checks after the toggle would prove less.
        QCOMPARE(PickerNames(lists.entryPicker).contains(item), !fromInactive);

        // GridNames leaves out just the last row, so a name's place in its result is also its row
        // in the grid.
        ClickCell(lists.grid, int(GridNames(lists.grid).indexOf(item)), 1);
        QTest::mouseClick(lists.toggle, Qt::LeftButton);

        QCOMPARE(f.Find(u"SELECT * FROM %1"_s.arg(lists.table), u"%1Name = ?"_s.arg(lists.table),
                        item, u"Inactive"_s),
                 QVariant(!fromInactive));
        // The item has to vanish from the current view at once, without a reload by the test.
        QCOMPARE(GridNames(lists.grid), leftInView);
        // Row 0 becomes current even when the view is now empty; it is then the "*" row.
        QCOMPARE(lists.grid->currentIndex().row(), 0);
        (fromInactive ? w->peopleTab->optActive : w->peopleTab->optInactive)->click();
        QVERIFY(GridNames(lists.grid).contains(item));

        w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        // The expected value has turned round: an item that started inactive is now active and
        // must be offered, and one that started active must be gone.
        QCOMPARE(PickerNames(lists.entryPicker).contains(item), fromInactive);
        QCOMPARE(LookupNames(lists.lookupList, lists.table).contains(item), fromInactive);
        QCOMPARE(OthersRows(f, d.ann), others);
    }

    // Keys alone: every way into a grid has a way out, a row chosen with the
    // arrows stays current for its button, Del asks for the current row.
    void editedByTheKeyboardAlone()
    {
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        PeopleTab* tab = d.w->peopleTab;
        // A function and not a stored pointer, because the focus moves with nearly every key and
        // has to be asked for anew.
        auto focused = [] { return QApplication::focusWidget(); };
        auto cell = [](DBGrid* grid) {
            return std::pair(grid->currentIndex().row(), grid->currentIndex().column());
        };
        QCOMPARE(focused(), tab->dbgrdPerson);
        QCOMPARE(cell(tab->dbgrdPerson), std::pair(0, 1));

        // Mum, chosen with Down, made inactive with the grid's own button.
        Press(Qt::Key_Down);
        // The grid's first visible column is the name, so Shift+Tab from there leaves the grid
        // backwards to its button. Row 1, Mum, must stay current, as the button acts on the
        // current row.
        Press(Qt::Key_Backtab);
        QCOMPARE(focused(), tab->cmdPersonActInact);
        Press(Qt::Key_Space);
        QCOMPARE(f.Scalar(u"SELECT Inactive FROM Person WHERE PersonID=?"_s, {d.mum}), QVariant(1));
        QCOMPARE(GridNames(tab->dbgrdPerson), QStringList{u"Ann's sister"_s});

        // Through the row's cells and out, the row still current; coming back
        // lands on the name.
        Press(Qt::Key_Tab);
        QCOMPARE(focused(), tab->dbgrdPerson);
        Press(Qt::Key_Tab);
        QCOMPARE(cell(tab->dbgrdPerson), std::pair(0, 2));
        Press(Qt::Key_Tab);
        QCOMPARE(focused(), tab->cmdCatActInact);
        // Leaving the grid does not clear the current cell; it still is the note that Tab left
        // from.
        QCOMPARE(cell(tab->dbgrdPerson), std::pair(0, 2));
        Press(Qt::Key_Backtab);
        QCOMPARE(focused(), tab->dbgrdPerson);
        // Coming back starts in column 1, although the grid was left from column 2.
        QCOMPARE(cell(tab->dbgrdPerson), std::pair(0, 1));
        Press(Qt::Key_Backtab);
        QCOMPARE(focused(), tab->cmdPersonActInact);

        // A new person typed name and note, Tab on from the open note.
        Press(Qt::Key_Tab);
        // Ann's sister is the only active person left, so one step down from row 0 reaches the "*"
        // row.
        Press(Qt::Key_Down);
        QCOMPARE(tab->dbgrdPerson->model()->headerData(cell(tab->dbgrdPerson).first, Qt::Vertical),
                 QVariant(u"*"_s));
        Type(tab->dbgrdPerson, u"Nan"_s);
        Press(Qt::Key_Tab);
        QTest::keyClicks(focused(), u"aunt"_s);
        // Here the focus leaves the grid altogether instead of moving to another row, and that too
        // has to store the new person.
        Press(Qt::Key_Tab);
        QCOMPARE(focused(), tab->cmdCatActInact);
        QCOMPARE(f.Find(u"SELECT * FROM Person"_s, u"PersonName = ?"_s, u"Nan"_s, u"PersonNote"_s),
                 QVariant(u"aunt"_s));

        // Del on the category the focus came to: asked, and deleted.
        f.boxes.Answer(u"Delete Category?"_s, vbYes);
        Press(Qt::Key_Tab);
        QCOMPARE(focused(), tab->dbgrdCat);
        // No row has been clicked or selected, so Del has to act on the current row, which is
        // Work.
        Press(Qt::Key_Delete);
        QCOMPARE(f.boxes.Titles(), QStringList{u"Delete Category?"_s});
        QCOMPARE(GridNames(tab->dbgrdCat), QStringList());

        // Past the * row's note to the option pair, where an arrow shows the
        // inactive items.
        Press(Qt::Key_Tab);
        // With Work gone the "*" row is the only one: the first Tab goes from its name to its
        // note, and this one leaves the grid.
        Press(Qt::Key_Tab);
        QCOMPARE(focused(), tab->optActive);
        Press(Qt::Key_Right);
        QVERIFY(tab->optInactive->isChecked());
        // Mum is here because of the toggle at the start of this test, and the list is again in
        // name order.
        QCOMPARE(GridNames(tab->dbgrdPerson), (QStringList{u"Mum"_s, u"Old pal"_s}));
    }

    void deletionAsksFirst_data()
    {
        QTest::addColumn<bool>("people");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("what");
        QTest::newRow("person, No")
            << true << int(vbNo) << u"Delete Person/Group?"_s << u"Person/Group"_s;
        QTest::newRow("person, Yes")
            << true << int(vbYes) << u"Delete Person/Group?"_s << u"Person/Group"_s;
        QTest::newRow("category, No")
            << false << int(vbNo) << u"Delete Category?"_s << u"Category"_s;
        QTest::newRow("category, Yes")
            << false << int(vbYes) << u"Delete Category?"_s << u"Category"_s;
    }
    // Builds its own data instead of using OpenPeopleTab, because it needs an entry tagged with
    // both the person and the category to see what a deletion leaves behind.
    void deletionAsksFirst()
    {
        QFETCH(bool, people);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QString, what);
        Fixture f;
        const qint64 annId = f.AddReturningUser(u"Ann"_s, u"pw"_s);
        const qint64 mum = AddItem(f, u"Person"_s, annId, u"Mum"_s, false);
        const qint64 work = AddItem(f, u"Category"_s, annId, u"Work"_s, false);
        const qint64 entry = f.AddEntry(annId, QDate(2002, 3, 15), u"0900"_s, u"Tea"_s, mum, work);
        frmJournal* w = f.SignIn(u"Ann"_s, u"pw"_s);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->sstabMain->setCurrentIndex(frmJournal::TabPeople);
        const Lists lists = ListsOf(w, people);
        const QString item = people ? u"Mum"_s : u"Work"_s;
        f.boxes.Answer(title, answer);

        // Selects the whole row by its header, the other way to choose an item for Del besides a
        // current cell.
        ClickSelector(lists.grid, 0);
        QTest::keyClick(lists.grid, Qt::Key_Delete);

        QCOMPARE(f.boxes.Titles(), QStringList{title});
        const MsgBoxCall& box = f.boxes.shown.first();
        QCOMPARE(box.text, u"Are you Sure you want to Delete this %1 from your List?\r\n\r\nThis "
                           "will PERMANENTLY remove THAT %1 from All Existing Entries, but the "
                           "Entries will Remain!!"_s.arg(what));
        // The second button, No, is the default, so pressing Enter without reading does not delete
        // anything.
        QCOMPARE(box.buttons, int(vbYesNo | vbDefaultButton2));
        QCOMPARE(box.defaultButton(), int(vbNo));
        QCOMPARE(gMsgResult, qint64(answer));
        const bool deleted = answer == vbYes;
        QCOMPARE(GridNames(lists.grid).contains(item), !deleted);
        // Checks the table as well as the grid, so a row that was merely taken off the screen does
        // not pass as deleted.
        QCOMPARE(f.Opened(u"SELECT %1Name FROM %1"_s.arg(lists.table)).count(item),
                 deleted ? 0 : 1);

        // The entry stays, still tagged with the key, and shows no name.
        w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        // Calls the window's activation handler directly before the entry's names are read from
        // the Lookup grid and the Journal pickers.
        w->Form_Activate();
        const QString column = people ? u"EntryPersonID"_s : u"EntryCatID"_s;
        // The entry keeps the old key for either answer. After a deletion that key matches no item
        // any more, which is why the grid shows an empty name and the picker "Not Found".
        QCOMPARE(f.Scalar(u"SELECT %1 FROM Entry WHERE EntryID=?"_s.arg(column), {entry}),
                 QVariant(people ? mum : work));
        const int nameColumn = people ? 4 : 5;
        QCOMPARE(w->lookupTab->dbgrdLookup->model()->index(0, nameColumn).data().toString(),
                 deleted ? QString() : item);
        QCOMPARE((people ? w->journalTab->dbcboEntryPerson : w->journalTab->dbcboEntryCat)->Text(),
                 deleted ? u"Not Found"_s : item);
    }

    // Which handlers count as the user's activity for the automatic logoff.
    void idleCount_data()
    {
        // For the plain buttons the action is the widget's object name, which the test uses to
        // find it, so these strings must match the names exactly.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("resets");
        QTest::newRow("Active") << u"optActive"_s << false;
        QTest::newRow("Inactive") << u"optInactive"_s << false;
        QTest::newRow("person toggle") << u"cmdPersonActInact"_s << false;
        QTest::newRow("category toggle") << u"cmdCatActInact"_s << false;
        QTest::newRow("reloading the lists") << u"load"_s << false;
        QTest::newRow("new person") << u"addPerson"_s << true;
        QTest::newRow("new category") << u"addCategory"_s << true;
        QTest::newRow("deleting a person") << u"deletePerson"_s << true;
        QTest::newRow("deleting a category") << u"deleteCategory"_s << true;
        QTest::newRow("typing in a name") << u"typeName"_s << true;
    }
    void idleCount()
    {
        QFETCH(QString, action);
        QFETCH(bool, resets);
        Fixture f;
        Desk d = OpenPeopleTab(f);
        QVERIFY(d.w);
        frmJournal* w = d.w;
        // Answered No, so the deletion cases measure the key press and the question without
        // removing anything.
        f.boxes.Answer(u"Delete Person/Group?"_s, vbNo);
        f.boxes.Answer(u"Delete Category?"_s, vbNo);
        ClickCell(w->peopleTab->dbgrdPerson, 0, 1);
        // Both values are markers set after the preparatory click: a reset is recognised by the
        // counter going to 0 and the title returning to "Daybrook", while without one both stay as
        // set here.
        gIdleTicks = 5;
        w->setWindowTitle(u"Daybrook idle"_s);

        if (action == u"load"_s) {
            w->peopleTab->LoadPeopleCategoryGrids();
        } else if (action == u"typeName"_s) {
            Type(w->peopleTab->dbgrdPerson, u"M"_s);
            // The key that opened the editor has already had its effect, so the markers are set
            // again and the result depends only on the keys typed into the open editor.
            gIdleTicks = 5;
            w->setWindowTitle(u"Daybrook idle"_s);
            QTest::keyClicks(QApplication::focusWidget(), u"ummy"_s);
        } else if (action.startsWith(u"add"_s)) {
            DBGrid* grid =
                action == u"addPerson"_s ? w->peopleTab->dbgrdPerson : w->peopleTab->dbgrdCat;
            ClickCell(grid, grid->model()->rowCount() - 1, 1);
            Type(grid, u"New"_s);
        } else if (action.startsWith(u"delete"_s)) {
            DBGrid* grid =
                action == u"deletePerson"_s ? w->peopleTab->dbgrdPerson : w->peopleTab->dbgrdCat;
            ClickSelector(grid, 0);
            // Set again after the click on the row header, so that the counter shows the effect of
            // Del alone.
            gIdleTicks = 5;
            QTest::keyClick(grid, Qt::Key_Delete);
            // Proves that Del reached the grid and the question was asked; otherwise the counter
            // would be judged without a deletion attempt.
            QCOMPARE(f.boxes.shown.size(), 1);
        } else {
            w->findChild<QAbstractButton*>(action)->click();
        }
        QCOMPARE(gIdleTicks, resets ? 0 : 5);
        QCOMPARE(w->windowTitle(), resets ? u"Daybrook"_s : u"Daybrook idle"_s);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestPeopleTab)
#include "test_people_tab.moc"
