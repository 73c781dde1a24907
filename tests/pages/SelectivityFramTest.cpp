#include "tests/pages/PageFixture.h"

#include "model/CElementBase.h"
#include "pages/TElementParamEdit.h"
#include "pages/TSelectivityFram.h"
#include "widgets/TControlEdit.h"

#include <QRadioButton>

namespace {
class SelectivityFramTest : public PageFixture
{
protected:
    TElementParamEdit m_page;
    TSelectivityFram* m_frame = new TSelectivityFram(&m_page);
};

struct SAreaCase
{
    int mode;
    int modeBack;
};
} // namespace

TEST_F(SelectivityFramTest, ValuesComeBackAsLoadedWhateverTheMode)
{
    // The stored area stays even where it differs from length x width; an unknown mode (none given)
    // chooses none of the three, which the page does not store.
    for (const SAreaCase c : {SAreaCase{1, 1}, SAreaCase{0, 0}, SAreaCase{2, 2}, SAreaCase{7, 0}}) {
        m_frame->SetArea(c.mode, 3, 4, 15);
        EXPECT_EQ(m_frame->Edit_Length->text(), QStringLiteral("3"));
        EXPECT_EQ(m_frame->Edit_Area->text(), QStringLiteral("15"));
        int mode = -1;
        double length = 0, width = 0, area = 0;
        m_frame->GetArea(mode, length, width, area);
        EXPECT_EQ(mode, c.modeBack) << c.mode;
        EXPECT_EQ(m_frame->HasMode(), c.mode >= 0 && c.mode <= 2) << c.mode;
        EXPECT_EQ(length, 3);
        EXPECT_EQ(width, 4);
        EXPECT_EQ(area, 15) << c.mode;
    }
}

TEST_F(SelectivityFramTest, TypingALengthComputesTheAreaTypingTheAreaChoosesIt)
{
    m_frame->SetArea(1, 3, 2, 15);
    m_frame->Edit_Length->setText(QStringLiteral("5"));
    EXPECT_TRUE(m_frame->RadioButton2->isChecked());
    EXPECT_EQ(m_frame->Edit_Area->text(), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(m_frame->GetEffectiveArea(), 10);

    m_frame->Edit_Area->setText(QStringLiteral("12.5"));
    EXPECT_TRUE(m_frame->Check_IsLWInputArea->isChecked());
    EXPECT_DOUBLE_EQ(m_frame->GetEffectiveArea(), 12.5);

    m_frame->Edit_Width->setText(QStringLiteral("-"));  // while typing a sign: no number yet
    EXPECT_EQ(m_frame->Edit_Area->text(), QStringLiteral("0"));
}

TEST_F(SelectivityFramTest, RoomAreaCaptionFromTheOwningRoomOnly)
{
    CNodeData* room = Make(Make(Make(&Root(), 1), 2), 3);
    room->LoadElement()->SetAttribute(QStringLiteral("Area"), QStringLiteral("12.5"));
    CNodeData* wall = Make(room, 9);

    m_page.Element = wall->LoadElement();
    m_frame->SetArea(2, 0, 0, 0);
    EXPECT_EQ(m_frame->rbsamewithroom->text(), QStringLiteral("同房间面积 (12.50 m^2)"));

    // A template element of a bulk dialog has no node: the caption keeps its text.
    auto bulk = CElementManage::CreateElement(9);
    m_page.Element = bulk.get();
    room->LoadElement()->SetAttribute(QStringLiteral("Area"), QStringLiteral("20"));
    m_frame->SetArea(1, 1, 1, 1);
    EXPECT_EQ(m_frame->rbsamewithroom->text(), QStringLiteral("同房间面积 (12.50 m^2)"));

    m_frame->SetArea(2, 3, 4, 5);
    EXPECT_EQ(m_frame->GetEffectiveArea(), 0);
    EXPECT_EQ(Dialogs().Messages, QStringList(QStringLiteral("错误，无法获得所在的房间面积")));
}
