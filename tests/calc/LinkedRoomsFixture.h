#pragma once
#include "tests/calc/RoomEngineFixture.h"

#include <QStringList>

#include <functional>

// The room-engine fixture with a year of weather and constructions for buildings of heated and
// conditioned rooms in a row, each with an outside wall and its window, an inside wall against the
// next room, a ceiling against the room above that one and a floor against the room below it, named
// by their numbers as the pages store them (the last room's against the first): what a run reads of
// the rooms beyond grows with the rooms.
class LinkedRoomsFixture : public RoomEngineFixture
{
protected:
    void SetUp() override;

    // A building of three storeys of that many rooms each, the rooms of the middle one linked, those
    // below and above them bare, its elements released as after an opening.
    CNodeData* Building(int rooms);
    // The statements the work asks of the project database, under a node-row buffer as every
    // command that calculates has.
    QStringList Statements(const std::function<void()>& work);
};
