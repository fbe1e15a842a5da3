// Several pupils on one account: the first start moves one pupil's files into
// the first pupil's folder, whole even when cut short, and pupils' names are
// checked as a child's name may be.

#include "results/pupils.h"
#include "results/reading_choice.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

// What a pupil kept in the data folder before there were several pupils.
const QMap<QString, QByteArray> kOnePupilsFiles{
    {"marks1QP.txt", "#FSE#>85>>\r\n#SSE#>>>\r\n"},
    {"trend1QP.txt", "#TRD#>85\r\n"},
    {"window.ini", "[home]\nx=10\n"},
    {"Graphics/Logo.gif", QByteArray("GIF89a\0\1\2", 9)},
    {"previous-results/2026-12-12 17.05/marks1QP.txt", "#FSE#>40\r\n"},
    {"temppaper25301.mht", "page"},
    {"Zoë's notes.txt", "\xff\xfe binary \0 bytes"},
};

void WriteFiles(const QString &folder, const QMap<QString, QByteArray> &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        WriteBytes(path, it.value());
    }
}

// Every file under the folder by its path inside it, with its bytes.
QMap<QString, QByteArray> FilesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), ReadBytes(path));
    }
    return files;
}

// Each pupil's two names, between which the writer below goes to and fro.
const QList<QStringList> kTwoNames{
    {"Amara", "Amara Okafor"}, {"Kwame", "Kwame Mensah"}, {"Lily", "Lily Chen"}};

// The program renaming pupils, for a kill to cut short wherever it falls.
int RenamePupilsUntilKilled(const QString &dataFolder)
{
    for (int round = 0;; ++round) {
        for (int n = 0; n < kTwoNames.size(); ++n) {
            const QString id = QStringLiteral("pupil-%1").arg(n + 1);
            if (!RenamePupil(dataFolder, id, kTwoNames[n][round % 2]).ok())
                return 1;
        }
        if (round == 0) {
            fputs("renaming\n", stdout);
            fflush(stdout);
        }
    }
}

} // namespace

class TestPupils : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { StopSettlingAfter(std::nullopt); }
    void onePupilsFilesMoveWhole_data();
    void onePupilsFilesMoveWhole();
    void newAccountHasOnePupil();
    void noFolderIsNotTheCurrentOne();
    void readingChoiceIsKeptPerPupil();
    void olderResultsAreNoFirstStart();
    void listIsReadAsWritten();
    void damagedListIsRefused();
    void lostListIsMadeAgain_data();
    void lostListIsMadeAgain();
    void aListedPupilWithoutAFolderIsTold();
    void killsWhileTheListIsWrittenLoseNoPupil();
    void addRenameAndRemove();
    void namesAChildMayHave_data();
    void namesAChildMayHave();
};

void TestPupils::onePupilsFilesMoveWhole_data()
{
    QTest::addColumn<int>("stopAfter"); // renames before a kill; -1: none

    QTest::newRow("not cut short") << -1;
    // Seven entries in the data folder besides the lock: cut short before
    // each rename, and after the last one, before the pupil's folder is named.
    for (int renames = 0; renames <= 7; ++renames)
        QTest::newRow(qPrintable(QStringLiteral("killed after %1 renames").arg(renames)))
            << renames;
}

void TestPupils::onePupilsFilesMoveWhole()
{
    QFETCH(int, stopAfter);
    QTemporaryDir data;
    WriteFiles(data.path(), kOnePupilsFiles);
    WriteBytes(data.filePath("quillmark.lock"), "4242\n");

    if (stopAfter >= 0) {
        StopSettlingAfter(stopAfter);
        QVERIFY(!SettlePupils(data.path(), "Amara").ok());
        StopSettlingAfter(std::nullopt);
        // Nothing is lost meanwhile: each file is in one place or the other.
        QCOMPARE(FilesIn(data.path()).size(), kOnePupilsFiles.size() + 1);
    }
    // The next start finishes the move before anything reads the files.
    const Result<QList<Pupil>> pupils = SettlePupils(data.path(), "Amara");
    QVERIFY(pupils.ok());
    QCOMPARE(pupils.value(), (QList<Pupil>{{"pupil-1", "Amara"}}));
    QCOMPARE(FilesIn(PupilFolder(data.path(), "pupil-1")), kOnePupilsFiles);
    // Only the lock and the pupils stay in the data folder.
    QCOMPARE(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"pupils", "pupils-copy.txt", "pupils.txt", "quillmark.lock"}));
    QCOMPARE(QDir(data.filePath("pupils")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"pupil-1"});
    QCOMPARE(ReadBytes(data.filePath("quillmark.lock")), QByteArray("4242\n"));

    // Later starts read the list and move nothing.
    WriteBytes(data.filePath("stray.txt"), "x");
    QCOMPARE(SettlePupils(data.path(), "Someone else").value(), pupils.value());
    QVERIFY(QFile::exists(data.filePath("stray.txt")));
}

