#include "results/dates_and_times.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillmark {

namespace {

// Only the exact stored form counts as a stored date: "12/12/26" from an
// earlier version must not be taken for some other day.
std::optional<QDate> ReadStoredDate(const QString &stored)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!form.match(stored).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(stored, Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

} // namespace

QString StoredDateText(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

QString ShownDateText(const QString &stored, const QLocale &locale)
{
    const std::optional<QDate> day = ReadStoredDate(stored);
    return day ? locale.toString(*day, QLocale::ShortFormat) : stored;
}

QString TimeTakenText(qint64 ms)
{
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> ReadTimeTaken(const QString &stored)
{
    // Up to six digits of hours: far beyond any paper, and no overflow.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,6}):([0-9]{1,2}):([0-9]{1,2})$"));
    const QRegularExpressionMatch match = form.match(stored.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 hours = match.captured(1).toLongLong();
    const qint64 minutes = match.captured(2).toLongLong();
    const qint64 seconds = match.captured(3).toLongLong();
    if (minutes > 59 || seconds > 59)
        return std::nullopt;
    return ((hours * 60 + minutes) * 60 + seconds) * 1000;
}

QString ShownTimeTaken(const QString &stored)
{
    const std::optional<qint64> ms = ReadTimeTaken(stored);
    return ms ? TimeTakenText(*ms) : stored;
}

} // namespace quillmark
