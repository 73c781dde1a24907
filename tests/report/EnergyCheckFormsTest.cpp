#include "platform/core/CDbQuery.h"
#include "platform/core/CProgramFolder.h"
#include "report/EnergyChecks.h"
#include "report/forms/TECO_OutWindow.h"
#include "report/forms/TECO_OutsideDoor.h"
#include "report/forms/TEnergyCheckForm.h"
#include "report/forms/TFigureParamSet.h"
#include "report/forms/TReport.h"
#include "report/forms/TReportPrintViewer.h"
#include "report/forms/TWinWallRatio.h"
#include "tests/app/TestApplication.h"
#include "tests/report/EnergyCheckFixture.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/WrittenByAnotherCopy.h"
#include "tests/support/WritingOverQuestion.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

class EnergyCheckForms : public EnergyCheckFixture
{
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        EnergyCheckFixture::SetUp();
    }

    // 甲楼: one room of 7 m × 5 m on a 7 m storey (245 m³) with 612.5 m² of outer surface; its
    // east wall of 10 m² holds a 3 m² window.
    void AddShapeBuilding()
    {
        const int room = AddRoom(AddStorey(AddBuilding("甲楼"), 7), 7, 5);
        const int east = AddByArea("OutsideWall", room, 10, {{"Direction", 7}});
        AddByArea("OutsideWindow", east, 3);
        AddByArea("ProjectionFloor", room, 602.5);
    }

    QStringList Stored(const QString& columns) { return Column("select " + columns + " from Building"); }
};

TEST_F(EnergyCheckForms, ShapeCoefficientDialogShowsComputedOrTypedValues)
{
    AddShapeBuilding();
    TFigureParamSet dialog(nullptr, "甲楼");
    dialog.show();
    EXPECT_EQ(dialog.ControlEdit1->text(), "612.5");
    EXPECT_EQ(dialog.ControlEdit2->text(), "245");
    EXPECT_EQ(dialog.lbl4->text(), "2.5");
    EXPECT_FALSE(dialog.ControlEdit1->isEnabled());
    EXPECT_FALSE(dialog.ControlEdit2->isEnabled());

    // Typing the volume: only its edit opens; a volume of 0 gives the coefficient 0.
    dialog.cbb2->setCurrentIndex(1);
    EXPECT_FALSE(dialog.ControlEdit1->isEnabled());
    EXPECT_TRUE(dialog.ControlEdit2->isEnabled());
    dialog.ControlEdit2->setText("0");
    EXPECT_EQ(dialog.lbl4->text(), "0");
    dialog.ControlEdit2->setText("2041.67");
    EXPECT_EQ(dialog.lbl4->text(), "0.3");
    dialog.ControlEdit2->setText("612.5");
    EXPECT_EQ(dialog.lbl4->text(), "1");
    dialog.ControlEdit2->setText("2489.84");
    EXPECT_EQ(dialog.lbl4->text(), "0.25"); // 0.246

    // Back to the computed value: queried again.
    dialog.cbb2->setCurrentIndex(0);
    EXPECT_EQ(dialog.ControlEdit2->text(), "245");
}

TEST_F(EnergyCheckForms, ShapeCoefficientChoicesAreKeptOnlyWhenValid)
{
    AddShapeBuilding();
    {
        TFigureParamSet dialog(nullptr, "甲楼");
        dialog.show();
        dialog.cbb2->setCurrentIndex(1);
        dialog.ControlEdit2->setText("");
        dialog.Button1->click();
        // Refused: the dialog stays, nothing is written.
        ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
        EXPECT_EQ(Dialogs().MessageBoxes.first().message, "“建筑体积”应为不小于0的数值，请重新输入。");
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(Stored("seltype_cubage"), QStringList({"0"}));

        dialog.ControlEdit2->setText("490");
        dialog.Button1->click();
        EXPECT_EQ(dialog.result(), 1);
    }
    EXPECT_EQ(
        Stored(
            "seltype_area || ',' || figure_area || ',' || seltype_cubage || ',' || figure_cubage || ',' || "
            "figure_coff"),
        QStringList({"0,612.5,1,490.0,1.25"}));

    // Opened again: the typed volume is back.
    TFigureParamSet again(nullptr, "甲楼");
    again.show();
    EXPECT_EQ(again.cbb2->currentIndex(), 1);
    EXPECT_TRUE(again.ControlEdit2->isEnabled());
    EXPECT_EQ(again.ControlEdit2->text(), "490");
    EXPECT_EQ(again.lbl4->text(), "1.25");
}

