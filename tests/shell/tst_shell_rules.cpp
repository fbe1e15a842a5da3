/*
 * Checks the shell's rules as plain functions, with no windows: which picture a toolbar, tab or
 * title button shows, the outline points of each window kind, where the practice window's panels
 * go at a given size, how the pop-up dialog is laid out and centred, how resizing keeps a minimum,
 * length conversions, pointer shapes near edges, and how a web page is opened once the desktop has
 * said whether there is a browser. The layout tests use three calls: SmallestPracticeWindow gives
 * the least size, LayOutPracticeWindow fills a size, and WithAnswerSheetHidden reworks a finished
 * layout. The last test puts a shell script in place of xdg-mime to show that the browser query
 * returns before the desktop answers.
 */
#include "shell/button_pictures.h"
#include "shell/practice_layout.h"
#include "shell/web_page.h"
#include "shell/window_geometry.h"

#include "test_support.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace quillmark;

// Qt Test runs each private slot as a test case; a slot ending in _data runs first and supplies
// the rows its namesake reads with QFETCH, one run per newRow.
class TestShellRules : public QObject
{
    Q_OBJECT

private slots:
    void toolbarPictures_data();
    void toolbarPictures();
    void tabPictures_data();
    void tabPictures();
    void titleButtonPictures_data();
    void titleButtonPictures();
    void outlines();
    void practiceLayout();
    void practiceLayoutFollowsTheSize();
    void practiceLayoutWithSheetHidden();
    void sheetGivesWayBeforeThePage_data();
    void sheetGivesWayBeforeThePage();
    void sheetShrinksFirstAsTheWindowDoes();
    void smallestPracticeWindow_data();
    void smallestPracticeWindow();
    void popUpLayout_data();
    void popUpLayout();
    void popUpCentresOnMasterOffScreen();
    void resizeKeepsMinimum_data();
    void resizeKeepsMinimum();
    void lengths();
    void pointerShapesNearEdges_data();
    void pointerShapesNearEdges();
    void webPageFailures_data();
    void webPageFailures();
    void webPageAddresses();
    void desktopIsAskedWithoutWaiting_data();
    void desktopIsAskedWithoutWaiting();
};

void TestShellRules::toolbarPictures_data()
{
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture");
    QTest::newRow("off") << false << false << true << "save_off.bmp";
    // Pressed counts only while the pointer is over the button: pressed with the pointer elsewhere
    // still gives the off picture.
    QTest::newRow("off while another is pressed") << false << true << true << "save_off.bmp";
    QTest::newRow("on") << true << false << true << "save_on.bmp";
    QTest::newRow("pressed") << true << true << true << "save_pressed.bmp";
    // Disabled wins over both hover and press.
    QTest::newRow("disabled") << true << true << false << "save_disabled.bmp";
}

void TestShellRules::toolbarPictures()
{
    QFETCH(bool, over);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    QFETCH(QString, picture);
    // The picture name is the prefix joined to off, on, pressed or disabled; TwoStatePicture below
    // picks its second name only when over is true.
    QCOMPARE(ToolbarPicture("save", over, pressed, enabled), picture);
    QCOMPARE(TwoStatePicture("button_off.bmp", "button_on.bmp", over),
             over ? "button_on.bmp" : "button_off.bmp");
}

void TestShellRules::tabPictures_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("over");
    QTest::addColumn<QString>("picture");
    QTest::newRow("current") << 2 << false << "tabs_front_off.bmp";
    QTest::newRow("current, hovered") << 2 << true << "tabs_front_on.bmp";
    QTest::newRow("other") << 4 << false << "tabs_back_off.bmp";
    QTest::newRow("other, hovered") << 1 << true << "tabs_back_on.bmp";
}

void TestShellRules::tabPictures()
{
    QFETCH(int, tab);
    QFETCH(bool, over);
    QFETCH(QString, picture);
    // TabPicture is called with 2 as the current tab: only tab 2 gets the front picture, any other
    // tab the back one, and hover turns off into on for both.
    QCOMPARE(TabPicture(tab, 2, over), picture);
}

