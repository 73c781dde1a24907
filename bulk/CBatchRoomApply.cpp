#include "bulk/CBatchRoomApply.h"

#include "bulk/CBatchAdjacentRoom.h"
#include "bulk/CBatchInputError.h"
#include "bulk/CBatchRoomInputs.h"
#include "bulk/CBatchRoomRows.h"
#include "calc/CNodeDataBuffer.h"
#include "model/CAdjacentRoomCheck.h"
#include "model/CAdjacentRoomLink.h"
#include "model/CDefaultValue.h"
#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/CFieldRanges.h"
#include "model/CFieldSwitches.h"
#include "model/CInsideWall.h"
#include "model/CLoadElement.h"
#include "model/CNodeData.h"
#include "model/COccupationFields.h"
#include "model/COutsideDoor.h"
#include "model/COutsideWindow.h"
#include "model/CRoom.h"
#include "model/CStackMending.h"
#include "model/CTreeEdit.h"
#include "model/CUntoldUseSizes.h"
#include "model/CValueRules.h"
#include "pages/CPageValueCheck.h"
#include "pages/PageDesignType.h"
#include "widgets/CNumberText.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace {
constexpr int kLightingType = 5;
constexpr int kFoodType = 25;
const QString kRoomIdColumn = QStringLiteral("AdjacentRoomID");
constexpr int kOthersType = 28;

// The crack length an outside window or door of its size input has unless one is typed; none for
// the other kinds.
std::optional<double> DefaultCrackLength(const CElementBase& element)
{
    if (const auto* window = dynamic_cast<const COutsideWindow*>(&element))
        return window->DefaultCrackLength();
    if (const auto* door = dynamic_cast<const COutsideDoor*>(&element))
        return door->DefaultCrackLength();
    return std::nullopt;
}

QString PageCaption(int type)
{
    const int page = CBatchRoomRows::PageOf(type);
    return page < 0 ? QString() : QString::fromUtf8(CBatchRoomRows::Pages()[static_cast<size_t>(page)].Caption).trimmed();
}

[[noreturn]] void Refuse(int index, const QString& what)
{
    const SBatchRow& row = CBatchRoomRows::Rows()[static_cast<size_t>(index)];
    throw CBatchInputError(
        QStringLiteral("“%1”页的“%2”%3").arg(PageCaption(row.Type), QString::fromUtf8(row.Caption), what), index);
}

// The value a ticked row writes into its column.
QVariant Value(int index, const SBatchRow& row, const SBatchRowInput& input)
{
    const QString text = input.Text.trimmed();
    switch (row.Input) {
    case EBatchInput::Number:
    case EBatchInput::WholePart: {
        const std::optional<double> value = CNumberText::ToDouble(text);
        if (!value)
            Refuse(index, QStringLiteral("中的“%1”不是数值，请输入数值后再修改。").arg(input.Text));
        if (row.Input == EBatchInput::WholePart)
            return CLoadElement::WholePart(*value);
        return *value;
    }
    case EBatchInput::Count: {
        const std::optional<int> value = CNumberText::ToInt(text);
        if (!value)
            Refuse(index, QStringLiteral("中的“%1”不是整数，请输入整数后再修改。").arg(input.Text));
        return *value;
    }
    case EBatchInput::List:
    case EBatchInput::Flag:
    case EBatchInput::ColdAir:
        if (input.Index < 0)
            Refuse(index, QStringLiteral("没有选择，请选择后再修改。"));
        if (row.Input == EBatchInput::Flag)
            return input.Index != 0 ? 1 : 0;
        if (row.Input == EBatchInput::ColdAir)
            return input.Index == 0 ? 1 : 0;
        return input.Index;
    case EBatchInput::Construction:
        if (input.Id <= 0)
            Refuse(index, QStringLiteral("没有选择材料，请选择后再修改。"));
        return input.Id;
    case EBatchInput::Schedule:
        if (input.Text.isEmpty())
            Refuse(index, QStringLiteral("没有选择时间表，请选择后再修改。"));
        return input.Text;
    case EBatchInput::Names:
        if (text.isEmpty())
            Refuse(index, QStringLiteral("没有选择房间，请点%1选择后再修改。").arg(CAdjacentRoomCheck::PickButtonText()));
        return input.Text;
    }
    return {};
}

bool Writes(const std::vector<SBatchWrite>& writes, const QString& column)
{
    for (const SBatchWrite& write : writes)
        if (write.Column == column)
            return true;
    return false;
}

