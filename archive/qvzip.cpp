#include "archive/qvzip.h"

#include "archive/extracted_file.h"
#include "archive/file_io.h"
#include "archive/gz/compress.h"
#include "archive/gz/header.h"
#include "archive/gz/io.h"
#include "archive/gz/names.h"
#include "archive/gz/program/input_file.h"
#include "lib_base/diskman.h"
#include "lib_base/platform/critical_section.h"
#include "lib_base/scope.h"
#include "lib_base/text/format.h"

#include <fcntl.h>
#include <filesystem>

namespace {

constexpr int64_t kNumberSize = sizeof(uint32_t);
constexpr int64_t kHeaderSize = sizeof(ZipHeader);

std::optional<uint32_t> numberAt(int descriptor, int64_t offset)
{
    const std::optional<std::string> bytes = readAt(descriptor, offset, kNumberSize);
    return bytes ? std::optional(loadLittleEndian<uint32_t>(bytes->data())) : std::nullopt;
}

std::optional<ZipDirectory> directoryOf(int descriptor, int64_t size, uint32_t signature)
{
    const int64_t end = size - kNumberSize;
    const std::optional<uint32_t> length = numberAt(descriptor, end);
    if (!length || *length > end - kHeaderSize)
        return std::nullopt;
    const std::optional<std::string> bytes = readAt(descriptor, end - *length, *length);
    return bytes ? decodeZipDirectory(*bytes, signature, end - *length) : std::nullopt;
}

// Runs `action` as a run of the codec, under archiveLock. Of the settings that an earlier run left,
// only the level counts. False when the action says so or the run is aborted.
template <typename Action>
bool runCodec(const tString& inputName, Action action)
{
    const SectionLock lock(archiveLock);
    const int level = gzState.level;
    gzState = {};
    gzState.level = level;
    gzState.inputName = inputName.view();
    gzState.saveName = true;
    gzState.noName = gzState.noTime = false;
    try {
        return action();
    } catch (int) {
        return false;
    }
}

bool seekTo(int descriptor, int64_t offset)
{
    return ::lseek(descriptor, offset, SEEK_SET) == offset;
}

} // namespace

tQVZip::tQVZip(const tString& path, const char* password, bool lowerCase)
    : lowerCase_(lowerCase), path_(normalised(path)), password_(password)
{
    Open();
}

tString tQVZip::normalised(tString path) const
{
    path.NormalizePath(lowerCase_);
    return path;
}

bool tQVZip::openReader()
{
    return reader_.isOpen() || reader_.reset(openRegularFile(path_.c_str(), O_RDONLY));
}

// ---- Opening

bool tQVZip::Open()
{
    if (update_ || !openReader())
        return false;
    const ScopeExit closeReader([this] { reader_.close(); });

    const std::optional<uint32_t> signature = numberAt(reader_.get(), 0);
    if (!signature)
        return false;
    if (signature != ZipHeader::kFirstForm && signature != ZipHeader::kCurrentForm)
        return rejectSignature(1);
    if (numberAt(reader_.get(), offsetof(ZipHeader, reserved)) != 0u)
        return rejectSignature(2);
    return readDirectory(*signature);
}

bool tQVZip::readDirectory(uint32_t signature)
{
    const int64_t size = sizeOfFile(reader_.get());
    // A bare header is what Save leaves of an archive without members. It has no password yet.
    std::optional<ZipDirectory> directory = size == kHeaderSize
                                                ? ZipDirectory{password_.c_str(), {}}
                                                : directoryOf(reader_.get(), size, signature);
    if (!directory || directory->password != password_.view()) {
        reject(
            formatText(directory ? "Invalid password on file %s." : "Invalid directory on file %s.",
                       path_.c_str()));
        ConsolePrint("%s%s\n", "\n", errorText_.c_str());
        return false;
    }
    members_.Swap(directory->members);
    openedSize_ = size;
    failed_ = false;
    return opened_ = true;
}

bool tQVZip::rejectSignature(int check)
{
    ConsolePrint("\n%s%s\n", translated("Invalid file signature - ").c_str(), path_.c_str());
    return reject(formatText("Signature invalid(%d) on file %s.", check, path_.c_str()));
}

bool tQVZip::reject(const std::string& errorText)
{
    failed_ = true;
    errorText_ = std::string_view(errorText);
    return false;
}

// ---- Writing

bool tQVZip::AddFile(const tString& directory, const tString& name, bool removeSource,
                     bool baseNameOnly)
{
    const auto hasThatPath = [&](const sZipFile* member) { return member->path == name.view(); };
    if (failed_ || writing_ != Writing::Possible || std::ranges::any_of(members_, hasThatPath))
        return false;

    const tString sourcePath = normalised(directory + name.c_str());
    auto member = std::make_unique<sZipFile>();
    member->name = gzBaseName(sourcePath.c_str());
    member->path = baseNameOnly ? member->name : name;
    member->removeSource = removeSource;
    if (!openSource(*member, sourcePath) || (update_ && !StoreMember(*member)))
        return false;
    members_.Add(std::move(member));
    return true;
}

