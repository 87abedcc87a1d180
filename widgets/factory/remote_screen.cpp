/*
 * Turns one packed, fixed-layout binary description of a screen into a vzxml::Screen record. The
 * constexpr Field tables give each value's place, Bytes windows read those places out of the
 * caller's buffer, and ConvertSlots walks a table of slots, handing one window per used slot to a
 * converter. ConvertRemoteScreen is the way in: it checks the size, runs the converters in turn
 * and returns the record, or nullopt when it refuses the buffer. The windows share one Clamps
 * object, which collects counts too large for their tables so that a single warning can follow the
 * last converter.
 */
#include "widgets/factory/remote_screen.h"

#include <QColor>
#include <QDebug>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vz_widgets {

namespace {

// ---------------------------------------------------------------------------
// The byte table of the description: packed, little-endian, no gaps. Each
// field names its offset (from the start of its slot or of the description)
// and its width; the static_asserts check that every field starts where the
// one before it ends, and that every slot has the size the client packs.

struct Field {
    // Counted in bytes from the base of the window the field is read through, so one Field serves
    // every slot of a table.
    std::size_t offset;
    std::size_t width;
    // First byte after the field, where the next one must start: a field {4, 50} ends at 54.
    constexpr std::size_t end() const { return offset + width; }
};

// The number readers fetch four or two bytes according to the function called and do not look at
// Field::width, so a field's width has to agree with the reader used on it.
constexpr std::size_t kI32 = 4;
constexpr std::size_t kU16 = 2;

// One user input of a widget and the callback it raises.
namespace input_mapping {
// A name that fills all 50 bytes of kCallback without a zero byte is still read whole and does not
// run into the next entry, because the text reader stops at the field's width.
constexpr Field kUserInput{0, kI32};
constexpr Field kCallback{4, 50};
static_assert(kCallback.offset == kUserInput.end());
constexpr std::size_t kSize = 54;
static_assert(kCallback.end() == kSize);
}  // namespace input_mapping

// One input of a list.
namespace list_input {
// Like input_mapping with a second number before the name, which moves the name from 4 to 8 and
// the step between entries from 54 to 58 bytes.
constexpr Field kUserInput{0, kI32};
constexpr Field kWidgetInput{4, kI32};
constexpr Field kCallback{8, 50};
static_assert(kWidgetInput.offset == kUserInput.end());
static_assert(kCallback.offset == kWidgetInput.end());
constexpr std::size_t kSize = 58;
static_assert(kCallback.end() == kSize);
}  // namespace list_input

// One input of the screen.
namespace screen_input {
// The name is 200 bytes wide here, against 50 in the two input entries above, so these entries lie
// 208 bytes apart.
constexpr Field kUserInput{0, kI32};
constexpr Field kFocusInput{4, kI32};
constexpr Field kCallback{8, 200};
static_assert(kFocusInput.offset == kUserInput.end());
static_assert(kCallback.offset == kFocusInput.end());
constexpr std::size_t kSize = 208;
static_assert(kCallback.end() == kSize);
}  // namespace screen_input

namespace font {
// Offsets count from the start of the font block, so label slots, row labels and the list's letter
// font share this table. A label's focus font starts at 236, which puts its colour at 236 + 62 =
// 298 in the slot.
constexpr Field kName{0, 50};
constexpr Field kSize{50, kI32};
// The fields called kUnused are never read; they are declared so that the chain of asserts has no
// hole. Without this one, kAlign would start four bytes after kSize ends.
constexpr Field kUnused{54, 4};
constexpr Field kAlign{58, kI32};
constexpr Field kColor{62, 15};
constexpr Field kDecoration{77, kI32};
static_assert(kSize.offset == kName.end());
static_assert(kUnused.offset == kSize.end());
static_assert(kAlign.offset == kUnused.end());
static_assert(kColor.offset == kAlign.end());
static_assert(kDecoration.offset == kColor.end());
constexpr std::size_t kBlockSize = 81;
static_assert(kDecoration.end() == kBlockSize);
}  // namespace font

// A struct, not a namespace like the tables above, because ReadWidgetSlot takes the slot as a
// template argument. The fields it reads must therefore have the same names in image_slot,
// label_slot and progress_slot.
struct image_slot {
static constexpr Field kId{0, 51};
static constexpr Field kX{51, kI32};
static constexpr Field kY{55, kI32};
static constexpr Field kWidth{59, kI32};
static constexpr Field kHeight{63, kI32};
static constexpr Field kTabV{67, kI32};
static constexpr Field kTabH{71, kI32};
static constexpr Field kNormalUrl{75, 101};
static constexpr Field kFocusUrl{176, 101};
static constexpr Field kAlpha{277, kI32};
static constexpr Field kMappingCount{281, kI32};
// Twenty entries of 54 bytes take 1080 bytes, so the table ends at 1365. That space is reserved
// whatever kMappingCount holds; the count only decides how many entries are read.
static constexpr Field kMappings{285, 20 * input_mapping::kSize};
static constexpr Field kOnFocus{1365, 50};
static constexpr Field kZOrder{1415, kI32};
static_assert(kX.offset == kId.end());
static_assert(kY.offset == kX.end());
static_assert(kWidth.offset == kY.end());
static_assert(kHeight.offset == kWidth.end());
static_assert(kTabV.offset == kHeight.end());
static_assert(kTabH.offset == kTabV.end());
static_assert(kNormalUrl.offset == kTabH.end());
static_assert(kFocusUrl.offset == kNormalUrl.end());
static_assert(kAlpha.offset == kFocusUrl.end());
static_assert(kMappingCount.offset == kAlpha.end());
static_assert(kMappings.offset == kMappingCount.end());
static_assert(kOnFocus.offset == kMappings.end());
static_assert(kZOrder.offset == kOnFocus.end());
static constexpr std::size_t kSize = 1419;
static_assert(kZOrder.end() == kSize);
};

struct label_slot {
static constexpr Field kId{0, 51};
// One UTF-16 code unit, read by char16 into the record's Encoding, apart from the UTF-8 text at
// 55.
static constexpr Field kEncoding{51, kU16};
static constexpr Field kUnused{53, 2};
static constexpr Field kText{55, 100};
// Two complete font blocks follow each other: 155 + 81 = 236 for the focus font and 236 + 81 = 317
// for the text wrap. A change to the font block's size moves everything after them.
static constexpr Field kFont{155, font::kBlockSize};
static constexpr Field kFocusFont{236, font::kBlockSize};
static constexpr Field kTextWrap{317, kI32};
static constexpr Field kX{321, kI32};
static constexpr Field kY{325, kI32};
static constexpr Field kWidth{329, kI32};
static constexpr Field kHeight{333, kI32};
static constexpr Field kTabV{337, kI32};
static constexpr Field kTabH{341, kI32};
static constexpr Field kAlpha{345, kI32};
static constexpr Field kMappingCount{349, kI32};
static constexpr Field kMappings{353, 20 * input_mapping::kSize};
static constexpr Field kOnFocus{1433, 50};
static constexpr Field kZOrder{1483, kI32};
static_assert(kEncoding.offset == kId.end());
static_assert(kUnused.offset == kEncoding.end());
static_assert(kText.offset == kUnused.end());
static_assert(kFont.offset == kText.end());
static_assert(kFocusFont.offset == kFont.end());
static_assert(kTextWrap.offset == kFocusFont.end());
static_assert(kX.offset == kTextWrap.end());
static_assert(kY.offset == kX.end());
static_assert(kWidth.offset == kY.end());
static_assert(kHeight.offset == kWidth.end());
static_assert(kTabV.offset == kHeight.end());
static_assert(kTabH.offset == kTabV.end());
static_assert(kAlpha.offset == kTabH.end());
static_assert(kMappingCount.offset == kAlpha.end());
static_assert(kMappings.offset == kMappingCount.end());
static_assert(kOnFocus.offset == kMappings.end());
static_assert(kZOrder.offset == kOnFocus.end());
static constexpr std::size_t kSize = 1487;
static_assert(kZOrder.end() == kSize);
};

// The progress-bar slot has the image slot's layout up to the tab fields:
// its id and its progress image URL sit where an image slot holds its id
// and normal URL.
struct progress_slot {
static constexpr Field kId{0, 51};
// The value stands between the id and x, so x is at 55 here but at 51 in an image slot. Code
// shared between slot kinds has to go through the slot's own fields.
static constexpr Field kValue{51, kI32};
static constexpr Field kX{55, kI32};
static constexpr Field kY{59, kI32};
static constexpr Field kWidth{63, kI32};
static constexpr Field kHeight{67, kI32};
static constexpr Field kUrl{71, 101};
static constexpr Field kTabV{172, kI32};
static constexpr Field kTabH{176, kI32};
static constexpr Field kAlpha{180, kI32};
static constexpr Field kMappingCount{184, kI32};
static constexpr Field kMappings{188, 20 * input_mapping::kSize};
static constexpr Field kOnFocus{1268, 50};
static constexpr Field kZOrder{1318, kI32};
// Comes after the z-order, which is the last field of the other two slot kinds. It is two bytes
// wide and so needs u16; the two bytes after it fill the slot up to 1326.
static constexpr Field kOrientation{1322, kU16};
static constexpr Field kUnused{1324, 2};
static_assert(kValue.offset == kId.end());
static_assert(kX.offset == kValue.end());
static_assert(kY.offset == kX.end());
static_assert(kWidth.offset == kY.end());
static_assert(kHeight.offset == kWidth.end());
static_assert(kUrl.offset == kHeight.end());
static_assert(kTabV.offset == kUrl.end());
static_assert(kTabH.offset == kTabV.end());
static_assert(kAlpha.offset == kTabH.end());
static_assert(kMappingCount.offset == kAlpha.end());
static_assert(kMappings.offset == kMappingCount.end());
static_assert(kOnFocus.offset == kMappings.end());
static_assert(kZOrder.offset == kOnFocus.end());
static_assert(kOrientation.offset == kZOrder.end());
static_assert(kUnused.offset == kOrientation.end());
static constexpr std::size_t kSize = 1326;
static_assert(kUnused.end() == kSize);
};

// Element id (not used for labels), x, y, width, height.
namespace geometry {
// For images, ConvertRemoteRow compares this with the element id at the same position of a row to
// pick out the row separator.
constexpr Field kElementId{0, kI32};
constexpr Field kX{4, kI32};
constexpr Field kY{8, kI32};
constexpr Field kWidth{12, kI32};
constexpr Field kHeight{16, kI32};
static_assert(kX.offset == kElementId.end());
static_assert(kY.offset == kX.end());
static_assert(kWidth.offset == kY.end());
static_assert(kHeight.offset == kWidth.end());
constexpr std::size_t kSize = 20;
static_assert(kHeight.end() == kSize);
}  // namespace geometry

namespace row_image {
// A row image carries no place or size; those come from the list's geometry entry with the same
// index.
constexpr Field kElementId{0, kI32};
constexpr Field kNormalUrl{4, 101};
constexpr Field kFocusUrl{105, 101};
static_assert(kNormalUrl.offset == kElementId.end());
static_assert(kFocusUrl.offset == kNormalUrl.end());
constexpr std::size_t kSize = 206;
static_assert(kFocusUrl.end() == kSize);
}  // namespace row_image

namespace row_label {
// A row label has no id, place, tabs or mappings, which is why ConvertRemoteRow fills its record
// directly and not through ReadWidgetSlot.
constexpr Field kEncoding{0, kU16};
constexpr Field kUnused{2, 2};
constexpr Field kText{4, 100};
constexpr Field kFont{104, font::kBlockSize};
constexpr Field kFocusFont{185, font::kBlockSize};
// Skipped, but part of the step between labels: without these bytes the second label of a row
// would be looked for at 266 instead of 270.
constexpr Field kUnusedEnd{266, 4};
static_assert(kUnused.offset == kEncoding.end());
static_assert(kText.offset == kUnused.end());
static_assert(kFont.offset == kText.end());
static_assert(kFocusFont.offset == kFont.end());
static_assert(kUnusedEnd.offset == kFocusFont.end());
constexpr std::size_t kSize = 270;
static_assert(kUnusedEnd.end() == kSize);
}  // namespace row_label

namespace list_row {
// These two capacities size the element tables of a row as well as the geometry tables of the list
// slot, so element e of a row has its geometry at index e.
constexpr std::size_t kImageCapacity = 3;
constexpr std::size_t kLabelCapacity = 2;
constexpr Field kUniqueId{0, 55};
constexpr Field kImageCount{55, kI32};
constexpr Field kImages{59, kImageCapacity * row_image::kSize};
// Images end at 59 + 3 * 206 = 677 and labels start at 685. No label count lies in the row: the
// list slot holds one for all its rows.
constexpr Field kUnused{677, 8};
constexpr Field kLabels{685, kLabelCapacity * row_label::kSize};
static_assert(kImageCount.offset == kUniqueId.end());
static_assert(kImages.offset == kImageCount.end());
static_assert(kUnused.offset == kImages.end());
static_assert(kLabels.offset == kUnused.end());
constexpr std::size_t kSize = 1225;
static_assert(kLabels.end() == kSize);
}  // namespace list_row

namespace list_slot {
constexpr std::size_t kInputCapacity = 20;
// At 1225 bytes a row, the table takes 122500 of the slot's 130950 bytes, however few rows are
// used.
constexpr std::size_t kRowCapacity = 100;
constexpr Field kId{0, 51};
constexpr Field kX{51, kI32};
constexpr Field kY{55, kI32};
constexpr Field kFocusedRow{59, kI32};
constexpr Field kWidth{63, kI32};
constexpr Field kRowHeight{67, kI32};
constexpr Field kBackgroundUrl{71, 101};
constexpr Field kRowFocusUrl{172, 101};
constexpr Field kRowX{273, kI32};
constexpr Field kRowY{277, kI32};
// One name for the whole list; ConvertRemoteRow copies it into the record of each row.
constexpr Field kRowOnFocus{281, 200};
constexpr Field kLayoutRowCount{481, kI32};
constexpr Field kRowSpacing{485, kI32};
constexpr Field kUnused1{489, 4};
// One entry per image position, common to all rows: three entries of 20 bytes end at 553, where
// the label count stands.
constexpr Field kImageGeometry{493, list_row::kImageCapacity * geometry::kSize};
constexpr Field kLabelCount{553, kI32};
constexpr Field kLabelGeometry{557, list_row::kLabelCapacity * geometry::kSize};
constexpr Field kZOrder{597, kI32};
constexpr Field kInputCount{601, kI32};
constexpr Field kInputs{605, kInputCapacity * list_input::kSize};
constexpr Field kTabV{1765, kI32};
constexpr Field kTabH{1769, kI32};
constexpr Field kRowCount{1773, kI32};
constexpr Field kLetterUrl{1777, 101};
constexpr Field kLetterX{1878, kI32};
constexpr Field kLetterY{1882, kI32};
constexpr Field kLetterWidth{1886, kI32};
constexpr Field kLetterHeight{1890, kI32};
constexpr Field kLetterZOrder{1894, kI32};
constexpr Field kUnused2{1898, 4};
constexpr Field kLetterEncoding{1902, kU16};
constexpr Field kUnused3{1904, 2};
constexpr Field kLetterText{1906, 5};
constexpr Field kLetterDisplayNumber{1911, kU16};
constexpr Field kUnused4{1913, 2};
// The width is written as a difference so that the field reaches exactly to the letter font at
// 8302. Its text still ends at the first zero byte, if there is one.
constexpr Field kLetterUniqueId{1915, 8302 - 1915};
constexpr Field kLetterFont{8302, font::kBlockSize};
constexpr Field kLetterCharX{8383, kI32};
constexpr Field kLetterCharY{8387, kI32};
constexpr Field kRows{8391, kRowCapacity * list_row::kSize};
constexpr Field kUnusedEnd{130891, 59};
static_assert(kX.offset == kId.end());
static_assert(kY.offset == kX.end());
static_assert(kFocusedRow.offset == kY.end());
static_assert(kWidth.offset == kFocusedRow.end());
static_assert(kRowHeight.offset == kWidth.end());
static_assert(kBackgroundUrl.offset == kRowHeight.end());
static_assert(kRowFocusUrl.offset == kBackgroundUrl.end());
static_assert(kRowX.offset == kRowFocusUrl.end());
static_assert(kRowY.offset == kRowX.end());
static_assert(kRowOnFocus.offset == kRowY.end());
static_assert(kLayoutRowCount.offset == kRowOnFocus.end());
static_assert(kRowSpacing.offset == kLayoutRowCount.end());
static_assert(kUnused1.offset == kRowSpacing.end());
static_assert(kImageGeometry.offset == kUnused1.end());
static_assert(kLabelCount.offset == kImageGeometry.end());
static_assert(kLabelGeometry.offset == kLabelCount.end());
static_assert(kZOrder.offset == kLabelGeometry.end());
static_assert(kInputCount.offset == kZOrder.end());
static_assert(kInputs.offset == kInputCount.end());
static_assert(kTabV.offset == kInputs.end());
static_assert(kTabH.offset == kTabV.end());
static_assert(kRowCount.offset == kTabH.end());
static_assert(kLetterUrl.offset == kRowCount.end());
static_assert(kLetterX.offset == kLetterUrl.end());
static_assert(kLetterY.offset == kLetterX.end());
static_assert(kLetterWidth.offset == kLetterY.end());
static_assert(kLetterHeight.offset == kLetterWidth.end());
static_assert(kLetterZOrder.offset == kLetterHeight.end());
static_assert(kUnused2.offset == kLetterZOrder.end());
static_assert(kLetterEncoding.offset == kUnused2.end());
static_assert(kUnused3.offset == kLetterEncoding.end());
static_assert(kLetterText.offset == kUnused3.end());
static_assert(kLetterDisplayNumber.offset == kLetterText.end());
static_assert(kUnused4.offset == kLetterDisplayNumber.end());
static_assert(kLetterUniqueId.offset == kUnused4.end());
static_assert(kLetterFont.offset == kLetterUniqueId.end());
static_assert(kLetterCharX.offset == kLetterFont.end());
static_assert(kLetterCharY.offset == kLetterCharX.end());
static_assert(kRows.offset == kLetterCharY.end());
static_assert(kUnusedEnd.offset == kRows.end());
constexpr std::size_t kSize = 130950;
static_assert(kUnusedEnd.end() == kSize);
}  // namespace list_slot

namespace description {
// The capacities fix the offsets of all that follows: room for one more image would shift every
// later field by 1419 bytes. They can change only together with the side that packs the
// description.
constexpr std::size_t kImageCapacity = 26;
constexpr std::size_t kLabelCapacity = 10;
constexpr std::size_t kListCapacity = 1;
constexpr std::size_t kProgressCapacity = 2;
constexpr std::size_t kScreenInputCapacity = 20;
constexpr Field kUnused1{0, 51};
constexpr Field kImageCount{51, kI32};
// Image i starts at 55 + i * 1419, so the second is at 1474 and the last, i = 25, ends at 36949,
// where the label count stands.
constexpr Field kImages{55, kImageCapacity * image_slot::kSize};
constexpr Field kLabelCount{36949, kI32};
constexpr Field kLabels{36953, kLabelCapacity * label_slot::kSize};
constexpr Field kListCount{51823, kI32};
constexpr Field kLists{51827, kListCapacity * list_slot::kSize};
constexpr Field kProgressCount{182777, kI32};
constexpr Field kProgressBars{182781, kProgressCapacity * progress_slot::kSize};
constexpr Field kScreenInputCount{185433, kI32};
constexpr Field kScreenInputs{185437, kScreenInputCapacity * screen_input::kSize};
constexpr Field kUnused2{189597, 4};
constexpr Field kInitialTabV{189601, kI32};
constexpr Field kInitialTabH{189605, kI32};
constexpr Field kUnused3{189609, 20};
constexpr Field kOnFocus{189629, 200};
// The off-focus name runs to its zero byte, which ends the description.
constexpr std::size_t kOffFocus = 189829;
static_assert(kImageCount.offset == kUnused1.end());
static_assert(kImages.offset == kImageCount.end());
static_assert(kLabelCount.offset == kImages.end());
static_assert(kLabels.offset == kLabelCount.end());
static_assert(kListCount.offset == kLabels.end());
static_assert(kLists.offset == kListCount.end());
static_assert(kProgressCount.offset == kLists.end());
static_assert(kProgressBars.offset == kProgressCount.end());
static_assert(kScreenInputCount.offset == kProgressBars.end());
static_assert(kScreenInputs.offset == kScreenInputCount.end());
static_assert(kUnused2.offset == kScreenInputs.end());
static_assert(kInitialTabV.offset == kUnused2.end());
static_assert(kInitialTabH.offset == kInitialTabV.end());
static_assert(kUnused3.offset == kInitialTabH.end());
static_assert(kOnFocus.offset == kUnused3.end());
static_assert(kOffFocus == kOnFocus.end());
// Ties this table to the constant declared outside it: the build breaks if either offset moves
// alone.
static_assert(kOffFocus == kRemoteOffFocusNameOffset);
}  // namespace description

// Must equal the 20 written out in kMappings of the image, label and progress-bar slots; no assert
// links them. With 21, the extra entry of an image would be read at 285 + 20 * 54 = 1365, which is
// its on-focus name.
constexpr std::size_t kMappingCapacity = 20;

// ---------------------------------------------------------------------------
// Reading the bytes.

// What had to be cut to fit the slots, each kind named once (with the
// first value met); said in one warning at the end.
struct Clamps {
    QStringList notes;
    // Compares pointers, not characters. Each kind is named by a literal at one place in the code,
    // so repeated calls from there, such as one per list row, find the same key.
    QSet<const char*> kinds;

