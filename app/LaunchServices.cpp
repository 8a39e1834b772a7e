#include "LaunchServices.h"

void runLaunchServices() {}
