// End to end through the Qt renderer: rows built by the virtual-controls
// list model reach the renderer's list widget, and the rotary focus model's
// focus shows on the row's card.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include "plix/screen/rhmi_proxy.h"
#include "renderer/built_screens.h"
#include "screens/virtual_controls/common/mfc_handler.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"
#include "services/vehicle_images.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/list_widget.h"
#include "widgets/resource_manager.h"

namespace {

using talvo::test::Renderer;
using vz::csm::VirtualControlsList;

// The lights list with a card row layout: the card shows red at rest and
// blue in its focused state 1.
const QString kLightsList = QStringLiteral(
    "<ListWidget><ListID>6017_virtual_lights_list_view</ListID>"
    "<Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>400</SizeW><SizeH>300</SizeH></Size><TotalRowCount>0</TotalRowCount>"
    "<RowLayout><RowLayoutID>two_row_normal_layout</RowLayoutID><Size><SizeW>400</SizeW><SizeH>100</SizeH></Size>"
    "</RowLayout><ElementData><RowLayoutID>two_row_normal_layout</RowLayoutID>"
    "<ImageElements><ID>img_card_control</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>10</SizeW><SizeH>10</SizeH></Size><NormalURL>red.png</NormalURL>"
    "<SelectorState><DataValue>1</DataValue><NormalURL>blue.png</NormalURL></SelectorState></ImageElements>"
    "<LabelElements><ID>primary</ID><Location><LocationX>20</LocationX><LocationY>0</LocationY></Location>"
    "<Size><SizeW>100</SizeW><SizeH>20</SizeH></Size></LabelElements>"
    "<LabelElements><ID>sub_title</ID><Location><LocationX>20</LocationX><LocationY>40</LocationY></Location>"
    "<Size><SizeW>100</SizeW><SizeH>20</SizeH></Size></LabelElements>"
    "</ElementData></ListWidget>");

class VirtualControlsListRendering : public talvo::test::BuiltScreensTest {
protected:
    void SetUp() override {
        BuiltScreensTest::SetUp();
        for (const auto& [file, colour] : {std::pair{"red.png", Qt::red}, {"blue.png", Qt::blue}}) {
            QPixmap pixmap(10, 10);
            pixmap.fill(colour);
            pixmap.save(images.filePath(file));
        }
        core_widget::ResourceManager::defaultManager()->addImageDirectories({images.path()});
        vz::csm::InstallImageLookups();
        // The screens reach the renderer through the program's proxy.
        proxy.update(&Renderer(), &Renderer());
        SetRhmiApi(&proxy, false);
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        BuiltScreensTest::TearDown();
    }

    QTemporaryDir images;
    plix::RtosRhmiProxy proxy;
};

TEST_F(VirtualControlsListRendering, BuiltRowsShowAndTheFocusDrawsOnTheCard) {
    RhmiWidget::Screen* screen = build("6017", kLightsList);
    auto* list = widget<vz_widgets::ListWidget>(screen, "6017_virtual_lights_list_view");
    ASSERT_NE(list, nullptr);
    const char* id = "6017_virtual_lights_list_view";

    VirtualControlsList lights("6017", "virtual_lights_list_view");
    MfcHandler mfc("6017");
    mfc.resetFocus();
    {
        VirtualControlsList::ContextPtr context = VirtualControlsList::makeContext(&lights);
        VirtualControlsList::addTwoRowCardRow(context, "Dome light", "Door", "27630", 957, false);
        mfc.addFocusElement(id, 1, MfcHandler::kPlainRow, "27630");
        VirtualControlsList::addTwoRowCardRow(context, "Fog lights", "Off", "27638", 958, false);
        mfc.addFocusElement(id, 2, MfcHandler::kPlainRow, "27638");
    }
    EXPECT_EQ(list->rowCount(), 2u);
    int encoding = -1;
    char* text = nullptr;
    ASSERT_EQ(Renderer().getDynamicListLabelText(id, 2, "primary", &encoding, &text), 0);
    EXPECT_STREQ(text, "Fog lights");
    delete[] text;

    // The build focuses the first row's card; a clockwise step moves it on.
    ASSERT_EQ(mfc.getStopCount(), 2u);
    vz_widgets::DynamicListDataAdapter* adapter = screen->dynamicListAdapters.value(id);
    ASSERT_NE(adapter, nullptr);
    // The card is the fourth element of a card row (after the two labels and the icon).
    auto cardFocused = [&](std::uint32_t row) {
        const QPixmap card = adapter->elementImage(row, 3, false);
        return !card.isNull() && QColor(card.toImage().pixel(1, 1)) == QColor(Qt::blue);
    };
    EXPECT_TRUE(cardFocused(0));
    EXPECT_FALSE(cardFocused(1));
    mfc.handleRotary(1);
    EXPECT_FALSE(cardFocused(0));
    EXPECT_TRUE(cardFocused(1));
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

}  // namespace