// Another running copy of the program typed 甲楼's volume, 490 m³, while the shape-coefficient
// dialog was open here: 确定 keeps it where the volume was left as shown here (told), and asks, Enter
// keeping it, where a volume was typed here too; the coefficient is that of the values written.
TEST_F(EnergyCheckForms, ShapeCoefficientDialogKeepsAVolumeAnotherCopyTyped)
{
    AddShapeBuilding();
    constexpr int kOverwrite = 6;
    const struct
    {
        const char* what;
        bool volumeTypedHere; // 300 m³
        int answer;           // to the question where it comes: 覆盖, or 0 for Enter
        const char* stored;   // area choice, area, volume choice, volume, coefficient
    } cases[] = {
        {"area typed here", false, 0, "1,700.0,1,490.0,1.42857142857143"},
        {"volume typed here too, Enter", true, 0, "1,700.0,1,490.0,1.42857142857143"},
        {"volume typed here too, 覆盖", true, kOverwrite, "1,700.0,1,300.0,2.33333333333333"},
    };
    const auto elsewhere = [this](const char* assignments) {
        WrittenByAnotherCopy(m_project.ProjectCon.FileName(),
                             QStringLiteral("update Building set %1").arg(QLatin1String(assignments)));
    };
    const auto type = [](TControlEdit* edit, const char* text) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        elsewhere("seltype_area = 0, figure_area = 0, seltype_cubage = 0, figure_cubage = 0, figure_coff = 0");
        TFigureParamSet dialog(nullptr, "甲楼");
        dialog.show();
        ASSERT_EQ(dialog.ControlEdit2->text(), "245");
        elsewhere("seltype_cubage = 1, figure_cubage = 490, figure_coff = 1.25");
        QTest::keyClick(dialog.cbb1, Qt::Key_Down); // 用户输入
        type(dialog.ControlEdit1, "700");
        if (c.volumeTypedHere) {
            QTest::keyClick(dialog.cbb2, Qt::Key_Down);
            type(dialog.ControlEdit2, "300");
        }
        const SWritingOver written = StoredBesideAnotherCopy(Dialogs(), c.answer, [&] {
            QTest::mouseClick(dialog.Button1, Qt::LeftButton, {}, dialog.Button1->rect().center());
        });
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_EQ(Stored("seltype_area || ',' || figure_area || ',' || seltype_cubage || ',' || figure_cubage || ',' || "
                         "round(figure_coff, 14)"),
                  QStringList(QString::fromUtf8(c.stored)));
        EXPECT_EQ(written.Asked, c.volumeTypedHere);
        if (written.Asked) {
            EXPECT_EQ(written.DefaultButton, 2) << "Enter would write over the other copy's volume";
            EXPECT_TRUE(written.Question.contains("建筑体积：显示时为计算值 245，文件中现为用户输入 490，此处输入用户输入 300"))
                << written.Question.toStdString();
        } else {
            EXPECT_TRUE(written.Notice.contains("建筑体积 计算值 245 → 用户输入 490")) << written.Notice.toStdString();
        }
    }
}

TEST_F(EnergyCheckForms, RatioDialogRecomputesTheEditedRowOnly)
{
    AddShapeBuilding();
    SetAutoRefresh("1");
    TWinWallRatio dialog(nullptr, "甲楼");
    dialog.show();
    EXPECT_EQ(dialog.Edit(0, 6)->text(), "3");
    EXPECT_EQ(dialog.Edit(1, 6)->text(), "10");
    EXPECT_EQ(dialog.Edit(2, 6)->text(), "0.3");
    EXPECT_EQ(dialog.Edit(3, 6)->text(), "") << "no limit is held";
    EXPECT_FALSE(dialog.Edit(2, 6)->isEnabled());
    EXPECT_TRUE(dialog.Edit(1, 6)->isEnabled());

    dialog.Edit(0, 3)->setText("10");
    dialog.Edit(1, 3)->setText("40");
    EXPECT_EQ(dialog.Edit(2, 3)->text(), "0.25");
    dialog.Edit(1, 3)->setText("0");
    EXPECT_EQ(dialog.Edit(2, 3)->text(), "0");
    dialog.Edit(1, 3)->setText("30");
    EXPECT_EQ(dialog.Edit(2, 3)->text(), "0.333333333333333");
    // The sum over the orientations is not redone.
    EXPECT_EQ(dialog.Edit(0, 8)->text(), "3");
}

