#include "description/project/configuration.h"

namespace vz_xml {

bool Configuration::isMergeEnabled(const QString& value) const {
    if (value == QLatin1String("false")) return false;
    const auto it = renderer.mergeVariables.constFind(value);
    if (it != renderer.mergeVariables.constEnd()) return it.value();
    return true;
}

QString Configuration::screenIdConfigValue(const QString& key) const {
    return m_screenIdConfig.value(key, key);
}

}  // namespace vz_xml
