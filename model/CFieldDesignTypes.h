#pragma once
#include <QString>

// The design types (0..8) in which an element's column is offered for editing: its page shows the
// field there, and the batch editor offers its row there and nowhere else. These are the columns
// that only some design types' calculations read (what lies beyond an inside wall in a cooling or a
// heating run, an outside door's cold air, the fresh-air state points of the detailed run); a
// column not listed is offered in every design type. Pages lay themselves out from it, so that an
// editor never writes a field behind a design type that shows none of it.
class CFieldDesignTypes
{
public:
    // Whether the column of the element type is offered in the design type; false for a design type
    // outside 0..8.
    static bool Offered(int type, const QString& column, int designType);
    // The same with the column's name in Latin-1, as the editors' tables hold it.
    static bool Offered(int type, const char* column, int designType)
    {
        return Offered(type, QString::fromLatin1(column), designType);
    }
};
