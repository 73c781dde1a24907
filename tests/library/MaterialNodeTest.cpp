// Library tree nodes: searching and walking a tree, binding it to tree items, the source of a node,
// the delete permission, renaming, saving each state, and copying a record into another root.
#include "tests/model/ModelFixture.h"

#include "library/CHvacData.h"
#include "library/CMaterialNode.h"
#include "library/CMaterialTreeItemBase.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileLock.h"
#include "tests/support/CWaitingElsewhere.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CWaitingWritesFirst.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// A tree item that keeps what the node sets on it; child items are owned by their parent item.
class FakeItem : public CMaterialTreeItemBase
{
public:
    // An item without a parent is the root of the tree; it belongs to the test and not to another
    // item.
    explicit FakeItem(FakeItem* up = nullptr) : m_up(up) {}

    void SetText(const QString& text) override { m_text = text; }
    void SetImageIndex(int index) override { m_image = index; }
    void SetNode(CMaterialNode* node) override { m_node = node; }
    // Destroys the items below this one at once, so pointers to them, such as a node's TreeItem,
    // are dead until the tree is bound again.
    void DeleteChildren() override { m_items.clear(); }
    CMaterialTreeItemBase* AddChild() override
    {
        // The caller gets a borrowed pointer. It stays valid when the list grows, because the list
        // moves the owning pointers and not the items.
        m_items.push_back(std::make_unique<FakeItem>(this));
        return m_items.back().get();
    }
    void Delete() override
    {
        // Nobody's list owns the root item, so it can only note the request. The test that created
        // it destroys it.
        if (!m_up) {
            m_deleted = true;
            return;
        }
        auto& siblings = m_up->m_items;
        // Erasing the entry destroys this very item, so nothing may touch its members afterwards;
        // the list itself belongs to the parent and lives on. The search relies on the item being
        // in its parent's list, where AddChild put it.
        siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                    [this](const auto& item) { return item.get() == this; }));
    }
    // Counted on the root whichever item is asked, so a test reads one number for the whole tree.
    void SortTree() override { ++Root().m_sorts; }

    // "caption/image" of the item and every item below it, in pre-order.
    QStringList Shown() const
    {
        // The item itself comes first and its children follow in the order they were added, so the
        // list also shows a wrong position.
        QStringList shown{QStringLiteral("%1/%2").arg(m_text).arg(m_image)};
        for (const auto& item : m_items)
            shown << item->Shown();
        return shown;
    }
    FakeItem& Root() { return m_up ? m_up->Root() : *this; }

    QString m_text;
    // -1 until the node sets an image, which keeps an item that was never bound apart from the
    // root's image 0.
    int m_image = -1;
    CMaterialNode* m_node = nullptr;
    bool m_deleted = false;
    int m_sorts = 0;

private:
    // Not owned. It stays valid because a parent item destroys its children and outlives them.
    FakeItem* m_up;
    std::vector<std::unique_ptr<FakeItem>> m_items;
};

// The node is attached to its parent by the constructor, and the returned pointer is only
// borrowed. -1 is the ID of a node without a row, such as a category or a record not yet inserted.
// The state is not set here; a test that wants an insert sets StateNew itself.
CMaterialNode* Add(CMaterialNode* parent, int kind, const QString& caption, int id = -1)
{
    auto* node = new CMaterialNode(parent);
    node->NodeKind = kind;
    node->Caption = caption;
    node->ID = id;
    return node;
}

class MaterialNodeTest : public ModelFixture
{
protected:
    // The kind's table of the database as a tree, categories in the order they first occur.
    std::unique_ptr<CMaterialNode> LoadRoot(CDbConnection& connection, int kind, const QString& table)
    {
        auto root = std::make_unique<CMaterialNode>();
        root->Caption = QStringLiteral("根");
        // Connection and LibKind are set on the root only. Add passes neither on, so a record
        // depends on its root for the database and table it belongs to.
        root->Connection = &connection;
        root->LibKind = kind;
        CDbQuery query(connection);
        // The two use libraries have no category column, so the select supplies an empty one and
        // their records hang directly under the root.
        const bool uses = kind == 16 || kind == 18;
        OpenQueryGuarded(query, {QStringLiteral("select %1 as catergory, Name, ID from %2 order by ID")
                                     .arg(uses ? QStringLiteral("''") : QStringLiteral("catergory"), table)});
        for (query.First(); !query.Eof(); query.Next()) {
            CMaterialNode* parent = root.get();
            const QString category = query.AsString("catergory");
            if (!category.isEmpty()) {
                // Searching by kind keeps a record that happens to have the category's name from
                // being taken for it. Rows with the categories X, Y, X give two category nodes,
                // and the third row joins the first of them.
                parent = root->FindByCaption(CMaterialNode::KindCategory, category);
                if (!parent)
                    parent = Add(root.get(), CMaterialNode::KindCategory, category);
            }
            Add(parent, CMaterialNode::KindRecord, query.AsString("Name"), query.AsInt("ID"));
        }
        return root;
    }