// A window given no data folder must not take the folder the program was
// started in for one: what that holds stays where it is.
void TestPupils::noFolderIsNotTheCurrentOne()
{
    QTemporaryDir current;
    WriteBytes(current.filePath("Makefile"), "all:\n");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));
    auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    QVERIFY(!SettlePupils(QString(), "Amara").ok());
    QCOMPARE(QDir(current.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Makefile"});
}

// Each pupil's voice and speed for Read to me, kept in the pupil's folder;
// nothing chosen, or a file that cannot be read, is the default.
void TestPupils::readingChoiceIsKeptPerPupil()
{
    QTemporaryDir data;
    const QString amara = PupilFolder(data.path(), "pupil-1");
    const QString ben = PupilFolder(data.path(), "pupil-2");
    QVERIFY(QDir().mkpath(amara) && QDir().mkpath(ben));
    QCOMPARE(ReadReadingChoice(amara), ReadingChoice{});
    QCOMPARE(ReadReadingChoice(amara).speed, ReadingSpeed::ALittleSlow);

    const ReadingChoice slow{"english_rp", ReadingSpeed::Slow};
    QVERIFY(SaveReadingChoice(amara, slow).ok());
    QCOMPARE(ReadReadingChoice(amara), slow);
    QCOMPARE(ReadReadingChoice(ben), ReadingChoice{});
    QVERIFY(SaveReadingChoice(amara, ReadingChoice{QString(), ReadingSpeed::GrownUp}).ok());
    QCOMPARE(ReadReadingChoice(amara).speed, ReadingSpeed::GrownUp);
    QVERIFY(SpeechRate(ReadingSpeed::Slow) < SpeechRate(ReadingSpeed::ALittleSlow));
    QVERIFY(SpeechRate(ReadingSpeed::ALittleSlow) < SpeechRate(ReadingSpeed::GrownUp));

    WriteBytes(QDir(ben).filePath("reading.ini"), "[reading]\nspeed=warp\n\x01\x02");
    QCOMPARE(ReadReadingChoice(ben), ReadingChoice{});

    // A folder that cannot take the file says so: here a file stands in
    // the way of the folder.
    WriteBytes(QDir(data.path()).filePath("blocked"), "");
    QVERIFY(!SaveReadingChoice(QDir(data.path()).filePath("blocked/pupil-9"), slow).ok());
}

void TestPupils::newAccountHasOnePupil()
{
    QTemporaryDir data;
    // Before the first start: the pupil is asked their name. The running
    // copy's lock and a teacher's quizzes are no pupil's.
    QVERIFY(QDir(data.path()).mkdir("banks"));
    WriteBytes(data.filePath("quillmark.lock"), "1234");
    QVERIFY(NoPupilYet(data.path()));
    const Result<QList<Pupil>> pupils = SettlePupils(data.path(), "Pupil 1");
    QVERIFY(!NoPupilYet(data.path()));
    QVERIFY(pupils.ok());
    QCOMPARE(pupils.value(), (QList<Pupil>{{"pupil-1", "Pupil 1"}}));
    QVERIFY(QFileInfo(PupilFolder(data.path(), "pupil-1")).isDir());
    QVERIFY(!FirstPupilName().trimmed().isEmpty());
}

// An older version's one pupil: their results become the first pupil's,
// as they always have, with no name asked.
void TestPupils::olderResultsAreNoFirstStart()
{
    QTemporaryDir data;
    WriteBytes(data.filePath("marks1QP.txt"), "results");
    QVERIFY(!NoPupilYet(data.path()));
}

void TestPupils::listIsReadAsWritten()
{
    QTemporaryDir data;
    WriteBytes(data.filePath("pupils.txt"),
               QStringLiteral("pupil-1\tZoë\npupil-3\t李小龍\npupil-4\tSeán O'Brien\n").toUtf8());
    QCOMPARE(
        SettlePupils(data.path(), "Amara").value(),
        (QList<Pupil>{{"pupil-1", "Zoë"}, {"pupil-3", "李小龍"}, {"pupil-4", "Seán O'Brien"}}));
}

void TestPupils::damagedListIsRefused()
{
    for (const QByteArray &bytes : {QByteArray(""), QByteArray("pupil-1 Zoe\n"),
                                    QByteArray("../x\tZoe\n"), QByteArray("pupil-1\t \n")}) {
        QTemporaryDir data;
        WriteBytes(data.filePath("pupils.txt"), bytes);
        QVERIFY2(!SettlePupils(data.path(), "Amara").ok(), bytes.constData());
        // Nothing is moved on the strength of a damaged list.
        QVERIFY(!QFileInfo::exists(data.filePath("pupils")));
    }
}

void TestPupils::lostListIsMadeAgain_data()
{
    QTest::addColumn<QString>("left");  // what is left in the list's place
    QTest::addColumn<bool>("withCopy"); // whether the copy of the list is there

    for (const bool copy : {true, false}) {
        for (const char *left :
             {"nothing", "empty", "a damaged line", "a pipe", "a folder", "a link to a device"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                left, copy ? QStringLiteral("copy there") : QStringLiteral("no copy"))))
                << QString(left) << copy;
    }
}

