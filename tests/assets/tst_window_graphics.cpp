// The written window graphics as the program will find them: every picture
// readable at its catalogue size, filed under its number, and drawn so the
// program's own text has room.

#include "asset_output.h"
#include "asset_pictures.h"
#include "picture_kinds.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillmark;

class TestWindowGraphics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        assets::WriteGraphics(folder.path());
    }

    void everyPictureReadsBackAtItsSize()
    {
        QFile qrcFile(folder.filePath("graphics.qrc"));
        QVERIFY(qrcFile.open(QIODevice::ReadOnly));
        const QByteArray qrc = qrcFile.readAll();
        for (const GraphicAsset &asset : kGraphicAssets) {
            const QString name = QString::fromLatin1(asset.fileName.data(), asset.fileName.size());
            const QString file =
                QStringLiteral("%1.%2").arg(asset.number).arg(name.section('.', -1).toLower());
            QImageReader reader(folder.filePath(file));
            QCOMPARE(reader.format(), name.section('.', -1).toLower().toLatin1());
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(file + ": " + reader.errorString()));
            QCOMPARE(image.size(), QSize(asset.width, asset.height));
            const QByteArray entry = QStringLiteral("<file alias=\"%1\">%2</file>")
                                         .arg(asset.number)
                                         .arg(file)
                                         .toLatin1();
            QVERIFY2(qrc.contains(entry), entry.constData());
        }
    }

    // The program writes the button's caption over its lowest rows, so no
    // icon may reach them: in each state they are the same for every button.
    void toolbarIconsLeaveTheCaptionRowsPlain()
    {
        QMap<QString, QImage> captionRows;
        for (const GraphicAsset &asset : kGraphicAssets) {
            if (asset.width != 44 || asset.height != 45)
                continue;
            const QString name = QString::fromLatin1(asset.fileName.data(), asset.fileName.size());
            const QString state = name.section('_', 1).section('.', 0, 0);
            const QImage rows =
                assets::DrawAsset(asset).copy(0, asset.height - assets::kToolbarCaptionRows,
                                              asset.width, assets::kToolbarCaptionRows);
            if (!captionRows.contains(state))
                captionRows.insert(state, rows);
            QVERIFY2(rows == captionRows.value(state), qPrintable(name));
        }
        QCOMPARE(captionRows.size(), 4);
    }

    // The information sign is round: its corners must show the dialog behind.
    void gifCornersStayTransparent()
    {
        const QImage sign(written("info_mark.gif"));
        QCOMPARE(qAlpha(sign.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(sign.pixel(sign.width() / 2, sign.height() / 2)), 255);
    }

    // The logo has too many colours to keep them all, but its background
    // keeps its exact colour: the About panel's, without a box around it.
    void logoBackgroundMatchesThePanel()
    {
        const QImage logo(written("Logo.gif"));
        QCOMPARE(QColor(logo.pixel(logo.width() - 1, 0)), QColor(0xff, 0xfd, 0xf7));
        QCOMPARE(QColor(logo.pixel(logo.width() - 1, logo.height() - 1)), QColor(0xff, 0xfd, 0xf7));
    }

private:
    // The file the generator wrote for the picture of that name.
    QString written(std::string_view name) const
    {
        for (const GraphicAsset &asset : kGraphicAssets) {
            if (asset.fileName == name)
                return folder.filePath(QStringLiteral("%1.gif").arg(asset.number));
        }
        return {};
    }

    QTemporaryDir folder;
};

QTEST_MAIN(TestWindowGraphics)
#include "tst_window_graphics.moc"
