/*
 * Makes words inside a private mapping and counts the copies of them found elsewhere in the
 * process. SqlWord() writes the letters straight into the area and gives out their character codes
 * only. Found() builds the search forms behind the words, reads the other regions piece by piece
 * into a buffer behind those, and sorts the hits by word and kind of region. Words, forms and
 * buffer share the one area, in that order.
 */
#include "support/memory_scan.h"

#include <QFile>
#include <cstring>
#include <map>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// A word takes 10 bytes here and 80 more for its forms during a scan. With the 262144 bytes of the
// buffer, that leaves room for 8738 words.
constexpr size_t kAreaBytes = 1 << 20; // words and the reading buffer
constexpr size_t kChunk = 1 << 18;

struct Region {
    quintptr start = 0, end = 0;
    QString kind;
};

QList<Region> ReadableRegions()
{
    QList<Region> regions;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return regions;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The second field holds the access rights, beginning with r when readable. The size test
        // also drops the empty piece after the last line end.
        if (fields.size() < 5 || fields[1].at(0) != 'r')
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        const QByteArray name = fields.size() > 5 ? fields[5] : QByteArray();
        if (name == "[vvar]" || name == "[vsyscall]")
            continue;
        // The brackets are cut off, so [heap] becomes heap; a path becomes file.
        const QString kind = name.isEmpty()         ? QStringLiteral("anonymous")
                             : name.startsWith('[') ? QString::fromLatin1(name.mid(1).chopped(1))
                                                    : QStringLiteral("file");
        regions.append(
            {range[0].toULongLong(nullptr, 16), range[1].toULongLong(nullptr, 16), kind});
    }
    return regions;
}

} // namespace

MemoryScan::MemoryScan()
    : m_area(static_cast<char*>(
          mmap(nullptr, kAreaBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
{
}

MemoryScan::~MemoryScan() { munmap(m_area, kAreaBytes); }

QString MemoryScan::SqlWord(int seed)
{
    QStringList codes;
    quint32 state = 2654435761u * quint32(seed + 1);
    const qsizetype offset = m_used;
    for (int i = 0; i < 10; ++i) {
        // Unsigned arithmetic wraps round, so a seed gives the same word each time. The letter is
        // taken from the upper bits, since the low bits of such a generator repeat after a few
        // steps.
        state = state * 1103515245u + 12345u;
        const char letter = char((i == 0 ? 'A' : 'a') + (state >> 16) % 26);
        m_area[m_used++] = letter;
        codes << QString::number(int(letter));
    }
    // With letters A and b first, the result begins char(65,98.
    m_words.append({offset, m_used - offset});
    return QStringLiteral("char(%1)").arg(codes.join(u','));
}

QStringList MemoryScan::Found() const
{
    // Each word in its four forms, built inside the area.
    char* forms = m_area + m_used;
    QList<std::pair<int, std::pair<const char*, size_t>>> needles;
    size_t at = 0;
    for (int word = 0; word < m_words.size(); ++word) {
        const char* text = m_area + m_words[word].first;
        const auto length = size_t(m_words[word].second);
        for (const bool lower : {false, true})
            for (const bool wide : {false, true}) {
                char* form = forms + at;
                for (size_t i = 0; i < length; ++i) {
                    // SqlWord() makes only the first letter a capital, so lowering that one is
                    // enough.
                    const char c = lower && i == 0 ? char(text[i] - 'A' + 'a') : text[i];
                    if (wide) {
                        // UTF-16 as it lies in little-endian memory: the letter, then a zero byte.
                        form[2 * i] = c;
                        form[2 * i + 1] = '\0';
                    } else {
                        form[i] = c;
                    }
                }
                needles.append({word, {form, wide ? 2 * length : length}});
                at += 2 * length;
            }
    }
    char* buffer = forms + at;
    const auto areaStart = reinterpret_cast<quintptr>(m_area);
    std::map<int, std::map<QString, int>> found;
    for (const Region& region : ReadableRegions()) {
        // Linux may list the area as part of a larger mapping, so the test is whether the region
        // holds its start, not whether both begin together.
        if (region.start <= areaStart && areaStart < region.end)
            continue;
        // Chunks overlap by a word's length, so none is missed at a border.
        for (quintptr from = region.start; from < region.end; from += kChunk - 64) {
            const size_t bytes = std::min<size_t>(kChunk, region.end - from);
            iovec local{buffer, bytes};
            iovec remote{reinterpret_cast<void*>(from), bytes};
            // Reading through the kernel gives an error for a page that cannot be read, where a
            // plain copy would end the process. It may also return fewer bytes than asked, so the
            // search goes by read.
            const ssize_t read = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
            if (read <= 0)
                continue;
            // The next chunk begins 262080 bytes on, so a hit at 262090 in a full chunk is left to
            // be counted there, at 10. A short chunk is the region's last and counts all its hits.
            // The longest form is 20 bytes, well within the 64 of overlap.
            for (const auto& [word, needle] : needles)
                for (const char* hit = buffer;
                     (hit = static_cast<const char*>(
                          memmem(hit, size_t(buffer + read - hit), needle.first, needle.second)));
                     ++hit)
                    if (size_t(hit - buffer) < kChunk - 64 || bytes < kChunk)
                        ++found[word][region.kind];
            if (bytes < kChunk)
                break;
        }
    }
    // Clears the forms and the buffer but not the words before them, so Found() can be called
    // again.
    memset(forms, 0, at + kChunk);
    QStringList report;
    for (const auto& [word, kinds] : found) {
        int all = 0;
        QStringList where;
        for (const auto& [kind, count] : kinds) {
            all += count;
            where << QStringLiteral("%1 %2").arg(kind).arg(count);
        }
        report << QStringLiteral("word %1: %2 (%3)").arg(word).arg(all).arg(where.join(u", "));
    }
    return report;
}
