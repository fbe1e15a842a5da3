#include "home/start_up.h"

#include "data/working_folder.h"
#include "home/home_rules.h"
#include "results/result_store.h"
#include "shell/graphics_files.h"
#include "shell/pop_up_dialog.h"

#include <QDir>

namespace quillmark {

namespace {

const QString kTitle = QStringLiteral("Quillmark");

// Offers to start a subject whose results are damaged afresh, keeping the
// damaged files; false when the pupil declines or it cannot be done.
bool StartSubjectAfresh(const QString &folder, const ProductConfiguration &configuration,
                        int subject, const DataError &damage, const PupilDialog &dialog)
{
    const QString heading = configuration.subject(subject).heading;
    if (!dialog.ask(nullptr, kTitle,
                    QStringLiteral("The results of %1 cannot be read. %2  Start %1 afresh? The "
                                   "damaged files will be kept in the folder \"previous-results\" "
                                   "beside them.")
                        .arg(heading, damage.message)))
        return false;
    const ResetOutcome reset = ResetSubjects(folder, configuration, {subject}, true);
    if (!reset.failures.isEmpty()) {
        dialog.tell(
            nullptr, kTitle,
            QStringLiteral("The results cannot be kept: %1").arg(reset.failures.first().message));
        return false;
    }
    dialog.tell(nullptr, kTitle,
                QStringLiteral("%1 has been started afresh; the results of the other subjects are "
                               "as they were. The damaged files are kept in the folder \"%2\".")
                    .arg(heading, QDir::toNativeSeparators(reset.keptIn)));
    return true;
}

// Makes sure every result file is there and readable; false (after telling
// the pupil) when the results cannot be kept.
bool PrepareResultStore(const QString &folder, const ProductConfiguration &configuration,
                        const PupilDialog &dialog)
{
    const StoreCheck store = EnsureResultStore(folder, configuration);
    if (!store.failures.isEmpty()) {
        dialog.tell(
            nullptr, kTitle,
            QStringLiteral("The results cannot be kept: %1").arg(store.failures.first().message));
        return false;
    }
    if (!store.keptIn.isEmpty())
        dialog.tell(nullptr, kTitle,
                    QStringLiteral("Some of the result files were missing, so all results have "
                                   "been started afresh. The files that were there are kept in "
                                   "the folder \"%1\".")
                        .arg(QDir::toNativeSeparators(store.keptIn)));
    for (int subject : configuration.existingSubjects()) {
        if (const std::optional<DataError> damage =
                CheckSubjectStore(folder, configuration, subject);
            damage && !StartSubjectAfresh(folder, configuration, subject, *damage, dialog))
            return false;
    }
    return true;
}

} // namespace

std::optional<ProductConfiguration> PrepareStart(const QString &folder, const PupilDialog &dialog)
{
    // Graphics first: every picture of the windows comes from them. A picture
    // that cannot be written is skipped; a folder that cannot be written at all
    // stops the start at the configuration, with a message.
    WriteGraphics(folder);
    RemoveLeftoverWorkingFiles(folder);
    Result<ProductConfiguration> configuration = LoadProductConfiguration(folder);
    if (!configuration) {
        dialog.tell(nullptr, kTitle, configuration.error().message);
        return std::nullopt;
    }
    if (FirstExistingSubject(configuration.value()) == 0) {
        dialog.tell(nullptr, kTitle,
                    QStringLiteral("This copy of the program has no subjects to practise."));
        return std::nullopt;
    }
    if (!PrepareResultStore(folder, configuration.value(), dialog))
        return std::nullopt;
    return configuration.value();
}

} // namespace quillmark
