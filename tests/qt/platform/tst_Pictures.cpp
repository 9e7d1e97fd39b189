// Decoding the JPEG portrait.
#include "JpegDecoder.h"

#include <QFile>
#include <QTest>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {
QByteArray portrait()
{
    QFile file(QStringLiteral(PORTRAIT_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A whole, valid JPEG of one grey (components 1) or one colour (3: the
// grey's value in red, half of it in green, none in blue).
QByteArray encoded(int width, int height, int components, int value)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width * components));
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<unsigned char>(components == 1 ? value : i % 3 == 0 ? value : i % 3 == 1 ? value / 2 : 0);
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    const QByteArray data(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return data;
}
}  // namespace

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

    // Whole pictures: decoded as RGB, whatever their colour space, up to
    // 8192 pixels a side; a larger one is refused before anything is allocated.
    void wholePictures_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("error");
        QTest::newRow("grey") << encoded(16, 16, 1, 128) << QSize(16, 16) << QColor(128, 128, 128) << QString();
        QTest::newRow("colour") << encoded(16, 16, 3, 200) << QSize(16, 16) << QColor(200, 100, 0) << QString();
        QTest::newRow("8192 wide") << encoded(8192, 1, 1, 64) << QSize(8192, 1) << QColor(64, 64, 64) << QString();
        QTest::newRow("8192 high") << encoded(1, 8192, 1, 64) << QSize(1, 8192) << QColor(64, 64, 64) << QString();
        QTest::newRow("8193 wide") << encoded(8193, 1, 1, 64) << QSize(0, 0) << QColor() << "The picture is too large";
        QTest::newRow("8193 high") << encoded(1, 8193, 1, 64) << QSize(0, 0) << QColor() << "The picture is too large";
    }
    void wholePictures()
    {
        QFETCH(QByteArray, data);
        QFETCH(QSize, size);
        QFETCH(QColor, colour);
        QFETCH(QString, error);
        QString said = QStringLiteral("unset");
        const QImage image = decodeJpeg(data, &said);
        QCOMPARE(said, error);
        QCOMPARE(image.size(), size);  // 0x0: a null image
        if (image.isNull())
            return;
        QCOMPARE(image.format(), QImage::Format_RGB888);
        const QColor found = image.pixelColor(0, 0);
        // JPEG is lossy by a step or two even at its best quality.
        QVERIFY2(qAbs(found.red() - colour.red()) <= 2 && qAbs(found.green() - colour.green()) <= 2
                     && qAbs(found.blue() - colour.blue()) <= 2,
                 qPrintable(found.name() + QStringLiteral(" for ") + colour.name()));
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
