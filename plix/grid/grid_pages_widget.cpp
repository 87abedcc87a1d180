/*
 * Lays tiles out over numbered group widgets and pages, and turns presses on those groups into
 * press ids. setIcons rebuilds the entries, updateAllIcons fills one group per available tile and
 * counts them, and updateScrollPageCount takes pages until that count fits or the maximum is
 * reached. A tile's change comes back through its listener to relayout, which runs the same path
 * again unless a drag is on. The steps share one Context, whose entries, press lists, pages and
 * current page must agree. Group numbers and mCurrentPage count from 0, while the renderer's pages
 * count from 1.
 */
#include "plix/grid/grid_pages_widget.h"

#include <algorithm>
#include <utility>

#include "app/event_loop.h"
#include "app/text_util.h"
#include "plix/grid/grid_page_screen.h"
#include "plix/grid/zone_manager.h"
#include "plix/screen/rhmi_api.h"

namespace plix {

bool gDragInProgress = false;

namespace {

const Logger& GridLog() {
    static const Logger logger("GridPagesWidget");
    return logger;
}

std::string Numbered(const std::string& prefix, std::int64_t number) { return prefix + std::to_string(number); }

// The press ids of the focus image widgets or of the groups.
const std::vector<std::uint32_t>& PressList(const GridWidgetIds& ids, const GridPagesWidget::Context& context,
                                            const std::string& widget) {
    // The prefix may stand anywhere in the widget's name. The empty test has to come first:
    // searching for an empty string matches at 0, so a grid without focus images would otherwise
    // send each press to the focus list.
    const bool focus = !ids.focusImageIdPrefix.empty() && widget.find(ids.focusImageIdPrefix) != std::string::npos;
    return focus ? context.mFocusPressIds : context.mPressIds;
}

}  // namespace

// --- Context -----------------------------------------------------------------------

GridPagesWidget::Context::~Context() {
    for (const std::shared_ptr<ScrollScreenBase>& page : mPages) {
        if (page) BindableScreenLogic::onScreenHidden(page->screenId);
    }
}

void GridPagesWidget::Context::commit() {
    mSavedEntries = mEntries;
    mSavedPressIds = mPressIds;
    mSavedFocusPressIds = mFocusPressIds;
    mSavedVisibleCount = mVisibleCount;
}

const PageLayout* GridPagesWidget::Context::currentPageLayout() const {
    if (mPages.empty()) return nullptr;
    // The returned pointer leads into the page object, so it is good only while that page lives;
    // updateScrollPageCount, which empties mPages, may end it.
    const std::size_t index = mCurrentPage < mPages.size() ? mCurrentPage : 0;
    return &mPages[index]->layout();
}

// --- Construction ------------------------------------------------------------------

GridPagesWidget::GridPagesWidget(const GridWidgetIds& ids, const std::string& screenId)
    : ScreenBase(screenId, PartOfScreen{}),
      mWidgetIds(ids),
      mScrollWidgetName(screenId + "_" + ids.scrollWidgetId),
      mContext(std::make_shared<Context>()),
      mSelf(std::make_shared<GridPagesWidget*>(this)) {}

GridPagesWidget::~GridPagesWidget() {
    // A drag this grid runs ends with it: the process-wide flag would
    // otherwise keep every grid from laying out its tiles.
    if (mIconZone != 0) gDragInProgress = false;
    // A relayout still waiting in the main loop holds only a weak pointer to mSelf. After this
    // reset its lock fails, and the task leaves the destroyed grid alone.
    mSelf.reset();
    // The tiles may outlive the grid: they must not call into it any more.
    for (const std::shared_ptr<GridIcon>& tile : mGridIcons) {
        if (tile) tile->clearUpdateListener();
    }
    mGridIcons.clear();
    mContext.reset();
}

void GridPagesWidget::onScreenShow() {
    // This draws nothing by itself: with the record emptied, slotDrawnAs answers false for every
    // slot, so the next updateAllIcons sets them all.
    forgetDrawnSlots();
    GridLog().log("onScreenShow");
}

void GridPagesWidget::onScreenHide() {
    forgetDrawnSlots();
    GridLog().log("onScreenHide");
}

bool GridPagesWidget::slotDrawnAs(std::int32_t slot, const GroupIconInfo* info) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= mDrawnSlots.size()) return false;
    const DrawnSlot& drawn = mDrawnSlots[static_cast<std::size_t>(slot)];
    if (!drawn.known || drawn.shown != (info != nullptr)) return false;
    if (info == nullptr) return true;
    // The press id is not compared, because updateAllIcons rebuilds the press lists even for a
    // slot it skips. A new field that shows on the screen has to be added here, in DrawnSlot and
    // in recordSlot, or a change to it alone would not be drawn.
    return drawn.normalImage == info->normalImage && drawn.pressedImage == info->pressedImage &&
           drawn.label == info->label && drawn.statusText == info->statusText &&
           drawn.stateSelector == info->stateSelector;
}

