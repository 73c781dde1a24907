#pragma once
#include <QProxyStyle>

// Drop-down lists open under their box, their entries in the same places whatever is chosen. The
// application's own style lays a list over its box with the chosen entry under the mouse, so a list
// whose last entry was chosen opened upwards, and a click where an entry stood before picked
// another.
class CDropDownListStyle : public QProxyStyle
{
public:
    // Installs the style over the application's own once; later calls do nothing.
    static void Install();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
