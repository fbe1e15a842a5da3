// The window shell on real widgets: the Graphics folder, the message dialog,
// the skin's looks and outline, and the toolbar's press tracking. The pointer
// is moved as a hand moves it: the window system tells the widgets it left
// and entered.

#include "practice/page_viewer.h"
#include "shell/graphic_pixmaps.h"
#include "shell/graphics_catalogue.h"
#include "shell/graphics_files.h"
#include "shell/keyboard_button.h"
#include "shell/pdf_file_choice.h"
#include "shell/pop_up_dialog.h"
#include "shell/printer_search.h"
#include "shell/single_copy.h"
#include "shell/toolbar.h"
#include "shell/window_skin.h"
#include "test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <future>

#include <sys/stat.h>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

QPoint CentreOnScreen(QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

void PointerTo(const QPoint &global)
{
    QCursor::setPos(global);
    QCoreApplication::processEvents();
}

// Far from every window of a test.
const QPoint kNowhere(-200, -200);

void SendMouse(QWidget *target, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(global), target->mapFromGlobal(global), global,
                      Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestShellWindows : public QObject
{
    Q_OBJECT

public:
    static void initMain() { PrepareTestPageViewer(); }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<GraphicPixmaps> m_pixmaps;
    std::optional<bool> m_response;

    QLabel *child(QWidget *parent, const QString &name)
    {
        return parent->findChild<QLabel *>(name);
    }
    bool shows(QLabel *label, const QString &picture)
    {
        return label->pixmap().cacheKey() == m_pixmaps->pixmap(picture).cacheKey();
    }
    // A window on show in that place, with a toolbar's Save button at
    // (10, 30) and the pointer away from it; nullptr should it not come on
    // screen.
    std::unique_ptr<QWidget> windowWithSave(const QRect &place)
    {
        PointerTo(kNowhere);
        auto window = std::make_unique<QWidget>();
        auto *toolbar = new Toolbar(window.get(), m_pixmaps.get());
        toolbar->addButton({10, 30}, "save", "Save", "Save paper");
        window->setGeometry(place);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

private slots:
    void initTestCase();
    void graphicsAreWrittenInFull();
    void pictureNamesIgnoreCase();
    void dialogWithTwoButtons();
    void dialogWithOneButton();
    void dialogGrowsForALongMessage();
    void dialogClosedOtherwiseAnswersNo();
    void dialogCentresOnItsMaster();
    void dialogButtonsFollowThePointer();
    void buttonEdgesForThePointer_data();
    void buttonEdgesForThePointer();
    void skinLooksActiveAndInactive();
    void skinOutlineAndMinimumSize();
    void titleBarDoubleClick_data();
    void titleBarDoubleClick();
    void titleBarDragMovesTheWindow();
    void toolbarTracksPresses();
    void dialogHoldsTheLooksBehindIt();
    void restingWindowKeepsItsLooks();
    void buttonsNeedNoRepeatingTimer();
    void oneCopyPerFolder();
    void lockOfAKilledCopyIsTakenOver();
    void pdfIsOfferedInDocumentsOrHome();
    void lockThatNamesNoCopyIsTakenOver_data();
    void lockThatNamesNoCopyIsTakenOver();
    void printerIsSoughtWithoutWaiting();
    void printingToAFileNeedsNoPrinter_data();
    void printingToAFileNeedsNoPrinter();
};

void TestShellWindows::initTestCase()
{
    QVERIFY(WriteGraphics(m_folder.path()).isEmpty());
    m_pixmaps = std::make_unique<GraphicPixmaps>(m_folder.path());
}

void TestShellWindows::graphicsAreWrittenInFull()
{
    QTemporaryDir folder;
    QVERIFY(WriteGraphics(folder.path()).isEmpty());
    QVERIFY(QDir(GraphicsFolder(folder.path())).removeRecursively());
    QVERIFY(WriteGraphics(folder.path()).isEmpty());
    const QDir graphics(GraphicsFolder(folder.path()));
    QCOMPARE(graphics.entryList(QDir::Files).size(), int(kGraphicAssets.size()));
    for (const GraphicAsset &asset : kGraphicAssets) {
        const QString name = QString::fromLatin1(asset.fileName.data(), asset.fileName.size());
        QImageReader reader(graphics.filePath(name));
        QVERIFY2(reader.canRead(), qPrintable(name));
        QCOMPARE(reader.format(), name.section('.', -1).toLatin1());
        QCOMPARE(reader.size(), QSize(asset.width, asset.height));
    }

    // A later start leaves pictures that are as they should be alone, and
    // mends one that is not.
    const QString kept = graphics.filePath("save_off.bmp");
    const QString damaged = graphics.filePath("mark_off.bmp");
    const QByteArray right = ReadBytes(damaged);
    WriteBytes(damaged, "not a picture");
    // Dated long ago: a picture written again would be dated now, however
    // coarse the file system's clock.
    const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    QVERIFY(WriteGraphics(folder.path()).isEmpty());
    QCOMPARE(QFileInfo(kept).lastModified().toUTC(), longAgo);
    QCOMPARE(ReadBytes(damaged), right);
    QCOMPARE(graphics.entryList(QDir::Files).size(), int(kGraphicAssets.size()));
}

void TestShellWindows::pictureNamesIgnoreCase()
{
    QCOMPARE(QFileInfo(GraphicPath(m_folder.path(), "Pencil.ico")).fileName(), "pencil.ico");
    QVERIFY(!m_pixmaps->pixmap("Pencil.ico").isNull());
    QVERIFY(!m_pixmaps->pixmap("HANDLE.BMP").isNull());
}

void TestShellWindows::dialogWithTwoButtons()
{
    PopUpDialog dialog(m_pixmaps.get(), &m_response);
    dialog.callPop("Marking", "Do you want to mark your practice now?", 2, nullptr);
    QCOMPARE(dialog.objectName(), "frmPopUp");
    // As designed, and as much taller as the line on how to answer needs.
    QCOMPARE(dialog.width(), 265);
    const int taller = dialog.height() - 150;
    QVERIFY(taller >= 0 && taller < 20);
    QCOMPARE(child(&dialog, "lblTitle")->text(), "Marking");
    QCOMPARE(child(&dialog, "But1")->geometry(), QRect(58, 109 + taller, 80, 25));
    QCOMPARE(child(&dialog, "But2")->geometry(), QRect(148, 109 + taller, 80, 25));
    // How to answer, shown between the message and the buttons, and said.
    const QLabel *howTo = child(&dialog, "lblHowToAnswer");
    QCOMPARE(howTo->text(), "Press Tab to choose Yes or No, then press Space.");
    QVERIFY(howTo->y() > child(&dialog, "lblMessage")->geometry().bottom());
    QVERIFY(howTo->geometry().bottom() < child(&dialog, "But1")->y());
    const QString said =
        "Do you want to mark your practice now? Press Tab to choose Yes or No, then press Space.";
    QCOMPARE(child(&dialog, "lblMessage")->accessibleName(), said);
    QCOMPARE(howTo->accessibleName(), said);
    QVERIFY(
        QAccessible::queryAccessibleInterface(&dialog)->text(QAccessible::Description).isEmpty());
    QCOMPARE(child(&dialog, "But1_lbl")->text(), "Yes");
    QCOMPARE(child(&dialog, "But2_lbl")->text(), "No");
    QCOMPARE(child(&dialog, "lblMessage")->pos(), QPoint(58, 44)); // longer than 32
    QCOMPARE(child(&dialog, "ImgInfo")->pos(), QPoint(16, 44));
    QCOMPARE(child(&dialog, "BTopLeft")->height(), 28);

    dialog.show();
    QTest::mouseClick(child(&dialog, "But2_lbl"), Qt::LeftButton);
    QCOMPARE(m_response, std::optional<bool>(false));
    QVERIFY(!dialog.isVisible());

    PopUpDialog again(m_pixmaps.get(), &m_response);
    again.callPop("Close Practice", "Confirm?", 2, nullptr);
    QCOMPARE(child(&again, "lblMessage")->pos(), QPoint(58, 51)); // one line
    again.show();
    QTest::mouseClick(child(&again, "But1"), Qt::LeftButton);
    QCOMPARE(m_response, std::optional<bool>(true));
}

void TestShellWindows::dialogWithOneButton()
{
    PopUpDialog dialog(m_pixmaps.get(), &m_response);
    dialog.callPop("Quillmark", "Paper saved", 1, nullptr);
    dialog.show();
    QCOMPARE(child(&dialog, "But1")->geometry(), QRect(92, 109, 80, 25));
    QCOMPARE(child(&dialog, "But1_lbl")->text(), "OK");
    QVERIFY(!child(&dialog, "But2")->isVisible());
    m_response = false;
    QTest::mouseClick(child(&dialog, "But1_lbl"), Qt::LeftButton);
    QCOMPARE(m_response, std::optional<bool>(true));
}

void TestShellWindows::dialogGrowsForALongMessage()
{
    PopUpDialog dialog(m_pixmaps.get(), &m_response);
    dialog.callPop("Quillmark",
                   "The results cannot be kept: the file \"/home/pupil/.local/share/quillmark/"
                   "marks2QP.txt\" could not be saved (No space left on device). It still holds "
                   "what it held before.",
                   1, nullptr);
    QLabel *message = child(&dialog, "lblMessage");
    QLabel *ok = child(&dialog, "But1");
    QVERIFY(dialog.height() > 150);
    QVERIFY(ok->y() > message->y() + message->height());
    QCOMPARE(ok->y() + ok->height() + 16, dialog.height());
    QCOMPARE(child(&dialog, "BBot")->geometry().bottom(), dialog.height() - 1);

    // A list of problems: wider, and scrolling rather than taller than a
    // screen; the OK button under it, in the middle.
    QStringList problems;
    for (int line = 1; line <= 40; ++line)
        problems << QStringLiteral("topic1.txt:%1: an N answer must be a number written with "
                                   "digits, not \"four\"")
                        .arg(line);
    PopUpDialog list(m_pixmaps.get(), &m_response);
    list.callPop("Questions", problems.join('\n'), 1, nullptr);
    auto *area = list.findChild<QScrollArea *>("lblMessageArea");
    QVERIFY(area);
    QVERIFY(list.width() > 400);
    QVERIFY(list.height() < 540);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QCOMPARE(child(&list, "lblMessage")->text(), problems.join('\n'));
    QLabel *listOk = child(&list, "But1");
    QVERIFY(listOk->y() > area->y() + area->height());
    QCOMPARE(listOk->x() + listOk->width() / 2, list.width() / 2);
}

void TestShellWindows::dialogClosedOtherwiseAnswersNo()
{
    m_response = true; // an earlier answer must not be read again
    PopUpDialog dialog(m_pixmaps.get(), &m_response);
    dialog.callPop("Marking", "Do you want to mark your practice now?", 2, nullptr);
    dialog.show();
    QVERIFY(dialog.close());
    QCOMPARE(m_response, std::optional<bool>(false));
}

void TestShellWindows::dialogCentresOnItsMaster()
{
    QWidget master;
    master.setGeometry(-300, -100, 800, 600);
    PopUpDialog dialog(m_pixmaps.get(), &m_response);
    dialog.callPop("Marking", "Confirm?", 2, &master);
    QCOMPARE(dialog.pos(),
             QPoint(master.frameGeometry().left() + (master.frameGeometry().width() - 265) / 2,
                    master.frameGeometry().top() + (master.frameGeometry().height() - 150) / 2));
}

void TestShellWindows::dialogButtonsFollowThePointer()
{
    PointerTo(kNowhere);
    PopUpDialog dialog(m_pixmaps.get(), &m_response);
    dialog.callPop("Marking", "Confirm?", 2, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLabel *first = child(&dialog, "But1");
    QLabel *second = child(&dialog, "But2");
    PointerTo(CentreOnScreen(first)); // onto its caption, which covers it
    QVERIFY(shows(first, "button_on.bmp"));
    QVERIFY(shows(second, "button_off.bmp"));
    PointerTo(CentreOnScreen(second)); // straight across
    QVERIFY(shows(first, "button_off.bmp"));
    QVERIFY(shows(second, "button_on.bmp"));
    PointerTo(kNowhere); // out of the window at once
    QVERIFY(shows(second, "button_off.bmp"));
}

void TestShellWindows::buttonEdgesForThePointer_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("over");
    // The button is 44 × 45 pixels.
    QTest::newRow("top-left corner") << QPoint(0, 0) << true;
    QTest::newRow("last pixel") << QPoint(43, 44) << true;
    QTest::newRow("right edge") << QPoint(44, 10) << false;
    QTest::newRow("bottom edge") << QPoint(20, 45) << false;
    QTest::newRow("left of it") << QPoint(-1, 10) << false;
}

// The left and top edges belong to a button, the right and bottom ones not.
void TestShellWindows::buttonEdgesForThePointer()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, over);
    const std::unique_ptr<QWidget> window = windowWithSave({100, 100, 300, 100});
    QVERIFY(window);
    QLabel *save = child(window.get(), "ToolBar01");
    PointerTo(save->mapToGlobal(offset));
    QVERIFY(shows(save, over ? "save_on.bmp" : "save_off.bmp"));
}

void TestShellWindows::skinLooksActiveAndInactive()
{
    QWidget window;
    WindowSkin skin(&window, WindowKind::Practice, m_pixmaps.get());
    window.resize(600, 400);
    window.show();
    QLabel *close = child(&window, "imgProgClose");
    QCOMPARE(close->toolTip(), "Close");
    QCOMPARE(child(&window, "imgProgMax")->toolTip(), "Restore");
    QCOMPARE(child(&window, "BTopRight")->pos(), QPoint(600 - 48, 0));
    QCOMPARE(child(&window, "BBot")->geometry().bottom(), 399);

    QVERIFY(QTest::qWaitForWindowExposed(&window));

    skin.setActiveLook(false);
    QVERIFY(!skin.activeFlag());
    QVERIFY(shows(child(&window, "BTopLeft"), "border_white_top_left.bmp"));
    QVERIFY(child(&window, "Title")->styleSheet().contains("#808080"));
    PointerTo(CentreOnScreen(close));
    QVERIFY(shows(close, "prog_white_close.bmp")); // an inactive window ignores the pointer

    // Made active with the pointer already on the button: lit at once.
    skin.setActiveLook(true);
    QVERIFY(shows(child(&window, "BTopCentre"), "border_top_center.bmp"));
    QVERIFY(child(&window, "Title")->styleSheet().contains("#ffffff"));
    QVERIFY(shows(close, "prog_blue_close.bmp"));
    PointerTo(kNowhere);
    QVERIFY(shows(close, "prog_blueoff_close.bmp"));

    // Maximised, the button offers to restore the window, lit under the
    // pointer as before.
    QLabel *maximise = child(&window, "imgProgMax");
    window.showMaximized();
    QTRY_COMPARE(window.geometry(), window.screen()->availableGeometry());
    QVERIFY(shows(maximise, "prog_blueoff_norm.bmp"));
    PointerTo(CentreOnScreen(maximise));
    QVERIFY(shows(maximise, "prog_blue_norm.bmp"));
    window.showNormal(); // the button goes back to its place, away from the pointer
    QTRY_COMPARE(window.size(), QSize(600, 400));
    QVERIFY(shows(maximise, "prog_blueoff_max.bmp"));
}

void TestShellWindows::skinOutlineAndMinimumSize()
{
    QWidget window;
    WindowSkin skin(&window, WindowKind::Practice, m_pixmaps.get());
    window.setGeometry(100, 100, 800, 600);
    window.show();
    skin.roundCorners();
    QVERIFY(!window.mask().contains(QPoint(0, 0)));
    QVERIFY(window.mask().contains(QPoint(10, 10)));
    QVERIFY(!window.mask().contains(QPoint(799, 0)));
    QVERIFY(window.mask().contains(QPoint(799, 599)));

    QLabel *sizer = child(&window, "Sizer");
    const QPoint start = CentreOnScreen(sizer);
    SendMouse(sizer, QEvent::MouseButtonPress, start, Qt::LeftButton);
    SendMouse(sizer, QEvent::MouseMove, window.geometry().topLeft() + QPoint(300, 200),
              Qt::LeftButton);
    QCOMPARE(window.size(), QSize(800, 600)); // both below the minimum: unchanged
    SendMouse(sizer, QEvent::MouseMove, window.geometry().topLeft() + QPoint(540, 200),
              Qt::LeftButton);
    QCOMPARE(window.size(), QSize(540, 600)); // width alone
    SendMouse(sizer, QEvent::MouseButtonRelease, start, Qt::NoButton);
    // The outline follows the new size.
    QVERIFY(!window.mask().contains(QPoint(539, 0)));
    QVERIFY(window.mask().contains(QPoint(539, 599)));
}

void TestShellWindows::titleBarDoubleClick_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("maximises");
    // clang-format off
    QTest::newRow("practice, title bar") << WindowKind::Practice << "BTopCentre" << true;
    QTest::newRow("practice, title") << WindowKind::Practice << "Title" << true;
    QTest::newRow("practice, left end") << WindowKind::Practice << "BTopLeft" << true;
    QTest::newRow("home: one size") << WindowKind::Home << "BTopCentre" << false;
    QTest::newRow("dialog") << WindowKind::Dialog << "lblTitle" << false;
    // clang-format on
}

