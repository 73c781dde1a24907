/*
 * Brings a year of hourly weather in from a file, writes it out again, and fills library rows from
 * a folder of such files. Read is the gate for them all: it hands a path to the calculation
 * library and turns the result code into a sentence for the user, an empty one meaning a whole
 * year. Text converted from an EPW file passes the same gate through a temporary file. Import,
 * Export and Remove work on the pair Data and Name of one object, while ImportFolder uses no
 * object and writes straight to the database inside a savepoint.
 */
#include "climate/CHourlyWeatherFile.h"

#include "calclib/dizedozev.h"
#include "climate/CEpwWeatherFile.h"
#include "climate/WeatherLineFault.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CPrivateTempFolder.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CSavepoint.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <vector>

namespace {
// 365 days of 24 hours. It only enters the messages here; the lines themselves are counted by the
// library.
constexpr int kYearHours = 8760;

// A year of lines of at most 1023 characters each (what the reader takes) stays below.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// A failure is raised and not returned, so an empty result can only mean an empty file.
QByteArray ReadWhole(const QString& path)
{
    QByteArray bytes;
    if (QString cause; !CRegularFile::Read(path, kMaxFileBytes, bytes, cause))
        throw Exception(QStringLiteral("不能读取文件%1\n%2").arg(path, cause));
    return bytes;
}

// What line n should hold: hour n − 1 of a 365-day year from 1 January 0:00.
QString ExpectedTime(int line)
{
    const int row = line - 1;
    const QDate date = QDate(2001, 1, 1).addDays(row / 24); // a year without 29 February
    return QStringLiteral("该行应为%1月%2日%3时的数据（全年8760行从1月1日0时起逐时排列，不含2月29日）。")
        .arg(date.month())
        .arg(date.day())
        .arg(row % 24);
}

// What the hourly reader finds wrong with the text; empty for a whole year.
QString CheckText(const QByteArray& text)
{
    // The reader takes only a path, so the text needs a file for the length of this call;
    // QTemporaryFile deletes it when the function ends.
    QTemporaryFile file(CPrivateTempFolder::Path() + QStringLiteral("/WeatherFile-XXXXXX.qsw"));
    // The flush matters because the library opens the file on its own and would not see bytes
    // still held in Qt's buffer. A short write counts as a failure too, otherwise a cut year would
    // be blamed on the text.
    if (!file.open() || file.write(text) != text.size() || !file.flush())
        throw Exception(CFileWriteError::Message(file.fileName(), file));
    return CHourlyWeatherFile::Read(file.fileName(), nullptr);
}

// More than 1° apart in latitude or longitude (across the date line the short way).
bool FarApart(const CEpwWeatherFile& file, const CHourlyWeatherFile::SStation& station)
{
    // Longitudes 179.8 and −179.9 differ by 359.7 as numbers; 360 − 359.7 = 0.3 is the way across
    // the date line, so they count as near. Latitude has no such wrap.
    const double longitude = std::abs(file.Longitude - station.Longitude);
    return std::abs(file.Latitude - station.Latitude) > 1.0 || std::min(longitude, 360.0 - longitude) > 1.0;
}

// "“<file>”（<n>字节）", the file's name left out when the year has none.
QString YearText(const QString& name, const QByteArray& data)
{
    const QString size = QStringLiteral("（%1字节）").arg(data.size());
    return name.isEmpty() ? size : QStringLiteral("“%1”").arg(name) + size;
}

// Whether the years the lines name are replaced.
bool ConfirmReplacedYears(const QStringList& lines)
{
    // Keeps the question to a readable height. Of 20 lines the first 15 are shown, and the closing
    // line gives the total of 20, not the 5 left out.
    constexpr int kLinesListed = 15;
    QStringList listed = lines.mid(0, kLinesListed);
    if (lines.size() > kLinesListed)
        listed << QStringLiteral("……共%1个城市").arg(lines.size());
    // Only the answer 6 replaces; any other result keeps the years.
    return CTool::Current().AskBeforeLoss(
               QStringLiteral("批量导入8760数据"),
               QStringLiteral("以下城市已有8760h逐时气象数据，导入将替换它们：\n%1\n\n"
                              "替换：取文件夹中的数据；保留：这些城市保留原有的数据，其余城市照常导入。")
                   .arg(listed.join(QLatin1Char('\n'))),
               3, QStringLiteral("替换"), QStringLiteral("保留")) == 6;
}

// Area and city of a file name A_B_C.qsw; false when the name has fewer than two "_".
bool SplitAreaCity(const QString& fileName, QString& area, QString& city)
{
    // "CN_Hebei_Baoding.qsw" has its "_" at 2 and 8: the area is the 5 characters from 3, "Hebei",
    // and the city runs from 9 to the first ".", "Baoding". A third "_" stays part of the city. On
    // false, area and city are left untouched.
    const int first = fileName.indexOf(QLatin1Char('_'));
    if (first < 0)
        return false;
    const int second = fileName.indexOf(QLatin1Char('_'), first + 1);
    if (second < 0)
        return false;
    area = fileName.mid(first + 1, second - first - 1);
    const QString rest = fileName.mid(second + 1);
    city = rest.left(rest.indexOf(QLatin1Char('.')));
    return true;
}
} // namespace

