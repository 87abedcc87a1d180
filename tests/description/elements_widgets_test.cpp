/*
 * Checks the readers for images, labels, edit fields, layouts, groups, draggable widgets, progress
 * bars and activity indicators. Each test builds a Snippet from XML, passes its parser to a reader
 * together with an empty record, and compares fields afterwards. The parser is more than a cursor:
 * it also gathers image URLs and font names while elements are read, and can carry a configuration
 * that changes the result. The last test runs broken input through the readers and checks that
 * they come to an end.
 */
#include <gtest/gtest.h>

#include "description/elements_widgets.h"
#include "description/keywords.h"
#include "description/xml_reading.h"
#include "support/qt_message_capture.h"
#include "snippet.h"

namespace {

using talvo::test::Snippet;
namespace kw = vzxml::keyword;

// Goes through the children of an image in one document, including nested, repeated and unknown
// ones. The After element behind the image is there to show that the reader stops on the image's
// end tag and does not run into the next sibling.
TEST(ImageElement, UrlsMappingsStatesAndTheListOfUrls) {
    Snippet s("<ImageWidget var=\"tmpl\" merge=\"false\"><ID>img</ID><ColumnID>4</ColumnID>"
              "<NormalURL/><FocusURL>f.png</FocusURL>"
              "<InputWidgetMapping><UserInput>TouchPress</UserInput><WidgetCallback>cb</WidgetCallback>"
              "</InputWidgetMapping><SelectorState><DataValue>1</DataValue><NormalURL>s1.png</NormalURL>"
              "</SelectorState><SelectorState><DataValue>0</DataValue></SelectorState>"
              "<IgnoreTouchMovement>0</IgnoreTouchMovement><Draggable><Enabled>1</Enabled></Draggable>"
              "<Unknown><Location><LocationX>3</LocationX></Location></Unknown></ImageWidget><After/>");
    vzxml::ImageWidget image;
    vzxml::ReadImageWidget(s.parser, image, kw::kImageWidget);
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), kw::kImageWidget));
    EXPECT_EQ(image.base.id, "img");
    EXPECT_EQ(image.var, "tmpl");
    EXPECT_TRUE(image.base.merge.present);
    // merge is an optional flag: present says that the attribute was written, value what it said.
    // Here it was written as false, which differs from not being there.
    EXPECT_FALSE(image.base.merge.value);
    EXPECT_TRUE(image.normalUrl.present);
    // An empty NormalURL is present with an empty url, while the missing DragURL below is not
    // present at all.
    EXPECT_TRUE(image.normalUrl.value.url.isEmpty());
    EXPECT_EQ(image.focusUrl.value.url, "f.png");
    EXPECT_FALSE(image.dragUrl.present);
    ASSERT_EQ(image.inputMappings.size(), 1);
    EXPECT_EQ(image.inputMappings[0].widgetCallback.value, "cb");
    ASSERT_EQ(image.selectorStates.size(), 2);
    // The states stay in file order although their DataValues run 1, 0; an image does not sort or
    // place its states by that value.
    EXPECT_EQ(image.selectorStates[0].dataValue.value, 1);
    EXPECT_EQ(image.selectorStates[1].dataValue.value, 0);
    EXPECT_TRUE(image.ignoreTouchMovement.present);
    EXPECT_TRUE(image.draggable.value.enabled);
    // A common child nested in an unknown one is the widget's own.
    EXPECT_EQ(image.base.location.value.first.value, 3);
    EXPECT_FALSE(image.rtl.present);
    // The empty normal URL is listed once, after the URLs met while reading.
    EXPECT_EQ(s.parser.imageUrls, QStringList({"f.png", "s1.png", ""}));
}

