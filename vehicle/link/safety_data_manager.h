#pragma once
// The safety-data channel and the safety icon: decodes each message of the
// channel "AsmChannel" and hands the safety-icon record (group 214, signal 1)
// to the display data items, whose icon state the icon renderer follows.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "vehicle/link/asm_renderer.h"
#include "vehicle/link/safe_odi_channel.h"

class SafetyDataManager {
public:
    SafetyDataManager() = default;
    ~SafetyDataManager();

    SafetyDataManager(const SafetyDataManager&) = delete;
    SafetyDataManager& operator=(const SafetyDataManager&) = delete;

    // Sets up the icon renderer with the two images and opens the channel;
    // a second call logs "Init called already.." and changes nothing.
    void init(int x, int y, int channelId, const std::string& firstImage, const std::string& secondImage,
              int displayIndex);
    // Unbinds the renderer and closes the channel; init may run again after.
    // Safe from any thread and more than once.
    void unInit();
    bool isInitialised() const { return mInitialised.load(); }

    // The channel's receive callback: 255 for no data, else 0. Uses no state
    // of a manager.
    static std::uint8_t onSafeData(const std::uint8_t* data, std::uint16_t length);

private:
    AsmRenderer mRenderer;
    std::atomic<bool> mInitialised{false};
    std::unique_ptr<SafeOdiChannel> mChannel;
    std::mutex mMutex;  // one init or unInit at a time
};

// The program's safety-data manager, built on first use.
SafetyDataManager& GetSafetyDataManager();

// The start-up step of the safety icon: the manager with the icon at {1, 1}
// on display 2, channel 100 and the images "Animations/Img_rec_01.bmp" and
// "Animations/Img_rec_02.bmp"; and its stop.
void InitSafetyIconImages();
void UnInitSafetyIconImages();