void TestShellRules::titleButtonPictures_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QString>("picture");
    // The enum is stored as int in the column and cast back with TitleButton(button) in the test.
    const int close = int(TitleButton::Close);
    const int max = int(TitleButton::Maximise);
    const int min = int(TitleButton::Minimise);
    QTest::newRow("close") << close << true << false << false << "prog_blueoff_close.bmp";
    QTest::newRow("close hovered") << close << true << true << false << "prog_blue_close.bmp";
    QTest::newRow("maximise") << max << true << false << false << "prog_blueoff_max.bmp";
    // On an active maximised window the maximise button shows the restore (norm) picture.
    QTest::newRow("restore hovered") << max << true << true << true << "prog_blue_norm.bmp";
    QTest::newRow("restore") << max << true << false << true << "prog_blueoff_norm.bmp";
    QTest::newRow("minimise hovered") << min << true << true << false << "prog_blue_min.bmp";
    // An inactive window ignores hover and uses the white set; as the next row shows, it also
    // keeps the max picture when maximised.
    QTest::newRow("inactive close") << close << false << true << false << "prog_white_close.bmp";
    QTest::newRow("inactive, maximised") << max << false << false << true << "prog_white_max.bmp";
    QTest::newRow("inactive minimise") << min << false << false << false << "prog_white_min.bmp";
}

void TestShellRules::titleButtonPictures()
{
    QFETCH(int, button);
    QFETCH(bool, active);
    QFETCH(bool, over);
    QFETCH(bool, maximised);
    QFETCH(QString, picture);
    QCOMPARE(TitleButtonPicture(TitleButton(button), active, over, maximised), picture);
    // TitleBarPictures picks the border pictures and the title colour from the active flag alone.
    const TitleBarLook look = TitleBarPictures(active);
    QCOMPARE(look.left, active ? "border_top_left.bmp" : "border_white_top_left.bmp");
    QCOMPARE(look.titleColour, active ? "#ffffff" : "#808080");
}

void TestShellRules::outlines()
{
    // Home keeps square bottom corners: each top corner steps over five pixels ({0,5} to {5,0},
    // {400,0} to {405,5}) and the last two points are the plain bottom corners, 12 points in all;
    // the right side uses x = width, not width - 1.
    QCOMPARE(WindowOutline(WindowKind::Home, 405, 492), (QList<QPoint>{{0, 5},
                                                                       {1, 3},
                                                                       {2, 2},
                                                                       {3, 1},
                                                                       {5, 0},
                                                                       {400, 0},
                                                                       {402, 1},
                                                                       {403, 2},
                                                                       {403, 3},
                                                                       {405, 5},
                                                                       {405, 492},
                                                                       {0, 492}}));
    // Practice has the same 12-point shape as Home.
    QCOMPARE(WindowOutline(WindowKind::Practice, 600, 400).size(), 12);
    // Dialog rounds its bottom corners too, with a wider step there: from {265,143} down to
    // {258,150}, then {7,150} back up to {0,143}, 18 points in all.
    QCOMPARE(WindowOutline(WindowKind::Dialog, 265, 150), (QList<QPoint>{{0, 5},
                                                                         {1, 3},
                                                                         {2, 2},
                                                                         {3, 1},
                                                                         {5, 0},
                                                                         {260, 0},
                                                                         {262, 1},
                                                                         {263, 2},
                                                                         {263, 3},
                                                                         {265, 5},
                                                                         {265, 143},
                                                                         {263, 147},
                                                                         {262, 148},
                                                                         {258, 150},
                                                                         {7, 150},
                                                                         {3, 148},
                                                                         {2, 147},
                                                                         {0, 143}}));
}

void TestShellRules::popUpLayout_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("secondVisible");
    QTest::addColumn<int>("firstLeft");
    QTest::addColumn<int>("secondLeft");
    QTest::addColumn<int>("messageTop");

    // 32 characters is the longest message kept on one line: the 33-character row moves the
    // message up from 51 to 44.
    const QString thirtyTwo(32, 'x');
    // One button is centred: (265 - 80) / 2 = 92.5, kept as 92; the second caption is still Cancel
    // but hidden.
    QTest::newRow("one button, centred OK") << 1 << "Paper saved"
                                            << "OK"
                                            << "Cancel" << false << 92 << 128 << 51;
    // With two buttons the first lines up with the message at x = 58 and the second sits 80 + 10
    // further on, at 148.
    QTest::newRow("two buttons at the message") << 2 << "Confirm?"
                                                << "Yes"
                                                << "No" << true << 58 << 148 << 51;
    QTest::newRow("32 characters: one line") << 2 << thirtyTwo << "Yes"
                                             << "No" << true << 58 << 148 << 51;
    QTest::newRow("33 characters: two lines") << 2 << thirtyTwo + "x"
                                              << "Yes"
                                              << "No" << true << 58 << 148 << 44;
    // Any other count keeps both buttons at their fixed places, 32 and 128, captioned OK and
    // Cancel.
    QTest::newRow("any other count: as designed") << 3 << "Hello"
                                                  << "OK"
                                                  << "Cancel" << true << 32 << 128 << 51;
}

