// The host data functions over an open project in the main window, the result block maps, and the
// example plug-in's report read through them.
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/ResultByType.h"
#include "climate/CLIB_WeatherParameter.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CTool.h"
#include "plugin/CNodeResultBlocks.h"
#include "plugin/CPlug.h"
#include "plugin/CPlugHostFunctions.h"
#include "plugin/CPlugManage.h"
#include "plugin/CPlugRunner.h"
#include "project/CSystemGlobalData.h"
#include "report/engine/CQORReport.h"
#include "report/forms/TOutputParamSet.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "widgets/TCheckTreeView.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <algorithm>
#include <vector>

// Checks what a plug-in gets from the host: how the result arrays of each calculation type are
// laid out as blocks of 8760 floats, and what the host functions answer about the tree, records,
// weather and results of an open project. The block tests need no window. The others run on one of
// two fixtures over the main window, a small project and the demonstration project with two
// elements added. They share the global design type, which decides the result layout and the
// plug-ins offered, so tests set it before they read results or build the plug-in lists.
TEST(NodeResultBlocksTest, BlocksTakeTheirArraysAsTheMapsSay)
{
    // Block 7 of the detailed type is the cooling index (array 8); array 7 is left out.
    EXPECT_EQ(CNodeResultBlocks::SourceArray(3, 7), 8);
    // The distance between block and array grows as more arrays are left out: 1 at block 7, 6 at
    // block 12, 16 at block 89, the last of the 90 blocks of type 3.
    EXPECT_EQ(CNodeResultBlocks::SourceArray(3, 12), 18);
    EXPECT_EQ(CNodeResultBlocks::SourceArray(3, 89), 105);
    EXPECT_EQ(CNodeResultBlocks::SourceArray(2, 7), 8);
    EXPECT_EQ(CNodeResultBlocks::SourceArray(4, 5), 12);
    // The map need not rise with the block number: block 44 of type 4 goes back to array 0.
    EXPECT_EQ(CNodeResultBlocks::SourceArray(4, 44), 0);
    EXPECT_EQ(CNodeResultBlocks::SourceArray(8, 23), 23);
    // Type 8 has 24 blocks, 0 to 23, so block 24 has no source and gives -1.
    EXPECT_EQ(CNodeResultBlocks::SourceArray(8, 24), -1);
    // The caller's array sizes of the interface.
    const int required[9] = {26281, 183961, 420480, 788400, 473040, 473040, 210240, 210240, 210240};
    // Types 2 to 8 are whole blocks, for example 788400 = 90 × 8760 for type 3. Types 0 and 1 end
    // with a single value after the whole blocks: 26281 = 3 × 8760 + 1 and 183961 = 21 × 8760 + 1.
    for (int type = 0; type < 9; ++type)
        EXPECT_EQ(CNodeResultBlocks::RequiredValues(type), required[type]) << type;
    EXPECT_EQ(CNodeResultBlocks::RequiredValues(9), 0);
}

// Fills a monthly result with values that tell their own origin, writes it out and checks the
// start, the end and the untouched rest of each block.
TEST(NodeResultBlocksTest, MonthlyRecordsFillTheFirst288HoursOfEachBlockOnly)
{
    void* result = nullptr;
    // The storage is allocated for type 4 and cast to its twelve monthly records, so the type
    // given here, to Write and to RequiredValues must stay the same.
    AllocResultByType(result, 4);
    auto* months = static_cast<CCalculate_Result_IsACLoadStepCalculation*>(result);
    // Each value names its place: array × 1000 + month × 24 + hour. Array 12 in December at hour
    // 23 holds 12000 + 11 × 24 + 23 = 12287. The month and hour part ends at 287, so it never runs
    // into the next array's thousand.
    for (int m = 0; m < 12; ++m)
        for (int a = 0; a < 55; ++a)
            for (int h = 0; h < 24; ++h)
                months[m].Hourly[a][h] = static_cast<float>(a * 1000 + m * 24 + h);
    // No value filled in above is negative, so a -7 found later is an element that Write left
    // alone.
    std::vector<float> out(static_cast<size_t>(CNodeResultBlocks::RequiredValues(4)), -7.0f);
    CNodeResultBlocks::Write(4, result, out.data());
    // The values are already copied to out; nothing below reads the records again.
    FreeResultByType(result);
    for (int b = 0; b < 54; ++b) {
        // The expected array comes from the map itself, so this checks that Write obeys the map;
        // the map's own entries are pinned in the test before.
        const int array = CNodeResultBlocks::SourceArray(4, b);
        const size_t start = static_cast<size_t>(b) * 8760;
        EXPECT_EQ(out[start], array * 1000.0f) << b;
        EXPECT_EQ(out[start + 287], array * 1000.0f + 287) << b; // December, hour 23
        // Twelve months of 24 hours end at index 287, so index 288 is the first that must keep the
        // caller's value.
        EXPECT_EQ(out[start + 288], -7.0f) << b;
        EXPECT_EQ(out[start + 8759], -7.0f) << b;
    }
}

