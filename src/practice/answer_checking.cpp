#include "practice/answer_checking.h"

#include "data/answer_types.h"

#include "practice/answer_text.h"

namespace quillmark {

namespace {

constexpr int kGroupReach = 20; // how far back a group member looks for its head
const QString kMemberAnswer = QStringLiteral(" ");

// The form in which texts are compared: trimmed and lower-cased.
QString Normal(const QString &text)
{
    return TrimSpaces(text).toLower();
}

QString Mark(bool right)
{
    return right ? MarkRight : MarkWrong;
}

QString CheckNumber(const QString &given, const QString &expected)
{
    const std::optional<double> typed = ReadTypedNumber(given);
    if (!typed)
        return MarkWrong;
    const std::optional<double> key = ReadStoredNumber(expected);
    return Mark(key && *key == *typed);
}

// Keeps the answer's character at the expected answer's first space where it
// is and drops every other space, so "2 1/2" accepts "2  1/2" and " 2 1 / 2 ".
QString CheckSpacing(const QString &given, const QString &expected)
{
    const qsizetype spaceAt = expected.indexOf(u' '); // 0-based; -1 when none
    const QString answer = TrimSpaces(given);
    QString rebuilt;
    for (qsizetype i = 0; i < answer.size(); ++i) {
        if (i == spaceAt || answer[i] != u' ')
            rebuilt += answer[i];
    }
    return Mark(TrimSpaces(expected) == rebuilt);
}

// The alternatives of ";a;b;c": the texts after each ";". A text without ";"
// has none.
QStringList Alternatives(const QString &list)
{
    const qsizetype first = list.indexOf(u';');
    if (first < 0)
        return {};
    return list.mid(first + 1).split(u';');
}

QString At(const QStringList &list, int slot)
{
    return slot >= 1 && slot <= list.size() ? list[slot - 1] : QString();
}

// The head of slot's group: the slot itself unless its expected answer is a
// member's " ", else the nearest earlier slot within reach that is not. 0
// when there is none.
int HeadOf(const QStringList &expected, int slot)
{
    if (At(expected, slot) != kMemberAnswer)
        return slot;
    for (int back = 1; back <= kGroupReach && slot - back >= 1; ++back) {
        if (At(expected, slot - back) != kMemberAnswer)
            return slot - back;
    }
    return 0;
}

// Alternatives in compared form; a used one is blanked (emptied).
QStringList NormalAlternatives(const QString &list)
{
    QStringList alternatives = Alternatives(list);
    for (QString &alternative : alternatives)
        alternative = Normal(alternative);
    return alternatives;
}

void BlankUsed(QStringList &alternatives, const QString &usedAnswer)
{
    const QString used = Normal(usedAnswer);
    for (QString &alternative : alternatives) {
        if (alternative == used)
            alternative.clear();
    }
}

int GroupSize(const QStringList &expected, int head)
{
    int size = 1;
    while (size <= kGroupReach && head + size <= expected.size() &&
           At(expected, head + size) == kMemberAnswer)
        ++size;
    return size;
}

} // namespace

QString CheckAnswer(const QString &given, const QString &expected, const QString &type)
{
    const AnswerType *rules = FindAnswerType(type);
    switch (rules ? rules->judging : Judging::List) {
    case Judging::Number:
        return CheckNumber(given, expected);
    case Judging::Text:
        return Mark(Normal(given) == Normal(expected));
    case Judging::Spacing:
        return CheckSpacing(given, expected);
    case Judging::List:
        break;
    }
    return QString();
}

bool IsListAnswer(const QString &type)
{
    const AnswerType *rules = FindAnswerType(type);
    return rules && rules->judging == Judging::List;
}

QString CheckListAnswer(const QStringList &given, const QStringList &expected, int slot)
{
    const int head = HeadOf(expected, slot);
    if (head == 0 || slot < 1 || slot > expected.size())
        return MarkWrong;
    QStringList alternatives = NormalAlternatives(At(expected, head));
    const QString answer = Normal(At(given, slot));
    if (head == slot)
        return Mark(alternatives.contains(answer));
    for (int earlier = head; earlier < slot; ++earlier)
        BlankUsed(alternatives, At(given, earlier));
    return Mark(!answer.isEmpty() && alternatives.contains(answer));
}

bool SameListChoice(const QStringList &given, const QStringList &expected, int slot, int other)
{
    const int head = HeadOf(expected, slot);
    const QString answer = Normal(At(given, slot));
    return head != 0 && head == HeadOf(expected, other) && !answer.isEmpty() &&
           answer == Normal(At(given, other));
}

QString ListModelAnswer(const QStringList &given, const QStringList &expected, int slot)
{
    const int head = HeadOf(expected, slot);
    if (head == 0 || slot < 1 || slot > expected.size())
        return QString();
    const QStringList listed = Alternatives(At(expected, head));
    QStringList alternatives = NormalAlternatives(At(expected, head));

    // Uses of alternatives by the slots before this one, counted before any
    // is blanked: each use shifts this slot's pick one place on.
    int usesBefore = 0;
    for (int earlier = head; earlier < slot; ++earlier)
        usesBefore += int(alternatives.count(Normal(At(given, earlier))));

    const int size = GroupSize(expected, head);
    for (int member = head; member < head + size; ++member)
        BlankUsed(alternatives, At(given, member));

    if (slot == head) {
        const QString headAnswer = Normal(At(given, head));
        QString model;
        for (qsizetype k = 0; k < alternatives.size(); ++k) {
            if (alternatives[k] == headAnswer)
                return QString();
            if (!alternatives[k].isEmpty() && model.isEmpty())
                model = listed[k];
        }
        return model;
    }

    int wanted = (slot - head + 1) - usesBefore;
    for (qsizetype k = 0; k < alternatives.size(); ++k) {
        if (!alternatives[k].isEmpty() && --wanted == 0)
            return listed[k];
    }
    return QString();
}

} // namespace quillmark
