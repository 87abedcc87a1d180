// Progress bars, activity indicators, custom-widget frame animations and
// animation definitions on screens built from small descriptions.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "built_screens.h"
#include "plix/screen/animation_definition.h"
#include "renderer/callbacks.h"
#include "widgets/activity_indicator_widget.h"
#include "widgets/custom_widget.h"
#include "widgets/external_widget.h"
#include "widgets/progress_bar_widget.h"

namespace {

using talvo::test::BuiltScreensTest;
using talvo::test::CallbackRecorder;
using talvo::test::Renderer;
using vz_widgets::ActivityIndicatorWidget;
using vz_widgets::CustomWidget;
using vz_widgets::ProgressBarWidget;

// One callback as the application saw it, its payload copied during the call.
struct Seen {
    QString name;
    int type = 0;
    QString text;
    double value = 0;
};

std::vector<Seen>& SeenCalls() {
    static std::vector<Seen> calls;
    return calls;
}

// What data points to depends on the type, so each cast is tied to its type: a TimerRecord for 31,
// an IntRecord for 19. For 22 the payload is not looked at and the value stays 0. Strings become
// QStrings here, so none of the caller's pointers are kept.
void Receive(const char* name, plix::RhmiCallbackType type, int, void* data) {
    Seen call{QString::fromUtf8(name), type, {}, 0};
    if (type == 31) {
        const auto* record = static_cast<const renderer::TimerRecord*>(data);
        call.text = QString::fromUtf8(record->text);
        call.value = record->value;
    }
    if (type == 19) call.value = static_cast<const renderer::IntRecord*>(data)->value;
    SeenCalls().push_back(call);
}

const QByteArray kBar = "<ProgressBarWidget><ID>Bar</ID><Size><SizeW>200</SizeW><SizeH>20</SizeH></Size>"
                        "</ProgressBarWidget>";
const QByteArray kBusy = "<ActivityIndicatorWidget><ID>Busy</ID><Size><SizeW>40</SizeW><SizeH>40</SizeH></Size>"
                         "<Spinner><SpinnerURL>s0.png</SpinnerURL><SpinnerURL>s1.png</SpinnerURL>"
                         "<SpinnerURL>s2.png</SpinnerURL></Spinner></ActivityIndicatorWidget>";
const QByteArray kPark = "<CustomWidget><ID>Park</ID><Size><SizeW>100</SizeW><SizeH>100</SizeH></Size>"
                         "<AnimationName>park_in</AnimationName><AnimationName>park_out</AnimationName>"
                         "</CustomWidget>";

class ProgressAnimationOpsTest : public BuiltScreensTest {
protected:
    // The vector outlives the tests, so calls left by an earlier one are cleared before the
    // receiver is registered. Messages, type 9, are left to the tests that need them, which
    // register a recorder of their own.
    void SetUp() override {
        SeenCalls().clear();
        for (int type : {19, 22, 31}) Renderer().registerCallback(type, &Receive);
    }
    // The base goes first, so a callback delivered while it tears down still has its receiver. The
    // renderer outlives the test, so the receiver is taken out afterwards.
    void TearDown() override {
        BuiltScreensTest::TearDown();
        for (int type : {19, 22, 31}) Renderer().registerCallback(type, nullptr);
    }
    std::vector<Seen> seen(int type) const {
        std::vector<Seen> found;
        for (const Seen& call : SeenCalls())
            if (call.type == type) found.push_back(call);
        return found;
    }
};

TEST_F(ProgressAnimationOpsTest, ProgressValuesAreLimitedToPercent) {
    RhmiWidget::Screen* screen = build("100", kBar);
    auto* bar = widget<ProgressBarWidget>(screen, "Bar");
    // NaN needs a case of its own: ordered comparisons with it are false, so a limit made of plain
    // comparisons could let it through. It must show as 0, like the value below the range.
    const struct {
        float value;
        float shown;
    } cases[] = {{42.5f, 42.5f}, {120.0f, 100.0f}, {-5.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Renderer().setProgressBar("Bar", c.value), 0);
        EXPECT_FLOAT_EQ(bar->value(), c.shown);
    }
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    EXPECT_EQ(Renderer().setProgressBar("Nope", 1.0f), -1);
    ASSERT_TRUE(updateUntil([&] { return !recorder.texts(9).isEmpty(); }));
    EXPECT_EQ(recorder.texts(9).first(), "[RHMIAPI] ERROR: ProgressBarWidget not found, Failed to find "
                                         "ProgressBarWidget \"Nope\" in any visible screen");
}

TEST_F(ProgressAnimationOpsTest, ProgressAnimationRunsToFullReportsAndStops) {
    RhmiWidget::Screen* screen = build("100", kBar);
    auto* bar = widget<ProgressBarWidget>(screen, "Bar");
    ASSERT_EQ(Renderer().setProgressBar("Bar", 0.0f), 0);
    EXPECT_EQ(Renderer().startProgressBarAnimation("Bar", 25, 1), 0);
    // The start value is sampled before the first update, and a value is added whenever it differs
    // from the last. Sampling comes before the look at animating(), so the value left at the end
    // is caught too.
    std::vector<float> shown{bar->value()};
    ASSERT_TRUE(updateUntil([&] {
        if (shown.back() != bar->value()) shown.push_back(bar->value());
        return !bar->animating();
    }));
    // Steps of 25 lead from 0 to 100; the last entry, 25, is what the bar holds once animating()
    // has turned false.
    EXPECT_EQ(shown, (std::vector<float>{0, 25, 50, 75, 100, 25}));
    ASSERT_TRUE(updateUntil([&] { return !seen(22).empty(); }));
    EXPECT_EQ(seen(22).front().name, "Bar");

    // Stopping a bar at rest still reports and empties it.
    SeenCalls().clear();
    // The recorded calls were emptied above, so the single type 22 call waited for is the stop's
    // own. The bar goes from the 25 left by the animation to 0.
    EXPECT_EQ(Renderer().stopProgressBarAnimation("Bar"), 0);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    ASSERT_TRUE(updateUntil([&] { return seen(22).size() == 1; }));
    EXPECT_EQ(Renderer().startProgressBarAnimation("Nope", 1, 1), -1);
    EXPECT_EQ(Renderer().stopProgressBarAnimation("Nope"), -1);
}

TEST_F(ProgressAnimationOpsTest, ActivityIndicatorsCycleTheirFramesAndKeepTheLastOne) {
    RhmiWidget::Screen* screen = build("100", kBusy);
    auto* busy = widget<ActivityIndicatorWidget>(screen, "Busy");
    EXPECT_EQ(Renderer().startActivityIndicator("Busy", 1), 0);
    EXPECT_TRUE(busy->running());
    std::vector<int> frames{busy->frameIndex()};
    ASSERT_TRUE(updateUntil([&] {
        if (frames.back() != busy->frameIndex()) frames.push_back(busy->frameIndex());
        return frames.size() >= 5;
    }));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1}));

    EXPECT_EQ(Renderer().stopActivityIndicator("Busy"), 0);
    EXPECT_FALSE(busy->running());
    // No update runs between the fifth sample and the stop, so the frame is still 1. Stopping
    // keeps it, whereas an indicator inside a list goes back to frame 0.
    EXPECT_EQ(busy->frameIndex(), 1);
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    EXPECT_EQ(Renderer().startActivityIndicator("Nope", 1), -1);
    EXPECT_EQ(Renderer().stopActivityIndicator("Nope"), -1);
    // The stop's report is the start's again: folded into a count.
    ASSERT_TRUE(updateUntil([&] { return recorder.texts(9).size() == 1; }));
    EXPECT_EQ(recorder.texts(9).first(), "[RHMIAPI] ERROR: ActivityIndicatorWidget not found, Failed to find "
                                         "ActivityIndicatorWidget \"Nope\" in any visible screen");
}