void TestShellRules::popUpLayout()
{
    QFETCH(int, buttons);
    QFETCH(QString, message);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, secondVisible);
    QFETCH(int, firstLeft);
    QFETCH(int, secondLeft);
    QFETCH(int, messageTop);
    const PopUpLayout layout = LayOutPopUp(buttons, message);
    QCOMPARE(layout.firstCaption, first);
    QCOMPARE(layout.secondCaption, second);
    QCOMPARE(layout.secondVisible, secondVisible);
    QCOMPARE(layout.firstLeft, firstLeft);
    QCOMPARE(layout.secondLeft, secondLeft);
    QCOMPARE(layout.messageTop, messageTop);
    // Message left, icon place and button row do not depend on the button count or the message
    // length.
    QCOMPARE(layout.messageLeft, 58);
    QCOMPARE(QPoint(layout.iconLeft, layout.iconTop), QPoint(16, 44));
    QCOMPARE(layout.buttonTop, 109);
}

void TestShellRules::popUpCentresOnMasterOffScreen()
{
    // Centring works with negative coordinates: x = -300 + (800 - 265) / 2 = -300 + 267 = -33 and
    // y = -100 + (600 - 150) / 2 = 125.
    QCOMPARE(CentreOn(QRect(-300, -100, 800, 600), QSize(265, 150)), QPoint(-33, 125));
}

void TestShellRules::resizeKeepsMinimum_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QSize>("size");
    // The window is at (100, 100), 800 × 600.
    QTest::newRow("larger") << QPoint(1000, 800) << QSize(900, 700);
    QTest::newRow("smaller but above the minimum") << QPoint(621, 434) << QSize(521, 334);
    // Each side is judged alone: a width of 520 keeps the old 800 while the height 400 is taken;
    // in the row above, 521 and 334 are both accepted, and in the next row a height of 333 keeps
    // 600.
    QTest::newRow("width at the minimum stays") << QPoint(620, 500) << QSize(800, 400);
    QTest::newRow("height at the minimum stays") << QPoint(700, 433) << QSize(600, 600);
    // A pointer just inside the top-left would give tiny sizes, so both sides stay as they were.
    QTest::newRow("near the top-left corner") << QPoint(105, 105) << QSize(800, 600);
}

void TestShellRules::resizeKeepsMinimum()
{
    QFETCH(QPoint, pointer);
    QFETCH(QSize, size);
    QCOMPARE(ResizeToward(QRect(100, 100, 800, 600), pointer), size);
}

void TestShellRules::lengths()
{
    // Both results fit dividing by 15 and rounding to the nearest: 6070 / 15 = 404.7 gives 405,
    // and 240 / 15 = 16.
    QCOMPARE(Pixels(6070), 405);
    QCOMPARE(Pixels(240), 16);
    // Both fit a factor of 96 / 2540: 240 gives 9.07 and 800 gives 30.2, kept as 9 and 30.
    QCOMPARE(PixelsFromHundredthsMm(240), 9);
    QCOMPARE(PixelsFromHundredthsMm(800), 30);
}

void TestShellRules::pointerShapesNearEdges_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("shape");
    // The window is 600 × 400; the edge width is 6.
    QTest::newRow("middle") << QPoint(300, 200) << int(Qt::ArrowCursor);
    // x = 5 still counts as the left edge, while on the right x = 595 counts and x = 594, tested
    // below, does not.
    QTest::newRow("left edge") << QPoint(5, 200) << int(Qt::SizeHorCursor);
    QTest::newRow("right edge") << QPoint(595, 200) << int(Qt::SizeHorCursor);
    QTest::newRow("just inside the right edge") << QPoint(594, 200) << int(Qt::ArrowCursor);
    QTest::newRow("bottom edge") << QPoint(300, 399) << int(Qt::SizeVerCursor);
    // The top-left and bottom-right corners share the falling diagonal; the other two corners take
    // the rising one.
    QTest::newRow("bottom-right corner") << QPoint(598, 398) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-left corner") << QPoint(2, 2) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left corner") << QPoint(2, 398) << int(Qt::SizeBDiagCursor);
    QTest::newRow("top-right corner") << QPoint(598, 2) << int(Qt::SizeBDiagCursor);
}

