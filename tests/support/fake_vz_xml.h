#pragma once
// A run-time loader stand-in for the widget factory's tests: displays, the
// view ids per screen, the display ids listed per view, and the View and Screen records handed out by id, all
// set by the test. Every other operation answers empty.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "description/loading/runtime_loader.h"
#include "description/screen_record.h"

namespace talvo::test {

class FakeVzXml : public vzxml::IVzXml {
public:
    QVector<std::shared_ptr<vzxml::Display>> displayList;
    QMap<QString, QVector<QString>> displayIdsByView;
    QMap<QString, QVector<QString>> viewIdsByScreen;
    QMap<QString, std::shared_ptr<vzxml::Screen>> screensById;
    // View records by view id, the same for every display.
    QMap<QString, std::shared_ptr<vzxml::View>> viewsById;
    // (screen id, display id) of every loadScreen call, in order.
    QStringList screenRequests;

    std::shared_ptr<vzxml::Display> addDisplay(const QString& id, bool touch, QSize size = QSize(800, 480)) {
        auto display = std::make_shared<vzxml::Display>();
        display->displayId = id;
        display->touch = touch;
        display->hasSize = true;
        display->size.first.set(size.width());
        display->size.second.set(size.height());
        displayList.append(display);
        return display;
    }

    void enableDisplay(const QString&) override {}
    void loadDisplaySet(const QString&, const QString&) override {}
    void setTheme(const QString&) override {}
    QVector<std::shared_ptr<vzxml::Display>> displays() override { return displayList; }
    std::shared_ptr<vzxml::View> loadView(const QString& viewId, const QString&) override {
        return viewsById.value(viewId);
    }
    QVector<vzxml::ViewRef> loadScreen(const QString& screenId, const QString& displayId) override {
        screenRequests << screenId + '@' + displayId;
        vzxml::ViewRef ref;
        ref.screen = screensById.value(screenId);
        for (const auto& display : displayList)
            if (display && display->displayId == displayId) ref.display = display;
        return {ref};
    }
    QVector<QString> viewIdsForScreen(const QString& screenId) override { return viewIdsByScreen.value(screenId); }
    QString viewFilePath(const QString&) override { return {}; }
    QString screenFilePath(const QString&) override { return {}; }
    QString screenIdForName(const QString&) override { return {}; }
    QString screenName(const QString&) override { return {}; }
    QString findAssetFile(const QString&) override { return {}; }
    QVector<QString> displayIdsForView(const QString& viewId) override { return displayIdsByView.value(viewId); }
};

}  // namespace talvo::test
