// The daily type's season figures as a user meets them: "最大负荷" (its window "负荷数据显示"), the
// scheme summary of "运行方案", the workbook the annual chart exports, the calculation book, a plug-in's
// node results and the condition-analysis file all give, for every room, day and hour, the figure of
// one rule, summed here by hand from each room's own and outdoor-air loads: each on the side of its
// own sign (cooling positive, heating negative), neither offsetting the other nor another room's,
// cooling in the cooling season, heating in the heating season, only in the hours the rooms'
// operating scheme runs.
#include "tests/app/DemoWindowFixture.h"

#include "calc/CCalMsgOutput.h"
#include "calc/CCalResultBuffer.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CNodeDataBuffer.h"
#include "calc/CRunTimeMgr.h"
#include "calc/CSeasonBounds.h"
#include "calc/forms/TLoadCalculationForm.h"
#include "model/CNodeData.h"
#include "model/CTreeItem.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CDbConnection.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CGbkCodec.h"
#include "platform/core/CSQLStatement.h"
#include "platform/core/CTool.h"
#include "plugin/CNodeResultBlocks.h"
#include "plugin/CPlugHostFunctions.h"
#include "report/forms/TLoadChartForm.h"
#include "tests/app/CFakeDesktopPrograms.h"
#include "tests/climate/forms/CModalSteps.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/CSyntheticWeatherYear.h"
#include "tests/support/ReadWorkbook.h"
#include "widgets/TBMPButton.h"
#include "widgets/TCheckTreeView.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

namespace {

constexpr int kDays = 365;
constexpr int kHours = 24;
constexpr int kYearHours = kDays * kHours;
constexpr int kDaily = 5;
constexpr int kFirstDayOfMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// A project's year: its seasons, the hours its operating scheme runs the plant and the days whose
// book rows are printed, at the shoulders of the seasons.
struct SYearCase
{
    const char* Name;
    CSeasonBounds::SDate CoolingFrom, CoolingTo, HeatingFrom, HeatingTo;
    int OpenFrom, OpenTo; // the hours the plant runs, both included
    std::array<int, 2> BookDays;
    bool WinterGains = false; // the rooms count their whole gains on a winter day, of thrice the people
};

const SYearCase kCases[] = {
    // The office as shipped: a new project's seasons, 1 May and 1 October in both; a plan of every hour.
    {"office", {5, 1}, {10, 1}, {10, 1}, {5, 1}, 0, 23, {120, 121}},
    // A shopping centre: open 10:00 to 21:00, cooling from 15 May, heating from 15 November to
    // 15 March, April and the autumn in no season.
    {"mall", {5, 15}, {9, 30}, {11, 15}, {3, 15}, 10, 21, {73, 134}},
    // A building conditioned the year round, both seasons every day: each day keeps both sides of
    // every room's loads, the office's gains of a winter noon and its losses of a summer night.
    {"yearRound", {1, 1}, {12, 31}, {1, 1}, {12, 31}, 7, 20, {15, 200}, true},
};

void PrintTo(const SYearCase& c, std::ostream* os)
{
    *os << c.Name;
}

QString ChineseNumber(int n)
{
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    if (n <= 10)
        return n == 10 ? QStringLiteral("十") : QString(digits[n]);
    return (n >= 20 ? QString(digits[n / 10]) : QString()) + QStringLiteral("十") +
           (n % 10 ? QString(digits[n % 10]) : QString());
}

int MonthOf(int day)
{
    int month = 0;
    while (month < 11 && day >= kFirstDayOfMonth[month + 1])
        ++month;
    return month;
}

// "五月二日", as the book and the load list head a day.
QString DayLabel(int day)
{
    const int month = MonthOf(day);
    return ChineseNumber(month + 1) + QStringLiteral("月") + ChineseNumber(day - kFirstDayOfMonth[month] + 1) +
           QStringLiteral("日");
}

// "5月2日", as the condition file names a day.
QString DateText(int day)
{
    const int month = MonthOf(day);
    return QStringLiteral("%1月%2日").arg(month + 1).arg(day - kFirstDayOfMonth[month] + 1);
}

// The hours of the year of one room: its own load and its outdoor air's, as a plug-in reads them.
struct SRoomYear
{
    QString Building;
    QString Storey;
    QString Name;
    std::vector<float> Indoor, Air;
};

class SeasonFiguresRoadTest : public DemoWindowFixture, public testing::WithParamInterface<SYearCase>
{
protected:
    void SetUp() override
    {
        Office = true;
        DemoDesignType = kDaily;
        const SYearCase& c = GetParam();
        BeforeOpening = [this, &c](const QString& project) { Prepare(project, c); };
        DemoWindowFixture::SetUp();
        auto programs = std::make_unique<CFakeDesktopPrograms>(QStringList{}, false);
        m_window->SetDesktopPrograms(std::move(programs));
        m_seasons = CSeasonBounds::Load();
        ASSERT_EQ(m_seasons.Text(CSeasonBounds::Cooling),
                  QStringLiteral("%1月%2日至%3月%4日").arg(c.CoolingFrom.Month).arg(c.CoolingFrom.Day).arg(c.CoolingTo.Month).arg(c.CoolingTo.Day));
    }

