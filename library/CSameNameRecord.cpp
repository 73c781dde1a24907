#include "library/CSameNameRecord.h"

#include "model/NameTables.h"
#include "platform/core/CTool.h"

#include <array>

CSameNameRecord::CSameNameRecord(int kind, const QString& library) : m_kind(kind), m_library(library) {}

CSameNameRecord::EAnswer CSameNameRecord::Ask(const QString& name, bool moreFollow)
{
    if (m_forRest)
        return *m_forRest;
    const bool construction = m_kind >= 0 && LibraryShape(m_kind) == 0;
    const QString what = construction || m_kind < 0 ? QStringLiteral("材料") : LibraryName(m_kind);
    QString title = construction ? QStringLiteral("%1材料中已经存在该材料").arg(m_library)
                                 : QStringLiteral("%1中已经存在该%2").arg(m_library, what);
    if (!name.isEmpty())
        title += QStringLiteral("：“%1”").arg(name);
    constexpr std::array<EAnswer, 3> answers{EAnswer::Overwrite, EAnswer::AddNew, EAnswer::Keep};
    QStringList options{QStringLiteral("覆盖已有%1%2").arg(m_library, what),
                        QStringLiteral("新增%1%2").arg(m_library, what),
                        QStringLiteral("使用原%1%2").arg(m_library, what)};
    if (moreFollow)
        for (int k = 0; k < 3; ++k)
            options << options.at(k) + QStringLiteral("（其余同名的也照此处理）");
    // The record alone is kept by Enter: an answer for the rest is chosen, never defaulted.
    constexpr int kKeep = 2;
    const int chosen = CTool::Current().Select(title, options, kKeep);
    if (chosen < 0 || chosen >= options.size())
        return EAnswer::Closed;
    const EAnswer answer = answers.at(static_cast<std::size_t>(chosen % 3));
    if (chosen >= 3)
        m_forRest = answer;
    return answer;
}

CSameNameRecord::EAnswer CSameNameRecord::Ask(int kind, const QString& library, const QString& name)
{
    return CSameNameRecord(kind, library).Ask(name, false);
}

QString CSameNameRecord::FreeName(const QString& name, const std::function<bool(const QString&)>& taken)
{
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1 [副本%2]").arg(name).arg(n);
        if (!taken(candidate))
            return candidate;
    }
}