namespace {
class PlugHostWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The example plug-in has to be named in this list to be switched on; without it the test
        // that asserts Enabled stops.
        CGbkCodec::WriteLines(m_folder.File(QStringLiteral("PlugConfig.data")), {QStringLiteral("房间面积表")});
        OpenSmallProject();
    }
    // The node is dereferenced unchecked, so type and caption must name a node of the open
    // project.
    int NodeId(int type, const QString& caption) const { return Node(type, caption)->NodeId(); }
    // Turns a plug-in style list back into texts: slots of equal size one after another, each
    // holding GBK bytes up to a zero. The caller gives the number of slots, and each of them must
    // be terminated.
    static QStringList Slots(const char* list, int count)
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << CGbkCodec::FromGbk(QByteArray(list + i * DIDIVOV_SLOT_BYTES));
        return texts;
    }
};
} // namespace

// Walks the tree through the host functions, first from the root down, then from a room up, and
// ends with the scheme mode and an unknown node.
TEST_F(PlugHostWindowTest, TreeFunctionsFollowTheProjectTree)
{
    CNodeData& root = CTreeView2DB::Current().Root();
    // Ids of -5 and captions of 'x' mark what the calls have not written.
    int ids[4] = {-5, -5, -5, -5};
    std::vector<char> captions(4 * DIDIVOV_SLOT_BYTES, 'x');
    // Parent -1 asks for the top level, which holds just the project node.
    EXPECT_EQ(CPlugHostFunctions::GetChildNodes(-1, ids, captions.data(), 4), 1);
    EXPECT_EQ(ids[0], root.NodeId());
    EXPECT_EQ(Slots(captions.data(), 1).value(0), root.TreeItem()->Text());

    // Two rooms, room for one: the count tells the caller, nothing is written past the capacity.
    const int storey = NodeId(2, QStringLiteral("楼层1"));
    ids[1] = -5;
    EXPECT_EQ(CPlugHostFunctions::GetChildNodes(storey, ids, captions.data(), 1), 2);
    EXPECT_EQ(ids[1], -5);
    // This is the first byte of the second slot, where the second room's caption would have gone.
    EXPECT_EQ(captions[DIDIVOV_SLOT_BYTES], 'x');

    const int room = NodeId(3, QStringLiteral("房间1"));
    EXPECT_EQ(CPlugHostFunctions::GetParentNodeId(room), storey);
    // An unknown node id gives -1 here, as it does for the element id and the image index below.
    EXPECT_EQ(CPlugHostFunctions::GetParentNodeId(-99), -1);
    EXPECT_EQ(CPlugHostFunctions::GetNodeElementId(room), Node(3, QStringLiteral("房间1"))->GetElementId());
    EXPECT_EQ(CPlugHostFunctions::GetNodeElementId(-99), -1);
    EXPECT_EQ(CPlugHostFunctions::GetNodeImageIndex(room), 3);
    EXPECT_EQ(CPlugHostFunctions::GetNodeImageIndex(-99), -1);
    // The function hands out GBK bytes, so the expected text is encoded before the byte
    // comparison.
    EXPECT_STREQ(CPlugHostFunctions::GetNodeCaption(room), CGbkCodec::ToGbk(QStringLiteral("房间1")).constData());
    // The second room is selected because the calls above all used the first; an answer left over
    // from them would show.
    Select(Item(3, QStringLiteral("房间2")));
    EXPECT_EQ(CPlugHostFunctions::GetCurrentNodeId(), NodeId(3, QStringLiteral("房间2")));
    // The path below the project.
    EXPECT_STREQ(CPlugHostFunctions::GetRunPlanCaption(room),
                 CGbkCodec::ToGbk(QStringLiteral("大楼1/楼层1/房间1")).constData());

    // In the scheme mode the project stands for the selection and every caption names the scheme.
    CCurRunSolInfo& scheme = CSystemGlobalData::Current().CurRunSolInfo;
    // The reference changes the global scheme settings, and the host functions see the new mode at
    // their next call.
    scheme.Mode = 1;
    scheme.SchemeName = QStringLiteral("夏季");
    // Room 2 is still selected in the tree, yet the mode makes the answer the project node.
    EXPECT_EQ(CPlugHostFunctions::GetCurrentNodeId(), root.NodeId());
    EXPECT_STREQ(CPlugHostFunctions::GetRunPlanCaption(room), CGbkCodec::ToGbk(QStringLiteral("运行方案：夏季")).constData());
    EXPECT_FALSE(CPlugHostFunctions::IsInRunTimeSystem(room)); // no scheme of that name
    scheme.Mode = 0;
    EXPECT_TRUE(CPlugHostFunctions::IsInRunTimeSystem(room));

    // A node that is not there.
    EXPECT_FALSE(CPlugHostFunctions::GetNodeResults(-99, nullptr));
    // With no message at all the index is -1, for which value() gives an empty string; the
    // comparison then fails instead of reading outside the list.
    EXPECT_EQ(m_dialogs->Messages.value(m_dialogs->Messages.size() - 1), QStringLiteral("该节点不存在"));
}

