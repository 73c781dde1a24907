#include "tests/library/forms/LibraryFormsFixture.h"

#include "calclib/dizedozev.h"
#include "library/CHvacData.h"
#include "library/CMaterialNode.h"
#include "library/CWallParameters.h"
#include "library/forms/CMaterialTree.h"
#include "library/forms/TBaseEdit.h"
#include "library/forms/TTLibManageForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "library/forms/TTMaterial_Wall.h"
#include "platform/core/CDbQuery.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>

namespace {
constexpr int kInnerFilm = 91;  // 内表面, 8.7 W/(m²·℃)
constexpr int kOuterFilm = 93;  // 外表面(冬季), 23 W/(m²·℃)
constexpr int kConcrete = 1;    // 钢筋混凝土: λ 1.74, ρ 2500, c 0.92
constexpr int kBrick = 32;      // 重砂浆砌筑粘土砖砌体: λ 0.81, ρ 1800, c 1.05
constexpr int kMortar = 27;     // 水泥砂浆: λ 0.93
constexpr int kXps = 54;        // 挤塑聚苯板(XPS): 50 mm, λ 0.03

class LayerEditor : public LibraryFormsFixture
{
protected:
    // A construction of the project's outside-wall library without layers.
    int NewProjectWall(const QString& name)
    {
        ExecProject(QStringLiteral("insert into OutsideWall_Lib (Name, catergory, K_S, K_W, D) values ('%1', '测试', 9, 9, 9)")
                        .arg(name));
        return ProjectColumn(QStringLiteral("select max(ID) from OutsideWall_Lib")).value(0).toInt();
    }
    double ProjectReal(const QString& sql) { return ProjectColumn(sql).value(0).toDouble(); }

    std::unique_ptr<TBaseEdit> Editor(int id, int source = 1)
    {
        auto editor = std::make_unique<TBaseEdit>(nullptr, kOutsideWall, QStringLiteral("墙"), id);
        editor->Source = source;
        editor->LoadLayers();
        editor->show();
        return editor;
    }
    // Chooses the base material of the type in the tree, optionally with another thickness, and
    // takes it into the layers.
    static void Take(TBaseEdit& editor, int type, int materialId, const QString& thickness = QString())
    {
        editor.ComboBox1->setCurrentIndex(type);
        editor.ComboBox1Change();
        for (QTreeWidgetItemIterator it(editor.TreeView1); *it; ++it)
            if (CMaterialTree::ImageOf(*it) == CMaterialTree::ImageMaterial &&
                CMaterialTree::DataOf(*it).dataId == materialId)
                editor.TreeView1->setCurrentItem(*it);
        ASSERT_EQ(CMaterialTree::DataOf(editor.TreeView1->currentItem()).dataId, materialId);
        if (!thickness.isEmpty())
            editor.Edit2->setText(thickness);
        editor.BMPButton2Click();
    }
    // Inner surface layer, the general material, outer surface layer.
    static void TakeWall(TBaseEdit& editor, int materialId, const QString& thickness)
    {
        Take(editor, 1, kInnerFilm);
        Take(editor, 0, materialId, thickness);
        Take(editor, 2, kOuterFilm);
    }
    // Text typed by the user (not set by the program).
    static void Type(TControlEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->textEdited(text);
    }
    static QStringList Names(const TBaseEdit& editor)
    {
        QStringList names;
        for (const CItemData& layer : editor.Layers())
            names << layer.Name;
        return names;
    }
    QStringList StoredOrder(int id)
    {
        return ProjectColumn(
            QStringLiteral("select Name from Material_detail where StructID = %1 and Type = 0 order by ItemIndex").arg(id));
    }
};

SWallParameters Direct(std::vector<float> t, std::vector<float> l, std::vector<float> r, std::vector<float> c)
{
    std::vector<float> a(t.size(), 1.0f);
    SWallParameters p;
    Get_WallParameters_D_Multiplier(static_cast<int32_t>(t.size()), t.data(), l.data(), a.data(), r.data(), c.data(),
                                    &p.Deta, &p.K, &p.Beta, &p.Nu, &p.Xi, &p.NuInner, &p.XiInner, &p.D);
    return p;
}
} // namespace