// The reader gets the name ImageElements, so the end tag of the ImageWidget inside must not stop
// it. The id is picked up from the inner element, and the RTL that follows it is still read.
TEST(ImageElement, TheNamePassedInEndsTheElement) {
    Snippet s("<ImageElements><ImageWidget><ID>inner</ID></ImageWidget><RTL>1</RTL></ImageElements>");
    vzxml::ImageWidget image;
    vzxml::ReadImageWidget(s.parser, image, kw::kImageElements);
    EXPECT_EQ(image.base.id, "inner");
    EXPECT_EQ(image.rtl.value, 1);
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), kw::kImageElements));
}

// A frame list is built when a FrameBasename is met, from the count known at that moment. With a
// count of 4, img_ring.png stands for itself and is followed by _1 to _3 inserted before the
// extension. If the count comes later, it is too late and one frame remains. A name with two dots,
// a.b.png, is not expanded either. A second basename appends its own frames to those of the first.
TEST(ImageElement, FrameAnimations) {
    const struct {
        const char* xml;
        // The full list of names in order, so a missing, extra or misplaced frame fails the case.
        QStringList frames;
    } cases[] = {
        {"<FocusAnimation><FrameCount>4</FrameCount><FrameBasename>img_ring.png</FrameBasename></FocusAnimation>",
         {"img_ring.png", "img_ring_1.png", "img_ring_2.png", "img_ring_3.png"}},
        {"<FocusAnimation><FrameBasename>img_ring.png</FrameBasename><FrameCount>4</FrameCount></FocusAnimation>",
         {"img_ring.png"}},
        {"<FocusAnimation><FrameCount>3</FrameCount><FrameBasename>a.b.png</FrameBasename></FocusAnimation>",
         {"a.b.png"}},
        {"<FocusAnimation><FrameCount>1</FrameCount><FrameBasename>x.png</FrameBasename></FocusAnimation>",
         {"x.png"}},
        {"<FocusAnimation><FrameCount/><FrameBasename>x.png</FrameBasename></FocusAnimation>", {"x.png"}},
        {"<FocusAnimation><FrameCount>2</FrameCount><FrameBasename>a.png</FrameBasename>"
         "<FrameBasename>b.png</FrameBasename></FocusAnimation>",
         {"a.png", "a_1.png", "b.png", "b_1.png"}},
        {"<FocusAnimation><FrameCount>2</FrameCount><FrameBasename>a.png</FrameBasename>", {"a.png", "a_1.png"}},
        // Text cut off by the end of the input is never delivered as a token.
        {"<FocusAnimation><FrameCount>2</FrameCount><FrameBasename>a.png", {}},
    };
    for (const auto& c : cases) {
        // The XML is the only thing that identifies a case, so it is attached to failures inside
        // the loop.
        SCOPED_TRACE(c.xml);
        Snippet s(c.xml);
        EXPECT_EQ(vzxml::ReadFrameAnimation(s.reader(), kw::kFocusAnimation).frames, c.frames);
    }
    Snippet twelve("<StateAnimation><FrameCount>12</FrameCount><FrameBasename>x.png</FrameBasename>"
                   "</StateAnimation>");
    const QStringList frames = vzxml::ReadFrameAnimation(twelve.reader(), kw::kStateAnimation).frames;
    ASSERT_EQ(frames.size(), 12);
    // The first frame has no number, so the twelfth and last one carries 11.
    EXPECT_EQ(frames[11], "x_11.png");
    // A count from a broken file does not exhaust memory.
    talvo::test::QtMessageCapture log;
    Snippet huge("<FocusAnimation><FrameCount>2147483647</FrameCount><FrameBasename>x.png</FrameBasename>"
                 "</FocusAnimation>");
    // 2147483647 is the largest 32-bit signed number. The test sets an upper bound of 4096 frames
    // and does not fix how many are really returned, so the limit can be lowered without changing
    // it.
    EXPECT_LE(vzxml::ReadFrameAnimation(huge.reader(), kw::kFocusAnimation).frames.size(), 4096);
}

