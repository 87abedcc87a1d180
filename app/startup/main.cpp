#include "app/startup/init_app_main.h"

int main(int argc, char* argv[]) { return InitAppMain(argc, argv, nullptr); }
