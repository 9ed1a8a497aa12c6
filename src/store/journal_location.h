#pragma once
#include <QString>

// Where the journal is: the one rule the program and its tools follow.
struct JournalPlaces {
    QString option;        // --journal PATH, empty when not given
    QString setting;       // the settings file's Journal key, empty when not set
    QString besideProgram; // a build folder or a portable copy
    QString shared;        // everyone's on this computer, made by the package
    QString personal;      // in the user's data folder
    QString emptyJournal;  // what a new personal journal is copied from
};

// The command line, else the settings file; else the first of the journal
// beside the program and the shared one that exists; else the personal one.
QString ChooseJournal(const JournalPlaces& places);

// The places of this run, and the journal they give.
JournalPlaces ThisRunsJournalPlaces();
QString JournalPath();
// The --journal option of this run (relative to the working folder).
void SetJournalOption(const QString& path);

// The chosen journal; a personal one not there yet is first copied from the
// empty journal, owner-only. For the program's start. Throws EngineError.
QString ProvideJournal(const JournalPlaces& places);