void GridPagesWidget::recordSlot(std::int32_t slot, const GroupIconInfo* info) {
    if (slot < 0) return;
    // Slots can be recorded with gaps, as when an earlier one failed. Recording slot 5 in an empty
    // list makes 6 records, and 0 to 4 stay unknown until they are set themselves.
    if (static_cast<std::size_t>(slot) >= mDrawnSlots.size()) mDrawnSlots.resize(static_cast<std::size_t>(slot) + 1);
    DrawnSlot& drawn = mDrawnSlots[static_cast<std::size_t>(slot)];
    drawn.known = true;
    drawn.shown = info != nullptr;
    if (info == nullptr) return;
    drawn.normalImage = info->normalImage;
    drawn.pressedImage = info->pressedImage;
    drawn.label = info->label;
    drawn.statusText = info->statusText;
    drawn.stateSelector = info->stateSelector;
}

// --- Hooks with a default ----------------------------------------------------------

std::int32_t GridPagesWidget::getGridZoneType() { return OpenSpace; }

bool GridPagesWidget::isPointOnOtherGrid(const Point&) { return false; }

bool GridPagesWidget::handleOtherGridDrag(const Point&, std::uint32_t) { return false; }

void GridPagesWidget::arrangeTiles(std::vector<std::shared_ptr<GridIcon>>&) {}

void GridPagesWidget::showPage(int, int page) {
    RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->showPage(mScrollWidgetName.c_str(), page, 1), "showPage", "Failed");
    ZoneManager::instance().activateZonesOfDisplayedScreens();
}

// --- Content -----------------------------------------------------------------------

void GridPagesWidget::setIcons(const std::vector<std::shared_ptr<GridIcon>>& tiles) {
    GridLog().log("setIcons input icon size: ", tiles.size());
    // Tiles the grid lets go keep no listener that points here.
    for (const std::shared_ptr<GridIcon>& old : mGridIcons) {
        // Tiles are compared by pointer. This has to run before mGridIcons is overwritten, because
        // the old list is what tells which tiles are leaving.
        if (old && std::find(tiles.begin(), tiles.end(), old) == tiles.end()) old->clearUpdateListener();
    }
    mGridIcons = tiles;
    Context& context = *mContext;
    context.mEntries.clear();
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        IconEntry entry;
        // The ids follow the position in the given list, and null tiles take a number too. Entries
        // rebuilt here therefore start out in group order, whatever a drag did to the previous
        // ones.
        entry.groupId = Numbered(mWidgetIds.groupIdPrefix, static_cast<std::int64_t>(k));
        entry.labelId = Numbered(mWidgetIds.labelIdPrefix, static_cast<std::int64_t>(k));
        entry.statusLabelId = Numbered(mWidgetIds.statusLabelIdPrefix, static_cast<std::int64_t>(k));
        entry.imageId = Numbered(mWidgetIds.imageIdPrefix, static_cast<std::int64_t>(k));
        entry.dragWidgetId = entry.groupId;
        entry.tile = tiles[k];
        context.mEntries.push_back(std::move(entry));
        if (tiles[k]) {
            // The listener holds a bare this, so a tile that leaves the grid must have it cleared:
            // the loop above does so for replaced tiles, the destructor for those still held.
            tiles[k]->setUpdateListener([this](bool, const GroupIconInfo&) { onTileUpdated(); });
        }
    }
    GridLog().log("update_page, updateAllIcons, updateScrollPageCount");
    // The order matters: the fill yields the count of available tiles, the count decides the
    // pages, and the owner is told when both are in place.
    context.mVisibleCount = updateAllIcons();
    updateScrollPageCount(context.mVisibleCount);
    onVisibleIconCountChanged(context.mVisibleCount);
}

