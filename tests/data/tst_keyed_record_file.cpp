/*
 * Exercises the keyed record reader and writer against files built in a temporary folder. Each
 * test writes raw bytes, reads them back by key through the library calls, and compares lines,
 * values or fixed-size field lists against records of the form #KEY#>field>field ending in CR LF.
 * Readers return a Result whose error carries a kind, the file path, the key and a message.
 * Writers return a Status, and on failure the earlier file must be left byte for byte as it was.
 * Most read tests share withContent, which always writes records.txt, so each call replaces the
 * content seen through any path taken earlier.
 */
#include "data/keyed_record_file.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace quillmark;
using namespace quillmark::testing;

class TestKeyedRecordFile : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole test object; every path from file() lies in it, and it is
    // removed when the object goes.
    QTemporaryDir m_dir;
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Always the same records.txt, so in a test that calls this twice both returned paths name one
    // file holding the newer bytes.
    QString withContent(const QByteArray &bytes)
    {
        const QString path = file(QStringLiteral("records.txt"));
        WriteBytes(path, bytes);
        return path;
    }

private slots:
    void recordLookup_data();
    void recordLookup();
    void recordValue_data();
    void recordValue();
    void cuttingAtFixedColumns_data();
    void cuttingAtFixedColumns();
    void readFieldsPadsToCapacity();
    void failuresNameFileAndKey_data();
    void failuresNameFileAndKey();
    void paperLinesScanForwardOnly();
    void questionKeysScanForward();
    void questionKeysOutOfOrderAreReported();
    void saveRecordLineRewritesWholeFile();
    void saveRecordLineWithNoFields();
    void saveSixRecords();
    void fieldsCannotBreakRecords();
    void latin1RoundTrip();
    void failedWriteKeepsOldFile();
    void noFileIsWrittenThatCannotBeRead();
    void readOnlyFolderKeepsOldFile();
};

// Which line a keyed lookup returns, over the line-ending and matching rules.
void TestKeyedRecordFile::recordLookup_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");

    // Only CR ends a line, with or without a following LF, and the ending is not part of the
    // returned text; a lone LF stays inside the line, as the third row shows.
    QTest::newRow("CR LF lines") << QByteArray("...\r\n#NME#>Name\r\n#COD#>QP\r\n...") << "COD"
                                 << "#COD#>QP";
    QTest::newRow("lone CR ends a line") << QByteArray("#NME#>Name\r#COD#>QP") << "COD"
                                         << "#COD#>QP";
    QTest::newRow("lone LF stays in the line") << QByteArray("#NME#>Na\nme\r\n#COD#>QP") << "NME"
                                               << "#NME#>Na\nme";
    QTest::newRow("last line without CR LF") << QByteArray("...\r\n#TRD#>85>90") << "TRD"
                                             << "#TRD#>85>90";
    QTest::newRow("key case ignored") << QByteArray("#FSE#>85\r\n") << "fse"
                                      << "#FSE#>85";
    // The key may sit anywhere in a line, and the first line holding it wins, even over a later
    // line that starts with it.
    QTest::newRow("key anywhere in a line, first line wins")
        << QByteArray("x#101#>a\r\n#101#>b\r\n") << "101"
        << "x#101#>a";
    QTest::newRow("later duplicates never seen") << QByteArray("#FSE#>1\r\n#FSE#>2\r\n") << "FSE"
                                                 << "#FSE#>1";
    // '#101#' is not found inside '#1011#', because the key must be closed by a hash straight
    // after it.
    QTest::newRow("key needs both hashes") << QByteArray("#1011#>x\r\n#101#>y\r\n") << "101"
                                           << "#101#>y";
    // A missing key, or an empty file, is not an error for this lookup: it succeeds with a null
    // string.
    QTest::newRow("missing key gives empty text")
        << QByteArray("#FSE#>1\r\n") << "SSE" << QString();
    QTest::newRow("empty file") << QByteArray() << "FSE" << QString();
}

void TestKeyedRecordFile::recordLookup()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, line);
    // Succeeds on every row; only the returned text differs.
    Result<QString> found = ReadRecordLine(withContent(content), key);
    QVERIFY(found.ok());
    QCOMPARE(found.value(), line);
}

