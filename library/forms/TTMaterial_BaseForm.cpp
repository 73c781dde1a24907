/*
 * Keeps a list of bindings from column keys to edit controls and moves a record's values between a
 * bag and those controls as texts. The layout helpers create a control, place it in the grid and
 * bind it, so the order in which a derived constructor adds its rows is also the order of
 * exchange, of Keys, of the reported changes and of the search for an invalid number. A load comes
 * first: it notes in CShownValue what each control shows and which text stands behind it, and both
 * the save and the number check consult that note.
 */
#include "library/forms/TTMaterial_BaseForm.h"

#include "library/CHvacData.h"
#include "model/CFieldRanges.h"
#include "platform/core/CTool.h"
#include "widgets/CShownValue.h"
#include "widgets/DialogFace.h"
#include "widgets/TControlEdit.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QGridLayout>
#include <QLabel>
#include <cmath>

namespace {
// The leading sign and digits of the text; 0 for none.
int LeadingIndex(const QString& text)
{
    // Scans by hand because toInt refuses a text with anything after its digits: "2 x" gives 2
    // here and "-1" gives -1. Leading blanks are not skipped, so " 2" gives 0.
    int i = 0;
    QString digits;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        digits += text[i++];
    while (i < text.size() && text[i].isDigit())
        digits += text[i++];
    bool ok = false;
    // Fails for no digits, a lone sign or a number too large for int; the resulting 0 selects the
    // first item of a list by index.
    const int value = digits.toInt(&ok);
    return ok ? value : 0;
}
// The longest description the shipped libraries hold: a text box shows it whole.
const QString kLongestShippedText = QStringLiteral("3mm Low-E玻璃+12.7mm空气+3mm透明玻璃+12.7mm空气+3mm Low-E玻璃(e=0.10)");
} // namespace

// The design size is kept as well as applied, because FitDesignSize needs it as the lower bound
// once the derived constructor has added its rows.
TTMaterial_BaseForm::TTMaterial_BaseForm(QWidget* owner, const QSize& designSize)
    : QWidget(owner), m_designSize(designSize)
{
    ApplyDialogFace(this);
    resize(designSize);
}

void TTMaterial_BaseForm::FitDesignSize()
{
    // Width and height grow separately: a design of 324x229 with a hint of 400x200 becomes
    // 400x229. Call it after the last row is added, since the hint covers only what the layout
    // holds by then.
    resize(m_designSize.expandedTo(sizeHint()));
}

QLabel* TTMaterial_BaseForm::Caption(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// The kind decides how ExchangeData casts the control, unchecked: Number and Text need a
// TControlEdit, the two list kinds a QComboBox. The control must live as long as the frame, as the
// binding keeps a bare pointer.
void TTMaterial_BaseForm::Bind(const QString& key, QWidget* control, ValueKind kind, const QString& caption)
{
    // A number outside the physical range of its column holds no valid value, as a text does.
    if (auto* edit = qobject_cast<TControlEdit*>(control); edit && kind == ValueKind::Number)
        if (const SFieldRange* range = CFieldRanges::Find(key)) {
            // An infinite bound leaves that side without a limit. Seventeen significant digits
            // bring a double through text unchanged, so the limit does not move by rounding.
            if (std::isfinite(range->Min))
                edit->SetMinValue(QString::number(range->Min, 'g', 17));
            if (std::isfinite(range->Max))
                edit->SetMaxValue(QString::number(range->Max, 'g', 17));
        }
    m_bindings.push_back({key, control, kind, caption, {}});
}

TControlEdit* TTMaterial_BaseForm::AddEdit(QGridLayout* grid, int row, int column, const QString& key,
                                           const QString& name, const QString& caption, ValueKind kind)
{
    auto* edit = new TControlEdit(this);
    edit->setObjectName(name);
    edit->SetControlMode(kind == ValueKind::Number ? MFLOAT : MSTRING);
    // The frame and the edit's own margins take 12 pixels of the box.
    if (kind == ValueKind::Text)
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(kLongestShippedText) + 12);
    if (!caption.isEmpty())
        grid->addWidget(Caption(caption, this), row, column);
    // The edit goes to the second column even without a caption, so it stays in line with the
    // edits of other rows.
    grid->addWidget(edit, row, column + 1);
    Bind(key, edit, kind, caption);
    return edit;
}

TControlEdit* TTMaterial_BaseForm::AddNumber(QGridLayout* grid, int row, int column, const QString& key,
                                             const QString& name, const QString& caption)
{
    return AddEdit(grid, row, column, key, name, caption, ValueKind::Number);
}

