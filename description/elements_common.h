#pragma once
// Readers of the properties that many widget elements share: the common
// widget block, input mappings, image URLs, fonts, behaviours, layout
// overrides, tab order and dragging.

#include <QString>
#include <QXmlStreamReader>

#include "description/records_common.h"
#include "description/xml_parser.h"

namespace vzxml {

// Acts on start tags only: reads the "merge" and "alternate-widget"
// attributes, then the tag itself when it is one of the common widget
// properties (the reader then stands on its text or end tag). The alternate
// id rule runs at the end of every call, whatever the token.
void ReadCommonWidgetAttributes(XmlParser& parser, WidgetBase& base);

InputWidgetMapping ReadInputWidgetMapping(QXmlStreamReader& r);

// Starts on the URL element's start tag and returns on the token after it.
ImageUrl ReadImageUrl(XmlParser& parser);

Font ReadFont(XmlParser& parser, const QString& name);
// Reads a Font element into a slot: given, and modified when it draws apart
// from a default font.
void ReadFontSlot(XmlParser& parser, FontSlot& slot, const QString& name);

BehaviorState ReadBehaviorState(QXmlStreamReader& r);
BehaviorStateInit ReadBehaviorStateInit(QXmlStreamReader& r);
LayoutOverride ReadLayoutOverride(QXmlStreamReader& r);
TabOrder ReadTabOrder(QXmlStreamReader& r);
// The same children ("TabV", "TabH") up to the end tag bearing name.
TabOrder ReadTabOrder(QXmlStreamReader& r, const QString& name);

Draggable ReadDraggable(QXmlStreamReader& r);
BoundingRect ReadBoundingRect(QXmlStreamReader& r);

}  // namespace vzxml
