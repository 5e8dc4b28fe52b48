// Doubly linked lists, and the list of a text's tokens:
//
//     for (const tString& directory : tTokList(path, ";"))

#pragma once

#include "lib_base/stringz.h"

#include <cstddef>
#include <memory>
#include <utility>

template <typename T>
struct tNode;

template <typename T>
struct tRefNode {
    tNode<T>* prev = nullptr;
    tNode<T>* next = nullptr;
};

template <typename T>
struct tNode : tRefNode<T> {
    tNode(T* element, bool ownsElement) : payload(element), owns(ownsElement) {}
    tNode(const tNode&) = delete;
    tNode& operator=(const tNode&) = delete;
    ~tNode()
    {
        if (owns)
            delete payload;
    }

    T* payload;
    bool owns;
};

template <typename T>
class tBaseList {
public:
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(tNode<T>* node = nullptr) : node_(node) {}
        T& operator*() const { return *node_->payload; }
        T* operator->() const { return node_->payload; }
        Iterator& operator++() { return *this = Iterator(node_->next); }
        Iterator operator++(int) { return std::exchange(*this, Iterator(node_->next)); }
        bool operator==(const Iterator&) const = default;

    private:
        tNode<T>* node_;
    };

    tBaseList() = default;
    tBaseList(const tBaseList&) = delete;
    tBaseList& operator=(const tBaseList&) = delete;
    virtual ~tBaseList() { Clear(); }

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // Null when the list is empty.
    T* Last() const { return last_ ? last_->payload : nullptr; }
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(); }

    // Appends an element that the list owns.
    void Add(std::unique_ptr<T> element)
    {
        auto* node = new tNode<T>(nullptr, true);
        node->payload = element.release();
        link(node);
    }

    // Appends an element that outlives the list.
    void AddBorrowed(T& element) { link(new tNode<T>(&element, false)); }

    // Deletes the owned elements, last first.
    void Clear()
    {
        while (last_) {
            const std::unique_ptr<tNode<T>> node(std::exchange(last_, last_->prev));
            (last_ ? last_->next : first_) = nullptr;
            --count_;
        }
    }

private:
    void link(tNode<T>* node)
    {
        (last_ ? last_->next : first_) = node;
        node->prev = std::exchange(last_, node);
        ++count_;
    }

    tNode<T>* first_ = nullptr;
    tNode<T>* last_ = nullptr;
    int count_ = 0;
};

template <typename T>
class tList : public tBaseList<T> {
};

// The pieces of `text` between any of the `delimiters`. No piece is empty.
class tTokList : public tList<tString> {
public:
    tTokList(const char* text, const char* delimiters);
};
