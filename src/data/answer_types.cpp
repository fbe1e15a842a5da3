/*
 * Looks answer types up by their one-letter code in kAnswerTypes, and lists every letter in the
 * table's order.
 */
#include "data/answer_types.h"

namespace quillmark {

const AnswerType *FindAnswerType(const QString &letter)
{
    // An empty string, or one of two or more letters, matches no type.
    if (letter.size() != 1)
        return nullptr;
    for (const AnswerType &type : kAnswerTypes) {
        if (letter.front() == QLatin1Char(type.letter))
            return &type;
    }
    return nullptr;
}

QStringList AnswerTypeLetters()
{
    QStringList letters;
    for (const AnswerType &type : kAnswerTypes)
        letters << QString(QLatin1Char(type.letter));
    return letters;
}

} // namespace quillmark
