#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CReportPage;
class QPixmap;
class QWidget;
class TVoro_Main;

// One picture of a window or page for `./run.sh screenshot`. Name is the form class as the program
// names it, with a suffix for a variant ("TRoomForm-dt3"); Make builds the widget on the main window
// with the demonstration project open (after "最大负荷" under the estimates; a shot that needs
// another design type or node chooses it through the window's actions and tree), set up as the
// picture should show it, without running it modally. The screenshot program shows it,
// saves "<Name>.png" beside the main window's picture and deletes it.
struct SFormShot
{
    QString Name;
    std::function<std::unique_ptr<QWidget>(TVoro_Main& window)> Make;
};
using FormShotList = std::vector<SFormShot>;

// Every form shot, gathered from the lists of each area (one function per area, each in its own
// file under tools/shots/).
FormShotList AllFormShots();

// The picture of a window or form as a shot shows it. The watcher, when one is set, sees the widget
// first, as it stands for the picture: a window whose picture is the shot is checked there, since
// the shot may change it again before it returns.
QPixmap ShotPicture(QWidget& widget);
void SetShotWatcher(std::function<void(QWidget& widget)> watcher);

// The results the shots make once in a process (the building's curves, the calculation book) are
// made again from the project open next: for a test that changed the demonstration.
void ForgetShotResults();
void ForgetChartShotResults();
void ForgetBookShotResults();

// A printed page drawn at 100 dpi as a label of its size; an empty label without a page.
std::unique_ptr<QWidget> PagePicture(const CReportPage* page);

void AddMainWindowFormShots(FormShotList& shots);
void AddBulkFormShots(FormShotList& shots);
void AddStructureReworkFormShots(FormShotList& shots);
void AddElementPaletteFormShots(FormShotList& shots);
void AddBatchDeleteCopyAddShots(FormShotList& shots);
void AddCadFormShots(FormShotList& shots);
void AddCadSettingsFormShots(FormShotList& shots);
void AddScheduleFormShots(FormShotList& shots);
void AddSchemeFormShots(FormShotList& shots);
void AddEnergyFormShots(FormShotList& shots);
void AddBookFormShots(FormShotList& shots);
void AddLanguageFormShots(FormShotList& shots);
void AddLibraryManagerFormShots(FormShotList& shots);
void AddMaterialFormShots(FormShotList& shots);
void AddLibraryEditorFormShots(FormShotList& shots);
void AddLibraryFamilyFormShots(FormShotList& shots);
void AddChartFormShots(FormShotList& shots);
void AddUseEditorFormShots(FormShotList& shots);
void AddWeatherLibraryFormShots(FormShotList& shots);
void AddWeatherFormShots(FormShotList& shots);
void AddPageFormShots(FormShotList& shots);
void AddGlazedPageFormShots(FormShotList& shots);