void TestShellRules::pointerShapesNearEdges()
{
    QFETCH(QPoint, position);
    QFETCH(int, shape);
    QCOMPARE(int(PointerShapeAt(position, QSize(600, 400))), shape);
}

void TestShellRules::webPageFailures_data()
{
    QTest::addColumn<bool>("hasBrowser");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<WebPageOutcome>("outcome");
    // clang-format off
    QTest::newRow("no browser") << false << true << WebPageOutcome::BrowserNotFound;
    QTest::newRow("browser does not start") << true << false << WebPageOutcome::NotOpened;
    QTest::newRow("opened") << true << true << WebPageOutcome::Opened;
    // clang-format on
}

void TestShellRules::webPageFailures()
{
    QFETCH(bool, hasBrowser);
    QFETCH(bool, opens);
    QFETCH(WebPageOutcome, outcome);
    // The desktop answers later: until it has, nothing is opened or told.
    std::function<void(bool)> answer;
    QList<QUrl> opened;
    // The first callable receives the continuation for the browser check; the test keeps it in
    // answer rather than calling it, so the test decides when the desktop replies. The second
    // records each address it is asked to open and returns the row's opens value.
    const BrowserLauncher launcher{
        [&answer](const std::function<void(bool)> &later) { answer = later; },
        [&opened, opens](const QUrl &address) {
            opened << address;
            return opens;
        }};
    QList<WebPageOutcome> told;
    const QUrl page("https://www.example.org/practice/");
    OpenWebPage(page, launcher, [&told](WebPageOutcome said) { told << said; });
    // OpenWebPage must have asked the desktop before returning.
    QVERIFY(answer);
    QVERIFY(told.isEmpty() && opened.isEmpty());
    // A false reply gives BrowserNotFound without trying to open anything; a true reply opens the
    // page and reports Opened or NotOpened from the opener's result, told exactly once.
    answer(hasBrowser);
    QCOMPARE(told, QList<WebPageOutcome>{outcome});
    QCOMPARE(opened, hasBrowser ? QList<QUrl>{page} : QList<QUrl>{});
}

void TestShellRules::webPageAddresses()
{
    const QUrl page("https://www.example.org/practice/");
    QCOMPARE(kBrowserNotFoundText, "Could not find associated Browser");
    QCOMPARE(kPageNotOpenedTitle, "URL Failed");

    // MakersPageAddress adds the https scheme to a bare address and trims surrounding spaces.
    QCOMPARE(MakersPageAddress("www.example.org/practice/"), page);
    QCOMPARE(MakersPageAddress(" www.example.org/practice/ "), page);
}

void TestShellRules::desktopIsAskedWithoutWaiting_data()
{
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("found");
    // clang-format off
    QTest::newRow("a browser") << QByteArray("standin-browser.desktop") << 0 << true;
    QTest::newRow("none named") << QByteArray() << 0 << false;
    QTest::newRow("query fails") << QByteArray("standin-browser.desktop") << 4 << false;
    // clang-format on
}

