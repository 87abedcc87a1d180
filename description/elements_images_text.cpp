/*
 * Builds the image, label, edit text, text button layout, group and draggable records by walking
 * their XML elements with the parser's shared reader. Container readers hand a nested element to
 * the reader for its kind, which consumes the element's own children so that they do not land in
 * the container's record. Some walks are entered past the element's own start tag, and their
 * readers apply its attributes beforehand; others pass that start tag to the callback too. Where a
 * walk's callback returns a bool, true means that it has already advanced and the current token
 * must be tested as it is.
 */
#include <QDebug>

#include "description/elements_common.h"
#include "description/elements_widgets.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace vzxml {

using namespace keyword;

namespace {

// A frame count comes from the file; more frames than this are not built.
constexpr int32_t kMaxFrames = 4096;

// The "ImageElements" and "LabelElements" children of groups and their
// duplicates; labels read there carry the element flag.
void AppendImageElement(XmlParser& parser, QVector<ImageWidget>& images) {
    // A fresh record per element keeps values of one image from leaking into the next. The tag
    // name is passed on because the walk ends at the end tag bearing it.
    ImageWidget image;
    ReadImageWidget(parser, image, keyword::kImageElements);
    images.append(std::move(image));
}

void AppendLabelElement(XmlParser& parser, QVector<LabelWidget>& labels) {
    LabelWidget label;
    ReadLabelWidget(parser, label, keyword::kLabelElements);
    // Set after reading, and the only difference in the record from a label read by
    // ReadLabelWidget alone.
    label.element = true;
    labels.append(std::move(label));
}

}  // namespace

// The reader must stand on the start tag called name. The common block is applied to that tag
// here, because the walk below begins with its children. As the tag is not itself a common
// property, the reader has not moved and the var attribute can still be read afterwards.
void ReadImageWidget(XmlParser& parser, ImageWidget& record, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    ReadCommonWidgetAttributes(parser, record.base);
    record.var = Attribute(r, kvar);
    WalkElement(r, name, [&] {
        ReadCommonWidgetAttributes(parser, record.base);
        // A common property has already been consumed at this point and the reader has left its
        // start tag, so there is nothing more to match in this step.
        if (!r.isStartElement()) return;
        const QStringRef child = r.name();
        if (NameIs(child, kColumnID))
            ReadToken(r);
        else if (NameIs(child, kRTL))
            record.rtl.set(ReadInt(r));
        else if (NameIs(child, kScaling))
            record.scaling.set(ReadInt(r));
        else if (NameIs(child, kRTLLocationOverride))
            record.rtlLocationOverride.set(ReadLocation(r, kRTLLocationOverride));
        else if (NameIs(child, kNormalURL))
            record.normalUrl.set(ReadImageUrl(parser));
        else if (NameIs(child, kFocusURL))
            record.focusUrl.set(ReadImageUrl(parser));
        else if (NameIs(child, kDragURL))
            record.dragUrl.set(ReadImageUrl(parser));
        else if (NameIs(child, kInputWidgetMapping))
            record.inputMappings.append(ReadInputWidgetMapping(r));
        else if (NameIs(child, kOnFocusCallback))
            record.onFocusCallback.set(ReadText(r));
        else if (NameIs(child, kSelectorState))
            record.selectorStates.append(ReadImageSelectorState(parser));
        else if (NameIs(child, kFocusAnimation))
            record.focusAnimation.set(ReadFrameAnimation(r, kFocusAnimation));
        else if (NameIs(child, kDraggable))
            record.draggable.set(ReadDraggable(r));
        else if (NameIs(child, kHaptic))
            record.haptic.set(ReadInt(r));
        else if (NameIs(child, kIgnoreTouchMovement))
            record.ignoreTouchMovement.set(ReadInt(r));
    });
    // ReadImageUrl has already registered nonempty URLs while reading, so the normal and focus
    // URLs are passed to AddImageUrl again here. There is no test for emptiness, unlike in
    // ReadImageUrl, and the drag URL is registered by that method alone.
    if (record.normalUrl.present) AddImageUrl(parser, record.normalUrl.value.url);
    if (record.focusUrl.present) AddImageUrl(parser, record.focusUrl.value.url);
}

