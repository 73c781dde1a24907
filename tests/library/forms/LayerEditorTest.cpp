/*
 * Drives the layer editor dialog and checks what it leaves behind: the layers in Material_detail,
 * the thermal values in the wall's OutsideWall_Lib row, and the messages shown. A test typically
 * creates or copies a wall, opens the editor on its ID, acts on the widgets and reads the tables
 * back with SQL, comparing them with hand calculations or with the library's own functions.
 * LayerEditor opens the dialog directly, while LayerEditorRoad also reaches it through the library
 * manager and the outside-wall form. There the dialog runs modally, so the steps to do inside it
 * must be queued before the click that opens it.
 */
#include "tests/library/forms/LibraryFormsFixture.h"

#include "calclib/dizedozev.h"
#include "library/CConstructionLayers.h"
#include "library/CHvacData.h"
#include "library/CMaterialNode.h"
#include "library/CWallParameters.h"
#include "library/forms/CMaterialTree.h"
#include "library/forms/TAddMaterial.h"
#include "library/forms/TBaseEdit.h"
#include "library/forms/TLIB_LayeredForms.h"
#include "library/forms/TMetrailTree.h"
#include "library/forms/TTLibManageForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "library/forms/TTMaterial_Wall.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/WritingOverQuestion.h"
#include "widgets/ModalResult.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cmath>
#include <functional>

namespace {
constexpr int kInnerFilm = 91;  // 内表面, 8.7 W/(m²·℃)
constexpr int kOuterFilm = 93;  // 外表面(冬季), 23 W/(m²·℃)
constexpr int kConcrete = 1;    // 钢筋混凝土: λ 1.74, ρ 2500, c 0.92
constexpr int kBrick = 32;      // 重砂浆砌筑粘土砖砌体: λ 0.81, ρ 1800, c 1.05
constexpr int kMortar = 27;     // 水泥砂浆: λ 0.93
constexpr int kXps = 54;        // 挤塑聚苯板(XPS): 50 mm, λ 0.03

// Base fixture: its helpers work the editor through its widgets and button handlers, so a layer
// added by a test passes through the same code as one added by the user.
class LayerEditor : public LibraryFormsFixture
{
protected:
    // A construction of the project's outside-wall library without layers.
    int NewProjectWall(const QString& name)
    {
        // The 9s are markers that a later check can recognise as not computed. Deta is left out
        // and later reads as 0.0.
        ExecProject(QStringLiteral("insert into OutsideWall_Lib (Name, catergory, K_S, K_W, D) values ('%1', '测试', 9, 9, 9)")
                        .arg(name));
        // Takes the highest ID as the new row's, which holds as long as IDs rise and nothing else
        // inserts in between.
        return ProjectColumn(QStringLiteral("select max(ID) from OutsideWall_Lib")).value(0).toInt();
    }
    // An empty result gives 0.0, because value(0) of an empty list is an empty string. A missing
    // row therefore cannot be told from a stored zero here.
    double ProjectReal(const QString& sql) { return ProjectColumn(sql).value(0).toDouble(); }

    // Opens the editor on a stored wall and shows it. Source 1 goes with the project's walls, 0
    // with the shipped library. Messages raised while loading are already recorded when this
    // returns.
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
        // The handler is called directly as well, because setCurrentIndex gives no signal when the
        // type is already the chosen one. The types are 0 for general materials, 1 for inner and 2
        // for outer surface layers.
        editor.ComboBox1->setCurrentIndex(type);
        editor.ComboBox1Change();
        // The image is compared along with the ID, so that a tree node which is not a material
        // cannot be picked for carrying the same number.
        for (QTreeWidgetItemIterator it(editor.TreeView1); *it; ++it)
            if (CMaterialTree::ImageOf(*it) == CMaterialTree::ImageMaterial &&
                CMaterialTree::DataOf(*it).dataId == materialId)
                editor.TreeView1->setCurrentItem(*it);
        // A failure here returns from Take only; the calling test goes on with its next statement.
        ASSERT_EQ(CMaterialTree::DataOf(editor.TreeView1->currentItem()).dataId, materialId);
        // Without a thickness the box keeps what the selection put there, for example 50 mm for
        // the XPS board.
        if (!thickness.isEmpty())
            editor.Edit2->setText(thickness);
        // Adding writes at once: the layer goes into Material_detail and the wall's row gets new
        // values, without the compute button being pressed.
        editor.BMPButton2Click();
    }
    // Inner surface layer, the general material, outer surface layer.
    static void TakeWall(TBaseEdit& editor, int materialId, const QString& thickness)
    {
        // The result is row 0 inner film, row 1 the material and row 2 outer film, which is why
        // the tests below address the general layer as row 1.
        Take(editor, 1, kInnerFilm);
        Take(editor, 0, materialId, thickness);
        Take(editor, 2, kOuterFilm);
    }
    // Text typed by the user (not set by the program).
    static void Type(TControlEdit* edit, const QString& text)
    {
        // setText alone does not give textEdited, which Qt keeps for edits by the user, so the
        // signal is sent by hand to make the text count as typed.
        edit->setText(text);
        emit edit->textEdited(text);
    }
    // Reads the layers the editor holds in memory. StoredOrder reads the table instead, so
    // comparing both with one list shows that a change was made on screen and written in the same
    // order.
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

// Calls the calculation on plain arrays, past the editor and the database, to give an independent
// expected value. The count comes from t alone, so the other vectors must be at least as long.
SWallParameters Direct(std::vector<float> t, std::vector<float> l, std::vector<float> r, std::vector<float> c)
{
    // A correction factor of 1 for each layer leaves the conductivities as given.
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
        // This editor is destroyed at the end of the block, so the one opened later can show only
        // what was stored.
        auto editor = Editor(id);
        EXPECT_TRUE(editor->Layers().empty());
        // Both films go in before the concrete, so the concrete has to be inserted between them;
        // appending it would give the wrong order.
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
    // A surface layer has thickness 0 and carries its heat-exchange coefficient in the
    // conductivity slot. 8.7 and 23 thus enter the resistance as 1/8.7 and 1/23 instead of as
    // thickness over conductivity.
    const SWallParameters expected = Direct({0, 200, 0}, {8.7f, 1.74f, 23}, {0, 2500, 0}, {0, 0.92f, 0});
    // StoredReal brings the float result to the value the column gives back, which is what lets
    // the comparison be exact.
    EXPECT_EQ(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)),
              StoredReal(expected.K));
    // Summer and winter take the same K here, since the row's layers hold a single pair of films.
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
    // The editor opens on the first layer, the inner film, so the conductivity box shows its
    // coefficient.
    EXPECT_EQ(reopened->Edit3->text(), QStringLiteral("8.7"));
}

