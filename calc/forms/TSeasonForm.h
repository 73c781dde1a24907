#pragma once
#include "calc/CSeasonBounds.h"
#include "platform/ui/TProgramDialog.h"

class QComboBox;
class QLabel;

// "供冷供热季节": the open project's cooling and heating seasons, each from a first to a last day
// (both included; a season may run over the new year), in drop-down lists of months and of the
// chosen month's days. The monthly and daily design types carry no cooling load outside the cooling
// season and no heating load outside the heating season. "确定" stores the dates (nothing when
// none changed) and ends with 1; "取消", Escape and the close box store nothing and end with 2.
class TSeasonForm : public TProgramDialog
{
public:
    explicit TSeasonForm(QWidget* owner = nullptr);

    // Stores the dates shown and closes; a failed write is shown and keeps the dialog open.
    void Button1Click();

    // Per season (0 cooling, 1 heating): first month, first day, last month, last day.
    QComboBox* Dates[2][4];
    QLabel* Note;

protected:
    void reject() override;

private:
    // The seasons as the form was opened with them: a date left as shown takes what another running
    // copy of the program wrote since.
    CSeasonBounds m_shown;
};
