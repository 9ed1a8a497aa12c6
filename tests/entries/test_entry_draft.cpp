// An entry being added or edited is kept as a sealed draft while it is
// typed, and offered again at the next sign-in when the program ended
// before Save Entry or Cancel.
#include "controls/dbcombo.h"
#include "controls/richtextbox.h"
#include "draft_typing.h"
#include "engine/main_module.h"
#include "engine/recordset.h"
#include "engine/sqlite_db.h"
#include "entries/journal_tab.h"
#include "entry_desk.h"
#include "formats/stored_text.h"
#include "journal/frm_journal.h"
#include "journal_file/deletion.h"
#include "login/frm_login.h"
#include "lookup/lookup_tab.h"
#include "platform/clock.h"
#include "platform/running_copy.h"
#include "privacy/account_keys.h"
#include "privacy/entry_draft.h"
#include "privacy/row_seals.h"
#include "support/fixture.h"
#include "support/own_connection.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Title of the question asked at sign-in. The tests use it both to queue an answer and to match
// the titles of the boxes that were shown, so it has to equal the program's own wording.
const QString kUnsaved = QStringLiteral("Unsaved Entry");

// Counts the rows of all accounts and all copies, so a test with two users or two copies has to
// allow for both.
int Drafts(const Fixture& f)
{
    return f.Scalar(QStringLiteral("SELECT count(*) FROM Draft")).toInt();
}

// Returns the sealed bytes as they stand in the table, without opening them. The query has neither
// WHERE nor ORDER BY, so call it only while exactly one draft exists.
QByteArray SealedDraft(const Fixture& f)
{
    return f.Scalar(QStringLiteral("SELECT DraftEntry FROM Draft")).toByteArray();
}

// Counts across accounts too. Where Bob has an entry, as in answerAtSignIn, the tests compare the
// count before and after instead of a fixed number.
int Entries(const Fixture& f)
{
    return f.Scalar(QStringLiteral("SELECT count(*) FROM Entry")).toInt();
}

// Ann, who has signed in before, with the person draft_writer types.
qint64 AnnWhoKnowsMum(const Fixture& f)
{
    const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
    // The person belongs to Ann's account. VerifyTyped later expects this same name back in the
    // person box.
    f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES (?, ?)"),
           {kDraftPerson, ann});
    return ann;
}

// Starts draft_writer on the fixture's journal ("add", "edit" or "save")
// and waits until it has kept its draft (or saved); it runs on in a copy of
// its own.
void StartTyping(QProcess& writer, const Fixture& f, const QString& mode)
{
    // The word the writer prints depends on the mode: "save" waits for "saved", "end" for "typed",
    // and other modes such as "add" and "edit" for "kept". The line break is part of the match, so
    // a line that has only half arrived does not count.
    const QByteArray done = mode == QStringLiteral("save")  ? "saved\n"
                            : mode == QStringLiteral("end") ? "typed\n"
                                                            : "kept\n";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the writer open its windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    writer.setProcessEnvironment(env);
    // Only the error output is forwarded to the test's own. Standard output stays readable here,
    // because the progress word arrives on it.
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(DAYBROOK_DRAFT_WRITER), {f.folder(), mode});
    QVERIFY(writer.waitForStarted());
    QByteArray said;
    // The condition is evaluated again and again. Each read empties the process's buffer, so the
    // pieces are added up in said, and a word split over two reads is still found. A writer that
    // has ended also stops the wait, so an early failure does not cost the full 40 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((said += writer.readAllStandardOutput()).contains(done) ||
                                 writer.state() == QProcess::NotRunning,
                             40000);
    // The wait ends on either the word or the writer's end; this check tells them apart and
    // reports the exit code for the second.
    QVERIFY2(said.contains(done),
             qPrintable(QStringLiteral("the writer ended with code %1").arg(writer.exitCode())));
}

// Ends the writer as a power cut would.
void Kill(QProcess& writer)
{
    // kill() gives the process no chance to run its closing code, so whatever is found afterwards
    // had been written before this point.
    writer.kill();
    QVERIFY(writer.waitForFinished());
    // CrashExit shows that the writer was cut off here and had not already finished normally, in
    // which case the test would prove nothing about a sudden end.
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
}

// StartTyping returns only after the writer has reported its draft as kept, so the kill leaves a
// draft whose copy is no longer running. That is the state the next sign-in has to recognise.
void KillWhileTyping(const Fixture& f, const QString& mode)
{
    QProcess writer;
    StartTyping(writer, f, mode);
    Kill(writer);
}

