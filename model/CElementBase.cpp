/*
 * Carries an element between its fields, its database row and other elements by running the
 * class's ExchangeAttrs with a CEleAttrs whose mode says whether to collect, read, check or write
 * back. m_stored keeps row values a field could not hold, so that a write returns them unless the
 * field has changed. m_asRead says that the verdict reached during the load still stands; writing,
 * copying or setting a column by name clears it. A load or a successful write ends by noting the
 * values and the data version as those of the row.
 */
#include "model/CElementBase.h"

#include "model/CEleAttrs.h"
#include "model/CElementManage.h"
#include "model/CFieldRanges.h"
#include "model/CProject.h"
#include "model/CRowWrittenElsewhere.h"
#include "model/CSubTree.h"
#include "model/CTreeEdit.h"
#include "model/TDM_Project.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"
#include "upgrade/CSQLMaker.h"

#include <algorithm>
#include <array>
#include <vector>

void SCoordinate::Exchange(CEleAttrs& attrs)
{
    EleAttrsExchangeDouble(attrs, QStringLiteral("X0"), X0);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Y0"), Y0);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Z0"), Z0);
    EleAttrsExchangeDouble(attrs, QStringLiteral("X"), X);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Y"), Y);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Z"), Z);
}

void SCoordinate::UpdateRecord(CDbQuery& query, const QString& tableName, const QString& condition) const
{
    // The values bind by position and must keep the order of the placeholders, X0 first, unlike
    // Get, which hands out X first.
    CTool::ExecQuery(
        query, {QStringLiteral("update %1 set X0 = ? , Y0 = ? ,  Z0 = ? , X = ? , Y = ? , Z = ? where %2  ")
                    .arg(tableName, condition),
                {X0, Y0, Z0, X, Y, Z}});
}

CElementBase::CElementBase(int type) : m_type(type)
{
    // Without a project data module m_Query stays null, and the room lookups below then find
    // nothing. The query belongs to the module, not to the element.
    if (TDM_Project::Exists())
        m_Query = &TDM_Project::Current().Element;
}

CElementBase::~CElementBase() = default;

void CElementBase::GetCoordinates(double&, double&, double&, double&, double&, double&) const {}

void CElementBase::ExchangeAttrs(CEleAttrs& attrs)
{
    if (m_type != CSubTree::TypeCode)
        EleAttrsExchangeString(attrs, QStringLiteral("Name"), Name);
    EleAttrsExchangeInt(attrs, QStringLiteral("Status"), Status);
}

QList<CElementBase*> CElementNode::DescendantElementsOf(std::initializer_list<int> types) const
{
    QList<CElementBase*> elements;
    for (CElementBase* element : DescendantElements())
        if (element && std::find(types.begin(), types.end(), element->Type()) != types.end())
            elements << element;
    return elements;
}

QString CElementBase::NodePath() const
{
    return Node ? Node->NodePath() : Name;
}

QString CElementBase::TableName() const
{
    return m_type == CProject::TypeCode ? QString() : GetElementTableName(m_type);
}

void CElementBase::ExportColumns(CSQLMaker& maker, QList<QVariant>* values)
{
    CEleAttrs attrs;
    ExchangeAttrs(attrs);
    // Collected before the loop below puts stored values in: the list must hold what the fields
    // hold, as EleAttrsReadAll would give it, not the NULL that goes into the row.
    if (values)
        for (const CEleAttr* attr : attrs.Attributes())
            *values << (attr->Exact.isValid() ? attr->Exact : QVariant(attr->Value));
    // A NULL read as 0 goes back as NULL while the field is still 0; once the field is 5, the 5 is
    // written.
    for (const SStoredValue& kept : m_stored)
        if (CEleAttr* attr = attrs.GetAttr(kept.Column, false); attr && EleAttrsSameValue(attr->Exact, kept.ReadAs)) {
            attr->Kind = EleAttrStoredKind;
            attr->Exact = kept.Stored;
        }
    EleAttrsExportToSQL(attrs, maker);
}

// Follows the same rule as ExportColumns, so that a class's own statement does not turn an
// untouched NULL into the number it was read as.
QVariant CElementBase::WrittenValue(const QString& column) const
{
    const QVariant value = EleAttrsReadColumn(*this, column);
    for (const SStoredValue& kept : m_stored)
        if (kept.Column == column && EleAttrsSameValue(value, kept.ReadAs))
            return kept.Stored;
    return value;
}

