/*
 * Fills scroll bar, scroll page, animated, scene, graph and drawing widget records from the XML
 * stream. A parse function walks its element, lets ReadCommonWidgetAttributes handle what widgets
 * share, and then matches the remaining child names, calling further readers for nested elements
 * such as tracks, pages and axes. The functions move one shared stream reader, so where each
 * leaves it decides what the walk sees next. WalkWidgetFromStart and WalkWidget hold the two forms
 * of the widget loop, which differ in whether the widget's own start tag is examined. Readers that
 * consume a token beyond the text must be paired with a callback that returns true.
 */
#include "description/elements_common.h"
#include "description/elements_widgets.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace vzxml {

using namespace keyword;

namespace {

// A scroll-bar part's value children: the text token, then one more token.
QString PartText(QXmlStreamReader& r) {
    // For an empty child the text step lands on the end tag and the next step on what follows it,
    // so callbacks return true after this call to keep a directly following sibling.
    QString text = ReadText(r);
    Next(r);
    return text;
}

// The result is present even when the text is no number; its value is then 0.
Optional<int32_t> PartInt(QXmlStreamReader& r) {
    Optional<int32_t> value;
    value.set(PartText(r).toInt());
    return value;
}

// A selector state goes before the state now at its DataValue position; a
// position outside the states read so far puts it at the end.
void InsertSelectorState(QVector<ImageSelectorState>& states, ImageSelectorState state) {
    // A state without a DataValue counts as position 0 and goes to the front. States read as 2, 0,
    // 1 end up in order: 2 lies outside the empty list and is appended, 0 goes before it, and 1
    // goes between them. This is placement and not a sort: 2, 1, 0 ends as 0, 2, 1.
    const int32_t position = state.dataValue.present ? state.dataValue.value : 0;
    if (position < 0 || position > states.size())
        states.append(std::move(state));
    else
        states.insert(position, std::move(state));
}

}  // namespace

// ListID is stored in a field of its own here, whereas the list readers put it in base.id. The
// nested part readers leave the reader on the end tag of their part, and the walk moves on from
// there.
void ParseScrollBarWidget(XmlParser& parser, ScrollBarWidget& record) {
    QXmlStreamReader& r = parser.reader;
    // Read before the walk, because the attributes are gone once the reader leaves the start tag.
    record.var = Attribute(r, kvar);
    WalkElement(r, kScrollBarWidget, [&] {
        ReadCommonWidgetAttributes(parser, record.base);
        // The common reader may have moved past the start tag, so the token is tested again before
        // its name is taken.
        if (!r.isStartElement()) return;
        const QStringRef child = r.name();
        if (NameIs(child, kListID))
            record.ListID.set(ReadText(r));
        else if (NameIs(child, kLabelID))
            record.LabelID.set(ReadText(r));
        else if (NameIs(child, kTrack))
            record.Track.set(ParseTrack(parser));
        else if (NameIs(child, kIncrementArrow))
            record.IncrementArrow.set(ReadScrollBarPart(parser, kIncrementArrow));
        else if (NameIs(child, kDecrementArrow))
            record.DecrementArrow.set(ReadScrollBarPart(parser, kDecrementArrow));
        else if (NameIs(child, kHaptic))
            record.Haptic.set(ReadInt(r));
    });
}

// The walk begins on the Track tag itself, which matches neither name and is stepped over.
Track ParseTrack(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    Track track;
    WalkElementFromStart(r, kTrack, [&] {
        if (NameIs(r.name(), kTrackHousing))
            track.TrackHousing.set(ReadScrollBarPart(parser, kTrackHousing));
        else if (NameIs(r.name(), kThumbHousing))
            track.ThumbHousing.set(ReadScrollBarPart(parser, kThumbHousing));
        // A part reader stops on the end tag of its part, so one more token is right after a match
        // as well as after an unknown name.
        return false;
    });
    return track;
}