void TestKeyedRecordFile::recordValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // With a three-letter key, '#NME#>' fills the first six characters, so the value is everything
    // after them, separators included.
    QTest::newRow("value after column 6") << QByteArray("#NME#>Quillmark Practice Papers") << "NME"
                                          << "Quillmark Practice Papers";
    // '#TRD#' is shorter than six characters and '#LCH#>' exactly six; both give an empty value
    // rather than an error.
    QTest::newRow("record without fields") << QByteArray("#TRD#\r\n") << "TRD" << QString();
    QTest::newRow("exactly six characters") << QByteArray("#LCH#>\r\n") << "LCH" << QString();
    QTest::newRow("value keeps separators") << QByteArray("#TN1#>A>B\r\n") << "TN1"
                                            << "A>B";
    QTest::newRow("missing record") << QByteArray("#NME#>x\r\n") << "LCH" << QString();
}

void TestKeyedRecordFile::recordValue()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, value);
    Result<QString> found = ReadRecordValue(withContent(content), key);
    QVERIFY(found.ok());
    QCOMPARE(found.value(), value);
}

void TestKeyedRecordFile::cuttingAtFixedColumns_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("fields");

    // The first n fields are cut at each '>' from a fixed start, and the nth field keeps the rest
    // of the line, further '>' included.
    QTest::newRow("three empty fields") << "#101#>>>" << 3 << QStringList{"", "", ""};
    QTest::newRow("last field takes the rest")
        << "#TN1#>Grammar>Vocabulary>Grammar Cloze>Vocabulary Cloze>Word Order" << 2
        << QStringList{"Grammar", "Vocabulary>Grammar Cloze>Vocabulary Cloze>Word Order"};
    QTest::newRow("exact count") << "#FSE#>85>>100" << 3 << QStringList{"85", "", "100"};
    QTest::newRow("no fields asked") << "#FSE#>85" << 0 << QStringList{};
    // Cutting starts at index 6 whatever the key length: in '#1010#>a>b' index 6 holds the '>'
    // after the key, so field one ends at once and is empty, and field two, being last, takes
    // 'a>b'.
    QTest::newRow("column fixed, not searched") << "#1010#>a>b" << 2 << QStringList{"", "a>b"};
    // A trailing '>' yields one more empty field rather than being dropped.
    QTest::newRow("trailing empty field") << "#101#>x>" << 2 << QStringList{"x", ""};
}

void TestKeyedRecordFile::cuttingAtFixedColumns()
{
    QFETCH(QString, line);
    QFETCH(int, n);
    QFETCH(QStringList, fields);

    Result<QStringList> cut = SplitSlotFields(line, n);
    QVERIFY(cut.ok());
    // SplitSlotFields always returns 80 entries; the slots from n on must all be empty.
    QCOMPARE(cut->size(), 80);
    QCOMPARE(cut->mid(0, n), fields);
    for (int i = n; i < 80; ++i)
        QVERIFY(cut.value()[i].isEmpty());

    // The same record read from a file by key, and by all its fields.
    const QString path = withContent(line.toLatin1() + "\r\n");
    // The key is the text between the first two hashes, for example '1010' from '#1010#>a>b'.
    const QString key = line.mid(1, line.indexOf('#', 1) - 1);
    // Reading the same line from a file by key must cut it exactly as SplitSlotFields does; only
    // the first n entries are compared.
    Result<QStringList> fromFile = ReadPaperRecordFields(path, key, n);
    QVERIFY(fromFile.ok());
    QCOMPARE(fromFile->mid(0, n), fields);
}

void TestKeyedRecordFile::readFieldsPadsToCapacity()
{
    const QString path =
        withContent("...\r\n#TN1#>Grammar>Vocabulary>Grammar Cloze>Vocabulary Cloze>Word Order\r\n"
                    "#TRD#>85>87.5>100\r\n...");
    // ReadShortRecordFields pads its list to ten entries, while ReadAllFields returns just the
    // fields present and finds 'trd' regardless of case.
    Result<QStringList> names = ReadShortRecordFields(path, "TN1", 5);
    QVERIFY(names.ok());
    QCOMPARE(*names, (QStringList{"Grammar", "Vocabulary", "Grammar Cloze", "Vocabulary Cloze",
                                  "Word Order", "", "", "", "", ""}));
    Result<QStringList> trend = ReadAllFields(path, "trd");
    QVERIFY(trend.ok());
    QCOMPARE(*trend, (QStringList{"85", "87.5", "100"}));
}

