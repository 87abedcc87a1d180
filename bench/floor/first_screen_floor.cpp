// The floor of bench_first_screen, a program of its own: the least any
// program could do for the home screen's picture. It starts a Qt application,
// reads the same screen files with a bare QXmlStreamReader and shows one
// window with the home screen's images and labels in their places, until that
// window has painted; then it notes the time in drawn_us.txt (in the working
// directory, a copy of sample/) and quits. It links Qt and nothing of the
// project, so that its start costs what a small program's does.

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <QXmlStreamReader>

#include "bench/first_paint.h"
#include "bench/xml_floor.h"

namespace {

using first_paint::FirstPaint;
using first_paint::NoteDrawn;

// The screen files of the start, as bench_screen_showing names them: the
// project's own, the centre display, the views, the themes, the strings of
// the first language, and the home screen with the screens of its pages.
const char* const kHomeScreenFiles[] = {"vc_home", "vc_scroll_first_page", "vc_scroll_second_page",
                                        "vc_scroll_third_page", "vc_home_cards"};

QStringList FilesOfTheFirstScreen(const QString& project) {
    QStringList files{project + "/project.xml", project + "/displays/center.display.xml",
                      project + "/strings/strings-en-rUS/strings.xml"};
    for (const char* screen : kHomeScreenFiles) files << project + "/screens/" + QLatin1String(screen) + ".xml";
    return files + XmlFilesUnder(project, {"config", "qnx", "rhmi", "skins", "views", "themes/default", "themes/common"});
}

// Adds to `window` a label for every LabelWidget (its text, else its id) and
// an image for every element naming a picture ("...URL"), at the locations
// of the file; `images` maps file names to paths.
void AddWidgetsOf(const QString& path, const QHash<QString, QString>& images, QWidget* window) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader reader(&file);
    QString id, text;
    int x = 0, y = 0;
    bool inLabel = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringRef name = reader.name();
            if (name == QLatin1String("LabelWidget")) {
                inLabel = true;
                id.clear();
                text.clear();
            } else if (name == QLatin1String("LocationX")) {
                x = reader.readElementText().toInt();
            } else if (name == QLatin1String("LocationY")) {
                y = reader.readElementText().toInt();
            } else if (name == QLatin1String("ID")) {
                id = reader.readElementText();
            } else if (name == QLatin1String("Text")) {
                text = reader.readElementText();
            } else if (name.endsWith(QLatin1String("URL"))) {
                const QString image = images.value(reader.readElementText());
                if (!image.isEmpty()) {
                    auto* label = new QLabel(window);
                    label->setPixmap(QPixmap(image));
                    label->move(x, y);
                }
            }
        } else if (reader.isEndElement() && inLabel && reader.name() == QLatin1String("LabelWidget")) {
            inLabel = false;
            auto* label = new QLabel(text.isEmpty() ? id : text, window);
            label->move(x, y);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString project = QStringLiteral("project");
    // Every token of the start's screen files is read, as the program reads them.
    volatile long tokens = VisitXmlTokens(FilesOfTheFirstScreen(project));
    (void)tokens;
    QHash<QString, QString> images;
    for (QDirIterator it(project + "/assets/default", {QStringLiteral("*.png")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        images.insert(it.fileName(), path);
    }
    QWidget window;
    window.resize(1280, 720);
    for (const char* screen : kHomeScreenFiles)
        AddWidgetsOf(project + "/screens/" + QLatin1String(screen) + ".xml", images, &window);
    FirstPaint watcher([&window](QObject* o) { return o == &window; },
                       [] {
                           NoteDrawn();
                           QCoreApplication::quit();
                       });
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}

