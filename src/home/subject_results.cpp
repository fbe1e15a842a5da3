/*
 * Runs one subject's start-of-run steps in a fixed order, each filling a field of the returned
 * SubjectPreparation: following a changed teacher quiz, noting fewer papers, putting back missing
 * files, checking that the store can be read, and finishing a marking cut short. A failure to
 * follow the quiz or to mend, or an unreadable store, returns at once with the later steps left
 * undone.
 */
#include "home/subject_results.h"

#include "practice/marking.h"
#include "results/teacher_quiz_results.h"

namespace quillmark {

SubjectPreparation PrepareSubjectResults(const QString &folder,
                                         const ProductConfiguration &configuration, int subject)
{
    SubjectPreparation prepared;
    if (!configuration.subject(subject).quizName.isEmpty()) {
        const Result<QuizFollowing> followed = FollowTeacherQuiz(folder, configuration);
        if (!followed) {
            prepared.notMended = followed.error();
            return prepared;
        }
        prepared.changedQuizKeptIn = followed->keptIn;
        for (int paper : followed->papersAfresh)
            prepared.papersAfresh << PaperName(configuration.subject(subject), paper);
    }
    const PapersFollowing following = FollowPapers(folder, configuration, subject);
    // Only a drop in the paper count is reported; equal or more stored papers leave
    // fewerPapersKeptIn empty.
    if (following.storedPapers > configuration.subject(subject).paperCount)
        prepared.fewerPapersKeptIn = following.keptIn;

    const SubjectMend mend = MendMissingFiles(folder, configuration, subject);
    if (!mend.failures.isEmpty()) {
        prepared.notMended = mend.failures.first();
        return prepared;
    }
    prepared.mended = mend.done;
    prepared.mendKeptIn = mend.keptIn;

    if (CheckSubjectStore(folder, configuration, subject)) {
        prepared.unreadable = true;
        return prepared;
    }
    // A marking cut short last time: its paper marked, or its trend entry gone.
    if (const Status finished = FinishInterruptedMarking(folder, configuration, subject); !finished)
        prepared.markingNotFinished = finished.error();
    return prepared;
}

} // namespace quillmark
