/*
 * Builds the report panel's widgets once and then refills them on demand. The constructor creates
 * three pages, each with a header bar, and then fills each page with its labels, topic rows and
 * trend picture. showFigures pushes a ReportFigures into those widgets and redraws the chart.
 * arrangeReportPages stacks the bars accordion-style and shows only the open page. Every later
 * call indexes m_pages, m_bars, m_summaryValues and m_topicRows, so the build methods must run
 * first, and layTopicRows must follow any change to a row's visibility or name.
 */
#include "report/report_panel.h"

#include "report/trend_chart.h"
#include "shell/accessible_window.h"
#include "shell/graphic_pixmaps.h"
#include "shell/keyboard_button.h"
#include "shell/widget_style.h"
#include "shell/window_geometry.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmark {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kCaptionGrey(224, 224, 224);

// Design places in twips, shown in pixels.
const int kHeadTop = Pixels(120);
const int kHeadHeight = Pixels(330);
const int kRowGap = Pixels(90);
const int kNameLeft = Pixels(120);
const int kNameWidth = Pixels(2895);
const int kFirstCellLeft = Pixels(3120);
const int kSecondCellLeft = Pixels(4560);
const int kCellWidth = Pixels(1215);
const int kCellHeight = Pixels(270);
// The trend picture's rectangle: the legend fills the space to its left and the axis caption sits
// just below its bottom edge.
const QRect kPlot(Pixels(720), Pixels(180), Pixels(5055), Pixels(3975));

QString Colour(const QColor &colour)
{
    // QColor::name gives the "#rrggbb" form a style sheet accepts, for example "#e0e0e0" for the
    // caption grey.
    return colour.name();
}

// Colours through the palette rather than a style sheet, so that what is
// drawn is what the palette says.
void Paint(QWidget *widget, const QColor &ground, const QColor &text)
{
    FillBackground(widget, ground);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// The chart's words, as big as the practice window's labels.
QFont ChartFont()
{
    QFont font = InterfaceFont(9);
    // Setting a pixel size replaces the point size, so the chart's words are 12 pixels on any
    // screen. The same font measures the band for the legend and draws the chart, which keeps the
    // legend's levels level with the chart's lines.
    font.setPixelSize(12);
    return font;
}

} // namespace

// The pages are made first because each build method reads its page from m_pages by index (0
// summary, 1 topical, 2 trend).
ReportPanel::ReportPanel(GraphicPixmaps *pixmaps, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Body_Report"));
    FillBackground(this, kNavy);
    // Per page: object name, header caption and tool tip, in page order 1 to 3.
    const std::array<std::array<QString, 3>, 3> pages = {{
        {"RC1Summary", "Overall Results", "Click to show overall results"},
        {"RC2Topical", "Topical Results", "Click to show topical results"},
        {"RC3Trend", "Trend Analysis", "Click to show past trends"},
    }};
    for (int n = 1; n <= 3; ++n) {
        const auto &[name, caption, tip] = pages[std::size_t(n - 1)];
        m_pages[std::size_t(n - 1)] = makePage(name, n, caption, tip, pixmaps);
    }
    buildSummaryPage();
    buildTopicalPage();
    buildTrendPage();
}

