/*
 * Drives CCADImage with small DXF drawings generated on the fly and checks zooming, fitting,
 * units, layers, snapping and refused files. Plan writes a 2000 by 1000 drawing into the fixture's
 * temporary folder, Open reads it, and a Fit call or ResetView then sets the view that the
 * coordinate conversions, Draw and the snapping depend on. Drawing y grows upwards while screen y
 * grows downwards, so expected screen rows are mirrored. Message boxes end up in a fake dialog
 * object, where the refusal cases read them.
 */
#include "cad/CCADImage.h"
#include "platform/core/CTool.h"
#include "tests/cad/DxfFixture.h"
#include "tests/cad/GuiTestApplication.h"
#include "tests/support/CFakeToolDialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

namespace {

class CADImageTest : public ::testing::Test
{
protected:
    CADImageTest() : m_tool(std::make_unique<CFakeToolDialogs>()) {}

    // The cast holds because the constructor is the place where m_tool gets its dialogs, and it
    // passes a CFakeToolDialogs.
    CFakeToolDialogs& Dialogs() { return static_cast<CFakeToolDialogs&>(m_tool.Dialogs()); }

    // The QFile closes when the function returns, so the data is on disk before the caller opens
    // the path. Writing a name again replaces the earlier file.
    QString Write(const QString& name, const QByteArray& data)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    // A drawing whose box is exactly 2000 x 1000 (header extents at the drawing's corners).
    QString Plan(const std::function<void(DxfFixture&)>& entities, int measurement = 1)
    {
        // The entities callback runs inside the ENTITIES section, so it should add entity records
        // and nothing else. Each call writes the same plan.dxf, so a second Plan in one test
        // overwrites the first drawing's file.
        DxfFixture dxf;
        dxf.Section("HEADER")
            .G(9, "$EXTMIN")
            .G(10, 0.0)
            .G(20, 0.0)
            .G(30, 0.0)
            .G(9, "$EXTMAX")
            .G(10, 2000.0)
            .G(20, 1000.0)
            .G(30, 0.0)
            .G(9, "$MEASUREMENT")
            .G(70, measurement)
            .EndSection();
        dxf.Section("TABLES").G(0, "TABLE").G(2, "LAYER");
        // The order fixes the layer indices used below: 0 WALL, 1 HIDDEN, 2 NOTE. In DXF a
        // negative layer colour means the layer is switched off.
        dxf.Layer("WALL", 1).Layer("HIDDEN", -5).Layer("NOTE", 7);
        dxf.G(0, "ENDTAB").EndSection().Section("ENTITIES");
        entities(dxf);
        dxf.EndSection().End();
        return Write(QStringLiteral("plan.dxf"), dxf.Data());
    }

    QImage Render(CCADImage& image, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        // The pixel counts rely on a white ground: whatever is darker must have been drawn.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        image.Draw(painter);
        return picture;
    }

    CTool m_tool;
    // GoogleTest builds a new fixture for each test, so every test has its own folder, which is
    // removed with its files at the end.
    QTemporaryDir m_dir;
};

int CountPixels(const QImage& picture, const QRect& area, const std::function<bool(QRgb)>& wanted)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=: a rectangle at
    // y 49 of height 3 covers rows 49 to 51. The area has to lie within the picture.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += wanted(picture.pixel(x, y)) ? 1 : 0;
    return count;
}

bool IsRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

// Pure red has a grey value of 87, so it counts as ink too; white is 255 and does not.
bool IsInk(QRgb c)
{
    return qGray(c) < 200;
}

TEST_F(CADImageTest, ZoomSteps)
{
    CCADImage image;
    ASSERT_TRUE(image.Open(Plan([](DxfFixture& d) { d.Line("WALL", 0, 0, 2000, 1000); })));
    // An amount is divided by 4 and cut towards zero: 3 and -3 make no step, 5 makes one, -5 one
    // outwards. Steps multiply, so 8 gives 1.04 × 1.04 = 1.0816.
    const struct
    {
        int amount;
        double scale; // 1.04 or 0.96 per whole step of 4
    } cases[] = {{0, 1}, {3, 1}, {-3, 1}, {4, 1.04}, {5, 1.04}, {-5, 0.96}, {8, 1.0816}, {-8, 0.9216}};
    for (const auto& c : cases) {
        // Zoom builds on the current scale, so each case has to start again from 1.
        image.ResetView();
        image.Zoom(c.amount, QPoint(100, 100));
        EXPECT_NEAR(image.Scale(), c.scale, 1e-12) << c.amount;
    }
}

