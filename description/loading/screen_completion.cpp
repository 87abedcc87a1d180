// Completion of single elements from their widget templates and from the
// theme variables. A value the element gives always wins; a template or a
// variable only fills what the element leaves absent.

#include <algorithm>

#include "description/loading/screen_builder.h"

namespace vzxml {

namespace {

// Flag and value are copied together, so a value the template leaves absent
// stays absent.
template <typename T>
void takeWhenNotGiven(Optional<T>& element, const Optional<T>& templ) {
    // The whole Optional is replaced, not just its flag. A default value held by an absent element
    // is therefore overwritten by whatever the template stores, even when the template is absent
    // as well.
    if (!element.present) element = templ;
}

// A list is taken whole or not at all. One entry in the element's list is enough to keep out the
// template's entire list; lists that need merging entry by entry go through mergeMatching or
// mergeInputMappings instead.
template <typename List>
void takeWhenEmpty(List& element, const List& templ) {
    if (element.isEmpty()) element = templ;
}

// The template's mappings for inputs the element does not map itself.
void mergeInputMappings(QVector<InputWidgetMapping>& element, const QVector<InputWidgetMapping>& templ) {
    if (element.isEmpty()) {
        element = templ;
        return;
    }
    // The comparison runs against this snapshot and not the growing list, so several template
    // mappings for one input all arrive. If the element maps input 1 and the template maps 1, 2
    // and 2, the result is 1, 2, 2, in line with the empty case above, which copies duplicates
    // too.
    const QVector<InputWidgetMapping> own = element;
    for (const InputWidgetMapping& mapping : templ) {
        const bool mapped = std::any_of(own.begin(), own.end(), [&](const InputWidgetMapping& m) {
            return m.userInput.value == mapping.userInput.value;
        });
        if (!mapped) element.append(mapping);
    }
}

// Each template member is merged into the members it matches; one that
// matches none is prepared and appended.
template <typename Member, typename Templ, typename Same, typename Merge, typename Prepare>
void mergeMatching(QVector<Member>& members, Templ& templMembers, Same same, Merge merge, Prepare prepare) {
    // The element's members keep their places and template members follow in template order. The
    // template list is taken by plain reference so that merge may resolve variables inside a
    // template member; callers with a const list get const members.
    for (auto& templMember : templMembers) {
        bool matched = false;
        // There is no early exit, so members sharing a key are each merged with the template
        // member. A template member appended in an earlier round also takes part, so a second one
        // with the same key is merged into it and not added again.
        for (Member& member : members) {
            if (!same(member, templMember)) continue;
            matched = true;
            merge(member, templMember);
        }
        if (!matched) {
            // Preparation works on a copy, which leaves the template's own member as it was. The
            // append comes after the inner loop has ended, since growing the vector inside it
            // would invalidate its iterators.
            Member appended = templMember;
            prepare(appended);
            members.append(appended);
        }
    }
}

// The ids are compared as they stand, whether given or generated.
template <typename Widget>
bool sameId(const Widget& a, const Widget& b) {
    return a.base.id == b.base.id;
}

// Used for selector states, which are appended exactly as the template holds them; whatever
// completion they need is done by the caller after the merge.
const auto kAsIs = [](auto&) {};

// Decides whether two fonts may share one derived variable. It covers the same properties that
// completeFont checks for local changes, but by value and without the given flags. A property
// added to Font must be added in both places, or fonts that differ in it would end up sharing a
// variable.
bool sameFontValues(const Font& a, const Font& b) {
    return a.Name.value == b.Name.value && a.Size.value == b.Size.value && a.Decoration.value == b.Decoration.value &&
           a.TextAlign == b.TextAlign && a.TextAlignH == b.TextAlignH && a.TextAlignV == b.TextAlignV &&
           a.Color.value == b.Color.value && a.TextDirection.value == b.TextDirection.value &&
           a.LineSpacing.value == b.LineSpacing.value && a.AutoSizeMinTextSize.value == b.AutoSizeMinTextSize.value &&
           a.HeightRef.value == b.HeightRef.value;
}

// The flag counts as well as the value, so a state without a DataValue matches another such state
// but not one that gives the same value explicitly. Image states are matched by value alone.
bool sameLabelState(const LabelSelectorState& a, const LabelSelectorState& b) {
    return a.DataValue.present == b.DataValue.present && a.DataValue.value == b.DataValue.value;
}

}  // namespace

ScreenBuilder::ScreenBuilder(std::shared_ptr<vz_xml::Configuration> configuration,
                             std::shared_ptr<VzXmlVariables> variables)
    : mConfiguration(std::move(configuration)), mVariables(std::move(variables)) {
    // The lookups in this class dereference mVariables without a check, so a null argument is
    // replaced by a default-constructed set. The member is tested because the parameter has
    // already been moved from.
    if (!mVariables) mVariables = std::make_shared<VzXmlVariables>();
}

// Adding a name again has no effect, so completeFont and completeLabel can both report the same
// font without coordinating.
void ScreenBuilder::addFontName(const QString& name) {
    if (!mFontNames.contains(name)) mFontNames.append(name);
}

// Empty URLs are not filtered here; the callers in the image code test for them before calling.
void ScreenBuilder::addImageUrl(const QString& url) {
    if (!mImageUrls.contains(url)) mImageUrls.append(url);
}

// Shared by sizes and locations, which differ just in the variable table they are looked up in.
void ScreenBuilder::resolve(PlacementKind kind, PointOrSize& placement) {
    if (placement.var.isEmpty()) return;
    PointOrSize variable;
    if (kind == PlacementKind::Size)
        mVariables->getSize(placement.var, variable);
    else
        mVariables->getLocation(placement.var, variable);
    // The two components are filled separately. A placement giving 10 for first and naming a
    // variable of 20 and 30 ends up as 10 and 30. Since given components stay, resolving the same
    // placement again does no harm.
    takeWhenNotGiven(placement.first, variable.first);
    takeWhenNotGiven(placement.second, variable.second);
}

void ScreenBuilder::resolveSize(PointOrSize& placement) { resolve(PlacementKind::Size, placement); }

void ScreenBuilder::resolveLocation(PointOrSize& placement) { resolve(PlacementKind::Location, placement); }

// The element's own variable wins completely over the template; otherwise
// the template (its variable resolved first) fills what the element lacks.
void ScreenBuilder::placementFromTemplate(PlacementKind kind, Placement& element, Placement& templ) {
    // The template is not consulted here even for a component that the variable leaves open, and
    // the element's given flag is left alone.
    if (!element.value.var.isEmpty()) {
        resolve(kind, element.value);
        return;
    }
    // This writes into the template's placement, which is why templates are passed by non-const
    // reference. It has to come before the copies below, or components that the template gets from
    // its variable would still be absent when they are taken.
    resolve(kind, templ.value);
    takeWhenNotGiven(element.value.first, templ.value.first);
    takeWhenNotGiven(element.value.second, templ.value.second);
    // Once the template gives a placement, the element's counts as given too. List members that
    // must keep their own flag go through placementValuesFromTemplate.
    if (!element.present) element.present = templ.present;
}

void ScreenBuilder::completeWidgetBase(WidgetBase& element, WidgetBase& templ) {
    // An element without an id keeps its generated one unless the template
    // really names an id: widgets are registered by id, and an empty id
    // shared by many widgets would make later ones replace earlier ones.
    if (!element.idGiven && templ.idGiven) {
        // The flags travel with the id, so the element still tells correctly whether its id was
        // given or generated.
        element.idGiven = templ.idGiven;
        element.idGenerated = templ.idGenerated;
        element.id = templ.id;
    }
    if (element.uuid.isEmpty()) element.uuid = templ.uuid;
    placementFromTemplate(PlacementKind::Size, element.size, templ.size);
    placementFromTemplate(PlacementKind::Location, element.location, templ.location);
    // The tab order is taken as a unit: an element that gives one keeps it, even if just one of
    // tabH and tabV is set.
    if (!element.tabOrder.given) {
        element.tabOrder.given = templ.tabOrder.given;
        takeWhenNotGiven(element.tabOrder.tabH, templ.tabOrder.tabH);
        takeWhenNotGiven(element.tabOrder.tabV, templ.tabOrder.tabV);
    }
    // scaleAnchor also belongs to the base but is not filled here; callers that want it from the
    // template take it themselves.
    takeWhenNotGiven(element.alpha, templ.alpha);
    takeWhenNotGiven(element.zOrder, templ.zOrder);

    if (element.layoutOverrides.isEmpty()) {
        // Each entry is copied before it is resolved, so the template's own list keeps its
        // unresolved form.
        for (LayoutOverride entry : templ.layoutOverrides) {
            resolveLayoutOverride(entry);
            element.layoutOverrides.append(entry);
        }
    } else {
        for (LayoutOverride& entry : element.layoutOverrides) resolveLayoutOverride(entry);
    }

    // States are taken as a whole list, but the resolving below runs in both cases, since the
    // element's own states may name variables as well.
    if (element.behaviorStates.isEmpty()) element.behaviorStates = templ.behaviorStates;
    for (QVector<BehaviorState>& states : element.behaviorStates)
        for (BehaviorState& state : states) resolveBehaviorState(state);

    takeWhenEmpty(element.behaviorStateInits, templ.behaviorStateInits);
}

// An entry that names no variable is left untouched. Otherwise themeId and rtl are filled one by
// one, while the location is handled as a unit.
void ScreenBuilder::resolveLayoutOverride(LayoutOverride& entry) {
    if (entry.var.isEmpty()) return;
    LayoutOverride variable;
    mVariables->getLayoutOverride(entry.var, variable);
    takeWhenNotGiven(entry.themeId, variable.themeId);
    takeWhenNotGiven(entry.rtl, variable.rtl);
    // A location naming its own variable is resolved through that one. Any other location is
    // replaced whole by the one from the layout override variable, flag and values together.
    if (!entry.location.value.var.isEmpty())
        resolveLocation(entry.location);
    else
        entry.location = variable.location;
}

// The four values are filled independently, so a state can keep its own stateValue and take its
// property from the variable. Running this twice on one state is harmless, which matters because
// completeWidgetBase may see the same element once for its own template and again for an enclosing
// one.
void ScreenBuilder::resolveBehaviorState(BehaviorState& entry) {
    BehaviorState variable;
    mVariables->getBehaviorState(entry.var, variable);
    takeWhenNotGiven(entry.property, variable.property);
    takeWhenNotGiven(entry.stateValue, variable.stateValue);
    takeWhenNotGiven(entry.propertyValue, variable.propertyValue);
    takeWhenNotGiven(entry.interpolation, variable.interpolation);
}

bool ScreenBuilder::completeFont(Font& font) {
    // This has to be worked out before the filling below, which sets the same flags. For the same
    // reason a font that an earlier call has filled counts as locally set when it is completed
    // again.
    const bool setLocally = font.Name.present || font.Size.present || font.Decoration.present || font.TextAlignGiven ||
                            font.TextAlignHGiven || font.TextAlignVGiven || font.Color.present ||
                            font.TextDirection.present || font.AutoSizeMinTextSize.present ||
                            font.LineSpacing.present || font.HeightRef.present;
    Font variable;
    mVariables->getFont(font.var, variable);
    // The skin is overwritten without a check, unlike the values below. Callers therefore skip
    // fonts that name no variable, so that those keep their own skin.
    font.skinid = variable.skinid;
    takeWhenNotGiven(font.Name, variable.Name);
    takeWhenNotGiven(font.Size, variable.Size);
    takeWhenNotGiven(font.Decoration, variable.Decoration);
    // The three alignments keep their given flag in a separate member, so flag and value are
    // copied by hand here.
    if (!font.TextAlignGiven) {
        font.TextAlignGiven = variable.TextAlignGiven;
        font.TextAlign = variable.TextAlign;
    }
    if (!font.TextAlignHGiven) {
        font.TextAlignHGiven = variable.TextAlignHGiven;
        font.TextAlignH = variable.TextAlignH;
    }
    if (!font.TextAlignVGiven) {
        font.TextAlignVGiven = variable.TextAlignVGiven;
        font.TextAlignV = variable.TextAlignV;
    }
    takeWhenNotGiven(font.Color, variable.Color);
    takeWhenNotGiven(font.TextDirection, variable.TextDirection);
    takeWhenNotGiven(font.AutoSizeMinTextSize, variable.AutoSizeMinTextSize);
    takeWhenNotGiven(font.LineSpacing, variable.LineSpacing);
    takeWhenNotGiven(font.HeightRef, variable.HeightRef);
    // The name is recorded whether it came from the element or from the variable, so it must
    // follow the filling.
    if (font.Name.present) addFontName(font.Name.value);
    return setLocally;
}

// Expects a font already filled by completeFont, because the comparison covers the full set of
// values and not just the changed ones. The font's var must name its base.
void ScreenBuilder::internFont(Font& font) {
    const QString base = font.var;
    // Candidates are tried in order until one is free or holds equal values. If "title_1" is
    // stored with size 20 and this font has size 24, the search moves on; when "title_2" is free,
    // the font is added under that name, and the next identical change finds it there.
    for (int n = 1;; ++n) {
        const QString candidate = base + QLatin1Char('_') + QString::number(n);
        Font stored;
        if (!mVariables->findFont(candidate, stored)) {
            // The font is added before its var changes, so the font handed over still names its
            // base variable.
            mVariables->addFont(candidate, font);
            font.var = candidate;
            return;
        }
        if (sameFontValues(stored, font)) {
            font.var = candidate;
            return;
        }
    }
}

// Settles one font slot against a template or another widget. A slot that names a variable is
// completed from it and ignores the other; a given slot without a variable stays as it is; a slot
// that is not given becomes a copy of the other, completed first.
void ScreenBuilder::fontSlot(FontSlot& element, FontSlot& other) {
    if (!element.font.var.isEmpty()) {
        if (completeFont(element.font)) internFont(element.font);
        element.modified = element.font.isModified();
        return;
    }
    // The other font is completed and interned in place before the copy, so the element receives
    // finished values and the derived variable name.
    if (!other.font.var.isEmpty() && completeFont(other.font)) internFont(other.font);
    if (!element.given) {
        element = other;
        element.modified = element.font.isModified();
    }
}

// Keeps the first skin met for a URL; a later, different skin for the same URL is ignored. Both
// the URL and the skin id must be non-empty.
void ScreenBuilder::recordSkin(const ImageUrl& url) {
    if (!url.url.isEmpty() && !url.skinId.isEmpty() && !mImageSkins.contains(url.url))
        mImageSkins.insert(url.url, url.skinId);
}

// The given flag plays no part; an absent URL drops out because its text is empty.
void ScreenBuilder::recordSkin(const Optional<ImageUrl>& url) { recordSkin(url.value); }

// Takes the given flag and URL text of other when url is not given; with
// withSkin the skin goes along when other has one.
void ScreenBuilder::takeUrl(Optional<ImageUrl>& url, const Optional<ImageUrl>& other, bool withSkin) {
    // The text is copied even when other is not given, so callers test the text for emptiness
    // before recording it. Without withSkin, the skin fields of url keep what they held.
    if (url.present) return;
    url.present = other.present;
    url.value.url = other.value.url;
    if (withSkin && other.value.skinned) {
        url.value.skinned = true;
        url.value.skinId = other.value.skinId;
        url.value.skinUrl = other.value.skinUrl;
    }
}

void ScreenBuilder::mergeImageStates(ImageWidget& image, const ImageWidget& other) {
    // Just the value decides here; whether the DataValue was given is not compared.
    const auto sameValue = [](const ImageSelectorState& a, const ImageSelectorState& b) {
        return a.dataValue.value == b.dataValue.value;
    };
    const auto complete = [this](ImageSelectorState& state, const ImageSelectorState& otherState) {
        for (auto member :
             {&ImageSelectorState::normalUrl, &ImageSelectorState::focusUrl, &ImageSelectorState::dragUrl}) {
            // Remembered before the call because takeUrl sets the flag. Without it, a URL taken
            // just now could not be told from one the state already had, and the latter is not
            // recorded at this point.
            const bool taken = !(state.*member).present;
            takeUrl(state.*member, otherState.*member, true);
            if (taken && !(state.*member).value.url.isEmpty()) addImageUrl((state.*member).value.url);
        }
        takeWhenEmpty(state.inputMappings, otherState.inputMappings);
    };
    mergeMatching(image.selectorStates, other.selectorStates, sameValue, complete, kAsIs);
}

// Fills the three URLs and then the selector states. A URL is added to the image list here when it
// was taken from other; the widget's own URLs are recorded by completeImage.
void ScreenBuilder::mergeImageUrls(ImageWidget& image, const ImageWidget& other) {
    for (auto member : {&ImageWidget::normalUrl, &ImageWidget::focusUrl, &ImageWidget::dragUrl}) {
        Optional<ImageUrl>& url = image.*member;
        if (!url.present) {
            takeUrl(url, other.*member, true);
            if (!url.value.url.isEmpty()) addImageUrl(url.value.url);
        }
        // Runs for own and taken URLs alike, so the skin of a URL the image gives itself is
        // recorded as well.
        recordSkin(url);
    }
    mergeImageStates(image, other);
    // Comes after the state merge so that states appended from other are covered too.
    for (const ImageSelectorState& state : image.selectorStates) {
        recordSkin(state.normalUrl);
        recordSkin(state.focusUrl);
        recordSkin(state.dragUrl);
    }
}

void ScreenBuilder::completeImage(ImageWidget& image) {
    ImageWidget templ;
    // The template is a local record filled for this call, so resolving variables inside it during
    // the merge does not carry over to the next image.
    mVariables->getImageWidget(image.var, templ);
    completeWidgetBase(image.base, templ.base);
    mergeImageUrls(image, templ);
    takeWhenNotGiven(image.draggable, templ.draggable);
    // Merged input by input, so an image that maps one input still gets the template's mappings
    // for the others. mergeImage takes the list whole or not at all.
    mergeInputMappings(image.inputMappings, templ.inputMappings);
    takeWhenNotGiven(image.onFocusCallback, templ.onFocusCallback);
    mergeImageStates(image, templ);
    // By now the states include those appended from the template. Those were added without
    // recording their URLs, so it is done here, together with the URLs the image's own states
    // give.
    for (const ImageSelectorState& state : image.selectorStates) {
        recordSkin(state.normalUrl);
        recordSkin(state.focusUrl);
        recordSkin(state.dragUrl);
        if (state.normalUrl.present && !state.normalUrl.value.url.isEmpty()) addImageUrl(state.normalUrl.value.url);
        if (state.focusUrl.present && !state.focusUrl.value.url.isEmpty()) addImageUrl(state.focusUrl.value.url);
    }
    takeWhenNotGiven(image.base.scaleAnchor, templ.base.scaleAnchor);
    takeWhenNotGiven(image.haptic, templ.haptic);
    if (image.normalUrl.present && !image.normalUrl.value.url.isEmpty()) addImageUrl(image.normalUrl.value.url);
}

// Fills an image from a member with the same id in a group or row template. It normally follows
// completeImage, so the values from the image's own widget template are already in place and win
// over those of other. The draggable and haptic values of other are not taken.
void ScreenBuilder::mergeImage(ImageWidget& image, ImageWidget& other) {
    completeWidgetBase(image.base, other.base);
    mergeImageUrls(image, other);
    takeWhenEmpty(image.inputMappings, other.inputMappings);
    takeWhenNotGiven(image.onFocusCallback, other.onFocusCallback);
    takeWhenEmpty(image.base.behaviorStates, other.base.behaviorStates);
    takeWhenNotGiven(image.base.scaleAnchor, other.base.scaleAnchor);
}

void ScreenBuilder::mergeLabelStates(LabelWidget& label, const LabelWidget& other) {
    // With no states of its own the label takes the list unchanged, including states that share a
    // DataValue, which mergeMatching would fold together.
    if (label.selectorStates.isEmpty()) {
        label.selectorStates = other.selectorStates;
        return;
    }
    const auto complete = [](LabelSelectorState& state, const LabelSelectorState& otherState) {
        takeWhenNotGiven(state.StaticValue, otherState.StaticValue);
        takeWhenNotGiven(state.LiteralValue, otherState.LiteralValue);
        // A state font is taken as a whole slot and still unresolved, so callers run
        // completeStateFonts after this merge.
        if (!state.Font.given) state.Font = otherState.Font;
        if (!state.FocusFont.given) state.FocusFont = otherState.FocusFont;
        takeWhenEmpty(state.inputMappings, otherState.inputMappings);
    };
    mergeMatching(label.selectorStates, other.selectorStates, sameLabelState, complete, kAsIs);
}

// Only the state fonts that are given and name a variable are completed;
// a state font without a variable keeps its own skin and is not interned.
void ScreenBuilder::completeStateFonts(LabelWidget& label) {
    for (LabelSelectorState& state : label.selectorStates) {
        for (FontSlot* slot : {&state.Font, &state.FocusFont}) {
            // Completing a font without a variable would replace its skin with that of the lookup
            // result, and interning it would derive a name from an empty base.
            if (!slot->given || slot->font.var.isEmpty()) continue;
            if (completeFont(slot->font)) internFont(slot->font);
            slot->modified = slot->font.isModified();
        }
    }
}

void ScreenBuilder::completeLabel(LabelWidget& label) {
    LabelWidget templ;
    mVariables->getLabelWidget(label.var, templ);
    completeWidgetBase(label.base, templ.base);
    takeWhenNotGiven(label.LongText, templ.LongText);
    // Encoding and text are filled separately, and the flag is set last. A label that gives a
    // Value keeps it entirely, even if its Encoding is missing.
    if (!label.Value.present) {
        takeWhenNotGiven(label.Value.value.Encoding, templ.Value.value.Encoding);
        takeWhenNotGiven(label.Value.value.Text, templ.Value.value.Text);
        label.Value.present = templ.Value.present;
    }
    // Both slots are settled before the names are recorded at the end, so fonts copied from the
    // template are included.
    fontSlot(label.Font, templ.Font);
    fontSlot(label.FocusFont, templ.FocusFont);
    takeWhenNotGiven(label.TextWrap, templ.TextWrap);
    takeWhenNotGiven(label.TextScroll, templ.TextScroll);
    takeWhenNotGiven(label.base.scaleAnchor, templ.base.scaleAnchor);
    takeWhenEmpty(label.inputMappings, templ.inputMappings);
    takeWhenNotGiven(label.OnFocusCallback, templ.OnFocusCallback);
    // The order matters: states and state fonts taken from the template must be in the label
    // before the fonts are completed.
    mergeLabelStates(label, templ);
    completeStateFonts(label);
    // completeFont records names just for fonts that go through it. Fonts given without a variable
    // bypass it, so their names are picked up here; repeated names are dropped by addFontName.
    for (const LabelSelectorState& state : label.selectorStates) {
        if (state.Font.font.Name.present) addFontName(state.Font.font.Name.value);
        if (state.FocusFont.font.Name.present) addFontName(state.FocusFont.font.Name.value);
    }
    if (label.Font.font.Name.present) addFontName(label.Font.font.Name.value);
    if (label.FocusFont.font.Name.present) addFontName(label.FocusFont.font.Name.value);
}

// Counterpart of completeLabel for a matching member of a group or row template. The other label
// comes from the caller, and its fonts and placements may be resolved in place.
void ScreenBuilder::mergeLabel(LabelWidget& label, LabelWidget& other) {
    completeWidgetBase(label.base, other.base);
    if (!label.Value.present) {
        takeWhenNotGiven(label.Value.value.Encoding, other.Value.value.Encoding);
        takeWhenNotGiven(label.Value.value.Text, other.Value.value.Text);
        label.Value.present = other.Value.present;
    }
    fontSlot(label.Font, other.Font);
    fontSlot(label.FocusFont, other.FocusFont);
    takeWhenNotGiven(label.TextWrap, other.TextWrap);
    takeWhenNotGiven(label.TextScroll, other.TextScroll);
    takeWhenEmpty(label.inputMappings, other.inputMappings);
    takeWhenNotGiven(label.OnFocusCallback, other.OnFocusCallback);
    mergeLabelStates(label, other);
    takeWhenNotGiven(label.LongText, other.LongText);
    // Must follow mergeLabelStates, which can bring in state fonts that still name an unresolved
    // variable.
    completeStateFonts(label);
}

// merging: the other bar is a row member rather than a template; its URLs
// bring their skins and its Haptic is not taken.
void ScreenBuilder::mergeProgressBarWith(ProgressBarWidget& bar, ProgressBarWidget& other, bool merging) {
    completeWidgetBase(bar.base, other.base);
    takeWhenNotGiven(bar.value, other.value);
    takeWhenNotGiven(bar.progressBarTouch, other.progressBarTouch);
    for (auto member :
         {&ProgressBarWidget::progressBarUrl, &ProgressBarWidget::housingUrl, &ProgressBarWidget::thumbUrl}) {
        takeUrl(bar.*member, other.*member, merging);
        // When merging, the other bar's skin is recorded even if this bar keeps its own URL.
        // Against a template, it is the bar's resulting URL that counts, and its skin can be just
        // its own because takeUrl left the template's behind.
        recordSkin(merging ? other.*member : bar.*member);
    }
    // The bar, its housing and its thumb each have a size and a location, and all six follow the
    // same precedence as the widget's own placement.
    placementFromTemplate(PlacementKind::Size, bar.progressBarUrlSize, other.progressBarUrlSize);
    placementFromTemplate(PlacementKind::Location, bar.progressBarUrlLocation, other.progressBarUrlLocation);
    placementFromTemplate(PlacementKind::Size, bar.housingUrlSize, other.housingUrlSize);
    placementFromTemplate(PlacementKind::Location, bar.housingUrlLocation, other.housingUrlLocation);
    placementFromTemplate(PlacementKind::Size, bar.thumbUrlSize, other.thumbUrlSize);
    placementFromTemplate(PlacementKind::Location, bar.thumbUrlLocation, other.thumbUrlLocation);
    takeWhenEmpty(bar.inputMappings, other.inputMappings);
    takeWhenNotGiven(bar.onFocusCallback, other.onFocusCallback);
    takeWhenNotGiven(bar.orientation, other.orientation);
    if (!merging) takeWhenNotGiven(bar.haptic, other.haptic);
}

void ScreenBuilder::completeProgressBar(ProgressBarWidget& bar) {
    ProgressBarWidget templ;
    // Without a variable the merge still runs against a default record, because it also resolves
    // the placement variables the bar itself names.
    if (!bar.var.isEmpty()) mVariables->getProgressBarWidget(bar.var, templ);
    mergeProgressBarWith(bar, templ, false);
}

// Fixes the flag so that the function has the two-argument form mergeMembers expects for its merge
// pointer.
void ScreenBuilder::mergeProgressBar(ProgressBarWidget& bar, ProgressBarWidget& other) {
    mergeProgressBarWith(bar, other, true);
}

// Members with the id of a template member are merged with it; a template
// member no element matches is completed and appended.
template <typename Widget>
void ScreenBuilder::mergeMembers(QVector<Widget>& members, QVector<Widget>& templMembers,
                                 void (ScreenBuilder::*merge)(Widget&, Widget&),
                                 void (ScreenBuilder::*complete)(Widget&)) {
    // merge works on the template member itself, complete on the copy that mergeMatching is about
    // to append.
    mergeMatching(
        members, templMembers, sameId<Widget>, [&](Widget& member, Widget& templ) { (this->*merge)(member, templ); },
        [&](Widget& templ) { (this->*complete)(templ); });
}

void ScreenBuilder::completeGroup(GroupWidget& group) {
    GroupWidget templ;
    mVariables->getGroupWidget(group.var, templ);
    completeWidgetBase(group.base, templ.base);
    mergeInputMappings(group.inputMappings, templ.inputMappings);
    takeWhenNotGiven(group.base.scaleAnchor, templ.base.scaleAnchor);
    takeWhenNotGiven(group.OnFocusCallback, templ.OnFocusCallback);
    // The group's own members are completed from their own variables before the group template is
    // merged in. This sets the precedence: the member's value, then its own widget template, then
    // the group template's member. Merging first would let the group template fill values that the
    // member's own template provides.
    for (ImageWidget& image : group.ImageElements) completeImage(image);
    for (LabelWidget& label : group.LabelElements) completeLabel(label);
    takeWhenNotGiven(group.draggable, templ.draggable);
    takeWhenNotGiven(group.GroupWidget_Duplicate, templ.GroupWidget_Duplicate);

    // Members that exist just in the template are appended and go through the same completion as
    // the group's own, so they need no separate pass.
    mergeMembers(group.ImageElements, templ.ImageElements, &ScreenBuilder::mergeImage, &ScreenBuilder::completeImage);
    mergeMembers(group.LabelElements, templ.LabelElements, &ScreenBuilder::mergeLabel, &ScreenBuilder::completeLabel);

    // The part may have come from the template a few lines above. Either way it names its own
    // variable in part.var and is completed from that.
    if (group.GroupWidget_Duplicate.present) {
        GroupWidgetDuplicate& part = group.GroupWidget_Duplicate.value;
        GroupWidgetDuplicate duplicateTempl;
        mVariables->getGroupWidgetDuplicate(part.var, duplicateTempl);
        completeWidgetBase(part.base, duplicateTempl.base);
        takeWhenNotGiven(part.base.scaleAnchor, duplicateTempl.base.scaleAnchor);
    }
    takeWhenNotGiven(group.Haptic, templ.Haptic);
}

// Placement values of a list's members: like placementFromTemplate, but the
// element's given flag stays its own.
void ScreenBuilder::placementValuesFromTemplate(PlacementKind kind, Placement& element, Placement& templ) {
    // The flag is saved because placementFromTemplate may raise it. Afterwards a placement can
    // hold filled values and still count as not given, so readers of it cannot infer one from the
    // other.
    const bool given = element.present;
    placementFromTemplate(kind, element, templ);
    element.present = given;
}

// Placements that are not given are skipped here, even if they name a variable. Indicators are not
// looked up in a widget template; resolving their placements is the whole completion.
void ScreenBuilder::resolveGivenPlacements(ActivityIndicatorWidget& indicator) {
    if (indicator.base.size.present) resolveSize(indicator.base.size);
    if (indicator.base.location.present) resolveLocation(indicator.base.location);
}

// Used for the list's own rows before the merge and for rows appended from the template, so both
// kinds reach the same state.
void ScreenBuilder::completeRowMembers(ElementData& row) {
    for (ImageWidget& image : row.ImageElements) completeImage(image);
    for (LabelWidget& label : row.LabelElements) completeLabel(label);
    for (ActivityIndicatorWidget& indicator : row.ActivityIndicatorElements) resolveGivenPlacements(indicator);
    for (ProgressBarWidget& bar : row.ProgressBarElements) completeProgressBar(bar);
}

void ScreenBuilder::mergeRowLayout(RowLayout& layout, RowLayout& other) {
    placementValuesFromTemplate(PlacementKind::Size, layout.Size, other.Size);
    placementValuesFromTemplate(PlacementKind::Location, layout.Location, other.Location);
    for (auto member : {&RowLayout::NormalURL, &RowLayout::FocusURL, &RowLayout::RowSeparatorImageURL,
                        &RowLayout::DragURL}) {
        // The URL text is taken without its skin, so the skin recorded next can come just from the
        // layout itself.
        takeUrl(layout.*member, other.*member, false);
        recordSkin(layout.*member);
    }
    takeWhenNotGiven(layout.RowSpacing, other.RowSpacing);
}

// The row's own members have been through completeRowMembers by now, so the template row fills
// what their own widget templates left open.
void ScreenBuilder::mergeRow(ElementData& row, ElementData& other) {
    takeWhenNotGiven(row.RowIndex, other.RowIndex);
    takeWhenNotGiven(row.UniqueID, other.UniqueID);
    takeWhenNotGiven(row.RowLayoutID, other.RowLayoutID);
    takeWhenNotGiven(row.OnFocusCallback, other.OnFocusCallback);
    mergeMembers(row.LabelElements, other.LabelElements, &ScreenBuilder::mergeLabel, &ScreenBuilder::completeLabel);
    mergeMembers(row.ImageElements, other.ImageElements, &ScreenBuilder::mergeImage, &ScreenBuilder::completeImage);
    mergeMatching(
        row.ActivityIndicatorElements, other.ActivityIndicatorElements, sameId<ActivityIndicatorWidget>,
        [this](ActivityIndicatorWidget& indicator, ActivityIndicatorWidget& otherIndicator) {
            // Indicators take nothing but placement values from their counterpart, and their given
            // flags stay as they were.
            placementValuesFromTemplate(PlacementKind::Size, indicator.base.size, otherIndicator.base.size);
            placementValuesFromTemplate(PlacementKind::Location, indicator.base.location,
                                        otherIndicator.base.location);
        },
        [this](ActivityIndicatorWidget& indicator) { resolveGivenPlacements(indicator); });
    mergeMembers(row.ProgressBarElements, other.ProgressBarElements, &ScreenBuilder::mergeProgressBar,
                 &ScreenBuilder::completeProgressBar);
}

void ScreenBuilder::completeList(ListWidget& list) {
    ListWidget templ;
    mVariables->getListWidget(list.var, templ);
    completeWidgetBase(list.base, templ.base);
    takeWhenNotGiven(list.DraggableRows, templ.DraggableRows);
    takeWhenNotGiven(list.AutoAdjust, templ.AutoAdjust);

    // The letter index is worked on through its value even when the list does not give it, so a
    // template's index is built up field by field under the same rules as a partly given one.
    if (list.AlphaData.present || templ.AlphaData.present) {
        AlphaData& alpha = list.AlphaData.value;
        AlphaData& templAlpha = templ.AlphaData.value;
        takeUrl(alpha.ImageURL, templAlpha.ImageURL, false);
        recordSkin(alpha.ImageURL);
        takeWhenEmpty(alpha.LetterIndexArray, templAlpha.LetterIndexArray);
        placementValuesFromTemplate(PlacementKind::Location, alpha.CharacterPosition, templAlpha.CharacterPosition);
        placementValuesFromTemplate(PlacementKind::Size, alpha.Size, templAlpha.Size);
        placementValuesFromTemplate(PlacementKind::Location, alpha.BackgroundPosition, templAlpha.BackgroundPosition);
        fontSlot(alpha.Font, templAlpha.Font);
        // The letter index is there when the list or its template gives it,
        // whatever its font.
        list.AlphaData.present = true;
    }

    // Layouts with a counterpart in the template would have their variables resolved in the merge
    // anyway; this pass covers those without one.
    for (RowLayout& layout : list.RowLayout) {
        resolveSize(layout.Size);
        resolveLocation(layout.Location);
    }
    mergeMatching(
        list.RowLayout, templ.RowLayout,
        [](const RowLayout& a, const RowLayout& b) { return a.RowLayoutID == b.RowLayoutID; },
        [this](RowLayout& layout, RowLayout& templLayout) { mergeRowLayout(layout, templLayout); },
        [this](RowLayout& layout) {
            resolveSize(layout.Size);
            resolveLocation(layout.Location);
        });

    // As in a group, the rows' members are completed from their own templates first and merged
    // with the template's rows afterwards.
    for (ElementData& row : list.ElementData) completeRowMembers(row);
    mergeMatching(
        list.ElementData, templ.ElementData,
        [](const ElementData& a, const ElementData& b) { return a.UniqueID == b.UniqueID; },
        [this](ElementData& row, ElementData& templRow) { mergeRow(row, templRow); },
        [this](ElementData& row) { completeRowMembers(row); });

    takeWhenEmpty(list.ListInputWidgetMapping, templ.ListInputWidgetMapping);
    takeWhenNotGiven(list.Orientation, templ.Orientation);
    takeWhenNotGiven(list.FocusedRow, templ.FocusedRow);
    takeWhenNotGiven(list.ActivityIndicatorPeriod, templ.ActivityIndicatorPeriod);
    // The background follows the row layouts: its URL text is taken and the template's skin is
    // not.
    takeUrl(list.BackgroundURL, templ.BackgroundURL, false);
    takeWhenNotGiven(list.base.zOrder, templ.base.zOrder);
    takeWhenNotGiven(list.base.alpha, templ.base.alpha);
    if (!list.base.tabOrder.given) list.base.tabOrder = templ.base.tabOrder;
    takeWhenNotGiven(list.TotalRowCount, templ.TotalRowCount);
    takeWhenNotGiven(list.Haptic, templ.Haptic);

    // Indicators and progress bars held directly by the list are not merged with the template's.
    // Their placement variables are resolved whether or not the placement is given; one that names
    // no variable is left as it is.
    for (ActivityIndicatorWidget& indicator : list.ActivityIndicatorWidget) {
        resolveSize(indicator.base.size);
        resolveLocation(indicator.base.location);
    }
    for (ProgressBarWidget& bar : list.ProgressBarWidget) {
        resolveSize(bar.base.size);
        resolveLocation(bar.base.location);
    }
}

// A part wraps an image, but it is filled from the matching part of the other scroll bar and not
// through a lookup of its own image variable.
void ScreenBuilder::mergeScrollBarPart(ScrollBarPart& part, ScrollBarPart& other) {
    completeWidgetBase(part.image.base, other.image.base);
    mergeImageUrls(part.image, other.image);
    takeWhenNotGiven(part.ImageWidgetID, other.ImageWidgetID);
    takeWhenNotGiven(part.Scaling, other.Scaling);
    takeWhenNotGiven(part.MinimumSize, other.MinimumSize);
    takeWhenEmpty(part.image.inputMappings, other.image.inputMappings);
    takeWhenEmpty(part.image.base.behaviorStates, other.image.base.behaviorStates);
    takeWhenNotGiven(part.image.onFocusCallback, other.image.onFocusCallback);
    takeWhenNotGiven(part.image.base.scaleAnchor, other.image.base.scaleAnchor);
}

// A part the scroll bar gives is merged with the template's; one only the
// template gives is taken through the same merge.
void ScreenBuilder::mergeScrollBarPartSlot(Optional<ScrollBarPart>& part, Optional<ScrollBarPart>& other) {
    if (!part.present && !other.present) return;
    // A part the bar lacks starts from an empty value, so the merge takes over whatever the
    // template gives. In the opposite case, with no template part, the merge still resolves the
    // variables the part itself names.
    part.present = true;
    mergeScrollBarPart(part.value, other.value);
}

void ScreenBuilder::completeScrollBar(ScrollBarWidget& bar) {
    ScrollBarWidget templ;
    mVariables->getScrollBarWidget(bar.var, templ);
    completeWidgetBase(bar.base, templ.base);
    takeWhenNotGiven(bar.ListID, templ.ListID);
    takeWhenNotGiven(bar.LabelID, templ.LabelID);
    // The track exists as soon as one side gives it, but its two housings are decided separately,
    // so a track can end up with one of them or neither.
    if (bar.Track.present || templ.Track.present) {
        bar.Track.present = true;
        mergeScrollBarPartSlot(bar.Track.value.ThumbHousing, templ.Track.value.ThumbHousing);
        mergeScrollBarPartSlot(bar.Track.value.TrackHousing, templ.Track.value.TrackHousing);
    }
    mergeScrollBarPartSlot(bar.IncrementArrow, templ.IncrementArrow);
    mergeScrollBarPartSlot(bar.DecrementArrow, templ.DecrementArrow);
    takeWhenNotGiven(bar.Haptic, templ.Haptic);
}

}  // namespace vzxml