// Covers a label's text, its fonts and its states. A font has two flags that are easily confused,
// given and modified, and the document contains one font for each combination that matters.
TEST(LabelElement, ValueFontsStatesAndFlags) {
    Snippet s("<LabelWidget var=\"lt\"><ID>lbl</ID><Value><Encoding>utf8</Encoding><Text>Hi</Text></Value>"
              "<Font var=\"f\"/><FocusFont><Size>20</Size></FocusFont><TextWrap>70000</TextWrap>"
              "<SelectorState><DataValue>1</DataValue><LiteralValue>a\\nb</LiteralValue>"
              "<Font><Name>Sans</Name></Font></SelectorState><SelectorState><DataValue>1</DataValue>"
              "</SelectorState><SelectorState/><LongText>2</LongText></LabelWidget>");
    vzxml::LabelWidget label;
    vzxml::ReadLabelWidget(s.parser, label, kw::kLabelWidget);
    EXPECT_EQ(label.base.id, "lbl");
    EXPECT_EQ(label.var, "lt");
    EXPECT_EQ(label.Value.value.Encoding.value, "utf8");
    EXPECT_EQ(label.Value.value.Text.value, "Hi");
    EXPECT_TRUE(label.Font.given);
    // This Font has a var attribute and no children, so it is given but not modified. FocusFont
    // below has a Size child and must have both flags set.
    EXPECT_FALSE(label.Font.modified);
    EXPECT_EQ(label.Font.font.var, "f");
    EXPECT_TRUE(label.FocusFont.given && label.FocusFont.modified);
    EXPECT_FALSE(label.DragFont.given);
    EXPECT_TRUE(label.TextWrap.present);
    // 70000 is too large for the field and reads as 0, yet the child counts as present.
    EXPECT_EQ(label.TextWrap.value, 0);
    ASSERT_EQ(label.selectorStates.size(), 3);
    // The XML holds a backslash followed by the letter n. The reader must pass on these two
    // characters and not turn them into a line break.
    EXPECT_EQ(label.selectorStates[0].LiteralValue.value, "a\\nb");
    EXPECT_TRUE(label.selectorStates[0].Font.modified);
    // Two states have the DataValue 1. Neither replaces the other, and the empty third one is kept
    // as well.
    EXPECT_EQ(label.selectorStates[1].DataValue.value, 1);
    // LongText is a flag read from a number, so 2 counts as true.
    EXPECT_TRUE(label.LongText.present && label.LongText.value);
    // The flag is false for a LabelWidget; the group test below expects it to be true for labels
    // read from LabelElements.
    EXPECT_FALSE(label.element);
    // The one font name in this document sits in a selector state, and it still reaches the list
    // kept by the parser.
    EXPECT_EQ(s.parser.fontNames, QStringList({"Sans"}));

    const struct {
        const char* xml;
        // Whether the child elements exist decides these flags, not their text: an empty Encoding
        // counts, while plain text directly in Value sets neither.
        bool encoding;
        bool text;
    } values[] = {
        {"<Value><Encoding>e</Encoding></Value>", true, false},
        {"<Value>plain</Value>", false, false},
        {"<Value><Encoding/><Text>t</Text></Value>", true, true},
        {"<Value><Encoding>e</Encoding><Text>t</Text></Value>", true, true},
    };
    for (const auto& c : values) {
        SCOPED_TRACE(c.xml);
        Snippet v(c.xml);
        const vzxml::TextValue value = vzxml::ReadTextValue(v.reader(), kw::kValue);
        EXPECT_EQ(value.Encoding.present, c.encoding);
        EXPECT_EQ(value.Text.present, c.text);
    }
}