QString CHourlyWeatherFile::Read(const QString& path, float* out8760x7)
{
    // The library opens the path itself: what it cannot be handed is refused here with the cause.
    QFile file;
    if (QString cause; !CRegularFile::Open(file, path, kMaxFileBytes, cause))
        return QStringLiteral("不能读取文件%1：%2").arg(path, cause);
    // The opening was only a test; the handle is let go before the library opens the same path.
    file.close();
    int32_t line = 0;
    switch (Read8760hData(QFile::encodeName(path).constData(), out8760x7, &line)) {
    case WeatherFileWhole:
        return QString();
    case WeatherFileShort:
        return QStringLiteral("只有%1行逐时数据，全年应有%2行。").arg(line - 1).arg(kYearHours);
    case WeatherFileLong:
        return WeatherLineFault(line,
                                QStringLiteral("全年只有%1小时，第%1行之后不应再有数据。").arg(kYearHours));
    case WeatherFileFields:
        return WeatherLineFault(line,
                                QStringLiteral("每行应依次为月、日、时、干球温度、湿球温度、水平面总辐射，"
                                               "以空格或制表符分隔。"));
    case WeatherFileTime:
        return WeatherLineFault(line, ExpectedTime(line));
    // The limits in this and the next messages come from the library's constants, so the text
    // follows when they change.
    case WeatherFileDryBulb:
        return WeatherLineFault(line, QStringLiteral("干球温度应在%1℃至%2℃之间。")
                                          .arg(WeatherTemperatureMin)
                                          .arg(WeatherTemperatureMax));
    case WeatherFileWetBulb:
        return WeatherLineFault(
            line, QStringLiteral("湿球温度应不低于%1℃，且不高于干球温度。").arg(WeatherTemperatureMin));
    case WeatherFileIrradiance:
        return WeatherLineFault(line,
                                QStringLiteral("水平面总辐射应在0至%1W/m²之间。").arg(WeatherIrradianceMax));
    // Covers every result without a sentence of its own; no line number is given, since none is
    // known to apply.
    default:
        return QStringLiteral("不能读取文件%1").arg(path);
    }
}

bool CHourlyWeatherFile::Import(const SStation* station)
{
    CTool& tool = CTool::Current();
    QString path;
    if (!tool.GetOpenFileName(QString(), QString::fromUtf8(OpenFilter), path))
        return false;
    QByteArray data = ReadWhole(path);
    CEpwWeatherFile epw;
    const bool isEpw = CEpwWeatherFile::IsEpwName(path);
    // For an EPW file this is the converter's verdict on the original lines, for a ".qsw" file the
    // library's. Only the former still needs the check below.
    QString problem = isEpw ? epw.Read(data) : Read(path, nullptr);
    if (isEpw && problem.isEmpty()) {
        data = epw.QswText;
        // The converted text must satisfy the same reader that will later load the stored bytes.
        problem = CheckText(data);
    }
    if (!problem.isEmpty()) {
        tool.ShowMessageBox(QStringLiteral("注意"),
                            QStringLiteral("文件%1不是全年逐时气象数据，不能导入：\n%2").arg(path, problem),
                            6, 0);
        return false;
    }
    // The clock and the place are separate questions, and one file may raise both; declining
    // either ends the import.
    if (isEpw && !epw.Doubt.isEmpty() &&
        tool.AskBeforeLoss(QStringLiteral("注意"),
                           QStringLiteral("文件%1的时钟可能与太阳不符：%2\n仍要载入该文件的逐时气象数据吗？")
                               .arg(QFileInfo(path).fileName(), epw.Doubt),
                           3, QStringLiteral("是"), QStringLiteral("否")) != 6)
        return false;
    // A ".qsw" file carries no place, so only an EPW file can be compared, and only with a station
    // that has a name.
    if (isEpw && station && !station->Name.isEmpty() && FarApart(epw, *station) &&
        tool.AskBeforeLoss(
            QStringLiteral("注意"),
            QStringLiteral(
                "文件%1的地点%2与所选城市%3的纬度或经度相差1°以上。\n%4仍要载入该文件的逐时气象数据吗？")
                .arg(QFileInfo(path).fileName(), epw.PlaceText(),
                     CEpwWeatherFile::PlaceText(station->Name, station->Latitude, station->Longitude),
                     epw.ReadingNote.isEmpty() ? QString() : epw.ReadingNote + QLatin1Char('\n')),
            3, QStringLiteral("是"), QStringLiteral("否")) != 6)
        return false;
    // Assigned last and together: every return or exception above leaves the former year and its
    // name in place.
    Data = data;
    Name = QFileInfo(path).fileName();
    return true;
}

