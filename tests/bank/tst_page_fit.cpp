// Every question page of the product's bank, rendered as the page viewer of a
// practice window on a 1366 × 768 screen shows it (805 × 506 pixels), fits
// without scrolling, in the pages' own font (Andika) and in the fallback the
// pages name after it; and a screen reader finds each picture's words, not
// the picture.

#include "page_height.h"
#include "practice/page_viewer.h"
#include "test_support.h"

#include <QAccessible>
#include <QDir>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace quillmark;
using namespace quillmark::testing;

class TestPageFit : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        PreparePageViewerEnvironment();
        // The engine builds a page's accessibility tree only once a screen
        // reader asks for it; this asks from the start, as a reader would.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --force-renderer-accessibility");
    }

private slots:
    void initTestCase();
    void everyPageFitsTheViewer();
    void picturesAreReadInWords();

private:
    // Loads the page into the view and measures it; -1 when it does not load.
    int heightOf(const QString &path);

    QTemporaryDir m_folder;
    QWebEngineView m_view;
    QStringList m_pages;
};

void TestPageFit::initTestCase()
{
    m_view.resize(805, 506);
    m_view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_view));
    for (const QString &name : QDir(QStringLiteral(":/custom")).entryList()) {
        const int number = name.toInt();
        if (number >= 10000 && number < 30000)
            m_pages << name;
    }
    QVERIFY(m_pages.size() > 800);
    // Measured in some other font, the pages would say nothing of how they
    // look to a pupil.
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("Andika")),
             "Andika (Debian's fonts-sil-andika) is needed: the pages are set in it");
}

int TestPageFit::heightOf(const QString &path)
{
    QSignalSpy loaded(m_view.page(), &QWebEnginePage::loadFinished);
    m_view.load(QUrl::fromLocalFile(path));
    if (!loaded.wait(20000) || !loaded.first().first().toBool())
        return -1;
    return PageContentHeight(m_view.page());
}

void TestPageFit::everyPageFitsTheViewer()
{
    // The measure itself: a page known to be tall is measured tall, so a
    // measure that answers nothing cannot pass every page.
    const QString tall = m_folder.filePath(QStringLiteral("tall.html"));
    {
        QFile file(tall);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><div style=\"height: 2000px\">tall</div></body></html>");
    }
    QVERIFY(heightOf(tall) >= 2000);
    QVERIFY(PageContentHeightIn(m_view.page(), QStringLiteral("DejaVu Sans")) >= 2000);

    QStringList tooTall;
    for (const QString &page : std::as_const(m_pages)) {
        const QString path = m_folder.filePath(page + ".mht");
        QVERIFY(QFile::copy(":/custom/" + page, path));
        const int height = heightOf(path);
        QVERIFY2(height > 0, qPrintable(page + " could not be measured"));
        if (height > m_view.height())
            tooTall << QStringLiteral("%1 (%2 px)").arg(page).arg(height);
        const int fallback = PageContentHeightIn(m_view.page(), QStringLiteral("DejaVu Sans"));
        QVERIFY2(fallback > 0, qPrintable(page + " could not be measured in DejaVu Sans"));
        if (fallback > m_view.height())
            tooTall << QStringLiteral("%1 (%2 px in DejaVu Sans)").arg(page).arg(fallback);
    }
    QVERIFY2(tooTall.isEmpty(), qPrintable(QStringLiteral("%1 pages are taller than %2 px: %3")
                                               .arg(tooTall.size())
                                               .arg(m_view.height())
                                               .arg(tooTall.join(", "))));
}

namespace {

// Every role and name of the accessibility tree under `node`, one per line.
void CollectTree(QAccessibleInterface *node, QStringList &lines)
{
    if (!node)
        return;
    lines << QStringLiteral("%1 %2").arg(int(node->role())).arg(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        CollectTree(node->child(i), lines);
}

// What a screen reader should find for a page's pictures: each paragraph of
// their words as text, each graph as a table named by its caption, with a
// header and a cell for each row.
QStringList ExpectedNodes(const QString &html)
{
    static const QRegularExpression words(
        QStringLiteral("<div class=\"visually-hidden\">(.*?)</div></div>"));
    static const QRegularExpression element(
        QStringLiteral("<(p|caption|th scope=\"row\"|td)>([^<]*)</"));
    QStringList expected;
    auto pictures = words.globalMatch(html);
    while (pictures.hasNext()) {
        auto elements = element.globalMatch(pictures.next().captured(1));
        while (elements.hasNext()) {
            const QRegularExpressionMatch match = elements.next();
            const QString tag = match.captured(1);
            const QAccessible::Role role = tag == "p"         ? QAccessible::StaticText
                                           : tag == "caption" ? QAccessible::Table
                                           : tag == "td"      ? QAccessible::Cell
                                                              : QAccessible::RowHeader;
            QString name = match.captured(2);
            name.replace("&amp;", "&");
            expected << QStringLiteral("%1 %2").arg(int(role)).arg(name);
        }
    }
    return expected;
}

} // namespace

void TestPageFit::picturesAreReadInWords()
{
    int pictures = 0;
    for (const QString &page : std::as_const(m_pages)) {
        const QByteArray archive = ResourceBytes(page.toInt());
        if (!archive.contains("cid:picture"))
            continue;
        const QStringList expected = ExpectedNodes(QString::fromUtf8(
            DecodeQuotedPrintable(archive.left(archive.indexOf("Content-Type: image/svg+xml")))));
        QVERIFY2(!expected.isEmpty(), qPrintable(page));
        ++pictures;
        const QString path = m_folder.filePath(page + ".mht");
        QVERIFY(QFile::exists(path) || QFile::copy(":/custom/" + page, path));
        QVERIFY2(heightOf(path) > 0, qPrintable(page + " could not be loaded"));
        QStringList tree;
        const bool found = QTest::qWaitFor(
            [&] {
                tree.clear();
                CollectTree(QAccessible::queryAccessibleInterface(&m_view), tree);
                return std::all_of(expected.cbegin(), expected.cend(),
                                   [&](const QString &node) { return tree.contains(node); });
            },
            10000);
        QVERIFY2(found, qPrintable(page + " is read as:\n" + tree.join(u'\n')));
        const QString graphic = QString::number(int(QAccessible::Graphic)) + u' ';
        QVERIFY2(std::none_of(tree.cbegin(), tree.cend(),
                              [&](const QString &node) { return node.startsWith(graphic); }),
                 qPrintable(page + " reads out a picture itself"));
    }
    QVERIFY(pictures > 50);
}

QTEST_MAIN(TestPageFit)
#include "tst_page_fit.moc"