// Describes how the image looks for one data value. URLs, animation and input mappings found here
// belong to the state and leave the fields of the enclosing image untouched, even though several
// tag names are the same.
ImageSelectorState ReadImageSelectorState(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    ImageSelectorState state;
    WalkElement(r, kSelectorState, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kDataValue))
            state.dataValue.set(ReadInt(r));
        else if (NameIs(child, kNormalURL))
            state.normalUrl.set(ReadImageUrl(parser));
        else if (NameIs(child, kFocusURL))
            state.focusUrl.set(ReadImageUrl(parser));
        else if (NameIs(child, kDragURL))
            state.dragUrl.set(ReadImageUrl(parser));
        else if (NameIs(child, kStateAnimation))
            state.stateAnimation.set(ReadFrameAnimation(r, kStateAnimation));
        else if (NameIs(child, kInputWidgetMapping))
            state.inputMappings.append(ReadInputWidgetMapping(r));
    });
    return state;
}

// FrameCount has to precede FrameBasename, because the list of frame names is built at the moment
// the basename is read, with the count known by then. The count is not applied to the list
// afterwards.
FrameAnimation ReadFrameAnimation(QXmlStreamReader& r, const QString& name) {
    FrameAnimation animation;
    WalkElementFromStart(r, name, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kFrameCount)) {
            // The text is a view into the reader, so it is converted before Next moves on. Text
            // that is not a number becomes 0, which leaves the basename as the single frame.
            const QStringRef text = ReadToken(r);
            if (text.isEmpty()) return false;
            animation.frameCount.set(text.toInt());
            Next(r);
            return true;
        }
        if (NameIs(child, kFrameBasename)) {
            const QString basename = ReadText(r);
            if (basename.isEmpty()) return false;
            animation.frameBasename.set(basename);
            // The basename itself is frame 0, so the list has an entry even when no numbered names
            // can be formed.
            animation.frames.append(basename);
            const QStringList parts = basename.split(QLatin1Char('.'));
            int32_t count = animation.frameCount.value;
            // Numbered names need exactly one dot, to split the name into stem and extension.
            // "img.png" qualifies, while "img" and "a.b.png" give one and three parts and keep
            // just the basename.
            if (count > 1 && parts.size() == 2) {
                if (count > kMaxFrames) {
                    qWarning() << "Frame count" << count << "too large, frames limited to" << kMaxFrames;
                    count = kMaxFrames;
                }
                // Starts at 1 because the basename is already in the list. With a count of 3,
                // "img.png" is followed by "img_1.png" and "img_2.png". At the limit of 4096, the
                // loop adds 4095 names and the list holds 4096, while frameCount keeps the number
                // from the file.
                for (int32_t i = 1; i < count; ++i)
                    animation.frames.append(parts[0] + QLatin1Char('_') + QString::number(i) +
                                            QLatin1Char('.') + parts[1]);
            }
        }
        return false;
    });
    return animation;
}

// Entered like ReadImageWidget: the label's own start tag is handled before the walk, its children
// inside it. The three fonts go into separate slots, so each records on its own whether it was
// given and whether it differs from a default font.
void ReadLabelWidget(XmlParser& parser, LabelWidget& record, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    ReadCommonWidgetAttributes(parser, record.base);
    record.var = Attribute(r, kvar);
    WalkElement(r, name, [&] {
        ReadCommonWidgetAttributes(parser, record.base);
        if (!r.isStartElement()) return;
        const QStringRef child = r.name();
        if (NameIs(child, kRTL))
            record.RTL.set(ReadInt(r));
        else if (NameIs(child, kValue))
            record.Value.set(ReadTextValue(r, kValue));
        else if (NameIs(child, kFont))
            ReadFontSlot(parser, record.Font, kFont);
        else if (NameIs(child, kFocusFont))
            ReadFontSlot(parser, record.FocusFont, kFocusFont);
        else if (NameIs(child, kDragFont))
            ReadFontSlot(parser, record.DragFont, kDragFont);
        else if (NameIs(child, kTextWrap))
            record.TextWrap.set(ReadUShort(r));
        else if (NameIs(child, kTextScroll))
            record.TextScroll.set(ReadUShort(r));
        else if (NameIs(child, kRTLLocationOverride))
            record.RTLLocationOverride.set(ReadLocation(r, kRTLLocationOverride));
        else if (NameIs(child, kOnFocusCallback))
            record.OnFocusCallback.set(ReadText(r));
        else if (NameIs(child, kSelectorState))
            record.selectorStates.append(ReadLabelSelectorState(parser));
        else if (NameIs(child, kDraggable))
            record.draggable.set(ReadDraggable(r));
        else if (NameIs(child, kLongText))
            record.LongText.set(ReadInt(r) != 0);
        else if (NameIs(child, kInputWidgetMapping))
            record.inputMappings.append(ReadInputWidgetMapping(r));
    });
}

