#pragma once
#include <QString>

// Units such as "W/m^2" read as one word: a line laid out in a width breaks before or after them,
// never at their slash ("新风冷指标(W/" over "m^2)"). Shown puts a word joiner (U+2060, no width)
// after each slash that stands between two characters other than blanks; Plain takes them out
// again, so that what is read back or copied is the line as written.
class CUnbrokenUnits
{
public:
    static QString Shown(const QString& text);
    static QString Plain(const QString& text);
};
