#pragma once

#include <vector>

// What applying a room use did to the size of a load it may give: an equipment's power, the diners.
enum class EUseSizing
{
    None,    // not asked for, or neither given by the use nor held by the load
    Given,   // the use gives a size above 0: the load takes it
    Dropped, // the use gives none and the load held what the room's former use gave: it goes to 0
    Kept,    // the use gives none and the load holds a size of its own (typed): it stays
    Untold,  // the use gives none and whether the former use gave the size held cannot be told (a
             // load of a project made before sizes were recorded): it stays, for the user to decide
    Beside,  // the use gives a size, which another load of the kind in the room takes: this one holds
             // a size of its own, which stays
};

// What a load holds of the size a use (or a room's lighting density) gives its kind: whether the
// room's former use or density gave it what it holds, and whether it holds a size other than none.
struct SUseHold
{
    bool FormerGave = false;
    bool Holds = false;
};

// Whether what a load holds (held) is what a use gave it: the size the giving recorded in the load
// (recorded, 0 for none), whatever the use's record says since; for a load given its size before
// sizes were recorded, whether the room's former use, as known, gives that size (formerGives).
inline bool UseGaveHeld(double recorded, double held, bool formerGives)
{
    return recorded > 0 ? held == recorded : formerGives;
}

// The sizing of a load whose size the fields ask for (asked) when the use gives the size given
// (0 or less is none) and the load holds what hold says; recorded is the size the load recorded as
// its use's (UseSize), below 0 where nobody knows (UseSizeUntold). takes: whether this load is the
// one of its kind in the room that takes a size given (CRoom decides, so that the room holds the
// use's size once).
inline EUseSizing UseSizingOf(bool asked, double given, SUseHold hold, double recorded, bool takes = true)
{
    if (!asked)
        return EUseSizing::None;
    if (given > 0)
        return takes ? EUseSizing::Given : hold.Holds ? EUseSizing::Beside : EUseSizing::None;
    if (!hold.Holds)
        return EUseSizing::None;
    if (hold.FormerGave)
        return EUseSizing::Dropped;
    return recorded < 0 ? EUseSizing::Untold : EUseSizing::Kept;
}

// Which loads of one kind in a room, their holds in tree order, take a size a use or a lighting
// density gives: those the former gave what they hold (the use's, never typed), else the first that
// holds none, else the first; the others keep what they hold. So the room holds the size once, and
// a load typed beside the use's is never written over. Not once (the people's kind of work, which
// adds nothing up): where none held the former's, nothing tells a typed one, and every load takes it.
inline std::vector<bool> TakersOf(const std::vector<SUseHold>& holds, bool once = true)
{
    std::vector<bool> takers(holds.size(), false);
    bool any = false;
    for (size_t i = 0; i < holds.size(); ++i)
        if (holds[i].FormerGave)
            takers[i] = any = true;
    if (!any && !once)
        return std::vector<bool>(holds.size(), true);
    for (size_t i = 0; !any && i < holds.size(); ++i)
        if (!holds[i].Holds)
            takers[i] = any = true;
    if (!any && !takers.empty())
        takers.front() = true;
    return takers;
}
