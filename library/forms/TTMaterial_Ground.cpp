/*
 * Lays out two record frames that share the insulation, Deta and heat-transfer rows; the first
 * adds a type list, the second the number D. The constructors only create and bind controls, and
 * all exchange with a record runs through TTMaterial_BaseForm.
 */
#include "library/forms/TTMaterial_Ground.h"

#include "library/CLibraryRecords.h"

#include <QGridLayout>

TTMaterial_Ground::TTMaterial_Ground(QWidget* owner) : TTMaterial_BaseForm(owner, {324, 229})
{
    setObjectName(QStringLiteral("TMaterial_Ground"));
    auto* grid = new QGridLayout(this);
    // The record stores the position within GroundTypeTexts, so the order of those texts must
    // agree with the numbers in existing records.
    AddList(grid, 0, 0, QStringLiteral("GroundType"), QStringLiteral("Edit_GroundType"),
            QStringLiteral("地面类别:"), ValueKind::ListByIndex, CLIB_Ground::GroundTypeTexts());
    AddText(grid, 1, 0, QStringLiteral("InsulationMaterials"), QStringLiteral("Edit_InsulationMaterials"),
            QStringLiteral("保温材料:"));
    AddNumber(grid, 2, 0, QStringLiteral("Deta"), QStringLiteral("Edit_Deta"), QStringLiteral("δ(mm):"));
    AddHeatTransferRows(grid, 3, QStringLiteral("传热系数W/m^2℃"));
    // Row 3 holds both season lines in its nested grid, so row 4 is the first free one.
    grid->setRowStretch(4, 1);
    FitDesignSize();
}

TTMaterial_BasementWall::TTMaterial_BasementWall(QWidget* owner) : TTMaterial_BaseForm(owner, {262, 174})
{
    setObjectName(QStringLiteral("TMaterial_BasementWall"));
    auto* grid = new QGridLayout(this);
    AddText(grid, 0, 0, QStringLiteral("InsulationMaterials"), QStringLiteral("Edit_InsulationMaterials"),
            QStringLiteral("保温材料:"));
    AddNumber(grid, 1, 0, QStringLiteral("Deta"), QStringLiteral("Edit_Deta"), QStringLiteral("δ(mm):"));
    // Being a number, D is held to the range CFieldRanges has for its key, if there is one.
    AddNumber(grid, 2, 0, QStringLiteral("D"), QStringLiteral("Edit_D"), QStringLiteral("热惰性指标:"));
    AddHeatTransferRows(grid, 3, QStringLiteral("传热系数W/m^2℃"));
    grid->setRowStretch(4, 1);
    FitDesignSize();
}
