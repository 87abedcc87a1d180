#include "vehicle/link/asm_renderer.h"

#include "app/log.h"
#include "app/repeat_log.h"
#include "vehicle/display_data/display_data_catalogue.h"

namespace {

const plix::Logger& Log() {
    static const plix::Logger logger("AsmRenderer");
    return logger;
}

// The feed changes the icon twice a second for as long as the program runs:
// each value's lines are written once per run, their repeats counted.
plix::RepeatLog& IconLog() {
    static plix::RepeatLog* log = new plix::RepeatLog(Log());
    return *log;
}

plix::RepeatLog& RenderLog() {
    static plix::RepeatLog* log = new plix::RepeatLog(Log());
    return *log;
}

constexpr int kDisplayId = 1500;
constexpr int kBufferCount = 2;

}  // namespace

AsmRenderer::~AsmRenderer() {
    // The binding holds this object: it must go before the object does. The
    // worker then stops (and is waited for) before the display goes.
    unbind();
}

void AsmRenderer::init(int x, int y, const std::string& firstImage, const std::string& secondImage,
                       int displayIndex) {
    Log().log("init");
    IconLog().reset();
    RenderLog().reset();
    mX = x;
    mY = y;
    // The worker runs and has the display's set-up queued before the icon
    // is bound: the binding's first call, at once, draws the icon held then
    // after the set-up, instead of posting to a worker not running yet.
    plix::ThreadLoop* worker = this->worker(true);
    worker->start(-1);
    worker->post([this, firstImage, secondImage, displayIndex]() {
        Log().log("init Post: Buffcnt ", kBufferCount);
        const char* images[2] = {firstImage.c_str(), secondImage.c_str()};
        mImageDisplay.init(kDisplayId, mX, mY, images, kBufferCount, displayIndex);
    });
    std::lock_guard<std::mutex> lock(mBindingMutex);
    if (mBinding == nullptr) mBinding = odi::catalogue::SafetyIconState().bind([this]() { onIconChanged(); }, true);
}

void AsmRenderer::unInit() {
    Log().log("unInit");
    unbind();
    if (plix::ThreadLoop* loop = worker(false)) loop->stop(true);
    mImageDisplay.unInit();
}

plix::ThreadLoop* AsmRenderer::worker(bool make) {
    std::lock_guard<std::mutex> lock(mWorkerMutex);
    if (!mWorker && make) mWorker = std::make_unique<plix::ThreadLoop>();
    return mWorker.get();
}

void AsmRenderer::unbind() {
    std::lock_guard<std::mutex> lock(mBindingMutex);
    if (mBinding == nullptr) return;
    odi::catalogue::SafetyIconState().unbind(mBinding);
    mBinding = nullptr;
}

void AsmRenderer::onIconChanged() {
    const auto icon = static_cast<std::uint32_t>(odi::catalogue::SafetyIconState().value());
    IconLog().logRecurring("sig_icon received: ", icon);
    plix::ThreadLoop* loop = worker(false);
    if (loop != nullptr && mImageDisplay.show())
        loop->post([this, icon]() { renderImage(icon); });
    else
        Log().log("mImageDisplay not ready skipped: ", icon);
}

void AsmRenderer::renderImage(std::uint32_t icon) {
    mImageDisplay.displayImage(static_cast<int>(icon));
    RenderLog().logRecurring("renderImage completed icon: ", icon);
}
