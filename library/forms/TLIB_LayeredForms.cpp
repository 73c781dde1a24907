/*
 * Builds eight editor forms that differ only in their settings: caption, kind word, numeric code,
 * prompt text and two optional names. Each constructor hands its base a settings value from
 * Layered() and a new frame from WallFields(), then does nothing more itself. All later behaviour
 * therefore comes from the base class and the frame.
 */
#include "library/forms/TLIB_LayeredForms.h"

#include "library/forms/TTMaterial_Wall.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The frame's own layer button belongs to the library manager; the form has its own "材料编辑".
TTMaterial_BaseForm* WallFields()
{
    // Created without a parent because it is built as a base-constructor argument, before the form
    // exists as a widget. Each call makes a new frame, so no two forms share one.
    auto* fields = new TTMaterial_Wall(nullptr);
    // In Qt an explicit hide() persists when the parent is shown, so both widgets stay hidden once
    // the form opens.
    fields->Button8->hide();
    fields->Label12->hide();
    return fields;
}

SLibFormSettings Layered(const QString& caption, const QString& word, int code, const QString& message,
                         bool buttons2And3)
{
    // Filled by position: caption, word and message are all QString, so swapping two of them would
    // still compile.
    SLibFormSettings settings{caption, word, code, message};
    if (buttons2And3) {
        // Set only on request; otherwise both names keep the defaults of SLibFormSettings.
        settings.ImportName = QStringLiteral("BMPButton2");
        settings.ExportName = QStringLiteral("BMPButton3");
    }
    return settings;
}
} // namespace

TLIB_OutsideWallForm::TLIB_OutsideWallForm(QWidget* owner)
    : TLIB_BaseForm(owner,
                    Layered(QStringLiteral("外墙"), QStringLiteral("OutsideWall"), 0,
                            QStringLiteral("请选择一个墙体类型"), true),
                    WallFields())
{
}

TLIB_InsideWallForm::TLIB_InsideWallForm(QWidget* owner)
    : TLIB_BaseForm(owner,
                    Layered(QStringLiteral("内墙"), QStringLiteral("InsideWall"), 1,
                            QStringLiteral("请选择一个墙体类型"), false),
                    WallFields())
{
}

TLIB_CeilingForm::TLIB_CeilingForm(QWidget* owner)
    : TLIB_BaseForm(owner,
                    Layered(QStringLiteral("楼板"), QStringLiteral("Ceiling"), 2,
                            QStringLiteral("请选择一个楼板类型"), false),
                    WallFields())
{
}

TLIB_FloorForm::TLIB_FloorForm(QWidget* owner)
    : TLIB_BaseForm(owner,
                    Layered(QStringLiteral("地板"), QStringLiteral("Floor"), 3,
                            QStringLiteral("请选择一个地板类型"), false),
                    WallFields())
{
}

TLIB_RoofForm::TLIB_RoofForm(QWidget* owner)
    : TLIB_BaseForm(owner,
                    Layered(QStringLiteral("屋顶"), QStringLiteral("Roof"), 4,
                            QStringLiteral("请选择一个屋顶类型"), false),
                    WallFields())
{
}

TLIB_BlindStoreyForm::TLIB_BlindStoreyForm(QWidget* owner)
    : TLIB_BaseForm(owner,
                    Layered(QStringLiteral("闷顶"), QStringLiteral("BlindStorey"), 5,
                            QStringLiteral("请选择一个闷顶类型"), false),
                    WallFields())
{
}

// Codes are not consecutive: they run 0 to 5 above, then 14 here and 15 below. Passing true gives
// this form "BMPButton2" and "BMPButton3", as for the outside wall.
TLIB_ProjectionFloorForm::TLIB_ProjectionFloorForm(QWidget* owner)
    : TLIB_BaseForm(owner,
                    Layered(QStringLiteral("悬空地板"), QStringLiteral("ProjectionFloor"), 14,
                            QStringLiteral("请选择一个悬空地板类型"), true),
                    WallFields())
{
}

TLIB_GapWallForm::TLIB_GapWallForm(QWidget* owner)
    : TLIB_BaseForm(owner,
                    Layered(QStringLiteral("缝墙"), QStringLiteral("GapWall"), 15,
                            QStringLiteral("请选择一个缝墙类型"), false),
                    WallFields())
{
}
