// Text as a person types or pastes it into the one-line boxes and lists of
// the windows: taken without the blanks at its ends, and kept on one line.
#include "controls/dbcombo.h"
#include "controls/dbgrid.h"
#include "engine/main_module.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "people/people_tab.h"
#include "support/fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void Paste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    Press(Qt::Key_V, Qt::ControlModifier);
}

// The window active and the control given the focus, as a click would.
void Focus(QWidget* control)
{
    control->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(control->window()));
    control->setFocus(Qt::MouseFocusReason);
    QVERIFY(control->hasFocus());
}

QString ControlText(QWidget* control)
{
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->currentText();
    return qobject_cast<QLineEdit*>(control)->text();
}

} // namespace

class TestTypedText : public QObject {
    Q_OBJECT
private slots:
    // The name chosen in the login list is taken without its blanks.
    void loginNameWithBlanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("blank after") << u"Alice "_s;
        QTest::newRow("blanks around") << u"  Alice  "_s;
        QTest::newRow("as stored") << u"Alice"_s;
    }
    void loginNameWithBlanks()
    {
        QFETCH(QString, typed);
        Fixture f;
        f.AddReturningUser(u"Alice"_s, u"pw"_s);
        frmLogin* login = ShowLoginWindow();
        Focus(login->dbcboUser);
        login->dbcboUser->lineEdit()->selectAll();
        Type(typed);
        Focus(login->txtPassword);
        Type(u"pw"_s);
        Press(Qt::Key_Return);
        QVERIFY(JournalWindow() && JournalWindow()->isVisible());
        QCOMPARE(f.Scalar(u"SELECT User FROM Privacy WHERE PrivacyID=?"_s, {gPrivacyID}),
                 QVariant(u"Alice"_s));
    }

    // A line break or tab pasted into a new user's name becomes a blank;
    // the name is stored on one line and signs in.
    void newUserNameOnOneLine_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("line feed") << u"Zoe\nBee"_s << u"Zoe Bee"_s << u"Zoe Bee"_s;
        QTest::newRow("carriage return and line feed")
            << u"Zoe\r\nBee"_s << u"Zoe Bee"_s << u"Zoe Bee"_s;
        QTest::newRow("tab") << u"Zoe\tBee"_s << u"Zoe Bee"_s << u"Zoe Bee"_s;
        QTest::newRow("line break at the end") << u"Zoe\r\n"_s << u"Zoe "_s << u"Zoe"_s;
        QTest::newRow("paragraph separator") << u"Zoe\u2029Bee"_s << u"Zoe Bee"_s << u"Zoe Bee"_s;
    }
    void newUserNameOnOneLine()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Fixture f;
        frmLogin* login = ShowLoginWindow();
        f.SignIn(u"New User"_s, QString());
        Focus(login->txtUsername);
        Paste(pasted);
        QCOMPARE(login->txtUsername->text(), shown);
        Focus(login->txtPassword);
        Type(u"pw"_s);
        Focus(login->txtConfirmPassword);
        Type(u"pw"_s);
        Press(Qt::Key_Return);
        QCOMPARE(login->lblCopyright->text(), u"New User Created Successfully"_s);
        QCOMPARE(f.Scalar(u"SELECT User FROM Privacy ORDER BY PrivacyID DESC"_s), QVariant(stored));
        f.boxes.Answer(u"First Login"_s, vbOK);
        f.boxes.Answer(u"First Time on the Personal Settings Tab"_s, vbNo);
        QVERIFY(f.SignIn(stored, u"pw"_s));
    }

    // Every one-line box and editable list of the journal window keeps a
    // pasted text on one line.
    void journalBoxesOnOneLine_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        const auto row = [](int tab, const char* name) {
            QTest::newRow(name) << tab << QString::fromLatin1(name);
        };
        row(frmJournal::TabJournal, "txtEntryTitle");
        row(frmJournal::TabJournal, "txtEntryTime");
        row(frmJournal::TabJournal, "txtEntryDate");
        row(frmJournal::TabJournal, "dbcboEntryPerson");
        row(frmJournal::TabJournal, "dbcboEntryCat");
        row(frmJournal::TabJournal, "cboFonts");
        row(frmJournal::TabLookup, "txtLookFor");
        row(frmJournal::TabLookup, "cboAscDesc");
        row(frmJournal::TabSettings, "txtBDate");
        row(frmJournal::TabSettings, "cboFontDef");
        row(frmJournal::TabSettings, "cboPrinter");
        row(frmJournal::TabChart, "txtStDate");
    }
    void journalBoxesOnOneLine()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        Fixture f;
        frmJournal* w = OpenDesk(f).w;
        QVERIFY(w);
        w->journalTab->cmdAdd->click();
        w->sstabMain->setCurrentIndex(tab);
        auto* control = w->findChild<QWidget*>(name);
        QVERIFY(control);
        Focus(control);
        if (auto* list = qobject_cast<QComboBox*>(control))
            list->lineEdit()->selectAll();
        else
            qobject_cast<QLineEdit*>(control)->selectAll();
        Paste(u"one\r\ntwo\tthree\n"_s);
        QCOMPARE(ControlText(control), u"one two three "_s);
    }

    // So does a cell of a grid while it is typed in.
    void gridCellOnOneLine()
    {
        Fixture f;
        frmJournal* w = OpenDesk(f).w;
        QVERIFY(w);
        w->sstabMain->setCurrentIndex(frmJournal::TabPeople);
        DBGrid* grid = w->peopleTab->dbgrdPerson;
        Focus(grid);
        Press(Qt::Key_X); // the first key opens the cell's editor
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && grid->isAncestorOf(editor));
        editor->selectAll();
        Paste(u"one\r\ntwo"_s);
        QCOMPARE(editor->text(), u"one two"_s);
    }

    // A name typed into a grid is stored without blanks at its ends.
    void gridNameTrimmed()
    {
        Fixture f;
        const EntryDesk d = OpenDesk(f);
        QVERIFY(d.w);
        d.w->sstabMain->setCurrentIndex(frmJournal::TabPeople);
        DBGrid* grid = d.w->peopleTab->dbgrdPerson;
        Focus(grid);
        const int addRow = grid->model()->rowCount() - 1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(addRow, 1)).center());
        Press(Qt::Key_B); // the first key opens the cell's editor
        Type(u"ob  "_s);
        Press(Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor commits Enter a moment later
        QCOMPARE(f.Opened(u"SELECT PersonName FROM Person WHERE PrivacyID=? AND PersonID "
                          u"NOT IN (?, ?)"_s,
                          {d.user, d.mum, d.oldPal}),
                 QVariantList{u"bob"_s});
    }

    // The entry's title goes into the journal on one line.
    void pastedTitleSavedOnOneLine()
    {
        Fixture f;
        frmJournal* w = OpenDesk(f).w;
        QVERIFY(w);
        StartEntry(w, QString(), u"words"_s);
        Focus(w->journalTab->txtEntryTitle);
        Paste(u"Lake\nday"_s);
        w->journalTab->cmdAdd->click();
        QCOMPARE(w->lblStatus->text(), u"New Entry Added to Journal."_s);
        QCOMPARE(f.Opened(u"SELECT EntryTitle, EntryID FROM Entry"_s), QVariantList{u"Lake day"_s});
    }
};

QTEST_MAIN(TestTypedText)
#include "test_typed_text.moc"