    // A year of weather, the case's seasons, the two storeys' rooms in air systems of their own,
    // the book's days and nodes, and every room in the case's operating scheme, beside the project.
    void Prepare(const QString& project, const SYearCase& c)
    {
        const QString year = QFileInfo(project).path() + QStringLiteral("/year.qsw");
        QFile file(year);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CSyntheticWeatherYear().FileText());
        file.close();
        QString days(kDays, QLatin1Char('0'));
        for (int day : c.BookDays)
            days[day] = QLatin1Char('1');
        QList<int> rooms;
        {
            CDbConnection connection(QStringLiteral("season_figures"));
            connection.Open(project);
            CDbQuery query(connection);
            const auto exec = [&query](const QString& sql, const QVariantList& values = {}) {
                ExecQueryGuarded(query, CSQLStatement(sql, values));
            };
            exec(QStringLiteral("update WeatherParameter set RIZARIR_WeatherData = ?, RIZARIR_WeatherName = 'year.qsw'"),
                 {CSyntheticWeatherYear().FileText()});
            const std::pair<const char*, int> bounds[] = {
                {"cool_beginmonth", c.CoolingFrom.Month}, {"cool_beginday", c.CoolingFrom.Day},
                {"cool_endmonth", c.CoolingTo.Month},     {"cool_endday", c.CoolingTo.Day},
                {"heat_beginmonth", c.HeatingFrom.Month}, {"heat_beginday", c.HeatingFrom.Day},
                {"heat_endmonth", c.HeatingTo.Month},     {"heat_endday", c.HeatingTo.Day}};
            for (const auto& [key, value] : bounds)
                exec(QStringLiteral("update tbl_config set paramvalue = ? where paramkey = ?"),
                     {QString::number(value), QLatin1String(key)});
            exec(QStringLiteral("update ProjectParameter set DayCheck = ?, DayCheck_Total = ?, StatisticsType = 1"),
                 {days, days});
            if (c.WinterGains)
                exec(QStringLiteral("update Room set Is_WinterHeatGainCoefficient = 1, WinterHeatGainCoefficient = 1, "
                                    "PeopleDensity = PeopleDensity * 3"));
            for (const char* table : {"Building", "Storey", "Room"})
                exec(QStringLiteral("update %1 set IsOutputLoadStatisticsData = 1, IsOutputLoadHourlyData = 1")
                         .arg(QLatin1String(table)));
            exec(QStringLiteral("update Room set PrimaryAirSystemName = 'AHU-' || (select p.f_caption from tbl_tree r "
                                "join tbl_tree p on p.f_nodeid = r.f_parentid where r.f_imageindex = 3 and "
                                "r.f_elementid = Room.ID)"));
            CTool::OpenQuery(query, CSQLStatement("select f_nodeid from tbl_tree where f_imageindex = 3"));
            for (query.First(); !query.Eof(); query.Next())
                rooms << query.AsInt(QStringLiteral("f_nodeid"));
        }
        ASSERT_EQ(rooms.size(), 8);
        CRunTimeMgr schemes;
        auto scheme = std::make_unique<RunTimeSys>();
        scheme->Name = QString::fromUtf8(c.Name);
        scheme->RoomIds = rooms;
        for (int hour = 0; hour < kYearHours; ++hour)
            scheme->HourFlags[static_cast<size_t>(hour)] = Runs(hour) ? 1 : 0;
        ASSERT_TRUE(schemes.AddScheme(scheme->Name, scheme));
        QFile run(QFileInfo(project).path() + QLatin1Char('/') + QFileInfo(project).completeBaseName() +
                  QStringLiteral(".run"));
        ASSERT_TRUE(run.open(QIODevice::WriteOnly));
        run.write(schemes.SchemeFileBytes());
    }

