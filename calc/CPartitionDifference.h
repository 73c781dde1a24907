#pragma once

class CCalculate_Manager;
class CRoom;

// The temperature difference (the space beyond minus the room, K) that the detailed
// air-conditioning calculation takes across an inside wall, floor slab or floor for the option and
// values it passes: the load of 1 m² at K = 1 W/(m²·K) as the calculation library gives it for the
// room's design conditions of the season, so that a book prints the difference the run took
// whichever option chose it. Reads the project weather and defaults of the open project.
class CPartitionDifference
{
public:
    explicit CPartitionDifference(CCalculate_Manager& manager) : m_manager(manager) {}

    // floor: a floor slab or floor (the library's floor function), else an inside wall.
    double DetailedCooling(const CRoom& room, bool floor, int status, float typed, float coefficient, bool summer);

private:
    CCalculate_Manager& m_manager;
};
