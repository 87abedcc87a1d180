// The passes over whole records and the widgets made from text buttons.

#include <gtest/gtest.h>

#include "builder_support.h"

namespace vzxml {
namespace {

using talvo::test::EditTextXml;
using talvo::test::GroupXml;
using talvo::test::ImageXml;
using talvo::test::IssueCapture;
using talvo::test::LabelXml;
using talvo::test::LayoutXml;
using talvo::test::ListXml;
using talvo::test::ProgressBarXml;
using talvo::test::ScrollBarXml;
using talvo::test::ThemeVariables;

// The "plain" button template of several tests, 100 by 30. The URL of type 1 stands before that of
// type 0, yet GeneratedImageAndLabel expects state 0 first, so the image's states do not follow
// document order. The fonts have types 0 and 2, with a gap, which shows whether a label state
// keeps its type number or just its position.
const char* const kButtonVariables =
    "<Size id=\"button\"><SizeW>100</SizeW><SizeH>30</SizeH></Size>"
    "<TextButton id=\"plain\"><Size var=\"button\"/>"
    "<ImageWidget><URL type=\"1\">pressed.png</URL><URL type=\"0\">normal.png</URL></ImageWidget>"
    "<LabelWidget><Font type=\"0\"><Name>Sans</Name></Font><Font type=\"2\"><Name>Bold</Name></Font>"
    "</LabelWidget></TextButton>";

// Builds the XML of one layout with three "plain" buttons. The direction goes into the attribute
// as given, so a caller can pass an odd spelling or an empty string. Location 20,5, spacing 10 and
// ZOrder 4 are the numbers that the expected positions and z-orders of the callers are worked out
// from.
QString ThreeButtons(const QString& direction) {
    return "<Layout direction=\"" + direction +
           "\"><Location><LocationX>20</LocationX><LocationY>5</LocationY></Location><ZOrder>4</ZOrder>"
           "<Spacing><Value>10</Value></Spacing>"
           "<TextButton type=\"plain\"><TextButtonID>ok</TextButtonID><StringID>TXT_OK</StringID></TextButton>"
           "<TextButton type=\"plain\"><TextButtonID>no</TextButtonID><StringID>TXT_NO</StringID></TextButton>"
           "<TextButton type=\"plain\"><TextButtonID>later</TextButtonID><StringID>TXT_LATER</StringID>"
           "</TextButton></Layout>";
}

// Makes the image and the label of every button for each direction and compares the coordinates
// gathered. The place depends on the layout's location, the button's index, its template size and
// the spacing.
TEST(TextButtons, LayoutDirectionPlacesTheButtons) {
    const auto vars = ThemeVariables(kButtonVariables);
    struct Case {
        const char* direction;
        QVector<int32_t> x;
        QVector<int32_t> y;
    };
    // Horizontal steps by width plus spacing: 20, 20+110=130, 20+220=240. Vertical steps by height
    // plus spacing: 5, 5+40=45, 5+80=85. The match is case-sensitive, so "horizontal" and an empty
    // direction give no step and all three buttons lie on the layout's own location.
    const Case cases[] = {
        {"Horizontal", {20, 130, 240}, {5, 5, 5}},
        {"Vertical", {20, 20, 20}, {5, 45, 85}},
        {"horizontal", {20, 20, 20}, {5, 5, 5}},
        {"", {20, 20, 20}, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        const Layout layout = LayoutXml(ThreeButtons(c.direction));
        // The first argument stays null throughout these tests: the passes checked here work from
        // the variables and the records alone.
        ScreenBuilder builder(nullptr, vars);
        QVector<int32_t> imageX, imageY, labelX;
        for (int i = 0; i < layout.textButtons.size(); ++i) {
            // The index decides how many steps the button is moved, so it must be the button's
            // position in the layout. Image and label get the same index, which keeps the caption
            // on its picture.
            const ImageWidget image = builder.makeTextButtonImage(layout.textButtons[i], layout, i);
            const LabelWidget label = builder.makeTextButtonLabel(layout.textButtons[i], layout, i);
            imageX << image.base.location.value.first.value;
            imageY << image.base.location.value.second.value;
            labelX << label.base.location.value.first.value;
        }
        EXPECT_EQ(imageX, c.x);
        EXPECT_EQ(imageY, c.y);
        // The label shares the x of its image; its y is not compared here.
        EXPECT_EQ(labelX, c.x);
    }
}

// Follows one button from template to finished widgets: what comes from the template (size, URLs,
// fonts), what from the layout (place, ZOrder) and what from the button itself (ids, callback).
TEST(TextButtons, GeneratedImageAndLabel) {
    const auto vars = ThemeVariables(kButtonVariables);
    const Layout layout = LayoutXml(ThreeButtons("Horizontal"));
    ScreenBuilder builder(nullptr, vars);

    const ImageWidget image = builder.makeTextButtonImage(layout.textButtons[0], layout, 0);
    // The image id is "img_" plus the TextButtonID, while the label further down takes the
    // StringID unchanged. Both count as given, although the button's XML has no widget ID element.
    EXPECT_EQ(image.base.id, "img_ok");
    EXPECT_TRUE(image.base.idGiven);
    EXPECT_EQ(image.base.size.value.first.value, 100);
    EXPECT_EQ(image.base.size.value.second.value, 30);
    EXPECT_EQ(image.base.zOrder.value, 4u);
    EXPECT_TRUE(image.normalUrl.present);
    EXPECT_EQ(image.normalUrl.value.url, "normal.png");
    ASSERT_EQ(image.selectorStates.size(), 2);
    // dataValue is the type number of the URL, so state 1 is the pressed picture although it comes
    // first in the template.
    EXPECT_EQ(image.selectorStates[0].dataValue.value, 0);
    EXPECT_EQ(image.selectorStates[1].dataValue.value, 1);
    EXPECT_EQ(image.selectorStates[1].normalUrl.value.url, "pressed.png");
    // Only the template's first mapping, the press-and-release the reader gives.
    ASSERT_EQ(image.inputMappings.size(), 1);
    EXPECT_EQ(image.inputMappings[0].userInput.value, "TouchPressRelease");
    EXPECT_EQ(image.inputMappings[0].widgetCallback.value, "");
    // The button's own callback goes with that press.
    TextButton called = layout.textButtons[0];
    // A copy is changed because the layout is const; its first button keeps an empty callback for
    // the checks that follow.
    called.WidgetCallback = "OkPressed";
    const ImageWidget calledImage = builder.makeTextButtonImage(called, layout, 0);
    ASSERT_EQ(calledImage.inputMappings.size(), 1);
    EXPECT_EQ(calledImage.inputMappings[0].widgetCallback.value, "OkPressed");

    const LabelWidget label = builder.makeTextButtonLabel(layout.textButtons[0], layout, 0);
    EXPECT_EQ(label.base.id, "TXT_OK");
    EXPECT_TRUE(label.base.idGiven);
    // The defaults, alpha 100 and TextWrap 1, are filled in as values while their present flags
    // stay false. Code that must know whether the XML gave a tag has to ask the flag, not the
    // value.
    EXPECT_EQ(label.base.alpha.value, 100);
    EXPECT_FALSE(label.base.alpha.present);
    EXPECT_EQ(label.TextWrap.value, 1);
    EXPECT_FALSE(label.TextWrap.present);
    EXPECT_TRUE(label.Font.given);
    EXPECT_TRUE(label.Font.modified);
    EXPECT_EQ(label.Font.font.Name.value, "Sans");
    ASSERT_EQ(label.selectorStates.size(), 2);
    // The second state carries 2, the type of its font, and not its position 1.
    EXPECT_EQ(label.selectorStates[1].DataValue.value, 2);
    EXPECT_EQ(label.selectorStates[1].Font.font.Name.value, "Bold");

    // A button naming no template still gets its ids and the layout's place.
    TextButton bare;
    // No template type is set, so there is no URL and no input mapping to take over. With index 0
    // the place is simply the layout's own x of 20, whatever the size.
    bare.TextButtonID = "x";
    bare.StringID = "TXT_X";
    const ImageWidget bareImage = builder.makeTextButtonImage(bare, layout, 0);
    EXPECT_EQ(bareImage.base.id, "img_x");
    EXPECT_FALSE(bareImage.normalUrl.present);
    EXPECT_TRUE(bareImage.inputMappings.isEmpty());
    EXPECT_EQ(bareImage.base.location.value.first.value, 20);
}

// A template font that names a variable gives the caption that variable's
// values; a local change on top of it becomes a derived variable.
TEST(TextButtons, TemplateFontsTakeTheirVariables) {
    // Type 0 uses the "body" variable untouched, type 1 uses it with a TextAlign of its own. The
    // pair separates a plain reference, which keeps the name of the variable, from a changed one,
    // which needs a new name.
    const auto vars = ThemeVariables(
        "<Font id=\"body\"><Name>DejaVuSans</Name><Size>24</Size><Color>255,255,255</Color></Font>"
        "<TextButton id=\"std\"><LabelWidget><Font type=\"0\" var=\"body\"/>"
        "<Font type=\"1\" var=\"body\"><TextAlign>2</TextAlign></Font></LabelWidget></TextButton>");
    const Layout layout = LayoutXml(
        "<Layout direction=\"Horizontal\"><TextButton type=\"std\"><TextButtonID>ok</TextButtonID>"
        "<StringID>TXT_OK</StringID></TextButton></Layout>");
    ScreenBuilder builder(nullptr, vars);
    const LabelWidget label = builder.makeTextButtonLabel(layout.textButtons[0], layout, 0);

    EXPECT_EQ(label.Font.font.var, "body");
    EXPECT_EQ(label.Font.font.Name.value, "DejaVuSans");
    EXPECT_EQ(label.Font.font.Size.value, 24);
    EXPECT_EQ(label.Font.font.Color.value, "255,255,255");
    ASSERT_EQ(label.selectorStates.size(), 2);
    const Font& centred = label.selectorStates[1].Font.font;
    // The derived font keeps the values it did not change, such as the name DejaVuSans, and adds
    // its alignment of 2.
    EXPECT_EQ(centred.var, "body_1");
    EXPECT_EQ(centred.Name.value, "DejaVuSans");
    EXPECT_TRUE(centred.TextAlignGiven);
    EXPECT_EQ(centred.TextAlign.value, 2u);
    Font derived;
    // The derived font can be found in the variables under its new name, just like a declared one.
    EXPECT_TRUE(vars->findFont("body_1", derived));
    // Both states use DejaVuSans, but the name is listed once. Making the label is enough to
    // collect it; no buildScreen call is needed.
    EXPECT_EQ(builder.fontNames(), QVector<QString>{"DejaVuSans"});
}

// Covers the two passes for records that are not screens. The rule in both is that a value set on
// the record wins and the variable fills in the rest.
TEST(RecordPasses, DisplayAndViewTakeTheirVariables) {
    const auto vars = ThemeVariables(
        "<Size id=\"full\"><SizeW>1920</SizeW><SizeH>720</SizeH></Size>"
        "<Location id=\"top\"><LocationX>0</LocationX><LocationY>10</LocationY></Location>"
        "<Layer id=\"popup\">3</Layer><ZOrder id=\"front\">9</ZOrder><NativeZOrder id=\"native\">11</NativeZOrder>"
        "<BehaviorStateAnimation id=\"blink\"><RateMs>50</RateMs><ValueStep>2</ValueStep></BehaviorStateAnimation>");
    ScreenBuilder builder(nullptr, vars);

    auto display = std::make_shared<Display>();
    display->size.var = "full";
    // The variable gives 1920 by 720. The height set here stays 600, and the width, which is not
    // set, becomes 1920.
    display->size.second.set(600);
    BehaviorStateAnimation blink;
    blink.var = "blink";
    blink.rateMs.set(20);
    // The second animation names no variable, so it must come out as empty as it went in. The
    // first keeps its own rate of 20 against the variable's 50 and takes the step of 2.
    display->behaviorStateAnimations << blink << BehaviorStateAnimation();
    builder.completeDisplay(display);
    EXPECT_EQ(display->size.first.value, 1920);
    EXPECT_EQ(display->size.second.value, 600);
    EXPECT_EQ(display->behaviorStateAnimations[0].rateMs.value, 20);
    EXPECT_EQ(display->behaviorStateAnimations[0].valueStep.value, 2);
    EXPECT_FALSE(display->behaviorStateAnimations[1].valueStep.present);

    auto view = std::make_shared<View>();
    // In a view the variable name sits on the value inside the element wrapper, whereas the
    // display's size holds it directly.
    view->size.value.var = "full";
    view->customThemeLocation.value.var = "top";
    view->layer.value.var = "popup";
    view->zOrder.value.var = "front";
    view->nativeZOrder.value.var = "native";
    builder.completeView(view);
    EXPECT_EQ(view->size.value.second.value, 720);
    EXPECT_EQ(view->customThemeLocation.value.second.value, 10);
    EXPECT_EQ(view->layer.value.value, 3);
    EXPECT_EQ(view->zOrder.value.value, 9);
    EXPECT_EQ(view->nativeZOrder.value.value, 11);
    EXPECT_TRUE(builder.imageUrls().isEmpty());
    EXPECT_TRUE(builder.fontNames().isEmpty());
}

// A screen with nothing but its id, which the pass uses as the prefix of renamed lists and in its
// messages. The builder changes the record in place, so tests read the results from the same
// pointer.
std::shared_ptr<Screen> EmptyScreen(const QString& id) {
    auto screen = std::make_shared<Screen>();
    screen->screenId = id;
    return screen;
}

// Of the two entries in lists, the one without a TotalRowCount is renamed to screen id,
// underscore, list id: "songs" becomes "7015_songs". A scroll bar finds its list by id, so the
// bars that name it must get the new id too.
TEST(ScreenPass, RunTimeListsAreRenamedAndTheirScrollBarsFollow) {
    const auto vars = ThemeVariables(
        "<ScrollBarWidget id=\"bar\"><Track><ThumbHousing><NormalURL>thumb.png</NormalURL></ThumbHousing>"
        "</Track></ScrollBarWidget>");
    auto screen = EmptyScreen("7015");
    screen->lists << ListXml("<ListWidget><ListID>songs</ListID></ListWidget>")
                  << ListXml("<ListWidget><ListID>fixed</ListID><TotalRowCount>5</TotalRowCount></ListWidget>");
    // Has no row count either, but stands among the dynamic lists and so keeps its id.
    screen->dynamicLists << ListXml("<ListWidget><ListID>live</ListID></ListWidget>");
    // The six bars differ in one respect each: template with renamed list, fixed list, list id not
    // on the screen, label alone, own Scaling, and neither list nor label. The last gets no thumb
    // defaults.
    screen->scrollBars << ScrollBarXml("<ScrollBarWidget var=\"bar\"><ID>s1</ID><ListID>songs</ListID>"
                                       "</ScrollBarWidget>")
                       << ScrollBarXml("<ScrollBarWidget><ID>s2</ID><ListID>fixed</ListID></ScrollBarWidget>")
                       << ScrollBarXml("<ScrollBarWidget><ID>s3</ID><ListID>other</ListID>"
                                       "<LabelID>dyn_title</LabelID></ScrollBarWidget>")
                       << ScrollBarXml("<ScrollBarWidget><ID>s4</ID><LabelID>title</LabelID></ScrollBarWidget>")
                       << ScrollBarXml("<ScrollBarWidget><ID>s5</ID><ListID>songs</ListID><Track><ThumbHousing>"
                                       "<Scaling>3</Scaling></ThumbHousing></Track></ScrollBarWidget>")
                       << ScrollBarXml("<ScrollBarWidget><ID>s6</ID></ScrollBarWidget>");
    ScreenBuilder builder(nullptr, vars);
    builder.buildScreen(screen);

    EXPECT_EQ(screen->lists[0].base.id, "7015_songs");
    EXPECT_EQ(screen->lists[1].base.id, "fixed");
    EXPECT_EQ(screen->dynamicLists[0].base.id, "live");

    struct Expected {
        QString listId;
        bool defaults;
        int32_t scaling;
    };
    // One row for each scroll bar, in the same order, as the loop below reads both by one index; a
    // bar added above needs a row here. The defaults are Scaling 1 and MinimumSize 50. The fifth
    // bar keeps its own Scaling of 3 but still gets the 50.
    const Expected expected[] = {
        {"7015_songs", true, 1}, {"fixed", true, 1}, {"other", true, 1}, {"", true, 1}, {"7015_songs", true, 3},
        {"", false, 0},
    };
    for (int i = 0; i < screen->scrollBars.size(); ++i) {
        const ScrollBarWidget& bar = screen->scrollBars[i];
        SCOPED_TRACE(bar.base.id.toStdString());
        EXPECT_EQ(bar.ListID.value, expected[i].listId);
        const ScrollBarPart& thumb = bar.Track.value.ThumbHousing.value;
        // Scaling.value.present tells that there is a number to use, and Scaling.present that the
        // element was in the XML. Defaults set the first and not the second.
        EXPECT_EQ(thumb.Scaling.value.present, expected[i].defaults);
        EXPECT_EQ(thumb.Scaling.value.value, expected[i].scaling);
        EXPECT_EQ(thumb.MinimumSize.value.value, expected[i].defaults ? 50 : 0);
        // The defaults leave the element flags alone.
        EXPECT_EQ(thumb.Scaling.present, i == 4);
        EXPECT_FALSE(thumb.MinimumSize.present);
    }
    // The template's thumb comes with its image.
    EXPECT_TRUE(screen->scrollBars[0].Track.present);
    EXPECT_EQ(screen->scrollBars[0].Track.value.ThumbHousing.value.image.normalUrl.value.url, "thumb.png");
    // Filling in the thumb defaults does not make the Track count as given.
    EXPECT_FALSE(screen->scrollBars[1].Track.present);
}

// Merges a list with its template. Row layouts are matched by RowLayoutID, rows by UniqueID and
// the labels of a row by ID; matched entries take what they lack and the list's own values win.
TEST(ScreenPass, ListRowsAndAlphaDataFromTemplate) {
    const auto vars = ThemeVariables(
        "<Size id=\"rowSize\"><SizeW>300</SizeW><SizeH>60</SizeH></Size>"
        "<Font id=\"letters\"><Name>Mono</Name></Font>"
        "<ListWidget id=\"songList\"><TotalRowCount>2</TotalRowCount>"
        "<AlphaData><Font var=\"letters\"/><Size><SizeW>20</SizeW></Size></AlphaData>"
        "<RowLayout><RowLayoutID>main</RowLayoutID><Size var=\"rowSize\"/><RowSpacing>4</RowSpacing></RowLayout>"
        "<ElementData><UniqueID>a</UniqueID><LabelElements><ID>title</ID><TextWrap>1</TextWrap></LabelElements>"
        "</ElementData><ElementData><UniqueID>b</UniqueID></ElementData></ListWidget>");
    auto screen = EmptyScreen("7015");
    // The empty AlphaData is there to be filled, and row "a" stands second here but first in the
    // template, so matching by position would give a wrong result.
    screen->lists << ListXml(
        "<ListWidget var=\"songList\"><ListID>songs</ListID><TotalRowCount>3</TotalRowCount><AlphaData/>"
        "<RowLayout><RowLayoutID>main</RowLayoutID></RowLayout>"
        "<ElementData><UniqueID>own</UniqueID></ElementData>"
        "<ElementData><UniqueID>a</UniqueID><LabelElements><ID>title</ID></LabelElements></ElementData>"
        "</ListWidget>");
    ScreenBuilder builder(nullptr, vars);
    builder.buildScreen(screen);

    const ListWidget& list = screen->lists[0];
    // The list has a row count, so its id gets no screen prefix.
    EXPECT_EQ(list.base.id, "songs");
    EXPECT_EQ(list.TotalRowCount.value, 3u);
    // The letter index stays: the list gives it, whatever its font.
    EXPECT_TRUE(list.AlphaData.present);
    EXPECT_EQ(list.AlphaData.value.Font.font.Name.value, "Mono");
    EXPECT_EQ(list.AlphaData.value.Size.value.first.value, 20);
    ASSERT_EQ(list.RowLayout.size(), 1);
    EXPECT_EQ(list.RowLayout[0].Size.value.second.value, 60);
    EXPECT_EQ(list.RowLayout[0].RowSpacing.value, 4);
    QStringList rows;
    for (const ElementData& row : list.ElementData) rows << row.UniqueID.value;
    // The list's own rows come first in their own order. Template row "a" is merged into the row
    // that is there already, and "b", which has no partner, is appended.
    EXPECT_EQ(rows, QStringList({"own", "a", "b"}));
    ASSERT_EQ(list.ElementData[1].LabelElements.size(), 1);
    EXPECT_EQ(list.ElementData[1].LabelElements[0].TextWrap.value, 1);
    EXPECT_EQ(builder.fontNames(), QVector<QString>{"Mono"});

    // A template that gives the letter index gives it to a list without one.
    auto second = EmptyScreen("7016");
    second->lists << ListXml("<ListWidget var=\"songList\"><ListID>songs</ListID></ListWidget>");
    // The same builder and variables serve a second screen. The count is the template's 2 again,
    // so the 3 of the first list has not found its way into the template.
    builder.buildScreen(second);
    EXPECT_TRUE(second->lists[0].AlphaData.present);
    EXPECT_EQ(second->lists[0].TotalRowCount.value, 2u);
    EXPECT_EQ(second->lists[0].ElementData.size(), 2);
}

TEST(ScreenPass, LayoutsAddTheirButtonsAfterTheScreensWidgets) {
    // The QString conversion is needed because two C strings cannot be joined with +.
    const auto vars = ThemeVariables(QString(kButtonVariables) +
                                     "<Spacing id=\"gap\"><Value>10</Value></Spacing>"
                                     "<Location id=\"bottom\"><LocationX>20</LocationX></Location>"
                                     "<LabelWidget id=\"t\"><TextWrap>3</TextWrap></LabelWidget>");
    auto screen = EmptyScreen("6001");
    screen->labels << LabelXml("<LabelWidget var=\"t\"><ID>own</ID></LabelWidget>");
    screen->layouts << LayoutXml(
        "<Layout direction=\"Horizontal\"><Location var=\"bottom\"/><ZOrder>8</ZOrder><Spacing var=\"gap\"/>"
        "<TextButton type=\"plain\"><TextButtonID>a</TextButtonID><StringID>A</StringID></TextButton>"
        "<TextButton type=\"plain\"><TextButtonID>b</TextButtonID><StringID>B</StringID></TextButton>"
        "</Layout>")
                    << LayoutXml("<Layout><TextButton type=\"plain\"><TextButtonID>c</TextButtonID>"
                                 "<StringID>C</StringID></TextButton></Layout>");
    ScreenBuilder builder(nullptr, vars);
    builder.buildScreen(screen);

    // The ids are listed in the order the pass leaves them: the screen's own label first, then the
    // buttons of the first layout, then those of the second.
    QStringList images, labels;
    for (const ImageWidget& image : screen->images) images << image.base.id;
    for (const LabelWidget& label : screen->labels) labels << label.base.id;
    EXPECT_EQ(images, QStringList({"img_a", "img_b", "img_c"}));
    EXPECT_EQ(labels, QStringList({"own", "A", "B", "C"}));
    EXPECT_EQ(screen->labels[0].TextWrap.value, 3);
    // 20 + 100 + 10 = 130. Location and spacing are both variables here, so they must be resolved
    // before the buttons are placed.
    EXPECT_EQ(screen->images[1].base.location.value.first.value, 130);
    // A layout without its own ZOrder takes the first layout's.
    EXPECT_EQ(screen->images[2].base.zOrder.value, 8u);
    // The borrowed ZOrder of 8 reaches the generated widgets, while the layout record itself still
    // says that it has none.
    EXPECT_FALSE(screen->layouts[1].ZOrder.present);
    // Generated widgets are not completed: their URLs are not collected.
    EXPECT_TRUE(builder.imageUrls().isEmpty());

    // A screen without layouts, built next with the same builder, must not receive any of the
    // buttons generated before.
    auto plain = EmptyScreen("6002");
    builder.buildScreen(plain);
    EXPECT_TRUE(plain->images.isEmpty());
    EXPECT_TRUE(plain->labels.isEmpty());
}

TEST(ScreenPass, SkinsAndCollectedNames) {
    const auto vars = ThemeVariables(
        "<Font id=\"body\"><Name>Sans</Name></Font>"
        "<ImageWidget id=\"icon\"><NormalURL skinid=\"tint\">icon.png</NormalURL></ImageWidget>");
    auto screen = EmptyScreen("6001");
    // An entry made before the pass, for a URL that an image below gives with another skin id. The
    // existing entry wins, so "known.png" stays "kept" and does not become "new".
    screen->skinnedUrls.insert("known.png", "kept");
    screen->images << ImageXml("<ImageWidget var=\"icon\"><ID>i</ID></ImageWidget>")
                   << ImageXml("<ImageWidget><ID>j</ID><NormalURL skinid=\"new\">known.png</NormalURL>"
                               "</ImageWidget>");
    screen->labels << LabelXml("<LabelWidget><ID>l</ID><Font var=\"body\"/></LabelWidget>");
    ScreenBuilder builder(nullptr, vars);
    builder.buildScreen(screen);
    EXPECT_EQ(screen->skinnedUrls.value("icon.png"), "tint");
    EXPECT_EQ(screen->skinnedUrls.value("known.png"), "kept");
    // URLs are collected after the templates are applied, since "icon.png" comes from the template
    // alone, and they keep the order of the images.
    EXPECT_EQ(builder.imageUrls(), QVector<QString>({"icon.png", "known.png"}));
    EXPECT_EQ(builder.fontNames(), QVector<QString>{"Sans"});

    // Each pass starts its lists afresh.
    builder.buildScreen(EmptyScreen("6002"));
    EXPECT_TRUE(builder.imageUrls().isEmpty());
    EXPECT_TRUE(builder.fontNames().isEmpty());
}

// Each widget carries a fault of its own kind and is added in an order unlike that of the reports,
// so the expected list shows the order of the pass and not that of this setup.
TEST(ScreenPass, ReportsProblemsInPassOrder) {
    auto screen = EmptyScreen("7015");
    screen->groups << GroupXml("<GroupWidget><ID>g</ID><LabelElements><ID>gl</ID><Font><Size>5</Size></Font>"
                               "</LabelElements></GroupWidget>");
    // An Enabled of -1 gives two reports: the value is invalid, and it still counts as enabled, so
    // the missing CursorURL and Size are reported as well. With 0 the opposite holds, and a Size
    // that is present is the problem.
    screen->editTexts << EditTextXml("<EditTextWidget><ID>e1</ID><Cursor><Enabled>-1</Enabled></Cursor>"
                                     "</EditTextWidget>")
                      << EditTextXml("<EditTextWidget><ID>e2</ID><Cursor><Enabled>0</Enabled>"
                                     "<Size><SizeW>1</SizeW></Size></Cursor></EditTextWidget>");
    screen->progressBars << ProgressBarXml("<ProgressBarWidget><ID>pb</ID><IsAsymThumb>1</IsAsymThumb>"
                                           "</ProgressBarWidget>");
    screen->lists << ListXml("<ListWidget><ListID>songs</ListID><ElementData><LabelElements><ID>rl</ID>"
                             "<FocusFont><Size>7</Size></FocusFont></LabelElements><ProgressBarElements>"
                             "<ID>rp</ID><IsAsymThumb>2</IsAsymThumb></ProgressBarElements></ElementData>"
                             "</ListWidget>");
    screen->labels << LabelXml("<LabelWidget><ID>title</ID><Font><Size>24</Size></Font></LabelWidget>");
    screen->animationContentUpdates.set(5);

    // The capture has to exist before buildScreen runs, as the issues are raised during the pass.
    IssueCapture capture;
    ScreenBuilder builder(nullptr, std::make_shared<VzXmlVariables>());
    builder.buildScreen(screen);
    // The order is labels, lists with their row labels and row progress bars, progress bars, edit
    // texts, groups, and last the screen's own tags. An IsAsymThumb of 2 is reported as invalid
    // data, while 1 is valid but needs IsThumbLimited.
    EXPECT_EQ(capture.issues(),
              QStringList({
                  "INVALID_FONT_SIZE - ScreenID_7015 : Non zero font size of 24 with an empty font name in "
                  "LabelWidget(title)",
                  "INVALID_FONT_SIZE - ScreenID_7015 : Non zero font size of 7 with an empty font name in "
                  "ListLabel(rl)",
                  "Invalid data - ScreenID_7015 : WidgetID_rp : <IsAsymThumb> contains invalid data :2",
                  "Invalid data - ScreenID_7015 : WidgetID_pb : <IsAsymThumb> Tag is enabled and <IsThumbLimited> "
                  "Tag is not enabled",
                  "INVALID_TAG_CONTENT - ScreenID_7015 : Enabled Tag is set with an invalid value for "
                  "EditTextWidget(e1)",
                  "MISSING_TAG - ScreenID_7015 : CursorURL and Size Tags are to be mandatory Tags in an "
                  "EditTextWidget(e1),if Enabled Tag set to true",
                  "INCOMPATIBLE_CONTENT - ScreenID_7015 : CursorURL or Size Tags should not set in an EditTextWidget "
                  "(e2),if Enabled Tag is set to false",
                  "INVALID_FONT_SIZE - ScreenID_7015 : Non zero font size of 5 with an empty font name in "
                  "GroupLabel(gl)",
                  "Invalid data - ScreenID_7015 : <AnimationContentUpdates> contains invalid data :5",
              }));
    // Nothing reported is changed.
    EXPECT_EQ(screen->labels[0].Font.font.Size.value, 24);
    EXPECT_EQ(screen->progressBars[0].isAsymThumb.value, 1u);
}

}  // namespace
}  // namespace vzxml
