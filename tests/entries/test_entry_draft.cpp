// An entry being added or edited is kept as a sealed draft while it is
// typed, and offered again at the next sign-in when the program ended
// before Save Entry or Cancel.
#include "controls/dbcombo.h"
#include "controls/richtextbox.h"
#include "draft_typing.h"
#include "entries/journal_tab.h"
#include "entry_desk.h"
#include "journal/frm_journal.h"
#include "login/frm_login.h"
#include "lookup/lookup_tab.h"
#include "platform/clock.h"
#include "store/account_keys.h"
#include "store/deletion.h"
#include "store/entry_draft.h"
#include "store/main_module.h"
#include "support/fixture.h"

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

const QString kUnsaved = QStringLiteral("Unsaved Entry");

int Drafts(const Fixture& f)
{
    return f.Scalar(QStringLiteral("SELECT count(*) FROM Draft")).toInt();
}

QByteArray SealedDraft(const Fixture& f)
{
    return f.Scalar(QStringLiteral("SELECT DraftEntry FROM Draft")).toByteArray();
}

int Entries(const Fixture& f)
{
    return f.Scalar(QStringLiteral("SELECT count(*) FROM Entry")).toInt();
}

// Runs draft_writer on the fixture's journal ("add" or "edit") until it has
// kept its draft, then kills it as a power cut would.
void KillWhileTyping(const Fixture& f, const QString& mode)
{
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    writer.setProcessEnvironment(env);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(DAYBROOK_DRAFT_WRITER), {f.folder(), mode});
    QVERIFY(writer.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += writer.readAllStandardOutput()).contains("kept\n") ||
                                 writer.state() == QProcess::NotRunning,
                             40000);
    QVERIFY2(said.contains("kept\n"),
             qPrintable(QStringLiteral("the writer ended with code %1").arg(writer.exitCode())));
    writer.kill();
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
}

// The typed words are back with their formatting, and the other fields.
void VerifyTyped(frmJournal* w)
{
    QCOMPARE(w->journalTab->txtEntryTitle->text(), kDraftTitle);
    RichTextBox* box = w->journalTab->rtfbDescription;
    const QString text = box->Text();
    const int bold = int(text.indexOf(kBoldWords));
    const int italic = int(text.indexOf(kItalicWords));
    QVERIFY2(bold >= 0 && italic > bold, qPrintable(text));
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
    QVERIFY(!w->journalTab->txtEntryTitle->isReadOnly());
    QVERIFY(!box->Locked());
}

void VerifyQuestion(const Fixture& f)
{
    QCOMPARE(f.boxes.Titles(), QStringList{kUnsaved});
    const MsgBoxCall& asked = f.boxes.shown.first();
    QVERIFY2(asked.text.contains(u'"' + kDraftTitle + u'"') &&
                 asked.text.contains(QStringLiteral("Last kept on 3/15/2002 at 14:05")),
             qPrintable(asked.text));
    QCOMPARE(asked.buttons & vbYesNo, int(vbYesNo));
    QCOMPARE(asked.defaultButton(), int(vbYes));
}

// Ann signed in with a draft kept under her key, then signed out, so that
// her next sign-in finds it.
void LeaveDraft(Fixture& f, frmJournal* w, const EntryDraft& draft)
{
    KeepDraft(*f.db(), SignedInAccount(), *SignedInKey(), draft, Now());
    w->cmdLogoff->click();
}

} // namespace

