#pragma once
#include "journal/journal_frame.h"

// The printing service of the journal window's tabs, which reach it through
// the frame's calls of the same names. Each prints on the current printer
// with its progress over window (the idle count kept at 0 meanwhile) and
// says in the status line how it went.

// Print Entry: the entry as the Journal tab shows it.
void PrintEntry(JournalFrame& frame, QWidget* window, const EntryPage& entry);
// Print All Entries Listed: each listed entry's page, merged or one job each;
// the Journal tab is shown meanwhile.
void PrintListedEntries(JournalFrame& frame, QWidget* window, Recordset* list);
// Print Report: one line per listed entry under what describes the list.
void PrintLookupReport(JournalFrame& frame, QWidget* window, Recordset* list,
                       const QString& description);
