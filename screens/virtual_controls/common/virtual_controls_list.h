#pragma once
// The list model of the virtual-controls list screens: one VirtualControlsList
// per renderer dynamic list ("<screen>_<list>"), filled row by row through a
// shared row-builder context. Each builder turns one control into one row of
// a named row layout: label elements with their label styles, image elements
// by image-element id (the same ids the rotary focus model addresses), the
// event text a touch of the row delivers, and the enabled state.
//
// A context stands for one complete build of its list, from row 0 upwards:
// the rows reach the renderer when the last shared pointer to the context is
// released, and the list starts an empty table for the next build.
//
// Main thread only, like the renderer calls the release makes.

#include <cstdint>
#include <memory>
#include <string>

#include "plix/screen/list_widget.h"
#include "plix/screen/text_value.h"

namespace vz::csm {

class VirtualControlsList : public plix::ListWidget {
public:
    struct Data {
        // One build of a list. Releasing it pushes the rows written through
        // it; a context without a list pushes nothing.
        class Context {
        public:
            explicit Context(VirtualControlsList* list) : list(list) {}
            ~Context();
            Context(const Context&) = delete;
            Context& operator=(const Context&) = delete;

            VirtualControlsList* list;   // not owned
            std::uint32_t rowCount = 0;  // rows written through this context
        };
    };
    using ContextPtr = std::shared_ptr<Data::Context>;

    // A primary list, enabled as "<screenId>_<listName>".
    VirtualControlsList(std::string screenId, std::string listName);
    ~VirtualControlsList() override;

    // A new build of the list, from row 0. One live context per list: two
    // contexts of one list alive together would both write from row 0 into
    // the same table, and no screen does that. A null list gives a context
    // that builds and sends nothing.
    static ContextPtr makeContext(VirtualControlsList* list);

    // The renderer scrolls the list so that the row is the first shown.
    void setInitialRowIndex(unsigned row) { plix::ListWidget::setInitialRowIndex(row); }

    const std::string& screenId() const { return mScreenId; }
    const std::string& listName() const { return mListName; }

    // --- Row builders: each writes the row at the context's row count -----

    // "four_row_layout": title (primary), options A-D (Label_A-D, bold
    // variants when asked), images 1-7, dividers 1004-1007, touch areas
    // 1008-1011.
    static void addFourRowRow(ContextPtr& context, const TextValue& title, const TextValue& optionA,
                              const TextValue& optionB, const TextValue& optionC, const TextValue& optionD,
                              const std::string& eventText, int image1, int image2, int image3, int image4,
                              int image5, bool boldA, bool boldB, bool boldC, bool boldD, int image6, int image7);
    // "four_row_layout" with two option labels, the large card 1000, the
    // dividers, the four touch areas and the forward arrow.
    static void addFourRowTwoLabelRow(ContextPtr& context, const TextValue& title, const TextValue& optionA,
                                      const TextValue& optionB, const std::string& eventText, int image1, int image2,
                                      int image3, int image4, int image5, int image6, int image7, bool boldA,
                                      bool boldB);
    // "three_row_layout_right" with the medium card 1001 when right, else
    // "three_row_layout" with the large card 1000.
    static void addThreeRowRow(ContextPtr& context, const TextValue& title, const TextValue& optionA,
                               const TextValue& optionB, const TextValue& optionC, const std::string& eventText,
                               int image1, int image2, int image3, int image4, bool boldA, bool boldB, bool boldC,
                               bool right);
    // A two-state card; in warning state the icon, card and arrow are the
    // warning ones and the labels take the warning styles.
    static void addTwoRowNormalRow(ContextPtr& context, const TextValue& title, const TextValue& second,
                                   const TextValue& third, const std::string& eventText, int image1, int image2,
                                   int image3, bool warning, bool secondBold, bool thirdBold);
    static void addTwoRowStateRow(ContextPtr& context, const TextValue& title, const TextValue& second,
                                  const TextValue& third, int titleStyle, int secondStyle, int thirdStyle,
                                  const std::string& eventText, int image1, int image2, int image3);
    // A card that opens something: no arrow for the glove box (icon 962),
    // the launcher button and a centred subtitle when asked.
    static void addTwoRowCardRow(ContextPtr& context, const TextValue& title, const TextValue& subtitle,
                                 const std::string& eventText, int icon, bool launcher);
    // A remote row; the row stays enabled, the background and edit button
    // show whether the remote can be used.
    static void addNormalRow(ContextPtr& context, const TextValue& name, const TextValue& secondary, bool usable);
    static void addLayoutRow(ContextPtr& context, const TextValue& text, const std::string& layoutName, int kind,
                             bool enabled);
    static void addDefaultOrNormalRow(ContextPtr& context, const TextValue& text, int kind, bool enabled);
    static void addNormalOrDisabledStateRow(ContextPtr& context, const TextValue& text, int image1, int image2,
                                            bool enabled, bool centred, bool greyed);
    static void addNormalOrDisabledRow(ContextPtr& context, const TextValue& text, int image, bool enabled,
                                       bool centred);
    static void addTwoRowImageRow(ContextPtr& context, int image1, int image2, int image3, int image4);

private:
    std::string mScreenId;
    std::string mListName;
};

}  // namespace vz::csm
