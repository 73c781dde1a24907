// A command told as done whose writes were kept to wait for another program's read says so, naming
// the file, and its writes land once the reader leaves: 批量添加, 交换数据 of the weather library, 应用于工程
// (导入到系统库 and a library deletion are among the roads of ConfirmedWritesRoad and the editors' tests).
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/WeatherExchangeSteps.h"

#include "bulk/TBatch_AddForm.h"
#include "bulk/TElement_Form.h"
#include "bulk/TTChangeUseForm.h"
#include "library/forms/TExchange_WeatherDataForm.h"
#include "library/forms/TLIB_RoomOccupationForm.h"
#include "library/forms/TLIB_WeatherDataForm.h"
#include "library/forms/TMetrailTree.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/TDM_SysParam.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/CReaderElsewhere.h"
#include "tests/support/ConnectionState.h"
#include "tests/support/TreeRowClicks.h"
#include "tests/support/ValueOnDisk.h"
#include "widgets/CBulkTree.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace waiting_notice {
constexpr int kLater = 7; // "稍后写入"

void Click(QWidget* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The office of two storeys: 大堂 holds people.
class WaitingNoticeRoad : public DemoWindowFixture
{
protected:
    void SetUp() override
    {
        Office = true;
        DemoWindowFixture::SetUp();
        // The program does not wait for the other program's read: a refusal comes at once.
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlQuery(QSqlDatabase::database(name, false)).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }
    QString SysData() const { return TDM_SysParam::Current().ADOConnection2.FileName(); }
};

// 批量添加's 确定 kept waiting for the file is told as added and not yet written, naming the file, never
// as 成功添加; the people land once the reader leaves.
TEST_F(WaitingNoticeRoad, ABatchAddThatWaitsForTheFileIsNotToldAsDone)
{
    const QString people = QStringLiteral("select count(*) from People");
    const QString before = OnDisk(m_projectPath, people);
    std::optional<CReaderElsewhere> reader(std::in_place, m_projectPath);
    ASSERT_TRUE(reader->Reading());
    CNodeData* hall = Item(3, QStringLiteral("大堂"))->Node();
    m_user->ClickItem(hall->TreeItem());
    Trigger("Action_ADD");
    TElement_Form* palette = m_window->ElementPalette();
    ASSERT_NE(palette, nullptr);
    m_dialogs->MessageBoxes.clear();
    m_dialogs->MessageBoxAnswers = {6, kLater}; // 大堂 has people already: added all the same; 稍后写入
    m_dialogs->Messages.clear();
    CModalSteps steps;
    steps.On<TBatch_AddForm>([&](TBatch_AddForm& form) {
        CRejectAtEnd guard(form);
        for (QTreeWidgetItem* item : CBulkTree::Items(*form.CheckTreeView1))
            if (CBulkTree::NodeOf(item) == hall) {
                form.CheckTreeView1->scrollToItem(item); // its storey and building opened, as a hand opens them
                QApplication::processEvents();
                QTest::mouseClick(form.CheckTreeView1->viewport(), Qt::LeftButton, {},
                                  form.CheckTreeView1->PictureRect(item).center());
            }
        Click(form.FlatButton2);
        EXPECT_FALSE(form.isVisible());
    });
    Click(palette->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))); // 人员
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(m_dialogs->MessageBoxAnswers.isEmpty());
    ASSERT_EQ(m_dialogs->MessagesOf(QStringLiteral("修改尚未写入")).size(), 1);
    ASSERT_EQ(m_dialogs->Messages.size(), 1);
    EXPECT_TRUE(m_dialogs->Messages[0].startsWith(QStringLiteral("已添加 [人员]，共1个，尚未写入文件")) &&
                m_dialogs->Messages[0].contains(m_projectPath))
        << m_dialogs->Messages[0].toStdString();
    EXPECT_EQ(OnDisk(m_projectPath, people), before);
    reader.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnDisk(m_projectPath, people) == QString::number(before.toInt() + 1); }, 5000));
}

