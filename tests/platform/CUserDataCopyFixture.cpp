#include "tests/platform/CUserDataCopyFixture.h"

#include "model/CUserDataRules.h"
#include "platform/core/CUserDataCopies.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace UserDataFixture {
namespace {
int s_connections = 0;
}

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

void MakeProgramFolder(const QString& folder, int version)
{
    const QString sysData = folder + QStringLiteral("/System/SysData.dat");
    QDir().mkpath(folder + QStringLiteral("/System"));
    QStringList data = {
        QStringLiteral("create table tbl_sysversion (f_key TEXT(50), f_value TEXT(50))"),
        QStringLiteral("insert into tbl_sysversion values ('sysversion', '57')"),
        QStringLiteral("create table WeatherData (ID INTEGER PRIMARY KEY AUTOINCREMENT, Lib_name TEXT COLLATE NOCASE, "
                       "Country TEXT COLLATE NOCASE, Area TEXT COLLATE NOCASE, City TEXT COLLATE NOCASE, "
                       "WinterHeatingDesignDrybulbTemperature REAL)"),
        QStringLiteral("insert into WeatherData values (1, 'GB50736-2012', '中国', '北京', '北京', %1)")
            .arg(version < 4 ? -7.6 : -7.5),
        QStringLiteral("insert into WeatherData values (2, 'GB50736-2012', '中国', '天津', '天津', %1)")
            .arg(version == 1 ? -9.4 : version < 4 ? -9.6 : -9.7),
        QStringLiteral("create table DaySchedule (DayScheduleName TEXT COLLATE NOCASE, Value_0 REAL)"),
        QStringLiteral("insert into DaySchedule values ('办公人员_0', %1)").arg(version == 1 ? 0.1 : 0.2),
        QStringLiteral("insert into DaySchedule values ('办公照明_0', 0.5)"),
        QStringLiteral("create table RoomOccupation (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
                       "LightingPower REAL)"),
        QStringLiteral("insert into RoomOccupation values (1, '办公室', 9)"),
        QStringLiteral("create table ClimateZone (Area TEXT COLLATE NOCASE, City TEXT COLLATE NOCASE, Zone TEXT)"),
        QStringLiteral("insert into ClimateZone values ('北京', '北京', '%1')").arg(version < 3 ? "寒冷A" : "寒冷B"),
    };
    if (version >= 2)
        data << QStringLiteral("insert into WeatherData values (3, 'GB50736-2012', '中国', '上海', '上海', -2.2)");
    if (version >= 3)
        data << QStringLiteral("insert into WeatherData values (4, 'GB50736-2012', '中国', '广东', '广州', 5.2)")
             << QStringLiteral("insert into ClimateZone values ('广东', '广州', '夏热冬暖')")
             << QStringLiteral("insert into RoomOccupation values (2, '实验室', 15)")
             << QStringLiteral("insert into DaySchedule values ('实验室_0', %1)").arg(version < 5 ? 0.3 : 0.35);
    Sql(sysData, data);
    Sql(folder + QStringLiteral("/System/SysParam.dat"),
        {QStringLiteral("create table RegistryTable (Name TEXT, Type INTEGER, KeyValue TEXT, Remark TEXT)"),
         QStringLiteral("create table ModuleData (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Date TEXT)")});
    QStringList materials = {
        QStringLiteral("create table Material (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, lamda REAL)"),
        QStringLiteral("create table tbl_tree (f_level INTEGER, f_index INTEGER, f_id INTEGER NOT NULL UNIQUE, "
                       "f_parentid INTEGER, f_caption TEXT, f_imageindex INTEGER, f_type INTEGER, f_dataid INTEGER)"),
        QStringLiteral("insert into Material values (1, '水泥砂浆', 0.93)"),
        QStringLiteral("insert into tbl_tree values (0, 0, 1, -1, '砂浆', 0, 0, -1)"),
        QStringLiteral("insert into tbl_tree values (1, 0, 2, 1, '水泥砂浆', 1, 0, 1)"),
    };
    if (version >= 3)
        materials << QStringLiteral("insert into Material values (2, '胶粉聚苯颗粒保温浆料', 0.06)")
                  << QStringLiteral("insert into tbl_tree values (1, 1, 4, 1, '胶粉聚苯颗粒保温浆料', 1, 0, 2)");
    QDir().mkpath(folder + QStringLiteral("/lib"));
    Sql(folder + QStringLiteral("/lib/Material.mdb"), materials);
    const QByteArray number = QByteArray::number(version);
    WriteFile(folder + QStringLiteral("/lib/Report/main.grf"), version == 1 ? "main 1" : "main 2");
    WriteFile(folder + QStringLiteral("/lib/Loadformula.txt"), "formula " + number);
    if (version >= 2)
        WriteFile(folder + QStringLiteral("/lib/Report/new.grf"), "new");
    WriteFile(folder + QStringLiteral("/lg/cn.xml"), "<root>cn " + number + "</root>");
    WriteFile(folder + QStringLiteral("/lg/config.ini"),
              QByteArray("[setting]\r\ndefault=cn\r\n[cn]\r\nfilename=cn.xml\r\n[en]\r\nfilename=en.xml\r\n") +
                  (version >= 3 ? "[fr]\r\nfilename=fr.xml\r\n" : ""));
    WriteFile(folder + QStringLiteral("/IssueData/SysData.dat"), "release " + number);
    WriteFile(folder + QStringLiteral("/User/示例工程/示例工程.VLZ"), "a demonstration project");
    WriteFile(folder + QStringLiteral("/UserFiles.lst"), "User/示例工程/示例工程.VLZ\n");
    WriteFile(folder + QStringLiteral("/PlugIn/RoomArea/roomarea.plg.so"), "a program file");
    WriteFile(folder + QStringLiteral("/PlugConfig.data"),
              QByteArray("房间面积表\r\n") + (version >= 3 ? "新插件\r\n" : "") + (version >= 4 ? "第三插件\r\n" : ""));
}

