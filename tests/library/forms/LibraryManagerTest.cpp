// The library manager and picker on the system library and a copy of the blank project: which
// actions a record offers by where it comes from, cloning, picking from each source, cancelling
// with unsaved edits, refusing a number box without a number, and the all-or-nothing save.
#include "tests/library/forms/LibraryFormsFixture.h"
#include "tests/support/TreeNamesShown.h"

#include "library/CHvacData.h"
#include "library/CMaterialNode.h"
#include "library/CMaterialTreeItemBase.h"
#include "library/forms/TEditPicture.h"
#include "library/forms/TTLibManageForm.h"
#include "library/forms/TTMaterialTreeFrame.h"
#include "library/forms/TTMaterial_BaseForm.h"
#include "library/forms/TTMaterial_Wall.h"
#include "platform/core/CFileLock.h"
#include "tests/support/CWaitingElsewhere.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace {

class LibraryManager : public LibraryFormsFixture
{
protected:
    void SetUp() override
    {
        LibraryFormsFixture::SetUp();
        ExecProject(QStringLiteral("insert into OutsideWall_Lib (ID, Name, catergory, InsulationMaterials, Deta, K_S, "
                                   "K_W) values (1, 'A', '工程材料', '聚苯板', 0.05, 0.6, 0.6)"));
    }
    QStringList WallRows() { return ProjectColumn(QStringLiteral("select Name || ' ' || Deta from OutsideWall_Lib order by Name")); }
    static TControlEdit* Edit(TTLibManageForm& form, const QString& key)
    {
        return static_cast<TControlEdit*>(form.RecordFrame->ControlOf(key));
    }
    static void Select(TTLibManageForm& form, CMaterialNode* node)
    {
        ASSERT_NE(node, nullptr);
        form.TMaterialTreeFrame1->SelectNode(node);
        ASSERT_EQ(form.CurrentNode(), node);
    }
    // "delete rename clone | toProject toSystem" of the shown record.
    static QString Actions(const TTLibManageForm& form)
    {
        auto on = [](const QAction* action) { return action->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"); };
        auto shown = [](const QAction* action) { return action->isVisible() ? QStringLiteral("1") : QStringLiteral("0"); };
        return on(form.act_delete) + on(form.act_rename) + on(form.act_clone) + QLatin1Char('|') +
               shown(form.act_movetoprj) + shown(form.act_movetosys);
    }
    // Another project file holding the record "B".
    QString OtherProject()
    {
        const QString file = m_folder.File(QStringLiteral("User/Other.VLZ"));
        EXPECT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Project/ProjectModule.dat")), file));
        CDbConnection other(QStringLiteral("OtherFixture"));
        other.Open(file);
        CDbQuery query(other);
        query.SetSQL(CSQLStatement(
            "insert into OutsideWall_Lib (ID, Name, catergory, Deta) values (7, 'B', '其它', 0.1)"));
        query.ExecSQL();
        return file;
    }
};
} // namespace

TEST_F(LibraryManager, ActionsFollowTheRecordsSourceAndWhetherAProjectIsOpen)
{
    const QString other = OtherProject();
    struct SCase
    {
        bool projectOpen;
        const char* root; // 0 system, 1 project, 2 other project
        QString record;
        const char* actions;
    };
    const SCase cases[] = {
        {true, "system", kSystemWall, "000|10"},
        {true, "project", QStringLiteral("A"), "111|01"},
        {true, "other", QStringLiteral("B"), "000|11"},
        {false, "system", kSystemWall, "111|00"},
        {false, "other", QStringLiteral("B"), "000|01"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.projectOpen).arg(QLatin1String(c.root)).toStdString());
        if (c.projectOpen && !m_project.ProjectCon.IsOpen())
            m_project.ProjectCon.Open(m_folder.File(QStringLiteral("User/Test.VLZ")));
        if (!c.projectOpen)
            m_project.ProjectCon.Close();
        auto form = Manager(kOutsideWall);
        CMaterialNode* root = nullptr;
        if (QLatin1String(c.root) == QLatin1String("system"))
            root = form->TMaterialTreeFrame1->GetSystemRoot();
        else if (QLatin1String(c.root) == QLatin1String("project"))
            root = form->TMaterialTreeFrame1->GetProjectRoot();
        else {
            Dialogs().FileAnswers << other;
            form->TMaterialTreeFrame1->OpenOtherProject();
            root = form->TMaterialTreeFrame1->Roots().back().get();
            EXPECT_EQ(root->Caption, QStringLiteral("Other.VLZ"));
        }
        Select(*form, Record(root, c.record));
        EXPECT_EQ(Actions(*form), QLatin1String(c.actions));
    }
}