// Without this, a NULL read as 0, changed to 5 and written, would come back as NULL as soon as the
// field was set to 0 again.
void CElementBase::KeepOnlyUnchangedStored()
{
    std::erase_if(m_stored, [this](const SStoredValue& kept) { return !HoldsStoredValue(kept.Column); });
}

bool CElementBase::HoldsStoredValue(const QString& column) const
{
    for (const SStoredValue& kept : m_stored)
        if (kept.Column == column)
            return EleAttrsSameValue(EleAttrsReadColumn(*this, column), kept.ReadAs);
    return false;
}

// Comparing values cannot show that a 0 was entered where a NULL had been read as 0. Dropping the
// kept entry is what makes the entered 0 reach the row.
void CElementBase::GiveValue(const QString& column)
{
    std::erase_if(m_stored, [&column](const SStoredValue& kept) { return kept.Column == column; });
}

void CElementBase::TakeColumnFrom(const CElementBase& source, const QString& column)
{
    EleAttrsWriteColumn(*this, column, EleAttrsReadColumn(source, column));
    for (const SStoredValue& kept : source.m_stored)
        if (kept.Column == column)
            m_stored.push_back(kept);
    m_asRead = false;
}

void CElementBase::ForgetStoredValues()
{
    m_stored.clear();
}

bool CElementBase::FindMissingValue(QString& column, QString& value) const
{
    // Only a value kept as stored can be missing, so an element without any needs no check.
    if (m_stored.empty())
        return false;
    CEleAttrs attrs;
    attrs.mode = CEleAttrs::Check;
    // A value the element holds, within its range or not, is copied as it is.
    attrs.onlyHeldAsStored = true;
    CheckHeldNow(attrs);
    if (attrs.invalidColumn.isEmpty())
        return false;
    column = attrs.invalidColumn;
    value = attrs.invalidValue;
    return true;
}

int CElementBase::InsertRecord()
{
    if (m_type == CProject::TypeCode)
        return 1;
    CSQLMaker maker(GetElementTableName(m_type));
    QList<QVariant> written;
    ExportColumns(maker, &written);
    // ID and parent_id are not among the exchanged columns and are added by hand. The parent is
    // the nearest ancestor that is neither folder nor project, or -1 without a node.
    maker.AddIntField(QStringLiteral("ID"), ID);
    if (m_type != CSubTree::TypeCode)
        maker.AddIntField(QStringLiteral("parent_id"), Node ? Node->ParentElementId() : -1);
    if (TDM_Project::Current().ExecSQL(maker.MakeInsertSQL()) == 1) {
        // The notes about the row change only after the statement succeeded. On failure the kept
        // values and the verdict stay, and a second attempt writes the same.
        m_asRead = false;
        KeepOnlyUnchangedStored();
        Filed(std::move(written));
        return 1;
    }
    CTool::Current().ShowMessage(QStringLiteral("创建实体记录%1失败").arg(NodePath()));
    return 0;
}

int CElementBase::UpdateRecord()
{
    if (m_type == CProject::TypeCode)
        return 1;
    // This has to precede ExportColumns: values taken from the row change the fields, and a
    // statement built earlier would overwrite them with the old ones.
    if (!CTreeEdit::Active())
        CRowWrittenElsewhere::Take(*this);
    CSQLMaker maker(GetElementTableName(m_type));
    QList<QVariant> written;
    ExportColumns(maker, &written);
    maker.AddIntCondition(QStringLiteral("ID"), ID);
    if (TDM_Project::Current().ExecSQL(maker.MakeUpdateSQL()) == 1) {
        m_asRead = false;
        KeepOnlyUnchangedStored();
        Filed(std::move(written));
        return 1;
    }
    CTool::Current().ShowMessage(QStringLiteral("更新实体记录%1失败").arg(NodePath()));
    return 0;
}

bool CElementBase::RowUpToDate()
{
    if (m_type == CProject::TypeCode)
        return true;
    CSQLMaker maker(GetElementTableName(m_type));
    ExportColumns(maker);
    maker.AddIntCondition(QStringLiteral("ID"), ID);
    try {
        // With the ID as condition, a count of 1 means that this row also matches the exported
        // columns; a single differing value makes it 0.
        return TDM_Project::Current().QueryInt(maker.MakeMatchSQL()) == 1;
    } catch (const Exception&) {
        // Unread, the row is written as before.
        return false;
    }
}

