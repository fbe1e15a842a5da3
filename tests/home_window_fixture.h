#pragma once

// The home window as the window tests start it: a scratch folder of its own
// for each test, the program's dialogs answered by the test, and the window
// and its open paper at hand. A test class derives from it and calls
// setUpWindowTest() and tearDownWindowTest() from its init() and cleanup().

#include "dialog_answerer.h"
#include "home/home_window.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QLabel>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace quillmark::testing {

class HomeWindowFixture : public QObject
{
public:
    static void initMain() { PrepareTestPageViewer(); }

protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DialogAnswerer> m_dialogs;
    std::unique_ptr<HomeWindow> m_home;

    void setUpWindowTest()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_unique<DialogAnswerer>();
    }
    void tearDownWindowTest()
    {
        m_home.reset();
        m_dialogs.reset();
    }

    QString folder() const { return m_dir->path(); }
    // A result file of the fixture bank ("QT") or of the product's ("QP").
    QString file(ResultFileKind kind, int subject, const QString &code = "QT") const
    {
        return ResultFilePath(folder(), kind, subject, code);
    }
    // The home window started on the folder and shown; the test stops at a
    // start that fails.
    void start()
    {
        m_home = std::make_unique<HomeWindow>(folder());
        QVERIFY(m_home->startUp());
        m_home->show();
    }
    QLabel *label(const QString &name) const { return m_home->findChild<QLabel *>(name); }
    // Clicks a label of the home window: a picture button, a tab or a topic.
    void click(const QString &name)
    {
        QVERIFY2(label(name), qPrintable(name));
        QTest::mouseClick(label(name), Qt::LeftButton);
    }
    PracticeWindow *window() const { return m_home->practiceWindow(); }
};

} // namespace quillmark::testing
