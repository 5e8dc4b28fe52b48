/*
 * Loads whole images into memory that SSImage owns, with a file's size found by seeking to its end
 * and back.
 */
#include "parser/image.h"

SSImage::SSImage(SSByteSpan bytes) : SSImage(bytes.size())
{
    std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(data_.get()));
}

std::optional<SSImage> SSImage::read(std::FILE* file)
{
    const std::optional<uint32_t> size = sizeOfFile(file);
    if (!size)
        return std::nullopt;
    SSImage image(*size);
    if (std::fread(image.data_.get(), 1, *size, file) != *size)
        return std::nullopt;
    return image;
}

std::optional<uint32_t> sizeOfFile(std::FILE* file)
{
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    // Turns down the -1 of a failed seek or ftell() as well as sizes above 0xFFFFFFFF; an empty
    // file passes with 0.
    if (!std::in_range<uint32_t>(size) || std::fseek(file, 0, SEEK_SET) != 0)
        return std::nullopt;
    return static_cast<uint32_t>(size);
}
