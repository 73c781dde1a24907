/*
 * Defines the seven editors for windows, doors and other glazing, which differ only in the
 * settings and the field frame they pass to TLIB_BaseForm. Each constructor builds its settings
 * through Glazing and creates a CGlazingFields without a parent, which the base constructor then
 * takes over. All behaviour after construction comes from the base class.
 */
#include "library/forms/TLIB_GlazingForms.h"

#include "library/forms/TTMaterial_Glazing.h"

namespace {
// The glazing frame without the outside window's shading corrections, which this form leaves alone.
class CGlazingFields : public TTMaterial_GlazingBase
{
public:
    // The last flag is fixed at false, which leaves the shading corrections out; exfiltration is
    // the caller's choice.
    CGlazingFields(const QString& frameCaption, const QString& gCaption, bool exfiltration)
        : TTMaterial_GlazingBase(nullptr, {335, 131}, QStringLiteral("GlazingFields"),
                                 {frameCaption, gCaption, exfiltration, false})
    {
    }
};

// The word selects the table, so "SkyWindow" reads SkyWindow_Lib, and the code is handed to the
// import and export dialogs; the two must name the same library. No layer message is given, so
// these forms get no 材料编辑 button. WideFields is set separately because the constructor does not
// take it.
SLibFormSettings Glazing(const QString& caption, const QString& word, int code, bool wide)
{
    SLibFormSettings settings{caption, word, code};
    settings.WideFields = wide;
    return settings;
}
} // namespace

TLIB_OutsideWindowForm::TLIB_OutsideWindowForm(QWidget* owner)
    : TLIB_BaseForm(owner, Glazing(QStringLiteral("外窗"), QStringLiteral("OutsideWindow"), 6, true),
                    new CGlazingFields(QStringLiteral("窗框材料和类型:"),
                                       QStringLiteral("窗户的构造修正系数/太阳得热系数"), true))
{
}

TLIB_OutsideDoorForm::TLIB_OutsideDoorForm(QWidget* owner)
    : TLIB_BaseForm(owner, Glazing(QStringLiteral("外门"), QStringLiteral("OutsideDoor"), 7, true),
                    new CGlazingFields(QStringLiteral("门框材料和类型:"),
                                       QStringLiteral("门的构造修正系数/太阳得热系数："), true))
{
}

TLIB_GlassCurtainWallForm::TLIB_GlassCurtainWallForm(QWidget* owner)
    : TLIB_BaseForm(owner, Glazing(QStringLiteral("玻璃幕墙"), QStringLiteral("GlassCurtainWall"), 8, false),
                    new CGlazingFields(QStringLiteral("框架材料和类型:"),
                                       QStringLiteral("构造修正系数/太阳得热系数："), true))
{
}

TLIB_GlassRoofForm::TLIB_GlassRoofForm(QWidget* owner)
    : TLIB_BaseForm(owner, Glazing(QStringLiteral("玻璃屋顶"), QStringLiteral("GlassRoof"), 9, false),
                    new CGlazingFields(QStringLiteral("框架材料和类型:"),
                                       QStringLiteral("构造修正系数/太阳得热系数："), false))
{
}

// Like the inside door, passes an empty caption for g and no exfiltration.
TLIB_InsideWindowForm::TLIB_InsideWindowForm(QWidget* owner)
    : TLIB_BaseForm(owner, Glazing(QStringLiteral("内窗"), QStringLiteral("InsideWindow"), 10, false),
                    new CGlazingFields(QStringLiteral("框架材料和类型:"), QString(), false))
{
}

TLIB_InsideDoorForm::TLIB_InsideDoorForm(QWidget* owner)
    : TLIB_BaseForm(owner, Glazing(QStringLiteral("内门"), QStringLiteral("InsideDoor"), 11, false),
                    new CGlazingFields(QStringLiteral("门框材料和类型:"), QString(), false))
{
}

TLIB_SkyWindowForm::TLIB_SkyWindowForm(QWidget* owner)
    : TLIB_BaseForm(owner, Glazing(QStringLiteral("天窗"), QStringLiteral("SkyWindow"), 12, false),
                    new CGlazingFields(QStringLiteral("框架材料和类型:"),
                                       QStringLiteral("构造修正系数/太阳得热系数："), false))
{
}