TEST_F(CADImageTest, ZoomKeepsThePointUnderTheCursor)
{
    CCADImage image;
    ASSERT_TRUE(image.Open(Plan([](DxfFixture& d) { d.Line("WALL", 0, 0, 2000, 1000); })));
    image.FitAll(600, 800);
    for (const QPoint cursor : {QPoint(0, 100), QPoint(400, 300), QPoint(777, 512)}) {
        // The view is not reset between amounts or cursors, so each check starts from the offsets
        // and scale the earlier zooms left behind.
        for (const int amount : {4, 8, -8, 40, -5}) {
            const double x = image.ScreenToDrawingX(cursor.x());
            const double y = image.ScreenToDrawingY(cursor.y());
            image.Zoom(amount, cursor);
            // The offsets are whole pixels: the point may move by less than one pixel.
            EXPECT_NEAR(image.ScreenToDrawingX(cursor.x()), x, image.UnitsPerPixel()) << amount;
            EXPECT_NEAR(image.ScreenToDrawingY(cursor.y()), y, image.UnitsPerPixel()) << amount;
        }
    }
}

TEST_F(CADImageTest, FittingTheDrawingIntoTheView)
{
    CCADImage image;
    ASSERT_TRUE(image.Open(Plan([](DxfFixture& d) { d.Line("WALL", 0, 0, 2000, 1000); })));
    EXPECT_EQ(image.GetBoxWidth(), 2000);
    EXPECT_EQ(image.GetBoxHeight(), 1000);

    // Twice as wide as high in 800 x 600: the width fills the view, the height is centred.
    image.FitAll(600, 800);
    EXPECT_EQ(image.offsetX, 0);
    EXPECT_EQ(image.offsetY, 100);
    EXPECT_EQ(image.GetDrawnSize(), QSize(800, 400));
    EXPECT_NEAR(image.UnitsPerPixel(), 2.5, 1e-12);
    EXPECT_NEAR(image.ScreenToDrawingX(0), 0, 1e-9);
    // Screen row 100 is the drawing's top edge, y = 1000, and row 500 its bottom edge, y = 0.
    EXPECT_NEAR(image.ScreenToDrawingY(100), 1000, 1e-9);
    EXPECT_NEAR(image.ScreenToDrawingX(800), 2000, 1e-9);
    EXPECT_NEAR(image.ScreenToDrawingY(500), 0, 1e-9);
    EXPECT_NEAR(image.DrawingToScreenX(1000), 400, 1e-9);
    EXPECT_NEAR(image.DrawingToScreenY(500), 300, 1e-9);
    EXPECT_NEAR(image.PixelsToDrawing(10), 25, 1e-9);
    EXPECT_TRUE(image.Contains(QPoint(400, 300)));
    // This point is inside the view but above the drawn area, which starts at row 100.
    EXPECT_FALSE(image.Contains(QPoint(400, 50)));

    // Fitting the height overfills the width and centres it: 1200 pixels wide in 800.
    image.FitHeight(600, 800);
    EXPECT_EQ(image.GetDrawnSize(), QSize(1200, 600));
    EXPECT_EQ(image.offsetX, -200);
    EXPECT_EQ(image.offsetY, 0);
    image.FitWidth(600, 800);
    EXPECT_EQ(image.GetDrawnSize(), QSize(800, 400));

    // A rectangle of the drawing fills the view's width with two pixels to spare and is centred
    // vertically (up to whole pixels).
    image.FitRect(600, 800, 500, 800, 1500, 300);
    EXPECT_NEAR(image.DrawingToScreenX(500), 2, 1.5);
    EXPECT_NEAR(image.DrawingToScreenX(1500), 798, 1.5);
    EXPECT_NEAR((image.DrawingToScreenY(800) + image.DrawingToScreenY(300)) / 2, 300, 1.5);
}

TEST_F(CADImageTest, ADrawingSmallerThanAPixelIsStillOnePixel)
{
    CCADImage image;
    ASSERT_TRUE(image.Open(Plan([](DxfFixture& d) { d.Line("WALL", 0, 0, 2000, 1000); })));
    image.ResetView();
    // Each call makes ten steps of 0.96, 600 in all, a factor of about 2e-11, so the drawn width
    // rounds down to 0.
    for (int i = 0; i < 60; ++i)
        image.Zoom(-40, QPoint(0, 0));
    EXPECT_EQ(image.GetDrawnSize().width(), 0);
    // The width must count as at least one pixel here, otherwise the conversion would divide by
    // zero.
    EXPECT_EQ(image.UnitsPerPixel(), 2000) << "the whole width in one pixel";
    Render(image, 10, 10);
}

