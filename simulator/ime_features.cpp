#include "simulator/ime_features.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QVariant>
#include <mutex>

#include "app/log.h"
#include "vehicle/link/ime_client.h"
#include "vehicle/link/sim_name_tables.h"

namespace {

struct FeatureList {
    std::mutex mutex;
    std::vector<std::uint8_t> bytes;
};

FeatureList& Features() {
    static FeatureList list;
    return list;
}

}  // namespace

void onIMEFeatureUpdated(std::uint8_t featureId, std::uint16_t status) {
    const std::uint8_t value = static_cast<std::uint8_t>(status & 0xFF);
    std::vector<std::uint8_t> copy;
    {
        FeatureList& list = Features();
        std::lock_guard<std::mutex> lock(list.mutex);
        bool found = false;
        for (std::size_t i = 0; i + 1 < list.bytes.size(); i += 2) {
            if (list.bytes[i] == featureId) {
                list.bytes[i + 1] = value;
                found = true;
            }
        }
        if (!found) {
            list.bytes.push_back(featureId);
            list.bytes.push_back(value);
        }
        copy = list.bytes;
    }
    plix::Logger("CreateSimulationConnections").log("onIMEFeatureUpdated ime_feature_list ", copy.size());
    vz::ime::ImeClientManagerImpl::instance().onFeatureData(copy);
}

std::vector<std::uint8_t> ImeFeatureList() {
    FeatureList& list = Features();
    std::lock_guard<std::mutex> lock(list.mutex);
    return list.bytes;
}

namespace plix {

ImeFeaturePanel::ImeFeaturePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabIME"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Select IME Feature"), this);
    box->setObjectName(QStringLiteral("grbIME"));
    auto* boxes = new QVBoxLayout(box);
    boxes->setObjectName(QStringLiteral("mIMELayout"));
    for (auto it = SimFeatureBits.cbegin(); it != SimFeatureBits.cend(); ++it) {
        auto* check = new QCheckBox(it.key(), box);
        check->setObjectName(it.key());
        check->setProperty("value", it.value());
        connect(check, &QCheckBox::clicked, check, [check](bool checked) {
            onIMEFeatureUpdated(static_cast<std::uint8_t>(check->property("value").toInt()), checked ? 1 : 0);
        });
        boxes->addWidget(check);
    }
    layout->addWidget(box);
    layout->addStretch(1);
}

}  // namespace plix