bool CHourlyWeatherFile::Export() const
{
    // A single byte counts as nothing to write, and no file dialog appears.
    if (Data.size() < 2)
        return false;
    QString path;
    if (!CTool::Current().GetSaveFileName(QString(), QString::fromUtf8(Filter), path))
        return false;
    path = EnsureSuffix(path, QString::fromLatin1(Suffix));
    // Written aside and renamed: a failed write leaves the file that was there.
    if (QString reason; !CFileCommit::Write(path, Data, reason))
        throw Exception(CFileWriteError::Message(path, reason));
    return true;
}

bool CHourlyWeatherFile::Remove(const QString& city)
{
    if (Data.isEmpty())
        return false;
    if (CTool::Current().AskBeforeLoss(
            QStringLiteral("删除逐时气象数据"),
            QStringLiteral("确实要删除城市“%1”的8760h逐时气象数据%2吗？").arg(city, YearText(Name, Data)), 3,
            QStringLiteral("删除"), QStringLiteral("取消")) != 6)
        return false;
    // Data and Name describe one year and go together; a name left behind would label an empty
    // year.
    Data.clear();
    Name.clear();
    return true;
}

QString CHourlyWeatherFile::SizeText() const
{
    return QStringLiteral("大小:%1字节").arg(Data.size());
}

int CHourlyWeatherFile::ImportFolder(const QString& folder, CDbQuery& query)
{
    // Name order makes the outcome repeatable: where two files match the same row, the later name
    // is written last and stays. Subfolders are not entered.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.qsw")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // An exception below leaves the function before Commit, which is what makes the import all or
    // nothing.
    CSavepoint savepoint(query.ConnectionName());
    // Every file is read and matched before a row changes, so that one question names every year
    // the import would replace.
    struct SFill
    {
        QVariant Id;
        QString FileName;
        QByteArray Bytes;
        bool Replaces = false;
    };
    std::vector<SFill> fills;
    QStringList refused;
    QStringList replaced;
    for (const QFileInfo& entry : entries) {
        QString area, city;
        if (!SplitAreaCity(entry.fileName(), area, city))
            continue;
        const CSQLStatement select(" select * From WeatherData where  Area = ? and City = ? ", {area, city});
        // Asked before the file is read, so a faulty file that no row matches is passed over and
        // not listed as refused.
        if (CTool::OpenQuery(query, select) <= 0)
            continue;
        const QString problem = Read(entry.filePath(), nullptr);
        if (!problem.isEmpty()) {
            refused << QStringLiteral("%1：%2").arg(entry.fileName(), problem);
            continue;
        }
        query.First();
        SFill fill{query.FieldByName(QStringLiteral("ID")), entry.fileName(), ReadWhole(entry.filePath())};
        const QByteArray held = query.FieldByName(QStringLiteral("RIZARIR_WeatherData")).toByteArray();
        // An empty row, or one holding the very same bytes, raises no question. Such a row is
        // still written below, which also brings its file name up to date.
        fill.Replaces = !held.isEmpty() && held != fill.Bytes;
        if (fill.Replaces)
            replaced << QStringLiteral("%1 %2（%3）：%4 → “%5”")
                            .arg(area, city, query.AsString(QStringLiteral("Lib_name")),
                                 YearText(query.AsString(QStringLiteral("RIZARIR_WeatherName")), held),
                                 fill.FileName);
        fills.push_back(fill);
    }
    // With nothing to replace no question is asked. A refusal holds back only the fills marked
    // Replaces; the others go ahead.
    const bool replace = replaced.isEmpty() || ConfirmReplacedYears(replaced);
    int filled = 0;
    for (const SFill& fill : fills) {
        if (fill.Replaces && !replace)
            continue;
        // The query still stands on the selection of the last file matched, so each row is fetched
        // again by its ID.
        OpenQueryGuarded(query, CSQLStatement(" select * From WeatherData where ID = ? ", {fill.Id}));
        query.First();
        query.Edit();
        query.SetFieldValue(QStringLiteral("RIZARIR_WeatherData"), fill.Bytes);
        query.SetFieldValue(QStringLiteral("RIZARIR_WeatherName"), fill.FileName);
        // The year ends as its file holds it, whatever an editor wrote there before.
        query.Post(CDbQuery::EWrite::Set);
        ++filled;
    }
    savepoint.Commit();
    // Shown after the commit, so the rows are already filled while the user reads which files were
    // left out.
    if (!refused.isEmpty())
        CTool::Current().ShowMessageBox(
            QStringLiteral("注意"),
            QStringLiteral("以下文件不是全年逐时气象数据，未导入：\n%1").arg(refused.join(QLatin1Char('\n'))),
            6, 0);
    return filled;
}