// Serves the arrows and the two track housings. The name must be that of the element the reader
// stands on, since the walk looks for its end tag.
ScrollBarPart ReadScrollBarPart(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    ScrollBarPart part;
    // An alias into part, so what is stored through image is returned with it; no copy back is
    // needed.
    ImageWidget& image = part.image;
    WalkElementFromStart(r, name, [&] {
        ReadCommonWidgetAttributes(parser, image.base);
        if (!r.isStartElement()) return false;
        const QStringRef child = r.name();
        // This child and the next three use PartText or PartInt, which have already read the token
        // after the text, so they return true. The children further down do not take that extra
        // token and share the false return at the end.
        if (NameIs(child, kImageWidgetID)) {
            part.ImageWidgetID.set(PartText(r));
            return true;
        }
        if (NameIs(child, kScaling)) {
            part.Scaling.set(PartInt(r));
            return true;
        }
        if (NameIs(child, kMinimumSize)) {
            part.MinimumSize.set(PartInt(r));
            return true;
        }
        if (NameIs(child, kOnFocusCallback)) {
            image.onFocusCallback.set(PartText(r));
            return true;
        }
        if (NameIs(child, kNormalURL))
            image.normalUrl.set(ReadImageUrl(parser));
        else if (NameIs(child, kFocusURL))
            image.focusUrl.set(ReadImageUrl(parser));
        else if (NameIs(child, kInputWidgetMapping))
            image.inputMappings.append(ReadInputWidgetMapping(r));
        else if (NameIs(child, kSelectorState))
            InsertSelectorState(image.selectorStates, ReadImageSelectorState(parser));
        // Read or not, one more token.
        return false;
    });
    return part;
}

// Pages are kept in document order; PageIndex is stored with each page but does not place it.
// Repeated PageWidget elements add pages.
void ParseScrollPageWidget(XmlParser& parser, ScrollPageWidget& record) {
    QXmlStreamReader& r = parser.reader;
    WalkElement(r, kScrollPageWidget, [&] {
        ReadCommonWidgetAttributes(parser, record.base);
        if (!r.isStartElement()) return;
        const QStringRef child = r.name();
        if (NameIs(child, kInitialPage))
            record.InitialPage = ReadUShort(r);
        else if (NameIs(child, kMinPageCount))
            record.MinPageCount = ReadUShort(r);
        else if (NameIs(child, kMaxPageCount))
            record.MaxPageCount = ReadUShort(r);
        else if (NameIs(child, kCircularScroll))
            record.CircularScroll.set(ReadUShort(r));
        else if (NameIs(child, kPageWidget))
            record.pages.append(ParsePageWidget(r));
        else if (NameIs(child, kOrientation))
            record.Orientation.set(ReadUShort(r));
    });
}

// Each field is assigned only when its child is met, so a missing child leaves the value
// PageWidget starts with.
PageWidget ParsePageWidget(QXmlStreamReader& r) {
    PageWidget page;
    WalkElement(r, kPageWidget, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kID))
            page.ID = ReadText(r);
        else if (NameIs(child, kIncludeScreen))
            page.IncludeScreen = ReadText(r);
        else if (NameIs(child, kPageIndex))
            page.PageIndex = ReadUShort(r);
    });
    return page;
}

