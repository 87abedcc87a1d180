// User inputs and focus moves on a screen built through the widget factory
// with the renderer's factory user: the tab-order grid with its wrap-around,
// the order in which a screen takes an input, inputs nobody takes, and the
// focus operations.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "description/screen_record.h"
#include "renderer/factory_user.h"
#include "renderer_test_support.h"
#include "support/fake_vz_xml.h"
#include "widgets/core_widget.h"
#include "widgets/factory/factory_records.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/list_widget.h"
#include "widgets/screen_widget.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using talvo::test::CallbackRecorder;
using talvo::test::ConsoleText;
using talvo::test::ReceivedCallback;
using talvo::test::RendererEnvironment;
using Access = RhmiWidgetTestAccess;

using talvo::test::Renderer;

// Queued callbacks reach the application inside the next updates, one a
// pass.
void Deliver() {
    Renderer().updateRHMI(0);
    while (!WidgetCallbackDispatcher::instance()->idle()) Renderer().updateRHMI(0);
}

vzxml::ImageWidget Focusable(const QString& id, int tabV, int tabH, const QString& onFocus = {}) {
    vzxml::ImageWidget image = talvo::test::Image(id, QRect(tabH * 40, tabV * 40, 30, 30));
    image.base.tabOrder.given = true;
    image.base.tabOrder.tabV.set(QString::number(tabV));
    image.base.tabOrder.tabH.set(QString::number(tabH));
    if (!onFocus.isEmpty()) image.onFocusCallback.set(onFocus);
    return image;
}

vzxml::ListWidget StaticList(const QString& id, int rows, int y) {
    vzxml::ListWidget list;
    list.base = talvo::test::Element(id, QRect(400, y, 200, 90));
    list.TotalRowCount.set(static_cast<uint32_t>(rows));
    vzxml::RowLayout layout;
    layout.Size = talvo::test::Pair(200, 30);
    list.RowLayout.append(layout);
    for (int row = 0; row < rows; ++row) list.ElementData.append(vzxml::ElementData{});
    return list;
}

vzxml::InputScreenMap ScreenInput(int userInput, int focusInput, const QString& callback) {
    vzxml::InputScreenMap map;
    map.userInput = QString::number(userInput);
    map.focusInput = focusInput;
    map.focusCallback = callback;
    return map;
}

vzxml::ListInputWidgetMapping ListInput(int userInput, int widgetInput, const QString& callback) {
    vzxml::ListInputWidgetMapping mapping;
    mapping.UserInput.set(QString::number(userInput));
    mapping.WidgetInput.set(widgetInput);
    mapping.EventCallbackString.set(callback);
    return mapping;
}

