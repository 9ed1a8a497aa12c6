// The data-bound grid and the data control's arrow bar, driven through the
// widgets against a fresh journal.
#include "controls/beep.h"
#include "controls/control_events.h"
#include "controls/data_control_bar.h"
#include "controls/dbgrid.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "support/fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The people written here are the signed-in person's (PrivacyID 2), sealed
// with their key as the program seals them.
void SignInOwner(const Fixture& f)
{
    // The statements below have PrivacyID 2 written into them, so this must be the first user
    // added to the fresh journal.
    f.Unlock(f.AddUser(QStringLiteral("Owner"), QStringLiteral("pw")), QStringLiteral("pw"));
}

// Sorted by name, so Ann, Bob and Cid are rows 0, 1 and 2. The shared None row has another owner
// and stays out.
const QString kPeople =
    QStringLiteral("SELECT * FROM Person WHERE PrivacyID=2 ORDER BY PersonName ASC");

// A window with a grid over one statement and a text box to take the focus.
struct GridWindow {
    // The statement is opened before the grid is bound to it, and the window is shown and active
    // before the grid takes the focus.
    explicit GridWindow(const QString& statement)
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(grid);
        column->addWidget(other);
        column->addWidget(bar);
        window.resize(640, 360);
        data.Open(statement);
        grid->setDataSource(&data);
        window.show();
        // Without an active window there is no focus widget, and Press() sends its key to that
        // widget.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }
    // The record set the grid and the bar work on, so moving it from a test moves them too.
    std::shared_ptr<Recordset> rs() const { return data.Recordset(); }
    // The text as displayed. Hidden columns count in the column number.
    QString Cell(int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }
    // The mark at the left of the row: a triangle for the current row, a pencil for one under
    // change, * for the new row, or nothing.
    QString Selector(int row) const
    {
        return grid->model()->headerData(row, Qt::Vertical).toString();
    }
    // Makes the cell current with a click (a click on the current cell would
    // begin a delayed edit instead).
    void ClickCell(int row, int column) const
    {
        const QModelIndex index = grid->model()->index(row, column);
        if (index == grid->currentIndex())
            return;
        // A cell outside the visible part has no place to click, so it is scrolled into view
        // before its rectangle is taken.
        grid->scrollTo(index);
        const QRect cell = grid->visualRect(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void ClickSelector(int row) const
    {
        // The click goes to the middle of the row's section, in the coordinates of the header's
        // viewport.
        QHeaderView* selectors = grid->verticalHeader();
        const int y = selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2;
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                          QPoint(selectors->width() / 2, y));
    }
    // Typing into the current cell: the first key opens the editor.
    void Type(const QString& text) const
    {
        // The text must not be empty, and its first character must be in Latin-1. That key
        // replaces what the cell held, so typing Rob over Bob gives Rob.
        QTest::keyClick(grid, text.at(0).toLatin1());
        // The editor has the focus once it is open; the rest of the text goes there and not to the
        // grid.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && grid->isAncestorOf(editor));
        QTest::keyClicks(editor, text.mid(1));
    }
    // A key to the focused control; an editor commits Enter a moment later.
    void Press(Qt::Key key) const
    {
        // The focus may be in the grid or in its open editor. Which of them gets the key decides
        // what Esc and Enter do.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }
    QToolButton* Arrow(const char* name) const
    {
        return bar->findChild<QToolButton*>(QLatin1String(name));
    }

    // The window owns the grid, the text box and the bar as their parent. It and the data control
    // are declared first because the widgets below are built with them.
    QWidget window;
    DataControl data{QStringLiteral("datTest")};
    DBGrid* grid = new DBGrid(QStringLiteral("dbgrdTest"), &window);
    QLineEdit* other = new QLineEdit(&window);
    DataControlBar* bar = new DataControlBar(QStringLiteral("datTestBar"), &data, &window);
};

// The owner is fixed as 2, so SignInOwner() has to come before it.
void AddPeople(const Fixture& f, const QStringList& names)
{
    for (const QString& name : names)
        f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES (?, 2)"), {name});
}

// How the user ends the change of a row.
enum class Finish { LeaveRow, NextRow, Enter, Escape, TabThenEscape, OtherControl, MovedElsewhere };

void End(const GridWindow& w, Finish finish)
{
    switch (finish) {
    // Up needs a row above the changed one, so the tests change row 1.
    case Finish::LeaveRow:
        w.Press(Qt::Key_Up);
        break;
    case Finish::NextRow:
        w.Press(Qt::Key_Down);
        break;
    case Finish::Enter:
        w.Press(Qt::Key_Return);
        break;
    case Finish::Escape:
        w.Press(Qt::Key_Escape);
        break;
    case Finish::TabThenEscape:
        // Tab closes the editor and goes to the next cell of the same row. The Esc after it
        // therefore reaches the grid and takes back the change of the row, not just of one cell.
        w.Press(Qt::Key_Tab);
        w.Press(Qt::Key_Escape);
        break;
    case Finish::OtherControl:
        w.other->setFocus();
        break;
    case Finish::MovedElsewhere:
        // Moves the record set from code, with the change still pending in the grid.
        w.rs()->MoveFirst();
        break;
    }
}

} // namespace

// Lets the test tables carry a Finish. The macro has to stand at global scope, so it comes after
// the unnamed namespace is closed.
Q_DECLARE_METATYPE(Finish)

class TestDBGrid : public QObject {
    Q_OBJECT
private slots:
    void showsRowsWithLayout()
    {
        Fixture f;
        SignInOwner(f);
        // Set before the GridWindow is made, because its data control is given a statement and no
        // file.
        gDatabasePath = f.journalPath();
        const qint64 ann =
            f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES ('Ann', 2)"));
        // Exec() has returned the key of the new person, which ties this entry to Ann.
        f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryDate, EntryTitle, EntryPersonID, "
                              "PRating, EntryLock) VALUES (2, '2002-03-05', 'Picnic', ?, 7.5, 1)"),
               {ann});
        // No person has the number 99, and the date and rating are left out, so the join keeps the
        // row with those cells empty.
        f.Exec(QStringLiteral("INSERT INTO Entry(PrivacyID, EntryTitle, EntryPersonID, EntryLock) "
                              "VALUES (2, 'Alone', 99, 0)"));
        // Sorted by title downwards, which puts Picnic in row 0 and Alone in row 1.
        GridWindow w(QStringLiteral(
            "SELECT EntryID, EntryDate, EntryTitle, PersonName, PRating, EntryLock FROM Entry "
            "LEFT JOIN Person ON Entry.EntryPersonID=Person.PersonID ORDER BY EntryTitle DESC"));
        w.grid->setAllowAddNew(true); // a joined statement takes no rows all the same
        w.grid->setColumnVisible(0, false);
        w.grid->setColumnWidthTwips(2, 3000);

