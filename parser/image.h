// Reading stored tables without trusting them. Every access is checked against the bytes at hand,
// and one that fails throws SSDamagedImage, which the loader turns into its own numbered error.

#pragma once

#include "parser/allocation.h"
#include "parser/table_format.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>

using SSByteSpan = std::span<const uint8_t>;

struct SSDamagedImage {};

inline void requireSound(bool condition)
{
    if (!condition)
        throw SSDamagedImage();
}

inline SSByteSpan sliceOf(SSByteSpan bytes, size_t offset, size_t length)
{
    requireSound(offset <= bytes.size() && length <= bytes.size() - offset);
    return bytes.subspan(offset, length);
}

// Cuts `length` bytes off the front of `rest`.
inline SSByteSpan takeBytes(SSByteSpan& rest, size_t length)
{
    const SSByteSpan taken = sliceOf(rest, 0, length);
    rest = rest.subspan(length);
    return taken;
}

template <typename Record>
Record recordAt(SSByteSpan bytes, size_t offset = 0)
{
    Record record;
    std::memcpy(&record, sliceOf(bytes, offset, sizeof record).data(), sizeof record);
    return record;
}

template <typename Record>
Record takeRecord(SSByteSpan& rest)
{
    return recordAt<Record>(takeBytes(rest, sizeof(Record)));
}

// An owned copy of an image, whose arrays can be used in place. They stay put when it is moved.
class SSImage {
public:
    SSImage() = default;
    explicit SSImage(SSByteSpan bytes);

    // Nothing when the file cannot be read whole.
    static std::optional<SSImage> read(std::FILE* file);

    SSByteSpan bytes() const { return {reinterpret_cast<const uint8_t*>(data_.get()), size_}; }

    template <typename Record>
    std::span<const Record> array(size_t offset, uint32_t count) const
    {
        requireSound(offset % alignof(Record) == 0);
        const SSByteSpan records = sliceOf(bytes(), offset, count * sizeof(Record));
        return {reinterpret_cast<const Record*>(records.data()), count};
    }

private:
    explicit SSImage(size_t size) : data_(allocateBytes(size)), size_(size) {}

    SSBytes data_;
    size_t size_ = 0;
};

// The records that the lists of an image hold, each taken once. A damaged image may let many
// lists share their records, or lists overlap, so that checking each list on its own would take
// time out of all proportion to the image. Where what makes a record sound lies in the record and
// in the one after it, each record and each such pair is checked once, however many lists hold
// it.
template <typename Record>
class SSListedRecords {
public:
    // Calls `visit(record, next)` for every record that a list holds, where `next` is the record
    // after it when one list holds both, and null otherwise. `listAt(index)` gives each of
    // `listCount` lists, which lie in `image` and begin a whole number of words from its start,
    // as SSImage::array() places them; a word is the alignment of a record.
    template <typename ListAt, typename Visit>
    static void visit(SSByteSpan image, size_t listCount, ListAt listAt, Visit visit)
    {
        if (followOneAnother(listCount, listAt)) {
            for (size_t index = 0; index < listCount; ++index)
                walk(listAt(index), visit);
        } else {
            SSListedRecords counts(image);
            for (size_t index = 0; index < listCount; ++index)
                counts.add(listAt(index));
            counts.visitCounted(visit);
        }
    }

private:
    static constexpr size_t kWord = alignof(Record);
    static constexpr size_t kWordsARecord = sizeof(Record) / kWord;

    // As a packer writes them, each list after the one before it: then none shares a record.
    template <typename ListAt>
    static bool followOneAnother(size_t listCount, ListAt listAt)
    {
        const Record* end = nullptr;
        for (size_t index = 0; index < listCount; ++index) {
            const std::span<const Record> list = listAt(index);
            if (list.empty())
                continue;
            if (end && list.data() < end)
                return false;
            end = list.data() + list.size();
        }
        return true;
    }

    template <typename Visit>
    static void walk(std::span<const Record> list, Visit& visit)
    {
        for (size_t index = 0; index < list.size(); ++index)
            visit(list[index], index + 1 < list.size() ? &list[index + 1] : nullptr);
    }

    // Otherwise the lists are counted at every word, since a record may begin at any: the records
    // of one list lie a multiple of their size apart, but lists may begin any number of words
    // apart, so a record that begins inside another is one of its own.
    explicit SSListedRecords(SSByteSpan image)
        : image_(image), begins_(wordCount() + 1), ends_(wordCount() + 1)
    {
    }

    void add(std::span<const Record> list)
    {
        if (list.empty())
            return;
        const size_t first =
            (reinterpret_cast<const uint8_t*>(list.data()) - image_.data()) / kWord;
        ++begins_[first];
        ++ends_[first + list.size() * kWordsARecord];
    }

    template <typename Visit>
    void visitCounted(Visit& visit) const
    {
        std::array<uint32_t, kWordsARecord> holding{}; // lists, by the place within a record
        for (size_t word = 0; word + kWordsARecord <= wordCount(); ++word) {
            uint32_t& lists = holding[word % kWordsARecord];
            lists += begins_[word];
            lists -= ends_[word];
            if (lists == 0)
                continue;
            const bool paired = lists > ends_[word + kWordsARecord];
            visit(recordAt(word), paired ? &recordAt(word + kWordsARecord) : nullptr);
        }
    }

    size_t wordCount() const { return image_.size() / kWord; }
    const Record& recordAt(size_t word) const
    {
        return *reinterpret_cast<const Record*>(image_.data() + word * kWord);
    }

    SSByteSpan image_;
    SSVector<uint32_t> begins_; // by word: the lists that begin there
    SSVector<uint32_t> ends_;   // the lists whose last record ends just before it
};

struct SSFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using SSFile = std::unique_ptr<std::FILE, SSFileCloser>;

// Null on failure, with the reason in errno.
inline SSFile openForReading(const char* path)
{
    return SSFile(std::fopen(path, "rbe"));
}

// Leaves the file at its start. Nothing when it has no size, or one of more than 32 bits.
std::optional<uint32_t> sizeOfFile(std::FILE* file);
