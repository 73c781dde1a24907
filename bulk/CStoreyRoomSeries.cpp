/*
 * Makes storeys and rooms in bulk within one tree edit. CreateStoreys and CreateRooms follow the
 * same path: clear the load record, open the progress window and the edit, delete what is
 * replaced, create, hand over the places, ask about the storeys above and below, and commit last.
 * AddStorey ends in AddRooms, so rooms are filled in the same way on both routes. A false from a
 * helper goes straight up and leaves before the commit.
 */
#include "bulk/CStoreyRoomSeries.h"

#include "bulk/CBatchElementAdd.h"
#include "model/CElementBase.h"
#include "model/CElementManage.h"
#include "model/CNodeData.h"
#include "model/CNodeDeletion.h"
#include "model/CRoom.h"
#include "model/CStackMending.h"
#include "model/CStorey.h"
#include "model/CTreeEdit.h"
#include "model/NameTables.h"
#include "platform/core/CTool.h"

#include <QSet>
#include <QtGlobal>
#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The caller multiplies in 64 bits because the product can exceed an int. Where int has 32 bits,
// 3,000,000,000 rooms become 2,147,483,647 here, and a negative product becomes 0.
int ProgressTotal(qint64 rooms)
{
    return static_cast<int>(std::clamp<qint64>(rooms, 0, std::numeric_limits<int>::max()));
}
} // namespace

bool CStoreyRoomSeries::CreateStoreys(CNodeData& building)
{
    m_useLoads = CUseLoadChanges();
    CProgressScope progress(ProgressTotal((qint64(BelowCount) + AboveCount) * RoomCount),
                            QString::fromUtf8(ProgressTitle));
    // Opened before the replacement runs, so that the deletion belongs to the same edit as the new
    // nodes.
    CTreeEdit edit;
    if (Replaced && !Replaced->Run())
        return false;
    // Taken after the replacement has run, so it holds just the children that stay; whatever is
    // missing from it later was made by this run.
    QSet<const CNodeData*> before;
    for (int i = 0; i < building.ChildCount(); ++i)
        before.insert(building.Child(i));
    // The base of below-ground storeys is never empty, so they never take the type's own name.
    const QString below = StoreyPrefix + QLatin1Char('-');
    // The below-ground storeys come first, the order Places uses too.
    for (int i = 0; i < BelowCount; ++i)
        if (!AddStorey(building, below, true, progress))
            return false;
    for (int i = 0; i < AboveCount; ++i)
        if (!AddStorey(building, StoreyPrefix, false, progress))
            return false;
    if (Replaced && !Replaced->TakePlaces(building))
        return false;
    // Common elements go to every storey: the roofs under the storeys over them and the 地面 upstairs
    // are asked about.
    QList<const CNodeData*> added;
    // The building may hold children of other types, so being new is not enough: the type is
    // checked as well.
    for (int i = 0; i < building.ChildCount(); ++i)
        if (!before.contains(building.Child(i)) && building.Child(i)->Type() == CStorey::TypeCode)
            added << building.Child(i);
    CNodeData* root = &building;
    while (root->Parent())
        root = root->Parent();
    CStackMending mending(*root, added);
    if (!mending.AskAndMend())
        return false;
    edit.Commit();
    return true;
}

bool CStoreyRoomSeries::CreateRooms(CNodeData& storey)
{
    m_useLoads = CUseLoadChanges();
    CProgressScope progress(RoomCount, QString::fromUtf8(ProgressTitle));
    CTreeEdit edit;
    if (Replaced && !Replaced->Run())
        return false;
    if (!AddRooms(storey, progress))
        return false;
    if (Replaced && !Replaced->TakePlaces(storey))
        return false;
    // The new rooms' roofs under the storey over them and their 地面 upstairs are asked about, and so
    // is what the storeys around now stand on and under.
    CNodeData* root = &storey;
    while (root->Parent())
        root = root->Parent();
    // The rooms may go under a node that is not a storey itself; the storey around it is used
    // then, and with none the mending is left out.
    const CNodeData* at = storey.Type() == CStorey::TypeCode ? &storey : storey.GetStoreyNode();
    if (at && !CStackMending(*root, {at}).AskAndMend())
        return false;
    edit.Commit();
    return true;
}