TEST_F(LayerEditor, ThreeLayerWallIsComputedStoredAndReopened)
{
    const int id = NewProjectWall(QStringLiteral("三层测试墙"));
    {
        auto editor = Editor(id);
        EXPECT_TRUE(editor->Layers().empty());
        Take(*editor, 1, kInnerFilm);
        Take(*editor, 2, kOuterFilm);
        Take(*editor, 0, kConcrete, QStringLiteral("200"));
        // The general layer lands between the two surface layers.
        ASSERT_EQ(editor->Layers().size(), 3u);
        EXPECT_EQ(editor->Layers()[1].Name, QStringLiteral("钢筋混凝土"));
        EXPECT_EQ(editor->ListBox1->item(1)->text(), QStringLiteral("钢筋混凝土[一般材料]"));
        editor->BMPButton1Click();
        EXPECT_EQ(editor->result(), mrOk);
        EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
    }
    const SWallParameters expected = Direct({0, 200, 0}, {8.7f, 1.74f, 23}, {0, 2500, 0}, {0, 0.92f, 0});
    EXPECT_EQ(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)),
              StoredReal(expected.K));
    EXPECT_EQ(ProjectReal(QStringLiteral("select K_W from OutsideWall_Lib where ID = %1").arg(id)),
              StoredReal(expected.K));
    EXPECT_EQ(ProjectReal(QStringLiteral("select D from OutsideWall_Lib where ID = %1").arg(id)), StoredReal(expected.D));
    EXPECT_EQ(ProjectReal(QStringLiteral("select Deta from OutsideWall_Lib where ID = %1").arg(id)), 200.0);
    // By hand (GB 50176): R = 1/8.7 + 0.2/1.74 + 1/23 = 0.27336, K = 3.658;
    // S = 0.2697·√(1.74·2500·0.92) = 17.06, D = 0.11494·17.06 = 1.961.
    EXPECT_NEAR(expected.K, 3.658, 0.002);
    EXPECT_NEAR(expected.D, 1.961, 0.003);

    auto reopened = Editor(id);
    EXPECT_EQ(Names(*reopened), (QStringList{QStringLiteral("内表面(墙、地面、平整顶棚或肋高比h/s≤0.3的顶棚)"),
                                             QStringLiteral("钢筋混凝土"),
                                             QStringLiteral("外表面(冬季：外墙、屋顶、与室外空气直接接触的表面)")}));
    EXPECT_EQ(reopened->Edit3->text(), QStringLiteral("8.7"));
}

TEST_F(LayerEditor, AShippedConstructionRecomputesToItsStoredValues)
{
    CDbQuery system(m_sysParam.ADOConnection2);
    system.SetSQL(CSQLStatement("select * from OutsideWall_Lib where ID = 1"));
    system.Open();
    ASSERT_EQ(system.RecordCount(), 1);
    CHvacData bag;
    auto editor = std::make_unique<TBaseEdit>(nullptr, kOutsideWall, system.AsString("Name"), 1);
    editor->Source = 0;
    editor->WriteToLibrary = false;
    editor->ResultValues = &bag;
    editor->LoadLayers();
    EXPECT_GE(editor->Layers().size(), 3u);
    editor->BMPButton1Click();
    ASSERT_EQ(editor->result(), mrOk);
    for (const char* column : {"Deta", "K_S", "K_W", "Beta", "D", "v_S", "v_W", "Kesi_S", "Kesi_W", "vn_S", "vn_W",
                               "Kesin_S", "Kesin_W"}) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(bag.Values.contains(column));
        EXPECT_EQ(bag.Values.value(column).toDouble(), system.AsDouble(column));
    }
    // WriteToLibrary off: the row is the shipped one still.
    system.Open();
    EXPECT_EQ(system.AsDouble("K_S"), bag.Values.value("K_S").toDouble());
}

