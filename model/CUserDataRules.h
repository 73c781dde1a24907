#pragma once
#include "platform/core/CMergeRules.h"

// The tables of the databases a user's records go into (system data, system parameters, base
// materials) as a merge of a user's copy must know them: what a user calls their records, the
// libraries the program finds by name, the node numbers of the base-material tree and which
// records refer to which.
class CUserDataRules
{
public:
    static CMergeRules Rules();
};
