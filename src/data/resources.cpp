/*
 * Reads numbered resources from files a teacher's quiz serves, or, when none serves that number,
 * from the program's compiled-in Qt resources under ":/custom/". It can also write them out to
 * files. WriteResourceFile reads through ReadResource and picks the atomic or the working writer
 * by FileUse. ExtractResource wraps it with no served files and turns the outcome into a numeric
 * code, which ExtractErrorText puts into words. The last two functions compute the resource
 * numbers of subject tables and templates.
 */
#include "data/resources.h"

#include "data/file_io.h"

#include <QFile>

namespace quillmark {

namespace {

QString ResourcePath(int number, const QString &type)
{
    // Only the type "Custom", in any letter case, has resources; any other type yields an empty
    // path, which ExtractResource reports as kExtractUnknownType.
    if (type.compare(QLatin1String("Custom"), Qt::CaseInsensitive) != 0)
        return QString();
    return QStringLiteral(":/custom/%1").arg(number);
}

// A teacher's quiz is served from files built when the program started;
// one that cannot be read now was taken away since (the quiz removed, the
// cache cleared). That, not the cache's inner path, is what a
// parent can act on.
DataError QuizGone(int number, const QString &path)
{
    const QString reason =
        QStringLiteral("the quiz it comes from was removed while Quillmark was open; "
                       "please close Quillmark and open it again");
    // Whatever made the read fail, the error is of kind ResourceMissing and carries the resource
    // number as text, with the path of the served file that failed.
    return {DataError::Kind::ResourceMissing, path, QString::number(number),
            QStringLiteral("The quiz this paper comes from was removed while Quillmark was "
                           "open. Please close Quillmark and open it again."),
            reason};
}

} // namespace

QString ResourceName(int number, const ServedFiles &served)
{
    // Number 30000 with nothing served gives ":/custom/30000".
    return served.value(number, QStringLiteral(":/custom/%1").arg(number));
}

Result<QByteArray> ReadResource(int number, const ServedFiles &served)
{
    // A served entry wins over a built-in resource of the same number, and when it fails the
    // built-in one is not tried.
    if (served.contains(number)) {
        Result<QByteArray> bytes = ReadWholeFile(served.value(number));
        if (!bytes)
            return QuizGone(number, bytes.error().path);
        return bytes;
    }
    QFile resource(ResourcePath(number, QStringLiteral("Custom")));
    if (!resource.open(QIODevice::ReadOnly))
        return DataError::resourceMissing(number, {}, kExtractUnknownNumber);
    return resource.readAll();
}

Status WriteResourceFile(int number, const QString &path, const ServedFiles &served, FileUse use)
{
    const Result<QByteArray> bytes = ReadResource(number, served);
    if (!bytes)
        return bytes.error();
    return use == FileUse::Kept ? WriteFileAtomically(path, bytes.value())
                                : WriteWorkingFile(path, bytes.value());
}

int ExtractResource(int number, const QString &type, const QString &path, FileUse use)
{
    if (ResourcePath(number, type).isEmpty())
        return kExtractUnknownType;
    const Status written = WriteResourceFile(number, path, {}, use);
    if (written)
        return kExtractOk;
    // An error of kind ResourceMissing maps to kExtractUnknownNumber; every other failure counts
    // as a failed write.
    return written.error().kind == DataError::Kind::ResourceMissing ? kExtractUnknownNumber
                                                                    : kExtractWriteFailed;
}

QString ExtractErrorText(int errorCode)
{
    switch (errorCode) {
    case kExtractOk:
        return QStringLiteral("no error");
    case kExtractUnknownType:
        return QStringLiteral("no built-in data of that type");
    case kExtractUnknownNumber:
        return QStringLiteral("no built-in data of that number");
    case kExtractWriteFailed:
        return QStringLiteral("the file could not be written");
    default:
        // Codes not listed come out as "error" followed by the number.
        return QStringLiteral("error %1").arg(errorCode);
    }
}

int ContentTableResource(int subject, int table)
{
    // Subject 2, table 3 gives 30000 + 20 + 3 = 30023.
    return 30000 + 10 * subject + table;
}

int ResultTemplateResource(int subject, int k)
{
    // Subject 1, template 4 gives 30100 + 10 + 4 = 30114.
    return 30100 + 10 * subject + k;
}

} // namespace quillmark
