// A storey pasted over or under others: the roofs of the rooms it now covers pass up to its rooms
// that have none, or go; a 地面 it brings upstairs goes; the question names them storey by storey
// and Enter keeps the model as it is.
#include "tests/model/ProjectTreeFixture.h"

#include "model/CCeiling.h"
#include "model/CGround.h"
#include "model/CRoof.h"
#include "model/CRoom.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CTreeEdit.h"

#include <gtest/gtest.h>

namespace {
namespace mending {
constexpr int kRoof = CRoof::TypeCode, kCeiling = CCeiling::TypeCode, kGround = CGround::TypeCode;

class StackMendingTest : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_building = Make(&Root(), 1);
    }
    CNodeData* Storey(const QString& name) { return Make(m_building, 2, name); }
    CNodeData* Room(CNodeData* storey, std::initializer_list<int> kinds)
    {
        CNodeData* room = Make(storey, 3);
        auto* element = static_cast<CRoom*>(room->LoadElement());
        element->IsLWInputArea = 1;
        element->Area = 50;
        EXPECT_EQ(element->UpdateRecord(), 1);
        for (const int kind : kinds)
            Make(room, kind);
        return room;
    }
    // The kinds each room of the storey holds, "17,16|22".
    static QString Held(const CNodeData* storey)
    {
        QStringList rooms;
        for (int i = 0; i < storey->ChildCount(); ++i) {
            QStringList kinds;
            for (int j = 0; j < storey->Child(i)->ChildCount(); ++j)
                kinds << QString::number(storey->Child(i)->Child(j)->Type());
            rooms << kinds.join(QLatin1Char(','));
        }
        return rooms.join(QLatin1Char('|'));
    }
    CNodeData* PasteOnBuilding(CNodeData* source)
    {
        Show();
        m_host.View.Select(source->TreeItem());
        m_clipboard.Copy();
        m_host.View.Select(m_building->TreeItem());
        m_clipboard.Paste(2);
        return m_building->Child(m_building->ChildCount() - 1);
    }

    CNodeData* m_building = nullptr;
};

TEST_F(StackMendingTest, APastedStoreyTakesTheRoofsOfTheStoreyItCovers)
{
    struct SCase
    {
        const char* what;
        bool pasteTop; // the top storey (roofs) or the ground storey (地面, 楼板) is pasted on top
        int answer;    // to the question: 6 是, 7 否 (Enter)
        const char* lower;
        const char* pasted;
    };
    const SCase cases[] = {
        // The copy brings its own roofs: the storey under it loses its own.
        {"roofed copy, 是", true, 6, "", "17"},
        // The copy of the ground storey holds a 楼板 and a 地面: the roofs pass up, the 地面 goes.
        {"ground copy, 是", false, 6, "", "16,17"},
        {"roofed copy, Enter keeps", true, 7, "17", "17"},
        {"ground copy, Enter keeps", false, 7, "17", "16,22"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case in a building of its own.
        m_building = Make(&Root(), 1);
        CNodeData* first = Storey(QStringLiteral("一层"));
        CNodeData* second = Storey(QStringLiteral("二层"));
        ASSERT_TRUE(Room(first, {kCeiling, kGround})->RenameNode(QStringLiteral("大堂")));
        ASSERT_TRUE(Room(second, {kRoof})->RenameNode(QStringLiteral("办公室201")));
        Dialogs().MessageBoxAnswers = {c.answer};
        // 二层 is roofed under nothing before the paste: its roof is sound until a storey covers it.
        CNodeData* pasted = PasteOnBuilding(c.pasteTop ? second : first);
        ASSERT_NE(pasted, second);
        const QStringList questions = Dialogs().MessagesOf(QStringLiteral("楼层上下"));
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(QStringLiteral("楼层“%1~%2”之上是楼层“%3”").arg(m_building->Caption(), second->Caption(), pasted->Caption()))) << qPrintable(questions[0]);
        EXPECT_EQ(questions[0].contains(QStringLiteral("地面1个")), !c.pasteTop);
        EXPECT_EQ(Held(second), QString::fromUtf8(c.lower));
        EXPECT_EQ(Held(pasted), QString::fromUtf8(c.pasted));
        // The notice names the room a roof came from and the room it reached.
        const QString told = Dialogs().MessagesOf(QStringLiteral("提示")).join(QLatin1Char('\n'));
        if (c.answer == 6 && !c.pasteTop)
            EXPECT_TRUE(told.contains(QStringLiteral("办公室201的屋顶1个已移到其上的房间（大堂）"))) << told.toStdString();
        Dialogs().MessageBoxes.clear();
    }
}

