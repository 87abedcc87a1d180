/*
 * Fills progress bar and activity indicator records from their XML elements. The readers share the
 * parser's one stream reader, so a helper that reads a child also moves the position from which
 * its caller continues. Both widget readers offer a token to the common widget block first, then
 * match the children specific to the widget, and settle the id once the walk is over. The thumb
 * offset and the spinner are built by helpers that return them by value.
 */
#include "description/elements_common.h"
#include "description/elements_widgets.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace vzxml {

using namespace keyword;

void ReadProgressBar(XmlParser& parser, ProgressBarWidget& record, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    // Taken before the walk, because attributes belong to the current start tag and are out of
    // reach once the reader moves on.
    record.var = Attribute(r, kvar);
    WalkElementFromStart(r, name, [&] {
        ReadCommonWidgetAttributes(parser, record.base);
        // When the common block has consumed a property such as Location, the reader stands on its
        // text or end tag. This test then ends the step, so the name below comes from a start tag
        // that is still unhandled.
        if (!r.isStartElement()) return false;
        const QStringRef child = r.name();
        // The token is read and its text dropped; no field of the record holds a column id.
        if (NameIs(child, kColumnID)) {
            ReadToken(r);
        } else if (NameIs(child, kValue)) {
            record.value.set(ReadInt(r));
            // A Value child marks alpha as present without touching alpha's value, so alpha counts
            // as given even when the element has no Alpha child.
            record.base.alpha.present = true;
        } else if (NameIs(child, kProgressBarTouch)) {
            record.progressBarTouch.set(ReadInt(r));
        } else if (NameIs(child, kProgressBarURL)) {
            record.progressBarUrl.set(ReadImageUrl(parser));
        } else if (NameIs(child, kProgressBarURLLocation)) {
            record.progressBarUrlLocation.set(ReadLocation(r, kProgressBarURLLocation));
        } else if (NameIs(child, kProgressBarURLSize)) {
            record.progressBarUrlSize.set(ReadSize(r, kProgressBarURLSize));
        } else if (NameIs(child, kHousingURL)) {
            record.housingUrl.set(ReadImageUrl(parser));
        } else if (NameIs(child, kHousingURLLocation)) {
            record.housingUrlLocation.set(ReadLocation(r, kHousingURLLocation));
        } else if (NameIs(child, kHousingURLSize)) {
            record.housingUrlSize.set(ReadSize(r, kHousingURLSize));
        } else if (NameIs(child, kThumbURL)) {
            record.thumbUrl.set(ReadImageUrl(parser));
        } else if (NameIs(child, kThumbURLLocation)) {
            record.thumbUrlLocation.set(ReadLocation(r, kThumbURLLocation));
        } else if (NameIs(child, kThumbURLSize)) {
            record.thumbUrlSize.set(ReadSize(r, kThumbURLSize));
        } else if (NameIs(child, kThumbURLOffset)) {
            // Offsets accumulate in document order, unlike the single fields around them, where a
            // repeated child replaces the earlier value.
            record.thumbOffsets.append(ReadThumbOffset(r, kThumbURLOffset));
        } else if (NameIs(child, kInputWidgetMapping)) {
            record.inputMappings.append(ReadInputWidgetMapping(r));
        } else if (NameIs(child, kOnFocusCallback)) {
            record.onFocusCallback.set(ReadText(r));
        } else if (NameIs(child, kIsScaledProgressBar)) {
            // Exactly 1 means true here, so 2 gives false. ProgressBarCircular below takes nonzero
            // as true, so there 2 gives true.
            record.isScaledProgressBar.set(ReadInt(r) == 1);
        } else if (NameIs(child, kOrientation)) {
            record.orientation.set(ReadUShort(r));
        } else if (NameIs(child, kIsThumbLimited)) {
            record.isThumbLimited.set(ReadUShort(r));
        } else if (NameIs(child, kIsAsymThumb)) {
            record.isAsymThumb.set(ReadUInt(r));
        } else if (NameIs(child, kProgressBarCircular)) {
            record.circular.set(ReadInt(r) != 0);
        } else if (NameIs(child, kHaptic)) {
            record.haptic.set(ReadInt(r));
        }
        return false;
    });
    // Called after the walk, because the ID or AlternateID child may come late in the element.
    EnsureUniqueId(record.base);
}

// The four sides are independent: a side without a child stays unset, which keeps it distinct from
// an explicit 0.
ThumbOffset ReadThumbOffset(QXmlStreamReader& r, const QString& name) {
    ThumbOffset offset;
    WalkElement(r, name, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kLeft))
            offset.left.set(ReadFloat(r));
        else if (NameIs(child, kRight))
            offset.right.set(ReadFloat(r));
        else if (NameIs(child, kTop))
            offset.top.set(ReadFloat(r));
        else if (NameIs(child, kBottom))
            offset.bottom.set(ReadFloat(r));
    });
    return offset;
}

// Follows the same steps as ReadProgressBar and returns the record it was passed, not a copy. A
// second Spinner child replaces the first as a whole, including its list of URLs.
ActivityIndicatorWidget& ReadActivityIndicatorWidget(XmlParser& parser, ActivityIndicatorWidget& record,
                                                     const QString& name) {
    QXmlStreamReader& r = parser.reader;
    WalkElementFromStart(r, name, [&] {
        ReadCommonWidgetAttributes(parser, record.base);
        if (!r.isStartElement()) return false;
        const QStringRef child = r.name();
        if (NameIs(child, kColumnID))
            ReadToken(r);
        else if (NameIs(child, kBackgroundURL))
            record.BackgroundURL.set(ReadImageUrl(parser));
        else if (NameIs(child, kSpinner))
            record.Spinner = ReadSpinner(parser);
        else if (NameIs(child, kInputWidgetMapping))
            record.InputWidgetMapping.append(ReadInputWidgetMapping(r));
        else if (NameIs(child, kOnFocusCallback))
            record.OnFocusCallback.set(ReadText(r));
        return false;
    });
    EnsureUniqueId(record.base);
    return record;
}

// Location and size are single values, while SpinnerURL children are appended, so their document
// order is the order of the list.
Spinner ReadSpinner(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    Spinner spinner;
    WalkElementFromStart(r, kSpinner, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kSpinnerLocation))
            spinner.SpinnerLocation.set(ReadLocation(r, kSpinnerLocation));
        else if (NameIs(child, kSpinnerSize))
            spinner.SpinnerSize.set(ReadSize(r, kSpinnerSize));
        else if (NameIs(child, kSpinnerURL))
            spinner.SpinnerURL.append(ReadImageUrl(parser));
        return false;
    });
    return spinner;
}

}  // namespace vzxml
