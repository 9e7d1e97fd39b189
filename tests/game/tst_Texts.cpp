// The program's words: which language a user gets, and that every text of
// the forms and the game has a translation in every built-in language.
#include "Forms.h"
#include "GameTexts.h"
#include "Texts.h"

#include <QTest>

#include <set>

class TestTexts : public QObject {
    Q_OBJECT

private slots:
    void chosenLanguage_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("English, United States") << QStringList{"en-US"} << "en";
        QTest::newRow("English, Britain, as a locale") << QStringList{"en_GB.UTF-8"} << "en";
        QTest::newRow("capitals") << QStringList{"EN"} << "en";
        QTest::newRow("Russian") << QStringList{"ru-RU"} << "ru";
        QTest::newRow("Russian, English second") << QStringList{"ru", "en"} << "ru";
        QTest::newRow("German, English second") << QStringList{"de-DE", "en-US"} << "ru";
        QTest::newRow("none") << QStringList{} << "ru";
    }
    void chosenLanguage()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, chosen);
        std::vector<std::string> names;
        for (const QString &name : preferred)
            names.push_back(name.toStdString());
        QCOMPARE(QString::fromStdString(chooseLanguage(names)), chosen);
    }

    void translatedTexts()
    {
        QCOMPARE(QString::fromStdString(translated("Выход", "en")), QStringLiteral("Exit"));
        QCOMPARE(QString::fromStdString(translated("Выход", "ru")), QStringLiteral("Выход"));
        QCOMPARE(QString::fromStdString(translated("OK", "en")), QStringLiteral("OK"));
        QCOMPARE(QString::fromStdString(translated("Угадай число", "en")), QStringLiteral("Guess the Number"));
    }

    // Every Russian text the player can see, in every language built in.
    void everyTextIsTranslated()
    {
        std::set<std::string> languages;
        for (const Translation &each : BuiltInTranslations)
            languages.insert(each.language);
        QVERIFY(languages.count("en"));
        std::vector<std::string> texts{Forms::Form1.caption, Forms::Form2.caption, Forms::N1Caption,
                                       Forms::ApplicationTitle, GameTexts::Hit, GameTexts::Lower, GameTexts::Higher};
        for (const Forms::Form *form : {&Forms::Form1, &Forms::Form2}) {
            for (const Forms::Control &control : form->controls) {
                texts.push_back(control.caption);
                if (control.accessibleName)
                    texts.push_back(control.accessibleName);
            }
        }
        for (const std::string &text : texts) {
            const bool russian = std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
            for (const std::string &language : languages)
                QVERIFY2(!russian || translated(text, language) != text, (text + " in " + language).c_str());
        }
    }
};

QTEST_APPLESS_MAIN(TestTexts)
#include "tst_Texts.moc"