TEST_F(LayerEditor, LayersThatCannotBeComputedAreNamedAndNothingIsStored)
{
    const int id = NewProjectWall(QStringLiteral("坏墙"));
    {
        auto editor = Editor(id);
        TakeWall(*editor, kBrick, QStringLiteral("240"));
    }
    const struct
    {
        const char* change;
        const char* message;
    } cases[] = {
        {"deta = 0", "第2层“重砂浆砌筑粘土砖砌体”的厚度必须大于0"},
        {"deta = -20", "第2层“重砂浆砌筑粘土砖砌体”的厚度必须大于0"},
        {"lamda = 0", "第2层“重砂浆砌筑粘土砖砌体”的导热系数必须大于0"},
        {"lamda = -0.81", "第2层“重砂浆砌筑粘土砖砌体”的导热系数必须大于0"},
        {"Multiplier = 0", "第2层“重砂浆砌筑粘土砖砌体”的修正系数必须大于0"},
        {"pho = -1", "第2层“重砂浆砌筑粘土砖砌体”的密度和比热不能为负"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ExecProject(QStringLiteral("update Material_detail set deta = 240, lamda = 0.81, pho = 1800, Multiplier = 1 "
                                   "where StructID = %1 and ComType = 0")
                        .arg(id));
        ExecProject(
            QStringLiteral("update Material_detail set %1 where StructID = %2 and ComType = 0").arg(c.change).arg(id));
        Dialogs().MessageBoxes.clear();
        CHvacData bag;
        auto editor = Editor(id);
        editor->ListBox1->setCurrentRow(2); // the brick's boxes are not what is shown
        editor->ResultValues = &bag;
        editor->BMPButton1Click();
        EXPECT_NE(editor->result(), mrOk);
        EXPECT_TRUE(editor->isVisible());
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes.first().message, QString::fromUtf8(c.message));
        EXPECT_TRUE(bag.Values.isEmpty());
        EXPECT_EQ(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)), 9.0);
    }
}

TEST_F(LayerEditor, AConstructionWithoutLayersIsNotComputedAndKeepsItsValues)
{
    const int id = NewProjectWall(QStringLiteral("空墙"));
    CHvacData bag;
    auto editor = Editor(id);
    editor->ResultValues = &bag;
    QTest::mouseClick(editor->BMPButton1, Qt::LeftButton);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes.first().message, QStringLiteral("该构造没有材料层，无法计算"));
    EXPECT_TRUE(bag.Values.isEmpty());
    EXPECT_EQ(ProjectColumn(QStringLiteral("select K_S||','||K_W||','||D||','||Deta from OutsideWall_Lib where ID = %1")
                                .arg(id)),
              QStringList{"9.0,9.0,9.0,0.0"});
}

TEST_F(LayerEditor, ABoxWithoutANumberIsNamedAndTheLayerKeepsItsValues)
{
    const int id = NewProjectWall(QStringLiteral("输入墙"));
    auto editor = Editor(id);
    TakeWall(*editor, kBrick, QStringLiteral("240"));
    editor->ListBox1->setCurrentRow(1);
    ASSERT_EQ(editor->ShownLayerId(), editor->Layers()[1].ID);
    Dialogs().MessageBoxes.clear();
    Type(editor->Edit2, QStringLiteral("24o"));
    editor->ListBox1->setCurrentRow(0);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("“材料层厚度(mm)”的内容“24o”不是有效的数字")));
    EXPECT_EQ(editor->ListBox1->currentRow(), 1); // the layer stays shown with the text
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("24o"));
    EXPECT_EQ(ProjectReal(QStringLiteral("select deta from Material_detail where ID = %1").arg(editor->ShownLayerId())),
              240.0);
    // Neither computing nor closing writes it or goes on.
    editor->BMPButton1Click();
    editor->reject();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)), 9.0);
    // Corrected, the typed value is written on closing: edits are kept.
    Type(editor->Edit2, QStringLiteral("370"));
    editor->reject();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(ProjectReal(QStringLiteral("select deta from Material_detail where ID = %1").arg(editor->ShownLayerId())),
              370.0);
}