// Missing files, missing records, short records and oversized requests come
// back as errors that say which file and key, never as made-up fields.
void TestKeyedRecordFile::failuresNameFileAndKey_data()
{
    // operation names the reader; a part after a colon names a file in the temporary folder that
    // is never written, so that file is missing.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("kind");

    using K = DataError::Kind;
    QTest::newRow("missing file") << "fields50:missing.txt"
                                  << "FSE" << 3 << int(K::FileUnreadable);
    QTest::newRow("missing file, value") << "value:missing.txt"
                                         << "NME" << 0 << int(K::FileUnreadable);
    QTest::newRow("missing record") << "fields50"
                                    << "SSE" << 3 << int(K::RecordMissing);
    QTest::newRow("fewer fields than asked") << "fields50"
                                             << "FSE" << 4 << int(K::RecordTooShort);
    // '#X#' is five characters, short of the six-character key column, so even one field is too
    // many.
    QTest::newRow("record shorter than its key column") << "fields10"
                                                        << "X" << 1 << int(K::RecordTooShort);
    // Asking for more than a reader's capacity, 10 or 50, is OverCapacity even though FSE exists.
    QTest::newRow("over capacity of 10") << "fields10"
                                         << "FSE" << 11 << int(K::OverCapacity);
    QTest::newRow("over capacity of 50") << "fields50"
                                         << "FSE" << 51 << int(K::OverCapacity);
    // Unlike ReadRecordLine, ReadAllFields reports a missing record as an error.
    QTest::newRow("all fields of a missing record") << "all"
                                                    << "LTM" << 0 << int(K::RecordMissing);
    // ReadPaperLines takes no key; asking for 51 lines exceeds its 50.
    QTest::newRow("paper lines over capacity") << "papers"
                                               << "" << 51 << int(K::OverCapacity);
}

void TestKeyedRecordFile::failuresNameFileAndKey()
{
    QFETCH(QString, operation);
    QFETCH(QString, key);
    QFETCH(int, n);
    QFETCH(int, kind);

    // Every row reads this content unless a missing file replaces the path: FSE with three fields,
    // and X with none.
    QString path = withContent("#FSE#>85>90>100\r\n#X#\r\n");
    const QStringList parts = operation.split(':');
    if (parts.size() > 1)
        path = file(parts[1]);

    std::optional<DataError> error;
    // keep records the error of whichever reader ran; a success leaves error empty and fails the
    // check that follows.
    auto keep = [&](const auto &result) {
        if (!result.ok())
            error = result.error();
    };
    if (parts[0] == "fields10")
        keep(ReadShortRecordFields(path, key, n));
    else if (parts[0] == "fields50")
        keep(ReadPaperRecordFields(path, key, n));
    else if (parts[0] == "value")
        keep(ReadRecordValue(path, key));
    else if (parts[0] == "all")
        keep(ReadAllFields(path, key));
    else if (parts[0] == "papers")
        keep(ReadPaperLines(path, n));

    QVERIFY2(error.has_value(), "the failure was not reported");
    QCOMPARE(int(error->kind), kind);
    QVERIFY(!error->message.isEmpty());
    // OverCapacity errors need not carry the path, and the key is checked only for the two record
    // errors.
    if (error->kind != DataError::Kind::OverCapacity)
        QCOMPARE(error->path, path);
    if (error->kind == DataError::Kind::RecordMissing ||
        error->kind == DataError::Kind::RecordTooShort)
        QCOMPARE(error->key, key);
}

void TestKeyedRecordFile::paperLinesScanForwardOnly()
{
    // 102 comes before 101: after finding 101 the scan has passed 102.
    const QString path = withContent("...\r\n#102#>b\r\n#101#>a\r\n#103#>c\r\n...");
    // Keys 101, 102 and 103 are sought in turn, each from where the previous one was found; 102 is
    // not found after 101, and since 103 also stays empty though it follows 101, the search for
    // 102 has left the scan at the end of the file.
    Result<QStringList> lines = ReadPaperLines(path, 3);
    QVERIFY(lines.ok());
    QCOMPARE(lines->size(), 50);
    QCOMPARE(lines.value()[0], "#101#>a");
    QCOMPARE(lines.value()[1], QString());
    QCOMPARE(lines.value()[2], QString());

    const QString ordered = withContent("...\r\n#101#>a\r\n#102#>b>c\r\n#103#\r\n...");
    lines = ReadPaperLines(ordered, 3);
    QVERIFY(lines.ok());
    // In file order every key is found; '#103#' with no fields still fills its slot, and slot 3
    // stays empty.
    QCOMPARE(lines->mid(0, 4), (QStringList{"#101#>a", "#102#>b>c", "#103#", ""}));
}

