/*
 * Reads a variables file in one forward pass and files each named record in the variables store.
 * ParseVariablesFile finds the variables element and ReadVariablesElement picks a reader by the
 * name of each child, then adds the result under the child's id. The reader functions share the
 * parser's stream, so each one continues where the last stopped. The store may be null; the
 * records are then read and dropped.
 */
#include "description/elements_common.h"
#include "description/elements_widgets.h"
#include "description/file_readers.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace vzxml {

using namespace keyword;

void ParseVariablesFile(XmlParser& parser, QIODevice& device, const VzXmlVariablesPtr& store) {
    QXmlStreamReader& r = parser.reader;
    // The device has to be bound before the first Next call, which already reads from the stream.
    BindDevice(parser, device);
    while (Next(r)) {
        if (!IsStart(r, kvzxml)) continue;
        WalkElementFromStart(r, kvzxml, [&] {
            if (NameIs(r.name(), kvariables)) ReadVariablesElement(parser, store);
            return false;
        });
    }
}

void ReadVariablesElement(XmlParser& parser, const VzXmlVariablesPtr& store) {
    QXmlStreamReader& r = parser.reader;
    // May be null, which is why each add below is guarded. The caller's pointer keeps the store
    // alive during the walk.
    VzXmlVariables* const s = store.get();
    WalkElement(r, kvariables, [&] {
        const QString id = Attribute(r, kid);
        // A child without an id could not be looked up later, so it is passed over before a reader
        // is chosen.
        if (id.isEmpty()) return;
        // A copy, because r.name() refers to the reader's own data, which changes as soon as a
        // reader function moves the stream on.
        const QString kind = r.name().toString();
        if (NameIs(&kind, kSize)) {
            // The record is read even without a store, so the stream advances the same way in both
            // cases. This holds for the branches below too.
            const PointOrSize v = ReadSize(r, kSize);
            if (s) s->addSize(id, v);
        } else if (NameIs(&kind, kLocation)) {
            const PointOrSize v = ReadLocation(r, kLocation);
            if (s) s->addLocation(id, v);
        } else if (NameIs(&kind, kFont)) {
            const Font v = ReadFont(parser, kFont);
            if (s) s->addFont(id, v);
        } else if (NameIs(&kind, kLayer)) {
            const Layer v = ReadLayer(r, kLayer);
            if (s) s->addLayer(id, v);
        } else if (NameIs(&kind, kZOrder)) {
            const ValueOrVar v = ReadValueOrVar(r, kZOrder);
            if (s) s->addZOrder(id, v);
        } else if (NameIs(&kind, kTabOrder)) {
            const TabOrder v = ReadTabOrder(r);
            if (s) s->addTabOrder(id, v);
        } else if (NameIs(&kind, kNativeZOrder)) {
            const ValueOrVar v = ReadValueOrVar(r, kNativeZOrder);
            // Goes into the same table as ZOrder, so the two kinds share their ids. If a ZOrder
            // and a later NativeZOrder both use "z1", the second is reported as a duplicate and
            // dropped.
            if (s) s->addZOrder(id, v);
        } else if (NameIs(&kind, kSpacing)) {
            const Spacing v = ReadSpacing(r);
            if (s) s->addSpacing(id, v);
        } else if (NameIs(&kind, kTextButton)) {
            const TextButton v = ReadTextButton(parser);
            if (s) s->addTextButton(id, v);
        } else if (NameIs(&kind, kLayoutOverride)) {
            const LayoutOverride v = ReadLayoutOverride(r);
            if (s) s->addLayoutOverride(id, v);
        } else if (NameIs(&kind, kLabelWidget)) {
            LabelWidget v;
            ReadLabelWidget(parser, v, kLabelWidget);
            // Has to precede the add: the store keeps a copy, so a later change to v would not
            // reach it. The other widget branches follow the same order.
            EnsureUniqueId(v.base);
            if (s) s->addLabelWidget(id, v);
        } else if (NameIs(&kind, kImageWidget)) {
            ImageWidget v;
            ReadImageWidget(parser, v, kImageWidget);
            EnsureUniqueId(v.base);
            if (s) s->addImageWidget(id, v);
        } else if (NameIs(&kind, kListWidget)) {
            ListWidget v;
            ReadListWidget(parser, v);
            EnsureUniqueId(v.base);
            if (s) s->addListWidget(id, v);
        } else if (NameIs(&kind, kScrollBarWidget)) {
            ScrollBarWidget v;
            ParseScrollBarWidget(parser, v);
            EnsureUniqueId(v.base);
            if (s) s->addScrollBarWidget(id, v);
        } else if (NameIs(&kind, kProgressBarWidget)) {
            ProgressBarWidget v;
            ReadProgressBar(parser, v, kProgressBarWidget);
            EnsureUniqueId(v.base);
            if (s) s->addProgressBarWidget(id, v);
        } else if (NameIs(&kind, kEditTextWidget)) {
            EditTextWidget v;
            ReadEditTextWidget(parser, v, kEditTextWidget);
            EnsureUniqueId(v.label.base);
            // Only the label part is kept, in the table of the label widgets. It is found again
            // through getLabelWidget and must not share an id with a LabelWidget element.
            if (s) s->addLabelWidget(id, v.label);
        } else if (NameIs(&kind, kGroupWidget)) {
            GroupWidget v;
            ReadGroupWidget(parser, v);
            EnsureUniqueId(v.base);
            if (s) s->addGroupWidget(id, v);
        } else if (NameIs(&kind, kGroupWidget_Duplicate)) {
            // Not const, unlike the plain records, because EnsureUniqueId works on its base before
            // it is stored.
            GroupWidgetDuplicate v = ReadGroupWidgetDuplicate(parser);
            EnsureUniqueId(v.base);
            if (s) s->addGroupWidgetDuplicate(id, v);
        } else if (NameIs(&kind, kBehaviorStateAnimation)) {
            const BehaviorStateAnimation v = ReadBehaviorStateAnimation(parser);
            if (s) s->addBehaviorStateAnimation(id, v);
        } else if (NameIs(&kind, kProjectionWidget)) {
            ProjectionWidget v;
            ReadProjectionWidget(parser, v, kProjectionWidget);
            EnsureUniqueId(v.base);
            if (s) s->addProjectionWidget(id, v);
        } else if (NameIs(&kind, kBehaviorState)) {
            // The last kind known here; a child with another name matches no branch and adds
            // nothing. A new kind needs a branch here as well as a table and an add method in
            // VzXmlVariables.
            const BehaviorState v = ReadBehaviorState(r);
            if (s) s->addBehaviorState(id, v);
        }
    });
}

}  // namespace vzxml
