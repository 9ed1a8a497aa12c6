// What a screen reader reads: every window's accessible tree, walked as a
// reader walks it, while the windows change under it.
#include "controls/data_control_bar.h"
#include "controls/dbcombo.h"
#include "controls/dbgrid.h"
#include "controls/forms.h"
#include "controls/help.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "login/frm_user.h"
#include "lookup/lookup_tab.h"
#include "people/people_tab.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Reads all a reader asks of one object and of everything below it; keeps
// the ids it met, as a reader's bridge does.
struct Reader {
    // Ids are kept, not interface pointers: a pointer may dangle once its widget is deleted, while
    // an id can be looked up later and yields null when its object is gone. Each walk appends, so
    // an object met in several walks is listed several times.
    QList<QAccessible::Id> seen;
    // Counts what Walk enters; cells read through a table interface are not added. The last check
    // of the test uses it.
    int objects = 0;

    // The answers are thrown away on purpose: the test lies in asking, since an interface that
    // reaches into a deleted row or widget would crash here. Value and text interfaces are
    // optional, and null means the object offers none.
    static void ReadTexts(QAccessibleInterface* item)
    {
        for (const QAccessible::Text t :
             {QAccessible::Name, QAccessible::Value, QAccessible::Description, QAccessible::Help})
            item->text(t).size();
        item->state();
        item->role();
        item->rect();
        if (QAccessibleValueInterface* value = item->valueInterface()) {
            value->currentValue().toString();
            value->minimumValue().toString();
            value->maximumValue().toString();
        }
        if (QAccessibleTextInterface* text = item->textInterface())
            text->text(0, text->characterCount()).size();
    }

    // Goes depth first. A null or invalid item ends its branch without being counted, so callers
    // may pass on whatever a query returned. The depth limit ends the walk should an object turn
    // up below itself.
    void Walk(QAccessibleInterface* item, int depth = 0)
    {
        if (!item || !item->isValid() || depth > 40)
            return;
        ++objects;
        seen << QAccessible::uniqueId(item);
        ReadTexts(item);
        // A table is read by row and column as well as through its children below, because the two
        // routes may be answered by different code in the grid. Both counts are asked again on
        // each pass, and a missing cell is skipped.
        if (QAccessibleTableInterface* table = item->tableInterface()) {
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (QAccessibleInterface* cell = table->cellAt(r, c)) {
                        ReadTexts(cell);
                        seen << QAccessible::uniqueId(cell);
                        if (QAccessibleTableCellInterface* at = cell->tableCellInterface())
                            for (QAccessibleInterface* header :
                                 at->rowHeaderCells() + at->columnHeaderCells())
                                ReadTexts(header);
                    }
        }
        const int children = item->childCount();
        for (int i = 0; i < children; ++i)
            Walk(item->child(i), depth + 1);
    }

    // The application lists hidden top-level widgets too; they are left out because a user could
    // not reach them.
    void WalkAll()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                Walk(QAccessible::queryAccessibleInterface(window));
    }

    // The objects met before, read again by their ids after the windows
    // changed: those still alive must answer, the others be gone.
    void ReadSeenAgain()
    {
        // Nothing is compared here. An id whose object has gone is passed over, and the run fails
        // if a lookup or a read touches freed memory.
        for (const QAccessible::Id id : std::as_const(seen))
            if (QAccessibleInterface* item = QAccessible::accessibleInterface(id);
                item && item->isValid())
                ReadTexts(item);
    }
};

// What a reader is told: each notification that becomes showing, by its
// name then, as Orca voices it. (Offscreen, with no reader's bridge, Qt
// sends no accessibility events: the showing is seen as the widget's.)
struct Hearer : QObject {
    QStringList told;
    // What was told since it was last asked, once the step is done.
    QStringList Told()
    {
        QCoreApplication::processEvents();
        return std::exchange(told, {});
    }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(object);
                item && item->role() == QAccessible::Notification)
                told << item->text(QAccessible::Name);
        return false;
    }
};

// Keeps accessibility on for the test, as a running reader does.
void ReaderListens(QAccessibleEvent*) {}

// What a reader reads again of a message line: a status bar named by its
// message.
QString MessageRead(QWidget* line)
{
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(line);
    return item && item->role() == QAccessible::StatusBar ? item->text(QAccessible::Name)
                                                          : u"(no status bar)"_s;
}

// The roles of what a person works with: each must say what it is for.
const QList<QAccessible::Role> kControls = {
    QAccessible::PushButton, QAccessible::CheckBox,      QAccessible::RadioButton,
    QAccessible::ComboBox,   QAccessible::EditableText,  QAccessible::Slider,
    QAccessible::SpinBox,    QAccessible::Table,         QAccessible::PageTab,
    QAccessible::ButtonMenu, QAccessible::ButtonDropDown};

