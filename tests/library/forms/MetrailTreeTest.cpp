// The editor library tree on the system library and a copy of the blank project: its roots and
// answers, paste with a taken name, clone, the in-use refusal, deleting a category, renames by ID
// and the failures that must leave rows and items in place.
#include "tests/library/forms/LibraryFormsFixture.h"

#include "library/forms/TMetrailTree.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbQuery.h"

#include <QAction>
#include <QTreeWidget>

namespace {

// Tests here work on real SQL rows and real tree items, so most of them check both sides: what the
// library table holds afterwards and what the tree shows or has selected.
class MetrailTree : public LibraryFormsFixture
{
protected:
    void SetUp() override
    {
        LibraryFormsFixture::SetUp();
        // The rows overlap on purpose. A stands in two categories, which is allowed, 10 and 9 tell
        // number order from text order, and E has the empty category. Each K_S is different, so a
        // row can still be recognised after its name or category has changed. The base SetUp has
        // to run first, as it provides the project written to here.
        ExecProject("insert into OutsideWall_Lib (ID, Name, catergory, K_S) values "
                    "(1, 'A', '工程', 0.5), (2, '10', '工程', 0.6), (3, '9', '工程', 0.7), (4, 'E', '', 0.8), "
                    "(5, 'A', '其它', 0.9)");
    }
    std::unique_ptr<TMetrailTree> Tree(const QString& kindWord = QStringLiteral("OutsideWall"), bool flat = false)
    {
        auto tree = std::make_unique<TMetrailTree>();
        // Set before LoadTree, which builds the items. With true, records hang directly under the
        // root, with no category level between.
        tree->FlatLibrary = flat;
        // The order of the connections fixes the root numbers used throughout: 0 is the system
        // library, 1 the project.
        tree->LoadTree(&m_sysParam.ADOConnection2, &m_project.ProjectCon, kindWord);
        return tree;
    }
    // The item at a path of captions under the root.
    static QTreeWidgetItem* Item(TMetrailTree& tree, int root, const QStringList& path)
    {
        // An empty path gives the root itself. A caption that is not found turns item into null,
        // the remaining captions then pass through without effect, and the expectation below
        // reports the whole path. Among siblings of the same caption the first one wins.
        QTreeWidgetItem* item = tree.RootItem(root);
        for (const QString& caption : path) {
            QTreeWidgetItem* next = nullptr;
            for (int c = 0; item && c < item->childCount() && !next; ++c)
                if (item->child(c)->text(0) == caption)
                    next = item->child(c);
            item = next;
        }
        EXPECT_NE(item, nullptr) << path.join('/').toStdString();
        return item;
    }
    // Captions come in the order of the tree, so a comparison with a list also checks the sorting.
    // A null item gives an empty list, which lets a failed Item lookup end in a failed comparison
    // and not a crash.
    static QStringList Children(const QTreeWidgetItem* item)
    {
        QStringList captions;
        for (int c = 0; item && c < item->childCount(); ++c)
            captions << item->child(c)->text(0);
        return captions;
    }
    // One text per row, for example "工程:A=0.5", or ":E=0.8" for the empty category. Sorting by ID
    // keeps each row at its place in the list when it is renamed.
    QStringList Walls() { return ProjectColumn("select catergory || ':' || Name || '=' || K_S from OutsideWall_Lib order by ID"); }
};
} // namespace

