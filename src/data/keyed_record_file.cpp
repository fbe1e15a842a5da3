/*
 * Reads and writes the program's keyed-record text files. Each file reader takes the file through
 * ReadRecordFileLines, which reads at most kMaxKeyedFileBytes and splits the bytes at CR, then
 * hands the lines to an in-memory "In" function of the same name. The "In" functions find a line
 * by its "#key#" pattern, cut it into fields at a fixed column with CutFields, and pad the list to
 * a fixed capacity with PaddedTo. Multi-key readers move one cursor forward through the lines and
 * never go back. Writers build lines with BuildRecordLine, whose values pass through
 * MakeFieldSafe, and WriteRecordLines encodes them as Latin-1 with CR LF before replacing the file
 * atomically.
 */
#include "data/keyed_record_file.h"

#include "data/file_io.h"
#include "data/product_configuration.h"

#include <QDir>

#include <algorithm>

namespace quillmark {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr QChar kSeparator = u'>';

// The hashes on both sides keep a key from matching inside a longer one: the pattern "#10#" does
// not occur in a line starting "#101#".
QString KeyPattern(const QString &key)
{
    return QLatin1Char('#') + key + QLatin1Char('#');
}

bool LineHasKey(const QString &line, const QString &pattern)
{
    // Matches anywhere in the line with case ignored, so "#fse#" finds a line that starts "#FSE#",
    // and the first line holding the pattern wins.
    return line.contains(pattern, Qt::CaseInsensitive);
}

// The key written in a record line, for messages about the line.
QString KeyOfLine(const QString &line)
{
    // For "#101#>a", open is 0 and close is 4, giving "101"; a line with fewer than two "#" gives
    // an empty key.
    const qsizetype open = line.indexOf(QLatin1Char('#'));
    const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char('#'), open + 1);
    return close < 0 ? QString() : line.mid(open + 1, close - open - 1);
}

// Cuts n fields from the line, taking the first separator to be at the
// 1-based column. A line too short for n fields is an error rather than a
// guess at positions that are not there.
Result<QStringList> CutFields(const QString &line, int n, int column, const QString &path,
                              const QString &key)
{
    QStringList fields;
    // Zero fields asked for succeeds even when the record is missing, because the empty-line check
    // comes after this one.
    if (n <= 0)
        return fields;
    // RecordLineIn returns an empty line when no line holds the key, so an empty line here means
    // the record is not in the file.
    if (line.isEmpty())
        return DataError::recordMissing(path, key);
    // Enough fields, but not where they belong: the line is garbled.
    auto misplaced = [&] {
        // CountFields counts every ">" in the line, so enough of them with a failed cut means they
        // sit in the wrong places, not that fields are missing.
        return CountFields(line) >= n ? DataError::recordMisplaced(path, key)
                                      : DataError::recordTooShort(path, key, CountFields(line), n);
    };
    // The 0-based index column - 1 is where the first separator is taken to be, so a shorter line
    // cannot reach it.
    if (line.size() < column)
        return misplaced();
    qsizetype position = column - 1;
    // Worked example: "#101#>a>b>c" with n = 2 and column 6 starts at position 5, finds the next
    // ">" at 7 and takes "a"; the last field is then everything after 7, "b>c", further separators
    // included.
    for (int k = 1; k < n; ++k) {
        const qsizetype next = line.indexOf(kSeparator, position + 1);
        if (next < 0)
            return misplaced();
        fields << line.mid(position + 1, next - position - 1);
        position = next;
    }
    fields << line.mid(position + 1);
    return fields;
}

// Only adds empty texts and never shortens the list; the callers check n against the capacity
// first, so the result has exactly the capacity.
QStringList PaddedTo(QStringList fields, int size)
{
    while (fields.size() < size)
        fields << QString();
    return fields;
}

Result<QStringList> FieldsPaddedIn(const QStringList &lines, const QString &key, int n,
                                   int capacity, const QString &source)
{
    if (n > capacity)
        return DataError::overCapacity(key, n, capacity);
    // Asking for no fields gives a list of empty texts without looking for the record at all.
    if (n <= 0)
        return PaddedTo({}, capacity);
    Result<QStringList> fields =
        CutFields(RecordLineIn(lines, key), n, kShortKeyColumn, source, key);
    if (!fields)
        return fields.error();
    return PaddedTo(std::move(fields).value(), capacity);
}