void GridPagesWidget::onTileUpdated() {
    if (!EventLoop::mainLoop().runsOnCallingThread()) {
        relayout();
        return;
    }
    // Further changes before the posted task runs add nothing: ten tiles updated in one task cause
    // one layout, which reads their data as it is then.
    if (mRelayoutPosted) return;
    mRelayoutPosted = true;
    PostToMainLoop([self = std::weak_ptr<GridPagesWidget*>(mSelf)] {
        // The flag is cleared before relayout runs, so a tile that changes during the layout can
        // post the next one. Cleared afterwards, that change would be swallowed.
        const std::shared_ptr<GridPagesWidget*> grid = self.lock();
        if (!grid) return;
        (*grid)->mRelayoutPosted = false;
        (*grid)->relayout();
    });
}

void GridPagesWidget::relayout() {
    const Logger logger("GridPagesWidget::setIcons");
    if (gDragInProgress) {
        logger.log("UpdateListener :: Drag is in Progress, Skipped Page Update");
        return;
    }
    logger.log("UpdateListener :: Page Update");
    const Context& context = *mContext;
    if (context.mEntries.empty()) return;
    // The tiles are copied out because setIcons clears mEntries before it reads its argument.
    // Taken from the entries, they come in display order, including moves made by a drag, and
    // placeholders drop out.
    std::vector<std::shared_ptr<GridIcon>> tiles;
    tiles.reserve(context.mEntries.size());
    for (const IconEntry& entry : context.mEntries) {
        if (entry.tile) tiles.push_back(entry.tile);
    }
    arrangeTiles(tiles);
    const std::size_t pagesBefore = context.mPages.size();
    // Group c goes back to slot c first, since setIcons hands the tiles out by group number again.
    resetIconOrder();
    setIcons(tiles);
    // The groups of a page that the tiles opened (or closed) are placed only
    // once the page is counted: one layout may bring a whole page of tiles.
    if (mContext->mPages.size() != pagesBefore) resetIconOrder();
}

int GridPagesWidget::showElement(const std::string& group, const std::string& element) {
    RhmiApi* api = GetRhmiApi(false);
    const int result = api->setGroupElementAlpha(group.c_str(), element.c_str(), 100);
    api->inspectResult(result, "setGroupElementAlpha show_widget", "Failed");
    GridLog().log("updateAllIcons::show_widget.setGroupElementAlpha : 100", "group_id: ", group,
                  "widget_id: ", element);
    return result;
}

int GridPagesWidget::hideElement(const std::string& group, const std::string& element) {
    RhmiApi* api = GetRhmiApi(false);
    const int result = api->setGroupElementAlpha(group.c_str(), element.c_str(), 0);
    api->inspectResult(result, "setGroupElementAlpha hide_widget", "Failed");
    GridLog().log("updateAllIcons::hide_widget.setGroupElementAlpha : 0", "group_id: ", group, "widget_id: ", element);
    return result;
}

