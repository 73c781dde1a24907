#include "calc/CRunTimeMgr.h"

#include "calc/CCalculateHostBase.h"
#include "calc/CRunTimeFileReader.h"
#include "model/CFieldRanges.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CFileCommit.h"
#include "platform/core/CRegularFile.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace {
constexpr int kRoomType = 3;
constexpr int kDisabledImageOffset = 30;
// Name, flags, room count, stored sums and list name of a scheme without name or rooms.
constexpr qint64 kMinSchemeBytes = 4 + RunTimeSys::HourCount + 4 +
                                   qint64(RunTimeSys::Days) * RunTimeSys::StoredSeries * 4 + 4;
// Hundreds of schemes over thousands of rooms stay far below.
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

void ShowError(const QString& text)
{
    if (CTool::Exists())
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), text, 6, 1);
}
} // namespace

CRunTimeMgr::CRunTimeMgr() = default;

CRunTimeMgr::~CRunTimeMgr() = default;

RunTimeSys* CRunTimeMgr::GetScheme(const QString& name) const
{
    return SchemeAt(static_cast<int>(m_names.indexOf(name)));
}

RunTimeSys* CRunTimeMgr::SchemeAt(int index) const
{
    return index >= 0 && index < Count() ? m_schemes[static_cast<size_t>(index)].get() : nullptr;
}

RunTimeSys* CRunTimeMgr::FindSchemeOfRoom(int nodeId) const
{
    for (const auto& scheme : m_schemes)
        if (scheme->RoomIds.lastIndexOf(nodeId) >= 0)
            return scheme.get();
    return nullptr;
}