// An edit field keeps a complete label record inside and adds a cursor, so its common values are
// found under label.
TEST(EditTextElement, CursorDefaultsAndChildren) {
    Snippet s("<EditTextWidget var=\"et\" merge=\"false\"><Value><Text>x</Text></Value><FocusFont/>"
              "<InputWidgetMapping/><InputWidgetMapping/><Cursor><CursorURL>a.png</CursorURL>"
              "<CursorURL>b.png</CursorURL><Size><SizeW>2</SizeW></Size><Enabled>0</Enabled></Cursor>"
              "</EditTextWidget>");
    vzxml::EditTextWidget edit;
    vzxml::ReadEditTextWidget(s.parser, edit, kw::kEditTextWidget);
    EXPECT_EQ(edit.label.var, "et");
    EXPECT_FALSE(edit.label.base.merge.value);
    EXPECT_EQ(edit.label.Value.value.Text.value, "x");
    // The FocusFont element is empty and without attributes, and it must not be reported as given.
    EXPECT_FALSE(edit.label.FocusFont.given);
    // Both mappings are empty, and both are kept.
    EXPECT_EQ(edit.label.inputMappings.size(), 2);
    // CursorURL holds a single value, so the second one replaces a.png.
    EXPECT_EQ(edit.cursor.CursorURL.value.url, "b.png");
    EXPECT_EQ(edit.cursor.Size.value.first.value, 2);
    EXPECT_TRUE(edit.cursor.Enabled.present);
    EXPECT_EQ(edit.cursor.Enabled.value, 0);

    Snippet bare("<EditTextWidget/>");
    vzxml::EditTextWidget plain;
    vzxml::ReadEditTextWidget(bare.parser, plain, kw::kEditTextWidget);
    EXPECT_FALSE(plain.cursor.Enabled.present);
    // Enabled starts at 1 without being present. A missing Cursor thus means an enabled one, while
    // the explicit 0 above is stored as 0 and marked present.
    EXPECT_EQ(plain.cursor.Enabled.value, 1);
    EXPECT_FALSE(plain.cursor.CursorURL.present);
}

