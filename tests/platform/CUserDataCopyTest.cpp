// The per-user copy of the data of program folders its user may not write: one copy for each
// program folder, and a newer installation in the same place brought into the user's copy without
// losing what the user wrote.
#include "model/CUserDataRules.h"
#include "platform/core/CIniFile.h"
#include "platform/core/CUserDataCopy.h"
#include "tests/platform/CUserDataCopyFixture.h"
#include "tests/support/CFileSizeLimit.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace UserDataFixture;

namespace {
class CUserDataCopyTest : public CUserDataCopyTestBase
{
};
} // namespace

TEST_F(CUserDataCopyTest, EachProgramFolderHasACopyOfItsOwnAndTheNewerOneShowsItsCity)
{
    CUserDataCopy older = Copy(Install(QStringLiteral("opt/older"), 1));
    CUserDataCopy newer = Copy(Install(QStringLiteral("opt/newer"), 2));
    QString error;
    ASSERT_TRUE(older.Prepare(error)) << error.toStdString();
    ASSERT_TRUE(newer.Prepare(error)) << error.toStdString();
    EXPECT_NE(older.Folder(), newer.Folder());
    EXPECT_TRUE(older.Folder().startsWith(UserRoot() + QStringLiteral("/older-")));
    EXPECT_EQ(Cities(older), QStringLiteral("北京|-7.6 天津|-9.4"));
    EXPECT_EQ(Cities(newer), QStringLiteral("北京|-7.6 天津|-9.6 上海|-2.2"));
    EXPECT_EQ(ReadFile(newer.Folder() + QStringLiteral("lib/Report/new.grf")), "new");
    EXPECT_EQ(ReadFile(older.Folder() + QStringLiteral("PlugConfig.data")), "房间面积表\r\n");
    // Program files stay in the program folder; a first copy of nothing earlier is no news, one
    // that takes over the user's copy of another program folder says so.
    EXPECT_FALSE(QFileInfo::exists(older.Folder() + QStringLiteral("PlugIn")));
    EXPECT_TRUE(older.Notice().isEmpty());
    EXPECT_TRUE(Notice(newer).startsWith(QStringLiteral("已沿用此前的用户数据%1中的记录").arg(QDir::cleanPath(older.Folder()))))
        << Notice(newer).toStdString();

    // The same place again finds the same copy.
    CUserDataCopy again = Copy(m_dir.filePath(QStringLiteral("opt/older/")));
    EXPECT_EQ(again.Folder(), older.Folder());
}

TEST_F(CUserDataCopyTest, ANewerInstallationInThePlaceOfTheOldIsBroughtIntoTheCopyKeepingWhatTheUserWrote)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    QString error;
    {
        CUserDataCopy copy = Copy(program);
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        // The user's own city, a city and two day schedules the user changed (the installation
        // corrects one of them too), a recent project and a template; a report template the user
        // edited.
        Sql(copy.Folder() + QStringLiteral("System/SysData.dat"),
            {QStringLiteral("insert into WeatherData (City, WinterHeatingDesignDrybulbTemperature) values ('自建', 1)"),
             QStringLiteral("update WeatherData set WinterHeatingDesignDrybulbTemperature = -8 where City = '北京'"),
             QStringLiteral("update DaySchedule set Value_0 = 0.9 where DayScheduleName = '办公照明_0'"),
             QStringLiteral("update DaySchedule set Value_0 = 0.15 where DayScheduleName = '办公人员_0'")});
        Sql(copy.Folder() + QStringLiteral("System/SysParam.dat"),
            {QStringLiteral("insert into RegistryTable values ('ActiveProjectName', 2, '/home/u/a.VLZ', '')"),
             QStringLiteral("insert into ModuleData (Name, Date) values ('我的模板', '2024')")});
        WriteFile(copy.Folder() + QStringLiteral("lib/Report/main.grf"), "main edited");
    }
    Install(QStringLiteral("opt/program"), 2);

    CUserDataCopy copy = Copy(program);
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    const QString sysData = copy.Folder() + QStringLiteral("System/SysData.dat");
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-8 天津|-9.6 上海|-2.2 自建|1"));
    EXPECT_EQ(Rows(sysData, QStringLiteral("select DayScheduleName, Value_0 from DaySchedule order by 1")),
              (QStringList{QStringLiteral("办公人员_0|0.15"), QStringLiteral("办公照明_0|0.9")}));
    EXPECT_EQ(Rows(sysData, QStringLiteral("select f_value from tbl_sysversion")), QStringList{QStringLiteral("57")});
    const QString sysParam = copy.Folder() + QStringLiteral("System/SysParam.dat");
    EXPECT_EQ(Rows(sysParam, QStringLiteral("select KeyValue from RegistryTable")),
              QStringList{QStringLiteral("/home/u/a.VLZ")});
    EXPECT_EQ(Rows(sysParam, QStringLiteral("select Name from ModuleData")), QStringList{QStringLiteral("我的模板")});
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("lib/Report/main.grf")), "main edited");
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("lib/Loadformula.txt")), "formula 2");
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("lib/Report/new.grf")), "new");
    const QString notice = Told(copy);
    // The new template, the formulas, the language file and the release data.
    EXPECT_TRUE(notice.contains(QStringLiteral("新增记录1条，更新记录1条，新增或更新文件4个"))) << notice.toStdString();
    // The correction the user's own change kept out is named.
    EXPECT_TRUE(notice.contains(QStringLiteral("日时间表“办公人员_0”（您改过，新安装对它的更改）"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("保留了您的版本")) && notice.contains(QStringLiteral("main.grf")))
        << notice.toStdString();

    // Told once.
    CUserDataCopy next = Copy(program);
    ASSERT_TRUE(next.Prepare(error));
    EXPECT_TRUE(next.Notice().isEmpty()) << Notice(next).toStdString();
    EXPECT_EQ(Cities(next), QStringLiteral("北京|-8 天津|-9.6 上海|-2.2 自建|1"));
}

