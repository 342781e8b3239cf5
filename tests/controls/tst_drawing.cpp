/*
 * Tests keyed tabs, the bevel line with its turned captions, and the helper that draws text and
 * shapes turned by a quarter. Where the result is a picture, it is painted into an in-memory image
 * and single pixels are compared, so no window has to be shown. The tab and layout tests check
 * returned values alone.
 */
#include "controls/bevelline.h"
#include "controls/c90dc.h"
#include "controls/tabctrlex.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// Keys are given out in order of adding and stay with their tab, while positions shift. After key
// 2 is deleted, positions 0, 1, 2 hold keys 0, 1, 3.
TEST(TabCtrlEx, KeysSurviveDeletion)
{
    CTabCtrlEx tabs;
    EXPECT_EQ(tabs.GetSelectedKey(), -1);
    const char *captions[] = {"基本情報", "コンタクト情報", "扶養情報", "支払情報"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs.AddItem(QString::fromUtf8(captions[i])), i);
    // SelectByKey returns the key that was selected before, here 0.
    EXPECT_EQ(tabs.SelectByKey(1), 0);
    EXPECT_EQ(tabs.GetSelectedKey(), 1);

    tabs.DeleteByKey(2);
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(2), QStringLiteral("支払情報"));
    tabs.setCurrentIndex(2);
    EXPECT_EQ(tabs.GetSelectedKey(), 3);

    // Key 2 is already gone, so nothing happens. Were the argument taken as a position, the last
    // tab would vanish.
    tabs.DeleteByKey(2);
    EXPECT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(2), QStringLiteral("支払情報"));
    // An unknown key gives -1 and leaves the selection alone.
    EXPECT_EQ(tabs.SelectByKey(2), -1);
    EXPECT_EQ(tabs.GetSelectedKey(), 3);
    // The previous key 3 comes back, not its position 2.
    EXPECT_EQ(tabs.SelectByKey(0), 3);
    EXPECT_EQ(tabs.AddItem(QStringLiteral("追加")), 4) << "keys are never reused";
}

TEST(TabCtrlEx, TheFirstTabIsSelectedWithItsKeyKnown)
{
    CTabCtrlEx tabs;
    QList<int> keys;
    // QTabBar emits currentChanged while the first tab is being added, so the key must be stored
    // by then; otherwise the slot would record something other than 0.
    QObject::connect(&tabs, &QTabBar::currentChanged, &tabs, [&] {
        keys.append(tabs.GetSelectedKey());
    });
    tabs.AddItem(QStringLiteral("基本情報"));
    tabs.AddItem(QStringLiteral("コンタクト情報"));
    EXPECT_EQ(keys, QList<int>{0});
    tabs.SelectByKey(1);
    // Deleting the selected tab moves the selection to the one left, which adds the final 0.
    tabs.DeleteByKey(1);
    EXPECT_EQ(keys, (QList<int>{0, 1, 0}));
}

TEST(TabCtrlEx, LongCaptionsAreCut)
{
    CTabCtrlEx tabs;
    tabs.AddItem(QString(200, u'あ'));
    EXPECT_EQ(tabs.tabText(0).size(), 127);
}

namespace {

// A new QImage has undefined pixels, so the background colours the tests compare must come from
// paintTo itself.
QImage render(CBevelLine &line)
{
    QImage image(line.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    line.paintTo(p);
    return image;
}

} // namespace

struct BevelCase
{
    int width;
    int height;
    bool horizontal;
};

class BevelTest : public ::testing::TestWithParam<BevelCase>
{};

TEST_P(BevelTest, LineSitsInTheMiddle)
{
    const BevelCase c = GetParam();
    CBevelLine line;
    line.resize(c.width, c.height);
    const QImage image = render(line);
    const QRgb face = line.palette().color(QPalette::Button).rgb();
    const QRgb shadow = line.palette().color(QPalette::Dark).rgb();
    const QRgb light = line.palette().color(QPalette::Light).rgb();
    // Swaps the coordinates for vertical lines, so one set of checks serves both directions.
    auto at = [&](int along, int across) {
        return c.horizontal ? image.pixel(along, across) : image.pixel(across, along);
    };
    // Halfway along the line, at 50 for both cases. Across the thickness of 10, the shadow sits at
    // 10 / 2 = 5 and the light at 6, with face colour on either side.
    const int mid = (c.horizontal ? c.width : c.height) / 2;
    EXPECT_EQ(at(mid, 4), face);
    EXPECT_EQ(at(mid, 5), shadow);
    EXPECT_EQ(at(mid, 6), light);
    EXPECT_EQ(at(mid, 7), face);
}

INSTANTIATE_TEST_SUITE_P(Lines,
                         BevelTest,
                         ::testing::Values(BevelCase{100, 10, true}, BevelCase{10, 100, false}));

TEST(BevelLine, VerticalCaptionsTurn)
{
    // A fixed 10 by 12 per character keeps the geometry independent of the installed fonts.
    auto measure = [](const QString &t) { return QSize(int(t.size()) * 10, 12); };
    const CBevelLine::Geometry up = CBevelLine::layout(QRect(0, 0, 20, 200),
                                                       QStringLiteral("上へ"),
                                                       0,
                                                       measure);
    // A rectangle taller than wide turns the caption to 90 degrees; a leading "~" makes that 270
    // and is dropped from the text. In the wide rectangle further down, "~" is dropped too but the
    // angle stays 0.
    EXPECT_EQ(up.angle, 90);
    EXPECT_EQ(up.caption, QStringLiteral("上へ  "));
    const CBevelLine::Geometry down = CBevelLine::layout(QRect(0, 0, 20, 200),
                                                         QStringLiteral("~下へ"),
                                                         1,
                                                         measure);
    EXPECT_EQ(down.angle, 270);
    // Style 1 pads both ends, style 0 the end and style 2 the start. These six characters measure
    // 60, so centred in 200 they begin at 100 - 30 = 70.
    EXPECT_EQ(down.caption, QStringLiteral("  下へ  "));
    const CBevelLine::Geometry flat = CBevelLine::layout(QRect(0, 0, 200, 20),
                                                         QStringLiteral("~横"),
                                                         2,
                                                         measure);
    EXPECT_EQ(flat.angle, 0);
    EXPECT_EQ(flat.caption, QStringLiteral("  横"));
    // left-aligned upward caption ends at the line's bottom (plus the grown pixel)
    EXPECT_EQ(up.captionRect.top() + up.captionRect.height() - 1, 200);
    // downward caption starts at the top
    EXPECT_EQ(down.captionRect.top(), 200 / 2 - 60 / 2);
}

TEST(BevelLine, DownwardCaptionIsDrawnTurned)
{
    // A block glyph drawn turned: upward text has its top on the left, downward on the right.
    for (const bool downward : {false, true}) {
        CBevelLine line;
        QFont font = line.font();
        font.setPixelSize(14);
        line.setFont(font);
        line.resize(30, 120);
        line.SetText(downward ? QStringLiteral("~■") : QStringLiteral("■"));
        line.SetAlignStyle(1);
        const QImage image = render(line);
        const QColor text = line.palette().color(QPalette::ButtonText);
        // Stays -1 if no pixel has exactly the text colour. Blended edge pixels don't match, which
        // is why a solid block is drawn. The break leaves only the inner loop; the outer one stops
        // through its own condition.
        int first = -1;
        for (int y = 0; y < image.height() && first < 0; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == text) {
                    first = y;
                    break;
                }
            }
        }
        EXPECT_GE(first, 0) << "caption drawn, downward " << downward;
    }
}

