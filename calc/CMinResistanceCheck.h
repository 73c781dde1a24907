#pragma once
#include "calc/CCalculate_Manager.h"

// The minimum thermal-resistance check of envelope elements through the manager's calculation
// library: one verdict line per element in message category 4.
class CMinResistanceCheck
{
public:
    explicit CMinResistanceCheck(CCalculate_Manager& manager) : m_manager(manager) {}

    // One element of the room, as CCalculate_Manager::CheckMinResistance describes.
    bool Check(int kind, const CCalculate_Building& building, const CCalculate_Storey& storey,
               CCalculate_Room& room, const CCalculate_Manager::CheckSubject& subject, double k, double d,
               float& rMin, float& r, const QString& name);
    // The command on one tree item, as CCalculate_Manager::CheckMinThermalResistance describes.
    void CheckItem(CTreeItem* item);

private:
    CCalculate_Manager& m_manager;
};
