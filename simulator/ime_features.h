#pragma once
// The simulator's input-method features: check boxes that switch features
// on and off, standing in for the input-method service's feature list.

#include <QWidget>
#include <cstdint>
#include <vector>

// Sets the status of a feature in the process-wide feature list (appending
// the feature when it is new) and hands the whole list to the input-method
// client's feature decoder. Any thread.
void onIMEFeatureUpdated(std::uint8_t featureId, std::uint16_t status);

// The feature list as (id, status) byte pairs.
std::vector<std::uint8_t> ImeFeatureList();

namespace plix {

// The "Select IME Feature" box: one check box per feature of the feature
// table, its number in the property "value"; a click reports the feature
// with status 1 (checked) or 0.
class ImeFeaturePanel : public QWidget {
    Q_OBJECT
public:
    explicit ImeFeaturePanel(QWidget* parent = nullptr);
};

}  // namespace plix
