/*
 * Reads the properties that widget elements have in common, and the small structures nested in
 * them, from a forward-only XML stream. Widget readers call ReadCommonWidgetAttributes as they
 * walk their element; it stores what it recognises in the widget's base record and leaves other
 * tags to the caller. Attributes have to be copied before the text of an element is read, because
 * reading moves the stream past the start tag. Image URLs and font names are also registered with
 * the parser while their records are built.
 */
#include "description/elements_common.h"

#include "description/keywords.h"
#include "description/xml_reading.h"

#include <QVarLengthArray>

namespace vzxml {

using namespace keyword;

// Called once per step of a widget's walk, so state builds up in base over many calls. The
// attribute loop runs on child start tags as well as on the widget's own tag, so a merge or
// alternate-widget attribute on a child overwrites the earlier value. Callers must check the token
// again afterwards, since a recognised property has moved the reader.
void ReadCommonWidgetAttributes(XmlParser& parser, WidgetBase& base) {
    QXmlStreamReader& r = parser.reader;
    if (r.isStartElement()) {
        for (const QXmlStreamAttribute& a : r.attributes()) {
            if (a.name() == kmerge)
                base.merge.set(MergeEnabled(parser, a.value().toString()));
            else if (a.name() == kalternate_widget)
                base.alternateWidget = a.value().toString();
        }
        const QStringRef name = r.name();
        if (NameIs(name, kID) || NameIs(name, kScrollPageID)) {
            QString text = ReadText(r);
            // An empty ID element keeps the id read so far and leaves idGiven alone, so idGiven
            // means that nonempty text was found.
            if (!text.isEmpty()) {
                base.idGiven = true;
                base.id = std::move(text);
            }
        } else if (NameIs(name, kUUID)) {
            QString text = ReadText(r);
            if (!text.isEmpty()) base.uuid = std::move(text);
        } else if (NameIs(name, kLocation)) {
            base.location.set(ReadLocation(r, kLocation));
        } else if (NameIs(name, kAlternateLocation)) {
            base.alternateLocation.set(ReadLocation(r, kAlternateLocation));
        } else if (NameIs(name, kSize)) {
            base.size.set(ReadSize(r, kSize));
        } else if (NameIs(name, kAlternateSize)) {
            base.alternateSize.set(ReadSize(r, kAlternateSize));
        } else if (NameIs(name, kTabOrder)) {
            base.tabOrder = ReadTabOrder(r);
        } else if (NameIs(name, kAlpha)) {
            // The theme attribute must be read before Next leaves the Alpha start tag; the alpha
            // value itself is then read from the following token.
            QString theme = Attribute(r, ktheme);
            if (!theme.isEmpty()) base.theme.set(std::move(theme));
            Next(r);
            base.alpha.set(ReadAlpha(r));
        } else if (NameIs(name, kZOrder)) {
            base.zOrder.set(ReadUShort(r));
        } else if (NameIs(name, kBehaviorState)) {
            BehaviorState state = ReadBehaviorState(r);
            // The key is copied out first because the state is moved into the list on the next
            // line. States are grouped by property, so two states for property 3 end up in one
            // list under key 3, in document order. A state without a property is filed under the
            // default value.
            const int32_t key = state.property.value;
            base.behaviorStates[key].append(std::move(state));
        } else if (NameIs(name, kBehaviorStateInit)) {
            BehaviorStateInit init = ReadBehaviorStateInit(r);
            // Grouped by property in the same way as the behavior states above, with the key again
            // copied before the move.
            const int32_t key = init.property.value;
            base.behaviorStateInits[key].append(std::move(init));
        } else if (NameIs(name, kLayoutOverride)) {
            base.layoutOverrides.append(ReadLayoutOverride(r));
        } else if (NameIs(name, kScaleAnchor)) {
            base.scaleAnchor.set(ReadText(r));
        } else {
            // Reached for tags that are not matched above, which includes the widget's own start
            // tag and its specific children. The last nonempty type attribute wins. An AlternateID
            // that carries a type attribute therefore sets the type and is not read as an
            // alternate id.
            QString type = Attribute(r, ktype);
            if (!type.isEmpty()) {
                base.type.set(std::move(type));
            } else if (NameIs(name, kAlternateID)) {
                AlternateId alternate;
                alternate.alternateId = ReadText(r);
                base.alternateId.set(std::move(alternate));
            }
        }
    }
    // Swaps the ids once: with ID "a" and AlternateID "b", replacedId becomes "a" and id becomes
    // "b". The filled replacedId stops later calls from swapping again, which would otherwise
    // overwrite "a" with "b". The swap relies on ID having been read before AlternateID.
    if (base.alternateId.present && base.alternateId.value.replacedId.isEmpty()) {
        base.alternateId.value.replacedId = base.id;
        base.id = base.alternateId.value.alternateId;
    }
}

InputWidgetMapping ReadInputWidgetMapping(QXmlStreamReader& r) {
    InputWidgetMapping mapping;
    WalkElement(r, kInputWidgetMapping, [&] {
        if (NameIs(r.name(), kUserInput))
            mapping.userInput.set(ReadText(r));
        else if (NameIs(r.name(), kWidgetCallback))
            mapping.widgetCallback.set(ReadText(r));
    });
    return mapping;
}

ImageUrl ReadImageUrl(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    ImageUrl result;
    // The skin id reads a token in the middle of the walk, so the attributes
    // are taken out of the reader first.
    enum Kind { Compression, SkinId, Format, Quality };
    // The inline capacity of four matches the four kinds recognised below. The values are owned
    // strings, so they stay valid when the skin id case moves the reader.
    QVarLengthArray<std::pair<Kind, QString>, 4> attributes;
    for (const QXmlStreamAttribute& a : r.attributes()) {
        if (a.name() == kcompression)
            attributes.append({Compression, a.value().toString()});
        else if (a.name() == kskinid)
            attributes.append({SkinId, a.value().toString()});
        else if (a.name() == kcompression_format)
            attributes.append({Format, a.value().toString()});
        else if (a.name() == kcompression_quality)
            attributes.append({Quality, a.value().toString()});
    }
    // Runs in document order, so compression attributes written after the skin id are still
    // applied although the URL text has been read by then.
    for (auto& [kind, value] : attributes) {
        switch (kind) {
        case Compression: result.compression.set(std::move(value)); break;
        case Format: result.compressionFormat.set(std::move(value)); break;
        case Quality: result.compressionQuality.set(std::move(value)); break;
        case SkinId:
            // A skin id attribute counts even when its value is empty. Setting skinned here keeps
            // the block after the loop from reading the text a second time.
            result.skinned = true;
            result.skinId = std::move(value);
            result.skinUrl = ReadText(r);
            result.url = result.skinUrl;
            HasCapitalLetter(result.url);
            break;
        }
    }
    if (!result.skinned) {
        result.url = ReadText(r);
        HasCapitalLetter(result.url);
    }
    // The skin map is optional and keeps the first skin id seen for a URL; a later element with
    // the same URL and another skin id does not replace it.
    if (parser.skinnedUrls && !result.url.isEmpty() && !result.skinId.isEmpty() &&
        !parser.skinnedUrls->contains(result.url))
        parser.skinnedUrls->insert(result.url, result.skinId);
    if (!result.url.isEmpty()) AddImageUrl(parser, result.url);
    return result;
}

// Compares what was read with a default font, mostly by value and not by presence, so a Size child
// that repeats the default size does not count as a modification. The var and skinid attributes
// are not compared. A property added to ReadFont must be added here too, or ReadFontSlot will
// report such fonts as unmodified.
bool Font::isModified() const {
    const Font d;
    return Name.value != d.Name.value || Size.value != d.Size.value ||
           Decoration.value != d.Decoration.value || TextAlign != d.TextAlign ||
           TextAlignH != d.TextAlignH || TextAlignV != d.TextAlignV || Color.value != d.Color.value ||
           TextDirection.value != d.TextDirection.value || LineSpacing.value != d.LineSpacing.value ||
           AutoSizeMinTextSize.value != d.AutoSizeMinTextSize.value ||
           HeightRef.value != d.HeightRef.value;
}

Font ReadFont(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    Font font;
    font.var = Attribute(r, kvar);
    font.skinid = Attribute(r, kskinid);
    // Separates a tag that was seen from a value that was read: an empty TextAlign sets given but
    // leaves the value unset, while "2" sets both. Text that is not a number is stored as 0,
    // because toUInt returns 0 on failure.
    auto alignment = [&r](bool& given, Optional<uint32_t>& value) {
        given = true;
        const QStringRef text = ReadToken(r);
        if (!text.isEmpty()) value.set(text.toUInt());
    };
    WalkElement(r, name, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kName))
            font.Name.set(ReadText(r));
        else if (NameIs(child, kSize))
            font.Size.set(ReadInt(r));
        else if (NameIs(child, kDecoration))
            font.Decoration.set(ReadUShort(r));
        else if (NameIs(child, kTextAlign))
            alignment(font.TextAlignGiven, font.TextAlign);
        else if (NameIs(child, kTextAlignH))
            alignment(font.TextAlignHGiven, font.TextAlignH);
        else if (NameIs(child, kTextAlignV))
            alignment(font.TextAlignVGiven, font.TextAlignV);
        else if (NameIs(child, kColor))
            font.Color.set(ReadText(r));
        else if (NameIs(child, kTextDirection))
            font.TextDirection.set(ReadUShort(r));
        else if (NameIs(child, kLineSpacing))
            font.LineSpacing.set(ReadInt(r));
        else if (NameIs(child, kHeightRef))
            font.HeightRef.set(ReadText(r));
        else if (NameIs(child, kAutoSizeMinTextSize))
            font.AutoSizeMinTextSize.set(ReadUInt(r));
    });
    // Registered after the walk, so if Name is repeated, the parser receives the last one.
    if (font.Name.present) AddFontName(parser, font.Name.value);
    return font;
}

