#include "model/CRoomPairing.h"

#include "model/CAdjacentRoomLink.h"
#include "model/CNodeData.h"
#include "model/CRoom.h"
#include "model/CRoomLineage.h"
#include "model/CRoomOutlines.h"
#include "model/CRoomPlaces.h"
#include "model/CStorey.h"
#include "model/CValuesWrittenOver.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "upgrade/CRoomStack.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Below it a room has no plan to be told by (a room placed and never sized has none).
constexpr double kLeastPlanArea = 0.01;
// Plans within it (relative, and absolute in m or m²) are taken as one plan.
constexpr double kPlanTolerance = 0.01;
// Records followed back no further: a record names a room of the project, so only a ring of
// rooms made in one another's places goes on for ever.
constexpr int kGenerations = 16;
constexpr int kNoKin = std::numeric_limits<int>::max();

QList<CNodeData*> NodesBelow(CNodeData& node, int type)
{
    QList<CNodeData*> found;
    node.Traverse([&](CNodeData* visited) {
        if (visited != &node && visited->Type() == type)
            found << visited;
        return false;
    });
    return found;
}

// How near of kin two rooms are: the generations between each and the nearest room both come from
// (the one itself where one was copied from the other), added; kNoKin where none is.
int Kinship(const QHash<QString, int>& a, const QHash<QString, int>& b)
{
    int nearest = kNoKin;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (const auto other = b.constFind(it.key()); other != b.cend())
            nearest = std::min(nearest, it.value() + other.value());
    return nearest;
}
} // namespace

CRoomPairing::CRoomPairing(const CNodeData& anchorNode, const CNodeData& sourceNode)
    : m_records(CRoomLineage::ProjectRecords())
{
    auto& anchor = const_cast<CNodeData&>(anchorNode);
    auto& source = const_cast<CNodeData&>(sourceNode);
    const CNodeData* placeAnchor = CRoomPlaces::AnchorOf(anchor);
    const auto rooms = [this](CNodeData& top, const CNodeData& below, const CNodeData& named) {
        QList<SRoom> list;
        for (CNodeData* room : NodesBelow(top, CRoom::TypeCode))
            list << RoomOf(*room, CRoomPlaces::PlaceBelow(below, *room), CRoomPlaces::PlaceBelow(named, *room));
        return list;
    };
    if (anchor.Type() == 1 && source.Type() == 1) {
        // Storeys of the name first, then those left in their order.
        QList<CNodeData*> own = NodesBelow(anchor, CStorey::TypeCode);
        QList<CNodeData*> theirs = NodesBelow(source, CStorey::TypeCode);
        QList<std::pair<CNodeData*, CNodeData*>> storeys;
        for (CNodeData*& storey : own)
            for (CNodeData*& other : theirs)
                if (storey && other && storey->Caption() == other->Caption()) {
                    storeys.append(std::pair{storey, other});
                    storey = other = nullptr;
                }
        own.removeAll(nullptr);
        theirs.removeAll(nullptr);
        for (qsizetype i = 0; i < own.size() && i < theirs.size(); ++i)
            storeys.append(std::pair{own[i], theirs[i]});
        for (const auto& [storey, other] : storeys) {
            m_storeys.append(std::pair<const CNodeData*, const CNodeData*>(storey, other));
            Pair(rooms(*storey, *placeAnchor, *storey), rooms(*other, source, *other), {});
        }
        return;
    }
    const QList<SRoom> own = rooms(anchor, *placeAnchor, *placeAnchor);
    const QList<SRoom> theirs = rooms(source, source, source);
    // A room of the anchor that lies right over or under a room of the source, by the floor slabs
    // and floors between them as they are before anything goes.
    QHash<int, QString> columns;
    if (anchor.Type() == CStorey::TypeCode && source.Type() == CStorey::TypeCode && &anchor != &source) {
        QHash<int, QString> places;
        for (const SRoom& room : theirs)
            places.insert(room.Node->GetElementId(), room.Place);
        const CRoomBeyond beyond = CAdjacentRoomLink::ProjectRooms();
        CDbQuery query(TDM_Project::Current().ProjectCon);
        const CRoomStack stack(beyond, CRoomBeyond::ReadLinks(query));
        for (const SRoom& room : own)
            if (const auto column = places.constFind(stack.In(room.Node->GetElementId(), source.GetElementId()));
                column != places.constEnd())
                columns.insert(room.Node->NodeId(), *column);
    }
    Pair(own, theirs, columns);
}

CRoomPairing::SRoom CRoomPairing::RoomOf(CNodeData& room, const QString& place, const QString& name) const
{
    const auto* element = dynamic_cast<const CRoom*>(room.LoadElement());
    SRoom info{&room, place, name, {}, PlanOf(room), element ? element->RoomUse : -1};
    QString key = CRoomLineage::Of(room).Key;
    for (int generation = 0; !key.isEmpty() && generation < kGenerations && !info.Kin.contains(key); ++generation) {
        info.Kin.insert(key, generation);
        key = m_records.value(key);
    }
    return info;
}

