#pragma once
// What the simulator's panels are built from: a control record (a radio
// button or a check box with its object name, caption and value) and the
// panel's texts in its own translation context.

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace sim_panel {

struct Control {
    const char* objectName;
    const char* caption;
    int value;
};

// The texts of one panel, translated in its context.
class Texts {
public:
    explicit constexpr Texts(const char* context) : mContext(context) {}

    QString operator()(const char* text) const { return QCoreApplication::translate(mContext, text); }

    // A button of the given kind for the control: its translated caption,
    // its object name, and its value in the dynamic property "value".
    template <typename Button>
    Button* button(const Control& control, QWidget* parent) const {
        auto* made = new Button((*this)(control.caption), parent);
        made->setObjectName(QString::fromLatin1(control.objectName));
        made->setProperty("value", control.value);
        return made;
    }

private:
    const char* mContext;
};

}  // namespace sim_panel
