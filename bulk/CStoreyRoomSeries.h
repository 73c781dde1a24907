#pragma once
#include "model/CUseLoadChanges.h"

#include <QString>
#include <QStringList>
#include <vector>

class CNodeData;
class CNodeDeletion;
class CProgressScope;

// Storeys and rooms made in series under a building or a storey. Below-ground storeys are named
// StoreyPrefix + "-" + number and marked IsBelowGroundStorey, above-ground ones StoreyPrefix +
// number; rooms RoomPrefix + number, zero-padded to the digits of RoomCount. Every number is the
// first free one, so gaps are filled first. Every new room gets the common elements, in the order
// given, each named after its type with the first free number; a type the tree does not allow
// under a room is left out; then the loads its use sizes that it has none of (CRoom::AddUseLoads).
// An empty prefix is the type's own name.
//
// A run is one edit: when a step fails nothing of it stays, neither rows nor nodes (the children
// that were replaced included), and the run returns false. The CTool progress window counts
// the rooms made.
class CStoreyRoomSeries
{
public:
    struct SCommonElement
    {
        int Type;
        int Count;
    };

    QString StoreyPrefix;
    int BelowCount = 0;
    int AboveCount = 0;
    QString RoomPrefix;
    int RoomCount = 0;
    // What the building or storey holds that gives way to the new ones (CNodeDeletion::Replacing,
    // asked about by the caller), deleted first in the run's edit; a new room takes the place of
    // the room of its name in the operating schemes. Null: the new ones come beside it.
    CNodeDeletion* Replaced = nullptr;
    std::vector<SCommonElement> Elements;

    static constexpr const char* ProgressTitle = "数据创建中，请稍候...";

    // BelowCount + AboveCount storeys under the building, each with RoomCount rooms.
    bool CreateStoreys(CNodeData& building);
    // RoomCount rooms under the storey.
    bool CreateRooms(CNodeData& storey);
    // The places (CNodeDeletion::PlacesBelow) of the rooms a run makes below a building or storey
    // emptied first: "楼层1~房间01" below a building, "房间01" below a storey.
    QStringList Places(bool storeys) const;
    // The loads the last run's rooms took from their use beyond the common elements.
    const CUseLoadChanges& UseLoads() const { return m_useLoads; }
    // Digits of the count in decimal: the width of the room numbers.
    static int NumberWidth(int count);
    // The common elements that every new room would get with no area (0 m²), as "[<type name>]":
    // their defaults hold no sizes, or they take the floor area of the room, which a new room has
    // none of yet.
    QStringList ZeroAreaElements() const;

private:
    bool AddStorey(CNodeData& building, const QString& name, bool below, CProgressScope& progress);
    bool AddRooms(CNodeData& storey, CProgressScope& progress);

    CUseLoadChanges m_useLoads;
};
