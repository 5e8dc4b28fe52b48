#include "lib_base/dmlinux/handle_list.h"

#include "lib_base/log.h"

#include <algorithm>

int tHandleList::Add(int descriptor, const tString& name)
{
    const int index = static_cast<int>(std::find(begin(), end(), nullptr) - begin());
    if (index == Count())
        tAutoArray::Add(nullptr);
    replace(index, std::make_unique<tDMHandle>(index + 1, descriptor, name));
    return index + 1;
}

void tHandleList::Remove(int handle)
{
    if (entry(handle))
        replace(handle - 1, nullptr);
}

int tHandleList::GetDescriptor(int handle) const
{
    if (!covers(handle))
        throwAssert("", 0, translated("invalid handle used").c_str(), /*quiet=*/true);
    return FindDescriptor(handle);
}

int tHandleList::FindDescriptor(int handle) const
{
    const tDMHandle* file = covers(handle) ? entry(handle) : nullptr;
    return file ? file->descriptor : -1;
}

const char* tHandleList::GetName(int handle) const
{
    const tDMHandle* file = handle <= Count() ? entry(handle) : nullptr;
    return file ? file->name.c_str() : nullptr;
}

tDMHandle* tHandleList::entry(int handle) const
{
    if (!covers(handle))
        failAssertion();
    return At(handle - 1);
}

void tHandleList::replace(int index, Owned element)
{
    Delete(index, 1);
    Insert(index, std::move(element));
}