    int ProjectInsert(const CSQLStatement& statement, const QString& table)
    {
        m_project.ExecSQL(statement);
        // Finds the inserted row only if its ID is the highest of the table. A statement that
        // names its own ID, such as 50 or 500 below, has to pick one above those present.
        return m_project.QueryInt({QStringLiteral("select max(ID) from %1").arg(table)});
    }

    static QStringList Captions(CMaterialNode& root)
    {
        // Taken before and after a call, the list shows whether a node was added, removed, renamed
        // or moved in the order.
        QStringList captions;
        root.ForEachPostOrder([&](CMaterialNode& node) { captions << node.Caption; });
        return captions;
    }

    // Filled only by the tests of the delete permission, from the project's defaults or the
    // system's, because CanDelete refuses a record that a default names.
    TInitalizationManage m_defaults;
};

// Root R: category C1 (records a 1, b 2), category C2 (record a 3), record d 4.
std::unique_ptr<CMaterialNode> SmallTree()
{
    auto root = std::make_unique<CMaterialNode>();
    root->Caption = "R";
    CMaterialNode* c1 = Add(root.get(), CMaterialNode::KindCategory, "C1");
    // The name "a" occurs in both categories, so a search by caption has two candidates and shows
    // which one it takes.
    Add(c1, CMaterialNode::KindRecord, "a", 1);
    Add(c1, CMaterialNode::KindRecord, "b", 2);
    CMaterialNode* c2 = Add(root.get(), CMaterialNode::KindCategory, "C2");
    Add(c2, CMaterialNode::KindRecord, "a", 3);
    Add(root.get(), CMaterialNode::KindRecord, "d", 4);
    return root;
}

TEST(MaterialNodeTree, SearchesWalksAndBindsTheLiveNodes)
{
    auto root = SmallTree();
    EXPECT_EQ(root->FindById(CMaterialNode::KindRecord, 3)->Parent->Caption, "C2");
    // Case is ignored and the first match in tree order wins: "A" finds the "a" with ID 1 and not
    // the one with ID 3.
    EXPECT_EQ(root->FindByCaption(CMaterialNode::KindRecord, "A")->ID, 1);
    // The kind has to match as well; "a" exists, but only as a record.
    EXPECT_EQ(root->FindByCaption(CMaterialNode::KindCategory, "a"), nullptr);
    EXPECT_EQ(root->FindById(CMaterialNode::KindRecord, 3)->GetRoot(), root.get());

    QStringList order;
    root->ForEachPostOrder(
        [&](CMaterialNode& node) { order << QStringLiteral("%1%2").arg(node.Caption).arg(node.ID); });
    // Children come before their parent and the last child before the first. A callback may
    // therefore remove the node it was given without shifting the siblings still to be visited.
    EXPECT_EQ(order, (QStringList{"d4", "a3", "C2-1", "b2", "a1", "C1-1", "R-1"}));

    FakeItem item;
    root->BindTreeItem(&item);
    // The image follows the kind of node: 0 for the root, 1 for a category, 2 for a record.
    EXPECT_EQ(item.Shown(), (QStringList{"R/0", "C1/1", "a/2", "b/2", "C2/1", "a/2", "d/2"}));
    EXPECT_EQ(item.m_node, root.get());

    CMaterialNode* first = root->FindById(CMaterialNode::KindRecord, 1);
    first->Parent->MarkDeleted(); // the category and its records
    // Marking a node deleted does not destroy it: the pointer is still good, and the node waits in
    // the tree for the Save that removes its row. Only its tree item goes at once.
    EXPECT_EQ(first->State, CMaterialNode::StateDeleted);
    EXPECT_EQ(first->TreeItem, nullptr);
    EXPECT_EQ(item.Shown(), (QStringList{"R/0", "C2/1", "a/2", "d/2"}));
    EXPECT_EQ(root->FindById(CMaterialNode::KindRecord, 1), nullptr);
    // With ID 1 deleted the search moves on to the next "a". Deleted nodes are skipped by the
    // searches and, as the next check shows, release their names for reuse.
    EXPECT_EQ(root->FindByCaption(CMaterialNode::KindRecord, "a")->ID, 3);
    EXPECT_FALSE(root->NameInUse("b"));

    // Binding again builds the items anew: the deleted nodes stay out and the others do not appear
    // twice.
    root->BindTreeItem(&item);
    EXPECT_EQ(item.Shown(), (QStringList{"R/0", "C2/1", "a/2", "d/2"}));
}

TEST_F(MaterialNodeTest, SourceFollowsTheNodesDatabase)
{
    // Declared before the connection, so it is destroyed after it: the database file is closed by
    // the time the folder is removed.
    QTemporaryDir dir;
    CDbConnection other(QStringLiteral("OtherProject"));
    other.Open(dir.filePath("other.vlz"), true);
    CMaterialNode node;
    // Only ADOConnection2 counts as the system library. ADOConnection1 belongs to the same object
    // but is answered as another source.
    const QList<QPair<CDbConnection*, int>> cases{{&m_sysParam.ADOConnection2, CMaterialNode::SourceSystem},
                                                  {&m_project.ProjectCon, CMaterialNode::SourceProject},
                                                  {&other, CMaterialNode::SourceOther},
                                                  {&m_sysParam.ADOConnection1, CMaterialNode::SourceOther}};
    for (const auto& [connection, source] : cases) {
        // The same node is given one connection after another, so the answer has to follow the
        // current one and cannot be kept from the first call.
        node.Connection = connection;
        EXPECT_EQ(node.GetSource(), source);
    }
}

