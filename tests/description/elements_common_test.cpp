/*
 * Feeds short XML snippets to the readers shared by the widget elements and checks the records
 * they fill. A snippet starts on its root element; from there a test either calls one reader for
 * the whole element or steps through the tokens and calls the reader on each start tag. Many
 * record fields pair a value with a present flag, and the tests check both, since an element that
 * is missing, empty, unreadable or out of range gives different pairs. The URL and font tests also
 * check the lists the parser gathers across elements.
 */
#include <gtest/gtest.h>

#include "description/elements_common.h"
#include "description/keywords.h"
#include "description/xml_reading.h"
#include "support/qt_message_capture.h"
#include "snippet.h"

namespace {

using talvo::test::QtMessageCapture;
using talvo::test::Snippet;
namespace kw = vzxml::keyword;

// Drives the common reader as an element reader does: the element's own
// start tag, then every start tag up to its end tag.
vzxml::WidgetBase ReadBase(const QString& xml, vz_xml::ConfigurationPtr config = {}) {
    Snippet s(xml, std::move(config));
    QXmlStreamReader& r = s.reader();
    vzxml::WidgetBase base;
    // Attributes such as type and merge can stand on the widget's own tag, which the loop below
    // never visits because the reader is already on it.
    vzxml::ReadCommonWidgetAttributes(s.parser, base);
    while (vzxml::Next(r)) {
        if (vzxml::IsEnd(r, "W")) break;
        // The same record is passed each time, so later elements add to what earlier ones set or
        // replace it.
        if (r.isStartElement()) vzxml::ReadCommonWidgetAttributes(s.parser, base);
    }
    return base;
}

TEST(CommonWidgetAttributes, DefaultsThatAreNotZero) {
    const vzxml::WidgetBase base = ReadBase("<W/>");
    EXPECT_FALSE(base.alpha.present);
    // A reader of the record may use 100 and true as they are, without looking at the present
    // flag.
    EXPECT_EQ(base.alpha.value, 100);
    EXPECT_FALSE(base.merge.present);
    EXPECT_TRUE(base.merge.value);
    EXPECT_FALSE(base.zOrder.present);
    EXPECT_TRUE(base.id.isEmpty());
    EXPECT_FALSE(base.tabOrder.given);
}

// Out-of-range numbers are not wrapped: 70000 gives z-order 0 with present set, where 16-bit
// wrapping would give 4464, and an alpha of 150 becomes 100. An empty ID leaves the earlier id "a"
// in place. A type attribute is taken from NormalURL or the widget's own tag, but not from
// Location.
TEST(CommonWidgetAttributes, SingleValues) {
    const struct {
        const char* xml;
        const char* id;
        bool zPresent;
        unsigned z;
        bool alphaPresent;
        int alpha;
        const char* theme;
        const char* type;
    } cases[] = {
        {"<W><ZOrder>70000</ZOrder></W>", "", true, 0, false, 100, "", ""},
        {"<W><ZOrder>-1</ZOrder></W>", "", true, 0, false, 100, "", ""},
        {"<W><zorder>12</zorder></W>", "", true, 12, false, 100, "", ""},
        {"<W><id>a</id></W>", "a", false, 0, false, 100, "", ""},
        {"<W><Id>a</Id><ID></ID></W>", "a", false, 0, false, 100, "", ""},
        {"<W><ScrollPageID>p</ScrollPageID></W>", "p", false, 0, false, 100, "", ""},
        {"<W><Alpha theme=\"night\">40</Alpha></W>", "", false, 0, true, 40, "night", ""},
        {"<W><Alpha>150</Alpha></W>", "", false, 0, true, 100, "", ""},
        {"<W><NormalURL type=\"dev\">a.png</NormalURL></W>", "", false, 0, false, 100, "", "dev"},
        {"<W><Location type=\"dev\"/></W>", "", false, 0, false, 100, "", ""},
        // A widget's own tag counts too.
        {"<W type=\"dev\"/>", "", false, 0, false, 100, "", "dev"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        QtMessageCapture quiet;
        const vzxml::WidgetBase base = ReadBase(c.xml);
        EXPECT_EQ(base.id, c.id);
        // The table writes "nothing expected" as an empty string, so a first character other than
        // the terminator means that the flag must be set. The theme and type checks below do the
        // same.
        EXPECT_EQ(base.idGiven, *c.id != 0);
        EXPECT_EQ(base.zOrder.present, c.zPresent);
        EXPECT_EQ(base.zOrder.value, c.z);
        EXPECT_EQ(base.alpha.present, c.alphaPresent);
        EXPECT_EQ(base.alpha.value, c.alpha);
        EXPECT_EQ(base.theme.present, *c.theme != 0);
        EXPECT_EQ(base.theme.value, c.theme);
        EXPECT_EQ(base.type.present, *c.type != 0);
        EXPECT_EQ(base.type.value, c.type);
    }
}

// The widget's id and replacedId trade places depending on what stands next to AlternateID. An ID
// right after it becomes the replaced one, just as an ID before it does. With another element such
// as Size between them, the later ID wins and "alt" becomes the replaced id. An empty AlternateID
// still swaps and leaves the id empty, while one with a type attribute swaps nothing and only sets
// the type.
TEST(CommonWidgetAttributes, AlternateIdSwapsInBothOrders) {
    const struct {
        const char* xml;
        const char* id;
        const char* replaced;
        const char* type;
    } cases[] = {
        {"<W><ID>main</ID><AlternateID>alt</AlternateID></W>", "alt", "main", ""},
        {"<W><AlternateID>alt</AlternateID><ID>main</ID></W>", "alt", "main", ""},
        {"<W><AlternateID>alt</AlternateID></W>", "alt", "", ""},
        {"<W><AlternateID>alt</AlternateID><Size/><ID>main</ID></W>", "main", "alt", ""},
        {"<W><ID>main</ID><AlternateID/></W>", "", "main", ""},
        {"<W><ID>main</ID><AlternateID type=\"t\">alt</AlternateID></W>", "main", "", "t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const vzxml::WidgetBase base = ReadBase(c.xml);
        EXPECT_EQ(base.id, c.id);
        EXPECT_EQ(base.alternateId.value.replacedId, c.replaced);
        EXPECT_EQ(base.type.value, c.type);
    }
}

TEST(CommonWidgetAttributes, MergeAndAlternateWidgetAttributes) {
    auto config = std::make_shared<vz_xml::Configuration>();
    // A merge attribute may name a variable: "tmpl" is looked up here and gives false. A name that
    // is not in the map, such as "unknown", gives true with present set.
    config->renderer.mergeVariables.insert("tmpl", false);
    const struct {
        const char* xml;
        bool withConfig;
        bool present;
        bool merge;
        const char* alternateWidget;
    } cases[] = {
        {"<W merge=\"false\"/>", true, true, false, ""},
        {"<W merge=\"unknown\"/>", true, true, true, ""},
        {"<W merge=\"tmpl\"/>", true, true, false, ""},
        {"<W><Location merge=\"tmpl\"/></W>", true, true, false, ""},
        // Without a configuration (a theme variables file) only "false" counts.
        {"<W merge=\"tmpl\"/>", false, true, true, ""},
        {"<W merge=\"false\"/>", false, true, false, ""},
        {"<W Merge=\"false\" Alternate-Widget=\"x\"/>", true, false, true, ""},
        {"<W alternate-widget=\"plug.a3d\"/>", true, false, true, "plug.a3d"},
    };
    // Attribute names are matched by case, so Merge and Alternate-Widget leave the defaults.
    // Unlike type, a merge attribute on a child Location does count for the widget.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const vzxml::WidgetBase base = ReadBase(c.xml, c.withConfig ? config : nullptr);
        EXPECT_EQ(base.merge.present, c.present);
        EXPECT_EQ(base.merge.value, c.merge);
        EXPECT_EQ(base.alternateWidget, c.alternateWidget);
    }
}

TEST(CommonWidgetAttributes, BehavioursLayoutOverridesAndTabOrder) {
    const vzxml::WidgetBase base = ReadBase(
        "<W><BehaviorState var=\"bs\"><BehaviorProperty>2</BehaviorProperty>"
        "<BehaviorStateValue>10</BehaviorStateValue><BehaviorPropertyValue>90</BehaviorPropertyValue>"
        "<BehaviorInterpolation>linear</BehaviorInterpolation></BehaviorState>"
        "<BehaviorState><BehaviorStateValue>abc</BehaviorStateValue></BehaviorState>"
        "<BehaviorState><BehaviorProperty>2</BehaviorProperty></BehaviorState>"
        "<BehaviorStateInit var=\"x\"><BehaviorProperty>3</BehaviorProperty>"
        "<BehaviorStateValue>1</BehaviorStateValue></BehaviorStateInit>"
        "<LayoutOverride var=\"lo\"><ID>night</ID><RTL>1</RTL><Location><LocationX>5</LocationX></Location>"
        "</LayoutOverride><LayoutOverride><ID></ID></LayoutOverride>"
        "<TabOrder><TabV>3</TabV></TabOrder><ScaleAnchor></ScaleAnchor></W>");
    // States are grouped by their BehaviorProperty number. The second one has none and goes under
    // key 0; the first and third share key 2 and keep their document order. BehaviorStateInit
    // elements have a map of their own, so key 3 does not show up here.
    ASSERT_EQ(base.behaviorStates.keys(), QList<int32_t>({0, 2}));
    const auto& two = base.behaviorStates[2];
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].var, "bs");
    EXPECT_EQ(two[0].stateValue.value, 10);
    EXPECT_EQ(two[0].propertyValue.value, 90);
    EXPECT_EQ(two[0].interpolation.value, "linear");
    EXPECT_FALSE(two[1].stateValue.present);
    // "abc" is no number, but the element had text: present is set and the value is 0. That
    // differs from two[1], where the element is missing altogether.
    EXPECT_TRUE(base.behaviorStates[0][0].stateValue.present);
    EXPECT_EQ(base.behaviorStates[0][0].stateValue.value, 0);
    ASSERT_EQ(base.behaviorStateInits[3].size(), 1);
    EXPECT_EQ(base.behaviorStateInits[3][0].stateValue.value, 1);
    ASSERT_EQ(base.layoutOverrides.size(), 2);
    EXPECT_EQ(base.layoutOverrides[0].var, "lo");
    EXPECT_EQ(base.layoutOverrides[0].themeId.value, "night");
    EXPECT_EQ(base.layoutOverrides[0].rtl.value, 1);
    EXPECT_EQ(base.layoutOverrides[0].location.value.first.value, 5);
    EXPECT_FALSE(base.layoutOverrides[0].location.value.second.present);
    // An ID without text counts as not present, whereas the empty ScaleAnchor below is present by
    // its tag alone.
    EXPECT_FALSE(base.layoutOverrides[1].themeId.present);
    EXPECT_TRUE(base.tabOrder.given);
    EXPECT_EQ(base.tabOrder.tabV.value, "3");
    EXPECT_FALSE(base.tabOrder.tabH.present);
    EXPECT_TRUE(base.scaleAnchor.present);