// Ties the calculation to the shipped data: computing a shipped wall from its layers must give the
// thirteen stored values exactly, so a change in the formulas or in their rounding shows up here.
TEST_F(LayerEditor, AShippedConstructionRecomputesToItsStoredValues)
{
    CDbQuery system(m_sysParam.ADOConnection2);
    system.SetSQL(CSQLStatement("select * from OutsideWall_Lib where ID = 1"));
    system.Open();
    ASSERT_EQ(system.RecordCount(), 1);
    // Declared before the editor, which keeps its address, so that it is destroyed after the
    // editor.
    CHvacData bag;
    auto editor = std::make_unique<TBaseEdit>(nullptr, kOutsideWall, system.AsString("Name"), 1);
    editor->Source = 0;
    editor->ResultValues = &bag;
    editor->LoadLayers();
    EXPECT_GE(editor->Layers().size(), 3u);
    editor->BMPButton1Click();
    ASSERT_EQ(editor->result(), mrOk);
    for (const char* column : {"Deta", "K_S", "K_W", "Beta", "D", "v_S", "v_W", "Kesi_S", "Kesi_W", "vn_S", "vn_W",
                               "Kesin_S", "Kesin_W"}) {
        SCOPED_TRACE(column);
        // Presence is checked first because a missing entry would read as 0 and could pass for a
        // stored zero.
        ASSERT_TRUE(bag.Values.contains(column));
        EXPECT_EQ(bag.Values.value(column).toDouble(), system.AsDouble(column));
    }
    // The row takes the values again, which are the shipped ones.
    system.Open();
    EXPECT_EQ(system.AsDouble("K_S"), bag.Values.value("K_S").toDouble());
}

TEST_F(LayerEditor, LayersThatCannotBeComputedAreNamedAndNothingIsStored)
{
    const int id = NewProjectWall(QStringLiteral("坏墙"));
    {
        auto editor = Editor(id);
        // Building the wall also stores its K, which the cases below expect to find unchanged.
        TakeWall(*editor, kBrick, QStringLiteral("240"));
    }
    const struct
    {
        // The change is an SQL assignment applied to the brick row. The message counts layers from
        // 1, so the brick at row 1 is named 第2层.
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
    // The row holds what the layers gave when they were built.
    const double k = ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Restores the brick before each case. Otherwise the thickness left at -20 by the second
        // case would still be there in the third, and the message would name the thickness instead
        // of the conductivity. ComType = 0 keeps the films out of it.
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
        // By hand this K is 1/(1/8.7 + 0.24/0.81 + 1/23) = 2.199. It differs from the 9 the row
        // was created with, so both an overwritten and a never computed row would be noticed.
        EXPECT_EQ(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)), k);
    }
}

TEST_F(LayerEditor, AConstructionWithoutLayersIsNotComputedAndKeepsItsValues)
{
    const int id = NewProjectWall(QStringLiteral("空墙"));
    CHvacData bag;
    auto editor = Editor(id);
    editor->ResultValues = &bag;
    // A real click needs the button to be visible and enabled, so this also shows that the button
    // can be pressed on an empty wall and that the refusal comes from the handler.
    QTest::mouseClick(editor->BMPButton1, Qt::LeftButton);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes.first().message, QStringLiteral("该构造没有材料层，无法计算"));
    EXPECT_TRUE(bag.Values.isEmpty());
    // Joining with || gives null as soon as one column is null, so the text also proves that Deta
    // holds 0.0 although the insert did not name it.
    EXPECT_EQ(ProjectColumn(QStringLiteral("select K_S||','||K_W||','||D||','||Deta from OutsideWall_Lib where ID = %1")
                                .arg(id)),
              QStringList{"9.0,9.0,9.0,0.0"});
}

TEST_F(LayerEditor, ABoxWithoutANumberIsNamedAndTheLayerKeepsItsValues)
{
    const int id = NewProjectWall(QStringLiteral("输入墙"));
    auto editor = Editor(id);
    TakeWall(*editor, kBrick, QStringLiteral("240"));
    const QString kOfRow = QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id);
    const double k240 = ProjectReal(kOfRow);
    editor->ListBox1->setCurrentRow(1);
    ASSERT_EQ(editor->ShownLayerId(), editor->Layers()[1].ID);
    Dialogs().MessageBoxes.clear();
    // The last character is the letter o, not a zero, so the text looks like 240 but is no number.
    Type(editor->Edit2, QStringLiteral("24o"));
    // Changing the row is what makes the editor read the boxes. Since the text cannot be read, the
    // change is undone and row 1 stays selected.
    editor->ListBox1->setCurrentRow(0);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("“材料层厚度(mm)”的内容“24o”不是有效的数字")));
    EXPECT_EQ(editor->ListBox1->currentRow(), 1); // the layer stays shown with the text
    EXPECT_EQ(editor->Edit2->text(), QStringLiteral("24o"));
    EXPECT_EQ(ProjectReal(QStringLiteral("select deta from Material_detail where ID = %1").arg(editor->ShownLayerId())),
              240.0);
    // Neither computing nor closing writes it or goes on.
    editor->BMPButton1Click();
    // reject does not discard here: it first stores what is pending in the boxes, and the dialog
    // stays open when that is not possible.
    editor->reject();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(ProjectReal(kOfRow), k240);
    // Corrected, the typed value is written on closing, and the row's K with it: edits are kept.
    // By hand: R = 1/8.7 + 0.37/0.81 + 1/23 = 0.61521, K = 1.6255.
    Type(editor->Edit2, QStringLiteral("370"));
    editor->reject();
    EXPECT_FALSE(editor->isVisible());
    // The closed dialog is only hidden, so it can still be asked for the ID of the layer it
    // showed.
    EXPECT_EQ(ProjectReal(QStringLiteral("select deta from Material_detail where ID = %1").arg(editor->ShownLayerId())),
              370.0);
    EXPECT_NEAR(ProjectReal(kOfRow), 1.6255, 0.001);
}

