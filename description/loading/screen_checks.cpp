// Checks of value combinations a screen file may hold but that make no sense
// together. Each problem is reported once to the critical-issue console; the
// record is never changed and loading goes on.

#include "description/loading/screen_builder.h"
#include "widgets/critical_issue.h"

namespace vzxml {

// The test reads the stored values and ignores the given flags, so it gives the same result
// wherever the values came from. With an empty name, a size of 12 is reported and a size of 0 is
// not; a font with a name passes whatever its size.
void ScreenBuilder::checkFontSize(const QString& screenId, const QString& kind, const QString& widgetId,
                                  const Font& font) {
    if (!font.Name.value.isEmpty() || font.Size.value == 0) return;
    ReportCriticalIssue(QStringLiteral("INVALID_FONT_SIZE"),
                        QStringLiteral("ScreenID_%1 : Non zero font size of %2 with an empty font name in %3(%4)")
                            .arg(screenId, QString::number(font.Size.value), kind, widgetId));
}

// At most one issue comes out of a call, because the branches exclude each other. A given value of
// 2 is reported as invalid data; a value of 1 while isThumbLimited is 0 is reported as a missing
// companion tag; a value of 0 passes.
void ScreenBuilder::checkAsymThumb(const QString& screenId, const ProgressBarWidget& bar) {
    if (bar.isAsymThumb.present && bar.isAsymThumb.value > 1) {
        ReportCriticalIssue(QStringLiteral("Invalid data"),
                            QStringLiteral("ScreenID_%1 : WidgetID_%2 : <IsAsymThumb> contains invalid data :%3")
                                .arg(screenId, bar.base.id, QString::number(bar.isAsymThumb.value)));
    } else if (bar.isThumbLimited.value == 0 && bar.isAsymThumb.value == 1) {
        ReportCriticalIssue(
            QStringLiteral("Invalid data"),
            QStringLiteral("ScreenID_%1 : WidgetID_%2 : <IsAsymThumb> Tag is enabled and <IsThumbLimited> Tag is not "
                           "enabled")
                .arg(screenId, bar.base.id));
    }
}

void ScreenBuilder::checkEditText(const QString& screenId, const EditTextWidget& editText) {
    const Cursor& cursor = editText.cursor;
    const QString& id = editText.label.base.id;
    // The reader keeps "enabled" as the default of an absent element for the
    // widget; for these checks an absent Enabled means off.
    const int32_t enabled = cursor.Enabled.present ? cursor.Enabled.value : 0;
    // The unsigned cast lets one comparison cover both ends of the range: -1 becomes 4294967295
    // and is reported just like 2.
    if (static_cast<uint32_t>(enabled) > 1) {
        ReportCriticalIssue(
            QStringLiteral("INVALID_TAG_CONTENT"),
            QStringLiteral("ScreenID_%1 : Enabled Tag is set with an invalid value for EditTextWidget(%2)")
                .arg(screenId, id));
    }
    // An invalid non-zero value still counts as on here, so Enabled 2 without a CursorURL yields
    // two issues, one for the value and one for the missing tag.
    if (enabled != 0) {
        if (!(cursor.CursorURL.present && cursor.Size.present)) {
            ReportCriticalIssue(QStringLiteral("MISSING_TAG"),
                                QStringLiteral("ScreenID_%1 : CursorURL and Size Tags are to be mandatory Tags in an "
                                               "EditTextWidget(%2),if Enabled Tag set to true")
                                    .arg(screenId, id));
        }
    } else if (cursor.CursorURL.present || cursor.Size.present) {
        // One of the two tags is enough for this report, whereas the branch above needs both to be
        // there.
        ReportCriticalIssue(QStringLiteral("INCOMPATIBLE_CONTENT"),
                            QStringLiteral("ScreenID_%1 : CursorURL or Size Tags should not set in an EditTextWidget "
                                           "(%2),if Enabled Tag is set to false")
                                .arg(screenId, id));
    }
}

// An absent element passes, as do 0 and 1. The unsigned cast turns negative values into large
// ones, so they are reported too.
void ScreenBuilder::checkAnimationContentUpdates(const QString& screenId,
                                                 const Optional<int32_t>& animationContentUpdates) {
    if (!animationContentUpdates.present || static_cast<uint32_t>(animationContentUpdates.value) <= 1) return;
    ReportCriticalIssue(QStringLiteral("Invalid data"),
                        QStringLiteral("ScreenID_%1 : <AnimationContentUpdates> contains invalid data :%2")
                            .arg(screenId, QString::number(animationContentUpdates.value)));
}

}  // namespace vzxml
