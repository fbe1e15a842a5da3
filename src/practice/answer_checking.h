#pragma once

// The rules by which a typed answer is judged against the answer key. Every
// question bank is written against these rules.
//
// Each slot's answer type (data/answer_types.h) says which rule judges it;
// a letter that is no type is not judged, and gets the empty mark.

#include <QString>
#include <QStringList>

namespace quillmark {

// The marks: a tick and a cross in the result files and on screen.
inline const QString MarkRight = QString(QChar(0x00FC)); // "ü"
inline const QString MarkWrong = QString(QChar(0x00FB)); // "û"

// Judges one answer of a type judged by number, text or spacing; a list type
// (judged with CheckListAnswer) or a letter that is no type gives the empty
// text.
QString CheckAnswer(const QString &given, const QString &expected, const QString &type);

// Whether answers of the type are judged against a list (CheckListAnswer).
bool IsListAnswer(const QString &type);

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
