/*
 * Writes a Hunspell affix file and word list into a temporary folder, then points the shared
 * spelling checker at it until the destructor switches back.
 */
#include "support/test_dictionary.h"

#include "platform/spell_checker.h"

#include <QFile>

namespace {

void Write(const QString& path, const char* text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

} // namespace

TestDictionary::TestDictionary()
{
    // Suffix rule S adds s and D adds ed, so walk/SD in the word list accepts walk, walks and
    // walked.
    Write(m_dir.filePath(QStringLiteral("en_US.aff")), "SET UTF-8\n"
                                                       "TRY esianrtolcdugmphbyfvkwz'\n"
                                                       "SFX S Y 1\n"
                                                       "SFX S 0 s .\n"
                                                       "SFX D Y 1\n"
                                                       "SFX D 0 ed .\n");
    // The first line gives the number of entries, 16, and changes with the list.
    Write(m_dir.filePath(QStringLiteral("en_US.dic")), "16\n"
                                                       "the\nwe\nwalk/SD\nby\nriver/S\ntoday\n"
                                                       "sunny\na\nday/S\nin\npark/S\nmy\n"
                                                       "spring\nand\nit\nwas\n");
    SpellChecker::Shared().UseDictionaryFolder(m_dir.path());
}

TestDictionary::~TestDictionary()
{
    // Runs before m_dir is destroyed, so the checker has left the folder when it is deleted.
    SpellChecker::Shared().UseDictionaryFolder(SpellChecker::kSystemFolder);
}
