// Detailed construction replacement (TDetail_StructureRework) on a copy of the blank project: the
// filter by orientation and name part, the rows grouped by construction (an unknown one
// included), ticking by hand, and " 修改" with its count, its skips and its all-or-nothing write.
#include "tests/bulk/BulkFixture.h"

#include "bulk/TConstructionRows.h"
#include "bulk/TDetail_StructureRework.h"
#include "model/CEnvelopeElement.h"
#include "model/CNodeData.h"
#include "pages/TEleMaterialEdit.h"
#include "platform/core/Exception.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

namespace {
// The quotes would end a string literal if the name were spliced into SQL, so it is bound as a
// parameter here, and the tests check that it passes through the list, the write and the loaded
// element unchanged.
const QString kConcrete = QStringLiteral("钢筋'混凝土'墙");

// Two rooms of one storey: the first holds four outside walls facing different ways, the second
// two inside walls. Constructions 9201 and 9202 share a category and name, 9203 has its own, and
// 777 has no library row.
class DetailStructureRework : public BulkFixture
{
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        // Two records with one category and name, a third one, and walls using them and a
        // construction the library lacks.
        Exec(QStringLiteral("insert into OutsideWall_Lib (ID, Name, catergory) values (9201, '加气砼墙', '砌块'), "
                            "(9202, '加气砼墙', '砌块')"));
        m_project.ExecSQL(
            CSQLStatement("insert into OutsideWall_Lib (ID, Name, catergory) values (9203, ?, '混凝土')", {kConcrete}));
        m_room = Make(m_storey, 3);
        // The order of creation gives the captions 外墙1 to 外墙4 and the order of rows and IDs that
        // the tests expect. Directions 1, 5, 7 and 3 belong to boxes 1 (南), 3 (北), 0 (东) and 2
        // (西).
        m_south = Wall(1, 9201);
        m_north = Wall(5, 9202);
        m_east = Wall(7, 9203);
        m_lost = Wall(3, 777);
        CNodeData* other = Make(m_storey, 3);
        m_inside = Make(other, 13);
        // A given name is numbered too, so this one becomes 隔墙1 beside the default 内墙1, and the
        // name part 隔 tells the two apart.
        m_inside2 = Make(other, 13, QStringLiteral("隔墙"));
    }
    // An outside wall of the room facing the orientation, with the construction.
    CNodeData* Wall(int direction, int materialId)
    {
        CNodeData* wall = Make(m_room, 9);
        // The name column is left empty, which later tells a row the form has written from one it
        // left alone.
        Exec(QStringLiteral("update OutsideWall set Direction = %1, material_id = %2 where ID = %3")
                 .arg(direction)
                 .arg(materialId)
                 .arg(wall->GetElementId()));
        // The update changes the table without going through the node, so a loaded element is
        // released and the next LoadElement reads the new direction and construction.
        wall->ReleaseElements(false, true);
        return wall;
    }
    // Null means the element has no item in the tree, which is how the tests see that the name
    // part kept it out; an unticked element still has an item.
    static QTreeWidgetItem* ItemOf(const TDetail_StructureRework& form, const CNodeData* node)
    {
        for (QTreeWidgetItem* item : CBulkTree::Items(*form.CheckTreeView1))
            if (CBulkTree::NodeOf(item) == node)
                return item;
        return nullptr;
    }
    // Captions of the ticked elements, in tree order.
    static QStringList Ticked(const TDetail_StructureRework& form)
    {
        QStringList captions;
        for (QTreeWidgetItem* item : CBulkTree::Items(*form.CheckTreeView1)) {
            const CNodeData* node = CBulkTree::NodeOf(item);
            // The type test keeps items of other kinds, such as a parent room, out of the
            // captions.
            if (node && node->Type() == form.CurrentType() && TCheckTreeView::State(item) == 1)
                captions << node->Caption();
        }
        return captions;
    }
    // Each row as "<原材料> | <新材料> | <element IDs>".
    static QStringList Rows(const TDetail_StructureRework& form)
    {
        QStringList rows;
        for (int row = 0; row < form.ListView1->rowCount(); ++row) {
            QStringList ids;
            for (int id : form.Row(row).ElementIds)
                ids << QString::number(id);
            // The first part is the construction the elements had, the second the one chosen for
            // them; they are equal until another is picked.
            rows << form.ListView1->Text(row) + " | " + form.ListView1->Construction(row) + " | " + ids.join(',');
        }
        return rows;
    }
    static QString Id(const CNodeData* node) { return QString::number(node->GetElementId()); }
    // Gives the ID and the stored name as one string, such as "9203 " for an empty name. In SQL a
    // null on either side makes the joined value null, so that expectation also needs the name to
    // be empty, not null.
    QString Construction(const CNodeData* wall)
    {
        return Column(QStringLiteral("select material_id || ' ' || OutsideWallName from OutsideWall where ID = %1")
                          .arg(wall->GetElementId()))
            .value(0);
    }