// The screen "Menu": column 1 holds A, B (alpha 0) and C, row 1 A, D and E,
// column 3 E, F and G at TabV 1, 2 and 4 (a gap), H sits alone at (5, 9) and
// the mapped Button at (7, 1) past the gap of column 1. Two static lists.
std::shared_ptr<vzxml::Screen> MenuRecord() {
    auto record = std::make_shared<vzxml::Screen>();
    record->screenId = "Menu";
    record->name = "Menu";
    record->images = {Focusable("A", 1, 1, "fA"), Focusable("B", 2, 1, "fB"), Focusable("C", 3, 1, "fC"),
                      Focusable("D", 1, 2, "fD"), Focusable("E", 1, 3, "fE"), Focusable("F", 2, 3),
                      Focusable("G", 4, 3, "fG"), Focusable("H", 5, 9, "fH"), Focusable("Button", 7, 1)};
    vzxml::InputWidgetMapping press;
    press.userInput.set("20");
    press.widgetCallback.set("buttonPressed");
    record->images.last().inputMappings = {press};
    vzxml::ListWidget songs = StaticList("Songs", 3, 0);
    songs.ListInputWidgetMapping = {ListInput(30, 0, "nextRow"), ListInput(31, 1, "previousRow"),
                                    ListInput(14, 0, "listAndScreen")};
    record->lists = {songs, StaticList("Albums", 2, 100)};
    record->inputScreenMaps = {ScreenInput(10, 0, "up"),    ScreenInput(11, 1, "down"),
                               ScreenInput(12, 2, "left"),  ScreenInput(13, 3, "right"),
                               ScreenInput(14, 4, "press"), ScreenInput(15, 7, "nothing")};
    record->initialFocus.given = true;
    record->initialFocus.tabV.set("1");
    record->initialFocus.tabH.set("3");
    return record;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int type : {0, 3, 9, 12}) Renderer().registerCallback(type, &CallbackRecorder::Receive);
        loader.addDisplay("D1", false);
        view = talvo::test::View("MenuView", QSize(800, 480));
        viewWidget.reset(CreateViewWidget(view, &loader, nullptr));
        screen.factoryUser = std::make_shared<RhmiWidget::Screen::FactoryUser>(&Renderer(), &screen, 0);
        const auto record = MenuRecord();
        screen.screenWidget = static_cast<vz_widgets::ScreenWidget*>(
            CreateScreenWidget(view, record, &loader, screen.factoryUser.get(), viewWidget.get()));
        screen.viewWidget = viewWidget.get();
        for (const vzxml::InputScreenMap& map : record->inputScreenMaps)
            screen.screenInputs.insert(map.userInput.toInt(), {{map.focusInput, map.focusCallback}});
        for (const vzxml::ListInputWidgetMapping& mapping : record->lists.first().ListInputWidgetMapping)
            screen.listInputs.insert(mapping.UserInput.value.toInt(),
                                     {{mapping.WidgetInput.value, mapping.EventCallbackString.value}});
        screen.consumedInputs = QStringList{"", "x", "40"};
        widget("B")->setAlpha(0);
        Access::addScreen(Renderer(), "Menu", &screen);
        Deliver();
        recorder.calls().clear();
    }
    void TearDown() override {
        Access::removeScreens(Renderer(), "Menu");
        Access::setFocusScreenName(Renderer(), QString());
        Deliver();
        for (int type : {0, 3, 9, 12}) Renderer().registerCallback(type, nullptr);
    }

    core_widget::Widget* widget(const QString& id) const {
        return qobject_cast<core_widget::Widget*>(screen.widgetsByName.value(id));
    }
    vz_widgets::ListWidget* list(const QString& id) const {
        return static_cast<vz_widgets::ListWidget*>(screen.lists.value(id));
    }
    QString focused() const { return Renderer().focusedWidgetId(screen); }
    // The ids of the focused widgets of the screen.
    QStringList focusFlags() const {
        QStringList ids;
        for (QWidget* candidate : screen.widgetsByName)
            if (auto* core = qobject_cast<core_widget::Widget*>(candidate); core && core->focus())
                ids << core->property("id").toString();
        ids.sort();
        return ids;
    }

    talvo::test::FakeVzXml loader;
    std::shared_ptr<vzxml::View> view;
    std::unique_ptr<QWidget> viewWidget;
    RhmiWidget::Screen screen;
    CallbackRecorder recorder;
};

