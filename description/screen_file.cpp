/*
 * Reads the Screen element of an XML description into one Screen record. OpenScreenFile opens the
 * path and passes the device to ParseScreenFile, which prepares the parser, descends to the Screen
 * element and afterwards collects the resource lists. ParseScreenElement looks up start elements
 * in kScreenChildren and runs the matching action, which fills the record through the
 * ScreenReading it is given. Widget actions other than the one for kDraggableWidget go through
 * AddWidget, so that ids are settled and listed in one place.
 */
#include <QFile>

#include <iterator>

#include "description/elements_common.h"
#include "description/elements_widgets.h"
#include "description/file_readers.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace vzxml {

using namespace keyword;

namespace {

// One Screen element being read into the parser's current record.
struct ScreenReading {
    XmlParser& parser;
    QXmlStreamReader& r;
    Screen& screen;
    bool skipDevWidgets;
};

// An edit text keeps its WidgetBase inside its label. For an EditTextWidget this plain function is
// preferred to the template below, which lets AddWidget treat it like the other records.
WidgetBase& BaseOf(EditTextWidget& record) { return record.label.base; }
template <typename Record>
WidgetBase& BaseOf(Record& record) {
    return record.base;
}

// Drop takes effect only while skipDevWidgets is also set. The label and image rows pass it; the
// other rows rely on the default Keep.
enum class DevFilter { Keep, Drop };

// A widget element: read by its reader, given an id when it has none,
// listed among the screen's widget ids, and appended to its kind's vector
// (images and labels of type "dev" only listed, when those are skipped).
template <typename Record, typename Read>
void AddWidget(ScreenReading& s, QVector<Record>& into, Read read, DevFilter filter = DevFilter::Keep) {
    Record record;
    read(record);
    WidgetBase& base = BaseOf(record);
    // Bars and busy indicators make their id while they are read; it stays
    // marked as generated.
    if (!base.idGenerated) EnsureUniqueId(base);
    // The entry is made before the dev test. With skipDevWidgets set, two labels of which one is
    // "dev" give two entries here but one record in labels, so the lists cannot be matched by
    // index.
    s.screen.widgetIds.append({base.idGenerated, base.id});
    if (filter == DevFilter::Drop && s.skipDevWidgets && base.type.value == QLatin1String("dev")) return;
    into.append(std::move(record));
}

void ReadScreenLayout(ScreenReading& s) {
    Layout layout;
    ReadLayout(s.parser, layout);
    // A layout stands in the id list by the image of its first button only.
    if (!layout.textButtons.isEmpty()) {
        // The reference reaches into the layout itself, so the id set here travels along when the
        // layout is moved into the record below.
        WidgetBase& base = layout.textButtons.first().ImageWidget.value.image.base;
        EnsureUniqueId(base);
        s.screen.widgetIds.append({base.idGenerated, base.id});
    }
    s.screen.layouts.append(std::move(layout));
}

void ReadDialogDismiss(ScreenReading& s) {
    s.screen.dialogDismiss = true;
    // A fresh value replaces the stored one, so a second DialogDismiss element is not merged with
    // the first. Fields whose attribute is absent stay unset.
    DialogDismiss dismiss;
    for (const QXmlStreamAttribute& a : s.r.attributes()) {
        if (a.name() == kcallback)
            dismiss.callback.set(a.value().toString());
        else if (a.name() == kzorder)
            dismiss.zOrder.set(a.value().toInt());
    }
    s.screen.dialogDismissal = std::move(dismiss);
}

// The "take the integer" of a screen property into an optional.
void TakeInt(ScreenReading& s, Optional<int32_t>& field) { field.set(ReadInt(s.r)); }
void TakeText(ScreenReading& s, Optional<QString>& field) { field.set(ReadText(s.r)); }

using ChildAction = void (*)(ScreenReading&);

// One row of the dispatch table. The action is a plain function pointer, so a row's lambda cannot
// capture anything and gets its state through the ScreenReading argument. The keyword is a
// reference, so the string it names must live as long as the table.
struct ScreenChild {
    const QString& keyword;
    ChildAction action;
};

// The children of Screen in the order they are tested.
const ScreenChild kScreenChildren[] = {
    {kScreenID,
     [](ScreenReading& s) {
         const QString text = ReadText(s.r);
         s.screen.screenId = s.parser.configuration ? s.parser.configuration->screenIdFor(text) : text;
     }},
    {kName, [](ScreenReading& s) { s.screen.name = ReadText(s.r); }},
    {kBindingScreenId, [](ScreenReading& s) { s.screen.bindingScreenId = ReadText(s.r); }},
    {kConsumeUserInput,
     [](ScreenReading& s) { s.screen.consumedUserInputs.append(ConfiguredUserInput(s.parser, ReadText(s.r))); }},
    {kLayout, ReadScreenLayout},
    {kBackgroundURL, [](ScreenReading& s) { s.screen.background = ReadImageUrl(s.parser); }},
    {kDraggable, [](ScreenReading& s) { s.screen.draggable.set(ReadDraggable(s.r)); }},
    {kLabelWidget,
     [](ScreenReading& s) {
         // The inner lambda captures s by reference, which holds because AddWidget runs it before
         // returning.
         AddWidget(
             s, s.screen.labels, [&](LabelWidget& w) { ReadLabelWidget(s.parser, w, kLabelWidget); },
             DevFilter::Drop);
     }},
    {kImageWidget,
     [](ScreenReading& s) {
         AddWidget(
             s, s.screen.images, [&](ImageWidget& w) { ReadImageWidget(s.parser, w, kImageWidget); },
             DevFilter::Drop);
     }},
    {kBlurWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.blurs, [&](BlurWidget& w) { ParseBlurWidget(s.parser, w, kBlurWidget); });
     }},
    {kListWidget,
     [](ScreenReading& s) { AddWidget(s, s.screen.lists, [&](ListWidget& w) { ReadListWidget(s.parser, w); }); }},
    {kDynamicListWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.dynamicLists, [&](ListWidget& w) { ReadDynamicListWidget(s.parser, w); });
     }},
    {kProgressBarWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.progressBars,
                   [&](ProgressBarWidget& w) { ReadProgressBar(s.parser, w, kProgressBarWidget); });
     }},
    {kActivityIndicatorWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.activityIndicators, [&](ActivityIndicatorWidget& w) {
             ReadActivityIndicatorWidget(s.parser, w, kActivityIndicatorWidget);
         });
     }},
    {kScrollBarWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.scrollBars, [&](ScrollBarWidget& w) { ParseScrollBarWidget(s.parser, w); });
     }},
    {kGroupWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.groups, [&](GroupWidget& w) { ReadGroupWidget(s.parser, w); });
     }},
    {kDriveTubeWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.driveTubes, [&](DriveTubeWidget& w) { ParseDriveTubeWidget(s.parser, w); });
     }},
    {kInputScreenMap, [](ScreenReading& s) { s.screen.inputScreenMaps.append(ReadInputScreenMap(s.r)); }},
    {kTransition, [](ScreenReading& s) { TakeInt(s, s.screen.transition); }},
    {kInitialFocus, [](ScreenReading& s) { s.screen.initialFocus = ReadInitialFocus(s.r); }},
    {kOnFocus, [](ScreenReading& s) { TakeText(s, s.screen.onFocus); }},
    {kOffFocus, [](ScreenReading& s) { TakeText(s, s.screen.offFocus); }},
    {kDraggableWidget,
     [](ScreenReading& s) {
         // Draggable sets carry no widget id.
         DraggableWidget record;
         // This bypasses AddWidget, so skipDevWidgets is not consulted for these records.
         ReadDraggableWidget(s.parser, record);
         s.screen.draggableWidgets.append(std::move(record));
     }},
    {kScrollPageWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.scrollPages, [&](ScrollPageWidget& w) { ParseScrollPageWidget(s.parser, w); });
     }},
    {kRVCGuideLinesWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.guideLines,
                   [&](RVCGuideLinesWidget& w) { ParseRVCGuideLinesWidget(s.parser, w); });
     }},
    {kProjectionWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.projections,
                   [&](ProjectionWidget& w) { ReadProjectionWidget(s.parser, w, kProjectionWidget); });
     }},
    {kCustomWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.customWidgets, [&](CustomWidget& w) { ParseCustomWidget(s.parser, w); });
     }},
    {kEditTextWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.editTexts,
                   [&](EditTextWidget& w) { ReadEditTextWidget(s.parser, w, kEditTextWidget); });
     }},
    {kA3dWidget,
     [](ScreenReading& s) { AddWidget(s, s.screen.a3dWidgets, [&](CustomWidget& w) { ParseA3dWidget(s.parser, w); }); }},
    {kExternalWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.externalWidgets, [&](ExternalWidget& w) { ParseExternalWidget(s.parser, w); });
     }},
    {kGraphWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.graphs, [&](GraphWidget& w) { ParseGraphWidget(s.parser, w, kGraphWidget); });
     }},
    {kCustomDrawingWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.customDrawings,
                   [&](CustomDrawingWidget& w) { ParseCustomDrawingWidget(s.parser, w); });
     }},
    {kAdasWidget,
     [](ScreenReading& s) {
         AddWidget(s, s.screen.adasWidgets, [&](AdasWidget& w) { ParseAdasWidget(s.parser, w, kAdasWidget); });
     }},
    {kDialogDismiss, ReadDialogDismiss},
    {kAnimationContentUpdates, [](ScreenReading& s) { TakeInt(s, s.screen.animationContentUpdates); }},
    {kShowAnimation, [](ScreenReading& s) { TakeText(s, s.screen.showAnimation); }},
    {kHideAnimation, [](ScreenReading& s) { TakeText(s, s.screen.hideAnimation); }},
    {kNeedleSweep, [](ScreenReading& s) { TakeText(s, s.screen.needleSweep); }},
    {kDragSelection, [](ScreenReading& s) { TakeInt(s, s.screen.dragSelection); }},
    {kDragSelectionOffsetX, [](ScreenReading& s) { TakeInt(s, s.screen.dragSelectionOffsetX); }},
    {kDragSelectionOffsetY, [](ScreenReading& s) { TakeInt(s, s.screen.dragSelectionOffsetY); }},
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(std::size(kScreenChildren) == 41);

}  // namespace

