/*
 * Tests the export of a class's results to a CSV file. The first test fills a data folder with one
 * settled pupil who has no result files and three added pupils whose English marks are saved as
 * six records per paper. It then exports the folder and reads the file back with Python's csv
 * module, so quoting is judged by a reader other than the writer. The second test builds a single
 * row by hand and checks the exact bytes. The first test needs python3 on the path.
 */
#include "data/keyed_record_file.h"
#include "data/product_configuration.h"
#include "results/class_results.h"
#include "results/pupils.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

class TestClassResults : public QObject
{
    Q_OBJECT

private slots:
    void aSpreadsheetReadsEveryPupilsResults();
    void fieldsAreQuotedOnlyWhenTheyMustBe();
};

namespace {

// The CSV file as Python's own csv module reads it: a list of rows.
QList<QStringList> ReadWithPython(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                  path});
    // QVERIFY returns from the function it sits in, and this function returns rows, so the checks
    // sit in a void lambda. A failure is still recorded, and parsing then goes on with whatever
    // output there is.
    [&] {
        QVERIFY(python.waitForFinished());
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    }();
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

} // namespace

void TestClassResults::aSpreadsheetReadsEveryPupilsResults()
{
    QTemporaryDir dir;
    const QString data = dir.path();
    Result<ProductConfiguration> loaded = LoadProductConfiguration();
    QVERIFY(loaded.ok());
    const ProductConfiguration &configuration = loaded.value();
    const Subject &english = configuration.subject(1);
    // "First" becomes a pupil with no marks: the export counts four pupils but writes rows for
    // only three.
    QVERIFY(SettlePupils(data, QStringLiteral("First")).ok());

    // Three pupils whose names a spreadsheet must not split or spoil, each
    // with paper 1 marked twice and paper 2 begun.
    const QStringList names{QStringLiteral("Smith, Ann"), QStringLiteral("Zoë \"Zo\" Ng"),
                            QStringLiteral("Łukasz")};
    for (qsizetype k = 0; k < names.size(); ++k) {
        const Result<Pupil> pupil = AddPupil(data, names[k]);
        QVERIFY(pupil.ok());
        const QString folder = PupilFolder(data, pupil->id);
        MakeFixtureStore(folder);
        // Records 4 and 5 start at "0" on every paper and are set to "1" on paper 1 only; the
        // other four start empty.
        std::array<QStringList, 6> marks;
        for (QStringList &list : marks)
            list = QStringList(english.paperCount);
        marks[4] = marks[5] = QStringList(english.paperCount, QStringLiteral("0"));
        marks[0][0] = QString::number(70 + k) + QStringLiteral(".5");
        marks[1][0] = QStringLiteral("100");
        marks[2][0] = QStringLiteral("0:1%1:05").arg(k);
        marks[3][0] = QStringLiteral("2026-12-0%1").arg(k + 1);
        marks[4][0] = marks[5][0] = QStringLiteral("1");
        // Although this time is saved, the expected row for paper 2 leaves the time empty, so an
        // unmarked paper shows no time.
        marks[2][1] = QStringLiteral("0:03:00"); // paper 2: begun, not marked
        QVERIFY(SaveSixRecords(
                    marks, kMarksKeys, english.paperCount,
                    ResultFilePath(folder, ResultFileKind::Marks, 1, configuration.productCode))
                    .ok());
    }

    const QString csv = dir.filePath("class results.csv");
    const Result<ClassResults> exported = ExportClassResults(data, configuration, csv);
    QVERIFY(exported.ok());
    QCOMPARE(exported->pupils, 4);
    QVERIFY(exported->notRead.isEmpty());
    const QList<QStringList> rows = ReadWithPython(csv);
    QCOMPARE(rows.value(0), (QStringList{"Pupil", "Subject", "Topic", "Paper", "First attempt %",
                                         "Second attempt %", "Time taken", "Date marked"}));
    // The first pupil never started: no rows. The others: every paper of
    // every subject they have files of, the fixture store having all.
    int perPupil = 0;
    // The fixture store has files for every subject, so each pupil gets one row per paper of every
    // subject.
    for (int s : configuration.existingSubjects())
        perPupil += configuration.subject(s).paperCount;
    // One header row, then perPupil rows for each of the three pupils with marks.
    QCOMPARE(rows.size(), 1 + 3 * perPupil);
    for (qsizetype k = 0; k < names.size(); ++k) {
        // Rows come grouped by pupil in the order they were added, with English paper 1 leading
        // each group.
        const QStringList first = rows.value(1 + k * perPupil);
        QCOMPARE(first, (QStringList{names[k], english.heading, english.topicNames.first(), "1",
                                     QString::number(70 + k) + ".5", "100",
                                     QStringLiteral("0:1%1:05").arg(k),
                                     QStringLiteral("2026-12-0%1").arg(k + 1)}));
        const QStringList begun = rows.value(2 + k * perPupil);
        QCOMPARE(begun, (QStringList{names[k], english.heading, english.topicNames.first(), "2", "",
                                     "", "", ""}));
    }
}

void TestClassResults::fieldsAreQuotedOnlyWhenTheyMustBe()
{
    PaperResultRow row;
    row.pupil = QStringLiteral("Smith, \"Ann\"");
    row.subject = QStringLiteral("Maths");
    row.topic = QStringLiteral("Line\nbreak");
    row.paper = 3;
    const QByteArray csv = ClassResultsCsv({row});
    QVERIFY(csv.startsWith("\xEF\xBB\xBFPupil,Subject,"));
    // The comma and quotes force quoting, and each quote is doubled. The line break is kept inside
    // quotes, the empty fields stay bare, and the row ends with CR LF.
    QVERIFY(csv.endsWith("\r\n\"Smith, \"\"Ann\"\"\",Maths,\"Line\nbreak\",3,,,,\r\n"));
}

QTEST_GUILESS_MAIN(TestClassResults)
#include "tst_class_results.moc"
