#pragma once

// Making a subject's results ready at the start, before anything reads them:
// following a changed quiz, putting back missing files, and finishing a
// marking cut short. What was done comes back for the pupil to be told; the
// window tells it.

#include "data/data_error.h"
#include "data/product_configuration.h"
#include "results/result_store.h"

#include <QString>

#include <optional>

namespace quillmark {

struct SubjectPreparation {
    // The subject stays closed for this run: its files could not be mended.
    std::optional<DataError> notMended;
    // The teacher's quiz of the subject changed: the papers that start
    // afresh ("Times Tables, paper 2"), or, when which papers changed cannot
    // be told, none and the whole subject starts afresh. The earlier results
    // are kept in this folder; empty when nothing changed.
    QString changedQuizKeptIn;
    QStringList papersAfresh;
    // The subject has fewer papers than when the results were written: a
    // copy of them is kept in this folder. Empty otherwise.
    QString fewerPapersKeptIn;
    // What putting back missing files did, and where replaced files are kept.
    Mended mended = Mended::Nothing;
    QString mendKeptIn;
    // The files are there but cannot be read: a fresh start is to be offered.
    bool unreadable = false;
    // A marking cut short could not be finished.
    std::optional<DataError> markingNotFinished;
};

SubjectPreparation PrepareSubjectResults(const QString &folder,
                                         const ProductConfiguration &configuration, int subject);

} // namespace quillmark
