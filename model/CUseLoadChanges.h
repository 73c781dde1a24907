#pragma once
#include "model/EUseSizing.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class CElementBase;
class CNodeData;

// What applying a room use did to the loads below a room, in the words the user reads: each element
// it added, and of each element it reached every value it replaced, old and new ("一层~会议室102~电子
// 设备1：按房间用途[会议室]，时间表 A → B"). The values are those a use sets: the kind of work of
// people, the lamps' powers, an equipment's installed power with its unit and the factors it is
// reckoned with (an electronic equipment's by its method), the diners of a food element, and each
// load's schedules. A load left to 0 by a use that gives none is named with the use that gave it, one
// kept as typed, and a load that followed the room's floor or lighting density with the areas and
// densities, or that stayed, typed, as the floor changed.
class CUseLoadChanges
{
public:
    // A value of an element as a use sets it: its caption and its text with the unit.
    using SFigure = QPair<QString, QString>;
    // The element's values a use sets, in the order its page shows them; none for another kind.
    static QList<SFigure> Figures(const CElementBase& element);

    // The element the use added, with its values.
    void Added(const CElementBase& element, const QString& use);
    // The element the use reached, its values before; said when one of them changed, and when the
    // use, giving none, took the load's size away (the former use's) or left it (the room's own),
    // or, giving one, left it to the first load of the kind that took it (taker).
    void Reached(const QList<SFigure>& before, const CElementBase& element, const QString& use, EUseSizing sizing,
                 const CElementBase* taker = nullptr);
    // The element that followed the room's floor from one area to another (m²), its values before;
    // said when one of them changed.
    void Resized(const QList<SFigure>& before, const CElementBase& element, double fromArea, double toArea);
    // The lighting whose lamps took the room's new lighting density (W/m²) over its floor (m²), its
    // values before; said when one of them changed.
    void Relit(const QList<SFigure>& before, const CElementBase& element, double fromDensity, double toDensity,
               double floorArea);
    // The lighting whose lamps were typed and stay as the room's floor (m²), or its lighting density
    // (W/m²) where density, changed from one figure to another; taker, when given, is the lighting
    // that took the density.
    void KeptTyped(const CElementBase& element, bool density, double from, double to, const CElementBase* taker);

    // The types of the elements added, one entry each.
    const QList<int>& AddedTypes() const { return m_addedTypes; }
    // How many of each type were added, in the order first met: "2个电子设备、1个食物及其它"; empty
    // when none was.
    QString AddedCounts() const;
    // The elements that followed the room's floor (Resized), by their paths.
    const QStringList& Resized() const { return m_resized; }
    // One line per element added, changed or kept, in the order met.
    const QStringList& Lines() const { return m_lines; }
    // Adds a line of its own to the lines.
    void AddLine(const QString& line) { m_lines << line; }
    // A load left as it was because nobody can tell whether its size was the former use's
    // (EUseSizing::Untold): its node, the use that gives none, and its size ("设备功率 15 W/m²").
    struct SUntold
    {
        CNodeData* Node;
        QString Use;
        QString Size;
    };
    const QList<SUntold>& Untold() const { return m_untold; }
    // The loads whose values the use changed (Reached), or an answer about them did (AddChanged),
    // each once: what an editor counts as changed.
    const QSet<const CElementBase*>& ChangedLoads() const { return m_changedLoads; }
    void AddChanged(const CElementBase& element) { m_changedLoads.insert(&element); }
    // What a notice of the edit adds where the lines are listed in the message panel's "其它信息": a
    // line of its own, empty without lines.
    static QString ListedNote(const QStringList& lines);

private:
    // "caption old → new" of each figure that differs.
    static QStringList Changes(const QList<SFigure>& before, const QList<SFigure>& after);
    // The figure a use sizes the load by, as a line names it kept (an equipment's power, the diners,
    // the lamps together, the people's kind of work); none for another kind.
    static std::optional<SFigure> SizeFigure(const CElementBase& element);
    // Whether a change of the figure of that caption changes the size of a load of the type.
    static bool SizesBy(int type, const QString& caption);

    QList<int> m_addedTypes;
    QList<SUntold> m_untold;
    QSet<const CElementBase*> m_changedLoads;
    QStringList m_resized;
    QStringList m_lines;
};