namespace {
// Whether the values a read of the class collects are, column for column, those EleAttrsReadAll
// gives of the element just read: learnt by the class's first read.
bool ReadCollectsAll(const CElementBase& element, const QList<QVariant>& read)
{
    enum : char { Unknown, Yes, No };
    // Shared by all elements and indexed by type; the zero fill means Unknown, which must
    // therefore stay the first enumerator. The first element loaded decides for its whole class.
    static std::array<char, CSubTree::TypeCode + 1> known{};
    const int type = element.Type();
    if (type < 0 || type > CSubTree::TypeCode)
        return false;
    char& collects = known[static_cast<size_t>(type)];
    if (collects == Unknown) {
        const QList<QVariant> all = EleAttrsReadAll(element);
        bool same = all.size() == read.size();
        for (qsizetype i = 0; same && i < all.size(); ++i)
            same = all[i].typeId() == read[i].typeId() && (all[i] == read[i] || EleAttrsSameValue(all[i], read[i]));
        collects = same ? Yes : No;
    }
    return collects == Yes;
}

// The numeric columns of each class in the order it names them, learnt by its first read or check.
std::vector<SEleCheckStep>* CheckStepsOf(int type)
{
    // A type outside the array gets null. LoadFromDataSet then leaves m_asRead false, and each
    // check looks at the values afresh.
    static std::array<std::vector<SEleCheckStep>, CSubTree::TypeCode + 1> steps;
    return type >= 0 && type <= CSubTree::TypeCode ? &steps[static_cast<size_t>(type)] : nullptr;
}
} // namespace

// One pass of ExchangeAttrs fills the fields, captures the values for m_filed, checks them against
// their ranges and gathers those the fields cannot hold. The captured list is compared with the
// element before it is moved away; where the two differ, Filed reads the element again.
int CElementBase::LoadFromDataSet(CDbQuery& dataSet)
{
    CEleAttrs attrs;
    attrs.mode = CEleAttrs::ReadDataSet;
    attrs.dataSet = &dataSet;
    attrs.checkSteps = CheckStepsOf(m_type);
    attrs.table = TableName();
    QList<QVariant> read;
    attrs.captured = &read;
    ExchangeAttrs(attrs);
    m_asRead = attrs.checkSteps != nullptr;
    m_invalidColumn = attrs.invalidColumn;
    m_invalidValue = attrs.invalidValue;
    m_unusual = std::move(attrs.unusual);
    m_stored = std::move(attrs.stored);
    // The values as read are those collected, unless the class names a column twice.
    if (ReadCollectsAll(*this, read)) {
        m_filed = std::move(read);
        m_filedVersion = CRowWrittenElsewhere::LastSeen();
    } else {
        Filed();
    }
    return 1;
}

void CElementBase::Filed(QList<QVariant> values)
{
    // An empty list means the values are not at hand, and they are read from the element.
    m_filed = values.isEmpty() ? EleAttrsReadAll(*this) : std::move(values);
    m_filedVersion = CRowWrittenElsewhere::LastSeen();
}

// The caller sets the mode to Check beforehand; a mode that writes would change the element
// through the const_cast below.
void CElementBase::CheckHeldNow(CEleAttrs& attrs) const
{
    attrs.checkSteps = CheckStepsOf(m_type);
    attrs.table = TableName();
    attrs.element = this;
    attrs.heldAsStored = &m_stored;
    // Checking only reads the element.
    const_cast<CElementBase*>(this)->ExchangeAttrs(attrs);
}

bool CElementBase::FindInvalidValue(QString& column, QString& value, bool asHeldNow, const QStringList& notRead) const
{
    // Assigning a public field directly does not clear m_asRead, so after such a change the caller
    // must pass asHeldNow to have the new value looked at. The columns in notRead count only in
    // this fresh check, not in the verdict of the read.
    if (!m_asRead || asHeldNow) {
        CEleAttrs attrs;
        attrs.mode = CEleAttrs::Check;
        attrs.notRead = notRead;
        CheckHeldNow(attrs);
        column = attrs.invalidColumn;
        value = attrs.invalidValue;
        return !column.isEmpty();
    }
    column = m_invalidColumn;
    value = m_invalidValue;
    return !column.isEmpty();
}