TEST_F(InputTest, FocusInputsMoveOnTheGridAndStopAtItsEnds) {
    struct Case {
        const char* what;
        int tabV, tabH;
        int userInput;
        const char* to;
        const char* focusCallback;  // empty: none
        const char* screenCallback;
    };
    const Case cases[] = {
        {"up from the top stays there", 1, 1, 10, "A", "fA", "up"},
        {"down passes over a widget of alpha 0", 1, 1, 11, "C", "fC", "down"},
        {"down from the column's end stays there", 3, 1, 11, "C", "fC", "down"},
        {"a gap ends the column", 1, 3, 11, "F", "", "down"},
        {"down at the gap stays there", 2, 3, 11, "F", "", "down"},
        {"right along the row", 1, 1, 13, "D", "fD", "right"},
        {"right from the row's end stays there", 1, 3, 13, "E", "fE", "right"},
        {"left from the start stays there", 1, 1, 12, "A", "fA", "left"},
        {"a lone position comes back to itself", 5, 9, 11, "H", "fH", "down"},
        {"a position past the gap moves into the column", 7, 1, 10, "C", "fC", "up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.calls().clear();
        ASSERT_EQ(Renderer().setFocus("Menu", c.tabV, c.tabH), 0);
        EXPECT_EQ(Renderer().handleUserInput(c.userInput), 0);
        Deliver();
        EXPECT_EQ(focused(), c.to);
        EXPECT_EQ(focusFlags(), QStringList{c.to});
        const auto calls = CallbackRecorder::of({0, 1});
        const std::size_t focusCalls = std::string(c.focusCallback).empty() ? 0 : 1;
        ASSERT_EQ(calls.size(), focusCalls + 1);
        if (focusCalls != 0) {
            EXPECT_EQ(calls[0].type, 1);
            EXPECT_EQ(calls[0].name, c.to);
            EXPECT_EQ(calls[0].text, c.focusCallback);
        }
        EXPECT_EQ(calls[focusCalls].type, 0);
        EXPECT_EQ(calls[focusCalls].name, "Menu");
        EXPECT_EQ(calls[focusCalls].text, c.screenCallback);
    }

    // A focus input that names no direction moves nothing and takes nothing.
    ASSERT_EQ(Renderer().setFocus("Menu", 1, 1), 0);
    recorder.calls().clear();
    EXPECT_EQ(Renderer().handleUserInput(15), -1);
    EXPECT_EQ(focused(), "A");
    Deliver();
    EXPECT_TRUE(ConsoleText().contains("Failed to find \"15\" UserInput in active screen"));
}

TEST_F(InputTest, AScreenTakesAnInputInItsOrder) {
    // A focused widget mapped to the input raises its callback and nothing else.
    ASSERT_EQ(Renderer().setFocus("Menu", 7, 1), 0);
    EXPECT_EQ(Renderer().handleUserInput(20), 0);
    Deliver();
    auto calls = CallbackRecorder::of({0, 1, 3, 12});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Button");
    EXPECT_EQ(calls[0].text, "buttonPressed");

    // The row elements' input goes to the first list by name.
    recorder.calls().clear();
    screen.listRowInputs.insert(21, "rowTap");
    EXPECT_EQ(Renderer().handleUserInput(21), 0);
    Deliver();
    calls = CallbackRecorder::of({0, 3, 12});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, 12);
    EXPECT_EQ(calls[0].name, "Albums");
    EXPECT_EQ(calls[0].value, 1);
    EXPECT_EQ(calls[0].second, "rowTap");

    // A swallowed input raises nothing.
    recorder.calls().clear();
    EXPECT_EQ(Renderer().handleUserInput(40), 0);
    Deliver();
    EXPECT_TRUE(CallbackRecorder::of({0, 3, 12}).empty());

    // List inputs move every list (stopping at both ends) and report the old
    // rows; the focused widget then raises the list's text.
    list("Albums")->setFocusRow(1);
    recorder.calls().clear();
    EXPECT_EQ(Renderer().handleUserInput(30), 0);
    Deliver();
    calls = CallbackRecorder::of({0, 3});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "Albums");
    EXPECT_EQ(calls[0].value, 2);
    EXPECT_EQ(calls[1].name, "Songs");
    EXPECT_EQ(calls[1].value, 1);
    EXPECT_EQ(calls[2].type, 0);
    EXPECT_EQ(calls[2].name, "Button");
    EXPECT_EQ(calls[2].text, "nextRow");
    EXPECT_EQ(list("Albums")->focusRow(), 1u) << "its last row";
    EXPECT_EQ(list("Songs")->focusRow(), 1u);
    EXPECT_EQ(Renderer().handleUserInput(31), 0);
    EXPECT_EQ(Renderer().handleUserInput(31), 0);
    EXPECT_EQ(list("Albums")->focusRow(), 0u);
    EXPECT_EQ(list("Songs")->focusRow(), 0u) << "its first row";

    // An input of both the lists and the screen runs both steps.
    Deliver();
    recorder.calls().clear();
    EXPECT_EQ(Renderer().handleUserInput(14), 0);
    Deliver();
    calls = CallbackRecorder::of({0});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "listAndScreen");
    EXPECT_EQ(calls[1].name, "Menu");
    EXPECT_EQ(calls[1].text, "press");
    EXPECT_EQ(CallbackRecorder::of({3}).size(), 2u);
}