// A stand-in xdg-mime that answers only once the test lets it: the window
// must not be held up while the desktop takes its time.
void TestShellRules::desktopIsAskedWithoutWaiting()
{
    QFETCH(QByteArray, named);
    QFETCH(int, exitCode);
    QFETCH(bool, found);
    QTemporaryDir bin;
    const QString go = bin.filePath("go");
    const QString query = bin.filePath("xdg-mime");
    // The script polls every 0.02 seconds for the go file, then prints the row's name with no
    // newline and exits with the row's code; both paths are single-quoted inside the script.
    testing::WriteBytes(query, "#!/bin/sh\nwhile [ ! -e '" + go.toUtf8() +
                                   "' ]; do sleep 0.02; done\nprintf '%s' '" + named + "'\nexit " +
                                   QByteArray::number(exitCode) + "\n");
    // Only the owner may read, write and run the script.
    QFile::setPermissions(query, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Putting the folder first on PATH makes this script the xdg-mime that is found.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    // The guard restores PATH on every way out, including a failing QVERIFY that returns early.
    auto restore = qScopeGuard([&] { qputenv("PATH", path); });

    // The callback holds its own share of the result, so a reply that comes after this function
    // returns still writes to live memory.
    auto answer = std::make_shared<std::optional<bool>>();
    // The launcher is a temporary, destroyed at the end of this statement, yet the reply still
    // arrives below.
    DesktopBrowserLauncher().findBrowser([answer](bool browser) { *answer = browser; });
    // No reply can exist yet: the script is still waiting for go.
    QVERIFY(!answer->has_value());
    testing::WriteBytes(go, "");
    // QTRY_VERIFY keeps processing events while it waits, up to its default timeout.
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(answer->value(), found);
}

void TestShellRules::practiceLayout()
{
    // A 1366 × 768 screen: the window is 1092 × 614.
    const PracticeLayout layout = LayOutPracticeWindow({1092, 614}, kFirstAttemptHandleWidth);
    // The toolbar band runs inside the 4-pixel frame (1092 - 8 = 1084 wide), from y 28 down to 79,
    // where the panels below begin.
    QCOMPARE(layout.toolbarBand, QRect(4, 28, 1084, 51));
    // Button places are relative to the band: the first four step 52 from x = 8, and the last two
    // are 44 wide with 8 between, counted from the band's right end (1032 and 980).
    QCOMPARE(layout.toolbarButtons[0].topLeft(), QPoint(8, 4));
    QCOMPARE(layout.toolbarButtons[3].topLeft(), QPoint(8 + 3 * 52, 4));
    QCOMPARE(layout.toolbarButtons[5].topLeft(), QPoint(1084 - 44 - 8, 4));
    QCOMPARE(layout.toolbarButtons[4].topLeft(), QPoint(1084 - 2 * 44 - 2 * 8, 4));
    // With no sheet widths given the sheet is 273 wide, and the score box lines up with it at 1092
    // - 273 = 819.
    QCOMPARE(layout.scoreBox.topLeft(), QPoint(1092 - 273, 4));
    // The sheet ends 4 pixels in from the right and the bottom: x 815, height 614 - 79 - 4 = 531.
    QCOMPARE(layout.answerSheet, QRect(1092 - 273 - 4, 79, 273, 614 - 79 - 4));
    // The handle strip, 7 wide with the first-attempt width, sits just left of the sheet at 808.
    QCOMPARE(layout.handleStrip, QRect(1092 - 273 - 4 - 7, 79, 7, 614 - 79 - 4));
    // The page viewer takes what is left: 1092 - 273 - 7 - 8 = 804 wide, and 25 shorter than the
    // sheet to leave room for the status strip.
    QCOMPARE(layout.pageViewer, QRect(4, 79, 1092 - 273 - 7 - 8, 614 - 79 - 25 - 4));
    // The title strip sits 4 in and 5 down within the viewer, and 24 narrower.
    QCOMPARE(layout.titleStrip, QRect(8, 79 + 5, layout.pageViewer.width() - 24, 25));
    QCOMPARE(layout.statusStrip, QRect(4, layout.pageViewer.bottom() + 1, 804, 25));
    // The page viewer and its strips end where the sheet and the frame do.
    QCOMPARE(layout.statusStrip.bottom(), layout.answerSheet.bottom());
    QCOMPARE(layout.pageViewer.right() + 1, layout.handleStrip.left());
}

void TestShellRules::practiceLayoutFollowsTheSize()
{
    // Width added to the window goes to the page viewer and its strips; the sheet, handle strip,
    // score box and the last two buttons move right by it, and the first four buttons stay put.
    const PracticeLayout before = LayOutPracticeWindow({800, 500}, kFirstAttemptHandleWidth);
    const PracticeLayout wider = LayOutPracticeWindow({900, 500}, kFirstAttemptHandleWidth);
    QCOMPARE(wider.pageViewer.width(), before.pageViewer.width() + 100);
    QCOMPARE(wider.titleStrip.width(), before.titleStrip.width() + 100);
    QCOMPARE(wider.statusStrip.width(), before.statusStrip.width() + 100);
    QCOMPARE(wider.answerSheet.x(), before.answerSheet.x() + 100);
    QCOMPARE(wider.handleStrip.x(), before.handleStrip.x() + 100);
    QCOMPARE(wider.scoreBox.x(), before.scoreBox.x() + 100);
    for (int n : {4, 5})
        QCOMPARE(wider.toolbarButtons[n].x(), before.toolbarButtons[n].x() + 100);
    for (int n : {0, 1, 2, 3})
        QCOMPARE(wider.toolbarButtons[n], before.toolbarButtons[n]);

    // Height added goes to the viewer, the sheet and the handle strip, and the status strip moves
    // down by it.
    const PracticeLayout taller = LayOutPracticeWindow({800, 600}, kFirstAttemptHandleWidth);
    QCOMPARE(taller.pageViewer.height(), before.pageViewer.height() + 100);
    QCOMPARE(taller.answerSheet.height(), before.answerSheet.height() + 100);
    QCOMPARE(taller.handleStrip.height(), before.handleStrip.height() + 100);
    QCOMPARE(taller.statusStrip.y(), before.statusStrip.y() + 100);

    // Minimised: nothing negative.
    const PracticeLayout tiny = LayOutPracticeWindow({30, 20}, kSecondAttemptHandleWidth);
    for (const QRect &rect : {tiny.answerSheet, tiny.pageViewer, tiny.titleStrip, tiny.statusStrip})
        QVERIFY(rect.width() >= 0 && rect.height() >= 0);
}

void TestShellRules::practiceLayoutWithSheetHidden()
{
    const QSize window(1092, 614);
    const PracticeLayout shown = LayOutPracticeWindow(window, kSecondAttemptHandleWidth);
    // WithAnswerSheetHidden reworks an existing layout for the same window size rather than laying
    // it out afresh.
    const PracticeLayout hidden = WithAnswerSheetHidden(shown, window);
    QCOMPARE(hidden.answerSheet.x(), 1092); // out of view
    // The handle strip, 8 wide with the second-attempt width, moves to the right frame edge: 1092
    // - 8 - 4 = 1080.
    QCOMPARE(hidden.handleStrip, QRect(1092 - 8 - 4, 79, 8, shown.handleStrip.height()));
    // The viewer widens to meet it, 1092 - 8 - 8 = 1076, and keeps its height.
    QCOMPARE(hidden.pageViewer.width(), 1092 - 8 - 8);
    QCOMPARE(hidden.statusStrip.width(), hidden.pageViewer.width());
    QCOMPARE(hidden.pageViewer.height(), shown.pageViewer.height());
}

void TestShellRules::sheetGivesWayBeforeThePage_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("preferred");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("page");
    // The page's design width is 805; the handle strip 7, the frame's edges 4 each.
    // clang-format off
    QTest::newRow("wide: the sheet as its rows need") << 1400 << 300 << 160 << 300 << 1400 - 300 - 7 - 8;
    // 1092 - 250 - 15 = 827 is still wide enough, so 250 is kept.
    QTest::newRow("1366 x 768: a narrow sheet leaves more") << 1092 << 250 << 160 << 250 << 827;
    // 1092 - 300 - 15 = 777 is short of 805, so the sheet shrinks to 1092 - 805 - 15 = 272 and the
    // page keeps 805.
    QTest::newRow("1366 x 768: a wide sheet gives way") << 1092 << 300 << 160 << 272 << 805;
    // 1000 - 805 - 15 = 180 lies between 160 and 300, so the sheet takes it.
    QTest::newRow("smaller: the sheet between its widths") << 1000 << 300 << 160 << 180 << 805;
    // 900 - 805 - 15 = 80 is below the minimum, so the sheet stops at 160 and the page takes the
    // loss: 725.
    QTest::newRow("smaller still: the sheet at its least") << 900 << 300 << 160 << 160 << 900 - 160 - 7 - 8;
    // With preferred equal to minimum the sheet stays 273 and the page gets 804, one short of its
    // design width.
    QTest::newRow("a sheet that cannot shrink") << 1092 << 273 << 273 << 273 << 804;
    // clang-format on
}