void TestKeyedRecordFile::questionKeysScanForward()
{
    const QString path = withContent("...\r\n#15201#>took>many>into>found>the\r\n#15202#>was\r\n"
                                     "#15203#>a>b\r\n...");
    const QStringList keys{"15201", "15203"};
    // CountFieldsOfKeys gives each key's field count, 5 and 2, with 15202 skipped in between;
    // ReadFieldsOfKeys joins both records' fields in key order.
    Result<QList<int>> counts = CountFieldsOfKeys(path, keys);
    QVERIFY(counts.ok());
    QCOMPARE(*counts, (QList<int>{5, 2}));
    Result<QStringList> fields = ReadFieldsOfKeys(path, keys);
    QVERIFY(fields.ok());
    QCOMPARE(*fields, (QStringList{"took", "many", "into", "found", "the", "a", "b"}));
}

void TestKeyedRecordFile::questionKeysOutOfOrderAreReported()
{
    // 25002 comes before 25001 in the file, so after 25001 is found the forward scan misses 25002
    // and the error names it.
    const QString path = withContent("#25002#>4\r\n#25001#>3\r\n");
    Result<QStringList> fields = ReadFieldsOfKeys(path, {"25001", "25002"});
    QVERIFY(!fields.ok());
    QCOMPARE(fields.error().kind, DataError::Kind::RecordMissing);
    QCOMPARE(fields.error().key, "25002");

    // A key absent from the file is reported with that same key.
    Result<QList<int>> counts = CountFieldsOfKeys(path, {"25003"});
    QVERIFY(!counts.ok());
    QCOMPARE(counts.error().key, "25003");
}

void TestKeyedRecordFile::saveRecordLineRewritesWholeFile()
{
    const QString path = withContent("...\r\n#101#>>\r\n#102#>>>\r\n...");
    Result<QStringList> lines = ReadPaperLines(path, 2);
    QVERIFY(lines.ok());
    QStringList records = lines.value();
    // The record is rebuilt from the two values padded to three fields, '#102#>5>7>', stored in
    // records[1], and the file is rewritten from the first two list entries alone, so both '...'
    // lines are gone.
    QVERIFY(SaveRecordLine(records, {"5", "7"}, 2, "102", 2, 3, path).ok());
    QCOMPARE(records[1], "#102#>5>7>");
    QCOMPARE(ReadBytes(path), QByteArray("#101#>>\r\n#102#>5>7>\r\n"));

    // Reading the rewritten file gives back the same first two lines that were saved.
    Result<QStringList> again = ReadPaperLines(path, 2);
    QVERIFY(again.ok());
    QCOMPARE(again->mid(0, 2), records.mid(0, 2));

    // A slot of 3 with a line count of 2 must be refused.
    QVERIFY(!SaveRecordLine(records, {}, 3, "103", 2, 0, path).ok());
}

void TestKeyedRecordFile::saveRecordLineWithNoFields()
{
    const QString path = file("empty.txt");
    QStringList lines{QString()};
    // With no fields the record is just '#101#', with no '>'.
    QVERIFY(SaveRecordLine(lines, {}, 1, "101", 1, 0, path).ok());
    QCOMPARE(ReadBytes(path), QByteArray("#101#\r\n"));
}

void TestKeyedRecordFile::saveSixRecords()
{
    const QString path = withContent("...\r\nold content\r\n...");
    const std::array<QStringList, 6> lists = {
        QStringList{"85", "", "100"}, QStringList{"", "", ""},    QStringList{"0:12:5"},
        QStringList{"30/12/2025"},    QStringList{"1", "0", "1"}, QStringList{"0", "0", "0"}};
    // Each list is padded to three fields, so {"0:12:5"} becomes '0:12:5>>', and the six records
    // replace the old content entirely, in the given key order.
    QVERIFY(SaveSixRecords(lists, {"FSE", "SSE", "LTM", "CDD", "FST", "SST"}, 3, path).ok());
    QCOMPARE(ReadBytes(path), QByteArray("#FSE#>85>>100\r\n#SSE#>>>\r\n#LTM#>0:12:5>>\r\n"
                                         "#CDD#>30/12/2025>>\r\n#FST#>1>0>1\r\n#SST#>0>0>0\r\n"));
}

// Whatever a caller hands the writer, a field cannot split a record or a line.
void TestKeyedRecordFile::fieldsCannotBreakRecords()
{
    const QString path = file("answers.txt");
    QStringList lines{QString()};
    // '>' and each of CR, LF and CR LF become one space, and the typographic apostrophe becomes an
    // ASCII one, so the saved line still reads back as exactly four fields.
    QVERIFY(
        SaveRecordLine(lines, {"3>2", "two\r\nlines", "a\rb\nc", "it\u2019s"}, 1, "101", 1, 4, path)
            .ok());
    QCOMPARE(ReadBytes(path), QByteArray("#101#>3 2>two lines>a b c>it's\r\n"));
    Result<QStringList> fields = ReadShortRecordFields(path, "101", 4);
    QVERIFY(fields.ok());
    QCOMPARE(fields->mid(0, 4), (QStringList{"3 2", "two lines", "a b c", "it's"}));
    // Text with characters that have no Latin-1 byte does not fit.
    QVERIFY(!FitsLatin1("\u0661\u0662"));
}