// Another running copy of the program wrote the layer shown here: leaving it writes only the value
// typed here, and the wall's K follows the layers as they then stand. By hand, the brick layer's
// R = 1/8.7 + deta/λ + 1/23: with 370 mm and the other copy's λ 0.5, K = 1/0.89842 = 1.1131; with
// 370 mm and λ 0.81, K = 1.6255. Where nothing is written here, the K is the other copy's to write.
TEST_F(LayerEditor, LeavingALayerWritesOnlyTheValuesTypedHere)
{
    constexpr int kOverwrite = 6, kKeep = 7;
    const struct
    {
        // Names the case and also serves as the name of the wall made for it.
        const char* what;
        const char* other; // written by the other copy while the layer was shown
        int answer;        // to the question; 0 where none may come
        const char* filed; // deta|lamda afterwards
        double k;          // below 0: not written here
    } cases[] = {
        {"导热系数 written elsewhere", "lamda = 0.5", 0, "370|0.5", 1.1131},
        {"厚度 written elsewhere too, Enter", "deta = 300", kKeep, "300|0.81", -1},
        {"厚度 written elsewhere too, 覆盖", "deta = 300", kOverwrite, "370|0.81", 1.6255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = NewProjectWall(QString::fromUtf8(c.what));
        auto editor = Editor(id);
        TakeWall(*editor, kBrick, QStringLiteral("240"));
        // visualItemRect gives viewport coordinates, so the click must go to the viewport and not
        // to the list widget itself.
        const auto click = [&](int row) {
            QTest::mouseClick(editor->ListBox1->viewport(), Qt::LeftButton, {},
                              editor->ListBox1->visualItemRect(editor->ListBox1->item(row)).center());
        };
        // Going to row 0 first makes the click on row 1 a real change of layer, wherever adding
        // left the selection. The boxes then hold the values as they stood before the other copy
        // writes.
        click(0);
        click(1);
        const int layer = editor->Layers()[1].ID;
        ASSERT_EQ(editor->ShownLayerId(), layer);
        {
            // A second connection to the same project file plays the other copy. It is limited to
            // this block, so it is gone before the editor stores anything.
            CDbConnection other(QStringLiteral("other copy"));
            other.Open(m_project.ProjectCon.FileName());
            CDbQuery query(other);
            query.SetSQL(CSQLStatement(QStringLiteral("update Material_detail set %1 where ID = %2").arg(QLatin1String(c.other)).arg(layer)));
            query.ExecSQL();
        }
        editor->Edit2->setFocus();
        // Ctrl+A makes the typed digits replace the whole text; otherwise they would be added to
        // the 240 already in the box.
        QTest::keyClick(editor->Edit2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor->Edit2, QStringLiteral("370"));
        // Leaving the layer is the act that stores, so it runs inside the helper, which supplies
        // the answer and returns the question or notice that came up.
        const SWritingOver settled = StoredBesideAnotherCopy(Dialogs(), c.answer, [&] {
            click(0);
        });
        // printf with %g drops the trailing .0, so 370.0 reads as 370 and matches the short text
        // in the case table.
        EXPECT_EQ(ProjectColumn(QStringLiteral("select printf('%g|%g', deta, lamda) from Material_detail where ID = %1").arg(layer)),
                  QStringList{QString::fromUtf8(c.filed)});
        if (c.k > 0)
            EXPECT_NEAR(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)), c.k, 0.001);
        ASSERT_EQ(settled.Asked, c.answer != 0);
        if (c.answer) {
            // The second button is the one that keeps the other copy's value, so pressing Enter
            // without reading loses nothing of theirs.
            EXPECT_EQ(settled.DefaultButton, 2) << "Enter would write over the other copy's value";
            EXPECT_TRUE(settled.Question.contains(QStringLiteral("材料层“重砂浆砌筑粘土砖砌体”")) &&
                        settled.Question.contains(QStringLiteral("材料层厚度(mm)：显示时为240，文件中现为300，此处输入370")))
                << settled.Question.toStdString();
        } else {
            // Where the two copies changed different values nothing has to be decided, but the
            // user is still told that the conductivity went from 0.81 to 0.5.
            EXPECT_TRUE(settled.Notice.contains(QStringLiteral("0.81 → 0.5"))) << settled.Notice.toStdString();
        }
        // Showing the layer again must give the merged values, which proves the editor took over
        // the other copy's change and not just its own.
        click(1);
        EXPECT_EQ(editor->Edit2->text() + QLatin1Char('|') + editor->Edit3->text(), QString::fromUtf8(c.filed));
    }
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
        // The empty thickness leaves the 50 mm the base material brings, which is the value the
        // typed 30 has to replace.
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
    // Tab leaves the box but not the layer, so the typed value still belongs to the XPS when the
    // tree is clicked.
    QTest::keyClick(editor->Edit2, Qt::Key_Tab);
    QTreeWidgetItem* mortar = nullptr;
    for (QTreeWidgetItemIterator it(editor->TreeView1); *it; ++it)
        if (CMaterialTree::ImageOf(*it) == CMaterialTree::ImageMaterial &&
            CMaterialTree::DataOf(*it).dataId == kMortar)
            mortar = *it;
    ASSERT_NE(mortar, nullptr);
    // An item under a collapsed parent has no visible rectangle to click, so its parents are
    // expanded and it is scrolled into view first.
    for (QTreeWidgetItem* up = mortar->parent(); up; up = up->parent())
        editor->TreeView1->expandItem(up);
    editor->TreeView1->scrollToItem(mortar);
    QTest::mouseClick(editor->TreeView1->viewport(), Qt::LeftButton, {},
                      editor->TreeView1->visualItemRect(mortar).center());
    // From here on the boxes show the mortar; the 30 typed for the XPS is no longer on screen and
    // must have been taken already.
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
    // The tolerance is wide, but still far narrower than the distance to the 0.5415 that the
    // untouched 50 mm would give.
    EXPECT_NEAR(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)), 0.8475,
                0.006);
    // 30 mm of XPS and 20 mm of mortar. With the typed value lost the sum would be 70.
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
    // Type 0 stands for general materials while the layer shown is a film, so the two disagree and
    // the labels below show which one is followed.
    EXPECT_EQ(editor->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(editor->Edit3->text(), QStringLiteral("8.7"));
    EXPECT_EQ(editor->Label3->text(), QStringLiteral("换热系数(W/m^2.℃):"));
    EXPECT_EQ(editor->Label9->text(), QStringLiteral("换热修正系数:"));
    // The density box is disabled because a surface layer is described by its coefficient alone.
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
    // 0.9 differs from the factor of 1 that a base material brings, so the checks can tell the
    // stored factor from a newly chosen one.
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
        // The boxes show concrete at this point. Computing works from the stored layers and does
        // not take the choice over.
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
    // The layer takes its values from the base material, the thickness included: 120 mm in place
    // of 240 and a factor of 1.0 in place of 0.9.
    EXPECT_EQ(ProjectColumn(QStringLiteral("select Name || '|' || deta || '|' || Multiplier from Material_detail "
                                           "where StructID = %1 and ComType = 0")
                                .arg(id)),
              QStringList{QStringLiteral("钢筋混凝土|120.0|1.0")});
    EXPECT_EQ(editor->ListBox1->item(1)->text(), QStringLiteral("钢筋混凝土[一般材料]"));
}

