#pragma once
#include <QTemporaryDir>

// A tiny English dictionary (en_US) in a folder of its own, which the
// spelling checker uses while this exists; the system's dictionaries again
// afterwards. Its words: the, we, walk(s/ed), by, river, today, sunny, a,
// day, in, park, my, spring, and, it, was.
class TestDictionary {
public:
    TestDictionary();
    ~TestDictionary();

private:
    QTemporaryDir m_dir;
};