TEST_F(EnergyCheckForms, RatioDialogStoresParsedValuesAndKeepsBadInput)
{
    AddShapeBuilding();
    SetAutoRefresh("0");
    TWinWallRatio dialog(nullptr, "甲楼");
    dialog.show();
    // Without recompute and nothing stored: zeros; 刷新 computes without storing.
    EXPECT_EQ(dialog.Edit(0, 6)->text(), "0");
    dialog.Button3->click();
    EXPECT_EQ(dialog.Edit(0, 6)->text(), "3");
    EXPECT_EQ(Stored("wd_data0_6"), QStringList({"0"}));

    dialog.Edit(1, 2)->setText("");
    dialog.Button1->click();
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes.first().caption, "警告");
    EXPECT_EQ(Dialogs().MessageBoxes.first().message,
              "“西”的“墙或屋顶总面积(m^2)”应为不小于0的数值，请重新输入。");
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.Edit(0, 6)->text(), "3"); // nothing typed is lost
    EXPECT_EQ(Stored("wd_data0_6"), QStringList({"0"}));

    dialog.Edit(1, 2)->setText("12.5");
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(Stored("wd_data0_6 || ',' || wd_data1_6 || ',' || wd_data1_2"), QStringList({"3.0,10.0,12.5"}));

    // Opened again without recompute: the stored areas and their ratios.
    TWinWallRatio again(nullptr, "甲楼");
    again.show();
    EXPECT_EQ(again.Edit(0, 6)->text(), "3");
    EXPECT_EQ(again.Edit(2, 6)->text(), "0.3");
    EXPECT_EQ(again.Edit(1, 2)->text(), "12.5");
}

// Another running copy of the program stored 西's wall area while the ratio dialog was open here:
// 确定 writes what the dialog shows, but a value the other copy stored meanwhile stays, told,
// where it was left as shown here (also a value recomputed as the dialog opened); one typed there
// and here is asked about, Enter keeping the file's.
TEST_F(EnergyCheckForms, RatioDialogWritesOverNoValueAnotherCopyStoredMeanwhile)
{
    AddShapeBuilding();
    constexpr int kOverwrite = 6;
    const struct
    {
        const char* what;
        const char* autoRefresh;
        int row;               // typed into, column 1 (wall area)
        int answer;            // to the question where it comes: 覆盖, or 0 for Enter
        const char* shownWest; // 西's wall area as the dialog opened
        const char* west;      // wd_data1_2 stored afterwards
        const char* typed;     // the typed row's value stored afterwards
    } cases[] = {
        {"北 typed here", "0", 4, 0, "12.5", "20.25", "8.0"},
        {"西 typed here too, Enter", "0", 2, 0, "12.5", "20.25", "20.25"},
        {"西 typed here too, 覆盖", "0", 2, kOverwrite, "12.5", "8.0", "8.0"},
        {"recomputed as it opened, 北 typed here", "1", 4, 0, "0", "20.25", "8.0"},
    };
    const auto elsewhere = [this](double west) {
        WrittenByAnotherCopy(m_project.ProjectCon.FileName(),
                             QStringLiteral("update Building set wd_data1_2 = %1, wd_data1_4 = 0").arg(west));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetAutoRefresh(c.autoRefresh);
        elsewhere(12.5);
        TWinWallRatio dialog(nullptr, "甲楼");
        dialog.show();
        ASSERT_EQ(dialog.Edit(1, 2)->text(), c.shownWest);
        elsewhere(20.25);
        TControlEdit* edit = dialog.Edit(1, c.row);
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "8");
        const SWritingOver written = StoredBesideAnotherCopy(Dialogs(), c.answer, [&] {
            QTest::mouseClick(dialog.Button1, Qt::LeftButton, {}, dialog.Button1->rect().center());
        });
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_EQ(Stored(QStringLiteral("wd_data1_2 || ',' || wd_data1_%1").arg(c.row)),
                  QStringList(QStringLiteral("%1,%2").arg(c.west, c.typed)));
        EXPECT_EQ(written.Asked, c.row == 2);
        if (written.Asked) {
            EXPECT_EQ(written.DefaultButton, 2) << "Enter would write over the other copy's value";
            EXPECT_TRUE(written.Question.contains(
                QStringLiteral("“西”的“墙或屋顶总面积(m^2)”：显示时为%1，文件中现为20.25，此处输入8").arg(c.shownWest)))
                << written.Question.toStdString();
        } else {
            EXPECT_TRUE(written.Notice.contains(QStringLiteral("“西”的“墙或屋顶总面积(m^2)” %1 → 20.25").arg(c.shownWest)))
                << written.Notice.toStdString();
        }
    }
}

