/*
 * Has the calculation library work out one partition's load with the room's own design conditions
 * and hands back a single value of it as the temperature difference.
 */
#include "calc/CPartitionDifference.h"

#include "calc/ACEnvelopeArgs.h"
#include "calc/CCalcLibraryBase.h"
#include "calc/CDetailedCoolingRoomEngine.h"

double CPartitionDifference::DetailedCooling(const CRoom& room, bool floor, int status, float typed,
                                             float coefficient, bool summer)
{
    // The conditions as the room's calculation reads them, so that nothing is worked out twice.
    RoomCalcContext context;
    context.Room = const_cast<CRoom*>(&room);
    const ACDesignConditions conditions = CDetailedCoolingRoomEngine(m_manager).ReadACDesignConditions(context);
    const ACSeason season = summer ? Summer : Winter;
    const ACEnvelope::InnerBlock i = ACEnvelope::Inner(conditions, season);
    // Both library functions share one signature, so a single call below serves floor and wall
    // with the same arguments.
    const auto function =
        floor ? &CCalcLibraryBase::GetCL_InEnclose_Floor_v2005 : &CCalcLibraryBase::GetCL_InEnclose_Wall_v2005;
    float out[ACEnvelope::Hours]{};
    (m_manager.CalcLibrary().*function)(i.Latitude, i.Twg, i.Mean, i.Twk, i.TwgDay, i.Peak, i.SummerRoom, i.Room,
                                         1.0f, 0.0f, 0.0f, 1.0f, status, conditions.SteadyFlag(season), out, typed,
                                         coefficient);
    // Only the first hour is taken; the others are dropped.
    return out[0];
}
