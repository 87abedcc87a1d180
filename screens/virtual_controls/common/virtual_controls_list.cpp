/*
 * Fills a list with ready-made rows, one builder per row pattern. A caller gets a context from
 * makeContext and passes it to the builders in display order; each builder takes the next row
 * through a RowWriter, sets its contents and its enabled state. The context carries the list
 * pointer and the running row count. When its last owner lets go, its destructor has the list
 * update its data, so rows must be added before that and the list must outlive the context.
 */
#include "screens/virtual_controls/common/virtual_controls_list.h"

#include <initializer_list>
#include <utility>

namespace vz::csm {

namespace {

// Label styles of the row layouts (the list's label-style table names them).
enum LabelStyle : int {
    kDefault = 0,
    kPrimary = 2,
    kSecondary = 4,
    kSubTitle = 7,
    kThird = 30,
    kPrimaryWarning = 33,
    kSecondaryWarning = 34,
    kThirdWarning = 35,
    kLabelA = 36,  // B, C and D follow
    kSecondaryBold = 40,
    kThirdBold = 41,
    kSecondaryWarningBold = 42,
    kThirdWarningBold = 43,
    kCenterLabel = 48,
    kDefaultDisabled = 58,
    kPrimaryDisabled = 59,
};
// An option label in bold is its plain style plus this.
constexpr int kBold = 8;

// Plain options A to D use styles 36 to 39 and bold ones 44 to 47, so bold C is 36 + 2 + 8 = 46.
// The option must stay within 0 to 3: a plain 4 would give 40, the bold secondary style.
int OptionStyle(int option, bool bold) { return kLabelA + option + (bold ? kBold : 0); }

// Image-element ids the builders add themselves.
enum Image : int {
    kLauncher = 997,
    kCardSmall = 998,
    kCardWarning = 999,
    kCardLarge = 1000,
    kCardMedium = 1001,
    kForwardArrow = 1002,
    kDivider = 1003,
    kDividerA = 1004,  // to kDividerD 1007
    kTouchA = 1008,    // to kTouchD 1011, four-option rows
    kTouchOff = 1012,
    kTouchOn = 1013,
    kTouchThreeA = 1014,  // to 1016, three-option rows
    kRemoteBackground = 1017,
    kRemoteBackgroundDisabled = 1020,
    kRemoteEdit = 1021,
    kRemoteEditDisabled = 1022,
    kErrorIcon = 1023,
    kForwardArrowWarning = 1024,
};
// The glove-box icon: its card has no forward arrow.
constexpr int kGloveBoxIcon = 962;

// One row being written: the steps every builder shares.
class RowWriter {
public:
    // Takes the row at the context's row count in the layout and counts it.
    RowWriter(VirtualControlsList::ContextPtr& context, const std::string& layout) {
        // A null context leaves mRow null, which turns each later step into a no-op.
        if (!context) return;
        // The count before the increment is the new row's index. Without a list the row is still
        // counted but nothing is written.
        if (context->list != nullptr) mRow = &context->list->rowAt(context->rowCount, layout);
        ++context->rowCount;
    }
    RowWriter& label(const TextValue& text, int style) {
        if (mRow != nullptr) mRow->setLabelElement(text, style);
        return *this;
    }
    RowWriter& text(const std::string& eventText) {
        if (mRow != nullptr) mRow->setText(eventText);
        return *this;
    }
    RowWriter& images(std::initializer_list<int> ids) {
        // Ids are passed on in the given order and unfiltered, an id of 0 included.
        if (mRow != nullptr)
            for (int id : ids) mRow->setImageElement(id, false, false);
        return *this;
    }
    void enabled(bool enabled) {
        if (mRow != nullptr) mRow->setEnabled(enabled);
    }

private:
    plix::ListWidget::Row* mRow = nullptr;
};

// Only kind 1 gets a primary style, and other kinds share the default ones: when disabled, kind 1
// gives 59 and kind 2 gives 58.
int LayoutRowStyle(int kind, bool enabled) {
    if (enabled) return kind == 1 ? kPrimary : kDefault;
    return kind == 1 ? kPrimaryDisabled : kDefaultDisabled;
}

}  // namespace

VirtualControlsList::Data::Context::~Context() {
    if (list != nullptr) list->updateDynamicListData();
}

VirtualControlsList::VirtualControlsList(std::string screenId, std::string listName)
    : plix::ListWidget(false), mScreenId(std::move(screenId)), mListName(std::move(listName)) {
    // The members are passed because the parameters have been moved from.
    enable(mScreenId, mListName);
}

VirtualControlsList::~VirtualControlsList() = default;

VirtualControlsList::ContextPtr VirtualControlsList::makeContext(VirtualControlsList* list) {
    // Enables the list again under its own names before each build. A null list is allowed and
    // gives a context that counts rows but writes none.
    if (list != nullptr) list->enable(list->mScreenId, list->mListName);
    return std::make_shared<Data::Context>(list);
}

void VirtualControlsList::addFourRowRow(ContextPtr& context, const TextValue& title, const TextValue& optionA,
                                        const TextValue& optionB, const TextValue& optionC,
                                        const TextValue& optionD, const std::string& eventText, int image1,
                                        int image2, int image3, int image4, int image5, bool boldA, bool boldB,
                                        bool boldC, bool boldD, int image6, int image7) {
    // Adds the four dividers 1004 to 1007 and the touch images 1008 to 1011, but no card or
    // forward arrow of its own, unlike the two-label form below.
    RowWriter(context, "four_row_layout")
        .label(title, kPrimary)
        .label(optionA, OptionStyle(0, boldA))
        .label(optionB, OptionStyle(1, boldB))
        .label(optionC, OptionStyle(2, boldC))
        .label(optionD, OptionStyle(3, boldD))
        .text(eventText)
        .images({image1, image2, image3, image4, image5, image6, image7, kDividerA, kDividerA + 1, kDividerA + 2,
                 kDividerA + 3, kTouchA, kTouchA + 1, kTouchA + 2, kTouchA + 3})
        .enabled(true);
}

void VirtualControlsList::addFourRowTwoLabelRow(ContextPtr& context, const TextValue& title,
                                                const TextValue& optionA, const TextValue& optionB,
                                                const std::string& eventText, int image1, int image2, int image3,
                                                int image4, int image5, int image6, int image7, bool boldA,
                                                bool boldB) {
    // Uses the four-option layout with only options A and B labelled, yet keeps all four dividers
    // and touch images.
    RowWriter(context, "four_row_layout")
        .label(title, kPrimary)
        .label(optionA, OptionStyle(0, boldA))
        .label(optionB, OptionStyle(1, boldB))
        .text(eventText)
        .images({image1, image2, image3, image4, image5, image6, image7, kCardLarge, kDividerA, kDividerA + 1,
                 kDividerA + 2, kDividerA + 3, kTouchA, kTouchA + 1, kTouchA + 2, kTouchA + 3, kForwardArrow})
        .enabled(true);
}

void VirtualControlsList::addThreeRowRow(ContextPtr& context, const TextValue& title, const TextValue& optionA,
                                         const TextValue& optionB, const TextValue& optionC,
                                         const std::string& eventText, int image1, int image2, int image3,
                                         int image4, bool boldA, bool boldB, bool boldC, bool right) {
    // The flag picks both layout and card: the right-hand layout goes with the medium card 1001,
    // the other with the large card 1000. The touch images are the three-option set 1014 to 1016,
    // not the first three of the four-option set.
    RowWriter(context, right ? "three_row_layout_right" : "three_row_layout")
        .label(title, kPrimary)
        .label(optionA, OptionStyle(0, boldA))
        .label(optionB, OptionStyle(1, boldB))
        .label(optionC, OptionStyle(2, boldC))
        .text(eventText)
        .images({image1, image2, image3, image4, right ? kCardMedium : kCardLarge, kDividerA, kDividerA + 1,
                 kDividerA + 2, kTouchThreeA, kTouchThreeA + 1, kTouchThreeA + 2, kForwardArrow})
        .enabled(true);
}

void VirtualControlsList::addTwoRowNormalRow(ContextPtr& context, const TextValue& title, const TextValue& second,
                                             const TextValue& third, const std::string& eventText, int image1,
                                             int image2, int image3, bool warning, bool secondBold,
                                             bool thirdBold) {
    // Warning and bold combine for each line: a warning with a bold second and a plain third line
    // gives styles 42 and 35, under title style 33.
    const int secondStyle = warning ? (secondBold ? kSecondaryWarningBold : kSecondaryWarning)
                                    : (secondBold ? kSecondaryBold : kSecondary);
    const int thirdStyle =
        warning ? (thirdBold ? kThirdWarningBold : kThirdWarning) : (thirdBold ? kThirdBold : kThird);
    // On a warning the error icon takes the place of image1, so the caller's first image is not
    // used. Card and arrow change to their warning ids too, while the other images stay the same.
    RowWriter(context, "two_row_normal_layout")
        .label(title, warning ? kPrimaryWarning : kPrimary)
        .label(second, secondStyle)
        .label(third, thirdStyle)
        .text(eventText)
        .images({warning ? kErrorIcon : image1, image2, image3, warning ? kCardWarning : kCardSmall, kDivider,
                 kTouchOff, kTouchOn, warning ? kForwardArrowWarning : kForwardArrow})
        .enabled(true);
}

void VirtualControlsList::addTwoRowStateRow(ContextPtr& context, const TextValue& title, const TextValue& second,
                                            const TextValue& third, int titleStyle, int secondStyle,
                                            int thirdStyle, const std::string& eventText, int image1, int image2,
                                            int image3) {
    // The caller chooses all three styles, so a warning or disabled look comes from its arguments.
    // Unlike addTwoRowNormalRow, this adds no touch images.
    RowWriter(context, "two_row_normal_layout")
        .label(title, titleStyle)
        .label(second, secondStyle)
        .label(third, thirdStyle)
        .text(eventText)
        .images({image1, image2, image3, kCardSmall, kDivider, kForwardArrow})
        .enabled(true);
}

void VirtualControlsList::addTwoRowCardRow(ContextPtr& context, const TextValue& title, const TextValue& subtitle,
                                           const std::string& eventText, int icon, bool launcher) {
    RowWriter row(context, "two_row_normal_layout");
    row.label(title, kPrimary).label(subtitle, launcher ? kCenterLabel : kSubTitle).text(eventText);
    row.images({icon, kCardSmall, kDivider});
    if (launcher) row.images({kLauncher});
    // The icon id alone decides: 962 gives a card without an arrow, with or without the launcher
    // image.
    if (icon != kGloveBoxIcon) row.images({kForwardArrow});
    row.enabled(true);
}

void VirtualControlsList::addNormalRow(ContextPtr& context, const TextValue& name, const TextValue& secondary,
                                       bool usable) {
    // The usable flag only picks the images, 1017 and 1021 or else 1020 and 1022. The row itself
    // stays enabled either way.
    RowWriter(context, "normal_layout")
        .label(name, kPrimary)
        .label(secondary, kSecondary)
        .images({usable ? kRemoteBackground : kRemoteBackgroundDisabled, usable ? kRemoteEdit : kRemoteEditDisabled})
        .enabled(true);
}

void VirtualControlsList::addLayoutRow(ContextPtr& context, const TextValue& text, const std::string& layoutName,
                                       int kind, bool enabled) {
    // One flag sets both the text style and the row state, so the two agree whatever layout the
    // caller names.
    RowWriter(context, layoutName).label(text, LayoutRowStyle(kind, enabled)).enabled(enabled);
}

void VirtualControlsList::addDefaultOrNormalRow(ContextPtr& context, const TextValue& text, int kind,
                                                bool enabled) {
    // Kind 0 selects normal_layout and any other kind default_layout, but only kind 1 also gets
    // the primary style: kind 2 is default_layout with the default style.
    addLayoutRow(context, text, kind != 0 ? "default_layout" : "normal_layout", kind, enabled);
}

void VirtualControlsList::addNormalOrDisabledStateRow(ContextPtr& context, const TextValue& text, int image1,
                                                      int image2, bool enabled, bool centred, bool greyed) {
    // The greyed flag wins over centred, and neither depends on enabled: an enabled row can look
    // greyed, and a disabled one keeps its usual text style unless greyed is set.
    RowWriter(context, enabled ? "normal_layout" : "disabled_layout")
        .label(text, greyed ? kDefaultDisabled : (centred ? kCenterLabel : kDefault))
        .images({image1, image2})
        .enabled(enabled);
}

void VirtualControlsList::addNormalOrDisabledRow(ContextPtr& context, const TextValue& text, int image,
                                                 bool enabled, bool centred) {
    // The text style follows centred alone; a disabled row differs by its layout and row state.
    RowWriter(context, enabled ? "normal_layout" : "disabled_layout")
        .label(text, centred ? kCenterLabel : kDefault)
        .images({image})
        .enabled(enabled);
}

void VirtualControlsList::addTwoRowImageRow(ContextPtr& context, int image1, int image2, int image3, int image4) {
    // Sets no label and no event text on the row, only the four images.
    RowWriter(context, "two_row_normal_layout").images({image1, image2, image3, image4}).enabled(true);
}

}  // namespace vz::csm
