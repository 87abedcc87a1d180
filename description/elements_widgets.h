#pragma once
// Readers of the widget elements. Each is called on its element's start tag
// and returns on the end tag bearing the name it was given (or at the end of
// the input), with the record filled in place or returned.

#include <QString>
#include <QXmlStreamReader>

#include "description/records_widgets.h"
#include "description/xml_parser.h"

namespace vzxml {

// Images.
void ReadImageWidget(XmlParser& parser, ImageWidget& record, const QString& name);
ImageSelectorState ReadImageSelectorState(XmlParser& parser);
FrameAnimation ReadFrameAnimation(QXmlStreamReader& r, const QString& name);

// Texts.
void ReadLabelWidget(XmlParser& parser, LabelWidget& record, const QString& name);
TextValue ReadTextValue(QXmlStreamReader& r, const QString& name);
LabelSelectorState ReadLabelSelectorState(XmlParser& parser);
void ReadEditTextWidget(XmlParser& parser, EditTextWidget& record, const QString& name);
Cursor ReadCursor(XmlParser& parser);

// Text buttons and their layouts.
void ReadLayout(XmlParser& parser, Layout& record);
TextButton ReadTextButton(XmlParser& parser);
ImageWidgetType ReadTextButtonImage(XmlParser& parser);
LabelWidgetType ReadTextButtonLabel(XmlParser& parser);

// Groups and draggable sets.
void ReadGroupWidget(XmlParser& parser, GroupWidget& record);
GroupWidgetDuplicate ReadGroupWidgetDuplicate(XmlParser& parser);
void ReadDraggableWidget(XmlParser& parser, DraggableWidget& record);
DragableInputWidgetMapping ReadDragableInputWidgetMapping(QXmlStreamReader& r);

// Bars and busy indicators; both give a widget without id a generated one.
void ReadProgressBar(XmlParser& parser, ProgressBarWidget& record, const QString& name);
ThumbOffset ReadThumbOffset(QXmlStreamReader& r, const QString& name);
ActivityIndicatorWidget& ReadActivityIndicatorWidget(XmlParser& parser, ActivityIndicatorWidget& record,
                                                     const QString& name);
Spinner ReadSpinner(XmlParser& parser);

}  // namespace vzxml
