#include "model/CProjectData.h"

#include "platform/core/CDbQuery.h"
#include "platform/core/CDbReaders.h"
#include "platform/core/CDbTransactions.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <algorithm>
#include <vector>

namespace {
template <size_t N> void ReadFlags(const QString& text, std::array<int, N>& flags)
{
    flags.fill(0);
    const int count = std::min<int>(text.size(), static_cast<int>(N));
    for (int i = 0; i < count; ++i)
        flags[i] = text[i] == QLatin1Char('1') ? 1 : 0;
}

template <size_t N> QString FlagText(const std::array<int, N>& flags)
{
    QString text;
    text.reserve(static_cast<int>(N));
    for (int flag : flags)
        text += flag != 0 ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Only the date counts; a value that holds no date reads as the no-date day.
QDate ReadDate(const QVariant& value)
{
    if (value.isNull())
        return CProjectData::NoDate();
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    const QDate date = QDate::fromString(value.toString().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date : CProjectData::NoDate();
}

CDbQuery& Bound(CDbQuery* dataSet)
{
    if (!dataSet)
        throw Exception(QStringLiteral("工程参数没有数据集"));
    return *dataSet;
}

// A column of the row as the program writes it, and where the user gives it.
struct SColumn
{
    const char* Name;
    const char* Caption;
    QVariant (*Get)(const CProjectData&);
    void (*Set)(CProjectData&, const QVariant&);
};

#define TEXT_COLUMN(field, caption)                                                                                 \
    {#field, caption, [](const CProjectData& d) { return QVariant(d.field); },                                     \
     [](CProjectData& d, const QVariant& v) { d.field = v.toString(); }}
#define INT_COLUMN(field, caption)                                                                                  \
    {#field, caption, [](const CProjectData& d) { return QVariant(d.field); },                                     \
     [](CProjectData& d, const QVariant& v) { d.field = v.toInt(); }}
#define REAL_COLUMN(field, caption)                                                                                 \
    {#field, caption, [](const CProjectData& d) { return QVariant(d.field); },                                     \
     [](CProjectData& d, const QVariant& v) { d.field = v.toDouble(); }}
#define FLAGS_COLUMN(field, caption)                                                                                \
    {#field, caption, [](const CProjectData& d) { return QVariant(FlagText(d.field)); },                           \
     [](CProjectData& d, const QVariant& v) { ReadFlags(v.toString(), d.field); }}

// Every column the program writes, in the order it writes them; the node selected last is no edit
// and goes its own way (SaveSelectedNode).
const std::vector<SColumn>& Columns()
{
    static const std::vector<SColumn> columns{
        TEXT_COLUMN(ProjectName, "工程概况 › 工程名称"),
        TEXT_COLUMN(ProjectNumber, "工程概况 › 工程编号"),
        TEXT_COLUMN(Owner, "工程概况 › 建设单位"),
        TEXT_COLUMN(Designer, "工程概况 › 计算人"),
        TEXT_COLUMN(Checker, "工程概况 › 校对人"),
        TEXT_COLUMN(Examiner, "工程概况 › 审定人"),
        {"DesignDate", "工程概况 › 日期",
         [](const CProjectData& d) {
             return QVariant((d.DesignDate.isValid() ? d.DesignDate : CProjectData::NoDate()).toString(QStringLiteral("yyyy-MM-dd")));
         },
         [](CProjectData& d, const QVariant& v) { d.DesignDate = ReadDate(v); }},
        INT_COLUMN(Unit, "工程概况 › 计算单位"),
        INT_COLUMN(Coordinate, "坐标方式"),
        INT_COLUMN(OutputTo, "输出位置"),
        INT_COLUMN(StatisticsType, "输出 › 统计依据"),
        INT_COLUMN(TimePeriodType, "输出 › 逐时输出方式"),
        INT_COLUMN(TimeBeginning, "输出 › 起始时刻"),
        INT_COLUMN(TimeEnd, "输出 › 终止时刻"),
        INT_COLUMN(StatisticalStyle, "输出 › 统计方式"),
        FLAGS_COLUMN(MonthCheck, "输出 › 输出月份"),
        FLAGS_COLUMN(DayCheck, "输出 › 输出日期"),
        FLAGS_COLUMN(MonthCheck_Total, "输出 › 统计月份"),
        FLAGS_COLUMN(DayCheck_Total, "输出 › 统计日期"),
        INT_COLUMN(yeartotal_fromtime, "输出 › 全年统计起始时刻"),
        INT_COLUMN(yeartotal_totime, "输出 › 全年统计终止时刻"),
        INT_COLUMN(yeartotal_output, "输出 › 全年统计输出"),
        INT_COLUMN(HourfromMaximumLoad, "输出 › 最大负荷前后时数"),
        INT_COLUMN(HourInterval, "输出 › 时间间隔"),
        INT_COLUMN(InRoomDesignParamType, "输出 › 室内设计参数"),
        INT_COLUMN(DesignType, "设计类型"),
        REAL_COLUMN(X, "工程坐标X"),
        REAL_COLUMN(Y, "工程坐标Y"),
        REAL_COLUMN(Z, "工程坐标Z"),
        REAL_COLUMN(X0, "工程坐标X0"),
        REAL_COLUMN(Y0, "工程坐标Y0"),
        REAL_COLUMN(Z0, "工程坐标Z0"),
    };
    return columns;
}
#undef TEXT_COLUMN
#undef INT_COLUMN
#undef REAL_COLUMN
#undef FLAGS_COLUMN

QString ShownValue(const QVariant& value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QStringLiteral("（空）") : text;
}
} // namespace

CProjectData::~CProjectData()
{
    if (s_current == this)
        s_current = nullptr;
}

CProjectData& CProjectData::Current()
{
    if (!s_current)
        throw Exception(QStringLiteral("程序对象CProjectData尚未创建"));
    return *s_current;
}

QString CProjectData::RunFileName(const QString& projectPath)
{
    // Only a dot in the file name itself starts the extension.
    const int slash =
        std::max(projectPath.lastIndexOf(QLatin1Char('/')), projectPath.lastIndexOf(QLatin1Char('\\')));
    const int dot = projectPath.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? projectPath.left(dot) : projectPath) + QStringLiteral(".run");
}

void CProjectData::LoadProjectData()
{
    CDbQuery& q = Bound(DataSet);
    m_filed.clear();
    if (CTool::OpenQuery(q, {QStringLiteral("select f_value from tbl_registry where f_key = 'maxtime'")}) > 0)
        s_maxTime = 24; // the value stored counts for nothing: the output tables use 24 hours per row

    if (CTool::OpenQuery(q, {QStringLiteral("select * from ProjectParameter ")}) != 0) {
        // After a failed select the data set has no fields, so the first read below raises.
        q.First();
        ProjectName = q.AsString(QStringLiteral("ProjectName"));
        ProjectNumber = q.AsString(QStringLiteral("ProjectNumber"));
        Owner = q.AsString(QStringLiteral("Owner"));
        Designer = q.AsString(QStringLiteral("Designer"));
        Checker = q.AsString(QStringLiteral("Checker"));
        Examiner = q.AsString(QStringLiteral("Examiner"));
        NodeFullPath = q.AsString(QStringLiteral("NodeFullPath"));
        DesignDate = ReadDate(q.FieldByName(QStringLiteral("DesignDate")));
        Unit = q.AsInt(QStringLiteral("Unit"));
        Coordinate = q.AsInt(QStringLiteral("Coordinate"));
        OutputTo = q.AsInt(QStringLiteral("OutputTo"));
        StatisticsType = q.AsInt(QStringLiteral("StatisticsType"));
        TimePeriodType = q.AsInt(QStringLiteral("TimePeriodType"));
        TimeBeginning = q.AsInt(QStringLiteral("TimeBeginning"));
        TimeEnd = q.AsInt(QStringLiteral("TimeEnd"));
        HourfromMaximumLoad = q.AsInt(QStringLiteral("HourfromMaximumLoad"));
        HourInterval = q.AsInt(QStringLiteral("HourInterval"));
        InRoomDesignParamType = q.AsInt(QStringLiteral("InRoomDesignParamType"));
        DesignType = q.AsInt(QStringLiteral("DesignType"));
        StatisticalStyle = q.AsInt(QStringLiteral("StatisticalStyle"));
        X = q.AsDouble(QStringLiteral("X"));
        Y = q.AsDouble(QStringLiteral("Y"));
        Z = q.AsDouble(QStringLiteral("Z"));
        X0 = q.AsDouble(QStringLiteral("X0"));
        Y0 = q.AsDouble(QStringLiteral("Y0"));
        Z0 = q.AsDouble(QStringLiteral("Z0"));

        // A project from before the annual statistics lacks the three columns; it gets the values
        // the schema upgrade gives them.
        const QString fromName = QStringLiteral("yeartotal_fromtime");
        const QString toName = QStringLiteral("yeartotal_totime");
        const QString outputName = QStringLiteral("yeartotal_output");
        if (q.HasField(fromName) && q.HasField(toName) && q.HasField(outputName)) {
            yeartotal_fromtime = q.AsInt(fromName);
            yeartotal_totime = q.AsInt(toName);
            yeartotal_output = q.AsInt(outputName);
        } else {
            yeartotal_fromtime = 7;
            yeartotal_totime = 16;
            yeartotal_output = 1;
        }

        ReadFlags(q.AsString(QStringLiteral("MonthCheck")), MonthCheck);
        ReadFlags(q.AsString(QStringLiteral("DayCheck")), DayCheck);
        ReadFlags(q.AsString(QStringLiteral("MonthCheck_Total")), MonthCheck_Total);
        ReadFlags(q.AsString(QStringLiteral("DayCheck_Total")), DayCheck_Total);
        m_filed = Values();

        if (s_host)
            s_host->ShowCoordinateMode(Coordinate != 0);
    }

    if (!s_host)
        return;
    s_host->ClearRunSchemes();
    const QString projectPath = s_host->ProjectFilePath();
    if (!projectPath.isEmpty()) {
        const QString runFile = RunFileName(projectPath);
        if (QFileInfo::exists(runFile))
            s_host->LoadRunSchemeFile(runFile);
    }
}

QVariantList CProjectData::Values() const
{
    QVariantList values;
    for (const SColumn& column : Columns())
        values << column.Get(*this);
    return values;
}

std::optional<QVariantList> CProjectData::ValuesInFile(CDbQuery& q) const
{
    QStringList names;
    for (const SColumn& column : Columns())
        names << QString::fromLatin1(column.Name);
    std::optional<QVariantList> filed;
    try {
        q.Close();
        q.SetSQL({QStringLiteral("select %1 from ProjectParameter").arg(names.join(QLatin1Char(',')))});
        q.Open();
        if (q.RecordCount() > 0) {
            q.First();
            // As this program holds them, so that only what differs in value differs.
            CProjectData read;
            for (int i = 0; i < static_cast<int>(Columns().size()); ++i)
                Columns()[static_cast<size_t>(i)].Set(read, q.Field(i));
            filed = read.Values();
        }
    } catch (const Exception&) {
        // Not read: written as it would be without the look.
    }
    q.Close();
    return filed;
}

void CProjectData::TakeWrittenElsewhere()
{
    if (m_filed.isEmpty())
        return;
    const std::optional<QVariantList> filed = ValuesInFile(Bound(DataSet));
    if (!filed)
        return;
    const std::vector<SColumn>& columns = Columns();
    const QVariantList now = Values();
    const int designType = DesignType;
    const int coordinate = Coordinate;
    for (int i = 0; i < now.size(); ++i)
        if (filed->at(i) != m_filed.at(i) && now.at(i) == m_filed.at(i)) {
            columns[static_cast<size_t>(i)].Set(*this, filed->at(i));
            m_filed[i] = filed->at(i);
        }
    ShowTaken(designType, coordinate);
}

void CProjectData::ShowTaken(int designType, int coordinate) const
{
    if (!s_host)
        return;
    if (Coordinate != coordinate)
        s_host->ShowCoordinateMode(Coordinate != 0);
    if (DesignType != designType)
        s_host->DesignTypeTaken(DesignType);
}

void CProjectData::SaveProjectData(QString* failure)
{
    CDbQuery& q = Bound(DataSet);
    const std::vector<SColumn>& columns = Columns();
    // Only what was changed here since the row was read or written is written: what another program
    // (another running copy of the program) wrote meanwhile stays, and is taken here; a value both
    // changed is asked about, Enter keeping the file's. A project only looked at is not written.
    const std::optional<QVariantList> filed = ValuesInFile(q);
    const QVariantList before = !m_filed.isEmpty() ? m_filed : filed.value_or(QVariantList());
    const int designType = DesignType;
    const int coordinate = Coordinate;
    QVariantList now = Values();
    QList<int> changed;
    QStringList both;
    for (int i = 0; i < now.size(); ++i) {
        const bool here = before.isEmpty() || now.at(i) != before.at(i);
        const bool there = filed && !before.isEmpty() && filed->at(i) != before.at(i);
        if (there && !here)
            columns[static_cast<size_t>(i)].Set(*this, filed->at(i));
        else if (here && (!filed || filed->at(i) != now.at(i)))
            changed << i;
        if (there && here && filed->at(i) != now.at(i))
            both << QStringLiteral("%1：文件中为 %2，这里改为 %3")
                        .arg(QString::fromUtf8(columns[static_cast<size_t>(i)].Caption), ShownValue(filed->at(i)),
                             ShownValue(now.at(i)));
    }
    if (!both.isEmpty() && CTool::Exists() &&
        CTool::Current().AskBeforeLoss(
            QStringLiteral("工程参数已在别处修改"),
            QStringLiteral("以下工程参数在这里读入之后，已被其它程序（如另一个运行中的本程序）写入工程文件，与这里的修改不同：\n%1\n\n"
                           "写入：用这里的值替换文件中的值；保留：保留文件中的值，放弃这里的这些修改。")
                .arg(both.join(QLatin1Char('\n'))),
            0, QStringLiteral("写入"), QStringLiteral("保留")) != 6) {
        for (auto it = changed.begin(); it != changed.end();)
            if (filed->at(*it) != before.at(*it)) {
                columns[static_cast<size_t>(*it)].Set(*this, filed->at(*it));
                it = changed.erase(it);
            } else {
                ++it;
            }
    }
    ShowTaken(designType, coordinate);
    now = Values();
    QString refused;
    if (!changed.isEmpty()) {
        QStringList assignments;
        QVariantList values;
        for (int i : std::as_const(changed)) {
            assignments << QString::fromLatin1(columns[static_cast<size_t>(i)].Name) + QStringLiteral("=?");
            values << now.at(i);
        }
        // Values are bound, so quotes in the texts need no doubling and the coordinates keep their
        // full precision.
        const CSQLStatement update{QStringLiteral("update ProjectParameter set ") + assignments.join(QLatin1Char(',')), values};
        CTool::ExecQuery(q, update, refused);
        if (!refused.isEmpty() && !failure && CTool::Exists())
            CTool::Current().ShowMessage(refused);
    }
    // What the file holds now, unless it refused.
    if (refused.isEmpty())
        m_filed = now;
    if (failure)
        *failure = refused;

    SaveSelectedNode(q);

    if (!s_host)
        return;
    const QString projectPath = s_host->ProjectFilePath();
    if (projectPath.isEmpty())
        return;
    // The host replaces the file only once the new one is whole: deleting it first would lose the
    // schemes to a failed or interrupted write.
    s_host->SaveRunSchemeFile(RunFileName(projectPath));
}

void CProjectData::SaveSelectedNode(CDbQuery& q) const
{
    const QString connection = q.ConnectionName();
    const QString file = QSqlDatabase::database(connection, false).databaseName();
    // Joined to confirmed edits waiting for the file it would be named among them, and alone it
    // would be asked about at closing as if it were one: it waits for nothing.
    const auto waiting = CDbTransactions::Waiting();
    if (CDbReaders::Others(connection) || std::any_of(waiting.begin(), waiting.end(), [&](const auto& each) {
            return CRegularFile::SameFile(each.File, file);
        }))
        return;
    bool unchanged = false;
    try {
        q.Close();
        q.SetSQL({QStringLiteral("select count(*) from ProjectParameter where NodeFullPath is ?"), {NodeFullPath}});
        q.Open();
        unchanged = q.Field(0).toInt() > 0;
    } catch (const Exception&) {
        // Not read: written as it would be without the look.
    }
    q.Close();
    if (unchanged)
        return;
    // Not written, the next opening selects the node remembered before: nothing the user entered.
    QString notWritten;
    CTool::ExecQuery(q, {QStringLiteral("update ProjectParameter set NodeFullPath = ?"), {NodeFullPath}}, notWritten);
}