void TestShellRules::sheetGivesWayBeforeThePage()
{
    QFETCH(int, window);
    QFETCH(int, preferred);
    QFETCH(int, minimum);
    QFETCH(int, sheet);
    QFETCH(int, page);
    const PracticeLayout layout =
        LayOutPracticeWindow({window, 614}, kFirstAttemptHandleWidth, {preferred, minimum});
    QCOMPARE(layout.answerSheet.width(), sheet);
    QCOMPARE(layout.pageViewer.width(), page);
    QCOMPARE(layout.statusStrip.width(), page);
    // The sheet always meets the right frame edge; the two checks after this one require viewer,
    // handle strip and sheet to touch with no gap or overlap.
    QCOMPARE(layout.answerSheet.right(), window - 1 - kPracticeFrameEdge);
    QCOMPARE(layout.pageViewer.right() + 1, layout.handleStrip.left());
    QCOMPARE(layout.handleStrip.right() + 1, layout.answerSheet.left());
}

void TestShellRules::sheetShrinksFirstAsTheWindowDoes()
{
    // From a wide window to the smallest, a pixel at a time: while the sheet
    // can still give way, the page keeps its width; the score box stays
    // between Close and Back.
    const SheetWidths sheet{340, 150};
    // The smallest width comes from a sheet minimum of 150 and a status strip of 420.
    const int smallest = SmallestPracticeWindow(kFirstAttemptHandleWidth, 150, 420).width();
    PracticeLayout wider = LayOutPracticeWindow({1500, 614}, kFirstAttemptHandleWidth, sheet);
    // Each step compares a layout with the one a pixel wider.
    for (int w = 1499; w >= smallest; --w) {
        const PracticeLayout layout =
            LayOutPracticeWindow({w, 614}, kFirstAttemptHandleWidth, sheet);
        const int sheetLost = wider.answerSheet.width() - layout.answerSheet.width();
        const int pageLost = wider.pageViewer.width() - layout.pageViewer.width();
        // Exactly one pixel is lost per step, by the sheet or by the page, and neither gains; the
        // width is printed when this fails.
        QVERIFY2(sheetLost + pageLost == 1 && sheetLost >= 0 && pageLost >= 0,
                 qPrintable(QString::number(w)));
        // Once the page is below its design width and still shrinking, the sheet must already be
        // at its minimum.
        if (pageLost > 0 && layout.pageViewer.width() < kPageDesignWidth)
            QVERIFY2(layout.answerSheet.width() == sheet.minimum, qPrintable(QString::number(w)));
        // The score box keeps more than the button gap after button 3 and stays clear of button 4.
        QVERIFY(layout.scoreBox.left() > layout.toolbarButtons[3].right() + kToolbarButtonGap);
        QVERIFY(layout.scoreBox.right() < layout.toolbarButtons[4].left());
        wider = layout;
    }
}