std::int32_t GridPagesWidget::updateAllIcons() {
    Context& context = *mContext;
    // Both lists start over on each run and come out equal, with index n standing for the tile in
    // group n.
    context.mPressIds.clear();
    context.mFocusPressIds.clear();
    RhmiApi* api = GetRhmiApi(false);
    const Logger& log = GridLog();
    const bool withStatus = !mWidgetIds.statusLabelIdPrefix.empty();
    std::int32_t i = 0;
    // Whether every set of the slot in hand reached its element; only a slot
    // set in full counts as drawn.
    bool failed = false;
    auto ok = [&failed](int result) {
        if (result != 0) failed = true;
        return result;
    };
    for (const IconEntry& entry : context.mEntries) {
        // Placeholders and unavailable tiles do not use up a group number: of tiles A, B and C
        // with B unavailable, A fills group 0 and C group 1.
        if (!entry.tile) {
            Logger("GridPagesWidget::updateAllIcons").log("Checked mGridIcons is a nullptr");
            continue;
        }
        if (!entry.tile->isAvailable()) continue;
        const GroupIconInfo& info = entry.tile->info();
        const std::string group = Numbered(mWidgetIds.groupIdPrefix, i);
        context.mPressIds.push_back(static_cast<std::uint32_t>(info.pressId));
        context.mFocusPressIds.push_back(static_cast<std::uint32_t>(info.pressId));
        // The press ids are already stored at this point, so skipping the slot saves renderer
        // calls without losing its press. The number still has to advance.
        if (slotDrawnAs(i, &info)) {
            ++i;
            continue;
        }
        failed = false;

        const std::string image = Numbered(mWidgetIds.imageIdPrefix, i);
        log.log("Group Id", group, "Image file : ", info.normalImage);
        api->inspectResult(ok(api->setGroupImageURL(group.c_str(), image.c_str(), info.normalImage.c_str(), 0)),
                           "setGroupImageURL", "Failed");
        log.log("updateAllIcons::setGroupImageURL", "group_id:", group, "image_id:", image,
                "group_icon_info:", info.normalImage);
        api->inspectResult(ok(api->setGroupImageURL(group.c_str(), image.c_str(), info.pressedImage.c_str(), 1)),
                           "setGroupImageURL", "Failed");
        log.log("updateAllIcons::setGroupImageURL", "group_id:", group, "image_id:", image,
                "group_icon_info:", info.pressedImage);
        ok(showElement(group, image));

        const std::string label = Numbered(mWidgetIds.labelIdPrefix, i);
        api->inspectResult(ok(api->setGroupLabelText(group.c_str(), label.c_str(), 0, info.label.c_str())),
                           "setGroupLabelText", "Failed");
        log.log("updateAllIcons::setGroupLabelText", "group_id:", group, "label_id:", label,
                "group_icon_info:", info.label);
        if (info.stateSelector != -1) {
            api->inspectResult(ok(api->setGroupElementStateSelector(group.c_str(), label.c_str(), info.stateSelector)),
                               "setGroupElementStateSelector", "Failed");
            log.log("updateAllIcons::setGroupElementStateSelector", "group_id:", group, "label_id:", label,
                    "group_icon_info:", info.stateSelector);
        }
        showElement(group, label);

        if (withStatus) {
            const std::string status = Numbered(mWidgetIds.statusLabelIdPrefix, i);
            api->inspectResult(ok(api->setGroupLabelText(group.c_str(), status.c_str(), 0, info.statusText.c_str())),
                               "setGroupLabelStatusText", "Failed");
            log.log("updateAllIcons::setGroupLabelStatusText", "group_id:", group, "label_id:", status,
                    "group_icon_info:", info.statusText);
            if (info.stateSelector != -1) {
                api->inspectResult(
                    ok(api->setGroupElementStateSelector(group.c_str(), status.c_str(), info.stateSelector)),
                    "setGroupElementStateSelector StatusLabel", "Failed");
                log.log("updateAllIcons::setGroupElementStateSelector StatusLabel", "group_id:", group,
                        "label_id:", status, "group_icon_info:", info.stateSelector);
            }
            ok(showElement(group, status));
        }
        ok(showElement(group, label));
        // After a failed call the slot keeps its former record, which differs from this tile's
        // data, so the next layout with the same data tries it again.
        if (!failed) recordSlot(i, &info);
        ++i;
    }

    const auto maxIcons = static_cast<std::int64_t>(getMaxIconCount());
    // With 5 available tiles and a maximum of 12, groups 5 to 11 are hidden. When the tiles reach
    // or pass the maximum, the loop does not run.
    for (std::int64_t j = i; j < maxIcons; ++j) {
        if (slotDrawnAs(static_cast<std::int32_t>(j), nullptr)) continue;
        failed = false;
        const std::string group = Numbered(mWidgetIds.groupIdPrefix, j);
        ok(hideElement(group, Numbered(mWidgetIds.imageIdPrefix, j)));
        ok(hideElement(group, Numbered(mWidgetIds.labelIdPrefix, j)));
        if (withStatus) ok(hideElement(group, Numbered(mWidgetIds.statusLabelIdPrefix, j)));
        if (!failed) recordSlot(static_cast<std::int32_t>(j), nullptr);
    }
    return i;
}

