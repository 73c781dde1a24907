// The shipped office demonstration as the last release wrote it (schema 58, its loads recording
// nothing of their use), opened by this program: a use edited in the editor and applied to the
// project in a later look at it takes from its rooms what it gave them, as it does in a project of
// this release; a load whose size nobody can tell the use's or the user's is named so, never as
// the user's, and the use's none is offered.
#include "tests/app/DemoWindowFixture.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/upgrade/COldSchema.h"

#include "bulk/TTChangeUseForm.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TMetrailTree.h"
#include "model/CTreeView2DB.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CSQLStatement.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"

#include <QTest>
#include <QTreeWidget>

namespace {
constexpr int kOfficeUse = 1;  // 办公室
constexpr int kDesignUse = 2;  // 高档办公室、设计室
constexpr int kMeetingUse = 3; // 会议室

class OlderProjectUseSizes : public DemoWindowFixture
{
protected:
    OlderProjectUseSizes()
    {
        Office = true;
        BeforeOpening = [](const QString& path) {
            CDbConnection connection(QStringLiteral("older"));
            connection.Open(path);
            COldSchema::DowngradeProject(connection, 58);
        };
    }

    // The project's use of the ID clicked in the editor's tree, as a hand does.
    static void ClickUse(TLIB_RoomOccupationForm& form, int id)
    {
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* project = form.MetrailTree1->RootItem(ProjectRoot);
        project->setExpanded(true);
        for (int c = 0; c < project->childCount(); ++c)
            if (project->child(c)->data(0, TMetrailTree::IdRole).toInt() == id) {
                tree->scrollToItem(project->child(c));
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualItemRect(project->child(c)).center());
            }
        ASSERT_EQ(form.RecordId(), id);
    }
    // "房间用途" opened from the menu: the use's electronic equipment power typed and kept with 确定.
    void TypeEquipmentPower(int use, const QString& power)
    {
        CModalSteps steps;
        steps.On<TLIB_RoomOccupationForm>([&](TLIB_RoomOccupationForm& form) {
            CRejectAtEnd guard(form);
            ClickUse(form, use);
            auto* box = form.findChild<TControlEdit*>(QStringLiteral("ElectronicEquipmentPower"));
            ASSERT_NE(box, nullptr);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, power);
            QTest::mouseClick(form.FlatButton2, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_RoomUsage")));
        EXPECT_EQ(steps.Pending(), 0);
    }
    // "房间用途" opened again later: the use's "应用于工程", its dialog's 确定, the editor's 确定.
    void ApplyToProject(int use)
    {
        CModalSteps steps;
        steps.On<TLIB_RoomOccupationForm>([&](TLIB_RoomOccupationForm& form) {
            CRejectAtEnd guard(form);
            ClickUse(form, use);
            CModalSteps inner;
            inner.On<TTChangeUseForm>([](TTChangeUseForm& dialog) {
                CRejectAtEnd guard(dialog);
                QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton);
            });
            QTest::mouseClick(form.BMPButton1, Qt::LeftButton);
            EXPECT_EQ(inner.Pending(), 0);
            QTest::mouseClick(form.FlatButton2, Qt::LeftButton);
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_RoomUsage")));
        EXPECT_EQ(steps.Pending(), 0);
    }
    double SummerCooling()
    {
        return Load(MaximumLoads(CTreeView2DB::Current().Root().TreeItem()), QStringLiteral("总冷负荷(全热):"));
    }
    // "room power" of the rooms' electronic equipment, by the rooms' names.
    static QString Powers(const QString& rooms)
    {
        return TDM_Project::Current().QueryString(CSQLStatement(
            QStringLiteral("select group_concat(p, ',') from (select r.Name || ' ' || e.PowerDensity as p from "
                           "ElectronicEquipment e join Room r on r.ID = e.parent_id where r.Name in (%1) "
                           "order by r.Name)")
                .arg(rooms)));
    }
};
} // namespace

// 办公室 电子设备 15 → 0 W/m², 确定; the editor opened again, 应用于工程: the four 办公室 rooms lose the
// 15 W/m² their use gave them, each named as the former use's, and nothing else changes; so does
// 设计室202 with 高档办公室、设计室 applied after the same edit. The building's summer cooling is that of
// the demonstration with those rooms' equipment set to 0 by hand: 40,195.75 W → 38,229.02 W (the four
// offices) → 37,757.01 W (the five rooms whose equipment held their use's 15 W/m²).
TEST_F(OlderProjectUseSizes, AUseZeroedInOneLookAndAppliedInALaterOneTakesWhatItGave)
{
    ASSERT_NEAR(SummerCooling(), 40195.75, 0.005);
    TypeEquipmentPower(kOfficeUse, QStringLiteral("0"));
    TypeEquipmentPower(kDesignUse, QStringLiteral("0"));
    m_dialogs->MessageBoxes.clear();
    m_dialogs->Messages.clear();
    m_dialogs->MessageBoxAnswers = {6};
    CSysOutputManage::Instance().ClearOutput(SysOutputAll);
    ApplyToProject(kOfficeUse);

    const QString rooms = QStringLiteral("'办公室101','办公室103','办公室201','办公室204','设计室202'");
    EXPECT_EQ(Powers(rooms), QStringLiteral("办公室101 0.0,办公室103 0.0,办公室201 0.0,办公室204 0.0,设计室202 15.0"));
    const QStringList lines = CSysOutputManage::Instance().Lines(SysOutputOther);
    for (const char* room : {"一层~办公室101", "一层~办公室103", "二层~办公室201", "二层~办公室204"})
        EXPECT_TRUE(lines.contains(QStringLiteral("工程~示例办公楼~%1~电子设备1：按房间用途[办公室]，设备功率 15 W/m² → 0 W/m²"
                                                  "（原用途所给，该用途不计此项）")
                                       .arg(QString::fromUtf8(room))))
            << room << "\n" << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("非用途所给"))) << lines.join('\n').toStdString();
    ASSERT_FALSE(m_dialogs->Messages.isEmpty());
    EXPECT_TRUE(m_dialogs->Messages.last().startsWith(QStringLiteral("已修改4个房间"))) << m_dialogs->Messages.last().toStdString();
    EXPECT_NEAR(SummerCooling(), 38229.02, 0.005);

