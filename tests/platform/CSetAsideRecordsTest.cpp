// The records of a copy folder set aside given back to the copy in use: what the folder holds of the
// user's arrives whole, what the copy holds stays as the copy has it.
#include "model/CUserDataRules.h"
#include "platform/core/CSetAsideRecords.h"
#include "tests/platform/CUserDataCopyFixture.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The system data and base materials of a copy folder: a wall of the installation with its two
// layers of one base material, as every copy holds them.
void MakeFolder(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("/System"));
    QDir().mkpath(folder + QStringLiteral("/lib"));
    UserDataFixture::Sql(folder + QStringLiteral("/System/SysData.dat"),
        {QStringLiteral("create table OutsideWall_Lib (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
                        "catergory TEXT COLLATE NOCASE, K_S REAL)"),
         QStringLiteral("create table Material_detail (ID INTEGER PRIMARY KEY AUTOINCREMENT, StructID INTEGER, "
                        "MaterialID INTEGER, Type INTEGER, ItemIndex INTEGER, deta REAL)"),
         QStringLiteral("insert into OutsideWall_Lib values (1, '240砖墙', '砖墙', 1.5)"),
         QStringLiteral("insert into Material_detail values (1, 1, 1, 0, 0, 20)"),
         QStringLiteral("insert into Material_detail values (2, 1, 1, 0, 1, 240)"),
         QStringLiteral("update sqlite_sequence set seq = 999999")});
    UserDataFixture::Sql(folder + QStringLiteral("/lib/Material.mdb"),
        {QStringLiteral("create table Material (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, lamda REAL)"),
         QStringLiteral("insert into Material values (1, '水泥砂浆', 0.93)"),
         QStringLiteral("update sqlite_sequence set seq = 999999")});
}

// A wall of the user's with its layers, each "<thickness>:<base material>".
void AddWall(const QString& folder, const QString& name, double k, const QStringList& layers)
{
    UserDataFixture::Sql(folder + QStringLiteral("/System/SysData.dat"),
        {QStringLiteral("insert into OutsideWall_Lib (Name, catergory, K_S) values ('%1', '自定义', %2)").arg(name).arg(k)});
    const QString wall =
        UserDataFixture::Rows(folder + QStringLiteral("/System/SysData.dat"), QStringLiteral("select ID from OutsideWall_Lib where Name = '%1'").arg(name))
            .value(0);
    for (int i = 0; i < layers.size(); ++i) {
        const QString material = layers[i].section(QLatin1Char(':'), 1);
        UserDataFixture::Sql(folder + QStringLiteral("/lib/Material.mdb"),
            {QStringLiteral("insert into Material (Name, lamda) select '%1', 0.04 where not exists (select 1 from Material "
                            "where Name = '%1')")
                 .arg(material)});
        const QString id =
            UserDataFixture::Rows(folder + QStringLiteral("/lib/Material.mdb"), QStringLiteral("select ID from Material where Name = '%1'").arg(material))
                .value(0);
        UserDataFixture::Sql(folder + QStringLiteral("/System/SysData.dat"),
            {QStringLiteral("insert into Material_detail (StructID, MaterialID, Type, ItemIndex, deta) values (%1, %2, 0, %3, %4)")
                 .arg(wall, id)
                 .arg(i)
                 .arg(layers[i].section(QLatin1Char(':'), 0, 0))});
    }
}

// Each wall of the copy with its K and its layers as AddWall takes them, the layers' base materials
// found by their numbers.
QString Walls(const QString& folder)
{
    QStringList walls;
    for (const QString& wall : UserDataFixture::Rows(folder + QStringLiteral("/System/SysData.dat"),
                                    QStringLiteral("select ID || '|' || Name || '|' || K_S from OutsideWall_Lib order by Name"))) {
        QStringList layers;
        for (const QString& layer :
             UserDataFixture::Rows(folder + QStringLiteral("/System/SysData.dat"),
                  QStringLiteral("select deta || '|' || MaterialID from Material_detail where Type = 0 and StructID = %1 order by ItemIndex")
                      .arg(wall.section(QLatin1Char('|'), 0, 0))))
            layers << layer.section(QLatin1Char('|'), 0, 0) + QLatin1Char(':') +
                          UserDataFixture::Rows(folder + QStringLiteral("/lib/Material.mdb"),
                               QStringLiteral("select Name from Material where ID = %1").arg(layer.section(QLatin1Char('|'), 1)))
                              .value(0);
        walls << wall.section(QLatin1Char('|'), 1) + QLatin1Char(' ') + layers.join(QLatin1Char(','));
    }
    return walls.join(QLatin1Char('\n'));
}
} // namespace