QWidget *ReportPanel::makePage(const QString &name, int number, const QString &caption,
                               const QString &toolTip, GraphicPixmaps *pixmaps)
{
    auto *page = new QWidget(this);
    page->setObjectName(name);
    FillBackground(page, kNavy);
    // Said as the focus comes into it, so that the pupil hears which page
    // has opened.
    MakeAccessibleGroup(page, caption);

    // The bar is a child of the panel, not of the page, so it stays on screen when
    // arrangeReportPages hides the page under it.
    auto *bar = new QLabel(this);
    bar->setObjectName(QStringLiteral("RCBar%1").arg(number));
    bar->setPixmap(pixmaps->pixmap(QStringLiteral("bar.bmp")));
    bar->setScaledContents(true);
    bar->resize(Pixels(6016), Pixels(255));
    bar->setToolTip(toolTip);
    bar->setCursor(Qt::PointingHandCursor);
    auto *label = new QLabel(caption, bar);
    label->setObjectName(QStringLiteral("lblRCBar%1").arg(number));
    label->setFont(InterfaceFont(9, true));
    label->setStyleSheet(QStringLiteral("#%1 { color: black; }").arg(label->objectName()));
    // A fixed 300-pixel width, unlike the design places around it, and the full height of the bar.
    label->setGeometry(Pixels(120), 0, 300, Pixels(255));
    label->setToolTip(toolTip);
    label->setCursor(Qt::PointingHandCursor);
    m_bars[std::size_t(number - 1)] = bar;
    MakeClickableButton(bar, caption, [this, number, bar] {
        // Read before emitting, so it reflects how the bar was activated rather than any focus
        // change made by the signal's receivers. The panel does not open the page itself; opening
        // happens in arrangeReportPages.
        const bool fromKeyboard = bar->hasFocus();
        emit pageChosen(number);
        // From the keyboard, on into the page opened.
        if (fromKeyboard)
            focusOpenPage();
    });
    return page;
}

QLabel *ReportPanel::makeLabel(QWidget *page, const QString &name, const QString &text,
                               const QRect &rect)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(name);
    label->setGeometry(rect);
    return label;
}

void ReportPanel::buildSummaryPage()
{
    QWidget *page = m_pages[0];
    // Label names per summary row, in the order of SummaryCaptions and SummaryValues. The object
    // names are not numbered in that order, but index follows the captions.
    const std::array<std::array<QString, 2>, 5> names = {{
        {"SumyL1", "OScore1"},
        {"SumyL2", "OScore2"},
        {"SumyL5", "PCNum"},
        {"SumyL3", "WT"},
        {"SumyL4", "ST"},
    }};
    // Each row is a 16-pixel caption with its value just below and a 10-pixel gap after it. A
    // one-line value is 26 high, so the next row starts 52 pixels lower.
    int top = Pixels(180);
    std::size_t index = 0;
    for (const auto &[captionName, valueName] : names) {
        const QString &caption = SummaryCaptions()[index];
        QLabel *captionLabel = makeLabel(page, captionName, caption, QRect(16, top, 360, 16));
        captionLabel->setFont(InterfaceFont(9));
        captionLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Colour(kCaptionGrey)));
        // The topic names may take two lines.
        const bool topic = valueName == QLatin1String("WT") || valueName == QLatin1String("ST");
        const int height = topic ? Pixels(735) : 26;
        QLabel *value =
            makeLabel(page, valueName, QStringLiteral("-"), QRect(16, top + 16, 360, height));
        value->setFont(InterfaceFont(14.25, true));
        value->setStyleSheet(QStringLiteral("color: white;"));
        value->setWordWrap(topic);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        MakeKeyboardReadable(value);
        m_summaryValues[index++] = value;
        top += 16 + height + 10;
    }
}

