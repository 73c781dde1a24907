#include "tools/shots/CFormShots.h"

#include "app/TVoro_Main.h"
#include "cad/forms/TCADModelingForm.h"
#include "cad/model/CCADInfo.h"
#include "lang/CMultiLanguage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace {
void LetTheWindowDraw()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

// What take pictures while the program speaks English. The languages are read from a copy of the
// language folder, so that the program folder keeps its own choice.
std::unique_ptr<QWidget> InEnglish(TVoro_Main& window, const std::function<QPixmap()>& take)
{
    CMultiLanguage& languages = GetMultiLanguage();
    const QString own = languages.Folder();
    QTemporaryDir copy;
    for (const QString& name : QDir(own).entryList(QDir::Files))
        QFile::copy(own + name, copy.filePath(name));
    languages.ReadLanguageConfig(copy.path());
    window.Action_LanguageExecute(QStringLiteral("en"));
    LetTheWindowDraw();
    auto picture = std::make_unique<QLabel>();
    picture->setPixmap(take());
    // Whole, not limited to the part of the screen a new window gets.
    picture->setFixedSize(picture->pixmap().size());
    window.Action_LanguageExecute(QStringLiteral("cn"));
    languages.ReadLanguageConfig(own);
    LetTheWindowDraw();
    return picture;
}
} // namespace

void AddLanguageFormShots(FormShotList& shots)
{
    shots.push_back({QStringLiteral("TVoro_Main-en"),
                     [](TVoro_Main& window) { return InEnglish(window, [&window] { return ShotPicture(window); }); }});
    // The room page, longest of the pages, under a cooling and a heating design type.
    for (const char* page : {"TRoomForm-dt3", "TRoomForm-dt6"})
        shots.push_back({QString::fromLatin1(page) + QStringLiteral("-en"), [name = QString::fromLatin1(page)](TVoro_Main& window) {
                             return InEnglish(window, [&window, &name] {
                                 for (const SFormShot& shot : AllFormShots())
                                     if (shot.Name == name)
                                         if (const auto picture = shot.Make(window); auto* label = qobject_cast<QLabel*>(picture.get()))
                                             return label->pixmap();
                                 return QPixmap();
                             });
                         }});
    shots.push_back({QStringLiteral("TCADModelingForm-en"), [](TVoro_Main& window) {
                         return InEnglish(window, [] {
                             CCADInfo model;
                             TCADModelingForm form(nullptr, &model);
                             form.resize(1366, 768);
                             form.show();
                             LetTheWindowDraw();
                             return ShotPicture(form);
                         });
                     }});
}
