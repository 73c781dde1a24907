// A room the run refuses leaves no sum of the calculation book passing for whole: in every design
// type the statistics and hourly rows of its storey, its building, its air system and the buildings'
// summary say "(不完整)" and give no load per area, the other storey's rows stay as they are, the
// book's head names the room, and every output format carries the marks.
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadCalculation.h"
#include "calc/CCalculate_Result_IsACLoadIntelligentEstimation.h"
#include "calc/CCalculate_Result_IsACLoadItemizedEstimation.h"
#include "calc/CCalculate_Result_IsACLoadSimpleEstimation.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Result_IsHeatingLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/CRoomLoadEngineBase.h"
#include "calc/ResultByType.h"
#include "calc/RoomCalcContext.h"
#include "model/CBuilding.h"
#include "model/CInvalidValue.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "report/CCalculationBook.h"
#include "report/engine/CQORReport.h"
#include "report/engine/CQORReportField.h"
#include "tests/report/BookFixture.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/ReadWorkbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace {
constexpr float kLoad = 100; // W per m² of every calculated room, at every hour

// Every hour of every step of the record of the current design type: a cooling load for the
// cooling types (a heating load of the same size beside it), a loss for the heating ones.
void SetLoadOfAnyType(void* result, float load)
{
    const int designType = CurrentDesignType();
    const auto fill = [load](float (*hourly)[24], int cooling, int heating) {
        std::fill_n(hourly[cooling], 24, load);
        if (heating >= 0)
            std::fill_n(hourly[heating], 24, -load);
    };
    switch (designType) {
    case 0:
        static_cast<CCalculate_Result_IsACLoadSimpleEstimation*>(result)->Value[0] = load;
        static_cast<CCalculate_Result_IsACLoadSimpleEstimation*>(result)->Value[3] = -load;
        return;
    case 1:
        static_cast<CCalculate_Result_IsACLoadItemizedEstimation*>(result)->Value[0] = load;
        static_cast<CCalculate_Result_IsACLoadItemizedEstimation*>(result)->Value[3] = -load;
        return;
    case 2:
        fill(static_cast<CCalculate_Result_IsACLoadIntelligentEstimation*>(result)->Hourly, 0, 9);
        return;
    case 3:
        fill(static_cast<CCalculate_Result_IsACLoadCalculation*>(result)->Hourly, 0, 9);
        return;
    case 4:
    case 5:
        for (int step = 0; step < ResultStepCount(designType); ++step)
            fill(static_cast<CCalculate_Result_IsACLoadStepCalculation*>(result)[step].Hourly, 0, 2);
        return;
    default:
        for (int step = 0; step < ResultStepCount(designType); ++step)
            std::fill_n(static_cast<CCalculate_Result_IsHeatingLoadStepCalculation*>(result)[step].Hourly[0], 24,
                        -load);
    }
}

// Refuses one room (a value it cannot use); gives every other room kLoad per m².
class RefusingEngine : public CRoomLoadEngineBase
{
public:
    bool CalculateRoomLoads(CCalculate_Manager& manager, CCalculate_Room& room,
                            const CElementDetailCallback& detail) override
    {
        return manager.RunRoomFrame(room, detail, [&](RoomCalcContext& context) {
            if (room.Entry.Node == Refused)
                throw CInvalidValue(QString(), QStringLiteral("人员密度"), QStringLiteral("-1"));
            SetLoadOfAnyType(room.Result, kLoad * static_cast<float>(context.Room->Area));
        });
    }
    void CalculatePumpAndPipeLoad(CCalculate_Manager&, CCalculate_Building&) override {}
    const CNodeData* Refused = nullptr;
};

