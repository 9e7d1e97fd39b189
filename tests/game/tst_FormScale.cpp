// The forms on screens of other DPIs: fonts by the DPI ratio, the layout by
// the ratio of the new text height to 13, with MulDiv's rounding.
#include "Forms.h"

#include <QTest>

Q_DECLARE_METATYPE(Forms::Bounds)

class TestFormScale : public QObject {
    Q_OBJECT

private slots:
    void fontHeights_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("designed");
        QTest::addColumn<int>("scaled");
        QTest::newRow("96 keeps 8 pt") << 96 << -11 << -11;
        QTest::newRow("120: 8 pt") << 120 << -11 << -14;      // -13.75
        QTest::newRow("120: 10 pt") << 120 << -13 << -16;     // -16.25
        QTest::newRow("144: 8 pt, a half") << 144 << -11 << -17;  // -16.5, away from zero
        QTest::newRow("144: 12 pt") << 144 << -16 << -24;
        QTest::newRow("72 shrinks") << 72 << -13 << -10;      // -9.75
        QTest::newRow("192 doubles") << 192 << -13 << -26;
    }
    void fontHeights()
    {
        QFETCH(int, dpi);
        QFETCH(int, designed);
        QFETCH(int, scaled);
        const Forms::Scale scale{dpi, 13};
        QCOMPARE(scale.fontHeight(designed), scaled);
    }

    // The layout follows the text height, not the DPI: a 120 DPI screen
    // whose font comes out 16 pixels high scales by 16/13.
    void layout_data()
    {
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<Forms::Bounds>("designed");
        QTest::addColumn<Forms::Bounds>("scaled");
        QTest::newRow("13 keeps it") << 13 << Forms::Bounds{16, 16, 324, 16} << Forms::Bounds{16, 16, 324, 16};
        QTest::newRow("16/13") << 16 << Forms::Bounds{16, 16, 324, 16} << Forms::Bounds{20, 20, 398, 19};
        QTest::newRow("16/13, the client area") << 16 << Forms::Bounds{0, 0, 352, 228} << Forms::Bounds{0, 0, 433, 281};
        QTest::newRow("20/13, the client area") << 20 << Forms::Bounds{0, 0, 352, 228} << Forms::Bounds{0, 0, 542, 351};
        // Edges scale as positions: the width is what lies between them.
        QTest::newRow("edges, not widths") << 20 << Forms::Bounds{1, 1, 1, 1} << Forms::Bounds{2, 2, 1, 1};
    }
    void layout()
    {
        QFETCH(int, textHeight);
        QFETCH(Forms::Bounds, designed);
        QFETCH(Forms::Bounds, scaled);
        const Forms::Scale scale{120, textHeight};
        const Forms::Bounds got = scale.bounds(designed);
        QCOMPARE(QList<int>({got.left, got.top, got.width, got.height}),
                 QList<int>({scaled.left, scaled.top, scaled.width, scaled.height}));
    }

    // Two controls that meet at 96 DPI still meet when scaled.
    void neighboursStillMeet()
    {
        const Forms::Scale scale{144, 20};
        for (int left = 0; left < 60; ++left) {
            const Forms::Bounds first = scale.bounds({left, 0, 7, 7});
            const Forms::Bounds second = scale.bounds({left + 7, 0, 7, 7});
            QCOMPARE(first.left + first.width, second.left);
        }
    }
};

QTEST_APPLESS_MAIN(TestFormScale)
#include "tst_FormScale.moc"
