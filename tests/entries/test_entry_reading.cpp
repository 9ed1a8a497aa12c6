// An entry as a keyboard and screen-reader user meets it: where the focus
// is after a save, and a shown entry's fields read by Tab but not changed.
#include "controls/richtextbox.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "entry_desk.h"
#include "journal/frm_journal.h"
#include "support/fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// What a control shows, as a reader reads it.
QString Shown(const QWidget* control)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? u"checked"_s : u"unchecked"_s;
    // Whatever gets this far must be a QSlider, so a new kind of field needs its own branch above.
    return QString::number(qobject_cast<const QSlider*>(control)->value());
}

} // namespace

// Both tests work by real key events sent to the focused widget, so each waits for an active
// window first. One follows the focus through a save, the other walks to a field by Tab and tries
// to change it.
class TestEntryReading : public QObject {
    Q_OBJECT

private slots:
    // Saved by Space on the Save button or by its access key from a field;
    // the toolbar is out of use once saved, so from its list the button
    // takes the focus.
    void focusStaysOnTheJournalTabAfterASave_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("toButton");
        // Two kinds of save, each with Space on the button and the access key from five places,
        // make 12 rows.
        for (const bool edit : {false, true}) {
            const char* saved = edit ? "edited entry" : "new entry";
            QTest::addRow("%s, Space on Save", saved) << edit << QString() << false;
            // Of these names only cboFontSize, the toolbar's list, begins with 'c', so that test
            // sets toButton for it alone. Another field beginning with 'c' would need a different
            // test.
            for (const char* field : {"txtEntryDate", "txtEntryTime", "txtEntryTitle",
                                      "rtfbDescription", "cboFontSize"})
                QTest::addRow("%s, Alt+S in %s", saved, field)
                    << edit << QString::fromLatin1(field) << (field[0] == 'c');
        }
    }
    void focusStaysOnTheJournalTabAfterASave()
    {
        QFETCH(bool, edit);
        QFETCH(QString, field);
        QFETCH(bool, toButton);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        f.AddEntry(d.user, QDate(2002, 3, 1), u"0900"_s, u"Older"_s);
        StartEntry(w, u"Walk"_s, u"We walked."_s);
        QPushButton* save = w->journalTab->cmdAdd;
        // An edit row first saves the new entry and then opens it again, so from here on the Save
        // button is cmdEdit and not cmdAdd.
        if (edit) {
            save->click();
            w->journalTab->cmdEdit->click();
            save = w->journalTab->cmdEdit;
        }
        // An empty field name stands for the Save button itself, which is then expected to keep
        // the focus.
        QWidget* used = field.isEmpty() ? save : w->findChild<QWidget*>(field);
        used->setFocus();
        if (field.isEmpty()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        } else {
            // The access key presses the button a moment later, as a click shows.
            QSignalSpy pressed(save, &QPushButton::clicked);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QVERIFY(pressed.wait());
        }
        QCOMPARE(w->lblStatus->text(),
                 edit ? u"Changes to Entry Saved to Journal."_s : u"New Entry Added to Journal."_s);
        QWidget* focused = QApplication::focusWidget();
        // The field that had the focus keeps it, except for the toolbar list, where it passes to
        // the button that saved.
        QCOMPARE(focused, toButton ? save : used);
        QVERIFY(focused->isVisible());
        QCOMPARE(w->sstabMain->currentIndex(), int(frmJournal::TabJournal));
    }

    // Each field of a shown entry is reached by Tab, and the keys that would
    // change it while writing change nothing.
    void shownEntryIsReadByTabButNotChanged_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("keys");
        // Typing tries to insert and erase characters; moving tries to step through a list or
        // shift a slider. The pickers get both, as they have a text part and a list.
        const QList<int> typing = {Qt::Key_9, Qt::Key_X, Qt::Key_Backspace, Qt::Key_Delete};
        const QList<int> moving = {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Home};
        QTest::newRow("date") << u"txtEntryDate"_s << u"3/1/2002"_s << typing;
        QTest::newRow("time") << u"txtEntryTime"_s << u"0900"_s << typing;
        QTest::newRow("title") << u"txtEntryTitle"_s << u"Older"_s << typing;
        QTest::newRow("person") << u"dbcboEntryPerson"_s << u"Mum"_s << moving + typing;
        QTest::newRow("category") << u"dbcboEntryCat"_s << u"Work"_s << moving + typing;
        QTest::newRow("protect") << u"chkEntryLock"_s << u"unchecked"_s
                                 << QList<int>{Qt::Key_Space, Qt::Key_Select};
        // The sliders stand at 5, away from their lower end, so the keys have room to move them
        // and a change in either direction would show.
        for (const char* slider : {"sldPhysical", "sldEmotional", "sldIntellectual"})
            QTest::newRow(slider) << QString::fromLatin1(slider) << u"5"_s << moving;
    }
    void shownEntryIsReadByTabButNotChanged()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QList<int>, keys);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        gCurrentEntryID =
            f.AddEntry(d.user, QDate(2002, 3, 1), u"0900"_s, u"Older"_s, d.mum, d.work);
        w->journalTab->ShowEntry();
        auto* control = w->findChild<QWidget*>(field);
        QCOMPARE(Shown(control), shown);

        // Starts at the tab bar and presses Tab until the field or a child of it, such as a
        // picker's inner text box, has the focus. The limit of 40 makes an unreachable field fail
        // the check below instead of looping forever.
        w->sstabMain->tabBar()->setFocus();
        for (int tabs = 0; tabs < 40 && !control->isAncestorOf(QApplication::focusWidget()) &&
                           QApplication::focusWidget() != control;
             ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() == control ||
                control->isAncestorOf(QApplication::focusWidget()));
        for (const int key : std::as_const(keys))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // The mouse is tried as well, since a click could tick the box or move a slider even where
        // the keys do nothing.
        QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(Shown(control), shown);
        // None of the input may have switched the tab to editing either, which unchanged values
        // alone would not show.
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Viewing);
    }
};

QTEST_MAIN(TestEntryReading)
#include "test_entry_reading.moc"
