#include "pages/TEnvelopeForm.h"

#include "model/CEleAttrs.h"
#include "model/CEnvelopeElement.h"
#include "model/CFieldDesignTypes.h"
#include "pages/CCoordinateBar.h"
#include "pages/CPageControls.h"
#include "pages/CPageMissing.h"
#include "pages/CPageNumbers.h"
#include "pages/EnvelopePages.h"
#include "pages/PageDesignType.h"
#include "pages/TEleMaterialEdit.h"
#include "pages/TSelectivityFram.h"
#include "widgets/TBMPButton.h"
#include "widgets/TControlEdit.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

using namespace CPageControls;

namespace {
const SEnvelopePage& PageOf(int typeCode)
{
    const SEnvelopePage* page = FindEnvelopePage(typeCode);
    if (!page)
        throw std::invalid_argument("no envelope page for the type code");
    return *page;
}
} // namespace

TEnvelopeForm::TEnvelopeForm(int typeCode, QWidget* host) : TElementParamEdit(host), m_page(&PageOf(typeCode))
{
    setObjectName(QString::fromLatin1(m_page->PageClass).mid(1));

    auto* construction = new QHBoxLayout;
    Label_Construction = new QLabel(QStringLiteral("结构名称:"), this);
    EleMaterialEdit1 = new TEleMaterialEdit(this);
    EleMaterialEdit1->setObjectName(QStringLiteral("EleMaterialEdit1"));
    // At least as wide as before; wider for a construction whose name needs it.
    EleMaterialEdit1->setMinimumWidth(240);
    EleMaterialEdit1->KindCode = m_page->KindCode;
    PickButton = new TBMPButton(QStringLiteral("..."), this);
    PickButton->setObjectName(typeCode == 9 ? QStringLiteral("Button1") : QStringLiteral("Button2"));
    PickButton->setFixedSize(24, 22);
    construction->addWidget(Label_Construction);
    construction->addWidget(EleMaterialEdit1);
    construction->addWidget(PickButton);
    construction->addStretch(1);

    Panel_Fields = new QWidget(this);
    Panel_Fields->setObjectName(QStringLiteral("Panel_Fields"));
    FieldsGrid = PairGrid(Panel_Fields);
    FieldsGrid->setColumnStretch(1, 1);

    GroupBox_Area = new QGroupBox(QStringLiteral("面积输入"), this);
    GroupBox_Area->setObjectName(QStringLiteral("GroupBox_Area"));
    auto* area = new QHBoxLayout(GroupBox_Area);
    area->setContentsMargins(4, 2, 4, 2);
    SelectivityFram1 = new TSelectivityFram(GroupBox_Area);
    SelectivityFram1->setObjectName(QStringLiteral("SelectivityFram1"));
    SelectivityFram1->Label3->setText(m_page->SecondCaptionText());
    area->addWidget(SelectivityFram1);
    AddNumber(SelectivityFram1->Edit_Length, SelectivityFram1->Label2->text());
    AddNumber(SelectivityFram1->Edit_Width, m_page->SecondCaptionText());
    AddNumber(SelectivityFram1->Edit_Area, SelectivityFram1->Label1->text());

    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(4, 4, 4, 4);
    m_rows->setSpacing(4);
    m_rows->setSizeConstraint(QLayout::SetFixedSize);
    m_rows->addLayout(construction);
    m_rows->addWidget(Panel_Fields);
    m_rows->addWidget(GroupBox_Area, 0, Qt::AlignLeft);

    connect(PickButton, &TBMPButton::OnClick, this, [this] { PickClick(); });
}

CEnvelopeElement* TEnvelopeForm::Envelope() const
{
    auto* element = dynamic_cast<CEnvelopeElement*>(Element);
    return element && element->Type() == m_page->TypeCode ? element : nullptr;
}

QStringList TEnvelopeForm::DirectionEntries()
{
    return {QStringLiteral("0-水平"), QStringLiteral("1-南"),   QStringLiteral("2-西南"),
            QStringLiteral("3-西"),   QStringLiteral("4-西北"), QStringLiteral("5-北"),
            QStringLiteral("6-东北"), QStringLiteral("7-东"),   QStringLiteral("8-东南")};
}

QStringList TEnvelopeForm::ColorEntries()
{
    return {QStringLiteral("0-深色"), QStringLiteral("1-中色"), QStringLiteral("2-浅色")};
}

