#include "pages/CreateEditForm.h"

#include "pages/TNodeInfoPage.h"
#include "pages/TOutsideWallForm.h"
#include "pages/TRoomForm.h"
#include "pages/TSubTreeForm.h"
#include "pages/TTProjectForm.h"

TElementParamEdit* CreateEditForm(int type, QWidget* host)
{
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