    // Takes the count unsigned, so a negative number from the client arrives as a huge one and is
    // cut to the capacity instead of passing the comparison. With room for 26, a count of 30
    // images returns 26 and notes "images 30 -> 26"; a count of 26 passes unchanged and leaves no
    // note.
    std::size_t count(uint32_t value, std::size_t capacity, const char* what) {
        if (value <= capacity) return value;
        if (!kinds.contains(what)) {
            kinds.insert(what);
            notes << QStringLiteral("%1 %2 -> %3").arg(QLatin1String(what)).arg(value).arg(capacity);
        }
        return capacity;
    }
};

// A window on the description: the bytes of one slot or record. Every read
// stays inside the window and inside the buffer.
class Bytes {
public:
    // Copies nothing: the buffer and the Clamps object must outlive every window made from this
    // one.
    Bytes(const unsigned char* data, std::size_t size, std::size_t base, Clamps& clamps)
        : mData(data), mSize(size), mBase(base), mClamps(clamps) {}

    // Offsets add up: list row 2 at 8391 + 2 * 1225 = 10841 in its slot is reached by moving the
    // slot's base by that much. The size passed on stays that of the whole buffer, so the run-time
    // checks guard the buffer's end, while staying inside a slot rests on the Field tables and the
    // clamped counts.
    Bytes at(std::size_t offset) const { return Bytes(mData, mSize, mBase + offset, mClamps); }
    Bytes at(const Field& field) const { return at(field.offset); }
    // Entry index of a table of entries of entrySize bytes starting at field.
    Bytes entry(const Field& field, std::size_t entrySize, std::size_t index) const {
        // The index is not checked here; callers keep it below a count that has been through
        // Clamps::count.
        return at(field.offset + index * entrySize);
    }