// The folder and the copy each numbered the user's walls and base materials from the same number
// on, and each holds a wall "共有墙" of its own making. The folder's walls arrive with their layers
// under numbers of their own, each layer naming its base material, which arrives under a number of
// its own too; the copy's walls keep their numbers and layers, also the one of the same name, and
// a wall both hold otherwise is named. Given back again, nothing changes.
TEST(CSetAsideRecordsTest, TheFoldersWallsArriveWithTheirLayersAndTheCopysStayAsTheyAre)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("aside"));
    const QString copy = dir.filePath(QStringLiteral("copy"));
    MakeFolder(folder);
    MakeFolder(copy);
    AddWall(folder, QStringLiteral("岩棉外墙"), 0.45, {QStringLiteral("20:水泥砂浆"), QStringLiteral("80:岩棉板")});
    AddWall(folder, QStringLiteral("共有墙"), 0.6, {QStringLiteral("20:水泥砂浆"), QStringLiteral("50:岩棉板"), QStringLiteral("200:水泥砂浆")});
    UserDataFixture::Sql(folder + QStringLiteral("/System/SysData.dat"), {QStringLiteral("update OutsideWall_Lib set K_S = 1.4 where Name = '240砖墙'")});
    AddWall(copy, QStringLiteral("聚苯外墙"), 0.5, {QStringLiteral("60:聚苯板")});
    AddWall(copy, QStringLiteral("共有墙"), 0.7, {QStringLiteral("30:聚苯板"), QStringLiteral("240:水泥砂浆")});

    const QString folderBefore = Walls(folder);
    const QString expected = QStringLiteral("240砖墙|1.5 20.0:水泥砂浆,240.0:水泥砂浆\n"
                                            "共有墙|0.7 30.0:聚苯板,240.0:水泥砂浆\n"
                                            "岩棉外墙|0.45 20.0:水泥砂浆,80.0:岩棉板\n"
                                            "聚苯外墙|0.5 60.0:聚苯板");
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        const CSetAsideRecords::SResult result = CSetAsideRecords::GiveBack(folder, copy, CUserDataRules::Rules());
        EXPECT_EQ(Walls(copy).toStdString(), expected.toStdString());
        EXPECT_EQ(result.Kept.join(QLatin1Char(' ')).toStdString(), "外墙“240砖墙” 外墙“共有墙”");
        EXPECT_EQ(UserDataFixture::Rows(copy + QStringLiteral("/lib/Material.mdb"), QStringLiteral("select Name from Material order by ID")),
                  (QStringList{QStringLiteral("水泥砂浆"), QStringLiteral("聚苯板"), QStringLiteral("岩棉板")}));
    }
    // The folder is only read.
    EXPECT_EQ(Walls(folder), folderBefore);
}

namespace {
// The material tree and the schedules of a copy folder: the installation's category, material and
// node, and its schedule of two week schedules of one day schedule.
void MakeTreeAndSchedules(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("/System"));
    QDir().mkpath(folder + QStringLiteral("/lib"));
    UserDataFixture::Sql(folder + QStringLiteral("/lib/Material.mdb"),
        {QStringLiteral("create table Material (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, lamda REAL)"),
         QStringLiteral("create table tbl_tree (f_level INTEGER, f_index INTEGER, f_id INTEGER NOT NULL UNIQUE, "
                        "f_parentid INTEGER, f_caption TEXT, f_imageindex INTEGER, f_type INTEGER, f_dataid INTEGER)"),
         QStringLiteral("insert into Material values (1, '水泥砂浆', 0.93)"),
         QStringLiteral("insert into tbl_tree values (0, 0, 1, -1, '砂浆', 0, 0, -1)"),
         QStringLiteral("insert into tbl_tree values (1, 0, 2, 1, '水泥砂浆', 1, 0, 1)"),
         QStringLiteral("update sqlite_sequence set seq = 999999")});
    UserDataFixture::Sql(folder + QStringLiteral("/System/SysData.dat"),
        {QStringLiteral("create table DaySchedule (DayScheduleName TEXT COLLATE NOCASE, Value_8 REAL)"),
         QStringLiteral("create table WeekSchedule (ID INTEGER PRIMARY KEY AUTOINCREMENT, DaySchedule_DesignDay TEXT "
                        "COLLATE NOCASE, DaySchedule_Monday TEXT COLLATE NOCASE)"),
         QStringLiteral("create table Schedule (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
                        "WeekSchedule_1 INTEGER, WeekSchedule_2 INTEGER)"),
         QStringLiteral("create table Material_detail (ID INTEGER PRIMARY KEY AUTOINCREMENT, StructID INTEGER, "
                        "MaterialID INTEGER, Type INTEGER, ItemIndex INTEGER, deta REAL)"),
         QStringLiteral("create table OutsideWall_Lib (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, "
                        "catergory TEXT COLLATE NOCASE, K_S REAL)"),
         QStringLiteral("insert into DaySchedule values ('办公_0', 1)"),
         QStringLiteral("insert into WeekSchedule values (1, '办公_0', '办公_0')"),
         QStringLiteral("insert into WeekSchedule values (2, '办公_0', '办公_0')"),
         QStringLiteral("insert into Schedule values (1, '办公', 1, 2)"),
         QStringLiteral("update sqlite_sequence set seq = 999999")});
}

