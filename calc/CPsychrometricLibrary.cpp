/*
 * Finds the library's entry on demand, keeps it for later calls, and turns its absence into a
 * refusal to start for the design types that need it.
 */
#include "calc/CPsychrometricLibrary.h"

#include "platform/core/CProgramFolder.h"
#include "platform/core/CTool.h"

#include <QDir>
#include <QLibrary>

namespace {
const QString kFileName = QStringLiteral("librozadizo.so");
} // namespace

CPsychrometricLibrary::PtRhAll CPsychrometricLibrary::Function()
{
    // The entry found in a folder stays valid for the program's life: the library is never unloaded.
    static QString foundIn;
    static PtRhAll found = nullptr;
    const QString folder = CProgramFolder::BinaryPath();
    if (found && folder == foundIn)
        return found;
    QLibrary library(CProgramFolder::ResolveIn(folder, kFileName));
    if (!library.load())
        return nullptr;
    // QLibrary's destructor does not unload, so the pointer outlives the local object. A name that
    // does not resolve stores null, which makes the next call try again.
    found = reinterpret_cast<PtRhAll>(library.resolve("ptRH_all"));
    foundIn = folder;
    return found;
}

bool CPsychrometricLibrary::NeededBy(int designType)
{
    return designType == 2 || designType == 3;
}

bool CPsychrometricLibrary::ReadyFor(int designType)
{
    // The design type is tested first, so other types never load the library.
    if (!NeededBy(designType) || Function())
        return true;
    CTool::Current().ShowMessageBox(QStringLiteral("提示"), MissingText(), 6, 1);
    return false;
}

QString CPsychrometricLibrary::MissingText()
{
    return QStringLiteral(
               "未找到%1，无法计算室外湿球温度，计算没有进行。\n它应在程序文件夹%2中，请重新安装程序。")
        .arg(kFileName, QDir::toNativeSeparators(CProgramFolder::BinaryPath()));
}
