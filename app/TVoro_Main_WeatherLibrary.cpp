// The weather library editor and the workbook export of the weather library.
#include "app/TVoro_Main.h"

#include "climate/ExportWeatherToExcel.h"
#include "library/forms/TLIB_WeatherDataForm.h"
#include "model/CTreeItem.h"
#include "model/TDM_SysParam.h"
#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <QDesktopServices>
#include <QUrl>

void TVoro_Main::Action_WeatherExecute()
{
    // Offered only without a project: the weather library is the system data's.
    if (!CommitCurrentEditor())
        return;
    CTreeItem* selected = m_treeView.Selected();
    {
        TLIB_WeatherDataForm form(TDM_SysParam::Current().MaterialParamTable, this);
        form.exec();
    }
    if (selected)
        m_treeView.Select(selected);
}

void TVoro_Main::Button1Click()
{
    const QString file = CProgramFolder::Path() + QStringLiteral("气象资料数据.xlsx");
    try {
        if (ExportWeatherToExcel(TDM_SysParam::Current().WeatherData, file))
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    } catch (const Exception& e) {
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), e.Message(), 6, 1);
    }
}