    bool Runs(int hourOfYear) const
    {
        const int hour = hourOfYear % kHours;
        return hour >= GetParam().OpenFrom && hour <= GetParam().OpenTo;
    }

    // Every room's year as GetNodeResults gives it to a plug-in: its own load (array 14) and its
    // outdoor air's (array 12).
    std::vector<SRoomYear> RoomYears()
    {
        const auto blockOf = [](int array) {
            int block = 0;
            while (CNodeResultBlocks::SourceArray(kDaily, block) != array)
                ++block;
            return static_cast<size_t>(block) * kYearHours;
        };
        std::vector<SRoomYear> rooms;
        QList<CNodeData*> nodes;
        CTreeView2DB::Current().Root().CollectDescendants(nodes);
        std::vector<float> out(static_cast<size_t>(CNodeResultBlocks::RequiredValues(kDaily)));
        for (CNodeData* node : nodes) {
            if (node->Type() != 3)
                continue;
            EXPECT_TRUE(CPlugHostFunctions::GetNodeResults(node->NodeId(), out.data()));
            rooms.push_back({node->Parent()->Parent()->Caption(), node->Parent()->Caption(), node->Caption(),
                             std::vector<float>(out.begin() + blockOf(14), out.begin() + blockOf(14) + kYearHours),
                             std::vector<float>(out.begin() + blockOf(12), out.begin() + blockOf(12) + kYearHours)});
        }
        return rooms;
    }

    // The rule by hand: the cooling (or heating) of an hour of the year, of the rooms the filter takes.
    double ByHand(const std::vector<SRoomYear>& rooms, int hour, bool cooling,
                  const std::function<bool(const SRoomYear&)>& takes = {}) const
    {
        const int day = hour / kHours;
        if (!Runs(hour) || !m_seasons.ContainsDay(cooling ? CSeasonBounds::Cooling : CSeasonBounds::Heating, day))
            return 0;
        double sum = 0;
        for (const SRoomYear& room : rooms) {
            if (takes && !takes(room))
                continue;
            for (const float part : {room.Indoor[static_cast<size_t>(hour)], room.Air[static_cast<size_t>(hour)]})
                sum += cooling ? std::max(part, 0.0f) : std::min(part, 0.0f);
        }
        return sum;
    }