void ReadFontSlot(XmlParser& parser, FontSlot& slot, const QString& name) {
    // The slot's font is replaced as a whole; a second element for the same slot does not merge
    // with the first.
    slot.font = ReadFont(parser, name);
    slot.given = true;
    slot.modified = slot.font.isModified();
}

BehaviorState ReadBehaviorState(QXmlStreamReader& r) {
    BehaviorState state;
    state.var = Attribute(r, kvar);
    WalkElement(r, kBehaviorState, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kBehaviorStateValue))
            state.stateValue.set(ReadInt(r));
        else if (NameIs(child, kBehaviorProperty))
            state.property.set(ReadInt(r));
        else if (NameIs(child, kBehaviorPropertyValue))
            state.propertyValue.set(ReadInt(r));
        else if (NameIs(child, kBehaviorInterpolation))
            state.interpolation.set(ReadText(r));
    });
    return state;
}

BehaviorStateInit ReadBehaviorStateInit(QXmlStreamReader& r) {
    BehaviorStateInit init;
    WalkElement(r, kBehaviorStateInit, [&] {
        if (NameIs(r.name(), kBehaviorStateValue))
            init.stateValue.set(ReadInt(r));
        else if (NameIs(r.name(), kBehaviorProperty))
            init.property.set(ReadInt(r));
    });
    return init;
}