TEST_F(MaterialNodeTest, DataIsReadOnceFromTheRecordsRow)
{
    auto root = LoadRoot(m_sysParam.ADOConnection2, 0, "OutsideWall_Lib");
    CMaterialNode* wall = root->FindById(CMaterialNode::KindRecord, 1);
    CHvacData* data = wall->GetData();
    ASSERT_TRUE(data);
    // Name, ID and category are held by the node itself as Caption, ID and its parent's caption.
    // Keeping them out of the values lets two records be compared by their data alone.
    EXPECT_FALSE(data->Values.contains("Name") || data->Values.contains("ID") ||
                 data->Values.contains("catergory"));
    CDbQuery query(m_sysParam.ADOConnection2);
    OpenQueryGuarded(query, {"select K_S, Kesin_W from OutsideWall_Lib where ID = 1"});
    // The bag holds its values as text, so they are compared as numbers with what the row holds.
    EXPECT_DOUBLE_EQ(data->Values["K_S"].toDouble(), query.AsDouble("K_S"));
    EXPECT_DOUBLE_EQ(data->Values["Kesin_W"].toDouble(), query.AsDouble("Kesin_W"));
    // The same pointer again: the second call answers with the values already read. A change made
    // to the row in the meantime is not seen through it.
    EXPECT_EQ(wall->GetData(), data);

    EXPECT_EQ(root->FindByCaption(CMaterialNode::KindCategory, "标准材料")->GetData(), nullptr);
    // A record whose row does not exist gives null and raises nothing, so callers have to check
    // the result.
    CMaterialNode* gone = Add(root.get(), CMaterialNode::KindRecord, "已删除", 999999);
    EXPECT_EQ(gone->GetData(), nullptr);
}

TEST_F(MaterialNodeTest, RecordsInUseOrNamedByADefaultCannotBeDeleted)
{
    m_defaults.Load(m_project.Initialization);
    // Not ID 1, which the project's default OutsideWallName names.
    const int wallId = ProjectInsert(
        {"insert into OutsideWall_Lib (ID, Name, catergory) values (50, '项目墙', '类')"}, "OutsideWall_Lib");
    // material_id ties the element to the wall record, and this reference is what blocks the
    // deletion.
    const int elementId =
        ProjectInsert({"insert into OutsideWall (ID, Name, material_id) values (500, '外墙1', ?)", {wallId}},
                      "OutsideWall");
    const int spareUse =
        ProjectInsert({"insert into RoomOccupation (Name) values ('备用')"}, "RoomOccupation");
    auto walls = LoadRoot(m_project.ProjectCon, 0, "OutsideWall_Lib");
    auto uses = LoadRoot(m_project.ProjectCon, 16, "RoomOccupation");
    auto system = LoadRoot(m_sysParam.ADOConnection2, 0, "OutsideWall_Lib");

    CMaterialNode* wall = walls->FindById(CMaterialNode::KindRecord, wallId);
    EXPECT_FALSE(wall->CanDelete());
    // -5 is the ID of no wall. As nothing else changed, the answer turning to true shows that the
    // element was the only obstacle.
    m_project.ExecSQL({"update OutsideWall set material_id = -5 where ID = ?", {elementId}});
    EXPECT_TRUE(wall->CanDelete());

    // RoomUse's default names use 1 although no room uses it.
    EXPECT_FALSE(uses->FindById(CMaterialNode::KindRecord, 1)->CanDelete());
    CMaterialNode* spare = uses->FindById(CMaterialNode::KindRecord, spareUse);
    EXPECT_TRUE(spare->CanDelete());
    // RoomUse holds the ID of the use as text, so the number is converted before it is bound.
    m_project.ExecSQL(
        {"insert into Room (ID, Name, RoomUse) values (600, '房间', ?)", {QString::number(spareUse)}});
    EXPECT_FALSE(spare->CanDelete());

    // With a project open only its records may go; a new node always may.
    EXPECT_FALSE(system->FindById(CMaterialNode::KindRecord, 2)->CanDelete());
    // A new record has no row that anything could refer to, so its state decides before the source
    // of the tree does.
    Add(system.get(), CMaterialNode::KindRecord, "新")->State = CMaterialNode::StateNew;
    EXPECT_TRUE(system->FindByCaption(CMaterialNode::KindRecord, "新")->CanDelete());

    QTemporaryDir dir;
    CDbConnection other(QStringLiteral("OtherProject"));
    // A copy of the project template brings the tables along, so the file is opened without the
    // flag that the empty databases of other tests are opened with.
    ASSERT_TRUE(QFile::copy(m_folder.File("Project/ProjectModule.dat"), dir.filePath("other.vlz")));
    other.Open(dir.filePath("other.vlz"));
    CDbQuery insert(other);
    ExecQueryGuarded(insert, {"insert into OutsideWall_Lib (Name) values ('别的工程')"});
    // Nothing uses this record and no default names it, yet it stays: the open project is not the
    // database it comes from. The tree is a temporary that lives until the end of the statement,
    // long enough for the call on its node.
    EXPECT_FALSE(LoadRoot(other, 0, "OutsideWall_Lib")
                     ->FindByCaption(CMaterialNode::KindRecord, "别的工程")
                     ->CanDelete());
}