// Another running copy of the program keeps its confirmed edit of the other project's wall B waiting
// for a reader (its record held while it runs): opening that project in the manager to copy from it
// asks first. 取消 opens nothing and names what waits; 重试 once the other copy wrote it shows B with
// that edit.
TEST_F(LibraryManager, AnotherProjectOpenedToCopyFromWaitsForWhatAnotherCopyKeepsWaitingOnIt)
{
    const QString other = OtherProject();
    const QDir records(CWaitingWritesRecord::FolderIn(CProgramFolder::Path()));
    ASSERT_TRUE(QDir().mkpath(records.path()));
    const QString base = records.filePath(QStringLiteral("999999-elsewhere"));
    constexpr int kRetry = 6, kCancel = 2;
    for (const int answer : {kCancel, kRetry}) {
        SCOPED_TRACE(answer == kRetry ? "重试" : "取消");
        auto form = Manager(kOutsideWall);
        const std::size_t roots = form->TMaterialTreeFrame1->Roots().size();
        CWaitingElsewhere elsewhere(base, other);
        CFileLock& running = elsewhere.Lock();
        ASSERT_TRUE(running.IsLocked());
        Dialogs().MessageBoxes.clear();
        Dialogs().DefaultAnswer = answer;
        Dialogs().WhileShown = [&] {
            if (answer != kRetry || !running.IsLocked())
                return;
            {
                CDbConnection copy(QStringLiteral("other_copy"));
                copy.Open(other);
                CDbQuery query(copy);
                query.SetSQL(CSQLStatement(QStringLiteral("update OutsideWall_Lib set Deta = 0.3 where ID = 7")));
                query.ExecSQL();
            }
            QFile::remove(base + QStringLiteral(".txt"));
            running.Unlock(true);
        };
        Dialogs().FileAnswers << other;
        form->TMaterialTreeFrame1->OpenOtherProject();
        Dialogs().WhileShown = {};
        Dialogs().DefaultAnswer = 6;
        QFile::remove(base + QStringLiteral(".txt"));
        QStringList boxes;
        bool asked = false;
        for (const auto& box : Dialogs().MessageBoxes) {
            boxes << box.caption + QStringLiteral("：") + box.message;
            asked = asked || (box.caption == QStringLiteral("修改尚未写入") && box.message.contains(other) &&
                              box.message.contains(QStringLiteral("另一个运行中的本程序")));
        }
        const std::string told = boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(asked) << "what the other copy keeps waiting is not named\n" << told;
        if (answer == kCancel) {
            EXPECT_EQ(form->TMaterialTreeFrame1->Roots().size(), roots) << "opened without what waits";
            continue;
        }
        ASSERT_EQ(form->TMaterialTreeFrame1->Roots().size(), roots + 1) << told;
        CMaterialNode* b = Record(form->TMaterialTreeFrame1->Roots().back().get(), QStringLiteral("B"));
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->GetData()->Values["Deta"].toDouble(), 0.3);
    }
}

TEST_F(LibraryManager, NoProjectShowsTheSystemRootSelectedAndTheOpenItemLast)
{
    m_project.ProjectCon.Close();
    auto form = Manager(kOutsideWall);
    QTreeWidget* tree = form->TMaterialTreeFrame1->TreeView1;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("系统数据"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("打开其它负荷计算工程"));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_EQ(form->TMaterialTreeFrame1->GetProjectRoot(), nullptr);
    // Clicking the open item and cancelling the file choice keeps the selection.
    Dialogs().FileAnswers << QString();
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_EQ(tree->topLevelItemCount(), 2);
}

TEST_F(LibraryManager, CloningTwiceGivesNumberedCopiesInTheSameCategory)
{
    auto form = Manager(kOutsideWall);
    CMaterialNode* project = form->TMaterialTreeFrame1->GetProjectRoot();
    for (int i = 0; i < 2; ++i) {
        Select(*form, Record(project, QStringLiteral("A")));
        form->act_cloneExecute();
    }
    EXPECT_EQ(form->CurrentNode()->Caption, QStringLiteral("A[副本2]"));
    EXPECT_EQ(form->CurrentNode()->Parent->Caption, QStringLiteral("工程材料"));
    ASSERT_TRUE(form->SaveClick());
    EXPECT_EQ(WallRows(), (QStringList{QStringLiteral("A 0.05"), QStringLiteral("A[副本1] 0.05"),
                                       QStringLiteral("A[副本2] 0.05")}));
    EXPECT_FALSE(form->TMaterialTreeFrame1->HasModified());
}

