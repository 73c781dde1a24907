#include "calc/CCalculate_Manager.h"

#include "calc/CHeatingStepMemo.h"
#include "calc/CLoadSummary.h"
#include "climate/CDayScheduleData.h"
#include "climate/CScheduleData.h"
#include "model/CEnvelopeElement.h"
#include "model/CRoom.h"
#include "model/ElementArea.h"
#include "platform/core/CDbQuery.h"

namespace {
// The kinds with a size input: the room and the envelope elements.
bool HasSize(int kind)
{
    return kind == CRoom::TypeCode || (kind >= 9 && kind <= 24) || kind == 29;
}
} // namespace

CCalculate_Manager::CCalculate_Manager() = default;

CCalculate_Manager::~CCalculate_Manager()
{
    // Schedules and text pages first, then the structure, whose records go back to the pool.
    m_schedules.Clear();
    ClearTextPages();
    m_buildings.clear();
}

void CCalculate_Manager::OutputLoadSummary(CTreeItem* item)
{
    CLoadSummary(*this).Output(item);
}

void CCalculate_Manager::OutputStepLoadSummary(CCalculate_Result_IsACLoadStepCalculation& result, int kind)
{
    CLoadSummary::OutputStep(result, kind);
}

void CCalculate_Manager::OutputHeatingLoadSummary(CCalculate_Result_IsHeatingLoadStepCalculation& result,
                                                  int kind)
{
    CLoadSummary::OutputHeating(result, kind);
}

void CCalculate_Manager::ClearCursor()
{
    m_currentBuilding = nullptr;
    m_currentStorey = nullptr;
    m_currentRoom = nullptr;
    m_currentRoof = nullptr;
    m_currentInsideWall = nullptr;
    m_currentOutsideWall = nullptr;
}

void CCalculate_Manager::ComputeElementArea(const CBaseData& entry)
{
    if (!HasSize(entry.Kind))
        return;
    CElementBase* element = entry.GetElement();
    if (auto* room = dynamic_cast<CRoom*>(element))
        room->Area = room->FloorArea();
    else if (auto* envelope = dynamic_cast<CEnvelopeElement*>(element))
        envelope->Area = envelope->SizedArea();
}

double CCalculate_Manager::SelectArea(int mode, double a, double b, double c, double d)
{
    return ElementArea(mode, a, b, c, d);
}

void CCalculate_Manager::AddTextLine(const QString& text)
{
    if (m_textPages.isEmpty() || m_textLineCount > 100) {
        m_textLineCount = 0;
        m_textPages.append(QStringList());
    }
    m_textPages.last().append(text);
    ++m_textLineCount;
}

void CCalculate_Manager::AddBlankLines(int count)
{
    for (int i = 0; i < count; ++i)
        AddTextLine(QStringLiteral(" "));
}

void CCalculate_Manager::ClearTextPages()
{
    m_textPages.clear();
}
