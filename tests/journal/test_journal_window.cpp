// The journal window: becoming active, tabs, the first-login guidance,
// leaving it and the idle timer.
#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/forms.h"
#include "controls/help.h"
#include "controls/printers.h"
#include "controls/program_end.h"
#include "controls/richtextbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "lookup/lookup_tab.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

namespace {

// A user with an earlier visit. The LastDate makes the difference: firstLoginGuidance adds its
// user without one and gets the first-login boxes at sign-in. Returns the user's PrivacyID.
qint64 Returning(const Fixture& f, const QString& lastDate = QStringLiteral("2002-03-01"))
{
    const qint64 id = f.AddUser(QStringLiteral("Ann"), QStringLiteral("pw"));
    f.Exec(QStringLiteral("UPDATE Privacy SET LastDate = ? WHERE PrivacyID = ?"), {lastDate, id});
    return id;
}

// Objects given to deleteLater() go only when their deferred deletion is delivered, which a test
// that never returns to the event loop has to do itself. Needed before checking that
// JournalWindow() is null.
void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// topLevelWidgets() lists hidden windows too, so callers check isVisible() as well. Null if no
// viewer has been created.
QWidget* HelpViewerWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("HelpViewer"))
            return w;
    return nullptr;
}

} // namespace

// Each test builds its own Fixture, signs Ann in and works the window through clicks, keys and tab
// changes. Idle time is not waited for: the tests call tmrLogOff_Timer() themselves, one call for
// each ten seconds, and some set gIdleTicks first to start close to a limit. Boxes are answered
// through f.boxes, with the answer queued before the step that opens the box. The expected dates
// rest on the fixture's today being 2002-03-15.
class TestJournalWindow : public QObject {
    Q_OBJECT
private slots:
    void lastEntryShownAtSignIn_data()
    {
        QTest::addColumn<bool>("withEntries");
        QTest::newRow("no entries") << false;
        QTest::newRow("entries around today") << true;
    }
    void lastEntryShownAtSignIn()
    {
        QFETCH(bool, withEntries);
        Fixture f;
        const qint64 id = Returning(f);
        if (withEntries) {
            // Two entries of today and one of tomorrow: the last entry is the later one of today.
            // Tomorrow's must not win although its date is higher.
            f.AddEntry(id, QDate(2002, 3, 15), QStringLiteral("0930"), QStringLiteral("morning"));
            f.AddEntry(id, QDate(2002, 3, 15), QStringLiteral("1400"), QStringLiteral("afternoon"));
            f.AddEntry(id, QDate(2002, 3, 16), QStringLiteral("0800"), QStringLiteral("tomorrow"));
        }
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        // The lookup holds just the entry displayed, so it counts 1 match and not 3.
        QCOMPARE(w->lookupTab->datLookup->Caption(),
                 withEntries ? QStringLiteral("1 Match") : QStringLiteral("0 Matches"));
        QCOMPARE(w->journalTab->txtEntryTitle->text(),
                 withEntries ? QStringLiteral("afternoon") : QString());
        QCOMPARE(w->journalTab->txtEntryDate->text(),
                 withEntries ? QStringLiteral("3/15/2002") : QString());
        QCOMPARE(w->journalTab->lblDay->text(), withEntries ? QStringLiteral("Fri") : QString());
        QCOMPARE(w->journalTab->cmdEdit->isHidden(), !withEntries);
        QCOMPARE(w->lookupTab->SearchDescStr, QStringLiteral("Last Entry"));
        // The text about the last visit is the same whether or not there was an entry to display.
        QCOMPARE(
            w->lblStatus->text(),
            QStringLiteral("Your Last visit was on 3/1/2002.  Last Entry is Displayed.  Use Lookup "
                           "to Find Other Entries."));
        QCOMPARE(w->windowTitle(), QStringLiteral("Daybrook"));
        // These pictures are for looking at; nothing is compared here.
        for (int tab = 0; tab < 5; ++tab) {
            w->sstabMain->setCurrentIndex(tab);
            SaveShot(w, QStringLiteral("journal_tab%1").arg(tab));
        }
    }