Result<QStringList> ReadFieldsPadded(const QString &path, const QString &key, int n, int capacity)
{
    Result<QStringList> lines = ReadRecordFileLines(path);
    if (!lines)
        return lines.error();
    return FieldsPaddedIn(lines.value(), key, n, capacity, path);
}

Result<QStringList> SplitFieldsPadded(const QString &line, int n, int capacity)
{
    const QString key = KeyOfLine(line);
    if (n > capacity)
        return DataError::overCapacity(key, n, capacity);
    // Without a file or key there is nothing to name, so an empty line is reported as bad data
    // instead of as a missing record.
    if (n > 0 && line.isEmpty())
        return DataError::badData({}, {},
                                  QStringLiteral("An empty record was given where %1 fields were "
                                                 "expected.")
                                      .arg(n));
    Result<QStringList> fields = CutFields(line, n, kShortKeyColumn, QString(), key);
    if (!fields)
        return fields.error();
    return PaddedTo(std::move(fields).value(), capacity);
}

// One pass over the lines for keys in order: the line of each key.
Result<QStringList> ScanForwardForKeys(const QStringList &lines, const QStringList &keys,
                                       const QString &source)
{
    QStringList found;
    qsizetype cursor = 0;
    for (const QString &key : keys) {
        const QString pattern = KeyPattern(key);
        // The cursor is shared by all keys: a key whose line comes before the previous key's line
        // is reported missing, even though it is in the file.
        while (cursor < lines.size() && !LineHasKey(lines[cursor], pattern))
            ++cursor;
        if (cursor == lines.size())
            return DataError::recordMissing(source, key);
        // Moving past the found line means a key asked for twice needs two matching lines.
        found << lines[cursor++];
    }
    return found;
}

} // namespace

QString RecordLineIn(const QStringList &lines, const QString &key)
{
    const QString pattern = KeyPattern(key);
    for (const QString &line : lines) {
        if (LineHasKey(line, pattern))
            return line;
    }
    return QString();
}

QStringList SplitRecordLines(const QByteArray &bytes)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    // Worked example: the bytes "a\r\nb\rc" give "a", "b", "c", while "a\nb" stays one line
    // holding the LF. A trailing "a\r\n" gives only "a", and empty bytes give an empty list.
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] != kCR)
            continue;
        // Latin-1 maps each byte to one character, so any byte sequence decodes.
        lines << QString::fromLatin1(bytes.constData() + start, i - start);
        if (i + 1 < size && bytes[i + 1] == kLF)
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines << QString::fromLatin1(bytes.constData() + start, size - start);
    return lines;
}

Result<QStringList> ReadRecordFileLines(const QString &path)
{
    Result<QByteArray> bytes = ReadWholeFile(path, kMaxKeyedFileBytes);
    if (!bytes)
        return bytes.error();
    return SplitRecordLines(bytes.value());
}

int CountFields(const QString &line)
{
    return int(line.count(kSeparator));
}

QString RecordValueIn(const QStringList &lines, const QString &key)
{
    const QString line = RecordLineIn(lines, key);
    // mid(6) skips the six characters "#FSE#>", so the value starts with field 1 and keeps every
    // later ">" in it.
    return line.size() <= kShortKeyColumn ? QString() : line.mid(kShortKeyColumn);
}

Result<QString> ReadRecordValue(const QString &path, const QString &key)
{
    Result<QStringList> lines = ReadRecordFileLines(path);
    if (!lines)
        return lines.error();
    return RecordValueIn(lines.value(), key);
}

Result<QStringList> ShortRecordFieldsIn(const QStringList &lines, const QString &key, int n,
                                        const QString &source)
{
    return FieldsPaddedIn(lines, key, n, kShortRecordFields, source);
}

Result<QString> ReadRecordLine(const QString &path, const QString &key)
{
    Result<QStringList> lines = ReadRecordFileLines(path);
    if (!lines)
        return lines.error();
    return RecordLineIn(lines.value(), key);
}

Result<QStringList> ReadShortRecordFields(const QString &path, const QString &key, int n)
{
    return ReadFieldsPadded(path, key, n, kShortRecordFields);
}