TEST_F(MetrailTree, RootsCategoriesAndTheSelectedCategory)
{
    auto tree = Tree();
    ASSERT_EQ(tree->TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(tree->RootItem(0)->text(0), QStringLiteral("系统数据"));
    EXPECT_TRUE(tree->RootItem(1)->isExpanded());
    // Categories are expected in the order of their lowest record ID, here 1, 4 and 5, so the
    // empty category stands in the middle as a category of its own.
    EXPECT_EQ(Children(tree->RootItem(1)), QStringList({"工程", "", "其它"}));
    // 9 comes before 10 because digits compare as numbers; plain text order would give 10, 9, A.
    EXPECT_EQ(Children(Item(*tree, 1, {"工程"})), QStringList({"9", "10", "A"}));

    struct SCase
    {
        int root;
        QStringList path;
        const char* category;
    };
    // Only a category of the project answers with its name. A system category, a record and a root
    // all answer "0", which keeps them apart from the empty category, whose answer is the empty
    // string.
    const SCase cases[] = {{1, {"工程"}, "工程"},        {1, {""}, ""},     {0, {"标准材料"}, "0"},
                           {1, {"工程", "A"}, "0"}, {1, {}, "0"}};
    for (const SCase& c : cases) {
        tree->TreeView1->setCurrentItem(Item(*tree, c.root, c.path));
        EXPECT_EQ(tree->GetSelectedCategory(), QString::fromUtf8(c.category)) << c.path.join('/').toStdString();
    }
    // The other A has ID 1 in 工程, so ID 5 shows that the item carries its own row's ID and is not
    // looked up by name.
    const auto record = tree->GetNodeInfo(Item(*tree, 1, {"其它", "A"}));
    EXPECT_TRUE(record.IsRecord);
    EXPECT_EQ(record.ID, 5);
    EXPECT_EQ(record.Category, QStringLiteral("其它"));
    EXPECT_EQ(record.Root, 1);

    // No row has the ID -1, so no record is selected, and that reads as a record with ID 0.
    tree->SelectRecordById(-1);
    EXPECT_EQ(tree->GetSelectedRecord().ID, 0);
    tree->SelectRecordById(3);
    EXPECT_EQ(tree->GetSelectedRecord().Name, QStringLiteral("9"));
}

TEST_F(MetrailTree, WithoutAProjectTheSystemRootIsOpenAndNothingChanges)
{
    // The connection is closed before the tree is loaded. Both roots are still made, so root
    // numbers keep their meaning, but root 1 stays empty, and AddRecord answers 0, its result for
    // nothing added.
    m_project.ProjectCon.Close();
    auto tree = Tree();
    EXPECT_EQ(tree->RootItem(1)->childCount(), 0);
    EXPECT_TRUE(tree->RootItem(0)->isExpanded());
    EXPECT_EQ(tree->GetConnection(1), nullptr);
    EXPECT_EQ(tree->AddRecord(QStringLiteral("X"), QStringLiteral("工程")), 0);
}

TEST_F(MetrailTree, ActionsFollowTheSelection)
{
    auto tree = Tree();
    // One digit per action in the order of the list: copy, paste, rename, clone, delete, NewCon.
    // "100001" thus means that only copy and NewCon are enabled. The lambda reads the actions anew
    // at each call.
    auto state = [&] {
        QString s;
        for (QAction* a : {tree->Action_Copy, tree->Action_Past, tree->Action_ReName, tree->Action_clone,
                           tree->Action_Del, tree->Action_NewCon})
            s += a->isEnabled() ? '1' : '0';
        return s;
    };
    tree->TreeView1->setCurrentItem(Item(*tree, 0, {"标准材料", kSystemWall}));
    EXPECT_EQ(state(), "100001");
    // Paste needs a copied record as well as a place in the project. From here on something has
    // been copied, so the second digit depends on the selection alone.
    tree->Action_CopyExecute();
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程"}));
    EXPECT_EQ(state(), "010001");
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程", "A"}));
    EXPECT_EQ(state(), "111111");
    // A root is no place to paste into, even with a record copied.
    tree->TreeView1->setCurrentItem(tree->RootItem(1));
    EXPECT_EQ(state(), "000001");
    tree->UpdateActions(false); // right click on empty space
    EXPECT_EQ(state(), "000001");
}

TEST_F(MetrailTree, PasteIntoATakenNameAsksThenNumbersTheCopy)
{
    // The quote in the name runs through every statement the paste makes, so a name put unescaped
    // into SQL would break it. The second row occupies copy number 1, so numbering has to start at
    // 2.
    ExecProject("update OutsideWall_Lib set Name = 'Y''s' where ID = 1");
    ExecProject("insert into OutsideWall_Lib (ID, Name, catergory, K_S) values (6, 'Y''s [副本1]', '工程', 0.1)");
    auto tree = Tree();
    // The system record is copied, then pasted twice into 工程 over the project's record of its
    // name, edited (新增: a new name), once more (覆盖: its values over the record of that name,
    // which keeps its name and category).
    CDbQuery system(m_sysParam.ADOConnection2);
    // This row is written after the tree was loaded, hence the second LoadTree below; without it
    // the item looked up next would not exist.
    ExecQueryGuarded(system, CSQLStatement("insert into OutsideWall_Lib (Name, catergory, K_S) values ('Y''s', '系统', 2.5)"));
    tree->LoadTree(&m_sysParam.ADOConnection2, &m_project.ProjectCon, "OutsideWall");
    tree->TreeView1->setCurrentItem(Item(*tree, 0, {"系统", "Y's"}));
    tree->Action_CopyExecute();
    // Answers are indexes of the options: 1 adds, 0 overwrites. The first paste makes [副本2]
    // because row 6 holds [副本1], the second makes [副本3], and the third writes 2.5 over the 0.5 of
    // row 1.
    Dialogs().SelectAnswers = {1, 1, 0};
    for (int paste = 0; paste < 3; ++paste) {
        // A paste moves the selection to the record it wrote, so the category is selected again
        // for each round.
        tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程"}));
        tree->Action_PastExecute();
    }
    ASSERT_EQ(Dialogs().Selects.size(), 3);
    EXPECT_EQ(Dialogs().Selects[0].title, QStringLiteral("工程材料中已经存在该材料：“Y's”"));
    EXPECT_EQ(Dialogs().Selects[0].preselected, 2) << "使用原工程材料";
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty()) << "no wall uses the record overwritten";
    EXPECT_EQ(ProjectColumn("select Name || '=' || K_S from OutsideWall_Lib where catergory = '工程' order by ID"),
              QStringList({"Y's=2.5", "10=0.6", "9=0.7", "Y's [副本1]=0.1", "Y's [副本2]=2.5", "Y's [副本3]=2.5"}));
    // Row 1, row 6 and the two new copies make four. The overwrite must not add a second item for
    // row 1.
    EXPECT_EQ(Children(Item(*tree, 1, {"工程"})).filter("Y's").size(), 4);
    EXPECT_EQ(tree->GetSelectedRecord().ID, 1);
}

