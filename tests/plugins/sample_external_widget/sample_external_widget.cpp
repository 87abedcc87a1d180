// A plug-in widget that keeps the named integers it is given and paints its
// "speed" value as the red part of its fill, so a test can read it back from
// the pixels.

#include <QMap>
#include <QPainter>

#include "widgets/external_widget.h"

namespace {

class SampleWidget : public IExternalWidget {
public:
    explicit SampleWidget(core_widget::Widget* parent) : IExternalWidget(parent) { resize(40, 40); }

    void reservedOperation() override {}

    int setIntProperty(const QString& name, int value) override {
        mValues[name] = value;
        update();
        return 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(qBound(0, mValues.value(QStringLiteral("speed")), 255), 0, 255));
    }

private:
    QMap<QString, int> mValues;
};

}  // namespace

// Needs a widget parent; anything else gives no widget.
extern "C" TALVO_EXPORT IExternalWidget* CreateExternalWidget(QObject* parent) {
    auto* widget = dynamic_cast<core_widget::Widget*>(parent);
    return widget ? new SampleWidget(widget) : nullptr;
}
