#pragma once
// The name tables from which the simulation window builds its controls: a
// display text to the number the control carries. Ordered by the text (QMap
// order), filled before main and read-only afterwards.

#include <QMap>
#include <QString>

// Camera view modes (radio buttons).
extern const QMap<QString, int> SimCameraViewModes;
// Camera presence and enable items; the numbers are camera-manager message
// ids (check boxes).
extern const QMap<QString, int> SimCameraItems;
// Gear states (radio buttons).
extern const QMap<QString, int> SimGearStates;
// Feature bits (check boxes).
extern const QMap<QString, int> SimFeatureBits;
// Smart-control features (push buttons).
extern const QMap<QString, int> SimSmartControlFeatures;
