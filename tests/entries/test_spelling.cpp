// Spelling marks in the entry's text and title while an entry is added or
// edited, the corrections of the right-click menu, and the person's own
// dictionary.
#include "controls/richtextbox.h"
#include "controls/spelling_highlighter.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "entries/entry_desk.h"
#include "entries/journal_tab.h"
#include "formats/rich_text.h"
#include "journal/frm_journal.h"
#include "journal_file/deletion.h"
#include "platform/spell_checker.h"
#include "printing/print_desk.h"
#include "support/fixture.h"
#include "support/pressed_keys.h"
#include "support/test_dictionary.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The words the text box shows marked as misspelt, in their order; a mark
// going on across the cut between two parts of a paragraph is one word.
QStringList MarkedWords(const RichTextBox* box)
{
    // Without a highlighter in the box the loop does not start and the list is empty, the same
    // answer as for a text without mistakes.
    const auto* marks = box->findChild<SpellingHighlighter*>();
    QStringList words;
    bool open = false; // the last mark reached the end of its part
    for (QTextBlock block = box->document()->begin(); marks && block.isValid();
         block = block.next()) {
        // Two things have to hold before marks are joined: the last one ran to the end of its
        // part, and this part continues the same paragraph. "xxx" at the end of one part and
        // "walk" at the start of the next then count as "xxxwalk". The flag is cleared for each
        // part, so a part without marks ends the word.
        const bool goesOn = open && ContinuesParagraph(block);
        open = false;
        for (const WordSpan& word : marks->Marked(block)) {
            const QString marked = block.text().mid(word.start, word.length);
            if (goesOn && word.start == 0)
                words.last() += marked;
            else
                words.append(marked);
            // A block's length includes its separator, so one less is the length of its text. The
            // last mark of the part decides the value.
            open = word.start + word.length == block.length() - 1;
        }
    }
    return words;
}

// Pixels of the red of the marks (text and frames here are black, grey or
// white).
int RedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave room for softened edges. Pure red counts, black has too little red,
            // and a light grey such as (160, 160, 160) has too much green and blue.
            if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                ++count;
        }
    return count;
}

// grab() draws the widget afresh into a picture, so the result shows the present state without
// waiting for a repaint.
int RedPixels(QWidget* widget) { return RedPixels(widget->grab().toImage()); }

// Red pixels of the box's picture under the text from start to end (one line),
// with a wave's width to spare at each side.
int RedPixelsUnder(RichTextBox* box, int start, int end)
{
    QTextCursor at(box->document());
    at.setPosition(start);
    const QRect from = box->cursorRect(at);
    at.setPosition(end);
    const QRect to = box->cursorRect(at);
    // With the word from x 30 to 70, the strip runs from 28 to 72. It is 4 pixels taller than the
    // line, because the wave is drawn below the letters.
    const QRect under(from.left() - 2, from.top(), to.left() - from.left() + 4, from.height() + 4);
    return RedPixels(box->viewport()->grab(under).toImage());
}

// A PDF's pages as pictures (pdftoppm, Debian package poppler-utils).
QImage PdfPicture(const QString& pdf)
{
    QProcess render;
    const QString stem = pdf + u"-page"_s;
    // With -singlefile only the first page is drawn, and the file is called stem.png without a
    // page number, which is the name loaded below.
    render.start(u"pdftoppm"_s, {u"-r"_s, u"100"_s, u"-png"_s, u"-singlefile"_s, pdf, stem});
    // A program that is not installed, runs too long or reports an error gives a null picture, so
    // callers have to check isNull().
    if (!render.waitForFinished() || render.exitCode() != 0)
        return {};
    return QImage(stem + u".png"_s);
}

