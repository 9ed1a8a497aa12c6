#pragma once

class Connection;

// What the journal file holds beside the four tables, added where missing
// when a journal is opened, each addition in plain SQL any SQLite can keep:
// - Entry.EntryText: the entry's text as the reader sees it, for searching.
// - PrivacyKey: each account's data key, wrapped by its password.
// - EntryTouched: which entries were written or deleted, and when.
// - RowSeal in each table of a person's own rows, and RowSealed.
// A search index over plain words, which journals from before carried, is
// dropped and its pages erased. Throws EngineError.
void PrepareJournal(Connection& connection);

// The same additions in a journal being made (no erasing, no counting).
void AddJournalAdditions(Connection& connection);
