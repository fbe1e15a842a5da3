/*
 * Builds the names and paths of a subject's result files and of its marking-under-way file from a
 * base word, the subject number and the product code. It also reads a paper's state field from the
 * marks file.
 */
#include "results/result_files.h"

#include "data/resources.h"
#include "data/working_folder.h"

namespace quillmark {

namespace {

QString BaseName(ResultFileKind kind)
{
    switch (kind) {
    case ResultFileKind::Marks:
        return QStringLiteral("marks");
    case ResultFileKind::FirstAnswers:
        return QStringLiteral("first");
    case ResultFileKind::SecondAnswers:
        return QStringLiteral("second");
    case ResultFileKind::FirstResults:
        return QStringLiteral("fresults");
    case ResultFileKind::SecondResults:
        return QStringLiteral("sresults");
    case ResultFileKind::Trend:
        return QStringLiteral("trend");
    }
    return {};
}

} // namespace

QString ResultFileName(ResultFileKind kind, int subject, const QString &productCode)
{
    // The subject is written in decimal. Marks, subject 12 and code "QP" give "marks12QP.txt".
    return BaseName(kind) + QString::number(subject) + productCode + QStringLiteral(".txt");
}

QString ResultFilePath(const QString &folder, ResultFileKind kind, int subject,
                       const QString &productCode)
{
    return FileInFolder(folder, ResultFileName(kind, subject, productCode));
}

int ResultTemplateResource(int subject, ResultFileKind kind)
{
    // Passes the enum's own value, Marks 1 through Trend 6, to the int overload.
    return ResultTemplateResource(subject, int(kind));
}

bool MarkedOnRecord(const QString &stateField)
{
    // toInt gives 0 for empty or non-numeric text, so such a field counts as unmarked. "01" and "
    // 1 " both count as marked.
    return stateField.trimmed().toInt() == 1;
}

QString MarkingUnderWayPath(const QString &folder, int subject, const QString &productCode)
{
    return FileInFolder(folder, QStringLiteral("marking") + QString::number(subject) + productCode +
                                    QStringLiteral(".txt"));
}

} // namespace quillmark