TEST_F(MetrailTree, CloneNamesTheCopiesInTurnAndCopyFromTheSystemUpdatesTheRowOfThatName)
{
    auto tree = Tree();
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程", "A"}));
    tree->Action_cloneExecute();
    // The clone becomes the selected record, so A is selected again; otherwise the second clone
    // would be made from "A [副本1]".
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程", "A"}));
    tree->Action_cloneExecute();
    // Row 1 alone had K_S 0.5 at the start, so this condition finds the original and its clones,
    // and also proves that the value was cloned with the name.
    EXPECT_EQ(ProjectColumn("select Name from OutsideWall_Lib where K_S = 0.5 order by ID"),
              QStringList({"A", "A [副本1]", "A [副本2]"}));
    EXPECT_EQ(tree->GetSelectedRecord().Name, QStringLiteral("A [副本2]"));

    // The arguments are the source root, the record's ID and the target root. Copying from the
    // project to itself gives -1, which differs from the 0 for a question that ended with nothing
    // copied.
    EXPECT_EQ(tree->CopyRecord(1, 1, 1), -1);
    // The first call inserts the row. The second finds a row of the same name and values and
    // returns its ID without asking, so picking a system record repeatedly does not fill the
    // project with copies.
    const int first = tree->CopyRecord(0, 5, 1);
    EXPECT_EQ(tree->CopyRecord(0, 5, 1), first) << "the copy alike with the system's is taken as it is";
    EXPECT_TRUE(Dialogs().Selects.isEmpty());
    EXPECT_EQ(Children(Item(*tree, 1, {"标准材料"})), QStringList({kSystemWall}));
}

