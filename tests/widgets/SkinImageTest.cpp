#include "tests/app/TestApplication.h"
#include "widgets/CMyImage.h"
#include "widgets/TControlEdit.h"
#include "widgets/TMyComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SkinImage : public ::testing::Test
{
protected:
    SkinImage()
    {
        EnsureTestApplication();
        m_previousFolder = CMyImage::Instance().PictureFolder();
        CMyImage::Instance().SetPictureFolder(m_folder.path());
    }
    ~SkinImage() override { CMyImage::Instance().SetPictureFolder(m_previousFolder); }

    // A dark square whose four corners (size corner) are white; saved under a fresh name.
    QString SaveRoundedPicture(int size, int corner)
    {
        QImage picture(size, size, QImage::Format_RGB32);
        picture.fill(QColor(40, 40, 40));
        QPainter painter(&picture);
        for (const QPoint at : {QPoint(0, 0), QPoint(size - corner, 0), QPoint(0, size - corner),
                                QPoint(size - corner, size - corner)})
            painter.fillRect(QRect(at, QSize(corner, corner)), Qt::white);
        painter.end();
        // The cache keeps pictures by name for the whole program: every picture gets a new one.
        static int count = 0;
        const QString name = QStringLiteral("rounded%1.bmp").arg(++count);
        picture.save(m_folder.filePath(name));
        return name;
    }

    // A picture of one colour under a fresh name.
    QString SavePlainPicture(QSize size, const QColor& colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        static int count = 0;
        const QString name = QStringLiteral("plain%1.bmp").arg(++count);
        picture.save(m_folder.filePath(name));
        return name;
    }

    QTemporaryDir m_folder;
    QString m_previousFolder;
};

} // namespace

TEST_F(SkinImage, ControlsOfOneSizeShareTheScaledCopy)
{
    CMyImage& cache = CMyImage::Instance();
    const QString name = SaveRoundedPicture(20, 4);
    const QImage& first = cache.GetScaledBitmap(name, 60, 4, 30, -1);
    EXPECT_EQ(first.size(), QSize(60, 30));
    EXPECT_EQ(&cache.GetScaledBitmap(name, 60, 4, 30, -1), &first);
    EXPECT_EQ(&cache.GetScaledBitmap(name, 60, 6, 30, -1), &first); // the corner is not part of the key
    EXPECT_NE(&cache.GetScaledBitmap(name, 61, 4, 30, -1), &first);

    // A missing file is an empty picture whose scaled copies still have the requested size.
    EXPECT_TRUE(cache.GetNamedBitmap("missing.bmp").isNull());
    EXPECT_EQ(cache.GetScaledBitmap("missing.bmp", 40, 2, 20, -1).size(), QSize(40, 20));
}

TEST_F(SkinImage, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    const QString name = SaveRoundedPicture(20, 4);
    const QImage& scaled = CMyImage::Instance().GetScaledBitmap(name, 100, 4, 40, -1);
    EXPECT_EQ(scaled.pixelColor(2, 2), Qt::white);
    EXPECT_EQ(scaled.pixelColor(97, 37), Qt::white);
    EXPECT_EQ(scaled.pixelColor(5, 2), QColor(40, 40, 40));
    EXPECT_EQ(scaled.pixelColor(50, 20), QColor(40, 40, 40));
}

TEST_F(SkinImage, ThreeSliceKeepsTheHeightAndStretchesOnlyTheMiddle)
{
    QImage source(10, 4, QImage::Format_RGB32);
    source.fill(Qt::green);
    QPainter painter(&source);
    painter.fillRect(0, 0, 2, 4, Qt::red);
    painter.fillRect(7, 0, 3, 4, Qt::blue);
    painter.end();
    QImage target;
    CMyImage::ScaleThreeSlice(source, target, 2, 30, 3);
    ASSERT_EQ(target.size(), QSize(30, 4));
    const std::pair<int, QColor> columns[] = {{0, Qt::red},    {1, Qt::red},    {2, Qt::green},
                                              {15, Qt::green}, {26, Qt::green}, {27, Qt::blue},
                                              {29, Qt::blue}};
    for (const auto& [x, colour] : columns)
        EXPECT_EQ(target.pixelColor(x, 2), colour) << x;
}

