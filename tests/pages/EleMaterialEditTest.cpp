/*
 * Drives one material-choosing frame through looking an id up, changing the kind, setting a value
 * directly and opening the drop-down, and reads the results from its public fields, label and
 * background colour. Rows 9001 and 9002 are inserted before a test runs, and 777 stands for an id
 * without a row. The drop-down is shared by the whole program, so the test that opens it also has
 * to reset it.
 */
#include "tests/pages/PageFixture.h"

#include "library/forms/TMaterialSelectForm.h"
#include "pages/TEleMaterialEdit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace {
class EleMaterialEditTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        Exec(QStringLiteral("insert into OutsideWall_Lib (ID, Name, catergory) values (9001, '加气砼墙', '砌块')"));
        Exec(QStringLiteral("insert into RoomOccupation (ID, Name) values (9002, '会议')"));
    }
    // Reads the palette role, so the colour can be checked without painting the frame.
    static QColor PanelColour(const TEleMaterialEdit& frame) { return frame.Panel1->palette().color(QPalette::Window); }

    // Built with the fixture, before SetUp inserts the rows, so the frame can only find them in a
    // later lookup.
    TEleMaterialEdit m_frame;
};
} // namespace

TEST_F(EleMaterialEditTest, FoundItemShowsWhiteWithItsNameAndCategory)
{
    EXPECT_EQ(m_frame.SetMaterialId(9001), QStringLiteral("加气砼墙"));
    EXPECT_EQ(m_frame.Label1->text(), QStringLiteral("加气砼墙"));
    EXPECT_EQ(m_frame.Category, QStringLiteral("砌块"));
    EXPECT_EQ(m_frame.MaterialId, 9001);
    EXPECT_EQ(PanelColour(m_frame), QColor(Qt::white));
}

TEST_F(EleMaterialEditTest, NotFoundAfterAnotherElementReportsNothingOfThePreviousItem)
{
    // Fills name and category first; otherwise the empty fields expected below would prove
    // nothing.
    m_frame.SetMaterialId(9001);
    EXPECT_EQ(m_frame.SetMaterialId(777), QString());
    EXPECT_EQ(m_frame.Label1->text(), QStringLiteral("请选择"));
    EXPECT_EQ(PanelColour(m_frame), QColor(Qt::yellow));
    // The next element's own (dangling) ID is what a commit writes back, never 9001.
    EXPECT_EQ(m_frame.MaterialId, 777);
    EXPECT_TRUE(m_frame.MaterialName.isEmpty());
    EXPECT_TRUE(m_frame.Category.isEmpty());
}

TEST_F(EleMaterialEditTest, UseKindsReadWithoutCategory)
{
    m_frame.SetKind(QStringLiteral("RoomOccupation"));
    EXPECT_EQ(m_frame.KindCode, 16);
    EXPECT_EQ(m_frame.SetMaterialId(9002), QStringLiteral("会议"));
    EXPECT_TRUE(m_frame.Category.isEmpty());

    // Kind names are case-sensitive: this spelling raises the message and leaves the former code
    // 16 in place.
    m_frame.SetKind(QStringLiteral("roomoccupation"));
    EXPECT_EQ(m_frame.KindCode, 16);
    EXPECT_EQ(Dialogs().Messages, QStringList(QStringLiteral("不可识别的材料类型:roomoccupation")));
}

TEST_F(EleMaterialEditTest, SetValueShowsTheChoiceAndFiresTheEventWithIt)
{
    // Starts from the yellow not-found state, so that the white below can only come from SetValue.
    m_frame.SetMaterialId(777);
    m_frame.SetValue(5, QStringLiteral("类"), QStringLiteral("选中墙")); // no event assigned: no effect beyond showing
    EXPECT_EQ(PanelColour(m_frame), QColor(Qt::white));
    QStringList events;
    m_frame.OnMaterialChange = [&](int id, const QString& category, const QString& name) {
        events << QStringLiteral("%1 %2 %3").arg(id).arg(category, name);
    };
    m_frame.SetValue(9001, QStringLiteral("砌块"), QStringLiteral("加气砼墙"));
    EXPECT_EQ(events, QStringList(QStringLiteral("9001 砌块 加气砼墙")));
    EXPECT_EQ(m_frame.Label1->text(), QStringLiteral("加气砼墙"));
    m_frame.SetMaterialId(9001);
    EXPECT_EQ(events.size(), 1); // a lookup never fires it
}

TEST_F(EleMaterialEditTest, LabelAndButtonOpenTheDropDownOnTheFrame)
{
    m_frame.show();
    m_frame.SetMaterialId(9001);
    TMaterialSelectForm& popup = TMaterialSelectForm::Shared();
    for (QWidget* clicked : {static_cast<QWidget*>(m_frame.Label1), static_cast<QWidget*>(m_frame.SpeedButton1)}) {
        popup.hide();
        // Cleared before each click, so that the second pass cannot succeed on the target set by
        // the first.
        popup.Target = nullptr;
        if (clicked == m_frame.SpeedButton1) {
            m_frame.SpeedButton1->click();
        } else {
            // A label has no click(), so the release is built by hand. No press goes before it,
            // hence the label must react to the release alone.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), clicked->mapToGlobal(QPointF(2, 2)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(clicked, &release);
        }
        EXPECT_EQ(popup.Target, &m_frame) << clicked->objectName().toStdString();
    }
    popup.hide();
    // The popup outlives this test's frame; a target left here would refer to a destroyed object.
    popup.Target = nullptr;
}
