#include "lookup/lookup_tab.h"

#include "controls/control_events.h"
#include "controls/dbcombo.h"
#include "controls/widget_colours.h"
#include "engine/data_control.h"
#include "engine/main_module.h"
#include "journal_file/statements.h"
#include "lookup/option_colours.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/numbers.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// What choosing a search kind does to one input.
enum class Input {
    EmptyToNone, // a list: on, "None" when it shows nothing
    OffCleared,
    OnKept,
    OffKept,
    OnStartEnd, // the date boxes: on, "Start" and "End" where empty
};
enum class Focus { Person, Category, LookFor, StartDate };

// Besides being shown, kStart and kEnd are compared with the boxes' text on focus and on Enter, so
// the same constants must serve both uses.
const QString kNone = QStringLiteral("None");
const QString kStart = QStringLiteral("Start");
const QString kEnd = QStringLiteral("End");

void SetList(DBCombo* list, Input input)
{
    list->setEnabled(input == Input::EmptyToNone || input == Input::OnKept);
    if (input == Input::OffCleared)
        list->setText(QString());
    else if (input == Input::EmptyToNone && list->Text().isEmpty())
        list->setText(kNone);
}

// The box counterpart of SetList: OnKept and OnStartEnd turn it on, and EmptyToNone would turn it
// off. Dates already typed survive a change between the two date kinds, as the placeholder fills
// only a blank box.
void SetBox(QLineEdit* box, Input input, const QString& placeholder = {})
{
    box->setEnabled(input == Input::OnKept || input == Input::OnStartEnd);
    if (input == Input::OffCleared)
        box->clear();
    else if (input == Input::OnStartEnd && Trim(box->text()).isEmpty())
        box->setText(placeholder);
}

} // namespace

// One line of the selector's table. The focus must name an input that the same row turns on,
// because Qt gives no focus to a disabled widget.
struct LookupTab::SelectorRow {
    Input person, category, lookFor, dates;
    Focus focus;
};

void LookupTab::ClearSelectorHighlight()
{
    for (QRadioButton* option : {optPersonOnly, optPersonTitle, optPersonCat, optCatOnly,
                                 optCatTitle, optTitleDescr, optDateOnly, optDateCat})
        SetForeColor(option, kUnchosenOption);
}

void LookupTab::ChooseSearchKind(QRadioButton* option, const SelectorRow& row)
{
    ResetIdle();
    // All eight options are darkened first and the chosen one coloured after; the other way round
    // it would lose its red again.
    ClearSelectorHighlight();
    SetForeColor(option, kChosenOption);
    SetList(dbcboPerson, row.person);
    SetList(dbcboCat, row.category);
    SetBox(txtLookFor, row.lookFor);
    SetBox(txtStartDate, row.dates, kStart);
    SetBox(txtEndDate, row.dates, kEnd);
    // Comes after the inputs are switched, since the target may have been disabled by the previous
    // kind until now.
    switch (row.focus) {
    case Focus::Person:
        dbcboPerson->setFocus();
        break;
    case Focus::Category:
        dbcboCat->setFocus();
        break;
    case Focus::LookFor:
        txtLookFor->setFocus();
        break;
    case Focus::StartDate:
        txtStartDate->setFocus();
        break;
    }
}

// The selector's table: person list, category list, search text, date boxes, focus.
void LookupTab::optTitleDescr_Click()
{
    ChooseSearchKind(optTitleDescr, {Input::OffCleared, Input::OffCleared, Input::OnKept,
                                     Input::OffCleared, Focus::LookFor});
}

void LookupTab::optPersonOnly_Click()
{
    ChooseSearchKind(optPersonOnly, {Input::EmptyToNone, Input::OffCleared, Input::OffCleared,
                                     Input::OffCleared, Focus::Person});
}

void LookupTab::optPersonTitle_Click()
{
    ChooseSearchKind(optPersonTitle, {Input::EmptyToNone, Input::OffCleared, Input::OnKept,
                                      Input::OffCleared, Focus::Person});
}

void LookupTab::optPersonCat_Click()
{
    ChooseSearchKind(optPersonCat, {Input::EmptyToNone, Input::EmptyToNone, Input::OffCleared,
                                    Input::OffCleared, Focus::Person});
}

