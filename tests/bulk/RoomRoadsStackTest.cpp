// A room copied into another storey by 粘贴, 批量复制 or 房间镜像 stands over and under the storeys
// around it: the 地面 it brings upstairs is asked about as a storey's paste asks, once, and goes on
// 是; Enter keeps it.
#include "tests/bulk/BulkFixture.h"
#include "tests/bulk/BulkTreeTicks.h"

#include "bulk/TBatchCopy.h"
#include "model/CNodeData.h"
#include "pages/TMirrorForm.h"
#include "platform/core/Exception.h"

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
    int Rooms() { return Int(QStringLiteral("select count(*) from Room")); }

    enum class ERoad { Paste, BatchCopy, Mirror };
    // A building of 一层 (大堂 and two more rooms as large: 楼板, 地面) and 二层 (客房, 空房: roofs), so
    // that 一层 bears all of 二层 with the copy; 大堂 is copied into 二层 by
    // the road (房间镜像 onto 空房, its question to write over 空房 answered 是), the storey question
    // answered as given.
    void CopyLobbyUp(ERoad road, int answer)
    {
        m_building = Make(&Root(), 1);
        CNodeData* first = Make(m_building, 2);
        CNodeData* second = Make(m_building, 2);
        m_lobby = Room(first, "大堂", {kCeiling, kGround});
        Room(first, "商店", {kCeiling, kGround});
        Room(first, "餐厅", {kCeiling, kGround});
        Room(second, "客房", {kRoof});
        CNodeData* empty = Room(second, "空房", {kRoof});
        Show();
        Dialogs().MessageBoxes.clear();
        Dialogs().Messages.clear();
        Dialogs().MessageBoxAnswers = road == ERoad::Mirror ? QList<int>{6, answer} : QList<int>{answer};
        switch (road) {
        case ERoad::Paste:
            Select(m_lobby);
            m_clipboard.Copy();
            Select(second);
            m_clipboard.Paste(2);
            break;
        case ERoad::BatchCopy: {
            TBatchCopy form;
            form.FormShow();
            Tick(*form.CheckTreeView2, m_lobby);
            Tick(*form.CheckTreeView5, second);
            form.Button4Click(0);
            break;
        }
        case ERoad::Mirror: {
            TMirrorForm form;
            form.SetTarget(empty);
            form.FormShow();
            ItemOf(*form.MirrorTreeView, m_lobby)->setSelected(true);
            form.MirrorOKClick();
            break;
        }
        }
    }

    CNodeData* m_lobby = nullptr;
};

TEST_F(RoomRoadsStack, ARoomOnTheGroundCopiedUpstairsIsAskedAboutItsGround)
{
    const struct
    {
        const char* what;
        ERoad road;
        int answer; // 6 是, 7 否 (Enter)
        int grounds;
    } cases[] = {
        {"粘贴, 是", ERoad::Paste, 6, 3},
        {"批量复制, 是", ERoad::BatchCopy, 6, 3},
        {"房间镜像, 是", ERoad::Mirror, 6, 3},
        {"房间镜像, Enter keeps", ERoad::Mirror, 7, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Grounds();
        ASSERT_NO_FATAL_FAILURE(CopyLobbyUp(c.road, c.answer));
        const QStringList asked = Dialogs().MessagesOf(QStringLiteral("楼层上下"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("不是最低的楼层"))) << asked[0].toStdString();
        EXPECT_EQ(Grounds() - before, c.grounds); // 一层's own and those the copy kept
        EXPECT_EQ(m_lobby->ChildCount(), 2);
    }
}

// The 地面 cannot go (a write refused, as on a full disk): the road leaves the project as it was and
// says so.
TEST_F(RoomRoadsStack, AGroundThatCannotGoLeavesTheProjectAsItWas)
{
    Exec(QStringLiteral("create trigger t before delete on Ground begin select raise(abort, 'refused'); end"));
    for (const ERoad road : {ERoad::Paste, ERoad::BatchCopy, ERoad::Mirror}) {
        SCOPED_TRACE(static_cast<int>(road));
        const int grounds = Grounds() + 3, rooms = Rooms() + 5;
        // A failure a dialog's road lets through the application shows with its cause.
        QString failure;
        try {
            CopyLobbyUp(road, 6);
        } catch (const Exception& raised) {
            failure = raised.Message();
        }
        EXPECT_EQ(Dialogs().MessagesOf(QStringLiteral("楼层上下")).size(), 1);
        EXPECT_EQ(Grounds(), grounds);
        EXPECT_EQ(Rooms(), rooms);
        EXPECT_TRUE(failure.contains(QStringLiteral("refused")) ||
                    Dialogs().Messages.join(QLatin1Char('\n')).contains(QStringLiteral("refused")))
            << Dialogs().Messages.join(QLatin1Char('\n')).toStdString();
    }
}
} // namespace
