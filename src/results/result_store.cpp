#include "results/result_store.h"

#include "data/keyed_record_file.h"
#include "data/resources.h"
#include "data/working_folder.h"
#include "results/result_files.h"

#include <QFileInfo>

namespace quillmark {

namespace {

bool SubjectStoreComplete(const QString &folder, int subject, const QString &code)
{
    for (ResultFileKind kind : kAllResultFiles) {
        if (!QFileInfo::exists(ResultFilePath(folder, kind, subject, code)))
            return false;
    }
    return true;
}

} // namespace

QList<DataError> ResetResultStore(const QString &folder, const ProductConfiguration &configuration)
{
    QList<DataError> failures;
    for (int subject : configuration.existingSubjects()) {
        for (ResultFileKind kind : kAllResultFiles) {
            const QString path = ResultFilePath(folder, kind, subject, configuration.productCode);
            const int resource = ResultTemplateResource(subject, kind);
            const int code = ExtractResource(resource, QStringLiteral("Custom"), path);
            if (code != kExtractOk)
                failures << DataError::resourceMissing(resource, path, code);
        }
    }
    return failures;
}

StoreCheck EnsureResultStore(const QString &folder, const ProductConfiguration &configuration)
{
    StoreCheck check;
    for (int subject : configuration.existingSubjects()) {
        if (!SubjectStoreComplete(folder, subject, configuration.productCode)) {
            check.wasReset = true;
            check.failures = ResetResultStore(folder, configuration);
            break;
        }
    }
    return check;
}

Result<SubjectSummary> ReadSubjectSummary(const QString &folder,
                                          const ProductConfiguration &configuration,
                                          const QString &subjectField, const QString &codeField,
                                          const SubjectSummary &previous)
{
    SubjectSummary summary = previous;
    bool isNumber = false;
    const int number = subjectField.toInt(&isNumber);
    if (isNumber && number >= 1 && number <= kMaxSubjects) {
        const Subject &subject = configuration.subject(number);
        summary.topicCount = subject.topicCount;
        summary.paperCount = subject.paperCount;
        summary.topicNames = subject.topicNames;
    }
    summary.marksPath = FileInFolder(folder, QStringLiteral("marks") + subjectField + codeField +
                                                 QStringLiteral(".txt"));

    const std::array<QStringList *, 4> lists = {&summary.firstScores, &summary.secondScores,
                                                &summary.timesTaken, &summary.dates};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        Result<QStringList> fields =
            ReadFields50(summary.marksPath, kMarksKeys[i], summary.paperCount);
        if (!fields)
            return fields.error();
        *lists[i] = fields.value();
    }
    return summary;
}

} // namespace quillmark
