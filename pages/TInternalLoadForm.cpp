/*
 * Builds a load page from a table of field descriptions and moves values between its controls and
 * the bound load element. Build turns the table into m_fields, the list that loading, saving, row
 * hiding and the lookup by name or column walk. LoadData fills the controls from the element's
 * columns. SaveData gathers the values first and writes the columns only when all of them could be
 * read. A derived page adds columns of its own through OwnColumns, and these are written after the
 * table's.
 */
#include "pages/TInternalLoadForm.h"

#include "climate/forms/TScheduleFram.h"
#include "model/CEleAttrs.h"
#include "model/CLoadElement.h"
#include "pages/CCoordinateBar.h"
#include "pages/CPageControls.h"
#include "pages/CPageMissing.h"
#include "pages/CPageNumbers.h"
#include "pages/CPageScheduleFrame.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace CPageControls;

TInternalLoadForm::TInternalLoadForm(QWidget* host, const QString& objectName, const std::vector<SLoadField>& fields)
    : TElementParamEdit(host)
{
    setObjectName(objectName);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("Panel_Sections"));
    m_sections = new QVBoxLayout(column);
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(4);
    outer->addWidget(column, 0, Qt::AlignTop);
    outer->addStretch(1);
    // Comes last, since AddSection puts its widgets into m_sections.
    Build(fields);
}

QGridLayout* TInternalLoadForm::AddSection(const QString& group)
{
    QWidget* section = group.isEmpty() ? new QWidget(this) : new QGroupBox(group, this);
    QGridLayout* grid = PairGrid(section);
    grid->setColumnStretch(3, 1);
    m_sections->addWidget(section);
    return grid;
}

namespace {
QStringList UnitEntries()
{
    return {QStringLiteral("W"), QStringLiteral("W/m^2")};
}

// The row below the last one (an empty grid still counts one row).
int NextRow(const QGridLayout* grid)
{
    return grid->count() == 0 ? 0 : grid->rowCount();
}
} // namespace

QLabel* TInternalLoadForm::AddRow(QGridLayout* section, const QString& caption, QWidget* control)
{
    const int row = NextRow(section);
    QLabel* label = Caption(section->parentWidget(), caption);
    section->addWidget(label, row, 0);
    section->addWidget(control, row, 1, Qt::AlignLeft);
    return label;
}

void TInternalLoadForm::Build(const std::vector<SLoadField>& fields)
{
    QGridLayout* section = nullptr;
    const char* sectionGroup = nullptr;
    for (size_t i = 0; i < fields.size(); ++i) {
        const SLoadField& field = fields[i];
        const QString group = QString::fromUtf8(field.Group);
        // A section lasts while the group stays the same, and a missing group compares equal to an
        // empty one. Groups A, A, none, A give three sections, the last being a second frame
        // titled A, so fields meant for one frame must be neighbours in the table.
        if (!section || QString::fromUtf8(sectionGroup) != group) {
            section = AddSection(group);
            sectionGroup = field.Group;
        }
        QWidget* parent = section->parentWidget();
        const QString caption = QString::fromUtf8(field.Caption);
        QWidget* widget = nullptr;
        switch (field.Kind) {
        case ELoadControl::Real:
        case ELoadControl::Count:
            widget = NumberBox(parent, field.Control, 80, field.Kind == ELoadControl::Real ? MFLOAT : MSTRING);
            break;
        case ELoadControl::List:
            widget = List(parent, field.Control, field.Entries);
            break;
        case ELoadControl::Unit:
            widget = List(parent, field.Control, UnitEntries());
            break;
        case ELoadControl::Schedule: {
            auto* frame = new TScheduleFram(parent);
            frame->setObjectName(QString::fromLatin1(field.Control));
            if (field.Caption)
                frame->Label1->setText(caption);
            CPageScheduleFrame::Link(this, frame);
            section->addWidget(frame, NextRow(section), 0, 1, 4, Qt::AlignLeft);
            // The frame brings its own label, so no caption is recorded and CaptionOf answers null
            // for it.
            m_fields.push_back({field, frame, nullptr, nullptr});
            continue;
        }
        }
        // The unit's entry is consumed together with its box, hence the ++i below; otherwise the
        // loop would build a second list for it.
        if (i + 1 < fields.size() && fields[i + 1].Kind == ELoadControl::Unit) {
            // The unit list stands right beside its box, in one cell of the row.
            const SLoadField& unitField = fields[++i];
            QWidget* unit = List(parent, unitField.Control, UnitEntries());
            auto* cell = new QWidget(parent);
            auto* pair = new QHBoxLayout(cell);
            pair->setContentsMargins(0, 0, 0, 0);
            pair->addWidget(widget);
            pair->addWidget(unit);
            m_fields.push_back({field, widget, AddRow(section, caption, cell), cell});
            // Shares the cell but has no caption: SetRowVisible on the box hides the whole row,
            // whereas on the unit list it would leave the caption standing.
            m_fields.push_back({unitField, unit, nullptr, cell});
            continue;
        }
        m_fields.push_back({field, widget, AddRow(section, caption, widget), nullptr});
    }
}

CLoadElement* TInternalLoadForm::LoadElement() const
{
    // Null both without an element and with one that is no load element; callers test for it.
    return dynamic_cast<CLoadElement*>(Element);
}

bool TInternalLoadForm::BindAgain()
{
    // The schedule frames are asked in turn until one answers an element; a page without such a
    // frame cannot be bound again this way.
    for (const SField& field : m_fields)
        if (!Element && field.Field.Kind == ELoadControl::Schedule)
            Element = static_cast<TScheduleFram*>(field.Widget)->Element();
    return Element != nullptr;
}