// The project's record of the system record's name, edited, is the user's: asked about, 使用原
// preselected; 覆盖 names the walls whose loads change and asks again; 新增 copies beside it under
// a free name; a question closed or an overwrite not confirmed copies nothing.
TEST_F(MetrailTree, AProjectRecordOfTheNameEditedIsAskedAbout)
{
    struct SCase
    {
        const char* what;
        int choice;
        bool used;
        int confirmed; // the answer to the overwrite's second question
        const char* kept; // K_S of the project's record afterwards
        int answered;     // 0 none, 1 the project's record, 2 a new one
    };
    // The second question comes only for 覆盖 with a wall using the record; in the other rows the 6
    // is there but must not be asked for. "system" stands for the value read from the system row
    // below.
    const SCase cases[] = {
        {"使用原", 2, true, 6, "99.5", 1},       {"closed", -1, true, 6, "99.5", 0},
        {"新增", 1, true, 6, "99.5", 2},         {"覆盖 unused", 0, false, 6, "system", 1},
        {"覆盖 confirmed", 0, true, 6, "system", 1}, {"覆盖 cancelled", 0, true, 7, "99.5", 0},
    };
    // Name and value are read from the system library and not written into the test, so the
    // expectations follow the data of record 5.
    CDbQuery read(m_sysParam.ADOConnection2);
    OpenQueryGuarded(read, CSQLStatement(QStringLiteral("select K_S from OutsideWall_Lib where ID = 5")));
    const QString system = read.Field(0).toString();
    OpenQueryGuarded(read, CSQLStatement(QStringLiteral("select Name from OutsideWall_Lib where ID = 5")));
    const QString name = read.Field(0).toString();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts without the copy and the walls of the round before. Otherwise the
        // first CopyRecord would meet the edited record and ask before the test has queued its
        // answer.
        ExecProject("delete from OutsideWall_Lib where catergory = '标准材料'");
        ExecProject("delete from OutsideWall");
        auto tree = Tree();
        const int first = tree->CopyRecord(0, 5, 1);
        // The edit goes straight to the table and the tree is not reloaded, so the question can
        // only come if CopyRecord compares the stored row and not what it loaded earlier.
        ExecProject(QStringLiteral("update OutsideWall_Lib set K_S = 99.5 where ID = %1").arg(first));
        if (c.used)
            ExecProject(QStringLiteral("insert into OutsideWall (ID, Name, material_id) values (100, '西墙', %1)").arg(first));
        // The recorded dialogs last through the whole loop; cleared here, the counts below cover
        // only the second CopyRecord.
        Dialogs().Selects.clear();
        Dialogs().MessageBoxes.clear();
        Dialogs().SelectAnswers = {c.choice};
        Dialogs().MessageBoxAnswers = {c.confirmed};
        const int id = tree->CopyRecord(0, 5, 1);
        ASSERT_EQ(Dialogs().Selects.size(), 1);
        EXPECT_EQ(Dialogs().Selects[0].title, QStringLiteral("工程材料中已经存在该材料：“%1”").arg(name));
        EXPECT_EQ(Dialogs().Selects[0].options,
                  QStringList({"覆盖已有工程材料", "新增工程材料", "使用原工程材料"}));
        EXPECT_EQ(Dialogs().Selects[0].preselected, 2);
        const bool confirmedAsked = c.choice == 0 && c.used;
        ASSERT_EQ(Dialogs().MessageBoxes.size(), confirmedAsked ? 1 : 0);
        if (confirmedAsked) {
            EXPECT_TRUE(Dialogs().MessageBoxes[0].message.contains(QStringLiteral("以下1个构件及其房间的负荷随之改变：\n西墙")))
                << Dialogs().MessageBoxes[0].message.toStdString();
            // The second button is the default, so pressing Enter does not overwrite.
            EXPECT_EQ(Dialogs().MessageBoxes[0].defaultButton, 2);
        }
        EXPECT_EQ(ProjectColumn(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(first)),
                  QStringList({QString::fromUtf8(c.kept) == QLatin1String("system") ? system : QString::fromUtf8(c.kept)}));
        if (c.answered == 0) {
            EXPECT_EQ(id, 0) << "nothing copied, nothing picked";
        } else if (c.answered == 2) {
            EXPECT_NE(id, first);
            // The new record takes the system's value and not the 99.5 of the edited one beside
            // it.
            EXPECT_EQ(ProjectColumn(QStringLiteral("select Name || '=' || K_S from OutsideWall_Lib where ID = %1").arg(id)),
                      QStringList({kSystemWall + QStringLiteral(" [副本1]=") + system}));
            EXPECT_EQ(tree->GetSelectedRecord().ID, id);
        } else {
            EXPECT_EQ(id, first);
        }
        // The wall stays on the first record whatever the answer. An overwrite reaches it through
        // that row, and a new copy is not assigned to it.
        EXPECT_EQ(ProjectColumn("select material_id from OutsideWall"),
                  c.used ? QStringList({QString::number(first)}) : QStringList());
    }
}

