// Showing a stored entry on the Journal tab and clearing the tab.
#include "controls/dbcombo.h"
#include "controls/richtextbox.h"
#include "controls/widget_colours.h"
#include "engine/main_module.h"
#include "entries/journal_tab.h"
#include "entry_desk.h"
#include "journal/frm_journal.h"
#include "support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>
#include <QtTest>

#include <cmath>

namespace {

// The contrast of two colours as a screen shows them, 1 (none) to 21.
double Contrast(const QColor& a, const QColor& b)
{
    // Turns a colour into its brightness to the eye, from 0 for black to 1 for white. The stored
    // parts are not proportional to light and are made so first: a part of 0.5 gives about 0.21.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double x = luminance(a);
    const double y = luminance(b);
    // Taking the larger value on top makes the order of the two colours unimportant, and the 0.05
    // keeps black from dividing by zero. White against black gives 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// How much dark paint a picture holds.
double Ink(const QImage& picture)
{
    // An opaque black pixel adds 1, a half-transparent black one 0.5, and a white or fully
    // transparent one nothing. Sums compare fairly only between pictures of the same size.
    double ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            ink += c.alphaF() * (1.0 - c.lightnessF());
        }
    return ink;
}

} // namespace

// Stores entries straight in the database, sets gCurrentEntryID and lets ShowEntry fill the tab,
// then reads the fields and the globals it leaves. ShowEntry takes no argument, so the global has
// to be set before the call. Other tests look at how the tab is drawn while an entry is viewed,
// and the last one checks that ClearEntry returns it to the defaults. Start is called at the
// beginning of each test and keeps the user's number in m_user for the rows that are added.
class TestShowEntry : public QObject {
    Q_OBJECT

