// The screen assembly: dispatch and notification order, stacking by ZOrder,
// dimming views, the dialog-dismiss image, scroll pages and their recursion
// guard, and the display look-up of a view.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "support/fake_vz_xml.h"
#include "support/recording_factory_user.h"
#include "widgets/dimming_widget.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/list_widget.h"
#include "widgets/static_list.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"
#include "widgets/state_selectors.h"
#include "widgets/factory/factory_records.h"
#include "widgets/widget_test_support.h"

namespace {

using talvo::test::Element;
using talvo::test::FakeVzXml;
using talvo::test::Image;
using talvo::test::Label;
using talvo::test::RecordingFactoryUser;

// The ids of the widget children of `parent` from the bottom of the stack up.
QStringList StackedIds(const QWidget* parent) {
    // Qt keeps a parent's children() in stacking order, with the topmost last, so walking it
    // forward gives the stack from bottom to top. Children without an "id" property are left out,
    // so helper widgets don't disturb the comparison.
    QStringList ids;
    for (QObject* child : parent->children())
        if (child->isWidgetType() && child->property("id").isValid()) ids << child->property("id").toString();
    return ids;
}

// Searches all descendants, not just direct children, and returns the first match. An id carried
// by several widgets therefore yields only one of them, and an unknown id gives nullptr, which is
// why callers assert before using the result.
QWidget* FindById(const QWidget* root, const QString& id) {
    for (QWidget* child : root->findChildren<QWidget*>())
        if (child->property("id").toString() == id) return child;
    return nullptr;
}

// Holds what a screen is built from: a fake loader, a recording user, the view record and the
// view's widget. Members are destroyed in reverse order, so viewWidget goes before the view, user
// and loader it was made with; keep it declared last.
class ScreenAssemblyTest : public ::testing::Test {
protected:
    void SetUp() override {
        loader.addDisplay("D1", false, QSize(800, 480));
        loader.displayIdsByView["MainView"] = {"D1"};
        // The view's order of 4 is read back from the finished screen widget. No element of
        // MixedScreen uses it to place itself against the screen, since stacking compares elements
        // with each other.
        view->zOrder.set({QString(), 4});
        viewWidget.reset(CreateViewWidget(view, &loader, nullptr));
        // Layer is set on the widget, not in a record. The screen is expected to show the same 3,
        // so this must happen before any screen is created.
        viewWidget->setProperty("Layer", 3);
    }

    // The name is the id in lower case ("S1" gives "s1"), so a check on objectName can tell
    // whether it came from the name or from the id.
    std::shared_ptr<vzxml::Screen> NewScreen(const QString& id) {
        auto screen = std::make_shared<vzxml::Screen>();
        screen->screenId = id;
        screen->name = id.toLower();
        return screen;
    }

    // A screen with one element of most kinds, a group and a dialog dismiss.
    std::shared_ptr<vzxml::Screen> MixedScreen() {
        auto screen = NewScreen("S1");
        // The higher image is listed first on purpose: creation order is img_hi, img_lo, while
        // stacking by 5 and 0 reverses them. With matching orders the test could not tell sorting
        // from plain creation order. Four widgets end up at 0 (img_lo, lbl, edit and the dismiss
        // image), which exercises the tie rule.
        screen->images = {Image("img_hi", QRect(10, 10, 20, 20), 5), Image("img_lo", QRect(0, 0, 5, 5), 0)};
        screen->labels = {Label("lbl", QRect(0, 40, 100, 20), 0)};
        vzxml::ProgressBarWidget bar;
        bar.base = Element("bar", QRect(0, 70, 100, 10), 2);
        screen->progressBars = {bar};
        vzxml::ActivityIndicatorWidget spinner;
        spinner.base = Element("spin", QRect(0, 90, 10, 10), 1);
        screen->activityIndicators = {spinner};
        vzxml::GroupWidget group;
        group.base = Element("grp", QRect(100, 100, 200, 100), 3);
        // g_img1 carries 9 and still has to stay at the bottom of the group, which shows that the
        // sort by ZOrder is applied to the screen's own children and not inside a group.
        group.ImageElements = {Image("g_img1", QRect(0, 0, 10, 10), 9), Image("g_img2", QRect(10, 0, 10, 10))};
        group.LabelElements = {Label("g_lbl", QRect(0, 20, 50, 20))};
        screen->groups = {group};
        vzxml::EditTextWidget edit;
        edit.label.base = Element("edit", QRect(0, 200, 100, 30), 0);
        screen->editTexts = {edit};
        vzxml::ProjectionWidget projection;
        projection.base = Element("proj", QRect(300, 0, 40, 30), 4);
        screen->projections = {projection};
        // Asks for an extra image that has no element record of its own. Its id is the screen id
        // with "DialogDismiss" appended, here "S1DialogDismiss".
        screen->dialogDismiss = true;
        screen->dialogDismissal.callback.set("dismiss_cb");
        screen->initialFocus.given = true;
        screen->initialFocus.tabV.set("img_hi");
        screen->initialFocus.tabH.set("lbl");
        return screen;
    }