void ParseScreenElement(XmlParser& parser, bool skipDevWidgets) {
    // The parser's screen must be set before the call, since it is dereferenced at once. The
    // record is filled in place.
    ScreenReading s{parser, parser.reader, *parser.screen, skipDevWidgets};
    QXmlStreamReader& r = parser.reader;
    while (Next(r)) {
        // Tested before the start-element filter, which would otherwise skip the end tag and let
        // reading run on past this Screen.
        if (IsEnd(r, kScreen)) break;
        if (!r.isStartElement()) continue;
        // An element of another name is walked into: its children are
        // examined as children of Screen.
        const QStringRef name = r.name();
        for (const ScreenChild& child : kScreenChildren) {
            if (NameIs(name, child.keyword)) {
                child.action(s);
                // The name is a view of the reader's current element, and the action may have
                // moved the reader on, so no further row may be compared with it.
                break;
            }
        }
    }
    // Done after the loop because the name may follow the ScreenID in the file. A Screen with only
    // the name "Home" ends with "Home" as its screenId.
    if (s.screen.screenId.isEmpty()) s.screen.screenId = s.screen.name;
}

// When called on the InputScreenMap start tag, the first round matches no keyword and steps over
// it. If no focus input is read, focusInput keeps its -1.
InputScreenMap ReadInputScreenMap(QXmlStreamReader& r) {
    InputScreenMap map;
    while (!Finished(r)) {
        if (IsEnd(r, kInputScreenMap)) break;
        if (r.isStartElement()) {
            const QStringRef name = r.name();
            if (NameIs(name, kUserInput)) {
                map.userInput = ReadText(r);
                Next(r);
                continue;
            }
            if (NameIs(name, kFocusInput)) {
                map.focusInput = ReadInt(r);
                Next(r);
                continue;
            }
            if (NameIs(name, kFocusCallbackStr)) map.focusCallback = ReadText(r);
        }
        // The two branches above take this same step before their continue, so each round moves on
        // after its work. Without it, a token that needs no action would be tested for ever.
        Next(r);
    }
    return map;
}

