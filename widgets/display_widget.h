#pragma once
// The root widget of one display: a black top-level window under which the
// renderer places the views and screens of the display. It answers the
// resource-manager question for its whole tree and refreshes the language,
// then (when more than the language changed) the theme, of that tree on every
// contextChanged() of its manager.

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <cstdint>

#include "widgets/core_widget.h"

namespace vz_widgets {

class DisplayWidget : public core_widget::Widget {
    Q_OBJECT

public:
    explicit DisplayWidget(QWidget* parent = nullptr);
    ~DisplayWidget() override;

    // Its own manager when one is set, else the default manager.
    core_widget::ResourceManager* resourceManager() const override;
    // Each display scales the pictures drawn on it by its own setting; until
    // one is set, by its manager's flag.
    bool stretchImages() const override;
    void setStretchImages(bool stretch) { mStretchImages = stretch ? 1 : 0; }
    // A display never draws the debug overlay.
    bool highlightPen(PenPair& pens) const override;

    // Widgets that follow the display's size whenever it is resized.
    void addSizedChild(const QString& key, QWidget* widget);

    // The views of the display that draw every pixel of their rectangle as
    // they stand: a view with a screen over its whole rectangle whose
    // picture (an image widget) covers it without transparency, all of them
    // shown, without a mask or an effect. Topmost first; a view of which the
    // window can paint nothing (outside its area, or covered whole by the
    // ones above) is left out, and its pictures are not decoded. When
    // `unseen` is given, it gets those views left out, topmost first.
    QVector<QWidget*> opaqueViews(QVector<QWidget*>* unseen = nullptr) const;
    // The image widgets of the views that are unseen now let their
    // full-display pictures go (at every paint they are unseen in, also when
    // they were at the one before): a screen kept under another that covers
    // it holds no picture that no paint draws. Each is decoded again when the
    // view is next painted.
    void letUnseenPicturesGo(const QVector<QWidget*>& unseen);

protected:
    // Before each paint of the window that holds the display (itself, or
    // the one it was put in), the views that opaqueViews() names are marked
    // opaque for that paint alone, so the views they cover are not painted
    // under them (nor their pictures decoded).
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onContextChanged();

    core_widget::ResourceManager* mResourceManager = nullptr;
    // -1 while unset.
    int mStretchImages = -1;
    QMap<QString, QPointer<QWidget>> mSizedChildren;
    // The manager's lookChanges() when the tree last took the theme.
    std::uint64_t mLookSeen = 0;
};

}  // namespace vz_widgets