    CNodeData* m_room = nullptr;
    CNodeData* m_south = nullptr;
    CNodeData* m_north = nullptr;
    CNodeData* m_east = nullptr;
    CNodeData* m_lost = nullptr;
    CNodeData* m_inside = nullptr;
    CNodeData* m_inside2 = nullptr;
};
} // namespace

TEST_F(DetailStructureRework, OutsideWallsAreTickedAndGroupedByTheirConstruction)
{
    TDetail_StructureRework form;
    form.FormShow();
    EXPECT_EQ(form.Element_Box->currentText(), QStringLiteral("外墙"));
    EXPECT_EQ(form.Element_Box->itemText(16), QStringLiteral("地下室外墙"));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(form.Orientations.Box(i)->isEnabled()) << i;
    // Outside walls use the first eight boxes, which is why the loops over the boxes stop at 8 in
    // the filter test.
    EXPECT_FALSE(form.Orientations.Box(8)->isEnabled());
    EXPECT_TRUE(form.CheckTreeView1->isEnabled());

    EXPECT_EQ(Ticked(form), (QStringList{"外墙1", "外墙2", "外墙3", "外墙4"}));
    // 9201 and 9202 share category and name: one row.
    EXPECT_EQ(Rows(form), (QStringList{"砌块:加气砼墙 | 砌块:加气砼墙 | " + Id(m_south) + ',' + Id(m_north),
                                       "混凝土:" + kConcrete + " | 混凝土:" + kConcrete + " | " + Id(m_east),
                                       "未知:777 | 未知:777 | " + Id(m_lost)}));
    EXPECT_EQ(Dialogs().ProgressTitles.value(0), QStringLiteral("请稍候......"));
    EXPECT_EQ(Dialogs().OpenProgress, 0);
}

TEST_F(DetailStructureRework, FilterByOrientationAndNamePart)
{
    struct SCase
    {
        const char* Name;
        QList<int> UntickedBoxes; // box indexes: 0 东, 1 南, 2 西, 3 北
        QStringList Ticked;
    };
    // Unticking boxes 0 and 2 drops 外墙3 (direction 7) and 外墙4 (direction 3). Name part and
    // orientation must both match: 外墙2 faces direction 5, so 墙2 finds nothing once box 3 is
    // unticked.
    const SCase cases[] = {
        {"", {0, 1, 2, 3, 4, 5, 6, 7}, {}},
        {"", {0, 2}, {"外墙1", "外墙2"}},
        {"墙2", {}, {"外墙2"}},
        {"墙2", {3}, {}},
        // Wildcards and quotes of the name part are plain text.
        {"墙_", {}, {}},
        {"%", {}, {}},
        {"'", {}, {}},
    };
    TDetail_StructureRework form;
    form.FormShow();
    for (const SCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.Name)).arg(c.UntickedBoxes.size()).toStdString());
        form.NodeName->setText(QString::fromUtf8(c.Name));
        // One form serves all the cases, so each box is set either way and nothing carries over
        // from the case before.
        for (int i = 0; i < 8; ++i)
            form.Orientations.Box(i)->setChecked(!c.UntickedBoxes.contains(i));
        form.BMPButton3Click();
        EXPECT_EQ(Ticked(form), c.Ticked);
        // One row is enough because the cases that find walls find 外墙1 and 外墙2, which share a row;
        // a case that also finds 外墙3 would need 2.
        EXPECT_EQ(form.ListView1->rowCount(), c.Ticked.isEmpty() ? 0 : 1);
    }
    form.NodeName->clear();
    for (int i = 0; i < 8; ++i)
        form.Orientations.Box(i)->setChecked(false);
    // The -1 keeps the list valid SQL with no box ticked, and no wall has that direction, so
    // nothing is found.
    EXPECT_EQ(form.FilterStatement().Text, QStringLiteral("select ID from OutsideWall where Direction in (-1)"));
    form.Orientations.Box(1)->setChecked(true);
    form.Orientations.Box(3)->setChecked(true);
    form.NodeName->setText(QStringLiteral("外"));
    // Boxes 1 and 3 add directions 1 and 5 after the -1. The name part travels as a bound value,
    // and the escape clause lets % and _ in it be matched literally.
    EXPECT_EQ(form.FilterStatement().Text,
              QStringLiteral("select ID from OutsideWall where Direction in (-1,1,5) AND Name like ? escape '\\'"));
    EXPECT_EQ(form.FilterStatement().Values, QVariantList{QStringLiteral("%外%")});
}

