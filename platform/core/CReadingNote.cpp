#include "platform/core/CReadingNote.h"

void CReadingNote::Add(const QString& text, const QString& readCode, const QString& otherCode, const QString& other)
{
    QString line = QStringLiteral("“%1”").arg(text);
    if (!readCode.isEmpty()) {
        line += QStringLiteral("按%1编码读取").arg(readCode);
        if (!other.isEmpty())
            line += QStringLiteral("（按%1编码则读作“%2”）").arg(otherCode, other);
    } else if (!other.isEmpty()) {
        line += QStringLiteral("按%1编码则读作“%2”").arg(otherCode, other);
    } else {
        return;
    }
    AddLine(line);
}

void CReadingNote::AddProblem(const QString& text, const QString& problem)
{
    AddLine(QStringLiteral("“%1”%2").arg(text, problem));
}

void CReadingNote::AddLine(const QString& line)
{
    if (m_seen.contains(line))
        return;
    m_seen.insert(line);
    if (m_named < 0 || m_first.size() < m_named)
        m_first << line;
}

QString CReadingNote::Text(const QString& file, const QString& fileCode) const
{
    if (m_seen.isEmpty())
        return QString();
    QString note = QStringLiteral("%1的文字按%2编码读取，其中").arg(file, fileCode);
    note += m_first.join(QStringLiteral("，"));
    if (m_seen.size() > m_first.size())
        note += QStringLiteral("等%1项文字").arg(m_seen.size());
    return note + QStringLiteral("。");
}
