#pragma once
// State selectors map an integer data value to the look of one widget: the
// images of an image widget, or the text and styles of a label. The widget
// factory builds one from the SelectorState entries of an element (handing
// them over in the plain forms below); refresh(value) applies the look.

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>
#include <optional>

#include "widgets/image_widget.h"
#include "widgets/text_style.h"

namespace vz_widgets {

class LabelWidget;

class IStateSelector : public QObject {
    Q_OBJECT

public:
    explicit IStateSelector(QObject* parent = nullptr) : QObject(parent) {}

    // The application's choice: applies the look of the value and keeps the
    // state it reports.
    int refresh(int value) {
        mApplied = value;
        mCurrentState = selectState(value);
        return mCurrentState;
    }
    int currentState() const { return mCurrentState; }

    // The debug tools' look of a value (the host's "Widget State"): shown
    // without becoming the state. endPreview gives back the look of the
    // application's choice, or the element's own look while it has made
    // none.
    void preview(int value) { selectState(value); }
    void endPreview() { showAppliedLook(); }

    // Applies the look of the value; returns the new current state.
    virtual int selectState(int value) = 0;

protected:
    const std::optional<int>& appliedValue() const { return mApplied; }
    virtual void showAppliedLook() = 0;

private:
    int mCurrentState = -1;
    std::optional<int> mApplied;
};

// The three images of one look: normal, focus, drag.
struct ImageSet {
    ImageRef normal;
    ImageRef focus;
    ImageRef drag;
};

// What an image element gives its selector: its own images and its
// SelectorState entries in file order.
struct ImageSelectorElement {
    struct State {
        int dataValue = 0;
        ImageSet images;
    };
    ImageSet images;
    QVector<State> states;
};

class ImageStateSelector : public IStateSelector {
public:
    ImageStateSelector(const ImageSelectorElement& element, ImageWidget* widget, void* unused = nullptr,
                       QObject* parent = nullptr);

    // A listed value shows its images and becomes the state; any other value
    // shows the element's own images and keeps the state.
    int selectState(int value) override;

protected:
    void showAppliedLook() override;

private:
    ImageWidget* mWidget;
    QMap<int, ImageSet> mStates;
    ImageSet mDefault;
};

// What a label element gives its selector: its text id and literal, its
// fonts as text styles (present when the element has them), and its
// SelectorState entries in file order.
struct LabelSelectorElement {
    struct State {
        int dataValue = 0;
        QString staticValue;   // a text id, may be empty
        QString literalValue;  // may be empty; "\n" (backslash, n) is a line break
        std::optional<TextStyle> font;
        std::optional<TextStyle> focusFont;
    };
    QString textId;
    std::optional<QString> literal;
    std::optional<TextStyle> font;
    std::optional<TextStyle> focusFont;
    QVector<State> states;
};

class LabelStateSelector : public IStateSelector {
public:
    // A look: the normal style (its first text the text id, its second the
    // literal) and the focus style.
    struct TextSet {
        TextStyle normal;
        TextStyle focus;
    };

    LabelStateSelector(const LabelSelectorElement& element, LabelWidget* widget, void* unused = nullptr,
                       QObject* parent = nullptr);

    // A listed value sets its text and styles and becomes the state; any
    // other value changes nothing.
    int selectState(int value) override;

    const QMap<int, TextSet>& states() const { return mStates; }

protected:
    void showAppliedLook() override;

private:
    void show(const TextSet& set);

    LabelWidget* mWidget;
    QMap<int, TextSet> mStates;
    TextStyle mDefaultNormal;
    TextStyle mDefaultFocus;
};

}  // namespace vz_widgets