TEST_F(ProgressAnimationOpsTest, DefinitionsKeepTheFirstAndCopyWhatTheyPointTo) {
    {
        // The block ends the life of frames, tracks and definition before the kept definition is
        // read, so the checks after it hold only if the renderer copied the whole chain. In a key
        // frame the second number is the time and the third the value.
        std::vector<plix::AnimationKeyFrame> frames{{0, 0, 0}, {1, 300, 100}};
        std::vector<plix::AnimationTrack> tracks{{plix::kAnimateAlpha, frames.data(), 2}};
        const plix::AnimationDefinition definition{300, 4, tracks.data(), 1};
        EXPECT_EQ(Renderer().defineAnimation("AlphaAnimationShow", &definition), 0);
        const plix::AnimationDefinition other{999, 0, nullptr, 0};
        EXPECT_EQ(Renderer().defineAnimation("AlphaAnimationShow", &other), -1);
        // Two entries fit the storage the vector already has, so assign() overwrites the very
        // memory that the track points to; a kept pointer would read 7 instead of 300 and 100.
        frames.assign(2, {7, 7, 7});  // the caller reuses its storage
    }
    const plix::AnimationDefinition* kept = Renderer().animationDefinition("AlphaAnimationShow");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->duration, 300);
    ASSERT_EQ(kept->trackCount, 1);
    EXPECT_EQ(kept->tracks[0].property, plix::kAnimateAlpha);
    ASSERT_EQ(kept->tracks[0].frameCount, 2);
    EXPECT_EQ(kept->tracks[0].frames[1].time, 300);
    EXPECT_EQ(kept->tracks[0].frames[1].value, 100);

    // The name is freed here: a second removal fails and the lookup gives null, so kept is not to
    // be used after this point.
    EXPECT_EQ(Renderer().undefineAnimation("AlphaAnimationShow"), 0);
    EXPECT_EQ(Renderer().undefineAnimation("AlphaAnimationShow"), -1);
    EXPECT_EQ(Renderer().animationDefinition("AlphaAnimationShow"), nullptr);
}

