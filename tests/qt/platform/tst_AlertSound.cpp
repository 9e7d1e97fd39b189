// The alert sounds as played through libcanberra: a stand-in library
// (fake_canberra.c, first on LD_LIBRARY_PATH) writes down every call.
#include "SystemAlertSound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
QStringList logged(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const QString Props = QStringLiteral("props application.name=Project1 application.id=Project1");
}  // namespace

class TestAlertSound : public QObject {
    Q_OBJECT

private slots:
    void beepsPlayTheirThemeSounds_data()
    {
        QTest::addColumn<QList<unsigned>>("beeps");
        QTest::addColumn<QStringList>("calls");
        const auto play = [](const char *event) {
            return QStringLiteral("play 0 event.id=%1 event.description=Alert").arg(QLatin1String(event));
        };
        QTest::newRow("a lower guess") << QList<unsigned>{0x32}
                                       << QStringList{"create", Props, "open", play("dialog-warning"), "destroy"};
        QTest::newRow("a hit") << QList<unsigned>{0x01} << QStringList{"create", Props, "open", play("bell"), "destroy"};
        QTest::newRow("an error's, then a refused key's: one context for both")
            << QList<unsigned>{0x10, 0x00}
            << QStringList{"create", Props, "open", play("dialog-error"), play("bell"), "destroy"};
        QTest::newRow("no beep: the library is not even loaded") << QList<unsigned>{} << QStringList{};
    }
    void beepsPlayTheirThemeSounds()
    {
        QFETCH(QList<unsigned>, beeps);
        QFETCH(QStringList, calls);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("calls"));
        qputenv("FAKE_CANBERRA_LOG", log.toLocal8Bit());
        {
            auto sound = std::make_unique<SystemAlertSound>();
            for (const unsigned type : beeps) {
                const qsizetype before = logged(log).filter(QStringLiteral("play ")).size();
                sound->MessageBeep(static_cast<AlertType>(type));
                // One at a time: a beep while another waits may be dropped.
                QTRY_VERIFY_WITH_TIMEOUT(logged(log).filter(QStringLiteral("play ")).size() == before + 1, 60000);
            }
        }
        QCOMPARE(logged(log), calls);
        qunsetenv("FAKE_CANBERRA_LOG");
    }
};

QTEST_MAIN(TestAlertSound)
#include "tst_AlertSound.moc"
