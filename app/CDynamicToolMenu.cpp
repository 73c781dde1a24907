#include "app/CDynamicToolMenu.h"

#include "platform/core/CIniFile.h"
#include "platform/core/CProgramFolder.h"

#include <QAction>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QProcess>

QList<CDynamicToolMenu::STool> CDynamicToolMenu::ReadTools(QString* problem)
{
    const QString folder = CProgramFolder::Resolve(QStringLiteral("CustomTool"));
    const QString path = folder + QStringLiteral("/Param.ini");
    // One read of the file, and only the sections it holds: Count may be anything a user typed.
    QString cause;
    const auto sections = CIniFile(path).ReadAll(&cause);
    if (!cause.isEmpty() && problem)
        *problem = QStringLiteral("自定义工具文件%1未读取：%2").arg(QDir::toNativeSeparators(path), cause);
    const int count = sections.value(QStringLiteral("tools")).value(QStringLiteral("count")).toInt();
    QMap<int, QHash<QString, QString>> numbered;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        bool ok = false;
        const int number = it.key().toInt(&ok);
        if (ok && number >= 1 && number <= count && QString::number(number) == it.key())
            numbered.insert(number, it.value());
    }
    QList<STool> tools;
    for (const QHash<QString, QString>& keys : std::as_const(numbered)) {
        STool tool{keys.value(QStringLiteral("name")), keys.value(QStringLiteral("exepath"))};
        tool.Path.replace(QStringLiteral("[TOOLPATH]"), folder, Qt::CaseSensitive);
        if (!tool.Name.isEmpty() && QFileInfo(tool.Path).isFile())
            tools << tool;
    }
    return tools;
}

CDynamicToolMenu::CDynamicToolMenu(QMenu* parent, QString* problem)
{
    const QFileIconProvider icons;
    for (const STool& tool : ReadTools(problem)) {
        QPixmap picture(32, 32);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.drawPixmap(1, 1, icons.icon(QFileInfo(tool.Path)).pixmap(16, 16));
        }
        QAction* entry = parent->addAction(QIcon(picture), tool.Name);
        entry->setStatusTip(tool.Path);
        entry->setToolTip(tool.Path);
        QObject::connect(entry, &QAction::triggered, entry, [entry] { ToolItemClick(entry->statusTip()); });
    }
}

void CDynamicToolMenu::ToolItemClick(const QString& hint)
{
    QProcess::startDetached(hint, {});
}
