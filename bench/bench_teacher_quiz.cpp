// Times taking a teacher's bank as large as the product's English (its
// sources copied as a bank folder): built the first time, and found built in
// the cache at a later start, which is what every start but the first does.

#include "bank/teacher_quizzes.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace quillmark;

namespace {

void Check(bool ok, const char *what)
{
    if (!ok) {
        QTextStream(stderr) << "benchmark set-up failed: " << what << "\n";
        std::exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString bank = dir.filePath("English");
    Check(QDir().mkpath(bank), "bank folder");
    const QDir source(QStringLiteral(QUILLMARK_BANK_SOURCES "/english"));
    for (const QString &name : source.entryList({"*.txt"}, QDir::Files))
        Check(QFile::copy(source.filePath(name), QDir(bank).filePath(name)), "copy");
    const QString cache = dir.filePath("cache");

    bench::Report(
        "a teacher's bank of 25 papers, built at its first start", 10,
        [&] { QDir(cache).removeRecursively(); },
        [&] { Check(OpenTeacherQuiz(bank, cache).ok(), "build"); });
    bench::Report(
        "the same bank at a later start, found built", 200, [] {},
        [&] { Check(OpenTeacherQuiz(bank, cache).ok(), "open"); });
    return 0;
}
