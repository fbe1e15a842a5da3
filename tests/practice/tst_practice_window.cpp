// The practice window on the product's own bank, opened from the home window
// in a temporary working folder and driven by objectName as a pupil would.

#include "bank/teacher_quizzes.h"
#include "data/keyed_record_file.h"
#include "data/resources.h"
#include "dialog_answerer.h"
#include "home/home_window.h"
#include "home_window_fixture.h"
#include "practice/answer_box.h"
#include "practice/answer_checking.h"
#include "practice/answer_sheet.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "practice/status_strip.h"
#include "practice/voice.h"
#include "results/dates_and_times.h"
#include "results/pupils.h"
#include "results/result_files.h"
#include "shell/graphic_pixmaps.h"
#include "shell/practice_layout.h"
#include "test_support.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

// Puts the pointer there as a hand does: the window system tells the
// widgets it left and entered.
void PointerTo(const QPoint &global)
{
    QCursor::setPos(global);
    QCoreApplication::processEvents();
}

} // namespace

class TestPracticeWindow : public HomeWindowFixture
{
    Q_OBJECT

private:
    QString file(ResultFileKind kind, int subject = 1) const
    {
        return ResultFilePath(folder(), kind, subject, "QP");
    }
    template <typename T = QLabel> T *child(const QString &name) const
    {
        T *found = window()->findChild<T *>(name);
        if (!found)
            qWarning() << "no" << name;
        return found;
    }
    AnswerBox *box(int n) const { return child<AnswerBox>(QStringLiteral("FA%1").arg(n)); }
    AnswerBox *model(int n) const { return child<AnswerBox>(QStringLiteral("M%1").arg(n)); }
    MarkSign *firstMark(int n) const { return child<MarkSign>(QStringLiteral("FR%1").arg(n)); }
    MarkSign *secondMark(int n) const { return child<MarkSign>(QStringLiteral("SR%1").arg(n)); }
    bool shaded(AnswerBox *box) const
    {
        return box->palette().color(QPalette::Base) == QColor(192, 192, 255);
    }
    QStringList pageFiles() const
    {
        return QDir(folder()).entryList({"temppaper*"}, QDir::Files | QDir::Dirs);
    }
    const PracticeState &state() const { return window()->practiceState(); }
    // Where a widget of the window lies, in the window's coordinates.
    QRect placeOf(const QWidget *widget) const
    {
        return QRect(widget->mapTo(window(), QPoint(0, 0)), widget->size());
    }
    // The window as a practice window on a 1366 × 768 screen opens.
    void sizeAsOn1366x768()
    {
        window()->setGeometry(136, 76, 1092, 614);
        QTRY_COMPARE(window()->size(), QSize(1092, 614));
    }
    QStringList remaining() const
    {
        QStringList items;
        auto *list = child<QComboBox>("RemQns");
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }

