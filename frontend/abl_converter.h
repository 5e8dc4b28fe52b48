// Sources of the ABL language are translated to WUBO by a program of its own, abl2quelt.so, which
// lies beside the host's executable and writes its result beside the source.

#pragma once

#include <string>
#include <string_view>

bool isAblExtension(std::string_view extension);

// The ".wubo" file that the converter writes for `source`.
std::string ablResultOf(const std::string& source);

// One run of the converter. Its result lasts as long as this object, unless a file of that name
// was there before: that one is the user's and is never erased.
class AblConversion {
public:
    // Runs the converter and waits for it. It is told the last of the `includeDirs`. Not for
    // read-only mode: the converter is a program of its own, and would write all the same.
    AblConversion(const std::string& source, std::string_view includeDirs);
    ~AblConversion();
    AblConversion(const AblConversion&) = delete;
    AblConversion& operator=(const AblConversion&) = delete;

    // Why there is no result, already printed; empty when there is one.
    const std::string& failure() const { return failure_; }

private:
    std::string path_;
    std::string resultOnDisk_; // the path as the disk manager spells it
    std::string failure_;
    bool madeFile_ = false;
};
