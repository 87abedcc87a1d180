/*
 * Builds a View from a view file by descending through the vzxml, Display and View elements.
 * ParseViewFile publishes the new View in parser.view before it reads, and the nested readers use
 * that pointer to add screens, included screens and theme overrides directly to the view while
 * they return their own records to the caller. Attributes are taken before the children are
 * walked, since they belong to the start tag the stream is on. ReadLayer also serves the variables
 * file.
 */
#include "description/elements_common.h"
#include "description/file_readers.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace vzxml {

using namespace keyword;

namespace {

// Does nothing when the parser has no view. The new reference carries only the load value, and
// repeated values are not filtered out.
void AddScreenRef(XmlParser& parser, const QString& load) {
    if (!parser.view) return;
    ScreenRef ref;
    ref.load = load;
    parser.view->screens.append(std::move(ref));
}

void ReadViewElement(XmlParser& parser, View& view) {
    QXmlStreamReader& r = parser.reader;
    WalkElement(r, kView, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kViewID)) {
            view.id = ReadText(r);
        } else if (NameIs(child, kIsRemoteView)) {
            // Only the integer 1 means true; other numbers give false.
            view.isRemoteView.set(ReadInt(r) == 1);
        } else if (NameIs(child, kLocation)) {
            view.location.set(ReadLocation(r, kLocation));
        } else if (NameIs(child, kCustomLocation)) {
            view.customLocations.append(ReadCustomLocation(r));
        } else if (NameIs(child, kDimming)) {
            // The element's presence is enough to turn dimming on; both attributes are optional.
            view.dimming = true;
            // A zorder that is not a number is still set, as 0, because toUInt returns 0 on
            // failure.
            for (const QXmlStreamAttribute& a : r.attributes()) {
                if (a.name() == kimageid)
                    view.dimmingImageId.set(a.value().toString());
                else if (a.name() == kzorder)
                    view.dimmingZOrder.set(a.value().toUInt());
            }
        } else if (NameIs(child, kSize)) {
            view.size.set(ReadSize(r, kSize));
        } else if (NameIs(child, kLayer)) {
            view.layer.set(ReadLayer(r, kLayer));
        } else if (NameIs(child, kZOrder)) {
            view.zOrder.set(ReadValueOrVar(r, kZOrder));
        } else if (NameIs(child, kNativeZOrder)) {
            view.nativeZOrder.set(ReadValueOrVar(r, kNativeZOrder));
        } else if (NameIs(child, kDimmingView)) {
            view.dimmingView = ReadInt(r) == 1;
        } else if (NameIs(child, kAlpha)) {
            // Moves the stream past the start tag, since ReadAlpha is called one step further on
            // than the other readers here.
            Next(r);
            view.alpha.set(ReadAlpha(r));
        } else if (NameIs(child, kScreen)) {
            // Screens named inside the element are added to view.screens while it is being read,
            // so they come before the screen itself. A Screen "a" holding a ThemeOverride that
            // loads "b" gives b, then a.
            ScreenRef ref = ReadViewScreen(parser, kScreen);
            view.screens.append(std::move(ref));
        } else if (NameIs(child, kIfs)) {
            view.ifs.set(ReadInt(r) == 1);
        } else if (NameIs(child, kCustomThemeLocation)) {
            view.customThemeLocation.set(ReadLocation(r, kCustomThemeLocation));
        } else if (NameIs(child, kNormalURL) || NameIs(child, kDragURL) || NameIs(child, kFocusURL)) {
            // The three URL kinds share one list, in document order.
            view.imageUrls.append(ReadImageUrl(parser));
        } else if (NameIs(child, kOpaque)) {
            // Compared without regard to case, so "True" counts; other text, including "1", gives
            // false.
            view.opaque.set(ReadText(r).toLower() == QLatin1String("true"));
        }
    });
}

}  // namespace

// Returns a View even when the file holds none; it then has its initial values. The parser keeps
// sharing ownership of the view and the configuration after the return, until they are replaced.
std::shared_ptr<View> ParseViewFile(XmlParser& parser, QIODevice& device, vz_xml::ConfigurationPtr configuration) {
    QXmlStreamReader& r = parser.reader;
    BindDevice(parser, device);
    parser.configuration = std::move(configuration);
    auto view = std::make_shared<View>();
    // Must be set before the walk: AddScreenRef and ReadViewScreen skip their additions to the
    // view while this is null.
    parser.view = view;
    while (Next(r)) {
        if (!IsStart(r, kvzxml)) continue;
        WalkElement(r, kvzxml, [&] {
            if (!NameIs(r.name(), kDisplay)) return;
            WalkElement(r, kDisplay, [&] {
                // Several View elements would fill the same View: lists grow.
                if (NameIs(r.name(), kView)) ReadViewElement(parser, *view);
            });
        });
    }
    return view;
}

