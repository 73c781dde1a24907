// A copy of the program that has the project open while another running copy keeps a confirmed edit
// of it waiting for a reader there: a run (最大负荷) and an output (计算书) wait for it to land and
// compute with it, or name what waits, value by value, in which copy, and do not run.
#include "tests/app/DemoWindowFixture.h"

#include "app/TVoro_Main.h"
#include "model/CTreeView2DB.h"
#include "plugin/CPlugManage.h"
#include "platform/core/CGbkCodec.h"
#include "report/engine/CReportPreviewBase.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CWaitingWritesRecord.h"
#include "tests/support/CWaitingElsewhere.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

namespace {
const QString kWall = QStringLiteral("240粘土砖墙+50模塑聚苯板外保温");
constexpr int kRetry = 6;
constexpr int kCancel = 2;

QString SetK(const QString& k)
{
    return QStringLiteral("update OutsideWall_Lib set K_S = %1, K_W = %1 where Name = '%2'").arg(k, kWall);
}

// The statement run on the file by another program, which commits it at once.
void WrittenElsewhere(const QString& file, const QString& sql)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("elsewhere"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(sql));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("elsewhere"));
}

class RunsBesideAnotherCopy : public DemoWindowFixture
{
protected:
    void SetUp() override
    {
        Office = true;
        DemoDesignType = 3;
        BeforeOpening = [](const QString& project) { WrittenElsewhere(project, SetK(QStringLiteral("1.5"))); };
        DemoWindowFixture::SetUp();
    }
    // The building's design cooling load as 最大负荷 of the project prints it; NaN where it did not run.
    double Cooling()
    {
        return Load(MaximumLoads(CTreeView2DB::Current().Root().TreeItem(), false), QStringLiteral("总冷负荷(全热):"));
    }
};
} // namespace

// The office demonstration's wall at K 1.5 gives 42,341.34 W; the other copy's K 1.8 43,033.64 W (the
// issue's figures, the book tool on the shipped demonstration).
TEST_F(RunsBesideAnotherCopy, ARunAndAnOutputWaitForWhatAnotherCopyKeepsWaitingOnTheProject)
{
    ASSERT_NEAR(Cooling(), 42341.34, 0.01) << "the file's K";
    const QString base = QDir(CWaitingWritesRecord::FolderIn(CProgramFolder::Path())).filePath(QStringLiteral("999999-elsewhere"));
    const QString book = m_folder.File(QStringLiteral("User/计算书.txt"));
    enum class EOther { KeepsItWaiting, LandsMeanwhile, LandsBeforeRetry };
    struct SRoad
    {
        const char* name;
        std::function<bool()> run; // whether it computed with the other copy's K
    };
    const SRoad roads[] = {
        {"最大负荷", [&] { return std::abs(Cooling() - 43033.64) < 0.01; }},
        {"输出 of the book",
         [&] {
             QFile::remove(book);
             m_dialogs->FilterAnswers = {3}; // a text file
             WriteBookToFile(book);
             QFile file(book);
             return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(QStringLiteral("43033.64"));
         }},
    };
    for (const SRoad& road : roads)
        for (const EOther other : {EOther::KeepsItWaiting, EOther::LandsMeanwhile, EOther::LandsBeforeRetry}) {
            SCOPED_TRACE(std::string(road.name) + (other == EOther::KeepsItWaiting  ? ", the other copy keeps it waiting: 取消"
                                                   : other == EOther::LandsMeanwhile ? ", it lands while this copy waits"
                                                                                     : ", it lands, then 重试"));
            WrittenElsewhere(m_projectPath, SetK(QStringLiteral("1.5")));
            CWaitingElsewhere copy(base, m_projectPath);
            m_dialogs->MessageBoxes.clear();
            m_dialogs->DefaultAnswer = other == EOther::KeepsItWaiting ? kCancel : kRetry;
            if (other == EOther::LandsBeforeRetry)
                m_dialogs->WhileShown = [&copy] { copy.Land(SetK(QStringLiteral("1.8"))); };
            if (other == EOther::LandsMeanwhile)
                copy.LandAfter(500, SetK(QStringLiteral("1.8")));
            const bool withIt = road.run();
            m_dialogs->WhileShown = {};
            m_dialogs->DefaultAnswer = 6;
            QString told;
            const bool asked = CWaitingElsewhere::Named(*m_dialogs, m_projectPath, &told);
            if (other == EOther::KeepsItWaiting) {
                EXPECT_TRUE(asked) << "what the other copy keeps waiting is not named\n" << told.toStdString();
                EXPECT_FALSE(withIt);
                EXPECT_TRUE(told.contains(QStringLiteral("计算没有进行"))) << told.toStdString();
            } else {
                EXPECT_EQ(asked, other == EOther::LandsBeforeRetry) << told.toStdString();
                EXPECT_TRUE(withIt) << "computed without the other copy's K\n" << told.toStdString();
            }
        }
}

