#pragma once

// The rules by which a typed answer is judged against the answer key. Every
// question bank is written against these rules.
//
// Answer types (one upper-case letter per slot, compared exactly):
//   "N"             numeric equality in the user's locale
//   "Q", "T", "L"   text equality, trimmed and case-insensitive
//   "R", "F", "X"   spacing rule: only the expected answer's first space counts
//   "G", "M"        alternatives list ";a;b;c" and answer groups (CheckListAnswer)
//   anything else   not judged: the empty mark

#include <QString>
#include <QStringList>

namespace quillmark {

// The marks: a tick and a cross in the result files and on screen.
inline const QString MarkRight = QString(QChar(0x00FC)); // "ü"
inline const QString MarkWrong = QString(QChar(0x00FB)); // "û"

// Judges one answer of type "N", "Q", "T", "L", "R", "F" or "X"; any other
// type gives the empty text.
QString CheckAnswer(const QString &given, const QString &expected, const QString &type);

// Judges slot `slot` (1-based: slot k is given[k - 1]) of type "G" or "M"
// against its alternatives list or, for a group member (expected " "), the
// list of its group's head, crediting each alternative once per group.
QString CheckListAnswer(const QStringList &given, const QStringList &expected, int slot);

// Whether two slots of type "G" or "M" belong to one answer group and hold
// the same choice (compared as the rules compare them; empty is no choice).
bool SameListChoice(const QStringList &given, const QStringList &expected, int slot, int other);

// The model answer shown for slot `slot` of an answer group on a second
// attempt: an alternative that no slot of the group used, or empty.
QString ListModelAnswer(const QStringList &given, const QStringList &expected, int slot);

} // namespace quillmark
