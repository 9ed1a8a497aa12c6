#pragma once
// The program-wide variables the three windows share, with their values at
// start. Nothing else lives here.
#include <QDate>
#include <QString>
#include <memory>

class Recordset;

extern QString gDatabasePath;
extern qint64 gPrivacyID;
extern qint64 gBackColor; // 0 = no user has signed in yet
extern QDate gBirthDate;
extern bool gDisplayBio;
extern qint64 gLogOffTicks;
extern QString gFontName;
extern qint64 gFontSize;
extern QString gFontColor;
extern bool gFirstLogin;
extern bool gSettingsTabShown;
extern bool gPeopleTabShown;
extern qint64 gLoginFailures;
extern qint64 gIdleTicks;
extern bool gMinimized;
extern bool gEntryBusy;
extern qint64 gCurrentEntryID;
extern bool gLookupEntryPending;
extern QString gEntryPersonName;
extern qint64 gEntryPersonID;
extern QString gEntryCatName;
extern qint64 gEntryCatID;
extern QString gConfirmMode;
extern bool gDeleteConfirmed;
extern qint64 gLoopIndex;
extern qint64 gMsgResult;

extern std::shared_ptr<Recordset> gPrivacyRS;
extern std::shared_ptr<Recordset> gLookupRS;
extern std::shared_ptr<Recordset> gEntryRS;

// Puts every variable back to its value at start (tests run many starts in
// one process).
void ResetMainModule();
