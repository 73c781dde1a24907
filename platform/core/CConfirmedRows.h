#pragma once
#include "platform/core/CRowImages.h"

#include <QString>
#include <QStringList>

// The records that the dialogs around a command changed and nobody confirmed, as the file holds
// them. Written back in a unit of the command's own, they let it read the file's records rather
// than the dialogs' edits (an import comparing its records with the library's, a copy into another
// file); the unit's rollback gives them up again, the edits on top as before.
class CConfirmedRows
{
public:
    // Read at once; nothing where no dialog around holds such edits on the connection. Raises where
    // the connection cannot read.
    explicit CConfirmedRows(const QString& connection);

    bool Empty() const { return m_where.isEmpty(); }
    // The dialogs whose edits they are, by caption.
    const QStringList& Where() const { return m_where; }
    // The records as the file holds them.
    const CRowImages& Rows() const { return m_rows; }
    // Makes the records hold what the file holds, in the unit open on the connection. Raises where
    // the database refuses.
    void WriteBack() const;

private:
    QString m_connection;
    CRowImages m_rows;
    QStringList m_where;
};
