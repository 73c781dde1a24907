/*
 * Passes a ticked or unticked winter option on to the nodes below the page's node and turns the
 * box back if that fails.
 */
#include "pages/CPageWinterOption.h"

#include "model/TDM_Project.h"
#include "pages/CPageControls.h"
#include "pages/TElementParamEdit.h"
#include "pages/TellPageFailure.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace CPageWinterOption {

void Push(TElementParamEdit& page, QCheckBox* box, CWinterOptionPushDown::EOption option)
{
    CNodeData* node = page.ElementNode();
    if (page.Loading() || !node || !TDM_Project::Exists())
        return;
    const int value = CPageControls::Flag(box);
    if (!TellPageFailure([node, option, value] { CWinterOptionPushDown::Push(*node, option, value); })) {
        // Signals stay blocked while the box is turned back, or the change could start another
        // push. A failed push of 1 leaves the box unticked.
        const QSignalBlocker quiet(box);
        box->setChecked(value == 0);
    }
}

} // namespace CPageWinterOption
