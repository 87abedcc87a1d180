/*
 * Checks the readers for scroll bars, scroll pages, custom and external widgets, graphs and a few
 * small elements by giving them XML fragments and comparing the filled records. The tests
 * concentrate on where a value ends up: in the widget, in a nested part, or in the base record
 * shared by the widget kinds. Repeated children are another theme, since some replace the earlier
 * one and others add to a list. ReadKind calls the reader that fits an element name and returns
 * the base, which lets one table of cases cover ten kinds.
 */
#include <gtest/gtest.h>

#include "description/elements_widgets.h"
#include "description/keywords.h"
#include "description/xml_reading.h"
#include "snippet.h"

namespace {

using talvo::test::Snippet;
namespace kw = vzxml::keyword;

// Reads a whole ScrollBarWidget and checks that the reader stopped on its end tag, so the tests
// that use it need to look at the record alone.
vzxml::ScrollBarWidget ScrollBar(const QString& xml) {
    Snippet s(xml);
    vzxml::ScrollBarWidget bar;
    vzxml::ParseScrollBarWidget(s.parser, bar);
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), kw::kScrollBarWidget));
    return bar;
}

// The document repeats IncrementArrow and Track and places a Haptic and a TrackHousing where they
// do not normally belong. It shows which children are found at any depth and which count only
// inside their parent.
TEST(ScrollBarElement, PartsTrackAndValues) {
    const vzxml::ScrollBarWidget bar = ScrollBar(
        "<ScrollBarWidget var=\"tmpl\" alternate-widget=\"own.so\"><ListID alternate-widget=\"child.so\">list"
        "</ListID><Unknown><Haptic>x</Haptic></Unknown><TrackHousing><ImageWidgetID>outside</ImageWidgetID>"
        "</TrackHousing><IncrementArrow><ID>first</ID></IncrementArrow>"
        "<IncrementArrow merge=\"false\"><ID>up</ID><Scaling>1</Scaling><NormalURL>up.png</NormalURL>"
        "<OnFocusCallback/><MinimumSize>50</MinimumSize><DragURL>ignored.png</DragURL></IncrementArrow>"
        "<Track><TrackHousing><ImageWidgetID>th</ImageWidgetID></TrackHousing><ThumbHousing/></Track>"
        "<Track><ThumbHousing><FocusURL>thumb.png</FocusURL></ThumbHousing></Track></ScrollBarWidget>");
    EXPECT_EQ(bar.var, "tmpl");
    // The attribute on the ListID child is the one that ends up in the bar's base, not own.so from
    // the bar's own tag.
    EXPECT_EQ(bar.base.alternateWidget, "child.so");
    EXPECT_EQ(bar.ListID.value, "list");
    EXPECT_FALSE(bar.LabelID.present);
    EXPECT_TRUE(bar.Haptic.present);
    // Haptic is found although it sits in an unknown element, and its text "x" reads as 0 with the
    // field present.
    EXPECT_EQ(bar.Haptic.value, 0);
    // The second arrow replaces the first; its tag's attributes count for
    // the bar and for the part.
    ASSERT_TRUE(bar.IncrementArrow.present);
    const vzxml::ScrollBarPart& up = bar.IncrementArrow.value;
    EXPECT_EQ(up.image.base.id, "up");
    EXPECT_FALSE(up.image.base.merge.value);
    EXPECT_FALSE(bar.base.merge.value);
    EXPECT_TRUE(up.Scaling.present);
    // Scaling has two levels, each with its own present flag: the outer one for the part's field,
    // the inner one for the number. Code that reads the number has to go through both.
    EXPECT_TRUE(up.Scaling.value.present);
    EXPECT_EQ(up.Scaling.value.value, 1);
    EXPECT_EQ(up.MinimumSize.value.value, 50);
    EXPECT_EQ(up.image.normalUrl.value.url, "up.png");
    EXPECT_TRUE(up.image.onFocusCallback.present);
    // The part stores its values in an image record, but a DragURL inside an arrow is not taken
    // over, so this field of the borrowed record stays empty.
    EXPECT_FALSE(up.image.dragUrl.present);
    EXPECT_FALSE(bar.DecrementArrow.present);
    // A second Track replaces the whole first one.
    ASSERT_TRUE(bar.Track.present);
    // The first Track held a TrackHousing with "th". It must be gone, because the second Track has
    // a ThumbHousing alone and the two are not merged.
    EXPECT_FALSE(bar.Track.value.TrackHousing.present);
    EXPECT_EQ(bar.Track.value.ThumbHousing.value.image.focusUrl.value.url, "thumb.png");

    // A housing outside a Track is no part, and an empty Track holds none.
    EXPECT_FALSE(ScrollBar("<ScrollBarWidget><TrackHousing/></ScrollBarWidget>").Track.present);
    const vzxml::ScrollBarWidget empty = ScrollBar("<ScrollBarWidget><Track/><Haptic/></ScrollBarWidget>");
    EXPECT_TRUE(empty.Track.present);
    EXPECT_FALSE(empty.Track.value.TrackHousing.present);
    EXPECT_FALSE(empty.Track.value.ThumbHousing.present);
    // Haptic comes right after the empty Track, so finding it shows that reading an empty Track
    // does not swallow its sibling.
    EXPECT_TRUE(empty.Haptic.present);
    EXPECT_TRUE(empty.var.isEmpty());
}