// The touch attribute is matched without regard to case in both its name and its value. touchGiven
// lets callers tell touch="false" from a missing attribute.
Layer ReadLayer(QXmlStreamReader& r, const QString& name) {
    Layer layer;
    for (const QXmlStreamAttribute& a : r.attributes()) {
        if (a.name().toString().toLower() != QLatin1String("touch")) continue;
        layer.touchGiven = true;
        layer.touch = a.value().toString().toLower() == QLatin1String("true");
    }
    layer.var = Attribute(r, kvar);
    // With a variable named, the element's content is not read and the stream stays on the start
    // tag.
    if (!layer.var.isEmpty()) return layer;
    layer.value = ReadValueOrVar(r, name).value;
    return layer;
}

ScreenRef ReadViewScreen(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    ScreenRef ref;
    for (const QXmlStreamAttribute& a : r.attributes()) {
        if (a.name() == kload)
            ref.load = a.value().toString();
        else if (a.name() == krhmi)
            ref.rhmi = a.value().toString();
        else if (a.name() == khardware)
            ref.hardware.set(a.value().toString());
    }
    // Collected locally and added to the view in one step, once the whole element has been read.
    QVector<ThemeOverride> overrides;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kThemeOverride)) {
            ThemeOverride themeOverride = ReadThemeOverride(parser, kThemeOverride);
            // Filed under the load of the enclosing screen, not that of the override. This has to
            // happen before the override is moved into the list below.
            if (!themeOverride.includeScreens.isEmpty() && parser.view)
                parser.view->includeScreens.insert(ref.load, themeOverride.includeScreens);
            overrides.append(std::move(themeOverride));
        }
        return false;
    });
    // Operator [] creates the entry, so a screen without overrides still gets an empty list. Two
    // Screen elements with the same load add to one list.
    if (parser.view) parser.view->themeOverrides[ref.load].append(overrides);
    return ref;
}

// Both load and ref_load fill result.load, but only load also adds a screen to the view; ref_load
// merely refers to one. The nested override readers below keep the same distinction.
ThemeOverride ReadThemeOverride(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    ThemeOverride result;
    for (const QXmlStreamAttribute& a : r.attributes()) {
        if (a.name() == kload) {
            result.load.set(a.value().toString());
            AddScreenRef(parser, result.load.value);
        } else if (a.name() == ktheme) {
            result.theme.set(a.value().toString());
        } else if (a.name() == kref_load) {
            result.load.set(a.value().toString());
        }
    }
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kViewOverride)) {
            result.viewOverride.set(ReadViewOverride(parser, kViewOverride));
        } else if (NameIs(r.name(), kIncludeScreen)) {
            for (const QXmlStreamAttribute& a : r.attributes()) {
                if (a.name() == kload) {
                    result.includeScreens.append(a.value().toString());
                    AddScreenRef(parser, result.includeScreens.last());
                } else if (a.name() == kref_load) {
                    // Listed as included, but without adding a screen reference to the view.
                    result.includeScreens.append(a.value().toString());
                }
            }
        }
        return false;
    });
    return result;
}

// The override's own load is added before those of its children. A Screen "a" whose nested theme,
// view and drive mode overrides load "b", "c" and "d" therefore leaves b, c, d, a in the view's
// screens.
ViewOverride ReadViewOverride(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    ViewOverride result;
    for (const QXmlStreamAttribute& a : r.attributes()) {
        if (a.name() == kview) {
            result.view.set(a.value().toString());
        } else if (a.name() == kload) {
            result.load.set(a.value().toString());
            AddScreenRef(parser, result.load.value);
        } else if (a.name() == kref_load) {
            result.load.set(a.value().toString());
        }
    }
    WalkElement(r, name, [&] {
        if (NameIs(r.name(), kDriveModeOverride)) result.driveModeOverride.set(ReadDriveModeOverride(parser));
    });
    return result;
}

// Looks at attributes only and does not move the stream; the caller's walk carries on from this
// start tag.
DriveModeOverride ReadDriveModeOverride(XmlParser& parser) {
    DriveModeOverride result;
    for (const QXmlStreamAttribute& a : parser.reader.attributes()) {
        if (a.name() == kload) {
            result.load.set(a.value().toString());
            AddScreenRef(parser, result.load.value);
        } else if (a.name() == kmode) {
            result.mode.set(a.value().toString());
        } else if (a.name() == kref_load) {
            result.load.set(a.value().toString());
        }
    }
    return result;
}

CustomLocation ReadCustomLocation(QXmlStreamReader& r) {
    CustomLocation result;
    for (const QXmlStreamAttribute& a : r.attributes()) {
        if (a.name() == ktheme)
            result.theme.set(a.value().toString());
        else if (a.name() == klayout)
            result.layout.set(a.value().toString());
        else if (a.name() == kdrive_side)
            result.driveSide.set(a.value().toString());
    }
    // Comes after the attribute loop because ReadLocation may move the stream off the start tag.
    // On an element of another name the location stays unset.
    if (NameIs(r.name(), kCustomLocation)) result.location.set(ReadLocation(r, kCustomLocation));
    return result;
}

}  // namespace vzxml
