/*
 * Fills list records from an XML stream, one token at a time, and hands back rows, row layouts,
 * input mappings and letter index data as values. ReadListWidget and ReadDynamicListWidget walk
 * one element each, offer a start tag to ReadSharedListChild first and then try names of their
 * own. Nested elements go to readers that run the same kind of walk one level down. They share one
 * stream reader, so its position is the contract: a callback returns true when the token after the
 * child is already read, and false when the walk must read one more.
 */
#include "description/elements_common.h"
#include "description/elements_widgets.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace vzxml {

using namespace keyword;

namespace {

// The value rule of list children: the token after the start tag holds the
// text (empty when it is no character data), and one more token is read, so
// the loop examines the token after an empty child without advancing again:
// a sibling written directly after it is read.
QString ValueText(QXmlStreamReader& r) {
    // With a RowSpacing child holding 4, the first step lands on the text and the second on the
    // end tag. With an empty RowSpacing the first step lands on the end tag and the second on
    // whatever follows. Callbacks therefore return true after this call; false would read once
    // more and could skip a sibling's start tag.
    Next(r);
    QString text = r.isCharacters() ? r.text().toString() : QString();
    Next(r);
    return text;
}

// toInt gives 0 for text that is empty or no number, so such a child ends up with the same value
// as one holding 0.
int32_t ValueInt(QXmlStreamReader& r) { return ValueText(r).toInt(); }
uint32_t ValueUInt(QXmlStreamReader& r) { return ValueText(r).toUInt(); }
// Text above 65535 does not wrap round: toUShort gives 0 for 70000, not 4464.
uint16_t ValueUShort(QXmlStreamReader& r) { return ValueText(r).toUShort(); }

// Children read by a reader of their own end on their end tag; the list
// loops then read one token.
template <typename T>
T ThenNext(QXmlStreamReader& r, T value) {
    // The value argument is evaluated before this body runs, so the nested reader has already
    // finished and this step moves past its end tag.
    Next(r);
    return value;
}

// The children that ListWidget and DynamicListWidget share; true when the
// current start tag was one of them and has been read.
bool ReadSharedListChild(XmlParser& parser, ListWidget& record) {
    // A false return leaves the reader where it was, so the caller can go on comparing the same
    // start tag with its own names.
    QXmlStreamReader& r = parser.reader;
    const QStringRef child = r.name();
    if (NameIs(child, kListID)) {
        record.base.id = ValueText(r);
        // Records that a ListID was present, which the id alone cannot show when the element is
        // empty.
        record.base.idGiven = true;
    } else if (NameIs(child, kOrientation)) {
        record.Orientation.set(ValueUShort(r));
    } else if (NameIs(child, kAutoAdjust)) {
        // Any nonzero number turns this on: 2 gives true, while the word true is no number,
        // converts to 0 and gives false.
        record.AutoAdjust.set(ValueInt(r) != 0);
    } else if (NameIs(child, kFocusedRow)) {
        record.FocusedRow.set(ValueInt(r));
    } else if (NameIs(child, kActivityIndicatorPeriod)) {
        record.ActivityIndicatorPeriod.set(ValueInt(r));
    } else if (NameIs(child, kBackgroundURL)) {
        record.BackgroundURL.set(ThenNext(r, ReadImageUrl(parser)));
    } else if (NameIs(child, kRowLayout)) {
        record.RowLayout.append(ThenNext(r, ReadRowLayout(parser)));
    } else if (NameIs(child, kDraggableRows)) {
        record.DraggableRows.set(ValueInt(r));
    } else if (NameIs(child, kListInputWidgetMapping)) {
        record.ListInputWidgetMapping.append(ThenNext(r, ReadListInputWidgetMapping(r)));
    } else {
        return false;
    }
    return true;
}

}  // namespace