namespace {

// The children that A3dWidget and CustomWidget elements share; true when
// the current start tag was one of them.
bool ReadAnimatedChild(XmlParser& parser, CustomWidget& record) {
    // The name is compared before any reading, so a false return leaves the reader on the same
    // start tag for the caller's own tests.
    QXmlStreamReader& r = parser.reader;
    const QStringRef child = r.name();
    if (NameIs(child, kAnimationName))
        record.AnimationName.append(ReadNamedText(r, kAnimationName));
    else if (NameIs(child, kURL))
        record.URL.set(ReadImageUrl(parser));
    else if (NameIs(child, kConfiguration))
        record.Configuration.set(ReadText(r));
    else
        return false;
    return true;
}

// The loop of the widgets that examine their own start tag first: every
// start tag goes to the common reader, then to readChild.
template <typename ReadChild>
void WalkWidgetFromStart(XmlParser& parser, WidgetBase& base, const QString& name, ReadChild readChild) {
    // The common reader is also given the widget's own start tag, before any child. readChild then
    // sees the widget's own name too, so a callback must not match it: a callback that did would
    // treat the widget as its own child.
    QXmlStreamReader& r = parser.reader;
    WalkElementFromStart(r, name, [&] {
        ReadCommonWidgetAttributes(parser, base);
        if (r.isStartElement()) readChild(r.name());
        // The child readers used with this loop stop on the text or on the end tag, so the walk
        // has to read the next token itself.
        return false;
    });
}

// The loop of the widgets that never examine their own start tag.
template <typename ReadChild>
void WalkWidget(XmlParser& parser, WidgetBase& base, const QString& name, ReadChild readChild) {
    // The callback returns nothing, so the loop alone moves between children. A readChild passed
    // here must not read a token beyond its child, or a sibling could be missed.
    QXmlStreamReader& r = parser.reader;
    WalkElement(r, name, [&] {
        ReadCommonWidgetAttributes(parser, base);
        if (r.isStartElement()) readChild(r.name());
    });
}

}  // namespace

void ParseA3dWidget(XmlParser& parser, CustomWidget& record) {
    QXmlStreamReader& r = parser.reader;
    WalkWidgetFromStart(parser, record.base, kA3dWidget, [&](const QStringRef& child) {
        // Leaves at once after a match: the reader has moved by then, and child still refers to
        // the name of the earlier tag.
        if (ReadAnimatedChild(parser, record)) return;
        if (NameIs(child, kBoxSize))
            record.BoxSize.set(ReadSize(r, kBoxSize));
        else if (NameIs(child, kBoxLocation))
            record.BoxLocation.set(ReadLocation(r, kBoxLocation));
        else if (NameIs(child, kUseRuntimeOverride))
            record.UseRuntimeOverride.set(ReadUInt(r));
        else if (NameIs(child, kAlternateURL))
            record.AlternateURL.set(ReadImageUrl(parser));
    });
}

void ParseCustomWidget(XmlParser& parser, CustomWidget& record) {
    QXmlStreamReader& r = parser.reader;
    WalkWidgetFromStart(parser, record.base, kCustomWidget, [&](const QStringRef& child) {
        if (ReadAnimatedChild(parser, record)) return;
        // Callback animations are collected from repeated elements, and ReadText is enough here
        // since the walk itself carries on to the end tag.
        if (NameIs(child, kCallbackAnimation)) record.CallbackAnimation.append(ReadText(r));
    });
}

// May hold several scene items, kept in document order, besides a URL and animation names of its
// own. Names inside a SceneItem go to that item, because ParseSceneItem consumes the element
// before this walk continues.
void ParseExternalWidget(XmlParser& parser, ExternalWidget& record) {
    QXmlStreamReader& r = parser.reader;
    WalkWidgetFromStart(parser, record.base, kExternalWidget, [&](const QStringRef& child) {
        if (NameIs(child, kSceneItem)) {
            SceneItem item;
            // Called with the reader still on the SceneItem start tag, so that the item's walk can
            // give this tag to the common reader.
            ParseSceneItem(parser, item);
            record.sceneItems.append(std::move(item));
        } else if (NameIs(child, kURL)) {
            record.URL.set(ReadImageUrl(parser));
        } else if (NameIs(child, ktype)) {
            record.type = ReadText(r);
        } else if (NameIs(child, kDatatype)) {
            record.Datatype.set(ReadText(r));
        } else if (NameIs(child, kAnimationName)) {
            record.AnimationName.append(ReadNamedText(r, kAnimationName));
        }
    });
}

// Its callback does not match SceneItem, so the item's own start tag, which the walk examines
// first, does not start another item.
void ParseSceneItem(XmlParser& parser, SceneItem& item) {
    QXmlStreamReader& r = parser.reader;
    WalkWidgetFromStart(parser, item.base, kSceneItem, [&](const QStringRef& child) {
        if (NameIs(child, kAnimationName))
            item.AnimationName.append(ReadNamedText(r, kAnimationName));
        else if (NameIs(child, kURL))
            item.URL.set(ReadImageUrl(parser));
    });
}

