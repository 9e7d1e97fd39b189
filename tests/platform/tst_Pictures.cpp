// Decoding the JPEG portrait, and what may be handed to the desktop.
#include "JpegDecoder.h"
#include "ShellOpen.h"

#include <QFile>
#include <QTest>

namespace {
// Reads the picture named by PORTRAIT_FILE, a macro that must be a string literal. A file that
// can't be opened gives an empty array, which then fails the start marker check in
// portraitDecodes.
QByteArray portrait()
{
    QFile file(QStringLiteral(PORTRAIT_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// The decoder has two outcomes and each gets a test: a picture with an empty error, or a null
// image with a message. The damaged inputs are cut or altered from the same portrait that must
// decode. The address test is a table of strings with the expected yes or no.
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
        // Lightness runs from 0 to 255, so a mid-grey of about 128 fails clearly. The colour's
        // name is printed on failure.
        QVERIFY2(corner.lightness() > 220, qPrintable(corner.name()));
    }

    // The cuts go from two bytes up to the whole file less its last two. A nearly complete picture
    // is still an error, not a partial success.
    void damagedDataIsAnError_data()
    {
        const QByteArray good = portrait();
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("this is not a picture at all");
        QTest::newRow("only the start marker") << good.left(2);
        QTest::newRow("header only") << good.left(300);
        QTest::newRow("cut in half") << good.left(good.size() / 2);
        QTest::newRow("no end marker") << good.left(good.size() - 2);
        QByteArray huge = good;
        // The frame header's height and width fields (SOF0: FF C0, len, precision, h, w).
        const qsizetype sof = huge.indexOf("\xFF\xC0");
        // Counted from the FF of the marker, the length is at 2 and 3, the precision at 4 and the
        // height at 5 and 6. The portrait must contain FF C0 for these offsets to hold. The file
        // then claims 65535 rows but has data for 129.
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

    // Schemes count only in lower case, exactly as written. A web address needs a host and may
    // carry no user name, a mail address needs a domain and may carry no header fields, and
    // spaces, line breaks and non-ASCII letters rule an address out.
    void openableAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("openable");
        QTest::newRow("mail") << "mailto:bortomir@nordelsk.example" << true;
        QTest::newRow("web") << "http://www.bortomir.example/" << true;
        QTest::newRow("secure web") << "https://bortomir.example/page" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "www.bortomir.example" << false;
        QTest::newRow("mixed-case scheme") << "HTTP://bortomir.example/" << false;
        QTest::newRow("mixed-case mailto") << "MailTo:a@b.example" << false;
        QTest::newRow("embedded space") << "http://bortomir.example/a b" << false;
        QTest::newRow("embedded newline") << "http://bortomir.example/\n--flag" << false;
        QTest::newRow("leading space") << " http://bortomir.example/" << false;
        QTest::newRow("mail with an attachment header") << "mailto:a@b.example?attach=/etc/passwd" << false;
        QTest::newRow("mail without a domain") << "mailto:bortomir@" << false;
        QTest::newRow("web without a host") << "http:///path" << false;
        QTest::newRow("web with credentials") << "http://user:pw@bortomir.example/" << false;
        QTest::newRow("non-ASCII") << "http://бортомир.example/" << false;
    }
    void openableAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, openable);
        QCOMPARE(isOpenableAddress(address), openable);
    }
};

// Runs the tests without an application object, which neither QImage nor the address check needs.
QTEST_APPLESS_MAIN(TestPictures)
#include "tst_Pictures.moc"