    void activateAppliesSettings()
    {
        Fixture f;
        // The spaces around the second name are there to be trimmed: the list below expects it
        // without them.
        SetTestPrinters({QStringLiteral("Office"), QStringLiteral(" Laser ")},
                        QStringLiteral("Office"));
        const qint64 id = Returning(f);
        f.Exec(
            QStringLiteral("UPDATE Privacy SET LogOffLimit=45, BDate='1970-06-01', DisplayBio=1, "
                           "Font='Liberation Serif', Size=14, FontColor='Red' WHERE PrivacyID=?"),
            {id});
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        // The limit is stored in steps of ten seconds and shown in minutes: 45 steps are 450
        // seconds, or 7.5 minutes.
        QCOMPARE(w->settingsTab->txtLogMin->text(), QStringLiteral("7.5"));
        QCOMPARE(w->settingsTab->lblVersion->text(), QStringLiteral("Daybrook Version 1.0"));
        QCOMPARE(w->settingsTab->txtBDate->text(), QStringLiteral("06/01/1970"));
        QVERIFY(w->settingsTab->chkDisplayBio->isChecked());
        QVERIFY(!w->journalTab->lblBio->isHidden());
        QCOMPARE(w->journalTab->cboFontSize->currentText(), QStringLiteral("14"));
        QCOMPARE(w->settingsTab->cboFontColorDef->currentText(), QStringLiteral("Red"));
        // The font list depends on the machine, so the font is compared only where it is
        // installed.
        if (w->settingsTab->cboFontDef->findText(QStringLiteral("Liberation Serif")) >= 0)
            QCOMPARE(w->journalTab->cboFonts->currentText(), QStringLiteral("Liberation Serif"));
        // Each printer once, however often the window becomes active.
        w->Form_Activate();
        QStringList printers;
        for (int i = 0; i < w->settingsTab->cboPrinter->count(); ++i)
            printers << w->settingsTab->cboPrinter->itemText(i);
        // Saving as PDF is offered after the real printers, and the default printer is the one
        // selected.
        QCOMPARE(printers,
                 QStringList({QStringLiteral("Office"), QStringLiteral("Laser"), kSaveAsPdf}));
        QCOMPARE(w->settingsTab->cboPrinter->currentText(), QStringLiteral("Office"));
    }