void ReadListWidget(XmlParser& parser, ListWidget& record) {
    QXmlStreamReader& r = parser.reader;
    // Attributes belong to the start tag, so var must be read before the reader moves on.
    record.var = Attribute(r, kvar);
    // The walk examines the current token before it reads another. Without this step the common
    // reader would be given the ListWidget tag itself first.
    Next(r);
    WalkElementFromStart(r, kListWidget, [&] {
        ReadCommonWidgetAttributes(parser, record.base);
        // The common reader may have read a child and moved on, so the token is tested again
        // before its name is used.
        if (!r.isStartElement()) return false;
        if (ReadSharedListChild(parser, record)) return true;
        const QStringRef child = r.name();
        if (NameIs(child, kRTL)) {
            record.RTL.set(ValueInt(r));
        } else if (NameIs(child, kSwipeableRows)) {
            record.SwipeableRows.set(ThenNext(r, ReadSwipeableRows(r, kSwipeableRows)));
        } else if (NameIs(child, kTotalRowCount)) {
            record.TotalRowCount.set(ValueUInt(r));
        } else if (NameIs(child, kAlphaData)) {
            record.AlphaData.set(ThenNext(r, ReadAlphaData(parser)));
        } else if (NameIs(child, kElementData)) {
            // A static list appends its rows; a list filled at run time keeps
            // one row, the last one met, as the template of every row.
            const bool staticList = record.TotalRowCount.present && record.TotalRowCount.value != 0;
            // The choice above uses TotalRowCount as read so far; a count met later does not bring
            // back earlier rows. Rows A and B, then a count of 4, then row C leave B and C: B
            // replaced A, and C was appended.
            ElementData row = ThenNext(r, ReadElementData(parser));
            if (staticList) {
                record.ElementData.append(std::move(row));
            } else {
                // Creates the slot for the first row and keeps it for later ones, so index 0 is
                // valid in the assignment that follows.
                record.ElementData.resize(1);
                record.ElementData[0] = std::move(row);
            }
        } else if (NameIs(child, kActivityIndicatorWidget)) {
            ActivityIndicatorWidget indicator;
            // The element name is passed in because ReadElementData uses the same reader for
            // ActivityIndicatorElements.
            ReadActivityIndicatorWidget(parser, indicator, kActivityIndicatorWidget);
            record.ActivityIndicatorWidget.append(ThenNext(r, std::move(indicator)));
        } else if (NameIs(child, kProgressBarWidget)) {
            ProgressBarWidget bar;
            ReadProgressBar(parser, bar, kProgressBarWidget);
            record.ProgressBarWidget.append(ThenNext(r, std::move(bar)));
        } else if (NameIs(child, kCircular)) {
            record.Circular.set(ValueUInt(r));
        } else if (NameIs(child, kHaptic)) {
            record.Haptic.set(ValueInt(r));
        } else if (NameIs(child, kEnableFullRowTouchFocus)) {
            record.EnableFullRowTouchFocus.set(ValueUInt(r));
        } else {
            return false;
        }
        return true;
    });
    // Numbers the rows from 1 by position, over any RowIndex the document gave: rows given as 7
    // and 9 become 1 and 2. RowIndexGiven is left alone and still tells that a value was read.
    for (int i = 0; i < record.ElementData.size(); ++i) record.ElementData[i].RowIndex.set(i + 1);
}

// The callback returns nothing, so it cannot tell the loop that a token was already read. Values
// are therefore taken with ReadUInt; the extra token of ValueUInt could make the loop miss the
// sibling of an empty child.
SwipeableRows ReadSwipeableRows(QXmlStreamReader& r, const QString& name) {
    SwipeableRows rows;
    WalkElement(r, name, [&] {
        if (NameIs(r.name(), kEnabled))
            rows.Enabled.set(ReadUInt(r));
        else if (NameIs(r.name(), kFade))
            rows.Fade.set(ReadUInt(r));
    });
    return rows;
}

