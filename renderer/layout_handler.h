#pragma once
// The renderer's current screen layout: the name goes to the resource
// manager of every display window, and every built screen moves the widgets
// of its layout of that name to their points.

#include <QString>

class RhmiWidget;

class LayoutHandler {
public:
    explicit LayoutHandler(RhmiWidget* renderer) : mRenderer(renderer) {}

    // Stores the name, hands it to the displays' resource managers and moves
    // the widgets of each built screen's layout of that name (a screen
    // without one gets an empty entry).
    void setLayout(const QString& layout);
    QString layout() const { return mLayout; }

private:
    RhmiWidget* mRenderer;
    QString mLayout;
};