// What the user made in a folder: a category of the material tree holding a material, a material
// under the installation's category, a schedule of its own day, and a wall with a layer of each
// material, its names beginning with the tag.
void AddTreeAndSchedule(const QString& folder, const QString& tag)
{
    const QString materials = folder + QStringLiteral("/lib/Material.mdb");
    const QString sysData = folder + QStringLiteral("/System/SysData.dat");
    UserDataFixture::Sql(materials,
        {QStringLiteral("insert into Material (Name, lamda) values ('%1保温板', 0.03), ('%1涂料', 0.2)").arg(tag),
         QStringLiteral("insert into tbl_tree select 1, 1, max(f_id) + 1, 1, '%1保温板', 1, 0, (select ID from Material "
                        "where Name = '%1保温板') from tbl_tree")
             .arg(tag),
         QStringLiteral("insert into tbl_tree select 0, 1, max(f_id) + 1, -1, '%1的类', 0, 0, -1 from tbl_tree").arg(tag),
         QStringLiteral("insert into tbl_tree select 1, 0, max(f_id) + 1, max(f_id), '%1涂料', 1, 0, (select ID from "
                        "Material where Name = '%1涂料') from tbl_tree")
             .arg(tag)});
    UserDataFixture::Sql(sysData,
        {QStringLiteral("insert into DaySchedule values ('%1_0', 0.5)").arg(tag),
         QStringLiteral("insert into WeekSchedule (DaySchedule_DesignDay, DaySchedule_Monday) values ('%1_0', '办公_0')").arg(tag),
         QStringLiteral("insert into WeekSchedule (DaySchedule_DesignDay, DaySchedule_Monday) values ('%1_0', '%1_0')").arg(tag),
         QStringLiteral("insert into Schedule (Name, WeekSchedule_1, WeekSchedule_2) select '%1时间表', max(ID) - 1, max(ID) "
                        "from WeekSchedule")
             .arg(tag),
         QStringLiteral("insert into OutsideWall_Lib (Name, catergory, K_S) values ('%1外墙', '自定义', 0.5)").arg(tag)});
    for (const QString& material : {QStringLiteral("%1保温板").arg(tag), QStringLiteral("%1涂料").arg(tag)})
        UserDataFixture::Sql(sysData,
            {QStringLiteral("insert into Material_detail (StructID, MaterialID, Type, ItemIndex, deta) select w.ID, %1, 0, "
                            "(select count(*) from Material_detail d where d.StructID = w.ID and d.Type = 0), 50 from "
                            "OutsideWall_Lib w where w.Name = '%2外墙'")
                 .arg(UserDataFixture::Rows(materials, QStringLiteral("select ID from Material where Name = '%1'").arg(material)).value(0), tag)});
}