// 交换数据 of the weather library kept waiting for another program's read says the cities are not in
// the file yet, naming it; they land once the reader leaves.
TEST_F(WaitingNoticeRoad, AWeatherExchangeThatWaitsForTheFileIsNotToldAsDone)
{
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_CloseProject")));
    const QString tianjin = QStringLiteral("select Latitude from WeatherData where City = '天津' order by rowid limit 1");
    const QString released = OnDisk(m_folder.File(QStringLiteral("IssueData/SysData.dat")), tianjin);
    TDM_SysParam::Current().ADOQuery1.SetSQL(CSQLStatement("update WeatherData set Latitude = 1 where City = '天津'"));
    TDM_SysParam::Current().ADOQuery1.ExecSQL();
    std::optional<CReaderElsewhere> reader(std::in_place, SysData());
    ASSERT_TRUE(reader->Reading());
    m_dialogs->SelectAnswers = {0}; // 覆盖已有系统气象资料
    m_dialogs->MessageBoxAnswers = {kLater};
    m_dialogs->MessageBoxes.clear();
    CModalSteps steps;
    steps.On<TLIB_WeatherDataForm>([&](TLIB_WeatherDataForm& form) {
        CRejectAtEnd guard(form);
        ExchangeTianjin(form);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_Weather")));
    EXPECT_EQ(steps.Pending(), 0);
    EXPECT_TRUE(m_dialogs->MessageBoxAnswers.isEmpty());
    const QStringList told = m_dialogs->MessagesOf(QStringLiteral("气象数据交换"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("尚未写入文件")) && told[0].contains(SysData())) << told[0].toStdString();
    reader.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnDisk(SysData(), tianjin) == released; }, 5000));
}
// 应用于工程's rooms kept waiting for another program's read are told as changed and not yet written,
// naming the file; they take the use in the file once the reader leaves.
TEST_F(WaitingNoticeRoad, ARoomUseAppliedThatWaitsForTheFileIsNotToldAsDone)
{
    std::optional<CReaderElsewhere> reader(std::in_place, m_projectPath);
    ASSERT_TRUE(reader->Reading());
    const QString hallUse = QStringLiteral("select RoomUse from Room where Name = '大堂'");
    int useId = -1;
    m_dialogs->MessageBoxAnswers = {6}; // 确认修改; then 稍后写入
    m_dialogs->DefaultAnswer = kLater;
    m_dialogs->Messages.clear();
    CModalSteps useDialog;
    useDialog.On<TTChangeUseForm>([&](TTChangeUseForm& dialog) {
        CRejectAtEnd guard(dialog);
        TCheckTreeView& tree = *dialog.TreeView1;
        const QList<QTreeWidgetItem*> halls = tree.findItems(QStringLiteral("大堂"), Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(halls.size(), 1);
        tree.scrollToItem(halls[0]);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.PictureRect(halls[0]).center());
        Click(dialog.FlatButton2);
        EXPECT_FALSE(dialog.isVisible());
    });
    CModalSteps editor;
    editor.On<TLIB_RoomOccupationForm>([&](TLIB_RoomOccupationForm& form) {
        CRejectAtEnd guard(form);
        QTreeWidget* tree = form.MetrailTree1->TreeView1;
        QTreeWidgetItem* project = form.MetrailTree1->RootItem(1);
        const QString held = OnDisk(m_projectPath, hallUse);
        QTreeWidgetItem* record = nullptr;
        for (int i = 0; !record && i < project->childCount(); ++i)
            if (project->child(i)->data(0, TMetrailTree::IdRole).toString() != held)
                record = project->child(i);
        ASSERT_NE(record, nullptr);
        ClickTreeRow(tree, record);
        useId = form.RecordId();
        Click(form.BMPButton1);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_RoomUsage")));
    EXPECT_EQ(editor.Pending(), 0);
    EXPECT_EQ(useDialog.Pending(), 0);
    m_dialogs->DefaultAnswer = 6;
    ASSERT_EQ(m_dialogs->MessagesOf(QStringLiteral("修改尚未写入")).size(), 1);
    ASSERT_EQ(m_dialogs->Messages.size(), 1);
    EXPECT_TRUE(m_dialogs->Messages[0].startsWith(QStringLiteral("已修改1个房间")) &&
                m_dialogs->Messages[0].contains(QStringLiteral("尚未写入文件")) && m_dialogs->Messages[0].contains(m_projectPath))
        << m_dialogs->Messages[0].toStdString();
    ASSERT_GT(useId, 0);
    reader.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnDisk(m_projectPath, hallUse) == QString::number(useId); }, 5000));
}
} // namespace waiting_notice