TEST_F(MaterialNodeTest, WithoutAProjectSystemRecordsMayGoUnlessADefaultNamesThem)
{
    // Has to come before the checks, since an open project alone makes system records undeletable,
    // as the previous test shows for ID 2.
    m_project.ProjectCon.Close();
    m_defaults.Load(m_sysParam.Initialization);
    auto system = LoadRoot(m_sysParam.ADOConnection2, 0, "OutsideWall_Lib");
    EXPECT_FALSE(system->FindById(CMaterialNode::KindRecord, 1)->CanDelete()); // OutsideWallName
    EXPECT_TRUE(system->FindById(CMaterialNode::KindRecord, 2)->CanDelete());
}

TEST_F(MaterialNodeTest, RenameRefusesANameTheTreeHasInAnyCase)
{
    ProjectInsert(
        {"insert into Roof_Lib (Name, catergory) values ('平屋面', '屋面类'), ('坡屋面', '屋面类')"},
        "Roof_Lib");
    auto roofs = LoadRoot(m_project.ProjectCon, 4, "Roof_Lib");
    FakeItem item;
    roofs->BindTreeItem(&item);
    CMaterialNode* flat = roofs->FindByCaption(CMaterialNode::KindRecord, "平屋面");

    // A category, another record and the root itself: names are unique across the whole tree and
    // not just among records or within one category.
    for (const QString& taken : {QStringLiteral("屋面类"), QStringLiteral("坡屋面"), QStringLiteral("根")}) {
        EXPECT_FALSE(flat->Rename(taken));
        EXPECT_EQ(flat->Caption, "平屋面");
    }
    // One message for each of the three refusals, and the state below shows that a refused name
    // does not count as a change.
    EXPECT_EQ(Dialogs().Messages, QStringList(3, "该名称已经被使用"));
    EXPECT_EQ(flat->State, CMaterialNode::StateClean);

    EXPECT_TRUE(flat->Rename("Flat"));
    // The node is left out of its own search, otherwise changing only the case of a name would be
    // refused as already used.
    EXPECT_TRUE(flat->Rename("FLAT")); // its own name in another case
    EXPECT_EQ(flat->State, CMaterialNode::StateModified);
    // The tree item follows the new caption at once and needs no new binding.
    EXPECT_TRUE(item.Shown().contains("FLAT/2"));
    CMaterialNode* pitched = roofs->FindByCaption(CMaterialNode::KindRecord, "坡屋面");
    EXPECT_FALSE(pitched->Rename("flat"));

    // A new record has to stay new. As a modified one, Save would look for a row to update that
    // was never inserted.
    pitched->State = CMaterialNode::StateNew;
    EXPECT_TRUE(pitched->Rename("坡屋面2"));
    EXPECT_EQ(pitched->State, CMaterialNode::StateNew);
    // For a category Rename answers true but leaves the caption alone, so the search for the old
    // name still finds it.
    EXPECT_TRUE(roofs->FindByCaption(CMaterialNode::KindCategory, "屋面类")->Rename("其它"));
    EXPECT_EQ(roofs->FindByCaption(CMaterialNode::KindCategory, "屋面类")->Caption, "屋面类");
}

// The library manager stores a record frame's fields in a fresh bag, and saves when it differs.
TEST_F(MaterialNodeTest, SavingAModifiedRecordWritesItsFieldsNameAndCategoryOnly)
{
    const int id =
        ProjectInsert({"insert into OutsideWindow_Lib (Name, catergory, K_S, Inside_Sunshade, BMP) "
                       "values ('窗', '旧类', 2.8, 0.6, ?)",
                       {QByteArray("AAAA")}},
                      "OutsideWindow_Lib");
    auto windows = LoadRoot(m_project.ProjectCon, 6, "OutsideWindow_Lib");
    CMaterialNode* window = windows->FindById(CMaterialNode::KindRecord, id);
    // Reads the values so that Data exists; the comparison and the Assign below use it directly.
    window->GetData();

    CHvacData frame; // what the window frame shows: no shading factors
    // Assign replaces the whole bag, so Inside_Sunshade is gone from it. Save writes just the
    // fields the bag has, and the column keeps its 0.6.
    frame.Values = {{"K_S", "2.4"}, {"Pane", "双层"}};
    frame.Blob = "BBBB";
    ASSERT_FALSE(window->Data->IsEqual(frame));
    window->Data->Assign(frame);
    // Assigning to the bag does not reach the node, so its state is set by hand. Save goes by the
    // state to choose between update, insert and delete.
    window->State = CMaterialNode::StateModified;
    window->Rename("新窗");
    // Set directly, as Rename does not change a category. Save takes the category from the
    // parent's caption at that moment, so the record's row gets the new one.
    windows->FindByCaption(CMaterialNode::KindCategory, "旧类")->Caption = "新类";
    window->Save();

    EXPECT_EQ(window->State, CMaterialNode::StateClean);
    CDbQuery row(m_project.ProjectCon);
    OpenQueryGuarded(row, {"select * from OutsideWindow_Lib where ID = ?", {id}});
    EXPECT_EQ(row.AsString("Name"), "新窗");
    EXPECT_EQ(row.AsString("catergory"), "新类");
    EXPECT_DOUBLE_EQ(row.AsDouble("K_S"), 2.4);
    EXPECT_EQ(row.AsString("Pane"), "双层");
    EXPECT_DOUBLE_EQ(row.AsDouble("Inside_Sunshade"), 0.6);
    EXPECT_EQ(row.FieldByName("BMP").toByteArray(), QByteArray("BBBB"));
}

