/*
 * Returns a string literal, so the pointer stays valid and is never freed.
 */
#include "app/build_tag.h"

const char* GetBuildTag() { return "Talvo_Linux_Qt5_Desktop_11272024_105"; }
