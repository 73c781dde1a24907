// The records of a copy folder set aside given back to the copy in use: what the folder holds of the
// user's arrives whole, what the copy holds stays as the copy has it.
#include "model/CUserDataRules.h"
#include "platform/core/CSetAsideRecords.h"
#include "tests/platform/CUserDataCopyFixture.h"

#include <QDir>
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