TEST_F(InputTest, InputsOfAScreenFoundByAnotherName) {
    screen.includedScreens = QStringList{"Page"};
    screen.screenInputsByName["Page"] = {{14, {{4, "pagePress"}}}, {50, {{4, "pageOnly"}}}};
    screen.listInputsByName["Page"] = {};
    Access::setFocusScreenName(Renderer(), "Page");

    EXPECT_EQ(Renderer().handleUserInput(50), 0);
    EXPECT_EQ(Renderer().handleUserInput(14), 0);
    Deliver();
    const auto calls = CallbackRecorder::of({0});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "Page");
    EXPECT_EQ(calls[0].text, "pageOnly");
    // The per-name table replaces the screen's own, for lists as well.
    EXPECT_EQ(calls[1].text, "pagePress");
    EXPECT_TRUE(CallbackRecorder::of({3}).empty());
}

TEST_F(InputTest, AnInputNobodyTakes) {
    // Without a focused screen the number goes back unnamed.
    EXPECT_EQ(Renderer().handleUserInput(99), 0);
    Deliver();
    auto calls = CallbackRecorder::of({0});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].nameNull);
    EXPECT_EQ(calls[0].value, 99);

    // With one it is an error.
    recorder.calls().clear();
    ASSERT_EQ(Renderer().setFocus("Menu", 1, 1), 0);
    EXPECT_EQ(Renderer().handleUserInput(99), -1);
    Deliver();
    EXPECT_TRUE(CallbackRecorder::of({0}).empty());
    EXPECT_TRUE(ConsoleText().contains("Failed to find \"99\" UserInput in active screen"));
}

TEST_F(InputTest, FocusOperations) {
    EXPECT_EQ(Renderer().setFocus("Nowhere", 1, 1), -1);
    EXPECT_EQ(Renderer().setFocus("Menu", 6, 6), -1);
    EXPECT_TRUE(Access::focusScreenName(Renderer()).isEmpty());

    // setFocus takes a widget of alpha 0 and raises no focus callback.
    EXPECT_EQ(Renderer().setFocus("Menu", 2, 1), 0);
    EXPECT_EQ(Access::focusScreenName(Renderer()), "Menu");
    EXPECT_EQ(focused(), "B");
    EXPECT_EQ(Renderer().setFocus("Menu", 1, 2), 0);
    EXPECT_EQ(focusFlags(), QStringList{"D"});
    Deliver();
    EXPECT_TRUE(CallbackRecorder::of({0, 1}).empty());

    // The initial focus replaces the current one; clearing drops both.
    EXPECT_TRUE(Renderer().applyFocusConfiguration("Menu", true));
    EXPECT_EQ(focused(), "E");
    EXPECT_EQ(focusFlags(), QStringList{"E"});
    Access::setFocusScreenName(Renderer(), "Other");
    EXPECT_EQ(focused(), "");
    Access::setFocusScreenName(Renderer(), "Menu");
    EXPECT_FALSE(Renderer().applyFocusConfiguration("Menu", false));
    EXPECT_FALSE(screen.screenWidget->focusEntry().valid);
    EXPECT_TRUE(focusFlags().isEmpty());
    screen.screenWidget->setInitialFocus("8", "8");
    EXPECT_FALSE(Renderer().applyFocusConfiguration("Menu", true));
    EXPECT_FALSE(Renderer().applyFocusConfiguration("Nowhere", true));

    int x = -1, y = -1;
    EXPECT_EQ(Renderer().getTouchCoords(&x, &y), 0);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);

    // A screen left while another took the inputs (a page and the page it
    // opened) keeps its focused widget; focused again, it holds only the new.
    EXPECT_EQ(Renderer().setFocus("Menu", 1, 2), 0);
    Access::setFocusScreenName(Renderer(), "Other");
    EXPECT_EQ(Renderer().setFocus("Menu", 1, 3), 0);
    EXPECT_EQ(focusFlags(), QStringList{"E"});
    EXPECT_EQ(Access::focusScreenName(Renderer()), "Menu");
    // A hidden screen keeps no focus: nothing of it shows when it comes back.
    EXPECT_EQ(Renderer().hideScreen("Menu"), 0);
    EXPECT_TRUE(focusFlags().isEmpty());
    EXPECT_FALSE(screen.screenWidget->focusEntry().valid);
    EXPECT_TRUE(Access::focusScreenName(Renderer()).isEmpty());

    recorder.calls().clear();
    EXPECT_EQ(Renderer().setInitialFocus("Menu", 1, 1), -1);
    Deliver();
    EXPECT_EQ(recorder.texts(9), QStringList{"[RHMIAPI] ERROR: setInitialFocus, RHMIAPI not supported"});
}

