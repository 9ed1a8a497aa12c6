#include "lookup/lookup_tab.h"

#include "controls/beep.h"
#include "controls/dbcombo.h"
#include "controls/mouse_pointer.h"
#include "engine/data_control.h"
#include "engine/engine_error.h"
#include "engine/main_module.h"
#include "engine/sqlite_db.h"
#include "journal_file/journal_opening.h"
#include "journal_file/statements.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "search/entry_search.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <tuple>

namespace {

// The "None" row (1) stands for entries saved without one (0), and for those
// whose row was deleted since.
QString ItemIs(const DBCombo* list, const QString& column, const QString& key)
{
    // BoundText holds the id as text. For the column EntryPersonID, \"7\" gives EntryPersonID = 7,
    // while \"1\" gives (EntryPersonID = 0 OR Person.PersonID IS NULL). The brackets keep the OR
    // together when another condition is joined on with AND.
    const qint64 id = RoundHalfEven(Val(list->BoundText()));
    if (id == 1)
        return QStringLiteral("(%1 = 0 OR %2 IS NULL)").arg(column, key);
    return QStringLiteral("%1 = %2").arg(column).arg(id);
}

} // namespace

// The result can be dropped here, because Search has already put any refusal or failure on the
// status line.
void LookupTab::cmdFilter_Click() { Search(); }

bool LookupTab::Search()
{
    ResetIdle();
    const QString start = Trim(txtStartDate->text());
    const QString end = Trim(txtEndDate->text());
    const bool byDates = optDateOnly->isChecked() || optDateCat->isChecked();
    if (byDates && (!IsDate(start) || !IsDate(end))) {
        m_frame.SetStatus(QStringLiteral("Invalid Date Format in box.  MM/DD/YY "));
        Beep();
        return false;
    }
    // A search by a person or category needs one the list holds.
    const bool byPerson =
        optPersonOnly->isChecked() || optPersonCat->isChecked() || optPersonTitle->isChecked();
    const bool byCategory = optPersonCat->isChecked() || optCatOnly->isChecked() ||
                            optCatTitle->isChecked() || optDateCat->isChecked();
    for (const auto& [needed, list, what] :
         {std::tuple{byPerson, dbcboPerson, QStringLiteral("Person/Group")},
          std::tuple{byCategory, dbcboCat, QStringLiteral("Category")}})
        if (needed && !list->MatchedWithList()) {
            m_frame.SetStatus(QStringLiteral("Choose a %1 from the List: \"%2\" is not in it.")
                                  .arg(what, list->Text()));
            Beep();
            return false;
        }

    const QString searchBefore = SearchStr, sortBefore = SortStr, descBefore = SearchDescStr;
    SearchStr.clear();
    SearchDescStr.clear();
    HourglassPointer hourglass(window());
    m_frame.SetStatus(QStringLiteral("Please wait while searching..."));
    // Drawn before the query; what the user does meanwhile waits for it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QString text = Trim(txtLookFor->text());
    const QString personName = dbcboPerson->Text();
    const QString categoryName = dbcboCat->Text();
    const QString statementBefore = datLookup->RecordSource;
    const QVariantList parametersBefore = datLookup->Parameters;
    try {
        QVariantList params;
        bool fewEntriesNamed = false;
        const auto titleOrText = [&] {
            const SearchCondition condition =
                TitleOrTextMatches(*OpenJournal(gDatabasePath, DatabasePassword()), text);
            params << condition.params;
            fewEntriesNamed = condition.namesFewEntries;
            return condition.sql;
        };
        const auto dateRange = [&] {
            params << QVariant(*ReadDate(start)) << QVariant(*ReadDate(end));
            return QStringLiteral("EntryDate >= ? AND EntryDate <= ?");
        };
        const QString p =
            ItemIs(dbcboPerson, QStringLiteral("EntryPersonID"), QStringLiteral("Person.PersonID"));
        const QString c =
            ItemIs(dbcboCat, QStringLiteral("EntryCatID"), QStringLiteral("Category.CategoryID"));
        if (optTitleDescr->isChecked()) {
            SearchStr = titleOrText();
            SearchDescStr = QStringLiteral("Description/Title of: ") + text;
        } else if (optDateOnly->isChecked()) {
            SearchStr = dateRange();
            SearchDescStr =
                QStringLiteral("Date Range of: ") + start + QStringLiteral(" TO ") + end;
        } else if (optPersonOnly->isChecked()) {
            SearchStr = QStringLiteral(" ") + p;
            SearchDescStr = QStringLiteral("Person of: ") + personName;
        } else if (optPersonCat->isChecked()) {
            SearchStr =
                QStringLiteral(" (") + p + QStringLiteral(" AND ") + c + QStringLiteral(") ");
            SearchDescStr = QStringLiteral("Person of: ") + personName +
                            QStringLiteral(" AND a Category of: ") + categoryName;
        } else if (optPersonTitle->isChecked()) {
            SearchStr = p + QStringLiteral(" AND ") + titleOrText();
            SearchDescStr = QStringLiteral("Person of: ") + personName +
                            QStringLiteral(" AND Title/Entry of: ") + text;
        } else if (optCatOnly->isChecked()) {
            SearchStr = QStringLiteral(" ") + c;
            SearchDescStr = QStringLiteral("Category of: ") + categoryName;
        } else if (optCatTitle->isChecked()) {
            SearchStr = c + QStringLiteral(" AND ") + titleOrText();
            SearchDescStr = QStringLiteral("Category of: ") + categoryName +
                            QStringLiteral(" AND Title/Entry of: ") + text;
        } else if (optDateCat->isChecked()) {
            SearchStr = dateRange() + QStringLiteral(" AND ") + c;
            SearchDescStr = QStringLiteral("Date Range of: ") + start + QStringLiteral(" TO ") +
                            end + QStringLiteral(" with Category of: ") + categoryName;
        }
        SortStr = cboAscDesc->currentText() == QStringLiteral("Descend")
                      ? QStringLiteral(" ORDER BY EntryDate DESC, EntryTime DESC")
                      : QStringLiteral(" ORDER BY EntryDate ASC, EntryTime ASC");
        datLookup->Open(LookupListStatement(gPrivacyID, fewEntriesNamed) + SearchStr + SortStr,
                        params);
    } catch (const EngineError& fault) {
        // The list, its count and what describes it stay as they were.
        datLookup->RecordSource = statementBefore;
        datLookup->Parameters = parametersBefore;
        SearchStr = searchBefore;
        SortStr = sortBefore;
        SearchDescStr = descBefore;
        m_frame.SetStatus(QStringLiteral("The Search could not be completed: ") + fault.message() +
                          QStringLiteral("  The list still shows the previous Search."));
        Beep();
        return false;
    }

    gLookupRS = datLookup->Recordset();
    if (gLookupRS->RecordCount() > 0) {
        gLookupRS->MoveLast();
        gLookupRS->MoveFirst();
    }
    ShowLookupList();
    m_frame.SetStatus(QStringLiteral("Search Complete."));
    return true;
}