// A record renamed to a name its category holds is refused as 添加 refuses it; in another category
// the name is free. A category renamed onto one holding a record of the same name is refused.
TEST_F(MetrailTree, ARenameOntoANameItsCategoryHoldsIsRefused)
{
    auto tree = Tree();
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程", "9"}));
    // The arguments are the new name, the old name and the ID. 10 is held by row 2 in the same
    // category.
    EXPECT_FALSE(tree->RenameRecord(QStringLiteral("10"), QStringLiteral("9"), 3));
    EXPECT_EQ(Dialogs().Messages, QStringList({"该材料已经存在!!!"}));
    // E exists as row 4, but in the empty category, so row 3 may take the name in 工程.
    EXPECT_TRUE(tree->RenameRecord(QStringLiteral("E"), QStringLiteral("9"), 3));
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"其它"}));
    // Renaming 其它 to 工程 would merge the two and leave rows 1 and 5 both as A in one category.
    // Nothing is moved, not even in part, as the rows below show.
    EXPECT_FALSE(tree->RenameCategory(QStringLiteral("工程"), QStringLiteral("其它"), 0));
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("类别“工程”中已经有同名的材料：A"));
    EXPECT_EQ(Walls(), QStringList({"工程:A=0.5", "工程:10=0.6", "工程:E=0.7", ":E=0.8", "其它:A=0.9"}));
}

TEST_F(MetrailTree, ARecordInUseIsNotDeleted)
{
    ExecProject("insert into OutsideWall (ID, material_id) values (100, 2)");
    TInitalizationManage defaults;
    CDbQuery query(m_project.ProjectCon);
    defaults.Load(query);
    // There are two ways of being in use: row 2 is referred to by a wall, row 3 by this default
    // setting, which holds the ID as text although its key ends in Name. No wall refers to row 3,
    // so a check of the walls alone would let it be deleted.
    defaults.SetValue(QStringLiteral("OutsideWallName"), QStringLiteral("3"));
    auto tree = Tree();
    for (const QString& name : {QStringLiteral("10"), QStringLiteral("9")}) {
        Dialogs().Messages.clear();
        tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程", name}));
        tree->Action_DelExecute();
        EXPECT_EQ(Dialogs().Messages, QStringList({kInUse})) << name.toStdString();
    }
    // Cancelling the question deletes nothing; confirming deletes the row and its item.
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程", "A"}));
    // The first answer cancels and the second confirms. The item is not selected again in between,
    // so a cancelled deletion must also keep the selection.
    Dialogs().MessageBoxAnswers = {2, 6};
    tree->Action_DelExecute();
    EXPECT_EQ(Walls().size(), 5);
    tree->Action_DelExecute();
    EXPECT_EQ(
        Dialogs().MessageBoxes.last().message,
        QStringLiteral("确实需要删除当前工程数据中的“A”吗？\n删除立即写入工程，对话框的“取消”不会恢复它。"));
    EXPECT_EQ(Dialogs().MessageBoxes.last().defaultButton, 2) << "Enter keeps";
    EXPECT_EQ(Dialogs().Messages.last(), QStringLiteral("成功删除"));
    EXPECT_EQ(Children(Item(*tree, 1, {"工程"})), QStringList({"9", "10"}));
    EXPECT_EQ(Walls(), QStringList({"工程:10=0.6", "工程:9=0.7", ":E=0.8", "其它:A=0.9"}));
}

