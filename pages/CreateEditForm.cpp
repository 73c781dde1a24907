#include "pages/CreateEditForm.h"

#include "pages/TBuildingForm.h"
#include "pages/TNodeInfoPage.h"
#include "pages/TRoomForm.h"
#include "pages/TStoreyForm.h"
#include "pages/TSubTreeForm.h"
#include "pages/TTProjectForm.h"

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
    case 30:
        return new TSubTreeForm(host);
    default:
        break;
    }
    if (type < 0 || type > 30)
        return nullptr;
    return new TNodeInfoPage(host);
}
