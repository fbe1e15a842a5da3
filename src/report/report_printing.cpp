/*
 * Prints report cards on a QPrinter, either a real printer or a PDF file. PrintCards opens one
 * painter for all the cards, starts a new page between cards, and has a CardPrinter lay out each
 * one. CardPrinter treats the card as a list of blocks, each a function that returns its height
 * and draws only when asked. It measures every block first, gives each block a page, then draws
 * them in a second pass with page footers. LayOutCardTable sizes the table columns once per card,
 * so every topic's table lines up. PrintReportCards and SaveReportCardsAsPdf offer a PDF file when
 * printing is impossible or fails, and report the outcome through the dialog.
 */
#include "report/report_printing.h"

#include "report/report_panel.h"
#include "report/trend_chart.h"
#include "shell/pdf_file_choice.h"
#include "shell/pop_up_dialog.h"
#include "shell/printer_search.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <functional>
#include <numeric>

namespace quillmark {

namespace {

const QColor kInk(29, 42, 58);
const QColor kMuted(84, 94, 108);
const QColor kRule(140, 150, 162);
const QColor kHeadFill(228, 236, 246);

double Sum(const QList<double> &values)
{
    // Starting at 0.0 keeps the sum in double; an empty list gives 0.
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// Widths between the least each column needs and what shows its heading on
// one line, spread over the whole width.
QList<double> SpreadColumns(const QList<double> &least, const QList<double> &natural, double width)
{
    // When the natural widths fit, they are scaled up to fill the width: natural 100 and 200 on a
    // width of 600 become 200 and 400.
    QList<double> widths;
    const double naturalSum = Sum(natural);
    if (naturalSum <= width) {
        for (double each : natural)
            widths << each * width / naturalSum;
        return widths;
    }
    // Otherwise each column gets its least width plus a share of the spare width, in proportion to
    // the room between its least and natural width. For example, least 50 and 50 with natural 100
    // and 200 on a width of 200 gives room 200 and spare 100, so the widths are 75 and 125. With
    // no room, the widths stay at their least.
    double room = 0;
    for (qsizetype c = 0; c < least.size(); ++c)
        room += natural[c] - least[c];
    const double spare = width - Sum(least);
    for (qsizetype c = 0; c < least.size(); ++c)
        widths << least[c] + (room > 0 ? spare * (natural[c] - least[c]) / room : 0);
    return widths;
}

// Lays the card out and draws it, one block after another: the heading, the
// summary, the trend, then a block per topic. Each block measures itself
// with the same code that draws it.
class CardPrinter
{
public:
    CardPrinter(QPrinter *printer, QPainter &painter, const ReportCard &card)
        : m_printer(printer), m_painter(painter), m_card(card), m_base(painter.font())
    {
        // The printable area in device pixels. The blocks may fill its height minus the 26 points
        // kept for the footer.
        const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
        m_width = page.width();
        m_footer = pt(26);
        m_pageHeight = page.height() - m_footer;
        // Laid out once, at 10 points, for all of this card's topic tables.
        m_table = LayOutCardTable(card, font(10), printer, m_width);
    }

    bool print()
    {
        using Block = std::function<double(double, bool)>;
        QList<Block> blocks{[this](double top, bool draw) { return heading(top, draw); },
                            [this](double top, bool draw) { return summary(top, draw); },
                            [this](double top, bool draw) { return trend(top, draw); }};
        for (qsizetype t = 0; t < m_card.topics.size(); ++t)
            blocks << [this, t](double top, bool draw) { return topic(t, top, draw); };
        QList<double> heights;
        // The first pass only measures. Every block's height is the same wherever it is drawn, so
        // heights measured at top 0 hold for the second pass.
        for (const Block &block : blocks)
            heights << block(0, false);
        const QList<int> pages = PagesOfBlocks(heights, m_pageHeight);
        // The page of the last block gives the page count; with no page list the card counts as
        // one page.
        const int pageCount = pages.isEmpty() ? 1 : pages.last() + 1;
        double top = 0;
        for (qsizetype b = 0; b < blocks.size(); ++b) {
            // On a page change, the previous page gets its footer before the new page starts. A
            // failed newPage stops the card and returns false.
            if (b > 0 && pages[b] != pages[b - 1]) {
                footer(pages[b - 1], pageCount);
                if (!m_printer->newPage())
                    return false;
                top = 0;
            }
            blocks[b](top, true);
            top += heights[b];
        }
        footer(pageCount - 1, pageCount);
        return true;
    }

private:
    // Converts points to device pixels. For example, at 1200 dpi pt(72) is 1200 and the 26-point
    // footer is about 433 pixels.
    double pt(double points) const { return points * m_printer->resolution() / 72.0; }

    QFont font(double points, bool bold = false) const
    {
        // A copy of the painter's font at construction, so every size keeps that family.
        QFont sized = m_base;
        sized.setPointSizeF(points);
        sized.setBold(bold);
        return sized;
    }

    // Draws the text wrapped within `width` when drawing; its height either way.
    double text(const QString &words, const QFont &font, const QRectF &place, bool draw,
                const QColor &colour = kInk, int flags = Qt::AlignLeft | Qt::AlignTop)
    {
        flags |= Qt::TextWordWrap;
        // Measured in a rectangle so tall that only the width wraps the text, with the same flags
        // used for drawing, so the returned height is the drawn height. The height of place is
        // ignored; callers pass 0.
        const QRectF needed =
            QFontMetricsF(font, m_printer)
                .boundingRect(QRectF(place.topLeft(), QSizeF(place.width(), 1e9)), flags, words);
        if (draw) {
            m_painter.setFont(font);
            m_painter.setPen(colour);
            m_painter.drawText(QRectF(place.topLeft(), QSizeF(place.width(), needed.height())),
                               flags, words);
        }
        return needed.height();
    }

    void rule(double y, double left, double right, double thickness = 0.6)
    {
        m_painter.setPen(QPen(kRule, pt(thickness)));
        m_painter.drawLine(QPointF(left, y), QPointF(right, y));
    }

    double heading(double top, bool draw)
    {
        double y = top;
        y += text(m_card.title, font(20, true), QRectF(0, y, m_width, 0), draw);
        QString line = QStringLiteral("Report card: %1").arg(m_card.subject);
        if (!m_card.pupil.isEmpty())
            line += QStringLiteral("  ·  %1").arg(m_card.pupil);
        // The subject line and the date line each start 2 points below the line above, and that
        // gap is counted in y.
        y += pt(2) + text(line, font(14), QRectF(0, y + pt(2), m_width, 0), draw);
        y += pt(2) +
             text(m_card.printedOn, font(10), QRectF(0, y + pt(2), m_width, 0), draw, kMuted);
        y += pt(8);
        if (draw)
            rule(y, 0, m_width, 1.2);
        // The rule sits 8 points below the date, and 14 points of space follow it. The result is
        // the height from top, not an end position.
        return y + pt(14) - top;
    }

    double sectionTitle(const QString &title, double top, bool draw)
    {
        return text(title, font(13, true), QRectF(0, top, m_width, 0), draw) + pt(6);
    }

    double summary(double top, bool draw)
    {
        double y = top + sectionTitle(QStringLiteral("Overall Results"), top, draw);
        const QFont caption = font(10);
        const QFont value = font(10, true);
        // The caption column is as wide as the widest caption plus 12 points, so all the figures
        // start at the same x.
        double captionWidth = 0;
        for (const auto &[words, figure] : m_card.summary)
            captionWidth =
                std::max(captionWidth, QFontMetricsF(caption, m_printer).horizontalAdvance(words));
        captionWidth += pt(12);
        for (const auto &[words, figure] : m_card.summary) {
            // A row is as tall as the taller of its wrapped caption and figure.
            const double height = std::max(
                text(words, caption, QRectF(0, y, captionWidth, 0), draw, kMuted),
                text(figure, value, QRectF(captionWidth, y, m_width - captionWidth, 0), draw));
            y += height + pt(3);
        }
        return y + pt(14) - top;
    }

    double trend(double top, bool draw)
    {
        double y = top + sectionTitle(QStringLiteral("Trend Analysis"), top, draw);
        const QFont axis = font(8);
        const QFontMetricsF axisMetrics(axis, m_printer);
        // The scale column fits "100%" with 6 points to spare.
        const double axisWidth = axisMetrics.horizontalAdvance(QStringLiteral("100%")) + pt(6);
        // The chart area is 120 points plus one 8-point line of text tall.
        const QRectF chart(axisWidth, y, m_width - axisWidth, pt(120) + axisMetrics.height());
        if (draw) {
            m_painter.setFont(axis);
            DrawTrendChart(m_painter, m_card.trend, m_card.trendDays, chart, pt(0.75));
            // Uses the same metrics and pen width as DrawTrendChart, so the frame and the 0/50/100
            // labels fall on the chart's own band.
            const QRectF band = TrendBand(chart, axisMetrics, pt(0.75));
            m_painter.setPen(QPen(kRule, pt(0.6)));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(band);
            m_painter.setPen(kMuted);
            for (int percent : {0, 50, 100}) {
                // For example, 50 lands at the band's middle, and its label is centred there,
                // ending 4 points short of the chart.
                const double at = band.bottom() - band.height() * percent / 100;
                m_painter.drawText(QRectF(0, at - axisMetrics.height() / 2, axisWidth - pt(4),
                                          axisMetrics.height()),
                                   Qt::AlignRight | Qt::AlignVCenter,
                                   QStringLiteral("%1%").arg(percent));
            }
        }
        // Computed from the chart rectangle whether or not it was drawn, so both passes give the
        // same height.
        y = chart.bottom() + pt(4);
        y += text(m_card.trendInWords, font(9), QRectF(axisWidth, y, chart.width(), 0), draw,
                  kMuted);
        return y + pt(14) - top;
    }

    // One average as a labelled bar: "1st Attempt", the bar, "85%".
    void bar(const QString &label, const QString &figure, double fraction, const QColor &colour,
             const QRectF &place)
    {
        const QFont small = font(9);
        const QFontMetricsF metrics(small, m_printer);
        // The label column fits the longer label "2nd Attempt", so the tracks of both bars start
        // at the same x.
        const double labelWidth = metrics.horizontalAdvance(QStringLiteral("2nd Attempt")) + pt(6);
        const double figureWidth = metrics.horizontalAdvance(QStringLiteral("100%")) + pt(6);
        text(label, small, QRectF(place.left(), place.top(), labelWidth, 0), true, kMuted);
        // The track is 70% of a line high and starts 15% down, so it is centred on the label's
        // line.
        const QRectF track(place.left() + labelWidth, place.top() + metrics.height() * 0.15,
                           place.width() - labelWidth - figureWidth, metrics.height() * 0.7);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colour);
        // The fill covers the share of the track given by the fraction, held to 0..1, and the
        // outline is drawn over it.
        m_painter.drawRect(
            QRectF(track.topLeft(),
                   QSizeF(track.width() * std::clamp(fraction, 0.0, 1.0), track.height())));
        m_painter.setPen(QPen(kRule, pt(0.6)));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(track);
        text(figure, font(9, true), QRectF(track.right() + pt(6), place.top(), figureWidth, 0),
             true);
    }

    double topic(qsizetype t, double top, bool draw)
    {
        double y = top;
        // The section title goes with the first topic's block, so the title moves to a new page
        // together with that topic.
        if (t == 0)
            y += sectionTitle(QStringLiteral("Topical Results"), y, draw) + pt(2);
        const CardTopic &topic = m_card.topics[t];
        y += text(topic.name, font(12, true), QRectF(0, y, m_width, 0), draw) + pt(4);
        const double barHeight = QFontMetricsF(font(9), m_printer).height();
        // The panel's bar colours, outlined so that a grey print tells them
        // apart by their labels.
        if (draw) {
            // Two bars side by side, each half of the width left after a 24-point gap.
            const double half = (m_width - pt(24)) / 2;
            bar(QStringLiteral("1st Attempt"), topic.firstAverage, topic.firstFraction,
                kFirstAttemptBar, QRectF(0, y, half, barHeight));
            bar(QStringLiteral("2nd Attempt"), topic.secondAverage, topic.secondFraction,
                kSecondAttemptBar, QRectF(half + pt(24), y, half, barHeight));
        }
        // The bar row is counted when measuring too, even though the bars are only drawn on the
        // second pass.
        y += barHeight + pt(6);
        y += table(topic, y, draw);
        return y + pt(16) - top;
    }

    double table(const CardTopic &topic, double top, bool draw)
    {
        const CardTable &table = m_table;
        // The heading plus one row per paper. A topic with no papers still has its heading.
        const double height = table.headingHeight + table.rowHeight * double(topic.papers.size());
        if (!draw)
            return height;
        // The heading is shaded first, so its words, the rules and the frame are drawn over the
        // fill.
        m_painter.fillRect(QRectF(0, top, m_width, table.headingHeight), kHeadFill);
        QFont bold = table.font;
        bold.setBold(true);
        drawRow(CardColumnHeadings(), bold, top, table.headingHeight);
        double y = top + table.headingHeight;
        rule(y, 0, m_width);
        for (const CardPaper &paper : topic.papers) {
            drawRow(paper.cells(), table.font, y, table.rowHeight);
            y += table.rowHeight;
            rule(y, 0, m_width);
        }
        m_painter.setPen(QPen(kRule, pt(0.6)));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(QRectF(0, top, m_width, height));
        return height;
    }

    // The first column on the left, the figures centred under their headings.
    void drawRow(const QStringList &cells, const QFont &font, double top, double height)
    {
        m_painter.setFont(font);
        m_painter.setPen(kInk);
        double x = 0;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            // Widths come from the shared table layout, and x adds them up, so each column starts
            // where the one before it ends.
            const double width = m_table.widths.value(c);
            // The padding is kept on both sides of each cell, the same padding LayOutCardTable
            // counted into each width.
            const QRectF cell(x + m_table.padding, top, width - 2 * m_table.padding, height);
            m_painter.drawText(cell,
                               (c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter |
                                   Qt::TextWordWrap,
                               cells[c]);
            x += width;
        }
    }

    void footer(int page, int pageCount)
    {
        // A one-page card has no footer.
        if (pageCount < 2)
            return;
        // Drawn 10 points below the fillable height, inside the reserved footer space, for example
        // "Title  ·  Subject  ·  Page 2 of 3".
        text(QStringLiteral("%1  ·  %2  ·  Page %3 of %4")
                 .arg(m_card.title, m_card.subject)
                 .arg(page + 1)
                 .arg(pageCount),
             font(8), QRectF(0, m_pageHeight + pt(10), m_width, 0), true, kMuted,
             Qt::AlignHCenter | Qt::AlignTop);
    }

    QPrinter *m_printer;
    QPainter &m_painter;
    const ReportCard &m_card;
    QFont m_base;
    double m_width = 0;
    double m_pageHeight = 0;
    double m_footer = 0;
    CardTable m_table;
};

void SaveReportCardsAsPdf(QWidget *window, const PupilDialog &dialog,
                          const QList<ReportCard> &cards, const QString &pdfName)
{
    const QString path = ChoosePdfFile(window, QStringLiteral("Save the report card"), pdfName);
    // An empty path from the file choice means nothing is saved and no message is shown.
    if (path.isEmpty())
        return;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    // The document name uses the first card's subject; with no cards, value(0) gives a default
    // card.
    pdf.setDocName(QStringLiteral("%1 report card").arg(cards.value(0).subject));
    const QString shown = QDir::toNativeSeparators(path);
    const QString what = cards.size() == 1
                             ? QStringLiteral("The report card")
                             : QStringLiteral("The %1 report cards").arg(cards.size());
    dialog.tell(window, QStringLiteral("Print"),
                PrintCards(&pdf, cards)
                    ? QStringLiteral("%1 %2 saved as \"%3\".")
                          .arg(what,
                               cards.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                               shown)
                    : QStringLiteral("%1 could not be saved as \"%2\".").arg(what, shown));
}

} // namespace

CardTable LayOutCardTable(const ReportCard &card, const QFont &font, const QPaintDevice *device,
                          double width)
{
    const QStringList &headings = CardColumnHeadings();
    CardTable table;
    table.font = font;
    // Down to a size still read on paper; below that the columns are as
    // they come.
    for (double size = font.pointSizeF();; size -= 0.5) {
        table.font.setPointSizeF(size);
        QFont bold = table.font;
        bold.setBold(true);
        const QFontMetricsF plain(table.font, device);
        const QFontMetricsF strong(bold, device);
        // The padding is one average character width, kept on each side of every cell.
        table.padding = plain.averageCharWidth();
        QList<double> least;
        QList<double> natural;
        for (qsizetype c = 0; c < headings.size(); ++c) {
            double cells = 0;
            for (const CardTopic &topic : card.topics) {
                for (const CardPaper &paper : topic.papers)
                    cells = std::max(cells, plain.horizontalAdvance(paper.cells().value(c)));
            }
            double longestWord = 0;
            for (const QString &word : headings[c].split(u' '))
                longestWord = std::max(longestWord, strong.horizontalAdvance(word));
            // The least a column can take is the widest cell or the widest heading word, since
            // headings wrap only between words, plus padding on both sides and one pixel.
            least << std::max(cells, longestWord) + 2 * table.padding + 1;
            // The natural width fits the widest cell or the whole bold heading on one line.
            natural << std::max(cells, strong.horizontalAdvance(headings[c])) + 2 * table.padding +
                           1;
        }
        if (Sum(least) > width && size > 6)
            continue;
        table.widths = SpreadColumns(least, natural, width);
        double headingText = 0;
        for (qsizetype c = 0; c < headings.size(); ++c)
            headingText =
                std::max(headingText,
                         strong
                             .boundingRect(QRectF(0, 0, table.widths[c] - 2 * table.padding, 1e9),
                                           Qt::TextWordWrap, headings[c])
                             .height());
        // The heading is as tall as the tallest heading wrapped at its final column width, plus
        // 0.6 of a line. Rows are 1.5 lines high.
        table.headingHeight = headingText + plain.height() * 0.6;
        table.rowHeight = plain.height() * 1.5;
        return table;
    }
}

bool PrintCards(QPrinter *printer, const QList<ReportCard> &cards)
{
    QPainter painter;
    // One painter spans all the cards, so they end up in a single print job or PDF.
    if (!painter.begin(printer))
        return false;
    for (qsizetype c = 0; c < cards.size(); ++c) {
        // Each card after the first starts on a fresh page. Any failure stops the remaining cards
        // and returns false.
        if (c > 0 && !printer->newPage())
            return false;
        CardPrinter pages(printer, painter, cards[c]);
        if (!pages.print())
            return false;
    }
    return painter.end();
}

void PrintReportCards(QWidget *window, QPrinter *printer, const PupilDialog &dialog,
                      const QList<ReportCard> &cards, const QString &pdfName, bool systemHasPrinter)
{
    const QString what =
        cards.size() == 1 ? QStringLiteral("the report card") : QStringLiteral("the report cards");
    // When there is no usable printer, nothing is printed; the only offer is to save a PDF, made
    // when ask returns true.
    if (!CanPrintOn(*printer, systemHasPrinter)) {
        if (dialog.ask(window, QStringLiteral("Print"),
                       QStringLiteral("No printer is set up on this computer. Do you want to save "
                                      "%1 as a PDF file instead?")
                           .arg(what)))
            SaveReportCardsAsPdf(window, dialog, cards, pdfName);
        return;
    }
    // A failed print is offered as a PDF too, with the printer's name in the question.
    if (!PrintCards(printer, cards) &&
        dialog.ask(window, QStringLiteral("Print"),
                   QStringLiteral("%1 could not be printed on \"%2\". Do you want to save %3 "
                                  "as a PDF file instead?")
                       .arg(cards.size() == 1 ? QStringLiteral("The report card")
                                              : QStringLiteral("The report cards"),
                            printer->printerName(),
                            cards.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"))))
        SaveReportCardsAsPdf(window, dialog, cards, pdfName);
}

void PrinterSetup(QWidget *window, QPrinter *printer)
{
    // The dialog works on the given printer, so settings accepted there stay on it for later
    // printing; the dialog's result is not used.
    QPrintDialog dialog(printer, window);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.exec();
}

} // namespace quillmark
