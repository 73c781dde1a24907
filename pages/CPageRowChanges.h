#pragma once
#include "model/CShownRow.h"

#include <QString>
#include <QStringList>

class CElementBase;
class TElementParamEdit;

// What a page's commit tells of its element's row where another program (another running copy of
// the program) wrote it since the page showed it (CShownRow): each value named by its node and as
// the page labels it ("办公室101 › 照明标准：9 → 12"), a column no box of the page shows by the
// caption the program gives it.
class CPageRowChanges
{
public:
    CPageRowChanges(const TElementParamEdit& page, const CElementBase& element, QString node)
        : m_page(page), m_element(element), m_node(std::move(node))
    {
    }

    // The line of the message panel naming the values the row kept from the file.
    QString TakenNotice(const QList<CShownRow::SColumn>& taken) const;
    // Asks about the values changed both here and in the file: true to write what was typed here
    // over them, false (Enter) to keep the file's.
    bool WriteOver(const QList<CShownRow::SColumn>& both) const;

    // The label of the box that shows the column, without its unit and colon; empty where none does.
    static QString Label(const TElementParamEdit& page, const QString& column);

private:
    QString Caption(const QString& column) const;

    const TElementParamEdit& m_page;
    const CElementBase& m_element;
    QString m_node;
};
