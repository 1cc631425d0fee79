#pragma once

// Marks the classes the module exports. The module is linked statically into
// the program, so there is nothing to export and the marker is empty.
#ifndef KORVANTH_API
#define KORVANTH_API
#endif
