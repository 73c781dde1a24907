/*
 * Checks the material tree and the material form by acting on their widgets and then reading the
 * tables back with SQL, so that what is shown and what is stored are tested apart. The tree tests
 * insert their own rows into a small database before the tree loads them, while the form tests
 * build their content through the form's own buttons. Dialogs are answered from lists that must be
 * filled before the click that asks. Rows are compared as text, their fields joined by '|'.
 */
#include "tests/library/forms/LibraryFormsFixture.h"
#include "tests/support/WritingOverQuestion.h"

#include "library/forms/CMaterialTree.h"
#include "library/forms/TBaseMaterialForm.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/Exception.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// The rows of a select, each as its fields joined by '|'.
QStringList RowsOf(const CDbConnection& db, const QString& sql)
{
    // The query is made anew for each call, so a result shows the table as it is at that moment.
    // Open leaves it on the first row, which is why the loop only steps forward; no rows give an
    // empty list.
    CDbQuery query(db);
    query.SetSQL(CSQLStatement(sql));
    query.Open();
    QStringList rows;
    for (; !query.Eof(); query.Next()) {
        QStringList fields;
        // A NULL comes out as an empty text here, just like a stored empty text. A test that must
        // tell the two apart selects quote(column), which gives the word NULL.
        for (int i = 0; i < query.FieldCount(); ++i)
            fields << query.Field(i).toString();
        rows << fields.join('|');
    }
    return rows;
}

// A base-material database of its own: tbl_tree rows (level, index, id, parent, caption, image,
// type, data id) given by the test.
class MaterialTree : public LibraryFormsFixture
{
protected:
    void SetUp() override
    {
        LibraryFormsFixture::SetUp();
        // The directory is new for each test, so the file does not exist yet and the table can be
        // created without looking for an old one.
        m_db.Open(m_dir.path() + QStringLiteral("/m.mdb"), true);
        // f_id is unique across all types, so a node given an id already in use by another type
        // fails at the insert. In the rows below, a category has image 0 and data id -1, a
        // material image 1 and the id of its data.
        Exec("create table tbl_tree (f_level INTEGER, f_index INTEGER, f_id INTEGER NOT NULL UNIQUE, "
             "f_parentid INTEGER, f_caption TEXT, f_imageindex INTEGER, f_type INTEGER, f_dataid INTEGER)");
        m_query.SetConnection(m_db);
    }
    void Exec(const QString& sql)
    {
        CDbQuery query(m_db);
        query.SetSQL(CSQLStatement(sql));
        query.ExecSQL();
    }
    QStringList Rows(const QString& sql) { return RowsOf(m_db, sql); }
    QTreeWidgetItem* Item(const QString& caption)
    {
        // Searches all levels and takes the first match, so captions should be unique within a
        // test. Without a match, value(0) gives a null pointer, which most callers use unchecked.
        const QList<QTreeWidgetItem*> found = m_view.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    // Declared before the connection and so destroyed after it: the database file is closed by the
    // time the directory is removed.
    QTemporaryDir m_dir;
    CDbConnection m_db{QStringLiteral("MaterialTreeTest")};
    CDbQuery m_query;
    QTreeWidget m_view;
};

class BaseMaterialForm : public LibraryFormsFixture
{
protected:
    QStringList Materials(const QString& sql) { return RowsOf(m_materials.Connection(), sql); }
    // ASSERT needs a void function, and its failure leaves only this helper, not the calling test.
    // Changing the current item also makes the form leave the material shown before, which stores
    // what was typed there and may be refused.
    static void Select(TBaseMaterialForm& form, const QString& caption)
    {
        const auto found = form.TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << qPrintable(caption);
        form.TreeView1->setCurrentItem(found.first());
    }
    // A category "测试分类" under the root holding the new materials of the names.
    void AddMaterials(TBaseMaterialForm& form, const QStringList& names)
    {
        form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(0));
        Dialogs().InputAnswers = {QStringLiteral("测试分类")};
        form.BMPButton3Click();
        for (const QString& name : names) {
            // A material just added becomes the current node, so the category has to be selected
            // again before the next one is added.
            Select(form, QStringLiteral("测试分类"));
            Dialogs().InputAnswers = {name};
            form.BMPButton1Click();
        }
    }
};
} // namespace

