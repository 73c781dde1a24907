#pragma once
#include <QHash>

class CLIB_LayeredConstruction;

// The decrement factor and lag with which the cooling loads of a run's opaque outside elements
// (outside walls, roofs, attics, floors over outdoor air, gap walls) follow the temperature on their
// outside. A construction whose record still holds what its layers give (K, β and ξ as the layer
// editor, the library import or the shipped library computed them) takes the ISO 13786 periodic
// response of those layers, which holds for light constructions as well: the GB 50176 lag ξ of a
// spandrel-glass panel is 0.2 h against its 1.1 h. A record without layers, typed by hand, or whose
// layers changed after its values were computed keeps its own β and ξ. The record's columns keep
// their GB 50176 meaning and are what the editors and the book show.
class CConductionResponses
{
public:
    struct SResponse
    {
        float Beta = 0;
        float Lag[2] = {0, 0}; // h, for the summer and the winter call
    };

    // The response of the record with that ID; its kind is the record's own. Each construction is
    // worked out once. A failed database statement raises Exception.
    SResponse Of(int id, const CLIB_LayeredConstruction& record);

private:
    QHash<QPair<int, int>, SResponse> m_responses;
};
