#include "widgets/list_image_state_selector.h"

#include "widgets/core_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/static_list.h"

namespace vz_widgets {

ListImageStateSelector::ListImageStateSelector(IStaticList* target, const ListImageRecord& element,
                                               core_widget::Widget* listWidget)
    : mTarget(target), mListWidget(listWidget), mElementId(element.base.id) {
    const core_widget::ResourceManager* manager = mListWidget->resourceManager();
    mDefault = {manager->pixmap(element.normal.url, element.normal.skin),
                manager->pixmap(element.focus.url, element.focus.skin)};
    for (const ListImageState& state : element.states) {
        Pair& pair = mStates[state.dataValue.value_or(0)];
        pair.first = manager->pixmap(state.normal.url, state.normal.skin);
        pair.second = manager->pixmap(state.focus.url, state.focus.skin);
    }
}

int ListImageStateSelector::selectState(int value) {
    const auto found = mStates.constFind(value);
    const Pair& pair = found != mStates.constEnd() ? *found : mDefault;
    if (mTarget) mTarget->setImageElementImages(mElementId, pair.first, pair.second);
    return found != mStates.constEnd() ? value : currentState();
}

}  // namespace vz_widgets