TEST_F(EnergyCheckForms, WindowDialogShowsTwoDecimalsAfterRefresh)
{
    const int room = AddRoomInNewBuilding("乙楼");
    const int south = AddByArea("OutsideWall", room, 20, {{"Direction", 1}});
    AddByArea("OutsideWindow", south, 4, {{"material_id", AddConstruction(6, 3.0, 2.6, 0.7)}});
    SetAutoRefresh("1");
    TECO_OutWindow dialog(nullptr, "乙楼");
    dialog.show();
    EXPECT_EQ(dialog.Edit(0, 0)->text(), "2.8");
    EXPECT_EQ(dialog.Edit(1, 8)->text(), "0.7");
    EXPECT_EQ(dialog.Edit(0, 1)->text(), "0");
    dialog.Button3->click();
    EXPECT_EQ(dialog.Edit(0, 0)->text(), "2.80");
    EXPECT_EQ(dialog.Edit(0, 1)->text(), "0.00");
    dialog.Button1->click();
    EXPECT_EQ(Stored("outsidewindow_data0_0 || ',' || outsidewindow_data1_0"), QStringList({"2.8,0.7"}));
}

TEST_F(EnergyCheckForms, WallDialogShowsTheWeightedCoefficient)
{
    const int room = AddRoomInNewBuilding("丙楼");
    AddByArea("OutsideWall", room, 30, {{"material_id", AddConstruction(0, 0.6, 0.5)}});
    AddByArea("GapWall", room, 10, {{"material_id", AddConstruction(15, 1.0, 1.0)}});
    SetAutoRefresh("1");
    TECO_OutsideDoor dialog(nullptr, "丙楼");
    dialog.show();
    EXPECT_EQ(dialog.Edit(0, 0)->text(), "0.66");
    EXPECT_EQ(dialog.Edit(1, 0)->text(), "") << "no limit is held";
    EXPECT_FALSE(dialog.Edit(1, 0)->isEnabled());
    EXPECT_EQ(dialog.Edit(0, 4)->text(), "0");
    dialog.Button3->click();
    EXPECT_EQ(dialog.Edit(0, 0)->text(), "0.66");
}

TEST_F(EnergyCheckForms, ReportWindowPrintsTheValuesAndTheTypedProjectNumber)
{
    AddShapeBuilding();
    SetAutoRefresh("1");
    ExecQueryGuarded(m_project.qryTemp, CSQLStatement("update ProjectParameter set ProjectNumber = 'P-7', "
                                                      "ProjectName = '节能工程', Designer = '张工'"));
    TReport report;
    report.SetBuildingName("甲楼");
    report.SetTemplatePath(CProgramFolder::Resolve("Lib\\reportA.fr3"));
    EXPECT_EQ(report.edt1->text(), "P-7");
    EXPECT_EQ(report.edt2->text(), "节能工程");
    ASSERT_TRUE(report.GatherValues());
    report.show();
    EXPECT_EQ(report.frxReport1GetValue("PRJNO"), "P-7");
    EXPECT_EQ(report.frxReport1GetValue("D4"), "2.5");
    EXPECT_EQ(report.frxReport1GetValue("D11"), "0.3"); // 东
    ASSERT_EQ(report.frxPreview1->PageCount(), 1);
    QStringList texts = report.frxPreview1->Pages().first().Texts();
    EXPECT_TRUE(texts.contains("工程编号：P-7"));
    EXPECT_TRUE(texts.contains("设计：张工"));
    EXPECT_TRUE(texts.contains("612.5"));
    EXPECT_FALSE(texts.join("").contains("[#"));

    report.edt1->setText("P-8");
    report.Button1->click();
    EXPECT_EQ(report.frxReport1GetValue("PRJNO"), "P-8");
    texts = report.frxPreview1->Pages().first().Texts();
    EXPECT_TRUE(texts.contains("工程编号：P-8"));

    const double millimetre = report.frxPreview1->logicalDpiX() / 25.4;
    for (QToolButton* button : {report.btn1, report.btn2, report.btn3}) {
        button->click();
        EXPECT_NEAR(report.frxPreview1->Zoom(), button->property("Tag").toInt() / 100.0 * millimetre, 1e-9);
    }
}

