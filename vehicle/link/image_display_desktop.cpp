#include "vehicle/link/image_display_desktop.h"

#include <QImage>
#include <QString>
#include <mutex>
#include <string>

#include "app/event_loop.h"
#include "app/image_file.h"
#include "app/log.h"
#include "app/repeat_log.h"
#include "vehicle/link/pix_map.h"

namespace {

struct LookupSlot {
    std::mutex mutex;
    DisplayWindowLookup lookup;
};

LookupSlot& lookupSlot() {
    static LookupSlot* slot = new LookupSlot();
    return *slot;
}

QWidget* DisplayWindow(int displayIndex) {
    DisplayWindowLookup lookup;
    {
        std::lock_guard<std::mutex> lock(lookupSlot().mutex);
        lookup = lookupSlot().lookup;
    }
    return lookup ? lookup(displayIndex) : nullptr;
}

// Asked before every icon drawn: written once per run, then counted.
plix::RepeatLog& ShowLog() {
    static plix::RepeatLog* log = new plix::RepeatLog(plix::Logger("QnxImageDisplay"));
    return *log;
}

// One of the icon's pictures; a file that cannot be read or decoded is
// named, and the icon shows nothing in that state.
QImage ReadIconPicture(const std::string& path) {
    QString why;
    QImage image = ReadImageFile(QString::fromStdString(path), &why);
    if (image.isNull())
        plix::Logger("QnxImageDisplay").log("Picture cannot be read", path + " (" + why.toStdString() + ")");
    return image;
}

// Runs on the main loop.
void CreateDisplay(int x, int y, const std::string& firstPath, const std::string& secondPath, int displayIndex) {
    plix::PixMap& pm = plix::PixMap::instance();
    QWidget* parent = DisplayWindow(displayIndex);
    // Each picture as its file draws it: the icon's state shows what it means.
    pm.firstImage = ReadIconPicture(firstPath);
    pm.secondImage = ReadIconPicture(secondPath);

    if (parent == nullptr) {
        // Without a display window the widget would become a window of its own.
        plix::Logger("QnxImageDisplay").log("no display window, index", displayIndex);
        return;
    }
    const QRect rect(x, y, pm.firstImage.width(), pm.firstImage.height());
    // A display made again replaces the widget of the earlier one.
    delete pm.widget.data();
    auto* widget = new plix::ImageWidget(parent, rect);
    pm.widget = widget;
    widget->raise();
    widget->setGeometry(rect);
}

}  // namespace

QWidget* LookUpDisplayWindow(int displayIndex) { return DisplayWindow(displayIndex); }

void SetDisplayWindowLookup(DisplayWindowLookup lookup) {
    std::lock_guard<std::mutex> lock(lookupSlot().mutex);
    lookupSlot().lookup = std::move(lookup);
}

QnxImageDisplay::QnxImageDisplay() : d(std::make_unique<Private>()) {}

QnxImageDisplay::~QnxImageDisplay() = default;

void QnxImageDisplay::init(int, int x, int y, const char* images[2], int, int displayIndex) {
    ShowLog().reset();
    const std::string firstPath = images != nullptr && images[0] != nullptr ? images[0] : "";
    const std::string secondPath = images != nullptr && images[1] != nullptr ? images[1] : "";
    plix::PostToMainLoop([x, y, firstPath, secondPath, displayIndex]() {
        CreateDisplay(x, y, firstPath, secondPath, displayIndex);
    });
}

bool QnxImageDisplay::show() {
    ShowLog().logRecurring("show");
    return true;
}

void QnxImageDisplay::displayImage(int icon) {
    plix::PostToMainLoop([icon]() {
        plix::PixMap& pm = plix::PixMap::instance();
        if (!pm.widget) return;
        const QImage& image = icon == 1 ? pm.firstImage : pm.secondImage;
        // The feed repeats the icon's state several times a second: a state
        // already on screen is not drawn again (each drawing goes through
        // every screen below the icon).
        if (pm.widget->isVisible() && pm.widget->image().cacheKey() == image.cacheKey()) return;
        pm.widget->setImage(image);
        pm.widget->update();
        pm.widget->show();
    });
}

void QnxImageDisplay::unInit() { plix::Logger("QnxImageDisplay").log("unInit"); }
