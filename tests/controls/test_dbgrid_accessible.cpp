// What a screen reader is told of the windows' grids: the columns a person
// sees, no hidden key, and focus news only of a grid that is shown and used.
#include "controls/dbgrid.h"
#include "controls/richtextbox.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "lookup/lookup_tab.h"
#include "people/people_tab.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The control given the focus in the active window, as a click would.
void Focus(QWidget* control)
{
    control->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(control->window()));
    control->setFocus(Qt::MouseFocusReason);
    QVERIFY(control->hasFocus());
}

// What a reader heard of focus and selection, read as the event came.
struct Heard {
    QAccessible::Event type = QAccessible::Focus;
    QPointer<QObject> object;
    bool shown = false; // the object's widget was shown then
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    int row = -1, column = -1; // a cell's place as the reader counts
};
QList<Heard> gHeard;

void Listen(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::Focus:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
        break;
    default:
        return;
    }
    Heard heard;
    heard.type = event->type();
    heard.object = event->object();
    const auto* widget = qobject_cast<const QWidget*>(event->object());
    heard.shown = widget && widget->isVisible();
    if (QAccessibleInterface* item = event->accessibleInterface()) {
        heard.role = item->role();
        heard.name = item->text(QAccessible::Name);
        if (QAccessibleTableCellInterface* cell = item->tableCellInterface()) {
            heard.row = cell->rowIndex();
            heard.column = cell->columnIndex();
        }
    }
    gHeard << heard;
}

// The grid's columns as a person sees them, left to right.
QList<int> ShownColumns(const DBGrid* grid)
{
    QList<int> shown;
    const QHeaderView* header = grid->horizontalHeader();
    for (int at = 0; at < header->count(); ++at)
        if (const int column = header->logicalIndex(at); !grid->isColumnHidden(column))
            shown << column;
    return shown;
}

QStringList Captions(const DBGrid* grid)
{
    QStringList captions;
    for (const int column : ShownColumns(grid))
        captions << grid->model()->headerData(column, Qt::Horizontal).toString();
    return captions;
}

enum class Grid { Lookup, People, Category };

// The journal window on the grid's tab, the grid filled.
DBGrid* ShowGrid(Fixture& f, const EntryDesk& d, Grid which)
{
    frmJournal* w = d.w;
    if (which == Grid::Lookup) {
        f.AddEntry(d.user, QDate(2002, 3, 1), u"0900"_s, u"Walk"_s);
        f.AddEntry(d.user, QDate(2002, 3, 2), u"1000"_s, u"Swim"_s);
        w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
        Focus(w->lookupTab->cmdFilter);
        Press(Qt::Key_Space);
        return w->lookupTab->dbgrdLookup;
    }
    w->sstabMain->setCurrentIndex(frmJournal::TabPeople);
    return which == Grid::People ? w->peopleTab->dbgrdPerson : w->peopleTab->dbgrdCat;
}

} // namespace

class TestDbgridAccessible : public QObject {
    Q_OBJECT
private slots:
    // Qt tells of focus and selection only where a reader's bridge is on:
    // ctest runs this in a session of its own (support/reader_session.sh).
    void initTestCase()
    {
        QAccessible::installUpdateHandler(Listen);
        QAccessible::setActive(true);
        if (QGuiApplication::platformName() != u"offscreen"_s)
            QTRY_VERIFY(QAccessible::isActive());
    }
    void init() { gHeard.clear(); }

    void gridShowsItsShownColumnsOnly_data()
    {
        QTest::addColumn<Grid>("which");
        QTest::newRow("Lookup after a search") << Grid::Lookup;
        QTest::newRow("People") << Grid::People;
        QTest::newRow("Category") << Grid::Category;
    }
    // Counts, captions and every cell a reader can reach belong to the
    // columns a person sees; the hidden keys are not among them.
    void gridShowsItsShownColumnsOnly()
    {
        QFETCH(Grid, which);
        Fixture f;
        const EntryDesk d = OpenDesk(f);
        DBGrid* grid = ShowGrid(f, d, which);
        const QList<int> shown = ShownColumns(grid);
        const QStringList captions = Captions(grid);
        QVERIFY(shown.size() < grid->model()->columnCount()); // some are hidden
        const int rows = grid->model()->rowCount();
        QVERIFY(rows >= 2);

        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->columnCount(), shown.size());
        QCOMPARE(cells->rowCount(), rows);
        QStringList described;
        for (int c = 0; c < cells->columnCount(); ++c)
            described << cells->columnDescription(c);
        QCOMPARE(described, captions);