// The record functions take no capacity, so the caller finds the end of a list by its empty slot
// and must bring enough room for all columns and that slot.
TEST_F(PlugHostWindowTest, RecordListsEndWithAnEmptySlot)
{
    std::vector<char> names(300 * DIDIVOV_SLOT_BYTES, 'x'), values(300 * DIDIVOV_SLOT_BYTES, 'x');
    // It has to be an ASSERT: after a failed call the buffers could still be all 'x', and the loop
    // below would find no end slot.
    ASSERT_TRUE(CPlugHostFunctions::GetProjectParameters(names.data(), values.data()));
    int columns = 0;
    while (names[static_cast<size_t>(columns) * DIDIVOV_SLOT_BYTES] != '\0')
        ++columns;
    ASSERT_GT(columns, 5);
    EXPECT_EQ(values[static_cast<size_t>(columns) * DIDIVOV_SLOT_BYTES], '\0');
    EXPECT_EQ(names[static_cast<size_t>(columns + 1) * DIDIVOV_SLOT_BYTES], 'x') << "nothing after the end slot";
    EXPECT_TRUE(Slots(names.data(), columns).contains(QStringLiteral("DesignType"), Qt::CaseInsensitive));

    // Records are looked up by the element id of the node, not by its node id.
    const int roomId = Node(3, QStringLiteral("房间1"))->GetElementId();
    ASSERT_TRUE(CPlugHostFunctions::GetElementRecord(3, roomId, names.data(), values.data()));
    // An element id without a row gives false rather than an empty record.
    EXPECT_FALSE(CPlugHostFunctions::GetElementRecord(3, -1, names.data(), values.data()));
    // Basement walls and loads have no library records.
    EXPECT_FALSE(CPlugHostFunctions::GetLibraryRecord(1, 29, names.data(), values.data()));
    EXPECT_EQ(CPlugHostFunctions::GetElementMaterialId(1, 3), 0);
}

