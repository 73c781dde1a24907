// The scheme calculation: every room of a scheme through the daily air-conditioning calculation,
// its operating hours summed by month, day or hour, and the CSV summary of all schemes.
#include "calc/CCalMsgOutput.h"
#include "calc/CCalculateHostBase.h"
#include "calc/CCalculate_Manager.h"
#include "calc/CCalculate_Result_IsACLoadStepCalculation.h"
#include "calc/CCalculate_Room.h"
#include "calc/COperatingHourLoads.h"
#include "calc/CRunTimeMgr.h"
#include "calc/CScopedResult.h"
#include "calc/CalcCalendar.h"
#include "calc/ResultAccumulation.h"
#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CProjectTreeHostBase.h"
#include "model/CRoom.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "platform/core/CCsvFile.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <algorithm>

namespace {
constexpr int kSchemeDesignType = 5;

// The step-result array of each series.
constexpr int kSeriesArrays[RunTimeSys::SeriesCount] = {0, 1, 6, 7, 16, 51, 5, 2, 3, 8, 9, 4};

using StepRecord = CCalculate_Result_IsACLoadStepCalculation;

void SetSchemeName(const QString& name)
{
    if (CCalculateHostBase* host = CCalculateHostBase::GetCurrent())
        host->SetSchemeName(name);
}

// The nodes of the project tree by their node id, found in one pass over the tree.
QHash<int, CNodeData*> NodesById()
{
    QHash<int, CNodeData*> nodes;
    if (CTreeView2DB::Exists())
        CTreeView2DB::Current().Root().Traverse([&nodes](CNodeData* node) {
            if (!nodes.contains(node->NodeId()))
                nodes.insert(node->NodeId(), node);
            return false;
        });
    return nodes;
}

// Adds the daily loads of the scheme's rooms at its operating hours into its series, signed as the books
// print them (heat losses negative), so that an hour of gain never counts as a loss.
void AddOperatingHours(RunTimeSys& scheme, const StepRecord* days, int kind)
{
    int d = 0;
    for (int m = 0; m < kMonths; ++m) {
        for (int day = 0; day < DaysOfMonth(m); ++day, ++d) {
            for (int h = 0; h < RunTimeSys::Hours; ++h) {
                if (!scheme.HourFlags[static_cast<size_t>(d * RunTimeSys::Hours + h)])
                    continue;
                const int target = kind == CRunTimeMgr::ByMonth ? m
                                   : kind == CRunTimeMgr::ByDay ? d
                                                                : d * RunTimeSys::Hours + h;
                for (int k = 0; k < RunTimeSys::SeriesCount; ++k)
                    scheme.Sum(k, target) += days[d].Hourly[kSeriesArrays[k]][h];
            }
        }
    }
}

QString Row(const QString& label, const RunTimeSys& scheme, int entry)
{
    QString row = label;
    for (int k = 0; k < RunTimeSys::SeriesCount; ++k)
        row += QString::asprintf(",%.2f", scheme.Sum(k, entry));
    return row;
}
} // namespace

QString CRunTimeMgr::CsvHeader(int kind, bool kcal)
{
    const bool sums = kind != ByHour;
    const QString load = kcal ? (sums ? QStringLiteral("kcal") : QStringLiteral("kcal/h"))
                              : (sums ? QStringLiteral("Wh") : QStringLiteral("W"));
    const QString moisture = sums ? QStringLiteral("g") : QStringLiteral("g/h");
    // m^3, as the program's other tables write it.
    const QString air = sums ? QStringLiteral("m^3") : QStringLiteral("m^3/h");
    QString header = QStringLiteral("时间");
    for (const char* caption : {"总冷全热", "总冷显热", "室内冷全热", "室内冷显热", "湿负荷", "新风量", "新风冷负荷",
                                "总热全热", "总热显热", "室内热全热", "室内热显热", "新风热负荷"}) {
        const QString name = QString::fromUtf8(caption);
        const QString& unit = name == QStringLiteral("湿负荷") ? moisture : name == QStringLiteral("新风量") ? air : load;
        header += QStringLiteral(",%1(%2)").arg(name, unit);
    }
    return header;
}

QString CRunTimeMgr::CsvPath(const QString& chosen)
{
    const QString suffix = QStringLiteral(".CSV");
    if (chosen.endsWith(suffix, Qt::CaseInsensitive))
        return chosen;
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    return (dot > slash ? chosen.left(dot) : chosen) + suffix;
}

