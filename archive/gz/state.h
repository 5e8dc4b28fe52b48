// The codec works like a small program: a driver fills in the settings of one process-wide record,
// then calls a routine that moves bytes between two descriptors. Only one run may be under way at
// a time, and the codec takes no lock to see to that.

#pragma once

#include "lib_base/memory.h"

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

// How a run, or one step of it, ended. The numbers are the exit statuses.
enum class GzStatus { Ok = 0, Error = 1, Warning = 2 };

// How data is packed. The two negative values are what looking for a header can find instead.
enum class GzMethod {
    TrailingGarbage = -2,
    Unknown = -1,
    Stored = 0,
    Lzw = 1,
    Pack = 2,
    Lzh = 3,
    Deflate = 8,
};

constexpr bool isDecodable(GzMethod method)
{
    return method >= GzMethod::Stored;
}

inline constexpr int kGzFastestLevel = 1;
inline constexpr int kGzDefaultLevel = 6;
inline constexpr int kGzBestLevel = 9;
inline constexpr int kGzMaxLzwBits = 16;
inline constexpr size_t kGzMaxNameLength = 1023;
inline constexpr size_t kGzMaxSuffixLength = 30;
inline constexpr const char* kGzDefaultSuffix = ".gz";
inline constexpr int64_t kGzUnknownSize = -1;

// Fetches up to `size` bytes for the compressor: their number, 0 at the end, -1 for a failure.
using GzReadRoutine = int (*)(uint8_t* buffer, unsigned size);
// Encodes or decodes one member from the first descriptor to the second.
using GzWorkRoutine = GzStatus (*)(int input, int output);

// The routines that a run starts with; compress.h describes them.
int gzReadFile(uint8_t* buffer, unsigned size);
GzStatus gzCompress(int input, int output);

// What the local header of a zip file says about its entry.
struct GzZipEntry {
    bool sizesFollowData;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t size;
};

struct sGzState {
    // Settings.
    int level = kGzDefaultLevel;
    bool decompress = false;
    bool toStdout = false;
    int force = 0;
    std::optional<bool> noName; // neither store nor restore the file's name; unset counts as yes
    std::optional<bool> noTime; // the same for its time
    bool list = false;
    bool test = false;
    int verbose = 0;
    bool quiet = false;
    bool ascii = false;
    bool compressToLzw = false;
    int maxLzwBits = kGzMaxLzwBits;
    std::string suffix = kGzDefaultSuffix;
    int64_t maxBytesIn = INT64_MAX;  // the compressor aborts a run that reads more
    int64_t maxBytesOut = INT64_MAX; // a decoder fails a member that would write more
    int64_t inputLength = INT64_MAX; // after this many bytes in, the input ends as a file does

    // The run.
    std::string programName = "kormix";
    GzStatus exitStatus = GzStatus::Ok;
    GzReadRoutine read = gzReadFile;
    GzWorkRoutine work = gzCompress;
    Malloced<char[]> environmentText;
    std::vector<char*> arguments; // points into environmentText

    // The file at hand.
    std::string inputName;
    std::string outputName; // must not change while removeOutput is set: signal handlers read it
    int inputDescriptor = -1;
    int outputDescriptor = -1;
    struct stat inputStatus {};
    int64_t inputSize = kGzUnknownSize;
    int64_t timeStamp = 0; // seconds since the epoch; 0 for none
    bool saveName = false;
    volatile std::sig_atomic_t removeOutput = false; // the output is half written

    // The member at hand.
    GzMethod method = GzMethod::Deflate;
    int partNumber = 0; // the first member is part 1
    bool lastMember = false;
    std::optional<GzZipEntry> zipEntry;
    uint32_t crcRegister = UINT32_MAX;

    // Counters.
    unsigned inputCount = 0;    // bytes in the input buffer
    unsigned inputPosition = 0; // the next of them
    unsigned outputCount = 0;   // bytes waiting in the output buffer, or in the window
    int64_t bytesIn = 0;
    int64_t bytesOut = 0;
    int64_t headerBytes = 0; // the part of a member that is not data

    // The three names, as messages want them.
    const char* program() const { return programName.c_str(); }
    const char* input() const { return inputName.c_str(); }
    const char* output() const { return outputName.c_str(); }
};

extern sGzState gzState;