    FakeVzXml loader;
    RecordingFactoryUser user;
    std::shared_ptr<vzxml::View> view = talvo::test::View("MainView", QSize(800, 480));
    std::unique_ptr<QWidget> viewWidget;
};

// Builds one mixed screen and checks three separate orders: the user's notifications, the stack of
// the screen and the stack inside the group. Changing a ZOrder in MixedScreen affects only the
// second of them.
TEST_F(ScreenAssemblyTest, NotifiesInDispatchOrderAndStacksByZOrder) {
    QWidget* screenWidget = CreateScreenWidget(view, MixedScreen(), &loader, &user, viewWidget.get());

    // The group's children are reported before the group itself, so a user told about "grp" has
    // already seen its content. The dismiss image comes last, after all elements of the record.
    EXPECT_EQ(user.trace(), QStringList({"imageCreated:img_hi", "imageCreated:img_lo", "labelCreated:lbl",
                                         "progressBarCreated:bar", "activityIndicatorCreated:spin",
                                         "imageCreated:g_img1", "imageCreated:g_img2", "labelCreated:g_lbl",
                                         "groupCreated:grp", "editTextCreated:edit", "projectionCreated:proj",
                                         "imageCreated:S1DialogDismiss"}));
    // This refers into user.calls, so no further screen may be built with this user while it is in
    // use: another recorded call could move the list's storage.
    const RecordingFactoryUser::Call& dismiss = user.calls.last();
    ASSERT_EQ(dismiss.inputs.size(), 1);
    EXPECT_EQ(dismiss.inputs[0].userInput.value, "78");
    EXPECT_EQ(dismiss.inputs[0].widgetCallback.value, "dismiss_cb");

    // Ascending ZOrder from the bottom; equal values in creation order.
    EXPECT_EQ(StackedIds(screenWidget), QStringList({"img_lo", "lbl", "edit", "S1DialogDismiss", "spin", "bar",
                                                     "grp", "proj", "img_hi"}));
    // Group children keep their own order.
    EXPECT_EQ(StackedIds(FindById(screenWidget, "grp")),
              QStringList({"g_img1", "g_img2", "g_lbl"}));

    // The cast yields null unless the returned widget really is a ScreenWidget; the assertion
    // stops the test before the pointer is used.
    auto* screen = qobject_cast<vz_widgets::ScreenWidget*>(screenWidget);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->property("id").toString(), "S1");
    EXPECT_EQ(screen->property("View").toString(), "MainView");
    EXPECT_EQ(screen->property("Layer").toInt(), 3);
    EXPECT_EQ(screen->property("ZOrder").toInt(), 4);
    EXPECT_EQ(screen->objectName(), "s1");
    EXPECT_EQ(screen->geometry(), QRect(0, 0, 800, 480));
    EXPECT_TRUE(screen->hasInitialFocus());
    EXPECT_EQ(screen->initialFocusFirst(), "img_hi");
    EXPECT_EQ(screen->initialFocusSecond(), "lbl");

    // The dismiss image covers the whole 800 x 480 view yet has order 0, so everything with a
    // higher order stays above it. Being created last, it lies over the other widgets of order 0.
    QWidget* dismissWidget = FindById(screen, "S1DialogDismiss");
    ASSERT_NE(dismissWidget, nullptr);
    EXPECT_EQ(dismissWidget->geometry(), QRect(0, 0, 800, 480));
    EXPECT_EQ(dismissWidget->property("ZOrder").toUInt(), 0u);
}