void ReportPanel::buildTopicalPage()
{
    QWidget *page = m_pages[1];
    // Each head in the colour of its bars, in the black of the percentages.
    const std::array<std::tuple<QString, QString, int, QColor>, 2> heads = {{
        {"Label5", "1st Attempt", kFirstCellLeft, kFirstAttemptBar},
        {"Label6", "2nd Attempt", kSecondCellLeft, kSecondAttemptBar},
    }};
    // A face wider than planned wraps the heads rather than cutting them.
    std::array<QLabel *, 2> headLabels{};
    // Starts at the planned height and only grows, so both heads end up as tall as the taller
    // wrapped one.
    int headHeight = kHeadHeight;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const auto &[name, text, left, colour] = heads[i];
        QLabel *head = makeLabel(page, name, text, QRect(left, kHeadTop, kCellWidth, kHeadHeight));
        head->setFont(InterfaceFont(9, true));
        head->setAlignment(Qt::AlignCenter);
        head->setWordWrap(true);
        Paint(head, colour, Qt::black);
        // heightForWidth gives the height the word-wrapped text needs at the cell width. The 4
        // pixels keep the wrapped lines off the head's edges.
        headHeight = std::max(headHeight, head->heightForWidth(kCellWidth) + 4);
        headLabels[i] = head;
    }
    for (QLabel *head : headLabels)
        head->resize(kCellWidth, headHeight);

    // The rows scroll under the heads only when ten long names outgrow the page.
    m_topicArea = new QScrollArea(page);
    m_topicArea->setObjectName(QStringLiteral("TopicRows"));
    m_topicArea->setFrameShape(QFrame::NoFrame);
    m_topicArea->setFocusPolicy(Qt::NoFocus);
    m_topicArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_topicArea->viewport()->setBackgroundRole(QPalette::Window);
    FillBackground(m_topicArea->viewport(), kNavy);
    auto *rows = new QWidget;
    FillBackground(rows, kNavy);
    // The layout holds only the scroll area. The heads keep their fixed places, and the top margin
    // starts the rows one row gap below the heads, whatever height they reached.
    auto *stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, kHeadTop + headHeight + kRowGap, 0, 0);
    stack->addWidget(m_topicArea);

    // Every row is created at top 0. layTopicRows moves them into place, and showFigures hides
    // those past the subject's topics.
    for (int n = 1; n <= kMaxTopics; ++n) {
        // A long name wraps onto more lines and its row grows (layTopicRows).
        QLabel *name = makeLabel(rows, QStringLiteral("TopLab%1").arg(n), QString(),
                                 QRect(kNameLeft, 0, kNameWidth, kCellHeight));
        name->setFont(InterfaceFont(9));
        name->setWordWrap(true);
        name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Paint(name, kNavy, Qt::white);
        // The row is reached by its name, which says its bars too.
        MakeKeyboardReadable(name);
        TopicCells &row = m_topicRows[std::size_t(n - 1)];
        row.name = name;
        std::size_t attempt = 0;
        // The column letter goes into the object names, for example "TBack3A" for row 3's
        // first-attempt cell.
        for (const auto &[column, left, colour] :
             {std::tuple{'A', kFirstCellLeft, kFirstAttemptBar},
              std::tuple{'B', kSecondCellLeft, kSecondAttemptBar}}) {
            auto *cell = new QWidget(rows);
            cell->setObjectName(QStringLiteral("TBack%1%2").arg(n).arg(column));
            cell->setGeometry(left, 0, kCellWidth, kCellHeight);
            FillBackground(cell, Qt::white);
            // The bar starts with zero width; showFigures sets its width from the row's fraction.
            QLabel *bar = makeLabel(cell, QStringLiteral("TBar%1%2").arg(n).arg(column), QString(),
                                    QRect(0, 0, 0, kCellHeight));
            FillBackground(bar, colour);
            // The percentage lies over its bar, readable in black.
            QLabel *mark = makeLabel(cell, QStringLiteral("TMark%1%2").arg(n).arg(column),
                                     QString(), QRect(Pixels(240), 0, Pixels(690), kCellHeight));
            mark->setFont(InterfaceFont(9));
            mark->setAlignment(Qt::AlignCenter);
            mark->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
            mark->raise();
            row.cells[attempt] = cell;
            row.bars[attempt] = bar;
            row.marks[attempt] = mark;
            ++attempt;
        }
    }
    // The rows widget is not resized by the scroll area, so its size comes from layTopicRows
    // alone.
    m_topicArea->setWidget(rows);
    layTopicRows();
}