QWidget* TInternalLoadForm::Control(const QString& name) const
{
    for (const SField& field : m_fields)
        if (field.Widget->objectName() == name)
            return field.Widget;
    // Controls a derived page made itself are not in m_fields, so the search goes on through the
    // child widgets by object name.
    return findChild<QWidget*>(name);
}

QWidget* TInternalLoadForm::ColumnControl(const QString& column) const
{
    for (const SField& field : m_fields)
        if (field.Field.Column && column == QLatin1String(field.Field.Column))
            return field.Widget;
    return nullptr;
}

QLabel* TInternalLoadForm::CaptionOf(const QWidget* control) const
{
    for (const SField& field : m_fields)
        if (field.Widget == control)
            return field.Caption;
    return nullptr;
}

QGroupBox* TInternalLoadForm::Group(const QString& caption) const
{
    for (QGroupBox* group : findChildren<QGroupBox*>())
        if (group->title() == caption)
            return group;
    return nullptr;
}

void TInternalLoadForm::SetRowVisible(QWidget* control, bool visible)
{
    for (const SField& field : m_fields) {
        if (field.Widget != control)
            continue;
        if (field.Caption)
            field.Caption->setVisible(visible);
        (field.Cell ? field.Cell : field.Widget)->setVisible(visible);
    }
}

QString TInternalLoadForm::RefusalName(const QString& caption)
{
    QString name = caption.trimmed();
    // Takes off the ASCII and the full-width colon, also repeated ones: "数量: " is trimmed to "数量:"
    // and becomes "数量".
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A)))
        name.chop(1);
    return name;
}

void TInternalLoadForm::LoadData()
{
    TElementParamEdit::LoadData();
    CLoadElement* element = LoadElement();
    if (!element)
        return;
    CLoadingScope loading(*this);
    for (const SField& entry : m_fields) {
        if (!entry.Field.Column)
            continue;
        const QString column = QString::fromLatin1(entry.Field.Column);
        // A value shown as missing needs no further reading. Schedules skip this test, since their
        // frame is given the element and the column instead of a value.
        if (entry.Field.Kind != ELoadControl::Schedule && CPageMissing::Show(entry.Widget, *element, column))
            continue;
        const QVariant value = EleAttrsReadColumn(*element, column);
        switch (entry.Field.Kind) {
        case ELoadControl::Real:
            CPageNumbers::Show(static_cast<TControlEdit*>(entry.Widget), value.toDouble());
            break;
        case ELoadControl::Count:
            static_cast<TControlEdit*>(entry.Widget)->setText(EleAttrIntText(value.toInt()));
            break;
        case ELoadControl::List:
        case ELoadControl::Unit: {
            auto* list = static_cast<QComboBox*>(entry.Widget);
            const int index = value.toInt();
            // An index outside the list selects nothing. With the two unit entries a stored 5
            // becomes -1, and ReadFields passes over a list at -1, so the 5 survives a save unless
            // the user picks an entry.
            list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
            break;
        }
        case ELoadControl::Schedule: {
            auto* frame = static_cast<TScheduleFram*>(entry.Widget);
            frame->SetElement(element, column);
            frame->LoadNames();
            break;
        }
        }
    }
    // The position is shown in the current coordinate bar rather than in a control of the page;
    // without a bar this step is left out.
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Show(element->Coord);
}

TInternalLoadForm::CColumnValues TInternalLoadForm::ReadFields() const
{
    CColumnValues values;
    for (const SField& entry : m_fields) {
        // A control still showing a value the file lacks, and a list showing nothing, store nothing.
        if (!entry.Field.Column || CPageMissing::Untouched(entry.Widget))
            continue;
        const QString caption = RefusalName(QString::fromUtf8(entry.Field.Caption));
        QVariant value;
        switch (entry.Field.Kind) {
        case ELoadControl::Real:
            value = CPageNumbers::Real(static_cast<const TControlEdit*>(entry.Widget), caption);
            break;
        case ELoadControl::Count:
            value = CPageNumbers::Integer(static_cast<const TControlEdit*>(entry.Widget), caption);
            break;
        case ELoadControl::List:
        case ELoadControl::Unit:
            // The continue leaves the switch and goes on to the next field, so no pair is added
            // for this column.
            if (static_cast<const QComboBox*>(entry.Widget)->currentIndex() < 0)
                continue;
            value = static_cast<const QComboBox*>(entry.Widget)->currentIndex();
            break;
        case ELoadControl::Schedule:
            value = static_cast<const TScheduleFram*>(entry.Widget)->Edit_ScheduleName->currentText();
            break;
        }
        values.emplace_back(QString::fromLatin1(entry.Field.Column), value);
    }
    return values;
}

void TInternalLoadForm::StoreColumns(const CColumnValues& extra)
{
    CLoadElement* element = LoadElement();
    if (!element)
        return;
    CColumnValues values = ReadFields();
    // Appended behind the table's values and written in order, so an extra value wins when both
    // name the same column.
    values.insert(values.end(), extra.begin(), extra.end());
    for (const auto& [column, value] : values)
        EleAttrsWriteColumn(*element, column, value);
    if (CCoordinateBar* bar = CCoordinateBar::Current())
        bar->Read(element->Coord);
}

void TInternalLoadForm::SaveData()
{
    TElementParamEdit::SaveData();
    // The argument is evaluated before StoreColumns begins, so a refusal from the page's own
    // controls comes ahead of those from the table and before StoreColumns writes anything.
    if (LoadElement())
        StoreColumns(OwnColumns());
}
