// Decoding the JPEG portrait.
#include "JpegDecoder.h"

#include <QFile>
#include <QTest>

namespace {
// Gives an empty array if the file can't be opened, so a missing picture shows up as a failed
// start marker check.
QByteArray portrait()
{
    QFile file(QStringLiteral(PORTRAIT_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// Holds the decoder to its two outcomes: a picture and an empty error, or a null image and a
// message. Damaged inputs are made from the portrait itself, so each differs from a decodable file
// only by its cut or its changed height.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void portraitDecodes()
    {
        const QByteArray data = portrait();
        QVERIFY(data.startsWith("\xFF\xD8\xFF"));
        QString error;
        const QImage image = decodeJpeg(data, &error);
        QCOMPARE(error, QString());
        QCOMPARE(image.size(), QSize(100, 129));
        QCOMPARE(image.format(), QImage::Format_RGB888);
        // The corner shows the pale background, not a grey fill.
        const QColor corner = image.pixelColor(2, 2);
        // Pale means above 220 on a scale of 0 to 255.
        QVERIFY2(corner.lightness() > 220, qPrintable(corner.name()));
    }

    void damagedDataIsAnError_data()
    {
        const QByteArray good = portrait();
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("this is not a picture at all");
        QTest::newRow("only the start marker") << good.left(2);
        QTest::newRow("header only") << good.left(300);
        QTest::newRow("cut in half") << good.left(good.size() / 2);
        // Only the two bytes of the end marker are missing here, and that is already an error.
        QTest::newRow("no end marker") << good.left(good.size() - 2);
        QByteArray huge = good;
        // The frame header's height and width fields (SOF0: FF C0, len, precision, h, w).
        const qsizetype sof = huge.indexOf("\xFF\xC0");
        // The height is in bytes 5 and 6 after the marker's FF, high byte first, so FF FF reads as
        // 65535.
        huge[sof + 5] = char(0xFF), huge[sof + 6] = char(0xFF);
        QTest::newRow("claims 65535 rows") << huge;
    }
    void damagedDataIsAnError()
    {
        QFETCH(QByteArray, data);
        QString error;
        const QImage image = decodeJpeg(data, &error);
        QVERIFY(image.isNull());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestPictures)
#include "tst_Pictures.moc"