void TestShellRules::smallestPracticeWindow_data()
{
    QTest::addColumn<int>("sheetMinimum");
    QTest::addColumn<int>("statusStrip");
    QTest::addColumn<QSize>("smallest");
    // clang-format off
    QTest::newRow("the status strip decides") << 160 << 500 << QSize(4 + 500 + 7 + 160 + 4, kMinimumResizeHeight);
    QTest::newRow("a wider sheet") << 260 << 500 << QSize(4 + 500 + 7 + 260 + 4, kMinimumResizeHeight);
    // 4 + 100 + 7 + 50 + 4 = 165 would fall below the resize minimum, which wins.
    QTest::newRow("never below the grip's least") << 50 << 100 << QSize(kMinimumResizeWidth, kMinimumResizeHeight);
    // clang-format on
}

void TestShellRules::smallestPracticeWindow()
{
    QFETCH(int, sheetMinimum);
    QFETCH(int, statusStrip);
    QFETCH(QSize, smallest);
    QCOMPARE(SmallestPracticeWindow(kFirstAttemptHandleWidth, sheetMinimum, statusStrip), smallest);
    // At that size the strip and the sheet have what they need.
    const PracticeLayout layout =
        LayOutPracticeWindow(smallest, kFirstAttemptHandleWidth, {sheetMinimum + 80, sheetMinimum});
    QVERIFY(layout.statusStrip.width() >= statusStrip);
    QCOMPARE(layout.answerSheet.width(), sheetMinimum);
    QVERIFY(layout.scoreBox.right() < layout.toolbarButtons[4].left());
    QVERIFY(layout.scoreBox.left() > layout.toolbarButtons[3].right());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestShellRules)
#include "tst_shell_rules.moc"
