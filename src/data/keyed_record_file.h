#pragma once

// Keyed-record text files: the format of every data file of the program.
//
// A record line is "#" + key + "#" + ">" followed by its fields, each field
// preceded by ">". Files are ISO-8859-1 text; every line written ends with
// CR LF. When reading, a line ends at a CR, an LF right after that CR is
// skipped, a lone LF is an ordinary character, and a last line without CR LF
// still counts.
//
// A key is found in the first line that holds "#" + key + "#" anywhere in it,
// letter case ignored. Fields are cut at fixed columns: the first separator is
// taken to be at column 6 (1-based) for 3-character keys and at column 8 for
// 5-character keys, and the last field asked for takes the rest of the line.
// Multi-key reads scan forward through the file and never go back, so their
// keys must be asked for in file order.
//
// Lists are QStringLists indexed from 0: field 1 is list[0]. Positions passed
// as arguments (a paper's position) are 1-based like the records they name.
// A missing file, a missing record where one is needed, or a record with fewer
// fields than asked for comes back as a DataError naming the file and key.

#include "data/data_error.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace quillmark {

inline constexpr int kShortRecordFields = 10;
inline constexpr int kPaperRecordFields = 50; // one per paper of a subject
inline constexpr int kSlotRecordFields = 80;  // one per answer box of a paper
inline constexpr int kShortKeyColumn = 6;     // "#FSE#>", "#101#>"
inline constexpr int kLongKeyColumn = 8;      // "#15001#>"
// The largest keyed-record file the program reads: its own are a few
// kilobytes, so anything near this is damage, refused before it is read.
inline constexpr qint64 kMaxKeyedFileBytes = 1024 * 1024;

// Everything after column 6 of the key's record line; empty when no line
// matches or the line is 6 characters or shorter.
Result<QString> ReadRecordValue(const QString &path, const QString &key);

// The whole record line of the key; empty when no line matches.
Result<QString> ReadRecordLine(const QString &path, const QString &key);

// Fields 1..n of the key's record, first separator at column 6, in a list
// whose entries past n are empty: of 10 texts for a short record, of 50 (one
// per paper) for a record of the marks file.
Result<QStringList> ReadShortRecordFields(const QString &path, const QString &key, int n);
Result<QStringList> ReadPaperRecordFields(const QString &path, const QString &key, int n);

// All fields of the key's record: as many as the line has ">" characters.
Result<QStringList> ReadAllFields(const QString &path, const QString &key);

// Every line of a keyed-record file, or of its bytes.
Result<QStringList> ReadRecordFileLines(const QString &path);
QStringList SplitRecordLines(const QByteArray &bytes);
// The first of the lines holding the key; empty when none does.
QString RecordLineIn(const QStringList &lines, const QString &key);

// ReadRecordValue, ReadShortRecordFields, ReadAllFields, CountFieldsOfKeys and
// ReadFieldsOfKeys over lines already in memory (built-in data needs no file
// to be read); the file readers are these after one read. Errors name
// `source`, the file or data the lines came from.
QString RecordValueIn(const QStringList &lines, const QString &key);
Result<QStringList> ShortRecordFieldsIn(const QStringList &lines, const QString &key, int n,
                                        const QString &source);
Result<QStringList> AllFieldsIn(const QStringList &lines, const QString &key,
                                const QString &source);
Result<QList<int>> CountFieldsOfKeysIn(const QStringList &lines, const QStringList &keys,
                                       const QString &source);
Result<QStringList> FieldsOfKeysIn(const QStringList &lines, const QStringList &keys,
                                   const QString &source);

// One forward scan for the paper keys "101" .. 100 + n: entry i - 1 holds the
// whole line of key 100 + i, or is empty once the scan has passed the end of
// the file without finding it. A list of 50 texts.
Result<QStringList> ReadPaperLines(const QString &path, int n);
// The same scan over lines already read.
QStringList PaperLinesOf(const QStringList &lines, int n);

// Fields 1..n of a record line (first separator at column 6) in a list of 80
// texts.
Result<QStringList> SplitSlotFields(const QString &line, int n);

// One forward scan over keys (5-character question keys): the number of ">"
// in each key's line.
Result<QList<int>> CountFieldsOfKeys(const QString &path, const QStringList &keys);

// One forward scan over keys: every field of every key's line (first
// separator at column 8), appended in key order.
Result<QStringList> ReadFieldsOfKeys(const QString &path, const QStringList &keys);

// Sets lines[index - 1] to the record of key with values 1..fieldCount
// (missing values are empty), then writes lines 1..lineCount to the file,
// replacing it whole.
Status SaveRecordLine(QStringList &lines, const QStringList &values, int index, const QString &key,
                      int lineCount, int fieldCount, const QString &path);

// The six records of keys 1..6, read in one pass: each must be there with
// exactly n fields (first separator at column 6); a record of another length
// is damage and is refused.
Result<std::array<QStringList, 6>> ReadSixRecords(const QString &path,
                                                  const std::array<QString, 6> &keys, int n);

// Replaces the file with exactly six records, record i holding key i and
// fields 1..n of list i.
Status SaveSixRecords(const std::array<QStringList, 6> &lists, const std::array<QString, 6> &keys,
                      int n, const QString &path);

// Replaces the file with the given lines, each ended by CR LF.
Status WriteRecordLines(const QString &path, const QStringList &lines);

// "#" + key + "#>" + values 1..fieldCount joined by ">"; only the key prefix
// when fieldCount is 0.
QString BuildRecordLine(const QString &key, const QStringList &values, int fieldCount);

// The text a field can hold: ">" and line breaks become spaces (a CR LF pair
// one space), so no value can break a record apart; curly quotes and dashes
// become plain ones. Other characters the 8-bit files cannot hold are
// written as "?".
QString MakeFieldSafe(const QString &value);

// Whether every character of the text can be stored in the 8-bit files.
bool FitsLatin1(const QString &text);

// The number of fields of a record line: its count of ">".
int CountFields(const QString &line);

} // namespace quillmark