TEST_F(LibraryManager, PickingCopiesASystemRecordIntoTheProjectOnceAndReusesTheEqualCopy)
{
    auto pickSystemWall = [](TTLibManageForm& form) {
        form.TMaterialTreeFrame1->SelectNode(Record(form.TMaterialTreeFrame1->GetSystemRoot(), kSystemWall));
        form.OkClick();
    };
    const int first = Pick(kOutsideWall, 1, pickSystemWall);
    const int second = Pick(kOutsideWall, 1, pickSystemWall);
    EXPECT_GT(first, 1);
    EXPECT_EQ(second, first);
    // With its layers, so that the project's construction can be computed again.
    const QStringList layers = WallLayers(m_sysParam.ADOConnection2, 5);
    EXPECT_GE(layers.size(), 3);
    EXPECT_EQ(WallLayers(m_project.ProjectCon, first), layers);
    EXPECT_EQ(ProjectColumn(QStringLiteral("select count(*) from OutsideWall_Lib where Name = '%1' and "
                                           "catergory = '标准材料'")
                                .arg(kSystemWall)),
              QStringList{QStringLiteral("1")});
    // The equal copy was found by its values: nobody was asked.
    EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty());
}

TEST_F(LibraryManager, ClosingTheSameNameChoiceWhilePickingCopiesNothing)
{
    ExecProject(QStringLiteral("insert into OutsideWall_Lib (ID, Name, catergory, Deta) values (2, '%1', '标准材料', 9)")
                    .arg(kSystemWall));
    Dialogs().SelectAnswers << -1;
    const int picked = Pick(kOutsideWall, 1, [](TTLibManageForm& form) {
        form.TMaterialTreeFrame1->SelectNode(Record(form.TMaterialTreeFrame1->GetSystemRoot(), kSystemWall));
        form.OkClick();
    });
    EXPECT_EQ(picked, -1);
    EXPECT_TRUE(Dialogs().SelectAnswers.isEmpty());
    EXPECT_EQ(WallRows(), (QStringList{kSystemWall + QStringLiteral(" 9.0"), QStringLiteral("A 0.05")}));
}

TEST_F(LibraryManager, ColumnsTheFrameDoesNotShowKeepTheirValues)
{
    ExecProject(QStringLiteral("insert into OutsideWindow_Lib (ID, Name, catergory, Pane, K_S, ShieldType, Old_ID) "
                               "values (3, '窗', '', '单层', 2.5, 2, 77)"));
    auto form = Manager(6);
    Select(*form, Record(form->TMaterialTreeFrame1->GetProjectRoot(), QStringLiteral("窗")));
    Edit(*form, QStringLiteral("K_S"))->setText(QStringLiteral("2.8"));
    ASSERT_TRUE(form->SaveClick());
    EXPECT_EQ(ProjectColumn(QStringLiteral("select K_S || ' ' || ShieldType || ' ' || Old_ID from OutsideWindow_Lib")),
              QStringList{QStringLiteral("2.8 2 77")});
}

TEST_F(LibraryManager, HeatTransferCoefficientsShowTwoDecimalsAndKeepTheirExactValueUnlessTyped)
{
    // As the layer editor computes them: eight decimals.
    ExecProject(QStringLiteral("update OutsideWall_Lib set K_S = 0.43403438, K_W = 0.43403438 where ID = 1"));
    auto form = Manager(kOutsideWall);
    Select(*form, Record(form->TMaterialTreeFrame1->GetProjectRoot(), QStringLiteral("A")));
    EXPECT_EQ(Edit(*form, QStringLiteral("K_S"))->text(), QStringLiteral("0.43"));
    EXPECT_EQ(Edit(*form, QStringLiteral("K_W"))->text(), QStringLiteral("0.43"));
    EXPECT_EQ(Edit(*form, QStringLiteral("Deta"))->text(), QStringLiteral("0.05"));
    // Saved after another edit: the coefficient left as shown keeps its value, one typed is stored.
    Edit(*form, QStringLiteral("Deta"))->setText(QStringLiteral("0.06"));
    Edit(*form, QStringLiteral("K_W"))->setText(QStringLiteral("0.5"));
    QTest::mouseClick(form->BMPButton3, Qt::LeftButton);
    EXPECT_EQ(ProjectColumn(QStringLiteral("select K_S || ' ' || K_W || ' ' || Deta from OutsideWall_Lib where ID = 1")),
              QStringList{QStringLiteral("0.43403438 0.5 0.06")});
}

