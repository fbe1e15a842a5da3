#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace quillmark {

// What went wrong with a data file, in words a parent or teacher can act on.
// Every reader and writer of the data layer reports its failures as one of
// these instead of crashing or guessing.
struct DataError {
    enum class Kind {
        FileUnreadable,  // the file is missing or cannot be opened
        FileNotWritten,  // a write failed; the file keeps its old content
        RecordMissing,   // no line holds the key
        RecordTooShort,  // the record has fewer fields than asked for
        OverCapacity,    // more fields asked for than the list can hold
        ResourceMissing, // a built-in data resource could not be read or written out
        BadData,         // a value in a data file makes no sense
    };

    Kind kind = Kind::BadData;
    QString path;    // the file concerned, when there is one
    QString key;     // the record key concerned, when there is one
    QString message; // complete sentence(s) for the program's message dialog
    QString reason;  // the cause alone, when a file could not be read or written

    static DataError fileUnreadable(const QString &path, const QString &reason);
    static DataError fileNotWritten(const QString &path, const QString &reason);
    static DataError recordMissing(const QString &path, const QString &key);
    static DataError recordTooShort(const QString &path, const QString &key, int fieldsFound,
                                    int fieldsNeeded);
    static DataError recordMisplaced(const QString &path, const QString &key);
    static DataError recordWrongLength(const QString &path, const QString &key, int fieldsFound,
                                       int fieldsNeeded);
    static DataError overCapacity(const QString &key, int fieldsAsked, int capacity);
    static DataError resourceMissing(int resourceNumber, const QString &path, int errorCode);
    static DataError badData(const QString &path, const QString &key, const QString &message);
};

// Either a value or the error that prevented it: a DataError, unless the
// caller's layer has errors of its own (the bank's sources report a
// BankFault). [[nodiscard]] so that a caller cannot silently drop a failure.
template <typename T, typename E = DataError> class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(E error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<T>(m_state); }
    T &value() & { return std::get<T>(m_state); }
    T &&value() && { return std::get<T>(std::move(m_state)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }

    const E &error() const { return std::get<E>(m_state); }

private:
    std::variant<T, E> m_state;
};

// The outcome of an operation that produces nothing but may fail (a write).
using Status = Result<std::monostate>;
inline Status Success()
{
    return Status(std::monostate{});
}

} // namespace quillmark
