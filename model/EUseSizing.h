#pragma once

// What applying a room use did to the size of a load it may give: an equipment's power, the diners.
enum class EUseSizing
{
    None,    // not asked for, or neither given by the use nor held by the load
    Given,   // the use gives a size above 0: the load takes it
    Dropped, // the use gives none and the load held what the room's former use gave: it goes to 0
    Kept,    // the use gives none and the load holds a size of its own (typed): it stays
    Untold,  // the use gives none and whether the former use gave the size held cannot be told (a
             // load of a project made before sizes were recorded): it stays, for the user to decide
};

// Whether what a load holds (held) is what a use gave it: the size the giving recorded in the load
// (recorded, 0 for none), whatever the use's record says since; for a load given its size before
// sizes were recorded, whether the room's former use, as known, gives that size (formerGives).
inline bool UseGaveHeld(double recorded, double held, bool formerGives)
{
    return recorded > 0 ? held == recorded : formerGives;
}

// The sizing of a load whose size the fields ask for (asked) when the use gives the size given
// (0 or less is none), the former use gave what the load holds (formerGave) and the load holds a
// size other than 0 (holds); recorded is the size the load recorded as its use's (UseSize), below 0
// where nobody knows (UseSizeUntold).
inline EUseSizing UseSizingOf(bool asked, double given, bool formerGave, bool holds, double recorded)
{
    if (!asked)
        return EUseSizing::None;
    if (given > 0)
        return EUseSizing::Given;
    if (!holds)
        return EUseSizing::None;
    if (formerGave)
        return EUseSizing::Dropped;
    return recorded < 0 ? EUseSizing::Untold : EUseSizing::Kept;
}