void MakeSharedCopy(const QString& root)
{
    MakeProgramFolder(root, 1);
    Sql(root + QStringLiteral("/System/SysData.dat"),
        {QStringLiteral("insert into WeatherData (Lib_name, Country, Area, City, WinterHeatingDesignDrybulbTemperature) "
                        "values ('自定义', '中国', '测试', '自建', 1)"),
         QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('会议室', 20)")});
    Sql(root + QStringLiteral("/lib/Material.mdb"),
        {QStringLiteral("insert into Material (Name, lamda) values ('我的材料', 0.5)"),
         QStringLiteral("insert into tbl_tree values (1, 1, 4, 1, '我的材料', 1, 0, 2)")});
    WriteFile(root + QStringLiteral("/lib/Loadformula.txt"), "formula edited");
}

QString Contents(const QString& folder)
{
    QStringList parts;
    for (const QString& relative : CUserDataCopy::DataFiles(folder)) {
        parts << relative;
        if (!relative.endsWith(QLatin1String(".dat")) && !relative.endsWith(QLatin1String(".mdb"))) {
            parts << QString::fromUtf8(ReadFile(folder + relative));
            continue;
        }
        if (relative.startsWith(QLatin1String("IssueData/"))) {
            parts << QString::fromUtf8(ReadFile(folder + relative));
            continue;
        }
        for (const QString& table :
             Rows(folder + relative, QStringLiteral("select name from sqlite_master where type = 'table' order by name")))
            parts << table << Rows(folder + relative, QStringLiteral("select * from \"%1\" order by 1, 2").arg(table));
    }
    return parts.join(QLatin1Char('\n'));
}
void AddUsersWork(const QString& copyFolder)
{
    Sql(copyFolder + QStringLiteral("/System/SysData.dat"),
        {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('阅览室', 11)"),
         QStringLiteral("insert into WeatherData (Lib_name, Country, Area, City, WinterHeatingDesignDrybulbTemperature) "
                        "values ('自定义', '中国', '测试', '阅城', 2)")});
    Sql(copyFolder + QStringLiteral("/System/SysParam.dat"),
        {QStringLiteral("insert into ModuleData (Name, Date) values ('我的模板', '2026-01-01')"),
         QStringLiteral("insert into RegistryTable values ('ProjectFileName', 2, '/home/user/办公楼.VLZ', null)")});
    Sql(copyFolder + QStringLiteral("/lib/Material.mdb"),
        {QStringLiteral("insert into Material (Name, lamda) values ('保温砂浆', 0.07)"),
         QStringLiteral("insert into tbl_tree select 1, 9, max(f_id) + 1, 1, '保温砂浆', 1, 0, (select max(ID) from "
                        "Material where Name = '保温砂浆') from tbl_tree")});
}

QStringList UsersWorkRows(const QString& copyFolder)
{
    const QString folder = copyFolder + QLatin1Char('/');
    return Rows(folder + QStringLiteral("System/SysData.dat"),
                QStringLiteral("select Name || '|' || LightingPower from RoomOccupation where Name = '阅览室' union all "
                               "select City || '|' || WinterHeatingDesignDrybulbTemperature from WeatherData where City = '阅城'")) +
           Rows(folder + QStringLiteral("System/SysParam.dat"),
                QStringLiteral("select Name from ModuleData where Name = '我的模板' union all select KeyValue from "
                               "RegistryTable where Name = 'ProjectFileName'")) +
           // The node names the material by its number in the copy.
           Rows(folder + QStringLiteral("lib/Material.mdb"),
                QStringLiteral("select m.Name || '|' || m.lamda || '|' || count(t.f_id) from Material m left join tbl_tree t on "
                               "t.f_dataid = m.ID and t.f_caption = m.Name where m.Name = '保温砂浆' group by m.ID"));
}

QString PreviousSetAside(const QString& program, const QString& root)
{
    return root + QLatin1Char('/') + CUserDataCopies::CopyName(program) + QStringLiteral(".incomplete-20260101-080000");
}

void SetAsideByThePreviousVersion(const QString& program, const QString& root, const QString& lacking)
{
    CUserDataCopy first(program, root, CUserDataRules::Rules());
    QString error;
    ASSERT_TRUE(first.Prepare(error)) << error.toStdString();
    first.Told();
    AddUsersWork(first.Folder());
    const QString removed = first.Folder() + lacking;
    ASSERT_TRUE(QFileInfo(removed).isDir() ? QDir(removed).removeRecursively() : QFile::remove(removed));
    // Parked under a name no start looks at while the copy is made again in its place.
    const QString parked = root + QStringLiteral("/parked");
    ASSERT_TRUE(QDir().rename(first.Folder(), parked));
    CUserDataCopy again(program, root, CUserDataRules::Rules());
    ASSERT_TRUE(again.Prepare(error)) << error.toStdString();
    again.Told();
    Sql(again.Folder() + QStringLiteral("System/SysData.dat"),
        {QStringLiteral("insert into RoomOccupation (Name, LightingPower) values ('会客室', 8)")});
    Sql(again.Folder() + QStringLiteral("lib/Material.mdb"),
        {QStringLiteral("insert into Material (Name, lamda) values ('隔热涂料', 0.05)")});
    ASSERT_TRUE(QDir().rename(parked, PreviousSetAside(program, root)));
}
} // namespace UserDataFixture

CUserDataCopy CUserDataCopyTestBase::Copy(const QString& program) const
{
    return CUserDataCopy(program, UserRoot(), CUserDataRules::Rules());
}

QString CUserDataCopyTestBase::Install(const QString& name, int version)
{
    const QString folder = m_dir.filePath(name);
    QDir(folder).removeRecursively();
    UserDataFixture::MakeProgramFolder(folder, version);
    return folder;
}

QString CUserDataCopyTestBase::FirstCopy(const QString& program) const
{
    CUserDataCopy copy = Copy(program);
    QString error;
    EXPECT_TRUE(copy.Prepare(error)) << error.toStdString();
    return QFileInfo::exists(copy.Folder()) ? copy.Folder() : QString();
}

QString CUserDataCopyTestBase::Cities(const CUserDataCopy& copy)
{
    return UserDataFixture::Rows(copy.Folder() + QStringLiteral("System/SysData.dat"),
                                 QStringLiteral("select City, WinterHeatingDesignDrybulbTemperature from WeatherData order by ID"))
        .join(QLatin1Char(' '));
}

QString CUserDataCopyTestBase::Told(CUserDataCopy& copy)
{
    const QString notice = Notice(copy);
    copy.Told();
    return notice;
}