// Follows the example plug-in from the list through its menu action and the pop-up to a run whose
// report is read cell by cell.
TEST_F(PlugHostWindowTest, TheExamplePlugInIsListedForItsDesignTypeAndReportsTheRooms)
{
    CPlugManage& plugs = m_window->PlugManage();
    int index = -1;
    for (int i = 0; i < plugs.Count(); ++i)
        if (plugs.Get(i)->Name() == QStringLiteral("房间面积表"))
            index = i;
    ASSERT_GE(index, 0);
    ASSERT_TRUE(plugs.Get(index)->Enabled);
    // The actions stand in the order of the plug-ins, so one index serves both lists; the next
    // line relies on it.
    ASSERT_EQ(m_window->OutputPlugActions().size(), plugs.Count());
    QAction* action = m_window->OutputPlugActions()[index];
    auto* output = m_window->findChild<QMenu*>(QStringLiteral("OutputMenu"));
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->actions().contains(action));

    CSystemGlobalData::Current().SetDesignType(3);
    EXPECT_TRUE(action->isEnabled());
    // Setting the type through SetDesignType switches the existing action at once, with no rebuild
    // of the menu.
    CSystemGlobalData::Current().SetDesignType(0);
    EXPECT_FALSE(action->isEnabled());
    m_window->act_extendtoolExecute();
    // With no plug-in for the type the pop-up still shows one entry, and that one is disabled.
    ASSERT_EQ(m_window->PlugInPopup()->actions().size(), 1);
    EXPECT_FALSE(m_window->PlugInPopup()->actions()[0]->isEnabled());
    m_window->PlugInPopup()->close();
    // Back to the type the plug-in serves before it is run below.
    CSystemGlobalData::Current().SetDesignType(3);

    // Its kind-2 path says whether the output dialog is open.
    EXPECT_STREQ(CPlugHostFunctions::GetPlugPath(index, 2), "0");
    EXPECT_EQ(QString::fromLocal8Bit(CPlugHostFunctions::GetPlugPath(index, 0)), plugs.Get(index)->PlugFolder());

    QStringList rows;
    ASSERT_TRUE(CPlugRunner::Run(*plugs.Get(index), nullptr, [&rows](CQORReport& report) {
        // Column 1 holds the room's path and column 2 its area. The last row is the total, 20.00 +
        // 20.00 = 40.00.
        for (int r = 0; r < report.RecordCount(); ++r)
            rows << report.Cell(r, 1) + QLatin1Char('|') + report.Cell(r, 2);
    }));
    // Each room by its path: rooms of other storeys may share its name.
    EXPECT_EQ(rows, QStringList({QStringLiteral("大楼1~楼层1~房间1|20.00"), QStringLiteral("大楼1~楼层1~房间2|20.00"),
                                 QStringLiteral("合计|40.00")}));
}

// Ticks the plug-in in the output dialog, confirms, and reads the choice back from the project's
// file.
TEST_F(PlugHostWindowTest, TheOutputDialogOffersThePlugInAndItsOkStoresTheChoice)
{
    CSystemGlobalData::Current().SetDesignType(3);
    const QString config = CSystemGlobalData::Current().ProjectFolder() + QStringLiteral("OutPutConfig.data");
    // A file left from before could tick the plug-in or pass for the one the dialog writes.
    QFile::remove(config);
    {
        // The type must be set before BuildOptionTree, which takes in the plug-ins of the current
        // type only.
        TOutputParamSet dialog(m_window.get());
        dialog.BuildOptionTree();
        ASSERT_EQ(dialog.PlugNodes.size(), 1u);
        EXPECT_EQ(dialog.PlugNodes[0]->text(0), QStringLiteral("房间面积表"));
        EXPECT_EQ(TCheckTreeView::State(dialog.PlugNodes[0]), 0);
        dialog.CheckTreeView1->SetState(dialog.PlugNodes[0], 1);
        dialog.FlatButton2Click();
    }
    QString text;
    ASSERT_TRUE(CFileTextDecoder::ReadTextFile(config, text));
    // One name on a line, ended by CR LF, is the whole file.
    EXPECT_EQ(text, QStringLiteral("房间面积表\r\n"));
    // Another design type offers none.
    CSystemGlobalData::Current().SetDesignType(0);
    TOutputParamSet other(m_window.get());
    other.BuildOptionTree();
    EXPECT_TRUE(other.PlugNodes.empty());
}

TEST_F(PlugHostWindowTest, NodeResultsOfAQuickEstimateFillTheFourValuesOnly)
{
    CSystemGlobalData::Current().SetDesignType(0);
    // One element more than required serves as a guard: index 26281, just past the last value at
    // 26280.
    std::vector<float> out(static_cast<size_t>(CNodeResultBlocks::RequiredValues(0)) + 1, -7.0f);
    ASSERT_TRUE(CPlugHostFunctions::GetNodeResults(Node(3, QStringLiteral("房间1"))->NodeId(), out.data()));
    // The four values stand at 0, 8760, 17520 and 26280, each at the start of a block. For the
    // last one the element after it is the guard itself.
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NE(out[k * 8760], -7.0f) << k;
        EXPECT_EQ(out[k * 8760 + 1], -7.0f) << k;
    }
    EXPECT_EQ(out.back(), -7.0f);
}

