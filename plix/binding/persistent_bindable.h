#pragma once
// A bindable value kept in the process-wide key/value store under a key: it
// starts from the stored text and writes every change back, as an unsigned
// decimal text, through the "PersistentBindableStorage" thread loop.

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "app/log.h"
#include "app/text_util.h"
#include "plix/binding/bindable.h"
#include "plix/binding/data_persister.h"

namespace plix {

template <typename T>
class PersistentBindable : public Bindable<T> {
public:
    PersistentBindable(const CString<127>& key, const T& defaultValue)
        : Bindable<T>(startValue(key, defaultValue)), key(key), defaultValue(defaultValue) {
        save();
    }

    // A real change writes the value back.
    void onChanged() override { save(); }

    const CString<127> key;
    const T defaultValue;

private:
    static std::uint32_t toNumber(const T& value) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<std::uint32_t>(static_cast<std::underlying_type_t<T>>(value));
        else
            return static_cast<std::uint32_t>(value);
    }

    // The stored text read as a decimal number (white space skipped, digits
    // up to the first other character). The value is written unsigned, so a
    // number up to 2^32-1 is read back as the 32-bit pattern it was written
    // from (4294967295 gives -1); a signed text (-1) is taken as it is. The
    // default when nothing is stored; a text that is no such number, or one
    // beyond 32 bits, is refused with a line and the default used, never
    // wrapped into another value.
    static T startValue(const CString<127>& key, const T& defaultValue) {
        const std::string text = GetDataPersister()->get(std::string(key.c_str()));
        if (text.empty()) return defaultValue;
        std::int64_t number = 0;
        if (!TryStoredNumber(text, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::uint32_t>::max(), number)) {
            Logger("PersistentBindable")
                .log(std::string(key.c_str()) + ": the stored " + ShownInLog(text) +
                         " is not a 32-bit number, the default is used",
                     toNumber(defaultValue));
            return defaultValue;
        }
        const auto pattern = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
        if constexpr (std::is_enum_v<T>)
            return static_cast<T>(static_cast<std::underlying_type_t<T>>(pattern));
        else
            return static_cast<T>(pattern);
    }

    void save() {
        // The task carries its own copies; it writes to whichever store is
        // installed when it runs.
        GetPersistentBindableStorageLoop().post(
            [key = std::string(key.c_str()), text = std::to_string(toNumber(this->value()))]() {
                GetDataPersister()->set(key, text);
            });
    }
};

}  // namespace plix