// The tree as a user sees it: each node by its path of captions, with the material it opens; each
// schedule with the days of its weeks; each wall with its layers' materials.
QString Seen(const QString& folder)
{
    const QString materials = folder + QStringLiteral("/lib/Material.mdb");
    const QString sysData = folder + QStringLiteral("/System/SysData.dat");
    QStringList seen = UserDataFixture::Rows(
        materials, QStringLiteral("with recursive path (id, text) as (select f_id, f_caption from tbl_tree where f_parentid = -1 "
                                  "union all select t.f_id, p.text || '/' || t.f_caption from tbl_tree t join path p on "
                                  "t.f_parentid = p.id) select p.text || ' -> ' || coalesce(m.Name || ':' || m.lamda, '-') "
                                  "from path p join tbl_tree t on t.f_id = p.id left join Material m on m.ID = t.f_dataid "
                                  "order by 1"));
    seen << UserDataFixture::Rows(sysData,
        QStringLiteral("select s.Name || ' ' || w1.DaySchedule_DesignDay || ',' || w1.DaySchedule_Monday || ' ' || "
                       "w2.DaySchedule_DesignDay || ',' || w2.DaySchedule_Monday from Schedule s left join WeekSchedule w1 "
                       "on w1.ID = s.WeekSchedule_1 left join WeekSchedule w2 on w2.ID = s.WeekSchedule_2 order by s.Name"));
    for (const QString& wall : UserDataFixture::Rows(sysData, QStringLiteral("select ID || '|' || Name from OutsideWall_Lib order by Name"))) {
        QStringList layers;
        for (const QString& material :
             UserDataFixture::Rows(sysData, QStringLiteral("select MaterialID from Material_detail where Type = 0 and StructID = %1 "
                                                           "order by ItemIndex")
                                                .arg(wall.section(QLatin1Char('|'), 0, 0))))
            layers << UserDataFixture::Rows(materials, QStringLiteral("select Name from Material where ID = %1").arg(material))
                          .value(0, QStringLiteral("(无此材料%1)").arg(material));
        seen << wall.section(QLatin1Char('|'), 1) + QLatin1Char(' ') + layers.join(QLatin1Char(','));
    }
    seen << UserDataFixture::Rows(sysData, QStringLiteral("select count(*) || ' week schedules' from WeekSchedule"));
    seen << UserDataFixture::Rows(materials, QStringLiteral("select count(*) || ' nodes' from tbl_tree"));
    return seen.join(QLatin1Char('\n'));
}
} // namespace

// Two folders and the copy each hold a category of the material tree, a material node and a
// schedule of the user's, numbered alike (the tree's next numbers, the next week schedules). The
// folders' arrive beside the copy's, each node under its own category and opening its own
// material, each schedule with its own weeks. The first folder given back again, as a start
// stopped between two databases or one after the folder was touched does, adds nothing and names
// nothing.
TEST(CSetAsideRecordsTest, GivenBackAgainTheTreeAndTheSchedulesGainNothing)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    const QString copy = dir.filePath(QStringLiteral("copy"));
    for (const auto& [folder, tag] : {std::pair{first, QStringLiteral("甲")}, std::pair{second, QStringLiteral("丙")},
                                      std::pair{copy, QStringLiteral("乙")}}) {
        MakeTreeAndSchedules(folder);
        AddTreeAndSchedule(folder, tag);
    }

    const QString expected = QStringLiteral("丙的类 -> -\n"
                                            "丙的类/丙涂料 -> 丙涂料:0.2\n"
                                            "乙的类 -> -\n"
                                            "乙的类/乙涂料 -> 乙涂料:0.2\n"
                                            "甲的类 -> -\n"
                                            "甲的类/甲涂料 -> 甲涂料:0.2\n"
                                            "砂浆 -> -\n"
                                            "砂浆/丙保温板 -> 丙保温板:0.03\n"
                                            "砂浆/乙保温板 -> 乙保温板:0.03\n"
                                            "砂浆/水泥砂浆 -> 水泥砂浆:0.93\n"
                                            "砂浆/甲保温板 -> 甲保温板:0.03\n"
                                            "丙时间表 丙_0,办公_0 丙_0,丙_0\n"
                                            "乙时间表 乙_0,办公_0 乙_0,乙_0\n"
                                            "办公 办公_0,办公_0 办公_0,办公_0\n"
                                            "甲时间表 甲_0,办公_0 甲_0,甲_0\n"
                                            "丙外墙 丙保温板,丙涂料\n"
                                            "乙外墙 乙保温板,乙涂料\n"
                                            "甲外墙 甲保温板,甲涂料\n"
                                            "8 week schedules\n"
                                            "11 nodes");
    for (const QString& folder : {first, second, first}) {
        const CSetAsideRecords::SResult result = CSetAsideRecords::GiveBack(folder, copy, CUserDataRules::Rules());
        EXPECT_EQ(result.Kept.join(QLatin1Char(' ')).toStdString(), "");
    }
    EXPECT_EQ(Seen(copy).toStdString(), expected.toStdString());
}