// The design weather another copy wrote into the project after this copy read it is what the next
// run computes with: the summer design dry bulb 33.5 → 35.5 ℃ gives 42,329.57 W (the book tool on the
// demonstration so changed) where the weather read at the opening gave 42,341.34 W.
TEST_F(RunsBesideAnotherCopy, ARunTakesTheDesignWeatherAnotherCopyWroteMeanwhile)
{
    ASSERT_NEAR(Cooling(), 42341.34, 0.01);
    WrittenElsewhere(m_projectPath, QStringLiteral("update WeatherParameter set SummerAirConditioningDesignDrybulbTemperature = 35.5"));
    EXPECT_NEAR(Cooling(), 42329.57, 0.01);
}

// 参数初始化 of another copy: the runs read the project's default values from memory, and take what
// the other copy confirmed since they were read. Without air infiltration the book tool gives
// 40,625.85 W, with walls by their gross area 43,321.44 W.
TEST_F(RunsBesideAnotherCopy, ARunTakesTheDefaultValuesAnotherCopyWroteMeanwhile)
{
    ASSERT_NEAR(Cooling(), 42341.34, 0.01);
    WrittenElsewhere(m_projectPath, QStringLiteral("update Initialization set I_Value = '0' where I_Name = 'IsCalculateAirInfiltration'"));
    EXPECT_NEAR(Cooling(), 40625.85, 0.01);
    WrittenElsewhere(m_projectPath, QStringLiteral("update Initialization set I_Value = '1' where I_Name = 'IsCalculateAirInfiltration'"));
    WrittenElsewhere(m_projectPath, QStringLiteral("update Initialization set I_Value = '0' where I_Name = 'IsGetNetWallArea'"));
    EXPECT_NEAR(Cooling(), 43321.44, 0.01);
}

namespace {
// Counts the reports a plug-in shows.
class CountingPreview : public CReportPreviewBase
{
public:
    void ShowPreview(CQORReport&) override { ++Shown; }
    int Shown = 0;
};
} // namespace

// 其它 › 房间面积表 (a plug-in) reads the project as the other copy's confirmed edits leave it: it waits for
// what that copy keeps waiting, or names it and does not run.
TEST_F(RunsBesideAnotherCopy, APlugInWaitsForWhatAnotherCopyKeepsWaitingOnTheProject)
{
    CountingPreview preview;
    // The example plug-in of the program folder switched on, read as 扩展功能 reads the plug-ins.
    CGbkCodec::WriteLines(CPlugManage::PlugConfigFile(), {QStringLiteral("房间面积表")});
    ASSERT_TRUE(m_user->Run(QStringLiteral("Action_PlugManage")));
    const QString base = QDir(CWaitingWritesRecord::FolderIn(CProgramFolder::Path())).filePath(QStringLiteral("999999-elsewhere"));
    const auto runPlugIn = [&] {
        ASSERT_TRUE(m_user->Run(QStringLiteral("btnseason_chart")));
        QMenu* menu = m_window->PlugInPopup();
        QAction* entry = nullptr;
        for (QAction* each : menu->actions())
            if (each->text() == QStringLiteral("房间面积表"))
                entry = each;
        QStringList texts;
        for (QAction* each : menu->actions())
            texts << each->text();
        ASSERT_NE(entry, nullptr) << texts.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(entry->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    };
    {
        CWaitingElsewhere copy(base, m_projectPath);
        m_dialogs->MessageBoxes.clear();
        m_dialogs->DefaultAnswer = kCancel;
        ASSERT_NO_FATAL_FAILURE(runPlugIn());
        m_dialogs->DefaultAnswer = 6;
        QString told;
        EXPECT_TRUE(CWaitingElsewhere::Named(*m_dialogs, m_projectPath, &told)) << told.toStdString();
        EXPECT_EQ(preview.Shown, 0) << "ran without the other copy's waiting edit";
    }
    ASSERT_NO_FATAL_FAILURE(runPlugIn());
    EXPECT_EQ(preview.Shown, 1);
}