void LookupTab::optCatOnly_Click()
{
    ChooseSearchKind(optCatOnly, {Input::OffCleared, Input::EmptyToNone, Input::OffCleared,
                                  Input::OffCleared, Focus::Category});
}

void LookupTab::optCatTitle_Click()
{
    ChooseSearchKind(optCatTitle, {Input::OffCleared, Input::EmptyToNone, Input::OnKept,
                                   Input::OffCleared, Focus::Category});
}

void LookupTab::optDateOnly_Click()
{
    ChooseSearchKind(optDateOnly, {Input::OffCleared, Input::OffCleared, Input::OffCleared,
                                   Input::OnStartEnd, Focus::StartDate});
}

void LookupTab::optDateCat_Click()
{
    // The one kind that uses OffKept: the search text is disabled but stays. Text typed under
    // Title is still there after going to this kind and then to Category with Title, whereas the
    // date-only kind would have cleared it. Search does not read it into the condition here.
    ChooseSearchKind(optDateCat, {Input::OffCleared, Input::EmptyToNone, Input::OffKept,
                                  Input::OnStartEnd, Focus::StartDate});
}

// A placeholder is selected whole on arriving, so typing replaces it.
void LookupTab::txtStartDate_GotFocus()
{
    if (txtStartDate->text() == kStart)
        txtStartDate->setSelection(0, int(kStart.size()));
}

void LookupTab::txtEndDate_GotFocus()
{
    if (txtEndDate->text() == kEnd)
        txtEndDate->setSelection(0, int(kEnd.size()));
}

void LookupTab::DateBox_KeyPress(QLineEdit* box, const QString& placeholder, int keyAscii)
{
    gIdleTicks = 0;
    if (keyAscii != kKeyReturn)
        return;
    // Enter works in two steps on an unfilled box. With \"Start\" or blanks in the start box, the
    // first Enter puts in today's date and does not search; the next Enter finds a date there and
    // runs the search, which still needs a valid date in the other box.
    const QString typed = Trim(box->text());
    if (typed.isEmpty() || typed == placeholder)
        box->setText(FormatDateTime(Today(), u"m/d/yy"));
    else
        cmdFilter_Click();
}

void LookupTab::txtStartDate_KeyPress(int keyAscii)
{
    DateBox_KeyPress(txtStartDate, kStart, keyAscii);
}

void LookupTab::txtEndDate_KeyPress(int keyAscii) { DateBox_KeyPress(txtEndDate, kEnd, keyAscii); }

void LookupTab::txtLookFor_KeyPress(int keyAscii)
{
    gIdleTicks = 0;
    if (keyAscii == kKeyReturn)
        cmdFilter_Click();
}

void LookupTab::dbcboPerson_KeyPress(int keyAscii)
{
    ResetIdle();
    if (keyAscii == kKeyReturn)
        cmdFilter_Click();
}

void LookupTab::dbcboCat_KeyPress(int keyAscii)
{
    ResetIdle();
    if (keyAscii == kKeyReturn)
        cmdFilter_Click();
}

// The pair changes only its own list; the list's text stays.
void LookupTab::ChooseLookupItems(QRadioButton* option, QRadioButton* partner, DataControl* list,
                                  Query statement)
{
    ResetIdle();
    SetForeColor(option, kChosenOption);
    SetForeColor(partner, kUnchosenOption);
    // Reopens only the choices offered, for the signed-in user; the entries found stay until the
    // next search. Since the text is kept, it may name an item of the other state, and Search
    // tests it with MatchedWithList.
    list->Open(FixedStatement(statement, gPrivacyID));
}

void LookupTab::optLookPersAct_Click()
{
    ChooseLookupItems(optLookPersAct, optLookPersInact, datPersonLook, Query::ActivePeopleAndNone);
}

void LookupTab::optLookPersInact_Click()
{
    ChooseLookupItems(optLookPersInact, optLookPersAct, datPersonLook,
                      Query::InactivePeopleAndNone);
}

void LookupTab::optLookCatAct_Click()
{
    ChooseLookupItems(optLookCatAct, optLookCatInact, datCatLook, Query::ActiveCategoriesAndNone);
}

void LookupTab::optLookCatInact_Click()
{
    ChooseLookupItems(optLookCatInact, optLookCatAct, datCatLook, Query::InactiveCategoriesAndNone);
}