void TEnvelopeForm::Select(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void TEnvelopeForm::LoadData()
{
    TElementParamEdit::LoadData();
    CEnvelopeElement* element = Envelope();
    if (!element)
        return;
    CLoadingScope loading(*this);
    m_designType = PageDesignType();
    Panel_Fields->setVisible(FieldsGrid->count() > 0);
    LayOut(m_designType);
    EleMaterialEdit1->SetMaterialId(element->material_id);
    for (const SBinding& binding : m_bindings)
        LoadBinding(binding, *element);
    LoadFields(*element);
    SelectivityFram1->SetArea(element->HoldsStoredValue(QStringLiteral("IsLWInputArea")) ? -1 : element->IsLWInputArea,
                              element->Length, EleAttrsReadColumn(*element, m_page->SecondColumnName()).toDouble(),
                              element->Area);
    // Emptied as filled: the frame takes no box emptied for a value the file lacks for a size typed.
    SelectivityFram1->Filling = true;
    for (const auto& [box, column] : AreaBoxes())
        CPageMissing::Show(box, *element, column);
    SelectivityFram1->Filling = false;
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Show(element->Coord);
    LoadFinished(*element);
    layout()->activate();
    adjustSize();
}

void TEnvelopeForm::SaveData()
{
    TElementParamEdit::SaveData();
    CEnvelopeElement* element = Envelope();
    if (!element)
        return;
    // Nothing changes until every box has been read.
    CheckInput();
    for (const SBinding& binding : m_bindings)
        StoreBinding(binding, *element);
    SaveFields(*element);

    int mode = 0;
    double length = 0;
    double second = 0;
    double area = 0;
    SelectivityFram1->GetArea(mode, length, second, area);
    if (SelectivityFram1->HasMode())
        EleAttrsWriteColumn(*element, QStringLiteral("IsLWInputArea"), mode);
    for (const auto& [box, column] : AreaBoxes())
        if (!CPageMissing::Untouched(box))
            EleAttrsWriteColumn(*element, column, Real(box));

    // The stored name follows the record's present name.
    element->material_id = EleMaterialEdit1->MaterialId;
    element->MaterialName = EleMaterialEdit1->SetMaterialId(element->material_id);
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Read(element->Coord);
}

bool TEnvelopeForm::Offered(const char* column) const
{
    return CFieldDesignTypes::Offered(m_page->TypeCode, column, m_designType);
}

void TEnvelopeForm::PickClick()
{
    EleMaterialEdit1->PickConstruction();
}

void TEnvelopeForm::LayOut(int) {}

void TEnvelopeForm::LoadFields(CEnvelopeElement&) {}

void TEnvelopeForm::LoadFinished(CEnvelopeElement&) {}

void TEnvelopeForm::SaveFields(CEnvelopeElement&) {}

QWidget* TEnvelopeForm::ColumnControl(const QString& column) const
{
    if (column == QLatin1String("material_id"))
        return EleMaterialEdit1;
    for (const SBinding& binding : m_bindings)
        if (binding.column == column)
            return binding.control;
    for (const auto& [box, boxColumn] : AreaBoxes())
        if (boxColumn == column)
            return box;
    return nullptr;
}

std::vector<std::pair<TControlEdit*, QString>> TEnvelopeForm::AreaBoxes() const
{
    return {{SelectivityFram1->Edit_Length, QStringLiteral("Length")},
            {SelectivityFram1->Edit_Width, m_page->SecondColumnName()},
            {SelectivityFram1->Edit_Area, QStringLiteral("Area")}};
}

void TEnvelopeForm::CheckInput() const
{
    for (const SNumber& number : m_numbers) {
        // A box showing a value the file lacks, left so, stores nothing.
        if (CPageMissing::Untouched(number.box))
            continue;
        if (number.integer)
            CPageNumbers::Integer(number.box, number.caption);
        else
            CPageNumbers::Real(number.box, number.caption, number.refuseAboveMax);
    }
}

int TEnvelopeForm::AddFieldRow(const QString& caption, std::initializer_list<QWidget*> widgets)
{
    const int row = FieldsGrid->rowCount();
    if (!caption.isEmpty())
        FieldsGrid->addWidget(Caption(Panel_Fields, caption), row, 0);
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    for (QWidget* widget : widgets)
        line->addWidget(widget);
    line->addStretch(1);
    FieldsGrid->addLayout(line, row, 1);
    return row;
}

TRadioGroup* TEnvelopeForm::MakeChoiceGroup(QWidget* parent, const char* name, const QString& caption,
                                            const QStringList& entries)
{
    auto* group = new TRadioGroup(caption, entries, 1, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* grid = static_cast<QGridLayout*>(group->layout());
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(9, 1);
    return group;
}

void TEnvelopeForm::PlaceBesideEntry(TRadioGroup* group, int entry, int column,
                                     std::initializer_list<QWidget*> widgets)
{
    auto* grid = static_cast<QGridLayout*>(group->layout());
    for (QWidget* widget : widgets) {
        widget->setParent(group);
        grid->addWidget(widget, entry, column++);
    }
}

void TEnvelopeForm::PlaceDifferenceBoxes(TRadioGroup* group, TControlEdit* winter, TControlEdit* summer,
                                         TControlEdit* coefficient)
{
    PlaceBesideEntry(
        group, 4, 1,
        {new QLabel(QStringLiteral("冬"), group), winter, new QLabel(QStringLiteral("夏"), group), summer});
    PlaceBesideEntry(group, 5, 2, {coefficient});
}

TControlEdit* TEnvelopeForm::MakeAngleBox(QWidget* parent, const char* name)
{
    TControlEdit* box = NumberBox(parent, name, 60, MSTRING);
    box->SetMinValue(QStringLiteral("0"));
    box->SetMaxValue(QStringLiteral("45"));
    box->setToolTip(QStringLiteral("0~45度之间"));
    BindReal(box, QStringLiteral("Direction_Angle"), QStringLiteral("朝向偏角(度)"), true);
    return box;
}

TControlEdit* TEnvelopeForm::MakeQuantityBox(QWidget* parent)
{
    TControlEdit* box = NumberBox(parent, "Edit_Quantity", 60, MSTRING);
    BindInteger(box, QStringLiteral("Quantity"), QStringLiteral("数量"));
    return box;
}

void TEnvelopeForm::BindList(QComboBox* list, const QString& column)
{
    m_bindings.push_back({list, column, EBinding::List});
}

void TEnvelopeForm::BindChoice(TRadioGroup* group, const QString& column)
{
    m_bindings.push_back({group, column, EBinding::Choice});
}

void TEnvelopeForm::BindCheck(QCheckBox* box, const QString& column)
{
    m_bindings.push_back({box, column, EBinding::Check});
}

void TEnvelopeForm::BindReal(TControlEdit* box, const QString& column, const QString& caption,
                             bool refuseAboveMax)
{
    AddNumber(box, caption, false, refuseAboveMax);
    m_bindings.push_back({box, column, EBinding::Number});
}

void TEnvelopeForm::BindInteger(TControlEdit* box, const QString& column, const QString& caption)
{
    AddNumber(box, caption, true);
    m_bindings.push_back({box, column, EBinding::Number});
}

void TEnvelopeForm::AddNumber(TControlEdit* box, const QString& caption, bool integer, bool refuseAboveMax)
{
    m_numbers.push_back({box, caption, integer, refuseAboveMax});
}

const TEnvelopeForm::SNumber& TEnvelopeForm::NumberOf(const TControlEdit* box) const
{
    for (const SNumber& number : m_numbers)
        if (number.box == box)
            return number;
    // Every box a page stores is registered, so that it is checked before anything changes.
    throw std::logic_error("number box not registered with the page");
}

double TEnvelopeForm::Real(const TControlEdit* box) const
{
    const SNumber& number = NumberOf(box);
    return number.integer ? CPageNumbers::Integer(box, number.caption)
                          : CPageNumbers::Real(box, number.caption, number.refuseAboveMax);
}

int TEnvelopeForm::Integer(const TControlEdit* box) const
{
    return CPageNumbers::Integer(box, NumberOf(box).caption);
}

void TEnvelopeForm::LoadBinding(const SBinding& binding, const CEnvelopeElement& element)
{
    if (CPageMissing::Show(binding.control, element, binding.column))
        return;
    const QString value = element.GetAttribute(binding.column);
    switch (binding.kind) {
    case EBinding::List:
        Select(static_cast<QComboBox*>(binding.control), EleAttrReadInt(value));
        break;
    case EBinding::Choice:
        static_cast<TRadioGroup*>(binding.control)->SetItemIndex(EleAttrReadInt(value));
        break;
    case EBinding::Check:
        static_cast<QCheckBox*>(binding.control)->setChecked(EleAttrReadInt(value) != 0);
        break;
    case EBinding::Number: {
        auto* box = static_cast<TControlEdit*>(binding.control);
        if (NumberOf(box).integer)
            box->setText(value);
        else // an untouched box stores the value to the last bit
            CPageNumbers::Show(box, EleAttrsReadColumn(element, binding.column).toDouble());
        break;
    }
    }
}

void TEnvelopeForm::StoreBinding(const SBinding& binding, CEnvelopeElement& element) const
{
    if (CPageMissing::Untouched(binding.control))
        return;
    QString value;
    switch (binding.kind) {
    case EBinding::List:
    case EBinding::Choice: {
        // A list showing nothing (a code no entry has) was given no value: the element keeps its own.
        const int index = binding.kind == EBinding::List ? static_cast<QComboBox*>(binding.control)->currentIndex()
                                                         : static_cast<TRadioGroup*>(binding.control)->ItemIndex();
        if (index < 0)
            return;
        value = EleAttrIntText(index);
        break;
    }
    case EBinding::Check:
        value = EleAttrIntText(static_cast<QCheckBox*>(binding.control)->isChecked() ? 1 : 0);
        break;
    case EBinding::Number: {
        const auto* box = static_cast<const TControlEdit*>(binding.control);
        if (!NumberOf(box).integer) {
            EleAttrsWriteColumn(element, binding.column, Real(box));
            return;
        }
        value = EleAttrIntText(Integer(box));
        break;
    }
    }
    element.SetAttribute(binding.column, value);
}
