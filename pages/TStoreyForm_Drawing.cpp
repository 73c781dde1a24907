#include "pages/TStoreyForm.h"

#include "cad/CADDealStorey.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/model/CCADAreaInfo.h"
#include "cad/model/CCADInfo.h"
#include "model/CEleAttrs.h"
#include "model/CNodeData.h"
#include "model/CStorey.h"
#include "model/NameTables.h"
#include "pages/TellPageFailure.h"
#include "platform/core/CTool.h"
#include "project/CProjectLifecycleHostBase.h"
#include "project/CStoreyDrawingImport.h"
#include "project/CSystemGlobalData.h"
#include "widgets/CSysOutputManage.h"
#include "widgets/TControlEdit.h"
#include "widgets/TellRefusedEdit.h"

#include <QDir>

namespace {
std::vector<CCADAreaInfo*> Polygons(CADDealStorey& drawn)
{
    std::vector<CCADAreaInfo*> polygons;
    for (int i = 0; i < drawn.RoomCount(); ++i)
        polygons.push_back(drawn.Room(i));
    return polygons;
}

QList<int> RoomsToDelete(CADDealStorey& drawn)
{
    QList<int> deleted;
    for (int i = 0; i < drawn.roomsToDelete.Count(); ++i)
        deleted << drawn.roomsToDelete.Get(i);
    return deleted;
}
} // namespace

void TStoreyForm::BMPButton2Click()
{
    CNodeData* node = ElementNode();
    if (!node || !CSystemGlobalData::Exists() || !CSystemGlobalData::Current().IsProjectOpen())
        return;
    // The drawing reads the storey from the project: what is typed here is stored first, and a
    // value the page refuses stops the drawing from opening.
    if (CProjectLifecycleHostBase* mainWindow = MainWindow(); mainWindow && !mainWindow->CommitCurrentEditor())
        return;
    // The model another copy traced into the file since it was read here, nothing traced here since.
    CSystemGlobalData::Current().TakeCadModelWrittenElsewhere();
    CStorey* storey = Storey();
    if (!storey)
        return;
    TellPageFailure([&] {
        const QString folder = CSystemGlobalData::Current().ProjectFolder() + QStringLiteral("CAD") + QDir::separator();
        QDir().mkpath(folder);

        TCADModelingForm window;
        window.SetStoreyName(storey->Name);
        window.SetStoreyId(storey->ID);
        window.SetRoomNumberBase(node->ChildCount() + 1);
        window.SetStoreyHeight(static_cast<float>(EleAttrReadReal(Edit_StoreyHeight->text())));
        for (int kind = CCADWallInfo::OutsideWall; kind <= CCADWallInfo::GapWall; ++kind)
            window.AddWallType(ElementTypeName(CCADWallInfo::ElementTypeOfKind(kind)), CCADWallInfo::FacesOutwards(kind));
        // The drawing names the rooms and walls as the tree does; only what is edited in it is
        // asked about, before the window closes, so that "取消" goes back to the drawing.
        window.SetProjectNames([node](CCADAreaInfo& room) { CStoreyDrawingImport::TakeProjectNames(room, *node); });
        CStoreyDrawingImport import(*node);
        window.SetConfirm([&] {
            return import.Confirm(RoomsToDelete(window.Storey()), Polygons(window.Storey()), window.OpenedRooms());
        });
        // Carried in before the window closes: refused, the drawing stays on the screen.
        window.SetApply([&] { return CarryDrawingIntoProject(window, import); });
        window.OpenStoreyDrawing(folder);
        TellUntracedRooms(*node, storey->ID);
        if (window.exec() == 1)
            KeepDrawing(window, import);
    });
}

void TStoreyForm::TellUntracedRooms(CNodeData& node, int storeyId)
{
    const QStringList rooms =
        CStoreyDrawingImport::UntracedRooms(node, CCADInfo::Global().FindStorey(storeyId));
    if (rooms.isEmpty())
        return;
    CTool::Current().ShowMessageBox(
        QStringLiteral("提示"),
        QStringLiteral(
            "本楼层已有%1个房间在图纸上没有轮廓：%2。\n在图纸上描出的房间将作为新房间加入工程，不会替换这些"
            "房间；请只描出尚未建立的房间。")
            .arg(rooms.size())
            .arg(rooms.join(QStringLiteral("、"))),
        6, 2);
}

bool TStoreyForm::CarryDrawingIntoProject(TCADModelingForm& window, CStoreyDrawingImport& import)
{
    if (!ElementNode())
        return true;
    CADDealStorey& drawn = window.Storey();
    bool carried = false;
    return TellRefusedEdit(QStringLiteral("图纸未导入"), QStringLiteral("图纸没有导入工程，工程未作修改，图纸仍在窗口中"),
                           [&] { carried = import.Run(window.StoreyName(), RoomsToDelete(drawn), Polygons(drawn)); }) &&
           carried;
}

void TStoreyForm::KeepDrawing(TCADModelingForm& window, CStoreyDrawingImport& import)
{
    if (!ElementNode())
        return;
    // The CAD model takes the storey with the room and wall IDs the import wrote back, and its
    // file with it: the rooms are in the project file already.
    window.SaveStoreyToCadInfo();
    if (CSystemGlobalData::Exists())
        CSystemGlobalData::Current().SaveCadModel();
    CSysOutputManage::Instance().AddOutputLines(SysOutputOther, import.LoadLines());
    import.Finish();
    ShowCountedRoomArea();
}
