#include "platform/core/CSettingFileMerge.h"

#include "platform/core/CGbkCodec.h"
#include "platform/core/CIniFile.h"

namespace {
QStringList PlugInNames(const QByteArray& bytes)
{
    QStringList names;
    for (QString line : CGbkCodec::DecodeUtf8OrGbk(bytes).split(QLatin1Char('\n'))) {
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
    const bool crlf = mine.contains("\r\n") || (!mine.contains('\n') && installed.contains("\r\n"));
    const QByteArray end = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const bool utf8 = mine.isEmpty() || CGbkCodec::StrictUtf8(mine).has_value();
    QByteArray result = mine;
    if (!result.isEmpty() && !result.endsWith('\n'))
        result += end;
    for (const QString& name : added)
        result += (utf8 ? name.toUtf8() : CGbkCodec::ToGbk(name)) + end;
    return result;
}

QByteArray CSettingFileMerge::LanguageKept(const QByteArray& mine, const QByteArray& installed)
{
    const QString chosen = CIniFile::ReadStringIn(mine, LanguageSection, LanguageKey);
    // CIniFile keeps every other line, the code and the line ends of the installation's file.
    if (chosen.isEmpty() || !CIniFile::SectionNamesIn(installed).contains(chosen, Qt::CaseInsensitive) ||
        CIniFile::ReadStringIn(installed, LanguageSection, LanguageKey) == chosen)
        return installed;
    return CIniFile::WithString(installed, LanguageSection, LanguageKey, chosen);
}