// A state is inserted at the position its DataValue names, measured against the states held at
// that moment. For 0, 1 and a state without a value, s0 and s1 are placed in turn, then s2 counts
// as position 0 and gives s2, s0, s1. For -1, 0, 5, s0 goes to the end of an empty list, s1 is
// inserted before it, and s2 goes to the end because 5 is beyond the two states held. The order in
// the file therefore matters as well as the values.
TEST(ScrollBarElement, SelectorStatesGoToTheirDataValuePositionWithinBounds) {
    const struct {
        QStringList dataValues;  // "" writes a state without DataValue
        QStringList order;       // the states' names after reading
    } cases[] = {
        {{"0", "1", "2"}, {"s0", "s1", "s2"}},
        {{"0", "1", ""}, {"s2", "s0", "s1"}},
        {{"0", "0"}, {"s1", "s0"}},
        // Positions outside the states read so far go to the end.
        {{"-1", "0", "5"}, {"s1", "s0", "s2"}},
        {{"3", "1"}, {"s0", "s1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataValues.join(',').toStdString());
        QString xml = "<DecrementArrow>";
        for (int i = 0; i < c.dataValues.size(); ++i) {
            xml += "<SelectorState>";
            if (!c.dataValues[i].isEmpty()) xml += "<DataValue>" + c.dataValues[i] + "</DataValue>";
            // The state's number in the XML is written into its URL, which gives the state a name
            // by which its final position can be recognised.
            xml += QString("<NormalURL>s%1</NormalURL></SelectorState>").arg(i);
        }
        Snippet s(xml + "</DecrementArrow>");
        const vzxml::ScrollBarPart part = vzxml::ReadScrollBarPart(s.parser, kw::kDecrementArrow);
        EXPECT_TRUE(vzxml::IsEnd(s.reader(), kw::kDecrementArrow));
        QStringList order;
        // Collecting the URLs in stored order turns the vector of states into a list that one
        // comparison can check, including its length.
        for (const auto& state : part.image.selectorStates) order << state.normalUrl.value.url;
        EXPECT_EQ(order, c.order);
    }
}

// A ScrollPageWidget holds PageWidget children that have ids and attributes of their own, so the
// test checks which of these stay with the page and which reach the outer widget.
TEST(ScrollPageElement, PagesNumbersAndIds) {
    Snippet s("<ScrollPageWidget alternate-widget=\"own.so\"><ScrollPageID>pages</ScrollPageID>"
              "<InitialPage>-1</InitialPage><MinPageCount>70000</MinPageCount><MaxPageCount>4</MaxPageCount>"
              "<PageWidget alternate-widget=\"page.so\"><ID>p1</ID><IncludeScreen>A</IncludeScreen>"
              "<PageIndex>3</PageIndex></PageWidget><PageWidget><ID>p2</ID></PageWidget>"
              "<PageWidget><IncludeScreen>C</IncludeScreen></PageWidget><Orientation>1</Orientation>"
              "</ScrollPageWidget>");
    vzxml::ScrollPageWidget pages;
    vzxml::ParseScrollPageWidget(s.parser, pages);
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), kw::kScrollPageWidget));
    // The base id comes from ScrollPageID; the ids p1 and p2 of the pages must not overwrite it.
    EXPECT_EQ(pages.base.id, "pages");
    // Unlike the id, the attribute on a PageWidget tag does reach the base of the surrounding
    // widget.
    EXPECT_EQ(pages.base.alternateWidget, "page.so");
    // These counts are plain numbers without a present flag. Both -1 and 70000 must become 0, so a
    // rejected value cannot be told from a real 0 afterwards.
    EXPECT_EQ(pages.InitialPage, 0);
    EXPECT_EQ(pages.MinPageCount, 0);
    EXPECT_EQ(pages.MaxPageCount, 4);
    EXPECT_FALSE(pages.CircularScroll.present);
    EXPECT_EQ(pages.Orientation.value, 1);
    ASSERT_EQ(pages.pages.size(), 3);
    EXPECT_EQ(pages.pages[0].ID, "p1");
    EXPECT_EQ(pages.pages[0].IncludeScreen, "A");
    EXPECT_EQ(pages.pages[0].PageIndex, 3u);
    // A page without IncludeScreen keeps its place with an empty name, so the third page is still
    // found at index 2.
    EXPECT_TRUE(pages.pages[1].IncludeScreen.isEmpty());
    EXPECT_EQ(pages.pages[2].IncludeScreen, "C");

    // CircularScroll is missing from the first document, where it must be absent, so a second
    // document is needed to see it set.
    Snippet circular("<ScrollPageWidget><CircularScroll>1</CircularScroll></ScrollPageWidget>");
    vzxml::ScrollPageWidget other;
    vzxml::ParseScrollPageWidget(circular.parser, other);
    EXPECT_TRUE(other.CircularScroll.present);
    EXPECT_EQ(other.CircularScroll.value, 1u);
}