TEST_F(DetailStructureRework, InsideWallsHaveNoOrientationAndTheNamePartFillsTheTree)
{
    TDetail_StructureRework form;
    form.FormShow();
    // Unticked before the kind changes, to show that an orientation left over from outside walls
    // does not narrow the inside walls.
    form.Orientations.Box(1)->setChecked(false);
    form.Element_Box->setCurrentIndex(4);
    ASSERT_EQ(form.CurrentType(), 13);
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(form.Orientations.Box(i)->isEnabled()) << i;
    EXPECT_EQ(form.FilterStatement().Text, QStringLiteral("select ID from InsideWall"));
    EXPECT_EQ(Ticked(form), (QStringList{"内墙1", "隔墙1"}));

    form.NodeName->setText(QStringLiteral("隔"));
    form.BMPButton3Click();
    EXPECT_EQ(Ticked(form), QStringList{"隔墙1"});
    // A new kind fills the tree with the elements that contain the name part only; none at all
    // leaves nothing to change.
    form.Element_Box->setCurrentIndex(0);
    // The name part is still 隔, which none of 外墙1 to 外墙4 contains, so the tree has nothing to
    // offer.
    EXPECT_FALSE(form.CheckTreeView1->isEnabled());
    EXPECT_FALSE(form.FlatButton2->isEnabled());
    EXPECT_EQ(ItemOf(form, m_south), nullptr);
    form.Element_Box->setCurrentIndex(4);
    EXPECT_EQ(ItemOf(form, m_inside), nullptr);
    EXPECT_NE(ItemOf(form, m_inside2), nullptr);
    EXPECT_TRUE(form.FlatButton2->isEnabled());
}

TEST_F(DetailStructureRework, TickingByHandMovesTheElementIntoItsRow)
{
    TDetail_StructureRework form;
    form.FormShow();
    form.Orientations.Box(3)->setChecked(false); // 北
    form.BMPButton3Click();
    ASSERT_EQ(Rows(form).value(0), "砌块:加气砼墙 | 砌块:加气砼墙 | " + Id(m_south));

    QTreeWidgetItem* north = ItemOf(form, m_north);
    // The handler acts on the state the item had before the click: an unticked item is added to
    // its row, a ticked one is taken out. Setting the state first therefore fixes which way the
    // call goes.
    form.CheckTreeView1->SetCheck(north, false);
    form.CheckTreeView1ManualStatueChanged(north);
    EXPECT_EQ(Rows(form).value(0), "砌块:加气砼墙 | 砌块:加气砼墙 | " + Id(m_south) + ',' + Id(m_north));

    QTreeWidgetItem* east = ItemOf(form, m_east);
    form.CheckTreeView1->SetCheck(east, true);
    form.CheckTreeView1ManualStatueChanged(east);
    // The east wall was alone in the concrete row, so that row goes and 未知:777 moves up from index
    // 2 to 1.
    EXPECT_EQ(form.ListView1->rowCount(), 2);
    EXPECT_EQ(form.ListView1->Text(1), QStringLiteral("未知:777"));
}