TEST_F(MaterialTree, AnEmptyTypeGetsItsRootWithTheFirstNode)
{
    // This row belongs to type 0, but its id 41 still counts for type 3: the load sets the counter
    // to 42 and the two new nodes get 43 and 44.
    Exec("insert into tbl_tree values (0, 0, 41, -1, '别的类型', 0, 0, -1)");
    CMaterialTree tree(&m_view, &m_query);
    tree.LoadTree(3);
    // A type without rows has no root after loading; the first AddNode with a null parent makes
    // it. The root itself is not stored, so its children have level 0 and parent -1.
    EXPECT_EQ(m_view.topLevelItemCount(), 0);
    QTreeWidgetItem* first = tree.AddNode(QStringLiteral("空气间层"), CMaterialTree::ImageCategory, -1, nullptr, -1, true);
    tree.AddNode(QStringLiteral("封闭空气层"), CMaterialTree::ImageMaterial, 7, first, -1, true);
    EXPECT_EQ(m_view.topLevelItem(0)->text(0), QStringLiteral("基础材料"));
    // The counter is the largest id plus one after a load; each new node first adds one.
    EXPECT_EQ(Rows("select f_level,f_index,f_id,f_parentid,f_caption,f_imageindex,f_type,f_dataid from tbl_tree "
                   "where f_type = 3 order by f_id"),
              (QStringList{"0|0|43|-1|空气间层|0|3|-1", "1|0|44|43|封闭空气层|1|3|7"}));
}

TEST_F(MaterialTree, LoadsByLevelAndParentKeepingOrphansAndQuotes)
{
    // The rows are inserted out of order on purpose: f_index, not the insert order, must put 混凝土
    // before 砌体 and 钢筋混凝土 before 轻骨料.
    Exec("insert into tbl_tree values (0, 1, 2, -1, '砌体', 0, 0, -1), (0, 0, 1, -1, '混凝土', 0, 0, -1), "
         "(1, 1, 4, 1, '轻骨料', 0, 0, -1), (1, 0, 3, 1, '钢筋混凝土', 1, 0, 11), (2, 0, 5, 4, '陶粒''混凝土', 1, 0, 12), "
         "(1, 0, 6, 99, '孤儿', 1, 0, 13)");
    CMaterialTree tree(&m_view, &m_query);
    tree.LoadTree(0);
    QTreeWidgetItem* root = m_view.topLevelItem(0);
    ASSERT_TRUE(root);
    QStringList top;
    for (int i = 0; i < root->childCount(); ++i)
        top << root->child(i)->text(0);
    // 孤儿 names parent 99, which no row has; it is hung under the root rather than dropped, behind
    // the two rows of level 0.
    EXPECT_EQ(top, (QStringList{"混凝土", "砌体", "孤儿"}));
    EXPECT_EQ(Item("混凝土")->child(0)->text(0), QStringLiteral("钢筋混凝土"));
    EXPECT_EQ(Item("轻骨料")->child(0)->text(0), QStringLiteral("陶粒'混凝土"));
    EXPECT_EQ(CMaterialTree::DataOf(Item("陶粒'混凝土")).dataId, 12);
    // The quote in the new caption would end the SQL text early if the caption were put into the
    // statement unescaped.
    tree.RenameNode(Item("砌体"), QStringLiteral("砖'砌体"));
    EXPECT_EQ(Rows("select f_caption from tbl_tree where f_id = 2"), QStringList{"砖'砌体"});
}

TEST_F(MaterialTree, DeletingClosesTheGapAndReportsEveryMaterialBelow)
{
    Exec("insert into tbl_tree values (0, 0, 1, -1, 'A', 0, 0, -1), (0, 1, 2, -1, 'B', 1, 0, 20), "
         "(0, 2, 3, -1, 'C', 1, 0, 30), (1, 0, 4, 1, 'A1', 1, 0, 40), (1, 1, 5, 1, 'A2', 0, 0, -1), "
         "(2, 0, 6, 5, 'A21', 1, 0, 60), (0, 0, 7, -1, '别的类型', 1, 1, 70)");
    CMaterialTree tree(&m_view, &m_query);
    QList<int> deleted;
    // Puts both arguments into one number: material 40 gives 1 * 1000 + 40 = 1040, while a
    // category would give 0 * 1000 - 1 = -1 and so show up in the list.
    tree.OnDelete = [&deleted](int image, int dataId) { deleted << image * 1000 + dataId; };
    tree.LoadTree(0);
    tree.DeleteNode(Item("A"));
    EXPECT_EQ(deleted, (QList<int>{1040, 1060})); // materials only, breadth first
    // A goes with A1, A2 and A21. B moves from index 1 to 0 and C from 2 to 1, while the row of
    // type 1 keeps its 0 because gaps are closed within one type.
    EXPECT_EQ(Rows("select f_caption, f_index from tbl_tree order by f_id"),
              (QStringList{"B|0", "C|1", "别的类型|0"}));
    EXPECT_EQ(m_view.topLevelItem(0)->childCount(), 2);

    // A failure inside the deletion keeps every row and the node.
    tree.OnDelete = [](int, int) { throw Exception(QStringLiteral("不能删除")); };
    EXPECT_THROW(tree.DeleteNode(Item("B")), Exception);
    // Had the gap been closed before the failure, C would read 0 here instead of 1.
    EXPECT_EQ(Rows("select f_caption, f_index from tbl_tree order by f_id"),
              (QStringList{"B|0", "C|1", "别的类型|0"}));
    EXPECT_TRUE(Item("B"));
}