    qint64 m_user = 0;
    frmJournal* Start(Fixture& f)
    {
        // Person 2 active, 3 inactive; category 2 active, 3 inactive, 4 another user's.
        const EntryDesk desk = OpenDesk(f);
        m_user = desk.user;
        // The pickers test expects this category to get number 4, so it has to be the next one
        // added after those of OpenDesk.
        f.Exec(QStringLiteral(
            "INSERT INTO Category(CategoryName, PrivacyID, Inactive) VALUES ('Theirs', 99, 0)"));
        return desk.w;
    }

private slots:
    // "stored" is the number written in the entry, "text" what the box should show, and "name" and
    // "id" what should be left in gEntryCatName and gEntryCatID. An active category leaves an
    // empty name and -1. An inactive, missing or foreign one leaves its shown text and its own
    // number, and no category at all leaves 0.
    void pickers_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("id");
        QTest::newRow("active") << qint64(2) << "Work"
                                << "" << qint64(-1);
        QTest::newRow("inactive") << qint64(3) << "School"
                                  << "School" << qint64(3);
        QTest::newRow("none") << qint64(0) << ""
                              << "" << qint64(0);
        QTest::newRow("missing") << qint64(77) << "Not Found"
                                 << "Not Found" << qint64(77);
        // The row exists but belongs to another user, so it has to look the same as a missing one
        // and its name must not appear.
        QTest::newRow("another user's") << qint64(4) << "Not Found"
                                        << "Not Found" << qint64(4);
    }
    void pickers()
    {
        QFETCH(qint64, stored);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(qint64, id);
        Fixture f;
        frmJournal* w = Start(f);
        // One number serves as both person and category, so each data row checks both boxes.
        gCurrentEntryID = f.AddEntry(m_user, QDate(2002, 3, 1), QStringLiteral("1000"),
                                     QStringLiteral("t"), stored, stored);
        w->journalTab->ShowEntry();
        QCOMPARE(w->journalTab->dbcboEntryCat->Text(), text);
        QCOMPARE(gEntryCatName, name);
        QCOMPARE(gEntryCatID, id);
        // The same numbers as people: 2 active, 3 inactive.
        QCOMPARE(w->journalTab->dbcboEntryPerson->Text(), stored == 2   ? QStringLiteral("Mum")
                                                          : stored == 3 ? QStringLiteral("Old pal")
                                                                        : text);
    }

    // A title longer than its box is shown from its first character.
    void longTitleShownFromItsStart()
    {
        Fixture f;
        frmJournal* w = Start(f);
        // 18 + 60 + 14 = 92 characters, meant to be wider than the box.
        const QString title = QStringLiteral("Start of the day: ") + QString(60, u'x') +
                              QStringLiteral(" the end of it");
        gCurrentEntryID = f.AddEntry(m_user, QDate(2002, 3, 15), QStringLiteral("0900"), title);
        w->journalTab->ShowEntry();
        QCOMPARE(w->journalTab->txtEntryTitle->text(), title);
        // QLineEdit puts the cursor at the end of a text it is given, which would scroll a long
        // title to its last part. The cursor at 0 keeps the beginning in sight.
        QCOMPARE(w->journalTab->txtEntryTitle->cursorPosition(), 0);
        SaveShot(w->journalTab->fraEntry, QStringLiteral("long_title"));
    }

    // Shows an entry with some columns filled in awkwardly and the rest left null.
    void fieldsAndNulls()
    {
        Fixture f;
        frmJournal* w = Start(f);
        // The columns not named here, among them the person and the other two ratings, stay null.
        // The spaces around the time and the title have to be gone when they are shown. Exec
        // returns the number of the new row.
        gCurrentEntryID = f.Exec(
            QStringLiteral("INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, "
                           "EntryDescription, EntryLock, "
                           "PRating) VALUES (?, '2002-03-15', ' 1405 ', '  Spring ', ?, 1, '7.5')"),
            {m_user,
             QStringLiteral(
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello \\b bold\\b0\\par }")});
        // Hidden beforehand, so that the check at the end shows that ShowEntry itself brings the
        // button back.
        w->journalTab->cmdEdit->hide();
        w->journalTab->ShowEntry();
        QCOMPARE(w->journalTab->txtEntryDate->text(), QStringLiteral("3/15/2002"));
        QCOMPARE(w->journalTab->lblDay->text(), QStringLiteral("Fri"));
        QCOMPARE(w->journalTab->txtEntryTime->text(), QStringLiteral("1405"));
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("Spring"));
        QVERIFY(w->journalTab->rtfbDescription->Text().startsWith(QStringLiteral("Hello bold")));
        QVERIFY(w->journalTab->chkEntryLock->isChecked());
        // The rating is stored as the text 7.5 and the slider has whole steps, so it ends on 8.
        // The two null ratings below rest at 5.
        QCOMPARE(w->journalTab->sldPhysical->value(), 8);
        QCOMPARE(w->journalTab->sldEmotional->value(), 5);
        QCOMPARE(w->journalTab->sldIntellectual->value(), 5);
        QCOMPARE(w->journalTab->rtfbDescription->SelStart(), 0);
        QCOMPARE(w->journalTab->rtfbDescription->SelLength(), 0);
        // isHidden() tells whether the button itself was hidden, whereas isVisible() would also
        // depend on its parents being shown.
        QVERIFY(!w->journalTab->cmdEdit->isHidden() && !w->journalTab->cmdDelete->isHidden());
        // A null person counts as none and gives 0.
        QCOMPARE(gEntryPersonID, 0);
    }

    // The two cases differ: with number 0 ShowEntry changes nothing, while a number without a row
    // keeps the fields but still shows the buttons.
    void nothingChosenOrMissing()
    {
        Fixture f;
        frmJournal* w = Start(f);
        w->journalTab->txtEntryTitle->setText(QStringLiteral("kept"));
        w->journalTab->cmdEdit->hide();
        gCurrentEntryID = 0;
        w->journalTab->ShowEntry();
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("kept"));
        QVERIFY(w->journalTab->cmdEdit->isHidden());
        gCurrentEntryID = 999; // no such row: fields stay, the buttons show
        w->journalTab->ShowEntry();
        QCOMPARE(w->journalTab->txtEntryTitle->text(), QStringLiteral("kept"));
        QVERIFY(!w->journalTab->cmdEdit->isHidden());
    }

    // While an entry is only viewed its fields take no changes but read as
    // well as while it is edited; the toolbar looks out of use.
    void viewedEntryReadsWell_data()
    {
        // "control" is an object name. The other two are palette roles kept as int: input fields
        // are drawn as Text on Base, captions and frames as WindowText on Window.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("fore");
        QTest::addColumn<int>("back");
        const int text = QPalette::Text, base = QPalette::Base;
        const int caption = QPalette::WindowText, window = QPalette::Window;
        QTest::newRow("date") << "txtEntryDate" << text << base;
        QTest::newRow("weekday") << "lblDay" << caption << window;
        QTest::newRow("time") << "txtEntryTime" << text << base;
        QTest::newRow("title") << "txtEntryTitle" << text << base;
        QTest::newRow("person") << "dbcboEntryPerson" << text << base;
        QTest::newRow("category") << "dbcboEntryCat" << text << base;
        QTest::newRow("caption Date") << "Label1" << caption << window;
        QTest::newRow("caption Person/ Group") << "Label8" << caption << window;
        QTest::newRow("protection") << "chkEntryLock" << caption << window;
        QTest::newRow("ratings frame") << "fraRatings" << caption << window;
        QTest::newRow("rating scale") << "Label28" << caption << window;
    }
    void viewedEntryReadsWell()
    {
        QFETCH(QString, control);
        QFETCH(int, fore);
        QFETCH(int, back);
        Fixture f;
        frmJournal* w = Start(f);
        gCurrentEntryID = f.AddEntry(m_user, QDate(2002, 3, 14), QStringLiteral("0815"),
                                     QStringLiteral("Breakfast with Mum"), 2, 2);
        w->journalTab->ShowEntry();
        SaveShot(w, QStringLiteral("journal_viewing"));

        auto* widget = w->findChild<QWidget*>(control);
        QVERIFY(widget);
        // Read-only, not disabled: drawn in the colours it has while edited.
        QVERIFY(widget->isEnabled());
        const QPalette palette = widget->palette();
        // Measures the widget's own active colours. 4.5 is the customary minimum for text of
        // normal size: black on white gives 21 and passes, middle grey (128, 128, 128) on white
        // gives about 3.9 and fails.
        QVERIFY(Contrast(palette.color(QPalette::Active, QPalette::ColorRole(fore)),
                         palette.color(QPalette::Active, QPalette::ColorRole(back))) >= 4.5);
    }

    // No entry has been opened here; the toolbar is already disabled after the sign-in.
    void toolbarLooksOutOfUseWhileViewing()
    {
        Fixture f;
        frmJournal* w = Start(f);
        QVERIFY(!w->journalTab->tbToolBar->isEnabled());
        const QPalette usual = DesignedPalette();
        // The lists on the toolbar have to keep the usual disabled text colour, unlike the viewed
        // fields, which stay easy to read.
        for (QComboBox* list :
             {w->journalTab->cboFonts, w->journalTab->cboFontSize, w->journalTab->cboFontColor})
            QCOMPARE(list->palette().color(QPalette::Disabled, QPalette::Text),
                     usual.color(QPalette::Disabled, QPalette::Text));
        for (const char* key : {"Bold", "Cut", "Help"}) {
            const QIcon icon = w->journalTab->ToolbarButton(QString::fromLatin1(key))->icon();
            const double shown = Ink(icon.pixmap(16, QIcon::Normal).toImage());
            // Both pictures are asked for at the same size, so their ink can be compared: an icon
            // with 60 has to drop below 30. An empty icon fails as well, since 0 is not less than
            // 0.
            QVERIFY(Ink(icon.pixmap(16, QIcon::Disabled).toImage()) < shown / 2);
        }
    }

    // The captions end a few pixels before the tracks and show whole.
    void ratingCaptionsClearOfTheTracks()
    {
        Fixture f;
        frmJournal* w = Start(f);
        // Pairs each caption's object name with the slider it belongs to.
        const std::pair<const char*, QSlider*> ratings[] = {
            {"Label24", w->journalTab->sldPhysical},
            {"Label23", w->journalTab->sldEmotional},
            {"Label25", w->journalTab->sldIntellectual}};
        for (const auto& [name, slider] : ratings) {
            auto* caption = w->findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(caption);
            // contentsRect() leaves out frame and margins, so this is the room the text really
            // has.
            QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <=
                    caption->contentsRect().width());
            // A caption at 10 that is 60 wide ends at 70, so its slider may begin at 74 but not at
            // 73. Both positions count from the parent, so the two have to share one.
            QVERIFY(slider->x() - (caption->x() + caption->width()) >= 4);
        }
    }

    void clearUsesTheFontDefaults()
    {
        Fixture f;
        frmJournal* w = Start(f);
        // Changed after the window is up, so the size and colour checked below can only come from
        // ClearEntry reading these globals when it is called.
        gFontSize = 14;
        gFontColor = QStringLiteral("Blue");
        // This number, the title and the rating are leftovers that have to disappear.
        gCurrentEntryID = 5;
        w->journalTab->txtEntryTitle->setText(QStringLiteral("old"));
        w->journalTab->sldPhysical->setValue(9);
        w->journalTab->ClearEntry();
        QVERIFY(w->journalTab->txtEntryTitle->text().isEmpty());
        QCOMPARE(gCurrentEntryID, 0);
        QCOMPARE(w->journalTab->sldPhysical->value(), 5);
        QVERIFY(w->journalTab->ToolbarButton(QStringLiteral("Bold"))->isChecked());
        // The button and the text are both checked, because one could be reset without the other.
        QCOMPARE(w->journalTab->rtfbDescription->SelBold(), QVariant(true));
        QCOMPARE(w->journalTab->cboFontSize->currentText(), QStringLiteral("14"));
        QCOMPARE(w->journalTab->cboFontColor->currentText(), QStringLiteral("Blue"));
        // Blue is in the highest byte and red in the lowest, so blue is 0xFF0000.
        QCOMPARE(w->journalTab->rtfbDescription->SelColor(), QVariant(qint64(0xFF0000)));
        QCOMPARE(w->journalTab->rtfbDescription->SelFontSize().toDouble(), 14.0);
        QVERIFY(w->journalTab->cmdEdit->isHidden() && w->journalTab->cmdDelete->isHidden());
        QCOMPARE(w->journalTab->dbcboEntryCat->Text(), QString());
    }
};

// Runs the private slots in the order of their declaration, each _data function feeding the test
// of the same name.
QTEST_MAIN(TestShowEntry)
#include "test_show_entry.moc"