    // The scheme summary by month through "运行方案" > "按月" > "汇总输出": its rows.
    QStringList SchemeSummary(const QString& path)
    {
        m_dialogs->FileAnswers = {path};
        CModalSteps steps;
        steps.On<TLoadCalculationForm>([](TLoadCalculationForm& form) {
            CRejectAtEnd closing(form);
            QRadioButton* byMonth = form.RadioGroup1->Button(0);
            QTest::mouseClick(byMonth, Qt::LeftButton, {}, QPoint(6, byMonth->height() / 2));
            QTest::mouseClick(form.bmpbtnOutput, Qt::LeftButton);
        });
        Trigger("act_LoadCalculation");
        EXPECT_EQ(steps.Pending(), 0);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The workbook "导出" writes from the annual chart of the project, every curve ticked.
    SWorkbook ChartWorkbook(const QString& path)
    {
        m_user->ClickItem(CTreeView2DB::Current().Root().TreeItem());
        m_dialogs->FileAnswers = {path};
        CModalSteps steps;
        steps.On<TLoadChartForm>([](TLoadChartForm& form) {
            CRejectAtEnd closing(form);
            QTest::mouseClick(form.btn3, Qt::LeftButton);
            MainWindowUser::Key(&form, Qt::Key_Escape);
        });
        EXPECT_TRUE(m_user->Run(QStringLiteral("ToolButton2")));
        EXPECT_EQ(steps.Pending(), 0);
        return ReadWorkbook(path);
    }

    CSeasonBounds m_seasons;
};

// The cell that holds the text, as its column letters and row number; row 0 when none does.
std::pair<QString, int> CellOf(const QMap<QString, QString>& cells, const QString& text)
{
    static const QRegularExpression reference(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.value() == text)
            if (const QRegularExpressionMatch match = reference.match(it.key()); match.hasMatch())
                return {match.captured(1), match.captured(2).toInt()};
    return {QString(), 0};
}

bool HasColumn(const SWorkbook& book, const QString& title)
{
    return std::any_of(book.cells.begin(), book.cells.end(),
                       [&title](const QMap<QString, QString>& cells) { return CellOf(cells, title).second > 0; });
}

// A workbook column's sum in kWh: the hours of the year below its title.
double ColumnSum(const SWorkbook& book, const QString& title)
{
    for (const QMap<QString, QString>& cells : book.cells) {
        const auto [column, row] = CellOf(cells, title);
        if (row == 0)
            continue;
        double sum = 0;
        for (int r = row + 1; r <= row + kYearHours; ++r)
            sum += cells.value(column + QString::number(r)).toDouble();
        return sum / 1000;
    }
    ADD_FAILURE() << "no column " << title.toStdString();
    return NAN;
}

// "季节累计冷负荷 1234.56 kWh" of the season's line.
double SeasonEnergy(const QStringList& lines, bool cooling)
{
    const QRegularExpression energy(
        QStringLiteral("^%1季节.*季节累计%2负荷 (-?[0-9.]+) kWh$").arg(cooling ? QStringLiteral("制冷") : QStringLiteral("制热"),
                                                                   cooling ? QStringLiteral("冷") : QStringLiteral("热")));
    for (const QString& line : lines)
        if (const QRegularExpressionMatch match = energy.match(line); match.hasMatch())
            return (cooling ? 1 : -1) * match.captured(1).toDouble();
    ADD_FAILURE() << "no season line in " << lines.join(QLatin1Char('\n')).toStdString();
    return NAN;
}

// The figure of the line that begins with the caption, in the block that follows the day's label.
double DayFigure(const QStringList& lines, const QString& day, const QString& caption)
{
    const qsizetype from = lines.indexOf(day);
    for (qsizetype i = from + 1; from >= 0 && i < lines.size(); ++i)
        if (lines[i].startsWith(caption + QStringLiteral(": ")))
            return lines[i].mid(caption.size() + 2).simplified().toDouble();
    ADD_FAILURE() << "no " << caption.toStdString() << " after " << day.toStdString();
    return NAN;
}

} // namespace

