// The event names of a screen's inputs: the encoder's two rules and the
// mapper's walk over every element kind that carries inputs.

#include <gtest/gtest.h>

#include "description/loading/event_encoding.h"

namespace vzxml {
namespace {

using Encoder = VzXmlLoaderUtility::EventEncoder;
using Mapper = VzXmlLoaderUtility::UserInputMapper;

// The input table is a parameter so that a test can choose how far a look-up chains: {"Release",
// "17"} ends after one step, while Release to Press to 9 shows how many times a value was looked
// up.
vz_xml::ConfigurationPtr Config(QMap<QString, QString> userInputs = {{"Release", "17"}}) {
    auto config = std::make_shared<vz_xml::Configuration>();
    config->projectDir = "/p";
    config->renderer.enumValueCallbackPaths = QStringList{"enum/cb"};
    config->setUserInputs(std::move(userInputs));
    // The look-up takes the whole callback text as its key. "6999_Back" already holds a screen id,
    // so it covers a callback that is translated but gets no prefix.
    config->setCallbacksConfig({{"SeatButton", "SEAT_BUTTON"}, {"6999_Back", "BACK"}});
    return config;
}

// The default path lies outside "enum/cb", so SeatButton on screen 6999 keeps its spelling there.
// A test that wants the translated form has to pass a path under that folder.
std::shared_ptr<Screen> MakeScreen(const QString& screenId, const QString& path = "/p/screens/a.xml") {
    auto screen = std::make_shared<Screen>();
    screen->screenId = screenId;
    screen->filePath = path;
    return screen;
}

// Both fields go through set(), so an empty input here is an element with empty text, not one left
// unset.
InputWidgetMapping Mapping(const QString& input, const QString& callback) {
    InputWidgetMapping mapping;
    mapping.userInput.set(input);
    mapping.widgetCallback.set(callback);
    return mapping;
}

// The mapper works through a pointer to the encoder, so the encoder has to live until mapScreen
// returns. The screen is changed in place, and the callers fill in its ids, path and widgets
// before this call.
void Map(const vz_xml::ConfigurationPtr& config, const std::shared_ptr<Screen>& screen) {
    Encoder encoder(config, screen);
    Mapper(config, &encoder).mapScreen(*screen);
}

TEST(EventEncoding, NamesTheInputsOfAScreenInsideAndOutsideTheEnumerationPaths) {
    struct Case {
        const char* path;
        const char* seat;
    };
    // "enum/cb" also selects the folder "enum/cbx": the test is on the path text.
    for (const Case& c : {Case{"/p/screens/a.xml", "6999_17_SeatButton"}, Case{"/p/enum/cbx/a.xml", "6999_17_SEAT_BUTTON"}}) {
        SCOPED_TRACE(c.path);
        auto screen = MakeScreen("6999", c.path);
        ImageWidget image;
        // Three forms of callback: one with a known input, one with an empty input, which is named
        // with "0" but stays empty in the mapping, and one that already contains 6999.
        image.inputMappings = {Mapping("Release", "SeatButton"), Mapping("", "Open"), Mapping("Release", "6999_Back")};
        // A focus callback has no input of its own, so its name takes UserInputInvalid. This table
        // has no such key, and an input that is not found stays as it is.
        image.onFocusCallback.set("SeatFocus");
        screen->images.append(image);
        // With this flag set the dismissal callback is named as well, with 78 in the place of the
        // input.
        screen->dialogDismiss = true;
        screen->dialogDismissal.callback.set("Close");
        ProgressBarWidget bar;
        bar.base.id = "Volume";
        screen->progressBars.append(bar);

        Map(Config(), screen);
        const ImageWidget& mapped = screen->images[0];
        EXPECT_EQ(mapped.inputMappings[0].userInput.value, "17");
        EXPECT_EQ(mapped.inputMappings[0].widgetCallback.value, c.seat);
        EXPECT_EQ(mapped.inputMappings[1].userInput.value, "");
        EXPECT_EQ(mapped.inputMappings[1].widgetCallback.value, "6999_0_Open");
        // Already naming the screen: only translated, on any screen.
        EXPECT_EQ(mapped.inputMappings[2].widgetCallback.value, "BACK");
        EXPECT_EQ(mapped.onFocusCallback.value, "6999_UserInputInvalid_SeatFocus");
        EXPECT_EQ(screen->dialogDismissal.callback.value, "6999_78_Close");
        EXPECT_EQ(screen->progressBars[0].base.id, "6999_Volume");
    }
}

// Calls the encoder without the mapper, so one look-up of the input is made: Open on Release
// becomes 6999_Press_Open and is not followed on to 9. The mapper test below gets a second look-up
// from the same kind of table.
TEST(EventEncoding, EncoderRules) {
    const auto config = Config({{"Release", "Press"}, {"Press", "9"}, {"UserInputInvalid", "U"}});
    struct Case {
        const char* name;
        QString screenId;
        QString binding;
        QString callback;
        QString input;
        QString expected;
    };
    // A callback that contains the screen id anywhere gets no prefix: 60 occurs in Button600Press,
    // which comes back unchanged. The same check keeps a repeated pass from adding a second
    // prefix. The "6%2" row matters because chained QString::arg calls would take the inserted %2
    // for a placeholder and put the next value there.
    const Case cases[] = {
        {"empty callback stays empty", "6999", "", "", "Release", ""},
        {"screen id inside the callback by accident", "60", "", "Button600Press", "Release", "Button600Press"},
        {"screen id inside and a translation", "6999", "", "6999_Back", "", "BACK"},
        {"a second pass adds no prefix", "6999", "", "6999_0_Open", "", "6999_0_Open"},
        {"input translated here", "6999", "", "Open", "Release", "6999_Press_Open"},
        {"no screen id: no prefix", "", "", "SeatButton", "Release", "SEAT_BUTTON"},
        {"the focus input is looked up too", "6999", "", "Focus", "UserInputInvalid", "6999_U_Focus"},
        {"callbacks keep the screen id beside a binding id", "6999", "6998", "Open", "", "6999_0_Open"},
        {"a per cent sign stays text", "6%2", "", "Open", "x", "6%2_x_Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = MakeScreen(c.screenId);
        screen->bindingScreenId = c.binding;
        Encoder encoder(config, screen);
        EXPECT_EQ(encoder.encodeCallback(c.callback, c.input), c.expected);
    }
    auto bound = MakeScreen("6999");
    bound->bindingScreenId = "6998";
    // Names prefer the binding screen id and fall back to the screen id when none is set.
    // Callbacks ignore the binding id, as the row with 6998 above shows.
    EXPECT_EQ(Encoder(config, bound).encodeName("Volume"), "6998_Volume");
    EXPECT_EQ(Encoder(config, MakeScreen("6999")).encodeName("Volume"), "6999_Volume");
}

// Puts at least one input, callback or id into each element kind, some of them nested, and runs
// the mapper once. An element kind that the walk skips would keep its plain text, such as "Cb",
// and fail its check.
TEST(EventEncoding, MapperWalksEveryKindThatCarriesInputs) {
    // "Release" -> "Press" -> "9": the stored input holds the first
    // translation, the name the second.
    const auto config = Config({{"Release", "Press"}, {"Press", "9"}});
    auto screen = MakeScreen("1");
    // The two ids differ so that a result shows which rule made it: callbacks begin with 1, names
    // with 2.
    screen->bindingScreenId = "2";
    const InputWidgetMapping input = Mapping("Release", "Cb");
    InputWidgetMapping noCallback;
    noCallback.userInput.set("Release");

    LabelWidget label;
    label.inputMappings = {input, noCallback};
    // The value is assigned directly, without set(), so the field counts as not present although
    // it holds text.
    label.OnFocusCallback.value = "F";
    label.selectorStates.resize(1);
    label.selectorStates[0].inputMappings = {input};
    screen->labels.append(label);
    ImageWidget image;
    image.selectorStates.resize(1);
    image.selectorStates[0].inputMappings = {input};
    GroupWidget group;
    group.OnFocusCallback.set("F");
    group.inputMappings = {input};
    group.ImageElements = {image};
    group.LabelElements = {label};
    screen->groups.append(group);
    CustomWidget custom;
    // The same widget goes into two lists that are treated differently: the animation name is
    // prefixed for custom widgets and left as written for the 3D ones.
    custom.CallbackAnimation = QStringList{"Spin"};
    screen->customWidgets.append(custom);
    screen->a3dWidgets.append(custom);
    CustomDrawingWidget drawing;
    drawing.InputWidgetMapping = {input};
    screen->customDrawings.append(drawing);
    ScrollBarWidget scrollBar;
    // The images of a scroll bar sit inside its parts, so the walk has to go down to them. One
    // part carries an input and another a focus callback, which covers both.
    scrollBar.Track.value.ThumbHousing.value.image.inputMappings = {input};
    scrollBar.DecrementArrow.value.image.onFocusCallback.set("F");
    screen->scrollBars.append(scrollBar);
    ActivityIndicatorWidget indicator;
    indicator.InputWidgetMapping = {input};
    indicator.OnFocusCallback.set("F");
    screen->activityIndicators.append(indicator);
    DraggableWidget draggable;
    draggable.dragInputMappings = {{"Release", "Drag"}};
    draggable.imageWidgets = {image};
    screen->draggableWidgets.append(draggable);
    ScrollPageWidget pages;
    pages.base.id = "pages";
    screen->scrollPages.append(pages);
    // This entry has both an input and a focus callback, so its focus name is built from the input
    // and not from UserInputInvalid.
    screen->inputScreenMaps.append(InputScreenMap{"Release", 3, "Focus", {}, {}});
    ListWidget list;
    ListInputWidgetMapping listInput;
    listInput.UserInput.set("Release");
    listInput.EventCallbackString.set("Row");
    list.ListInputWidgetMapping = {listInput};
    ProgressBarWidget rowBar;
    // The bar has an id as well as an input, because the two are treated differently inside a row.
    rowBar.base.id = "rowBar";
    rowBar.inputMappings = {input};
    ActivityIndicatorWidget rowIndicator;
    rowIndicator.OnFocusCallback.set("F");
    ElementData row;
    row.OnFocusCallback.set("RowFocus");
    row.LabelElements = {label};
    row.ProgressBarElements = {rowBar};
    row.ActivityIndicatorElements = {rowIndicator};
    list.ElementData = {row};
    list.ProgressBarWidget = {rowBar};
    screen->lists.append(list);
    screen->dynamicLists.append(list);
    screen->onFocus.set("ScreenFocus");

    // One pass only. A second would leave 1_9_Cb alone, since it contains the screen id 1, but
    // would turn the stored input from Press into 9.
    Map(config, screen);

    // The mapper first stores the translated input, Press, and then names the callback from that
    // stored text, which is looked up again and gives 9. Naming from the original Release would
    // give 1_Press_Cb instead.
    const QString named = "1_9_Cb";
    const QString focus = "1_UserInputInvalid_F";
    const LabelWidget& l = screen->labels[0];
    EXPECT_EQ(l.inputMappings[0].userInput.value, "Press");
    EXPECT_EQ(l.inputMappings[0].widgetCallback.value, named);
    // The mapper writes the callback back even when there was none, so the field becomes present
    // with empty text.
    EXPECT_TRUE(l.inputMappings[1].widgetCallback.present);
    EXPECT_EQ(l.inputMappings[1].widgetCallback.value, "");
    EXPECT_EQ(l.OnFocusCallback.value, focus);
    // For focus callbacks only the value is rewritten; the present flag keeps the state it had
    // before the walk.
    EXPECT_FALSE(l.OnFocusCallback.present);
    EXPECT_EQ(l.selectorStates[0].inputMappings[0].widgetCallback.value, named);

    const GroupWidget& g = screen->groups[0];
    EXPECT_EQ(g.OnFocusCallback.value, focus);
    EXPECT_EQ(g.inputMappings[0].widgetCallback.value, named);
    EXPECT_EQ(g.ImageElements[0].selectorStates[0].inputMappings[0].widgetCallback.value, named);
    EXPECT_EQ(g.LabelElements[0].OnFocusCallback.value, focus);
    // Animation names follow the rule for names, so they take the binding id 2 and no input part.
    EXPECT_EQ(screen->customWidgets[0].CallbackAnimation, QStringList{"2_Spin"});
    EXPECT_EQ(screen->a3dWidgets[0].CallbackAnimation, QStringList{"Spin"});
    EXPECT_EQ(screen->customDrawings[0].InputWidgetMapping[0].widgetCallback.value, named);
    EXPECT_EQ(screen->scrollBars[0].Track.value.ThumbHousing.value.image.inputMappings[0].widgetCallback.value, named);
    EXPECT_EQ(screen->scrollBars[0].DecrementArrow.value.image.onFocusCallback.value, focus);
    EXPECT_EQ(screen->activityIndicators[0].InputWidgetMapping[0].widgetCallback.value, named);
    EXPECT_EQ(screen->activityIndicators[0].OnFocusCallback.value, focus);
    EXPECT_EQ(screen->draggableWidgets[0].dragInputMappings[0].UserInput, "Press");
    EXPECT_EQ(screen->draggableWidgets[0].dragInputMappings[0].DragCallbackStr, "1_9_Drag");
    EXPECT_EQ(screen->draggableWidgets[0].imageWidgets[0].selectorStates[0].inputMappings[0].widgetCallback.value,
              named);
    // A scroll page is prefixed by its id, like the progress bars that stand directly on a screen.
    EXPECT_EQ(screen->scrollPages[0].base.id, "2_pages");
    EXPECT_EQ(screen->inputScreenMaps[0].userInput, "Press");
    EXPECT_EQ(screen->inputScreenMaps[0].focusCallback, "1_9_Focus");
    // No dismiss element: its callback is left alone.
    EXPECT_EQ(screen->dialogDismissal.callback.value, "");

    const ListWidget& mappedList = screen->lists[0];
    EXPECT_EQ(mappedList.ListInputWidgetMapping[0].UserInput.value, "Press");
    EXPECT_EQ(mappedList.ListInputWidgetMapping[0].EventCallbackString.value, "1_9_Row");
    const ElementData& mappedRow = mappedList.ElementData[0];
    EXPECT_EQ(mappedRow.OnFocusCallback.value, "1_UserInputInvalid_RowFocus");
    EXPECT_EQ(mappedRow.LabelElements[0].inputMappings[0].widgetCallback.value, named);
    EXPECT_EQ(mappedRow.ProgressBarElements[0].inputMappings[0].widgetCallback.value, named);
    // Inside a row the inputs of a progress bar are named, but its id gets no prefix, unlike a bar
    // placed directly on the screen.
    EXPECT_EQ(mappedRow.ProgressBarElements[0].base.id, "rowBar");
    EXPECT_EQ(mappedRow.ActivityIndicatorElements[0].OnFocusCallback.value, focus);

    // Left alone: the list's own progress bars, dynamic lists and the screen's focus texts.
    EXPECT_EQ(mappedList.ProgressBarWidget[0].inputMappings[0].widgetCallback.value, "Cb");
    EXPECT_EQ(screen->dynamicLists[0].ListInputWidgetMapping[0].EventCallbackString.value, "Row");
    EXPECT_EQ(screen->onFocus.value, "ScreenFocus");
}

}  // namespace
}  // namespace vzxml
