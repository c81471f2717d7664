#pragma once

// Entry hook of the installer framework (Velopack): called first in main, it
// handles the framework's own install/update/uninstall invocations and returns
// for a normal start.
extern "C" void vpkc_app_run(void *userData);
