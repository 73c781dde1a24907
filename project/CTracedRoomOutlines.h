#pragma once
#include "model/CRoomOutlines.h"

class CCADInfo;

// The outlines of the rooms of a CAD model (the project's, CCADInfo::Global(), unless given),
// measured in the unit of their storey's drawing.
class CTracedRoomOutlines : public CRoomOutlines
{
public:
    explicit CTracedRoomOutlines(const CCADInfo* model = nullptr) : m_model(model) {}
    std::optional<SOutline> Find(int roomId) const override;

private:
    const CCADInfo* m_model;
};
