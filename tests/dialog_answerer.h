#pragma once

// Answers the program's message dialogs in window tests: each dialog that
// shows is answered with the next queued button (first or second), and its
// title and message are kept for the test to check.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QObject>
#include <QQueue>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace quillmark::testing {

class DialogAnswerer : public QObject
{
public:
    DialogAnswerer()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::look);
        m_timer.start();
    }

    // The next dialogs are answered with these buttons: true for the first
    // ("Yes", "OK"), false for the second ("No").
    void answer(std::initializer_list<bool> buttons)
    {
        for (bool first : buttons)
            m_answers.enqueue(first);
    }

    // "Title: message" of every dialog answered so far.
    const QStringList &seen() const { return m_seen; }
    QString last() const { return m_seen.isEmpty() ? QString() : m_seen.last(); }
    int pending() const { return int(m_answers.size()); }

private:
    void look()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("frmPopUp") || m_answers.isEmpty())
            return;
        m_seen << dialog->findChild<QLabel *>("lblTitle")->text() + QStringLiteral(": ") +
                      dialog->findChild<QLabel *>("lblMessage")->text();
        const bool first = m_answers.dequeue();
        QTest::mouseClick(dialog->findChild<QLabel *>(first ? "But1_lbl" : "But2_lbl"),
                          Qt::LeftButton);
    }

    QTimer m_timer;
    QQueue<bool> m_answers;
    QStringList m_seen;
};

} // namespace quillmark::testing
