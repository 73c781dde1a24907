// The summer design day's daily range tied to its dry bulb and daily mean: the peak lies 0.52
// ranges above the mean, so the two temperatures give a range, and a range typed more than twice
// or less than half that one (and more than 2 K off it) is refused, one more than 0.5 K off it only
// warned about. At the boundaries the typed decimals decide, not the arithmetic's last digit.
#include "model/CValueRules.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DesignDayTie, TheBoundsOfTheRangeHoldAsTyped)
{
    const double none = std::nan("");
    const struct
    {
        const char* what;
        double dryBulb, dailyMean, range;
        bool refused, unusual;
    } cases[] = {
        // 33.5 and 29.6 give (33.5 - 29.6) / 0.52 = 7.5 K by hand.
        {"as the temperatures give it", 33.5, 29.6, 7.5, false, false},
        {"0.5 K off", 33.5, 29.6, 8.0, false, false},
        {"0.6 K off", 33.5, 29.6, 8.1, false, true},
        {"twice", 33.5, 29.6, 15.0, false, true},
        {"more than twice", 33.5, 29.6, 15.1, true, true},
        {"half", 33.5, 29.6, 3.75, false, true},
        {"less than half", 33.5, 29.6, 3.7, true, true},
        // 32.6 and 30.0 give 5 K.
        {"half again", 32.6, 30.0, 2.5, false, true},
        {"twice again", 32.6, 30.0, 10.0, false, true},
        // 31.3 and 30.0 give 2.5 K: a quarter of it is 2 K off, no more.
        {"a quarter, 2 K off", 31.3, 30.0, 0.5, false, true},
        {"less than a quarter, 2.1 K off", 31.3, 30.0, 0.4, true, true},
        // 43.0 and 30.0 give 25 K, the largest range any place has.
        {"the largest range", 43.0, 30.0, 25.0, false, false},
        {"beyond the largest range", 43.1, 30.0, 25.0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CValueRules::SDesignWeather weather{c.dryBulb, none, c.dailyMean, none, none, c.range};
        EXPECT_EQ(CValueRules::WeatherRefusal(weather).has_value(), c.refused);
        EXPECT_EQ(CValueRules::WeatherUnusual(weather).size(), c.unusual ? 1 : 0);
    }
}