// The typed words are back with their formatting, and the other fields.
void VerifyTyped(frmJournal* w)
{
    // Expects a window whose draft has just been restored. It works for new and edited entries
    // alike, since it looks for the typed words inside the text and does not compare the whole of
    // it.
    QCOMPARE(w->journalTab->txtEntryTitle->text(), kDraftTitle);
    RichTextBox* box = w->journalTab->rtfbDescription;
    const QString text = box->Text();
    // The positions are searched for because an edited entry has its stored text in front of the
    // typed words, while a new one has none.
    const int bold = int(text.indexOf(kBoldWords));
    const int italic = int(text.indexOf(kItalicWords));
    QVERIFY2(bold >= 0 && italic > bold, qPrintable(text));
    // Formatting is read through the selection, so this moves the selection in the box. Each range
    // covers just one run of words, and the opposite format is checked as well: bold that had
    // spread onto the italic words would fail.
    box->setSelStart(bold);
    box->setSelLength(int(kBoldWords.size()));
    QCOMPARE(box->SelBold(), QVariant(true));
    QCOMPARE(box->SelItalic(), QVariant(false));
    box->setSelStart(italic);
    box->setSelLength(int(kItalicWords.size()));
    QCOMPARE(box->SelBold(), QVariant(false));
    QCOMPARE(box->SelItalic(), QVariant(true));
    QCOMPARE(w->journalTab->dbcboEntryPerson->Text(), kDraftPerson);
    QCOMPARE(w->journalTab->sldPhysical->value(), kDraftPhysical);
    // Showing the words is not enough: the title and the description must also be open for further
    // typing.
    QVERIFY(!w->journalTab->txtEntryTitle->isReadOnly());
    QVERIFY(!box->Locked());
}

void VerifyQuestion(const Fixture& f)
{
    // Compares the whole list, so a second box at sign-in fails here, and first() below has an
    // element to return.
    QCOMPARE(f.boxes.Titles(), QStringList{kUnsaved});
    const MsgBoxCall& asked = f.boxes.shown.first();
    // The question names the draft by its title and shows when it was last kept. The stored time
    // 2002-03-15T14:05:00 appears as 3/15/2002 at 14:05.
    QVERIFY2(asked.text.contains(u'"' + kDraftTitle + u'"') &&
                 asked.text.contains(QStringLiteral("Last kept on 3/15/2002 at 14:05")),
             qPrintable(asked.text));
    // Masking leaves room for other flags in the same value, such as the default button checked
    // next.
    QCOMPARE(asked.buttons & vbYesNo, int(vbYesNo));
    QCOMPARE(asked.defaultButton(), int(vbYes));
}

// Ann signed in with a draft kept under her key, then signed out, so that
// her next sign-in finds it.
void LeaveDraft(Fixture& f, frmJournal* w, const EntryDraft& draft)
{
    // Keeping the draft needs the account and key of the person signed in, so it comes before the
    // logoff click. Going past the window's controls lets a test set up field values nobody typed.
    // Callers take the window anew from SignIn afterwards.
    KeepDraft(*f.db(), SignedInAccount(), *SignedInKey(), draft, Now());
    w->cmdLogoff->click();
}

} // namespace

// Tests that need a journal build their own Fixture, so no draft carries over from one to the
// next. The slots ending in _data supply the rows for the slot of the same name. Sign-in tests
// queue their answer before calling SignIn, because the question comes up during that call.
class TestEntryDraft : public QObject {
    Q_OBJECT

private slots:
    // Covers the whole path for a new entry: typed in another process, killed, offered, restored
    // and saved.
    void killedWhileAddingComesBackAsNewEntry()
    {
        Fixture f;
        AnnWhoKnowsMum(f);
        KillWhileTyping(f, QStringLiteral("add"));
        // Checked right after the kill, when the draft is the one place the words were written to:
        // they must not be readable in the journal's files.
        QVERIFY(!f.FilesContain(kBoldWords.toUtf8()));

        f.boxes.Answer(kUnsaved, vbYes);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        VerifyQuestion(f);
        SaveShot(w, QStringLiteral("draft_restored_new"));
        // The restored window is in the middle of adding, so cmdAdd now carries the Save caption
        // and the click below saves instead of beginning another entry.
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Adding);
        QCOMPARE(w->journalTab->cmdAdd->text(), QStringLiteral("&Save Entry"));
        VerifyTyped(w);