// The menu a right-click or the menu key opened. The window system turns a
// right-button press, or the menu key, into a context-menu event for the
// widget under the mouse or with the focus; offscreen, the test does.
QMenu* OpenedMenu(QWidget* target, QContextMenuEvent::Reason reason, QPoint at)
{
    // The event carries the point twice, in the target's own coordinates and in those of the
    // screen. sendEvent returns after the handler has run, so the menu has to be open by then. The
    // result is null if no popup opened or it is not a menu.
    QContextMenuEvent event(reason, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A right-click low on the text's word that starts at start, so that the
// menu leaves the word in sight.
QMenu* RightClickText(RichTextBox* box, int start)
{
    QTextCursor at(box->document());
    // One character into the word, so that the point lies inside it and not on the border with the
    // space before.
    at.setPosition(start + 1);
    const QPoint middle(box->cursorRect(at).center().x(), box->cursorRect(at).bottom());
    // Press, menu event and release come in the order a real right-click would send them.
    QTest::mousePress(box->viewport(), Qt::RightButton, {}, middle);
    QMenu* menu = OpenedMenu(box->viewport(), QContextMenuEvent::Mouse, middle);
    QTest::mouseRelease(box->viewport(), Qt::RightButton, {}, middle);
    return menu;
}

// The menu key pressed in the title box with the caret at position.
QMenu* MenuKeyInTitle(QLineEdit* title, int position)
{
    title->setFocus();
    title->setCursorPosition(position);
    // The event goes to whichever widget has the focus, as the menu key's would, and the caret's
    // rectangle supplies the point.
    return OpenedMenu(QApplication::focusWidget(), QContextMenuEvent::Keyboard,
                      title->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
}

// Gives the menu as a list in its order, with "---" for a separator, so that tests can compare
// positions.
QStringList ActionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->isSeparator() ? u"---"_s : action->text());
    return texts;
}

void Choose(QMenu* menu, const QString& text)
{
    // A null menu fails the test at this point, so callers may pass the result of RightClickText
    // on directly.
    QVERIFY(menu);
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            // trigger() runs the action but leaves the popup open, so the menu is closed
            // separately.
            action->trigger();
            menu->close();
            return;
        }
    QFAIL(qPrintable(u"no \""_s + text + u"\" in "_s + ActionTexts(menu).join(u", "_s)));
}

// The window with its open menu, as the person sees them.
void SaveShotWithMenu(QWidget* window, QMenu* menu, const QString& name)
{
    // Pictures are saved only if this variable names a folder; an ordinary run writes none.
    const QString folder = qEnvironmentVariable("DAYBROOK_SHOTS");
    if (folder.isEmpty())
        return;
    QImage picture = window->grab().toImage();
    QPainter painter(&picture);
    // An open menu is a window of its own and is missing from the grab of the main window, so it
    // is painted in at its place on the screen.
    painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    QDir().mkpath(folder);
    picture.save(folder + u'/' + name + u".png"_s);
}

} // namespace

// Follows a spelling mark from the highlighter to the screen, the menu and the database.
// MarkedWords asks the highlighter which words are marked, while RedPixels looks for the wave in a
// picture, which is also the only view the tests have of marks in the title. A TestDictionary is
// declared before the fixture, so it is in place before the window opens and goes away after it.
// Menus are opened by events the tests send themselves, and Choose presses an entry by its text.
class TestSpelling : public QObject {
    Q_OBJECT

private slots:
    void marksOnlyWhileAddingOrEditing();
    void typingKeepsTheOtherMarks_data();
    void typingKeepsTheOtherMarks();
    void suggestionReplacesTheWordInItsFormatting();
    void titleMenuCorrectsTheTitle();
    void ownWordsBelongToOnePerson();
    void marksNeverReachTheStoredTextOrThePage();
    void withoutDictionaryNothingChanges();
    void wordAcrossCutsMarkedWhole();
};