TEST_F(MaterialNodeTest, SavingNewAndDeletedRecords)
{
    auto system = LoadRoot(m_sysParam.ADOConnection2, 13, "Ground_Lib");
    auto project = LoadRoot(m_project.ProjectCon, 13, "Ground_Lib");
    CMaterialNode* source = system->FindById(CMaterialNode::KindRecord, 1);

    CMaterialNode* copy = source->CopyTo(project.get(), false);
    ASSERT_EQ(copy->State, CMaterialNode::StateNew);
    EXPECT_EQ(copy->Parent->State, CMaterialNode::StateNew); // the category, made for it
    copy->Save();
    EXPECT_EQ(copy->State, CMaterialNode::StateClean);
    // Save stores the ID of the inserted row in the node. Later saves, searches and the deletion
    // depend on it.
    EXPECT_EQ(copy->ID, m_project.QueryInt({"select max(ID) from Ground_Lib"}));
    CDbQuery row(m_project.ProjectCon);
    OpenQueryGuarded(row, {"select * from Ground_Lib where ID = ?", {copy->ID}});
    EXPECT_EQ(row.AsString("Name"), source->Caption);
    EXPECT_EQ(row.AsString("catergory"), source->Parent->Caption);
    EXPECT_DOUBLE_EQ(row.AsDouble("K_W"), source->GetData()->Values["K_W"].toDouble());

    // Directly under its root a record has no category.
    QList<int> looseIds;
    for (const QString& name : {QStringLiteral("散放1"), QStringLiteral("散放2")}) {
        CMaterialNode* loose = Add(project.get(), CMaterialNode::KindRecord, name);
        loose->State = CMaterialNode::StateNew;
        // An empty bag is enough for an insert, but there has to be one: a record without values
        // is not written.
        loose->Data = std::make_unique<CHvacData>();
        loose->Save();
        EXPECT_EQ(m_project.QueryString({"select catergory from Ground_Lib where ID = ?", {loose->ID}}), "");
        looseIds << loose->ID;
        // Only the state changes here. The row stays in the table until the node is saved once
        // more.
        loose->MarkDeleted();
    }

    // Saving every record of the tree, as the library manager does, removes the deleted ones.
    project->ForEachPostOrder([](CMaterialNode& node) {
        // Saving a deleted record takes its node out of the tree in the middle of the walk, which
        // the order from last child to first allows. Categories are skipped because they have no
        // row of their own.
        if (node.NodeKind == CMaterialNode::KindRecord)
            node.Save();
    });
    // IDs were kept and not node pointers, since the nodes no longer exist after the walk.
    for (int id : looseIds) {
        EXPECT_EQ(project->FindById(CMaterialNode::KindRecord, id), nullptr);
        EXPECT_EQ(m_project.QueryInt({"select count(*) from Ground_Lib where ID = ?", {id}}), 0);
    }
    EXPECT_EQ(project->Children.size(), 1u); // the category of the copy

    // A node whose values were never read is not written.
    CMaterialNode* unread = project->FindById(CMaterialNode::KindRecord, copy->ID);
    unread->Data.reset();
    unread->MarkDeleted();
    unread->Save();
    // The row count stays at 1: without values Save returns early, even for a record marked as
    // deleted, so the copy's row is still there.
    EXPECT_EQ(m_project.QueryInt({"select count(*) from Ground_Lib"}), 1);
}

TEST_F(MaterialNodeTest, AFailingStatementRaisesTheGuardedMessageAndKeepsTheState)
{
    QTemporaryDir dir;
    CDbConnection empty(QStringLiteral("EmptyDatabase"));
    // A database without tables, so that any statement on the library's table fails, whatever the
    // state.
    empty.Open(dir.filePath("empty.vlz"), true);
    CMaterialNode root;
    root.Connection = &empty;
    root.LibKind = 0;
    CMaterialNode* record = Add(&root, CMaterialNode::KindRecord, "墙", 5);
    // Without values Save would return before it reached a statement, and nothing would fail.
    record->Data = std::make_unique<CHvacData>();

    // The first two states open the table with a select before they write and fail there; a
    // deletion is executed directly. The opening words of the message tell the two paths apart.
    const QList<QPair<int, QString>> cases{{CMaterialNode::StateModified, "查询SQL发生异常:\n"},
                                           {CMaterialNode::StateNew, "查询SQL发生异常:\n"},
                                           {CMaterialNode::StateDeleted, "执行数据发生异常:\n"}};
    for (const auto& [state, message] : cases) {
        record->State = state;
        try {
            record->Save();
            FAIL() << "no exception";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(message)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("执行的语句:")) << e.Message().toStdString();
        }
        // The state is left as it was, so the record still counts as unsaved and a later Save can
        // try again.
        EXPECT_EQ(record->State, state);
    }
}