// The caller passes the element name, so the same fields can be read under different tags; it must
// be the tag the reader stands on.
void ParseAdasWidget(XmlParser& parser, AdasWidget& record, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    WalkWidget(parser, record.base, name, [&](const QStringRef& child) {
        if (NameIs(child, kMaxActorInstances))
            record.MaxActorInstances.set(ReadInt(r));
        else if (NameIs(child, kMaxTCBInstances))
            record.MaxTCBInstances.set(ReadInt(r));
        else if (NameIs(child, kUncategObjAnimDuration))
            record.UncategObjAnimDuration.set(ReadInt(r));
        else if (NameIs(child, kURL))
            record.URL.set(ReadImageUrl(parser));
    });
}

// Takes the text and then skips everything up to the end tag of name, so nested content after the
// text is not seen by the caller's walk. For an empty element ReadText has already reached the end
// tag and the loop does not run. The Finished test ends the loop when the document stops before
// that tag.
Optional<QString> ReadNamedText(QXmlStreamReader& r, const QString& name) {
    Optional<QString> text;
    text.set(ReadText(r));
    while (!Finished(r) && !IsEnd(r, name)) Next(r);
    return text;
}

// Axis, GraphLine and DottedLine are read by walks of their own, so a Width inside one of the
// lines goes to that line and never reaches this callback.
void ParseGraphWidget(XmlParser& parser, GraphWidget& record, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    WalkWidget(parser, record.base, name, [&](const QStringRef& child) {
        if (NameIs(child, kBackgroundColor))
            record.BackgroundColor.set(ReadText(r));
        else if (NameIs(child, kAxis))
            record.Axis.set(ParseAxis(r, kAxis));
        else if (NameIs(child, kGraphLine))
            record.GraphLine.set(ParseGraphLine(r));
        else if (NameIs(child, kDottedLine))
            record.DottedLine.set(ParseDottedLine(r));
    });
}

Axis ParseAxis(QXmlStreamReader& r, const QString& name) {
    Axis axis;
    WalkElement(r, name, [&] {
        if (NameIs(r.name(), kAxisX)) {
            // ParseAxisScale examines the current token first. This step takes it inside the axis,
            // so a first child written directly after the start tag is still examined.
            Next(r);
            axis.AxisX.set(ParseAxisScale(r, kAxisX));
        } else if (NameIs(r.name(), kAxisY)) {
            Next(r);
            axis.AxisY.set(ParseAxisScale(r, kAxisY));
        }
    });
    return axis;
}

// Shared by both axes; name tells which end tag closes the walk. The three helpers pair a read
// with one more token, which is why a matched child returns true. For an IntervalMinor of 5,
// ReadFloat takes the 5, Next reaches the end tag, and the walk goes on from there without another
// step.
AxisScale ParseAxisScale(QXmlStreamReader& r, const QString& name) {
    AxisScale scale;
    // The helpers take the field by reference and write straight into scale, which outlives the
    // walk.
    auto number = [&r](Optional<float>& field) {
        field.set(ReadFloat(r));
        Next(r);
    };
    auto integer = [&r](Optional<int32_t>& field) {
        field.set(ReadInt(r));
        Next(r);
    };
    auto text = [&r](Optional<QString>& field) {
        field.set(ReadText(r));
        Next(r);
    };
    WalkElementFromStart(r, name, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kIntervalMinor))
            number(scale.IntervalMinor);
        else if (NameIs(child, kIntervalMajor))
            number(scale.IntervalMajor);
        else if (NameIs(child, kIntervalMax))
            number(scale.IntervalMax);
        else if (NameIs(child, kIntervalMinorImperial))
            number(scale.IntervalMinorImperial);
        else if (NameIs(child, kIntervalMajorImperial))
            number(scale.IntervalMajorImperial);
        else if (NameIs(child, kGridMinorWidth))
            integer(scale.GridMinorWidth);
        else if (NameIs(child, kGridMinorColor))
            text(scale.GridMinorColor);
        else if (NameIs(child, kGridMajorWidth))
            integer(scale.GridMajorWidth);
        else if (NameIs(child, kGridMajorColor))
            text(scale.GridMajorColor);
        else if (NameIs(child, kValueMin))
            integer(scale.ValueMin);
        else if (NameIs(child, kValueMax))
            integer(scale.ValueMax);
        else
            return false;
        return true;
    });
    return scale;
}

