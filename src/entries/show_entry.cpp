#include "journal/frm_journal.h"

#include "entries/font_colours.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/dbcombo.h"
#include "platform/numbers.h"
#include "platform/richtextbox.h"
#include "store/data_control.h"
#include "store/main_module.h"
#include "store/statements.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

QString TextOf(const QVariant& value) { return value.isValid() ? Trim(value.toString()) : QString(); }

// The leading number of a value's text, 0 for Null or none.
qint64 NumberOf(const QVariant& value)
{
    return value.isValid() ? qint64(Val(value.toString())) : 0;
}

int RatingOf(const QVariant& value)
{
    return value.isValid() ? int(RoundHalfEven(Val(value.toString()))) : 5;
}

// What the picker shows for a stored person or category, and the two
// variables that tell validation and saving whether it is off the list.
struct PickerSource {
    DBCombo* picker;
    DataControl* lookup;
    int statement; // all the user's rows of the table
    QString keyColumn;
    QString nameColumn;
    QString* name;
    qint64* id;
};

void ShowPicker(const PickerSource& s, qint64 stored)
{
    s.picker->setBoundText(QString::number(stored));
    const bool matched = s.picker->MatchedWithList();
    if (stored > 0 && !matched) {
        s.lookup->Open(FixedStatement(s.statement, gPrivacyID));
        auto rs = s.lookup->Recordset();
        rs->FindFirst(s.keyColumn + QStringLiteral(" =") + QString::number(stored));
        if (!rs->NoMatch()) {
            *s.name = rs->Fields(s.nameColumn).Value().toString();
            *s.id = rs->Fields(s.keyColumn).Value().toLongLong();
        } else {
            *s.name = QStringLiteral("Not Found");
            *s.id = stored;
        }
        s.picker->setText(*s.name);
        rs->Close();
    } else if (stored == 0 && !matched) {
        s.picker->setText(QString());
        s.name->clear();
        *s.id = 0;
    } else {
        s.name->clear();
        *s.id = -1;
    }
}

} // namespace

void frmJournal::ShowEntry()
{
    if (gCurrentEntryID < 1)
        return;
    datTemp->Open(FixedStatement(14, gCurrentEntryID));
    gEntryRS = datTemp->Recordset();
    if (gEntryRS->RecordCount() > 0) {
        const auto field = [](const char* name) {
            return gEntryRS->Fields(QString::fromLatin1(name)).Value();
        };
        const QVariant date = field("EntryDate");
        txtEntryDate->setText(date.isValid() ? ShortDate(date.toDate()) : QString());
        const auto typed = ReadDate(txtEntryDate->text());
        lblDay->setText(typed ? FormatDateTime(*typed, u"ddd") : QString());
        txtEntryTime->setText(TextOf(field("EntryTime")));
        txtEntryTitle->setText(TextOf(field("EntryTitle")));
        rtfbDescription->setTextRTF(field("EntryDescription").toString());
        chkEntryLock->setChecked(field("EntryLock").toBool());
        sldPhysical->setValue(RatingOf(field("PRating")));
        sldEmotional->setValue(RatingOf(field("ERating")));
        sldIntellectual->setValue(RatingOf(field("IRating")));
        ShowPicker({dbcboEntryCat, datTemp2, 13, QStringLiteral("CategoryID"),
                    QStringLiteral("CategoryName"), &gEntryCatName, &gEntryCatID},
                   NumberOf(field("EntryCatID")));
        ShowPicker({dbcboEntryPerson, datTemp2, 12, QStringLiteral("PersonID"),
                    QStringLiteral("PersonName"), &gEntryPersonName, &gEntryPersonID},
                   NumberOf(field("EntryPersonID")));
    }
    gEntryRS->Close();

    if (gDisplayBio)
        DrawBiorhythm();

    // Caret to the start, so the toolbar shows the formatting found there.
    rtfbDescription->setSelStart(0);
    rtfbDescription->setSelLength(1);
    rtfbDescription->setSelLength(0);

    cmdEdit->show();
    cmdDelete->show();
}

void frmJournal::ClearEntry()
{
    txtEntryDate->clear();
    lblDay->clear();
    txtEntryTime->clear();
    txtEntryTitle->clear();

    rtfbDescription->setTextRTF(QString());
    rtfbDescription->setSelBold(true);
    ToolbarButton(QStringLiteral("Bold"))->setChecked(true);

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

    // The settings lists hold the same items in the same order.
    PickFormatItem(cboFonts, ListIndexOf(cboFontDef, gFontName));
    PickFormatItem(cboFontSize, ListIndexOfNumber(cboFontSizeDef, gFontSize));
    PickFormatItem(cboFontColor, ListIndexOf(cboFontColorDef, gFontColor));

    rtfbDescription->setBaseFont(gFontName, double(gFontSize));
    rtfbDescription->setSelFontName(gFontName);
    rtfbDescription->setSelFontSize(double(gFontSize));
    if (const auto colour = FontColourValue(gFontColor))
        rtfbDescription->setSelColor(*colour);

    cmdEdit->hide();
    cmdDelete->hide();
}