// The user named a base material of the folder as the installation names one of its own, and
// built a wall of it; the folder keeps no bases. By its name the material is no one record, so it
// is the user's by its number and values: it arrives under a number of its own, and the wall's
// layer names it there, not a number no material of the copy has.
TEST(CSetAsideRecordsTest, AMaterialNamedAsTheInstallationsArrivesWithTheLayersThatNameIt)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("aside"));
    const QString copy = dir.filePath(QStringLiteral("copy"));
    MakeTreeAndSchedules(folder);
    MakeTreeAndSchedules(copy);
    AddTreeAndSchedule(folder, QStringLiteral("甲"));
    AddTreeAndSchedule(copy, QStringLiteral("乙"));
    UserDataFixture::Sql(folder + QStringLiteral("/lib/Material.mdb"),
        {QStringLiteral("update Material set Name = '水泥砂浆' where Name = '甲涂料'"),
         QStringLiteral("update tbl_tree set f_caption = '水泥砂浆' where f_caption = '甲涂料'")});

    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        CSetAsideRecords::GiveBack(folder, copy, CUserDataRules::Rules());
        const QString seen = Seen(copy);
        EXPECT_TRUE(seen.contains(QStringLiteral("甲外墙 甲保温板,水泥砂浆\n"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("甲的类/水泥砂浆 -> 水泥砂浆:0.2\n"))) << seen.toStdString();
        EXPECT_TRUE(seen.contains(QStringLiteral("砂浆/水泥砂浆 -> 水泥砂浆:0.93\n"))) << seen.toStdString();
        EXPECT_TRUE(seen.endsWith(QStringLiteral("6 week schedules\n8 nodes"))) << seen.toStdString();
    }
}

namespace {
// The database as a program that ended in the middle of the statement leaves it: the statement's
// pages in the file, the pages as they were in its journal beside it.
void LeaveHalfWritten(const QString& path, const QString& statement)
{
    const QString name = QStringLiteral("HalfWritten");
    QByteArray file;
    QByteArray journal;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("PRAGMA cache_size = 1"));
        ASSERT_TRUE(db.transaction());
        ASSERT_TRUE(query.exec(statement));
        ASSERT_TRUE(query.exec("create table HalfWrittenPad (x blob)"));
        for (int i = 0; i < 64; ++i)
            ASSERT_TRUE(query.exec("insert into HalfWrittenPad values (randomblob(4000))"));
        file = ReadFileBytes(path);
        journal = ReadFileBytes(path + QStringLiteral("-journal"));
        query = QSqlQuery();
        db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    ASSERT_FALSE(journal.isEmpty());
    WriteFileBytes(path, file);
    WriteFileBytes(path + QStringLiteral("-journal"), journal);
}
} // namespace

// A start stopped in the middle of a write to the folder before it was set aside left the write
// half in the file and the file as it was in its journal. The records come back as they were
// before that write, and the folder keeps its journal.
TEST(CSetAsideRecordsTest, AWriteTheFolderWasLeftInTheMiddleOfIsNotGivenBack)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("aside"));
    const QString copy = dir.filePath(QStringLiteral("copy"));
    MakeTreeAndSchedules(folder);
    MakeTreeAndSchedules(copy);
    AddTreeAndSchedule(folder, QStringLiteral("甲"));
    const QString materials = folder + QStringLiteral("/lib/Material.mdb");
    LeaveHalfWritten(materials, QStringLiteral("update Material set lamda = 99"));
    const QByteArray journal = ReadFileBytes(materials + QStringLiteral("-journal"));

    CSetAsideRecords::GiveBack(folder, copy, CUserDataRules::Rules());
    EXPECT_EQ(UserDataFixture::Rows(copy + QStringLiteral("/lib/Material.mdb"), QStringLiteral("select Name || ':' || lamda from Material order by ID")),
              (QStringList{QStringLiteral("水泥砂浆:0.93"), QStringLiteral("甲保温板:0.03"), QStringLiteral("甲涂料:0.2")}));
    EXPECT_EQ(ReadFileBytes(materials + QStringLiteral("-journal")), journal);
}
