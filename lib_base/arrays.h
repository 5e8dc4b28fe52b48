// Growable arrays of pointers. A tArray refers to its elements; a tAutoArray owns them.
// Growing never moves an element, so pointers to elements stay good.

#pragma once

#include "lib_base/log.h"
#include "lib_base/memory.h"

#include <algorithm>
#include <memory>
#include <utility>

// The capacity that a full array of `capacity` slots grows to.
int grownCapacity(int capacity);

void warnOfDoubleDelete();

// Where the arrays of T keep their pointers. A failed `resize` gives null and changes nothing.
template <typename T>
struct ArrayStorage {
    static void* resize(void* storage, size_t /*oldBytes*/, size_t bytes)
    {
        return storage ? arrayRealloc(storage, bytes) : arrayAlloc(bytes);
    }

    static void release(void* storage, size_t /*bytes*/) { arrayFree(storage); }
};

// An index outside the array and a failed allocation are assertions, and change nothing.
template <typename T>
class tArray {
public:
    tArray() = default;
    tArray(tArray&& other) noexcept { Swap(other); }
    virtual ~tArray() { tArray::Clear(); }

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    bool IsEmpty() const { return count_ == 0; }

    T* operator[](int index) const
    {
        if (index < 0 || index >= count_)
            failAssertion();
        return items_[index];
    }
    T* First() const { return (*this)[0]; }
    T* Last() const { return (*this)[count_ - 1]; }

    T* const* begin() const { return items_; }
    T* const* end() const { return items_ + count_; }

    void Add(T* item)
    {
        makeRoom(1);
        items_[count_++] = item;
    }

    // `index` may be the count.
    void Insert(int index, T* item) { *openGap(index, 1) = item; }

    // Takes an element out and closes the gap.
    T* Remove(int index)
    {
        T* item = (*this)[index];
        closeGap(index, 1);
        return item;
    }

    // Moves the elements of `source` from `first` on into this array, in front of `index`.
    void Splice(int index, tArray& source, int first = 0)
    {
        source.checkRange(first, 0);
        std::copy(source.begin() + first, source.end(), openGap(index, source.count_ - first));
        source.count_ = first;
    }

    void Swap(tArray& other) noexcept
    {
        std::swap(items_, other.items_);
        std::swap(count_, other.count_);
        std::swap(capacity_, other.capacity_);
    }

    // A capacity below the count is an assertion.
    void SetCapacity(int capacity)
    {
        if (capacity < count_)
            failAssertion();
        if (capacity == capacity_)
            return;
        if (capacity == 0)
            return tArray::Clear();

        const size_t bytes = capacity * sizeof(T*);
        void* storage = ArrayStorage<T>::resize(items_, capacity_ * sizeof(T*), bytes);
        if (!storage)
            failAllocation(static_cast<long long>(bytes));
        items_ = static_cast<T**>(storage);
        capacity_ = capacity;
    }

    // Forgets the elements and frees the storage.
    virtual void Clear()
    {
        if (items_)
            ArrayStorage<T>::release(std::exchange(items_, nullptr), capacity_ * sizeof(T*));
        count_ = capacity_ = 0;
    }

protected:
    void checkRange(int first, int count) const
    {
        if (first < 0 || count < 0 || count > count_ - first)
            failAssertion();
    }

    void closeGap(int index, int count)
    {
        std::copy(items_ + index + count, items_ + count_, items_ + index);
        count_ -= count;
    }

    T* popLast() { return items_[--count_]; }
    void forgetStorage() { items_ = nullptr; }

private:
    void makeRoom(int extra)
    {
        if (extra <= capacity_ - count_)
            return;
        int capacity = capacity_;
        while (extra > capacity - count_)
            capacity = grownCapacity(capacity);
        SetCapacity(capacity);
    }

    T** openGap(int index, int count)
    {
        checkRange(index, 0);
        makeRoom(count);
        std::copy_backward(items_ + index, items_ + count_, items_ + count_ + count);
        count_ += count;
        return items_ + index;
    }

    T** items_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};

// Elements come and go as unique_ptrs, so that a failed append loses none. Null elements are
// allowed. With `Deleter` = std::default_delete<T[]> each element is itself an array.
template <typename T, typename Deleter = std::default_delete<T>>
class tAutoArray : public tArray<T> {
public:
    using Owned = std::unique_ptr<T, Deleter>;

    tAutoArray() = default;
    tAutoArray(tAutoArray&& other) noexcept : tArray<T>(std::move(other)) {}

    ~tAutoArray() override
    {
        if (destroyed_) {
            warnOfDoubleDelete();
            this->forgetStorage(); // the first destruction's own stores may have been dropped
            return;
        }
        destroyed_ = true;
        tAutoArray::Clear();
    }

    // Both return the element, which the array now owns.
    T* Add(Owned&& item)
    {
        tArray<T>::Add(item.get());
        return item.release();
    }
    T* Insert(int index, Owned item)
    {
        tArray<T>::Insert(index, item.get());
        return item.release();
    }

    template <typename... Arguments>
    T* Emplace(Arguments&&... arguments)
    {
        return Add(std::make_unique<T>(std::forward<Arguments>(arguments)...));
    }

    Owned Remove(int index) { return Owned(tArray<T>::Remove(index)); }

    // Deletes `count` elements from `first` on and closes the gap. The storage stays.
    void Delete(int first, int count)
    {
        this->checkRange(first, count);
        std::for_each_n(this->begin() + first, count, Deleter());
        this->closeGap(first, count);
    }

    // Deletes the elements, last first, and frees the storage.
    void Clear() override
    {
        while (!this->IsEmpty())
            Deleter()(this->popLast());
        tArray<T>::Clear();
    }

private:
    // Volatile, or the compiler drops a store made by a destructor.
    volatile bool destroyed_ = false;
};