// The node and every node below it, breadth first, the node first.
template <typename Visit> void BreadthFirst(CNodeData* start, Visit visit)
{
    std::deque<CNodeData*> work{start};
    while (!work.empty()) {
        CNodeData* node = work.front();
        work.pop_front();
        visit(node);
        for (int i = 0; i < node->ChildCount(); ++i)
            work.push_back(node->Child(i));
    }
}

// What an element held before the writes: its columns, and its unusual values, which are named
// only when the apply brings them in.
CBatchRoomApply::SBefore Snapshot(CElementBase& element, const CNodeData* node)
{
    return {EleAttrsReadAll(element), CPageValueCheck::Unusual(element, node)};
}

const std::vector<SBatchWrite> kNone;

// The kinds beyond which a room of the project may lie, linked by the room rows.
constexpr int kLinkedKinds[] = {13, 16, 21};

// The columns of the room beyond and of the heating option that describes it: written together,
// only onto the elements that face the room named.
bool IsNeighbourColumn(const QString& column)
{
    return column == kRoomIdColumn || column == QLatin1String("AdjacentRoomName") ||
           column == QLatin1String("AdjacentRoomStoreyName") || column == QLatin1String("AdjacentRoomStoryName") ||
           column == QLatin1String("AdjacentRoomStatus_Heating");
}

// What a ticked row of the page writes into the switch the column is read behind, as the apply
// writes it; -1 when none does.
int WrittenSwitch(const CBatchRoomInputs& inputs, int designType, int type, const QString& column)
{
    const SFieldSwitch* behind = CFieldSwitches::Find(type, column);
    if (!behind)
        return -1;
    const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SBatchRow& row = rows[static_cast<size_t>(i)];
        if (row.Type == type && inputs.At(i).Ticked && row.Offered(designType) &&
            QLatin1String(row.Attribute) == QLatin1String(behind->Switch))
            return Value(i, row, inputs.At(i)).toInt();
    }
    return -1;
}

// The value written into the column; none when the page does not write it.
std::optional<QVariant> Written(const std::vector<SBatchWrite>& writes, const QString& column)
{
    for (const SBatchWrite& write : writes)
        if (write.Column == column)
            return write.Value;
    return std::nullopt;
}
} // namespace

CBatchRoomApply::CBatchRoomApply(const CBatchRoomInputs& inputs)
{
    const int designType = PageDesignType();
    const std::vector<SBatchRow>& rows = CBatchRoomRows::Rows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SBatchRow& row = rows[static_cast<size_t>(i)];
        const SBatchRowInput& input = inputs.At(i);
        // A row the design type does not offer writes nothing, ticked or not.
        if (!input.Ticked || !row.Offered(designType))
            continue;
        const int switchIndex = row.Switch ? inputs.Row(row.Type, QString::fromLatin1(row.Switch)).Index : -1;
        const QString column = row.WrittenColumn(switchIndex);
        if (column.isEmpty())
            continue;
        std::vector<SBatchWrite>& page = m_writes[row.Type];
        const QVariant value = Value(i, row, input);
        const bool number = row.Input == EBatchInput::Number || row.Input == EBatchInput::WholePart ||
                            row.Input == EBatchInput::Count;
        if (number && !CFieldRanges::Accepts(column, value.toDouble()))
            Refuse(i, QStringLiteral("的值“%1”无效，%2，请改正后再修改。").arg(input.Text, CFieldRanges::RangeText(column)));
        page.push_back({column, value, row.Switch ? switchIndex : WrittenSwitch(inputs, designType, row.Type, column)});
        // The room named is linked by its ID, which the calculation reads.
        if (row.Input == EBatchInput::Names)
            page.push_back({kRoomIdColumn, input.Id});
        if (!row.Second)
            continue;
        const QString second = QString::fromLatin1(row.Second);
        if (row.Input == EBatchInput::Construction)
            page.push_back({second, input.Name});
        else if (row.Input == EBatchInput::Names)
            page.push_back({second, input.SecondText});
        else if (input.SecondIndex < 0)
            Refuse(i, QStringLiteral("的单位没有选择，请选择后再修改。"));
        else
            page.push_back({second, input.SecondIndex});
    }

    const std::vector<SBatchWrite>& room = Writes(CRoom::TypeCode);
    for (const char* column : {"Length", "Width", "Area", "LightingPower"})
        m_spreadLighting = m_spreadLighting || ::Writes(room, QString::fromLatin1(column));
    // Read before anything is written: a default that is no whole number refuses the apply.
    if (m_spreadLighting)
        CDefaultValue::Int(QStringLiteral("LightingPowerTo"));
    for (const SBatchWrite& write : room)
        if (write.Column == QLatin1String("IsWinter_Heat_Transfer")) {
            m_spreadWinter = true;
            m_winterFlag = write.Value.toInt() != 0;
        }
}