void CRoomPairing::Pair(const QList<SRoom>& own, const QList<SRoom>& theirs, const QHash<int, QString>& columns)
{
    QList<qsizetype> ownLeft;
    QList<qsizetype> theirsLeft;
    for (qsizetype i = 0; i < own.size(); ++i)
        ownLeft << i;
    for (qsizetype j = 0; j < theirs.size(); ++j)
        theirsLeft << j;
    const auto pair = [&](qsizetype i, qsizetype j, EBasis basis) {
        Add(own[i], theirs[j], basis);
        ownLeft.removeOne(i);
        theirsLeft.removeOne(j);
    };
    // Pairs that one room of each side alone makes at a step; several alike leave it to later steps.
    const auto pairSingly = [&](const auto& alike, EBasis basis) {
        for (bool paired = true; paired;) {
            paired = false;
            for (const qsizetype i : QList<qsizetype>(ownLeft)) {
                QList<qsizetype> matches;
                for (const qsizetype j : std::as_const(theirsLeft))
                    if (alike(i, j))
                        matches << j;
                if (matches.size() == 1 &&
                    std::count_if(ownLeft.cbegin(), ownLeft.cend(), [&](qsizetype k) { return alike(k, matches.first()); }) == 1) {
                    pair(i, matches.first(), basis);
                    paired = true;
                }
            }
        }
    };
    // What the rooms were copied from, the nearest kin first.
    QList<QList<int>> kinship(own.size(), QList<int>(theirs.size(), kNoKin));
    QList<int> degrees;
    for (qsizetype i = 0; i < own.size(); ++i)
        for (qsizetype j = 0; j < theirs.size(); ++j)
            if (const int kin = Kinship(own[i].Kin, theirs[j].Kin); kin != kNoKin) {
                kinship[i][j] = kin;
                if (!degrees.contains(kin))
                    degrees << kin;
            }
    std::sort(degrees.begin(), degrees.end());
    for (const int degree : std::as_const(degrees))
        pairSingly([&](qsizetype i, qsizetype j) { return kinship[i][j] == degree; }, EBasis::Record);
    for (const qsizetype i : QList<qsizetype>(ownLeft))
        for (const qsizetype j : std::as_const(theirsLeft))
            if (own[i].Name == theirs[j].Name) {
                pair(i, j, EBasis::Name);
                break;
            }
    for (const qsizetype i : QList<qsizetype>(ownLeft)) {
        const QString column = columns.value(own[i].Node->NodeId());
        for (const qsizetype j : std::as_const(theirsLeft))
            if (!column.isEmpty() && theirs[j].Place == column) {
                pair(i, j, EBasis::Slab);
                break;
            }
    }
    const auto samePlan = [&](qsizetype i, qsizetype j) {
        return own[i].Plan && theirs[j].Plan && own[i].Plan->Matches(*theirs[j].Plan);
    };
    pairSingly(samePlan, EBasis::Plan);
    // A plan two rooms share (one resized to the other's) or lost is told by the use, before the
    // order the user may have changed.
    const auto sameUse = [&](qsizetype i, qsizetype j) { return own[i].Use == theirs[j].Use; };
    pairSingly([&](qsizetype i, qsizetype j) { return sameUse(i, j) && samePlan(i, j); }, EBasis::UseAndPlan);
    pairSingly(sameUse, EBasis::Use);
    while (!ownLeft.isEmpty() && !theirsLeft.isEmpty())
        pair(ownLeft.first(), theirsLeft.first(), EBasis::Position);
}

void CRoomPairing::Add(const SRoom& own, const SRoom& theirs, EBasis basis)
{
    SPair pair{theirs.Node, theirs.Place, basis, {}};
    if (Assumed(basis)) {
        const CElementBase* target = own.Node->LoadElement();
        const CElementBase* source = theirs.Node->LoadElement();
        if (target && source)
            pair.Differs = CValuesWrittenOver::PlanAndUse(*target, *source).join(QStringLiteral("、"));
    }
    m_pairs.insert(own.Node->NodeId(), pair);
}

std::optional<CRoomPairing::SPlan> CRoomPairing::PlanOf(CNodeData& room)
{
    const auto* element = dynamic_cast<const CRoom*>(room.LoadElement());
    if (!element || element->FloorArea() < kLeastPlanArea)
        return std::nullopt;
    SPlan plan;
    plan.Area = element->FloorArea();
    if (element->IsLWInputArea == 0)
        plan.Sides = {std::min(element->Length, element->Width), std::max(element->Length, element->Width)};
    if (CRoomOutlines::Exists())
        if (const auto outline = CRoomOutlines::Current().Find(element->ID)) {
            plan.Perimeter = outline->Perimeter;
            plan.Corners = outline->Corners;
        }
    return plan;
}

bool CRoomPairing::SPlan::Matches(const SPlan& other) const
{
    const auto within = [](double a, double b) {
        return std::abs(a - b) <= std::max(kPlanTolerance * std::max(std::abs(a), std::abs(b)), kPlanTolerance);
    };
    if (!within(Area, other.Area))
        return false;
    if (Sides && other.Sides && !(within(Sides->first, other.Sides->first) && within(Sides->second, other.Sides->second)))
        return false;
    return !(Corners > 0 && other.Corners > 0) || (Corners == other.Corners && within(Perimeter, other.Perimeter));
}
