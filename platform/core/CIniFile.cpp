#include "platform/core/CIniFile.h"

#include "platform/core/CFileCommit.h"
#include "platform/core/CFileTextDecoder.h"
#include "platform/core/CRegularFile.h"

#include <QFileInfo>

#include <functional>

namespace {
// A section header (Key empty) or a key line with the section it stands in.
struct SIniLine
{
    int Index;
    QString Section;
    QString Key;
    QString Value;
};

// One pass over the lines; a visit returning true ends it.
void ScanLines(const QStringList& lines, const std::function<bool(const SIniLine&, bool header)>& visit)
{
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const int end = line.indexOf(']');
            section = end > 0 ? line.mid(1, end - 1).trimmed() : QString();
            if (end > 0 && visit({i, section, {}, {}}, true))
                return;
            continue;
        }
        const int eq = line.indexOf('=');
        if (eq > 0 && visit({i, section, line.left(eq).trimmed(), line.mid(eq + 1).trimmed()}, false))
            return;
    }
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList ReadLines(const QString& path, QString* problem = nullptr)
{
    QString text;
    QString cause;
    if (!CFileTextDecoder::ReadTextFile(path, text, &cause)) {
        if (problem && QFileInfo::exists(path))
            *problem = cause;
        return {};
    }
    return text.split('\n');
}
} // namespace

namespace {
QString ReadFrom(const QStringList& lines, const QString& section, const QString& key, const QString& defaultValue)
{
    QString result = defaultValue;
    ScanLines(lines, [&](const SIniLine& line, bool header) {
        if (header || !SameName(line.Section, section) || !SameName(line.Key, key))
            return false;
        result = line.Value;
        return true;
    });
    return result;
}

QStringList SectionsOf(const QStringList& lines)
{
    QStringList names;
    ScanLines(lines, [&](const SIniLine& line, bool header) {
        if (header && !names.contains(line.Section, Qt::CaseInsensitive))
            names << line.Section;
        return false;
    });
    return names;
}
} // namespace

QString CIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return ReadFrom(ReadLines(m_path), section, key, defaultValue);
}

QStringList CIniFile::SectionNames() const
{
    return SectionsOf(ReadLines(m_path));
}

QString CIniFile::ReadStringIn(const QByteArray& bytes, const QString& section, const QString& key,
                               const QString& defaultValue)
{
    return ReadFrom(CFileTextDecoder::DecodeWhole(bytes).Text.split('\n'), section, key, defaultValue);
}

QStringList CIniFile::SectionNamesIn(const QByteArray& bytes)
{
    return SectionsOf(CFileTextDecoder::DecodeWhole(bytes).Text.split('\n'));
}

QHash<QString, QHash<QString, QString>> CIniFile::ReadAll(QString* problem) const
{
    QHash<QString, QHash<QString, QString>> all;
    ScanLines(ReadLines(m_path, problem), [&](const SIniLine& line, bool header) {
        QHash<QString, QString>& keys = all[line.Section.toLower()];
        if (!header && !keys.contains(line.Key.toLower()))
            keys.insert(line.Key.toLower(), line.Value);
        return false;
    });
    return all;
}

bool CIniFile::WriteString(const QString& section, const QString& key, const QString& value,
                           QString* reason) const
{
    QByteArray bytes;
    QString cause;
    const auto fail = [&] {
        if (reason)
            *reason = cause;
        return false;
    };
    if (QFileInfo::exists(m_path) &&
        !CRegularFile::Read(m_path, CFileTextDecoder::MaxTextFileBytes, bytes, cause))
        return fail();
    return CFileCommit::Write(m_path, WithString(bytes, section, key, value), cause) || fail();
}

QByteArray CIniFile::WithString(const QByteArray& bytes, const QString& section, const QString& key,
                                const QString& value)
{
    // Written back in the code it was read in, its byte-order mark kept.
    const CFileTextDecoder::SWholeText read = CFileTextDecoder::DecodeWhole(bytes);
    const QString& text = read.Text;
    const QString lineEnd = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines = text.isEmpty() ? QStringList() : text.split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    int keyLine = -1;
    int sectionEnd = -1; // the last header or key line of the section
    ScanLines(lines, [&](const SIniLine& line, bool header) {
        if (!SameName(line.Section, section))
            return false;
        if (!header && SameName(line.Key, key)) {
            keyLine = line.Index;
            return true;
        }
        sectionEnd = line.Index;
        return false;
    });
    const QString entry = key + '=' + value;
    if (keyLine >= 0) {
        const QString old = lines.at(keyLine);
        lines[keyLine] = old.left(old.indexOf('=')).trimmed() + '=' + value;
    } else if (sectionEnd >= 0) {
        lines.insert(sectionEnd + 1, entry);
    } else {
        lines << '[' + section + ']' << entry;
    }

    const QString written = lines.join(lineEnd) + lineEnd;
    return CFileTextDecoder::EncodeWhole(written, read.Code);
}
