/*
 * Edits an area in one of three ways: length and width, a typed area, or the area of the
 * surrounding room. The checked radio button is the only record of the mode, and typing in a field
 * moves the check to match. SetArea loads the values and looks up the room's area, which TypedArea
 * then uses. The Filling flag separates changes made by code from typing, because textChanged
 * fires for both.
 */
#include "pages/TSelectivityFram.h"

#include "model/CEleAttrs.h"
#include "model/CElementBase.h"
#include "model/ElementArea.h"
#include "pages/CPageNumbers.h"
#include "pages/TElementParamEdit.h"
#include "platform/core/CTool.h"
#include "widgets/TControlEdit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
// Makes an edit in decimal mode; the parent owns it. The name must be plain Latin-1 text.
TControlEdit* FloatEdit(QWidget* parent, const char* name)
{
    auto* edit = new TControlEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetControlMode(MFLOAT);
    return edit;
}
} // namespace

TSelectivityFram::TSelectivityFram(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("SelectivityFram"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    // A child widget does not paint its own window colour by default, so without this the colour
    // set below would not show.
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, QColor(0xE3, 0xEC, 0xEE));
    setPalette(look);

    RadioButton2 = new QRadioButton(QStringLiteral("尺寸"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Label2 = new QLabel(QStringLiteral("长(m)"), this);
    Edit_Length = FloatEdit(this, "Edit_Length");
    Label3 = new QLabel(QStringLiteral("宽(m)"), this);
    Edit_Width = FloatEdit(this, "Edit_Width");
    Check_IsLWInputArea = new QRadioButton(QStringLiteral("面积"), this);
    Check_IsLWInputArea->setObjectName(QStringLiteral("Check_IsLWInputArea"));
    Label1 = new QLabel(QStringLiteral("面积(m^2)"), this);
    Edit_Area = FloatEdit(this, "Edit_Area");
    rbsamewithroom = new QRadioButton(QStringLiteral("同房间面积"), this);
    rbsamewithroom->setObjectName(QStringLiteral("rbsamewithroom"));

    // The explicit group keeps one button checked at a time, and SetArea needs it to switch that
    // rule off for a moment.
    auto* group = new QButtonGroup(this);
    group->addButton(RadioButton2);
    group->addButton(Check_IsLWInputArea);
    group->addButton(rbsamewithroom);
    RadioButton2->setChecked(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    grid->addWidget(RadioButton2, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(Edit_Length, 0, 2);
    grid->addWidget(Label3, 0, 3);
    grid->addWidget(Edit_Width, 0, 4);
    grid->addWidget(Check_IsLWInputArea, 1, 0);
    grid->addWidget(Label1, 1, 1);
    grid->addWidget(Edit_Area, 1, 2, 1, 3);
    grid->addWidget(rbsamewithroom, 2, 0, 1, 5);
    resize(236, 77);

    connect(Edit_Length, &QLineEdit::textChanged, this, &TSelectivityFram::Edit_LengthChange);
    connect(Edit_Width, &QLineEdit::textChanged, this, &TSelectivityFram::Edit_LengthChange);
    connect(Edit_Area, &QLineEdit::textChanged, this, &TSelectivityFram::Edit_AreaChange);
}

// Modes 0, 1 and 2 select dimensions, typed area and room area; any other value leaves no button
// checked. The flag is set first, or filling the edits would run the change handlers and move the
// check.
void TSelectivityFram::SetArea(int mode, double length, double width, double area)
{
    Filling = true;
    CPageNumbers::Show(Edit_Length, length);
    CPageNumbers::Show(Edit_Width, width);
    CPageNumbers::Show(Edit_Area, area);
    if (mode == 1) {
        Check_IsLWInputArea->setChecked(true);
    } else if (mode == 0) {
        RadioButton2->setChecked(true);
    } else if (mode == 2) {
        rbsamewithroom->setChecked(true);
    } else {
        // A group that allows no empty choice would keep its button checked.
        QButtonGroup* group = RadioButton2->group();
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(false);
        group->setExclusive(true);
    }
    Filling = false;
    ShowRoomArea();
}

void TSelectivityFram::ShowRoomArea()
{
    // A page without tree node (bulk editing) keeps the caption it had.
    m_roomArea = -1;
    const TElementParamEdit* page = OwningPage(parentWidget());
    if (!page || !page->Element || !page->Element->Node)
        return;
    const CElementBase* room = page->Element->Node->AncestorElement(3);
    if (!room)
        return;
    m_roomArea = room->GetAttribute(QStringLiteral("Area")).toDouble();
    rbsamewithroom->setText(QStringLiteral("同房间面积 (%1 m^2)").arg(m_roomArea, 0, 'f', 2));
}

// False after SetArea was given a mode outside 0 to 2. GetArea reports mode 0 in that state, so a
// caller that must tell the two apart asks here first.
bool TSelectivityFram::HasMode() const
{
    return RadioButton2->isChecked() || Check_IsLWInputArea->isChecked() || rbsamewithroom->isChecked();
}

void TSelectivityFram::GetArea(int& mode, double& length, double& width, double& area) const
{
    mode = rbsamewithroom->isChecked() ? 2 : Check_IsLWInputArea->isChecked() ? 1 : 0;
    length = Edit_Length->AsDouble();
    width = Edit_Width->AsDouble();
    area = Edit_Area->AsDouble();
}

// With 4 and 5 as dimensions the result is 20. For the other choices it shows a message and
// returns 0.
double TSelectivityFram::GetEffectiveArea() const
{
    if (Check_IsLWInputArea->isChecked())
        return Edit_Area->AsDouble();
    if (RadioButton2->isChecked())
        return Edit_Length->AsDouble() * Edit_Width->AsDouble();
    CTool::Current().ShowMessage(QStringLiteral("错误，无法获得所在的房间面积"));
    return 0;
}

double TSelectivityFram::TypedArea() const
{
    int mode = rbsamewithroom->isChecked() ? 2 : Check_IsLWInputArea->isChecked() ? 1 : 0;
    // Without a known room area the third mode falls back to the typed area, so the -1 is not used
    // as a size.
    if (mode == 2 && m_roomArea < 0)
        mode = 1;
    return ElementArea(mode, EleAttrReadReal(Edit_Length->text()), EleAttrReadReal(Edit_Width->text()),
                       EleAttrReadReal(Edit_Area->text()), m_roomArea);
}

void TSelectivityFram::Edit_AreaChange()
{
    if (!Filling)
        Check_IsLWInputArea->setChecked(true);
}

void TSelectivityFram::Edit_LengthChange()
{
    if (Filling)
        return;
    // Checked before the area is computed, since TypedArea takes its mode from the buttons.
    RadioButton2->setChecked(true);
    // Writing the area fires Edit_AreaChange; the flag stops that from switching the mode to typed
    // area.
    Filling = true;
    Edit_Area->setText(EleAttrRealText(TypedArea()));
    Filling = false;
}