// A coefficient emptied to 0 means "not entered yet": the record is saved as it is and the message
// panel names it once, for the record saved, not for the records left alone.
TEST_F(LibraryManager, ARecordSavedWithoutAHeatTransferCoefficientIsNamed)
{
    const qsizetype before = CSysOutputManage::Instance().Lines(SysOutputWarning).size();
    auto form = Manager(kOutsideWall);
    Select(*form, Record(form->TMaterialTreeFrame1->GetProjectRoot(), QStringLiteral("A")));
    Edit(*form, QStringLiteral("K_W"))->setText(QStringLiteral("0"));
    QTest::mouseClick(form->BMPButton3, Qt::LeftButton);
    EXPECT_EQ(ProjectColumn(QStringLiteral("select K_S || ' ' || K_W from OutsideWall_Lib where ID = 1")),
              QStringList{QStringLiteral("0.6 0.0")});
    const QStringList warned = CSysOutputManage::Instance().Lines(SysOutputWarning).mid(before);
    ASSERT_EQ(warned.size(), 1) << warned.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(warned[0], QStringLiteral("“A”的冬季传热系数K为0：还没有传热系数，计算不能使用此记录，请输入或计算传热系数"));
    QTest::mouseClick(form->BMPButton3, Qt::LeftButton);
    EXPECT_EQ(CSysOutputManage::Instance().Lines(SysOutputWarning).size(), before + 1);
}

TEST_F(LibraryManager, PickingAProjectRecordAnswersItsIdAndCancellingAnswersMinusOne)
{
    EXPECT_EQ(Pick(kOutsideWall, 1, [](TTLibManageForm& form) { form.OkClick(); }), 1);
    EXPECT_EQ(Pick(kOutsideWall, 1, [](TTLibManageForm& form) { form.CancelClick(); }), -1);
    EXPECT_EQ(WallRows(), QStringList{QStringLiteral("A 0.05")});
}

TEST_F(LibraryManager, CancellingAfterAnEditAsksAndSavesOnlyOnYes)
{
    auto editAndCancel = [](TTLibManageForm& form) {
        Edit(form, QStringLiteral("Deta"))->setText(QStringLiteral("0.12"));
        form.CancelClick();
    };
    // Esc and the close box on the question go back to the manager with the edit in place;
    // leaving without saving takes 否.
    Dialogs().MessageBoxAnswers << 2 << 2 << 7;
    EXPECT_EQ(Pick(kOutsideWall, 1,
                   [](TTLibManageForm& form) {
                       Edit(form, QStringLiteral("Deta"))->setText(QStringLiteral("0.12"));
                       QTest::keyClick(&form, Qt::Key_Escape);
                       EXPECT_TRUE(form.isVisible());
                       form.close();
                       EXPECT_TRUE(form.isVisible());
                       EXPECT_EQ(Edit(form, QStringLiteral("Deta"))->text(), QStringLiteral("0.12"));
                       form.close();
                       EXPECT_FALSE(form.isVisible());
                   }),
              -1);
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 3);
    EXPECT_EQ(Dialogs().MessageBoxes[0].style, 3); // 是, 否 and 取消
    EXPECT_EQ(WallRows(), QStringList{QStringLiteral("A 0.05")});
    Dialogs().MessageBoxes.clear();

    Dialogs().MessageBoxAnswers << 7; // 否
    EXPECT_EQ(Pick(kOutsideWall, 1, editAndCancel), -1);
    EXPECT_EQ(WallRows(), QStringList{QStringLiteral("A 0.05")});
    ASSERT_EQ(Dialogs().MessageBoxes.size(), 1);
    EXPECT_EQ(Dialogs().MessageBoxes[0].message, QStringLiteral("数据已经被修改，是否保存？"));
    EXPECT_EQ(Dialogs().MessageBoxes[0].caption, QStringLiteral("警告"));

    Dialogs().MessageBoxAnswers << 6; // 是
    EXPECT_EQ(Pick(kOutsideWall, 1, editAndCancel), 1);
    EXPECT_EQ(WallRows(), QStringList{QStringLiteral("A 0.12")});
}

TEST_F(LibraryManager, ANumberBoxWithoutANumberIsRefusedAndNothingIsWritten)
{
    auto form = Manager(kOutsideWall);
    CMaterialNode* a = Record(form->TMaterialTreeFrame1->GetProjectRoot(), QStringLiteral("A"));
    Select(*form, a);
    TControlEdit* deta = Edit(*form, QStringLiteral("Deta"));
    deta->setText(QStringLiteral("abc"));
    EXPECT_TRUE(deta->ShowsError());
    EXPECT_FALSE(form->SaveClick());
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_TRUE(Dialogs().MessageBoxes.back().message.contains(QStringLiteral("δ(mm):")));
    EXPECT_EQ(WallRows(), QStringList{QStringLiteral("A 0.05")});
    EXPECT_EQ(a->State, CMaterialNode::StateClean);
    // Another record cannot be chosen while the box is wrong.
    form->TMaterialTreeFrame1->SelectNode(Record(form->TMaterialTreeFrame1->GetSystemRoot(), kSystemWall));
    EXPECT_EQ(form->CurrentNode(), a);
    deta->setText(QStringLiteral("0.2"));
    EXPECT_TRUE(form->SaveClick());
    EXPECT_EQ(WallRows(), QStringList{QStringLiteral("A 0.2")});
}

