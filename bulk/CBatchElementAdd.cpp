#include "bulk/CBatchElementAdd.h"

#include "model/CCopiedNeighbours.h"
#include "model/CEnvelopeElement.h"
#include "model/CMissingValues.h"
#include "model/CNodeData.h"
#include "model/CPeople.h"
#include "model/CRoom.h"
#include "model/CRoomNodeCheck.h"
#include "model/CTreeEdit.h"
#include "model/ElementArea.h"
#include "model/NameTables.h"
#include "model/TDM_Project.h"
#include "platform/core/CTool.h"
#include "platform/core/CWaitingNotice.h"

#include <QStringList>


namespace {
constexpr int kSameAsRoom = 2;
// Rooms named in one message; the rest are counted.
constexpr int kNamedAtMost = 10;

// The paths, the first of them named and the rest counted, a line each.
QString NamedPaths(QStringList paths)
{
    const qsizetype total = paths.size();
    if (total > kNamedAtMost) {
        paths = paths.mid(0, kNamedAtMost);
        paths << QStringLiteral("……共%1个").arg(total);
    }
    return paths.join(QLatin1Char('\n'));
}

// The floor area of the room an element under the parent belongs to: the parent itself or the
// room above it (the wall of a window).
double RoomFloorAreaAt(CNodeData& parent)
{
    const CElementBase* element =
        parent.Type() == CRoom::TypeCode ? parent.LoadElement() : parent.AncestorElement(CRoom::TypeCode);
    const auto* room = dynamic_cast<const CRoom*>(element);
    return room ? room->FloorArea() : 0.0;
}
} // namespace

QString CBatchElementAdd::AddedNotice(int type, int added)
{
    const QString what = QStringLiteral(" [%1]，共%2个").arg(ElementTypeName(type)).arg(added);
    const QString project = TDM_Project::Exists() ? TDM_Project::Current().ProjectCon.FileName() : QString();
    return CWaitingNotice::Of(project, QStringLiteral("成功添加") + what, QStringLiteral("已添加") + what);
}

int CBatchElementAdd::AddUnder(const QList<CNodeData*>& parents, int type, const CElementBase& templateElement)
{
    if (parents.isEmpty())
        return 0;
    // A value the template lacks would be written into every element added as one.
    if (const auto missing = CMissingValues::Of(templateElement, ElementTypeName(type))) {
        CTool::Current().ShowMessage(QStringLiteral("%1，未添加。").arg(*missing));
        return 0;
    }
    CProgressScope progress(500, QStringLiteral("正在添加数据......"));
    // The rooms the elements go into, as the value rules held them before.
    QList<CNodeData*> rooms;
    QStringList refusedBefore;
    for (CNodeData* parent : parents) {
        CNodeData* room = !parent || parent->Type() == CRoom::TypeCode ? parent : parent->GetRoomNode();
        if (room && !rooms.contains(room)) {
            rooms << room;
            refusedBefore << CRoomNodeCheck::MessageOf(CRoomNodeCheck::Refusal(*room));
        }
    }
    CTreeEdit edit;
    CCopiedNeighbours neighbours;
    int created = 0;
    for (CNodeData* parent : parents) {
        CNodeData* child = parent ? parent->CreateChild(type, QString(), &templateElement, 0) : nullptr;
        if (!child)
            return 0;
        neighbours.AddElement(templateElement, *child);
        ++created;
        progress.Step();
    }
    if (!neighbours.Link())
        return 0;
    for (qsizetype i = 0; i < rooms.size(); ++i)
        if (const auto refusal = CRoomNodeCheck::Refusal(*rooms[i]); refusal && refusal->Message() != refusedBefore[i]) {
            CTool::Current().ShowMessage(QStringLiteral("%1，未添加。").arg(refusal->Text()));
            return 0;
        }
    edit.Commit();
    if (!neighbours.LeftByName().isEmpty())
        CTool::Current().ShowMessage(CCopiedNeighbours::Notice(neighbours.LeftByName()));
    return created;
}

CBatchElementAdd::EZeroArea CBatchElementAdd::ZeroAreaOf(const CElementBase& templateElement)
{
    const auto* sized = dynamic_cast<const CEnvelopeElement*>(&templateElement);
    if (!sized)
        return EZeroArea::None;
    // Openings count their quantity: none of them is no area either.
    bool whole = false;
    const int quantity = templateElement.GetAttribute(QStringLiteral("Quantity")).toInt(&whole);
    if ((whole && quantity <= 0) ||
        (sized->IsLWInputArea != kSameAsRoom &&
         ElementArea(sized->IsLWInputArea, sized->Length, sized->SecondSize(), sized->Area, 0.0) <= 0))
        return EZeroArea::Sizes;
    return sized->IsLWInputArea == kSameAsRoom ? EZeroArea::SameAsRoom : EZeroArea::None;
}

bool CBatchElementAdd::AcceptZeroArea(const QList<CNodeData*>& parents, int type, const CElementBase& templateElement)
{
    const QString kind = ElementTypeName(type);
    QString why;
    switch (ZeroAreaOf(templateElement)) {
    case EZeroArea::None:
        return true;
    case EZeroArea::Sizes:
        why = QStringLiteral("要添加的[%1]面积为0 m²：尚未输入尺寸、面积或数量。").arg(kind);
        break;
    case EZeroArea::SameAsRoom: {
        QStringList bare;
        for (CNodeData* parent : parents)
            if (parent && RoomFloorAreaAt(*parent) <= 0)
                bare << parent->GetFullPath(QStringLiteral("~"));
        if (bare.isEmpty())
            return true;
        why = QStringLiteral("以下节点所在的房间面积为0 m²，取“同房间面积”的[%1]也将是0 m²：\n%2").arg(kind, NamedPaths(bare));
        break;
    }
    }
    return AskAddingZeroArea(why);
}

bool CBatchElementAdd::AskAddingZeroArea(const QString& why)
{
    return CTool::Current().ShowMessageBox(QStringLiteral("面积为0"), why + QStringLiteral("\n是否仍要添加？"), 9, 0,
                                           QStringLiteral("是"), QStringLiteral("否"), 2) == 6;
}

bool CBatchElementAdd::AcceptSecondOfKind(const QList<CNodeData*>& parents, int type)
{
    if (!CRoom::IsUseLoadType(type))
        return true;
    QStringList holding;
    for (CNodeData* parent : parents) {
        if (!parent || parent->Type() != CRoom::TypeCode)
            continue;
        if (parent->FindNodeByCaption(type, QString()))
            holding << parent->GetFullPath(QStringLiteral("~"));
    }
    if (holding.isEmpty())
        return true;
    const QString kind = ElementTypeName(type);
    // People add no load of their own: they share the room's persons.
    const QString counted = type == CPeople::TypeCode
                                ? QStringLiteral("房间的人数由它们均分，各按其劳动类型、群集系数和时间表计算")
                                : QStringLiteral("两个都计入房间的负荷");
    return CTool::Current().ShowMessageBox(
               QStringLiteral("已有[%1]").arg(kind),
               QStringLiteral("以下房间已有[%1]，再添加一个，%2：\n%3\n是否仍要添加？").arg(kind, counted, NamedPaths(holding)),
               9, 0, QStringLiteral("是"), QStringLiteral("否"), 2) == 6;
}