QStringList CStoreyRoomSeries::Places(bool storeys) const
{
    QStringList rooms;
    // Numbers run from 1 without gaps because the parent counts as emptied. With RoomCount 12 the
    // width is 2, so the first room ends in 01 and the last in 12.
    for (int i = 1; i <= RoomCount; ++i)
        rooms << CNodeData::NumberedCaption(CRoom::TypeCode, RoomPrefix, i, NumberWidth(RoomCount));
    if (!storeys)
        return rooms;
    QStringList places;
    const auto addStoreys = [&](const QString& prefix, int count) {
        // Width 0 matches what AddStorey passes to CreateChild; a different width here would give
        // places that name no new room. One storey below, two above and 12 rooms give 36 places.
        for (int i = 1; i <= count; ++i)
            for (const QString& room : std::as_const(rooms))
                places << CNodeData::NumberedCaption(CStorey::TypeCode, prefix, i, 0) + QLatin1Char('~') + room;
    };
    addStoreys(StoreyPrefix + QLatin1Char('-'), BelowCount);
    addStoreys(StoreyPrefix, AboveCount);
    return places;
}

// 9 gives 1, 10 gives 2 and 120 gives 3.
int CStoreyRoomSeries::NumberWidth(int count)
{
    return static_cast<int>(QString::number(count).size());
}

QStringList CStoreyRoomSeries::ZeroAreaElements() const
{
    QStringList zero;
    for (const SCommonElement& element : Elements) {
        // Types whose parent is not the room are passed over, as are those with no count, since
        // neither adds an element to a new room.
        if (element.Count <= 0 || CElementManage::Current().GetParentType(element.Type) != CRoom::TypeCode)
            continue;
        // The defaults are tried on a separate object that ends with this turn of the loop; no
        // node is created for it.
        const std::unique_ptr<CElementBase> defaults = CElementManage::CreateElement(element.Type);
        if (!defaults || !defaults->SetDefaults())
            continue;
        // Taking the room's floor is no area either: a new room has none yet.
        if (CBatchElementAdd::ZeroAreaOf(*defaults) != CBatchElementAdd::EZeroArea::None)
            zero << QStringLiteral("[%1]").arg(ElementTypeName(element.Type));
    }
    return zero;
}

bool CStoreyRoomSeries::AddStorey(CNodeData& building, const QString& name, bool below, CProgressScope& progress)
{
    // A building that refuses storeys is passed over, as a refused element is.
    if (!CNodeData::CanBeChildOf(CStorey::TypeCode, &building))
        return true;
    CNodeData* storey = building.CreateChild(CStorey::TypeCode, name, nullptr, 0);
    if (!storey)
        return false;
    if (below) {
        CElementBase* element = storey->LoadElement();
        if (!element)
            return false;
        // The mark must be stored as well as set: any result of UpdateRecord other than 1 fails
        // the whole run.
        element->SetAttribute(QStringLiteral("IsBelowGroundStorey"), QStringLiteral("1"));
        if (element->UpdateRecord() != 1)
            return false;
    }
    return AddRooms(*storey, progress);
}

bool CStoreyRoomSeries::AddRooms(CNodeData& storey, CProgressScope& progress)
{
    // Counts as success with no room made, and the progress does not advance for this storey.
    if (!CNodeData::CanBeChildOf(CRoom::TypeCode, &storey))
        return true;
    const int width = NumberWidth(RoomCount);
    for (int i = 0; i < RoomCount; ++i) {
        CNodeData* room = storey.CreateChild(CRoom::TypeCode, RoomPrefix, nullptr, width);
        if (!room)
            return false;
        for (const SCommonElement& element : Elements) {
            if (!CNodeData::CanBeChildOf(element.Type, room))
                continue;
            for (int n = 0; n < element.Count; ++n)
                if (!room->CreateChild(element.Type, QString(), nullptr, 0))
                    return false;
        }
        // Comes after the common elements, because the loads added depend on which ones the room
        // already has. The cast also gives null when no element was loaded. All rooms add to the
        // same m_useLoads, which is why each run starts by clearing it.
        auto* made = dynamic_cast<CRoom*>(room->LoadElement());
        if (!made || !made->AddUseLoads(&m_useLoads))
            return false;
        progress.Step();
    }
    return true;
}