TEST_F(LibraryManager, AFailedSaveLeavesRowsAndTreeAsTheyWereAndASecondSaveWritesThem)
{
    auto form = Manager(kOutsideWall);
    CMaterialNode* project = form->TMaterialTreeFrame1->GetProjectRoot();
    Select(*form, Record(project, QStringLiteral("A")));
    form->act_cloneExecute();
    Select(*form, Record(project, QStringLiteral("A")));
    Edit(*form, QStringLiteral("Deta"))->setText(QStringLiteral("0.3"));
    ExecProject(QStringLiteral("create trigger refuse before update on OutsideWall_Lib "
                               "begin select raise(abort, 'locked'); end"));

    EXPECT_FALSE(form->SaveClick());
    ASSERT_FALSE(Dialogs().Messages.isEmpty());
    EXPECT_TRUE(Dialogs().Messages.back().startsWith(QStringLiteral("保存失败")));
    EXPECT_TRUE(Dialogs().Messages.back().contains(QStringLiteral("locked")));
    EXPECT_EQ(WallRows(), QStringList{QStringLiteral("A 0.05")}); // the copy's insert went back too
    EXPECT_EQ(Record(project, QStringLiteral("A"))->State, CMaterialNode::StateModified);
    EXPECT_EQ(Record(project, QStringLiteral("A[副本1]"))->State, CMaterialNode::StateNew);

    ExecProject(QStringLiteral("drop trigger refuse"));
    EXPECT_TRUE(form->SaveClick());
    EXPECT_EQ(WallRows(), (QStringList{QStringLiteral("A 0.3"), QStringLiteral("A[副本1] 0.05")}));
}

TEST_F(LibraryManager, DeletingAskesAndRemovesTheRowOnSave)
{
    auto form = Manager(kOutsideWall);
    CMaterialNode* project = form->TMaterialTreeFrame1->GetProjectRoot();
    Select(*form, Record(project, QStringLiteral("A")));
    Dialogs().MessageBoxAnswers << 6;
    form->act_deleteExecute();
    EXPECT_EQ(Dialogs().MessageBoxes.back().message, QStringLiteral("确认删除当前工程数据中的外墙[A]？"));
    EXPECT_EQ(Dialogs().MessageBoxes.back().defaultButton, 2) << "Enter keeps";
    EXPECT_EQ(form->CurrentNode()->Caption, QStringLiteral("工程材料"));
    EXPECT_TRUE(form->RecordFrame->isHidden());
    ASSERT_TRUE(form->SaveClick());
    EXPECT_TRUE(WallRows().isEmpty());
}

TEST_F(LibraryManager, RenamingAsksAgainForAnEmptyOrTakenName)
{
    auto form = Manager(kOutsideWall);
    CMaterialNode* project = form->TMaterialTreeFrame1->GetProjectRoot();
    Select(*form, Record(project, QStringLiteral("A")));
    form->act_cloneExecute();
    Dialogs().InputAnswers << QStringLiteral("A") << QString(QLatin1String("")) << QStringLiteral("工程材料")
                           << QStringLiteral("B");
    form->act_renameExecute();
    EXPECT_TRUE(Dialogs().InputAnswers.isEmpty());
    EXPECT_EQ(Dialogs().Messages, (QStringList{QStringLiteral("该名称已经被使用"), QStringLiteral("该名称已经被使用")}));
    EXPECT_EQ(form->CurrentNode()->Caption, QStringLiteral("B"));
    ASSERT_TRUE(form->SaveClick());
    EXPECT_EQ(WallRows(), (QStringList{QStringLiteral("A 0.05"), QStringLiteral("B 0.05")}));
}

TEST_F(LibraryManager, AnImportedPictureIsStoredWithTheRecord)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString file = m_folder.File(QStringLiteral("User/wall.bmp"));
    ASSERT_TRUE(image.save(file, "BMP"));
    auto form = Manager(kOutsideWall);
    Select(*form, Record(form->TMaterialTreeFrame1->GetProjectRoot(), QStringLiteral("A")));
    Dialogs().FileAnswers << file;
    form->EditPicture1->Button3Click();
    EXPECT_TRUE(form->EditPicture1->ShowsPicture());
    ASSERT_TRUE(form->SaveClick());
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(ProjectColumn(QStringLiteral("select hex(BMP) from OutsideWall_Lib")),
              QStringList{QString::fromLatin1(stored.readAll().toHex().toUpper())});
}