// Does without the common reader, so location, size, alpha and the like are matched here by name.
// The walk begins on the DynamicListWidget tag itself, which matches none of the names and is
// stepped over by the false return.
void ReadDynamicListWidget(XmlParser& parser, ListWidget& record) {
    QXmlStreamReader& r = parser.reader;
    WalkElementFromStart(r, kDynamicListWidget, [&] {
        if (ReadSharedListChild(parser, record)) return true;
        const QStringRef child = r.name();
        if (NameIs(child, kLocation)) {
            record.base.location.set(ThenNext(r, ReadLocation(r, kLocation)));
        } else if (NameIs(child, kAlternateLocation)) {
            record.base.alternateLocation.set(ThenNext(r, ReadLocation(r, kAlternateLocation)));
        } else if (NameIs(child, kSize)) {
            record.base.size.set(ThenNext(r, ReadSize(r, kSize)));
        } else if (NameIs(child, kAlternateSize)) {
            record.base.alternateSize.set(ThenNext(r, ReadSize(r, kAlternateSize)));
        } else if (NameIs(child, kZOrder)) {
            record.base.zOrder.set(ValueUInt(r));
        } else if (NameIs(child, kAlpha)) {
            // ReadAlpha starts on the token after the start tag, so one step comes before it and
            // one after, which makes the true return correct.
            Next(r);
            record.base.alpha.set(ReadAlpha(r));
            Next(r);
        } else if (NameIs(child, kTabOrder)) {
            record.base.tabOrder = ThenNext(r, ReadTabOrder(r));
        } else if (NameIs(child, kElementData)) {
            // Rows are appended whatever TotalRowCount says, and no numbering pass follows, so
            // RowIndex stays as the document gave it.
            record.ElementData.append(ThenNext(r, ReadElementData(parser)));
        } else {
            return false;
        }
        return true;
    });
}

// Returns one row and leaves the reader on its end tag, which is why callers wrap the call in
// ThenNext. An unknown child is not skipped as a whole: false moves the walk on by one token, so
// elements inside it are examined too.
ElementData ReadElementData(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    ElementData row;
    WalkElementFromStart(r, kElementData, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kRowIndex)) {
            row.RowIndex.set(ValueInt(r));
            // Kept beside the value because ReadListWidget later replaces RowIndex with the row's
            // position.
            row.RowIndexGiven = true;
        } else if (NameIs(child, kUniqueID)) {
            row.UniqueID.set(ValueText(r));
        } else if (NameIs(child, kRowLayoutID)) {
            row.RowLayoutID.set(ValueText(r));
        } else if (NameIs(child, kOnFocusCallback)) {
            row.OnFocusCallback.set(ValueText(r));
        } else if (NameIs(child, kLabelElements)) {
            LabelWidget label;
            ReadLabelWidget(parser, label, kLabelElements);
            // Must be set before the next statement, which moves the label into the row.
            label.element = true;
            row.LabelElements.append(ThenNext(r, std::move(label)));
        } else if (NameIs(child, kImageElements)) {
            ImageWidget image;
            ReadImageWidget(parser, image, kImageElements);
            row.ImageElements.append(ThenNext(r, std::move(image)));
        } else if (NameIs(child, kProgressBarElements)) {
            ProgressBarWidget bar;
            ReadProgressBar(parser, bar, kProgressBarElements);
            row.ProgressBarElements.append(ThenNext(r, std::move(bar)));
        } else if (NameIs(child, kActivityIndicatorElements)) {
            ActivityIndicatorWidget indicator;
            ReadActivityIndicatorWidget(parser, indicator, kActivityIndicatorElements);
            row.ActivityIndicatorElements.append(ThenNext(r, std::move(indicator)));
        } else {
            return false;
        }
        return true;
    });
    return row;
}

