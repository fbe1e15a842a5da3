#pragma once

// The program's built-in data: numbered resources compiled into the
// executable (":/custom/<number>" for the type "Custom"), read in place or
// written out to files when something needs them on disk.

#include "data/data_error.h"

#include <QHash>
#include <QString>

namespace quillmark {

inline constexpr int kExtractOk = 0;
inline constexpr int kExtractUnknownType = 1813;   // no resources of that type
inline constexpr int kExtractUnknownNumber = 1814; // no resource of that number
inline constexpr int kExtractWriteFailed = 29;     // the file could not be written

inline constexpr int kConfigurationResource = 30000;
// A teacher's pages are numbered from here, whatever their subject.txt says,
// clear of the built-in subjects' pages and of the tables at 30000 to 39999.
inline constexpr int kFirstTeacherPage = 45001;

// What a file written from a resource is for: kept (a result file, on disk
// before the call returns) or working (written again whenever it is needed).
enum class FileUse { Kept, Working };

// Resources a teacher's quiz serves, by number: the files its pages and
// tables were built into at run time. They are read before any built into
// the program.
using ServedFiles = QHash<int, QString>;

// The bytes of resource `number` of the type "Custom".
Result<QByteArray> ReadResource(int number, const ServedFiles &served);

// Where resource `number` lies (":/custom/30000" inside the program, or the
// file serving it): what messages about data read from it in place name.
QString ResourceName(int number, const ServedFiles &served);

// Writes built-in resource `number` of `type` to the file at path, replacing
// the file whole (atomically). Returns kExtractOk, or the error number of the failure;
// never throws and shows nothing.
int ExtractResource(int number, const QString &type, const QString &path,
                    FileUse use = FileUse::Kept);

// The same, telling what went wrong in words for the pupil's dialog (the
// disk is full, the folder does not allow changes, ...), with the files a
// teacher's quiz serves.
Status WriteResourceFile(int number, const QString &path, const ServedFiles &served,
                         FileUse use = FileUse::Kept);

// What an error number of ExtractResource means, for messages.
QString ExtractErrorText(int errorCode);

// Content table `table` (2 paper list, 3 expected answers, 4 answer types,
// 5 marks) of subject s: 30000 + 10s + table.
int ContentTableResource(int subject, int table);

// Result-file template k (1..6) of subject s: 30100 + 10s + k.
int ResultTemplateResource(int subject, int k);

} // namespace quillmark
