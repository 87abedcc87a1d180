#pragma once
// Client of the platform's thermal-management service: opened when the
// service channels start, asked for the current thermal event level on
// request, closed when they stop, which also ends the thermal warning in the
// statecharts.
//
// Threads: every operation may be called from any thread; the connection is
// kept under a lock, and a close is safe twice or without an open.

#include "app/singleton.h"

namespace vz::csm {

class VCThermalWarning : public plix::Singleton<VCThermalWarning> {
public:
    // The process-wide client, built on first use.
    static VCThermalWarning& getInstance();

    // Logs "INIT THERMAL", makes the connection and opens the service;
    // returns the open's result (negative means failure).
    int initThermal();
    // The current thermal event level: -1 when the service gives none.
    int readThermalEvent();
    // Logs "UNINIT THERMAL", closes an open connection and sends the
    // thermal-warning exit event to the statecharts, open or not.
    void uninitThermal();
};

}  // namespace vz::csm