    // An empty tab order replaces the earlier one with one not given.
    const vzxml::WidgetBase replaced =
        ReadBase("<W><TabOrder><TabH>1</TabH></TabOrder><TabOrder><TabH/><TabV></TabV></TabOrder></W>");
    EXPECT_FALSE(replaced.tabOrder.given);
    EXPECT_FALSE(replaced.tabOrder.tabH.present);
}

TEST(CommonWidgetAttributes, InputWidgetMapping) {
    Snippet s("<InputWidgetMapping><UserInput>TouchPress</UserInput></InputWidgetMapping>");
    const vzxml::InputWidgetMapping m = vzxml::ReadInputWidgetMapping(s.reader());
    EXPECT_EQ(m.userInput.value, "TouchPress");
    EXPECT_TRUE(m.userInput.present);
    // Only UserInput is in the snippet, so the other field must keep its unset state.
    EXPECT_FALSE(m.widgetCallback.present);
}

TEST(ImageUrlRecord, TextAttributesListsAndSkinTable) {
    Snippet s(
        "<R><NormalURL>img_icon.png</NormalURL>"
        "<FocusURL skinid=\"s1\" compression=\"\" compression_format=\"etc\" compression_quality=\"hi\">"
        "img_focus.png</FocusURL>"
        "<DragURL skinid=\"s2\">img_focus.png</DragURL><URL SKINID=\"s3\">img_icon.png</URL><URL/>"
        "<URL skinid=\"\">img_plain.png</URL></R>");
    vzxml::SkinnedUrlTable table;
    // The table has to be attached before the first URL is read, as ReadImageUrl fills it along
    // the way.
    s.parser.skinnedUrls = &table;
    QXmlStreamReader& r = s.reader();
    QVector<vzxml::ImageUrl> urls;
    while (vzxml::Next(r))
        if (r.isStartElement()) urls.append(vzxml::ReadImageUrl(s.parser));
    // The reader already stands on R, so the loop meets just the six URL elements, the empty one
    // included.
    ASSERT_EQ(urls.size(), 6);
    EXPECT_EQ(urls[0].url, "img_icon.png");
    EXPECT_FALSE(urls[0].skinned);
    EXPECT_FALSE(urls[0].compression.present);
    EXPECT_TRUE(urls[1].skinned);
    EXPECT_EQ(urls[1].skinId, "s1");
    EXPECT_EQ(urls[1].skinUrl, "img_focus.png");
    EXPECT_EQ(urls[1].url, "img_focus.png");
    // An attribute with an empty value still counts as present, for compression here and for
    // skinid in urls[5]. SKINID in capitals is not recognised, so urls[3] is not skinned.
    EXPECT_TRUE(urls[1].compression.present);
    EXPECT_EQ(urls[1].compressionFormat.value, "etc");
    EXPECT_EQ(urls[1].compressionQuality.value, "hi");
    EXPECT_FALSE(urls[3].skinned);
    EXPECT_TRUE(urls[4].url.isEmpty());
    EXPECT_TRUE(urls[5].skinned);
    // The first skin id met for a URL wins; an empty one makes no entry.
    EXPECT_EQ(table, (vzxml::SkinnedUrlTable{{"img_focus.png", "s1"}}));
    // Each URL is listed once, in the order first met, and the empty URL is left out.
    EXPECT_EQ(s.parser.imageUrls, QStringList({"img_icon.png", "img_focus.png", "img_plain.png"}));
}