void TTMaterial_BaseForm::AddSummerWinter(QGridLayout* grid, int row, int column, const QString& keyS,
                                          const QString& keyW, const QString& caption)
{
    grid->addWidget(Caption(caption, this), row, column);
    for (int season = 0; season < 2; ++season) {
        const QString& key = season == 0 ? keyS : keyW;
        auto* edit = new TControlEdit(this);
        edit->setObjectName(QStringLiteral("Edit_") + key);
        edit->SetControlMode(MFLOAT);
        grid->addWidget(edit, row, column + 1 + season);
        // Both edits share one label, so the season is added to the bound caption; without it a
        // warning could not tell which of the two is meant.
        Bind(key, edit, ValueKind::Number,
             caption + (season == 0 ? QStringLiteral("（夏季）") : QStringLiteral("（冬季）")));
    }
}

void TTMaterial_BaseForm::AddHeatTransferRows(QGridLayout* grid, int row, const QString& caption)
{
    // The season rows need three columns where the frames use a caption and an edit column. The
    // nested grid keeps the third column out of the outer grid and takes up just one of its rows.
    auto* seasons = new QGridLayout;
    grid->addLayout(seasons, row, 0, 1, 2);
    AddSeasonTitles(seasons, 0, 0);
    AddSummerWinter(seasons, 1, 0, QStringLiteral("K_S"), QStringLiteral("K_W"), caption);
}

void TTMaterial_BaseForm::AddSeasonTitles(QGridLayout* grid, int row, int column)
{
    grid->addWidget(Caption(QStringLiteral("夏季"), this), row, column + 1, Qt::AlignHCenter);
    grid->addWidget(Caption(QStringLiteral("冬季"), this), row, column + 2, Qt::AlignHCenter);
}

TControlEdit* TTMaterial_BaseForm::AddText(QGridLayout* grid, int row, int column, const QString& key,
                                           const QString& name, const QString& caption)
{
    return AddEdit(grid, row, column, key, name, caption, ValueKind::Text);
}

// With ListByIndex the position in items is what gets stored, so inserting or reordering items
// changes what existing records mean. With ListByText the item text itself is stored and must
// match the record's text exactly.
QComboBox* TTMaterial_BaseForm::AddList(QGridLayout* grid, int row, int column, const QString& key,
                                        const QString& name, const QString& caption, ValueKind kind,
                                        const QStringList& items)
{
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    list->addItems(items);
    // Nothing chosen until a record is shown: a first item standing there would read as its value.
    list->setCurrentIndex(-1);
    if (!caption.isEmpty())
        grid->addWidget(Caption(caption, this), row, column);
    grid->addWidget(list, row, column + 1);
    Bind(key, list, kind, caption);
    return list;
}

void TTMaterial_BaseForm::ExchangeData(CHvacData& bag, bool load)
{
    for (SBinding& binding : m_bindings) {
        QString value;
        if (load) {
            // The last argument gives the direction: false reads the bag into value, true below
            // writes value into the bag. The text read is also kept in the binding for
            // KeepShownState.
            bag.ExchangeValue(binding.key, value, false);
            binding.stored = value;
        }
        switch (binding.kind) {
        case ValueKind::Number:
        case ValueKind::Text: {
            auto* edit = static_cast<TControlEdit*>(binding.control);
            if (load) {
                edit->setText(ShownText(binding, value));
                // A text longer than its box shows its beginning.
                edit->setCursorPosition(0);
            } else {
                value = edit->text();
            }
            break;
        }
        case ValueKind::ListByText: {
            auto* list = static_cast<QComboBox*>(binding.control);
            // A stored text that is not among the items gives -1 and leaves the list without a
            // choice. If the user leaves it so, the save still returns the stored text and not an
            // empty one.
            if (load)
                list->setCurrentIndex(list->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
            else
                value = list->currentIndex() < 0 ? QString() : list->currentText();
            break;
        }
        case ValueKind::ListByIndex: {
            auto* list = static_cast<QComboBox*>(binding.control);
            if (load) {
                // An empty value counts as 0 and shows the first item; "7" in a list of four items
                // is out of range and clears the choice.
                const int index = LeadingIndex(value);
                list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
            } else {
                value = QString::number(list->currentIndex());
            }
            break;
        }
        }
        if (load) {
            // Comes after the control is filled, because it ties the value to what the control
            // shows now. K_S loaded as "0.58123456" shows "0.58"; left alone it is saved as
            // "0.58123456", while typing "0.60" saves "0.60".
            CShownValue::Remember(binding.control, value);
        } else {
            // A control left as shown gives back the exact text read: the digits behind a rounded
            // number, an empty (NULL) column behind a list's first item.
            value = CShownValue::Stored(binding.control, value).toString();
            bag.ExchangeValue(binding.key, value, true);
        }
    }
}

// Call it only after a load and before the user edits: anything typed by then would count as
// unchanged, and the next save would put the loaded text back over it.
void TTMaterial_BaseForm::KeepShownState()
{
    for (SBinding& binding : m_bindings)
        CShownValue::Remember(binding.control, binding.stored);
}

QString TTMaterial_BaseForm::ShownText(const SBinding& binding, const QString& value)
{
    // Heat-transfer coefficients computed from layers hold eight decimals; they show two, as the
    // calculation book prints them.
    if (binding.kind != ValueKind::Number || (binding.key != QLatin1String("K_S") && binding.key != QLatin1String("K_W")))
        return value;
    // A text that does not parse is shown as it is, so an empty value stays empty instead of
    // turning into "0.00". "1.23456789" shows as "1.23".
    bool number = false;
    const double k = value.trimmed().toDouble(&number);
    return number ? QString::number(k, 'f', 2) : value;
}

QStringList TTMaterial_BaseForm::Keys() const
{
    QStringList keys;
    for (const SBinding& binding : m_bindings)
        keys << binding.key;
    return keys;
}

// An unknown key is no error: it answers Text, as CaptionOf answers the key itself and ControlOf
// null.
TTMaterial_BaseForm::ValueKind TTMaterial_BaseForm::KindOf(const QString& key) const
{
    for (const SBinding& binding : m_bindings)
        if (binding.key == key)
            return binding.kind;
    return ValueKind::Text;
}

QString TTMaterial_BaseForm::CaptionOf(const QString& key) const
{
    for (const SBinding& binding : m_bindings)
        if (binding.key == key) {
            // Takes off both the ASCII colon and the full-width one (U+FF1A), however many stand
            // at the end. A caption of nothing but colons falls back to the key.
            QString caption = binding.caption.trimmed();
            while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QChar(0xFF1A)))
                caption.chop(1);
            return caption.isEmpty() ? key : caption;
        }
    return key;
}

