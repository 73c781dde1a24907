#include "model/CEleAttrs.h"

#include "model/CElementBase.h"
#include "model/CFieldRanges.h"
#include "platform/core/CDbQuery.h"
#include "upgrade/CSQLMaker.h"

#include <QRegularExpression>
#include <climits>
#include <cmath>
#include <functional>

CEleAttr* CEleAttrs::GetAttr(const QString& name, bool create)
{
    for (const auto& attr : m_list)
        if (attr->Name == name)
            return attr.get();
    if (!create)
        return nullptr;
    m_list.push_back(std::make_unique<CEleAttr>());
    m_list.back()->Name = name;
    return m_list.back().get();
}

void CEleAttrs::SetAttrString(const QString& name, const QString& value)
{
    CEleAttr* attr = GetAttr(name, true);
    attr->Value = value;
    attr->Exact = QVariant();
}

QList<const CEleAttr*> CEleAttrs::Attributes() const
{
    QList<const CEleAttr*> result;
    for (const auto& attr : m_list)
        result << attr.get();
    return result;
}

QString EleAttrIntText(int value)
{
    return QString::number(value);
}

QString EleAttrRealText(double value)
{
    QString text = QString::number(value, 'g', 15);
    // The general format writes 1e+20; the stored texts use the plain exponent form 1E20.
    static const QRegularExpression exponent(QStringLiteral("e([+-])0*(\\d)"));
    text.replace(exponent, QStringLiteral("E\\1\\2"));
    return text.replace(QStringLiteral("E+"), QStringLiteral("E"));
}