void TestSpelling::marksOnlyWhileAddingOrEditing()
{
    TestDictionary dictionary;
    Fixture f;
    EntryDesk d = OpenDesk(f);
    StartEntry(d.w, u"Sunny dya"_s, u"We walkd by the river\nIt was a sunny day"_s);
    QCOMPARE(MarkedWords(d.w->journalTab->rtfbDescription), QStringList{u"walkd"_s});
    QVERIFY(RedPixelsUnder(d.w->journalTab->rtfbDescription, 3, 8) > 0);
    // "walkd" takes characters 3 to 7. The whole box having as much red as that strip shows that
    // nothing else is marked.
    QCOMPARE(RedPixels(d.w->journalTab->rtfbDescription->viewport()),
             RedPixelsUnder(d.w->journalTab->rtfbDescription, 3, 8));
    QVERIFY(RedPixels(d.w->journalTab->txtEntryTitle) > 0);
    d.w->journalTab->txtEntryTitle->setText(u"Sunny day"_s);
    QCOMPARE(RedPixels(d.w->journalTab->txtEntryTitle), 0);
    d.w->journalTab->txtEntryTitle->setText(u"Sunny dya"_s);

    // Stores the entry, after which it is only viewed. The button's new caption confirms that
    // before the marks are looked for.
    d.w->journalTab->cmdAdd->click();
    QCOMPARE(d.w->journalTab->cmdAdd->text(), u"&New Entry"_s);
    QVERIFY(MarkedWords(d.w->journalTab->rtfbDescription).isEmpty());
    QCOMPARE(RedPixels(d.w->journalTab->rtfbDescription->viewport()), 0);
    QCOMPARE(RedPixels(d.w->journalTab->txtEntryTitle), 0);

    // Marking on and off is no change of the entry.
    QSignalSpy changed(d.w->journalTab->rtfbDescription, &QTextEdit::textChanged);
    // Taken before editing starts, so that switching the marks on can be shown to leave the RTF,
    // the modified flag and the change signal alone.
    const QString rtf = d.w->journalTab->rtfbDescription->TextRTF();
    const bool modified = d.w->journalTab->rtfbDescription->document()->isModified();
    d.w->journalTab->cmdEdit->click();
    QCOMPARE(MarkedWords(d.w->journalTab->rtfbDescription), QStringList{u"walkd"_s});
    QVERIFY(RedPixels(d.w->journalTab->txtEntryTitle) > 0);
    // Lets delayed work run first, so that a late textChanged would still be counted.
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(d.w->journalTab->rtfbDescription->document()->isModified(), modified);
    QCOMPARE(d.w->journalTab->rtfbDescription->TextRTF(), rtf);

    // Typing checks the changed paragraph again.
    QTextCursor end(d.w->journalTab->rtfbDescription->document());
    end.movePosition(QTextCursor::End);
    d.w->journalTab->rtfbDescription->setTextCursor(end);
    QTest::keyClicks(d.w->journalTab->rtfbDescription, u" in teh park"_s);
    QCOMPARE(MarkedWords(d.w->journalTab->rtfbDescription), (QStringList{u"walkd"_s, u"teh"_s}));
    // indexOf counts from the start of the paragraph, so the block's position is added to get a
    // place in the whole document.
    const int teh = end.block().position() + int(end.block().text().indexOf(u"teh"_s));
    QVERIFY(RedPixelsUnder(d.w->journalTab->rtfbDescription, teh, teh + 3) > 0);
    d.w->journalTab->cmdCancel->click();
    QVERIFY(MarkedWords(d.w->journalTab->rtfbDescription).isEmpty());
}

// Keys typed into a paragraph (\b Backspace, \x7f Delete, \r Return, \x1a
// Ctrl+Z) change the marks of the words they touch and move the others.
void TestSpelling::typingKeepsTheOtherMarks_data()
{
    // "at" is the caret's place before the keys, "keys" what is pressed, and "marked" the marked
    // words afterwards, in text order.
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("marked");
    // In "We walkd by the rivr today and teh park".
    QTest::newRow("nothing typed")
        << 0 << QString() << QStringList{u"walkd"_s, u"rivr"_s, u"teh"_s};
    // "rivr" takes characters 16 to 19, so an e typed at 19 lands before its last letter and makes
    // "river".
    QTest::newRow("a word put right") << 19 << u"e"_s << QStringList{u"walkd"_s, u"teh"_s};
    QTest::newRow("a word made wrong")
        << 37 << u"x"_s << QStringList{u"walkd"_s, u"rivr"_s, u"teh"_s, u"paxrk"_s};
    // Backspace at 16 removes the space at 15, which joins "the" and "rivr" into one new wrong
    // word.
    QTest::newRow("two words joined")
        << 16 << u"\b"_s << QStringList{u"walkd"_s, u"therivr"_s, u"teh"_s};
    // Delete at 7 takes the d off "walkd" and leaves "walk", which is right.
    QTest::newRow("a word cut short") << 7 << u"\x7f"_s << QStringList{u"rivr"_s, u"teh"_s};
    QTest::newRow("words typed before every mark")
        << 0 << u"Today "_s << QStringList{u"walkd"_s, u"rivr"_s, u"teh"_s};
    QTest::newRow("a paragraph split and joined again")
        << 21 << u"\r\b"_s << QStringList{u"walkd"_s, u"rivr"_s, u"teh"_s};
    // The typed "teh " opens the second paragraph before "today", so "teh" is expected twice, once
    // typed and once from the old text.
    QTest::newRow("a paragraph split")
        << 21 << u"\rteh "_s << QStringList{u"walkd"_s, u"rivr"_s, u"teh"_s, u"teh"_s};
    QTest::newRow("a correction undone")
        << 19 << u"e\x1a"_s << QStringList{u"walkd"_s, u"rivr"_s, u"teh"_s};
}

