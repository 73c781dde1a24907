// A project made before rooms took their use's loads whichever road made them: the small project's
// rooms, under 办公室 (9 W/m² of lighting, 15 W/m² of office equipment), hold their people only. Opened
// with "打开工程", its rooms lacking a load their use sizes are named in one question, Enter keeping the
// project as it is and "是" adding the loads, sized by the use; a project that lacks nothing is not
// asked. "工程有效性检测" names and offers them the same way, whatever the project's version.
#include "tests/app/CFakeDesktopPrograms.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/MainWindowUser.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/upgrade/COldSchema.h"

#include "app/TOpenProject.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CSQLStatement.h"
#include "project/CSystemGlobalData.h"
#include "upgrade/ProjectDatabaseUpgrade.h"
#include "widgets/TBMPButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>

namespace {
const QString kCaption = QStringLiteral("房间缺少用途所给的负荷");

class OlderProjectUseLoads : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        OpenSmallProject();
        m_window->SetDesktopPrograms(std::make_unique<CFakeDesktopPrograms>(QStringList{}, true));
        m_user = std::make_unique<MainWindowUser>(*m_window);
    }
    // The project closed, brought to the version and opened again with "打开工程", as a user opens it;
    // the question answered so.
    void OpenAt(int version, int answer)
    {
        CSystemGlobalData::Current().OpenProject(QString());
        {
            CDbConnection connection(QStringLiteral("older"));
            connection.Open(m_projectPath);
            if (version < CurrentProjectSchemaVersion)
                COldSchema::DowngradeProject(connection, version);
        }
        m_dialogs->MessageBoxes.clear();
        m_dialogs->Messages.clear();
        m_dialogs->MessageBoxAnswers = {answer};
        m_dialogs->FileAnswers = {m_projectPath};
        CModalSteps steps;
        steps.On<TOpenProject>([](TOpenProject& dialog) {
            QTest::mouseClick(dialog.FlatButton1, Qt::LeftButton); // ...
            QTest::mouseClick(dialog.FlatButton2, Qt::LeftButton); // 确定
        });
        ASSERT_TRUE(m_user->Run(QStringLiteral("Action_OpenProject")));
        EXPECT_EQ(steps.Pending(), 0);
        ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    }
    // The question about the rooms lacking their use's loads, if one was asked.
    std::optional<CFakeToolDialogs::SMessageBox> Question() const
    {
        for (const CFakeToolDialogs::SMessageBox& box : m_dialogs->MessageBoxes)
            if (box.caption == kCaption)
                return box;
        return std::nullopt;
    }
    // The rooms' loads of the table: their number and their sizes.
    QString Loads(const QString& table, const QString& size)
    {
        return TDM_Project::Current().QueryString(CSQLStatement(
            QStringLiteral("select group_concat(size, ',') from (select %1 as size from %2 where parent_id in "
                           "(select ID from Room) order by parent_id)")
                .arg(size, table)));
    }

    std::unique_ptr<MainWindowUser> m_user;
};
} // namespace

TEST_F(OlderProjectUseLoads, ItsRoomsLackingTheirUsesLoadsAreNamedAtOpeningAndAddedOnlyAfterYes)
{
    const int older = UseLoadsSchemaVersion - 1;
    const QString lacking = QStringLiteral("大楼1~楼层1~房间%1（办公室）：照明、电子设备");

    OpenAt(older, 2); // Enter: the keeping answer
    const auto kept = Question();
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->message.contains(lacking.arg(1))) << kept->message.toStdString();
    EXPECT_TRUE(kept->message.contains(lacking.arg(2))) << kept->message.toStdString();
    EXPECT_EQ(kept->defaultButton, 2);
    EXPECT_EQ(Loads(QStringLiteral("Lighting"), QStringLiteral("ID")), QString());
    EXPECT_EQ(Loads(QStringLiteral("ElectronicEquipment"), QStringLiteral("ID")), QString());

    OpenAt(older, 6);
    ASSERT_TRUE(Question().has_value());
    // 9 W/m² over 5 x 4 m; 15 W/m² as heat at full use.
    EXPECT_EQ(Loads(QStringLiteral("Lighting"),
                    QStringLiteral("LampPower + ConcealedFluorescencePower + ExposedFluorescencePower_Inside + "
                                   "ExposedFluorescencePower_Outside")),
              QStringLiteral("180.0,180.0"));
    EXPECT_EQ(Loads(QStringLiteral("ElectronicEquipment"), QStringLiteral("printf('%g %d', Power, TypeP)")),
              QStringLiteral("15 1,15 1"));
    ASSERT_FALSE(m_dialogs->Messages.isEmpty());
    EXPECT_TRUE(m_dialogs->Messages.last().startsWith(QStringLiteral("已为2个房间按用途添加了2个照明、2个电子设备。")))
        << m_dialogs->Messages.last().toStdString();
    // The tree shows them.
    EXPECT_NE(Item(7, QStringLiteral("电子设备1")), nullptr);

    // Nothing lacks now: nothing is asked.
    OpenAt(older, 6);
    EXPECT_FALSE(Question().has_value());
}

TEST_F(OlderProjectUseLoads, TheProjectCheckNamesThemAndAddsThemOnlyAfterYes)
{
    for (const int answer : {2, 6}) {
        SCOPED_TRACE(answer);
        m_dialogs->MessageBoxes.clear();
        m_dialogs->MessageBoxAnswers = {answer};
        ASSERT_TRUE(m_user->ChooseToolEntry(QStringLiteral("工程有效性检测")));
        const auto asked = Question();
        ASSERT_TRUE(asked.has_value());
        EXPECT_TRUE(asked->message.contains(QStringLiteral("大楼1~楼层1~房间2（办公室）：照明、电子设备")));
        EXPECT_EQ(asked->defaultButton, 2);
        EXPECT_EQ(Loads(QStringLiteral("ElectronicEquipment"), QStringLiteral("printf('%g', Power)")),
                  answer == 6 ? QStringLiteral("15,15") : QString());
    }
    m_dialogs->MessageBoxes.clear();
    ASSERT_TRUE(m_user->ChooseToolEntry(QStringLiteral("工程有效性检测")));
    EXPECT_FALSE(Question().has_value());
    QFile log(QFileInfo(m_projectPath).absoluteDir().filePath(QStringLiteral("repairlog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("缺少其用途所给的负荷")));
}

// The older project went through another program of this version first (the book tool, which
// opens a project as the program does, without a window): the rooms still lack their use's loads,
// and the first opening with the window names them.
TEST_F(OlderProjectUseLoads, TheyAreNamedAtOpeningAfterTheBookToolOpenedTheFileFirst)
{
    CSystemGlobalData::Current().OpenProject(QString());
    {
        CDbConnection connection(QStringLiteral("older"));
        connection.Open(m_projectPath);
        COldSchema::DowngradeProject(connection, UseLoadsSchemaVersion - 1);
    }
    // What didivov_book does with the file before it calculates.
    CSystemGlobalData::Current().OpenProject(m_projectPath);
    ASSERT_TRUE(CSystemGlobalData::Current().IsProjectOpen());
    EXPECT_EQ(Loads(QStringLiteral("ElectronicEquipment"), QStringLiteral("ID")), QString());
    OpenAt(CurrentProjectSchemaVersion, 2);
    EXPECT_TRUE(Question().has_value());
    // Answered (Enter keeps the project): not asked again.
    OpenAt(CurrentProjectSchemaVersion, 2);
    EXPECT_FALSE(Question().has_value());
}
