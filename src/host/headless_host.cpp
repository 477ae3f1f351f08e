// The headless host: see headless_host.h.
#include "host/headless_host.h"
