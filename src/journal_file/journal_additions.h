#pragma once

class Connection;

// What the journal file holds beside the four tables, added where missing
// when a journal is opened, each addition in plain SQL any SQLite can keep:
// - Entry.EntryText: where earlier versions kept the entry's text as the
//   reader sees it, for searching; read while it is there, never written.
// - PrivacyKey: each account's data key, wrapped by its password.
// - EntryTouched: which entries were written or deleted, and when.
// - RowSeal in each table of a person's own rows, and RowSealed.
// A search index over plain words, which journals from before carried, is
// dropped and its pages erased. The file gives back the pages that are freed
// (a journal from before is rewritten once for that). Throws EngineError.
void PrepareJournal(Connection& connection);

// The same additions in a journal being made (no erasing, no counting).
void AddJournalAdditions(Connection& connection);

// Gives the file's free pages back to the file system, as after deleting
// entries or sealing a person's words anew, so the file does not keep its
// largest size. Throws EngineError.
void ReturnFreePages(Connection& connection);
