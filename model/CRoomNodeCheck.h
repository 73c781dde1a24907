#pragma once
#include "model/CInvalidValue.h"
#include "model/CValueRules.h"

#include <optional>
#include <vector>

class CElementBase;
class CNodeData;

// The value rules (CValueRules) held over a room of the project tree as its nodes hold it: the
// room's own values as an editor holds them, each active element below it against the room and the
// elements together. Whatever writes a room's elements or its size holds the room so: the pages, the
// batch editor, a paste and the batch copy, the drawing import and a room use applied.
class CRoomNodeCheck
{
public:
    // The active elements below the room, the shown element in place of its node's (a page's
    // values not written yet).
    static std::vector<const CElementBase*> Elements(CNodeData& room, const CElementBase* shown = nullptr,
                                                     const CNodeData* shownNode = nullptr);
    // The elements against the room, each where asked, and together, under the room's roofs as the
    // elements hold them. The refusal's subject is the node path of the element or of the room.
    static std::optional<CInvalidValue> ElementsRefusal(const std::vector<const CElementBase*>& elements,
                                                        const CValueRules::SRoomSpace& space, bool each,
                                                        const CNodeData& room);
    // The room's own values and its elements each and together, as its nodes hold them now; none for
    // a node that is no room.
    static std::optional<CInvalidValue> Refusal(CNodeData& room);
    // The refusal's message without its subject, empty for none: what an edit compares before and
    // after it, so that a room stored refused before keeps being edited (the run names it).
    static QString MessageOf(const std::optional<CInvalidValue>& refusal);
};
