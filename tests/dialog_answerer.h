#pragma once

// Answers the program's message dialogs in window tests: each dialog that
// shows is answered with the next queued button (first or second), and its
// title and message are kept for the test to check.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPrintDialog>
#include <QQueue>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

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
            m_answers.enqueue({first, false});
    }
    // The same from the keyboard: Enter first (which must change nothing),
    // then Tab to the button and Space.
    void answerWithKeys(std::initializer_list<bool> buttons)
    {
        for (bool first : buttons)
            m_answers.enqueue({first, true});
    }

    // "Title: message" of every dialog answered so far.
    const QStringList &seen() const { return m_seen; }
    QString last() const { return m_seen.isEmpty() ? QString() : m_seen.last(); }
    int pending() const { return int(m_answers.size()); }

private:
    void look()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("frmPopUp")) {
            m_unasked.invalidate();
            return;
        }
        if (m_answers.isEmpty()) {
            closeUnexpected(dialog);
            return;
        }
        // Keys go to the dialog once it has the focus, as they would for a pupil.
        if (m_answers.head().second && QApplication::activeWindow() != dialog)
            return;
        m_seen << dialog->findChild<QLabel *>("lblTitle")->text() + QStringLiteral(": ") +
                      dialog->findChild<QLabel *>("lblMessage")->text();
        const auto [first, keys] = m_answers.dequeue();
        if (!keys) {
            QTest::mouseClick(dialog->findChild<QLabel *>(first ? "But1_lbl" : "But2_lbl"),
                              Qt::LeftButton);
            return;
        }
        QTest::keyClick(dialog, Qt::Key_Return);
        QTest::keyClick(dialog, Qt::Key_Escape);
        if (!dialog->isVisible()) {
            m_seen << QStringLiteral("<answered by Enter or Escape>");
            return;
        }
        QWidget *target = dialog->findChild<QLabel *>(first ? "But1" : "But2");
        for (int tabs = 0; tabs < 4 && QApplication::focusWidget() != target; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }

    // A dialog the test did not expect is closed after a while, and noted,
    // so that the test fails on what follows instead of waiting for ever.
    void closeUnexpected(QDialog *dialog)
    {
        if (!m_unasked.isValid()) {
            m_unasked.start();
            return;
        }
        if (m_unasked.elapsed() < 3000)
            return;
        const QString text = dialog->findChild<QLabel *>("lblMessage")->text();
        qWarning("An unexpected message was closed: %s", qPrintable(text));
        m_seen << QStringLiteral("<unexpected> ") + text;
        m_unasked.invalidate();
        dialog->reject();
    }

    QTimer m_timer;
    QQueue<std::pair<bool, bool>> m_answers; // button, with keys
    QStringList m_seen;
    QElapsedTimer m_unasked;
};

// Chooses the given file in the next file dialog that shows, and accepts it.
class FileDialogAnswerer : public QObject
{
public:
    explicit FileDialogAnswerer(const QString &path) : m_path(path)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                m_timer.stop();
                // selectFile leaves the name alone once the name field has
                // the focus, which it takes when the dialog is activated: the
                // name is typed in, as a pupil would.
                const QFileInfo file(m_path);
                dialog->setDirectory(file.absolutePath());
                if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(file.fileName());
                else
                    dialog->selectFile(m_path);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        m_timer.start();
    }

private:
    QString m_path;
    QTimer m_timer;
};

// Answers the next dialog that asks for a name (its object name `dialog`):
// keeps what it offers, or types `name` in its place, and presses Enter.
// `offered` holds what it offered.
class NameDialogAnswerer : public QObject
{
public:
    explicit NameDialogAnswerer(const QString &dialog, const QString &name = QString())
        : m_dialog(dialog), m_name(name)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != m_dialog)
                return;
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("NameTyped"));
            if (!box)
                return;
            m_timer.stop();
            offered = box->text();
            if (!m_name.isNull()) {
                box->selectAll();
                QTest::keyClicks(box, m_name);
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        m_timer.start();
    }
    QString offered;

private:
    QString m_dialog;
    QString m_name;
    QTimer m_timer;
};

// Accepts the next print dialog that shows: printing to the given PDF file
// when there is one, else as the dialog stands. `afterwards` runs as soon as
// the dialog has gone, before anything else the event loop holds.
class PrintDialogAnswerer : public QObject
{
public:
    explicit PrintDialogAnswerer(const QString &pdfFile = QString(),
                                 std::function<void()> afterwards = {})
        : m_pdfFile(pdfFile), m_afterwards(std::move(afterwards))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &PrintDialogAnswerer::look);
        m_timer.start();
    }

    bool answered() const { return m_answered; }
    // The output file the dialog offered when it came up.
    const QString &offeredFile() const { return m_offered; }

private:
    void look()
    {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        m_timer.stop();
        auto *file = dialog->findChild<QLineEdit *>("filename");
        m_offered = file && file->isEnabled() ? file->text() : QString();
        if (!m_pdfFile.isEmpty()) {
            auto *printers = dialog->findChild<QComboBox *>("printers");
            printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
            file->setText(m_pdfFile);
        }
        if (m_afterwards)
            QTimer::singleShot(0, this, m_afterwards);
        m_answered = true;
        dialog->accept();
    }

    QString m_pdfFile;
    std::function<void()> m_afterwards;
    QString m_offered;
    bool m_answered = false;
    QTimer m_timer;
};

} // namespace quillmark::testing
