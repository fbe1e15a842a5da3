#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace quillmark::testing {

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// The bytes of a built-in resource of the fixture bank.
inline QByteArray ResourceBytes(int number)
{
    return ReadBytes(QStringLiteral(":/custom/%1").arg(number));
}

} // namespace quillmark::testing
