#include "tests/pages/PageFixture.h"

#include "model/CElementBase.h"
#include "pages/CPageCycle.h"
#include "pages/TElementParamEdit.h"

#include <QLineEdit>
#include <QWidget>

namespace {
// A page with one name box whose edit handler writes the element at once, as the room and storey
// pages do with their other rows.
class TNamePage : public TElementParamEdit
{
public:
    explicit TNamePage(QWidget* host) : TElementParamEdit(host), Box(new QLineEdit(this))
    {
        connect(Box, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!Loading() && Element)
                Element->Name = text + QStringLiteral("(typed)");
        });
    }
    void LoadData() override
    {
        TElementParamEdit::LoadData();
        CLoadingScope loading(*this);
        ++Loads;
        Box->setText(Element->Name);
    }
    void SaveData() override
    {
        TElementParamEdit::SaveData();
        ++Saves;
        Element->Name = Box->text();
    }
    QLineEdit* Box;
    int Loads = 0;
    int Saves = 0;
};

class PageCycleTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        CNodeData* building = Make(&Root(), 1);
        CNodeData* storey = Make(building, 2);
        Make(storey, 3);
        Make(storey, 3);
        Show();
    }
    CTreeItem* Room(const QString& name) { return ItemAt(m_host.View, QStringLiteral("大楼1/楼层1/") + name); }

    QWidget m_area;
    int m_made = 0;
    CPageCycle m_cycle{&m_area, [this](int type, QWidget* host) -> TElementParamEdit* {
                           ++m_made;
                           return type == 3 ? new TNamePage(host) : nullptr;
                       }};
};
} // namespace

TEST_F(PageCycleTest, SecondRoomReusesThePageAfterTheFirstIsCommitted)
{
    auto* page = static_cast<TNamePage*>(m_cycle.ShowElementEditor(Room(QStringLiteral("房间1"))));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Box->text(), QStringLiteral("房间1"));
    EXPECT_FALSE(page->isHidden());
    page->Box->setText(QStringLiteral("大会议室"));

    m_cycle.CommitCurrentEditor();
    EXPECT_EQ(m_cycle.ShowElementEditor(Room(QStringLiteral("房间2"))), page);
    EXPECT_EQ(page->Box->text(), QStringLiteral("房间2"));
    EXPECT_EQ(m_made, 1);
    EXPECT_EQ(page->Saves, 1);
    EXPECT_EQ(Column(QStringLiteral("select Name from Room order by ID")),
              QStringList({QStringLiteral("大会议室"), QStringLiteral("房间2")}));
}

TEST_F(PageCycleTest, ShowingAndCommittingUnchangedWritesTheLoadedValues)
{
    CTreeItem* room = Room(QStringLiteral("房间1"));
    m_cycle.ShowElementEditor(room);
    EXPECT_EQ(room->Node()->Element()->Name, QStringLiteral("房间1")); // the loading flag held the handler
    m_cycle.CommitCurrentEditor();
    EXPECT_EQ(Column(QStringLiteral("select Name from Room order by ID")).first(), QStringLiteral("房间1"));
}

TEST_F(PageCycleTest, NodeWithoutPageLeavesNoCurrentPageAndActiveStateEnablesControls)
{
    auto* page = static_cast<TNamePage*>(m_cycle.ShowElementEditor(Room(QStringLiteral("房间1"))));
    EXPECT_TRUE(page->Box->isEnabled());
    page->SetControlsEnabled(false);
    EXPECT_FALSE(page->Box->isEnabled());

    EXPECT_EQ(m_cycle.ShowElementEditor(ItemAt(m_host.View, QStringLiteral("大楼1"))), nullptr);
    EXPECT_EQ(m_cycle.Current(), nullptr);
    EXPECT_TRUE(page->isHidden());
    m_cycle.CommitCurrentEditor(); // nothing current: nothing saved
    EXPECT_EQ(page->Saves, 0);
    EXPECT_EQ(m_cycle.ShowElementEditor(nullptr), nullptr);

    m_cycle.ShowElementEditor(Room(QStringLiteral("房间2"))); // an active node: enabled again
    EXPECT_TRUE(page->Box->isEnabled());
}