// A row that refuses the values: the layer change that would give them is not written either, the
// layers and the row staying as they were, and neither is anything set in the bag.
TEST_F(LayerEditor, AFailureWhileStoringTheResultsLeavesTheLayersTheRowAndTheBagUntouched)
{
    const int id = NewProjectWall(QStringLiteral("失败墙"));
    auto editor = Editor(id);
    TakeWall(*editor, kConcrete, QStringLiteral("200"));
    const QString row = QStringLiteral("select K_S || ',' || D from OutsideWall_Lib where ID = %1").arg(id);
    const QStringList values = ProjectColumn(row);
    // The trigger makes each update that sets K_W fail with this text. It is created after the
    // wall is built, because adding layers updates the row too and would be refused as well.
    ExecProject(QStringLiteral("create trigger refuse_k before update of K_W on OutsideWall_Lib "
                               "begin select raise(abort, '拒绝写入'); end"));
    CHvacData bag;
    editor->ResultValues = &bag;
    // The first button removes the shown layer and the second computes. Both end in an update of
    // the row, so both meet the trigger.
    for (TBMPButton* button : {editor->BMPButton3, editor->BMPButton1}) {
        SCOPED_TRACE(button->objectName().toStdString());
        Dialogs().MessageBoxes.clear();
        // Selects the concrete again for each button, so that the removal has a general layer to
        // act on.
        editor->ListBox1->setCurrentRow(1);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(editor->isVisible());
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QStringLiteral("拒绝写入")));
        // Checks the editor's memory here and the table in the next line: a removal undone in only
        // one of them would leave the screen and the file apart.
        EXPECT_EQ(editor->Layers().size(), 3u);
        EXPECT_EQ(StoredOrder(id).size(), 3);
        EXPECT_TRUE(bag.Values.isEmpty());
        EXPECT_EQ(ProjectColumn(row), values);
    }
}

TEST_F(LayerEditor, LayersKeepTheSurfaceLayersOutermost)
{
    const int id = NewProjectWall(QStringLiteral("顺序墙"));
    auto editor = Editor(id);
    // With no films present, general layers are simply appended. The outer film is then added
    // before the inner one, to show that their places do not depend on the order of adding.
    Take(*editor, 0, kBrick);
    Take(*editor, 0, kMortar);
    EXPECT_EQ(Names(*editor), (QStringList{QStringLiteral("重砂浆砌筑粘土砖砌体"), QStringLiteral("水泥砂浆")}));
    Take(*editor, 2, kOuterFilm);
    Take(*editor, 1, kInnerFilm);
    // The outer film is already last, so the concrete goes in front of it, to row 3.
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
    // Rows 1 up and 3 down would carry a general layer past a film; rows 4 up and 0 down would
    // move a film inwards. In each case the layers must stay as they are.
    for (const auto& r : refused) {
        editor->ListBox1->setCurrentRow(r.row);
        r.up ? editor->BMPButton6Click() : editor->BMPButton7Click();
        EXPECT_EQ(Names(*editor), order) << r.row;
    }
    editor->ListBox1->setCurrentRow(3);
    editor->BMPButton6Click();
    // The selection moves along with the layer, so pressing the button again would go on moving
    // the concrete.
    EXPECT_EQ(editor->ListBox1->currentRow(), 2);
    EXPECT_EQ(StoredOrder(id), (QStringList{inner, QStringLiteral("重砂浆砌筑粘土砖砌体"), QStringLiteral("钢筋混凝土"),
                                            QStringLiteral("水泥砂浆"), outer}));

    // Another inner surface layer asks; No keeps the layers, Yes overwrites the name and values only.
    Dialogs().MessageBoxAnswers = {2};
    // Material 92 is another inner surface layer. A wall takes one, so the editor asks before
    // replacing the one it has.
    Take(*editor, 1, 92);
    EXPECT_EQ(editor->Layers().front().Name, inner);
    EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("已经含有内表面的材料\n是否覆盖?"));
    Dialogs().MessageBoxAnswers = {6};
    Take(*editor, 1, 92);
    EXPECT_EQ(editor->Layers().front().Name, QStringLiteral("内表面(有肋状突出物的顶棚，h/s>0.3)"));
    // The layer keeps the base material ID it was added with, although its name and coefficient
    // now come from material 92.
    EXPECT_EQ(editor->Layers().front().MaterialID, kInnerFilm);
    EXPECT_EQ(ProjectReal(QStringLiteral("select lamda from Material_detail where ID = %1").arg(editor->Layers()[0].ID)),
              7.6);
    // Seven fits one entry for each change that went through: five layers added, one moved and one
    // overwritten. The refused moves and the answer No add nothing.
    EXPECT_EQ(ProjectColumn(QStringLiteral("select count(*) from MaterialEdit where struct_id = %1").arg(id)),
              QStringList{"7"});

    // Removing the first layer shows the new first one; removing every layer leaves an empty list.
    editor->ListBox1->setCurrentRow(0);
    editor->BMPButton3Click();
    EXPECT_EQ(editor->ListBox1->currentRow(), 0);
    EXPECT_EQ(editor->ShownLayerId(), editor->Layers()[0].ID);
    // Relies on each removal leaving another layer selected for the next click, until none is
    // left.
    while (!editor->Layers().empty())
        editor->BMPButton3Click();
    EXPECT_EQ(editor->ListBox1->count(), 0);
    EXPECT_TRUE(StoredOrder(id).isEmpty());
}

