// Where a person's journal is made: never in the build, and the person is
// told where it was made, once.
#include "controls/forms.h"
#include "controls/msgbox.h"
#include "journal_file/journal_location.h"
#include "platform/program_folder.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestNewJournal : public QObject {
    Q_OBJECT
private slots:
    // The program in the build folder finds no journal beside it, so it
    // opens the person's own, as the installed program does, and has the
    // empty journal to make that from.
    void buildBringsTheEmptyJournalOnly()
    {
        const QDir bin(QStringLiteral(DAYBROOK_BIN_DIR));
        SetProgramFolder(bin.path());
        QVERIFY2(!QFileInfo::exists(bin.filePath(QStringLiteral("Daybrook.mdb"))),
                 "a journal lies in the build folder; move it to ~/.local/share/Daybrook");
        QCOMPARE(ProgramFile(QStringLiteral("empty-journal.mdb")),
                 bin.filePath(QStringLiteral("empty-journal.mdb")));
        QVERIFY(QFileInfo::exists(ProgramFile(QStringLiteral("empty-journal.mdb"))));
        SetProgramFolder({});
    }

    void firstStartSaysWhereTheJournalIsOnce()
    {
        Fixture f;
        // The program's folder holds the empty journal and no journal.
        const QDir folder(f.folder());
        QVERIFY(
            QFile::rename(f.journalPath(), folder.filePath(QStringLiteral("empty-journal.mdb"))));
        const QString made = ProvideJournal(ThisRunsJournalPlaces());
        QCOMPARE(made, folder.filePath(QStringLiteral("data/Daybrook/Daybrook.mdb")));

        f.boxes.Answer(QStringLiteral("New Journal"), vbOK);
        ShowLoginWindow();
        QCOMPARE(f.boxes.Titles(), QStringList{QStringLiteral("New Journal")});
        QVERIFY2(f.boxes.shown.first().text.contains(made), qPrintable(f.boxes.shown.first().text));

        // The next start, and the login window after a logoff, say nothing.
        QCOMPARE(ProvideJournal(ThisRunsJournalPlaces()), made);
        UnloadForm(kLoginForm);
        ShowLoginWindow();
        QCOMPARE(f.boxes.shown.size(), 1);
    }
};

QTEST_MAIN(TestNewJournal)
#include "test_new_journal.moc"