// By hand: a thickness typed for a layer, then a base material picked and added, the wall
// computed. The typed 30 mm goes into the layer before the material takes the boxes:
// R = 1/8.7 + 0.030/0.030 + 0.020/0.93 + 1/23 = 1.17993 m²·℃/W, K = 0.8475; with the 50 mm
// the layer held, K would be 1/1.84659 = 0.5415.
TEST_F(LayerEditor, AThicknessTypedBeforeAnotherMaterialIsAddedGoesIntoItsLayer)
{
    const int id = NewProjectWall(QStringLiteral("保温墙"));
    {
        auto editor = Editor(id);
        TakeWall(*editor, kXps, QString());
        ASSERT_EQ(editor->Layers().size(), 3u);
    }
    auto editor = Editor(id);
    QListWidget* list = editor->ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(editor->Edit2->text(), QStringLiteral("50"));
    QTest::mouseClick(editor->Edit2, Qt::LeftButton);
    QTest::keyClick(editor->Edit2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor->Edit2, QStringLiteral("30"));
    QTest::keyClick(editor->Edit2, Qt::Key_Tab);
    QTreeWidgetItem* mortar = nullptr;
    for (QTreeWidgetItemIterator it(editor->TreeView1); *it; ++it)
        if (CMaterialTree::ImageOf(*it) == CMaterialTree::ImageMaterial &&
            CMaterialTree::DataOf(*it).dataId == kMortar)
            mortar = *it;
    ASSERT_NE(mortar, nullptr);
    for (QTreeWidgetItem* up = mortar->parent(); up; up = up->parent())
        editor->TreeView1->expandItem(up);
    editor->TreeView1->scrollToItem(mortar);
    QTest::mouseClick(editor->TreeView1->viewport(), Qt::LeftButton, {},
                      editor->TreeView1->visualItemRect(mortar).center());
    ASSERT_EQ(editor->ControlEdit1->text(), QStringLiteral("水泥砂浆"));
    QTest::mouseClick(editor->BMPButton2, Qt::LeftButton);
    QTest::mouseClick(editor->BMPButton1, Qt::LeftButton);
    ASSERT_EQ(editor->result(), mrOk);
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());

    EXPECT_EQ(
        ProjectColumn(QStringLiteral("select Name || '|' || deta from Material_detail where StructID = %1 "
                                     "and ComType = 0 order by ItemIndex")
                          .arg(id)),
        QStringList({QStringLiteral("挤塑聚苯板(XPS)|30.0"), QStringLiteral("水泥砂浆|20.0")}));
    EXPECT_NEAR(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)), 0.8475,
                0.006);
    EXPECT_EQ(ProjectReal(QStringLiteral("select Deta from OutsideWall_Lib where ID = %1").arg(id)), 50.0);
}

