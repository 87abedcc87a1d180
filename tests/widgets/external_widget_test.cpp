/*
 * Loads widget plug-ins by file name from a list of folders and checks the resulting widget, or
 * the log message when there is none. A loaded widget becomes a child of the given parent and
 * takes dynamic Qt properties as integers. A name passes several stages, each with its own
 * message: it may be refused, not be found, lack the entry symbol, or yield no widget. The files
 * are copied into temporary folders first, so a refusal can be told from a file that is simply
 * absent.
 */
#include "widgets/external_widget.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QVariant>

#include "support/unreadable_file.h"
#include "support/watchdog.h"
#include "widget_test_support.h"
#include "widgets/critical_issue.h"

namespace {

using talvo::test::Grab;
using talvo::test::ImageFolder;
using talvo::test::MessageLog;

// A plug-in folder holding the sample plug-in under the name a project gives it.
struct PluginFolder {
    PluginFolder() { QFile::copy(TALVO_SAMPLE_PLUGIN, folder.file("speedo.dll")); }
    ImageFolder folder;
};

TEST(ExternalWidgetTest, LoadedPluginReceivesDynamicPropertiesAsIntegers) {
    PluginFolder plugins;
    ImageFolder empty;
    core_widget::Widget parent;
    parent.resize(100, 100);
    // The first folder is empty, so the search has to go on to the second.
    const auto handle = LoadExternalWidget("speedo.dll", &parent, {empty.path(), plugins.folder.path()});
    ASSERT_TRUE(handle);
    IExternalWidget* widget = handle->widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parent(), &parent);
    EXPECT_STREQ(widget->metaObject()->className(), "core_widget::Widget");
    EXPECT_EQ(widget->setProperty(QStringLiteral("rvcAngle"), nullptr), 0);

    struct Case {
        QVariant value;
        int red;
    };
    // The sample plug-in paints its speed as the red channel: the text "42" gives 42, while text
    // that is no number and an invalid value both give 0.
    const Case cases[] = {{QStringLiteral("42"), 42}, {QStringLiteral("fast"), 0}, {7, 7}, {QVariant(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        // The cast reaches QObject's setProperty. The plug-in interface has a method of the same
        // name with other arguments, used above.
        static_cast<QObject*>(widget)->setProperty("speed", c.value);
        EXPECT_EQ(qRed(Grab(widget).pixel(5, 5)), c.red);
    }
}

TEST(ExternalWidgetTest, FailuresAreLoggedAndGiveNoWidget) {
    PluginFolder plugins;
    QFile::copy(TALVO_NO_ENTRY_PLUGIN, plugins.folder.file("plain.dll"));
    core_widget::Widget widgetParent;
    QObject plainParent;
    struct Case {
        const char* file;
        QObject* parent;
        const char* log;
    };
    // The cases fail one stage after another: no such file, a library without the entry symbol,
    // and a good plug-in whose parent is a plain QObject and not a widget.
    const Case cases[] = {
        {"missing.dll", &widgetParent, "ExternalWidget library not loaded \"missing.dll\""},
        {"plain.dll", &widgetParent, "ExternalWidget loader symbol not resolved \"plain.dll\""},
        {"speedo.dll", &plainParent, "ExternalWidget not loaded \"speedo.dll\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MessageLog log;
        EXPECT_FALSE(LoadExternalWidget(c.file, c.parent, {plugins.folder.path()}));
        EXPECT_TRUE(log.contains(c.log)) << log.lines().join("\n").toStdString();
    }
}

TEST(ExternalWidgetTest, NamesThatCouldReachOutsideThePluginFolderAreRefused) {
    PluginFolder plugins;
    ImageFolder outside;
    const QString elsewhere = outside.file("elsewhere.dll");
    // A working plug-in, so the names leading to it fail because of the rule and not because the
    // file could not be loaded.
    QFile::copy(TALVO_SAMPLE_PLUGIN, elsewhere);
    QFile::link(elsewhere, plugins.folder.file("link.dll"));
    QDir().mkpath(plugins.folder.file("sub"));
    QFile::copy(TALVO_SAMPLE_PLUGIN, plugins.folder.file("sub/inner.dll"));
    SetCriticalConsoleSuppressed(true);  // reports go to the log
    core_widget::Widget parent;

    // Covered are a relative path out of the folder, an absolute path, subfolders with either
    // slash, a drive prefix, the parent folder, and a plain name that is a link to a file
    // elsewhere.
    const QString refused[] = {"../" + QFileInfo(outside.path()).fileName() + "/elsewhere.dll", elsewhere,
                               "sub/inner.dll", "sub\\inner.dll", "C:speedo.dll", "..", "link.dll"};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        MessageLog log;
        EXPECT_FALSE(LoadExternalWidget(name, &parent, {plugins.folder.path()}));
        EXPECT_TRUE(log.contains("ExternalWidget library refused"));
    }

    // A plug-in's name on something that is no regular file is refused with
    // what it is (a FIFO is not opened to wait for a writer).
    const talvo::test::Watchdog watchdog("a plug-in read from a FIFO");
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        if (kind.regular) continue;  // read by the system's loader
        SCOPED_TRACE(kind.what);
        // The description of the kind becomes part of the file name, with its spaces turned into
        // underscores.
        const QString name = QString("unreadable_%1.dll").arg(kind.what).replace(' ', '_');
        kind.make(plugins.folder.file(name).toStdString());
        // One log per kind, so that a message from an earlier kind cannot satisfy the checks.
        MessageLog log;
        EXPECT_FALSE(LoadExternalWidget(name, &parent, {plugins.folder.path()}));
        // The console's report, quoted as the Qt log quotes it.
        const QString refusal = QString("ExternalWidget library refused - \\\"%1\\\" (%2)").arg(name, kind.reason);
        EXPECT_TRUE(log.contains(refusal)) << log.lines().join("\n").toStdString();
        EXPECT_TRUE(
            log.contains(QString("ExternalWidget library not loaded \"%1\" refused: %2").arg(name, kind.reason)));
    }

    // A plug-in in the working directory is not found by its bare name.
    talvo::test::ScopedTempDir working;
    // The relative target puts the copy into the current directory, which is not in the list of
    // folders.
    QFile::copy(TALVO_SAMPLE_PLUGIN, "local.dll");
    MessageLog log;
    EXPECT_FALSE(LoadExternalWidget("local.dll", &parent, {plugins.folder.path()}));
    EXPECT_TRUE(log.contains("ExternalWidget library not loaded \"local.dll\""));
    // The name itself is acceptable, so the search merely finds nothing.
    EXPECT_FALSE(log.contains("refused"));
}

}  // namespace
