/*
 * Checks what the screen description records hold straight after construction, before a reader has
 * filled them. Optional members must start with present false, texts and lists empty, so that a
 * missing element can be told from one given as zero or as an empty text. The compile-time checks
 * at the end of the first test keep two pairs of members on one shared type.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "description/screen_record.h"

namespace {

TEST(ScreenRecord, StartsEmptyWithTheDefaultsOfItsOwnRecords) {
    const vzxml::Screen screen;
    EXPECT_TRUE(screen.screenId.isEmpty());
    EXPECT_TRUE(screen.name.isEmpty());
    EXPECT_TRUE(screen.widgetIds.isEmpty());
    EXPECT_TRUE(screen.background == vzxml::ImageUrl());
    EXPECT_TRUE(screen.lists.isEmpty());
    EXPECT_FALSE(screen.transition.present);
    EXPECT_FALSE(screen.initialFocus.given);
    EXPECT_FALSE(screen.initialFocus.tabV.present);
    EXPECT_FALSE(screen.initialFocus.tabH.present);
    EXPECT_FALSE(screen.draggable.present);
    EXPECT_FALSE(screen.dialogDismiss);
    EXPECT_FALSE(screen.dialogDismissal.callback.present);
    EXPECT_FALSE(screen.dialogDismissal.zOrder.present);
    for (const auto& reserved : screen.reservedWidgetLists) EXPECT_TRUE(reserved.isEmpty());
    EXPECT_TRUE(screen.reservedTexts.isEmpty());
    EXPECT_TRUE(screen.skinnedUrls.isEmpty());

    const vzxml::InputScreenMap map;
    EXPECT_EQ(map.focusInput, -1);

    // Lists and dynamic lists share one record, as do custom and 3D widgets.
    static_assert(std::is_same_v<decltype(screen.lists), decltype(screen.dynamicLists)>);
    static_assert(std::is_same_v<decltype(screen.customWidgets), decltype(screen.a3dWidgets)>);
}

TEST(ScreenRecord, WidgetRecordsStartAbsent) {
    const vzxml::ListWidget list;
    EXPECT_FALSE(list.TotalRowCount.present);
    EXPECT_FALSE(list.AlphaData.present);
    EXPECT_FALSE(list.layoutRowCount.present);
    // The number behind an absent optional is fixed as well: it is 0, not an indeterminate value.
    EXPECT_EQ(list.layoutRowCount.value, 0);
    const vzxml::ScrollBarPart part;
    EXPECT_FALSE(part.Scaling.present);
    // One optional sits inside another here, so both levels have to start absent.
    EXPECT_FALSE(part.Scaling.value.present);
    const vzxml::ScrollPageWidget pages;
    EXPECT_FALSE(pages.CircularScroll.present);
    EXPECT_EQ(pages.InitialPage, 0);
}

}  // namespace