void TestKeyedRecordFile::latin1RoundTrip()
{
    const QString path = file("marks.txt");
    QStringList lines{QString()};
    const QString right = QString(QChar(0xFC));
    const QString wrong = QString(QChar(0xFB));
    QVERIFY(SaveRecordLine(lines, {right, wrong, "caf\u00e9"}, 1, "101", 1, 3, path).ok());
    // Latin-1 characters are written as single bytes, not UTF-8, and read back as the same
    // characters.
    QCOMPARE(ReadBytes(path), QByteArray("#101#>\xFC>\xFB>caf\xE9\r\n"));
    Result<QStringList> fields = ReadShortRecordFields(path, "101", 3);
    QVERIFY(fields.ok());
    QCOMPARE(fields->mid(0, 3), (QStringList{right, wrong, "caf\u00e9"}));
}

// A write that cannot complete (here: the file-size limit, as on a full
// disk) leaves the old file exactly as it was and says so.
// A long paste in an answer once made a file the reader refuses, and with it
// every paper of the subject.
void TestKeyedRecordFile::noFileIsWrittenThatCannotBeRead()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("first1QT.txt");
    const QByteArray old("#101#>cat>\r\n");
    WriteBytes(path, old);
    QStringList lines{QString()};
    // This field alone is kMaxKeyedFileBytes long, so the whole line exceeds that limit; the save
    // must be refused as FileNotWritten and the old bytes kept.
    const QString paste(int(kMaxKeyedFileBytes), QLatin1Char('a'));
    const Status status = SaveRecordLine(lines, {paste, "dog"}, 1, "101", 1, 2, path);
    QVERIFY(!status.ok());
    QCOMPARE(status.error().kind, DataError::Kind::FileNotWritten);
    QCOMPARE(ReadBytes(path), old);
    // A 1000-character field fits, and the file it makes reads back.
    QVERIFY(SaveRecordLine(lines, {paste.left(1000), "dog"}, 1, "101", 1, 2, path).ok());
    QVERIFY(ReadAllFields(path, "101").ok());
}

void TestKeyedRecordFile::failedWriteKeepsOldFile()
{
    const QByteArray old("#FSE#>85>90\r\n");
    QTemporaryDir folder;
    const QString path = folder.filePath("marks.txt");
    WriteBytes(path, old);

    struct rlimit saved {
    };
    // The soft file-size limit is cut to 64 bytes so the write fails partway; SIGXFSZ is ignored
    // so the process gets an error instead of being killed by the signal.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);

    QStringList lines{QString()};
    // Forty fields of 'a long answer' come to far more than 64 bytes.
    const Status status =
        SaveRecordLine(lines, QStringList(40, "a long answer"), 1, "FSE", 1, 40, path);

    // Limit and handler are restored before any check, so a failing check cannot leave the process
    // limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!status.ok());
    QCOMPARE(status.error().kind, DataError::Kind::FileNotWritten);
    QCOMPARE(status.error().path, path);
    // In words a parent can act on, not the system's "Unknown error".
    QVERIFY2(status.error().message.contains("larger than this computer allows"),
             qPrintable(status.error().message));
    QCOMPARE(ReadBytes(path), old);
    // No temporary file may be left beside marks.txt.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"marks.txt"});
}

void TestKeyedRecordFile::readOnlyFolderKeepsOldFile()
{
    // Root is not bound by the folder's permissions, so the write would not fail.
    if (geteuid() == 0)
        QSKIP("permissions do not bind root; the file-size test covers failed writes");
    QTemporaryDir folder;
    const QString path = folder.filePath("marks.txt");
    WriteBytes(path, "#FSE#>85\r\n");
    // Without write permission on the folder no file can be created or renamed in it; it is given
    // back before the checks so QTemporaryDir can remove the folder.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    QStringList lines{QString()};
    const Status status = SaveRecordLine(lines, {"100"}, 1, "FSE", 1, 1, path);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!status.ok());
    QCOMPARE(ReadBytes(path), QByteArray("#FSE#>85\r\n"));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestKeyedRecordFile)
#include "tst_keyed_record_file.moc"
