/*
 * Finds and prepares the program's per-user data folder and builds paths inside it. It also
 * reserves uniquely named folders under "previous-results" for replaced results, and clears files
 * left by an interrupted run. WorkingFolder supplies the folder, and every other function takes it
 * as an argument. ReserveKeptResultsFolder creates its folder in the same step as choosing the
 * name, so the name it returns is already held by that folder.
 */
#include "data/working_folder.h"

#include "data/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace quillmark {

namespace {

DataError FolderNotUsable(const QString &folder, const QString &reason)
{
    // Errors of kind FileNotWritten name the folder in native form, and the reason is used both
    // inside the sentence and on its own.
    return {DataError::Kind::FileNotWritten,
            folder,
            {},
            QStringLiteral("The program keeps its files and your results in the folder \"%1\", "
                           "but %2.")
                .arg(QDir::toNativeSeparators(folder), reason),
            reason};
}

} // namespace

Result<QString> WorkingFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An empty location from QStandardPaths leaves no folder to work in, so it is reported as bad
    // data with no file or key.
    if (folder.isEmpty())
        return DataError::badData({}, {},
                                  QStringLiteral("This computer gives the program no folder in "
                                                 "which to keep its files."));
    if (!MakePrivateFolder(folder))
        return FolderNotUsable(folder, QStringLiteral("it cannot be made"));
    // A child's results are for the child's own account alone, in a folder
    // made by an older copy too.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Checked after the permissions are set, so a folder that exists but cannot be written is
    // reported rather than used.
    if (!QFileInfo(folder).isWritable())
        return FolderNotUsable(folder, QStringLiteral("it does not allow changes"));
    return folder;
}

QString KeptResultsFolders(const QString &folder)
{
    return FileInFolder(folder, QStringLiteral("previous-results"));
}

Result<QString> ReserveKeptResultsFolder(const QString &folder, const QDateTime &when)
{
    const QString parent = KeptResultsFolders(folder);
    if (!MakePrivateFolder(parent))
        return DataError::fileNotWritten(parent, QStringLiteral("the folder could not be made"));
    // The base name is the time to the minute, in the form year-month-day hours.minutes, so two
    // resets within one minute get the base name and then the base name with " (2)".
    const QString base = FileInFolder(parent, when.toString(QStringLiteral("yyyy-MM-dd HH.mm")));
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? base : base + QStringLiteral(" (%1)").arg(n);
        // Made, not looked for: of two programs asking at once, one gets it.
        if (::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0)
            return candidate;
        // Only an existing name moves on to the next number; any other mkdir failure stops at once
        // with the system's text for errno.
        if (errno != EEXIST)
            return DataError::fileNotWritten(candidate,
                                             QString::fromLocal8Bit(std::strerror(errno)));
    }
    // Reached only after all 9999 names were taken.
    return DataError::fileNotWritten(base, QStringLiteral("too many folders of that name exist"));
}

QString FileInFolder(const QString &folder, const QString &fileName)
{
    // QDir::filePath joins the two with one separator, and an absolute fileName is returned as it
    // is.
    return QDir(folder).filePath(fileName);
}

void RemoveLeftoverWorkingFiles(const QString &folder)
{
    // Working files, and the new files of a write that never finished: the
    // temporary files of the atomic writer ("marks1QP.txt.Ab12Cd") and the
    // files a reset writes before putting them in place ("marks1QP.txt.new-4711").
    static const QRegularExpression leftover(
        QStringLiteral("^(temppaper.*\\.mht|temptext.*\\.txt)(\\..*)?$"
                       "|^.+\\.(txt|mht)\\.(new(-[0-9]+)?|[A-Za-z0-9]{6})$"));
    // Pictures are matched only in the Graphics subfolder, in any letter case, and only with a
    // six-character suffix; the first pattern is case-sensitive.
    static const QRegularExpression picture(QStringLiteral("^.+\\.(bmp|gif|ico)\\.[A-Za-z0-9]{6}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    // Only plain files are listed, failures to remove them are not reported, and a missing
    // Graphics folder simply lists nothing.
    for (const QString &name : dir.entryList(QDir::Files)) {
        if (leftover.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
    const QDir graphics(dir.filePath(QStringLiteral("Graphics")));
    for (const QString &name : graphics.entryList(QDir::Files)) {
        if (picture.match(name).hasMatch())
            QFile::remove(graphics.filePath(name));
    }
}

} // namespace quillmark