// Earlier versions kept one copy for every program folder in the data folder itself: the first
// copy of a program folder takes the user's records, settings and templates from it; the projects
// stay where they are.
TEST_F(CUserDataCopyTest, TheFirstCopyTakesTheUsersDataOfTheCopyEarlierVersionsShared)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    MakeProgramFolder(UserRoot(), 1);
    Sql(UserRoot() + QStringLiteral("/System/SysData.dat"),
        {QStringLiteral("insert into WeatherData (City, WinterHeatingDesignDrybulbTemperature) values ('自建', 1)")});
    Sql(UserRoot() + QStringLiteral("/System/SysParam.dat"),
        {QStringLiteral("insert into RegistryTable values ('ActiveProjectName', 2, '/home/u/a.VLZ', '')")});
    WriteFile(UserRoot() + QStringLiteral("/User/工程/工程.VLZ"), "a project");

    CUserDataCopy copy = Copy(program);
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4 自建|1"));
    EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysParam.dat"), QStringLiteral("select KeyValue from RegistryTable")),
              QStringList{QStringLiteral("/home/u/a.VLZ")});
    EXPECT_FALSE(QFileInfo::exists(copy.Folder() + QStringLiteral("User/工程/工程.VLZ")));
    EXPECT_TRUE(Notice(copy).contains(QStringLiteral("已沿用此前的用户数据"))) << Notice(copy).toStdString();
    // A record the user adds now takes a number no installation ships, also in a table the
    // installation ships empty (the project templates).
    Sql(copy.Folder() + QStringLiteral("System/SysData.dat"),
        {QStringLiteral("insert into WeatherData (City) values ('再建')")});
    EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysData.dat"), QStringLiteral("select ID from WeatherData where City = '再建'")),
              QStringList{QStringLiteral("1000000")});
    Sql(copy.Folder() + QStringLiteral("System/SysParam.dat"),
        {QStringLiteral("insert into ModuleData (Name, Date) values ('我的模板', '2024')")});
    EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysParam.dat"), QStringLiteral("select ID from ModuleData")),
              QStringList{QStringLiteral("1000000")});
}

TEST_F(CUserDataCopyTest, ACopyThatCannotBeWrittenNamesTheFileAndTheCause)
{
    CUserDataCopy copy = Copy(Install(QStringLiteral("opt/program"), 1));
    QString error;
    {
        CFileSizeLimit full;
        EXPECT_FALSE(copy.Prepare(error));
    }
    EXPECT_TRUE(error.startsWith(QStringLiteral("无法把程序数据复制到用户数据目录"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("文件超过了系统允许的大小"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("lib/Loadformula.txt")) || error.contains(QStringLiteral("main.grf")) ||
                error.contains(QStringLiteral(".dat")))
        << error.toStdString();
    // A data folder that cannot be made says what stands in its way.
    WriteFile(m_dir.filePath(QStringLiteral("blocked/.local")), "a file in place of the folder");
    CUserDataCopy blocked(m_dir.filePath(QStringLiteral("opt/program")),
                          m_dir.filePath(QStringLiteral("blocked/.local/share/didivov")), CUserDataRules::Rules());
    EXPECT_FALSE(blocked.Prepare(error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("%1是文件，不是文件夹").arg(m_dir.filePath(QStringLiteral("blocked/.local")))))
        << error.toStdString();
    // Once there is room, the copy is made whole.
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4"));
}


// A copy taken over from the shared one is brought forward as if nothing of it were known to come
// from an installation: the newer installation's records arrive, the user's records that held
// their numbers moving to numbers of their own, every record of the user's stays, a record that
// cannot arrive is named, and so is each record kept that may be the user's or an older
// installation's.
TEST_F(CUserDataCopyTest, TheSharedCopyTakenOverGetsTheNewerInstallationsRecordsAndNamesTheClashes)
{
    MakeSharedCopy(UserRoot());
    const QString program = Install(QStringLiteral("opt/program"), 3);
    CUserDataCopy copy = Copy(program);
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    const QString sysData = copy.Folder() + QStringLiteral("System/SysData.dat");
    const QString materials = copy.Folder() + QStringLiteral("lib/Material.mdb");
    // 上海 takes its number from the user's 自建; 天津 differs from the newer installation's, which
    // may be the user's doing, and stays.
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4 上海|-2.2 广州|5.2 自建|1"));
    EXPECT_EQ(Rows(sysData, QStringLiteral("select ID from WeatherData where City = '自建'")), QStringList{QStringLiteral("1000000")});
    // A room use's number is kept by the projects' copies: the user's keeps it.
    EXPECT_EQ(Rows(sysData, QStringLiteral("select ID, Name, LightingPower from RoomOccupation order by ID")),
              (QStringList{QStringLiteral("1|办公室|9"), QStringLiteral("2|会议室|20")}));
    EXPECT_EQ(Rows(sysData, QStringLiteral("select Area, Zone from ClimateZone order by Area")),
              (QStringList{QStringLiteral("北京|寒冷A"), QStringLiteral("广东|夏热冬暖")}));
    // The installation's material takes its number; the user's moves apart with its node, which
    // still shows it.
    EXPECT_EQ(Rows(materials, QStringLiteral("select ID, Name from Material order by ID")),
              (QStringList{QStringLiteral("1|水泥砂浆"), QStringLiteral("2|胶粉聚苯颗粒保温浆料"), QStringLiteral("1000000|我的材料")}));
    EXPECT_EQ(Rows(materials, QStringLiteral("select f_id, f_parentid, f_caption, f_dataid from tbl_tree order by f_id")),
              (QStringList{QStringLiteral("1|-1|砂浆|-1"), QStringLiteral("2|1|水泥砂浆|1"),
                           QStringLiteral("4|1|胶粉聚苯颗粒保温浆料|2"), QStringLiteral("1000000|1|我的材料|1000000")}));
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("lib/Loadformula.txt")), "formula edited");
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("lib/Report/new.grf")), "new");

    const QString notice = Told(copy);
    // 上海, 广州 and its climate zone, 实验室_0, the material and its node; the new template, the
    // language file and configuration, the release data (the copy's demonstration project is no
    // news).
    for (const QString& told :
         {QStringLiteral("已沿用此前的用户数据"),
          QStringLiteral("程序目录%1中的数据已一并带入：新增记录6条，更新记录0条，新增或更新文件4个").arg(program),
          QStringLiteral("以下记录与新安装的不同，无从判断是否由您修改，保留了您的：气象城市“GB50736-2012/天津/天津”、"
                         "日时间表“办公人员_0”、气候分区“北京/北京”"),
          QStringLiteral("保留了您的版本，新安装的在程序目录%1中：lib/Loadformula.txt").arg(program),
          QStringLiteral("新安装的没有带入：房间用途“实验室”（编号2已是您的“会议室”）")})
        EXPECT_TRUE(notice.contains(told)) << told.toStdString() << "\n" << notice.toStdString();
    for (const char* untold : {"已随新安装更新", "tbl_tree", "您改过", "示例工程"})
        EXPECT_FALSE(notice.contains(QString::fromUtf8(untold))) << untold << "\n" << notice.toStdString();

    // From now on it is brought forward like any copy: a correction of a city the user left alone
    // arrives; a correction of one kept without knowing is not called the user's change; the room
    // use left out is not named again.
    Install(QStringLiteral("opt/program"), 4);
    CUserDataCopy next = Copy(program);
    ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Cities(next), QStringLiteral("北京|-7.5 天津|-9.4 上海|-2.2 广州|5.2 自建|1"));
    const QString update = Told(next);
    for (const QString& told : {QStringLiteral("新增记录0条，更新记录1条"),
                                QStringLiteral("无从判断是否由您修改，保留了您的：气象城市“GB50736-2012/天津/天津”"),
                                QStringLiteral("新安装的在程序目录%1中：lib/Loadformula.txt").arg(program)})
        EXPECT_TRUE(update.contains(told)) << told.toStdString() << "\n" << update.toStdString();
    for (const char* untold : {"您改过", "实验室"})
        EXPECT_FALSE(update.contains(QString::fromUtf8(untold))) << untold << "\n" << update.toStdString();
}