TEST_P(SeasonFiguresRoadTest, EveryPlaceGivesEachPartOnTheSideOfItsSign)
{
    const std::vector<SRoomYear> rooms = RoomYears();
    ASSERT_EQ(rooms.size(), 8u);
    double cooling = 0, heating = 0;
    for (int hour = 0; hour < kYearHours; ++hour) {
        cooling += ByHand(rooms, hour, true) / 1000;
        heating += ByHand(rooms, hour, false) / 1000;
    }
    ASSERT_GT(cooling, 1000);
    ASSERT_LT(heating, -1000);

    QTemporaryDir dir;
    const QStringList loads = MaximumLoads(CTreeView2DB::Current().Root().TreeItem());
    const QStringList csv = SchemeSummary(dir.filePath(QStringLiteral("方案.CSV")));
    const SWorkbook chart = ChartWorkbook(dir.filePath(QStringLiteral("全年.xlsx")));
    std::vector<float> blocks(static_cast<size_t>(CNodeResultBlocks::RequiredValues(kDaily)));
    ASSERT_TRUE(CPlugHostFunctions::GetNodeResults(CTreeView2DB::Current().Root().NodeId(), blocks.data()));
    const auto blockSum = [&blocks](int array) {
        int block = 0;
        while (CNodeResultBlocks::SourceArray(kDaily, block) != array)
            ++block;
        const auto first = blocks.begin() + static_cast<std::ptrdiff_t>(block) * kYearHours;
        return std::accumulate(first, first + kYearHours, 0.0) / 1000;
    };
    ASSERT_EQ(csv.size(), 2 + 12 + 1);
    double csvCooling = 0, csvHeating = 0;
    for (int month = 0; month < 12; ++month) {
        const QStringList cells = csv[2 + month].split(QLatin1Char(','));
        csvCooling += cells[1].toDouble() / 1000;
        csvHeating += cells[8].toDouble() / 1000;
        // The outdoor air's columns hold its own side alone, and each side adds its two parts.
        EXPECT_GE(cells[7].toDouble(), 0) << csv[2 + month].toStdString();
        EXPECT_LE(cells[12].toDouble(), 0) << csv[2 + month].toStdString();
        // The series sum in single precision.
        EXPECT_NEAR(cells[3].toDouble() + cells[7].toDouble(), cells[1].toDouble(), 1e-6 * cells[1].toDouble() + 0.02)
            << csv[2 + month].toStdString();
    }

    const struct
    {
        const char* place;
        double cooling, heating; // kWh
    } places[] = {
        {"负荷数据显示", SeasonEnergy(loads, true), SeasonEnergy(loads, false)},
        {"运行方案汇总输出", csvCooling, csvHeating},
        {"负荷曲线导出", ColumnSum(chart, QStringLiteral("总冷负荷(全热)")), ColumnSum(chart, QStringLiteral("总热负荷(全热)"))},
        {"GetNodeResults", blockSum(0), blockSum(2)},
    };
    for (const auto& p : places) {
        EXPECT_NEAR(p.cooling, cooling, 0.05) << p.place;
        EXPECT_NEAR(p.heating, heating, 0.05) << p.place;
    }
    // The netted sum of the room's and its air's loads is named for what it adds.
    EXPECT_TRUE(HasColumn(chart, QStringLiteral("总负荷(全热,室内+新风)")));
    EXPECT_FALSE(HasColumn(chart, QStringLiteral("总负荷(全热)")));
    // A plug-in's outdoor-air cooling is never below 0.
    int airCooling = 0;
    while (CNodeResultBlocks::SourceArray(kDaily, airCooling) != 5)
        ++airCooling;
    const auto air = blocks.begin() + static_cast<std::ptrdiff_t>(airCooling) * kYearHours;
    EXPECT_GE(*std::min_element(air, air + kYearHours), 0.0f);

    // The book's rows of each day, for every room, storey and the building: the statistics' peaks
    // and the hourly table's hours are the rule's, and the load list's day of the project is the
    // building's.
    const QString bookPath = dir.filePath(QStringLiteral("计算书.txt"));
    m_dialogs->FilterAnswers = {3}; // a text file
    ASSERT_TRUE(WriteBookToFile(bookPath));
    QFile bookFile(bookPath);
    ASSERT_TRUE(bookFile.open(QIODevice::ReadOnly));
    const QString book = QString::fromUtf8(bookFile.readAll());
    const qsizetype hourlyFrom = book.lastIndexOf(QStringLiteral("负荷逐时数据 单位"));
    const qsizetype statisticsFrom = book.lastIndexOf(QStringLiteral("负荷统计数据 单位"), hourlyFrom);
    ASSERT_TRUE(statisticsFrom >= 0 && hourlyFrom > statisticsFrom) << book.toStdString();
    const QString statistics = book.mid(statisticsFrom, hourlyFrom - statisticsFrom);
    const QStringList hourly = book.mid(hourlyFrom).split(QLatin1Char('\n'));
    const auto head = std::find_if(hourly.begin(), hourly.end(),
                                   [](const QString& line) { return line.startsWith(QStringLiteral("名称\t负荷项")); });
    ASSERT_NE(head, hourly.end()) << book.mid(hourlyFrom).toStdString();
    QList<int> printedHours; // the columns of the hourly rows
    for (const QString& cell : head->split(QLatin1Char('\t')))
        if (cell.endsWith(QStringLiteral(":00")))
            printedHours << cell.chopped(3).toInt();
    ASSERT_FALSE(printedHours.isEmpty());
    const QString building = rooms.front().Building;
    struct SNode
    {
        QString Path; // below the building
        std::function<bool(const SRoomYear&)> Takes;
        bool Room;
    };
    std::vector<SNode> nodes{{QString(), {}, false}};
    for (const QString& storey : {rooms.front().Storey, rooms.back().Storey})
        nodes.push_back({QStringLiteral("~") + storey, [storey](const SRoomYear& r) { return r.Storey == storey; }, false});
    for (const SRoomYear& room : rooms)
        nodes.push_back({QStringLiteral("~%1~%2").arg(room.Storey, room.Name),
                         [name = room.Name, storey = room.Storey](const SRoomYear& r) {
                             return r.Name == name && r.Storey == storey;
                         },
                         true});
    for (const int day : GetParam().BookDays) {
        SCOPED_TRACE(DayLabel(day).toStdString());
        for (const SNode& node : nodes) {
            SCOPED_TRACE(node.Path.toStdString());
            std::array<double, kHours> cool{}, heat{};
            for (int h = 0; h < kHours; ++h) {
                cool[static_cast<size_t>(h)] = ByHand(rooms, day * kHours + h, true, node.Takes);
                heat[static_cast<size_t>(h)] = ByHand(rooms, day * kHours + h, false, node.Takes);
            }
            const double most = *std::max_element(cool.begin(), cool.end());
            const double least = *std::min_element(heat.begin(), heat.end());
            const QString name = DayLabel(day) + (node.Room ? QStringLiteral("~") : QStringLiteral("  ")) + building + node.Path;
            const QRegularExpressionMatch row =
                QRegularExpression(QStringLiteral("^%1\\t([-0-9.]+)\\t(?:[-0-9.]+\\t){4}([-0-9.]+)\\t")
                                       .arg(QRegularExpression::escape(name)),
                                   QRegularExpression::MultilineOption)
                    .match(statistics);
            ASSERT_TRUE(row.hasMatch()) << name.toStdString() << "\n" << statistics.toStdString();
            EXPECT_NEAR(row.captured(1).toDouble(), most, 0.011) << "统计 总冷负荷(全热)";
            EXPECT_NEAR(row.captured(2).toDouble(), least, 0.011) << "统计 总热负荷(全热)";
            for (const auto& [item, hours] : {std::pair{QStringLiteral("总冷负荷(全热)"), &cool},
                                              std::pair{QStringLiteral("总热负荷(全热)"), &heat}}) {
                const QString prefix = DayLabel(day) + QStringLiteral("  ") + building + node.Path + QLatin1Char('\t') +
                                       item + QLatin1Char('\t');
                const auto found = std::find_if(hourly.begin(), hourly.end(),
                                                [&prefix](const QString& line) { return line.startsWith(prefix); });
                ASSERT_NE(found, hourly.end()) << prefix.toStdString();
                const QStringList cells = found->mid(prefix.size()).split(QLatin1Char('\t'));
                ASSERT_GT(cells.size(), printedHours.size());
                for (qsizetype i = 0; i < printedHours.size(); ++i)
                    EXPECT_NEAR(cells[i].toDouble(), (*hours)[static_cast<size_t>(printedHours[i])], 0.51)
                        << item.toStdString() << " " << printedHours[i] << ":00";
            }
            if (node.Path.isEmpty()) {
                EXPECT_NEAR(DayFigure(loads, DayLabel(day), QStringLiteral("总冷负荷(全热)")), most, 0.011);
                EXPECT_NEAR(DayFigure(loads, DayLabel(day), QStringLiteral("总热负荷(全热)")), least, 0.011);
            }
        }
    }

    // The condition-analysis file takes for each air system (a storey's rooms) the day of the
    // season on which its rooms together need the most by the rule.
    QString note;
    {
        CNodeDataBuffer nodes;
        CCalResultBuffer pool;
        CCalMsgOutput progress(QStringLiteral("正在计算负荷"), nullptr);
        CCalculate_Manager manager;
        manager.BuildCalcStructureFrom(CTreeView2DB::Current().Root().TreeItem());
        ASSERT_TRUE(manager.ExportConditionAnalysisFile(dir.filePath(QStringLiteral("system_id.txt"))));
        note = manager.ConditionDaysNote();
    }
    QFile conditions(dir.filePath(QStringLiteral("system_id.txt")));
    ASSERT_TRUE(conditions.open(QIODevice::ReadOnly));
    const QStringList file = CGbkCodec::FromGbk(conditions.readAll()).split(QStringLiteral("\r\n"));
    for (const QString& storey : {rooms.front().Storey, rooms.back().Storey}) {
        const auto takes = [&storey](const SRoomYear& r) { return r.Storey == storey; };
        int summer = 0, winter = 0;
        double most = 0, least = 0;
        for (int hour = 0; hour < kYearHours; ++hour) {
            if (const double c = ByHand(rooms, hour, true, takes); c > most) {
                most = c;
                summer = hour / kHours;
            }
            if (const double h = ByHand(rooms, hour, false, takes); h < least) {
                least = h;
                winter = hour / kHours;
            }
        }
        EXPECT_TRUE(note.contains(QRegularExpression(QStringLiteral("AHU-%1：夏季%2（[^）]+），冬季%3（")
                                                         .arg(storey, DateText(summer), DateText(winter)))))
            << note.toStdString();
        // The file's lines of those days hold the rooms' own loads (its reader adds the outdoor air
        // by its volume): cooling on the summer day and heating on the winter day, each the side of
        // its sign, in kW; the system's the peak of its rooms' sides hour by hour.
        // The lines of the node whose name or label is on line named, its states' four lines after it.
        const auto expectDays = [&](qsizetype named, const std::function<bool(const SRoomYear&)>& of) {
            ASSERT_TRUE(named >= 0 && named + 6 < file.size()) << file.join(QLatin1Char('\n')).toStdString();
            const qsizetype at = named + 4;
            double cool = 0, heat = 0;
            for (int h = 0; h < kHours; ++h) {
                double hourCool = 0, hourHeat = 0;
                for (const SRoomYear& room : rooms)
                    if (of(room)) {
                        hourCool += std::max(room.Indoor[static_cast<size_t>(summer * kHours + h)], 0.0f);
                        hourHeat += std::min(room.Indoor[static_cast<size_t>(winter * kHours + h)], 0.0f);
                    }
                cool = std::max(cool, hourCool);
                heat = std::min(heat, hourHeat);
            }
            EXPECT_NEAR(file[at + 1].section(QLatin1Char(' '), 0, 0).toDouble(), cool / 1000, 1e-5)
                << file[at + 1].toStdString();
            EXPECT_NEAR(file[at + 2].section(QLatin1Char(' '), 0, 0).toDouble(), -heat / 1000, 1e-5)
                << file[at + 2].toStdString();
        };
        // A system's name is followed by its rooms' names.
        const qsizetype system = file.indexOf(QStringLiteral("AHU-") + storey);
        expectDays(system < 0 ? -1 : system + 2, takes);
        for (const SRoomYear& room : rooms)
            if (room.Storey == storey) {
                SCOPED_TRACE(room.Name.toStdString());
                expectDays(file.indexOf(QStringLiteral("%1~%2(%3)").arg(room.Storey, room.Name, room.Building)),
                           [&room](const SRoomYear& r) { return &r == &room; });
            }
    }
}