void TestSpelling::typingKeepsTheOtherMarks()
{
    QFETCH(int, at);
    QFETCH(QString, keys);
    QFETCH(QStringList, marked);
    TestDictionary dictionary;
    Fixture f;
    EntryDesk d = OpenDesk(f);
    d.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.w));
    StartEntry(d.w, u"Spring"_s, u"We walkd by the rivr today and teh park"_s);
    RichTextBox* box = d.w->journalTab->rtfbDescription;
    QTextCursor caret(box->document());
    caret.setPosition(at);
    box->setTextCursor(caret);
    QCOMPARE(QApplication::focusWidget(), box);
    // The keys go in after the first marking, so the result depends on how the highlighter updates
    // marks it already holds.
    PressKeys(keys);
    QCOMPARE(MarkedWords(box), marked);
}

// Corrects a bold and italic word from the menu and checks the menu's order, the new word's
// formatting and the undo.
void TestSpelling::suggestionReplacesTheWordInItsFormatting()
{
    TestDictionary dictionary;
    Fixture f;
    EntryDesk d = OpenDesk(f);
    d.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.w));
    StartEntry(d.w, u"Sprng walk"_s, QString());
    RichTextBox* box = d.w->journalTab->rtfbDescription;
    box->setTextRTF(u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 We walked by the "
                    u"{\\b\\i rivr} today\\par }"_s);
    QCOMPARE(MarkedWords(box), QStringList{u"rivr"_s});

    // "rivr" starts at character 17, after "We walked by the ".
    QMenu* menu = RightClickText(box, 17);
    QVERIFY(menu);
    SaveShotWithMenu(d.w, menu, u"spelling-menu"_s);
    const QStringList texts = ActionTexts(menu);
    const qsizetype add = texts.indexOf(u"Add to My Dictionary"_s);
    // The suggestions stand before this entry, so its index is their number: at least one and at
    // most five.
    QVERIFY2(add >= 1 && add <= 5, qPrintable(texts.join(u", "_s)));
    QCOMPARE(texts.first(), u"river"_s);
    QCOMPARE(texts.mid(add + 1, 2), (QStringList{u"Ignore"_s, u"---"_s}));
    QVERIFY(texts.mid(add + 3).filter(u"Copy"_s).size() == 1); // the usual editing actions
    Choose(menu, u"river"_s);
    // The focus returns only some time after the menu has closed, so the check is repeated.
    QTRY_COMPARE(QApplication::focusWidget(), box);

    QCOMPARE(box->Text(), u"We walked by the river today"_s);
    QVERIFY(MarkedWords(box).isEmpty());
    // "river" is one letter longer than "rivr" and covers 17 to 21. Each letter is read by itself,
    // so one that lost its formatting cannot hide among the others. The space at 22 has to stay
    // plain.
    for (int at = 17; at < 22; ++at) {
        box->setSelStart(at);
        box->setSelLength(1);
        QCOMPARE(box->SelBold(), QVariant(true));
        QCOMPARE(box->SelItalic(), QVariant(true));
        QCOMPARE(box->SelFontName(), QVariant(u"Arial"_s));
    }
    box->setSelStart(22);
    box->setSelLength(1);
    QCOMPARE(box->SelBold(), QVariant(false));
    // One step to undo.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->Text(), u"We walked by the rivr today"_s);
}