// Children may come in any order, since each start tag is compared with the full set of names. A
// child that is left out leaves its field as RowLayout creates it.
RowLayout ReadRowLayout(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    RowLayout layout;
    WalkElementFromStart(r, kRowLayout, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kRowLayoutID))
            layout.RowLayoutID.set(ValueText(r));
        else if (NameIs(child, kSize))
            layout.Size.set(ThenNext(r, ReadSize(r, kSize)));
        else if (NameIs(child, kRowSpacing))
            layout.RowSpacing.set(ValueInt(r));
        else if (NameIs(child, kLocation))
            layout.Location.set(ThenNext(r, ReadLocation(r, kLocation)));
        else if (NameIs(child, kNormalURL))
            layout.NormalURL.set(ThenNext(r, ReadImageUrl(parser)));
        else if (NameIs(child, kFocusURL))
            layout.FocusURL.set(ThenNext(r, ReadImageUrl(parser)));
        else if (NameIs(child, kRowSeparatorImageURL))
            layout.RowSeparatorImageURL.set(ThenNext(r, ReadImageUrl(parser)));
        else if (NameIs(child, kDragURL))
            layout.DragURL.set(ThenNext(r, ReadImageUrl(parser)));
        else
            return false;
        return true;
    });
    return layout;
}

// UserInput and EventCallbackString are kept as text, while WidgetInput is converted and becomes 0
// when it is no number.
ListInputWidgetMapping ReadListInputWidgetMapping(QXmlStreamReader& r) {
    ListInputWidgetMapping mapping;
    WalkElementFromStart(r, kListInputWidgetMapping, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kUserInput))
            mapping.UserInput.set(ValueText(r));
        else if (NameIs(child, kWidgetInput))
            mapping.WidgetInput.set(ValueInt(r));
        else if (NameIs(child, kEventCallbackString))
            mapping.EventCallbackString.set(ValueText(r));
        else
            return false;
        return true;
    });
    return mapping;
}

AlphaData ReadAlphaData(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    AlphaData data;
    WalkElementFromStart(r, kAlphaData, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kImageURL)) {
            data.ImageURL.set(ThenNext(r, ReadImageUrl(parser)));
        } else if (NameIs(child, kBackgroundPosition)) {
            data.BackgroundPosition.set(ThenNext(r, ReadLocation(r, kBackgroundPosition)));
        } else if (NameIs(child, kSize)) {
            data.Size.set(ThenNext(r, ReadSize(r, kSize)));
        } else if (NameIs(child, kZOrder)) {
            data.ZOrder.set(ValueInt(r));
        } else if (NameIs(child, kLetterIndexArray)) {
            data.LetterIndexArray.append(ThenNext(r, ReadLetterIndexArray(r)));
        } else if (NameIs(child, kFont)) {
            // ReadFontSlot fills the slot in place and gives no value to pass through ThenNext, so
            // the step past the child is written out.
            ReadFontSlot(parser, data.Font, kFont);
            Next(r);
        } else if (NameIs(child, kCharacterPosition)) {
            data.CharacterPosition.set(ThenNext(r, ReadLocation(r, kCharacterPosition)));
        } else {
            return false;
        }
        return true;
    });
    return data;
}

// One element yields one letter entry; ReadAlphaData collects the entries by appending them in
// document order.
LetterIndexArray ReadLetterIndexArray(QXmlStreamReader& r) {
    LetterIndexArray letter;
    WalkElementFromStart(r, kLetterIndexArray, [&] {
        const QStringRef child = r.name();
        // ReadTextValue ends on the end tag and so needs ThenNext, whereas the ValueText family
        // has already read that token.
        if (NameIs(child, kCharacter))
            letter.Character.set(ThenNext(r, ReadTextValue(r, kCharacter)));
        else if (NameIs(child, kDisplayNumber))
            letter.DisplayNumber.set(ValueUShort(r));
        else if (NameIs(child, kUniqueID))
            letter.UniqueID.set(ValueText(r));
        else
            return false;
        return true;
    });
    return letter;
}

}  // namespace vzxml