    void clickHome(const QString &name)
    {
        QLabel *target = m_home->findChild<QLabel *>(name);
        QVERIFY2(target, qPrintable(name));
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // Opens paper `row` of topic `topic` of the subject on tab `tab`.
    // The first paper of a teacher's quiz of twenty questions, four a paper,
    // shown as the third subject: its pages are served from the cache.
    void openQuizPaper(const QString &question = "How many legs has animal %1? {#4}")
    {
        const QString data = m_dir->filePath("data");
        QString quiz = "$CATEGORY: Animals\n";
        for (int k = 1; k <= 20; ++k)
            quiz += '\n' + question.arg(k) + '\n';
        WriteBytes(m_dir->filePath("animals.gift"), quiz.toUtf8());
        QVERIFY(AddTeacherQuiz(data, m_dir->filePath("animals.gift"), {}, false).ok());
        QVERIFY(ShowTeacherQuiz(data, "animals").ok());
        m_home = std::make_unique<HomeWindow>(PupilFolder(data, "pupil-1"));
        m_home->setPupil(data, Pupil{"pupil-1", "Ann"}, false);
        QVERIFY(m_home->startUp());
        m_home->show();
        open(3, 1, 1);
        QCOMPARE(state().QuestionCount(), 4);
    }
    // The file the open window's teacher's page or table `number` is served from.
    QString servedFile(int number) const
    {
        const QString path = m_home->configuration().servedFiles.value(number);
        [&] { QVERIFY2(QFile::exists(path), qPrintable(path)); }();
        return path;
    }
    void open(int tab, int topic, int row)
    {
        clickHome(QStringLiteral("Tab0%1").arg(tab));
        clickHome(QStringLiteral("Topic%1").arg(topic));
        clickHome(QStringLiteral("P%1a").arg(row));
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void click(const QString &name)
    {
        QLabel *target = child(name);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // Whether the label shows that picture of the Graphics folder.
    bool shows(const QString &name, const QString &picture) const
    {
        return child(name)->pixmap().toImage() ==
               GraphicPixmaps(folder()).pixmap(picture).toImage();
    }
    // Puts the pointer on the middle of the window's widget, as a hand does.
    void pointTo(const QString &name) const
    {
        QWidget *target = child<QWidget>(name);
        PointerTo(target->mapToGlobal(target->rect().center()));
    }
    void type(int n, const QString &text)
    {
        box(n)->clear();
        QTest::keyClicks(box(n), text);
    }
    QStringList answersRecord(int paper, int subject = 1) const
    {
        Result<QString> line =
            ReadRecordLine(file(ResultFileKind::FirstAnswers, subject), QString::number(paper));
        return line ? line->mid(6).split('>') : QStringList{"<unreadable>"};
    }
    QString marksField(const QString &key, int paper) const
    {
        Result<QStringList> fields = ReadPaperRecordFields(file(ResultFileKind::Marks), key, 25);
        return fields ? fields.value()[paper - 101] : "<unreadable>";
    }
    qint64 storedTime(int paper) const
    {
        return ReadTimeTaken(marksField("LTM", paper)).value_or(-1);
    }
    void setStoredTime(int paper, const QString &time)
    {
        Result<std::array<QStringList, 6>> read = ReadMarkLists(file(ResultFileKind::Marks), 25);
        QVERIFY(read.ok());
        std::array<QStringList, 6> lists = read.value();
        lists[TimesTaken][paper - 101] = time;
        QVERIFY(SaveSixRecords(lists, kMarksKeys, 25, file(ResultFileKind::Marks)).ok());
    }
    // Answers every question: the expected answer, except for the slots listed.
    void answerAll(const QSet<int> &wrongSlots)
    {
        const int questions = state().QuestionCount();
        for (int q = 1; q <= questions; ++q) {
            const int offset = state().SlotOffset(q);
            for (int n = 1; n <= state().slotCounts[q - 1]; ++n) {
                const int slot = offset + n;
                const QString expected = state().expectedAnswers[slot - 1];
                box(n)->setText(wrongSlots.contains(slot) ? QString(expected == "1" ? "2" : "1")
                                                          : expected);
            }
            if (q < questions)
                window()->goToQuestion(q + 1);
        }
    }
    void markAnswering(bool yes)
    {
        m_dialogs->answer({yes});
        click("ToolBar02");
        QTRY_COMPARE(m_dialogs->pending(), 0);
    }
    // Vocabulary, paper 3 answered with the given questions wrong, marked and
    // closed: ready for its second try.
    void markWithWrong(const QSet<int> &wrongSlots)
    {
        open(1, 2, 3);
        answerAll(wrongSlots);
        markAnswering(true);
        QTRY_COMPARE(state().marked, true);
        QPointer<PracticeWindow> first = window();
        click("ToolBar04");
        QTRY_VERIFY(!first);
    }

private slots:
    void initTestCase() { PracticeWindow::setMarkingStepMs(15); }
    void init()
    {
        setUpWindowTest();
        start();
    }
    void cleanup()
    {
        tearDownWindowTest();
        PracticeWindow::setClockSource({});
    }

    void opensThePaperChosen();
    void nextAndBackMoveAndStore();
    void remainingListAndAnsweredCount();
    void answerSheetIsSizedForAChild_data();
    void answerSheetIsSizedForAChild();
    void marksAreToldApartByColourAndShape_data();
    void marksAreToldApartByColourAndShape();
    void sheetGivesWayWhenTheWindowIsMadeSmall();
    void smallestWindowKeepsEveryControlWhole();
    void titleBarDoubleClickMaximises();
    void savedPaperReopensWithItsAnswers();
    void closingAsksAndKeepsThePageAnswers();
    void aChoiceBoxTakesDigitsOnly();
    void aChoicesRightAnswerHasItsWords();
    void readToMeReadsTheQuestion();
    void theClockCountsOnlyWhileThePupilCanWork();
    void markingRecordsAndLocks();
    void answeringNoLeavesThePaperUnmarked();
    void clockGoesOnFromEarlierSittings();
    void toolbarLooksFollowThePointer();
    void nothingRepeatsWhileThePupilRests();
    void failedWriteKeepsTheAnswers();
    void saveFailureIsToldOnceAndMarked();
    void openingAnotherPaperClosesThisOne();
    void erasingResultsClosesTheOpenPaper();
    void pageShowsItsPicture();
    void newPaperNeverShowsTheLastPapersPage();
    void pageThatCannotBeWrittenIsExplained();
    void answerBoxesKeepWhatTheFilesHold();
    void printingWithoutPrinterSavesAPdf();
    void answerSheetSlidesOutAndBack();
    void failedMarkingLeavesThePaperOpen();
    void pagesReachNothingBeyondThemselves();
    void seventeenOfTwentyTriedAgain();
    void aSecondTryGoesOnToWhatIsStillToMend();
    void wholePaperFromTheKeyboard();
    void questionsAreSaidOnArrival();
    void questionsTakenAwayWhileOpenAreTold();
    void pageWithoutSpokenWordsIsReadAsShown();
    void everyControlHasAName();
};

void TestPracticeWindow::opensThePaperChosen()
{
    open(1, 2, 3); // English, Vocabulary, paper 3: paper 108
    QCOMPARE(m_home->state().paperNumber, 108);
    QCOMPARE(window()->objectName(), "Test1");
    QCOMPARE(window()->windowTitle(), "Vocabulary - Paper 3");
    QCOMPARE(child("Title")->text(), "Vocabulary - Paper 3");
    QCOMPARE(child("QnTitle")->text(), "Question 1");
    QCOMPARE(child("lblAnsweredQ")->text(), "Answered 0 of 20");
    // The clock reads as every time does, before its first tick too.
    QVERIFY2(QRegularExpression("^[0-9]:[0-5][0-9]:[0-5][0-9]$")
                 .match(child("lblClock")->text())
                 .hasMatch(),
             qPrintable(child("lblClock")->text()));
    QCOMPARE(child("PScoring")->text(), QString());
    // Not marked: words, not an empty box that looks like a button.
    QVERIFY(child("PaperSum")->pixmap().isNull());
    QCOMPARE(child("PaperSum")->text(), "No score yet");
    QCOMPARE(state().marked, false);
    QCOMPARE(remaining().size(), 20);
    QVERIFY(child<QWidget>("Frame1")->isVisible());
    QVERIFY(!child<QWidget>("Frame2")->isVisible());
    QVERIFY(!child("QL1")->isVisible());   // one box needs no letter
    QCOMPARE(box(1)->maxLength(), 1);      // an option number
    QCOMPARE(model(1)->text(), QString()); // no answer key, not even hidden
    QCOMPARE(pageFiles(), QStringList{"temppaper" + state().questionIds[0] + ".mht"});
    // Four fifths of the screen a tenth in from its corner, never smaller than
    // all it shows needs, nor off the screen.
    const QRect screen = window()->screen()->geometry();
    const int width = std::max(screen.width() * 8 / 10, window()->minimumWidth());
    QCOMPARE(window()->geometry(), QRect(std::min(screen.width() / 10, screen.width() - width),
                                         screen.height() / 10, width, screen.height() * 8 / 10));

    m_dialogs->answer({true}); // the open paper gives way
    open(1, 3, 1);             // Grammar Cloze, paper 1: three pages of five gaps
    QCOMPARE(window()->windowTitle(), "Grammar Cloze - Paper 1");
    QCOMPARE(child("lblAnsweredQ")->text(), "Answered 0 of 15");
    QCOMPARE(remaining(), (QStringList{"1", "2", "3"}));
    for (int n = 1; n <= 20; ++n)
        QCOMPARE(child<QWidget>(QStringLiteral("Frame%1").arg(n))->isVisible(), n <= 5);
    QCOMPARE(child("QL1")->text(), "(a)");
    QVERIFY(child("QL1")->isVisible());
    QCOMPARE(child("QL5")->text(), "(e)");
    const QRect first = child<QWidget>("Frame1")->geometry();
    QCOMPARE(child<QWidget>("Frame2")->y(), first.bottom() + 1 + 7); // 105 twips apart
    QCOMPARE(box(1)->maxLength(), 0);
}

void TestPracticeWindow::nextAndBackMoveAndStore()
{
    open(1, 2, 3);
    QVERIFY(!child("ToolBar05")->isEnabled()); // Back on question 1
    QVERIFY(child("ToolBar06")->isEnabled());
    type(1, "4");
    click("ToolBar06");
    click("lblTB06"); // the caption does what its button does
    QCOMPARE(child("QnTitle")->text(), "Question 3");
    const QString third = state().questionIds[2];
    QCOMPARE(pageFiles(), QStringList{"temppaper" + third + ".mht"});

    click("ToolBar06");
    QCOMPARE(child("QnTitle")->text(), "Question 4");
    QCOMPARE(state().questionOnShow, 4);
    QVERIFY(!QFile::exists(QDir(folder()).filePath("temppaper" + third + ".mht")));
    QCOMPARE(pageFiles(), QStringList{"temppaper" + state().questionIds[3] + ".mht"});
    QCOMPARE(answersRecord(108).mid(0, 3), (QStringList{"4", "", ""}));
    QCOMPARE(QApplication::focusWidget(), box(1));

    type(1, "2");
    click("ToolBar05");
    QCOMPARE(child("QnTitle")->text(), "Question 3");
    QCOMPARE(answersRecord(108)[3], "2");
    QCOMPARE(box(1)->text(), QString());

    window()->goToQuestion(20);
    QVERIFY(!child("ToolBar06")->isEnabled()); // Next on the last question
    QVERIFY(child("ToolBar05")->isEnabled());
    QTest::mouseClick(child("lblTB06"), Qt::LeftButton); // nor its caption
    QCOMPARE(state().questionOnShow, 20);
}

void TestPracticeWindow::remainingListAndAnsweredCount()
{
    open(1, 3, 1); // 3 pages of 5 gaps
    QLabel *count = child("lblAnsweredQ");
    QTest::keyClicks(box(1), "went");
    // Counted as it is typed, though stored only when the page is left.
    QCOMPARE(count->text(), "Answered 1 of 15");
    QCOMPARE(QAccessible::queryAccessibleInterface(count)->text(QAccessible::Name),
             "Answered 1 of 15");
    QCOMPARE(state().givenAnswers[0], QString());
    for (int n = 2; n <= 5; ++n)
        type(n, "word");
    QCOMPARE(count->text(), "Answered 5 of 15");
    QCOMPARE(remaining(), (QStringList{"2", "3"}));
    type(3, "   "); // only spaces: still to do, yet answered
    QCOMPARE(count->text(), "Answered 5 of 15");
    QCOMPARE(remaining(), (QStringList{"1", "2", "3"}));
    QTest::keyClick(box(5), Qt::Key_Backspace);
    QTest::keyClick(box(5), Qt::Key_Backspace);
    QCOMPARE(count->text(), "Answered 5 of 15"); // "wo" is an answer still
    QCOMPARE(answersRecord(111), QStringList(15));
    auto *list = child<QComboBox>("RemQns");
    emit list->activated(1); // question 2 from the list
    QCOMPARE(state().questionOnShow, 2);
    QCOMPARE(state().givenAnswers.mid(0, 5), (QStringList{"went", "word", "   ", "word", "wo"}));
    QCOMPARE(remaining(), (QStringList{"1", "2", "3"}));
    QCOMPARE(count->text(), "Answered 5 of 15");

    window()->goToQuestion(1);
    type(3, "went");
    window()->goToQuestion(1); // the current question again: its page anew
    QCOMPARE(remaining(), (QStringList{"2", "3"}));
    QCOMPARE(pageFiles().size(), 1);
    type(2, "");
    window()->goToQuestion(3);
    QCOMPARE(remaining(), (QStringList{"1", "2", "3"}));
}

void TestPracticeWindow::answerSheetIsSizedForAChild_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("row");
    // clang-format off
    QTest::newRow("an option number") << 1 << 2 << 3;
    QTest::newRow("five gaps") << 1 << 3 << 1;
    QTest::newRow("a sentence") << 1 << 5 << 1;
    QTest::newRow("a number") << 2 << 1 << 1;
    QTest::newRow("questions on a graph") << 2 << 4 << 1;
    // clang-format on
}

// The boxes, their letters and borders as a child of seven needs them, in
// the window a 1366 × 768 screen gets.
void TestPracticeWindow::answerSheetIsSizedForAChild()
{
    QFETCH(int, tab);
    QFETCH(int, topic);
    QFETCH(int, row);
    open(tab, topic, row);
    sizeAsOn1366x768();
    auto *sheet = child<QWidget>("AnsBox");
    const int slotCount = state().slotCounts[0];
    for (int n = 1; n <= slotCount; ++n) {
        const QString which = QStringLiteral("box %1").arg(n);
        AnswerBox *answer = box(n);
        QVERIFY2(answer->height() >= 26, qPrintable(which));
        QVERIFY2(QFontInfo(answer->font()).pixelSize() >= kAnswerTextPixels, qPrintable(which));
        // The text fills a line of the box rather than sitting in a corner of it.
        const int line = QFontMetrics(answer->font()).height();
        QVERIFY2(answer->longForm() || line * 10 >= answer->height() * 6, qPrintable(which));
        QVERIFY2(sheet->rect().contains(QRect(answer->mapTo(sheet, QPoint()), answer->size())),
                 qPrintable(which));

        auto *frame = child<SlotFrame>(QStringLiteral("Frame%1").arg(n));
        QVERIFY2(frame->border() &&
                     frame->border()->contains(answer->geometry().adjusted(-1, -1, 1, 1)),
                 qPrintable(which));
        QLabel *letter = child(QStringLiteral("QL%1").arg(n));
        QCOMPARE(letter->isVisible(), slotCount > 1);
        QCOMPARE(QFontInfo(letter->font()).pixelSize(), QFontInfo(answer->font()).pixelSize());
        QVERIFY2(letter->x() + QFontMetrics(letter->font()).horizontalAdvance(letter->text()) <
                     frame->border()->left(),
                 qPrintable(which)); // not touching the box
        QVERIFY2(firstMark(n)->x() > frame->border()->right(), qPrintable(which));
        if (n > 1) {
            const QRect above = child<QWidget>(QStringLiteral("Frame%1").arg(n - 1))->geometry();
            QVERIFY2(frame->y() > above.bottom(), qPrintable(which));
        }
    }

    // A border is seen, that of the box with the focus most.
    QCOMPARE(QApplication::focusWidget(), box(1));
    auto borderColour = [this](int n) {
        auto *frame = child<SlotFrame>(QStringLiteral("Frame%1").arg(n));
        const QImage drawn = frame->grab().toImage();
        const QRect border = *frame->border();
        return drawn.pixelColor(border.left() + 1, border.center().y());
    };
    QVERIFY(child<SlotFrame>("Frame1")->highlighted());
    const QColor focused = borderColour(1);
    QVERIFY2(focused.red() > 200 && focused.blue() < 100, qPrintable(focused.name()));
    if (slotCount > 1) {
        QVERIFY(!child<SlotFrame>("Frame2")->highlighted());
        QVERIFY2(borderColour(2).lightness() < 170, qPrintable(borderColour(2).name()));
    }
}

void TestPracticeWindow::marksAreToldApartByColourAndShape_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("green");
    QTest::addColumn<bool>("red");
    // clang-format off
    QTest::newRow("right") << MarkRight << "right" << true << false;
    QTest::newRow("wrong") << MarkWrong << "wrong" << false << true;
    QTest::newRow("not marked") << QString() << QString() << false << false;
    // clang-format on
}

void TestPracticeWindow::marksAreToldApartByColourAndShape()
{
    QFETCH(QString, mark);
    QFETCH(QString, said);
    QFETCH(bool, green);
    QFETCH(bool, red);
    auto drawn = [](const QString &stored) {
        MarkSign sign(QStringLiteral("FR1"), nullptr);
        sign.setMark(stored);
        return sign.grab().toImage();
    };
    auto count = [](const QImage &image, auto test) {
        int found = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                found += test(image.pixelColor(x, y));
        }
        return found;
    };
    const QImage image = drawn(mark);
    const int greens = count(image, [](QColor c) { return c.green() > c.red() + 60; });
    const int reds = count(image, [](QColor c) { return c.red() > c.green() + 80; });
    QCOMPARE(greens > 20, green);
    QCOMPARE(reds > 20, red);

