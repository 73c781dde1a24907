#pragma once
#include "climate/CLIB_WeatherParameter.h"
#include "model/CProjectData.h"
#include "tests/calc/CalcFixture.h"

#include <vector>

// The shipped demonstration project opened for runs with the calculation library: its defaults,
// parameters and weather (with a year of weather the daily types need, which it does not ship), the
// tree loaded and shown.
class DemoRunFixture : public ProjectTreeFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Every number the room's run of the design type totals (a storey's or building's: their rooms'
    // sum); empty when the run did not finish.
    std::vector<float> RoomFigures(CNodeData* room, int designType, bool checkInputs = true);

    CProjectData m_parameters;
    FakeCalcHost m_calcHost;
    SFormRecord m_form;
    CLIB_WeatherParameter m_weather{&m_project.WeatherParameter};
};
