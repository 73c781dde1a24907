#pragma once
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

struct RoomCalcContext;

// In a month (design type 4) or day (5) that the step cooling types treat as winter, the heat and
// moisture of people, lighting, equipment and food and the sun through glazing count times the
// winter gain coefficient: the project's default ("WinterHeatGainCoefficient", shipped 0, which
// leaves them out) or the room's own. Nothing in the figures shows it, so a run notes the
// coefficients its rooms used in such steps and says them, with where they are set, in its other
// information and its load summary; the book says the same in its method section.
class CWinterGainNote
{
public:
    // The rule with the project's coefficient and where to set it.
    static QString ProjectText(int designType, double coefficient);
    // A room's own coefficient.
    static QString RoomText(int designType, const QString& roomPath, double coefficient);
    // The rooms' own coefficients, rooms of one coefficient said once: a room alone by RoomText,
    // several named after the rule, or, where they are every room (all), without their names.
    // rooms: path and coefficient, in the order given.
    static QStringList RoomLines(int designType, const QList<QPair<QString, double>>& rooms, bool all);

    // Notes the room of the context (design types 4 and 5) when winterSteps: its coefficient, once
    // however often the room is calculated.
    void AddRoom(int designType, const RoomCalcContext& context, bool winterSteps);
    // The texts of the coefficients noted since Clear: the project's once, then the rooms' own
    // (RoomLines), leaving out any of 1, which changes nothing.
    QStringList Lines() const;
    // Posts the Lines not posted yet to the other information; they stay noted for the load summary.
    void Report();
    void Clear();

private:
    int m_designType = 0;
    bool m_project = false;
    double m_projectCoefficient = 1;
    QList<QPair<QString, double>> m_rooms; // each room with its own coefficient other than 1
    QSet<QString> m_noted;
    QSet<QString> m_posted;
};