// A folder of storeys pasted on a building stands over its storeys as a storey does; a room pasted
// into a storey stands over and under the storeys around it: each road asks as a storey's paste.
TEST_F(StackMendingTest, AFolderOfStoreysOrARoomPastedAmongStoreysIsAsked)
{
    enum EPasted
    {
        FolderOnBuilding, // a folder holding a roofed storey, from another building
        GroundRoomUp,     // 一层's room (楼板, 地面) into 二层
        RoofedRoomDown,   // a roofed room of 二层 into 一层, under as large a storey
        FolderOfRoomsUp,  // a folder holding a room on the ground (楼板, 地面) into 二层
    };
    struct SCase
    {
        const char* what;
        EPasted pasted;
        const char* first; // 一层 after 是
        const char* second;
    };
    const SCase cases[] = {
        {"a folder of a roofed storey on the building: 二层 is covered", FolderOnBuilding, "16,22", ""},
        {"a room on the ground into the upper storey: its 地面 upstairs", GroundRoomUp, "16,22|16,22", "17|16"},
        {"a roofed room into the storey under one as large", RoofedRoomDown, "16,22|", "17|17"},
        {"a folder of a room on the ground into the upper storey", FolderOfRoomsUp, "16,22", "17|3"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_building = Make(&Root(), 1);
        CNodeData* first = Storey(QStringLiteral("一层"));
        CNodeData* second = Storey(QStringLiteral("二层"));
        Room(first, {kCeiling, kGround});
        Room(second, {kRoof});
        CNodeData* copied = nullptr;
        CNodeData* target = nullptr;
        switch (c.pasted) {
        case FolderOnBuilding:
            copied = Make(Make(&Root(), 1), 30);
            Room(Make(copied, 2, QStringLiteral("三层")), {kRoof});
            target = m_building;
            break;
        case GroundRoomUp:
            // 一层 as large as 二层 with the copy: it bears all of it.
            Room(first, {kCeiling, kGround});
            copied = first->Child(0);
            target = second;
            break;
        case RoofedRoomDown:
            copied = Room(second, {kRoof});
            target = first;
            break;
        case FolderOfRoomsUp:
            copied = Make(first, 30);
            Room(copied, {kCeiling, kGround});
            target = second;
            break;
        }
        Show();
        Dialogs().MessageBoxAnswers = {6};
        m_host.View.Select(copied->TreeItem());
        m_clipboard.Copy();
        m_host.View.Select(target->TreeItem());
        m_clipboard.Paste(2);
        EXPECT_EQ(Dialogs().MessagesOf(QStringLiteral("楼层上下")).size(), 1);
        if (c.pasted == FolderOfRoomsUp) {
            // The folder's room below 一层 keeps its 地面; its copy in 二层 holds only the 楼板.
            EXPECT_EQ(Held(copied), QStringLiteral("16,22"));
            ASSERT_EQ(second->ChildCount(), 2);
            EXPECT_EQ(Held(second->Child(1)), QStringLiteral("16"));
            first->Child(first->ChildCount() - 1)->DeleteNodeRows(true);
        }
        EXPECT_EQ(Held(first), QString::fromUtf8(c.first));
        EXPECT_EQ(Held(second), QString::fromUtf8(c.second));
        Dialogs().MessageBoxes.clear();
    }
}

TEST_F(StackMendingTest, ABuildingListedTopDownIsLeftAsItIs)
{
    // The top storey first in the tree, the ground floor last: read upward its roofs lie under the
    // ground floor, whose 地面 lies over them. Nothing is offered; the run names it.
    CNodeData* top = Storey(QStringLiteral("二层"));
    Room(top, {kRoof});
    CNodeData* ground = Storey(QStringLiteral("一层"));
    Room(ground, {kGround});
    CTreeEdit edit;
    EXPECT_TRUE(CStackMending(Root(), {top}).IsEmpty());
    EXPECT_TRUE(CStackMending(Root(), {ground}).IsEmpty());
    // A podium so listed: the ground floor's shop holds a roof of its own.
    Room(ground, {kGround, kRoof});
    EXPECT_TRUE(CStackMending(Root(), {top}).IsEmpty())
        << CStackMending(Root(), {top}).Question().toStdString();
}

TEST_F(StackMendingTest, ARoofUnderAStoreyCoveringPartOfItStaysUnasked)
{
    CNodeData* top = Storey(QStringLiteral("二层"));
    Room(top, {kRoof});
    CNodeData* plant = Storey(QStringLiteral("屋顶层"));
    CNodeData* room = Room(plant, {kRoof});
    static_cast<CRoom*>(room->LoadElement())->Area = 10;
    ASSERT_EQ(room->LoadElement()->UpdateRecord(), 1);
    CTreeEdit edit;
    CStackMending mending(Root(), {plant});
    EXPECT_TRUE(mending.IsEmpty());
    EXPECT_EQ(Held(top), QStringLiteral("17"));
}
// The 地面 over a storey below ground is offered as the roofs under a storey are: with what stands
// under it, an idle basement (a variant) named so, so that 是 is an informed choice.
TEST_F(StackMendingTest, TheGroundOverABasementNamesWhatStandsUnderIt)
{
    for (const bool idle : {false, true}) {
        SCOPED_TRACE(idle ? "idle basement" : "basement");
        m_building = Make(&Root(), 1);
        CNodeData* ground = Storey(QStringLiteral("一层"));
        Room(ground, {kGround});
        CNodeData* basement = Storey(QStringLiteral("地下一层"));
        static_cast<CStorey*>(basement->LoadElement())->IsBelowGroundStorey = 1;
        ASSERT_EQ(basement->LoadElement()->UpdateRecord(), 1);
        Room(basement, {kGround});
        if (idle)
            basement->SetNodeStatus(false);
        CTreeEdit edit;
        const CStackMending mending(Root(), {basement});
        const QString question = mending.Question();
        EXPECT_TRUE(
            question.contains(QStringLiteral("楼层“%1~%2”之下是%3楼层“%4”（其房间承托本房间）")
                                  .arg(m_building->Caption(), ground->Caption(),
                                       idle ? QStringLiteral("闲置的") : QString(), basement->Caption())))
            << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("的地面1个将去掉"))) << question.toStdString();
    }
}
} // namespace mending
} // namespace
