// A teacher's bank taken at run time: built once into the cache and served
// as the third subject, added from a folder or a GIFT file, removed, and a
// pupil's results kept aside when its papers change.

#include "bank/bank_output.h"
#include "bank/teacher_quizzes.h"
#include "data/content_tables.h"
#include "data/resources.h"
#include "home/subject_results.h"
#include "results/result_files.h"
#include "results/result_store.h"
#include "results/teacher_quiz_results.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

// Five one-page papers; the first page's text and answer can be changed.
QString Topic(const QString &name, const QString &firstText = "What is 2 + 2?",
              const QString &firstAnswer = "4")
{
    QString text =
        "topic " + name + "\npaper\npage\ntext " + firstText + "\nanswer N 1 " + firstAnswer + "\n";
    for (int paper = 2; paper <= 5; ++paper)
        text += QStringLiteral("paper\npage\ntext What is %1 + 1?\nanswer N 1 %2\n")
                    .arg(paper)
                    .arg(paper + 1);
    return text;
}

// A bank folder as a teacher writes it, copying the subject file of a
// built-in subject: the program places it third whatever it says.
void WriteBank(const QString &folder, const QString &heading, const QStringList &topics)
{
    QDir().mkpath(folder);
    WriteBytes(QDir(folder).filePath("subject.txt"),
               ("subject 1\nheading " + heading + "\nfirst page 15001\n").toUtf8());
    for (qsizetype k = 0; k < topics.size(); ++k)
        WriteBytes(QDir(folder).filePath(QStringLiteral("topic%1.txt").arg(k + 1)),
                   topics[k].toUtf8());
}

ProductConfiguration WithBank(const TeacherSubject &subject)
{
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    [&] { QVERIFY(configuration.ok()); }();
    [&] { QVERIFY(TakeTeacherSubject(configuration.value(), subject)); }();
    return configuration.value();
}

} // namespace

class TestTeacherQuizzes : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString cache() const { return path("cache"); }

private slots:
    void init();
    void aBankBecomesTheThirdSubject();
    void aLaterStartFindsItBuilt();
    void onlyChangedPapersChangeTheStamp();
    void faultsAreToldByFileAndLine();
    void aChangedBankKeepsTheResultsAside();
    void onlyTheChangedPaperStartsAfresh();
    void aSubjectIsNamedByTheTeacher();
    void subjectNamesThatCannotBeUsed_data();
    void subjectNamesThatCannotBeUsed();
    void eachBankKeepsItsResultsWhileAnotherIsShown();
    void banksAreAddedShownAndRemoved();
    void aChangedBuilderHasANewEdition();
    void whereABankGoes_data();
    void whereABankGoes();
};

void TestTeacherQuizzes::init()
{
    QVERIFY(m_dir.isValid());
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(path(name)).removeRecursively();
}

void TestTeacherQuizzes::aBankBecomesTheThirdSubject()
{
    WriteBank(path("Class 3"), "Class 3",
              {Topic("Sums", "Is <img src=\"http://example.org/x.png\"> here?"), Topic("Take")});
    const Result<TeacherSubject> opened = OpenTeacherQuiz(path("Class 3"), cache());
    QVERIFY2(opened.ok(), qPrintable(opened ? QString() : opened.error().message));
    const ProductConfiguration configuration = WithBank(opened.value());

    const Subject &third = configuration.subject(3);
    QCOMPARE(third.heading, "Class 3");
    QCOMPARE(third.topicCount, 2);
    QCOMPARE(third.paperCount, 10);
    QCOMPARE(third.topicNames.mid(0, 3), (QStringList{"Sums", "Take", ""}));
    QCOMPARE(third.quizName, "Class 3");
    // The built-in subjects are as they were.
    QCOMPARE(configuration.subject(1).heading, "English");

    // Its pages are numbered apart from the built-in ones, and read as theirs.
    const Result<PaperContent> paper = ReadPaperContent(3, "106", configuration.servedFiles);
    QVERIFY(paper.ok());
    QCOMPARE(paper->questionIds, QStringList{"45006"});
    QCOMPARE(paper->expectedAnswers, QStringList{"4"});
    const Result<QByteArray> page = ReadResource(45001, configuration.servedFiles);
    QVERIFY(page.ok());
    const QByteArray html = DecodeQuotedPrintable(page.value());
    QVERIFY(html.contains("&lt;img src="));
    QVERIFY(!html.contains("<img src=\"http"));
    // The built-in pages are still there.
    QVERIFY(ReadResource(15001, configuration.servedFiles).ok());
    QVERIFY(
        ReadResource(ResultTemplateResource(3, ResultFileKind::Marks), configuration.servedFiles)
            .ok());

    // A built-in third subject keeps its place.
    ProductConfiguration builtIn = LoadProductConfiguration().value();
    builtIn.subject(3).heading = "Science";
    QVERIFY(!TakeTeacherSubject(builtIn, opened.value()));
    QCOMPARE(builtIn.subject(3).heading, "Science");
    QVERIFY(builtIn.subject(3).quizName.isEmpty());
}

