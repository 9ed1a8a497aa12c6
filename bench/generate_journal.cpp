// daybrook-generate: a new journal filled with made-up users, people,
// categories and entries, for benchmarks and for trying the program on a
// journal of some size. The same seed gives the same journal (dates count
// back from today; password hashes are salted).
#include "crypto/memory_privacy.h"
#include "crypto/password_hash.h"
#include "crypto/sealing.h"
#include "engine/engine_error.h"
#include "engine/sqlite_db.h"
#include "formats/rtf_writer.h"
#include "journal_file/journal_opening.h"
#include "journal_file/schema.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "privacy/account_keys.h"
#include "privacy/row_seals.h"
#include "privacy/sealing_conversion.h"
#include "search/opened_texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// Hashed into the Privacy row of each user by WriteUsers and handed to MakeAccountKey by Seal, so
// both steps must go on using this one constant. kGeneratedPassword in the benchmark support
// header spells the same word and has to change with it.
const QString kUserPassword = QStringLiteral("password");
// Counts users, people, categories and entries together, not rows of one table.
constexpr int kRowsPerTransaction = 5000;
constexpr int kYears = 25;

// The engine's raw output only, so a seed gives the same journal with any
// standard library.
class Random {
public:
    explicit Random(quint64 seed) : m_engine(seed) {}
    // Gives 0 to n - 1. n must be above zero: zero would divide by zero, and a negative number
    // would turn into a huge unsigned one.
    int Below(int n) { return int(m_engine() % quint64(n)); }
    // Both ends can come up: Between(1, 12) adds 1 to a draw of 0 to 11.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // The draw is 0 to 99, so a chance of 0 is never met and a chance of 100 always is. One number
    // is used up either way.
    bool Percent(int chance) { return Below(100) < chance; }
    template <typename T, size_t N> const T& Pick(const std::array<T, N>& items)
    {
        return items[size_t(Below(int(N)))];
    }
    // The vector must not be empty, as Below(0) has no answer. The lists of an Owner meet this
    // because WriteUsers gives each at least five items.
    template <typename T> const T& Pick(const std::vector<T>& items)
    {
        return items[size_t(Below(int(items.size())))];
    }

private:
    // Every draw moves this one engine on. Adding, removing or reordering a draw therefore changes
    // everything generated after it for the same seed.
    std::mt19937_64 m_engine;
};

using Words = std::array<const char16_t*, 24>;

// The length in Words has to match the list. A shorter list would still compile, with null
// pointers filling the end for Pick to come upon.
constexpr Words kFirstNames = {u"Anna",  u"Ben",    u"Chloé",  u"Daniel", u"Eleanor", u"Frank",
                               u"Grace", u"Hugo",   u"Isabel", u"Jack",   u"Katie",   u"Liam",
                               u"Maria", u"Noah",   u"Olivia", u"Paul",   u"Renée",   u"Sam",
                               u"Tom",   u"Ursula", u"Vera",   u"Will",   u"Zoë",     u"José"};
constexpr Words kLastNames = {
    u"Adams",  u"Brown",  u"Clarke",   u"D'Angelo", u"Evans",     u"Fischer", u"García",  u"Hughes",
    u"Irving", u"Jensen", u"Kowalski", u"Lee",      u"Müller",    u"Nash",    u"O'Brien", u"Patel",
    u"Quinn",  u"Reyes",  u"Schmidt",  u"Turner",   u"Underwood", u"Novák",   u"Walsh",   u"Young"};
// Drawn without UniqueName, so one owner can have the same group twice under different keys.
constexpr Words kGroups = {u"Mom",
                           u"Dad",
                           u"Grandma",
                           u"the kids",
                           u"Book club",
                           u"Team at work",
                           u"Neighbours",
                           u"Choir",
                           u"Running club",
                           u"Uncle Pete's family",
                           u"Café regulars",
                           u"Church group",
                           u"Dr. Ramírez",
                           u"Coach",
                           u"Landlord",
                           u"Cousins",
                           u"School friends",
                           u"Hiking group",
                           u"Aunt Hélène",
                           u"Band",
                           u"Study group",
                           u"Mrs. O'Neill",
                           u"Volunteers",
                           u"Old roommates"};