    m_dialogs->MessageBoxAnswers = {6};
    ApplyToProject(kDesignUse);
    EXPECT_EQ(Powers(rooms), QStringLiteral("办公室101 0.0,办公室103 0.0,办公室201 0.0,办公室204 0.0,设计室202 0.0"));
    EXPECT_TRUE(m_dialogs->Messages.last().startsWith(QStringLiteral("已修改1个房间"))) << m_dialogs->Messages.last().toStdString();
    EXPECT_NEAR(SummerCooling(), 37757.01, 0.005);
}

class UntoldUseSizes : public OlderProjectUseSizes, public ::testing::WithParamInterface<int>
{
};

TEST_P(UntoldUseSizes, ALoadNobodyCanTellIsNamedSoAndTheUsesNoneOffered)
{
    const QString meetings = QStringLiteral("'会议室102','会议室203'");
    const int answer = GetParam();
    m_dialogs->MessageBoxes.clear();
    m_dialogs->MessageBoxAnswers = {6, answer};
    CSysOutputManage::Instance().ClearOutput(SysOutputAll);
    ApplyToProject(kMeetingUse);
    ASSERT_EQ(m_dialogs->MessageBoxes.size(), 2);
    const CFakeToolDialogs::SMessageBox& offer = m_dialogs->MessageBoxes.last();
    EXPECT_EQ(offer.caption, QStringLiteral("无法判断负荷是否为用途所给"));
    EXPECT_EQ(offer.defaultButton, 2);
    for (const char* room : {"一层~会议室102", "二层~会议室203"})
        EXPECT_TRUE(offer.message.contains(QStringLiteral("工程~示例办公楼~%1~电子设备1：设备功率 15 W/m²（用途[会议室]不计此项）")
                                               .arg(QString::fromUtf8(room))))
            << offer.message.toStdString();
    const QString lines = CSysOutputManage::Instance().Lines(SysOutputOther).join('\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("会议室102~电子设备1：按房间用途[会议室]，设备功率 15 W/m² 保留（无法判断是否为原用途所给")))
        << lines.toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("非用途所给"))) << lines.toStdString();
    const QString powers = answer == 6 ? QStringLiteral("会议室102 0.0,会议室203 0.0")
                                       : QStringLiteral("会议室102 15.0,会议室203 15.0");
    EXPECT_EQ(Powers(meetings), powers);
    // The rooms whose loads the answer took to 0 are rooms changed.
    ASSERT_FALSE(m_dialogs->Messages.isEmpty());
    EXPECT_TRUE(m_dialogs->Messages.last().startsWith(answer == 6 ? QStringLiteral("已修改2个房间")
                                                                   : QStringLiteral("已修改0个房间")))
        << m_dialogs->Messages.last().toStdString();

    m_dialogs->MessageBoxes.clear();
    m_dialogs->MessageBoxAnswers = {6};
    ApplyToProject(kMeetingUse);
    EXPECT_EQ(m_dialogs->MessageBoxes.size(), 1) << "asked again";
    EXPECT_EQ(Powers(meetings), powers);
}

INSTANTIATE_TEST_SUITE_P(KeptOrDropped, UntoldUseSizes, ::testing::Values(2, 6));