// What the program never writes (the language files, the release data) is the installation's after
// a take-over and after every update; the user's choice of language stays. Which plug-ins the
// shared copy's installation switched on is not known: a take-over keeps the user's list as it is
// (房间面积表 switched off by the user stays off) and names the installation's plug-ins it lacks;
// from then on an update switches on the plug-ins new to the installation beside the user's own.
TEST_F(CUserDataCopyTest, TheInstallationsOwnFilesArriveAndNoPlugInTheUserSwitchedOffComesBack)
{
    MakeSharedCopy(UserRoot());
    WriteFile(UserRoot() + QStringLiteral("/PlugConfig.data"), "我的插件\r\n");
    WriteFile(UserRoot() + QStringLiteral("/lg/config.ini"),
              "[setting]\r\ndefault=en\r\n[cn]\r\nfilename=cn.xml\r\n[en]\r\nfilename=en.xml\r\n");
    const QString program = Install(QStringLiteral("opt/program"), 3);
    QString error;
    CUserDataCopy copy = Copy(program);
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    const QString folder = copy.Folder();
    const auto checkFiles = [&](int version, const QByteArray& plugIns) {
        EXPECT_EQ(ReadFile(folder + QStringLiteral("lg/cn.xml")), "<root>cn " + QByteArray::number(version) + "</root>");
        EXPECT_EQ(ReadFile(folder + QStringLiteral("IssueData/SysData.dat")), "release " + QByteArray::number(version));
        EXPECT_EQ(ReadFile(folder + QStringLiteral("PlugConfig.data")), plugIns);
        EXPECT_EQ(ReadFile(folder + QStringLiteral("lg/config.ini")),
                  "[setting]\r\ndefault=en\r\n[cn]\r\nfilename=cn.xml\r\n[en]\r\nfilename=en.xml\r\n[fr]\r\nfilename=fr.xml\r\n");
    };
    checkFiles(3, "我的插件\r\n");
    const QString takeOver = Told(copy);
    // The user is told which file to change and what to write in it: the list is a hidden file.
    EXPECT_TRUE(takeOver.contains(QStringLiteral("新安装启用的以下插件在您沿用的插件设置中没有启用，保留了您的设置：房间面积表、新插件。"
                                                 "需要启用时，请在文件%1PlugConfig.data末尾为每个插件加入一行，内容是插件名称"
                                                 "（“房间面积表”“新插件”），保存后重新启动程序。")
                                      .arg(folder)))
        << takeOver.toStdString();
    for (const char* untold : {"已在您的插件设置中启用", "您改过", "lg/", "IssueData"})
        EXPECT_FALSE(takeOver.contains(QString::fromUtf8(untold))) << untold << "\n" << takeOver.toStdString();
    for (const QString& line : takeOver.split(QLatin1Char('\n')))
        EXPECT_FALSE(line.startsWith(QStringLiteral("以下文件")) && line.contains(QStringLiteral("PlugConfig"))) << line.toStdString();

    Install(QStringLiteral("opt/program"), 4);
    CUserDataCopy next = Copy(program);
    ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
    checkFiles(4, "我的插件\r\n第三插件\r\n");
    const QString update = Told(next);
    EXPECT_TRUE(update.contains(QStringLiteral("新安装启用的插件已在您的插件设置中启用：第三插件"))) << update.toStdString();
    for (const char* untold : {"您改过", "房间面积表", "新插件"})
        EXPECT_FALSE(update.contains(QString::fromUtf8(untold))) << untold << "\n" << update.toStdString();
}

// A shared copy of an older schema version waits for the system schema upgrade of the first start;
// the next start brings it forward, and does not call it news of an installation that did not
// change.
TEST_F(CUserDataCopyTest, ASharedCopyOfAnOlderSchemaIsBroughtForwardOnceUpgraded)
{
    MakeSharedCopy(UserRoot());
    Sql(UserRoot() + QStringLiteral("/System/SysData.dat"), {QStringLiteral("update tbl_sysversion set f_value = '55'")});
    const QString program = Install(QStringLiteral("opt/program"), 3);
    QString error;
    CUserDataCopy copy = Copy(program);
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4 自建|1"));
    EXPECT_TRUE(Told(copy).contains(QStringLiteral("System/SysData.dat的数据库版本与新安装的不同"))) << Notice(copy).toStdString();
    // What the upgrade does to the version.
    Sql(copy.Folder() + QStringLiteral("System/SysData.dat"), {QStringLiteral("update tbl_sysversion set f_value = '57'")});

    CUserDataCopy next = Copy(program);
    ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Cities(next), QStringLiteral("北京|-7.6 天津|-9.4 上海|-2.2 广州|5.2 自建|1"));
    // 上海, 广州 and its climate zone, 实验室_0: brought, though the installation did not change since.
    EXPECT_TRUE(Notice(next).contains(QStringLiteral("中的数据已带入您的用户数据目录%1：新增记录4条").arg(QDir::cleanPath(next.Folder()))))
        << Notice(next).toStdString();
    EXPECT_FALSE(Notice(next).contains(QStringLiteral("随新安装更新"))) << Notice(next).toStdString();
}