        QStringList headers;
        int cellCount = 0, rowHeaders = 0;
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* child = table->child(i);
            QVERIFY(child && child->isValid());
            QCOMPARE(table->indexOfChild(child), i);
            QCOMPARE(child->parent(), table);
            if (child->role() == QAccessible::ColumnHeader) {
                headers << child->text(QAccessible::Name);
                continue;
            }
            if (child->role() == QAccessible::RowHeader) {
                ++rowHeaders;
                continue;
            }
            QCOMPARE(child->role(), QAccessible::Cell);
            QAccessibleTableCellInterface* cell = child->tableCellInterface();
            QVERIFY(cell);
            const int r = cell->rowIndex(), c = cell->columnIndex();
            QVERIFY2(c >= 0 && c < shown.size(), qPrintable(u"column %1"_s.arg(c)));
            QCOMPARE(child->text(QAccessible::Name),
                     grid->model()->index(r, shown[c]).data().toString());
            QCOMPARE(cells->cellAt(r, c), child);
            const QList<QAccessibleInterface*> header = cell->columnHeaderCells();
            QCOMPARE(header.size(), 1);
            QCOMPARE(header[0]->text(QAccessible::Name), captions[c]);
            const QList<QAccessibleInterface*> rowHeader = cell->rowHeaderCells();
            QCOMPARE(rowHeader.size(), 1);
            QCOMPARE(rowHeader[0]->role(), QAccessible::RowHeader);
            QCOMPARE(rowHeader[0]->rect().top(), child->rect().top()); // beside it
            ++cellCount;
        }
        QCOMPARE(headers, captions);
        QCOMPARE(cellCount, rows * shown.size());
        QCOMPARE(rowHeaders, rows); // the record selectors
    }

    // A grid's current cell is focused only while the focus is in the grid.
    void currentCellIsFocusedOnlyInTheFocusedGrid()
    {
        Fixture f;
        const EntryDesk d = OpenDesk(f);
        DBGrid* grid = ShowGrid(f, d, Grid::People);
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(grid)->tableInterface();
        const auto focused = [&] {
            QList<int> rows;
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (table->cellAt(r, c)->state().focused)
                        rows << r;
            return rows;
        };
        Focus(grid);
        QCOMPARE(focused(), QList<int>{grid->currentIndex().row()});
        Focus(d.w->peopleTab->cmdPersonActInact);
        QCOMPARE(focused(), QList<int>{});
    }

    // A row's record selector is read as what its mark means: the row being
    // written and the row that takes a new item; the current row's mark goes
    // unsaid, as the focus is there.
    void rowHeadersSayWhatTheRowIs()
    {
        Fixture f;
        const EntryDesk d = OpenDesk(f);
        DBGrid* grid = ShowGrid(f, d, Grid::People);
        Focus(grid);
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(grid)->tableInterface();
        const auto spoken = [&] {
            QStringList names;
            for (int r = 0; r < table->rowCount(); ++r) {
                const auto header = table->cellAt(r, 0)->tableCellInterface()->rowHeaderCells();
                names << (header.isEmpty() ? u"(no header)"_s : header[0]->text(QAccessible::Name));
            }
            return names;
        };
        QCOMPARE(spoken(), (QStringList{QString(), u"New Row"_s}));
        Press(Qt::Key_Down); // on to the new row
        QTest::keyClicks(QApplication::focusWidget(), u"Pat"_s);
        QCOMPARE(spoken(), (QStringList{QString(), u"Changed Row"_s, u"New Row"_s}));
        Press(Qt::Key_Escape);
        Press(Qt::Key_Escape);
        QCOMPARE(spoken(), (QStringList{QString(), u"New Row"_s}));
    }

    // Moving in a grid by keys: each focus news names the cell moved to,
    // counted among the shown columns.
    void focusNewsNamesTheShownCell()
    {
        if (!QAccessible::isActive())
            QSKIP("Qt tells nothing here: run by support/reader_session.sh");
        Fixture f;
        const EntryDesk d = OpenDesk(f);
        f.Exec(u"INSERT INTO Person(PersonName, PrivacyID, PersonNote) VALUES ('Zoe', ?, 'aunt')"_s,
               {d.user});
        DBGrid* grid = ShowGrid(f, d, Grid::People);
        Focus(grid);
        const QList<int> shown = ShownColumns(grid);
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
            gHeard.clear();
            Press(key);
            const QModelIndex current = grid->currentIndex();
            QVERIFY(!gHeard.isEmpty());
            const Heard& last = gHeard.constLast();
            QCOMPARE(last.type, QAccessible::Focus);
            QCOMPARE(last.object, grid);
            QCOMPARE(last.role, QAccessible::Cell);
            QCOMPARE(last.name, current.data().toString());
            QCOMPARE(last.row, current.row());
            QCOMPARE(last.column, shown.indexOf(current.column()));
        }
    }

    // Saving an entry moves the Lookup grid on its hidden tab: a reader
    // hears nothing of that, only of what is shown.
    void saveTellsNothingOfTheHiddenGrid()
    {
        if (!QAccessible::isActive())
            QSKIP("Qt tells nothing here: run by support/reader_session.sh");
        Fixture f;
        const EntryDesk d = OpenDesk(f);
        DBGrid* lookup = ShowGrid(f, d, Grid::Lookup);
        QVERIFY(lookup->model()->rowCount() >= 2);
        frmJournal* w = d.w;
        w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        QVERIFY(!lookup->isVisible());
        gHeard.clear();
        Focus(w->journalTab->cmdAdd);
        Press(Qt::Key_Space); // New Entry
        Focus(w->journalTab->txtEntryTitle);
        QTest::keyClicks(QApplication::focusWidget(), u"Run"_s);
        Focus(w->journalTab->rtfbDescription);
        QTest::keyClicks(QApplication::focusWidget(), u"We ran."_s);
        Focus(w->journalTab->cmdAdd);
        Press(Qt::Key_Space); // Save Entry
        QCOMPARE(w->lblStatus->text(), u"New Entry Added to Journal."_s);
        QVERIFY(!gHeard.isEmpty());
        for (const Heard& heard : std::as_const(gHeard))
            QVERIFY2(heard.shown,
                     qPrintable(u"%1 event %2 of %3 (%4)"_s
                                    .arg(heard.object ? heard.object->objectName() : u"?"_s)
                                    .arg(int(heard.type))
                                    .arg(heard.name)
                                    .arg(int(heard.role))));
    }
};

QTEST_MAIN(TestDbgridAccessible)
#include "test_dbgrid_accessible.moc"
