// The files beside the open project that the program reads whole at opening and writes whole: the
// CAD model and the operating schemes. Each is written only where this program changed what it
// holds of it, so that a copy of the program that changed nothing leaves what another wrote.
#include "project/CSystemGlobalData.h"

#include "cad/model/CADInfoFile.h"
#include "cad/model/CCADInfo.h"
#include "model/CTreeView2DB.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "project/CProjectLifecycleHostBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

int CSystemGlobalData::ReadCadModel()
{
    CTreeView2DB& tree = CTreeView2DB::Current();
    // Drawings made before walls carried their node find them through the loaded tree.
    const auto resolver = [&tree](int elementType, int elementId) {
        CNodeData* node = tree.Root().FindNode(elementType, elementId);
        return node ? node->NodeId() : -1;
    };
    const QString file = CadFileName(m_projectFilePath);
    const int read = LoadCadInfoFile(CCADInfo::Global(), file, resolver);
    if (read != 0)
        m_cadFile.Known(file, CadInfoFileBytes(CCADInfo::Global()));
    else
        m_cadFile.Forget();
    return read;
}

void CSystemGlobalData::TakeCadModelWrittenElsewhere()
{
    if (!IsProjectOpen() || !m_loaded)
        return;
    const QString file = CadFileName(m_projectFilePath);
    if (m_cadFile.WrittenElsewhere(file, CadInfoFileBytes(CCADInfo::Global())) && QFileInfo::exists(file) &&
        ReadCadModel() == 0)
        CTool::Current().ShowMessageBox(QStringLiteral("错误"), CCADInfo::Global().LoadError(), 6, 1);
}

QString CSystemGlobalData::WriteCadModel()
{
    const QString file = CadFileName(m_projectFilePath);
    switch (m_cadFile.Decide(file, CadInfoFileBytes(CCADInfo::Global()))) {
    case CWholeFileSave::EDecision::Unchanged:
        return QString();
    case CWholeFileSave::EDecision::Kept:
        // What the file holds is what the program holds from now on.
        if (ReadCadModel() != 0)
            SayOfSave(QStringLiteral("CAD模型文件%1保留了另一处写入的内容，这里对CAD模型的修改没有写入。")
                          .arg(QDir::toNativeSeparators(file)));
        else
            SayOfSave(CCADInfo::Global().LoadError());
        return QString();
    case CWholeFileSave::EDecision::Write:
        break;
    }
    QString message, notice;
    try {
        if (SaveCadInfoFile(CCADInfo::Global(), file, &message, &notice) == 0)
            return message;
    } catch (const Exception& e) {
        return e.Message();
    }
    // Said once: the file now holds its texts in the code named.
    if (!notice.isEmpty()) {
        CCADInfo::Global().Guessed().Clear();
        SayOfSave(notice);
    }
    m_cadFile.Known(file, CadInfoFileBytes(CCADInfo::Global()));
    return QString();
}

void CSystemGlobalData::SaveCadModel()
{
    if (!IsProjectOpen() || !m_loaded)
        return;
    if (const QString failure = WriteCadModel(); !failure.isEmpty())
        CTool::Current().ShowMessageBox(
            QStringLiteral("错误"),
            failure + QStringLiteral("\n房间已经加入工程；CAD模型中它们的轮廓将在工程下次保存成功时写入。"), 6, 1);
}

void CSystemGlobalData::SaveRunSchemes()
{
    if (!IsProjectOpen() || !m_loaded)
        return;
    const QString project = m_dataHost.ProjectFilePath();
    if (project.isEmpty())
        return;
    try {
        m_dataHost.SaveRunSchemeFile(CProjectData::RunFileName(project));
    } catch (const Exception& e) {
        CTool::Current().ShowMessageBox(
            QStringLiteral("错误"),
            e.Message() + QStringLiteral("\n运行方案已在程序中更改；运行方案文件将在工程下次保存成功时写入。"), 6, 1);
    }
}

void CSystemGlobalData::TakeRunSchemesWrittenElsewhere()
{
    if (!IsProjectOpen() || !m_loaded || !m_host || !m_failedRunFile.isEmpty())
        return;
    const QString file = CProjectData::RunFileName(m_projectFilePath);
    if (!m_runFile.WrittenElsewhere(file, m_host->RunSchemeBytes()) || !QFileInfo::exists(file))
        return;
    m_dataHost.ClearRunSchemes();
    m_dataHost.LoadRunSchemeFile(file);
}

QString CSystemGlobalData::CDataHost::ProjectFilePath() const
{
    if (!m_owner.m_failedRunFile.isEmpty())
        return QString();
    return m_owner.m_projectFilePath;
}

void CSystemGlobalData::CDataHost::ShowCoordinateMode(bool relative)
{
    if (m_owner.m_host)
        m_owner.m_host->ShowCoordinateMode(relative);
}

void CSystemGlobalData::CDataHost::DesignTypeTaken(int designType)
{
    // The window is laid out anew for the type once the command that took it (a run's check, a
    // save) is over: it may hold the tree's items meanwhile.
    CSystemGlobalData* owner = &m_owner;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [owner, designType] {
            if (CSystemGlobalData::Exists() && &CSystemGlobalData::Current() == owner && owner->IsProjectOpen() &&
                owner->ProjectData().DesignType == designType)
                owner->SetDesignType(designType);
        },
        Qt::QueuedConnection);
}

void CSystemGlobalData::CDataHost::ClearRunSchemes()
{
    if (!m_owner.m_host)
        return;
    m_owner.m_host->ClearRunSchemes();
    // No scheme file read: one there now is another program's.
    if (!m_owner.m_projectFilePath.isEmpty())
        m_owner.m_runFile.Known(CProjectData::RunFileName(m_owner.m_projectFilePath), m_owner.m_host->RunSchemeBytes());
}

void CSystemGlobalData::CDataHost::LoadRunSchemeFile(const QString& fileName)
{
    if (!m_owner.m_host)
        return;
    QString message;
    if (!m_owner.m_host->LoadRunSchemeFile(fileName, message)) {
        m_owner.m_failedRunFile = fileName;
        m_owner.m_runFile.Forget();
        if (!message.isEmpty())
            m_owner.ShowMessage(message);
        return;
    }
    m_owner.m_runFile.Known(fileName, m_owner.m_host->RunSchemeBytes());
}

void CSystemGlobalData::CDataHost::SaveRunSchemeFile(const QString& fileName)
{
    if (!m_owner.m_host || fileName == m_owner.m_failedRunFile)
        return;
    switch (m_owner.m_runFile.Decide(fileName, m_owner.m_host->RunSchemeBytes())) {
    case CWholeFileSave::EDecision::Unchanged:
        return;
    case CWholeFileSave::EDecision::Kept:
        // What the file holds is what the program holds from now on.
        m_owner.m_host->ClearRunSchemes();
        LoadRunSchemeFile(fileName);
        m_owner.SayOfSave(QStringLiteral("运行方案文件%1保留了另一处写入的内容，这里对运行方案的修改没有写入。")
                              .arg(QDir::toNativeSeparators(fileName)));
        return;
    case CWholeFileSave::EDecision::Write:
        break;
    }
    m_owner.SayOfSave(m_owner.m_host->SaveRunSchemeFile(fileName));
    m_owner.m_runFile.Known(fileName, m_owner.m_host->RunSchemeBytes());
}