TEST_F(LayerEditor, MoreLayersThanTheLibraryReadsAreRefusedWithAMessage)
{
    const int id = NewProjectWall(QStringLiteral("厚墙"));
    // The rows are inserted with SQL, so the wall is filled to the limit without the editor
    // computing it, and its K stays at 9. The positions run from 0 to 148.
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

    // Adds the 150th layer behind the open editor, which still holds 149.
    ExecProject(QStringLiteral("insert into Material_detail (StructID, MaterialID, Type, ComType, Name, deta, lamda, "
                               "pho, cp, ItemIndex, Multiplier) values (%1, 27, 0, 0, '砂浆', 10, 0.93, 1800, 1.05, 149, 1)")
                    .arg(id));
    editor->BMPButton1Click();
    EXPECT_NE(editor->result(), mrOk);
    // The count of 150 shows that computing reads the layers from the table again and does not
    // rely on those loaded when the editor opened.
    EXPECT_EQ(Dialogs().MessageBoxes.last().message, QStringLiteral("构造有150层材料，计算最多只能取149层"));
    EXPECT_EQ(ProjectReal(QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(id)), 9.0);
}

TEST_F(LayerEditor, TheRecordFrameTakesTheResultsIntoItsBoxesAndTheRowTheSame)
{
    auto form = Manager(kOutsideWall);
    CMaterialNode* system = form->TMaterialTreeFrame1->GetSystemRoot();
    CMaterialNode* record = Record(system, QStringLiteral("240粘土砖墙(内外抹灰)"));
    ASSERT_TRUE(record);
    form->TMaterialTreeFrame1->SelectNode(record);
    // The cast is unchecked; it holds because the manager was opened for outside walls and a
    // record is selected.
    auto* wall = static_cast<TTMaterial_Wall*>(form->RecordFrame);
    auto* k = qobject_cast<TControlEdit*>(wall->ControlOf(QStringLiteral("K_S")));
    const QString shownK = k->text();
    CDbQuery row(m_sysParam.ADOConnection2);
    row.SetSQL(CSQLStatement("select K_S from OutsideWall_Lib where ID = ?", {record->ID}));
    row.Open();
    const double storedK = row.AsDouble("K_S");
    // Closed here and opened again after the editor has written, so that the second read returns
    // the row as it then stands.
    row.Close();
    // Puts a wrong value into the box, so that finding the old text there afterwards can only come
    // from the editor's result.
    k->setText(QStringLiteral("1"));
    QStringList layers;
    // Button8Click does not return until the modal editor closes, so the work inside the editor is
    // queued beforehand and runs in the dialog's own event loop.
    QTimer::singleShot(0, [&layers] {
        auto* editor = qobject_cast<TBaseEdit*>(QApplication::activeModalWidget());
        // If no editor came up the list stays empty, and the check of its size below reports that.
        if (!editor)
            return;
        for (const CItemData& layer : editor->Layers())
            layers << layer.Name;
        editor->BMPButton1Click();
        // Closes an editor that refused to compute; otherwise Button8Click would not return and
        // the test would hang.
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
    // The file has to go before the editor is opened, since the base materials are read while it
    // opens.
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
    // A stored layer carries its own thickness, conductivity, density and heat capacity, so
    // computing needs nothing from the missing file.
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
        // One case for each box, with a value beyond the upper limit for thickness and
        // conductivity and a negative one for density and specific heat.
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
        // Kept so that the valid text can be typed back at the end of the case; a bad text left in
        // one box would also block leaving the layer in the next case.
        const QString shown = c.box->text();
        c.box->setFocus();
        QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        click(0);
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1) << c.typed;
        EXPECT_TRUE(Dialogs().MessageBoxes.first().message.contains(QString::fromUtf8(c.message)))
            << Dialogs().MessageBoxes.first().message.toStdString();
        EXPECT_EQ(layers->currentRow(), 1) << c.typed;
        // One product covers four columns: 240 · 0.81 · 1800 · 1.05 = 367416. Storing the refused
        // value in its column would change it.
        EXPECT_DOUBLE_EQ(ProjectReal(QStringLiteral("select deta * lamda * pho * cp from Material_detail where ID = %1").arg(layer)),
                         240 * 0.81 * 1800 * 1.05)
            << c.typed;
        QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.box, shown);
    }
}

