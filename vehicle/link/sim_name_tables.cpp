/*
 * Fills five constant maps from a display text to a number for the simulation window. A text that
 * is absent looks up as 0 with value(), and 0 is also a real entry in the view modes and the gear
 * states, so test with contains() first.
 */
#include "vehicle/link/sim_name_tables.h"

const QMap<QString, int> SimCameraViewModes{
    {"Standard", 0}, {"StandardTrailer", 1}, {"TrailerHitch", 2}, {"FullScreen", 3},
    {"EarlyCamera", 4}, {"None", 5}, {"Error", 6}, {"Video_in", 7},
};

const QMap<QString, int> SimCameraItems{
    {"Rear Visible", 1010},
    {"Rear Enable", 1035},
    {"Side Visible", 1016},
    {"Side Enable", 1041},
    {"Combination Visible", 1017},
    {"Combination Enable", 1042},
    {"Inside Visible", 1011},
    {"Inside Enable", 1037},
    {"Transparent Visible", 1018},
    {"Transparent Enable", 1043},
    {"Cargo_Bed Visible", 1012},
    {"Cargo_Bed Enable", 1036},
    {"Transparent_NoStraight Enable", 1055},
    {"Transparent_HighSpeed Enable", 1056},
};

const QMap<QString, int> SimGearStates{
    {"Parked", 0}, {"Neutral", 1}, {"Forward", 2}, {"Reverse", 3}, {"Invalid", 4},
};

const QMap<QString, int> SimFeatureBits{
    {"Skewstep/Obliqa", 68},
    {"Feature2", 64},
};

// The numbers have gaps (3 and 8 are absent, 11 is followed by 17), so a row's position never
// gives its number.
const QMap<QString, int> SimSmartControlFeatures{
    {"DomeLight", 1},    {"AutoHighBeam", 2}, {"HeadLight", 4},  {"OnePedalDrive", 5},
    {"VehicleOff", 6},   {"ExtendedMode", 7}, {"GloveBox", 9},   {"MotionSensor", 10},
    {"Outlets", 11},     {"ExpandedSmartControls", 128},        {"Remote1", 17},
    {"Remote2", 18},
};
