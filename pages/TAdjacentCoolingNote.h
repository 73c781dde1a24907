#pragma once
#include <QLabel>

class CElementBase;
class TControlEdit;
class TRadioGroup;

// Under the cooling options of an inside wall, floor slab or floor linked to a room of the project
// (its AdjacentRoomID, set for heating or by a drawing import): what the runs take in each season
// with the option chosen, since a room beyond that is conditioned replaces the first four options
// by the two rooms' design temperature difference, as it does a difference typed as just that
// difference. Follows the options and differences as they are chosen and typed; hidden for an
// element linked to no room.
class TAdjacentCoolingNote : public QLabel
{
public:
    TAdjacentCoolingNote(TRadioGroup* options, TControlEdit* summer, TControlEdit* winter, QWidget* parent);

    // The element's room beyond, roomId, which the page may hold changed.
    void Load(const CElementBase& element, int roomId);
    void Refresh();

private:
    TRadioGroup* m_options;
    TControlEdit* m_summer;
    TControlEdit* m_winter;
    int m_roomId = -1;
    int m_ownRoomId = -1;
};