TEST_F(MaterialTree, AStoredCategoryCaptionedLikeTheRootCountsAsTheRoot)
{
    Exec("insert into tbl_tree values (0, 0, 1, -1, '基础材料', 0, 0, -1), (0, 1, 2, -1, 'X', 1, 0, 5)");
    CMaterialTree tree(&m_view, &m_query);
    tree.LoadTree(0);
    QTreeWidgetItem* stored = m_view.topLevelItem(0)->child(0);
    ASSERT_EQ(stored->text(0), QStringLiteral("基础材料"));
    tree.AddNode(QStringLiteral("Y"), CMaterialTree::ImageMaterial, 6, stored, -1, true);
    // The level is 1, one below the stored category, but the parent id is -1 as for a child of the
    // root, not the category's own id 1.
    EXPECT_EQ(Rows("select f_level, f_parentid from tbl_tree where f_caption = 'Y'"), QStringList{"1|-1"});
}

TEST_F(BaseMaterialForm, AddingACategoryAndAMaterialStoresBothRows)
{
    TBaseMaterialForm form;
    form.show();
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form.TreeView1->currentItem()->text(0), QStringLiteral("基础材料"));
    EXPECT_TRUE(form.Panel1->isHidden());
    // An empty name adds nothing: the search below looks for a node with an empty caption.
    Dialogs().InputAnswers = {QString("")};
    form.BMPButton3Click();
    EXPECT_TRUE(form.TreeView1->findItems(QString(), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());

    AddMaterials(form, {QStringLiteral("测试'材料")});
    EXPECT_FALSE(form.Panel1->isHidden());
    EXPECT_TRUE(form.BMPButton1->isHidden());
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("0"));
    const QStringList material = Materials("select ID, deta, lamda, pho, cp, Explain, BMP from Material where Name = "
                                           "'测试''材料'");
    ASSERT_EQ(material.size(), 1);
    // The first field is the new ID; section('|', 1) then gives all the rest. Explain and BMP are
    // stored as one space each, not as empty texts.
    const QString id = material.first().section('|', 0, 0);
    EXPECT_EQ(material.first().section('|', 1), QStringLiteral("0|0|0|0| | "));
    // f_dataid links the tree row to the material's ID. The level is 1 because the category under
    // the root has level 0.
    EXPECT_EQ(Materials("select f_level, f_imageindex, f_type from tbl_tree where f_dataid = " + id),
              QStringList{"1|1|0"});
}

TEST_F(BaseMaterialForm, ValuesAreStoredOnLeavingAndCancelPutsBackTheShownOnes)
{
    TBaseMaterialForm form;
    form.show();
    AddMaterials(form, {QStringLiteral("甲"), QStringLiteral("乙")});
    Select(form, QStringLiteral("甲"));
    form.Edit2->setText(QStringLiteral("100"));
    form.Edit3->setText(QStringLiteral("0.5"));
    form.BMPButton5Click();
    form.Edit3->setText(QStringLiteral("0.7"));
    form.BMPButton6Click();
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("0")); // the value shown on selection, not the saved one
    form.Edit4->setText(QStringLiteral("1800"));
    Select(form, QStringLiteral("乙"));
    // Cancel put 0 back into the boxes over the saved 100 and 0.5, so leaving stores these zeros
    // together with the newly typed 1800.
    EXPECT_EQ(Materials("select deta, lamda, pho from Material where Name = '甲'"), QStringList{"0|0|1800"});

    // A box without a number is named; the material stays selected and its row unchanged.
    Select(form, QStringLiteral("甲"));
    form.Edit2->setText(QStringLiteral("1o0"));
    Select(form, QStringLiteral("乙"));
    EXPECT_EQ(form.TreeView1->currentItem()->text(0), QStringLiteral("甲"));
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(Dialogs().MessageBoxes.last().message.contains(QStringLiteral("“材料层厚度(mm)”的内容“1o0”不是有效的数字")));
    EXPECT_EQ(Materials("select deta from Material where Name = '甲'"), QStringList{"0"});
    // Changing the type leaves the material too, so the box that still holds 1o0 blocks it and the
    // list returns to index 0.
    form.ComboBox1->setCurrentIndex(3);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
}

