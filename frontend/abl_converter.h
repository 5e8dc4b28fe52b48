// Sources of the ABL language are translated to WUBO by a program of its own, abl2quelt.so, which
// lies beside the host's executable and writes its result beside the source.

#pragma once

#include <string>
#include <string_view>

bool isAblExtension(std::string_view extension);

// One run of the converter. Its result lasts as long as this object, unless a file of that name
// was there before: that one is the user's and is never erased.
class AblConversion {
public:
    // Runs the converter and waits for it. It is told the last of the `includeDirs`.
    AblConversion(const std::string& source, std::string_view includeDirs);
    ~AblConversion();
    AblConversion(const AblConversion&) = delete;
    AblConversion& operator=(const AblConversion&) = delete;

    // The ".wubo" file.
    const std::string& path() const { return path_; }
    // Why there is no result, already printed; empty when there is one.
    const std::string& failure() const { return failure_; }

private:
    std::string path_;
    std::string resultOnDisk_; // the path as the disk manager spells it
    std::string failure_;
    bool madeFile_ = false;
};