// Notifications must be optional and without influence on the result, so the same record is built
// once with a user and once without, and both trees are compared.
TEST_F(ScreenAssemblyTest, NullUserBuildsTheSameTree) {
    // Turns each descendant into one line of id, geometry and hidden flag. Geometry is relative to
    // the parent, so equal lines in equal order mean the same layout wherever the two screens sit.
    const auto describe = [](QWidget* root) {
        QStringList lines;
        for (QWidget* child : root->findChildren<QWidget*>()) {
            const QRect g = child->geometry();
            lines << QString("%1 %2,%3 %4x%5 %6")
                         .arg(child->property("id").toString())
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .arg(child->isHidden());
        }
        return lines;
    };
    QWidget* withUser = CreateScreenWidget(view, MixedScreen(), &loader, &user, viewWidget.get());
    QWidget* withoutUser = CreateScreenWidget(view, MixedScreen(), &loader, nullptr, viewWidget.get());
    // Two empty descriptions would compare equal, so this makes sure there is something to
    // compare.
    EXPECT_FALSE(describe(withUser).isEmpty());
    EXPECT_EQ(describe(withUser), describe(withoutUser));
    EXPECT_EQ(StackedIds(withUser), StackedIds(withoutUser));
}

// A dimming view ignores the screen's content: although MixedScreen supplies elements, a dismiss
// image and an initial focus, only the dimming widget is made, the user hears nothing and no focus
// is set.
TEST_F(ScreenAssemblyTest, DimmingViewHoldsOnlyTheDimmingWidget) {
    view->dimmingView = true;
    view->alpha.set(40);
    QWidget* screen = CreateScreenWidget(view, MixedScreen(), &loader, &user, viewWidget.get());
    // findChildren descends the whole tree, so a size of 1 also rules out widgets nested inside
    // the dimming widget.
    const QList<QWidget*> children = screen->findChildren<QWidget*>();
    ASSERT_EQ(children.size(), 1);
    auto* dimming = qobject_cast<vz_widgets::DimmingWidget*>(children[0]);
    ASSERT_NE(dimming, nullptr);
    // The dimming widget carries the id of the view, not the screen id "S1".
    EXPECT_EQ(dimming->property("id").toString(), "MainView");
    EXPECT_EQ(dimming->alpha(), 40u);
    EXPECT_EQ(dimming->geometry(), QRect(0, 0, 800, 480));
    EXPECT_TRUE(user.calls.isEmpty());
    EXPECT_FALSE(static_cast<vz_widgets::ScreenWidget*>(screen)->hasInitialFocus());
}

TEST_F(ScreenAssemblyTest, GrabShowsTheImages) {
    talvo::test::ImageFolder folder;
    folder.writeImage("red.png", QSize(20, 20), Qt::red);
    // The element names its picture only as "red.png", so the folder has to be known to the
    // default manager before the screen is drawn.
    core_widget::ResourceManager::defaultManager()->addImageDirectories({folder.path()});
    auto screen = NewScreen("S2");
    screen->images = {Image("red", QRect(10, 10, 20, 20), 0, "red.png")};
    QWidget* widget = CreateScreenWidget(view, screen, &loader, &user, viewWidget.get());
    // The image covers x and y from 10 to 29, so (15, 15) lies inside it and (40, 40) outside.
    const QImage shot = talvo::test::Grab(widget);
    EXPECT_EQ(QColor(shot.pixel(15, 15)), QColor(Qt::red));
    EXPECT_NE(QColor(shot.pixel(40, 40)), QColor(Qt::red));
}

// A list record of one 100 x 20 row per colour, each filled by one image
// element "cell" showing the row's colour (no image for an empty name).
vzxml::ListWidget ListOfRows(const QString& id, const QStringList& colours) {
    vzxml::ListWidget list;
    list.base = Element(id, QRect(0, 0, 100, 100));
    vzxml::RowLayout layout;
    layout.Location = talvo::test::Pair(0, 0);
    layout.Size = talvo::test::Pair(100, 20);
    list.RowLayout = {layout};
    // The count follows the number of colours, so it agrees with the rows appended below. The
    // dynamic list test clears it again.
    list.TotalRowCount.set(static_cast<uint32_t>(colours.size()));
    for (const QString& colour : colours) {
        vzxml::ElementData row;
        // An empty colour must give an empty picture name; appending the suffix to it would ask
        // for a file called ".png".
        row.ImageElements = {Image("cell", QRect(0, 0, 100, 20), 0, colour.isEmpty() ? QString() : colour + ".png")};
        list.ElementData.append(row);
    }
    return list;
}

