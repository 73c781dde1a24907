// What the program ships stays within the physical limits the calculation holds values to, and
// says nothing unusual of a weather location: every construction, room use, storey use and weather
// location of the system data and of the blank project, every day schedule and every typed default
// value.
#include "library/CreateLibraryRecord.h"
#include "model/CFieldRanges.h"
#include "model/CMaterialBase.h"
#include "model/CValueRules.h"
#include "model/NameTables.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "tests/support/CTestProgramFolder.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {
constexpr int kRoomUseKind = 16;

class ShippedValues : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        m_connection.Open(QDir(GeneratedProgramFolder()).filePath(QString::fromLatin1(GetParam())));
    }
    bool HasTable(const QString& table)
    {
        CDbQuery query(m_connection);
        OpenQueryGuarded(query, CSQLStatement("select name from sqlite_master where type = 'table' and name = ?", {table}));
        return query.RecordCount() > 0;
    }
    CDbConnection m_connection{QStringLiteral("ShippedValues")};
};
} // namespace

TEST_P(ShippedValues, EveryRecordHoldsOnlyValuesTheCalculationTakes)
{
    CDbQuery query(m_connection);
    int records = 0;
    for (int kind = 0; kind < LibraryKindCount; ++kind) {
        std::unique_ptr<CMaterialBase> record = CreateLibraryRecord(kind);
        if (!record || !HasTable(LibraryTableName(kind)))
            continue;
        OpenQueryGuarded(query, CSQLStatement(QStringLiteral("select * from %1").arg(LibraryTableName(kind))));
        for (query.First(); !query.Eof(); query.Next(), ++records) {
            record->DataSet = &query;
            record->Load(QString());
            QString column;
            QString value;
            EXPECT_FALSE(record->FindInvalidValue(column, value))
                << LibraryTableName(kind).toStdString() << " " << record->Name.toStdString() << " "
                << column.toStdString() << " " << value.toStdString();
            if (kind != kRoomUseKind)
                continue;
            const auto refusal = CValueRules::UseRefusal(
                query.AsInt(QStringLiteral("PeopleDensityUnit")), query.AsDouble(QStringLiteral("PeopleDensity")),
                query.AsInt(QStringLiteral("NewWindUnit")), query.AsDouble(QStringLiteral("OutsideAirSupply")),
                query.AsDouble(QStringLiteral("FoodPeopleDensity")));
            EXPECT_FALSE(refusal) << record->Name.toStdString() << " " << (refusal ? refusal->Message().toStdString() : "");
            const auto cell = [&](const char* name) { return query.AsDouble(QString::fromLatin1(name)); };
            const auto powers = CValueRules::UsePowersRefusal(cell);
            EXPECT_FALSE(powers) << record->Name.toStdString() << " " << (powers ? powers->Message().toStdString() : "");
        }
    }
    EXPECT_GT(records, 10);

    // Weather: every column of the range table, and the design values against one another; the
    // blank project holds its own location.
    OpenQueryGuarded(query, CSQLStatement(HasTable(QStringLiteral("WeatherData")) ? "select * from WeatherData"
                                                                                  : "select * from WeatherParameter"));
    int locations = 0;
    for (query.First(); !query.Eof(); query.Next(), ++locations) {
        const QString city = query.FieldByName(QStringLiteral("City")).toString();
        for (const QString& column : query.FieldNames()) {
            const QVariant stored = query.FieldByName(column);
            // Texts (the area a city lies in) are no values of the calculation.
            if (stored.isNull() || stored.typeId() == QMetaType::QString || !CFieldRanges::Find(column))
                continue;
            const auto number = CFieldRanges::StoredNumber(stored);
            EXPECT_TRUE(number && CFieldRanges::Accepts(column, *number))
                << city.toStdString() << " " << column.toStdString() << " " << stored.toString().toStdString();
        }
        const auto given = [&](const char* column) {
            const QVariant stored = query.FieldByName(QString::fromLatin1(column));
            return stored.isNull() ? std::nan("") : stored.toDouble();
        };
        const auto design = CValueRules::SDesignWeather::FromColumns(given);
        const auto refusal = CValueRules::WeatherRefusal(design);
        EXPECT_FALSE(refusal) << city.toStdString() << " " << (refusal ? refusal->Message().toStdString() : "");
        // Nor is any of them unusual: their design day peaks at the dry bulb as published.
        EXPECT_EQ(CValueRules::WeatherUnusual(design), QStringList()) << city.toStdString();
        EXPECT_EQ(CFieldRanges::UnusualText(QStringLiteral("SummerTemperatueRange"), given("SummerTemperatueRange")),
                  QString())
            << city.toStdString();
    }

    // Day schedules, in percent.
    OpenQueryGuarded(query, CSQLStatement("select * from DaySchedule"));
    for (query.First(); !query.Eof(); query.Next())
        for (int hour = 0; hour < 24; ++hour) {
            const QString column = QStringLiteral("Value_%1").arg(hour);
            EXPECT_TRUE(CFieldRanges::Accepts(column, query.AsDouble(column)))
                << query.AsString(QStringLiteral("DayScheduleName")).toStdString() << " " << hour;
        }

    // Typed default values within their own rows' bounds and the table's.
    OpenQueryGuarded(query, CSQLStatement("select * from Initialization"));
    TInitalizationManage defaults;
    defaults.Load(query);
    ASSERT_GT(defaults.GetCount(), 0);
    for (int i = 0; i < defaults.GetCount(); ++i) {
        const CInitalizationData& row = *defaults.GetItem(i);
        EXPECT_TRUE(CheckInitValue(row).isEmpty()) << CheckInitValue(row).toStdString();
        if (row.I_EditType == 0 && (row.I_ValueType == 0 || row.I_ValueType == 1)) {
            EXPECT_TRUE(CFieldRanges::Accepts(row.I_Name, row.I_Value.toDouble())) << row.I_Name.toStdString();
        }
    }
    query.Close();
}

INSTANTIATE_TEST_SUITE_P(SystemDataAndBlankProject, ShippedValues,
                         ::testing::Values("System/SysData.dat", "Project/ProjectModule.dat"));
