#pragma once
#include "model/CTreeEdit.h"

#include <QString>

class CNodeData;

// Rewrites the construction of envelope elements in their rows (material_id and the
// "<Table>Name" column), without loading the elements. Everything one object writes is one tree
// edit: Commit keeps it, leaving without Commit (an exception included) rolls all of it back.
// The loaded element objects of changed rows are given back to the pool, so the next access reads
// the rows again and the objects never disagree with them, whether the edit commits or not.
class CConstructionReplace
{
public:
    CConstructionReplace() = default;
    CConstructionReplace(const CConstructionReplace&) = delete;
    CConstructionReplace& operator=(const CConstructionReplace&) = delete;

    // Every element of the type directly in the room; for an opening type (windows and doors,
    // sky windows) every one carried by the room's elements of the host type. Answers the number
    // of rows changed. A failing statement raises Exception.
    int SetInRoom(CNodeData& room, int type, int materialId, const QString& name);
    // The element of the type with the element ID; 1 when its row changed, else 0.
    int SetById(int type, int elementId, int materialId, const QString& name);

    // Raises Exception when the database refuses; everything is rolled back then.
    void Commit() { m_edit.Commit(); }

    // The type of the element directly in a room that carries elements of the type (the outside
    // wall for an outside window); the type itself when it stands directly in a room.
    static int HostType(int type);

private:
    // Drops the loaded objects now and again should the edit roll back, so that an object read
    // in between never outlives the row it was read from.
    static void Release(CNodeData& node, bool below, bool self);

    CTreeEdit m_edit;
};
