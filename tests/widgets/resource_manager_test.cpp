#include "widgets/resource_manager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QSignalSpy>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/unreadable_file.h"
#include "support/watchdog.h"
#include "widget_test_support.h"
#include "widgets/critical_issue.h"
#include "widgets/image_widget.h"

namespace {

using core_widget::ResourceManager;
using talvo::test::ImageFolder;
using talvo::test::MessageLog;

// Records the event types posted to it.
class EventRecorder : public QObject {
public:
    QList<QEvent::Type> types;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ThemeChange || e->type() == QEvent::LanguageChange) types.append(e->type());
        return QObject::event(e);
    }
};

TEST(ResourceManagerTest, ThemeAndLanguageAnnounceChangesAndPostToTheParent) {
    EventRecorder parent;
    ResourceManager manager(&parent);
    QSignalSpy changed(&manager, &ResourceManager::contextChanged);

    manager.setTheme("Day");
    manager.setTheme("Day");
    manager.setLanguage(3);
    manager.setLanguage(3);
    EXPECT_EQ(changed.count(), 2);
    QCoreApplication::sendPostedEvents(&parent);
    EXPECT_EQ(parent.types, (QList<QEvent::Type>{QEvent::ThemeChange, QEvent::LanguageChange}));

    ResourceManager orphan;  // no parent: nothing posted, nothing breaks
    orphan.setTheme("Night");
    EXPECT_EQ(orphan.theme(), "Night");
}

TEST(ResourceManagerTest, DirectoriesBelongToTheThemeCurrentWhenAdded) {
    ImageFolder folder;
    folder.writeImage("day/icon.png", QSize(4, 4), Qt::green);
    folder.writeImage("night/icon.png", QSize(4, 4), Qt::blue);
    ResourceManager manager;
    QSignalSpy changed(&manager, &ResourceManager::contextChanged);
    manager.setTheme("Day");
    manager.addImageDirectories({folder.file("day")});
    manager.addImageDirectories({folder.file("day")});
    EXPECT_EQ(changed.count(), 2);  // the theme, then the first addition only

    manager.setTheme("Night");
    manager.addImageDirectories({folder.file("night")});
    EXPECT_EQ(manager.findResource("icon.png"), folder.file("night/icon.png"));
    manager.setTheme("Day");
    EXPECT_EQ(manager.findResource("icon.png"), folder.file("day/icon.png"));
    // A URL that is an existing file is taken as it is.
    EXPECT_EQ(manager.findResource(folder.file("night/icon.png")), folder.file("night/icon.png"));
}

// A picture once found and loaded is answered from memory (the file may even
// be gone); a change of theme or of its folders makes the lookup look again,
// and a new skin colour gives a newly recoloured picture.
TEST(ResourceManagerTest, KnownPicturesAreKeptUntilTheThemeOrItsFoldersChange) {
    ImageFolder folder;
    folder.writeImage("day/icon.png", QSize(4, 4), Qt::green);
    folder.writeImage("night/icon.png", QSize(4, 4), Qt::blue);
    ResourceManager manager;
    manager.setTheme("Day");
    manager.addImageDirectories({folder.file("day")});
    manager.setTheme("Night");
    manager.addImageDirectories({folder.file("night")});
    manager.setTheme("Day");
    auto pixelOf = [&](const QString& skin = QString()) { return manager.pixmap("icon.png", skin).toImage().pixel(1, 1); };
    EXPECT_EQ(pixelOf(), QColor(Qt::green).rgb());

    ASSERT_TRUE(QFile::remove(folder.file("day/icon.png")));
    EXPECT_EQ(manager.findResource("icon.png"), folder.file("day/icon.png"));
    EXPECT_EQ(pixelOf(), QColor(Qt::green).rgb());

    manager.setTheme("Night");
    EXPECT_EQ(pixelOf(), QColor(Qt::blue).rgb());
    manager.setSkinColor("accent", QColor(Qt::red));
    EXPECT_EQ(pixelOf("accent"), QColor(Qt::red).rgb());
    manager.setSkinColor("accent", QColor(Qt::yellow));
    EXPECT_EQ(pixelOf("accent"), QColor(Qt::yellow).rgb());
    EXPECT_EQ(pixelOf(), QColor(Qt::blue).rgb());

    // Back in the day theme the file is looked for again, and is gone.
    MessageLog messages;
    manager.setTheme("Day");
    EXPECT_TRUE(manager.pixmap("icon.png").isNull());
    EXPECT_TRUE(messages.contains("Resource not found, File doesn't exist - icon.png"));
}

