#pragma once
// Every screen of the sample's id maps shown alone, as the contact sheets and
// the language walk show them: what the program keeps on its displays from
// start stays (the bars, the development strip, the brightness layer and the
// indicators), the screen is shown, its logic binds its values, and every
// other screen its show brought is hidden again.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "renderer/rhmi_widget.h"
#include "test_paths.h"

namespace talvo::test {

// Screen id -> display name, for the four-digit ids of every display's id map.
inline std::map<int, QString> MappedScreens() {
    const QString project = QStringLiteral(TALVO_SAMPLE_DIR "/project");
    std::map<int, QString> screens;
    for (const char* display : {"center", "hud"}) {
        QSettings map(project + QStringLiteral("/displays/") + QLatin1String(display) + QStringLiteral(".ini"),
                      QSettings::IniFormat);
        map.beginGroup(QStringLiteral("ScreenIdToFilename"));
        const int count = map.beginReadArray(QStringLiteral("ScreenIdToFilename"));
        for (int i = 0; i < count; ++i) {
            map.setArrayIndex(i);
            const QString id = map.value(QStringLiteral("ScreenId")).toString();
            if (QRegularExpression(QStringLiteral("^[6-9]\\d{3}$")).match(id).hasMatch())
                screens.emplace(id.toInt(), QLatin1String(display));
        }
        map.endArray();
        map.endGroup();
    }
    return screens;
}

// The screens the program keeps on its displays from its start: the camera
// smart-controls bar, the persistent smart controls, the climate bars, the
// development strip and home, the brightness layer and the indicators.
inline QSet<QString> KeptScreens() {
    return {QStringLiteral("8019"),  QStringLiteral("6078"), QStringLiteral("9001"), QStringLiteral("70000"),
            QStringLiteral("7051"),  QStringLiteral("7050"), QStringLiteral("6100"), QStringLiteral("6132")};
}

class ScreenWalk {
public:
    ScreenWalk(RhmiWidget& renderer, std::function<void()> settle) : mRenderer(renderer), mSettle(std::move(settle)) {}

    // The screens shown now, by id.
    QSet<QString> shownScreens() const {
        QSet<QString> shown;
        mRenderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
            if (screen->screenWidget != nullptr && screen->screenWidget->isVisible())
                shown.insert(screen->screenWidget->property("id").toString());
            return false;
        });
        return shown;
    }
    // Hides every screen shown beside the ones kept and the one given.
    void hideOthers(const QString& own) {
        for (const QString& shown : shownScreens())
            if (!mKept.contains(shown) && shown != own) mRenderer.hideScreen(shown.toLatin1().constData(), 0);
        mSettle();
    }
    // The pages the program started with (the controls home the Android side
    // opened, the park-assist page under it) go; what it keeps stays.
    void start() {
        for (const char* started : {"70000", "7051"}) ASSERT_EQ(mRenderer.showScreen(started, 0), 0) << started;
        hideOthers(QString());
    }
    // Shows the screen, lets its logic draw, hides every screen its show
    // brought besides the kept ones (a notice the logic raises has a picture
    // of its own) and expects the screen (with the screens it includes) and
    // the kept ones to be all that is seen on the display.
    void show(int id, QWidget* display) {
        const QByteArray name = QByteArray::number(id);
        EXPECT_EQ(mRenderer.showScreen(name.constData(), 0), 0) << id;
        for (int pass = 0; pass < 3; ++pass) {
            mRenderer.updateRHMI(0);
            mSettle();
        }
        hideOthers(QString::number(id));
        mRenderer.updateRHMI(0);
        mSettle();
        QSet<QString> drawn;
        for (RhmiWidget::Screen* screen : visibleOn(display))
            drawn.insert(screen->screenWidget->property("id").toString());
        EXPECT_TRUE(drawn.contains(QString::number(id))) << id;
        EXPECT_TRUE((drawn - mKept - QSet<QString>{QString::number(id)}).isEmpty())
            << id << ": " << QStringList((drawn - mKept).values()).join(QStringLiteral(", ")).toStdString();
    }
    void hide(int id) {
        mRenderer.hideScreen(QByteArray::number(id).constData(), 0);
        hideOthers(QString());
    }
    // The screens seen on the display that no other seen screen includes.
    std::vector<RhmiWidget::Screen*> visibleOn(QWidget* display) const {
        std::vector<RhmiWidget::Screen*> visible;
        mRenderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
            QWidget* widget = screen->screenWidget;
            if (widget != nullptr && display->isAncestorOf(widget) && widget->isVisibleTo(display))
                visible.push_back(screen);
            return false;
        });
        std::vector<RhmiWidget::Screen*> outermost;
        for (RhmiWidget::Screen* screen : visible) {
            const QString own = screen->screenWidget->objectName();
            if (std::none_of(visible.begin(), visible.end(), [&](RhmiWidget::Screen* other) {
                    return other != screen && other->includedScreens.contains(own);
                }))
                outermost.push_back(screen);
        }
        return outermost;
    }
    // The built screen shown with the id on the display, or nullptr.
    RhmiWidget::Screen* shown(int id, QWidget* display) const {
        for (RhmiWidget::Screen* screen : visibleOn(display))
            if (screen->screenWidget->property("id").toString() == QString::number(id)) return screen;
        return nullptr;
    }

private:
    RhmiWidget& mRenderer;
    std::function<void()> mSettle;
    const QSet<QString> mKept = KeptScreens();
};

}  // namespace talvo::test