class MaterialNodeCopyTest : public MaterialNodeTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: it sets up the databases that LoadRoot reads from.
        MaterialNodeTest::SetUp();
        m_system = LoadRoot(m_sysParam.ADOConnection2, 0, "OutsideWall_Lib");
        m_source = m_system->FindById(CMaterialNode::KindRecord, 1);
        m_name = m_source->Caption;
        m_category = m_source->Parent->Caption;
    }

    // A project record of the source's name and category with the source's values but K_S.
    void AddProjectTwin(const QString& kS)
    {
        CDbQuery query(m_sysParam.ADOConnection2);
        OpenQueryGuarded(query, {"select * from OutsideWall_Lib where ID = 1"});
        CDbQuery target(m_project.ProjectCon);
        OpenQueryGuarded(target, {"select * from OutsideWall_Lib where 1<>1"});
        target.Append();
        // ID is left out so that the project assigns its own; the source's number means nothing
        // there.
        for (const QString& field : query.FieldNames())
            if (field != "ID")
                target.SetFieldValue(field, query.FieldByName(field));
        // Has to follow the loop, which would otherwise put the source's K_S back.
        target.SetFieldValue("K_S", kS.toDouble());
        target.Post();
    }

    std::unique_ptr<CMaterialNode> ProjectRoot()
    {
        // Builds a new tree from the database on each call, so changes that were made to an
        // earlier tree but never saved are not in it.
        return LoadRoot(m_project.ProjectCon, 0, "OutsideWall_Lib");
    }

    std::unique_ptr<CMaterialNode> m_system;
    // Borrowed from m_system, so it is valid only as long as that tree is. Loading m_system anew
    // means finding the source again.
    CMaterialNode* m_source = nullptr;
    QString m_name;
    QString m_category;
};

TEST_F(MaterialNodeCopyTest, ARecordOfTheSameNameAndValuesIsTakenAsItIs)
{
    // The source's own K_S goes in, so the two records agree in every value and CopyTo has nothing
    // to ask about.
    AddProjectTwin(m_source->GetData()->Values["K_S"]);
    auto project = ProjectRoot();
    CMaterialNode* twin = project->FindByCaption(CMaterialNode::KindRecord, m_name);
    const int nodes = static_cast<int>(project->Children.size());
    EXPECT_EQ(m_source->CopyTo(project.get(), false), twin);
    EXPECT_EQ(static_cast<int>(project->Children.size()), nodes);
    EXPECT_EQ(twin->State, CMaterialNode::StateClean);
}

TEST_F(MaterialNodeCopyTest, OtherValuesUnderTheSameNameAskWhatToDo)
{
    AddProjectTwin("9.5");
    struct SCase
    {
        int answer;
        bool answersTwin;
        int twinState;
        QString twinKs;
    };
    const QString sourceKs = m_source->GetData()->Values["K_S"];
    const SCase cases[] = {
        {0, true, CMaterialNode::StateModified, sourceKs}, // overwrite
        {2, true, CMaterialNode::StateClean, "9.5"},       // keep the project's
        {1, false, CMaterialNode::StateClean, "9.5"},      // a copy under a new name
        {-1, false, CMaterialNode::StateClean, "9.5"},     // the choice was closed: nothing copied
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.answer);
        // Nothing is saved in any of the rounds, so each one starts again from a twin with a K_S
        // of 9.5.
        auto project = ProjectRoot();
        CMaterialNode* twin = project->FindByCaption(CMaterialNode::KindRecord, m_name);
        // Makes sure that Data exists for the check of K_S below, whichever way the copy goes.
        twin->GetData();
        Dialogs().SelectAnswers = {c.answer};
        CMaterialNode* answer = m_source->CopyTo(project.get(), false);
        // The prepared answer was used up, which shows that the question really was asked.
        EXPECT_TRUE(Dialogs().SelectAnswers.isEmpty());
        EXPECT_EQ(answer == twin, c.answersTwin);
        EXPECT_EQ(twin->State, c.twinState);
        EXPECT_EQ(twin->Data->Values["K_S"], c.twinKs);
        if (c.answer == -1) {
            EXPECT_EQ(answer, nullptr);
            EXPECT_EQ(project->FindByCaption(CMaterialNode::KindRecord, m_name + "[副本1]"), nullptr);
        } else if (!c.answersTwin) {
            EXPECT_EQ(answer->Caption, m_name + "[副本1]");
            // The renamed copy joins the category of the record it collided with; only its name
            // differs.
            EXPECT_EQ(answer->Parent, twin->Parent);
            EXPECT_EQ(answer->Data->Values["K_S"], sourceKs);
        }
    }
}