constexpr std::array<const char16_t*, 20> kCategories = {
    u"Work",   u"Family",  u"Health",    u"Travel",   u"Dreams",       u"Money",        u"Friends",
    u"Garden", u"Reading", u"Music",     u"Holidays", u"Food",         u"Ideas",        u"Sport",
    u"Home",   u"Worries", u"Gratitude", u"Café",     u"Kids' school", u"Résumé & jobs"};
constexpr std::array<const char16_t*, 8> kNotes = {
    u"met through work",     u"lives nearby",    u"birthday in May",    u"see the old letters",
    u"phone number changed", u"moved to Zürich", u"don't forget gifts", u"since 1998"};
constexpr std::array<const char16_t*, 12> kPlaces = {
    u"the lake",   u"Grandma's", u"the coast",    u"Montréal",    u"the city",      u"the cabin",
    u"the market", u"São Paulo", u"the hospital", u"the library", u"the old house", u"Kraków"};
// Title fills the marks in: %p is a person, %l a place, %c a category and %d the weekday of the
// entry. A new mark here needs a replacement there.
constexpr std::array<const char16_t*, 24> kTitles = {u"Lunch with %p",
                                                     u"Coffee with %p",
                                                     u"Long talk with %p",
                                                     u"%p's birthday",
                                                     u"Call from %p",
                                                     u"Dinner at %l",
                                                     u"Back from %l",
                                                     u"Weekend at %l",
                                                     u"Thoughts on %c",
                                                     u"Morning run",
                                                     u"Rainy %d",
                                                     u"Quiet %d evening",
                                                     u"Can't sleep",
                                                     u"Long day at work",
                                                     u"Garden notes",
                                                     u"Doctor's appointment",
                                                     u"New Year's resolutions",
                                                     u"Finally finished the shelves",
                                                     u"Plans for the summer",
                                                     u"A good day",
                                                     u"Moving day",
                                                     u"First snow",
                                                     u"Café on the corner",
                                                     u"Notes on %c and other things"};
constexpr std::array<const char16_t*, 36> kSentences = {
    u"Woke up early and watched the light come over the roofs.",
    u"The coffee was too strong again, but I drank it anyway.",
    u"We talked for hours about nothing in particular.",
    u"It rained all afternoon, so I stayed in and read.",
    u"Work was hectic; the meeting ran an hour over.",
    u"I keep thinking about what she said on the phone.",
    u"Took the long way home past the river.",
    u"Dinner was a simple soup with fresh bread from the bakery.",
    u"My knee still hurts a little after Saturday's run.",
    u"Paid the bills and finally sorted the drawer of receipts.",
    u"The kids were loud but happy, which is all I ask.",
    u"I'm not sure the plan will work, but it's worth trying.",
    u"Found an old photo of us at the beach in '89.",
    u"The garden needs weeding before the tomatoes are lost.",
    u"Spent too much at the market, as usual.",
    u"Had a naïve idea about starting a café; it passed.",
    u"Read three chapters before falling asleep.",
    u"Called the bank about the mortgage; they'll write back.",
    u"Saved the photos to D:\\Photos\\Summer before the laptop died.",
    u"The soufflé collapsed, and we laughed until we cried.",
    u"A quiet day, which was exactly what I needed.",
    u"Wrote a list {groceries, tickets, gift} and lost it by noon.",
    u"Walked 8 km → felt great afterwards.",
    u"The train was late by forty minutes, again.",
    u"Mended the fence with the last of the nails.",
    u"Price of petrol went up to €1.89 a litre.",
    u"It's strange how fast the year is going.",
    u"Tried the new jalapeño recipe; too hot for everyone but me.",
    u"Slept badly and dreamt of exams I hadn't studied for.",
    u"Sent the résumé off at last.",
    u"Music in the park until late, a warm evening.",
    u"Need to remember to call about the car insurance.",
    u"She laughed at my terrible joke, bless her.",
    u"Cleaned the attic and found Dad's old records.",
    u"Felt low most of the day; a walk helped a little.",
    u"Good news at last: the tests came back clear ✓."};