TEST_F(DetailStructureRework, ChangedRowsAreWrittenCountedAndListedAnew)
{
    // Loaded beforehand so that the node holds an element with the old construction when the write
    // happens.
    auto* south = dynamic_cast<CEnvelopeElement*>(m_south->LoadElement());
    ASSERT_NE(south, nullptr);
    ASSERT_EQ(south->material_id, 9201);
    TDetail_StructureRework form;
    form.FormShow();

    // Nothing chosen: nothing written, nothing said.
    form.ListView1->SetTicked(0, true);
    // Row 0 is ticked, but its new construction still equals the old one, so it counts as
    // unchanged.
    form.FlatButton2Click();
    EXPECT_TRUE(Dialogs().Messages.isEmpty());

    // 砌块 and the unknown row get the concrete; the concrete row itself is ticked but unchanged.
    for (int row : {0, 2}) {
        // The row must be selected first, since the value set in the editor goes to the selected
        // row.
        form.ListView1->selectRow(row);
        EXPECT_FALSE(form.Panel1->isHidden());
        form.EleMaterialEdit1->SetValue(9203, QStringLiteral("混凝土"), kConcrete);
        form.ListView1->SetTicked(row, true);
    }
    form.ListView1->SetTicked(1, true);
    EXPECT_EQ(form.ListView1->Construction(2), "混凝土:" + kConcrete);
    EXPECT_EQ(form.ListView1->Text(2), QStringLiteral("未知:777"));
    // Bringing the minimised program back keeps the kind, the ticks and the constructions chosen.
    Restore(form);
    form.FlatButton2Click();

    // Two walls of the 砌块 row and one of the unknown row make 3; the ticked concrete row adds
    // nothing.
    EXPECT_EQ(Dialogs().Messages, QStringList{"成功修改了3个围护结构"});
    for (const CNodeData* wall : {m_south, m_north, m_lost})
        EXPECT_EQ(Construction(wall), "9203 " + kConcrete);
    // The unchanged row was not written: its name column is still the fixture's empty one.
    EXPECT_EQ(Construction(m_east), QStringLiteral("9203 "));
    EXPECT_EQ(Rows(form), QStringList{"混凝土:" + kConcrete + " | 混凝土:" + kConcrete + " | " + Id(m_south) + ',' +
                                      Id(m_north) + ',' + Id(m_east) + ',' + Id(m_lost)});
    EXPECT_TRUE(form.Panel1->isHidden());
    // The write released the element loaded at the start, so the old pointer must not be used
    // again and is fetched anew.
    EXPECT_EQ(m_south->Element(), nullptr);
    south = dynamic_cast<CEnvelopeElement*>(m_south->LoadElement());
    EXPECT_EQ(south->material_id, 9203);
    EXPECT_EQ(south->MaterialName, kConcrete);
    EXPECT_EQ(Dialogs().OpenProgress, 0);
}

TEST_F(DetailStructureRework, AFailingElementKeepsNothing)
{
    auto* south = dynamic_cast<CEnvelopeElement*>(m_south->LoadElement());
    ASSERT_NE(south, nullptr);
    const QString before = Construction(m_south);
    // Refusing the second wall of row 0 leaves room for the first to be updated before the
    // failure, so a write without a rollback would show on the south wall.
    Exec(QStringLiteral("create temp trigger refuse before update on OutsideWall when old.ID = %1 "
                        "begin select raise(abort, 'refused'); end")
             .arg(m_north->GetElementId()));
    TDetail_StructureRework form;
    form.FormShow();
    form.ListView1->selectRow(0);
    form.EleMaterialEdit1->SetValue(9203, QStringLiteral("混凝土"), kConcrete);
    form.ListView1->SetTicked(0, true);
    EXPECT_THROW(form.FlatButton2Click(), Exception);
    EXPECT_EQ(Construction(m_south), before);
    // The element must agree with the table: neither may keep 9203 after the failure.
    EXPECT_EQ(dynamic_cast<CEnvelopeElement*>(m_south->LoadElement())->material_id, 9201);
    EXPECT_TRUE(Dialogs().Messages.isEmpty());
    EXPECT_EQ(Dialogs().OpenProgress, 0);
}