void GridPagesWidget::updateScrollPageCount(std::int32_t visibleCount) {
    Context& context = *mContext;
    // Dropping the references here destroys a page that nobody else holds, and its destructor
    // detaches its zones. The current page is kept aside and settled below, once the new page
    // count is known.
    context.mPages.clear();
    const std::uint32_t before = context.mCurrentPage;
    context.mCurrentPage = 0;

    // An owner without a maximum still gets its first page.
    const std::uint32_t maxPages = std::max<std::uint32_t>(getMaxPageCount(), 1);
    std::int64_t remaining = visibleCount;
    // Pages are taken until the tiles are used up. For 20 tiles and 8 slots a page, remaining runs
    // 12, 4, 0 and gives three pages; a maximum of 2 would stop at two. With no tiles page 1 is
    // still asked for, because the test comes at the end.
    for (std::uint32_t p = 1;; ++p) {
        std::shared_ptr<ScrollScreenBase> page = getPage(p);
        if (page) {
            // The clamp matters because the loop tests for exactly 0: 4 tiles on a page of 8 would
            // otherwise leave -4.
            remaining = std::max<std::int64_t>(remaining - page->layout().slotCount(), 0);
            context.mPages.push_back(std::move(page));
        } else {
            GridLog().log("updateScrollPageCount: no page screen for page", p);
        }
        if (remaining == 0 || p >= maxPages) break;
    }

    RhmiApi* api = GetRhmiApi(false);
    const auto pageCount = static_cast<std::uint32_t>(context.mPages.size());
    api->inspectResult(api->setPageCount(mScrollWidgetName.c_str(), static_cast<std::int16_t>(pageCount)),
                       "setPageCount", "Failed");
    // A page that still exists stays current and nothing is scrolled. Otherwise the last page is
    // shown: from index 2 with two pages left, the index becomes 1 and the renderer is asked for
    // page 2. Without pages it stays 0.
    if (before < pageCount) {
        context.mCurrentPage = before;
    } else if (pageCount > 0) {
        context.mCurrentPage = pageCount - 1;
        api->inspectResult(api->showPage(mScrollWidgetName.c_str(), static_cast<int>(context.mCurrentPage) + 1, 1),
                           "showPage", "Failed");
    }
    context.mPageOffset = slotsBeforePage(context.mCurrentPage);
}

std::int32_t GridPagesWidget::slotsBeforePage(std::uint32_t pages) const {
    const Context& context = *mContext;
    // A number beyond the pages gives the slots of all of them. Pages may differ in size, so they
    // are summed: with 8, 6 and 8 slots, the first two pages give 14.
    const std::size_t count = std::min<std::size_t>(pages, context.mPages.size());
    std::int32_t slots = 0;
    for (std::size_t i = 0; i < count; ++i) slots += context.mPages[i]->layout().slotCount();
    return slots;
}

const PageLayout* GridPagesWidget::pageLayout(std::uint32_t page) const {
    const Context& context = *mContext;
    if (context.mPages.empty()) return nullptr;
    const std::size_t index = page >= 1 && page <= context.mPages.size() ? page - 1 : 0;
    return &context.mPages[index]->layout();
}

// --- Placing -----------------------------------------------------------------------

void GridPagesWidget::resetIconOrder() {
    const Context& context = *mContext;
    RhmiApi* api = GetRhmiApi(false);
    // The counter runs on across the pages, so with 8 slots a page, slot 3 of page 2 holds group
    // 11, both slot and group counting from 0. Every slot gets its group whether or not a tile
    // fills it, so hidden groups are already in place when more tiles become available.
    std::int64_t c = 0;
    for (std::size_t p = 1; p <= context.mPages.size(); ++p) {
        Logger("resetIconOrder ").log(" For Page : ", p);
        const Point reference = VzXmlWidget(mScrollWidgetName).getWidgetPos();
        const PageLayout& layout = context.mPages[p - 1]->layout();
        for (std::int32_t s = 0; s < layout.slotCount(); ++s) {
            const std::string name = Numbered(mWidgetIds.groupIdPrefix, c);
            api->inspectResult(api->assignWidgetToPage(mScrollWidgetName.c_str(), name.c_str(), static_cast<int>(p)),
                               "assignWidgetToPage", ("Failed for " + name).c_str());
            const Point relative = layout.relativeSlotPosition(s);
            VzXmlWidget(name).setWidgetPos(Point{reference.x + relative.x, reference.y + relative.y});
            ++c;
        }
    }
}

