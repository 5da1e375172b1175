/*
 * Keeps the SDK's virtual background entries in row order, with each entry's kind looked up by its
 * row index.
 */
#include "settings/SDKVBGImageList.h"

void CSDKVBGImageList::Add(ZOVIDER::IVirtualBGItem* entry, VBGItemType type)
{
    if (!entry)
        return;
    // The key is the size before the push, so it equals the new entry's row. For example, the
    // first entry gets key 0.
    types_[static_cast<unsigned int>(entries_.size())] = type;
    entries_.push_back(entry);
}

void CSDKVBGImageList::Clear()
{
    entries_.clear();
    types_.clear();
}

ZOVIDER::IVirtualBGItem* CSDKVBGImageList::GetItem(unsigned int index) const
{
    return index < entries_.size() ? entries_[index] : nullptr;
}

int CSDKVBGImageList::GetItemType(unsigned int index) const
{
    const auto it = types_.find(index);
    return it == types_.end() ? 0 : it->second;
}