    MarkSign sign(QStringLiteral("FR1"), nullptr);
    sign.setMark(mark);
    QCOMPARE(QAccessible::queryAccessibleInterface(&sign)->text(QAccessible::Name), said);

    // Without their colours, the tick and the cross still differ in shape.
    const QImage tick = drawn(MarkRight).convertToFormat(QImage::Format_Grayscale8);
    const QImage cross = drawn(MarkWrong).convertToFormat(QImage::Format_Grayscale8);
    const QColor paper = tick.pixelColor(0, 0);
    const int differ = count(tick, [&, x = 0, y = 0](QColor c) mutable {
        const bool inkHere = c != paper;
        const bool inkThere = cross.pixelColor(x, y) != paper;
        if (++x == tick.width())
            x = 0, ++y;
        return inkHere != inkThere;
    });
    QVERIFY2(differ > 40, qPrintable(QString::number(differ)));
}

void TestPracticeWindow::sheetGivesWayWhenTheWindowIsMadeSmall()
{
    open(1, 3, 1); // five gaps
    sizeAsOn1366x768();
    auto *sheet = child<QWidget>("AnsBox");
    auto *viewer = child<QWidget>("brwWebBrowser");
    const int sheetWidth = sheet->width();
    QVERIFY(viewer->width() >= kPageDesignWidth);

    // A little smaller: the mostly empty sheet gives way, not the page.
    window()->resize(1020, 614);
    QVERIFY2(sheet->width() < sheetWidth, qPrintable(QString::number(sheet->width())));
    QCOMPARE(viewer->width(), kPageDesignWidth);
    QCOMPARE(box(1)->width() + placeOf(box(1)).left() < placeOf(sheet).right(), true);

    // Larger: the sheet as its rows need it, the page has the rest.
    window()->resize(1400, 614);
    QCOMPARE(sheet->width(), sheetWidth);
    QCOMPARE(placeOf(sheet).right(), window()->width() - 1 - kPracticeFrameEdge);
}

// At the least size the grip allows, every control shows whole: nothing of
// the status strip, the toolbar or the answer sheet cut or overlapping.
void TestPracticeWindow::smallestWindowKeepsEveryControlWhole()
{
    open(1, 3, 1);
    window()->findChild<StatusStrip *>()->showNotSaved(QStringLiteral("The disk is full."));
    window()->resize(100, 100);
    QCOMPARE(window()->size(), window()->minimumSize());
    QVERIFY(window()->width() <= 800); // still fits a small screen

    const QRect inside = window()->rect().adjusted(4, 0, -4, -4);
    auto *strip = child<QWidget>("RemQnsBG");
    QRect previous;
    for (const char *name : {"Bot1", "Bot2", "Bot3", "TxtRem"}) {
        const QRect box = placeOf(child<QWidget>(name));
        QVERIFY2(placeOf(strip).contains(box), name);
        QVERIFY2(!box.intersects(previous), name);
        previous = box;
    }
    QVERIFY(placeOf(child<QWidget>("RemQns")).intersected(placeOf(child<QWidget>("TxtRem"))) ==
            placeOf(child<QWidget>("RemQns")));
    QVERIFY(placeOf(strip).contains(placeOf(child<QWidget>("lblNotSaved"))));
    QVERIFY(!placeOf(child<QWidget>("lblNotSaved")).intersects(previous));
    // Each text with room either side, clear of its box's edges.
    for (const char *name : {"lblClock", "lblDate", "lblAnsweredQ", "TxtRemlbl"}) {
        QLabel *label = child(name);
        const int text = QFontMetrics(label->font()).horizontalAdvance(label->text());
        const QRect box = placeOf(label->parentWidget());
        QVERIFY2(text + 8 <= box.width(), name);
        QVERIFY2(placeOf(label).left() +
                         (label->alignment() & Qt::AlignLeft ? 0 : (label->width() - text) / 2) >=
                     box.left() + 4,
                 name);
    }
    for (const char *name : {"ToolBar01", "ToolBar04", "ToolBar05", "ToolBar06", "PaperSum"})
        QVERIFY2(inside.contains(placeOf(child<QWidget>(name))), name);
    QVERIFY(placeOf(child<QWidget>("PaperSum")).left() >
            placeOf(child<QWidget>("ToolBar04")).right());
    QVERIFY(placeOf(child<QWidget>("PaperSum")).right() <
            placeOf(child<QWidget>("ToolBar05")).left());
    auto *sheet = child<QWidget>("AnsBox");
    QVERIFY(inside.contains(placeOf(sheet)));
    // The rows scroll when the sheet is shorter than they are: each row can
    // be scrolled to, and is whole beside the scroll bar, with room for its
    // border.
    auto *rows = sheet->findChild<QScrollArea *>();
    QVERIFY(rows);
    const QRect reach(QPoint(), QSize(rows->viewport()->width(), rows->widget()->height()));
    for (int n = 1; n <= 5; ++n) {
        for (const QWidget *part :
             {static_cast<const QWidget *>(box(n)), static_cast<const QWidget *>(firstMark(n))}) {
            const QRect place(part->mapTo(rows->widget(), QPoint()), part->size());
            QVERIFY2(reach.contains(place.adjusted(-3, 0, 3, 0)), qPrintable(QString::number(n)));
        }
    }
}

void TestPracticeWindow::titleBarDoubleClickMaximises()
{
    open(1, 2, 3);
    const QRect normal = window()->geometry();
    QTest::mouseDClick(child("BTopCentre"), Qt::LeftButton);
    QTRY_VERIFY(window()->isMaximized());
    QTest::mouseDClick(child("Title"), Qt::LeftButton);
    QTRY_VERIFY(!window()->isMaximized());
    QCOMPARE(window()->size(), normal.size());
}

void TestPracticeWindow::savedPaperReopensWithItsAnswers()
{
    open(1, 2, 3);
    type(1, "3");
    click("ToolBar06");
    type(1, "1");
    m_dialogs->answer({true});
    click("ToolBar01");
    QCOMPARE(m_dialogs->last(), "Quillmark: Paper saved");
    QCOMPARE(answersRecord(108).mid(0, 3), (QStringList{"3", "1", ""}));

    QPointer<PracticeWindow> first = window();
    m_dialogs->answer({true});
    click("ToolBar04");
    QTRY_VERIFY(!first);
    QVERIFY(pageFiles().isEmpty());

    // It goes on where it stopped: at the first question still to answer,
    // with the answers given before.
    open(1, 2, 3);
    QCOMPARE(state().questionOnShow, 3);
    QCOMPARE(child("QnTitle")->text(), "Question 3");
    QCOMPARE(remaining().mid(0, 2), (QStringList{"3", "4"}));
    QCOMPARE(remaining().size(), 18);
    window()->goToQuestion(1);
    QCOMPARE(box(1)->text(), "3");
    window()->goToQuestion(2);
    QCOMPARE(box(1)->text(), "1");
}

