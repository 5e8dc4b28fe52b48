#include "lib_base/diskman.h"

#include "lib_base/dmlinux/local_disk.h"

tDiskManLocalAbs* (*diskManFactory)(const char*, const char*) = newDiskManLocal;

tDiskManLocalAbs* newDiskManLocal(const char* startDir, const char* root)
{
    return new tDiskManLocalAbs(startDir, root);
}

tDiskManAbs& tDiskManLocal::impl()
{
    if (!impl_)
        impl_.reset(diskManFactory(startDir_.c_str(), rootDir_.c_str()));
    return *impl_;
}
