#include "model/ProjectWritesLanded.h"

#include "model/CProjectData.h"
#include "model/TDM_Project.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingWritesFirst.h"

bool ProjectWritesLanded(const QString& road)
{
    if (!TDM_Project::Exists() || !TDM_Project::Current().ProjectCon.IsOpen())
        return true;
    try {
        CWaitingWritesFirst::LandElsewhere(TDM_Project::Current().ProjectCon.FileName(), road);
        // What another copy wrote into the project's settings (工程概况 among them) is what the road reads.
        if (CProjectData::Exists())
            CProjectData::Current().TakeWrittenElsewhere();
        return true;
    } catch (const CWritesWaitFirst& waiting) {
        if (CTool::Exists())
            CTool::Current().ShowMessageBox(QStringLiteral("错误"), waiting.Message(), 6, 1);
        return false;
    }
}