    void securityNoticeOnce()
    {
        Fixture f;
        const qint64 id = Returning(f);
        f.Exec(QStringLiteral("UPDATE Privacy SET SecurityWarn='2002-03-10' WHERE PrivacyID=?"),
               {id});
        // The box opens during SignIn, so its answer has to be there beforehand.
        f.boxes.Answer(QStringLiteral("Security Alert!!!"), vbOK);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].text,
                 QStringLiteral("There was a Unsuccessful Attempt\r\n     to Access "
                                "Your Journal on\r\n") +
                     QString(17, u' ') + QStringLiteral("3/10/2002"));
        // Showing the notice removes its date from the user's row, which keeps it from coming back
        // at the next sign-in.
        QVERIFY(
            !f.Scalar(QStringLiteral("SELECT SecurityWarn FROM Privacy WHERE PrivacyID=?"), {id})
                 .isValid());
        // A later activation must neither repeat the notice nor write over a status text that has
        // been set since sign-in.
        w->lblStatus->setText(QStringLiteral("Deletion of the entry was cancelled."));
        w->Form_Activate();
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Deletion of the entry was cancelled."));
    }

    void firstLoginGuidance()
    {
        Fixture f;
        // AddUser and not Returning: without a LastDate this is a first login.
        f.AddUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        // Both boxes come up within SignIn, the second because the guidance moves on to the
        // settings tab.
        f.boxes.Answer(QStringLiteral("First Login"), vbOK);
        f.boxes.Answer(QStringLiteral("First Time on the Personal Settings Tab"), vbNo);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Use Lookup to Find Other Entries."));
        QCOMPARE(w->sstabMain->currentIndex(), 2);
        QCOMPARE(f.boxes.Titles(),
                 QStringList({QStringLiteral("First Login"),
                              QStringLiteral("First Time on the Personal Settings Tab")}));
        // Yes is the default button of the second box, though the test answers No.
        QCOMPARE(f.boxes.shown[1].defaultButton(), int(vbYes));

        // Journal: sent on to People/Category, whose box has the same title.
        f.boxes.Answer(QStringLiteral("One more Stop... at People/Categories"), vbOK);
        // Two boxes follow from the one tab change below: the first sends the user on, the second
        // greets them on the tab reached.
        f.boxes.Answer(QStringLiteral("First Time on the Personal Settings Tab"), vbNo);
        w->sstabMain->setCurrentIndex(0);
        // The change to tab 0 was asked for, but the guidance leads to tab 3 instead.
        QCOMPARE(w->sstabMain->currentIndex(), 3);
        QVERIFY(f.boxes.shown.last().text.startsWith(
            QStringLiteral("Here you should create your first few")));

        // Settings again: no second box. Journal: the last box, then none.
        w->sstabMain->setCurrentIndex(2);
        f.boxes.Answer(QStringLiteral("Ready to create Your First Entry!"), vbYes);
        w->sstabMain->setCurrentIndex(0);
        // Answering Yes to the last box opens the help at its topic, and the guidance is over.
        QCOMPARE(LastHelpTopic(), 1100);
        QVERIFY(!gFirstLogin);
        w->sstabMain->setCurrentIndex(3);
        w->sstabMain->setCurrentIndex(0);
        // Two boxes at sign-in, two on the way to People/Category and one for the first entry make
        // five. The last trip to tab 3 and back added none.
        QCOMPARE(f.boxes.shown.size(), 5);
    }

    void helpFollowsTheTab()
    {
        Fixture f;
        Returning(f);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QTest::mouseClick(w->cmdHelp, Qt::LeftButton);
        QCOMPARE(LastHelpTopic(), 1000);
        w->sstabMain->setCurrentIndex(4);
        // The topic follows the tab at once, before any click on Help. LastHelpTopic() changes
        // only when the help is opened, so the property is read here.
        QCOMPARE(w->property("helpContextId").toInt(), 1500);
        w->sstabMain->setCurrentIndex(1);
        QTest::mouseClick(w->cmdHelp, Qt::LeftButton);
        QCOMPARE(LastHelpTopic(), 1200);
    }

    void lookupToJournalWhileEditing()
    {
        Fixture f;
        const qint64 id = Returning(f);
        f.AddEntry(id, QDate(2002, 3, 15), QStringLiteral("0930"), QStringLiteral("shown"));
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QTest::mouseClick(w->journalTab->cmdEdit, Qt::LeftButton);
        w->journalTab->txtEntryTitle->setText(QStringLiteral("typing"));
        w->sstabMain->setCurrentIndex(frmJournal::TabLookup);
        // Going back from Lookup would put the entry found there over the one being edited, so a
        // box refuses it.
        f.boxes.Answer(QStringLiteral("Cannot Display Lookup Entry"), vbOK);
        w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        // The lookup's entry is kept waiting and the typed title stays.
        QVERIFY(gLookupEntryPending);
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("typing"));
        QTest::mouseClick(w->journalTab->cmdCancel, Qt::LeftButton);
        // Cancel ends the editing, so the waiting entry is displayed now and the flag is cleared.
        QVERIFY(!gLookupEntryPending);
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("shown"));
    }

    // Keys alone: every field of a new entry reached, Tab typed in the text
    // and Ctrl+Tab out of it, the alignment set from the toolbar.
    void entryWrittenByTheKeyboardAlone()
    {
        Fixture f;
        const qint64 id = Returning(f);
        // The id of the new person, compared below with the EntryPersonID that is stored.
        const qint64 mum = f.Exec(
            QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES ('Mum', ?)"), {id});
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        JournalTab* tab = w->journalTab;
        // Asked again at each use, because nearly every key moves the focus.
        const auto focused = [] { return QApplication::focusWidget(); };
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(focused(), key, modifiers);
        };
        // Tab (or Shift+Tab) until the focus is on target; what it passed on its way.
        const auto tabTo = [&](QWidget* target, Qt::Key key = Qt::Key_Tab) {
            QWidgetList passed;
            // The limit of 20 keys ends the walk when the target cannot be reached; the check
            // after the call then fails instead of the test hanging.
            for (int i = 0; i < 20 && focused() != target; ++i) {
                press(key);
                // The focus is noted after the key, so the last one in the list is the target
                // itself when it was reached. The list is empty if the focus was there from the
                // start.
                passed << focused();
            }
            return passed;
        };
        tabTo(tab->cmdAdd);
        QCOMPARE(focused(), tab->cmdAdd);
        press(Qt::Key_Space);
        QCOMPARE(focused(), tab->txtEntryDate);
        press(Qt::Key_Tab);
        // There is one more stop between the date and the title, hence two Tabs.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), tab->txtEntryTitle);
        QTest::keyClicks(focused(), QStringLiteral("Walk"));

        // The text after the toolbar; Tab is part of the writing.
        const QWidgetList toText = tabTo(tab->rtfbDescription);
        QCOMPARE(focused(), tab->rtfbDescription);
        // An action is no widget; the focus lands on the button that the toolbar made for it.
        QVERIFY(toText.contains(
            tab->tbToolBar->widgetForAction(tab->ToolbarButton(QStringLiteral("Center")))));
        // The last one passed is the text itself, so the one before it is at size() - 2: the font
        // colour is the final stop of the toolbar.
        QCOMPARE(toText.at(toText.size() - 2), tab->cboFontColor);
        QTest::keyClicks(focused(), QStringLiteral("Along"));
        // In the text a plain Tab is a character and does not move the focus, which is why leaving
        // the text takes Ctrl+Tab.
        press(Qt::Key_Tab);
        QTest::keyClicks(focused(), QStringLiteral("the river"));
        QCOMPARE(tab->rtfbDescription->Text(), QStringLiteral("Along\tthe river"));

        // Out of the text on to the fields below it.
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focused(), tab->dbcboEntryPerson);
        QTest::keyClicks(focused(), QStringLiteral("Mum"));
        // Typing the name and leaving the field is enough to choose the person; the stored id
        // proves it at the end.
        press(Qt::Key_Tab);
        QCOMPARE(focused(), tab->dbcboEntryCat);
        press(Qt::Key_Tab);
        QCOMPARE(focused(), tab->chkEntryLock);
        press(Qt::Key_Space);
        for (QSlider* slider : {tab->sldPhysical, tab->sldEmotional, tab->sldIntellectual}) {
            press(Qt::Key_Tab);
            QCOMPARE(focused(), slider);
            // One step to the right has to take each slider to the 6.0 that is expected in its
            // column below.
            press(Qt::Key_Right);
        }
        // QTabWidget itself switches pages on Ctrl+Tab, so this makes sure that leaving the text
        // did not change the tab.
        QCOMPARE(w->sstabMain->currentIndex(), int(frmJournal::TabJournal));

        // Back into the text, then back to the toolbar: centred.
        tabTo(tab->rtfbDescription, Qt::Key_Backtab);
        QCOMPARE(focused(), tab->rtfbDescription);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so both are sent
        // along with Ctrl.
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(focused(), tab->cboFontColor);
        tabTo(tab->tbToolBar->widgetForAction(tab->ToolbarButton(QStringLiteral("Center"))),
              Qt::Key_Backtab);
        press(Qt::Key_Space);
        // The toolbar button gives the focus back to the text, so writing can go on without
        // another walk.
        QCOMPARE(focused(), tab->rtfbDescription);
        // The value 2 means centred; the \qc in the stored text below agrees with it.
        QCOMPARE(tab->rtfbDescription->SelAlignment(), QVariant(2));

        press(Qt::Key_Tab, Qt::ControlModifier);
        tabTo(tab->cmdAdd);
        // The button that began the entry also saves it.
        press(Qt::Key_Space);
        QCOMPARE(w->lblStatus->text(), QStringLiteral("New Entry Added to Journal."));
        // The columns are joined in SQL, so one comparison covers them all. A NULL in any of them
        // would make the whole result NULL and fail it.
        QCOMPARE(
            f.Scalar(QStringLiteral(
                         "SELECT EntryLock || ' ' || EntryPersonID || ' ' || PRating || ' ' || "
                         "ERating || ' ' || IRating FROM Entry WHERE PrivacyID=?"),
                     {id}),
            QVariant(QStringLiteral("1 %1 6.0 6.0 6.0").arg(mum)));
        const auto stored = [&](const char* column) {
            return f
                .Find(QStringLiteral("SELECT * FROM Entry"), QStringLiteral("PrivacyID = ?"), id,
                      QString::fromLatin1(column))
                .toString();
        };
        QCOMPARE(stored("EntryTitle"), QStringLiteral("Walk"));
        // \qc is the RTF mark of a centred paragraph, so the alignment reached the stored text and
        // not just the screen.
        QVERIFY(stored("EntryDescription").contains(QStringLiteral("\\qc")));
    }

    void idleCaptionAndAutomaticLogoff()
    {
        Fixture f;
        const qint64 id = Returning(f);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        // Fifty spaces set the idle time apart from the program's name in the caption.
        const QString prefix =
            QStringLiteral("Daybrook") + QString(50, u' ') + QStringLiteral("Idle: ");
        // Each tick is ten seconds: 7 ticks are 70 seconds, or 1:10, and 41 are 410 seconds, or
        // 6:50.
        const QMap<int, QString> expected = {
            {1, QStringLiteral("0:10")}, {7, QStringLiteral("1:10")}, {41, QStringLiteral("6:50")}};
        for (int tick = 1; tick <= 41; ++tick) {
            w->tmrLogOff_Timer();
            if (expected.contains(tick))
                QCOMPARE(w->windowTitle(), prefix + expected[tick]);
        }
        QVERIFY(w->isVisible());
        // The 42nd tick makes seven minutes and logs off. The window was still there after the
        // 41st, so the limit is exact.
        w->tmrLogOff_Timer();
        QVERIFY(!w->isVisible());
        QVERIFY(LoginWindow() && LoginWindow()->isVisible());
        // Zero means that nobody is signed on.
        QCOMPARE(gPrivacyID, 0);
        // The automatic logoff stamps the visit just as the Logoff button does.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT LastDate FROM Privacy WHERE PrivacyID=?"), {id}),
                 QVariant(QStringLiteral("2002-03-15")));
        Flush();
        // The window was only hidden until now; its deletion had been put off to the event loop.
        QVERIFY(!JournalWindow());
    }

    // A minute before the automatic logoff the status line says so; any key,
    // click or move of the focus, also in the help, puts the logoff off.
    void logoffWarnedAndPutOff_data()
    {
        QTest::addColumn<QString>("activity");
        QTest::newRow("none") << QString();
        QTest::newRow("arrow key") << QStringLiteral("arrow");
        QTest::newRow("Tab") << QStringLiteral("tab");
        QTest::newRow("click on a caption") << QStringLiteral("click");
        QTest::newRow("key in the help") << QStringLiteral("help");
    }
    void logoffWarnedAndPutOff()
    {
        QFETCH(QString, activity);
        Fixture f;
        Returning(f);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const QString warning = QStringLiteral(
            "You will be Logged Off in 1 Minute.  Press any Key or Click to stay Logged On.");
        // The help is opened before the count is set, since the click is itself activity and would
        // start the count again.
        if (activity == QStringLiteral("help"))
            QTest::mouseClick(w->cmdHelp, Qt::LeftButton);
        const QString status = w->lblStatus->text();
        // With a limit of 42 the count starts at 34. The first tick makes 35 and stays silent, the
        // second makes 36 and warns, with 6 ticks or one minute left.
        gIdleTicks = gLogOffTicks - 8;
        w->tmrLogOff_Timer();
        QCOMPARE(w->lblStatus->text(), status);
        w->tmrLogOff_Timer();
        QCOMPARE(w->lblStatus->text(), warning);

        if (activity == QStringLiteral("arrow")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        } else if (activity == QStringLiteral("tab")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (activity == QStringLiteral("click")) {
            // A caption takes no focus and does nothing on a click, yet the click has to count as
            // activity.
            QTest::mouseClick(w->journalTab->findChild<QLabel*>(QStringLiteral("Label3")),
                              Qt::LeftButton);
        } else if (activity == QStringLiteral("help")) {
            QWidget* help = HelpViewerWindow();
            QVERIFY(help && help->isVisible());
            // The help is a window of its own, so keys pressed there never pass through the
            // journal window.
            QTest::keyClick(help->findChild<QWidget*>(QStringLiteral("txtHelp")), Qt::Key_Down);
        }
        const bool putOff = !activity.isEmpty();
        // Activity empties the status line; the text from before the warning does not come back.
        QCOMPARE(w->lblStatus->text(), putOff ? QString() : warning);
        // Six more ticks reach the limit if nothing was done. After any activity the count began
        // again, so they fall far short of it.
        for (int tick = 0; tick < 6; ++tick)
            w->tmrLogOff_Timer();
        QCOMPARE(w->isVisible(), putOff);
        QCOMPARE(gPrivacyID > 0, putOff);
    }

    // The help about the journal goes with it, not left over the login window.
    void helpClosesWithTheJournalWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Logoff") << QStringLiteral("logoff");
        QTest::newRow("automatic logoff") << QStringLiteral("idle");
        QTest::newRow("close") << QStringLiteral("close");
    }
    void helpClosesWithTheJournalWindow()
    {
        QFETCH(QString, how);
        Fixture f;
        Returning(f);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        QTest::mouseClick(w->cmdHelp, Qt::LeftButton);
        QWidget* help = HelpViewerWindow();
        QVERIFY(help && help->isVisible());
        if (how == QStringLiteral("logoff")) {
            QTest::mouseClick(w->cmdLogoff, Qt::LeftButton);
        } else if (how == QStringLiteral("idle")) {
            // One tick short of the limit, so the single call below logs off.
            gIdleTicks = gLogOffTicks - 1;
            w->tmrLogOff_Timer();
        } else {
            w->close();
        }
        QVERIFY(LoginWindow() && LoginWindow()->isVisible());
        // The viewer is hidden, not destroyed, at this point: the pointer taken before leaving is
        // still read.
        QVERIFY(!help->isVisible());
    }

    void noLeavingWhileEditing()
    {
        Fixture f;
        const qint64 id = Returning(f);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QTest::mouseClick(w->journalTab->cmdAdd, Qt::LeftButton);
        // The clicks so far must not matter, so the count starts at a known 0.
        gIdleTicks = 0;
        const int beeps = BeepCount();
        for (int tick = 1; tick <= 5; ++tick)
            w->tmrLogOff_Timer();
        QTest::mouseClick(w->cmdLogoff, Qt::LeftButton);
        QVERIFY(w->isVisible());
        QCOMPARE(BeepCount(), beeps + 1);
        QCOMPARE(w->lblStatus->text(),
                 QStringLiteral("You MUST finish Adding or Editing this Entry."));
        // A refused Logoff still starts the count again, and the caption loses the five ticks of
        // idle time.
        QCOMPARE(gIdleTicks, 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Daybrook"));

        // One tick gives the caption an idle time, so that it can be seen whether Quit leaves it
        // there.
        w->tmrLogOff_Timer();
        QTest::mouseClick(w->cmdQuit, Qt::LeftButton);
        QVERIFY(!ProgramEnded());
        // Quit does not reset the count: the caption keeps the idle time. The
        // click itself is activity, which only starts the count again.
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Daybrook") + QString(50, u' ') + QStringLiteral("Idle: 0:10"));
        QCOMPARE(gIdleTicks, 0);
        w->close();
        QVERIFY(w->isVisible());
        // Logoff, Quit and close are each refused with one beep, three in all.
        QCOMPARE(BeepCount(), beeps + 3);
        // A refused attempt to leave must not stamp the visit: the date is still the one from
        // Returning.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT LastDate FROM Privacy WHERE PrivacyID=?"), {id}),
                 QVariant(QStringLiteral("2002-03-01")));
    }

    void leavingStampsLastDate_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stamped");
        QTest::addColumn<bool>("ended");
        QTest::newRow("Logoff") << "logoff" << true << false;
        QTest::newRow("Quit") << "quit" << true << true;
        // Closing the window leads back to the login window as Logoff does, but does not stamp the
        // date. Only Quit ends the program.
        QTest::newRow("close") << "close" << false << false;
    }
    void leavingStampsLastDate()
    {
        QFETCH(QString, how);
        QFETCH(bool, stamped);
        QFETCH(bool, ended);
        Fixture f;
        const qint64 id = Returning(f);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        // Blue is in the high byte, so 0xFFC0C0 is red C0, green C0 and blue FF. The login window
        // has to take this colour over when it comes back.
        gBackColor = 0xFFC0C0;
        if (how == QStringLiteral("logoff"))
            QTest::mouseClick(w->cmdLogoff, Qt::LeftButton);
        else if (how == QStringLiteral("quit"))
            QTest::mouseClick(w->cmdQuit, Qt::LeftButton);
        else
            w->close();
        QCOMPARE(ProgramEnded(), ended);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT LastDate FROM Privacy WHERE PrivacyID=?"), {id}),
                 QVariant(stamped ? QStringLiteral("2002-03-15") : QStringLiteral("2002-03-01")));
        // The login window comes back only when the program goes on, so the rest does not apply to
        // Quit.
        if (ended)
            return;
        QVERIFY(LoginWindow()->isVisible());
        QCOMPARE(LoginWindow()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xFF));
        Flush();
        QVERIFY(!JournalWindow());
    }

    // The login window comes back as the journal window was left: one
    // sign-in after another, each logged off by the idle timer.
    void logoffBringsLoginUpAsTheWindowWasLeft_data()
    {
        // One element for each sign-in, in order, so a row can show whether one logoff affects the
        // next.
        QTest::addColumn<QList<bool>>("minimizedAtEachLogoff");
        QTest::newRow("minimized") << QList<bool>{true};
        QTest::newRow("normal") << QList<bool>{false};
        QTest::newRow("normal after a minimized one") << QList<bool>{true, false};
    }
    void logoffBringsLoginUpAsTheWindowWasLeft()
    {
        QFETCH(QList<bool>, minimizedAtEachLogoff);
        Fixture f;
        Returning(f);
        for (const bool minimized : minimizedAtEachLogoff) {
            // After a minimized round the login window is still minimized. It is restored first,
            // so that the next round does not start from that state.
            if (LoginWindow()) // the user brings it back up to sign in
                LoginWindow()->setWindowState(Qt::WindowNoState);
            frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
            QVERIFY(w);
            if (minimized) {
                w->setWindowState(Qt::WindowMinimized);
                // Changing the window's state is what sets the flag; the test never sets it by
                // hand.
                QVERIFY(gMinimized);
            }
            gIdleTicks = gLogOffTicks - 1;
            w->tmrLogOff_Timer();
            // The old window has to be gone before the next round signs in again.
            Flush();
            QVERIFY(!JournalWindow());
            QCOMPARE(bool(LoginWindow()->windowState() & Qt::WindowMinimized), minimized);
        }
    }
};

QTEST_MAIN(TestJournalWindow)
#include "test_journal_window.moc"
