#pragma once
// The text that identifies this build: project, platform, toolkit, build
// set-up, build date and build number, joined by underscores.

const char* GetBuildTag();