void TestTeacherQuizzes::aLaterStartFindsItBuilt()
{
    WriteBank(path("b"), "Words", {Topic("Sums")});
    const Result<TeacherSubject> first = OpenTeacherQuiz(path("b"), cache());
    QVERIFY(first.ok());
    // Built once: what the cache holds is served, not built again.
    const QString page = first->files.value(45001);
    const QByteArray built = ReadBytes(page);
    const QDateTime builtAt = QFileInfo(page).lastModified();
    QTest::qWait(20);
    const Result<TeacherSubject> second = OpenTeacherQuiz(path("b"), cache());
    QVERIFY(second.ok());
    QCOMPARE(second->files.value(45001), page);
    QCOMPARE(QFileInfo(page).lastModified(), builtAt);
    // A page changed in the cache is built again, never served as changed.
    WriteBytes(page, "changed");
    const Result<TeacherSubject> rebuilt = OpenTeacherQuiz(path("b"), cache());
    QVERIFY(rebuilt.ok());
    QCOMPARE(ReadBytes(rebuilt->files.value(45001)), built);
    // Nor does an index that names one of the program's own pages stand in
    // for it.
    const QString index = QFileInfo(page).dir().filePath("index.json");
    QJsonObject edited = QJsonDocument::fromJson(ReadBytes(index)).object();
    QJsonArray files = edited.value("files").toArray();
    files << "15001.mht";
    edited.insert("files", files);
    QJsonObject hashes = edited.value("hashes").toObject();
    hashes.insert("15001.mht", hashes.value("45001.mht"));
    edited.insert("hashes", hashes);
    WriteBytes(index, QJsonDocument(edited).toJson());
    QVERIFY(QFile::copy(page, QFileInfo(page).dir().filePath("15001.mht")));
    const Result<TeacherSubject> guarded = OpenTeacherQuiz(path("b"), cache());
    QVERIFY(guarded.ok());
    QVERIFY(!guarded->files.contains(15001));
    // A cache half written (a start killed while building) is built again.
    QVERIFY(QFile::remove(QFileInfo(page).dir().filePath("index.json")));
    const Result<TeacherSubject> third = OpenTeacherQuiz(path("b"), cache());
    QVERIFY(third.ok());
    QVERIFY(ReadBytes(third->files.value(45001)).startsWith("From:") ||
            ReadBytes(third->files.value(45001)).startsWith("MIME"));
}