// A picture of any size is one copy of its pixels for as long as anything
// holds it (the backgrounds of every built screen: a full-screen picture is
// megabytes), and goes once nothing does.
TEST(ResourceManagerTest, APictureIsOneCopyWhileAnythingShowsIt) {
    ImageFolder folder;
    folder.writeImage("day/icon.png", QSize(4, 4), Qt::green);
    folder.writeImage("day/background.png", QSize(1024, 768), Qt::blue);
    folder.writeImage("day/other.png", QSize(1024, 768), Qt::red);
    folder.writeImage("day/third.png", QSize(4, 4), Qt::red);
    ResourceManager manager;
    manager.setTheme("Day");
    manager.addImageDirectories({folder.file("day")});
    for (const char* url : {"icon.png", "background.png"}) {
        SCOPED_TRACE(url);
        const QPixmap first = manager.pixmap(url);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(manager.pixmap(url).cacheKey(), first.cacheKey());
        // Other pictures coming and going leave a picture in hand as it is.
        EXPECT_FALSE(manager.pixmap("other.png").isNull());
        EXPECT_EQ(manager.pixmap(url).cacheKey(), first.cacheKey());
    }
    qint64 shown = 0;
    {
        const QPixmap background = manager.pixmap("background.png");
        shown = background.cacheKey();
    }
    // Nothing holds the background now: the next picture loaded lets it go,
    // and it is read again when asked for.
    EXPECT_FALSE(manager.pixmap("third.png").isNull());
    const QPixmap again = manager.pixmap("background.png");
    EXPECT_NE(again.cacheKey(), shown);
    EXPECT_EQ(again.toImage().pixel(1, 1), QColor(Qt::blue).rgb());
}

TEST(ResourceManagerTest, MissingResourceIsReportedAndGivesNothing) {
    MessageLog messages;
    ResourceManager manager;
    manager.setTheme("Day");
    EXPECT_TRUE(manager.findResource("absent.png").isEmpty());
    EXPECT_TRUE(messages.contains("Resource not found, File doesn't exist - absent.png"));
    EXPECT_TRUE(messages.lines().first().startsWith("Critical Issue: "));

    const int before = messages.lines().size();
    EXPECT_TRUE(manager.pixmap("").isNull());  // an empty URL is not looked up
    EXPECT_EQ(messages.lines().size(), before);
}

