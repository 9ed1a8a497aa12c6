// Where the journal is: the rule's order, the personal journal copied from
// the empty one, and the program and its tools following the same rule.
#include "engine/engine_error.h"
#include "engine/main_module.h"
#include "journal_file/journal_location.h"
#include "platform/program_folder.h"
#include "platform/settings.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Places in a folder of their own; those named in `existing` hold a file.
struct Places {
    QTemporaryDir dir;
    JournalPlaces places;

    explicit Places(const QStringList& existing = {})
    {
        places = {dir.filePath(u"option.mdb"_s),        dir.filePath(u"setting.mdb"_s),
                  dir.filePath(u"bin/Daybrook.mdb"_s),  dir.filePath(u"var/Daybrook.mdb"_s),
                  dir.filePath(u"data/Daybrook.mdb"_s), dir.filePath(u"empty-journal.mdb"_s)};
        for (const QString& name : existing)
            if (name == u"shared folder")
                QDir().mkpath(QFileInfo(places.shared).absolutePath());
            else
                Touch(Path(name), name.toUtf8());
    }
    QString Path(const QString& name) const
    {
        return name == u"option"     ? places.option
               : name == u"setting"  ? places.setting
               : name == u"beside"   ? places.besideProgram
               : name == u"shared"   ? places.shared
               : name == u"personal" ? places.personal
                                     : places.emptyJournal;
    }
    static void Touch(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Nobody but the owner may read, write or enter it.
bool OwnerOnly(const QString& path)
{
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return (permissions & others) == 0 && permissions.testFlag(QFile::ReadOwner) &&
           permissions.testFlag(QFile::WriteOwner);
}

} // namespace

class TestJournalLocation : public QObject {
    Q_OBJECT
private slots:
    void ruleChoosesInOrder_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("chosen");
        const QStringList all{u"beside"_s, u"shared"_s, u"personal"_s};
        QTest::newRow("option over all") << true << true << all << u"option"_s;
        QTest::newRow("option, not there yet") << true << false << QStringList() << u"option"_s;
        QTest::newRow("setting over the found") << false << true << all << u"setting"_s;
        QTest::newRow("beside the program") << false << false << all << u"beside"_s;
        QTest::newRow("shared when none beside")
            << false << false << QStringList{u"shared"_s, u"personal"_s} << u"shared"_s;
        QTest::newRow("shared, folder only")
            << false << false << QStringList{u"shared folder"_s, u"personal"_s} << u"shared"_s;
        QTest::newRow("personal when neither")
            << false << false << QStringList{u"personal"_s} << u"personal"_s;
        QTest::newRow("personal, not there yet")
            << false << false << QStringList() << u"personal"_s;
    }
    void ruleChoosesInOrder()
    {
        QFETCH(bool, option);
        QFETCH(bool, setting);
        QFETCH(QStringList, existing);
        QFETCH(QString, chosen);
        Places p(existing);
        if (!option)
            p.places.option.clear();
        if (!setting)
            p.places.setting.clear();
        QCOMPARE(ChooseJournal(p.places), p.Path(chosen));
    }

