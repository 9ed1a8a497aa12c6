// The checks made before an entry is saved, and the questions about people
// and categories that are not in the pickers' lists.
#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/richtextbox.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "entry_desk.h"
#include "journal/frm_journal.h"
#include "lookup/lookup_tab.h"
#include "support/fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Fills in an entry on the journal tab, presses the button that saves it and reads the outcome
// from the status line, the message boxes shown and the stored row. A new entry is begun by
// StartEntry or a first click on cmdAdd and saved by the next click; an existing one is opened and
// saved by two clicks on cmdEdit. A refused save leaves the entry open, so a case can correct it
// and save again. Answers are queued before the click that raises the questions, and names are
// checked by stored id, since an active and an inactive item can share one name.
const QString kSmile = QStringLiteral("\U0001F600");

// Reads single ids as well as counts. A null or missing value comes back as 0, so a check against
// a real id fails on it.
qint64 Count(const Fixture& f, const QString& sql, const QVariantList& params = {})
{
    return f.Scalar(sql, params).toLongLong();
}

} // namespace

class TestEntryChecks : public QObject {
    Q_OBJECT

private slots:
    void fieldMessages_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("status");
        const QString ok = QStringLiteral("New Entry Added to Journal.");
        // Three spaces count as blank and not as an invalid date, so blanks are disregarded before
        // the date is parsed.
        QTest::newRow("blank date") << "   "
                                    << "t"
                                    << "x"
                                    << ""
                                    << "The Date is Blank.  MM/DD/YY  ";
        QTest::newRow("invalid date") << "hello"
                                      << "t"
                                      << "x"
                                      << ""
                                      << "The Date is Invalid.  MM/DD/YY  ";
        // Years far from the present are accepted: this row and the next allow no limit that would
        // shut out 1801 or 2999.
        QTest::newRow("far past") << "1/1/1801"
                                  << "t"
                                  << "x"
                                  << "" << ok;
        QTest::newRow("far future") << "12/31/2999"
                                    << "t"
                                    << "x"
                                    << "" << ok;
        // Messages are joined in the order date, title, text. Each ends in two spaces, which keep
        // it apart from the next, so the status line names all three fields at once.
        QTest::newRow("three blanks in order")
            << ""
            << "  "
            << " "
            << ""
            << "The Date is Blank.  MM/DD/YY  The Title Box is Blank.  Please Type A Title.  "
               "The Entry Box is Blank.  Please Type Your Entry.  ";
        QTest::newRow("title of 100") << "3/15/02" << QString(100, u'T') << "x"
                                      << "" << ok;
        QTest::newRow("title of 101")
            << "3/15/02" << QString(101, u'T') << "x"
            << ""
            << "The Title Box text is Too Long.  Maximum of 100 characters.  ";
        // 104 characters are typed, 2 + 100 + 2, yet the entry is saved: the limit applies to the
        // title without its outer blanks.
        QTest::newRow("title of 100 between blanks")
            << "3/15/02" << u"  "_s + QString(100, u'T') + u"  "_s << "x"
            << "" << ok;
        // The time is free text, as fifty nines are accepted, and it may be empty, as in the rows
        // above that save. Its length is what gets checked.
        QTest::newRow("time of 50") << "3/15/02"
                                    << "t"
                                    << "x" << QString(50, u'9') << ok;
        QTest::newRow("time of 51")
            << "3/15/02"
            << "t"
            << "x" << QString(51, u'9')
            << "The Time Box text is Too Long.  Maximum of 50 characters.  ";
    }
    void fieldMessages()
    {
        QFETCH(QString, date);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, time);
        QFETCH(QString, status);
        Fixture f;
        frmJournal* w = OpenDesk(f).w;
        StartEntry(w, title, text);
        // Date and time are set after StartEntry has opened the entry, so the values of the row
        // are the last ones written.
        w->journalTab->txtEntryDate->setText(date);
        w->journalTab->txtEntryTime->setText(time);
        const int beeps = BeepCount();
        w->journalTab->cmdAdd->click();
        QCOMPARE(w->lblStatus->text(), status);
        // The expected status decides the other checks. Text that does not begin with "New Entry"
        // means a refusal: the entry stays open, one beep sounds and no row is stored. Rows added
        // to the data must keep to this.
        const bool refused = !status.startsWith(QStringLiteral("New Entry"));
        QCOMPARE(gEntryBusy, refused);
        QCOMPARE(BeepCount() - beeps, refused ? 1 : 0);
        QCOMPARE(Count(f, QStringLiteral("SELECT COUNT(*) FROM Entry")), refused ? 0 : 1);
        if (refused) // the fields stand as typed
            QCOMPARE(w->journalTab->txtEntryTitle->text(), title);
    }

    // Limits count characters as a person sees them: an emoji, of two UTF-16
    // units, is one. Each text ends in one, typed as the keyboard gives it.
    void lengthsCountCharacters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("status");
        const QString ok = u"New Entry Added to Journal."_s;
        // 99 letters and the emoji are 100 characters but 101 UTF-16 units, so a check on
        // QString::size() would wrongly refuse this title.
        QTest::newRow("title of 100 ending in an emoji")
            << "txtEntryTitle" << QString(99, u'T') + kSmile << ok;
        // 100 letters and the emoji make 101 characters, one over the limit, so counting the emoji
        // as one does not let a longer title through.
        QTest::newRow("title of 101 ending in an emoji")
            << "txtEntryTitle" << QString(100, u'T') + kSmile
            << "The Title Box text is Too Long.  Maximum of 100 characters.  ";
        QTest::newRow("time of 50 ending in an emoji")
            << "txtEntryTime" << QString(49, u'9') + kSmile << ok;
        // The name of a new person has a length check of its own, reached only after the question
        // about adding it, so it needs its own row.
        QTest::newRow("new person of 100 ending in an emoji")
            << "dbcboEntryPerson" << QString(99, u'n') + kSmile << ok;
    }
    void lengthsCountCharacters()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, status);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        StartEntry(d.w, QStringLiteral("t"), QStringLiteral("x"));
        // Keys are sent to QApplication::focusWidget(), which is null unless a window of the
        // program is active.
        d.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.w));
        // The box column holds object names, and findChild gives null for a name that no widget
        // bears.
        auto* control = d.w->findChild<QWidget*>(box);
        control->setFocus();
        // Removes what StartEntry put in: with its "t" left, 99 letters and the emoji would make
        // 101 characters. The person picker is no QLineEdit, so the cast gives null and it is left
        // as it is.
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->clear();
        // The focus widget is used rather than control, since a picker may pass the focus to an
        // editor inside it. Chopping kSmile.size(), two units, takes off the whole emoji; it then
        // follows in one key event, so its two halves are never sent apart.
        QTest::keyClicks(QApplication::focusWidget(), typed.chopped(kSmile.size()));
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, kSmile,
                            Qt::NoModifier);
        f.boxes.Answer(QStringLiteral("NEW Person/Group Detected"), vbYes);
        d.w->journalTab->cmdAdd->click();
        QCOMPARE(d.w->lblStatus->text(), status);
        // The person is found through the id on the saved entry, which checks the link and the
        // spelling together. The expected list holds the name alone, although the query selects
        // PersonID as well.
        if (box == u"dbcboEntryPerson"_s)
            QCOMPARE(f.Opened(u"SELECT PersonName, PersonID FROM Person WHERE PersonID = "
                              u"(SELECT EntryPersonID FROM Entry)"_s),
                     QVariantList{typed});
    }

    void trailingEmptyLinesGoMiddleOnesStay()
    {
        Fixture f;
        frmJournal* w = OpenDesk(f).w;
        StartEntry(w, QStringLiteral("Lines"), QStringLiteral("one\n\ntwo\n\n\n"));
        w->journalTab->cmdAdd->click();
        // The three line breaks at the end are gone, the empty line between the words is kept, and
        // Text() gives each break as \r\n.
        QCOMPARE(w->journalTab->rtfbDescription->Text(), QStringLiteral("one\r\n\r\ntwo"));
        // A fresh box loaded from the stored text shows that the saved copy was trimmed too, and
        // not just the text on the screen.
        RichTextBox back;
        back.setTextRTF(f.Opened(QStringLiteral("SELECT EntryDescription, EntryID FROM Entry"))
                            .value(0)
                            .toString());
        QCOMPARE(back.Text(), QStringLiteral("one\r\n\r\ntwo"));
    }

    // The tidy-up of a refused save keeps the document: a pasted picture
    // stays, and Ctrl+Z takes back the tidy-up and then the typing.
    void refusedSaveKeepsPicturesAndUndo()
    {
        Fixture f;
        frmJournal* w = OpenDesk(f).w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // This click opens a new entry; the later click on the same button tries to save it.
        QTest::mouseClick(w->journalTab->cmdAdd, Qt::LeftButton);
        RichTextBox* box = w->journalTab->rtfbDescription;
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dear diary"));
        // A picture copied from a web page comes as HTML.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The picture has to exist as a file, because the pasted HTML only refers to it by its
        // address.
        const QString file = f.folder() + u"/picture.png"_s;
        QVERIFY(picture.save(file));
        // Not deleted here: the clipboard takes ownership in setMimeData.
        auto* copied = new QMimeData;
        copied->setHtml(u"<img src=\""_s + QUrl::fromLocalFile(file).toString() + u"\">"_s);
        QApplication::clipboard()->setMimeData(copied);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // In plain text a picture is a single object replacement character, and the two Return
        // keys are the two line breaks.
        const QString typed = u"Dear diary"_s + QChar::ObjectReplacementCharacter + u"\n\n"_s;
        QCOMPARE(box->toPlainText(), typed);

        QTest::mouseClick(w->journalTab->cmdAdd, Qt::LeftButton); // no title
        QCOMPARE(w->journalTab->entryState(), JournalTab::EntryState::Adding);
        // Just the two line breaks at the end are dropped; the words and the picture's character
        // must still be there. Setting the text anew would lose the picture and the undo history.
        QCOMPARE(box->toPlainText(), typed.chopped(2));
        // Puts the focus back into the text, so that Ctrl+Z reaches this box and not the button or
        // a field the refusal turned to.
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        // Only a shorter text is asked for, because Qt decides how much typing one undo step
        // covers.
        QVERIFY(box->toPlainText().size() < typed.size());
    }

    void inactivePerson_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << "Old pal" << int(vbYes);
        // The name must be found whatever its letter case, and the picker must then show the
        // stored spelling, "Old pal".
        QTest::newRow("Yes, other letter case") << "OLD PAL" << int(vbYes);
        QTest::newRow("No") << "Old pal" << int(vbNo);
    }
    void inactivePerson()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        StartEntry(d.w, QStringLiteral("t"), QStringLiteral("x"));
        d.w->journalTab->dbcboEntryPerson->setText(typed);
        f.boxes.Answer(QStringLiteral("Inactive Person/Group Detected"), answer);
        d.w->journalTab->cmdAdd->click();

        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(
            f.boxes.shown[0].text,
            QStringLiteral("The Person/Group you selected is INACTIVE.\r\n\r\n"
                           "Do you wish to Save this entry tagged to an Inactive Person/Group?"));
        // No is the default, so pressing Enter without reading does not tag the entry to an
        // inactive person.
        QCOMPARE(f.boxes.shown[0].defaultButton(), int(vbNo));
        if (answer == vbYes) {
            QCOMPARE(d.w->journalTab->dbcboEntryPerson->Text(), QStringLiteral("Old pal"));
            QCOMPARE(Count(f, QStringLiteral("SELECT EntryPersonID FROM Entry")), d.oldPal);
        } else {
            QCOMPARE(d.w->lblStatus->text(),
                     QStringLiteral("The Inactive Person/Group selection should be changed.  "));
            QVERIFY(gEntryBusy);
        }
    }

    // A name typed with blanks around it names the item it would without
    // them: an active one is taken without a question, an inactive one asks.
    void namesTypedWithBlanks_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("item");
        QTest::newRow("active category, blank after") << "dbcboEntryCat"
                                                      << "Work " << QStringList{} << "Work";
        QTest::newRow("active person, blanks around") << "dbcboEntryPerson"
                                                      << "  Mum  " << QStringList{} << "Mum";
        // The reverse of the row above: here the stored name has the blanks and the typed one has
        // none, so both sides must be compared without them.
        QTest::newRow("person stored with blanks") << "dbcboEntryPerson"
                                                   << "Bob" << QStringList{} << " Bob ";
        QTest::newRow("inactive category, blanks around")
            << "dbcboEntryCat"
            << " School " << QStringList{u"Inactive Category Detected"_s} << "School";
    }
    void namesTypedWithBlanks()
    {
        QFETCH(QString, picker);
        QFETCH(QString, typed);
        QFETCH(QStringList, titles);
        QFETCH(QString, item);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        // Another tool may have stored a name with blanks around it.
        const qint64 bob =
            f.Exec(u"INSERT INTO Person(PersonName, PrivacyID, Inactive) VALUES (' Bob ', ?, 0)"_s,
                   {d.user});
        // Keys are the names exactly as stored, so " Bob " keeps its blanks. A name missing here
        // would give 0, which is the id of none of these items.
        const QHash<QString, qint64> ids = {
            {u"Work"_s, d.work}, {u"Mum"_s, d.mum}, {u"School"_s, d.school}, {u" Bob "_s, bob}};
        // Leaving People/Category reads the pickers' lists again.
        d.w->sstabMain->setCurrentIndex(frmJournal::TabPeople);
        d.w->sstabMain->setCurrentIndex(frmJournal::TabJournal);
        // Begun only after the tab change, so that the pickers already know Bob, who was added by
        // SQL.
        StartEntry(d.w, QStringLiteral("t"), QStringLiteral("x"));
        auto* list = d.w->findChild<DBCombo*>(picker);
        d.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.w));
        list->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        // Queued in each row, though only the inactive category asks. The titles column is what
        // proves that the active names raised no question.
        f.boxes.Answer(QStringLiteral("Inactive Category Detected"), vbYes);
        d.w->journalTab->cmdAdd->click();
        QCOMPARE(f.boxes.Titles(), titles);
        QCOMPARE(d.w->lblStatus->text(), QStringLiteral("New Entry Added to Journal."));
        const QString column = picker == u"dbcboEntryCat"_s ? u"EntryCatID"_s : u"EntryPersonID"_s;
        QCOMPARE(Count(f, u"SELECT %1 FROM Entry"_s.arg(column)), ids.value(item));
    }

    void newCategoryIsAddedAtOnceAndAskedOnce()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        frmJournal* w = d.w;
        // Gives the Lookup picker a choice to lose; otherwise the later check that it was emptied
        // would prove nothing.
        w->lookupTab->dbcboCat->setText(QStringLiteral("Work"));
        StartEntry(w, QString(), QStringLiteral("x")); // no title: refused
        // The apostrophe would break SQL text that had the name pasted into it, and the brackets
        // would change its meaning as a pattern. The outer blanks must not be stored.
        w->journalTab->dbcboEntryCat->setText(QStringLiteral("  O'Brien's [pub] "));
        f.boxes.Answer(QStringLiteral("NEW Category Detected"), vbYes);
        w->journalTab->cmdAdd->click();

        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].text, QStringLiteral("The Category you selected is NEW.\r\n\r\n"
                                                       "Do you wish to ADD this NEW Category?"));
        // The title alone is complained of. The category has been added by now even though the
        // entry itself was refused.
        QCOMPARE(w->lblStatus->text(),
                 QStringLiteral("The Title Box is Blank.  Please Type A Title.  "));
        // Looks only among this user's active categories, so a match also shows that the new one
        // was given to the right user and is in use.
        const qint64 added =
            f.Find(QStringLiteral("SELECT * FROM Category WHERE PrivacyID=%1 AND Inactive=0")
                       .arg(d.user),
                   QStringLiteral("CategoryName = ?"), QStringLiteral("O'Brien's [pub]"),
                   QStringLiteral("CategoryID"))
                .toLongLong();
        QVERIFY(added > 0);
        // The picker must stand on the new item and not merely hold its text, so that the second
        // save finds a known category.
        QVERIFY(w->journalTab->dbcboEntryCat->MatchedWithList());
        QCOMPARE(w->journalTab->dbcboEntryCat->BoundText(), QString::number(added));
        QCOMPARE(w->lookupTab->dbcboCat->Text(), QString()); // the Lookup picker was emptied
        QVERIFY(w->lookupTab->dbcboCat->findText(QStringLiteral("O'Brien's [pub]")) >= 0);

        w->journalTab->txtEntryTitle->setText(QStringLiteral("Now titled"));
        w->journalTab->cmdAdd->click();
        // Still one box after the second save: the category counts as known and is not asked about
        // again.
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(w->lblStatus->text(), QStringLiteral("New Entry Added to Journal."));
        QCOMPARE(Count(f, QStringLiteral("SELECT EntryCatID FROM Entry")), added);
        // Saving twice must not have stored the name twice.
        QCOMPARE(f.Opened(QStringLiteral("SELECT CategoryName FROM Category"))
                     .count(QStringLiteral("O'Brien's [pub]")),
                 1);
    }

    void newNamesRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("status");
        QTest::newRow("No") << "Cousin" << int(vbNo) << QStringList{u"NEW Person/Group Detected"_s}
                            << "The NEW Person/Group selection NOT Added.  ";
        // Yes has to be answered first: the length is looked at only once the user wants the name
        // added, so two boxes appear in this order.
        QTest::newRow("101 characters")
            << QString(101, u'n') << int(vbYes)
            << QStringList{u"NEW Person/Group Detected"_s, u"NEW Person/Group Name Too Long"_s}
            << "New Person/Group Name is Too Long (100 Max).  ";
    }
    void newNamesRefused()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QStringList, titles);
        QFETCH(QString, status);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        StartEntry(d.w, QStringLiteral("t"), QStringLiteral("x"));
        d.w->journalTab->dbcboEntryPerson->setText(typed);
        f.boxes.Answer(QStringLiteral("NEW Person/Group Detected"), answer);
        f.boxes.Answer(QStringLiteral("NEW Person/Group Name Too Long"), vbOK);
        d.w->journalTab->cmdAdd->click();
        QCOMPARE(f.boxes.Titles(), titles);
        // Only the long name raises a second box; without this condition the No row would index
        // past the end of the list.
        if (titles.size() > 1)
            QCOMPARE(f.boxes.shown[1].text,
                     QStringLiteral("The NEW Person/Group you entered is longer than 100 "
                                    "characters.\r\n\r\nYou must shorten the Name."));
        QCOMPARE(d.w->lblStatus->text(), status);
        QCOMPARE(Count(f, QStringLiteral("SELECT COUNT(*) FROM Person")), 3); // None, Mum, Old pal
        // A refused name holds back the whole entry, not just its tag.
        QCOMPARE(Count(f, QStringLiteral("SELECT COUNT(*) FROM Entry")), 0);
    }

    void inactiveCategoryByOtherLetterCase()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        StartEntry(d.w, QStringLiteral("t"), QStringLiteral("x"));
        d.w->journalTab->dbcboEntryCat->setText(QStringLiteral("school"));
        f.boxes.Answer(QStringLiteral("Inactive Category Detected"), vbYes);
        d.w->journalTab->cmdAdd->click();
        // No question about a new category may appear: "school" has to be recognised as the stored
        // "School" before it could count as new.
        QCOMPARE(f.boxes.Titles(), QStringList{QStringLiteral("Inactive Category Detected")});
        QCOMPARE(d.w->journalTab->dbcboEntryCat->Text(), QStringLiteral("School"));
        QCOMPARE(Count(f, QStringLiteral("SELECT EntryCatID FROM Entry")), d.school);
    }

    // An entry tagged with inactive items that share their names with active
    // ones keeps them when only its title is edited; the category is left
    // untouched in every row.
    void inactiveTwinKept_data()
    {
        QTest::addColumn<QString>("typedPerson"); // empty: the picker is left alone
        QTest::addColumn<bool>("keepsPerson");
        QTest::newRow("title only") << QString() << true;
        // Typing exactly the name the entry already carries keeps the inactive person, although an
        // active "Mum" exists too.
        QTest::newRow("same name typed again") << "Mum" << true;
        // "MUM" is not the remembered spelling, so it is looked up like any typed name and finds
        // the active Mum, d.mum. She is active, so no question is asked.
        QTest::newRow("other letter case names the active one") << "MUM" << false;
    }
    void inactiveTwinKept()
    {
        QFETCH(QString, typedPerson);
        QFETCH(bool, keepsPerson);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        // The table name also gives the name column: "Person" fills both places of %1 and makes
        // Person(PersonName, ...). The id of the new row is returned.
        const auto addInactive = [&](const QString& table, const QString& name) {
            return f.Exec(
                u"INSERT INTO %1(%1Name, PrivacyID, Inactive) VALUES (?, ?, 1)"_s.arg(table),
                {name, d.user});
        };
        const qint64 oldMum = addInactive(u"Person"_s, u"Mum"_s);
        const qint64 oldWork = addInactive(u"Category"_s, u"Work"_s);
        const qint64 entry =
            f.AddEntry(d.user, QDate(2002, 3, 1), QString(), u"t"_s, oldMum, oldWork);
        gCurrentEntryID = entry;
        d.w->journalTab->ShowEntry();
        QCOMPARE(d.w->journalTab->dbcboEntryPerson->Text(), u"Mum"_s);
        // Both twins read "Mum" in the picker, so only the id tells which of them the tab has
        // loaded.
        QCOMPARE(gEntryPersonID, oldMum);

        d.w->journalTab->cmdEdit->click();
        d.w->journalTab->txtEntryTitle->setText(u"Retitled"_s);
        if (!typedPerson.isEmpty())
            d.w->journalTab->dbcboEntryPerson->setText(typedPerson);
        d.w->journalTab->cmdEdit->click();

        // Inactive items normally raise a question; those the entry already had must not, or each
        // small edit would ask again.
        QCOMPARE(f.boxes.Titles(), QStringList{});
        QCOMPARE(d.w->lblStatus->text(), u"Changes to Entry Saved to Journal."_s);
        QCOMPARE(EntryColumn(f, entry, u"EntryTitle"_s).toString(), u"Retitled"_s);
        QCOMPARE(EntryColumn(f, entry, u"EntryPersonID"_s).toLongLong(),
                 keepsPerson ? oldMum : d.mum);
        QCOMPARE(EntryColumn(f, entry, u"EntryCatID"_s).toLongLong(), oldWork);
    }

    // An inactive name stored with blanks around it (by another tool) stays
    // the entry's when only its title is edited.
    void rememberedNameStoredWithBlanks()
    {
        Fixture f;
        EntryDesk d = OpenDesk(f);
        // Stored as " Old ", inactive and with no active twin, so the entry can keep it without a
        // question only if it is recognised as its own category.
        const qint64 old = f.Exec(u"INSERT INTO Category(CategoryName, PrivacyID, Inactive) "
                                  u"VALUES (' Old ', ?, 1)"_s,
                                  {d.user});
        const qint64 entry = f.AddEntry(d.user, QDate(2002, 3, 1), QString(), u"t"_s, 0, old);
        gCurrentEntryID = entry;
        d.w->journalTab->ShowEntry();
        d.w->journalTab->cmdEdit->click();
        d.w->journalTab->txtEntryTitle->setText(u"Retitled"_s);
        d.w->journalTab->cmdEdit->click();
        QCOMPARE(f.boxes.Titles(), QStringList{});
        QCOMPARE(d.w->lblStatus->text(), u"Changes to Entry Saved to Journal."_s);
        QCOMPARE(EntryColumn(f, entry, u"EntryCatID"_s).toLongLong(), old);
    }

    // The remembered name is no pattern: "Sch*" does not stand for "Schedule".
    void rememberedNameComparedExactly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("same name") << "Sch*" << QStringList{};
        // Not the remembered spelling, so the ordinary lookup takes over. It ignores letter case,
        // finds the inactive "Sch*" and asks; after Yes the entry still has the same id.
        QTest::newRow("other letter case")
            << "SCH*" << QStringList{u"Inactive Category Detected"_s};
        // Read as a pattern, "Sch*" would cover this name and the old category would be kept in
        // silence. It must count as new and be added instead.
        QTest::newRow("matched by the pattern")
            << "Schedule" << QStringList{u"NEW Category Detected"_s};
    }
    void rememberedNameComparedExactly()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, titles);
        Fixture f;
        EntryDesk d = OpenDesk(f);
        const qint64 starred =
            f.Exec(QStringLiteral("INSERT INTO Category(CategoryName, PrivacyID, Inactive) "
                                  "VALUES ('Sch*', ?, 1)"),
                   {d.user});
        gCurrentEntryID =
            f.AddEntry(d.user, QDate(2002, 3, 1), QString(), QStringLiteral("t"), 0, starred);
        d.w->journalTab->ShowEntry();
        QCOMPARE(gEntryCatName, QStringLiteral("Sch*"));
        d.w->journalTab->cmdEdit->click();
        d.w->journalTab->dbcboEntryCat->setText(typed);
        // Both answers are queued in each row; the titles column tells which question, if either,
        // was really asked.
        f.boxes.Answer(QStringLiteral("Inactive Category Detected"), vbYes);
        f.boxes.Answer(QStringLiteral("NEW Category Detected"), vbYes);
        d.w->journalTab->cmdEdit->click();
        QCOMPARE(f.boxes.Titles(), titles);
        // The id of "Schedule" exists only once the save has added it, so it is looked up
        // afterwards. The other two rows expect the inactive category the entry began with.
        const qint64 expected =
            typed == QStringLiteral("Schedule")
                ? f.Find(QStringLiteral("SELECT * FROM Category"),
                         QStringLiteral("CategoryName = ?"), QStringLiteral("Schedule"),
                         QStringLiteral("CategoryID"))
                      .toLongLong()
                : starred;
        // Without this check a failed lookup would give 0, and so would an entry saved without a
        // category, and the comparison below would pass.
        QVERIFY(expected > 0);
        QCOMPARE(Count(f, QStringLiteral("SELECT EntryCatID FROM Entry")), expected);
    }
};

// Each _data slot above feeds the slot of the same name, which runs once for each of its rows with
// a Fixture of its own.
QTEST_MAIN(TestEntryChecks)
#include "test_entry_checks.moc"