// What a reader calls a control: its name; for a list, which Qt names on
// Linux by its value, the caption whose buddy it is, else the name of its
// typing box, where the focus lands.
QString NameOf(QAccessibleInterface* control)
{
    const auto* list = qobject_cast<const QComboBox*>(control->object());
    if (!list)
        return control->text(QAccessible::Name);
    for (const auto& [caption, relation] : control->relations(QAccessible::Label))
        if (qobject_cast<const QLabel*>(caption->object()))
            return caption->text(QAccessible::Name);
    return list->lineEdit() ? list->lineEdit()->accessibleName() : QString();
}

// The shown controls below item, a table's cells aside.
void ShownControls(QAccessibleInterface* item, QList<QAccessibleInterface*>& found)
{
    if (!item || !item->isValid() || item->state().invisible)
        return;
    if (kControls.contains(item->role()))
        found << item;
    if (item->role() == QAccessible::Table)
        return;
    for (int i = 0; i < item->childCount(); ++i)
        ShownControls(item->child(i), found);
}

// Every shown window is a frame or a dialog, and each control in it has a
// name of its own: no two of one role share one.
QStringList Unnamed()
{
    QStringList faults;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
        if (top->role() != QAccessible::Window && top->role() != QAccessible::Dialog)
            faults << window->objectName() + u" is no window: role "_s +
                          QString::number(top->role());
        QList<QAccessibleInterface*> controls;
        ShownControls(top, controls);
        QSet<QString> names;
        for (QAccessibleInterface* control : std::as_const(controls)) {
            const QString name = NameOf(control);
            const QString what = window->objectName() + u"/"_s +
                                 (control->object() ? control->object()->objectName() : QString()) +
                                 u" role "_s + QString::number(control->role());
            if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); }))
                faults << what + u" has no name"_s;
            else if (names.contains(QString::number(control->role()) + name))
                faults << what + u" shares the name "_s + name;
            names << QString::number(control->role()) + name;
        }
    }
    return faults;
}

// Leaves the text typed but not confirmed, so the caller decides how the edit ends. The cell must
// be current before the keys are sent, as they go to the grid and not to a named editor.
void TypeInto(DBGrid* grid, int row, int column, const QString& text)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClicks(grid, text);
}

// Ann signed in, her journal window the active one, where keys go; null
// when it did not open or take the keys.
frmJournal* ActiveJournalWindow(Fixture& f)
{
    f.AddReturningUser(u"Ann"_s, u"pw"_s);
    frmJournal* w = f.SignIn(u"Ann"_s, u"pw"_s);
    if (!w)
        return nullptr;
    w->activateWindow();
    return QTest::qWaitForWindowActive(w) ? w : nullptr;
}

} // namespace

