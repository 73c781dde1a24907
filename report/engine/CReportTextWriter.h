#pragma once
#include "report/engine/CReportFlow.h"

#include <QByteArray>

// Plain-text exports of a report tree, UTF-8, one line per band line or table row; a blank line
// after each table. TXT separates cells with tabs, lines ending in LF; CSV is the program's one
// kind of CSV file (CCsvFile).
class CReportTextWriter
{
public:
    enum class Format
    {
        Txt,
        Csv
    };

    static QByteArray Render(const QList<CReportFlow::SItem>& flow, Format format);
};
