/*
 * Checks how Screen XML becomes a vzxml::Screen record: ids and names, widget lists, resource
 * URLs, focus and dialog properties, and the messages logged on the way. Two tests go through
 * OpenScreenFile with a path, the others parse text in memory through ReadScreen, mostly by way of
 * ReadScreenContent, which adds the enclosing elements. ProjectTables supplies the lookups for
 * screen ids and user inputs where a test needs them. Where messages matter, the capture is
 * created before the file is opened. The tests share no state.
 */
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "description/file_readers.h"
#include "support/qt_message_capture.h"

namespace {

using talvo::test::QtMessageCapture;

// Parses the text through an in-memory device with a fresh parser for each call, so that nothing
// carries over between cases. Without a config argument the parser gets a null configuration, and
// so no project tables; skipDev is off unless a test asks for it.
std::shared_ptr<vzxml::Screen> ReadScreen(const QByteArray& xml, vz_xml::ConfigurationPtr config = {},
                                          bool skipDev = false) {
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    vzxml::XmlParser parser;
    return vzxml::ParseScreenFile(parser, buffer, std::move(config), skipDev);
}

// The content of one Screen element in the usual wrappers.
std::shared_ptr<vzxml::Screen> ReadScreenContent(const QByteArray& content, vz_xml::ConfigurationPtr config = {},
                                                 bool skipDev = false) {
    // The nesting matters: a Screen that lacks the Display or the View around it is not read, as
    // the cases of WrappersScreenIdFallbackAndSeveralScreens show.
    return ReadScreen("<vzxml><Display><View><Screen>" + content + "</Screen></View></Display></vzxml>",
                      std::move(config), skipDev);
}

// Keeps the id of each entry and drops the flag in first, which tells whether the id was
// generated.
QStringList Ids(const QVector<vzxml::WidgetIdEntry>& entries) {
    QStringList ids;
    for (const auto& e : entries) ids << e.second;
    return ids;
}

// One entry in each table is enough to tell translated names from others: "home" becomes "6001"
// and "Select" becomes "TouchSelect", while names without an entry, such as the id "7" or the
// input "Other", come through unchanged.
vz_xml::ConfigurationPtr ProjectTables() {
    auto config = std::make_shared<vz_xml::Configuration>();
    config->setScreenIdConfig({{"home", "6001"}});
    config->setUserInputs({{"Select", "TouchSelect"}});
    return config;
}

// Holds one element of each widget kind, so that a kind read into the wrong list or left out shows
// up in the counts. Name sits inside an unrelated Wrapper element and still has to reach the
// screen.
TEST(ScreenFile, FullFileFromDiskWithEveryWidgetKind) {
    QTemporaryDir dir;
    const QString path = dir.filePath("home_screen.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<?xml version=\"1.0\"?>\n<vzxml><Display><View><Screen>\n"
        "<ScreenID>home</ScreenID><Wrapper><Name>HomeScreen</Name></Wrapper>"
        "<BindingScreenId>bound</BindingScreenId>"
        "<ConsumeUserInput>Select</ConsumeUserInput><ConsumeUserInput>Other</ConsumeUserInput>"
        "<Layout direction=\"h\"><TextButton><ImageWidget><URL type=\"0\">b.png</URL></ImageWidget></TextButton>"
        "<TextButton><ImageWidget/></TextButton></Layout>"
        "<BackgroundURL skinid=\"s0\">bg.png</BackgroundURL>"
        "<LabelWidget><ID>label</ID></LabelWidget>"
        "<ImageWidget><ID>image</ID><NormalURL skinid=\"a\">n.png</NormalURL>"
        "<FocusURL skinid=\"b\">n.png</FocusURL></ImageWidget>"
        "<BlurWidget><ID>blur</ID></BlurWidget>"
        "<ListWidget><ListID>list</ListID></ListWidget>"
        "<DynamicListWidget><ListID>dyn</ListID></DynamicListWidget>"
        "<ProgressBarWidget><ID>bar</ID></ProgressBarWidget>"
        "<ActivityIndicatorWidget><ID>busy</ID></ActivityIndicatorWidget>"
        "<ScrollBarWidget><ID>scroll</ID></ScrollBarWidget>"
        "<GroupWidget><ID>group</ID></GroupWidget>"
        "<DriveTubeWidget><ID>tube</ID></DriveTubeWidget>"
        "<DraggableWidget><DraggableID>drag</DraggableID></DraggableWidget>"
        "<ScrollPageWidget><ScrollPageID>pages</ScrollPageID></ScrollPageWidget>"
        "<RVCGuideLinesWidget><ID>guide</ID></RVCGuideLinesWidget>"
        "<ProjectionWidget var=\"pv\" merge=\"false\"><ID>proj</ID></ProjectionWidget>"
        "<CustomWidget><ID>custom</ID></CustomWidget>"
        "<EditTextWidget><ID>edit</ID></EditTextWidget>"
        "<A3dWidget><ID>a3d</ID></A3dWidget>"
        "<ExternalWidget><ID>ext</ID></ExternalWidget>"
        "<GraphWidget><ID>graph</ID></GraphWidget>"
        "<CustomDrawingWidget><ID>draw</ID></CustomDrawingWidget>"
        "<AdasWidget><ID>adas</ID></AdasWidget>\n"
        "</Screen></View></Display></vzxml>\n");
    // Closing flushes the text to disk; OpenScreenFile reads the file anew by its path.
    file.close();

    QtMessageCapture log;
    const auto s = vzxml::OpenScreenFile(path, ProjectTables(), false);
    ASSERT_TRUE(s);
    // No message of any level is expected, so an element the reader complains about fails the test
    // even if the record comes out right.
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(s->filePath, path);
    EXPECT_EQ(s->screenId, "6001");
    EXPECT_EQ(s->name, "HomeScreen");
    EXPECT_EQ(s->bindingScreenId, "bound");
    EXPECT_EQ(s->consumedUserInputs, QStringList({"TouchSelect", "Other"}));
    EXPECT_EQ(s->background.url, "bg.png");
    // A layout is listed by its first button's image; a draggable set not at all.
    // The button's image template takes no id from the file: it gets one.
    ASSERT_EQ(s->widgetIds.size(), 21);
    EXPECT_TRUE(s->widgetIds[0].first);
    EXPECT_EQ(s->widgetIds[0].second, s->layouts[0].textButtons[0].ImageWidget.value.image.base.id);
    // The first entry is left out because its id is generated and has no fixed text; it was
    // compared with the button's own image above.
    EXPECT_EQ(Ids(s->widgetIds).mid(1),
              QStringList({"label", "image", "blur", "list", "dyn", "bar", "busy", "scroll", "group", "tube",
                           "pages", "guide", "proj", "custom", "edit", "a3d", "ext", "graph", "draw", "adas"}));
    for (int i = 1; i < s->widgetIds.size(); ++i) EXPECT_FALSE(s->widgetIds[i].first) << i;

    const int sizes[] = {s->layouts.size(),         s->labels.size(),          s->images.size(),
                         s->blurs.size(),           s->lists.size(),           s->dynamicLists.size(),
                         s->progressBars.size(),    s->activityIndicators.size(), s->scrollBars.size(),
                         s->groups.size(),          s->driveTubes.size(),      s->draggableWidgets.size(),
                         s->scrollPages.size(),     s->guideLines.size(),      s->projections.size(),
                         s->customWidgets.size(),   s->editTexts.size(),       s->a3dWidgets.size(),
                         s->externalWidgets.size(), s->graphs.size(),          s->customDrawings.size(),
                         s->adasWidgets.size()};
    // Each list holds just its own element. A widget also added to a second list would make that
    // count 2.
    for (int n : sizes) EXPECT_EQ(n, 1);
    EXPECT_EQ(s->layouts[0].textButtons.size(), 2);
    EXPECT_EQ(s->draggableWidgets[0].DraggableID, "drag");
    EXPECT_EQ(s->projections[0].var, "pv");
    // The projection's own tag is not read as a common property.
    EXPECT_FALSE(s->projections[0].base.merge.present);
    EXPECT_EQ(s->a3dWidgets[0].base.id, "a3d");
    EXPECT_EQ(s->customWidgets[0].base.id, "custom");

    // Resources met, each once; the first skin id of a URL wins.
    EXPECT_EQ(s->imageUrls.count("n.png"), 1);
    EXPECT_TRUE(s->imageUrls.contains("bg.png"));
    EXPECT_EQ(s->skinnedUrls.value("n.png"), "a");
    EXPECT_EQ(s->skinnedUrls.value("bg.png"), "s0");
}

TEST(ScreenFile, WrappersScreenIdFallbackAndSeveralScreens) {
    // Each row gives a file, then the screen id, name and number of labels expected from it. Where
    // no Screen is read, the strings stay empty and the count is 0, so the Name and LabelWidget in
    // those rows would show if they were picked up. In the row with two screens the id "a", taken
    // from the first name, stays, while the second name replaces the first and the labels add up
    // to 2. The cut file keeps what was complete before the break: the name and one label.
    const struct {
        const char* what;
        QByteArray xml;
        const char* screenId;
        const char* name;
        int labels;
    } cases[] = {
        {"id taken from the name", "<vzxml><Display><View><Screen><Name>n</Name></Screen></View></Display></vzxml>",
         "n", "n", 0},
        {"empty id", "<vzxml><Display><View><Screen><ScreenID/><Name>n</Name></Screen></View></Display></vzxml>", "n",
         "n", 0},
        {"id not in the table", "<vzxml><Display><View><Screen><ScreenID>7</ScreenID></Screen></View></Display></vzxml>",
         "7", "", 0},
        {"names in any case, view nested deeper",
         "<VZXML><display><Other><VIEW><sCrEeN><screenid>home</screenid></sCrEeN></VIEW></Other></display></VZXML>",
         "6001", "", 0},
        {"screen directly under the root", "<vzxml><Screen><Name>n</Name><LabelWidget/></Screen></vzxml>", "", "", 0},
        {"screen without a view", "<vzxml><Display><Screen><Name>n</Name></Screen></Display></vzxml>", "", "", 0},
        {"two screens fill one record",
         "<vzxml><Display><View><Screen><Name>a</Name><LabelWidget><ID>1</ID></LabelWidget></Screen></View>"
         "<View><Screen><Name>b</Name><LabelWidget><ID>2</ID></LabelWidget></Screen></View></Display></vzxml>",
         "a", "b", 2},
        {"file cut inside the screen",
         "<vzxml><Display><View><Screen><Name>cut</Name><LabelWidget><ID>1</ID></LabelWidget><Label", "cut", "cut",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto s = ReadScreen(c.xml, ProjectTables());
        // A record comes back in every case, even when no screen was found or the text ends early;
        // null is not the sign of a faulty file here.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->screenId, c.screenId);
        EXPECT_EQ(s->name, c.name);
        EXPECT_EQ(s->labels.size(), c.labels);
    }
    // Index 6 is the row with two screens, so a row inserted above it has to move this index. The
    // widget ids of both screens run on in one list.
    const auto two = ReadScreen(cases[6].xml);
    EXPECT_EQ(Ids(two->widgetIds), QStringList({"1", "2"}));
}

// Reads the same content twice, with development elements kept and then skipped. The type is
// compared with its case: "dev" marks an element for skipping, "Dev" does not.
TEST(ScreenFile, DevelopmentElementsAndGeneratedIds) {
    const QByteArray content =
        "<LabelWidget type=\"dev\"><ID>devLabel</ID></LabelWidget>"
        "<ImageWidget type=\"dev\"><ID>devImage</ID></ImageWidget>"
        "<LabelWidget type=\"Dev\"><ID>kept</ID></LabelWidget>"
        "<LabelWidget/><ProgressBarWidget/><ActivityIndicatorWidget/>"
        "<Layout><TextButton/><TextButton><ImageWidget><ID>second</ID></ImageWidget></TextButton></Layout>"
        "<Layout/>";
    const auto kept = ReadScreenContent(content);
    // The labels are devLabel, kept and the one without an id; skipping takes away devLabel and
    // leaves 2.
    EXPECT_EQ(kept->labels.size(), 3);
    EXPECT_EQ(kept->images.size(), 1);

    const auto skipped = ReadScreenContent(content, {}, true);
    ASSERT_EQ(skipped->labels.size(), 2);
    EXPECT_EQ(skipped->labels[0].base.id, "kept");
    EXPECT_TRUE(skipped->images.isEmpty());
    // Dropped elements keep their place in the id list.
    const QStringList ids = Ids(skipped->widgetIds);
    // Three ids from the file, then one generated id each for the label, the progress bar, the
    // activity indicator and the first layout. The empty layout has no button to stand for it and
    // adds no entry, and the id "second" is not listed because it belongs to the layout's second
    // button.
    ASSERT_EQ(ids.size(), 7);
    EXPECT_EQ(ids.mid(0, 3), QStringList({"devLabel", "devImage", "kept"}));
    // Elements without id get generated ids, flagged as such in the list,
    // bars and busy indicators included; a layout's first button stands for
    // it even without an image of its own.
    for (int i = 3; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ids[i].startsWith("dont_use_unique_id_"));
        EXPECT_TRUE(skipped->widgetIds[i].first);
    }
    // The widget itself carries the flag as well as its entry in the id list.
    EXPECT_TRUE(skipped->progressBars[0].base.idGenerated);
    // The empty layout is still stored as a layout, though the id list has no entry for it.
    EXPECT_EQ(skipped->layouts.size(), 2);
}

TEST(ScreenFile, InputFocusAnimationAndDragProperties) {
    const auto s = ReadScreenContent(
        "<ConsumeUserInput>Select</ConsumeUserInput><ConsumeUserInput>Select</ConsumeUserInput>"
        "<InputScreenMap><UserInput>Up</UserInput><FocusCallbackStr>cb</FocusCallbackStr></InputScreenMap>"
        "<InputScreenMap><FocusInput>x</FocusInput><UserInput/><FocusInput> 4 </FocusInput></InputScreenMap>"
        "<InitialFocus><TabV>v</TabV><TabH>h</TabH></InitialFocus><InitialFocus><TabH>a</TabH><TabV/></InitialFocus>"
        "<Transition>abc</Transition><OnFocus/><OffFocus>off</OffFocus>"
        "<DialogDismiss Callback=\"x\" ZOrder=\"1\"/>"
        "<DialogDismiss callback=\"close\" zorder=\"12\"><Name>inside</Name></DialogDismiss>"
        "<AnimationContentUpdates>1</AnimationContentUpdates><ShowAnimation>fade</ShowAnimation>"
        "<HideAnimation/><NeedleSweep>sweep</NeedleSweep><DragSelection>1</DragSelection>"
        "<DragSelectionOffsetX>-5</DragSelectionOffsetX><DragSelectionOffsetY>6</DragSelectionOffsetY>"
        "<Draggable><Enabled>1</Enabled></Draggable>",
        ProjectTables());
    // Inputs are translated one by one and repeats are kept, so the list is not a set.
    EXPECT_EQ(s->consumedUserInputs, QStringList({"TouchSelect", "TouchSelect"}));
    ASSERT_EQ(s->inputScreenMaps.size(), 2);
    EXPECT_EQ(s->inputScreenMaps[0].userInput, "Up");
    // -1 stands for a map without a FocusInput, as 0 is a valid focus input.
    EXPECT_EQ(s->inputScreenMaps[0].focusInput, -1);
    EXPECT_EQ(s->inputScreenMaps[0].focusCallback, "cb");
    // Of the two FocusInput elements "x" is no number and leaves no trace, while " 4 " is read
    // despite the spaces around it.
    EXPECT_EQ(s->inputScreenMaps[1].focusInput, 4);
    EXPECT_TRUE(s->inputScreenMaps[1].userInput.isEmpty());
    // The second InitialFocus replaces the first whole; empty tabs count for nothing.
    EXPECT_TRUE(s->initialFocus.given);
    EXPECT_EQ(s->initialFocus.tabH.value, "a");
    EXPECT_FALSE(s->initialFocus.tabV.present);
    // Text that is no number still counts as given: "abc" leaves the transition present with the
    // value 0. Code that only looks at the value can't tell this from a missing element.
    EXPECT_TRUE(s->transition.present);
    EXPECT_EQ(s->transition.value, 0);
    // An empty OnFocus counts as given with an empty value, unlike the empty tabs of InitialFocus
    // above.
    EXPECT_TRUE(s->onFocus.present);
    EXPECT_TRUE(s->onFocus.value.isEmpty());
    EXPECT_EQ(s->offFocus.value, "off");
    EXPECT_TRUE(s->dialogDismiss);
    // Both values come from the second DialogDismiss, whose attribute names are in lower case. The
    // first one spells them Callback and ZOrder, which are not recognised: attribute names are
    // matched by case, while element names are not.
    EXPECT_EQ(s->dialogDismissal.callback.value, "close");
    EXPECT_EQ(s->dialogDismissal.zOrder.value, 12);
    // The children of DialogDismiss are read as the screen's.
    EXPECT_EQ(s->name, "inside");
    EXPECT_EQ(s->animationContentUpdates.value, 1);
    EXPECT_EQ(s->showAnimation.value, "fade");
    EXPECT_TRUE(s->hideAnimation.present);
    EXPECT_EQ(s->needleSweep.value, "sweep");
    EXPECT_EQ(s->dragSelection.value, 1);
    EXPECT_EQ(s->dragSelectionOffsetX.value, -5);
    EXPECT_EQ(s->dragSelectionOffsetY.value, 6);
    EXPECT_TRUE(s->draggable.present);
    EXPECT_TRUE(s->draggable.value.enabled);

    // The same edge cases on their own, with no later element to cover them up. An InitialFocus
    // with only an empty tab does not count as given. A DialogDismiss with unrecognised attributes
    // still marks the screen as a dialog, but leaves callback and order absent.
    const auto empty = ReadScreenContent("<InitialFocus><TabV/></InitialFocus>"
                                         "<DialogDismiss Callback=\"x\" ZOrder=\"1\"/>");
    EXPECT_FALSE(empty->initialFocus.given);
    EXPECT_TRUE(empty->dialogDismiss);
    EXPECT_FALSE(empty->dialogDismissal.callback.present);
    EXPECT_FALSE(empty->dialogDismissal.zOrder.present);
}

// The folder exists but the file is never created, so the open has to end at the existence check:
// a null result, one message about the missing file and no second one about a failed open. The
// configuration may be null on this path.
TEST(ScreenFile, MissingFileIsReportedOnce) {
    QTemporaryDir dir;
    QtMessageCapture log;
    // The capitals in the name are deliberate: they bring on the message about capital letters,
    // which is given even though the file does not exist and accounts for one of the two messages
    // that contain the path.
    const QString path = dir.filePath("Missing_Screen.xml");
    EXPECT_FALSE(vzxml::OpenScreenFile(path, nullptr, false));
    EXPECT_EQ(log.countContaining("Aborting file Open - File does not exsit "), 1);
    EXPECT_EQ(log.countContaining(path), 2);
    EXPECT_EQ(log.countContaining("Unable To Open File"), 0);
    EXPECT_EQ(log.countContaining("HasCapitalLetter - URL is having capital letters " + path + ","), 1);
}

}  // namespace