// Monday stands first because QDate counts weekdays from Monday as 1; Title takes one off to get
// the index.
constexpr std::array<const char16_t*, 7> kDays = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                                  u"Friday", u"Saturday", u"Sunday"};
constexpr std::array<const char16_t*, 3> kFonts = {u"Arial", u"Times New Roman", u"Courier New"};
constexpr std::array<const char16_t*, 5> kFontColors = {u"Black", u"Blue", u"Red", u"Green",
                                                        u"Yellow"};

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

// One owner's lists, as the entries refer to them.
struct Owner {
    // The key of the Privacy row, which the person, category and entry rows carry as their
    // PrivacyID.
    qint64 privacyId = 0;
    // Font and size are stored in the user's Privacy row and also used by Body, so the entries
    // match the settings of their owner.
    QString font;
    int size = 10;
    // Row key and name together: the entry row stores the key, and its title may show the name.
    std::vector<std::pair<qint64, QString>> people; // active and inactive
    std::vector<std::pair<qint64, QString>> categories;
};

// A prepared insert reused for every row, committed every few thousand rows.
class BulkInsert {
public:
    // The connection is kept by reference and must outlive this object. If preparing fails, SQLite
    // leaves the statement null, so there is nothing to finalize.
    BulkInsert(Connection& connection, const char* sql) : m_connection(connection)
    {
        if (sqlite3_prepare_v2(connection.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            connection.Fail();
    }
    ~BulkInsert() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement a second time.
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Parameters count from 1, in the order of the question marks. A bool or an int fits the
    // qint64 and double overloads equally well and would not compile, which is why callers convert
    // first.
    void Bind(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(m_stmt, index, value); }
    void Bind(int index, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. That is needed here, since
        // utf8 is gone once Bind returns.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, const QByteArray& value)
    {
        // The bytes go in unchanged but as text, not as a blob. The RTF from Body takes this way.
        sqlite3_bind_text(m_stmt, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    // An empty optional is stored as NULL; a filled one goes on to the overload for the type it
    // holds.
    template <typename T> void Bind(int index, const std::optional<T>& value)
    {
        if (value)
            Bind(index, *value);
        else
            sqlite3_bind_null(m_stmt, index);
    }
    // Writes the bound row; returns its key.
    qint64 Insert()
    {
        // An insert returns no rows, so a single step that succeeds ends in SQLITE_DONE; any other
        // result is a failure.
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            m_connection.Fail();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
        // must come before the next row is bound.
        sqlite3_reset(m_stmt);
        // A reset keeps the old values. Clearing them means a parameter left unbound in the next
        // row becomes NULL instead of repeating this row's value.
        sqlite3_clear_bindings(m_stmt);
        // SQLite remembers one last key for the whole connection, so it has to be read before any
        // other statement on it inserts.
        return sqlite3_last_insert_rowid(m_connection.handle());
    }

private:
    Connection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
};

// Keeps a transaction open from construction to Finish, so that rows are not committed one by one.
// The writers call RowWritten after each insert, whichever statement made it. When an exception
// cuts the run short, the rows since the last COMMIT are rolled back, while earlier batches stay
// in the file.
class Batches {
public:
    explicit Batches(Connection& connection) : m_connection(connection)
    {
        m_connection.Execute(QStringLiteral("BEGIN"));
    }
    ~Batches()
    {
        // Autocommit is off only while a transaction is open, so after Finish this does nothing.
        // The plain SQLite call ignores its result, because an error must not leave a destructor
        // that runs during an exception.
        if (sqlite3_get_autocommit(m_connection.handle()) == 0)
            sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void RowWritten()
    {
        // Rows 5000, 10000 and so on end a batch. A new transaction begins at once, even when no
        // row follows, so Finish has one to commit.
        if (++m_rows % kRowsPerTransaction == 0) {
            m_connection.Execute(QStringLiteral("COMMIT"));
            m_connection.Execute(QStringLiteral("BEGIN"));
        }
    }
    // Call it once, after the last row; no transaction is open afterwards, so further rows would
    // be committed singly.
    void Finish() { m_connection.Execute(QStringLiteral("COMMIT")); }

private:
    Connection& m_connection;
    int m_rows = 0;
};

// The caller chooses how far uniqueness reaches by the set it passes: WriteUsers keeps one set for
// all user names and a fresh one for the people of each user.
QString UniqueName(Random& random, QSet<QString>& taken)
{
    QString name = Text(random.Pick(kFirstNames)) + u' ' + Text(random.Pick(kLastNames));
    const QString base = name;
    // The number is added to the base and not to the last attempt: a second "Anna Brown" becomes
    // "Anna Brown 2" and a third "Anna Brown 3".
    for (int n = 2; taken.contains(name); ++n)
        name = base + QStringLiteral(" %1").arg(n);
    taken.insert(name);
    return name;
}

QString BirthDate(Random& random)
{
    // One draw per statement: the order of a call's arguments is unspecified.
    const int year = random.Between(1940, 2005);
    const int month = random.Between(1, 12);
    // Stopping at day 28 keeps the date valid in every month, February included.
    return QDate(year, month, random.Between(1, 28)).toString(Qt::ISODate);
}

// Writes each user and then that user's people and categories, which need the key of the new
// Privacy row. Batches must already have its transaction open. Every owner returned has at least
// five people and five categories, and WriteEntries relies on that when it picks from them.
std::vector<Owner> WriteUsers(Connection& db, Batches& batches, Random& random, int users)
{
    BulkInsert privacy(db, "INSERT INTO Privacy(User, Password, Color, LogOffLimit, BDate, "
                           "DisplayBio, Font, Size, FontColor, LastDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    BulkInsert person(db, "INSERT INTO Person(PersonName, PersonNote, PrivacyID, Inactive) "
                          "VALUES (?, ?, ?, ?)");
    BulkInsert category(db, "INSERT INTO Category(CategoryName, CategoryNote, PrivacyID, "
                            "Inactive) VALUES (?, ?, ?, ?)");
    // Argon2 is slow on purpose: one hash serves every account.
    const QString hash = HashSecret(kUserPassword);
    constexpr std::array<qint64, 4> colours = {12640511, 16777215, 14745599, 12648384};
    QSet<QString> userNames;
    std::vector<Owner> owners;
    for (int u = 0; u < users; ++u) {
        Owner owner;
        owner.font = Text(random.Pick(kFonts));
        owner.size = random.Percent(70) ? 10 : 12;
        privacy.Bind(1, UniqueName(random, userNames));
        privacy.Bind(2, hash);
        // Only the chosen side of the conditional is evaluated, so a NULL uses one draw and a
        // colour two. The same holds for the other optional columns.
        privacy.Bind(3, random.Percent(20) ? std::nullopt : std::optional(random.Pick(colours)));
        // Multiples of 6 from 12 to 90: a draw of 10 is stored as 60.0.
        privacy.Bind(4, random.Percent(20) ? std::nullopt
                                           : std::optional(double(6 * random.Between(2, 15))));
        privacy.Bind(5, random.Percent(40) ? std::nullopt : std::optional(BirthDate(random)));
        privacy.Bind(6, qint64(random.Percent(30)));
        privacy.Bind(7, owner.font);
        privacy.Bind(8, double(owner.size));
        privacy.Bind(9, Text(random.Pick(kFontColors)));
        // NULL for about one user in ten, otherwise a day from today back to 59 days ago.
        privacy.Bind(10,
                     random.Percent(10)
                         ? std::nullopt
                         : std::optional(Today().addDays(-random.Below(60)).toString(Qt::ISODate)));
        owner.privacyId = privacy.Insert();
        batches.RowWritten();

        // Starts empty for each user, so two users may both know an "Anna Brown" without a number.
        QSet<QString> names;
        const int people = random.Between(5, 30);
        for (int p = 0; p < people; ++p) {
            const QString name =
                random.Percent(30) ? Text(random.Pick(kGroups)) : UniqueName(random, names);
            person.Bind(1, name);
            person.Bind(2, random.Percent(60) ? std::nullopt
                                              : std::optional(Text(random.Pick(kNotes))));
            person.Bind(3, owner.privacyId);
            person.Bind(4, qint64(random.Percent(15)));
            owner.people.emplace_back(person.Insert(), name);
            batches.RowWritten();
        }
        const int categories = random.Between(5, 15);
        for (int c = 0; c < categories; ++c) {
            // Nothing prevents a repeat here: one user can get two categories of the same name,
            // told apart by their keys.
            const QString name = Text(random.Pick(kCategories));
            category.Bind(1, name);
            category.Bind(
                2, random.Percent(80)
                       ? std::nullopt
                       : std::optional(QStringLiteral("since %1").arg(random.Between(1990, 2020))));
            category.Bind(3, owner.privacyId);
            category.Bind(4, qint64(random.Percent(15)));
            owner.categories.emplace_back(category.Insert(), name);
            batches.RowWritten();
        }
        owners.push_back(std::move(owner));
    }
    return owners;
}

// Some sentences carry a bold, italic or coloured run, as people format them.
QByteArray Body(Random& random, QTextDocument& document, const Owner& owner)
{
    // The caller passes the same document for every entry, so the text of the previous one has to
    // go first.
    document.clear();
    // Set for each entry because the next one may belong to an owner with another font.
    document.setDefaultFont(QFont(owner.font, owner.size));
    QTextCursor cursor(&document);
    const QTextCharFormat plain;
    const int paragraphs = random.Between(1, 8);
    for (int p = 0; p < paragraphs; ++p) {
        // A cleared document already has one empty block. Inserting a block before the first
        // paragraph too would start every body with a blank line.
        if (p > 0)
            cursor.insertBlock();
        const int sentences = random.Between(1, 5);
        for (int s = 0; s < sentences; ++s) {
            QTextCharFormat format;
            // Three of the twelve outcomes set a format, so about a quarter of the sentences are
            // bold, italic or coloured.
            switch (random.Below(12)) {
            case 0:
                format.setFontWeight(QFont::Bold);
                break;
            case 1:
                format.setFontItalic(true);
                break;
            case 2:
                format.setForeground(QColor(random.Percent(50) ? Qt::blue : Qt::red));
                break;
            default:
                break;
            }
            cursor.insertText(Text(random.Pick(kSentences)), format);
            // The space gets the plain format, so a bold or coloured run ends with its sentence.
            // After the last sentence the inserted text is empty.
            cursor.insertText(s + 1 < sentences ? QStringLiteral(" ") : QString(), plain);
        }
    }
    return WriteRtf(document);
}

// The person and category may be empty, which means the entry has none. A first name and "life"
// then take their places, so "Thoughts on %c" becomes "Thoughts on life".
QString Title(Random& random, const QString& person, const QString& category, const QDate& date)
{
    QString title = Text(random.Pick(kTitles));
    title.replace(QStringLiteral("%p"), person.isEmpty() ? Text(random.Pick(kFirstNames)) : person);
    // A place is drawn even when the title has no %l, so the choice of title does not alter how
    // many draws are made here.
    title.replace(QStringLiteral("%l"), Text(random.Pick(kPlaces)));
    title.replace(QStringLiteral("%c"), category.isEmpty() ? QStringLiteral("life") : category);
    // dayOfWeek runs from 1 to 7, and a Sunday, 7, reads index 6. The date must be valid, since an
    // invalid one gives 0.
    title.replace(QStringLiteral("%d"), Text(kDays[size_t(date.dayOfWeek() - 1)]));
    // Cuts after the names are filled in, as they decide the final length.
    return title.left(100);
}

// Four digits of 24-hour time, mostly in waking hours.
QString EntryTime(Random& random)
{
    const int hour = random.Percent(90) ? random.Between(7, 23) : random.Between(0, 6);
    // Both parts are padded to two digits, so hour 7 and minute 5 give "0705". The hour was drawn
    // in its own statement, which fixes the order of the draws.
    return QStringLiteral("%1%2")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(random.Between(0, 59), 2, 10, QLatin1Char('0'));
}

// NULL in about three cases of a hundred, otherwise a whole number from 0 to 10. The division is
// done in integers and rounds halves up: 7 and 4 give 12 / 2 = 6, while 10 and 10 give 21 / 2 =
// 10.
std::optional<double> Rating(Random& random)
{
    if (random.Percent(3))
        return std::nullopt;
    // Two draws make middling days commoner than extremes.
    return double((random.Between(0, 10) + random.Between(0, 10) + 1) / 2);
}

// Needs at least one owner, because the draw below reads the last running total; main refuses
// fewer than one user. With no entries the loop is skipped and nothing is written.
void WriteEntries(Connection& db, Batches& batches, Random& random,
                  const std::vector<Owner>& owners, int entries, QTextStream& err)
{
    BulkInsert entry(db, "INSERT INTO Entry(PrivacyID, EntryDate, EntryTime, EntryTitle, "
                         "EntryDescription, EntryPersonID, EntryCatID, PRating, ERating, "
                         "IRating, EntryLock) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Some people write far more than others.
    std::vector<int> cumulative;
    // Each owner gets a weight of 1 to 10, stored as a running total: weights 3, 5 and 2 become 3,
    // 8 and 10.
    for (size_t o = 0; o < owners.size(); ++o)
        cumulative.push_back((cumulative.empty() ? 0 : cumulative.back()) + random.Between(1, 10));
    // Entries are written in date order, as a journal grows.
    const QDate today = Today();
    // Counted through the calendar, so the leap days of those years are included.
    const int span = int(today.addYears(-kYears).daysTo(today));
    auto daysBack = std::vector<int>(size_t(entries));
    for (int& d : daysBack)
        d = random.Between(0, span);
    // These are days back from today, so the largest first means the oldest entry first.
    std::sort(daysBack.begin(), daysBack.end(), std::greater<>());

    QTextDocument document;
    const bool showProgress = entries >= 10000;
    for (int i = 0; i < entries; ++i) {
        const int draw = random.Below(cumulative.back());
        // Finds the first running total above the draw. With totals 3, 8 and 10, draws 0 to 2 give
        // the first owner, 3 to 7 the second, 8 and 9 the third. The draw is below the last total,
        // so the search cannot run off the end.
        const Owner& owner = owners[size_t(
            std::upper_bound(cumulative.begin(), cumulative.end(), draw) - cumulative.begin())];
        const QDate date = today.addDays(-daysBack[size_t(i)]);
        // Key 0 with an empty name stands for none. The entry row then stores 0, not NULL, and
        // Title sees the empty name.
        std::pair<qint64, QString> person{0, {}}, category{0, {}};
        if (random.Percent(75))
            person = random.Pick(owner.people);
        if (random.Percent(80))
            category = random.Pick(owner.categories);

        entry.Bind(1, owner.privacyId);
        entry.Bind(2, date.toString(Qt::ISODate));
        entry.Bind(3, EntryTime(random));
        entry.Bind(4, Title(random, person.second, category.second, date));
        const QByteArray body = Body(random, document, owner);
        entry.Bind(5, body);
        entry.Bind(6, person.first);
        entry.Bind(7, category.first);
        entry.Bind(8, Rating(random));
        entry.Bind(9, Rating(random));
        entry.Bind(10, Rating(random));
        entry.Bind(11, qint64(random.Percent(2)));
        entry.Insert();
        batches.RowWritten();
        // The carriage return writes over the previous count on the same line. Without a line
        // break the text could wait in a buffer, so it is flushed each time. The second condition
        // shows the final count when it is no multiple of 5000.
        if (showProgress && ((i + 1) % 5000 == 0 || i + 1 == entries))
            err << "\rentries: " << (i + 1) << " / " << entries << Qt::flush;
    }
    if (showProgress)
        err << '\n';
}

// Each user's words sealed as at a first sign-in, with their password, and
// indexed as the program indexes a journal of some size.
void Seal(Connection& db, const std::vector<Owner>& owners)
{
    // Runs parallel to owners: keys[i] belongs to owners[i]. The keys are kept past the first loop
    // because indexing needs them again.
    std::vector<std::unique_ptr<DataKey>> keys;
    for (const Owner& owner : owners) {
        // One transaction for each user, committed after the key, the words and the rows are all
        // done. A failure with a later user leaves the earlier ones sealed.
        WriteTransaction sealing(db);
        keys.push_back(MakeAccountKey(db, owner.privacyId, kUserPassword));
        SealPlainWords(db, owner.privacyId, *keys.back(), true);
        SealAccountRows(db, owner.privacyId, *keys.back());
        sealing.Commit();
    }
    // Waits until the last user is committed, so no account still has plain words to be sealed and
    // none of the transactions above is open.
    EraseUnsealedCopies(db);
    // Indexing is given the path and not this connection, so it comes after the commits. A false
    // result ends the run through the catch in main with status 1.
    for (size_t i = 0; i < owners.size(); ++i)
        if (!IndexAccountWords(db.path(), owners[i].privacyId, *keys[i]))
            throw EngineError(QStringLiteral("The words of a user could not be indexed."));
}

} // namespace

// Returns 2 with the help text for wrong arguments, 1 when the engine reports an error, and 0 when
// the journal is finished. After an error the file made so far is left where it is.
int main(int argc, char* argv[])
{
    KeepMemoryPrivate();
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Makes a new journal at PATH filled with made-up users, people, categories and "
            "entries.\n"
            "Every user's password is \"%1\"; each user's words are sealed with it.\n"
            "Entry dates reach back %2 years from today.\n"
            "The same seed gives the same journal.")
            .arg(kUserPassword)
            .arg(kYears));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("PATH"),
                                 QStringLiteral("the journal to make; must not exist"));
    const QCommandLineOption usersOption(
        QStringLiteral("users"), QStringLiteral("number of user accounts, at least 1 (default 1)"),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption entriesOption(
        QStringLiteral("entries"),
        QStringLiteral("number of entries, spread over the users (default 0)"), QStringLiteral("M"),
        QStringLiteral("0"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("random seed (default 1)"),
                                        QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption plainOption(
        QStringLiteral("plain"),
        QStringLiteral("leave the words plain, as a journal from before was (for comparisons)"));
    parser.addOptions({usersOption, entriesOption, seedOption, plainOption});
    // Qt itself answers the help option and unknown options here and ends the program, so the code
    // below sees known options only.
    parser.process(app);

    bool usersOk = false, entriesOk = false, seedOk = false;
    // The flag turns false for text that is no number and for one too large for the type, so such
    // input ends in the help text instead of counting as 0.
    const int users = parser.value(usersOption).toInt(&usersOk);
    const int entries = parser.value(entriesOption).toInt(&entriesOk);
    const quint64 seed = parser.value(seedOption).toULongLong(&seedOk);
    if (parser.positionalArguments().size() != 1 || !usersOk || users < 1 || !entriesOk ||
        entries < 0 || !seedOk) {
        err << parser.helpText();
        return 2;
    }
    const QString path = parser.positionalArguments().constFirst();
    try {
        CreateEmptyJournal(path, DatabasePassword());
        // Declared before batches so that it is destroyed after it: the rollback in ~Batches still
        // needs an open connection.
        const auto db = OpenJournal(path, DatabasePassword());
        Random random(seed);
        Batches batches(*db);
        // Users come first because entries refer to their keys, and because both functions draw
        // from the same Random in turn.
        const std::vector<Owner> owners = WriteUsers(*db, batches, random, users);
        WriteEntries(*db, batches, random, owners, entries, err);
        // Commits the remaining rows before Seal opens transactions of its own on the same
        // connection.
        batches.Finish();
        if (!parser.isSet(plainOption))
            Seal(*db, owners);
    } catch (const EngineError& error) {
        err << error.message() << '\n';
        return 1;
    }
    return 0;
}
