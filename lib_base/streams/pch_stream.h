// The stream in which the preprocessor keeps its state after the standard header.

#pragma once

#include "lib_base/streams/memory_stream.h"

namespace precomp {

class tPCHStream : public TMemoryStream {};

} // namespace precomp