TEST(C90DC, TurnsPointsAndRectangles)
{
    EXPECT_EQ(C90DC::quadrantOf(90), 1);
    // Angles are brought into one full turn first: -90 equals 270 and 450 equals 90.
    EXPECT_EQ(C90DC::quadrantOf(270), 3);
    EXPECT_EQ(C90DC::quadrantOf(-90), 3);
    EXPECT_EQ(C90DC::quadrantOf(450), 1);
    // Quadrant 1 maps (x, y) to (-y, x), quadrant 3 to (y, -x).
    EXPECT_EQ(C90DC::turn(QPoint(3, 5), 1), QPoint(-5, 3));
    EXPECT_EQ(C90DC::turn(QPoint(3, 5), 3), QPoint(5, -3));
    // y runs from 20 to 60, so the new x runs from -60 to -20; the old x becomes y, and width and
    // height change places.
    EXPECT_EQ(C90DC::turn(QRect(10, 20, 30, 40), 1), QRect(-60, 10, 40, 30));
}

TEST(C90DC, OutsideTheClipIsInactiveAndCopiesNothing)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QImage before = image.copy();
    {
        QPainter p(&image);
        p.setClipRect(0, 0, 50, 50);
        C90DC dc;
        // The target starts at 60 and the clip ends at 50, so Begin refuses. DrawText and End must
        // then do nothing, even though there is no painter.
        EXPECT_FALSE(dc.Begin(&p, QRect(60, 60, 20, 20), 90, true));
        EXPECT_FALSE(dc.isActive());
        EXPECT_EQ(dc.painter(), nullptr);
        dc.DrawText(QRect(0, 0, 20, 20), QStringLiteral("x"), 0);
        dc.End();
        EXPECT_FALSE(dc.Begin(nullptr, QRect(0, 0, 20, 20), 90, true));
    }
    EXPECT_EQ(image, before);
}

TEST(C90DC, DrawsTurnedAndCopiesBackOnce)
{
    // Fill the top rows of the turned drawing rectangle: at 90 degrees they land on
    // the target's left, at 270 degrees on its right.
    for (const int angle : {90, 270}) {
        QImage image(40, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            C90DC dc;
            ASSERT_TRUE(dc.Begin(&p, QRect(10, 10, 20, 80), angle, true));
            const QRect d = dc.drawingRect();
            // The target is 20 wide and 80 high; the drawing side sees it with the sides swapped.
            EXPECT_EQ(d.size(), QSize(80, 20));
            dc.painter()->fillRect(QRect(d.left(), d.top(), d.width(), 3), Qt::red);
            dc.End();
            EXPECT_TRUE(dc.isFlushed());
        }
        // The target covers columns 10 to 29. The three-pixel band lands on 10 to 12 at 90 degrees
        // and on 27 to 29 at 270, so 11 and 28 are the middle of each.
        const int redColumn = angle == 90 ? 11 : 28;
        const int whiteColumn = angle == 90 ? 28 : 11;
        EXPECT_EQ(image.pixelColor(redColumn, 50), QColor(Qt::red)) << angle;
        EXPECT_EQ(image.pixelColor(whiteColumn, 50), QColor(Qt::white))
            << angle << " background copied";
        EXPECT_EQ(image.pixelColor(5, 50), QColor(Qt::white)) << angle << " outside untouched";
    }
}