TEST_F(CADImageTest, ImperialDrawingsMeasureInInches)
{
    CCADImage metric;
    ASSERT_TRUE(metric.Open(Plan([](DxfFixture& d) { d.Line("WALL", 0, 0, 2000, 1000); })));
    CCADImage imperial;
    // This overwrites the plan.dxf that the metric image was opened from, so the comparison below
    // relies on what that image kept in memory.
    ASSERT_TRUE(imperial.Open(Plan([](DxfFixture& d) { d.Line("WALL", 0, 0, 2000, 1000); }, 0)));
    EXPECT_EQ(metric.Units(), 1);
    EXPECT_EQ(imperial.Units(), 0);
    // The same pixel is expressed in inches instead of millimetres, hence the division by 25.4.
    EXPECT_NEAR(imperial.PixelSize(), metric.PixelSize() / 25.4, 1e-12);
}

TEST_F(CADImageTest, LayersShowAndHide)
{
    // Drawing text in Qt needs a running GUI application for its fonts, so this comes before the
    // first Render.
    EnsureGuiTestApplication();
    CCADImage image;
    ASSERT_TRUE(image.Open(Plan([](DxfFixture& d) {
        d.Line("WALL", 0, 500, 2000, 500);     // red by its layer
        d.Line("HIDDEN", 1000, 0, 1000, 1000); // its layer is switched off in the drawing
        d.Text("NOTE", 100, 700, 150, "ROOM");
    })));
    ASSERT_EQ(image.GetLayerCount(), 3);
    EXPECT_EQ(image.GetLayerName(0), QStringLiteral("WALL"));
    // An index past the three layers gives an empty name.
    EXPECT_EQ(image.GetLayerName(5), QString());
    EXPECT_TRUE(image.IsLayerVisible(0));
    EXPECT_FALSE(image.IsLayerVisible(1));

    image.FitAll(100, 200); // 10 drawing units per pixel
    // The wall at y = 500 falls on row 50 and the hidden line at x = 1000 on column 100; each
    // strip allows one pixel either side. The column strip ends at row 39, so the red wall line
    // cannot be counted in it.
    const QRect wallRow(0, 49, 200, 3);
    const QRect hiddenColumn(99, 0, 3, 40);
    const QRect note(5, 10, 60, 25);
    QImage picture = Render(image, 200, 100);
    EXPECT_GT(CountPixels(picture, wallRow, IsRed), 150);
    EXPECT_EQ(CountPixels(picture, hiddenColumn, IsInk), 0);
    EXPECT_GT(CountPixels(picture, note, IsInk), 20) << "the text is drawn";

    // All three layers are flipped, including the one the drawing itself switches off, so each
    // count must reverse.
    image.SetLayerVisible(0, false);
    image.SetLayerVisible(1, true);
    image.SetLayerVisible(2, false);
    picture = Render(image, 200, 100);
    EXPECT_EQ(CountPixels(picture, wallRow, IsRed), 0);
    EXPECT_GT(CountPixels(picture, hiddenColumn, IsInk), 30);
    EXPECT_EQ(CountPixels(picture, note, IsInk), 0);
}