Result<QStringList> ReadPaperRecordFields(const QString &path, const QString &key, int n)
{
    return ReadFieldsPadded(path, key, n, kPaperRecordFields);
}

Result<QStringList> AllFieldsIn(const QStringList &lines, const QString &key, const QString &source)
{
    const QString line = RecordLineIn(lines, key);
    if (line.isEmpty())
        return DataError::recordMissing(source, key);
    // The line's own count of ">" becomes n: "#FSE#>a>b" gives "a" and "b", and a line "#FSE#"
    // with no separator gives an empty list.
    return CutFields(line, CountFields(line), kShortKeyColumn, source, key);
}

Result<QStringList> ReadAllFields(const QString &path, const QString &key)
{
    Result<QStringList> lines = ReadRecordFileLines(path);
    if (!lines)
        return lines.error();
    return AllFieldsIn(lines.value(), key, path);
}

Result<QStringList> ReadPaperLines(const QString &path, int n)
{
    // No single key applies here, so the error names "101", the first paper key.
    if (n > kPaperRecordFields)
        return DataError::overCapacity(QStringLiteral("101"), n, kPaperRecordFields);
    Result<QStringList> lines = ReadRecordFileLines(path);
    if (!lines)
        return lines.error();
    return PaperLinesOf(lines.value(), n);
}

QStringList PaperLinesOf(const QStringList &lines, int n)
{
    // The list is never shorter than kPaperRecordFields, and it is longer only if n exceeds it.
    QStringList paperLines = PaddedTo({}, std::max(n, kPaperRecordFields));
    qsizetype cursor = 0;
    for (int i = 1; i <= n; ++i) {
        const QString pattern = KeyPattern(PaperId(i));
        while (cursor < lines.size() && !LineHasKey(lines[cursor], pattern))
            ++cursor;
        // A missing paper key ends the scan, so the entries for it and for every later paper stay
        // empty, even where those later lines exist.
        if (cursor == lines.size())
            break;
        paperLines[i - 1] = lines[cursor++];
    }
    return paperLines;
}

Result<QStringList> SplitSlotFields(const QString &line, int n)
{
    return SplitFieldsPadded(line, n, kSlotRecordFields);
}

Result<QList<int>> CountFieldsOfKeysIn(const QStringList &lines, const QStringList &keys,
                                       const QString &source)
{
    Result<QStringList> found = ScanForwardForKeys(lines, keys, source);
    if (!found)
        return found.error();
    QList<int> counts;
    for (const QString &line : found.value())
        counts << CountFields(line);
    return counts;
}

Result<QList<int>> CountFieldsOfKeys(const QString &path, const QStringList &keys)
{
    Result<QStringList> lines = ReadRecordFileLines(path);
    if (!lines)
        return lines.error();
    return CountFieldsOfKeysIn(lines.value(), keys, path);
}

Result<QStringList> FieldsOfKeysIn(const QStringList &lines, const QStringList &keys,
                                   const QString &source)
{
    Result<QStringList> found = ScanForwardForKeys(lines, keys, source);
    if (!found)
        return found.error();
    QStringList fields;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString &line = found.value()[i];
        Result<QStringList> cut =
            CutFields(line, CountFields(line), kLongKeyColumn, source, keys[i]);
        if (!cut)
            return cut.error();
        // The fields of all keys are joined in one flat list, and nothing in it marks where one
        // key's fields end.
        fields << cut.value();
    }
    return fields;
}

Result<QStringList> ReadFieldsOfKeys(const QString &path, const QStringList &keys)
{
    Result<QStringList> lines = ReadRecordFileLines(path);
    if (!lines)
        return lines.error();
    return FieldsOfKeysIn(lines.value(), keys, path);
}

