#pragma once

// The kinds of answer a box takes, each stored in the content tables as one
// upper-case letter. This table is the one place that says what each letter
// means: the bank reader accepts exactly these letters, the checker judges
// each by its rule, and the answer sheet sizes its box by it.

#include <QString>
#include <QStringList>

#include <array>

namespace quillmark {

// How an answer is judged against the answer key.
enum class Judging {
    Number,  // numeric equality in the user's locale
    Text,    // text equality, trimmed and case-insensitive
    Spacing, // text where only the expected answer's first space counts
    List,    // one of the alternatives ";a;b;c", once per answer group
};

struct AnswerType {
    char letter; // as docs/question-bank-format.md describes it
    Judging judging;
    int boxCharacters; // how many characters its box shows at once
    bool oneCharacter; // the box takes one character: an option's number
    bool longForm;     // a sentence, in a box that wraps
    bool fractionHint; // the page shows how fractions are typed
};

inline constexpr std::array<AnswerType, 9> kAnswerTypes{{
    // letter, judging, box characters, one character, long form, fraction hint
    {'N', Judging::Number, 7, false, false, false},   // a number
    {'Q', Judging::Text, 3, true, false, false},      // an option's number
    {'T', Judging::Text, 11, false, false, false},    // a word
    {'L', Judging::Text, 16, false, true, false},     // a sentence
    {'R', Judging::Spacing, 11, false, false, false}, // where the first space counts
    {'F', Judging::Spacing, 7, false, false, true},   // a fraction
    {'X', Judging::Spacing, 7, false, false, true},   // a mixed number
    {'G', Judging::List, 11, false, false, false},    // one of a group's list, each once
    {'M', Judging::List, 11, false, false, false},    // one of a list
}};

// The type of the letter, or nullptr for a letter that is none.
const AnswerType *FindAnswerType(const QString &letter);

// The letters of every type, in the table's order.
QStringList AnswerTypeLetters();

} // namespace quillmark