TEST_F(MaterialNodeCopyTest, ANameTakenAnywhereInTheTargetGetsTheFirstFreeCounter)
{
    auto project = ProjectRoot();
    CMaterialNode* other = Add(project.get(), CMaterialNode::KindCategory, "别的类");
    // The same name in capitals under another category still blocks the plain name, because names
    // are compared across the whole tree and without regard to case.
    Add(other, CMaterialNode::KindRecord, m_name.toUpper());
    FakeItem item;
    project->BindTreeItem(&item);

    CMaterialNode* first = m_source->CopyTo(project.get(), false);
    EXPECT_EQ(first->Caption, m_name + "[副本1]");
    EXPECT_EQ(first->Parent->Caption, m_category);
    EXPECT_TRUE(Dialogs().SelectAnswers.isEmpty());
    // Without questions even the same category gets a new name.
    EXPECT_EQ(m_source->CopyTo(project.get(), true)->Caption, m_name + "[副本2]");
    EXPECT_EQ(first->Parent, project->FindByCaption(CMaterialNode::KindRecord, m_name + "[副本2]")->Parent);

    EXPECT_EQ(item.Shown(), (QStringList{"根/0", "别的类/1", m_name.toUpper() + "/2", m_category + "/1",
                                         m_name + "[副本1]/2", m_name + "[副本2]/2"}));
    // One sort for each copy that was added.
    EXPECT_EQ(item.m_sorts, 2);

    // Only records are copied; a category is answered with null.
    EXPECT_EQ(m_source->Parent->CopyTo(project.get(), false), nullptr);
    CMaterialNode* vanished = Add(m_system.get(), CMaterialNode::KindRecord, "消失", 999999);
    // A source whose row is gone has no values to copy, which raises here, whereas GetData alone
    // answers null.
    EXPECT_THROW(vanished->CopyTo(project.get(), false), Exception);
}