void TestSpelling::titleMenuCorrectsTheTitle()
{
    TestDictionary dictionary;
    Fixture f;
    EntryDesk d = OpenDesk(f);
    d.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.w));
    StartEntry(d.w, u"Sunny dya in the park"_s, u"We walked"_s);
    // "dya" starts at 6, so 7 puts the caret inside the word.
    QMenu* menu = MenuKeyInTitle(d.w->journalTab->txtEntryTitle, 7);
    QVERIFY(menu);
    QCOMPARE(ActionTexts(menu).first(), u"day"_s);
    Choose(menu, u"day"_s);
    QCOMPARE(d.w->journalTab->txtEntryTitle->text(), u"Sunny day in the park"_s);
    QCOMPARE(RedPixels(d.w->journalTab->txtEntryTitle), 0);

    // A word spelt right has the usual menu only.
    menu = MenuKeyInTitle(d.w->journalTab->txtEntryTitle, 2);
    QVERIFY(menu);
    // "Ignore" appears only in the spelling part of the menu, so its absence shows that the part
    // was left out.
    QVERIFY(!ActionTexts(menu).contains(u"Ignore"_s));
    menu->close();
}

// Ann adds one word and ignores another, then Bob and Ann sign in by turns to show whose words
// last and for how long.
void TestSpelling::ownWordsBelongToOnePerson()
{
    TestDictionary dictionary;
    Fixture f;
    f.AddReturningUser(u"Bob"_s, u"pw"_s);
    EntryDesk d = OpenDesk(f);
    const QString text = u"Zorblax and Quimby walked"_s;
    StartEntry(d.w, u"Walk"_s, text);
    // "Zorblax" starts at 0 and "Quimby" at 12.
    Choose(RightClickText(d.w->journalTab->rtfbDescription, 0), u"Add to My Dictionary"_s);
    Choose(RightClickText(d.w->journalTab->rtfbDescription, 12), u"Ignore"_s);
    QVERIFY(MarkedWords(d.w->journalTab->rtfbDescription).isEmpty());
    // One row, not two: Add to My Dictionary stores the word, Ignore stores nothing.
    QCOMPARE(f.Scalar(u"SELECT count(*) FROM PersonalWord WHERE PrivacyID=?"_s, {d.user}).toInt(),
             1);
    // The added word must not stand in readable form in the files on disk.
    QVERIFY(!f.FilesContain("Zorblax"));

    // Leaves the entry in progress, logs off and signs in as the given person, then returns what
    // is marked in the same text. The answer is queued before cmdCancel asks its question.
    // JournalWindow() is called anew each time, since d.w belongs to the first sign-in.
    const auto signInAndType = [&](const QString& name) {
        f.boxes.Answer(u"Cancel Addition of Journal Entry?"_s, vbYes);
        JournalWindow()->journalTab->cmdCancel->click();
        JournalWindow()->cmdLogoff->click();
        frmJournal* w = f.SignIn(name, u"pw"_s);
        StartEntry(w, u"Walk"_s, text);
        return MarkedWords(w->journalTab->rtfbDescription);
    };
    QCOMPARE(signInAndType(u"Bob"_s), (QStringList{u"Zorblax"_s, u"Quimby"_s}));
    // Ignoring lasted while Ann was signed in; her own word follows her.
    QCOMPARE(signInAndType(u"Ann"_s), QStringList{u"Quimby"_s});

    // The count covers the whole table. It reaches 0 because Bob added no word and Ann's goes with
    // her account.
    DeleteAccount(*f.db(), d.user);
    QCOMPARE(f.Scalar(u"SELECT count(*) FROM PersonalWord"_s).toInt(), 0);
}

