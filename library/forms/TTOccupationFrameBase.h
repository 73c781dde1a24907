#pragma once
#include "library/forms/TTMaterial_BaseForm.h"

#include <QStringList>
#include <vector>

class TScheduleFram;

// What the room-use and storey-use frames share: the design conditions, load indexes and labour
// type, the first 26 columns of both tables, laid out in three column pairs from row 0 of the grid.
class TTOccupationFrameBase : public TTMaterial_BaseForm
{
    Q_OBJECT
public:
    // The values of a room use that carry a unit: the value's key, the unit's key, the unit list's
    // name and its entries, whose positions are the unit codes.
    struct SUnitList
    {
        const char* ValueKey;
        const char* UnitKey;
        const char* Name;
        QStringList Units;
    };
    static const std::vector<SUnitList>& RoomUseUnits();
    static const SUnitList& UnitListOf(const QString& unitKey);

protected:
    // The captions of people density and fresh-air supply differ: a room use keeps their units
    // in lists of their own.
    TTOccupationFrameBase(QWidget* owner, const QSize& designSize, const QString& peopleDensityCaption,
                          const QString& outsideAirCaption);

    // A schedule chooser bound to the key, spanning a column pair; its "..." button is hidden, as it
    // works on project elements and not on a library record.
    TScheduleFram* AddSchedule(int row, int column, const QString& key, const QString& name, const QString& caption);
    // The six schedule choosers of a room use (fresh air, people, lighting, electric, heating and
    // electronic equipment) in two rows of three column pairs from the row.
    void AddRoomSchedules(int row);
    // The schedule names (of the open project, else the system data) as the items of every chooser,
    // none selected.
    void FillScheduleLists();

    QGridLayout* m_grid;
    std::vector<TScheduleFram*> m_schedules;
    int m_nextRow = 0; // the first grid row below the shared fields
};