TEST_F(EnergyCheckForms, TheReportWindowAt100PercentScrollsToTheBottomOfThePage)
{
    AddShapeBuilding();
    SetAutoRefresh("1");
    TReport report;
    report.SetBuildingName("甲楼");
    report.SetTemplatePath(CProgramFolder::Resolve("Lib\\reportA.fr3"));
    ASSERT_TRUE(report.GatherValues());
    report.setWindowState(Qt::WindowNoState);
    report.resize(1000, 700);
    report.show();
    QApplication::processEvents();
    auto* scroll = report.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Shown at 100 % as it opens, and again after "刷新": the whole page height can be scrolled through.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(report.frxPreview1->PageCount(), 1);
        const double pageHeight = report.frxPreview1->Pages().first().size.height() * report.frxPreview1->Zoom();
        EXPECT_GT(pageHeight, scroll->viewport()->height()) << "the page is taller than the window";
        EXPECT_GE(scroll->verticalScrollBar()->maximum() + scroll->viewport()->height(), pageHeight) << pass;
        QTest::mouseClick(report.Button1, Qt::LeftButton);
        QApplication::processEvents();
    }
}

// No standard's limits are held: a limit box reads empty, never 0 ("nothing allowed"), and one
// line under each table and in the report says that limits are not judged.
TEST_F(EnergyCheckForms, LimitsAreShownEmptyAndSaidNotToBeJudged)
{
    AddShapeBuilding();
    SetAutoRefresh("1");
    TWinWallRatio ratio(nullptr, "甲楼");
    TECO_OutWindow window(nullptr, "甲楼");
    TECO_OutsideDoor wall(nullptr, "甲楼");
    const struct
    {
        TEnergyCheckForm* dialog;
        int firstLimit, columns, rows;
    } cases[] = {
        {&ratio, 3, 4, WindowWallRows}, {&window, 2, 4, OutsideWindowRows}, {&wall, 1, 2, OutsideWallRows}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog->windowTitle().toStdString());
        c.dialog->show();
        for (int pass = 0; pass < 2; ++pass) {
            for (int column = 0; column < c.columns; ++column)
                for (int row = 0; row < c.rows; ++row)
                    EXPECT_EQ(c.dialog->Edit(column, row)->text().isEmpty(), column >= c.firstLimit)
                        << "column " << column << " row " << row << " pass " << pass;
            QTest::mouseClick(c.dialog->Button3, Qt::LeftButton); // 刷新
        }
        auto* note = c.dialog->findChild<QLabel*>("LimitNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), TEnergyCheckForm::LimitsNotJudgedText());
        EXPECT_TRUE(note->isVisible());
    }
    EXPECT_EQ(ratio.Edit(2, 6)->text(), "0.3") << "the ratio itself is shown";

    TReport report;
    report.SetBuildingName("甲楼");
    report.SetTemplatePath(CProgramFolder::Resolve("Lib\\reportA.fr3"));
    ASSERT_TRUE(report.GatherValues());
    report.show();
    ASSERT_EQ(report.frxPreview1->PageCount(), 1);
    const QStringList texts = report.frxPreview1->Pages().first().Texts();
    EXPECT_EQ(texts.count("—"), 37) << "every limit cell of the window, ratio and opaque tables";
    EXPECT_TRUE(texts.contains("注：程序不含节能标准的限值，限值栏“—”表示未作判断。"));
}

TEST_F(EnergyCheckForms, ShapeCoefficientNamesWhatItLeavesOut)
{
    // 丁楼: two storeys of one room each, walls all round; the top one without roof.
    const int building = AddBuilding("丁楼");
    for (int n = 0; n < 2; ++n) {
        const int room = AddRoom(AddStorey(building, 3), 10, 10);
        AddByArea("OutsideWall", room, 120);
    }
    TFigureParamSet dialog(nullptr, "丁楼");
    dialog.show();
    EXPECT_TRUE(dialog.lblWarnings->isVisible());
    EXPECT_TRUE(dialog.lblWarnings->text().contains("没有屋顶")) << dialog.lblWarnings->text().toStdString();
    EXPECT_EQ(ShapeCoefficientWarnings("丁楼").size(), 1);

    // With a roof over the top room nothing is left out; an empty storey on top changes nothing.
    const int top = Column("select max(ID) from Room").first().toInt();
    AddByArea("Roof", top, 100);
    AddStorey(building, 3);
    EXPECT_TRUE(ShapeCoefficientWarnings("丁楼").isEmpty())
        << ShapeCoefficientWarnings("丁楼").join('\n').toStdString();
    TFigureParamSet again(nullptr, "丁楼");
    again.show();
    EXPECT_FALSE(again.lblWarnings->isVisible());

    // A storey whose rooms have no outside wall, and rooms without area, are named.
    const int bare = AddStorey(building, 3);
    AddRoom(bare, 0, 0);
    const QStringList warnings = ShapeCoefficientWarnings("丁楼");
    ASSERT_EQ(warnings.size(), 3) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains("面积为0"));
    EXPECT_TRUE(warnings[1].contains("没有外墙"));
    EXPECT_TRUE(warnings[2].contains("没有屋顶")) << "that storey is now the top one";
}