// A double click on the title bar maximises a window that can change size,
// and a second one brings it back, as on any desktop.
void TestShellWindows::titleBarDoubleClick()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, part);
    QFETCH(bool, maximises);
    QWidget window;
    WindowSkin skin(&window, kind, m_pixmaps.get());
    skin.setTitle("Grammar - Paper 1");
    window.setGeometry(100, 100, 600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseDClick(child(&window, part), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(window.isMaximized(), maximises);
    if (!maximises) {
        QCOMPARE(window.geometry(), QRect(100, 100, 600, 400)); // nor is a click a drag
        return;
    }
    QTest::mouseDClick(child(&window, part), Qt::LeftButton);
    QTRY_VERIFY(!window.isMaximized());
}

void TestShellWindows::titleBarDragMovesTheWindow()
{
    QWidget window;
    WindowSkin skin(&window, WindowKind::Practice, m_pixmaps.get());
    window.setGeometry(100, 100, 600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel *bar = child(&window, "BTopCentre");
    const QPoint start = CentreOnScreen(bar);
    SendMouse(bar, QEvent::MouseButtonPress, start, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseMove, start + QPoint(1, 0), Qt::LeftButton);
    QCOMPARE(window.pos(), QPoint(100, 100)); // a hand that shakes a little moves nothing
    // Offscreen the window system moves nothing: the skin moves the window,
    // keeping the point grabbed under the pointer.
    SendMouse(bar, QEvent::MouseMove, start + QPoint(40, 30), Qt::LeftButton);
    SendMouse(bar, QEvent::MouseMove, start + QPoint(60, 50), Qt::LeftButton);
    QCOMPARE(window.pos(), QPoint(160, 150));
    SendMouse(bar, QEvent::MouseButtonRelease, start + QPoint(60, 50), Qt::NoButton);
    SendMouse(bar, QEvent::MouseMove, start + QPoint(90, 90), Qt::NoButton);
    QCOMPARE(window.pos(), QPoint(160, 150));
}

void TestShellWindows::toolbarTracksPresses()
{
    PointerTo(kNowhere);
    QWidget window;
    Toolbar toolbar(&window, m_pixmaps.get());
    toolbar.addButton({0, 30}, "save", "Save", "Save paper");
    toolbar.addButton({50, 30}, "mark", "Mark", "Mark paper");
    window.setGeometry(100, 100, 300, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(&toolbar, &Toolbar::clicked);
    QLabel *save = toolbar.button(1);
    QLabel *mark = toolbar.button(2);
    QCOMPARE(save->objectName(), "ToolBar01");
    QCOMPARE(toolbar.caption(2)->objectName(), "lblTB02");
    QCOMPARE(toolbar.caption(2)->toolTip(), "Mark paper");
    QVERIFY(shows(save, "save_off.bmp"));

    PointerTo(CentreOnScreen(save));
    QVERIFY(shows(save, "save_on.bmp"));
    QTest::mousePress(save, Qt::LeftButton);
    QVERIFY(toolbar.pressTracked());
    QVERIFY(shows(save, "save_pressed.bmp"));
    // Held and dragged onto the other button, and back: only the button
    // pressed hears of the drag.
    const auto dragOnto = [save](QLabel *onto) {
        PointerTo(CentreOnScreen(onto));
        QTest::mouseMove(save, save->mapFromGlobal(CentreOnScreen(onto)));
    };
    dragOnto(mark);
    QVERIFY(shows(mark, "mark_pressed.bmp"));
    QVERIFY(shows(save, "save_off.bmp"));
    dragOnto(save);
    QVERIFY(shows(save, "save_pressed.bmp"));
    QVERIFY(shows(mark, "mark_off.bmp"));
    QTest::mouseRelease(save, Qt::LeftButton);
    QVERIFY(!toolbar.pressTracked());
    QVERIFY(shows(save, "save_on.bmp"));
    QCOMPARE(clicks.count(), 1);

    PointerTo(CentreOnScreen(toolbar.caption(1)));
    QTest::mousePress(toolbar.caption(1), Qt::LeftButton); // captions track no press
    QVERIFY(!toolbar.pressTracked());
    QVERIFY(shows(save, "save_on.bmp"));
    QTest::mouseRelease(toolbar.caption(1), Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);

    toolbar.setButtonEnabled(2, false);
    PointerTo(CentreOnScreen(mark));
    QVERIFY(shows(mark, "mark_disabled.bmp"));
    QTest::mousePress(mark, Qt::LeftButton);
    QVERIFY(!toolbar.pressTracked());
    QVERIFY(shows(mark, "mark_disabled.bmp"));
    QTest::mouseClick(toolbar.caption(2), Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    // Enabled again under the resting pointer: lit at once.
    toolbar.setButtonEnabled(2, true);
    QVERIFY(shows(mark, "mark_on.bmp"));
}

// While a dialog holds the window its buttons cannot be pressed, nor do they
// light up; once it has gone, the button under the pointer lights up again
// without waiting for the pointer to move.
void TestShellWindows::dialogHoldsTheLooksBehindIt()
{
    const std::unique_ptr<QWidget> window = windowWithSave({100, 100, 600, 400});
    QVERIFY(window);
    QLabel *save = child(window.get(), "ToolBar01");
    PointerTo(CentreOnScreen(save));
    QVERIFY(shows(save, "save_on.bmp"));

    PopUpDialog dialog(m_pixmaps.get(), &m_response, window.get());
    dialog.callPop("Quillmark", "Paper saved", 1, window.get());
    QVERIFY(!dialog.geometry().contains(CentreOnScreen(save)));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(shows(save, "save_off.bmp"));
    dialog.reject();
    QCoreApplication::processEvents();
    QVERIFY(shows(save, "save_on.bmp"));
}

// While a window rests (a paper being marked) its buttons keep their looks,
// and follow the pointer again from where it is when the rest is over.
void TestShellWindows::restingWindowKeepsItsLooks()
{
    const std::unique_ptr<QWidget> window = windowWithSave({100, 100, 300, 100});
    QVERIFY(window);
    QLabel *save = child(window.get(), "ToolBar01");
    PointerFollower::setResting(window.get(), true);
    PointerTo(CentreOnScreen(save));
    QVERIFY(shows(save, "save_off.bmp"));
    PointerFollower::setResting(window.get(), false);
    QVERIFY(shows(save, "save_on.bmp"));
}

// Nothing of a window's looks runs while the pointer rests on it.
void TestShellWindows::buttonsNeedNoRepeatingTimer()
{
    PopUpDialog dialog(m_pixmaps.get(), &m_response);
    dialog.callPop("Marking", "Confirm?", 2, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    PointerTo(CentreOnScreen(child(&dialog, "But1")));
    QVERIFY(shows(child(&dialog, "But1"), "button_on.bmp"));
    QCOMPARE(RepeatingTimers(&dialog), QStringList());
}

// A second start on the same folder finds the first and calls it to the
// front; another folder is another pupil's and has a copy of its own.
void TestShellWindows::oneCopyPerFolder()
{
    QTemporaryDir folder, other;
    // The call goes through the user's own runtime folder, which no other
    // account can write in.
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const auto restore = qScopeGuard([runtimeBefore] {
        if (runtimeBefore.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    });
    SingleCopy first(folder.path());
    QVERIFY(first.isFirst());
    QCOMPARE(QDir(runtime.path()).entryList({"quillmark-*"}, QDir::System).size(), 1);
    QSignalSpy called(&first, &SingleCopy::calledAgain);

    SingleCopy second(folder.path());
    QVERIFY(!second.isFirst());
    // The first answers from its event loop, so the second calls from a thread.
    std::future<bool> answered =
        std::async(std::launch::async, [&second] { return second.callFirstCopy(); });
    QTRY_COMPARE(called.size(), 1);
    QVERIFY(answered.get());

    SingleCopy elsewhere(other.path());
    QVERIFY(elsewhere.isFirst());
}

void TestShellWindows::lockOfAKilledCopyIsTakenOver()
{
    QTemporaryDir folder;
    // The lock of a copy whose process is gone.
    WriteBytes(QDir(folder.path()).filePath("quillmark.lock"),
               "2147483646\nquillmark\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    SingleCopy copy(folder.path());
    QVERIFY(copy.isFirst());
    SingleCopy later(folder.path());
    QVERIFY(!later.isFirst());
}

void TestShellWindows::pdfIsOfferedInDocumentsOrHome()
{
    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([homeBefore] { qputenv("HOME", homeBefore); });
    auto offeredFolder = [] {
        QString offered;
        QTimer::singleShot(0, [&offered] {
            QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            offered = dialog->directory().absolutePath();
            dialog->reject();
        });
        ChoosePdfFile(nullptr, "Save", "card.pdf");
        return offered;
    };
    // A new account, with no Documents folder yet: home, not where the
    // program was started.
    QCOMPARE(offeredFolder(), QDir(home.path()).absolutePath());
    QVERIFY(QDir(home.path()).mkpath("Documents"));
    QCOMPARE(offeredFolder(), QDir(home.filePath("Documents")).absolutePath());
}

void TestShellWindows::lockThatNamesNoCopyIsTakenOver_data()
{
    // How the lock is left: a power cut between making and writing it, a
    // damaged file, one that cannot be read, or something that is no file
    // and must not be opened (a pipe would hang the start).
    QTest::addColumn<QString>("left");
    QTest::newRow("empty") << "empty";
    QTest::newRow("damaged") << "damaged";
    QTest::newRow("unreadable") << "unreadable";
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    QTest::newRow("folder with files") << "folder with files";
    QTest::newRow("link to a device") << "link to a device";
}

void TestShellWindows::lockThatNamesNoCopyIsTakenOver()
{
    QFETCH(QString, left);
    QTemporaryDir folder;
    const QString lock = QDir(folder.path()).filePath("quillmark.lock");
    if (left == "empty" || left == "damaged" || left == "unreadable")
        WriteBytes(lock, left == "empty" ? QByteArray() : QByteArray("\x01\xff nobody\n\n"));
    if (left == "unreadable")
        QVERIFY(QFile::setPermissions(lock, {}));
    if (left == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    if (left.startsWith("folder"))
        QVERIFY(QDir().mkpath(lock));
    if (left == "folder with files")
        WriteBytes(QDir(lock).filePath("kept.txt"), "kept");
    if (left == "link to a device")
        QVERIFY(QFile::link("/dev/zero", lock));

    SingleCopy copy(folder.path());
    QVERIFY(copy.isFirst());
    QVERIFY(QFileInfo(lock).isFile());
    SingleCopy later(folder.path());
    QVERIFY(!later.isFirst());
    // Nothing that was in the folder is lost.
    if (left == "folder with files")
        QCOMPARE(QDir(folder.path()).entryList({"quillmark.lock.not-a-lock-*"}).size(), 1);
}

// The printing system answers only when the test lets it: until then the
// window goes on, and the answer reaches it in its own thread.
void TestShellWindows::printerIsSoughtWithoutWaiting()
{
    auto answerNow = std::make_shared<QSemaphore>();
    // (Asked in the window's thread by mistake, it would answer after a
    // while rather than hang the test.)
    auto slowSystem = [answerNow] { return answerNow->tryAcquire(1, 20000); };
    QStringList heard;
    QThread *heardIn = nullptr;
    QObject owner;
    auto *search = new PrinterSearch(&owner, slowSystem);

    // Two clicks before the answer: one print.
    search->find([&heard](bool) { heard << "first click"; });
    search->find([&heard, &heardIn](bool printer) {
        heard << (printer ? "printer" : "none");
        heardIn = QThread::currentThread();
    });
    QVERIFY(search->isSearching());
    QVERIFY(heard.isEmpty());
    answerNow->release();
    QTRY_COMPARE(heard, QStringList{"printer"});
    QCOMPARE(heardIn, QThread::currentThread());
    QVERIFY(!search->isSearching());

    // Forgotten (the paper is closing): the answer goes to no one.
    search->find([&heard](bool) { heard << "forgotten"; });
    search->forget();
    answerNow->release();
    QTRY_VERIFY(!search->isSearching());
    QCOMPARE(heard, QStringList{"printer"});
}

void TestShellWindows::printingToAFileNeedsNoPrinter_data()
{
    QTest::addColumn<bool>("systemPrinter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("canPrint");
    // clang-format off
    QTest::newRow("printer") << true << QString() << true;
    QTest::newRow("none") << false << QString() << false;
    QTest::newRow("PDF file chosen in Setup") << false << "card.pdf" << true;
    // clang-format on
}

void TestShellWindows::printingToAFileNeedsNoPrinter()
{
    QFETCH(bool, systemPrinter);
    QFETCH(QString, file);
    QFETCH(bool, canPrint);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file.isEmpty() ? QString() : m_folder.filePath(file));
    QCOMPARE(CanPrintOn(printer, systemPrinter), canPrint);
}

QTEST_MAIN(TestShellWindows)
#include "shell/pointer_follower.h"
#include "tst_shell_windows.moc"