void TestSpelling::marksNeverReachTheStoredTextOrThePage()
{
    TestDictionary dictionary;
    Fixture f;
    EntryDesk d = OpenDesk(f);
    StartEntry(d.w, u"Sunny dya"_s, u"We walkd by teh river"_s);
    QCOMPARE(MarkedWords(d.w->journalTab->rtfbDescription), (QStringList{u"walkd"_s, u"teh"_s}));
    QVERIFY(RedPixels(d.w->journalTab->rtfbDescription->viewport()) > 0);
    const QString rtf = d.w->journalTab->rtfbDescription->TextRTF();
    QVERIFY2(!rtf.contains(u"\\ul"_s), qPrintable(rtf));

    // Prints while the entry is still being added and its marks are on the screen.
    d.w->journalTab->cmdPrint->click();
    const QStringList files = PdfFiles(f.folder());
    QCOMPARE(files.size(), 1);
    const QString pdf = QDir(f.folder()).filePath(files[0]);
    QVERIFY(PdfText(pdf).contains(u"We walkd by teh river"_s));
    const QImage page = PdfPicture(pdf);
    // Has to come before the colour check, because a null picture contains no red either and would
    // pass it.
    QVERIFY(!page.isNull());
    QCOMPARE(RedPixels(page), 0);

    d.w->journalTab->cmdAdd->click();
    const auto stored =
        Recordset::Open(f.db(), u"SELECT EntryID, EntryDescription FROM Entry WHERE EntryID=?"_s,
                        {gCurrentEntryID});
    // The stored text has to equal the RTF read while the marks were showing, character for
    // character.
    QCOMPARE(stored->Fields(u"EntryDescription"_s).Value().toString(), rtf);
}

void TestSpelling::withoutDictionaryNothingChanges()
{
    QTemporaryDir empty;
    // An empty folder offers no dictionary. It is set before the window opens, so the highlighter
    // has nothing to check against from the start.
    SpellChecker::Shared().UseDictionaryFolder(empty.path());
    Fixture f;
    EntryDesk d = OpenDesk(f);
    StartEntry(d.w, u"Sunny dya"_s, u"We walkd by teh river"_s);
    QVERIFY(MarkedWords(d.w->journalTab->rtfbDescription).isEmpty());
    QCOMPARE(RedPixels(d.w->journalTab->txtEntryTitle), 0);
    QMenu* menu = RightClickText(d.w->journalTab->rtfbDescription, 3);
    QVERIFY(menu);
    // A right-click on the wrong word still opens a menu, but without the spelling entries.
    QVERIFY(!ActionTexts(menu).contains(u"Ignore"_s));
    menu->close();
    // The checker is shared by the whole program, so the usual folder is put back for the tests
    // that follow.
    SpellChecker::Shared().UseDictionaryFolder(SpellChecker::kSystemFolder);
}

// The box holds a long paragraph in parts; a word cut between them is
// checked whole: its last part alone, "walk", would be right.
void TestSpelling::wordAcrossCutsMarkedWhole()
{
    TestDictionary dictionary;
    Fixture f;
    EntryDesk d = OpenDesk(f);
    d.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.w));
    StartEntry(d.w, u"Long"_s, QString());
    RichTextBox* box = d.w->journalTab->rtfbDescription;
    // "We " and 7997 letters make 8000 characters, so "walk" begins exactly at 8000. The word is
    // 8001 letters long.
    QString word = QString(7997, u'x') + u"walk"_s;
    box->setTextRTF(u"We "_s + word + u" by teh river"_s);
    // More than two parts means at least two cuts, without which the test would show nothing.
    QVERIFY(box->document()->blockCount() > 2);
    QCOMPARE(MarkedWords(box), (QStringList{word, u"teh"_s}));

    // Types into the middle of the long word, in a part that holds only a piece of it. The word
    // has to stay marked as a whole after the change.
    box->setSelStart(2000);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(QApplication::focusWidget(), u"x"_s);
    // The word starts at 3, so position 2000 in the text is 1997 in the word.
    word.insert(1997, u'x');
    QCOMPARE(MarkedWords(box), (QStringList{word, u"teh"_s}));
}

// The tests draw widgets and open menus, so they need the QApplication that this macro creates
// before running them.
QTEST_MAIN(TestSpelling)
#include "test_spelling.moc"