// 戊楼: three storeys of rooms of 288 m² (864 m² in all), the building's own above-ground area
// never entered. The report prints the rooms' area, and a storey whose entered area is not its
// rooms' is named under the shape coefficient; a storey as large as its rooms, none.
TEST_F(EnergyCheckForms, TheReportCountsTheRoomsAndNamesAStoreyOfAnotherArea)
{
    const struct
    {
        double outline; // of the second storey, 0 for none entered
        bool rooms;     // the second storey has its rooms
        double stored;  // the building's above-ground area as stored
        const char* area;
        const char* note; // empty for none
    } cases[] = {
        {0, true, 0, "864", ""},
        {288, true, 0, "864", ""},
        {360, true, 0, "864", "楼层“楼层2”的楼层面积360 m²大于其房间面积之和288 m²：建筑体积和地上建筑面积只计房间，"
                              "其余72 m²（如走廊、楼梯间）未计入。"},
        {250, true, 1000, "1000", "楼层“楼层2”的楼层面积250 m²小于其房间面积之和288 m²"},
        {360, false, 0, "576", "楼层“楼层2”没有房间，其楼层面积360 m²未计入建筑体积和地上建筑面积。"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("戊楼%1").arg(++n);
        SCOPED_TRACE(name.toStdString());
        const int building = AddBuilding(name);
        SetStored(building, "OverGroundBuildingArea", c.stored);
        for (int level = 1; level <= 3; ++level) {
            const int storey = AddStorey(building, 3);
            ExecQueryGuarded(m_project.qryTemp,
                             CSQLStatement("update Storey set Name = ?, StoreyArea = ? where ID = ?",
                                           {QStringLiteral("楼层%1").arg(level), level == 2 ? c.outline : 0.0,
                                            storey}));
            if (level == 2 && !c.rooms)
                continue;
            const int room = AddRoom(storey, 12, 12);
            AddRoom(storey, 12, 12);
            AddByArea("OutsideWall", room, 100);
            if (level == 3)
                AddByArea("Roof", room, 288);
        }
        TReport report;
        report.SetBuildingName(name);
        report.SetTemplatePath(CProgramFolder::Resolve("Lib\\reportA.fr3"));
        ASSERT_TRUE(report.GatherValues());
        report.show();
        ASSERT_GE(report.frxPreview1->PageCount(), 1);
        const QStringList texts = report.frxPreview1->Pages().first().Texts();
        const qsizetype row = texts.indexOf(QStringLiteral("地上建筑面积 (m²)"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(texts.value(row + 1), QString::fromUtf8(c.area));
        const QString note = QString::fromUtf8(c.note);
        const QString printed = texts.join(QString());
        if (note.isEmpty())
            EXPECT_FALSE(printed.contains(QStringLiteral("楼层“"))) << printed.toStdString();
        else
            EXPECT_TRUE(printed.contains(note)) << printed.toStdString();
        // The note sits under the shape coefficient, before the window table.
        EXPECT_LT(texts.indexOf(QStringLiteral("体形系数")), texts.indexOf(QStringLiteral("二、窗墙面积比及透明部分热工性能")));
        report.close();
    }
}

TEST_F(EnergyCheckForms, ReportWithoutItsTemplateSaysSo)
{
    TReport report;
    report.SetBuildingName("甲楼");
    report.SetTemplatePath(m_folder.File("lib/没有.fr3"));
    EXPECT_FALSE(report.GatherValues());
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes.first().caption, "错误");
    EXPECT_EQ(Dialogs().MessageBoxes.first().message, "未发现报表资源 " + m_folder.File("lib/没有.fr3"));
}
