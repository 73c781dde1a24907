#pragma once
#include "model/CValueRules.h"
#include "model/CWallFacings.h"

#include <QString>
#include <vector>

class CEnvelopeElement;

// The room as the envelope rules of CValueRules see its shape: its sides, the outline traced for it
// or, without either, a shapeless floor; shared by the rules of its walls and of its roofs and slabs.
namespace ValueRuleShape {
using SRoomSpace = CValueRules::SRoomSpace;

// A wall's length is measured to the outer faces of the walls at its ends (the usual rule of
// heat-loss calculations), the room's sides often between wall axes or clear: each side of the room
// may count up to 2 m more, for walls up to 1 m thick at both corners.
constexpr double kWallSideAllowance = 2;
// Sizes worked out (an area times the cosine of a slope) may come out a hair above what they equal.
constexpr double kEnvelopeTolerance = 1e-9;
// A room entered by its area and never traced shows no shape. It may be a corridor or a shaft, so
// only what no room of its floor holds is refused: a strip half a metre wide, the narrowest a room
// is. What a square of its floor would not hold is only warned about.
constexpr double kNarrowestRoom = 0.5;
enum class Shapeless { Strip, Square };

// A height worked out, m, taken up to the next 0.1 m as heights are typed, so that a wall typed up
// to it is not doubted.
double TypedUp(double height);

bool HasSides(const SRoomSpace& room);
bool HasOutline(const SRoomSpace& room);
bool IsShapeless(const SRoomSpace& room);
// The sides of a shapeless room taken as shape says, m.
double ShapelessLong(const SRoomSpace& room, Shapeless shape);
double ShapelessShort(const SRoomSpace& room, Shapeless shape);
// The length of the room's walls all round, m, each side taken longer by the corner allowance: of
// its sides, of the outline traced for it, or of a room of its floor shaped as shape says.
double WallRound(const SRoomSpace& room, Shapeless shape = Shapeless::Strip);
// The sides the walls stand round, each with the corner allowance: the room's length and width, or
// the edges of its traced outline; for a room of no known shape, those of a square of its floor
// where shape says so, else none.
std::vector<CWallFacings::SRun> SidesOf(const SRoomSpace& room, Shapeless shape = Shapeless::Strip);
// The room as a refusal names it: "长6m、宽6m", "地面20m²、描图轮廓周长18m", "地面20m²（按宽0.5m的狭长房间计）"
// or "地面20m²（按正方形计）".
QString RoomText(const SRoomSpace& room, Shapeless shape = Shapeless::Strip);
// "（四边各加2m，计入墙角的墙厚）".
QString SidesNote(const SRoomSpace& room);

// An outside or curtain wall facing "0-水平" lies flat over the room: it is held with the room's
// plan, as a roof is, and stands round the room with no wall.
bool IsHorizontalWall(const CEnvelopeElement& element);
// Ceilings, blind storeys, roofs and glass roofs above the room; floors, ground and projecting
// floors below it.
bool IsSlabAbove(int type);
bool IsSlabBelow(int type);
} // namespace ValueRuleShape
