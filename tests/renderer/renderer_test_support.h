#pragma once
// The renderer tests' application (made by the renderer's factory, offscreen)
// and a recorder of the callbacks the application would receive.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "plix/screen/rhmi_types.h"
#include "renderer/callbacks.h"
#include "renderer/rhmi_factory.h"
#include "renderer/rhmi_widget.h"
#include "support/temp_dir.h"
#include "widgets/critical_issue.h"

// Reaches the renderer's private state for the tests.
class RhmiWidgetTestAccess {
public:
    static void addScreen(RhmiWidget& renderer, const QString& id, RhmiWidget::Screen* screen) {
        renderer.addLoadedScreen(id, screen);
    }
    static void addDisplay(RhmiWidget& renderer, const QString& viewId, QWidget* display) {
        renderer.addDisplayForView(viewId, display);
    }
    // Takes every screen filed under the id out of the registry (not deleted).
    static void removeScreens(RhmiWidget& renderer, const QString& id) { renderer.loadedScreens.remove(id); }
    static void setLayerDisplay(RhmiWidget& renderer, int layer, QWidget* display, int zOrder) {
        renderer.layerDisplays.insert(layer, qMakePair(display, zOrder));
    }
    static void setRenderView(RhmiWidget& renderer, const QString& name, QPoint at) {
        renderer.renderViews.insert(name, at);
    }
    static void setFocusScreenName(RhmiWidget& renderer, const QString& name) { renderer.focusScreenName = name; }
    static QMap<int, RhmiWidget::Screen*>& remoteScreens(RhmiWidget& renderer) { return renderer.remoteScreens; }
    // Forgets and deletes every built screen record (not their widgets).
    static void clearScreens(RhmiWidget& renderer) {
        QSet<RhmiWidget::Screen*> screens = renderer.droppedScreens;
        for (RhmiWidget::Screen* screen : renderer.loadedScreens) screens.insert(screen);
        renderer.loadedScreens.clear();
        renderer.droppedScreens.clear();
        qDeleteAll(screens);
        // No later test may find a focus or modal screen that is gone.
        renderer.focusScreenName.clear();
        renderer.framedScreenName.clear();
        renderer.modalScreenName.clear();
    }
    static int displayCount(const RhmiWidget& renderer) { return renderer.displaysByView.size(); }
    static void setLoader(RhmiWidget& renderer, vzxml::IVzXml* loader) { renderer.xmlLoader = loader; }
    static void setConfiguration(RhmiWidget& renderer, std::shared_ptr<vz_xml::Configuration> configuration) {
        renderer.configuration = std::move(configuration);
    }
    static void addDisplayById(RhmiWidget& renderer, const QString& id, QWidget* display) {
        renderer.displaysById.insert(id, display);
    }
    static QList<RhmiWidget::Screen*> loadedScreens(const RhmiWidget& r, const QString& id) {
        return r.loadedScreens.values(id);
    }
    static QString focusScreenName(const RhmiWidget& r) { return r.focusScreenName; }
    static QString modalScreenName(const RhmiWidget& r) { return r.modalScreenName; }
    static QMap<QString, int>& longPressTimeByDisplay(RhmiWidget& r) { return r.longPressTimeByDisplay; }
    static QStringList& warpingDisplays(RhmiWidget& r) { return r.warpingDisplays; }
    static QVector<QString> hudGridRotation(const RhmiWidget& r) { return r.hudGridRotation; }
    static QMap<QString, QWidget*> viewWidgets(const RhmiWidget& r) { return r.viewWidgets; }
    static QMap<QString, QPoint> renderViews(const RhmiWidget& r) { return r.renderViews; }

    static QMap<QString, QString>& rememberedLabelTexts(RhmiWidget& r) { return r.rememberedLabelTexts; }
    static QMap<QString, QMap<int, QString>>& rememberedImageUrls(RhmiWidget& r) { return r.rememberedImageUrls; }
    static QMap<QString, int>& rememberedStateSelectors(RhmiWidget& r) { return r.rememberedStateSelectors; }
    static QMap<QString, int>& rememberedAlpha(RhmiWidget& r) { return r.rememberedAlpha; }
    static QStringList& appliedLayouts(RhmiWidget& r) { return r.appliedLayouts; }
    static int& dynamicListRowOffset(RhmiWidget& r) { return r.dynamicListRowOffset; }
    static int& longPressTime(RhmiWidget& r) { return r.longPressTime; }
    static QPoint touchPosition(const RhmiWidget& r) { return r.touchPosition; }
    static QString listInputElementName(const RhmiWidget& r) { return r.listInputElementName; }
    static QMap<int, RhmiWidget::Screen::InputEntry>& widgetInputCallbacks(RhmiWidget& r) {
        return r.widgetInputCallbacks;
    }
    static QMultiMap<QString, RhmiWidget::Screen*>& loadedScreens(RhmiWidget& r) { return r.loadedScreens; }
    static QWidget*& firstDisplay(RhmiWidget& r) { return r.firstDisplay; }
    static QVector<QString>& hudGridRotation(RhmiWidget& r) { return r.hudGridRotation; }
    static QString& focusScreenName(RhmiWidget& r) { return r.focusScreenName; }
    static QString& modalScreenName(RhmiWidget& r) { return r.modalScreenName; }
    static int& pagingInterval(RhmiWidget& r) { return r.pagingInterval; }
    static QString layoutName(const RhmiWidget& r) { return r.layoutName; }
};

