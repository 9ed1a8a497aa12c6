/*
 * Keeps a sealed word index for each account in the table EntryWords, and answers from it which
 * entries hold a word containing a given run of bytes. Building turns entries into a map from word
 * to places, then into parts that replace the old ones; part 0 lists the entries and words and
 * says where each word's places lie. Loading opens part 0 alone, and a lookup then opens the parts
 * its matching words point to. A place is an entry's position in the ascending list of ids, so
 * removing one entry renumbers those after it and the index is rewritten whole.
 */
#include "search/word_index.h"

#include "crypto/sealing.h"
#include "engine/sqlite_db.h"

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <sodium.h>
#include <sqlite3.h>
#include <string_view>
#include <unordered_map>

namespace {

// Part 0 is the list of words and entries; parts from 1 on hold the words'
// entries, a few words a part, so a search opens only the parts it needs.
constexpr char kSchema[] = R"SQL(
CREATE TABLE IF NOT EXISTS EntryWords (
  PrivacyID INTEGER NOT NULL,
  Part INTEGER NOT NULL,
  Words BLOB NOT NULL,
  PRIMARY KEY (PrivacyID, Part));
)SQL";

// First byte of part 0. Parse refuses any other value, so a change to the layout needs a new one
// here.
constexpr char kVersion = 1;
// Tested after a word's places are added, so a word's list is never split and a part may run over:
// one at 65,530 bytes that takes 20 more closes at 65,550.
constexpr qsizetype kPartBytes = 64 * 1024;
// The build value is stored in part 0 without a length, so Parse must read this same count.
constexpr qsizetype kBuildBytes = 16;

// Bytes from 0x80 up count, which keeps a UTF-8 character outside ASCII in one piece. The zero
// byte must never count, as it ends each word in the stored list.
bool IsWordByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z');
}

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 is written as 0xAC
// 0x02.
template <typename Bytes> void PutNumber(Bytes& out, quint64 n)
{
    while (n >= 0x80) {
        out += char(n | 0x80);
        n >>= 7;
    }
    out += char(n);
}

// Reads numbers and bytes from a plain part; a read past its end fails the
// whole reading rather than trusting it.
struct Reader {
    QByteArrayView data;
    qsizetype at = 0;
    // Nothing sets this back to true, so a caller can make several reads and test it once after
    // them.
    bool ok = true;

    // Takes ten bytes at most. Data that runs out, or a tenth byte that still says more follow,
    // clears ok and gives 0.
    quint64 Number()
    {
        quint64 n = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= data.size())
                break;
            const auto b = static_cast<unsigned char>(data[at++]);
            n |= quint64(b & 0x7f) << shift;
            if (b < 0x80)
                return n;
        }
        ok = false;
        return 0;
    }
    QByteArrayView Bytes(quint64 n)
    {
        // Compared unsigned, before n is narrowed, so a huge length is refused instead of turning
        // negative.
        if (!ok || n > quint64(data.size() - at)) {
            ok = false;
            return {};
        }
        const QByteArrayView bytes = data.sliced(at, qsizetype(n));
        at += qsizetype(n);
        return bytes;
    }
};

// The text a part is sealed under and must be opened under: account 7, part 3 gives
// "EntryWords.Words#7#3", then '#' and the build value in hex. Part 0 goes without the build
// value, since that is read from part 0 itself.
QByteArray Binding(qint64 account, qint64 part, QByteArrayView build = {})
{
    QByteArray binding =
        "EntryWords.Words#" + QByteArray::number(account) + '#' + QByteArray::number(part);
    if (!build.isEmpty())
        binding += '#' + build.toByteArray().toHex();
    return binding;
}

// Move bytes in rather than copy them: data() detaches a shared QByteArray, and the wipe would
// then fall on a fresh copy.
struct Wiped {
    QByteArray bytes;
    ~Wiped() { sodium_memzero(bytes.data(), size_t(bytes.size())); }
};

