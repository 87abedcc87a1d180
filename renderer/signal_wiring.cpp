// The input half of the factory user: user-input mappings become entries of
// the renderer's widget-input table and connections from the widgets' touch
// signals to the user-input callback; lists, scroll bars and animations are
// connected to their callbacks. Every connection's context is the sending
// widget, so it ends with the widget.

#include <QPointer>
#include <QVariant>
#include <algorithm>

#include "description/records_widgets.h"
#include "renderer/callbacks.h"
#include "renderer/factory_user.h"
#include "widgets/critical_issue.h"
#include "widgets/custom_widget.h"
#include "widgets/display_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/mouse_event_handlers.h"
#include "widgets/scroll_bar_widget.h"

namespace {

using Signal = void (core_widget::Widget::*)();

// The signals a user-input number connects and the number whose entry they
// raise; an empty list connects nothing.
struct InputRow {
    // Each signal listed gets its own connection in connectInputs, so an empty list still leaves
    // the mapping recorded in the table.
    QVector<Signal> emitted;
    // The number looked up when the signal fires, which can differ from the mapped one: a mapping
    // for 85 is stored under 85, but its dragBegin looks up the widget's entry under 89.
    int raised = 0;
};

InputRow RowOf(int number) {
    using W = core_widget::Widget;
    switch (number) {
        case 77: return {{&W::pressDown, &W::pressed}, 77};
        case 78: return {{&W::selected, &W::released}, 78};
        case 79: return {{&W::longPress}, 79};
        case 80: case 85: case 86: case 87: case 88: case 89: return {{&W::dragBegin}, 89};
        // Unlike the dragBegin row, each of these keeps its own number: a mapping for 83 raises
        // the entry stored under 83.
        case 81: case 82: case 83: case 84: case 90: return {{&W::dragWidget}, number};
        case 91: return {{&W::dragEnd}, 91};
        case 152: return {{&W::outOfBoundRelease}, 152};
        default: return {};
    }
}

// The range is wider than RowOf's rows: 92 and 93 connect no signal, yet a widget mapped to them
// still takes touches and reports its touch position.
bool TouchesFor(int number) { return (number >= 77 && number <= 93) || number == 152; }

// A widget's touch point (in its parent's coordinates) as a point of its
// display, where the renderer's positions lie (getWidgetPos, setWidgetPos):
// the same whichever group, page or screen the widget lies in. A widget that
// a free drag has lifted out of its display is mapped onto the display it
// came from.
class TouchOnDisplay {
public:
    explicit TouchOnDisplay(QWidget* widget) : mWidget(widget) {}

    // The parents are walked again on every touch because a drag can change them. When no display
    // is found above the widget, mDisplay keeps the one from an earlier touch; this update is why
    // the lambda holding the object is mutable.
    QPoint operator()(const QPoint& point) {
        for (QWidget* up = mWidget->parentWidget(); up != nullptr; up = up->parentWidget()) {
            if (auto* display = qobject_cast<vz_widgets::DisplayWidget*>(up)) {
                mDisplay = display;
                break;
            }
        }
        QWidget* parent = mWidget->parentWidget();
        if (mDisplay.isNull() || parent == nullptr) return point;
        // Going through global coordinates works even when the parent no longer lies inside the
        // display. With a parent at (100, 50) in the display, the point (10, 5) becomes (110, 55).
        return mDisplay->mapFromGlobal(parent->mapToGlobal(point));
    }

private:
    QWidget* mWidget;
    // Becomes null if the display is destroyed while the widget lives on; points are then returned
    // unconverted.
    QPointer<QWidget> mDisplay;
};

}  // namespace

// A widget with no entry and one whose entry is empty both yield an empty text, so both end in the
// critical issue instead of a posted callback. The 0 stands where wireList passes its remote
// index.
void RhmiWidget::Screen::raiseWidgetCallback(const InputEntry& entry, QWidget* widget) {
    const QString id = widget->property("id").toString();
    const QString text = entry.value(widget);
    if (!text.isEmpty()) {
        renderer::PostWidgetCallback(id, text, 0);
        return;
    }
    ReportCriticalIssue(QStringLiteral("Empty callback"), QStringLiteral("Empty callback detected for widget \"%1\"").arg(id));
}