// The record counts rows from one and the widget from zero, so a FocusedRow of 3 is expected as
// focusRow() 2. On a touch display the setting is ignored and the focus stays at 0.
TEST_F(ScreenAssemblyTest, FocusedRowIsMarkedAfterListCreatedOffTouchDisplaysOnly) {
    auto screen = NewScreen("S3");
    vzxml::ListWidget list = ListOfRows("list", {"", "", "", "", ""});
    list.FocusedRow.set(3);
    screen->lists = {list};

    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch display" : "display without touch");
        // Entry 0 is "D1" from SetUp, the display that lists the view. Its flag is flipped in
        // place before each build, and each pass looks at its own freshly built tree.
        loader.displayList[0]->touch = touch;
        QWidget* built = CreateScreenWidget(view, screen, &loader, &user, viewWidget.get());
        auto* listWidget = qobject_cast<vz_widgets::ListWidget*>(FindById(built, "list"));
        ASSERT_NE(listWidget, nullptr);
        EXPECT_EQ(listWidget->focusRow(), touch ? 0u : 2u);
    }
    // The recorder is not reset between the passes, so it holds one entry per build. The row cells
    // are not reported, unlike the children of a group.
    EXPECT_EQ(user.trace(), QStringList({"listCreated:list", "listCreated:list"}));
}

TEST_F(ScreenAssemblyTest, StaticListShowsItsRowsAndSwapsStateImagesInEveryRow) {
    // The pictures have exactly the size of a row, so each one fills its row and a single sample
    // per row is enough.
    talvo::test::ImageFolder folder;
    for (const auto& [name, colour] : {std::pair<const char*, QColor>{"red", Qt::red}, {"green", Qt::green},
                                       {"blue", Qt::blue}, {"yellow", Qt::yellow}})
        folder.writeImage(QString(name) + ".png", QSize(100, 20), colour);
    core_widget::ResourceManager::defaultManager()->addImageDirectories({folder.path()});
    auto screen = NewScreen("S4");
    vzxml::ListWidget list = ListOfRows("list", {"red", "green", "blue"});
    // The yellow state for value 7 is attached to the cell of the second row only. The other rows
    // share the element id but have no state of their own.
    vzxml::ImageSelectorState warning;
    warning.dataValue.set(7);
    warning.normalUrl.set(vzxml::ImageUrl{});
    warning.normalUrl.value.url = "yellow.png";
    list.ElementData[1].ImageElements[0].selectorStates = {warning};
    screen->lists = {list};

    QWidget* built = CreateScreenWidget(view, screen, &loader, &user, viewWidget.get());
    auto* listWidget = qobject_cast<vz_widgets::ListWidget*>(FindById(built, "list"));
    ASSERT_NE(listWidget, nullptr);
    ASSERT_NE(qobject_cast<vz_widgets::StaticList*>(listWidget->adapter()), nullptr);
    EXPECT_EQ(listWidget->rowCount(), 3u);
    // Rows are 20 pixels high, so y = 10, 30 and 50 are the middles of rows 0, 1 and 2. The list
    // is grabbed anew on each call, so the same helper serves before and after the state change.
    const auto rowColours = [&] {
        const QImage shot = talvo::test::Grab(listWidget);
        QList<QColor> colours;
        for (int y : {10, 30, 50}) colours << QColor(shot.pixel(50, y));
        return colours;
    };
    EXPECT_EQ(rowColours(), (QList<QColor>{Qt::red, Qt::green, Qt::blue}));

    // One selector for the element id, whichever rows carry it.
    const auto selectors = listWidget->findChildren<vz_widgets::IStateSelector*>();
    ASSERT_EQ(selectors.size(), 1);
    EXPECT_EQ(selectors[0]->objectName(), "cell");
    // All three rows turn yellow, because the selector works on the element id "cell" and not on
    // the row in which the state was declared.
    selectors[0]->refresh(7);
    EXPECT_EQ(rowColours(), (QList<QColor>{Qt::yellow, Qt::yellow, Qt::yellow}));
}

