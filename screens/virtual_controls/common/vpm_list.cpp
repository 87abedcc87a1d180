/*
 * Fills a renderer dynamic list row by row and sends it as one table. The add methods of VPMData
 * take the next row from the shared Context through takeRow, which moves the row counter on, and
 * then write text, images and focus state into it. Copies of a VPMData share that Context, so they
 * continue one row sequence, and the list must outlive all of them.
 */
#include "screens/virtual_controls/common/vpm_list.h"

#include <utility>

plix::Bindable<std::string> MultipartListLayout(std::string("normal_layout"));

namespace vz::csm {

namespace {

constexpr int kVpmPrimary = 2;
constexpr int kVpmPrimaryDisabled = 59;

const std::string kNormalLayout = "normal_layout";
const std::string kArrowLayout = "arrow_layout";

void AddImage(plix::ListWidget::Row& row, int image) { row.setImageElement(image, true, false); }

}  // namespace

VPMList::VPMList(std::string screenId, std::string listName)
    : plix::ListWidget(false), mScreenId(std::move(screenId)), mListName(std::move(listName)) {
    // The parameters have been moved from by now, so enable gets the members.
    enable(mScreenId, mListName);
}

VPMList::~VPMList() = default;

// The list is used without a check, so it must still be alive here; a refresh that added no rows
// is sent too.
VPMList::VPMData::Context::~Context() { list->updateDynamicListData(); }

VPMList::VPMData::VPMData(VPMList* list) : mContext(std::make_shared<Context>(list)) {
    list->enable(list->mScreenId, list->mListName);
}

plix::ListWidget::Row& VPMList::VPMData::takeRow(const std::string& layout) {
    plix::ListWidget::Row& row = mContext->list->rowAt(static_cast<std::size_t>(mContext->nextRow), layout);
    ++mContext->nextRow;
    return row;
}

// The style offset counts only for a label that is not disabled: offset 3 gives style 5, while a
// disabled row gets 59 whatever the offset. The row ends enabled either way, so label style and
// focusability carry the difference.
plix::ListWidget::Row& VPMList::VPMData::addRow(const TextValue& label, const std::string& rowText, int imageA,
                                                int imageB, bool disabled, int styleOffset) {
    plix::ListWidget::Row& row = takeRow(kNormalLayout);
    row.setEnabled(!disabled);
    row.setLabelElement(label, disabled ? kVpmPrimaryDisabled : kVpmPrimary + styleOffset);
    row.setText(rowText);
    AddImage(row, imageA);
    AddImage(row, imageB);
    row.setEnabled(true);
    row.setFocusable(!disabled);
    return row;
}

plix::ListWidget::Row& VPMList::VPMData::addIconRow(const TextValue& label, const std::string& rowText, int image,
                                                    bool disabled, bool focusable) {
    plix::ListWidget::Row& row = takeRow(kNormalLayout);
    row.setEnabled(!disabled);
    row.setLabelElement(label, disabled ? kVpmPrimaryDisabled : kVpmPrimary);
    row.setText(rowText);
    AddImage(row, image);
    row.setEnabled(true);
    row.setFocusable(focusable);
    return row;
}

plix::ListWidget::Row& VPMList::VPMData::addStyledRow(const TextValue& label, int labelStyle,
                                                      const std::string& rowText, int image, bool disabled) {
    plix::ListWidget::Row& row = takeRow(kNormalLayout);
    row.setEnabled(!disabled);
    row.setLabelElement(label, labelStyle);
    row.setText(rowText);
    AddImage(row, image);
    row.setEnabled(true);
    row.setFocusable(!disabled);
    return row;
}

plix::ListWidget::Row& VPMList::VPMData::addButtonRow(const std::string& rowText, int imageA, int imageB,
                                                      bool focusable) {
    // The layout is read at this call, so the screen has to set it before the row is added.
    return addLayoutRow(MultipartListLayout.value(), rowText, imageA, imageB, focusable);
}

plix::ListWidget::Row& VPMList::VPMData::addLayoutRow(const std::string& layout, const std::string& rowText,
                                                      int imageA, int imageB, bool focusable) {
    plix::ListWidget::Row& row = takeRow(layout);
    row.setText(rowText);
    AddImage(row, imageA);
    AddImage(row, imageB);
    row.setEnabled(true);
    row.setFocusable(focusable);
    return row;
}

plix::ListWidget::Row& VPMList::VPMData::addArrowRow(int image) {
    plix::ListWidget::Row& row = takeRow(kArrowLayout);
    AddImage(row, image);
    row.setEnabled(true);
    return row;
}

void VPMList::VPMData::padRows(bool flag, int from, int to) {
    if (!flag || from >= to) return;
    const int blanks = to - from;
    // from and to give a count, not positions: with nextRow 3, from 2 and to 5, three blanks bring
    // the list to 6 rows, and nextRow moves to 6 so that a later row lands after them.
    mContext->list->padRows(static_cast<unsigned>(mContext->nextRow + blanks), kNormalLayout);
    mContext->nextRow += blanks;
}

// Release the VPMData copies first, since the last one calls the list as it goes.
void DeleteVPMList(VPMList* list) { delete list; }

}  // namespace vz::csm
