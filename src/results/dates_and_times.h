#pragma once

// The dates and times of the marks file as the program stores and shows them.
// A date is stored as "2026-12-12", so that a store read under other regional
// settings (a new computer, a changed setting) means the same day, and is
// shown in the locale's short form. A time taken is "H:MM:SS", the hours not
// wrapping, since the time of a paper done over several sittings can pass a
// day. Stores written before hold the locale's date text and times without
// leading zeros ("0:5:3"); both still read.

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

namespace quillmark {

// "2026-12-12".
QString StoredDateText(const QDate &day);

// A stored date in the locale's short form; text that is not a stored date
// (a date written by an earlier version in the locale of that day) as it is.
QString ShownDateText(const QString &stored, const QLocale &locale = QLocale());

// "0:01:47", "25:00:00": whole seconds, the part of a second left out.
QString TimeTakenText(qint64 ms);

// A stored time taken in milliseconds, "0:01:47" and "0:1:47" alike; empty
// or unreadable text gives nothing.
std::optional<qint64> ReadTimeTaken(const QString &stored);

// A stored time taken as TimeTakenText writes it; unreadable text as it is.
QString ShownTimeTaken(const QString &stored);

} // namespace quillmark
