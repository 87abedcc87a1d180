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

// Lists. ReadListWidget numbers the rows of the list it read; the dynamic
// list keeps the row indices its elements gave.
void ReadListWidget(XmlParser& parser, ListWidget& record);
SwipeableRows ReadSwipeableRows(QXmlStreamReader& r, const QString& name);
void ReadDynamicListWidget(XmlParser& parser, ListWidget& record);
ElementData ReadElementData(XmlParser& parser);
RowLayout ReadRowLayout(XmlParser& parser);
ListInputWidgetMapping ReadListInputWidgetMapping(QXmlStreamReader& r);
AlphaData ReadAlphaData(XmlParser& parser);
LetterIndexArray ReadLetterIndexArray(QXmlStreamReader& r);

// Scroll bars and paged containers.
void ParseScrollBarWidget(XmlParser& parser, ScrollBarWidget& record);
Track ParseTrack(XmlParser& parser);
ScrollBarPart ReadScrollBarPart(XmlParser& parser, const QString& name);
void ParseScrollPageWidget(XmlParser& parser, ScrollPageWidget& record);
PageWidget ParsePageWidget(QXmlStreamReader& r);

// Widgets drawn from animation names, scene items and plug-ins.
void ParseA3dWidget(XmlParser& parser, CustomWidget& record);
void ParseCustomWidget(XmlParser& parser, CustomWidget& record);
void ParseExternalWidget(XmlParser& parser, ExternalWidget& record);
void ParseSceneItem(XmlParser& parser, SceneItem& item);
void ParseAdasWidget(XmlParser& parser, AdasWidget& record, const QString& name);
Optional<QString> ReadNamedText(QXmlStreamReader& r, const QString& name);

// Graphs.
void ParseGraphWidget(XmlParser& parser, GraphWidget& record, const QString& name);
Axis ParseAxis(QXmlStreamReader& r, const QString& name);
AxisScale ParseAxisScale(QXmlStreamReader& r, const QString& name);
GraphLine ParseGraphLine(QXmlStreamReader& r);
DottedLine ParseDottedLine(QXmlStreamReader& r);

// Drive tubes, camera guide lines, drawing surfaces, blurs and projections.
void ParseDriveTubeWidget(XmlParser& parser, DriveTubeWidget& record);
void ParseRVCGuideLinesWidget(XmlParser& parser, RVCGuideLinesWidget& record);
void ParseCustomDrawingWidget(XmlParser& parser, CustomDrawingWidget& record);
void ParseBlurWidget(XmlParser& parser, BlurWidget& record, const QString& name);
void ReadProjectionWidget(XmlParser& parser, ProjectionWidget& record, const QString& name);

}  // namespace vzxml
