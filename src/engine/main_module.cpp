/*
 * Gives storage to the variables the windows share and puts them back on request. The starting
 * values are written twice, once in the definitions and once in ResetMainModule, so a variable
 * that is added or given another start value must be changed in both places; otherwise a second
 * start in the same process would begin differently from the first.
 */
#include "engine/main_module.h"

QString gDatabasePath;
qint64 gPrivacyID = 0;
qint64 gBackColor = 0;
QDate gBirthDate;
bool gDisplayBio = false;
qint64 gLogOffTicks = 0;
QString gFontName;
qint64 gFontSize = 0;
QString gFontColor;
bool gFirstLogin = false;
bool gSettingsTabShown = false;
bool gPeopleTabShown = false;
qint64 gLoginFailures = 0;
qint64 gIdleTicks = 0;
bool gMinimized = false;
bool gEntryBusy = false;
qint64 gCurrentEntryID = 0;
bool gLookupEntryPending = false;
QString gEntryPersonName;
qint64 gEntryPersonID = 0;
QString gEntryCatName;
qint64 gEntryCatID = 0;
QString gConfirmMode;
bool gDeleteConfirmed = false;
qint64 gLoopIndex = 0;
qint64 gMsgResult = 0;

std::shared_ptr<Recordset> gPrivacyRS;
std::shared_ptr<Recordset> gLookupRS;
std::shared_ptr<Recordset> gEntryRS;

void ResetMainModule()
{
    gDatabasePath.clear();
    gPrivacyID = 0;
    gBackColor = 0;
    gBirthDate = QDate();
    gDisplayBio = false;
    gLogOffTicks = 0;
    gFontName.clear();
    gFontSize = 0;
    gFontColor.clear();
    gFirstLogin = false;
    gSettingsTabShown = false;
    gPeopleTabShown = false;
    gLoginFailures = 0;
    gIdleTicks = 0;
    gMinimized = false;
    gEntryBusy = false;
    gCurrentEntryID = 0;
    gLookupEntryPending = false;
    gEntryPersonName.clear();
    gEntryPersonID = 0;
    gEntryCatName.clear();
    gEntryCatID = 0;
    gConfirmMode.clear();
    gDeleteConfirmed = false;
    gLoopIndex = 0;
    gMsgResult = 0;
    // Gives up only this module's share; a record set that someone else still holds lives on.
    gPrivacyRS.reset();
    gLookupRS.reset();
    gEntryRS.reset();
}