// A pupil who types the choice's words in its box is told to type its
// number; the letters never go in, and a digit does.
void TestPracticeWindow::aChoiceBoxTakesDigitsOnly()
{
    open(1, 1, 1); // Grammar, paper 1: a choice on each page
    QCOMPARE(state().answerTypes.value(0), "Q");
    box(1)->setFocus();
    QTest::keyClicks(box(1), "friend");
    QCOMPARE(box(1)->text(), QString());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), "Type the number of your answer.");
    // Said with the box's part of the question, as its page ends its
    // choices: on arriving, with its name, and as its description after.
    const QString said = box(1)->accessibleName() + ' ' + box(1)->accessibleDescription();
    QVERIFY2(said.contains("Type the number of your answer."), qPrintable(said));
    QTest::keyClicks(box(1), "2");
    QCOMPARE(box(1)->text(), "2");
}

// On a second try, the right answer of a numbered choice comes with the
// choice's words: its number alone means little.
void TestPracticeWindow::aChoicesRightAnswerHasItsWords()
{
    openQuizPaper("Which one is an animal (%1)? {~a table =a cat ~a spoon}");
    QCOMPARE(state().answerTypes.value(0), "Q");
    for (int q = 1; q <= 4; ++q) {
        window()->goToQuestion(q);
        type(1, "1");
    }
    m_dialogs->answer({true});
    click("ToolBar02");
    QTRY_VERIFY(state().marked);
    QPointer<PracticeWindow> first = window();
    click("ToolBar04");
    QTRY_VERIFY(!first);

    clickHome("P1b");
    QVERIFY(window());
    type(1, "3");
    m_dialogs->answer({true});
    click("ToolBar02");
    QTRY_VERIFY(state().marked);
    window()->goToQuestion(1);
    QVERIFY(model(1)->isVisible());
    QCOMPARE(model(1)->text(), "2 \u2013 a cat");
    QVERIFY2(box(1)->accessibleName().endsWith("right answer choice 2, a cat"),
             qPrintable(box(1)->accessibleName()));
}

// Read to me: the button, F5 and Ctrl+R read the question on show from the
// focused box's part, and stop it again; another page stops it. With no
// speech service the family is told what to install.
void TestPracticeWindow::readToMeReadsTheQuestion()
{
    QStringList read;
    Voice::listenInstead([&read](const QString &text) { read << text; });
    auto restore = qScopeGuard([] { Voice::listenInstead({}); });
    open(1, 1, 1); // Grammar, paper 1: a choice on each page
    QLabel *button = child("ToolBar07");
    QVERIFY(button->isVisible());
    QCOMPARE(button->toolTip(), "Read to me (F5)");
    QVERIFY(button->x() > child("ToolBar04")->x()); // beside Close, clear of Back
    QVERIFY(button->geometry().right() < child("PaperSum")->x());

    box(1)->setFocus();
    QTest::keyClick(box(1), Qt::Key_F5);
    QCOMPARE(read.size(), 1);
    QVERIFY2(read[0].startsWith("Which is the correct plural of box?"), qPrintable(read[0]));
    QVERIFY2(read[0].contains("Choice 2: "), qPrintable(read[0]));
    QVERIFY(read[0].endsWith("Type the number of your answer."));
    QVERIFY(Voice::shared()->reading());
    QTest::keyClick(box(1), Qt::Key_R, Qt::ControlModifier); // again: quiet
    QVERIFY(!Voice::shared()->reading());
    QCOMPARE(read.size(), 1);

    click("ToolBar07");
    QCOMPARE(read.size(), 2);
    window()->goToQuestion(2); // another page
    QVERIFY(!Voice::shared()->reading());
    // The speaker beside a box, for the pointer alone: the box's part, here
    // the whole of a page of one box.
    QLabel *speaker = child("RA1");
    QVERIFY(speaker->isVisible());
    QCOMPARE(speaker->focusPolicy(), Qt::NoFocus);
    QVERIFY(speaker->x() > box(1)->geometry().right());
    QTest::mouseClick(speaker, Qt::LeftButton);
    QCOMPARE(read.size(), 3);
    QVERIFY(read[2].endsWith("Type the number of your answer."));

    window()->activateWindow();
    QTRY_VERIFY(window()->isActiveWindow());
    const int told = int(m_dialogs->seen().size());
    emit Voice::shared()->unavailable(VoiceMissingMessage());
    QTRY_COMPARE(int(m_dialogs->seen().size()), told + 1);
    QVERIFY(m_dialogs->last().contains("speech-dispatcher"));
}

