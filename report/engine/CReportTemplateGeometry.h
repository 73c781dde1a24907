#pragma once
#include <QString>

class QDomElement;

// The limits of a template's lengths, font sizes and page switches (docs/ReportTemplates.md). A
// template holding a value beyond them would lay out hundreds of empty pages or hand the painter
// numbers it cannot draw, so it is refused as a whole.
class CReportTemplateGeometry
{
public:
    // Empty when every geometry attribute present under the root is a number within its limits;
    // otherwise the first one that is not, with its element and attribute named.
    static QString Check(const QDomElement& root);
};
