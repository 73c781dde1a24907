#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class CElementBase;

// An element's row as a page showed it. At the commit the element, holding what the page gives,
// is compared with it and with the row the file holds now: a value typed here (other than shown)
// is written; a value another program (another running copy of the program) wrote since the
// showing and not typed here is taken into the element, so that the row keeps it. A quantity
// changed both here and there to other values (a value with its unit or its switch, a room's
// sizes: one quantity) is named for the caller to ask about.
class CShownRow
{
public:
    // Notes the element's values as shown; an element without a row notes nothing.
    void Shown(const CElementBase& element);
    void Forget() { m_columns.clear(); }
    // Whether the element's values were noted (the same type and row).
    bool Holds(const CElementBase& element) const;
    // Whether both noted the same row.
    bool SameRow(const CShownRow& other) const
    {
        return !m_columns.isEmpty() && m_type == other.m_type && m_id == other.m_id;
    }
    // The element's row as the file holds it now; null without one (the project, a row gone).
    static std::unique_ptr<CElementBase> InFile(const CElementBase& element);

    // Before the page's values go into the element: a column that holds the file's change (the
    // element was read again since the showing) goes back to the value shown, so that what the
    // page derives from its values (lamps following a density) follows what was typed here.
    void BackToShown(CElementBase& element, const CElementBase& inFile) const;

    struct SColumn
    {
        QString Name;
        QVariant Shown;
        QVariant There; // the file's
        QVariant Here;  // the element's
    };
    struct SMerge
    {
        // Columns another program changed, whose values the element took.
        QList<SColumn> Taken;
        // Columns of quantities changed both here and there to other values, left as typed here.
        QList<SColumn> Both;
        // Every column's value here, in exchange order (Columns names them).
        QStringList Columns;
        QList<QVariant> Here;
    };
    // After the page's values went into the element.
    SMerge Merge(CElementBase& element, const CElementBase& inFile) const;
    // The columns given are shown as the file holds them: typed here they write over it, and what
    // the page derives follows from the file's values.
    void ShownAsThere(const QList<SColumn>& columns);

    // The quantity a column belongs to, as one name for the columns that hold it together.
    static QString QuantityOf(int type, const QString& column);
    // Whether two values of a column are the same value.
    static bool Same(const QVariant& a, const QVariant& b);

private:
    int m_type = -1;
    int m_id = -1;
    QStringList m_names;
    QList<QVariant> m_columns;
};
