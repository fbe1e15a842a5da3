#pragma once

// One running copy of the program for each data folder. Two copies on the
// same results would write over each other's answers, and each one's clean-up
// at start would delete the other's working files. The first copy takes a lock
// in the folder before it reads or mends anything; a later copy asks the
// first to come to the front, and ends.

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace quillmark {

class SingleCopy : public QObject
{
    Q_OBJECT

public:
    explicit SingleCopy(const QString &folder, QObject *parent = nullptr);
    ~SingleCopy() override;

    // Whether this copy may work on the folder: no other copy is running on
    // it. The lock of a copy that was killed, or one that names no copy, is
    // taken over.
    bool isFirst() const { return m_first; }

    // For a later copy: asks the running one to bring its window to the
    // front. False when it does not answer.
    bool callFirstCopy() const;

signals:
    // Another start on the same folder asked for this copy's window.
    void calledAgain();

private:
    bool takeLock(const QString &folder);
    bool lockNamesItsCopy() const;
    void listen();

    QLockFile m_lock;
    QString m_serverName;
    bool m_first = false;
    QLocalServer *m_server = nullptr;
};

} // namespace quillmark
