// Frame animations of custom widgets, animation frames for plug-in widgets
// and the named animation definitions.

#include <vector>

#include "plix/screen/animation_definition.h"
#include "renderer/operations/operation_support.h"
#include "renderer/rhmi_widget.h"
#include "widgets/custom_widget.h"
#include "widgets/external_widget.h"

using renderer::FoundOrReport;
using renderer::TextArgument;
using vz_widgets::CustomWidget;

// An animation definition that owns its data: definition.tracks points into tracks, and the frames
// pointer of track i points into frames[i]. The vectors must not be resized once linked, and the
// struct must not be copied, as the copy would still point into the first one's storage.
struct RhmiWidget::StoredAnimation {
    plix::AnimationDefinition definition{};
    std::vector<plix::AnimationTrack> tracks;
    std::vector<std::vector<plix::AnimationKeyFrame>> frames;
};

namespace {

// The definition with copies of what it points to: the caller's tracks and
// key frames live only for its call.
std::shared_ptr<RhmiWidget::StoredAnimation> CopyDefinition(const plix::AnimationDefinition& source) {
    auto stored = std::make_shared<RhmiWidget::StoredAnimation>();
    stored->definition = source;
    // A null track pointer or a negative count is taken as no tracks.
    const int trackCount = source.tracks != nullptr ? std::max(0, static_cast<int>(source.trackCount)) : 0;
    stored->tracks.assign(source.tracks, source.tracks + trackCount);
    stored->frames.resize(static_cast<std::size_t>(trackCount));
    for (int i = 0; i < trackCount; ++i) {
        plix::AnimationTrack& track = stored->tracks[static_cast<std::size_t>(i)];
        std::vector<plix::AnimationKeyFrame>& frames = stored->frames[static_cast<std::size_t>(i)];
        const int frameCount = track.frames != nullptr ? std::max(0, static_cast<int>(track.frameCount)) : 0;
        // Until the next line the copied track still points to the caller's key frames, so they
        // have to be copied before the pointer is changed.
        frames.assign(track.frames, track.frames + frameCount);
        track.frames = frames.empty() ? nullptr : frames.data();
        track.frameCount = frameCount;
    }
    // Pointer and count are written back together so that they agree: a source with null tracks
    // and a count of 3 is stored as null and 0.
    stored->definition.tracks = stored->tracks.empty() ? nullptr : stored->tracks.data();
    stored->definition.trackCount = trackCount;
    return stored;
}

QString CustomNotFoundText(const QString& name) {
    return QStringLiteral("Failed to find \"%1\" widget in any visible screen").arg(name);
}

}  // namespace

// A name already in use is refused with -1 and keeps its first definition; undefineAnimation has
// to free the name before it can be defined anew.
int RhmiWidget::defineAnimation(const char* name, const plix::AnimationDefinition* definition) {
    const QString key = TextArgument(name);
    if (definition == nullptr || animationDefinitions.contains(key)) return -1;
    animationDefinitions.insert(key, CopyDefinition(*definition));
    return 0;
}

int RhmiWidget::undefineAnimation(const char* name) { return animationDefinitions.remove(TextArgument(name)) > 0 ? 0 : -1; }

// The pointer leads into the stored copy and does not keep it alive, so it must not be held past
// an undefineAnimation of that name. An unknown name gives null.
const plix::AnimationDefinition* RhmiWidget::animationDefinition(const QString& name) const {
    auto found = animationDefinitions.constFind(name);
    return found == animationDefinitions.cend() ? nullptr : &found.value()->definition;
}

int RhmiWidget::playAnim(const char* widget, const char* animation, int firstFrame, int lastFrame, int intervalMs,
                         int* endAction) {
    const QString name = TextArgument(widget);
    const QString animationName = TextArgument(animation);
    // The end action is read once, here, with null counting as 0; the caller's variable is neither
    // written nor kept.
    const int completion = endAction != nullptr ? *endAction : 0;
    const bool found = renderer::ChangeEveryWidget<CustomWidget>(*this, &Screen::customWidgets, name, [&](CustomWidget* custom) {
        custom->playAnimation(animationName, firstFrame, lastFrame, intervalMs, completion);
    });
    // Success means that a custom widget of that name was found; whether it knows the animation
    // does not show in the result.
    return FoundOrReport(found, QStringLiteral("Widget not found PlayAnim"), CustomNotFoundText(name));
}

// Works as playAnim does, but hands the whole list of names and its count to each matching widget,
// with one end action for them all.
int RhmiWidget::bulkPlayAnim(const char* widget, const char* const* animations, int count, int firstFrame,
                             int lastFrame, int intervalMs, int* endAction) {
    const QString name = TextArgument(widget);
    const int completion = endAction != nullptr ? *endAction : 0;
    const bool found = renderer::ChangeEveryWidget<CustomWidget>(*this, &Screen::customWidgets, name, [&](CustomWidget* custom) {
        custom->playAnimations(animations, count, firstFrame, lastFrame, intervalMs, completion);
    });
    return FoundOrReport(found, QStringLiteral("Widget not found bulkPlayAnim"), CustomNotFoundText(name));
}

// Picks no widget by name: the frame goes to the custom widgets of all loaded screens, and one
// such widget is enough for success. With none, the report carries the frame in place of a name,
// as in "12" for frame 12.
int RhmiWidget::bulkStopAnim(int frame) {
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        for (QWidget* widget : screen->customWidgets) {
            // A null entry or a widget of another class fails the cast and is passed over.
            if (auto* custom = dynamic_cast<CustomWidget*>(widget)) {
                custom->stopAnimation(frame);
                found = true;
            }
        }
        return false;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found bulkStopAnim"),
                         CustomNotFoundText(QString::number(frame)));
}

// Makes the same walk as bulkStopAnim but reports nothing. The answer tells only whether a screen
// is loaded: 1 if so, even when it has no custom widget, else 0.
int RhmiWidget::stopCustomAnimation(int frame) {
    forEachLoadedScreen([frame](Screen* screen) {
        for (QWidget* widget : screen->customWidgets)
            if (auto* custom = dynamic_cast<CustomWidget*>(widget)) custom->stopAnimation(frame);
        return false;
    });
    return loadedScreens.isEmpty() ? 0 : 1;
}

// Answers 0 even when no widget took the frame, so a caller cannot learn from it whether the
// animation name is known.
int RhmiWidget::setAnimFrame(const char* name, int frame) {
    const QString animation = TextArgument(name);
    forEachLoadedScreen([&](Screen* screen) {
        for (QWidget* widget : screen->customWidgets)
            if (auto* custom = dynamic_cast<CustomWidget*>(widget)) custom->setAnimationFrame(animation, frame);
        // Plug-in widgets have no animation call here; they get the frame as an integer property
        // named after the animation. A handle may be null or have no widget yet, hence both
        // checks.
        for (const Screen::HandleMap* plugins : {&screen->externalWidgets, &screen->adasWidgets})
            for (ExternalWidgetHandle* handle : *plugins)
                if (handle != nullptr && handle->widget() != nullptr) handle->widget()->setIntProperty(animation, frame);
        return false;
    });
    return 0;
}