class TestEntryDraft : public QObject {
    Q_OBJECT

private slots:
    void killedWhileAddingComesBackAsNewEntry()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES (?, ?)"),
               {kDraftPerson, ann});
        KillWhileTyping(f, QStringLiteral("add"));
        QVERIFY(!f.FilesContain(kBoldWords.toUtf8()));

        f.boxes.Answer(kUnsaved, vbYes);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        VerifyQuestion(f);
        SaveShot(w, QStringLiteral("draft_restored_new"));
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Adding);
        QCOMPARE(w->journalTab->cmdAdd->text(), QStringLiteral("&Save Entry"));
        VerifyTyped(w);

        w->journalTab->cmdAdd->click();
        QCOMPARE(w->lblStatus->text(), QStringLiteral("New Entry Added to Journal."));
        QCOMPARE(Entries(f), 1);
        QCOMPARE(Drafts(f), 0);
    }

    void killedWhileEditingComesBackOverTheSameEntry()
    {
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        f.Exec(QStringLiteral("INSERT INTO Person(PersonName, PrivacyID) VALUES (?, ?)"),
               {kDraftPerson, ann});
        const qint64 entry = f.AddEntry(ann, QDate(2002, 3, 10), QStringLiteral("0800"),
                                        QStringLiteral("Old title"));
        KillWhileTyping(f, QStringLiteral("edit"));

        f.boxes.Answer(kUnsaved, vbYes);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        VerifyQuestion(f);
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Editing);
        QCOMPARE(gCurrentEntryID, entry);
        QVERIFY(
            w->journalTab->rtfbDescription->Text().startsWith(QStringLiteral("Text of Old title")));
        VerifyTyped(w);

        w->journalTab->cmdEdit->click();
        QCOMPARE(w->lblStatus->text(), QStringLiteral("Changes to Entry Saved to Journal."));
        QCOMPARE(Entries(f), 1);
        QCOMPARE(Drafts(f), 0);
        w->journalTab->ShowEntry(); // as stored
        QCOMPARE(w->journalTab->txtEntryTitle->text(), kDraftTitle);
        QVERIFY(w->journalTab->rtfbDescription->Text().contains(kItalicWords));
    }

    void answerAtSignIn_data()
    {
        QTest::addColumn<QString>("edited"); // which entry the draft edits
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("state");
        QTest::newRow("new entry, Yes")
            << "none" << int(vbYes) << int(JournalTab::EntryState::Adding);
        QTest::newRow("edited entry, Yes")
            << "shown" << int(vbYes) << int(JournalTab::EntryState::Editing);
        QTest::newRow("entry deleted since, Yes")
            << "deleted" << int(vbYes) << int(JournalTab::EntryState::Adding);
        QTest::newRow("another account's entry, Yes")
            << "Bob's" << int(vbYes) << int(JournalTab::EntryState::Adding);
        QTest::newRow("edited entry, No")
            << "shown" << int(vbNo) << int(JournalTab::EntryState::Viewing);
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
        draft.entryId = edited == QStringLiteral("shown")     ? shown
                        : edited == QStringLiteral("deleted") ? gone
                        : edited == QStringLiteral("Bob's")   ? bobs
                                                              : 0;
        draft.date = QStringLiteral("3/12/2002");
        draft.time = QStringLiteral("2130");
        draft.title = kDraftTitle;
        draft.rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                   "\\b Swans\\b0  on the water\\par }");
        draft.personText = QStringLiteral("Old pal");
        draft.personName = QStringLiteral("Old pal");
        draft.personId = d.oldPal;
        draft.categoryText = QStringLiteral("Work");
        draft.categoryId = -1;
        draft.physical = 2;
        draft.locked = true;
        LeaveDraft(f, d.w, draft);
        f.Exec(QStringLiteral("DELETE FROM Entry WHERE EntryID=?"), {gone});

        f.boxes.Answer(kUnsaved, answer);
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QVERIFY(w);
        QCOMPARE(int(w->journalTab->entryState()), state);
        if (answer == vbNo) {
            QCOMPARE(Drafts(f), 0);
            QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("Shown"));
            QVERIFY(w->lblStatus->text().startsWith(QStringLiteral("Your Last visit")));
            return;
        }
        QCOMPARE(Drafts(f), 1); // until Save Entry or Cancel
        QCOMPARE(gCurrentEntryID,
                 state == int(JournalTab::EntryState::Editing) ? shown : qint64(0));
        QCOMPARE(w->journalTab->txtEntryDate->text(), draft.date);
        QCOMPARE(w->journalTab->lblDay->text(), QStringLiteral("Tue"));
        QCOMPARE(w->journalTab->txtEntryTime->text(), draft.time);
        QCOMPARE(w->journalTab->rtfbDescription->Text(), QStringLiteral("Swans on the water"));
        QCOMPARE(w->journalTab->dbcboEntryPerson->Text(), QStringLiteral("Old pal"));
        QCOMPARE(gEntryPersonID, d.oldPal);
        QCOMPARE(w->journalTab->dbcboEntryCat->Text(), QStringLiteral("Work"));
        QCOMPARE(w->journalTab->sldPhysical->value(), 2);
        QVERIFY(w->journalTab->chkEntryLock->isChecked());
        QVERIFY(w->lblStatus->text().startsWith(QStringLiteral("Your unsaved ")));

        // Saved as it was restored: the inactive person kept without a question.
        const int before = Entries(f);
        (state == int(JournalTab::EntryState::Editing) ? w->journalTab->cmdEdit
                                                       : w->journalTab->cmdAdd)
            ->click();
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        QCOMPARE(Entries(f), state == int(JournalTab::EntryState::Editing) ? before : before + 1);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT EntryPersonID FROM Entry WHERE EntryID=?"),
                          {gCurrentEntryID})
                     .toLongLong(),
                 d.oldPal);
        QCOMPARE(Drafts(f), 0);
    }

    void keptAsTypingPausesSealedAndSpaced()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        w->journalTab->cmdAdd->click();
        w->journalTab->KeepEntryDraft(); // an idle tick before anything was typed
        QVERIFY(!w->journalTab->tmrDraft->isActive());
        QCOMPARE(Drafts(f), 0);

        w->journalTab->rtfbDescription->setFocus();
        QTest::keyClicks(w->journalTab->rtfbDescription, QStringLiteral("Secret swans"));
        QVERIFY(w->journalTab->tmrDraft->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(Drafts(f), 1, 6000);
        QVERIFY(!f.FilesContain("Secret swans"));
        QCOMPARE(f.Scalar(QStringLiteral("SELECT DraftSaved FROM Draft")).toString(),
                 QStringLiteral("2002-03-15T14:05:00"));

        // An idle tick right after a keep writes nothing yet; the change is
        // kept two seconds after the last write.
        const QByteArray first = SealedDraft(f);
        QTest::keyClicks(w->journalTab->rtfbDescription, QStringLiteral(" glide"));
        w->journalTab->KeepEntryDraft();
        QCOMPARE(SealedDraft(f), first);
        QTRY_VERIFY_WITH_TIMEOUT(SealedDraft(f) != first, 6000);

        // A draft is no entry: the search does not find it.
        w->lookupTab->optTitleDescr->click();
        w->lookupTab->txtLookFor->setText(QStringLiteral("swans"));
        w->lookupTab->cmdFilter->click();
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
    void saveAndCancelRemoveTheDraft()
    {
        QFETCH(bool, editing);
        QFETCH(bool, save);
        Fixture f;
        const qint64 ann = f.AddReturningUser(QStringLiteral("Ann"), QStringLiteral("pw"));
        f.AddEntry(ann, QDate(2002, 3, 10), QStringLiteral("0800"), QStringLiteral("Shown"));
        frmJournal* w = f.SignIn(QStringLiteral("Ann"), QStringLiteral("pw"));
        QPushButton* button = editing ? w->journalTab->cmdEdit : w->journalTab->cmdAdd;
        button->click();
        w->journalTab->txtEntryTitle->setFocus();
        QTest::keyClicks(w->journalTab->txtEntryTitle, QStringLiteral("Title"));
        w->journalTab->rtfbDescription->setFocus();
        QTest::keyClicks(w->journalTab->rtfbDescription, QStringLiteral("Words"));
        QTRY_COMPARE_WITH_TIMEOUT(Drafts(f), 1, 6000);
        if (!editing && !save)
            f.boxes.Answer(QStringLiteral("Cancel Addition of Journal Entry?"), vbYes);
        (save ? button : w->journalTab->cmdCancel)->click();
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Viewing);
        QCOMPARE(Drafts(f), 0);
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
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        if (editing) {
            gCurrentEntryID =
                f.AddEntry(d.user, QDate(2002, 3, 1), QString(), QStringLiteral("Before"));
            w->journalTab->ShowEntry();
        }
        QTest::mouseClick(editing ? w->journalTab->cmdEdit : w->journalTab->cmdAdd, Qt::LeftButton);
        w->journalTab->rtfbDescription->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(w->journalTab->entryState(),
                 editing ? JournalTab::EntryState::Editing : JournalTab::EntryState::Adding);

        gIdleTicks = gLogOffTicks - 1;
        w->tmrLogOff_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!JournalWindow());
        QVERIFY(LoginWindow() && LoginWindow()->isVisible());
        QCOMPARE(Drafts(f), 1);
        QCOMPARE(Entries(f), editing ? 1 : 0);
        QVERIFY(f.boxes.shown.isEmpty());

        f.boxes.Answer(kUnsaved, vbYes);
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

    void accountDeletionTakesTheDraft()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        const qint64 bob = f.AddUser(QStringLiteral("Bob"), QStringLiteral("pw"));
        for (const qint64 user : {d.user, bob})
            f.Exec(QStringLiteral("INSERT INTO Draft(PrivacyID, DraftSaved, DraftEntry) VALUES (?, "
                                  "'2002-03-15T14:05:00', x'00')"),
                   {user});
        DeleteAccount(*f.db(), d.user);
        QCOMPARE(f.Scalar(QStringLiteral("SELECT group_concat(PrivacyID) FROM Draft")).toLongLong(),
                 bob);
    }
};

QTEST_MAIN(TestEntryDraft)
#include "test_entry_draft.moc"
