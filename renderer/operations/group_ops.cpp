// The elements of group widgets, addressed by group name and element id.

#include <QVariant>

#include "renderer/operations/operation_support.h"
#include "renderer/rhmi_widget.h"
#include "widgets/core_widget.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"

using renderer::FoundOrReport;
using renderer::TextArgument;
using vz_widgets::LabelWidget;

namespace {

// The descendants of the group of that name in the screen whose "id" is
// the element id, in the order of the recursive child search.
template <typename Element>
QList<Element*> ElementsOf(const RhmiWidget::Screen* screen, const QString& group, const QString& elementId) {
    QList<Element*> matches;
    // An unknown group gives a null holder and so an empty list, which callers treat like a group
    // without the element.
    QWidget* holder = screen->groups.value(group);
    if (holder == nullptr) return matches;
    // The search is recursive, so elements inside nested groups are found as well, but the holder
    // itself is not among them. Several elements may share an id, and all of them are kept.
    for (Element* element : holder->findChildren<Element*>())
        if (element->property("id").toString() == elementId) matches.append(element);
    return matches;
}

// Runs the change on every matching element of every built screen.
template <typename Element, typename Change>
bool ChangeEveryElement(const RhmiWidget& renderer, const QString& group, const QString& elementId, Change change) {
    bool found = false;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        // The list is complete before the first change runs, so a change may move widgets about
        // without upsetting the loop. It must not delete other elements of the list, as these are
        // plain pointers.
        for (Element* element : ElementsOf<Element>(screen, group, elementId)) {
            change(element);
            found = true;
        }
        // False keeps the walk going; the found flag gathers hits over all screens.
        return false;
    });
    return found;
}

// The last matching label of the first built screen that has one.
LabelWidget* FirstScreensLabel(const RhmiWidget& renderer, const QString& group, const QString& elementId) {
    LabelWidget* found = nullptr;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        const QList<LabelWidget*> labels = ElementsOf<LabelWidget>(screen, group, elementId);
        // The last match wins within a screen, whereas the first screen with a match wins overall.
        // With 0, 2 and 1 matching labels in three screens, the result is the second label of the
        // second screen.
        if (!labels.isEmpty()) found = labels.last();
        // True ends the walk. Without it a later screen would replace the label.
        return found != nullptr;
    });
    return found;
}

// The text names the element id, although it speaks of a group. Both reading operations below use
// it.
QString GroupNotFoundText(const QString& elementId) {
    return QStringLiteral("Failed to find \"%1\" GroupWidget in any visible screen").arg(elementId);
}

}  // namespace

int RhmiWidget::setGroupLabelText(const char* group, const char* elementId, int encoding, const char* text) {
    const QString id = TextArgument(elementId);
    // Decoded once before the walk, so all matching labels receive the same text.
    const QString decoded = renderer::EncodedTextArgument(text, encoding);
    const bool found = ChangeEveryElement<LabelWidget>(*this, TextArgument(group), id, [&](LabelWidget* label) {
        label->setTextId(id);
        label->setLiteralText(decoded);
    });
    return FoundOrReport(found, QStringLiteral("GroupWidget not found"),
                         QStringLiteral("Failed to find GroupWidget \"%1\" in any visible screen").arg(id));
}

int RhmiWidget::setGroupImageURL(const char* group, const char* elementId, const char* url, std::uint8_t kind) {
    const QString id = TextArgument(elementId);
    // Only the first member of the reference is filled from the client's URL; the second stays
    // empty.
    const vz_widgets::ImageRef image{TextArgument(url), QString()};
    const bool found = ChangeEveryElement<vz_widgets::ImageWidget>(
        *this, TextArgument(group), id, [&](vz_widgets::ImageWidget* target) { target->setImage(image, kind); });
    return FoundOrReport(found, QStringLiteral("GroupImageWidget not found"),
                         QStringLiteral("Failed to find \"%1\" GroupImageWidget in any visible screen").arg(id));
}

int RhmiWidget::setGroupElementAlpha(const char* group, const char* elementId, int alpha) {
    const QString groupName = TextArgument(group);
    // Searching by the base class core_widget::Widget reaches elements of different kinds under
    // one id, unlike the label and image operations above.
    const bool found = ChangeEveryElement<core_widget::Widget>(
        *this, groupName, TextArgument(elementId),
        [alpha](core_widget::Widget* element) { element->setAlpha(static_cast<std::uint32_t>(alpha)); });
    return FoundOrReport(found, QStringLiteral("Widget not found setGroupElementAlpha"),
                         QStringLiteral("Failed to find \"%1\" widget in any visible screen").arg(groupName));
}

int RhmiWidget::setGroupElementStateSelector(const char* group, const char* elementId, int state) {
    const QString groupName = TextArgument(group);
    const QString id = TextArgument(elementId);
    bool found = false;
    // Goes through loadedScreens directly because the call below needs the screen's key, which
    // forEachLoadedScreen does not hand to its callback.
    for (auto it = loadedScreens.cbegin(); it != loadedScreens.cend(); ++it) {
        // The cast yields null both for an unknown name and for a widget that is no GroupWidget;
        // such screens are skipped with their inputs left alone.
        auto* holder = dynamic_cast<vz_widgets::GroupWidget*>(it.value()->groups.value(groupName));
        if (holder == nullptr) continue;
        // Runs before the selection, while the group still shows its old state. Keep this order.
        takeInputsForStateChange(it.key());
        holder->selectElementState(id, state);
        // Records that the group exists. Whether it has an element of that id is not checked here,
        // so an unknown id also counts as success.
        found = true;
    }
    return FoundOrReport(found, QStringLiteral("Widget not found setGroupElementStateSelector"),
                         QStringLiteral("Failed to find \"%1\" widget in any visible screen").arg(groupName));
}

int RhmiWidget::getGroupElementLabelText(const char* group, const char* elementId, int* status, char* buffer,
                                         int bufferSize) {
    const QString id = TextArgument(elementId);
    LabelWidget* label = FirstScreensLabel(*this, TextArgument(group), id);
    // Leaves early with the buffer and the status untouched, so a client must look at the return
    // value before it reads either.
    if (label == nullptr) return FoundOrReport(false, QStringLiteral("GroupWidget not found"), GroupNotFoundText(id));
    renderer::CopyTextOut(label->text(), buffer, bufferSize);
    // The status is optional and is written only on success, after the text has been copied.
    if (status != nullptr) *status = 0;
    return 0;
}

int RhmiWidget::getGroupElementStateSelector(const char* group, const char* elementId, int* state) {
    const QString id = TextArgument(elementId);
    LabelWidget* label = FirstScreensLabel(*this, TextArgument(group), id);
    if (label == nullptr) return FoundOrReport(false, QStringLiteral("GroupWidget not found"), GroupNotFoundText(id));
    // The number reported is the length of the label's text in UTF-16 units: a label showing "abc"
    // gives 3. The pointer may be null, in which case the call only tells whether the label
    // exists.
    if (state != nullptr) *state = label->text().size();
    return 0;
}