// Unwraps the optional names for a comparison with a plain list. An absent entry fails the check
// but is still added, so the length of the result matches the input.
QStringList Names(const QVector<vzxml::Optional<QString>>& names) {
    QStringList out;
    for (const auto& n : names) {
        EXPECT_TRUE(n.present);
        out << n.value;
    }
    return out;
}

// Both readers fill the same record type from the same children, and the difference lies in what
// they pick up. The A3dWidget takes AlternateURL, the box and UseRuntimeOverride but not
// CallbackAnimation; the CustomWidget does the reverse. A field being in the record therefore does
// not mean that it is filled for both kinds.
TEST(CustomElements, A3dAndCustomWidgetsReadTheirOwnChildren) {
    const QString children =
        "<AnimationName>a</AnimationName><AnimationName/><AnimationName>c</AnimationName>"
        "<URL>lib3d</URL><AlternateURL>alt</AlternateURL><BoxSize><SizeW>4</SizeW></BoxSize>"
        "<BoxLocation><LocationY>2</LocationY></BoxLocation><UseRuntimeOverride>-1</UseRuntimeOverride>"
        "<CallbackAnimation>cb</CallbackAnimation><Configuration>conf</Configuration>";
    Snippet a3d("<A3dWidget>" + children + "</A3dWidget>");
    vzxml::CustomWidget scene;
    vzxml::ParseA3dWidget(a3d.parser, scene);
    EXPECT_TRUE(vzxml::IsEnd(a3d.reader(), kw::kA3dWidget));
    // The empty AnimationName in the middle is kept as an empty string, so the names after it hold
    // their positions.
    EXPECT_EQ(Names(scene.AnimationName), QStringList({"a", "", "c"}));
    EXPECT_EQ(scene.URL.value.url, "lib3d");
    EXPECT_EQ(scene.AlternateURL.value.url, "alt");
    EXPECT_EQ(scene.BoxSize.value.first.value, 4);
    // The box fields are pairs with the horizontal value first, so LocationY arrives in second.
    EXPECT_EQ(scene.BoxLocation.value.second.value, 2);
    EXPECT_TRUE(scene.UseRuntimeOverride.present);
    // The field is unsigned, and -1 must give 0 and not wrap to a huge number.
    EXPECT_EQ(scene.UseRuntimeOverride.value, 0u);
    EXPECT_TRUE(scene.CallbackAnimation.isEmpty());
    EXPECT_EQ(scene.Configuration.value, "conf");

    Snippet custom("<CustomWidget>" + children + "</CustomWidget>");
    vzxml::CustomWidget drawn;
    vzxml::ParseCustomWidget(custom.parser, drawn);
    EXPECT_EQ(Names(drawn.AnimationName), QStringList({"a", "", "c"}));
    EXPECT_EQ(drawn.CallbackAnimation, QStringList({"cb"}));
    EXPECT_FALSE(drawn.AlternateURL.present);
    EXPECT_FALSE(drawn.BoxSize.present);
    EXPECT_FALSE(drawn.BoxLocation.present);
    EXPECT_FALSE(drawn.UseRuntimeOverride.present);
}

