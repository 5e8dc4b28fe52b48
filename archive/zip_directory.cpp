#include "archive/zip_directory.h"

#include "archive/gz/byte_order.h"
#include "lib_base/streams/scramble.h"

namespace {

constexpr std::string_view kScramblingKey = KORMIX_ARCHIVE_KEY;
static_assert(kScramblingKey.size() == 7, "KORMIX_ARCHIVE_KEY must be 7 bytes long");

// Works both ways.
std::string scrambled(std::string_view text)
{
    std::string result(text);
    xorBuffer(kScramblingKey.data(), kScramblingKey.size(), 0, result.data(), result.size());
    return result;
}

std::string_view upToNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

void putNumber(std::string& bytes, uint32_t number)
{
    char stored[sizeof number];
    storeLittleEndian(stored, number);
    bytes.append(stored, sizeof stored);
}

void putName(std::string& bytes, std::string_view name)
{
    putNumber(bytes, name.size() + 1);
    bytes.append(name).push_back('\0');
}

// Once anything was missing or impossible, all further fields are empty.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : rest_(bytes) {}

    bool isSound() const { return sound_; }
    bool atEnd() const { return rest_.empty(); }
    void require(bool condition) { sound_ = sound_ && condition; }

    std::string_view bytes(size_t count)
    {
        require(count <= rest_.size());
        const std::string_view field = rest_.substr(0, sound_ ? count : 0);
        rest_.remove_prefix(field.size());
        return field;
    }

    uint32_t number()
    {
        const std::string_view field = bytes(sizeof(uint32_t));
        return sound_ ? loadLittleEndian<uint32_t>(field.data()) : 0;
    }

    std::string_view name()
    {
        const uint32_t size = number();
        require(size <= kMaxZipNameLength + 1);
        const std::string_view text = upToNul(bytes(size));
        require(text.size() <= kMaxZipNameLength);
        return text;
    }

    std::string password()
    {
        const uint32_t length = number();
        if (length == 0)
            return "";
        require(length < INT32_MAX);
        const std::string plain = scrambled(bytes(length));
        bytes(1);
        return std::string(upToNul(plain));
    }

private:
    std::string_view rest_;
    bool sound_ = true;
};

} // namespace

std::string encodeZipDirectory(std::string_view password, const tArray<sZipFile>& members)
{
    std::string bytes;
    putNumber(bytes, password.size());
    if (!password.empty())
        bytes.append(scrambled(password)).push_back('\0');

    putNumber(bytes, members.Count());
    for (const sZipFile* member : members) {
        putName(bytes, member->name);
        putName(bytes, member->path);
        putNumber(bytes, member->startOffset);
        putNumber(bytes, member->endOffset);
        putNumber(bytes, member->originalSize);
    }
    putNumber(bytes, bytes.size());
    return bytes;
}

std::optional<ZipDirectory> decodeZipDirectory(std::string_view bytes, uint32_t signature,
                                               int64_t offset)
{
    FieldReader fields(bytes);
    ZipDirectory directory;
    directory.password = fields.password();

    for (uint32_t left = fields.number(); left > 0 && fields.isSound(); --left) {
        sZipFile& member = *directory.members.Emplace();
        member.name = fields.name();
        if (signature == ZipHeader::kCurrentForm)
            member.path = fields.name();
        member.startOffset = fields.number();
        member.endOffset = fields.number();
        member.originalSize = fields.number();
        fields.require(member.startOffset >= sizeof(ZipHeader) &&
                       member.startOffset <= member.endOffset && member.endOffset <= offset);
    }
    if (!fields.isSound() || !fields.atEnd())
        return std::nullopt;
    return directory;
}