// Another running copy of the program keeps its confirmed edit of the system wall waiting (its record
// held while it runs) while the wall's values were read here earlier: the copy asks first. 重试 once
// the other copy wrote it copies the file's value, 取消 copies nothing and names what waits; a wall
// edited here is copied as typed, asking nothing.
TEST_F(MaterialNodeCopyTest, ACopyTakesTheRecordAsItsFileHoldsItOnceAnotherCopysWritesLand)
{
    const QString sysData = m_sysParam.ADOConnection2.FileName();
    const QDir records(CWaitingWritesRecord::FolderIn(CProgramFolder::Path()));
    ASSERT_TRUE(QDir().mkpath(records.path()));
    const QString base = records.filePath(QStringLiteral("999999-elsewhere"));
    constexpr int kRetry = 6, kCancel = 2;
    const struct
    {
        const char* name;
        int answer;
        QString typed; // a value typed here, unsaved; empty: the record unchanged here
        QString copied; // K_S of the copy; empty: nothing copied
        bool asked;
    } cases[] = {
        {"重试 after the other copy's write lands", kRetry, {}, QStringLiteral("1.75"), true},
        {"取消", kCancel, {}, {}, true},
        {"edited here", kRetry, QStringLiteral("2.25"), QStringLiteral("2.25"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_system = LoadRoot(m_sysParam.ADOConnection2, 0, "OutsideWall_Lib");
        m_source = m_system->FindById(CMaterialNode::KindRecord, 1);
        m_source->GetData(); // shown in the editor before the other copy's edit
        if (!c.typed.isEmpty()) {
            m_source->Data->Values["K_S"] = c.typed;
            // The state tells CopyTo that the values here are the user's own. In this round it
            // takes 2.25 from the node and neither asks nor rereads the file.
            m_source->State = CMaterialNode::StateModified;
        }
        auto project = ProjectRoot();
        const QStringList before = Captions(*project);
        CWaitingElsewhere elsewhere(base, sysData);
        CFileLock& running = elsewhere.Lock();
        ASSERT_TRUE(running.IsLocked());
        Dialogs().MessageBoxes.clear();
        Dialogs().DefaultAnswer = c.answer;
        // Runs while the question is open and plays the other program, finishing its write before
        // the answer takes effect.
        Dialogs().WhileShown = [&] {
            // Once the lock is released there is nothing left to play, so a further dialog in the
            // same round leaves the row alone.
            if (c.answer != kRetry || !running.IsLocked())
                return;
            {
                // The inner block closes this connection before the record is removed. The order
                // matters: the value is in the file first, then the note that it is waiting goes,
                // then the lock that stands for the running copy.
                CDbConnection other(QStringLiteral("other_copy"));
                other.Open(sysData);
                CDbQuery query(other);
                query.SetSQL(CSQLStatement(QStringLiteral("update OutsideWall_Lib set K_S = 1.75 where ID = 1")));
                query.ExecSQL();
            }
            QFile::remove(base + QStringLiteral(".txt"));
            running.Unlock(true);
        };
        CMaterialNode* copy = nullptr;
        if (c.copied.isEmpty())
            EXPECT_THROW(copy = m_source->CopyTo(project.get(), true), CWritesWaitFirst);
        else
            copy = m_source->CopyTo(project.get(), true);
        // The callback holds references to variables of this round and must not outlive them.
        Dialogs().WhileShown = {};
        Dialogs().DefaultAnswer = 6;
        // Clears the record in the rounds where the callback did not, so the next one starts
        // without it.
        QFile::remove(base + QStringLiteral(".txt"));
        // Only a box with this caption that names the file and the other running copy counts;
        // other boxes do not make the round pass.
        const bool asked = std::any_of(Dialogs().MessageBoxes.cbegin(), Dialogs().MessageBoxes.cend(), [&](const auto& box) {
            return box.caption == QStringLiteral("修改尚未写入") && box.message.contains(sysData) &&
                   box.message.contains(QStringLiteral("另一个运行中的本程序"));
        });
        EXPECT_EQ(asked, c.asked);
        if (c.copied.isEmpty()) {
            // After 取消 the project tree is exactly as before: no copy and no empty category made
            // for one.
            EXPECT_EQ(Captions(*project), before);
            continue;
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Data->Values["K_S"].toDouble(), c.copied.toDouble());
    }
}

// The question about a record of the same name but other values names what the user picked: a room
// or storey use is no material.
TEST_F(MaterialNodeTest, TheSameNameWithOtherValuesAsksInTheWordsOfItsLibrary)
{
    const struct
    {
        int kind;
        const char* table;
        const char* column;
        const char* what;
    } cases[] = {
        {16, "RoomOccupation", "MaximumAirVelocity", "房间用途"},
        {18, "StoreyOccupation", "Noise", "楼层用途"},
        {0, "OutsideWall_Lib", "K_S", "材料"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString table = QString::fromLatin1(c.table);
        auto system = LoadRoot(m_sysParam.ADOConnection2, c.kind, table);
        CMaterialNode* source = system->FindById(CMaterialNode::KindRecord, 1);
        ASSERT_NE(source, nullptr);
        // The project's record of that name holds another value.
        m_project.ExecSQL({QStringLiteral("delete from %1 where Name = ?").arg(table), {source->Caption}});
        CDbQuery row(m_sysParam.ADOConnection2);
        OpenQueryGuarded(row, {QStringLiteral("select * from %1 where ID = 1").arg(table)});
        CDbQuery target(m_project.ProjectCon);
        OpenQueryGuarded(target, {QStringLiteral("select * from %1 where 1<>1").arg(table)});
        target.Append();
        for (const QString& field : row.FieldNames())
            if (field != "ID")
                target.SetFieldValue(field, row.FieldByName(field));
        // One column is raised by 1, and that single difference is enough to bring up the
        // question.
        target.SetFieldValue(QString::fromLatin1(c.column), row.AsDouble(QString::fromLatin1(c.column)) + 1);
        target.Post();

        auto project = LoadRoot(m_project.ProjectCon, c.kind, table);
        Dialogs().Selects.clear();
        // Answer 2 keeps the existing record, so CopyTo returns the project's own node.
        Dialogs().SelectAnswers = {2};
        EXPECT_EQ(source->CopyTo(project.get(), false),
                  project->FindByCaption(CMaterialNode::KindRecord, source->Caption));
        ASSERT_EQ(Dialogs().Selects.size(), 1);
        // Into the project as every road copies into it, 使用原 preselected.
        const QString what = QString::fromUtf8(c.what);
        EXPECT_EQ(Dialogs().Selects[0].title,
                  (c.kind == 0 ? QStringLiteral("工程材料中已经存在该材料") : QStringLiteral("工程中已经存在该%1").arg(what)) +
                      QStringLiteral("：“%1”").arg(source->Caption));
        EXPECT_EQ(Dialogs().Selects[0].options,
                  (QStringList{"覆盖已有工程" + what, "新增工程" + what, "使用原工程" + what}));
        EXPECT_EQ(Dialogs().Selects[0].preselected, 2);

        // Back into the system library (添加到系统库): the record every later project copies
        // from is named too, and Enter keeps it.
        Dialogs().Selects.clear();
        Dialogs().SelectAnswers = {2};
        CMaterialNode* edited = project->FindByCaption(CMaterialNode::KindRecord, source->Caption);
        // The same pair in the other direction: the project's record is copied into the system
        // tree and the system's record is what comes back.
        EXPECT_EQ(edited->CopyTo(system.get(), false), source);
        ASSERT_EQ(Dialogs().Selects.size(), 1);
        const QString shown = c.kind == 0 ? QStringLiteral("材料") : what;
        EXPECT_EQ(Dialogs().Selects[0].title,
                  QStringLiteral("发现有同名但参数不同的%1“%2”，请选择操作模式").arg(shown, source->Caption));
        EXPECT_EQ(Dialogs().Selects[0].preselected, 2);
        // Keeping the system's record leaves it unmodified, so a later save of the system tree has
        // nothing to write for it.
        EXPECT_EQ(source->State, CMaterialNode::StateClean);
    }
}

} // namespace