const std::vector<SBatchWrite>& CBatchRoomApply::Writes(int type) const
{
    const auto it = m_writes.find(type);
    return it == m_writes.end() ? kNone : it->second;
}

template <typename Element, typename Change>
void CBatchRoomApply::ChangeEach(CNodeData* room, int type, Change change)
{
    BreadthFirst(room, [&](CNodeData* node) {
        if (node->Type() != type)
            return;
        if (auto* element = dynamic_cast<Element*>(Editable(node))) {
            const SBefore before = Snapshot(*element, node);
            Store(change(*element));
            CountChange(*element, node, before);
        }
    });
}

bool CBatchRoomApply::CountChange(CElementBase& element, const CNodeData* node, const SBefore& before)
{
    if (EleAttrsReadAll(element) == before.Values)
        return false;
    for (const QString& text : CPageValueCheck::Unusual(element, node))
        if (!before.Unusual.contains(text) && !m_unusual.contains(text))
            m_unusual << text;
    // An element may be written twice (its page, then the room's lighting or winter rule).
    if (element.Type() != CRoom::TypeCode)
        m_changedElements.insert(&element);
    return true;
}

int CBatchRoomApply::Apply(const QList<CNodeData*>& rooms)
{
    if (!HasWrites())
        return 0;
    // Each element table is read once for the whole apply.
    CNodeDataBuffer rowBuffer;
    for (int kind : {16, 21})
        if (const auto caption = Written(Writes(kind), QStringLiteral("AdjacentRoomName")))
            CBatchAdjacentRoom::OneStorey(kind, rooms, caption->toString());
    m_rooms = CAdjacentRoomLink::ProjectRooms();
    // Rooms sized anew change what their storeys cover and bear: the roofs and 地面 that then
    // contradict the storeys around are asked about, those that did before left as they were kept.
    QList<const CNodeData*> storeys;
    const std::vector<SBatchWrite>& roomWrites = Writes(CRoom::TypeCode);
    if (std::any_of(roomWrites.cbegin(), roomWrites.cend(), [](const SBatchWrite& write) {
            return write.Column == QLatin1String("Length") || write.Column == QLatin1String("Width") ||
                   write.Column == QLatin1String("Area");
        }))
        for (const CNodeData* room : rooms)
            if (const CNodeData* storey = room ? room->GetStoreyNode() : nullptr;
                storey && !storeys.contains(storey))
                storeys << storey;
    CNodeData* root = storeys.isEmpty() ? nullptr : const_cast<CNodeData*>(storeys.first());
    while (root && root->Parent())
        root = root->Parent();
    const QSet<const CNodeData*> standing =
        root ? CStackMending::Misfits(*root, storeys) : QSet<const CNodeData*>();
    CTreeEdit edit;
    int written = 0;
    m_changedRooms = 0;
    m_useChanges = CUseLoadChanges();
    m_changedElements.clear();
    m_unusual.clear();
    for (CNodeData* room : rooms) {
        if (!room || room->Type() != CRoom::TypeCode)
            continue;
        bool roomChanged = false;
        if (ApplyToRoom(room, roomChanged))
            ++written;
        if (roomChanged)
            ++m_changedRooms;
    }
    if (root && !CStackMending(*root, storeys, standing).AskAndMend())
        throw Exception(QStringLiteral("楼层上下的修正未能写入工程，工程未作任何修改。"));
    edit.Commit();
    return written;
}

void CBatchRoomApply::OfferUntold()
{
    CUntoldUseSizes(m_useChanges).Offer(m_useChanges);
}

