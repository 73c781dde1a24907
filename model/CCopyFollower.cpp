#include "model/CCopyFollower.h"

void CCopyFollower::Install(Function follow)
{
    s_follow = std::move(follow);
}

void CCopyFollower::Copied(const CNodeData& source, CNodeData& copy, bool mirrored)
{
    if (s_follow)
        s_follow(source, copy, mirrored);
}