void TestPupils::lostListIsMadeAgain()
{
    QFETCH(QString, left);
    QFETCH(bool, withCopy);
    QTemporaryDir data;
    QVERIFY(SettlePupils(data.path(), "Amara").ok());
    QVERIFY(AddPupil(data.path(), "Kwame").ok());
    QVERIFY(AddPupil(data.path(), "Lily").ok());
    const QString kwamesMarks = QDir(PupilFolder(data.path(), "pupil-2")).filePath("marks1QP.txt");
    WriteBytes(kwamesMarks, "#FSE#>70\r\n");

    const QString list = data.filePath("pupils.txt");
    QVERIFY(QFile::remove(list));
    if (!withCopy)
        QVERIFY(QFile::remove(data.filePath("pupils-copy.txt")));
    if (left == "empty")
        WriteBytes(list, "");
    if (left == "a damaged line")
        WriteBytes(list, "pupil-1\tAmara\nKwame\n");
    if (left == "a pipe")
        QCOMPARE(mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    if (left == "a folder")
        QVERIFY(QDir().mkpath(list));
    if (left == "a link to a device")
        QVERIFY(QFile::link("/dev/zero", list));

    // Every pupil still there, named as before where the copy tells.
    QStringList notices;
    const Result<QList<Pupil>> pupils = SettlePupils(data.path(), "root", &notices);
    QVERIFY(pupils.ok());
    const QStringList names = withCopy ? QStringList{"Amara", "Kwame", "Lily"}
                                       : QStringList{"root", "Pupil 2", "Pupil 3"};
    QCOMPARE(pupils.value().size(), 3);
    for (int n = 0; n < 3; ++n)
        QCOMPARE(pupils.value()[n], (Pupil{QStringLiteral("pupil-%1").arg(n + 1), names[n]}));
    // Names made up are told, with the way to put them right.
    if (withCopy)
        QCOMPARE(notices, QStringList());
    else
        QCOMPARE(notices,
                 QStringList{"The list of pupils was lost, and has been made again from the "
                             "pupils' folders: every pupil's results are kept. Some names could "
                             "not be found, so for now pupils are called \"root\", \"Pupil 2\" "
                             "and \"Pupil 3\". A grown-up can give them their names again: "
                             "Help, then Pupils, then Rename."});
    QCOMPARE(ReadBytes(kwamesMarks), QByteArray("#FSE#>70\r\n"));
    // What stood in the list's place is kept beside it; a new pupil is new.
    QCOMPARE(QDir(data.path())
                 .entryList({"pupils.txt.damaged-*"}, QDir::AllEntries | QDir::System)
                 .size(),
             left == "nothing" ? 0 : 1);
    const Result<Pupil> ben = AddPupil(data.path(), "Ben");
    QVERIFY(ben.ok());
    QCOMPARE(ben.value().id, "pupil-4");
    QCOMPARE(SettlePupils(data.path(), "x").value().size(), 4);
}

void TestPupils::aListedPupilWithoutAFolderIsTold()
{
    QTemporaryDir data;
    QStringList notices;
    QVERIFY(SettlePupils(data.path(), "Amara", &notices).ok());
    QVERIFY(AddPupil(data.path(), "Kwame").ok());
    QCOMPARE(notices, QStringList()); // a first start has nothing to tell
    const QString kwames = PupilFolder(data.path(), "pupil-2");
    QVERIFY(QDir(kwames).removeRecursively());

    // Still listed, and told, with the folder named once.
    const Result<QList<Pupil>> pupils = SettlePupils(data.path(), "x", &notices);
    QCOMPARE(pupils.value(), (QList<Pupil>{{"pupil-1", "Amara"}, {"pupil-2", "Kwame"}}));
    QCOMPARE(notices, QStringList{QStringLiteral("No results were found for Kwame: the folder "
                                                 "\"%1\" is missing. Kwame starts afresh.")
                                      .arg(kwames)});
}

void TestPupils::killsWhileTheListIsWrittenLoseNoPupil()
{
    QTemporaryDir data;
    QVERIFY(SettlePupils(data.path(), "Amara").ok());
    QVERIFY(AddPupil(data.path(), "Kwame").ok());
    QVERIFY(AddPupil(data.path(), "Lily").ok());
    for (int kill = 1; kill <= 30; ++kill) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {"--rename-pupils-until-killed", data.path()});
        QVERIFY(writer.waitForReadyRead(10000));
        QTest::qSleep(QRandomGenerator::global()->bounded(30));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        // Every pupil there, by one of their names, with nothing to tell.
        QStringList notices;
        const Result<QList<Pupil>> pupils = SettlePupils(data.path(), "x", &notices);
        QVERIFY2(pupils.ok(), qPrintable(pupils.ok() ? QString() : pupils.error().message));
        QCOMPARE(notices, QStringList());
        QCOMPARE(pupils->size(), kTwoNames.size());
        for (int n = 0; n < kTwoNames.size(); ++n) {
            QCOMPARE(pupils->at(n).id, QStringLiteral("pupil-%1").arg(n + 1));
            QVERIFY2(kTwoNames[n].contains(pupils->at(n).name), qPrintable(pupils->at(n).name));
        }
    }
    // What the killed writes left behind is cleared away by the next start.
    QCOMPARE(QDir(data.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"pupils", "pupils-copy.txt", "pupils.txt"}));
}

