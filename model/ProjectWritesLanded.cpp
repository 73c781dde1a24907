#include "model/ProjectWritesLanded.h"

#include "model/CNodeData.h"
#include "model/CProjectData.h"
#include "model/CRowWrittenElsewhere.h"
#include "model/CTreeWrittenElsewhere.h"
#include "model/CTreeView2DB.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "model/TInitalizationManage.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"

bool ProjectWritesLanded(const QString& road)
{
    if (!TDM_Project::Exists() || !TDM_Project::Current().ProjectCon.IsOpen())
        return true;
    try {
        CWaitingWritesFirst::LandElsewhere(TDM_Project::Current().ProjectCon.FileName(), road);
    } catch (const CWritesWaitFirst& waiting) {
        if (CTool::Exists())
            CTool::Current().ShowMessageBox(QStringLiteral("错误"), waiting.Message(), 6, 1);
        return false;
    }
    // What another copy wrote into the project's settings (工程概况 among them) is what the road reads,
    // and so is what it wrote into the rows of the elements this program holds loaded.
    if (CTreeView2DB::Exists()) {
        CNodeData& root = CTreeView2DB::Current().Root();
        // The tree held here is what the road goes through: one another copy changed would leave out
        // the rooms it added and take those it deleted.
        if (const QStringList changes = CTreeWrittenElsewhere::Changes(root); !changes.isEmpty()) {
            if (CTool::Exists())
                CTool::Current().ShowMessageBox(
                    QStringLiteral("工程已在别处修改"),
                    QStringLiteral("另一个运行中的本程序（或其它程序）在这里读入工程之后改动了工程树：\n%1\n\n"
                                   "这里的工程树已不是文件中的样子，%2没有进行。请重新打开工程（工程项目 › 打开工程）后再%2。")
                        .arg(changes.join(QLatin1Char('\n')), road),
                    6, 1);
            return false;
        }
        CRowWrittenElsewhere::TakeLoaded(root);
    }
    // So are the project's default values (参数初始化), which the runs read from memory.
    if (TInitalizationManage::Exists())
        TInitalizationManage::Current().LoadAgainIfWritten();
    if (!CProjectData::Exists())
        return true;
    CProjectData& settings = CProjectData::Current();
    const int shown = settings.DesignType;
    settings.TakeWrittenElsewhere();
    if (settings.DesignType == shown)
        return true;
    // The user asked for a road of the type on show; the window turns to the other's.
    if (CTool::Exists())
        CTool::Current().ShowMessageBox(
            QStringLiteral("设计类型"),
            QStringLiteral("另一个运行中的本程序（或其它程序）已把工程的设计类型改为“%1”，这里原为“%2”。\n"
                           "这里也已改为“%1”，%3没有进行；请确认设计类型后再%3。")
                .arg(DesignTypeName(settings.DesignType), DesignTypeName(shown), road),
            6, 1);
    return false;
}
