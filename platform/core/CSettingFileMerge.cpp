#include "platform/core/CSettingFileMerge.h"

#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CIniFile.h"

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
// What the language manager starts in when no language is chosen.
const QString OwnLanguage = QStringLiteral("cn");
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

QByteArray CSettingFileMerge::LanguageKept(const QByteArray& mine, const QByteArray& installed)
{
    const QStringList offered = CIniFile::SectionNamesIn(installed);
    QString chosen = CIniFile::ReadStringIn(mine, LanguageSection, LanguageKey);
    if (chosen.isEmpty() || !offered.contains(chosen, Qt::CaseInsensitive))
        chosen = OwnLanguage;
    // CIniFile keeps every other line, the code and the line ends of the installation's file.
    if (!offered.contains(chosen, Qt::CaseInsensitive) ||
        CIniFile::ReadStringIn(installed, LanguageSection, LanguageKey) == chosen)
        return installed;
    return CIniFile::WithString(installed, LanguageSection, LanguageKey, chosen);
}
