/*
 * Reads named calibration values with a default to fall back on, and tells one optional observer
 * about the reads. A getter of CalibrationWrapper calls the CalibrationReader, which asks the
 * CalibrationTable, passes the value's 32 bits to Report and returns it; the wrapper then writes
 * its log line. The observer sits in a single process-wide slot behind a mutex, so it can be
 * replaced while other threads are reading.
 */
#include "app/calibration/calibration_wrapper.h"

#include <memory>
#include <mutex>

#include "app/calibration/calibration_table.h"
#include "app/log.h"

namespace plix {
namespace calibrations {

namespace {

struct ObserverSlot {
    std::mutex mutex;
    std::shared_ptr<const ReadObserver> observer;
};

// Never destroyed: a read on a thread still running at exit may look at it.
ObserverSlot& observerSlot() {
    static ObserverSlot* slot = new ObserverSlot();
    return *slot;
}

void Report(CalibrationKind kind, const char* name, std::int32_t value) {
    std::shared_ptr<const ReadObserver> observer;
    {
        ObserverSlot& slot = observerSlot();
        std::lock_guard<std::mutex> lock(slot.mutex);
        // The pointer is copied under the lock and the observer is called after its release, so an
        // observer may itself read calibrations or replace itself without deadlock. The copy also
        // keeps it alive when another thread swaps it out, so a replaced observer can still finish
        // a call already begun.
        observer = slot.observer;
    }
    if (observer && *observer) (*observer)(kind, QString::fromLatin1(name), value);
}

QString NameText(const char* name) { return QString::fromLatin1(name ? name : ""); }

}  // namespace

void SetReadObserver(ReadObserver observer) {
    ObserverSlot& slot = observerSlot();
    // An empty function becomes a null pointer, which Report skips.
    auto shared = observer ? std::make_shared<const ReadObserver>(std::move(observer)) : nullptr;
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.observer = std::move(shared);
}

CalibrationReader::CalibrationReader() { CalibrationImpl::instance(); }

bool CalibrationReader::readBool(const char* name, bool defaultValue) {
    const bool value = CalibrationTable::instance().getValue(NameText(name), defaultValue);
    Report(CalibrationKind::Bool, name ? name : "", value ? 1 : 0);
    return value;
}

std::int32_t CalibrationReader::readEnum(const char* name, std::int32_t defaultValue) {
    // The cast to EnumValue keeps this lookup distinct from the plain integer one in readInt.
    const auto value = static_cast<std::int32_t>(
        CalibrationTable::instance().getValue(NameText(name), static_cast<EnumValue>(defaultValue)));
    Report(CalibrationKind::Enum, name ? name : "", value);
    return value;
}

std::int32_t CalibrationReader::readInt(const char* name, std::int32_t defaultValue) {
    const std::int32_t value = CalibrationTable::instance().getValue(NameText(name), defaultValue);
    Report(CalibrationKind::Int, name ? name : "", value);
    return value;
}

std::uint32_t CalibrationReader::readUnsignedInt(const char* name, std::uint32_t defaultValue) {
    // The default passes through the signed type with its bits kept: 4294967295 goes in as -1 and
    // comes back as 4294967295.
    const std::int32_t value =
        CalibrationTable::instance().getValue(NameText(name), static_cast<std::int32_t>(defaultValue));
    Report(CalibrationKind::UnsignedInt, name ? name : "", value);
    return static_cast<std::uint32_t>(value);
}

}  // namespace calibrations

CalibrationWrapper& CalibrationWrapper::instance() {
    static CalibrationWrapper wrapper;
    return wrapper;
}

bool CalibrationWrapper::getBool(const char* name) {
    const bool value = mReader.readBool(name, false);
    Logger("CALW").log("Bool", name, value);
    return value;
}

std::int32_t CalibrationWrapper::getEnum(const char* name) {
    const std::int32_t value = mReader.readEnum(name, 0);
    Logger("CALW").log("Enum", name, value);
    return value;
}

std::int32_t CalibrationWrapper::getInt(const char* name) {
    const std::int32_t value = mReader.readInt(name, 0);
    Logger("CALW").log("Int", name, value);
    return value;
}

std::uint32_t CalibrationWrapper::getUnsignedInt(const char* name) {
    const std::uint32_t value = mReader.readUnsignedInt(name, 0);
    Logger("CALW").log("UnsignedInt", name, value);
    return value;
}

}  // namespace plix
