#pragma once
// The application region of AppsActive: which application owns the
// application area — the start-up animation, Home, the virtual controls with
// their pin-to-start screens, park assist or the rear-view camera. It starts
// and closes the application parts, hands the numbers re-posted as evA_Event
// to the part in front, and tells the HMI controller through data events.
//
// States: ApplicationArea > {NormalApplications > {StartupAnimation >
// StartupKeepAlive, HomeOrVirtualControls (with history) > {VcSystemModel,
// VsdChoice, PinToStartNfc, PinToStart, PinToStartSuccessful, Home},
// ApaSystemModel}, RvcVpmSystemModel > {RvcInReverse, RvcNotInReverse}}.

#include <cstdint>

#include "statechart/model/view_manager/CViewManager.h"
#include "statechart/model/view_manager/view_manager_region.h"

class ApplicationRegion : public ViewManagerRegion {
public:
    explicit ApplicationRegion(CViewManager& vm);

    // Default entry: NormalApplications, HomeOrVirtualControls by history.
    void enter() override { enterTowards(CViewManager::AppTarget::History); }
    void enterTowards(CViewManager::AppTarget target);
    void exit() override;
    bool dispatch() override;
    bool isActive() const override { return mArea != 0; }

    std::int32_t leaf() const { return mLeaf; }
    std::int32_t areaChild() const { return mArea; }
    std::int32_t normalChild() const { return mNormal; }
    std::int32_t history() const { return mHistory; }

private:
    // Entries and exits of the states, with their actions.
    void enterNormal() { mArea = CViewManager::kNormalApplications; }
    void exitAreaChild();
    void exitNormalChild();
    void enterStartup();
    void exitStartup();
    void enterHov(std::int32_t leaf);
    void enterHovByHistory();
    void exitHov();
    void enterHovLeaf(std::int32_t leaf);
    void exitHovLeaf();
    void enterApa();
    void exitApa();
    void enterRvc();
    void exitRvc();

    // Handlers, innermost first; each passes what it does not take upwards.
    bool dispatchKeepAlive();
    bool dispatchStartup();
    bool dispatchVcSystemModel();
    bool dispatchVsdChoice();
    bool dispatchHome();
    bool dispatchHov();
    bool dispatchApa();
    bool dispatchRvcLeaf();
    bool dispatchRvc();
    bool dispatchNormal();
    bool dispatchArea();

    // Writes the forwarding trace and hands the carried number to the part.
    bool forward(CViewManager::Part part, const char* text);
    void endOfStartup();

    std::int32_t mArea = 0;     // ApplicationArea's child: NormalApplications or RvcVpmSystemModel
    std::int32_t mNormal = 0;   // StartupAnimation, HomeOrVirtualControls or ApaSystemModel
    std::int32_t mStartup = 0;  // StartupKeepAlive
    std::int32_t mHov = 0;      // HomeOrVirtualControls's child
    std::int32_t mHistory = 0;  // last child HomeOrVirtualControls left
    std::int32_t mRvc = 0;      // RvcInReverse or RvcNotInReverse
    std::int32_t mLeaf = 0;     // the region's active leaf
    IOxfTimeout* mStartupTimeout = nullptr;
    IOxfTimeout* mKeepAliveTimeout = nullptr;
};