// A paper's time counts only while the pupil can work on it: on a clock the
// test turns, the time minimised, behind another window or waiting for a
// page adds nothing.
void TestPracticeWindow::theClockCountsOnlyWhileThePupilCanWork()
{
    qint64 now = 1000;
    PracticeWindow::setClockSource([&now] { return now; });
    open(1, 2, 3);
    auto *viewer = child<PageViewer>("brwWebBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(viewer->pageSettled(), 20000);
    QTRY_VERIFY(window()->isActiveWindow());
    now += 10'000; // counted

    window()->showMinimized();
    QTRY_VERIFY(window()->isMinimized());
    now += 60'000;
    window()->showNormal();
    QTRY_VERIFY(!window()->isMinimized());
    window()->activateWindow();
    QTRY_VERIFY(window()->isActiveWindow());
    now += 5'000; // counted

    // Another window in front.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!window()->isActiveWindow());
    now += 120'000;
    window()->activateWindow();
    QTRY_VERIFY(window()->isActiveWindow());

    // The next page on its way: nothing to read yet.
    window()->goToQuestion(2);
    QVERIFY(!viewer->pageSettled());
    now += 30'000;
    QTRY_VERIFY_WITH_TIMEOUT(viewer->pageSettled(), 20000);
    now += 1'000; // counted

    type(1, "4");
    m_dialogs->answer({true});
    click("ToolBar01"); // Save, with the time so far
    QCOMPARE(m_dialogs->last(), "Quillmark: Paper saved");
    QCOMPARE(storedTime(108), 16'000);
}

void TestPracticeWindow::closingAsksAndKeepsThePageAnswers()
{
    open(1, 2, 3);
    type(1, "2"); // typed on the page on show, never moved from
    m_dialogs->answer({false});
    click("imgProgClose");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->last(), "Close Practice: Confirm?");
    QVERIFY(window());
    QCOMPARE(box(1)->text(), "2");

    QPointer<PracticeWindow> open = window();
    m_dialogs->answer({true});
    click("ToolBar04");
    QTRY_VERIFY(!open);
    QCOMPARE(m_dialogs->seen().size(), 2);
    QCOMPARE(answersRecord(108)[0], "2");
    QVERIFY(pageFiles().isEmpty());
}

void TestPracticeWindow::markingRecordsAndLocks()
{
    open(1, 2, 3);
    answerAll({4, 9, 17});
    QCOMPARE(state().questionOnShow, 20);
    m_dialogs->answer({true});
    click("ToolBar02");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->last(), "Marking: Do you want to mark your practice now?");

    // The animation: cells appear one by one while the window takes no input.
    QVERIFY(window()->isMarking());
    QVERIFY(child("fmeMark")->isVisible());
    QTest::mouseClick(child("ToolBar05"), Qt::LeftButton);
    QCOMPARE(state().questionOnShow, 20);
    QTRY_VERIFY(!window()->isMarking());
    QVERIFY(!child("fmeMark")->isVisible());

    QCOMPARE(state().marked, true);
    QCOMPARE(child("PScoring")->text(), "85");
    QVERIFY(!child("PaperSum")->pixmap().isNull());
    QCOMPARE(m_home->findChild<QLabel *>("MSA3")->text(), "85"); // at once, beside the paper
    QCOMPARE(marksField("FSE", 108), "85");
    QCOMPARE(marksField("FST", 108), "1");
    QVERIFY(marksField("LTM", 108).startsWith("0:00:"));
    QCOMPARE(marksField("CDD", 108), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(child("ETime")->text(),
             QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    QCOMPARE(ReadRecordLine(file(ResultFileKind::Trend), "TRD").value(), "#TRD#>85");
    QVERIFY(child("LTime")->isVisible());
    QVERIFY(!child("lblClock")->isVisible());
    QVERIFY(!child<QWidget>("TxtRem")->isVisible());
    QVERIFY(box(1)->isReadOnly());
    QCOMPARE(firstMark(1)->mark(), MarkRight);
    QVERIFY(child("FR1")->isVisible());
    QVERIFY(!child("ToolBar01")->isEnabled());
    QVERIFY(!child("ToolBar02")->isEnabled());
    window()->goToQuestion(17);
    QCOMPARE(firstMark(1)->mark(), MarkWrong);

    // Closed with nothing asked, once marked; reopened: marked, read-only,
    // nothing asked.
    QPointer<PracticeWindow> marked = window();
    click("ToolBar04");
    QTRY_VERIFY(!marked);
    QCOMPARE(m_home->findChild<QLabel *>("MSA3")->text(), "85");
    open(1, 2, 3);
    QCOMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->seen().size(), 1);
    QVERIFY(box(1)->isReadOnly());
    QVERIFY(child("FR1")->isVisible());
    QCOMPARE(child("PScoring")->text(), "85");
    QCOMPARE(child("LTime")->text(), marksField("LTM", 108));
    window()->goToQuestion(4);
    QCOMPARE(firstMark(1)->mark(), MarkWrong);
}

void TestPracticeWindow::clockGoesOnFromEarlierSittings()
{
    constexpr qint64 kEarlier = (41 * 60 + 7) * 1000;
    open(1, 2, 3);
    type(1, "3");
    m_dialogs->answer({true});
    click("ToolBar01");
    QCOMPARE(m_dialogs->last(), "Quillmark: Paper saved");
    QVERIFY(storedTime(108) >= 0 && storedTime(108) < kEarlier);
    QCOMPARE(marksField("FST", 108), "0");
    QPointer<PracticeWindow> first = window();
    m_dialogs->answer({true});
    click("ToolBar04");
    QTRY_VERIFY(!first);

    // As a first sitting of 41 minutes would have left it.
    setStoredTime(108, "0:41:07");
    open(1, 2, 3);
    // At once, not from the clock's first tick.
    QVERIFY2(ReadTimeTaken(child("lblClock")->text()).value_or(-1) >= kEarlier,
             qPrintable(child("lblClock")->text()));
    // It goes on by itself, second after second.
    for (int turn = 0; turn < 2; ++turn) {
        const QString before = child("lblClock")->text();
        QTRY_VERIFY(child("lblClock")->text() != before);
    }
    const qint64 shown = ReadTimeTaken(child("lblClock")->text()).value_or(-1);
    QVERIFY2(shown > kEarlier && shown < 2 * kEarlier, qPrintable(child("lblClock")->text()));
    QPointer<PracticeWindow> second = window();
    m_dialogs->answer({true});
    click("ToolBar04"); // closing stores the answers, and the time with them
    QTRY_VERIFY(!second);
    const qint64 afterTwo = storedTime(108);
    QVERIFY2(afterTwo >= kEarlier && afterTwo < 2 * kEarlier, qPrintable(marksField("LTM", 108)));

    open(1, 2, 3);
    markAnswering(true);
    QTRY_COMPARE(state().marked, true);
    QVERIFY(storedTime(108) >= afterTwo && storedTime(108) < 2 * kEarlier);
    QCOMPARE(child("LTime")->text(), marksField("LTM", 108));
}

void TestPracticeWindow::answeringNoLeavesThePaperUnmarked()
{
    open(1, 2, 3);
    type(1, "1");
    markAnswering(false);
    QCOMPARE(m_dialogs->last(), "Marking: You have not answered all the questions.  Do you "
                                "still want to mark your practice?");
    QCOMPARE(state().marked, false);
    QCOMPARE(answersRecord(108)[0], "1");
    QCOMPARE(marksField("FST", 108), "0");
    QVERIFY(!child("FR1")->isVisible());
    QVERIFY(!box(1)->isReadOnly());
}

// Hovered, pressed and disabled looks, and the button under the pointer lit
// again once a dialog over the window has gone.
void TestPracticeWindow::toolbarLooksFollowThePointer()
{
    PointerTo(QPoint(-200, -200));
    open(1, 2, 3); // question 1 of 20
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    pointTo("ToolBar05");
    QVERIFY(shows("ToolBar05", "back_disabled.bmp")); // Back, on question 1
    pointTo("ToolBar06");
    QVERIFY(shows("ToolBar06", "forward_on.bmp"));
    QTest::mousePress(child("ToolBar06"), Qt::LeftButton);
    QVERIFY(shows("ToolBar06", "forward_pressed.bmp"));
    QTest::mouseRelease(child("ToolBar06"), Qt::LeftButton);
    QCOMPARE(state().questionOnShow, 2);
    QVERIFY(shows("ToolBar06", "forward_on.bmp"));
    QVERIFY(shows("ToolBar05", "back_off.bmp"));

    pointTo("ToolBar01");
    m_dialogs->answer({true});
    QTest::mouseClick(child("ToolBar01"), Qt::LeftButton);
    QCOMPARE(m_dialogs->last(), "Quillmark: Paper saved");
    QVERIFY(shows("ToolBar01", "save_on.bmp"));
    QVERIFY(shows("ToolBar06", "forward_off.bmp"));
}

// With a paper open over the home window and the pointer still, nothing
// wakes the program ten times a second.
void TestPracticeWindow::nothingRepeatsWhileThePupilRests()
{
    open(1, 2, 3);
    pointTo("ToolBar02");
    QCOMPARE(RepeatingTimers(m_home.get()), QStringList());
    QCOMPARE(RepeatingTimers(window()), QStringList());
}

void TestPracticeWindow::failedWriteKeepsTheAnswers()
{
    open(1, 2, 3);
    const QString answers = file(ResultFileKind::FirstAnswers);
    const QByteArray before = ReadBytes(answers);
    // The answers file cannot be replaced while a folder stands in its way.
    QVERIFY(QFile::rename(answers, answers + ".kept"));
    QVERIFY(QDir().mkdir(answers));

    type(1, "3");
    m_dialogs->answer({true});
    click("ToolBar01");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QVERIFY(m_dialogs->last().contains("could not be saved"));
    QVERIFY(!m_dialogs->last().contains("Paper saved"));
    QCOMPARE(box(1)->text(), "3");
    QCOMPARE(state().givenAnswers[0], "3");

    // Closing: confirmed, but the answers cannot be kept; the pupil stays.
    m_dialogs->answer({true, false});
    click("ToolBar04");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QVERIFY(m_dialogs->last().contains("Close the paper anyway?"));
    QVERIFY(window());
    QCOMPARE(box(1)->text(), "3");

    QVERIFY(QDir().rmdir(answers));
    QVERIFY(QFile::rename(answers + ".kept", answers));
    QCOMPARE(ReadBytes(answers), before);
    QPointer<PracticeWindow> open = window();
    m_dialogs->answer({true});
    click("ToolBar04");
    QTRY_VERIFY(!open);
    QCOMPARE(answersRecord(108)[0], "3");
}

// While the answers cannot be saved, every page turn tries again; the pupil
// hears of each failure once, and a mark in the status strip stays until a
// save works. A folder or a dangling link in the file's place fails for any
// user, root too.
void TestPracticeWindow::saveFailureIsToldOnceAndMarked()
{
    open(1, 2, 3);
    const QString answers = file(ResultFileKind::FirstAnswers);
    QVERIFY(QFile::rename(answers, answers + ".kept"));
    QVERIFY(QDir().mkdir(answers));
    QLabel *mark = child("lblNotSaved");
    QVERIFY(!mark->isVisible());

    m_dialogs->answer({true});
    type(1, "3");
    click("ToolBar06");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->seen().size(), 1);
    QVERIFY2(m_dialogs->last().contains("a folder of that name is in the way"),
             qPrintable(m_dialogs->last()));
    QVERIFY(mark->isVisible());
    QVERIFY(mark->toolTip().contains("a folder of that name is in the way"));
    QCOMPARE(mark->accessibleDescription(), mark->toolTip());

    // The same failure: not told again, the mark stays.
    type(1, "1");
    click("ToolBar06");
    click("ToolBar05");
    window()->goToQuestion(5);
    QCOMPARE(m_dialogs->seen().size(), 1);
    QVERIFY(mark->isVisible());

    // Another reason is news.
    QVERIFY(QDir().rmdir(answers));
    QVERIFY(QFile::link(QDir(folder()).filePath("gone/answers.txt"), answers));
    m_dialogs->answer({true});
    click("ToolBar05");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->seen().size(), 2);
    QVERIFY(!m_dialogs->last().contains("a folder of that name is in the way"));
    QVERIFY(!mark->toolTip().contains("a folder of that name is in the way"));

    // Saved: the mark goes; the same failure after that is told again.
    QVERIFY(QFile::remove(answers));
    QVERIFY(QFile::rename(answers + ".kept", answers));
    click("ToolBar06");
    QCOMPARE(m_dialogs->seen().size(), 2);
    QVERIFY(!mark->isVisible());
    QCOMPARE(answersRecord(108).mid(0, 2), (QStringList{"3", "1"}));
    QVERIFY(QFile::rename(answers, answers + ".kept"));
    QVERIFY(QDir().mkdir(answers));
    m_dialogs->answer({true});
    click("ToolBar06");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->seen().size(), 3);
    QVERIFY(mark->isVisible());

    // Save is always answered, told before or not.
    m_dialogs->answer({true});
    click("ToolBar01");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->seen().size(), 4);
    QVERIFY(m_dialogs->last().contains("could not be saved"));

    QVERIFY(QDir().rmdir(answers));
    QVERIFY(QFile::rename(answers + ".kept", answers));
}

void TestPracticeWindow::openingAnotherPaperClosesThisOne()
{
    open(1, 2, 3);
    type(1, "4");
    QPointer<PracticeWindow> first = window();
    // Asked first: kept open, it comes back to the front.
    m_dialogs->answer({false});
    clickHome("P4a");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->last(), "Open paper: \"Vocabulary - Paper 3\" is still open. Close it "
                                "and open this paper instead? Its answers are kept.");
    QCOMPARE(window(), first.data());
    // The same paper asked for again: it is the one in front, nothing asked.
    clickHome("P3a");
    QCOMPARE(window(), first.data());
    QCOMPARE(m_dialogs->seen().size(), 1);
    // Given way: closed the safe way, its answers kept.
    m_dialogs->answer({true});
    clickHome("P4a");
    QTRY_VERIFY(!first);
    QCOMPARE(answersRecord(108)[0], "4");
    QCOMPARE(window()->windowTitle(), "Vocabulary - Paper 4");
    QCOMPARE(pageFiles(), QStringList{"temppaper" + state().questionIds[0] + ".mht"});
}