QWidget* TTMaterial_BaseForm::ControlOf(const QString& key) const
{
    for (const SBinding& binding : m_bindings)
        if (binding.key == key)
            return binding.control;
    return nullptr;
}

QStringList TTMaterial_BaseForm::ChangedValues(const QString& record, const CHvacData& before, const CHvacData& after) const
{
    // Two numbers compare by value, so "9" and "9.0" are no change. An empty text is no number, so
    // empty against "0" is one.
    const auto same = [](const QString& a, const QString& b) {
        bool numberA = false, numberB = false;
        const double x = a.trimmed().toDouble(&numberA);
        const double y = b.trimmed().toDouble(&numberB);
        return numberA && numberB ? x == y : a == b;
    };
    const auto shown = [](const SBinding& binding, const QString& value) {
        if (binding.kind == ValueKind::ListByIndex) {
            // Lists by index hold bare numbers, so the report shows the item's text; an index
            // outside the list falls through to the raw value.
            const auto* list = static_cast<const QComboBox*>(binding.control);
            const int index = LeadingIndex(value);
            if (index >= 0 && index < list->count())
                return list->itemText(index);
        }
        return value.isEmpty() ? QStringLiteral("（空）") : value;
    };
    // "照明标准，W/m^2" and "夏季传热系数K(W/m^2.K)" name 照明标准 and 夏季传热系数K.
    static const QRegularExpression unit(QStringLiteral("[，,(（:：]"));
    QStringList lines;
    for (const SBinding& binding : m_bindings) {
        const QString was = before.Values.value(binding.key);
        const QString now = after.Values.value(binding.key);
        if (same(was, now))
            continue;
        const QString caption = binding.caption.trimmed().isEmpty() ? binding.key : binding.caption.section(unit, 0, 0).trimmed();
        lines << QStringLiteral("%1 › %2：%3 → %4").arg(record, caption, shown(binding, was), shown(binding, now));
    }
    return lines;
}

QString TTMaterial_BaseForm::InvalidNumberCaption(bool emptyIsZero) const
{
    for (const SBinding& binding : m_bindings) {
        if (binding.kind != ValueKind::Number)
            continue;
        const auto* edit = static_cast<const TControlEdit*>(binding.control);
        // Only a truly empty text is let through here; blanks still go to the validity test.
        if (emptyIsZero && edit->text().isEmpty())
            continue;
        // An invalid text left as loaded passes, since the save writes that same text back. The
        // key stands in for an empty caption because an empty result means that no edit is
        // invalid.
        if (!edit->HoldsValidValue() && !CShownValue::Unchanged(edit))
            return binding.caption.isEmpty() ? binding.key : binding.caption;
    }
    return {};
}

// ExchangeData writes the texts without checking them, so ask here before saving from the
// controls.
bool TTMaterial_BaseForm::CheckNumbers(bool emptyIsZero) const
{
    const QString invalid = InvalidNumberCaption(emptyIsZero);
    if (invalid.isEmpty())
        return true;
    CTool::Current().ShowMessageBox(QStringLiteral("警告"),
                                    QStringLiteral("“%1”的值不是有效的数值，请改正后再保存。").arg(invalid.trimmed()), 6, 0);
    return false;
}
