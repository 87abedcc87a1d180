#pragma once
// The base of every displayed widget: an alpha from 0 to 100 that drives the
// painting opacity and (by default) the visibility, a focus flag, stacking of
// the child widgets by their "ZOrder" property, the lookup of the resource
// manager up the parent chain, theme and language refresh down the widget
// tree, the debug overlay, and the touch signals that the mouse handlers emit.
//
// Subclasses draw themselves in paintEvent with effectiveOpacity() as the
// painter opacity and call paintDebugHighlight() last; they re-resolve their
// images in refreshTheme() and their texts in refreshLanguage().

#include <QPen>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <utility>

namespace core_widget {

class ResourceManager;

class Widget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(float alpha READ alphaProperty WRITE setAlphaProperty NOTIFY alphaChanged)
    Q_PROPERTY(bool focus READ focus WRITE setFocused NOTIFY focusChanged)

public:
    using PenPair = std::pair<QPen, QPen>;

    explicit Widget(QWidget* parent = nullptr);
    ~Widget() override = default;

    void setVisible(bool visible) override;

    std::uint32_t alpha() const { return mAlpha; }
    bool focus() const { return mFocus; }

    // An unchanged value does nothing. Otherwise: store, set the visibility
    // (when alphaControlsVisibility()), emit alphaChanged, onAlphaChanged.
    void setAlpha(std::uint32_t alpha);
    // An unchanged flag does nothing. Otherwise: store, emit focusChanged,
    // onFocusChanged.
    void setFocused(bool focus);

    // 1.0 once "OverrideAlpha" is set, else alpha / 100.
    double effectiveOpacity() const;

    // The debug overlay: outline, size and "ZOrder" tag in the pens that
    // highlightPen() chooses; nothing when it answers false. It opens its own
    // painter, so a subclass ends its painter before calling it.
    void paintDebugHighlight();

    // The parent's manager when the parent is a Widget, else the default.
    virtual ResourceManager* resourceManager() const;
    // Whether pictures are drawn scaled to their widget: the display's own
    // setting, asked through the parents; the manager's flag outside a display.
    virtual bool stretchImages() const;
    virtual void onAlphaChanged(std::uint32_t alpha);
    virtual void onFocusChanged(bool focus);
    // By default: the same on every direct Widget child, then a repaint.
    virtual void refreshTheme();
    virtual void refreshLanguage();
    virtual bool alphaControlsVisibility() const { return true; }
    // Sets the outline pen (first) and the subclass's own highlight pen
    // (second) while debug highlighting is on; returns whether it is on.
    virtual bool highlightPen(PenPair& pens) const;

public slots:
    // Shows the widget and its whole subtree at full opacity (the host's
    // "View All"), until endShowAll. What it changes on each widget is noted
    // there; the application's own shows and hides meanwhile replace the
    // visibility noted.
    virtual void showAllChildren();
    // Gives back what showAllChildren changed in the whole subtree: each
    // widget it showed is hidden again (unless the application showed it
    // since) and draws at its own opacity again.
    void endShowAll();
    // Restacks the direct Widget children by "ZOrder", highest on top; among
    // equal values the earlier child lies above.
    void applyZOrder();

signals:
    void selected();
    void touchCoords(QPoint point);
    void pressed();
    void released();
    void dragBegin();
    void dragWidget();
    void dragEnd();
    void leftFlick();
    void rightFLick();
    void upFlick();
    void downFLick();
    void pressDown();
    void longPress();
    void outOfBoundRelease();
    void alphaChanged(uint32_t alpha);
    void focusChanged(bool focused);
    void animFocus();
    void animGeneric(int32_t mAnimateHandle);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Widget::highlightPen with both pens in the subclass's own colour.
    bool highlightPenIn(PenPair& pens, const QColor& colour) const;

private:
    float alphaProperty() const { return static_cast<float>(mAlpha); }
    void setAlphaProperty(float alpha) { setAlpha(static_cast<std::uint32_t>(alpha)); }

    std::uint32_t mAlpha = 100;
    bool mFocus = false;
};

}  // namespace core_widget
