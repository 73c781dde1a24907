#include "library/CSameNameRecord.h"

#include "model/NameTables.h"
#include "platform/core/CTool.h"

CSameNameRecord::EAnswer CSameNameRecord::Ask(int kind, const QString& library, const QString& name)
{
    const bool construction = kind >= 0 && LibraryShape(kind) == 0;
    const QString what = construction || kind < 0 ? QStringLiteral("材料") : LibraryName(kind);
    QString title = construction ? QStringLiteral("%1材料中已经存在该材料").arg(library)
                                 : QStringLiteral("%1中已经存在该%2").arg(library, what);
    if (!name.isEmpty())
        title += QStringLiteral("：“%1”").arg(name);
    constexpr int kKeep = 2;
    switch (CTool::Current().Select(title,
                                    {QStringLiteral("覆盖已有%1%2").arg(library, what),
                                     QStringLiteral("新增%1%2").arg(library, what),
                                     QStringLiteral("使用原%1%2").arg(library, what)},
                                    kKeep)) {
    case 0:
        return EAnswer::Overwrite;
    case 1:
        return EAnswer::AddNew;
    case kKeep:
        return EAnswer::Keep;
    default:
        return EAnswer::Closed;
    }
}

QString CSameNameRecord::FreeName(const QString& name, const std::function<bool(const QString&)>& taken)
{
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1 [副本%2]").arg(name).arg(n);
        if (!taken(candidate))
            return candidate;
    }
}
