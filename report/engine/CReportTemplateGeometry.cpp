#include "report/engine/CReportTemplateGeometry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

#include <cmath>

namespace {
enum class Unit
{
    Millimetre,
    Point,
    PageSwitch
};

struct SLimit
{
    const char* element;
    const char* attribute;
    double min;
    double max;
    Unit unit;
};

// The longest side of the largest paper (A3) bounds every length; margins leave at least 28 mm of
// the smallest paper (A5) both ways.
constexpr double kLongestSide = 420;
constexpr double kMaxMargin = 60;

constexpr SLimit kLimits[] = {
    {"Report", "leftMargin", 0, kMaxMargin, Unit::Millimetre},
    {"Report", "topMargin", 0, kMaxMargin, Unit::Millimetre},
    {"Report", "rightMargin", 0, kMaxMargin, Unit::Millimetre},
    {"Report", "bottomMargin", 0, kMaxMargin, Unit::Millimetre},
    {"Report", "fontSize", 1, 200, Unit::Point},
    {"ReportHeader", "height", 0, kLongestSide, Unit::Millimetre},
    {"ReportHeader", "newPage", 0, 2, Unit::PageSwitch},
    {"PageHeader", "height", 0, kLongestSide, Unit::Millimetre},
    {"PageHeader", "newPage", 0, 2, Unit::PageSwitch},
    {"PageFooter", "height", 0, kLongestSide, Unit::Millimetre},
    {"PageFooter", "newPage", 0, 2, Unit::PageSwitch},
    {"GroupHeader", "height", 0, kLongestSide, Unit::Millimetre},
    {"GroupHeader", "newPage", 0, 2, Unit::PageSwitch},
    {"GroupFooter", "height", 0, kLongestSide, Unit::Millimetre},
    {"GroupFooter", "newPage", 0, 2, Unit::PageSwitch},
    {"Text", "left", 0, kLongestSide, Unit::Millimetre},
    {"Text", "top", 0, kLongestSide, Unit::Millimetre},
    {"Text", "width", 0, kLongestSide, Unit::Millimetre},
    {"Text", "height", 0, kLongestSide, Unit::Millimetre},
    {"Text", "fontSize", 1, 200, Unit::Point},
    {"Picture", "left", 0, kLongestSide, Unit::Millimetre},
    {"Picture", "top", 0, kLongestSide, Unit::Millimetre},
    {"Picture", "width", 0, kLongestSide, Unit::Millimetre},
    {"Picture", "height", 0, kLongestSide, Unit::Millimetre},
    {"Picture", "fontSize", 1, 200, Unit::Point},
    {"DetailGrid", "titleHeight", 0, kLongestSide, Unit::Millimetre},
    {"DetailGrid", "rowHeight", 0, kLongestSide, Unit::Millimetre},
    {"DetailGrid", "fontSize", 1, 200, Unit::Point},
    {"DetailGrid", "titleFontSize", 1, 200, Unit::Point},
    {"Column", "width", 0, kLongestSide, Unit::Millimetre},
};

// Empty when the text is a number within the limit, else what is wrong, element and attribute named.
QString Fault(const SLimit& limit, const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    const bool within = ok && std::isfinite(value) && value >= limit.min && value <= limit.max &&
                        (limit.unit != Unit::PageSwitch || value == std::floor(value));
    if (within)
        return {};
    const QString where = QStringLiteral("<%1>的%2=“%3”").arg(QLatin1String(limit.element),
                                                             QLatin1String(limit.attribute), text);
    switch (limit.unit) {
    case Unit::PageSwitch:
        return where + QStringLiteral("无效：应为0、1或2");
    case Unit::Point:
        return where + QStringLiteral("无效：字号应为%1到%2磅").arg(limit.min).arg(limit.max);
    case Unit::Millimetre:
        break;
    }
    return where + QStringLiteral("无效：应为%1到%2毫米").arg(limit.min).arg(limit.max);
}
} // namespace

QString CReportTemplateGeometry::Check(const QDomElement& root)
{
    const QDomDocument document = root.ownerDocument();
    for (const SLimit& limit : kLimits) {
        const QString attribute = QLatin1String(limit.attribute);
        const QDomNodeList elements = document.elementsByTagName(QLatin1String(limit.element));
        for (int i = 0; i < elements.size(); ++i) {
            const QDomElement e = elements.at(i).toElement();
            if (!e.hasAttribute(attribute))
                continue;
            if (QString fault = Fault(limit, e.attribute(attribute)); !fault.isEmpty())
                return fault;
        }
    }
    return {};
}