QStringList CElementBase::UnusualValues(bool asHeldNow) const
{
    std::vector<std::pair<const SFieldRange*, double>> checked;
    // Points at the list from the load or at the local one, which lives until the texts are made.
    const auto* unusual = &m_unusual;
    if (!m_asRead || asHeldNow) {
        CEleAttrs attrs;
        attrs.mode = CEleAttrs::Check;
        CheckHeldNow(attrs);
        checked = std::move(attrs.unusual);
        unusual = &checked;
    }
    QStringList texts;
    for (const auto& [range, value] : *unusual)
        texts << CFieldRanges::UnusualText(QString::fromLatin1(range->Column), value);
    return texts;
}

void CElementBase::CopyFrom(const CElementBase& source)
{
    // The type goes first, since ExchangeAttrs decides by it whether Name is exchanged. m_filed is
    // left alone: it describes this element's own row, not the source's.
    m_type = source.m_type;
    m_asRead = false;
    m_stored = source.m_stored;
    CEleAttrs attrs;
    // ExchangeAttrs only reads the element in collect mode.
    const_cast<CElementBase&>(source).ExchangeAttrs(attrs);
    // The same attributes serve twice: collected from the source, then written into this element
    // once the mode is switched.
    attrs.mode = CEleAttrs::WriteBack;
    ExchangeAttrs(attrs);
}

void CElementBase::SetAttribute(const QString& name, const QString& value)
{
    CEleAttrs attrs(name);
    attrs.SetAttrString(name, value);
    attrs.mode = CEleAttrs::WriteBack;
    ExchangeAttrs(attrs);
    m_asRead = false;
    // Text equal to what a NULL was read as still counts as entered, so the kept NULL must go.
    GiveValue(name);
}

QString CElementBase::GetAttribute(const QString& name) const
{
    CEleAttrs attrs(name);
    const_cast<CElementBase*>(this)->ExchangeAttrs(attrs);
    const CEleAttr* attr = attrs.GetAttr(name, false);
    // An empty result can mean an empty column as well as a name the class does not exchange.
    return attr ? attr->Value : QString();
}

// Test the result, not the temperature: it is 0 on failure, which is also a possible room
// temperature. This and the next two lookups reopen the shared Element query, so a caller must be
// done with any rows it was reading there.
int CElementBase::GetRoomHeatingTemperature(int roomId, double& temperature)
{
    temperature = 0;
    if (roomId <= 0 || !m_Query)
        return 0;
    OpenQueryGuarded(*m_Query,
                     {QStringLiteral("select WinterHeatingTemperature from Room where ID=?"), {roomId}});
    if (m_Query->RecordCount() == 0)
        return 0;
    m_Query->First();
    temperature = m_Query->Field(0).toDouble();
    return 1;
}

bool CElementBase::GetRoomName(int roomId, QString& name)
{
    name.clear();
    if (roomId <= 0 || !m_Query)
        return false;
    OpenQueryGuarded(*m_Query, {QStringLiteral("select Name from Room where ID=?"), {roomId}});
    if (m_Query->RecordCount() == 0)
        return false;
    m_Query->First();
    name = m_Query->Field(0).toString();
    return true;
}

bool CElementBase::GetRoomAndStoreyName(int roomId, QString& roomName, QString& storeyName)
{
    roomName.clear();
    storeyName.clear();
    if (roomId <= 0 || !m_Query)
        return false;
    // The inner select finds the room's name and parent_id, the outer one the storey with that ID.
    // A room whose parent is not in Storey gives no row, hence false and two empty names. The
    // aliases keep the two Name columns apart.
    OpenQueryGuarded(*m_Query,
                     {QStringLiteral("select a.Name as StoreyName,b.Name as RoomName from Storey as a,"
                                     "(select parent_id,Name from Room where ID=?)as b "
                                     "where b.parent_id=a.ID "),
                      {roomId}});
    if (m_Query->RecordCount() == 0)
        return false;
    m_Query->First();
    roomName = m_Query->AsString(QStringLiteral("RoomName"));
    storeyName = m_Query->AsString(QStringLiteral("StoreyName"));
    return true;
}