// SceneItem elements have children with the same names as the widget itself, such as ID, URL and
// AnimationName. Each item's values must stay in its own record, or s2 would replace ext and u1
// could be taken for the widget's URL.
TEST(CustomElements, ExternalWidgetKeepsSceneItemsApart) {
    Snippet s("<ExternalWidget type=\"attr\"><ID>ext</ID><SceneItem><ID>s1</ID><URL>u1</URL></SceneItem>"
              "<SceneItem><ID>s2</ID><AnimationName>n</AnimationName></SceneItem><URL>own</URL>"
              "<type>child</type><Datatype>d</Datatype><AnimationName>m</AnimationName></ExternalWidget>");
    vzxml::ExternalWidget ext;
    vzxml::ParseExternalWidget(s.parser, ext);
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), kw::kExternalWidget));
    EXPECT_EQ(ext.base.id, "ext");
    EXPECT_EQ(ext.URL.value.url, "own");
    // The word type is used twice in this element: the child's text goes to the widget's own field
    // and the attribute goes to the base, so neither overwrites the other.
    EXPECT_EQ(ext.type, "child");
    EXPECT_EQ(ext.base.type.value, "attr");
    EXPECT_EQ(ext.Datatype.value, "d");
    EXPECT_EQ(Names(ext.AnimationName), QStringList({"m"}));
    ASSERT_EQ(ext.sceneItems.size(), 2);
    EXPECT_EQ(ext.sceneItems[0].base.id, "s1");
    EXPECT_EQ(ext.sceneItems[0].URL.value.url, "u1");
    EXPECT_EQ(ext.sceneItems[1].base.id, "s2");
    EXPECT_EQ(Names(ext.sceneItems[1].AnimationName), QStringList({"n"}));
}

// The base of the record each kind's reader fills, after reading xml.
vzxml::WidgetBase ReadKind(const QString& kind, const QString& xml) {
    Snippet s(xml);
    vzxml::XmlParser& p = s.parser;
    // A kind without a branch below leaves this default base and a reader that has not moved,
    // which the end tag check then reports. A new kind in the table needs a branch here too.
    vzxml::WidgetBase base;
    if (kind == kw::kCustomWidget) {
        vzxml::CustomWidget w;
        vzxml::ParseCustomWidget(p, w);
        // The widget record exists only within its branch, so the base is copied out before the
        // record goes away.
        base = w.base;
    } else if (kind == kw::kA3dWidget) {
        vzxml::CustomWidget w;
        vzxml::ParseA3dWidget(p, w);
        base = w.base;
    } else if (kind == kw::kExternalWidget) {
        vzxml::ExternalWidget w;
        vzxml::ParseExternalWidget(p, w);
        base = w.base;
    } else if (kind == kw::kAdasWidget) {
        vzxml::AdasWidget w;
        // The readers for AdasWidget, BlurWidget, GraphWidget and ProjectionWidget also take the
        // element name; the others in this chain are called without it.
        vzxml::ParseAdasWidget(p, w, kind);
        base = w.base;
    } else if (kind == kw::kBlurWidget) {
        vzxml::BlurWidget w;
        vzxml::ParseBlurWidget(p, w, kind);
        base = w.base;
    } else if (kind == kw::kDriveTubeWidget) {
        vzxml::DriveTubeWidget w;
        vzxml::ParseDriveTubeWidget(p, w);
        base = w.base;
    } else if (kind == kw::kGraphWidget) {
        vzxml::GraphWidget w;
        vzxml::ParseGraphWidget(p, w, kind);
        base = w.base;
    } else if (kind == kw::kRVCGuideLinesWidget) {
        vzxml::RVCGuideLinesWidget w;
        vzxml::ParseRVCGuideLinesWidget(p, w);
        base = w.base;
    } else if (kind == kw::kCustomDrawingWidget) {
        vzxml::CustomDrawingWidget w;
        vzxml::ParseCustomDrawingWidget(p, w);
        base = w.base;
    } else if (kind == kw::kProjectionWidget) {
        vzxml::ProjectionWidget w;
        vzxml::ReadProjectionWidget(p, w, kind);
        base = w.base;
    }
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), kind));
    return base;
}

