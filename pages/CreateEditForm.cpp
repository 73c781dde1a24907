/*
 * Turns an element type code into a new property page of the matching class. The caller gets the
 * common base pointer and needs no knowledge of the page classes.
 */
#include "pages/CreateEditForm.h"

#include "pages/InternalLoadForms.h"
#include "pages/TBasementWallForm.h"
#include "pages/TBlindStoreyForm.h"
#include "pages/TBuildingForm.h"
#include "pages/TCeilingForm.h"
#include "pages/TElectronicEquipmentForm.h"
#include "pages/TFloorForm.h"
#include "pages/TFoodForm.h"
#include "pages/TGapWallForm.h"
#include "pages/TGlassCurtainWallForm.h"
#include "pages/TGlassRoofForm.h"
#include "pages/TGroundForm.h"
#include "pages/TInfiltrationForm.h"
#include "pages/TInsideDoorForm.h"
#include "pages/TInsideWallForm.h"
#include "pages/TInsideWindowForm.h"
#include "pages/TOutsideDoorForm.h"
#include "pages/TOutsideWallForm.h"
#include "pages/TOutsideWindowForm.h"
#include "pages/TProjectionFloorForm.h"
#include "pages/TRoofForm.h"
#include "pages/TRoomForm.h"
#include "pages/TSkyWindowForm.h"
#include "pages/TStoreyForm.h"
#include "pages/TSubTreeForm.h"
#include "pages/TTProjectForm.h"

// Each call with a known code makes a fresh page; nothing is cached or shared between calls.
TElementParamEdit* CreateEditForm(int type, QWidget* host)
{
    switch (type) {
    case 0:
        return new TTProjectForm(host);
    case 1:
        return new TBuildingForm(host);
    case 2:
        return new TStoreyForm(host);
    case 3:
        return new TRoomForm(host);
    // Codes 4, 5, 6, 8, 26 and 28 make the pages of InternalLoadForms, which differ in the field
    // list they hand to their base.
    case 4:
        return new TPeopleForm(host);
    case 5:
        return new TLightingForm(host);
    case 6:
        return new THeatingEquipmentForm(host);
    // Easily confused with code 8: this is the electronic equipment page, which has a header of
    // its own.
    case 7:
        return new TElectronicEquipmentForm(host);
    case 8:
        return new TElectricEquipmentForm(host);
    // Codes 9 to 24 and 29 must agree with the table in EnvelopePages, which pairs the same codes
    // with the same class names. Change both together.
    case 9:
        return new TOutsideWallForm(host);
    // CPageValueCheck counts 10, 11, 14, 15 and 18 as openings and 9, 13 and 17 as what holds
    // them, by bare number, so renumbering here would not carry over to it.
    case 10:
        return new TOutsideWindowForm(host);
    case 11:
        return new TOutsideDoorForm(host);
    case 12:
        return new TGlassCurtainWallForm(host);
    case 13:
        return new TInsideWallForm(host);
    case 14:
        return new TInsideWindowForm(host);
    case 15:
        return new TInsideDoorForm(host);
    case 16:
        return new TCeilingForm(host);
    case 17:
        return new TRoofForm(host);
    case 18:
        return new TSkyWindowForm(host);
    case 19:
        return new TBlindStoreyForm(host);
    case 20:
        return new TGlassRoofForm(host);
    case 21:
        return new TFloorForm(host);
    case 22:
        return new TGroundForm(host);
    case 23:
        return new TProjectionFloorForm(host);
    case 24:
        return new TGapWallForm(host);
    case 25:
        return new TFoodForm(host);
    case 26:
        return new TEvaporatingForm(host);
    case 27:
        return new TInfiltrationForm(host);
    case 28:
        return new TOthersForm(host);
    // An envelope page as well, though its code stands apart from the block 9 to 24.
    case 29:
        return new TBasementWallForm(host);
    case 30:
        return new TSubTreeForm(host);
    // Callers must test for null before they use the page.
    default:
        return nullptr;
    }
}