TEST_F(InputTest, ZeroZeroTakesTheFocusOffTheScreenAndKeepsItsInputs) {
    // No screen of that name: nothing to take it off.
    EXPECT_EQ(Renderer().setFocus("Nowhere", 0, 0), -1);

    // From a focused widget of the screen, and from another screen's focus.
    for (const char* before : {"Menu", "Other"}) {
        SCOPED_TRACE(before);
        ASSERT_EQ(Renderer().setFocus("Menu", 1, 2), 0);
        Access::setFocusScreenName(Renderer(), before);
        recorder.calls().clear();
        EXPECT_EQ(Renderer().setFocus("Menu", 0, 0), 0);
        EXPECT_TRUE(focusFlags().isEmpty());
        EXPECT_FALSE(screen.screenWidget->focusEntry().valid);
        EXPECT_EQ(Access::focusScreenName(Renderer()), "Menu");
        // The next position asked for takes the focus again.
        EXPECT_EQ(Renderer().setFocus("Menu", 1, 1), 0);
        EXPECT_EQ(focusFlags(), QStringList{"A"});
        Deliver();
        EXPECT_TRUE(recorder.texts(9).isEmpty());
    }
}

// A list's or group's state set on another screen that takes the knob's keys
// moves the inputs there while the frame stays where setFocus put it; the next
// setFocus, on a widget of that screen or (0, 0), takes that frame away too,
// so one frame shows.
TEST_F(InputTest, AFrameLeftBehindByAStateChangeGoesWhenTheNextScreenIsFramed) {
    vzxml::Screen barRecord;
    barRecord.screenId = "Bar";
    barRecord.name = "Bar";
    barRecord.images = {Focusable("Icon", 1, 1)};
    barRecord.inputScreenMaps = {ScreenInput(10, 0, "up")};
    RhmiWidget::Screen bar;
    bar.factoryUser = std::make_shared<RhmiWidget::Screen::FactoryUser>(&Renderer(), &bar, 0);
    bar.screenWidget = static_cast<vz_widgets::ScreenWidget*>(CreateScreenWidget(
        view, std::make_shared<vzxml::Screen>(barRecord), &loader, bar.factoryUser.get(), viewWidget.get()));
    bar.viewWidget = viewWidget.get();
    bar.screenInputs.insert(10, {{0, "up"}});
    Access::addScreen(Renderer(), "Bar", &bar);
    const auto icon = [&bar] { return qobject_cast<core_widget::Widget*>(bar.widgetsByName.value("Icon")); };
    ASSERT_NE(icon(), nullptr);

    struct Case {
        const char* how;
        int tabV, tabH;
        bool iconFramed;
    };
    for (const Case& c : {Case{"on a widget", 1, 1, true}, Case{"without a widget, (0, 0)", 0, 0, false}}) {
        SCOPED_TRACE(c.how);
        ASSERT_EQ(Renderer().setFocus("Menu", 1, 2), 0);
        Renderer().takeInputsForStateChange("Bar");
        ASSERT_EQ(Access::focusScreenName(Renderer()), "Bar");
        ASSERT_EQ(focusFlags(), QStringList{"D"}) << "the state change moves no frame";
        EXPECT_EQ(Renderer().setFocus("Bar", c.tabV, c.tabH), 0);
        EXPECT_TRUE(focusFlags().isEmpty());
        EXPECT_FALSE(screen.screenWidget->focusEntry().valid) << "no widget of Menu stays the one the keys act on";
        EXPECT_EQ(icon()->focus(), c.iconFramed);
        EXPECT_EQ(Access::focusScreenName(Renderer()), "Bar");
        // Menu framed again: the frame leaves the bar as ever.
        ASSERT_EQ(Renderer().setFocus("Menu", 1, 1), 0);
        EXPECT_FALSE(icon()->focus());
        EXPECT_EQ(focusFlags(), QStringList{"A"});
    }
    Access::removeScreens(Renderer(), "Bar");
}

}  // namespace
