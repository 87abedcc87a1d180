#pragma once
// The state selector of an image element inside the rows of a static list:
// a data value chooses the normal and focus pixmaps of every image item of
// the element's id.

#include <QMap>
#include <QPixmap>
#include <QString>
#include <utility>

#include "widgets/list_data_adapter.h"
#include "widgets/state_selectors.h"

namespace core_widget {
class Widget;
}

namespace vz_widgets {

class IStaticList;

class ListImageStateSelector : public IStateSelector {
public:
    // Pixmaps come from the list widget's resource manager.
    ListImageStateSelector(IStaticList* target, const ListImageRecord& element, core_widget::Widget* listWidget);

    // A listed value shows its pixmaps and becomes the state; any other value
    // shows the element's own pixmaps and keeps the state. The pixmaps are
    // taken in the current theme, and taken again when the list widget's
    // resource manager announces a change.
    int selectState(int value) override;

protected:
    void showAppliedLook() override;

private:
    using Pair = std::pair<ImageRef, ImageRef>;

    void apply(const Pair& pair);

    IStaticList* mTarget;
    core_widget::Widget* mListWidget;
    QString mElementId;
    QMap<int, Pair> mStates;
    Pair mDefault;
    // The images last shown, while they are a listed state's.
    const Pair* mShown = nullptr;
};

}  // namespace vz_widgets
