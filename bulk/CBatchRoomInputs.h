#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// What the inputs of one row of the batch room editor hold at the moment of the apply.
struct SBatchRowInput
{
    bool Ticked = false;
    QString Text;         // a box's text, the schedule name shown, the room name box
    int Index = -1;       // a list's item index, -1 while it shows none
    int Id = 0;           // the record ID a library frame holds (0 when it never held one), the
                          // room ID behind a room name box (-1 for none)
    QString Name;         // the record name a library frame holds
    int SecondIndex = -1; // the unit list beside a box
    QString SecondText;   // the storey name box beside the room name box
};

// The inputs of the batch room editor without its widgets, one entry per row of
// CBatchRoomRows::Rows() in that order: the dialog fills it from its controls, tests fill it
// directly.
class CBatchRoomInputs
{
public:
    CBatchRoomInputs();

    int Count() const { return static_cast<int>(m_rows.size()); }
    SBatchRowInput& At(int index) { return m_rows.at(static_cast<size_t>(index)); }
    const SBatchRowInput& At(int index) const { return m_rows.at(static_cast<size_t>(index)); }
    // The row of the page of that type with that control; raises std::out_of_range for none.
    SBatchRowInput& Row(int type, const QString& control);
    const SBatchRowInput& Row(int type, const QString& control) const;
    // The ticked rows as the dialog shows them, "<page>：<row> <value>", in the table's order.
    QStringList TickedTexts() const;

private:
    std::vector<SBatchRowInput> m_rows;
};
