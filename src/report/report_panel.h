#pragma once

// Body_Report, the home window's report panel: three pages in an accordion
// (Overall Results, Topical Results, Trend Analysis), each under a header bar
// that opens it. The panel shows the figures the core computes; it keeps the
// trend chart as a picture, so the chart stays whole when covered.

#include "report/report_figures.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <array>

class QLabel;
class QPainter;
class QScrollArea;

namespace quillmark {

class GraphicPixmaps;

// The colours of the first- and second-attempt bars, on the panel and the
// printed card alike.
inline const QColor kFirstAttemptBar(255, 192, 255);
inline const QColor kSecondAttemptBar(192, 192, 255);

class ReportPanel : public QWidget
{
    Q_OBJECT

public:
    ReportPanel(GraphicPixmaps *pixmaps, QWidget *parent);

    // Whose results these are, when several pupils share the program; empty
    // for the only pupil.
    void showPupil(const QString &name);
    // Fills the three pages with the figures and draws the trend chart.
    void showFigures(const ReportFigures &figures);
    // Opens page txtReportPos (1, 2; any other number the trend page), its
    // bar and those above it at the top, the others below.
    void arrangeReportPages(int txtReportPos);
    // The keyboard's focus on the first figure of the page that is open.
    void focusOpenPage();

signals:
    // The pupil clicked the header bar of page 1, 2 or 3.
    void pageChosen(int page);

private:
    QWidget *makePage(const QString &name, int number, const QString &caption,
                      const QString &toolTip, GraphicPixmaps *pixmaps);
    void buildSummaryPage();
    void buildTopicalPage();
    void buildTrendPage();
    void showTrend(const QList<double> &values, const QList<QDate> &days);
    void layTopicRows();
    QLabel *makeLabel(QWidget *page, const QString &name, const QString &text, const QRect &rect);

    // The figures of a topic's row, first and second attempt.
    struct TopicCells {
        QLabel *name;
        std::array<QWidget *, 2> cells;
        std::array<QLabel *, 2> bars;
        std::array<QLabel *, 2> marks;
    };

    std::array<QWidget *, 3> m_pages{};
    std::array<QLabel *, 3> m_bars{};
    std::array<QLabel *, 5> m_summaryValues{}; // OScore1, OScore2, PCNum, WT, ST
    std::array<TopicCells, kMaxTopics> m_topicRows{};
    QScrollArea *m_topicArea = nullptr;
    QLabel *m_plot = nullptr;
};

} // namespace quillmark
