/*
 * Swaps the images of a static list's row element by data value. The constructor files the image
 * pairs by value; selectState and showAppliedLook choose one, remember a listed pair in mShown,
 * and apply fetches both pixmaps and hands them to the target.
 */
#include "widgets/list_image_state_selector.h"

#include "widgets/core_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/static_list.h"

namespace vz_widgets {

ListImageStateSelector::ListImageStateSelector(IStaticList* target, const ListImageRecord& element,
                                               core_widget::Widget* listWidget)
    : mTarget(target), mListWidget(listWidget), mElementId(element.base.id) {
    mDefault = {element.normal, element.focus};
    // A state without a data value is filed under 0, and of two states with the same value the
    // later one wins.
    for (const ListImageState& state : element.states) mStates[state.dataValue.value_or(0)] = {state.normal, state.focus};
    // The list fetches its own images again on a theme change; a state's
    // images are put back over them in the new theme.
    connect(mListWidget->resourceManager(), &core_widget::ResourceManager::contextChanged, this, [this] {
        if (mShown) apply(*mShown);
    });
}

void ListImageStateSelector::apply(const Pair& pair) {
    const core_widget::ResourceManager* manager = mListWidget->resourceManager();
    if (mTarget)
        mTarget->setImageElementImages(mElementId, manager->pixmap(pair.first.url, pair.first.skin),
                                       manager->pixmap(pair.second.url, pair.second.skin));
}

int ListImageStateSelector::selectState(int value) {
    const auto found = mStates.constFind(value);
    const bool listed = found != mStates.constEnd();
    // The pointer stays good because mStates is filled in the constructor and not changed
    // afterwards. The default look leaves it null, so a context change puts nothing back.
    mShown = listed ? &found.value() : nullptr;
    apply(listed ? *found : mDefault);
    return listed ? value : currentState();
}

void ListImageStateSelector::showAppliedLook() {
    const auto found = appliedValue() ? mStates.constFind(*appliedValue()) : mStates.constEnd();
    const bool listed = found != mStates.constEnd();
    mShown = listed ? &found.value() : nullptr;
    apply(listed ? *found : mDefault);
}

}  // namespace vz_widgets
