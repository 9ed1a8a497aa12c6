// The formatting toolbar, the font lists and how they follow the selection.
#include "controls/mouse_pointer.h"
#include "controls/richtextbox.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "entry_desk.h"
#include "journal/frm_journal.h"
#include "settings/settings_tab.h"
#include "support/fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// "plain " (Liberation Sans 10, black) then "bold" (bold) then " other"
// (Liberation Serif 9.75, purple).
const QString kSample =
    QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}{\\f1 Liberation Serif;}}"
                   "{\\colortbl;\\red128\\green0\\blue128;}"
                   "\\f0\\fs20 plain \\b bold\\b0\\f1\\fs19\\dbfstw195\\cf1  other\\par }");

// Opens the desk, starts a new entry with cmdAdd and loads kSample. The order matters: the entry
// is being added before the text goes in, and the focus comes last, so that the toolbar buttons
// find the text active. The fixture has to outlive the use of the returned window.
frmJournal* Writing(Fixture& f)
{
    frmJournal* w = OpenDesk(f).w;
    w->journalTab->cmdAdd->click();
    w->journalTab->rtfbDescription->setTextRTF(kSample);
    w->journalTab->rtfbDescription->setFocus();
    return w;
}

// The start goes first, because the length counts from it: start 6 and length 4 select characters
// 6 to 9 of "plain bold other".
void Select(RichTextBox* box, int start, int length)
{
    box->setSelStart(start);
    box->setSelLength(length);
}

// Finds a toolbar action by its key, such as "Bold" or "Left". Tests read its checked state, or
// call trigger(), which acts like a press.
QAction* Button(frmJournal* w, const char* key)
{
    return w->journalTab->ToolbarButton(QString::fromLatin1(key));
}

} // namespace

// Checks the link between text and toolbar in both directions. A test builds its own fixture and
// window, then either selects text and reads the buttons and lists, or works the buttons and lists
// and reads the Sel values of the text box. Those values are QVariants and are compared with the
// expected type as well: bool for a style, double for a size, qint64 for a colour. Tests that send
// real keys wait for an active window first.
class TestFormatting : public QObject {
    Q_OBJECT

private slots:
    void listsAndButtonsFollowTheSelection()
    {
        Fixture f;
        frmJournal* w = Writing(f);
        RichTextBox* box = w->journalTab->rtfbDescription;

        Select(box, 6, 4); // "bold"
        QVERIFY(Button(w, "Bold")->isChecked());
        QCOMPARE(w->journalTab->cboFonts->currentText(), QStringLiteral("Liberation Sans"));
        QCOMPARE(w->journalTab->cboFontSize->currentText(), QStringLiteral("10"));
        // kSample sets no alignment, so its paragraph counts as left-aligned.
        QVERIFY(Button(w, "Left")->isChecked());

        Select(box, 11, 5); // "other": 9.75 points shows 10, purple keeps the colour list
        QVERIFY(!Button(w, "Bold")->isChecked());
        QCOMPARE(w->journalTab->cboFonts->currentText(), QStringLiteral("Liberation Serif"));
        QCOMPARE(w->journalTab->cboFontSize->currentText(), QStringLiteral("10"));
        QCOMPARE(w->journalTab->cboFontColor->currentText(), QStringLiteral("Black"));

        // Mixed selections leave the button and lists as they were.
        for (const bool bold : {true, false}) {
            // Placing the caret makes the toolbar follow it, so this comes before the marker
            // values below. Both Bold states are tried, since code that forced one of them would
            // pass a single round by luck. setChecked does not emit triggered, so the button
            // changes without a press.
            box->setSelStart(2);
            Button(w, "Bold")->setChecked(bold);
            // "Before" and 99 fit neither part of the selection, so finding them afterwards shows
            // that the lists were not written.
            w->journalTab->cboFonts->setEditText(QStringLiteral("Before"));
            w->journalTab->cboFontSize->setEditText(QStringLiteral("99"));
            box->setSelLength(10); // "ain bold o": both fonts, sizes and weights
            QCOMPARE(Button(w, "Bold")->isChecked(), bold);
            QCOMPARE(w->journalTab->cboFonts->currentText(), QStringLiteral("Before"));
            QCOMPARE(w->journalTab->cboFontSize->currentText(), QStringLiteral("99"));
        }
    }

