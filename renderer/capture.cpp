// Acting as a user and looking at the result, for test drivers and host
// tools: mouse presses, releases, moves, long presses and drags sent to the
// widget under a point of a display window, scroll-page steps on a timer,
// and captures of a display window as PNG, to a file or as Base64 text.

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

#include "renderer/rhmi_widget.h"
#include "widgets/core_widget.h"

namespace {

constexpr int kLongPressReleaseMs = 2000;
constexpr int kDragMoveMs = 500;
constexpr int kDragReleaseMs = 1000;

// A left-button event at the widget's local point, delivered before the
// call returns.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& local) {
    QMouseEvent event(type, local, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The widget at the point of the display window and the point, taken as a
// global position, in the widget's coordinates.
QWidget* WidgetAt(QWidget* display, int x, int y, QPoint* local) {
    if (display == nullptr) return nullptr;
    QWidget* child = display->childAt(x, y);
    if (child != nullptr && local != nullptr) *local = child->mapFromGlobal(QPoint(x, y));
    return child;
}

// A capture file is a bare name in the working directory.
bool IsBareName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QStringLiteral(".."));
}

}  // namespace

int RhmiWidget::sendMouseButton(int x, int y, int display, bool press) {
    QPoint local;
    auto* target = qobject_cast<core_widget::Widget*>(WidgetAt(displayWidget(display), x, y, &local));
    if (target == nullptr) return -1;
    // A point outside the widget lands on its top edge.
    if (!target->rect().contains(local)) local = QPoint(x - target->x(), 0);
    SendMouse(target, press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local);
    return 0;
}

int RhmiWidget::sendMouseDown(int x, int y, int display) { return sendMouseButton(x, y, display, true); }

int RhmiWidget::sendMouseUp(int x, int y, int display) { return sendMouseButton(x, y, display, false); }

int RhmiWidget::sendMouseMove(int x, int y, int display) {
    QPoint local;
    QWidget* child = WidgetAt(displayWidget(display), x, y, &local);
    if (child == nullptr) return -1;
    SendMouse(child, QEvent::MouseMove, local);
    return 0;
}

int RhmiWidget::sendLongPress(int x, int y, int display) {
    QPoint local;
    QWidget* child = WidgetAt(displayWidget(display), x, y, &local);
    if (child == nullptr) return -1;
    SendMouse(child, QEvent::MouseButtonPress, local);
    // The timer goes with the widget.
    QTimer::singleShot(kLongPressReleaseMs, child, [child, local] {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        SendMouse(child, QEvent::MouseButtonRelease, local);
    });
    return 0;
}

int RhmiWidget::sendDrag(int x, int y, int toX, int toY, int display) {
    QWidget* child = WidgetAt(displayWidget(display), x, y, nullptr);
    if (child == nullptr) return -1;
    const QPoint to(toX, toY);
    SendMouse(child, QEvent::MouseButtonPress, QPoint(x, y));
    QTimer::singleShot(kDragReleaseMs, child, [child, to] {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        SendMouse(child, QEvent::MouseButtonRelease, to);
    });
    // The widget itself glides to the end point; the animation goes with it.
    auto* glide = new QPropertyAnimation(child, "pos", child);
    glide->setDuration(kDragMoveMs);
    glide->setStartValue(child->pos());
    glide->setEndValue(to);
    glide->setEasingCurve(QEasingCurve::InOutQuint);
    glide->start(QAbstractAnimation::DeleteWhenStopped);
    return 0;
}

int RhmiWidget::sendSequenceStep(void* pageName, int lastPage, int firstPage, int delayMs) {
    // One counter for the process, set by the first call.
    static int counter = firstPage;
    if (counter > lastPage) {
        counter = firstPage;
        return -1;
    }
    const QByteArray name(pageName != nullptr ? static_cast<const char*>(pageName) : "");
    QTimer::singleShot(delayMs, this, [this, name] {
        showPage(name.constData(), counter, 1);
        ++counter;
    });
    return 0;
}

int RhmiWidget::screenShot(const char* screenName, std::intptr_t display, plix::RhmiScreenRegion area,
                           plix::RhmiScreenshotHolder output) {
    const QString name = QString::fromUtf8(screenName);
    const auto failed = [&name] {
        reportError(QStringLiteral("screenShot : failed"),
                    QStringLiteral("Failed to take screenShot for \"%1\" screen ").arg(name));
        return -1;
    };
    QWidget* window = displayWidget(static_cast<quint64>(display));
    if (output == nullptr && !IsBareName(name)) return failed();
    if (window == nullptr) return output != nullptr ? 0 : failed();
    const QPixmap pixmap = area.x == -1 ? window->grab() : window->grab(QRect(area.x, area.y, area.width, area.height));

    if (output != nullptr) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly)) {
            qDebug() << "RhmiWidget::screenShot : QBuffer Open failed";
        } else if (!pixmap.save(&buffer, "PNG")) {
            qDebug() << "RhmiWidget::screenShot : Save failed";
            png.clear();
        }
        const QByteArray base64 = png.toBase64();
        output->insert(output->end(), base64.cbegin(), base64.cend());
        return 0;
    }
    const QString path = QDir::currentPath() + QLatin1Char('/') + name + QStringLiteral(".png");
    return pixmap.save(path) ? 0 : failed();
}