// A material only looked at is not written: a value it lacks shows as an empty box and stays
// NULL, a value of 17 digits keeps them, and leaving says nothing.
TEST_F(BaseMaterialForm, LookingAtAMaterialWritesNothing)
{
    TBaseMaterialForm form;
    form.show();
    AddMaterials(form, {QStringLiteral("甲"), QStringLiteral("乙")});
    Select(form, QStringLiteral("乙"));
    CDbQuery update(m_materials.Connection());
    // Written while 乙 is shown, so that 甲 is read afresh when clicked. In doubles 0.1 + 0.2 is
    // 0.30000000000000004; a pass through a shorter text would turn it into 0.3.
    update.SetSQL(CSQLStatement("update Material set lamda = ?, pho = null where Name = '甲'", {0.1 + 0.2}));
    update.ExecSQL();
    const QString file = m_materials.Connection().FileName();
    const auto bytes = [&file] {
        QFile db(file);
        return db.open(QIODevice::ReadOnly) ? db.readAll() : QByteArray();
    };
    // Taken after the update above. Comparing the whole file also catches a write that stores the
    // same values again.
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    for (const char* material : {"甲", "乙", "甲"}) {
        const auto found = form.TreeView1->findItems(QString::fromUtf8(material), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        // The click goes to a position in the viewport, so the item must be scrolled into view
        // first.
        form.TreeView1->scrollToItem(found.first());
        QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {},
                          form.TreeView1->visualItemRect(found.first()).center());
    }
    EXPECT_EQ(form.Edit4->text(), QString());
    QTest::mouseClick(form.BMPButton2, Qt::LeftButton, {}, form.BMPButton2->rect().center()); // 关闭
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(bytes() == before);
    // quote shows that the NULL did not become 0 or an empty text. The sum is compared inside SQL,
    // where no conversion to text can round it.
    EXPECT_EQ(Materials("select quote(pho), lamda = 0.1 + 0.2 from Material where Name = '甲'"), QStringList{"NULL|1"});
}

