#pragma once
#include "pages/TInternalLoadForm.h"

class QComboBox;
class TControlEdit;
class TRadioGroup;

// Electronic equipment (type 7). The method group "计算方法" chooses how the equipment enters the
// calculation, and the page shows only that method's inputs: 0 and 1 the power with the three
// coefficient boxes, which show the normal coefficients under method 0 and the method-1 set under
// method 1; 2 the equipment load entered directly; 3 the power density.
//
// A click on another method first stores the page into the element under the method shown (so
// the coefficients typed under one method survive a switch), then shows the chosen method; a box
// that cannot be stored keeps the method shown and tells why. Loading shows the element's method
// and stores nothing. A method outside 0 to 3 chooses no entry and shows none of the method inputs;
// committing the page then keeps the element's method.
class TElectronicEquipmentForm : public TInternalLoadForm
{
    Q_OBJECT
public:
    explicit TElectronicEquipmentForm(QWidget* host = nullptr);

    void LoadData() override;
    // Also the method's list and the three coefficients, which show the columns of the method.
    QWidget* ColumnControl(const QString& column) const override;

    // Shows method m's inputs and, for 0 and 1, its coefficients in the three boxes.
    void ShowMethod(int m);
    // Stores the page into the element under method m: its coefficient set, EleCatMethod = m and the
    // rest of the page; raises CPageInputError before any change for a box it refuses.
    void StoreMethod(int m);
    void RadioGroup_EleCatMethodClick();

    // The method whose inputs are shown; -1 when none is.
    int CurrentMethod = -1;

    TRadioGroup* RadioGroup_EleCatMethod;
    TControlEdit* Edit_Power;
    QComboBox* ComBox1;
    TControlEdit* Edit_SimultaneousUseCoefficient;
    TControlEdit* Edit_UsageCoefficient;
    TControlEdit* Edit_LoadCoefficient;
    TControlEdit* Edit_HeatRelease;
    TControlEdit* Edit_PowerDensity;
    QLabel* Label6;

protected:
    CColumnValues OwnColumns() const override;

private:
    // The coefficient set of method m (0 or 1) and EleCatMethod for a method of the group.
    CColumnValues MethodColumns(int m) const;
};