// Reads the encoding and the text as two independent strings; the encoding is stored, not applied
// to the text here.
TextValue ReadTextValue(QXmlStreamReader& r, const QString& name) {
    TextValue value;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kEncoding)) {
            value.Encoding.set(ReadText(r));
            // Next has already advanced, hence the return of true. After an empty Encoding, the
            // current token may already be the Text start tag, and returning false would let the
            // walk step over it.
            Next(r);
            return true;
        }
        if (NameIs(r.name(), kText)) value.Text.set(ReadText(r));
        return false;
    });
    return value;
}

// The counterpart of ReadImageSelectorState for labels. DataValue is read as an unsigned short
// here but as an int there, so the two do not accept the same range.
LabelSelectorState ReadLabelSelectorState(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    LabelSelectorState state;
    WalkElement(r, kSelectorState, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kDataValue))
            state.DataValue.set(ReadUShort(r));
        else if (NameIs(child, kStaticValue))
            state.StaticValue.set(ReadText(r));
        else if (NameIs(child, kLiteralValue))
            state.LiteralValue.set(ReadText(r));
        else if (NameIs(child, kFont))
            ReadFontSlot(parser, state.Font, kFont);
        else if (NameIs(child, kFocusFont))
            ReadFontSlot(parser, state.FocusFont, kFocusFont);
        else if (NameIs(child, kInputWidgetMapping))
            state.inputMappings.append(ReadInputWidgetMapping(r));
    });
    return state;
}

// Apart from the cursor, what is read goes into the embedded label record, so an edit text shares
// the label's fields for value, font, wrapping and input mappings. It accepts fewer children than
// ReadLabelWidget: focus and drag fonts, for instance, are not matched.
void ReadEditTextWidget(XmlParser& parser, EditTextWidget& record, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    LabelWidget& label = record.label;
    label.var = Attribute(r, kvar);
    // This walk also passes the widget's own start tag to the callback, so the common block picks
    // up its attributes without a separate call beforehand.
    WalkElementFromStart(r, name, [&] {
        ReadCommonWidgetAttributes(parser, label.base);
        if (!r.isStartElement()) return false;
        const QStringRef child = r.name();
        if (NameIs(child, kValue))
            label.Value.set(ReadTextValue(r, kValue));
        else if (NameIs(child, kFont))
            ReadFontSlot(parser, label.Font, kFont);
        else if (NameIs(child, kTextWrap))
            label.TextWrap.set(ReadUShort(r));
        else if (NameIs(child, kCursor))
            record.cursor = ReadCursor(parser);
        else if (NameIs(child, kOnFocusCallback))
            label.OnFocusCallback.set(ReadText(r));
        else if (NameIs(child, kInputWidgetMapping))
            label.inputMappings.append(ReadInputWidgetMapping(r));
        return false;
    });
}

Cursor ReadCursor(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    Cursor cursor;
    WalkElementFromStart(r, kCursor, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kCursorURL)) {
            cursor.CursorURL.set(ReadImageUrl(parser));
            // Moves past the token on which ReadImageUrl stopped and asks for the new one to be
            // tested, so that a sibling following directly is not skipped. The Size branch does
            // the same.
            Next(r);
            return true;
        }
        if (NameIs(child, kSize)) {
            cursor.Size.set(ReadSize(r, kSize));
            Next(r);
            return true;
        }
        if (NameIs(child, kEnabled)) cursor.Enabled.set(ReadInt(r));
        return false;
    });
    return cursor;
}