TEST(CustomElements, AlternateWidgetOnTheOwnTagCountsOnlyForReadersThatExamineIt) {
    const struct {
        QString kind;
        // True for the three kinds whose reader also looks at the attributes of the start tag it
        // is called on.
        bool ownTagRead;
    } cases[] = {
        {kw::kCustomWidget, true},      {kw::kA3dWidget, true},   {kw::kExternalWidget, true},
        {kw::kAdasWidget, false},       {kw::kBlurWidget, false}, {kw::kDriveTubeWidget, false},
        {kw::kGraphWidget, false},      {kw::kRVCGuideLinesWidget, false},
        {kw::kCustomDrawingWidget, false}, {kw::kProjectionWidget, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const QString open = "<" + c.kind + " alternate-widget=\"own.so\">";
        const QString close = "</" + c.kind + ">";
        // The only child carries no attribute, so any alternate widget in the result must come
        // from the widget's own tag.
        const vzxml::WidgetBase own = ReadKind(c.kind, open + "<ID>w</ID>" + close);
        // For the kinds that skip their own tag the value has to be empty, although the XML holds
        // own.so.
        EXPECT_EQ(own.alternateWidget, c.ownTagRead ? "own.so" : "");
        EXPECT_EQ(own.id, "w");
        // Here a child has the attribute as well. It is expected to win for all ten kinds, so
        // where the own tag is read, the child's later value replaces own.so.
        const vzxml::WidgetBase child =
            ReadKind(c.kind, open + "<Location alternate-widget=\"child.so\"/>" + close);
        EXPECT_EQ(child.alternateWidget, "child.so");
    }
}

// Covers the nesting of axis scales and lines in a graph, and the values of numbers that are empty
// or unreadable.
TEST(GraphElement, AxesLinesAndUnspacedChildren) {
    Snippet s("<GraphWidget><BackgroundColor>1,2,3</BackgroundColor><Width>9</Width>"
              "<Axis><AxisX><IntervalMinor>2.5</IntervalMinor><IntervalMajor>x</IntervalMajor>"
              "<GridMinorColor>4,5,6</GridMinorColor><ValueMin/></AxisX></Axis>"
              "<GraphLine><ColorSchemeURL>scheme</ColorSchemeURL><Width>2</Width></GraphLine>"
              "<DottedLine><Width>1</Width></DottedLine><DottedLine><Color>7,8,9</Color><GapSize>3</GapSize>"
              "</DottedLine></GraphWidget>");
    vzxml::GraphWidget graph;
    vzxml::ParseGraphWidget(s.parser, graph, kw::kGraphWidget);
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), kw::kGraphWidget));
    EXPECT_EQ(graph.BackgroundColor.value, "1,2,3");
    ASSERT_TRUE(graph.Axis.present);
    ASSERT_TRUE(graph.Axis.value.AxisX.present);
    EXPECT_FALSE(graph.Axis.value.AxisY.present);
    const vzxml::AxisScale& x = graph.Axis.value.AxisX.value;
    EXPECT_FLOAT_EQ(x.IntervalMinor.value, 2.5f);
    EXPECT_TRUE(x.IntervalMajor.present);
    // The text "x" is no number; the field is present with 0, just as for the empty ValueMin
    // below.
    EXPECT_EQ(x.IntervalMajor.value, 0.0f);
    EXPECT_EQ(x.GridMinorColor.value, "4,5,6");
    EXPECT_TRUE(x.ValueMin.present);
    EXPECT_EQ(x.ValueMin.value, 0);
    EXPECT_EQ(graph.GraphLine.value.ColorSchemeURL.value, "scheme");
    // There is also a Width of 9 directly under the graph. The line must keep the 2 from its own
    // element.
    EXPECT_EQ(graph.GraphLine.value.Width.value, 2);
    // The second dotted line replaces the first.
    EXPECT_FALSE(graph.DottedLine.value.Width.present);
    EXPECT_EQ(graph.DottedLine.value.Color.value, "7,8,9");
    EXPECT_EQ(graph.DottedLine.value.GapSize.value, 3);

    Snippet empty("<GraphWidget><Axis/></GraphWidget>");
    vzxml::GraphWidget bare;
    vzxml::ParseGraphWidget(empty.parser, bare, kw::kGraphWidget);
    // An empty Axis is recorded as present with neither scale, so code that uses it has to check
    // AxisX and AxisY separately.
    EXPECT_TRUE(bare.Axis.present);
    EXPECT_FALSE(bare.Axis.value.AxisX.present);
    EXPECT_FALSE(bare.Axis.value.AxisY.present);
}