TEST_F(ScreenAssemblyTest, DynamicListTakesItsRowsThroughItsAdapter) {
    auto screen = NewScreen("S5");
    vzxml::ListWidget list = ListOfRows("dyn", {"red"});
    // Takes away the count that ListOfRows has set. The list in the previous test keeps its count
    // and gets a StaticList; this one is expected to get a DynamicListDataAdapter.
    list.TotalRowCount = {};
    list.ElementData[0].LabelElements = {Label("title", QRect(0, 0, 100, 20))};
    screen->lists = {list};
    QWidget* built = CreateScreenWidget(view, screen, &loader, &user, viewWidget.get());
    auto* listWidget = qobject_cast<vz_widgets::ListWidget*>(FindById(built, "dyn"));
    ASSERT_NE(listWidget, nullptr);
    auto* adapter = qobject_cast<vz_widgets::DynamicListDataAdapter*>(listWidget->adapter());
    ASSERT_NE(adapter, nullptr);
    // The record does contain one ElementData entry, but here it only describes what a row looks
    // like and is not shown as a row itself.
    EXPECT_EQ(listWidget->rowCount(), 0u);

    // Two rows of one label each; the cell texts carry the language files' escapes.
    DynamicListElementState texts[2] = {{0, "Fish &amp; chips", nullptr}, {0, "Tea", nullptr}};
    // The structures are linked by plain pointers: a row points to its element and the element to
    // its text. All three arrays stay in scope until the checks below are done.
    DynamicListElement elements[2] = {};
    DynamicListRow rows[2] = {};
    for (int i = 0; i < 2; ++i) {
        elements[i].kind = 1;
        // The name matches the id of the label in the record. That is where row 1 gets its
        // rectangle of (0, 0, 100, 20), as the row data holds no geometry.
        elements[i].name = "title";
        elements[i].look.stateCount = 1;
        elements[i].look.states = &texts[i];
        rows[i].elementCount = 1;
        rows[i].elements = &elements[i];
    }
    adapter->setRows(2, 2, rows);
    EXPECT_EQ(listWidget->rowCount(), 2u);
    EXPECT_EQ(adapter->elementRect(1, 0), QRect(0, 0, 100, 20));
    // The escape is resolved by the time the text is read back: "&amp;" has become a single "&".
    EXPECT_EQ(adapter->labelTextStyle(0, 0).text, "Fish & chips");
    EXPECT_EQ(adapter->labelTextStyle(1, 0).text, "Tea");
}

// Adds screens that include other screens. A page holds only the id of its screen, so an included
// screen has to be registered with the loader before the outer one is built.
class ScrollPageTest : public ScreenAssemblyTest {
protected:
    vzxml::ScrollPageWidget ScrollPage(const QString& id, const QStringList& includes) {
        vzxml::ScrollPageWidget element;
        element.base = Element(id, QRect(0, 0, 400, 300), 6);
        element.CircularScroll.set(1);
        for (const QString& include : includes) {
            vzxml::PageWidget page;
            page.IncludeScreen = include;
            element.pages.append(page);
        }
        return element;
    }
    // A screen holding one image and, when `includes` is given, a scroll page.
    std::shared_ptr<vzxml::Screen> PageScreen(const QString& id, const QStringList& includes = {}) {
        // Without includes the screen ends a chain; with them it becomes a link, which lets the
        // tests form cycles and long chains from ids alone.
        auto screen = NewScreen(id);
        screen->images = {Image(id + "_img", QRect(0, 0, 10, 10))};
        if (!includes.isEmpty()) screen->scrollPages = {ScrollPage(id + "_pages", includes)};
        // Registering by id is what makes the screen reachable from an IncludeScreen entry.
        loader.screensById[id] = screen;
        return screen;
    }
};

