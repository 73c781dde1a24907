#pragma once
#include <functional>

class CNodeData;

// What the project keeps beside its tree (the storeys' traced drawings) follows the copies its
// roads make: every road that copies nodes (a paste, 楼层组 "应用", 房间镜像) tells of each copy once
// it is complete, inside the road's edit, so that a copy rolled back leaves it alone. The layer
// that keeps those things installs the follower at start; without one a copy is told to no one.
class CCopyFollower
{
public:
    // mirrored: the copy lies mirrored, off its source's plan.
    using Function = std::function<void(const CNodeData& source, CNodeData& copy, bool mirrored)>;
    static void Install(Function follow);
    static void Copied(const CNodeData& source, CNodeData& copy, bool mirrored = false);

private:
    static inline Function s_follow;
};