        // Two entries and no * row below them, although adding was allowed.
        QCOMPARE(w.grid->model()->rowCount(), 2);
        QCOMPARE(w.grid->model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("PersonName"));
        const QStringList picnic = {QStringLiteral("3/5/2002"), QStringLiteral("Picnic"),
                                    QStringLiteral("Ann"), QStringLiteral("7.5"),
                                    QStringLiteral("True")};
        const QStringList alone = {QString(), QStringLiteral("Alone"), QString(), QString(),
                                   QStringLiteral("False")};
        // Column 0 is the hidden key, so the expected texts begin with column 1.
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(w.Cell(0, c), picnic[c - 1]);
            QCOMPARE(w.Cell(1, c), alone[c - 1]);
            // A joined row cannot be written back, so its cells must not offer editing.
            QVERIFY(!(w.grid->model()->flags(w.grid->model()->index(0, c)) & Qt::ItemIsEditable));
        }
        QCOMPARE(w.Selector(0), QStringLiteral("\u25B6"));
        QCOMPARE(w.Selector(1), QString());

        // The layout outlives re-reading the rows.
        w.rs()->Requery();
        w.data.Refresh();
        QVERIFY(w.grid->isColumnHidden(0));
        QVERIFY(!w.grid->ColumnVisible(0));
        // 3000 twips at 15 twips to a pixel are 200 pixels. The width in twips must come back as
        // it was set.
        QCOMPARE(w.grid->columnWidth(2), 200);
        QCOMPARE(w.grid->ColumnWidthTwips(2), 3000);
        QCOMPARE(w.grid->currentIndex().row(), 0);
        SaveShot(&w.window, QStringLiteral("dbgrid_lookup"));
    }

    void currentRowIsTheRecordsets()
    {
        Fixture f;
        SignInOwner(f);
        gDatabasePath = f.journalPath();
        AddPeople(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")});
        GridWindow w(kPeople);
        QList<int> keys;
        // Collects the key codes the grid reports when a key is released.
        connect(ControlEvents::Of(w.grid), &ControlEvents::KeyUp, w.grid,
                [&](int key) { keys << key; });

        // From the record set to the grid: the current row and its mark follow a move made in
        // code.
        w.rs()->setAbsolutePosition(2);
        QCOMPARE(w.grid->currentIndex().row(), 2);
        QCOMPARE(w.Selector(2), QStringLiteral("\u25B6"));
        QCOMPARE(w.Selector(0), QString());

        // From the grid to the record set: a click and an arrow key move the current record.
        w.ClickCell(0, 1);
        QCOMPARE(w.rs()->AbsolutePosition(), 0);
        w.Press(Qt::Key_Down);
        QCOMPARE(w.rs()->AbsolutePosition(), 1);
        QCOMPARE(w.rs()->Fields(QStringLiteral("PersonName")).Value().toString(),
                 QStringLiteral("Bob"));

        keys.clear();
        w.Press(Qt::Key_Return);
        // 13 is the code of Enter. The list was cleared before, so this also shows that the key is
        // reported once and not twice.
        QCOMPARE(keys, QList<int>{13});
    }

    // A grid over a list longer than its record set reads at a time shows
    // each row as the file holds it when the grid reaches it.
    void longListShowsTheRowsItReaches()
    {
        Fixture f;
        SignInOwner(f);
        gDatabasePath = f.journalPath();
        const int count = 600;
        // Counts i from 0 to 599 and makes the entries 1000 to 1599, so row, number and title can
        // be worked out from each other.
        f.Exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                "INSERT INTO Entry(EntryID, PrivacyID, EntryDate, EntryTitle) SELECT 1000 + i, 2, "
                "'2020-01-01', 'Entry ' || i FROM n"),
            {count});
        GridWindow w(QStringLiteral("SELECT EntryID, EntryTitle, PersonName FROM Entry LEFT JOIN "
                                    "Person ON Entry.EntryPersonID=Person.PersonID WHERE "
                                    "Entry.PrivacyID=2 ORDER BY EntryID"));
        // The full count is known at once, before the grid has reached the later rows.
        QCOMPARE(w.grid->model()->rowCount(), count);
        QCOMPARE(w.Cell(0, 1), QStringLiteral("Entry 0"));
        // Changes the last row, 1599, in the file behind the open grid. Had its text been read
        // when the list was opened, the old title would show below.
        f.Exec(QStringLiteral("UPDATE Entry SET EntryTitle = 'Changed' WHERE EntryID = ?"),
               {1000 + count - 1});

        // Ctrl+End jumps over the rows between, straight to the last one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(w.rs()->AbsolutePosition(), count - 1);
        QCOMPARE(w.grid->currentIndex().row(), count - 1);
        QCOMPARE(w.Cell(count - 1, 1), QStringLiteral("Changed"));
        SaveShot(&w.window, QStringLiteral("dbgrid_long_list_end"));
        // Goes back into rows the jump passed over; row 598 must be entry 1598 with the title it
        // was given.
        w.Press(Qt::Key_Up);
        QCOMPARE(w.rs()->Fields(QStringLiteral("EntryID")).Value().toLongLong(), 1000 + count - 2);
        QCOMPARE(w.Cell(count - 2, 1), QStringLiteral("Entry %1").arg(count - 2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(w.rs()->AbsolutePosition(), 0);
        QCOMPARE(w.Cell(0, 1), QStringLiteral("Entry 0"));
    }

    // Read again after the current row is saved and moved back to its
    // position, as the Lookup list is, a long list shows the row the file
    // now has there marked current, and moves on from it.
    void longListReadAgainKeepsTheRowCurrent()
    {
        Fixture f;
        SignInOwner(f);
        gDatabasePath = f.journalPath();
        // The 2000 entries share 50 dates and a few hours, so many have both in common: i = 0 and
        // i = 300 both get 2020-01-01 and 0000. The ORDER BY alone does not settle their order.
        f.Exec(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
               "INSERT INTO Entry(EntryID, PrivacyID, EntryDate, EntryTime, EntryTitle) SELECT "
               "1000 + i, 2, date('2020-01-01', '+' || (i % 50) || ' days'), printf('%04d', "
               "(i * 7) % 12 * 100), 'Entry ' || i FROM n"_s);
        const QString order = u" ORDER BY EntryDate DESC, EntryTime DESC"_s;
        GridWindow w(u"SELECT EntryID, EntryTitle FROM Entry WHERE PrivacyID=2"_s + order);
        const int place = 1000;
        w.rs()->setAbsolutePosition(place);
        // 2359 is later than the hours made above, which end at 1100, so the saved entry now sorts
        // first within its date.
        f.Exec(u"UPDATE Entry SET EntryTime = '2359' WHERE EntryID = ?"_s,
               {w.rs()->Fields(u"EntryID"_s).Value()});
        w.rs()->Requery();
        // Requery() alone does not promise the old place, so the position is set again, as after a
        // save in the program.
        w.rs()->setAbsolutePosition(place);

        // A list with a limit of its own is read whole, not in blocks.
        const QVariantList now = f.Opened(u"SELECT EntryID FROM Entry WHERE PrivacyID=2"_s + order +
                                          u", EntryID LIMIT 5000"_s);
        QCOMPARE(w.grid->currentIndex().row(), place);
        QCOMPARE(w.Selector(place), u"\u25B6"_s);
        // The neighbours are compared as well. The list read whole settles equal dates and times
        // by EntryID, and the grid's rows have to come in that same order.
        QCOMPARE(w.Cell(place, 0), now[place].toString());
        QCOMPARE(w.Cell(place - 1, 0), now[place - 1].toString());
        // Moving on must continue from the row shown, without skipping or repeating one where the
        // rows are read anew.
        w.Press(Qt::Key_Down);
        QCOMPARE(w.rs()->Fields(u"EntryID"_s).Value(), now[place + 1]);
        QCOMPARE(w.grid->currentIndex().row(), place + 1);
    }

    void barMovesTheRecordset_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QList<int>>("positions");
        // Of the three rows the last has position 2. Next stays there at the end, and Previous
        // stays at 0, so the bar does not run off into no record.
        QTest::newRow("through and past both ends")
            << QStringList{u"cmdNext"_s,     u"cmdLast"_s,  u"cmdNext"_s,
                           u"cmdPrevious"_s, u"cmdFirst"_s, u"cmdPrevious"_s}
            << QList<int>{1, 2, 2, 1, 0, 0};
    }
    void barMovesTheRecordset()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QList<int>, positions);
        Fixture f;
        SignInOwner(f);
        gDatabasePath = f.journalPath();
        AddPeople(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")});
        GridWindow w(kPeople);
        w.data.setCaption(QStringLiteral("3 Matches"));
        // The bar's label follows the caption of the data control, with no call to the bar itself.
        QCOMPARE(w.bar->findChild<QLabel*>(QStringLiteral("lblCaption"))->text(),
                 QStringLiteral("3 Matches"));
        // After each click both the record set and the grid are checked, so neither can lag behind
        // the other.
        for (qsizetype i = 0; i < clicks.size(); ++i) {
            QTest::mouseClick(w.Arrow(qPrintable(clicks[i])), Qt::LeftButton);
            QCOMPARE(w.rs()->AbsolutePosition(), positions[i]);
            QCOMPARE(w.grid->currentIndex().row(), positions[i]);
        }
        SaveShot(&w.window, QStringLiteral("dbgrid_bar"));
    }

    // The table gives a way to end the change and the name the file must then hold: Rob where it
    // was kept, Bob where Esc took it back.
    void editingWritesWhenTheRowIsLeft_data()
    {
        QTest::addColumn<Finish>("finish");
        QTest::addColumn<QString>("stored");
        QTest::newRow("leave the row") << Finish::LeaveRow << "Rob";
        QTest::newRow("Enter") << Finish::Enter << "Rob";
        QTest::newRow("Esc in the cell") << Finish::Escape << "Bob";
        QTest::newRow("Esc after the next cell") << Finish::TabThenEscape << "Bob";
        QTest::newRow("another control") << Finish::OtherControl << "Rob";
        QTest::newRow("record set moved elsewhere") << Finish::MovedElsewhere << "Rob";
    }
    void editingWritesWhenTheRowIsLeft()
    {
        QFETCH(Finish, finish);
        QFETCH(QString, stored);
        Fixture f;
        SignInOwner(f);
        gDatabasePath = f.journalPath();
        AddPeople(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")});
        GridWindow w(kPeople);
        w.grid->setColumnLocked(0, true);
        // Takes Bob's key now, as the record set may stand on another row once the change has
        // ended.
        const QVariant bob = w.rs()->Value(1, 0);

        w.ClickCell(1, 1);
        w.Type(QStringLiteral("Rob"));
        // The pencil marks a change that is not written yet.
        QCOMPARE(w.Selector(1), QStringLiteral("\u270E"));
        // Nothing reaches the table while the user is still in the row.
        QCOMPARE(f.Opened(QStringLiteral("SELECT PersonName FROM Person WHERE PersonID=?"), {bob}),
                 QVariantList{QStringLiteral("Bob")});
        End(w, finish);

        QCOMPARE(f.Opened(QStringLiteral("SELECT PersonName FROM Person WHERE PersonID=?"), {bob}),
                 QVariantList{stored});
        // The cell must agree with the file, so a change taken back also has to disappear from the
        // screen.
        QCOMPARE(w.Cell(1, 1), stored);
        QVERIFY(w.Selector(1) != QStringLiteral("\u270E"));
        // Three people and the shared None row: the change was an update and added no row.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person")), QVariant(4));
    }

    void typedValuesTakeTheColumnsKind_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("beeps");
        const QString date = QStringLiteral("SELECT EntryDate FROM Entry");
        const QString rating = QStringLiteral("SELECT PRating FROM Entry");
        // The numbers are places in SELECT * FROM Entry: 0 is EntryID, 2 is EntryDate and 8 is
        // PRating.
        QTest::newRow("date") << 2 << "3/20/02" << date << QVariant(u"2002-03-20"_s) << 0;
        // Text that is no date beeps once and leaves the old value in the file.
        QTest::newRow("not a date") << 2 << "soon" << date << QVariant(u"2002-03-05"_s) << 1;
        // A single blank counts as emptied and stores null. Type() needs at least one character,
        // so the text cannot be empty here.
        QTest::newRow("emptied") << 2 << " " << date << QVariant() << 0;
        QTest::newRow("number") << 8 << "7.5" << rating << QVariant(7.5) << 0;
        QTest::newRow("not a number") << 8 << "lots" << rating << QVariant(3.0) << 1;
        // The counter accepts no typing: the entry keeps its number 1, with a beep.
        QTest::newRow("counter") << 0 << "9" << QStringLiteral("SELECT EntryID FROM Entry")
                                 << QVariant(1) << 1;
    }
    void typedValuesTakeTheColumnsKind()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, sql);
        QFETCH(QVariant, stored);
        QFETCH(int, beeps);
        Fixture f;
        SignInOwner(f);
        gDatabasePath = f.journalPath();
        f.Exec(QStringLiteral("INSERT INTO Entry(EntryID, PrivacyID, EntryDate, EntryTitle, "
                              "PRating) VALUES (1, 2, '2002-03-05', 'Picnic', 3)"));
        GridWindow w(QStringLiteral("SELECT * FROM Entry"));
        // The count goes on from one row of the table to the next, so the difference is what
        // matters.
        const int before = BeepCount();
        w.ClickCell(0, column);
        w.Type(typed);
        w.Press(Qt::Key_Return);
        QCOMPARE(f.Scalar(sql), stored);
        QCOMPARE(BeepCount() - before, beeps);
    }

    void addNewRow_data()
    {
        QTest::addColumn<Finish>("finish");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("currentRow"); // of the grid afterwards
        // The grid has Ann in row 0 and the new row in row 1. Up goes back to Ann; Down goes to
        // the fresh * row, which is row 2 once Mary is written.
        QTest::newRow("leave the row") << Finish::LeaveRow << true << 0;
        QTest::newRow("down to the next new row") << Finish::NextRow << true << 2;
        // Enter writes the new row and goes on to the next one.
        QTest::newRow("Enter") << Finish::Enter << true << 2;
        QTest::newRow("record set moved elsewhere") << Finish::MovedElsewhere << true << 0;
        // Nothing is written and the grid stays in row 1, which is the * row again.
        QTest::newRow("Esc") << Finish::Escape << false << 1;
    }
    void addNewRow()
    {
        QFETCH(Finish, finish);
        QFETCH(bool, written);
        QFETCH(int, currentRow);
        Fixture f;
        SignInOwner(f);
        gDatabasePath = f.journalPath();
        AddPeople(f, {QStringLiteral("Ann")});
        GridWindow w(kPeople);
        w.grid->setAllowAddNew(true);
        // The user can neither see nor type in these columns, so a value for them has to come from
        // code.
        for (int c : {0, 3, 4}) {
            w.grid->setColumnVisible(c, false);
            w.grid->setColumnLocked(c, true);
        }
        QCOMPARE(w.grid->currentIndex().column(), 1); // off the hidden key
        QVariant rowsAtAddNew;
        // Runs when the new row is begun. It notes how many people the file holds at that moment
        // and fills in the owner, without which the row would not belong to the list.
        connect(w.grid, &DBGrid::OnAddNew, w.grid, [&] {
            rowsAtAddNew = f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person"));
            w.grid->setColumnText(3, QStringLiteral("2"));
        });
        // Ann and the * row.
        QCOMPARE(w.grid->model()->rowCount(), 2);
        QCOMPARE(w.Selector(1), QStringLiteral("*"));

        w.ClickCell(1, 1);
        QCOMPARE(w.rs()->AbsolutePosition(), -1); // the * row is no row of the record set
        QVERIFY(w.rs()->Eof());
        // The first key begins the new row, and a further * row appears below it at once, before
        // anything is written.
        w.Type(QStringLiteral("Mary"));
        QCOMPARE(rowsAtAddNew, QVariant(2)); // the shared None row and Ann
        QCOMPARE(w.grid->model()->rowCount(), 3);
        QCOMPARE(w.Selector(2), QStringLiteral("*"));
        End(w, finish);

        // Joins owner and Inactive into one text, 2 0 for a row written in full. A null in either
        // would make the whole text null, so a missing owner would show.
        const QVariant mary =
            f.Find(u"SELECT *, PrivacyID || ' ' || Inactive AS Owner FROM Person"_s,
                   u"PersonName = ?"_s, u"Mary"_s, u"Owner"_s);
        QCOMPARE(mary, written ? QVariant(QStringLiteral("2 0")) : QVariant());
        QCOMPARE(w.rs()->RecordCount(), written ? 2 : 1);
        QCOMPARE(w.grid->model()->rowCount(), written ? 3 : 2);
        // After Esc row 1 is the empty * row; otherwise it is Mary, who sorts after Ann.
        QCOMPARE(w.Cell(1, 1), written ? QStringLiteral("Mary") : QString());
        QCOMPARE(w.Selector(w.grid->model()->rowCount() - 1), QStringLiteral("*"));
        QCOMPARE(w.grid->currentIndex().row(), currentRow);
        // On the * row the record set has no current record, so its position is -1.
        QCOMPARE(w.rs()->AbsolutePosition(), currentRow < w.rs()->RecordCount() ? currentRow : -1);
    }

    void deleteWithTheDelKey_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("selectRow");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("current");
        const QStringList all = {u"Ann"_s, u"Bob"_s, u"Cid"_s};
        QTest::newRow("cancelled") << 1 << true << true << all << "Bob";
        // The row after the deleted one takes its place and becomes current.
        QTest::newRow("deleted") << 1 << true << false << QStringList{u"Ann"_s, u"Cid"_s} << "Cid";
        // There is no row after the last one, so the row before it becomes current, not the * row.
        QTest::newRow("last row") << 2 << true << false << QStringList{u"Ann"_s, u"Bob"_s} << "Bob";
        // The whole row need not be selected: Del in a cell that is not being edited deletes its
        // row.
        QTest::newRow("the current row's cell")
            << 1 << false << false << QStringList{u"Ann"_s, u"Cid"_s} << "Cid";
    }
    void deleteWithTheDelKey()
    {
        QFETCH(int, row);
        QFETCH(bool, selectRow);
        QFETCH(bool, cancel);
        QFETCH(QStringList, left);
        QFETCH(QString, current);
        Fixture f;
        SignInOwner(f);
        gDatabasePath = f.journalPath();
        AddPeople(f, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid")});
        GridWindow w(kPeople);
        w.grid->setAllowAddNew(true);
        w.grid->setAllowDelete(true);
        w.grid->setColumnVisible(0, false);
        int asked = 0;
        // The handler answers through the pointer: true stops the deletion. The count shows that
        // the question is asked once.
        connect(w.grid, &DBGrid::BeforeDelete, w.grid, [&](bool* cancelFlag) {
            ++asked;
            *cancelFlag = cancel;
        });
        if (selectRow)
            w.ClickSelector(row);
        else
            w.ClickCell(row, 1);
        // Del works on the current record, so the click must have moved the record set before the
        // key is sent.
        QCOMPARE(w.rs()->AbsolutePosition(), row);
        QTest::keyClick(w.grid, Qt::Key_Delete);

        QCOMPARE(asked, 1);
        QStringList names;
        // Goes by the record count, which leaves the * row out.
        for (int r = 0; r < w.rs()->RecordCount(); ++r)
            names << w.Cell(r, 1);
        QCOMPARE(names, left);
        // The file must agree with the grid; after a cancelled deletion it still has all three.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT COUNT(*) FROM Person WHERE PrivacyID=2")),
                 QVariant(left.size()));
        QCOMPARE(w.rs()->Fields(QStringLiteral("PersonName")).Value().toString(), current);
        // The grid's current row and the record set's current record must be the same person after
        // the rows have moved up.
        QCOMPARE(w.Cell(w.grid->currentIndex().row(), 1), current);
        QVERIFY(w.grid->isColumnHidden(0));
        // The * row follows directly on the rows that are left, so its number is their count.
        QCOMPARE(w.Selector(left.size()), QStringLiteral("*"));
    }
};

QTEST_MAIN(TestDBGrid)
#include "test_dbgrid.moc"