// Building A: F1 with R1 (20 m²) and R2 (refused), F2 with R3 (40 m²); building B: G1 with R4
// (50 m²). Every building and storey asks for its statistics and hourly rows in every type; R1 and
// R2 belong to the air system S1, R3 to S2.
class BookRefusedRoomsTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        m_a = Building(QStringLiteral("A"));
        m_f1 = Storey(m_a, QStringLiteral("F1"));
        m_f2 = Storey(m_a, QStringLiteral("F2"));
        m_b = Building(QStringLiteral("B"));
        m_g1 = Storey(m_b, QStringLiteral("G1"));
        const struct
        {
            CNodeData* Storey;
            const char* Name;
            double Area;
            const char* System;
        } rooms[] = {{m_f1, "R1", 20, "S1"}, {m_f1, "R2", 30, "S1"}, {m_f2, "R3", 40, "S2"}, {m_g1, "R4", 50, ""}};
        for (const auto& r : rooms) {
            CNodeData* node = Room(r.Storey, QString::fromUtf8(r.Name), r.Area);
            auto& room = Element<CRoom>(node);
            room.HLRoomQuantity = 1;
            room.PrimaryAirSystemName = QString::fromUtf8(r.System);
            room.UpdateRecord();
            if (QString::fromUtf8(r.Name) == QStringLiteral("R2"))
                m_refused = node;
        }
        m_engine.Refused = m_refused;
        for (CNodeData* node : {m_a, m_b}) {
            auto& building = Element<CBuilding>(node);
            building.IsOutputLoadStatisticsData = building.HIsOutputLoadStatisticsData = 1;
            building.IsOutputLoadHourlyData = building.HIsOutputLoadHourlyData = 1;
            building.UpdateRecord();
        }
        for (CNodeData* node : {m_f1, m_f2, m_g1}) {
            auto& storey = Element<CStorey>(node);
            storey.IsOutputLoadStatisticsData = storey.HIsOutputLoadStatisticsData = 1;
            storey.IsOutputLoadHourlyData = storey.HIsOutputLoadHourlyData = 1;
            storey.UpdateRecord();
        }
        ChooseFirstMonthAndDay();
        m_parameters.StatisticsType = 1;
        m_project.ExecSQL(CSQLStatement(QStringLiteral("delete from tbl_registry where f_key = 'PrintAllBuilding'")));
        m_project.ExecSQL(CSQLStatement(
            QStringLiteral("insert into tbl_registry (f_key, f_value) values ('PrintAllBuilding', '1')")));
    }

    // The book of the design type with the statistics and hourly sections, the total load and its
    // index ticked.
    void AssembleType(int designType)
    {
        SetDesignType(designType);
        OnlySections({192, 310});
        SetFlags(designType >= 6 ? std::vector<int>{287, 288} : std::vector<int>{193, 201, 318}, 1);
        ASSERT_NE(Assemble(&m_engine), nullptr);
    }
    // The refused room as the run names it.
    QString RefusedPath() const { return m_refused->GetFullPath(QStringLiteral("~")); }

    // The statistics rows by their label, with the index cell (the cooling index, the heating
    // one of the heating types; empty where the type has none).
    std::map<QString, QString> StatisticsRows() const
    {
        std::map<QString, QString> rows;
        const CQORReport* section = StatisticsSection();
        if (!section)
            return rows;
        const int designType = m_parameters.DesignType;
        const CQORReportField* index = section->FindField(designType >= 6 ? QStringLiteral("Total_Load_Heating/p_Area")
                                                                          : QStringLiteral("Total_Cool_Load_All/p_Area"));
        for (int r = 0; r < section->RecordCount(); ++r)
            rows[section->Cell(r, 0)] = index && designType != 4 && designType != 5 ? section->Cell(r, index->m_Index)
                                                                                      : QStringLiteral("-");
        return rows;
    }
    const CQORReport* StatisticsSection() const
    {
        for (int i = 0; i < m_bookReport->SubReportCount(); ++i)
            if (m_bookReport->SubReport(i)->Parameter(QStringLiteral("subtitle")).contains(QStringLiteral("、负荷统计数据")))
                return m_bookReport->SubReport(i);
        return nullptr;
    }
    // The hourly tables by their title, with the first cell of the cooling index row of types 2 and
    // 3 ("-" for the others).
    std::map<QString, QString> HourlyTables() const
    {
        std::map<QString, QString> tables;
        const CQORReport* section = nullptr;
        for (int i = 0; i + 1 < m_bookReport->SubReportCount(); ++i)
            if (m_bookReport->SubReport(i)->Parameter(QStringLiteral("subtitle")).contains(QStringLiteral("、负荷逐时数据")))
                section = m_bookReport->SubReport(i + 1);
        if (!section)
            return tables;
        // The hours' cells of the row, joined.
        const auto index = [](const CQORReport& table, int caption, int firstHour, const QString& title) {
            for (int r = 0; r < table.RecordCount(); ++r)
                if (table.Cell(r, caption).contains(QStringLiteral("总冷指标")) &&
                    (title.isEmpty() || table.Cell(r, 0) == title)) {
                    QString cells;
                    for (int c = firstHour; c < firstHour + 24; ++c)
                        cells += table.Cell(r, c).trimmed();
                    return cells;
                }
            return QStringLiteral("-");
        };
        for (int i = 0; i < section->SubReportCount(); ++i) {
            const CQORReport& node = *section->SubReport(i);
            tables[node.Parameter(QStringLiteral("Name"))] = index(node, 0, 1, QString());
        }
        for (int r = 0; r < section->RecordCount(); ++r)
            tables.emplace(section->Cell(r, 0), index(*section, 1, 2, section->Cell(r, 0)));
        return tables;
    }

    RefusingEngine m_engine;
    CNodeData* m_a = nullptr;
    CNodeData* m_f1 = nullptr;
    CNodeData* m_f2 = nullptr;
    CNodeData* m_b = nullptr;
    CNodeData* m_g1 = nullptr;
    CNodeData* m_refused = nullptr;
};
} // namespace

