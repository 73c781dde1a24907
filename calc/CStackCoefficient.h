#pragma once
#include <QString>

// The thermal-pressure coefficient C_r that the crack method takes for a room's outside doors and
// windows: by the room's 内部隔断情况 (PartitionType 0 to 4); a "定制" room (5) takes the default
// value "DoorWindowHeatPressure", 参数初始化's 热压系数Cr. The calculation library is asked, so that
// what the room page and the book say is what a run takes.
class CStackCoefficient
{
public:
    static constexpr int CustomPartition = 5;

    // C_r of the partition code, with custom for a "定制" room.
    static double Of(int partitionType, double custom);
    // C_r of the partition code with the project's default value; for a "定制" room whose default is
    // missing or no number, nothing.
    static bool OfProject(int partitionType, double& value);
    // Where C_r comes from: the partition's name, and for "定制" the default value's place:
    // "开敞空间", "定制：参数初始化的热压系数Cr"; empty for a code outside 0..5.
    static QString Source(int partitionType);
};