// A picture that is there but cannot be used is named with its path and the
// reason, once while the fault lasts (a widget asks again at every show), and
// gives nothing; as a focus animation's frame too. Something that is no
// regular file is not a resource file at all: a FIFO is never opened, which
// would keep the main loop waiting for a writer.
TEST(ResourceManagerTest, APictureThatCannotBeReadIsNamedOnceWithItsReason) {
    const talvo::test::Watchdog watchdog("a picture read from a FIFO");
    // A log, so that a fault named is remembered as named.
    talvo::test::LogCapture log;
    ImageFolder folder;
    struct Case {
        QString what;
        std::function<void(const std::string& path)> make;
        QString report;  // <url> and <path> stand for the URL and its path
    };
    std::vector<Case> cases = {
        {"no picture", [](const std::string& path) { std::ofstream(path) << "not a picture"; },
         "Resource cannot be read - <path> (Unsupported image format)"},
        {"empty", [](const std::string& path) { std::ofstream{path}; },
         "Resource cannot be read - <path> (Unsupported image format)"},
    };
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles())
        cases.push_back({kind.what, kind.make,
                         kind.regular ? QString("Resource cannot be read - <path> (") + kind.reason + ")"
                                      : QString("Resource not found, File doesn't exist - <url>")});
    // The default manager, which the image widget draws with.
    ASSERT_TRUE(QDir().mkpath(folder.file("UnreadablePictures")));
    talvo::test::UseThemeFolders(folder, {"UnreadablePictures"});
    ResourceManager& manager = *ResourceManager::defaultManager();
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const QString url = QString("picture_%1.png").arg(++number);
        const QString path = folder.file("UnreadablePictures/" + url);
        c.make(path.toStdString());
        const QString report = QString(c.report).replace("<url>", url).replace("<path>", path);
        MessageLog messages;
        EXPECT_TRUE(manager.pixmap(url).isNull());
        EXPECT_TRUE(manager.pixmap(url).isNull());
        EXPECT_EQ(messages.countContaining(report), report.startsWith("Resource not found") ? 2 : 1)
            << messages.lines().join("\n").toStdString();

        vz_widgets::ImageWidget image;
        image.setFocusAnimation({url});
        EXPECT_EQ(messages.countContaining(report), report.startsWith("Resource not found") ? 3 : 1);
    }
}

TEST(ResourceManagerTest, SkinColourRecoloursAndKeepsEachPixelsAlpha) {
    ImageFolder folder;
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 128));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    image.setPixel(2, 0, qRgba(10, 20, 30, 255));
    const QString path = folder.writeImage("skin.png", image);

    ResourceManager manager;
    manager.addSkinUrls({{path, "accent"}});
    auto pixelOf = [&](const QString& skin, int x) {
        return manager.pixmap(path, skin).toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, 0);
    };
    EXPECT_EQ(pixelOf("", 2), image.pixel(2, 0));  // no colour yet
    manager.setSkinColor("accent", QColor(0, 0, 255));

    const QImage recoloured = manager.pixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(recoloured.pixel(0, 0), qRgba(0, 0, 255, 128));
    EXPECT_EQ(qAlpha(recoloured.pixel(1, 0)), 0);
    EXPECT_EQ(recoloured.pixel(2, 0), qRgba(0, 0, 255, 255));
    // A skin given with the URL takes the place of the table's entry.
    manager.setSkinColor("other", QColor(0, 255, 0));
    EXPECT_EQ(pixelOf("other", 2), qRgba(0, 255, 0, 255));
}