TEST_F(ProgressAnimationOpsTest, PlayedFramesReachTheApplicationUntilTheCompletion) {
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    int completion = 7;
    EXPECT_EQ(Renderer().playAnim("Park", "park_in", 0, 3, 1, &completion), -1);
    ASSERT_TRUE(updateUntil([&] { return !recorder.texts(9).isEmpty(); }));
    EXPECT_EQ(recorder.texts(9).first(),
              "[RHMIAPI] ERROR: Widget not found PlayAnim, Failed to find \"Park\" widget in any visible screen");

    RhmiWidget::Screen* screen = build("100", kPark);
    auto* park = widget<CustomWidget>(screen, "Park");
    // The widget exists, so the call returns 0 although the name is not among its animations. That
    // nothing runs shows in the timer id, which is still -1.
    EXPECT_EQ(Renderer().playAnim("Park", "unknown", 0, 3, 1, &completion), 0);
    EXPECT_EQ(park->timerId(), -1);  // nothing starts

    EXPECT_EQ(Renderer().playAnim("Park", "park_in", 0, 3, 1, &completion), 0);
    // The type 19 call comes after the last frame, so once it has arrived the type 31 calls are
    // complete. Playing from 0 to 3 reports 1, 2 and 3, but not the 0 it starts from.
    ASSERT_TRUE(updateUntil([&] { return !seen(19).empty(); }));
    std::vector<double> frames;
    for (const Seen& call : seen(31)) {
        EXPECT_EQ(call.name, "Park");
        EXPECT_EQ(call.text, "park_in");
        frames.push_back(call.value);
    }
    EXPECT_EQ(frames, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(seen(19).front().value, 7);

    // No completion value is read as 0.
    SeenCalls().clear();
    const char* const names[] = {"park_in", "park_out", "other"};
    EXPECT_EQ(Renderer().bulkPlayAnim("Park", names, 3, 0, 1, 1, nullptr), 0);
    // "other" is not an AnimationName of the widget and is left out; the two names it knows are
    // joined, each followed by a newline.
    EXPECT_EQ(park->playingName(), "park_in\npark_out\n");
    ASSERT_TRUE(updateUntil([&] { return !seen(19).empty(); }));
    EXPECT_EQ(seen(19).front().value, 0);
    EXPECT_EQ(Renderer().bulkPlayAnim("Nope", names, 3, 0, 1, 1, nullptr), -1);
}

// A plug-in widget that keeps the integer properties it receives.
class RecordingPlugin : public IExternalWidget {
public:
    explicit RecordingPlugin(core_widget::Widget* parent) : IExternalWidget(parent) {}
    void reservedOperation() override {}
    int setIntProperty(const QString& name, int value) override {
        received.insert(name, value);
        return 0;
    }
    QMap<QString, int> received;
};

TEST_F(ProgressAnimationOpsTest, StopsAndFramesReachCustomAndPluginWidgets) {
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    // With no screen built, stopCustomAnimation and setAnimFrame still answer 0, while
    // bulkStopAnim answers -1 and its message is the first to arrive.
    EXPECT_EQ(Renderer().stopCustomAnimation(5), 0);
    EXPECT_EQ(Renderer().setAnimFrame("park_in", 2), 0);
    EXPECT_EQ(Renderer().bulkStopAnim(12), -1);
    ASSERT_TRUE(updateUntil([&] { return !recorder.texts(9).isEmpty(); }));
    EXPECT_EQ(recorder.texts(9).first(),
              "[RHMIAPI] ERROR: Widget not found bulkStopAnim, Failed to find \"12\" widget in any visible screen");

    RhmiWidget::Screen* screen = build("100", kPark);
    auto* park = widget<CustomWidget>(screen, "Park");
    auto* plugin = new RecordingPlugin(screen->screenWidget);
    auto* adas = new RecordingPlugin(screen->screenWidget);
    // The screen's handles, as the factory's are.
    screen->externalWidgets.insert("Camera", new ExternalWidgetHandle(plugin));
    screen->adasWidgets.insert("Adas", new ExternalWidgetHandle(adas));

    int completion = 1;
    // Unlike the short plays of the test before, 50 frames with 1000 in place of 1 are still
    // running when the stops below arrive.
    ASSERT_EQ(Renderer().playAnim("Park", "park_in", 0, 50, 1000, &completion), 0);
    EXPECT_EQ(Renderer().bulkStopAnim(-7), 0);
    EXPECT_EQ(park->timerId(), -7);
    EXPECT_EQ(Renderer().stopCustomAnimation(-8), 1);
    EXPECT_EQ(park->timerId(), -8);

    // The custom widget keeps a frame when the name is one of its AnimationName entries, while the
    // plug-ins receive it as an integer property either way. So park_out reaches both sides and
    // guide_angle the plug-ins alone.
    EXPECT_EQ(Renderer().setAnimFrame("park_out", 4), 0);
    EXPECT_EQ(park->frames().value("park_out"), 4);
    EXPECT_EQ(Renderer().setAnimFrame("guide_angle", 9), 0);
    EXPECT_EQ(park->frames().contains("guide_angle"), false);
    // value() gives 0 for a name that is missing, so 9 and 4 show that the properties arrived,
    // through externalWidgets and adasWidgets alike.
    EXPECT_EQ(plugin->received.value("guide_angle"), 9);
    EXPECT_EQ(adas->received.value("park_out"), 4);
}

}  // namespace