InitialFocus ReadInitialFocus(QXmlStreamReader& r) { return ReadTabOrder(r, kInitialFocus); }

std::shared_ptr<Screen> ParseScreenFile(XmlParser& parser, QIODevice& device, vz_xml::ConfigurationPtr configuration,
                                        bool skipDevWidgets) {
    QXmlStreamReader& r = parser.reader;
    parser.configuration = std::move(configuration);
    BindDevice(parser, device);
    auto screen = std::make_shared<Screen>();
    parser.screen = screen;
    // A raw pointer into the record, valid only while the Screen lives. It is reset before
    // returning, because the parser belongs to the caller and can outlive the record.
    parser.skinnedUrls = &screen->skinnedUrls;
    // Drops entries left by an earlier use of the parser, which would otherwise be moved into this
    // screen's lists.
    parser.clearLists();
    while (Next(r)) {
        if (!IsStart(r, kvzxml)) continue;
        WalkElement(r, kvzxml, [&] {
            if (!NameIs(r.name(), kDisplay)) return;
            WalkElement(r, kDisplay, [&] {
                if (!NameIs(r.name(), kView)) return;
                WalkElement(r, kView, [&] {
                    // Every call writes to the one record made above, so a second Screen in the
                    // file would add its widgets to those of the first and overwrite its single
                    // values.
                    if (NameIs(r.name(), kScreen)) ParseScreenElement(parser, skipDevWidgets);
                });
            });
        });
    }
    // Must follow the walk, since the lists fill while elements are read. The clearLists call then
    // brings the moved-from lists to a known state.
    screen->imageUrls = std::move(parser.imageUrls);
    screen->fontNames = std::move(parser.fontNames);
    parser.clearLists();
    parser.skinnedUrls = nullptr;
    return screen;
}

std::shared_ptr<Screen> OpenScreenFile(const QString& path, vz_xml::ConfigurationPtr configuration,
                                       bool skipDevWidgets) {
    QFile file(path);
    HasCapitalLetter(path);
    // Null is returned only here. A document with an XML error still yields a Screen with what was
    // read before it, so a non-null result does not prove a complete screen.
    if (!CheckFileOpen(file)) return nullptr;
    XmlParser parser;
    std::shared_ptr<Screen> screen = ParseScreenFile(parser, file, std::move(configuration), skipDevWidgets);
    ReportXmlError(parser, path);
    // ParseScreenFile is given only a device, so the path has to be recorded by this caller.
    screen->filePath = path;
    return screen;
}

}  // namespace vzxml