// The captions and boxes follow the layer shown, not the material type chosen on the right: the
// inner surface layer shown first is a heat-exchange coefficient whatever the type box reads.
TEST_F(LayerEditor, TheBoxesAreLabelledAfterTheLayerTheyShow)
{
    const int id = NewProjectWall(QStringLiteral("标签墙"));
    {
        auto editor = Editor(id);
        TakeWall(*editor, kBrick, QStringLiteral("240"));
    }
    auto editor = Editor(id);
    ASSERT_EQ(editor->ListBox1->currentRow(), 0);
    EXPECT_EQ(editor->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(editor->Edit3->text(), QStringLiteral("8.7"));
    EXPECT_EQ(editor->Label3->text(), QStringLiteral("换热系数(W/m^2.℃):"));
    EXPECT_EQ(editor->Label9->text(), QStringLiteral("换热修正系数:"));
    EXPECT_FALSE(editor->Edit4->isEnabled());
    QListWidget* list = editor->ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(editor->Label3->text(), QStringLiteral("导热系数(W/m.℃):"));
    EXPECT_TRUE(editor->Edit4->isEnabled());
}

TEST_F(LayerEditor, ABaseMaterialChosenGoesIntoTheShownLayerOnlyWhenAnotherLayerIsShown)
{
    const int id = NewProjectWall(QStringLiteral("浏览墙"));
    {
        auto editor = Editor(id);
        TakeWall(*editor, kBrick, QStringLiteral("240"));
    }
    const QString layerName =
        QStringLiteral("select Name from Material_detail where StructID = %1 and ComType = 0").arg(id);
    ExecProject(QStringLiteral("update Material_detail set Multiplier = 0.9 where StructID = %1").arg(id));
    auto choose = [](TBaseEdit& editor) {
        for (QTreeWidgetItemIterator it(editor.TreeView1); *it; ++it)
            if (CMaterialTree::DataOf(*it).dataId == kConcrete)
                editor.TreeView1->setCurrentItem(*it);
    };
    // Browsing the tree and then computing or closing leaves the shown layer as stored.
    {
        auto editor = Editor(id);
        editor->ListBox1->setCurrentRow(1);
        choose(*editor);
        EXPECT_EQ(editor->ControlEdit1->text(), QStringLiteral("钢筋混凝土"));
        EXPECT_EQ(editor->ControlEdit9->text(), QStringLiteral("1"));
        editor->BMPButton1Click();
        EXPECT_EQ(editor->result(), mrOk);
    }
    EXPECT_EQ(ProjectColumn(layerName),
              QStringList{QStringLiteral("重砂浆砌筑粘土砖砌体")});
    // Showing another layer writes the chosen base material into the one that was shown.
    auto editor = Editor(id);
    editor->ListBox1->setCurrentRow(1);
    choose(*editor);
    editor->ListBox1->setCurrentRow(0);
    EXPECT_EQ(ProjectColumn(QStringLiteral("select Name || '|' || deta || '|' || Multiplier from Material_detail "
                                           "where StructID = %1 and ComType = 0")
                                .arg(id)),
              QStringList{QStringLiteral("钢筋混凝土|120.0|1.0")});
    EXPECT_EQ(editor->ListBox1->item(1)->text(), QStringLiteral("钢筋混凝土[一般材料]"));
}

TEST_F(LayerEditor, AFailureWhileStoringTheResultsLeavesTheRowAndTheBagUntouched)
{
    const int id = NewProjectWall(QStringLiteral("失败墙"));
    auto editor = Editor(id);
    TakeWall(*editor, kConcrete, QStringLiteral("200"));
    ExecProject(QStringLiteral("create trigger refuse_k before update of K_W on OutsideWall_Lib "
                               "begin select raise(abort, '拒绝写入'); end"));
    CHvacData bag;
    editor->ResultValues = &bag;
    Dialogs().MessageBoxes.clear();
    editor->BMPButton1Click();
    EXPECT_NE(editor->result(), mrOk);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("拒绝写入")));
    EXPECT_TRUE(bag.Values.isEmpty());
    EXPECT_EQ(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)), 9.0);
    EXPECT_EQ(ProjectReal(QStringLiteral("select D from OutsideWall_Lib where ID = %1").arg(id)), 9.0);
}

