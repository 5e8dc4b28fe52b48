#include "archive/zlib_wrappers.h"

#include <zlib.h>

namespace {

static_assert(kZlibOk == Z_OK);

template <typename Call, typename... Extra>
int oneShot(Call call, void* dest, uint32_t* destLen, const void* source, uint32_t sourceLen,
            Extra... extra)
{
    uLongf length = *destLen;
    const int status = call(static_cast<Bytef*>(dest), &length, static_cast<const Bytef*>(source),
                            sourceLen, extra...);
    *destLen = static_cast<uint32_t>(length);
    return status;
}

} // namespace

int zlibUncompress(void* dest, uint32_t* destLen, const void* source, uint32_t sourceLen)
{
    return oneShot(uncompress, dest, destLen, source, sourceLen);
}

int zlibCompress(void* dest, uint32_t* destLen, const void* source, uint32_t sourceLen)
{
    return oneShot(compress, dest, destLen, source, sourceLen);
}

int zlibCompress2(void* dest, uint32_t* destLen, const void* source, uint32_t sourceLen, int level)
{
    return oneShot(compress2, dest, destLen, source, sourceLen, level);
}
