/*
 * Fills, empties and prints the entry part of the Journal tab. ShowEntry reads the row of
 * gCurrentEntryID through datTemp into gEntryRS, copies its values to the controls and closes it.
 * ShowPicker looks up names through the second control, datTemp2, because gEntryRS is still open
 * on the first. ClearEntry brings the same controls to a blank entry and sets gCurrentEntryID to
 * 0, which ShowEntry takes as nothing to show.
 */
#include "entries/journal_tab.h"

#include "controls/controls.h"
#include "controls/dbcombo.h"
#include "controls/richtextbox.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "entries/entry_pickers.h"
#include "entries/font_colours.h"
#include "journal_file/ratings.h"
#include "journal_file/statements.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "privacy/row_seals.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// Null becomes an empty text, and blanks around a stored value are dropped.
QString TextOf(const QVariant& value)
{
    return value.isValid() ? Trim(value.toString()) : QString();
}

// The leading number of a value's text, 0 for Null or none.
qint64 NumberOf(const QVariant& value)
{
    return value.isValid() ? qint64(Val(value.toString())) : 0;
}

// What the picker shows for a stored person or category, and the two
// variables that tell validation and saving whether it is off the list.
void ShowPicker(const EntryPicker& s, DataControl* finder, qint64 stored)
{
    // The key goes in first, because MatchedWithList then tells whether the list has a row for it.
    // With a stored 7 that is not in the list, the look-up below runs over all the account's rows.
    s.picker->setBoundText(QString::number(stored));
    const bool matched = s.picker->MatchedWithList();
    if (stored > 0 && !matched) {
        finder->Open(FixedStatement(s.allRowsStatement, gPrivacyID));
        auto rs = finder->Recordset();
        rs->FindFirst(s.keyColumn + QStringLiteral(" =") + QString::number(stored));
        if (!rs->NoMatch()) {
            *s.rememberedName = rs->Fields(s.nameColumn).Value().toString();
            *s.rememberedId = rs->Fields(s.keyColumn).Value().toLongLong();
        } else {
            *s.rememberedName = QStringLiteral("Not Found");
            *s.rememberedId = stored;
        }
        // The list cannot supply this name, so it is put in as text. The remembered pair must hold
        // the same name, since CheckPicker accepts the picker unasked while it shows the
        // remembered name.
        s.picker->setText(*s.rememberedName);
        rs->Close();
    } else if (stored == 0 && !matched) {
        // 0 stands for no person or category: the text is blank and the remembered id is 0.
        s.picker->setText(QString());
        s.rememberedName->clear();
        *s.rememberedId = 0;
    } else {
        // A remembered id of -1 means there is no off-list name and the picker's own selection
        // counts.
        s.rememberedName->clear();
        *s.rememberedId = -1;
    }
}

} // namespace

void JournalTab::ShowEntry()
{
    // With no current entry the controls keep what they show.
    if (gCurrentEntryID < 1)
        return;
    datTemp->Open(FixedStatement(Query::OneEntry, gCurrentEntryID));
    gEntryRS = datTemp->Recordset();
    if (gEntryRS->RecordCount() > 0) {
        const auto field = [](const char* name) {
            return gEntryRS->Fields(QString::fromLatin1(name)).Value();
        };
        const QVariant date = field("EntryDate");
        txtEntryDate->setText(date.isValid() ? ShortDate(date.toDate()) : QString());
        // The weekday comes from the text just placed in the date box, so a missing or unreadable
        // date leaves it blank.
        const auto typed = ReadDate(txtEntryDate->text());
        lblDay->setText(typed ? FormatDateTime(*typed, u"ddd") : QString());
        txtEntryTime->setText(TextOf(field("EntryTime")));
        txtEntryTitle->setText(TextOf(field("EntryTitle")));
        txtEntryTitle->setCursorPosition(0); // a long title is read from its start
        rtfbDescription->setTextRTF(field("EntryDescription").toString());
        chkEntryLock->setChecked(field("EntryLock").toBool());
        sldPhysical->setValue(RatingOf(field("PRating")));
        sldEmotional->setValue(RatingOf(field("ERating")));
        sldIntellectual->setValue(RatingOf(field("IRating")));
        ShowPicker(CategoryPicker(*this), datTemp2, NumberOf(field("EntryCatID")));
        ShowPicker(PersonPicker(*this), datTemp2, NumberOf(field("EntryPersonID")));
    }
    // Gets the recordset while it is still open, so this has to stay before Close.
    NoteEntryAsStored(*gEntryRS);
    gEntryRS->Close();
    const bool outside = ChangedOutside(u"Entry", gCurrentEntryID);
    // The status line is touched only to show this warning or to take down an earlier one. When
    // neither applies, whatever message stands there is left alone.
    if (outside || m_showsChangedOutside)
        m_frame.SetStatus(outside ? ChangedOutsideText(QStringLiteral("Entry")) : QString());
    m_showsChangedOutside = outside;

    if (gDisplayBio)
        DrawBiorhythm();

    // Caret to the start, so the toolbar shows the formatting found there.
    rtfbDescription->setSelStart(0);
    rtfbDescription->setSelLength(1);
    rtfbDescription->setSelLength(0);

    // These two act on a stored entry; ClearEntry hides them again.
    cmdEdit->show();
    cmdDelete->show();
}

void JournalTab::ClearEntry()
{
    txtEntryDate->clear();
    lblDay->clear();
    txtEntryTime->clear();
    txtEntryTitle->clear();

    // The old text is emptied first, so the bold set next applies to what will be typed. The
    // toolbar button is checked to agree with it.
    rtfbDescription->setTextRTF(QString());
    rtfbDescription->setSelBold(true);
    ToolbarButton(QStringLiteral("Bold"))->setChecked(true);

    // Key, text and remembered pair are reset together, to the state ShowPicker gives a stored 0.
    // A leftover name would otherwise be taken for this entry's.
    dbcboEntryCat->setBoundText(QStringLiteral("0"));
    dbcboEntryCat->setText(QString());
    gEntryCatName.clear();
    gEntryCatID = 0;
    dbcboEntryPerson->setBoundText(QStringLiteral("0"));
    dbcboEntryPerson->setText(QString());
    gEntryPersonName.clear();
    gEntryPersonID = 0;

    chkEntryLock->setChecked(false);
    gCurrentEntryID = 0;
    sldPhysical->setValue(5);
    sldEmotional->setValue(5);
    sldIntellectual->setValue(5);

    // The toolbar lists and the editor below take the same three settings, so what the toolbar
    // shows is what typing produces.
    PickFormatItem(cboFonts, ListIndexOf(cboFonts, gFontName));
    PickFormatItem(cboFontSize, ListIndexOfNumber(cboFontSize, gFontSize));
    PickFormatItem(cboFontColor, ListIndexOf(cboFontColor, gFontColor));

    rtfbDescription->setBaseFont(gFontName, double(gFontSize));
    rtfbDescription->setSelFontName(gFontName);
    rtfbDescription->setSelFontSize(double(gFontSize));
    // A colour name without a value leaves the editor's colour as it is.
    if (const auto colour = FontColourValue(gFontColor))
        rtfbDescription->setSelColor(*colour);

    cmdEdit->hide();
    cmdDelete->hide();
}

// Prints what the tab shows, also an entry being added or edited.
void JournalTab::cmdPrint_Click()
{
    m_frame.PrintEntry({txtEntryDate->text(), txtEntryTime->text(), txtEntryTitle->text(),
                        rtfbDescription->TextRTF(), dbcboEntryPerson->Text(),
                        dbcboEntryCat->Text()});
}