TEST_F(SkinImage, OutlineLeavesWhiteCornersOut)
{
    const QString name = SaveRoundedPicture(20, 4);
    const QRegion outline = CMyImage::Instance().GetOutlineRegion(name, 20, 4, 20, -1);
    EXPECT_FALSE(outline.contains(QPoint(1, 1)));
    EXPECT_FALSE(outline.contains(QPoint(18, 18)));
    EXPECT_TRUE(outline.contains(QPoint(10, 10)));
    EXPECT_TRUE(outline.contains(QPoint(1, 10)));
    EXPECT_TRUE(outline.contains(QPoint(10, 1)));

    QImage blank(8, 8, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(CMyImage::TraceOutlinePoints(blank).isEmpty());

    // The skinned edit box takes the outline as its shape.
    TControlEdit edit;
    edit.resize(20, 20);
    edit.SetCornerWidth(4);
    edit.SetBKPicName(name);
    EXPECT_FALSE(edit.mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(edit.mask().contains(QPoint(10, 10)));
}

TEST_F(SkinImage, SkinnedComboBoxDrawsBorderTextAndButtonInItsOutline)
{
    const QColor blue(20, 40, 160);
    const QColor green(20, 140, 40);
    const QColor red(200, 0, 0);
    const QString rounded = SaveRoundedPicture(20, 3);
    QImage focusPicture(20, 20, QImage::Format_RGB32);
    focusPicture.fill(green);
    focusPicture.save(m_folder.filePath(QStringLiteral("combo-focus.bmp")));

    QWidget form;
    auto* box = new TMyComboBox(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 40);
    box->addItems({QStringLiteral("甲方案"), QStringLiteral("乙方案")});
    box->SetCornerWidth(3);
    box->SetBtnPicName(SavePlainPicture({10, 8}, red));
    box->SetBKFocusPicName(QStringLiteral("combo-focus.bmp"));
    box->SetBKPicName(rounded);
    box->resize(120, 23);
    form.show();
    form.activateWindow();
    other->setFocus();
    QApplication::processEvents();

    // The white corners of the picture are cut off the box.
    EXPECT_FALSE(box->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(box->mask().contains(QPoint(119, 22)));
    EXPECT_TRUE(box->mask().contains(QPoint(60, 11)));

    QImage face = box->grab().toImage();
    EXPECT_EQ(face.pixelColor(1, 11), QColor(40, 40, 40)); // left strip of the skin
    EXPECT_EQ(face.pixelColor(60, 1), QColor(40, 40, 40)); // top strip
    EXPECT_EQ(face.pixelColor(90, 11), Qt::white);         // the face between text and button
    // The button picture, unscaled, against the right border and vertically centred.
    EXPECT_EQ(face.pixelColor(120 - 3 - 10, 7), red);
    EXPECT_EQ(face.pixelColor(120 - 3 - 1, 14), red);
    EXPECT_NE(face.pixelColor(120 - 3 - 11, 11), red);
    EXPECT_EQ(face.pixelColor(112, 6), Qt::white);
    bool text = false;
    for (int x = 4; x < 40 && !text; ++x)
        for (int y = 4; y < 19 && !text; ++y)
            text = face.pixelColor(x, y).lightness() < 100;
    EXPECT_TRUE(text) << "the current text is drawn";

    // With the focus the focus picture gives the border; the shape stays the unfocused one.
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    face = box->grab().toImage();
    EXPECT_EQ(face.pixelColor(1, 11), green);
    EXPECT_FALSE(box->mask().contains(QPoint(0, 0)));
}

TEST_F(SkinImage, ComboBoxWithoutItsPicturesStaysUsable)
{
    const QString skin = SavePlainPicture({12, 12}, QColor(90, 90, 90));
    const struct
    {
        const char* background;
        bool skinned;
    } cases[] = {{"", false}, {"no-such-skin.bmp", false}, {nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background ? c.background : "skin");
        TMyComboBox box;
        box.addItem(QStringLiteral("甲"));
        box.SetBtnPicName(QStringLiteral("no-such-button.bmp"));
        box.SetBKPicName(c.background ? QString::fromLatin1(c.background) : skin);
        box.resize(100, 23);
        box.show();
        QApplication::processEvents();
        // A missing skin must not shape the box to nothing.
        EXPECT_EQ(!box.mask().isEmpty(), c.skinned);
        if (!c.skinned)
            continue;
        // A missing button picture leaves the program's own arrow at the right end.
        const QImage face = box.grab().toImage();
        bool arrow = false;
        for (int x = 80; x < 99 && !arrow; ++x)
            for (int y = 3; y < 20 && !arrow; ++y)
                arrow = face.pixelColor(x, y).lightness() < 80;
        EXPECT_TRUE(arrow);
    }
}

TEST_F(SkinImage, ComboBoxChoosesByMouseAndKeys)
{
    QWidget form;
    auto* box = new TMyComboBox(&form);
    box->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    box->SetCornerWidth(2);
    box->SetBKPicName(SavePlainPicture({10, 10}, QColor(60, 60, 60)));
    box->resize(120, box->sizeHint().height());
    form.resize(200, 100);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(box->height(), 23);
    QSignalSpy chosen(box, &QComboBox::activated);

    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    const QRect third = list->visualRect(box->model()->index(2, 0));
    EXPECT_EQ(third.height(), 20);
    // The list ignores a release that comes as fast as a double click after it opened.
    // Its place is read again after the wait: a loaded machine may still be laying the popup out.
    QTest::qWait(QApplication::doubleClickInterval() + 150);
    // The hand moves onto the item first, which the list takes as the end of that wait too.
    const QPoint item = list->visualRect(box->model()->index(2, 0)).center();
    QTest::mouseMove(list->viewport(), item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
    EXPECT_EQ(box->currentIndex(), 2);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 2);

    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), QStringLiteral("二"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 1);
}
