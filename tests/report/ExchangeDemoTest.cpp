/*
 * Exports a shipped demonstration project to XML and compares the result with the project
 * database. The fixture opens the project and loads its tree; a test then runs the export, parses
 * the written file and sets element counts against SQL row counts, so no expected totals are kept
 * here for the tables. A second test changes one storey's flag between exports and compares the
 * building's figures.
 */
#include "model/NameTables.h"
#include "report/CXmlSDB.h"
#include "tests/model/ProjectTreeFixture.h"
#include "tests/report/ReportTestSupport.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

namespace {
// The shipped office demonstration, as the build writes it into the program folder.
class ExchangeDemo : public ProjectTreeFixture
{
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        m_projectFile = m_folder.File(QStringLiteral("User/示例工程/示例工程.VLZ"));
        // A fatal failure here leaves SetUp before Open is reached, and GoogleTest then skips the
        // test body.
        ASSERT_TRUE(QFile::exists(m_projectFile));
        m_project.ProjectCon.Open(m_projectFile);
        m_store.LoadTree();
    }

    int Count(const QString& sql) { return Int(sql); }

    QString m_projectFile;
};

// Counts matching descendants at any depth, not the parent itself, and goes on below a match, so
// nested folders of the same tag all count. A null parent has no children and gives 0.
int CountElements(const QDomElement& parent, const QString& tag)
{
    int count = 0;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        count += (e.tagName() == tag) + CountElements(e, tag);
    return count;
}

// Counts direct children whatever their tag, for sections whose element names vary from row to
// row.
int CountChildren(const QDomElement& parent)
{
    int count = 0;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ++count;
    return count;
}
} // namespace

// Every table and every row of the demonstration reaches the file, which xmllint reads as
// well-formed XML.
TEST_F(ExchangeDemo, ExportHoldsEveryTableAndRow)
{
    CXmlSDB writer;
    // The target "0" selects the default path, which is read back below.
    ASSERT_TRUE(writer.ExportProjectXml(Root(), m_projectFile, QStringLiteral("0")));
    const QString path = CXmlSDB::DefaultTargetPath(m_projectFile);
    RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement root = document.documentElement();
    const QDomElement global = root.firstChildElement(QStringLiteral("global"));

    // The tree: one element per row of each element table (the demonstration has no row outside it).
    const QDomElement project = root.firstChildElement(QStringLiteral("project"));
    int rooms = 0;
    // Types start at 1. Tables are compared one by one, so a surplus in one can't hide a loss in
    // another.
    for (int type = 1; type < ElementTypeCount; ++type) {
        const QString table = ElementTableName(type);
        const int rows = Count(QStringLiteral("select count(*) from %1").arg(table));
        EXPECT_EQ(CountElements(project, CXmlSDB::ElementTagName(type)), rows) << table.toStdString();
        if (type == 3)
            rooms = rows;
    }
    // Equal counts would also hold for an empty project, 0 against 0; this rules that out for type
    // 3.
    EXPECT_GT(rooms, 0);
    EXPECT_EQ(project.attribute(QStringLiteral("BuildingCount")).toInt(),
              Count("select count(*) from Building"));

    // Generic tables: one "members" element per row.
    const QDomElement lib = root.firstChildElement(QStringLiteral("lib"));
    // A library without rows has no element, and the null element counts as 0, which matches its
    // table. The sum makes sure that not every library passed that way.
    int libraryRows = 0;
    for (const QString& table : CXmlSDB::LibraryTables()) {
        const int rows = Count(QStringLiteral("select count(*) from %1").arg(table));
        libraryRows += rows;
        EXPECT_EQ(CountElements(lib.firstChildElement(table), QStringLiteral("members")), rows)
            << table.toStdString();
    }
    EXPECT_GT(libraryRows, 0) << "the demonstration takes the shipped constructions";
    for (const char* table : {"RoomOccupation", "StoreyOccupation"})
        EXPECT_EQ(CountElements(global.firstChildElement(QLatin1String(table)), QStringLiteral("members")),
                  Count(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))))
            << table;

    const QDomElement schedules = global.firstChildElement(QStringLiteral("AllSchedule"));
    EXPECT_EQ(CountElements(schedules, QStringLiteral("DaySchedule")),
              Count("select count(*) from DaySchedule"));
    // Tags are compared whole, so "DaySchedule" elements don't add to this count.
    EXPECT_EQ(CountElements(schedules, QStringLiteral("Schedule")), Count("select count(*) from Schedule"));
    EXPECT_EQ(CountChildren(global.firstChildElement(QStringLiteral("config"))),
              Count("select count(*) from tbl_config"));
    EXPECT_EQ(CountChildren(global.firstChildElement(QStringLiteral("registry"))),
              Count("select count(*) from tbl_registry"));
    // Only listed defaults are exported, so the count can't be compared with the table's rows.
    EXPECT_GT(CountChildren(global.firstChildElement(QStringLiteral("Initialization"))), 0);

    const QDomElement system = root.firstChildElement(QStringLiteral("system"));
    for (const QString& table : CXmlSDB::SystemTables())
        EXPECT_EQ(CountElements(system, table), Count(QStringLiteral("select count(*) from %1").arg(table)))
            << table.toStdString();

    const QDomElement weather = root.firstChildElement(QStringLiteral("weather"));
    // Rows appear under the tags "db" and "wb", hence a count of children and not of one tag.
    EXPECT_EQ(CountChildren(weather.firstChildElement(QStringLiteral("TemperatureParameter"))),
              Count("select count(*) from TemperatureParameter"));
    EXPECT_EQ(CountElements(weather, QStringLiteral("RIZARIR_WeatherData")),
              Count("select count(*) from WeatherParameter"));
}

// A storey whose below-ground flag is not given (NULL, as other tools write it) stands above ground,
// as the storey page shows it: the building's storeys, height and areas by ground are written as for a
// storey marked 0.
TEST_F(ExchangeDemo, AStoreyWithoutItsBelowGroundFlagIsWrittenAboveGround)
{
    // Each call updates the same storey and exports again to the same path. The flag goes in as
    // SQL text, so "NULL" becomes the keyword, not a string.
    const auto building = [&](const char* flag) {
        m_project.ExecSQL(
            {QStringLiteral("update Storey set IsBelowGroundStorey = %1 where Name = '一层'").arg(QLatin1String(flag))});
        CXmlSDB writer;
        // EXPECT is needed here: ASSERT returns without a value, which a lambda returning a list
        // doesn't allow.
        EXPECT_TRUE(writer.ExportProjectXml(Root(), m_projectFile, QStringLiteral("0")));
        QFile file(CXmlSDB::DefaultTargetPath(m_projectFile));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        EXPECT_TRUE(document.setContent(&file));
        const QDomElement project = document.documentElement().firstChildElement(QStringLiteral("project"));
        QStringList figures;
        // The above-ground storey count must stay first, since the check on marked.first() relies
        // on it.
        for (const char* name : {"upGroundStorey", "BelowGroundStorey", "BuildingHeight", "OverGroundBuildingArea",
                                 "BelowGroundBuildingArea"})
            figures << project.firstChildElement(CXmlSDB::ElementTagName(1)).attribute(QLatin1String(name));
        return figures;
    };
    const QStringList marked = building("0");
    EXPECT_EQ(marked.first(), QStringLiteral("2"));
    EXPECT_EQ(building("NULL"), marked);
    // Shows that the figures do depend on the flag; otherwise the equality for NULL would prove
    // nothing.
    EXPECT_NE(building("1"), marked);
}