// Pages are built for each display that lists the view. The empty display id is skipped, leaving
// D1 and D2 with three requests each; "Missing" is asked for both times but yields no page, so 2 x
// 2 = 4 pages remain.
TEST_F(ScrollPageTest, PagesPerListedDisplayReportedBeforeTheScrollPage) {
    loader.addDisplay("D2", true);
    loader.displayIdsByView["MainView"] = {"D1", "", "D2"};
    PageScreen("P1");
    PageScreen("P2");
    auto top = NewScreen("Top");
    top->scrollPages = {ScrollPage("pages", {"P1", "Missing", "P2"})};
    QWidget* screen = CreateScreenWidget(view, top, &loader, &user, viewWidget.get());

    EXPECT_EQ(loader.screenRequests, QStringList({"P1@D1", "Missing@D1", "P2@D1", "P1@D2", "Missing@D2", "P2@D2"}));
    EXPECT_EQ(user.trace(), QStringList({"imageCreated:P1_img", "imageCreated:P2_img", "imageCreated:P1_img",
                                         "imageCreated:P2_img", "scrollPageCreated:pages"}));
    auto* pages = screen->findChild<vz_widgets::ScrollPageWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->property("CircularScroll").toInt(), 1);
    EXPECT_EQ(pages->findChildren<vz_widgets::ScreenWidget*>().size(), 4);
    for (vz_widgets::ScreenWidget* page : pages->findChildren<vz_widgets::ScreenWidget*>()) {
        // toUInt() would also convert a signed value, so the stored type is checked separately.
        // The 6 is the order of the scroll page element, handed on to its pages.
        EXPECT_EQ(page->property("ZOrder").userType(), QMetaType::UInt);
        EXPECT_EQ(page->property("ZOrder").toUInt(), 6u);
        // A page takes the 400 x 300 of the scroll page, not the 800 x 480 of the view.
        EXPECT_EQ(page->size(), QSize(400, 300));
    }
}

// A screen already being built must not be built again inside itself, and nesting has a limit. In
// both cases the offending page is dropped with a log message and the outer screens are still
// finished.
TEST_F(ScrollPageTest, ScreensIncludingThemselvesAreSkipped) {
    struct Case {
        const char* name;
        QString top;
        QString refused;
        QStringList built;  // ids of the screen widgets made inside the top one
    };
    PageScreen("Self", {"Self"});
    PageScreen("B", {"C"});
    PageScreen("C", {"B"});
    // Registers S0 to S9, each including the next. Built from S0, the screens S1 to S7 make eight
    // nested ones, so S8 is refused and the rest of the chain is never reached.
    for (int i = 0; i < 10; ++i) PageScreen(QString("S%1").arg(i), {QString("S%1").arg(i + 1)});
    const Case cases[] = {
        {"a screen including itself", "Self", "Self", {}},
        {"a cycle through another screen", "B", "B", {"C"}},
        {"a chain deeper than eight screens", "S0", "S8", {"S1", "S2", "S3", "S4", "S5", "S6", "S7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new log for each case keeps a message of an earlier case from satisfying the check.
        talvo::test::MessageLog log;
        QWidget* screen = CreateScreenWidget(view, loader.screensById[c.top], &loader, nullptr, viewWidget.get());
        QStringList built;
        // The search for screen widgets may also return the scroll pages around them, so those are
        // filtered out. The top screen is not in the list because findChildren leaves out the
        // object it is called on.
        for (auto* inner : screen->findChildren<vz_widgets::ScreenWidget*>())
            if (!qobject_cast<vz_widgets::ScrollPageWidget*>(inner)) built << inner->property("id").toString();
        EXPECT_EQ(built, c.built);
        EXPECT_TRUE(log.contains("ScrollPage recursion - " + c.refused)) << log.lines().join("\n").toStdString();
    }
}

// The order of the loaded displays decides, not the order of the view's own list: "OnBoth" names
// D2 first, but D1 is loaded earlier and has no touch, so the answer is false.
TEST(ViewOnTouchDisplayTest, FirstLoadedDisplayListingTheViewDecides) {
    FakeVzXml loader;
    // A null entry at the front must be passed over without ending the search.
    loader.displayList.append(nullptr);
    loader.addDisplay("D1", false);
    loader.addDisplay("D2", true);
    // "D9" is never loaded, so a view listed only there counts as not on a touch display, like an
    // unknown or empty view name.
    loader.displayIdsByView = {{"OnTouch", {"D2"}}, {"OnBoth", {"D2", "D1"}}, {"Unlisted", {"D9"}}};
    struct Case {
        const char* view;
        bool touch;
    };
    const Case cases[] = {{"OnTouch", true}, {"OnBoth", false}, {"Unlisted", false}, {"Nowhere", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(IsViewOnTouchDisplay(&loader, c.view), c.touch);
    }
}

}  // namespace