TEST_F(LayerEditor, LayersKeepTheSurfaceLayersOutermost)
{
    const int id = NewProjectWall(QStringLiteral("顺序墙"));
    auto editor = Editor(id);
    Take(*editor, 0, kBrick);
    Take(*editor, 0, kMortar);
    EXPECT_EQ(Names(*editor), (QStringList{QStringLiteral("重砂浆砌筑粘土砖砌体"), QStringLiteral("水泥砂浆")}));
    Take(*editor, 2, kOuterFilm);
    Take(*editor, 1, kInnerFilm);
    Take(*editor, 0, kConcrete);
    const QString inner = QStringLiteral("内表面(墙、地面、平整顶棚或肋高比h/s≤0.3的顶棚)");
    const QString outer = QStringLiteral("外表面(冬季：外墙、屋顶、与室外空气直接接触的表面)");
    const QStringList order = {inner, QStringLiteral("重砂浆砌筑粘土砖砌体"), QStringLiteral("水泥砂浆"),
                               QStringLiteral("钢筋混凝土"), outer};
    EXPECT_EQ(Names(*editor), order);
    EXPECT_EQ(StoredOrder(id), order);

    // Moves never pass a surface layer.
    const struct
    {
        int row;
        bool up;
    } refused[] = {{1, true}, {4, true}, {0, false}, {3, false}};
    for (const auto& r : refused) {
        editor->ListBox1->setCurrentRow(r.row);
        r.up ? editor->BMPButton6Click() : editor->BMPButton7Click();
        EXPECT_EQ(Names(*editor), order) << r.row;
    }
    editor->ListBox1->setCurrentRow(3);
    editor->BMPButton6Click();
    EXPECT_EQ(editor->ListBox1->currentRow(), 2);
    EXPECT_EQ(StoredOrder(id), (QStringList{inner, QStringLiteral("重砂浆砌筑粘土砖砌体"), QStringLiteral("钢筋混凝土"),
                                            QStringLiteral("水泥砂浆"), outer}));

    // Another inner surface layer asks; No keeps the layers, Yes overwrites the name and values only.
    Dialogs().MessageBoxAnswers = {2};
    Take(*editor, 1, 92);
    EXPECT_EQ(editor->Layers().front().Name, inner);
    EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("已经含有内表面的材料\n是否覆盖?"));
    Dialogs().MessageBoxAnswers = {6};
    Take(*editor, 1, 92);
    EXPECT_EQ(editor->Layers().front().Name, QStringLiteral("内表面(有肋状突出物的顶棚，h/s>0.3)"));
    EXPECT_EQ(editor->Layers().front().MaterialID, kInnerFilm);
    EXPECT_EQ(ProjectReal(QStringLiteral("select lamda from Material_detail where ID = %1").arg(editor->Layers()[0].ID)),
              7.6);
    EXPECT_EQ(ProjectColumn(QStringLiteral("select count(*) from MaterialEdit where struct_id = %1").arg(id)),
              QStringList{"7"});

    // Removing the first layer shows the new first one; removing every layer leaves an empty list.
    editor->ListBox1->setCurrentRow(0);
    editor->BMPButton3Click();
    EXPECT_EQ(editor->ListBox1->currentRow(), 0);
    EXPECT_EQ(editor->ShownLayerId(), editor->Layers()[0].ID);
    while (!editor->Layers().empty())
        editor->BMPButton3Click();
    EXPECT_EQ(editor->ListBox1->count(), 0);
    EXPECT_TRUE(StoredOrder(id).isEmpty());
}

TEST_F(LayerEditor, MoreLayersThanTheLibraryReadsAreRefusedWithAMessage)
{
    const int id = NewProjectWall(QStringLiteral("厚墙"));
    for (int i = 0; i < kMaxWallLayers; ++i)
        ExecProject(QStringLiteral("insert into Material_detail (StructID, MaterialID, Type, ComType, Name, deta, lamda, "
                                   "pho, cp, ItemIndex, Multiplier) values (%1, 27, 0, 0, '砂浆', 10, 0.93, 1800, 1.05, %2, 1)")
                        .arg(id)
                        .arg(i));
    auto editor = Editor(id);
    ASSERT_EQ(editor->Layers().size(), static_cast<size_t>(kMaxWallLayers));
    Take(*editor, 0, kMortar);
    EXPECT_EQ(editor->Layers().size(), static_cast<size_t>(kMaxWallLayers));
    EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("一个构造最多149层材料，不能再添加"));

    ExecProject(QStringLiteral("insert into Material_detail (StructID, MaterialID, Type, ComType, Name, deta, lamda, "
                               "pho, cp, ItemIndex, Multiplier) values (%1, 27, 0, 0, '砂浆', 10, 0.93, 1800, 1.05, 149, 1)")
                    .arg(id));
    editor->BMPButton1Click();
    EXPECT_NE(editor->result(), mrOk);
    EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("构造有150层材料，计算最多只能取149层"));
    EXPECT_EQ(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)), 9.0);
}