// An update never puts a second record under a name the program finds records by, and the node
// number of a user's node in the material tree never keeps the installation's node out.
TEST_F(CUserDataCopyTest, AnUpdateKeepsTheUsersRecordUnderANameItShipsAndMovesTheUsersTreeNodeApart)
{
    const QString program = Install(QStringLiteral("opt/program"), 2);
    const QString folder = FirstCopy(program);
    ASSERT_FALSE(folder.isEmpty());
    QString error;
    const QString sysData = folder + QStringLiteral("System/SysData.dat");
    const QString materials = folder + QStringLiteral("lib/Material.mdb");
    Sql(sysData, {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('实验室', 20)"),
                  QStringLiteral("insert into DaySchedule values ('实验室_0', 0.9)"),
                  QStringLiteral("insert into WeatherData (Lib_name, Country, Area, City, "
                                 "WinterHeatingDesignDrybulbTemperature) values ('GB50736-2012', '中国', '广东', '广州', 6)")});
    // A category of the user's own, numbered by the editor after the largest node (2) plus two, with
    // a material of the user's under it.
    Sql(materials, {QStringLiteral("insert into Material (Name, lamda) values ('我的材料', 0.5)"),
                    QStringLiteral("insert into tbl_tree values (1, 1, 4, 1, '我的分类', 0, 0, -1)"),
                    QStringLiteral("insert into tbl_tree values (2, 0, 5, 4, '我的材料', 1, 0, 1000000)")});
    Install(QStringLiteral("opt/program"), 3);

    CUserDataCopy copy = Copy(program);
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    struct SCase
    {
        const char* select;
        QStringList rows;
    };
    const SCase cases[] = {
        {"select Name, LightingPower from RoomOccupation order by ID", {"办公室|9", "实验室|20"}},
        {"select DayScheduleName, Value_0 from DaySchedule where DayScheduleName like '实验室%'", {"实验室_0|0.9"}},
        {"select City, WinterHeatingDesignDrybulbTemperature from WeatherData where City = '广州'", {"广州|6"}},
        // A correction of a table without key replaces the record it corrects; the climate zone of
        // the city left out stays out with it.
        {"select Area, City, Zone from ClimateZone", {"北京|北京|寒冷B"}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Rows(sysData, QString::fromUtf8(c.select)), c.rows) << c.select;
    EXPECT_EQ(Rows(materials, QStringLiteral("select f_id, f_parentid, f_caption, f_dataid from tbl_tree order by f_id")),
              (QStringList{QStringLiteral("1|-1|砂浆|-1"), QStringLiteral("2|1|水泥砂浆|1"),
                           QStringLiteral("4|1|胶粉聚苯颗粒保温浆料|2"), QStringLiteral("5|1000000|我的材料|1000000"),
                           QStringLiteral("1000000|1|我的分类|-1")}));
    const QString clashes[] = {QStringLiteral("房间用途“实验室”（与您的同名）"), QStringLiteral("日时间表“实验室_0”（与您的同名）"),
                               QStringLiteral("气象城市“GB50736-2012/广东/广州”（与您的同名）")};
    const QString notice = Told(copy);
    for (const QString& told : clashes)
        EXPECT_TRUE(notice.contains(told)) << told.toStdString() << "\n" << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("tbl_tree"))) << notice.toStdString();

    // Named once: the next update, which changes none of them, names none again.
    Install(QStringLiteral("opt/program"), 4);
    CUserDataCopy second = Copy(program);
    ASSERT_TRUE(second.Prepare(error)) << error.toStdString();
    const QString again = Told(second);
    EXPECT_TRUE(again.contains(QStringLiteral("已随新安装更新"))) << again.toStdString();
    for (const QString& told : clashes)
        EXPECT_FALSE(again.contains(told)) << told.toStdString() << "\n" << again.toStdString();

    // Left out, not forgotten: once the user renamed the room use, the next installation that
    // changes brings the shipped one; a shipped record changed since it was named is named again.
    Sql(sysData, {QStringLiteral("update RoomOccupation set Name = '我的实验室' where Name = '实验室'")});
    Install(QStringLiteral("opt/program"), 5);
    CUserDataCopy third = Copy(program);
    ASSERT_TRUE(third.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Rows(sysData, QStringLiteral("select Name, LightingPower from RoomOccupation order by ID")),
              (QStringList{QStringLiteral("办公室|9"), QStringLiteral("实验室|15"), QStringLiteral("我的实验室|20")}));
    const QString last = Told(third);
    EXPECT_TRUE(last.contains(QStringLiteral("新增记录1条"))) << last.toStdString();
    EXPECT_TRUE(last.contains(clashes[1])) << last.toStdString();
    EXPECT_FALSE(last.contains(QStringLiteral("房间用途“实验室”"))) << last.toStdString();
    EXPECT_FALSE(last.contains(clashes[2])) << last.toStdString();
}

// A material the installation ships under the name of one of the user's stays out with its node in
// the material tree, and is named: the user's keeps its name alone.
TEST_F(CUserDataCopyTest, AnUpdateShippingAMaterialUnderTheUsersNameKeepsTheUsersAndNamesIt)
{
    const QString program = Install(QStringLiteral("opt/program"), 2);
    const QString folder = FirstCopy(program);
    ASSERT_FALSE(folder.isEmpty());
    QString error;
    const QString materials = folder + QStringLiteral("lib/Material.mdb");
    Sql(materials, {QStringLiteral("insert into Material (Name, lamda) values ('胶粉聚苯颗粒保温浆料', 0.07)"),
                    QStringLiteral("insert into tbl_tree values (1, 1, 3, 1, '胶粉聚苯颗粒保温浆料', 1, 0, 1000000)")});
    Install(QStringLiteral("opt/program"), 3);

    CUserDataCopy copy = Copy(program);
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Rows(materials, QStringLiteral("select ID, Name, lamda from Material order by ID")),
              (QStringList{QStringLiteral("1|水泥砂浆|0.93"), QStringLiteral("1000000|胶粉聚苯颗粒保温浆料|0.07")}));
    EXPECT_EQ(Rows(materials, QStringLiteral("select f_id, f_dataid from tbl_tree order by f_id")),
              (QStringList{QStringLiteral("1|-1"), QStringLiteral("2|1"), QStringLiteral("3|1000000")}));
    const QString notice = Told(copy);
    EXPECT_TRUE(notice.contains(QStringLiteral("新安装的没有带入：基础材料“胶粉聚苯颗粒保温浆料”（与您的同名）"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("基础材料树的节点"))) << notice.toStdString();
}

// Taking over the shared copy stops at each file in turn (a file that cannot be read, a full disk);
// the next start makes the same copy and tells the same as one that never stopped.
TEST_F(CUserDataCopyTest, ATakeOverStoppedAtAnyFileIsMadeWholeByTheNextStart)
{
    MakeSharedCopy(UserRoot());
    const QString program = Install(QStringLiteral("opt/program"), 3);
    QString error;
    QString whole, told;
    {
        CUserDataCopy copy = Copy(program);
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        whole = Contents(copy.Folder());
        told = Notice(copy);
        ASSERT_TRUE(QDir(copy.Folder()).removeRecursively());
    }
    QStringList stops;
    for (const QString& relative : CUserDataCopy::DataFiles(UserRoot()))
        if (!relative.startsWith(QLatin1String("User/")))
            stops << UserRoot() + QLatin1Char('/') + relative;
    for (const QString& relative : CUserDataCopy::DataFiles(program))
        stops << program + QLatin1Char('/') + relative;
    stops << QString(); // a full disk
    for (const QString& stop : stops) {
        SCOPED_TRACE(stop.isEmpty() ? std::string("full disk") : stop.toStdString());
        {
            CUserDataCopy copy = Copy(program);
            if (stop.isEmpty()) {
                CFileSizeLimit full(200);
                EXPECT_FALSE(copy.Prepare(error));
            } else {
                // A file beyond the size any data file may have (sparse, so it takes no room) is
                // refused when read.
                const QString aside = m_dir.filePath(QStringLiteral("aside"));
                ASSERT_TRUE(QFile::rename(stop, aside));
                QFile runaway(stop);
                ASSERT_TRUE(runaway.open(QIODevice::WriteOnly) && runaway.resize(qint64(5) << 30));
                runaway.close();
                EXPECT_FALSE(copy.Prepare(error)) << Notice(copy).toStdString();
                ASSERT_TRUE(QFile::remove(stop));
                ASSERT_TRUE(QFile::rename(aside, stop));
            }
        }
        CUserDataCopy copy = Copy(program);
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Contents(copy.Folder()).toStdString(), whole.toStdString());
        EXPECT_EQ(Notice(copy).toStdString(), told.toStdString());
        ASSERT_TRUE(QDir(copy.Folder()).removeRecursively());
    }
}

