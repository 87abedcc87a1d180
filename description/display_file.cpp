/*
 * Turns one display description file into a Display object. ParseDisplayFile binds the reader to
 * the device, finds the root element and passes each display element to ReadDisplayElement, which
 * picks a reader by child name. The nested readers share the parser's single forward-only stream,
 * so attributes must be read before the walk goes into an element, and the order of reads matters.
 * Image addresses and font names are gathered in lists on the parser during the walk and copied to
 * the result at its end. Optional parts carry flags that tell an absent element from one with
 * default values.
 */
#include "description/elements_common.h"
#include "description/file_readers.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace vzxml {

using namespace keyword;

namespace {

// Records a view from its attributes alone; the screen it names is not opened here. An entry
// without a name to load is ignored, since there would be nothing to refer to.
void ReadViewAttributes(XmlParser& parser, Display& display) {
    const QXmlStreamAttributes& attributes = parser.reader.attributes();
    const QString load = attributes.value(kload).toString();
    if (load.isEmpty()) return;
    const QString merge = attributes.value(kmerge).toString();
    ViewEntry entry;
    entry.name = load;
    // Kept beside the evaluated value so that later code can tell a view that states its merge
    // setting from one that leaves it out. An empty attribute counts as left out.
    entry.mergeGiven = !merge.isEmpty();
    entry.mergeEnabled = MergeEnabled(parser, merge);
    entry.hardware = attributes.value(khardware).toString();
    entry.hardwareGiven = !entry.hardware.isEmpty();
    // The first entry for a name wins, and later ones are only noted with their attributes
    // dropped. Three views named A leave one A in views and two in repeatedViews.
    for (const ViewEntry& existing : display.views) {
        if (existing.name == load) {
            display.repeatedViews.append(load);
            return;
        }
    }
    display.views.append(std::move(entry));
}

void ReadDisplayElement(XmlParser& parser, Display& display) {
    QXmlStreamReader& r = parser.reader;
    // Attributes belong to the current start element, so they must be read before the walk moves
    // the reader on. Without a merge attribute, display.merge keeps its default.
    for (const QXmlStreamAttribute& a : r.attributes())
        if (a.name() == kmerge) display.merge = MergeEnabled(parser, a.value().toString());
    // Children are told apart by name, so their order in the file is free, and unknown ones match
    // no branch. A repeated child overwrites the earlier value where it is assigned, but adds to
    // it where the branch appends.
    WalkElement(r, kDisplay, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kDisplayID)) {
            display.displayId = ReadText(r);
        } else if (NameIs(child, kDisplayIndex)) {
            // This element gives both a number and a map by calibration id. The number comes first
            // in the stream, so it must be read before the map.
            display.displayIndex = ReadInt(r);
            display.displayIndexByCalId = ReadCalIdMap(parser, kDisplayIndex);
        } else if (NameIs(child, kNativeZOrder)) {
            display.nativeZOrder = ReadValueOrVar(r, kNativeZOrder);
        } else if (NameIs(child, kIncludeXML)) {
            display.includeXml = ReadText(r);
        } else if (NameIs(child, kTarget)) {
            display.target = ReadText(r);
        } else if (NameIs(child, kRhmiTargetId)) {
            display.rhmiTargetId = ReadText(r);
        } else if (NameIs(child, kRemote)) {
            display.remote = ReadText(r);
        } else if (NameIs(child, kIntialFocusTags)) {
            // The setting is an attribute, not a child element, and its name is the lower-case
            // form of the keyword used elsewhere for an element. The text is stored as it stands.
            display.initialFocusTagsEnabled = Attribute(r, kEnabled.toLower());
        } else if (NameIs(child, kTouch)) {
            // Only the number 1 switches this on; 0, 2 or any other number gives false. Image
            // scaling below follows the same rule.
            display.touch = ReadInt(r) == 1;
        } else if (NameIs(child, kDisplayImageScaling)) {
            display.imageScaling = ReadInt(r) == 1;
        } else if (NameIs(child, kLocationOffset)) {
            // The reader is moved on by one token before the nested reader starts its walk. The
            // touch area, preamble, font override and asset folder branches take the same step.
            Next(r);
            display.hasLocationOffset = true;
            display.locationOffset = ReadLocationOffset(parser, kLocationOffset);
        } else if (NameIs(child, kWarping)) {
            display.hasWarping = true;
            display.warping = ReadWarping(parser, kWarping);
        } else if (NameIs(child, kTouchDeadband)) {
            display.hasTouchDeadband = true;
            // The flag beside the value lets an explicit 0 be told from a file that does not
            // mention the deadband at all.
            display.touchDeadband = ReadUInt(r);
        } else if (NameIs(child, kTouchLongPressTime)) {
            display.hasTouchLongPressTime = true;
            display.touchLongPressTime = ReadUInt(r);
        } else if (NameIs(child, kSize)) {
            display.hasSize = true;
            display.size = ReadSize(r, kSize);
        } else if (NameIs(child, kHybrid)) {
            display.hasHybrid = true;
            display.hybrid = ReadInt(r);
        } else if (NameIs(child, kTouchArea)) {
            Next(r);
            display.hasTouchArea = true;
            display.touchArea = ReadTouchArea(parser, kTouchArea);
        } else if (NameIs(child, kPreamble)) {
            Next(r);
            display.hasPreamble = true;
            display.preamble = ReadPreamble(parser, kPreamble);
        } else if (NameIs(child, kView)) {
            // A view is described fully by its attributes, so the reader is not moved here.
            ReadViewAttributes(parser, display);
        } else if (NameIs(child, kFileSystemImagesPath)) {
            // May occur several times; the paths keep the order of the file.
            display.fileSystemImagesPaths.append(ReadText(r));
        } else if (NameIs(child, kBehaviorStateAnimation)) {
            display.behaviorStateAnimations.append(ReadBehaviorStateAnimation(parser));
        } else if (NameIs(child, kFontOverride)) {
            Next(r);
            display.hasFontOverride = true;
            // Overrides add up over repeated elements, and reading them also adds font names to
            // the parser.
            display.fontOverrides.append(ReadFontOverride(parser, kFontOverride));
        } else if (NameIs(child, kAssetFolder)) {
            Next(r);
            display.hasAssetFolder = true;
            display.assetFolders.append(ReadAssetFolder(parser, kAssetFolder));
        } else if (NameIs(child, kZOrder)) {
            display.zOrder = ReadText(r);
        } else if (NameIs(child, kScreenPack)) {
            display.screenPacks.append(ReadScreenPack(parser));
        } else if (NameIs(child, kRhmiType)) {
            display.rhmiType = ReadText(r);
        }
    });
}

}  // namespace

