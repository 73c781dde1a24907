#include "pages/CreateEditForm.h"

#include "pages/TNodeInfoPage.h"
#include "pages/TOutsideWallForm.h"
#include "pages/TRoomForm.h"
#include "pages/TSubTreeForm.h"
#include "pages/TTProjectForm.h"

#include "pages/TGlassCurtainWallForm.h"
#include "pages/TGlassRoofForm.h"
#include "pages/TInsideDoorForm.h"
#include "pages/TInsideWindowForm.h"
#include "pages/TOutsideDoorForm.h"
#include "pages/TOutsideWindowForm.h"
#include "pages/TSkyWindowForm.h"

namespace {
// Windows, doors and the glazed envelope; null for the other types.
TElementParamEdit* CreateGlazedForm(int type, QWidget* host)
{
    switch (type) {
    case 10:
        return new TOutsideWindowForm(host);
    case 11:
        return new TOutsideDoorForm(host);
    case 12:
        return new TGlassCurtainWallForm(host);
    case 14:
        return new TInsideWindowForm(host);
    case 15:
        return new TInsideDoorForm(host);
    case 18:
        return new TSkyWindowForm(host);
    case 20:
        return new TGlassRoofForm(host);
    default:
        return nullptr;
    }
}
} // namespace

TElementParamEdit* CreateEditForm(int type, QWidget* host)
{
    if (TElementParamEdit* page = CreateGlazedForm(type, host))
        return page;
    switch (type) {
    case 0:
        return new TTProjectForm(host);
    case 3:
        return new TRoomForm(host);
    case 9:
        return new TOutsideWallForm(host);
    case 30:
        return new TSubTreeForm(host);
    default:
        break;
    }
    if (type < 0 || type > 30)
        return nullptr;
    return new TNodeInfoPage(host);
}