namespace {
// The leading number of a text: blanks, an optional sign, then digits (and for reals a fraction
// and an exponent). No number gives 0.
QString LeadingNumber(const QString& text, bool real)
{
    static const QRegularExpression intPattern(QStringLiteral("^\\s*([+-]?\\d+)"));
    static const QRegularExpression realPattern(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = (real ? realPattern : intPattern).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}
} // namespace

int EleAttrReadInt(const QString& text)
{
    const QString number = LeadingNumber(text, false);
    bool ok = false;
    const qlonglong value = number.toLongLong(&ok);
    if (!ok)
        return 0;
    return static_cast<int>(qBound<qlonglong>(qlonglong(INT_MIN), value, qlonglong(INT_MAX)));
}

double EleAttrReadReal(const QString& text)
{
    return LeadingNumber(text, true).toDouble();
}

std::optional<double> EleAttrLeadingReal(const QString& text)
{
    bool ok = false;
    const double value = LeadingNumber(text, true).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QVariant EleAttrsReadColumn(const CElementBase& element, const QString& name)
{
    CEleAttrs attrs(name);
    // Collecting only reads the element.
    const_cast<CElementBase&>(element).ExchangeAttrs(attrs);
    const CEleAttr* attr = attrs.GetAttr(name, false);
    if (!attr)
        return {};
    return attr->Exact.isValid() ? attr->Exact : QVariant(attr->Value);
}

QList<QVariant> EleAttrsReadAll(const CElementBase& element)
{
    CEleAttrs attrs;
    attrs.mode = CEleAttrs::Collect;
    // Collecting only reads the element.
    const_cast<CElementBase&>(element).ExchangeAttrs(attrs);
    QList<QVariant> values;
    for (const CEleAttr* attr : attrs.Attributes())
        values << (attr->Exact.isValid() ? attr->Exact : QVariant(attr->Value));
    return values;
}

QStringList EleAttrsColumns(const CElementBase& element)
{
    CEleAttrs attrs;
    attrs.mode = CEleAttrs::Collect;
    const_cast<CElementBase&>(element).ExchangeAttrs(attrs);
    QStringList names;
    for (const CEleAttr* attr : attrs.Attributes())
        names << attr->Name;
    return names;
}

void EleAttrsWriteColumn(CElementBase& element, const QString& name, const QVariant& value)
{
    CEleAttrs attrs(name);
    CEleAttr* attr = attrs.GetAttr(name, true);
    attr->Exact = value;
    attr->Value = value.typeId() == QMetaType::Double ? EleAttrRealText(value.toDouble()) : value.toString();
    attrs.mode = CEleAttrs::WriteBack;
    element.ExchangeAttrs(attrs);
    element.GiveValue(name);
}

bool EleAttrsSameValue(const QVariant& a, const QVariant& b)
{
    const double x = a.toDouble(), y = b.toDouble();
    return x == y || (std::isnan(x) && std::isnan(y));
}

namespace {
// The value to write back: the exact collected value when there is one, else the text read.
double RealOf(const CEleAttr& attr)
{
    return attr.Exact.isValid() ? attr.Exact.toDouble() : EleAttrReadReal(attr.Value);
}

// The range of the column at the check's present step, without a lookup by name where the class's
// steps are known.
const SFieldRange* StepRange(CEleAttrs& attrs, const QString& name)
{
    // Only a literal's characters stay where they are; a name built at run time may share its
    // address with another name freed before it, so it is always looked up.
    const bool literal = !name.data_ptr().isMutable();
    std::vector<SEleCheckStep>* steps = attrs.checkSteps;
    const size_t step = attrs.checkStep++;
    if (steps && step < steps->size()) {
        const SEleCheckStep& known = (*steps)[step];
        if (literal && known.Name == name.constData() && known.Length == name.size())
            return known.Range;
        return CFieldRanges::Find(name, attrs.table);
    }
    const SFieldRange* range = CFieldRanges::Find(name, attrs.table);
    if (steps && step == steps->size())
        steps->push_back({literal ? name.constData() : nullptr, name.size(), range});
    return range;
}

void NoteUnusual(CEleAttrs& attrs, const SFieldRange& range, double value)
{
    if ((value < range.UsualMin || value > range.UsualMax) && !(range.MinusOneMeansAuto && value == -1.0))
        attrs.unusual.emplace_back(&range, value);
}

// Whether the range refuses the value stored, which reads as value: a NULL (unless it takes NULL
// as "not entered" where the element does not read it: code answers its other columns), a text
// that is no number, a number outside the range.
bool RefusesStored(const SFieldRange& range, const QVariant& stored, double value,
                   const std::function<int(const QString&)>& code)
{
    if (stored.isNull())
        return CFieldRanges::RefusesNull(range, code);
    return !CFieldRanges::StoredNumber(stored) || !CFieldRanges::Accepts(range, value);
}

// Refuses the column's value: a number as the number stored, anything else as stored ("空", "abc").
void NoteRefused(CEleAttrs& attrs, const QString& name, const QVariant& stored, double value)
{
    attrs.invalidColumn = name;
    attrs.invalidValue = CFieldRanges::StoredNumber(stored) && !stored.isNull() ? CFieldRanges::ValueText(value)
                                                                                 : CFieldRanges::ValueText(stored);
}

// While a read checks (checkSteps set): the first column of the range table whose stored value is
// no number (shown as stored), a NULL its range refuses, or lies outside its range. value is the
// number stored (a count with a fraction as stored, not as the whole number it reads as).
void NoteRead(CEleAttrs& attrs, const QString& name, double value, const QVariant& stored)
{
    if (!attrs.checkSteps)
        return;
    const SFieldRange* range = StepRange(attrs, name);
    if (!range || !attrs.invalidColumn.isEmpty())
        return;
    const auto code = [&attrs](const QString& column) { return attrs.dataSet->FieldByName(column).toInt(); };
    if (RefusesStored(*range, stored, value, code))
        NoteRefused(attrs, name, stored, value);
    else if (!stored.isNull())
        NoteUnusual(attrs, *range, value);
}

void KeepStored(CEleAttrs& attrs, const QString& name, const QVariant& stored, const QVariant& readAs)
{
    attrs.stored.push_back({name, stored, readAs});
}

// The stored number as QVariant reads it (0 for NULL or a text that is no number, NaN for "nan");
// the doubles and integers SQLite gives are taken directly, every element of a run being read so.
double ReadReal(CEleAttrs& attrs, const QString& name)
{
    const QVariant stored = attrs.dataSet->FieldByName(name);
    if (stored.typeId() == QMetaType::Double && !stored.isNull()) {
        const double value = *static_cast<const double*>(stored.constData());
        NoteRead(attrs, name, value, stored);
        return value;
    }
    const double value = stored.toDouble();
    const std::optional<double> number = CFieldRanges::StoredNumber(stored);
    if (stored.isNull() || !number || !EleAttrsSameValue(*number, value))
        KeepStored(attrs, name, stored, value);
    NoteRead(attrs, name, number.value_or(value), stored);
    return value;
}

int ReadInt(CEleAttrs& attrs, const QString& name)
{
    const QVariant stored = attrs.dataSet->FieldByName(name);
    if (stored.typeId() == QMetaType::LongLong && !stored.isNull()) {
        const qlonglong whole = *static_cast<const qlonglong*>(stored.constData());
        if (whole >= INT_MIN && whole <= INT_MAX) {
            NoteRead(attrs, name, static_cast<double>(whole), stored);
            return static_cast<int>(whole);
        }
    }
    const int value = stored.toInt();
    const std::optional<double> number = CFieldRanges::StoredNumber(stored);
    if (stored.isNull() || !number || *number != value)
        KeepStored(attrs, name, stored, value);
    NoteRead(attrs, name, number.value_or(value), stored);
    return value;
}

// The value the element keeps as stored for the column while its field holds value; null when none.
const SStoredValue* HeldAsStored(const CEleAttrs& attrs, const QString& name, double value)
{
    if (attrs.heldAsStored)
        for (const SStoredValue& kept : *attrs.heldAsStored)
            if (kept.Column == name)
                return EleAttrsSameValue(kept.ReadAs, value) ? &kept : nullptr;
    return nullptr;
}

void CheckValue(CEleAttrs& attrs, const QString& name, double value)
{
    const SFieldRange* range = StepRange(attrs, name);
    if (!range || !attrs.invalidColumn.isEmpty() || attrs.notRead.contains(name))
        return;
    if (const SStoredValue* kept = HeldAsStored(attrs, name, value)) {
        const auto code = [&attrs](const QString& column) {
            return attrs.element ? EleAttrsReadColumn(*attrs.element, column).toInt() : 0;
        };
        const double number = CFieldRanges::StoredNumber(kept->Stored).value_or(value);
        if (RefusesStored(*range, kept->Stored, number, code))
            NoteRefused(attrs, name, kept->Stored, number);
        return;
    }
    if (attrs.onlyHeldAsStored)
        return;
    if (!CFieldRanges::Accepts(*range, value))
        NoteRefused(attrs, name, value, value);
    else
        NoteUnusual(attrs, *range, value);
}
} // namespace

void EleAttrsExchangeInt(CEleAttrs& attrs, const QString& name, int& field)
{
    if (!attrs.Takes(name))
        return;
    switch (attrs.mode) {
    case CEleAttrs::Collect: {
        CEleAttr* attr = attrs.GetAttr(name, true);
        attr->Kind = 0;
        attr->Value = EleAttrIntText(field);
        attr->Exact = field;
        break;
    }
    case CEleAttrs::WriteBack:
        if (const CEleAttr* attr = attrs.GetAttr(name, false))
            field = EleAttrReadInt(attr->Value);
        break;
    case CEleAttrs::ReadDataSet:
        if (attrs.dataSet)
            field = ReadInt(attrs, name);
        if (attrs.captured)
            attrs.captured->append(QVariant(field));
        break;
    case CEleAttrs::Check:
        CheckValue(attrs, name, field);
        break;
    default:
        break;
    }
}

void EleAttrsExchangeDouble(CEleAttrs& attrs, const QString& name, double& field)
{
    if (!attrs.Takes(name))
        return;
    switch (attrs.mode) {
    case CEleAttrs::Collect: {
        CEleAttr* attr = attrs.GetAttr(name, true);
        attr->Kind = 1;
        attr->Value = EleAttrRealText(field);
        attr->Exact = field;
        break;
    }
    case CEleAttrs::WriteBack:
        if (const CEleAttr* attr = attrs.GetAttr(name, false))
            field = RealOf(*attr);
        break;
    case CEleAttrs::ReadDataSet:
        if (attrs.dataSet)
            field = ReadReal(attrs, name);
        if (attrs.captured)
            attrs.captured->append(QVariant(field));
        break;
    case CEleAttrs::Check:
        CheckValue(attrs, name, field);
        break;
    default:
        break;
    }
}

void EleAttrsExchangeString(CEleAttrs& attrs, const QString& name, QString& field)
{
    if (!attrs.Takes(name))
        return;
    switch (attrs.mode) {
    case CEleAttrs::Collect: {
        CEleAttr* attr = attrs.GetAttr(name, true);
        attr->Kind = 2;
        attr->Value = field;
        attr->Exact = QVariant();
        break;
    }
    case CEleAttrs::WriteBack:
        if (const CEleAttr* attr = attrs.GetAttr(name, false))
            field = attr->Value;
        break;
    case CEleAttrs::ReadDataSet:
        if (attrs.dataSet)
            field = attrs.dataSet->AsString(name);
        if (attrs.captured)
            attrs.captured->append(QVariant(field));
        break;
    default:
        break;
    }
}

void EleAttrsExchangeBool(CEleAttrs& attrs, const QString& name, bool& field)
{
    int v = field ? 1 : 0;
    EleAttrsExchangeInt(attrs, name, v);
    field = v == 1;
}

void EleAttrsExchangeIntText(CEleAttrs& attrs, const QString& name, int& field)
{
    QString text = EleAttrIntText(field);
    EleAttrsExchangeString(attrs, name, text);
    field = EleAttrReadInt(text);
    // Collected, the column gives the text of the number it holds.
    if (attrs.mode == CEleAttrs::ReadDataSet && attrs.captured && attrs.Takes(name) && !attrs.captured->isEmpty())
        attrs.captured->last() = QVariant(EleAttrIntText(field));
}

void EleAttrsExportToSQL(const CEleAttrs& attrs, CSQLMaker& maker)
{
    for (const CEleAttr* attr : attrs.Attributes()) {
        switch (attr->Kind) {
        case 0:
            maker.AddIntField(attr->Name, EleAttrReadInt(attr->Value));
            break;
        case 1:
            maker.AddFloatField(attr->Name, RealOf(*attr));
            break;
        case 2:
            maker.AddSQLField(attr->Name, attr->Value, true);
            break;
        case EleAttrStoredKind:
            maker.AddValueField(attr->Name, attr->Exact);
            break;
        default:
            break;
        }
    }
}
