#pragma once

class CNodeData;

// The winter options a building hands down to its storeys, rooms and inside walls, and a storey to
// its rooms and their inside walls (a room hands the inside-wall transfer to its own walls). The
// element's own column is not written: its page's commit stores it.
//
// One transaction (a CTreeEdit, nested in an enclosing one): every statement or none. The loaded
// element objects below the node are given back only once it has committed, so an object read
// before cannot write the old option back, and a failure leaves rows and objects as they were.
class CWinterOptionPushDown
{
public:
    enum class EOption
    {
        HeatRebate,         // IsWinterHeatRebateCoefficient
        WinterHeatTransfer, // IsWinter_Heat_Transfer, and Winter_Heat_Transfer of inside walls
        FloodSolar          // IsHeating_Flood_Solar
    };

    // value 1 on, 0 off. Nothing for a node other than a building, storey or room. A failing
    // statement raises "执行数据发生异常:\n%s\n执行的语句:%s"; nothing is changed then.
    static void Push(CNodeData& node, EOption option, int value);
};