bool tQVZip::openSource(sZipFile& member, const tString& path) const
{
    if (!member.source.reset(openRegularFile(path.c_str(), O_RDONLY)))
        return false;

    struct stat& status = member.sourceStatus;
    const bool found = runCodec(path, [&] {
        gzState.force = 1; // what is read is a link's target, so that is what gets described
        const GzStatus result = gzGetInputStatus(path.c_str());
        status = gzState.inputStatus;
        return result == GzStatus::Ok;
    });
    if (!found || !S_ISREG(status.st_mode) || status.st_size > UINT32_MAX ||
        pathLeadsTo(path_.c_str(), status, Links::Followed))
        return false;

    std::error_code error;
    member.sourcePath = std::filesystem::absolute(path.view(), error).c_str();
    member.originalSize = status.st_size;
    member.modificationTime = status.st_mtime;
    return true;
}

// One byte is left between the old members and the new.
int64_t tQVZip::appendPosition() const
{
    int64_t position = kHeaderSize;
    for (const sZipFile* member : members_)
        position = std::max(position, member->endOffset + int64_t{1});
    return position;
}

bool tQVZip::WriteHeader()
{
    const SectionLock lock(archiveLock);
    if (failed_ || writing_ != Writing::Possible)
        return writing_ == Writing::Saved;
    if (!update_)
        update_ = ZipUpdate::begin(path_.c_str(), openedSize_, appendPosition());
    return update_ != nullptr;
}

bool tQVZip::StoreMember(sZipFile& member)
{
    if (writing_ != Writing::Possible || !member.source.isOpen() || !WriteHeader())
        return false;

    return runCodec(member.name, [&] {
        gzState.outputName = path_.view();
        gzState.inputSize = member.originalSize;
        gzState.timeStamp = member.modificationTime;
        gzState.maxBytesIn = UINT32_MAX; // a source may grow while it is read

        const int64_t start = update_->position();
        if (!seekTo(update_->descriptor(), start))
            return false;
        // A source that was read in part cannot be tried again.
        const ScopeExit closeSource([&] { member.source.close(); });
        gzCompress(member.source.get(), update_->descriptor());
        const int64_t end = start + gzState.bytesOut;
        if (end > UINT32_MAX)
            return false;

        member.startOffset = start;
        member.endOffset = end;
        member.originalSize = gzState.bytesIn;
        update_->setPosition(end);
        return true;
    });
}

bool tQVZip::Save()
{
    const SectionLock lock(archiveLock);
    if (writing_ != Writing::Possible)
        return writing_ == Writing::Saved;
    if (!WriteHeader() || members_.IsEmpty())
        return false;

    const bool saved = storeAndCommit();
    writing_ = saved ? Writing::Saved : Writing::Abandoned;
    update_.reset();
    if (saved)
        eraseSources();
    return saved;
}

bool tQVZip::storeAndCommit()
{
    for (sZipFile* member : members_) {
        if (member->startOffset == 0 && !StoreMember(*member))
            return false;
    }
    return update_->commit(encodeZipDirectory(password_, members_));
}

// Another file may have taken a source's name since it was opened, and that one stays. So does one
// that the name leads to only as FileErase spells it, with its backslashes turned.
void tQVZip::eraseSources() const
{
    tDiskManLocal disk;
    for (sZipFile* member : members_) {
        member->sourcePath.NormalizePath(false);
        if (member->removeSource &&
            pathLeadsTo(member->sourcePath.c_str(), member->sourceStatus, Links::Followed))
            disk.FileErase(member->sourcePath, false);
    }
}

// ---- Reading

bool tQVZip::ExtractFile(tString& destination, int index)
{
    const SectionLock lock(archiveLock);
    if (failed_ || members_.IsEmpty() || !openReader())
        return false;
    const sZipFile& member = *members_[index];
    if (destination.IsEmpty())
        failAssertion("string index out of bounds");
    destination.NormalizePath(lowerCase_);
    const tString path = normalised(member.path.IsEmpty() ? member.name : member.path);

    return runCodec(path_, [&] {
        gzState.decompress = true;
        gzState.inputSize = member.endOffset - member.startOffset;
        // What follows, the next member or the directory, is none of its data: a decoder that
        // looks ahead, or runs to the end of its input, finds that end here.
        gzState.inputLength = gzState.inputSize;
        // A few bytes of a member can inflate to a thousand times as many: what passes the size
        // that the directory records is taken for damage, not written out.
        gzState.maxBytesOut = member.originalSize;
        if (!seekTo(reader_.get(), member.startOffset) || !isDecodable(gzReadHeader(reader_.get())))
            return false;

        gzState.outputName = path.view();
        ExtractedFile file;
        return file.create(destination.c_str(), path.c_str()) &&
               gzState.work(reader_.get(), file.descriptor()) == GzStatus::Ok && file.commit();
    });
}

bool tQVZip::ExtractAll(tString& destination)
{
    const SectionLock lock(archiveLock);
    const ScopeExit closeReader([this] { reader_.close(); });
    for (int index = 0; index < members_.Count(); ++index) {
        if (!ExtractFile(destination, index))
            return false;
    }
    return !members_.IsEmpty();
}

bool tQVZip::GetFileName(int index, tString& name) const
{
    if (index >= members_.Count())
        return false;
    name = members_[index]->name;
    return true;
}

bool tQVZip::List() const
{
    if (!opened_)
        return false;
    ConsolePrint("\n%s%ld\n", translated("Number of files inside QVZip file ").c_str(),
                 long{members_.Count()});
    for (const sZipFile* member : members_) {
        ConsolePrint("%s%s%s%ld%s%ld%s", translated("File name ").c_str(), member->name.c_str(),
                     translated(" - original size ").c_str(), long{member->originalSize},
                     translated(" - compressed ").c_str(),
                     long{member->endOffset - member->startOffset}, " \n");
    }
    return true;
}
