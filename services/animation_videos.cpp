// The welcome and approach animation videos of the vehicle, and how the
// controller's animation requests reach the video player.

#include "app/calibration/brand_model.h"
#include "hmi/controller/zerm_services.h"
#include "services/hmi_services.h"
#include "services/video_player.h"

namespace vz::csm {

namespace {

// The one event id that yields an approach file.
constexpr int kApproachAnimationEvent = 506;

std::string Number(int value) { return std::to_string(value); }

}  // namespace

std::string HmiServices::getVideoFileName() const {
    return "Welcome_" + Number(vz::BrandModel::getBrand()) + ".ogv";
}

void HmiServices::PlayApproachAnimation(std::string& file, int eventId) const {
    // Cleared first, so for other events the caller gets an empty name and not an old one. Brand 2
    // with propulsion type 1 gives "Approach_2_1.ogv", after the folder if there is one.
    file.clear();
    if (eventId != kApproachAnimationEvent) return;
    file = getApproachAnimationFolder() + "Approach_" + Number(vz::BrandModel::getBrand()) + "_" +
           Number(vz::BrandModel::getPropulsionType()) + ".ogv";
}

std::string HmiServices::getApproachAnimationFolder() const {
    const int model = static_cast<int>(vz::BrandModel::getModel());
    // These three models have their files in a subfolder named after the layout configuration. The
    // slash is part of the result, so the caller can simply append the file name; other models get
    // an empty prefix.
    if (model == 36 || model == 37 || model == 39) return Services().layoutConfigName() + "/";
    return std::string();
}

void InstallVideoServices() {
    ZermServices& zerm = Services();
    zerm.welcomeVideoFileName = [] { return HmiServices::instance().getVideoFileName(); };
    // Turns the out parameter into a return value for the controller's hook.
    zerm.approachAnimationFile = [](int eventId) {
        std::string file;
        HmiServices::instance().PlayApproachAnimation(file, eventId);
        return file;
    };
    // The animations sit in the "Animations/" folder.
    zerm.playVideo = [](const std::string& file) { VideoPlayer::getInstance().playVideo(file, 1, true); };
    zerm.stopVideo = [] { VideoPlayer::getInstance().stopVideo(); };
}

}  // namespace vz::csm