void ReadLayout(XmlParser& parser, Layout& record) {
    QXmlStreamReader& r = parser.reader;
    WalkElementFromStart(r, kLayout, [&] {
        const QStringRef child = r.name();
        // The walk begins on the Layout start tag itself, which is how its attribute is reached
        // from inside the callback. A missing direction attribute leaves the record's existing
        // direction in place.
        if (child == kLayout) {
            if (r.attributes().hasAttribute(kdirection)) record.direction = Attribute(r, kdirection);
        } else if (NameIs(child, kLocation)) {
            record.Location.set(ReadLocation(r, kLocation));
        } else if (NameIs(child, kZOrder)) {
            record.ZOrder.set(ReadUInt(r));
        } else if (NameIs(child, kSpacing)) {
            record.Spacing.set(ReadSpacing(r));
        } else if (NameIs(child, kTextButton)) {
            record.textButtons.append(ReadTextButton(parser));
        }
        return false;
    });
}

// The id, string id and callback are plain strings without a presence flag, so a missing child and
// an empty one look alike in the result. Size, image and label do record whether they were given.
TextButton ReadTextButton(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    TextButton button;
    button.type = Attribute(r, ktype);
    WalkElement(r, kTextButton, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kTextButtonID))
            button.TextButtonID = ReadText(r);
        else if (NameIs(child, kSize))
            button.Size.set(ReadSize(r, kSize));
        else if (NameIs(child, kImageWidget))
            button.ImageWidget.set(ReadTextButtonImage(parser));
        else if (NameIs(child, kLabelWidget))
            button.LabelWidget.set(ReadTextButtonLabel(parser));
        else if (NameIs(child, kStringID))
            button.StringID = ReadText(r);
        else if (NameIs(child, kWidgetCallback))
            button.WidgetCallback = ReadText(r);
    });
    return button;
}

ImageWidgetType ReadTextButtonImage(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    ImageWidgetType result;
    WalkElementFromStart(r, kImageWidget, [&] {
        // URLs are keyed by their type number: type "2" with the text "a.png" is stored under 2. A
        // missing or non-numeric type falls back to key 0. The type must be read before ReadText
        // leaves the start tag. These URLs bypass ReadImageUrl, so no skin id is read and nothing
        // is registered with the parser here.
        if (r.name() == kURL) {
            const int32_t type = r.attributes().value(ktype).toInt();
            result.urls.insert(type, ReadText(r));
        }
        return false;
    });
    // Every text button image takes a press-and-release; the project may
    // name that input otherwise.
    InputWidgetMapping press;
    press.userInput.value = ConfiguredUserInput(parser, QStringLiteral("TouchPressRelease"));
    result.image.inputMappings.append(press);
    return result;
}

LabelWidgetType ReadTextButtonLabel(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    LabelWidgetType result;
    WalkElementFromStart(r, kLabelWidget, [&] {
        // A Font without a type attribute is skipped, unlike a URL in ReadTextButtonImage, where a
        // missing type means 0. The type is read first because ReadFont moves the reader to the
        // end of the element.
        if (r.name() == kFont && r.attributes().hasAttribute(ktype)) {
            const int32_t type = r.attributes().value(ktype).toInt();
            result.fonts.insert(type, ReadFont(parser, kFont));
        }
        return false;
    });
    return result;
}

// The group's own start tag is handled before the walk, and its children inside it. Nested images
// and labels are read to their end tags by their own readers, so an ID inside them sets the id of
// the nested widget and not that of the group.
void ReadGroupWidget(XmlParser& parser, GroupWidget& record) {
    QXmlStreamReader& r = parser.reader;
    ReadCommonWidgetAttributes(parser, record.base);
    for (const QXmlStreamAttribute& a : r.attributes()) {
        if (a.name() == kmerge)
            record.base.merge.set(MergeEnabled(parser, a.value().toString()));
        else if (a.name() == kvar)
            record.var = a.value().toString();
    }
    WalkElement(r, kGroupWidget, [&] {
        ReadCommonWidgetAttributes(parser, record.base);
        if (!r.isStartElement()) return;
        const QStringRef child = r.name();
        if (NameIs(child, kImageElements)) {
            AppendImageElement(parser, record.ImageElements);
        } else if (NameIs(child, kLabelElements)) {
            AppendLabelElement(parser, record.LabelElements);
        } else if (NameIs(child, kInputWidgetMapping)) {
            record.inputMappings.append(ReadInputWidgetMapping(r));
        } else if (NameIs(child, kDraggable)) {
            record.draggable.set(ReadDraggable(r));
        } else if (NameIs(child, kGroupWidget_Duplicate)) {
            // Held as a single value, so a later duplicate element replaces an earlier one,
            // whereas images and labels accumulate.
            record.GroupWidget_Duplicate.set(ReadGroupWidgetDuplicate(parser));
        } else if (NameIs(child, kOnFocusCallback)) {
            record.OnFocusCallback.set(ReadText(r));
        } else if (NameIs(child, kHaptic)) {
            record.Haptic.set(ReadInt(r));
        } else if (NameIs(child, kIgnoreTouchMovement)) {
            record.IgnoreTouchMovement.set(ReadInt(r));
        }
    });
}

