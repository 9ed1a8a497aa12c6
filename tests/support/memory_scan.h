#pragma once
#include <QByteArrayList>
#include <QString>
#include <QStringList>

// Words looked for in this process's own memory, kept in a mapping of their
// own that the scan passes over, so the looking leaves no copy of them.
class MemoryScan {
public:
    MemoryScan();
    ~MemoryScan();
    MemoryScan(const MemoryScan&) = delete;
    MemoryScan& operator=(const MemoryScan&) = delete;

    // A word of letters made from a seed, never written anywhere in the
    // program or the test; as SQL's char(...) so the journal gets it through
    // the stock sqlite3 tool and not through this process.
    QString SqlWord(int seed);
    // Where each word stands in readable memory (UTF-8 or UTF-16, as it was
    // made or in lower case): "word: 3 (heap 2, anonymous 1)" per word
    // found; empty when none is.
    QStringList Found() const;

private:
    char* m_area = nullptr;
    qsizetype m_used = 0;
    QList<std::pair<qsizetype, qsizetype>> m_words; // offset and length in m_area
};
