#include "platform/ui/CDropDownListStyle.h"

#include <QApplication>

void CDropDownListStyle::Install()
{
    if (dynamic_cast<CDropDownListStyle*>(QApplication::style()))
        return;
    // The application takes the style; the style takes the one it stands over.
    QApplication::setStyle(new CDropDownListStyle);
}

int CDropDownListStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const
{
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
