/*
 * Builds a DataError for each kind of failure in the data layer. Each fills the kind, path, key
 * and a message for the teacher, and the file failures also keep the bare reason in the fifth
 * field. Paths in messages are shown with the platform's separators, while the path field keeps
 * the original.
 */
#include "data/data_error.h"

#include "data/resources.h"

#include <QDir>

namespace quillmark {

namespace {

QString shown(const QString &path)
{
    // On Windows this turns "/" into "\"; the path stored in the error is left unconverted.
    return QDir::toNativeSeparators(path);
}

} // namespace

DataError DataError::fileUnreadable(const QString &path, const QString &reason)
{
    // The reason is both set inside the message and kept apart, so callers can use it without the
    // wording around it.
    return {Kind::FileUnreadable,
            path,
            {},
            QStringLiteral("The file \"%1\" could not be read (%2).").arg(shown(path), reason),
            reason};
}

DataError DataError::fileNotWritten(const QString &path, const QString &reason)
{
    return {Kind::FileNotWritten,
            path,
            {},
            QStringLiteral("The file \"%1\" could not be saved (%2). It still holds what it held "
                           "before.")
                .arg(shown(path), reason),
            reason};
}

DataError DataError::recordMissing(const QString &path, const QString &key)
{
    return {Kind::RecordMissing,
            path,
            key,
            QStringLiteral("The file \"%1\" has no record \"%2\".").arg(shown(path), key),
            {}};
}

DataError DataError::recordTooShort(const QString &path, const QString &key, int fieldsFound,
                                    int fieldsNeeded)
{
    return {
        Kind::RecordTooShort,
        path,
        key,
        QStringLiteral("The record \"%1\" in the file \"%2\" has %3 fields where %4 are needed.")
            .arg(key, shown(path))
            .arg(fieldsFound)
            .arg(fieldsNeeded),
        {}};
}

DataError DataError::recordMisplaced(const QString &path, const QString &key)
{
    // A misplaced record counts as BadData and has no kind of its own, unlike a record that is
    // merely too short.
    return {Kind::BadData,
            path,
            key,
            QStringLiteral("The record \"%1\" in the file \"%2\" is damaged: its fields do not "
                           "start where they belong.")
                .arg(key, shown(path)),
            {}};
}

DataError DataError::recordWrongLength(const QString &path, const QString &key, int fieldsFound,
                                       int fieldsNeeded)
{
    return {Kind::BadData,
            path,
            key,
            QStringLiteral("The record \"%1\" in the file \"%2\" is damaged: it has %3 fields "
                           "where it should have %4.")
                .arg(key, shown(path))
                .arg(fieldsFound)
                .arg(fieldsNeeded),
            {}};
}

DataError DataError::overCapacity(const QString &key, int fieldsAsked, int capacity)
{
    // An over-capacity request concerns a record, not a file, so the path is left empty.
    return {Kind::OverCapacity,
            {},
            key,
            QStringLiteral("%1 fields were asked for in the record \"%2\"; at most %3 can be read.")
                .arg(fieldsAsked)
                .arg(key)
                .arg(capacity),
            {}};
}

DataError DataError::resourceMissing(int resourceNumber, const QString &path, int errorCode)
{
    // Without a path the data was to be read in place, not written out.
    const QString message =
        path.isEmpty()
            ? QStringLiteral("The program's built-in data number %1 could not be read (%2).")
                  .arg(resourceNumber)
                  .arg(ExtractErrorText(errorCode))
            : QStringLiteral("The program's built-in data number %1 could not be written to "
                             "\"%2\" (%3).")
                  .arg(resourceNumber)
                  .arg(shown(path), ExtractErrorText(errorCode));
    // The key carries the resource number as text; ExtractErrorText turns the error code into the
    // reason shown.
    return {Kind::ResourceMissing, path, QString::number(resourceNumber), message, {}};
}

DataError DataError::badData(const QString &path, const QString &key, const QString &message)
{
    // The message is used exactly as given; ReadPaperContent's checks pass an empty path because
    // their failures concern the content, not a file.
    return {Kind::BadData, path, key, message, {}};
}

} // namespace quillmark