namespace talvo::test {

// The text of the critical-issue console window, empty without one; the
// reports still waiting for the console's next batch included.
inline QString ConsoleText() {
    FlushCriticalConsole();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText();
    return QString();
}

// The renderer's start values for a project (display type 7, display set
// "Default"), restored afterwards.
class SampleStart {
public:
    explicit SampleStart(const QString& project) : saved(RhmiStartupValues::instance()) {
        RhmiStartupValues& values = RhmiStartupValues::instance();
        values.path = project;
        values.displayType = 7;
        values.displaySetName = QStringLiteral("Default");
    }
    ~SampleStart() { RhmiStartupValues::instance() = saved; }
    SampleStart(const SampleStart&) = delete;
    SampleStart& operator=(const SampleStart&) = delete;

private:
    RhmiStartupValues saved;
};

// One renderer for the whole test program, made as the application makes it.
class RendererEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A project path of its own keeps the start-up dialog away; there is
        // no project there, so this renderer's initialisation fails.
        RhmiStartupValues::instance().path = QStringLiteral("no-project.xml");
        // The host window keeps its places in a file of the working directory
        // it opens in: a directory of the test program's own.
        mDir = std::make_unique<talvo::test::ScopedTempDir>();
        renderer() = static_cast<RhmiWidget*>(CreateRhmiWidget(0, nullptr));
    }
    static RhmiWidget*& renderer() {
        static RhmiWidget* instance = nullptr;
        return instance;
    }

private:
    std::unique_ptr<talvo::test::ScopedTempDir> mDir;
};

// The test program's renderer.
inline RhmiWidget& Renderer() { return *RendererEnvironment::renderer(); }

inline const auto* const kRendererEnvironment = ::testing::AddGlobalTestEnvironment(new RendererEnvironment);

struct ReceivedCallback {
    QString name;
    bool nameNull = false;
    int type = 0;
    int flag = 0;
    void* data = nullptr;
    QString text;  // data read as a text, for the types that carry one
    int value = 0;   // type 3: the row; type 12: the record's number
    QString second;  // type 12: the record's second text (text holds the first)
};

// Records every call of Receive; types 0, 1 and 9 keep their data as text.
class CallbackRecorder {
public:
    CallbackRecorder() {
        calls().clear();
        // Reports folded by an earlier test are made in full again.
        renderer::RhmiOperationFrame::setReportClock(nullptr);
    }
    ~CallbackRecorder() { calls().clear(); }

    static void Receive(const char* name, plix::RhmiCallbackType type, int flag, void* data) {
        ReceivedCallback call;
        call.nameNull = name == nullptr;
        call.name = QString::fromUtf8(name);
        call.type = type;
        call.flag = flag;
        call.data = data;
        if ((type == 1 || type == 9 || (type == 0 && name != nullptr)) && data != nullptr)
            call.text = QString::fromUtf8(static_cast<const char*>(data));
        if (type == 0 && name == nullptr) call.value = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
        if (type == 3) call.value = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
        if (type == 12 && data != nullptr) {
            const auto* record = static_cast<const renderer::ListInputRecord*>(data);
            call.value = record->value;
            call.text = QString::fromUtf8(record->first);
            call.second = QString::fromUtf8(record->second);
        }
        calls().push_back(call);
    }

    static std::vector<ReceivedCallback>& calls() {
        static std::vector<ReceivedCallback> received;
        return received;
    }

    // The calls of the types given, in arrival order.
    static std::vector<ReceivedCallback> of(std::initializer_list<int> types) {
        std::vector<ReceivedCallback> result;
        for (const ReceivedCallback& call : calls())
            if (std::find(types.begin(), types.end(), call.type) != types.end()) result.push_back(call);
        return result;
    }

    QStringList texts(int type) const {
        QStringList result;
        for (const ReceivedCallback& call : calls())
            if (call.type == type) result << call.text;
        return result;
    }
};

}  // namespace talvo::test
