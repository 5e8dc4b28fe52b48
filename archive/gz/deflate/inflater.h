// Decoding DEFLATE data (RFC 1951).

#pragma once

#include "archive/gz/decode_table.h"

// Decodes one stream from the codec's input through its window to its output, and leaves the input
// at the byte after the stream. Bad data is the result's to tell; input that ends too soon aborts
// the run.
DecodeResult gzInflate();
