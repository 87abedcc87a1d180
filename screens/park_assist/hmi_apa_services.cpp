#include "screens/park_assist/hmi_apa_services.h"

#include <map>

#include "app/calibration/brand_model.h"
#include "app/log.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "screens/park_assist/apa_requests.h"
#include "services/video_player.h"

namespace vz::csm {

namespace {

// The park-assist base screen, shown under every page of park assist.
const char* const kApaBaseScreen = "7031";

// The video folders of the vehicle line: a region folder, then the vehicle
// program's folder. Display type 9 plays from its region's folder, 12 and 13
// from the common one; every all-regions model entry is common. Model 0 is
// the desktop sample's vehicle.
const std::map<std::int16_t, std::string>& DisplayTableDefaultRegion() {
    static const std::map<std::int16_t, std::string> table = {
        {9, "Animations_NA/Display9"}, {12, "Animations_Common/Display12"}, {13, "Animations_Common/Display13"}};
    return table;
}

const std::map<std::int16_t, std::string>& DisplayTableRegionalMarket() {
    static const std::map<std::int16_t, std::string> table = {
        {9, "Animations_Velto/Display9"}, {12, "Animations_Common/Display12"}, {13, "Animations_Common/Display13"}};
    return table;
}

const std::map<int, std::string>& ModelTableAllRegions() {
    static const std::map<int, std::string> table = {
        {0, "Animations_Common/VL00"},  {1, "Animations_Common/VL01"},  {2, "Animations_Common/VL02"},
        {3, "Animations_Common/VL03"},  {4, "Animations_Common/VL04"},  {5, "Animations_Common/VL05"},
        {8, "Animations_Common/VL08"},  {9, "Animations_Common/VL09"},  {10, "Animations_Common/VL10"},
        {11, "Animations_Common/VL11"}, {12, "Animations_Common/VL12"}, {13, "Animations_Common/VL13"},
        {15, "Animations_Common/VL15"}, {16, "Animations_Common/VL16"}};
    return table;
}

// The one model with a regional folder, in each region.
const std::map<int, std::string>& ModelTableRegionalMarket() {
    static const std::map<int, std::string> table = {{10, "Animations_Velto/VL10"}};
    return table;
}

const std::map<int, std::string>& ModelTableDefaultRegion() {
    static const std::map<int, std::string> table = {{10, "Animations_NA/VL10"}};
    return table;
}

template <typename Key>
bool Lookup(const std::map<Key, std::string>& table, Key key, std::string& out) {
    auto it = table.find(key);
    if (it == table.end()) return false;
    out = it->second;
    return true;
}

constexpr int kControlsHiddenModel = 28;

}  // namespace

HMIAPAServices& HMIAPAServices::getInstance() {
    static HMIAPAServices services;
    return services;
}

std::string HMIAPAServices::chooseVideoPath(int model, bool countryCode92, std::int16_t displayType) {
    std::string path;
    if (Lookup(countryCode92 ? ModelTableRegionalMarket() : ModelTableDefaultRegion(), model, path)) return path;
    if (Lookup(ModelTableAllRegions(), model, path)) return path;
    Lookup(countryCode92 ? DisplayTableRegionalMarket() : DisplayTableDefaultRegion(), displayType, path);
    return path;
}

HMIAPAServices::HMIAPAServices() {
    mVideoPath = chooseVideoPath(static_cast<int>(vz::BrandModel::getModel()), vz::BrandModel::isCountryCode92(),
                                 VehicleDisplayHandler::instance().getDisplayType());
    mPrefixAnimationsFolder = false;
    // The guidance videos show through the pages of park assist, over their
    // background, the park-assist base screen.
    VideoPlayer::getInstance().placeGuidanceVideosOver(kApaBaseScreen);
    plix::Logger("HMIAPAServices").log("videoPath :: ", mVideoPath);
}

HMIAPAServices::~HMIAPAServices() = default;

void HMIAPAServices::playVideo(const std::string& name) {
    if (mVideoPath.empty()) return;
    VideoPlayer::getInstance().playVideo(mVideoPath + "/" + name, 0, mPrefixAnimationsFolder);
}

void HMIAPAServices::stopVideo() { VideoPlayer::getInstance().stopVideo(); }

bool HMIAPAServices::isControlsHiddenStatus(int status) {
    switch (status) {
    case 22: case 34: case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 45: case 66:
        return true;
    default:
        return false;
    }
}

bool HMIAPAServices::isControlsHiddenModel() const {
    return static_cast<int>(vz::BrandModel::getModel()) == kControlsHiddenModel && IsApaFocusRequested();
}

}  // namespace vz::csm