void TestPupils::addRenameAndRemove()
{
    QTemporaryDir data;
    QVERIFY(SettlePupils(data.path(), "Amara").ok());
    const Result<Pupil> kwame = AddPupil(data.path(), "  Kwame ");
    QVERIFY(kwame.ok());
    QCOMPARE(kwame.value(), (Pupil{"pupil-2", "Kwame"}));
    QVERIFY(QFileInfo(PupilFolder(data.path(), "pupil-2")).isDir());
    QVERIFY(!AddPupil(data.path(), "amara").ok());
    QVERIFY(!RenamePupil(data.path(), "pupil-2", "AMARA").ok());
    QVERIFY(RenamePupil(data.path(), "pupil-2", "Kwame Mensah").ok());
    QCOMPARE(SettlePupils(data.path(), "x").value(),
             (QList<Pupil>{{"pupil-1", "Amara"}, {"pupil-2", "Kwame Mensah"}}));
    // Kept as typed, its accents composed the one way, whichever way the
    // keyboard sent them.
    const Result<Pupil> zoe = AddPupil(data.path(), "Zoe\u0308");
    QVERIFY(zoe.ok());
    QCOMPARE(zoe.value().name, "Zo\u00EB");
    QVERIFY(!AddPupil(data.path(), "Zo\u00EB").ok());
    QVERIFY(RemovePupil(data.path(), zoe.value().id).ok());

    // Removed: off the list, the folder whole in the kept results, named.
    WriteBytes(QDir(PupilFolder(data.path(), "pupil-2")).filePath("marks1QP.txt"), "#FSE#>70\r\n");
    const Result<QString> kept =
        RemovePupil(data.path(), "pupil-2", QDateTime(QDate(2026, 12, 13), QTime(7, 40)));
    QVERIFY(kept.ok());
    QCOMPARE(QDir(data.path()).relativeFilePath(kept.value()), "previous-results/2026-12-13 07.40");
    QCOMPARE(FilesIn(kept.value()),
             (QMap<QString, QByteArray>{{"pupil.txt", "Kwame Mensah\n"},
                                        {"pupil-2/marks1QP.txt", "#FSE#>70\r\n"}}));
    QVERIFY(!QFileInfo::exists(PupilFolder(data.path(), "pupil-2")));
    QCOMPARE(SettlePupils(data.path(), "x").value(), (QList<Pupil>{{"pupil-1", "Amara"}}));
    // The last pupil stays; a new pupil starts with nothing of the one removed.
    QVERIFY(!RemovePupil(data.path(), "pupil-1").ok());
    const Result<Pupil> lily = AddPupil(data.path(), "Lily");
    QVERIFY(lily.ok());
    QVERIFY(FilesIn(PupilFolder(data.path(), lily.value().id)).isEmpty());
}