Result<std::array<QStringList, 6>> ReadSixRecords(const QString &path,
                                                  const std::array<QString, 6> &keys, int n)
{
    if (n > kPaperRecordFields)
        return DataError::overCapacity(keys[0], n, kPaperRecordFields);
    Result<QStringList> lines = ReadRecordFileLines(path);
    if (!lines)
        return lines.error();
    std::array<QStringList, 6> records;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const QString pattern = KeyPattern(keys[i]);
        // Unlike the forward scans, each key is searched for from the top of the file, so the six
        // keys may appear in any order.
        const auto line = std::find_if(lines->cbegin(), lines->cend(), [&](const QString &text) {
            return LineHasKey(text, pattern);
        });
        if (line == lines->cend())
            return DataError::recordMissing(path, keys[i]);
        // The count must be exact: a record with more fields than n is refused as well as one with
        // fewer.
        if (CountFields(*line) != n)
            return DataError::recordWrongLength(path, keys[i], CountFields(*line), n);
        Result<QStringList> fields = CutFields(*line, n, kShortKeyColumn, path, keys[i]);
        if (!fields)
            return fields.error();
        records[i] = PaddedTo(std::move(fields).value(), kPaperRecordFields);
    }
    return records;
}

bool FitsLatin1(const QString &text)
{
    // Characters up to 0xFF are the ones toLatin1 stores unchanged.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QString MakeFieldSafe(const QString &value)
{
    QString safe = value;
    // Typographic quotes and dashes (as some keyboards and phones type them)
    // become their plain forms instead of "?" in the 8-bit files.
    safe.replace(QChar(0x2018), u'\'').replace(QChar(0x2019), u'\'');
    safe.replace(QChar(0x201C), u'"').replace(QChar(0x201D), u'"');
    safe.replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
    // The CR LF pair is replaced before single CR and LF characters, so it becomes one space
    // rather than two.
    safe.replace(QLatin1String("\r\n"), QLatin1String(" "));
    safe.replace(QLatin1Char('\r'), QLatin1Char(' '));
    safe.replace(QLatin1Char('\n'), QLatin1Char(' '));
    safe.replace(kSeparator, QLatin1Char(' '));
    return safe;
}

QString BuildRecordLine(const QString &key, const QStringList &values, int fieldCount)
{
    QString line = KeyPattern(key);
    // Worked example: key "FSE", values {"a"} and fieldCount 3 give "#FSE#>a>>". Values past
    // fieldCount are dropped, and a fieldCount of 0 gives "#FSE#" alone.
    for (int i = 0; i < fieldCount; ++i) {
        line += kSeparator;
        if (i < values.size())
            line += MakeFieldSafe(values[i]);
    }
    return line;
}

Status WriteRecordLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        QString oneLine = line;
        // A CR left in a line would split it in two when read back; LF is replaced as well.
        oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Characters above 0xFF become "?" in the Latin-1 bytes.
        bytes += oneLine.toLatin1();
        bytes += "\r\n";
    }
    // Never a file that the program would refuse to read back.
    if (bytes.size() > kMaxKeyedFileBytes)
        return DataError::fileNotWritten(path, QStringLiteral("it would be far larger than the "
                                                              "program's files ever are"));
    return WriteFileAtomically(path, bytes);
}

Status SaveRecordLine(QStringList &lines, const QStringList &values, int index, const QString &key,
                      int lineCount, int fieldCount, const QString &path)
{
    // The position is checked before the caller's list is touched, so a refused save leaves the
    // list unchanged.
    if (index < 1 || index > lineCount)
        return DataError::badData(path, key,
                                  QStringLiteral("Record %1 cannot be saved at position %2 of the "
                                                 "file \"%3\", which has %4 records.")
                                      .arg(key)
                                      .arg(index)
                                      .arg(QDir::toNativeSeparators(path))
                                      .arg(lineCount));
    // The caller's list is padded and updated in place, and it keeps the new record even when the
    // write below fails.
    while (lines.size() < lineCount)
        lines << QString();
    lines[index - 1] = BuildRecordLine(key, values, fieldCount);
    // Lines beyond lineCount remain in the caller's list but are left out of the file.
    return WriteRecordLines(path, lines.mid(0, lineCount));
}

Status SaveSixRecords(const std::array<QStringList, 6> &lists, const std::array<QString, 6> &keys,
                      int n, const QString &path)
{
    QStringList lines;
    // The file ends up with exactly these six lines, and any other line it held is gone.
    for (std::size_t i = 0; i < lists.size(); ++i)
        lines << BuildRecordLine(keys[i], lists[i], n);
    return WriteRecordLines(path, lines);
}

} // namespace quillmark