    int32_t i32(const Field& f) const { return int32_t(u32(f)); }
    // Put together byte by byte, so the result depends neither on the host's byte order nor on the
    // alignment of packed fields such as the one at 51. The bytes 2C 01 00 00 give 300.
    uint32_t u32(const Field& f) const {
        unsigned char b[4] = {};
        copy(f.offset, b, sizeof b);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    // Two-byte form of u32, with the same result of 0 when the field does not fit in the buffer.
    uint16_t u16(const Field& f) const {
        unsigned char b[2] = {};
        copy(f.offset, b, sizeof b);
        return uint16_t(b[0] | b[1] << 8);
    }
    // One UTF-16 code unit as a text.
    QString char16(const Field& f) const { return QString(QChar(u16(f))); }

    // The UTF-8 text before the first zero byte of the field; a field with
    // no zero byte gives its whole width.
    QString text(const Field& f) const { return text(f.offset, f.width); }
    // The form with an explicit width serves the off-focus name, whose width is known only from
    // the size of the buffer.
    QString text(std::size_t offset, std::size_t width) const {
        const std::size_t start = mBase + offset;
        // Has to come before the subtraction below, which would wrap around to a huge room for a
        // start beyond the buffer.
        if (start >= mSize) return QString();
        // The smaller of the field and what is left of the buffer bounds the search for the zero
        // byte, so a text without one ends at that limit.
        const std::size_t room = std::min(width, mSize - start);
        const char* p = reinterpret_cast<const char*>(mData + start);
        const void* zero = std::memchr(p, 0, room);
        const std::size_t length = zero ? std::size_t(static_cast<const char*>(zero) - p) : room;
        return QString::fromUtf8(p, int(length));
    }

    Clamps& clamps() const { return mClamps; }

private:
    // All or nothing: a number that lies partly beyond the buffer is not copied in part, and the
    // caller's zeroed bytes give 0.
    void copy(std::size_t offset, unsigned char* out, std::size_t n) const {
        const std::size_t start = mBase + offset;
        if (start >= mSize || mSize - start < n) return;  // stays zero
        std::memcpy(out, mData + start, n);
    }

    const unsigned char* mData;
    std::size_t mSize;
    // Absolute position in the buffer, not relative to the window this one was made from.
    std::size_t mBase;
    Clamps& mClamps;
};

// The two overloads differ for the same four bytes: FF FF FF FF reads as "-1" through i32 and as
// "4294967295" through u32.
QString Decimal(int32_t value) { return QString::number(value); }
QString Decimal(uint32_t value) { return QString::number(value); }

// "#" and the colour text read as a hexadecimal colour, written back as
// "r,g,b"; anything else gives "0,0,0".
QString ConvertedColor(const QString& text) {
    // The text is expected without its "#": "FF8000" becomes "#FF8000" and then "255,128,0", while
    // "red" becomes "#red", which is no colour, and gives black. Eight digits also carry an alpha
    // value, which is left out of the result.
    const QString hex = QLatin1Char('#') + text;
    // QColor also takes colour names; only "#" and hex digits count here.
    const QColor color = QColor::isValidColor(hex) ? QColor(hex) : QColor();
    if (!color.isValid()) return QStringLiteral("0,0,0");
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

// Narrows a 64-bit product without wrapping: 3000000000 becomes 2147483647, and not a negative
// size.
int32_t Saturated(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Writes the two numbers only; the present flag of the placement stays as the record was
// constructed.
void SetPlacement(vzxml::Optional<vzxml::PointOrSize>& placement, int32_t first, int32_t second) {
    placement.value.first.value = first;
    placement.value.second.value = second;
}

// Tabs are kept as text, so callers turn their numbers into strings first. They count as given
// even when both numbers are 0.
void SetTabs(vzxml::TabOrder& tabs, const QString& v, const QString& h) {
    tabs.given = true;
    tabs.tabV.value = v;
    tabs.tabH.value = h;
}

// A label's normal font and its focus font take different forms: the first has its colour turned
// into "r,g,b", the second keeps the client's text.
enum class ColorForm { Converted, AsWritten };

// The font block at font into a label font slot; the alignment flags are
// set only where the caller asks for them.
void ReadFontBlock(const Bytes& block, vzxml::FontSlot& slot, ColorForm colorForm, bool alignFlags,
                   bool modified) {
    slot.given = true;
    slot.modified = modified;
    vzxml::Font& f = slot.font;
    f.Name.value = block.text(font::kName);
    f.Size.value = block.i32(font::kSize);
    // Only the low 16 bits are kept: a decoration of 65537 is stored as 1.
    f.Decoration.value = uint16_t(block.i32(font::kDecoration));
    if (alignFlags) {
        f.TextAlignGiven = true;
        f.TextAlign.present = true;
    }
    // Stored in either case; without alignFlags the value is there but is not marked as given or
    // present by this function.
    f.TextAlign.value = uint32_t(block.i32(font::kAlign));
    const QString color = block.text(font::kColor);
    f.Color.value = colorForm == ColorForm::Converted ? ConvertedColor(color) : color;
}

// One record per used slot of a table of slots.
template <typename Record, typename Convert>
QVector<Record> ConvertSlots(const Bytes& top, const Field& countField, std::size_t capacity, const Field& table,
                             std::size_t slotSize, const char* what, Convert convert) {
    QVector<Record> result;
    // Clamped before the reserve and the loop, so a wild count can neither ask for a huge
    // allocation nor lead past the table. The convert function is called once per used slot, in
    // slot order.
    const std::size_t count = top.clamps().count(top.u32(countField), capacity, what);
    result.reserve(int(count));
    for (std::size_t i = 0; i < count; ++i) result.append(convert(top.entry(table, slotSize, i)));
    return result;
}

// The offsets of count and entries are parameters because the mappings sit elsewhere in each slot
// kind: 285 for images, 353 for labels, 188 for progress bars.
QVector<vzxml::InputWidgetMapping> ConvertRemoteInputMappings(const Bytes& slot, const Field& countField,
                                                              const Field& entries) {
    return ConvertSlots<vzxml::InputWidgetMapping>(
        slot, countField, kMappingCapacity, entries, input_mapping::kSize, "input mappings", [](const Bytes& e) {
            vzxml::InputWidgetMapping m;
            m.userInput.value = Decimal(e.i32(input_mapping::kUserInput));
            m.widgetCallback.value = e.text(input_mapping::kCallback);
            return m;
        });
}

// Differs from the widget mappings in its record type and in the extra widget input, which stays a
// number while the user input becomes text.
QVector<vzxml::ListInputWidgetMapping> ConvertRemoteListInputs(const Bytes& slot) {
    return ConvertSlots<vzxml::ListInputWidgetMapping>(
        slot, list_slot::kInputCount, list_slot::kInputCapacity, list_slot::kInputs, list_input::kSize, "list inputs",
        [](const Bytes& e) {
            vzxml::ListInputWidgetMapping m;
            m.UserInput.value = Decimal(e.i32(list_input::kUserInput));
            m.WidgetInput.value = e.i32(list_input::kWidgetInput);
            m.EventCallbackString.value = e.text(list_input::kCallback);
            return m;
        });
}

// The fields that image, label and progress-bar slots share, at their own
// offsets. Progress bars write their tab numbers unsigned.
enum class TabForm { Signed, Unsigned };

// Slot supplies the offsets and Record the target. The mappings and the on-focus name are separate
// parameters because the records do not spell those members alike: labels have OnFocusCallback,
// the others onFocusCallback.
template <typename Slot, typename Record>
void ReadWidgetSlot(const Bytes& s, Record& w, QVector<vzxml::InputWidgetMapping>& mappings,
                    vzxml::Optional<QString>& onFocus, TabForm tabs = TabForm::Signed) {
    w.base.id = s.text(Slot::kId);
    SetPlacement(w.base.location, s.i32(Slot::kX), s.i32(Slot::kY));
    SetPlacement(w.base.size, s.i32(Slot::kWidth), s.i32(Slot::kHeight));
    if (tabs == TabForm::Signed)
        SetTabs(w.base.tabOrder, Decimal(s.i32(Slot::kTabV)), Decimal(s.i32(Slot::kTabH)));
    else
        SetTabs(w.base.tabOrder, Decimal(s.u32(Slot::kTabV)), Decimal(s.u32(Slot::kTabH)));
    w.base.alpha.value = s.i32(Slot::kAlpha);
    // The bits are kept and only the type changes, so a z-order of -1 becomes 4294967295.
    w.base.zOrder.value = uint32_t(s.i32(Slot::kZOrder));
    mappings = ConvertRemoteInputMappings(s, Slot::kMappingCount, Slot::kMappings);
    onFocus.value = s.text(Slot::kOnFocus);
}

QVector<vzxml::ImageWidget> ConvertRemoteImages(const Bytes& top) {
    return ConvertSlots<vzxml::ImageWidget>(
        top, description::kImageCount, description::kImageCapacity, description::kImages, image_slot::kSize, "images",
        [](const Bytes& s) {
            vzxml::ImageWidget w;
            // Fills the shared fields; just the two URLs are particular to images.
            ReadWidgetSlot<image_slot>(s, w, w.inputMappings, w.onFocusCallback);
            w.normalUrl.value.url = s.text(image_slot::kNormalUrl);
            w.focusUrl.value.url = s.text(image_slot::kFocusUrl);
            return w;
        });
}

QVector<vzxml::LabelWidget> ConvertRemoteLabels(const Bytes& top) {
    return ConvertSlots<vzxml::LabelWidget>(
        top, description::kLabelCount, description::kLabelCapacity, description::kLabels, label_slot::kSize, "labels",
        [](const Bytes& s) {
            vzxml::LabelWidget w;
            ReadWidgetSlot<label_slot>(s, w, w.inputMappings, w.OnFocusCallback);
            w.Value.value.Encoding.value = s.char16(label_slot::kEncoding);
            w.Value.value.Text.value = s.text(label_slot::kText);
            // Both fonts mark the alignment as given here, which the fonts of row labels and of
            // the list's letter do not.
            ReadFontBlock(s.at(label_slot::kFont), w.Font, ColorForm::Converted, true, true);
            ReadFontBlock(s.at(label_slot::kFocusFont), w.FocusFont, ColorForm::AsWritten, true, true);
            // Keeps the low half of the four-byte field, so 65538 is stored as 2.
            w.TextWrap.value = uint16_t(s.i32(label_slot::kTextWrap) & 0xFFFF);
            return w;
        });
}

QVector<vzxml::ProgressBarWidget> ConvertRemoteProgressBars(const Bytes& top) {
    return ConvertSlots<vzxml::ProgressBarWidget>(
        top, description::kProgressCount, description::kProgressCapacity, description::kProgressBars,
        progress_slot::kSize, "progress bars", [](const Bytes& s) {
            vzxml::ProgressBarWidget w;
            // Unsigned tabs turn the bytes of -1 into "4294967295", where an image or a label
            // would get "-1".
            ReadWidgetSlot<progress_slot>(s, w, w.inputMappings, w.onFocusCallback, TabForm::Unsigned);
            w.value.value = s.i32(progress_slot::kValue);
            w.progressBarUrl.value.url = s.text(progress_slot::kUrl);
            w.orientation.value = s.u16(progress_slot::kOrientation);
            return w;
        });
}

// A row element's place and size from the list's geometry table.
template <typename Record>
void SetGeometry(Record& w, const Bytes& g) {
    // Reads the geometry entry from 4 on; the element id at 0 is left to the caller.
    SetPlacement(w.base.location, g.i32(geometry::kX), g.i32(geometry::kY));
    SetPlacement(w.base.size, g.i32(geometry::kWidth), g.i32(geometry::kHeight));
}

// Needs two windows: the list slot for what all rows share (geometry, on-focus name) and the row
// for its own contents. The layout is an output as well, since a row can name the list's separator
// image.
vzxml::ElementData ConvertRemoteRow(const Bytes& list, const Bytes& row, std::size_t labelCount,
                                    vzxml::RowLayout& layout) {
    using namespace list_slot;
    vzxml::ElementData data;
    data.UniqueID.value = row.text(list_row::kUniqueId);
    data.OnFocusCallback.value = list.text(kRowOnFocus);
    // Counted per row, so rows of one list may show different numbers of images; the number of
    // labels comes in from the list and is the same for each row.
    const std::size_t imageCount =
        row.clamps().count(row.u32(list_row::kImageCount), list_row::kImageCapacity, "row image elements");
    for (std::size_t e = 0; e < imageCount; ++e) {
        const Bytes g = list.entry(kImageGeometry, geometry::kSize, e);
        const Bytes element = row.entry(list_row::kImages, row_image::kSize, e);
        vzxml::ImageWidget image;
        SetGeometry(image, g);
        image.normalUrl.value.url = element.text(row_image::kNormalUrl);
        image.focusUrl.value.url = element.text(row_image::kFocusUrl);
        // An element other than the one laid out there is the row separator.
        if (element.i32(row_image::kElementId) != g.i32(geometry::kElementId))
            layout.RowSeparatorImageURL.value.url = image.normalUrl.value.url;
        // A separator is added here too, so the record's images keep the positions they have in
        // the slot.
        data.ImageElements.append(std::move(image));
    }
    for (std::size_t e = 0; e < labelCount; ++e) {
        const Bytes element = row.entry(list_row::kLabels, row_label::kSize, e);
        vzxml::LabelWidget label;
        SetGeometry(label, list.entry(kLabelGeometry, geometry::kSize, e));
        label.Value.value.Encoding.value = element.char16(row_label::kEncoding);
        label.Value.value.Text.value = element.text(row_label::kText);
        ReadFontBlock(element.at(row_label::kFont), label.Font, ColorForm::Converted, false, true);
        ReadFontBlock(element.at(row_label::kFocusFont), label.FocusFont, ColorForm::AsWritten, false, true);
        data.LabelElements.append(std::move(label));
    }
    return data;
}

// Receives the window of one list slot and is handed to ConvertSlots by name, so its signature
// must stay that of a converter taking one Bytes.
vzxml::ListWidget ConvertRemoteListSlot(const Bytes& s) {
    using namespace list_slot;
    Clamps& clamps = s.clamps();
    // The clamped count is used for the height, the total and the row loop alike, which keeps the
    // three in agreement: 120 rows in the description count as 100 everywhere.
    const std::size_t rowCount = clamps.count(s.u32(kRowCount), kRowCapacity, "list rows");
    const std::size_t labelCount = clamps.count(s.u32(kLabelCount), list_row::kLabelCapacity, "row label elements");
    const int32_t width = s.i32(kWidth);
    const int32_t rowHeight = s.i32(kRowHeight);

    vzxml::ListWidget w;
    w.base.id = s.text(kId);
    SetPlacement(w.base.location, s.i32(kX), s.i32(kY));
    // The slot has a row height but no list height, so it is computed: 5 rows of 60 give 300. The
    // product is formed in 64 bits because a large row height times up to 100 rows can exceed 32
    // bits.
    SetPlacement(w.base.size, width, Saturated(int64_t(rowHeight) * int64_t(rowCount)));
    w.FocusedRow.set(s.i32(kFocusedRow));
    w.BackgroundURL.value.url = s.text(kBackgroundUrl);
    w.TotalRowCount.value = uint32_t(rowCount);
    w.layoutRowCount.set(s.i32(kLayoutRowCount));

    vzxml::AlphaData& alpha = w.AlphaData.value;
    alpha.ImageURL.value.url = s.text(kLetterUrl);
    SetPlacement(alpha.BackgroundPosition, s.i32(kLetterX), s.i32(kLetterY));
    SetPlacement(alpha.Size, s.i32(kLetterWidth), s.i32(kLetterHeight));
    alpha.ZOrder.value = s.i32(kLetterZOrder);
    SetPlacement(alpha.CharacterPosition, s.i32(kLetterCharX), s.i32(kLetterCharY));
    // The letter's font keeps its colour text as written and is neither marked as modified nor
    // given alignment flags, unlike the fonts of labels.
    ReadFontBlock(s.at(kLetterFont), alpha.Font, ColorForm::AsWritten, false, false);
    // The slot has room for one letter, and one entry is appended even when its fields are all
    // zero.
    vzxml::LetterIndex letter;
    letter.Character.value.Encoding.value = s.char16(kLetterEncoding);
    letter.Character.value.Text.value = s.text(kLetterText);
    letter.DisplayNumber.value = s.u16(kLetterDisplayNumber);
    letter.UniqueID.value = s.text(kLetterUniqueId);
    alpha.LetterIndexArray.append(std::move(letter));

    SetTabs(w.base.tabOrder, Decimal(s.i32(kTabV)), Decimal(s.i32(kTabH)));
    w.base.zOrder.value = uint32_t(s.i32(kZOrder));
    w.ListInputWidgetMapping = ConvertRemoteListInputs(s);

    // Built before the rows and appended after them, because ConvertRemoteRow may still write the
    // separator URL into it. Moved into the record earlier, it would miss that URL.
    vzxml::RowLayout layout;
    SetPlacement(layout.Size, width, rowHeight);
    SetPlacement(layout.Location, s.i32(kRowX), s.i32(kRowY));
    layout.RowSpacing.value = s.i32(kRowSpacing);
    layout.FocusURL.value.url = s.text(kRowFocusUrl);
    w.ElementData.reserve(int(rowCount));
    for (std::size_t r = 0; r < rowCount; ++r)
        w.ElementData.append(ConvertRemoteRow(s, s.entry(kRows, list_row::kSize, r), labelCount, layout));
    w.RowLayout.append(std::move(layout));
    return w;
}

// With a capacity of 1 the result holds no list or one; a larger count is clamped and noted like
// the others.
QVector<vzxml::ListWidget> ConvertRemoteList(const Bytes& top) {
    return ConvertSlots<vzxml::ListWidget>(top, description::kListCount, description::kListCapacity,
                                           description::kLists, list_slot::kSize, "lists", ConvertRemoteListSlot);
}

QVector<vzxml::InputScreenMap> ConvertRemoteScreenInputs(const Bytes& top, const QString& name) {
    return ConvertSlots<vzxml::InputScreenMap>(
        top, description::kScreenInputCount, description::kScreenInputCapacity, description::kScreenInputs,
        screen_input::kSize, "screen inputs", [&name](const Bytes& e) {
            vzxml::InputScreenMap map;
            // Converted first because the same text becomes part of the callback name below.
            map.userInput = Decimal(e.i32(screen_input::kUserInput));
            map.focusInput = e.i32(screen_input::kFocusInput);
            // One multi-argument arg: a "%" in the client's callback name
            // is not taken for a placeholder of ours.
            map.focusCallback = QStringLiteral("%1_%2_%3").arg(name, map.userInput, e.text(screen_input::kCallback));
            return map;
        });
}

}  // namespace

// The buffer is only read during the call; texts are decoded into strings of their own, so the
// caller may release it afterwards. The given name becomes both the id and the name of the screen,
// and the prefix of its input callbacks.
std::optional<vzxml::Screen> ConvertRemoteScreen(const void* data, std::size_t size, const QString& name) {
    // Checked once for the whole description, before anything is read. A null pointer is refused
    // whatever size comes with it and is reported as 0 bytes.
    if (!data || size < kRemoteScreenDescriptionMinSize) {
        qWarning().noquote() << QStringLiteral("Remote screen %1: description of %2 bytes refused, at least %3 needed")
                                    .arg(name)
                                    .arg(data ? size : 0)
                                    .arg(kRemoteScreenDescriptionMinSize);
        return std::nullopt;
    }
    // Declared before the window, which keeps a reference to it, and read again once all
    // converters have run.
    Clamps clamps;
    const Bytes top(static_cast<const unsigned char*>(data), size, 0, clamps);

    vzxml::Screen screen;
    screen.screenId = name;
    screen.name = name;
    screen.images = ConvertRemoteImages(top);
    screen.labels = ConvertRemoteLabels(top);
    screen.progressBars = ConvertRemoteProgressBars(top);
    screen.lists += ConvertRemoteList(top);
    screen.inputScreenMaps = ConvertRemoteScreenInputs(top, name);
    // The tab numbers where focus starts are read signed, as for images, labels and lists.
    SetTabs(screen.initialFocus, Decimal(top.i32(description::kInitialTabV)),
            Decimal(top.i32(description::kInitialTabH)));
    screen.onFocus.value = top.text(description::kOnFocus);
    // The last text runs to its zero byte or to the end of the buffer.
    screen.offFocus.value = top.text(description::kOffFocus, size - description::kOffFocus);

    // Nothing is logged when every count fits. Otherwise the screen is still returned, filled with
    // the slots that exist, and the warning lists each kind of excess once, with the first value
    // met.
    if (!clamps.notes.isEmpty())
        qWarning().noquote() << QStringLiteral("Remote screen %1: counts above the slots clamped: %2")
                                    .arg(name, clamps.notes.join(QStringLiteral(", ")));
    return screen;
}

}  // namespace vz_widgets