// The answers of a paper open while all results are erased go with them:
// the paper closes unsaved, and no later move can write them back.
void TestPracticeWindow::erasingResultsClosesTheOpenPaper()
{
    open(1, 2, 3);
    type(1, "4");
    click("ToolBar06"); // stored and saved
    type(1, "2");
    QCOMPARE(answersRecord(108)[0], "4");
    QPointer<PracticeWindow> paper = window();
    clickHome("Tab04");
    clickHome("ToolBar02");
    clickHome("ButTrash");
    m_dialogs->answer({true});
    clickHome("ButTrash_Yes");
    QTRY_VERIFY(!paper);
    QVERIFY(m_dialogs->last().startsWith("Trash: The paper that was open has been closed."));
    QCOMPARE(answersRecord(108).mid(0, 2), (QStringList{"", ""}));
    clickHome("Tab01");
    open(1, 2, 3);
    QCOMPARE(box(1)->text(), QString());
}

void TestPracticeWindow::pageShowsItsPicture()
{
    open(2, 4, 1); // Picture Graphs: the first page is a graph with questions
    auto *viewer = child<PageViewer>("brwWebBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(viewer->pageSettled(), 20000);
    QCOMPARE(viewer->message(), QString());
    // The graph's pictures are sky blue; nothing else on the page is.
    auto skyBluePixels = [viewer] {
        const QImage image = viewer->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count +=
                    std::abs(c.red() - 93) + std::abs(c.green() - 173) + std::abs(c.blue() - 226) <
                    30;
            }
        }
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(skyBluePixels() > 500, 10000);
    QCOMPARE(viewer->message(), QString());
}

namespace {

// The answer of the page's isolated script world to `script`, which is how
// the program itself reads its pages; an invalid value if none comes.
QVariant PageAnswer(QWebEnginePage *page, const QString &script)
{
    auto answer = std::make_shared<QVariant>();
    auto answered = std::make_shared<bool>(false);
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                        [answer, answered](const QVariant &value) {
                            *answer = value;
                            *answered = true;
                        });
    if (!QTest::qWaitFor([answered] { return *answered; }, 10000))
        return QVariant();
    return *answer;
}

const QString kPageWords = QStringLiteral("document.body ? document.body.innerText : ''");
// How many colours a picture holds, up to `enough`.
int Colours(const QImage &image, int enough)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < enough; ++y)
        for (int x = 0; x < image.width() && seen.size() < enough; ++x)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

} // namespace

// The viewer is the same for every paper: what the last paper showed must
// be gone before the next paper's window is on screen, and the new page is
// uncovered only once it has been drawn.
void TestPracticeWindow::newPaperNeverShowsTheLastPapersPage()
{
    open(1, 2, 3);
    auto *viewer = child<PageViewer>("brwWebBrowser");
    auto *web = viewer->findChild<QWebEngineView *>();
    QVERIFY(web);
    QTRY_VERIFY_WITH_TIMEOUT(viewer->pageSettled(), 20000);
    auto *cover = viewer->findChild<QLabel *>("lblPageMessage");
    QVERIFY(cover);
    QVERIFY(cover->isHidden());
    const QUrl firstPage = web->url();
    const QString firstWords = PageAnswer(web->page(), kPageWords).toString().simplified();
    QVERIFY(!firstWords.isEmpty());
    // The page as drawn: words in more than a couple of colours.
    QTRY_VERIFY_WITH_TIMEOUT(Colours(viewer->grab().toImage(), 3) >= 3, 10000);
    const QImage firstPicture = viewer->grab().toImage();

    QPointer<PracticeWindow> first = window();
    m_dialogs->answer({true});
    click("ToolBar04");
    QTRY_VERIFY(!first);
    // Given back: covered, and nothing of the page is left under the cover.
    QVERIFY(!cover->isHidden());
    QVERIFY(!viewer->pageSettled());
    QTRY_COMPARE_WITH_TIMEOUT(web->url(), QUrl("about:blank"), 10000);
    QCOMPARE(PageAnswer(web->page(), kPageWords).toString().simplified(), QString());

    // What is on show when the cover comes off the next paper's page.
    QUrl uncoveredUrl;
    bool coverOff = false;
    QImage uncoveredPicture;
    auto words = std::make_shared<QVariant>();
    QObject context;
    connect(viewer, &PageViewer::pageShown, &context, [&, viewer, web, cover](bool ok) {
        QVERIFY(ok);
        uncoveredUrl = web->url();
        coverOff = cover->isHidden();
        uncoveredPicture = viewer->grab().toImage();
        web->page()->runJavaScript(kPageWords, QWebEngineScript::ApplicationWorld,
                                   [words](const QVariant &value) { *words = value; });
    });
    clickHome("Tab01");
    clickHome("Topic2");
    clickHome("P4a");
    QVERIFY(window());
    QCOMPARE(child<PageViewer>("brwWebBrowser"), viewer);
    // The window is on screen before its page is: covered until then.
    QVERIFY(!cover->isHidden());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_VERIFY_WITH_TIMEOUT(viewer->pageSettled(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(words->isValid(), 10000);

    QVERIFY(coverOff);
    QVERIFY(uncoveredUrl.isLocalFile());
    QVERIFY(uncoveredUrl != firstPage);
    QVERIFY2(uncoveredUrl.fileName().contains(state().questionIds[0]),
             qPrintable(uncoveredUrl.toString()));
    const QString secondWords = words->toString().simplified();
    QVERIFY(!secondWords.isEmpty());
    QVERIFY(secondWords != firstWords);
    // Uncovered, the viewer shows the new page drawn: not the last paper's
    // picture, nor a bare ground.
    QVERIFY(uncoveredPicture != firstPicture);
    QVERIFY(Colours(uncoveredPicture, 3) >= 3);
}

void TestPracticeWindow::pageThatCannotBeWrittenIsExplained()
{
    open(1, 2, 3);
    // A folder where the next page's file would go.
    const QString second = "temppaper" + state().questionIds[1] + ".mht";
    QVERIFY(QDir(folder()).mkdir(second));
    click("ToolBar06");
    QCOMPARE(child("QnTitle")->text(), "Question 2");
    auto *viewer = child<PageViewer>("brwWebBrowser");
    QVERIFY(viewer->message().contains("question 2 cannot be shown"));
    // Why, as the writing found it: what the pupil or a teacher can put right.
    QVERIFY2(viewer->message().contains("a folder of that name is in the way"),
             qPrintable(viewer->message()));
    QVERIFY(child<QWidget>("Frame1")->isVisible()); // the boxes still work
    click("ToolBar06");
    QTRY_COMPARE(viewer->message(), QString());
    QVERIFY(QDir(folder()).rmdir(second));
}

void TestPracticeWindow::questionsTakenAwayWhileOpenAreTold()
{
    // A teacher's questions taken away while their paper is open (the cache
    // cleared): the next page says what happened and what to do, in words,
    // not the cache's path.
    openQuizPaper();
    QVERIFY(QFile::remove(servedFile(state().questionIds[3].toInt())));
    for (int n = 1; n <= 3; ++n)
        click("ToolBar06");
    QCOMPARE(child("QnTitle")->text(), "Question 4");
    QCOMPARE(child<PageViewer>("brwWebBrowser")->message(),
             "The page of question 4 cannot be shown (the quiz it comes from was removed "
             "while Quillmark was open; please close Quillmark and open it again). The answers "
             "of the other questions are not affected.");
    QCOMPARE(QApplication::focusWidget(), box(1));
}

void TestPracticeWindow::answerBoxesKeepWhatTheFilesHold()
{
    open(1, 5, 1); // Word Order: long answers
    QVERIFY(box(1)->longForm());
    QVERIFY(box(1)->height() > 3 * child<QWidget>("FA2")->height());
    type(1, "The dog > ran");
    box(1)->insertPlainText(u"\u20AC home.\nFast"_qs); // pasted

    QCOMPARE(box(1)->text(), "The dog  ran home. Fast");
    QTest::keyClick(box(1), Qt::Key_Return); // no line break: on to the next question
    QCOMPARE(state().questionOnShow, 2);
    window()->goToQuestion(1);
    QCOMPARE(box(1)->text(), "The dog  ran home. Fast");
    QCOMPARE(state().givenAnswers[0], "The dog  ran home. Fast");

    // A long paste is cut where no real answer reaches, and the pupil told:
    // a saved paper never grows past what its files are read back with.
    m_dialogs->answer({true});
    // Pasted as a pupil pastes, so the box sees it before it goes in.
    QApplication::clipboard()->setText(QString(1200000, 'x'));
    box(1)->paste();
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QVERIFY(m_dialogs->last().contains("at most 200 letters"));
    QCOMPARE(box(1)->text().size(), 200);
    QVERIFY(box(1)->text().contains("The dog  ran home. Fast")); // what was there stays
    window()->goToQuestion(2);
    QCOMPARE(answersRecord(121)[0].size(), 200);
}

void TestPracticeWindow::printingWithoutPrinterSavesAPdf()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("This machine has a printer: the print dialog would show.");
    open(1, 2, 3);
    auto *viewer = child<PageViewer>("brwWebBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(viewer->pageSettled(), 20000);

    const QString pdf = QDir(folder()).filePath("question.pdf");
    FileDialogAnswerer chooser(pdf);
    m_dialogs->answer({true, true});
    click("ToolBar03");
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->pending(), 0, 20000);
    QVERIFY(m_dialogs->seen().first().startsWith("Print: No printer is set up"));
    QCOMPARE(m_dialogs->last(),
             "Print: The question page was saved as \"" + QDir::toNativeSeparators(pdf) + "\".");
    QVERIFY(ReadBytes(pdf).startsWith("%PDF"));
}

void TestPracticeWindow::answerSheetSlidesOutAndBack()
{
    open(1, 2, 3);
    auto *sheet = child<QWidget>("AnsBox");
    auto *viewer = child<QWidget>("brwWebBrowser");
    const QRect sheetShown = sheet->geometry();
    const int viewerWidth = viewer->width();
    click("ImgHandle");
    QCOMPARE(sheet->x(), window()->width());
    QCOMPARE(viewer->width(), viewerWidth + sheetShown.width());
    QCOMPARE(child<QWidget>("RemQnsBG")->width(), viewer->width());
    QCOMPARE(child("ImgHandle")->toolTip(), "Show answer sheet");
    click("ImgHandle");
    QCOMPARE(sheet->geometry(), sheetShown);
    QCOMPARE(viewer->width(), viewerWidth);
    QCOMPARE(child("ImgHandle")->toolTip(), "Hide answer sheet");

    // A new size lays the window out with the sheet in view.
    click("ImgHandle");
    window()->resize(window()->width() + 100, window()->height());
    QCOMPARE(sheet->x(), sheetShown.x() + 100);
    QCOMPARE(viewer->width(), viewerWidth + 100);
    QVERIFY(box(1)->isVisible());

    // Slid away, its boxes are out of reach: Tab goes round without them,
    // and what is typed goes into none of them.
    click("ImgHandle");
    click("ImgHandle");
    QVERIFY(!box(1)->isVisible());
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    child("ImgHandle")->setFocus();
    for (int press = 0; press < 30; ++press) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && !sheet->isAncestorOf(focus));
        QTest::keyClicks(focus, "7");
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QVERIFY(box(1)->text().isEmpty());
    QVERIFY(child("lblAnsweredQ")->text().startsWith("Answered 0 of "));
}