// Returns every mapped number in mapping order, including those that connected nothing, since
// wireInputs decides from them whether the widget takes touches.
QVector<int> RhmiWidget::Screen::FactoryUser::connectInputs(const QVector<vzxml::InputWidgetMapping>& mappings,
                                                            core_widget::Widget* widget, InputKind kind) {
    QVector<int> numbers;
    RhmiWidget* renderer = mRenderer;
    for (const vzxml::InputWidgetMapping& mapping : mappings) {
        // Text that is not a number converts to 0, which has no row and so connects no signal.
        const int number = mapping.userInput.value.toInt();
        renderer->widgetInputCallbacks[number].insert(widget, mapping.widgetCallback.value);
        numbers.append(number);
        // The skip comes after the recording: an activity indicator mapped to 79 has its table
        // entry and returned number, but no longPress connection.
        if (kind == InputKind::ActivityIndicator && number != 77 && number != 78) continue;
        const InputRow row = RowOf(number);
        for (Signal sent : row.emitted) {
            const int raised = row.raised;
            // The entry is looked up when the signal fires.
            QObject::connect(widget, sent, widget, [renderer, widget, raised] {
                Screen::raiseWidgetCallback(renderer->widgetInputCallbacks[raised], widget);
            });
        }
    }
    return numbers;
}