TEST_F(LibraryManager, UseLibrariesHideThePictureAndFillTheHeight)
{
    auto form = Manager(16);
    EXPECT_TRUE(form->GroupBox3->isHidden());
    EXPECT_EQ(form->GroupBox2->geometry().top(), form->GroupBox1->geometry().top());
    EXPECT_EQ(form->GroupBox2->height(), form->GroupBox1->height());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("房间用途编辑"));
}

// The manager holds a room use as its editor holds it, as the room that takes it: motors of
// 10,000 W/m² give 12,500 W/m² of heat at a new motor's efficiency, beyond what a floor carries.
TEST_F(LibraryManager, ARoomUseIsHeldAsTheRoomWillHoldIt)
{
    auto form = Manager(16);
    CMaterialNode* office = Record(form->TMaterialTreeFrame1->GetProjectRoot(), QStringLiteral("办公室"));
    Select(*form, office);
    Edit(*form, QStringLiteral("ElectricEquipmentPower"))->setText(QStringLiteral("10000"));
    EXPECT_FALSE(form->SaveClick());
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_EQ(Dialogs().MessageBoxes.back().message,
              QStringLiteral("电动设备功率的值“10000”无效，电动机效率0.8，散热为安装功率的1.25倍，每平方米地面不能超过10000W，"
                             "请改正后再保存。"));
    const QString stored = QStringLiteral("select ElectricEquipmentPower from RoomOccupation where Name = '办公室'");
    EXPECT_EQ(ProjectColumn(stored).value(0).toDouble(), 0);
    // 7,000 W/m² of motors give 8,750 W/m² of heat, with the office's 15 W/m² of electronic equipment.
    Edit(*form, QStringLiteral("ElectricEquipmentPower"))->setText(QStringLiteral("7000"));
    EXPECT_TRUE(form->SaveClick());
    EXPECT_EQ(ProjectColumn(stored).value(0).toDouble(), 7000);

    // Its diners are held with its persons, as a room holds them: the office's 0.1 persons per m²
    // and 10 diners are more than a crowd packed body to body; 9.9 diners fill the floor.
    Dialogs().MessageBoxes.clear();
    Edit(*form, QStringLiteral("FoodPeopleDensity"))->setText(QStringLiteral("10"));
    EXPECT_FALSE(form->SaveClick());
    ASSERT_FALSE(Dialogs().MessageBoxes.isEmpty());
    EXPECT_EQ(Dialogs().MessageBoxes.back().message,
              QStringLiteral("就餐人数密度的值“10”无效，与人员密度每平方米0.1人合计10.1人，每平方米不能多于10人，请改正后再保存。"));
    const QString diners = QStringLiteral("select FoodPeopleDensity from RoomOccupation where Name = '办公室'");
    EXPECT_EQ(ProjectColumn(diners).value(0).toDouble(), 0);
    Edit(*form, QStringLiteral("FoodPeopleDensity"))->setText(QStringLiteral("9.9"));
    EXPECT_TRUE(form->SaveClick());
    EXPECT_EQ(ProjectColumn(diners).value(0).toDouble(), 9.9);
}