void TestPracticeWindow::failedMarkingLeavesThePaperOpen()
{
    open(1, 2, 3);
    answerAll({});
    // The answers and the time still save; the per-answer marks do not.
    const QString marks = file(ResultFileKind::FirstResults);
    QVERIFY(QFile::rename(marks, marks + ".kept"));
    QVERIFY(QDir().mkdir(marks));
    m_dialogs->answer({true, true});
    click("ToolBar02");
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->pending(), 0, 5000);
    QVERIFY(m_dialogs->last().startsWith("Marking: The paper could not be marked."));
    QCOMPARE(state().marked, false);
    QVERIFY(!box(1)->isReadOnly());
    QCOMPARE(ReadRecordLine(file(ResultFileKind::Trend), "TRD").value(), "#TRD#");

    QVERIFY(QDir().rmdir(marks));
    QVERIFY(QFile::rename(marks + ".kept", marks));
    markAnswering(true);
    QTRY_COMPARE(state().marked, true);
    QCOMPARE(marksField("FSE", 108), "100");
    QCOMPARE(ReadRecordLine(file(ResultFileKind::Trend), "TRD").value(), "#TRD#>100");
}

void TestPracticeWindow::pagesReachNothingBeyondThemselves()
{
    open(1, 2, 3);
    auto *viewer = child<PageViewer>("brwWebBrowser");
    auto *web = viewer->findChild<QWebEngineView *>();
    QVERIFY(web);
    QTRY_VERIFY_WITH_TIMEOUT(viewer->pageSettled(), 20000);
    const QUrl page = web->url();
    QVERIFY(page.isLocalFile());

    // The viewer opens the pages it is given and nothing else: no other
    // file, no web address, whoever asks.
    for (const char *elsewhere : {"file:///etc/hostname", "http://127.0.0.1:9/"}) {
        QSignalSpy settled(web->page(), &QWebEnginePage::loadFinished);
        web->page()->load(QUrl(elsewhere));
        QVERIFY2(settled.wait(10000), elsewhere);
        QCOMPARE(settled.first().first().toBool(), false);
        QCOMPARE(web->url(), page);
    }
    QCOMPARE(web->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!web->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
}

// On a second try the paper opens at the first answer to mend, and Enter in
// the last box of a page goes on to the next answer to mend, past the
// questions that were right.
void TestPracticeWindow::aSecondTryGoesOnToWhatIsStillToMend()
{
    markWithWrong({4, 9, 17});
    clickHome("P3b");
    QVERIFY(window());
    QCOMPARE(state().questionOnShow, 4);
    for (const int next : {9, 17, 17}) {
        box(1)->setFocus();
        QTest::keyClicks(box(1), "1");
        QTest::keyClick(box(1), Qt::Key_Return);
        QCOMPARE(state().questionOnShow, next);
    }
}

void TestPracticeWindow::seventeenOfTwentyTriedAgain()
{
    // English, Vocabulary, paper 3: twenty questions worth a mark each.
    open(1, 2, 3);
    const QStringList expected = state().expectedAnswers;
    answerAll({4, 9, 17});
    markAnswering(true);
    QTRY_COMPARE(state().marked, true);
    QPointer<PracticeWindow> first = window();
    click("ToolBar04");
    QTRY_VERIFY(!first);
    const QByteArray firstAnswers = ReadBytes(file(ResultFileKind::FirstAnswers));
    const QByteArray firstResults = ReadBytes(file(ResultFileKind::FirstResults));
    const QString timeTaken = marksField("LTM", 108);
    clickHome("P3b");
    QVERIFY(window());

    QCOMPARE(window()->objectName(), "Test2");
    QCOMPARE(window()->windowTitle(), "Vocabulary - Paper 3");
    QCOMPARE(child("lblSecondAttempt")->text(), "Second Attempt");
    QVERIFY(!child("lblClock") && !child("lblDate") && !child("LTime") && !child("ETime"));
    QCOMPARE(child<QWidget>("PicHideAns")->width(), 8);
    QCOMPARE(child<QComboBox>("RemQns")->count(), 3);
    QCOMPARE(child<QComboBox>("RemQns")->itemText(2), "17");
    QCOMPARE(child("lblAnsweredQ")->text(), "Answered 17 of 20");
    for (int q = 1; q <= 20; ++q) {
        window()->goToQuestion(q);
        const bool kept = q != 4 && q != 9 && q != 17;
        QCOMPARE(box(1)->isReadOnly(), kept);
        QCOMPARE(shaded(box(1)), kept);
        QCOMPARE(box(1)->text(), kept ? expected[q - 1] : QString());
        QCOMPARE(firstMark(1)->isVisible(), kept);
        QCOMPARE(firstMark(1)->mark(), kept ? MarkRight : MarkWrong);
        QVERIFY(!secondMark(1)->isVisible());
        QVERIFY(!model(1)->isVisible());
    }
    // Beside the box, clear of its border.
    const QRect border = *child<SlotFrame>("Frame1")->border();
    QVERIFY(firstMark(1)->x() > border.right() && firstMark(1)->x() < border.right() + 20);
    QVERIFY(firstMark(1)->geometry().bottom() < border.bottom());

    m_dialogs->answer({false});
    click("ToolBar02");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->last(), "Marking: You have not answered all the questions.  Do you "
                                "still want to mark your practice?");

    for (int q : {4, 9, 17}) {
        window()->goToQuestion(q);
        QTest::keyClicks(box(1),
                         q == 17 ? QString(expected[16] == "1" ? "2" : "1") : expected[q - 1]);
    }
    m_dialogs->answer({true});
    click("ToolBar02");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_dialogs->last(), "Marking: Do you want to mark your practice now?");
    QTRY_COMPARE(state().marked, true);

    QCOMPARE(child("PScoring")->text(), "95");
    QCOMPARE(marksField("SSE", 108), "95");
    QCOMPARE(marksField("SST", 108), "1");
    QCOMPARE(marksField("FSE", 108), "85");
    QCOMPARE(marksField("LTM", 108), timeTaken);
    QCOMPARE(ReadRecordLine(file(ResultFileKind::Trend), "TRD").value(), "#TRD#>85");
    QCOMPARE(ReadBytes(file(ResultFileKind::FirstAnswers)), firstAnswers);
    QCOMPARE(ReadBytes(file(ResultFileKind::FirstResults)), firstResults);

    auto checkMarked = [&] {
        QCOMPARE(box(1)->isReadOnly(), true);
        QVERIFY(secondMark(1)->isVisible());
        QCOMPARE(secondMark(1)->mark(), MarkWrong);
        QVERIFY(!firstMark(1)->isVisible());
        QVERIFY(model(1)->isVisible()); // the expected answer in blue, labelled
        // The choice's number, and its words.
        QVERIFY2(model(1)->text().startsWith(expected[16] + " \u2013 "),
                 qPrintable(model(1)->text()));
        QVERIFY(child("ML1")->isVisible());
        QCOMPARE(model(1)->palette().color(QPalette::Text), QColor(0, 0, 255));
        window()->goToQuestion(4);
        QCOMPARE(secondMark(1)->mark(), MarkRight);
        QVERIFY(!model(1)->isVisible());
        QVERIFY(!child("ML1")->isVisible());
        QVERIFY(!shaded(box(1)));
        window()->goToQuestion(1);
        QVERIFY(shaded(box(1)));
        QCOMPARE(secondMark(1)->mark(), MarkRight);
    };
    window()->goToQuestion(17);
    checkMarked();
    QVERIFY(!child("ToolBar02")->isEnabled());

    QPointer<PracticeWindow> second = window();
    click("ToolBar04");
    QTRY_VERIFY(!second);
    QCOMPARE(m_home->findChild<QLabel *>("MSB3")->text(), "95");
    QVERIFY(m_home->findChild<QLabel *>("P3b")->isVisible()); // may be tried once more
    clickHome("P3b");
    window()->goToQuestion(17);
    checkMarked();
}