TEST_F(PlugHostWindowTest, HourlyWeatherIsOnlyAYearWhenTheProjectHoldsOne)
{
    std::vector<double> dryBulb(8760, -7.0);
    CLIB_WeatherParameter& weather = CLIB_WeatherParameter::Current();
    // Both the stored text and the loaded flag are reset; otherwise hours loaded earlier could
    // still be handed out.
    weather.HourlyBlob.clear();
    weather.HourlyDataLoaded = 0;
    // Zeros are no weather: the plug-in hears that there is none.
    EXPECT_FALSE(CPlugHostFunctions::GetHourlyWeather(dryBulb.data(), nullptr, nullptr, nullptr));
    // The call returned false but has replaced the -7 with zeros, so a caller must go by the
    // return value and not by the buffer.
    EXPECT_EQ(dryBulb[4000], 0.0);

    const CSyntheticWeatherYear year;
    weather.HourlyBlob = year.FileText();
    ASSERT_TRUE(CPlugHostFunctions::GetHourlyWeather(dryBulb.data(), nullptr, nullptr, nullptr));
    // Hour 4000 of the year is day 4000 / 24 = 166, counted from 0, at hour 4000 % 24 = 16.
    EXPECT_NEAR(dryBulb[4000], year.DryBulb[4000 / 24][4000 % 24], 1e-4);
}

namespace {
// The demonstration project with 5 kW of other gains in 办公室101 (a server room in a heated building)
// and a wall between dwellings, open in the main window under detailed heating.
class PlugHostDemoTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ShowWindow();
        const QString project = m_folder.File(QStringLiteral("User/示例工程/示例工程.VLZ"));
        {
            // The inner block ends the connection before OpenProject below opens the same file.
            CDbConnection connection(QStringLiteral("plug_host_demo"));
            connection.Open(project);
            CDbQuery query(connection);
            // The gain is the 5000 in HeatEmission_Equipment, with a schedule that ties it to
            // office hours. The room is named by its own ID 3 here, but by its tree node 14 in
            // tbl_tree.
            ExecQueryGuarded(
                query, {QStringLiteral(
                           "insert into Others (ID, Name, Status, X0, Y0, Z0, X, Y, Z, parent_id, "
                           "HeatConsumption_Water, "
                           "HeatConsumption_ColdObject, HeatConsumption_Ventilation, HeatConsumption_Other, "
                           "HeatEmission_Equipment, HeatEmission_HotDuct, HeatEmission_HotObject, "
                           "HeatEmission_Other, "
                           "Humidity_Other, DeHumidity_Other, ScheduleName) values (100, '其它100', 1, 0, 0, "
                           "0, 0, 0, 0, 3, "
                           "0, 0, 0, 0, 5000, 0, 0, 0, 0, 0, '办公人员-公共建筑节能标准')")});
            // The element needs a tree row to be seen as a node: f_elementid 100 points to the row
            // above, and the node id is one past the highest in use.
            ExecQueryGuarded(
                query,
                {QStringLiteral(
                    "insert into tbl_tree (f_level, f_index, f_nodeid, f_parentid, f_caption, f_imageindex, "
                    "f_elementid) values (4, 20, (select max(f_nodeid) + 1 from tbl_tree), 14, '其它100', "
                    "28, 100)")});
            // Sets the mark above the ID 100 that was inserted by hand; the wall's mark of 400
            // stands above its ID 300 in the same way.
            ExecQueryGuarded(query, {QStringLiteral("update tbl_registry set f_value = '200' where f_key = "
                                                    "'ElementIDMark_Others'")});
            // A 6 × 3.3 m wall of 办公室101 to a dwelling held 5 K colder, ticked "户间传热".
            ExecQueryGuarded(
                query,
                {QStringLiteral(
                    "insert into InsideWall (ID, Name, Status, X0, Y0, Z0, X, Y, Z, material_id, "
                    "InsideWallName, "
                    "AdjacentRoomStatus, AdjacentRoomStatus_Heating, AdjacentRoomName, IsLWInputArea, "
                    "Length, Height, "
                    "Area, Winter_NearRoomDeltaT, Summer_NearRoomDeltaT, Coefficient, Temperature_Range, "
                    "Winter_Heat_Transfer, TransHeat_Between, AdjacentRoomID, parent_id) values (300, '户间墙', 1, "
                    "0, 0, 0, 0, 0, 0, 1, "
                    "'200加气混凝土砌块内墙(双面抹灰)', 4, 4, '', 0, 6.0, 3.3, 0, -5, 0, 1, -5, 0, 1, 4, 3)")});
            // The highest node id is read anew, so the wall's node comes after the one just added.
            ExecQueryGuarded(
                query,
                {QStringLiteral(
                    "insert into tbl_tree (f_level, f_index, f_nodeid, f_parentid, f_caption, f_imageindex, "
                    "f_elementid) values (4, 30, (select max(f_nodeid) + 1 from tbl_tree), 14, '户间墙', 13, "
                    "300)")});
            ExecQueryGuarded(query, {QStringLiteral("update tbl_registry set f_value = '400' where f_key = "
                                                    "'ElementIDMark_InsideWall'")});
        }
        CSystemGlobalData::Current().OpenProject(project);
        // A fatal failure in SetUp keeps the test body from running on a project that did not
        // open.
        ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
        // Type 6 decides the layout of the results, and Hours sizes its buffer for that same type.
        CSystemGlobalData::Current().SetDesignType(6);
    }
    // The 24 hours of the node's total heating load (block 0) as a plug-in reads them.
    std::vector<float> Hours(CNodeData* node)
    {
        std::vector<float> out(static_cast<size_t>(CNodeResultBlocks::RequiredValues(6)), 0.0f);
        // A missing node fails the test without being dereferenced, and the caller then gets 24
        // zeros.
        EXPECT_TRUE(node && CPlugHostFunctions::GetNodeResults(node->NodeId(), out.data()));
        return std::vector<float>(out.begin(), out.begin() + 24);
    }
};
} // namespace