namespace {
constexpr int kEps = 53;      // 模塑聚苯板(EPS): λ 0.041
constexpr int kRockWool = 39; // 矿棉、岩棉、玻璃棉板(ρ80~200): λ 0.045
const QString kEpsWall = QStringLiteral("240粘土砖墙+50模塑聚苯板外保温");
const QString kEpsName = QStringLiteral("模塑聚苯板(EPS)");
const QString kRockWoolName = QStringLiteral("矿棉、岩棉、玻璃棉板(ρ80~200)");

// A layer as the hand calculation takes it: thickness (mm) and conductivity.
struct SHandLayer
{
    double Thickness, Lambda;
};
// GB 50176: K = 1 / (1/α_i + Σ d/λ + 1/α_e), α_i 8.7 and α_e 23 W/(m²·℃).
double HandK(std::initializer_list<SHandLayer> layers)
{
    // The two films are already included, 0.15842 m²·℃/W together, so callers pass only the layers
    // between them.
    double r = 1 / 8.7 + 1 / 23.0;
    // Thickness is given in mm and turned into metres. With 50 mm of EPS the sum is 0.15842 +
    // 0.02299 + 0.29630 + 1.21951 + 0.01075 = 1.70797, so K = 0.5855.
    for (const SHandLayer& l : layers)
        r += l.Thickness / 1000 / l.Lambda;
    return 1 / r;
}
// The EPS wall's layers between its films: 20 石灰水泥砂浆, 240 brick, the EPS, 10 水泥砂浆.
const SHandLayer kPlaster{20, 0.87}, kBrickLayer{240, 0.81}, kMortarLayer{10, 0.93};

// What a case does in the layer editor, shown as the user sees it: layer 0 the inner film, 1 the
// plaster, 2 the brick, 3 the EPS, 4 the mortar, 5 the outer film.
class LayerEditorRoad : public LayerEditor
{
protected:
    // A copy in the project library of the shipped wall under the name given, with its values and
    // its layers.
    int ProjectCopyOf(const QString& name, const QString& copyName)
    {
        CDbQuery system(m_sysParam.ADOConnection2);
        system.SetSQL(CSQLStatement("select * from OutsideWall_Lib where Name = ?", {name}));
        system.Open();
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function
        // returning void.
        EXPECT_EQ(system.RecordCount(), 1);
        const QStringList columns = {"InsulationMaterials", "Deta", "K_S", "K_W", "Beta", "D", "v_S", "v_W",
                                     "Kesi_S", "Kesi_W", "vn_S", "vn_W", "Kesin_S", "Kesin_W"};
        // The order must match the column list of the insert: name and category first, then the
        // copied columns.
        QVariantList values = {copyName, QStringLiteral("工程")};
        for (const QString& column : columns)
            values << system.FieldByName(column);
        CDbQuery project(m_project.ProjectCon);
        // Builds one question mark for each value: two fixed and fourteen copied give sixteen, and
        // chopped(1) removes the last comma.
        ExecQueryGuarded(project, CSQLStatement(QStringLiteral("insert into OutsideWall_Lib (Name, catergory, %1) values (%2)")
                                                    .arg(columns.join(QLatin1Char(',')),
                                                         QStringLiteral("?,").repeated(values.size()).chopped(1)),
                                                values));
        const int id = ProjectColumn(QStringLiteral("select max(ID) from OutsideWall_Lib")).value(0).toInt();
        // The row comes first because its new ID is what the copied layers are filed under.
        CConstructionLayers::Copy(m_sysParam.ADOConnection2.Name(), system.AsInt("ID"), m_project.ProjectCon.Name(), id,
                                  kOutsideWall);
        return id;
    }
    static void ClickLayer(TBaseEdit& editor, int row)
    {
        QListWidget* list = editor.ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static void ClickMaterial(TBaseEdit& editor, int materialId)
    {
        QTreeWidgetItem* material = nullptr;
        for (QTreeWidgetItemIterator it(editor.TreeView1); *it; ++it)
            if (CMaterialTree::ImageOf(*it) == CMaterialTree::ImageMaterial &&
                CMaterialTree::DataOf(*it).dataId == materialId)
                material = *it;
        ASSERT_NE(material, nullptr);
        for (QTreeWidgetItem* up = material->parent(); up; up = up->parent())
            editor.TreeView1->expandItem(up);
        editor.TreeView1->scrollToItem(material);
        QTest::mouseClick(editor.TreeView1->viewport(), Qt::LeftButton, {},
                          editor.TreeView1->visualItemRect(material).center());
    }
    static void TypeThickness(TBaseEdit& editor, const QString& text)
    {
        QTest::mouseClick(editor.Edit2, Qt::LeftButton);
        QTest::keyClick(editor.Edit2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor.Edit2, text);
    }
    // The EPS layer shown and 30 mm typed for it.
    static void ThinTheEps(TBaseEdit& editor)
    {
        ClickLayer(editor, 3);
        // Makes sure row 3 really is the EPS before its thickness is changed, as the hand
        // calculations depend on it.
        ASSERT_EQ(editor.ControlEdit1->text(), kEpsName);
        TypeThickness(editor, QStringLiteral("30"));
    }
    // The window's close box, as the window manager sends it.
    static void CloseBox(TBaseEdit& editor) { editor.close(); }

    // The row's values against what its layers as stored give, and against the hand calculation.
    void ExpectRowFollowsLayers(int id, double k, double deta, const QString& insulation)
    {
        // The chained arg calls fill the lowest numbered marker first, so the column name goes in
        // before the ID.
        const QString row = QStringLiteral("select %1 from OutsideWall_Lib where ID = %2");
        EXPECT_NEAR(ProjectReal(row.arg("K_S").arg(id)), k, 0.001);
        EXPECT_NEAR(ProjectReal(row.arg("K_W").arg(id)), k, 0.001);
        EXPECT_NEAR(ProjectReal(row.arg("Deta").arg(id)), deta, 0.001);
        EXPECT_EQ(ProjectColumn(row.arg("InsulationMaterials").arg(id)), QStringList{insulation});
        // Every other value as the layers give it: the order of the layers shapes ν and ξ.
        const SWallParameters layers =
            ComputeWallParameters(CConstructionLayers::Read(m_project.ProjectCon.Name(), id, kOutsideWall));
        for (const auto& [column, value] : layers.Columns())
            EXPECT_DOUBLE_EQ(ProjectReal(row.arg(column).arg(id)), value) << column.toStdString();
    }
};
} // namespace

// The EPS wall copied into the project, its layers changed in the layer editor opened with
// "材料编辑" of the library manager, the editor left each way, then the manager left with 取消: the
// record keeps K, δ, the other thermal values and the insulation material of the layers it has, by
// the hand calculation (50 mm of EPS: K 0.586, δ 320 mm; 30 mm: K 0.820), and 取消 has no edit of
// the user's to ask about. The insulation material follows a change of the insulation layers only.
TEST_F(LayerEditorRoad, TheRecordFollowsItsLayersHoweverTheEditorIsLeft)
{
    const double k50 = HandK({kPlaster, kBrickLayer, {50, 0.041}, kMortarLayer});
    const double k30 = HandK({kPlaster, kBrickLayer, {30, 0.041}, kMortarLayer});
    // Checks the hand formula itself against figures worked out separately, before the cases rely
    // on it.
    EXPECT_NEAR(k50, 0.5855, 0.0005);
    EXPECT_NEAR(k30, 0.8196, 0.0005);
    const struct
    {
        const char* way;
        // An act must leave the editor closed by its own means; the caller checks that it is no
        // longer visible.
        std::function<void(TBaseEdit&)> act;
        double k, deta;
        QString insulation;
    } cases[] = {
        {"the close box", [](TBaseEdit& e) { ThinTheEps(e); CloseBox(e); }, k30, 300, kEpsName},
        {"Esc", [](TBaseEdit& e) {
             ThinTheEps(e);
             // The key goes to the widget with the focus, as it would from the keyboard, and
             // reaches the dialog from there. The dialog itself is used when nothing has the
             // focus.
             QTest::keyClick(e.focusWidget() ? e.focusWidget() : &e, Qt::Key_Escape);
         }, k30, 300, kEpsName},
        {"计算并返回", [](TBaseEdit& e) { ThinTheEps(e); QTest::mouseClick(e.BMPButton1, Qt::LeftButton); }, k30,
         300, kEpsName},
        {"<< 50 mm of XPS",
         [](TBaseEdit& e) {
             // The new board goes in before the outer film and adds 50 mm to the 320 mm already
             // there. Both insulation layers are then named in the record, joined by 、.
             ClickMaterial(e, kXps);
             QTest::mouseClick(e.BMPButton2, Qt::LeftButton);
             CloseBox(e);
         },
         HandK({kPlaster, kBrickLayer, {50, 0.041}, kMortarLayer, {50, 0.03}}), 370,
         kEpsName + QStringLiteral("、挤塑聚苯板(XPS)")},
        {">> the EPS",
         [](TBaseEdit& e) {
             // Without the EPS the wall is 20 + 240 + 10 = 270 mm thick and has no insulation
             // material left to name.
             ClickLayer(e, 3);
             QTest::mouseClick(e.BMPButton3, Qt::LeftButton);
             CloseBox(e);
         },
         HandK({kPlaster, kBrickLayer, kMortarLayer}), 270, QString()},
        {"∧ the EPS over the brick",
         [](TBaseEdit& e) {
             // Resistances add up to the same sum in either order, so K and the thickness stay as
             // they were. Only the values that depend on the order of the layers change.
             ClickLayer(e, 3);
             QTest::mouseClick(e.BMPButton6, Qt::LeftButton);
             CloseBox(e);
         },
         k50, 320, kEpsName},
        {"∨ the brick under the EPS",
         [](TBaseEdit& e) {
             // Moving the brick down gives the same order as moving the EPS up, so both cases
             // expect the same result by different buttons.
             ClickLayer(e, 2);
             QTest::mouseClick(e.BMPButton7, Qt::LeftButton);
             CloseBox(e);
         },
         k50, 320, kEpsName},
        {"50 mm of rock wool chosen for the EPS layer",
         [](TBaseEdit& e) {
             // A chosen material reaches the layer only when another layer is shown, so row 2 is
             // clicked before closing. The thickness is typed because the base material brings its
             // own.
             ClickLayer(e, 3);
             ClickMaterial(e, kRockWool);
             TypeThickness(e, QStringLiteral("50"));
             ClickLayer(e, 2);
             CloseBox(e);
         },
         HandK({kPlaster, kBrickLayer, {50, 0.045}, kMortarLayer}), 320, kRockWoolName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // A name of its own for each case lets the record be found in the tree although the
        // earlier copies remain.
        const QString copy = QStringLiteral("外保温墙（%1）").arg(QString::fromUtf8(c.way));
        const int id = ProjectCopyOf(kEpsWall, copy);
        // Starts each case with an empty list, so the messages examined at the end belong to this
        // manager alone.
        Dialogs().MessageBoxes.clear();
        auto form = Manager(kOutsideWall);
        form->show();
        CMaterialNode* record = Record(form->TMaterialTreeFrame1->GetProjectRoot(), copy);
        ASSERT_TRUE(record);
        form->TMaterialTreeFrame1->SelectNode(record);
        auto* wall = static_cast<TTMaterial_Wall*>(form->RecordFrame);
        CModalSteps steps;
        steps.On<TBaseEdit>([&](TBaseEdit& editor) {
            // Covers a step that a failed assertion ends early with the editor still open, when
            // the click that opened it would otherwise not return.
            CRejectAtEnd guard(editor);
            c.act(editor);
            EXPECT_FALSE(editor.isVisible());
        });
        QTest::mouseClick(wall->Button8, Qt::LeftButton);
        // Shows that the step really ran. If no editor had opened, the checks inside it would have
        // been skipped in silence.
        EXPECT_EQ(steps.Pending(), 0);
        // The box shows two decimals, so it may be off by half a hundredth: 0.5855 appears as
        // 0.59.
        EXPECT_NEAR(qobject_cast<QLineEdit*>(wall->ControlOf(QStringLiteral("K_S")))->text().toDouble(), c.k, 0.005);
        EXPECT_EQ(qobject_cast<QLineEdit*>(wall->ControlOf(QStringLiteral("InsulationMaterials")))->text(), c.insulation);
        QTest::mouseClick(form->BMPButton2, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        for (const auto& box : Dialogs().MessageBoxes)
            EXPECT_FALSE(box.message.contains(QStringLiteral("数据已经被修改"))) << box.message.toStdString();
        // Read only after the manager is left, so that anything cancelling might undo or write
        // over is included.
        ExpectRowFollowsLayers(id, c.k, c.deta, c.insulation);
    }
}

// The same through the 外墙 library form: the EPS cut to 30 mm, the editor closed with its close box,
// the form with 取消, which stores the record as shown.
TEST_F(LayerEditorRoad, TheLibraryFormStoresTheValuesOfTheLayers)
{
    const int id = ProjectCopyOf(kEpsWall, QStringLiteral("外保温墙"));
    TLIB_OutsideWallForm form;
    form.show();
    // The record has to be selected before the button is pressed, as the layer editor opens for
    // the selected one. The 1 goes with the project's records.
    form.MetrailTree1->TreeView1->setCurrentItem(form.RecordItem(1, id));
    CModalSteps steps;
    steps.On<TBaseEdit>([](TBaseEdit& editor) {
        CRejectAtEnd guard(editor);
        ThinTheEps(editor);
        CloseBox(editor);
    });
    QTest::mouseClick(form.LayerButton, Qt::LeftButton);
    EXPECT_EQ(steps.Pending(), 0);
    QTest::mouseClick(form.FlatButton3, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    ExpectRowFollowsLayers(id, HandK({kPlaster, kBrickLayer, {30, 0.041}, kMortarLayer}), 300, kEpsName);
}

// 材料编辑's 确定 (here its close box) keeps what it wrote alone: another record's value typed in the
// 外墙 form before it, written as the selection left that record, is the form's edit, given up by
// its 取消, Esc and close box, while the wall keeps the values of its layers.
TEST_F(LayerEditorRoad, TheLayerEditorKeepsOnlyItsOwnWritesWhateverTheFormsExit)
{
    // The value 0.5 is what the row must return to once the form gives up its edit.
    ExecProject("insert into OutsideWall_Lib (Name, catergory, K_S) values ('另一面墙', '工程', 0.5)");
    const int other = ProjectColumn(QStringLiteral("select max(ID) from OutsideWall_Lib")).value(0).toInt();
    const QString otherK = QStringLiteral("select K_S from OutsideWall_Lib where ID = %1").arg(other);
    const double k30 = HandK({kPlaster, kBrickLayer, {30, 0.041}, kMortarLayer});
    // The three exits are the cancel button, Esc and the close box; each is run against a new form
    // and a new copy of the wall.
    const std::function<void(TLIB_OutsideWallForm&)> exits[] = {
        [](TLIB_OutsideWallForm& form) { QTest::mouseClick(form.FlatButton3, Qt::LeftButton); },
        [](TLIB_OutsideWallForm& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](TLIB_OutsideWallForm& form) { form.close(); }};
    const auto click = [](TLIB_OutsideWallForm& form, int record) {
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* item = form.RecordItem(1, record);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    for (int exit = 0; exit < 3; ++exit) {
        SCOPED_TRACE(exit);
        const int id = ProjectCopyOf(kEpsWall, QStringLiteral("外保温墙%1").arg(exit));
        TLIB_OutsideWallForm form;
        // open shows the form as a modal dialog but returns at once, so the test can go on working
        // it.
        form.open();
        // A fatal assertion inside the lambda ends only the lambda, so the wrapper is needed to
        // stop the test as well.
        ASSERT_NO_FATAL_FAILURE(click(form, other));
        auto* k = qobject_cast<QLineEdit*>(form.Fields->ControlOf(QStringLiteral("K_S")));
        QTest::mouseClick(k, Qt::LeftButton);
        k->selectAll();
        QTest::keyClicks(k, QStringLiteral("1.5"));
        // Moving to the wall is what stores the 1.5 typed for the other record. The pending edit
        // must exist before the layer editor opens, or there would be nothing to keep apart from
        // its writes.
        ASSERT_NO_FATAL_FAILURE(click(form, id));
        ASSERT_EQ(ProjectColumn(otherK), QStringList{QStringLiteral("1.5")}) << "stored while the form is open";
        CModalSteps steps;
        steps.On<TBaseEdit>([](TBaseEdit& editor) {
            CRejectAtEnd guard(editor);
            ThinTheEps(editor);
            CloseBox(editor);
        });
        Dialogs().MessageBoxes.clear();
        QTest::mouseClick(form.LayerButton, Qt::LeftButton);
        EXPECT_EQ(steps.Pending(), 0);
        for (const auto& box : Dialogs().MessageBoxes)
            EXPECT_NE(box.caption, QStringLiteral("尚未确认的修改")) << "kept alone without a question";
        exits[exit](form);
        EXPECT_FALSE(form.isVisible());
        // The layer editor's writes survive the exit that undoes the form's own edit, checked in
        // the next line. That undoing also leaves the other record at 0.5 for the next round.
        ExpectRowFollowsLayers(id, k30, 300, kEpsName);
        EXPECT_EQ(ProjectColumn(otherK), QStringList{QStringLiteral("0.5")}) << "the other record's edit is given up";
    }
}

// 材料编辑 of a construction added in the same 外墙 form writes layers and values the addition alone
// holds: it cannot be kept without it, and asks, naming the form and itself. 一起保留 keeps both
// whatever the form's exit; 暂不保留 leaves both to the form, whose 取消 gives them up.
TEST_F(LayerEditorRoad, LayersOfAConstructionAddedInTheFormAskWhetherToKeepTheAdditionToo)
{
    const QString added = QStringLiteral("select count(*) from OutsideWall_Lib where Name = 'NewWall'");
    const QString layers = QStringLiteral("select count(*) from Material_detail");
    const int shown = ProjectCopyOf(kEpsWall, QStringLiteral("外保温墙"));
    for (const bool together : {true, false}) {
        SCOPED_TRACE(together ? "一起保留" : "暂不保留");
        // The first round keeps its addition, so it is removed here; otherwise the count would be
        // 2 in the second round.
        ExecProject("delete from OutsideWall_Lib where Name = 'NewWall'");
        // Counted afresh in each round, because the shown wall's layers and those kept by the
        // first round are in the same table.
        const int layersBefore = ProjectColumn(layers).value(0).toInt();
        TLIB_OutsideWallForm form;
        form.open();
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        tree->scrollToItem(form.RecordItem(1, shown));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(form.RecordItem(1, shown)).center());
        CModalSteps steps;
        steps.On<TAddMaterial>([](TAddMaterial& add) {
            CRejectAtEnd guard(add);
            QTest::mouseClick(add.NameEdit, Qt::LeftButton);
            QTest::keyClicks(add.NameEdit, QStringLiteral("NewWall"));
            add.CatergoryName->setEditText(QStringLiteral("工程"));
            QTest::mouseClick(add.BMPButton2, Qt::LeftButton);
        });
        QTest::mouseClick(form.Button1, Qt::LeftButton); // 添加
        ASSERT_EQ(steps.Pending(), 0);
        ASSERT_EQ(ProjectColumn(added), QStringList{QStringLiteral("1")}) << "stored while the form is open";
        // Nothing is selected between adding and this step: the test counts on the layer button
        // opening the editor for the wall just added.
        steps.On<TBaseEdit>([](TBaseEdit& editor) {
            CRejectAtEnd guard(editor);
            ClickMaterial(editor, kBrick);
            QTest::mouseClick(editor.BMPButton2, Qt::LeftButton); // <<
            CloseBox(editor);
        });
        Dialogs().MessageBoxes.clear();
        // 6 keeps the addition together with the layers, 7 leaves both to the form. It is set only
        // around the click that leads to the question.
        Dialogs().DefaultAnswer = together ? 6 : 7;
        QTest::mouseClick(form.LayerButton, Qt::LeftButton);
        // Put back before the form is left, so that a question asked on the way out does not get
        // the answer 7.
        Dialogs().DefaultAnswer = 6;
        EXPECT_EQ(steps.Pending(), 0);
        const QStringList asked = Dialogs().MessagesOf(QStringLiteral("尚未确认的修改"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("“材料编辑”")) && asked[0].contains(QStringLiteral("“外墙”")))
            << asked[0].toStdString();
        QTest::mouseClick(form.FlatButton3, Qt::LeftButton); // 取消
        EXPECT_FALSE(form.isVisible());
        // The cancel button takes the added wall away only if it was not kept together with its
        // layers.
        EXPECT_EQ(ProjectColumn(added), QStringList{together ? QStringLiteral("1") : QStringLiteral("0")});
        // The brick layer must share the fate of its wall: more layers than before if both were
        // kept, no more if both were given up.
        EXPECT_EQ(ProjectColumn(layers).value(0).toInt() > layersBefore, together);
    }
}