bool CBatchRoomApply::ApplyToRoom(CNodeData* room, bool& roomChanged)
{
    bool written = false;
    // What the room's elements are together, and against a room size written, is held as a page
    // holds it; what was refused before the apply is the run's to name.
    const std::optional<QString> roomRefusedBefore = CPageValueCheck::RoomElementsRefusal(room);
    const std::vector<SBatchWrite>& roomWrites = Writes(CRoom::TypeCode);
    CElementBase* roomElement = roomWrites.empty() ? nullptr : Editable(room);
    SBefore roomBefore;
    QString roomRulesBefore;
    auto* sized = dynamic_cast<CRoom*>(roomElement);
    if (roomElement) {
        roomBefore = Snapshot(*roomElement, room);
        roomRulesBefore = RoomRefusal(*roomElement);
    }
    // A use chosen is applied whole, as "应用于工程" applies it, loads it sizes added; the values
    // typed beside it are written over it.
    if (const auto use = Written(roomWrites, QStringLiteral("RoomUse"))) {
        room->KeepElementsForUndo(true);
        auto* target = dynamic_cast<CRoom*>(roomElement);
        if (!target || !target->ApplyOccupation(use->toInt(), false, COccupationFields(), &m_useChanges))
            Store(0);
    }
    // The floor the room's lamps and diners were sized for, before a size is written: after a use
    // chosen, the use's density on the floor as it was, so that a density or floor typed beside the
    // use moves the lamps the use just sized, not the first lamp typed.
    const CRoom::SFloor former = sized ? sized->Floor() : CRoom::SFloor();
    // Each element written, as it was while the room was as it was.
    struct SElementBefore
    {
        CNodeData* Node;
        CElementBase* Element;
        const std::vector<SBatchWrite>* Writes;
        SBefore Values;
        QString Refused;
        std::optional<double> Crack;
    };
    std::vector<SElementBefore> elements;
    QList<CNodeData*> below;
    room->CollectDescendants(below);
    for (CNodeData* node : below) {
        const int type = node->Type();
        if (type < 4 || type > 29 || type == kOthersType)
            continue;
        const std::vector<SBatchWrite>& writes = Writes(type);
        if (writes.empty())
            continue;
        CElementBase* element = Editable(node);
        elements.push_back({node, element, &writes, Snapshot(*element, node), ElementRefusal(*element, node),
                            DefaultCrackLength(*element)});
    }
    QList<CNodeData*> nodes;
    for (const SElementBefore& each : elements)
        nodes << each.Node;
    const SLinks links = Links(*room, nodes);

    // The room's values first, in memory: the elements written with them are held to the room's new
    // size, not to the one it had.
    if (roomElement) {
        for (const SBatchWrite& write : roomWrites)
            CFieldSwitches::Write(*roomElement, write.Column, write.Value, write.Shown);
        ApplyAreaRule(*roomElement, roomWrites);
        // Values written are held to what ties them (a density to its unit, a floor to its sizes).
        if (const QString refused = RoomRefusal(*roomElement); !refused.isEmpty() && refused != roomRulesBefore)
            throw Exception(QStringLiteral("%1：%2，工程未作任何修改。").arg(room->GetFullPath(QStringLiteral("~")), refused));
    }

    for (const SElementBefore& before : elements) {
        CElementBase& element = *before.Element;
        const auto link = links.RoomOf.find(element.Type());
        const bool linked = link != links.RoomOf.end();
        const bool takesRoom = linked && links.Facing.contains(before.Node);
        for (const SBatchWrite& write : *before.Writes)
            if (!linked || takesRoom || !IsNeighbourColumn(write.Column))
                CFieldSwitches::Write(element, write.Column,
                                      linked && write.Column == kRoomIdColumn ? link->second : write.Value,
                                      write.Shown);
        ApplyAreaRule(element, *before.Writes);
        FollowCrackLength(element, before.Crack, *before.Writes);
        // A power or a size written is held to the room's floor, as the element's page holds it.
        if (const QString refused = ElementRefusal(element, before.Node); !refused.isEmpty() && refused != before.Refused)
            throw Exception(
                QStringLiteral("%1：%2，工程未作任何修改。").arg(before.Node->GetFullPath(QStringLiteral("~")), refused));
        Store(element.UpdateRecord());
        CountChange(element, before.Node, before.Values);
        written = true;
    }

    if (m_spreadLighting && sized) {
        // The lamps and diners follow a new density or floor, as the room's page has them follow.
        std::vector<std::pair<CNodeData*, SBefore>> followers;
        BreadthFirst(room, [&](CNodeData* node) {
            if (node->Type() == kLightingType || node->Type() == kFoodType)
                followers.emplace_back(node, Snapshot(*Editable(node), node));
        });
        Store(sized->FollowArea(former, &m_useChanges) ? 1 : 0);
        for (const auto& [node, before] : followers)
            CountChange(*node->LoadElement(), node, before);
    }
    if (m_spreadWinter) {
        ChangeEach<CInsideWall>(
            room, CInsideWall::TypeCode,
            [&](CInsideWall& wall) {
                wall.Winter_Heat_Transfer = m_winterFlag;
                return wall.UpdateRecord();
            });
    }
    if (const auto refused = CPageValueCheck::RoomElementsRefusal(room); refused && refused != roomRefusedBefore)
        throw Exception(QStringLiteral("%1：%2，工程未作任何修改。").arg(room->GetFullPath(QStringLiteral("~")), *refused));
    if (roomElement) {
        Store(roomElement->UpdateRecord());
        roomChanged = CountChange(*roomElement, room, roomBefore);
        written = true;
    }
    return written;
}

