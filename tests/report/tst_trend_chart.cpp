// The trend chart as the report panel and the card draw it: where the points
// go, what is drawn and what is not, and the days written under it.

#include "report/trend_chart.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace quillmark;

namespace {

const QSize kSize(337, 265);
const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

QFont ChartFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

QRectF Area()
{
    return QRectF(QPointF(), QSizeF(kSize));
}

QRectF Band()
{
    return TrendBand(Area(), QFontMetricsF(ChartFont()));
}

bool Blueish(const QColor &c)
{
    return c.blue() > 200 && c.red() < 120 && c.green() < 120;
}

QList<QDate> Days(const QDate &first, const QList<int> &offsets)
{
    QList<QDate> days;
    for (int offset : offsets)
        days << (offset < 0 ? QDate() : first.addDays(offset));
    return days;
}

} // namespace

class TestTrendChart : public QObject
{
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(kBritish); }

    void trendPoints_data();
    void trendPoints();
    void chartPixels_data();
    void chartPixels();
    void chartDrawsOnlyItsPoints_data();
    void chartDrawsOnlyItsPoints();
    void daysUnderThePoints_data();
    void daysUnderThePoints();
    void crowdedDaysNeverTouch();
    void chartAtTwiceTheSize();
};

void TestTrendChart::trendPoints_data()
{
    // In a band of 210 x 100 from (5, 10): x steps of 10, a y step a percent.
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<QPointF>>("points");
    QList<double> twenty, twentyOne;
    QList<QPointF> twentyPoints, newestTwenty;
    for (int i = 1; i <= 21; ++i) {
        twentyOne << i;
        if (i <= 20) {
            twenty << i;
            twentyPoints << QPointF(5 + 10 * i, 110 - i);
            newestTwenty << QPointF(5 + 10 * i, 110 - (i + 1));
        }
    }
    // clang-format off
    QTest::newRow("no paper") << QList<double>() << QList<QPointF>();
    QTest::newRow("one paper: a point") << QList<double>{73} << QList<QPointF>{{15, 37}};
    QTest::newRow("two papers") << QList<double>{73, 85} << QList<QPointF>{{15, 37}, {25, 25}};
    QTest::newRow("100 and 0 on the edges") << QList<double>{100, 0} << QList<QPointF>{{15, 10}, {25, 110}};
    QTest::newRow("twenty") << twenty << twentyPoints;
    QTest::newRow("twenty-one: the newest twenty") << twentyOne << newestTwenty;
    // clang-format on
}

void TestTrendChart::trendPoints()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<QPointF>, points);
    QCOMPARE(TrendPoints(values, QRectF(5, 10, 210, 100)), points);
}

void TestTrendChart::chartPixels_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("empty") << QList<double>();
    QTest::newRow("100 then 0") << QList<double>{100, 0};
}

void TestTrendChart::chartPixels()
{
    QFETCH(QList<double>, values);
    const QImage chart = TrendChart(values, {}, kSize, ChartFont());
    const QRectF band = Band();
    auto colour = [&chart](double x, double y) {
        return chart.pixelColor(int(x), std::clamp(int(y), 0, chart.height() - 1));
    };
    const QColor grid(224, 224, 224), edge(160, 160, 160);
    // Room above the band for a dot at 100 %, below it for the days.
    QVERIFY(band.top() >= 5 && band.bottom() <= kSize.height() - 12);
    for (int k = 10; k <= 90; k += 10)
        QCOMPARE(colour(band.right() - 3, band.top() + k * band.height() / 100), grid);
    QCOMPARE(colour(band.right() - 3, band.top()), edge);
    QCOMPARE(colour(band.right() - 3, band.bottom()), edge);
    if (values.isEmpty()) {
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x) {
                const QColor c = chart.pixelColor(x, y);
                QVERIFY(c == Qt::white || c == grid || c == edge);
            }
        return;
    }
    const QList<QPointF> points = TrendPoints(values, band);
    // The dot at 100 % whole, and no stick hanging from it.
    QVERIFY(Blueish(colour(points[0].x(), points[0].y() - 3)));
    for (double share : {0.35, 0.55, 0.95})
        QVERIFY(colour(points[0].x(), band.top() + band.height() * share).lightness() > 200);
    // The dot at 0 % whole above the days.
    QVERIFY(Blueish(colour(points[1].x(), points[1].y() + 3)));
    // No line from an invented 0 % at the left to the first point, nothing
    // right of the last point.
    QVERIFY(!Blueish(colour(points[0].x() / 2, band.center().y())));
    QCOMPARE(colour(points[1].x() + band.width() / 21, band.top() + band.height() * 0.55),
             QColor(Qt::white));
}

void TestTrendChart::chartDrawsOnlyItsPoints_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("one paper at 73") << QList<double>{73};
    QTest::newRow("two papers") << QList<double>{73, 85};
    QTest::newRow("a fall and a rise") << QList<double>{90, 40, 100, 0, 65};
}