// Has its own base record and its own lists, so nothing read here alters the enclosing group. The
// walk passes the duplicate's own start tag to the callback, which lets the common block read its
// attributes.
GroupWidgetDuplicate ReadGroupWidgetDuplicate(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    GroupWidgetDuplicate duplicate;
    duplicate.var = Attribute(r, kvar);
    WalkElementFromStart(r, kGroupWidget_Duplicate, [&] {
        ReadCommonWidgetAttributes(parser, duplicate.base);
        if (!r.isStartElement()) return false;
        const QStringRef child = r.name();
        // Both element kinds re-test the token after their end tag.
        if (NameIs(child, kImageElements)) {
            AppendImageElement(parser, duplicate.ImageElements);
            Next(r);
            return true;
        }
        if (NameIs(child, kLabelElements)) {
            AppendLabelElement(parser, duplicate.LabelElements);
            Next(r);
            return true;
        }
        // One list entry per Includes element, in document order and without a test for empty
        // text.
        if (NameIs(child, kIncludes)) duplicate.Includes.append(ReadText(r));
        return false;
    });
    return duplicate;
}

// This record has no common widget block, so the size and location children are matched here
// directly, and a merge or type attribute on the element is not read.
void ReadDraggableWidget(XmlParser& parser, DraggableWidget& record) {
    QXmlStreamReader& r = parser.reader;
    WalkElement(r, kDraggableWidget, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kDraggableID)) {
            record.DraggableID = ReadText(r);
        } else if (NameIs(child, kSize)) {
            record.Size.set(ReadSize(r, kSize));
        } else if (NameIs(child, kLocation)) {
            record.Location.set(ReadLocation(r, kLocation));
        } else if (NameIs(child, kAlternateLocation)) {
            record.AlternateLocation.set(ReadLocation(r, kAlternateLocation));
        } else if (NameIs(child, kAlternateSize)) {
            record.AlternateSize.set(ReadSize(r, kAlternateSize));
        } else if (NameIs(child, kImageWidget)) {
            ImageWidget image;
            ReadImageWidget(parser, image, kImageWidget);
            // Runs once the image has been read to its end, so it sees the id that remains after a
            // possible alternate id swap. The label branch follows the same order.
            EnsureUniqueId(image.base);
            record.imageWidgets.append(std::move(image));
        } else if (NameIs(child, kLabelWidget)) {
            LabelWidget label;
            ReadLabelWidget(parser, label, kLabelWidget);
            EnsureUniqueId(label.base);
            record.labelWidgets.append(std::move(label));
        } else if (NameIs(child, kDragableInputWidgetMapping)) {
            record.dragInputMappings.append(ReadDragableInputWidgetMapping(r));
        }
    });
}

// Both values are plain strings, so a missing child leaves an empty string, whereas
// ReadInputWidgetMapping uses fields that record their presence.
DragableInputWidgetMapping ReadDragableInputWidgetMapping(QXmlStreamReader& r) {
    DragableInputWidgetMapping mapping;
    WalkElement(r, kDragableInputWidgetMapping, [&] {
        if (NameIs(r.name(), kUserInput))
            mapping.UserInput = ReadText(r);
        else if (NameIs(r.name(), kDragCallbackStr))
            mapping.DragCallbackStr = ReadText(r);
    });
    return mapping;
}

}  // namespace vzxml
