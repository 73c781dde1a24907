#pragma once
#include <QString>

// The runs of a printed text that may not break across lines: numbers ("-16450.26", "10:00") and
// units ("m³/(h·人)", "W/m²", "次/h"). A run is blank-free and made of printable Latin characters,
// the unit signs · ³ ² ℃ °, and the Chinese characters that a slash, a middle dot or an opening
// bracket before them, or a slash or a middle dot after them, binds into a unit; it counts when it
// holds a digit, a unit sign, a slash or a caret (a Latin word alone may break where Qt breaks it).
class CUnbreakableRuns
{
public:
    // Calls run(start, length) for each such run of the text, left to right.
    template <typename Run> static void ForEach(const QString& text, Run&& run)
    {
        const qsizetype size = text.size();
        qsizetype start = -1;
        bool counts = false;
        for (qsizetype i = 0; i <= size; ++i) {
            const bool inRun = i < size && InRun(text, i);
            if (inRun) {
                if (start < 0) {
                    start = i;
                    counts = false;
                }
                counts = counts || Binds(text.at(i));
                continue;
            }
            if (start >= 0 && counts && i - start > 1)
                run(start, i - start);
            start = -1;
        }
    }

private:
    static bool IsSign(QChar c);
    // A digit, a unit sign, a slash or a caret.
    static bool Binds(QChar c);
    static bool InRun(const QString& text, qsizetype i);
};