bool CRunTimeMgr::HasName(const QString& name, const RunTimeSys* except) const
{
    for (int i = 0; i < Count(); ++i)
        if (SchemeAt(i) != except && m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool CRunTimeMgr::AddScheme(const QString& name, std::unique_ptr<RunTimeSys>& scheme)
{
    if (!scheme)
        return false;
    if (HasName(name)) {
        ShowError(QStringLiteral("使用了相同的模式名称"));
        return false;
    }
    m_schemes.push_back(std::move(scheme));
    m_names << name;
    return true;
}

void CRunTimeMgr::DeleteScheme(const QString& name)
{
    const int index = static_cast<int>(m_names.indexOf(name));
    if (index < 0)
        return;
    m_names.removeAt(index);
    m_schemes.erase(m_schemes.begin() + index);
}

void CRunTimeMgr::RenameScheme(const QString& oldName, const QString& newName)
{
    const int index = static_cast<int>(m_names.indexOf(oldName));
    if (index < 0)
        return;
    m_names[index] = newName;
    m_schemes[static_cast<size_t>(index)]->Name = newName;
}

void CRunTimeMgr::Clear()
{
    m_schemes.clear();
    m_names.clear();
    m_guessed.Clear();
}

std::optional<QSet<int>> CRunTimeMgr::ProjectRoomIds()
{
    if (!TDM_Project::Exists() || !TDM_Project::Current().ProjectCon.IsOpen())
        return std::nullopt;
    CDbQuery query(TDM_Project::Current().ProjectCon);
    // Enabled and disabled rooms alike (image index 3 or 3 + 30).
    OpenQueryGuarded(query, CSQLStatement("select f_nodeid from tbl_tree where f_imageindex in (?, ?)",
                                          {kRoomType, kRoomType + kDisabledImageOffset}));
    QSet<int> ids;
    for (query.First(); !query.Eof(); query.Next())
        ids.insert(query.Field(0).toInt());
    return ids;
}

QString CRunTimeMgr::CheckLoadedSchemes(int first, const std::optional<QSet<int>>& roomIds) const
{
    for (int i = first; i < Count(); ++i) {
        const RunTimeSys& scheme = *m_schemes[static_cast<size_t>(i)];
        for (int j = first; j < i; ++j)
            if (m_names[j].compare(m_names[i], Qt::CaseInsensitive) == 0)
                return QStringLiteral("有两个方案都名为“%1”").arg(m_names[i]);
        for (int series = 0; series < RunTimeSys::StoredSeries; ++series)
            for (int day = 0; day < RunTimeSys::Days; ++day)
                if (!std::isfinite(scheme.Sum(series, day)))
                    return QStringLiteral("方案“%1”第%2天的负荷和“%3”不是有效的数值")
                        .arg(m_names[i])
                        .arg(day + 1)
                        .arg(CFieldRanges::ValueText(scheme.Sum(series, day)));
        if (roomIds)
            for (int id : scheme.RoomIds)
                if (!roomIds->contains(id))
                    return QStringLiteral("方案“%1”的房间（节点%2）不是本工程的房间").arg(m_names[i]).arg(id);
    }
    return QString();
}

bool CRunTimeMgr::LoadSchemeFile(const QString& path)
{
    QFile file;
    if (QString cause; !CRegularFile::Open(file, path, kMaxFileBytes, cause)) {
        if (CTool::Exists())
            CTool::Current().ShowMessage(
                QStringLiteral("无法读取运行方案文件“%1”：%2").arg(QDir::toNativeSeparators(path), cause));
        Clear();
        return false;
    }
    const QByteArray bytes = file.readAll();
    const int first = Count();
    CRunTimeFileReader in(bytes);
    qint32 count = 0;
    bool whole = bytes.size() < 4 || (in.ReadInt(count) && count >= 0 && count * kMinSchemeBytes <= in.Remaining());
    // The names are set once all are read (CRunTimeFileReader::DecodeTexts): each scheme's name,
    // then its list name, in file order.
    std::vector<QString> listNames(whole ? static_cast<size_t>(count) : 0);
    for (int i = 0; whole && i < count; ++i) {
        auto scheme = std::make_unique<RunTimeSys>();
        whole = scheme->ReadFrom(in) && in.ReadText(listNames[static_cast<size_t>(i)]);
        if (whole)
            m_schemes.push_back(std::move(scheme));
    }
    if (!whole) {
        Clear();
        ShowError(QStringLiteral("运行模式读取错误"));
        return false;
    }
    if (!in.DecodeTexts()) {
        QStringList unread;
        const CFileTextDecoder& texts = in.Texts();
        for (int t = 0; t < texts.Count(); ++t) {
            const QString line = QStringLiteral("第%1个方案的名称“%2”%3").arg(t / 2 + 1).arg(texts.Text(t), texts.Problem(t));
            if (!texts.Problem(t).isEmpty() && !unread.contains(line))
                unread << line;
        }
        Clear();
        ShowError(QStringLiteral("运行模式读取错误：方案的名称应为GBK编码（或整个文件为UTF-8或UTF-16编码），"
                                 "下列名称不能读取：\n") +
                  unread.join(QLatin1Char('\n')));
        return false;
    }
    for (const QString& name : listNames)
        m_names << name;
    const QString reason = CheckLoadedSchemes(first, ProjectRoomIds());
    if (reason.isEmpty()) {
        m_guessed.Take(in.Texts(), path,
                       in.Texts().ReadingNote(QStringLiteral("运行方案文件“%1”").arg(QDir::toNativeSeparators(path))));
        return true;
    }
    Clear();
    ShowError(QStringLiteral("运行模式读取错误：%1").arg(reason));
    return false;
}

void CRunTimeMgr::KeepRooms(const QSet<int>& roomIds)
{
    for (const auto& scheme : m_schemes)
        scheme->RoomIds.removeIf([&roomIds](int id) { return !roomIds.contains(id); });
}

QByteArray CRunTimeMgr::SchemeFileBytes(CTextCode* code, bool* keptGuesses) const
{
    QByteArray bytes;
    for (int pass = 0; pass < CFileTextEncoder::PassCount; ++pass) {
        CFileTextEncoder texts = CFileTextEncoder::ForPass(pass, &m_guessed);
        if (code)
            *code = texts.Code();
        bytes.clear();
        RunTimeFile::WriteInt(bytes, Count());
        for (int i = 0; i < Count(); ++i) {
            m_schemes[static_cast<size_t>(i)]->WriteTo(bytes, texts);
            RunTimeFile::WriteText(bytes, m_names[i], texts);
        }
        if (!texts.Unreadable().isEmpty())
            throw Exception(QStringLiteral("运行方案的名称“%1”含有控制字符，保存后无法读回，运行方案文件没有保存，请先改名。")
                                .arg(texts.Unreadable().join(QStringLiteral("”“"))));
        if (keptGuesses)
            *keptGuesses = texts.KeptGuesses();
        if (texts.ReadsBack())
            break;
    }
    return bytes;
}

QString CRunTimeMgr::SaveSchemeFile(const QString& path)
{
    CTextCode code;
    bool kept = false;
    const QByteArray bytes = SchemeFileBytes(&code, &kept);
    if (QString reason; !CFileCommit::Write(path, bytes, reason))
        throw Exception(
            QStringLiteral("无法写入运行方案文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason));
    // A file that keeps a guess reads as it did, its note with it.
    if (m_guessed.Note().isEmpty() || kept)
        return QString();
    m_guessed.Clear();
    return CFileTextEncoder::SavedNote(QStringLiteral("运行方案文件“%1”").arg(QDir::toNativeSeparators(path)), code);
}

QByteArray CRunTimeMgr::PlanState() const
{
    QByteArray state;
    for (int i = 0; i < Count(); ++i) {
        const RunTimeSys& scheme = *m_schemes[static_cast<size_t>(i)];
        for (const QString& name : {scheme.Name, m_names.value(i)})
            state += name.toUtf8() + '\0';
        state += QByteArray(reinterpret_cast<const char*>(scheme.HourFlags.data()),
                            static_cast<qsizetype>(scheme.HourFlags.size()));
        for (int id : scheme.RoomIds)
            state += QByteArray::number(id) + ',';
        state += '\n';
    }
    return state;
}

const RunTimeSys* CRunTimeMgr::SchemeOfRoom(int roomNodeId) const
{
    if (const CCalculateHostBase* host = CCalculateHostBase::GetCurrent(); host && host->IsSchemeMode())
        if (const RunTimeSys* current = GetScheme(host->SchemeName());
            current && current->RoomIds.lastIndexOf(roomNodeId) >= 0)
            return current;
    return FindSchemeOfRoom(roomNodeId);
}

const unsigned char* CRunTimeMgr::SchemeFlagsOfRoom(int roomNodeId) const
{
    const RunTimeSys* scheme = SchemeOfRoom(roomNodeId);
    return scheme ? scheme->HourFlags.data() : nullptr;
}