// A start that stopped after it had taken a file the user left alone, before it noted so, does not
// leave the next start to take the new file for the user's own.
TEST_F(CUserDataCopyTest, AFileTakenByAStartThatStoppedIsNotCalledTheUsers)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    QString error;
    CUserDataCopy first = Copy(program);
    ASSERT_TRUE(first.Prepare(error)) << error.toStdString();
    Install(QStringLiteral("opt/program"), 2);
    WriteFile(first.Folder() + QStringLiteral("lib/Loadformula.txt"), "formula 2");

    CUserDataCopy copy = Copy(program);
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("lib/Loadformula.txt")), "formula 2");
    EXPECT_FALSE(Notice(copy).contains(QStringLiteral("Loadformula"))) << Notice(copy).toStdString();
}

// Programs starting together after an update (the program and book tools) take turns: each finds a
// whole copy, and what was brought forward is told by one of them, which tells it at once.
TEST_F(CUserDataCopyTest, ProgramsStartingTogetherAfterAnUpdateEachFindAWholeCopy)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    // Enough records that a merge takes a while.
    QStringList cities{QStringLiteral("begin")};
    for (int i = 0; i < 20000; ++i)
        cities << QStringLiteral("insert into WeatherData (Lib_name, Country, Area, City) values ('GB', '中国', 'A', 'C%1')").arg(i);
    Sql(program + QStringLiteral("/System/SysData.dat"), cities << QStringLiteral("commit"));
    QString error;
    QString folder;
    {
        CUserDataCopy copy = Copy(program);
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        folder = copy.Folder();
    }
    Sql(program + QStringLiteral("/System/SysData.dat"),
        {QStringLiteral("insert into WeatherData (City) values ('新城')"),
         QStringLiteral("update WeatherData set WinterHeatingDesignDrybulbTemperature = -1")});
    Sql(program + QStringLiteral("/lib/Material.mdb"), {QStringLiteral("insert into Material (Name) values ('新材料')")});
    constexpr int Programs = 4;
    std::vector<pid_t> children;
    for (int i = 0; i < Programs; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CUserDataCopy copy = Copy(program);
            QString cause;
            const bool prepared = copy.Prepare(cause);
            QFile out(m_dir.filePath(QStringLiteral("notice-%1.txt").arg(i)));
            if (out.open(QIODevice::WriteOnly))
                out.write((cause + Notice(copy)).toUtf8());
            out.close();
            copy.Told();
            _exit(prepared ? 0 : 1);
        }
        children.push_back(child);
    }
    QString notices;
    for (int i = 0; i < Programs; ++i) {
        int status = 0;
        ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
        const QString notice = QString::fromUtf8(ReadFile(m_dir.filePath(QStringLiteral("notice-%1.txt").arg(i))));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << notice.toStdString();
        notices += notice + QLatin1Char('\n');
    }
    EXPECT_EQ(notices.count(QStringLiteral("已随新安装更新")), 1) << notices.toStdString();
    EXPECT_FALSE(notices.contains(QStringLiteral("版本与新安装的不同"))) << notices.toStdString();
    for (const char* file : {"System/SysData.dat", "lib/Material.mdb"})
        EXPECT_EQ(ReadFile(folder + QStringLiteral(".shipped/") + QLatin1String(file)),
                  ReadFile(program + QLatin1Char('/') + QLatin1String(file)))
            << file;
    EXPECT_EQ(Rows(folder + QStringLiteral("System/SysData.dat"),
                   QStringLiteral("select count(*), sum(WinterHeatingDesignDrybulbTemperature = -1) from WeatherData")),
              QStringList{QStringLiteral("20003|20003")});
}

// The program gives no way to remove a template or a formula file: one missing from the copy is
// restored from the installation, whether the installation changed it or not, and named; so is a
// language file, which no installation brought when it is unchanged; a project the user removed
// stays removed.
TEST_F(CUserDataCopyTest, AFileTheProgramNeedsMissingFromTheCopyIsRestoredAndNamed)
{
    for (const int newer : {1, 2}) {
        SCOPED_TRACE(newer);
        QDir(UserRoot()).removeRecursively();
        const QString program = Install(QStringLiteral("opt/program"), 1);
        const QString folder = FirstCopy(program);
        ASSERT_FALSE(folder.isEmpty());
        for (const char* gone : {"lib/Report/main.grf", "lib/Loadformula.txt", "lg/cn.xml", "User/示例工程/示例工程.VLZ"})
            ASSERT_TRUE(QFile::remove(folder + QString::fromUtf8(gone))) << gone;
        Install(QStringLiteral("opt/program"), newer);

        CUserDataCopy copy = Copy(program);
        QString error;
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(ReadFile(folder + QStringLiteral("lib/Report/main.grf")), newer == 1 ? "main 1" : "main 2");
        EXPECT_EQ(ReadFile(folder + QStringLiteral("lib/Loadformula.txt")), "formula " + QByteArray::number(newer));
        EXPECT_EQ(ReadFile(folder + QStringLiteral("lg/cn.xml")), "<root>cn " + QByteArray::number(newer) + "</root>");
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("User/示例工程/示例工程.VLZ")));
        const QString notice = Told(copy);
        EXPECT_TRUE(notice.contains(QStringLiteral("以下文件在您的用户数据目录%1中缺失，已从程序目录%2恢复："
                                                   "lg/cn.xml、lib/Loadformula.txt、lib/Report/main.grf")
                                        .arg(QDir::cleanPath(folder), program)))
            << notice.toStdString();
        EXPECT_EQ(notice.contains(QStringLiteral("已随新安装更新")), newer == 2) << notice.toStdString();

        CUserDataCopy next = Copy(program);
        ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
        EXPECT_TRUE(next.Notice().isEmpty()) << Notice(next).toStdString();
    }
}