TEST_F(LibraryManager, OpenItemStaysLastAndASavedCloneCanGoToTheLayerEditorAtOnce)
{
    const QString other = OtherProject();
    const struct
    {
        bool projectOpen;
        QString record;
        QString roots;
    } cases[] = {{true, QStringLiteral("A"), QStringLiteral("系统数据|当前工程数据")},
                 {false, kSystemWall, QStringLiteral("系统数据")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projectOpen ? "project open" : "no project");
        if (!c.projectOpen)
            m_project.ProjectCon.Close();
        auto form = Manager(kOutsideWall);
        form->show();
        QTreeWidget* tree = form->TMaterialTreeFrame1->TreeView1;
        auto click = [tree](QTreeWidgetItem* item, bool twice = false) {
            ASSERT_NE(item, nullptr);
            tree->scrollToItem(item);
            const QPoint at = tree->visualItemRect(item).center();
            if (twice)
                QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
            else
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        };
        auto tool = [&form](QAction* action) {
            QTest::mouseClick(form->ActionToolBar1->widgetForAction(action), Qt::LeftButton);
        };
        auto topLevel = [tree] {
            QStringList captions;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                captions << tree->topLevelItem(i)->text(0);
            return captions.join(QLatin1Char('|')).toStdString();
        };
        const QString openItem = QStringLiteral("|打开其它负荷计算工程");
        ASSERT_EQ(topLevel(), (c.roots + openItem).toStdString());

        // The record, its category opened with a double click.
        CMaterialNode* root = c.projectOpen ? form->TMaterialTreeFrame1->GetProjectRoot()
                                            : form->TMaterialTreeFrame1->GetSystemRoot();
        CMaterialNode* node = Record(root, c.record);
        ASSERT_NE(node, nullptr);
        auto* item = dynamic_cast<QTreeWidgetItem*>(node->TreeItem);
        ASSERT_NE(item, nullptr);
        click(item->parent(), true);
        click(item);
        ASSERT_EQ(form->CurrentNode(), node);
        auto* frame = dynamic_cast<TTMaterial_Wall*>(form->RecordFrame);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->Button8->isEnabled());

        tool(form->act_clone);
        EXPECT_EQ(form->CurrentNode()->Caption, c.record + QStringLiteral("[副本1]"));
        EXPECT_EQ(topLevel(), (c.roots + openItem).toStdString()) << "after 创建副本";
        EXPECT_FALSE(frame->Button8->isEnabled()) << "not stored yet";
        EXPECT_TRUE(frame->Label12->isVisibleTo(frame));

        QTest::mouseClick(form->BMPButton3, Qt::LeftButton);
        EXPECT_EQ(form->CurrentNode()->State, CMaterialNode::StateClean);
        EXPECT_TRUE(frame->Button8->isEnabled()) << "stored: the layers can be edited";
        EXPECT_FALSE(frame->Label12->isVisibleTo(frame));

        Dialogs().InputAnswers << QStringLiteral("0复制墙");
        tool(form->act_rename);
        EXPECT_EQ(form->CurrentNode()->Caption, QStringLiteral("0复制墙"));
        EXPECT_EQ(topLevel(), (c.roots + openItem).toStdString()) << "after 更名";

        Dialogs().FileAnswers << other;
        click(tree->topLevelItem(tree->topLevelItemCount() - 1));
        EXPECT_EQ(topLevel(), (c.roots + QStringLiteral("|Other.VLZ") + openItem).toStdString())
            << "after opening another project";
        EXPECT_EQ(form->CurrentNode()->Caption, QStringLiteral("0复制墙"))
            << "the open item is never selected";
    }
}

TEST_F(LibraryManager, ALongRecordNameShowsWholeAndAsATip)
{
    const QString name = QStringLiteral("加气混凝土砌块240厚外贴60厚挤塑聚苯板保温(严寒地区外墙)");
    ExecProject(QStringLiteral("insert into OutsideWall_Lib (ID, Name, catergory) values (2, '%1', '工程材料')").arg(name));
    auto form = Manager(kOutsideWall);
    form->show();
    QApplication::processEvents();
    QTreeWidget* tree = form->TMaterialTreeFrame1->TreeView1;
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    for (QTreeWidgetItem* up = found.first()->parent(); up; up = up->parent())
        up->setExpanded(true);
    QApplication::processEvents();
    // The item's column holds the whole name: it scrolls instead of ending in "…".
    EXPECT_GE(tree->visualItemRect(found.first()).width(), QFontMetrics(tree->font()).horizontalAdvance(name));
    EXPECT_EQ(TipOf(*tree, found.first()), name);
}

// Looking at every record of a library and saving writes nothing: a value the record lacks stays
// NULL, in a box or behind a list's first entry.
TEST_F(LibraryManager, LookingAtEveryRecordAndSavingWritesNothing)
{
    ExecProject(QStringLiteral("insert into Ground_Lib (ID, Name, catergory, K_S, K_W) values (1, 'G', '工程材料', 0.3, 0.3)"));
    const struct
    {
        int kind;
        const char* table;
    } cases[] = {{16, "RoomOccupation"}, {18, "StoreyOccupation"}, {13, "Ground_Lib"}, {6, "OutsideWindow_Lib"}};
    for (const auto& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const QString system = TypedRows(m_sysParam.ADOConnection2, table);
        const QString project = TypedRows(m_project.ProjectCon, table);
        auto form = Manager(c.kind);
        form->show();
        QTreeWidget* tree = form->TMaterialTreeFrame1->TreeView1;
        tree->expandAll();
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
        }
        QTest::mouseClick(form->BMPButton3, Qt::LeftButton, {}, form->BMPButton3->rect().center()); // 保存
        EXPECT_TRUE(Dialogs().MessageBoxes.isEmpty()) << c.table;
        EXPECT_EQ(TypedRows(m_sysParam.ADOConnection2, table).toStdString(), system.toStdString());
        EXPECT_EQ(TypedRows(m_project.ProjectCon, table).toStdString(), project.toStdString());
    }
}