void ReportPanel::layTopicRows()
{
    // Each row as high as its name needs, the bars centred beside it.
    int top = 0;
    for (const TopicCells &row : m_topicRows) {
        // Hidden rows take no space, so the visible rows close up without gaps.
        if (row.name->isHidden())
            continue;
        const int height = std::max(kCellHeight, row.name->heightForWidth(kNameWidth));
        row.name->setGeometry(kNameLeft, top, kNameWidth, height);
        for (QWidget *cell : row.cells)
            cell->move(cell->x(), top + (height - kCellHeight) / 2);
        top += height + kRowGap;
    }
    // The width runs to the second cell's right edge plus a right margin equal to kNameLeft. The
    // height is the sum of the rows, which decides whether the area scrolls.
    m_topicArea->widget()->resize(kSecondCellLeft + kCellWidth + kNameLeft, top);
}

void ReportPanel::buildTrendPage()
{
    QWidget *page = m_pages[2];
    m_plot = makeLabel(page, QStringLiteral("RC3TrendPlot"), QString(), kPlot);
    m_plot->setAccessibleName(QStringLiteral("Trend chart"));
    MakeKeyboardReadable(m_plot);
    // Draws an empty chart at the label's final size, so the page has a picture before any figures
    // arrive.
    showTrend({}, {});

    // The legend: 100% beside the band's top edge down to 0% beside its
    // bottom one.
    auto *legend = new QWidget(page);
    legend->setObjectName(QStringLiteral("Label7"));
    // Runs from the design left edge to 2 pixels short of the plot. It reaches 12 pixels past the
    // plot's bottom, so the 0% label near the band's bottom edge still fits.
    legend->setGeometry(Pixels(120), 0, kPlot.left() - Pixels(120) - 2, kPlot.bottom() + 12);
    const QRectF band = TrendBand(kPlot, QFontMetricsF(ChartFont()));
    for (int k = 0; k <= 10; ++k) {
        // For example, a band with top 20 and height 200 puts k = 5 ("50%") at y = 120, and its
        // 16-high label spans 112 to 128, centred on that level.
        const int y = int(std::lround(band.top() + band.height() * k / 10));
        QLabel *level = makeLabel(legend, QString(), QStringLiteral("%1%").arg(100 - 10 * k),
                                  QRect(0, y - 8, legend->width() - 2, 16));
        level->setFont(ChartFont());
        level->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        level->setStyleSheet(QStringLiteral("color: %1;").arg(Colour(kCaptionGrey)));
    }
    QLabel *axis =
        makeLabel(page, QStringLiteral("Label8"), QStringLiteral("Recent Papers Attempted"),
                  QRect(Pixels(2160), kPlot.bottom() + 6, 200, 16));
    axis->setFont(InterfaceFont(9));
    axis->setStyleSheet(QStringLiteral("color: %1;").arg(Colour(kCaptionGrey)));
}

void ReportPanel::showTrend(const QList<double> &values, const QList<QDate> &days)
{
    // The chart is drawn once into an image at the label's size and pixel ratio and kept as its
    // pixmap. It is only redrawn when showTrend is called again.
    m_plot->setPixmap(QPixmap::fromImage(
        TrendChart(values, days, m_plot->size(), ChartFont(), m_plot->devicePixelRatioF())));
}

void ReportPanel::showPupil(const QString &name)
{
    // Finds the caption by the object name makePage gave it, so that name and this lookup must
    // stay in step.
    auto *caption = m_bars[0]->findChild<QLabel *>(QStringLiteral("lblRCBar1"));
    caption->setText(name.isEmpty() ? QStringLiteral("Overall Results")
                                    : QStringLiteral("Overall Results for %1").arg(name));
    // Keeps the bar's spoken name the same as its shown caption.
    m_bars[0]->setAccessibleName(caption->text());
}

