#pragma once
// The screen-side model of one renderer dynamic list of the camera screens
// (view buttons, top bar, menus, settings, trailer lists, the persistent
// smart-controls list). A screen makes its VPMList when it is shown, fills it
// through one VPMData per refresh, and deletes it when it is hidden.
//
// A VPMData is one whole refresh, from row 0: the rows reach the renderer
// when the last copy of it goes, and the list then starts an empty table, so
// every refresh describes the whole list. Main loop only.

#include <memory>
#include <string>

#include "plix/binding/bindable.h"
#include "plix/screen/list_widget.h"
#include "plix/screen/text_value.h"

// The row layout of the button rows ("normal_layout" at start); the screen
// sets it before it adds button rows. Nothing binds it.
extern plix::Bindable<std::string> MultipartListLayout;

namespace vz::csm {

class VPMList : public plix::ListWidget {
public:
    // Enabled as "<screenId>_<listName>".
    VPMList(std::string screenId, std::string listName);
    ~VPMList() override;

    const std::string& screenId() const { return mScreenId; }
    const std::string& listName() const { return mListName; }

    class VPMData {
    public:
        struct Context {
            explicit Context(plix::ListWidget* list) : list(list) {}
            // Sends the rows written through the refresh.
            ~Context();
            Context(const Context&) = delete;
            Context& operator=(const Context&) = delete;

            plix::ListWidget* list;  // not owned
            int nextRow = 0;
        };

        // A new refresh of the list (not null), from row 0.
        explicit VPMData(VPMList* list);

        // Each takes the next row in its layout and returns it.
        // "normal_layout": the label (59 when disabled, else 2 + the style
        // offset), the row text, both images; focusable unless disabled.
        plix::ListWidget::Row& addRow(const TextValue& label, const std::string& rowText, int imageA, int imageB,
                                      bool disabled, int styleOffset);
        // "normal_layout": the label (59 when disabled, else 2), the row text, the image.
        plix::ListWidget::Row& addIconRow(const TextValue& label, const std::string& rowText, int image,
                                          bool disabled, bool focusable);
        // "normal_layout": the label in the given style, the row text, the image.
        plix::ListWidget::Row& addStyledRow(const TextValue& label, int labelStyle, const std::string& rowText,
                                            int image, bool disabled);
        // The layout MultipartListLayout holds now: the row text and both images.
        plix::ListWidget::Row& addButtonRow(const std::string& rowText, int imageA, int imageB, bool focusable);
        // The given layout ("" is the list's default one): the row text and
        // both images; enabled.
        plix::ListWidget::Row& addLayoutRow(const std::string& layout, const std::string& rowText, int imageA,
                                            int imageB, bool focusable);
        // "arrow_layout": the arrow image.
        plix::ListWidget::Row& addArrowRow(int image);
        // With the flag and from < to: to - from blank "normal_layout" rows
        // after the rows written so far.
        void padRows(bool flag, int from, int to);

        int nextRow() const { return mContext->nextRow; }

    private:
        plix::ListWidget::Row& takeRow(const std::string& layout);

        std::shared_ptr<Context> mContext;
    };

private:
    std::string mScreenId;
    std::string mListName;
};

// Destroys the list; null is allowed.
void DeleteVPMList(VPMList* list);

}  // namespace vz::csm