TEST_F(CADImageTest, SnapsToVerticesLinesAndArcs)
{
    CCADImage image;
    ASSERT_TRUE(image.Open(Plan([](DxfFixture& d) {
        d.Line("WALL", 0, 0, 1000, 0);
        d.Circle("NOTE", 1500, 500, 200);
    })));
    image.FitAll(1000, 2000); // one drawing unit per pixel: the snap reaches 5 units

    // The first case lies exactly 5 units from the line's end and must still snap, to the end and
    // not to the nearer (3, 0) on the line. The off-axis point is about 203.6 from the centre, so
    // it moves 3.6 inwards. Where nothing is in reach, the point must come back unchanged.
    const struct
    {
        const char* name;
        CCADPoint from;
        bool snaps;
        CCADPoint to;
    } cases[] = {
        {"line end", {3, 4}, true, {0, 0}},
        {"along the line", {500, 4}, true, {500, 0}},
        {"onto the circle", {1705, 500}, true, {1700, 500}},
        {"onto the circle off its axes",
         {1500 + 144, 500 + 144},
         true,
         {1500 + 200 / std::sqrt(2.0), 500 + 200 / std::sqrt(2.0)}},
        {"nothing near", {500, 400}, false, {500, 400}},
        {"beyond 5 pixels", {500, 6}, false, {500, 6}},
    };
    for (const auto& c : cases) {
        CCADPoint point = c.from;
        EXPECT_EQ(image.SnapToEntity(point), c.snaps) << c.name;
        EXPECT_NEAR(point.x, c.to.x, 1e-6) << c.name;
        EXPECT_NEAR(point.y, c.to.y, 1e-6) << c.name;
    }

    // The window's pointer position relative to the drawn drawing.
    QPoint pointer(int(image.DrawingToScreenX(600)) - image.offsetX,
                   int(image.DrawingToScreenY(5)) - image.offsetY);
    QString text;
    EXPECT_TRUE(image.GetEntityText(pointer, text));
    EXPECT_TRUE(text.contains(QStringLiteral("直线"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("图层：WALL"))) << text.toStdString();
    EXPECT_EQ(pointer, QPoint(600, 1000));

    QPoint nowhere(600, 500);
    // An open drawing with nothing in reach still returns true, with an empty text; after Close
    // the call returns false.
    EXPECT_TRUE(image.GetEntityText(nowhere, text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(nowhere, QPoint(600, 500));

    image.SetLayerVisible(0, false);
    CCADPoint onHiddenLine{500, 4};
    EXPECT_FALSE(image.SnapToEntity(onHiddenLine)) << "hidden layers are not snapped to";

    image.Close();
    EXPECT_FALSE(image.GetEntityText(pointer, text));
    EXPECT_FALSE(image.SnapToEntity(onHiddenLine));
}

// A wall corner is where the wall's face crosses an axis, with a column square and its diagonals
// drawn a little north of it; further east, a column centred on the crossing of two axes. The
// coordinates are not whole numbers and the view is not a whole number of units per pixel.
TEST_F(CADImageTest, SnapsNearACornerLandExactlyOnIt)
{
    const CCADPoint corner{1003.7, 401.3};
    const CCADPoint column{1500.3, 700.7};
    const auto square = [](DxfFixture& d, double x, double y, double half) {
        d.Line("WALL", x - half, y - half, x + half, y - half);
        d.Line("WALL", x + half, y - half, x + half, y + half);
        d.Line("WALL", x + half, y + half, x - half, y + half);
        d.Line("WALL", x - half, y + half, x - half, y - half);
        d.Line("WALL", x - half, y - half, x + half, y + half);
        d.Line("WALL", x - half, y + half, x + half, y - half);
    };
    CCADImage image;
    ASSERT_TRUE(image.Open(Plan([&](DxfFixture& d) {
        d.Line("WALL", 100, corner.y, 1900, corner.y);
        d.Line("NOTE", corner.x, 0, corner.x, 1000);
        // With its centre 12 units north of the corner, the square's diagonals pass close to the
        // corner without meeting there, competing with it for the snap.
        square(d, corner.x, corner.y + 12, 25);
        d.Line("NOTE", 1200, column.y, 1800, column.y);
        d.Line("NOTE", column.x, 500, column.x, 900);
        square(d, column.x, column.y, 30.1);
        d.Line("NOTE", 1200.1, 200.3, 1300.7, 250.9);
        d.Line("NOTE", 1300.7, 250.9, 1400.3, 200.1);
    })));
    image.FitAll(700, 1234);
    const double u = image.UnitsPerPixel(); // 1.62 units: the snap reaches about 8 units
    // In the third case the pointer is 5 units from the corner but only 5 / √2, about 3.5, from a
    // diagonal, so the crossing has to win over a nearer line. In the last one the wall's end is 7
    // pixels away, out of reach, and the snap goes straight down onto the wall.
    const struct
    {
        const char* name;
        CCADPoint from;
        CCADPoint to;
    } cases[] = {
        {"beside the corner", {corner.x + 2, corner.y + 3}, corner},
        {"below and left of it", {corner.x - 3.5, corner.y - 1.5}, corner},
        {"nearer the column's diagonal than the corner", {corner.x - 3, corner.y + 4}, corner},
        {"on the column's centre", {column.x + 2, column.y - 1}, column},
        {"on the column's centre from the other side", {column.x - 1.5, column.y + 2.5}, column},
        {"where two slanting lines meet", {1302.1, 249.3}, {1300.7, 250.9}},
        {"on the wall away from corners", {1300, corner.y + 3}, {1300, corner.y}},
        {"on the wall 7 pixels from its end", {1900 - 7 * u, corner.y + 1}, {1900 - 7 * u, corner.y}},
    };
    for (const auto& c : cases) {
        CCADPoint point = c.from;
        EXPECT_TRUE(image.SnapToEntity(point)) << c.name;
        // The comparison is exact on purpose: a snapped point must carry the drawing's own
        // coordinates, not a value rebuilt from pixels.
        EXPECT_EQ(point.x, c.to.x) << c.name;
        EXPECT_EQ(point.y, c.to.y) << c.name;
    }

    // As the window snaps a click: the pixel is moved by GetEntityText, and the drawing point of
    // the pixel it lands on is made exact by SnapToEntity.
    const QPoint drawn(image.offsetX, image.offsetY);
    for (const CCADPoint& target : {corner, column}) {
        const QPoint pixel(int(image.DrawingToScreenX(target.x)), int(image.DrawingToScreenY(target.y)));
        for (const QPoint nudge : {QPoint(0, 0), QPoint(2, -1), QPoint(-3, 2), QPoint(1, 3)}) {
            // GetEntityText works relative to the drawing, so the offset comes off here and is
            // added back below, because ScreenToDrawingX and ScreenToDrawingY take view pixels.
            QPoint at = pixel + nudge - drawn;
            QString text;
            ASSERT_TRUE(image.GetEntityText(at, text));
            EXPECT_FALSE(text.isEmpty());
            at += drawn;
            // A whole pixel can still miss the corner by up to about 1.62 units, which is why the
            // second snap is needed.
            CCADPoint point{image.ScreenToDrawingX(at.x()), image.ScreenToDrawingY(at.y())};
            EXPECT_TRUE(image.SnapToEntity(point));
            EXPECT_EQ(point.x, target.x) << nudge.x() << ',' << nudge.y();
            EXPECT_EQ(point.y, target.y) << nudge.x() << ',' << nudge.y();
        }
    }
}

TEST_F(CADImageTest, UnreadableDrawingsAreRefusedWithAMessage)
{
    CCADImage image;
    ASSERT_TRUE(image.Open(Plan([](DxfFixture& d) { d.Line("WALL", 0, 0, 2000, 1000); })));
    const QByteArray good = DxfFixture::Rectangle(100, 50).Data();
    // The .dwg file holds valid DXF data, so it is its extension that gets it refused. The cut
    // file ends halfway, the empty one is well formed but has no entities, and the missing one is
    // never written.
    const struct
    {
        QString path;
        QString says;
    } cases[] = {
        {Write(QStringLiteral("一层.dwg"), good), QStringLiteral("另存为DXF")},
        {Write(QStringLiteral("cut.dxf"), good.left(good.size() / 2)), QStringLiteral("损坏或不完整")},
        {Write(QStringLiteral("empty.dxf"), "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"),
         QStringLiteral("没有可显示的图形")},
        {m_dir.filePath(QStringLiteral("missing.dxf")), QStringLiteral("无法打开文件")},
    };
    for (const auto& c : cases) {
        // Boxes accumulate in the fake, so they are cleared to make the count below belong to this
        // Open alone.
        Dialogs().MessageBoxes.clear();
        EXPECT_FALSE(image.Open(c.path));
        EXPECT_FALSE(image.IsOpen()) << "the drawing open before is closed";
        // This has to stop the test on failure, since front() on an empty list is undefined.
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        const CFakeToolDialogs::SMessageBox& box = Dialogs().MessageBoxes.front();
        EXPECT_EQ(box.caption, QStringLiteral("错误"));
        EXPECT_TRUE(box.message.startsWith(QStringLiteral("CAD文件读取失败！\n")))
            << box.message.toStdString();
        EXPECT_TRUE(box.message.contains(c.says)) << box.message.toStdString();
        EXPECT_EQ(box.style, 6);
        EXPECT_EQ(box.icon, 1);
        EXPECT_EQ(image.LastError(), box.message);
        EXPECT_EQ(image.GetLayerCount(), 0);
        // Drawing with nothing open must simply return.
        Render(image, 10, 10);
    }
}

} // namespace