    // 10.5 and 11.5 are the telling rows. Each lies halfway between two whole sizes and goes to
    // the even one, 10 and 12; rounding halves up would show 11 for the first. 9.75 simply has 10
    // as its nearest number.
    void sizesRoundHalvesToEven_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("shown");
        QTest::newRow("9.75") << 9.75 << "10";
        QTest::newRow("10.5") << 10.5 << "10";
        QTest::newRow("11.5") << 11.5 << "12";
        QTest::newRow("13") << 13.0 << "13";
    }
    void sizesRoundHalvesToEven()
    {
        QFETCH(double, points);
        QFETCH(QString, shown);
        Fixture f;
        frmJournal* w = Writing(f);
        // Sizes the whole first word, then selects characters 1 and 2 inside it. The new selection
        // makes the list read the size again, and it covers one size only.
        Select(w->journalTab->rtfbDescription, 0, 5);
        w->journalTab->rtfbDescription->setSelFontSize(points);
        Select(w->journalTab->rtfbDescription, 1, 2);
        QCOMPARE(w->journalTab->cboFontSize->currentText(), shown);
    }

    // Works through the toolbar on one selection, characters 2 to 11, which stays selected from
    // step to step. Each step therefore starts from what the one before left behind.
    void buttonsFormatTheSelection()
    {
        Fixture f;
        frmJournal* w = Writing(f);
        RichTextBox* box = w->journalTab->rtfbDescription;
        Select(box, 2, 10); // partly bold: Bold makes it all bold, again all plain
        Button(w, "Bold")->trigger();
        QCOMPARE(box->SelBold(), QVariant(true));
        QVERIFY(Button(w, "Bold")->isChecked());
        Button(w, "Bold")->trigger();
        QCOMPARE(box->SelBold(), QVariant(false));
        QVERIFY(!Button(w, "Bold")->isChecked());

        // Both styles are read only after both presses, which also shows that Underline leaves
        // Italic in place.
        Button(w, "Italic")->trigger();
        Button(w, "Underline")->trigger();
        QCOMPARE(box->SelItalic(), QVariant(true));
        QCOMPARE(box->SelUnderline(), QVariant(true));

        // The numbers are what SelAlignment reports: 0 left, 1 right, 2 centre. The text starts
        // left-aligned, so beginning with Center and ending with Left makes each round a real
        // change.
        for (const auto& [key, value] :
             {std::pair{"Center", 2}, std::pair{"Right", 1}, std::pair{"Left", 0}}) {
            Button(w, key)->trigger();
            QCOMPARE(box->SelAlignment(), QVariant(value));
            // The three buttons exclude each other: after Right, Left and Center have to be
            // unchecked again.
            for (const char* other : {"Left", "Center", "Right"})
                QCOMPARE(Button(w, other)->isChecked(), QLatin1String(other) == QLatin1String(key));
        }

        // Picking from the lists formats the selection and returns to the text.
        w->journalTab->cboFonts->setFocus();
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user. The test therefore sets the index first and emits the signal itself, as it does
        // for the other two lists.
        w->journalTab->cboFonts->setCurrentIndex(
            w->journalTab->cboFonts->findText(QStringLiteral("Liberation Mono")));
        emit w->journalTab->cboFonts->activated(w->journalTab->cboFonts->currentIndex());
        QCOMPARE(box->SelFontName(), QVariant(QStringLiteral("Liberation Mono")));
        // The window's own focusWidget() also answers while the window is not active, so this test
        // needs no activation.
        QCOMPARE(w->focusWidget(), box);
        w->journalTab->cboFontSize->setCurrentIndex(
            w->journalTab->cboFontSize->findText(QStringLiteral("16")));
        emit w->journalTab->cboFontSize->activated(w->journalTab->cboFontSize->currentIndex());
        QCOMPARE(box->SelFontSize(), QVariant(16.0));
        w->journalTab->cboFontColor->setCurrentIndex(3);
        emit w->journalTab->cboFontColor->activated(3);
        // The colour is a number with one byte for each part; green fills the middle one.
        QCOMPARE(box->SelColor(), QVariant(qint64(0x00FF00)));
    }

    // Ctrl+B, Ctrl+I and Ctrl+U in the text press the style buttons.
    void styleKeysInTheText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << "Bold";
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << "Italic";
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << "Underline";
    }
    // Presses the same key twice on "plain", which starts without any of the three styles, so the
    // first press has to switch the style on and the second off.
    void styleKeysInTheText()
    {
        QFETCH(int, key);
        QFETCH(QString, button);
        Fixture f;
        frmJournal* w = Writing(f);
        w->activateWindow();
        // QApplication::focusWidget() names a widget only while one of the application's windows
        // is active, so the check further down depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(w));
        RichTextBox* box = w->journalTab->rtfbDescription;
        Select(box, 0, 5);
        // Reads the style anew at each call. Whatever is neither Bold nor Italic counts as
        // Underline, so a data row for a further style needs its own branch here.
        const auto style = [&] {
            return button == QStringLiteral("Bold")     ? box->SelBold()
                   : button == QStringLiteral("Italic") ? box->SelItalic()
                                                        : box->SelUnderline();
        };
        const QString text = box->Text();
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(style(), QVariant(true));
        QVERIFY(w->journalTab->ToolbarButton(button)->isChecked());
        QTest::keyClick(box, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(style(), QVariant(false));
        QCOMPARE(box->Text(), text); // no letter typed
    }

    // An entry that is only viewed keeps its formatting under the style
    // keys, also once Edit and Save have stored it again.
    void styleKeysLeaveAViewedEntryAlone()
    {
        // Saves an entry, presses the style keys while it is only viewed, then compares what the
        // database holds before and after another save.
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        StartEntry(w, QStringLiteral("Viewed"), QStringLiteral("plain words"));
        // This click ends the adding: the state turns to Viewing and gCurrentEntryID names the
        // stored row. The number and the description are copied here for the comparison at the
        // end.
        w->journalTab->cmdAdd->click();
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        const qint64 entry = gCurrentEntryID;
        const QVariant stored = EntryColumn(f, entry, QStringLiteral("EntryDescription"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        RichTextBox* box = w->journalTab->rtfbDescription;
        // The click goes to the viewport, the part of a scrolling text box that takes mouse
        // events, and gives the box the focus as a person would.
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        Select(box, 0, 5);
        for (const Qt::Key key : {Qt::Key_B, Qt::Key_I, Qt::Key_U})
            QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        QCOMPARE(box->SelItalic(), QVariant(false));
        QCOMPARE(box->SelUnderline(), QVariant(false));

        // The same button does both jobs: the first click starts editing and the second stores the
        // entry. A format change that had slipped into the box, bold included, would now reach the
        // database and differ from the earlier copy.
        w->journalTab->cmdEdit->click();
        w->journalTab->cmdEdit->click();
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        QCOMPARE(EntryColumn(f, entry, QStringLiteral("EntryDescription")), stored);
    }

    // Qt reports a typed text that names an item as chosen when Enter is
    // pressed or the box is left; only a pick from the open list applies.
    void onlyAPickFromTheListApplies_data()
    {
        // "list" is the object name by which the test finds the box, "item" an entry of that list,
        // and "how" the way it is entered: enter, leave or pick.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("how");
        QTest::newRow("font typed, Enter") << "cboFonts"
                                           << "Liberation Mono"
                                           << "enter";
        QTest::newRow("font typed, box left") << "cboFonts"
                                              << "Liberation Mono"
                                              << "leave";
        QTest::newRow("size typed, Enter") << "cboFontSize"
                                           << "16"
                                           << "enter";
        QTest::newRow("size typed, box left") << "cboFontSize"
                                              << "16"
                                              << "leave";
        QTest::newRow("font picked") << "cboFonts"
                                     << "Liberation Mono"
                                     << "pick";
        QTest::newRow("size picked") << "cboFontSize"
                                     << "16"
                                     << "pick";
    }
    void onlyAPickFromTheListApplies()
    {
        QFETCH(QString, list);
        QFETCH(QString, item);
        QFETCH(QString, how);
        Fixture f;
        frmJournal* w = Writing(f);
        Select(w->journalTab->rtfbDescription, 0, 5); // "plain": Liberation Sans 10
        auto* combo = w->findChild<QComboBox*>(list);
        // The item has to be in the list. Otherwise the typed rows would show nothing about typed
        // text that names an item.
        QVERIFY(combo->findText(item) >= 0);
        // Leaving the box is seen only in the active window.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        combo->setFocus();
        if (how == u"pick") {
            // Goes through the open list itself, so the box emits its own signals here and the
            // test emits none.
            combo->showPopup();
            combo->view()->setCurrentIndex(combo->model()->index(combo->findText(item), 0));
            QTest::keyClick(combo->view(), Qt::Key_Return);
        } else {
            // With the old text selected, the typed keys replace it. The check after the typing
            // makes sure that the box holds exactly the item, with nothing left over or completed.
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo, item);
            QCOMPARE(combo->currentText(), item);
            if (how == u"enter")
                QTest::keyClick(combo, Qt::Key_Return);
            else
                w->journalTab->txtEntryTitle->setFocus();
        }
        // Only the pick rows expect a change. After typing, "plain" has to keep Liberation Sans at
        // 10 points.
        const bool applied = how == u"pick";
        if (list == u"cboFonts")
            QCOMPARE(w->journalTab->rtfbDescription->SelFontName(),
                     QVariant(applied ? item : QStringLiteral("Liberation Sans")));
        else
            QCOMPARE(w->journalTab->rtfbDescription->SelFontSize(),
                     QVariant(applied ? 16.0 : 10.0));
        if (applied)
            QCOMPARE(w->focusWidget(), w->journalTab->rtfbDescription);
    }

    // A pick from the font or size list sets gIdleTicks back to 0, while a pick from the colour
    // list leaves it as it was.
    void colourListLeavesTheIdleCountAlone()
    {
        Fixture f;
        frmJournal* w = Writing(f);
        const struct {
            QComboBox* list;
            int index;
            bool resets;
        } picks[] = {{w->journalTab->cboFontColor, 1, false},
                     {w->journalTab->cboFonts, 0, true},
                     {w->journalTab->cboFontSize, 2, true}};
        for (const auto& pick : picks) {
            // Set again for each round, and not to zero, so that a reset can be told from no
            // change.
            gIdleTicks = 7;
            pick.list->setCurrentIndex(pick.index);
            emit pick.list->activated(pick.index);
            QCOMPARE(gIdleTicks, pick.resets ? 0 : 7);
        }
    }

    // ClearEntry gives the text the user's stored colour. Unlike a pick from a list, it must not
    // pull the focus to the text, because the person may be typing on another tab.
    void clearingOnAnotherTabAppliesTheColourWithoutTheFocus()
    {
        Fixture f;
        const qint64 user = f.AddReturningUser(QStringLiteral("Bo"), QStringLiteral("pw"));
        // Written before Bo signs in, so that the sign-in already finds Red in his row.
        f.Exec(QStringLiteral("UPDATE Privacy SET FontColor='Red' WHERE PrivacyID=?"), {user});
        frmJournal* w = f.SignIn(QStringLiteral("Bo"), QStringLiteral("pw"));
        w->sstabMain->setCurrentIndex(2);
        // Moves the list without emitting activated, so this line is no pick by the user.
        w->journalTab->cboFontColor->setCurrentIndex(0);
        w->settingsTab->txtBDate->setFocus();
        w->journalTab->ClearEntry();
        // Red sits in the lowest byte here, so it is 0x0000FF, the reverse of the usual RRGGBB
        // order.
        QCOMPARE(w->journalTab->rtfbDescription->SelColor(), QVariant(qint64(0x0000FF)));
        QCOMPARE(w->focusWidget(), w->settingsTab->txtBDate);
    }

    // Help is a switch: one press brings the question-mark pointer, the next takes it away, and
    // the focus goes to the text.
    void helpButtonSwitchesHelpMode()
    {
        Fixture f;
        frmJournal* w = Writing(f);
        Button(w, "Help")->trigger();
        QCOMPARE(MousePointer(w), vbArrowQuestion);
        QCOMPARE(w->focusWidget(), w->journalTab->rtfbDescription);
        Button(w, "Help")->trigger();
        QCOMPARE(MousePointer(w), vbDefault);
        // The end of a handler with the hourglass ends help mode too.
        Button(w, "Help")->trigger();
        // The answer has to be waiting before the click, because cmdCancel asks this question
        // while it runs.
        f.boxes.Answer(QStringLiteral("Cancel Addition of Journal Entry?"), vbYes);
        w->journalTab->cmdCancel->click();
        QCOMPARE(MousePointer(w), vbDefault);
        // A null override cursor means that no pointer set for the whole application is left over.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The three buttons act only if the text had the focus when they were pressed. The first half
    // presses them from the title box and expects no effect, the second half from the text.
    void cutCopyPasteOnlyFromTheText()
    {
        Fixture f;
        frmJournal* w = Writing(f);
        RichTextBox* box = w->journalTab->rtfbDescription;
        QClipboard* clipboard = QApplication::clipboard();

        clipboard->setText(QStringLiteral("untouched"));
        // "bold" stays selected while the title has the focus, so a Copy or Cut that ignored the
        // focus would have something to take.
        Select(box, 6, 4);
        for (const char* key : {"Copy", "Cut", "Paste"}) {
            w->journalTab->txtEntryTitle->setFocus(); // another control is active
            Button(w, key)->trigger();
            QCOMPARE(w->focusWidget(), box); // every button returns to the text
        }
        // Lets waiting events run first, so that a paste arriving late would still be noticed.
        QTest::qWait(0);
        QCOMPARE(clipboard->text(), QStringLiteral("untouched"));
        QCOMPARE(box->Text(), QStringLiteral("plain bold other"));

        Select(box, 6, 4);
        Button(w, "Copy")->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("bold"));
        Button(w, "Cut")->trigger();
        // Only the word goes; the spaces on both sides of it stay and now stand together.
        QCOMPARE(box->Text(), QStringLiteral("plain  other"));
        box->setSelStart(0);
        Button(w, "Paste")->trigger();
        // Pasted text may arrive after trigger() has returned, so this comparison is repeated
        // until it holds or the time runs out.
        QTRY_COMPARE(box->Text(), QStringLiteral("boldplain  other"));
    }
};

// Supplies main() with a QApplication. The class is declared in a .cpp file, so its moc output has
// to be included below.
QTEST_MAIN(TestFormatting)
#include "test_formatting.moc"
