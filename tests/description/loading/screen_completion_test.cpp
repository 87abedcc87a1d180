// Completion of single elements from widget templates and theme variables.

#include <gtest/gtest.h>

#include "builder_support.h"

namespace vzxml {
namespace {

using talvo::test::GroupXml;
using talvo::test::ImageXml;
using talvo::test::LabelXml;
using talvo::test::ProgressBarXml;
using talvo::test::QtMessageCapture;
using talvo::test::ThemeVariables;

// Placement values can come from three levels: the element, its template, and the variables that
// either of them refers to. The three labels cover an element with nothing of its own, one with
// partial values, and one whose template does not exist.
TEST(TemplateCompletion, PlacementFromTemplateAndVariables) {
    // The template cell holds its size directly but its location through row1, so completing a
    // label has to follow two references: label to cell, then cell to row1. The variable narrow
    // leaves out the height on purpose, for the second label.
    const auto vars = ThemeVariables(
        "<Location id=\"row1\"><LocationX>5</LocationX><LocationY>60</LocationY></Location>"
        "<Size id=\"narrow\"><SizeW>10</SizeW></Size>"
        "<LabelWidget id=\"cell\"><Size><SizeW>200</SizeW><SizeH>40</SizeH></Size>"
        "<Location var=\"row1\"/><Alpha>50</Alpha><ZOrder>7</ZOrder></LabelWidget>");
    ScreenBuilder builder(nullptr, vars);

    LabelWidget plain = LabelXml("<LabelWidget var=\"cell\"><ID>a</ID></LabelWidget>");
    builder.completeLabel(plain);
    EXPECT_TRUE(plain.base.size.present);
    EXPECT_EQ(plain.base.size.value.first.value, 200);
    EXPECT_EQ(plain.base.size.value.second.value, 40);
    EXPECT_TRUE(plain.base.location.present);
    EXPECT_EQ(plain.base.location.value.first.value, 5);
    EXPECT_EQ(plain.base.location.value.second.value, 60);
    EXPECT_EQ(plain.base.alpha.value, 50);
    EXPECT_EQ(plain.base.zOrder.value, 7u);
    EXPECT_EQ(plain.base.id, "a");

    // Own values win; an own Size variable replaces the template's size whole.
    LabelWidget own = LabelXml(
        "<LabelWidget var=\"cell\"><ID>b</ID><Location><LocationX>7</LocationX></Location>"
        "<Size var=\"narrow\"/><Alpha>0</Alpha></LabelWidget>");
    builder.completeLabel(own);
    // Location is merged per coordinate: the own X of 7 stays, while the missing Y is filled with
    // 60 from row1 through the template.
    EXPECT_EQ(own.base.location.value.first.value, 7);
    EXPECT_EQ(own.base.location.value.second.value, 60);
    EXPECT_EQ(own.base.size.value.first.value, 10);
    // The height stays absent although the template has 40. Filling it in would mix the width of
    // narrow with the height of another size.
    EXPECT_FALSE(own.base.size.value.second.present);
    EXPECT_EQ(own.base.size.value.var, "narrow");
    // An own alpha of 0 must beat the template's 50, so the merge has to look at whether a value
    // is present and not at whether it is non-zero.
    EXPECT_EQ(own.base.alpha.value, 0);

    // An element without an id keeps its generated one when the template
    // gives none, and a missing template leaves the element as read.
    QtMessageCapture log;
    LabelWidget anonymous = LabelXml("<LabelWidget var=\"nothing\"><Alpha>30</Alpha></LabelWidget>");
    // The id is generated before completion, so the test can tell whether completeLabel replaces
    // it.
    EnsureUniqueId(anonymous.base);
    const QString generated = anonymous.base.id;
    builder.completeLabel(anonymous);
    EXPECT_TRUE(generated.startsWith("dont_use_unique_id_"));
    EXPECT_EQ(anonymous.base.id, generated);
    EXPECT_TRUE(anonymous.base.idGenerated);
    EXPECT_EQ(anonymous.base.alpha.value, 30);
    EXPECT_FALSE(anonymous.base.size.present);
    // The failed lookup is logged exactly once, and as a critical message, while completion still
    // returns normally.
    EXPECT_EQ(log.countContaining(QtCriticalMsg, "Variable not found, id = \"nothing\""), 1);
}

// An id from the template counts as given by the element itself, which is why both id flags are
// checked along with the text.
TEST(TemplateCompletion, TemplateIdOverridesGeneratedIdOnlyWhenGiven) {
    const auto vars = ThemeVariables("<ImageWidget id=\"named\"><ID>shared</ID></ImageWidget>");
    ScreenBuilder builder(nullptr, vars);
    ImageWidget image = ImageXml("<ImageWidget var=\"named\"/>");
    builder.completeImage(image);
    EXPECT_EQ(image.base.id, "shared");
    EXPECT_TRUE(image.base.idGiven);
    EXPECT_FALSE(image.base.idGenerated);
}

// When an element refers to a font variable and also changes it, the result is stored as a new
// variable named after the base with a number, here body_1. Equal changes must end up at the same
// name, and the numbering has to last beyond one builder, because the derived fonts live in the
// shared variables.
TEST(TemplateCompletion, LocallyChangedFontsShareDerivedVariables) {
    const auto vars = ThemeVariables(
        "<Font id=\"body\" skinid=\"day\"><Name>Sans</Name><Size>20</Size></Font>"
        "<Font id=\"title\"><Name>Serif</Name></Font>");
    const QString red = "<Color>255,0,0</Color>";
    // Completion changes the label in place, so each use needs a freshly parsed one. The skinid
    // own is there to be overridden by the variable's day.
    auto label = [](const QString& font) {
        return LabelXml("<LabelWidget><ID>l</ID><Font var=\"body\" skinid=\"own\">" + font +
                        "</Font><DragFont var=\"title\"/></LabelWidget>");
    };

    LabelWidget first = label(red);
    {
        // The first builder ends with this block. What the later builder finds can then only come
        // from the variables they share.
        ScreenBuilder builder(nullptr, vars);
        builder.completeLabel(first);
        // Serif is not in the list, because it belongs to the drag font, which is not looked up.
        EXPECT_EQ(builder.fontNames(), QVector<QString>{"Sans"});
    }
    EXPECT_EQ(first.Font.font.var, "body_1");
    EXPECT_EQ(first.Font.font.Name.value, "Sans");
    EXPECT_EQ(first.Font.font.Size.value, 20);
    EXPECT_EQ(first.Font.font.skinid, "day");
    EXPECT_TRUE(first.Font.modified);
    // The drag font is never completed.
    EXPECT_EQ(first.DragFont.font.var, "title");
    EXPECT_FALSE(first.DragFont.font.Name.present);

    // A later screen built with the same variables reuses the derived font;
    // another change gets the next one; no change keeps the base.
    ScreenBuilder later(nullptr, vars);
    LabelWidget same = label(red);
    LabelWidget blue = label("<Color>0,0,255</Color>");
    LabelWidget unchanged = label("");
    // The order of these calls matters for the names: red is already known as body_1, so blue is
    // the next new change and becomes body_2.
    later.completeLabel(same);
    later.completeLabel(blue);
    later.completeLabel(unchanged);
    EXPECT_EQ(same.Font.font.var, "body_1");
    EXPECT_EQ(blue.Font.font.var, "body_2");
    // The unchanged label still carries the skinid own, so a differing skin id alone does not
    // count as a change and creates no new variable.
    EXPECT_EQ(unchanged.Font.font.var, "body");
    EXPECT_EQ(unchanged.Font.font.skinid, "day");
    // Two declared fonts and two derived ones: three labels completed here added one entry, since
    // red was reused and the unchanged label needed none.
    EXPECT_EQ(vars->fonts.values().keys(), QStringList({"body", "body_1", "body_2", "title"}));
    EXPECT_EQ(vars->fonts.values()["body_2"].Color.value, "0,0,255");
}

// A template's own font can itself be a changed variable, and so can the font of a selector state.
// Both go through the same derivation as a font written in the element.
TEST(TemplateCompletion, LabelFontsAndStatesFromTemplate) {
    const auto vars = ThemeVariables(
        "<Font id=\"body\"><Name>Sans</Name></Font>"
        "<LabelWidget id=\"t\"><Font var=\"body\"><Size>12</Size></Font><TextWrap>1</TextWrap>"
        "<Value><Text>TXT</Text></Value>"
        "<SelectorState><DataValue>1</DataValue><StaticValue>one</StaticValue></SelectorState>"
        "<SelectorState><DataValue>2</DataValue><Font var=\"body\"><Name>Bold</Name></Font></SelectorState>"
        "</LabelWidget>");
    ScreenBuilder builder(nullptr, vars);
    LabelWidget label = LabelXml(
        "<LabelWidget var=\"t\"><ID>x</ID>"
        "<SelectorState><DataValue>1</DataValue><LiteralValue>lit</LiteralValue></SelectorState>"
        "</LabelWidget>");
    builder.completeLabel(label);
    // The template's font was changed locally, so the label shares its derived variable.
    EXPECT_TRUE(label.Font.given);
    EXPECT_EQ(label.Font.font.var, "body_1");
    EXPECT_EQ(label.Font.font.Size.value, 12);
    EXPECT_EQ(label.TextWrap.value, 1);
    EXPECT_TRUE(label.Value.present);
    EXPECT_EQ(label.Value.value.Text.value, "TXT");
    // The template has two states and the label one, but the result is two and not three, because
    // states with the same DataValue are merged. The size is asserted first, since the lines below
    // index into the list.
    ASSERT_EQ(label.selectorStates.size(), 2);
    // In the merged state the label's own literal value stays, and the static value it lacks comes
    // from the template's state for the same DataValue.
    EXPECT_EQ(label.selectorStates[0].LiteralValue.value, "lit");
    EXPECT_EQ(label.selectorStates[0].StaticValue.value, "one");
    EXPECT_EQ(label.selectorStates[1].DataValue.value, 2);
    // The label's font is derived before those of its states, so the size change takes body_1 and
    // the state's new name takes body_2.
    EXPECT_EQ(label.selectorStates[1].Font.font.var, "body_2");
    EXPECT_EQ(builder.fontNames(), QVector<QString>({"Sans", "Bold"}));
}

// Members of a group are matched with the template's members by ID. A match fills the gaps of the
// own member, and a template member without a match is added behind the own ones.
TEST(TemplateCompletion, GroupMergesTemplateMembersById) {
    // Member a takes its URL from a further template, icon, so the group's template has to be
    // completed as well and not just copied.
    const auto vars = ThemeVariables(
        "<ImageWidget id=\"icon\"><NormalURL skinid=\"sk\">icon.png</NormalURL></ImageWidget>"
        "<GroupWidget id=\"card\"><Haptic>1</Haptic>"
        "<ImageElements var=\"icon\"><ID>a</ID></ImageElements>"
        "<ImageElements><ID>b</ID><NormalURL>b.png</NormalURL><Alpha>40</Alpha></ImageElements>"
        "<LabelElements><ID>t</ID><TextWrap>2</TextWrap>"
        "<SelectorState><DataValue>1</DataValue></SelectorState></LabelElements></GroupWidget>");
    ScreenBuilder builder(nullptr, vars);
    GroupWidget group = GroupXml(
        "<GroupWidget var=\"card\"><ID>g</ID><ImageElements><ID>b</ID></ImageElements>"
        "<LabelElements><ID>t</ID><SelectorState><DataValue>1</DataValue>"
        "<Font skinid=\"night\"><Size>9</Size></Font></SelectorState></LabelElements>"
        "</GroupWidget>");
    builder.completeGroup(group);
    ASSERT_EQ(group.ImageElements.size(), 2);
    // The own member b keeps its first place although the template lists it second; a is appended
    // after it.
    EXPECT_EQ(group.ImageElements[0].base.id, "b");
    EXPECT_EQ(group.ImageElements[0].normalUrl.value.url, "b.png");
    EXPECT_EQ(group.ImageElements[0].base.alpha.value, 40);
    EXPECT_EQ(group.ImageElements[1].base.id, "a");
    EXPECT_EQ(group.ImageElements[1].normalUrl.value.url, "icon.png");
    // The skin id survives both steps here, from icon to the template's member and from there into
    // the group.
    EXPECT_EQ(group.ImageElements[1].normalUrl.value.skinId, "sk");
    EXPECT_EQ(group.Haptic.value, 1);
    // Template members in template order: "a" is completed, then "b" merged.
    EXPECT_EQ(builder.imageUrls(), QVector<QString>({"icon.png", "b.png"}));

    // Merged with the template's label, whose state font without a variable
    // is left alone: no skin cleared, nothing added to the fonts.
    ASSERT_EQ(group.LabelElements.size(), 1);
    const LabelWidget& label = group.LabelElements[0];
    EXPECT_EQ(label.TextWrap.value, 2);
    ASSERT_EQ(label.selectorStates.size(), 1);
    EXPECT_EQ(label.selectorStates[0].Font.font.skinid, "night");
    EXPECT_TRUE(label.selectorStates[0].Font.font.var.isEmpty());
    EXPECT_TRUE(vars->fonts.values().isEmpty());
}

// Mappings and selector states are lists whose entries are matched by a key, UserInput for
// mappings and DataValue for states. Own entries come first, and the template's unmatched entries
// follow.
TEST(TemplateCompletion, ImageStatesUrlsAndSkins) {
    const auto vars = ThemeVariables(
        "<ImageWidget id=\"btn\"><NormalURL skinid=\"s1\">n.png</NormalURL><FocusURL>f.png</FocusURL>"
        "<InputWidgetMapping><UserInput>TouchPress</UserInput><WidgetCallback>t</WidgetCallback>"
        "</InputWidgetMapping><InputWidgetMapping><UserInput>TouchRelease</UserInput>"
        "<WidgetCallback>t</WidgetCallback></InputWidgetMapping>"
        "<SelectorState><DataValue>1</DataValue><NormalURL>s1.png</NormalURL></SelectorState>"
        "<SelectorState><DataValue>2</DataValue><NormalURL>s2.png</NormalURL></SelectorState>"
        "</ImageWidget>");
    ScreenBuilder builder(nullptr, vars);
    ImageWidget image = ImageXml(
        "<ImageWidget var=\"btn\"><ID>i</ID><FocusURL>own.png</FocusURL>"
        "<InputWidgetMapping><UserInput>TouchPress</UserInput><WidgetCallback>mine</WidgetCallback>"
        "</InputWidgetMapping><SelectorState><DataValue>2</DataValue></SelectorState></ImageWidget>");
    builder.completeImage(image);
    EXPECT_EQ(image.normalUrl.value.url, "n.png");
    EXPECT_TRUE(image.normalUrl.value.skinned);
    // The element has its own focus URL, so f.png from the template must not appear.
    EXPECT_EQ(image.focusUrl.value.url, "own.png");
    // TouchPress occurs on both sides and keeps the own callback, so only TouchRelease is added:
    // two mappings, not three.
    ASSERT_EQ(image.inputMappings.size(), 2);
    EXPECT_EQ(image.inputMappings[0].widgetCallback.value, "mine");
    EXPECT_EQ(image.inputMappings[1].userInput.value, "TouchRelease");
    ASSERT_EQ(image.selectorStates.size(), 2);
    // The own state for 2 has no URL and takes s2.png from the template's second state. Matching
    // by position would wrongly give it s1.png.
    EXPECT_EQ(image.selectorStates[0].normalUrl.value.url, "s2.png");
    EXPECT_EQ(image.selectorStates[1].dataValue.value, 1);
    // The URLs are listed in the order of the finished image: the normal URL, then state 2, then
    // the added state 1. The focus URL own.png is not collected.
    EXPECT_EQ(builder.imageUrls(), QVector<QString>({"n.png", "s2.png", "s1.png"}));
}

// A progress bar can refer to a size variable without having a template, so its own references
// have to be resolved in either case.
TEST(TemplateCompletion, ProgressBarWithoutTemplateKeepsItsValues) {
    const auto vars = ThemeVariables(
        "<Size id=\"thumb\"><SizeW>8</SizeW><SizeH>9</SizeH></Size>"
        "<ProgressBarWidget id=\"slider\"><Value>3</Value><Haptic>2</Haptic>"
        "<ThumbURL skinid=\"k\">thumb.png</ThumbURL><ThumbURLSize var=\"thumb\"/></ProgressBarWidget>");
    QtMessageCapture log;
    ScreenBuilder builder(nullptr, vars);
    ProgressBarWidget plain = ProgressBarXml(
        "<ProgressBarWidget><ID>p</ID><Value>5</Value><ThumbURLSize var=\"thumb\"/></ProgressBarWidget>");
    builder.completeProgressBar(plain);
    EXPECT_EQ(plain.base.id, "p");
    EXPECT_EQ(plain.value.value, 5);
    EXPECT_EQ(plain.thumbUrlSize.value.first.value, 8);
    // An element without a var attribute must not cause a failed lookup, so the log has to be
    // empty. This is checked before the second bar is completed, so it covers the first one alone.
    EXPECT_TRUE(log.lines().isEmpty());

    ProgressBarWidget templated =
        ProgressBarXml("<ProgressBarWidget var=\"slider\"><ID>q</ID></ProgressBarWidget>");
    builder.completeProgressBar(templated);
    EXPECT_EQ(templated.value.value, 3);
    EXPECT_EQ(templated.haptic.value, 2);
    EXPECT_EQ(templated.thumbUrl.value.url, "thumb.png");
    // The template's URL comes without its skin.
    EXPECT_FALSE(templated.thumbUrl.value.skinned);
    // The size passes through two references: the template slider names the variable thumb, which
    // holds 8 by 9.
    EXPECT_EQ(templated.thumbUrlSize.value.second.value, 9);
}

// Entries of these two lists may refer to variables themselves, whether they stand in the element
// or arrive with its template. Both routes have to end with resolved values.
TEST(TemplateCompletion, LayoutOverridesAndBehaviorStatesResolveTheirVariables) {
    const auto vars = ThemeVariables(
        "<Location id=\"corner\"><LocationX>1</LocationX><LocationY>2</LocationY></Location>"
        "<LayoutOverride id=\"rhd\"><ID>RHD</ID><Location><LocationX>900</LocationX></Location></LayoutOverride>"
        "<BehaviorState id=\"fade\"><BehaviorProperty>3</BehaviorProperty><BehaviorPropertyValue>50"
        "</BehaviorPropertyValue></BehaviorState>"
        "<ImageWidget id=\"t\"><LayoutOverride var=\"rhd\"/>"
        "<BehaviorState var=\"fade\"><BehaviorStateValue>1</BehaviorStateValue></BehaviorState></ImageWidget>");
    ScreenBuilder builder(nullptr, vars);
    ImageWidget fromTemplate = ImageXml("<ImageWidget var=\"t\"><ID>i</ID></ImageWidget>");
    builder.completeImage(fromTemplate);
    ASSERT_EQ(fromTemplate.base.layoutOverrides.size(), 1);
    EXPECT_EQ(fromTemplate.base.layoutOverrides[0].themeId.value, "RHD");
    EXPECT_EQ(fromTemplate.base.layoutOverrides[0].location.value.first.value, 900);
    ASSERT_EQ(fromTemplate.base.behaviorStates.size(), 1);
    // The states are kept in a container of containers, so the first call picks a group and the
    // second the state in it. The size asserted above makes the outer call valid.
    const BehaviorState& state = fromTemplate.base.behaviorStates.first().first();
    EXPECT_EQ(state.property.value, 3);
    EXPECT_EQ(state.propertyValue.value, 50);
    // The template's entry gives the state value 1 itself, and the variable fade adds the property
    // 3 and its value 50.
    EXPECT_EQ(state.stateValue.value, 1);

    ImageWidget own = ImageXml(
        "<ImageWidget var=\"t\"><ID>j</ID><LayoutOverride var=\"rhd\"><Location var=\"corner\"/>"
        "</LayoutOverride></ImageWidget>");
    builder.completeImage(own);
    // The own override and the template's both refer to rhd, and the result has one entry, not
    // two.
    ASSERT_EQ(own.base.layoutOverrides.size(), 1);
    // The own location, resolved through corner, wins over the 900 that rhd would supply. The
    // resolved Y of 2 shows that the whole of corner was used.
    EXPECT_EQ(own.base.layoutOverrides[0].location.value.first.value, 1);
    EXPECT_EQ(own.base.layoutOverrides[0].location.value.second.value, 2);
}

}  // namespace
}  // namespace vzxml