    // The first start of a home-folder install copies the empty journal,
    // for its owner only; a journal there, or one chosen elsewhere, is left.
    void personalJournalIsCopiedOnce_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QByteArray>("personalAfter");
        QTest::newRow("new") << QStringList{u"empty"_s} << u"personal"_s << "empty"_ba;
        QTest::newRow("there already")
            << QStringList{u"empty"_s, u"personal"_s} << u"personal"_s << "personal"_ba;
        QTest::newRow("shared chosen")
            << QStringList{u"empty"_s, u"shared"_s} << u"shared"_s << QByteArray();
    }
    void personalJournalIsCopiedOnce()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, chosen);
        QFETCH(QByteArray, personalAfter);
        Places p(existing);
        p.places.option.clear();
        p.places.setting.clear();
        QCOMPARE(ProvideJournal(p.places), p.Path(chosen));
        QCOMPARE(Places::Content(p.places.personal), personalAfter);
        if (!existing.contains(u"personal"_s) && chosen == u"personal") {
            QVERIFY(OwnerOnly(p.places.personal));
            QVERIFY(OwnerOnly(QFileInfo(p.places.personal).absolutePath()));
        }
    }

    void missingEmptyJournalIsAnEngineError()
    {
        Places p;
        p.places.option.clear();
        p.places.setting.clear();
        QVERIFY_THROWS_EXCEPTION(EngineError, ProvideJournal(p.places));
        QVERIFY(!QFileInfo::exists(p.places.personal));
    }

    // The package's folder is there, but its journal cannot be read (as
    // for someone outside the daybrook group): no personal journal is
    // made, and the message says how to join.
    void sharedJournalOutOfReachSaysHowToJoin()
    {
        Places p({u"shared folder"_s, u"empty"_s});
        p.places.option.clear();
        p.places.setting.clear();
        try {
            ProvideJournal(p.places);
            QFAIL("no error");
        } catch (const EngineError& error) {
            QVERIFY2(error.message().contains(u"sudo adduser NAME daybrook"_s),
                     qPrintable(error.message()));
            QVERIFY(error.message().contains(p.places.shared));
        }
        QVERIFY(!QFileInfo::exists(p.places.personal));
    }

    // This run's places: the option made absolute, the settings file's
    // Journal key, the program's folder, the user's data folder.
    void thisRunsPlaces()
    {
        Fixture f;
        QSettings(SettingsFilePath(), QSettings::IniFormat)
            .setValue(u"Journal"_s, u"/somewhere/Mine.mdb"_s);
        SetJournalOption(u"relative/Chosen.mdb"_s);
        const JournalPlaces places = ThisRunsJournalPlaces();
        SetJournalOption({});
        SetSharedJournal({});
        const QString computers = ThisRunsJournalPlaces().shared;
        QCOMPARE(places.option, QDir::current().absoluteFilePath(u"relative/Chosen.mdb"_s));
        QCOMPARE(places.setting, u"/somewhere/Mine.mdb"_s);
        QCOMPARE(places.besideProgram, f.journalPath());
        QCOMPARE(places.personal, f.folder() + u"/data/Daybrook/Daybrook.mdb"_s);
        QCOMPARE(places.shared, f.folder() + u"/shared/Daybrook.mdb"_s);
        QCOMPARE(computers, u"/var/lib/daybrook/Daybrook.mdb"_s);
    }

    // Installed, the program's help and empty journal lie in the data folder
    // beside its own folder; a build folder's own copy comes first.
    void programFilesBesideOrInstalled()
    {
        Fixture f;
        QTemporaryDir dir;
        Places::Touch(dir.filePath(u"share/daybrook/help/Daybrook.html"_s), "installed");
        QDir().mkpath(dir.filePath(u"bin"_s));
        SetProgramFolder(dir.filePath(u"bin"_s));
        QCOMPARE(Places::Content(ProgramFile(u"help/Daybrook.html"_s)), "installed"_ba);
        Places::Touch(dir.filePath(u"bin/help/Daybrook.html"_s), "beside");
        QCOMPARE(Places::Content(ProgramFile(u"help/Daybrook.html"_s)), "beside"_ba);
        QCOMPARE(HelpFilePath(), ProgramFile(u"help/Daybrook.html"_s));
    }

    // The login window opens the journal the settings file names.
    void programOpensTheChosenJournal()
    {
        Fixture f;
        const QString mine = f.folder() + u"/Mine.mdb"_s;
        QVERIFY(QFile::copy(f.journalPath(), mine));
        QSettings(SettingsFilePath(), QSettings::IniFormat).setValue(u"Journal"_s, mine);
        ShowLoginWindow();
        QCOMPARE(gDatabasePath, mine);
    }
};

QTEST_MAIN(TestJournalLocation)
#include "test_journal_location.moc"
