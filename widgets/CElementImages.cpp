/*
 * Draws SVG resources into icons and keeps them for the life of the program. Element icons sit in
 * a list whose positions are fixed by the order in which it is filled, so a type code leads
 * straight to its picture and, 30 places on, to the greyed one. Command icons are found in two
 * steps, from action name to picture name to icon, and are drawn on first request. Both caches are
 * filled without a lock, and pixmaps belong to the GUI thread, so call from there.
 */
#include "widgets/CElementImages.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
// Resource names of the element types, by type code.
constexpr const char* kTypeImages[31] = {
    "project",          "building",      "storey",       "room",          "people",
    "lighting",         "heatingequipment", "electronicequipment", "electricequipment", "outsidewall",
    "outsidewindow",    "outsidedoor",   "glasscurtainwall", "insidewall", "insidewindow",
    "insidedoor",       "ceiling",       "roof",         "skywindow",     "blindstorey",
    "glassroof",        "floor",         "ground",       "projectionfloor", "gapwall",
    "food",             "evaporating",   "infiltration", "others",        "basementwall",
    "subtree"};

// Draws the resource into a square of the given size. A missing or broken drawing gives a null
// image, which MakeIcon leaves out of the icon.
QImage Render(const QString& name, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the drawing need not cover them all.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/images/%1.svg").arg(name));
    if (!renderer.isValid())
        return QImage();
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// An idle element keeps its shape but loses its colour, so the tree tells it apart at a glance.
QImage Greyed(QImage image)
{
    // The pixels are premultiplied, so a colour part may never exceed the alpha. Halving both grey
    // and alpha keeps to that: opaque red (255, 0, 0) has qGray 87 and becomes grey 43 at alpha
    // 127, the same grey at half the opacity.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel) / 2;
            const int grey = qGray(pixel) / 2;
            line[x] = qRgba(grey, grey, grey, alpha);
        }
    }
    return image;
}

QIcon MakeIcon(const QString& name, bool greyed = false)
{
    QIcon icon;
    // Each size is drawn from the vector picture itself, so the 32 pixel one is not an enlarged
    // 16.
    for (int size : {16, 32}) {
        const QImage image = Render(name, size);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(greyed ? Greyed(image) : image));
    }
    return icon;
}
} // namespace

// Fills the list on the first call; the reference stays good because the list is static and not
// changed afterwards.
const QList<QIcon>& CElementImages::ElementImages()
{
    static const QList<QIcon> images = [] {
        QList<QIcon> list;
        // A picture that cannot be drawn still adds a null icon, so the positions after it do not
        // shift.
        for (const char* name : kTypeImages)
            list << MakeIcon(QString::fromLatin1(name));
        // Starts at 1 because type 0 has no idle picture. The list holds 31 icons here, so type 1
        // lands on 31 and type 3 on 33: the idle picture of a type is at type + 30.
        for (int type = 1; type <= 30; ++type)
            list << MakeIcon(QString::fromLatin1(kTypeImages[type]), true);
        list << MakeIcon(QStringLiteral("pointer"));
        return list;
    }();
    return images;
}

QIcon CElementImages::Image(int imageIndex)
{
    const QList<QIcon>& images = ElementImages();
    return imageIndex >= 0 && imageIndex < images.size() ? images[imageIndex] : QIcon();
}

// An unknown action name gives a null icon and leaves the cache as it was.
QIcon CElementImages::CommandIcon(const QString& actionName)
{
    static const QHash<QString, QString> pictures = {
        {QStringLiteral("Action_NewProject"), QStringLiteral("new")},
        {QStringLiteral("Action_OpenProject"), QStringLiteral("open")},
        {QStringLiteral("Action_Save"), QStringLiteral("save")},
        {QStringLiteral("Action_ProjectSummary"), QStringLiteral("summary")},
        {QStringLiteral("Action_WeatherParamInput"), QStringLiteral("weather")},
        {QStringLiteral("Action_FrieshAirSystem"), QStringLiteral("airsystem")},
        {QStringLiteral("Action_AirSystem"), QStringLiteral("airsystem")},
        {QStringLiteral("act_LoadCalculation"), QStringLiteral("schedule")},
        {QStringLiteral("Action_OutputAndSet"), QStringLiteral("output")},
        {QStringLiteral("Action_Copy"), QStringLiteral("copy")},
        {QStringLiteral("Action_Cut"), QStringLiteral("cut")},
        {QStringLiteral("Action_Paste"), QStringLiteral("paste")},
        {QStringLiteral("Action_Delete"), QStringLiteral("delete")},
        {QStringLiteral("Action_Find"), QStringLiteral("find")},
        {QStringLiteral("Action_Enabled"), QStringLiteral("enable")},
        {QStringLiteral("Action_DisEnabled"), QStringLiteral("disable")},
        {QStringLiteral("Action_Top"), QStringLiteral("top")},
        {QStringLiteral("Action_Front"), QStringLiteral("front")},
        {QStringLiteral("Action_Heir"), QStringLiteral("back")},
        {QStringLiteral("Action_Parent"), QStringLiteral("parent")},
        {QStringLiteral("Action_ReView"), QStringLiteral("review")},
        {QStringLiteral("Action_Expand"), QStringLiteral("expand")},
        {QStringLiteral("Action_Furl"), QStringLiteral("furl")},
        {QStringLiteral("atc_BatchDelete"), QStringLiteral("delete")},
        {QStringLiteral("atc_BatchCopy"), QStringLiteral("copy")},
        {QStringLiteral("Action_CAD"), QStringLiteral("cad")},
        {QStringLiteral("Action_WorkScheduleButton"), QStringLiteral("schedule")},
        {QStringLiteral("Action_Exit"), QStringLiteral("exit")},
        {QStringLiteral("Action_RetailDesign_AirCase"), QStringLiteral("aircase")},
        {QStringLiteral("Action_CloudRegister"), QStringLiteral("register")},
        {QStringLiteral("Action_CloudCal"), QStringLiteral("cloud")},
        {QStringLiteral("atc_BatchAlter"), QStringLiteral("batchalter")},
        {QStringLiteral("act_structure_rework1"), QStringLiteral("batchalter")},
        {QStringLiteral("atc_BatchAdd"), QStringLiteral("batchadd")},
        {QStringLiteral("Action_ADD"), QStringLiteral("batchadd")},
        {QStringLiteral("Action_PlugManage"), QStringLiteral("plugin")},
        {QStringLiteral("Action_ParamInit"), QStringLiteral("paraminit")},
        {QStringLiteral("act_base_material"), QStringLiteral("basematerial")},
        {QStringLiteral("Picture_Fit"), QStringLiteral("picturefit")},
        {QStringLiteral("Picture_Stretch"), QStringLiteral("picturestretch")},
        {QStringLiteral("Picture_ActualSize"), QStringLiteral("pictureactual")},
    };
    static QHash<QString, QIcon> icons;
    const auto picture = pictures.constFind(actionName);
    if (picture == pictures.constEnd())
        return QIcon();
    // The cache goes by picture, not by action, so Action_Copy and atc_BatchCopy share one icon.
    // The icon is returned by value, since a later insert may move the entries of a QHash.
    auto icon = icons.find(*picture);
    if (icon == icons.end())
        icon = icons.insert(*picture, MakeIcon(*picture));
    return *icon;
}