TEST_F(LayerEditor, TheRecordFrameTakesTheResultsIntoItsBoxesAndLeavesTheRow)
{
    auto form = Manager(kOutsideWall);
    CMaterialNode* system = form->TMaterialTreeFrame1->GetSystemRoot();
    CMaterialNode* record = Record(system, QStringLiteral("240粘土砖墙(内外抹灰)"));
    ASSERT_TRUE(record);
    form->TMaterialTreeFrame1->SelectNode(record);
    auto* wall = static_cast<TTMaterial_Wall*>(form->RecordFrame);
    auto* k = qobject_cast<TControlEdit*>(wall->ControlOf(QStringLiteral("K_S")));
    const QString shownK = k->text();
    CDbQuery row(m_sysParam.ADOConnection2);
    row.SetSQL(CSQLStatement("select K_S from OutsideWall_Lib where ID = ?", {record->ID}));
    row.Open();
    const double storedK = row.AsDouble("K_S");
    row.Close();
    k->setText(QStringLiteral("1"));
    QStringList layers;
    QTimer::singleShot(0, [&layers] {
        auto* editor = qobject_cast<TBaseEdit*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        for (const CItemData& layer : editor->Layers())
            layers << layer.Name;
        editor->BMPButton1Click();
        if (editor->isVisible())
            editor->reject();
    });
    wall->Button8Click();
    EXPECT_GE(layers.size(), 3);
    EXPECT_EQ(k->text(), shownK); // the shipped value, recomputed, with two decimals
    row.Open();
    EXPECT_EQ(row.AsDouble("K_S"), storedK);
}

TEST_F(LayerEditor, AMissingBaseMaterialFileIsToldAndTheLayersStayComputable)
{
    ASSERT_TRUE(QFile::remove(m_folder.File(QStringLiteral("lib/Material.mdb"))));
    const int id = NewProjectWall(QStringLiteral("无材料库墙"));
    ExecProject(QStringLiteral("insert into Material_detail (StructID, MaterialID, Type, ComType, Name, deta, lamda, pho, "
                               "cp, ItemIndex, Multiplier) values (%1, 27, 0, 0, '砂浆', 20, 0.93, 1800, 1.05, 0, 1)")
                    .arg(id));
    auto editor = Editor(id);
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("Material.mdb")));
    EXPECT_EQ(editor->TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(Names(*editor), QStringList{QStringLiteral("砂浆")});
    editor->BMPButton1Click();
    EXPECT_EQ(editor->result(), mrOk);
}

TEST_F(LayerEditor, ANumberOutsideTheLayersRangeIsNamedAndTheLayerKeepsItsValues)
{
    const int id = NewProjectWall(QStringLiteral("范围墙"));
    auto editor = Editor(id);
    TakeWall(*editor, kBrick, QStringLiteral("240"));
    QListWidget* layers = editor->ListBox1;
    const auto click = [layers](int row) {
        QTest::mouseClick(layers->viewport(), Qt::LeftButton, {}, layers->visualItemRect(layers->item(row)).center());
    };
    click(1);
    ASSERT_EQ(editor->ShownLayerId(), editor->Layers()[1].ID);
    const int layer = editor->ShownLayerId();
    const struct
    {
        TControlEdit* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {editor->Edit2, "200000", "“材料层厚度(mm)”的值“200000”无效，应在0到5000之间"},
        {editor->Edit3, "5000", "的值“5000”无效，应在0到500之间"},
        {editor->Edit4, "-5", "“密度(kg/m^3)”的值“-5”无效，应在0到25000之间"},
        {editor->Edit5, "-1", "“比热(kJ/kg.℃)”的值“-1”无效，应在0到100000之间"},
    };
    for (const auto& c : cases) {
        Dialogs().MessageBoxes.clear();
        const QString shown = c.box->text();
        c.box->setFocus();
        QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        click(0);
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1) << c.typed;
        EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QString::fromUtf8(c.message)))
            << Dialogs().MessageBoxes.first().message.toStdString();
        EXPECT_EQ(layers->currentRow(), 1) << c.typed;
        EXPECT_DOUBLE_EQ(ProjectReal(QStringLiteral("select deta * lamda * pho * cp from Material_detail where ID = %1").arg(layer)),
                         240 * 0.81 * 1800 * 1.05)
            << c.typed;
        QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.box, shown);
    }
}
