#pragma once
#include <QTableWidget>
#include <functional>

class QFrame;
class TEleMaterialEdit;

// The list of the construction-replacement dialogs: one row per entry with a check box, a text
// and a construction (second column, centred), grid lines, whole rows selected, nothing edited
// in place. The chooser, a floating panel with a construction frame, lies over the construction
// cell of the selected row; it is a child of the dialog so that it may reach past the list.
class TConstructionRows : public QTableWidget
{
public:
    TConstructionRows(const QString& textHeader, const QString& constructionHeader, QWidget* dialog);

    // A new unticked row; its index.
    int AddRow(const QString& text, const QString& construction);
    bool IsTicked(int row) const;
    void SetTicked(int row, bool ticked);
    QString Text(int row) const;
    QString Construction(int row) const;
    void SetConstruction(int row, const QString& construction);
    // Empties the list and hides the chooser.
    void ClearRows();

    // Hides the chooser and clears what its frame shows.
    void HideChooser();
    // Shows the frame of the kind (an element table name) with the record over the row.
    void ShowChooser(int row, const QString& kind, int materialId);

    // Fires on every change of the selected row, with -1 when none is selected.
    std::function<void(int row)> OnSelectItem;

    QFrame* Panel1;
    TEleMaterialEdit* EleMaterialEdit1;
};
