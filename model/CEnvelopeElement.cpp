#include "model/CEnvelopeElement.h"

#include "model/CDefaultValue.h"
#include "model/CEleAttrs.h"
#include "model/CMaterialParamNameList.h"
#include "model/CRoom.h"
#include "model/CStorey.h"
#include "model/ElementArea.h"
#include "platform/core/CDbQuery.h"
#include "platform/core/CTool.h"
#include "platform/core/Exception.h"

#include <cmath>
#include <optional>
#include <vector>

CEnvelopeElement::CEnvelopeElement(int type, int libraryKind, const QString& nameColumn)
    : CElementBase(type), m_libraryKind(libraryKind), m_nameColumn(nameColumn)
{
}

void CEnvelopeElement::GetCoordinates(double& x, double& y, double& z, double& x0, double& y0,
                                      double& z0) const
{
    Coord.Get(x, y, z, x0, y0, z0);
}

void CEnvelopeElement::ExchangeAttrs(CEleAttrs& attrs)
{
    CElementBase::ExchangeAttrs(attrs);
    Coord.Exchange(attrs);
}

int CEnvelopeElement::DefaultInt(const QString& name)
{
    return CDefaultValue::Int(name);
}

double CEnvelopeElement::DefaultReal(const QString& name)
{
    return CDefaultValue::Real(name);
}

double CEnvelopeElement::AssumedCrackLength(double exact)
{
    return std::round(exact * 100) / 100;
}

void CEnvelopeElement::ExchangeMaterialId(CEleAttrs& attrs)
{
    EleAttrsExchangeInt(attrs, QStringLiteral("material_id"), material_id);
}

void CEnvelopeElement::ExchangeMaterialName(CEleAttrs& attrs)
{
    EleAttrsExchangeString(attrs, m_nameColumn, MaterialName);
}

void CEnvelopeElement::ExchangeArea(CEleAttrs& attrs)
{
    EleAttrsExchangeInt(attrs, QStringLiteral("IsLWInputArea"), IsLWInputArea);
    EleAttrsExchangeDouble(attrs, QStringLiteral("Length"), Length);
}

void CEnvelopeElement::ClearNameAndStatus()
{
    Name.clear();
    Status = 1;
}

void CEnvelopeElement::SetMaterialDefaults()
{
    material_id = DefaultInt(m_nameColumn);
    MaterialName = CMaterialParamNameList::Current().GetNameById(m_libraryKind, material_id);
}

CElementBase* CEnvelopeElement::Ancestor(int type) const
{
    return Node ? Node->AncestorElement(type) : nullptr;
}

bool CEnvelopeElement::ColumnReal(CElementBase& element, const QString& column, double& value)
{
    CEleAttrs attrs(column);
    element.ExchangeAttrs(attrs);
    const CEleAttr* attr = attrs.GetAttr(column, false);
    if (!attr)
        return false;
    value = attr->Exact.isValid() ? attr->Exact.toDouble() : EleAttrReadReal(attr->Value);
    return true;
}

bool CEnvelopeElement::ColumnInt(CElementBase& element, const QString& column, int& value)
{
    CEleAttrs attrs(column);
    element.ExchangeAttrs(attrs);
    const CEleAttr* attr = attrs.GetAttr(column, false);
    if (!attr)
        return false;
    value = EleAttrReadInt(attr->Value);
    return true;
}

double CEnvelopeElement::NewWallHeight() const
{
    // A room may be higher or lower than its storey (a hall over two storeys, a lowered ceiling).
    double height = 0;
    if (CElementBase* room = Ancestor(CRoom::TypeCode); room && ColumnReal(*room, QStringLiteral("Height"), height) &&
                                                         height > 0)
        return height;
    height = 0;
    if (CElementBase* storey = Ancestor(CStorey::TypeCode))
        ColumnReal(*storey, QStringLiteral("StoreyHeight"), height);
    return height;
}

double CEnvelopeElement::SizedArea() const
{
    // The room is looked up only where it counts: it may not be loaded yet.
    constexpr int kSameAsRoom = 2;
    return ElementArea(IsLWInputArea, Length, SecondSize(), Area,
                       IsLWInputArea == kSameAsRoom ? RoomFloorArea() : 0.0);
}

double CEnvelopeElement::RoomFloorArea() const
{
    const auto* room = dynamic_cast<const CRoom*>(Ancestor(CRoom::TypeCode));
    return room ? room->FloorArea() : 0.0;
}

double CEnvelopeElement::SumOpeningArea(const QString& table, const QString& secondColumn, int parentId)
{
    if (!m_Query)
        throw Exception(QStringLiteral("实体%1没有数据集，无法统计门窗面积").arg(Name));
    OpenQueryGuarded(
        *m_Query,
        {QStringLiteral("select ifnull(IsLWInputArea, 1) as IsLWInputArea, Length, %2, Area, Quantity from %1 "
                        "where parent_id = ?")
             .arg(table, secondColumn),
         {parentId}});
    struct SOpening
    {
        int Mode;
        double Length, Second, Area;
        int Quantity;
    };
    std::vector<SOpening> openings;
    for (m_Query->First(); !m_Query->Eof(); m_Query->Next())
        openings.push_back({m_Query->AsInt(QStringLiteral("IsLWInputArea")),
                            m_Query->AsDouble(QStringLiteral("Length")), m_Query->AsDouble(secondColumn),
                            m_Query->AsDouble(QStringLiteral("Area")),
                            m_Query->AsInt(QStringLiteral("Quantity"))});
    // The room is read (after the rows: it may share the data set) only for an opening sized as it.
    std::optional<double> roomArea;
    double sum = 0;
    for (const SOpening& opening : openings) {
        if (opening.Mode == 2 && !roomArea)
            roomArea = RoomFloorArea();
        sum +=
            ElementArea(opening.Mode, opening.Length, opening.Second, opening.Area, roomArea.value_or(0.0)) *
            opening.Quantity;
    }
    return sum;
}

void SOutsideShield::Exchange(CEleAttrs& attrs)
{
    EleAttrsExchangeDouble(attrs, QStringLiteral("OutsideShield_B"), B);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OutsideShield_H"), H);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OutsideShield_l"), l);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OutsideShield_m"), m);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OutsideShield_f"), f);
    EleAttrsExchangeDouble(attrs, QStringLiteral("OutsideShield_g"), g);
}
