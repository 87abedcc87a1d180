/*
 * Turns the presence, availability and viewport items into button rows, each with a picture and a
 * row code. The front/rear pairs share one rule, PairedImage, fed by a table; the other buttons
 * carry their own rules. Every row ends in addButton or addArrow, which record it and append it to
 * the list given by setList. Nothing is cached between refreshes apart from the trailer button's
 * last picture and code, and the code feeds into the next decision.
 */
#include "screens/cameras/base/multipart_button_logic.h"

#include "app/log.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/cameras/base/camera_events.h"

namespace vz::csm {

namespace {

const plix::Logger kMultipartButtonLogicLog("CameraVpmMultipartButtonLogic : ");

constexpr int kCodeTopDown = 4;
constexpr int kMultipartCodeCargoBed = 10;
constexpr int kCodeGuidelines = 14;
constexpr int kCodeHitch = 16;
constexpr int kCodeRearTrailer = 20;
constexpr int kCodeSplitMirror = 30;
constexpr int kCodeUnderbodyCombined = 50;
constexpr int kCodeTrailerCombo = 70;
constexpr int kCodeInteriorTrailer = 71;
constexpr int kCodeTransparentTrailer = 72;
constexpr int kMultipartNoRequest = CameraVpmMultipartButtonLogic::kNoRequest;

// A front/rear pair of views behind one button, and its pictures.
struct PairedButton {
    int code;
    // References to the live items, so the constant table still gives current values each time a
    // picture is chosen.
    const plix::Bindable<bool>& rearPresent;
    const plix::Bindable<bool>& frontPresent;
    const plix::Bindable<bool>& rearAvailable;
    const plix::Bindable<bool>& frontAvailable;
    // Chooses which viewport item rearView and frontView are compared with; the numbers of the two
    // overlap, as 3 is a front view for kOverhead and a rear view for kUnderbody.
    bool extended;  // the views are extended viewports
    int rearView;
    int frontView;
    // Rear view shown: front available, not; front view shown: rear available, not.
    int rearShownBoth, rearShownOnly, frontShownBoth, frontShownOnly;
    int rearNormal, rearDisabled, frontNormal, frontDisabled;
};

// The values follow the field order. For this button at viewport 5, the picture is 727 with rear
// and front available and 725 with the rear alone; at viewport 1 it is 726 with both and 724 with
// the front alone.
const PairedButton kPerspective{25,  VwgCtlBtnPrsncRrPrspctv, VwgCtlBtnPrsncFrtPrspctv, VCBA_RrPrspctvActv,
                                VCBA_FrtPrspctvActv, false, 5, 1, 727, 725, 726, 724, 731, 729, 730, 728};
const PairedButton kOverhead{19,  VwgCtlBtnPrsncRrOvrhd, VwgCtlBtnPrsncFrtOvrhd, VCBA_RrOvrhdActv,
                             VCBA_FrtOvrhdActv, false, 7, 3, 739, 733, 738, 732, 736, 735, 734, 737};
const PairedButton kSide{21,  VwgCtlBtnPrsncSdRwd, VwgCtlBtnPrsncSdFwd, VCBA_SdRrwdActv,
                         VCBA_SdFrwdActv, false, 8, 4, 741, 750, 740, 749, 752, 754, 751, 753};
const PairedButton kUnderbody{49,  VwgCtlBtnPrsncUndrBdyRwd, VwgCtlBtnPrsncUndrBdyFwd, VwgCtlBtnAvlUndrbdyRrwdActv,
                              VwgCtlBtnAvlUndrbdyFrwdActv, true, 3, 2, 743, 723, 742, 720, 721, 722, 718, 719};

// The picture of a paired button; 0 when the button is not shown.
int PairedImage(const PairedButton& b) {
    if (!b.rearPresent.value() && !b.frontPresent.value()) return 0;
    const int shown = b.extended ? ExtendedViewport() : Viewport();
    const bool rear = b.rearAvailable.value();
    const bool front = b.frontAvailable.value();
    // A view counts as shown only while it is also available. With viewport 5 and the rear
    // perspective unavailable, neither line matches and the button falls through to its rear
    // picture 729.
    if (shown == b.rearView && rear) return front ? b.rearShownBoth : b.rearShownOnly;
    if (shown == b.frontView && front) return rear ? b.frontShownBoth : b.frontShownOnly;
    // Rear presence wins over front: a button with both present and neither view shown takes a
    // rear picture, even if just the front is available.
    if (b.rearPresent.value()) return rear ? b.rearNormal : b.rearDisabled;
    return front ? b.frontNormal : b.frontDisabled;
}

}  // namespace

plix::ListWidget::Row* CameraVpmMultipartButtonLogic::addButton(const std::string& rowText, int image) {
    if (mList == nullptr) {
        kMultipartButtonLogicLog.log("mList is null");
        return nullptr;
    }
    // Recorded together with the append, so that rowTexts() keeps the list's own index order.
    // Without a list neither happens; a row added to the list by another path would shift the two
    // against each other.
    mRowTexts.push_back(rowText);
    return &mList->addButtonRow(rowText, image, kEmptyImage, true);
}

void CameraVpmMultipartButtonLogic::addArrow(int image) {
    if (mList == nullptr) {
        kMultipartButtonLogicLog.log("mList is null");
        return;
    }
    mRowTexts.emplace_back(kArrowRow);
    mList->addArrowRow(image);
}

void CameraVpmMultipartButtonLogic::add(int code, int image) { addButton(std::to_string(code), image); }

void CameraVpmMultipartButtonLogic::addPerspectiveButton() {
    // 0 stands for no button, so 0 cannot be used as a picture number in the tables.
    if (const int image = PairedImage(kPerspective)) add(kPerspective.code, image);
}

void CameraVpmMultipartButtonLogic::addOverheadButton() {
    if (const int image = PairedImage(kOverhead)) add(kOverhead.code, image);
}

void CameraVpmMultipartButtonLogic::addSideButton() {
    if (const int image = PairedImage(kSide)) add(kSide.code, image);
}

void CameraVpmMultipartButtonLogic::addUnderbodyButton() {
    if (const int image = PairedImage(kUnderbody)) add(kUnderbody.code, image);
}

void CameraVpmMultipartButtonLogic::addUnderbodyCombinedButton() {
    const bool frontFront = VwgCtlBtnPrsncUndrBdyFwdSt.value();
    const bool frontRear = VwgCtlBtnPrsncUndrBdyFwdRwdSt.value();
    if (!frontFront && !frontRear) return;
    const int shown = ExtendedViewport();
    int image = 765;
    // The picture depends on the extended viewport and on whether the other state is present as
    // well. With both present, viewport 5 gives 744 and viewport 4 gives 745; any other viewport
    // keeps 765. The row code is 50 in each case.
    if (frontFront && shown == 5)
        image = frontRear ? 744 : 767;
    else if (frontRear && shown == 4)
        image = frontFront ? 745 : 764;
    add(kCodeUnderbodyCombined, image);
}

void CameraVpmMultipartButtonLogic::addHitchButton() {
    if (!VwgCtlBtnPrsncRrHtch.value()) return;
    const bool available = VCBA_RrHtchActv.value();
    // Without availability the picture is 793 at any viewport, but the row keeps its code 16.
    const int image = Viewport() == 12 ? (available ? 791 : 793) : (available ? 792 : 793);
    add(kCodeHitch, image);
}

void CameraVpmMultipartButtonLogic::addCargoBedButton() {
    if (!VpeMessage1012.value()) return;
    const int image = VpeMessage1036.value() ? (Viewport() == 20 ? 788 : 789) : 790;
    add(kMultipartCodeCargoBed, image);
}

void CameraVpmMultipartButtonLogic::addInteriorTrailerButton() {
    if (!VpeMessage1011.value()) return;
    const bool available = VpeMessage1037.value();
    // An unavailable view keeps its row with picture 784, but the row reports kNoRequest, so a
    // press asks for nothing. The transparent trailer button works the same way.
    add(available ? kCodeInteriorTrailer : kMultipartNoRequest, available ? (Viewport() == 18 ? 783 : 782) : 784);
}

void CameraVpmMultipartButtonLogic::addTransparentTrailerButton() {
    if (!VpeMessage1018.value()) return;
    const bool available = VpeMessage1043.value();
    add(available ? kCodeTransparentTrailer : kMultipartNoRequest, available ? (Viewport() == 19 ? 779 : 780) : 781);
}

void CameraVpmMultipartButtonLogic::addTopDownButton() {
    if (!VwgCtlBtnPrsncTopDnSrrndVw.value()) return;
    const int image = VwgCtlBtnAvlTopDnVwActv.value() ? (VwgVwprtStsTopDnVwActv.value() ? 798 : 797) : 799;
    add(kCodeTopDown, image);
}

void CameraVpmMultipartButtonLogic::addGuidelinesButton() {
    if (!VwgCtlBtnPrsncDynGdlns.value()) return;
    const bool dynamicAvailable = VCBA_DynGdlnsActv.value();
    const bool dynamicShown = VGVS_DynActv.value();
    const bool trailerShown = VGVS_TrlrActv.value();
    // Without the trailer guidelines button just the vehicle's guidelines matter: 761 when
    // unavailable, else 760 when shown and 759 when not.
    if (!VwgCtlBtnPrsncTrlrGdlns.value()) {
        add(kCodeGuidelines, !dynamicAvailable ? 761 : (dynamicShown ? 760 : 759));
        return;
    }
    if (dynamicAvailable || VCBA_TrlrGdlnsActv.value()) {
        // 758 stands when both guidelines are shown and also when neither is; the two tests below
        // pick out the cases where exactly one is shown.
        int image = 758;
        if (dynamicShown && !trailerShown) image = 755;
        if (trailerShown && !dynamicShown) image = 756;
        // From here on neither kind of guideline is available. The dynamic one is tested first, so
        // both shown gives 762 with code 14, while the trailer one alone gives 763 with no
        // request.
        add(kCodeGuidelines, image);
    } else if (dynamicShown) {
        add(kCodeGuidelines, 762);
    } else if (trailerShown) {
        add(kMultipartNoRequest, 763);
    } else {
        add(kCodeGuidelines, 757);
    }
}

void CameraVpmMultipartButtonLogic::addTrailerButton() {
    const bool rtPresent = VpeMessage1010.value(), rtAvailable = VpeMessage1035.value();
    const bool smPresent = VpeMessage1016.value(), smAvailable = VpeMessage1041.value();
    const bool coPresent = VpeMessage1017.value(), coAvailable = VpeMessage1042.value();
    int image = 0;
    // This picture lasts only in the default case with no view offered; the three trailer
    // viewports replace it. With none of the views present the method returns and the stored
    // picture and code stay as they were.
    if (rtPresent)
        image = smPresent ? 773 : 770;
    else if (smPresent)
        image = 773;
    else if (coPresent)
        image = 785;
    else
        return;
    const bool anyAvailable = rtAvailable || smAvailable || coAvailable;
    const bool rtOffered = rtPresent && rtAvailable;
    const bool smOffered = smPresent && smAvailable;
    const bool coOffered = coPresent && coAvailable;
    // Starts from the last code because the viewport cases may set none. At viewport 14 with
    // neither combo nor split mirror offered, the row repeats the code from the previous refresh.
    int code = mTrailerRowCode;
    // Each case offers a view other than its own. With all three offered, viewport 14 gives code
    // 70, viewport 17 gives 30 and viewport 16 gives 20, so each view has its turn. The picture
    // goes by the availability items alone, while a code also needs the view to be present.
    switch (Viewport()) {
    case 14:
        image = rtAvailable ? (smAvailable || coAvailable ? 747 : 772) : (anyAvailable ? 771 : 770);
        if (coOffered)
            code = kCodeTrailerCombo;
        else if (smOffered)
            code = kCodeSplitMirror;
        break;
    case 16:
        image = smAvailable ? (rtAvailable || coAvailable ? 746 : 776) : (anyAvailable ? 774 : 773);
        if (coOffered && !rtOffered)
            code = kCodeTrailerCombo;
        else if (rtOffered)
            code = kCodeRearTrailer;
        break;
    case 17:
        image = coAvailable ? (smAvailable || rtAvailable ? 748 : 787) : (anyAvailable ? 786 : 785);
        if (smOffered)
            code = kCodeSplitMirror;
        else if (rtOffered)
            code = kCodeRearTrailer;
        break;
    default:
        // Away from the trailer viewports the order is split mirror, rear trailer, combo, and with
        // none offered the code is reset to kNoRequest instead of kept.
        if (smOffered) {
            image = 774;
            code = kCodeSplitMirror;
        } else if (rtOffered) {
            image = 771;
            code = kCodeRearTrailer;
        } else if (coOffered) {
            image = 786;
            code = kCodeTrailerCombo;
        } else {
            code = kMultipartNoRequest;
        }
        break;
    }
    mTrailerImage = image;
    mTrailerRowCode = code;
    add(code, image);
}

}  // namespace vz::csm