CBatchRoomApply::SLinks CBatchRoomApply::Links(CNodeData& room, const QList<CNodeData*>& written) const
{
    SLinks links;
    for (int kind : kLinkedKinds) {
        const std::vector<SBatchWrite>& writes = Writes(kind);
        const auto picked = Written(writes, kRoomIdColumn);
        QList<CNodeData*> ofKind;
        for (CNodeData* node : written)
            if (node->Type() == kind)
                ofKind << node;
        if (!picked || ofKind.isEmpty())
            continue;
        const QString caption = Written(writes, QStringLiteral("AdjacentRoomName"))->toString();
        const int roomId = CBatchAdjacentRoom::For(*m_rooms, kind, room, caption, picked->toInt());
        links.RoomOf[kind] = roomId;
        links.Facing << CBatchAdjacentRoom::Facing(*m_rooms, kind, room, ofKind, roomId, caption);
    }
    return links;
}

QString CBatchRoomApply::RoomRefusal(const CElementBase& room)
{
    const auto* element = dynamic_cast<const CRoom*>(&room);
    const auto refusal =
        element ? CValueRules::RoomRefusal(*element, CValueRules::EStage::Editor, true) : std::nullopt;
    return refusal ? refusal->Message() : QString();
}

QString CBatchRoomApply::ElementRefusal(const CElementBase& element, const CNodeData* node) const
{
    if (const auto missing = CAdjacentRoomCheck::Refusal(element, node, m_rooms ? &*m_rooms : nullptr))
        return *missing;
    // Held as its page holds it: its values, the room, and a window or door with the other openings
    // of its wall.
    const auto refusal = CPageValueCheck::OwnRefusal(element, const_cast<CNodeData*>(node));
    return refusal ? *refusal : QString();
}

CElementBase* CBatchRoomApply::Editable(CNodeData* node)
{
    node->KeepElementsForUndo(false);
    CElementBase* element = node->LoadElement();
    if (!element)
        throw Exception(QStringLiteral("读取%1的数据失败，工程未作任何修改。").arg(node->GetFullPath(QStringLiteral("~"))));
    return element;
}

void CBatchRoomApply::Store(int changedRows)
{
    // The store has told the user which row; the edit rolls everything back.
    if (changedRows != 1)
        throw Exception(QStringLiteral("房间数据未能写入，工程未作任何修改。"));
}

void CBatchRoomApply::ApplyAreaRule(CElementBase& element, const std::vector<SBatchWrite>& writes)
{
    QString first;
    QString second;
    if (!CBatchRoomRows::Dimensions(element.Type(), first, second))
        return;
    const QString area = QStringLiteral("Area");
    const QString typed = QStringLiteral("IsLWInputArea");
    if (::Writes(writes, first) || ::Writes(writes, second)) {
        EleAttrsWriteColumn(element, area,
                            EleAttrsReadColumn(element, first).toDouble() * EleAttrsReadColumn(element, second).toDouble());
        EleAttrsWriteColumn(element, typed, 0);
    } else if (::Writes(writes, area)) {
        EleAttrsWriteColumn(element, typed, 1);
    }
}

void CBatchRoomApply::FollowCrackLength(CElementBase& element, std::optional<double> defaultBefore,
                                        const std::vector<SBatchWrite>& writes)
{
    const QString crack = QStringLiteral("ApertureLength");
    if (!defaultBefore || ::Writes(writes, crack) ||
        std::fabs(EleAttrsReadColumn(element, crack).toDouble() - *defaultBefore) > 1e-6)
        return;
    EleAttrsWriteColumn(element, crack, *DefaultCrackLength(element));
}