void RhmiWidget::Screen::FactoryUser::wireInputs(const QVector<vzxml::InputWidgetMapping>& mappings,
                                                 core_widget::Widget* widget, vz_widgets::MouseHandlerSet& handlers,
                                                 InputKind kind) {
    const QVector<int> numbers = connectInputs(mappings, widget, kind);
    // An activity indicator answers touch only through a press or a select.
    const bool touch = std::any_of(numbers.begin(), numbers.end(), [kind](int number) {
        // For example, an activity indicator mapped only to 79 gives false here and lets touches
        // through, while a touchable widget with the same mapping gives true.
        return TouchesFor(number) && (kind != InputKind::ActivityIndicator || number == 77 || number == 78);
    });
    RhmiWidget* renderer = mRenderer;
    if (!numbers.isEmpty()) mScreen->widgetInputs.insert(widget, numbers);
    if (kind == InputKind::Touchable) {
        // The long-press time is read while the widget is built. buildScreen sets it for the
        // display before creating the screen, so that order must stay.
        handlers.setPressHandler(numbers.contains(79), renderer->longPressTime);
        handlers.setOutOfBoundReleaseEnabled(numbers.contains(152));
    } else {
        handlers.setPressHandler(false, renderer->longPressTime);
    }
    // touchPosition is a single value shared by all widgets of the renderer, so it holds the point
    // of the latest touch reported.
    if (touch)
        QObject::connect(widget, &core_widget::Widget::touchCoords, widget,
                         [renderer, onDisplay = TouchOnDisplay(widget)](QPoint point) mutable {
                             renderer->touchPosition = onDisplay(point);
                         });
    else
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RhmiWidget::Screen::FactoryUser::recordEditTextInputs(const QVector<vzxml::InputWidgetMapping>& mappings,
                                                           QObject* widget) {
    for (const vzxml::InputWidgetMapping& mapping : mappings) {
        const int number = mapping.userInput.value.toInt();
        // Only the text is stored here; no signal is connected and the screen's widgetInputs gets
        // no entry.
        if (number == 78) mRenderer->widgetInputCallbacks[number].insert(widget, mapping.widgetCallback.value);
    }
}

void RhmiWidget::Screen::FactoryUser::wireImageAnimation(const QString& id, vz_widgets::ImageWidget* widget) {
    QObject::connect(widget, &core_widget::Widget::animFocus, widget, [id] { renderer::RaiseImageWidgetCallback(id); });
}

void RhmiWidget::Screen::FactoryUser::wireCustomAnimation(const QString& id, vz_widgets::CustomWidget* widget) {
    QObject::connect(widget, &core_widget::Widget::animGeneric, widget,
                     [id](int32_t handle) { renderer::RaiseCustomWidgetCallback(id, handle); });
}

void RhmiWidget::Screen::FactoryUser::wireList(const vzxml::ListWidget& element, vz_widgets::ListWidget* widget,
                                               bool staticList) {
    using L = vz_widgets::ListWidget;
    // The id is copied, as is the remote index below, so the lambdas depend on neither the record
    // nor this factory user when they run later.
    const QString id = element.base.id;
    if (staticList) {
        const int remote = mRemoteIndex;
        // Rows are reported one higher than the signal gives them: row 0 becomes 1. The dynamic
        // list's row callbacks below do the same, except the threshold one.
        QObject::connect(widget, &L::rowSelected, widget, [id, remote](uint32_t row) {
            renderer::RaiseListRowItemCallback(id, static_cast<int>(row) + 1, remote);
        });
        QObject::connect(widget, &L::elementSelected, widget,
                         [remote](uint32_t, const QString& widgetId, const QString& context) {
                             renderer::PostWidgetCallback(widgetId, context, remote);
                         });
        // A static list stops here: it gets no drag, initial index or update callbacks, and its
        // row images add nothing to listRowInputs.
        return;
    }
    RhmiWidget* renderer = mRenderer;
    QObject::connect(widget, &L::rowSelected, widget, [id](uint32_t row) {
        renderer::RaiseDynamicListUserInputCallback(id, static_cast<int>(row) + 1);
    });
    QObject::connect(widget, &L::elementSelected, widget,
                     [id](uint32_t row, const QString& widgetId, const QString& context) {
                         renderer::RaiseDynamicListUserInputCallback(id, widgetId, context, static_cast<int>(row) + 1);
                     });
    QObject::connect(widget, &L::rowDragged, widget, [id](uint32_t from, uint32_t to) {
        renderer::RaiseDynamicListRowDragCallback(id, static_cast<int>(from) + 1, static_cast<int>(to) + 1);
    });
    QObject::connect(widget, &L::getIndex, widget, [id](uint32_t row) {
        renderer::RaiseDynamicListInitialRowIndexCallback(id, static_cast<int>(row) + 1);
    });
    // The offset is read when the signal fires. Row 20 with offset 5 and 8 visible rows reports 7.
    // The casts come before the subtraction so that row 3 with offset 0 and 8 visible gives -5
    // instead of wrapping round as unsigned.
    QObject::connect(widget, &L::thresholdLimitReached, widget, [id, renderer](uint32_t row, uint32_t visible) {
        renderer::RaiseDynamicListUpdateCallback(
            id, static_cast<int>(row) - renderer->dynamicListRowOffset - static_cast<int>(visible));
    });
    // The inputs of the template row's images; a list without a row has none.
    if (element.ElementData.isEmpty()) return;
    for (const vzxml::ImageWidget& image : element.ElementData.first().ImageElements) {
        for (const vzxml::InputWidgetMapping& mapping : image.inputMappings) {
            // One name for the whole renderer: after the loops it is the id of the last image that
            // had a mapping.
            renderer->listInputElementName = image.base.id;
            mScreen->listRowInputs.insert(mapping.userInput.value.toInt(), mapping.widgetCallback.value);
        }
    }
}

// The target is looked up among the screen's lists and labels, so it must be registered there
// before the bar is wired; otherwise the bar is hidden.
void RhmiWidget::Screen::FactoryUser::wireScrollBar(const vzxml::ScrollBarWidget& element,
                                                    vz_widgets::ScrollBarWidget* widget) {
    using S = vz_widgets::ScrollBarWidget;
    for (QWidget* part : widget->parts()) part->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The bar takes the touches of its parts and passes an arrow's press and
    // release on to it, so the arrow raises the callbacks of its own mappings.
    const auto arrowInputs = [&](const vzxml::Optional<vzxml::ScrollBarPart>& record, int scrollType) {
        auto* arrow = qobject_cast<core_widget::Widget*>(widget->parts().value(scrollType));
        // connectInputs is used instead of wireInputs because the arrow must stay transparent to
        // the mouse; only its signals are needed. An arrow missing from the record or the parts is
        // skipped.
        if (record.present && arrow != nullptr) connectInputs(record.value.image.inputMappings, arrow, InputKind::Touchable);
    };
    arrowInputs(element.IncrementArrow, S::StartArrow);
    arrowInputs(element.DecrementArrow, S::EndArrow);
    // A list takes precedence: when both ids are given, the label is never looked at.
    if (!element.ListID.value.isEmpty()) {
        auto* list = static_cast<vz_widgets::ListWidget*>(mScreen->lists.value(element.ListID.value));
        if (list == nullptr) {
            widget->hide();
            return;
        }
        widget->setListTarget(list);
        // The list sends and the bar receives, so these connections end when either of them is
        // destroyed.
        QObject::connect(list, &vz_widgets::ListWidget::setScrollbarStatus, widget, &S::setScrollBarVisible);
        QObject::connect(list, &vz_widgets::ListWidget::setScroll, widget, &S::setThumbPosition);
        return;
    }
    if (!element.LabelID.value.isEmpty()) {
        auto* label = static_cast<vz_widgets::LabelWidget*>(mScreen->labels.value(element.LabelID.value));
        if (label == nullptr) {
            widget->hide();
            return;
        }
        // wireInputs makes a label without touch inputs transparent to the mouse; a label that
        // scrolls must receive touches, so this has to run after it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        widget->setLabelTarget(label);
        QObject::connect(label, &vz_widgets::LabelWidget::setScrollbarStatusLabel, widget, &S::setScrollBarVisible);
        QObject::connect(label, &vz_widgets::LabelWidget::setScroll, widget, &S::setThumbPosition);
        return;
    }
    // A bar that names neither a list nor a label has nothing to scroll and stays hidden.
    widget->hide();
}