// A layout contains text buttons, each with optional image and label templates whose entries are
// selected by a type number. The same XML is read without and with a configuration to see its
// effect on the name of the generated input.
TEST(TextButtonElement, LayoutButtonsAndTheirTemplates) {
    const char* xml =
        "<Layout direction=\"Horizontal\"><Location><LocationX>1</LocationX>"
        "</Location><ZOrder>-1</ZOrder><Spacing><Value>4</Value></Spacing>"
        "<TextButton type=\"big\"><TextButtonID>b1</TextButtonID><ImageWidget><URL type=\"1\">a.png</URL>"
        "<URL type=\"1\">b.png</URL><URL>c.png</URL><url type=\"2\">d.png</url></ImageWidget>"
        "<LabelWidget><Font type=\"3\" var=\"fv\" skinid=\"sk\"><Size>9</Size></Font><Font><Size>1</Size></Font>"
        "</LabelWidget><StringID>STR</StringID><WidgetCallback>cb</WidgetCallback></TextButton>"
        "<TextButton/><TextButton/><layout direction=\"Vertical\"/></Layout>";
    auto config = std::make_shared<vz_xml::Configuration>();
    // Renames one user input, so that TouchPressRelease is expected as Tap when this configuration
    // is in use.
    config->setUserInputs({{"TouchPressRelease", "Tap"}});
    const struct {
        vz_xml::ConfigurationPtr config;
        // The user input expected in the mapping that the reader creates: the built-in name
        // without a configuration, the renamed one with it.
        const char* input;
    } cases[] = {{nullptr, "TouchPressRelease"}, {config, "Tap"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Snippet s(xml, c.config);
        vzxml::Layout layout;
        vzxml::ReadLayout(s.parser, layout);
        // The inner layout element in lower case has the direction Vertical, which must not
        // replace the direction of the outer Layout.
        EXPECT_EQ(layout.direction, "Horizontal");
        EXPECT_EQ(layout.Location.value.first.value, 1);
        EXPECT_TRUE(layout.ZOrder.present);
        // The Z order is unsigned here; -1 gives 0 and is still marked present.
        EXPECT_EQ(layout.ZOrder.value, 0u);
        EXPECT_EQ(layout.Spacing.value.value.value, 4);
        // The two empty TextButton elements also count, so a button needs no content to be kept.
        ASSERT_EQ(layout.textButtons.size(), 3);
        const vzxml::TextButton& b = layout.textButtons[0];
        EXPECT_EQ(b.type, "big");
        EXPECT_EQ(b.TextButtonID, "b1");
        EXPECT_EQ(b.StringID, "STR");
        EXPECT_EQ(b.WidgetCallback, "cb");
        // The type attribute is the key. Type 1 occurs twice and keeps the later b.png, and the
        // URL without a type goes under 0. The lower-case url with type 2 is not recognised, so no
        // key 2 appears.
        const auto expectedUrls = QMap<int32_t, QString>{{0, "c.png"}, {1, "b.png"}};
        EXPECT_EQ(b.ImageWidget.value.urls, expectedUrls);
        // The XML has no mapping element for this button. The one entry is created from its
        // WidgetCallback and stored with the image template.
        ASSERT_EQ(b.ImageWidget.value.image.inputMappings.size(), 1);
        const vzxml::InputWidgetMapping& press = b.ImageWidget.value.image.inputMappings[0];
        EXPECT_EQ(press.userInput.value, c.input);
        // The mapping has values although its fields are not marked present. Code that tests
        // present alone would overlook a created mapping.
        EXPECT_FALSE(press.userInput.present);
        EXPECT_FALSE(press.widgetCallback.present);
        // Only the Font with a type is stored. The one without a type is left out, unlike a URL,
        // which falls back to 0.
        ASSERT_EQ(b.LabelWidget.value.fonts.keys(), QList<int32_t>({3}));
        EXPECT_EQ(b.LabelWidget.value.fonts[3].var, "fv");
        EXPECT_EQ(b.LabelWidget.value.fonts[3].skinid, "sk");
        EXPECT_EQ(b.LabelWidget.value.fonts[3].Size.value, 9);
        EXPECT_FALSE(layout.textButtons[1].ImageWidget.present);
    }
}

// A group can contain a GroupWidget_Duplicate with its own images, labels and base. The test
// checks which values belong to the inner record, which to the outer one, and which reach both.
TEST(GroupElement, ElementsDuplicateAndMerge) {
    Snippet s("<GroupWidget var=\"g\" VAR=\"G\" merge=\"false\"><ImageElements><ID>i1</ID></ImageElements>"
              "<LabelElements><ID>l1</ID></LabelElements><ImageElements><ID>i2</ID></ImageElements>"
              "<GroupWidget_Duplicate var=\"d\" alternate-widget=\"alt\"><Location><LocationX>9</LocationX>"
              "</Location><ImageElements/><LabelElements/><Includes>a</Includes><Includes/>"
              "<Includes>c</Includes></GroupWidget_Duplicate><IgnoreTouchMovement>0</IgnoreTouchMovement>"
              "</GroupWidget>");
    vzxml::GroupWidget group;
    vzxml::ReadGroupWidget(s.parser, group);
    // Attribute names are compared with their case, so VAR does not overwrite var. The var of the
    // duplicate must not do so either.
    EXPECT_EQ(group.var, "g");
    EXPECT_TRUE(group.base.merge.present);
    EXPECT_FALSE(group.base.merge.value);
    ASSERT_EQ(group.ImageElements.size(), 2);
    EXPECT_EQ(group.ImageElements[1].base.id, "i2");
    ASSERT_EQ(group.LabelElements.size(), 1);
    EXPECT_TRUE(group.LabelElements[0].element);
    // This child follows the duplicate, so finding it shows that the outer reader continued after
    // the inner element had ended.
    EXPECT_TRUE(group.IgnoreTouchMovement.present);
    ASSERT_TRUE(group.GroupWidget_Duplicate.present);
    const vzxml::GroupWidgetDuplicate& d = group.GroupWidget_Duplicate.value;
    EXPECT_EQ(d.var, "d");
    // The empty Includes stays in the list as an empty string and keeps c at the third place.
    EXPECT_EQ(d.Includes, QStringList({"a", "", "c"}));
    // An empty ImageElements or LabelElements still adds an entry to the duplicate.
    EXPECT_EQ(d.ImageElements.size(), 1);
    ASSERT_EQ(d.LabelElements.size(), 1);
    EXPECT_TRUE(d.LabelElements[0].element);
    // Tag attributes land in both bases; the location only in the duplicate's.
    EXPECT_EQ(d.base.alternateWidget, "alt");
    EXPECT_EQ(group.base.alternateWidget, "alt");
    EXPECT_EQ(d.base.location.value.first.value, 9);
    EXPECT_FALSE(group.base.location.present);

    // Read from a theme variables file: no configuration, no crash.
    Snippet variables("<GroupWidget merge=\"tmpl\"><GroupWidget_Duplicate merge=\"false\"/></GroupWidget>");
    vzxml::GroupWidget templ;
    vzxml::ReadGroupWidget(variables.parser, templ);
    // The group's own tag says "tmpl", which is neither true nor false, and the duplicate's tag
    // says false. Both bases are expected to end up with false.
    EXPECT_FALSE(templ.base.merge.value);
    EXPECT_FALSE(templ.GroupWidget_Duplicate.value.base.merge.value);
}

// The images and labels in a draggable widget have no ID here, so they show how ids are generated.
TEST(DraggableWidgetElement, WidgetsGetIdsAndMappingsKeepOrder) {
    Snippet s("<DraggableWidget merge=\"false\"><DraggableID>dw</DraggableID><ImageWidget><Location>"
              "<LocationX>4</LocationX></Location></ImageWidget><LabelWidget/>"
              "<DragableInputWidgetMapping><UserInput>a</UserInput><DragCallbackStr>c</DragCallbackStr>"
              "</DragableInputWidgetMapping><DraggableInputWidgetMapping><UserInput>x</UserInput>"
              "</DraggableInputWidgetMapping><DragableInputWidgetMapping/></DraggableWidget>");
    vzxml::DraggableWidget dw;
    vzxml::ReadDraggableWidget(s.parser, dw);
    EXPECT_EQ(dw.DraggableID, "dw");
    // The Location belongs to the inner ImageWidget and must be stored there; the surrounding
    // widget has none of its own.
    EXPECT_FALSE(dw.Location.present);
    ASSERT_EQ(dw.imageWidgets.size(), 1);
    ASSERT_EQ(dw.labelWidgets.size(), 1);
    EXPECT_EQ(dw.imageWidgets[0].base.location.value.first.value, 4);
    // idGenerated marks an id that the reader made up, so that it can be told from one written in
    // the XML.
    EXPECT_TRUE(dw.imageWidgets[0].base.idGenerated);
    EXPECT_TRUE(dw.labelWidgets[0].base.id.startsWith("dont_use_unique_id_"));
    EXPECT_FALSE(dw.labelWidgets[0].element);
    // The XML has three mapping elements in two spellings, and two entries are expected. The
    // ASSERT protects the index used in the lines below.
    ASSERT_EQ(dw.dragInputMappings.size(), 2);
    EXPECT_EQ(dw.dragInputMappings[0].UserInput, "a");
    EXPECT_EQ(dw.dragInputMappings[0].DragCallbackStr, "c");
}

// Two documents are read: the first without an ID or Alpha and with awkward numbers, the second
// with both set, to show when the reader fills in values by itself.
TEST(ProgressBarElement, ChildrenFlagsAndGeneratedId) {
    Snippet s("<ProgressBarWidget var=\"pv\"><Value/><ProgressBarCircular>2</ProgressBarCircular>"
              "<IsScaledProgressBar>2</IsScaledProgressBar><Orientation>70000</Orientation>"
              "<IsAsymThumb>-1</IsAsymThumb><ThumbURLOffset><Left>2.5</Left></ThumbURLOffset>"
              "<ThumbURLOffset/><ProgressBarURL>bar.png</ProgressBarURL><ThumbURLSize><SizeW>3</SizeW>"
              "</ThumbURLSize><ColumnID>1</ColumnID><Value>150</Value></ProgressBarWidget>");
    vzxml::ProgressBarWidget bar;
    vzxml::ReadProgressBar(s.parser, bar, kw::kProgressBarWidget);
    EXPECT_EQ(bar.var, "pv");
    // The empty first Value is overwritten by the second. The progress value itself is not limited
    // to 100.
    EXPECT_EQ(bar.value.value, 150);
    EXPECT_TRUE(bar.base.alpha.present);
    // There is no Alpha child in this document, yet alpha is present and holds the Value of 150
    // capped at 100. In the second document the explicit Alpha of 30 has to survive the Value of 1
    // that follows it.
    EXPECT_EQ(bar.base.alpha.value, 100);
    EXPECT_TRUE(bar.circular.present && bar.circular.value);
    EXPECT_TRUE(bar.isScaledProgressBar.present);
    // Two flags get the same text with different results: 2 makes circular true, but
    // isScaledProgressBar false. The conversions must not be swapped for one another.
    EXPECT_FALSE(bar.isScaledProgressBar.value);
    EXPECT_TRUE(bar.orientation.present);
    EXPECT_EQ(bar.orientation.value, 0);
    // The field is unsigned and -1 becomes 0; the 70000 for the orientation above is also reduced
    // to 0.
    EXPECT_EQ(bar.isAsymThumb.value, 0u);
    // Offsets add up instead of replacing each other, and the empty second one counts too.
    ASSERT_EQ(bar.thumbOffsets.size(), 2);
    EXPECT_FLOAT_EQ(bar.thumbOffsets[0].left.value, 2.5f);
    EXPECT_FALSE(bar.thumbOffsets[0].right.present);
    EXPECT_EQ(bar.progressBarUrl.value.url, "bar.png");
    EXPECT_EQ(bar.thumbUrlSize.value.first.value, 3);
    EXPECT_TRUE(bar.base.idGenerated);

    Snippet alpha("<ProgressBarElements><Alpha>30</Alpha><Value>1</Value><ID>p</ID></ProgressBarElements>");
    vzxml::ProgressBarWidget element;
    vzxml::ReadProgressBar(alpha.parser, element, kw::kProgressBarElements);
    EXPECT_EQ(element.base.alpha.value, 30);
    EXPECT_EQ(element.base.id, "p");
    // An ID in the XML is used as it is and no id is generated.
    EXPECT_FALSE(element.base.idGenerated);
    EXPECT_TRUE(vzxml::IsEnd(alpha.reader(), kw::kProgressBarElements));
}

// Covers the nested Spinner with its list of frame URLs and an indicator that has no ID.
TEST(ActivityIndicatorElement, SpinnerFramesAndGeneratedId) {
    Snippet s("<ActivityIndicatorWidget alternate-widget=\"alt\"><ColumnID>2</ColumnID>"
              "<BackgroundURL>bg.png</BackgroundURL><Spinner><SpinnerURL>1.png</SpinnerURL>"
              "<SpinnerURL>2.png</SpinnerURL></Spinner><Spinner><SpinnerSize><SizeW>8</SizeW></SpinnerSize>"
              "<SpinnerURL>3.png</SpinnerURL></Spinner><OnFocusCallback/></ActivityIndicatorWidget>");
    vzxml::ActivityIndicatorWidget indicator;
    vzxml::ReadActivityIndicatorWidget(s.parser, indicator, kw::kActivityIndicatorWidget);
    EXPECT_EQ(indicator.base.alternateWidget, "alt");
    EXPECT_EQ(indicator.BackgroundURL.value.url, "bg.png");
    // The second Spinner replaces the first as a whole. The URLs 1.png and 2.png are dropped, and
    // 3.png is the single entry left.
    ASSERT_EQ(indicator.Spinner.SpinnerURL.size(), 1);
    EXPECT_EQ(indicator.Spinner.SpinnerURL[0].url, "3.png");
    EXPECT_EQ(indicator.Spinner.SpinnerSize.value.first.value, 8);
    EXPECT_TRUE(indicator.OnFocusCallback.present);
    EXPECT_TRUE(indicator.base.idGenerated);
    // The rest of a generated id is left open, so the test depends on the prefix alone.
    EXPECT_TRUE(indicator.base.id.startsWith("dont_use_unique_id_"));
}

// Truncated and malformed input: every reader returns with what it read.
TEST(ElementReaders, TruncatedAndMalformedInputEnds) {
    // Ten inputs stop in the middle of an element, several levels deep. The last two are complete
    // in length but malformed: one has an end tag that does not match, the other a stray ampersand
    // in a tag.
    const char* inputs[] = {
        "<ImageWidget><ID>a</ID><NormalURL>x.png",
        "<ImageWidget><ID>a</ID><SelectorState><FocusAnimation><FrameCount>2",
        "<LabelWidget><Value><Encoding>e",
        "<LabelWidget><ID>a</ID><SelectorState><Font>",
        "<EditTextWidget><Cursor><CursorURL>c.png</CursorURL>",
        "<Layout><TextButton><ImageWidget><URL>",
        "<GroupWidget><GroupWidget_Duplicate><LabelElements>",
        "<DraggableWidget><ImageWidget><Draggable><BoundingRect>",
        "<ProgressBarWidget><ThumbURLOffset><Left>1",
        "<ActivityIndicatorWidget><Spinner><SpinnerURL>a",
        "<ImageWidget><ID>a</ID></Mismatch><RTL>1</RTL></ImageWidget>",
        "<LabelWidget><ID>a</ID><&></LabelWidget>",
    };
    for (const char* xml : inputs) {
        SCOPED_TRACE(xml);
        Snippet s(xml);
        // A new Snippet already stands on the root's start tag, so its name can choose the reader.
        // It is copied into a string because the name of the current token changes as soon as
        // reading goes on, while the readers need it until the end.
        const QString root = s.reader().name().toString();
        if (root == "ImageWidget") {
            vzxml::ImageWidget w;
            vzxml::ReadImageWidget(s.parser, w, root);
            // The three image inputs each have the complete ID before the point where they break,
            // so it must be kept.
            EXPECT_EQ(w.base.id, "a");
        } else if (root == "LabelWidget") {
            vzxml::LabelWidget w;
            // No id is checked here, because the first label input breaks off without having one.
            vzxml::ReadLabelWidget(s.parser, w, root);
        } else if (root == "EditTextWidget") {
            vzxml::EditTextWidget w;
            vzxml::ReadEditTextWidget(s.parser, w, root);
            // CursorURL was closed before the input ended, so its value has to be in the record
            // although Cursor and the widget were never closed.
            EXPECT_EQ(w.cursor.CursorURL.value.url, "c.png");
        } else if (root == "Layout") {
            vzxml::Layout w;
            vzxml::ReadLayout(s.parser, w);
            // The button was opened but not closed, and it is still added to the layout.
            EXPECT_EQ(w.textButtons.size(), 1);
        } else if (root == "GroupWidget") {
            vzxml::GroupWidget w;
            vzxml::ReadGroupWidget(s.parser, w);
        } else if (root == "DraggableWidget") {
            vzxml::DraggableWidget w;
            vzxml::ReadDraggableWidget(s.parser, w);
        } else if (root == "ProgressBarWidget") {
            vzxml::ProgressBarWidget w;
            vzxml::ReadProgressBar(s.parser, w, root);
            // Input that ends early must not skip the last step of the reader, which generates an
            // id when none was read.
            EXPECT_TRUE(w.base.idGenerated);
        } else {
            // Taken for any root not named above, which in this table is ActivityIndicatorWidget.
            // An input with a new root needs its own branch before this one.
            vzxml::ActivityIndicatorWidget w;
            vzxml::ReadActivityIndicatorWidget(s.parser, w, root);
            EXPECT_TRUE(w.base.idGenerated);
        }
        // Applies to all inputs: the reader must have reached its end or an error, so that a
        // caller looping until then does not hang.
        EXPECT_TRUE(vzxml::Finished(s.reader()));
    }
}

}  // namespace
