// Telling the formats apart, and reading what stands in front of their data.

#pragma once

#include "archive/gz/state.h"

// Reads the header of the next member and sets the state's method, work routine and lastMember.
// Unless the settings say not to, a gzip header also sets the time stamp and replaces the base name
// of the output. A result that is not decodable has been reported.
GzMethod gzReadHeader(int input);

// Reads the local header of a zip entry into the state. Error, reported, for one that is damaged,
// encrypted, or neither stored nor deflated.
GzStatus gzCheckZipHeader(int input);

// Whether the input goes on with the signature of a zip entry.
bool gzAtZipEntry();