void TestTeacherQuizzes::onlyChangedPapersChangeTheStamp()
{
    WriteBank(path("b"), "Words", {Topic("Sums")});
    const Result<TeacherSubject> before = OpenTeacherQuiz(path("b"), cache());
    WriteBank(path("b"), "Words", {Topic("Sums", "What is two and two?")});
    const Result<TeacherSubject> reworded = OpenTeacherQuiz(path("b"), cache());
    QVERIFY(before.ok() && reworded.ok());
    // Built again: the page says the new words.
    QVERIFY(DecodeQuotedPrintable(ReadBytes(reworded->files.value(45001))).contains("two and two"));
    WriteBank(path("b"), "Words", {Topic("Sums", "What is 2 + 3?", "5")});
    const Result<TeacherSubject> changed = OpenTeacherQuiz(path("b"), cache());
    QVERIFY(changed.ok());
    QCOMPARE(reworded->papersStamp, before->papersStamp);
    QVERIFY(changed->papersStamp != before->papersStamp);
    // Only the last build stays in the cache.
    QCOMPARE(QDir(cache()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

void TestTeacherQuizzes::faultsAreToldByFileAndLine()
{
    WriteBank(path("b"), "Words",
              {Topic("Sums", "Hi", "four"), Topic("Take"), Topic("Odd", "Hi", "x>y")});
    const Result<TeacherSubject> opened = OpenTeacherQuiz(path("b"), cache());
    QVERIFY(!opened.ok());
    QVERIFY2(opened.error().message.startsWith("The quiz \"b\" cannot be used: "),
             qPrintable(opened.error().message));
    QVERIFY(opened.error().message.contains("topic1.txt:5: an N answer must be a number"));
    // Every file's first fault at once.
    const QStringList problems = BankFolderProblems(path("b"));
    QCOMPARE(problems.size(), 2);
    QVERIFY(problems[0].endsWith("topic1.txt:5: an N answer must be a number written with "
                                 "digits, not \"four\""));
    QVERIFY(problems[1].contains("topic3.txt:5: An expected answer cannot hold \">\""));

    // A file far larger than a topic is refused before it is read.
    WriteBank(path("big"), "Big", {Topic("Sums") + QString(300 * 1024, u'#')});
    const Result<TeacherSubject> big = OpenTeacherQuiz(path("big"), cache());
    QVERIFY(!big.ok());
    QVERIFY2(big.error().message.endsWith("topic1.txt is larger than 256 KB, more than any topic "
                                          "needs."),
             qPrintable(big.error().message));
    // Each message names the file once, and says why.
    QCOMPARE(big.error().message.count("topic1.txt"), 1);
    QVERIFY(QFile::remove(path("big") + "/topic1.txt"));
    QVERIFY(QDir().mkpath(path("big") + "/topic1.txt"));
    const Result<TeacherSubject> unreadable = OpenTeacherQuiz(path("big"), cache());
    QVERIFY(!unreadable.ok());
    QCOMPARE(unreadable.error().message.count("topic1.txt"), 1);
    QVERIFY2(unreadable.error().message.endsWith("topic1.txt\" is damaged: a folder stands in its "
                                                 "place."),
             qPrintable(unreadable.error().message));
}

void TestTeacherQuizzes::aChangedBankKeepsTheResultsAside()
{
    const QString pupil = path("pupil");
    QDir().mkpath(pupil);
    WriteBank(path("b"), "Words", {Topic("Sums")});
    ProductConfiguration configuration = WithBank(OpenTeacherQuiz(path("b"), cache()).value());
    const QString marks = ResultFilePath(pupil, ResultFileKind::Marks, 3, "QT");

    // The first time: nothing to keep aside.
    QCOMPARE(FollowTeacherQuiz(pupil, configuration).value().keptIn, QString());
    WriteBytes(marks, "results of the first papers");
    QCOMPARE(FollowTeacherQuiz(pupil, configuration).value().keptIn, QString());
    QCOMPARE(ReadBytes(marks), "results of the first papers");

    // Reworded only: the results still fit.
    WriteBank(path("b"), "Words", {Topic("Sums", "What is two and two?")});
    configuration = WithBank(OpenTeacherQuiz(path("b"), cache()).value());
    QCOMPARE(FollowTeacherQuiz(pupil, configuration).value().keptIn, QString());
    QVERIFY(QFile::exists(marks));

    // An answer changed: kept aside, byte for byte.
    WriteBank(path("b"), "Words", {Topic("Sums", "What is 2 + 3?", "5")});
    configuration = WithBank(OpenTeacherQuiz(path("b"), cache()).value());
    // The files here cannot be read paper by paper: all of them are kept.
    const Result<QuizFollowing> kept = FollowTeacherQuiz(pupil, configuration);
    QVERIFY(kept.ok());
    QVERIFY(kept->keptIn.contains("previous-results"));
    QVERIFY(!QFile::exists(marks));
    QCOMPARE(ReadBytes(QDir(kept->keptIn).filePath("marks3QT.txt")), "results of the first papers");
    // And not again on the next start.
    WriteBytes(marks, "results of the new papers");
    QCOMPARE(FollowTeacherQuiz(pupil, configuration).value().keptIn, QString());
    QCOMPARE(ReadBytes(marks), "results of the new papers");
}

// A teacher corrects one answer mid-term: that paper starts afresh for every
// pupil, and every other paper keeps its results, byte for byte.
void TestTeacherQuizzes::onlyTheChangedPaperStartsAfresh()
{
    WriteBank(path("b"), "Class 3", {Topic("Sums"), Topic("Take away", "What is 5 - 2?", "3")});
    const auto shown = [&] { return WithBank(OpenTeacherQuiz(path("b"), cache()).value()); };
    const QStringList pupils{path("pupil-1"), path("pupil-2")};
    auto file = [](const QString &pupil, ResultFileKind kind) {
        return ResultFilePath(pupil, kind, 3, "QT");
    };
    for (const QString &pupil : pupils) {
        QDir().mkpath(pupil);
        QVERIFY(!PrepareSubjectResults(pupil, shown(), 3).notMended);
        // Every paper answered and marked: 40 %, 41 %, ...
        QByteArray marks = ReadBytes(file(pupil, ResultFileKind::Marks));
        QByteArray scores = "#FSE#", states = "#FST#";
        for (int paper = 1; paper <= 10; ++paper) {
            scores += ">" + QByteArray::number(39 + paper);
            states += ">1";
        }
        marks.replace("#FSE#" + QByteArray(10, '>'), scores);
        marks.replace("#FST#" + QByteArray(10, '>').replace(">", ">0"), states);
        WriteBytes(file(pupil, ResultFileKind::Marks), marks);
        QByteArray answers = ReadBytes(file(pupil, ResultFileKind::FirstAnswers));
        for (int paper = 1; paper <= 10; ++paper)
            answers.replace(QStringLiteral("#%1#>\r\n").arg(100 + paper).toLatin1(),
                            QStringLiteral("#%1#>%2\r\n").arg(100 + paper).arg(paper).toLatin1());
        WriteBytes(file(pupil, ResultFileKind::FirstAnswers), answers);
    }
    auto everyFile = [&](const QString &pupil) {
        QByteArray all;
        for (ResultFileKind kind : kAllResultFiles)
            all += ReadBytes(file(pupil, kind)) + '\n';
        return all;
    };
    const QByteArray before = everyFile(pupils[0]);
    const QByteArray marksBefore = ReadBytes(file(pupils[0], ResultFileKind::Marks));

    // Reworded only: every result stays, byte for byte.
    WriteBank(path("b"), "Class 3",
              {Topic("Sums", "What is two and two?"), Topic("Take away", "What is 5 - 2?", "3")});
    for (const QString &pupil : pupils) {
        const SubjectPreparation prepared = PrepareSubjectResults(pupil, shown(), 3);
        QVERIFY(prepared.changedQuizKeptIn.isEmpty());
        QCOMPARE(everyFile(pupil), before);
    }

    // The first paper of "Take away" expects another answer: only it starts
    // afresh, and the files as they were are kept.
    WriteBank(path("b"), "Class 3",
              {Topic("Sums", "What is two and two?"), Topic("Take away", "What is 5 - 1?", "4")});
    for (const QString &pupil : pupils) {
        const SubjectPreparation prepared = PrepareSubjectResults(pupil, shown(), 3);
        QCOMPARE(prepared.papersAfresh, QStringList{"Take away, paper 1"});
        QCOMPARE(ReadBytes(QDir(prepared.changedQuizKeptIn).filePath("marks3QT.txt")), marksBefore);
        const auto marks = ReadMarkLists(file(pupil, ResultFileKind::Marks), 10);
        QVERIFY(marks.ok());
        QCOMPARE(marks.value()[0].mid(0, 10),
                 (QStringList{"40", "41", "42", "43", "44", "", "46", "47", "48", "49"}));
        QCOMPARE(marks.value()[4].mid(0, 10),
                 (QStringList{"1", "1", "1", "1", "1", "0", "1", "1", "1", "1"}));
        const auto answers = ReadAllPaperRecords(file(pupil, ResultFileKind::FirstAnswers), 10);
        QVERIFY(answers.ok());
        QCOMPARE(answers.value()[4], "#105#>5");
        QCOMPARE(answers.value()[5], "#106#>");
        QCOMPARE(answers.value()[6], "#107#>7");
        // Told once: the next start finds the results as they are.
        QVERIFY(PrepareSubjectResults(pupil, shown(), 3).changedQuizKeptIn.isEmpty());
    }
}

// The name offered is the one the quiz has, else the course a platform's
// export names, else the file's; the name typed is the subject's.
void TestTeacherQuizzes::aSubjectIsNamedByTheTeacher()
{
    const QString data = path("data");
    QString gift = "$CATEGORY: $course$/top/Default for Class 3 Maths/Adding\n";
    for (int k = 1; k <= 5; ++k)
        gift += QStringLiteral("\n%1 + 1 \\= ? {#%2}\n").arg(k).arg(k + 1);
    WriteBytes(path("term1.gift"), gift.toUtf8());
    WriteBytes(path("plain.gift"), gift.mid(gift.indexOf(u'\n')).toUtf8());
    QCOMPARE(SuggestedSubjectName(data, path("term1.gift")), "Class 3 Maths");
    QCOMPARE(SuggestedSubjectName(data, path("plain.gift")), "plain");
    WriteBank(path("Times tables"), "Tables", {Topic("Twos")});
    QCOMPARE(SuggestedSubjectName(data, path("Times tables")), "Tables");

    QCOMPARE(AddTeacherQuiz(data, path("term1.gift"), "Sums for Class 3", false)->heading,
             "Sums for Class 3");
    QCOMPARE(SuggestedSubjectName(data, path("term1.gift")), "Sums for Class 3");
    QCOMPARE(AddTeacherQuiz(data, path("Times tables"), "Our tables", false)->heading,
             "Our tables");
    QCOMPARE(OpenTeacherQuiz(QDir(TeacherQuizzesFolder(data)).filePath("Times tables"), cache())
                 ->heading,
             "Our tables");
    // The teacher's own folder is not changed.
    QVERIFY(ReadBytes(path("Times tables/subject.txt")).contains("heading Tables\n"));
    QVERIFY(!AddTeacherQuiz(data, path("plain.gift"), "Sums > tables", false).ok());
}

void TestTeacherQuizzes::subjectNamesThatCannotBeUsed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    QTest::newRow("fine") << "Class 3 spelling" << QString();
    QTest::newRow("spaces only") << "   "
                                 << "Please type a name for the subject.";
    QTest::newRow("too long") << "Spelling for the whole of Class 3"
                              << "Please keep the name to 24 letters or fewer, so that it fits "
                                 "on its tab.";
    QTest::newRow("key mark") << "Class #3"
                              << "The name cannot hold \"#\", which the data files use for their "
                                 "keys.";
    QTest::newRow("not in the files' letters") << "Класс"
                                               << "The name holds a character the "
                                                  "data files cannot store: \"Класс\".";
}

void TestTeacherQuizzes::subjectNamesThatCannotBeUsed()
{
    QFETCH(QString, name);
    QFETCH(QString, why);
    QCOMPARE(WhySubjectNameRefused(name).value_or(QString()), why);
}

void TestTeacherQuizzes::eachBankKeepsItsResultsWhileAnotherIsShown()
{
    const QString pupil = path("pupil");
    QDir().mkpath(pupil);
    const QString marks = ResultFilePath(pupil, ResultFileKind::Marks, 3, "QT");
    WriteBank(path("A"), "Words", {Topic("Sums")});
    WriteBank(path("B"), "Times", {Topic("Twos", "What is 2 x 2?")});
    auto show = [&](const QString &name) {
        return WithBank(OpenTeacherQuiz(path(name), cache()).value());
    };

    QCOMPARE(FollowTeacherQuiz(pupil, show("A")).value().keptIn, QString());
    WriteBytes(marks, "A's results");
    // B shown: A's results wait, and B starts with none.
    QCOMPARE(FollowTeacherQuiz(pupil, show("B")).value().keptIn, QString());
    QVERIFY(!QFile::exists(marks));
    WriteBytes(marks, "B's results");
    // A again: its own results come back, and B's wait.
    QCOMPARE(FollowTeacherQuiz(pupil, show("A")).value().keptIn, QString());
    QCOMPARE(ReadBytes(marks), "A's results");
    // B changed while A was shown: its waiting results no longer fit, and
    // are kept aside when it is shown again.
    WriteBank(path("B"), "Times", {Topic("Twos", "What is 2 x 3?", "6")});
    const Result<QuizFollowing> kept = FollowTeacherQuiz(pupil, show("B"));
    QVERIFY(kept.ok() && kept->keptIn.contains("previous-results"));
    QCOMPARE(ReadBytes(QDir(kept->keptIn).filePath("marks3QT.txt")), "B's results");
    QVERIFY(!QFile::exists(marks));
    // A's still wait for it.
    QCOMPARE(FollowTeacherQuiz(pupil, show("A")).value().keptIn, QString());
    QCOMPARE(ReadBytes(marks), "A's results");

    // Erasing all results takes those waiting along.
    WriteBytes(marks, "A's new results");
    QCOMPARE(FollowTeacherQuiz(pupil, show("B")).value().keptIn, QString());
    QVERIFY(KeepResultsNotShown(pupil, path("erased")).ok());
    QCOMPARE(ReadBytes(path("erased/questions-not-shown/A/marks3QT.txt")), "A's new results");
    QCOMPARE(FollowTeacherQuiz(pupil, show("A")).value().keptIn, QString());
    QVERIFY(!QFile::exists(marks));
}

void TestTeacherQuizzes::banksAreAddedShownAndRemoved()
{
    const QString data = path("data");
    QCOMPARE(ShownTeacherQuiz(data), QString());

    WriteBank(path("Times tables"), "Times", {Topic("Twos")});
    Result<AddedQuiz> added = AddTeacherQuiz(data, path("Times tables"), {}, false);
    QVERIFY2(added.ok(), qPrintable(added ? QString() : added.error().message));
    QCOMPARE(added->name, "Times tables");
    QCOMPARE(added->heading, "Times");

    QString gift = "$CATEGORY: Animals\n";
    for (int k = 1; k <= 5; ++k)
        gift += QStringLiteral("\nHow many legs has animal %1? {#4}\n").arg(k);
    gift += "\nWrite about a cat. {}\n";
    WriteBytes(path("animals.gift"), gift.toUtf8());
    added = AddTeacherQuiz(data, path("animals.gift"), {}, false);
    QVERIFY(added.ok());
    QCOMPARE(added->name, "animals");
    QCOMPARE(added->warnings.size(), 1);
    QCOMPARE(added->warnings.first(), "animals.gift:13: an essay question cannot be marked on a "
                                      "practice paper; left out");

    QCOMPARE(TeacherQuizNames(data), (QStringList{"animals", "Times tables"}));
    QCOMPARE(ShownTeacherQuiz(data), "animals");
    QVERIFY(ShowTeacherQuiz(data, "Times tables").ok());
    QCOMPARE(ShownTeacherQuiz(data), "Times tables");

    // Faulty sources are not kept, and every problem is told.
    WriteBank(path("broken"), "Broken", {Topic("A", "Hi", "four"), Topic("B", "Hi", "x>y")});
    const Result<AddedQuiz> broken = AddTeacherQuiz(data, path("broken"), {}, false);
    QVERIFY(!broken.ok());
    QCOMPARE(broken.error().message,
             "topic1.txt:5: an N answer must be a number written with digits, not \"four\"\n"
             "topic2.txt:5: An expected answer cannot hold \">\"");
    QCOMPARE(TeacherQuizNames(data).size(), 2);

    // The same name again is replaced only when asked, the old one kept.
    QVERIFY(!AddTeacherQuiz(data, path("Times tables"), {}, false).ok());
    const QDateTime when(QDate(2026, 12, 13), QTime(9, 30));
    QVERIFY(AddTeacherQuiz(data, path("Times tables"), {}, true, when).ok());
    QVERIFY(QFileInfo::exists(
        QDir(data).filePath("previous-results/2026-12-13 09.30/questions Times tables")));

    // Removing takes the results of the pupils who answered it along.
    const QString answered = QDir(data).filePath("pupils/pupil-1");
    const QString other = QDir(data).filePath("pupils/pupil-2");
    QDir().mkpath(answered);
    QDir().mkpath(other);
    WriteBytes(QDir(answered).filePath("questions3QT.txt"), "Times tables\tabc\n");
    WriteBytes(QDir(answered).filePath("marks3QT.txt"), "results");
    WriteBytes(QDir(other).filePath("questions3QT.txt"), "animals\tdef\n");
    WriteBytes(QDir(other).filePath("marks3QT.txt"), "other results");
    const Result<QString> kept = RemoveTeacherQuiz(data, "Times tables", when.addSecs(60));
    QVERIFY(kept.ok());
    KeepEveryPupilsResultsOfQuiz(data, "Times tables", "QT", kept.value());
    QCOMPARE(TeacherQuizNames(data), QStringList{"animals"});
    QCOMPARE(ShownTeacherQuiz(data), "animals");
    QCOMPARE(ReadBytes(QDir(kept.value()).filePath("pupil-1/marks3QT.txt")), "results");
    QVERIFY(QFileInfo::exists(QDir(kept.value()).filePath("questions Times tables/topic1.txt")));
    QVERIFY(!QFile::exists(QDir(answered).filePath("marks3QT.txt")));
    QCOMPARE(ReadBytes(QDir(other).filePath("marks3QT.txt")), "other results");
}

void TestTeacherQuizzes::aChangedBuilderHasANewEdition()
{
    // What the builder writes for a bank with every picture and kind of
    // answer, by edition. A change to the pages or tables leaves banks built
    // before stale in the cache: raise kBuilderEdition, and add the new
    // output here beside it.
    const QMap<QByteArray, QByteArray> outputs{
        {"quillmark-pages-2", "bb422e84e5e60ccf"},
        {"quillmark-pages-3", "b1c03f0deac432d2"},
        {"quillmark-pages-4", "7ee7bf1199290a23"},
    };
    const QString everything =
        "Look at the pictures.\npicture clock 8:30\npicture ruler 7 crayon\n"
        "picture scales 350 g\npicture coins 20p 5p £1\npicture objects 7 apple\n"
        "picture groups 3 2 star\npicture graph Pets; key 2 pets; Cats 3; Dogs 4\n"
        "picture blocks Fruit; Apples 2; Pears 3\nask What time is it?\nanswer N 1 {clock}\n"
        "ask Colour?\nanswer M 1 ;red;scarlet\nask Half?\nanswer F 1 1/2\n"
        "ask A pet?\nanswer G 1 ;cat;dog\nask Another pet?\nanswer G 1  \n"
        "ask Word?\nanswer T 1 cat\npage\ntext Which?\noption cat\noption dog\n"
        "ask Number?\nanswer Q 1 2\nask Sentence?\nanswer L 1 The end.\nask Ten less?";
    WriteBank(path("every"), "Every", {Topic("All", everything, "8.30")});
    const Result<TeacherSubject> opened = OpenTeacherQuiz(path("every"), cache());
    QVERIFY2(opened.ok(), qPrintable(opened ? QString() : opened.error().message));
    QCryptographicHash output(QCryptographicHash::Sha256);
    QList<int> numbers = opened->files.keys();
    std::sort(numbers.begin(), numbers.end());
    for (const int number : numbers)
        output.addData(QByteArray::number(number) + ':' + ReadBytes(opened->files.value(number)));
    QCOMPARE(output.result().toHex().left(16), outputs.value(bank::kBuilderEdition));
}

void TestTeacherQuizzes::whereABankGoes_data()
{
    QTest::addColumn<QString>("placeHolds"); // the third subject: "", a built-in one, or a bank
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QuizShowing>("showing");
    QTest::addColumn<bool>("shownAtOnce");

    QTest::newRow("first bank") << ""
                                << "Class 3" << QuizShowing::CanBeShown << true;
    QTest::newRow("new questions for the bank shown")
        << "bank Class 3"
        << "Class 3" << QuizShowing::ShownAlready << true;
    QTest::newRow("another bank beside the one shown")
        << "bank Class 3"
        << "Spelling" << QuizShowing::CanBeShown << false;
    QTest::newRow("three subjects of the product's own")
        << "built-in"
        << "Class 3" << QuizShowing::NoPlace << false;
}

void TestTeacherQuizzes::whereABankGoes()
{
    QFETCH(QString, placeHolds);
    QFETCH(QString, bank);
    QFETCH(QuizShowing, showing);
    QFETCH(bool, shownAtOnce);
    Subject place;
    if (!placeHolds.isEmpty())
        place.heading = "Science";
    if (placeHolds.startsWith("bank "))
        place.quizName = placeHolds.mid(5);
    QCOMPARE(WhetherQuizCanBeShown(place, bank), showing);
    QCOMPARE(AddedQuizIsShownAtOnce(place, bank), shownAtOnce);
}

QTEST_GUILESS_MAIN(TestTeacherQuizzes)
#include "tst_teacher_quizzes.moc"
