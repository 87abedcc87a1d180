#pragma once

// The application's main routine. The arguments are not read; a host may pass
// its own renderer-interface loader (null lets the start-up make its own).
extern "C" int InitAppMain(int argc, char* argv[], void* rhmiLoader);