void GridPagesWidget::resetIconPositions() {
    const Context& context = *mContext;
    if (context.mEntries.empty()) return;
    RhmiApi* api = GetRhmiApi(false);
    const Point reference = VzXmlWidget(mScrollWidgetName).getWidgetPos();
    std::size_t index = 0;
    for (std::size_t p = 1; p <= context.mPages.size(); ++p) {
        Logger("resetIconPositions ").log(" For Page : ", p);
        const PageLayout& layout = context.mPages[p - 1]->layout();
        // Here the entry order decides, not the group number: if a drag has put the entry of group
        // 3 first, group 3 goes to slot 0. A placeholder keeps its slot, and the walk ends with
        // the entries, even in the middle of a page.
        for (std::int32_t s = 0; s < layout.slotCount() && index < context.mEntries.size(); ++s, ++index) {
            const IconEntry& entry = context.mEntries[index];
            Logger("resetIconPositions")
                .log(entry.tile ? entry.tile->info().label : std::string("Dummy"), "To page ", p);
            api->inspectResult(
                api->assignWidgetToPage(mScrollWidgetName.c_str(), entry.groupId.c_str(), static_cast<int>(p)),
                "assignWidgetToPage", ("Failed for " + entry.groupId).c_str());
            const Point relative = layout.relativeSlotPosition(s);
            VzXmlWidget(entry.groupId).setWidgetPos(Point{reference.x + relative.x, reference.y + relative.y});
        }
    }
}

void GridPagesWidget::addIconToPage(std::uint32_t page, const std::string& widgetId, std::int32_t slot) {
    RhmiApi* api = GetRhmiApi(false);
    api->inspectResult(api->assignWidgetToPage(mScrollWidgetName.c_str(), widgetId.c_str(), static_cast<int>(page)),
                       "assignWidgetToPage", ("Failed for " + widgetId).c_str());
    const PageLayout* layout = pageLayout(page);
    if (layout == nullptr) {
        GridLog().log("addIconToPage : no pages to place on", widgetId);
        return;
    }
    // slotPosition is used as it is, whereas the two methods above add the scroll widget's
    // position to a relative one.
    const Point position = layout->slotPosition(slot);
    VzXmlWidget(widgetId).setWidgetPos(position);
    GridLog().log("addIconToPage :[", widgetId, "] to page :", page, " to position :", slot, " and Coordinates:",
                  position.x, position.y);
}

std::vector<std::shared_ptr<GridIcon>> GridPagesWidget::getIcons() const {
    std::vector<std::shared_ptr<GridIcon>> tiles;
    for (const IconEntry& entry : mContext->mEntries) {
        if (entry.tile) tiles.push_back(entry.tile);
    }
    return tiles;
}

// --- Input -------------------------------------------------------------------------

void GridPagesWidget::onScrollPage(int currentPage, int) {
    Context& context = *mContext;
    const auto pageCount = static_cast<std::int64_t>(context.mPages.size());
    if (pageCount < 2) return;
    // A reported page outside 1..page count is taken as the nearest page.
    const std::int64_t page = std::min<std::int64_t>(std::max<std::int64_t>(currentPage, 1), pageCount);
    // The reported page counts from 1: on three pages, a report of 7 becomes 3 and is stored as 2.
    // With 8 slots a page the offset is then 16.
    context.mCurrentPage = static_cast<std::uint32_t>(page - 1);
    context.mPageOffset = slotsBeforePage(context.mCurrentPage);
    Logger("GridPagesWidget::onScrollPage").log("onScrollPage called  Offset: ", context.mPageOffset);
    resetIconPositions();
}

void GridPagesWidget::onEvent(const std::string& widget, const std::string& eventName) {
    if (eventName.find(mWidgetIds.eventName) == std::string::npos) return;
    const auto index = static_cast<std::uint32_t>(GetEventArgument(this, eventName));
    const std::vector<std::uint32_t>& presses = PressList(mWidgetIds, *mContext, widget);
    // A negative argument turns into a very large unsigned index, so this one test rejects both
    // ends. It also drops an index past the last available tile, for which the list has no id.
    if (index < presses.size()) onIconSelected(presses[index]);
}

void GridPagesWidget::onEvent(const std::string& widget, int eventId) {
    const auto index = static_cast<std::uint32_t>(eventId);
    const std::vector<std::uint32_t>& presses = PressList(mWidgetIds, *mContext, widget);
    if (index < presses.size()) onIconSelected(presses[index]);
}

}  // namespace plix

std::int32_t GetEventArgument(const plix::ScreenBase*, const std::string& eventText) {
    const std::size_t open = eventText.find('(');
    // An event without a bracket gives 0, which onEvent takes as the first entry of the press
    // list.
    if (open == std::string::npos) return 0;
    return ParseInt(eventText.c_str() + open + 1);
}
