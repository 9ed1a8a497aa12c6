// The Journal tab's field handlers: weekday, time completion, the current
// time on Enter, the idle count and help mode.
#include "controls/control_events.h"
#include "controls/help.h"
#include "controls/mouse_pointer.h"
#include "controls/picturebox.h"
#include "controls/richtextbox.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "entry_desk.h"
#include "journal/frm_journal.h"
#include "support/fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// New Entry clicked in an active window, so focus really moves.
frmJournal* Adding(Fixture& f)
{
    frmJournal* w = OpenDesk(f).w;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qFatal("the journal window did not become active");
    w->journalTab->cmdAdd->click();
    return w;
}

// Types into a box and leaves it for the title box.
void TypeAndLeave(QLineEdit* box, QLineEdit* next, const QString& text)
{
    box->setFocus();
    box->setText(text);
    next->setFocus();
}

} // namespace

class TestEntryFields : public QObject {
    Q_OBJECT

private slots:
    // The table of typed times is test_time_completion's; this is the
    // completion as the box does it when it is left.
    void timeCompletionOnLeaving()
    {
        Fixture f;
        frmJournal* w = Adding(f);
        TypeAndLeave(w->journalTab->txtEntryTime, w->journalTab->txtEntryTitle,
                     QStringLiteral("930pm"));
        QCOMPARE(w->journalTab->txtEntryTime->text(), QStringLiteral("2130"));
        TypeAndLeave(w->journalTab->txtEntryTime, w->journalTab->txtEntryTitle,
                     QStringLiteral("Trip"));
        QCOMPARE(w->journalTab->txtEntryTime->text(), QStringLiteral("Trip"));
    }

    void enterInsertsTheTimeOnlyIntoAnEmptyBox()
    {
        Fixture f;
        frmJournal* w = Adding(f);
        for (const auto& [before, after] :
             {std::pair{QStringLiteral("  "), QStringLiteral("1405")},
              std::pair{QStringLiteral("Dawn"), QStringLiteral("Dawn")}}) {
            w->journalTab->txtEntryTime->setText(before);
            gIdleTicks = 9;
            QTest::keyClick(w->journalTab->txtEntryTime, Qt::Key_Return);
            QCOMPARE(w->journalTab->txtEntryTime->text(), after);
            QCOMPARE(gIdleTicks, 0);
        }
    }

    void weekdayFollowsTheDate()
    {
        Fixture f;
        frmJournal* w = Adding(f);
        TypeAndLeave(w->journalTab->txtEntryDate, w->journalTab->txtEntryTitle,
                     QStringLiteral("3/15/02"));
        QCOMPARE(w->journalTab->lblDay->text(), QStringLiteral("Fri"));
        TypeAndLeave(w->journalTab->txtEntryDate, w->journalTab->txtEntryTitle,
                     QStringLiteral("someday"));
        QCOMPARE(w->journalTab->lblDay->text(), QString());
    }

    void typingRestartsTheIdleCount()
    {
        Fixture f;
        frmJournal* w = Adding(f);
        for (QWidget* field : std::initializer_list<QWidget*>{w->journalTab->txtEntryDate,
                                                              w->journalTab->txtEntryTitle,
                                                              w->journalTab->rtfbDescription}) {
            gIdleTicks = 9;
            QTest::keyClick(field, Qt::Key_A);
            QCOMPARE(gIdleTicks, 0);
        }
    }

    // Help mode: the next click on a field opens its help and ends help
    // mode; outside help mode a click only does what the control does.
    void helpModeClicks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("title box") << "txtEntryTitle";
        QTest::newRow("text") << "rtfbDescription";
        QTest::newRow("slider") << "sldPhysical";
        QTest::newRow("person picker") << "dbcboEntryPerson";
        QTest::newRow("protection box") << "chkEntryLock";
    }
    void helpModeClicks()
    {
        QFETCH(QString, field);
        Fixture f;
        frmJournal* w = Adding(f);
        auto* control = w->findChild<QWidget*>(field);
        QWidget* target =
            control->findChild<QLineEdit*>() ? control->findChild<QLineEdit*>() : control;
        if (auto* text = qobject_cast<RichTextBox*>(control))
            target = text->viewport();
        ResetHelp();

        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(LastHelpTopic(), -1);

        auto* box = qobject_cast<QCheckBox*>(control);
        const bool checked = box && box->isChecked();
        w->journalTab->ToolbarButton(QStringLiteral("Help"))->trigger();
        QCOMPARE(MousePointer(w), vbArrowQuestion);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(MousePointer(w), vbDefault);
        QCOMPARE(LastHelpTopic(), HelpTopicFor(control));
        if (box) // the click asked for help, not for the other state
            QCOMPARE(box->isChecked(), checked);
        // The field keeps the focus.
        QVERIFY(w->focusWidget() == control || control->isAncestorOf(w->focusWidget()));
    }

    void sliderClickOutsideHelpModeIsSavedOnly()
    {
        Fixture f;
        frmJournal* w = Adding(f);
        ResetHelp();
        QTest::mouseClick(w->journalTab->sldEmotional, Qt::LeftButton, {},
                          QPoint(w->journalTab->sldEmotional->width() - 3, 5));
        QCOMPARE(LastHelpTopic(), -1);
        QVERIFY(w->journalTab->sldEmotional->value() > 5);
    }
};

QTEST_MAIN(TestEntryFields)
#include "test_entry_fields.moc"