// These elements have few fields, so one short document each is enough to cover missing, empty and
// repeated children.
TEST(SmallElements, DriveTubeGuideLinesDrawingAndBlur) {
    Snippet tube("<DriveTubeWidget><InnerColor>1,2,3</InnerColor><OuterColor/></DriveTubeWidget>");
    vzxml::DriveTubeWidget t;
    vzxml::ParseDriveTubeWidget(tube.parser, t);
    EXPECT_EQ(t.InnerColor.value, "1,2,3");
    EXPECT_TRUE(t.OuterColor.present);
    // An empty colour is present with empty text, in contrast to the two fields below, which are
    // missing from the XML.
    EXPECT_TRUE(t.OuterColor.value.isEmpty());
    EXPECT_FALSE(t.TargetWidget.present);
    EXPECT_FALSE(t.GuidelinesColor.present);

    Snippet guide("<RVCGuideLinesWidget><URL>a</URL><URL>b</URL></RVCGuideLinesWidget>");
    vzxml::RVCGuideLinesWidget g;
    vzxml::ParseRVCGuideLinesWidget(guide.parser, g);
    EXPECT_EQ(g.URL.value.url, "b");

    Snippet drawing("<CustomDrawingWidget><InputWidgetMapping><UserInput>1</UserInput><WidgetCallback>a"
                    "</WidgetCallback></InputWidgetMapping><InputWidgetMapping><UserInput>2</UserInput>"
                    "</InputWidgetMapping></CustomDrawingWidget>");
    vzxml::CustomDrawingWidget d;
    vzxml::ParseCustomDrawingWidget(drawing.parser, d);
    // Mappings add up, in file order, while the repeated URL of the guide lines above keeps just
    // the last one.
    ASSERT_EQ(d.InputWidgetMapping.size(), 2);
    EXPECT_EQ(d.InputWidgetMapping[0].userInput.value, "1");
    EXPECT_EQ(d.InputWidgetMapping[0].widgetCallback.value, "a");
    EXPECT_EQ(d.InputWidgetMapping[1].userInput.value, "2");

    Snippet blur("<BlurWidget><Deviation>1.5</Deviation><URL>blur</URL></BlurWidget>");
    vzxml::BlurWidget b;
    vzxml::ParseBlurWidget(blur.parser, b, kw::kBlurWidget);
    EXPECT_FLOAT_EQ(b.Deviation.value, 1.5f);
    EXPECT_EQ(b.URL.value.url, "blur");
    // The self-closed form has no children at all; the reader has to return from it and leave the
    // fields absent.
    Snippet plain("<BlurWidget/>");
    vzxml::BlurWidget none;
    vzxml::ParseBlurWidget(plain.parser, none, kw::kBlurWidget);
    EXPECT_FALSE(none.Deviation.present);
}

}  // namespace