// A missing table, a missing row and a value that is not a blob all come back empty alike. The
// blob is unsealed before the statement is finalized, because SQLite's pointer to it does not
// outlive that.
std::optional<QByteArray> OpenPart(sqlite3* db, qint64 account, qint64 part, const DataKey& key,
                                   const QByteArray& binding)
{
    sqlite3_stmt* stmt = nullptr;
    std::optional<QByteArray> plain;
    if (sqlite3_prepare_v2(db, "SELECT Words FROM EntryWords WHERE PrivacyID = ? AND Part = ?", -1,
                           &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, account);
        sqlite3_bind_int64(stmt, 2, part);
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_BLOB)
            plain = Unseal(key, binding,
                           QByteArrayView(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                                          sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return plain;
}

bool Run(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Succeeds as well when the account has no index.
bool RemoveIndex(sqlite3* db, qint64 account)
{
    sqlite3_stmt* remove = nullptr;
    bool ok = sqlite3_prepare_v2(db, "DELETE FROM EntryWords WHERE PrivacyID = ?", -1, &remove,
                                 nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int64(remove, 1, account);
        ok = sqlite3_step(remove) == SQLITE_DONE;
    }
    sqlite3_finalize(remove);
    return ok;
}

// Puts the parts of a new index in place of the account's, part by part as
// they are sealed, so that no sealed copy of the whole index builds up.
class PartWriter {
public:
    // The old parts go first, or the inserts would meet their primary keys. If the delete fails,
    // the insert is not prepared and m_insert stays null, which the destructor may finalize.
    PartWriter(sqlite3* db, qint64 account)
        : m_account(account),
          m_ok(RemoveIndex(db, account) &&
               sqlite3_prepare_v2(db,
                                  "INSERT INTO EntryWords(PrivacyID, Part, Words) VALUES (?, ?, ?)",
                                  -1, &m_insert, nullptr) == SQLITE_OK)
    {
    }
    ~PartWriter() { sqlite3_finalize(m_insert); }
    // A copy would finalize the same statement twice.
    PartWriter(const PartWriter&) = delete;
    PartWriter& operator=(const PartWriter&) = delete;

    // After one failure later calls do nothing, so the caller need ask Ok() just once, at the end.
    void Put(qint64 part, const QByteArray& sealed)
    {
        if (!m_ok)
            return;
        sqlite3_bind_int64(m_insert, 1, m_account);
        sqlite3_bind_int64(m_insert, 2, part);
        // SQLITE_STATIC makes no copy: sealed has to live until the step below is done.
        sqlite3_bind_blob(m_insert, 3, sealed.constData(), int(sealed.size()), SQLITE_STATIC);
        m_ok = sqlite3_step(m_insert) == SQLITE_DONE && sqlite3_reset(m_insert) == SQLITE_OK;
    }
    bool Ok() const { return m_ok; }

private:
    qint64 m_account;
    // Must stay declared before m_ok, whose initializer prepares into it; the other way round,
    // this null would overwrite the prepared statement.
    sqlite3_stmt* m_insert = nullptr;
    bool m_ok;
};

} // namespace

void AddWordIndexSchema(Connection& connection)
{
    connection.ExecuteScript(QString::fromLatin1(kSchema));
}

// The results are views into run and last no longer than its bytes. "don't-42" gives "don", "t"
// and "42"; a run without word bytes gives none. The loop goes one step past the end to close a
// last word.
std::vector<QByteArrayView> WordParts(QByteArrayView run)
{
    std::vector<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= run.size(); ++i)
        if (i == run.size() || !IsWordByte(run[i])) {
            if (i > start)
                parts.push_back(run.sliced(start, i - start));
            start = i + 1;
        }
    return parts;
}

namespace {

// A word's entries, by their places in the ascending list of entries, kept
// as the index stores them (each place after the one before), a byte or two
// each rather than four: a large journal's index is built beside its texts.
struct PlaceList {
    std::string steps;
    quint32 last = 0;

    // Places must come in ascending order, since the unsigned difference would wrap. 3, 10 and 200
    // are kept as the steps 3, 7 and 190, four bytes in all.
    void Add(quint32 place)
    {
        PutNumber(steps, place - last);
        last = place;
    }
};

// Each word's entries; the words are views of opened texts, so no copy of
// them is made outside wiped buffers.
using WordPlaces = std::unordered_map<std::string_view, PlaceList>;

// Seals an index of these entries (ascending) and words and puts it in
// place of the account's index, in the caller's transaction.
bool StoreWordIndex(sqlite3* db, qint64 account, const DataKey& key, qint64 stamp,
                    const std::vector<qint64>& ids, WordPlaces& words)
{
    std::vector<std::string_view> sorted;
    sorted.reserve(words.size());
    for (const auto& [word, places] : words)
        sorted.push_back(word);
    // Words that begin alike become neighbours, so their places tend to share a part and a search
    // for that beginning opens fewer of them.
    std::sort(sorted.begin(), sorted.end());

    QByteArray build(kBuildBytes, '\0');
    randombytes_buf(build.data(), size_t(build.size()));
    PartWriter writer(db, account);
    Wiped list, wordBlock, locations, part;
    // The number of the part being filled. Part 0 is kept for the list, which is sealed last
    // because it needs the location of every word.
    qint64 parts = 1;
    const auto closePart = [&] {
        writer.Put(parts, Seal(key, Binding(account, parts, build), part.bytes));
        ++parts;
        // Wiped before clear(), which lets go of the buffer and would leave Wiped nothing to
        // overwrite.
        sodium_memzero(part.bytes.data(), size_t(part.bytes.size()));
        part.bytes.clear();
    };
    for (const std::string_view word : sorted) {
        wordBlock.bytes.append(word.data(), qsizetype(word.size()));
        wordBlock.bytes.append('\0');
        const qsizetype offset = part.bytes.size();
        const std::string& steps = words[word].steps;
        part.bytes.append(steps.data(), qsizetype(steps.size()));
        // Part, offset and length, in the same order as the words, so the nth word goes with the
        // nth triple. Four bytes added to part 2 when it holds 500 are noted as 2, 500, 4. This
        // comes before closePart, which moves the number on.
        PutNumber(locations.bytes, quint64(parts));
        PutNumber(locations.bytes, quint64(offset));
        PutNumber(locations.bytes, quint64(part.bytes.size() - offset));
        if (part.bytes.size() >= kPartBytes)
            closePart();
    }
    if (!part.bytes.isEmpty())
        closePart();

    // Parse reads these fields in exactly this order; change both together.
    list.bytes += kVersion;
    PutNumber(list.bytes, quint64(stamp));
    list.bytes += build;
    QByteArray idBytes;
    qint64 previous = 0;
    for (const qint64 id : ids) {
        // Ids are kept as steps too: 5, 9 and 20 become 5, 4 and 11.
        PutNumber(idBytes, quint64(id - previous));
        previous = id;
    }
    PutNumber(list.bytes, ids.size());
    PutNumber(list.bytes, quint64(idBytes.size()));
    list.bytes += idBytes;
    PutNumber(list.bytes, sorted.size());
    PutNumber(list.bytes, quint64(wordBlock.bytes.size()));
    list.bytes += wordBlock.bytes;
    list.bytes += locations.bytes;
    writer.Put(0, Seal(key, Binding(account, 0), list.bytes));
    return writer.Ok();
}

} // namespace

namespace {

bool IndexAndStore(sqlite3* db, qint64 account, const DataKey& key, qint64 stamp,
                   std::vector<IndexedEntry> entries)
{
    // An entry's place is its position after this sort, and the steps between ids rely on the
    // order.
    std::sort(entries.begin(), entries.end(),
              [](const IndexedEntry& a, const IndexedEntry& b) { return a.id < b.id; });
    WordPlaces words;
    std::vector<qint64> ids;
    ids.reserve(entries.size());
    for (quint32 place = 0; place < entries.size(); ++place) {
        ids.push_back(entries[place].id);
        for (const QByteArrayView text : {entries[place].title, entries[place].reader}) {
            qsizetype i = 0;
            while (i < text.size()) {
                if (!IsWordByte(text[i])) {
                    ++i;
                    continue;
                }
                const qsizetype start = i;
                while (i < text.size() && IsWordByte(text[i]))
                    ++i;
                auto& places = words[std::string_view(text.data() + start, size_t(i - start))];
                // A word repeated in an entry is noted once. The test for empty steps is needed
                // for place 0, which equals the starting value of last.
                if (places.steps.empty() || places.last != place)
                    places.Add(place);
            }
        }
    }
    // Taken after the words are gathered, so the write lock is not held during that work. It fails
    // if the connection is already in a transaction.
    if (!Run(db, "BEGIN IMMEDIATE"))
        return false;
    if (StoreWordIndex(db, account, key, stamp, ids, words) && Run(db, "COMMIT"))
        return true;
    // Also reached when COMMIT fails; the account's former index then stays.
    Run(db, "ROLLBACK");
    return false;
}

} // namespace

bool WriteWordIndex(sqlite3* db, qint64 account, const DataKey& key, qint64 stamp,
                    std::vector<IndexedEntry> entries)
{
    // The map of words lives inside IndexAndStore, so it is already freed when the trim below
    // runs.
    const bool written = IndexAndStore(db, account, key, stamp, std::move(entries));
    // The building's many small blocks went back to the allocator, which
    // keeps them, overwritten and so held: about 100 MB at 1,000,000
    // entries.
    malloc_trim(0);
    return written;
}

// Starts no transaction of its own: the caller should hold one, so that the removal of the old
// parts and the writing of the new stand or fall together. The key may be null, and the index is
// then removed.
bool ForgetIndexedEntry(sqlite3* db, qint64 account, const DataKey* key, qint64 entry)
{
    if (const auto index = key ? WordIndex::Load(db, account, *key) : nullptr)
        if (const auto rewritten = index->RewriteWithout(entry))
            return *rewritten;
    // An index that does not open under the key cannot be told the deletion:
    // it goes, and the next opening writes it anew.
    return RemoveIndex(db, account);
}

std::unique_ptr<WordIndex> WordIndex::Load(sqlite3* db, qint64 account, const DataKey& key)
{
    std::optional<QByteArray> plain = OpenPart(db, account, 0, key, Binding(account, 0));
    if (!plain)
        return nullptr;
    std::unique_ptr<WordIndex> index(new WordIndex);
    index->m_db = db;
    index->m_account = account;
    // The address is kept, not a copy, so the key must outlive the index, as must the connection.
    index->m_key = &key;
    index->m_plain = std::move(*plain);
    if (!index->Parse())
        return nullptr;
    return index;
}

// The entries and words are read where they stand in the opened part:
// a large journal's list of entries is not copied for every first search.
bool WordIndex::Parse()
{
    Reader read{m_plain};
    if (m_plain.isEmpty() || m_plain.at(0) != kVersion)
        return false;
    read.at = 1;
    m_stamp = qint64(read.Number());
    m_shardBinding = read.Bytes(kBuildBytes).toByteArray();
    m_entryCount = qsizetype(read.Number());
    m_entryList = read.Bytes(read.Number());
    const quint64 words = read.Number();
    m_words = read.Bytes(read.Number());
    // Each entry takes at least one byte and each word at least its ending zero, so a count above
    // those lengths is false. It is refused here, before it sizes the vectors below.
    if (!read.ok || m_entryCount > m_entryList.size() || words > quint64(m_words.size()))
        return false;
    // One more start than there are words, so each word's end is known: "cat" and "dog" give 0, 4
    // and 8, and "dog" is 8 - 4 - 1 = 3 bytes long.
    m_starts.reserve(size_t(words) + 1);
    m_starts.push_back(0);
    for (qsizetype i = 0; i < m_words.size(); ++i)
        if (m_words[i] == '\0')
            m_starts.push_back(quint32(i + 1));
    m_postings.resize(size_t(words));
    // Braces evaluate left to right, which keeps the three reads in stored order; a call's
    // arguments would not promise that.
    for (Postings& postings : m_postings)
        postings = {quint32(read.Number()), quint32(read.Number()), quint32(read.Number())};
    return read.ok && m_starts.size() == words + 1;
}

WordIndex::~WordIndex() { sodium_memzero(m_plain.data(), size_t(m_plain.size())); }

// The part last opened, wiped when done with.
struct WordIndex::OpenedShard {
    std::optional<Wiped> bytes;
    quint32 number = 0;
};

// Matches part anywhere inside a word, byte for byte, so it must be folded as the indexed texts
// were. Without a zero byte in it, a match cannot span two words. The ids come back ascending; an
// empty part finds none, and a part of the index that does not open gives null.
std::optional<std::vector<qint64>> WordIndex::EntriesWith(QByteArrayView part) const
{
    // The words holding part, gathered by the part of the index that lists
    // their entries.
    std::vector<size_t> found;
    const char* words = m_words.constData();
    qsizetype from = 0;
    while (!part.isEmpty() && from < m_words.size()) {
        const void* at =
            memmem(words + from, size_t(m_words.size() - from), part.data(), size_t(part.size()));
        if (!at)
            break;
        const auto offset = quint32(static_cast<const char*>(at) - words);
        // The last start not after the match names its word. With starts 0, 4 and 12, a match at 9
        // lies in word 1.
        const size_t word =
            size_t(std::upper_bound(m_starts.begin(), m_starts.end(), offset) - m_starts.begin()) -
            1;
        found.push_back(word);
        // Going on from the next word lists a word once, however often it holds part.
        from = qsizetype(m_starts[word + 1]);
    }
    // PlacesOf keeps one part open at a time, so words of the same part must be adjacent or it
    // would be unsealed again.
    std::stable_sort(found.begin(), found.end(), [this](size_t a, size_t b) {
        return m_postings[a].shard < m_postings[b].shard;
    });
    // One flag per entry merges entries found through several words. PlacesOf refuses places
    // beyond the count, so the indexing below stays in range.
    std::vector<bool> hit(size_t(m_entryCount), false);
    OpenedShard shard;
    for (const size_t word : found) {
        const auto places = PlacesOf(word, shard);
        if (!places)
            return std::nullopt;
        for (const quint32 place : *places)
            hit[place] = true;
    }
    std::vector<qint64> entries;
    Reader ids{m_entryList};
    qint64 id = 0;
    for (size_t place = 0; place < hit.size() && ids.ok; ++place) {
        // Each id builds on the one before, so the steps of entries that were not hit must be read
        // too.
        id += qint64(ids.Number());
        if (hit[place])
            entries.push_back(id);
    }
    if (!ids.ok)
        return std::nullopt;
    return entries;
}

std::optional<std::vector<quint32>> WordIndex::PlacesOf(size_t word, OpenedShard& shard) const
{
    const Postings& postings = m_postings[word];
    if (!shard.bytes || shard.number != postings.shard) {
        auto plain = OpenPart(m_db, m_account, postings.shard, *m_key,
                              Binding(m_account, postings.shard, m_shardBinding));
        if (!plain)
            return std::nullopt;
        // emplace destroys the part held before, which wipes it.
        shard.bytes.emplace().bytes = std::move(*plain);
        shard.number = postings.shard;
    }
    Reader read{shard.bytes->bytes};
    read.at = postings.offset;
    const qsizetype end = qsizetype(postings.offset) + postings.length;
    std::vector<quint32> places;
    quint64 place = 0;
    while (read.ok && read.at < end && end <= read.data.size()) {
        // Adds the steps back up: 3, 7 and 190 give the places 3, 10 and 200.
        place += read.Number();
        if (place >= quint64(m_entryCount))
            return std::nullopt;
        places.push_back(quint32(place));
    }
    if (!read.ok)
        return std::nullopt;
    return places;
}

// True when the entry was not listed or the new index is stored, false when storing failed, and
// null when the present index could not be read through.
std::optional<bool> WordIndex::RewriteWithout(qint64 entry) const
{
    std::vector<qint64> ids;
    ids.reserve(size_t(m_entryCount));
    Reader read{m_entryList};
    qint64 id = 0;
    for (qsizetype n = 0; n < m_entryCount && read.ok; ++n)
        ids.push_back(id += qint64(read.Number()));
    if (!read.ok)
        return std::nullopt;
    const auto at = std::lower_bound(ids.begin(), ids.end(), entry);
    if (at == ids.end() || *at != entry)
        return true;
    const auto gone = quint32(at - ids.begin());
    ids.erase(at);
    WordPlaces words;
    OpenedShard shard;
    for (size_t word = 0; word < m_postings.size(); ++word) {
        auto places = PlacesOf(word, shard);
        if (!places)
            return std::nullopt;
        // Places after the removed one move down by one: with place 2 gone, 1, 2 and 5 become 1
        // and 4. They stay ascending, as Add needs.
        PlaceList kept;
        for (const quint32 place : *places)
            if (place != gone)
                kept.Add(place > gone ? place - 1 : place);
        // A word only the deleted entry held leaves the index with it.
        if (!kept.steps.empty())
            words[std::string_view(m_words.constData() + m_starts[word],
                                   m_starts[word + 1] - m_starts[word] - 1)] = std::move(kept);
    }
    // Every part has been read by now, which matters because storing starts by deleting them. The
    // words are still views into m_plain, and the stamp is passed on unchanged.
    return StoreWordIndex(m_db, m_account, *m_key, m_stamp, ids, words);
}

// Gives every part in plain bytes, part 0 first, or null if one does not open. Part 0 holds no
// count of parts, so the highest number among the words' locations serves; an index without words
// gives part 0 alone.
std::optional<std::vector<QByteArray>> WordIndex::OpenedParts() const
{
    std::vector<QByteArray> parts{m_plain};
    quint32 last = 0;
    for (const Postings& postings : m_postings)
        last = std::max(last, postings.shard);
    for (quint32 part = 1; part <= last; ++part) {
        auto plain =
            OpenPart(m_db, m_account, part, *m_key, Binding(m_account, part, m_shardBinding));
        if (!plain)
            return std::nullopt;
        parts.push_back(std::move(*plain));
    }
    return parts;
}