void TestPupils::namesAChildMayHave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("except");
    QTest::addColumn<bool>("taken");

    // clang-format off
    QTest::newRow("accents") << "Zoë-Chloé" << "" << true;
    QTest::newRow("apostrophe and space") << "Seán O'Brien" << "" << true;
    QTest::newRow("another alphabet") << "李小龍" << "" << true;
    QTest::newRow("right to left") << "محمد" << "" << true;
    QTest::newRow("a joiner some scripts need") << "\u0915\u094D\u200D\u0937" << "" << true;
    QTest::newRow("another pupil's, in capitals") << "AMARA" << "" << false;
    QTest::newRow("her own, renamed in capitals") << "AMARA" << "pupil-1" << true;
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("spaces") << "   " << "" << false;
    QTest::newRow("forty letters") << QString(40, u'a') << "" << true;
    QTest::newRow("forty-one letters") << QString(41, u'a') << "" << false;
    QTest::newRow("a tab") << "Ann\tBee" << "" << false;
    QTest::newRow("a new line") << "Ann\nBee" << "" << false;
    // Names that look like another pupil's are that pupil's.
    QTest::newRow("a zero-width space") << "Am\u200Bara" << "" << false;
    QTest::newRow("a soft hyphen") << "Ama\u00ADra" << "" << false;
    QTest::newRow("a mark of writing direction") << "\u200EAmara" << "" << false;
    QTest::newRow("written backwards") << "\u202EaramA" << "" << false;
    QTest::newRow("a byte order mark") << "\uFEFFKwame" << "" << false;
    QTest::newRow("a joiner among Latin letters") << "Ama\u200Dra" << "" << false;
    QTest::newRow("accented") << "Ámara" << "" << false;
    QTest::newRow("accent as a mark of its own") << "Kwa\u0301me" << "" << false;
    QTest::newRow("two spaces, no-break space") << "Amara\u00A0 " << "" << false;
    QTest::newRow("wide letters") << "\uFF21mara" << "" << false;
    QTest::newRow("another name, accented") << "Amélie" << "" << true;
    // clang-format on
}

void TestPupils::namesAChildMayHave()
{
    QFETCH(QString, name);
    QFETCH(QString, except);
    QFETCH(bool, taken);
    const QList<Pupil> pupils{{"pupil-1", "Amara"}, {"pupil-2", "Kwame"}};
    const std::optional<QString> why = WhyNameRefused(name, pupils, except);
    QVERIFY2(why.has_value() != taken, qPrintable(why.value_or("accepted")));
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--rename-pupils-until-killed") == 0)
        return RenamePupilsUntilKilled(QString::fromLocal8Bit(argv[2]));
    QCoreApplication application(argc, argv);
    TestPupils test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pupils.moc"