void ReportPanel::showFigures(const ReportFigures &figures)
{
    // Both arrays follow the order of m_summaryValues, so index i fills the same label with its
    // shown and its spoken form.
    const std::array<QString, 5> values = SummaryValues(figures);
    const std::array<QString, 5> said = SummaryInWords(figures);
    for (std::size_t i = 0; i < values.size(); ++i) {
        m_summaryValues[i]->setText(values[i]);
        m_summaryValues[i]->setAccessibleName(said[i]);
    }

    for (std::size_t n = 0; n < m_topicRows.size(); ++n) {
        const TopicRow &row = figures.rows[n];
        const TopicCells &cells = m_topicRows[n];
        cells.name->setText(row.name);
        cells.name->setAccessibleName(TopicRowInWords(row));
        cells.name->setVisible(row.visible);
        const std::array<std::pair<QString, double>, 2> attempts = {
            {{row.firstText, row.firstFraction}, {row.secondText, row.secondFraction}}};
        for (std::size_t a = 0; a < attempts.size(); ++a) {
            const auto &[text, fraction] = attempts[a];
            QWidget *cell = cells.cells[a];
            cell->setVisible(row.visible);
            cells.marks[a]->setText(text);
            // The bar's width is the cell width times the fraction, held to 0..1. For example, a
            // cell 81 wide with fraction 0.75 gives lround(60.75) = 61.
            cells.bars[a]->resize(int(std::lround(cell->width() * std::clamp(fraction, 0.0, 1.0))),
                                  cell->height());
        }
    }
    // Runs after the visibility changes, so hidden rows collapse and rows with longer names grow.
    layTopicRows();
    showTrend(figures.TrendValues, figures.TrendDays);
    m_plot->setAccessibleDescription(SpokenTrend(figures.TrendValues));
}

void ReportPanel::focusOpenPage()
{
    // Pages closed by arrangeReportPages are hidden and skipped. If no visible page has a widget
    // that takes Tab focus, the focus stays where it was.
    for (QWidget *page : m_pages) {
        if (page->isHidden())
            continue;
        // findChildren searches the whole page, so a nested widget can be the one that takes the
        // focus.
        for (QWidget *figure : page->findChildren<QWidget *>()) {
            if (figure->focusPolicy() & Qt::TabFocus && !figure->isHidden()) {
                figure->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

void ReportPanel::arrangeReportPages(int txtReportPos)
{
    // Only 1 and 2 are kept as given; any other value opens the trend page.
    const int open = txtReportPos == 1 || txtReportPos == 2 ? txtReportPos : 3;
    const int h = height();
    const int h1 = m_bars[0]->height(), h2 = m_bars[1]->height(), h3 = m_bars[2]->height();
    // The open page gets whatever height the three bars leave.
    const int pageHeight = h - h1 - h2 - h3;
    std::array<int, 3> barTops{};
    barTops[0] = 0;
    int pageTop = 0;
    // The bars of the open page and those above it are stacked from the top, and the rest sit at
    // the bottom. For example, with h = 400 and each bar 17 high, page 2 puts bar 2 at 17 and bar
    // 3 at 383, and the page at 34 with height 349.
    switch (open) {
    case 1:
        barTops[2] = h - h3;
        barTops[1] = barTops[2] - h2;
        pageTop = h1;
        break;
    case 2:
        barTops[1] = h1;
        barTops[2] = h - h3;
        pageTop = h1 + h2;
        break;
    default:
        barTops[1] = h1;
        barTops[2] = h1 + h2;
        pageTop = h1 + h2 + h3;
        break;
    }
    for (int n = 0; n < 3; ++n)
        m_bars[std::size_t(n)]->setGeometry(0, barTops[std::size_t(n)], width(),
                                            m_bars[std::size_t(n)]->height());
    // The pages closed under their bars are not there for a screen reader either.
    for (int n = 1; n <= 3; ++n)
        m_pages[std::size_t(n - 1)]->setVisible(n == open);
    QWidget *page = m_pages[std::size_t(open - 1)];
    page->setGeometry(0, pageTop, width(), pageHeight);
    // The page is raised first and the bars after it, so the bars are drawn over the page edges
    // they border.
    page->raise();
    for (QLabel *bar : m_bars)
        bar->raise();
}

} // namespace quillmark
