// The one-pedal-driving card of the drive-and-park page: not part of the
// card list, it is placed by the rebuild itself as the first row of one list,
// in the layout that the offered levels and the number of other cards call
// for, and its options request a level within the vehicle's permissions.

#include "app/log.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/drive_and_park/drive_and_park_page.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "text/text_front_end.h"

namespace vz::csm {

namespace {

constexpr unsigned kTitle = 17934;
constexpr int kIcon = 986;
// Same number as kOnePedalOpen in the page, kept as text for the row and its focus stop.
constexpr char kRowText[] = "27661";
constexpr int kNotice = 27720;  // evI_OnePedalDrive_SnackBar

// Level texts: 1 off, 2 normal, 3 high, 4 enhanced.
constexpr unsigned kOff = 17918;
constexpr unsigned kNormal = 17917;
constexpr unsigned kHigh = 17915;
constexpr unsigned kEnhanced = 17916;

// Without full HMI mode the card is left out even when the vehicle offers the control.
bool Offered() { return static_cast<int>(VirtOnePedDrvCtlAval.value()) == 1 && FullHmiMode.value(); }
// Either flag adds a third option, high or enhanced, to off and normal.
bool MultiLevel() { return OnePedDrvCstSetAvlFlg3.value() || OnePedDrvCstSetAvlFlg4.value(); }
int Setting() { return static_cast<int>(VcOnePedalDrivingSetting.value()); }

// The level is sent when the vehicle allows it now, else the notice shows.
void OnePedalCardRequestLevel(int level, bool allowed) {
    if (allowed)
        SendOnePedDrvCstChgSetReq(static_cast<std::int16_t>(level));
    else
        PassToDispatcher(kNotice);
}

}  // namespace

// Runs after the card list is filled and before the other rows are added, which makes this row 1
// of its list. The chosen layout is kept in mOnePedalLayout for the focus stops added later in the
// same rebuild.
void ics_virtual_controls_drive_and_park::addOnePedalDrivingRow(Context& left, Context& right) {
    mOnePedalLayout = OnePedalLayout::None;
    if (!Offered()) return;
    const std::size_t n = mDriveParkCards.size();
    const std::size_t c = LeftListCapacity();
    bool inLeft = false;
    if (MultiLevel()) {
        // The three-option card goes left only when it is alone; otherwise it leads the right
        // list.
        inLeft = n == 0;
        // With capacity 3 and a display type other than 7 the limit is 4: four other cards keep
        // the three options, five reduce the card to a summary. On type 7 the fourth card already
        // does.
        const std::size_t limit = ListScreenDisplayType() == 7 ? c : c + 1;
        mOnePedalLayout = !inLeft && n > limit ? OnePedalLayout::Summary : OnePedalLayout::ThreeOptions;
    } else {
        // The smaller card goes left while there is room: with capacity 3, two other cards leave
        // it on the left, three fill that list and send it right.
        inLeft = n < c;
        mOnePedalLayout = OnePedalLayout::TwoOptions;
    }

    Context& context = inLeft ? left : right;
    const int v = Setting();
    const std::string title = GetCatalogueText(kTitle);
    switch (mOnePedalLayout) {
    case OnePedalLayout::ThreeOptions: {
        // High takes precedence when both levels are offered. handleOPD must test the flags in the
        // same order, or the third option would request a level other than the one it names.
        const bool high = OnePedDrvCstSetAvlFlg3.value();
        const bool thirdSelected = high ? v == 3 : v == 4;
        VirtualControlsList::addThreeRowRow(context, title, GetCatalogueText(kOff), GetCatalogueText(kNormal),
                                            GetCatalogueText(high ? kHigh : kEnhanced), kRowText, kIcon,
                                            v == 1 ? 964 : 965, v == 0 || v == 2 ? 966 : 967,
                                            thirdSelected ? 969 : 968, v == 1, v == 2, thirdSelected, true);
        break;
    }
    case OnePedalLayout::TwoOptions:
        VirtualControlsList::addTwoRowNormalRow(context, title, GetCatalogueText(kOff), GetCatalogueText(kNormal),
                                                kRowText, kIcon, v == 1 ? 953 : 951, v == 0 || v == 2 ? 954 : 952,
                                                false, v == 1, v == 2);
        break;
    case OnePedalLayout::Summary: {
        // Settings other than 2, 3 and 4 read as off.
        const unsigned value = v == 2 ? kNormal : (v == 3 ? kHigh : (v == 4 ? kEnhanced : kOff));
        VirtualControlsList::addTwoRowCardRow(context, title, GetCatalogueText(value), kRowText, kIcon, false);
        break;
    }
    case OnePedalLayout::None:
        break;
    }
    (inLeft ? mLeftListRowIndex : mRightListRowIndex).push_back(VC_ONE_PEDAL_DRIVING);
    // A left-hand card gets its stop now, ahead of the left cards. A right-hand one must wait for
    // addOnePedalDrivingRightStops.
    if (inLeft) mFocusModel->addFocusElement(kLeftListId, 1, onePedalFocusKind(), kRowText, false);
}

int ics_virtual_controls_drive_and_park::onePedalFocusKind() const {
    switch (mOnePedalLayout) {
    case OnePedalLayout::ThreeOptions:
        return MfcHandler::kThreeOptionRow;
    case OnePedalLayout::TwoOptions:
        return MfcHandler::kOffOnRow;
    // The summary row has no options to walk, so it is a single plain stop.
    default:
        return MfcHandler::kPlainRow;
    }
}

void ics_virtual_controls_drive_and_park::addOnePedalDrivingRightStops() {
    // Does nothing unless the card leads the right list, so the rebuild can call it
    // unconditionally.
    if (mRightListRowIndex.empty() || mRightListRowIndex.front() != VC_ONE_PEDAL_DRIVING) return;
    mFocusModel->addFocusElement(kRightListId, 1, onePedalFocusKind(), kRowText, false);
}

void ics_virtual_controls_drive_and_park::handleOPD(const std::string& eventText) {
    plix::Logger("drive_and_park").log("handleOPD event_str ", eventText);
    // Here 1 means that user control is refused, whichever option was touched.
    if (static_cast<int>(VirtOnePedDrvUserCtlAllwd.value()) == 1) {
        PassToDispatcher(kNotice);
        return;
    }
    // X and A both ask for level 1, Y and B for level 2, so one handler serves the two-option and
    // three-option rows.
    if (TextContains(eventText, "radiobuttonX") || TextContains(eventText, "radiobuttonA")) {
        OnePedalCardRequestLevel(1, OnePedDrvCstSetAllwdFlg1.value());
    } else if (TextContains(eventText, "radiobuttonY") || TextContains(eventText, "radiobuttonB")) {
        OnePedalCardRequestLevel(2, OnePedDrvCstSetAllwdFlg2.value());
    } else if (TextContains(eventText, "radiobuttonC")) {
        // The level behind the third option is worked out again from the availability flags at the
        // touch. With neither flag set, nothing is sent and no notice shows.
        if (OnePedDrvCstSetAvlFlg3.value())
            OnePedalCardRequestLevel(3, OnePedDrvCstSetAllwdFlg3.value());
        else if (OnePedDrvCstSetAvlFlg4.value())
            OnePedalCardRequestLevel(4, OnePedDrvCstSetAllwdFlg4.value());
    }
}

}  // namespace vz::csm