// Presses Tab until the named widget has the focus.
static bool TabTo(const QString &name, int most = 80)
{
    for (int i = 0; i < most; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->objectName() == name)
            return true;
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_Tab);
    }
    return false;
}

void TestPracticeWindow::wholePaperFromTheKeyboard()
{
    m_home->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
    QVERIFY(TabTo("Topic1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // the arrows go down the list
    QCOMPARE(QApplication::focusWidget()->objectName(), "Topic2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // Vocabulary
    QCOMPARE(m_home->state().topicFirstPaper, 6);
    QVERIFY(TabTo("P3a"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // paper 108
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QCOMPARE(QApplication::focusWidget(), box(1));

    const QStringList expected = state().expectedAnswers;
    for (int q = 1; q <= 20; ++q) {
        QCOMPARE(state().questionOnShow, q);
        QTest::keyClicks(QApplication::focusWidget(), q == 7 ? QString("9") : expected[q - 1]);
        // Enter moves on; Page Down too, and Ctrl+S saves on the way.
        if (q == 5) {
            m_dialogs->answerWithKeys({true});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            QTRY_COMPARE(m_dialogs->pending(), 0);
            QCOMPARE(m_dialogs->last(), "Quillmark: Paper saved");
            QTRY_COMPARE(QApplication::focusWidget(), box(1)); // back where the pupil was
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
    // From the last box of the last question, Enter comes back to its box.
    QCOMPARE(state().questionOnShow, 20);
    QCOMPARE(QApplication::focusWidget(), box(1));
    QTest::keyClick(box(1), Qt::Key_PageUp);
    QCOMPARE(state().questionOnShow, 19);
    QTest::keyClick(box(1), Qt::Key_PageDown);

    // Mark: Tab to the button, Space, and in the dialog Tab to "Yes", Space.
    QVERIFY(TabTo("ToolBar02"));
    m_dialogs->answerWithKeys({true});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QVERIFY(!m_dialogs->seen().contains("<answered by Enter or Escape>"));
    QTRY_COMPARE(state().marked, true);
    QCOMPARE(child("PScoring")->text(), "95");
    QCOMPARE(marksField("FSE", 108), "95");

    // Heard after marking: the score first, then each box with its mark.
    auto said = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(QApplication::focusWidget(), child("PScoring"));
    QCOMPARE(said(child("PScoring")), "Score 95 percent");
    QTest::keyClick(child("PScoring"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box(1)); // read-only, yet on the Tab path
    QVERIFY(box(1)->isReadOnly());
    // A page turned on a marked paper is said, then its box with its mark.
    window()->goToQuestion(7);
    QCOMPARE(said(child("FR1")), "wrong");
    QCOMPARE(QAccessible::queryAccessibleInterface(child("FR1"))->text(QAccessible::Value),
             QString()); // nothing of the stored letter
    QCOMPARE(QApplication::focusWidget(), box(1));
    QVERIFY(said(box(1)).startsWith("Question 7 of 20. "));
    QVERIFY(said(box(1)).endsWith(". Answer box: 9, wrong"));
    QTest::keyClick(box(1), Qt::Key_Tab);
    QCOMPARE(said(box(1)), "Answer box: 9, wrong");
}

// A screen reader hears which question it is and the question itself each
// time a page comes, also when the focus stays in the same box, and then
// each box's own part.
void TestPracticeWindow::questionsAreSaidOnArrival()
{
    auto said = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    auto described = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
    };

    open(1, 3, 1); // Grammar Cloze: a story with five gaps a page
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    QCOMPARE(QApplication::focusWidget(), box(1));
    const QString opened = said(box(1));
    QVERIFY2(opened.startsWith("Question 1 of 3. Read the start of the story."),
             qPrintable(opened));
    QVERIFY(opened.contains("Last Saturday, Amara and her grandad gap a, go, to the park"));
    QVERIFY(opened.endsWith(" Answer box a"));
    // Each box says its own sentence, not the whole story again.
    QCOMPARE(described(box(2)), "The wind was gap b, strong, than it had been all week.");
    QTest::keyClick(box(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box(2));
    QCOMPARE(said(box(1)), "Answer box a");
    QVERIFY(described(box(1)).startsWith("Last Saturday, Amara"));

    // Page Down from box b: box a of the next page, the page said first.
    QTest::keyClick(box(2), Qt::Key_PageDown);
    QCOMPARE(QApplication::focusWidget(), box(1));
    QVERIFY(said(box(1)).startsWith("Question 2 of 3. Read the middle of the story."));
    // Page Down again, the focus staying in box a: the screen reader meets
    // it as a box it has not met, and so says it.
    const QAccessible::Id before =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(box(1)));
    QTest::keyClick(box(1), Qt::Key_PageDown);
    QCOMPARE(state().questionOnShow, 3);
    QCOMPARE(QApplication::focusWidget(), box(1));
    QVERIFY(said(box(1)).startsWith("Question 3 of 3. Read the end of the story."));
    QVERIFY(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(box(1))) != before);

    // F6: the page as lines to read, then back to the first open box.
    QTest::keyClick(box(1), Qt::Key_F6);
    auto *page = child<QPlainTextEdit>("QuestionPageText");
    QCOMPARE(QApplication::focusWidget(), page);
    QCOMPARE(said(page), "Question page");
    QVERIFY(page->isReadOnly());
    const QStringList lines = page->toPlainText().split(u'\n');
    QCOMPARE(lines.first(), "Question 3 of 3.");
    QVERIFY(lines.contains("She stretched up and gently gap b, pull, the kite down."));
    QTest::keyClick(page, Qt::Key_PageUp); // the page keys turn the page from here too
    QCOMPARE(state().questionOnShow, 2);
    QCOMPARE(QApplication::focusWidget(), box(1));
    QTest::keyClick(box(1), Qt::Key_F6);
    QTest::keyClick(page, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), box(1));
}

void TestPracticeWindow::pageWithoutSpokenWordsIsReadAsShown()
{
    // A teacher's page kept from before pages carried their spoken words.
    openQuizPaper();
    const QString second = servedFile(state().questionIds[1].toInt());
    QString archive = QString::fromLatin1(ReadBytes(second));
    static const QRegularExpression spokenHeader(
        "X-Quillmark-Spoken-Words:[^\r]*(\r\n[ \t][^\r]*)*\r\n");
    QVERIFY(archive.contains(spokenHeader));
    archive.remove(spokenHeader);
    WriteBytes(second, archive.toLatin1());

    QTest::keyClick(box(1), Qt::Key_PageDown);
    auto *page = child<QPlainTextEdit>("QuestionPageText");
    // The words as the page shows them, once it has drawn them.
    QTRY_VERIFY_WITH_TIMEOUT(page->toPlainText().contains("How many legs has animal 2?"), 20000);
    QVERIFY(page->toPlainText().startsWith("Question 2 of 4"));
    QVERIFY(box(1)->accessibleDescription().contains("How many legs has animal 2?"));
}

void TestPracticeWindow::everyControlHasAName()
{
    open(1, 3, 1); // five boxes a page
    auto unnamed = [](QWidget *root) {
        QStringList names;
        for (QWidget *widget : root->findChildren<QWidget *>()) {
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                names << widget->objectName() + " (" + widget->metaObject()->className() + ")";
        }
        return names;
    };
    QVERIFY2(unnamed(window()).isEmpty(), qPrintable(unnamed(window()).join(", ")));
    QVERIFY2(unnamed(m_home.get()).isEmpty(), qPrintable(unnamed(m_home.get()).join(", ")));
    auto name = [this](const QString &widget) {
        return QAccessible::queryAccessibleInterface(window()->findChild<QWidget *>(widget))
            ->text(QAccessible::Name);
    };
    QCOMPARE(name("FA2"), "Answer box b");
    QCOMPARE(name("ToolBar06"), "Next question");
    QCOMPARE(name("ToolBar02"), "Mark paper");
    QCOMPARE(QAccessible::queryAccessibleInterface(child("ToolBar06"))->role(),
             QAccessible::Button);
    QCOMPARE(QAccessible::queryAccessibleInterface(m_home->findChild<QWidget *>("P1a"))
                 ->text(QAccessible::Name),
             "Grammar Cloze, paper 1, first attempt, not done yet");
    // The question page's text is there for a screen reader, and the web
    // engine's drawing of it takes no focus from it.
    QCOMPARE(name("QuestionPageText"), "Question page");
    for (QWidget *page = child<PageViewer>("brwWebBrowser"); page; page = page->focusProxy())
        QCOMPARE(page->focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(TestPracticeWindow)
#include "tst_practice_window.moc"
