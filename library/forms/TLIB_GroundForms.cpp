/*
 * Defines the ground and basement wall editors, which only hand their title, table word, kind code
 * and field frame to TLIB_BaseForm.
 */
#include "library/forms/TLIB_GroundForms.h"

#include "library/forms/TTMaterial_Ground.h"

TLIB_GroundForm::TLIB_GroundForm(QWidget* owner)
    : TLIB_BaseForm(owner, {QStringLiteral("地面"), QStringLiteral("Ground"), 13},
                    new TTMaterial_Ground(nullptr))
{
}

TLIB_BasementWallForm::TLIB_BasementWallForm(QWidget* owner)
    : TLIB_BaseForm(owner, {QStringLiteral("地下室外墙"), QStringLiteral("BasementWall"), 19},
                    new TTMaterial_BasementWall(nullptr))
{
}
