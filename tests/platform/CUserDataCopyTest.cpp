// The per-user copy of the data of program folders its user may not write: one copy for each
// program folder, and a newer installation in the same place brought into the user's copy without
// losing what the user wrote.
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CUserDataCopy.h"
#include "tests/support/CFileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
int s_connections = 0;

void Sql(const QString& database, const QStringList& statements)
{
    CDbConnection connection(QStringLiteral("copy_test_%1").arg(++s_connections));
    connection.Open(database, true);
    CDbQuery query(connection);
    for (const QString& statement : statements) {
        query.SetSQL(statement);
        query.ExecSQL();
    }
}

QStringList Rows(const QString& database, const QString& select)
{
    CDbConnection connection(QStringLiteral("copy_test_%1").arg(++s_connections));
    connection.Open(database);
    CDbQuery query(connection);
    query.SetSQL(select);
    query.Open();
    QStringList rows;
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList values;
        for (int i = 0; i < query.FieldCount(); ++i)
            values << query.Field(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder of data version 1 or 2. Version 2 ships one more city, corrects a value of
// the system data and a day schedule, and adds a report template.
void MakeProgramFolder(const QString& folder, int version)
{
    const QString sysData = folder + QStringLiteral("/System/SysData.dat");
    QDir().mkpath(folder + QStringLiteral("/System"));
    QStringList data = {
        QStringLiteral("create table tbl_sysversion (f_key TEXT(50), f_value TEXT(50))"),
        QStringLiteral("insert into tbl_sysversion values ('sysversion', '57')"),
        QStringLiteral("create table WeatherData (ID INTEGER PRIMARY KEY AUTOINCREMENT, City TEXT, "
                       "WinterHeatingDesignDrybulbTemperature REAL)"),
        QStringLiteral("insert into WeatherData values (1, '北京', -7.6)"),
        QStringLiteral("insert into WeatherData values (2, '天津', %1)").arg(version == 1 ? -9.4 : -9.6),
        QStringLiteral("create table DaySchedule (DayScheduleName TEXT, Value_0 REAL)"),
        QStringLiteral("insert into DaySchedule values ('办公人员_0', %1)").arg(version == 1 ? 0.1 : 0.2),
        QStringLiteral("insert into DaySchedule values ('办公照明_0', 0.5)"),
    };
    if (version == 2)
        data << QStringLiteral("insert into WeatherData values (3, '上海', -2.2)");
    Sql(sysData, data);
    Sql(folder + QStringLiteral("/System/SysParam.dat"),
        {QStringLiteral("create table RegistryTable (Name TEXT, Type INTEGER, KeyValue TEXT, Remark TEXT)"),
         QStringLiteral("create table ModuleData (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Date TEXT)")});
    WriteFile(folder + QStringLiteral("/lib/Report/main.grf"), version == 1 ? "main 1" : "main 2");
    WriteFile(folder + QStringLiteral("/lib/Loadformula.txt"), version == 1 ? "formula 1" : "formula 2");
    if (version == 2)
        WriteFile(folder + QStringLiteral("/lib/Report/new.grf"), "new");
    WriteFile(folder + QStringLiteral("/PlugIn/RoomArea/roomarea.plg.so"), "a program file");
    WriteFile(folder + QStringLiteral("/PlugConfig.data"), "房间面积表\r\n");
}

class CUserDataCopyTest : public ::testing::Test
{
protected:
    QString Install(const QString& name, int version)
    {
        const QString folder = m_dir.filePath(name);
        QDir(folder).removeRecursively();
        MakeProgramFolder(folder, version);
        return folder;
    }
    QString UserRoot() const { return m_dir.filePath(QStringLiteral("home/.local/share/didivov")); }
    QString Cities(const CUserDataCopy& copy) const
    {
        return Rows(copy.Folder() + QStringLiteral("System/SysData.dat"),
                    QStringLiteral("select City, WinterHeatingDesignDrybulbTemperature from WeatherData order by ID"))
            .join(QLatin1Char(' '));
    }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(CUserDataCopyTest, EachProgramFolderHasACopyOfItsOwnAndTheNewerOneShowsItsCity)
{
    CUserDataCopy older(Install(QStringLiteral("opt/older"), 1), UserRoot());
    CUserDataCopy newer(Install(QStringLiteral("opt/newer"), 2), UserRoot());
    QString error;
    ASSERT_TRUE(older.Prepare(error)) << error.toStdString();
    ASSERT_TRUE(newer.Prepare(error)) << error.toStdString();
    EXPECT_NE(older.Folder(), newer.Folder());
    EXPECT_TRUE(older.Folder().startsWith(UserRoot() + QStringLiteral("/older-")));
    EXPECT_EQ(Cities(older), QStringLiteral("北京|-7.6 天津|-9.4"));
    EXPECT_EQ(Cities(newer), QStringLiteral("北京|-7.6 天津|-9.6 上海|-2.2"));
    EXPECT_EQ(ReadFile(newer.Folder() + QStringLiteral("lib/Report/new.grf")), "new");
    EXPECT_EQ(ReadFile(older.Folder() + QStringLiteral("PlugConfig.data")), "房间面积表\r\n");
    // Program files stay in the program folder; a first copy is no news.
    EXPECT_FALSE(QFileInfo::exists(older.Folder() + QStringLiteral("PlugIn")));
    EXPECT_TRUE(older.Notice().isEmpty());
    EXPECT_TRUE(newer.Notice().isEmpty());

    // The same place again finds the same copy.
    CUserDataCopy again(m_dir.filePath(QStringLiteral("opt/older/")), UserRoot());
    EXPECT_EQ(again.Folder(), older.Folder());
}

TEST_F(CUserDataCopyTest, ANewerInstallationInThePlaceOfTheOldIsBroughtIntoTheCopyKeepingWhatTheUserWrote)
{
    const QString program = Install(QStringLiteral("opt/program"), 1);
    QString error;
    {
        CUserDataCopy copy(program, UserRoot());
        ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
        // The user's own city, a city and a day schedule the user changed, a recent project and a
        // template; a report template the user edited.
        Sql(copy.Folder() + QStringLiteral("System/SysData.dat"),
            {QStringLiteral("insert into WeatherData (City, WinterHeatingDesignDrybulbTemperature) values ('自建', 1)"),
             QStringLiteral("update WeatherData set WinterHeatingDesignDrybulbTemperature = -8 where City = '北京'"),
             QStringLiteral("update DaySchedule set Value_0 = 0.9 where DayScheduleName = '办公照明_0'")});
        Sql(copy.Folder() + QStringLiteral("System/SysParam.dat"),
            {QStringLiteral("insert into RegistryTable values ('ActiveProjectName', 2, '/home/u/a.VLZ', '')"),
             QStringLiteral("insert into ModuleData (Name, Date) values ('我的模板', '2024')")});
        WriteFile(copy.Folder() + QStringLiteral("lib/Report/main.grf"), "main edited");
    }
    Install(QStringLiteral("opt/program"), 2);

    CUserDataCopy copy(program, UserRoot());
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    const QString sysData = copy.Folder() + QStringLiteral("System/SysData.dat");
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-8 天津|-9.6 上海|-2.2 自建|1"));
    EXPECT_EQ(Rows(sysData, QStringLiteral("select DayScheduleName, Value_0 from DaySchedule order by 1")),
              (QStringList{QStringLiteral("办公人员_0|0.2"), QStringLiteral("办公照明_0|0.9")}));
    EXPECT_EQ(Rows(sysData, QStringLiteral("select f_value from tbl_sysversion")), QStringList{QStringLiteral("57")});
    const QString sysParam = copy.Folder() + QStringLiteral("System/SysParam.dat");
    EXPECT_EQ(Rows(sysParam, QStringLiteral("select KeyValue from RegistryTable")),
              QStringList{QStringLiteral("/home/u/a.VLZ")});
    EXPECT_EQ(Rows(sysParam, QStringLiteral("select Name from ModuleData")), QStringList{QStringLiteral("我的模板")});
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("lib/Report/main.grf")), "main edited");
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("lib/Loadformula.txt")), "formula 2");
    EXPECT_EQ(ReadFile(copy.Folder() + QStringLiteral("lib/Report/new.grf")), "new");
    const QString notice = copy.Notice().join(QLatin1Char('\n'));
    EXPECT_TRUE(notice.contains(QStringLiteral("新增记录1条，更新记录2条，新增或更新文件2个"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("保留了您的版本")) && notice.contains(QStringLiteral("main.grf")))
        << notice.toStdString();

    // Told once.
    CUserDataCopy next(program, UserRoot());
    ASSERT_TRUE(next.Prepare(error));
    EXPECT_TRUE(next.Notice().isEmpty()) << next.Notice().join(QLatin1Char('\n')).toStdString();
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

    CUserDataCopy copy(program, UserRoot());
    QString error;
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4 自建|1"));
    EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysParam.dat"), QStringLiteral("select KeyValue from RegistryTable")),
              QStringList{QStringLiteral("/home/u/a.VLZ")});
    EXPECT_FALSE(QFileInfo::exists(copy.Folder() + QStringLiteral("User/工程/工程.VLZ")));
    EXPECT_TRUE(copy.Notice().join(QString()).contains(QStringLiteral("已沿用此前的用户数据"))) << copy.Notice().join(QString()).toStdString();
    // A record the user adds now takes a number no installation ships.
    Sql(copy.Folder() + QStringLiteral("System/SysData.dat"),
        {QStringLiteral("insert into WeatherData (City) values ('再建')")});
    EXPECT_EQ(Rows(copy.Folder() + QStringLiteral("System/SysData.dat"), QStringLiteral("select ID from WeatherData where City = '再建'")),
              QStringList{QStringLiteral("1000000")});
}

TEST_F(CUserDataCopyTest, ACopyThatCannotBeWrittenNamesTheFileAndTheCause)
{
    CUserDataCopy copy(Install(QStringLiteral("opt/program"), 1), UserRoot());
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
                          m_dir.filePath(QStringLiteral("blocked/.local/share/didivov")));
    EXPECT_FALSE(blocked.Prepare(error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("%1是文件，不是文件夹").arg(m_dir.filePath(QStringLiteral("blocked/.local")))))
        << error.toStdString();
    // Once there is room, the copy is made whole.
    ASSERT_TRUE(copy.Prepare(error)) << error.toStdString();
    EXPECT_EQ(Cities(copy), QStringLiteral("北京|-7.6 天津|-9.4"));
}
