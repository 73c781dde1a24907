#include "platform/core/CSettingFileMerge.h"

#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CFileWriteError.h"
#include "platform/core/CIniFile.h"
#include "platform/core/CRegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
QStringList PlugInNames(const QByteArray& bytes)
{
    QStringList names;
    for (QString line : CFileTextDecoder::DecodeWhole(bytes).Text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            names << line;
    }
    return names;
}

bool PlugInListed(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

const QString LanguageSection = QStringLiteral("setting");
const QString LanguageKey = QStringLiteral("default");
} // namespace

QByteArray CSettingFileMerge::PlugInsAdded(const QByteArray& mine, const QByteArray& installed, const QByteArray* base,
                                           QStringList& added)
{
    const QStringList own = PlugInNames(mine);
    const QStringList before = base ? PlugInNames(*base) : QStringList();
    added.clear();
    for (const QString& name : PlugInNames(installed))
        if (!PlugInListed(own, name) && !PlugInListed(before, name) && !PlugInListed(added, name))
            added << name;
    if (added.isEmpty())
        return mine;
    // The names added in the code of the user's list, which keeps its mark and line ends.
    const CFileTextDecoder::SWholeText list = CFileTextDecoder::DecodeWhole(mine);
    const QString& text = list.Text;
    const bool crlf = text.contains(QLatin1String("\r\n")) ||
                      (!text.contains(QLatin1Char('\n')) &&
                       CFileTextDecoder::DecodeWhole(installed).Text.contains(QLatin1String("\r\n")));
    const QString end = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString merged = text;
    if (!merged.isEmpty() && !merged.endsWith(QLatin1Char('\n')))
        merged += end;
    for (const QString& name : added)
        merged += name + end;
    return CFileTextDecoder::EncodeWhole(merged, list.Code);
}

bool CSettingFileMerge::LanguageKept(const QString& userPath, const QByteArray& installed, QByteArray& result,
                                     QString& cause)
{
    result = installed;
    const QString chosen = CIniFile(userPath).ReadString(LanguageSection, LanguageKey);
    if (chosen.isEmpty())
        return true;
    // CIniFile keeps every other line, the code and the line ends of the file it writes. The
    // scratch file stands beside the user's own: a temporary folder the user may not write (one
    // inherited from another account) must not stop a start.
    const QTemporaryDir folder(QFileInfo(userPath).absolutePath() + QStringLiteral("/.config-XXXXXX"));
    if (!folder.isValid()) {
        cause = CFileWriteError::Cause(folder.errorString());
        return false;
    }
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(installed) != installed.size() || !file.flush()) {
        cause = CFileWriteError::Reason(file);
        return false;
    }
    file.close();
    const CIniFile ini(path);
    if (!ini.SectionNames().contains(chosen, Qt::CaseInsensitive) ||
        ini.ReadString(LanguageSection, LanguageKey) == chosen)
        return true;
    return ini.WriteString(LanguageSection, LanguageKey, chosen, &cause) &&
           CRegularFile::Read(path, CFileTextDecoder::MaxTextFileBytes, result, cause);
}
