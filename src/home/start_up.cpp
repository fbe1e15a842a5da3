#include "home/start_up.h"

#include "bank/teacher_quizzes.h"
#include "data/working_folder.h"
#include "home/home_rules.h"
#include "home/subject_results.h"
#include "results/result_store.h"
#include "shell/graphics_files.h"
#include "shell/pop_up_dialog.h"

#include <QDir>

namespace quillmark {

namespace {

const QString kTitle = QStringLiteral("Quillmark");

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What to do when a subject's files cannot be mended, told to a parent.
void TellNotMended(const QString &folder, const QString &heading, const DataError &failure,
                   const PupilDialog &dialog)
{
    dialog.tell(nullptr, kTitle,
                QStringLiteral("The %1 results could not be mended: %2.  Nothing has been "
                               "changed, and %1 stays closed for now. Make sure the folder \"%3\" "
                               "can be changed (an adult may need to check it), then start "
                               "Quillmark again.")
                    .arg(heading, failure.reason.isEmpty() ? failure.message : failure.reason,
                         Shown(folder)));
}

// Offers to start a subject whose results cannot be read afresh, keeping the
// old files; false when it stays closed for this run.
bool OfferFreshStart(const QString &folder, const ProductConfiguration &configuration, int subject,
                     const PupilDialog &dialog)
{
    const QString heading = configuration.subject(subject).heading;
    if (!dialog.ask(
            nullptr, kTitle,
            QStringLiteral("The %1 results could not be read. Start %1 afresh? The old "
                           "files will be kept in the folder \"%2\".")
                .arg(heading, Shown(FileInFolder(folder, QStringLiteral("previous-results")))))) {
        dialog.tell(nullptr, kTitle,
                    QStringLiteral("%1 stays closed for now, and its files have not been "
                                   "changed. Quillmark will ask again the next time it starts.")
                        .arg(heading));
        return false;
    }
    const ResetOutcome reset = ResetSubjects(folder, configuration, {subject});
    if (!reset.failures.isEmpty()) {
        TellNotMended(folder, heading, reset.failures.first(), dialog);
        return false;
    }
    dialog.tell(nullptr, kTitle,
                QStringLiteral("%1 has been started afresh; the results of the other subjects are "
                               "as they were. The old files are kept in the folder \"%2\".")
                    .arg(heading, Shown(reset.keptIn)));
    return true;
}

// What the pupil is told when the teacher's quiz changed: which papers
// start afresh, and that nothing else did.
QString ChangedQuizMessage(const QString &heading, const SubjectPreparation &prepared)
{
    const QString kept = Shown(prepared.changedQuizKeptIn);
    if (prepared.papersAfresh.isEmpty())
        return QStringLiteral("The %1 questions have changed since these results were kept, so "
                              "%1 starts afresh. The earlier %1 results are kept in the folder "
                              "\"%2\".")
            .arg(heading, kept);
    const QString which =
        prepared.papersAfresh.size() == 1
            ? QStringLiteral("%1 has changed since these results were kept, so it starts afresh.")
                  .arg(prepared.papersAfresh.first())
            : QStringLiteral("These %1 papers have changed since these results were kept, so "
                             "they start afresh: %2.")
                  .arg(heading, prepared.papersAfresh.join(QStringLiteral("; ")));
    return which + QStringLiteral(" Every other result of %1 is kept as it was; a copy of the "
                                  "earlier results is in the folder \"%2\".")
                       .arg(heading, kept);
}

// Mends what is missing of a subject and offers a fresh start for what
// cannot be read, telling the pupil what was done; nothing outside the
// subject is touched. False when the subject stays closed for this run.
bool PrepareSubject(const QString &folder, const ProductConfiguration &configuration, int subject,
                    const PupilDialog &dialog)
{
    const QString heading = configuration.subject(subject).heading;
    const SubjectPreparation prepared = PrepareSubjectResults(folder, configuration, subject);
    if (!prepared.changedQuizKeptIn.isEmpty())
        dialog.tell(nullptr, kTitle, ChangedQuizMessage(heading, prepared));
    if (!prepared.fewerPapersKeptIn.isEmpty())
        dialog.tell(nullptr, kTitle,
                    QStringLiteral("There are fewer %1 papers than when these results were "
                                   "kept. The results of every paper that is still here are "
                                   "kept as they were, and a copy of all the earlier %1 results "
                                   "is in the folder \"%2\".")
                        .arg(heading, Shown(prepared.fewerPapersKeptIn)));
    if (prepared.notMended) {
        TellNotMended(folder, heading, *prepared.notMended, dialog);
        return false;
    }
    if (prepared.mended == Mended::TrendRestarted)
        dialog.tell(nullptr, kTitle,
                    QStringLiteral("The list of %1 scores for the trend chart was missing, so "
                                   "the chart starts again with the next paper marked. Every %1 "
                                   "score is kept.")
                        .arg(heading));
    if (prepared.mended == Mended::StartedAfresh && !prepared.mendKeptIn.isEmpty())
        dialog.tell(nullptr, kTitle,
                    QStringLiteral("Some of the %1 result files were missing, so %1 has been "
                                   "started afresh; the results of the other subjects are as "
                                   "they were. The files that were there are kept in the folder "
                                   "\"%2\".")
                        .arg(heading, Shown(prepared.mendKeptIn)));
    if (prepared.unreadable)
        return OfferFreshStart(folder, configuration, subject, dialog);
    if (prepared.markingNotFinished)
        dialog.tell(nullptr, kTitle, prepared.markingNotFinished->message);
    return true;
}

// Makes sure every subject's results are there and readable. A subject that
// cannot be used this time is left out of the configuration for this run;
// false (after telling the pupil) when none is left.
bool PrepareResultStore(const QString &folder, ProductConfiguration &configuration,
                        const PupilDialog &dialog)
{
    RecoverInterruptedReset(folder);
    for (int subject : configuration.existingSubjects()) {
        if (!PrepareSubject(folder, configuration, subject, dialog))
            configuration.subject(subject).heading.clear();
    }
    if (FirstExistingSubject(configuration) != 0)
        return true;
    dialog.tell(nullptr, kTitle,
                QStringLiteral("No subject can be opened this time, so Quillmark will close."));
    return false;
}

// The teacher's bank chosen to be shown takes the third subject's place when
// the program's own bank leaves it free. One that cannot be used (its files
// changed by hand since it was added) is told about and left out.
void TakeShownTeacherQuiz(const QString &dataFolder, ProductConfiguration &configuration,
                          const PupilDialog &dialog)
{
    const QString shown = ShownTeacherQuiz(dataFolder);
    if (shown.isEmpty() || configuration.subject(kTeacherSubject).exists())
        return;
    const Result<TeacherSubject> opened = OpenTeacherQuiz(
        QDir(TeacherQuizzesFolder(dataFolder)).filePath(shown), TeacherQuizCacheFolder());
    if (!opened) {
        dialog.tell(nullptr, kTitle,
                    opened.error().message +
                        QStringLiteral("\n\nThe other subjects can be practised as usual. To "
                                       "mend the questions, add them again on the Help tab."));
        return;
    }
    TakeTeacherSubject(configuration, opened.value());
}

} // namespace

std::optional<ProductConfiguration> PrepareStart(const QString &folder, const PupilDialog &dialog,
                                                 const QString &dataFolder)
{
    // Graphics first: every picture of the windows comes from them. A picture
    // that cannot be written is skipped.
    WriteGraphics(folder);
    RemoveLeftoverWorkingFiles(folder);
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    if (!configuration) {
        dialog.tell(nullptr, kTitle, configuration.error().message);
        return std::nullopt;
    }
    if (!dataFolder.isEmpty())
        TakeShownTeacherQuiz(dataFolder, configuration.value(), dialog);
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