INSTANTIATE_TEST_SUITE_P(SeasonFigures, SeasonFiguresRoadTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SYearCase>& info) { return std::string(info.param.Name); });

// The window and the book tool give one figure for one project file while the user works on its
// operating schemes: a room deleted in the tree leaves the scheme that listed it, and a room ticked
// out in "运行方案管理" and stored leaves its scheme, in the project file at once, as the rooms'
// own edits are. The scheme file waited for "保存": the book tool on the file refused the whole of
// it for the deleted room's id ("运行模式读取错误") and counted every room round the clock (the
// shopping centre's season cooling +30 %), and counted the room ticked out in the hours of the plan.
class SchemeFileRoadTest : public SeasonFiguresRoadTest
{
protected:
    // The season lines of "最大负荷" of the project, in the window and by the book tool on the file.
    void ExpectTheToolsSeasonsAreTheWindows(const char* after)
    {
        SCOPED_TRACE(after);
        const auto seasons = [](const QStringList& lines) {
            QStringList found;
            for (const QString& line : lines)
                if (line.startsWith(QStringLiteral("制冷季节（")) || line.startsWith(QStringLiteral("制热季节（")))
                    found << line;
            return found;
        };
        const QStringList window = seasons(MaximumLoads(CTreeView2DB::Current().Root().TreeItem()));
        ASSERT_EQ(window.size(), 2);
        QProcess tool;
        tool.start(BookTool(), {m_projectPath, m_folder.File(QStringLiteral("book.txt")),
                                               QStringLiteral("--type"), QStringLiteral("5"),
                                               QStringLiteral("--summary"), QStringLiteral("--bin"), m_folder.Path()});
        ASSERT_TRUE(tool.waitForFinished(120000));
        const QString errors = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_FALSE(errors.contains(QStringLiteral("错误"))) << errors.toStdString();
        EXPECT_EQ(seasons(QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'))).join(QLatin1Char('\n')).toStdString(),
                  window.join(QLatin1Char('\n')).toStdString());
    }

    // The room of the caption; null when the project holds none.
    CNodeData* Room(const QString& caption) const
    {
        QList<CNodeData*> nodes;
        CTreeView2DB::Current().Root().CollectDescendants(nodes);
        for (CNodeData* node : nodes)
            if (node->Type() == 3 && node->Caption() == caption)
                return node;
        return nullptr;
    }
};

TEST_P(SchemeFileRoadTest, TheBookToolCountsTheSchemesAsTheWindowWhileTheyAreEdited)
{
    ExpectTheToolsSeasonsAreTheWindows("as opened");

    // 办公室103 deleted in the tree, the question answered with its first button.
    CNodeData* deleted = Room(QStringLiteral("办公室103"));
    ASSERT_NE(deleted, nullptr);
    m_window->TreeWidget()->expandAll();
    m_user->ClickItem(deleted->TreeItem());
    QApplication::setActiveWindow(m_window.get());
    m_window->TreeWidget()->setFocus();
    ASSERT_TRUE(m_window->TreeWidget()->hasFocus());
    QTest::keyClick(m_window->TreeWidget(), Qt::Key_Delete);
    ASSERT_EQ(Room(QStringLiteral("办公室103")), nullptr);
    ExpectTheToolsSeasonsAreTheWindows("a room of the scheme deleted");

    // 办公室201 ticked out of the scheme and stored, the manager closed.
    CModalSteps steps;
    steps.On<TLoadCalculationForm>([](TLoadCalculationForm& form) {
        TCheckTreeView& tree = *form.CheckTreeView1;
        const QList<QTreeWidgetItem*> rows =
            tree.findItems(QStringLiteral("办公室201"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(rows.size(), 1);
        tree.scrollToItem(rows.first());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.PictureRect(rows.first()).center());
        ASSERT_EQ(TCheckTreeView::State(rows.first()), 0);
        QTest::mouseClick(form.BMPButton2, Qt::LeftButton);
        MainWindowUser::Key(&form, Qt::Key_Escape);
    });
    Trigger("act_LoadCalculation");
    EXPECT_EQ(steps.Pending(), 0);
    ASSERT_EQ(CRunTimeMgr::Current().SchemeAt(0)->RoomIds.size(), 6);
    ExpectTheToolsSeasonsAreTheWindows("a room ticked out of the scheme");
}

INSTANTIATE_TEST_SUITE_P(SchemeFile, SchemeFileRoadTest, testing::Values(kCases[1]),
                         [](const testing::TestParamInfo<SYearCase>& info) { return std::string(info.param.Name); });
