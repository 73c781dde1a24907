#pragma once
#include "library/CWallParameters.h"

#include <QString>
#include <vector>

// The layers of the layered constructions, rows of Material_detail in the system library and in
// every project: a construction's layers are the rows with its ID in StructID and its library kind
// code in Type. A construction copied into another library takes its layers along, or the layer
// editor would find none and its thermal values could not be computed again.
class CConstructionLayers
{
public:
    // The library kind code (0..20) of a construction table ("OutsideWall_Lib"); -1 for none.
    static int KindOfTable(const QString& table);

    // Replaces the target construction's layers with copies of the source construction's (none
    // when the source has none), in one step on the target database; the databases are named by
    // their connections. Nothing happens when either database has no layer table, or when source
    // and target are the same construction. A failed statement raises Exception.
    static void Copy(const QString& source, int sourceId, const QString& target, int targetId, int kind);

    // The construction's layers, inside first, as the calculation library takes them (a missing
    // correction coefficient is 1); none when it has none or the database has no layer table. A
    // failed statement raises Exception.
    static std::vector<SWallLayer> Read(const QString& connection, int id, int kind);
};
