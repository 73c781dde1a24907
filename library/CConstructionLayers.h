#pragma once
#include "library/CWallParameters.h"

#include <QString>
#include <QVariantMap>
#include <vector>

class CHvacData;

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
    // The construction's layer rows, inside first: every column by its case-folded name; none when it
    // has none or the database has no layer table. A failed statement raises Exception.
    static std::vector<QVariantMap> Rows(const QString& connection, int id, int kind);

    // The construction's layers, inside first, as the calculation library takes them (a missing
    // correction coefficient is 1); none when it has none or the database has no layer table. A
    // failed statement raises Exception.
    static std::vector<SWallLayer> Read(const QString& connection, int id, int kind);

    // The insulation materials among the layers: the names of the general layers (type 0) whose
    // conductivity times its correction coefficient is at most kInsulationConductivity, inside
    // first, each once, joined with "、"; empty when there is none.
    static QString InsulationOf(const std::vector<SWallLayer>& layers);

    // What a construction's row took from its layers.
    struct SFollowed
    {
        bool HasParameters = false; // false without layers
        SWallParameters Parameters;
        bool HasInsulation = false; // false while the insulation layers stay those they were
        QString Insulation;

        // Sets the bag's keys of what was taken (the thirteen thermal columns, InsulationMaterials).
        void StoreIn(CHvacData& bag) const;
    };
    // Writes into the construction's row what its layers as stored now give, so that the row never
    // keeps values of layers it no longer has: the thermal values (a construction without layers
    // keeps its own, as typed), and InsulationMaterials (InsulationOf) when the insulation layers
    // differ from those of the layers before the change. Runs on the caller's transaction; raises
    // Exception naming the layer its values cannot be computed from, or the failed statement.
    static SFollowed FollowLayers(const QString& connection, int id, int kind, const std::vector<SWallLayer>& before);
};

// The largest conductivity (W/(m·℃)) of a material taken as thermal insulation: 保温材料 have a
// 导热系数 of at most 0.12 W/(m·K) (the definition of the insulation design standards, GB 50264).
constexpr double kInsulationConductivity = 0.12;