// The building's results are its rooms' losses hour by hour: the server room's surplus at office
// hours heats no other room.
TEST_F(PlugHostDemoTest, NodeResultsOfABuildingAddItsRoomsLossesAlone)
{
    // Two sums over the same rooms: losses keeps only what each room lacks, netted also lets
    // surpluses count.
    std::vector<float> losses(24, 0.0f), netted(24, 0.0f);
    QList<CNodeData*> nodes;
    CTreeView2DB::Current().Root().CollectDescendants(nodes);
    int rooms = 0;
    for (CNodeData* node : nodes) {
        if (node->Type() != 3)
            continue;
        ++rooms;
        const std::vector<float> room = Hours(node);
        for (int h = 0; h < 24; ++h) {
            // Losses are negative here. Rooms at -800 and +3000 add up to -800 in losses but to
            // +2200 in netted.
            losses[static_cast<size_t>(h)] += std::min(room[static_cast<size_t>(h)], 0.0f);
            netted[static_cast<size_t>(h)] += room[static_cast<size_t>(h)];
        }
    }
    // A fixed count, so that a loop that found no rooms or too few cannot pass unnoticed.
    ASSERT_EQ(rooms, 8);
    const std::vector<float> building = Hours(Node(1, QStringLiteral("示例办公楼")));
    for (int h = 0; h < 24; ++h)
        EXPECT_NEAR(building[static_cast<size_t>(h)], losses[static_cast<size_t>(h)], 0.05) << h;
    // Netted, the server room's gain would offset the others' losses by kilowatts.
    float offset = 0;
    // Each hour's difference is the sum of the rooms' surpluses, hence never below zero. More than
    // 1000 in some hour shows that the two ways of adding really differ in this project.
    for (int h = 0; h < 24; ++h)
        offset = std::max(offset, netted[static_cast<size_t>(h)] - losses[static_cast<size_t>(h)]);
    EXPECT_GT(offset, 1000.0f);
}

// Heat between dwellings is no part of a heating load: the wall ticked "户间传热" leaves the results
// of its room and of the building as they are with the wall left idle.
TEST_F(PlugHostDemoTest, NodeResultsLeaveOutTheHeatBetweenDwellings)
{
    CNodeData* building = Node(1, QStringLiteral("示例办公楼"));
    CNodeData* room = Node(3, QStringLiteral("办公室101"));
    CNodeData* wall = Node(13, QStringLiteral("户间墙"));
    // Only the wall is checked here because it is dereferenced below; Hours checks the other two
    // nodes itself.
    ASSERT_NE(wall, nullptr);
    // These hours must be read while the wall is still active, as the next step changes the
    // project itself.
    const std::vector<float> roomWith = Hours(room), buildingWith = Hours(building);
    // The same results are then read again with the wall idle, so any difference could only come
    // from the wall.
    wall->SetNodeStatus(false);
    const std::vector<float> roomWithout = Hours(room), buildingWithout = Hours(building);
    for (int h = 0; h < 24; ++h) {
        EXPECT_NEAR(roomWith[static_cast<size_t>(h)], roomWithout[static_cast<size_t>(h)], 0.05) << h;
        EXPECT_NEAR(buildingWith[static_cast<size_t>(h)], buildingWithout[static_cast<size_t>(h)], 0.05) << h;
    }
}