bool CRunTimeMgr::ExportSchemeCsv(const QString& path, int kind)
{
    if (!CalculateAllSchemes(kind)) {
        if (CTool::Exists())
            CTool::Current().EndProgress();
        return false;
    }
    QStringList lines;
    for (const auto& scheme : m_schemes) {
        lines << CCsvFile::Row({scheme->Name})
              << CsvHeader(kind, CProjectData::Exists() && CProjectData::Current().Unit != 0);
        SetSchemeName(scheme->Name);
        WriteSchemeRows(lines, *scheme, kind);
    }
    // How the columns of the loads are counted, after every scheme's rows.
    lines << CCsvFile::Row({QStringLiteral("注：") + COperatingHourLoads::RuleNote()});
    CCsvFile::Write(path, lines);
    if (CTool::Exists())
        CTool::Current().ShowMessage(QStringLiteral("成功导出"));
    if (CTreeView2DB::Exists() && CTreeView2DB::Current().Host())
        CTreeView2DB::Current().Host()->OpenWithShell(path);
    return true;
}

bool CRunTimeMgr::CalculateAllSchemes(int kind)
{
    // One gauge over the rooms of all schemes: a room in two schemes is calculated twice.
    const QHash<int, CNodeData*> nodes = NodesById();
    int rooms = 0;
    for (const auto& scheme : m_schemes)
        for (int id : scheme->RoomIds)
            if (const CNodeData* node = nodes.value(id); node && node->Type() == CRoom::TypeCode)
                ++rooms;
    if (CCalMsgOutput* progress = CCalMsgOutput::GetCurrent()) {
        progress->SetCalcMessage(QStringLiteral("正在计算负荷"));
        progress->SetProgressMax(rooms);
    }

    CCalculate_Manager manager;
    manager.SetRoomEngine(m_roomEngine);
    for (const auto& scheme : m_schemes) {
        if (!CalculateScheme(*scheme, manager, kind, nodes))
            return false;
        if (CTool::Exists())
            CTool::Current().StepProgress(1);
    }
    return true;
}

bool CRunTimeMgr::CalculateScheme(RunTimeSys& scheme, CCalculate_Manager& manager, int kind,
                                  const QHash<int, CNodeData*>& nodes)
{
    scheme.ClearSums();
    try {
        SetSchemeName(scheme.Name);
        // The scheme's rooms summed as every sum of rooms is, then its hours.
        CScopedResult total(kSchemeDesignType);
        for (int id : scheme.RoomIds) {
            CNodeData* node = nodes.value(id);
            if (!node || !node->TreeItem())
                throw Exception(QStringLiteral("运行方案“%1”的房间%2不在工程中").arg(scheme.Name).arg(id));
            if (node->Type() != CRoom::TypeCode)
                continue;
            CCalculate_Room room{CBaseData(*node->TreeItem())};
            manager.CalculateSchemeRoom(node->TreeItem(), room);
            if (!room.Result)
                return false;
            AddRoomResultToTotal(total.Get(), room.Result, 0, kSchemeDesignType);
        }
        AddOperatingHours(scheme, &total.As<StepRecord>(), kind);
        return true;
    } catch (const std::exception&) {
        if (CTool::Exists())
            CTool::Current().ShowMessageBox(QStringLiteral("错误"), QStringLiteral("计算错误。"), 6, 1);
        return false;
    }
}

void CRunTimeMgr::WriteSchemeRows(QStringList& lines, const RunTimeSys& scheme, int kind)
{
    int d = 0;
    for (int m = 0; m < kMonths; ++m) {
        if (kind == ByMonth) {
            lines << Row(QStringLiteral("%1月").arg(m + 1), scheme, m);
            continue;
        }
        for (int day = 0; day < DaysOfMonth(m); ++day, ++d) {
            if (kind == ByDay) {
                lines << Row(QStringLiteral("%1月%2日").arg(m + 1).arg(day + 1), scheme, d);
                continue;
            }
            for (int h = 0; h < RunTimeSys::Hours; ++h) {
                const int t = d * RunTimeSys::Hours + h;
                if (scheme.HourFlags[static_cast<size_t>(t)])
                    lines << Row(QStringLiteral("%1月%2日%3时").arg(m + 1).arg(day + 1).arg(h), scheme, t);
            }
        }
    }
}
