#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"

// The property pages, each on a node of the demonstration project.
void AddPageFormShots(FormShotList& shots)
{
    (void)shots;
}
