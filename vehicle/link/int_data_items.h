#pragma once
// The integer data items: numbered int pools through which the statecharts
// and the HMI controller publish small integer states by id. Each is
// registered in the int pool registry (plix::BindableDataPool<int>) under its
// id before main, with the value 0; the ids are those of
// int_data_items.def. Item 526 is 1 while the view manager plays an
// animation; 523 and 524 mirror view-manager states for the persistent
// smart controls.
//
// Threads: screens bind these items; set them on the main loop.

#include "plix/binding/bindable_data_pool.h"

#define TALVO_INT_DATA_ITEM(id) extern plix::BindableDataPool<int>::Type IntDataItem##id;
#include "vehicle/link/int_data_items.def"
#undef TALVO_INT_DATA_ITEM

// Sets the item of the id on the calling thread; an id without an item is
// ignored.
void SetIntDataItem(unsigned id, int value);
