#pragma once

// A paper's content as the four content tables of its subject give it: the
// question pages in page order and, for every answer slot (numbered through
// the pages in page order), its expected answer, answer type and marks.

#include "data/data_error.h"
#include "data/keyed_record_file.h"
#include "data/resources.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillmark {

inline constexpr int kPaperListTable = 2;
inline constexpr int kExpectedAnswersTable = 3;
inline constexpr int kAnswerTypesTable = 4;
inline constexpr int kMarksTable = 5;

inline constexpr int kMaxSlotsPerPaper = kSlotRecordFields; // what a result record can hold
inline constexpr int kMaxSlotsPerPage = 20;                 // what the answer sheet can show

struct PaperContent {
    QStringList questionIds;     // one per question page, in page order
    QList<int> slotsPerPage;     // parallel to questionIds
    QStringList expectedAnswers; // one per answer slot
    QStringList answerTypes;     // one per answer slot
    QList<int> marks;            // one per answer slot

    int pageCount() const { return int(questionIds.size()); }
    int slotCount() const { return int(expectedAnswers.size()); }
    int totalMarks() const;
};

// Reads the content of paper `paperKey` ("101" .. "150") of subject s from
// its tables where they lie (in the program, or a teacher's bank's served
// files); nothing is written to disk. A paper the tables do not describe
// completely and consistently is refused with a message saying what is
// missing, naming the table.
Result<PaperContent> ReadPaperContent(int subject, const QString &paperKey,
                                      const ServedFiles &served);

} // namespace quillmark
