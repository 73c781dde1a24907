#include "platform/core/CProgramFiles.h"

#include "platform/core/CProgramFolder.h"

#include <QDir>
#include <QFileInfo>

QStringList CProgramFiles::Missing()
{
    static const char* const files[] = {"System/Schedule_New.dat", "Project/ProjectModule.dat",
                                        "lib/Material.mdb",        "IssueData/SysData.dat",
                                        "lib/Loadformula.txt",     "lib/Loadformula_Heat.txt"};
    QStringList missing;
    for (const char* file : files)
        if (!QFileInfo(CProgramFolder::Resolve(QString::fromLatin1(file))).isFile())
            missing << QDir::toNativeSeparators(QString::fromLatin1(file));
    const QString reports = QStringLiteral("lib/Report");
    if (!QFileInfo(CProgramFolder::Resolve(reports)).isDir())
        missing << QDir::toNativeSeparators(reports);
    return missing;
}

QString CProgramFiles::MissingNote()
{
    const QStringList missing = Missing();
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("程序文件夹“%1”中缺少：%2。用到它们的功能无法使用，请重新安装程序。")
        .arg(QDir::toNativeSeparators(CProgramFolder::Path()), missing.join(QStringLiteral("、")));
}