// Installations in folders of their own (one per version): a program folder new to the user takes
// over the copy the user worked in last, with what the user changed there, not the shared copy of
// earlier versions, and names the copies it did not take: not the shared copy whose records arrived
// through the copy taken (two folders started one after the other named it passed over), unless it
// was used since.
TEST_F(CUserDataCopyTest, ANewProgramFolderTakesOverTheCopyUsedLastAndNamesTheOthers)
{
    MakeSharedCopy(UserRoot());
    const QString first = Install(QStringLiteral("opt/program-3"), 3);
    const QString firstCopy = FirstCopy(first);
    ASSERT_FALSE(firstCopy.isEmpty());
    // Since its take-over the user added a room use and changed a city.
    Sql(firstCopy + QStringLiteral("System/SysData.dat"),
        {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('阅览室', 11)"),
         QStringLiteral("update WeatherData set WinterHeatingDesignDrybulbTemperature = -8 where City = '北京'")});

    const QString second = Install(QStringLiteral("opt/program-4"), 4);
    CUserDataCopy copy = Copy(second);
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    const QString sysData = copy.Folder() + QStringLiteral("System/SysData.dat");
    EXPECT_EQ(Rows(sysData, QStringLiteral("select Name, LightingPower from RoomOccupation where Name = '阅览室'")),
              QStringList{QStringLiteral("阅览室|11")});
    // The user's change stays; the installation's correction of the same city is named, as an
    // update in place names it.
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-8 天津|-9.4 上海|-2.2 广州|5.2 自建|1"));
    const QString notice = Told(copy);
    for (const QString& told :
         {QStringLiteral("已沿用此前的用户数据%1中的记录").arg(QDir::cleanPath(firstCopy)),
          QStringLiteral("气象城市“GB50736-2012/北京/北京”（您改过，新安装对它的更改）")})
        EXPECT_TRUE(notice.contains(told)) << told.toStdString() << "\n" << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("使用得较早"))) << notice.toStdString();

    // An earlier version run on the shared copy, then back in the first folder the user adds a room
    // use: a third folder takes over that copy and names the two others. The second folder's copy
    // was used a minute before: a file's time moves on by the system's clock ticks, which two
    // writes in a row may share.
    for (QDirIterator it(copy.Folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    Sql(UserRoot() + QStringLiteral("/System/SysData.dat"),
        {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('茶水间', 4)")});
    Sql(firstCopy + QStringLiteral("System/SysData.dat"),
        {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('档案室', 5)")});
    ASSERT_FALSE(FirstCopy(first).isEmpty());
    CUserDataCopy third = Copy(Install(QStringLiteral("opt/program-5"), 5));
    ASSERT_TRUE(third.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Rows(third.Folder() + QStringLiteral("System/SysData.dat"),
                   QStringLiteral("select Name from RoomOccupation where Name in ('阅览室', '档案室') order by Name")),
              (QStringList{QStringLiteral("档案室"), QStringLiteral("阅览室")}));
    const QString last = Told(third);
    for (const QString& told :
         {QStringLiteral("已沿用此前的用户数据%1中的记录").arg(QDir::cleanPath(firstCopy)),
          QStringLiteral("没有沿用，其中的记录和修改仍在原处：%1、%2").arg(UserRoot(), QDir::cleanPath(copy.Folder()))})
        EXPECT_TRUE(last.contains(told)) << told.toStdString() << "\n" << last.toStdString();
}

// A construction the installation ships under the number of the user's own is left out with its
// layers and the rows naming their base materials: the user's layer under the same place is
// neither judged nor named, and the user's construction gains no row. The user's base
// material that gives up its number to the installation's is followed by the layers and the
// layer editor's rows of the system data that name it.
TEST_F(CUserDataCopyTest, AConstructionLeftOutTakesItsLayersAlongAndTheLayersFollowTheUsersMaterial)
{
    const QStringList schema = {
        QStringLiteral("create table OutsideWall_Lib (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
                       "catergory TEXT COLLATE NOCASE, K_S REAL)"),
        QStringLiteral("create table Material_detail (ID INTEGER PRIMARY KEY AUTOINCREMENT, StructID INTEGER, "
                       "MaterialID INTEGER, Type INTEGER, Name TEXT, deta REAL, ItemIndex INTEGER)"),
        QStringLiteral("create table MaterialEdit (struct_id INTEGER, type INTEGER, basematerial_id INTEGER)"),
        QStringLiteral("insert into OutsideWall_Lib values (1, '240砖墙', '砖墙', 1.5)"),
        QStringLiteral("insert into Material_detail values (1, 1, 1, 0, '水泥砂浆', 0.02, 1)"),
    };
    MakeSharedCopy(UserRoot());
    // The user's wall of the user's material 我的材料 (number 2 in the shared copy).
    Sql(UserRoot() + QStringLiteral("/System/SysData.dat"),
        QStringList(schema) << QStringLiteral("insert into OutsideWall_Lib values (2, '用户外墙U1', '我的', 0.4)")
                            << QStringLiteral("insert into Material_detail values (2, 2, 2, 0, '我的材料', 0.1, 1)")
                            << QStringLiteral("insert into MaterialEdit values (2, 0, 2)"));
    const QString program = Install(QStringLiteral("opt/program"), 3);
    // The installation's new wall of its new material 胶粉聚苯颗粒保温浆料 (number 2) and mortar.
    Sql(program + QStringLiteral("/System/SysData.dat"),
        QStringList(schema) << QStringLiteral("insert into OutsideWall_Lib values (2, '保温外墙', '砖墙', 0.6)")
                            << QStringLiteral("insert into Material_detail values (2, 2, 2, 0, '胶粉聚苯颗粒保温浆料', 0.05, 1)")
                            << QStringLiteral("insert into Material_detail values (3, 2, 1, 0, '水泥砂浆', 0.02, 2)")
                            << QStringLiteral("insert into MaterialEdit values (2, 0, 2)")
                            << QStringLiteral("insert into MaterialEdit values (2, 0, 1)"));

    CUserDataCopy copy = Copy(program);
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    const QString sysData = copy.Folder() + QStringLiteral("System/SysData.dat");
    EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("lib/Material.mdb"), QStringLiteral("select ID from Material where Name = '我的材料'")),
              QStringList{QStringLiteral("1000000")});
    EXPECT_EQ(Rows(sysData, QStringLiteral("select ID, Name from OutsideWall_Lib order by ID")),
              (QStringList{QStringLiteral("1|240砖墙"), QStringLiteral("2|用户外墙U1")}));
    EXPECT_EQ(Rows(sysData, QStringLiteral("select StructID, MaterialID, Name, deta from Material_detail order by StructID")),
              (QStringList{QStringLiteral("1|1|水泥砂浆|0.02"), QStringLiteral("2|1000000|我的材料|0.1")}));
    EXPECT_EQ(Rows(sysData, QStringLiteral("select struct_id, basematerial_id from MaterialEdit")),
              QStringList{QStringLiteral("2|1000000")});
    const QString notice = Told(copy);
    EXPECT_TRUE(notice.contains(QStringLiteral("外墙“保温外墙”（编号2已是您的“用户外墙U1”）"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("构造层"))) << notice.toStdString();
}

// Whoever may write the program folder (root) and opens a project in the installed program
// records it there: it is no news of an installation, and no project of that account joins the
// user's recent projects, whether the copy is brought forward or takes over the shared one.
TEST_F(CUserDataCopyTest, AProjectOpenedInTheInstalledProgramStaysOutOfTheUsersCopy)
{
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "the shared copy taken over" : "the copy brought forward");
        QDir(UserRoot()).removeRecursively();
        const QString program = Install(QStringLiteral("opt/program"), 1);
        QString users;
        if (shared) {
            MakeSharedCopy(UserRoot());
            users = UserRoot() + QLatin1Char('/');
        } else {
            users = FirstCopy(program);
            ASSERT_FALSE(users.isEmpty());
        }
        Sql(users + QStringLiteral("System/SysParam.dat"),
            {QStringLiteral("insert into RegistryTable values ('ProjectFileName', 2, '/home/user/办公楼.VLZ', null)")});
        Sql(program + QStringLiteral("/System/SysParam.dat"),
            {QStringLiteral("insert into RegistryTable values ('ProjectFileName', 2, '/root/机房.VLZ', null)"),
             QStringLiteral("insert into RegistryTable values ('ActiveProjectName', 2, '/root/机房.VLZ', null)")});

        CUserDataCopy copy = Copy(program);
        QString error;
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysParam.dat"), QStringLiteral("select Name, KeyValue from RegistryTable"))
                      .join(QLatin1Char(' '))
                      .toStdString(),
                  "ProjectFileName|/home/user/办公楼.VLZ");
        const QString notice = Told(copy);
        if (shared)
            EXPECT_FALSE(notice.contains(QStringLiteral("设置“"))) << notice.toStdString();
        else
            EXPECT_EQ(notice.toStdString(), "");
    }
}

// Whoever may write the program folder (root) and runs the installed program in place records its
// recent projects in the installation's system parameters, and may save a project in its User/, or
// save the demonstration the installation lists: none reaches a user's copy, the first or a later
// one, and none is told as the installation's news. The demonstration as shipped arrives.
TEST_F(CUserDataCopyTest, WhatAnotherAccountDidInTheInstallationReachesNoUsersCopy)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    QString error;
    ASSERT_TRUE(CUserDataCopy::WriteInstalledUserFiles(program, error)) << error.toStdString();
    const QString params = QStringLiteral("System/SysParam.dat");
    Sql(program + QLatin1Char('/') + params,
        {QStringLiteral("insert into RegistryTable values ('ProjectFileName', 2, '/root/rootproj/机密工程.VLZ', null)"),
         QStringLiteral("insert into RegistryTable values ('ActiveProjectName', 2, '/root/rootproj/机密工程.VLZ', null)")});
    WriteFile(program + QStringLiteral("/User/rootproj/机密工程.VLZ"), "root's project");

    CUserDataCopy copy = Copy(program);
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Rows(copy.Folder() + params, QStringLiteral("select Name, KeyValue from RegistryTable")), QStringList());
    EXPECT_FALSE(QFileInfo::exists(copy.Folder() + QStringLiteral("User/rootproj")));
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("User/示例工程/示例工程.VLZ")), "a demonstration project");
    EXPECT_EQ(Told(copy).toStdString(), "");

    // Root goes on working there, the demonstration opened and saved too.
    WriteFile(program + QStringLiteral("/User/示例工程/示例工程.VLZ"), "the demonstration as root saved it");
    WriteFile(program + QStringLiteral("/User/rootproj/第二工程.VLZ"), "another of root's projects");
    Sql(program + QLatin1Char('/') + params,
        {QStringLiteral("insert into RegistryTable values ('ProjectFileName', 2, '/root/rootproj/第二工程.VLZ', null)")});
    for (int start = 0; start < 2; ++start) {
        CUserDataCopy next = Copy(program);
        ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Told(next).toStdString(), "");
    }
    EXPECT_EQ(Rows(copy.Folder() + params, QStringLiteral("select Name, KeyValue from RegistryTable")), QStringList());
    EXPECT_FALSE(QFileInfo::exists(copy.Folder() + QStringLiteral("User/rootproj")));
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("User/示例工程/示例工程.VLZ")), "a demonstration project");
    const QString another = QDir(m_dir.filePath(QStringLiteral("other"))).filePath(QStringLiteral(".local/share/didivov"));
    CUserDataCopy first(program, another, CUserDataRules::Rules());
    ASSERT_TRUE(first.Prepare(error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(first.Folder() + QStringLiteral("User/示例工程/示例工程.VLZ")));
}

