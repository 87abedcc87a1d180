/*
 * Defines one int pool for each id in the .def list, plus a setter by id.
 */
#include "vehicle/link/int_data_items.h"

#define TALVO_INT_DATA_ITEM(id) PLIX_DATA_POOL(int, IntDataItem##id, id);
#include "vehicle/link/int_data_items.def"
#undef TALVO_INT_DATA_ITEM

void SetIntDataItem(unsigned id, int value) { plix::BindableDataPool<int>::setById(id, value); }
