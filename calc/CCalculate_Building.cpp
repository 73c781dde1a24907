#include "calc/CCalculate_Building.h"

#include "calc/ResultHolder.h"
#include "model/CBuilding.h"

CCalculate_Building::~CCalculate_Building()
{
    Clear();
}

void CCalculate_Building::Clear()
{
    Storeys.clear();
    ReturnHeldResult(Result);
}

int CCalculate_Building::AboveGroundStoreyCount() const
{
    if (!m_storeyCount) {
        auto* building = dynamic_cast<CBuilding*>(Entry.GetElement());
        m_storeyCount = building ? building->GetAboveGroundStoreyCount() : 0;
    }
    return *m_storeyCount;
}