LayoutOverride ReadLayoutOverride(QXmlStreamReader& r) {
    LayoutOverride result;
    result.var = Attribute(r, kvar);
    WalkElement(r, kLayoutOverride, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kID)) {
            QString text = ReadText(r);
            // The ID child is stored as the theme id, and stays unset when its text is empty.
            if (!text.isEmpty()) result.themeId.set(std::move(text));
        } else if (NameIs(child, kRTL)) {
            result.rtl.set(ReadInt(r));
        } else if (NameIs(child, kLocation)) {
            result.location.set(ReadLocation(r, kLocation));
        }
    });
    return result;
}

TabOrder ReadTabOrder(QXmlStreamReader& r) { return ReadTabOrder(r, kTabOrder); }

TabOrder ReadTabOrder(QXmlStreamReader& r, const QString& name) {
    TabOrder result;
    // Stores nonempty text only, and given becomes true with the first such field. For example,
    // TabH "3" with an empty TabV yields tabH "3", an unset tabV and given true; two empty
    // children leave given false.
    auto take = [&](Optional<QString>& field) {
        QString text = ReadText(r);
        if (text.isEmpty()) return;
        field.set(std::move(text));
        result.given = true;
    };
    WalkElement(r, name, [&] {
        if (NameIs(r.name(), kTabH))
            take(result.tabH);
        else if (NameIs(r.name(), kTabV))
            take(result.tabV);
    });
    return result;
}

// Walks the element by hand, from the Draggable start tag to its end tag, and leaves the reader on
// that end tag. If the input finishes early, the fields read so far are returned. Children matched
// by the branches that continue are followed by one Next, just like the fall-through path, so the
// loop moves forward on each pass.
Draggable ReadDraggable(QXmlStreamReader& r) {
    Draggable result;
    while (!Finished(r)) {
        if (IsEnd(r, kDraggable)) break;
        if (r.isStartElement()) {
            const QStringRef child = r.name();
            Optional<QString>* text = nullptr;
            if (NameIs(child, kEnabled)) {
                // A positive number enables dragging; 0 and negative numbers disable it.
                result.enabled = ReadInt(r) > 0;
                Next(r);
                continue;
            }
            if (NameIs(child, kActivationLag)) {
                result.activationLag.set(ReadInt(r));
                Next(r);
                continue;
            }
            if (NameIs(child, kRefIconWidget))
                text = &result.refIconWidget;
            else if (NameIs(child, kDragHandle))
                text = &result.dragHandle;
            else if (NameIs(child, kDirectional))
                text = &result.directional;
            if (text) {
                text->set(ReadText(r));
                Next(r);
                continue;
            }
            // ReadBoundingRect stops on its own end tag, and the Next below steps past it. Its
            // Location and Size children are consumed there and do not reach this loop.
            if (NameIs(child, kBoundingRect)) result.boundingRect.set(ReadBoundingRect(r));
        }
        Next(r);
    }
    return result;
}

// Expects the reader on the BoundingRect start tag or inside the element, and stops on the end tag
// without passing it, which is what ReadDraggable relies on.
BoundingRect ReadBoundingRect(QXmlStreamReader& r) {
    BoundingRect result;
    while (!Finished(r)) {
        if (IsEnd(r, kBoundingRect)) break;
        if (IsStart(r, kLocation))
            result.location.set(ReadLocation(r, kLocation));
        else if (IsStart(r, kSize))
            result.size.set(ReadSize(r, kSize));
        Next(r);
    }
    return result;
}

}  // namespace vzxml
