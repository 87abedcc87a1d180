#pragma once
// Process-wide bindable values shared by the screen logic, the services and
// the start-up. The number, flag and enumeration values are constant data, so
// any process-wide object may read or bind them while it is constructed.

#include <string>

#include "app/store/language_type.h"
#include "app/store/susd_system_state.h"
#include "app/text_util.h"
#include "plix/binding/bindable.h"
#include "plix/binding/persistent_bindable.h"

// Display language, kept in the application store under "DisplayLang" (0 when
// nothing is stored).
extern plix::PersistentBindable<plix::eLanguageType> DisplayLang;

// Display brightness shown by the brightness screen and the simulator (65535).
extern plix::Bindable<unsigned short> DisplayBrightness;

// The park-assist background: 0 the ordinary background, 1 the camera view,
// 2 while a video plays (set by the video player); the theme handler chooses
// the background image from it (0).
extern plix::Bindable<int> ApaBackgroundMode;

// The time of day that the time display shows ("%H:%M" or 12-hour; empty).
extern plix::Bindable<std::string> TimeOfDayText;

// Volume-knob data of the simulator's "Volume Knob" tab (0).
extern plix::Bindable<unsigned char> Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO;
extern plix::Bindable<unsigned char> Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO;
extern plix::Bindable<unsigned char> Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO;
extern plix::Bindable<unsigned char> Data_VOLUME_KNOB_CURRENT_VOLUME_INFO;
extern plix::Bindable<unsigned char> Data_VOLUME_KNOB_VOLUME_STATUS_INFO;

// Published once at start-up.
extern plix::Bindable<bool> ParkAssistDisplayFlag;  // display configurations 8 and 14
extern plix::Bindable<bool> UgdoFunctionEnabled;    // calibration "UGDO_FUNCTION_ENABLE"
extern plix::Bindable<int> RegionsSetting;          // calibration "REGIONS"
extern plix::Bindable<int> RightHandDriveLayout;    // 1 in a right-hand-drive vehicle

// Visibility of the outlets widget of screen "6113" (true).
extern plix::Bindable<bool> OutletsVisibilityFlag;

// Current and previous system state of the start-up/shut-down service.
extern plix::Bindable<susd_system_state_t> SusdSystemState;
extern plix::Bindable<susd_system_state_t> SusdPreviousSystemState;

// Widget name of the controls home's scroll page ("6001_VC_HomeScroll").
extern plix::CString<20> HomeScrollWidgetName;