TEST_F(MetrailTree, ACategoryIsDeletedOnlyWhenNoneOfItsRecordsIsInUse)
{
    auto tree = Tree();
    // Only row 3 is in use, but it blocks the whole category: rows 1 and 2 must not be deleted
    // ahead of the refusal.
    ExecProject("insert into OutsideWall (ID, material_id) values (100, 3)");
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程"}));
    EXPECT_FALSE(tree->DeleteSelected(1, tree->GetSelectedCategory()));
    EXPECT_EQ(Dialogs().Messages, QStringList({kInUse}));
    EXPECT_EQ(Walls().size(), 5);

    // A DELETE the database refuses leaves the rows and the item, with the message.
    ExecProject("delete from OutsideWall");
    // The trigger makes SQLite abort the DELETE with this text. The item may therefore go only
    // after the statement has succeeded, and the message has to carry the database's own words.
    ExecProject("create trigger NoDelete before delete on OutsideWall_Lib begin select raise(abort, '不可删除'); end");
    EXPECT_FALSE(tree->DeleteSelected(1, QStringLiteral("工程")));
    EXPECT_TRUE(Dialogs().Messages.last().contains(QStringLiteral("不可删除")));
    EXPECT_EQ(Walls().size(), 5);
    EXPECT_EQ(Children(tree->RootItem(1)).size(), 3);

    ExecProject("drop trigger NoDelete");
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程"}));
    EXPECT_TRUE(tree->DeleteSelected(1, tree->GetSelectedCategory()));
    // The question counts the records of the category, here rows 1, 2 and 3, since they go
    // together with it.
    EXPECT_EQ(Dialogs().MessageBoxes.last().message,
              QStringLiteral("确实需要删除当前工程数据中的类别“工程”及其中的3条记录吗？\n删除立即写入工程，对"
                             "话框的“取消”不会恢复它。"));
    EXPECT_EQ(Walls(), QStringList({":E=0.8", "其它:A=0.9"}));
    EXPECT_EQ(Children(tree->RootItem(1)), QStringList({"", "其它"}));
}

TEST_F(MetrailTree, RenamesChangeOneRowByItsIdAndAskAgainForATakenName)
{
    // Two uses of one name: renaming one leaves the other.
    ExecProject("update RoomOccupation set Name = '同名' where ID in (1, 2)");
    auto uses = Tree(QStringLiteral("RoomOccupation"), true);
    QTreeWidgetItem* first = nullptr;
    for (int c = 0; c < uses->RootItem(1)->childCount() && !first; ++c)
        if (uses->RootItem(1)->child(c)->data(0, TMetrailTree::IdRole).toInt() == 1)
            first = uses->RootItem(1)->child(c);
    ASSERT_NE(first, nullptr);
    uses->TreeView1->setCurrentItem(first);
    // The name is already held, so this is refused. The next call, with a free name, changes ID 1
    // and must leave ID 2, although both match the old name.
    EXPECT_FALSE(uses->RenameRecord(QStringLiteral("同名"), QStringLiteral("同名"), 1));
    EXPECT_TRUE(uses->RenameRecord(QStringLiteral("新名"), QStringLiteral("同名"), 1));
    EXPECT_EQ(ProjectColumn("select Name from RoomOccupation where ID in (1, 2) order by ID"), QStringList({"新名", "同名"}));

    // The command refuses an empty or taken name and asks again; a quote is stored as typed.
    auto tree = Tree();
    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程", "A"}));
    // The empty text, the taken 10 and the record's own present name A are each refused with one
    // message, which makes three; the fourth answer is accepted and ends the asking.
    Dialogs().InputAnswers = {QString(""), QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("O'Neil")};
    tree->Action_ReNameExecute();
    EXPECT_EQ(Dialogs().Messages.size(), 3);
    EXPECT_EQ(Walls().first(), QStringLiteral("工程:O'Neil=0.5"));
    // Row 5 is also named A, but in another category. It stays as it was because the rename goes
    // by ID.
    EXPECT_EQ(Walls().last(), QStringLiteral("其它:A=0.9"));

    tree->TreeView1->setCurrentItem(Item(*tree, 1, {"工程"}));
    EXPECT_TRUE(tree->RenameCategory(QStringLiteral("工程2"), QStringLiteral("工程"), 0));
    // The item keeps its place as the first category and changes only its caption.
    EXPECT_EQ(tree->RootItem(1)->child(0)->text(0), QStringLiteral("工程2"));
}

TEST_F(MetrailTree, AddRefusesANameTakenInItsCategory)
{
    auto tree = Tree();
    EXPECT_EQ(tree->AddRecord(QStringLiteral("A"), QStringLiteral("工程")), 0);
    EXPECT_EQ(Dialogs().Messages, QStringList({"该材料已经存在!!!"}));
    // The same name is free in another category, and a category that does not exist yet is made
    // with the record. The result is the ID of the new row, above the five present, and the record
    // becomes the selected one.
    const int id = tree->AddRecord(QStringLiteral("A"), QStringLiteral("新类"));
    EXPECT_GT(id, 5);
    EXPECT_EQ(tree->GetSelectedRecord().ID, id);
    EXPECT_EQ(tree->GetSelectedRecord().Category, QStringLiteral("新类"));
}