// Reads a whole file and returns its Display, which is never null: a file without a display
// element gives one with default values. The parser can be used for one file after another, since
// its per-file state is set anew here.
std::shared_ptr<Display> ParseDisplayFile(XmlParser& parser, QIODevice& device,
                                          vz_xml::ConfigurationPtr configuration) {
    QXmlStreamReader& r = parser.reader;
    BindDevice(parser, device);
    parser.configuration = std::move(configuration);
    auto display = std::make_shared<Display>();
    // The parser shares ownership of the result, so code that is handed only the parser can reach
    // the display being built.
    parser.display = display;
    // Must come before the walk: otherwise the images and fonts of a previously read file would be
    // copied into this display.
    parser.clearLists();
    while (Next(r)) {
        // Declarations, comments and other tokens before the root are skipped, and anything
        // outside a root element is ignored.
        if (!IsStart(r, kvzxml)) continue;
        WalkElement(r, kvzxml, [&] {
            if (NameIs(r.name(), kDisplay)) ReadDisplayElement(parser, *display);
        });
    }
    // Copied only after the whole file is read, because the nested readers go on adding to these
    // lists until then.
    display->imageUrls = parser.imageUrls;
    display->fontNames = parser.fontNames;
    return display;
}

// Reads values that depend on a calibration id. Children with other names are ignored, so an
// element holding just a plain number gives an empty map.
CalIdMap ReadCalIdMap(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    CalIdMap map;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kCalId)) {
            // The id must be taken before ReadUInt moves the reader off the start element. A
            // missing or non-numeric id becomes key 0.
            const uint64_t key = r.attributes().value(kid).toUInt();
            map.insert(key, ReadUInt(r));
        }
        return false;
    });
    return map;
}

// The two axes are independent: x goes to first and y to second, and an axis missing from the file
// is left unset rather than set to 0.
PointOrSize ReadLocationOffset(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    PointOrSize offset;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kLocationX))
            offset.first.set(ReadInt(r));
        else if (NameIs(r.name(), kLocationY))
            offset.second.set(ReadInt(r));
        return false;
    });
    return offset;
}

// Both parts are optional. The enabled number is kept as read, not turned into a boolean, and the
// size counts only when hasSize is true.
Warping ReadWarping(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    Warping warping;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kEnabled)) {
            warping.enabled.set(ReadInt(r));
        } else if (NameIs(r.name(), kSize)) {
            warping.hasSize = true;
            warping.size = ReadSize(r, kSize);
        }
        return false;
    });
    return warping;
}

// Location and size each have their own flag, so an area may give one without the other; a caller
// must test the flag before using either.
vzxml::TouchArea ReadTouchArea(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    vzxml::TouchArea area;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kLocation)) {
            area.hasLocation = true;
            area.location = ReadLocation(r, kLocation);
        } else if (NameIs(r.name(), kSize)) {
            area.hasSize = true;
            area.size = ReadSize(r, kSize);
        }
        return false;
    });
    return area;
}

// The buffer count is set only when its element is present, while the nested boundary layout is
// marked by a flag.
vzxml::Preamble ReadPreamble(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    vzxml::Preamble preamble;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kImageBuffersCount)) {
            preamble.imageBuffersCount.set(ReadInt(r));
        } else if (NameIs(r.name(), kBoundaryLayout)) {
            Next(r);
            preamble.hasBoundaryLayout = true;
            preamble.boundaryLayout = ReadBoundaryLayout(parser, kBoundaryLayout);
        }
        return false;
    });
    return preamble;
}

