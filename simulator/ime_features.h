#pragma once
// The simulation's input-method feature list, standing in for the
// input-method service's: the "Simulation" window's check boxes switch
// features on and off.

#include <cstdint>
#include <vector>

// Sets the status of a feature in the process-wide feature list (appending
// the feature when it is new) and hands the whole list to the input-method
// client's feature decoder. Any thread.
void onIMEFeatureUpdated(std::uint8_t featureId, std::uint16_t status);

// The feature list as (id, status) byte pairs.
std::vector<std::uint8_t> ImeFeatureList();

// Empties the feature list, as at the start of the process.
void ForgetImeFeatures();
