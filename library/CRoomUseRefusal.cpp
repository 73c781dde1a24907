#include "library/CRoomUseRefusal.h"

#include "library/CHvacData.h"
#include "model/CValueRules.h"

QString CRoomUseRefusal::Of(const CHvacData& values)
{
    if (!values.Values.contains(QStringLiteral("PeopleDensityUnit")))
        return QString();
    const auto number = [&](const char* key) { return values.Values.value(QString::fromLatin1(key)).toDouble(); };
    auto refusal = CValueRules::UseRefusal(static_cast<int>(number("PeopleDensityUnit")), number("PeopleDensity"),
                                           static_cast<int>(number("NewWindUnit")), number("OutsideAirSupply"),
                                           number("FoodPeopleDensity"));
    if (!refusal)
        refusal = CValueRules::UsePowersRefusal(number);
    return refusal ? refusal->Message() : QString();
}

QString CRoomUseRefusal::Of(const CHvacData& stored, const CHvacData& edited)
{
    CHvacData held;
    held.Values = stored.Values;
    for (auto it = edited.Values.cbegin(); it != edited.Values.cend(); ++it)
        held.Values.insert(it.key(), it.value());
    return Of(held);
}