// Every start wrote a scratch file beside the user's language file to carry the user's choice of
// language, and failed on a full disk. A start over a whole copy that the installation did not
// change writes nothing but the time of its mark, which takes no room.
TEST_F(CUserDataCopyTest, AStartOverAWholeUnchangedCopyWritesNothingAndStartsOnAFullDisk)
{
    const QString program = Install(QStringLiteral("opt/program"), 3);
    const QString folder = FirstCopy(program);
    ASSERT_FALSE(folder.isEmpty());
    // The user chose a language the installation's file does not.
    ASSERT_TRUE(CIniFile(folder + QStringLiteral("lg/config.ini")).WriteString(QStringLiteral("setting"), QStringLiteral("default"),
                                                                               QStringLiteral("en")));
    const auto everything = [&] {
        QStringList entries;
        QDirIterator it(UserRoot(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            entries << QStringLiteral("%1 %2 %3")
                           .arg(entry.filePath())
                           .arg(entry.size())
                           .arg(entry.fileName() == QLatin1String(".used") ? QString()
                                                                            : entry.lastModified().toString(Qt::ISODateWithMs));
        }
        entries.sort();
        return entries;
    };
    const QStringList before = everything();
    CUserDataCopy copy = Copy(program);
    QString error;
    {
        CFileSizeLimit full;
        EXPECT_TRUE(copy.Prepare(error)) << error.toStdString();
    }
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(Notice(copy).toStdString(), "");
    EXPECT_TRUE(ReadFile(folder + QStringLiteral("lg/config.ini")).contains("default=en"));
}

// Root chose English in the installation it runs in place, and every user's first copy started in
// English. The language chosen there is root's own: a first copy starts in the program's language,
// and a copy keeps its user's choice through every update, whatever the installation's file says.
TEST_F(CUserDataCopyTest, TheLanguageChosenInTheInstallationReachesNoUsersCopy)
{
    const QString config = QStringLiteral("lg/config.ini");
    const auto chosen = [&](const QString& folder) {
        return CIniFile(folder + config).ReadString(QStringLiteral("setting"), QStringLiteral("default"));
    };
    const auto chooseInPlace = [&](const QString& folder, const QString& language) {
        ASSERT_TRUE(CIniFile(folder + QLatin1Char('/') + config)
                        .WriteString(QStringLiteral("setting"), QStringLiteral("default"), language));
    };
    struct SCase
    {
        const char* what;
        // The user's own choice before the installation changed in place; none: a first copy.
        const char* users;
        bool shared;
        const char* expected;
    };
    const SCase cases[] = {
        {"a first copy", nullptr, false, "cn"},
        {"a first copy taking over the shared copy the user chose French in", "fr", true, "fr"},
        {"a copy the user chose French in, brought forward", "fr", false, "fr"},
        {"a copy the user chose nothing in, brought forward", "", false, "cn"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(UserRoot()).removeRecursively();
        const QString program = Install(QStringLiteral("opt/program"), 3);
        if (c.shared) {
            MakeSharedCopy(UserRoot());
            chooseInPlace(UserRoot(), QString::fromLatin1(c.users));
        } else if (c.users) {
            const QString folder = FirstCopy(program);
            ASSERT_FALSE(folder.isEmpty());
            if (*c.users)
                chooseInPlace(folder, QString::fromLatin1(c.users));
            // An update of the installation.
            Install(QStringLiteral("opt/program"), 4);
        }
        chooseInPlace(program, QStringLiteral("en"));

        CUserDataCopy copy = Copy(program);
        QString error;
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        EXPECT_EQ(chosen(copy.Folder()), QString::fromLatin1(c.expected));
        // Every other line is the installation's.
        EXPECT_EQ(CIniFile(copy.Folder() + config).SectionNames(),
                  CIniFile(program + QLatin1Char('/') + config).SectionNames());
        EXPECT_FALSE(Told(copy).contains(config)) << Notice(copy).toStdString();
        // Nothing to bring forward the next time.
        CUserDataCopy next = Copy(program);
        ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
        EXPECT_EQ(Notice(next).toStdString(), "");
        EXPECT_EQ(chosen(next.Folder()), QString::fromLatin1(c.expected));
    }
}

// An update on a full or read-only disk kept the program from starting, though the copy was whole.
// The copy is used as it is, the notice says what waits and why, and the next start with room
// brings the update and tells it once.
TEST_F(CUserDataCopyTest, AnUpdateThatCannotBeWrittenWaitsAndTheCopyStartsAsItIs)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    const QString folder = FirstCopy(program);
    ASSERT_FALSE(folder.isEmpty());
    Install(QStringLiteral("opt/program"), 2);

    CUserDataCopy copy = Copy(program);
    QString error;
    {
        CFileSizeLimit full;
        EXPECT_TRUE(copy.Prepare(error)) << error.toStdString();
    }
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4"));
    const QString waits = Told(copy);
    EXPECT_TRUE(waits.startsWith(QStringLiteral("程序目录%1中的数据未能带入您的用户数据目录%2：")
                                     .arg(program, QDir::cleanPath(folder))))
        << waits.toStdString();
    // The system's cause, in the program's words.
    EXPECT_TRUE(waits.contains(QStringLiteral("磁盘错误")) || waits.contains(QStringLiteral("文件超过了系统允许的大小")))
        << waits.toStdString();
    EXPECT_TRUE(waits.endsWith(QStringLiteral("本次使用其中原有的数据启动，下次启动时再带入。"))) << waits.toStdString();
    EXPECT_FALSE(waits.contains(QStringLiteral("已随新安装更新"))) << waits.toStdString();

    CUserDataCopy next = Copy(program);
    ASSERT_TRUE(next.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Cities(next), QStringLiteral("北京|-7.6 天津|-9.6 上海|-2.2"));
    EXPECT_EQ(ReadFile(folder + QStringLiteral("lib/Report/new.grf")), "new");
    EXPECT_EQ(Told(next).count(QStringLiteral("已随新安装更新")), 1) << Notice(next).toStdString();
    CUserDataCopy after = Copy(program);
    ASSERT_TRUE(after.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Notice(after).toStdString(), "");
}

// The installation's list of its files in User/ named the demonstration alone, so a project
// template a release ships in Module/ never reached a copy. It names the templates too; a template
// or project an account saved in the installation running it in place still reaches no copy.
TEST_F(CUserDataCopyTest, TheTemplatesTheInstallationShipsArriveAndThoseSavedInItDoNot)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    WriteFile(program + QStringLiteral("/Module/办公楼模板.MDU"), "a template the release ships");
    QString error;
    ASSERT_TRUE(CUserDataCopy::WriteInstalledUserFiles(program, error)) << error.toStdString();
    WriteFile(program + QStringLiteral("/Module/机房模板.MDU"), "root's template");
    WriteFile(program + QStringLiteral("/User/rootproj/机密工程.VLZ"), "root's project");

    const QString folder = FirstCopy(program);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(ReadFile(folder + QStringLiteral("Module/办公楼模板.MDU")), "a template the release ships");
    EXPECT_EQ(ReadFile(folder + QStringLiteral("User/示例工程/示例工程.VLZ")), "a demonstration project");
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Module/机房模板.MDU")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("User/rootproj")));
}