// Another running copy of the program wrote the material shown here: leaving it writes only the values
// typed here. The other copy's density stays, told and shown; a value typed there and here is asked
// about, Enter keeping the file's.
TEST_F(BaseMaterialForm, LeavingAMaterialWritesOnlyTheValuesTypedHere)
{
    constexpr int kOverwrite = 6, kKeep = 7;
    const struct
    {
        const char* what;
        const char* other; // written by the other copy while 甲 was shown
        int answer;        // to the question; 0 where none may come
        const char* filed; // lamda|pho afterwards
        const char* shown; // 密度 box afterwards
    } cases[] = {
        {"密度 written elsewhere", "pho = 1800", 0, "0.5|1800", "1800"},
        {"导热系数 written elsewhere too, Enter", "lamda = 0.9", kKeep, "0.9|0", "0"},
        {"导热系数 written elsewhere too, 覆盖", "lamda = 0.9", kOverwrite, "0.5|0", "0"},
    };
    TBaseMaterialForm form;
    form.show();
    AddMaterials(form, {QStringLiteral("甲"), QStringLiteral("乙")});
    const auto click = [&](const char* material) {
        const auto found = form.TreeView1->findItems(QString::fromUtf8(material), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        form.TreeView1->scrollToItem(found.first());
        QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, form.TreeView1->visualItemRect(found.first()).center());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click("乙");
        // One form serves all cases, so the values are reset while 乙 is shown; the next click on 甲
        // then reads zeros as the starting point.
        CDbQuery reset(m_materials.Connection());
        reset.SetSQL(CSQLStatement("update Material set lamda = 0, pho = 0 where Name = '甲'"));
        reset.ExecSQL();
        click("甲");
        ASSERT_EQ(form.TreeView1->currentItem()->text(0), QStringLiteral("甲"));
        {
            // The block closes the second connection before the form writes, so only its change
            // remains, not an open connection.
            CDbConnection other(QStringLiteral("other copy"));
            other.Open(m_materials.Connection().FileName());
            CDbQuery query(other);
            query.SetSQL(CSQLStatement(QStringLiteral("update Material set %1 where Name = '甲'").arg(QLatin1String(c.other))));
            query.ExecSQL();
        }
        form.Edit3->setFocus();
        // Selecting all first makes the typed 0.5 replace the 0 in the box instead of being added
        // to it.
        QTest::keyClick(form.Edit3, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.Edit3, QStringLiteral("0.5"));
        const SWritingOver settled = StoredBesideAnotherCopy(Dialogs(), c.answer, [&] {
            click("乙");
        });
        // %g gives 0.5 and 1800 without a trailing .0, so the text does not depend on how a double
        // is converted.
        EXPECT_EQ(Materials("select printf('%g|%g', lamda, pho) from Material where Name = '甲'"), QStringList{QString::fromUtf8(c.filed)});
        ASSERT_EQ(settled.Asked, c.answer != 0);
        if (c.answer) {
            EXPECT_EQ(settled.DefaultButton, 2) << "Enter would write over the other copy's value";
            EXPECT_TRUE(settled.Question.contains(QStringLiteral("基础材料“甲”")) &&
                        settled.Question.contains(QStringLiteral("显示时为0，文件中现为0.9，此处输入0.5")))
                << settled.Question.toStdString();
        } else {
            EXPECT_TRUE(settled.Notice.contains(QStringLiteral("密度(kg/m^3) 0 → 1800"))) << settled.Notice.toStdString();
        }
        click("甲");
        EXPECT_EQ(form.Edit4->text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(BaseMaterialForm, AnAirGapTypeKeepsTheStoredDensityAndShowsNone)
{
    TBaseMaterialForm form;
    form.show();
    AddMaterials(form, {QStringLiteral("砖")});
    form.Edit4->setText(QStringLiteral("1800"));
    form.Edit5->setText(QStringLiteral("1.05"));
    form.ComboBox1->setCurrentIndex(3);
    // The type change stored both typed values first. The boxes checked below differ from the row:
    // 比热's box reads 0 while cp is still 1.05.
    EXPECT_EQ(Materials("select pho, cp from Material where Name = '砖'"), QStringList{"1800|1.05"});
    EXPECT_FALSE(form.Edit4->isEnabled());
    EXPECT_EQ(form.Edit5->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("换热系数(W/m^2.℃):"));
}

TEST_F(BaseMaterialForm, DeletingACategoryDeletesItsMaterialsAfterTheQuestion)
{
    TBaseMaterialForm form;
    form.show();
    AddMaterials(form, {QStringLiteral("一"), QStringLiteral("二")});
    Select(form, QStringLiteral("测试分类"));
    Dialogs().InputAnswers = {QStringLiteral("子分类")};
    form.BMPButton3Click();
    Dialogs().InputAnswers = {QStringLiteral("三")};
    form.BMPButton1Click();
    const QString names = "('一', '二', '三')";
    ASSERT_EQ(Materials("select count(*) from Material where Name in " + names), QStringList{"3"});
    const QString before = Materials("select count(*) from tbl_tree").first();

    Select(form, QStringLiteral("测试分类"));
    // Answer 2 declines and must leave all three materials; answer 6 below confirms.
    Dialogs().MessageBoxAnswers = {2};
    form.DeleteNodeClick();
    EXPECT_EQ(Materials("select count(*) from Material where Name in " + names), QStringList{"3"});
    EXPECT_EQ(Dialogs().MessageBoxes.last().message,
              QStringLiteral("删除节点“测试分类”,该节点以及该节点下的材料信息\n将一并删除,是否继续?"));
    Dialogs().MessageBoxAnswers = {6};
    form.DeleteNodeClick();
    EXPECT_EQ(Materials("select count(*) from Material where Name in " + names), QStringList{"0"});
    // Five nodes go: 测试分类, 一, 二, 子分类 and 三. The material in the subcategory shows that the
    // deletion reaches below the first level.
    EXPECT_EQ(Materials("select count(*) from tbl_tree").first().toInt(), before.toInt() - 5);
    EXPECT_TRUE(form.TreeView1->findItems(QStringLiteral("一"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
}
