// The New-project command and the template command of the main window.
#include "app/TNewModuleForm.h"
#include "app/TNewProject.h"
#include "app/TVoro_Main.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "project/CNewProjectMaker.h"
#include "project/CProjectTemplates.h"
#include "project/CSystemGlobalData.h"
#include "widgets/ModalResult.h"
#include "widgets/TControlEdit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

void TVoro_Main::Action_NewProjectExecute()
{
    TNewProject dialog(this);
    dialog.SaveLocation = CNewProjectMaker::DefaultLocation();
    // A project that cannot be made is told while the dialog still holds what was typed.
    dialog.Accepting = [](const CNewProjectRequest& request) { return CNewProjectMaker::MayCreate(request); };
    CNewProjectMaker::Result result = CNewProjectMaker::Result::Refused;
    // Refused once the dialog closed (the old project kept at "否", its backup or the new file not
    // written: a full disk), the dialog comes back with what was typed, for another name or place.
    while (result == CNewProjectMaker::Result::Refused) {
        if (dialog.exec() != mrOk)
            return;
        if (QAction* check = Action(QStringLiteral("N31")))
            check->setEnabled(true);
        // The open project closes: its page is committed, or let go, before anything is made.
        if (!CSystemGlobalData::Current().CloseOpenPage())
            return;
        try {
            result = CNewProjectMaker::Create(dialog.Request(),
                                              [&dialog](CProjectData& data) { dialog.GetProjectData(data); });
        } catch (const Exception& failure) {
            CTool::Current().ShowMessageBox(QStringLiteral("错误"), failure.Message(), 6, 1);
        }
        if (result == CNewProjectMaker::Result::Refused)
            ShowElementEditor(m_treeView.Selected());
    }
    if (result == CNewProjectMaker::Result::Blank)
        Action_WeatherParamInputExecute();
    TreeWidget()->expandAll();
}

void TVoro_Main::Action_MakeCurrentProjectToModuleExecute()
{
    CSystemGlobalData& global = CSystemGlobalData::Current();
    if (!global.IsProjectOpen())
        return;
    TNewModuleForm form(this);
    for (;;) {
        if (form.exec() != mrOk)
            return;
        const QString name = form.Edit1->text();
        if (!CProjectTemplates::Exists(name))
            break;
        CTool::Current().ShowMessage(QStringLiteral("重名，请重新输入!!!"));
    }
    if (!CommitCurrentEditor())
        return;
    QString message;
    if (!CProjectTemplates::Make(form.Edit1->text(), global.ProjectFilePath(), message)) {
        if (!message.isEmpty())
            CTool::Current().ShowMessageBox(QStringLiteral("错误"), message, 6, 1);
        return;
    }
    CTool::Current().ShowMessageBox(QStringLiteral("成功"), QStringLiteral("已经成功将当前工程保存为模板"), 6,
                                    2);
}