void TestTrendChart::chartDrawsOnlyItsPoints()
{
    QFETCH(QList<double>, values);
    const QImage chart = TrendChart(values, {}, kSize, ChartFont());
    const QList<QPointF> points = TrendPoints(values, Band());
    auto at = [&chart](const QPointF &p) {
        return chart.pixelColor(std::clamp(int(p.x()), 0, chart.width() - 1),
                                std::clamp(int(p.y()), 0, chart.height() - 1));
    };
    // A dot at every point, a line between each point and the next.
    for (qsizetype i = 0; i < points.size(); ++i) {
        QVERIFY(Blueish(at(points[i])));
        if (i > 0)
            QVERIFY(Blueish(at((points[i - 1] + points[i]) / 2)));
    }
    // And no blue anywhere else: near a dot, or near a line between two points.
    auto distanceToSegment = [](const QPointF &p, const QPointF &a, const QPointF &b) {
        const QPointF ab = b - a;
        const double t =
            std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        const QPointF d = p - (a + t * ab);
        return std::hypot(d.x(), d.y());
    };
    for (int y = 0; y < chart.height(); ++y) {
        for (int x = 0; x < chart.width(); ++x) {
            if (!Blueish(chart.pixelColor(x, y)))
                continue;
            const QPointF pixel(x + 0.5, y + 0.5);
            bool explained = false;
            for (qsizetype i = 0; i < points.size() && !explained; ++i) {
                const QPointF d = pixel - points[i];
                explained = std::hypot(d.x(), d.y()) <= 6 ||
                            (i > 0 && distanceToSegment(pixel, points[i - 1], points[i]) <= 2);
            }
            QVERIFY2(explained, qPrintable(QStringLiteral("blue at %1, %2").arg(x).arg(y)));
        }
    }
}

void TestTrendChart::daysUnderThePoints_data()
{
    // Days after 1 December 2026 for each paper; -1: not known.
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QList<int>>("under"); // the paper each is centred under
    // clang-format off
    QTest::newRow("no day known") << QList<int>{-1, -1} << QStringList() << QList<int>();
    QTest::newRow("three papers in a day: once, under the first")
        << QList<int>{13, 13, 13} << QStringList{"14 Dec"} << QList<int>{0};
    QTest::newRow("days known only for the newest")
        << QList<int>{-1, -1, -1, -1, 3, 3, 3, 3, 9} << QStringList{"4 Dec", "10 Dec"}
        << QList<int>{4, 8};
    QTest::newRow("two days side by side: the newest kept")
        << QList<int>{0, 1} << QStringList{"2 Dec"} << QList<int>{1};
    // clang-format on
}

void TestTrendChart::daysUnderThePoints()
{
    QFETCH(QList<int>, days);
    QFETCH(QStringList, written);
    QFETCH(QList<int>, under);
    const QList<QPointF> points = TrendPoints(QList<double>(days.size(), 50), Band());
    const QList<TrendDayLabel> labels = TrendDayLabels(
        points, Days(QDate(2026, 12, 1), days), Area(), QFontMetricsF(ChartFont()), 1, kBritish);
    QStringList texts;
    for (const TrendDayLabel &label : labels)
        texts << label.text;
    QCOMPARE(texts, written);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Centred under its paper, or moved only as far as the edge needs.
        const QRectF place = labels[i].place;
        QVERIFY(qFuzzyCompare(place.center().x(), points[under[i]].x()) ||
                (place.left() == 0 && place.center().x() > points[under[i]].x()));
        QVERIFY(labels[i].place.top() > Band().bottom());
        QVERIFY(Area().contains(labels[i].place));
    }
}

void TestTrendChart::crowdedDaysNeverTouch()
{
    // Twenty papers on twenty days: as many days as fit, the newest among
    // them, each inside the chart and none touching the next.
    QList<int> twenty;
    for (int i = 0; i < 20; ++i)
        twenty << i;
    const QList<QPointF> points = TrendPoints(QList<double>(20, 50), Band());
    const QList<TrendDayLabel> labels = TrendDayLabels(
        points, Days(QDate(2026, 11, 25), twenty), Area(), QFontMetricsF(ChartFont()), 1, kBritish);
    QVERIFY(labels.size() >= 5);
    QCOMPARE(labels.last().text, "14 Dec");
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QVERIFY(Area().contains(labels[i].place));
        if (i > 0)
            QVERIFY(labels[i - 1].place.right() < labels[i].place.left());
    }

    // Drawn: the newest day's letters are there, under its point.
    const QImage chart =
        TrendChart(QList<double>(20, 50), Days(QDate(2026, 11, 25), twenty), kSize, ChartFont());
    const QRect newest = labels.last().place.toAlignedRect();
    bool inked = false;
    for (int y = newest.top(); y <= newest.bottom() && !inked; ++y)
        for (int x = newest.left(); x <= newest.right() && !inked; ++x)
            inked = chart.pixelColor(x, std::min(y, kSize.height() - 1)).lightness() < 150;
    QVERIFY(inked);
}

void TestTrendChart::chartAtTwiceTheSize()
{
    // On a screen of twice the pixels the picture has them all, and is drawn
    // the same at that size.
    const QList<double> values{60, 80};
    const QImage sharp = TrendChart(values, {}, kSize, ChartFont(), 2);
    QCOMPARE(sharp.size(), kSize * 2);
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(kSize));
    const QList<QPointF> points = TrendPoints(values, Band());
    for (const QPointF &point : points)
        QVERIFY(Blueish(sharp.pixelColor((point * 2).toPoint())));
}

QTEST_MAIN(TestTrendChart)
#include "tst_trend_chart.moc"
