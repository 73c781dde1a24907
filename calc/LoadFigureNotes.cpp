#include "calc/LoadFigureNotes.h"

#include "model/CDefaultValue.h"

namespace LoadFigureNotes {

bool SteadyFreshAir()
{
    return CDefaultValue::Int(QStringLiteral("newwind_steadystate")) == 1;
}

bool SteadyFreshAirArray(int designType, int array)
{
    const bool cooling = array == 6 || array == 7;
    const bool heating = array == 15 || array == 16;
    const bool flattened = (designType == 2 && cooling) || (designType == 3 && (cooling || heating));
    return flattened && SteadyFreshAir();
}

QString SteadyFreshAirNote()
{
    return QStringLiteral("（按设计工况稳态计算，有新风的时刻均取此值）");
}

QString SteadyFreshAirCaption()
{
    return QStringLiteral("(稳态设计值)");
}

QString CoolingPeakNote(double peak)
{
    // A figure that prints as -0.00 is no loss worth a word.
    return peak <= -0.005 ? QStringLiteral("（负值：室内设计温度下失热）") : QString();
}

} // namespace LoadFigureNotes