TEST(ResourceManagerTest, ColourSettersAnnounceAsTheirRulesSay) {
    struct Case {
        const char* step;
        bool (ResourceManager::*set)(const QString&, const QColor&);
        const char* name;
        QColor color;
        bool known;
        int announced;
    };
    ResourceManager manager;
    const Case cases[] = {
        {"new font colour", &ResourceManager::setFontColor, "title", Qt::red, false, 0},
        {"known font colour, same value", &ResourceManager::setFontColor, "title", Qt::red, true, 1},
        {"new skin colour", &ResourceManager::setSkinColor, "accent", Qt::red, false, 1},
        {"known skin colour, same value", &ResourceManager::setSkinColor, "accent", Qt::red, true, 0},
        {"known skin colour, new value", &ResourceManager::setSkinColor, "accent", Qt::blue, true, 1},
        {"empty skin name", &ResourceManager::setSkinColor, "", Qt::blue, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        QSignalSpy changed(&manager, &ResourceManager::contextChanged);
        EXPECT_EQ((manager.*c.set)(c.name, c.color), c.known);
        EXPECT_EQ(changed.count(), c.announced);
    }
    EXPECT_EQ(manager.fontColor("title"), QColor(Qt::red));
    EXPECT_FALSE(manager.fontColor("absent").isValid());
    EXPECT_FALSE(manager.skinColor("").isValid());
}

TEST(ResourceManagerTest, FindTextLogsOnlyWithoutATable) {
    MessageLog messages;
    ResourceManager manager;
    QString text;
    EXPECT_FALSE(manager.findText("title", text));
    EXPECT_EQ(text, "title");
    EXPECT_TRUE(messages.contains("Language strings not set -1"));

    manager.setLanguageStrings(0, {{"title", "Lights"}});
    manager.setLanguage(0);
    const int before = messages.lines().size();
    EXPECT_TRUE(manager.findText("title", text));
    EXPECT_EQ(text, "Lights");
    EXPECT_FALSE(manager.findText("absent", text));
    EXPECT_EQ(text, "absent");
    EXPECT_EQ(messages.lines().size(), before);
}

TEST(ResourceManagerTest, FontComesFromTheFirstFontDirectory) {
    MessageLog messages;
    ImageFolder folder;
    ASSERT_TRUE(QFile::copy(TALVO_TEST_FONT, folder.file("Body.ttf")));
    QFile broken(folder.file("Broken.ttf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a font");
    broken.close();

    ResourceManager manager;
    TextStyle style;
    style.fontFamily = "Body";
    style.pixelSize = 20;
    EXPECT_EQ(manager.font(style), QFont());  // no font directory yet

    manager.setTheme("Day");
    manager.addFontDirectories({folder.path()});
    QFont font = manager.font(style);
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pixelSize(), 20);

    style.fontFamily = "Missing";  // no file: the family name itself
    EXPECT_EQ(manager.font(style).family(), "Missing");

    style.fontFamily = "Broken";
    style.pixelSize = 0;
    font = manager.font(style);
    EXPECT_TRUE(messages.contains("Load Font - Failed - Font not found : " + folder.file("Broken.ttf")));
    EXPECT_TRUE(messages.contains("Invalid Font size 0"));
    EXPECT_EQ(font.pixelSize(), -1);
    // Every paint asks again: the files are looked for once per theme and family.
    manager.font(style);
    EXPECT_EQ(messages.countContaining("Load Font - Failed"), 1);
    EXPECT_EQ(messages.countContaining("Invalid Font size 0"), 2);
    // Another theme has folders of its own.
    manager.setTheme("Night");
    style.fontFamily = "Body";
    style.pixelSize = 20;
    EXPECT_EQ(manager.font(style), QFont());
    manager.setTheme("Day");
    EXPECT_EQ(manager.font(style).family(), "DejaVu Sans");

    // Substituted family in the languages that ask for it.
    manager.setFontSubstitutions({7}, {{"Other", "Body"}});
    manager.setLanguage(7);
    style.fontFamily = "Other";
    style.pixelSize = 12;
    EXPECT_EQ(manager.font(style).family(), "DejaVu Sans");
}

// A font file's place that holds no font file is named with the reason, once
// per theme and family as the fonts are looked up, and the family is taken by
// its name; a FIFO is not opened to wait for a writer.
TEST(ResourceManagerTest, AFontFileThatCannotBeReadIsNamedWithItsReason) {
    const talvo::test::Watchdog watchdog("a font read from a FIFO");
    MessageLog messages;
    ImageFolder folder;
    ResourceManager manager;
    manager.setTheme("Day");
    manager.addFontDirectories({folder.path()});
    int number = 0;
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        SCOPED_TRACE(kind.what);
        const QString family = QString("Face%1").arg(++number);
        const QString path = folder.file(family + ".ttf");
        kind.make(path.toStdString());
        TextStyle style;
        style.fontFamily = family;
        style.pixelSize = 20;
        const QString report = kind.regular ? "Load Font - Failed - Font not found : " + path
                                            : "Load Font - Failed - Font not found : " + path + " (" + kind.reason + ")";
        EXPECT_EQ(manager.font(style).family(), kind.regular ? QString() : family);
        manager.font(style);
        EXPECT_EQ(messages.countContaining(report), 1) << messages.lines().join("\n").toStdString();
    }
}

}  // namespace
