#include "parser/stack_element.h"

SSYaccStackElement* SSYaccStackElement::child(size_t index)
{
    if (index < children_.size())
        return children_[index].get();
    fail(SSError::NoSubtree);
    return nullptr;
}

void SSYaccStackElement::setChildren(std::span<const SSRef<SSYaccStackElement>> children)
{
    children_.assign(children.begin(), children.end());
}

// The tree of a long list is as deep as the list is long, so it is not torn down by recursion.
// The elements that lose their last holder wait in a chain instead, which needs no memory.
void SSYaccStackElement::releaseSubtree()
{
    SSYaccStackElement* orphans = nullptr;
    const auto releaseChildrenOf = [&](SSYaccStackElement& parent) {
        for (SSRef<SSYaccStackElement>& reference : parent.children_) {
            SSYaccStackElement* child = reference.disown();
            if (child && child->refCount() == 0)
                child->next_ = std::exchange(orphans, child);
        }
        parent.children_.clear();
    };
    releaseChildrenOf(*this);
    while (orphans) {
        SSYaccStackElement* orphan = std::exchange(orphans, orphans->next_);
        releaseChildrenOf(*orphan);
        orphan->destroy();
    }
}
