#include "platform/core/CProgramFiles.h"

#include "platform/core/CProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
QStringList MissingIn(const QString& folder)
{
    static const char* const files[] = {"System/Schedule_New.dat", "Project/ProjectModule.dat",
                                        "lib/Material.mdb",        "IssueData/SysData.dat",
                                        "lib/Loadformula.txt",     "lib/Loadformula_Heat.txt",
                                        "lib/Loadformula_Index.txt"};
    QStringList missing;
    for (const char* file : files)
        if (!QFileInfo(CProgramFolder::ResolveIn(folder, QString::fromLatin1(file))).isFile())
            missing << QDir::toNativeSeparators(QString::fromLatin1(file));
    const QString reports = QStringLiteral("lib/Report");
    if (!QFileInfo(CProgramFolder::ResolveIn(folder, reports)).isDir())
        missing << QDir::toNativeSeparators(reports);
    return missing;
}
} // namespace

QStringList CProgramFiles::Missing()
{
    return MissingIn(CProgramFolder::Path());
}

QString CProgramFiles::MissingNote()
{
    const QStringList missing = Missing();
    if (missing.isEmpty())
        return QString();
    const QString data = QDir::toNativeSeparators(CProgramFolder::Path());
    const QString program = QDir::toNativeSeparators(CProgramFolder::BinaryPath());
    if (QDir::cleanPath(CProgramFolder::Path()) == QDir::cleanPath(CProgramFolder::BinaryPath()))
        return QStringLiteral("程序文件夹“%1”中缺少：%2。用到它们的功能无法使用，请重新安装程序。")
            .arg(data, missing.join(QStringLiteral("、")));
    // The data are the user's copy: a file the installation holds is taken into it again at the
    // next start; one it lacks too only a new installation brings.
    QStringList installed;
    const QStringList lacking = MissingIn(CProgramFolder::BinaryPath());
    for (const QString& file : missing)
        if (!lacking.contains(file))
            installed << file;
    if (installed.isEmpty())
        return QStringLiteral("用户数据目录“%1”中缺少：%2，程序文件夹“%3”中也没有。用到它们的功能无法使用，请重新安装程序。")
            .arg(data, missing.join(QStringLiteral("、")), program);
    return QStringLiteral("用户数据目录“%1”中缺少：%2。用到它们的功能无法使用，重新启动程序时将从程序文件夹“%3”恢复。")
        .arg(data, missing.join(QStringLiteral("、")), program);
}