class TestAccessibleTree : public QObject {
    Q_OBJECT
    Hearer m_reader;
private slots:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(ReaderListens);
        QAccessible::setActive(true);
        qApp->installEventFilter(&m_reader);
    }

    // Each step changes the windows, then reads the old ids, walks the new tree, or both. Reading
    // old ids straight after a change matters most: that is when a stale object would still be
    // found.
    void everyWindowReadsWhileItChanges()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(u"Ann"_s, u"pw"_s);
        f.Exec(u"INSERT INTO Person(PersonName, PrivacyID) VALUES ('Mum', ?)"_s, {ann});
        f.Exec(u"INSERT INTO Category(CategoryName, PrivacyID) VALUES ('Work', ?)"_s, {ann});
        for (int day = 1; day <= 3; ++day)
            f.AddEntry(ann, QDate(2002, 3, day), u"0900"_s, u"Day %1"_s.arg(day));
        // One reader serves the whole test, so ids from the login window are still asked for after
        // the logoff at the end.
        Reader reader;
        ShowLoginWindow();
        reader.WalkAll();

        frmJournal* w = f.SignIn(u"Ann"_s, u"pw"_s);
        QVERIFY(w);
        for (int tab = 0; tab < w->sstabMain->count(); ++tab) {
            // A tab widget shows one page at a time, so each is brought up before its walk.
            w->sstabMain->setCurrentIndex(tab);
            reader.WalkAll();
        }

        // Rows come and go under the reader: typed, written, discarded,
        // read again, searched.
        w->sstabMain->setCurrentIndex(frmJournal::TabPeople);
        reader.WalkAll();
        DBGrid* people = w->peopleTab->dbgrdPerson;
        // The last row is worked out from the model again for each name, since the number of rows
        // may have changed in between.
        TypeInto(people, people->model()->rowCount() - 1, 1, u"Mary"_s);
        reader.WalkAll();
        reader.ReadSeenAgain();
        // Sent to the widget with the focus, because an editor inside the grid may have taken it
        // from the grid while typing. Escape ends Mary's row; Up ends Bob's by leaving it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        reader.ReadSeenAgain();
        reader.WalkAll();
        TypeInto(people, people->model()->rowCount() - 1, 1, u"Bob"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        reader.ReadSeenAgain();
        w->peopleTab->optInactive->click();
        reader.ReadSeenAgain();
        reader.WalkAll();
        w->peopleTab->optActive->click();
        reader.ReadSeenAgain();
        w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
        w->lookupTab->cmdFilter->click();
        reader.ReadSeenAgain();
        reader.WalkAll();

        // The confirmation window opens and goes.
        w->sstabMain->setCurrentIndex(frmJournal::TabSettings);
        // Two answers under one title, as the deletion asks twice before the user window opens.
        f.boxes.Answer(u"Confirm Deletion of User"_s, vbYes);
        f.boxes.Answer(u"Confirm Deletion of User"_s, vbYes);
        w->settingsTab->cmdDeleteUser->click();
        QVERIFY(UserWindow());
        reader.WalkAll();
        // Cancel keeps Ann's account and the journal window, which the logoff below still needs.
        QTest::mouseClick(UserWindow()->cmdCancel, Qt::LeftButton);
        // Objects given to deleteLater wait for the event loop, which does not run here. Without
        // this call they would still be alive and the reads after it would prove nothing about
        // deleted ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reader.ReadSeenAgain();
        reader.WalkAll();

        // Logoff unloads the journal window while the reader knows it.
        w->cmdLogoff->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reader.ReadSeenAgain();
        reader.WalkAll();
        // A floor, not an exact count: it catches walks that ended early and so passed without
        // reading much.
        QVERIFY(reader.objects > 500);
    }

    void everyControlIsNamed()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(u"Ann"_s, u"pw"_s);
        f.AddEntry(ann, QDate(2002, 3, 1), u"0900"_s, u"Day"_s);
        frmLogin* login = ShowLoginWindow();
        QStringList faults = Unnamed();
        // The New User panel, then the help over the login window.
        login->dbcboUser->setText(u"New User"_s);
        TypeAndEnter(login->txtPassword, QString());
        QVERIFY(login->txtUsername->isVisible());
        faults << Unnamed();
        QTest::mouseClick(login->cmdCancel, Qt::LeftButton);
        ShowHelp(kTopicContents);
        faults << Unnamed();
        ResetHelp();

        frmJournal* w = f.SignIn(u"Ann"_s, u"pw"_s);
        QVERIFY(w);
        for (int tab = 0; tab < w->sstabMain->count(); ++tab) {
            w->sstabMain->setCurrentIndex(tab);
            faults << Unnamed();
        }
        // An entry being written, and the confirmation window.
        w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        QTest::mouseClick(w->journalTab->cmdAdd, Qt::LeftButton);
        faults << Unnamed();
        f.boxes.Answer(u"Cancel Addition of Journal Entry?"_s, vbYes);
        QTest::mouseClick(w->journalTab->cmdCancel, Qt::LeftButton);
        w->sstabMain->setCurrentIndex(frmJournal::TabSettings);
        f.boxes.Answer(u"Confirm Deletion of User"_s, vbYes);
        f.boxes.Answer(u"Confirm Deletion of User"_s, vbYes);
        QTest::mouseClick(w->settingsTab->cmdDeleteUser, Qt::LeftButton);
        QVERIFY(UserWindow());
        faults << Unnamed();
        QTest::mouseClick(UserWindow()->cmdCancel, Qt::LeftButton);
        faults.removeDuplicates();
        QCOMPARE(faults.join(u'\n'), QString());
    }

    // The box a cell is typed in is read by its column's caption, as the
    // cell is.
    void aCellBeingTypedIsNamedByItsColumn()
    {
        Fixture f;
        frmJournal* w = ActiveJournalWindow(f);
        QVERIFY(w);
        w->sstabMain->setCurrentIndex(frmJournal::TabPeople);
        const struct {
            DBGrid* grid;
            int column;
            QString caption;
        } cases[] = {{w->peopleTab->dbgrdPerson, 1, u"PersonName"_s},
                     {w->peopleTab->dbgrdPerson, 2, u"PersonNote"_s},
                     {w->peopleTab->dbgrdCat, 1, u"CategoryName"_s},
                     {w->peopleTab->dbgrdCat, 2, u"CategoryNote"_s}};
        for (const auto& [grid, column, caption] : cases) {
            TypeInto(grid, grid->model()->rowCount() - 1, column, u"Mary"_s);
            QWidget* typing = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(typing));
            QCOMPARE(QAccessible::queryAccessibleInterface(typing)->text(QAccessible::Name),
                     caption);
            QTest::keyClick(typing, Qt::Key_Escape);
        }
    }

    // Ctrl+Tab and Ctrl+Shift+Tab switch pages from a grid's cell too, as
    // the help says, not move the focus on to another cell.
    void ctrlTabLeavesAGridForTheNextPage()
    {
        Fixture f;
        frmJournal* w = ActiveJournalWindow(f);
        QVERIFY(w);
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int tab;
        } cases[] = {
            {Qt::Key_Tab, Qt::ControlModifier, frmJournal::TabPeople + 1},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, frmJournal::TabPeople - 1}};
        for (const auto& [key, modifiers, tab] : cases) {
            w->sstabMain->setCurrentIndex(frmJournal::TabPeople);
            DBGrid* people = w->peopleTab->dbgrdPerson;
            people->setFocus();
            people->setCurrentIndex(people->model()->index(people->model()->rowCount() - 1, 1));
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QCOMPARE(w->sstabMain->currentIndex(), tab);
        }
    }

    // Every outcome a status line, the login window's notice or the Lookup
    // count shows is read as a status bar's message.
    void everyMessageIsAnnounced()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(u"Ann"_s, u"pw"_s);
        for (int day = 1; day <= 2; ++day)
            f.AddEntry(ann, QDate(2002, 3, day), u"0900"_s, u"Day %1"_s.arg(day));
        f.Exec(u"UPDATE Entry SET EntryLock=1"_s);
        ShowLoginWindow();
        m_reader.Told();
        // The same message after another try is told again.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QVERIFY(!f.SignIn(u"Ann"_s, u"wrong"_s));
            QCOMPARE(m_reader.Told(), QStringList{u"Invalid Password"_s});
        }
        QCOMPARE(MessageRead(LoginWindow()->lblCopyright), u"Invalid Password"_s);

        frmJournal* w = f.SignIn(u"Ann"_s, u"pw"_s);
        QVERIFY(w);
        const QString lastVisit = u"Your Last visit was on 3/1/2002.  Last Entry is Displayed.  "
                                  u"Use Lookup to Find Other Entries."_s;
        QCOMPARE(m_reader.Told(), QStringList{lastVisit});
        QCOMPARE(MessageRead(w->lblStatus), lastVisit);
        QTest::mouseClick(w->journalTab->cmdAdd, Qt::LeftButton);
        QTest::mouseClick(w->journalTab->cmdAdd, Qt::LeftButton);
        const QString blank = u"The Title Box is Blank.  Please Type A Title.  The Entry Box is "
                              u"Blank.  Please Type Your Entry.  "_s;
        QCOMPARE(m_reader.Told(), QStringList{blank});
        QCOMPARE(MessageRead(w->lblStatus), blank);
        f.boxes.Answer(u"Cancel Addition of Journal Entry?"_s, vbYes);
        QTest::mouseClick(w->journalTab->cmdCancel, Qt::LeftButton);
        m_reader.Told();

        // The list's count is told with the search's outcome, each search.
        w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
        for (int search = 0; search < 2; ++search) {
            QTest::mouseClick(w->lookupTab->cmdFilter, Qt::LeftButton);
            const QStringList told = m_reader.Told();
            QCOMPARE(told.count(u"Search Complete."_s), 1);
            QCOMPARE(told.count(u"2 Matches"_s), 1);
        }
        QCOMPARE(MessageRead(w->lblStatus), u"Search Complete."_s);
        QCOMPARE(MessageRead(w->lookupTab->datLookupBar->findChild<QLabel*>(u"lblCaption"_s)),
                 u"2 Matches"_s);

        // The confirmation window's request is read with its title.
        w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        QTest::mouseClick(w->journalTab->cmdDelete, Qt::LeftButton);
        QVERIFY(UserWindow());
        QAccessibleInterface* confirmation = QAccessible::queryAccessibleInterface(UserWindow());
        QCOMPARE(confirmation->text(QAccessible::Name), u"Deletion Confirmation"_s);
        QCOMPARE(confirmation->text(QAccessible::Description),
                 u"Enter Password to Confirm Deletion of Protected Entry!"_s);
        m_reader.Told();
        TypeAndEnter(UserWindow()->txtPswd, u"not it"_s);
        QCOMPARE(m_reader.Told(), QStringList{u"Deletion Cancelled."_s});
        QCOMPARE(MessageRead(w->lblStatus), u"Deletion Cancelled."_s);

        // A minute before the automatic logoff.
        gIdleTicks = gLogOffTicks - 7;
        w->tmrLogOff_Timer();
        QCOMPARE(m_reader.Told(), QStringList{u"You will be Logged Off in 1 Minute.  Press any "
                                              u"Key or Click to stay Logged On."_s});
    }
};

QTEST_MAIN(TestAccessibleTree)
#include "test_accessible_tree.moc"
