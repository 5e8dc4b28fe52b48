#include "archive/gz/state.h"

sGzState gzState;