// Another copy of the program confirms a wall's K 1.8 after this manager showed the record (K 0.6),
// in the project library and, with no project open, in the system library: the manager writes only
// what was typed in it. 保温材料 typed here, or the record renamed, the file keeps the other copy's K
// and the manager then shows it; a K typed here as well is asked about, Enter keeping the file's.
TEST_F(LibraryManager, TheManagerWritesOnlyWhatWasTypedInItBesideAnotherCopysValue)
{
    constexpr int kOverwrite = 6, kKeep = 7;
    const struct
    {
        const char* what;
        bool system;
        const char* typedK;     // typed here; none for nothing
        const char* insulation; // typed here; none for nothing
        const char* renamed;    // the record renamed here; none for nothing
        int answer;             // to the question; 0 where none may come
        const char* filed;      // Name|K_S|InsulationMaterials
    } cases[] = {
        {"保温材料 typed", false, nullptr, "XPS", nullptr, 0, "A|1.8|XPS"},
        {"renamed", false, nullptr, nullptr, "A2", 0, "A2|1.8|INS"},
        {"K typed over the other copy's, Enter", false, "3", "XPS", nullptr, kKeep, "A|1.8|XPS"},
        {"K typed over the other copy's, 覆盖", false, "3", nullptr, nullptr, kOverwrite, "A|3.0|INS"},
        {"the system library, 保温材料 typed", true, nullptr, "XPS", nullptr, 0, "S|1.8|XPS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDbConnection& connection = c.system ? m_sysParam.ADOConnection2 : m_project.ProjectCon;
        const QString name = c.system ? QStringLiteral("S") : QStringLiteral("A");
        const QString row = QStringLiteral("select Name || '|' || K_S || '|' || InsulationMaterials from OutsideWall_Lib where ID = %1");
        int id = 1;
        if (c.system) {
            m_project.ProjectCon.Close();
            CDbQuery make(connection);
            make.SetSQL(CSQLStatement(QStringLiteral("insert into OutsideWall_Lib (Name, catergory, InsulationMaterials, Deta, K_S, K_W) "
                                                     "values ('S', '标准材料', 'INS', 0.05, 0.6, 0.6)")));
            make.ExecSQL();
            CDbQuery made(connection);
            made.SetSQL(CSQLStatement(QStringLiteral("select ID from OutsideWall_Lib where Name = 'S'")));
            made.Open();
            id = made.Field(0).toInt();
        } else {
            ExecProject(QStringLiteral("update OutsideWall_Lib set Name = 'A', K_S = 0.6, K_W = 0.6, InsulationMaterials = 'INS' where ID = 1"));
        }
        auto form = Manager(kOutsideWall);
        form->show();
        CMaterialNode* root = c.system ? form->TMaterialTreeFrame1->GetSystemRoot() : form->TMaterialTreeFrame1->GetProjectRoot();
        Select(*form, Record(root, name));
        {
            CDbConnection other(QStringLiteral("other copy"));
            other.Open(connection.FileName());
            CDbQuery query(other);
            query.SetSQL(CSQLStatement(QStringLiteral("update OutsideWall_Lib set K_S = 1.8, K_W = 1.8 where ID = %1").arg(id)));
            query.ExecSQL();
        }
        const auto type = [&](const QString& key, const char* text) {
            TControlEdit* box = Edit(*form, key);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromUtf8(text));
        };
        if (c.typedK)
            type(QStringLiteral("K_S"), c.typedK);
        if (c.insulation)
            type(QStringLiteral("InsulationMaterials"), c.insulation);
        if (c.renamed) {
            Dialogs().InputAnswers << QString::fromUtf8(c.renamed);
            form->act_rename->trigger();
        }
        Dialogs().MessageBoxes.clear();
        Dialogs().AnswersByCaption.insert(QStringLiteral("记录已被修改"), c.answer ? c.answer : kKeep);
        QTest::mouseClick(form->BMPButton3, Qt::LeftButton, {}, form->BMPButton3->rect().center()); // 保存
        Dialogs().AnswersByCaption.remove(QStringLiteral("记录已被修改"));
        CDbQuery read(connection);
        read.SetSQL(CSQLStatement(row.arg(id)));
        read.Open();
        EXPECT_EQ(read.Field(0).toString(), QString::fromUtf8(c.filed));
        const bool asked = std::any_of(Dialogs().MessageBoxes.cbegin(), Dialogs().MessageBoxes.cend(),
                                       [](const auto& box) { return box.caption == QStringLiteral("记录已被修改"); });
        EXPECT_EQ(asked, c.answer != 0);
        if (!c.typedK || c.answer == kKeep)
            EXPECT_EQ(Edit(*form, QStringLiteral("K_S"))->text(), QStringLiteral("1.80")) << "the manager shows the file's K";
        if (c.system)
            m_project.ProjectCon.Open(m_folder.File(QStringLiteral("User/Test.VLZ")));
    }
}
