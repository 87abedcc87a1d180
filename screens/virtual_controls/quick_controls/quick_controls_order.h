#pragma once
// The quick-controls order file "QuickControls": one line of "key=value,"
// pairs in the working directory, the key of position p the character with
// code 65 + p and the value the tile's type code in decimal. It is written
// through PersistantData (a temporary file renamed over the old one) and read
// back in ascending key order. Storing, restoring and removing the file take one process-wide
// lock, so a removal from another thread never meets a store half done.

#include <cstdint>
#include <string>
#include <vector>

#include "app/persistant_data.h"

namespace vz::csm {

using QuickControlsOrder = std::vector<std::uint8_t>;

// The file's name, relative to the working directory.
extern const char kQuickControlsFileName[];

// The pairs that store the order, one per position.
PersistantData::Map QuickControlsPairs(const QuickControlsOrder& order);
// The order that the pairs give: every value in ascending key order, read
// with ParseInt and cut to its low 8 bits.
QuickControlsOrder QuickControlsOrderFromPairs(const PersistantData::Map& pairs);

// Drops every later position of a code the order holds already, so that
// no tile is drawn twice; answers how many positions were dropped.
std::size_t DropRepeatedCodes(QuickControlsOrder& order);

// Writes the order to the file; false when the store failed (logged there).
// A file that holds the order already, untouched since this process stored
// it (same file, size and modification time), is not written again.
bool StoreQuickControlsOrder(const std::string& fileName, const QuickControlsOrder& order);
// Reads the order from the file; empty when the file is missing or empty
// (which says nothing), or its reader does not report success (a damaged
// last pair), with a log line. A pair that is no position and tile code (a
// key of one letter from "A" on, a value from 0 to 255 as the store writes
// it) is dropped whole and named with the file. A code that comes again
// keeps its first position; the repeats are dropped with one log line.
QuickControlsOrder RestoreQuickControlsOrder(const std::string& fileName);
// Deletes the file if there is one; false, with the reason in `error`, when
// what is there could not be deleted.
bool RemoveQuickControlsOrder(const PersistantData& store, std::string* error = nullptr);

}  // namespace vz::csm