TEST_F(BookRefusedRoomsTest, EverySumThatMissesARefusedRoomIsMarkedInEveryDesignType)
{
    const QString marked = QStringLiteral("(不完整)");
    for (int type = 0; type <= 8; ++type) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        AssembleType(type);
        ASSERT_EQ(m_manager->InvalidRooms(), QStringList{RefusedPath()});
        const QStringList head = m_book->IncompleteReasons();
        ASSERT_EQ(head.size(), 1);
        EXPECT_TRUE(head[0].contains(RefusedPath())) << head[0].toStdString();

        // The steps' rows of the monthly and daily types are dated.
        const QString date = type == 4 || type == 7 ? QStringLiteral("一月  ")
                             : type == 5 || type == 8 ? QStringLiteral("一月一日  ")
                                                      : QString();
        const std::map<QString, QString> rows = StatisticsRows();
        const bool indexed = type != 4 && type != 5;
        // A storey or building missing R2 gives no index; the whole ones give theirs (100 W/m²).
        const struct
        {
            QString Label;
            bool Whole;
        } sums[] = {{date + Path(m_f1) + marked, false},
                    {date + Path(m_a) + marked, false},
                    {date + Path(m_f2), true},
                    {date + Path(m_b), true}};
        for (const auto& sum : sums) {
            const auto row = rows.find(sum.Label);
            ASSERT_NE(row, rows.end()) << sum.Label.toStdString();
            if (indexed) {
                EXPECT_EQ(row->second.isEmpty(), !sum.Whole) << sum.Label.toStdString();
            }
            if (indexed && sum.Whole) {
                EXPECT_NEAR(std::abs(row->second.toDouble()), kLoad, 0.01) << sum.Label.toStdString();
            }
        }
        EXPECT_TRUE(StatisticsSection()->Notes().join(QString()).contains(RefusedPath()));
        if (type == 3) {
            EXPECT_EQ(rows.count(QStringLiteral("大楼汇总") + marked), 1u);
        }

        if (type != 2 && type != 3 && type != 4 && type != 5 && type != 7 && type != 8)
            continue;
        const std::map<QString, QString> tables = HourlyTables();
        for (const auto& sum : sums) {
            const auto table = tables.find(sum.Label);
            ASSERT_NE(table, tables.end()) << sum.Label.toStdString();
            // The index rows of types 2 and 3: empty where the sum misses R2.
            if (type == 2 || type == 3) {
                EXPECT_EQ(table->second.isEmpty(), !sum.Whole) << sum.Label.toStdString();
            }
        }
        if (type == 3) {
            EXPECT_EQ(tables.count(QStringLiteral("大楼汇总") + marked), 1u);
        }
    }
}

TEST_F(BookRefusedRoomsTest, TheAirSystemThatMissesARefusedRoomIsMarked)
{
    m_parameters.StatisticsType = 0;
    AssembleType(3);
    const std::map<QString, QString> rows = StatisticsRows();
    const QString marked = QStringLiteral("(不完整)");
    for (const QString& label :
         {QStringLiteral("S1") + marked, QStringLiteral("S2"), Path(m_a) + marked, Path(m_b), QStringLiteral("大楼汇总") + marked})
        EXPECT_EQ(rows.count(label), 1u) << label.toStdString();
    EXPECT_TRUE(rows.at(QStringLiteral("S1") + marked).isEmpty());
    EXPECT_FALSE(rows.at(QStringLiteral("S2")).isEmpty());
}

TEST_F(BookRefusedRoomsTest, EveryOutputFormatCarriesTheMarksAndNamesTheRoom)
{
    EnsureGuiApplication();
    AssembleType(8);
    QTemporaryDir dir;
    const struct
    {
        ReportExportType Type;
        const char* Suffix;
    } formats[] = {{ReportExportType::Pdf, "pdf"},
                   {ReportExportType::Xls, "xlsx"},
                   {ReportExportType::Csv, "csv"},
                   {ReportExportType::Txt, "txt"}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.Suffix);
        const QString file = dir.filePath(QStringLiteral("book.") + QString::fromLatin1(format.Suffix));
        ASSERT_TRUE(m_bookReport->ExportReport(file, static_cast<int>(format.Type), nullptr));
        QString text;
        if (format.Type == ReportExportType::Pdf) {
            text = PdfText(file).simplified().remove(QLatin1Char(' '));
        } else if (format.Type == ReportExportType::Xls) {
            for (const auto& sheet : ReadWorkbook(file).cells)
                text += QStringList(sheet.values()).join(QLatin1Char('\n'));
        } else {
            QFile data(file);
            ASSERT_TRUE(data.open(QIODevice::ReadOnly));
            text = QString::fromUtf8(data.readAll());
        }
        for (const QString& shown : {QStringLiteral("一月一日") + Path(m_f1) + QStringLiteral("(不完整)"),
                                     QStringLiteral("一月一日") + Path(m_a) + QStringLiteral("(不完整)"),
                                     QStringLiteral("计算书不完整：1个房间的输入数据无效（") + RefusedPath()})
            EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).contains(shown)) << shown.toStdString();
        EXPECT_FALSE(QString(text).remove(QLatin1Char(' ')).contains(QStringLiteral("一月一日") + Path(m_f2) +
                                                                      QStringLiteral("(不完整)")));
    }
}