// ColorSchemeURL is kept as plain text and does not go through ReadImageUrl, which needs the
// parser that this function does not receive.
GraphLine ParseGraphLine(QXmlStreamReader& r) {
    GraphLine line;
    WalkElement(r, kGraphLine, [&] {
        if (NameIs(r.name(), kColorSchemeURL))
            line.ColorSchemeURL.set(ReadText(r));
        else if (NameIs(r.name(), kWidth))
            line.Width.set(ReadInt(r));
    });
    return line;
}

// Color stays text, while the width, line and gap sizes are converted to integers. Children may
// come in any order.
DottedLine ParseDottedLine(QXmlStreamReader& r) {
    DottedLine line;
    WalkElement(r, kDottedLine, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kColor))
            line.Color.set(ReadText(r));
        else if (NameIs(child, kWidth))
            line.Width.set(ReadInt(r));
        else if (NameIs(child, kLineSize))
            line.LineSize.set(ReadInt(r));
        else if (NameIs(child, kGapSize))
            line.GapSize.set(ReadInt(r));
    });
    return line;
}

// The colours and the target are stored as the text found in the document; nothing here checks
// their form or that the target exists.
void ParseDriveTubeWidget(XmlParser& parser, DriveTubeWidget& record) {
    QXmlStreamReader& r = parser.reader;
    WalkWidget(parser, record.base, kDriveTubeWidget, [&](const QStringRef& child) {
        if (NameIs(child, kTargetWidget))
            record.TargetWidget.set(ReadText(r));
        else if (NameIs(child, kGuidelinesColor))
            record.GuidelinesColor.set(ReadText(r));
        else if (NameIs(child, kInnerColor))
            record.InnerColor.set(ReadText(r));
        else if (NameIs(child, kOuterColor))
            record.OuterColor.set(ReadText(r));
    });
}

// URL is the only child matched here; other children are left to the common reader or passed over.
void ParseRVCGuideLinesWidget(XmlParser& parser, RVCGuideLinesWidget& record) {
    WalkWidget(parser, record.base, kRVCGuideLinesWidget, [&](const QStringRef& child) {
        if (NameIs(child, kURL)) record.URL.set(ReadImageUrl(parser));
    });
}

void ParseCustomDrawingWidget(XmlParser& parser, CustomDrawingWidget& record) {
    QXmlStreamReader& r = parser.reader;
    WalkWidget(parser, record.base, kCustomDrawingWidget, [&](const QStringRef& child) {
        // Each mapping element adds an entry, so several mappings are kept in document order.
        if (NameIs(child, kInputWidgetMapping)) record.InputWidgetMapping.append(ReadInputWidgetMapping(r));
    });
}

// The caller supplies the element name, as in ParseAdasWidget, and it must match the current start
// tag.
void ParseBlurWidget(XmlParser& parser, BlurWidget& record, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    WalkWidget(parser, record.base, name, [&](const QStringRef& child) {
        if (NameIs(child, kDeviation))
            record.Deviation.set(ReadFloat(r));
        else if (NameIs(child, kURL))
            record.URL.set(ReadImageUrl(parser));
    });
}

void ReadProjectionWidget(XmlParser& parser, ProjectionWidget& record, const QString& name) {
    // Has to come before the walk, which moves the reader off the start tag that carries var.
    record.var = Attribute(parser.reader, kvar);
    // The callback is empty because no child beyond the common ones is stored. The walk is still
    // needed: it runs the common reader on each start tag and takes the stream through the
    // element.
    WalkWidget(parser, record.base, name, [](const QStringRef&) {});
}

}  // namespace vzxml
