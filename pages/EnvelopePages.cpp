/*
 * Holds the fixed table that describes the envelope pages and looks up a row by element type code.
 * Code that needs a page's table, columns or library form can read them here instead of switching
 * on the type.
 */
#include "pages/EnvelopePages.h"

const std::vector<SEnvelopePage>& EnvelopePages()
{
    // Built once, on the first call, and constant afterwards, so references and pointers into it
    // stay valid while the program runs. The values follow the member order of SEnvelopePage; two
    // of them are plain numbers that are easily swapped. The inside window, for example, has type
    // code 14 but library kind 10.
    static const std::vector<SEnvelopePage> pages{
        {9, "TOutsideWallForm", "OutsideWall", "OutsideWallName", 0, "TLIB_OutsideWallForm", "Height",
         "高(m)"},
        {10, "TOutsideWindowForm", "OutsideWindow", "OutsideWindowName", 6, "TLIB_OutsideWindowForm",
         "Height", "高(m)"},
        {11, "TOutsideDoorForm", "OutsideDoor", "OutsideDoorName", 7, "TLIB_OutsideDoorForm", "Height",
         "高(m)"},
        {12, "TGlassCurtainWallForm", "GlassCurtainWall", "GlassCurtainWallName", 8,
         "TLIB_GlassCurtainWallForm", "Height", "高(m)"},
        {13, "TInsideWallForm", "InsideWall", "InsideWallName", 1, "TLIB_InsideWallForm", "Height", "高(m)"},
        {14, "TInsideWindowForm", "InsideWindow", "InsideWindowName", 10, "TLIB_InsideWindowForm", "Width",
         "宽(m)"},
        {15, "TInsideDoorForm", "InsideDoor", "InsideDoorName", 11, "TLIB_InsideDoorForm", "Width", "高(m)"},
        {16, "TCeilingForm", "Ceiling", "CeilingName", 2, "TLIB_CeilingForm", "Width", "宽(m)"},
        {17, "TRoofForm", "Roof", "RoofName", 4, "TLIB_RoofForm", "Width", "宽(m)"},
        {18, "TSkyWindowForm", "SkyWindow", "SkyWindowName", 12, "TLIB_SkyWindowForm", "Width", "宽(m)"},
        {19, "TBlindStoreyForm", "BlindStorey", "BlindStoreyName", 5, "TLIB_BlindStoreyForm", "Width",
         "宽(m)"},
        {20, "TGlassRoofForm", "GlassRoof", "GlassRoofName", 9, "TLIB_GlassRoofForm", "Width", "宽(m)"},
        {21, "TFloorForm", "Floor", "FloorName", 3, "TLIB_FloorForm", "Width", "宽(m)"},
        {22, "TGroundForm", "Ground", "GroundName", 13, "TLIB_GroundForm", "Width", "宽(m)"},
        {23, "TProjectionFloorForm", "ProjectionFloor", "ProjectionFloorName", 14, "TLIB_ProjectionFloorForm",
         "Width", "宽(m)"},
        {24, "TGapWallForm", "GapWall", "GapWallName", 15, "TLIB_GapWallForm", "Height", "高(m)"},
        {29, "TBasementWallForm", "BasementWall", "BasementWallName", 19, "TLIB_BasementWallForm", "Width",
         "宽(m)"},
    };
    return pages;
}

// Compares with the type code, not the library kind: 13 finds the inside wall, whose kind is 1.
// The row belongs to the table and must not be deleted.
const SEnvelopePage* FindEnvelopePage(int typeCode)
{
    for (const SEnvelopePage& page : EnvelopePages())
        if (page.TypeCode == typeCode)
            return &page;
    // Codes between the envelope types end here too, such as 25, which CreateEditForm gives to the
    // food page.
    return nullptr;
}