// A start killed in the merge of lib/Material.mdb, after the databases of its transaction were
// written and before SQLite removed the super-journal naming their journals, left
// "lib/Material.mdb-mj…" in the copy for good, and a take-over copied it on. One naming no journal
// still there goes at the next start and is never taken over; one naming a journal still there
// stays, as the last word on that journal's transaction.
TEST_F(CUserDataCopyTest, ASuperJournalAKilledMergeLeftGoesAndIsNeverTakenOver)
{
    const QString program = Install(QStringLiteral("opt/A"), 1);
    const QString copy = FirstCopy(program);
    ASSERT_FALSE(copy.isEmpty());
    const QString stale = copy + QStringLiteral("lib/Material.mdb-mj1A2B3C9D4");
    WriteFile(stale, (copy + QStringLiteral("lib/Material.mdb-journal")).toUtf8() + '\0' +
                         (copy + QStringLiteral(".notice-journal")).toUtf8() + '\0');
    const QString journal = copy + QStringLiteral("System/Other.dat-journal");
    WriteFile(journal, "a journal of a transaction not ended");
    const QString living = copy + QStringLiteral("System/SysData.dat-mj5E6F709AB");
    WriteFile(living, journal.toUtf8() + '\0');

    const QString taker = FirstCopy(Install(QStringLiteral("opt/B"), 1));
    ASSERT_FALSE(taker.isEmpty());
    QStringList taken;
    QDirIterator it(taker, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.next().contains(QLatin1String("-mj")))
            taken << it.filePath();
    EXPECT_EQ(taken, QStringList());

    ASSERT_FALSE(FirstCopy(program).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(living));
}
