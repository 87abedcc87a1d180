#pragma once
// Shared pieces of the widget tests: the Qt application (offscreen), a temp
// folder with real images, capture of the Qt message log, grabbing widgets
// and sending mouse events at widget positions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QMutex>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "app/ensure_application.h"
#include "support/temp_dir.h"
#include "support/qt_message_capture.h"
#include "widgets/critical_issue.h"
#include "widgets/resource_manager.h"

namespace talvo::test {

class WidgetApplication : public ::testing::Environment {
public:
    void SetUp() override { plix::EnsureApplication("WidgetTests"); }
};

inline const auto* const kWidgetApplication = ::testing::AddGlobalTestEnvironment(new WidgetApplication);

// Every test starts as the program does: the critical console suppressed
// and not made, whatever an earlier test of the program did with it.
class CriticalConsoleReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        SetCriticalConsoleSuppressed(true);
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QPlainTextEdit*>(widget) && widget->windowTitle() == kCriticalConsoleTitle) delete widget;
    }
    static constexpr const char* kCriticalConsoleTitle = "ATTENTION - CRITICAL - FIX THESE ERRORS";
};

inline const bool kCriticalConsoleReset = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CriticalConsoleReset);
    return true;
}();

// Lines of the Qt message log while the object lives, read as plain texts;
// contains() looks for a part of a line.
class MessageLog : public QtMessageCapture {
public:
    QStringList lines() const { return texts(); }
    bool contains(const QString& part) const { return countContaining(part) > 0; }
};

// A temp folder (not entered) for images and fonts.
class ImageFolder {
public:
    QString path() const { return QString::fromStdString(mTemp.path().string()); }
    QString file(const QString& relative) const { return path() + "/" + relative; }

    // A solid image of the colour; returns its full path.
    QString writeImage(const QString& relative, QSize size, QColor color) const {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        return writeImage(relative, image);
    }
    QString writeImage(const QString& relative, const QImage& image) const {
        const QString full = file(relative);
        QDir().mkpath(full.section('/', 0, -2));
        image.save(full, "PNG");
        return full;
    }

private:
    ScopedTempDir mTemp{false};
};

// Gives each theme the folder of the same name below the image folder as
// its image folder on the default resource manager; the first theme is
// current afterwards.
inline void UseThemeFolders(const ImageFolder& folder, const QStringList& themes) {
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    for (auto theme = themes.crbegin(); theme != themes.crend(); ++theme) {
        manager->setTheme(*theme);
        manager->addImageDirectories({folder.file(*theme)});
    }
}

inline QImage Grab(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// Sends a mouse event at a position of the widget, with the matching global
// position, as Qt would deliver it.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint local,
                      Qt::MouseButtons buttons = Qt::LeftButton) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : buttons;
    QMouseEvent event(type, QPointF(local), QPointF(local), QPointF(widget->mapToGlobal(local)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace talvo::test