TEST(ImageUrlRecord, CapitalLettersReportedPerElement) {
    QtMessageCapture log;
    Snippet s("<R><NormalURL>Img_Icon.png</NormalURL><FocusURL>Img_Icon.png</FocusURL>"
              "<DragURL>Icons/img.png</DragURL></R>");
    QXmlStreamReader& r = s.reader();
    while (vzxml::Next(r))
        if (r.isStartElement()) vzxml::ReadImageUrl(s.parser);
    // Two elements with the same URL give two messages, although the URL is listed only once
    // below. The capital in the folder name "Icons" gives none, which the total of 2 confirms.
    EXPECT_EQ(log.countContaining("HasCapitalLetter - URL is having capital letters Img_Icon.png,"), 2);
    EXPECT_EQ(log.countContaining("HasCapitalLetter"), 2);
    EXPECT_EQ(s.parser.imageUrls, QStringList({"Img_Icon.png", "Icons/img.png"}));
}

// A font counts as modified by its child elements, not by var or skinid. What counts differs by
// field: a TextAlign of 0 does, while a Size of "abc" or a Decoration of 70000 does not. Spaces
// around a number are accepted, so " 14 " is read as 14.
TEST(FontRecord, ReadsFlagsAndModified) {
    const struct {
        const char* xml;
        bool modified;
    } cases[] = {
        {"<Font/>", false},
        {"<Font var=\"f\" skinid=\"s\"/>", false},
        {"<Font><Size>abc</Size></Font>", false},
        {"<Font><TextAlign></TextAlign></Font>", false},
        {"<Font><TextAlign>0</TextAlign></Font>", true},
        {"<Font><Size> 14 </Size></Font>", true},
        {"<Font><Decoration>70000</Decoration></Font>", false},
        {"<Font><Color>255,0,0</Color></Font>", true},
        {"<Font><Name></Name></Font>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        Snippet s(c.xml);
        EXPECT_EQ(vzxml::ReadFont(s.parser, kw::kFont).isModified(), c.modified);
    }
    Snippet s("<R><Font var=\"v\" skinid=\"sk\"><Name>Sans</Name><Size> 14 </Size><TextAlign/>"
              "<TextAlignH>2</TextAlignH><Decoration>70000</Decoration><HeightRef>h</HeightRef></Font>"
              "<FocusFont><Name>Sans</Name></FocusFont><Font><Name>sans</Name><Name></Name></Font></R>");
    QXmlStreamReader& r = s.reader();
    QVector<vzxml::Font> fonts;
    while (vzxml::Next(r))
        if (r.isStartElement()) fonts.append(vzxml::ReadFont(s.parser, r.name().toString()));
    // Three entries and no more: each ReadFont call consumes its font's children, or the loop
    // would take Name and Size for fonts as well. The name is copied with toString() because the
    // reader's own view of it does not outlast the next token.
    ASSERT_EQ(fonts.size(), 3);
    const vzxml::Font& f = fonts[0];
    EXPECT_EQ(f.var, "v");
    EXPECT_EQ(f.skinid, "sk");
    EXPECT_EQ(f.Size.value, 14);
    // Given records that the tag was there, present that it had text. The empty TextAlign sets
    // only the first, TextAlignH sets both, and the missing TextAlignV sets neither.
    EXPECT_TRUE(f.TextAlignGiven);
    EXPECT_FALSE(f.TextAlign.present);
    EXPECT_TRUE(f.TextAlignHGiven && f.TextAlignH.present);
    EXPECT_EQ(f.TextAlignH.value, 2u);
    EXPECT_FALSE(f.TextAlignVGiven);
    EXPECT_TRUE(f.Decoration.present);
    // 70000 is read as 0 with present set, as for the z-order. This is the case that isModified
    // above does not count.
    EXPECT_EQ(f.Decoration.value, 0);
    // The last Name wins even when it is empty. The name list then holds that empty string and no
    // "sans", and "Sans", used by two fonts, appears once.
    EXPECT_EQ(fonts[2].Name.value, "");
    EXPECT_EQ(s.parser.fontNames, QStringList({"Sans", ""}));
}

// Enabled is read as a number: 1 and 5 switch it on, while "true" and -1 leave it off. In the row
// with an empty Enabled, the lag of 300 shows that the reader does not swallow the next sibling
// while looking for text.
TEST(Draggable, EnabledFlagAndSiblingAfterAnEmptyElement) {
    const struct {
        const char* xml;
        bool enabled;
        bool lagPresent;
        int lag;
    } cases[] = {
        {"<Draggable/>", false, false, 0},
        {"<Draggable><Enabled>1</Enabled></Draggable>", true, false, 0},
        {"<Draggable><Enabled>5</Enabled></Draggable>", true, false, 0},
        {"<Draggable><Enabled>true</Enabled></Draggable>", false, false, 0},
        {"<Draggable><Enabled>-1</Enabled></Draggable>", false, false, 0},
        {"<Draggable><Enabled/><ActivationLag>300</ActivationLag></Draggable>", false, true, 300},
        {"<Draggable><Enabled>1</Enabled><ActivationLag>x</ActivationLag></Draggable>", true, true, 0},
        // Text cut off by the end of the input is never delivered as a token.
        {"<Draggable><Enabled>1</Enabled><ActivationLag>3", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        Snippet s(c.xml);
        const vzxml::Draggable d = vzxml::ReadDraggable(s.reader());
        EXPECT_EQ(d.enabled, c.enabled);
        // A lag that cannot be read, "x" or the cut-off "3", is present with value 0, so the flag
        // alone does not promise a usable number.
        EXPECT_EQ(d.activationLag.present, c.lagPresent);
        EXPECT_EQ(d.activationLag.value, c.lag);
    }
    Snippet s("<Draggable><Directional/><RefIconWidget>icon</RefIconWidget><DragHandle>h</DragHandle>"
              "<BoundingRect><Size><SizeW>10</SizeW></Size></BoundingRect></Draggable>");
    const vzxml::Draggable d = vzxml::ReadDraggable(s.reader());
    EXPECT_TRUE(d.directional.present);
    // An empty element is present with an empty text, so the tag by itself carries meaning.
    EXPECT_TRUE(d.directional.value.isEmpty());
    EXPECT_EQ(d.refIconWidget.value, "icon");
    EXPECT_EQ(d.dragHandle.value, "h");
    ASSERT_TRUE(d.boundingRect.present);
    EXPECT_FALSE(d.boundingRect.value.location.present);
    EXPECT_EQ(d.boundingRect.value.size.value.first.value, 10);
    // The reader must be left on the closing Draggable tag, so that a caller's loop goes on with
    // the next sibling.
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), kw::kDraggable));
}

}  // namespace
