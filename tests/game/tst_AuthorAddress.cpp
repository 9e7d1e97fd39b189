// The author's addresses: captions, the addresses the links open, and which
// addresses may be handed to the desktop at all.
#include "AuthorAddress.h"

#include <QTest>

class TestAuthorAddress : public QObject {
    Q_OBJECT

private slots:
    void captionsAndLinks_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("homePage");
        QTest::addColumn<QString>("mailCaption");
        QTest::addColumn<QString>("homeCaption");
        QTest::addColumn<QString>("mailLink");
        QTest::addColumn<QString>("homeLink");
        QTest::newRow("mixed case") << "Bortomir@Nordelsk.example" << "Http://www.Bortomir.example/"
                                    << " Bortomir@Nordelsk.example" << " Http://www.Bortomir.example/ "
                                    << "mailto:bortomir@nordelsk.example" << "http://www.bortomir.example/";
        QTest::newRow("lower-case scheme") << "a@b.example" << "http://b.example/"
                                           << " a@b.example" << " Http://b.example/ "
                                           << "mailto:a@b.example" << "http://b.example/";
        QTest::newRow("secure, upper-case scheme") << "A@B.example" << "HTTPS://B.example/Page"
                                                   << " A@B.example" << " Https://B.example/Page "
                                                   << "mailto:a@b.example" << "https://b.example/page";
    }
    void captionsAndLinks()
    {
        QFETCH(QString, email);
        QFETCH(QString, homePage);
        QFETCH(QString, mailCaption);
        QFETCH(QString, homeCaption);
        QFETCH(QString, mailLink);
        QFETCH(QString, homeLink);
        const std::string mail = email.toStdString(), home = homePage.toStdString();
        QCOMPARE(QString::fromStdString(::mailCaption(mail)), mailCaption);
        QCOMPARE(QString::fromStdString(::homePageCaption(home)), homeCaption);
        QCOMPARE(QString::fromStdString(mailAddress(mail)), mailLink);
        QCOMPARE(QString::fromStdString(homePageAddress(home)), homeLink);
        QVERIFY(isOpenableAddress(mailAddress(mail)));
        QVERIFY(isOpenableAddress(homePageAddress(home)));
    }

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
        QTest::newRow("web with a port and query") << "http://b.example:8080/a?b=c#d" << true;
        QTest::newRow("web with an empty port") << "http://b.example:/" << false;
        QTest::newRow("web with a quote") << "http://b.example/\"x" << false;
        QTest::newRow("web with a backslash") << "http://b.example/a\\b" << false;
        QTest::newRow("web with a pipe") << "http://b.example/a|b" << false;
        QTest::newRow("web with a backslash after the host") << "http://b.example\\@evil.example/" << false;
        QTest::newRow("broken escape") << "http://b.example/%zz" << false;
        QTest::newRow("whole escape") << "http://b.example/%41" << true;
        QTest::newRow("mail with two at signs") << "mailto:a@b@c.example" << false;
        QTest::newRow("mail with a fragment") << "mailto:a@b.example#x" << false;
        QTest::newRow("mail to a bare at sign") << "mailto:@b.example" << false;
    }
    void openableAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, openable);
        QCOMPARE(isOpenableAddress(address.toStdString()), openable);
    }
};

QTEST_APPLESS_MAIN(TestAuthorAddress)
#include "tst_AuthorAddress.moc"