// Fields stay unset unless their element occurs, so a partial layout can be told from a complete
// one. The colour is kept as text and is not checked here.
BoundaryLayout ReadBoundaryLayout(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    BoundaryLayout layout;
    WalkElementFromStart(r, name, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kEnable)) {
            layout.enable.set(ReadInt(r));
        } else if (NameIs(child, kColor)) {
            layout.color.set(ReadText(r));
        } else if (NameIs(child, kAlpha)) {
            // Alpha has a reader of its own that starts one token further on, unlike the plain
            // numbers beside it.
            Next(r);
            layout.alpha.set(ReadAlpha(r));
        } else if (NameIs(child, kWidth)) {
            layout.width.set(ReadInt(r));
        }
        return false;
    });
    return layout;
}

// The two kinds of child behave differently on repetition: a second language list replaces the
// first, while global overrides are all kept in file order.
FontOverride ReadFontOverride(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    FontOverride result;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kLanguageList)) {
            Next(r);
            result.hasLanguageList = true;
            result.languageList = ReadLanguageList(parser, kLanguageList);
        } else if (NameIs(r.name(), kGlobalOverride)) {
            Next(r);
            result.hasGlobalOverride = true;
            result.globalOverrides.append(ReadGlobalOverride(parser));
        }
        return false;
    });
    return result;
}

LanguageList ReadLanguageList(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    LanguageList list;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kLanguage)) {
            list.languages.append(ReadText(r));
            // Set for any language element, even one with empty text, so it says that the element
            // occurred and not that a usable name was given.
            list.languageGiven = true;
        }
        return false;
    });
    return list;
}

// Reads one pair of font names, the current one and its replacement, in either order. Each has its
// own flag, so an incomplete pair can be recognised later.
GlobalOverride ReadGlobalOverride(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    GlobalOverride result;
    WalkElementFromStart(r, kGlobalOverride, [&] {
        if (NameIs(r.name(), kCurrentValue)) {
            result.currentValue = ReadText(r);
            result.currentGiven = true;
        } else if (NameIs(r.name(), kOverrideValue)) {
            result.overrideValue = ReadText(r);
            result.overrideGiven = true;
        }
        return false;
    });
    // Done after the walk, so if a value occurs twice only the last is reported. Both names are
    // passed on, because the display refers to the replaced font as well as to its replacement.
    if (result.currentGiven) AddFontName(parser, result.currentValue);
    if (result.overrideGiven) AddFontName(parser, result.overrideValue);
    return result;
}

BehaviorStateAnimation ReadBehaviorStateAnimation(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    BehaviorStateAnimation result;
    // An attribute of the element itself, so it is read before the walk leaves the start tag.
    result.var = Attribute(r, kvar);
    // Each value is set only if its element occurs; the range and the step are stored as read,
    // without checking that start, stop and step agree.
    WalkElement(r, kBehaviorStateAnimation, [&] {
        const QStringRef child = r.name();
        if (NameIs(child, kID))
            result.id.set(ReadText(r));
        else if (NameIs(child, kBehaviorStateValueStart))
            result.valueStart.set(ReadInt(r));
        else if (NameIs(child, kBehaviorProperty))
            result.behaviorProperty.set(ReadInt(r));
        else if (NameIs(child, kBehaviorStateValueStop))
            result.valueStop.set(ReadInt(r));
        else if (NameIs(child, kValueStep))
            result.valueStep.set(ReadInt(r));
        else if (NameIs(child, kRateMs))
            result.rateMs.set(ReadInt(r));
    });
    return result;
}

// Several input folders can feed one output folder: inputs are appended in file order, while a
// repeated output replaces the earlier one.
AssetFolder ReadAssetFolder(XmlParser& parser, const QString& name) {
    QXmlStreamReader& r = parser.reader;
    AssetFolder folder;
    WalkElementFromStart(r, name, [&] {
        if (NameIs(r.name(), kInputFolder)) {
            folder.inputFolders.append(ReadText(r));
            folder.inputGiven = true;
        } else if (NameIs(r.name(), kOutputFolder)) {
            folder.outputFolder = ReadText(r);
            folder.outputGiven = true;
        }
        return false;
    });
    return folder;
}

// Collects the screens of a pack in file order. Unlike the views of a display, they are not
// compared with each other, so a screen listed twice appears twice.
ScreenPack ReadScreenPack(XmlParser& parser) {
    QXmlStreamReader& r = parser.reader;
    ScreenPack pack;
    pack.name = Attribute(r, kname);
    WalkElement(r, kScreenPack, [&] {
        // Children other than screens are passed over without an entry.
        if (!NameIs(r.name(), kScreen)) return;
        ScreenRef ref;
        // Only the reference is stored; the screen itself is not read here.
        ref.load = Attribute(r, kload);
        pack.screens.append(std::move(ref));
    });
    return pack;
}

}  // namespace vzxml
