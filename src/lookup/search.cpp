#include "journal/frm_journal.h"

#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/mouse_pointer.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "store/data_control.h"
#include "store/engine_error.h"
#include "store/entry_search.h"
#include "store/main_module.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString kLookupList = QStringLiteral(
    "SELECT EntryID, EntryDate, EntryTime, EntryTitle, PersonName, CategoryName FROM (Entry "
    "LEFT JOIN Person ON Entry.EntryPersonID=Person.PersonID) LEFT JOIN Category ON "
    "Entry.EntryCatID=Category.CategoryID WHERE Entry.PrivacyID=");

// The "None" row (1) stands for entries saved without one (0); a list text
// that names no row counts as 0 too.
qint64 ChosenId(const DBCombo* list)
{
    const qint64 id = RoundHalfEven(Val(list->BoundText()));
    return id == 1 ? 0 : id;
}

} // namespace

void frmJournal::cmdFilter_Click() { Search(); }

bool frmJournal::Search()
{
    ResetIdle();
    const qint64 person = ChosenId(dbcboPerson);
    const qint64 category = ChosenId(dbcboCat);
    const QString start = Trim(txtStartDate->text());
    const QString end = Trim(txtEndDate->text());
    const bool byDates = optDateOnly->isChecked() || optDateCat->isChecked();
    if (byDates && (!IsDate(start) || !IsDate(end))) {
        lblStatus->setText(QStringLiteral("Invalid Date Format in box.  MM/DD/YY "));
        Beep();
        return false;
    }

    const QString searchBefore = SearchStr, sortBefore = SortStr, descBefore = SearchDescStr;
    SearchStr.clear();
    SearchDescStr.clear();
    HourglassPointer hourglass(this);
    lblStatus->setText(QStringLiteral("Please wait while searching..."));
    // Drawn before the query; what the user does meanwhile waits for it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QString text = Trim(txtLookFor->text());
    const QString personName = Trim(dbcboPerson->Text());
    const QString categoryName = Trim(dbcboCat->Text());
    const QString statementBefore = datLookup->RecordSource;
    const QVariantList parametersBefore = datLookup->Parameters;
    try {
        QVariantList params;
        const auto titleOrText = [&] {
            const SearchCondition condition = TitleOrTextMatches(text);
            params << condition.params;
            return condition.sql;
        };
        const auto dateRange = [&] {
            params << QVariant(*ReadDate(start)) << QVariant(*ReadDate(end));
            return QStringLiteral("EntryDate >= ? AND EntryDate <= ?");
        };
        const QString p = QString::number(person), c = QString::number(category);
        if (optTitleDescr->isChecked()) {
            SearchStr = titleOrText();
            SearchDescStr = QStringLiteral("Description/Title of: ") + text;
        } else if (optDateOnly->isChecked()) {
            SearchStr = dateRange();
            SearchDescStr =
                QStringLiteral("Date Range of: ") + start + QStringLiteral(" TO ") + end;
        } else if (optPersonOnly->isChecked()) {
            SearchStr = QStringLiteral(" EntryPersonID = ") + p;
            SearchDescStr = QStringLiteral("Person of: ") + personName;
        } else if (optPersonCat->isChecked()) {
            SearchStr = QStringLiteral(" (EntryPersonID = ") + p +
                        QStringLiteral(" AND EntryCatID = ") + c + QStringLiteral(") ");
            SearchDescStr = QStringLiteral("Person of: ") + personName +
                            QStringLiteral(" AND a Category of: ") + categoryName;
        } else if (optPersonTitle->isChecked()) {
            SearchStr =
                QStringLiteral("EntryPersonID = ") + p + QStringLiteral(" AND ") + titleOrText();
            SearchDescStr = QStringLiteral("Person of: ") + personName +
                            QStringLiteral(" AND Title/Entry of: ") + text;
        } else if (optCatOnly->isChecked()) {
            SearchStr = QStringLiteral(" EntryCatID = ") + c;
            SearchDescStr = QStringLiteral("Category of: ") + categoryName;
        } else if (optCatTitle->isChecked()) {
            SearchStr =
                QStringLiteral("EntryCatID = ") + c + QStringLiteral(" AND ") + titleOrText();
            SearchDescStr = QStringLiteral("Category of: ") + categoryName +
                            QStringLiteral(" AND Title/Entry of: ") + text;
        } else if (optDateCat->isChecked()) {
            SearchStr = dateRange() + QStringLiteral(" AND EntryCatID = ") + c;
            SearchDescStr = QStringLiteral("Date Range of: ") + start + QStringLiteral(" TO ") +
                            end + QStringLiteral(" with Category of: ") + categoryName;
        }
        SortStr = cboAscDesc->currentText() == QStringLiteral("Descend")
                      ? QStringLiteral(" ORDER BY EntryDate DESC, EntryTime DESC")
                      : QStringLiteral(" ORDER BY EntryDate ASC, EntryTime ASC");
        datLookup->Open(kLookupList + QString::number(gPrivacyID) + QStringLiteral(" AND ") +
                            SearchStr + SortStr,
                        params);
    } catch (const EngineError& fault) {
        // The list, its count and what describes it stay as they were.
        datLookup->RecordSource = statementBefore;
        datLookup->Parameters = parametersBefore;
        SearchStr = searchBefore;
        SortStr = sortBefore;
        SearchDescStr = descBefore;
        lblStatus->setText(QStringLiteral("The Search could not be completed: ") + fault.message() +
                           QStringLiteral("  The list still shows the previous Search."));
        Beep();
        return false;
    }

    gLookupRS = datLookup->Recordset();
    if (gLookupRS->RecordCount() > 0) {
        gLookupRS->MoveLast();
        gLookupRS->MoveFirst();
    }
    datLookup->setCaption(QString::number(gLookupRS->RecordCount()) + QStringLiteral(" Matches"));
    ApplyLookupGridLayout();
    lblStatus->setText(QStringLiteral("Search Complete."));
    return true;
}
