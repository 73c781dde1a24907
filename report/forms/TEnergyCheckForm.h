#pragma once
#include "platform/ui/TProgramDialog.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QPushButton;
class TControlEdit;

// The table dialog shared by the energy-saving checks of one building: a caption per row, a
// column of edits per value column (named a0, a1, ... b0, ... after column letter and row), and
// "刷新", "确定", "取消". Showing fills the edits from the check (recomputing as the recompute
// setting says), "刷新" from a forced recompute; nothing is stored until "确定", which stores the
// stored columns as shown and closes; a value another running copy of the program stored since the
// dialog opened stays, told, or, changed here too, is asked about (CTypedRecordValues). An edit that holds no number of at least 0 keeps the
// dialog open with a message naming it. Failures of the check are shown and leave the edits as
// they were. The limit columns stay empty, with a line under the table saying that no limits are
// judged: the program holds no standard's limits, and a 0 would read as "nothing allowed".
class TEnergyCheckForm : public TProgramDialog
{
    Q_OBJECT
public:
    const QString& BuildingName() const { return m_buildingName; }
    // The edit of the value column (0 for "a") and row; null outside the table.
    TControlEdit* Edit(int column, int row) const;
    // The line under the table of a check with limit columns.
    static const QString& LimitsNotJudgedText();
    // Whether the value column holds limits.
    bool IsLimitColumn(int column) const;

    void FormShow();
    void Button1Click(); // 确定
    void Button3Click(); // 刷新

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    struct SLayout
    {
        QString Caption;
        QString RowHeading;
        QStringList ColumnHeadings;
        QStringList RowCaptions;
        int EditableColumns = 0;   // the first columns may be typed into, the others are shown only
        QStringList StoredColumns; // table Building's columns of the first values, in value order
        int LimitColumns = 0;      // the last columns are limits: shown empty
    };

    TEnergyCheckForm(QWidget* owner, const QString& buildingName, const SLayout& layout);

    // The check's values, column by column.
    virtual std::vector<double> Compute(bool force) = 0;
    // Text of a value after "刷新"; trimmed to at most two decimals unless a check says otherwise.
    virtual QString RefreshedText(double value) const;
    // An editable value of the row was changed by the user.
    virtual void ValueEdited(int row) { Q_UNUSED(row); }

    int RowCount() const { return m_layout.RowCaptions.size(); }
    bool Filling() const { return m_filling; }

    void showEvent(QShowEvent* event) override;

private:
    void Fill(bool force);
    // The value a stored column's edit text stands for: the file's own digits where it shows the
    // file's value as the dialog opened, else the number typed or computed.
    QString EditValue(int i, const QString& shownText) const;

    QString m_buildingName;
    SLayout m_layout;
    QList<TControlEdit*> m_edits; // column by column
    bool m_filling = false;
    bool m_shown = false;
    // The stored columns as the file held them when the dialog opened, and the edits' texts as
    // filled: 确定 writes only what this dialog changes, a value another running copy of the
    // program wrote meanwhile staying.
    std::vector<double> m_fileAtShow;
    QStringList m_filledTexts;
};
