#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class DataKey;
struct sqlite3;

// Which of a person's entries hold which words, sealed under their key in
// EntryWords, so a search made before their texts are opened in memory reads
// the few entries that can match and not all of them. A word is a run of
// letters and digits of the folded texts (every byte of a letter beyond ASCII
// counts as a letter). The index tells the entries as they stood at a stamp of
// EntryTouched; entries touched since are read as they now stand.

void AddWordIndexSchema(Connection& connection);

// The parts of a folded run of text that one word each holds whole: every
// text holding the run has a word holding each of them.
std::vector<QByteArrayView> WordParts(QByteArrayView run);

// One entry's folded title and reader text, to be indexed.
struct IndexedEntry {
    qint64 id = 0;
    QByteArrayView title, reader;
};

// Replaces the account's index with one of these entries as they stood at
// stamp, in one transaction on db.
bool WriteWordIndex(sqlite3* db, qint64 account, const DataKey& key, qint64 stamp,
                    std::vector<IndexedEntry> entries);

// The account's index loses the entry and every word only it held, in the
// caller's transaction; an index that does not open under the key (or
// without one) is removed. False when the engine fails.
bool ForgetIndexedEntry(sqlite3* db, qint64 account, const DataKey* key, qint64 entry);

class WordIndex {
public:
    // Null when the account has no index, or it does not open under the key.
    static std::unique_ptr<WordIndex> Load(sqlite3* db, qint64 account, const DataKey& key);
    ~WordIndex();
    WordIndex(const WordIndex&) = delete;
    WordIndex& operator=(const WordIndex&) = delete;

    qint64 Stamp() const { return m_stamp; }
    qsizetype EntryCount() const { return m_entryCount; }
    // The entries, in ascending order, with a word holding part; null when
    // a part of the index is missing or does not open.
    std::optional<std::vector<qint64>> EntriesWith(QByteArrayView part) const;

    // Every part, opened; null when one does not open.
    std::optional<std::vector<QByteArray>> OpenedParts() const;
    // Writes the index anew without the entry, in the caller's transaction;
    // true when it was not indexed. Null when a part does not open.
    std::optional<bool> RewriteWithout(qint64 entry) const;

private:
    struct Postings {
        quint32 shard = 0, offset = 0, length = 0;
    };
    struct OpenedShard;
    WordIndex() = default;
    bool Parse();
    // The word's entries, by their places in the list of entries.
    std::optional<std::vector<quint32>> PlacesOf(size_t word, OpenedShard& shard) const;

    sqlite3* m_db = nullptr;
    qint64 m_account = 0;
    const DataKey* m_key = nullptr;
    QByteArray m_shardBinding;
    QByteArray m_plain; // the list part, opened
    qint64 m_stamp = 0;
    qsizetype m_entryCount = 0;
    QByteArrayView m_entryList; // ascending EntryIDs, each after the one before
    QByteArrayView m_words;     // each word followed by a zero byte
    std::vector<quint32> m_starts;
    std::vector<Postings> m_postings;
};
