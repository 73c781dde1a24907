#pragma once
#include "platform/core/CMergeRules.h"

// The tables of the databases a user's records go into (system data, system parameters, base
// materials) as a merge of a user's copy must know them: what a user calls their records, the
// libraries and records the program knows by name, the numbers nothing outside the database keeps
// (cities, base materials, the nodes of the base-material tree) and which records refer to which.
class CUserDataRules
{
public:
    static CMergeRules Rules();
};
