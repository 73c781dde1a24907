#pragma once
#include <QLabel>

// Under the heating panel's room box of an inside wall, floor slab or floor: what picking a room
// changed of the heating option chosen (CNeighbourRoom::PickNote), shown until the page is loaded
// again; hidden while there is nothing to say.
class TAdjacentPickNote : public QLabel
{
public:
    explicit TAdjacentPickNote(QWidget* parent);
    void Say(const QString& note);
};
