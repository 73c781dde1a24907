// A room copied into another storey by 粘贴, 批量复制 or 房间镜像 stands over and under the storeys
// around it: the 地面 it brings upstairs is asked about as a storey's paste asks, once, and goes on
// 是; Enter keeps it.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"

#include "bulk/TBatchCopy.h"
#include "model/CNodeData.h"
#include "pages/TMirrorForm.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
constexpr int kCeiling = 16, kRoof = 17, kGround = 22;

class RoomRoadsStack : public BulkFixture
{
protected:
    CNodeData* Room(CNodeData* storey, const char* name, std::initializer_list<int> kinds)
    {
        CNodeData* room = Make(storey, 3);
        EXPECT_TRUE(room->RenameNode(QString::fromUtf8(name)));
        for (const int kind : kinds)
            Make(room, kind);
        return room;
    }
    void Select(CNodeData* node) { m_host.View.Select(node->TreeItem()); }
    int Grounds() { return Int(QStringLiteral("select count(*) from Ground")); }
};

TEST_F(RoomRoadsStack, ARoomOnTheGroundCopiedUpstairsIsAskedAboutItsGround)
{
    enum class ERoad { Paste, BatchCopy, Mirror };
    const struct
    {
        const char* what;
        ERoad road;
        int answer; // 6 是, 7 否 (Enter)
        int grounds;
    } cases[] = {
        {"粘贴, 是", ERoad::Paste, 6, 1},
        {"批量复制, 是", ERoad::BatchCopy, 6, 1},
        {"房间镜像, 是", ERoad::Mirror, 6, 1},
        {"房间镜像, Enter keeps", ERoad::Mirror, 7, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_building = Make(&Root(), 1);
        CNodeData* first = Make(m_building, 2);
        CNodeData* second = Make(m_building, 2);
        CNodeData* lobby = Room(first, "大堂", {kCeiling, kGround});
        Room(second, "客房", {kRoof});
        CNodeData* empty = Room(second, "空房", {kRoof});
        Show();
        Dialogs().MessageBoxes.clear();
        // 房间镜像 first asks to write over 空房 and its roof.
        Dialogs().MessageBoxAnswers = c.road == ERoad::Mirror ? QList<int>{6, c.answer} : QList<int>{c.answer};
        const int before = Grounds();
        switch (c.road) {
        case ERoad::Paste:
            Select(lobby);
            m_clipboard.Copy();
            Select(second);
            m_clipboard.Paste(2);
            break;
        case ERoad::BatchCopy: {
            TBatchCopy form;
            form.FormShow();
            Tick(*form.CheckTreeView2, lobby);
            Tick(*form.CheckTreeView5, second);
            form.Button4Click(0);
            break;
        }
        case ERoad::Mirror: {
            TMirrorForm form;
            form.SetTarget(empty);
            form.FormShow();
            ItemOf(*form.MirrorTreeView, lobby)->setSelected(true);
            form.MirrorOKClick();
            break;
        }
        }
        const QStringList asked = Dialogs().MessagesOf(QStringLiteral("楼层上下"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("不是最低的楼层"))) << asked[0].toStdString();
        EXPECT_EQ(Grounds() - before + 1, c.grounds);
        EXPECT_EQ(lobby->ChildCount(), 2);
    }
}
} // namespace