        w->journalTab->cmdAdd->click();
        QCOMPARE(w->lblStatus->text(), QStringLiteral("New Entry Added to Journal."));
        // The count goes from 0 to 1 only now; the draft itself was never counted as an entry.
        // Saving also removes the draft, so it is not offered again.
        QCOMPARE(Entries(f), 1);
        QCOMPARE(Drafts(f), 0);
    }

    // For an edited entry the draft has to find its way back to the row it came from, so that
    // saving changes that row and adds none.
    void killedWhileEditingComesBackOverTheSameEntry()
    {
        Fixture f;
        const qint64 ann = AnnWhoKnowsMum(f);
        const qint64 entry = f.AddEntry(ann, QDate(2002, 3, 10), QStringLiteral("0800"),
                                        QStringLiteral("Old title"));
        KillWhileTyping(f, QStringLiteral("edit"));

        f.boxes.Answer(kUnsaved, vbYes);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        VerifyQuestion(f);
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Editing);
        // The ID must be that of the original entry, since the save below goes to the current
        // entry.
        QCOMPARE(gCurrentEntryID, entry);
        // AddEntry gave the entry the text "Text of Old title". It still stands at the start, with
        // the typed words after it.
        QVERIFY(
            w->journalTab->rtfbDescription->Text().startsWith(QStringLiteral("Text of Old title")));
        VerifyTyped(w);

        w->journalTab->cmdEdit->click();
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Changes to Entry Saved to Journal."));
        QCOMPARE(Entries(f), 1);
        QCOMPARE(Drafts(f), 0);
        // Loads the entry again from the journal, so the checks below see what was stored and not
        // what the controls still held from typing.
        w->journalTab->ShowEntry(); // as stored
        QCOMPARE(w->journalTab->txtEntryTitle->text(), kDraftTitle);
        QVERIFY(w->journalTab->rtfbDescription->Text().contains(kItalicWords));
    }

    void answerAtSignIn_data()
    {
        QTest::addColumn<QString>("edited"); // which entry the draft edits
        QTest::addColumn<int>("answer");
        // The state expected after sign-in. It depends on both the answer and whether the entry
        // being edited can still be edited by Ann.
        QTest::addColumn<int>("state");
        QTest::newRow("new entry, Yes")
            << "none" << int(vbYes) << int(JournalTab::EntryState::Adding);
        QTest::newRow("edited entry, Yes")
            << "shown" << int(vbYes) << int(JournalTab::EntryState::Editing);
        // With its entry gone, the draft comes back as a new entry, so the words are not lost. The
        // same happens in the next row, where the entry belongs to somebody else.
        QTest::newRow("entry deleted since, Yes")
            << "deleted" << int(vbYes) << int(JournalTab::EntryState::Adding);
        QTest::newRow("another account's entry, Yes")
            << "Bob's" << int(vbYes) << int(JournalTab::EntryState::Adding);
        QTest::newRow("edited entry, No")
            << "shown" << int(vbNo) << int(JournalTab::EntryState::Viewing);
        // A change made since does not stop the restore. The conflict is raised later, when the
        // entry is saved.
        QTest::newRow("entry changed since, Yes")
            << "changed" << int(vbYes) << int(JournalTab::EntryState::Editing);
    }
    void answerAtSignIn()
    {
        QFETCH(QString, edited);
        QFETCH(int, answer);
        QFETCH(int, state);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        const qint64 bob = f.AddUser(QStringLiteral("Bob"), QStringLiteral("pw"));
        const qint64 shown =
            f.AddEntry(d.user, QDate(2002, 3, 10), QStringLiteral("0800"), QStringLiteral("Shown"));
        const qint64 gone =
            f.AddEntry(d.user, QDate(2002, 3, 9), QStringLiteral("0800"), QStringLiteral("Gone"));
        const qint64 bobs =
            f.AddEntry(bob, QDate(2002, 3, 9), QStringLiteral("0800"), QStringLiteral("Bob's"));
        EntryDraft draft;
        // An ID of 0 marks a draft of a new entry. The rows "shown" and "changed" both fall
        // through to the entry Shown.
        draft.entryId = edited == QStringLiteral("none")      ? 0
                        : edited == QStringLiteral("deleted") ? gone
                        : edited == QStringLiteral("Bob's")   ? bobs
                                                              : shown;
        draft.date = QStringLiteral("3/12/2002");
        draft.time = QStringLiteral("2130");
        draft.title = kDraftTitle;
        // The first space after \b0 ends the control word and the second is text, so this reads as
        // "Swans on the water", the plain text expected below.
        draft.rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                   "\\b Swans\\b0  on the water\\par }");
        draft.personText = QStringLiteral("Old pal");
        draft.personName = QStringLiteral("Old pal");
        // Name and ID are both set, and both are checked after the restore: the name in the box
        // and the ID in gEntryPersonID.
        draft.personId = d.oldPal;
        draft.categoryText = QStringLiteral("Work");
        draft.categoryId = -1;
        draft.physical = 2;
        draft.locked = true;
        // As editing began: the entry shown then, before another copy's save.
        draft.entryAsStored =
            edited == QStringLiteral("changed") ? QByteArray("before") : QByteArray();
        // In the "changed" row the draft carries bytes that differ from the stored entry, which
        // later makes the save ask. The other rows leave them empty, and their saves go through
        // without that question.
        LeaveDraft(f, d.w, draft);
        // Runs for each row, but matters only to "deleted", whose draft points at this entry. It
        // has to follow LeaveDraft, so that the entry disappears between keeping the draft and the
        // next sign-in.
        f.Exec(QStringLiteral("DELETE FROM Entry WHERE EntryID=?"), {gone});

        f.boxes.Answer(kUnsaved, answer);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        QCOMPARE(int(w->journalTab->entryState()), state);
        // No discards the draft at once and sign-in goes on as usual. Gone is deleted and Bob's
        // entry is not Ann's, so Shown is what she sees.
        if (answer == vbNo) {
            QCOMPARE(Drafts(f), 0);
            QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("Shown"));
            QVERIFY(w->lblStatus->text().startsWith(QStringLiteral("Your Last visit")));
            return;
        }
        QCOMPARE(Drafts(f), 1); // until Save Entry or Cancel
        // While adding there is no entry yet and the current ID is 0, even where the draft was
        // begun on an entry that is now deleted or is Bob's.
        QCOMPARE(gCurrentEntryID,
                 state == int(JournalTab::EntryState::Editing) ? shown : qint64(0));
        QCOMPARE(w->journalTab->txtEntryDate->text(), draft.date);
        // The draft holds no weekday. The label has to follow from the restored date, and March
        // 12, 2002 was a Tuesday.
        QCOMPARE(w->journalTab->lblDay->text(), QStringLiteral("Tue"));
        QCOMPARE(w->journalTab->txtEntryTime->text(), draft.time);
        QCOMPARE(w->journalTab->rtfbDescription->Text(), QStringLiteral("Swans on the water"));
        QCOMPARE(w->journalTab->dbcboEntryPerson->Text(), QStringLiteral("Old pal"));
        QCOMPARE(gEntryPersonID, d.oldPal);
        QCOMPARE(w->journalTab->dbcboEntryCat->Text(), QStringLiteral("Work"));
        QCOMPARE(w->journalTab->sldPhysical->value(), 2);
        QVERIFY(w->journalTab->chkEntryLock->isChecked());
        QVERIFY(w->lblStatus->text().startsWith(QStringLiteral("Your unsaved ")));

        if (edited == QStringLiteral("changed")) {
            f.boxes.Answer(QStringLiteral("Entry Changed Elsewhere"), vbNo);
            w->journalTab->cmdEdit->click();
            // The list keeps growing over the whole test, so the question from sign-in is still in
            // front of the one raised by saving.
            QCOMPARE(f.boxes.Titles(),
                     (QStringList{kUnsaved, QStringLiteral("Entry Changed Elsewhere")}));
            // Refusing leaves the edit open and the stored row untouched: its title is still Shown
            // and not the draft's.
            QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Editing);
            QCOMPARE(EntryColumn(f, shown, QStringLiteral("EntryTitle")),
                     QVariant(QStringLiteral("Shown")));
            return;
        }
        // Saved as it was restored: the inactive person kept without a question.
        const int before = Entries(f);
        (state == int(JournalTab::EntryState::Editing) ? w->journalTab->cmdEdit
                                                       : w->journalTab->cmdAdd)
            ->click();
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        // An edit leaves the number of entries as it was; a draft restored as new adds one.
        QCOMPARE(Entries(f), state == int(JournalTab::EntryState::Editing) ? before : before + 1);
        // Read from the journal by the current ID, which after saving a new entry is no longer 0
        // but that of the added row.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT EntryPersonID FROM Entry WHERE EntryID=?"),
                          {gCurrentEntryID})
                     .toLongLong(),
                 d.oldPal);
        QCOMPARE(Drafts(f), 0);
    }

    // Mixes calls to KeepEntryDraft made by hand, which stand for a timer tick at a chosen moment,
    // with waits for the real timer.
    void keptAsTypingPausesSealedAndSpaced()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        w->journalTab->cmdAdd->click();
        w->journalTab->KeepEntryDraft(); // an idle tick before anything was typed
        // The timer starts with the first typed change and not with the Add click, so an untouched
        // new entry leaves no draft behind.
        QVERIFY(!w->journalTab->tmrDraft->isActive());
        QCOMPARE(Drafts(f), 0);

        w->journalTab->rtfbDescription->setFocus();
        QTest::keyClicks(w->journalTab->rtfbDescription, QStringLiteral("Secret swans"));
        QVERIFY(w->journalTab->tmrDraft->isActive());
        // The draft is written by the timer here. The limit of six seconds is only an upper bound
        // for slow machines; the wait ends as soon as the row exists.
        QTRY_COMPARE_WITH_TIMEOUT(Drafts(f), 1, 6000);
        QVERIFY(!f.FilesContain("Secret swans"));
        // The time is stored readable beside the sealed words, in ISO form.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT DraftSaved FROM Draft")).toString(),
                 QStringLiteral("2002-03-15T14:05:00"));

        // An idle tick right after a keep writes nothing yet; the change is
        // kept two seconds after the last write.
        const QByteArray first = SealedDraft(f);
        QTest::keyClicks(w->journalTab->rtfbDescription, QStringLiteral(" glide"));
        w->journalTab->KeepEntryDraft();
        // The draft was written a moment ago, so this tick must leave the stored bytes alone
        // although " glide" has been typed. The wait below then shows that the change was put off
        // and not dropped.
        QCOMPARE(SealedDraft(f), first);
        QTRY_VERIFY_WITH_TIMEOUT(SealedDraft(f) != first, 6000);

        // A draft is no entry: the search does not find it.
        w->lookupTab->optTitleDescr->click();
        w->lookupTab->txtLookFor->setText(QStringLiteral("swans"));
        w->lookupTab->cmdFilter->click();
        // The word "swans" is in the draft by now, so an empty result means the lookup left the
        // draft out and not that there was nothing to match.
        QCOMPARE(gLookupRS->RecordCount(), 0);
    }

    void saveAndCancelRemoveTheDraft_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("save");
        QTest::newRow("Save of a new entry") << false << true;
        QTest::newRow("Cancel of a new entry") << false << false;
        QTest::newRow("Save of changes") << true << true;
        QTest::newRow("Cancel of changes") << true << false;
    }
    // Runs the two ways of finishing against both ways of starting; each must leave the window
    // viewing and the Draft table empty.
    void saveAndCancelRemoveTheDraft()
    {
        QFETCH(bool, editing);
        QFETCH(bool, save);
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        f.AddEntry(ann, QDate(2002, 3, 10), QStringLiteral("0800"), QStringLiteral("Shown"));
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        // The button that starts the entry is also the one that saves it, so it is kept for the
        // second click.
        QPushButton* button = editing ? w->journalTab->cmdEdit : w->journalTab->cmdAdd;
        button->click();
        w->journalTab->txtEntryTitle->setFocus();
        QTest::keyClicks(w->journalTab->txtEntryTitle, QStringLiteral("Title"));
        w->journalTab->rtfbDescription->setFocus();
        QTest::keyClicks(w->journalTab->rtfbDescription, QStringLiteral("Words"));
        // Waits until a draft really exists. Without this, the final count of 0 would also hold if
        // none had ever been written.
        QTRY_COMPARE_WITH_TIMEOUT(Drafts(f), 1, 6000);
        // Only cancelling a new entry gets a queued answer, as that is the case where a
        // confirmation is expected.
        if (!editing && !save)
            f.boxes.Answer(QStringLiteral("Cancel Addition of Journal Entry?"), vbYes);
        (save ? button : w->journalTab->cmdCancel)->click();
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        QCOMPARE(Drafts(f), 0);
        // The journal starts with one entry. Only saving a new one makes it 2; the other three
        // rows stay at 1.
        QCOMPARE(Entries(f), editing || !save ? 1 : 2);
    }

    // The automatic logoff does not wait for an entry being written: the
    // words go into the draft, and the next sign-in offers them back.
    void automaticLogoffKeepsTheDraft_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("adding") << false;
        QTest::newRow("editing") << true;
    }
    void automaticLogoffKeepsTheDraft()
    {
        QFETCH(bool, editing);
        const QString typed = QStringLiteral("Left in the middle of a sentence");
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        // The keys below are sent to QApplication::focusWidget(), which is set only while a window
        // of the program is active.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (editing) {
            // Chooses the entry by its ID and then shows it, so that the Edit click opens this
            // one.
            gCurrentEntryID =
                f.AddEntry(d.user, QDate(2002, 3, 1), QString(), QStringLiteral("Before"));
            w->journalTab->ShowEntry();
        }
        QTest::mouseClick(editing ? w->journalTab->cmdEdit : w->journalTab->cmdAdd, Qt::LeftButton);
        w->journalTab->rtfbDescription->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(w->journalTab->entryState(),
                 editing ? JournalTab::EntryState::Editing : JournalTab::EntryState::Adding);

        // One tick short of the limit, so the single call below reaches it. There is no wait for
        // the draft timer after typing: the logoff itself has to see to it that the latest words
        // are kept.
        gIdleTicks = gLogOffTicks - 1;
        w->tmrLogOff_Timer();
        // The window is removed by a deferred delete, which is not carried out until these events
        // are delivered. Sending them here lets the next line find the window gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!JournalWindow());
        QVERIFY(LoginWindow() && LoginWindow()->isVisible());
        QCOMPARE(Drafts(f), 1);
        // The words went into the draft alone: no entry was added by the logoff.
        QCOMPARE(Entries(f), editing ? 1 : 0);
        // Nobody may be at the keyboard, so a question at this point would hold up the logoff.
        QVERIFY(f.boxes.shown.isEmpty());

        f.boxes.Answer(kUnsaved, vbYes);
        // The old window has been deleted, so w must take the new one before it is used again.
        w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        QCOMPARE(f.boxes.Titles(), QStringList{kUnsaved});
        // Daybrook did not end: the question says only what happened.
        const QString asked = f.boxes.shown.first().text;
        QVERIFY2(asked.startsWith(
                     editing ? u"Your Changes to this Journal Entry were kept but never Saved:"_s
                             : u"This new Journal Entry was kept but never Saved:"_s),
                 qPrintable(asked));
        QCOMPARE(w->journalTab->entryState(),
                 editing ? JournalTab::EntryState::Editing : JournalTab::EntryState::Adding);
        QVERIFY2(w->journalTab->rtfbDescription->Text().contains(typed),
                 qPrintable(w->journalTab->rtfbDescription->Text()));
    }

    // The writer is copy A; this test process is copy B, signed in as the
    // same person.
    void anotherRunningCopysDraftIsLeftAlone()
    {
        Fixture f;
        AnnWhoKnowsMum(f);
        QProcess writer;
        StartTyping(writer, f, QStringLiteral("add"));
        // Counts the drafts that belong to copies other than this process. Together with Drafts it
        // shows whose row was added, removed or taken over.
        const auto othersDrafts = [&f] {
            return f
                .Scalar(QStringLiteral("SELECT count(*) FROM Draft WHERE DraftCopy <> ?"),
                        {ThisCopy()})
                .toInt();
        };
        QCOMPARE(othersDrafts(), 1);

        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        QVERIFY(f.boxes.Titles().isEmpty()); // A's draft is not offered
        StartEntry(w, QStringLiteral("In B"), QStringLiteral("Written in the second copy"));
        // Each copy has a row of its own for the same person, so B's typing adds a second draft
        // and leaves A's as it was.
        QTRY_COMPARE_WITH_TIMEOUT(Drafts(f), 2, 6000);
        w->journalTab->cmdAdd->click();
        QCOMPARE(w->lblStatus->text(), QStringLiteral("New Entry Added to Journal."));
        // Saving in B removes B's draft only; the one left is A's.
        QCOMPARE(Drafts(f), 1);
        QCOMPARE(othersDrafts(), 1);
        w->cmdLogoff->click();
        // Signing in again changes nothing while A still runs: its draft is again not offered.
        QVERIFY(f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw")));
        QVERIFY(f.boxes.Titles().isEmpty());

        // Once A has ended, B continues its words.
        Kill(writer);
        JournalWindow()->cmdLogoff->click();
        f.boxes.Answer(kUnsaved, vbYes);
        w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        VerifyQuestion(f);
        VerifyTyped(w);
        // Restoring takes the draft over for this copy. The row is still there, but it now counts
        // as B's own: 0 belonging to others, 1 in all.
        QCOMPARE(othersDrafts(), 0);
        QCOMPARE(Drafts(f), 1);
    }

    // Journals kept one draft per person before copies were told apart: the
    // table is rebuilt, its row kept for no running copy.
    void draftTableOfAnEarlierJournalIsRebuilt()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        // Puts back the older layout, where PrivacyID alone is the key and there is no DraftCopy
        // column, so a person can have just one row.
        f.db()->ExecuteScript(QStringLiteral(
            "DROP TABLE Draft; CREATE TABLE Draft (PrivacyID INTEGER PRIMARY KEY, DraftSaved "
            "TEXT NOT NULL, DraftEntry BLOB NOT NULL, RowSeal BLOB);"));
        f.Exec(QStringLiteral("INSERT INTO Draft VALUES (?, '2002-03-15T14:05:00', x'00', NULL)"),
               {ann});
        // The rebuild happens when the journal is opened, so the connections are closed to make
        // the next query open it anew.
        Connection::CloseAll();
        // For an account with ID 1 the result is "1//2002-03-15T14:05:00", with nothing between
        // the slashes. In SQLite joining with NULL gives NULL, so the match also shows that
        // DraftCopy is empty text and not NULL.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT PrivacyID || '/' || DraftCopy || '/' || "
                                         "DraftSaved FROM Draft")),
                 QVariant(QString::number(ann) + QStringLiteral("//2002-03-15T14:05:00")));
        // A second row for the same person, which the old primary key would have refused.
        f.Exec(QStringLiteral("INSERT INTO Draft(PrivacyID, DraftCopy, DraftSaved, DraftEntry) "
                              "VALUES (?, ?, '2002-03-15T14:05:00', x'00')"),
               {ann, ThisCopy()});
        QCOMPARE(Drafts(f), 2);
    }

    // A password change seals every copy's draft of the person anew, each
    // with its own words.
    void passwordChangeKeepsEachCopysDraft()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        EntryDraft ended;
        ended.title = QStringLiteral("Kept by a copy that has ended");
        KeepDraft(*f.db(), d.user, *SignedInKey(), ended, Now());
        // KeepDraft files the draft under this copy, so the row is changed by hand to belong to
        // none. This has to come before the second KeepDraft, as the UPDATE has no WHERE and would
        // take in both rows.
        f.Exec(QStringLiteral("UPDATE Draft SET DraftCopy = ''"));
        // The row was changed behind the program's back, so its seal is made anew to fit the new
        // contents.
        SealRow(*f.db(), *SignedInKey(), u"Draft",
                f.Scalar(QStringLiteral("SELECT rowid FROM Draft")).toLongLong());
        EntryDraft mine;
        mine.title = QStringLiteral("Kept by this copy");
        KeepDraft(*f.db(), d.user, *SignedInKey(), mine, Now());
        {
            const auto db = f.db();
            WriteTransaction changing(*db);
            // The new key is adopted only after the commit. Until then the session keeps the old
            // key, which still fits the journal if the change is not completed.
            auto key = RekeyAccount(*db, d.user, QStringLiteral("fresh"));
            changing.Commit();
            AdoptAccountKey(*db, std::move(key));
        }
        // This copy's own draft is claimed first and the ended copy's after it. Removing each one
        // lets the next claim reach the other. Both are opened with the new key, and the titles
        // show that the words were not mixed up.
        for (const EntryDraft& kept : {mine, ended}) {
            const auto claimed = ClaimDraft(*f.db(), d.user, *SignedInKey());
            QVERIFY(claimed);
            QCOMPARE(claimed->draft.title, kept.title);
            RemoveDraft(*f.db(), d.user);
        }
    }

    // Copy A (a record set here, as the other copy's save writes, or a
    // handle of its own) changes or deletes the entry this copy shows; this
    // copy then edits and saves.
    void saveFindsAnotherCopysChange_data()
    {
        QTest::addColumn<QString>("other"); // what copy A did
        QTest::addColumn<int>("answer");    // to "Entry Changed Elsewhere"
        // The answer 0 is never used: this row returns before one is queued, and expects no
        // question.
        QTest::newRow("nothing, two saves") << "nothing" << 0;
        QTest::newRow("changed, save as new") << "changed" << int(vbYes);
        QTest::newRow("changed, keep editing") << "changed" << int(vbNo);
        QTest::newRow("deleted, save as new") << "deleted" << int(vbYes);
        QTest::newRow("deleted, keep editing") << "deleted" << int(vbNo);
    }
    void saveFindsAnotherCopysChange()
    {
        QFETCH(QString, other);
        QFETCH(int, answer);
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        const qint64 entry =
            f.AddEntry(ann, QDate(2002, 3, 10), QStringLiteral("0800"), QStringLiteral("Walk"));
        // Sign-in comes before the other copy's change, so this window still holds the entry as it
        // was.
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (other == QStringLiteral("changed")) {
            const auto theirs = Recordset::Open(
                f.db(), QStringLiteral("SELECT * FROM Entry WHERE EntryID = ?"), {entry});
            theirs->Edit();
            theirs->Fields(QStringLiteral("EntryTitle")).setValue(QStringLiteral("Theirs"));
            theirs->Update();
            theirs->Close();
        } else if (other == QStringLiteral("deleted")) {
            QCOMPARE(OwnConnection(f.journalPath(), OwnConnection::Ours)
                         .Exec(QStringLiteral("DELETE FROM Entry WHERE EntryID = %1").arg(entry)),
                     QString());
        }
        // The first click opens the entry for editing and the second saves it. The keys go to
        // whatever has the focus after the first click, which is the description with the cursor
        // at its start: "Mine. " gives "Mine. Text of Walk".
        const auto editAndSave = [w](const QString& words) {
            w->journalTab->cmdEdit->click();
            QTest::keyClicks(QApplication::focusWidget(), words);
            w->journalTab->cmdEdit->click();
        };
        const QString saved = QStringLiteral("Changes to Entry Saved to Journal.");
        if (other == QStringLiteral("nothing")) {
            editAndSave(QStringLiteral("Mine. "));
            QCOMPARE(w->lblStatus->text(), saved);
            // The second save must not take this copy's own first save for a change made
            // elsewhere.
            editAndSave(QStringLiteral("More. "));
            QCOMPARE(w->lblStatus->text(), saved);
            QVERIFY(f.boxes.Titles().isEmpty());
            const QString stored =
                ReaderText(EntryColumn(f, entry, QStringLiteral("EntryDescription")).toString());
            QVERIFY2(stored.contains(QStringLiteral("Mine. ")) &&
                         stored.contains(QStringLiteral("More. ")),
                     qPrintable(stored));
            return;
        }
        f.boxes.Answer(QStringLiteral("Entry Changed Elsewhere"), answer);
        editAndSave(QStringLiteral("Mine. "));
        QCOMPARE(f.boxes.Titles(), QStringList{QStringLiteral("Entry Changed Elsewhere")});
        // The row's name goes straight into the sentence, so "changed" and "deleted" must stay the
        // words the message uses.
        const QString what = QStringLiteral("Another running Daybrook %1 this Entry after you "
                                            "opened it.")
                                 .arg(other);
        QVERIFY2(f.boxes.shown.first().text.startsWith(what), qPrintable(f.boxes.shown[0].text));
        QCOMPARE(f.boxes.shown.first().defaultButton(), int(vbYes));
        // The other copy's save is never written over.
        QCOMPARE(EntryColumn(f, entry, QStringLiteral("EntryTitle")),
                 other == QStringLiteral("changed") ? QVariant(QStringLiteral("Theirs"))
                                                    : QVariant());
        // What is left of the original entry: 1 when it was changed, 0 when it was deleted. Saving
        // as new adds one to this, giving 2 or 1.
        const int others = other == QStringLiteral("changed") ? 1 : 0;
        if (answer == vbNo) {
            SaveShot(w, QStringLiteral("save_refused_") + other);
            QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Editing);
            // After the refusal the typed words are still in the box, so they can be saved later.
            QCOMPARE(w->journalTab->rtfbDescription->Text(), QStringLiteral("Mine. Text of Walk"));
            QVERIFY2(
                w->lblStatus->text().startsWith(QStringLiteral("The Entry was NOT Saved: ") + what),
                qPrintable(w->lblStatus->text()));
            QCOMPARE(Entries(f), others);
            return;
        }
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        QCOMPARE(w->lblStatus->text(),
                 QStringLiteral("Your words were Added to the Journal as a New Entry."));
        QCOMPARE(Entries(f), others + 1);
        // The window has moved on to the added entry, so further edits go there and not to the
        // original.
        QVERIFY(gCurrentEntryID != entry);
        QCOMPARE(
            ReaderText(
                EntryColumn(f, gCurrentEntryID, QStringLiteral("EntryDescription")).toString()),
            QStringLiteral("Mine. Text of Walk"));
        // The new entry takes its title from this window, so it is Walk even where the other copy
        // stored Theirs.
        QCOMPARE(EntryColumn(f, gCurrentEntryID, QStringLiteral("EntryTitle")).toString(),
                 QStringLiteral("Walk"));
        QCOMPARE(Drafts(f), 0);
    }

    void copyRunning_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("running");
        const QStringList parts = ThisCopy().split(u'/');
        // The rows below index the second and third parts, so an ID of any other shape has to stop
        // here.
        QCOMPARE(parts.size(), 3);
        // Replaces a single part of this copy's real ID. Each row built with it therefore differs
        // from a running copy in one respect, which shows that each of the three parts is checked.
        const auto with = [&parts](int part, const QString& value) {
            QStringList changed = parts;
            changed[part] = value;
            return changed.join(u'/');
        };
        QTest::newRow("this copy") << ThisCopy() << true;
        QTest::newRow("an earlier boot")
            << with(0, QStringLiteral("00000000-0000-0000-0000-000000000000")) << false;
        QTest::newRow("a process ID never given") << with(1, QStringLiteral("4194305")) << false;
        // Boot and process ID both match a running process here. Only the third part, one higher
        // than the real one, tells that it is not the same copy.
        QTest::newRow("the ID given again later")
            << with(2, QString::number(parts[2].toLongLong() + 1)) << false;
        // An empty ID counts as not running, which is how the row kept from an earlier journal
        // becomes free to be claimed.
        QTest::newRow("no copy") << QString() << false;
        QTest::newRow("not an ID") << QStringLiteral("a/b/c") << false;
    }
    void copyRunning()
    {
        QFETCH(QString, id);
        QFETCH(bool, running);
        QCOMPARE(CopyRunning(id), running);
    }

    void accountDeletionTakesTheDraft()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        const qint64 bob = f.AddUser(QStringLiteral("Bob"), QStringLiteral("pw"));
        // Both accounts get a draft, so the test can show that one is removed and also that the
        // other is spared.
        for (const qint64 user : {d.user, bob})
            f.Exec(QStringLiteral("INSERT INTO Draft(PrivacyID, DraftCopy, DraftSaved, DraftEntry) "
                                  "VALUES (?, ?, '2002-03-15T14:05:00', x'00')"),
                   {user, ThisCopy()});
        DeleteAccount(*f.db(), d.user);
        // Joins the IDs of the rows that are left. With Bob's alone the text is his ID; if both
        // remained, something like "1,2" would not convert to a number and would give 0.
        QCOMPARE(f.Scalar(QStringLiteral("SELECT group_concat(PrivacyID) FROM Draft")).toLongLong(),
                 bob);
    }
};

QTEST_MAIN(TestEntryDraft)
#include "test_entry_draft.moc"
