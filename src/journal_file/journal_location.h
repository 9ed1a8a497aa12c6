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

// The command line, else the settings file; else the journal beside the
// program if it exists, else the shared one if its folder exists, else the
// personal one.
QString ChooseJournal(const JournalPlaces& places);

// The places of this run, and the journal they give. A shared journal the
// user may not read is an EngineError that says how to join its group.
JournalPlaces ThisRunsJournalPlaces();
QString JournalPath();
// The --journal option of this run (relative to the working folder).
void SetJournalOption(const QString& path);
// Tests keep the shared journal in a folder of their own; empty for the
// computer's.
void SetSharedJournal(const QString& path);

// The chosen journal, as JournalPath gives it; a personal one not there yet
// is first copied from the empty journal, owner-only. For the program's
// start. Throws EngineError.
QString ProvideJournal(const JournalPlaces& places);
// True, once, when ProvideJournal made the journal at path in this run: the
// first to ask tells the person where their new journal is kept.
bool TakeNewJournal(const QString& path);
