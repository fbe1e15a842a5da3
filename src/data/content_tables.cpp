/*
 * Reads one paper's content from its subject's four content tables and refuses any paper they
 * describe incompletely or inconsistently. ReadPaperContent first takes the question ids from the
 * paper list. It then reads the expected answers, answer types and marks tables, each keyed by
 * those ids, and checks that every page has the same number of slots in all three. Finally it
 * converts the marks to numbers. Each table passes through WithTable, which reads the bytes where
 * the table lies and rewords a reader's failure so that it names the table and the paper.
 */
#include "data/content_tables.h"

#include "data/keyed_record_file.h"
#include "data/resources.h"

#include <functional>
#include <numeric>
#include <optional>

namespace quillmark {

namespace {

// Any table number other than the first three, kMarksTable among them, is named "marks".
QString TableName(int table)
{
    switch (table) {
    case kPaperListTable:
        return QStringLiteral("paper list");
    case kExpectedAnswersTable:
        return QStringLiteral("expected answers");
    case kAnswerTypesTable:
        return QStringLiteral("answer types");
    default:
        return QStringLiteral("marks");
    }
}

// Rewords a failure inside a table so that it names the table by what it
// holds and the question or paper; its path stays where the table lies in
// the program.
DataError InTable(const DataError &error, int subject, int table, const QString &paperKey)
{
    // For example, subject 2's answer types table gives "the answer types of subject 2 (built-in
    // table N)", where N is ContentTableResource(2, kAnswerTypesTable).
    const QString where = QStringLiteral("the %1 of subject %2 (built-in table %3)")
                              .arg(TableName(table))
                              .arg(subject)
                              .arg(ContentTableResource(subject, table));
    QString message;
    switch (error.kind) {
    case DataError::Kind::RecordMissing:
        // A record missing from the paper list is the paper itself; in the other tables the
        // missing record's key is a question id.
        message = table == kPaperListTable
                      ? QStringLiteral("Paper %1 is missing from %2.").arg(paperKey, where)
                      : QStringLiteral("Question %1 of paper %2 is missing from %3.")
                            .arg(error.key, paperKey, where);
        break;
    case DataError::Kind::RecordTooShort:
        message = QStringLiteral("The record %1 in %2 is damaged.").arg(error.key, where);
        break;
    // Every other kind keeps its own message, but all come back as BadData with the failure's
    // original path and key.
    default:
        message = error.message;
        break;
    }
    return DataError::badData(error.path, error.key, message);
}

// Hands the lines of one table to the reader, read where the table lies in
// the program: opening a paper costs no disk work before its first page.
template <typename T>
Result<T> WithTable(int subject, int table, const QString &paperKey, const ServedFiles &served,
                    const std::function<Result<T>(const QStringList &, const QString &)> &read)
{
    const int resource = ContentTableResource(subject, table);
    Result<QByteArray> bytes = ReadResource(resource, served);
    // A failure to read the resource itself is returned as it is, not reworded, because it names
    // no table content.
    if (!bytes)
        return bytes.error();
    // ResourceName gives the source that the reader's own messages name.
    Result<T> result = read(SplitRecordLines(bytes.value()), ResourceName(resource, served));
    if (!result)
        return InTable(result.error(), subject, table, paperKey);
    return result;
}

// The fields of one slot table for a whole paper, flattened page by page, with perPage giving each
// page's count in the order of the question ids.
struct PageSlots {
    QStringList fields;
    QList<int> perPage;
};

Result<PageSlots> ReadSlotFields(const QStringList &lines, const QString &source,
                                 const QStringList &questions)
{
    // Both calls take the same question list, so the counts line up with the pages and the fields
    // follow page order.
    Result<QList<int>> counts = CountFieldsOfKeysIn(lines, questions, source);
    if (!counts)
        return counts.error();
    Result<QStringList> fields = FieldsOfKeysIn(lines, questions, source);
    if (!fields)
        return fields.error();
    return PageSlots{fields.value(), counts.value()};
}

// The message's arguments are question, paper, subject, count found, what was counted and slots
// expected, e.g. "Question 7 of paper 101 (subject 2) has 3 marks but 4 answer slots."
DataError Mismatch(int subject, const QString &paperKey, const QString &question,
                   const QString &what, int found, int expected)
{
    return DataError::badData(
        {}, question,
        QStringLiteral("Question %1 of paper %2 (subject %3) has %4 %5 but %6 answer slots.")
            .arg(question, paperKey)
            .arg(subject)
            .arg(found)
            .arg(what)
            .arg(expected));
}

// Every page must have the same number of fields in all three slot tables,
// at least one slot and no more than the answer sheet can show.
std::optional<DataError> CheckPageSlots(int subject, const QString &paperKey,
                                        const PaperContent &content, const PageSlots &types,
                                        const PageSlots &marks)
{
    // The expected answers table sets each page's slot count, and the types and marks tables must
    // match it. This relies on each perPage list having one entry per page, as ReadSlotFields
    // counts them over the same question list.
    for (int page = 0; page < content.pageCount(); ++page) {
        const QString &question = content.questionIds[page];
        const int pageSlots = content.slotsPerPage[page];
        // A page with no slot, or with more than the answer sheet shows, is refused before its
        // count is compared with the other tables.
        if (pageSlots < 1 || pageSlots > kMaxSlotsPerPage)
            return DataError::badData({}, question,
                                      QStringLiteral("Question %1 of paper %2 (subject %3) has %4 "
                                                     "answer slots; a page needs 1 to %5.")
                                          .arg(question, paperKey)
                                          .arg(subject)
                                          .arg(pageSlots)
                                          .arg(kMaxSlotsPerPage));
        if (types.perPage[page] != pageSlots)
            return Mismatch(subject, paperKey, question, QStringLiteral("answer types"),
                            types.perPage[page], pageSlots);
        if (marks.perPage[page] != pageSlots)
            return Mismatch(subject, paperKey, question, QStringLiteral("marks"),
                            marks.perPage[page], pageSlots);
    }
    return std::nullopt;
}

Result<QList<int>> MarksAsNumbers(int subject, const QString &paperKey, const QStringList &marks)
{
    QList<int> numbers;
    for (qsizetype slot = 0; slot < marks.size(); ++slot) {
        bool isNumber = false;
        // Trimmed, so " 2 " gives 2; "-1" is refused, and so are "2.5" and an empty field, because
        // toInt fails on them. Zero marks are allowed.
        const int value = marks[slot].trimmed().toInt(&isNumber);
        if (!isNumber || value < 0)
            return DataError::badData({}, paperKey,
                                      QStringLiteral("Answer slot %1 of paper %2 (subject %3) has "
                                                     "\"%4\" as its marks; it must be a whole "
                                                     "number.")
                                          .arg(slot + 1)
                                          .arg(paperKey)
                                          .arg(subject)
                                          .arg(marks[slot]));
        numbers << value;
    }
    return numbers;
}

} // namespace

// The sum of every slot's marks; 0 when the paper has no slots.
int PaperContent::totalMarks() const
{
    return std::accumulate(marks.cbegin(), marks.cend(), 0);
}

Result<PaperContent> ReadPaperContent(int subject, const QString &paperKey,
                                      const ServedFiles &served)
{
    PaperContent content;
    // The paper list is read first: the other three tables are keyed by the question ids it gives.
    Result<QStringList> questions =
        WithTable<QStringList>(subject, kPaperListTable, paperKey, served,
                               [&](const QStringList &lines, const QString &source) {
                                   return AllFieldsIn(lines, paperKey, source);
                               });
    if (!questions)
        return questions.error();
    content.questionIds = questions.value();
    // A paper listed with no questions would have no pages to show, so it is refused here.
    if (content.questionIds.isEmpty())
        return DataError::badData({}, paperKey,
                                  QStringLiteral("Paper %1 of subject %2 has no question pages.")
                                      .arg(paperKey)
                                      .arg(subject));

    // Captures content by reference, so it sees the questionIds set above.
    auto readSlots = [&](int table) {
        return WithTable<PageSlots>(subject, table, paperKey, served,
                                    [&](const QStringList &lines, const QString &source) {
                                        return ReadSlotFields(lines, source, content.questionIds);
                                    });
    };
    // The tables are read in this order, and the first failure is the one returned.
    Result<PageSlots> answers = readSlots(kExpectedAnswersTable);
    if (!answers)
        return answers.error();
    Result<PageSlots> types = readSlots(kAnswerTypesTable);
    if (!types)
        return types.error();
    Result<PageSlots> marks = readSlots(kMarksTable);
    if (!marks)
        return marks.error();

    content.expectedAnswers = answers->fields;
    // Only the expected answers table's per-page counts are kept; the types and marks counts serve
    // only in CheckPageSlots.
    content.slotsPerPage = answers->perPage;
    content.answerTypes = types->fields;
    // Per-page faults are reported before the paper-wide limit. For example, a page with 25 slots
    // is named as too many for a page, not as too many for the paper.
    if (auto mismatch = CheckPageSlots(subject, paperKey, content, types.value(), marks.value()))
        return *mismatch;
    // Each page may be within kMaxSlotsPerPage while the sum over all pages still exceeds what one
    // result record holds.
    if (content.slotCount() > kMaxSlotsPerPaper)
        return DataError::badData({}, paperKey,
                                  QStringLiteral("Paper %1 of subject %2 has %3 answer slots; a "
                                                 "paper can have at most %4.")
                                      .arg(paperKey)
                                      .arg(subject)
                                      .arg(content.slotCount())
                                      .arg(kMaxSlotsPerPaper));
    // Marks are converted only after every count check has passed, so a bad mark is reported only
    // for an otherwise consistent paper.
    Result<QList<int>> markNumbers = MarksAsNumbers(subject, paperKey, marks->fields);
    if (!markNumbers)
        return markNumbers.error();
    content.marks = markNumbers.value();
    return content;
}

} // namespace quillmark
